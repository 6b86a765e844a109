#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

class BalanceService;

// A settlement: one payment of a payable, one receipt of a receivable, one
// use, transfer or reversal of an advance, or the closing of titles taken into
// an instalment plan or a renegotiation. Rows are written only through the
// balance service (finance/balances), which keeps the titles, advances and
// accounts they touch in step; the writing members below are defined there.
class TBaixa : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TBaixa)
 public:
  TBaixa();
  ~TBaixa() override;
  TBaixa(const TBaixa& other);
  TBaixa& operator=(const TBaixa& other);

  std::int32_t cdbaixa = 0;
  std::int32_t cdmovbancario = 0;
  std::int32_t cdtpbaixa = 0;
  std::int32_t cdadntcliente = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdadntfornecedor = 0;
  std::int32_t cdcheque = 0;
  std::int32_t cdnegociacaoentrada = 0;
  std::int32_t cdadntclientedestino = 0;
  std::int32_t cdadntfornecedordestino = 0;
  std::int32_t cdparcelamentoentrada = 0;
  std::string nustpis;
  std::string nustcofins;
  std::string nubaixa;
  core::Date dtbaixa;
  core::Date dtapuracao;
  core::Currency vlmulta;
  core::Currency vljuro;
  core::Currency vlbaixa;
  core::Currency vldesconto;
  core::Currency vlabatimento;
  core::Currency vldevolucao;
  core::Currency vlliquido;
  core::Currency vljurosnrecebido;
  core::Currency vlcomissao;
  double prcomissao = 0;
  core::Currency vlcambialpositivo;
  core::Currency vlcambialnegativo;
  core::Currency vlretencaopis;
  core::Currency vlretencaocofins;
  core::Currency vlretencaocontribsocial;
  core::Currency vlretencaoirrf;
  core::Currency vlretencaoiss;
  core::Currency vlretencaoinss;
  core::Currency vlliquidosemretencao;
  core::Currency vlliquidosemipi;
  core::Currency vlretencao;
  core::Currency vlbasepis;
  core::Currency vlpis;
  core::Currency vlbasecofins;
  core::Currency vlcofins;
  core::Currency vlbaseipi;
  core::Currency vlipi;
  core::Currency vlicms;
  core::Currency vltarifa;
  core::Currency vliss;
  core::Currency vljurosantecipacao;
  core::Currency vltaxa;
  // The receivable the commission formula reads, loaded on demand.
  TDuplicata& duplicata();

  // A new code when 0 and type 1 when 0, then the insert: only its text with
  // `boscript`, otherwise written at once through the balance service.
  std::string Insert(bool boscript = false);

  // vlbaixa + vljuro + vlmulta − vldesconto − vlabatimento.
  core::Currency ObterVlLiquido() const;
  // vldevolucao + vldesconto + vlabatimento + vltarifa + vljurosantecipacao + vlcambialnegativo.
  core::Currency vldeducoes() const;
  // vlbaixa − vldevolucao + the withheld shares − vlipi.
  core::Currency vltotal() const;
  // The representative's commission on this receipt: 0 through an advance
  // that carries a representative, without a receivable, or for a receivable
  // without commission; otherwise the receipt's base share of the commission.
  // A receivable of face value 0 gives 0.
  core::Currency ObterVlComissao();

 private:
  std::unique_ptr<TDuplicata> duplicata_;
};

class TbaixaList : public TListaFinanceira<TBaixa, &TBaixa::cdbaixa> {
 public:
  // Ler by column and code reads every company's rows (the persistence core
  // leaves `baixa` out of the company filter of that load).

  // The DELETE of every listed settlement, each followed by a carriage return.
  std::string sqlDelete() const;
  // Every listed settlement's insert statement added to the list.
  void sqlInsert(persistence::TCmdSQLList& sql);

  core::Currency vlbaixa() const;
  core::Currency vlliquido() const;
  core::Currency vlbasepis() const;
  core::Currency vlbasecofins() const;
  core::Currency vlpis() const;
  core::Currency vlcofins() const;
  core::Currency vlbaseipi() const;
  core::Currency vlipi() const;
  core::Currency vlicms() const;
  core::Currency vldesconto() const;
  core::Currency vldevolucao() const;
  core::Currency vltotal() const;
  core::Currency vliss(bool aboissforabasepiscofins) const;
  // The deductions of register F500: ISS when the company keeps it out of the
  // PIS/COFINS base, plus ICMS, discounts and returns.
  core::Currency vldescontof500() const;

  // These write through the balance service (defined there), each in one
  // transaction.
  // Clears the commission of the receivable's settlements ("cdduplicata=" code
  // and `sqland`).
  static void ZerarComissao(std::int32_t acdduplicata, const std::string& sqland);
  // Fills empty settlement dates of the listed rows from their bank moves.
  void ajustaDataBaixa();
  // Spreads the receivable's taxes and withholdings over its settlements; a
  // fully settled title's last row takes the remainder of each tax column.
  static void DistribuirRetencao(TDuplicata& duplicata);
  // The same inside the caller's transaction (an invoice spreading its
  // retentions writes its titles and their settlements together).
  static void DistribuirRetencao(TDuplicata& duplicata, BalanceService& servico);

 private:
  core::Currency soma(core::Currency TBaixa::*campo) const;
};

}  // namespace orvane::finance
