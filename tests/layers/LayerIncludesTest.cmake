cmake_minimum_required(VERSION 3.16)
# Runs the layer include check on one line at a time: each case is a line of source, the
# refused Qt modules and own subfolders, and whether the line must be refused.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LayerIncludes.cmake)

set(qtRoot ${CMAKE_CURRENT_BINARY_DIR}/qt)
file(WRITE ${qtRoot}/QtCore/QString "")
file(WRITE ${qtRoot}/QtGui/QFont "")
file(WRITE ${qtRoot}/QtWidgets/QWidget "")
file(WRITE ${qtRoot}/QtPrintSupport/QPrinter "")

# line | modules refused | own folders refused | refused?
set(cases
  "#include <QWidget>|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include <QtWidgets/QWidget>|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include <QtGui/QFont>|Gui,Widgets,PrintSupport|ui,paint|1"
  "  #  include <QFont>|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include <QPrinter>|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include <QtPrintSupport/QPrinter>|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include \"print/ui/PrintCommand.h\"|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include \"print/paint/PrintFont.h\"|Gui,Widgets,PrintSupport|ui,paint|1"
  "#include <QString>|Gui,Widgets,PrintSupport|ui,paint|0"
  "#include <QtCore/QString>|Gui,Widgets,PrintSupport|ui,paint|0"
  "#include <vector>|Gui,Widgets,PrintSupport|ui,paint|0"
  "#include \"core/Globals.h\"|Gui,Widgets,PrintSupport|ui,paint|0"
  "#include \"print/PrintPage.h\"|Gui,Widgets,PrintSupport|ui,paint|0"
  "// #include <QWidget> in a comment is no include|Gui,Widgets,PrintSupport|ui,paint|0"
  # the painting layer may use Qt Gui and its own folder, nothing of the windows
  "#include <QFont>|Widgets,PrintSupport|ui|0"
  "#include \"print/paint/PrintFont.h\"|Widgets,PrintSupport|ui|0"
  "#include <QWidget>|Widgets,PrintSupport|ui|1"
  "#include <QPrinter>|Widgets,PrintSupport|ui|1"
  "#include \"core/ui/WheelGuard.h\"|Widgets,PrintSupport|ui|1"
)

set(failures 0)
set(source ${CMAKE_CURRENT_BINARY_DIR}/case.cpp)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 line)
  list(GET fields 1 modules)
  list(GET fields 2 folders)
  list(GET fields 3 expected)
  string(REPLACE "," ";" modules "${modules}")
  string(REPLACE "," ";" folders "${folders}")
  file(WRITE ${source} "${line}\nint x;\n")
  kembrix_layer_violations("${source}" "${qtRoot}" "${modules}" "${folders}" found)
  list(LENGTH found refused)
  if(NOT refused EQUAL expected)
    message("FAIL: '${line}' with ${modules} / ${folders}: ${refused} refused, expected ${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
# The folder order: a file in a fixture tree of src/ (the path) with one line.
# path | line | refused?
set(folderCases
  "core/Format.cpp|#include \"params/ParamValues.h\"|1"
  "core/Format.cpp|#include <params/ParamValues.h>|1"
  "core/Format.cpp|  #  include   \"link/Link.h\"|1"
  "core/Format.cpp|#include \"core/Fields.h\"|0"
  "core/Format.cpp|#include \"BuildVersion.h\"|0"
  "core/Format.cpp|#include <sys/ioctl.h>|0"
  "core/Format.cpp|// #include \"params/ParamValues.h\" in a comment is no include|0"
  "core/ui/WheelGuard.cpp|#include \"params/ui/ParamTreeModel.h\"|1"
  "core/paint/Fonts.cpp|#include \"print/paint/PrintFont.h\"|1"
  "link/Link.cpp|#include \"core/Frontend.h\"|0"
  # two folders on one floor include neither the other
  "link/Link.cpp|#include \"params/ParamFile.h\"|1"
  "params/ParamFile.cpp|#include \"link/Link.h\"|1"
  "exchange/Receive.cpp|#include \"params/ParamValues.h\"|0"
  "exchange/Receive.cpp|#include \"dialogs/ui/DlgAuswahl.h\"|1"
  "exchange/ui/SendChoice.cpp|#include \"link/Link.h\"|0"
  "dialogs/ui/DialogReport.cpp|#include \"link/ReportLog.h\"|0"
  "dialogs/ui/DialogReport.cpp|#include \"params/ParamFile.h\"|1"
  "print/PrintList.cpp|#include \"params/ParamValues.h\"|0"
  "print/PrintList.cpp|#include \"exchange/Exchange.h\"|1"
  "sim/ControllerModel.cpp|#include \"exchange/ValueConversion.h\"|0"
  "sim/ControllerModel.cpp|#include \"link/Link.h\"|1"
  "sim/ControllerModel.cpp|#include \"shell/Engine.h\"|1"
  "shell/Engine.cpp|#include \"print/PrintList.h\"|0"
  "shell/ui/FrmMain.cpp|#include \"dialogs/ui/DialogReport.h\"|0"
  "shell/Engine.cpp|#include \"sim/ControllerModel.h\"|1"
  "shell/Engine.cpp|#include \"app/cli/Cli.h\"|1"
  "app/cli/main.cpp|#include \"shell/Engine.h\"|0"
  "app/cli/main.cpp|#include \"sim/ControllerModel.h\"|1"
  "app/gui/main.cpp|#include \"shell/ui/FrmMain.h\"|0"
  "app/sim/main.cpp|#include \"sim/SimOptions.h\"|0"
  "app/sim/main.cpp|#include \"shell/Engine.h\"|1"
  # a new folder must get its row in the table before it builds
  "tools/Tool.cpp|#include <vector>|1"
  "app/tool/main.cpp|#include <vector>|1"
)
set(tree ${CMAKE_CURRENT_BINARY_DIR}/src)
foreach(case ${folderCases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${path} "${line}\nint x;\n")
  kembrix_folder_violations("${tree}/${path}" "${tree}" found)
  list(LENGTH found refused)
  if(NOT refused EQUAL expected)
    message("FAIL: '${line}' in ${path}: ${refused} refused, expected ${expected}: ${found}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})

# A file outside src/ (a generated one) is not on any floor.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/generated/Version.h "#include \"shell/Engine.h\"\n")
kembrix_folder_violations("${CMAKE_CURRENT_BINARY_DIR}/generated/Version.h" "${tree}" found)
if(found)
  message("FAIL: a file outside the tree was refused: ${found}")
  math(EXPR failures "${failures} + 1")
endif()
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/generated)

# The refusal names the file, the line and the rule.
file(WRITE ${tree}/core/Format.cpp "#include \"params/ParamValues.h\"\n")
kembrix_folder_violations("${tree}/core/Format.cpp" "${tree}" found)
if(NOT found MATCHES "core/Format.cpp: #include \"params/ParamValues.h\" \\(core/ includes no other folder\\)")
  message("FAIL: the refusal reads '${found}'")
  math(EXPR failures "${failures} + 1")
endif()
file(REMOVE_RECURSE ${tree})

# The project's own sources keep the order.
get_filename_component(sources ${CMAKE_CURRENT_LIST_DIR}/../../src ABSOLUTE)
file(GLOB_RECURSE files ${sources}/*.cpp ${sources}/*.h)
list(LENGTH files count)
kembrix_folder_violations("${files}" "${sources}" found)
if(count LESS 100 OR found)
  message("FAIL: ${count} files of src/ checked, refused: ${found}")
  math(EXPR failures "${failures} + 1")
endif()

if(failures)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
message("all cases passed")
