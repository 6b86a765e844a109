#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

// The book balance of account `codigo` at the start of day `dt`: the latest
// history row before it, else the account's initial balance.
core::Currency ValorSaldoData(core::Date dt, std::int32_t codigo);
// True when the account's type is 2 (cash).
bool SeTipoContaEhCaixa(std::int32_t codigo);

// The rules of the transfer dialog ("Transferência entre Contas"): a debit of
// type 11 on the origin and a credit of type 12 on the destination, the debit
// pointing to the credit, both in one transaction of the balance service.
class TControllerTransferencia {
 public:
  struct Lado {
    std::int32_t cdconta = 0;
    std::string nuplconta, nucntcusto;
    std::string nmplconta;  // name of the chart account shown beside it
  };
  Lado origem, destino;
  core::Currency valor;
  core::Date data;
  std::string dshistorico;

  // The origin given by the caller, today's date, the chart accounts and cost
  // centres of types 11 and 12, and the other account when the company has
  // exactly two.
  void Abrir(std::int32_t cdcontaorigem);
  // The origin's balance at the end of the date (0 without origin).
  core::Currency saldo() const { return fvlsaldo; }
  void AtualizarSaldo();
  bool okHabilitado() const;
  // The field rules; refusals name the control.
  void SairValor();
  void SairOrigem();
  void SairDestino();
  void SairData();
  // A chart account typed for a side (level number; empty clears it): it must
  // exist and be of the side's nature, expense for the origin, revenue for
  // the destination.
  void AlterarPlanoContas(bool daOrigem, const std::string& nuplconta);
  // Whether the company keeps cost centres and a chart of accounts.
  bool centroCustoVisivel() const;
  bool planoContasVisivel() const;
  // "OK" and the writing; the code of the debit move. Nothing is written
  // without a positive value, both accounts and a date.
  void Confirmar();
  std::int32_t Gravar();

 private:
  core::Currency fvlsaldo;
};

// The rules of the expense and revenue dialog ("Despesa", "Receita"): a title
// already paid, written with its bank move and settlement in one transaction.
class TControllerDespesa {
 public:
  std::string tipo;  // "autpagto" (expense) or "duplicata" (revenue)
  std::int32_t cdconta = 0, cdmovimentacao = 0;
  std::int64_t cdpessoa = 0;
  core::Currency valor;
  core::Date dtemissao, dtvencimento, dtbaixa;
  std::string numovbancario, dshistorico, dsobservacao, nuplconta, nucntcusto;

  void Abrir(const std::string& tipo, std::int32_t cdconta);
  std::string caption() const { return tipo == "duplicata" ? "Receita" : "Despesa"; }
  std::string pessoa() const { return tipo == "duplicata" ? "Cliente" : "Fornecedor"; }
  bool chequeVisivel() const { return tipo != "duplicata"; }
  bool chequeHabilitado() const { return chequeVisivel() && cdmovimentacao == 7; }
  // The movement types the dialog offers: modules 4 and 5 for an expense, 3
  // and 6 for a revenue.
  std::vector<std::int32_t> modulos() const;
  // Code and name of the movement types offered.
  std::vector<std::pair<std::int32_t, std::string>> movimentacoes() const;
  // A person chosen: its name and its default chart account and cost centre;
  // a code of no customer (supplier) is refused.
  void DefinirPessoa(std::int64_t codigo);
  std::string nmpessoa;
  // A chart account typed (level number; empty clears it): it must exist and
  // be of expense for an expense, of revenue for a revenue.
  void AlterarPlanoContas(const std::string& nivel);
  // A cost centre typed (level number; empty clears it): it must exist and be active.
  void AlterarCentroCusto(const std::string& nivel);
  std::string nmplconta, nmcntcusto;
  bool centroCustoVisivel() const;
  bool planoContasVisivel() const;
  // "Link" of a statement line: the movement type chosen for the line's
  // statement type and category ("Link criado."); refused when there is one.
  void CriarLink(std::int32_t cdextrato);
  void SairConta();
  void SairEmissao();
  void Confirmar();
  // The title's code after the save.
  std::int32_t Gravar();

  // Statement lines made into paid payables (one per line). The dialog's
  // checks, a credit line and a line already reconciled refuse the lines
  // before anything is written.
  bool GerarExtrato(const std::vector<std::int32_t>& extratos);

  // True unless the movement type is of module 5 or 6; false when it does not exist.
  static bool PessoaObrigatorio(std::int32_t acdmovimentacao);

 private:
  std::int32_t codigoNivel(const char* tabela, const std::string& nunivel) const;
  void Conferir(std::size_t linhas) const;
  void RecusarContaDesativada() const;
};

}  // namespace orvane::finance
