% SPARSEROWSSAVEGATE Writes labels and a sparse matrix as a sparse data file (index:value pairs).
%   sparseRowsSaveGate('filename', label_vector, instance_matrix)
%
%   Each row of instance_matrix becomes one line: its label, then index:value for each
%   non-zero element, indices from 1, numbers written with %g (six significant digits, so
%   0.1234567 is written 0.123457). sparseRowsLoadGate reads the file back; trailing all-zero
%   columns are not stored.
%
%   Inputs
%     'filename'       name of the file to write (replaced if it exists), a character row of
%                      at most 255 characters.
%     label_vector     real full double array, one label per instance (any shape).
%     instance_matrix  instances x columns real sparse double matrix, one instance per row.
%
%   It raises no error and takes no outputs: it prints its usage (for outputs asked for, or
%   any number of inputs but three) or the problem (labels or matrix not real double, labels
%   sparse or not one per instance, a matrix that is not sparse, a file that cannot be
%   written) and writes nothing. Every check runs before the file is opened.
%
%   Example:
%     f = [tempname() '.txt'];
%     sparseRowsSaveGate(f, [1; -1], sparse([0 0.5 0; 2 0 1]));
%     type(f)   % 1 2:0.5 and -1 1:2 3:1
%     delete(f);
%
%   See also sparseRowsLoadGate.
