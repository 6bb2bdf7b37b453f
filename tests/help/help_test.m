function help_test(moduleList, mexDir)
  % help_test(moduleList, mexDir): the help file NAME.m of every module named
  % in the comma-separated list, as a user meets it in Octave with nothing but
  % the module folder mexDir on the path (the build's, or an installed copy's),
  % started from a folder of its own outside the repository: the layout of
  % the help block, `help NAME`, its calling forms against the input counts
  % the module accepts and the names of its usage text, its example (runs
  % without error or warning and leaves no file behind), the self-tests after
  % the help block (`test NAME`), and its place in Contents.m; then lookfor:
  % each entry is the summary sentence alone, and the words users type find
  % their modules. Every fault is listed before the test fails.
  addpath(mexDir);
  names = strsplit(moduleList, ',');
  faults = {};
  summaries = struct();
  for k = 1:numel(names)
    name = names{k};
    [found, summaries.(name)] = checkModule(name, names, mexDir);
    faults = [faults, cellfun(@(f) [name ': ' f], found, 'UniformOutput', false)];
    if isempty(found)
      printf('ok %s\n', name);
    end
  end
  faults = [faults, checkContents(names, mexDir), checkLookfor(names, summaries)];
  if ~isempty(faults)
    printf('%s\n', faults{:});
    error('help_test: %d faults', numel(faults));
  end
  printf('help files of %d modules checked\n', numel(names));
end

function [faults, summary] = checkModule(name, names, mexDir)
  % summary: line 1 of the help file, the text lookfor is to show.
  faults = {};
  summary = '';
  file = fullfile(mexDir, [name '.m']);
  if ~exist(file, 'file')
    faults{end + 1} = 'no help file beside the module';
    return;
  end
  lines = regexp(fileread(file), "\n", "split");
  if isempty(lines{end}), lines(end) = []; end
  % The help block runs up to the first empty line; the self-tests and
  % demos follow it.
  blank = find(cellfun(@(t) isempty(strtrim(t)), lines), 1);
  if isempty(blank), blank = numel(lines) + 1; end
  rest = lines(blank + 1:end);
  lines = lines(1:blank - 1);
  if isempty(lines)
    faults{end + 1} = 'the help block is empty';
    return;
  end
  faults = [faults, checkLayout(name, lines)];
  if ~isempty(faults), return; end
  summary = lines{1};

  % The module, not its help file, answers a call.
  if ~strcmp(which(name), fullfile(mexDir, [name '.mex']))
    faults{end + 1} = sprintf('"which %s" names %s, not the module', name, which(name));
  end

  % help NAME shows the summary and the calling forms.
  shown = evalc(sprintf('help %s', name));
  formLines = lines(3:find(strcmp(lines(3:end), '%'), 1) + 1);
  for t = [lines(1), formLines]
    if isempty(strfind(shown, strtrim(t{1}(2:end))))
      faults{end + 1} = sprintf('"help %s" does not show "%s"', name, strtrim(t{1}(2:end)));
    end
  end

  [forms, formFaults] = parseForms(name, formLines);
  faults = [faults, formFaults];
  if isempty(formFaults)
    faults = [faults, checkCounts(name, forms, strjoin(lines, ' '))];
  end
  faults = [faults, checkExample(lines, mexDir)];
  faults = [faults, checkSeeAlso(lines, names)];
  faults = [faults, checkSelfTests(name, rest, blank)];
end

function faults = checkLayout(name, lines)
  % Comment lines only, ASCII, at most 100 characters, no test block (help
  % would show it); the summary line, the calling forms, an example and a
  % see-also line.
  faults = {};
  for i = 1:numel(lines)
    t = lines{i};
    if t(1) ~= '%'
      faults{end + 1} = sprintf('line %d is not a comment line', i);
    elseif strncmp(t, '%!', 2)
      faults{end + 1} = sprintf('line %d starts a test block inside the help block (an empty line first)', i);
      break;
    elseif any(t > 126 | (t < 32 & t ~= 9))
      faults{end + 1} = sprintf('line %d holds a character outside ASCII', i);
    elseif numel(t) > 100
      faults{end + 1} = sprintf('line %d is longer than 100 characters', i);
    end
  end
  % Line 1 is one sentence, so that lookfor (which ends the first sentence
  % at a period followed by blanks and a capital letter, or at a blank help
  % line) shows it alone; line 2 ends the help's first paragraph.
  sentence = regexp(lines{1}, ['^% ' upper(name) ' (\S.*)$'], 'tokens', 'once');
  if isempty(sentence)
    faults{end + 1} = sprintf('line 1 is not "%% %s summary sentence"', upper(name));
  elseif sentence{1}(end) ~= '.' || ~isempty(regexp(sentence{1}, '\.\s+[A-Z]', 'once'))
    faults{end + 1} = 'line 1 is not one sentence ending in a period';
  end
  % A package installed with -local keeps lookfor's sentences in a doc-cache
  % that cuts them after 77 characters.
  if numel(lines{1}) > 80
    faults{end + 1} = 'line 1 is longer than 80 characters (lookfor would cut it)';
  end
  if numel(lines) < 2 || ~strcmp(lines{2}, '%')
    faults{end + 1} = 'line 2 is not "%"';
  end
  if numel(lines) < 3 || ~any(strcmp(lines(3:end), '%'))
    faults{end + 1} = 'no line "%" after the calling forms';
  end
  if ~any(strcmp(lines, '%   Example:'))
    faults{end + 1} = 'no line "%   Example:"';
  end
  seeAlso = regexp(strjoin(lines, "\n"), '(?:^|\n)%   See also \S[^\n]*(?:\n%   \S[^\n]*)*', 'match', 'once');
  if isempty(seeAlso) || seeAlso(end) ~= '.'
    faults{end + 1} = 'no line "%   See also ..." ending with a period';
  end
end

function [forms, faults] = parseForms(name, formLines)
  % Each form is "[outs] = NAME(args)", "out = NAME(args)" or "NAME(args)";
  % args "..." stands for the inputs of the forms above.
  forms = struct('ins', {}, 'outs', {}, 'nin', {}, 'nout', {});
  faults = {};
  for i = 1:numel(formLines)
    t = regexp(formLines{i}, '^%   (\S.*)$', 'tokens', 'once');
    m = {};
    if ~isempty(t)
      m = regexp(t{1}, '^(?:(?<outs>\[[^\]]*\]|\w+)\s*=\s*)?(?<fn>\w+)\((?<ins>.*)\)$', 'names');
    end
    if isempty(m) || ~strcmp(m.fn, name)
      faults{end + 1} = sprintf('"%s" is not a calling form of %s', formLines{i}, name);
      continue;
    end
    outs = splitNames(regexprep(m.outs, '[\[\]]', ''));
    if strcmp(strtrim(m.ins), '...')
      ins = [];
    else
      ins = splitNames(m.ins);
    end
    forms(end + 1) = struct('ins', {ins}, 'outs', {outs}, 'nin', numel(ins), 'nout', numel(outs));
    if isnumeric(ins), forms(end).nin = -1; end
  end
  if isempty(forms) || all([forms.nin] < 0)
    faults{end + 1} = 'the help names no calling form with its inputs';
  end
end

function list = splitNames(text)
  list = strtrim(strsplit(text, ','));
  list(cellfun(@isempty, list)) = [];
end

function faults = checkCounts(name, forms, helpText)
  % Every input count the help names is accepted; the counts around them,
  % and those between them it does not name, are refused as a count, unless
  % the help says in words that inputs past its forms are ignored.
  % Inputs are all {}, which no module takes for data, so a call that is
  % not refused for its count stops at its first argument check.
  faults = {};
  named = forms([forms.nin] >= 0);
  counts = unique([named.nin]);
  usages = {};
  for n = counts
    f = named(find([named.nin] == n, 1));
    [refused, text] = countRefused(name, n, f.nout);
    if refused
      faults{end + 1} = sprintf('the help names %d inputs, but the call is refused: %s', n, text);
    end
  end
  for n = setdiff(max(0, min(counts) - 1):max(counts) + 1, counts)
    f = named(find([named.nin] == max(counts), 1));
    [refused, text] = countRefused(name, n, f.nout);
    if refused, usages{end + 1} = text; end
    if ~refused && n == max(counts) + 1
      % A module that reads the inputs it knows and ignores any more, or a
      % few more, as its help says.
      refused = ~countRefused(name, 30, f.nout) || ~isempty(regexp(helpText, 'inputs?\>[^.]*\<ignored', 'once'));
    end
    if ~refused
      faults{end + 1} = sprintf('the call with %d inputs is accepted, but the help names no such form', n);
    end
  end
  % The argument names of the forms are those of the usage text, where it
  % names them (as far as both go: some usage texts leave inputs out), but
  % for usage texts that misname an input, whose help names it as it is.
  misnamed = {'lagGapWholeGate', 'lagNormGate', 'lagNormWholeGate'};  % their usage calls maxShift "method"
  if any(strcmp(name, misnamed)), usages = {}; end
  usageForms = regexp(strjoin(usages, "\n"), [name '\s*\(([^)]*)\)'], 'tokens');
  usageForms = cellfun(@(u) regexprep(splitNames(u{1}), '\W', ''), usageForms, 'UniformOutput', false);
  usageForms(cellfun(@isempty, usageForms)) = [];
  for f = named
    ins = regexprep(f.ins, '\W', '');
    fits = isempty(usageForms);
    for u = usageForms
      common = min(numel(ins), numel(u{1}));
      fits = fits || isequal(ins(1:common), u{1}(1:common));
    end
    if ~fits
      faults{end + 1} = sprintf('the form (%s) names its inputs unlike the usage text: %s', ...
                                strjoin(f.ins, ', '), strjoin(unique(usages), ' / '));
    end
  end
  faults = unique(faults);
end

function [refused, text] = countRefused(name, n, nout)
  % Calls the module with n inputs and nout outputs; refused is true when the
  % error raised (or, for modules that print their problems, the text
  % printed) is a usage or argument-count text. Without inputs there is no
  % argument to check: any error or printed text refuses the count.
  args = repmat({{}}, 1, n);
  out = cell(1, nout);
  raised = false;
  try
    if nout == 0
      text = evalc('feval(name, args{:});');
    else
      text = evalc('[out{:}] = feval(name, args{:});');
    end
  catch err
    text = err.message;
    raised = true;
  end
  text = strtrim(text);
  refused = ~isempty(regexpi(text, 'usage|requires|required', 'once')) || ...
            (n == 0 && (raised || ~isempty(text)));
end

function faults = checkExample(lines, mexDir)
  % The example runs as pasted from the current folder, prints no warning and
  % leaves no file in the current folder, the module folder, the home folder
  % or the temporary folder.
  faults = {};
  at = find(strcmp(lines, '%   Example:'), 1);
  code = {};
  for i = at + 1:numel(lines)
    if strncmp(lines{i}, '%     ', 6)
      code{end + 1} = lines{i}(7:end);
    else
      break;
    end
  end
  if isempty(code)
    faults{end + 1} = 'the example has no code lines (indented by five spaces after %)';
    return;
  end
  places = {pwd, mexDir, getenv('HOME'), tempdir};
  before = snapshot(places);
  [output, message] = runExample(strjoin(code, "\n"));
  after = snapshot(places);
  if ~isempty(message)
    faults{end + 1} = sprintf('the example fails: %s', message);
  elseif ~isempty(regexp(output, '(^|\n)warning: ', 'once'))
    faults{end + 1} = sprintf('the example prints a warning:\n%s', output);
  end
  left = setdiff(after, before);
  gone = setdiff(before, after);
  if ~isempty(left)
    faults{end + 1} = sprintf('the example leaves %s behind', strjoin(left, ', '));
  end
  if ~isempty(gone)
    faults{end + 1} = sprintf('the example removes %s', strjoin(gone, ', '));
  end
end

function [output, message] = runExample(code)
  % In a workspace of its own; output is what it prints.
  output = ''; message = '';
  try
    output = evalc(code);
  catch err
    message = err.message;
  end
end

function files = snapshot(places)
  files = {};
  for p = places
    files = [files, listTree(p{1})];
  end
  files = unique(files);
end

function files = listTree(folder)
  files = {};
  entries = dir(folder);
  for e = entries'
    if any(strcmp(e.name, {'.', '..'})), continue; end
    path = fullfile(folder, e.name);
    files{end + 1} = path;
    if e.isdir
      files = [files, listTree(path)];
    end
  end
end

function faults = checkSeeAlso(lines, names)
  faults = {};
  text = regexp(strjoin(lines, "\n"), '(?:^|\n)%   See also ([^\n]*(?:\n%   [^\n ][^\n]*)*)', ...
                'tokens', 'once');
  if isempty(text), return; end
  listed = regexprep(strsplit(regexprep(text{1}, '\n%\s*', ' '), ','), '[\s.]', '');
  for s = listed
    if ~any(strcmp(s{1}, names))
      faults{end + 1} = sprintf('"See also" names %s, which is no module', s{1});
    end
  end
end

function faults = checkContents(names, mexDir)
  % Contents.m beside the modules lists every module once, and nothing else.
  faults = {};
  file = fullfile(mexDir, 'Contents.m');
  if ~exist(file, 'file')
    faults{end + 1} = 'Contents.m: not beside the modules';
    return;
  end
  listed = regexp(fileread(file), '(?:^|\n)%   (\w+) +- \S', 'tokens');
  listed = cellfun(@(t) t{1}, listed, 'UniformOutput', false);
  for name = names
    if sum(strcmp(listed, name{1})) ~= 1
      faults{end + 1} = sprintf('Contents.m: %s is not listed once', name{1});
    end
  end
  for name = setdiff(listed, names)
    faults{end + 1} = sprintf('Contents.m: lists %s, which is no module', name{1});
  end
  shown = evalc('help(mexDir)');
  first = strtrim(regexprep(strtok(fileread(file), "\n"), '^%', ''));
  if isempty(strfind(shown, first))
    faults{end + 1} = 'Contents.m: help of the module folder does not show it';
  end
end

function faults = checkSelfTests(name, rest, blank)
  % After the help block only test blocks (%!...) and empty lines, and
  % `test NAME` passes them all.
  faults = {};
  for i = 1:numel(rest)
    if ~isempty(strtrim(rest{i})) && ~strncmp(rest{i}, '%!', 2)
      faults{end + 1} = sprintf('line %d follows the help block but is no test block line (%%!)', blank + i);
      return;
    end
  end
  log = [tempname() '.log'];
  fid = fopen(log, 'w');
  try
    [passed, total] = test(name, 'quiet', fid);
  catch err
    passed = -1; total = 0;
    fprintf(fid, '%s\n', err.message);
  end
  fclose(fid);
  text = fileread(log);
  delete(log);
  if passed < total || passed < 0
    faults{end + 1} = sprintf('test %s: %d of %d pass:\n%s', name, max(passed, 0), total, text);
  end
end

function faults = checkLookfor(names, summaries)
  % Each module's lookfor entry is its summary sentence alone: line 1 of its
  % help file without the "%". Then lookfor finds the modules by the words
  % users search for, each word on its own; modules not built are not
  % expected.
  faults = {};
  for k = 1:numel(names)
    name = names{k};
    line1 = summaries.(name);
    if isempty(line1), continue; end
    [fns, entries] = lookfor(name);
    at = find(strcmp(fns, name), 1);
    whole = line1(2:end);
    if isempty(at)
      faults{end + 1} = sprintf('lookfor %s: does not list %s', name, name);
    elseif ~strcmp(strtrim(entries{at}), strtrim(whole))
      faults{end + 1} = sprintf('lookfor %s: the entry is not the summary sentence alone: "%s"', ...
                                name, entries{at});
    end
  end

  endpoints = {'loudnessEdgeGate', 'loudnessSlopeEdgeGate', 'loudnessEdgeAltGate', ...
               'loudnessCrossingEdgeGate', 'utteranceBoundsGate', 'handsetSpeechEdgeGate'};
  dtw = {'pathAlignAlphaGate', 'pathAlignBetaGate', 'pathAlignGammaGate', ...
         'pathAlignFullGridGate', 'pathAlignAlphaBiasGate'};
  fits = {'trendCurveGate', 'adaptiveSolverBulk', 'adaptiveSolver', 'adaptiveSolverStep'};
  % words, the modules each word lists, and whether it lists them all or
  % one of them at least (a user who types "silence" is led to the
  % end-point detectors, among which Contents.m helps choose)
  topics = {
    {'pitch'}, {'contourTrackGate', 'periodicityTableGate', 'candidatePeaksGate', ...
                'trackSettingsShowGate', 'stretchMatchGate', 'stretchMatchSpareGate'}, 'all'
    {'f0', 'fundamental frequency'}, {'contourTrackGate'}, 'all'
    {'endpoint', 'end-point', 'end point'}, endpoints, 'all'
    {'voice activity', 'silence'}, endpoints, 'one'
    {'spectrum'}, {'frameSpectrumGate'}, 'all'
    {'spectrogram'}, {'magnitudeSonogramGate'}, 'all'
    {'MFCC', 'mel'}, {'cepstrumFeatureGate'}, 'all'
    {'Gaussian'}, {'bellDensityGate', 'bellDensityLnGate', 'mixtureScoreGate'}, 'all'
    {'mixture', 'GMM'}, {'mixtureScoreGate'}, 'all'
    {'k-means'}, {'centroidGroupingGate'}, 'all'
    {'nearest neighbour', 'nearest neighbor', 'kNN'}, {'closestSamplesGate'}, 'all'
    {'distance'}, {'allPairsGapGate', 'allPairsSquaredGapGate', 'pathAlignAlphaGate'}, 'all'
    {'DTW', 'dynamic time warping', 'alignment'}, dtw, 'all'
    {'regression', 'least squares'}, fits, 'all'
    {'zero crossing', 'zero-crossing'}, {'crossingCountGate'}, 'all'
    {'resampling', 'resample'}, {'rateChangeGate'}, 'all'
    {'median'}, {'middleValueGate', 'middleSmoothGate'}, 'all'
    {'HoG'}, {'gradientHistogramGate'}, 'all'
    {'one-norm'}, {'normBallGate'}, 'all'
    {'sparse data file'}, {'sparseRowsLoadGate', 'sparseRowsSaveGate'}, 'all'
    {'echo'}, {'multiEchoGate', 'blendEchoLoopGate', 'softEchoLoopGate', 'reflectionGate'}, 'all'
    {'WAV', 'audio file'}, {'soundFileLoadGate'}, 'all'
  };
  for t = 1:rows(topics)
    expected = intersect(topics{t, 2}, names);
    if isempty(expected), continue; end
    for word = topics{t, 1}
      found = lookfor(word{1});
      missing = setdiff(expected, found);
      if strcmp(topics{t, 3}, 'one') && numel(missing) < numel(expected)
        continue;
      end
      if ~isempty(missing)
        if strcmp(topics{t, 3}, 'one'), what = ' any of'; else, what = ''; end
        faults{end + 1} = sprintf('lookfor %s: does not list%s %s', word{1}, what, strjoin(missing, ', '));
      end
    end
  end
end
