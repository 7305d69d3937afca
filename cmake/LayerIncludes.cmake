# Rejects includes that a layer must not make, so that a split between libraries fails at
# configure time instead of waiting for review (a <QtWidgets/QWidget> include compiles in the
# engine, because Qt Core already puts Qt's include root on the path, and "params/..." compiles
# in core/, because src/ is on the path of every file).
#
# Two rules: the folders of src/ are layers, and a file includes only its own folder and those
# that kembrix_folder_layers allows it (every file of every checked target); and inside a
# folder the engine, paint and ui layers keep to their Qt modules and subfolders (below).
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
# KEMBRIX_OWN_FOLDERS, KEMBRIX_QT_INCLUDE_ROOT (where Qt's module folders are) and
# KEMBRIX_SOURCE_ROOT (the src/ folder), set directly or by the file that KEMBRIX_CHECK names.

cmake_policy(SET CMP0057 NEW)  # IN_LIST, also when run as a script

# The layer order of src/: each folder with the folders its files may include besides its own.
# app/ holds three programs on different floors: the command line and the windows program stand
# on the shell, the simulator's program on the simulator alone.
function(kembrix_folder_layers out)
  set(${out}
    "core|"
    "link|core"
    "params|core"
    "exchange|core,link,params"
    "dialogs|core,link"
    "print|core,params"
    "sim|core,params,exchange"
    "shell|core,link,params,exchange,dialogs,print"
    "app/cli|core,link,params,exchange,dialogs,print,shell"
    "app/gui|core,link,params,exchange,dialogs,print,shell"
    "app/sim|core,params,exchange,sim"
    PARENT_SCOPE)
endfunction()

# Lists each include of FILES (under srcRoot) that reaches a folder of src/ its own folder may not
# include, and each file of a folder that the table has no row for.
function(kembrix_folder_violations files srcRoot out)
  kembrix_folder_layers(rows)
  set(keys "")
  set(folders "")
  foreach(row ${rows})
    string(REGEX REPLACE "[|].*" "" key "${row}")
    list(APPEND keys ${key})
    string(REGEX REPLACE "/.*" "" top "${key}")
    list(APPEND folders ${top})
  endforeach()
  set(found "")
  foreach(file ${files})
    file(RELATIVE_PATH relative "${srcRoot}" "${file}")
    if(relative MATCHES "^[.][.]/")
      continue()  # a generated file has no floor
    endif()
    string(REGEX MATCH "^app/[^/]+/" key "${relative}")
    if(NOT key)
      string(REGEX MATCH "^[^/]+/" key "${relative}")
    endif()
    string(REGEX REPLACE "/$" "" key "${key}")
    list(FIND keys "${key}" index)
    if(index EQUAL -1)
      list(APPEND found "${file}: src/${key} has no row in the layer table (cmake/LayerIncludes.cmake)")
      continue()
    endif()
    list(GET rows ${index} row)
    string(REGEX REPLACE "^[^|]*[|]" "" allowedText "${row}")
    string(REPLACE "," ";" allowed "${allowedText}")
    string(REGEX REPLACE "/.*" "" own "${key}")
    if(allowedText)
      string(REPLACE "," "/, " allowedText "${allowedText}")
      set(rule "${key}/ includes only ${allowedText}/ besides itself")
    else()
      set(rule "${key}/ includes no other folder")
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z0-9_]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST folders AND NOT folder STREQUAL own AND NOT folder IN_LIST allowed)
          string(STRIP "${line}" line)
          list(APPEND found "${file}: ${line} (${rule})")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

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
  kembrix_folder_violations("${ARG_FILES}" "${KEMBRIX_SOURCE_ROOT}" upward)
  list(APPEND found ${upward})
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
                       "set(KEMBRIX_OWN_FOLDERS \"${ARG_OWN_FOLDERS}\")\n"
                       "set(KEMBRIX_SOURCE_ROOT \"${KEMBRIX_SOURCE_ROOT}\")\n")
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
if(NOT KEMBRIX_SOURCE_ROOT)
  get_filename_component(KEMBRIX_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(KEMBRIX_CHECK)
    include(${KEMBRIX_CHECK})
  endif()
  kembrix_layer_violations("${KEMBRIX_FILES}" "${KEMBRIX_QT_INCLUDE_ROOT}" "${KEMBRIX_QT_MODULES}"
                           "${KEMBRIX_OWN_FOLDERS}" found)
  kembrix_folder_violations("${KEMBRIX_FILES}" "${KEMBRIX_SOURCE_ROOT}" upward)
  list(APPEND found ${upward})
  foreach(line ${found})
    message("refused: ${line}")
  endforeach()
  if(found)
    message(FATAL_ERROR "refused includes")
  endif()
endif()
