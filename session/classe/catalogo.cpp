/*
 * Builds the catalogue of the main window's actions from static tables and keeps the handlers and
 * openers registered for them. The constructor copies the entries, indexes them by lower-case
 * name, parses the menu and toolbar texts and then sets the initial built state. An action's
 * position in actions_ is the key shared by byName_, built_ and handlers_, so lookups by name go
 * through indexOf and ignore case. Openers are kept apart, under their own lower-case words.
 */
#include "session/classe/catalogo.h"

#include <stdexcept>

#include "core/text.h"

namespace orvane::app {

namespace {

// Null flags count as none, and the letters are case-sensitive.
bool hasFlag(const char* flags, char f) {
  for (const char* p = flags; p && *p; ++p)
    if (*p == f) return true;
  return false;
}

// Lines of the menu text with their depth (leading blanks); empty lines skipped.
struct Line {
  int depth;
  std::string text;
};

// Reads the entries of one depth and returns at the first shallower line or at the end. The index
// is shared by reference, so the caller resumes where the nested level stopped: with depths 0 (a
// submenu), 1, 0, the inner call takes the second line and leaves i at 2 for the outer loop.
std::vector<MenuEntry> parseLevel(const std::vector<Line>& lines, std::size_t& i, int depth) {
  std::vector<MenuEntry> out;
  while (i < lines.size() && lines[i].depth >= depth) {
    // Deeper lines are valid only right after a submenu, whose recursive call consumes them; any
    // still seen here have no parent.
    if (lines[i].depth > depth) throw std::invalid_argument("menu text: unexpected indentation at " + lines[i].text);
    const std::string& t = lines[i].text;
    // Advanced before the recursion so that the nested level starts at the first child; t still
    // refers to the submenu's own line.
    ++i;
    MenuEntry e;
    if (t == "-") {
      e.kind = MenuEntry::Kind::Separator;
    } else if (!t.empty() && t[0] == '>') {
      std::vector<std::string> parts = core::split(std::string_view(t).substr(1), '|');
      if (parts.size() < 2) throw std::invalid_argument("menu text: a submenu needs a caption and a name: " + t);
      e.kind = MenuEntry::Kind::Submenu;
      e.caption = parts[0];
      e.name = parts[1];
      if (parts.size() > 2) e.action = parts[2];
      e.items = parseLevel(lines, i, depth + 1);
    } else {
      e.kind = MenuEntry::Kind::Action;
      e.action = t;
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Depth-first search where the first match in menu order wins. The name must already be in lower
// case. On success path holds the captions leading to the match; on failure it is left as it came,
// because each pushed caption is popped again.
bool findPath(const std::vector<MenuEntry>& items, const std::string& lowerName, std::vector<std::string>& path) {
  for (const MenuEntry& e : items) {
    if (e.kind == MenuEntry::Kind::Action && core::lowerAscii(e.action) == lowerName) return true;
    if (e.kind == MenuEntry::Kind::Submenu) {
      // A submenu can carry an action itself; its own caption then ends the path, whereas a plain
      // action adds none.
      if (!e.action.empty() && core::lowerAscii(e.action) == lowerName) {
        path.push_back(e.caption);
        return true;
      }
      path.push_back(e.caption);
      if (findPath(e.items, lowerName, path)) return true;
      path.pop_back();
    }
  }
  return false;
}

}  // namespace

std::vector<MenuEntry> parseMenuText(std::string_view text) {
  std::vector<Line> lines;
  for (const std::string& raw : core::split(text, '\n')) {
    // The count of leading blanks is the depth, one blank per level: two blanks before a name give
    // depth 2.
    std::size_t n = raw.find_first_not_of(' ');
    if (n == std::string::npos) continue;
    lines.push_back({static_cast<int>(n), core::trimRight(raw.substr(n))});
  }
  std::size_t i = 0;
  std::vector<MenuEntry> out = parseLevel(lines, i, 0);
  if (i != lines.size()) throw std::invalid_argument("menu text: unexpected indentation");
  return out;
}

ActionCatalogue& ActionCatalogue::instance() {
  // Built on the first call, so a malformed menu text throws from there.
  static ActionCatalogue catalogue;
  return catalogue;
}

ActionCatalogue::ActionCatalogue() {
  using namespace catalogo_dados;
  actions_.reserve(kActionCount);
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const ActionSeed& s = kActions[i];
    ActionEntry e;
    e.name = s.name;
    e.caption = s.caption;
    e.shortcut = s.shortcut;
    e.image = s.image;
    e.kind = s.kind;
    e.list = s.list;
    e.formName = s.formName;
    e.objectName = s.objectName;
    e.configName = s.configName;
    e.passesController = hasFlag(s.flags, 'C');
    e.mergesBars = hasFlag(s.flags, 'M');
    e.builtIn = hasFlag(s.flags, 'B');
    e.startsHidden = hasFlag(s.flags, 'H');
    e.setting = s.setting;
    // The first three characters are dropped, so "actClientes" would give "clientes", in lower
    // case as the opener keys are; the table name below keeps its case. A name shorter than three
    // characters throws std::out_of_range.
    if (e.kind == ActionKind::ModuleForm) e.word = core::lowerAscii(e.name.substr(3));
    if (e.kind == ActionKind::TableForm) e.table = e.name.substr(3);
    // Taken before the push, the size is the position this entry will get. If two names differ
    // only in case, emplace keeps the first.
    byName_.emplace(core::lowerAscii(e.name), static_cast<int>(actions_.size()));
    actions_.push_back(std::move(e));
  }
  mainMenu_ = parseMenuText(kMainMenu);
  toolbar_ = parseMenuText(kToolbar);
  // Has to follow the loop, since it sizes built_ to the number of actions.
  clearRegistrations();
}

int ActionCatalogue::indexOf(std::string_view name) const {
  auto it = byName_.find(core::lowerAscii(name));
  return it == byName_.end() ? -1 : it->second;
}

const ActionEntry* ActionCatalogue::find(std::string_view name) const {
  int i = indexOf(name);
  return i < 0 ? nullptr : &actions_[static_cast<std::size_t>(i)];
}

std::string ActionCatalogue::menuPath(std::string_view name) const {
  std::vector<std::string> path;
  // The result is empty both for an action absent from the menu and for one at the top level.
  if (!findPath(mainMenu_, core::lowerAscii(name), path)) return {};
  return core::join(path, " > ");
}

void ActionCatalogue::registerAction(std::string_view name, Handler handler) {
  int i = indexOf(name);
  if (i < 0) throw std::invalid_argument("the main window has no action " + std::string(name));
  handlers_[i] = std::move(handler);
  built_[static_cast<std::size_t>(i)] = true;
}

void ActionCatalogue::markBuilt(std::string_view name) {
  int i = indexOf(name);
  if (i < 0) throw std::invalid_argument("the main window has no action " + std::string(name));
  built_[static_cast<std::size_t>(i)] = true;
}

const ActionCatalogue::Handler* ActionCatalogue::handler(std::string_view name) const {
  // An unknown name gives -1, which registerAction never stores as a key, so the search simply
  // misses.
  auto it = handlers_.find(indexOf(name));
  return it == handlers_.end() || !it->second ? nullptr : &it->second;
}

bool ActionCatalogue::isBuilt(std::string_view name) const {
  int i = indexOf(name);
  return i >= 0 && built_[static_cast<std::size_t>(i)];
}

// Inert entries are left out, as they are not waiting for an implementation.
std::vector<const ActionEntry*> ActionCatalogue::pending() const {
  std::vector<const ActionEntry*> out;
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!built_[i] && actions_[i].kind != ActionKind::Inert) out.push_back(&actions_[i]);
  return out;
}

// The word is not checked against the actions, and registering it again replaces the opener.
void ActionCatalogue::registerOpener(std::string_view word, Opener opener) {
  openers_[core::lowerAscii(word)] = std::move(opener);
}

const ActionCatalogue::Opener* ActionCatalogue::opener(std::string_view word) const {
  auto it = openers_.find(core::lowerAscii(word));
  return it == openers_.end() || !it->second ? nullptr : &it->second;
}

void ActionCatalogue::clearRegistrations() {
  handlers_.clear();
  openers_.clear();
  built_.assign(actions_.size(), false);
  // Built-in actions count as built without any handler.
  for (std::size_t i = 0; i < actions_.size(); ++i) built_[i] = actions_[i].builtIn;
}

void registerAction(std::string_view name, ActionCatalogue::Handler handler) {
  ActionCatalogue::instance().registerAction(name, std::move(handler));
}

void registerOpener(std::string_view word, ActionCatalogue::Opener opener) {
  ActionCatalogue::instance().registerOpener(word, std::move(opener));
}

}  // namespace orvane::app
