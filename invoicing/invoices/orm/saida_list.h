#pragma once
#include <cstdint>
#include <string>

#include "invoicing/invoices/orm/saida.h"
#include "persistence/lista/recordlist.h"

namespace orvane::invoicing {

// A list of invoices (the period routines, the recalculations and the browse
// screen's mass actions). Loading reads the invoice rows only; what an invoice
// owns is read by its own operations.
class TSaidaList : public persistence::TRecordList<TSaida> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t codigo, const std::string& nmcampo);
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The listed invoice with both codes, or a new one read by them and appended.
  TSaida* Adicionar(std::int32_t acdsaida, std::int64_t acdempresa);
  void AdicionarSeNaoExistir(std::int32_t acdsaida);
  int indice(std::int32_t acdsaida) const;
  int indice(std::int32_t acdsaida, std::int64_t acdempresa) const;
  int IndiceNotadoCliente(std::int64_t acdcliente) const;
  // Reads every listed invoice's receivables (by its code) into it.
  void LerDuplicatas();
  std::int64_t MenorNusaida() const;         // 0 for an empty list
  std::int32_t MenorNusaidaCdserie() const;  // the first of equal numbers wins; 0 for an empty list
  // Totals every invoice from the items it holds (nothing is read or written).
  void TotalizarNotas();
};

}  // namespace orvane::invoicing
