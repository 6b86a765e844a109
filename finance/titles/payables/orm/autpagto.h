#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {
class TFornecedor;
}

namespace orvane::finance {

// A signature asked of a user: the text to sign; on a valid signature the
// code of the user who signed. The program installs the dialog at start-up
// (`instalarAssinatura`); without one nothing can be signed.
struct PedidoAssinatura {
  std::string texto;
  std::int32_t cdusuario = 0;
};
using Assinatura = std::function<bool(PedidoAssinatura&)>;
void instalarAssinatura(Assinatura assinatura);
bool solicitarAssinatura(PedidoAssinatura& pedido);

// A payable title: one amount the company owes a supplier, due at one date,
// with its three approvals (payment, payables, finance). The settlement totals
// and the status follow the title's rows of `baixa`; only the balance service
// (finance/balances) writes them.
class TAutPagto : public persistence::TRegistroID {
  ORVANE_RECORD(TAutPagto)
 public:
  TAutPagto();
  ~TAutPagto() override;
  TAutPagto(const TAutPagto& other);
  TAutPagto& operator=(const TAutPagto& other);

  // The supplier, created empty on first use and loaded by the caller.
  masterdata::TFornecedor& fornecedor();

  std::int32_t cdautpagto = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdstautpagto = 0;
  std::int32_t cdtppagamento = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdusuariobaixa = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdparcelamentosaida = 0;
  std::int32_t cdusuarioaprovacaofinanceiro = 0;
  std::int32_t cdcomputadoraprovacaofinanceiro = 0;
  std::int32_t cdusuarioautpagto = 0;
  std::int32_t cdcomputadorautpagto = 0;
  std::int32_t cdusuarioaprovacao = 0;
  std::int32_t cdcomputadoraprovacao = 0;
  std::int32_t cdusuariodesaprovacao = 0;
  std::int32_t cdcomputadordesaprovacao = 0;
  std::int32_t cdsaida = 0;
  std::string nustcofins;
  std::string nustpis;
  std::string cdnat_bc_cred;
  std::string cdind_orig_cred;
  std::int32_t cdplcontabil0500 = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdmovimentacao = 0;
  std::string nucntcusto;
  std::string nuautpagto;
  core::Date dtemissao;
  core::Date dtvencimento;
  core::Date dtprorrogacao;
  core::Currency vlautpagto;
  double prmoradiaria = 0;
  std::string dshistorico;
  core::Date dtbaixa;
  core::Currency vlbaixa;
  core::Currency vlprevisto;
  core::Currency vldesconto;
  double prmulta = 0;
  core::Currency vlmulta;
  std::string dsobservacao;
  core::Currency vldevolucao;
  core::Currency vlabatimento;
  core::Currency vlsaldo;
  core::Currency vldeducao;
  core::Currency vlacrescimo;
  core::Currency vljuros;
  core::Currency vlrecebido;
  std::string boenviado;
  std::string boimpressa;
  std::string nuplconta;
  std::string dsparcela;
  core::Date dtentrada;
  core::DateTime tsaprovacao;
  core::DateTime tsautpagto;
  core::DateTime tsaprovacaofinanceiro;
  core::Currency vlcambialpositivo;
  core::Currency vlcambialnegativo;
  core::Currency vlbasepis;
  core::Currency vlbasecofins;
  double alpis = 0;
  double alcofins = 0;
  core::Currency vlpis;
  core::Currency vlcofins;
  std::string dsdocumento;
  core::Currency vltarifa;
  std::string xpag;
  std::string borateio;
  double qthora = 0;
  // Resets the settlement state: open, balance = amount, nothing settled.
  void Inicializar();
  // True when the title is bound to a goods receipt or an invoice.
  bool PodeExcluir() const { return cdentrada > 0 || cdsaida > 0; }
  // With "S", a Saturday or Sunday `dtprorrogacao` moves to the Monday after.
  void ProrrogarParaSegunda(const std::string& aboprorrogar);

  // One approval step after a signature: false, with nothing written, when
  // the signature is not given. The title's columns and its history row are
  // written in one transaction.
  bool Aprovar();
  bool AprovarAutpagto();
  bool AprovarFinanceiro();
  bool Desaprovar();
  bool DesaprovarAutpagto();
  bool DesaprovarFinanceiro();
  // Inserts one history row (kind 1 payment, 2 payables or finance; "A" or "D").
  void RegistrarHistoricoAprovacao(std::int32_t acdtphaprovacaoautpagto, const std::string& acdtipo);
  void RegistrarHistoricoAprovacao(platform::db::Transaction& tr, std::int32_t acdtphaprovacaoautpagto,
                                   const std::string& acdtipo);

 private:
  enum class Passo { Aprovar, AprovarAutpagto, AprovarFinanceiro, Desaprovar, DesaprovarAutpagto, DesaprovarFinanceiro };
  bool aprovacao(Passo passo);
  std::unique_ptr<masterdata::TFornecedor> fornecedor_;
};

// One approval or revocation of a payable.
class THAprovacaoAutpagto : public persistence::TPersistentObject {
  ORVANE_RECORD(THAprovacaoAutpagto)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdhaprovacaoautpagto = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  std::int32_t cdtphaprovacaoautpagto = 0;
  core::DateTime tsaprovacao;
  std::string cdtipo;};

// The payment indicator of the EFD ICMS/IPI writer (0 cash, 1 term, 2 other,
// 3 no payment, 4 none).
enum class IndicadorPagamentoEntrada { tpVista = 0, tpPrazo = 1, tpOutros = 2, tpSemPagamento = 3, tpNenhum = 4 };

class TautpagtoList : public TListaFinanceira<TAutPagto, &TAutPagto::cdautpagto> {
 public:
  bool AchouBaixa() const;
  bool ExisteBaixa() const { return AchouBaixa(); }
  // Raises when a listed title may not be deleted with its document.
  void VerificarBaixa() const;
  bool plcontapreenchido() const;
  bool DtVencimentoMaiorDtEmissao(core::Date adtemissao) const;
  int QTD_PARC_dtvencimentomaiordtemissao(core::Date adtemissao) const;
  core::Currency vltotaldtvencimentomaiordtemissao(core::Date adtemissao) const;
  std::string ind_pagto(std::int32_t acdentrada, core::Date adtemissao, core::Date adtinicio) const;
  IndicadorPagamentoEntrada IND_PGTO(std::int32_t acdentrada, core::Date adtemissao);
};

}  // namespace orvane::finance
