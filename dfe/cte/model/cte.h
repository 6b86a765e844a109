/*
 * Holds a whole transport document as plain nested structs, with no methods, so that code filling
 * it and code writing it out, such as TCTeIniWriter, share one shape. Groups sit inside each other
 * by value, which is why the declarations run from the small types up to TCTe: a struct must be
 * complete before another can contain it. Several types serve more than one branch, among them
 * TEndereco, TLacreCollection, TInfCarga and TRodo, so a change to one reaches each place that
 * uses it. Codes and numbers carry initial values, and a freshly built document is therefore
 * defined throughout, though many of those values are real codes and do not mean "not filled".
 */
#pragma once
// The document model of one CT-e of any kind (CT-e, simplified CT-e, GTV-e, CT-e OS)
// and layout (2.00, 3.00, 4.00). Field names are the tag names of the published
// layout; every group and list exists from construction and is owned by its parent.
// Money and quantities are dec4 (four decimal places), a date-time of 0 means "not
// set". Nothing here checks consistency: a member the document's kind does not use
// stays empty.
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/cte/codes/conversions.h"
#include "dfe/cte/xml/proccte.h"

namespace orvane::dfe::cte {

using dec4 = core::Currency;
using core::DateTime;

// The lists of this model go through this alias, so their ownership and access rules are those of
// TZAZiObjectList. The Collection names further down are aliases too, not new types: two lists
// with the same item type can be passed for each other.
template <class T>
using TList = TZAZiObjectList<T>;

// ---------------- identification ----------------

struct TInfCTe {
  std::string Id;
  // As a number, 3.00 and 3 are the same value, so the two decimals have to be put back when it is
  // turned into text. TinutCTe::Versao keeps the text "3.00" instead.
  double versao = 0;
};

struct TToma03 {
  TpcteTomador Toma = TpcteTomador::tmRemetente;
};

// Postcode and municipality are integers and lose leading zeros: the postcode 01310-100 is held as
// 1310100 and must be padded to eight digits again on output.
struct TEndereco {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
  int cPais = 0;
  std::string xPais;
};

// Differs from TEndereco in having a telephone and no country, so the two cannot be assigned to
// each other. TCTe uses it for origem and destino as well as for the issuer.
struct TEnderEmit {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF, fone;
};

// Carries the payer's full data, where TToma03 just names a role. TIde holds both and both roles
// start at tmRemetente, so the role alone does not tell which of the two was filled.
struct TToma4 {
  TpcteTomador toma = TpcteTomador::tmRemetente;
  std::string CNPJCPF, IE, xNome, xFant, fone;
  TEndereco enderToma;
  std::string email;
};

struct TinfPercursoCollectionItem {
  std::string UFPer;
};
using TinfPercursoCollection = TList<TinfPercursoCollectionItem>;

struct TrefDFeCollectionItem {
  std::string refDFeAnt;
};
using TrefDFeCollection = TList<TrefDFeCollectionItem>;

// Both codes start at a "none" value, so an untouched group can be told from a filled one without
// looking at the numbers.
struct TgCompraGovReduzido {
  TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
  double pRedutor = 0;
  TtpOperGov tpOperGov = TtpOperGov::togNenhum;
  TrefDFeCollection refDFe;
};

struct TIde {
  int cUF = 0;
  // Leading zeros are lost here too: the eight-digit code 00000123 is held as 123.
  int cCT = 0;
  int CFOP = 0;
  std::string natOp;
  TpcteFormaPagamento forPag = TpcteFormaPagamento::fpPago;
  int modelo = 0;
  int serie = 0;
  int nCT = 0;
  DateTime dhEmi;
  TZAZiTipoImpressao tpImp = TZAZiTipoImpressao::tiSemGeracao;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;
  // 0 is a legitimate check digit as well as the starting value, so it cannot serve as a sign that
  // the digit is still to be worked out.
  int cDV = 0;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TpcteTipoCTe tpCTe = TpcteTipoCTe::tcNormal;
  // Empty braces give an enumeration the value zero, whatever enumerator stands for it; reordering
  // that enumeration could change this default.
  TZAZiProcessoEmissao procEmi{};
  std::string verProc;
  TIndicador indGlobalizado = TIndicador::tiNao;
  std::string refCTe;
  int cMunEnv = 0;
  std::string xMunEnv, UFEnv;
  TModal modal = TModal::mdRodoviario;
  TpcteTipoServico tpServ = TpcteTipoServico::tsNormal;
  int cMunIni = 0;
  std::string xMunIni, UFIni;
  int cMunFim = 0;
  std::string xMunFim, UFFim;
  TpcteRetira retira = TpcteRetira::rtSim;
  std::string xDetRetira;
  TindIEDest indIEToma = TindIEDest::inContribuinte;
  DateTime dhSaidaOrig, dhChegadaDest;
  TToma03 toma03;
  TToma4 toma4;
  TinfPercursoCollection infPercurso;
  DateTime dhCont;
  std::string xJust;
  TgCompraGovReduzido gCompraGov;
};

// ---------------- complement ----------------

struct TPassCollectionItem {
  std::string xPass;
};
using TPassCollection = TList<TPassCollectionItem>;

struct TFluxo {
  std::string xOrig;
  TPassCollection pass;
  std::string xDest, xRota;
};

struct TSemData {
  TpcteTipoDataPeriodo tpPer = TpcteTipoDataPeriodo::tdSemData;
};
struct TComData {
  TpcteTipoDataPeriodo tpPer = TpcteTipoDataPeriodo::tdSemData;
  DateTime dProg;
};
struct TNoPeriodo {
  TpcteTipoDataPeriodo tpPer = TpcteTipoDataPeriodo::tdSemData;
  DateTime dIni, dFim;
};
struct TSemHora {
  TpcteTipoHorarioIntervalo tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
};
struct TComHora {
  TpcteTipoHorarioIntervalo tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
  DateTime hProg;
};
struct TNoInter {
  TpcteTipoHorarioIntervalo tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
  DateTime hIni, hFim;
};

// Date and hour are chosen independently, one group out of three for each. A delivery between two
// days at no set hour uses noPeriodo.dIni and dFim together with semHora, and the other four
// groups stay at their defaults. The choice is held twice, in TipoData or TipoHora and in the
// group's own tpPer or tpHor, and setting one does not change the other.
struct TEntrega {
  TpcteTipoDataPeriodo TipoData = TpcteTipoDataPeriodo::tdSemData;
  TpcteTipoHorarioIntervalo TipoHora = TpcteTipoHorarioIntervalo::thSemHorario;
  TSemData semData;
  TComData comData;
  TNoPeriodo noPeriodo;
  TSemHora semHora;
  TComHora comHora;
  TNoInter noInter;
};

struct TObsContCollectionItem {
  std::string xCampo, xTexto;
};
using TObsContCollection = TList<TObsContCollectionItem>;

struct TCompl {
  std::string xCaracAd, xCaracSer, xEmi;
  TFluxo fluxo;
  TEntrega Entrega;
  std::string origCalc, destCalc, xObs;
  // ObsCont and ObsFisco have the same type, so a call that swaps them still compiles; just the
  // member name keeps the two apart.
  TObsContCollection ObsCont;
  TObsContCollection ObsFisco;
};

// ---------------- parties ----------------

struct TEmit {
  std::string CNPJ, IE, IEST, xNome, xFant;
  TEnderEmit enderEmit;
  TCRT CRT = TCRT::crtNenhum;
};

// A payer separate from TIde::toma03 and TIde::toma4, with its own role and state-registration
// indicator; filling one of the three leaves the others as they are.
struct TToma {
  std::string CNPJCPF, IE, xNome, xFant, fone;
  TEndereco enderToma;
  std::string email;
  TpcteTomador Toma = TpcteTomador::tmRemetente;
  TindIEDest indIEToma = TindIEDest::inContribuinte;
  std::string ISUF;
};

// Serves as the collection place in TRem and, under the name TLocEnt, as the delivery place in
// TDest; a member added here appears in both.
struct TLocColeta {
  std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun, UF;
};
using TLocEnt = TLocColeta;

struct TRem {
  std::string CNPJCPF, IE, xNome, xFant, fone;
  TEndereco enderReme;
  std::string email;
  TLocColeta locColeta;
};

struct TExped {
  std::string CNPJCPF, IE, xNome, fone;
  TEndereco enderExped;
  std::string email;
};

// Has the same members as TExped except for the name of the address, yet is a distinct type, so
// code for one party does not accept the other.
struct TReceb {
  std::string CNPJCPF, IE, xNome, fone;
  TEndereco enderReceb;
  std::string email;
};

struct TDest {
  std::string CNPJCPF, IE, xNome, fone, ISUF;
  TEndereco enderDest;
  std::string email;
  TLocEnt locEnt;
};

// ---------------- values and taxes ----------------

struct TCompCollectionItem {
  std::string xNome;
  dec4 vComp;
};
using TCompCollection = TList<TCompCollectionItem>;

// The totals are stored, not derived: adding components of 80 and 20 to Comp leaves vTPrest at 0
// until 100 is set.
struct TVPrest {
  dec4 vTPrest, vRec;
  TCompCollection Comp;
};

// The tax is stored beside its base and rate. A base of 1000 at 12 percent needs the 120 written
// to vICMS as well.
struct TCST00 {
  TCSTIcms CST = TCSTIcms::cstVazio;
  dec4 vBC, pICMS, vICMS;
};
struct TCST20 {
  TCSTIcms CST = TCSTIcms::cstVazio;
  dec4 pRedBC, vBC, pICMS, vICMS;
  dec4 vICMSDeson;
  std::string cBenef;
};
struct TCST45 {
  TCSTIcms CST = TCSTIcms::cstVazio;
  dec4 vICMSDeson;
  std::string cBenef;
};
struct TCST60 {
  TCSTIcms CST = TCSTIcms::cstVazio;
  dec4 vBCSTRet, vICMSSTRet, pICMSSTRet, vCred;
  dec4 vICMSDeson;
  std::string cBenef;
};
struct TCST90 {
  TCSTIcms CST = TCSTIcms::cstVazio;
  dec4 pRedBC, vBC, pICMS, vICMS, vCred;
  dec4 vICMSDeson;
  std::string cBenef;
};
// The base, rate and tax carry the OutraUF suffix in their names, so code that reads TCST20 or
// TCST90 by member name does not fit this group.
struct TICMSOutraUF {
  TCSTIcms CST = TCSTIcms::cstVazio;
  dec4 pRedBCOutraUF, vBCOutraUF, pICMSOutraUF, vICMSOutraUF;
  dec4 vICMSDeson;
  std::string cBenef;
};
struct TICMSSN {
  TCSTIcms CST = TCSTIcms::cstVazio;
  int indSN = 0;
};

// The seven tax groups exist side by side, so the presence of one says nothing about which
// applies. SituTrib and the CST inside each group start at cstVazio and are separate values:
// setting SituTrib does not set the CST of the group it refers to.
struct TICMS {
  TCSTIcms SituTrib = TCSTIcms::cstVazio;
  TCST00 ICMS00;
  TCST20 ICMS20;
  TCST45 ICMS45;
  TCST60 ICMS60;
  TCST90 ICMS90;
  TICMSOutraUF ICMSOutraUF;
  TICMSSN ICMSSN;
};

struct TICMSUFFim {
  dec4 vBCUFFim, pFCPUFFim, pICMSUFFim, pICMSInter, pICMSInterPart, vFCPUFFim, vICMSUFFim, vICMSUFIni;
};

struct TinfTribFed {
  dec4 vPIS, vCOFINS, vIR, vINSS, vCSLL;
};

// From here to TgEstornoCred the rates and amounts are double, not dec4. Sums can carry a tiny
// binary error, for instance 0.1 added ten times is not exactly 1, so compare rounded values and
// convert before mixing them with dec4 totals.
struct TgDif {
  double pDif = 0, vDif = 0;
};
struct TgDevTrib {
  double vDevTrib = 0;
};
struct TgRed {
  double pRedAliq = 0, pAliqEfet = 0;
};
// The state and municipal shares are one type, since TgIBSMunValores is an alias. A function
// cannot be overloaded on the two, and assigning gIBSUF to gIBSMun compiles.
struct TgIBSUFValores {
  double pIBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBS = 0;
};
using TgIBSMunValores = TgIBSUFValores;
struct TgCBSValores {
  double pCBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vCBS = 0;
};
struct TgTribRegular {
  TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
  std::string cClassTribReg;
  double pAliqEfetRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfetRegIBSMun = 0, vTribRegIBSMun = 0,
         pAliqEfetRegCBS = 0, vTribRegCBS = 0;
};
struct TgTribCompraGov {
  double pAliqIBSUF = 0, vTribIBSUF = 0, pAliqIBSMun = 0, vTribIBSMun = 0, pAliqCBS = 0, vTribCBS = 0;
};
// vIBS here is a field of its own beside the vIBS inside gIBSUF and gIBSMun. Shares of 1.00 and
// 0.50 do not make it 1.50 until someone stores that.
struct TgIBSCBS {
  double vBC = 0, vIBS = 0;
  TgIBSUFValores gIBSUF;
  TgIBSMunValores gIBSMun;
  TgCBSValores gCBS;
  TgTribRegular gTribRegular;
  TgTribCompraGov gTribCompraGov;
};
struct TgEstornoCred {
  double vIBSEstCred = 0, vCBSEstCred = 0;
};
// CST starts at cstNenhum, which tells an untouched group from one whose amounts really are zero.
// indDoacao likewise starts at tieNenhum, so "not stated" stays apart from an answer.
struct TIBSCBS {
  TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
  std::string cClassTrib;
  TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
  TgIBSCBS gIBSCBS;
  TgEstornoCred gEstornoCred;
};

struct TImp {
  TICMS ICMS;
  dec4 vTotTrib;
  std::string infAdFisco;
  TICMSUFFim ICMSUFFim;
  TinfTribFed infTribFed;
  TIBSCBS IBSCBS;
  dec4 vTotDFe;
};

// ---------------- cargo and documents ----------------

struct TInfQCollectionItem {
  // uM3 is a real unit, so an item whose unit was never set reads as a quantity in that unit.
  TUnidMed cUnid = TUnidMed::uM3;
  std::string tpMed;
  dec4 qCarga;
};
using TInfQCollection = TList<TInfQCollectionItem>;

struct TInfCarga {
  dec4 vCarga;
  std::string proPred, xOutCat;
  TInfQCollection infQ;
  dec4 vCargaAverb;
};

struct TLacreCollectionItem {
  std::string nLacre;
};
using TLacreCollection = TList<TLacreCollectionItem>;

struct TinfUnidCargaCollectionItem {
  TUnidCarga tpUnidCarga = TUnidCarga::ucContainer;
  std::string idUnidCarga;
  TLacreCollection lacUnidCarga;
  double qtdRat = 0;
};
using TinfUnidCargaCollection = TList<TinfUnidCargaCollectionItem>;

// Cargo units can hang from a transport unit or directly from the document item. Code that visits
// the cargo units of an invoice has to walk both infUnidTransp with its infUnidCarga and the
// item's own infUnidCarga; with one container inside a truck and one listed directly, either walk
// alone finds just one of the two.
struct TinfUnidTranspCollectionItem {
  TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
  std::string idUnidTransp;
  TLacreCollection lacUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
  double qtdRat = 0;
};
using TinfUnidTranspCollection = TList<TinfUnidTranspCollectionItem>;

struct TInfNFCollectionItem {
  std::string nRoma, nPed;
  TpcteModeloNF modelo = TpcteModeloNF::moNF011AAvulsa;
  std::string serie, nDoc;
  DateTime dEmi;
  dec4 vBC, vICMS, vBCST, vST, vProd, vNF;
  int nCFOP = 0;
  dec4 nPeso;
  std::string PIN;
  DateTime dPrev;
  TinfUnidTranspCollection infUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
};
using TInfNFCollection = TList<TInfNFCollectionItem>;

// Also the item type of TdetCollectionItem::infNFe, so a change for the normal document reaches
// the det items as well.
struct TInfNFeCollectionItem {
  std::string chave, PIN;
  DateTime dPrev;
  TinfUnidTranspCollection infUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
};
using TInfNFeCollection = TList<TInfNFeCollectionItem>;

struct TInfOutrosCollectionItem {
  TpcteTipoDocumento tpDoc = TpcteTipoDocumento::tdDeclaracao;
  std::string descOutros, nDoc;
  DateTime dEmi;
  dec4 vDocFisc;
  DateTime dPrev;
  TinfUnidTranspCollection infUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
};
using TInfOutrosCollection = TList<TInfOutrosCollectionItem>;

struct TInfDCeCollectionItem {
  std::string chave;
};
using TInfDCeCollection = TList<TInfDCeCollectionItem>;

// The four lists are independent and nothing here makes them exclude one another; code that wants
// the documents carried has to look in each.
struct TInfDoc {
  TInfNFCollection infNF;
  TInfNFeCollection infNFe;
  TInfOutrosCollection infOutros;
  TInfDCeCollection infDCe;
};

struct TIdDocAntPapCollectionItem {
  TpcteTipoDocumentoAnterior tpDoc = TpcteTipoDocumentoAnterior::daCTRC;
  std::string serie, subser, nDoc;
  DateTime dEmi;
};
struct TIdDocAntEleCollectionItem {
  std::string chave, chCTe;
};
struct TIdDocAntCollectionItem {
  TList<TIdDocAntPapCollectionItem> idDocAntPap;
  TList<TIdDocAntEleCollectionItem> idDocAntEle;
};
struct TEmiDocAntCollectionItem {
  std::string CNPJCPF, IE, UF, xNome;
  TList<TIdDocAntCollectionItem> idDocAnt;
};
// The keys lie three lists down: emiDocAnt, then idDocAnt, then idDocAntPap for paper or
// idDocAntEle for electronic documents. An issuer can therefore exist with no document below it.
struct TDocAnt {
  TList<TEmiDocAntCollectionItem> emiDocAnt;
};

struct TSegCollectionItem {
  TpcteRspSeg respSeg = TpcteRspSeg::rsRemetente;
  std::string xSeg, nApol, nAver;
  dec4 vCarga;
};
using TSegCollection = TList<TSegCollectionItem>;

// The quantities are text, so they keep their wording and units but must be parsed before any
// arithmetic.
struct TPeriCollectionItem {
  std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo, pontoFulgor, qTotEmb;
  TpUniMed uniAP = TpUniMed::umKG;
};
using TPeriCollection = TList<TPeriCollectionItem>;

struct TVeicNovosCollectionItem {
  std::string chassi, cCor, xCor, cMod;
  dec4 vUnit, vFrete;
};

// vLiq is stored, not worked out: 100 less a discount of 10 needs the 90 set by the caller.
struct TFat {
  std::string nFat;
  dec4 vOrig, vDesc, vLiq;
};
struct TDupCollectionItem {
  std::string nDup;
  DateTime dVenc;
  dec4 vDup;
};
struct TCobr {
  TFat fat;
  TList<TDupCollectionItem> dup;
};

struct TRefNF {
  std::string CNPJCPF, modelo;
  int serie = 0, subserie = 0, nro = 0;
  dec4 valor;
  DateTime dEmi;
};
struct TTomaICMS {
  std::string refNFe;
  TRefNF refNF;
  std::string refCte;
};
struct TTomaNaoICMS {
  std::string refCteAnu;
};
// An annulment key has two places, refCteAnu here and the one in tomaNaoICMS; filling one leaves
// the other empty.
struct TInfCteSub {
  std::string chCte, refCteAnu;
  TTomaICMS tomaICMS;
  TTomaNaoICMS tomaNaoICMS;
  TIndicador indAlteraToma = TIndicador::tiNao;
};

struct TInfGlobalizado {
  std::string xObs;
};
struct TInfCTeMultimodalCollectionItem {
  std::string chCTeMultimodal;
};
struct TInfServVinc {
  TList<TInfCTeMultimodalCollectionItem> infCTeMultimodal;
};
struct TInfServico {
  std::string xDescServ;
  dec4 qCarga;
};
struct TinfDocRefCollectionItem {
  std::string nDoc, serie, subserie;
  DateTime dEmi;
  dec4 vDoc;
  std::string chBPe;
};
struct TinfGTVeCompCollectionItem {
  TtpComp tpComp = TtpComp::tcCustodia;
  dec4 vComp;
  std::string xComp;
};
struct TinfGTVeCollectionItem {
  std::string chCTe;
  TList<TinfGTVeCompCollectionItem> Comp;
};

// ---------------- modals ----------------

struct TEmiOCC {
  std::string CNPJ, cInt, IE, UF, fone;
};
struct TOccCollectionItem {
  std::string serie;
  int nOcc = 0;
  DateTime dEmi;
  TEmiOCC emiOcc;
};
struct TValePedCollectionItem {
  std::string CNPJForn, nCompra, CNPJPg;
  dec4 vValePed;
};
struct TProp {
  std::string CNPJCPF, RNTRC, xNome, IE, UF;
  TtpProp tpProp = TtpProp::tpTACAgregado;
};
// tpProp here and Prop.tpProp share a name but have different enumeration types, so neither can be
// copied to the other. Prop exists even for a vehicle whose tpProp is tpProprio.
struct TVeicCollectionItem {
  std::string cInt, RENAVAM, placa;
  int tara = 0, capKG = 0, capM3 = 0;
  TpcteTipoPropriedade tpProp = TpcteTipoPropriedade::tpProprio;
  TpcteTipoVeiculo tpVeic = TpcteTipoVeiculo::tvTracao;
  TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
  TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
  std::string UF;
  TProp Prop;
};
struct TMotoCollectionItem {
  std::string xNome, CPF;
};
struct TRodo {
  std::string RNTRC;
  DateTime dPrev;
  TpcteLotacao lota = TpcteLotacao::ltNao;
  std::string CIOT;
  TList<TOccCollectionItem> occ;
  TList<TValePedCollectionItem> valePed;
  TList<TVeicCollectionItem> veic;
  TLacreCollection lacRodo;
  TList<TMotoCollectionItem> moto;
};

struct TPropOS {
  std::string CNPJCPF, TAF, NroRegEstadual, xNome, IE, UF;
  TtpProp tpProp = TtpProp::tpTACAgregado;
};
struct TVeicOS {
  std::string placa, RENAVAM;
  TPropOS prop;
  std::string UF;
};
struct TinfFretamento {
  TtpFretamento tpFretamento = TtpFretamento::tfNenhum;
  DateTime dhViagem;
};
struct TRodoOS {
  std::string TAF, NroRegEstadual;
  TVeicOS veic;
  TinfFretamento infFretamento;
};

// ---- air ----
struct TTarifa {
  std::string CL, cTar;
  dec4 vTar;
};
struct TpInfManuCollectionItem {
  TpInfManu nInfManu = TpInfManu::imCEEAV;
};
struct TNatCarga {
  std::string xDime;
  TList<TpInfManuCollectionItem> cinfManu;
  std::string cIMP;
};
struct TAereo {
  int nMinu = 0;
  std::string nOCA;
  DateTime dPrevAereo;
  std::string xLAgEmi, IdT;
  TTarifa tarifa;
  TNatCarga natCarga;
  TPeriCollection peri;
};

// ---- water ----
struct TBalsaCollectionItem {
  std::string xBalsa;
};
struct TInfNFAquavCollectionItem {
  std::string serie, nDoc;
  double unidRat = 0;
};
struct TInfNFeAquavCollectionItem {
  std::string chave;
  double unidRat = 0;
};
// These lists belong to one container and are separate from TInfDoc: a key added here does not
// appear there.
struct TInfDocAquav {
  TList<TInfNFAquavCollectionItem> infNF;
  TList<TInfNFeAquavCollectionItem> infNFe;
};
struct TdetContCollectionItem {
  std::string nCont;
  TLacreCollection Lacre;
  TInfDocAquav infDoc;
};
struct TAquav {
  dec4 vPrest, vAFRMM;
  std::string nBooking, nCtrl, xNavio;
  TList<TBalsaCollectionItem> balsa;
  std::string nViag;
  TpcteDirecao direc = TpcteDirecao::drNorte;
  std::string prtEmb, prtTrans, prtDest;
  TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
  std::string irin;
  TList<TdetContCollectionItem> detCont;
};

// ---- rail ----
struct TEnderFerro {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
};
struct TFerroEnvCollectionItem {
  std::string CNPJ, cInt, IE, xNome;
  TEnderFerro enderFerro;
};
struct TTrafMut {
  TpcteTrafegoMutuo respFat = TpcteTrafegoMutuo::tmOrigem;
  TpcteTrafegoMutuo ferrEmi = TpcteTrafegoMutuo::tmOrigem;
  dec4 vFrete;
  std::string chCTeFerroOrigem;
};
struct TDetVagCollectionItem {
  int nVag = 0;
  dec4 cap;
  std::string tpVag;
  dec4 pesoR, pesoBC;
};
// trafMut is present even when tpTraf is ttProprio, so tpTraf has to be read before trafMut means
// anything. Its vFrete is separate from the vFrete of this struct.
struct TFerrov {
  TpcteTipoTrafego tpTraf = TpcteTipoTrafego::ttProprio;
  TTrafMut trafMut;
  std::string fluxo, idTrem;
  dec4 vFrete;
  TList<TFerroEnvCollectionItem> ferroEnv;
  TList<TDetVagCollectionItem> detVag;
};

// ---- pipeline ----
struct TDuto {
  // A double, while the air tariff TTarifa::vTar is dec4; shared code has to convert one of them.
  double vTar = 0;
  DateTime dIni, dFim;
  TclassDuto classDuto = TclassDuto::tcdNenhum;
  TtpContratacao tpContratacao = TtpContratacao::tcNenhum;
  std::string codPontoEntrada, codPontoSaida, nContrato;
};

// ---- multimodal ----
struct TMultimodal {
  std::string COTM;
  TpcnindNegociavel indNegociavel = TpcnindNegociavel::inNaoNegociavel;
  std::string xSeg, CNPJ, nApol, nAver;
};

// Uses the same TRodo, TAereo and TAquav as TInfCTeNorm, so a function that takes one of those
// groups serves both places.
struct TinfModal {
  TRodo rodo;
  TAereo aereo;
  TAquav aquav;
};

// ---------------- contents of the kinds ----------------

struct TInfCTeNorm {
  TInfCarga infCarga;
  TInfDoc infDoc;
  TDocAnt docAnt;
  TSegCollection seg;
  TRodo rodo;
  TRodoOS rodoOS;
  TAereo aereo;
  TAquav aquav;
  TFerrov ferrov;
  TDuto duto;
  TMultimodal multimodal;
  TPeriCollection peri;
  TList<TVeicNovosCollectionItem> veicNovos;
  TCobr cobr;
  TInfCteSub infCteSub;
  TInfGlobalizado infGlobalizado;
  TInfServVinc infServVinc;
  TList<TinfDocRefCollectionItem> infDocRef;
  TInfServico infServico;
  std::string refCTeCanc;
  TList<TinfGTVeCollectionItem> infGTVe;
};

struct TInfCteComp {
  std::string chave;
};
// The same kind of reference as TInfCteComp, but as a list item and under the name chCTe instead
// of chave. TCTe holds both forms, infCteComp and infCteComp10.
struct TInfCteCompCollectionItem {
  std::string chCTe;
};
struct TInfCteAnu {
  std::string chCTe;
  DateTime dEmi;
};

struct TinfNFeTranspParcialCollectionItem {
  std::string chNFe;
};
struct TinfDocAntCollectionItem {
  std::string chCTe;
  // Starts at tpTotal and does not follow the list below: adding partial invoices leaves it
  // unchanged.
  TtpPrest tpPrest = TtpPrest::tpTotal;
  TList<TinfNFeTranspParcialCollectionItem> infNFeTranspParcial;
};
// Each item has its own route, price, components and invoices. Two items of 60 and 40 leave
// TCTe::total at 0 until 100 is stored there.
struct TdetCollectionItem {
  int cMunIni = 0;
  std::string xMunIni;
  int cMunFim = 0;
  std::string xMunFim;
  dec4 vPrest, vRec;
  TCompCollection Comp;
  TInfNFeCollection infNFe;
  TList<TinfDocAntCollectionItem> infdocAnt;
};

struct TinfEspecieCollectionItem {
  TEspecie tpEspecie = TEspecie::teNumerario;
  double vEspecie = 0;
  TtpNumerario tpNumerario = TtpNumerario::tnNacional;
  std::string xMoedaEstr;
};
struct TinfVeiculoCollectionItem {
  std::string placa, UF, RNTRC;
};
struct TdetGTV {
  TList<TinfEspecieCollectionItem> infEspecie;
  double qCarga = 0;
  TList<TinfVeiculoCollectionItem> infVeiculo;
};

// ---------------- closing groups ----------------

struct TautXMLCollectionItem {
  std::string CNPJCPF;
};
struct TinfRespTec {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;
};
struct TinfCTeSupl {
  std::string qrCodCTe;
};
struct Ttotal {
  dec4 vTPrest, vTRec;
};
struct TpgtoCollectionItem {
  std::string tpMeioPgto, CNPJReceb, CNPJBasePSP;
  int nPag = 0;
  std::string idTransacao;
};
struct TpgtoVinc {
  TList<TpgtoCollectionItem> pgto;
};
// Shared with TinutCTe, whose GerarXML takes a non-empty URI as the sign that a signature is
// present; filling the other members alone does not count there.
struct TSignature {
  std::string URI, DigestValue, SignatureValue, X509Certificate, IdSignature, IdSignatureValue;
};

// ---------------- the document ----------------

struct TCTe {
  TInfCTe infCTe;
  TIde ide;
  TCompl Compl;
  TEmit emit;
  TToma toma;
  TRem rem;
  TExped exped;
  TReceb receb;
  TDest dest;
  TVPrest vPrest;
  TImp imp;
  TInfCTeNorm infCTeNorm;
  TInfCteComp infCteComp;
  TList<TInfCteCompCollectionItem> infCteComp10;
  TInfCteAnu infCteAnu;
  TList<TautXMLCollectionItem> autXML;
  TinfRespTec infRespTec;
  TinfCTeSupl infCTeSupl;
  TEnderEmit origem;
  TEnderEmit destino;
  TdetGTV detGTV;
  TInfCarga infCarga;
  TList<TdetCollectionItem> det;
  TinfModal infModal;
  TCobr cobr;
  TInfCteSub infCteSub;
  Ttotal total;
  TpgtoVinc pgtoVinc;
  TProcCTe procCTe;
  TSignature signature;
};

}  // namespace orvane::dfe::cte
