# Report definitions: the records of report, reportuser, streport and tpreport,
# the user reports' list, the report model and the text-report helper.
list(APPEND REPORTS_ORM_SOURCES definitions/orm/report.cpp)
list(APPEND REPORTS_SOURCES definitions/model/modelreport.cpp)
