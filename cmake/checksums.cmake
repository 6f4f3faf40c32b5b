# SHA256SUMS beside the files of a release, in the form `sha256sum -c SHA256SUMS` reads.
#
#   zorvane_write_checksums(DIRECTORY dir FILES file...)
#
# writes or updates DIRECTORY/SHA256SUMS with a line for each file, named without its folder
# (a file may be hashed where it is made and copied into DIRECTORY after). Lines for other
# files stay while those files are still in DIRECTORY, so that packages made one by one share
# the list. Usable from a CMake script, or on its own:
#
#   cmake -DDIRECTORY=dir -DFILES="a.zip;b.exe" -P cmake/checksums.cmake
function(zorvane_write_checksums)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" DIRECTORY FILES)
  if(NOT arg_DIRECTORY OR NOT arg_FILES)
    message(FATAL_ERROR "zorvane_write_checksums needs DIRECTORY and FILES")
  endif()
  set(sums_file ${arg_DIRECTORY}/SHA256SUMS)

  set(names)
  foreach(file IN LISTS arg_FILES)
    get_filename_component(name ${file} NAME)
    file(SHA256 ${file} sum)
    set(sum_of_${name} ${sum})
    list(APPEND names ${name})
  endforeach()

  if(EXISTS ${sums_file})
    file(STRINGS ${sums_file} lines)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
        continue()
      endif()
      set(sum ${CMAKE_MATCH_1})
      set(name ${CMAKE_MATCH_2})
      list(FIND names ${name} known)
      if(known EQUAL -1 AND EXISTS ${arg_DIRECTORY}/${name})
        set(sum_of_${name} ${sum})
        list(APPEND names ${name})
      endif()
    endforeach()
  endif()

  list(SORT names)
  set(text "")
  foreach(name IN LISTS names)
    string(APPEND text "${sum_of_${name}}  ${name}\n")
  endforeach()
  file(WRITE ${sums_file} "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zorvane_write_checksums(DIRECTORY "${DIRECTORY}" FILES ${FILES})
endif()
