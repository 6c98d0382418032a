include(GoogleTest)

# The time limit of one Windows test program: the i686 build's programs start emulated, each start
# taking a minute or more.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(ZOL_WINDOWS_TEST_TIMEOUT 1500)
else()
    set(ZOL_WINDOWS_TEST_TIMEOUT 300)
endif()

# zol_add_test(NAME SOURCES... LIBS ...): one GoogleTest program.
# Natively each case becomes a CTest test; a Windows program is one CTest test run under Wine,
# since discovering cases through Wine costs a start per program for nothing.
function(zol_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zol_flags GTest::gtest GTest::gtest_main)
    if(ZOL_WINDOWS)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ZOL_WINDOWS_TEST_TIMEOUT})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
    endif()
endfunction()
