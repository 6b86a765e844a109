/*
 * Maps workflow stages and their users to the tables "etapa" and "etapausuario", and turns a
 * stage's users into recipient lists. A stage starts with an empty user list; Ler fills it for one
 * stage, and ListaEmail and Listacdusuario then work on what was read.
 */
#include "messaging/email/orm/etapa.h"

#include "session/orm/usuario.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::messaging {

using namespace persistence;

const RecordMeta& TEtapaUsuario::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEtapaUsuario::cdetapausuario, "cdetapausuario", Pk));
    c.push_back(col(&TEtapaUsuario::cdetapa, "cdetapa", FK));
    c.push_back(col(&TEtapaUsuario::cdusuario, "cdusuario", FK));
    return RecordMeta("etapausuario", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TEtapaUsuario>(); });
  }();
  return meta;
}

// Limited to the session's company; ordering by the key keeps the recipient lists in a stable
// order.
bool TetapausuarioList::Ler(std::int64_t codigo) {
  return LerSql("select * from etapausuario where cdempresa=" + std::to_string(session().cdempresa()) +
                " and cdetapa=" + std::to_string(codigo) + " order by cdetapausuario");
}

std::string TetapausuarioList::ListaEmail(const app::TUsuarioList& usuarios) const {
  std::string lista;
  for (const auto& u : items) {
    // An address of blanks counts as none. Addresses "a", " " and "b" give "a;b", with no empty
    // entry.
    const std::string e = core::trimBlanks(usuarios.email(u->cdusuario));
    if (e.empty()) continue;
    lista += (lista.empty() ? "" : ";") + e;
  }
  return lista;
}

// The separator is a lone carriage return, without a line feed: codes 7 and 12 give "7\r12". An
// empty list gives an empty text.
std::string TetapausuarioList::Listacdusuario() const {
  std::string lista;
  for (const auto& u : items) lista += (lista.empty() ? "" : "\r") + std::to_string(u->cdusuario);
  return lista;
}

// The list is created here so that a new stage never holds a null pointer. It is not a column in
// Meta.
TEtapa::TEtapa() : etapausuario(std::make_unique<TetapausuarioList>()) {}
TEtapa::~TEtapa() = default;

const RecordMeta& TEtapa::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEtapa::cdetapa, "cdetapa", Pk));
    c.push_back(col(&TEtapa::nmetapa, "nmetapa"));
    c.push_back(col(&TEtapa::nunivel, "nunivel"));
    c.push_back(col(&TEtapa::nuordem, "nuordem"));
    c.push_back(col(&TEtapa::bodtsaida, "bodtsaida"));
    c.push_back(col(&TEtapa::bohrsaida, "bohrsaida"));
    c.push_back(col(&TEtapa::cdeventoemail, "cdeventoemail", FK));
    c.push_back(col(&TEtapa::cdeventoemailmensagem, "cdeventoemailmensagem", FK));
    return RecordMeta("etapa", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TEtapa>(); });
  }();
  return meta;
}

}  // namespace orvane::messaging
