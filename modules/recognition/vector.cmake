# Small vector utilities.
add_mex(coveringPickGate coveringPickGate.cpp LIBS utility)
add_mex(runSpansGate runSpansGate.cpp LIBS utility)
add_mex(middleSmoothGate middleSmoothGate.cpp LIBS utility)
add_mex(middleValueGate middleValueGate.cpp LIBS utility)
add_mex(valleyIndexGate valleyIndexGate.cpp LIBS utility)
add_mex(sortedSlotLookup sortedSlotLookup.cpp LIBS utility)
add_mex(textListLookupGate textListLookupGate.cpp)
add_mex(twiceValueGate twiceValueGate.cpp)
