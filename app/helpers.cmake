# Files in blob tables and file dialogs, the postal-code lookup, the HTML
# conversion and the general routines that use the session or the system.
list(APPEND APP_SOURCES
 )
list(APPEND APP_DEPS platform_net)
