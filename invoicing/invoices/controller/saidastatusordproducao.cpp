/*
 * Keeps production orders in step with the invoices that bill them: quantity, status, delivery
 * date and stock of materials. Saves, deletes and cancellations each decide what may move, then go
 * through one helper that changes the quantity and, on request, the status. Those three write in
 * the caller's transaction, while the recalculation over a date range opens and commits its own.
 */
#include "invoicing/invoices/controller/saidastatusordproducao.h"

#include <map>
#include <variant>

#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saidastatuslocacao.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"

namespace orvane::invoicing {

namespace db = platform::db;

namespace {

// Quantities are sums of doubles, so a net change of nothing can leave a remainder: 0.1 + 0.2 -
// 0.3 gives about 5.6e-17, which this margin treats as no movement.
constexpr double kZeroOrdem = 1e-9;

// Accepts either integer width; a null or a value of another type becomes 0.
std::int32_t inteiroOrdem(const core::Value& v) {
  if (const auto* a = std::get_if<std::int32_t>(&v)) return *a;
  if (const auto* b = std::get_if<std::int64_t>(&v)) return static_cast<std::int32_t>(*b);
  return 0;
}

std::string textoOrdem(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

struct ConfigOrdens {
  bool automatico = false;      // bostordproducaoautomatico
  bool manterDtentrega = false;  // boordproducaondtentregafaturar
};
// A company without a row keeps both flags false, so its orders get no automatic status.
ConfigOrdens configOrdens(db::Transaction& tr, std::int64_t cdempresa) {
  db::Statement st(tr,
                   "select bostordproducaoautomatico, boordproducaondtentregafaturar from empresa where cdempresa = :e");
  st.setAll({{"e", cdempresa}});
  st.execute();
  ConfigOrdens r;
  if (st.fetch()) {
    r.automatico = textoOrdem(st.value(0)) == "S";
    r.manterDtentrega = textoOrdem(st.value(1)) == "S";
  }
  st.closeCursor();
  return r;
}

bool alterarParaSaida(db::Transaction& tr, std::int32_t cdstordproducao) {
  return textoOrdem(tr.scalar("select boalterarparasaida from stordproducao where cdstordproducao = :s",
                         {{"s", cdstordproducao}})) == "S";
}

bool lerOrdem(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao, production::TOrdProducao& o) {
  return production::TModelOrdProducao::LerOrdem(tr, cdempresa, cdordproducao, o);
}

// Whether the order's type issues its materials from stock on invoicing.
bool baixaAoFaturar(db::Transaction& tr, const production::TOrdProducao& o) {
  return textoOrdem(tr.scalar("select bobaixaestoquefaturado from tpordproducao where cdempresa = :e and "
                              "cdtpordproducao = :t",
                              {{"e", o.cdempresa}, {"t", o.cdtpordproducao}})) == "S";
}

// The order's invoiced quantity moved by `qt` (relative, bound at full
// precision); with `status`, the invoiced status recomputed for the date,
// written and recorded in the history. For a type that issues its materials
// on invoicing, an order leaving status 8 with a lower quantity gets the
// issue reversed, and one reaching 8 gets its materials issued (dated `dt`),
// in the same transaction (not for a cancellation, which leaves the
// materials as they are).
void moverFaturado(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao, double qt, core::Date dt,
                   bool status, bool manterDtentrega, bool materiais = true) {
  production::TOrdProducao o;
  if (!lerOrdem(tr, cdempresa, cdordproducao, o)) return;
  const bool baixa = materiais && baixaAoFaturar(tr, o);
  // `o` still holds the status from before the move, so the reversal has to be decided ahead of
  // the second read.
  if (baixa && qt < 0 && o.cdstordproducao == 8) {
    production::TitordproducaomaterialList materiais;
    materiais.Ler(cdordproducao, "cdordproducao");
    persistence::TCmdSQLList sql;
    materiais.EstornarBaixaEstoque(sql);
    sql.Executar(tr);
  }
  // A null quantity counts as 0; without `coalesce` the sum would stay null.
  tr.execute("update ordproducao set qtfaturado = coalesce(qtfaturado, 0) + :q where cdempresa = :e and "
             "cdordproducao = :o",
             {{"q", qt}, {"e", cdempresa}, {"o", cdordproducao}});
  if (!status) return;
  // The second read gives `o` the quantity just written, so the status is not worked out on the
  // old figure.
  if (!lerOrdem(tr, cdempresa, cdordproducao, o)) return;
  o.ConfigurarStatusFaturado(dt, manterDtentrega);
  tr.execute("update ordproducao set cdstordproducao = :s, dtentrega = :d where cdempresa = :e and cdordproducao = :o",
             {{"s", o.cdstordproducao},
              {"d", o.dtentrega.isEmpty() ? core::Value() : core::Value(o.dtentrega)},
              {"e", cdempresa},
              {"o", cdordproducao}});
  production::TModelOrdProducao::RegistrarMudancaStatusComEstoque(tr, o);
  // Here `o` carries the newly computed status, unlike in the reversal test above.
  if (baixa && qt > 0 && o.cdstordproducao == 8) {
    production::TitordproducaomaterialList materiais;
    materiais.Ler(cdordproducao, "cdordproducao");
    persistence::TCmdSQLList sql;
    if (materiais.gerarBaixaEstoque(sql, dt)) sql.Executar(tr);
  }
}

}  // namespace

void TControllerSaidaStatusOrdProducao::Processar(db::Transaction& tr, const TSaida& tela, const TSaida& dado) {
  if (flagTpsaida(tr, tela, "bopedido") != "S") return;
  const std::int64_t e = tela.cdempresa;
  const ConfigOrdens emp = configOrdens(tr, e);
  if (!emp.automatico) return;
  // What the saved version puts on each order minus what the stored one had.
  std::map<std::int32_t, double> variacao;
  // An order with 5 stored and 8 saved ends at +3; an item of 5 moved from order 10 to order 12
  // gives -5 and +5. Several items on one order are summed first, so the order is updated at most
  // once per save.
  for (const auto& it : tela.itsaida)
    if (it->cdordproducao != 0) variacao[it->cdordproducao] += it->qtitem;
  for (const auto& it : dado.itsaida)
    if (it->cdordproducao != 0) variacao[it->cdordproducao] -= it->qtitem;
  const bool status7 = alterarParaSaida(tr, 7);
  for (const auto& [cd, q] : variacao) {
    if (q < kZeroOrdem && q > -kZeroOrdem) continue;
    production::TOrdProducao o;
    if (!lerOrdem(tr, e, cd, o)) continue;
    if (q > 0 ? !alterarParaSaida(tr, o.cdstordproducao) : !status7) continue;
    moverFaturado(tr, e, cd, q, tela.dtemissao, true, emp.manterDtentrega);
  }
}

// Without the company's automatic status the quantity is still taken off; only the status and its
// history are left alone.
void TControllerSaidaStatusOrdProducao::ProcessarExclusao(db::Transaction& tr, const TSaida& dado) {
  if (flagTpsaida(tr, dado, "bopedido") != "S") return;
  const std::int64_t e = dado.cdempresa;
  const ConfigOrdens emp = configOrdens(tr, e);
  for (const auto& it : dado.itsaida) {
    if (it->cditpedido == 0 || it->cdordproducao == 0) continue;
    // Reading inside the loop matters when two items bill one order: with `qtfaturado` 5 and items
    // of 5 and 3, the first brings it to 0, and the second then moves no quantity and at most
    // recomputes the status.
    production::TOrdProducao o;
    if (!lerOrdem(tr, e, it->cdordproducao, o)) continue;
    const bool status = emp.automatico && alterarParaSaida(tr, o.cdstordproducao);
    if (o.qtfaturado > kZeroOrdem)
      moverFaturado(tr, e, o.cdordproducao, -it->qtitem, dado.dtemissao, status, emp.manterDtentrega);
    else if (status)
      moverFaturado(tr, e, o.cdordproducao, 0, dado.dtemissao, true, emp.manterDtentrega);
  }
}

// Differs from the delete in that items without a sales-order item count too, and nothing at all
// moves without the automatic status.
void TControllerSaidaStatusOrdProducao::ProcessarCancelamento(db::Transaction& tr, const TSaida& dado) {
  if (flagTpsaida(tr, dado, "bopedido") != "S") return;
  const std::int64_t e = dado.cdempresa;
  const ConfigOrdens emp = configOrdens(tr, e);
  if (!emp.automatico) return;
  for (const auto& it : dado.itsaida) {
    if (it->cdordproducao == 0) continue;
    production::TOrdProducao o;
    if (!lerOrdem(tr, e, it->cdordproducao, o) || !alterarParaSaida(tr, o.cdstordproducao)) continue;
    moverFaturado(tr, e, o.cdordproducao, -it->qtitem, dado.dtemissao, true, emp.manterDtentrega, false);
  }
}

// Puts status 8 and the issue date directly on the orders named by invoices issued from `inicio`
// to `fim`, both included, without consulting or changing `qtfaturado`. Returns false before any
// write when the company lacks the automatic status.
bool TControllerSaida::AtualizarStatusOrdProducaoFaturado(core::Date fim, core::Date inicio) {
  const std::int64_t e = persistence::session().cdempresa();
  db::Transaction tr(persistence::session().confire());
  if (!configOrdens(tr, e).automatico) return false;
  // The date order decides the result for an order on several invoices: with issues on the 3rd and
  // the 10th, the later row is written last and the 10th stays as `dtentrega`. `distinct` keeps
  // two items of one order on the same date from being recorded twice.
  db::Statement st(tr,
                   "select distinct i.cdordproducao, s.dtemissao from saida s join itsaida i on i.cdempresa = "
                   "s.cdempresa and i.cdsaida = s.cdsaida join ordproducao o on o.cdempresa = i.cdempresa and "
                   "o.cdordproducao = i.cdordproducao where s.cdempresa = :e and s.dtemissao between :i and :f "
                   "order by s.dtemissao, i.cdordproducao");
  st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
  st.execute();
  // The rows are gathered and the cursor closed before the updates begin, since the loop writes to
  // a table the query reads.
  std::vector<std::pair<std::int32_t, core::Date>> ordens;
  while (st.fetch())
    ordens.emplace_back(inteiroOrdem(st.value(0)), std::get<core::Date>(st.value(1)));
  st.closeCursor();
  for (const auto& [cd, dt] : ordens) {
    production::TOrdProducao o;
    if (!lerOrdem(tr, e, cd, o)) continue;
    o.cdstordproducao = 8;
    o.dtentrega = dt;
    tr.execute("update ordproducao set cdstordproducao = 8, dtentrega = :d where cdempresa = :e and cdordproducao = :o",
               {{"d", dt}, {"e", e}, {"o", cd}});
    production::TModelOrdProducao::RegistrarMudancaStatusComEstoque(tr, o);
  }
  tr.commit();
  return true;
}

}  // namespace orvane::invoicing
