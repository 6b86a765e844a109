#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "fiscal/taxrules/model/registroregrast.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/serie.h"
#include "sped/records/orm/saidaefd0450.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {
class TCliente;
class TFornecedor;
class TTransportadora;
class TCFOP;
}  // namespace orvane::masterdata

namespace orvane::invoicing {

// The outgoing invoice (`saida`) with what travels with it in memory: its
// items, receivables, payables, referenced documents, type, series,
// recipient, carrier and header CFOP. This file holds the record: its columns,
// the set-up of a new invoice and item, loading and inserting the whole
// invoice, the checks and status predicates and the statements a cancellation
// runs (saida.cpp); the totals (`Calcular`) are saida_calculo.cpp; the spread
// of the retentions over the receivables, which writes through the balance
// service, is invoices/model/saida_retencao.cpp. The correction letters and the
// stored XML are read by the issuing module itself (einvoice/events,
// invoices/orm/saidaxml), never through the loaded invoice.
class TSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSaida)
 public:
  TSaida();
  ~TSaida() override;
  TSaida(const TSaida&) = delete;
  TSaida& operator=(const TSaida&) = delete;

  std::int32_t cdsaida = 0;
  std::int32_t cdtpsaida = 0;
  std::int32_t cdserie = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtband = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t cdcfop = 0;
  std::int32_t cdtpregimeicms = 0;
  std::string cdindpres;
  std::int32_t cdnfefinalidade = 0;
  std::int32_t cdtpformaemissaonfe = 0;
  std::int32_t cdversaodfnfe = 0;
  std::string cdtpfrete;
  std::int32_t cduf = 0;
  std::int32_t cdufsaida = 0;
  std::int32_t cdufembarque = 0;
  std::int32_t cdufocorrencia = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdtransporte = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cdfaturamento = 0;
  std::int32_t cdsaidadevolucao = 0;
  std::int32_t cdtpsaidaecf = 0;
  std::int32_t cdnfsetiporps = 0;
  std::int32_t cdnfsenaturezaoperacao = 0;
  std::int32_t cdnfseresponsavelretencao = 0;
  std::int32_t cdnfsetribnac = 0;
  std::int32_t cdnfseindop = 0;
  std::int32_t cdresponsavelretencao = 0;
  std::string nuindproc;
  // The number of the process or concession act the invoice refers to.
  std::string nproc;
  std::int32_t cddestinooperacao = 0;
  std::int32_t cdspedc197ajuste = 0;
  std::string cdindintermed;
  std::int32_t cmunfg = 0;
  std::int32_t cmunfgibs = 0;
  std::string cdtpnfdebito;
  std::string cdtpnfcredito;
  std::int32_t cdmunicipioobra = 0;
  std::int32_t cdufobra = 0;
  std::int64_t nusaida = 0;
  std::string nudocfiscalicms;
  std::string nustdocumento;
  std::string tpentsai;
  std::string tpforncliente;
  core::Date dtemissao;
  core::Time hremissao;
  core::Date dtsaida;
  core::Time hrsaida;
  core::Date dtreferencia;
  core::Date dtcompetencia;
  core::Date dtcompetfat;
  core::Date dtperusoini;
  core::Date dtperusofim;
  std::string nuchavenfe;
  std::string nuchavenfeauxiliar;
  std::string nuchavenfse;
  std::string nurecibonfe;
  std::int32_t nulote = 0;
  std::string nuprotocoloautorizacao;
  core::DateTime tsprotocoloautorizacao;
  std::string nuprotocolodenegacao;
  std::string nuprotocolocancelamento;
  std::string nuprotocoloinutilizacao;
  std::string dscancelamento;
  std::int32_t nseqevento = 0;
  std::int32_t cnf = 0;
  std::string cdv;
  std::string indpag;
  std::string tpimp;
  std::string tpemis;
  std::string tpamb;
  std::string procemi;
  std::string finnfe;
  std::string verproc;
  std::string xpag;
  std::string caut;
  std::int32_t nurps = 0;
  std::int64_t nunfse = 0;
  std::int32_t nucaixa = 0;
  std::int32_t nucupom = 0;
  std::string nucnae;
  std::string dsnaturezaoperacao;
  std::string tpdevolucao;
  std::string boenviado;
  std::string boemailenviado;
  std::string boexportado;
  std::string dsobservacao;
  std::string dshistorico;
  core::Currency vlproduto;
  core::Currency vlservico;
  core::Currency vltotal;
  core::Currency vlliquido;
  core::Currency vlliqsdesc;
  core::Currency vldesconto;
  double prdesconto = 0;
  core::Currency vlfrete;
  core::Currency vlseguro;
  core::Currency vloutdespesa;
  core::Currency vlii;
  core::Currency vafrmm;
  core::Currency vltroco;
  core::Currency vlcancelamento;
  core::Currency vllucro;
  core::Currency vlcomissao;
  double prcomissao = 0;
  core::Currency vltotaltributo;
  double prtotaltributo = 0;
  core::Currency vnftot;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  core::Currency vlbaseicmssubtrib;
  core::Currency vlicmssubtrib;
  core::Currency vfcpst;
  core::Currency vlbaseicmsred;
  core::Currency vlicmsred;
  core::Currency vlisentaicms;
  core::Currency vlouticms;
  core::Currency vlicmssfrete;
  core::Currency vlbaseicmsaproveitamento;
  core::Currency vlicmsaproveitamento;
  core::Currency vlbaseicmsajuste;
  core::Currency vlicmsajuste;
  double alicmsajuste = 0;
  core::Currency vfcpufdest;
  core::Currency vicmsufdest;
  core::Currency vicmsufremet;
  core::Currency vlbaseipi;
  core::Currency vlipi;
  core::Currency vlisentaipi;
  core::Currency vloutipi;
  core::Currency vlipisfrete;
  core::Currency vipidevol;
  core::Currency vlbasepis;
  core::Currency vlpis;
  core::Currency vlbasecofins;
  core::Currency vlcofins;
  core::Currency vlbasepissubtrib;
  core::Currency vlpissubtrib;
  double alpissubtrib = 0;
  core::Currency vlbasecofinssubtrib;
  core::Currency vlcofinssubtrib;
  double alcofinssubtrib = 0;
  core::Currency vlbaseiss;
  core::Currency vliss;
  core::Currency vlbaseinss;
  core::Currency vlinss;
  double alinss = 0;
  core::Currency vlbaseirrf;
  core::Currency vlirrf;
  double alirrf = 0;
  core::Currency vlbasecontribsocial;
  core::Currency vlcontribsocial;
  double alcontribsocial = 0;
  core::Currency vbcibscbs;
  core::Currency vibsuf;
  core::Currency vibsmun;
  core::Currency vibs;
  core::Currency vcbs;
  core::Currency vis;
  core::Currency vdifibsuf;
  core::Currency vdevtribibsuf;
  core::Currency vdifibsmun;
  core::Currency vdevtribibsmun;
  core::Currency vcredpresibs;
  core::Currency vcredprescondsusibs;
  core::Currency vdifcbs;
  core::Currency vdevtribcbs;
  core::Currency vcredprescbs;
  core::Currency vcredprescondsuscbs;
  core::Currency vibsmono;
  core::Currency vcbsmono;
  core::Currency vibsmonoreten;
  core::Currency vcbsmonoreten;
  core::Currency vibsmonoret;
  core::Currency vcbsmonoret;
  std::string boretencaoiss;
  std::string boretencaopis;
  std::string boretencaocofins;
  std::string boretencaoinss;
  std::string boretencaoirrf;
  std::string boretencaocontribsocial;
  double alpisretencao = 0;
  double alcofinsretencao = 0;
  core::Currency vlretencaoiss;
  core::Currency vlretencaopis;
  core::Currency vlretencaocofins;
  core::Currency vlretencaoinss;
  core::Currency vlretencaoirrf;
  core::Currency vlretencaocontribsocial;
  core::Currency vlretencao;
  core::Currency vlliquidosemretencao;
  core::Currency vlliquidosemipi;
  double psbruto = 0;
  double psliquido = 0;
  std::int32_t qtvolume = 0;
  std::string nuvolume;
  std::string dsmarca;
  std::string dsespecie;
  std::string nuplaca;
  std::string nmredespacho;
  std::string dslocalembarque;
  std::string dslocalexporta;
  std::string dslocaldespacho;
  std::string boconsumidorfinal;
  std::string boitemdesconto;
  std::string bofreteitem;
  std::string booutdespesaitem;
  std::string boratearpeso;
  std::string bodigitarvltotal;
  std::string bodigitarvlliquido;
  std::string bonvafrmm;
  std::string boicmsajusteitem;
  std::string boajustevlicmsajuste;
  std::string bondifal;
  std::string bodescontocomissao;
  std::string boimportacao;
  std::string borateio;
  std::string boretorno;
  std::string nucepobra;
  std::string dsenderecoobra;
  std::string dsnumeroobra;
  std::string dscomplementoobra;
  std::string nmbairroobra;
  std::string dsxml;
  std::string dsxmlcancel;
  // ---- owned objects (not persisted)
  TItsaidaList itsaida;
  finance::TduplicataList duplicata;
  finance::TautpagtoList autpagto;
  TsaidareferenciadaList SaidaReferenciada;
  TTpSaida tpsaida;
  masterdata::TSerie serie;
  std::unique_ptr<masterdata::TCliente> cliente;
  std::unique_ptr<masterdata::TFornecedor> fornecedor;
  std::unique_ptr<masterdata::TTransportadora> transportadora;
  std::unique_ptr<masterdata::TCFOP> cfop;
  // The complementary-information lines of the EFD (register 0450).
  sped::Tsaidaefd0450List SaidaEFD0450;
  // The request handed to the tax-rule engine (ConfigurarRegistro).
  fiscal::TRegistroRegraST registro;

  // ---- set-up
  void Clear();
  void LimparDados();
  void ZerarCamposNFE();
  void LimparDadosEnvio();  // writes
  void ConfigurarSaidaSemDtemissao();
  void ConfigurarItSaida(TITSaida& item) const;
  void ConfigurarRegistro();
  void ConfigurarRetencao();
  void AtribuirTpEntSai();
  void AtualizarDataHoraEmissao();  // writes
  void VerificarDataEmissao();      // writes
  void GerarNumeroLote();           // writes
  // Numbers the receivables after the invoice number by the company's style.
  void AtualizarNumeroDuplicata();  // writes
  // Adds one receivable of the whole total, due on the issue date.
  void AlimentarDuplicata();

  // ---- loading and inserting
  // The invoice with its items, recipient, series, type, receivables,
  // payables, carrier, CFOP, referenced documents, the items' products and the
  // EFD 0450 lines; false when the row does not exist.
  bool LerDados(std::int32_t acdsaida);
  // The insert of the invoice, then of each item followed by its fuel origins,
  // then of each receivable, one line each. Unless `boscript`, they run
  // together in one transaction.
  std::string InsertTudo(bool boscript);

  // ---- texts and recipient
  std::string GerarObservacaoCFOP();
  std::string TransportadoraXnomeRedespacho();
  std::int32_t cdufdestinatario();
  void nucnpjdestinatario(std::string& texto);

  // ---- checks (each raises its message)
  void CheckDtHrSaida() const;
  void checkFrete() const;
  void CheckPesoPreenchidoItem() const;
  void checkPreenchimentoDuplicata() const;
  void checkPreenchimentoAutpagto() const;
  void ConsistirReponsavelRetencao() const;
  void VerificarPreenchimentoRefenciada() const;

  // ---- status predicates
  bool CanceladoDenegadoInutilizado() const;
  bool dtemissaoVazia() const;
  bool dtsaidaMenorDtemissao() const;
  // At least one receivable, and none open (1) or partly settled (4).
  bool DuplicatasPagas() const;
  bool VerificarEnviarPDFDestinatario();
  bool aNotaEDifal() const;

  // ---- statements of a cancellation (text only)
  std::string excluirmovto() const;
  std::string ExcluirItCobranca() const;
  std::string ExcluirDevolucaoVenda() const;
  std::string ExcluirDevolucao() const;
  std::string LimparOrdServ() const;
  void ReCalcularCustoReal();  // writes

  // ---- totals (saida_calculo.cpp)
  void Calcular();
  void CalcularItens();
  void Calcularitem(TITSaida& item);
  void CalcularImpostosItem(TITSaida& item);
  void CalcularComissaoItem(TITSaida& item);
  core::Currency CalcularVlTotal() const;
  void DistribuirICMSAjuste();
  void CalcularRetencaoValor();
  core::Currency fc_vlretencao() const;
  // Spreads the retentions and tax values over the receivables and their
  // settlements, all in one transaction (invoices/model/saida_retencao.cpp,
  // library `invoicing`). Refuses an invoice with receivables but no items,
  // and one with receivables whose net value is 0.
  void DistribuirRetencao();
  void CalcularCustoRealItens();
  // The invoice's customer and supplier records, read when their code changed.
  masterdata::TCliente& lerCliente();
  masterdata::TFornecedor& lerFornecedor();

 private:
  void carregarTipo();
  double prcomissaoTipo(std::int32_t cdtpcomissao);
  void somarBlocoProdutoServico();
  void somarPesos();
  void somarImpostos();
  // The percentages of the commission types the items name, read once per computation.
  std::map<std::int32_t, double> prcomissaoTipos_;
};

}  // namespace orvane::invoicing
