# Authenticode signatures for the Windows programs and the installer, made with osslsigncode
# from the certificate and private key that the environment names when cpack or the install
# runs, so that neither the key's place nor its password is kept in the build tree:
#
#   ZORVANE_SIGN_CERT           the certificate, with its chain (PEM or DER)
#   ZORVANE_SIGN_KEY            its private key (PEM or DER)
#   ZORVANE_SIGN_PASSWORD_FILE  optional: a file holding the key's password
#   ZORVANE_SIGN_TIMESTAMP_URL  optional: an RFC 3161 time-stamping service, so that the
#                               signature outlives the certificate
#
#   zorvane_sign(RESULT var NAME text URL url FILES file...)
#
# signs each file in place and sets var to TRUE, or, with neither certificate nor key given,
# leaves the files as they are and sets var to FALSE. Anything else is an error: a release
# must not lose its signature to a typing slip.
function(zorvane_sign)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "RESULT;NAME;URL" FILES)
  set(cert "$ENV{ZORVANE_SIGN_CERT}")
  set(key "$ENV{ZORVANE_SIGN_KEY}")
  if(cert STREQUAL "" AND key STREQUAL "")
    set(${arg_RESULT} FALSE PARENT_SCOPE)
    return()
  endif()
  if(cert STREQUAL "" OR key STREQUAL "")
    message(FATAL_ERROR "Signing needs both ZORVANE_SIGN_CERT and ZORVANE_SIGN_KEY")
  endif()
  foreach(given cert key)
    if(NOT EXISTS "${${given}}")
      message(FATAL_ERROR "No such file: ${${given}}")
    endif()
  endforeach()
  find_program(ZORVANE_OSSLSIGNCODE osslsigncode)
  if(NOT ZORVANE_OSSLSIGNCODE)
    message(FATAL_ERROR "Signing needs osslsigncode (Debian package osslsigncode)")
  endif()

  set(options -certs "${cert}" -key "${key}" -h sha256 -n "${arg_NAME}" -i "${arg_URL}")
  if(NOT "$ENV{ZORVANE_SIGN_PASSWORD_FILE}" STREQUAL "")
    list(APPEND options -readpass "$ENV{ZORVANE_SIGN_PASSWORD_FILE}")
  endif()
  if(NOT "$ENV{ZORVANE_SIGN_TIMESTAMP_URL}" STREQUAL "")
    list(APPEND options -ts "$ENV{ZORVANE_SIGN_TIMESTAMP_URL}")
  endif()
  foreach(file IN LISTS arg_FILES)
    # osslsigncode writes a new file; the signed one then takes the unsigned one's place. Its
    # input is empty, so that it never waits, unseen, for a password on the terminal.
    file(REMOVE "${file}.signed")
    file(WRITE "${file}.no-input" "")
    execute_process(COMMAND "${ZORVANE_OSSLSIGNCODE}" sign ${options} -in "${file}"
                            -out "${file}.signed"
                    INPUT_FILE "${file}.no-input" OUTPUT_VARIABLE output ERROR_VARIABLE output
                    RESULT_VARIABLE status)
    file(REMOVE "${file}.no-input")
    if(NOT status EQUAL 0)
      file(REMOVE "${file}.signed")
      message(FATAL_ERROR "osslsigncode could not sign ${file} (a key with a password needs "
                          "ZORVANE_SIGN_PASSWORD_FILE):\n${output}")
    endif()
    file(RENAME "${file}.signed" "${file}")
  endforeach()
  set(${arg_RESULT} TRUE PARENT_SCOPE)
endfunction()

# On its own, as makensis runs it on the uninstaller it makes:
#   cmake -DFILE=file -DNAME=text -DURL=url -P cmake/sign.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zorvane_sign(RESULT signed NAME "${NAME}" URL "${URL}" FILES "${FILE}")
endif()
