offdesign_test(files_cp1251_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(files_field_rules_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(files_input_file_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(files_detailed_import_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(files_text_file_io_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(results_file_test.cpp DEPENDS offdesign_results LABELS core)
# offdesign-cli import as a user runs it, on the fuzzing seed of a two-stage file.
add_test(NAME cli_import_two_stages
         COMMAND offdesign-cli import ${PROJECT_SOURCE_DIR}/fuzz/corpus/detailed_import/two_stages.rpd
                 -o ${CMAKE_CURRENT_BINARY_DIR}/imported_two_stages.txt)
set_tests_properties(cli_import_two_stages PROPERTIES LABELS core)
add_test(NAME cli_import_missing_file
         COMMAND offdesign-cli import /nonexistent/input.rpd -o ${CMAKE_CURRENT_BINARY_DIR}/x.iqx)
set_tests_properties(cli_import_missing_file PROPERTIES LABELS core WILL_FAIL TRUE)
