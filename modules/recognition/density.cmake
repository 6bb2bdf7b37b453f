# Densities, mixtures, log-sum and k-means over the modelkit library.
add_mex(bellDensityGate bellDensityGate.cpp LIBS modelkit)
add_mex(bellDensityLnGate bellDensityLnGate.cpp LIBS modelkit)
add_mex(mixtureScoreGate mixtureScoreGate.cpp LIBS modelkit)
add_mex(lnExpTotalGate lnExpTotalGate.cpp LIBS modelkit)
add_mex(centroidGroupingGate centroidGroupingGate.cpp LIBS modelkit)
