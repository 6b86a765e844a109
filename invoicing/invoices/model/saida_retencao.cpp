// The spread of an invoice's retentions and tax values over its receivables
// and their settlements (declared with the invoice record in
// invoicing/invoices/orm/saida.h). It writes settlement columns, so it runs
// through the balance service, with the invoice row and its receivables, in
// one transaction.
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/saida.h"
#include "persistence/sessioncontext.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;

namespace {

// The receivable columns that take their share of the invoice's value of the
// same name; `resto` marks those whose last receivable takes the remainder.
struct Parte {
  const char* nome;
  Currency TSaida::*saida;
  Currency finance::TDuplicata::*duplicata;
  bool resto;
};
const Parte kPartes[] = {
    {"vlretencaoinss", &TSaida::vlretencaoinss, &finance::TDuplicata::vlretencaoinss, false},
    {"vlretencaocontribsocial", &TSaida::vlretencaocontribsocial, &finance::TDuplicata::vlretencaocontribsocial,
     false},
    {"vlretencaoirrf", &TSaida::vlretencaoirrf, &finance::TDuplicata::vlretencaoirrf, false},
    {"vlretencaoiss", &TSaida::vlretencaoiss, &finance::TDuplicata::vlretencaoiss, false},
    {"vlretencaopis", &TSaida::vlretencaopis, &finance::TDuplicata::vlretencaopis, false},
    {"vlretencaocofins", &TSaida::vlretencaocofins, &finance::TDuplicata::vlretencaocofins, false},
    {"vlretencao", &TSaida::vlretencao, &finance::TDuplicata::vlretencao, false},
    {"vlliquidosemretencao", &TSaida::vlliquidosemretencao, &finance::TDuplicata::vlliquidosemretencao, false},
    {"vlliquidosemipi", &TSaida::vlliquidosemipi, &finance::TDuplicata::vlliquidosemipi, false},
    {"vlbasepis", &TSaida::vlbasepis, &finance::TDuplicata::vlbasepis, false},
    {"vlbaseipi", &TSaida::vlbaseipi, &finance::TDuplicata::vlbaseipi, true},
    {"vlipi", &TSaida::vlipi, &finance::TDuplicata::vlipi, true},
    {"vlicms", &TSaida::vlicms, &finance::TDuplicata::vlicms, true},
    {"vliss", &TSaida::vliss, &finance::TDuplicata::vliss, true},
};

}  // namespace

void TSaida::DistribuirRetencao() {
  CalcularRetencaoValor();
  itsaida.Clear();
  itsaida.Ler(cdsaida, "cdsaida");
  duplicata.Clear();
  duplicata.Ler(cdsaida, "cdsaida");
  if (itsaida.empty() && !duplicata.empty())
    throw core::ValidationError("Nota fiscal " + core::formatInt(nusaida) +
                                " não tem item mas tem contas a recebert." + "\r" + "Favor corrigir para continuar.");
  // The shares are taken in proportion to the net value: without one there is
  // nothing to take them from.
  if (vlliquido.isZero() && !duplicata.empty())
    throw core::ValidationError("Nota fiscal " + core::formatInt(nusaida) +
                                " tem valor líquido zero: as retenções não podem ser distribuídas nas contas a "
                                "receber." +
                                "\r" + "Favor corrigir para continuar.");

  for (auto& d : duplicata) {
    const double razao = d->vlduplicata.toDouble() / vlliquido.toDouble();
    for (const Parte& p : kPartes) (*d).*p.duplicata = arredondarB(razao * (this->*p.saida).toDouble());
  }
  // The last receivable takes what the rounded shares leave, below or above.
  if (!duplicata.empty()) {
    finance::TDuplicata& ultima = *duplicata.items.back();
    for (const Parte& p : kPartes) {
      if (!p.resto) continue;
      Currency soma;
      for (const auto& d : duplicata) soma += (*d).*p.duplicata;
      ultima.*p.duplicata += this->*p.saida - soma;
    }
  }

  db::Transaction tr(persistence::session().confire());
  {
    // The invoice row without its audit columns.
    db::Params p = NonKeyParams();
    const db::Params chave = KeyParams();
    for (const auto& [n, v] : chave.items()) p.add(n, v);
    tr.execute(SQLUpdate(), p);
  }
  finance::BalanceService servico(tr);
  for (auto& d : duplicata) {
    std::string sets;
    db::Params p;
    for (const Parte& c : kPartes) {
      if (!sets.empty()) sets += ", ";
      sets += std::string(c.nome) + " = :" + c.nome;
      p.add(c.nome, (*d).*c.duplicata);
    }
    p.add("chave_empresa", d->cdempresa);
    p.add("chave_duplicata", std::int64_t{d->cdduplicata});
    tr.execute("update duplicata set " + sets + " where cdempresa = :chave_empresa and cdduplicata = :chave_duplicata", p);
    finance::TbaixaList::DistribuirRetencao(*d, servico);
  }
  tr.commit();
}

}  // namespace orvane::invoicing
