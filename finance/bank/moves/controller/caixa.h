#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

// The rules of the cash box screen ("Caixa Financeiro", Tfrmcaixafinanceiro)
// without widgets: one account over a period, its bank moves with their
// closed-day status, the balances before and after the period, what the
// actions may do on the focused move, deletion in one transaction, cash
// opening and closing with their proposed dates and messages, the two
// recalculations and the print requests.
class TControllerCaixaFinanceiro {
 public:
  struct Linha {
    std::int32_t cdmovbancario = 0, cdmovimentacao = 0, cdtpmodulo = 0, cdextrato = 0;
    core::Date dtemissao;
    std::string numovbancario, boconciliado, nmmovimentacao, dshistorico, nmcontadestino, caixa;
    core::Currency vlpagamento, vldeposito, vlsaldo;
  };
  struct Conta {
    std::int32_t cdconta = 0;
    std::string nmconta;
  };
  // A print of the screen: caption, report number and its two texts.
  struct Impressao {
    std::string caption;
    std::int32_t cdreport = 0;
    std::string sqlwhere, sqlwhere2;
    // The period of the statements.
    core::Date dti, dtf;
  };

  // Both dates on the server's day; the accounts the user may see; the
  // account last used by the user in this company.
  void Abrir();
  const std::vector<Conta>& contas() const { return contas_; }
  std::int32_t cdconta = 0;
  core::Date dtinicio, dtfim;

  // Reloads the account and its moves; stores the choice in the user record.
  void Carregar();
  const std::vector<Linha>& linhas() const { return linhas_; }
  std::string nmconta() const { return nmconta_; }
  // Whether the account has an agency number: reconciliation columns and actions.
  bool comAgencia() const { return comAgencia_; }
  // The account's statement start date and `bodtconciliacao` (reconciliation).
  core::Date dtextrato() const { return dtextrato_; }
  std::string bodtconciliacao() const { return bodtconciliacao_; }
  core::Currency saldoAnterior() const { return saldoAnterior_; }
  core::Currency saldoFinal() const { return saldoFinal_; }
  // "Saldo Anterior R$ 1.234,56".
  std::string tituloSaldo() const;
  std::string rodapeSaldo() const;
  // The same of the account's statement (its balance before the period and
  // at its end), for the statement lines' "Saldo".
  core::Currency extratoAnterior() const { return extratoAnterior_; }
  core::Currency extratoFinal() const { return extratoFinal_; }
  std::string tituloExtrato() const;
  // The screen opened on a move: its account and date, the row's index.
  int AbrirMovimento(std::int32_t cdmovbancario);

  bool copiarHabilitado(int linha) const;
  bool editarHabilitado(int linha) const;
  bool excluirHabilitado(int linha) const;
  // The selected moves (by row), or the focused one when none is selected,
  // deleted in one transaction after "Tem certeza que deseja excluir?".
  // False when nothing was asked or the person said no.
  bool Excluir(const std::vector<int>& selecionadas, int focada);
  // "Copiar": the new move's code; both dates become the copy's.
  std::int32_t Copiar(int linha);

  // The dates the open and close dialogs propose (after the account checks).
  core::Date dataAbertura();
  core::Date dataFechamento();
  // Opening and closing at the chosen date; the message on success ("" when
  // the model returned false).
  std::string AbrirCaixa(core::Date d);
  std::string FecharCaixa(core::Date d, bool comTransferencia);
  // "Saldo Conta" and "Saldo Extrato": the message, "" when nothing ran.
  std::string RecalcularConta();
  std::string RecalcularExtrato();

  // "Extrato Agregado": the statement lines reconciled with the bank moves of
  // the period (a move's `cdextrato`), in the order of the moves, for the
  // lines under each move.
  struct LinhaExtrato {
    std::int32_t cdmovbancario = 0, cdextrato = 0;
    core::Date dtemissao;
    std::string nuextrato, nmtpextrato, nmcatextrato;
    core::Currency vlpagamento, vldeposito, vlsaldo;
  };
  std::vector<LinhaExtrato> ExtratoAgregado() const;

  // The settlements of the focused move: the titles it received or paid.
  struct LinhaBaixa {
    std::int32_t cdbaixa = 0, cdduplicata = 0, cdautpagto = 0;
    std::string titulo, pessoa, dshistorico;
    core::Date dtemissao, dtvencimento;
    core::Currency vlbaixa, vlmulta, vljuro, vldesconto, vlabatimento, vldevolucao, vltaxa, vljurosantecipacao,
        vlliquido;
  };
  std::vector<LinhaBaixa> Baixas(int linha) const;
  // The tab of the detail panel by the module of the move's movement type:
  // "Depósito", "Pagamento", "Contas a Receber", "Contas a Pagar",
  // "Adiantamento Cliente", "Adiantamento Fornecedor" or "Transferência";
  // empty for another module or no move.
  std::string AbaDetalhe(int linha) const;
  // What the tab shows for a move without settlements, as caption and text:
  // the history and observation of a deposit or payment, the advance with its
  // customer or supplier, the target move and account of a transfer.
  std::vector<std::pair<std::string, std::string>> Detalhe(int linha) const;

  // "Depósito Identificado" of a settlement of a payable: the nine lines of
  // the sheet (the heading, the supplier's name and CNPJ, the receipt's
  // number and date, the supplier's bank, agency and account, the net
  // amount, and the company as identifier); empty when the settlement is not
  // of an existing payable.
  static std::vector<std::string> DepositoIdentificado(std::int32_t cdautpagto, std::int32_t cdbaixa);
  // The lines written into column A, rows 1 to 9, of the only worksheet
  // ("deposito") of a new .xlsx at `arquivo`.
  static void GravarDepositoIdentificado(const std::vector<std::string>& linhas, const std::string& arquivo);
  // Both for the settlement, into the user's temporary folder: the file's
  // path, empty when the settlement is not of an existing payable.
  static std::string DepositoIdentificadoEmArquivo(std::int32_t cdautpagto, std::int32_t cdbaixa);

  // The prints of the account (none without account), and the bank-move print
  // of the focused row.
  std::vector<Impressao> impressoes() const;
  Impressao impressaoMovimento(int linha) const;

 private:
  void conferirConta(core::Date& dtsaldo);

  // Whether the account is one of the list (kept for its users only).
  bool contaDoUsuario(std::int32_t conta) const;
  std::vector<Conta> contas_;
  std::vector<Linha> linhas_;
  std::string nmconta_;
  std::int32_t cdstconta_ = 0, cdtpconta_ = 0;
  bool bobanco_ = false, comAgencia_ = false;
  core::Date dtextrato_;
  std::string bodtconciliacao_;
  core::Currency saldoAnterior_, saldoFinal_, extratoAnterior_, extratoFinal_;
};

}  // namespace orvane::finance
