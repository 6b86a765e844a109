# The stock moves: the move types, moves and items with the period rules and
# the stock rules every stock document follows (saldo_documento), and
# the deletion that undoes their effects, the company's stock settings, the
# production services a deletion calls; the zero-stock and by-product moves;
# the moves other modules write (model) and the move generation dialog's rules
# (controller).
list(APPEND STOCK_ORM_SOURCES
  moves/orm/valores.cpp
  moves/orm/comandos.cpp
  moves/orm/producao.cpp
  moves/orm/empresa_estoque.cpp
  moves/orm/movto.cpp
  moves/orm/saldo_documento.cpp
  moves/orm/registros.cpp)
list(APPEND STOCK_SOURCES
  moves/classe/zerar_estoque.cpp
  moves/classe/baixa_subproduto.cpp
  moves/model/movto.cpp
  moves/controller/gerar_movto.cpp
  moves/controller/movto.cpp
  moves/controller/baixa_estoque.cpp
  moves/controller/consulta_movto.cpp)
# The quick stock issue and entry form (Qt).
list(APPEND STOCK_VIEW_SOURCES
  moves/view/baixa_estoque.cpp
  moves/view/dlg_gerar_movto.cpp
  moves/view/movto.cpp
  moves/view/registro.cpp
  moves/view/consulta_movto.cpp)
list(APPEND STOCK_VIEW_DEPS reports)
