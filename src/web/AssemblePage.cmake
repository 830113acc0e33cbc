# cmake -DNODE=... -DPAGE_TOOL=... -DTEMPLATE=... -DOUTPUT=... -P AssemblePage.cmake
# Fills the page template with the window's title and controls as the page tool writes them.
foreach(what title controls)
    execute_process(COMMAND ${NODE} ${PAGE_TOOL} ${what} OUTPUT_VARIABLE ${what} RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PAGE_TOOL} ${what} failed: ${status}")
    endif()
endforeach()
file(READ "${TEMPLATE}" page)
string(REPLACE "@TITLE@" "${title}" page "${page}")
string(REPLACE "@CONTROLS@" "${controls}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
