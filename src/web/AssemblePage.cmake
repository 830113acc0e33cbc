# cmake -DNODE=... -DPAGE_TOOL=... -DTEMPLATE=... -DSTYLE=... -DOUTPUT=... -P AssemblePage.cmake
# Fills the page template with the window's title and controls as the page tool writes them, and its
# style sheet: held in the page, it costs the first paint no request of its own.
cmake_minimum_required(VERSION 3.25)
foreach(what title controls)
    execute_process(COMMAND ${NODE} ${PAGE_TOOL} ${what} OUTPUT_VARIABLE ${what} RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PAGE_TOOL} ${what} failed: ${status}")
    endif()
endforeach()
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
string(STRIP "${style}" style)
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@TITLE@" "${title}" page "${page}")
string(REPLACE "@CONTROLS@" "${controls}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
