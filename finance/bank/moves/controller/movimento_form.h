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
  bool okHabilitado() const;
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
};

}  // namespace orvane::finance
