kova_fuzz_target(editor_digitizer ${CMAKE_CURRENT_SOURCE_DIR}/editor_digitizer_fuzz.cpp
  kova_editor_model)
