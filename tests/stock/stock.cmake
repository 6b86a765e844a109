# The products: the record's rules, the lists, types, groups, colours and
# detail lists.
orvane_test(test_stock
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/products/orm_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/model_grupo_test.cpp
  DEPS stock testkit_persistence DB SERVER)
