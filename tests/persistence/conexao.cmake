orvane_test(test_persistence_conexao SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/conexao_test.cpp DEPS testkit_persistence database_schema DB SERVER)
