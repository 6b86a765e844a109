# The documents the distribution service hands the company: the keys, packets
# and manifestation events (records), the query that stores them and the
# manager screen "Distribuição DFE".
list(APPEND EINVOICE_ORM_SOURCES distribution/orm/chavedfe.cpp)
list(APPEND EINVOICE_SOURCES distribution/controller/distribuicao.cpp)
list(APPEND EINVOICE_VIEW_SOURCES distribution/view/managerdistribuicaodfe.cpp)
