offdesign_test(number_text_test.cpp DEPENDS offdesign_calc LABELS core)
