# Checks that includes point down the layers (run by CTest as `cmake -P`):
#   - only app/ includes app/;
#   - no program folder includes Qt (only platform/ does);
#   - the model's sources include only the model's own headers and the platform's
#     headers that need no widgets.
# Arguments: -DSOURCE_DIR=... -DMODEL_SOURCES=a.cpp;b.cpp -DMODEL_HEADERS=a.h;b.h
#            -DPLATFORM_BASE_HEADERS=platform/x.h;...

cmake_minimum_required(VERSION 3.25)

set(program_folders app data files ui board history pieces play players cards convert extras)
set(failures "")

foreach(folder ${program_folders})
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include ")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    foreach(line ${includes})
      if(NOT folder STREQUAL "app" AND line MATCHES "^#include \"app/")
        list(APPEND failures "${name}: ${line} (only app/ may include app/)")
      endif()
      if(line MATCHES "^#include <Q")
        list(APPEND failures "${name}: ${line} (only platform/ includes Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

set(allowed ${MODEL_HEADERS} ${PLATFORM_BASE_HEADERS})
foreach(source ${MODEL_SOURCES} ${MODEL_HEADERS})
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header IN_LIST allowed)
      list(APPEND failures "${source}: includes ${header}, which is not part of the model")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that point the wrong way:\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
