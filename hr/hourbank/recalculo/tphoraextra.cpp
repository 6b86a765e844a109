/*
 * Recomputes an employee's overtime balances from the hour items instead of adjusting the stored
 * figures. One transaction locks the employee's row, deletes the old balances, adds up the items
 * in a list in memory and inserts one row per kind found. The catalogue function at the end runs
 * this for each employee code it is given.
 */
#include "hr/hourbank/recalculo/tphoraextra.h"

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"

namespace orvane::hr {

namespace db = platform::db;
using persistence::session;

void TRecalculoTpHHoraExtra::Recalcular(std::int32_t acdfuncionario) {
  TRecalculoTpHHoraExtra r(acdfuncionario);
  r.executar();
}

void TRecalculoTpHHoraExtra::executar() {
  // Run again whole when another workstation holds the employee's balances.
  db::retryOnConflict([this] { reconstruir(); });
}

void TRecalculoTpHHoraExtra::reconstruir() {
  const std::int64_t empresa = session().cdempresa();
  db::Transaction tr(session().confire());
  // The employee's row is the turn every writer of the employee's balances
  // takes (as the hour documents do), so no document's move lands between the
  // deletion and the rebuild.
  {
    db::Statement vez(tr, "select cdfuncionario from funcionario where cdempresa=:e and cdfuncionario=:f with lock");
    vez.setAll({{"e", empresa}, {"f", fcdfuncionario}});
    vez.execute();
    // In Firebird a row selected "with lock" is locked as it is fetched, so executing the
    // statement alone would not take the turn.
    vez.fetch();
    vez.closeCursor();
  }
  // A retry runs this function again on the same object; entries kept from the earlier attempt
  // would have their hours counted twice.
  ffuncionariotphoraextra.Clear();
  db::Statement del(tr, "delete from funcionariotphoraextra where cdempresa=:e and cdfuncionario=:f");
  del.setAll({{"e", empresa}, {"f", fcdfuncionario}});
  del.execute();
  // Every item of the employee with its document's kind.
  db::Statement st(tr, "select i.cdtphoraextra, i.qtitem, t.tpentsai from itrhhora i inner join rhhora r on "
                       "r.cdempresa=i.cdempresa and r.cdrhhora=i.cdrhhora left join tprhhora t on "
                       "t.cdempresa=r.cdempresa and t.cdtprhhora=r.cdtprhhora where i.cdempresa=:e and "
                       "i.cdfuncionario=:f order by i.cditrhhora");
  st.setAll({{"e", empresa}, {"f", fcdfuncionario}});
  st.execute();
  while (st.fetch()) {
    const auto tipo = static_cast<std::int32_t>(st.asInt64(0));
    const double h = st.isNull(1) ? 0 : st.asDouble(1);
    // The left join keeps items whose hour type has no row. Their kind is null, and like every
    // kind other than "S" it counts as an entry.
    const bool saida = !st.isNull(2) && core::trimBlanks(st.asString(2)) == "S";
    const int i = ffuncionariotphoraextra.Adicionarsenaoexistir(fcdfuncionario, tipo);
    // An entry of 2.5 hours and an exit of 1 hour under one kind leave 1.5.
    ffuncionariotphoraextra[static_cast<std::size_t>(i)].qtitem += saida ? -h : h;
  }
  // A kind whose hours cancel out still gets a row with 0, while a kind without items gets none.
  for (auto& f : ffuncionariotphoraextra) {
    f->cdempresa = empresa;
    f->cdfuncionariotphoraextra = persistence::TGerar::GerarCodigo(tr, "funcionariotphoraextra");
    db::Statement ins(tr, f->SQLInsert());
    ins.setAll(f->AllParams());
    ins.execute();
  }
  tr.commit();
}

void TModelFuncionarioTpRHHora::Recalcular(const std::vector<std::string>& codigos) {
  // Each employee has a transaction of its own, so an exception at one code leaves the earlier
  // employees recalculated, and the later ones and the message are skipped.
  for (const std::string& c : codigos)
    TRecalculoTpHHoraExtra::Recalcular(static_cast<std::int32_t>(core::parseInt64(core::trimBlanks(c))));
  if (!codigos.empty()) session().interaction().inform("Recálculo realizado.");
}

void registrarFuncoesHoraExtra() {
  reports::funcoes::registrar(
      "Funcionário", "Ajustar quantidade hora extra",
      [](reports::TConsulta& c) {
        TModelFuncionarioTpRHHora::Recalcular(c.estado.lista("fcdfuncionario"));
        return std::string();
      },
      {"itrhhora", "funcionariotphoraextra"});
}

}  // namespace orvane::hr
