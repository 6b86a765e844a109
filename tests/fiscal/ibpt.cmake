# The IBPT table update against the MariaDB server of scripts/services, and the
# DIFAL share.
orvane_test(test_fiscal_ibpt
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/ibpt_update_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/difal_test.cpp
  DEPS fiscal_taxrules DB SERVER)
