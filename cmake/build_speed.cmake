# What makes a build fast without changing what it builds.

# A compiler cache, when one is installed: a source compiled before (by this build, the
# other build kind or another clone on the same machine) is copied from the cache. Paths
# under the source folder are hashed relative to it and the working folder is left out
# of the hash, so two clones in different folders share their results. The precompiled
# headers' macros and timestamps are checked by the compiler, not by the cache. The
# settings reach the cache through a small shell script, which starts several times faster
# than `cmake -E env`: that start-up is most of a step the cache answers.
find_program(VEXILLO_CCACHE ccache)
if(VEXILLO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  string(REPLACE "'" "'\\''" quoted_source_dir "${CMAKE_SOURCE_DIR}")
  string(REPLACE "'" "'\\''" quoted_ccache "${VEXILLO_CCACHE}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ccache-launcher CONTENT [[#!/bin/sh
# Made by the build: runs the compiler through the cache, with this source folder's settings.
# The compiler's own dependency list names the headers: no extra preprocessor run.
export CCACHE_BASEDIR='@quoted_source_dir@'
export CCACHE_NOHASHDIR=true
export CCACHE_DEPEND=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
exec '@quoted_ccache@' "$@"
]] @ONLY)
  file(CHMOD ${CMAKE_BINARY_DIR}/ccache-launcher
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher)
endif()

# The program's debug information names files, lines and functions (-g1): what a crash's
# backtrace shows. The full -g, with every variable and type, costs a fifth more compile
# time in every build; a debug build (CMAKE_BUILD_TYPE=Debug) still has it.
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  add_compile_options(-g1)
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

# Unity batches: a target's sources are compiled VEXILLO_UNITY_BATCH at a time as one
# source, so that the headers they share are parsed, and the templates they share are
# instantiated and optimised, once per batch rather than once per file: that is most of the
# compile time of a source here. A batch file names its sources relative to the source
# folder, so that every clone writes the same batch files and the compiler cache serves one
# clone's batches to another; it is rewritten only when its list changes. A source that
# clashes with another of its target (the same name in both anonymous namespaces) is listed
# in unity_alone.cmake and compiled alone, as is one with compile options of its own.
option(VEXILLO_UNITY "Compile each target's sources in batches" ON)
set(VEXILLO_UNITY_BATCH 6 CACHE STRING "Sources compiled as one")
include(${CMAKE_CURRENT_LIST_DIR}/unity_alone.cmake)

# vexillo_unity_sources(OUT NAME SOURCES...): the sources to compile for SOURCES, batched
# into files named after NAME. Sources other than C++ ones (a header for moc) pass through.
function(vexillo_unity_sources out name)
  if(NOT VEXILLO_UNITY OR VEXILLO_UNITY_BATCH LESS 2)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(result "")
  set(batched "")
  set(sources ${ARGN})
  list(SORT sources)
  foreach(source IN LISTS sources)
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
    get_source_file_property(own_options ${source} COMPILE_OPTIONS)
    if(NOT source MATCHES "\\.cpp$" OR relative IN_LIST VEXILLO_UNITY_ALONE OR own_options)
      list(APPEND result ${source})
    else()
      list(APPEND batched ${relative})
    endif()
  endforeach()
  # The batches are cut where a source's name says so (a hash of it), and at each folder,
  # not every so many sources: a source added or removed then changes its own batch
  # only, and not which sources meet in every batch after it.
  set(groups "")
  set(group "")
  set(group_size 0)
  set(group_folder "")
  foreach(relative IN LISTS batched)
    get_filename_component(folder ${relative} DIRECTORY)
    string(MD5 hash ${relative})
    string(SUBSTRING ${hash} 0 4 hash)
    math(EXPR cut "0x${hash} % ${VEXILLO_UNITY_BATCH}")
    math(EXPR twice "${VEXILLO_UNITY_BATCH} * 2")
    if(group_size GREATER 0 AND (cut EQUAL 0 OR NOT folder STREQUAL group_folder OR group_size EQUAL twice))
      list(APPEND groups "${group}")
      set(group "")
      set(group_size 0)
    endif()
    string(APPEND group "${relative}|")
    math(EXPR group_size "${group_size} + 1")
    set(group_folder ${folder})
  endforeach()
  if(group_size GREATER 0)
    list(APPEND groups "${group}")
  endif()
  set(batched_sources "")
  foreach(group IN LISTS groups)
    string(REPLACE "|" ";" members "${group}")
    list(FILTER members EXCLUDE REGEX "^$")
    list(LENGTH members size)
    if(size EQUAL 1)
      list(GET members 0 relative)
      list(APPEND result ${CMAKE_SOURCE_DIR}/${relative})
    else()
      foreach(relative IN LISTS members)
        list(APPEND batched_sources ${CMAKE_SOURCE_DIR}/${relative})
      endforeach()
      list(GET members 0 first)
      string(MD5 batch_name "${first}")
      string(SUBSTRING ${batch_name} 0 8 batch_name)
      set(content "// Made by the build: these sources are compiled as one.\n")
      foreach(relative IN LISTS members)
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${batch_name}.cpp)
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
      # A test fixture in a source's anonymous namespace is a base of its tests' classes,
      # which GCC flags in any included file, as if it were a header shared by several.
      # (Clang, which builds the fuzz targets, has no such warning and no such option.)
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${batch} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
      endif()
      list(APPEND result ${batch})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
  # Once the directory has made the target of NAME, its batched sources get their target
  # compiled one by one (see vexillo_sources_alone below). The list is written out now: a
  # deferred call reads its arguments only when it runs.
  if(batched_sources)
    list(JOIN batched_sources "]=] [=[" quoted)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vexillo_alone_target [=[${name}]=] [=[${quoted}]=])")
  endif()
endfunction()

# A source that compiles only beside its batch-mates (it uses a header that one of them
# includes) breaks the build without batches. `make test` builds vexillo_sources_alone,
# which compiles every batched source by itself, as that build would: with its target's
# options, definitions and precompiled headers (the target's own, so none is made again;
# without optimisation a source took hardly less time, the loading of those headers being
# much of it). Nothing links the objects. They go through the compiler cache like any
# other, so a source compiled once on this machine (in any clone) is not compiled again
# until it or a header it includes changes.
#
# The same target compiles every header alone, as the first and only include of a source
# of its own (vexillo_headers_alone below): a header that compiles only after another
# breaks whichever source comes to include it first. These compile without the
# precompiled headers, which would bring in the standard headers that a header leaves
# out.
add_custom_target(vexillo_sources_alone)

# vexillo_compile_like(TARGET LIKE): TARGET compiles as LIKE does (include folders,
# definitions, options and the libraries whose headers it uses), its precompiled headers
# left out.
function(vexillo_compile_like target like)
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS POSITION_INDEPENDENT_CODE)
    get_target_property(value ${like} ${property})
    if(value)
      set_property(TARGET ${target} PROPERTY ${property} ${value})
    endif()
  endforeach()
  get_target_property(libraries ${like} LINK_LIBRARIES)
  if(libraries)
    target_link_libraries(${target} PRIVATE ${libraries})
  endif()
endfunction()

# vexillo_alone_target(NAME SOURCES...): SOURCES compiled one by one as the target NAME
# compiles its batches, in the target NAME_alone, which nothing links.
function(vexillo_alone_target name)
  if(NOT TARGET ${name})
    return()
  endif()
  add_library(${name}_alone OBJECT EXCLUDE_FROM_ALL ${ARGN})
  vexillo_compile_like(${name}_alone ${name})
  get_target_property(headers_from ${name} PRECOMPILE_HEADERS_REUSE_FROM)
  if(NOT headers_from)
    set(headers_from ${name})
  endif()
  get_target_property(headers ${headers_from} PRECOMPILE_HEADERS)
  if(headers)
    target_precompile_headers(${name}_alone REUSE_FROM ${headers_from})
  endif()
  add_dependencies(vexillo_sources_alone ${name}_alone)
endfunction()

# vexillo_headers_alone(NAME HEADERS...): each of HEADERS compiled alone, as the target NAME
# compiles its sources but without precompiled headers, in the target NAME_headers_alone,
# which nothing links. Each header gets a source of one line that includes it, written
# again only when that line changes, so that the compiler cache knows it again.
function(vexillo_headers_alone name)
  set(sources "")
  foreach(header ${ARGN})
    get_filename_component(absolute ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
    set(source ${CMAKE_BINARY_DIR}/headers_alone/${relative}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  add_library(${name}_headers_alone OBJECT EXCLUDE_FROM_ALL ${sources})
  # NAME's libraries are read once the directory has made them all.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vexillo_compile_like [=[${name}_headers_alone]=] [=[${name}]=])")
  add_dependencies(vexillo_sources_alone ${name}_headers_alone)
endfunction()

# The gold linker, where GCC can use it: it links a test program in half the time of the
# default linker, and a build links some thirty programs. Clang (the fuzz targets) links
# with LLVM's lld where it is installed, else with the default linker: gold warns some
# hundred times a program that it cannot export the local symbols of clang's
# AddressSanitizer.
include(CheckLinkerFlag)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  check_linker_flag(CXX "-fuse-ld=gold" VEXILLO_HAS_GOLD)
  if(VEXILLO_HAS_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  check_linker_flag(CXX "-fuse-ld=lld" VEXILLO_HAS_LLD)
  if(VEXILLO_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
