// Prints the main window's actions that no module of this build implements
// yet, grouped by the menu that shows them (markdown list lines for the
// README), or their names one a line with --names, or with --menus every
// entry of the main menu by its captions ("Cadastro > Cliente"), which the
// documents' check reads to know the menu paths they may name.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "app/modulos.h"
#include "core/text.h"

namespace {

void printMenus(const orvane::app::ActionCatalogue& c, const std::vector<orvane::app::MenuEntry>& items,
                const std::string& prefix) {
  using orvane::app::MenuEntry;
  for (const MenuEntry& e : items) {
    std::string caption = e.caption;
    if (e.kind == MenuEntry::Kind::Action) {
      const orvane::app::ActionEntry* a = c.find(e.action);
      if (a == nullptr) continue;
      caption = a->caption.empty() ? a->name : a->caption;
    } else if (e.kind != MenuEntry::Kind::Submenu) {
      continue;
    }
    const std::string path = prefix.empty() ? caption : prefix + " > " + caption;
    std::printf("%s\n", path.c_str());
    if (e.kind == MenuEntry::Kind::Submenu) printMenus(c, e.items, path);
  }
}

// The menu paths of the entries that run nothing by design (inert actions bound to
// a menu entry, not to a submenu), in menu order.
void inertEntries(const orvane::app::ActionCatalogue& c, const std::vector<orvane::app::MenuEntry>& items,
                  const std::string& prefix, std::vector<std::string>& out) {
  using orvane::app::MenuEntry;
  for (const MenuEntry& e : items) {
    if (e.kind == MenuEntry::Kind::Submenu) {
      inertEntries(c, e.items, prefix.empty() ? e.caption : prefix + " > " + e.caption, out);
      continue;
    }
    if (e.kind != MenuEntry::Kind::Action) continue;
    const orvane::app::ActionEntry* a = c.find(e.action);
    if (a == nullptr || a->kind != orvane::app::ActionKind::Inert) continue;
    const std::string caption = a->caption.empty() ? a->name : a->caption;
    out.push_back(prefix.empty() ? caption : prefix + " > " + caption);
  }
}

void printInert(const orvane::app::ActionCatalogue& c) {
  std::vector<std::string> inertes;
  inertEntries(c, c.mainMenu(), "", inertes);
  if (inertes.empty()) return;
  std::printf("- %zu of them run nothing, as the main window's design has them: %s.\n", inertes.size(),
              orvane::core::join(inertes, ", ").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane::app;
  registerAllForms();
  const ActionCatalogue& c = ActionCatalogue::instance();
  if (argc > 1 && std::string(argv[1]) == "--menus") {
    printMenus(c, c.mainMenu(), "");
    return 0;
  }
  const std::vector<const ActionEntry*> pendentes = c.pending();
  if (argc > 1 && std::string(argv[1]) == "--names") {
    for (const ActionEntry* e : pendentes) std::printf("%s\n", e->name.c_str());
    return 0;
  }
  std::vector<std::string> ordem;
  std::map<std::string, std::vector<std::string>> grupos;
  int tabelas = 0;
  for (const ActionEntry* e : pendentes) {
    std::string caminho = c.menuPath(e->name);
    if (caminho.empty()) caminho = "Status bar";
    if (!grupos.count(caminho)) ordem.push_back(caminho);
    grupos[caminho].push_back(e->caption.empty() ? e->name : e->caption);
    if (e->kind == ActionKind::TableForm) ++tabelas;
  }
  if (pendentes.empty()) {
    std::printf("- Every one of the %zu entries of the main window's menus and toolbar is built.\n", c.actions().size());
    printInert(c);
    return 0;
  }
  std::printf("- %zu of the %zu entries of the main window's menus and toolbar are not built yet", pendentes.size(),
              c.actions().size());
  if (tabelas > 0) std::printf(" (%d of them open the generic table form)", tabelas);
  std::printf("; they are shown disabled:\n");
  for (const std::string& g : ordem)
    std::printf("  - %s: %s\n", g.c_str(), orvane::core::join(grupos[g], ", ").c_str());
  printInert(c);
  return 0;
}
