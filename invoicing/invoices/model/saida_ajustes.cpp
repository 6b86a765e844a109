// The period maintenance routines of the invoice model (Part 7.147) that the
// built records carry: the returned quantities of an invoice's items and the
// return control over a period. Each invoice in one transaction of its own.
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

bool TModelSaida::AjustarQtEntrada(std::int32_t acdsaida) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  TSaida s;
  if (!sales::lerRegistro(tr, s, "select * from saida where cdempresa = :e and cdsaida = :s", {{"e", e}, {"s", acdsaida}}))
    return false;
  sales::lerLista(tr, s.itsaida, "select * from itsaida where cdempresa = :e and cdsaida = :s order by cditsaida",
                  {{"e", e}, {"s", acdsaida}});
  for (auto& p : s.itsaida) {
    TITSaida& it = *p;
    db::Statement st(tr, "select sum(qtitem) from itentrada where cdempresa = :e and cditsaida = :i");
    st.setAll({{"e", e}, {"i", it.cditsaida}});
    st.execute();
    double q = 0;
    if (st.fetch()) {
      const core::Value v = st.value(0);
      if (const auto* d = std::get_if<double>(&v)) q = *d;
    }
    it.qtentrada = q;
    tr.execute("update itsaida set qtentrada = :q where cdempresa = :e and cditsaida = :i",
               {{"q", q}, {"e", e}, {"i", it.cditsaida}});
  }
  s.boretorno = s.itsaida.boretorno();
  tr.execute("update saida set boretorno = :b where cdempresa = :e and cdsaida = :s",
             {{"b", s.boretorno.empty() ? core::Value() : core::Value(s.boretorno)}, {"e", e}, {"s", acdsaida}});
  tr.commit();
  return true;
}

bool TModelSaida::AjustarControleRetorno(core::Date fim, core::Date inicio) {
  if (inicio.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
  if (fim.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
  struct Nota {
    std::int32_t cdsaida;
    std::int64_t nusaida;
    std::string nustdocumento;
  };
  std::vector<Nota> notas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida, nusaida, nustdocumento from saida where cdempresa = :e and "
                         "nudocfiscalicms = '55' and dtemissao between :i and :f order by cdsaida");
    st.setAll({{"e", session().cdempresa()}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) {
      const core::Value d = st.value(2);
      notas.push_back({static_cast<std::int32_t>(sales::inteiroDe(st.value(0))), sales::inteiroDe(st.value(1)),
                       std::get_if<std::string>(&d) ? *std::get_if<std::string>(&d) : std::string()});
    }
  }
  auto progresso = session().interaction().startProgress("Ajustando controle de retorno", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const Nota& n : notas) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(n.nusaida));
    if (n.nustdocumento != "05") AjustarQtEntrada(n.cdsaida);
  }
  return true;
}

}  // namespace orvane::invoicing
