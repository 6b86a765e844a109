# The material requisitions and the moves other modules write: the status
# rule, settlement and return with the person answering the move generation
# dialog, the settlement lists, copies, item deletions, the revision text;
# item deletion, the day's move, zero stock by group and the lots of an
# edited move.
orvane_test(test_stock_requisitions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/requisitions/model_requisicao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moves/model_movto_test.cpp
  DEPS stock testkit_persistence DB SERVER)
