# One function adds every test executable, so that labels, environment and
# data paths are set the same way everywhere.
#
#   zorbly_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [QT] [GUI] [LABELS l ...]
#                   [TIMEOUT s] [SKIPPABLE_NAME name2 SKIPPABLE_FILTER gtest-filter])
#
# GUI tests run on Qt's offscreen platform with throw-away XDG folders;
# QT tests get Qt::Test. Every test can include build_paths.h, which defines
# ZORBLY_TEST_DATA (tests/data), ZORBLY_SOURCE_DIR and ZORBLY_BINARY_DIR.
#
# GoogleTest cases that skip themselves where the machine does not allow them
# (GTEST_SKIP) are named by SKIPPABLE_FILTER: they run as a ctest test of
# their own, SKIPPABLE_NAME, which counts as skipped when they skip, and the
# rest of the executable runs without them.
find_package(GTest REQUIRED)
# Qt Test hands every test the absolute paths of its folders as compile
# definitions (for QFINDTESTDATA, which no test here uses); left out, so that
# the test sources compile the same in any clone and ccache can serve them.
find_package(Qt6 REQUIRED COMPONENTS Test)
get_target_property(zorbly_qt_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
if(zorbly_qt_test_defs)
    list(FILTER zorbly_qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${zorbly_qt_test_defs}")
endif()
include(GoogleTest)

function(zorbly_add_test)
    cmake_parse_arguments(T "QT;GUI;GTEST" "NAME;TIMEOUT;SKIPPABLE_NAME;SKIPPABLE_FILTER"
                          "SOURCES;LIBS;LABELS" ${ARGN})
    if(T_SKIPPABLE_NAME AND T_QT)
        message(FATAL_ERROR "${T_NAME}: SKIPPABLE_FILTER needs a GoogleTest executable")
    endif()
    if(T_SKIPPABLE_NAME AND NOT T_SKIPPABLE_FILTER)
        message(FATAL_ERROR "${T_NAME}: SKIPPABLE_NAME without SKIPPABLE_FILTER")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    target_include_directories(${T_NAME} PRIVATE ${ZORBLY_GENERATED_DIR})
    set(tests ${T_NAME})
    if(T_QT)
        find_package(Qt6 REQUIRED COMPONENTS Test)
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
        if(T_SKIPPABLE_NAME)
            add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1
                                            --gtest_filter=-${T_SKIPPABLE_FILTER})
            add_test(NAME ${T_SKIPPABLE_NAME} COMMAND ${T_NAME} --gtest_brief=1
                                                      --gtest_filter=${T_SKIPPABLE_FILTER})
            set_tests_properties(${T_SKIPPABLE_NAME} PROPERTIES
                SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
            list(APPEND tests ${T_SKIPPABLE_NAME})
        else()
            add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
        endif()
    endif()
    set(env "QT_QPA_PLATFORM=offscreen")
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${env}")
    if(T_TIMEOUT)
        set_tests_properties(${tests} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endif()
    if(T_LABELS)
        set_tests_properties(${tests} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
