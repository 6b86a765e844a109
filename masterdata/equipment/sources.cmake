# Brands, models, equipment types and equipment.
list(APPEND MASTERDATA_ORM_SOURCES equipment/orm/equipamento.cpp)
