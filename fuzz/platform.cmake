kova_fuzz_target(platform ${CMAKE_CURRENT_SOURCE_DIR}/platform_fuzz.cpp kova_platform)
