function prm = trackParam(fs)
  % prm = trackParam(fs): a full ptParam structure for contourTrackGate
  % holding the ACF defaults of 8000 or 16000 Hz.
  if fs == 8000
    prm = struct('frameSize', 256, 'overlap', 0, 'pfLen', 128, 'pfType', 1, 'pfWeight', 4, ...
                 'indexDiffWeight', 388, 'dpMethod', 2, 'dpPosDiffOrder', 1, 'dpUseLocalOptim', 1);
  else
    prm = struct('frameSize', 640, 'overlap', 480, 'pfLen', 320, 'pfType', 1, 'pfWeight', 1, ...
                 'indexDiffWeight', 6, 'dpMethod', 1, 'dpPosDiffOrder', 2, 'dpUseLocalOptim', 0);
  end
  prm.minPitch = 30; prm.maxPitch = 84; prm.pitchRangeMax = 24; prm.pitchDiffMax = 5;
  prm.useVolThreshold = 1; prm.useClarityThreshold = 1; prm.cutLeadingTrailingZero = 0;
  prm.medianFilterOrder = 5; prm.clarityRatio = 0.6; prm.pfWeightedByClarity = 1;
  prm.useParabolicFit = 0;
end
