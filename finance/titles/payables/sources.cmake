# The payable title with its approvals and history, the settlement rows, the
# payment means and what the money records share.
list(APPEND FINANCE_TITLES_ORM_SOURCES
  titles/payables/orm/valores.cpp
  titles/payables/orm/autpagto.cpp
  titles/payables/orm/baixa.cpp
  titles/payables/orm/tpcobranca.cpp
  titles/payables/orm/registros.cpp)
# The payable model and controller, and the rules of the payable form.
list(APPEND FINANCE_TITLES_SOURCES
  titles/payables/model/autpagto.cpp
  titles/payables/controller/autpagto.cpp
  titles/payables/controller/frm_autpagto.cpp
  titles/payables/controller/consulta_autpagto.cpp)
# The payable form and the payables report screen.
list(APPEND FINANCE_TITLES_VIEW_SOURCES titles/payables/view/autpagto.cpp titles/payables/view/autpagto.h
  titles/payables/view/consulta_autpagto.cpp titles/payables/view/consulta_autpagto.h)
