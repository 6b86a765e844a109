# Material requisitions: the requisition and its items (so far the records
# that other documents write; the requisition rules and screens come later).
list(APPEND STOCK_ORM_SOURCES
  requisitions/orm/requisicao.cpp)
