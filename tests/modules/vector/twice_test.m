% twiceValueGate against 2*x.
x = [1 -2.5; 3 4];
assert(twiceValueGate(x), 2 * x);
z = [1 + 2i, -3i];
assert(twiceValueGate(z), 2 * z);
assert(size(twiceValueGate(zeros(0, 3))), [0 3]);
expectError(@() twiceValueGate(), 'One input required.');
expectError(@() twiceValueGate(int8(1)), 'Input must be a double.');
expectError(@() twiceValueGate(1, 2), 'One input required.');
