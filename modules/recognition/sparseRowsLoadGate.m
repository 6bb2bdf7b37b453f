% SPARSEROWSLOADGATE Reads a sparse data file (LIBSVM format).
%
%   [label_vector, instance_matrix] = sparseRowsLoadGate('filename')
%
%   It raises no error: on a problem it prints a line and returns 0 x 0 outputs, so check
%   isempty(label_vector). Both outputs must be asked for: with one (or three) it prints its
%   usage "Usage: [label_vector, instance_matrix] = sparseRowsLoadGate('filename');" and
%   returns [] even for a good file.
%
%   A sparse data file (LIBSVM's format, as libsvmread and libsvmwrite of the statistics
%   package read and write it) holds one instance per line: a label, then index:value pairs
%   separated by blanks or tabs with strictly increasing indices ("1 3:0.5 7:2"); a # ends
%   the line (a comment may follow). Numbers are read as C's strtod reads them (inf, nan,
%   1e999 too). Index 0 is accepted and becomes the first column.
%
%   Inputs
%     'filename'  name of a regular file, a character row of at most 255 characters.
%
%   Outputs
%     label_vector     lines x 1 column of labels.
%     instance_matrix  lines x columns sparse double matrix, one instance per row, ending at
%                      the largest index present (the file stores no column count).
%
%   It prints its usage, or the problem ("can't open input file NAME", "Wrong input format
%   at line N", an index that gives more than 134217727 columns, any other token, an empty
%   line, a file that is no regular file, out of memory), and returns 0 x 0 outputs.
%
%   Example:
%     f = [tempname() '.txt'];
%     fid = fopen(f, 'w'); fprintf(fid, '1 2:0.5\n-1 1:2 3:1\n'); fclose(fid);
%     [label_vector, instance_matrix] = sparseRowsLoadGate(f);
%     delete(f);
%     full(instance_matrix)   % [0 0.5 0; 2 0 1]
%
%   See also sparseRowsSaveGate.

%!test
%! ## A file written by hand: labels, the sparse rows, and the width of the largest index.
%! f = [tempname() ".txt"];
%! unwind_protect
%!   fid = fopen (f, "w");
%!   fprintf (fid, "1 2:0.5 4:-3\n-1 1:2 3:1e3\n2\n0.5 1:-1\n");
%!   fclose (fid);
%!   [label_vector, instance_matrix] = sparseRowsLoadGate (f);
%!   assert (label_vector, [1; -1; 2; 0.5]);
%!   assert (issparse (instance_matrix));
%!   assert (full (instance_matrix), [0 0.5 0 -3; 2 0 1000 0; 0 0 0 0; -1 0 0 0]);
%! unwind_protect_cleanup
%!   delete (f);
%! end_unwind_protect

%!test
%! ## No error: a printed problem or usage, and empty outputs.
%! f = [tempname() ".txt"];
%! unwind_protect
%!   printed = evalc ("[l, m] = sparseRowsLoadGate (f);");
%!   assert (printed, sprintf ("can't open input file %s\n", f));
%!   assert (isempty (l) && isempty (m));
%!   fid = fopen (f, "w");
%!   fprintf (fid, "1 2:0.5\n-1 x:2\n");
%!   fclose (fid);
%!   printed = evalc ("[l, m] = sparseRowsLoadGate (f);");
%!   assert (printed, sprintf ("Wrong input format at line 2\n"));
%!   assert (isempty (l) && isempty (m));
%!   printed = evalc ("l = sparseRowsLoadGate (f);");
%!   assert (strncmp (printed, "Usage: [label_vector, instance_matrix] = sparseRowsLoadGate", 59));
%!   assert (isempty (l));
%! unwind_protect_cleanup
%!   if (exist (f, "file")), delete (f); endif
%! end_unwind_protect
