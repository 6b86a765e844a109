// Prints the main window's actions that no module of this build implements
// yet, grouped by the menu that shows them (markdown list lines for the
// README), or their names one a line with --names.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/classe/catalogo.h"
#include "app/modulos.h"
#include "core/text.h"

int main(int argc, char** argv) {
  using namespace orvane::app;
  registerAllForms();
  const ActionCatalogue& c = ActionCatalogue::instance();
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
  std::printf("- %zu of the %zu entries of the main window's menus and toolbar are not built yet", pendentes.size(),
              c.actions().size());
  if (tabelas > 0) std::printf(" (%d of them open the generic table form)", tabelas);
  std::printf("; they are shown disabled:\n");
  for (const std::string& g : ordem)
    std::printf("  - %s: %s\n", g.c_str(), orvane::core::join(grupos[g], ", ").c_str());
  return 0;
}
