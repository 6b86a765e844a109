# The NF-e family: the DANFE and DANFC-e classes and text builders, the datasets of
# their templates and the print components.
list(APPEND PRINTFORMS_SOURCES nfe/classe/danfe_textos.cpp nfe/classe/danfe_class.cpp nfe/classe/danfe_dados.cpp nfe/classe/danfe_fr.cpp)
