/*
 * Keeps CT-e documents from creation to printing: each Conhecimento holds one TCTe that its writer
 * and reader share, and the list creates such documents with the component's settings. Text
 * generated or loaded goes to xmlOriginal_; signing generates the document again and copies the
 * result to xmlAssinado_, which schema validation prefers. Sign before validating when the signed
 * form is what must be checked. Certificate, schemas, settings and print component all come from
 * the owning component, which must outlive its documents.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/dactereport.h"
#include "dfe/cte/interchange/iniwriter.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

// Pads with zeros on the left but never cuts: 7 at width 2 gives 07, 123 at width 2 stays 123. A
// negative value counts as 0.
std::string padConhecimento(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// The document of each model and its processed forms.
const DocumentKind kConhecimento{"CTe", "infCte", nullptr, "-cte.xml", "do Conhecimento", "Nenhum CTe carregado",
                                 "XML do CT-e ilegível: ", {"CTe", "CTeOS", "GTVe", "CTeSimp"},
                                 {"cteProc", "procCTe", "cteOSProc", "procCTeOS", "GTVeProc", "procGTVe",
                                  "cteSimpProc", "procCTeSimp"}};

}  // namespace

// ---------------- Conhecimento ----------------

Conhecimento::Conhecimento(TZAZiCTe& owner)
    : DocumentItem(owner, kConhecimento), owner_(owner), writer_(cte_), reader_(&cte_) {
  // The settings are copied when the document is created. Changing the component's model,
  // environment or form of emission afterwards does not alter this document, which is why Assinar
  // compares the models again.
  const TConfiguracoesCTe& c = owner.Configuracoes;
  TIde& ide = cte_.ide;
  ide.tpCTe = TpcteTipoCTe::tcNormal;
  ide.verProc = "ZAZiCTe";
  ide.indGlobalizado = TIndicador::tiNao;
  cte_.infCTeNorm.infCteSub.indAlteraToma = TIndicador::tiNao;
  cte_.infCteSub.indAlteraToma = TIndicador::tiNao;
  ide.modelo = c.Geral.ModeloDFCodigo();
  // Modelo() recognises a simplified CT-e by this type alone; without it the document would count
  // as an ordinary CT-e and Assinar would refuse it.
  if (c.Geral.ModeloDF() == TModeloCTe::moCTeSimp) ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
  cte_.infCTe.versao = VersaoCTeToDbl(c.Geral.VersaoDF);
  ide.tpAmb = c.WebServices.Ambiente;
  ide.tpEmis = c.Geral.FormaEmissao;
  if (owner.DACTE()) ide.tpImp = owner.DACTE()->TipoDACTE();
}

Conhecimento::~Conhecimento() = default;

bool Conhecimento::Confirmado() const { return TZAZiCTe::cStatConfirmado(cte_.procCTe.cStat); }
bool Conhecimento::Processado() const { return TZAZiCTe::cStatProcessado(cte_.procCTe.cStat); }
bool Conhecimento::Cancelado() const { return TZAZiCTe::cStatCancelado(cte_.procCTe.cStat); }

// Everything but digits is dropped, so an Id of CTe followed by the key gives the bare key, and an
// empty Id gives an empty text.
std::string Conhecimento::NumID() const { return pd::onlyDigits(core::trimControl(cte_.infCTe.Id)); }

// Numbers 64 and 67 decide before the type is looked at. Any other number, even one not filled in,
// leads to the simplified or the ordinary CT-e.
TModeloCTe Conhecimento::Modelo() const {
  if (cte_.ide.modelo == 64) return TModeloCTe::moGTVe;
  if (cte_.ide.modelo == 67) return TModeloCTe::moCTeOS;
  if (cte_.ide.tpCTe == TpcteTipoCTe::tcCTeSimp || cte_.ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
    return TModeloCTe::moCTeSimp;
  return TModeloCTe::moCTe;
}

// Writes cte_ as XML and replaces xmlOriginal_. GerarXML, LerArqIni and Assinar all pass through
// here, so writer options have to be set in this method to hold for each of them.
void Conhecimento::generate() {
  const TConfiguracoesCTe& c = owner_.Configuracoes;
  // Kept before the writer runs, since GerarXml may give the document a new key; SeguirChave then
  // receives both the old and the new Id.
  std::string oldId = cte_.infCTe.Id;
  TCTeXmlWriterOptions& o = writer_.Opcoes;
  AplicarOpcoes(o);
  bool ok = false;
  TVersaoCTe v = DblToVersaoCTe(ok, cte_.infCTe.versao);
  // A version number that DblToVersaoCTe does not recognise falls back to the configured version.
  writer_.VersaoDF = ok ? v : c.Geral.VersaoDF;
  writer_.ModeloDF = Modelo();
  writer_.tpAmb = cte_.ide.tpAmb;
  writer_.tpEmis = cte_.ide.tpEmis;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  writer_.UsarRespTec(c.RespTec, c.Segredos);
  writer_.GerarXml();
  // Indentation adds whitespace inside the signed element and would invalidate its digest, so a
  // document carrying a signature is written without it whatever IdentarXML says.
  bool isSigned = !cte_.signature.DigestValue.empty();
  SetXMLOriginal(writer_.Document().toString(true, o.IdentarXML && !isSigned));
  SeguirChave(oldId, cte_.infCTe.Id);
  alertas_ = writer_.Alertas();
}

std::string Conhecimento::GerarXML() {
  generate();
  return xmlOriginal_;
}

// The reader works on the stored text, so the fields and xmlOriginal_ come from the same string.
bool Conhecimento::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  reader_.Arquivo = xmlOriginal_;
  return reader_.LerXml();
}

bool Conhecimento::LerArqIni(const std::string& ini) {
  TCTeIniReader r(cte_);
  const TConfiguracoesCTe& c = owner_.Configuracoes;
  r.VersaoDF = c.Geral.VersaoDF;
  r.Ambiente = c.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 1 : 2;
  r.tpEmis = c.Geral.FormaEmissaoCodigo();
  r.LerIni(ini);
  // The model read from the file is written back to the component's settings. This keeps Assinar
  // from refusing the document, but it also changes the model for documents created later and for
  // the service that Enviar picks. A model other than 57, 64 or 67 leaves the settings alone.
  TGeralConfCTe& g = owner_.Configuracoes.Geral;
  if (cte_.ide.modelo == 57)
    g.SetModeloDF(Modelo() == TModeloCTe::moCTeSimp ? TModeloCTe::moCTeSimp : TModeloCTe::moCTe);
  else if (cte_.ide.modelo == 64) g.SetModeloDF(TModeloCTe::moGTVe);
  else if (cte_.ide.modelo == 67) g.SetModeloDF(TModeloCTe::moCTeOS);
  // Generates at once, so that xmlOriginal_ reflects the imported fields. The result is always
  // true; problems surface as exceptions or in the document's alerts.
  GerarXML();
  return true;
}

std::string Conhecimento::GerarCTeIni() const { return TCTeIniWriter(cte_).GravarIni(); }

void Conhecimento::Assinar() {
  // The document is signed under its own root; a document of another model than the
  // configured one would go to another model's service.
  TModeloCTe configurado = owner_.Configuracoes.Geral.ModeloDF();
  if (Modelo() != configurado)
    throw EZAZiCTeException("O documento é um " + Raiz() + " e o componente está configurado para " +
                            ModeloCTeToNome(configurado) + ".");
  const pd::XmlSigner& signer = owner_.Assinador();
  // The certificate is always the issuer's (its CNPJ base), whatever runs before signing.
  if (owner_.OnAntesDeAssinar) owner_.OnAntesDeAssinar();
  // Runs after the hook, so a certificate or issuer changed there is the one compared.
  ConferirTitular(signer, cte_.emit.CNPJ);
  // An old signature must go before the document is generated, or it would be written into the
  // tree that is about to be signed.
  cte_.signature = TSignature{};
  generate();
  // The signature is made on the writer's tree, not on the text, and its values are copied into
  // cte_ so that the next generate() writes them out.
  PreencherAssinatura(cte_.signature, AssinarDocumento(signer, writer_.Document(), "Falha ao assinar o CT-e: "));
  // Built after the first generate(), when cte_ already holds the key and the signature that
  // belong to this text.
  cte_.infCTeSupl.qrCodCTe = owner_.GetURLQRCode(cte_);
  generate();  // the QR code lies outside infCte: the signature stays valid
  // Reached only when every step before succeeded. From here on Validar works on this text.
  xmlAssinado_ = xmlOriginal_;
  const TArquivosConfCTe& a = owner_.Configuracoes.Arquivos;
  if (a.Salvar && !a.SalvarApenasCTeProcessados) GravarAssinado();
}

// Checks the modal group against its own schema first, then the whole document against the schema
// of its layout. The text comes from the stored XML, but model, version and type come from the
// fields of cte_, so the two must describe the same document.
void Conhecimento::Validar() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  TModeloCTe m = Modelo();
  TLayOutCTe layout = m == TModeloCTe::moGTVe    ? TLayOutCTe::LayCTeRecepcaoGTVe
                      : m == TModeloCTe::moCTeOS ? TLayOutCTe::LayCTeRecepcaoOS
                      : m == TModeloCTe::moCTeSimp ? TLayOutCTe::LayCTeRecepcaoSimp
                                                 : TLayOutCTe::LayCTeRecepcao;
  std::string raiz = ModeloCTeToNome(m);
  pd::XmlDocument doc;
  pd::XmlElement el;
  try {
    doc = pd::XmlDocument::parseUntrusted(text);
    // The text may be the bare document or a processed form: with CTe as the expected name, a CTe
    // root is used directly and one inside cteProc is searched for.
    el = doc.root().name() == raiz ? doc.root() : doc.root().find(raiz);
  } catch (const std::exception& e) {
    FalhaNosDados(e.what());
  }
  if (!el) FalhaNosDados(raiz + " não encontrada no XML");
  double versao = cte_.infCTe.versao;
  using T = TpcteTipoCTe;
  T t = cte_.ide.tpCTe;
  // Only these four types can have a modal group to check.
  bool normal = t == T::tcNormal || t == T::tcSubstituto || t == T::tcCTeSimp || t == T::tcSubstCTeSimpl;
  // Model 57 is checked for every modal, model 67 only for road transport that is not transport of
  // valuables, and model 64 not at all.
  bool comModal = normal && (cte_.ide.modelo == 57 || (cte_.ide.modelo == 67 && cte_.ide.modal == TModal::mdRodoviario &&
                                                       cte_.ide.tpServ != TpcteTipoServico::tsTranspValores));
  std::string elementText = el.standaloneXml();
  if (comModal) {
    pd::XmlElement inf = el.find("infModal");
    // The modal's data is the first child of infModal and is validated as a document of its own,
    // apart from the CT-e around it.
    pd::XmlElement modal = inf ? inf.firstChild() : pd::XmlElement();
    std::filesystem::path f = owner_.GerarNomeArqSchemaModal(elementText, versao);
    std::error_code ec;
    if (!modal) FalhaNoModal("infModal não encontrado no XML");
    if (!std::filesystem::is_regular_file(f, ec)) FalhaNoModal("schema " + f.filename().string() + " não encontrado");
    pd::SchemaCheck c = owner_.Schema(f)->validate(modal.standaloneXml());
    if (!c.valid) FalhaNoModal(c.message);
  }
  // An empty path means that no schema was found for this layout and version; that is reported as
  // a failure rather than skipped.
  std::filesystem::path f = owner_.GerarNomeArqSchema(layout, versao);
  if (f.empty()) FalhaNosDados("schema do " + raiz + " não encontrado");
  pd::SchemaCheck c = owner_.Schema(f)->validate(elementText);
  if (!c.valid) FalhaNosDados(c.message);
}

// Collects every broken rule instead of stopping at the first. The text stays in
// erroRegrasdeNegocios_, and a run without findings empties it.
bool Conhecimento::ValidarRegrasdeNegocios() {
  // The document as it stands (generated or loaded): its key is checked, not rewritten.
  const TConfiguracoesCTe& c = owner_.Configuracoes;
  const TIde& ide = cte_.ide;
  std::string r;
  // The key holds year and month of emission, the year as two digits: 2026 % 100 gives 26.
  core::CivilDateTime d = ide.dhEmi.civil();
  // Rule 502: the key the fields make, all 44 digits.
  std::string esperada = pd::montarChaveAcesso(ide.cUF, d.year % 100, d.month, pd::onlyDigits(cte_.emit.CNPJ),
                                               ide.modelo, ide.serie, ide.nCT, std::stoi(tpEmisToStr(ide.tpEmis)),
                                               ide.cCT);
  if (esperada != NumID())
    r += "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes\n";
  if (!pd::validarCodigoNumerico(ide.cCT, ide.nCT)) r += "897-Rejeição: Código numérico em formato inválido \n";
  if (ide.tpAmb != c.WebServices.Ambiente)
    r += "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente do CT-e difere do "
         "ambiente do Web Service)\n";
  // Series 889 passes, 890 is reported.
  if (ide.serie > 889) r += "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)\n";
  // A municipality code starts with its state's code: 3550308 gives 35, compared with the
  // configured state as two digits. A code left at 0 gives the single digit 0 and is reported.
  std::string mun = std::to_string(cte_.emit.enderEmit.cMun);
  if (mun.substr(0, 2) != padConhecimento(c.WebServices.UFCodigo(), 2))
    r += "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\n";
  // The heading is added only when a rule failed, since an empty text is what signals success.
  if (!r.empty()) r = "Erro(s) nas Regras de negócios do Conhecimento: " + std::to_string(ide.nCT) + "\n" + r;
  erroRegrasdeNegocios_ = r;
  return r.empty();
}

std::filesystem::path Conhecimento::PastaDoDocumento() const {
  const TArquivosConfCTe& a = owner_.Configuracoes.Arquivos;
  // With EmissaoPathCTe the folder follows the emission date; otherwise a default DateTime is
  // passed and GetPathCTe decides.
  return a.GetPathCTe(a.EmissaoPathCTe ? cte_.ide.dhEmi : core::DateTime(), cte_.emit.CNPJ, cte_.emit.IE, 0, &owner_);
}

void Conhecimento::Imprimir() { owner_.DACTEOuErro().ImprimirDACTE(&cte_); }
void Conhecimento::ImprimirPDF() { owner_.DACTEOuErro().ImprimirDACTEPDF(&cte_); }

// Prints the PDF anew on each call and returns its path. Without a print component it returns an
// empty text, whereas ImprimirPDF goes through DACTEOuErro.
std::string Conhecimento::PdfDoDocumento() {
  TZAZiDFeDACTeReport* d = owner_.DACTE();
  if (!d) return {};
  // The file the print component wrote (none when it wrote nothing).
  d->ImprimirDACTEPDF(&cte_);
  return d->ArquivoPDF();
}

// ---------------- TConhecimentos ----------------

TConhecimentos::TConhecimentos(TZAZiCTe& owner) : DocumentListOf(owner, kConhecimento), owner_(owner) {}

std::unique_ptr<DocumentItem> TConhecimentos::Novo() { return std::make_unique<Conhecimento>(owner_); }

// Only the first document is written, however many are loaded; an empty list gives an empty text.
std::string TConhecimentos::GerarIni() const { return Count() == 0 ? std::string() : Items(0).GerarCTeIni(); }

void TConhecimentos::Imprimir() { owner_.DACTEOuErro().ImprimirDACTE(nullptr); }
void TConhecimentos::ImprimirPDF() { owner_.DACTEOuErro().ImprimirDACTEPDF(nullptr); }

}  // namespace orvane::dfe::cte
