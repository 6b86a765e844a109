# The NF-e and NFC-e issue road of an outgoing invoice: the filler that turns
# the invoice into the document and the controller that signs, stores, sends
# and records it.
list(APPEND EINVOICE_SOURCES issue/zazi/nfe_gerar.cpp issue/controller/faturamento_nfe.cpp)
