# Run by cpack after it makes each package (CPACK_POST_BUILD_SCRIPTS), on the package in its
# own working folder, before copying it out: signs the Windows installer (its programs were
# signed as they were installed for it) and lists the package in SHA256SUMS where the copy
# goes.
include(${CMAKE_CURRENT_LIST_DIR}/sign.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/checksums.cmake)

if(CPACK_ZORVANE_SIGN)
  set(installers ${CPACK_PACKAGE_FILES})
  list(FILTER installers INCLUDE REGEX "\\.exe$")
  zorvane_sign(RESULT signed NAME "${CPACK_NSIS_DISPLAY_NAME}" URL "${CPACK_PACKAGE_HOMEPAGE_URL}"
               FILES ${installers})
  set(names)
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${package} NAME)
    list(APPEND names ${name})
  endforeach()
  if(installers)
    set(what "${names} and the programs in it")
  else()
    set(what "the programs in ${names}")
  endif()
  if(signed)
    message(STATUS "Signed: ${what}")
  else()
    message(STATUS "Not signed (no ZORVANE_SIGN_CERT and ZORVANE_SIGN_KEY): ${what}")
  endif()
endif()

if(CPACK_OUTPUT_FILE_PREFIX)
  set(directory ${CPACK_OUTPUT_FILE_PREFIX})
else()
  set(directory ${CPACK_PACKAGE_DIRECTORY})
endif()
zorvane_write_checksums(DIRECTORY ${directory} FILES ${CPACK_PACKAGE_FILES})
