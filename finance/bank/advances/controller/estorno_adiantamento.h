#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"

namespace orvane::finance {

class BalanceService;

// The rules of the reversal of an advance (TfrmEstornoAdiantamento): all or
// part of an open balance given back, money returned to the customer (a move
// of type 201, nature "D") or by the supplier (200, "C"), with one settlement
// row on that move that consumes the advance, both written in one transaction
// of the balance service. Inside it the advance is read again under its lock:
// a used-up advance, an amount above its balance, a date before it and a
// closed cash day are refused there too, with nothing written.
// The Consistir checks tell the person in an information box and return false.
class TControllerEstornoAdiantamento {
 public:
  explicit TControllerEstornoAdiantamento(std::string tipo = "adntcliente") : ftipo(std::move(tipo)) {}

  std::int32_t fcdadiantamento = 0;
  core::Date fdtemissao;
  core::Currency fvlestorno;
  std::int32_t fcdconta = 0;
  std::int32_t fcdcntcusto = 0;
  std::string fnucntcusto;
  std::int32_t fcdplconta = 0;
  std::string fnuplconta;
  std::string fdshistorico, fdsobservacao;
  std::string ftipo;  // "adntcliente" or "adntfornecedor"
  TAdntCliente fadntcliente;
  TAdntFornecedor fadntfornecedor;
  std::int64_t fcdpessoa = 0;
  std::string fnmpessoa;

  bool cliente() const { return ftipo == "adntcliente"; }
  // "Estorno de Adiantamento de Cliente" (or "Fornecedor").
  std::string caption() const;

  // The advance may be chosen: of the dialog's kind, not used up, with a balance.
  bool ConsistirCodigo(std::int32_t acodigo);
  // Takes the advance: the amount becomes its whole balance; its person.
  void Configurar(std::int32_t acodigo);
  bool ConsistirValor(core::Currency avalor);
  bool ConsistirData(core::Date adata);
  bool ConsistirPlconta(const std::string& anuplconta);
  // "Código - Nome" of the advance's person.
  std::string pessoa() const;

  // Writes the reversal; false for a kind other than the two.
  bool GerarEstorno();
  // Inside the caller's transaction: the reversal move's code.
  std::int32_t GerarEstorno(BalanceService& servico);

 private:
  core::Currency saldoAtual() const;
  core::Date emissaoAtual() const;
};

}  // namespace orvane::finance
