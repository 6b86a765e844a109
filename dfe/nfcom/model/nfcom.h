/*
 * Holds the data tree of one document as plain structs nested by value, with repeated groups in
 * TList collections. TNotaFiscal fills it from settings, INI text or XML and generates the XML
 * from it, and the web services write the protocol back into it. The structs below TNFCom default
 * their comparison, so a new field joins it by itself and equality runs down to the leaves;
 * TNFCom's own operator is spelled out and needs extending by hand. Start values are only
 * defaults: a zero or an empty string does not tell whether a tag was absent.
 */
#pragma once
// The document model of one NFCom (model 62, layout 1.00). Field names are the tag names
// of the published layout; every group and list exists from construction and is owned
// by its parent, and a copy (copy construction, assignment or Assign) is deep: the copy
// shares no object with its source. Nothing here formats or checks a value.
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/common/procdfe.h"
#include "dfe/nfcom/codes/conversions.h"

namespace orvane::dfe::nfcom {

using core::DateTime;
// The repeated groups of the model go through this alias, so their ownership and copying come from
// one list type; a container of raw pointers in its place would break the deep copy that Assign
// promises.
template <class T>
using TList = TZAZiObjectList<T>;

// Namespaces are compared character by character, so a trailing slash or another scheme would make
// the elements foreign to the schema.
inline constexpr const char* kNFComNamespace = "http://www.portalfiscal.inf.br/nfcom";

// ---- identification ----

struct TinfNFCom {
  // May carry a letter prefix before the key; TNotaFiscal::NumID keeps the digits alone.
  std::string ID;
  // TNotaFiscal sets it from the configured layout version, and Validar picks the schema file by
  // it.
  double Versao = 0;
  bool operator==(const TinfNFCom&) const = default;
};

struct TrefDFeCollectionItem {
  std::string refDFeAnt;
  bool operator==(const TrefDFeCollectionItem&) const = default;
};
using TrefDFeCollection = TList<TrefDFeCollectionItem>;

// Both codes start at a Nenhum value, so an untouched group can be told from a filled one.
struct TgCompraGovReduzido {
  TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
  double pRedutor = 0;
  TtpOperGov tpOperGov = TtpOperGov::togNenhum;
  TrefDFeCollection refDFe;
  bool operator==(const TgCompraGovReduzido&) const = default;
};

struct TIde {
  int cUF = 0;
  // A bare TNFCom starts in production; TNotaFiscal replaces this with the configured environment,
  // so a document built without it must set the field itself.
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  // Zero in a bare model; TNotaFiscal writes 62.
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  int cNF = 0;
  int cDV = 0;
  // Besides being document data, it is what the emission-time rule tests, and it selects the
  // storage folder when EmissaoPathNFCom is on.
  DateTime dhEmi;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;
  // The constructor of TNFCom assigns the same value again, so a new default has to change in both
  // places.
  TSiteAutorizador nSiteAutoriz = TSiteAutorizador::sa0;
  int cMunFG = 0;
  TFinalidadeNFCom finNFCom = TFinalidadeNFCom::fnNormal;
  TTipoFaturamento tpFat = TTipoFaturamento::tfNormal;
  std::string verProc;
  // This indicator and the next two start at tiSim; a caller whose answer is no has to set tiNao
  // explicitly.
  TIndicador indPrePago = TIndicador::tiSim;
  TIndicador indCessaoMeiosRede = TIndicador::tiSim;
  TIndicador indNotaEntrada = TIndicador::tiSim;
  DateTime dhCont;
  std::string xJust;
  TgCompraGovReduzido gCompraGov;
  bool operator==(const TIde&) const = default;
};

// ---- parties ----

struct TEndereco {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  // An integer drops leading zeros: postal code 01310-100 is held as 1310100, and whoever writes
  // it out pads it back to eight digits.
  int CEP = 0;
  std::string UF, fone, email;
  int cPais = 0;
  std::string xPais;
  bool operator==(const TEndereco&) const = default;
};

struct TEmit {
  // Text, so leading zeros and letters survive. Punctuation is tolerated when signing, where
  // Assinar compares letters and digits only.
  std::string CNPJ, IE, IEUFDest;
  TCRT CRT = TCRT::crtSimplesNacional;
  std::string xNome, xFant;
  TEndereco EnderEmit;
  bool operator==(const TEmit&) const = default;
};

struct TDest {
  // One field for either number; the model does not record which, so only the length tells them
  // apart: 14 characters for a CNPJ, 11 for a CPF.
  std::string CNPJCPF, idOutros, xNome;
  TindIEDest indIEDest = TindIEDest::inContribuinte;
  std::string IE, IM;
  TEndereco EnderDest;
  bool operator==(const TDest&) const = default;
};

// ---- subscriber, substitution and co-billing ----

struct TTermAdicCollectionItem {
  std::string NroTermAdic;
  int cUFAdic = 0;
  bool operator==(const TTermAdicCollectionItem&) const = default;
};
using TTermAdicCollection = TList<TTermAdicCollectionItem>;

struct Tassinante {
  std::string iCodAssinante;
  TtpAssinante tpAssinante = TtpAssinante::taComercial;
  TtpServUtil tpServUtil = TtpServUtil::suTelefonia;
  std::string nContrato;
  DateTime dContratoIni, dContratoFim;
  std::string NroTermPrinc;
  int cUFPrinc = 0;
  TTermAdicCollection TermAdic;
  bool operator==(const Tassinante&) const = default;
};

// Identifies a note by its parts instead of by a key. TgSub and TgCofat hold it beside a key
// field, and the model lets both be filled at once.
struct TgNF {
  std::string CNPJ;
  int Modelo = 0;
  // Text here, while TIde holds its own serie as an integer; copying between them needs a
  // conversion.
  std::string serie;
  int nNF = 0;
  DateTime CompetEmis;
  std::string hash115;
  bool operator==(const TgNF&) const = default;
};

struct TgSub {
  std::string chNFCom;
  TgNF gNF;
  TmotSub motSub = TmotSub::msErroPreco;
  bool operator==(const TgSub&) const = default;
};

struct TgCofat {
  std::string chNFComLocal;
  TgNF gNF;
  bool operator==(const TgCofat&) const = default;
};

// ---- items ----

struct TProd {
  std::string cProd, xProd, cClass;
  int CFOP = 0;
  std::string CNPJLD;
  TuMed uMed = TuMed::umMinuto;
  // Amounts are doubles and the defaulted comparison is exact: 0.1 + 0.2 is not equal to 0.3, so a
  // recomputed value may differ from one read from text although both print as 0.30.
  double qFaturada = 0, vItem = 0, vDesc = 0, vOutro = 0, vProd = 0;
  DateTime dExpiracao;
  TIndicador indDevolucao = TIndicador::tiSim;
  bool operator==(const TProd&) const = default;
};

struct TICMS {
  TCSTIcms CST = TCSTIcms::cst00;
  // The struct has room for all these figures whatever CST says, and changing CST clears none of
  // them; code that switches the code must also reset the amounts that no longer apply.
  double vBC = 0, pICMS = 0, vICMS = 0, pFCP = 0, vFCP = 0, pRedBC = 0, vICMSDeson = 0;
  std::string cBenef;
  TIndicador indSN = TIndicador::tiSim;
  bool operator==(const TICMS&) const = default;
};

// One entry per destination state code; the struct itself does not stop two entries from naming
// the same state.
struct TICMSUFDestCollectionItem {
  int cUFDest = 0;
  double vBCUFDest = 0, pFCPUFDest = 0, pICMSUFDest = 0, pICMSInter = 0, vFCPUFDest = 0, vICMSUFDest = 0,
         vICMSUFEmi = 0;
  std::string cBenefUFDest;
  bool operator==(const TICMSUFDestCollectionItem&) const = default;
};
using TICMSUFDestCollection = TList<TICMSUFDestCollectionItem>;

struct TPIS {
  TCSTPis CST = TCSTPis::pis01;
  double vBC = 0, pPIS = 0, vPIS = 0;
  bool operator==(const TPIS&) const = default;
};
struct TCOFINS {
  TCSTCofins CST = TCSTCofins::cof01;
  double vBC = 0, pCOFINS = 0, vCOFINS = 0;
  bool operator==(const TCOFINS&) const = default;
};
// Carries no CST, unlike PIS and COFINS: base, rate and amount are the whole group. TFUNTTEL has
// the same shape.
struct TFUST {
  double vBC = 0, pFUST = 0, vFUST = 0;
  bool operator==(const TFUST&) const = default;
};
struct TFUNTTEL {
  double vBC = 0, pFUNTTEL = 0, vFUNTTEL = 0;
  bool operator==(const TFUNTTEL&) const = default;
};
struct TretTrib {
  // vBCIRRF is a calculation base among retained amounts, so it must stay out of any sum of the
  // retentions.
  double vRetPIS = 0, vRetCOFINS = 0, vRetCSLL = 0, vBCIRRF = 0, vIRRF = 0;
  bool operator==(const TretTrib&) const = default;
};

// IBS and CBS of an item.
struct TgDif {
  double pDif = 0, vDif = 0;
  bool operator==(const TgDif&) const = default;
};
struct TgDevTrib {
  double vDevTrib = 0;
  bool operator==(const TgDevTrib&) const = default;
};
struct TgRed {
  double pRedAliq = 0, pAliqEfet = 0;
  bool operator==(const TgRed&) const = default;
};
// Same fields as TgIBSMunValores but a type of its own, so the compiler refuses a state share
// assigned to the municipal one.
struct TgIBSUFValores {
  double pIBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBS = 0;
  bool operator==(const TgIBSUFValores&) const = default;
};
struct TgIBSMunValores {
  double pIBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBS = 0;
  bool operator==(const TgIBSMunValores&) const = default;
};
struct TgCBSValores {
  double pCBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vCBS = 0;
  bool operator==(const TgCBSValores&) const = default;
};
struct TgTribRegular {
  TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
  std::string cClassTribReg;
  double pAliqEfetRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfetRegIBSMun = 0, vTribRegIBSMun = 0,
         pAliqEfetRegCBS = 0, vTribRegCBS = 0;
  bool operator==(const TgTribRegular&) const = default;
};
struct TgTribCompraGov {
  double pAliqIBSUF = 0, vTribIBSUF = 0, pAliqIBSMun = 0, vTribIBSMun = 0, pAliqCBS = 0, vTribCBS = 0;
  bool operator==(const TgTribCompraGov&) const = default;
};
struct TgIBSCBS {
  // This vIBS stands beside the vIBS of gIBSUF and gIBSMun and is not derived from them: shares of
  // 1.00 and 0.50 leave it at 0 until the caller stores 1.50.
  double vBC = 0, vIBS = 0;
  TgIBSUFValores gIBSUF;
  TgIBSMunValores gIBSMun;
  TgCBSValores gCBS;
  TgTribRegular gTribRegular;
  TgTribCompraGov gTribCompraGov;
  bool operator==(const TgIBSCBS&) const = default;
};
// Serves both an item and the document totals.
struct TgEstornoCred {
  double vIBSEstCred = 0, vCBSEstCred = 0;
  bool operator==(const TgEstornoCred&) const = default;
};
struct TIBSCBS {
  TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
  std::string cClassTrib;
  // Starts at a Nenhum value, so an unanswered indicator differs from a given answer, which the
  // tiSim default of the other flags cannot express.
  TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
  TgIBSCBS gIBSCBS;
  TgEstornoCred gEstornoCred;
  bool operator==(const TIBSCBS&) const = default;
};

struct TImposto {
  TICMS ICMS;
  TICMSUFDestCollection ICMSUFDest;
  TIndicador indSemCST = TIndicador::tiSim;
  TPIS PIS;
  TCOFINS COFINS;
  TFUST FUST;
  TFUNTTEL FUNTTEL;
  TretTrib retTrib;
  TIBSCBS IBSCBS;
  bool operator==(const TImposto&) const = default;
};

struct TgProcCollectionItem {
  TtpProc tpProc = TtpProc::tpSEFAZ;
  std::string nProcesso;
  bool operator==(const TgProcCollectionItem&) const = default;
};
using TgProcCollection = TList<TgProcCollectionItem>;

struct TgProcRef {
  double vItem = 0;
  // An integer, while TProd holds qFaturada as a double: a quantity of 1.5 copied from there would
  // become 1.
  int qFaturada = 0;
  double vProd = 0, vDesc = 0, vOutro = 0;
  TIndicador indDevolucao = TIndicador::tiSim;
  double vBC = 0, pICMS = 0, vICMS = 0, vPIS = 0, vCOFINS = 0;
  TgProcCollection gProc;
  bool operator==(const TgProcRef&) const = default;
};

struct TgRessarc {
  TtpRessarc tpRessarc = TtpRessarc::tpCobrancaIndevida;
  DateTime dRef;
  std::string nProcesso, nProtReclama, xObs;
  bool operator==(const TgRessarc&) const = default;
};

struct TDetCollectionItem {
  // Not tied to the position in the list: it stays 0 until the filler numbers the item, and
  // reordering Det does not renumber anything.
  int nItem = 0;
  std::string chNFComAnt;
  int nItemAnt = 0;
  TProd Prod;
  TImposto Imposto;
  TgProcRef gProcRef;
  TgRessarc gRessarc;
  std::string infAdProd;
  // The one TIndicador of this model that starts at tiNao.
  TIndicador indNFComAntPapelFatCentral = TIndicador::tiNao;
  bool operator==(const TDetCollectionItem&) const = default;
};
using TDetCollection = TList<TDetCollectionItem>;

// ---- totals ----

struct TgIBSUFTot {
  double vDif = 0, vDevTrib = 0, vIBSUF = 0;
  bool operator==(const TgIBSUFTot&) const = default;
};
struct TgIBSMunTot {
  double vDif = 0, vDevTrib = 0, vIBSMun = 0;
  bool operator==(const TgIBSMunTot&) const = default;
};
struct TgIBS {
  TgIBSUFTot gIBSUFTot;
  TgIBSMunTot gIBSMunTot;
  double vIBS = 0;
  bool operator==(const TgIBS&) const = default;
};
struct TgCBS {
  double vDif = 0, vDevTrib = 0, vCBS = 0;
  bool operator==(const TgCBS&) const = default;
};
struct TIBSCBSTot {
  double vBCIBSCBS = 0;
  TgIBS gIBS;
  TgCBS gCBS;
  TgEstornoCred gEstornoCred;
  bool operator==(const TIBSCBSTot&) const = default;
};

// Nothing here follows the items: adding to or changing Det leaves these figures as they were, so
// whoever edits items must recompute them before the XML is generated.
struct TTotal {
  double vProd = 0;
  double vBC = 0, vICMS = 0, vICMSDeson = 0, vFCP = 0;
  double vCOFINS = 0, vPIS = 0, vFUNTTEL = 0, vFUST = 0;
  double vRetPIS = 0, vRetCOFINS = 0, vRetCSLL = 0, vIRRF = 0;
  double vDesc = 0, vOutro = 0;
  double vNF = 0;
  TIBSCBSTot IBSCBSTot;
  double vTotDFe = 0;
  bool operator==(const TTotal&) const = default;
};

// ---- billing, loyalty and the rest ----

struct TgFidelidade {
  // Point quantities are text, kept as given without rounding.
  std::string qtdSaldoPts;
  DateTime dRefSaldoPts;
  std::string qtdPtsResg;
  DateTime dRefResgPts;
  bool operator==(const TgFidelidade&) const = default;
};

struct TgPIX {
  std::string urlQRCodePIX;
  bool operator==(const TgPIX&) const = default;
};

struct TgFat {
  DateTime CompetFat, dVencFat, dPerUsoIni, dPerUsoFim;
  // Text keeps leading zeros and digit strings too long for an integer.
  std::string codBarras, codDebAuto, codBanco, codAgencia;
  TEndereco enderCorresp;
  TgPIX gPIX;
  bool operator==(const TgFat&) const = default;
};

struct TgFatCentral {
  std::string CNPJ;
  int cUF = 0;
  bool operator==(const TgFatCentral&) const = default;
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
  bool operator==(const TautXMLCollectionItem&) const = default;
};
using TautXMLCollection = TList<TautXMLCollectionItem>;

struct TInfAdic {
  std::string infAdFisco, infCpl;
  bool operator==(const TInfAdic&) const = default;
};

struct TinfRespTec {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;
  bool operator==(const TinfRespTec&) const = default;
};

struct TinfNFComSupl {
  // Assinar empties this and refills it after signing, so a value set by hand beforehand is lost.
  std::string qrCodNFCom;
  bool operator==(const TinfNFComSupl&) const = default;
};

struct TpgtoCollectionItem {
  std::string tpMeioPgto, CNPJReceb, CNPJBasePSP;
  int nPag = 0;
  std::string idTransacao;
  bool operator==(const TpgtoCollectionItem&) const = default;
};
using TpgtoCollection = TList<TpgtoCollectionItem>;

struct TpgtoVinc {
  TpgtoCollection pgto;
  bool operator==(const TpgtoVinc&) const = default;
};

// An empty DigestValue is what marks the document as unsigned: TNotaFiscal::generate reads it to
// decide on indentation, and the situation query compares it with the digest in the protocol.
struct TSignature {
  std::string URI, DigestValue, SignatureValue, X509Certificate, IdSignature, IdSignatureValue;
  bool operator==(const TSignature&) const = default;
};

// The protocol fields of two documents compared (the processed texts are not).
bool mesmoProtocolo(const TProcDFe& a, const TProcDFe& b);

struct TNFCom {
  TNFCom();
  // A deep copy of every group, the signature and the protocol included.
  void Assign(const TNFCom& source) { *this = source; }
  bool operator==(const TNFCom& o) const;

  TinfNFCom infNFCom;
  TIde Ide;
  TEmit Emit;
  TDest Dest;
  Tassinante assinante;
  TgSub gSub;
  TgCofat gCofat;
  TDetCollection Det;
  TTotal Total;
  TgFidelidade gFidelidade;
  TgFat gFat;
  TgFatCentral gFatCentral;
  TautXMLCollection autXML;
  TInfAdic infAdic;
  TinfRespTec infRespTec;
  TinfNFComSupl infNFComSupl;
  TSignature Signature;
  // Its cStat alone decides Confirmada, Processada and Cancelada in TNotaFiscal; the situation
  // query updates it.
  TProcDFe procNFCom;
  TpgtoVinc pgtoVinc;
};

}  // namespace orvane::dfe::nfcom
