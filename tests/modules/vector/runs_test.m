% runSpansGate against runs found with diff.
s = runSpansGate([0 2 3 0 -1 5]);
assert(numel(s), 2);
assert([s.begin; s.end; s.duration], [2 6; 3 6; 2 1]);
assert(fieldnames(s), {'begin'; 'end'; 'duration'});
z = runSpansGate(zeros(1, 5));
assert(size(z), [1 0]);
assert(isstruct(z));
rand('seed', 9);
for trial = 1:20
  x = round(rand(1, 200) * 3 - 1);               % -1, 0, 1 and 2
  s = runSpansGate(x);
  d = diff([0, x > 0, 0]);
  starts = find(d == 1);
  ends = find(d == -1) - 1;
  assert([s.begin], starts);
  assert([s.end], ends);
  assert([s.duration], ends - starts + 1);
end
assert(numel(runSpansGate(ones(3, 4))), 1);     % matrices run over all elements
expectError(@() runSpansGate(), 'requires one input arguments.');
