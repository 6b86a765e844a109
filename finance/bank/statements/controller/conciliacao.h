#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class BalanceService;

// The rules of the "Conciliação" page of the cash box without widgets: the
// statement query of the account and period, which actions a focused line and
// move allow, the running comparison of a selection, and the writes of
// reconciling, undoing and deleting, each in one transaction (the bank moves'
// marks through the balance service). Reconciling checks the selected sums
// again before it writes; deleting lines unlinks every move reconciled with
// them, whichever link the reconciliation wrote.
class TControllerConciliacao {
 public:
  // A statement line or a bank move as the page reads it: its flag, its two
  // amounts (0 for the other side) and its link (`vinculo`: the line's
  // `cdmovbancario`, the move's `cdextrato`).
  struct Item {
    std::int32_t codigo = 0;
    std::string boconciliado;
    core::Currency vlpagamento, vldeposito;
    std::int32_t vinculo = 0;
  };
  enum class Cor { Nenhuma, Azul, Verde, Vermelho };
  struct Comparacao {
    bool altera = false;          // the text changes
    std::string texto;
    Cor cor = Cor::Nenhuma;
    bool alteraConciliar = false;  // "Conciliar" follows `conciliar`
    bool conciliar = false;
  };

  static std::string SqlExtrato(std::int64_t cdempresa, std::int32_t cdconta, core::Date inicio, core::Date fim);
  // "Pré-Conciliado", "Conciliado", "Não conciliado".
  static std::string TextoConciliacao(const std::string& bo);

  // ---- action states
  static bool GerarMovimento(const Item* linha);
  static bool GerarDespesa(const Item* linha);
  // The one-to-one test of the focused pair.
  static bool UmParaUm(const Item* linha, const Item* movimento);
  static bool Desconciliar(const Item* linha);

  // A selection changed in the statement grid (`noExtrato`) or in the
  // bank-move grid; the reference is the focused row of the other grid.
  static Comparacao Comparar(bool noExtrato, const Item* linha, const Item* movimento,
                             const std::vector<Item>& selecionados);

  // ---- writes
  // By the number of selected lines: one line with the selected moves (or the
  // focused one), the focused pair, or the selected lines with the focused
  // move. Refuses "Não é possível conciliar." when the sums differ, a side is
  // mixed or a row is reconciled already, judged on the rows as stored (locked
  // for the write), not on the grids' copies. False when nothing was to be done.
  static bool Conciliar(const std::vector<Item>& linhas, const std::vector<Item>& movimentos, const Item* linha,
                        const Item* movimento, const std::string& bodtconciliacao);
  // After "Tem certeza que deseja desconciliar?": each line's link undone
  // (the move of its `cdmovbancario` with every line of it, or every move
  // reconciled with the line). False when the person said no.
  static bool Desconciliar(const std::vector<std::int32_t>& linhas);
  // After "Tem certeza que deseja excluir?": the lines' links undone as above,
  // then the lines deleted.
  static bool ExcluirLinhas(const std::vector<std::int32_t>& linhas);

  // The dataset filter of the two filter choices (0 reconciled, 1 not, 2 all;
  // 0 payment, 1 deposit, 2 all); empty for none.
  static std::string Filtro(int conciliacao, int valor);

 private:
  static void desfazer(BalanceService& sv, const std::vector<std::int32_t>& linhas);
};

}  // namespace orvane::finance
