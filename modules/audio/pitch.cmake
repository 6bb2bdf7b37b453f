# Pitch modules: the tracker, its single steps and the single-frame pitch
# functions. audioargs holds the argument helpers that the audio modules share.
add_library(audioargs STATIC audioArgs.cpp)
target_include_directories(audioargs PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(audioargs PUBLIC gatekit audio utility)

add_mex(contourTrackGate contourTrackGate.cpp LIBS audioargs audio utility)
add_mex(candidatePeaksGate candidatePeaksGate.cpp LIBS audioargs audio utility)
add_mex(periodicityTableGate periodicityTableGate.cpp LIBS audioargs audio utility)
add_mex(trackSettingsShowGate trackSettingsShowGate.cpp LIBS audioargs audio utility)
add_mex(lagGapGate lagGapGate.cpp LIBS audioargs audio utility)
add_mex(lagGapWholeGate lagGapWholeGate.cpp LIBS audioargs audio utility)
add_mex(lagProductGate lagProductGate.cpp LIBS audioargs audio utility)
add_mex(lagProductWholeGate lagProductWholeGate.cpp LIBS audioargs audio utility)
add_mex(lagNormGate lagNormGate.cpp LIBS audioargs audio utility)
add_mex(lagNormWholeGate lagNormWholeGate.cpp LIBS audioargs audio utility)
add_mex(slopeSumGate slopeSumGate.cpp LIBS audioargs audio utility)
