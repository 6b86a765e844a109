/*
 * Puts each row of the given command into exactly one of six counters and ends with a single row
 * of shares and counts. The server's date is read once, so every open order is measured against
 * the same day.
 */
#include "reports/sales/impressao/pedido_atendimento.h"

#include "session/rotina/datahora.h"
#include "core/currency.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;

void TPedidoAtendimento::Processar(persistence::TDataClient& mtb, const std::string& sql) {
  const core::Date hoje = app::TXDataHora::DtBanco();
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  db::Dataset& m = mtb.m;
  std::vector<FieldDef> campos;
  for (const char* c : {"pdentrof", "qdentrof", "pforaf", "qforaf", "pnormal", "qnormal", "patrasada", "qatrasada",
                        "pNATENDIDA", "qNATENDIDA", "qcancel", "qtotal"})
    campos.push_back(FieldDef::numeric(c, 4));
  estoque::definir(m, campos);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  std::int64_t cancelados = 0, naoAtendidos = 0, dentro = 0, fora = 0, normais = 0, atrasados = 0;
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const double porcentagem = q.field("porcentagem").asDouble();
    const std::int32_t status = q.field("cdstpedido").asInteger();
    // The percentage is tested before the status, so an order of status 1 that is 40 % attended
    // counts in `fora`. At 90 % it is `dentro` with 15 days and `fora` with 16.
    if (porcentagem >= 85) {
      (q.field("nudias").asInteger() > 15 ? fora : dentro) += 1;
    } else if (porcentagem > 0) {
      ++fora;
    } else if (status == 1) {
      const std::int64_t dias = hoje.dateTime().dayNumber() - q.field("dtemissao").asDate().dateTime().dayNumber();
      (dias > 15 ? atrasados : normais) += 1;
    } else if (status == 4) {
      ++cancelados;
    } else {
      ++naoAtendidos;
    }
  }
  // With 8 in `dentro`, 2 in `fora` and 5 cancelled the total is 10, giving shares of 80 % and 20
  // %.
  const std::int64_t total = dentro + fora + normais + atrasados + naoAtendidos;
  auto parte = [&](std::int64_t n) {
    return total > 0 ? core::Currency::fromDouble(static_cast<double>(n) / static_cast<double>(total) * 100)
                     : core::Currency();
  };
  auto qt = [](std::int64_t n) { return core::Currency::fromUnits(n); };
  // The values are positional: they must follow the order of `campos`, each share before its
  // count.
  m.appendValues({parte(dentro), qt(dentro), parte(fora), qt(fora), parte(normais), qt(normais), parte(atrasados),
                  qt(atrasados), parte(naoAtendidos), qt(naoAtendidos), qt(cancelados), qt(total)});
  m.first();
}

}  // namespace orvane::reports
