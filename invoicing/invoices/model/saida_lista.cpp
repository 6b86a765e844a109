// The invoice list by document status (Part 7.141).
#include "invoicing/invoices/model/saida.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {
std::string texto(const core::Value& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}
core::Date data(const core::Value& v) {
  const auto* d = std::get_if<core::Date>(&v);
  return d ? *d : core::Date();
}
}  // namespace

std::vector<TSaidaPorStatus> TModelSaida::ListaSaidaporStatus(const std::string& nustdocumento, core::Date fim,
                                                              core::Date inicio) {
  std::string sql =
      "select s.nusaida, se.nmserie, s.dtemissao, s.dtsaida, t.nmreduzido, s.vltotal, f.nmfornecedor, c.nmcliente, "
      "s.cdsaida from saida s "
      "left join serie se on se.cdempresa = s.cdempresa and se.cdserie = s.cdserie "
      "left join tpsaida t on t.cdempresa = s.cdempresa and t.cdtpsaida = s.cdtpsaida "
      "left join fornecedor f on f.cdempresa = s.cdempresa and f.cdfornecedor = s.cdfornecedor "
      "left join cliente c on c.cdempresa = s.cdempresa and c.cdcliente = s.cdcliente "
      "where s.cdempresa = :e and s.nudocfiscalicms in ('55', '65', '98') and s.nustdocumento = :d";
  db::Params p{{"e", session().cdempresa()}, {"d", nustdocumento}};
  if (!inicio.isEmpty() && fim.isEmpty()) {
    sql += " and s.dtemissao = :i";
    p.add("i", inicio);
  } else if (!inicio.isEmpty()) {
    sql += " and s.dtemissao between :i and :f";
    p.add("i", inicio);
    p.add("f", fim);
  }
  sql += " order by s.dtemissao desc, s.nusaida desc";
  std::vector<TSaidaPorStatus> linhas;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    TSaidaPorStatus l;
    l.nusaida = sales::inteiroDe(st.value(0));
    l.nmserie = texto(st.value(1));
    l.dtemissao = data(st.value(2));
    l.dtsaida = data(st.value(3));
    l.nmreduzido = texto(st.value(4));
    const core::Value v = st.value(5);
    if (const auto* c = std::get_if<core::Currency>(&v)) l.vltotal = *c;
    l.nmfornecedor = texto(st.value(6));
    l.nmcliente = texto(st.value(7));
    l.cdsaida = static_cast<std::int32_t>(sales::inteiroDe(st.value(8)));
    linhas.push_back(std::move(l));
  }
  return linhas;
}

}  // namespace orvane::invoicing
