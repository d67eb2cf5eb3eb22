kova_fuzz_target(messages ${CMAKE_CURRENT_SOURCE_DIR}/messages_fuzz.cpp kova_station_messages)
