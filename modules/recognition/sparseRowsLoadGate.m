% SPARSEROWSLOADGATE Reads a sparse data file (labels and index:value pairs) into a sparse matrix.
%   [label_vector, instance_matrix] = sparseRowsLoadGate('filename')
%
%   A sparse data file holds one instance per line: a label, then index:value pairs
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
%   Both outputs must be asked for. It raises no error: it prints its usage, or the problem
%   ("can't open input file ...", a format error naming the line, an index that gives more
%   than 134217727 columns, any other token, an empty line, a file that is no regular
%   file, out of memory), and returns 0 x 0 outputs.
%
%   Example:
%     f = [tempname() '.txt'];
%     fid = fopen(f, 'w'); fprintf(fid, '1 2:0.5\n-1 1:2 3:1\n'); fclose(fid);
%     [label_vector, instance_matrix] = sparseRowsLoadGate(f);
%     delete(f);
%     full(instance_matrix)   % [0 0.5 0; 2 0 1]
%
%   See also sparseRowsSaveGate.
