/*
 * Translates the NFCom enumerations to the codes used in the XML and back, mostly by table lookup,
 * with separate functions for versions, schemas and events. One macro generates the writer and the
 * reader of each type from the same table, so the two directions cannot drift apart. When the code
 * is loaded, the event lookup also registers itself under the name "NFCom".
 */
#include "dfe/nfcom/codes/conversions.h"

#include <cstdio>

#include "dfe/common/codelookup.h"

namespace orvane::dfe::nfcom {

using lookup::arrayFromStr;
using lookup::arrayToStr;

namespace {

// In this and the following tables the position stands for the enumerator. Entries must stay in
// the order of the enumeration, and a new enumerator needs its code at the same place.
constexpr std::string_view kSite[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// The codes run against the positions: the first enumerator is "1" and the second "0". A cast of
// the enumerator to int would therefore give the wrong code.
constexpr std::string_view kIndicador[] = {"1", "0"};
// Codes can have gaps, so the second enumerator is written as "3", not "1".
constexpr std::string_view kFinalidade[] = {"0", "3", "4"};
constexpr std::string_view kIndIEDest[] = {"1", "2", "9"};
constexpr std::string_view kTipoFat[] = {"0", "1", "2"};
constexpr std::string_view kAssinante[] = {"1", "2", "3", "4", "5", "6", "7", "8", "99"};
constexpr std::string_view kServUtil[] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr std::string_view kMotSub[] = {"01", "02", "03", "04", "05", "06"};
constexpr std::string_view kUMed[] = {"1", "2", "3", "4"};
// Display names, parallel to kUMed: the second unit is "2" in the XML and "MB" here. Both tables
// must change together.
constexpr std::string_view kUMedCaption[] = {"Minuto", "MB", "GB", "UN"};
constexpr std::string_view kCSTIcms[] = {"00", "20", "40", "41", "51", "90", "SN"};
// Used for PIS and for COFINS alike, so a change here affects both types.
constexpr std::string_view kCSTPis[] = {"01", "02", "06", "07", "08", "09", "49"};
constexpr std::string_view kTpProc[] = {"0", "1", "2"};
constexpr std::string_view kTpRessarc[] = {"1", "2", "99"};
constexpr std::string_view kCRT[] = {"1", "2", "3"};
// The last two entries name addresses instead of services, and LayOutNFComToSchema has no schema
// for them.
constexpr std::string_view kLayout[] = {"NFComStatusServico", "NFComRecepcao",       "NFComRetRecepcao",
                                        "NFComConsulta",      "NFComRecepcaoEvento", "NFComDistribuicaoDFe",
                                        "URL-QRCode",         "URL-ConsultaNFCom"};
// Every name begins with "sch", which SchemaNFComToStr relies on when it cuts three characters.
constexpr std::string_view kSchemaNames[] = {"schErroNFCom",   "schconsStatServNFCom", "schNFCom",
                                             "schconsReciNFCom", "schconsSitNFCom",    "schEventoNFCom",
                                             "schdistDFeInt",  "schevCancNFCom",       "schevVincPgto",
                                             "schevCancVincPgto"};

// Event codes are paired with their type explicitly, so the order of kEventos carries no meaning,
// unlike the tables above.
struct CodigoEvento {
  std::string_view code;
  TZAZiTipoEvento tipo;
};
constexpr CodigoEvento kEventos[] = {{"-99999", TZAZiTipoEvento::teNaoMapeado},
                                     {"110111", TZAZiTipoEvento::teCancelamento},
                                     {"110300", TZAZiTipoEvento::teVinculoPgto},
                                     {"110301", TZAZiTipoEvento::teCancVinculoPgto},
                                     {"240140", TZAZiTipoEvento::teAutorizadoSubstituicao},
                                     {"240150", TZAZiTipoEvento::teAutorizadoAjuste},
                                     {"240170", TZAZiTipoEvento::teLiberacaoPrazoCancelado}};

}  // namespace

// Defines both functions for one type. The table must be a real array name at the point of use,
// and the macro is removed after the list so that it doesn't reach later code.
#define NFCOM_PAR(Tipo, toName, fromName, table, nome)                                          \
  std::string toName(Tipo v) { return arrayToStr(v, table); }                                   \
  Tipo fromName(std::string_view s) { return arrayFromStr<Tipo>(s, table, nome); }

NFCOM_PAR(TSiteAutorizador, SiteAutorizadorToStr, StrToSiteAutorizador, kSite, "TSiteAutorizador")
NFCOM_PAR(TIndicador, IndicadorNFComToStr, StrToIndicadorNFCom, kIndicador, "TIndicador")
NFCOM_PAR(TFinalidadeNFCom, FinalidadeNFComToStr, StrToFinalidadeNFCom, kFinalidade, "TFinalidadeNFCom")
NFCOM_PAR(TindIEDest, indIEDestNFComToStr, StrToindIEDestNFCom, kIndIEDest, "TindIEDest")
NFCOM_PAR(TTipoFaturamento, TipoFaturamentoToStr, StrToTipoFaturamento, kTipoFat, "TTipoFaturamento")
NFCOM_PAR(TtpAssinante, tpAssinanteToStr, StrTotpAssinante, kAssinante, "TtpAssinante")
NFCOM_PAR(TtpServUtil, tpServUtilToStr, StrTotpServUtil, kServUtil, "TtpServUtil")
NFCOM_PAR(TmotSub, motSubToStr, StrTomotSub, kMotSub, "TmotSub")
NFCOM_PAR(TuMed, uMedToStr, StrTouMed, kUMed, "TuMed")
NFCOM_PAR(TCSTIcms, CSTICMSNFComToStr, StrToCSTICMSNFCom, kCSTIcms, "TCSTIcms")
NFCOM_PAR(TCSTPis, CSTPISNFComToStr, StrToCSTPISNFCom, kCSTPis, "TCSTPIS")
NFCOM_PAR(TCSTCofins, CSTCOFINSNFComToStr, StrToCSTCOFINSNFCom, kCSTPis, "TCSTCofins")
NFCOM_PAR(TtpProc, tpProcToStr, StrTotpProc, kTpProc, "TtpProc")
NFCOM_PAR(TtpRessarc, tpRessarcToStr, StrTotpRessarc, kTpRessarc, "TtpRessarc")
NFCOM_PAR(TCRT, CRTNFComToStr, StrToCRTNFCom, kCRT, "TCRT")
NFCOM_PAR(TLayOutNFCom, LayOutNFComToServico, ServicoToLayOutNFCom, kLayout, "TLayOutNFCom")

#undef NFCOM_PAR

std::string VersaoNFComToStr(TVersaoNFCom) { return "1.00"; }
// There is a single version, so the argument is ignored here and in the text form above.
double VersaoNFComToDbl(TVersaoNFCom) { return 1.00; }

// The comparison is exact, which works because 1.00 has an exact binary form. Any other number
// throws, with the value in the message: 2 is shown as "2.00". snprintf cuts a very long number to
// fit the buffer.
TVersaoNFCom DblToVersaoNFCom(double v) {
  if (v == 1.00) return TVersaoNFCom::ve100;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  throw EZAZiException(std::string("Valor string inválido para TVersaoNFCom: ") + buf);
}

// The enumerator's own numeric value is the version, so renumbering the enumeration changes the
// result.
double VersaoQrCodeToDbl(TVersaoQrCode v) { return static_cast<double>(static_cast<int>(v)); }

// Drops the "sch" prefix: schNFCom becomes "NFCom".
std::string SchemaNFComToStr(TSchemaNFCom v) { return std::string(arrayToStr(v, kSchemaNames)).substr(3); }

// Covers the schemas of individual events. All others, including the general schEventoNFCom, give
// an empty string, which callers have to expect.
std::string SchemaEventoToStr(TSchemaNFCom v) {
  switch (v) {
    case TSchemaNFCom::schevCancNFCom: return "evCancNFCom";
    case TSchemaNFCom::schevVincPgto: return "evVincPgto";
    case TSchemaNFCom::schevCancVincPgto: return "evCancVincPgto";
    default: return {};
  }
}

// Layouts without a schema of their own, such as the two URL entries, fall through to
// schErroNFCom.
TSchemaNFCom LayOutNFComToSchema(TLayOutNFCom v) {
  switch (v) {
    case TLayOutNFCom::LayNFComStatusServico: return TSchemaNFCom::schconsStatServNFCom;
    case TLayOutNFCom::LayNFComRecepcao: return TSchemaNFCom::schNFCom;
    case TLayOutNFCom::LayNFComRetRecepcao: return TSchemaNFCom::schconsReciNFCom;
    case TLayOutNFCom::LayNFComConsulta: return TSchemaNFCom::schconsSitNFCom;
    case TLayOutNFCom::LayNFComEvento: return TSchemaNFCom::schEventoNFCom;
    case TLayOutNFCom::LayDistDFeInt: return TSchemaNFCom::schdistDFeInt;
    default: return TSchemaNFCom::schErroNFCom;
  }
}

// Gives the name for display; uMedToStr gives the code for the XML.
std::string UnidadeNFComToStr(TuMed v) { return arrayToStr(v, kUMedCaption); }

// Searches without regard to case and reports success through ok. The result alone isn't enough:
// "-99999" is a known code that gives teNaoMapeado with ok true, while an unknown code gives the
// same type with ok false.
TZAZiTipoEvento StrToTpEventoNFCom(bool& ok, std::string_view s) {
  for (const auto& e : kEventos)
    if (lookup::sameIgnoringCase(e.code, s)) {
      ok = true;
      return e.tipo;
    }
  ok = false;
  return TZAZiTipoEvento::teNaoMapeado;
}

// Hands over the address of the lookup function. It is called during static initialization, so
// whatever RegistrarTipoDFe stores into must be usable that early; the constexpr event table
// already is.
void RegistrarNFCom() { RegistrarTipoDFe(&StrToTpEventoNFCom, "NFCom"); }

namespace {
// Registered when the library is loaded, as every family's code table is.
const bool kRegistrado = (RegistrarNFCom(), true);
}  // namespace

}  // namespace orvane::dfe::nfcom
