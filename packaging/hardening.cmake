# Debian's hardening flags for the build that is packaged (PI_DEBIAN_HARDENING, on in the
# release preset): what dpkg-buildflags gives a Debian package (stack protector, format
# checks, _FORTIFY_SOURCE, RELRO and immediate binding; gcc makes position-independent
# executables already). The release keeps its own -O3, without -g, and the checkout's
# path stays out of the flags so every clone shares one compiler cache.
option(PI_DEBIAN_HARDENING "Build with the hardening flags of dpkg-buildflags" OFF)
if(NOT PI_DEBIAN_HARDENING OR CMAKE_CROSSCOMPILING)
  return()
endif()
find_program(PI_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(pi_debian_flag var out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
            "DEB_${var}_MAINT_STRIP=-g -O2" ${PI_DPKG_BUILDFLAGS} --get ${var}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()
pi_debian_flag(CPPFLAGS cppflags)
pi_debian_flag(CXXFLAGS cxxflags)
pi_debian_flag(LDFLAGS ldflags)
message(STATUS "Debian hardening: ${cppflags} ${cxxflags} ${ldflags}")
string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${ldflags}")
