# Today's channel through the real kova binary: the stand-in TNC plays a log of classic and
# today's report forms; the snapshot is compared with a golden image.
kova_test(channel_whole_tests ${CMAKE_CURRENT_LIST_DIR}/channel_test.cpp)
target_link_libraries(channel_whole_tests PRIVATE kova_whole_testing)
add_dependencies(channel_whole_tests kova)
