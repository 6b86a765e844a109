# Build conventions shared by every library, program and test.

find_program(ORVANE_CCACHE ccache)
if(ORVANE_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVANE_CCACHE})
endif()

find_program(ORVANE_LLD ld.lld)
if(ORVANE_LLD)
  add_link_options(-fuse-ld=lld)
  # Deflated debug sections: a test program takes 45 MB instead of 107, and a
  # whole build dozens of gigabytes less.
  add_link_options(LINKER:--compress-debug-sections=zlib)
endif()

# Aggregate initialisers of our column, field and record tables name the leading
# members and leave the rest at their defaults on purpose (see CONTRIBUTING.md).
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Line tables and function names are all the error handler's stack lines read;
# full debug information would triple the objects and the compile time.
string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(Threads REQUIRED)

# Firebird client (no pkg-config file on Debian)
find_library(FBCLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(orvane_fbclient INTERFACE)
target_link_libraries(orvane_fbclient INTERFACE ${FBCLIENT_LIBRARY})

# Libraries and tests compile in batches of a few sources per compiler run, so the
# headers a library's files share are parsed once per batch (a cold build's largest
# saving). OFF builds one file per run, for a quicker edit-compile loop on one file.
option(ORVANE_UNITY_BUILD "Compile libraries and tests in batches of sources" ON)
set(ORVANE_UNITY_BATCH 8)
# Targets whose sources compile in batches twice as large: each batch fewer saves a
# run's parse of the shared headers and its start (about 3 s of a library's 20 s
# for two batches). These were checked free of clashing file-local names in the
# larger batches; a target left out has neighbours that clash. A source added to
# one of them lands in a larger batch: give its file-local helpers distinct names.
set(ORVANE_UNITY_BATCH_LARGE 16)
set(ORVANE_UNITY_LARGE
  accounting_orm session session_rotina dfe_ane dfe_ciot dfe_cte dfe_nfcom dfe_nfe einvoice
  einvoice_view finance_bank finance_bank_view finance_titles finance_titles_orm
  fiscal_books fiscal_taxrules fiscal_taxrules_orm hr_orm import invoicing invoicing_orm
  invoicing_view messaging messaging_view platform_db platform_widgets production receipts
  receipts_orm reports sales services sped sped_contribuicoes stock_orm transport
  transport_orm transport_view
  test_dfe_mdfe test_einvoice_issue test_einvoice_view test_finance_bank
  test_finance_bank_view test_finance_bankslips_banks test_finance_collection
  test_finance_titles test_import_legacy test_masterdata_view test_reports
  test_sales_orders_view test_sped_contribuicoes test_startup test_stock_view
  test_transport_cte_emissao test_transport_cte_view test_ui test_ui_view)
# The libraries and tests whose files keep many same-named file-local helpers (the
# bank layouts' record tables) compile
# one file per run too.
set(ORVANE_NO_UNITY finance_bankslips finance_bankslips_testbank)
# Sources that keep file-local helpers, classes or aliases of the same names as a
# neighbour's in their library (one file per run too).
set(ORVANE_NO_UNITY_SOURCES
  dfe/nfe/interchange/jsonreader.cpp
  dfe/nfe/interchange/jsonwriter.cpp
  app/view/dialogo_release.cpp
  app/view/dialogos_seguranca.cpp
  finance/titles/payables/view/autpagto.cpp
  finance/titles/payables/view/consulta_autpagto.cpp
  finance/titles/receivables/view/consulta_duplicata.cpp
  finance/titles/receivables/view/duplicata.cpp
  finance/titles/receivables/view/registro.cpp
  finance/titles/renegotiations/view/negociacao.cpp
  hr/occurrences/view/turno.cpp
  masterdata/payment/view/condpagto.cpp
  masterdata/customers/orm/cliente.cpp
  masterdata/reference/view/cfop.cpp
  masterdata/reference/view/uf.cpp
  masterdata/suppliers/view/fornecedor.cpp
  messaging/email/view/texto_rico.cpp
  purchasing/types/view/tppedidomaterial.cpp
  purchasing/types/view/tpsolicitacao.cpp
  sales/quotations/view/analisecritica.cpp
  sales/quotations/view/detalheorcamento.cpp
  ui/record/view/campos_documento.cpp
  services/equipment/view/novo_equipamento.cpp
)

# Folders whose files are kept out of their library's batches (file-local helpers
# named like those of a neighbouring folder) but not of each other's: they compile
# together, one compiler run per folder instead of one per file. A file added to
# one of these folders must not reuse a name of its folder neighbours' helpers.
set(ORVANE_UNITY_FOLDERS
  dfe/nfse/providers/agili dfe/nfse/providers/assessorpublico dfe/nfse/providers/conam
  dfe/nfse/providers/cta dfe/nfse/providers/el dfe/nfse/providers/equiplano
  dfe/nfse/providers/giap dfe/nfse/providers/governa dfe/nfse/providers/infisc
  dfe/nfse/providers/ipm dfe/nfse/providers/issbarueri dfe/nfse/providers/isscambe
  dfe/nfse/providers/issdsf dfe/nfse/providers/isslencois dfe/nfse/providers/issmap
  dfe/nfse/providers/isssaopaulo dfe/nfse/providers/prescon dfe/nfse/providers/sigiss
  dfe/nfse/providers/sigissweb dfe/nfse/providers/simple dfe/nfse/providers/smarapd
  dfe/nfse/providers/softplan
  finance/bankslips/core finance/bankslips/template)

option(ORVANE_STRICT "A target naming a missing source file is an error and so is any warning (scripts/test sets it)" OFF)
if(ORVANE_STRICT)
  add_compile_options(-Werror)
endif()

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

# The libraries are shared objects: each of the two hundred test programs loads
# one copy of them instead of carrying a static copy each (a build folder of
# about 3 GB instead of 12); the program carries their objects itself
# (orvane_whole_program). The test kits set STATIC, as they carry GoogleTest's
# one instance into the test programs.
set(ORVANE_LIBRARY_TYPE SHARED)

# Installed, the program, its libraries and what it reads beside itself (tables,
# schemas, templates) share one folder: the program looks for its data beside its
# executable. Component "programa" is the executable and its libraries, "dados"
# the rest.
set(ORVANE_INSTALL_DIR "lib/orvane" CACHE STRING "The program's folder below the installation prefix")

# `cmake --install` leaves the build folder as it was: the list of the files it
# installed, which it would write there (install_manifest*.txt), is not written
# (nothing reads it). The install script's calls of file() go through as they
# are, each argument passed unchanged.
install(CODE [==[
function(file)
  if(ARGC GREATER 1 AND ARGV0 STREQUAL "WRITE" AND ARGV1 MATCHES "/install_manifest[^/]*\\.txt$")
    return()
  endif()
  set(_orvane_args "")
  math(EXPR _orvane_last "${ARGC} - 1")
  foreach(_orvane_i RANGE 0 ${_orvane_last})
    string(APPEND _orvane_args " [===[${ARGV${_orvane_i}}]===]")
  endforeach()
  cmake_language(EVAL CODE "_file(${_orvane_args})")
endfunction()
]==])

# Batches for a library or test program (ORVANE_UNITY_BATCH sources per run, or
# ORVANE_UNITY_BATCH_LARGE for the targets in ORVANE_UNITY_LARGE); the sources of
# ORVANE_UNITY_FOLDERS are grouped per folder once the target has all its sources.
function(orvane_unity name)
  if(NOT ORVANE_UNITY_BUILD)
    return()
  endif()
  set(size ${ORVANE_UNITY_BATCH})
  if(name IN_LIST ORVANE_UNITY_LARGE)
    set(size ${ORVANE_UNITY_BATCH_LARGE})
  endif()
  if(NOT name IN_LIST ORVANE_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVANE_UNITY_TARGETS ${name})
endfunction()

# A target with sources in ORVANE_UNITY_FOLDERS compiles in named groups: its
# batchable sources in groups of its batch size, in order, as the batches would
# be; the kept-out sources of a listed folder in one group per folder; the other
# kept-out sources one by one, as before.
function(_orvane_unity_groups)
  get_property(targets GLOBAL PROPERTY ORVANE_UNITY_TARGETS)
  foreach(tgt IN LISTS targets)
    get_target_property(srcs ${tgt} SOURCES)
    get_target_property(dir ${tgt} SOURCE_DIR)
    get_target_property(size ${tgt} UNITY_BUILD_BATCH_SIZE)
    if(NOT size)
      set(size ${ORVANE_UNITY_BATCH})
    endif()
    set(batched)
    set(folders)
    set(grouped FALSE)
    foreach(src IN LISTS srcs)
      if(src MATCHES "\\$<" OR NOT src MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${dir}")
      get_source_file_property(skip "${abs}" TARGET_DIRECTORY ${tgt} SKIP_UNITY_BUILD_INCLUSION)
      if(tgt IN_LIST ORVANE_NO_UNITY)
        set(skip ON)
      endif()
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
      get_filename_component(folder "${rel}" DIRECTORY)
      if(skip)
        if(folder IN_LIST ORVANE_UNITY_FOLDERS)
          set(grouped TRUE)
          list(APPEND folders "${abs}")
        endif()
      else()
        list(APPEND batched "${abs}")
      endif()
    endforeach()
    if(NOT grouped)
      continue()
    endif()
    list(REMOVE_DUPLICATES batched)
    list(REMOVE_DUPLICATES folders)
    set_target_properties(${tgt} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set(n 0)
    foreach(abs IN LISTS batched)
      math(EXPR b "${n} / ${size}")
      math(EXPR n "${n} + 1")
      set_source_files_properties("${abs}" TARGET_DIRECTORY ${tgt} PROPERTIES UNITY_GROUP "lote${b}")
    endforeach()
    foreach(abs IN LISTS folders)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
      get_filename_component(folder "${rel}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" group)
      set_source_files_properties("${abs}" TARGET_DIRECTORY ${tgt} PROPERTIES
        SKIP_UNITY_BUILD_INCLUSION OFF UNITY_GROUP "${group}")
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _orvane_unity_groups)

# The name a system library is loaded by at run time (its SONAME, as
# "libcurl.so.4"), read from the library file the build found: for the
# libraries the program loads on first use (platform/os/biblioteca.h).
function(orvane_soname out library)
  get_filename_component(real "${library}" REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${real}" OUTPUT_VARIABLE cabecalho ERROR_QUIET)
  if(cabecalho MATCHES "SONAME +([^\n]+)")
    string(STRIP "${CMAKE_MATCH_1}" nome)
  else()
    message(FATAL_ERROR "no SONAME in ${real}")
  endif()
  set(${out} "${nome}" PARENT_SCOPE)
endfunction()

# orvane_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [QT])
# Qt and AUTOMOC only for the libraries that ask for them.
function(orvane_library name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS;PRIVATE_DEPS;PCH" ${ARGN})
  orvane_sources_present(present ${A_SOURCES})
  if(NOT present)
    return()
  endif()
  add_library(${name} ${ORVANE_LIBRARY_TYPE} ${A_SOURCES})
  # liborvane_<name>.so: the error handler tells the program's own frames from
  # the system's by this prefix.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON OUTPUT_NAME orvane_${name})
  # The program's libraries install beside it; the test kits', benchmarks' and fuzz
  # targets' do not.
  file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  # A whole program (ORVANE_WHOLE_PROGRAM, below) carries their code and loads
  # none of them: then they are not installed.
  if(ORVANE_LIBRARY_TYPE STREQUAL "SHARED" AND NOT _rel MATCHES "^(tests|bench|fuzz)(/|$)")
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    if(NOT ORVANE_WHOLE_PROGRAM)
      install(TARGETS ${name} LIBRARY DESTINATION ${ORVANE_INSTALL_DIR} COMPONENT programa)
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  orvane_unity(${name})
  set_property(GLOBAL APPEND PROPERTY ORVANE_LIBRARIES ${name})
  # The imported targets it links (found in its own folder, where they are
  # visible), for a whole program linking its objects (below).
  add_library(${name}-system INTERFACE)
  foreach(dep IN LISTS A_DEPS A_PRIVATE_DEPS)
    if(TARGET ${dep})
      get_target_property(imported ${dep} IMPORTED)
      if(imported)
        target_link_libraries(${name}-system INTERFACE ${dep})
        set_property(GLOBAL APPEND PROPERTY ORVANE_SYSTEM_LINKS ${dep})
      endif()
    endif()
  endforeach()
  if(NOT name IN_LIST ORVANE_NO_UNITY)
    foreach(src IN LISTS A_SOURCES)
      get_filename_component(abs "${src}" ABSOLUTE)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
      if(rel IN_LIST ORVANE_NO_UNITY_SOURCES)
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  else()
    # The shared header below, chosen once every target exists (whether the
    # library reaches Qt is known only then).
    set_property(GLOBAL APPEND PROPERTY ORVANE_SHARED_PCH_TARGETS ${name})
  endif()
endfunction()

# orvane_whole_program(<target>): the program carries the code of every library
# of the project it links, directly or through other libraries, as its own
# objects (the same objects the shared libraries are linked from: nothing is
# compiled twice), and links only the system's libraries. The shared
# libraries stay for the test programs. A start then maps one file instead of
# a hundred, searched through a runpath of fifty folders, and resolves no
# symbols between them: the loader's work and the pages its symbol tables
# keep resident go. ORVANE_WHOLE_PROGRAM=OFF links the program against the
# shared libraries as the tests are.
option(ORVANE_WHOLE_PROGRAM "The program carries its libraries' objects instead of loading the shared libraries" ON)
function(orvane_whole_program tgt)
  if(ORVANE_WHOLE_PROGRAM)
    set_property(GLOBAL APPEND PROPERTY ORVANE_WHOLE_PROGRAMS ${tgt})
  endif()
endfunction()

function(_orvane_whole_programs)
  get_property(programs GLOBAL PROPERTY ORVANE_WHOLE_PROGRAMS)
  get_property(libraries GLOBAL PROPERTY ORVANE_LIBRARIES)
  get_property(carried GLOBAL PROPERTY ORVANE_SYSTEM_LINKS)
  foreach(tgt IN LISTS programs)
    get_target_property(pending ${tgt} LINK_LIBRARIES)
    # What the program names itself stays as it is (its folder sees it).
    set(direct ${pending})
    set(seen)
    set(own)
    set(system)
    while(pending)
      list(POP_FRONT pending item)
      # Links named from another folder than the target's come between
      # directory markers.
      if(item MATCHES "^::@")
        continue()
      endif()
      if(item IN_LIST libraries)
        if(NOT item IN_LIST seen)
          list(APPEND seen ${item})
          list(APPEND own ${item})
          list(APPEND system ${item}-system)
          get_target_property(deps ${item} LINK_LIBRARIES)
          if(deps)
            list(APPEND pending ${deps})
          endif()
        endif()
      elseif(TARGET ${item} OR NOT item MATCHES "::" OR item IN_LIST direct)
        # A target every folder sees, the program's own, or a plain library
        # or flag.
        list(APPEND system ${item})
      elseif(NOT item IN_LIST carried)
        message(FATAL_ERROR "${tgt}: ${item} is linked outside orvane_library and seen only in its folder")
      endif()
    endwhile()
    set(objects)
    foreach(lib IN LISTS own)
      list(APPEND objects $<TARGET_OBJECTS:${lib}>)
    endforeach()
    list(REMOVE_DUPLICATES system)
    set_property(TARGET ${tgt} PROPERTY LINK_LIBRARIES ${system})
    # The loader looks each of the program's symbols up in the libraries in
    # the order they are named: those it asks most of come first (Qt's widgets,
    # the C++ library, Qt's core and graphics, where the 30,000 references of
    # the program's vtables and type descriptions go), so a lookup does not
    # try twenty libraries without the name first. Named ahead of the objects
    # (the linker keeps the order; CMake would put Qt's widgets after the
    # libraries that use them).
    target_link_options(${tgt} BEFORE PRIVATE "$<TARGET_LINKER_FILE:Qt6::Widgets>" -lstdc++
      "$<TARGET_LINKER_FILE:Qt6::Core>" "$<TARGET_LINKER_FILE:Qt6::Gui>")
    target_sources(${tgt} PRIVATE ${objects})
    target_include_directories(${tgt} PRIVATE ${PROJECT_SOURCE_DIR})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _orvane_whole_programs)

# Precompiled headers shared by every library: the standard library parsed once
# per build instead of once per library, and, for the libraries that reach Qt,
# the common QtCore/QtGui/QtWidgets headers too. A library reuses one only when
# its flags are the PCH target's own (same options, -fPIC as Qt asks), so each
# PCH target is compiled like the libraries it serves; -Winvalid-pch reports a
# mismatch.
set(ORVANE_STD_PCH
  <string> <string_view> <vector> <memory> <optional> <functional>
  <map> <unordered_map> <stdexcept> <cstdint> <algorithm> <variant>)
add_library(orvane_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
set_target_properties(orvane_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_precompile_headers(orvane_pch PRIVATE ${ORVANE_STD_PCH})
add_library(orvane_pch_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(orvane_pch_qt PRIVATE Qt6::Widgets)
target_precompile_headers(orvane_pch_qt PRIVATE ${ORVANE_STD_PCH}
  <QString> <QObject> <QEvent> <QKeyEvent> <QTimer> <QApplication> <QWidget>
  <QAction> <QLabel> <QPushButton> <QToolButton> <QLineEdit> <QComboBox>
  <QPlainTextEdit> <QGroupBox> <QTabWidget> <QToolBar> <QHeaderView>
  <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QFormLayout>)

# True when <target> compiles with Qt's usage requirements (its defines, -fPIC):
# it links Qt itself, or a dependency passes Qt on in its interface.
function(_orvane_reaches_qt tgt property out)
  get_property(seen GLOBAL PROPERTY _ORVANE_PCH_SEEN)
  set(${out} FALSE PARENT_SCOPE)
  if(tgt IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _ORVANE_PCH_SEEN ${tgt})
  get_target_property(imported ${tgt} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(deps ${tgt} ${property})
  foreach(dep IN LISTS deps)
    if(dep MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${dep})
      _orvane_reaches_qt(${dep} INTERFACE_LINK_LIBRARIES qt)
      if(qt)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

function(_orvane_shared_pch)
  get_property(targets GLOBAL PROPERTY ORVANE_SHARED_PCH_TARGETS)
  foreach(name IN LISTS targets)
    set_property(GLOBAL PROPERTY _ORVANE_PCH_SEEN)
    _orvane_reaches_qt(${name} LINK_LIBRARIES qt)
    if(qt)
      target_precompile_headers(${name} REUSE_FROM orvane_pch_qt)
    else()
      target_precompile_headers(${name} REUSE_FROM orvane_pch)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _orvane_shared_pch)

# The printed forms' templates beside the binaries of the calling test folder,
# as they stand beside the program.
function(orvane_print_templates_here)
  file(GLOB _modelos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/printforms/*/modelos/*.fr3)
  foreach(m IN LISTS _modelos)
    get_filename_component(_nome ${m} NAME)
    configure_file(${m} ${CMAKE_CURRENT_BINARY_DIR}/${_nome} COPYONLY)
  endforeach()
endfunction()
