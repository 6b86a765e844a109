# Voiding a range of NF-e numbers: the voided ranges (records), the controller
# that checks the range and records the voided invoices, and its dialog.
list(APPEND EINVOICE_ORM_SOURCES voiding/orm/saidainutilizacao.cpp)
list(APPEND EINVOICE_SOURCES voiding/controller/saida_inutilizacao.cpp)
list(APPEND EINVOICE_VIEW_SOURCES voiding/view/dlginutilizarnfe.cpp voiding/view/campos_inutilizacao.cpp)
