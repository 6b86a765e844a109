list(APPEND PERSISTENCE_SOURCES model/firedacarraydml.cpp)
