# What makes a build fast without changing what it builds.

# A compiler cache, when one is installed: a source compiled before (by this build, the
# other build kind or another clone on the same machine) is copied from the cache. Paths
# under the source folder are hashed relative to it and the working folder is left out
# of the hash, so two clones in different folders share their results. The precompiled
# headers' macros and timestamps are checked by the compiler, not by the cache.
find_program(VEXILLO_CCACHE ccache)
if(VEXILLO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      # The compiler's own dependency list names the headers: no extra preprocessor run.
      CCACHE_DEPEND=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${VEXILLO_CCACHE})
endif()

# Precompiled headers: the standard library's, Qt's and GoogleTest's headers are parsed
# once per kind of target rather than once per source. A target of the same kind reuses
# the first one's (its compile options are the same).
set(VEXILLO_STD_HEADERS
    <algorithm> <array> <cstddef> <cstdint> <cstdlib> <cstring> <functional> <map>
    <memory> <optional> <span> <string> <string_view> <utility> <vector>)
set(VEXILLO_QT_GUI_HEADERS <QColor> <QFont> <QImage> <QPainter> <QString>)
set(VEXILLO_QT_WIDGETS_HEADERS ${VEXILLO_QT_GUI_HEADERS}
    <QApplication> <QEvent> <QKeyEvent> <QLabel> <QMouseEvent> <QPointer> <QPushButton> <QWidget>)
# The tests include none of Qt: its keywords (slots, signals, emit) are macros that would
# reach every test through the header.
set(VEXILLO_TEST_HEADERS <gtest/gtest.h> <filesystem> <fstream>)

# vexillo_precompile(TARGET HEADERS...): TARGET parses HEADERS once.
function(vexillo_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

# vexillo_reuse_precompiled(FROM TARGETS...): TARGETS use FROM's precompiled headers.
function(vexillo_reuse_precompiled from)
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${from})
  endforeach()
endfunction()

# The gold linker, where the compiler can use it: it links a test program in half the time
# of the default linker, and a build links some thirty programs.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" VEXILLO_HAS_GOLD)
if(VEXILLO_HAS_GOLD)
  add_link_options(-fuse-ld=gold)
endif()
