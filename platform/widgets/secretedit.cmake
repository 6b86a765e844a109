# The edit of a secret kept protected in its field.
list(APPEND PLATFORM_WIDGETS_SOURCES secretedit.cpp)
