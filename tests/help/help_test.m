function help_test(moduleList)
  % help_test(moduleList): the help file NAME.m of every module named in the
  % comma-separated list, as a user meets it in Octave started from the
  % repository folder: its layout, `help NAME`, its calling forms against the
  % input counts the module accepts and the names of its usage text, its
  % example (runs without error or warning and leaves no file behind), and
  % its place in Contents.m; then `lookfor` by topic. Every fault is listed
  % before the test fails.
  addpath(fullfile(pwd, 'build', 'mex'));
  mexDir = fullfile(pwd, 'build', 'mex');
  names = strsplit(moduleList, ',');
  faults = {};
  for k = 1:numel(names)
    name = names{k};
    found = checkModule(name, names, mexDir);
    faults = [faults, cellfun(@(f) [name ': ' f], found, 'UniformOutput', false)];
    if isempty(found)
      printf('ok %s\n', name);
    end
  end
  faults = [faults, checkContents(names, mexDir), checkLookfor(names)];
  if ~isempty(faults)
    printf('%s\n', faults{:});
    error('help_test: %d faults', numel(faults));
  end
  printf('help files of %d modules checked\n', numel(names));
end

function faults = checkModule(name, names, mexDir)
  faults = {};
  file = fullfile(mexDir, [name '.m']);
  if ~exist(file, 'file')
    faults{end + 1} = 'no help file beside the module';
    return;
  end
  lines = strsplit(fileread(file), "\n");
  if isempty(lines{end}), lines(end) = []; end
  faults = [faults, checkLayout(name, lines)];
  if ~isempty(faults), return; end

  % The module, not its help file, answers a call.
  [~, ~, ext] = fileparts(which(name));
  if ~strcmp(ext, '.mex')
    faults{end + 1} = sprintf('"which %s" names %s, not the module', name, which(name));
  end

  % help NAME shows the summary and the calling forms.
  shown = evalc(sprintf('help %s', name));
  formLines = lines(2:find(strcmp(lines, '%'), 1) - 1);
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
  faults = [faults, checkExample(lines)];
  faults = [faults, checkSeeAlso(lines, names)];
end

function faults = checkLayout(name, lines)
  % Comment lines only, ASCII, at most 100 characters, no blank line; the
  % summary line, an example and a see-also line.
  faults = {};
  for i = 1:numel(lines)
    t = lines{i};
    if isempty(t) || t(1) ~= '%'
      faults{end + 1} = sprintf('line %d is not a comment line', i);
    elseif any(t > 126 | (t < 32 & t ~= 9))
      faults{end + 1} = sprintf('line %d holds a character outside ASCII', i);
    elseif numel(t) > 100
      faults{end + 1} = sprintf('line %d is longer than 100 characters', i);
    end
  end
  if isempty(regexp(lines{1}, ['^% ' upper(name) ' \S.*$'], 'once'))
    faults{end + 1} = sprintf('line 1 is not "%% %s summary"', upper(name));
  end
  if ~any(strcmp(lines, '%'))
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

function faults = checkExample(lines)
  % The example runs as pasted, prints no warning and leaves no file in the
  % repository folder, the module folder, the home folder or the temporary
  % folder.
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
  places = {pwd, fullfile(pwd, 'examples'), fullfile(pwd, 'build', 'mex'), getenv('HOME'), tempdir};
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
    % The repository folder's links are listed where they lead.
    if e.isdir && ~any(strcmp(e.name, {'examples', 'build'}))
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

function faults = checkLookfor(names)
  % lookfor finds the modules by the words a user searches for (any of the
  % spellings given); modules not built are not expected.
  topics = {
    {'pitch'}, {'contourTrackGate', 'periodicityTableGate', 'candidatePeaksGate', ...
                'trackSettingsShowGate', 'stretchMatchGate', 'stretchMatchSpareGate'}
    {'end point', 'end-point', 'endpoint'}, {'loudnessEdgeGate', 'loudnessSlopeEdgeGate', ...
                'loudnessCrossingEdgeGate', 'utteranceBoundsGate', 'handsetSpeechEdgeGate'}
    {'spectrum'}, {'frameSpectrumGate'}
    {'MFCC'}, {'cepstrumFeatureGate'}
    {'Gaussian'}, {'bellDensityGate', 'bellDensityLnGate', 'mixtureScoreGate'}
    {'mixture'}, {'mixtureScoreGate'}
    {'k-means'}, {'centroidGroupingGate'}
    {'nearest neighbour', 'nearest neighbor'}, {'closestSamplesGate'}
    {'distance'}, {'allPairsGapGate', 'allPairsSquaredGapGate', 'pathAlignAlphaGate'}
    {'dynamic time warping'}, {'pathAlignAlphaGate', 'pathAlignBetaGate', 'pathAlignGammaGate', ...
                'pathAlignFullGridGate', 'pathAlignAlphaBiasGate'}
    {'median'}, {'middleValueGate', 'middleSmoothGate'}
    {'HoG'}, {'gradientHistogramGate'}
    {'one-norm'}, {'normBallGate'}
    {'sparse data file'}, {'sparseRowsLoadGate', 'sparseRowsSaveGate'}
    {'echo'}, {'multiEchoGate', 'blendEchoLoopGate', 'softEchoLoopGate', 'reflectionGate'}
    {'WAV'}, {'soundFileLoadGate'}
  };
  faults = {};
  for t = 1:rows(topics)
    found = {};
    for word = topics{t, 1}
      found = [found, lookfor(word{1})];
    end
    missing = setdiff(intersect(topics{t, 2}, names), found);
    if ~isempty(missing)
      faults{end + 1} = sprintf('lookfor %s: does not list %s', topics{t, 1}{1}, strjoin(missing, ', '));
    end
  end
end
