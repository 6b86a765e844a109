#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/interaction.h"

// The statements over an accounting basis: the period's postings of the
// basis table totalled by account of the company's chart, each account with
// the postings on it and on all its descendants. Read by the income
// statement, its analytic form and the trial balance.
namespace orvane::accounting {

enum class BaseContabil { Competencia, Caixa, Baixa };
// The basis' table: "baixacompetencia", "baixacaixa" or "baixabaixa".
const char* tabelaDaBase(BaseContabil b);

// What the person chose: the period (both ends included), accounts and cost
// centres (each with its whole subtree), customers, suppliers and employees,
// and whether only postings of receivable or payable titles count.
struct FiltroDemonstracao {
  core::Date dti, dtf;
  std::vector<std::int64_t> plcontas, cntcustos, clientes, fornecedores, funcionarios;
  bool somenteTitulos = false;
};

struct ContaDemonstracao {
  std::int32_t cdplconta = 0;
  std::int32_t cdplcontapai = 0;
  std::string nunivel, nmplconta;
  core::Currency vlsaldo;  // its postings and its descendants'
};

struct Lancamento {
  std::string nuplconta, nubaixa, dshistorico;
  core::Date dtbaixa;
  core::Currency vlbaixa;
};

// Name of the line of a posted account number the chart does not hold: such
// postings stand on a level-1 line of their own instead of being dropped.
extern const char* const kContaNaoCadastrada;

class Demonstracao {
 public:
  // `texto` is what the progress shows while the postings are read.
  Demonstracao(BaseContabil base, const FiltroDemonstracao& filtro, core::Progress& progresso,
               std::string_view texto);

  // The accounts that received postings, in the order of their first
  // posting, then their ancestors as they were reached.
  const std::vector<ContaDemonstracao>& contas() const { return contas_; }
  // The postings counted, in the order read.
  const std::vector<Lancamento>& lancamentos() const { return lancamentos_; }
  const ContaDemonstracao* conta(const std::string& nunivel) const;

 private:
  std::vector<ContaDemonstracao> contas_;
  std::unordered_map<std::string, std::size_t> porNivel_;
  std::vector<Lancamento> lancamentos_;
};

// One line of the income statement: the path from a level-1 account to an
// account without children in the statement (or to level 5). Level j > 1
// has its share of level j-1 and of level 1 in percent, rounded half to even
// to four places; empty when the divisor is 0.
struct NivelDre {
  std::string nunivel, nmplconta;
  std::optional<double> prplconta, prTplconta;
  core::Currency vlplconta;
};
struct LinhaDre {
  std::int32_t cdplconta = 0;
  std::string nunivel, nmplconta;
  std::vector<NivelDre> niveis;  // 1 to 5
};
std::vector<LinhaDre> linhasDre(const Demonstracao& d);

// The analytic statement: each posting under its account with the account's
// total, and one line for each account without postings of its own.
struct LinhaAnalitica {
  std::int32_t cdplconta = 0, cdplcontapai = 0;
  std::string nunivel, nmplconta, nubaixa, nmproduto;
  core::Currency vltotal, vlsaldo;
  core::Date dtbaixa;
};
std::vector<LinhaAnalitica> linhasAnaliticas(const Demonstracao& d);

// The period's tax totals: the credits of receipt and invoice items whose
// recovery flag is set, and the debits of the outgoing invoices (with the
// transport documents' ICMS). For the trial balance with the statement
// (`comAjuste`), the entry ICMS adds the receipt items' adjustments.
struct ImpostosPeriodo {
  core::Currency vlicmsentrada, vlipientrada, vlpisentrada, vlcofinsentrada;
  core::Currency vlicmssaida, vlipisaida, vlpissaida, vlisssaida, vlcofinssaida;
};
ImpostosPeriodo impostosDoPeriodo(const core::Date& dti, const core::Date& dtf, bool comAjuste);

}  // namespace orvane::accounting
