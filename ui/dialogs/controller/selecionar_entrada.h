#pragma once
#include <cstdint>
#include <string>

// The document chooser: a number a person typed becomes the document's code.
// Numbers repeat across series and years, so when several documents of the
// company carry it the person picks one in a list (through
// Pesquisas::EscolherDocumento). Number lookups give 0 when no document has the
// number, the code when one has, the chosen code when several have, and -1 when
// the person cancels the list. The item pickers give 0 when nothing is chosen.
namespace orvane::ui {

class TfrmSelecionarEntrada {
 public:
  static std::int64_t GetCdAutpagto(const std::string& anuautpagto);
  // With `aboativar` only receivables in the open statuses 1 and 4 count.
  static std::int64_t GetcdDuplicata(const std::string& anuduplicata, bool aboativar);
  static std::int64_t GetCdCte(std::int64_t anucte);
  static std::int64_t GetCdEntrada(std::int64_t anuentrada);
  static std::int64_t GetCdSaida(std::int64_t anusaida);
  static std::int64_t GetCdmdfe(std::int64_t anumdfe);
  static std::int64_t GetCdItOrcamento(std::int64_t acdorcamento, std::int64_t acdproduto);
  static std::int64_t GetCdItPedido(std::int64_t acdpedido, std::int64_t acdproduto);
  // Shows the outgoing invoices of the caller's SELECT under `acaption`, only
  // to be seen (no choice, no "&Cancelar").
  static void GetListaSaida(const std::string& acaption, const std::string& asql);

  // The common lookup: `numero` is the number already written as an SQL
  // literal; `condicao` further conditions (" and ..."); `lista` the SELECT of
  // the list shown when several rows match.
  static std::int64_t PorNumero(const std::string& tabela, const std::string& colunaNumero,
                                const std::string& colunaCodigo, const std::string& numero,
                                const std::string& condicao, const std::string& caption, const std::string& lista,
                                const std::string& visao);
};

}  // namespace orvane::ui
