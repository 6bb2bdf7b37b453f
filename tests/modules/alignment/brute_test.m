% The unbanded warping types against enumeration of every path on small
% tables (up to 4 x 6 and 6 x 4), every corner combination.
INF = 2147483647;
rand('seed', 21);
shapes = [1 1; 1 4; 4 1; 2 3; 3 2; 4 6; 6 4; 4 4; 5 3];
for s = 1:rows(shapes)
  for trial = 1:3
    v1 = rand(2, shapes(s, 1)); v2 = rand(2, shapes(s, 2));
    len1 = shapes(s, 1); len2 = shapes(s, 2);
    for bc = 0:2
      for ec = 0:2
        % type 3
        [d, p] = pathAlignGammaGate(v1, v2, bc, ec);
        best = bruteDtw('type3', v1, v2, bc, ec);
        if bc == 1 && ec == 1 && len1 < len2, best = Inf; end
        if isinf(best)
          assert(d >= INF && isempty(p));
        else
          assert(abs(d - best) < 1e-12);
          assert(checkPath(p, [1 0; 1 1], len1, len2, bc ~= 0, ec == 1));
        end
        % type 1 over the whole table
        [d, p] = pathAlignFullGridGate(v1, v2, bc, ec);
        best = bruteDtw('full', v1, v2, bc, ec);
        if (len1 - 1) / (len2 - 1) > 2 || (bc == 1 && ec == 1 && (len2 - 1) / (len1 - 1) > 2)
          best = Inf;
        end
        if isinf(best)
          assert(d >= INF && isempty(p));
        else
          assert(abs(d - best) < 1e-12);
          assert(checkPath(p, [1 1; 2 1; 1 2], len1, len2, bc == 1, ec == 1));
        end
      end
    end
  end
end
