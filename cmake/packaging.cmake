# What the programs install, and the packages cpack makes of it: on Debian and Ubuntu a
# zorvane-cli package (no Qt) and a zorvane package (the window); on Windows a zip and an
# installer.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VENDOR "The Zorvane developers")
set(CPACK_PACKAGE_CONTACT ${ZORVANE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ZORVANE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# What the installer's script is given goes as written, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)

# Each package made is listed in SHA256SUMS beside it, and on Windows the installer is signed.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_post_build.cmake)
set(packaged ${PROJECT_BINARY_DIR}/packaged)

if(WIN32)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Find the dates a timecode may stand for")
  set(CPACK_PACKAGE_FILE_NAME Zorvane-${PROJECT_VERSION}-win64)
  configure_file(data/windows/README.txt.in ${packaged}/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT documents)
  install(FILES ${packaged}/README.txt DESTINATION . COMPONENT documents)

  # The programs are signed as they are installed, after cpack has stripped them.
  set(CPACK_ZORVANE_SIGN ON)
  set(components documents)
  foreach(component_target cli:zorvane-cli window:zorvane)
    string(REPLACE ":" ";" component_target ${component_target})
    list(GET component_target 0 component)
    list(GET component_target 1 target)
    if(NOT TARGET ${target})
      continue()
    endif()
    list(APPEND components ${component})
    install(CODE "include(\"${PROJECT_SOURCE_DIR}/cmake/sign.cmake\")
      zorvane_sign(RESULT signed NAME Zorvane URL \"${ZORVANE_HOMEPAGE}\" FILES
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZORVANE_PROGRAM_DESTINATION}/$<TARGET_FILE_NAME:${target}>\")"
      COMPONENT ${component})
  endforeach()

  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_COMPONENTS_ALL ${components})
  set(CPACK_COMPONENT_WINDOW_DISPLAY_NAME "Zorvane window")
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION
      "Zorvane.exe: the window that lists the minutes whose timecode is the one you hold.")
  set(CPACK_COMPONENT_CLI_DISPLAY_NAME "zorvane-cli command line")
  set(CPACK_COMPONENT_CLI_DESCRIPTION
      "zorvane-cli.exe: the same search, and the timecode of a minute, from a command prompt.")
  set(CPACK_COMPONENT_DOCUMENTS_HIDDEN ON)
  set(CPACK_COMPONENT_DOCUMENTS_REQUIRED ON)

  set(CPACK_PACKAGE_INSTALL_DIRECTORY Zorvane)
  # Not the version: an installer of a later version must find this one's uninstaller.
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zorvane)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_PACKAGE_NAME Zorvane)
  set(CPACK_NSIS_DISPLAY_NAME Zorvane)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/icons/zorvane.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/icons/zorvane.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME Zorvane.exe)
  set(CPACK_NSIS_URL_INFO_ABOUT ${ZORVANE_HOMEPAGE})
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  if(TARGET zorvane)
    set(CPACK_PACKAGE_EXECUTABLES Zorvane Zorvane)
    set(CPACK_NSIS_MUI_FINISHPAGE_RUN Zorvane.exe)
  endif()
  # A 64-bit installer for 64-bit programs, into the 64-bit Program Files. CPack's template has
  # no place for NSIS's Target line of its own; it goes with the compressor, just before.
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

  # What CPack's template leaves out goes in the place it keeps for the components'
  # descriptions, after the components' sections and before the template's own.
  file(STRINGS src/version.h.in ZORVANE_COPYRIGHT REGEX "define ZORVANE_COPYRIGHT")
  string(REGEX REPLACE ".*\"(.*)\".*" "\\1" ZORVANE_COPYRIGHT "${ZORVANE_COPYRIGHT}")
  configure_file(data/windows/installer.nsh.in ${packaged}/installer.nsh @ONLY)
  set(CPACK_NSIS_INSTALLER_MUI_COMPONENTS_DESC "!include \"${packaged}/installer.nsh\"")
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro ZorvaneFinishInstall")
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro ZorvaneStartUninstall")
  include(CPack)
  return()
endif()

find_program(ZORVANE_GZIP gzip REQUIRED)
# The release notes come from CHANGELOG.md; noon of the release's day stands for its time.
include(cmake/changelog.cmake)
zorvane_release_notes(VERSION ${PROJECT_VERSION} DATE ZORVANE_RELEASE_DATE
                      DEBIAN ZORVANE_DEBIAN_CHANGES APPSTREAM ZORVANE_APPSTREAM_CHANGES)
zorvane_weekday(${ZORVANE_RELEASE_DATE} weekday)
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" parts ${ZORVANE_RELEASE_DATE})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${CMAKE_MATCH_2} - 1")
list(GET months ${month_index} month)
set(ZORVANE_RELEASE_TIME
    "${weekday}, ${CMAKE_MATCH_3} ${month} ${CMAKE_MATCH_1} 12:00:00 +0000")
configure_file(data/debian/changelog.in ${packaged}/changelog @ONLY)
configure_file(data/org.zorvane.Zorvane.metainfo.xml.in ${packaged}/${ZORVANE_APP_ID}.metainfo.xml
               @ONLY)

# Man pages and the changelog go compressed, as Debian has them, without a time stamp.
# zorvane-cli's synopsis and options come from its option table.
configure_file(data/man/zorvane.1.in ${packaged}/zorvane.1 @ONLY)
configure_file(data/man/zorvane-cli.1.in ${packaged}/zorvane-cli.1.in @ONLY)
zorvane_cli_document(${packaged}/zorvane-cli.1.in ${packaged}/zorvane-cli.1)
set(compressed zorvane.1 zorvane-cli.1 changelog)
foreach(file ${compressed})
  add_custom_command(OUTPUT ${packaged}/${file}.gz
                     COMMAND ${ZORVANE_GZIP} -9nc ${packaged}/${file} > ${packaged}/${file}.gz
                     DEPENDS ${packaged}/${file})
  list(APPEND compressed_files ${packaged}/${file}.gz)
endforeach()
add_custom_target(zorvane_documents ALL DEPENDS ${compressed_files})

set(man1 ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaged}/zorvane-cli.1.gz DESTINATION ${man1} COMPONENT cli)
install(FILES ${ZORVANE_COMPLETION_DIR}/zorvane-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT cli)

set(components cli)
if(ZORVANE_BUILD_WINDOW)
  list(APPEND components window)
  install(FILES ${packaged}/zorvane.1.gz DESTINATION ${man1} COMPONENT window)
  install(FILES data/${ZORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT window)
  install(FILES ${packaged}/${ZORVANE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES data/icons/zorvane.svg DESTINATION ${icons}/scalable/apps
          RENAME ${ZORVANE_APP_ID}.svg COMPONENT window)
  foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/zorvane-${size}.png DESTINATION ${icons}/${size}x${size}/apps
            RENAME ${ZORVANE_APP_ID}.png COMPONENT window)
  endforeach()
endif()

# Each package carries its own copyright and changelog. Descriptions: the synopsis, then the
# text as cpack indents it, an empty line between paragraphs. Cpack would put a summary of its
# own before each, but for the one value it takes for no summary at all.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME zorvane-cli)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME zorvane)
foreach(component ${components})
  string(TOUPPER ${component} upper)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES data/debian/copyright ${packaged}/changelog.gz DESTINATION ${doc}
          COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SOURCE zorvane)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SUGGESTS zorvane-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION
   "timecodes of minutes, and the minutes a timecode may stand for
A timecode is a three-letter code, consonant, vowel, consonant, computed
from one calendar minute and a 64-bit key. zorvane-cli derives the key of a
pass phrase, prints the timecode of any minute, and lists every minute of a
range of years, months, hours or minutes whose timecode is a given one, as
text, ISO 8601 minutes, CSV or JSON lines.

It needs no display and no Qt, for servers and scripts.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
   "find the dates a timecode may stand for
A timecode is a three-letter code, consonant, vowel, consonant, computed
from one calendar minute and a 64-bit key. Zorvane's window takes the key,
as 16 hexadecimal digits or as a pass phrase that derives them, and lists
every minute of the chosen year and months whose timecode is the one typed
in.

The command-line tool is in the zorvane-cli package.")
include(CPack)
