# What a registry line finds in its chip folder, run as a script:
#   cmake -DSOURCE=<tree> -DPROGRAM=<name> -DCHIP=<chip> -P chipfolder.cmake
# prints the folder's sources, or stops with the message that configure
# would stop with.
set(PROJECT_SOURCE_DIR ${SOURCE})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RfmPrograms.cmake)
rfm_chip_sources(${PROGRAM} "${CHIP}" sources)
foreach(source ${sources})
    get_filename_component(file ${source} NAME)
    message("chip source: ${file}")
endforeach()
