/*
 * Defines the tree of plain structs that XML and INI readers fill and that writers, rule checks
 * and printing work from, with TMDFe as its root. Single groups are held by value and repeated
 * ones as lists, so code walks down from the root without testing groups for null. Numbers and
 * codes start from a stated value and texts start empty, so a field never filled looks the same as
 * one filled with that value. Some groups are used in several places of the tree, and a change to
 * such a struct reaches all of them.
 */
#pragma once
// The document model of one MDF-e (model 58) of layout 1.00 or 3.00. Field names are
// the tag names of the published layout; every group and list exists from
// construction and is owned by its parent. The four mode groups live side by side and
// ide.modal tells which one counts. Nothing here formats or checks a value.
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/common/procdfe.h"
#include "dfe/mdfe/codes/conversions.h"

namespace orvane::dfe::mdfe {

using core::DateTime;
// One alias for the repeated groups. Readers append with New(), which returns the new item to be
// filled in place, and start over with Clear().
template <class T>
using TList = TZAZiObjectList<T>;

// Namespaces are compared character by character, so this text must stay exact. The query requests
// and the protocol wrapper use it as well.
inline constexpr const char* kMDFeNamespace = "http://www.portalfiscal.inf.br/mdfe";

struct TinfMDFe {
  // Holds the access key with its letters in front; TManifesto::NumID takes the digits out. Empty
  // until a manifest is generated or read.
  std::string Id;
  // Layout 3.00 is held as the number 3. TManifesto sets it from the configured version, and
  // Validar chooses the schemas by it.
  double versao = 0;
};

struct TinfMunCarregaCollectionItem {
  int cMunCarrega = 0;
  std::string xMunCarrega;
};
using TinfMunCarregaCollection = TList<TinfMunCarregaCollectionItem>;

struct TinfPercursoCollectionItem {
  std::string UFPer;
};
using TinfPercursoCollection = TList<TinfPercursoCollectionItem>;

// The 44-digit access key is made of cUF (2), year and month of dhEmi (4), the issuer's number
// (14), modelo (2), serie (3), nMDF (9), tpEmis (1), cMDF (8) and cDV (1). A change to one of
// these fields therefore calls for a new key.
struct TIde {
  int cUF = 0;
  // Starts as production, but TManifesto replaces it at once with the configured environment, and
  // tpEmis likewise.
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TTpEmitenteMDFe tpEmit = TTpEmitenteMDFe::teTransportadora;
  TTransportadorMDFe tpTransp = TTransportadorMDFe::ttNenhum;
  std::string modelo;
  int serie = 0;
  int nMDF = 0;
  int cMDF = 0;
  int cDV = 0;
  TModalMDFe modal = TModalMDFe::moRodoviario;
  DateTime dhEmi;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;
  // Value-initialised, which gives the code whose underlying value is 0.
  TZAZiProcessoEmissao procEmi = TZAZiProcessoEmissao{};
  std::string verProc;
  std::string UFIni, UFFim;
  TinfMunCarregaCollection infMunCarrega;
  TinfPercursoCollection infPercurso;
  DateTime dhIniViagem;
  TIndicador indCanalVerde = TIndicador::tiNao;
  TIndicador indCarregaPosterior = TIndicador::tiNao;
};

struct TenderEmit {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  // As a number the postal code loses its leading zeros: 01310-100 is held as 1310100 and needs
  // padding to eight digits when written as text.
  int CEP = 0;
  std::string UF, fone, email;
};

struct Temit {
  // One field takes either number, and its length tells which: 14 digits for a CNPJ, 11 for a CPF.
  // Signing compares it with the certificate, and the save folder depends on it.
  std::string CNPJCPF, IE, xNome, xFant;
  TenderEmit enderEmit;
};

// ---------------- road ----------------

struct TinfCIOTCollectionItem {
  std::string CIOT, CNPJCPF;
};
using TinfCIOTCollection = TList<TinfCIOTCollectionItem>;

struct TinfContrato {
  std::string NroContrato;
  double vContratoGlobal = 0;
};

struct TinfContratanteCollectionItem {
  // A contractor is identified by CNPJCPF or, when foreign, by idEstrangeiro; the struct itself
  // does not keep the two apart.
  std::string xNome, CNPJCPF, idEstrangeiro;
  TinfContrato infContrato;
};
using TinfContratanteCollection = TList<TinfContratanteCollectionItem>;

struct TdispCollectionItem {
  std::string CNPJForn, CNPJPg, nCompra;
  double vValePed = 0;
  TtpValePed tpValePed = TtpValePed::tvpNenhum;
};
using TdispCollection = TList<TdispCollectionItem>;

// Used both in infANTT and directly under rodo, as two separate values.
struct TvalePed {
  TdispCollection disp;
  TcategCombVeic categCombVeic = TcategCombVeic::tcNenhum;
};

struct TCompCollectionItem {
  TComp tpComp = TComp::tcValePedagio;
  double vComp = 0;
  std::string xComp;
};
using TCompCollection = TList<TCompCollectionItem>;

struct TInfPrazoCollectionItem {
  int nParcela = 0;
  DateTime dVenc;
  double vParcela = 0;
};
using TInfPrazoCollection = TList<TInfPrazoCollectionItem>;

struct TinfBanc {
  std::string codBanco, codAgencia, CNPJIPEF, PIX;
};

struct TinfPagCollectionItem {
  std::string xNome, CNPJCPF, idEstrangeiro;
  TCompCollection Comp;
  double vContrato = 0;
  TIndicador indAltoDesemp = TIndicador::tiNao;
  TIndPag indPag = TIndPag::ipVista;
  double vAdiant = 0;
  TIndicador indAntecipaAdiant = TIndicador::tiNao;
  // Instalments have a meaning only with indPag at ipPrazo. The event reader empties its list for
  // other values; the struct does not enforce this.
  TInfPrazoCollection infPrazo;
  TtpAntecip tpAntecip = TtpAntecip::taNenhum;
  TinfBanc infBanc;
};
using TinfPagCollection = TList<TinfPagCollectionItem>;

struct TinfANTT {
  std::string RNTRC;
  TinfCIOTCollection infCIOT;
  TinfContratanteCollection infContratante;
  TvalePed valePed;
  TinfPagCollection infPag;
};

// Shared by the tractor and the trailers.
struct Tprop {
  std::string CNPJCPF, RNTRC, xNome, IE, UF;
  TtpProp tpProp = TtpProp::tpTACAgregado;
};

struct TcondutorCollectionItem {
  std::string xNome, CPF;
};
using TcondutorCollection = TList<TcondutorCollectionItem>;

struct TveicTracao {
  std::string cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  // Drivers belong to the tractor alone; the trailer item has no such list.
  TcondutorCollection condutor;
  TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
  TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
  std::string UF;
};

struct TveicReboqueCollectionItem {
  std::string cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
  std::string UF;
};
using TveicReboqueCollection = TList<TveicReboqueCollectionItem>;

// The same seal item serves the road group, the cargo units, the transport units and the manifest
// itself.
struct TlacresCollectionItem {
  std::string nLacre;
};
using TlacresCollection = TList<TlacresCollectionItem>;

struct Trodo {
  // Layout 1.00 has RNTRC, CIOT and valePed directly under rodo, while layout 3.00 has them inside
  // infANTT. Both sets exist side by side and nothing here copies one to the other.
  std::string RNTRC, CIOT;
  TinfANTT infANTT;
  TveicTracao veicTracao;
  TveicReboqueCollection veicReboque;
  TvalePed valePed;
  std::string codAgPorto;
  TlacresCollection lacRodo;
};

// ---------------- air, waterway, rail ----------------

struct Taereo {
  std::string nac, matr, nVoo, cAerEmb, cAerDes;
  DateTime dVoo;
};

struct TinfTermCarregCollectionItem {
  std::string cTermCarreg, xTermCarreg;
};
using TinfTermCarregCollection = TList<TinfTermCarregCollectionItem>;
struct TinfTermDescarregCollectionItem {
  std::string cTermDescarreg, xTermDescarreg;
};
using TinfTermDescarregCollection = TList<TinfTermDescarregCollectionItem>;
struct TinfEmbCombCollectionItem {
  std::string cEmbComb, xBalsa;
};
using TinfEmbCombCollection = TList<TinfEmbCombCollectionItem>;
struct TinfUnidCargaVaziaCollectionItem {
  std::string idUnidCargaVazia;
  TUnidCarga tpUnidCargaVazia = TUnidCarga::ucContainer;
};
using TinfUnidCargaVaziaCollection = TList<TinfUnidCargaVaziaCollectionItem>;
struct TinfUnidTranspVaziaCollectionItem {
  std::string idUnidTranspVazia;
  TUnidTransp tpUnidTranspVazia = TUnidTransp::utRodoTracao;
};
using TinfUnidTranspVaziaCollection = TList<TinfUnidTranspVaziaCollectionItem>;

struct Taquav {
  std::string CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar, nViagem, cPrtEmb, cPrtDest, prtTrans;
  TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
  TinfTermCarregCollection infTermCarreg;
  TinfTermDescarregCollection infTermDescarreg;
  TinfEmbCombCollection infEmbComb;
  TinfUnidCargaVaziaCollection infUnidCargaVazia;
  TinfUnidTranspVaziaCollection infUnidTranspVazia;
  std::string MMSI;
};

struct TvagCollectionItem {
  double pesoBC = 0, pesoR = 0;
  std::string tpVag, serie;
  int nVag = 0, nSeq = 0;
  double TU = 0;
};
using TvagCollection = TList<TvagCollectionItem>;

struct Tferrov {
  std::string xPref;
  DateTime dhTrem;
  std::string xOri, xDest;
  // A plain number, not tied to the size of vag; with three wagons in the list it stays 0 until it
  // is set.
  int qVag = 0;
  TvagCollection vag;
};

// ---------------- documents carried ----------------

struct TinfUnidCargaCollectionItem {
  TUnidCarga tpUnidCarga = TUnidCarga::ucContainer;
  std::string idUnidCarga;
  TlacresCollection lacUnidCarga;
  double qtdRat = 0;
};
using TinfUnidCargaCollection = TList<TinfUnidCargaCollectionItem>;

// A transport unit holds its cargo units, and both levels have seals and an apportioned quantity
// of their own. The list alias has CTe in its name, yet the CT, NF-e, NF and MDF-e items use it
// too.
struct TinfUnidTranspCollectionItem {
  TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
  std::string idUnidTransp;
  TlacresCollection lacUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
  double qtdRat = 0;
};
using TinfUnidTranspCTeCollection = TList<TinfUnidTranspCollectionItem>;

struct TPeriCollectionItem {
  // The quantities are text and keep the form they were given in; they are not meant for sums.
  std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
};
using TPeriCTeCollection = TList<TPeriCollectionItem>;

struct TinfEntregaParcial {
  double qtdTotal = 0, qtdParcial = 0;
};

struct TinfNFePrestParcialCollectionItem {
  std::string chNFe;
};
using TinfNFePrestParcialCollection = TList<TinfNFePrestParcialCollectionItem>;

struct TinfCTeCollectionItem {
  // Access keys are text because 44 digits do not fit an integer type.
  std::string chCTe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  TinfEntregaParcial infEntregaParcial;
  // This indicator has a value for "not stated", unlike TIndicador fields such as indCanalVerde,
  // which start at "no".
  TIndicadorEx indPrestacaoParcial = TIndicadorEx::tieNenhum;
  TinfNFePrestParcialCollection infNFePrestParcial;
};
using TinfCTeCollection = TList<TinfCTeCollectionItem>;

struct TinfCTCollectionItem {
  std::string nCT;
  int serie = 0, subser = 0;
  DateTime dEmi;
  double vCarga = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfCTCollection = TList<TinfCTCollectionItem>;

struct TinfNFeCollectionItem {
  std::string chNFe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
using TinfNFeCollection = TList<TinfNFeCollectionItem>;

struct TinfNFCollectionItem {
  std::string CNPJ, UF;
  int nNF = 0, serie = 0;
  DateTime dEmi;
  double vNF = 0;
  int PIN = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfNFCollection = TList<TinfNFCollectionItem>;

struct TinfMDFeTranspCollectionItem {
  // The key of a manifest being carried, not of this one, whose key is in infMDFe.Id.
  std::string chMDFe, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
using TinfMDFeTranspCollection = TList<TinfMDFeTranspCollectionItem>;

// Carried documents are grouped by the municipality where they are unloaded, with one list per
// kind of document.
struct TinfMunDescargaCollectionItem {
  int cMunDescarga = 0;
  std::string xMunDescarga;
  TinfCTeCollection infCTe;
  TinfCTCollection infCT;
  TinfNFeCollection infNFe;
  TinfNFCollection infNF;
  TinfMDFeTranspCollection infMDFeTransp;
};
using TinfMunDescargaCollection = TList<TinfMunDescargaCollectionItem>;

struct TinfDoc {
  TinfMunDescargaCollection infMunDescarga;
};

// ---------------- insurance, totals, closing groups ----------------

struct TAverCollectionItem {
  std::string nAver;
};
using TAverCollection = TList<TAverCollectionItem>;

struct TSegCollectionItem {
  TRspSegMDFe respSeg = TRspSegMDFe::rsEmitente;
  // CNPJCPF is the party responsible for the insurance, while xSeg and CNPJ belong to the insurer.
  std::string CNPJCPF, xSeg, CNPJ, nApol;
  TAverCollection aver;
};
using TSegCollection = TList<TSegCollectionItem>;

struct Ttot {
  // The counts are not derived from infDoc: two CT-e unloaded in different municipalities call for
  // qCTe 2, which this struct does not work out.
  int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
  double vCarga = 0;
  // Gives the unit of qCarga, so the two are set together; a weight left with the default would
  // read as cubic metres.
  TUnidMed cUnid = TUnidMed::uM3;
  double qCarga = 0;
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
};
using TautXMLCollection = TList<TautXMLCollectionItem>;

struct TinfAdic {
  std::string infAdFisco, infCpl;
};

struct TinfRespTec {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;
};

struct TinfMDFeSupl {
  // Stands outside infMDFe, so filling it after the key is known does not alter the signed group.
  std::string qrCodMDFe;
};

struct TinfLocal {
  int CEP = 0;
  double latitude = 0, longitude = 0;
};

struct TprodPred {
  TCarga tpCarga = TCarga::tcGranelSolido;
  std::string xProd, cEAN, NCM;
  TinfLocal infLocalCarrega, infLocalDescarrega;
};

struct TSignature {
  // The event reader fills the first four values only. TManifesto::Assinar empties the whole
  // struct before generating and fills it again from the new signature.
  std::string URI, DigestValue, SignatureValue, X509Certificate, IdSignature, IdSignatureValue;
};

// The protocol of the infrastructure authority that a status query may return.
struct TProcInfraSA {
  std::string nProtDTe;
  DateTime dhProt;
};

struct TMDFe {
  // The protocol group needs its version, namespace attribute and element names at construction.
  // The "3.00" is a fixed start and does not follow infMDFe.versao.
  TMDFe() : procMDFe("3.00", std::string("xmlns=\"") + kMDFeNamespace + "\"", "mdfeProc", "MDFe") {}

  TinfMDFe infMDFe;
  TIde Ide;
  Temit emit;
  Trodo rodo;
  Taereo aereo;
  Taquav aquav;
  Tferrov ferrov;
  TinfDoc infDoc;
  TSegCollection seg;
  Ttot tot;
  TlacresCollection lacres;
  TautXMLCollection autXML;
  TinfAdic infAdic;
  TinfRespTec infRespTec;
  TinfMDFeSupl infMDFeSupl;
  TprodPred prodPred;
  // The status and reason that TManifesto reports come from here.
  TProcDFe procMDFe;
  TSignature signature;
};

}  // namespace orvane::dfe::mdfe
