% Single-frame modules: usage texts and refused inputs.

usages = {
  @lagGapGate, 'lagGapGate requires 1 input arguments.\nUsage: amdf = lagGapGate(frame, maxShift, method)\n\tThis function is synchronized with frame2amdf.m.\n'
  @lagGapWholeGate, 'lagGapWholeGate requires 1 input arguments.\nUsage: amdf = lagGapWholeGate(frame, method)\n\tThis function is synchronized with frame2amdf.m.\n\tNote that the input frame must be a vector of integers!\n'
  @lagProductGate, 'lagProductGate requires 1 input arguments.\nUsage: acf = lagProductGate(frame, maxShift, method)\n\tThis function is synchronized with frame2acf.m.\n'
  @lagProductWholeGate, 'lagProductWholeGate requires 1 input arguments.\nUsage: acf = lagProductWholeGate(frame, maxShift, method, useMeanSubtraction)\n\tThis function is synchronized with frame2acf.m.\n\tNote that the input frame must be a vector of integers!\n'
  @lagNormGate, 'lagNormGate requires 1 input arguments.\nUsage: output = lagNormGate(frame, method)\n\tThis function is synchronized with frame2nsdf.m.\n'
  @lagNormWholeGate, 'lagNormWholeGate requires 1 input arguments.\nUsage: output = lagNormWholeGate(frame, method)\n\tThis function is synchronized with frame2nsdf.m.\n\tNote that the input frame must be a vector of integers!\n'
};
for k = 1:rows(usages)
  fn = usages{k, 1};
  % Octave drops the final line end of an error message
  expectError(@() fn(), regexprep(sprintf(usages{k, 2}), '\n$', ''));
  % maxShift beyond the frame, and beyond (n + 1) / 2 for method 4
  expectError(@() fn(1:10, 11), 'maxShift');
  expectError(@() fn(1:10, -1), 'maxShift');
  expectError(@() fn(1:10, 6, 4), 'maxShift must be at most (n + 1) / 2');
  assert(isequal(size(fn(1:10, 5, 4)), [5 1]));
  expectError(@() fn(1:10, 3, 5), 'Unknown method');
  % only real full doubles
  expectError(@() fn(int16(1:10), 3), 'frame must be a real, full double array');
  expectError(@() fn(single(1:10), 3), 'frame must be a real, full double array');
  expectError(@() fn(sparse(1:10), 3), 'frame');
  expectError(@() fn((1:10) * 1i, 3), 'frame');
  expectError(@() fn(1:10, NaN), 'maxShift');
  expectError(@() fn(1:10, 3, 'a'), 'method');
end
expectError(@() slopeSumGate(1:4), 'Usage: ashod = slopeSumGate(vec, diffOrder)');
expectError(@() slopeSumGate(1:4, 6), 'Unsupported order!');
expectError(@() slopeSumGate(1:4, 0), 'Unsupported order!');
expectError(@() slopeSumGate(int16(1:4), 1), 'vec must be a real, full double array');
% integer sums that 64 bits cannot hold exactly are refused
expectError(@() lagProductWholeGate(ones(1, 100) * 1e10, 3), 'too large');
% samples the int copy cannot hold are refused, not clamped; its ends are exact
expectError(@() lagGapWholeGate([2^40, 2^40 - 5]), 'frame values must lie within the int range');
expectError(@() lagGapWholeGate([0, -2^31 - 0.5]), 'int range');
assert(isequal(lagGapWholeGate([2^31 - 1, -2^31 - 0.49]), [0; 2^32 - 1]));
