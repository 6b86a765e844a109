orvane_test(test_persistence_gerar SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gerar_test.cpp DEPS testkit_persistence DB SERVER)
