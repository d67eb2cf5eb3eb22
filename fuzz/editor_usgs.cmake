kova_fuzz_target(editor_usgs ${CMAKE_CURRENT_SOURCE_DIR}/editor_usgs_fuzz.cpp kova_editor_model)
