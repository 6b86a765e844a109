/*
 * Holds one note in memory as a tree of value records with TNFSe at its root. Readers call Clear
 * and then fill the fields; LinkNFSe later picks a few of them to build an address. The records
 * compute nothing: totals, rates and amounts are independent fields, and whoever changes one must
 * update those that depend on it. Several facts have a place both in the declaration and in the
 * authorised note under infNFSe, so the path matters as much as the field name.
 */
#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "dfe/common/objectlist.h"
#include "dfe/nfse/codes/tipos.h"

// The document model of one service invoice, RPS, DPS or NFS-e, shared by every
// provider layout. Plain data: every group exists from construction and is owned by
// its parent, every list owns its items, copies are deep; a field without a stated
// default starts at zero, the empty text, no date or the first value of its type.
namespace orvane::dfe::nfse {

using core::DateTime;

// The model's lists go through this alias, while the response classes name TZAZiObjectList
// directly; changing the container here would not change theirs.
template <class T>
using TLista = TZAZiObjectList<T>;

// ---------------- common records ----------------

struct TIdentificacao {
  // Holds either kind of number. It is text, so leading zeros survive, and the masked form in the
  // link tells the two apart by length, 14 or 11 characters without punctuation.
  std::string CpfCnpj;
  std::string InscricaoMunicipal;
  std::string InscricaoEstadual;
  std::string DocEstrangeiro;
  // Not derived from the length of CpfCnpj: whoever fills the number sets this too, or the person
  // stays unidentified.
  TTipoPessoa Tipo = TTipoPessoa::tpPFNaoIdentificada;
  std::string Nif;
  std::string CAEPF;
  TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
  // The same value as CpfCnpj, under the name some layouts give it.
  std::string& Cnpj() { return CpfCnpj; }
  // Both overloads return a reference into this record, so it must not outlive the record; writing
  // through the other one changes CpfCnpj itself.
  const std::string& Cnpj() const { return CpfCnpj; }
};

struct TContato {
  std::string Telefone;
  std::string Email;
  std::string DDD;
  std::string TipoTelefone;
  std::string xSite;
};

struct TEndereco {
  // A new address already says snoSim while its texts are empty, so the flag alone does not prove
  // that an address was given.
  TnfseSimNaoOpc EnderecoInformado = TnfseSimNaoOpc::snoSim;
  std::string TipoLogradouro;
  std::string Endereco;
  std::string Numero;
  std::string Complemento;
  std::string TipoBairro;
  std::string Bairro;
  // Text here, while other records, such as the service item, keep a municipality code as an int.
  // When converting, an empty text corresponds to 0.
  std::string CodigoMunicipio;
  std::string UF;
  std::string CEP;
  std::string xMunicipio;
  int CodigoPais = 0;
  std::string xPais;
  std::string PontoReferencia;
};

// Has the fields of TDadosPessoa except the trade name, but the two types are unrelated to the
// compiler, so values pass between them field by field.
struct TInfoPessoa {
  TIdentificacao Identificacao;
  std::string RazaoSocial;
  TEndereco Endereco;
  TContato Contato;
};

struct TDadosPessoa {
  TIdentificacao Identificacao;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
};

// ---------------- service, items and values ----------------

struct TDadosDeducao {
  // An item carries this group even when it has no deduction; tdNenhum here and dpNenhum in
  // DeducaoPor are the starting state that says so.
  TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
  std::string CpfCnpj;
  std::string NumeroNotaFiscalReferencia;
  double ValorTotalNotaFiscal = 0;
  // The percentage and the amount below are stored separately; setting one does not work out the
  // other.
  double PercentualADeduzir = 0;
  double ValorADeduzir = 0;
  TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
};

// No flag says whether a partner was given, so a writer has to judge by the contents, for instance
// an empty document number.
struct TDadosProfissionalParceiro {
  TIdentificacao IdentificacaoParceiro;
  std::string RazaoSocial;
  double PercentualProfissionalParceiro = 0;
};

// One line of the service. Its amounts are not added into the totals of TValores by the model;
// code that changes a line has to bring the totals into step. TNFSe::Clear empties the list of
// these items, so a reader starts from none.
struct TItemServicoCollectionItem {
  std::string CodServ;
  std::string CodLCServ;
  std::string ItemListaServico;
  std::string xItemListaServico;
  std::string Descricao;
  // Starts filled, unlike the item's other texts, so a test for emptiness does not tell whether
  // the source gave a unit.
  std::string Unidade = "UN";
  TUnidade TipoUnidade = TUnidade::tuHora;
  double Quantidade = 0;
  double ValorUnitario = 0;
  double ValorTotal = 0;
  double BaseCalculo = 0;
  double ValorDeducoes = 0;
  std::string xJustDeducao;
  double DescontoCondicionado = 0;
  double DescontoIncondicionado = 0;
  double QtdeDiaria = 0;
  double ValorTaxaTurismo = 0;
  double AliqReducao = 0;
  double ValorReducao = 0;
  double Aliquota = 0;
  double ValorISS = 0;
  double ValorISSRetido = 0;
  double ValorPisRetido = 0;
  double ValorCofinsRetido = 0;
  double ValorInssRetido = 0;
  double ValorIrRetido = 0;
  double ValorCsllRetido = 0;
  double ValorCppRetido = 0;
  double AliqISSST = 0;
  double ValorISSST = 0;
  double ValorBCCSLL = 0;
  double AliqRetCSLL = 0;
  double ValorCSLL = 0;
  double ValorBCPIS = 0;
  double AliqRetPIS = 0;
  double ValorPIS = 0;
  double ValorBCCOFINS = 0;
  double AliqRetCOFINS = 0;
  double ValorCOFINS = 0;
  double ValorBCINSS = 0;
  double AliqRetINSS = 0;
  double ValorINSS = 0;
  double ValorBCRetIRRF = 0;
  double AliqRetIRRF = 0;
  double ValorIRRF = 0;
  // A new item counts as taxable; a reader has to set snNao explicitly for one that is not.
  TnfseSimNao Tributavel = TnfseSimNao::snSim;
  std::string CodigoCnae;
  TDadosDeducao DadosDeducao;
  TnfseSimNao TribMunPrestador = TnfseSimNao::snSim;
  std::string CodMunPrestacao;
  int SituacaoTributaria = 0;
  std::string CodCNO;
  double ValorTributavel = 0;
  TDadosProfissionalParceiro DadosProfissionalParceiro;
  std::string idCnae;
  double totalAproxTribServ = 0;
  int CodigoMunicipio = 0;
  int CodigoPais = 0;
  std::string CodigoTributacaoMunicipio;
  std::string CodigoNBS;
  std::string CodigoInterContr;
  std::string xNBS;
  // The six flags of this kind start at snSim although the matching amounts start at 0, so a flag
  // left untouched is no evidence that tax was withheld. A reader that knows there was no
  // withholding has to say so.
  TnfseSimNao RetidoCSLL = TnfseSimNao::snSim;
  TnfseSimNao RetidoPIS = TnfseSimNao::snSim;
  TnfseSimNao RetidoCOFINS = TnfseSimNao::snSim;
  TnfseSimNao RetidoINSS = TnfseSimNao::snSim;
  TnfseSimNao RetidoIRRF = TnfseSimNao::snSim;
  double AliqRetCPP = 0;
  double ValorBCCPP = 0;
  TnfseSimNao RetidoCPP = TnfseSimNao::snSim;
  double ValorCPP = 0;
  TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
  std::string xMunicipioIncidencia;
  std::string InfAdicional;
  std::string NumeroProcesso;
  int MunicipioIncidencia = 0;
  TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
  std::string CodigoServicoNacional;
  TEndereco Endereco;
  std::string CodigoTributacaoNacional;
  double ValorRecebido = 0;
  double AliqDeducoes = 0;
  std::string xCodigoTributacaoMunicipio;
  std::string IdentifNaoExigibilidade;
  TTipoLancamento TipoLancamento = TTipoLancamento::tlDevidoNoMunicPrestador;
  TOperacao Operacao = TOperacao::toSemDeducao;
  TTributacao Tributacao = TTributacao::ttIsentaISS;
  std::string CFPS;
  std::string FonteCargaTributaria;
  double PercentualCargaTributaria = 0;
  double ValorCargaTributaria = 0;
  bool PrestadoEmViasPublicas = false;
  TLocalPrestacao LocalPrestacao = TLocalPrestacao::lpMunicipio;
  std::string xFormaPagamento;
  std::string cClassTrib;
  std::string INDOP;
  // An item starts at stRetencao while TValores.IssRetido starts at stNormal. Copying the field
  // from an untouched item into the totals would therefore switch retention on there.
  TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
  double OutrasRetencoes = 0;
  std::string DescricaoOutrasRetencoes;
  double OutrosDescontos = 0;
  double ValorRepasse = 0;
  double AliquotaSN = 0;
  double ValorLiquidoNfse = 0;
  double IrrfIndenizacao = 0;
  double RetencoesFederais = 0;
  double ValorIPI = 0;
  double ValorFinalCobrado = 0;
  double ValorInicialCobrado = 0;
  double AliqIBS = 0;
  double AliqCBS = 0;
};
using TItemServicoCollection = TLista<TItemServicoCollectionItem>;

// The note-level deduction, held in Servico.Deducao and emptied by TNFSe::Clear. The deduction
// inside an item is another type with other field names, so moving data between the two needs a
// field-by-field mapping.
struct TDeducaoCollectionItem {
  TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
  TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
  std::string CpfCnpjReferencia;
  std::string NumeroNFReferencia;
  double ValorTotalReferencia = 0;
  double PercentualDeduzir = 0;
  double ValorDeduzir = 0;
};
using TDeducaoCollection = TLista<TDeducaoCollectionItem>;

struct TNFSeMun {
  std::string cMunNFSeMun;
  std::string nNFSeMun;
  std::string cVerifNFSeMun;
};

struct TNFNFS {
  std::string nNFS;
  std::string modNFS;
  std::string serieNFS;
};

// Leaves room for several ways of naming the document: two keys, two groups and two plain numbers.
// No field tells which one was used, so a writer has to look for the one that is filled.
struct TDocDeducaoCollectionItem {
  std::string chNFSe;
  std::string chNFe;
  TNFSeMun NFSeMun;
  TNFNFS NFNFS;
  std::string nDocFisc;
  std::string nDoc;
  // Starts at a real kind, not at an empty one, so a forgotten assignment reads as drAlimentacao.
  TtpDedRed tpDedRed = TtpDedRed::drAlimentacao;
  std::string xDescOutDed;
  DateTime dtEmiDoc;
  double vDedutivelRedutivel = 0;
  double vDeducaoReducao = 0;
  TInfoPessoa fornec;
};
using TDocDeducaoCollection = TLista<TDocDeducaoCollectionItem>;

// As constructed, this describes a taxable operation with no benefit, no suspension, no immunity
// and nothing withheld. A reader therefore has to set just what departs from that.
struct TtribMun {
  TtribISSQN tribISSQN = TtribISSQN::tiOperacaoTributavel;
  int cPaisResult = 0;
  TtpBM tpBM = TtpBM::tbNenhum;
  std::string nBM;
  double vRedBCBM = 0;
  double pRedBCBM = 0;
  TtpSusp tpSusp = TtpSusp::tsNenhum;
  std::string nProcesso;
  TtpImunidade tpImunidade = TtpImunidade::timNenhum;
  double pAliq = 0;
  TtpRetISSQN tpRetISSQN = TtpRetISSQN::trNaoRetido;
};

struct TtribFed {
  // cstVazio keeps "no code given" apart from the real codes, so a writer can tell the two cases.
  TCST CST = TCST::cstVazio;
  double vBCPisCofins = 0;
  double pAliqPis = 0;
  double pAliqCofins = 0;
  double vPis = 0;
  double vCofins = 0;
  // Has the type of TValores.tpRetPisCofins but another starting enumerator,
  // trpiscofinscsllNaoRetido against trpcNaoRetido. Compare with the one that belongs to the field
  // being read.
  TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpiscofinscsllNaoRetido;
  double vRetCP = 0;
  double vRetIRRF = 0;
  double vRetCSLL = 0;
  double vBCPCP = 0;
  double vBCCSLL = 0;
  double vBCPIRRF = 0;
};

struct TtotTrib {
  double vTotTribFed = 0;
  double vTotTribEst = 0;
  double vTotTribMun = 0;
  double pTotTribFed = 0;
  double pTotTribEst = 0;
  double pTotTribMun = 0;
  TindTotTrib indTotTrib = TindTotTrib::indSim;
  double pTotTribSN = 0;
};

// The totals of the service. They are doubles, so code that derives one from others should go
// through somaDinheiro or restoDinheiro: 100 less 5 and 3 leaves 92, with no binary residue for
// amounts with cents. TNFSe::Clear leaves this record alone, so an answer that omits a value does
// not erase the one that was sent.
struct TValores {
  double ValorServicos = 0;
  double ValorDeducoes = 0;
  double ValorPis = 0;
  double ValorCofins = 0;
  double ValorInss = 0;
  double ValorIr = 0;
  double ValorCsll = 0;
  double ValorCpp = 0;
  TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stNormal;
  double ValorIss = 0;
  double OutrasRetencoes = 0;
  double BaseCalculo = 0;
  // A percentage: 5 means 5 %.
  double Aliquota = 0;
  double AliquotaSN = 0;
  double AliquotaPis = 0;
  double AliquotaCofins = 0;
  double AliquotaInss = 0;
  double AliquotaIr = 0;
  double AliquotaCsll = 0;
  double AliquotaCpp = 0;
  double OutrosDescontos = 0;
  // LinkNFSe prints this field for "%ValorServico%". TValoresNfse has a field of the same name,
  // and filling that one does not change the link.
  double ValorLiquidoNfse = 0;
  double ValorIssRetido = 0;
  double DescontoCondicionado = 0;
  double DescontoIncondicionado = 0;
  std::string JustificativaDeducao;
  std::string dsImpostos;
  // A different field from OutrasRetencoes above; setting one leaves the other at its old value.
  double valorOutrasRetencoes = 0;
  std::string DescricaoOutrasRetencoes;
  double ValorRepasse = 0;
  double ValorDespesasNaoTributaveis = 0;
  double ValorTotalRecebido = 0;
  double ValorTotalTributos = 0;
  double IrrfIndenizacao = 0;
  // As in the item, the six withheld flags start at snSim beside zero amounts, so read them
  // together with the amounts.
  TnfseSimNao RetidoPis = TnfseSimNao::snSim;
  TnfseSimNao RetidoCofins = TnfseSimNao::snSim;
  TnfseSimNao RetidoInss = TnfseSimNao::snSim;
  TnfseSimNao RetidoIr = TnfseSimNao::snSim;
  TnfseSimNao RetidoCsll = TnfseSimNao::snSim;
  TnfseSimNao RetidoCpp = TnfseSimNao::snSim;
  double QtdeDiaria = 0;
  double ValorTaxaTurismo = 0;
  double ValorRecebido = 0;
  double AliquotaDeducoes = 0;
  // Part of the service values, which survive TNFSe::Clear. Code that refills the same document
  // and appends here empties this list itself if the old entries are not wanted.
  TDocDeducaoCollection DocDeducao;
  TtribMun tribMun;
  TtribFed tribFed;
  TtotTrib totTrib;
  TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
  double RetencoesFederais = 0;
  double ValorTotalNotaFiscal = 0;
  double totalAproxTrib = 0;
  double ValorMulta = 0;
  double ValorJuros = 0;
  double ValorIPI = 0;
  std::string UnidadeServico;
  double ValorFinalCobrado = 0;
  double ValorInicialCobrado = 0;
  // Not the same enumeration as tribFed.CST, so a code passes between the two through an explicit
  // mapping, not by assignment.
  TCSTPis CSTPis = TCSTPis::cstPisVazio;
  TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpcNaoRetido;
  double BaseCalculoPisCofins = 0;
};

struct TImpostoCollectionItem {
  int Codigo = 0;
  std::string Descricao;
  double Aliquota = 0;
  double Valor = 0;
};
using TImpostoCollection = TLista<TImpostoCollectionItem>;

// The "Desconhecido" enumerators are starting values that let a writer notice what was not given;
// vincPrest starts at "no link" and gives no such hint.
struct TComExterior {
  TmdPrestacao mdPrestacao = TmdPrestacao::mpDesconhecido;
  TvincPrest vincPrest = TvincPrest::vpSemVinculo;
  // BACEN currency code.
  int tpMoeda = 0;
  double vServMoeda = 0;
  TmecAFComexP mecAFComexP = TmecAFComexP::mapsDesconhecido;
  TmecAFComexT mecAFComexT = TmecAFComexT::matsDesconhecido;
  TMovTempBens movTempBens = TMovTempBens::mtDesconhecido;
  std::string nDI;
  std::string nRE;
  int mdic = 0;
};

// Both enumerators start at real choices, cLocacao and oFerrovia, so they cannot show whether the
// group was filled; an empty extensao and nPostes at 0 are the better sign.
struct TLocacao {
  Tcateg categ = Tcateg::cLocacao;
  Tobjeto objeto = Tobjeto::oFerrovia;
  std::string extensao;
  int nPostes = 0;
};

// A happening with a name, a place and a period for which the service was rendered. It has nothing
// to do with TInfEvento, the event request sent about a note.
struct TEvento {
  std::string xNome;
  DateTime dtIni;
  DateTime dtFim;
  std::string idAtvEvt;
  TEndereco Endereco;
  int infoatividadeeventoopcao = 0;
};

struct TExplRod {
  // The unknown value marks a category not given, whereas rodagem below starts at a real choice,
  // trSimples.
  TcategVeic categVeic = TcategVeic::cvDesconhecido;
  int nEixos = 0;
  Trodagem rodagem = Trodagem::trSimples;
  std::string sentido;
  std::string placa;
  std::string codAcessoPed;
  std::string codContrato;
};

// Wraps one text in a record because the lists hold item types; a later field can then be added
// without changing the list's users.
struct TgItemPedCollectionItem {
  std::string xItemPed;
};
using TgItemPedCollection = TLista<TgItemPedCollectionItem>;

struct TinfoCompl {
  std::string idDocTec;
  std::string docRef;
  std::string xInfComp;
  // Separate from xPed of TDadosServico, which holds this record: filling one does not fill the
  // other.
  std::string xPed;
  TgItemPedCollection gItemPed;
};

// The centre of the note: Valores holds the totals, ItemServico the lines and the remaining fields
// the place and classification of the service. Of its own lists, TNFSe::Clear empties ItemServico
// and Deducao; Imposto and the lists nested deeper keep their entries.
struct TDadosServico {
  TValores Valores;
  std::string ItemListaServico;
  std::string CodigoCnae;
  std::string CodigoTributacaoMunicipio;
  std::string xCodigoTributacaoMunicipio;
  std::string Discriminacao;
  // Text, while MunicipioIncidencia and CodigoMunicipioLocalPrestacao are ints. The three are
  // independent and may name different places.
  std::string CodigoMunicipio;
  std::string MunicipioPrestacaoServico;
  int CodigoPais = 0;
  std::string xPais;
  TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
  int MunicipioIncidencia = 0;
  std::string NumeroProcesso;
  std::string xItemListaServico;
  TItemServicoCollection ItemServico;
  TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
  std::string Descricao;
  TDeducaoCollection Deducao;
  TOperacao Operacao = TOperacao::toSemDeducao;
  // Starts at an exempt choice, not at "not informed", so a taxed service needs an explicit value
  // even though ExigibilidadeISS already starts as due.
  TTributacao Tributacao = TTributacao::ttIsentaISS;
  std::string UFPrestacao;
  double ValorCargaTributaria = 0;
  double PercentualCargaTributaria = 0;
  std::string FonteCargaTributaria;
  // Valores has a field of the same name; a reader and a writer have to agree on which of the two
  // they use.
  double ValorTotalRecebido = 0;
  bool PrestadoEmViasPublicas = false;
  TLocalPrestacao LocalPrestacao = TLocalPrestacao::lpMunicipio;
  TTipoLancamento TipoLancamento = TTipoLancamento::tlDevidoNoMunicPrestador;
  std::string CodigoNBS;
  std::string CodigoInterContr;
  TComExterior comExt;
  TLocacao Locacao;
  TEvento Evento;
  TExplRod ExplRod;
  TinfoCompl infoCompl;
  TImpostoCollection Imposto;
  std::string IdentifNaoExigibilidade;
  std::string xMunicipioIncidencia;
  std::string CFPS;
  TEndereco Endereco;
  std::string InfAdicional;
  std::string xFormaPagamento;
  std::string CodigoNCM;
  std::string cClassTrib;
  std::string INDOP;
  std::string CodigoServicoNacional;
  int CodigoMunicipioLocalPrestacao = 0;
  std::string xPed;
  std::string nItemPed;
  std::string CodigoAnexoCnae;
  std::string CodigoTributacaoNacional;
};

// ---------------- IBS/CBS of the declaration ----------------

struct TgRefNFSeCollectionItem {
  std::string refNFSe;
};
using TgRefNFSeCollection = TLista<TgRefNFSeCollectionItem>;

struct TendNac {
  int cMun = 0;
  std::string CEP;
  std::string UF;
};

struct TendExt {
  int cPais = 0;
  std::string cEndPost;
  std::string xCidade;
  std::string xEstProvReg;
};

// Contains the national and the foreign part side by side, with no marker for the one that
// applies. Both codes start at 0, so a non-zero cMun or cPais can serve as the sign. UF also
// exists inside endNac, as a separate text.
struct Tender {
  TendNac endNac;
  TendExt endExt;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  std::string UF;
  std::string DescricaoMunicipio;
};

// Close in name to TDadosPessoa but laid out differently: the document numbers sit directly in the
// record instead of in a TIdentificacao, and the address is a Tender.
struct TDadosdaPessoa {
  std::string CNPJCPF;
  std::string NIF;
  TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
  std::string xNome;
  Tender ender;
  std::string fone;
  std::string email;
  std::string IE;
  std::string IM;
  std::string xPais;
  std::string TipoServico;
};

// Unlike Tender, it has no national group: the postal code and the municipality code are direct
// fields, while the foreign part keeps the same TendExt.
struct TenderImovel {
  std::string CEP;
  TendExt endExt;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  std::string UF;
  std::string DescricaoMunicipio;
  int CodigoMunicipio = 0;
};

struct TDadosimovel {
  std::string inscImobFisc;
  std::string cCIB;
  TenderImovel ender;
};

struct TdFeNacional {
  TtipoChaveDFe tipoChaveDFe = TtipoChaveDFe::tcNFSe;
  std::string xtipoChaveDFe;
  std::string ChaveDFe;
};

struct TdocFiscalOutro {
  int cMunDocFiscal = 0;
  std::string nDocFiscal;
  std::string xDocFiscal;
};

struct TdocOutro {
  std::string nDoc;
  std::string xDoc;
};

struct Tfornec {
  std::string CNPJCPF;
  std::string NIF;
  TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
  std::string xNome;
};

// One supporting document. The three reference groups are present together and nothing names the
// one in use, so a writer has to test their contents.
struct TdocumentosCollectionItem {
  TdFeNacional dFeNacional;
  TdocFiscalOutro docFiscalOutro;
  TdocOutro docOutro;
  Tfornec fornec;
  DateTime dtEmiDoc;
  DateTime dtCompDoc;
  TtpReeRepRes tpReeRepRes = TtpReeRepRes::trrr01;
  std::string xTpReeRepRes;
  // The amount of this document alone. TIBSCBSDPS has a field of the same name that the model does
  // not sum from the list: documents of 10.10 and 20.20 give 30.30 there just if the caller adds
  // them.
  double vlrReeRepRes = 0;
};
using TdocumentosCollection = TLista<TdocumentosCollectionItem>;

struct TgReeRepRes {
  TdocumentosCollection documentos;
};

struct TgTribRegular {
  TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
  std::string cClassTribReg;
};

struct TgDif {
  double pDifUF = 0;
  double pDifMun = 0;
  double pDifCBS = 0;
};

// The path from the note is IBSCBS.valores.trib.gIBSCBS. The cstNenhum and cpNenhum values mean
// that nothing was declared, and gTribRegular carries a second code, CSTReg, that is set
// independently of CST.
struct TgIBSCBS {
  TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
  std::string cClassTrib;
  TcCredPres cCredPres = TcCredPres::cpNenhum;
  TgTribRegular gTribRegular;
  TgDif gDif;
};

struct Ttrib {
  TgIBSCBS gIBSCBS;
};

struct Tvalorestrib {
  TgReeRepRes gReeRepRes;
  Ttrib trib;
  // Three pairs of fields follow: with and without the "Valor" prefix for the state, the municipal
  // and the federal part. They are separate numbers and the declaration order does not pair them,
  // so address them by name and not by position.
  double ValorIbsMunicipal = 0;
  double Cbs = 0;
  double IbsEstadual = 0;
  double ValorCbs = 0;
  double ValorIbsEstadual = 0;
  double IbsMunicipal = 0;
};

// What the declaration states about IBS and CBS, found at TNFSe::IBSCBS. The figures of the
// authorised note are in another type, TIBSCBSNfse, under infNFSe.IBSCBS; neither is updated from
// the other.
struct TIBSCBSDPS {
  TfinNFSe finNFSe = TfinNFSe::fnfsRegular;
  TindFinal indFinal = TindFinal::ifSim;
  std::string cIndOp;
  TtpOperGovNFSe tpOper = TtpOperGovNFSe::togNenhum;
  TgRefNFSeCollection gRefNFSe;
  TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
  // The starting value says that the recipient is the same as the taker, which agrees with an
  // empty dest. Code that fills dest with someone else has to change this indicator as well.
  TindDest indDest = TindDest::idTomadorAdquirenteDestinatarioIguais;
  TDadosdaPessoa dest;
  TDadosimovel imovel;
  Tvalorestrib valores;
  // This indicator, ConsumoPessoal and IndOpeOne start at tiSim. A writer that emits them would
  // state "yes" unless the filling code sets the negative answer.
  TIndicador OperExterior = TIndicador::tiSim;
  std::string OperUF;
  std::string OperxCidade;
  TIndicador ConsumoPessoal = TIndicador::tiSim;
  TIndicador IndOpeOne = TIndicador::tiSim;
  double vlrReeRepRes = 0;
  TIdLocalIncidencia IdLocalIncidencia = TIdLocalIncidencia::liMunicipio;
};

// ---------------- the authorised national NFS-e ----------------

struct TValoresNfse {
  // This record occurs twice in a document, as TNFSe::ValoresNfse and as infNFSe.valores, and a
  // change to one is not seen in the other.
  double BaseCalculo = 0;
  double Aliquota = 0;
  double ValorIss = 0;
  double ValorLiquidoNfse = 0;
  double vCalcDR = 0;
  // Plain text here, whereas TtribMun holds a TtpBM enumerator under the same name; moving the
  // value needs a conversion.
  std::string tpBM;
  double vCalcBM = 0;
  double vTotalRet = 0;
};

struct TUF {
  double pIBSUF = 0;
  double pRedAliqUF = 0;
  // Stored as its own figure: changing the rate or the reduction above does not recalculate it.
  // The same holds for the municipal and federal records below.
  double pAliqEfetUF = 0;
};
struct TMun {
  double pIBSMun = 0;
  double pRedAliqMun = 0;
  double pAliqEfetMun = 0;
};
struct TFed {
  double pCBS = 0;
  double pRedAliqCBS = 0;
  double pAliqEfetCBS = 0;
};

struct TvaloresIBSCBS {
  double vBC = 0;
  double vCalcReeRepRes = 0;
  TUF uf;
  TMun mun;
  TFed fed;
};

// Holds rates and amounts, while TgTribRegular of the declaration holds the codes; the two share
// the member name gTribRegular in different branches.
struct TgTribRegularNFSe {
  double pAliqEfeRegIBSUF = 0;
  double vTribRegIBSUF = 0;
  double pAliqEfeRegIBSMun = 0;
  double vTribRegIBSMun = 0;
  double pAliqEfeRegCBS = 0;
  double vTribRegCBS = 0;
};

// Its field names also occur in TUF, TMun, TFed and the total records, so a search by name finds
// several places; check the full path before changing a reader.
struct TgTribCompraGov {
  double pIBSUF = 0;
  double vIBSUF = 0;
  double pIBSMun = 0;
  double vIBSMun = 0;
  double pCBS = 0;
  double vCBS = 0;
};

struct TgIBSCredPres {
  double pCredPresIBS = 0;
  double vCredPresIBS = 0;
};
struct TgIBSUFTot {
  double vDifUF = 0;
  double vIBSUF = 0;
};
struct TgIBSMunTot {
  double vDifMun = 0;
  double vIBSMun = 0;
};
struct TgIBS {
  // The total is a field of its own, not the sum of vIBSUF and vIBSMun in the groups below;
  // nothing here checks that they agree.
  double vIBSTot = 0;
  TgIBSCredPres gIBSCredPres;
  TgIBSUFTot gIBSUFTot;
  TgIBSMunTot gIBSMunTot;
};
struct TgCBSCredPres {
  double pCredPresCBS = 0;
  double vCredPresCBS = 0;
};
struct TgCBS {
  TgCBSCredPres gCBSCredPres;
  double vDifCBS = 0;
  double vCBS = 0;
};

// The totals are reached through infNFSe.IBSCBS.totCIBS; the state share, for example, is
// gIBS.gIBSUFTot.vIBSUF from there.
struct TtotCIBS {
  double vTotNF = 0;
  TgTribRegularNFSe gTribRegular;
  TgTribCompraGov gTribCompraGov;
  TgIBS gIBS;
  TgCBS gCBS;
};

struct TIBSCBSNfse {
  int cLocalidadeIncid = 0;
  std::string xLocalidadeIncid;
  double pRedutor = 0;
  TvaloresIBSCBS valores;
  TtotCIBS totCIBS;
  std::string UFLocalidadeIncid;
};

// The part that comes with the authorised note. TNFSe::Clear leaves it whole, so after reading
// into a document used before, a field that the new text did not carry still shows its earlier
// value.
struct TinfNFSe {
  // LinkNFSe takes "%ID%" from here and not from TNFSe::InfID.
  std::string ID;
  std::string xLocEmi;
  std::string xLocPrestacao;
  std::string nNFSe;
  int cLocIncid = 0;
  std::string xLocIncid;
  std::string xTribNac;
  std::string xTribMun;
  std::string xNBS;
  // TNFSe has its own verAplic, which Clear empties; this one keeps its value.
  std::string verAplic;
  TambGer ambGer = TambGer::agPrefeitura;
  TtpEmis tpEmis = TtpEmis::tePadraoNacional;
  TprocEmi procEmi = TprocEmi::peWebService;
  int cStat = 0;
  DateTime dhProc;
  std::string nDFSe;
  // Another type and another place than TNFSe::Emitente, which is a TDadosPrestador; filling one
  // leaves the other empty.
  TDadosPessoa emit;
  TValoresNfse valores;
  TIBSCBSNfse IBSCBS;
  std::string UFLocEmi;
};

// ---------------- groups of the document ----------------

struct TInfID {
  std::string ID;
};

// Serves for the note's own RPS and for the replaced one. Clear treats them differently: it resets
// just Tipo of the first and replaces the second as a whole.
struct TIdentificacaoRps {
  std::string Numero;
  std::string Serie;
  TTipoRPS Tipo = TTipoRPS::trRPS;
};

// Names the note that a cancellation request is about. Cnpj is a real field here, not the accessor
// function that TIdentificacao offers.
struct TIdentificacaoNfse {
  std::string Numero;
  std::string Cnpj;
  std::string InscricaoMunicipal;
  std::string CodigoMunicipio;
};

// Used both for Prestador and for Emitente in TNFSe; the link takes its document number and
// municipal registration from Prestador.
struct TDadosPrestador {
  TIdentificacao IdentificacaoPrestador;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
  int cUF = 0;
  std::string crc;
  std::string crc_estado;
  double ValorReceitaBruta = 0;
  std::string Anexo;
  DateTime DataInicioAtividade;
};

struct TDadosTomador {
  TIdentificacao IdentificacaoTomador;
  std::string RazaoSocial;
  std::string NomeFantasia;
  TEndereco Endereco;
  TContato Contato;
  TnfseSimNao AtualizaTomador = TnfseSimNao::snSim;
  TnfseSimNao TomadorExterior = TnfseSimNao::snNao;
  // Starts at snSim, unlike TomadorExterior, so a reader has to set snNao for a taker that is not
  // a substitute.
  TnfseSimNao TomadorSubstitutoTributario = TnfseSimNao::snSim;
};

// Informado looks at the name and at CpfCnpj and at nothing else: an intermediary known just by a
// foreign number counts as absent.
struct TDadosIntermediario {
  TIdentificacao Identificacao;
  std::string RazaoSocial;
  // Starts at stRetencao even when there is no intermediary, so ask Informado() before trusting
  // this value.
  TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
  TEndereco Endereco;
  TContato Contato;
  std::string CodigoMunicipio;
  // Whether the note names an intermediary.
  bool Informado() const { return !RazaoSocial.empty() || !Identificacao.CpfCnpj.empty(); }
};

struct TIdentificacaoOrgaoGerador {
  std::string CodigoMunicipio;
  std::string Uf;
};

struct TDadosConstrucaoCivil {
  std::string CodigoObra;
  std::string Art;
  TEndereco Endereco;
  std::string nCei;
  std::string nProj;
  std::string nMatri;
  std::string nNumeroEncapsulamento;
  std::string inscImobFisc;
  int Tipo = 0;
  TnfseSimNao ReformaCivil = TnfseSimNao::snSim;
  std::string LocalConstrucao;
  // A number here but a text in TDadosimovel.cCIB, so leading zeros are lost when the value passes
  // through this field.
  int Cib = 0;
  DateTime DataInicio;
  int infobrasopcao = 0;
};

struct TParcelasCollectionItem {
  TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
  std::string Parcela;
  DateTime DataVencimento;
  double Valor = 0;
};
using TParcelasCollection = TLista<TParcelasCollectionItem>;

struct TCondicaoPagamento {
  TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
  // A number of its own, not the size of Parcelas. Clear empties the list and leaves the count, so
  // loops must go by the list.
  int QtdParcela = 0;
  TParcelasCollection Parcelas;
  DateTime DataCriacao;
  DateTime DataVencimento;
  std::string InstrucaoPagamento;
  int CodigoVencimento = 0;
};

struct TDadosTransportadora {
  std::string xNomeTrans;
  std::string xCpfCnpjTrans;
  std::string xInscEstTrans;
  std::string xPlacaTrans;
  std::string xEndTrans;
  int cMunTrans = 0;
  std::string xMunTrans;
  std::string xUFTrans;
  int cPaisTrans = 0;
  std::string xPaisTrans;
  // Starts at a real choice, so it does not show whether a carrier was given; the name and
  // document texts do.
  TnfseFrete vTipoFreteTrans = TnfseFrete::tfPrestador;
};

// Has no total: 3 days at 150 make 450, and the code that needs the sum works it out. Clear
// empties the list of rooms.
struct TQuartoCollectionItem {
  int CodigoInternoQuarto = 0;
  int QtdHospedes = 0;
  DateTime CheckIn;
  int QtdDiarias = 0;
  double ValorDiaria = 0;
};
using TQuartoCollection = TLista<TQuartoCollectionItem>;

struct TemailCollectionItem {
  std::string emailCC;
};
using TemailCollection = TLista<TemailCollectionItem>;

struct TDespesaCollectionItem {
  std::string nItemDesp;
  std::string xDesp;
  DateTime dDesp;
  double vDesp = 0;
};
using TDespesaCollection = TLista<TDespesaCollectionItem>;

struct TGenericosCollectionItem {
  std::string Titulo;
  std::string Descricao;
};
using TGenericosCollection = TLista<TGenericosCollectionItem>;

// Also used by TRetCancelamento among the responses, so a change here reaches both the document
// and the cancellation answer.
struct TPedidoCancelamento {
  TInfID InfID;
  TIdentificacaoNfse IdentificacaoNfse;
  std::string CodigoCancelamento;
};

struct TConfirmacaoCancelamento {
  std::string ID;
  TInfID InfID;
  TPedidoCancelamento Pedido;
  // Not reset by TNFSe::Clear, which removes the date alone; judge a cancellation by DataHora and
  // not by this flag.
  bool Sucesso = false;
  // No date: the note was not cancelled.
  DateTime DataHora;
};

// Present in the document even when nothing is replaced. cMotivo then still holds
// cmDesenquadramento, so an empty chSubstda is the usable sign that there is no substitution.
struct TSubstituicao {
  std::string chSubstda;
  TcMotivo cMotivo = TcMotivo::cmDesenquadramento;
  std::string xMotivo;
};

// What the viewing link of a note is built from; the caller owns it.
struct TLinkNFSeParam {
  // 0 production, any other value homologation.
  int Ambiente = 0;
  // A template and not a finished address: "n=%NumeroNFSe%&c=%CodVerif%" with number 15 and code
  // AB-1 becomes "n=15&c=AB-1". The one not chosen by Ambiente is ignored, and an empty template
  // gives an empty link.
  std::string ProLinkURL;
  std::string HomLinkURL;
  std::string NumNFSe;
  std::string CodVerificacao;
  std::string ChaveAcesso;
  // Text, so a value set by the caller goes in as written, apart from the encoding; a filled one
  // has a decimal comma.
  std::string ValorServico;
  std::string CNPJ;
  std::string InscMun;
  // Of the fields behind the placeholders, the one that is not filled from the document; the
  // caller sets it. In the link it is reduced to lower-case ASCII letters and digits.
  std::string xMunicipio;
  std::string ID;
};

// ---------------- the document ----------------

class TNFSe {
 public:
  // Independent of SituacaoNfse below: Clear resets the enumerator and leaves this number.
  int Situacao = 0;
  TStatusNFSe SituacaoNfse = TStatusNFSe::snNormal;
  std::string NomeArq;
  TInfID InfID;
  TIdentificacaoRps IdentificacaoRps;
  // The date that "%DataEmissao:...%" prints. Clear removes it, while DataEmissaoRps keeps its
  // value.
  DateTime DataEmissao;
  TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
  TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
  TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
  TnfseSimNao OptanteMEISimei = TnfseSimNao::snNao;
  DateTime DataEmissaoRps;
  DateTime DataOptanteSimplesNacional;
  TLogradouroLocalPrestacaoServico LogradouroLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;
  TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
  // A new document counts as production. The link does not look at this: it follows
  // TLinkNFSeParam::Ambiente.
  TnfseSimNao Producao = TnfseSimNao::snSim;
  TStatusRPS StatusRps = TStatusRPS::srNormal;
  TIdentificacaoRps RpsSubstituido;
  std::string SeriePrestacao;
  TDadosServico Servico;
  TQuartoCollection Quartos;
  TDadosPrestador Prestador;
  TDadosTomador Tomador;
  TDadosIntermediario Intermediario;
  TDadosConstrucaoCivil ConstrucaoCivil;
  TnfseSimNao DeducaoMateriais = TnfseSimNao::snSim;
  TCondicaoPagamento CondicaoPagamento;
  DateTime DataPagamento;
  // The number that the link uses, held as text. infNFSe.nNFSe is a separate copy, so a reader
  // that wants the link to work has to fill this one.
  std::string Numero;
  std::string CodigoVerificacao;
  DateTime Competencia;
  // The note that this one replaces; NfseSubstituidora further down is the note that took its
  // place. Clear empties both.
  std::string NfseSubstituida;
  std::string OutrasInformacoes;
  double ValorCredito = 0;
  TIdentificacaoOrgaoGerador OrgaoGerador;
  TValoresNfse ValoresNfse;
  // Not reset by Clear, so a reader has to overwrite it; a key left from the previous content
  // would end up in the link.
  std::string ChaveAcesso;
  // A stored text: LinkNFSe returns its result and does not write it here.
  std::string Link;
  TDespesaCollection Despesa;
  std::string NumeroLote;
  DateTime dhRecebimento;
  TConfirmacaoCancelamento NfseCancelamento;
  std::string NfseSubstituidora;
  std::string MotivoCancelamento;
  std::string JustificativaCancelamento;
  // NfseCancelamento.Pedido has a code of the same name; the two are set separately and Clear
  // resets neither.
  std::string CodigoCancelamento;
  std::string IdentificacaoRemessa;
  int cNFSe = 0;
  TTipoEmissao TipoEmissao = TTipoEmissao::teNormalNFSe;
  TEmpreitadaGlobal EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
  std::string ModeloNFSe;
  TDadosTransportadora Transportadora;
  TnfseCanhoto Canhoto = TnfseCanhoto::tcNenhum;
  TnfseSimNao infAdicAT = TnfseSimNao::snSim;
  TemailCollection email;
  std::string TipoRecolhimento;
  TRegRec RegRec = TRegRec::regNenhum;
  TFrmRec FrmRec = TFrmRec::frmNenhum;
  TTipoTributacaoRPS TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
  std::string Assinatura;
  TnfseSimNao Transacao = TnfseSimNao::snSim;
  std::string InformacoesComplementares;
  DateTime DataFatoGerador;
  // Servico holds fields with this name and the next one as well; the model does not copy between
  // the two places.
  double PercentualCargaTributaria = 0;
  double ValorCargaTributaria = 0;
  double PercentualCargaTributariaMunicipal = 0;
  double ValorCargaTributariaMunicipal = 0;
  double PercentualCargaTributariaEstadual = 0;
  double ValorCargaTributariaEstadual = 0;
  int TipoNota = 0;
  std::string SiglaUF;
  int EspecieDocumento = 0;
  int SerieTalonario = 0;
  int FormaPagamento = 0;
  // Separate from CondicaoPagamento.QtdParcela and from the size of the instalment list; the three
  // can differ.
  int NumeroParcelas = 0;
  int id_sis_legado = 0;
  TSituacaoTrib SituacaoTrib = TSituacaoTrib::tsTributadaNoPrestador;
  std::string refNF;
  TGenericosCollection Genericos;
  std::string verAplic;
  TtpEmit tpEmit = TtpEmit::tePrestador;
  TOptanteSN OptanteSN = TOptanteSN::osnNaoOptante;
  TRegimeApuracaoSN RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
  TSubstituicao subst;
  TcMotivoEmisTI cMotivoEmisTI = TcMotivoEmisTI::meNenhum;
  std::string cLocEmi;
  TIBSCBSDPS IBSCBS;
  TinfNFSe infNFSe;
  std::string DescricaoCodigoTributacaoMunicipio;
  std::string EqptoRecibo;
  DateTime Vencimento;
  // A new document counts as an RPS, so a reader of another kind of text has to change this.
  TtpXML tpXML = TtpXML::txmlRPS;
  TDadosPrestador Emitente;
  int QtdReg30 = 0;
  int QtdReg40 = 0;
  int QtdReg50 = 0;
  double ValReg30 = 0;

  // The name some layouts give the place-of-service field.
  TLogradouroLocalPrestacaoServico& LogradouLocalPrestacaoServico() { return LogradouroLocalPrestacaoServico; }

  // Readers call it before they fill a document from a file. It resets the note's own
  // number, dates, situation, codes of the operation and its lists of items,
  // instalments, deductions, rooms, e-mails, expenses and pairs; the RPS number and
  // series, the parties, the service values and every other group stay as they were.
  void Clear();

  // The viewing link of the note from the parameter's template: the homologation one
  // when Ambiente is not 0. An empty parameter field is first filled from the document
  // (the filled values stay in the parameter). Each placeholder ("%CodVerif%",
  // "%CodVerifSoAlfanum%", "%NumeroNFSe%", "%ChaveAcesso%", "%ValorServico%", "%Cnpj%",
  // "%CnpjComMascara%", "%InscMunic%", "%xMunicipio%", "%ID%" and
  // "%DataEmissao:<formato>%") is replaced by its value percent-encoded, so that a
  // value never changes the address around it. Empty without a parameter.
  std::string LinkNFSe(TLinkNFSeParam* param) const;
};

}  // namespace orvane::dfe::nfse
