# The freights paid to the vehicle owners: the withholding over the owner's
# month with the income-tax table, the month recomputation in issue order,
# the carrier line's discount, advance and balance, and the owner's payable.
orvane_test(test_transport_fretes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cte/fretes_test.cpp
  DEPS transport testkit_persistence DB SERVER)
