# Killed while saving: the configuration file is whole after every SIGKILL, nothing appears
# beside the station directory, and the next start removes what a killed save left.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME whole_kill_during_save
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/kill_during_save.py
    $<TARGET_FILE:kova> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_kill_during_save PROPERTIES TIMEOUT 120)
