# The system's functions for report templates.
list(APPEND REPORTS_SOURCES functions/classe/fast_functions.cpp)
