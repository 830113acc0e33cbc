# Installing the program as a desktop application, and the Debian package built from that install.
#
#   cmake --install build                      # into CMAKE_INSTALL_PREFIX (/usr/local by default)
#   cmake --build build --target package       # quorvane-mirabolt_1.0.0_<arch>.deb in build/
#
# Included at the end of the root CMakeLists.txt, once every target exists.

include(GNUInstallDirs)

set(MIRABOLT_APP_ID org.quorvane.Mirabolt)
set(MIRABOLT_PACKAGE_NAME quorvane-mirabolt)
set(MIRABOLT_PACKAGE_MAINTAINER "Quorvane Mirabolt team <maintainers@quorvane.invalid>"
    CACHE STRING "Maintainer written into the Debian package (Name <address>)")

set(mirabolt_data "${PROJECT_SOURCE_DIR}/data")
# Generated metainfo and the manual page go here, in any kind of build.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/data")

# Manual pages are made from the programs' own --help and --version, so they cannot drift from them.
# The date on them is the release's, so that rebuilding gives the same bytes.
find_program(MIRABOLT_HELP2MAN help2man)
find_program(MIRABOLT_GZIP gzip)

# mirabolt_manual_page(TARGET NAME): TARGET's page in section 1, with data/TARGET.h2m added to it.
function(mirabolt_manual_page target name)
    if(NOT MIRABOLT_HELP2MAN OR NOT MIRABOLT_GZIP)
        message(WARNING "help2man or gzip not found: the manual page of ${target} is not built "
                        "(Debian: apt-get install help2man)")
        return()
    endif()
    set(manual "${PROJECT_BINARY_DIR}/data/${target}.1")
    add_custom_command(
        OUTPUT "${manual}.gz"
        # The window's --help needs no display; offscreen says so even where another platform is set.
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1797120000 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
                ${MIRABOLT_HELP2MAN} --no-info --section=1 "--name=${name}"
                "--include=${mirabolt_data}/${target}.h2m" "--output=${manual}" $<TARGET_FILE:${target}>
        # Debian wants manual pages compressed with gzip -9n; man reads them so everywhere.
        COMMAND ${MIRABOLT_GZIP} -9nf "${manual}"
        DEPENDS ${target} "${mirabolt_data}/${target}.h2m"
        COMMENT "Writing the manual page of ${target} with help2man"
        VERBATIM)
    add_custom_target(${target}_manual ALL DEPENDS "${manual}.gz")
    install(FILES "${manual}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(TARGET quorvane-mirabolt)
    install(TARGETS quorvane-mirabolt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Loaded by the window from ../lib/quorvane-mirabolt/ beside its own folder (src/output/PrintModule.cpp).
    install(TARGETS mirabolt_print_module LIBRARY DESTINATION ${MIRABOLT_PRINT_MODULE_DIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    install(FILES "${mirabolt_data}/${MIRABOLT_APP_ID}.desktop"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The theme's layout (scalable/apps, 16x16/apps, ...) is kept as it is in the source tree.
    install(DIRECTORY "${mirabolt_data}/icons/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
    # Debian expects a manual page for every program on the PATH, the window's included.
    mirabolt_manual_page(quorvane-mirabolt
                         "roll encounters for a science-fiction tabletop role-playing game in a window")

    # The metainfo names every executable the package provides, so the companion only when it is built.
    set(MIRABOLT_METAINFO_CLI_BINARY "")
    if(TARGET quorvane-mirabolt-cli)
        set(MIRABOLT_METAINFO_CLI_BINARY "\n    <binary>quorvane-mirabolt-cli</binary>")
    endif()
    configure_file("${mirabolt_data}/${MIRABOLT_APP_ID}.metainfo.xml.in"
                   "${PROJECT_BINARY_DIR}/data/${MIRABOLT_APP_ID}.metainfo.xml" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/data/${MIRABOLT_APP_ID}.metainfo.xml"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(TARGET quorvane-mirabolt-cli)
    install(TARGETS quorvane-mirabolt-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    mirabolt_manual_page(quorvane-mirabolt-cli "roll encounters for a science-fiction tabletop role-playing game")
    # Bash completion loads a command's completion on demand from a file of the command's name there.
    install(FILES "${mirabolt_data}/quorvane-mirabolt-cli.bash-completion" RENAME quorvane-mirabolt-cli
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
    # What each line of --format json holds, for those who read it with a program.
    install(FILES "${PROJECT_SOURCE_DIR}/docs/encounter.schema.json"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${MIRABOLT_PACKAGE_NAME})
endif()

# Debian keeps a package's licence as /usr/share/doc/<package>/copyright.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" RENAME copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${MIRABOLT_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MIRABOLT_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane Mirabolt team")
set(CPACK_PACKAGE_CONTACT "${MIRABOLT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "encounter generator for a science-fiction tabletop role-playing game")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MIRABOLT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the package's one-line synopsis; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A tool for the referee of a science-fiction tabletop role-playing game. It
rolls patrons, random meetings with people, rumours and animal encounters,
with the circumstances that modify the dice, and gives each encounter as
plain text to edit, save or print. A command-line companion rolls the same
encounters in bulk and replays them from a seed.")
# The libraries come from the binaries (dpkg-shlibdeps, from dpkg-dev); the fonts are the ones the
# window asks for by name, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
