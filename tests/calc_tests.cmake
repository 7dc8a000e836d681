offdesign_test(number_text_test.cpp DEPENDS offdesign_calc LABELS core)
offdesign_test(numeric_helpers_test.cpp DEPENDS offdesign_calc LABELS core)
offdesign_test(calculation_test.cpp DEPENDS offdesign_calc offdesign_results offdesign_model LABELS core)
