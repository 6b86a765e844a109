# The record-form controller with its saving, lookup and screen rules, the
# form controller, the per-user grid layouts and the column set-up of editable
# grids, the grid export, and the form helpers shared by every form: the lists
# of chosen codes, the lookup buttons of data-bound code fields and the
# validation of customer and carrier codes typed into them (the records come
# from masterdata_orm, which sits below this library), the account and
# cost-centre checks the accounting subsystem installs; the shared pieces of
# every record form on screen, and the report screen the report forms share.
list(APPEND UI_ORM_SOURCES record/orm/usuario_grid.cpp)
list(APPEND UI_SOURCES
  record/classe/registro.cpp
  record/classe/registro_gravar.cpp
  record/classe/registro_regras.cpp
  record/classe/registro_localizar.cpp
  record/classe/form_rights.cpp
  record/classe/colunas.cpp
  record/classe/lista_codigos.cpp
  record/classe/validar_pessoa.cpp
  record/classe/servicos_contabeis.cpp
  record/classe/botoes_campo.cpp
  record/classe/cadastro_faltante.cpp
  record/controller/form.cpp
  record/controller/cxgrid.cpp
  record/controller/exportar.cpp)
list(APPEND UI_VIEW_SOURCES
  record/view/exportar.cpp
  record/view/exportar_dados.cpp
  record/view/frm.cpp
  record/view/linhas_config.cpp
  record/view/lista_codigos.cpp
  record/view/form_registro.cpp record/view/campos_valor.h
  record/view/cadastro.cpp
  record/view/record_form_window.cpp
  record/view/form_tipo.cpp
  record/view/tela_relatorio.cpp)
# The document fields the sales, purchase, receipt, production and transport forms
# share (header pairs, the customer group, pages, item columns).
list(APPEND UI_VIEW_SOURCES record/view/campos_documento.cpp record/view/campos_documento.h)
