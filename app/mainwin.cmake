# The main window: the icons of the catalogue's actions (the catalogue, the
# rights on forms and the form manager are in session/).
list(APPEND APP_SOURCES classe/icones.cpp)
list(APPEND APP_VIEW_DEPS platform_widgets)

# Prints the main window's actions that no module builds yet (scripts/update-readme).
add_executable(orvane-pending pending.cpp)
target_link_libraries(orvane-pending PRIVATE app app_view app_modules)
