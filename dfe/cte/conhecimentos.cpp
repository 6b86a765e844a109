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

bool contemSemCaixa(const std::string& text, std::string_view what) {
  return core::lowerAscii(text).find(std::string(what)) != std::string::npos;
}

std::string padConhecimento(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// The roots of the documents the list reads: the document of each model and its
// processed forms.
bool raizDeDocumento(const std::string& nome) {
  static const char* const kRaizes[] = {"CTe",     "CTeOS",   "GTVe",        "CTeSimp",  "cteProc",
                                        "procCTe", "cteOSProc", "procCTeOS", "GTVeProc", "procGTVe",
                                        "cteSimpProc", "procCTeSimp"};
  return std::find(std::begin(kRaizes), std::end(kRaizes), nome) != std::end(kRaizes);
}

}  // namespace

// ---------------- Conhecimento ----------------

Conhecimento::Conhecimento(TZAZiCTe& owner) : owner_(owner), writer_(cte_), reader_(&cte_) {
  const TConfiguracoesCTe& c = owner.Configuracoes;
  TIde& ide = cte_.ide;
  ide.tpCTe = TpcteTipoCTe::tcNormal;
  ide.verProc = "ZAZiCTe";
  ide.indGlobalizado = TIndicador::tiNao;
  cte_.infCteSub.indAlteraToma = TIndicador::tiNao;
  ide.modelo = c.Geral.ModeloDFCodigo();
  if (c.Geral.ModeloDF() == TModeloCTe::moCTeSimp) ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
  cte_.infCTe.versao = VersaoCTeToDbl(c.Geral.VersaoDF);
  ide.tpAmb = c.WebServices.Ambiente;
  ide.tpEmis = c.Geral.FormaEmissao;
  if (owner.DACTE()) ide.tpImp = owner.DACTE()->TipoDACTE();
}

Conhecimento::~Conhecimento() = default;

void Conhecimento::SetXMLOriginal(const std::string& text) {
  std::string head = core::lowerAscii(text.substr(0, 60));
  if (head.find("encoding=\"utf-8\"") != std::string::npos || head.find("encoding='utf-8'") != std::string::npos) {
    xmlOriginal_ = text;
  } else {
    std::string body = text;
    std::size_t start = body.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && body.compare(start, 5, "<?xml") == 0) {
      std::size_t end = body.find("?>", start);
      body = end == std::string::npos ? std::string() : body.substr(end + 2);
    }
    xmlOriginal_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  }
  xmlAssinado_ = contemSemCaixa(xmlOriginal_, "<signature") ? xmlOriginal_ : std::string();
}

const std::string& Conhecimento::XMLAssinado() {
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

bool Conhecimento::Confirmado() const { return TZAZiCTe::cStatConfirmado(cte_.procCTe.cStat); }
bool Conhecimento::Processado() const { return TZAZiCTe::cStatProcessado(cte_.procCTe.cStat); }
bool Conhecimento::Cancelado() const { return TZAZiCTe::cStatCancelado(cte_.procCTe.cStat); }

std::string Conhecimento::NumID() const { return pd::onlyDigits(core::trimControl(cte_.infCTe.Id)); }

TModeloCTe Conhecimento::Modelo() const {
  if (cte_.ide.modelo == 64) return TModeloCTe::moGTVe;
  if (cte_.ide.modelo == 67) return TModeloCTe::moCTeOS;
  if (cte_.ide.tpCTe == TpcteTipoCTe::tcCTeSimp || cte_.ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
    return TModeloCTe::moCTeSimp;
  return TModeloCTe::moCTe;
}

void Conhecimento::generate() {
  const TConfiguracoesCTe& c = owner_.Configuracoes;
  std::string oldId = cte_.infCTe.Id;
  TCTeXmlWriterOptions& o = writer_.Opcoes;
  o.FormatoAlerta = c.Geral.FormatoAlerta;
  o.RetirarAcentos = c.Geral.RetirarAcentos;
  o.RetirarEspacos = c.Geral.RetirarEspacos;
  o.IdentarXML = c.Geral.IdentarXML;
  o.QuebraLinha = c.WebServices.QuebradeLinha;
  o.NormatizarMunicipios = c.Arquivos.NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos.PathArquivoMunicipios.string();
  bool ok = false;
  TVersaoCTe v = DblToVersaoCTe(ok, cte_.infCTe.versao);
  writer_.VersaoDF = ok ? v : c.Geral.VersaoDF;
  writer_.ModeloDF = Modelo();
  writer_.tpAmb = cte_.ide.tpAmb;
  writer_.tpEmis = cte_.ide.tpEmis;
  writer_.TimeZone = c.WebServices.TimeZoneConf;
  writer_.UsarRespTec(c.RespTec, c.Segredos);
  writer_.GerarXml();
  bool isSigned = !cte_.signature.DigestValue.empty();
  SetXMLOriginal(writer_.Document().toString(true, o.IdentarXML && !isSigned));
  if (!NomeArq.empty() && cte_.infCTe.Id != oldId)
    NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
  alertas_ = writer_.Alertas();
}

std::string Conhecimento::GerarXML() {
  generate();
  return xmlOriginal_;
}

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
  TGeralConfCTe& g = owner_.Configuracoes.Geral;
  if (cte_.ide.modelo == 57)
    g.SetModeloDF(Modelo() == TModeloCTe::moCTeSimp ? TModeloCTe::moCTeSimp : TModeloCTe::moCTe);
  else if (cte_.ide.modelo == 64) g.SetModeloDF(TModeloCTe::moGTVe);
  else if (cte_.ide.modelo == 67) g.SetModeloDF(TModeloCTe::moCTeOS);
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
  try {
    signer.certificate().checkHolder(cte_.emit.CNPJ);
  } catch (const pd::DfeError& e) {
    throw EZAZiCTeException(e.what());
  }
  cte_.signature = TSignature{};
  generate();
  pd::SignatureValues v;
  try {
    v = signer.sign(writer_.Document(), Raiz(), "infCte");
  } catch (const pd::DfeError& e) {
    throw EZAZiCTeException(std::string("Falha ao assinar o CT-e: ") + e.what());
  }
  cte_.signature.URI = v.uri;
  cte_.signature.DigestValue = v.digestValue;
  cte_.signature.SignatureValue = v.signatureValue;
  cte_.signature.X509Certificate = v.certificate;
  cte_.infCTeSupl.qrCodCTe = owner_.GetURLQRCode(cte_);
  generate();  // the QR code lies outside infCte: the signature stays valid
  xmlAssinado_ = xmlOriginal_;
  const TArquivosConfCTe& a = owner_.Configuracoes.Arquivos;
  if (a.Salvar && !a.SalvarApenasCTeProcessados) {
    std::filesystem::path file = NomeArq.empty() ? CalcularNomeArquivoCompleto("", "") : NomeArq;
    owner_.Gravar(file.filename().string(), xmlAssinado_, file.parent_path());
  }
}

void Conhecimento::Validar() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  TModeloCTe m = Modelo();
  TLayOutCTe layout = m == TModeloCTe::moGTVe    ? TLayOutCTe::LayCTeRecepcaoGTVe
                      : m == TModeloCTe::moCTeOS ? TLayOutCTe::LayCTeRecepcaoOS
                      : m == TModeloCTe::moCTeSimp ? TLayOutCTe::LayCTeRecepcaoSimp
                                                 : TLayOutCTe::LayCTeRecepcao;
  std::string raiz = ModeloCTeToNome(m);
  auto falha = [&](const std::string& primeiro, const std::string& detalhe) {
    erroValidacao_ = primeiro + std::to_string(cte_.ide.nCT) + "\n" + alertas_;
    erroValidacaoCompleto_ = erroValidacao_ + "\n" + detalhe;
    throw EZAZiCTeException(owner_.Configuracoes.Geral.ExibirErroSchema ? erroValidacaoCompleto_ : erroValidacao_);
  };
  pd::XmlDocument doc;
  pd::XmlElement el;
  try {
    doc = pd::XmlDocument::parseUntrusted(text);
    el = doc.root().name() == raiz ? doc.root() : doc.root().find(raiz);
  } catch (const std::exception& e) {
    falha("Falha na validação dos dados do Conhecimento: ", e.what());
  }
  if (!el) falha("Falha na validação dos dados do Conhecimento: ", raiz + " não encontrada no XML");
  double versao = cte_.infCTe.versao;
  using T = TpcteTipoCTe;
  T t = cte_.ide.tpCTe;
  bool normal = t == T::tcNormal || t == T::tcSubstituto || t == T::tcCTeSimp || t == T::tcSubstCTeSimpl;
  bool comModal = normal && (cte_.ide.modelo == 57 || (cte_.ide.modelo == 67 && cte_.ide.modal == TModal::mdRodoviario &&
                                                       cte_.ide.tpServ != TpcteTipoServico::tsTranspValores));
  std::string elementText = el.standaloneXml();
  if (comModal) {
    pd::XmlElement inf = el.find("infModal");
    pd::XmlElement modal = inf ? inf.firstChild() : pd::XmlElement();
    std::filesystem::path f = owner_.GerarNomeArqSchemaModal(elementText, versao);
    std::error_code ec;
    if (!modal) falha("Falha na validação do Modal do Conhecimento: ", "infModal não encontrado no XML");
    if (!std::filesystem::is_regular_file(f, ec))
      falha("Falha na validação do Modal do Conhecimento: ", "schema " + f.filename().string() + " não encontrado");
    pd::SchemaCheck c = owner_.Schema(f)->validate(modal.standaloneXml());
    if (!c.valid) falha("Falha na validação do Modal do Conhecimento: ", c.message);
  }
  std::filesystem::path f = owner_.GerarNomeArqSchema(layout, versao);
  if (f.empty()) falha("Falha na validação dos dados do Conhecimento: ", "schema do " + raiz + " não encontrado");
  pd::SchemaCheck c = owner_.Schema(f)->validate(elementText);
  if (!c.valid) falha("Falha na validação dos dados do Conhecimento: ", c.message);
}

bool Conhecimento::VerificarAssinatura() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string el;
  try {
    el = ElementoDoDocumento(text, Raiz());
  } catch (const std::exception& e) {
    erroValidacao_ = e.what();
    return false;
  }
  pd::SignatureCheck c = pd::verifySignature(el, "infCte");
  if (!c.valid) {
    erroValidacao_ = "Falha na validação da assinatura do Conhecimento: " + std::to_string(cte_.ide.nCT) + "\n" + c.message;
    return false;
  }
  return true;
}

bool Conhecimento::ValidarRegrasdeNegocios() {
  // The document as it stands (generated or loaded): its key is checked, not rewritten.
  const TConfiguracoesCTe& c = owner_.Configuracoes;
  const TIde& ide = cte_.ide;
  std::string r;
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
  if (ide.serie > 889) r += "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)\n";
  std::string mun = std::to_string(cte_.emit.enderEmit.cMun);
  if (mun.substr(0, 2) != padConhecimento(c.WebServices.UFCodigo(), 2))
    r += "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\n";
  if (!r.empty()) r = "Erro(s) nas Regras de negócios do Conhecimento: " + std::to_string(ide.nCT) + "\n" + r;
  erroRegrasdeNegocios_ = r;
  return r.empty();
}

std::string Conhecimento::CalcularNomeArquivoCompleto(std::string nome, std::string path) const {
  if (nome.empty()) {
    if (NumID().empty()) throw EZAZiCTeException("ID Inválido. Impossível Salvar XML");
    nome = NumID() + "-cte.xml";
  }
  if (std::filesystem::path(nome).has_parent_path()) return nome;
  std::filesystem::path folder;
  if (core::trimControl(path).empty()) {
    const TArquivosConfCTe& a = owner_.Configuracoes.Arquivos;
    try {
      folder = a.GetPathCTe(a.EmissaoPathCTe ? cte_.ide.dhEmi : core::DateTime(), cte_.emit.CNPJ, cte_.emit.IE, 0,
                            &owner_);
    } catch (const EZAZiException& e) {
      throw EZAZiCTeException(e.what());
    }
  } else {
    folder = core::trimControl(path);
  }
  return (folder / nome).string();
}

bool Conhecimento::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo) {
  if (xmlOriginal_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  std::filesystem::path p(NomeArq);
  owner_.Gravar(p.filename().string(), xmlOriginal_, p.parent_path());
  return true;
}

bool Conhecimento::GravarStream(std::ostream& saida) {
  if (xmlOriginal_.empty()) GerarXML();
  saida << xmlOriginal_;
  return static_cast<bool>(saida);
}

void Conhecimento::Imprimir() { owner_.DACTEOuErro().ImprimirDACTE(&cte_); }
void Conhecimento::ImprimirPDF() { owner_.DACTEOuErro().ImprimirDACTEPDF(&cte_); }

void Conhecimento::EnviarEmail(const std::string& para, const std::string& assunto,
                               const std::vector<std::string>& mensagem, bool enviaPDF,
                               const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                               const std::vector<std::string>& replyTo, bool manterPDFSalvo,
                               const std::vector<std::string>& bcc) {
  if (!owner_.MAIL) throw EZAZiCTeException("Componente ZAZiMail não associado");
  TMensagemDFe m;
  m.Para = para;
  m.Assunto = assunto;
  m.Mensagem = mensagem;
  m.CC = cc;
  m.BCC = bcc;
  m.ReplyTo = replyTo;
  m.Anexos = anexos;
  if (xmlOriginal_.empty()) GerarXML();
  m.Documento = xmlOriginal_;
  m.NomeDocumento = NumID() + "-cte.xml";
  std::filesystem::path pdf;
  if (enviaPDF && owner_.DACTE()) {
    TZAZiDFeDACTeReport& d = *owner_.DACTE();
    d.ImprimirDACTEPDF(&cte_);
    pdf = std::filesystem::path(d.PathPDF) / (NumID() + "-cte.pdf");
    m.Anexos.push_back(pdf.string());
  }
  auto apagar = [&] {
    std::error_code ec;
    if (!pdf.empty() && !manterPDFSalvo) std::filesystem::remove(pdf, ec);
  };
  try {
    owner_.EnviarEmail(m);
  } catch (...) {
    apagar();
    throw;
  }
  apagar();
}

// ---------------- TConhecimentos ----------------

Conhecimento& TConhecimentos::Add() { return *items_.emplace_back(std::make_unique<Conhecimento>(owner_)); }

Conhecimento& TConhecimentos::Insert(std::size_t index) {
  index = std::min(index, items_.size());
  return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<Conhecimento>(owner_));
}

void TConhecimentos::Delete(std::size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TConhecimentos::GerarCTe() {
  for (auto& i : items_) i->GerarXML();
}
std::string TConhecimentos::GerarIni() const { return items_.empty() ? std::string() : items_[0]->GerarCTeIni(); }
void TConhecimentos::Assinar() {
  for (auto& i : items_) i->Assinar();
}
void TConhecimentos::Validar() {
  for (auto& i : items_) i->Validar();
}

bool TConhecimentos::VerificarAssinatura(std::string& erros) {
  erros.clear();
  if (items_.empty()) {
    erros = "Nenhum CTe carregado";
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

bool TConhecimentos::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  bool ok = true;
  for (auto& i : items_)
    if (!i->ValidarRegrasdeNegocios()) {
      ok = false;
      erros += i->ErroRegrasdeNegocios() + "\n";
    }
  return ok;
}

void TConhecimentos::Imprimir() { owner_.DACTEOuErro().ImprimirDACTE(nullptr); }
void TConhecimentos::ImprimirPDF() { owner_.DACTEOuErro().ImprimirDACTEPDF(nullptr); }

bool TConhecimentos::LoadFromString(const std::string& xml, bool gerarCTe) {
  std::string text = xml;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  // The declaration decides the encoding: UTF-8 unless it names another one.
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && text.compare(start, 5, "<?xml") == 0) {
    std::size_t end = text.find("?>", start);
    std::string decl = core::lowerAscii(text.substr(start, end == std::string::npos ? 0 : end - start));
    std::size_t enc = decl.find("encoding");
    bool outra = enc != std::string::npos && decl.find("utf-8", enc) == std::string::npos;
    text = end == std::string::npos ? std::string() : text.substr(end + 2);
    if (outra) text = core::cp1252ToUtf8(text);
  }
  // The pieces are the parsed root elements: at the top of the text (several may stand
  // one after the other) or under one wrapper element.
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted("<orvaneLote>" + text + "</orvaneLote>");
  } catch (const std::exception& e) {
    throw EZAZiCTeException(std::string("XML do CT-e ilegível: ") + e.what());
  }
  std::vector<std::string> pecas;
  for (pd::XmlElement e = doc.root().firstChild(); e; e = e.nextSibling()) {
    if (raizDeDocumento(e.name())) {
      pecas.push_back(e.standaloneXml());
      continue;
    }
    for (pd::XmlElement f = e.firstChild(); f; f = f.nextSibling())
      if (raizDeDocumento(f.name())) pecas.push_back(f.standaloneXml());
  }
  for (const std::string& p : pecas) {
    Conhecimento& item = Add();
    try {
      item.LerXML(p);
      if (gerarCTe) item.GerarXML();
    } catch (...) {
      items_.pop_back();
      throw;
    }
  }
  return !items_.empty();
}

bool TConhecimentos::LoadFromFile(const std::filesystem::path& caminho, bool gerarCTe) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) throw EZAZiCTeException("Arquivo: " + caminho.string() + " não encontrado.");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t antes = items_.size();
  bool ok = LoadFromString(text, gerarCTe);
  if (ok)
    for (std::size_t i = antes; i < items_.size(); ++i) items_[i]->NomeArq = caminho.string();
  return ok;
}

bool TConhecimentos::LoadFromStream(std::istream& in, bool gerarCTe) {
  in.seekg(0);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromString(text, gerarCTe);
}

bool TConhecimentos::LoadFromIni(const std::string& ini) {
  Conhecimento& item = Add();
  try {
    item.LerArqIni(ini);
  } catch (...) {
    items_.pop_back();
    throw;
  }
  return !items_.empty();
}

bool TConhecimentos::GravarXML(const std::filesystem::path& caminho) {
  std::string nome = caminho.has_filename() ? caminho.filename().string() : std::string();
  if (!nome.empty() && items_.size() > 1)
    throw EZAZiCTeException("Um nome de arquivo serve a um só CT-e: " + std::to_string(items_.size()) +
                            " carregados.");
  bool ok = true;
  for (auto& i : items_) {
    if (!ok) break;
    ok = i->GravarXML(nome, caminho.has_parent_path() ? caminho.parent_path().string() : std::string());
  }
  return ok;
}

}  // namespace orvane::dfe::cte
