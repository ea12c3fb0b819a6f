# The registry of programs. rfm_program(NAME CHIP chip ...) records a
# program; rfm_build_programs() then makes, for every program recorded, its
# chip's library from the folder chips/<chip>, its identity header, its
# executable (from apps/main.cpp.in, with every program of the registry to
# pair its setup with), its install rules (rfm_install_program with the other
# arguments), and the library rfm_registry whose programs() lists them all
# for the tools and the tests.
function(rfm_program name)
    set_property(GLOBAL APPEND PROPERTY RFM_PROGRAM_NAMES ${name})
    set_property(GLOBAL PROPERTY RFM_PROGRAM_${name} "${ARGN}")
endfunction()

# The sources of the chip folder chips/<chip>: every .h and .cpp file in it.
# Stops the configuration, naming what is missing, when the folder or the
# profile header that the program's entry point includes is not there: a
# registry line never falls through to a build error in a generated file.
function(rfm_chip_sources program chip out)
    set(folder ${PROJECT_SOURCE_DIR}/chips/${chip})
    if(NOT chip)
        message(FATAL_ERROR "rfm_program(${program}): no CHIP given; name the chip folder under chips/")
    endif()
    if(NOT IS_DIRECTORY ${folder})
        message(FATAL_ERROR "rfm_program(${program} CHIP ${chip}): there is no chip folder chips/${chip}")
    endif()
    foreach(required ${chip}profile.h ${chip}profile.cpp ${chip}commands.h)
        if(NOT EXISTS ${folder}/${required})
            message(FATAL_ERROR "rfm_program(${program} CHIP ${chip}): the chip folder has no ${required}")
        endif()
    endforeach()
    # A file added to the folder later reconfigures the build (not when the
    # check runs as a script, where there is no build to reconfigure).
    set(depends CONFIGURE_DEPENDS)
    if(CMAKE_SCRIPT_MODE_FILE)
        set(depends "")
    endif()
    file(GLOB sources ${depends} ${folder}/*.cpp ${folder}/*.h)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# "1.0.4" as the initialiser {1, 0, 4}, "#C00000" as {192, 0, 0}.
function(rfm_version_initialiser version out)
    if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "VERSION ${version} is not of the form MAJOR.MINOR.REVISION")
    endif()
    set(${out} "{${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}}" PARENT_SCOPE)
endfunction()

function(rfm_colour_initialiser colour out)
    if(NOT colour MATCHES "^#([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])$")
        message(FATAL_ERROR "COLOUR ${colour} is not of the form #RRGGBB")
    endif()
    math(EXPR red "0x${CMAKE_MATCH_1}")
    math(EXPR green "0x${CMAKE_MATCH_2}")
    math(EXPR blue "0x${CMAKE_MATCH_3}")
    set(${out} "{${red}, ${green}, ${blue}}" PARENT_SCOPE)
endfunction()

function(rfm_build_programs)
    get_property(names GLOBAL PROPERTY RFM_PROGRAM_NAMES)
    set(RFM_PROFILE_INCLUDES "")
    set(RFM_PROFILE_ENTRIES "")
    set(RFM_MODULE_ENTRIES "")
    set(chips "")
    foreach(name ${names})
        get_property(arguments GLOBAL PROPERTY RFM_PROGRAM_${name})
        cmake_parse_arguments(PROGRAM "" "CHIP;MODULE;KIND;VERSION;COLOUR;SUMMARY" "" ${arguments})
        rfm_chip_sources(${name} "${PROGRAM_CHIP}" sources)
        foreach(keyword MODULE KIND VERSION COLOUR SUMMARY)
            if(NOT PROGRAM_${keyword})
                message(FATAL_ERROR "rfm_program(${name}): no ${keyword} given")
            endif()
        endforeach()
        set(library chip_${PROGRAM_CHIP})
        if(TARGET ${library})
            message(FATAL_ERROR "rfm_program(${name} CHIP ${PROGRAM_CHIP}): another program already runs chip ${PROGRAM_CHIP}")
        endif()

        # The program's identity, written once in its registry line: the
        # chip's profile takes its title, version, colour and module from it.
        set(RFM_NAME ${name})
        set(RFM_CHIP ${PROGRAM_CHIP})
        set(RFM_MODULE ${PROGRAM_MODULE})
        set(RFM_KIND ${PROGRAM_KIND})
        set(RFM_SUMMARY ${PROGRAM_SUMMARY})
        rfm_version_initialiser("${PROGRAM_VERSION}" RFM_VERSION_INITIALISER)
        rfm_colour_initialiser("${PROGRAM_COLOUR}" RFM_COLOUR_INITIALISER)
        set(entry ${CMAKE_CURRENT_BINARY_DIR}/${name}/entry)
        configure_file(${PROJECT_SOURCE_DIR}/apps/registryentry.h.in ${entry}/registryentry.h @ONLY)

        add_library(${library} STATIC ${sources} ${entry}/registryentry.h)
        target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR}/chips/${PROGRAM_CHIP})
        target_include_directories(${library} PRIVATE ${entry})
        target_link_libraries(${library} PUBLIC rfm_model chip_common)

        configure_file(${PROJECT_SOURCE_DIR}/apps/main.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}/main.cpp @ONLY)
        add_executable(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}/main.cpp)
        target_link_libraries(${name} PRIVATE rfm_window rfm_registry)
        rfm_install_program(${name} OTHERS ${names} MODULE ${PROGRAM_MODULE} KIND ${PROGRAM_KIND}
            VERSION ${PROGRAM_VERSION} COLOUR ${PROGRAM_COLOUR} SUMMARY "${PROGRAM_SUMMARY}")
        set_property(GLOBAL APPEND PROPERTY RFM_PROGRAMS_WITH_MODULES "${name} (${PROGRAM_MODULE})")
        string(APPEND RFM_PROFILE_INCLUDES "#include \"${PROGRAM_CHIP}profile.h\"\n")
        string(APPEND RFM_PROFILE_ENTRIES "        {\"${name}\", ${PROGRAM_CHIP}Profile},\n")
        string(APPEND RFM_MODULE_ENTRIES "        {\"${name}\", \"${PROGRAM_MODULE}\"},\n")
        list(APPEND chips ${library})
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/apps/programs.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/programs.cpp @ONLY)
    add_library(rfm_registry STATIC ${CMAKE_CURRENT_BINARY_DIR}/programs.cpp ${PROJECT_SOURCE_DIR}/apps/programs.h)
    target_include_directories(rfm_registry PUBLIC ${PROJECT_SOURCE_DIR}/apps)
    target_link_libraries(rfm_registry PUBLIC rfm_model chip_common ${chips})
endfunction()
