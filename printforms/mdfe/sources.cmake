# The MDF-e family: the DAMDFE print component with the twenty datasets of its
# templates (the manifest and its events). Built apart from the other families'
# units: their file-local helpers share names.
list(APPEND PRINTFORMS_SOURCES mdfe/classe/damdfe_dados.cpp mdfe/classe/damdfe_fr.cpp)
set_source_files_properties(mdfe/classe/damdfe_dados.cpp mdfe/classe/damdfe_fr.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
