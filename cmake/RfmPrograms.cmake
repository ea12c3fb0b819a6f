# The registry of programs. rfm_program(NAME CHIP chip ...) records a
# program; rfm_build_programs() then makes, for every program recorded, its
# executable (from apps/main.cpp.in, with every program of the registry to
# pair its setup with), its install rules (rfm_install_program
# with the other arguments), and the library rfm_registry whose programs()
# lists them all for the tools.
function(rfm_program name)
    set_property(GLOBAL APPEND PROPERTY RFM_PROGRAM_NAMES ${name})
    set_property(GLOBAL PROPERTY RFM_PROGRAM_${name} "${ARGN}")
endfunction()

function(rfm_build_programs)
    get_property(names GLOBAL PROPERTY RFM_PROGRAM_NAMES)
    set(RFM_PROFILE_INCLUDES "")
    set(RFM_PROFILE_ENTRIES "")
    set(chips "")
    foreach(name ${names})
        get_property(arguments GLOBAL PROPERTY RFM_PROGRAM_${name})
        cmake_parse_arguments(PROGRAM "" "CHIP" "" ${arguments})
        set(RFM_NAME ${name})
        set(RFM_CHIP ${PROGRAM_CHIP})
        configure_file(${PROJECT_SOURCE_DIR}/apps/main.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}/main.cpp @ONLY)
        add_executable(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}/main.cpp)
        target_link_libraries(${name} PRIVATE rfm_window rfm_registry)
        rfm_install_program(${name} OTHERS ${names} ${PROGRAM_UNPARSED_ARGUMENTS})
        string(APPEND RFM_PROFILE_INCLUDES "#include \"${PROGRAM_CHIP}profile.h\"\n")
        string(APPEND RFM_PROFILE_ENTRIES "        {\"${name}\", ${PROGRAM_CHIP}Profile},\n")
        list(APPEND chips chip_${PROGRAM_CHIP})
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/apps/programs.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/programs.cpp @ONLY)
    add_library(rfm_registry STATIC ${CMAKE_CURRENT_BINARY_DIR}/programs.cpp ${PROJECT_SOURCE_DIR}/apps/programs.h)
    target_include_directories(rfm_registry PUBLIC ${PROJECT_SOURCE_DIR}/apps)
    target_link_libraries(rfm_registry PUBLIC rfm_model chip_common ${chips})
endfunction()
