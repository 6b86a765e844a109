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
  products/orm/produto_peso.cpp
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

# The product rules: the model, the controller of document lines (checks,
# typed code, prices, copy, re-applications), the GTIN import from the
# suppliers' NF-e and the customer-type price rows.
list(APPEND STOCK_SOURCES
  products/model/produto.cpp
  products/model/produto_placa.cpp
  products/controller/produto.cpp
  products/controller/produto_preco.cpp
  products/controller/produto_copia.cpp
  products/controller/produto_estoque.cpp
  products/classe/produto_ean.cpp
  products/model/produto_tpcliente.cpp)
list(APPEND STOCK_DEPS fiscal_taxrules dfe_nfe)
# The quick new-product form: its rules and its dialog, reached by the
# product search's "&Novo".
list(APPEND STOCK_SOURCES
  products/controller/novo_produto.cpp)
list(APPEND STOCK_VIEW_SOURCES
  products/view/novo_produto.cpp)
# The process-method dialog of a product (product form, product search).
list(APPEND STOCK_SOURCES
  products/controller/metodo_processo.cpp)
list(APPEND STOCK_VIEW_SOURCES
  products/view/metodo_processo.cpp)
# The product form's rules (layout, prices, tax rules, save road, history
# lists) and those of the group dialog and the product type form.
list(APPEND STOCK_SOURCES
  products/controller/frm_produto.cpp
  products/controller/frm_produto_precos.cpp
  products/controller/frm_produto_salvar.cpp
  products/controller/consulta_produto.cpp
  products/controller/frm_grupo.cpp
  products/controller/configuracao_grupo.cpp
  products/controller/manager_produto.cpp
  products/controller/consulta_produto_relatorio.cpp
  products/classe/etiqueta.cpp)
list(APPEND STOCK_DEPS reports_orm)
# The product form, its dialogs and the product type and grade forms.
list(APPEND STOCK_VIEW_SOURCES
  products/view/produto.cpp
  products/view/produto_paginas.cpp
  products/view/produto_consulta.cpp
  products/view/dialogos_produto.cpp
  products/view/grupo.cpp
  products/view/tpproduto.cpp
  products/view/configuracao_grupo.cpp
  products/view/manager_produto.cpp
  products/view/etiqueta.cpp
  products/view/consulta_produto.cpp
  products/view/registro.cpp)
# The product form's user reports under "Imprimir".
list(APPEND STOCK_VIEW_DEPS reports_view)
