/*
 * Copies a production-order type inside the database and words the notice about types that hide
 * the product. The copy takes its column list from the Firebird catalogue, so a new settings
 * column is carried over without a change here.
 */
#include "production/orders/controller/tpordproducao.h"

#include <string>
#include <vector>

#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

std::int32_t TControllerTpOrdproducao::Copiar(std::int32_t cdtpordproducao) {
  const std::int64_t empresa = session().cdempresa();
  // Checked first, so an unknown type draws no code from the generator.
  if (TGetSQL::getInt("SELECT COUNT(*) FROM TPORDPRODUCAO WHERE CDEMPRESA=:E AND CDTPORDPRODUCAO=:T",
                      {{"E", empresa}, {"T", cdtpordproducao}}) == 0)
    return 0;
  // Every column of the table but the key and the audit columns, as the
  // database has them (the settings are many and grow).
  std::vector<std::string> colunas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // Catalogue names are padded with blanks, hence the TRIM; without it the comparisons below
    // would fail.
    db::Statement st(tr,
                     "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='TPORDPRODUCAO' "
                     "ORDER BY RDB$FIELD_POSITION");
    st.execute();
    while (st.fetch()) {
      const std::string c = core::lowerAscii(st.asString(0));
      // Leaves out the key and the audit columns. The insertion ones are set in the INSERT, while
      // the alteration ones are not named there, so the copy does not inherit who last changed the
      // source.
      if (c == "cdempresa" || c == "cdtpordproducao" || c == "cdusuarioi" || c == "cdusuarioa" ||
          c == "cdcomputadori" || c == "cdcomputadora" || c == "tsinclusao" || c == "tsalteracao")
        continue;
      colunas.push_back(core::checkSqlIdentifier(c));
    }
    tr.commit();
  }
  // The same text serves the INSERT and the SELECT, which keeps each value under its own column.
  const std::string lista = core::join(colunas, ", ");
  const auto novo = static_cast<std::int32_t>(persistence::TGerar::GerarCodigo("tpordproducao"));
  db::Transaction tr(session().confire());
  db::Statement st(tr,
                   "INSERT INTO TPORDPRODUCAO (CDEMPRESA, CDTPORDPRODUCAO, CDUSUARIOI, CDCOMPUTADORI, TSINCLUSAO, " +
                       lista + ") SELECT CDEMPRESA, :NOVO, :USUARIO, :COMPUTADOR, CURRENT_TIMESTAMP, " + lista +
                       " FROM TPORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPORDPRODUCAO=:CDTPORDPRODUCAO");
  st.set("NOVO", novo);
  st.set("USUARIO", session().cdusuario());
  st.set("COMPUTADOR", session().cdcomputador());
  st.set("CDEMPRESA", empresa);
  st.set("CDTPORDPRODUCAO", cdtpordproducao);
  st.execute();
  tr.commit();
  // Sent after the commit, because until then other transactions cannot see the new row.
  persistence::avisarTabela("tpordproducao");
  return novo;
}

}  // namespace orvane::production

namespace orvane::production {

// Any value other than exactly "S", the empty one included, gives the notice.
std::string TControllerTpOrdproducao::AvisoProdutoDaOrdem(const std::string& bocadastro) {
  if (bocadastro == "S") return {};
  return "As ordens de produção deste tipo não mostram o produto nem a quantidade.\r"
         "Para lançá-los, marque \"Cadastro\" no grupo \"Abas\" e salve o tipo.";
}

}  // namespace orvane::production
