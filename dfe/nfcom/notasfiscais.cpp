/*
 * Takes one NFCom from its data to XML text, signature, schema validation, storage and printing,
 * and supplies the list that holds such documents. The writer and the reader are bound to the same
 * nfcom_, so what one fills the other writes out. The latest text is kept in xmlOriginal_ and the
 * signed one in xmlAssinado_, which Validar prefers. Data must be complete before Assinar, since a
 * later change is not covered by the signature. Settings, clock, signer, schemas and report belong
 * to the owner, which has to outlive its documents.
 */
#include "dfe/nfcom/notasfiscais.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/danfcomreport.h"
#include "dfe/nfcom/interchange/ini.h"
#include "dfe/nfcom/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

namespace {

const DocumentKind kNotaFiscal{"NFCom", "infNFCom", kNFComNamespace, "-NFCom.xml", "da nota", "Nenhuma NFCom carregada",
                               "XML da NFCom ilegível: ", {"NFCom"}, {"nfcomProc", "NFComProc", "procNFCom"}};

}  // namespace

// ---------------- TNotaFiscal ----------------

TNotaFiscal::TNotaFiscal(TZAZiNFCom& owner)
    : DocumentItem(owner, kNotaFiscal), owner_(owner), writer_(nfcom_), reader_(&nfcom_) {
  const TConfiguracoesNFCom& c = owner.Configuracoes;
  nfcom_.Ide.verProc = "ZAZiNFCom";
  nfcom_.Ide.modelo = 62;
  // Version, environment and emission form are taken once, at creation. A later change of the
  // settings does not reach the environment or emission form of existing documents, whereas
  // generate() reads the layout version afresh.
  nfcom_.infNFCom.Versao = VersaoNFComToDbl(c.Geral.VersaoDF());
  nfcom_.Ide.tpAmb = c.WebServices.Ambiente;
  nfcom_.Ide.tpEmis = c.Geral.FormaEmissao;
}

TNotaFiscal::~TNotaFiscal() = default;

// The result is never false: a failure can leave only as an exception. The XML is regenerated at
// once so that it matches the newly read data.
bool TNotaFiscal::LerArqIni(const std::string& iniText) {
  const TConfiguracoesNFCom& c = owner_.Configuracoes;
  TNFComIniReader leitor(nfcom_);
  leitor.VersaoDF = c.Geral.VersaoDF();
  // Production becomes 1 and any other environment 2.
  leitor.Ambiente = c.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 1 : 2;
  leitor.tpEmis = c.Geral.FormaEmissaoCodigo();
  leitor.LerIni(iniText);
  GerarXML();
  return true;
}

std::string TNotaFiscal::GerarNFComIni() const { return TNFComIniWriter(nfcom_).GravarIni(); }

bool TNotaFiscal::Confirmada() const { return TZAZiNFCom::CstatConfirmada(nfcom_.procNFCom.cStat); }
bool TNotaFiscal::Processada() const { return TZAZiNFCom::CstatProcessado(nfcom_.procNFCom.cStat); }
bool TNotaFiscal::Cancelada() const { return TZAZiNFCom::CstatCancelada(nfcom_.procNFCom.cStat); }

// Letters such as the prefix of the Id fall away; an empty Id gives an empty text.
std::string TNotaFiscal::NumID() const { return pd::onlyDigits(core::trimControl(nfcom_.infNFCom.ID)); }

void TNotaFiscal::generate() {
  const TConfiguracoesNFCom& c = owner_.Configuracoes;
  // Kept before writing because the writer may renew the Id; SeguirChave then needs both the old
  // and the new one.
  std::string oldId = nfcom_.infNFCom.ID;
  TNFComXmlWriterOptions& o = writer_.Opcoes;
  AplicarOpcoes(o);
  writer_.VersaoDF = c.Geral.VersaoDF();
  // Environment and emission form come from the document, not from the settings, so a document
  // that was loaded keeps its own.
  writer_.tpAmb = nfcom_.Ide.tpAmb;
  writer_.tpEmis = nfcom_.Ide.tpEmis;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  writer_.UsarRespTec(c.RespTec, c.Segredos);
  writer_.GerarXml();
  // White space inside the signed element counts towards its digest, so a signed document is
  // written without indentation whatever the settings say.
  bool isSigned = !nfcom_.Signature.DigestValue.empty();
  SetXMLOriginal(writer_.Document().toString(true, o.IdentarXML && !isSigned));
  SeguirChave(oldId, nfcom_.infNFCom.ID);
  alertas_ = writer_.Alertas();
}

std::string TNotaFiscal::GerarXML() {
  generate();
  return xmlOriginal_;
}

bool TNotaFiscal::LerXML(const std::string& xml) {
  // Both texts are saved because they are restored together if the reader throws.
  const std::string original = xmlOriginal_, assinado = xmlAssinado_;
  SetXMLOriginal(xml);
  reader_.Arquivo = xmlOriginal_;
  try {
    reader_.LerXml();
  } catch (...) {
    // A refused text changes neither the document nor its XML.
    xmlOriginal_ = original;
    xmlAssinado_ = assinado;
    throw;
  }
  return true;
}

void TNotaFiscal::Assinar() {
  const pd::XmlSigner& signer = owner_.Assinador();
  if (owner_.OnAntesDeAssinar) owner_.OnAntesDeAssinar();
  // Both of 14 characters: the issuer's CNPJ must be sound and of the certificate's company.
  const std::string cnpj = pd::lettersAndDigits(nfcom_.Emit.CNPJ), doCertificado = signer.certificate().cnpj();
  // When either number is not 14 characters long, both checks are skipped and the decision is left
  // to ConferirTitular.
  if (cnpj.size() == 14 && doCertificado.size() == 14) {
    if (!pd::validarCNPJ(cnpj)) owner_.Recusar("Erro CNPJ Documento: dígitos verificadores inválidos (" + cnpj + ")");
    // The first eight characters identify the company and the rest the branch: a certificate of
    // 12345678/0001 may sign for 12345678/0002.
    if (cnpj.compare(0, 8, doCertificado, 0, 8) != 0)
      owner_.Recusar("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
  }
  ConferirTitular(signer, nfcom_.Emit.CNPJ);
  // An earlier signature and QR code must be gone before generating, or the writer would find them
  // still in the model.
  nfcom_.Signature = TSignature{};
  nfcom_.infNFComSupl.qrCodNFCom.clear();
  generate();
  // The signer is given the writer's document tree, so indentation of the text just generated does
  // not matter.
  PreencherAssinatura(nfcom_.Signature, AssinarDocumento(signer, writer_.Document(), "Falha ao assinar a NFCom: "));
  nfcom_.infNFComSupl.qrCodNFCom = owner_.GetURLQRCode(nfcom_);
  // The QR code lies outside infNFCom: the signature stays valid.
  generate();
  // Taken after the second generation, so the signed text holds both the signature and the QR
  // code.
  xmlAssinado_ = xmlOriginal_;
  if (owner_.Configuracoes.Arquivos.Salvar) GravarAssinado();
}

void TNotaFiscal::Validar() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string elemento;
  try {
    elemento = ElementoNFCom(text);
  } catch (const std::exception& e) {
    // Validar relies on FalhaNosDados not returning; otherwise an empty element would go on to the
    // schema check.
    FalhaNosDados(e.what());
  }
  std::filesystem::path f = owner_.GerarNomeArqSchema(TLayOutNFCom::LayNFComRecepcao, nfcom_.infNFCom.Versao);
  std::error_code ec;
  // The error code overload turns an unreachable path into a missing schema instead of a file
  // system exception.
  if (f.empty() || !std::filesystem::is_regular_file(f, ec)) FalhaNosDados("schema da NFCom não encontrado: " + f.string());
  pd::SchemaCheck c = owner_.Schema(f)->validate(elemento);
  if (!c.valid) FalhaNosDados(c.message);
}

bool TNotaFiscal::ValidarRegrasdeNegocios() {
  std::string erros;
  core::DateTime limite = owner_.Relogio.agora().addMs(300 * 1000);
  // The limit itself passes: with the clock at 10:00:00, an emission at 10:05:00 is accepted and
  // one at 10:05:01 is refused.
  if (nfcom_.Ide.dhEmi > limite)
    erros += "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento\n";
  std::string r;
  if (!erros.empty()) r = "Erro(s) nas Regras de negócios da nota: " + std::to_string(nfcom_.Ide.nNF) + "\n" + erros;
  // Stored even when empty, which clears the message of an earlier check.
  erroRegrasdeNegocios_ = r;
  return erros.empty();
}

std::filesystem::path TNotaFiscal::PastaDoDocumento() const {
  const TArquivosConfNFCom& a = owner_.Configuracoes.Arquivos;
  return a.GetPathNFCom(a.EmissaoPathNFCom ? nfcom_.Ide.dhEmi : owner_.Relogio.agora(), nfcom_.Emit.CNPJ, "");
}

void TNotaFiscal::Imprimir() { owner_.DANFComOuErro().ImprimirDANFCom(&nfcom_); }
void TNotaFiscal::ImprimirPDF() { owner_.DANFComOuErro().ImprimirDANFComPDF(&nfcom_); }

std::string TNotaFiscal::PdfDoDocumento() {
  // A missing report yields an empty path here, while the printing methods go through
  // DANFComOuErro.
  if (!owner_.DANFCom()) return {};
  owner_.DANFCom()->ImprimirDANFComPDF(&nfcom_);
  return owner_.DANFCom()->ArquivoPDF();
}

// ---------------- TNotasFiscais ----------------

TNotasFiscais::TNotasFiscais(TZAZiNFCom& owner) : DocumentListOf(owner, kNotaFiscal), owner_(owner) {}

std::unique_ptr<DocumentItem> TNotasFiscais::Novo() { return std::make_unique<TNotaFiscal>(owner_); }

std::string TNotasFiscais::GerarIni() const { return Count() == 0 ? std::string() : Items(0).GerarNFComIni(); }

void TNotasFiscais::Imprimir() { owner_.DANFComOuErro().ImprimirDANFCom(nullptr); }
void TNotasFiscais::ImprimirCancelado() { owner_.DANFComOuErro().ImprimirDANFComCancelado(nullptr); }
void TNotasFiscais::ImprimirResumido() { owner_.DANFComOuErro().ImprimirDANFComResumido(nullptr); }
void TNotasFiscais::ImprimirPDF() { owner_.DANFComOuErro().ImprimirDANFComPDF(nullptr); }
void TNotasFiscais::ImprimirResumidoPDF() { owner_.DANFComOuErro().ImprimirDANFComResumidoPDF(nullptr); }
void TNotasFiscais::ImprimirPDF(std::ostream& saida) { owner_.DANFComOuErro().ImprimirDANFComPDF(saida, nullptr); }

}  // namespace orvane::dfe::nfcom
