#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class BalanceService;

// The rules of the pre-reconciliation approval dialog ("Aprovar Pré-Conciliado")
// without widgets. For each statement line not reconciled it proposes a bank
// move: "cp" an unreconciled payment with the line's cheque number and amount,
// "dv" an unreconciled move of the line's date and amount, "lk" a new move from
// the learned rule of the line's type and category. A move proposed once is
// not proposed again for a later line, and each proposal keeps the line it was
// found for. The approved proposals are written in one transaction of the
// balance service: the new "lk" moves with their reconciliation, the moves
// marked with their lines (the line's date with `bodtconciliacao` "S"), the
// lines marked; a failure leaves nothing written.
class TControllerAprovarConciliado {
 public:
  struct Linha {
    std::int32_t cdextrato = 0, cdconta = 0, cdtpextrato = 0, cdcatextrato = 0;
    core::Date dtemissao;
    std::string nuextrato, cdnatureza, nmtpextrato, nmcatextrato, boconciliado;
    core::Currency vlpagamento, vldeposito;
  };
  struct Proposta {
    bool aprovado = true;
    bool novo = false;  // "lk": the move is written on approval
    std::int32_t cdmovbancario = 0, cdmovimentacao = 0, cdplconta = 0;
    core::Date dtemissao;
    std::string nmmovimentacao, dshistorico, numovbancario, cdnatureza, nuplconta;
    core::Currency vlpagamento, vldeposito, vlsaldo, vllancamento;
    Linha linha;  // the line the proposal was found for
  };

  // Builds the proposals of kind `tipo` ("cp", "dv" or "lk") for the lines
  // (loaded by key; reconciled ones left out). The proposals, possibly none.
  const std::vector<Proposta>& Propor(const std::vector<std::int32_t>& extratos, const std::string& tipo);
  std::vector<Proposta>& propostas() { return propostas_; }
  const std::string& tipo() const { return tipo_; }

  // Writes the approved proposals; false when none was approved.
  bool Aplicar(const std::string& bodtconciliacao);
  void Aplicar(BalanceService& servico, const std::string& bodtconciliacao);

 private:
  bool proporExistente(const Linha& l);
  bool proporNovo(const Linha& l);
  std::string tipo_;
  std::vector<Proposta> propostas_;
};

}  // namespace orvane::finance
