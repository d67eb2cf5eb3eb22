# The same slice through the real kova binary: the demo station with the stand-in TNC playing
# the demo log, headless, on a virtual clock; the snapshot after four minutes is compared with
# a golden image.
kova_test(symbols_whole_tests ${CMAKE_CURRENT_LIST_DIR}/symbols_whole_test.cpp)
target_link_libraries(symbols_whole_tests PRIVATE kova_whole_testing kova_platform)
add_dependencies(symbols_whole_tests kova)
