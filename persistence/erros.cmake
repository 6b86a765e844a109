# What a person reads of an error of the database.
list(APPEND PERSISTENCE_SOURCES
  rotina/erro_banco.cpp)
