#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::stock {
class TProduto;
}

namespace orvane::services {

// The session company, whose rows every service-order rule reads and writes.
std::int64_t empresaOrdserv();

// The service-order records: the order (`ordserv`), the job done for a
// customer or a supplier, with its product and service items (`itordserv`),
// the services bought outside for it (`itordservexterno`), its type
// (`tpordserv`, whose "S"/"N" flags switch what the order form shows and
// requires) and its priority.

class TTPOrdserv : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPOrdserv)
 public:
  std::int32_t cdtpordserv = 0;
  std::string nmtpordserv;
  std::int32_t cdetapa = 0;
  std::int32_t cdstordserventrega = 0;
  std::int32_t cdfuncaoatendente = 0;
  std::int32_t cdfuncaotecnico = 0;
  std::int32_t cdfuncaovendedor = 0;
  std::int32_t nugerarcodigo = 0;
  std::int32_t qtitem = 0;
  std::string tpforncliente;
  std::string dsobservacao;
  std::string dsobsimpressao;
  std::string dslayoutequipamento;
  std::string boproduto;
  std::string bodefapr;
  std::string bodefenc;
  std::string boobservacao;
  std::string bosolucao;
  std::string boobsinterna;
  std::string bosolinterna;
  std::string boosanterior;
  std::string boservico;
  std::string bopeca;
  std::string bofoto;
  std::string boacessorio;
  std::string bodesenho;
  std::string bogeral;
  std::string bopintura;
  std::string boteste;
  std::string boservicoexterno;
  std::string bodevolucaosemconserto;
  std::string bogarantia;
  std::string boequipamentoguia;
  std::string bodefeito;
  std::string boavaliacaotecnica;
  std::string bokmhorimetro;
  std::string bodtpreventrega;
  std::string bohrpreventrega;
  std::string bopreventregaobrigatorio;
  std::string bodtprevorcamento;
  std::string bohrprevorcamento;
  std::string boprevorcamentoobrigatorio;
  std::string bodtaprovacao;
  std::string bohraprovacao;
  std::string bopessoa;
  std::string boatendente;
  std::string botecnico;
  std::string bovendedor;
  std::string borepresentante;
  std::string boatendenteobrigatorio;
  std::string botecnicoobrigatorio;
  std::string bovendedorobrigatorio;
  std::string bolocalservico;
  std::string bocontato;
  std::string bocontatoobrigatorio;
  std::string bofornecedorobrigatorio;
  std::string boclienteobrigatorio;
  std::string bocondpagtoobrigatorio;
  std::string botpcobrancaobrigatorio;
  std::string botpfrete;
  std::string bocomissaoatendente;
  std::string bocomissaotecnico;
  std::string bocomissaovendedor;
  std::string bocomissaoorcado;
  std::string bocomissaoatendenteproduto;
  std::string bocomissaotecnicoproduto;
  std::string bocomissaovendedorproduto;
  std::string bocomissaoorcadoproduto;
  std::string bocomissaoatendenteservico;
  std::string bocomissaotecnicoservico;
  std::string bocomissaovendedorservico;
  std::string bocomissaoorcadoservico;
  std::string boidentificadorcomissaoproduto;
  std::string bodtentradadigitar;
  std::string bohrentradadigitar;
  std::string bodtsaidadigitar;
  std::string boobservacaoanterior;
  std::string boobservacaotpordserv;
  std::string boacessoriolista;
  std::string borevisao;
  std::string bonurevisao;
  std::string boassinaturadesconto;
  std::string boobservacaosaida;
  std::string boativar;
  std::string botpgrade;
  std::string bogradeprodutolocalizacao;
  std::string boprodutoobrigatorio;
  std::string boprodutoinsercaoobrigatorio;
  std::string boprodutoinsercao;
  std::string boalterarvalor;
  std::string bodigitarproduto;
  std::string boprodutoexibircdalternativo;
  std::string boicms;
  std::string boipi;
  std::string bovlcusto;
  std::string boprlucro;
  std::string boequipamento;
  std::string boqtdequipamento;
  std::string boequipamentolocal;
  std::string boequipamentoobrigatorio;
  std::string bonupatrimonio;
  std::string boentrada;
  std::string bosaida;
  std::string botpvoltagem;
  std::string botpvoltagemobrigatorio;
  std::string bonukm;
  std::string bonukmobrigatorio;
  std::string bocor;
  std::string bonuano;
  std::string boselobalanca;
  std::string bolacrebalanca;
  std::string bonuserie;
  std::string bonuserieobrigatorio;
  std::string bonupatrimonioobrigatorio;
  std::string bobuscarequipamentocliente;
  std::string boreportordserv;
  std::string boreportabertura;
  std::string boreportentrega;
  std::string boreportacompanhamento;
  std::string boreportorcamentocontrato;
  std::string boreportorcamentoavulso;
  std::string boreportorcamento;
  std::string boreportentregasemcomprovante;
  std::string boreportordservdtaprovacao;
  std::string boreportaberturasalvar;
  std::string boetapa;
  std::string boexterno;
  std::string bonubateria;
  std::string bopreencheratendente;
  std::string boprioridade;
  std::string boqtdequipamentoobrigatorio;

  // "Cliente" for "C", "Fornecedor" for "F", empty otherwise.
  std::string DescricaoPessoa() const;
  // The order form shows its tab area: one of the tabs that hold the
  // equipment, products, accessories, defects, remarks, solutions, internal
  // notes or the previous order is switched on.
  bool ExibirGuias() const;
};

// The service-order types read by the importers of other systems' data.
class TtpordservList : public persistence::TRecordList<TTPOrdserv> {
 public:
  using persistence::TRecordList<TTPOrdserv>::Ler;
  // Position of the type, -1 when not listed.
  int Indice(std::int32_t cdtpordserv) const;
  // Position of the type, read and listed first when absent.
  int IndiceNew(std::int32_t cdtpordserv);
  // Code of the first listed type of exactly that name, -1 when none.
  std::int32_t codigodonome(const std::string& nome) const;
  // Code of the type of exactly that name: the listed one, else the company's
  // stored one (listed then), else a new type of that name inserted at once
  // (in the caller's transaction) and listed.
  std::int32_t AdicionarBancoSeNaoExistir(platform::db::Transaction& tr, const std::string& nome);
};

class TModeltpordserv {
 public:
  // A new type with only its code and name; the code.
  static std::int32_t Adicionar(platform::db::Transaction& tr, const std::string& nome);
};

class TPrioridade : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPrioridade)
 public:
  std::int32_t cdprioridade = 0;
  std::string nmprioridade;
  std::int32_t nudias = 0;
  std::int32_t nucor = 0;  // red in the low byte
  double pracrescimo = 0;
};

class TItOrdserv : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdserv)
 public:
  TItOrdserv();
  ~TItOrdserv() override;
  TItOrdserv(const TItOrdserv&) = delete;
  TItOrdserv& operator=(const TItOrdserv&) = delete;

  std::int32_t cditordserv = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdequipamento = 0;
  std::int32_t cdgarantia = 0;
  std::int32_t cditetapa = 0;  // the stage entry in force when the item was added
  std::int32_t cdtpgradevalor = 0;
  std::string cddigitado;
  std::string nmitordserv;
  std::string dsobservacao;
  double qtitem = 0;
  core::Currency vlunitario;
  double prdesconto = 0;
  core::Currency vldesconto;
  core::Currency vltotal;  // quantity × unit value, before the discount
  double alicms = 0;
  core::Currency vlicms;
  double alipi = 0;
  core::Currency vlipi;

  // The item's product, loaded when its code differs from the one held.
  stock::TProduto& Lerproduto();
  // The product's type is flagged as service in the company's product types.
  bool servico();

 private:
  std::unique_ptr<stock::TProduto> produto_;
};

class TitordservList : public persistence::TRecordList<TItOrdserv> {
 public:
  // Every item of the order, in code order; whether any was read.
  bool Ler(std::int32_t cdordserv);
  using persistence::TRecordList<TItOrdserv>::Ler;

  // Index of the first item with the product and price grade, -1 when none.
  int Indice(std::int32_t cdproduto, std::int32_t cdtpgradevalor) const;
  core::Currency VlTotal() const;
  core::Currency vldesconto() const;
  // Totals plus IPI of the product items; of the service items.
  core::Currency vlproduto();
  core::Currency vlservico();
  // Quantity of the product items.
  double qtitem();
  // Shares the order's discount percentage over the product items (the
  // service items keep theirs), each rounded to the cent with halves to the
  // even cent, and spreads the difference to `vldesconto` from the last item
  // up, each discount within its item's total (refused when they cannot take it).
  // Nothing when the discounts are typed per item or there is no item. A
  // split that gives nothing while a discount is due is refused ("Não foi
  // possível ratear o desconto.").
  void RatearPRDesconto(const std::string& boitemdesconto, double prdesconto, core::Currency vldesconto);
};

class TItordservexterno : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItordservexterno)
 public:
  std::int32_t cditordservexterno = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  core::Currency vlunitario;
  double qtitem = 0;
  core::Currency vltotal;
};

class TitordservExternoList : public persistence::TRecordList<TItordservexterno> {
 public:
  bool Ler(std::int32_t cdordserv);
  using persistence::TRecordList<TItordservexterno>::Ler;
  core::Currency VlTotal() const;
};

class TOrdServ : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdServ)
 public:
  std::int32_t cdordserv = 0;
  std::int32_t nuordserv = 0;
  std::int32_t cdtpordserv = 0;
  std::int32_t cdetapa = 0;
  std::int32_t cdstordserv = 0;
  std::int32_t cdprioridade = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdclientecobranca = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cditcontcliente = 0;
  std::int32_t cditcontfornecedor = 0;
  std::int32_t cdequipamento = 0;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdmarca = 0;
  std::int32_t cdmodelo = 0;
  std::int32_t cdcor = 0;
  std::int32_t cdtpvoltagem = 0;
  std::int32_t cdfuncionarioatendente = 0;
  std::int32_t cdfuncionariotecnico = 0;
  std::int32_t cdfuncionariovendedor = 0;
  std::int32_t cdfuncionarioorcado = 0;
  std::int32_t cdfuncionarioconserto = 0;
  std::int32_t cdfuncionariodevolvidoconserto = 0;
  std::int32_t cdfuncionarioentregue = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdcondentrega = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::string cdtpfrete;
  std::int32_t cdsaida = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cditordproducao = 0;
  std::int32_t cdordservanterior = 0;
  std::int32_t cdgarantia = 0;
  std::int32_t cdlocalservico = 0;
  std::int32_t cdusuariol = 0;
  std::int32_t cdcomputadorl = 0;
  core::DateTime tsliberado;
  core::Date dtentrada;
  core::Time hrentrada;
  core::Date dtsaida;
  core::Time hrsaida;
  core::Date dtenvio;
  core::Time hrenvio;
  core::Date dtcomunicacao;
  core::Date dtpedido;
  core::Date dtfatura;
  core::Date dtnf;
  core::Date dtdevolucao;
  core::Date dtgarantia;
  core::Date dtretornoorcamento;
  core::Date dtpreventrega;
  core::Time hrpreventrega;
  std::int32_t nudiaspreventrega = 0;
  core::Date dtpreventregaorcamento;
  core::Date dtprevorcamento;
  core::Time hrprevorcamento;
  std::int32_t nudiasvalidadeorcamento = 0;
  std::int32_t nudiasexecucao = 0;
  core::Date dtpronta;
  core::Time hrpronta;
  core::Date dtaprovacao;
  core::Time hraprovacao;
  std::string nmorcamentoaprovadopor;
  core::Date dtorcado;
  core::Time hrorcado;
  core::Time hrorcadof;
  core::Time hrorcadohora;
  std::string dslocalizacaoorcado;
  core::Date dtconserto;
  core::Time hrconserto;
  core::Time hrconsertof;
  core::Time hrconsertohora;
  std::string dslocalizacaoconserto;
  core::Date dtdevolucaosemconserto;
  core::Time hrdevolucaosemconserto;
  core::Time hrdevolucaosemconsertof;
  core::Time hrdevolucaosemconsertohora;
  std::string dslocalizacaodevolvidoconserto;
  std::string dsdevolucaosemconserto;
  core::Date dtentregue;
  core::Time hrentregue;
  std::string nmentreguepara;
  std::string nuentreguedocumento;
  core::Time hratendimento;
  core::Time hrresolucao;
  std::string nucoleta;
  std::string nuproposta;
  std::string nupedido;
  std::string nuoscliente;
  std::string nucontroleinterno;
  std::string nunffatura;
  std::string nunfdevolucao;
  std::int32_t nunf = 0;
  std::int32_t nuimpfechamento = 0;
  std::string nuserie;
  std::string nupatrimonio;
  std::string nuseqequipamento;
  std::string nuano;
  std::string nubateria;
  std::string dslocalizacao;
  double nucomprimento = 0;
  std::int32_t nukm = 0;
  double nukmfinal = 0;
  double nuhorimetrofinal = 0;
  double nukmrevisao = 0;
  double nuhorimetrorevisao = 0;
  std::string nmcontato;
  std::string nufone;
  std::string dsobservacao;
  std::string dssolucao;
  std::string dsdefenc;
  std::string dsdefrec;
  std::string dsdefeito;
  std::string dsavaliacaotecnica;
  std::string dsteste;
  std::string dsjustificativa;
  std::string dsobsinterna;
  std::string dssolinterna;
  std::string bocontrato;
  std::string boentrada;
  std::string bosaida;
  std::string boservicoentregue;
  std::string boservicointerno;
  std::string bomedicao;
  std::string boitemdesconto;
  std::string tppreco;
  double qtitem = 0;
  core::Currency vlproduto;
  core::Currency vlservico;
  core::Currency vlservicoterceiro;
  core::Currency vlpeca;
  core::Currency vlmaoobra;
  core::Currency vlfita;
  core::Currency vlfabricar;
  core::Currency vlacrescservico;
  double pracrescservico = 0;
  double prcustoreparo = 0;
  core::Currency vldesconto;
  double prdesconto = 0;
  core::Currency vltotal;
  core::Currency vlliquido;
  core::Currency vlprodutocomissao;
  core::Currency vlservicocomissao;
  core::Currency vlcomissao;
  core::Currency vlcomissaoproduto;
  core::Currency vlcomissaoservico;
  double prcomissaovendedor = 0;
  core::Currency vlcomissaovendedor;
  double prcomissaovendedorproduto = 0;
  core::Currency vlcomissaovendedorproduto;
  double prcomissaovendedorservico = 0;
  core::Currency vlcomissaovendedorservico;
  double prcomissaotecnico = 0;
  core::Currency vlcomissaotecnico;
  double prcomissaotecnicoproduto = 0;
  core::Currency vlcomissaotecnicoproduto;
  double prcomissaotecnicoservico = 0;
  core::Currency vlcomissaotecnicoservico;
  double prcomissaoatendente = 0;
  core::Currency vlcomissaoatendente;
  double prcomissaoatendenteproduto = 0;
  core::Currency vlcomissaoatendenteproduto;
  double prcomissaoatendenteservico = 0;
  core::Currency vlcomissaoatendenteservico;
  double prcomissaoorcado = 0;
  core::Currency vlcomissaoorcado;
  double prcomissaoorcadoproduto = 0;
  core::Currency vlcomissaoorcadoproduto;
  double prcomissaoorcadoservico = 0;
  core::Currency vlcomissaoorcadoservico;
  double prcomissaoprodutoorcado = 0;
  core::Currency vlcomissaoprodutoorcado;
  double prcomissaoservicoorcado = 0;
  core::Currency vlcomissaoservicoorcado;
  double prcomissaoprodutoconserto = 0;
  core::Currency vlcomissaoprodutoconserto;
  double prcomissaoservicoconserto = 0;
  core::Currency vlcomissaoservicoconserto;
  std::int32_t nurevisao = 0;

  // Not columns: the type, the priority and the item lists, loaded by the caller.
  TTPOrdserv tpordserv;
  TPrioridade prioridade;
  TitordservList itordserv;
  TitordservExternoList itordservexterno;

  // The totals from the item lists: the order's discount shared over the
  // items (or the items' discounts summed when typed per item), products,
  // services, outside services, quantity, and total = products + services +
  // outside services − discount. With discounts typed per item the order's
  // rate is taken against the product value held before the recomputation;
  // a discount over a product value of zero is refused with a message.
  void Calcular();
  // The order's items and outside services read again.
  void LerItens();
};

// Service orders gathered by code (the orders of a billing or an import).
class TordservList : public persistence::TRecordList<TOrdServ> {
 public:
  // Position of the order of the session's company, -1 when not listed.
  int indice(std::int32_t cdordserv) const;
  // Position of the order of that company, -1 when not listed.
  int indice(std::int32_t cdordserv, std::int64_t cdempresa) const;
  // Lists the order read by its key unless it is listed already; its position.
  int AdicionarSeNaoExistir(std::int32_t cdordserv);
};

// The revision log of an order: the changed columns with their values before
// a save that took a new revision number.
class Tordservrevisao : public persistence::TPersistentObject {
  ORVANE_RECORD(Tordservrevisao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdordservrevisao = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tsrevisao;
  std::int32_t nurevisao = 0;
  std::string dsrevisao;
};

// A stay of an order in a workflow stage: open while `dtfinal` is empty, in
// the stage's general box while no employee holds it.
class TItEtapa : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItEtapa)
 public:
  std::int32_t cditetapa = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cdetapa = 0;
  std::int32_t cdstitetapa = 0;
  std::int32_t cdfuncionario = 0;
  core::Date dtinicio;
  core::Time hrinicio;
  core::Date dtfinal;
  core::Time hrfinal;
  core::Date dtiniciofunc;
  core::Time hriniciofunc;
  core::Date dtfinalfunc;
  core::Time hrfinalfunc;
  std::string dsobservacao;
  std::string dssolucao;
};

// Registers the service-order records with the record registry.
void registerServiceOrderRecords();

}  // namespace orvane::services
