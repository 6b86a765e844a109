# The billing-run, production-request, chemical-run and metrology searches.
list(APPEND UI_SOURCES search/controller/localizar_faturamento.cpp search/controller/localizar_requisicaoproducao.cpp
  search/controller/localizar_corridaquimica.cpp search/controller/localizar_metrologia.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_faturamento.cpp search/view/localizar_requisicaoproducao.cpp
  search/view/localizar_corridaquimica.cpp search/view/localizar_metrologia.cpp)
