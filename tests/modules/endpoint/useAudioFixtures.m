function useAudioFixtures()
  % useAudioFixtures(): puts the shared audio test helpers (toneBurst,
  % speechFixture, ...) of the pitch module tests on the path.
  addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'pitch'));
end
