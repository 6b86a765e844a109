# The product record with its owned records and detail lists, the product
# types, item types, groups, colours, grades and the average-cost history rows.
list(APPEND STOCK_ORM_SOURCES
  products/orm/lista.cpp
  products/orm/material.cpp
  products/orm/detalhes.cpp
  products/orm/tpitem.cpp
  products/orm/tpproduto.cpp
  products/orm/grupo.cpp
  products/orm/cor.cpp
  products/orm/grade.cpp
  products/orm/hcustomedio.cpp
  products/orm/listas_produtos.cpp
  products/orm/produto.cpp
  products/orm/produto_list.cpp
  products/orm/registros.cpp)
# The product code lists of the session.
list(APPEND STOCK_SOURCES
  products/model/listas_produtos_sessao.cpp)
# The group numbering of product codes and the record forms' hook to it.
list(APPEND STOCK_SOURCES
  products/model/grupo.cpp
  products/model/servicos.cpp)
list(APPEND STOCK_DEPS ui)
