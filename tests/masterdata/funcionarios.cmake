# Employees: the records, the code change and the save rules of the form.
orvane_test(test_masterdata_funcionarios
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/company/model_funcionario_test.cpp
  DEPS masterdata testkit_persistence DB)
