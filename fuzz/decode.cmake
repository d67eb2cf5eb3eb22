kova_fuzz_target(decode ${CMAKE_CURRENT_SOURCE_DIR}/decode_fuzz.cpp kova_batch_decode)
