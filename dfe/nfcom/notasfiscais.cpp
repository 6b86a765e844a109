#include "dfe/nfcom/notasfiscais.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/danfcomreport.h"
#include "dfe/nfcom/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

namespace {

bool temAssinatura(const std::string& text) {
  return core::lowerAscii(text).find("<signature") != std::string::npos;
}

// The text without a leading byte-order mark and decoded as UTF-8 when it says so (our
// texts are UTF-8 already; a Windows-1252 text is taken over to UTF-8).
std::string semBOM(std::string text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

}  // namespace

// ---------------- TNotaFiscal ----------------

TNotaFiscal::TNotaFiscal(TZAZiNFCom& owner) : owner_(owner), writer_(nfcom_), reader_(&nfcom_) {
  const TConfiguracoesNFCom& c = owner.Configuracoes;
  nfcom_.Ide.verProc = "ZAZiNFCom";
  nfcom_.Ide.modelo = 62;
  nfcom_.infNFCom.Versao = VersaoNFComToDbl(c.Geral.VersaoDF());
  nfcom_.Ide.tpAmb = c.WebServices.Ambiente;
  nfcom_.Ide.tpEmis = c.Geral.FormaEmissao;
}

TNotaFiscal::~TNotaFiscal() = default;

void TNotaFiscal::SetXMLOriginal(const std::string& text) {
  std::string head = core::lowerAscii(text.substr(0, 50));
  std::size_t enc = head.find("encoding");
  if (enc != std::string::npos && head.find("utf-8", enc) != std::string::npos) {
    xmlOriginal_ = text;
  } else {
    std::string body = text;
    std::size_t start = body.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && body.compare(start, 2, "<?") == 0) {
      std::size_t end = body.find("?>", start);
      body = end == std::string::npos ? std::string() : body.substr(end + 2);
    }
    xmlOriginal_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  }
  xmlAssinado_ = temAssinatura(xmlOriginal_) ? xmlOriginal_ : std::string();
}

const std::string& TNotaFiscal::XMLAssinado() {
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

bool TNotaFiscal::Confirmada() const { return TZAZiNFCom::CstatConfirmada(nfcom_.procNFCom.cStat); }
bool TNotaFiscal::Processada() const { return TZAZiNFCom::CstatProcessado(nfcom_.procNFCom.cStat); }
bool TNotaFiscal::Cancelada() const { return TZAZiNFCom::CstatCancelada(nfcom_.procNFCom.cStat); }

std::string TNotaFiscal::NumID() const { return pd::onlyDigits(core::trimControl(nfcom_.infNFCom.ID)); }

void TNotaFiscal::generate() {
  const TConfiguracoesNFCom& c = owner_.Configuracoes;
  std::string oldId = nfcom_.infNFCom.ID;
  TNFComXmlWriterOptions& o = writer_.Opcoes;
  o.FormatoAlerta = c.Geral.FormatoAlerta;
  o.RetirarAcentos = c.Geral.RetirarAcentos;
  o.RetirarEspacos = c.Geral.RetirarEspacos;
  o.IdentarXML = c.Geral.IdentarXML;
  o.NormatizarMunicipios = c.Arquivos.NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos.PathArquivoMunicipios.string();
  writer_.VersaoDF = c.Geral.VersaoDF();
  writer_.tpAmb = nfcom_.Ide.tpAmb;
  writer_.tpEmis = nfcom_.Ide.tpEmis;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  writer_.UsarRespTec(c.RespTec, c.Segredos);
  writer_.GerarXml();
  bool isSigned = !nfcom_.Signature.DigestValue.empty();
  SetXMLOriginal(writer_.Document().toString(true, o.IdentarXML && !isSigned));
  if (!NomeArq.empty() && nfcom_.infNFCom.ID != oldId)
    NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
  alertas_ = writer_.Alertas();
}

std::string TNotaFiscal::GerarXML() {
  generate();
  return xmlOriginal_;
}

bool TNotaFiscal::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  reader_.Arquivo = xmlOriginal_;
  reader_.LerXml();
  return true;
}

void TNotaFiscal::Assinar() {
  const pd::XmlSigner& signer = owner_.Assinador();
  if (owner_.OnAntesDeAssinar) owner_.OnAntesDeAssinar();
  try {
    signer.certificate().checkHolder(nfcom_.Emit.CNPJ);
  } catch (const pd::DfeError& e) {
    throw EZAZiNFComException(e.what());
  }
  nfcom_.Signature = TSignature{};
  nfcom_.infNFComSupl.qrCodNFCom.clear();
  generate();
  pd::SignatureValues v;
  try {
    v = signer.sign(writer_.Document(), "NFCom", "infNFCom");
  } catch (const pd::DfeError& e) {
    throw EZAZiNFComException(std::string("Falha ao assinar a NFCom: ") + e.what());
  }
  nfcom_.Signature.URI = v.uri;
  nfcom_.Signature.DigestValue = v.digestValue;
  nfcom_.Signature.SignatureValue = v.signatureValue;
  nfcom_.Signature.X509Certificate = v.certificate;
  nfcom_.infNFComSupl.qrCodNFCom = owner_.GetURLQRCode(nfcom_);
  // The QR code lies outside infNFCom: the signature stays valid.
  generate();
  xmlAssinado_ = xmlOriginal_;
  const TArquivosConfNFCom& a = owner_.Configuracoes.Arquivos;
  if (a.Salvar) {
    std::filesystem::path file = NomeArq.empty() ? CalcularNomeArquivoCompleto("", "") : NomeArq;
    if (NomeArq.empty()) NomeArq = file.string();
    owner_.Gravar(file.filename().string(), xmlAssinado_, file.parent_path());
  }
}

void TNotaFiscal::Validar() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  auto falha = [&](const std::string& detalhe) {
    erroValidacao_ = "Falha na validação dos dados da nota: " + std::to_string(nfcom_.Ide.nNF) + "\n" + alertas_;
    erroValidacaoCompleto_ = erroValidacao_ + "\n" + detalhe;
    throw EZAZiNFComException(owner_.Configuracoes.Geral.ExibirErroSchema ? erroValidacaoCompleto_ : erroValidacao_);
  };
  std::string elemento;
  try {
    elemento = ElementoNFCom(text);
  } catch (const std::exception& e) {
    falha(e.what());
  }
  std::filesystem::path f = owner_.GerarNomeArqSchema(TLayOutNFCom::LayNFComRecepcao, nfcom_.infNFCom.Versao);
  std::error_code ec;
  if (f.empty() || !std::filesystem::is_regular_file(f, ec)) falha("schema da NFCom não encontrado: " + f.string());
  pd::SchemaCheck c = owner_.Schema(f)->validate(elemento);
  if (!c.valid) falha(c.message);
}

bool TNotaFiscal::VerificarAssinatura() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string el;
  try {
    el = ElementoNFCom(text);
  } catch (const std::exception& e) {
    erroValidacao_ = e.what();
    return false;
  }
  pd::SignatureCheck c = pd::verifySignature(el, "infNFCom");
  if (!c.valid) {
    erroValidacao_ = "Falha na validação da assinatura da nota: " + std::to_string(nfcom_.Ide.nNF) + "\n" + c.message;
    return false;
  }
  return true;
}

bool TNotaFiscal::ValidarRegrasdeNegocios() {
  std::string erros;
  core::DateTime limite = owner_.Relogio.agora().addMs(300 * 1000);
  if (nfcom_.Ide.dhEmi > limite)
    erros += "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento\n";
  std::string r;
  if (!erros.empty()) r = "Erro(s) nas Regras de negócios da nota: " + std::to_string(nfcom_.Ide.nNF) + "\n" + erros;
  erroRegrasdeNegocios_ = r;
  return erros.empty();
}

std::string TNotaFiscal::CalcularNomeArquivoCompleto(std::string nome, std::string path) const {
  if (nome.empty()) {
    if (NumID().empty()) throw EZAZiNFComException("ID Inválido. Impossível Salvar XML");
    nome = NumID() + "-NFCom.xml";
  }
  if (std::filesystem::path(nome).has_parent_path()) return nome;
  std::filesystem::path folder;
  if (core::trimControl(path).empty()) {
    const TArquivosConfNFCom& a = owner_.Configuracoes.Arquivos;
    try {
      folder = a.GetPathNFCom(a.EmissaoPathNFCom ? nfcom_.Ide.dhEmi : owner_.Relogio.agora(), nfcom_.Emit.CNPJ, "");
    } catch (const EZAZiException& e) {
      throw EZAZiNFComException(e.what());
    }
  } else {
    folder = core::trimControl(path);
  }
  return (folder / nome).string();
}

bool TNotaFiscal::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo) {
  if (xmlOriginal_.empty()) GerarXML();
  std::filesystem::path file = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  NomeArq = file.string();
  owner_.Gravar(file.filename().string(), xmlOriginal_, file.parent_path());
  return true;
}

bool TNotaFiscal::GravarStream(std::ostream& saida) {
  if (xmlOriginal_.empty()) GerarXML();
  saida << xmlOriginal_;
  return true;
}

void TNotaFiscal::Imprimir() { owner_.DANFComOuErro().ImprimirDANFCom(&nfcom_); }
void TNotaFiscal::ImprimirPDF() { owner_.DANFComOuErro().ImprimirDANFComPDF(&nfcom_); }

void TNotaFiscal::EnviarEmail(const std::string& para, const std::string& assunto,
                              const std::vector<std::string>& mensagem, bool enviaPDF,
                              const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                              const std::vector<std::string>& replyTo, bool manterPDFSalvo,
                              const std::vector<std::string>& bcc) {
  if (!owner_.MAIL) throw EZAZiNFComException("Componente ZAZiMail não associado");
  TMensagemDFe m;
  m.Para = para;
  m.Assunto = assunto;
  m.Mensagem = mensagem;
  m.CC = cc;
  m.BCC = bcc;
  m.ReplyTo = replyTo;
  m.Anexos = anexos;
  std::ostringstream xml;
  GravarStream(xml);
  m.Documento = xml.str();
  m.NomeDocumento = NumID() + "-NFCom.xml";
  std::string pdf;
  if (enviaPDF && owner_.DANFCom()) {
    owner_.DANFCom()->ImprimirDANFComPDF(&nfcom_);
    pdf = owner_.DANFCom()->ArquivoPDF();
    if (!pdf.empty()) m.Anexos.push_back(pdf);
  }
  struct Apagar {
    std::string f;
    bool manter;
    ~Apagar() {
      std::error_code ec;
      if (!manter && !f.empty()) std::filesystem::remove(f, ec);
    }
  } apagar{pdf, manterPDFSalvo};
  owner_.EnviarEmail(m);
}

// ---------------- TNotasFiscais ----------------

TNotaFiscal& TNotasFiscais::Add() {
  items_.push_back(std::make_unique<TNotaFiscal>(owner_));
  return *items_.back();
}

TNotaFiscal& TNotasFiscais::Insert(std::size_t index) {
  if (index > items_.size()) index = items_.size();
  auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<TNotaFiscal>(owner_));
  return **it;
}

void TNotasFiscais::GerarNFCom() {
  for (auto& i : items_) i->GerarXML();
}
void TNotasFiscais::Assinar() {
  for (auto& i : items_) i->Assinar();
}
void TNotasFiscais::Validar() {
  for (auto& i : items_) i->Validar();
}

bool TNotasFiscais::VerificarAssinatura(std::string& erros) {
  erros.clear();
  if (items_.empty()) {
    erros = "Nenhuma NFCom carregada";
    return false;
  }
  bool ok = true;
  for (auto& i : items_)
    if (!i->VerificarAssinatura()) {
      ok = false;
      erros += i->ErroValidacao() + "\n";
    }
  return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  bool ok = true;
  for (auto& i : items_)
    if (!i->ValidarRegrasdeNegocios()) {
      ok = false;
      erros += i->ErroRegrasdeNegocios() + "\n";
    }
  return ok;
}

void TNotasFiscais::Imprimir() { owner_.DANFComOuErro().ImprimirDANFCom(nullptr); }
void TNotasFiscais::ImprimirCancelado() { owner_.DANFComOuErro().ImprimirDANFComCancelado(nullptr); }
void TNotasFiscais::ImprimirResumido() { owner_.DANFComOuErro().ImprimirDANFComResumido(nullptr); }
void TNotasFiscais::ImprimirPDF() { owner_.DANFComOuErro().ImprimirDANFComPDF(nullptr); }
void TNotasFiscais::ImprimirResumidoPDF() { owner_.DANFComOuErro().ImprimirDANFComResumidoPDF(nullptr); }
void TNotasFiscais::ImprimirPDF(std::ostream& saida) { owner_.DANFComOuErro().ImprimirDANFComPDF(saida, nullptr); }

bool TNotasFiscais::LoadFromString(const std::string& xml, bool gerarNFCom) {
  std::string resto = semBOM(xml);
  {
    std::size_t ini = resto.find("<?");
    if (ini != std::string::npos) {
      std::size_t fim = resto.find("?>", ini);
      if (fim != std::string::npos) resto.erase(ini, fim + 2 - ini);
    }
  }
  static const char* const kFinsProcessado[] = {"</NFComProc>", "</nfcomProc>", "</procNFCom>"};
  while (resto.find("</NFCom>") != std::string::npos) {
    std::size_t fim = std::string::npos;
    std::string tag;
    for (const char* t : kFinsProcessado) {
      std::size_t p = resto.find(t);
      if (p != std::string::npos) {
        fim = p;
        tag = t;
        break;
      }
    }
    std::string doc;
    if (fim == std::string::npos) {
      std::size_t p = resto.find("</NFCom>");
      doc = resto.substr(0, p + 8);
      resto = resto.substr(p + 8);
    } else {
      doc = resto.substr(0, fim + tag.size());
      resto = resto.substr(fim + tag.size());
    }
    resto = core::trimControl(resto);
    TNotaFiscal& n = Add();
    n.LerXML(doc);
    if (gerarNFCom) n.GerarXML();
  }
  return !items_.empty();
}

bool TNotasFiscais::LoadFromFile(const std::filesystem::path& caminho, bool gerarNFCom) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) throw EZAZiNFComException("Arquivo não encontrado: " + caminho.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t antes = items_.size();
  bool ok = LoadFromString(text, gerarNFCom);
  if (ok)
    for (std::size_t i = antes; i < items_.size(); ++i) items_[i]->NomeArq = caminho.string();
  return ok;
}

bool TNotasFiscais::LoadFromStream(std::istream& in, bool gerarNFCom) {
  in.seekg(0);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromString(text, gerarNFCom);
}

bool TNotasFiscais::GravarXML(const std::filesystem::path& caminho) {
  std::string nome = caminho.has_filename() ? caminho.filename().string() : std::string();
  std::string pasta = caminho.has_parent_path() ? caminho.parent_path().string() : std::string();
  for (auto& i : items_)
    if (!i->GravarXML(nome, pasta)) return false;
  return true;
}

}  // namespace orvane::dfe::nfcom
