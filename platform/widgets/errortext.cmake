# The text a person reads for an error a widget caught.
list(APPEND PLATFORM_WIDGETS_SOURCES errortext.cpp)
