# Customers on screen, headless part: code change, renumbering and copy, the
# save rules and field checks of the customer form, the history queries; the
# supplier model with its IQF rating.
list(APPEND MASTERDATA_SOURCES
  customers/referencias.cpp
  customers/codigocliente.cpp
  customers/consultacliente.cpp)
list(APPEND MASTERDATA_SOURCES
  suppliers/modelfornecedor.cpp)
# The save rules and field checks work on the record-form controller.
list(APPEND MASTERDATA_SOURCES customers/cadastrocliente.cpp customers/localizarcliente.cpp customers/novocliente.cpp customers/dialogoscliente.cpp)
list(APPEND MASTERDATA_DEPS ui)
