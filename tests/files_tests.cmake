offdesign_test(files_cp1251_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(files_field_rules_test.cpp DEPENDS offdesign_files LABELS core)
offdesign_test(files_input_file_test.cpp DEPENDS offdesign_files LABELS core)
