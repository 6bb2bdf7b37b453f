% sortedSlotLookup against Octave's lookup, valleyIndexGate on worked
% examples, textListLookupGate against strcmp.
b = [10 20 30];
assert(sortedSlotLookup([5 15 20 30 35], b), [1 2 3 4 4]);
rand('seed', 5);
b = sort(rand(1, 50) * 100);
x = rand(7, 9) * 120 - 10;
y = sortedSlotLookup(x, b);
assert(size(y), size(x));
assert(y, lookup(b, x) + 1);
assert(sortedSlotLookup(zeros(0, 3), b), zeros(0, 3));
assert(sortedSlotLookup([1 2], []), [1 1]);
expectError(@() sortedSlotLookup(1), 'Usage: output = sortedSlotLookup(input, boundary)');

assert(valleyIndexGate([3 1 2 2 5 4 6]), [2 6]);
assert(valleyIndexGate([3 1 2 2 5 4 6]'), [2; 6]);
assert(valleyIndexGate([3 1 1 2]), 3);
assert(valleyIndexGate([5 3 3 2 4]), 4);
assert(isempty(valleyIndexGate([1 2 3])));
expectError(@() valleyIndexGate(ones(3)), 'Input should be a vector, not a matrix!');

words = {'a', 'b', 'b', 'c'};
for method = {0, 1}
  assert(textListLookupGate(words, 'b', method{1}), [2 3]);
end
assert(textListLookupGate(words, 'b'), [2 3]);
assert(size(textListLookupGate(words, 'z')), [1 0]);
assert(size(textListLookupGate({}, 'z', 1)), [1 0]);
list = sort(arrayfun(@(k) sprintf('w%d', mod(k * 7, 13)), 1:40, 'UniformOutput', false));
for probe = {'w0', 'w5', 'w12', 'w', 'w99'}
  ref = find(strcmp(list, probe{1}));
  assert(textListLookupGate(list, probe{1}), ref);
  assert(textListLookupGate(list, probe{1}, 1), ref);
end
expectError(@() textListLookupGate(words), 'Wrong usage!');
expectError(@() textListLookupGate('ab', 'b'), 'The first input must be a cell string.');
expectError(@() textListLookupGate(words, 2), 'The second input must be a string.');
expectError(@() textListLookupGate({'a', 2}, 'a'), 'The first input must be a cell string.');
