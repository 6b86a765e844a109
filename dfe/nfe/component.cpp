/*
 * Builds, signs, validates, loads, saves, prints and sends NF-e documents. A NotaFiscal holds the
 * data model in nfe_, the writer's XML tree and up to two texts, original and signed; domCurrent_
 * says whether the tree may stand in for the text. TNotasFiscais owns the notes and repeats their
 * operations over the whole list. TZAZiNFe supplies what they share: settings, certificate,
 * signer, schema list, QR code addresses and the web services. Data flows from the model through
 * generate into the tree, is signed there, becomes text, is checked against the schema and only
 * then goes out. The cached signer depends on the certificate and is dropped whenever the
 * certificate is replaced.
 */
#include "dfe/nfe/component.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/danfereport.h"
#include "dfe/nfe/rules/validarregras.h"
#include "dfe/nfe/webservices/webservices.h"
#include "dfe/nfe/xml/namespace.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/certificate_source.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {


// Formats with two decimals, rounding halves away from zero. The raw value counts ten-thousandths:
// raw 12345 gives (12345 + 50) / 100 = 123 cents, "1.23", while 12350 gives "1.24".
std::string money2(core::Currency c) {
  std::int64_t raw = c.raw();
  bool neg = raw < 0;
  // Adding 1 before the negation and again after it keeps the smallest 64-bit value from
  // overflowing, since its positive counterpart does not fit in int64_t.
  std::uint64_t a = neg ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
  std::uint64_t cents = (a + 50) / 100;
  std::string f = std::to_string(cents % 100);
  if (f.size() < 2) f.insert(0, 1, '0');
  // The sign depends on the rounded cents, so raw -30 prints "0.00" and not "-0.00".
  return (neg && cents ? "-" : "") + std::to_string(cents / 100) + "." + f;
}

// Only the text is lowered, so `what` must already be in lower case; "<Signature" as the argument
// would never match.
bool containsIgnoreCase(const std::string& text, std::string_view what) {
  return core::lowerAscii(text).find(std::string(what)) != std::string::npos;
}

// Whether the declaration in the first 50 characters names UTF-8.
bool declaraUtf8(const std::string& text) {
  std::string head = core::lowerAscii(text.substr(0, 50));
  return head.find("encoding=\"utf-8\"") != std::string::npos || head.find("encoding='utf-8'") != std::string::npos;
}

// A text declared in an 8-bit encoding (ISO-8859-1, Windows-1252) as UTF-8; one declared
// UTF-8, or without a declaration, is taken as it is.
std::string emUtf8(const std::string& text) {
  if (declaraUtf8(text) || core::lowerAscii(text.substr(0, 50)).find("encoding=") == std::string::npos) return text;
  return core::decodeLegacyText(text);
}

// The NFe element of a text, with the NF-e namespace on it; empty when there is none.
std::string extractNFe(const std::string& xml) {
  std::size_t a = xml.find("<NFe xmlns");
  std::size_t b = a == std::string::npos ? std::string::npos : xml.find("</NFe>", a);
  if (a != std::string::npos && b != std::string::npos) return xml.substr(a, b + 6 - a);
  // An NFe inside an envelope may inherit its namespace from the parent. Cut out alone it would
  // lose it, and the schema and signature checks would see a different element, so the namespace
  // is written on. The 5 skips "<NFe>" and the 6 keeps "</NFe>".
  a = xml.find("<NFe>");
  b = a == std::string::npos ? std::string::npos : xml.find("</NFe>", a);
  if (a != std::string::npos && b != std::string::npos)
    return std::string("<NFe xmlns=\"") + kNFeNamespace + "\">" + xml.substr(a + 5, b + 6 - a - 5);
  return {};
}

// Writes the whole text to the file; false when it cannot be opened, written, flushed
// or closed (a full disk shows only when the buffer goes out).
bool gravarArquivo(const std::string& file, const std::string& text) {
  // Binary mode keeps line breaks exactly as they are in the text, and trunc replaces the previous
  // content of an existing file.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  bool ok = static_cast<bool>(out);
  out.close();
  return ok && !out.fail();
}

// The whole string must be one number that fits an int: "000001" gives 1, while "", "12a" and an
// overflowing value give 0. The caller can thus treat 0 as "no usable number".
int intOf(const std::string& s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) ? 0 : v;
}

}  // namespace

// ---------------- NotaFiscal ----------------

NotaFiscal::NotaFiscal(TZAZiNFe& owner) : owner_(owner), writer_(nfe_), reader_(&nfe_) {
  // The writer and the reader are both bound to this object's own nfe_. The object must therefore
  // stay at its address, which the list ensures by holding notes through unique_ptr.
  const TConfiguracoesNFe& c = owner.Configuracoes;
  TIde& ide = nfe_.Ide;
  ide.tpNF = TTipoNFe::tnSaida;
  ide.indPag = TpcnIndicadorPagamento::ipVista;
  ide.verProc = "ZAZiNFe";
  nfe_.Emit.EnderEmit.xPais = "BRASIL";
  nfe_.Emit.EnderEmit.cPais = 1058;
  nfe_.Emit.EnderEmit.nro = "SEM NUMERO";
  nfe_.Dest.EnderDest.xPais = "BRASIL";
  nfe_.Dest.EnderDest.cPais = 1058;
  // Model, version, environment and emission type are copied from the settings once, at creation.
  // A later change of the settings does not reach the notes that already exist.
  ide.modelo = c.Geral.ModeloDFCodigo();
  nfe_.infNFe.Versao = VersaoDFToDbl(c.Geral.VersaoDF());
  ide.tpAmb = c.WebServices.Ambiente;
  ide.tpEmis = c.Geral.FormaEmissao;
  // Without a print component attached, tpImp keeps the default of the model.
  if (owner.DANFE()) ide.tpImp = owner.DANFE()->TipoDANFE();
}

NotaFiscal::~NotaFiscal() = default;

// Stores a text so that it declares UTF-8. One that already does is kept byte for byte; any other
// is converted, loses its old declaration and gets a new one.
void NotaFiscal::SetXMLOriginal(const std::string& text) {
  if (declaraUtf8(text)) {
    xmlOriginal_ = text;
  } else {
    std::string body = emUtf8(text);
    std::size_t start = body.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && body.compare(start, 5, "<?xml") == 0) {
      std::size_t end = body.find("?>", start);
      // A declaration that never closes leaves no body, so only the new declaration is stored.
      body = end == std::string::npos ? std::string() : body.substr(end + 2);
    }
    xmlOriginal_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  }
  // A text that carries a signature also counts as the signed one; otherwise an earlier signed
  // text is dropped, since it would belong to other content.
  xmlAssinado_ = containsIgnoreCase(xmlOriginal_, "<signature") ? xmlOriginal_ : std::string();
  // The writer's tree still describes the previous content, so Validar must work from the text
  // until the next generation.
  domCurrent_ = false;
}

// Signs on first use, so this getter can open the certificate, write a file and throw. Later calls
// return the stored text without signing again.
const std::string& NotaFiscal::XMLAssinado() {
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

// Replaces the signed text alone: neither xmlOriginal_ nor the data model follows it.
void NotaFiscal::SetXMLAssinado(const std::string& text) {
  xmlAssinado_ = text;
  domCurrent_ = false;
}

bool NotaFiscal::Confirmada() const { return TZAZiNFe::CstatConfirmada(nfe_.procNFe.cStat); }
bool NotaFiscal::Processada() const { return TZAZiNFe::CstatProcessado(nfe_.procNFe.cStat); }
bool NotaFiscal::Cancelada() const { return TZAZiNFe::CstatCancelada(nfe_.procNFe.cStat); }

// Drops the "NFe" prefix before filtering, because the filter keeps letters and would leave it in.
// An empty ID gives an empty result, which CalcularNomeArquivoCompleto tests for.
std::string NotaFiscal::NumID() const {
  std::string id = nfe_.infNFe.ID;
  if (id.rfind("NFe", 0) == 0) id = id.substr(3);
  return pd::lettersAndDigits(id);
}

// Copies the current settings into the writer and rebuilds the tree from the model. With toText
// false both texts stay as they were, so they can be older than the tree even though domCurrent_
// becomes true.
void NotaFiscal::generate(bool toText) {
  const TConfiguracoesNFe& c = owner_.Configuracoes;
  std::string oldId = nfe_.infNFe.ID;
  TNFeXmlWriterOptions& o = writer_.Opcoes;
  o.FormatoAlerta = c.Geral.FormatoAlerta;
  o.RetirarAcentos = c.Geral.RetirarAcentos;
  o.RetirarEspacos = c.Geral.RetirarEspacos;
  o.IdentarXML = c.Geral.IdentarXML;
  o.NormatizarMunicipios = c.Arquivos.NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos.PathArquivoMunicipios.string();
  o.CamposFatObrigatorios = c.Geral.CamposFatObrigatorios;
  o.ForcarGerarTagRejeicao938 = c.Geral.ForcarGerarTagRejeicao938;
  o.ForcarGerarTagRejeicao906 = c.Geral.ForcarGerarTagRejeicao906;
  o.QuebraLinha = c.WebServices.QuebradeLinha;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  writer_.IdCSRT = c.RespTec.IdCSRT;
  // The secret is resolved only when an identifier is configured, so an installation without one
  // needs no such secret. The empty string clears a value left by an earlier generation.
  writer_.CSRT = c.RespTec.IdCSRT != 0 ? owner_.Segredo(c.RespTec.CSRT, "o código de segurança do responsável técnico")
                                       : std::string();
  writer_.GerarXml();
  if (toText) {
    // Indentation is suppressed once a digest is present: white space added inside the signed
    // element would change its digest and break the signature.
    bool isSigned = !nfe_.signature.DigestValue.empty();
    xmlOriginal_ = writer_.Document().toString(true, o.IdentarXML && !isSigned);
    xmlAssinado_ = containsIgnoreCase(xmlOriginal_, "<signature") ? xmlOriginal_ : std::string();
  }
  domCurrent_ = true;
  // Generation can change the ID. A note that already has a file name then gets a new one made
  // from the new ID, in the same folder.
  if (!NomeArq.empty() && nfe_.infNFe.ID != oldId)
    NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
  // Kept for Validar, which adds these alerts to its error message.
  alertas_ = writer_.Alertas();
}

std::string NotaFiscal::GerarXML() {
  generate(true);
  return xmlOriginal_;
}

// Checks the certificate holder and the services, rebuilds the tree, signs it and writes the
// signed text. The order matters: whatever generation may change inside infNFe has to be settled
// before the digest is taken.
void NotaFiscal::Assinar() {
  const pd::XmlSigner& signer = owner_.Assinador();
  // Setting OnAntesDeAssinar on the owner switches this holder check off.
  if (!owner_.OnAntesDeAssinar) {
    try {
      signer.certificate().checkHolder(nfe_.Emit.CNPJCPF);
    } catch (const pd::DfeError& e) {
      throw EZAZiNFeException(e.what());
    }
  }
  owner_.VerificarServicos(nfe_);
  generate(false);
  pd::SignatureValues v;
  try {
    v = signer.sign(writer_.Document(), "NFe", "infNFe");
  } catch (const pd::DfeError& e) {
    // The message is composed first because SetCertificado(nullptr) destroys the signer that the
    // local reference points to. Nothing after that call may use `signer`.
    std::string why = std::string("Falha ao assinar a nota: ") + e.what();
    // A token pulled out or locked: opened again from the settings at the next signature.
    if (!signer.certificate().tokenLabel().empty()) owner_.SetCertificado(nullptr);
    throw EZAZiNFeException(why);
  }
  // The values go back into the model so that a second generation writes the same signature, and
  // so that generate sees the note as signed and does not indent it.
  nfe_.signature.URI = v.uri;
  nfe_.signature.DigestValue = v.digestValue;
  nfe_.signature.SignatureValue = v.signatureValue;
  nfe_.signature.X509Certificate = v.certificate;
  // The QR code can contain the digest of the signature, so for this model it can only be built
  // after signing.
  if (nfe_.Ide.modelo == 65) {
    nfe_.infNFeSupl.qrCode = owner_.GetURLQRCode(nfe_);
    // The small tolerance lets a version that was computed or parsed as slightly less than 4.00
    // still count as 4.00.
    if (nfe_.infNFe.Versao >= 4.00 - 1e-9)
      nfe_.infNFeSupl.urlChave = owner_.GetURLConsultaNFCe(nfe_.Ide.cUF, nfe_.Ide.tpAmb, nfe_.infNFe.Versao);
    generate(true);  // the supplement lies outside infNFe: the signature stays valid
  } else {
    // Written without indentation, as the digest was taken over the tree as it stands.
    xmlOriginal_ = writer_.Document().toString(true, false);
    xmlAssinado_ = xmlOriginal_;
    domCurrent_ = true;
  }
  const TArquivosConfNFe& a = owner_.Configuracoes.Arquivos;
  if (a.Salvar && !a.SalvarApenasNFeProcessadas) {
    // A computed name is used for this save only and is not stored in NomeArq.
    std::string file = NomeArq.empty() ? CalcularNomeArquivoCompleto("", "") : NomeArq;
    if (!gravarArquivo(file, xmlAssinado_)) throw EZAZiNFeException("Não foi possível gravar o arquivo " + file);
  }
}

// Checks the note against the schema of its version and throws when it does not fit. The layout
// depends on version, model and state, and the layout in turn leads to the schema file.
void NotaFiscal::Validar() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  bool ok = false;
  TpcnVersaoDF versao = DblToVersaoDF(ok, nfe_.infNFe.Versao);
  TpcnModeloDF modelo = StrToModeloDF(ok, std::to_string(nfe_.Ide.modelo));
  TLayOut layout = TZAZiNFe::EhAutorizacao(versao, modelo, nfe_.Ide.cUF) ? TLayOut::LayNfeAutorizacao
                                                                          : TLayOut::LayNfeRecepcao;
  std::filesystem::path file = owner_.GerarNomeArqSchema(layout, nfe_.infNFe.Versao);
  if (file.empty())
    throw EZAZiNFeException("Schema da NF-e versão " + VersaoComDuasCasas(nfe_.infNFe.Versao) +
                            " não encontrado na pasta de schemas.");
  auto schema = owner_.Schema(file);

  pd::SchemaCheck check;
  // A current tree is checked directly, without parsing text. After a load or an assigned text, or
  // when the tree has no NFe, the element is cut from the signed text or, failing that, the
  // original.
  pd::XmlElement nfeElement = domCurrent_ ? writer_.Document().root().find("NFe") : pd::XmlElement();
  if (nfeElement) {
    check = schema->validate(nfeElement);
  } else {
    std::string nfe = extractNFe(text);
    if (nfe.empty()) check = pd::SchemaCheck{false, "NFe não encontrada no XML"};
    else check = schema->validate(nfe);
  }
  if (check.valid) return;
  // Two messages are kept: a short one with the alerts and a full one that adds the schema's own
  // message. The ExibirErroSchema setting decides which of them the exception carries.
  erroValidacao_ = "Falha na validação dos dados da nota: " + std::to_string(nfe_.Ide.nNF) + "\n" + alertas_;
  erroValidacaoCompleto_ = erroValidacao_ + "\n" + check.message;
  throw EZAZiNFeException(owner_.Configuracoes.Geral.ExibirErroSchema ? erroValidacaoCompleto_ : erroValidacao_);
}

// Works on the stored text and not on the tree, so it judges what was received or written. A bad
// signature gives false with the reason in erroValidacao_, unlike Validar, which throws.
bool NotaFiscal::VerificarAssinatura() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string nfe = extractNFe(text);
  if (nfe.empty()) {
    erroValidacao_ = "NFe não encontrada no XML";
    return false;
  }
  pd::SignatureCheck c = pd::verifySignature(nfe, "infNFe");
  if (!c.valid) {
    erroValidacao_ = "Falha na validação da assinatura da nota: " + std::to_string(nfe_.Ide.nNF) + "\n" + c.message;
    return false;
  }
  return true;
}

bool NotaFiscal::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  // The reader receives the text after SetXMLOriginal has normalised it, so it does not have to
  // deal with 8-bit encodings.
  reader_.Arquivo = xmlOriginal_;
  domCurrent_ = false;
  return reader_.LerXml();
}

namespace {

// The clock time now at the given UTC offset.
core::DateTime nowAt(int offsetMinutes) {
  using namespace std::chrono;
  // Shifts UTC by the offset: at -180 minutes, 01:00 UTC on the 10th becomes 22:00 on the 9th.
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
            static_cast<std::int64_t>(offsetMinutes) * 60000;
  // Integer division truncates towards zero, so negative times are rounded down by hand. For ms =
  // -1 the day is -1, and the remainder added below is kMsPerDay - 1, never negative.
  std::int64_t days = ms >= 0 ? ms / core::DateTime::kMsPerDay : -((-ms + core::DateTime::kMsPerDay - 1) / core::DateTime::kMsPerDay);
  int y = 0, m = 0, d = 0;
  core::civilFromDays(days, y, m, d);
  return core::DateTime::fromCivil(y, m, d).addMs(ms - days * core::DateTime::kMsPerDay);
}

}  // namespace

bool NotaFiscal::ValidarRegrasdeNegocios() {
  const TConfiguracoesNFe& c = owner_.Configuracoes;
  const pd::TimeZoneConf& tz = c.WebServices.TimeZoneConf;
  // The offset of the document wins, and the zone of the issuing state is used only when there is
  // none. The current time is then on the same footing as the issue time that the rules compare.
  int offset = nfe_.Ide.dhEmiOffset ? *nfe_.Ide.dhEmiOffset : tz.offsetMinutes(CUFtoUF(nfe_.Ide.cUF));
  return ValidarRegrasdeNegocios(nowAt(offset));
}

// Takes the moment as a parameter, so the result can be repeated for a fixed time. The tree is
// rebuilt first, and a changed ID can also rename NomeArq on the way.
bool NotaFiscal::ValidarRegrasdeNegocios(core::DateTime agora) {
  // The rules see the document as it goes out: key, check digit and numeric code.
  generate(false);
  const TConfiguracoesNFe& c = owner_.Configuracoes;
  TNFeValidarRegras rules(nfe_);
  rules.VersaoDF = c.Geral.VersaoDF();
  rules.Ambiente = c.WebServices.Ambiente;
  rules.tpEmis = c.Geral.FormaEmissaoCodigo();
  rules.CodigoUF = c.WebServices.UFCodigo();
  rules.UF = c.WebServices.UF;
  bool ok = rules.Validar(agora);
  // Stored on success as well, so messages from an earlier run do not remain.
  erroRegrasdeNegocios_ = rules.Erros;
  return ok;
}

// Works out the full file name. An empty name is made from the ID, and the folder comes from
// `path` or, if that is blank, from the settings.
std::string NotaFiscal::CalcularNomeArquivoCompleto(std::string nome, std::string path) const {
  if (nome.empty()) {
    if (NumID().empty()) throw EZAZiNFeException("ID Inválido. Impossível Salvar XML");
    nome = NumID() + "-nfe.xml";
  }
  // A name that already contains a folder is returned as it is, so `path` has no effect on it.
  if (std::filesystem::path(nome).has_parent_path()) return nome;
  std::filesystem::path folder;
  if (core::trimControl(path).empty()) {
    const TArquivosConfNFe& a = owner_.Configuracoes.Arquivos;
    try {
      // With EmissaoPathNFe the issue date is handed over for the folder; otherwise an empty
      // DateTime is.
      folder = a.GetPathNFe(a.EmissaoPathNFe ? nfe_.Ide.dEmi : core::DateTime(), nfe_.Emit.CNPJCPF, nfe_.Emit.IE,
                            nfe_.Ide.modelo, &owner_);
    } catch (const EZAZiException& e) {
      throw EZAZiNFeException(e.what());
    }
  } else {
    folder = core::trimControl(path);
  }
  return (folder / nome).string();
}

// Generates only when there is no text yet, so a loaded document is written as it stands. A
// missing ID throws, while a failed write gives false, with NomeArq already changed by then.
bool NotaFiscal::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo) {
  if (xmlOriginal_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  return gravarArquivo(NomeArq, xmlOriginal_);
}

// ---------------- TNotasFiscais ----------------

NotaFiscal& TNotasFiscais::Add() { return *items_.emplace_back(std::make_unique<NotaFiscal>(owner_)); }

NotaFiscal& TNotasFiscais::Insert(std::size_t index) {
  // An index past the end is brought back to the end: 99 in a list of two appends as the third.
  index = std::min(index, items_.size());
  // Only the pointers move when the list grows or shifts, so references to other notes stay valid.
  auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<NotaFiscal>(owner_));
  return **it;
}

void TNotasFiscais::Assinar() {
  // An exception stops the loop: the notes before the failing one stay signed, and the ones after
  // it are not touched.
  for (auto& n : items_) n->Assinar();
}

void TNotasFiscais::GerarNFe() {
  for (auto& n : items_) n->GerarXML();
}

void TNotasFiscais::Validar() {
  for (auto& n : items_) n->Validar();
}

// Goes through every note even after a failure, so the caller receives all messages at once.
bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  bool ok = true;
  for (auto& n : items_)
    if (!n->ValidarRegrasdeNegocios()) {
      ok = false;
      // A message already contained in the collected text is left out, so a fault shared by many
      // notes appears once.
      if (erros.find(n->ErroRegrasdeNegocios()) == std::string::npos) erros += n->ErroRegrasdeNegocios() + "\n";
    }
  return ok;
}

namespace {

// The start of the next document element named `tag` at or after `from`.
std::size_t findTag(const std::string& text, const std::string& tag, std::size_t from) {
  std::string open = "<" + tag;
  for (std::size_t p = text.find(open, from); p != std::string::npos; p = text.find(open, p + 1)) {
    // The character after the name must end it, so a search for "NFe" does not stop at a longer
    // name that begins the same way.
    std::size_t after = p + open.size();
    if (after < text.size() && (text[after] == '>' || text[after] == ' ' || text[after] == '\t' ||
                                text[after] == '\r' || text[after] == '\n' || text[after] == '/'))
      return p;
  }
  return std::string::npos;
}

}  // namespace

namespace {
// The limit applies to one load, not to the whole list: 20000 documents are accepted, and the next
// one makes the load fail.
constexpr std::size_t kMaxDocumentosTexto = 20000;
}  // namespace

// Cuts a text into its documents and adds one note for each. If an exception occurs, the notes
// added by this call are removed before it is passed on.
bool TNotasFiscais::LoadFromString(const std::string& xml, bool gerar) {
  std::string text = xml;
  // The byte order mark has to go first, or the XML declaration would not be found at the start of
  // the text.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  // The conversion must cover the whole text before it is cut: the pieces carry no declaration and
  // would be taken for UTF-8.
  text = emUtf8(text);
  if (std::size_t start = text.find_first_not_of(" \t\r\n");
      start != std::string::npos && text.compare(start, 5, "<?xml") == 0) {
    std::size_t end = text.find("?>", start);
    text = end == std::string::npos ? std::string() : text.substr(end + 2);
  }
  // Documents in the order they stand: a bare NFe before a processed one is kept too.
  // The next start of each kind is kept and searched again only once passed, so the
  // text is read once however many documents it holds.
  static const char* const kTags[] = {"nfeProc", "procNFe", "NFe"};
  std::size_t next[3] = {0, 0, 0};
  bool searched[3] = {false, false, false};
  std::size_t pos = 0;
  // A document that does not read refuses the whole text: the collection keeps
  // only what it held before.
  const std::size_t antes = items_.size();
  auto incompleto = [](const std::string& close) {
    throw EZAZiNFeException("O texto termina antes de " + close +
                            ": a última NF-e está incompleta; nenhuma foi carregada.");
  };
  try {
    // Each round handles one document, and the loop ends when no closing NFe tag lies ahead.
    while (text.find("</NFe>", pos) != std::string::npos) {
      std::size_t best = std::string::npos;
      std::string close;
      for (int t = 0; t < 3; ++t) {
        // In "<nfeProc><NFe>…</NFe></nfeProc>" the starts are 0, none and 9. The envelope wins,
        // and as 9 then lies behind pos, NFe is searched again. A kind once found absent is not
        // searched a second time.
        if (!searched[t] || (next[t] != std::string::npos && next[t] < pos)) {
          next[t] = findTag(text, kTags[t], pos);
          searched[t] = true;
        }
        // The earliest start wins, so an envelope is taken whole, with its protocol, rather than
        // the NFe inside it.
        if (next[t] < best) {
          best = next[t];
          close = std::string("</") + kTags[t] + ">";
        }
      }
      if (best == std::string::npos) break;
      std::size_t end = text.find(close, best);
      if (end == std::string::npos) incompleto(close);
      end += close.size();
      // A real document takes kilobytes and a file at most 64 MiB, so no text of real
      // documents comes near this count; a text of thousands of empty ones would
      // otherwise hold a model for each, gigabytes for one file.
      if (items_.size() - antes == kMaxDocumentosTexto)
        throw EZAZiNFeException("O texto contém mais de " + std::to_string(kMaxDocumentosTexto) +
                                " NF-e; nenhuma foi carregada.");
      NotaFiscal& n = Add();
      n.LerXML(text.substr(best, end - best));
      // Rebuilds the text from the model that was just read, replacing the text as loaded.
      if (gerar) n.GerarXML();
      pos = end;
    }
    // A document begun after the last one read and never closed is a text cut short:
    // taking the ones before it would report the file as loaded without it.
    if (items_.size() > antes)
      for (const char* t : kTags)
        if (findTag(text, t, pos) != std::string::npos) incompleto(std::string("</") + t + ">");
  } catch (...) {
    // The additions stand at the end of the list, so cutting it back to its former size removes
    // exactly these and leaves the earlier notes alone.
    items_.resize(antes);
    throw;
  }
  // Tells whether the list holds anything at all, so it is also true when the text had no document
  // but notes were loaded before.
  return !items_.empty();
}

bool TNotasFiscais::LoadFromFile(const std::filesystem::path& file, bool gerar) {
  // A device that never ends is refused as a huge file is, without being held.
  std::error_code ec;
  // The error code form of exists does not throw, so a path that cannot be examined is reported as
  // not found as well.
  if (!std::filesystem::exists(file, ec)) throw EZAZiNFeException("Arquivo não encontrado: " + file.string());
  std::string text = leitura::TextoDoArquivo<EZAZiNFeException>(file, kMaxBytesLote, "um arquivo de NF-e");
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (text.find("<?xml") == std::string::npos) text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text;
  std::size_t before = items_.size();
  bool ok = LoadFromString(text, gerar);
  // The absolute path stays correct if the working directory changes later. Only the notes added
  // here receive it, and several from one file share the same name.
  std::string name = std::filesystem::absolute(file).string();
  for (std::size_t i = before; i < items_.size(); ++i) items_[i]->NomeArq = name;
  return ok;
}

bool TNotasFiscais::VerificarAssinatura(std::string& erros) {
  erros.clear();
  // An empty list counts as a failure, so that "nothing checked" cannot be read as "all signatures
  // valid".
  if (items_.empty()) {
    erros = "Nenhuma " + owner_.GetNomeModeloDFe() + " carregada";
    return false;
  }
  bool ok = true;
  for (auto& n : items_)
    if (!n->VerificarAssinatura()) {
      ok = false;
      erros += n->ErroValidacao() + "\n";
    }
  return ok;
}

// ---------------- TZAZiNFe ----------------

TZAZiNFe::TZAZiNFe() : NotasFiscais(*this) { RegistrarConversoesNFe(); }
// Detaches the print component so that it is not left with a pointer to a destroyed object. The
// component itself is not deleted, since it is not owned here.
TZAZiNFe::~TZAZiNFe() { SetDANFE(nullptr); }

// ---------------- Printing ----------------

void TZAZiNFe::SetDANFE(TZAZiDFeDANFeReport* danfe) {
  // Links both sides to each other. A report that is still attached elsewhere is first detached
  // there, which clears its back pointer, and the previous report of this component is released
  // after that.
  if (danfe == danfe_) return;
  TZAZiDFeDANFeReport* anterior = danfe_;
  // A print component is attached to one NF-e component at a time.
  if (danfe && danfe->zaziNFe_) danfe->zaziNFe_->SetDANFE(nullptr);
  danfe_ = danfe;
  if (anterior && anterior->zaziNFe_ == this) anterior->zaziNFe_ = nullptr;
  if (danfe) danfe->zaziNFe_ = this;
}

// GerarException has a result and can return, so this pointer may come back null; that is why the
// callers test it before use.
TZAZiDFeDANFeReport* TZAZiNFe::danfeOuErro() {
  if (!danfe_) GerarException("Componente DANFE não associado.");
  return danfe_;
}

void TZAZiNFe::ImprimirEvento() {
  if (TZAZiDFeDANFeReport* d = danfeOuErro()) d->ImprimirEVENTO(nullptr);
}
void TZAZiNFe::ImprimirEventoPDF() {
  if (TZAZiDFeDANFeReport* d = danfeOuErro()) d->ImprimirEVENTOPDF(nullptr);
}
void TZAZiNFe::ImprimirInutilizacao() {
  if (TZAZiDFeDANFeReport* d = danfeOuErro()) d->ImprimirINUTILIZACAO(nullptr);
}
void TZAZiNFe::ImprimirInutilizacaoPDF() {
  if (TZAZiDFeDANFeReport* d = danfeOuErro()) d->ImprimirINUTILIZACAOPDF(nullptr);
}

namespace {
// Throws directly instead of going through GerarException, so the returned reference always points
// to an attached component.
TZAZiDFeDANFeReport& danfeDoLote(TZAZiNFe& nfe) {
  if (!nfe.DANFE()) throw EZAZiNFeException("Componente DANFE não associado.");
  return *nfe.DANFE();
}
}  // namespace

// The list passes null to the print component, where a single note passes its own model.
void TNotasFiscais::Imprimir() { danfeDoLote(owner_).ImprimirDANFE(nullptr); }
void TNotasFiscais::ImprimirCancelado() { danfeDoLote(owner_).ImprimirDANFECancelado(nullptr); }
void TNotasFiscais::ImprimirResumido() { danfeDoLote(owner_).ImprimirDANFEResumido(nullptr); }
void TNotasFiscais::ImprimirPDF() { danfeDoLote(owner_).ImprimirDANFEPDF(nullptr); }
void TNotasFiscais::ImprimirPDF(std::ostream& saida) { danfeDoLote(owner_).ImprimirDANFEPDF(saida, nullptr); }
void TNotasFiscais::ImprimirResumidoPDF() { danfeDoLote(owner_).ImprimirDANFEResumidoPDF(nullptr); }
void TNotasFiscais::ImprimirResumidoPDF(std::ostream& saida) {
  danfeDoLote(owner_).ImprimirDANFEResumidoPDF(saida, nullptr);
}

namespace {
// The same check as danfeDoLote, but the message names the document model configured at that
// moment.
TZAZiDFeDANFeReport& danfeDaNota(TZAZiNFe& nfe) {
  if (!nfe.DANFE()) throw EZAZiNFeException("Componente DA" + nfe.GetNomeModeloDFe() + " não associado.");
  return *nfe.DANFE();
}
}  // namespace

void NotaFiscal::Imprimir() { danfeDaNota(owner_).ImprimirDANFE(&nfe_); }

void NotaFiscal::ImprimirPDF() {
  TZAZiDFeDANFeReport& danfe = danfeDaNota(owner_);
  // The note looks for itself by address, because two notes may hold equal data. The third note
  // finds 2, which becomes 3 for the forms that count from 1.
  std::size_t posicao = 0;
  while (posicao < owner_.NotasFiscais.Count() && &owner_.NotasFiscais.Items(posicao) != this) ++posicao;
  // The FastReport forms count the loaded documents from 1 (0 and below mean all of
  // them); any other print component counts from 0.
  std::string classe = danfe.ClassName();
  bool desdeUm = classe == "TZAZiNFeDANFCEFR" || classe == "TZAZiNFeDANFEFR";
  danfe.FIndexImpressaoIndividual = static_cast<int>(posicao) + (desdeUm ? 1 : 0);
  danfe.ImprimirDANFEPDF(&nfe_);
}

// The result is always true; a missing print component is reported by an exception.
bool NotaFiscal::ImprimirPDF(std::ostream& saida) {
  danfeDaNota(owner_).ImprimirDANFEPDF(saida, &nfe_);
  return true;
}

TWebServices& TZAZiNFe::WebServices() {
  // Created on first use and then kept, so the results of one service remain readable through
  // later calls.
  if (!webServices_) webServices_ = std::make_unique<TWebServices>(*this);
  return *webServices_;
}

// The signer was built with the previous certificate and must go with it. Passing null makes the
// next Certificado call open one from the settings again.
void TZAZiNFe::SetCertificado(std::shared_ptr<const pd::Certificate> certificate) {
  certificate_ = std::move(certificate);
  signer_.reset();
}

std::shared_ptr<const pd::Certificate> TZAZiNFe::Certificado() {
  if (certificate_) return certificate_;
  try {
    // The password is passed as a function, so the secret is resolved only if a source asks for
    // it. After a failure nothing is stored, and the next call tries again.
    certificate_ = CertificadoDasFontes(senhaCertificado());
  } catch (const EZAZiDFeException& e) {
    throw EZAZiNFeException(e.what());
  }
  return certificate_;
}

std::function<std::string()> TZAZiNFe::senhaCertificado() const {
  // The lambda keeps a pointer to this component and must not be used after it is gone.
  return [this] { return Segredo(Configuracoes.Certificados.Senha, "a senha do certificado"); };
}

// Looks only at what is loaded or configured and opens nothing, so true does not promise that the
// certificate can be used.
bool TZAZiNFe::TemCertificado() const {
  const TCertificadosConf& c = Configuracoes.Certificados;
  return certificate_ || !c.DadosPFX.empty() || !c.ArquivoPFX.empty() || !c.NumeroSerie.empty();
}

std::vector<TZAZiNFe::CertificadoDisponivel> TZAZiNFe::LerCertificadosStore(std::vector<std::string>* falhas) {
  std::vector<CertificadoDisponivel> lista;
  try {
    for (pd::SourcedCertificate& c : pd::listCertificates(FontesCertificado(senhaCertificado()), falhas)) {
      // Whatever is neither stored nor a file is listed as a token, and a new kind of origin would
      // be as well.
      const OrigemCertificado origem = c.origin == pd::CertificateOrigin::Stored ? OrigemCertificado::Armazenado
                                       : c.origin == pd::CertificateOrigin::File ? OrigemCertificado::Arquivo
                                                                                 : OrigemCertificado::Token;
      lista.push_back({std::move(c.certificate), origem, std::move(c.location)});
    }
  } catch (const pd::DfeError& e) {
    throw EZAZiNFeException(e.what());
  }
  return lista;
}

// Builds the signer once and reuses it. The returned reference is valid only until the next
// SetCertificado.
const pd::XmlSigner& TZAZiNFe::Assinador() {
  if (signer_) return *signer_;
  auto certificate = Certificado();
  try {
    signer_ = std::make_unique<pd::XmlSigner>(certificate);
  } catch (const pd::DfeError& e) {
    throw EZAZiNFeException(e.what());
  }
  return *signer_;
}

void TZAZiNFe::SetStatus(TStatusZAZiNFe status) {
  if (status == status_) return;
  // Stored before the event runs, so a handler that reads the status sees the new one, and setting
  // the same status again from within it does nothing.
  status_ = status;
  if (OnStatusChange) OnStatusChange();
}

std::string TZAZiNFe::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    return pd::resolveSecret(Configuracoes.Segredos, referencia, oQue);
  } catch (const pd::DfeError& e) {
    throw EZAZiNFeException(e.what());
  }
}

std::string TZAZiNFe::GetNomeModeloDFe() const { return ModeloDFToPrefixo(Configuracoes.Geral.ModeloDF()); }
std::string TZAZiNFe::GetNameSpaceURI() { return kNFeNamespace; }
bool TZAZiNFe::CstatConfirmada(int v) { return v == 100 || v == 150; }
// Accepts the same codes as CstatConfirmada, so at present Processada and Confirmada give the same
// answer for a note.
bool TZAZiNFe::CstatProcessado(int v) { return v == 100 || v == 150; }
bool TZAZiNFe::CstatCancelada(int v) { return v == 101 || v == 135 || v == 151 || v == 155; }

// True for versions from 3.10 on, with one exception: 3.10, moNFCe and state 13 together. The same
// state with moNFe, or with version 4.00, gives true.
bool TZAZiNFe::EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo) {
  if (versao < TpcnVersaoDF::ve310) return false;
  return !(versao == TpcnVersaoDF::ve310 && modelo == TpcnModeloDF::moNFCe && ufCodigo == 13);
}

// The first marker found decides, so the order of the tests is part of the result. A text with no
// known marker is treated as an NF-e, and an event with an unlisted code as schEnvCCe.
TSchemaNFe TZAZiNFe::IdentificaSchema(const std::string& xml) {
  if (xml.find("<infNFe") != std::string::npos) return TSchemaNFe::schNfe;
  if (xml.find("<infCanc") != std::string::npos) return TSchemaNFe::schcancNFe;
  if (xml.find("<infInut") != std::string::npos) return TSchemaNFe::schInutNFe;
  if (xml.find("<infEvento") == std::string::npos) return TSchemaNFe::schNfe;
  std::string tp = core::trimControl(pd::textBetween(xml, "<tpEvento>", "</tpEvento>"));
  if (tp == "110111") return TSchemaNFe::schEnvEventoCancNFe;
  if (tp == "210200" || tp == "210210" || tp == "210220" || tp == "210240") return TSchemaNFe::schEnvConfRecebto;
  if (tp == "110140") return TSchemaNFe::schEnvEPEC;
  return TSchemaNFe::schEnvCCe;
}

// Fits the configured QR code version to the document: version 3.10 gives veqr000 whatever is
// configured, and 4.00 with veqr000 gives veqr100. Other values pass through.
TpcnVersaoQrCode TZAZiNFe::AjustarVersaoQRCode(TpcnVersaoQrCode versaoQR, TpcnVersaoDF versaoXML) {
  if (versaoXML <= TpcnVersaoDF::ve310) return TpcnVersaoQrCode::veqr000;
  return versaoQR == TpcnVersaoQrCode::veqr000 ? TpcnVersaoQrCode::veqr100 : versaoQR;
}

// Finds the schema file for a layout. An exact version is preferred, then the highest one below
// it; an empty path means nothing fits, while a folder without any .xsd file throws.
std::filesystem::path TZAZiNFe::GerarNomeArqSchema(TLayOut layout, double versaoServico) {
  bool ok = false;
  // Going to the service name and back brings layouts that share a service to the one that
  // ServicoToLayOut chooses for it.
  TLayOut found = ServicoToLayOut(ok, LayOutToServico(layout));
  if (!ok) return {};
  std::string name = SchemaNFeToStr(LayOutToSchema(found));
  if (name.empty()) return {};
  std::filesystem::path folder = Configuracoes.Arquivos.PathSchemas.empty() ? defaultSchemaFolder()
                                                                            : Configuracoes.Arquivos.PathSchemas;
  // The folder is read again only when it changes or the list is empty, so a file added later to
  // the same folder is not noticed.
  if (folder != schemaFolderListed_ || schemaFiles_.empty()) {
    schemaFiles_.clear();
    std::error_code ec;
    // With an error code, a missing folder simply yields no entries and ends in the exception
    // below.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
      if (e.is_regular_file() && core::lowerAscii(e.path().extension().string()) == ".xsd")
        schemaFiles_.push_back(e.path());
    if (schemaFiles_.empty())
      throw EZAZiNFeException("Nenhum arquivo de Schema encontrado na pasta: \n" + folder.string());
    schemaFolderListed_ = folder;
  }
  std::string lower = core::lowerAscii(name);
  // Without a service version only the plain name without a version suffix is accepted.
  if (versaoServico <= 0) {
    for (const auto& f : schemaFiles_)
      if (core::lowerAscii(f.filename().string()) == lower + ".xsd") return f;
    return {};
  }
  std::string wanted = lower + "_v" + VersaoComDuasCasas(versaoServico) + ".xsd";
  std::filesystem::path best;
  double bestVersion = 0;
  for (const auto& f : schemaFiles_) {
    std::string fn = core::lowerAscii(f.filename().string());
    if (fn == wanted) return f;
    std::string prefix = lower + "_v";
    // The 4 is the length of ".xsd". For "nfe_v3.10.xsd" the prefix takes 5 of 13 characters, and
    // 13 - 5 - 4 leaves the 4 of "3.10".
    if (fn.rfind(prefix, 0) != 0 || fn.size() < prefix.size() + 4) continue;
    std::string ver = fn.substr(prefix.size(), fn.size() - prefix.size() - 4);
    double v = 0;
    try {
      v = core::parseDouble(ver);
    } catch (const std::exception&) {
      continue;
    }
    // Asked for 4.00 with 2.00, 3.10 and 5.00 present, this keeps 3.10: the newest that is not
    // above the request. The tolerance absorbs rounding of the parsed number.
    if (v > 0 && v <= versaoServico + 1e-9 && v > bestVersion) {
      bestVersion = v;
      best = f;
    }
  }
  return best;
}

// Only composes the path and does not look whether the file exists, nor fall back to an older
// version as GerarNomeArqSchema does. A version of 0 gives an empty path.
std::filesystem::path TZAZiNFe::GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico) const {
  if (versaoServico == 0) return {};
  std::filesystem::path folder = Configuracoes.Arquivos.PathSchemas.empty() ? defaultSchemaFolder()
                                                                            : Configuracoes.Arquivos.PathSchemas;
  std::string name = SchemaEventoToStr(schema);
  if (schema == TSchemaNFe::schEnvEPEC) name += GetNomeModeloDFe();
  return folder / (name + "_v" + VersaoComDuasCasas(versaoServico) + ".xsd");
}

std::shared_ptr<const pd::XmlSchema> TZAZiNFe::Schema(const std::filesystem::path& file) {
  try {
    return pd::XmlSchema::load(file);
  } catch (const pd::DfeError& e) {
    throw EZAZiNFeException(e.what());
  }
}

std::string TZAZiNFe::qrCodeV1V2(int version, const TNFe& nfe, int cUF, TZAZiTipoAmbiente tpAmb, const std::string& key,
                                 const std::string& dest, core::DateTime emissao, core::Currency vNF,
                                 core::Currency vICMS, const std::string& digest, TpcnVersaoQrCode adjusted) {
  const TGeralConfNFe& g = Configuracoes.Geral;
  // The CSC goes into the hash input but not into the address itself, and without it no valid hash
  // can be made. Hence the exception when it or its identifier is missing.
  std::string csc = Segredo(g.CSC(), "o CSC da NFC-e");
  // An identifier that was no number is kept as 000000: no CSC carries it.
  if (csc.empty() || intOf(g.IdCSC()) <= 0)
    throw EZAZiNFeException(
        "CSC e identificador do CSC da NFC-e não configurados: informe-os nas configurações antes de emitir a NFC-e.");
  // For these three state codes the hexadecimal fields are written in lower case. The hash is
  // computed over that text, so the case has to be settled before it.
  bool lower = cUF == 35 || cUF == 41 || cUF == 50;
  std::string digestHex = lower ? pd::hexLower(digest) : pd::hexUpper(digest);
  int idCsc = intOf(g.IdCSC());
  std::string address = urlQRCode(cUF, tpAmb, version == 1 ? 1.00 : 2.00);
  if (version == 1) {
    // The issue time as the document writes it: a read document keeps its own offset.
    std::string dh = emissao == nfe.Ide.dEmi && nfe.Ide.dhEmiOffset
                         ? pd::formatDateTimeT(emissao) + pd::formatUtcOffset(*nfe.Ide.dhEmiOffset)
                         : pd::formatDateTimeWithZone(emissao, CUFtoUF(cUF), Configuracoes.WebServices.TimeZoneConf);
    std::string dhHex = lower ? pd::hexLower(dh) : pd::hexUpper(dh);
    std::string id6 = std::to_string(idCsc);
    // Version 1 pads the identifier to six digits, 1 becoming "000001", while version 2 below uses
    // it without leading zeros. The hash must see the same form as the address.
    if (id6.size() < 6) id6.insert(0, 6 - id6.size(), '0');
    std::string params = "chNFe=" + key + "&nVersao=100&tpAmb=" + tpAmbToStr(tpAmb) +
                         (dest.empty() ? std::string() : "&cDest=" + dest) + "&dhEmi=" + dhHex + "&vNF=" + money2(vNF) +
                         "&vICMS=" + money2(vICMS) + "&digVal=" + digestHex + "&cIdToken=";
    std::string hash = pd::hexUpper(pd::sha1(params + id6 + csc));
    // The configured address may already have a query, in which case the parameters are joined
    // with "&".
    return address + (address.find('?') == std::string::npos ? "?" : "&") + params + id6 + "&cHashQRCode=" + hash;
  }
  std::string versionField = adjusted == TpcnVersaoQrCode::veqr000 ? "2" : VersaoQrCodeToStr(adjusted);
  std::string params = key + "|" + versionField + "|" + tpAmbToStr(tpAmb) + "|";
  // Index 34 is the 35th digit of the key, the emission type. For 9 the day, the total and the
  // digest are added; the length test keeps a short key from being read past its end.
  if (key.size() >= 35 && key[34] == '9') {
    std::string day = std::to_string(emissao.civil().day);
    if (day.size() < 2) day.insert(0, 1, '0');
    params += day + "|" + money2(vNF) + "|" + digestHex + "|";
  }
  std::string id = std::to_string(idCsc);
  std::string hash = pd::hexUpper(pd::sha1(params + id + csc));
  return address + (address.find("?p=") == std::string::npos ? "?p=" : "") + params + id + "|" + hash;
}

std::string TZAZiNFe::GetURLQRCode(const TNFe& nfe) {
  bool ok = false;
  TpcnVersaoQrCode v =
      AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, DblToVersaoDF(ok, nfe.infNFe.Versao));
  // Leaves only the digits of the ID, which removes the "NFe" prefix.
  std::string key = pd::onlyDigits(nfe.infNFe.ID);
  const TIde& ide = nfe.Ide;
  // Version 3 does not use the CSC: the plain form has just key, version and environment, and the
  // longer form is signed with the certificate instead.
  if (v == TpcnVersaoQrCode::veqr300) {
    std::string params = key + "|3|" + tpAmbToStr(ide.tpAmb);
    if (key.size() >= 35 && key[34] == '9') {
      std::string doc = pd::onlyDigits(nfe.Dest.CNPJCPF);
      std::string type;
      // Later tests override earlier ones, so a document number of 11 or 14 digits decides the
      // type even if a foreign identifier is present. With neither, type and recipient stay empty
      // but keep their separators.
      if (!nfe.Dest.idEstrangeiro.empty()) type = "3";
      if (doc.size() == 11) type = "2";
      if (doc.size() == 14) type = "1";
      std::string dest = core::trimControl(nfe.Dest.idEstrangeiro.empty() ? doc : nfe.Dest.idEstrangeiro);
      std::string day = std::to_string(ide.dEmi.civil().day);
      if (day.size() < 2) day.insert(0, 1, '0');
      params += "|" + day + "|" + money2(nfe.Total.ICMSTot.vNF) + "|" + type + "|" + dest;
      // Signs the parameters collected so far, so every other field must be in place before this
      // line.
      params += "|" + pd::base64Encode(Assinador().certificate().signSha1(params));
    }
    std::string address = urlQRCode(ide.cUF, ide.tpAmb, 3.00);
    return address + (address.find("?p=") == std::string::npos ? "?p=" : "") + params;
  }
  std::string dest = core::trimControl(nfe.Dest.idEstrangeiro.empty() ? pd::onlyDigits(nfe.Dest.CNPJCPF)
                                                                      : nfe.Dest.idEstrangeiro);
  // A veqr000 from an older document is handled as version 1 here, together with veqr100.
  return qrCodeV1V2(v == TpcnVersaoQrCode::veqr200 ? 2 : 1, nfe, ide.cUF, ide.tpAmb, key, dest, ide.dEmi,
                    nfe.Total.ICMSTot.vNF, nfe.Total.ICMSTot.vICMS, nfe.signature.DigestValue, v);
}

std::string TZAZiNFe::GetURLQRCode(int cUF, TZAZiTipoAmbiente tipoAmbiente, const std::string& chaveNFe,
                                   const std::string& destinatario, core::DateTime dataHoraEmissao,
                                   core::Currency valorTotalNF, core::Currency valorTotalICMS,
                                   const std::string& digestValue, double versao) {
  bool ok = false;
  TpcnVersaoQrCode v = AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, DblToVersaoDF(ok, versao));
  // An empty document stands in for the missing one. It carries no issue offset, so the time is
  // written in the zone of the state.
  TNFe none;
  return qrCodeV1V2(v < TpcnVersaoQrCode::veqr200 ? 1 : 2, none, cUF, tipoAmbiente, pd::onlyDigits(chaveNFe),
                    core::trimControl(destinatario), dataHoraEmissao, valorTotalNF, valorTotalICMS, digestValue, v);
}

// Builds 35 digits and a check digit: state 2, emission type 1, recipient 14, total 14, one flag
// each for ICMS and ST, and day 2.
std::string TZAZiNFe::GerarChaveContingencia(const TNFe& nfe) const {
  std::string k;
  const TIde& ide = nfe.Ide;
  bool foreign = nfe.Dest.EnderDest.UF == "EX";
  if (foreign) {
    k = "99";
  } else {
    // An outgoing note takes the state from the recipient's address and an incoming one from the
    // issuer's. It is the first two digits of the municipality code: 3550308 gives "35".
    int mun = ide.tpNF == TTipoNFe::tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun;
    std::string m = std::to_string(mun);
    k = m.size() >= 2 ? m.substr(0, 2) : std::string(2 - m.size(), '0') + m;
  }
  using TE = TZAZiTipoEmissao;
  bool contingency = ide.tpEmis == TE::teContingencia || ide.tpEmis == TE::teFSDA || ide.tpEmis == TE::teSVCAN ||
                     ide.tpEmis == TE::teSVCRS;
  k += contingency ? tpEmisToStr(ide.tpEmis) : "0";
  if (foreign) {
    k += std::string(14, '0');
  } else {
    std::string doc = core::trimControl(nfe.Dest.CNPJCPF);
    // Cutting to 14 characters keeps the padding count below from going under zero and wrapping
    // round to a huge length.
    if (doc.size() > 14) doc = doc.substr(0, 14);
    k += std::string(14 - doc.size(), '0') + doc;
  }
  // vNF × 100 rounded half to even.
  std::int64_t raw = nfe.Total.ICMSTot.vNF.raw();
  std::int64_t q = raw / 100, r = raw % 100;
  // Raw 12350 has quotient 123 and remainder 50 and goes up to the even 124; raw 12450 stays at
  // 124. This differs from money2, which always rounds a half away from zero.
  if (r > 50 || (r == 50 && (q % 2 != 0))) ++q;
  std::string value = std::to_string(q);
  k += std::string(value.size() < 14 ? 14 - value.size() : 0, '0') + value;
  // "1" stands for an amount other than zero and "2" for zero, here and for ST on the next line.
  k += nfe.Total.ICMSTot.vICMS.isZero() ? "2" : "1";
  k += nfe.Total.ICMSTot.vST.isZero() ? "2" : "1";
  int day = ide.dEmi.civil().day;
  k += (day < 10 ? "0" : "") + std::to_string(day);
  std::string digits = pd::onlyDigits(k);
  // Characters other than digits in the recipient's number leave fewer than 35 digits. The check
  // digit is then "0" without a calculation, which also keeps the loop below within bounds.
  if (digits.size() < 35) return k + "0";
  // Read from the right, the weights run from 2 to 9 and start again.
  static constexpr std::string_view weights = "43298765432987654329876543298765432";
  int sum = 0;
  for (std::size_t i = 0; i < 35; ++i) sum += (digits[i] - '0') * (weights[i] - '0');
  int rest = sum % 11;
  // A remainder of 5 gives 6. Remainders 0 and 1 would give 11 and 10, which are not single
  // digits, so both become 0.
  return k + std::to_string(rest < 2 ? 0 : 11 - rest);
}

// ---------------- the calls through the web services ----------------

bool TZAZiNFe::Enviar(std::int64_t lote, bool sincrono, bool zipado) {
  TWebServices& ws = WebServices();
  // Cleared before any check, so a refused call does not leave the answers of the previous batch
  // to be read as its own.
  ws.Enviar.Clear();
  ws.Retorno.Clear();
  if (NotasFiscais.Count() == 0) return !GerarException("ERRO: Nenhuma NF-e adicionada ao Lote");
  // The first note decides the model for the whole batch.
  TpcnModeloDF modelo = NotasFiscais.Items(0).NFe().Ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe;
  if (std::string excesso = TNFeRecepcao::ExcessoDeNotas(modelo, NotasFiscais.Count()); !excesso.empty())
    return !GerarException(excesso);
  // Signing comes first because the schema check then sees the document complete with its
  // signature. Either step throws on failure, and nothing is sent.
  NotasFiscais.Assinar();
  NotasFiscais.Validar();
  return ws.Envia(lote, sincrono, zipado);
}

bool TZAZiNFe::Consultar(const std::string& chave, bool extrairEventos) {
  if (NotasFiscais.Count() == 0 && core::trimControl(chave).empty())
    return !GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
  TNFeConsulta& c = WebServices().Consulta;
  c.ExtrairEventos = extrairEventos;
  if (!core::trimControl(chave).empty()) {
    // A given key replaces whatever is loaded: all notes in the list are discarded before the
    // query.
    NotasFiscais.Clear();
    c.SetNFeChave(chave);
    return c.Executar() || !GerarException(c.Msg);
  }
  for (std::size_t i = 0; i < NotasFiscais.Count(); ++i) {
    c.SetNFeChave(NotasFiscais.Items(i).NumID());
    // The loop stops only when GerarException returns true; if it returns false, the query goes on
    // with the next note.
    if (!c.Executar() && GerarException(c.Msg)) return false;
  }
  return true;
}

bool TZAZiNFe::Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie,
                          int numeroInicial, int numeroFinal) {
  // The document model comes from the settings, not from the loaded notes, so it must be set
  // correctly before the call.
  return WebServices().Inutiliza(cnpj, justificativa, ano, Configuracoes.Geral.ModeloDFCodigo(), serie, numeroInicial,
                                 numeroFinal);
}

}  // namespace orvane::dfe::nfe
