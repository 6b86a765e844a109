#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {
class TCliente;
}

namespace orvane::finance {

// A receivable title: one amount a customer owes the company, with its due
// dates, slip data, settlement totals, commission, tax shares and accounting
// assignment. The settlement totals and the status follow the title's rows of
// `baixa`; only the balance service (finance/balances) writes them.
class TDuplicata : public persistence::TRegistroID {
  ORVANE_RECORD(TDuplicata)
 public:
  TDuplicata();
  ~TDuplicata() override;
  TDuplicata(const TDuplicata& other);
  TDuplicata& operator=(const TDuplicata& other);

  // The customer, created empty on first use and loaded by the caller.
  masterdata::TCliente& cliente();

  std::int32_t cdduplicata = 0;
  std::int32_t cdstduplicata = 0;
  std::int32_t cdtppagamento = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdsaida = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdnegociacaosaida = 0;
  std::int32_t cdcte = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdsetboleto = 0;
  std::int32_t cdusuariobaixa = 0;
  std::int32_t cdusuariol = 0;
  std::int32_t cdcomputadorl = 0;
  std::int32_t cdtpduplicata = 0;
  std::int32_t cdbancodevolucao = 0;
  std::int32_t cditcontratoparcela = 0;
  std::int32_t cdstregcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtband = 0;
  std::string nustpis;
  std::string nustcofins;
  std::int32_t cdplcontabil0500 = 0;
  std::string cdnat_bc_cred;
  std::string cdind_orig_cred;
  std::int32_t cdmovimentacao = 0;
  std::string nucntcusto;
  std::string nuduplicata;
  std::string nuagencia;
  core::Date dtemissao;
  core::Date dtvencimento;
  core::Date dtentrada;
  core::Date dtprorrogacao;
  core::Currency vlduplicata;
  std::string dshistorico;
  core::Date dtbaixa;
  core::Currency vlbaixa;
  core::Currency vldesconto;
  core::Currency vldevolucao;
  core::Currency vlabatimento;
  double prmoradiaria = 0;
  core::Currency vlsaldo;
  core::Currency vldeducao;
  core::Currency vlacrescimo;
  core::Currency vlrecebido;
  double prmulta = 0;
  core::Currency vlmulta;
  core::Currency vljuros;
  core::Currency vlcomissao;
  std::string nuboleta;
  std::string boenviado;
  std::string boimpressa;
  std::int32_t nucaixa = 0;
  std::string dsobservacao;
  std::string nunossonumero;
  std::string nunossonumerodigitoverificador;
  std::string nuplconta;
  core::Currency vljurosnrecebido;
  std::string dsparcela;
  core::DateTime tsliberado;
  std::string nucpfcnpj;
  std::string nucpfcnpj2;
  std::string nmemitente;
  std::string nmemitente2;
  std::string nucontacorrente;
  std::string tppessoa;
  std::string dsobservacaoboleto;
  core::Currency vlcomissaoaberta;  // as read; every write stores ValorComissaoAberta()
  std::string dsmensagem;
  std::string dstextolivre;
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
  std::string xpag;
  std::string borateio;
  core::Currency vljurosantecipacao;
  std::string caut;
  double alpis = 0;
  double alcofins = 0;
  std::string dsdocumento;
  // The commission still attached to the unpaid part: (face − settled) × 100 /
  // face × commission / 100; 0 for a face value of 0.
  core::Currency ValorComissaoAberta() const;
  // The interest of one day of delay on the open balance: the monthly rate
  // spread over 30 days.
  core::Currency getValorMoraJuros() const;

 private:
  std::unique_ptr<masterdata::TCliente> cliente_;
};

// The payment indicator of the EFD file (0 cash, 1 term, 2 without payment, 3 none).
enum class IndicadorPagamento { tpVista = 0, tpPrazo = 1, tpSemPagamento = 2, tpNenhum = 3 };

// The receivable titles of a query. Loads add the session company's filter.
class TduplicataList : public persistence::TRecordList<TDuplicata> {
 public:
  using TRecordList::Ler;
  // A new title with the company's interest and fine rates, status 1 and type 1.
  TDuplicata* New();
  // The same with the company's rates already read (many titles at once).
  TDuplicata* New(double prmoradiaria, double prmulta);
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(std::int64_t codigo, const std::string& cdfield);

  int Indice(std::int32_t value) const;
  int Indice(std::int64_t acdempresa, std::int32_t acdduplicata) const;
  TDuplicata* CodigoToObjeto(std::int32_t acdduplicata);
  TDuplicata* CodigoToObjeto(std::int64_t acdempresa, std::int32_t acdduplicata);
  // The listed title, or the title loaded by key; null (and nothing added) when no row exists.
  TDuplicata* AdicionarSeNaoExistir(std::int32_t acdduplicata);

  void insert();
  void SQLInsert(bool boscript);
  void SQLInsert(persistence::TCmdSQLList& sql, bool boscript);
  void Excluir(bool boscript);
  void Excluir(persistence::TCmdSQLList& sql, bool boscript);
  void AtribuirInsercao(core::DateTime atsinclusao);
  void AtualizarDtEmissao(core::Date adtemissao);

  bool DtVencimentoMaiorDtEmissao(core::Date adtemissao) const;
  int QTD_PARC_dtvencimentomaiordtemissao(core::Date adtemissao) const;
  core::Currency vltotaldtvencimentomaiordtemissao(core::Date adtemissao) const;

  core::Currency vlduplicata() const;
  core::Currency vlbaseipi() const;
  core::Currency vlipi() const;
  core::Currency vlbasepis() const;
  core::Currency vlpis() const;
  core::Currency vlbasecofins() const;
  core::Currency vlcofins() const;
  core::Currency vlicms() const;
  core::Currency vliss() const;
  core::Currency vldinheiro() const;
  core::Currency vltroco(core::Currency avltotal) const;
  IndicadorPagamento IND_PGTO(std::int32_t acdsaida, core::Date adtemissao);

  void VerificarSeEstaZerado() const;
  bool CheckBaixa() const;
  bool AchouBaixa() const;
  bool ExisteBaixa() const { return AchouBaixa(); }
  std::string checkboleto(bool bosemretorno) const;
  bool checkcobrancaviculada(std::int32_t& vcdcobranca, std::string& vnuduplicata) const;

 private:
  core::Currency soma(core::Currency TDuplicata::*campo) const;
};

}  // namespace orvane::finance
