/*
 * Implements the CT-e component's printing, schema choice, QR code address and contingency key.
 * Printing goes through a linked DACTE form, which must be set first or the calls throw. Schemas
 * are chosen by searching the XML text for marker tags, with the configured model deciding between
 * the main document types, and the result is then turned into a file path. The QR code and the key
 * are built from the fields of a filled TCTe; the first also needs the services table and, for two
 * emission forms, the certificate.
 */
#include "dfe/cte/component.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <system_error>

#include "core/text.h"
#include "dfe/cte/dactereport.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/certificate_source.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

constexpr const char* kCTeNamespace = "http://www.portalfiscal.inf.br/cte";

// The closing lambda lets shared code that holds this record raise the CT-e exception type without
// knowing it.
const DocumentFamily kFamiliaCTe{"CT-e", "do", "CT-e", kCTeNamespace, "-procEventoCTe.xml",
                                 static_cast<int>(TStatusZAZiCTe::stCTeEmail), &defaultSchemaFolder,
                                 &defaultServicesFolder, [](const std::string& t) { throw EZAZiCTeException(t); }};

}  // namespace

// The base is built before Configuracoes, so its constructor may bind that object but must not
// read it. Likewise, Conhecimentos receives *this while EventoCTe, InutCTe and dacte_ are not yet
// initialised.
TZAZiCTe::TZAZiCTe() : DocumentComponent(kFamiliaCTe, Configuracoes), Conhecimentos(*this) { RegistrarCTe(); }
// Unlinks the form while the component is still whole, so that the form does not keep a pointer to
// a destroyed object.
TZAZiCTe::~TZAZiCTe() { SetDACTE(nullptr); }

std::string TZAZiCTe::GetNameSpaceURI() { return kCTeNamespace; }

// ---------------- printing and mail ----------------

void TZAZiCTe::SetDACTE(TZAZiDFeDACTeReport* dacte) {
  // The link has two ends, dacte_ here and zaziCTe_ in the form. Both go to the helper so they
  // change together; assigning dacte_ alone would leave the form's end stale.
  LigarFormulario(*this, &TZAZiCTe::dacte_, &TZAZiDFeDACTeReport::zaziCTe_, dacte);
}

TZAZiDFeDACTeReport& TZAZiCTe::DACTEOuErro() const {
  if (!dacte_) throw EZAZiCTeException("Componente DACTE não associado.");
  return *dacte_;
}

void TZAZiCTe::ImprimirEvento() { DACTEOuErro().ImprimirEVENTO(nullptr); }
void TZAZiCTe::ImprimirEventoPDF() { DACTEOuErro().ImprimirEVENTOPDF(nullptr); }
void TZAZiCTe::ImprimirInutilizacao() { DACTEOuErro().ImprimirINUTILIZACAO(nullptr); }
void TZAZiCTe::ImprimirInutilizacaoPDF() { DACTEOuErro().ImprimirINUTILIZACAOPDF(nullptr); }

std::string TZAZiCTe::TextoDoEvento() {
  // The XML is generated only when there is none yet. Text already in XmlEnvio is returned as it
  // stands, even if the events were changed afterwards.
  if (EventoCTe.XmlEnvio.empty()) EventoCTe.GerarXml();
  return EventoCTe.XmlEnvio;
}

std::string TZAZiCTe::PdfDoEvento() {
  TZAZiDFeDACTeReport& d = DACTEOuErro();
  // Print first: the path is read from the same form after it has produced the PDF.
  d.ImprimirEVENTOPDF(nullptr);
  return d.ArquivoPDF();
}

std::string TZAZiCTe::IdDoEvento() const {
  // Only the first event gives the Id; an empty list gives an empty text instead of an
  // out-of-range access.
  return EventoCTe.Evento.Count() > 0 ? EventoCTe.Evento[0].InfEvento.Id : std::string();
}

// ---------------- schemas ----------------

TSchemaCTe TZAZiCTe::IdentificaSchema(const std::string& xml) const {
  TSchemaCTe padrao;
  // The XML does not decide between the main document types: the same "<infCte" gives schCTeOS or
  // schGTVe according to the configured model.
  switch (Configuracoes.Geral.ModeloDF()) {
    case TModeloCTe::moGTVe: padrao = TSchemaCTe::schGTVe; break;
    case TModeloCTe::moCTeOS: padrao = TSchemaCTe::schCTeOS; break;
    case TModeloCTe::moCTeSimp: padrao = TSchemaCTe::schCTeSimp; break;
    default: padrao = TSchemaCTe::schCTe;
  }
  if (xml.find("<infCte") != std::string::npos) return padrao;
  if (xml.find("<infInut") != std::string::npos) return TSchemaCTe::schInutCTe;
  if (xml.find("<infEvento") == std::string::npos) return TSchemaCTe::schErro;
  bool ok = false;
  TZAZiTipoEvento t = StrToTpEventoCTe(ok, core::trimControl(pd::textBetween(xml, "<tpEvento>", "</tpEvento>")));
  using E = TZAZiTipoEvento;
  // All nine accepted kinds share the schema schEventoCTe. A recognised kind outside this list is
  // refused just like an unknown code.
  switch (t) {
    case E::teCCe: case E::teCancelamento: case E::teEPEC: case E::teMultiModal: case E::tePrestDesacordo:
    case E::teGTV: case E::teComprEntrega: case E::teCancComprEntrega: case E::teCancPrestDesacordo:
      return ok ? TSchemaCTe::schEventoCTe : TSchemaCTe::schErro;
    default: return TSchemaCTe::schErro;
  }
}

TSchemaCTe TZAZiCTe::IdentificaSchemaModal(const std::string& xml) {
  std::string m = core::trimControl(pd::textBetween(xml, "<infModal", "</infModal>"));
  // The closing ">" is part of each tag, so "<rodo>" cannot match inside "<rodoOS>" and the order
  // of the entries does not matter.
  static const std::pair<const char*, TSchemaCTe> kModais[] = {
      {"<rodo>", TSchemaCTe::schcteModalRodoviario},   {"<rodoOS>", TSchemaCTe::schcteModalRodoviarioOS},
      {"<aereo>", TSchemaCTe::schcteModalAereo},       {"<aquav>", TSchemaCTe::schcteModalAquaviario},
      {"<duto>", TSchemaCTe::schcteModalDutoviario},   {"<ferrov>", TSchemaCTe::schcteModalFerroviario},
      {"<multimodal>", TSchemaCTe::schcteMultiModal}};
  for (const auto& [tag, s] : kModais)
    if (m.find(tag) != std::string::npos) return s;
  return TSchemaCTe::schErro;
}

std::filesystem::path TZAZiCTe::GerarNomeArqSchema(TLayOutCTe layout, double versaoServico) {
  std::string name = SchemaCTeToStr(LayOutCTeToSchema(layout));
  if (name.empty() || name == "Erro") return {};
  return ArquivoDeSchema(name, versaoServico);
}

std::filesystem::path TZAZiCTe::GerarNomeArqSchemaModal(const std::string& xml, double versaoServico) const {
  // Version 0 counts as no version and gives an empty path. Otherwise the name uses exactly the
  // version passed, without the search for a lower one that GerarNomeArqSchema relies on.
  if (versaoServico == 0) return {};
  return PastaSchemas() / (SchemaCTeToStr(IdentificaSchemaModal(xml)) + "_v" + decimalFixo(versaoServico, 2) + ".xsd");
}

// The caller names the schema, because IdentificaSchema answers schEventoCTe for every accepted
// event and cannot tell their specific schemas apart.
std::filesystem::path TZAZiCTe::GerarNomeArqSchemaEvento(TSchemaCTe schema, double versaoServico) const {
  if (versaoServico == 0) return {};
  return PastaSchemas() / (SchemaCTeToStr(schema) + "_v" + decimalFixo(versaoServico, 2) + ".xsd");
}

// ---------------- QR code and contingency key ----------------

std::string TZAZiCTe::GetURLQRCode(const TCTe& cte) {
  std::string uf = CUFtoUF(cte.ide.cUF);
  TModeloCTe modelo = cte.ide.modelo == 64 ? TModeloCTe::moGTVe : cte.ide.modelo == 67 ? TModeloCTe::moCTeOS
                                                                                       : TModeloCTe::moCTe;
  ServiceAddress a = ServicoDaTabela(modelo, uf, cte.ide.tpAmb, TLayOutCTe::LayCTeURLQRCode, 99);
  // This check must stay ahead of the separator logic below, where back() on an empty address
  // would be undefined.
  if (a.url.empty())
    throw EZAZiCTeException("Endereço do QR-Code do CT-e não encontrado na tabela de serviços para UF " + uf +
                            ": informe-o no arquivo de serviços das configurações.");
  std::string key = pd::onlyDigits(cte.infCTe.Id);
  // The authority reads the key right after "?": an address that ends in "?" (or "&")
  // takes it there, one with a query of its own after "&".
  const char fim = a.url.back();
  // An address without "?" gets "?", one ending in "?" gets nothing, and one ending in "?a=1" gets
  // "&".
  const char* separador = a.url.find('?') == std::string::npos ? "?" : (fim == '?' || fim == '&') ? "" : "&";
  std::string url = a.url + separador + "chCTe=" + key + "&tpAmb=" + tpAmbToStr(cte.ide.tpAmb);
  // Only these two emission forms sign the key, so the other forms never touch the certificate
  // here.
  if (cte.ide.tpEmis == TZAZiTipoEmissao::teDPEC || cte.ide.tpEmis == TZAZiTipoEmissao::teFSDA)
    url += "&sign=" + pd::base64Encode(Assinador().certificate().signSha1(key));
  return url;
}

std::string TZAZiCTe::GetURLConsulta(int cUF, TZAZiTipoAmbiente ambiente) {
  // Looks up the moCTe entry whatever model is configured, and returns an empty text when there is
  // none, where GetURLQRCode throws.
  return ServicoDaTabela(TModeloCTe::moCTe, CUFtoUF(cUF), ambiente, TLayOutCTe::LayURLConsultaCTe, 99).url;
}

// Builds 36 digits: region (2), emission form (1), taker's document (14), total value (14), two
// ICMS flags (1 each), day of issue (2) and check digit (1).
std::string TZAZiCTe::GerarChaveContingencia(const TCTe& cte) const {
  // The service taker and its address.
  std::string doc, uf;
  int cMun = 0;
  bool known = true;
  // Model 67 has its own taker group. Otherwise toma4 wins if it has a document, and only then
  // does the role in toma03 pick one of the four parties.
  if (cte.ide.modelo == 67) {
    doc = cte.toma.CNPJCPF;
    uf = cte.toma.enderToma.UF;
    cMun = cte.toma.enderToma.cMun;
  } else if (!cte.ide.toma4.CNPJCPF.empty()) {
    doc = cte.ide.toma4.CNPJCPF;
    uf = cte.ide.toma4.enderToma.UF;
    cMun = cte.ide.toma4.enderToma.cMun;
  } else {
    switch (cte.ide.toma03.Toma) {
      case TpcteTomador::tmRemetente: doc = cte.rem.CNPJCPF; uf = cte.rem.enderReme.UF; cMun = cte.rem.enderReme.cMun; break;
      case TpcteTomador::tmExpedidor: doc = cte.exped.CNPJCPF; uf = cte.exped.enderExped.UF; cMun = cte.exped.enderExped.cMun; break;
      case TpcteTomador::tmRecebedor: doc = cte.receb.CNPJCPF; uf = cte.receb.enderReceb.UF; cMun = cte.receb.enderReceb.cMun; break;
      case TpcteTomador::tmDestinatario: doc = cte.dest.CNPJCPF; uf = cte.dest.enderDest.UF; cMun = cte.dest.enderDest.cMun; break;
      // Without a known taker the region and document are left out, leaving 19 digits, which the
      // length check below rejects.
      default: known = false;
    }
  }
  std::string k;
  bool abroad = known && uf == "EX";
  if (known) {
    if (abroad) {
      k = "99";
    } else {
      // The first two digits of a municipality code are its state: 3550308 gives "35". An unset
      // code of 0 gives "00".
      std::string m = std::to_string(cMun);
      k = m.size() >= 2 ? m.substr(0, 2) : std::string(2 - m.size(), '0') + m;
    }
  }
  using TE = TZAZiTipoEmissao;
  k += cte.ide.tpEmis == TE::teContingencia || cte.ide.tpEmis == TE::teDPEC ? "2"
       : cte.ide.tpEmis == TE::teFSDA                                        ? "5"
                                                                             : "0";
  if (known) {
    if (abroad) {
      k += std::string(14, '0');
    } else {
      // Shorter documents are padded on the left, so an 11-digit CPF gets three zeros; longer ones
      // keep their first 14 digits.
      std::string d = pd::onlyDigits(doc);
      if (d.size() > 14) d = d.substr(0, 14);
      k += std::string(14 - d.size(), '0') + d;
    }
  }
  // Dropping the separator leaves cents: 1234.56 becomes "123456", then "00000000123456". A longer
  // value is not cut, so the length check refuses it. The size test below keeps the unsigned
  // subtraction from wrapping.
  std::string value = pd::onlyDigits(decimalFixo(cte.vPrest.vTPrest.toDouble(), 2));
  k += std::string(value.size() < 14 ? 14 - value.size() : 0, '0') + value;
  // For both flags, "1" means the tax amount is present and "2" that it is zero.
  k += cte.imp.ICMS.ICMS00.vICMS.isZero() ? "2" : "1";
  k += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.isZero() ? "2" : "1";
  int day = cte.ide.dhEmi.civil().day;
  k += (day < 10 ? "0" : "") + std::to_string(day);
  // The check digit needs all 35 digits: a key with fewer (a taker without a
  // document, a document with letters) has no digit that checks it.
  std::string digits = pd::onlyDigits(k);
  // Both tests are needed: 35 digits plus a stray character would pass the count alone.
  if (digits.size() != 35 || digits != k)
    throw EZAZiCTeException("Chave de contingência inválida: são necessários 35 dígitos antes do dígito verificador.");
  // Read from the right, the weights run from 2 to 9 and start again, one for each of the 35
  // digits.
  static constexpr std::string_view weights = "43298765432987654329876543298765432";
  int sum = 0;
  for (std::size_t i = 0; i < 35; ++i) sum += (digits[i] - '0') * (weights[i] - '0');
  int rest = sum % 11;
  // Modulo 11: a remainder of 4 gives 7. Remainders 0 and 1 would give 11 and 10, which are not
  // single digits, so both become 0.
  return k + std::to_string(rest < 2 ? 0 : 11 - rest);
}

}  // namespace orvane::dfe::cte
