#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class BalanceService;

// The rules of the advance dialog (TfrmGerarAdiantamento) without widgets: a
// customer ("adntcliente") or supplier ("adntfornecedor") advance born with
// the bank move that brought the money in or paid it out (movement type 13,
// nature "C"; 14, "D") and its creation settlement row, all three written in
// one transaction of the balance service. Opened on an existing advance move
// it edits the three rows in place (their codes and the advance's stored
// production-order and purchase-order links stay), or only shows them when the
// move is reconciled, part of the advance was used or the caller asked so.
// Refusals raise core::ValidationError naming the control to focus.
class TControllerGerarAdiantamento {
 public:
  // `codigo` the advance's move (0: new); `cdpessoa` and `valor` when not 0
  // fix the person and the amount; `cdordcompra` goes into a supplier advance.
  void Abrir(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, bool bofechado,
             std::int64_t cdpessoa = 0, std::int32_t cdordcompra = 0, core::Currency valor = {});

  // ---- what the dialog shows
  bool cliente() const { return tipo_ == "adntcliente"; }
  std::string caption() const { return caption_; }
  // "Cliente" or "Fornecedor".
  std::string rotuloPessoa() const { return cliente() ? "Cliente" : "Fornecedor"; }
  bool somenteLeitura() const { return somenteLeitura_; }
  bool pessoaHabilitada() const { return !somenteLeitura_ && !pessoaFixa_; }
  bool valorHabilitado() const { return !somenteLeitura_ && !valorFixo_; }
  bool plcontaVisivel() const { return boplconta_; }
  bool cntcustoVisivel() const { return bocntcusto_; }
  bool representanteVisivel() const { return cliente() && borepresentante_; }
  bool ordproducaoVisivel() const { return cliente() && boordproducao_; }
  // The commission fields: a customer advance with a representative.
  bool comissaoVisivel() const { return representanteVisivel() && cdrepresentante != 0; }
  std::int32_t codigo() const { return codigo_; }

  // ---- the fields
  std::int32_t cdconta = 0;
  std::int64_t cdpessoa = 0;
  std::string nmpessoa;
  core::Date dtemissao;
  core::Currency valor;
  std::string dshistorico, dsobservacao;
  std::string nuplconta, nmplconta;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdrepresentante = 0;
  double prcomissao = 0;
  core::Currency vlcomissao;
  std::int32_t cdtpadiantamento = 0;
  double qtitem = 0;
  std::int32_t cdordproducao = 0;

  // ---- field rules
  // The person's name, and its default chart account and cost centre.
  void SairPessoa();
  // An unknown level refused; checked for the advance's nature (1 customer,
  // 2 supplier); its name.
  void SairPlconta();
  // The closed-cash test on the dialog's date ("Caixa encontra-se fechado na
  // data dd/mm/yyyy."), focusing the date or the account; leaving the account
  // also stops on a deactivated one.
  void SairData();
  void SairConta();
  void SairOrdProducao();
  // Amount × percentage ÷ 100.
  void CalcularComissao();

  // "OK": the checks in order, the closed-cash test again; then the save.
  // False, with nothing written, when show-only.
  void Confirmar();
  bool Gravar();
  // The save inside the caller's transaction (the dialog runs it in one of
  // its own); the move's code.
  std::int32_t Gravar(BalanceService& servico);

 private:
  void caixa(const char* controle);

  std::string tipo_, caption_;
  std::int32_t codigo_ = 0, cdordcompra_ = 0, cdadiantamento_ = 0;
  bool somenteLeitura_ = false, pessoaFixa_ = false, valorFixo_ = false;
  bool boplconta_ = false, bocntcusto_ = false, borepresentante_ = false, boordproducao_ = false;
  core::Currency vlutilizado_;
};

}  // namespace orvane::finance
