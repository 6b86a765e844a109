# The products: the record's rules, the lists, types, groups, colours and
# detail lists.
orvane_test(test_stock
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/products/orm_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/model_grupo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/orm_detalhes_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/orm_cor_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/orm_tpproduto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/model_listas_produtos_sessao_test.cpp
  DEPS stock testkit_persistence DB SERVER)
