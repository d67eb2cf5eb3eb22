# Killed while saving: the configuration file is whole after every SIGKILL, nothing appears
# beside the station directory, and the next start removes what a killed save left.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME whole_kill_during_save
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/kill_during_save.py
    $<TARGET_FILE:kova> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_kill_during_save PROPERTIES TIMEOUT 120)

# Killed at each named step of a save (halfway through the write, before and after the rename),
# kova's configuration and a graver map: the old or the new file, whole, and nothing beside.
add_test(NAME whole_kill_at_save_steps
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/kill_at_save_steps.py
    $<TARGET_FILE:kova> $<TARGET_FILE:graver> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_kill_at_save_steps PROPERTIES TIMEOUT 240)
