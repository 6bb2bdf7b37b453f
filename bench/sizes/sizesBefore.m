% f = sizesBefore(name, args...): a handle that calls the earlier build's
% module name (see bench_sizes.m) on args, or [] when no earlier build was
% named or it lacks name.
function f = sizesBefore(name, varargin)
  f = [];
  if exist(['before_' name], 'file') == 3
    g = str2func(['before_' name]);
    f = @() g(varargin{:});
  end
end
