/*
 * Takes one MDF-e from its model to XML text, signature, schema and rule checks, print and INI,
 * and back from XML or INI into the model. The writer and the reader are bound to the item's one
 * model object, so a key set by a generation is at once visible to the signing, the QR code and
 * the INI text. Generating, signing and INI import all go through generate(), which hands the
 * current configuration to the writer each time. Validar works on the stored text, so a manifest
 * must be generated, signed or loaded before it.
 */
#include "dfe/mdfe/manifestos.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "dfe/mdfe/interchange/inireader.h"
#include "dfe/mdfe/interchange/iniwriter.h"
#include "dfe/mdfe/rules/validarregras.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

namespace {

// One descriptor serves both the item and the list, so element names, file suffix and messages
// agree. The values are positional and must follow the member order of DocumentKind.
const DocumentKind kManifesto{"MDFe", "infMDFe", nullptr, "-mdfe.xml", "do Manifesto", "Nenhum MDFe carregado",
                              "XML do MDF-e inválido: ", {"MDFe"}, {"mdfeProc", "MDFeProc", "procMDFe"}};

}  // namespace

// ---------------- TManifesto ----------------

TManifesto::TManifesto(TZAZiMDFe& owner)
    : DocumentItem(owner, kManifesto), owner_(owner), writer_(mdfe_), reader_(&mdfe_) {
  // These defaults are copied once, when the item is created. A later change of the configuration
  // does not reach the fields through this constructor.
  const TConfiguracoesMDFe& c = owner.Configuracoes;
  mdfe_.Ide.verProc = "ZAZiMDFe";
  mdfe_.Ide.modelo = "58";
  mdfe_.infMDFe.versao = VersaoMDFeToDbl(c.Geral.VersaoDF);
  mdfe_.Ide.tpAmb = c.WebServices.Ambiente;
  mdfe_.Ide.tpEmis = c.Geral.FormaEmissao;
}

TManifesto::~TManifesto() = default;

bool TManifesto::Confirmado() const { return TZAZiMDFe::cStatConfirmado(mdfe_.procMDFe.cStat); }
bool TManifesto::Processado() const { return TZAZiMDFe::cStatProcessado(mdfe_.procMDFe.cStat); }
bool TManifesto::Cancelado() const { return TZAZiMDFe::cStatCancelado(mdfe_.procMDFe.cStat); }

// An Id of "MDFe" and 44 digits gives the 44 digits; an Id without digits gives an empty text,
// which GerarMDFeIni takes as "no key yet".
std::string TManifesto::NumID() const { return pd::onlyDigits(core::trimControl(mdfe_.infMDFe.Id)); }

void TManifesto::generate() {
  const TConfiguracoesMDFe& c = owner_.Configuracoes;
  // The old Id must be kept before GerarXml runs, because that run can put another key into the
  // model and SeguirChave needs both.
  std::string oldId = mdfe_.infMDFe.Id;
  AplicarOpcoes(writer_.Opcoes);
  writer_.VersaoDF = c.Geral.VersaoDF;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  try {
    writer_.UsarRespTec(c.RespTec, c.Segredos);
  } catch (const EZAZiException& e) {
    throw EZAZiMDFeException(e.what());
  }
  writer_.GerarXml();
  SeguirChave(oldId, mdfe_.infMDFe.Id);
  // Each run replaces the alerts of the one before, so after Assinar those of its second run
  // remain.
  alertas_ = writer_.Alertas();
}

std::string TManifesto::GerarXML() {
  generate();
  SetXMLOriginal(writer_.XmlText());
  return xmlOriginal_;
}

void TManifesto::Assinar() {
  const pd::XmlSigner& signer = owner_.Assinador();
  // The holder is checked before anything is cleared, so a refused certificate leaves the earlier
  // signature and QR code in the model.
  if (!owner_.OnAntesDeAssinar) ConferirTitular(signer, mdfe_.emit.CNPJCPF);
  // The first run gives the key the QR code names; the second writes the QR code
  // (outside infMDFe) and keeps the key.
  mdfe_.signature = TSignature{};
  // A manifest signed before still holds its old QR code and signature; both are emptied before
  // the first run reads the model.
  mdfe_.infMDFeSupl.qrCodMDFe.clear();
  generate();
  mdfe_.infMDFeSupl.qrCodMDFe = owner_.GetURLQRCode(mdfe_);
  generate();
  // Signing works on the writer's document, and the text kept next comes from that same document.
  // A generate() in between would rebuild it and lose the match.
  PreencherAssinatura(mdfe_.signature,
                      AssinarDocumento(signer, writer_.Document(), "Falha ao assinar o Manifesto: "));
  SetXMLOriginal(writer_.Document().toString(true, false));
  const TArquivosConfMDFe& a = owner_.Configuracoes.Arquivos;
  if (a.Salvar && !a.SalvarApenasMDFeProcessados) GravarAssinado();
}

void TManifesto::Validar() {
  // The signed text has precedence; the generated or loaded one is checked only while there is
  // none.
  const std::string& xml = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string documento;
  try {
    // Text that cannot be read and text without the element end alike: documento stays empty and
    // one message covers both.
    documento = ExtrairElemento(xml, "MDFe");
  } catch (const std::exception&) {
  }
  if (documento.empty()) FalhaNosDados("MDFe não encontrada no XML");

  // The modal group against the schema of its mode.
  TSchemaMDFe modal = TZAZiMDFe::IdentificaSchemaModal(xml);
  std::string tag = modal == TSchemaMDFe::schmdfeModalAereo          ? "aereo"
                    : modal == TSchemaMDFe::schmdfeModalAquaviario   ? "aquav"
                    : modal == TSchemaMDFe::schmdfeModalFerroviario  ? "ferrov"
                    : modal == TSchemaMDFe::schmdfeModalRodoviario   ? "rodo"
                                                                     : "";
  // The check starts as failed and only validate() replaces it, so an unknown mode, a missing
  // group and a missing schema file all end in this message.
  pd::SchemaCheck check{false, "Modal não encontrado no XML"};
  if (!tag.empty()) {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(documento);
    pd::XmlElement grupo = doc.root().find(tag);
    std::filesystem::path arquivo = owner_.GerarNomeArqSchemaModal(xml, mdfe_.infMDFe.versao);
    if (grupo && !arquivo.empty()) check = owner_.Schema(arquivo)->validate(grupo.standaloneXml());
  }
  if (!check.valid) FalhaNoModal(check.message);

  // The layout version comes from the model while the checked text is the stored one, so the two
  // must belong to the same manifest.
  std::filesystem::path arquivo = owner_.GerarNomeArqSchema(TLayOutMDFe::LayMDFeRecepcao, mdfe_.infMDFe.versao);
  if (arquivo.empty()) FalhaNosDados("Schema do MDF-e não encontrado na pasta de schemas.");
  check = owner_.Schema(arquivo)->validate(documento);
  if (!check.valid) FalhaNosDados(check.message);
}

bool TManifesto::ValidarRegrasdeNegocios() {
  const TConfiguracoesMDFe& c = owner_.Configuracoes;
  TMDFeValidarRegras regras(mdfe_);
  regras.VersaoDF = c.Geral.VersaoDF;
  regras.Ambiente = c.WebServices.Ambiente;
  regras.tpEmis = c.Geral.FormaEmissaoCodigo();
  regras.CodigoUF = c.WebServices.UFCodigo();
  regras.UF = c.WebServices.UF;
  bool ok = regras.Validar(owner_.Relogio.agora());
  // The messages are taken over after a passed run too, so those of an earlier failure do not
  // linger.
  erroRegrasdeNegocios_ = regras.Erros;
  return ok;
}

bool TManifesto::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  // The reader gets the stored text and not the argument, so model and kept text come from the
  // same string. The text is stored first and stays when the read fails.
  reader_.Arquivo = xmlOriginal_;
  try {
    return reader_.LerXml();
  } catch (const EZAZiMDFeException&) {
    throw;
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(std::string("XML do MDF-e inválido: ") + e.what());
  }
}

std::filesystem::path TManifesto::PastaDoDocumento() const {
  const TArquivosConfMDFe& a = owner_.Configuracoes.Arquivos;
  // Without the emission-date option a default-built date is passed, and GetPathMDFe decides what
  // that means for the folder.
  return a.GetPathMDFe(a.EmissaoPathMDFe ? mdfe_.Ide.dhEmi : core::DateTime(), mdfe_.emit.CNPJCPF, mdfe_.emit.IE);
}

namespace {

// Gives the four print methods one common refusal when no print component is attached.
// PdfDoDocumento does its own test, since there a missing component means an empty path.
TZAZiMDFeDAMDFeClass& damdfeDe(TZAZiMDFe& owner) {
  if (!owner.DAMDFE()) throw EZAZiMDFeException("Componente DAMDFE não associado.");
  return *owner.DAMDFE();
}

}  // namespace

void TManifesto::Imprimir() { damdfeDe(owner_).ImprimirDAMDFe(&mdfe_); }
void TManifesto::ImprimirPDF() { damdfeDe(owner_).ImprimirDAMDFePDF(&mdfe_); }

std::string TManifesto::GerarMDFeIni() {
  // The INI writer refuses a manifest without a valid key, so one is generated first. With digits
  // already in the Id no new generation takes place.
  if (NumID().empty()) GerarXML();
  try {
    return TMDFeIniWriter(mdfe_).GravarIni();
  } catch (const EZAZiMDFeException&) {
    throw;
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(e.what());
  }
}

bool TManifesto::LerArqIni(const std::string& iniText) {
  const TConfiguracoesMDFe& c = owner_.Configuracoes;
  TMDFeIniReader leitor(mdfe_);
  leitor.VersaoDF = c.Geral.VersaoDF;
  // The INI reader takes the environment as a number: production gives 1, any other value 2.
  leitor.Ambiente = c.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 1 : 2;
  leitor.tpEmis = c.Geral.FormaEmissaoCodigo();
  try {
    leitor.LerIni(iniText);
  } catch (const EZAZiMDFeException&) {
    throw;
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(e.what());
  }
  // The XML is generated from the model just filled, outside the try because generate() raises its
  // own type. The method returns only true; failures leave as exceptions.
  GerarXML();
  return true;
}

std::string TManifesto::PdfDoDocumento() {
  if (!owner_.DAMDFE()) return {};
  owner_.DAMDFE()->ImprimirDAMDFePDF(&mdfe_);
  return owner_.DAMDFE()->ArquivoPDF();
}

// ---------------- TManifestos ----------------

TManifestos::TManifestos(TZAZiMDFe& owner) : DocumentListOf(owner, kManifesto), owner_(owner) {}

// The item keeps a reference to the component, which therefore has to outlive it.
std::unique_ptr<DocumentItem> TManifestos::Novo() { return std::make_unique<TManifesto>(owner_); }

// Null in place of one model leaves the choice of manifests to the print component.
void TManifestos::Imprimir() { damdfeDe(owner_).ImprimirDAMDFe(nullptr); }
void TManifestos::ImprimirPDF() { damdfeDe(owner_).ImprimirDAMDFePDF(nullptr); }

std::string TManifestos::GerarIni() { return Count() == 0 ? std::string() : Items(0).GerarMDFeIni(); }

}  // namespace orvane::dfe::mdfe
