% SPARSEROWSSAVEGATE Writes a sparse data file (LIBSVM format).
%
%   sparseRowsSaveGate('filename', label_vector, instance_matrix)
%
%   It raises no error: on a problem it prints a line, writes nothing and returns normally, so
%   check that the file exists. Asked for an output, it prints its usage and returns [].
%
%   Each row of instance_matrix becomes one line: its label, then index:value for each
%   non-zero element, indices from 1, numbers written with %g (six significant digits, so
%   0.1234567 is written 0.123457). sparseRowsLoadGate reads the file back; trailing all-zero
%   columns are not stored. The file is byte for byte what libsvmwrite of the statistics
%   package writes (LIBSVM's format).
%
%   Inputs
%     'filename'       name of the file to write (replaced if it exists), a character row of
%                      at most 255 characters.
%     label_vector     real full double array, one label per instance (any shape).
%     instance_matrix  instances x columns real sparse double matrix, one instance per row.
%
%   It takes no outputs. It prints its usage (for outputs asked for, or any number of inputs
%   but three) or the problem (labels or matrix not real double, labels sparse or not one per
%   instance ("Length of label vector does not match # of instances."), a matrix that is not
%   sparse ("Instance_matrix must be sparse"), a file that cannot be written ("can't open
%   output file NAME")) and writes nothing. Every check runs before the file is opened.
%
%   Example:
%     f = [tempname() '.txt'];
%     sparseRowsSaveGate(f, [1; -1], sparse([0 0.5 0; 2 0 1]));
%     type(f)   % 1 2:0.5 and -1 1:2 3:1
%     delete(f);
%
%   See also sparseRowsLoadGate.

%!test
%! ## The text written against the rows by hand, and read back.
%! f = [tempname() ".txt"];
%! unwind_protect
%!   m = sparse ([0 0.5 0 -3 0; 2 0 1000 0 0; 0 0 0 0 0; 0.1234567 0 0 0 0]);
%!   sparseRowsSaveGate (f, [1; -1; 2; 0.5], m);
%!   assert (fileread (f), sprintf ("1 2:0.5 4:-3\n-1 1:2 3:1000\n2\n0.5 1:0.123457\n"));
%!   [label_vector, instance_matrix] = sparseRowsLoadGate (f);
%!   assert (label_vector, [1; -1; 2; 0.5]);
%!   assert (full (instance_matrix), [full(m(1:3, 1:4)); 0.123457 0 0 0]);
%! unwind_protect_cleanup
%!   delete (f);
%! end_unwind_protect

%!test
%! ## No error: the problem is printed and no file is written.
%! f = [tempname() ".txt"];
%! printed = evalc ("sparseRowsSaveGate (f, [1; 2], [1 0; 0 1])");
%! assert (printed, sprintf ("Instance_matrix must be sparse\n"));
%! printed = evalc ("sparseRowsSaveGate (f, [1; 2; 3], sparse ([1 0; 0 1]))");
%! assert (printed, sprintf ("Length of label vector does not match # of instances.\n"));
%! assert (! exist (f, "file"));
%! printed = evalc ("r = sparseRowsSaveGate (f, [1; 2], sparse ([1 0; 0 1]));");
%! assert (strncmp (printed, "Usage: sparseRowsSaveGate('filename'", 36));
%! assert (isempty (r) && ! exist (f, "file"));
