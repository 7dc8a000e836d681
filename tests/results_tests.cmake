offdesign_test(text_grid_test.cpp DEPENDS offdesign_results LABELS core)
