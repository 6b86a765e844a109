# The cargo-insurance endorsement of the CT-e through the endorsement component.
list(APPEND TRANSPORT_SOURCES insurance/controller/faturamento_averbacao.cpp)
list(APPEND TRANSPORT_DEPS dfe_ane)
