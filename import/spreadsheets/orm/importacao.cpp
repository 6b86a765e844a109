/*
 * Loads import definitions and their items for the session's company, and builds a fresh item list
 * from the database catalogue. Each read runs in its own short read-only transaction, closed
 * before the next step begins. Running the import itself is handed to TImportarExcel with the
 * whole object, so the header fields and the item list must be filled first.
 */
#include "import/spreadsheets/orm/importacao.h"

#include <memory>

#include "core/interaction.h"
#include "core/text.h"
#include "import/spreadsheets/controller/importar_excel.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace {
// A null column becomes an empty string, which the items use to mean "none".
std::string texto(db::Statement& st, int i) { return st.isNull(i) ? std::string() : core::trimRight(st.asString(i)); }
}  // namespace

bool TItImportacaoList::Ler(std::int32_t cdimportacao) {
  // Cleared before the read, so a reused object never mixes the items of two definitions.
  lista.clear();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select cditimportacao, cdimportacao, nmcampo, nmcelula, vlpadrao, nmtabela2, nmcampo2 from "
                   "itimportacao where cdempresa=:e and cdimportacao=:c order by cditimportacao");
  st.set("e", session().cdempresa());
  st.set("c", cdimportacao);
  st.execute();
  // The braces fill TItImportacao by position: the select list and the struct's fields must keep
  // the same order.
  while (st.fetch())
    lista.push_back({static_cast<std::int32_t>(st.asInt64(0)), static_cast<std::int32_t>(st.asInt64(1)), texto(st, 2),
                     texto(st, 3), texto(st, 4), texto(st, 5), texto(st, 6)});
  st.closeCursor();
  tr.commit();
  return !lista.empty();
}

bool TImportacao::Select(std::int32_t codigo) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select cdimportacao, cdtpimportacao, nmimportacao, nmtabela from importacao where cdempresa=:e and "
                   "cdimportacao=:c");
  st.set("e", session().cdempresa());
  st.set("c", codigo);
  st.execute();
  const bool achou = st.fetch();
  if (achou) {
    cdimportacao = static_cast<std::int32_t>(st.asInt64(0));
    cdtpimportacao = st.isNull(1) ? 0 : static_cast<std::int32_t>(st.asInt64(1));
    nmimportacao = texto(st, 2);
    nmtabela = texto(st, 3);
  }
  st.closeCursor();
  tr.commit();
  // Read after the commit, since Ler opens a transaction of its own. When no row was found, the
  // fields and items keep what they held before.
  if (achou) itimportacao.Ler(cdimportacao);
  return achou;
}

// Needs only cdimportacao and nmtabela to be set.
bool TImportacao::BuscarCampos() {
  std::vector<std::string> colunas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name=:t order by "
                     "rdb$field_position");
    // The catalogue holds unquoted names in upper case, so " produto " is looked up as "PRODUTO".
    st.set("t", core::upperAscii(core::trimBlanks(nmtabela)));
    st.execute();
    while (st.fetch()) colunas.push_back(core::lowerAscii(core::trimBlanks(st.asString(0))));
    st.closeCursor();
    tr.commit();
  }
  // The old items go even when the catalogue gives no column for the name; the list is then empty
  // and the result false.
  itimportacao.lista.clear();
  const std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Lendo colunas da tabela", 1);
  progresso->setMax(0, static_cast<double>(colunas.size()));
  for (const std::string& c : colunas) {
    progresso->step(0, c);
    TItImportacao i;
    i.cdimportacao = cdimportacao;
    i.cditimportacao = persistence::TGerar::GerarCodigo("itimportacao");
    i.nmcampo = c;
    itimportacao.lista.push_back(i);
  }
  return !itimportacao.lista.empty();
}

bool TImportacao::importar() { return TImportarExcel::Importar(*this); }

}  // namespace orvane::import
