# The stored-report runner and the criteria text of the condition texts.
list(APPEND REPORTS_SOURCES runner/classe/imp_repor.cpp runner/classe/criterio_report.cpp)
