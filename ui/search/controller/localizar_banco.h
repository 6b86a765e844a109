#pragma once
#include <cstdint>
#include <string>

#include "ui/search/controller/localizar_base.h"

// The bank-movement, cheque, collection and stock-movement searches,
// members of the search-dialog family. The dialogs are
// ui/search/view/localizar_banco.h.
namespace orvane::ui {

// "Localizar Movimento Bancário": the origin ("Contas a Pagar", "Contas a
// Receber", "Movimento Bancário") picks the SELECT and the table whose chart
// account and cost centre are filtered.
class TLocalizarMovBancario : public TLocalizarBase {
 public:
  enum class Origem { ContasAPagar = 0, ContasAReceber = 1, MovimentoBancario = 2 };
  struct Textos {
    Origem origem = Origem::MovimentoBancario;
    std::string dshistorico, dsobservacao, cdcliente, cdfornecedor, numovbancario, cdmovbancario;
    // The level numbers of the chart account and the cost centre ("3.01.001"),
    // compared by code on the origin's own columns.
    std::string nuplconta, nucntcusto;
    std::string natureza;                        // "CREDITO", "DEBITO" or empty
  };
  explicit TLocalizarMovBancario(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return " order by MOVBANCARIO.dtemissao desc"; }
  void Criterios(std::string& where) const override;
  std::string tabelaOrigem() const;
  Textos textos;
};

// "Localizar Cheque".
class TLocalizarCheque : public TLocalizarBase {
 public:
  struct Textos {
    std::string nucheque, nucontacorrente, nuagencia, nucpfcnpj, nmemitente, cdcliente;
  };
  explicit TLocalizarCheque(platform::db::Connection& connection);
  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;
  Textos textos;
};

// "Localizar Cobrança Bancária": one row per collection run whichever of its
// items matched.
class TLocalizarCobranca : public TLocalizarBase {
 public:
  struct Textos {
    std::string nuduplicata, nuremessa;
  };
  explicit TLocalizarCobranca(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;
};

// "Localizar Movimentação" (stock moves); with the company's
// `bomovtosubproduto` "S" the invoice and by-product columns and joins.
class TLocalizarMovto : public TLocalizarBase {
 public:
  struct Textos {
    std::string cdproduto;
  };
  explicit TLocalizarMovto(platform::db::Connection& connection);
  static bool SubProduto();
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;
};

}  // namespace orvane::ui
