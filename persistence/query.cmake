# Query wrappers, the memory table and the operations on an open query.
list(APPEND PERSISTENCE_SOURCES classe/query.cpp)
# "Table X changed", for the lists that keep rows of a table.
list(APPEND PERSISTENCE_SOURCES classe/aviso_tabela.cpp)
