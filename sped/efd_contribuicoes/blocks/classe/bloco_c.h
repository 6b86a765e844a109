/*
 * Declares the records of block C as a tree, and the class that fills, reads and writes that tree.
 * C001 holds the establishments, a C010 holds one list per document family, and detail records sit
 * in lists inside their document. The New methods attach a record to the last parent added, so
 * callers have to build from the top down. WriteRegistroC001 puts the tree out and
 * WriteRegistroC990 closes the block. The line total in C990 and a counter for each register below
 * C001 are the state those calls share.
 */
#pragma once
// Block C: the goods documents of the period, establishment by establishment
// (C100 family, C180/C190 consolidations, consumer invoices and fiscal printers,
// utility bills and electronic tax coupons).
#include <functional>

#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

using std::optional;
using core::Currency;
using core::Date;

struct TRegistroC110 { std::string COD_INF, TXT_COMPL; };
// The same two members return in C188, C198, C489, C499, C509, C609, C830 and C890. They are
// separate types, so the compiler refuses a process record placed in the list of another document.
struct TRegistroC111 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
struct TRegistroC120 {
  TZAZiDoctoImporta COD_DOC_IMP = diImportacao;
  std::string NUM_DOC__IMP;
  Currency PIS_IMP, COFINS_IMP;
  std::string NUM_ACDRAW;
};
// One item of a C100. The enums start on their "none" or "empty" constants, except IND_MOV, which
// starts as mfSim, so an item without physical movement has to be set explicitly.
struct TRegistroC170 {
  std::string NUM_ITEM, COD_ITEM, DESCR_COMPL;
  // An optional starts without a value, which is distinct from an assigned 0. Code that reads it
  // must test for a value first.
  optional<double> QTD;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  TZAZiIndMovFisica IND_MOV = mfSim;
  TZAZiCstIcms CST_ICMS = sticmsNenhum;
  std::string CFOP, COD_NAT;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
  TZAZiApuracaoIPI IND_APUR = iaVazio;
  TZAZiCstIpi CST_IPI = stipiVazio;
  std::string COD_ENQ;
  Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
  TZAZiCstPis CST_PIS = stpisNenhum;
  // Two ways of stating the tax sit side by side: VL_BC_PIS with ALIQ_PIS_PERC, and QUANT_BC_PIS
  // with ALIQ_PIS_R. Nothing in the type stops both pairs from being filled, so the choice rests
  // with the caller.
  optional<double> VL_BC_PIS, ALIQ_PIS_PERC, QUANT_BC_PIS, ALIQ_PIS_R, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  optional<double> VL_BC_COFINS, ALIQ_COFINS_PERC, QUANT_BC_COFINS, ALIQ_COFINS_R, VL_COFINS;
  std::string COD_CTA;
};
// Unlike C170 this carries no item code: its values are kept by CFOP and by the two CST codes. The
// rate members also have other names here, ALIQ_PIS and ALIQ_PIS_QUANT instead of ALIQ_PIS_PERC
// and ALIQ_PIS_R.
struct TRegistroC175 {
  std::string CFOP;
  optional<double> VL_OPR, VL_DESC;
  TZAZiCstPis CST_PIS = stpisNenhum;
  optional<double> VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA, INFO_COMPL;
};
// A record left untouched already counts as an own-issue entry with regular status, because
// IND_OPER, IND_EMIT and COD_SIT start on real values and not on a "none" constant. An outgoing
// document must therefore set IND_OPER.
struct TRegistroC100 {
  TZAZiIndTipoOper IND_OPER = tpEntradaAquisicao;
  TZAZiEmitente IND_EMIT = edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TZAZiCodSit COD_SIT = sdfRegular;
  std::string SER, NUM_DOC, CHV_NFE;
  Date DT_DOC, DT_E_S;
  Currency VL_DOC;
  TZAZiIndPgto IND_PGTO = tpNenhum;
  Currency VL_DESC, VL_ABAT_NT, VL_MERC;
  TZAZiIndFrt IND_FRT = tfNenhum;
  Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
      VL_PIS_ST, VL_COFINS_ST;
  // The details live inside the document, so freeing a C100 frees them too. A reference obtained
  // from one of the New methods must not be kept beyond that point.
  TLista<TRegistroC110> RegistroC110;
  TLista<TRegistroC111> RegistroC111;
  TLista<TRegistroC120> RegistroC120;
  TLista<TRegistroC170> RegistroC170;
  TLista<TRegistroC175> RegistroC175;
};

// PIS and COFINS are held in separate records here, C181 and C185, with the same layout. A change
// to one of them usually needs its twin changed as well.
struct TRegistroC181 {
  TZAZiCstPis CST_PIS = stpisNenhum;
  std::string CFOP;
  Currency VL_ITEM;
  optional<double> VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC185 {
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  std::string CFOP;
  Currency VL_ITEM;
  optional<double> VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC188 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
struct TRegistroC180 {
  std::string COD_MOD;
  Date DT_DOC_INI, DT_DOC_FIN;
  std::string COD_ITEM, COD_NCM, EX_IPI;
  Currency VL_TOT_ITEM;
  TLista<TRegistroC181> RegistroC181;
  TLista<TRegistroC185> RegistroC185;
  TLista<TRegistroC188> RegistroC188;
};
// Differs from C181 in carrying the participant's CNPJ or CPF, so one C190 can hold several lines
// for the same CFOP and CST, one per participant.
struct TRegistroC191 {
  std::string CNPJ_CPF_PART;
  TZAZiCstPis CST_PIS = stpisNenhum;
  // A number here but text in C181. The default 0 stands for a code not yet given, and text must
  // be converted before it is assigned.
  int CFOP = 0;
  Currency VL_ITEM;
  optional<double> VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC195 {
  std::string CNPJ_CPF_PART;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  int CFOP = 0;
  Currency VL_ITEM;
  optional<double> VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
  // A Currency, where VL_PIS in C191 is an optional, so code copied from C191 cannot test this
  // member for a missing value.
  Currency VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC198 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
struct TRegistroC199 {
  TZAZiDoctoImporta COD_DOC_IMP = diImportacao;
  std::string NUM_DOC__IMP;
  Currency VL_PIS_IMP, VL_COFINS_IMP;
  std::string NUM_ACDRAW;
};
// Has the same header members as C180, apart from the names of its two dates, plus a fourth list,
// C199, for the import documents.
struct TRegistroC190 {
  std::string COD_MOD;
  Date DT_REF_INI, DT_REF_FIN;
  std::string COD_ITEM, COD_NCM, EX_IPI;
  Currency VL_TOT_ITEM;
  TLista<TRegistroC191> RegistroC191;
  TLista<TRegistroC195> RegistroC195;
  TLista<TRegistroC198> RegistroC198;
  TLista<TRegistroC199> RegistroC199;
};

struct TRegistroC381 {
  TZAZiCstPis CST_PIS = stpisNenhum;
  std::string COD_ITEM;
  Currency VL_ITEM;
  optional<double> VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC385 {
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  std::string COD_ITEM;
  Currency VL_ITEM;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
// Covers a range of consumer invoices: the first and last numbers and dates stand for the notes
// between them, and the amounts below are split by item in C381 and C385.
struct TRegistroC380 {
  std::string COD_MOD;
  Date DT_DOC_INI, DT_DOC_FIN;
  int NUM_DOC_INI = 0, NUM_DOC_FIN = 0;
  Currency VL_DOC, VL_DOC_CANC;
  TLista<TRegistroC381> RegistroC381;
  TLista<TRegistroC385> RegistroC385;
};
// Holds both taxes in one record, unlike C381 and C385, so a C395 needs a single detail list.
struct TRegistroC396 {
  std::string COD_ITEM;
  Currency VL_ITEM, VL_DESC;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  TZAZiCstPis CST_PIS = stpisNenhum;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC395 {
  std::string COD_MOD, COD_PART, SER, SUB_SER, NUM_DOC;
  Date DT_DOC;
  Currency VL_DOC;
  TLista<TRegistroC396> RegistroC396;
};
struct TRegistroC481 {
  TZAZiCstPis CST_PIS = stpisNenhum;
  Currency VL_ITEM;
  optional<double> VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_ITEM, COD_CTA;
};
struct TRegistroC485 {
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  Currency VL_ITEM;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_ITEM, COD_CTA;
};
// The middle level of the only three-deep branch under an establishment: C400 is the printer, C405
// one of its days, and C481 and C485 the day's items.
struct TRegistroC405 {
  Date DT_DOC;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  Currency GT_FIN, VL_BRT;
  TLista<TRegistroC481> RegistroC481;
  TLista<TRegistroC485> RegistroC485;
};
struct TRegistroC489 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
// C489 hangs from the printer and not from the day, so processes are given once per C400, however
// many C405 records it has.
struct TRegistroC400 {
  std::string COD_MOD, ECF_MOD, ECF_FAB;
  int ECF_CX = 0;
  TLista<TRegistroC405> RegistroC405;
  TLista<TRegistroC489> RegistroC489;
};
struct TRegistroC491 {
  std::string COD_ITEM;
  TZAZiCstPis CST_PIS = stpisNenhum;
  int CFOP = 0;
  Currency VL_ITEM;
  optional<double> VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC495 {
  std::string COD_ITEM;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  int CFOP = 0;
  Currency VL_ITEM;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC499 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
// Hangs directly from C010 and has no printer or day above it. C491 and C495 carry a CFOP, which
// C481 and C485 do not.
struct TRegistroC490 {
  Date DT_DOC_INI, DT_DOC_FIN;
  std::string COD_MOD;
  TLista<TRegistroC491> RegistroC491;
  TLista<TRegistroC495> RegistroC495;
  TLista<TRegistroC499> RegistroC499;
};

// The tax values are plain Currency with no quantity pair, so there is no "not given" state to
// test here, in contrast to C491.
struct TRegistroC501 {
  TZAZiCstPis CST_PIS = stpisNenhum;
  Currency VL_ITEM;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC505 {
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  Currency VL_ITEM;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC509 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
// SUB and NUM_DOC are integers, so leading zeros are not kept and an absent number cannot be told
// from 0. NUM_DOC in C100 is text and keeps both.
struct TRegistroC500 {
  std::string COD_PART, COD_MOD;
  TZAZiCodSit COD_SIT = sdfRegular;
  std::string SER;
  int SUB = 0, NUM_DOC = 0;
  Date DT_DOC, DT_ENT;
  Currency VL_DOC, VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  std::string CHV_DOCe;
  TLista<TRegistroC501> RegistroC501;
  TLista<TRegistroC505> RegistroC505;
  TLista<TRegistroC509> RegistroC509;
};
struct TRegistroC601 {
  TZAZiCstPis CST_PIS = stpisNenhum;
  Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC605 {
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC609 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
// A consolidation: QTD_CONS and QTD_CANC are counts, and no participant is named. Single bills go
// in C500, which has COD_PART.
struct TRegistroC600 {
  std::string COD_MOD;
  int COD_MUN = 0;
  std::string SER;
  int SUB = 0, COD_CONS = 0, QTD_CONS = 0, QTD_CANC = 0;
  Date DT_DOC;
  Currency VL_DOC, VL_DESC;
  int CONS = 0;
  Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
  TLista<TRegistroC601> RegistroC601;
  TLista<TRegistroC605> RegistroC605;
  TLista<TRegistroC609> RegistroC609;
};

struct TRegistroC810 {
  std::string CFOP;
  Currency VL_ITEM;
  std::string COD_ITEM;
  TZAZiCstPis CST_PIS = stpisNenhum;
  optional<double> VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
// The counterpart of C810 for tax by quantity: QUANT_BC_PIS and ALIQ_PIS_QUANT take the place of
// VL_BC_PIS and ALIQ_PIS. The caller picks the list by how the item is taxed.
struct TRegistroC820 {
  std::string CFOP;
  Currency VL_ITEM;
  std::string COD_ITEM;
  TZAZiCstPis CST_PIS = stpisNenhum;
  optional<double> QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  optional<double> QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC830 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
// A single coupon, identified by NUM_CFE, NR_SAT and CHV_CFE. Its header amounts are optionals, so
// a total nobody assigned stays distinct from a total of zero.
struct TRegistroC800 {
  std::string COD_MOD;
  TZAZiCodSit COD_SIT = sdfRegular;
  int NUM_CFE = 0;
  Date DT_DOC;
  optional<double> VL_CFE, VL_PIS, VL_COFINS;
  std::string CNPJ_CPF, NR_SAT, CHV_CFE;
  optional<double> VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS, VL_PIS_ST, VL_COFINS_ST;
  TLista<TRegistroC810> RegistroC810;
  TLista<TRegistroC820> RegistroC820;
  TLista<TRegistroC830> RegistroC830;
};
struct TRegistroC870 {
  std::string COD_ITEM, CFOP;
  optional<double> VL_ITEM, VL_DESC;
  TZAZiCstPis CST_PIS = stpisNenhum;
  optional<double> VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC880 {
  std::string COD_ITEM, CFOP;
  optional<double> VL_ITEM;
  TZAZiCstPis CST_PIS = stpisNenhum;
  optional<double> QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  optional<double> QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC890 { std::string NUM_PROC; TZAZiOrigemProcesso IND_PROC = opNenhum; };
// Consolidates the coupons of one device for a day, from DOC_INI to DOC_FIM. NR_SAT is an integer
// here and text in C800, so the two need a conversion before they are compared.
struct TRegistroC860 {
  std::string COD_MOD;
  int NR_SAT = 0;
  Date DT_DOC;
  int DOC_INI = 0, DOC_FIM = 0;
  TLista<TRegistroC870> RegistroC870;
  TLista<TRegistroC880> RegistroC880;
  TLista<TRegistroC890> RegistroC890;
};

// The root for everything that belongs to one establishment. The document lists are its direct
// children, and the New methods of TBloco_C reach only the last C010 of the block.
struct TRegistroC010 {
  std::string CNPJ;
  TZAZiIndEscrituracao IND_ESCRI = IndEscriConsolidado;
  TLista<TRegistroC100> RegistroC100;
  TLista<TRegistroC180> RegistroC180;
  TLista<TRegistroC190> RegistroC190;
  TLista<TRegistroC380> RegistroC380;
  TLista<TRegistroC395> RegistroC395;
  TLista<TRegistroC400> RegistroC400;
  TLista<TRegistroC490> RegistroC490;
  TLista<TRegistroC500> RegistroC500;
  TLista<TRegistroC600> RegistroC600;
  TLista<TRegistroC800> RegistroC800;
  TLista<TRegistroC860> RegistroC860;
};
// Derives from TOpenBlocos so that Abertura() can hand the opening record to generic code that
// knows nothing of the establishments.
struct TRegistroC001 : TOpenBlocos {
  TLista<TRegistroC010> RegistroC010;
};
// Holds the running line total that QtdLinhas() returns, so it has to live as long as the block is
// in use and not just while the closing line is made.
struct TRegistroC990 {
  int QTD_LIN_C = 0;
};

// Handlers called before each C481, C485, C491 and C495 line: the record (which
// they may change) and five flags that make the matching zero values empty.
using TWriteRegistroC481Event = std::function<void(TRegistroC481&, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                                                   bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT,
                                                   bool& ANullVL_PIS)>;
using TWriteRegistroC485Event =
    std::function<void(TRegistroC485&, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS, bool& ANullQUANT_BC_COFINS,
                       bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;
using TWriteRegistroC491Event = std::function<void(TRegistroC491&, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                                                   bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT,
                                                   bool& ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(TRegistroC495&, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS, bool& ANullQUANT_BC_COFINS,
                       bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;

class TBloco_C : public TZAZiSPED {
 public:
  // The two record pointers start null and LimpaRegistros has to fill them. A virtual call made in
  // a constructor runs this class's own version, so an override in a derived class is not reached
  // from here.
  TBloco_C() { LimpaRegistros(); }
  // Returns a reference to the record the block owns. It stops being valid when c001_ is given
  // another record, so fetch it again after LimpaRegistros.
  TRegistroC001& RegistroC001() { return *c001_; }
  TRegistroC990& RegistroC990() { return *c990_; }

  // An unset std::function is empty and throws std::bad_function_call when called, so the writer
  // has to test it first. The record arrives by non-const reference, which makes changes in the
  // handler reach the tree.
  TWriteRegistroC481Event OnBeforeWriteRegistroC481;
  TWriteRegistroC485Event OnBeforeWriteRegistroC485;
  TWriteRegistroC491Event OnBeforeWriteRegistroC491;
  TWriteRegistroC495Event OnBeforeWriteRegistroC495;
  // Second names of the same four handlers.
  TWriteRegistroC481Event& OnAfterWriteRegistroC481() { return OnBeforeWriteRegistroC481; }
  // Returns the handler by reference, so an assignment through this name replaces
  // OnBeforeWriteRegistroC485. Setting both keeps just the last one, and it still runs before the
  // line in spite of the "After".
  TWriteRegistroC485Event& OnAfterWriteRegistroC485() { return OnBeforeWriteRegistroC485; }
  TWriteRegistroC491Event& OnAfterWriteRegistroC491() { return OnBeforeWriteRegistroC491; }
  TWriteRegistroC495Event& OnAfterWriteRegistroC495() { return OnBeforeWriteRegistroC495; }

  // Creates nothing: it returns the existing opening record, so repeated calls keep the
  // establishments already added. It exists so that C001 can be used like the other New methods.
  TRegistroC001& RegistroC001New() { return *c001_; }
  // From this call on, the document New methods attach to this establishment. There is no way back
  // to an earlier one through them.
  TRegistroC010& RegistroC010New() { return c001_->RegistroC010.New(); }
// Pastes the register name into the type, method and list names. For C100 it gives TRegistroC100&
// RegistroC100New() { return ultimoC010().RegistroC100.New(); }, so a register fits only if its
// struct and its list follow that naming.
#define EFDPC_NOVO_C010(X) \
  TRegistro##X& Registro##X##New() { return ultimoC010().Registro##X.New(); }
  // These hang directly from C010. The second macro goes one level further down: (C100, C170) adds
  // the item to the last C100 of the last C010, so an item created after the next C100 belongs to
  // that next document.
  EFDPC_NOVO_C010(C100) EFDPC_NOVO_C010(C180) EFDPC_NOVO_C010(C190) EFDPC_NOVO_C010(C380)
  EFDPC_NOVO_C010(C395) EFDPC_NOVO_C010(C400) EFDPC_NOVO_C010(C490) EFDPC_NOVO_C010(C500)
  EFDPC_NOVO_C010(C600) EFDPC_NOVO_C010(C800) EFDPC_NOVO_C010(C860)
#undef EFDPC_NOVO_C010
#define EFDPC_NOVO(P, X) \
  TRegistro##X& Registro##X##New() { return ultimoC010().Registro##P.Ultimo().Registro##X.New(); }
  EFDPC_NOVO(C100, C110) EFDPC_NOVO(C100, C111) EFDPC_NOVO(C100, C120) EFDPC_NOVO(C100, C170)
  EFDPC_NOVO(C100, C175) EFDPC_NOVO(C180, C181) EFDPC_NOVO(C180, C185) EFDPC_NOVO(C180, C188)
  EFDPC_NOVO(C190, C191) EFDPC_NOVO(C190, C195) EFDPC_NOVO(C190, C198) EFDPC_NOVO(C190, C199)
  EFDPC_NOVO(C380, C381) EFDPC_NOVO(C380, C385) EFDPC_NOVO(C395, C396) EFDPC_NOVO(C400, C405)
  EFDPC_NOVO(C400, C489) EFDPC_NOVO(C490, C491) EFDPC_NOVO(C490, C495) EFDPC_NOVO(C490, C499)
  EFDPC_NOVO(C500, C501) EFDPC_NOVO(C500, C505) EFDPC_NOVO(C500, C509) EFDPC_NOVO(C600, C601)
  EFDPC_NOVO(C600, C605) EFDPC_NOVO(C600, C609) EFDPC_NOVO(C800, C810) EFDPC_NOVO(C800, C820)
  EFDPC_NOVO(C800, C830) EFDPC_NOVO(C860, C870) EFDPC_NOVO(C860, C880) EFDPC_NOVO(C860, C890)
#undef EFDPC_NOVO
  TRegistroC481& RegistroC481New() {
    // Written by hand because the macros go down at most two levels and C481 sits three below
    // C010. It needs a C010, a C400 and a C405, added in that order.
    return ultimoC010().RegistroC400.Ultimo().RegistroC405.Ultimo().RegistroC481.New();
  }
  TRegistroC485& RegistroC485New() {
    return ultimoC010().RegistroC400.Ultimo().RegistroC405.Ultimo().RegistroC485.New();
  }

  // C001 on the first call; then the establishments and documents added since
  // the previous call, whose document records are freed once written.
  void WriteRegistroC001();
  void WriteRegistroC990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  // Gives callers the base part of C001 by reference, so a change made through it changes the
  // block's own opening record.
  TOpenBlocos& Abertura() override { return *c001_; }
  int QtdLinhas() const override { return c990_->QTD_LIN_C; }
  // Puts out the whole body of the block, not just its opening line, because WriteRegistroC001
  // also writes establishments and documents.
  void EscreverAbertura() override { WriteRegistroC001(); }
  void EscreverFechamento() override { WriteRegistroC990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "C001"; }
  std::string CodigoFechamento() const override { return "C990"; }

  // Totals per register, kept apart from the lists. Documents are freed once written, so the list
  // sizes can no longer supply these numbers afterwards.
  int RegistroC010Count = 0, RegistroC100Count = 0, RegistroC110Count = 0, RegistroC111Count = 0,
      RegistroC120Count = 0, RegistroC170Count = 0, RegistroC175Count = 0, RegistroC180Count = 0,
      RegistroC181Count = 0, RegistroC185Count = 0, RegistroC188Count = 0, RegistroC190Count = 0,
      RegistroC191Count = 0, RegistroC195Count = 0, RegistroC198Count = 0, RegistroC199Count = 0,
      RegistroC380Count = 0, RegistroC381Count = 0, RegistroC385Count = 0, RegistroC395Count = 0,
      RegistroC396Count = 0, RegistroC400Count = 0, RegistroC405Count = 0, RegistroC481Count = 0,
      RegistroC485Count = 0, RegistroC489Count = 0, RegistroC490Count = 0, RegistroC491Count = 0,
      RegistroC495Count = 0, RegistroC499Count = 0, RegistroC500Count = 0, RegistroC501Count = 0,
      RegistroC505Count = 0, RegistroC509Count = 0, RegistroC600Count = 0, RegistroC601Count = 0,
      RegistroC605Count = 0, RegistroC609Count = 0, RegistroC800Count = 0, RegistroC810Count = 0,
      RegistroC820Count = 0, RegistroC830Count = 0, RegistroC860Count = 0, RegistroC870Count = 0,
      RegistroC880Count = 0, RegistroC890Count = 0;

 private:
  // Presumes that a C010 has been added. The New methods below establishment level pass through
  // here, so this is where a missing parent would show.
  TRegistroC010& ultimoC010() { return c001_->RegistroC010.Ultimo(); }
  void writeFamilias(TRegistroC010& e);

  // Sole owner of the whole tree: replacing the pointer destroys the establishments, documents and
  // details with it.
  std::unique_ptr<TRegistroC001> c001_;
  std::unique_ptr<TRegistroC990> c990_;
};

}  // namespace orvane::sped::contribuicoes
