# Vehicles as the transport screens use them: the plate of a document, the
# RNTRC check, the status and kind seeding and the copies from another company.
list(APPEND TRANSPORT_SOURCES vehicles/model/veiculo.cpp)
list(APPEND TRANSPORT_ORM_SOURCES vehicles/orm/stveiculo.cpp)
