# The main window: the action catalogue, opening records, the company's module
# switches and the rights on forms (headless), and the window with its form
# manager (Qt).
list(APPEND APP_SOURCES
  classe/icones.cpp
 )
list(APPEND APP_ORM_SOURCES)
list(APPEND APP_VIEW_SOURCES)
list(APPEND APP_VIEW_DEPS platform_widgets)

# Prints the main window's actions that no module builds yet (scripts/update-readme).
add_executable(orvane-pending pending.cpp)
target_link_libraries(orvane-pending PRIVATE app app_view app_modules)
