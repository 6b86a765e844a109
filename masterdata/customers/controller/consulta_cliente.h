#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::masterdata {

// One kind of the customer's history on the form's history page.
struct TipoConsulta {
  std::string chave;       // "orcamento", "pedido", ...
  std::string botao;       // the toolbar button's caption
  std::string visao;       // the master view
  std::string visaoItem;   // the item view; empty when the kind has no items
  std::string ligacao;     // the item view's link column
  std::vector<std::string> tabelas;  // every table its statements read
};

// What a double-click on a history row opens: the table and the row's code column.
struct AberturaConsulta {
  std::string tabela;
  std::string coluna;
};

// The receivables computed columns of one row.
struct CalculoDuplicata {
  core::Currency vljurosdia;
  core::Currency vlmultadia;
  core::Currency vltotal;
  bool temTotal = false;
};

// The statements of the customer's history and the receivables figures. The
// statements end with the company and customer filters as literal integers.
class TControllerClienteConsulta {
 public:
  TControllerClienteConsulta() = delete;

  // In toolbar order.
  static const std::vector<TipoConsulta>& Tipos();
  static const TipoConsulta* Tipo(const std::string& chave);
  // The order in which the pressed button is looked for when another customer
  // becomes current.
  static const std::vector<std::string>& OrdemAtualizacao();
  // Empty for an unknown key (and, for the items, for a kind without items).
  static void makesqlconsulta(const std::string& chave, std::string& sql, std::int64_t cdcliente,
                              std::int64_t cdempresa);
  static void makesqlitconsulta(const std::string& chave, std::string& sql, std::int64_t cdcliente,
                                std::int64_t cdempresa);
  // False while the tables of the kind's documents do not exist in this
  // database: the kind then shows an empty list.
  static bool Disponivel(const std::string& chave);
  // The document a double-click on `coluna` of a row of that kind opens.
  static std::optional<AberturaConsulta> Abertura(const std::string& chave, const std::string& coluna);

  // The interest rules of the bank-moves module: the interest still owed from a
  // title's earlier settlements, and the interest on an amount from its due date
  // to a day. Until that module installs them both answer zero.
  struct RegrasJuros {
    std::function<core::Currency(const std::string& tipo, std::int64_t cddocumento)> saldoJuros;
    std::function<core::Currency(core::Currency valor, double prmoradiaria, core::Date vencimento, core::Date dia)>
        juroDocumento;
  };
  static RegrasJuros& regrasJuros();

  // The computed columns of a receivables row for `hoje` (the server's date).
  static CalculoDuplicata Calcular(std::int64_t cdduplicata, core::Currency vlsaldo, core::Date dtprorrogacao,
                                   double prmoradiaria, double prmulta, core::Currency vlmulta, core::Date hoje);
};

}  // namespace orvane::masterdata
