% kb = procStatus(field): a field of /proc/self/status in kB (VmRSS, VmHWM,
% ...); NaN where there is none.
function kb = procStatus(field)
  kb = NaN;
  fid = fopen('/proc/self/status', 'r');
  if fid < 0, return; end
  text = fread(fid, Inf, 'char=>char')';
  fclose(fid);
  tok = regexp(text, [field ':\s*(\d+)'], 'tokens', 'once');
  if ~isempty(tok), kb = str2double(tok{1}); end
end
