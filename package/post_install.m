function post_install (desc)
  % Octave reads the help text of NAME.mex only from NAME.m in the same
  % folder, so the help files, the index and the example recording join
  % the modules in the architecture-dependent folder.
  arch = fullfile (desc.archprefix, [__octave_config_info__("canonical_host_type"), ...
                                     "-", __octave_config_info__("api_version")]);
  if (! isfolder (arch))
    error ("voxkit: the modules were not built: %s is missing", arch);
  endif
  files = [glob(fullfile (desc.dir, "*.m")); {fullfile(desc.dir, "speech.wav")}];
  for k = 1:numel (files)
    [status, msg] = movefile (files{k}, arch);
    if (status != 1)
      error ("voxkit: cannot move %s to %s: %s", files{k}, arch, msg);
    endif
  endfor
endfunction
