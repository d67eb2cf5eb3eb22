kova_fuzz_target(maplist ${CMAKE_CURRENT_SOURCE_DIR}/maplist_fuzz.cpp kova_mapfile)
