# Alignment modules: grid dynamic programming and dynamic time warping, all
# over the templates of dpAlign.h.
add_mex(gridPathScoreGate gridPathScoreGate.cpp)
add_mex(pathAlignAlphaGate pathAlignAlphaGate.cpp)
add_mex(pathAlignBetaGate pathAlignBetaGate.cpp)
add_mex(pathAlignGammaGate pathAlignGammaGate.cpp)
add_mex(pathAlignFullGridGate pathAlignFullGridGate.cpp)
add_mex(pathAlignAlphaBiasGate pathAlignAlphaBiasGate.cpp)
