list(APPEND PERSISTENCE_SOURCES logtrigger.cpp)
