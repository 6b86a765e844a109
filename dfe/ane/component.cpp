/*
 * Holds the documents to endorse and drives their exchange with the insurer. A loaded text is
 * checked as XML and handed to the provider, which fills the document's ANe and Xml; Enviar then
 * lets the provider work on WebService.Enviar and copies the outcome back into the document. An
 * insurer has to be selected first, because reading, generating, sending and querying refuse to
 * work without a provider. The certificate, the signer and the service table are obtained on first
 * use and then kept.
 */
#include "dfe/ane/component.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "dfe/common/leitura.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ane {

namespace pd = platform::dfe;

// A plain text search: Id="NFe3524" gives "3524". Without an Id the result is empty, and without a
// closing quote the digits are taken from the whole rest of the text.
std::string ChaveDoDocumento(const std::string& xml) {
  std::size_t p = xml.find("Id=\"");
  if (p == std::string::npos) return {};
  std::size_t fim = xml.find('"', p + 4);
  return SoDigitos(xml.substr(p + 4, fim == std::string::npos ? std::string::npos : fim - p - 4));
}

// ---- TDocumento

TDocumento::TDocumento(TZAZiANe& owner) : owner_(owner) {}

bool TDocumento::LerXML(const std::string& xml) {
  if (!owner_.Provider()) throw EZAZiANeException("Nenhuma seguradora selecionada");
  std::string tratado;
  bool ok = owner_.Provider()->LerXML(xml, ANe, tratado);
  // Xml takes the provider's treated text even when the provider answers false.
  Xml = tratado;
  return ok;
}

std::string TDocumento::GerarXML() {
  if (!owner_.Provider()) throw EZAZiANeException("Nenhuma seguradora selecionada");
  owner_.Provider()->GerarXml(ANe, Xml, alertas_);
  return Xml;
}

std::string TDocumento::CalcularNomeArquivoCompleto(const std::string& nomeArquivo, const std::filesystem::path& pasta) {
  return (pasta / nomeArquivo).string();
}

bool TDocumento::GravarXML(const std::string& nomeArquivo, const std::filesystem::path& pathArquivo) {
  // A document that has no text yet is generated first; if the provider leaves Xml empty, no file
  // is written.
  if (Xml.empty()) GerarXML();
  if (Xml.empty()) return false;
  std::string nome = nomeArquivo;
  if (nome.empty()) {
    // Named after the endorsement protocol, else after the document's access key.
    std::string base = SoDigitos(owner_.WebService.Enviar.Protocolo);
    if (base.empty()) base = ChaveDoDocumento(ANe.xmlDFe);
    if (base.empty()) throw EZAZiANeException("ID Inválido. Impossível Salvar XML");
    nome = base + "-ANe.xml";
  }
  std::filesystem::path pasta = pathArquivo;
  const TArquivosConfANe& a = owner_.Configuracoes.Arquivos;
  if (pasta.empty())
    pasta = a.GetPathANe(owner_.Relogio.agora(), owner_.Configuracoes.Geral.CNPJEmitente, {});
  owner_.Gravar(nome, Xml, pasta);
  // Set after the write, so a write that throws leaves the previous name.
  NomeArq = CalcularNomeArquivoCompleto(nome, pasta);
  return true;
}

bool TDocumento::GravarStream(std::ostream& saida) {
  if (Xml.empty()) GerarXML();
  saida << Xml;
  return true;
}

void TDocumento::EnviarEmail(const std::string& para, const std::string& assunto,
                             const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                             const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo) {
  // Checked here as well as in the component, so that nothing is generated when there is no mail
  // link.
  if (!owner_.MAIL) throw EZAZiANeException("Componente ZAZiMail não associado");
  TMensagemDFe m{para, assunto, mensagem, cc, {}, replyTo, anexos};
  std::ostringstream xml;
  // Goes through GravarStream so that an empty Xml is generated before it is attached.
  GravarStream(xml);
  m.Documento = xml.str();
  std::string nome = std::filesystem::path(NomeArq).filename().string();
  if (nome.empty()) {
    std::string chave = ChaveDoDocumento(ANe.xmlDFe);
    // With neither a file name nor a key the attachment is called documento-ANe.xml.
    nome = (chave.empty() ? std::string("documento") : chave) + "-ANe.xml";
  }
  m.NomeDocumento = nome;
  owner_.EnviarEmail(m);
}

// ---- TDocumentos

TDocumento& TDocumentos::New() { return *items_.emplace_back(std::make_unique<TDocumento>(owner_)); }

void TDocumentos::GerarANe() {
  for (auto& d : items_) d->GerarXML();
}

bool TDocumentos::LoadFromString(const std::string& xml, bool gerarANe) {
  // A text that is no XML is refused before a document is added; a refusal while
  // reading leaves no half-read document behind.
  try {
    // The parsed result is dropped; the call serves only as a check.
    pd::XmlDocument::parseUntrusted(xml);
  } catch (const std::exception& e) {
    throw EZAZiANeException(std::string("XML do documento inválido: ") + e.what());
  }
  New();
  try {
    items_.back()->LerXML(xml);
    if (gerarANe) items_.back()->GerarXML();
  } catch (...) {
    // Removes just the document added above; those loaded earlier stay.
    items_.pop_back();
    throw;
  }
  return Count() > 0;
}

bool TDocumentos::LoadFromStream(std::istream& in, bool gerarANe) {
  // seekg fails on a stream whose fail bit is set, so the state is cleared before going back to
  // the start. The text is read from its beginning whatever was consumed before.
  in.clear();
  in.seekg(0);
  return LoadFromString(leitura::TextoDoFluxo(in), gerarANe);
}

bool TDocumentos::LoadFromFile(const std::filesystem::path& arquivo, bool gerarANe) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw EZAZiANeException("Arquivo não encontrado: " + arquivo.string());
  // Only documents added by this call get the file's name, which EnviarEmail later uses for the
  // attachment.
  std::size_t antes = Count();
  if (!LoadFromStream(in, gerarANe)) return false;
  for (std::size_t i = antes; i < Count(); ++i) items_[i]->NomeArq = arquivo.string();
  return true;
}

bool TDocumentos::GravarXML(const std::filesystem::path& pathNomeArquivo) {
  bool ok = true;
  for (auto& d : items_) {
    // An empty path gives an empty name and folder, so the document falls back on its own
    // defaults. The first document that returns false ends the loop.
    ok = d->GravarXML(pathNomeArquivo.filename().string(), pathNomeArquivo.parent_path());
    if (!ok) break;
  }
  return ok;
}

// ---- TZAZiANe

TZAZiANe::TZAZiANe() : Configuracoes(this), Documentos(*this) {}

TZAZiANe::~TZAZiANe() = default;

// The handler runs only on a real change and after the new status is stored, so it can read it
// through Status().
void TZAZiANe::SetStatus(TStatusZAZiANe status) {
  if (status == status_) return;
  status_ = status;
  if (OnStatusChange) OnStatusChange();
}

// GerarException may return instead of throwing, so a caller that needs exactly one document has
// to test the count again, as Enviar does.
void TZAZiANe::verificarQuantidade(TTipoDoc tipo) {
  const char* nome = nullptr;
  switch (tipo) {
    case TTipoDoc::tdNFe: nome = "NF-e"; break;
    case TTipoDoc::tdCTe: nome = "CT-e"; break;
    case TTipoDoc::tdMDFe: nome = "MDF-e"; break;
    case TTipoDoc::tdAddBackMail: nome = "documento"; break;
  }
  const std::string n = nome;
  if (Documentos.Count() == 0) {
    GerarException("ERRO: Nenhum " + n + " adicionado");
  } else if (Documentos.Count() > 1) {
    GerarException("ERRO: Conjunto de " + n + " transmitidos (máximo de 1 " + n + ") excedido. Quantidade atual: " +
                   std::to_string(Documentos.Count()));
  }
}

void TZAZiANe::EnviarEmail(const TMensagemDFe& mensagem) {
  if (!MAIL) throw EZAZiANeException("Componente ZAZiMail não associado");
  // The callback turns the sending flag into the status: true gives stANeEmail, false stANeIdle.
  EnviarPeloMail(mensagem, [this](bool enviando) { SetStatus(enviando ? TStatusZAZiANe::stANeEmail : TStatusZAZiANe::stANeIdle); });
}

bool TZAZiANe::AverbarNFe() {
  verificarQuantidade(TTipoDoc::tdNFe);
  return true;
}
bool TZAZiANe::AverbarCTe() {
  verificarQuantidade(TTipoDoc::tdCTe);
  return true;
}
bool TZAZiANe::DeclararMDFe() {
  verificarQuantidade(TTipoDoc::tdMDFe);
  return true;
}

bool TZAZiANe::Enviar() {
  verificarQuantidade(Configuracoes.Geral.TipoDoc);
  if (Documentos.Count() != 1) return false;  // the log handler took the refusal
  if (!provider_) throw EZAZiANeException("Nenhuma seguradora selecionada");
  WebService.Enviar.Clear();
  // The provider's flow sets Sucesso to true but does not reset it before the exchange, so an old
  // true must not survive to this point.
  WebService.Enviar.Sucesso = false;
  provider_->Enviar();
  TANeEnviarResponse& r = WebService.Enviar;
  // The document keeps what went to the insurer and what came back.
  TDocumento& d = Documentos[0];
  // The answer is preferred to the request; when neither exists, Xml keeps its text. ANe.xmlDFe is
  // not touched, so the original document remains available.
  if (!r.ArquivoRetorno.empty()) d.Xml = r.ArquivoRetorno;
  else if (!r.ArquivoEnvio.empty()) d.Xml = r.ArquivoEnvio;
  return r.Sucesso;
}

bool TZAZiANe::Consultar(const std::string& chave) {
  if (!provider_) throw EZAZiANeException("Nenhuma seguradora selecionada");
  WebService.Consultar.Clear();
  WebService.Consultar.Sucesso = false;
  // Stored after Clear, so that clearing the old answer cannot drop the new key.
  WebService.Consultar.Chave = chave;
  provider_->Consultar();
  return WebService.Consultar.Sucesso;
}

// The settings are written before SetProvider, which picks the class by the insurer in them; the
// provider's configuration also copies VersaoDF.
void TZAZiANe::SetSeguradora(TSeguradora seguradora, TVersaoANe versao) {
  Configuracoes.Geral.SetSeguradora(seguradora);
  Configuracoes.Geral.VersaoDF = versao;
  if (seguradora != TSeguradora::segNenhum) SetProvider();
}

void TZAZiANe::SetProvider() {
  // Released first, so if building the new provider throws, none is left rather than that of the
  // former insurer.
  provider_.reset();
  provider_ = TZAZiANeProviderManager::GetProvider(*this);
}

void TZAZiANe::LerSeguradoras() {
  // Later changes to the folder or to the override file have no effect once the table has been
  // read.
  if (tabelaLida_) return;
  std::filesystem::path pasta = Configuracoes.WebServices.PathServicos;
  if (pasta.empty()) pasta = defaultServicesFolder();
  tabela_ = TIniFile::load(pasta / "servicos.ini");
  // The override file's insurer sections win over the shipped table.
  if (!Configuracoes.WebServices.ArquivoServicos.empty()) {
    TIniFile extra = TIniFile::load(Configuracoes.WebServices.ArquivoServicos);
    for (TSeguradora s : {TSeguradora::segATM, TSeguradora::segELT, TSeguradora::segPortoSeguro}) {
      const std::string secao = SeguradoraToStr(s);
      // Merges key by key: an override holding only HomEnviar for ATM leaves the shipped ProEnviar
      // in force. Keys outside the three insurer sections are not taken over.
      for (const std::string& k : extra.Keys(secao)) tabela_.WriteString(secao, k, extra.ReadString(secao, k, ""));
    }
  }
  // Set last, so a load that throws is tried again on the next call.
  tabelaLida_ = true;
}

// Turns the platform's DfeError into the component's own exception, so callers handle one type.
std::string TZAZiANe::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    return pd::resolveSecret(Configuracoes.Segredos, referencia, oQue);
  } catch (const pd::DfeError& e) {
    throw EZAZiANeException(e.what());
  }
}

void TZAZiANe::SetCertificado(std::shared_ptr<const pd::Certificate> certificate) {
  certificate_ = std::move(certificate);
  // The signer was built with the previous certificate; the next Assinador call makes a new one.
  signer_.reset();
}

// The first certificate obtained is kept, so later changes to the certificate settings do not show
// until SetCertificado is called with null. The password is resolved inside the callback, that is,
// only if loading asks for it.
std::shared_ptr<const pd::Certificate> TZAZiANe::Certificado() {
  if (certificate_) return certificate_;
  certificate_ = CertificadoDasFontes(
      [this] { return Segredo(Configuracoes.Certificados.Senha, "a senha do certificado"); });
  return certificate_;
}

// Looks only at whether a certificate is set or a source is configured; it loads nothing, so true
// does not promise that Certificado will succeed.
bool TZAZiANe::TemCertificado() const {
  const TCertificadosConf& c = Configuracoes.Certificados;
  return certificate_ || !c.DadosPFX.empty() || !c.ArquivoPFX.empty() || !c.NumeroSerie.empty();
}

// The returned reference is valid until SetCertificado drops the signer.
const pd::XmlSigner& TZAZiANe::Assinador() {
  if (signer_) return *signer_;
  signer_ = std::make_unique<pd::XmlSigner>(Certificado());
  return *signer_;
}

}  // namespace orvane::dfe::ane
