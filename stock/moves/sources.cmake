# The stock moves: the move types, moves and items with the period rules and
# the deletion that undoes their effects, the company's stock settings, the
# production services a deletion calls.
list(APPEND STOCK_ORM_SOURCES
  moves/orm/valores.cpp
  moves/orm/comandos.cpp
  moves/orm/producao.cpp
  moves/orm/empresa_estoque.cpp
  moves/orm/movto.cpp
  moves/orm/registros.cpp)
