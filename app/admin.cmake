# Administration: the security manager with its property dialogs, and the
# release and support-ticket dialog with the approximate-tax refresh. The
# security rules (list fills, look-ups, links, rights rows, deletions, the
# dialogs' saves) are Qt-free in the session library; the release rules use
# the tax-table update of the fiscal library, so they are a library of their
# own above it. The windows and dialogs open through the shared form base and
# the dialogs' runner of ui: a screen library above ui_view.
list(APPEND APP_SOURCES classe/manageruser.cpp)
set(APP_ADMIN_SOURCES classe/dialogo_release.cpp)
set(APP_ADMIN_VIEW_SOURCES view/manageruser.cpp view/dialogos_seguranca.cpp view/dialogo_release.cpp)
