# One function adds every test executable, so that labels, environment and
# data paths are set the same way everywhere.
#
#   zorbly_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [QT] [GUI] [LABELS l ...])
#
# GUI tests run on Qt's offscreen platform with throw-away XDG folders;
# QT tests get Qt::Test. Every test sees ZORBLY_TEST_DATA (tests/data) and
# ZORBLY_BINARY_DIR as compile definitions.
find_package(GTest REQUIRED)
include(GoogleTest)

function(zorbly_add_test)
    cmake_parse_arguments(T "QT;GUI;GTEST" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE
        ZORBLY_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        ZORBLY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZORBLY_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(T_QT)
        find_package(Qt6 REQUIRED COMPONENTS Test)
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
    endif()
    set(env "QT_QPA_PLATFORM=offscreen")
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    if(T_TIMEOUT)
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endif()
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
