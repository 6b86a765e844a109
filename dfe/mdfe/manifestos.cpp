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

constexpr const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool contemSemCaixa(const std::string& text, std::string_view what) {
  return core::lowerAscii(text).find(std::string(what)) != std::string::npos;
}

std::string semDeclaracao(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && text.compare(start, 5, "<?xml") == 0) {
    std::size_t end = text.find("?>", start);
    return end == std::string::npos ? std::string() : text.substr(end + 2);
  }
  return text;
}

// The encoding the declaration of a text names, in lower case; empty without one.
std::string codificacaoDeclarada(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || text.compare(start, 5, "<?xml") != 0) return {};
  std::string decl = core::lowerAscii(text.substr(start, text.find("?>", start) - start));
  std::size_t e = decl.find("encoding");
  if (e == std::string::npos) return {};
  std::size_t q = decl.find_first_of("\"'", e);
  if (q == std::string::npos) return {};
  std::size_t q2 = decl.find(decl[q], q + 1);
  return q2 == std::string::npos ? std::string() : decl.substr(q + 1, q2 - q - 1);
}

std::string latin1ParaUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool gravarArquivo(const std::string& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::path p(file);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  bool ok = static_cast<bool>(out);
  out.close();
  return ok && !out.fail();
}

// The MDFe element of a text with the MDF-e namespace on it; empty when there is none.
std::string extrairMDFe(const std::string& xml) {
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
    pd::XmlElement root = doc.root();
    pd::XmlElement m = root.name() == "MDFe" ? root : root.child("MDFe");
    if (!m) return {};
    return m.standaloneXml();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// ---------------- TManifesto ----------------

TManifesto::TManifesto(TZAZiMDFe& owner) : owner_(owner), writer_(mdfe_), reader_(&mdfe_) {
  const TConfiguracoesMDFe& c = owner.Configuracoes;
  mdfe_.Ide.verProc = "ZAZiMDFe";
  mdfe_.Ide.modelo = "58";
  mdfe_.infMDFe.versao = VersaoMDFeToDbl(c.Geral.VersaoDF);
  mdfe_.Ide.tpAmb = c.WebServices.Ambiente;
  mdfe_.Ide.tpEmis = c.Geral.FormaEmissao;
}

TManifesto::~TManifesto() = default;

void TManifesto::SetXMLOriginal(const std::string& text) {
  std::string head = core::lowerAscii(text.substr(0, 50));
  std::size_t enc = head.find("encoding");
  if (enc != std::string::npos && head.find("utf-8", enc) != std::string::npos) xmlOriginal_ = text;
  else xmlOriginal_ = kDeclaracao + semDeclaracao(text);
  xmlAssinado_ = contemSemCaixa(xmlOriginal_, "<signature") ? xmlOriginal_ : std::string();
}

const std::string& TManifesto::XMLAssinado() {
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

bool TManifesto::Confirmado() const { return TZAZiMDFe::cStatConfirmado(mdfe_.procMDFe.cStat); }
bool TManifesto::Processado() const { return TZAZiMDFe::cStatProcessado(mdfe_.procMDFe.cStat); }
bool TManifesto::Cancelado() const { return TZAZiMDFe::cStatCancelado(mdfe_.procMDFe.cStat); }

std::string TManifesto::NumID() const { return pd::onlyDigits(core::trimControl(mdfe_.infMDFe.Id)); }

void TManifesto::generate() {
  const TConfiguracoesMDFe& c = owner_.Configuracoes;
  std::string oldId = mdfe_.infMDFe.Id;
  TMDFeXmlWriterOptions& o = writer_.Opcoes;
  o.FormatoAlerta = c.Geral.FormatoAlerta;
  o.RetirarAcentos = c.Geral.RetirarAcentos;
  o.RetirarEspacos = c.Geral.RetirarEspacos;
  o.IdentarXML = c.Geral.IdentarXML;
  o.QuebraLinha = c.WebServices.QuebradeLinha;
  o.NormatizarMunicipios = c.Arquivos.NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos.PathArquivoMunicipios.string();
  writer_.VersaoDF = c.Geral.VersaoDF;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  try {
    writer_.UsarRespTec(c.RespTec, c.Segredos);
  } catch (const EZAZiException& e) {
    throw EZAZiMDFeException(e.what());
  }
  writer_.GerarXml();
  if (!NomeArq.empty() && mdfe_.infMDFe.Id != oldId)
    NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
  alertas_ = writer_.Alertas();
}

std::string TManifesto::GerarXML() {
  generate();
  SetXMLOriginal(writer_.XmlText());
  return xmlOriginal_;
}

void TManifesto::Assinar() {
  const pd::XmlSigner& signer = owner_.Assinador();
  if (!owner_.OnAntesDeAssinar) {
    try {
      signer.certificate().checkHolder(mdfe_.emit.CNPJCPF);
    } catch (const pd::DfeError& e) {
      throw EZAZiMDFeException(e.what());
    }
  }
  // The first run gives the key the QR code names; the second writes the QR code
  // (outside infMDFe) and keeps the key.
  mdfe_.signature = TSignature{};
  mdfe_.infMDFeSupl.qrCodMDFe.clear();
  generate();
  mdfe_.infMDFeSupl.qrCodMDFe = owner_.GetURLQRCode(mdfe_);
  generate();
  pd::SignatureValues v;
  try {
    v = signer.sign(writer_.Document(), "MDFe", "infMDFe");
  } catch (const pd::DfeError& e) {
    if (!signer.certificate().tokenLabel().empty()) owner_.SetCertificado(nullptr);
    throw EZAZiMDFeException(std::string("Falha ao assinar o Manifesto: ") + e.what());
  }
  mdfe_.signature.URI = v.uri;
  mdfe_.signature.DigestValue = v.digestValue;
  mdfe_.signature.SignatureValue = v.signatureValue;
  mdfe_.signature.X509Certificate = v.certificate;
  SetXMLOriginal(writer_.Document().toString(true, false));
  const TArquivosConfMDFe& a = owner_.Configuracoes.Arquivos;
  if (a.Salvar && !a.SalvarApenasMDFeProcessados) {
    std::string file = NomeArq.empty() ? CalcularNomeArquivoCompleto("", "") : NomeArq;
    if (!gravarArquivo(file, xmlAssinado_)) throw EZAZiMDFeException("Não foi possível gravar o arquivo " + file);
  }
}

void TManifesto::Validar() {
  const std::string& xml = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  auto falhar = [this](const std::string& prefixo, const std::string& mensagem) {
    erroValidacao_ = prefixo + std::to_string(mdfe_.Ide.nMDF) + "\n" + alertas_;
    erroValidacaoCompleto_ = erroValidacao_ + "\n" + mensagem;
    throw EZAZiMDFeException(owner_.Configuracoes.Geral.ExibirErroSchema ? erroValidacaoCompleto_ : erroValidacao_);
  };
  std::string documento = extrairMDFe(xml);
  if (documento.empty()) falhar("Falha na validação dos dados do Manifesto: ", "MDFe não encontrada no XML");

  // The modal group against the schema of its mode.
  TSchemaMDFe modal = TZAZiMDFe::IdentificaSchemaModal(xml);
  std::string tag = modal == TSchemaMDFe::schmdfeModalAereo          ? "aereo"
                    : modal == TSchemaMDFe::schmdfeModalAquaviario   ? "aquav"
                    : modal == TSchemaMDFe::schmdfeModalFerroviario  ? "ferrov"
                    : modal == TSchemaMDFe::schmdfeModalRodoviario   ? "rodo"
                                                                     : "";
  pd::SchemaCheck check{false, "Modal não encontrado no XML"};
  if (!tag.empty()) {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(documento);
    pd::XmlElement grupo = doc.root().find(tag);
    std::filesystem::path arquivo = owner_.GerarNomeArqSchemaModal(xml, mdfe_.infMDFe.versao);
    if (grupo && !arquivo.empty()) check = owner_.Schema(arquivo)->validate(grupo.standaloneXml());
  }
  if (!check.valid) falhar("Falha na validação do Modal do Manifesto: ", check.message);

  std::filesystem::path arquivo = owner_.GerarNomeArqSchema(TLayOutMDFe::LayMDFeRecepcao, mdfe_.infMDFe.versao);
  if (arquivo.empty())
    falhar("Falha na validação dos dados do Manifesto: ", "Schema do MDF-e não encontrado na pasta de schemas.");
  check = owner_.Schema(arquivo)->validate(documento);
  if (!check.valid) falhar("Falha na validação dos dados do Manifesto: ", check.message);
}

bool TManifesto::VerificarAssinatura() {
  std::string documento = extrairMDFe(xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_);
  if (documento.empty()) {
    erroValidacao_ = "MDFe não encontrada no XML";
    return false;
  }
  pd::SignatureCheck c = pd::verifySignature(documento, "infMDFe");
  if (c.valid) return true;
  erroValidacao_ = "Falha na validação da assinatura do Manifesto: " + std::to_string(mdfe_.Ide.nMDF) + "\n" + c.message;
  return false;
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
  erroRegras_ = regras.Erros;
  return ok;
}

bool TManifesto::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  reader_.Arquivo = xmlOriginal_;
  try {
    return reader_.LerXml();
  } catch (const EZAZiMDFeException&) {
    throw;
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(std::string("XML do MDF-e inválido: ") + e.what());
  }
}

std::string TManifesto::CalcularNomeArquivoCompleto(std::string nome, std::string path) const {
  if (nome.empty()) {
    if (NumID().empty()) throw EZAZiMDFeException("ID Inválido. Impossível Salvar XML");
    nome = NumID() + "-mdfe.xml";
  }
  if (std::filesystem::path(nome).has_parent_path()) return nome;
  std::filesystem::path folder;
  if (core::trimControl(path).empty()) {
    const TArquivosConfMDFe& a = owner_.Configuracoes.Arquivos;
    try {
      folder = a.GetPathMDFe(a.EmissaoPathMDFe ? mdfe_.Ide.dhEmi : core::DateTime(), mdfe_.emit.CNPJCPF,
                             mdfe_.emit.IE);
    } catch (const EZAZiException& e) {
      throw EZAZiMDFeException(e.what());
    }
  } else {
    folder = core::trimControl(path);
  }
  return (folder / nome).string();
}

bool TManifesto::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo) {
  if (xmlOriginal_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  return gravarArquivo(NomeArq, xmlOriginal_);
}

bool TManifesto::GravarStream(std::ostream& saida) {
  if (xmlOriginal_.empty()) GerarXML();
  saida << xmlOriginal_;
  return static_cast<bool>(saida);
}

namespace {

TZAZiMDFeDAMDFeClass& damdfeDe(TZAZiMDFe& owner) {
  if (!owner.DAMDFE()) throw EZAZiMDFeException("Componente DAMDFE não associado.");
  return *owner.DAMDFE();
}

}  // namespace

void TManifesto::Imprimir() { damdfeDe(owner_).ImprimirDAMDFe(&mdfe_); }
void TManifesto::ImprimirPDF() { damdfeDe(owner_).ImprimirDAMDFePDF(&mdfe_); }

std::string TManifesto::GerarMDFeIni() {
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
  leitor.Ambiente = c.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 1 : 2;
  leitor.tpEmis = c.Geral.FormaEmissaoCodigo();
  try {
    leitor.LerIni(iniText);
  } catch (const EZAZiMDFeException&) {
    throw;
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(e.what());
  }
  GerarXML();
  return true;
}

void TManifesto::EnviarEmail(const std::string& para, const std::string& assunto,
                             const std::vector<std::string>& mensagem, bool enviaPDF,
                             const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                             const std::vector<std::string>& replyTo, bool manterPDFSalvo,
                             const std::vector<std::string>& bcc) {
  if (!owner_.MAIL) throw EZAZiMDFeException("Componente ZAZiMail não associado");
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
  m.NomeDocumento = NumID() + "-mdfe.xml";
  std::string pdf;
  if (enviaPDF && owner_.DAMDFE()) {
    owner_.DAMDFE()->ImprimirDAMDFePDF(&mdfe_);
    pdf = owner_.DAMDFE()->ArquivoPDF();
    if (!pdf.empty()) m.Anexos.push_back(pdf);
  }
  std::error_code ec;
  try {
    owner_.EnviarEmail(m);
  } catch (...) {
    if (!pdf.empty() && !manterPDFSalvo) std::filesystem::remove(pdf, ec);
    throw;
  }
  if (!pdf.empty() && !manterPDFSalvo) std::filesystem::remove(pdf, ec);
}

// ---------------- TManifestos ----------------

TManifesto& TManifestos::Add() { return *items_.emplace_back(std::make_unique<TManifesto>(owner_)); }

TManifesto& TManifestos::Insert(std::size_t index) {
  index = std::min(index, items_.size());
  auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<TManifesto>(owner_));
  return **it;
}

void TManifestos::GerarMDFe() {
  for (auto& m : items_) m->GerarXML();
}
void TManifestos::Assinar() {
  for (auto& m : items_) m->Assinar();
}
void TManifestos::Validar() {
  for (auto& m : items_) m->Validar();
}

bool TManifestos::VerificarAssinatura(std::string& erros) {
  erros.clear();
  if (items_.empty()) {
    erros = "Nenhum MDFe carregado";
    return false;
  }
  bool ok = true;
  for (auto& m : items_)
    if (!m->VerificarAssinatura()) {
      ok = false;
      erros += m->ErroValidacao() + "\n";
    }
  return ok;
}

bool TManifestos::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  bool ok = true;
  for (auto& m : items_)
    if (!m->ValidarRegrasdeNegocios()) {
      ok = false;
      erros += m->ErroRegrasdeNegocios() + "\n";
    }
  return ok;
}

void TManifestos::Imprimir() { damdfeDe(owner_).ImprimirDAMDFe(nullptr); }
void TManifestos::ImprimirPDF() { damdfeDe(owner_).ImprimirDAMDFePDF(nullptr); }

bool TManifestos::LoadFromString(const std::string& xml, bool gerarMDFe) {
  std::string text = xml;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  std::string enc = codificacaoDeclarada(text);
  text = semDeclaracao(text);
  if (enc == "iso-8859-1" || enc == "latin1" || enc == "windows-1252") text = latin1ParaUtf8(text);
  if (text.find("</MDFe>") == std::string::npos) return !items_.empty();
  // The documents are the elements at the top of the text, in order.
  pd::XmlDocument lote;
  try {
    lote = pd::XmlDocument::parseUntrusted("<lote>" + text + "</lote>");
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(std::string("XML do MDF-e inválido: ") + e.what());
  }
  for (pd::XmlElement e = lote.root().firstChild(); e; e = e.nextSibling()) {
    std::string nome = e.name();
    if (nome != "MDFe" && nome != "mdfeProc" && nome != "MDFeProc" && nome != "procMDFe") continue;
    TManifesto& m = Add();
    try {
      m.LerXML(e.standaloneXml());
      if (gerarMDFe) m.GerarXML();
    } catch (...) {
      items_.pop_back();
      throw;
    }
  }
  return !items_.empty();
}

bool TManifestos::LoadFromFile(const std::filesystem::path& file, bool gerarMDFe) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EZAZiMDFeException("Arquivo não encontrado: " + file.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t before = items_.size();
  bool ok = LoadFromString(text, gerarMDFe);
  std::string name = std::filesystem::absolute(file).string();
  for (std::size_t i = before; i < items_.size(); ++i) items_[i]->NomeArq = name;
  return ok;
}

bool TManifestos::LoadFromStream(std::istream& in, bool gerarMDFe) {
  in.clear();
  in.seekg(0);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromString(text, gerarMDFe);
}

bool TManifestos::LoadFromIni(const std::string& iniText) {
  TManifesto& m = Add();
  try {
    m.LerArqIni(iniText);
  } catch (...) {
    items_.pop_back();
    throw;
  }
  return !items_.empty();
}

std::string TManifestos::GerarIni() { return items_.empty() ? std::string() : items_.front()->GerarMDFeIni(); }

bool TManifestos::GravarXML(const std::string& pathNomeArquivo) {
  std::filesystem::path p(pathNomeArquivo);
  std::string nome, pasta;
  std::error_code ec;
  if (!pathNomeArquivo.empty() && !std::filesystem::is_directory(p, ec) && p.has_extension()) {
    nome = p.filename().string();
    pasta = p.parent_path().string();
  } else {
    pasta = pathNomeArquivo;
  }
  if (!nome.empty() && items_.size() > 1)
    throw EZAZiMDFeException("Informe apenas a pasta para gravar mais de um MDF-e: " + std::to_string(items_.size()) +
                             " carregados.");
  bool ok = true;
  for (auto& m : items_) {
    ok = m->GravarXML(nome, pasta);
    if (!ok) break;
  }
  return ok;
}

}  // namespace orvane::dfe::mdfe
