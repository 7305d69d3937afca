# Rejects includes that a layer must not make, so that a split between libraries fails at
# configure time instead of waiting for review (a <QtWidgets/QWidget> include compiles in the
# engine, because Qt Core already puts Qt's include root on the path).
#
# kembrix_check_layer_includes(<layer> FILES <file>... [QT_MODULES <module>...] [OWN_FOLDERS <name>...]
#                              [TARGET <target>])
#   QT_MODULES:  Qt modules the layer may not use, e.g. Gui Widgets PrintSupport. Both forms are
#                refused: <QtGui/QFont> and the bare class header <QFont>.
#   OWN_FOLDERS: subfolders of src/<subsystem>/ the layer may not include, e.g. ui paint.
#   TARGET:      checked again before each build of this target whose files changed.
# Stops the configuration (or the build) with every offending line listed.
#
# As a script (cmake -P), the same check runs on KEMBRIX_FILES with KEMBRIX_QT_MODULES,
# KEMBRIX_OWN_FOLDERS and KEMBRIX_QT_INCLUDE_ROOT (where Qt's module folders are), set directly
# or by the file that KEMBRIX_CHECK names.

cmake_policy(SET CMP0057 NEW)  # IN_LIST, also when run as a script

function(kembrix_forbidden_qt_headers root modules out)
  set(names "")
  foreach(module ${modules})
    file(GLOB headers RELATIVE ${root}/Qt${module} ${root}/Qt${module}/Q*)
    list(APPEND names ${headers})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(kembrix_layer_violations files qtRoot modules ownFolders out)
  kembrix_forbidden_qt_headers("${qtRoot}" "${modules}" bare)
  set(found "")
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      set(bad FALSE)
      if(line MATCHES "<([A-Za-z0-9_]+)/")
        set(folder "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^Qt" "" module "${folder}")
        if(folder MATCHES "^Qt" AND module IN_LIST modules)
          set(bad TRUE)
        endif()
      elseif(line MATCHES "<([A-Za-z0-9_]+)>")
        if(CMAKE_MATCH_1 IN_LIST bare)
          set(bad TRUE)
        endif()
      endif()
      if(line MATCHES "\"[a-z]+/([a-z]+)/" AND CMAKE_MATCH_1 IN_LIST ownFolders)
        set(bad TRUE)
      endif()
      if(bad)
        string(STRIP "${line}" line)
        list(APPEND found "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(kembrix_check_layer_includes layer)
  cmake_parse_arguments(ARG "" "TARGET" "FILES;QT_MODULES;OWN_FOLDERS" ${ARGN})
  get_target_property(coreDirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(qtRoot "")
  foreach(dir ${coreDirs})
    if(dir MATCHES "/QtCore$")
      get_filename_component(qtRoot ${dir} DIRECTORY)
    endif()
  endforeach()
  kembrix_layer_violations("${ARG_FILES}" "${qtRoot}" "${ARG_QT_MODULES}" "${ARG_OWN_FOLDERS}" found)
  if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "The ${layer} may not include these:\n  ${text}")
  endif()
  # The same check before TARGET is built, so that an include added later stops the build too
  # (the configuration does not run again when only a file's content changes).
  if(ARG_TARGET)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/layer_checks)
    set(args ${dir}/${ARG_TARGET}.cmake)
    file(WRITE ${args} "set(KEMBRIX_FILES \"${ARG_FILES}\")\n"
                       "set(KEMBRIX_QT_INCLUDE_ROOT \"${qtRoot}\")\n"
                       "set(KEMBRIX_QT_MODULES \"${ARG_QT_MODULES}\")\n"
                       "set(KEMBRIX_OWN_FOLDERS \"${ARG_OWN_FOLDERS}\")\n")
    add_custom_command(OUTPUT ${dir}/${ARG_TARGET}.checked
                       COMMAND ${CMAKE_COMMAND} -DKEMBRIX_CHECK=${args} -P ${KEMBRIX_LAYER_SCRIPT}
                       COMMAND ${CMAKE_COMMAND} -E touch ${dir}/${ARG_TARGET}.checked
                       DEPENDS ${ARG_FILES} ${args} ${KEMBRIX_LAYER_SCRIPT}
                       COMMENT "Checking the includes of the ${layer}" VERBATIM)
    add_custom_target(${ARG_TARGET}_layer_check DEPENDS ${dir}/${ARG_TARGET}.checked)
    add_dependencies(${ARG_TARGET} ${ARG_TARGET}_layer_check)
  endif()
endfunction()
set(KEMBRIX_LAYER_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(KEMBRIX_CHECK)
    include(${KEMBRIX_CHECK})
  endif()
  kembrix_layer_violations("${KEMBRIX_FILES}" "${KEMBRIX_QT_INCLUDE_ROOT}" "${KEMBRIX_QT_MODULES}"
                           "${KEMBRIX_OWN_FOLDERS}" found)
  foreach(line ${found})
    message("refused: ${line}")
  endforeach()
  if(found)
    message(FATAL_ERROR "refused includes")
  endif()
endif()
