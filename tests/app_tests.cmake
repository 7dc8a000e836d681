# The sheets' texts and the examples: plain C++.
offdesign_test(model_input_sheet_test.cpp DEPENDS offdesign_sheets LABELS core)
offdesign_test(model_workbook_test.cpp DEPENDS offdesign_sheets LABELS core)
offdesign_test(model_examples_test.cpp DEPENDS offdesign_sheets LABELS core)

if(NOT OFFDESIGN_BUILD_APP)
    return()
endif()

# Window tests: a QApplication on the offscreen platform, no display needed.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
function(offdesign_ui_test source)
    get_filename_component(name ${source} NAME_WE)
    find_package(GTest REQUIRED)
    add_executable(${name} ${source} app_test_main.cpp)
    target_link_libraries(${name} PRIVATE offdesign_window Qt6::Test GTest::gtest)
    offdesign_warnings(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} PROPERTIES LABELS ui ENVIRONMENT QT_QPA_PLATFORM=offscreen
                         DISCOVERY_TIMEOUT 60)
endfunction()

offdesign_ui_test(app_sheet_model_test.cpp)
offdesign_ui_test(app_main_window_test.cpp)
offdesign_ui_test(app_file_commands_test.cpp)
offdesign_ui_test(app_russian_desktop_test.cpp)
target_compile_definitions(app_russian_desktop_test
                           PRIVATE OFFDESIGN_CLI_PATH="$<TARGET_FILE:offdesign-cli>")
add_dependencies(app_russian_desktop_test offdesign-cli)
offdesign_ui_test(app_report_commands_test.cpp)
offdesign_ui_test(report_document_test.cpp)
offdesign_ui_test(app_command_line_test.cpp)
# The program itself is run, for what it answers before any window.
add_dependencies(app_command_line_test offdesign)
target_compile_definitions(app_command_line_test PRIVATE OFFDESIGN_PROGRAM="$<TARGET_FILE:offdesign>"
                                                         OFFDESIGN_VERSION="${PROJECT_VERSION}")
