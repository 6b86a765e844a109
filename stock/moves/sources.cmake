# The stock moves: the move types, moves and items with the period rules and
# the deletion that undoes their effects, the company's stock settings, the
# production services a deletion calls; the zero-stock and by-product moves.
list(APPEND STOCK_ORM_SOURCES
  moves/orm/valores.cpp
  moves/orm/comandos.cpp
  moves/orm/producao.cpp
  moves/orm/empresa_estoque.cpp
  moves/orm/movto.cpp
  moves/orm/registros.cpp)
list(APPEND STOCK_SOURCES
  moves/classe/zerar_estoque.cpp
  moves/classe/baixa_subproduto.cpp)
