/*
 * Loads invoices into a list, finds them by code or customer, and totals them in memory. The
 * loaders build a query and hand it to LerSql; the lookups scan the items in list order and return
 * the first match or -1. Both adding methods use those lookups first, so an invoice already listed
 * is not read again.
 */
#include "invoicing/invoices/orm/saida_list.h"

#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::invoicing {

using namespace persistence;

// The column name becomes part of the SQL text, so it passes checkSqlIdentifier; the code is bound
// as a parameter.
bool TSaidaList::Ler(std::int64_t codigo, const std::string& nmcampo) {
  return LerSql("select * from saida where cdempresa = :e and " + core::checkSqlIdentifier(nmcampo) +
                    " = :c order by cdsaida",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

// With boselect, sqlwhere is a complete statement and sqlorderby is ignored.
bool TSaidaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("saida", sqlwhere, sqlorderby, true));
}

// The list owns the returned invoice. The result of Select is not checked, so codes without a row
// still leave a new entry in the list.
TSaida* TSaidaList::Adicionar(std::int32_t acdsaida, std::int64_t acdempresa) {
  const int i = indice(acdsaida, acdempresa);
  if (i >= 0) return items[static_cast<std::size_t>(i)].get();
  TSaida* s = New();
  s->Select(acdempresa, acdsaida);
  return s;
}

// Unlike Adicionar, appends only when the row is found. The check compares the code alone,
// whatever the company.
void TSaidaList::AdicionarSeNaoExistir(std::int32_t acdsaida) {
  if (indice(acdsaida) >= 0) return;
  auto s = std::make_unique<TSaida>();
  if (s->Select(session().cdempresa(), acdsaida)) items.push_back(std::move(s));
}

int TSaidaList::indice(std::int32_t acdsaida) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdsaida == acdsaida) return static_cast<int>(i);
  return -1;
}

int TSaidaList::indice(std::int32_t acdsaida, std::int64_t acdempresa) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdsaida == acdsaida && items[i]->cdempresa == acdempresa) return static_cast<int>(i);
  return -1;
}

int TSaidaList::IndiceNotadoCliente(std::int64_t acdcliente) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdcliente == acdcliente) return static_cast<int>(i);
  return -1;
}

void TSaidaList::LerDuplicatas() {
  for (auto& s : items) s->duplicata.Ler(s->cdsaida, "cdsaida");
}

std::int64_t TSaidaList::MenorNusaida() const {
  const TSaida* menor = nullptr;
  // The strict comparison keeps the earliest of equal numbers.
  for (const auto& s : items)
    if (!menor || s->nusaida < menor->nusaida) menor = s.get();
  return menor ? menor->nusaida : 0;
}

std::int32_t TSaidaList::MenorNusaidaCdserie() const {
  const TSaida* menor = nullptr;
  for (const auto& s : items)
    if (!menor || s->nusaida < menor->nusaida) menor = s.get();
  return menor ? menor->cdserie : 0;
}

void TSaidaList::TotalizarNotas() {
  auto progresso = session().interaction().startProgress("Totalizando notas", 1);
  progresso->setMax(0, Count());
  for (auto& s : items) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(s->nusaida));
    s->vltotal = s->itsaida.ObterValor("vltotal");
    // The net value is simply the total here; no retention is deducted.
    s->vlliquido = s->vltotal;
    s->vlproduto = s->itsaida.ObterValor("vlproduto");
    s->vlservico = s->itsaida.ObterValor("vlservico");
  }
}

}  // namespace orvane::invoicing
