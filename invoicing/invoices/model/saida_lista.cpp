// The invoice list by document status and the retention spread over a period.
#include "invoicing/invoices/model/saida.h"
#include <set>

#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {
// Lists a company's invoices by document status and spreads retentions over the invoices whose
// titles were settled in a period. Both jobs read their rows in a read-only transaction and
// convert the column values with the small helpers here, which turn a value of another type, null
// included, into an empty one. The listing takes its statement from SqlSaidaporStatus, while the
// retention run reloads each invoice and lets it do its own distribution.
std::string texto(const core::Value& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}
core::Date data(const core::Value& v) {
  const auto* d = std::get_if<core::Date>(&v);
  return d ? *d : core::Date();
}
}  // namespace

// Builds the whole statement as text, with the status and dates quoted into it instead of bound as
// parameters. The column order is a contract with ListaSaidaporStatus, which reads by position.
std::string TModelSaida::SqlSaidaporStatus(const std::string& nustdocumento, core::Date fim, core::Date inicio) {
  std::string sql =
      "select s.nusaida, se.nmserie, s.dtemissao, s.dtsaida, t.nmreduzido, s.vltotal, f.nmfornecedor, c.nmcliente, "
      "s.cdsaida from saida s "
      "left join serie se on se.cdempresa = s.cdempresa and se.cdserie = s.cdserie "
      "left join tpsaida t on t.cdempresa = s.cdempresa and t.cdtpsaida = s.cdtpsaida "
      "left join fornecedor f on f.cdempresa = s.cdempresa and f.cdfornecedor = s.cdfornecedor "
      "left join cliente c on c.cdempresa = s.cdempresa and c.cdcliente = s.cdcliente "
      "where s.cdempresa = " + std::to_string(session().cdempresa()) +
      " and s.nudocfiscalicms in ('55', '65', '98') and s.nustdocumento = " + core::quoteSql(nustdocumento);
  // A start date alone means that single day: inicio 5 March with an empty fim lists 5 March only.
  // With both dates the range includes both ends, and without a start date no date filter is
  // added, even if fim is set.
  if (!inicio.isEmpty() && fim.isEmpty())
    sql += " and s.dtemissao = " + core::quoteSql(core::sqlDate(inicio));
  else if (!inicio.isEmpty())
    sql += " and s.dtemissao between " + core::quoteSql(core::sqlDate(inicio)) + " and " +
           core::quoteSql(core::sqlDate(fim));
  return sql + " order by s.dtemissao desc, s.nusaida desc";
}

std::vector<TSaidaPorStatus> TModelSaida::ListaSaidaporStatus(const std::string& nustdocumento, core::Date fim,
                                                              core::Date inicio) {
  std::vector<TSaidaPorStatus> linhas;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, SqlSaidaporStatus(nustdocumento, fim, inicio));
  st.execute();
  while (st.fetch()) {
    TSaidaPorStatus l;
    // The indexes follow the select list of SqlSaidaporStatus, so a column added in the middle
    // there shifts the ones after it here.
    l.nusaida = sales::inteiroDe(st.value(0));
    l.nmserie = texto(st.value(1));
    l.dtemissao = data(st.value(2));
    l.dtsaida = data(st.value(3));
    l.nmreduzido = texto(st.value(4));
    const core::Value v = st.value(5);
    // A null total leaves the row's vltotal at its initial value.
    if (const auto* c = std::get_if<core::Currency>(&v)) l.vltotal = *c;
    l.nmfornecedor = texto(st.value(6));
    l.nmcliente = texto(st.value(7));
    l.cdsaida = static_cast<std::int32_t>(sales::inteiroDe(st.value(8)));
    linhas.push_back(std::move(l));
  }
  return linhas;
}

}  // namespace orvane::invoicing

namespace orvane::invoicing {

// Returns true when the period has at least one settled title, even if no invoice was then
// distributed.
bool TModelSaida::DistribuirRetencao(core::Date fim, core::Date inicio) {
  struct Titulo {
    std::string nuduplicata;
    std::int32_t cdsaida;
  };
  std::vector<Titulo> titulos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select d.nuduplicata, d.cdsaida from duplicata d where d.cdempresa = :e and exists (select 1 "
                         "from baixa b where b.cdempresa = d.cdempresa and b.cdduplicata = d.cdduplicata and "
                         "b.dtapuracao between :i and :f) group by d.nuduplicata, d.cdsaida");
    st.setAll({{"e", session().cdempresa()}, {"i", inicio}, {"f", fim}});
    st.execute();
    // The list is read in full and the read transaction closed before any invoice is worked on.
    while (st.fetch())
      titulos.push_back({texto(st.value(0)), static_cast<std::int32_t>(sales::inteiroDe(st.value(1)))});
  }
  auto progresso = session().interaction().startProgress("Distribuindo retenções", 1);
  progresso->setMax(0, static_cast<double>(titulos.size()));
  std::set<std::int32_t> feitas;
  for (const Titulo& t : titulos) {
    progresso->step(0, "Contas a Receber " + t.nuduplicata);
    // The query yields one row per title number and invoice, so an invoice with three titles comes
    // up three times. The set lets it through once; titles with invoice code 0 are passed over.
    if (t.cdsaida == 0 || !feitas.insert(t.cdsaida).second) continue;
    TSaida s;
    if (s.LerDados(t.cdsaida)) s.DistribuirRetencao();
  }
  return !titulos.empty();
}

}  // namespace orvane::invoicing
