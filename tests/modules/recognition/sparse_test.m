% sparseRowsSaveGate and sparseRowsLoadGate: round trips, an independent
% fprintf writer, hand-written files, printed problems with 0 x 0 outputs,
% and calls that must leave files alone. Works in a private folder.
rand('seed', 110);
folder = tempname();
mkdir(folder);
here = pwd();
cd(folder);

function writeText(name, text)
  fid = fopen(name, 'w');
  fwrite(fid, text);
  fclose(fid);
end

function text = readText(name)
  fid = fopen(name, 'r');
  text = char(fread(fid, Inf, 'uint8')');
  fclose(fid);
end

function [printed, labels, instances] = load(name)
  % What the reader prints, and what it returns.
  printed = evalc('[labels, instances] = sparseRowsLoadGate(name);');
end

function expectEmpty(name, message, why)
  [printed, labels, instances] = load(name);
  assert(strcmp(printed, message), sprintf('%s: printed "%s"', why, printed));
  assert(isequal(labels, []) && isequal(instances, []) && !issparse(instances), why);
end

function writeIndependently(name, labels, instances)
  % One line per row: the label, then " column:value" per non-zero.
  fid = fopen(name, 'w');
  for i = 1:rows(instances)
    fprintf(fid, '%g', labels(i));
    [~, col, val] = find(instances(i, :));
    if !isempty(col)
      fprintf(fid, ' %d:%g', [col; val]);
    end
    fprintf(fid, '\n');
  end
  fclose(fid);
end

unwind_protect
  % Round trip of random data, and byte equality with the independent writer.
  instances = sprand(40, 25, 0.2) .* sign(randn(40, 25)) * 1e3;
  instances(7, :) = 0;                                   % an instance without elements
  labels = round(10 * randn(40, 1)) + 0.5;
  sparseRowsSaveGate('ours.txt', labels, instances);
  writeIndependently('theirs.txt', labels, instances);
  assert(strcmp(readText('ours.txt'), readText('theirs.txt')));
  lines = strsplit(readText('ours.txt'), "\n");
  assert(strcmp(lines{7}, sprintf('%g', labels(7))));
  [printed, l, m] = load('ours.txt');
  [~, l2, m2] = load('theirs.txt');
  assert(isempty(printed) && isequal(l, l2) && isequal(m, m2));
  assert(issparse(m) && isequal(size(m), [40 max(find(any(instances, 1)))]));
  assert(isequal(l, str2double(cellstr(num2str(labels, '%g')))));
  [i, j, v] = find(instances);
  [i2, j2, v2] = find(m);
  assert(isequal([i j], [i2 j2]));
  assert(isequal(v2, str2double(strsplit(sprintf('%g ', v))(1:end - 1))'));
  assert(max(abs(v2 - v) ./ abs(v)) < 1e-5);               % six significant digits

  % %g: 0.1234567 is written 0.123457; 1e3 is read as 1000.
  sparseRowsSaveGate('g.txt', [1; 1000], sparse([0.1234567 0; 0 2]));
  assert(strcmp(readText('g.txt'), sprintf('1 1:0.123457\n1000 2:2\n')));

  % Numbers at the ends of a double's range read back: every token the
  % writer writes is the number Octave's str2double makes of it, -0 keeps
  % its sign (a label: the matrix stores no zeros), and the values keep
  % their six digits.
  edge = [realmin; realmin / 2; 1e-310; 2^-1074; -0.9 * realmin; realmax; Inf; -Inf; NaN; -NaN];
  edgeLabels = [edge; 0; -0];
  sparseRowsSaveGate('edge.txt', edgeLabels, sparse(1:10, 1, edge, 12, 1));
  text = readText('edge.txt');
  labelTokens = regexp(text, '^\S+', 'match', 'lineanchors');
  valueTokens = regexp(text, '(?<=:)\S+', 'match');
  assert(isequal(valueTokens([2 4 7 10]), {'1.11254e-308', '4.94066e-324', 'inf', '-nan'}), text);
  [printed, l, m] = load('edge.txt');
  assert(isempty(printed), printed);
  assert(isequaln(l, str2double(labelTokens)'));
  assert(isequal(signbit(l(11:12)), [false; true]));
  [i, j, v] = find(m);
  assert(isequal(size(m), [12 1]) && isequal(i, (1:10)') && isequaln(v, str2double(valueTokens)'));
  finite = isfinite(edge);
  assert(isequaln(v(!finite), edge(!finite)) && all(abs(v(finite) - edge(finite)) <= 5e-6 * abs(edge(finite))));

  % Hand-written files: text, labels, instance matrix, why.
  good = {
    "1 0:5 2:3\n2 1:4\n", [1; 2], [5 0 3; 0 4 0], 'index 0 is the first column'
    "1e3 3:0.5\n-2\t1:1\t2:-1e-2\n", [1000; -2], [0 0 0.5; 1 -0.01 0], 'exponent label, tabs'
    "  3 2:7", 3, [0 7], 'leading blanks, no final line break'
    "4\n", 4, zeros(1, 0), 'no pairs'
    "1 2:3 # from 1:1\n2 1:1#x\n", [1; 2], [0 3; 1 0], 'a # ends the line'
    "", zeros(0, 1), [], 'empty file'
    "1e999 1:1e-400 2:-1e999 3:4.9e-324\n", Inf, [0 -Inf 4.9e-324], 'beyond the range: Inf, 0, a subnormal'
  };
  for k = 1:rows(good)
    writeText('hand.txt', good{k, 1});
    [printed, l, m] = load('hand.txt');
    assert(isempty(printed) && isequal(l, good{k, 2}) && issparse(m), good{k, 4});
    assert(isequal(full(m), good{k, 3}), good{k, 4});
  end
  % A line far longer than the first buffer is read whole.
  long = sprintf(' %d:%d', [1:3000; 1:3000]);
  writeText('long.txt', ["7" long "\n8 2:1\n"]);
  [~, l, m] = load('long.txt');
  assert(isequal(l, [7; 8]) && isequal(full(m(1, :)), 1:3000) && isequal(find(m(2, :)), 2));

  % Problems: text, message, why.
  bad = {
    "1 3:0.5 2:1\n", 'Wrong input format at line 1', 'indices not increasing'
    "1 1:1\n2 2:1 2:3\n", 'Wrong input format at line 2', 'index repeated'
    "1 -1:2\n", 'Wrong input format at line 1', 'negative index'
    "1 a:2\n", 'Wrong input format at line 1', 'index without digits'
    "1 2x:2\n", 'Wrong input format at line 1', 'characters after the index'
    "1 3000000000:1\n", 'Wrong input format at line 1', 'index beyond 2^31 - 1'
    "1 99999999999999999999:1\n", 'Wrong input format at line 1', 'index beyond 64 bits'
    "1 1:1\n\n2 1:1\n", 'Empty line at line 2', 'blank line in the middle'
    "1 1:1\n \t\n", 'Empty line at line 2', 'line of blanks'
    "1 1:1\n2 1:2\n\n", 'Empty line at line 3', 'empty last line after the final break'
    "1x 1:1\n", 'Wrong input format at line 1', 'label with characters after it'
    "1 1:1\n2 1:abc\n", 'Wrong input format at line 2', 'value without a number'
    "1 1:2y\n", 'Wrong input format at line 1', 'characters after the value'
    "1 1:\n", 'Wrong input format at line 1', 'no value'
    "1 0.25 0.5 0.75\n", 'Wrong input format at line 1', 'a dense line (read as a label alone)'
    "1 1:1\n1 3:0.5 4\n", 'Wrong input format at line 2', 'last token not a pair (was dropped)'
    "1 2147483647:1", 'Error: index 2147483647 is too large: at most 134217727 columns', ...
        'the transpose would ask for 16 GiB'
    "1 1:1\n2 0:1 134217727:1\n", ...
        'Error: index 134217727 is too large: at most 134217727 columns', 'index 0 adds a column'
  };
  for k = 1:rows(bad)
    writeText('bad.txt', bad{k, 1});
    expectEmpty('bad.txt', [bad{k, 2} "\n"], bad{k, 3});
  end
  % An index before the first problem wins over an empty line (first pass).
  writeText('bad.txt', "1 1:1\n\n2 2:1 1:1\n");
  expectEmpty('bad.txt', "Wrong input format at line 3\n", 'first pass before second');
  expectEmpty('missing.txt', "can't open input file missing.txt\n", 'no such file');
  % Only regular files are read: /dev/zero would fill memory, a FIFO would
  % wait for a writer.
  mkdir('folder');
  [status, out] = system('mkfifo fifo');
  assert(status, 0, out);
  for name = {'folder', 'fifo', '/dev/zero'}
    expectEmpty(name{1}, ["can't read input file " name{1} "\n"], name{1});
  end

  % Usage: exactly one input and two outputs.
  usage = "Usage: [label_vector, instance_matrix] = sparseRowsLoadGate('filename');\n";
  printed = evalc('x = sparseRowsLoadGate(''ours.txt'');');
  assert(strcmp(printed, usage) && isequal(x, []));
  printed = evalc('[a, b] = sparseRowsLoadGate(''ours.txt'', 1);');
  assert(strcmp(printed, usage) && isequal(a, []) && isequal(b, []));
  printed = evalc('[a, b, c] = sparseRowsLoadGate(''ours.txt'');');
  assert(strcmp(printed, usage) && isequal(c, []));
  saveUsage = "Usage: sparseRowsSaveGate('filename', label_vector, instance_matrix);\n";
  printed = evalc('x = sparseRowsSaveGate(''u.txt'', 1, sparse(1));');
  assert(strcmp(printed, saveUsage) && isequal(x, []) && !exist('u.txt', 'file'));
  printed = evalc('sparseRowsSaveGate(''u.txt'', 1);');
  assert(strcmp(printed, saveUsage) && !exist('u.txt', 'file'));

  % File names: not a character row, or longer than 255 characters, are
  % refused; a cut name would have written another file.
  nameMessage = "Error: the file name must be a character row of at most 255 characters\n";
  longName = repmat('n', 1, 256);
  for name = {longName, ['ab'; 'cd'], 42, ["x" char(0) "y"]}
    printed = evalc('[a, b] = sparseRowsLoadGate(name{1});');
    assert(strcmp(printed, nameMessage) && isequal(a, []) && isequal(b, []));
    printed = evalc('sparseRowsSaveGate(name{1}, 1, sparse(1));');
    assert(strcmp(printed, nameMessage));
  end
  assert(!exist(longName(1:255), 'file') && !exist('x', 'file'));
  sparseRowsSaveGate(longName(1:255), 1, sparse(1));
  assert(exist(longName(1:255), 'file') == 2);

  % Writer problems are printed before the file is opened: an existing
  % file keeps its contents. Arguments, message, why.
  writeText('keep.txt', "kept\n");
  refused = {
    {[1; 2], instances}, "Length of label vector does not match # of instances.\n", 'label count'
    {zeros(40, 0), instances}, "Length of label vector does not match # of instances.\n", 'no labels for 40 rows (read past their end)'
    {labels(1:39)', instances}, "Length of label vector does not match # of instances.\n", 'label row one short'
    {labels, full(instances)}, "Instance_matrix must be sparse\n", 'full instances'
    {int8(labels), instances}, "Error: label vector and instance matrix must be double\n", 'integer labels'
    {labels, sparse(instances ~= 0)}, "Error: label vector and instance matrix must be double\n", 'logical instances'
    {sparse(labels), instances}, "Error: label vector must be full\n", 'sparse labels (read past their data)'
    {labels + 1i, instances}, "Error: label vector and instance matrix must be real\n", 'complex labels'
    {labels, instances * 1i}, "Error: label vector and instance matrix must be real\n", 'complex instances (written as zeros)'
  };
  for k = 1:rows(refused)
    args = refused{k, 1};
    printed = evalc('sparseRowsSaveGate(''keep.txt'', args{:});');
    assert(strcmp(printed, refused{k, 2}), refused{k, 3});
    assert(strcmp(readText('keep.txt'), "kept\n"), refused{k, 3});
  end
  % One label per instance, whatever the shape of the labels.
  sparseRowsSaveGate('row.txt', labels', instances);
  assert(strcmp(readText('row.txt'), readText('ours.txt')));
  % A full disk: the failed write is printed.
  if exist('/dev/full', 'file')
    printed = evalc('sparseRowsSaveGate(''/dev/full'', labels, instances);');
    assert(strcmp(printed, "can't write output file /dev/full\n"));
  end
  printed = evalc('sparseRowsSaveGate(''no/such/folder.txt'', labels, instances);');
  assert(strcmp(printed, "can't open output file no/such/folder.txt\n"));
  % Nobody reads the FIFO: the writer says so instead of waiting.
  printed = evalc('sparseRowsSaveGate(''fifo'', labels, instances);');
  assert(strcmp(printed, "can't open output file fifo\n"));

  % Running out of memory is printed like any other problem, and the module
  % goes on working: the largest allowed index under an address-space limit
  % that leaves no room for the transposed column starts (1 GiB).
  status = fileread('/proc/self/status');
  vmSize = str2double(regexp(status, 'VmSize:\s*(\d+)', 'tokens', 'once'));
  if isnan(vmSize)
    printf('skipped: out of memory (no VmSize in /proc/self/status)\n');
  else
    writeText('largest.txt', "1 134217727:1\n");
    script = fullfile(folder, 'oom.m');
    writeText(script, sprintf(['addpath(''%s'');\n' ...
        '[l, m] = sparseRowsLoadGate(''largest.txt'');\n' ...
        'printf(''%%d %%d\\n'', isequal(l, []), isequal(m, []));\n' ...
        '[l, m] = sparseRowsLoadGate(''ours.txt'');\n' ...
        'printf(''%%d\\n'', numel(l));\n'], fileparts(which('sparseRowsLoadGate'))));
    octave = fullfile(OCTAVE_HOME, 'bin', 'octave-cli');
    [~, out] = system(sprintf('ulimit -v %d; "%s" --norc --no-history --quiet "%s" 2>&1', ...
                              vmSize + 512 * 1024, octave, script));
    assert(!isempty(strfind(out, sprintf("Error: out of memory\n1 1\n40\n"))), out);
  end

  % The host's transpose failing comes back to the module, which prints it.
  mkdir('shadow');
  writeText('shadow/transpose.m', "function y = transpose(x)\n  error('no transpose today');\nend\n");
  addpath(fullfile(folder, 'shadow'));
  unwind_protect
    expectEmpty('ours.txt', "Error: cannot transpose problem\n", 'transpose fails in the reader');
    printed = evalc('sparseRowsSaveGate(''t.txt'', labels, instances);');
    assert(strcmp(printed, "Error: cannot transpose instance matrix\n") && !exist('t.txt', 'file'));
  unwind_protect_cleanup
    rmpath(fullfile(folder, 'shadow'));
  end_unwind_protect
  [~, l] = load('ours.txt');
  assert(numel(l) == 40);
unwind_protect_cleanup
  cd(here);
  confirm_recursive_rmdir(false, 'local');
  rmdir(folder, 's');
end_unwind_protect
