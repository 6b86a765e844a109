list(APPEND PERSISTENCE_SOURCES classe/conexaoclientserver.cpp model/main.cpp model/instalacao.cpp)
