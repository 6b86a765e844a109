# The stock moves: the move types, the period rules, the database's
# bookkeeping of the stock, deletions with lots and production effects, the
# lots of receipt items and their rebuild first in, first out, the stock and
# cost at a date, the zero-stock and by-product moves.
orvane_test(test_stock_moves
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/moves/orm_movto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lots/calcular_itlote_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moves/classe_estoque_test.cpp
  DEPS stock testkit_persistence DB SERVER)
