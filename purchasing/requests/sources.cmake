# Purchase requests: new requests, copies, the quotation of a request's items,
# what a save and a delete give back, the revision row and what the stock
# screens reach of purchasing (the requisitions' links, the move generation
# dialog's purchase documents); the approval signature of the processes.
list(APPEND PURCHASING_SOURCES requests/model/solicitacao.cpp requests/controller/solicitacao.cpp
  requests/controller/servicos_estoque.cpp approval/controller/assinatura_processo.cpp)
# The requisitions and the move generation dialog of stock, which these
# operations reach, linked once the library stands.
cmake_language(DEFER CALL target_link_libraries purchasing PUBLIC stock)
# The purchase-request form and the request made of a production order's materials.
list(APPEND PURCHASING_SOURCES requests/controller/gerar_solicitacao.cpp)
list(APPEND PURCHASING_VIEW_SOURCES requests/view/solicitacao.cpp requests/view/dialogo_gerar_solicitacao.cpp)
