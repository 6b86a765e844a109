#include "persistence/sessioncontext.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "platform/db/fielddef.h"
#include "platform/db/query.h"

namespace orvane::persistence {
namespace {
SessionContext* current = nullptr;

// The captions of the session's column catalogue (`campo`: the short display
// name, else the display name), by upper-case column name, read once.
std::optional<std::map<std::string, std::string>> legendas;

const std::map<std::string, std::string>& legendasDoCatalogo() {
  if (!legendas) {
    legendas.emplace();
    try {
      platform::db::Query q(current->confire());
      q.open("select nmcampo, nmdisplayabrev, nmdisplay from campo");
      for (q.first(); !q.eof(); q.next()) {
        std::string t = core::trimBlanks(q.field("nmdisplayabrev").asString());
        if (t.empty()) t = core::trimBlanks(q.field("nmdisplay").asString());
        if (!t.empty()) (*legendas)[core::upperAscii(core::trimBlanks(q.field("nmcampo").asString()))] = t;
      }
    } catch (const std::exception&) {
      // A database without the catalogue: the columns go by their names.
    }
  }
  return *legendas;
}

// A column's caption on screen when it has none of its own: the catalogue's;
// for a column named after a catalogued table, "cd" + table its name
// ("Tipo Frete") and "nm" + table "Nome"; empty otherwise.
std::string legendaDoCatalogo(std::string_view coluna) {
  if (!current) return {};
  const std::string n = core::upperAscii(core::trimBlanks(coluna));
  if (std::string t = legendaDoCampo(n); !t.empty()) return t;
  if (n.size() > 2 && (n.compare(0, 2, "CD") == 0 || n.compare(0, 2, "NM") == 0)) {
    const TTabelaList& tabelas = current->tabelas();
    const std::string tabela = core::lowerAscii(n.substr(2));
    if (const int i = tabelas.indiceNome(tabela); i >= 0) {
      if (n[0] == 'N') return "Nome";
      const std::string& exibe = tabelas[static_cast<std::size_t>(i)].nmexibe;
      if (!exibe.empty()) return exibe;
    }
  }
  return {};
}

}  // namespace

SessionContext& session() {
  if (!current) throw std::logic_error("Nenhuma sessão ativa.");
  return *current;
}

bool hasSession() { return current != nullptr; }

std::string legendaDoCampo(std::string_view coluna) {
  if (!current) return {};
  const auto& l = legendasDoCatalogo();
  auto it = l.find(core::upperAscii(core::trimBlanks(coluna)));
  return it == l.end() ? std::string() : it->second;
}

void setSession(SessionContext* context) {
  current = context;
  legendas.reset();
  platform::db::setCaptionCatalogue(context ? platform::db::CaptionCatalogue(&legendaDoCatalogo)
                                            : platform::db::CaptionCatalogue());
}

}  // namespace orvane::persistence
