% sizesMemory(module, input, ours, before, reps)
% One row of memory figures: the peak resident memory that the call ours
% adds beyond its inputs (sizesPeak), in units of the size of its first
% output (8 bytes per element of a double, 16 of a complex one), then the
% same for before (the earlier build's call, unless it is empty), the
% median seconds of each over reps turns (default 3) and whether the
% outputs are identical. The inputs must exist before the handles are made.
function sizesMemory(module, input, ours, before, reps)
  if nargin < 4, before = []; end
  if nargin < 5, reps = 3; end
  [mb, x] = sizesPeak(ours);
  outMb = outputBytes(x) / 2^20;
  mbBefore = NaN; same = '';
  if ~isempty(before)
    [mbBefore, z] = sizesPeak(before);
    if isequaln(x, z), same = 'identical'; else, same = 'NOT IDENTICAL'; end
  end
  clear x z;
  a = zeros(1, reps); c = NaN(1, reps);
  for k = 1:reps
    t = tic; ours(); a(k) = toc(t);
    if ~isempty(before)
      t = tic; before(); c(k) = toc(t);
    end
  end
  printf('%-26s %-28s %9.1f %7.2fx %7.2fx %9.4f %9.4f  %s\n', module, input, outMb, mb / outMb, ...
         mbBefore / outMb, median(a), median(c), same);
end

function b = outputBytes(x)
  b = numel(x) * 8;
  if ~isreal(x), b = 2 * b; end
end
