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
if(failures)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
message("all cases passed")
