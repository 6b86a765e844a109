# The screens of the tax files and their registration at the program's start.
list(APPEND SPED_VIEW_SOURCES
  ui/view/formularios.cpp
  ui/view/empresa_f100.cpp
  ui/view/plcontabil0500.cpp)
list(APPEND SPED_VIEW_DEPS session_view)
