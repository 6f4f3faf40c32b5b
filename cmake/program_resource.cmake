# A Windows program file's icon, version record and, given MANIFEST, the window's manifest:
# zorvane_program_resource(TARGET FILE_NAME DESCRIPTION [MANIFEST]).
function(zorvane_program_resource target file_name description)
  set(ZORVANE_FILE_NAME ${file_name})
  set(ZORVANE_FILE_DESCRIPTION ${description})
  set(ZORVANE_ICON_FILE ${PROJECT_SOURCE_DIR}/data/icons/zorvane.ico)
  set(ZORVANE_MANIFEST_RESOURCE "")
  if(ARGN)
    configure_file(${PROJECT_SOURCE_DIR}/src/window/win32/zorvane.manifest.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest @ONLY)
    set(ZORVANE_MANIFEST_RESOURCE "1 24 \"${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest\"")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/src/app/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/src/generated)
endfunction()
