# Diagrams of one calculation and the off-design characteristics.
offdesign_test(sweep_characteristics_test.cpp DEPENDS offdesign_calc offdesign_sheets LABELS core)
offdesign_test(charts_diagram_data_test.cpp DEPENDS offdesign_sheets LABELS core)
# The command-line sweep as a user runs it.
add_test(NAME cli_sweep_example_csv
         COMMAND offdesign-cli sweep --example 1 --flow 0.5:1.0:0.25 --format csv)
set_tests_properties(cli_sweep_example_csv PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "^flow_ratio,speed,internal_efficiency,power_kw,.*\n0\\.5,50,0\\.8[0-9]+,.*\n0\\.75,50,.*\n1,50,")
add_test(NAME cli_sweep_failed_mode_json
         COMMAND offdesign-cli sweep --example 2 --flow 0:0.5:0.5 --speed 84.3 --format json)
set_tests_properties(cli_sweep_failed_mode_json PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "\"modes\": \\[\\{\"flow_ratio\": 0, \"speed\": 84\\.299999999999997, \"internal_efficiency\": null.*\"error\": \"[^\"]+\"\\}, \\{\"flow_ratio\": 0\\.5,.*\"error\": null\\}\\]\\}")
add_test(NAME cli_sweep_zero_step COMMAND offdesign-cli sweep --example 1 --flow 0.5:1:0)
set_tests_properties(cli_sweep_zero_step PROPERTIES LABELS core WILL_FAIL TRUE)
add_test(NAME cli_sweep_wrong_sign COMMAND offdesign-cli sweep --example 1 --flow 1:0.5:0.1)
set_tests_properties(cli_sweep_wrong_sign PROPERTIES LABELS core WILL_FAIL TRUE)
add_test(NAME cli_sweep_needs_flow COMMAND offdesign-cli sweep --example 1)
set_tests_properties(cli_sweep_needs_flow PROPERTIES LABELS core WILL_FAIL TRUE)

if(NOT OFFDESIGN_BUILD_APP)
    return()
endif()
# Window tests on the offscreen platform, through the window tests' helper.
offdesign_ui_test(charts_window_test.cpp)
