#pragma once
// The icons of the main window's entries: names of a freedesktop icon theme,
// chosen by what an entry opens. Qt-free; the window turns the names into icons.
#include <string>

namespace orvane::app {

struct ActionEntry;

// The theme the program uses when the desktop names none (shipped by Debian
// as adwaita-icon-theme).
inline constexpr const char* kTemaIcones = "Adwaita";

// The theme icon of an action: its own when the entry has one, else the one of
// its kind of entry in the module (top menu) it sits in, else the one of its
// catalogue image. Empty when none applies (the window then uses the style's
// icon of its image).
std::string NomeIconeAcao(const ActionEntry& acao);
// The icon of a submenu placed on the toolbar, by its component name.
std::string NomeIconeSubmenu(const std::string& nome);

}  // namespace orvane::app
