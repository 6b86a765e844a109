# The main window's pieces of the screen layer: action lists with their execute
# event, bar managers that merge a module form's bars, the status bar of panels
# and the application's look.
list(APPEND PLATFORM_WIDGETS_SOURCES actionlist.cpp barmanager.cpp panelbar.cpp skins.cpp)
