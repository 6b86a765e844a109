# The EFD-Contribuições file component: the line writer, the enumerations and
# their codes, the component with blocks 0, 9 and P, the reader base, and in
# blocks/ the document blocks. No database and no Qt: its own library.
list(APPEND SPED_CONTRIBUICOES_SOURCES
  efd_contribuicoes/classe/zazi_txtclass.cpp
  efd_contribuicoes/classe/enumeracoes.cpp
  efd_contribuicoes/classe/bloco_0.cpp
  efd_contribuicoes/classe/bloco_9.cpp
  efd_contribuicoes/classe/bloco_p.cpp
  efd_contribuicoes/classe/zazi_sped_piscofins.cpp
  efd_contribuicoes/classe/importar_base.cpp
  efd_contribuicoes/blocks/classe/bloco_a.cpp
  efd_contribuicoes/blocks/classe/bloco_c.cpp
  efd_contribuicoes/blocks/classe/bloco_d.cpp
  efd_contribuicoes/blocks/classe/bloco_f.cpp
  efd_contribuicoes/blocks/classe/bloco_m.cpp
  efd_contribuicoes/blocks/classe/bloco_i.cpp
  efd_contribuicoes/blocks/classe/bloco_1.cpp
  efd_contribuicoes/reader/classe/importar.cpp)
