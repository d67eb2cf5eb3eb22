# First use: a newcomer's mistakes give clear messages and exit statuses; a new station starts
# with maps and keeps its first-run answers.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME whole_first_use
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/first_use.py
    $<TARGET_FILE:kova> $<TARGET_FILE:graver> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_first_use PROPERTIES TIMEOUT 120)
