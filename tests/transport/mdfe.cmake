# The cargo manifest: its record and detail lists against the database, the
# recount, payment and route checks, the cancellation, the copy, the
# manifests made from a CT-e or an NF-e and the XML export.
orvane_test(test_transport_mdfe
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mdfe/orm_mdfe_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mdfe/controller_mdfe_test.cpp
  DEPS transport testkit_persistence DB SERVER)
