# The EFD-Contribuições generator of a fiscal book (company database into the
# file component) and its entry on the "Livro Fiscal" form.
list(APPEND SPED_SOURCES
  efd_contribuicoes/generator/classe/piscofins.cpp
  efd_contribuicoes/generator/classe/piscofins_blococ_ecf.cpp
  efd_contribuicoes/generator/classe/piscofins_blocod.cpp
  efd_contribuicoes/generator/classe/piscofins_blocof.cpp
  efd_contribuicoes/generator/classe/piscofins_blocom.cpp
  efd_contribuicoes/generator/classe/piscofins_apuracao.cpp
  efd_contribuicoes/generator/classe/piscofins_bloco1.cpp
  efd_contribuicoes/generator/classe/piscofins_juncao.cpp
  efd_contribuicoes/generator/classe/instalar_piscofins.cpp)
list(APPEND SPED_DEPS sped_contribuicoes)
