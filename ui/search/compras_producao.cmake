# The item pickers' list of chosen items; the goods-receipt, purchase-order, purchase-order lot,
# purchase-request, material-order, billing-run, production-request, chemical-run,
# metrology, rental, equipment, contract, CT-e, load-dispatch, MDF-e and CIOT searches.
list(APPEND UI_SOURCES search/controller/itens_escolhidos.cpp search/controller/localizar_entrada.cpp
  search/controller/localizar_ordcompra.cpp search/controller/localizar_itordcompra.cpp
  search/controller/localizar_solicitacao.cpp search/controller/localizar_pedidomaterial.cpp
  search/controller/localizar_faturamento.cpp search/controller/localizar_requisicaoproducao.cpp
  search/controller/localizar_corridaquimica.cpp search/controller/localizar_metrologia.cpp
  search/controller/localizar_locacao.cpp search/controller/localizar_equipamento.cpp
  search/controller/localizar_contrato.cpp search/controller/localizar_cte.cpp
  search/controller/localizar_mdfe.cpp)
list(APPEND UI_VIEW_SOURCES search/view/seletor_itens.cpp search/view/localizar_entrada.cpp
  search/view/localizar_ordcompra.cpp search/view/localizar_itordcompra.cpp
  search/view/localizar_solicitacao.cpp search/view/localizar_pedidomaterial.cpp
  search/view/localizar_faturamento.cpp search/view/localizar_requisicaoproducao.cpp
  search/view/localizar_corridaquimica.cpp search/view/localizar_metrologia.cpp
  search/view/localizar_locacao.cpp search/view/localizar_equipamento.cpp
  search/view/localizar_contrato.cpp search/view/localizar_cte.cpp
  search/view/localizar_mdfe.cpp)
