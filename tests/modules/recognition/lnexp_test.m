% lnExpTotalGate against a max-shifted log-sum-exp.
rand('seed', 3); randn('seed', 3);
inputs = {randn(3, 2), randn(1, 500) * 300, -1000 + randn(40, 1), 7.5, [0 0], ...
          [-Inf 2 3], randn(2, 3, 4)};
for c = 1:numel(inputs)
  x = inputs{c};
  y = lnExpTotalGate(x);
  ref = recLogSumExp(x);
  assert(abs(y - ref) <= 1e-12 * max(1, abs(ref)), sprintf('input %d: %g vs %g', c, y, ref));
end
assert(lnExpTotalGate(7.5), 7.5);                 % one value unchanged
assert(lnExpTotalGate([1 2], 'ignored'), recLogSumExp([1 2]), 1e-15);

% Empty sums and sums of zeros are -Inf; two infinite terms give Inf.
assert(lnExpTotalGate([]), -Inf);
assert(lnExpTotalGate(zeros(0, 3)), -Inf);
assert(lnExpTotalGate([-Inf -Inf]), -Inf);
assert(lnExpTotalGate([Inf Inf 1]), Inf);
assert(isnan(lnExpTotalGate([1 NaN 2])));

expectError(@() lnExpTotalGate(), 'lnExpTotalGate: VECDIST requires one or two input arguments.', 'exact');
expectError(@() lnExpTotalGate(1, 2, 3), 'lnExpTotalGate: VECDIST requires one or two input arguments.', 'exact');
function twoOut()
  [a, b] = lnExpTotalGate([1 2]);
end
expectError(@twoOut, 'lnExpTotalGate: VECDIST requires one output argument.', 'exact');
expectError(@() lnExpTotalGate(single([1 2])), 'x');
expectError(@() lnExpTotalGate([1 2] * 1i), 'x');
expectError(@() lnExpTotalGate(sparse([1 2])), 'x');
expectError(@() lnExpTotalGate('ab'), 'x');
expectError(@() lnExpTotalGate({1}), 'x');
