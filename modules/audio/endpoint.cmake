# End-point modules: where speech starts and ends, and the volume threshold.
# audioargs is defined with the pitch modules.
add_mex(loudnessEdgeGate loudnessEdgeGate.cpp LIBS audioargs audio utility)
add_mex(loudnessSlopeEdgeGate loudnessSlopeEdgeGate.cpp LIBS audioargs audio utility)
add_mex(loudnessEdgeAltGate loudnessEdgeAltGate.cpp LIBS audioargs audio utility)
add_mex(loudnessCrossingEdgeGate loudnessCrossingEdgeGate.cpp LIBS audioargs audio utility)
add_mex(utteranceBoundsGate utteranceBoundsGate.cpp LIBS audioargs audio utility)
add_mex(handsetSpeechEdgeGate handsetSpeechEdgeGate.cpp LIBS audioargs audio utility)
add_mex(loudnessCutoffGate loudnessCutoffGate.cpp LIBS audioargs audio utility)
