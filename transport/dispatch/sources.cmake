# The load dispatch: the orders a carrier takes with their products, and the
# rules of its form.
list(APPEND TRANSPORT_ORM_SOURCES dispatch/orm/ittransporte.cpp)
list(APPEND TRANSPORT_SOURCES dispatch/controller/form_transporte.cpp)
list(APPEND TRANSPORT_VIEW_SOURCES dispatch/view/transporte.cpp)
list(APPEND TRANSPORT_VIEW_DEPS invoicing_view)
