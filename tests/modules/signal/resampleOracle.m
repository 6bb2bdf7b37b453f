function y = resampleOracle(in, fs1, fs2)
  % y = resampleOracle(in, fs1, fs2): linear interpolation of the rounded
  % samples from fs1 to fs2, rounded through single precision, ends kept.
  in = round(in(:)');
  n = numel(in);
  len = fix(fs2 * (n - 1) / fs1) + 1;
  y = zeros(1, len);
  p = (1:len - 2) * fs1 / fs2;
  k = floor(p);
  f = p - k;
  v = double(single(f .* in(k + 2) + (1 - f) .* in(k + 1)));
  y(2:end - 1) = sign(v) .* floor(abs(v) + 0.5);
  y(1) = in(1);
  y(end) = in(end);
end
