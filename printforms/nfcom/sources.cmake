# The NFCom family: the DANFCom and the NFCom event page, whose layouts are built in
# code on the report engine's bands. Built apart from the other families' units:
# their file-local helpers share names.
list(APPEND PRINTFORMS_SOURCES nfcom/classe/danfcom_rl.cpp)
set_source_files_properties(nfcom/classe/danfcom_rl.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
