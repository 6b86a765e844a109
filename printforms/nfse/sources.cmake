# The NFS-e family: the DANFSe print component on our report engine and its datasets.
list(APPEND PRINTFORMS_SOURCES nfse/classe/danfse_fr.cpp)
