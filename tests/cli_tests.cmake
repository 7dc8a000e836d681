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
# The user's locale chooses the default separator of the sheets' texts and nothing else.
add_test(NAME cli_calc_json_same_bytes_in_every_locale
         COMMAND bash -c "cmp <(LC_ALL=C \"$0\" calc --example 1 --format json --decimal-point) <(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \"$0\" calc --example 1 --format json --decimal-point)"
                 $<TARGET_FILE:offdesign-cli>)
set_tests_properties(cli_calc_json_same_bytes_in_every_locale PROPERTIES LABELS core)
add_test(NAME cli_calc_locale_default_separator
         COMMAND env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 $<TARGET_FILE:offdesign-cli> calc --example 2)
set_tests_properties(cli_calc_locale_default_separator PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "Мощность ступени +Pi +кВт +466,62")
add_test(NAME cli_steam_reads_a_point_in_a_comma_locale
         COMMAND env LC_ALL=ru_RU.UTF-8 $<TARGET_FILE:offdesign-cli> steam wspSPH 3400 2358900.5)
set_tests_properties(cli_steam_reads_a_point_in_a_comma_locale PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "^[0-9]+\\.[0-9]+")
# Hostile inputs and output names, each run through the tool as a user runs it.
offdesign_test(cli_hostile_input_test.cpp DEPENDS offdesign_files offdesign_sheets LABELS core)
target_compile_definitions(cli_hostile_input_test PRIVATE
    OFFDESIGN_CLI="$<TARGET_FILE:offdesign-cli>" OFFDESIGN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(cli_hostile_input_test offdesign-cli)
