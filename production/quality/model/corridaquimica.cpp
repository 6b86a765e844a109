/*
 * Draws the numbers a chemical heat needs and copies a stored heat with its elements and
 * certificates straight through SQL, without a dataset. The copy first collects the old
 * certificates and takes every new code, then writes all rows in one transaction, and gives notice
 * of the table's change after the commit.
 */
#include "production/quality/model/corridaquimica.h"

#include <string>

#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/random.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

// Adding 1 keeps 0 from ever being a security number, and the top value of 999,999,998 still fits
// a 32-bit integer.
std::int32_t TModelCorridaQuimica::NumeroSeguranca() {
  return static_cast<std::int32_t>(platform::os::randomUpTo(999999997u) + 1u);
}

std::int32_t TModelCorridaQuimica::ProximoNumero() {
  return static_cast<std::int32_t>(
      core::parseInt64(persistence::TGerar::GerarCodigo("nucorridaquimica", "nucorridaquimica", "corridaquimica")));
}

std::int32_t TModelCorridaQuimica::Copiar(std::int32_t avalue) {
  const std::int64_t e = session().cdempresa();
  // The check comes before any code is drawn, so a heat that does not exist uses up no number.
  if (TGetSQL::getInt("SELECT COUNT(*) FROM CORRIDAQUIMICA WHERE CDEMPRESA=:E AND CDCORRIDAQUIMICA=:C",
                      {{"E", e}, {"C", avalue}}) == 0)
    return -1;
  const std::int32_t novo = persistence::TGerar::GerarCodigo("corridaquimica");
  const std::int32_t numero = ProximoNumero();
  std::vector<std::int32_t> certificados;
  {
    // The old certificate codes are read to the end in a transaction of their own, closed before
    // the writing one starts.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT CDCERTIFICADOQUALIDADE FROM CERTIFICADOQUALIDADE WHERE CDEMPRESA=:E AND "
                         "CDCORRIDAQUIMICA=:C ORDER BY CDCERTIFICADOQUALIDADE");
    st.setAll({{"E", e}, {"C", avalue}});
    st.execute();
    while (st.fetch()) certificados.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  std::vector<std::int32_t> novos;
  // One new code for each old certificate, at the same index: if the old ones are 12 and 15 and
  // the new ones 40 and 41, then 12 is copied to 40 and 15 to 41.
  for (std::size_t i = 0; i < certificados.size(); ++i)
    novos.push_back(persistence::TGerar::GerarCodigo("certificadoqualidade"));
  // The parameters common to the three inserts: company, user and computer. Each insert takes a
  // copy and adds its own.
  const db::Params quem{{"E", e}, {"U", std::int64_t{session().cdusuario()}},
                        {"M", std::int64_t{session().cdcomputador()}}};
  db::Transaction tr(session().confire());
  {
    // Grade type is the one value taken over from the old heat besides the company; number, date
    // and the inclusion marks are new.
    db::Statement st(tr,
                     "INSERT INTO CORRIDAQUIMICA (CDEMPRESA, CDCORRIDAQUIMICA, CDTPGRADEVALOR, DTEMISSAO, "
                     "NUCORRIDAQUIMICA, CDUSUARIOI, CDCOMPUTADORI, TSINCLUSAO) SELECT CDEMPRESA, :NOVO, CDTPGRADEVALOR, "
                     "CURRENT_DATE, :NUMERO, :U, :M, CURRENT_TIMESTAMP FROM CORRIDAQUIMICA WHERE CDEMPRESA=:E AND "
                     "CDCORRIDAQUIMICA=:C");
    db::Params p = quem;
    p.add("NOVO", novo).add("NUMERO", numero).add("C", avalue);
    st.setAll(p);
    st.execute();
  }
  {
    // Element rows carry no code of their own, so a single statement copies them all; a heat
    // without elements simply adds none.
    db::Statement st(tr,
                     "INSERT INTO ITCORRIDAQUIMICA (CDEMPRESA, CDCORRIDAQUIMICA, CDELEMENTOQUIMICO, QTITEM, CDUSUARIOI, "
                     "CDCOMPUTADORI, TSINCLUSAO) SELECT CDEMPRESA, :NOVO, CDELEMENTOQUIMICO, QTITEM, :U, :M, "
                     "CURRENT_TIMESTAMP FROM ITCORRIDAQUIMICA WHERE CDEMPRESA=:E AND CDCORRIDAQUIMICA=:C");
    db::Params p = quem;
    p.add("NOVO", novo).add("C", avalue);
    st.setAll(p);
    st.execute();
  }
  // Certificates go one at a time, because each needs its own code and security number. The sales
  // order is kept as it was.
  for (std::size_t i = 0; i < certificados.size(); ++i) {
    db::Statement st(tr,
                     "INSERT INTO CERTIFICADOQUALIDADE (CDEMPRESA, CDCERTIFICADOQUALIDADE, CDCORRIDAQUIMICA, CDPEDIDO, "
                     "NUPEDIDO, DTEMISSAO, NUSEGURANCA, CDUSUARIOI, CDCOMPUTADORI, TSINCLUSAO) SELECT CDEMPRESA, :NOVOC, "
                     ":NOVO, CDPEDIDO, NUPEDIDO, CURRENT_DATE, :SEG, :U, :M, CURRENT_TIMESTAMP FROM CERTIFICADOQUALIDADE "
                     "WHERE CDEMPRESA=:E AND CDCERTIFICADOQUALIDADE=:C");
    db::Params p = quem;
    p.add("NOVOC", novos[i]).add("NOVO", novo).add("SEG", NumeroSeguranca()).add("C", certificados[i]);
    st.setAll(p);
    st.execute();
  }
  tr.commit();
  // Sent after the commit, so that a reader who reacts to it can find the new rows.
  persistence::avisarTabela("corridaquimica");
  return novo;
}

}  // namespace orvane::production
