# The page as a download: Zorvane-<version>-web.zip holds zorvane.html, the two files that let a
# web site offer it as an app, and SHA256SUMS, so that a copy received by mail or on a stick can
# be checked with `sha256sum -c SHA256SUMS`.
set(staging ${PROJECT_BINARY_DIR}/web-package)
set(packaged zorvane.html zorvane.webmanifest zorvane-sw.js)
list(TRANSFORM packaged PREPEND ${staging}/ OUTPUT_VARIABLE packaged_paths)
add_custom_command(
  OUTPUT ${ZORVANE_WEB_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZORVANE_PAGE} ${ZORVANE_WEB_APP_FILES} ${staging}
  COMMAND ${CMAKE_COMMAND} -DDIRECTORY=${staging} "-DFILES=${packaged_paths}"
          -P ${PROJECT_SOURCE_DIR}/cmake/checksums.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZORVANE_WEB_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${staging} ${CMAKE_COMMAND} -E tar cf ${ZORVANE_WEB_PACKAGE}
          --format=zip ${packaged} SHA256SUMS
  DEPENDS zorvane_html zorvane_web_app ${ZORVANE_PAGE} ${ZORVANE_WEB_APP_FILES}
          ${PROJECT_SOURCE_DIR}/cmake/checksums.cmake
  COMMENT "Making Zorvane-${PROJECT_VERSION}-web.zip"
  VERBATIM)
add_custom_target(zorvane_web_package ALL DEPENDS ${ZORVANE_WEB_PACKAGE})
