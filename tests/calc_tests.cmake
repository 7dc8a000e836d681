offdesign_test(number_text_test.cpp DEPENDS offdesign_calc LABELS core)
offdesign_test(numeric_helpers_test.cpp DEPENDS offdesign_calc LABELS core)
offdesign_test(calculation_test.cpp DEPENDS offdesign_calc offdesign_results offdesign_model LABELS core)
offdesign_test(calculation_stress_test.cpp DEPENDS offdesign_calc offdesign_results offdesign_model LABELS stress)
offdesign_test(calculation_fixture_test.cpp DEPENDS offdesign_calc offdesign_results offdesign_model LABELS core)
target_compile_definitions(calculation_fixture_test PRIVATE
    OFFDESIGN_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
offdesign_test(calculation_history_test.cpp DEPENDS offdesign_calc offdesign_model LABELS core)
