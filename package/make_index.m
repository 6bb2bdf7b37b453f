function make_index (contentsFile, indexFile, name, title, moduleList)
  % make_index (contentsFile, indexFile, name, title, moduleList): writes
  % the package's INDEX from the index of the modules, Contents.m: one
  % category per heading ("% Heading" directly above its entries), each
  % entry "%   NAME - summary" under it. Every module of the comma-separated
  % list must be listed once, and nothing else.
  lines = strsplit (fileread (contentsFile), "\n");
  modules = strsplit (moduleList, ",");
  entry = '^%   (\w+) +- \S';
  categories = {};
  members = {};
  listed = {};
  for i = 1:numel (lines)
    t = regexp (lines{i}, entry, 'tokens', 'once');
    if (isempty (t))
      continue;
    endif
    if (i > 1 && isempty (regexp (lines{i - 1}, entry, 'once')))
      heading = regexp (lines{i - 1}, '^% (\S.*\S)\s*$', 'tokens', 'once');
      if (isempty (heading))
        error ("make_index: %s, line %d: entry %s has no heading above it", ...
               contentsFile, i, t{1});
      endif
      categories{end + 1} = heading{1};
      members{end + 1} = {};
    elseif (isempty (categories))
      error ("make_index: %s, line %d: entry %s has no heading above it", ...
             contentsFile, i, t{1});
    endif
    members{end}{end + 1} = t{1};
    listed{end + 1} = t{1};
  endfor
  for m = modules
    if (sum (strcmp (listed, m{1})) != 1)
      error ("make_index: %s lists module %s %d times", contentsFile, m{1}, ...
             sum (strcmp (listed, m{1})));
    endif
  endfor
  extra = setdiff (listed, modules);
  if (! isempty (extra))
    error ("make_index: %s lists %s, which is no module", contentsFile, strjoin (extra, ", "));
  endif

  fid = fopen (indexFile, "w");
  if (fid < 0)
    error ("make_index: cannot write %s", indexFile);
  endif
  fprintf (fid, "%s >> %s\n", name, title);
  for c = 1:numel (categories)
    fprintf (fid, "%s\n", categories{c});
    fprintf (fid, "  %s\n", members{c}{:});
  endfor
  fclose (fid);
endfunction
