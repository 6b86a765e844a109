# Query wrappers, the memory table and the operations on an open query.
list(APPEND PERSISTENCE_SOURCES classe/query.cpp)
