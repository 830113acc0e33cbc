# cmake -DNODE=... -DPAGE_TOOL=... -DTEMPLATE=... -DSTYLE=... -DFONT_DIR=... -DOUTPUT=... -P AssemblePage.cmake
# Fills the page template with the window's title, controls and control numbers as the page tool
# writes them,
# its style sheet, and each face the template names as @FONT:name@ with FONT_DIR/name.woff2 in base64:
# held in the page, none of them costs the first paint a request of its own.
cmake_minimum_required(VERSION 3.25)
foreach(what title controls constants)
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
string(REPLACE "@CONSTANTS@" "${constants}" page "${page}")

string(REGEX MATCHALL "@FONT:[A-Za-z0-9-]+@" faces "${page}")
list(REMOVE_DUPLICATES faces)
foreach(placeholder IN LISTS faces)
    string(REGEX REPLACE "^@FONT:(.*)@$" "\\1" face "${placeholder}")
    execute_process(
        COMMAND ${NODE} -e "process.stdout.write(require('fs').readFileSync(process.argv[1]).toString('base64'))"
                "${FONT_DIR}/${face}.woff2"
        OUTPUT_VARIABLE encoded RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The page names the face ${face}; reading ${FONT_DIR}/${face}.woff2 failed: ${status}")
    endif()
    string(REPLACE "${placeholder}" "${encoded}" page "${page}")
endforeach()
if(page MATCHES "@[A-Z_]+(:[A-Za-z0-9-]+)?@")
    message(FATAL_ERROR "The page template still holds ${CMAKE_MATCH_0}")
endif()
file(WRITE "${OUTPUT}" "${page}")
