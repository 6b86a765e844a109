# Routes: the delivery circuits with their kinds, stops and delivery values,
# the customer import from a text file, and the route form.
list(APPEND TRANSPORT_ORM_SOURCES routes/orm/rota.cpp)
list(APPEND TRANSPORT_VIEW_SOURCES routes/view/rota.cpp)
list(APPEND TRANSPORT_SOURCES routes/model/importar.cpp)
