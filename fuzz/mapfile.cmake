kova_fuzz_target(mapfile ${CMAKE_CURRENT_SOURCE_DIR}/mapfile_fuzz.cpp kova_mapfile)
