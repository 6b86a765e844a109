list(APPEND PERSISTENCE_SOURCES classe/gerar.cpp model/tp.cpp)
