#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::app {

// What an action of the main window does when it runs.
enum class ActionKind {
  ModuleForm,  // brings a module form forward through the form manager
  TableForm,   // opens a generic table form over one table
  Window,      // an operation of the main window itself
  Utility,     // a dialog, importer or process of another module
  WebPage,     // opens an address of the installation settings in the browser
  Inert,       // runs nothing
};

// One action as the catalogue's data lists it.
struct ActionSeed {
  const char* name;
  const char* caption;
  const char* shortcut;  // portable text ("Ctrl+Alt+C"), empty for none
  const char* image;
  ActionKind kind;
  int list;
  const char* formName;
  const char* objectName;
  const char* configName;
  const char* flags;
  const char* setting;
};

struct ActionEntry {
  std::string name;
  std::string caption;
  std::string shortcut;
  std::string image;
  ActionKind kind = ActionKind::Inert;
  int list = 0;  // 0: the action manager `act`, 1: the action list `act1`
  // Module forms: the table word (the name without "act", lower case), the
  // lower-case name the form manager is asked about before the opening, the
  // object name of the form and the name handed to ConfigForm (empty: the
  // form's own).
  std::string word;
  std::string formName;
  std::string objectName;
  std::string configName;
  // Table forms: the table (the name without its first three letters).
  std::string table;
  bool passesController = false;  // the form's record controller is registered
  bool mergesBars = false;        // the form's bars join the main window's
  bool startsHidden = false;      // starts disabled and hidden
  bool builtIn = false;           // the main window itself implements it
  std::string setting;            // web pages: the setting that holds the address
};

// An entry of the main menu or of the toolbar.
struct MenuEntry {
  enum class Kind { Action, Submenu, Separator };
  Kind kind = Kind::Action;
  std::string action;   // the bound action (a submenu may have one)
  std::string caption;  // submenus
  std::string name;     // submenus: the component name
  std::vector<MenuEntry> items;
};

// The main window's action catalogue: every action with its caption,
// shortcut, image and what it opens, the menus and the toolbar, and the
// registry through which the modules that build an action make it available.
// An action that nothing implements yet is present and disabled, and listed
// by pending(): no right, company switch or login enables it.
class ActionCatalogue {
 public:
  // The process-wide catalogue.
  static ActionCatalogue& instance();

  const std::vector<ActionEntry>& actions() const { return actions_; }
  // By name, letter case ignored; null when there is no such action.
  const ActionEntry* find(std::string_view name) const;
  const std::vector<MenuEntry>& mainMenu() const { return mainMenu_; }
  const std::vector<MenuEntry>& toolbar() const { return toolbar_; }
  // The captions of the menus that lead to the action's first menu entry
  // ("Tabelas > Status"); empty when no menu shows it.
  std::string menuPath(std::string_view name) const;

  using Handler = std::function<void()>;
  // The module that builds an action gives what it runs. Unknown names raise
  // std::invalid_argument.
  void registerAction(std::string_view name, Handler handler);
  // Marks as built an action that the main window runs with the module's form
  // (module and table forms register their form factories with the view).
  void markBuilt(std::string_view name);
  // What a module registered for the action, or null.
  const Handler* handler(std::string_view name) const;
  // Whether the action can run in this build.
  bool isBuilt(std::string_view name) const;
  // Every action whose module is not built yet, in catalogue order (actions
  // that run nothing by design are not listed).
  std::vector<const ActionEntry*> pending() const;

  // Opening a record by table word (lower case) and code: the module that owns
  // the word registers what opens the record once its form is in front.
  using Opener = std::function<void(std::int64_t codigo)>;
  void registerOpener(std::string_view word, Opener opener);
  const Opener* opener(std::string_view word) const;

  // Drops every registration (tests start from the bare catalogue).
  void clearRegistrations();

 private:
  ActionCatalogue();
  int indexOf(std::string_view name) const;

  std::vector<ActionEntry> actions_;
  std::vector<MenuEntry> mainMenu_;
  std::vector<MenuEntry> toolbar_;
  std::map<std::string, int> byName_;  // lower-case name -> index
  std::map<int, Handler> handlers_;
  std::vector<bool> built_;
  std::map<std::string, Opener> openers_;
};

// Shorthands for module registrations.
void registerAction(std::string_view name, ActionCatalogue::Handler handler);
void registerOpener(std::string_view word, ActionCatalogue::Opener opener);

// The catalogue's data (catalogo_dados.cpp).
namespace catalogo_dados {
extern const ActionSeed kActions[];
extern const std::size_t kActionCount;
extern const char* const kMainMenu;
extern const char* const kToolbar;
}  // namespace catalogo_dados

// Parses the menu text of the catalogue's data: one entry a line, nested by one
// blank per level; an action name, "-" for a separator, or ">" caption "|" name
// ["|" action] for a submenu.
std::vector<MenuEntry> parseMenuText(std::string_view text);

}  // namespace orvane::app
