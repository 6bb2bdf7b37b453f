function compareDtw(kind, vec1, vec2, beginCorner, endCorner, bound, mW, aW, why)
  % compareDtw(kind, vec1, vec2, beginCorner, endCorner, bound, mW, aW, why):
  % the module of kind ('type1', 'type2', 'type3', 'full', 'weighted') must
  % give the loop reference's distance, path and table, and the same
  % distance when asked for one output only. bound, mW and aW are used by
  % the kinds that take them.
  args = {vec1, vec2, beginCorner, endCorner};
  switch kind
    case 'type1', module = @pathAlignAlphaGate; args{5} = bound;
    case 'type2', module = @pathAlignBetaGate; args{5} = bound;
    case 'type3', module = @pathAlignGammaGate; bound = [];
    case 'full', module = @pathAlignFullGridGate; bound = [];
    case 'weighted', module = @pathAlignAlphaBiasGate; args(5:7) = {mW, aW, bound};
  end
  [d, p, t] = module(args{:});
  [rd, rp, rt] = refDtw(kind, vec1, vec2, beginCorner, endCorner, bound, mW, aW);
  rt(rt >= 2147483647) = Inf;
  where = sprintf('%s %dx%d vs %dx%d, corners %d %d: %s', kind, rows(vec1), ...
                  columns(vec1), rows(vec2), columns(vec2), beginCorner, endCorner, why);
  assert(sameValues(d, rd, 1e-12), ['minDistance, ' where]);
  assert(isequal(p, rp), ['dtwPath, ' where]);
  assert(sameValues(t, rt, 1e-12), ['dtwTable, ' where]);
  assert(isequaln(module(args{:}), d), ['one output, ' where]);
end
