# Installs one program as a desktop program: the executable, its desktop
# entry, its icon (hand-written SVG, plus PNG sizes rendered from it when the
# Qt SVG module is there), its AppStream metainfo and its man page.
#
# rfm_install_program(Tarnwick MODULE RFM12B KIND transceiver VERSION 1.0.0
#     COLOUR "#008080" SUMMARY "...")
# VERSION must be the one the program's --version prints (the install test
# compares them).

include(GNUInstallDirs)

set(RFM_APP_ID_PREFIX "org.rfmtools")
# The date of the programs' current release, for the metainfo and man pages.
set(RFM_RELEASE_DATE "2024-06-01")
set(RFM_PROGRAMS "" CACHE INTERNAL "")
set(RFM_ICON_PNG_SIZES 48 128)
# The Debian package installs under /usr whatever prefix the build tree was
# configured with; the programs need to know its bindir as well as their own.
set(RFM_PACKAGE_PREFIX "/usr")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(RFM_PACKAGE_BINDIR "${CMAKE_INSTALL_BINDIR}")
else()
    set(RFM_PACKAGE_BINDIR "${RFM_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}")
endif()

find_package(Qt6 QUIET COMPONENTS Svg)

# Man pages and the changelog are installed compressed, as Debian's policy
# wants them; -n keeps the name and time out, so that equal input gives equal
# bytes.
function(rfm_gzip input output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9nkf ${input}
        DEPENDS ${input}
        COMMENT "Compressing ${input}")
endfunction()

# The package's history, where Debian looks for it in every package.
set(RFM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/rfm-tools)
# Who maintains the package: its Maintainer field and the changelog's
# entries name the same address. The host is one that can never receive mail
# (.example), until the project has an address of its own.
set(RFM_MAINTAINER "RFM tools team <rfm-tools@rfmtools.example>")
configure_file(${PROJECT_SOURCE_DIR}/data/changelog ${CMAKE_BINARY_DIR}/data/changelog @ONLY)
rfm_gzip(${CMAKE_BINARY_DIR}/data/changelog ${CMAKE_BINARY_DIR}/data/changelog.gz)
add_custom_target(rfm-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/data/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/data/changelog.gz DESTINATION ${RFM_DOC_DIR})

# The project's licence, as its SPDX identifier, and the copyright file that
# Debian wants in every package, in its machine-readable form with the text
# of LICENSE.
set(RFM_LICENSE "MIT")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_text "${license_text}")
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE ${CMAKE_BINARY_DIR}/data/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: rfm-tools

Files: *
Copyright: 2024 The rfm-tools authors
License: ${RFM_LICENSE}
 ${license_text}
")
install(FILES ${CMAKE_BINARY_DIR}/data/copyright DESTINATION ${RFM_DOC_DIR})

function(rfm_install_program name)
    cmake_parse_arguments(ARG "" "MODULE;KIND;VERSION;COLOUR;SUMMARY" "OTHERS" ${ARGN})
    set(RFM_NAME ${name})
    set(RFM_APP_ID ${RFM_APP_ID_PREFIX}.${name})
    set(RFM_MODULE ${ARG_MODULE})
    set(RFM_KIND ${ARG_KIND})
    set(RFM_VERSION ${ARG_VERSION})
    set(RFM_COLOUR ${ARG_COLOUR})
    set(RFM_SUMMARY ${ARG_SUMMARY})
    string(TOUPPER ${name} RFM_NAME_UPPER)
    string(SUBSTRING ${ARG_SUMMARY} 0 1 first)
    string(SUBSTRING ${ARG_SUMMARY} 1 -1 rest)
    string(TOLOWER ${first} first)
    set(RFM_SUMMARY_LOWER "${first}${rest}")
    set(RFM_SEE_ALSO "")
    foreach(other ${ARG_OTHERS})
        if(NOT other STREQUAL name)
            string(APPEND RFM_SEE_ALSO " ${other} (1)")
        endif()
    endforeach()
    string(STRIP "${RFM_SEE_ALSO}" RFM_SEE_ALSO)
    string(REPLACE " (1) " " (1), " RFM_SEE_ALSO "${RFM_SEE_ALSO}")

    set(out ${CMAKE_BINARY_DIR}/data/${name})
    configure_file(${PROJECT_SOURCE_DIR}/data/program.desktop.in ${out}/${RFM_APP_ID}.desktop @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/data/program.metainfo.xml.in ${out}/${RFM_APP_ID}.metainfo.xml @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/data/program.svg.in ${out}/${RFM_APP_ID}.svg @ONLY)
    # The man page's options come from the terminal's table of options,
    # through a tool of the build (apps/rfm-words).
    configure_file(${PROJECT_SOURCE_DIR}/data/program.1.in ${out}/${name}.1.in @ONLY)
    add_custom_command(OUTPUT ${out}/${name}.1
        COMMAND rfm-words-docs program-options > ${out}/${name}.options
        COMMAND ${CMAKE_COMMAND} -DPAGE=${out}/${name}.1.in -DOPTIONS=${out}/${name}.options -DOUT=${out}/${name}.1
            -P ${PROJECT_SOURCE_DIR}/cmake/RfmManOptions.cmake
        DEPENDS rfm-words-docs ${out}/${name}.1.in ${PROJECT_SOURCE_DIR}/cmake/RfmManOptions.cmake
        COMMENT "Writing the man page of ${name}")

    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${out}/${RFM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${out}/${RFM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${out}/${RFM_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    rfm_gzip(${out}/${name}.1 ${out}/${name}.1.gz)
    add_custom_target(${name}-man ALL DEPENDS ${out}/${name}.1.gz)
    install(FILES ${out}/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    if(TARGET icon-render)
        set(pngs "")
        foreach(size ${RFM_ICON_PNG_SIZES})
            set(png ${out}/${size}/${RFM_APP_ID}.png)
            add_custom_command(OUTPUT ${png}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/${size}
                COMMAND icon-render ${out}/${RFM_APP_ID}.svg ${size} ${png}
                DEPENDS icon-render ${out}/${RFM_APP_ID}.svg
                COMMENT "Rendering the ${size} px icon of ${name}")
            list(APPEND pngs ${png})
            install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        endforeach()
        add_custom_target(${name}-icons ALL DEPENDS ${pngs})
    endif()

    set(RFM_PROGRAMS ${RFM_PROGRAMS} ${name} CACHE INTERNAL "")
endfunction()
