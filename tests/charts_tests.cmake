# Diagrams of one calculation and the off-design characteristics.
offdesign_test(sweep_characteristics_test.cpp DEPENDS offdesign_calc offdesign_sheets LABELS core)
offdesign_test(charts_diagram_data_test.cpp DEPENDS offdesign_sheets LABELS core)
offdesign_test(inlet_held_sweep_test.cpp DEPENDS offdesign_calc offdesign_sheets LABELS core)
# The command-line sweep as a user runs it.
add_test(NAME cli_sweep_example_csv
         COMMAND offdesign-cli sweep --example 1 --flow 0.5:1.0:0.25 --format csv)
set_tests_properties(cli_sweep_example_csv PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "^flow_ratio,speed,exit_pressure_bar,exit_enthalpy_kj,inlet_pressure_bar,inlet_temperature_c,inlet_enthalpy_kj,internal_efficiency,power_kw,.*,m2_6,error\n0\\.5,50,0\\.034[0-9]*,2377\\.6[0-9]+,[0-9.]+,[0-9.]+,2924\\.36[0-9]+,0\\.8[0-9]+,.*\n0\\.75,50,.*,2924\\.36[0-9]+,.*\n1,50,")
# "ik задано": every mode at the typed ik, the steam before the group free to move.
add_test(NAME cli_sweep_exit_held_csv
         COMMAND offdesign-cli sweep --example 1 --flow 0.5:1.0:0.5 --hold exit)
set_tests_properties(cli_sweep_exit_held_csv PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "\n0\\.5,50,0\\.034[0-9]*,2358\\.9[0-9]*,.*\n1,50,0\\.034[0-9]*,2358\\.9[0-9]*,")
add_test(NAME cli_sweep_exit_pressure_json
         COMMAND offdesign-cli sweep --example 1 --flow 0.6 --exit-pressure 0.04:0.06:0.02 --format json)
set_tests_properties(cli_sweep_exit_pressure_json PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "\"hold\": \"inlet\".*\"modes\": \\[\\{\"flow_ratio\": 0\\.59999999999999998, \"speed\": 50, \"exit_pressure_bar\": 0\\.04[0-9]*,.*\"m1\": [0-9.]+, \"m2\": [0-9.]+\\}.*\\{\"flow_ratio\": 0\\.59999999999999998, \"speed\": 50, \"exit_pressure_bar\": 0\\.0(6|59)[0-9]*,")
add_test(NAME cli_sweep_failed_mode_json
         COMMAND offdesign-cli sweep --example 2 --flow 0:0.5:0.5 --speed 84.3 --format json)
set_tests_properties(cli_sweep_failed_mode_json PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "\"modes\": \\[\\{\"flow_ratio\": 0, \"speed\": 84\\.299999999999997, \"exit_pressure_bar\": 1\\.3999999999999999, \"exit_enthalpy_kj\": null.*\"internal_efficiency\": null.*\"error\": \"[^\"]+\"\\}, \\{\"flow_ratio\": 0\\.5,.*\"error\": null\\}\\]\\}")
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

