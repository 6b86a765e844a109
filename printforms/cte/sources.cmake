# The CT-e family: the DACTE base and print component with the thirty datasets of
# its templates (the document, its events and a number voiding). Built apart from
# the other families' units: their file-local helpers share names.
list(APPEND PRINTFORMS_SOURCES cte/classe/dacte_class.cpp cte/classe/dacte_dados.cpp cte/classe/dacte_fr.cpp)
set_source_files_properties(cte/classe/dacte_dados.cpp cte/classe/dacte_fr.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
