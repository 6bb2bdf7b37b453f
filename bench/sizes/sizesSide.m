% sizesSide(module, peer, ours, theirs, before, reps)
% Times the function handles ours and theirs (and before, the earlier build's
% call, unless it is empty) on the same input, taking turns reps times
% (default 5), and prints one row: the module, the peer call, the median
% seconds of each and the ratio peer / ours (above 1: ours is faster). The
% outputs of the last turn are compared with the peer's, and with the
% earlier build's, which must be equal.
function sizesSide(module, peer, ours, theirs, before, reps)
  if nargin < 5, before = []; end
  if nargin < 6, reps = 5; end
  a = zeros(1, reps); b = zeros(1, reps); c = NaN(1, reps);
  for k = 1:reps
    t = tic; x = ours(); a(k) = toc(t);
    t = tic; y = theirs(); b(k) = toc(t);
    if ~isempty(before)
      t = tic; z = before(); c(k) = toc(t);
    end
  end
  same = paritySame(x, y);
  if ~isempty(before)
    if isequaln(x, z)
      same = [same '; before: identical'];
    else
      same = [same '; before: NOT IDENTICAL'];
    end
  end
  printf('%-44s %-30s %9.4f %9.4f %9.4f %6.2f  %s\n', module, peer, median(a), median(b), ...
         median(c), median(b) / median(a), same);
end
