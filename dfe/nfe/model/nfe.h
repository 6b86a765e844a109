/*
 * Holds one invoice as a tree of plain structs, from TNFe down to single fields, with no logic
 * beyond copying, comparing and one fuel description. TGroup supplies Assign and each struct
 * declares its own ==, so both work on a whole document or on any branch of it. Nothing is
 * checked, summed or cleared here: codes, amounts and totals stay as they were set, even when they
 * contradict each other. Since a group has no flag for being present, code that uses the tree has
 * to judge that by the contents.
 */
#pragma once
#include <optional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/nfe/codes/conversions.h"
#include "dfe/nfe/xml/procnfe.h"

// The document model of one NF-e or NFC-e of layout 4.00. Field names are the tag
// names of the published layout; every group and list exists from construction and is
// owned by its parent; copies (and Assign) are deep and equality compares every field.
// Money and quantities are dec4 (four decimal places), rates and unit values that need
// more places are doubles, a date-time of 0 means "not set".
namespace orvane::dfe::nfe {

using dec4 = core::Currency;
using core::DateTime;

// T must be the very struct that derives from it, as in TIde : TGroup<TIde>. Assign casts itself
// to T and then uses T's own assignment; with another group's name copied in by mistake the cast
// can still compile and would write through a reference of the wrong type.
template <class T>
struct TGroup {
  void Assign(const T& source) { static_cast<T&>(*this) = source; }
  // Compares an empty base, so it is true for any two groups of the same T. The defaulted == of a
  // derived struct needs it for its base part. A struct without its own == line would fall back to
  // this one and find any two values equal, so a new group must bring that line.
  bool operator==(const TGroup&) const = default;
};

template <class T>
using TList = TZAZiObjectList<T>;

// ---------------- root groups ----------------

struct TinfNFe : TGroup<TinfNFe> {
  // Compares the members in the order of their declaration, and a new member joins in by itself. A
  // member whose type has no == makes this operator deleted, and the error shows only where two
  // values are compared.
  bool operator==(const TinfNFe&) const = default;
  std::string ID;
  // Numbers and enums are given a starting value throughout, because a plain int or double without
  // one would hold an indeterminate value that Assign and == then read. Version 4.00 is held as
  // the number 4, so its two decimals have to come from formatting.
  double Versao = 0;
};

struct TRefNF : TGroup<TRefNF> {
  bool operator==(const TRefNF&) const = default;
  int cUF = 0;
  // A string keeps a leading zero: "0905" would turn into 905 as an int.
  std::string AAMM;
  std::string CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
};

struct TRefNFP : TGroup<TRefNFP> {
  bool operator==(const TRefNFP&) const = default;
  int cUF = 0;
  std::string AAMM;
  std::string CNPJCPF;
  std::string IE;
  // Text here but an int in TRefNF: "04" and "4" are different values in this struct and the same
  // one there.
  std::string modelo;
  int serie = 0;
  int nNF = 0;
};

struct TRefECF : TGroup<TRefECF> {
  bool operator==(const TRefECF&) const = default;
  TpcnECFModRef modelo = TpcnECFModRef::ECFModRefVazio;
  std::string nECF;
  std::string nCOO;
};

// Has room for each kind of reference side by side and no field that says which one is meant.
// Filling one does not empty the others, so an item that is reused for another kind must have the
// former one cleared.
struct TNFrefCollectionItem : TGroup<TNFrefCollectionItem> {
  bool operator==(const TNFrefCollectionItem&) const = default;
  std::string refNFe;
  std::string refNFeSig;
  std::string refCTe;
  TRefNF RefNF;
  TRefECF RefECF;
  TRefNFP RefNFP;
};
using TNFrefCollection = TList<TNFrefCollectionItem>;

// Both codes start as none, so an untouched group can be told from a filled one without relying on
// pRedutor, where 0 may be a real value.
struct TgCompraGov : TGroup<TgCompraGov> {
  bool operator==(const TgCompraGov&) const = default;
  TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
  double pRedutor = 0;
  TtpOperGov tpOperGov = TtpOperGov::togNenhum;
};

// A single string still gets a struct of its own, so that the entry has Assign and == like the
// larger groups; a further field can then be added without changing the list type.
struct TgPagAntecipadoCollectionItem : TGroup<TgPagAntecipadoCollectionItem> {
  bool operator==(const TgPagAntecipadoCollectionItem&) const = default;
  std::string refNFe;
};
using TgPagAntecipadoCollection = TList<TgPagAntecipadoCollectionItem>;

struct TIde : TGroup<TIde> {
  bool operator==(const TIde&) const = default;
  int cUF = 0;
  int cNF = 0;
  std::string natOp;
  // Starts as a real choice (ipVista), while the field of the same name in TpagCollectionItem
  // starts as none. The two are not linked.
  TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipVista;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  DateTime dEmi;
  DateTime dSaiEnt;
  // Kept apart from dSaiEnt, so moving the date leaves the time as it was, and the other way
  // round.
  DateTime hSaiEnt;
  // The starting value is a real direction, so a document of the other kind must set it; a
  // forgotten assignment does not show as an empty field.
  TTipoNFe tpNF = TTipoNFe::tnEntrada;
  TpcnDestinoOperacao idDest = TpcnDestinoOperacao::doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TZAZiTipoImpressao tpImp = TZAZiTipoImpressao::tiSemGeracao;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;
  int cDV = 0;
  // Starts as production. A document meant for testing has to change it explicitly.
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TpcnFinalidadeNFe finNFe = TpcnFinalidadeNFe::fnNormal;
  TpcnConsumidorFinal indFinal = TpcnConsumidorFinal::cfNao;
  TpcnPresencaComprador indPres = TpcnPresencaComprador::pcNao;
  TindIntermed indIntermed = TindIntermed::iiSemOperacao;
  TZAZiProcessoEmissao procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  std::string verProc;
  DateTime dhCont;
  std::string xJust;
  DateTime dPrevEntrega;
  // Independent of cMunFG: setting one does not fill the other, and 0 stands until a code is
  // given.
  int cMunFGIBS = 0;
  TtpNFDebito tpNFDebito = TtpNFDebito::tdNenhum;
  TtpNFCredito tpNFCredito = TtpNFCredito::tcNenhum;
  // The UTC offsets (minutes east of UTC) of dhEmi, dhSaiEnt and dhCont as a read
  // document wrote them; empty: the offset of the settings for the state is written.
  std::optional<int> dhEmiOffset;
  // An optional and not a plain int, because 0 is a real offset, UTC itself; three hours behind
  // UTC is -180. The offsets take part in ==, so a document built in code (empty) and the same one
  // read back (-180) can differ in this alone.
  std::optional<int> dhSaiEntOffset;
  std::optional<int> dhContOffset;
  TgCompraGov gCompraGov;
  TgPagAntecipadoCollection gPagAntecipado;
};

// Issuer address; TEnderDest has the same fields.
struct TenderEmit : TGroup<TenderEmit> {
  bool operator==(const TenderEmit&) const = default;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  // An int drops leading zeros: 01001000 is held as 1001000 and needs padding to eight digits to
  // look the same again. In code the literal must be written without the zero too, since C++ reads
  // a leading 0 as octal.
  int CEP = 0;
  // Preset together with xPais. For an address abroad both must be replaced, otherwise the code of
  // one country stands beside the name of another.
  int cPais = 1058;
  std::string xPais = "BRASIL";
  std::string fone;
};

// A separate type in spite of the equal fields, so a TenderEmit can be neither assigned to it nor
// compared with it. Carrying an address from one to the other means copying field by field, and a
// field added to one has to be added to the other by hand.
struct TEnderDest : TGroup<TEnderDest> {
  bool operator==(const TEnderDest&) const = default;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  int cPais = 1058;
  std::string xPais = "BRASIL";
  std::string fone;
};

struct TEmit : TGroup<TEmit> {
  bool operator==(const TEmit&) const = default;
  // One string for either kind of number; which one it holds has to be told from the text. As text
  // it keeps leading zeros and the letters of an alphanumeric CNPJ.
  std::string CNPJCPF;
  std::string xNome;
  std::string xFant;
  TenderEmit EnderEmit;
  std::string IE;
  std::string IEST;
  std::string IM;
  std::string CNAE;
  TpcnCRT CRT = TpcnCRT::crtRegimeNormal;
};

struct TAvulsa : TGroup<TAvulsa> {
  bool operator==(const TAvulsa&) const = default;
  std::string CNPJ;
  std::string xOrgao;
  std::string matr;
  std::string xAgente;
  std::string fone;
  std::string UF;
  std::string nDAR;
  DateTime dEmi;
  dec4 vDAR;
  std::string repEmi;
  DateTime dPag;
};

struct TDest : TGroup<TDest> {
  bool operator==(const TDest&) const = default;
  std::string CNPJCPF;
  // Stands beside CNPJCPF and does not replace it: both can be filled at once as far as this
  // struct is concerned.
  std::string idEstrangeiro;
  std::string xNome;
  TEnderDest EnderDest;
  // Starts as a taxpayer. IE is a separate field that starts empty, so the two agree only if
  // whoever fills the group sets both.
  TindIEDest indIEDest = TindIEDest::inContribuinte;
  std::string IE;
  std::string ISUF;
  std::string IM;
  std::string Email;
};

// Pickup place; TEntrega has the same fields.
struct TRetirada : TGroup<TRetirada> {
  bool operator==(const TRetirada&) const = default;
  std::string CNPJCPF;
  std::string xNome;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  // Starts at 0 with an empty xPais, unlike the addresses of issuer and recipient, so a place at
  // home needs its country set as well.
  int cPais = 0;
  std::string xPais;
  std::string fone;
  std::string Email;
  std::string IE;
};

// Derives from TRetirada instead of repeating its fields, so code that takes a TRetirada by
// reference works for both places. The reverse does not hold: a TRetirada is not accepted where a
// TEntrega is asked for.
struct TEntrega : TRetirada {
  // Hides the inherited Assign, whose parameter is a TRetirada. Without this line any pickup place
  // could be assigned to a delivery place through that one.
  void Assign(const TEntrega& source) { *this = source; }
  // Its only content is the base part, which is compared by the == of TRetirada, so a field added
  // there is covered here too.
  bool operator==(const TEntrega&) const = default;
};

struct TautXMLCollectionItem : TGroup<TautXMLCollectionItem> {
  bool operator==(const TautXMLCollectionItem&) const = default;
  std::string CNPJCPF;
};
using TautXMLCollection = TList<TautXMLCollectionItem>;

// ---------------- items ----------------

struct TobsItem : TGroup<TobsItem> {
  bool operator==(const TobsItem&) const = default;
  std::string xCampo;
  std::string xTexto;
};

struct TDFeReferenciado : TGroup<TDFeReferenciado> {
  bool operator==(const TDFeReferenciado&) const = default;
  std::string chaveAcesso;
  // Not the nItem of TProd: this one goes with chaveAcesso above, and renumbering the items of the
  // document must leave it alone.
  int nItem = 0;
};

struct TNVECollectionItem : TGroup<TNVECollectionItem> {
  bool operator==(const TNVECollectionItem&) const = default;
  std::string NVE;
};
using TNVECollection = TList<TNVECollectionItem>;

struct TCredPresumidoCollectionItem : TGroup<TCredPresumidoCollectionItem> {
  bool operator==(const TCredPresumidoCollectionItem&) const = default;
  std::string cCredPresumido;
  // Rate and amount are both doubles in this entry, while most amounts of TProd, which owns the
  // list, are dec4. Moving a value between them can therefore round it to four places.
  double pCredPresumido = 0;
  double vCredPresumido = 0;
};
using TCredPresumidoCollection = TList<TCredPresumidoCollectionItem>;

struct TAdiCollectionItem : TGroup<TAdiCollectionItem> {
  bool operator==(const TAdiCollectionItem&) const = default;
  int nAdicao = 0;
  int nSeqAdi = 0;
  std::string cFabricante;
  dec4 vDescDI;
  std::string nDraw;
};
using TAdiCollection = TList<TAdiCollectionItem>;

// Owns a list of its own (adi), so the data lies three lists deep: the items in Det, the DI
// entries of an item and the adi entries of each. Copying an item copies them along.
struct TDICollectionItem : TGroup<TDICollectionItem> {
  bool operator==(const TDICollectionItem&) const = default;
  std::string nDi;
  DateTime dDi;
  std::string xLocDesemb;
  std::string UFDesemb;
  DateTime dDesemb;
  TpcnTipoViaTransp tpViaTransp = TpcnTipoViaTransp::tvMaritima;
  dec4 vAFRMM;
  TpcnTipoIntermedio tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
  std::string CNPJ;
  std::string UFTerceiro;
  std::string cExportador;
  TAdiCollection adi;
};
using TDICollection = TList<TDICollectionItem>;

struct TdetExportCollectionItem : TGroup<TdetExportCollectionItem> {
  bool operator==(const TdetExportCollectionItem&) const = default;
  std::string nDraw;
  std::string nRE;
  std::string chNFe;
  dec4 qExport;
};
using TdetExportCollection = TList<TdetExportCollectionItem>;

// Lot number, quantity and dates have the same names in TMedCollectionItem, but the two lists are
// independent; a correction to a lot held in both must be made twice.
struct TRastroCollectionItem : TGroup<TRastroCollectionItem> {
  bool operator==(const TRastroCollectionItem&) const = default;
  std::string nLote;
  dec4 qLote;
  DateTime dFab;
  DateTime dVal;
  std::string cAgreg;
};
using TRastroCollection = TList<TRastroCollectionItem>;

struct TveicProd : TGroup<TveicProd> {
  bool operator==(const TveicProd&) const = default;
  TpcnTipoOperacao tpOP = TpcnTipoOperacao::toVendaConcessionaria;
  std::string chassi;
  std::string cCor;
  std::string xCor;
  std::string pot;
  std::string Cilin;
  std::string pesoL;
  std::string pesoB;
  std::string nSerie;
  // The input of CombDescricao, which works it out anew on each call, so the description cannot go
  // stale. Equality looks at the code as text: "2" and "02" share a description yet make two
  // vehicles unequal.
  std::string tpComb;
  std::string nMotor;
  std::string CMT;
  std::string dist;
  int anoMod = 0;
  int anoFab = 0;
  std::string tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  std::string VIN;
  // Starts as a finished vehicle, as tpOP starts as a sale through a dealer: both are real values,
  // so neither shows whether the group was filled. A text such as chassi, empty at first, tells
  // more.
  TpcnCondicaoVeiculo condVeic = TpcnCondicaoVeiculo::cvAcabado;
  std::string cMod;
  std::string cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;

  // The description of the fuel type code (read-only, derived from tpComb).
  std::string CombDescricao() const;
};

struct TMedCollectionItem : TGroup<TMedCollectionItem> {
  bool operator==(const TMedCollectionItem&) const = default;
  std::string cProdANVISA;
  std::string xMotivoIsencao;
  std::string nLote;
  dec4 qLote;
  DateTime dFab;
  DateTime dVal;
  dec4 vPMC;
};
using TMedCollection = TList<TMedCollectionItem>;

struct TArmaCollectionItem : TGroup<TArmaCollectionItem> {
  bool operator==(const TArmaCollectionItem&) const = default;
  TpcnTipoArma tpArma = TpcnTipoArma::taUsoPermitido;
  std::string nSerie;
  std::string nCano;
  std::string descr;
};
using TArmaCollection = TList<TArmaCollectionItem>;

struct TCIDE : TGroup<TCIDE> {
  bool operator==(const TCIDE&) const = default;
  dec4 qBCProd;
  dec4 vAliqProd;
  dec4 vCIDE;
};

// Four amounts for fuel only. It is reached as Prod.comb.ICMS and is easily mixed up with
// Imposto.ICMS, which is a TICMS with rates and codes; the amounts of one do not flow into the
// other.
struct TICMSComb : TGroup<TICMSComb> {
  bool operator==(const TICMSComb&) const = default;
  dec4 vBCICMS;
  dec4 vICMS;
  dec4 vBCICMSST;
  dec4 vICMSST;
};

struct TICMSInter : TGroup<TICMSInter> {
  bool operator==(const TICMSInter&) const = default;
  dec4 vBCICMSSTDest;
  dec4 vICMSSTDest;
};

struct TICMSCons : TGroup<TICMSCons> {
  bool operator==(const TICMSCons&) const = default;
  dec4 vBCICMSSTCons;
  dec4 vICMSSTCons;
  std::string UFcons;
};

struct Tencerrante : TGroup<Tencerrante> {
  bool operator==(const Tencerrante&) const = default;
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  // Start and end readings are stored as given. Nothing orders them or derives the quantity sold:
  // from 1500 to 1540 the 40 still has to be put into qCom separately.
  dec4 vEncIni;
  dec4 vEncFin;
};

struct TorigCombCollectionItem : TGroup<TorigCombCollectionItem> {
  bool operator==(const TorigCombCollectionItem&) const = default;
  TindImport indImport = TindImport::iiNacional;
  int cUFOrig = 0;
  // One share per origin. That the shares of the list add up, as 70 and 30 do to 100, is left to
  // whoever fills it.
  dec4 pOrig;
};
using TorigCombCollection = TList<TorigCombCollectionItem>;

struct TComb : TGroup<TComb> {
  bool operator==(const TComb&) const = default;
  int cProdANP = 0;
  dec4 pMixGN;
  std::string descANP;
  dec4 pGLP;
  dec4 pGNn;
  dec4 pGNi;
  dec4 vPart;
  std::string CODIF;
  dec4 qTemp;
  // TICMSCons has a UFcons too. They are two fields, so both need the new state when it changes.
  std::string UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
  dec4 pBio;
  TorigCombCollection origComb;
};

struct TProd : TGroup<TProd> {
  bool operator==(const TProd&) const = default;
  std::string cProd;
  // The number is stored in the product and not derived from the place in the list. It starts at
  // 0, a copied item brings its old number along, and removing an item leaves a gap until the rest
  // are renumbered.
  int nItem = 0;
  // Text, so that the zeros at the front of a bar code survive. cBarra is a field of its own and
  // is not filled from this one.
  std::string cEAN;
  std::string cBarra;
  std::string xProd;
  std::string NCM;
  TNVECollection NVE;
  std::string EXTIPI;
  std::string CFOP;
  std::string uCom;
  dec4 qCom;
  // A double, so that a price such as 1.23456789 keeps its places; as dec4 it would end after
  // four. Quantity and product value are dec4, so quantity times price has to be rounded before it
  // can be compared with vProd.
  double vUnCom = 0;
  dec4 vProd;
  std::string cEANTrib;
  std::string cBarraTrib;
  std::string uTrib;
  // A second set of unit, quantity and unit value beside uCom, qCom and vUnCom. 2 boxes at 12.00
  // and 24 pieces at 1.00 both come to 24.00, but no code here converts one set into the other, so
  // a changed quantity must be entered in both.
  dec4 qTrib;
  double vUnTrib = 0;
  dec4 vFrete;
  dec4 vSeg;
  dec4 vDesc;
  dec4 vOutro;
  // An item starts as counted in the total. Changing this does not touch the figures in TTotal,
  // which are stored separately.
  TpcnIndicadorTotal IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
  TDICollection DI;
  std::string xPed;
  std::string nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  // Exists for any product, as comb does, so only its contents show whether the item is a vehicle.
  // The lists med and arma show it by being empty or not.
  TveicProd veicProd;
  TMedCollection med;
  TArmaCollection arma;
  TComb comb;
  std::string nRECOPI;
  std::string nFCI;
  std::string CEST;
  TpcnIndEscala indEscala = TpcnIndEscala::ieNenhum;
  std::string CNPJFab;
  std::string cBenef;
  TCredPresumidoCollection CredPresumido;
  TIndicadorEx indBemMovelUsado = TIndicadorEx::tieNenhum;
  // TCredPresIBSZFM in the item taxes has a field with the same name and type. The two are set
  // independently.
  TTpCredPresIBSZFM tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
};

// ---------------- item taxes ----------------

struct TICMS : TGroup<TICMS> {
  bool operator==(const TICMS&) const = default;
  TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
  // CST and CSOSN both start as empty values, and nothing prevents both from being filled. That
  // makes them better signs of a filled group than modBC or motDesICMS, which start as real
  // choices.
  TCSTIcms CST = TCSTIcms::cstVazio;
  TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
  TpcnDeterminacaoBaseIcms modBC = TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado;
  dec4 pRedBC;
  dec4 vBC;
  dec4 pICMS;
  dec4 vICMS;
  TpcnDeterminacaoBaseIcmsST modBCST = TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado;
  dec4 pMVAST;
  dec4 pRedBCST;
  dec4 vBCST;
  dec4 pICMSST;
  dec4 vICMSST;
  std::string UFST;
  dec4 pBCOp;
  dec4 vBCSTRet;
  dec4 vICMSSTRet;
  // Starts as mdiTaxi, a real reason, so its value alone does not prove that a reason was given.
  // The same holds for motDesICMSST and motRedAdRem.
  TpcnMotivoDesoneracaoICMS motDesICMS = TpcnMotivoDesoneracaoICMS::mdiTaxi;
  dec4 pCredSN;
  dec4 vCredICMSSN;
  dec4 vBCSTDest;
  dec4 vICMSSTDest;
  dec4 vICMSDeson;
  dec4 vICMSOp;
  dec4 pDif;
  dec4 vICMSDif;
  dec4 vBCFCP;
  dec4 pFCP;
  dec4 vFCP;
  dec4 vBCFCPST;
  dec4 pFCPST;
  dec4 vFCPST;
  dec4 vBCFCPSTRet;
  dec4 pFCPSTRet;
  dec4 vFCPSTRet;
  dec4 pST;
  dec4 pRedBCEfet;
  dec4 vBCEfet;
  dec4 pICMSEfet;
  dec4 vICMSEfet;
  dec4 vICMSSubstituto;
  dec4 vICMSSTDeson;
  TpcnMotivoDesoneracaoICMS motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiTaxi;
  dec4 pFCPDif;
  dec4 vFCPDif;
  dec4 vFCPEfet;
  dec4 adRemICMS;
  dec4 vICMSMono;
  dec4 qBCMono;
  // Names ending in Reten and names ending in Ret are different sets of rate, amount and quantity.
  // They share the type dec4, so a mix-up compiles without a warning.
  dec4 adRemICMSReten;
  dec4 vICMSMonoReten;
  dec4 qBCMonoReten;
  dec4 pRedAdRem;
  TmotRedAdRem motRedAdRem = TmotRedAdRem::motTranspColetivo;
  dec4 vICMSMonoOp;
  dec4 vICMSMonoDif;
  dec4 adRemICMSRet;
  dec4 vICMSMonoRet;
  dec4 qBCMonoRet;
  // Has three states, with none as the start, so "not stated" can be told from a plain no.
  TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
  std::string cBenefRBC;
};

// Holds the inputs of two ways to reach vIPI: 200.00 in vBC at 5 per cent gives 10.00, and so do
// 100 in qUnid at 0.10 in vUnid. Neither is worked out here, and filling one way leaves the other
// as it was.
struct TIPI : TGroup<TIPI> {
  bool operator==(const TIPI&) const = default;
  std::string clEnq;
  std::string CNPJProd;
  std::string cSelo;
  int qSelo = 0;
  std::string cEnq;
  TpcnCstIpi CST = TpcnCstIpi::ipi00;
  dec4 vBC;
  dec4 qUnid;
  dec4 vUnid;
  dec4 pIPI;
  dec4 vIPI;
};

struct TII : TGroup<TII> {
  bool operator==(const TII&) const = default;
  dec4 vBc;
  dec4 vDespAdu;
  dec4 vII;
  dec4 vIOF;
};

// As in TIPI, a percentage base (vBC, pPIS) and a quantity base (qBCProd, vAliqProd) stand side by
// side. CST starts as pis01, a real code, so an untouched group already looks like a stated one.
struct TPIS : TGroup<TPIS> {
  bool operator==(const TPIS&) const = default;
  TCSTPis CST = TCSTPis::pis01;
  dec4 vBC;
  dec4 pPIS;
  dec4 vPIS;
  dec4 qBCProd;
  dec4 vAliqProd;
};

struct TPISST : TGroup<TPISST> {
  bool operator==(const TPISST&) const = default;
  // Written vBc and pPis here but vBC and pPIS in TPIS, so code meant for both groups cannot reach
  // these members by one name.
  dec4 vBc;
  dec4 pPis;
  dec4 qBCProd;
  dec4 vAliqProd;
  dec4 vPIS;
  TIndSomaPISST indSomaPISST = TIndSomaPISST::ispNenhum;
};

struct TCOFINS : TGroup<TCOFINS> {
  bool operator==(const TCOFINS&) const = default;
  TCSTCofins CST = TCSTCofins::cof01;
  dec4 vBC;
  dec4 pCOFINS;
  dec4 vCOFINS;
  // A field of its own beside qBCProd below; TPIS has only the latter. Code copied from there to
  // here must not take one for the other.
  dec4 vBCProd;
  dec4 vAliqProd;
  dec4 qBCProd;
};

struct TCOFINSST : TGroup<TCOFINSST> {
  bool operator==(const TCOFINSST&) const = default;
  dec4 vBC;
  dec4 pCOFINS;
  dec4 qBCProd;
  dec4 vAliqProd;
  dec4 vCOFINS;
  TIndSomaCOFINSST indSomaCOFINSST = TIndSomaCOFINSST::iscNenhum;
};

struct TISSQN : TGroup<TISSQN> {
  bool operator==(const TISSQN&) const = default;
  dec4 vBC;
  dec4 vAliq;
  dec4 vISSQN;
  int cMunFG = 0;
  std::string cListServ;
  TpcnISSQNcSitTrib cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribVazio;
  dec4 vDeducao;
  dec4 vOutro;
  dec4 vDescIncond;
  dec4 vDescCond;
  // Starts as yes, and so does indIncentivo, while cSitTrib starts empty. A service without
  // withholding must set this field, as leaving it alone states the opposite.
  TpcnindISSRet indISSRet = TpcnindISSRet::iirSim;
  dec4 vISSRet;
  TpcnindISS indISS = TpcnindISS::iiExigivel;
  std::string cServico;
  int cMun = 0;
  int cPais = 0;
  std::string nProcesso;
  TindIncentivo indIncentivo = TindIncentivo::iiSim;
};

// The last three amounts have fields of the same names in TICMSTot. A changed item means that
// those totals have to be added up again.
struct TICMSUFDest : TGroup<TICMSUFDest> {
  bool operator==(const TICMSUFDest&) const = default;
  dec4 vBCUFDest;
  dec4 vBCFCPUFDest;
  dec4 pFCPUFDest;
  dec4 pICMSUFDest;
  dec4 pICMSInter;
  dec4 pICMSInterPart;
  dec4 vFCPUFDest;
  dec4 vICMSUFDest;
  dec4 vICMSUFRemet;
};

struct TgIS : TGroup<TgIS> {
  bool operator==(const TgIS&) const = default;
  std::string CSTIS;
  std::string cClassTribIS;
  // Amounts as well as rates are doubles in this group and in the IBS and CBS groups below, unlike
  // in TICMS. Doubles carry binary remainders, so 0.10 plus 0.20 is not exactly 0.30: round sums
  // before comparing them or moving them into a dec4 field.
  double vBCIS = 0;
  double pIS = 0;
  double pISEspec = 0;
  std::string uTrib;
  double qTrib = 0;
  double vIS = 0;
};

// Shared with TgDevTrib and TgRed by TgIBSUF, TgIBSMun and TgCBS. Each of those owns its copy, so
// values stay apart, but a field added here appears in the three of them.
struct TgDif : TGroup<TgDif> {
  bool operator==(const TgDif&) const = default;
  double pDif = 0;
  double vDif = 0;
};
struct TgDevTrib : TGroup<TgDevTrib> {
  bool operator==(const TgDevTrib&) const = default;
  double vDevTrib = 0;
};
struct TgRed : TGroup<TgRed> {
  bool operator==(const TgRed&) const = default;
  double pRedAliq = 0;
  // Stored beside pRedAliq and not derived from it, so a changed reduction leaves the old
  // effective rate in place.
  double pAliqEfet = 0;
};

// TgIBSMun and TgCBS repeat this shape with other names for rate and amount. A change to how one
// of the three is filled usually has to be carried over to the other two by hand.
struct TgIBSUF : TGroup<TgIBSUF> {
  bool operator==(const TgIBSUF&) const = default;
  double pIBSUF = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBSUF = 0;
};
struct TgIBSMun : TGroup<TgIBSMun> {
  bool operator==(const TgIBSMun&) const = default;
  double pIBSMun = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBSMun = 0;
};
struct TgCBS : TGroup<TgCBS> {
  bool operator==(const TgCBS&) const = default;
  double pCBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vCBS = 0;
};

struct TgTribRegular : TGroup<TgTribRegular> {
  bool operator==(const TgTribRegular&) const = default;
  // Separate from the CST of TIBSCBS: this code goes with the rates and amounts of this group
  // only, and both start as none.
  TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
  std::string cClassTribReg;
  double pAliqEfetRegIBSUF = 0;
  double vTribRegIBSUF = 0;
  double pAliqEfetRegIBSMun = 0;
  double vTribRegIBSMun = 0;
  double pAliqEfetRegCBS = 0;
  double vTribRegCBS = 0;
};

// Three pairs of rate and amount like those of TgTribRegular, but under other names and without a
// code of its own, so only the numbers can show that it is filled.
struct TgTribCompraGov : TGroup<TgTribCompraGov> {
  bool operator==(const TgTribCompraGov&) const = default;
  double pAliqIBSUF = 0;
  double vTribIBSUF = 0;
  double pAliqIBSMun = 0;
  double vTribIBSMun = 0;
  double pAliqCBS = 0;
  double vTribCBS = 0;
};

struct TgIBSCBS : TGroup<TgIBSCBS> {
  bool operator==(const TgIBSCBS&) const = default;
  double vBC = 0;
  // A stored amount, not a sum taken on reading: when gIBSUF.vIBSUF or gIBSMun.vIBSMun changes,
  // this one keeps its former value until it is set again.
  double vIBS = 0;
  TgIBSUF gIBSUF;
  TgIBSMun gIBSMun;
  TgCBS gCBS;
  TgTribRegular gTribRegular;
  TgTribCompraGov gTribCompraGov;
};

struct TgMonoPadrao : TGroup<TgMonoPadrao> {
  bool operator==(const TgMonoPadrao&) const = default;
  double qBCMono = 0;
  double adRemIBS = 0;
  double adRemCBS = 0;
  double vIBSMono = 0;
  double vCBSMono = 0;
};
// Differs from TgMonoRet below by a few letters in the type and in each member. As they are
// separate types, a whole group cannot be assigned to the wrong one, but single doubles can.
struct TgMonoReten : TGroup<TgMonoReten> {
  bool operator==(const TgMonoReten&) const = default;
  double qBCMonoReten = 0;
  double adRemIBSReten = 0;
  double vIBSMonoReten = 0;
  double adRemCBSReten = 0;
  double vCBSMonoReten = 0;
};
struct TgMonoRet : TGroup<TgMonoRet> {
  bool operator==(const TgMonoRet&) const = default;
  double qBCMonoRet = 0;
  double adRemIBSRet = 0;
  double vIBSMonoRet = 0;
  double adRemCBSRet = 0;
  double vCBSMonoRet = 0;
};
struct TgMonoDif : TGroup<TgMonoDif> {
  bool operator==(const TgMonoDif&) const = default;
  double pDifIBS = 0;
  double vIBSMonoDif = 0;
  double pDifCBS = 0;
  double vCBSMonoDif = 0;
};
struct TgIBSCBSMono : TGroup<TgIBSCBSMono> {
  bool operator==(const TgIBSCBSMono&) const = default;
  TgMonoPadrao gMonoPadrao;
  TgMonoReten gMonoReten;
  TgMonoRet gMonoRet;
  TgMonoDif gMonoDif;
  // Set apart from the four groups above; their amounts are not added into it here.
  double vTotIBSMonoItem = 0;
  double vTotCBSMonoItem = 0;
};

struct TgTransfCred : TGroup<TgTransfCred> {
  bool operator==(const TgTransfCred&) const = default;
  double vIBS = 0;
  double vCBS = 0;
};
struct TgAjusteCompet : TGroup<TgAjusteCompet> {
  bool operator==(const TgAjusteCompet&) const = default;
  DateTime competApur;
  double vIBS = 0;
  double vCBS = 0;
};
// Used in two places: for one item in TIBSCBS and for the whole document in TIBSCBSTot. The second
// is not summed from the first.
struct TgEstornoCred : TGroup<TgEstornoCred> {
  bool operator==(const TgEstornoCred&) const = default;
  double vIBSEstCred = 0;
  double vCBSEstCred = 0;
};
// One shape used twice in TgCredPresOper, for IBS and for CBS. vCredPres and vCredPresCondSus are
// separate amounts, and filling one does not empty the other.
struct TgIBSCBSCredPres : TGroup<TgIBSCBSCredPres> {
  bool operator==(const TgIBSCBSCredPres&) const = default;
  double pCredPres = 0;
  double vCredPres = 0;
  double vCredPresCondSus = 0;
};
struct TgCredPresOper : TGroup<TgCredPresOper> {
  bool operator==(const TgCredPresOper&) const = default;
  double vBCCredPres = 0;
  TcCredPres cCredPres = TcCredPres::cpNenhum;
  TgIBSCBSCredPres gIBSCredPres;
  TgIBSCBSCredPres gCBSCredPres;
};
struct TCredPresIBSZFM : TGroup<TCredPresIBSZFM> {
  bool operator==(const TCredPresIBSZFM&) const = default;
  DateTime competApur;
  TTpCredPresIBSZFM tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
  double vCredPresIBSZFM = 0;
};

// The groups below exist side by side whatever CST says, so changing the code leaves amounts
// behind in groups that no longer apply. Assigning a fresh TIBSCBS clears the whole branch at
// once.
struct TIBSCBS : TGroup<TIBSCBS> {
  bool operator==(const TIBSCBS&) const = default;
  TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
  std::string cClassTrib;
  TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
  TgIBSCBS gIBSCBS;
  TgIBSCBSMono gIBSCBSMono;
  TgTransfCred gTransfCred;
  TgAjusteCompet gAjusteCompet;
  TgEstornoCred gEstornoCred;
  TgCredPresOper gCredPresOper;
  TCredPresIBSZFM gCredPresIBSZFM;
};

// Holds each tax group by value, which makes an item a large object. Loop over items by reference:
// a copy takes the whole branch along, and changes made to it do not reach the document.
struct TImposto : TGroup<TImposto> {
  bool operator==(const TImposto&) const = default;
  dec4 vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
  TgIS ISel;
  TIBSCBS IBSCBS;
};

struct TDetCollectionItem : TGroup<TDetCollectionItem> {
  bool operator==(const TDetCollectionItem&) const = default;
  TProd Prod;
  TImposto Imposto;
  dec4 pDevol;
  dec4 vIPIDevol;
  std::string infAdProd;
  // A single note per kind for an item, whereas TInfAdic keeps lists of them for the document.
  TobsItem obsCont;
  TobsItem obsFisco;
  dec4 vItem;
  TDFeReferenciado DFeReferenciado;
};
using TDetCollection = TList<TDetCollectionItem>;

// ---------------- totals ----------------

struct TICMSTot : TGroup<TICMSTot> {
  bool operator==(const TICMSTot&) const = default;
  // Stored and not worked out from Det: after an item is added, changed or removed these keep
  // their old values. They are dec4, so adding item amounts held as dec4 brings in no binary
  // remainder.
  dec4 vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet, vProd,
      vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib, vICMSMono, vICMSMonoReten,
      vICMSMonoRet, qBCMono, qBCMonoReten, qBCMonoRet;
};

struct TISSQNtot : TGroup<TISSQNtot> {
  bool operator==(const TISSQNtot&) const = default;
  // vBC, vPIS, vCOFINS and others bear the same names in TICMSTot. They are separate totals, so
  // the group has to be named with care when filling them.
  dec4 vServ, vBC, vISS, vPIS, vCOFINS;
  DateTime dCompet;
  dec4 vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
  // A regime never set is "none", so nothing false is written.
  TRegTribISSQN cRegTrib = TRegTribISSQN::RTISSNenhum;
};

struct TretTrib : TGroup<TretTrib> {
  bool operator==(const TretTrib&) const = default;
  dec4 vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

struct TISTot : TGroup<TISTot> {
  bool operator==(const TISTot&) const = default;
  double vIS = 0;
};

struct TgIBSUFTot : TGroup<TgIBSUFTot> {
  bool operator==(const TgIBSUFTot&) const = default;
  // Flat here, while an item keeps the same amounts in nested groups: gDif.vDif and
  // gDevTrib.vDevTrib of an item correspond to vDif and vDevTrib of the total.
  double vDif = 0, vDevTrib = 0, vIBSUF = 0;
};
struct TgIBSMunTot : TGroup<TgIBSMunTot> {
  bool operator==(const TgIBSMunTot&) const = default;
  double vDif = 0, vDevTrib = 0, vIBSMun = 0;
};
struct TgIBSTot : TGroup<TgIBSTot> {
  bool operator==(const TgIBSTot&) const = default;
  TgIBSUFTot gIBSUFTot;
  TgIBSMunTot gIBSMunTot;
  double vIBS = 0;
  double vCredPres = 0;
  double vCredPresCondSus = 0;
};
struct TgCBSTot : TGroup<TgCBSTot> {
  bool operator==(const TgCBSTot&) const = default;
  double vDif = 0, vDevTrib = 0, vCBS = 0, vCredPres = 0, vCredPresCondSus = 0;
};
struct TgMono : TGroup<TgMono> {
  bool operator==(const TgMono&) const = default;
  double vIBSMono = 0, vCBSMono = 0, vIBSMonoReten = 0, vCBSMonoReten = 0, vIBSMonoRet = 0, vCBSMonoRet = 0;
};
struct TIBSCBSTot : TGroup<TIBSCBSTot> {
  bool operator==(const TIBSCBSTot&) const = default;
  double vBCIBSCBS = 0;
  TgIBSTot gIBS;
  TgCBSTot gCBS;
  TgMono gMono;
  TgEstornoCred gEstornoCred;
};

struct TTotal : TGroup<TTotal> {
  bool operator==(const TTotal&) const = default;
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
  TISTot ISTot;
  TIBSCBSTot IBSCBSTot;
  // A double next to ICMSTot.vNF, which is dec4. They are two fields, and a change to one does not
  // carry over to the other.
  double vNFTot = 0;
};

// ---------------- transport, billing, payment ----------------

struct TTransporta : TGroup<TTransporta> {
  bool operator==(const TTransporta&) const = default;
  std::string CNPJCPF, xNome, IE, xEnder, xMun, UF;
};

struct TretTransp : TGroup<TretTransp> {
  bool operator==(const TretTransp&) const = default;
  dec4 vServ, vBCRet, pICMSRet, vICMSRet;
  std::string CFOP;
  int cMunFG = 0;
};

struct TveicTransp : TGroup<TveicTransp> {
  bool operator==(const TveicTransp&) const = default;
  std::string placa, UF, RNTC;
};
// Same three fields as TveicTransp but a type of its own, so a towing vehicle cannot be put into
// the trailer list by mistake.
struct TReboqueCollectionItem : TGroup<TReboqueCollectionItem> {
  bool operator==(const TReboqueCollectionItem&) const = default;
  std::string placa, UF, RNTC;
};
using TReboqueCollection = TList<TReboqueCollectionItem>;

struct TLacresCollectionItem : TGroup<TLacresCollectionItem> {
  bool operator==(const TLacresCollectionItem&) const = default;
  std::string nLacre;
};
using TLacresCollection = TList<TLacresCollectionItem>;

// Owns the seals of its packages, so removing an entry from Vol removes its Lacres too.
struct TVolCollectionItem : TGroup<TVolCollectionItem> {
  bool operator==(const TVolCollectionItem&) const = default;
  int qVol = 0;
  std::string esp, marca, nVol;
  dec4 pesoL, pesoB;
  TLacresCollection Lacres;
};
using TVolCollection = TList<TVolCollectionItem>;

struct TTransp : TGroup<TTransp> {
  bool operator==(const TTransp&) const = default;
  // Starts as freight on the issuer's account. A document without transport has to say so here,
  // because empty carrier and vehicle groups do not change this value.
  TpcnModalidadeFrete modFrete = TpcnModalidadeFrete::mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TReboqueCollection Reboque;
  std::string vagao;
  std::string balsa;
};

struct TFat : TGroup<TFat> {
  bool operator==(const TFat&) const = default;
  std::string nFat;
  // Three separate figures: 100.00 less 5.00 gives 95.00 only if vLiq is set to it. Nor are they
  // compared with the instalments in TCobr::Dup.
  dec4 vOrig, vDesc, vLiq;
};

struct TDupCollectionItem : TGroup<TDupCollectionItem> {
  bool operator==(const TDupCollectionItem&) const = default;
  std::string nDup;
  DateTime dVenc;
  dec4 vDup;
};
using TDupCollection = TList<TDupCollectionItem>;

struct TCobr : TGroup<TCobr> {
  bool operator==(const TCobr&) const = default;
  TFat Fat;
  TDupCollection Dup;
};

struct TpagCollectionItem : TGroup<TpagCollectionItem> {
  bool operator==(const TpagCollectionItem&) const = default;
  TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
  // Starts as cash, while the card and integration codes start as none. An entry paid by other
  // means must set this first of all, since a filled tBand does not change it.
  TpcnFormaPagamento tPag = TpcnFormaPagamento::fpDinheiro;
  std::string xPag;
  dec4 vPag;
  TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
  std::string CNPJ;
  TpcnBandeiraCartao tBand = TpcnBandeiraCartao::bcNenhum;
  std::string cAut;
  DateTime dPag;
  std::string CNPJPag;
  std::string UFPag;
  std::string CNPJReceb;
  std::string idTermPag;
};

// The payment list plus one amount that belongs to the whole and not to an entry. Assigned to a
// plain list of the same entries it loses vTroco, so pass it on under its own type.
struct TpagCollection : TList<TpagCollectionItem> {
  dec4 vTroco;
  // Replaces the list's own copying, so that vTroco travels with the entries.
  void Assign(const TpagCollection& source) { *this = source; }
  // Compares the base list and then vTroco; with the inherited comparison alone two payments that
  // differ only in the change would count as equal.
  bool operator==(const TpagCollection&) const = default;
};

struct TinfIntermed : TGroup<TinfIntermed> {
  bool operator==(const TinfIntermed&) const = default;
  std::string CNPJ;
  std::string idCadIntTran;
};

// ---------------- additional information and closing groups ----------------

struct TobsContCollectionItem : TGroup<TobsContCollectionItem> {
  bool operator==(const TobsContCollectionItem&) const = default;
  std::string xCampo, xTexto;
};
using TobsContCollection = TList<TobsContCollectionItem>;
// Same fields as TobsContCollectionItem in a distinct type, which stops a note for one list from
// being added to the other.
struct TobsFiscoCollectionItem : TGroup<TobsFiscoCollectionItem> {
  bool operator==(const TobsFiscoCollectionItem&) const = default;
  std::string xCampo, xTexto;
};
using TobsFiscoCollection = TList<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem : TGroup<TprocRefCollectionItem> {
  bool operator==(const TprocRefCollectionItem&) const = default;
  std::string nProc;
  TpcnIndicadorProcesso indProc = TpcnIndicadorProcesso::ipSEFAZ;
  TtpAto tpAto = TtpAto::taNenhum;
};
using TprocRefCollection = TList<TprocRefCollectionItem>;

struct TInfAdic : TGroup<TInfAdic> {
  bool operator==(const TInfAdic&) const = default;
  std::string infAdFisco;
  std::string infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
};

struct TExporta : TGroup<TExporta> {
  bool operator==(const TExporta&) const = default;
  std::string UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
};

struct TCompra : TGroup<TCompra> {
  bool operator==(const TCompra&) const = default;
  std::string xNEmp, xPed, xCont;
};

struct TForDiaCollectionItem : TGroup<TForDiaCollectionItem> {
  bool operator==(const TForDiaCollectionItem&) const = default;
  // 0 is no day of a month and marks an entry not yet filled. The list does not refuse a day that
  // occurs twice.
  int dia = 0;
  dec4 qtde;
};
using TForDiaCollection = TList<TForDiaCollectionItem>;
struct TDeducCollectionItem : TGroup<TDeducCollectionItem> {
  bool operator==(const TDeducCollectionItem&) const = default;
  std::string xDed;
  dec4 vDed;
};
using TDeducCollection = TList<TDeducCollectionItem>;

struct Tcana : TGroup<Tcana> {
  bool operator==(const Tcana&) const = default;
  std::string safra;
  std::string ref;
  TForDiaCollection fordia;
  // The three quantities are doubles although the daily qtde is dec4, and they are not summed from
  // fordia. The money below is dec4: 1000.00 in vFor less 150.00 in vTotDed gives the 850.00 to be
  // put into vLiqFor.
  double qTotMes = 0;
  double qTotAnt = 0;
  double qTotGer = 0;
  TDeducCollection deduc;
  dec4 vFor, vTotDed, vLiqFor;
};

struct TinfNFeSupl : TGroup<TinfNFeSupl> {
  bool operator==(const TinfNFeSupl&) const = default;
  std::string qrCode;
  std::string urlChave;
};

// The values of the XML signature (filled by signing and by the reader).
struct TSignature : TGroup<TSignature> {
  bool operator==(const TSignature&) const = default;
  // TinutNFe uses the first four and takes a filled URI as the sign that it is signed. These
  // values take part in ==, so a signed document differs from its unsigned copy. Editing the
  // document does not clear them, and they then belong to the earlier contents.
  std::string URI, DigestValue, SignatureValue, X509Certificate, IdSignature, IdSignatureValue;
};

struct TinfRespTec : TGroup<TinfRespTec> {
  bool operator==(const TinfRespTec&) const = default;
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;
};

struct TdefensivoCollectionItem : TGroup<TdefensivoCollectionItem> {
  bool operator==(const TdefensivoCollectionItem&) const = default;
  std::string nReceituario, CPFRespTec;
};
using TdefensivoCollection = TList<TdefensivoCollectionItem>;

struct TguiaTransito : TGroup<TguiaTransito> {
  bool operator==(const TguiaTransito&) const = default;
  std::string UFGuia;
  TtpGuia tpGuia = TtpGuia::tpgNenhum;
  std::string serieGuia;
  std::string nGuia;
};

// Keeps a list and a single group together. Either can be filled alone: the list shows it by its
// entries, guiaTransito by a tpGuia other than none.
struct Tagropecuario : TGroup<Tagropecuario> {
  bool operator==(const Tagropecuario&) const = default;
  TdefensivoCollection defensivo;
  TguiaTransito guiaTransito;
};

struct TinfPAA : TGroup<TinfPAA> {
  bool operator==(const TinfPAA&) const = default;
  // SignatureValue is separate from the field of that name in TSignature, and signing data put
  // into one is not seen in the other.
  std::string CNPJPAA, SignatureValue, Modulus, Exponent;
};

// ---------------- the document ----------------

struct TNFe : TGroup<TNFe> {
  bool operator==(const TNFe&) const = default;
  // Only the id and version: the groups which the layout nests inside infNFe stand beside it here,
  // as members of TNFe.
  TinfNFe infNFe;
  TIde Ide;
  TEmit Emit;
  TAvulsa Avulsa;
  TDest Dest;
  TRetirada Retirada;
  // Exists along with Retirada even when neither place is given; both then hold empty texts and
  // zeros.
  TEntrega Entrega;
  TautXMLCollection autXML;
  TDetCollection Det;
  TTotal Total;
  TTransp Transp;
  TCobr Cobr;
  TpagCollection pag;
  TinfIntermed infIntermed;
  TInfAdic InfAdic;
  TExporta exporta;
  TCompra compra;
  Tcana cana;
  TinfNFeSupl infNFeSupl;
  TSignature signature;
  // Part of the value like any other member: a document equals its copy only while both hold the
  // same procNFe, and Assign carries it over. To reuse a document as a template, this member,
  // signature and infNFe.ID have to be reset.
  TProcNFe procNFe;
  TinfRespTec infRespTec;
  Tagropecuario agropecuario;
  TinfPAA infPAA;
};

}  // namespace orvane::dfe::nfe
