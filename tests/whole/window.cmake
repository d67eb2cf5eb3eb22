# The SDL window under a virtual X server (Xvfb), driven by xdotool and checked from window
# captures (xwd); says it skipped when those are not installed (scripts/setup.sh installs them).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME whole_window_xvfb
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/window_xvfb.py
    $<TARGET_FILE:kova> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_window_xvfb PROPERTIES TIMEOUT 180)
