orvane_test(test_persistence_helpers
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_xregistro.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_where.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_validacao.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_dataset.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/empresas_usuario_test.cpp
  DEPS testkit_persistence DB SERVER)
