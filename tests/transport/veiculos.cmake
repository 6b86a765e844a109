# The vehicle operations of the transport screens against a database copy.
orvane_test(test_transport_veiculos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vehicles/model_veiculo_test.cpp
  DEPS transport testkit_persistence DB SERVER)
