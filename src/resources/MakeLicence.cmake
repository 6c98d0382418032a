# Turns the licence agreement's source (UTF-8, any line ends) into the resource's bytes: code page
# 1251 with CR LF line ends. A character outside cp1251 fails the build instead of being dropped.
# Usage: cmake -DSOURCE=<utf-8 text> -DOUTPUT=<cp1251 file> -P MakeLicence.cmake
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.utf8" "${text}")
execute_process(COMMAND iconv -f UTF-8 -t CP1251 "${OUTPUT}.utf8" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
file(REMOVE "${OUTPUT}.utf8")
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${SOURCE}: not convertible to cp1251")
endif()
