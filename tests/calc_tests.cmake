offdesign_test(number_text_test.cpp DEPENDS offdesign_calc LABELS core)
offdesign_test(numeric_helpers_test.cpp DEPENDS offdesign_calc LABELS core)
