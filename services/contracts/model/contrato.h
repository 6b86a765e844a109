#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::services {

class TItTpCorrecao;
class TittpcorrecaoList;

// Copies of contracts and contract types.
class TModelContrato {
 public:
  // The contract with its items and negotiations (not their instalments nor
  // receivables) under new codes, in one transaction: the new code, or 0 when
  // the contract does not exist.
  static std::int32_t Copiar(std::int32_t cdcontrato);
  // The type under the generator's next code with that code appended to its
  // name (LOCACAO copied as 8 is LOCACAO8); 0 when the type does not exist.
  static std::int32_t CopiarTipo(std::int32_t cdtpcontrato);
};

// What applying one index row did: whether it wrote, and the receivables it
// left as they were because they already hold settlements (their numbers).
struct ResultadoReajuste {
  bool aplicado = false;
  std::vector<std::string> baixadas;
};

// The correction of negotiations by an index row of their correction type:
// in every active negotiation of the type whose term covers the row's date,
// the balance at the first instalment due after the date (the last one never
// counts) is corrected by the row's percentage, the instalments after it are
// planned again on that balance, and their receivables re-valued — except the
// ones already settled, wholly or in part, which keep their value and are
// listed. Each row runs in one transaction, marked applied when it changed a
// negotiation; a row that changed nothing stays unapplied.
class TModelCorrecao {
 public:
  static ResultadoReajuste realizar_ajuste(TItTpCorrecao& indice);
  // Every row not yet applied, in list order; `resultados` receives each row's
  // outcome. True when at least one row was run.
  static bool Reajustar(TittpcorrecaoList& lista, std::vector<ResultadoReajuste>* resultados = nullptr);
  // Reads the type's rows and applies them.
  static bool Reajustar(std::int32_t cdtpcorrecao, std::vector<ResultadoReajuste>* resultados = nullptr);
};

// The plot-sale calculator: monthly instalments and optional intermediate
// (periodic) instalments over a plot's price. Nothing is stored.
class TCalculoPrestacao {
 public:
  // Inputs.
  core::Date dtemissao;
  double prjuros = 0;  // percent a month
  core::Currency vlmetroquadrado;
  double qttamanholote = 0;
  std::int32_t cdperiodicidade = 0;  // 0: no intermediate instalments
  core::Currency vlentrada;
  std::int32_t qtparcelas = 0;
  core::Currency vlparcelaperiodica;
  // Read from the periodicity by `processar`: months between intermediate instalments.
  std::int32_t numes = 0;
  // Outputs.
  core::Currency vlimovel;
  core::Currency vlfinanciamento;
  double prperiodicidade = 0;
  core::Currency vlperiodicidade;
  core::Currency vlparcelamensal;
  std::int32_t qtparcelaperiodica = 0;
  core::Date dtprimeiramensal;
  core::Date dtprimeiraperiodica;

  // Every output from the inputs. Intermediate instalments over a property
  // value of 0 are refused with a message (their share has no meaning).
  void processar();
  void setvlimovel();
  std::int32_t getqtparcelaperiodica() const;
  // The compound rate of `numes` months, truncated to four decimals.
  double taxaPeriodica() const;
  core::Currency CalcularValorPeriodica() const;
  core::Currency CalcularParcelaMensal(std::int32_t n, core::Currency valor) const;
};

}  // namespace orvane::services
