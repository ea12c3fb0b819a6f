# One Debian package of the programs of the registry: cpack -G DEB in a build tree
# (scripts/package.sh builds one for release). Its dependencies are those of
# the executables, found by dpkg-shlibdeps, and the Qt platform plugins that
# the window loads at run time, which dpkg-shlibdeps cannot see.

set(CPACK_PACKAGE_NAME "rfm-tools")
set(CPACK_PACKAGE_VENDOR "RFM tools team")
set(CPACK_PACKAGE_CONTACT "${RFM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "command word generators for RFM radio modules")
# The description names every program of the registry with its module.
get_property(rfm_package_programs GLOBAL PROPERTY RFM_PROGRAMS_WITH_MODULES)
list(POP_BACK rfm_package_programs rfm_package_last)
# A line a program, so that no line of the description grows past 80
# characters however many there are (its lines are joined when shown).
string(REPLACE ";" ",\n" rfm_package_programs "${rfm_package_programs}")
if(rfm_package_programs)
    set(rfm_package_programs "${rfm_package_programs} and\n${rfm_package_last}")
else()
    set(rfm_package_programs "${rfm_package_last}")
endif()
set(CPACK_PACKAGE_DESCRIPTION
"Desktop programs that compute the 16-bit command words of RFM radio
modules, one page per command, and turn them into a listing for firmware
source:
${rfm_package_programs}.
Each also decodes command words from the
terminal, and rfm-words does every terminal job for every module without a
window toolkit, also exporting a setup for firmware as C, defines, BASIC Data
or PIC lines.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${RFM_PACKAGE_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

include(CPack)
