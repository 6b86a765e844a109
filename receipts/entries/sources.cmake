# The goods receipt and its items with their calculation and item taxes, the
# entry types and the freight modes; the type copy and the session's lists;
# the entry-type form.
list(APPEND RECEIPTS_ORM_SOURCES
  entries/orm/entrada.cpp
  entries/orm/entrada_autpagto.cpp
  entries/orm/entrada_conferencia.cpp
  entries/orm/entrada_efd.cpp
  entries/orm/entrada_reparos.cpp
  entries/orm/entrada_calculo.cpp
  entries/orm/itentrada.cpp
  entries/orm/itentradamarkup.cpp
  entries/orm/listas_compra.cpp
  entries/orm/tpentrada.cpp
  entries/orm/tpfrete.cpp)
list(APPEND RECEIPTS_SOURCES
  entries/controller/aquisicao_entrada.cpp
  entries/controller/consulta_entrada.cpp
  entries/controller/copiar_entrada.cpp
  entries/controller/cte_desacordo.cpp
  entries/controller/form_entrada.cpp
  entries/controller/form_entrada_importar.cpp
  entries/controller/form_entrada_regras.cpp
  entries/controller/controller_entrada.cpp
  entries/controller/controller_entrada_gravar.cpp
  entries/controller/devolucao_entrada.cpp
  entries/controller/entrada_conformidade.cpp
  entries/controller/entrada_lote.cpp
  entries/controller/entrada_ordcompra.cpp
  entries/controller/gerar_entrada.cpp
  entries/controller/entrada_lote_medicamento.cpp
  entries/controller/lotes_compra.cpp
  entries/controller/markup_entrada.cpp
  entries/model/entrada.cpp
  entries/model/tpentrada.cpp
  entries/model/instalar.cpp)
# "Donwload XML" asks the national distribution service for the key typed.
list(APPEND RECEIPTS_DEPS einvoice)
# A receipt made from a purchase order reads the order with its items and
# payables, and moves its status through the order's status change.
list(APPEND RECEIPTS_DEPS purchasing_orm purchasing)
list(APPEND RECEIPTS_VIEW_SOURCES
  entries/view/aquisicao_tpentrada.cpp
  entries/view/consulta_entrada.cpp
  entries/view/copiar_entrada.cpp
  entries/view/cte_desacordo.cpp
  entries/view/entrada.cpp
  entries/view/gerar_entrada.cpp
  entries/view/markup_entrada.cpp
  entries/view/registro.cpp)
find_package(Qt6 REQUIRED COMPONENTS Charts)
list(APPEND RECEIPTS_VIEW_DEPS Qt6::Charts)
# "Gerar compra" of the purchase-order form runs the generate-entry dialog
# installed here.
list(APPEND RECEIPTS_VIEW_DEPS purchasing)
# A CT-e attached to an entry or imported is read by the CT-e library.
list(APPEND RECEIPTS_DEPS dfe_cte)
