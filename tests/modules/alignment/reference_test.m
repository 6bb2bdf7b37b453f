% Every warping module against the loop reference: random sequences of
% several dimensions and lengths, every corner combination (0, 1 and 2,
% since type 3 frees the start only for 0), with and without a bound.
rand('seed', 5); randn('seed', 5);
lengths = [1 1; 1 4; 4 1; 2 2; 3 2; 4 2; 2 6; 6 2; 5 5; 7 10; 10 7; 9 17; 17 9; 13 13];
kinds = {'type1', 'type2', 'type3', 'full', 'weighted'};
for dim = [0 1 3 6]
  for n = 1:rows(lengths)
    vec1 = randn(dim, lengths(n, 1));
    vec2 = randn(dim, lengths(n, 2));
    for bc = 0:2
      for ec = 0:2
        mW = 0.5 + rand(1, 3); aW = rand(1, 3);
        for k = 1:numel(kinds)
          compareDtw(kinds{k}, vec1, vec2, bc, ec, [], mW, aW, 'random');
        end
        % A bound a little above the mean cell gives up part way in some cases.
        bound = 0.6 * sqrt(2 * dim) * mean(lengths(n, :));
        compareDtw('type1', vec1, vec2, bc, ec, bound, [], [], 'bound');
        compareDtw('type2', vec1, vec2, bc, ec, bound, [], [], 'bound');
        compareDtw('weighted', vec1, vec2, bc, ec, bound, mW, aW, 'bound');
      end
    end
  end
end

% Small integers: many equal candidates, so the order of the tie-breaks shows.
for trial = 1:40
  vec1 = randi([0 2], 1, randi([1 9]));
  vec2 = randi([0 2], 1, randi([1 9]));
  for bc = 0:2
    for ec = 0:1
      for k = 1:numel(kinds)
        compareDtw(kinds{k}, vec1, vec2, bc, ec, [], [1 1 1], [1 0 1], 'ties');
      end
      compareDtw('weighted', vec1, vec2, bc, ec, [], [1 2 1], [0 0 0], 'ties');
    end
  end
end

% Weights that favour or shut out steps, including multipliers 0 and below
% 1 that would otherwise make unreachable cells look cheap.
vec1 = randn(3, 8); vec2 = randn(3, 11);
for w = {[0 0 0], [0.5 0.5 0.5], [0 1 0], [2 1 2], [1 0 1]}
  for a = {[0 0 0], [0.3 0 0.3], [-1 0 -1]}
    for bc = 0:1
      for ec = 0:1
        compareDtw('weighted', vec1, vec2, bc, ec, [], w{1}, a{1}, 'weights');
      end
    end
  end
end
