#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

// What the spreads of every accounting basis read, loaded for a whole run
// with one query per kind: the company's chart of accounts and cost centres,
// its accounting codes, the titles, their documents with the items, and the
// apportionment rows. `origem` names the codes a run needs as a sub-select
// over the range (its parameters :e, :i and :f are the company and the range).
namespace orvane::accounting::regime {

// The company's chart: which accounts take part in the income statement,
// looked up by code or by level code.
class Plano {
 public:
  void ler(platform::db::Transaction& tr, std::int64_t empresa);
  bool naDre(std::int32_t cdplconta) const;
  bool naDre(const std::string& nunivel) const;
  // The account of a level code; 0 when the chart has none.
  std::int32_t codigo(const std::string& nunivel) const;

 private:
  std::unordered_map<std::int32_t, bool> dre_;
  std::unordered_map<std::string, std::int32_t> nivel_;
};

// The company's cost centres by level code.
class Centros {
 public:
  void ler(platform::db::Transaction& tr, std::int64_t empresa);
  std::int32_t codigo(const std::string& nunivel) const;

 private:
  std::unordered_map<std::string, std::int32_t> nivel_;
};

// A settlement component booked on the company's accounting codes.
struct Componente {
  const char* rotulo;
  const char* coluna;   // of `baixa`
  const char* receber;  // suffix of the receivable account columns; null: not booked
  const char* pagar;    // of the payable ones
};
const std::vector<Componente>& componentes();

struct ContaContabil {
  std::int32_t cdplconta = 0;
  std::string nuplconta;
};
// The company's accounting codes, by component (all 0 without its row).
class CodigosContabeis {
 public:
  void ler(platform::db::Transaction& tr, std::int64_t empresa);
  ContaContabil receber(std::size_t componente) const { return receber_.at(componente); }
  ContaContabil pagar(std::size_t componente) const { return pagar_.at(componente); }

 private:
  std::vector<ContaContabil> receber_, pagar_;
};

struct Rateio {
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int64_t cdfuncionario = 0;
  core::Currency vlrateio;
};
// Apportionment rows by the code of what they apportion, in their order.
using Rateios = std::unordered_map<std::int32_t, std::vector<Rateio>>;
// The rows whose column `coluna` (cdduplicata, cdautpagto, cdsaida, cditsaida,
// cdentrada, cditentrada) is in `origem`.
Rateios lerRateios(platform::db::Transaction& tr, const char* coluna, const std::string& origem,
                   const platform::db::Params& p);

struct Item {
  std::int32_t codigo = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  core::Currency vlcontabil;
  std::int32_t cdproduto = 0;
  std::string nmproduto;
  std::int64_t cdfuncionario = 0;
};
struct Documento {
  core::Currency vlliquido;
  std::vector<Item> itens;
};
// The invoices ("saida") or goods receipts ("entrada") of `origem` with their
// items in order.
std::unordered_map<std::int32_t, Documento> lerDocumentos(platform::db::Transaction& tr, bool saida,
                                                          const std::string& origem, const platform::db::Params& p);

// One part of a document's spread over its items: an apportionment row of an
// item, or the item on its own account when it has no apportionment, with
// its part of the document's net value.
struct ParteItem {
  const Item* item = nullptr;
  const Rateio* rateio = nullptr;  // null: the item on its own account
  core::Currency valor;
};
// The parts of the document's items in order. An item with apportionment
// rows goes by them only: a row off the income statement takes its share
// away with it, never to the item's own account.
std::vector<ParteItem> partesDosItens(const Documento& d, const Rateios& rateioItens);
// The parts' values, in their order.
std::vector<core::Currency> valores(const std::vector<ParteItem>& partes);

struct Titulo {
  std::int32_t codigo = 0;
  std::string numero;
  std::int32_t documento = 0;  // the invoice (receivable) or goods receipt (payable)
  bool rateado = false;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int64_t pessoa = 0;  // the customer or the supplier
  std::string nome;
  std::int64_t cdfuncionario = 0;
  std::string dshistorico;
  core::Date dtemissao, dtprorrogacao;
  core::Currency valor;
};
// The receivables (`receber`) or payables of `origem`.
std::unordered_map<std::int32_t, Titulo> lerTitulos(platform::db::Transaction& tr, bool receber,
                                                    const std::string& origem, const platform::db::Params& p);

struct Movimento {
  std::int32_t codigo = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::string dshistorico;
  core::Date dtemissao;
  core::Currency vllancamento;
  std::int64_t cdcliente = 0, cdfornecedor = 0;
  std::string nmcliente, nmfornecedor, nmmovimentacao;
};
// The company's bank moves (`m`) that meet `condicao`, with the names of
// their kind, customer and supplier, by issue date.
std::vector<Movimento> lerMovimentos(platform::db::Transaction& tr, const std::string& condicao,
                                     const platform::db::Params& p);
// The bank moves of the range with an account that no settlement refers to.
std::vector<Movimento> movimentosSemBaixa(platform::db::Transaction& tr, const platform::db::Params& p);
// "Movimento bancário <code> <kind> Data <date>", with the customer, the
// supplier and the move's own history when it has them.
std::string historicoMovimento(const Movimento& m);

// `texto` cut to `n` characters (a history column's size).
std::string cortar(const std::string& texto, std::size_t n);

}  // namespace orvane::accounting::regime
