# Build conventions shared by every library, program and test.

find_program(ORVANE_CCACHE ccache)
if(ORVANE_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVANE_CCACHE})
endif()

find_program(ORVANE_LLD ld.lld)
if(ORVANE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Line tables and function names are all the error handler's stack lines read;
# full debug information would triple the objects and the compile time.
string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Firebird client (no pkg-config file on Debian)
find_library(FBCLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(orvane_fbclient INTERFACE)
target_link_libraries(orvane_fbclient INTERFACE ${FBCLIENT_LIBRARY})

option(ORVANE_STRICT "A target naming a missing source file is an error (scripts/test sets it)" OFF)

# True when every source exists. Outside strict builds a target whose files are
# still being written is skipped with a warning, so work in progress elsewhere in
# the tree does not stop everyone's configure.
function(orvane_sources_present out)
  set(ok TRUE)
  foreach(src IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(NOT EXISTS "${src}" AND NOT src MATCHES "${CMAKE_BINARY_DIR}")
      if(ORVANE_STRICT)
        message(FATAL_ERROR "missing source file ${src}")
      endif()
      message(WARNING "skipping a target: missing source file ${src}")
      set(ok FALSE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# orvane_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [QT])
# Qt and AUTOMOC only for the libraries that ask for them.
function(orvane_library name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS;PRIVATE_DEPS;PCH" ${ARGN})
  orvane_sources_present(present ${A_SOURCES})
  if(NOT present)
    return()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  else()
    target_precompile_headers(${name} PRIVATE
      <string> <string_view> <vector> <memory> <optional> <functional>
      <map> <unordered_map> <stdexcept> <cstdint> <algorithm> <variant>)
  endif()
endfunction()
