offdesign_test(text_grid_test.cpp DEPENDS offdesign_results LABELS core)
offdesign_test(number_format_test.cpp DEPENDS offdesign_results LABELS core)
offdesign_test(result_sheets_test.cpp DEPENDS offdesign_results LABELS core)
offdesign_test(sheet_csv_test.cpp DEPENDS offdesign_sheets LABELS core)
