#include "fiscal/taxrules/controller/ibpt_update.h"

#include <stdexcept>
#include <string>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "fiscal/taxrules/model/tabelaibttax.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/webdb.h"

namespace orvane::fiscal {

namespace db = platform::db;

namespace {

// Runs a read of the web database; its failure says what could not be read.
template <class F>
auto lerWeb(F&& ler) {
  try {
    return ler();
  } catch (const db::DbError& e) {
    // The web database's failure in the person's words, after what it stopped
    // (a text of the data layer's own, shown as it is).
    throw db::DbError(e.kind(), 0,
                      std::string("Não foi possível ler a Tabela IBT Tax do banco de dados web.\r") +
                          persistence::MensagemErroBanco(e));
  }
}

}  // namespace

bool updateIbptTable(core::Interaction& person, db::WebConnection& consite, std::int32_t cduf) {
  // Without a state no row would be read, and the version would still be
  // stored as if its rows were.
  if (cduf <= 0) throw core::ValidationError("A empresa não tem UF: a Tabela IBT Tax não pode ser atualizada.");

  TVersaoIbttax versao;
  if (!lerWeb([&] { return TModelversaoibttax::UltimaVersaoWeb(consite, versao); })) {
    person.inform("Não há versão da Tabela IBT Tax no banco de dados web.");
    return false;
  }
  if (TModelversaoibttax::versaoatualizada(versao.nmversaoibttax)) {
    person.inform("Tabela IBT Tax já está atualizada.");
    return false;
  }
  const db::WebResult linhas = lerWeb([&] {
    return consite.query("select * from tabelaibttax where cduf = :cduf and cdversao = :cdversao",
                         {{"cduf", cduf}, {"cdversao", versao.cdversaoibttax}});
  });

  // The rows and the version they belong to are stored together: the version
  // that was read, so a newer one published meanwhile is not taken as stored.
  db::Transaction tr(persistence::session().confire());
  const bool tabela = TModelTabelaIBTTax::Atualizar(linhas, tr);
  const bool gravada = TModelversaoibttax::Atualizar(versao, tr);
  tr.commit();
  if (tabela && gravada) person.inform("Tabela IBT Tax atualizada.");
  return tabela && gravada;
}

bool updateIbptTable() {
  app::TSessao* s = app::TSessao::instance();
  if (!s) throw std::logic_error("Não há sessão.");
  return updateIbptTable(s->interaction(), s->consite(), s->empresa.cduf);
}

}  // namespace orvane::fiscal
