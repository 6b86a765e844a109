# Customers: the person base, the customer record with its detail lists and
# the registration of every person record; the customer model (credit and
# payment-history figures, checks, partner checks, code changes and the columns
# that hold a person's code); the customer form's save and field rules, its
# history queries, the quick new-customer and new-supplier rules and the small
# customer dialogs; their Qt forms (the customer and supplier searches are
# ui/search/, with the other search dialogs).
list(APPEND MASTERDATA_ORM_SOURCES
  customers/orm/pessoa.cpp
  customers/orm/cliente.cpp
  customers/orm/pessoas.cpp)
list(APPEND MASTERDATA_SOURCES
  customers/model/cliente.cpp
  customers/model/itproprietario.cpp
  customers/model/referencias.cpp
  customers/model/codigo_cliente.cpp
  customers/model/itcontcliente.cpp
  customers/controller/cadastro_cliente.cpp
  customers/controller/consulta_cliente.cpp
  customers/controller/relatorio_cliente.cpp
  customers/controller/dialogos_cliente.cpp
  customers/controller/novo_cliente.cpp
  customers/controller/validar_pessoa.cpp)
# The save rules and field checks work on the record-form controller.
list(APPEND MASTERDATA_DEPS ui)
list(APPEND MASTERDATA_VIEW_SOURCES
  customers/view/form_pessoa.cpp
  customers/view/cliente.cpp
  customers/view/dialogos_cliente.cpp
  customers/view/novo_pessoa.cpp
  customers/view/consulta_cliente.cpp
  customers/view/funcoes_catalogo.cpp)
list(APPEND MASTERDATA_VIEW_DEPS hr_orm ui_view session_view platform_widgets)
# The query screens print through the print form.
list(APPEND MASTERDATA_VIEW_DEPS reports)
# Compiled on their own, so the batches of the other sources stay as they were.
set_source_files_properties(customers/model/itcontcliente.cpp customers/controller/relatorio_cliente.cpp
  customers/view/consulta_cliente.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND MASTERDATA_VIEW_DEPS reports_view)
