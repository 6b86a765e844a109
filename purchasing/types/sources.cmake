# The purchasing type forms (purchase-order, quotation and request types):
# their copies, defaults and checks, and the forms on the shared type form.
list(APPEND PURCHASING_SOURCES types/controller/tipos_compra.cpp)
list(APPEND PURCHASING_VIEW_SOURCES types/view/tpordcompra.cpp types/view/tppedidomaterial.cpp
  types/view/tpsolicitacao.cpp)
