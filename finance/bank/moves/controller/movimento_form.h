#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"

namespace orvane::finance {

// The rules of the bank-move form ("Movimento Bancário") without widgets: the
// move, and for movement types of receivables (3) or payables (4) its
// settlement rows, whose nets make the move's value; a move made from a
// statement line is born reconciled and can be saved only when its value
// matches the line. Saving writes the move, its rows and the line's mark in
// one transaction of the balance service.
class TControllerMovimentoBancario {
 public:
  // `tipo`: "novo", "editar", "visualizar" or "extrato"; `codigo` the move
  // (the statement line in "extrato"); `stcaixa` "FECHADO" makes it read-only.
  void Gerar_movimento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, const std::string& stcaixa = {});

  TMovBancario mov;
  std::vector<TBaixa> baixas;
  // What the form shows.
  bool somenteLeitura() const { return readOnly_; }
  bool gradeVisivel() const { return modulo_ == 3 || modulo_ == 4; }
  bool valorHabilitado() const { return !gradeVisivel() && !readOnly_; }
  bool numeroVisivel() const { return mov.cdmovimentacao == 7; }
  // The layout by the movement type: "Histórico" and "Observação" by its
  // flags, the chart account where the company and the type's module take one.
  bool historicoVisivel() const { return mov.movimentacao.bohistorico == "S"; }
  bool observacaoVisivel() const { return mov.movimentacao.boobservacao == "S"; }
  bool planoContasVisivel() const;
  // "Fornecedor" and "Taxa" for payables, "Cliente" and "Juros Antecipação"
  // for receivables.
  bool colunaVisivel(const std::string& campo) const;
  // "Conciliado" is for cash accounts (type 2) only.
  bool conciliadoHabilitado() const { return !readOnly_ && tpconta_ == 2; }
  const std::string& nmplconta() const { return nmplconta_; }
  // The movement types the form offers: the debit or credit ones of a
  // statement line's nature, every one for a stored move of type 15 or 16,
  // otherwise all but the advances (13 and 14).
  std::string sqlMovimentacoes() const;
  bool okHabilitado() const;
  // The line's value less the move's, when both are there: "Falta" (shown in
  // red) when positive, "Excede" (in blue) when negative, else empty.
  std::string rotuloDiferenca() const;
  core::Currency diferenca() const { return vlextrato_ - mov.vllancamento; }
  // "Link" of a statement line: for a movement type of another module than
  // receivables and payables, not a cheque, without a link of its own yet.
  bool linkVisivel() const;
  const std::string& nmcatextrato() const { return nmcatextrato_; }
  // The statement line's date, type, category and number as the form shows them.
  const std::string& descricaoExtrato() const { return descricaoExtrato_; }
  // Records the link of the movement type to the line's statement type and
  // category ("Link criado."); refused when there is one.
  void CriarLink();
  // The supplier's or the customer's corporate name of a row.
  std::string razaoSocial(const TBaixa& b) const;
  // The statement line's value (payment when positive, else deposit) and the
  // colour of the rows' sum against it: "vermelho" above, "azul" equal,
  // "verde" below; empty outside mode "extrato".
  core::Currency valorExtrato() const { return vlextrato_; }
  std::string corExtrato() const;

  // Field rules.
  void AlterarMovimentacao(std::int32_t cdmovimentacao);
  void AlterarConta(std::int32_t cdconta);
  void AlterarData(core::Date d);
  void AlterarValor(core::Currency v);
  // The cheque number typed: refused when another move of the account has it.
  void AlterarNumero(const std::string& numero);
  // The chart account's level number typed: a revenue one for credits, an
  // expense one for debits; empty clears it.
  void AlterarPlanoContas(const std::string& nuplconta);
  void AlterarConciliado(bool conciliado);
  // A settlement row by the title's number typed in "Documento".
  void AdicionarDocumento(const std::string& numero);
  // The titles chosen in the search of "Documento" (code and number), one row
  // each, in order, with the progress shown; the first one refused stops with
  // its message, the rows before it kept.
  void AdicionarTitulos(const std::vector<std::pair<std::int64_t, std::string>>& titulos);
  // The settlement rows are receivables (else payables).
  bool receber() const { return modulo_ == 3; }
  // A row's value changed (the row's net and the move's value follow).
  void AlterarLinha(std::size_t i, core::Currency TBaixa::*coluna, core::Currency v);
  void ExcluirLinha(std::size_t i);
  // "OK" and the save; false when nothing was saved (a closed cash).
  void Confirmar();
  bool Gravar();

 private:
  void carregarTipo();
  void gravar();
  void somar();
  std::string tabelaTipo() const { return modulo_ == 4 ? "autpagto" : "duplicata"; }
  void liquido(TBaixa& b);
  // The row of the title of that code (its number for the messages).
  void adicionarTitulo(std::int64_t cd, const std::string& numero);

  std::string ftipo_, fstcaixa_;
  bool readOnly_ = false;
  std::int32_t modulo_ = 0;
  std::string natureza_;
  std::int32_t cdextrato_ = 0;
  std::string naturezaExtrato_;
  core::Currency vlextrato_;
  std::int32_t cdtpextrato_ = 0, cdcatextrato_ = 0;
  std::string nmcatextrato_, descricaoExtrato_;
  std::int32_t tpconta_ = 0;
  std::string nmplconta_;
  void carregarConta();
};

}  // namespace orvane::finance
