# The point of sale "PDV": the counter sale's rules and the NFC-e it issues
# (controller), and its screen (view).
list(APPEND EINVOICE_SOURCES pdv/controller/faturamento_nfce.cpp)
list(APPEND EINVOICE_VIEW_SOURCES pdv/view/faturamento_nfce.cpp pdv/view/faturamento_nfce_acoes.cpp)
