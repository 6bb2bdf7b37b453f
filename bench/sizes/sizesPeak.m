% [mb, out] = sizesPeak(f): the peak resident memory, in MB, that calling the
% function handle f adds to what Octave holds before the call (the inputs
% included), read from /proc after resetting the peak; NaN where /proc gives
% no peak reset. Run it before timing, so that freed scratch pages of earlier
% calls do not hide what the call asks for.
function [mb, out] = sizesPeak(f)
  mb = NaN;
  fid = fopen('/proc/self/clear_refs', 'w');
  if fid < 0
    out = f();
    return;
  end
  fprintf(fid, '5');
  fclose(fid);
  before = procStatus('VmRSS');
  out = f();
  mb = (procStatus('VmHWM') - before) / 1024;
end
