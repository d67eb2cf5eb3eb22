kova_fuzz_target(config ${CMAKE_CURRENT_SOURCE_DIR}/config_fuzz.cpp kova_core_config_text)
