# The command-line tool as a user runs it.
add_test(NAME cli_calc_example_json
         COMMAND offdesign-cli calc --example 1 --format json --decimal-comma)
set_tests_properties(cli_calc_example_json PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "\"stages\": 6, \"columns\": \\[\\{\"stage\": 6, \"column\": 4.*\"error\": null")
add_test(NAME cli_calc_example_text COMMAND offdesign-cli calc --example 2 --decimal-point)
set_tests_properties(cli_calc_example_text PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "Мощность ступени +Pi +кВт +466,62|Мощность ступени +Pi +кВт +466\\.62")
add_test(NAME cli_calc_needs_an_input COMMAND offdesign-cli calc)
set_tests_properties(cli_calc_needs_an_input PROPERTIES LABELS core WILL_FAIL TRUE)
add_test(NAME cli_calc_missing_file COMMAND offdesign-cli calc /nonexistent/input.iqx)
set_tests_properties(cli_calc_missing_file PROPERTIES LABELS core WILL_FAIL TRUE)
