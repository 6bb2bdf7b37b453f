% sizesFirstCalls(names, prefixes): in a fresh session, calls each module
% names{k} under each prefix (prefixes{1} for this build, 'before_' for the
% earlier one's copies) twice, without arguments (the usage error, caught),
% and prints a line 'build name first second' of seconds per module and
% prefix (build: 'ours', or the prefix). The prefixes take turns at going first.
% One caught error comes before them all.
function sizesFirstCalls(names, prefixes)
  % The session's first error costs Octave itself about a millisecond:
  % paid here, not by the first module call.
  callTime(@() error('warm-up'));
  for k = 1:numel(names)
    order = prefixes;
    if mod(k, 2) == 0, order = fliplr(prefixes); end
    for p = 1:numel(order)
      f = str2func([order{p} names{k}]);
      a = callTime(f);
      b = callTime(f);
      build = order{p};
      if isempty(build), build = 'ours'; end
      printf('%s %s %.9f %.9f\n', build, names{k}, a, b);
    end
  end
end

function s = callTime(f)
  t = tic;
  try
    evalc('f()');
  catch
  end
  s = toc(t);
end
