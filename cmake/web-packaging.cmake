# The page as a download: Zorvane-<version>-web.zip holds zorvane.html, the two files that let a
# web site offer it as an app, LICENSE.txt, README.txt (how to open it, install it as an app and
# check it) and SHA256SUMS, so that a copy received by mail or on a stick can be checked with
# `sha256sum -c SHA256SUMS`.
set(staging ${PROJECT_BINARY_DIR}/web-package)
set(web_readme ${PROJECT_BINARY_DIR}/web-readme/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/src/window/web/README.txt.in ${web_readme} @ONLY
               NEWLINE_STYLE CRLF)
set(packaged zorvane.html zorvane.webmanifest zorvane-sw.js LICENSE.txt README.txt)
list(TRANSFORM packaged PREPEND ${staging}/ OUTPUT_VARIABLE packaged_paths)
add_custom_command(
  OUTPUT ${ZORVANE_WEB_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZORVANE_PAGE} ${ZORVANE_WEB_APP_FILES} ${web_readme} ${staging}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${staging}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DDIRECTORY=${staging} "-DFILES=${packaged_paths}"
          -P ${PROJECT_SOURCE_DIR}/cmake/checksums.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZORVANE_WEB_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${staging} ${CMAKE_COMMAND} -E tar cf ${ZORVANE_WEB_PACKAGE}
          --format=zip ${packaged} SHA256SUMS
  DEPENDS zorvane_html zorvane_web_app ${ZORVANE_PAGE} ${ZORVANE_WEB_APP_FILES} ${web_readme}
          ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/checksums.cmake
  COMMENT "Making Zorvane-${PROJECT_VERSION}-web.zip"
  VERBATIM)
add_custom_target(zorvane_web_package ALL DEPENDS ${ZORVANE_WEB_PACKAGE})
