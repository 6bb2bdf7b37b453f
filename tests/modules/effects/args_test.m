% Effect modules: call form, the prm structure and its fields, refused
% delays, and inputs left unchanged.
x = [1 2 3 4 5];
tdl = struct('delay', [2 1], 'gain', [0.5 0.25]);
uni = struct('delay', 2, 'bl', 1, 'fb', 0.5, 'ff', 0.2);
lp = struct('delay', 2, 'a', 0.3, 'g', 0.4);
fns = {@multiEchoGate, tdl; @blendEchoLoopGate, uni; @softEchoLoopGate, lp};

for k = 1:rows(fns)
  fn = fns{k, 1}; prm = fns{k, 2};
  name = func2str(fn);
  usage = sprintf('Format error!\nUsage: y = %s(x, prm)', name);
  expectError(@() fn(x), usage);
  expectError(@() fn(x, prm, 1), usage);
  expectError(@() fn(x, 3), 'prm must be a non-empty structure');
  expectError(@() fn(x, struct('delay', {})), 'prm must be a non-empty structure');
  expectError(@() fn(int16(x), prm), 'x must be a real, full double array');
  expectError(@() fn(x + 1i, prm), 'x must be a real, full double array');
  % every field: missing, not numeric, empty, complex
  fields = fieldnames(prm);
  for f = 1:numel(fields)
    expectError(@() fn(x, rmfield(prm, fields{f})), sprintf('field ''%s'' is missing.', fields{f}));
    for bad = {'1', [], 1i, {1}, int8(1)}
      p = prm; p.(fields{f}) = bad{1};
      expectError(@() fn(x, p), sprintf('field ''%s'' must be a non-empty real double array.', fields{f}));
    end
  end
  % the caller's arrays stay as they were
  xc = x; pc = prm;
  fn(xc, pc);
  assert(isequal(xc, x) && isequal(pc, prm));
end

% Delays the lines cannot be built with: field value, message part, why.
big = 2^27;
refused = {
  @multiEchoGate, tdl, [-1 2], 'steps of 0 or more', 'negative step'
  @multiEchoGate, tdl, [2 -1], 'steps of 0 or more', 'negative later step'
  @multiEchoGate, tdl, [0 2], 'prm.delay(1) must be at least 1', 'first step of 0 reads the oldest sample'
  @multiEchoGate, tdl, [0.5 2], 'prm.delay(1) must be at least 1', 'a first step truncated to 0'
  @multiEchoGate, tdl, [NaN 2], 'steps of 0 or more', 'NaN step'
  @multiEchoGate, tdl, [big 1], 'total delay', 'sum beyond the ring limit'
  @multiEchoGate, tdl, [2^31 1], 'total delay', 'a step beyond an int'
  @multiEchoGate, tdl, [1 Inf], 'total delay', 'infinite step'
  @blendEchoLoopGate, uni, 0, 'prm.delay must be a number from 1', 'no delay line'
  @blendEchoLoopGate, uni, -3, 'prm.delay must be a number from 1', 'negative delay'
  @blendEchoLoopGate, uni, big + 1, 'prm.delay must be a number from 1', 'ring too large'
  @softEchoLoopGate, lp, 0.9, 'prm.delay must be a number from 1', 'delay truncated to 0'
  @softEchoLoopGate, lp, NaN, 'prm.delay must be a number from 1', 'NaN delay'
};
for k = 1:rows(refused)
  p = refused{k, 2}; p.delay = refused{k, 3};
  try
    refused{k, 1}(x, p);
    error('no error for: %s', refused{k, 5});
  catch err
    assert(!isempty(strfind(err.message, refused{k, 4})), '%s: got "%s"', refused{k, 5}, err.message);
  end
end
% A gain shorter than the steps; a longer one is fine.
expectError(@() multiEchoGate(x, struct('delay', [1 2 3], 'gain', [1 2])), ...
            'prm.gain must have at least as many elements as prm.delay.');
% Delays far beyond the signal.
assert(multiEchoGate(x, struct('delay', [1e6 1], 'gain', [1 1])), zeros(1, 5));
assert(blendEchoLoopGate(x, setfield(uni, 'delay', 1e6)), x);
% Only element 0 of a structure array is read.
p = struct('delay', {3, -1}, 'bl', 1, 'fb', 0, 'ff', 0);
assert(blendEchoLoopGate(x, p), x);
