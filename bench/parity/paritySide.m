% paritySide(module, peer, ours, theirs, reps)
% Times the function handles ours and theirs on the same input, taking turns
% (ours, theirs, ours, ...) reps times (default 7), and prints one row: the
% module, the peer call, the median seconds of each and the ratio peer / ours
% (above 1: ours is faster). The outputs of the last turn are compared and
% the row says whether they are equal.
function paritySide(module, peer, ours, theirs, reps)
  if nargin < 5, reps = 7; end
  a = zeros(1, reps); b = zeros(1, reps);
  for k = 1:reps
    t = tic; x = ours(); a(k) = toc(t);
    t = tic; y = theirs(); b(k) = toc(t);
  end
  same = paritySame(x, y);
  printf('%-36s %-34s %9.4f %9.4f %6.2f  %s\n', module, peer, median(a), median(b), ...
         median(b) / median(a), same);
end
