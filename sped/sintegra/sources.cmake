# The Sintegra writer of a fiscal book and its entry on the "Livro Fiscal" form.
list(APPEND SPED_SOURCES
  sintegra/classe/sintegra.cpp
  sintegra/classe/instalar_sintegra.cpp)
