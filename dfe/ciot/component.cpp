/*
 * Carries a contract from its data, an XML text or an INI text to the operator's web service.
 * TContrato keeps the data, the XML and the alerts of the last generation; TContratos owns the
 * contracts and loads or saves them in groups; TZAZiCIOT supplies configuration, clock, secrets
 * and services, which contracts reach through their owner reference. Enviar takes exactly one
 * contract, checks the operation, prepares the XML, refuses it if obligatory data is missing and
 * only then calls Envia. Copies for files and mails pass through MascararCredenciais, while the
 * prepared XML keeps its credentials.
 */
#include "dfe/ciot/component.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/ciot/interchange/ini.h"
#include "dfe/ciot/webservices/webservices.h"
#include "dfe/common/inifile.h"
#include "dfe/common/leitura.h"
#include "dfe/common/maillink.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ciot {

namespace pd = platform::dfe;

namespace {

// Pads to two digits, 7 to "07", which gives the date and time parts of NumID a fixed width.
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The text as UTF-8 with its own declaration.
std::string emUtf8(const std::string& v) {
  // Only the first 50 bytes are searched, enough for the usual 38-character declaration, so the
  // word "encoding" further down in the data is not mistaken for it.
  std::string head = core::lowerAscii(v.substr(0, 50));
  auto enc = head.find("encoding");
  if (enc != std::string::npos && head.find("utf-8", enc) != std::string::npos) return v;
  std::string corpo = v;
  // The old declaration goes before a new one is put in front, since XML allows a single one at
  // the very start.
  if (corpo.rfind("<?xml", 0) == 0) corpo = corpo.substr(corpo.find("?>") + 2);
  // The bytes decide, not the old declaration: a valid UTF-8 body stays as it is, any other is
  // taken as CP1252, where byte E9 becomes C3 A9.
  if (!core::isValidUtf8(corpo)) corpo = core::cp1252ToUtf8(corpo);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo;
}

std::string semDeclaracao(const std::string& v) {
  if (v.rfind("<?xml", 0) != 0) return v;
  auto fim = v.find("?>");
  // A declaration that never closes leaves the text whole.
  return fim == std::string::npos ? v : v.substr(fim + 2);
}

void mascarar(pd::XmlElement e) {
  // Walks the tree depth first and changes it in place. Names are compared without their prefix,
  // and a masked element is not descended into.
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    std::string nome = c.name();
    auto dois = nome.find(':');
    std::string local = dois == std::string::npos ? nome : nome.substr(dois + 1);
    if ((local == "Senha" || local == "Token") && !c.text().empty()) c.setText("********");
    else mascarar(c);
  }
}

}  // namespace

std::string MascararCredenciais(const std::string& xml) {
  // An empty text is returned at once and never reaches the parser. Otherwise the parsed tree is
  // masked, and the text search below runs only if parsing or writing throws.
  if (xml.empty()) return xml;
  try {
    // Element names with prefixes the text itself does not declare parse as plain names.
    auto doc = pd::XmlDocument::parseUntrusted(xml);
    mascarar(doc.root());
    return doc.toString(xml.rfind("<?xml", 0) == 0, false);
  } catch (const std::exception&) {
  }
  // A body whose prefixes are declared only by the envelope: mask by the markers.
  std::string s = xml;
  for (const char* nome : {"Senha", "Token"}) {
    std::size_t pos = 0;
    for (;;) {
      // The search includes the colon and the closing bracket, so it stops at a prefixed name that
      // ends right there and not at a longer name that merely begins alike.
      std::size_t a = s.find(std::string(":") + nome + ">", pos);
      if (a == std::string::npos) break;
      std::size_t abre = s.rfind('<', a);
      // The nearest "<" before the match tells an opening tag from a closing one. For a closing
      // tag the search moves one character on, otherwise it would find the same place for ever.
      if (abre == std::string::npos || s[abre + 1] == '/') {
        pos = a + 1;
        continue;
      }
      // Skips the name plus two characters, the colon and the bracket: with the colon at 2 and
      // "Senha" of 5 letters the value starts at 2 + 5 + 2 = 9.
      std::size_t inicio = a + std::string(nome).size() + 2;
      std::size_t fim = s.find("</", inicio);
      if (fim == std::string::npos) break;
      if (fim > inicio) s.replace(inicio, fim - inicio, "********");
      // Continues from the start of the value, because the replacement may have changed the length
      // and made the old end position stale.
      pos = inicio;
    }
  }
  return s;
}

// ---- TContrato

TContrato::TContrato(TZAZiCIOT& owner) : owner_(owner), ciotw_(ciot_), ciotr_(ciot_) {
  // User, password and hash are copied from the configuration once, here; GerarXML does not
  // refresh them. A reference that cannot be resolved throws, so the contract is not created.
  const auto& g = owner_.Configuracoes.Geral;
  ciotw_.setIntegradora(g.Integradora);
  ciot_.Integradora.Integradora = g.Integradora;
  ciot_.Integradora.Usuario = g.Usuario;
  if (!g.Senha.empty()) ciot_.Integradora.Senha = owner_.Segredo(g.Senha, "a senha da integradora CIOT");
  if (!g.HashIntegrador.empty())
    ciot_.Integradora.Integrador = owner_.Segredo(g.HashIntegrador, "o hash do integrador CIOT");
}

std::string TContrato::GerarXML() {
  const auto& cfg = owner_.Configuracoes;
  // Set again on each generation, as the configured operator may have changed since construction,
  // and before CIOTWClass is asked for the writer.
  ciotw_.setIntegradora(cfg.Geral.Integradora);
  auto& w = ciotw_.CIOTWClass();
  auto& o = w.Gerador.Opcoes;
  o.FormatoAlerta = cfg.Geral.FormatoAlerta;
  o.RetirarAcentos = cfg.Geral.RetirarAcentos;
  o.RetirarEspacos = cfg.Geral.RetirarEspacos;
  o.IdentarXML = cfg.Geral.IdentarXML;
  // The writer takes the environment as a number: 1 for production, 2 for anything else.
  w.Ambiente = cfg.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 1 : 2;
  w.GerarXml();
  SetXMLOriginal(w.Gerador.ArquivoFormatoXML());
  // A name already given is replaced by a fresh time-based one in the same folder, so new content
  // does not keep the old file name.
  if (!nomeArq_.empty())
    nomeArq_ = CalcularNomeArquivoCompleto({}, std::filesystem::path(nomeArq_).parent_path().string());
  alertas_.clear();
  faltaObrigatorio_ = false;
  for (const auto& a : w.Gerador.ListaDeAlertas()) {
    alertas_ += a + "\n";
    // This alert text marks a missing obligatory value; Enviar stops on the flag. Other alerts are
    // only collected.
    if (a.find("Nenhum valor informado") != std::string::npos) faltaObrigatorio_ = true;
  }
  // From here on the data is the source again, so the next Assinar generates anew instead of
  // keeping a loaded text.
  carregado_ = false;
  return xmlOriginal_;
}

void TContrato::SetXMLOriginal(const std::string& v) {
  xmlOriginal_ = emUtf8(v);
  // Without a signature element the prepared copy is emptied, which makes XMLAssinado prepare the
  // new text instead of returning the previous one.
  xmlAssinado_ = core::lowerAscii(xmlOriginal_).find("<signature") != std::string::npos ? xmlOriginal_ : std::string();
}

void TContrato::Assinar() {
  // A loaded contract goes out as it was loaded; only a filled one is generated.
  if (!carregado_) GerarXML();
  // No signature is made: the prepared text is the original with a UTF-8 declaration, and the
  // original then loses its own. The order matters, as the second line takes its text from the
  // first.
  xmlAssinado_ = emUtf8(xmlOriginal_);
  xmlOriginal_ = semDeclaracao(xmlAssinado_);
  if (owner_.Configuracoes.Arquivos.Salvar) {
    std::string alvo = nomeArq_.empty() ? CalcularNomeArquivoCompleto({}, {}) : nomeArq_;
    std::filesystem::path p(alvo);
    owner_.Gravar(p.filename().string(), MascararCredenciais(xmlOriginal_), p.parent_path());
  }
}

const std::string& TContrato::XMLAssinado() {
  // Prepares on first use; with Arquivos.Salvar on, this getter therefore also writes a file.
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

bool TContrato::LerXML(const std::string& xml) {
  SetXMLOriginal(xml);
  // The reader gets the text as received, while the contract keeps the UTF-8 form.
  ciotr_.Arquivo = xml;
  ciotr_.LerXml();
  // Set only after the reader has succeeded. It makes Assinar send the text as loaded, and the
  // alerts of an earlier generation are dropped since they describe other content.
  carregado_ = true;
  alertas_.clear();
  faltaObrigatorio_ = false;
  return true;
}

bool TContrato::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo) {
  // Generation comes before the name is set, because GerarXML would replace a name that is already
  // there.
  if (xmlOriginal_.empty()) GerarXML();
  nomeArq_ = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  std::filesystem::path p(nomeArq_);
  owner_.Gravar(p.filename().string(), MascararCredenciais(xmlOriginal_), p.parent_path());
  return true;
}

std::string TContrato::GravarStream() {
  if (xmlOriginal_.empty()) GerarXML();
  return MascararCredenciais(xmlOriginal_);
}

void TContrato::EnviarEmail(const std::string& para, const std::string& assunto,
                            const std::vector<std::string>& mensagem, bool, const std::vector<std::string>& cc,
                            const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo) {
  // Checked first, so nothing is generated when there is no mail component.
  if (!owner_.MAIL) throw EZAZiCIOTException("Componente ZAZiMail não associado");
  TMensagemDFe m{para, assunto, mensagem, cc, {}, replyTo, anexos};
  m.Documento = GravarStream();
  m.NomeDocumento = NumID() + "-CIOT.xml";
  owner_.EnviarEmail(m);
}

std::string TContrato::GerarCIOTIni() const { return TCIOTIniWriter(ciot_).GravarIni(); }

bool TContrato::LerArqIni(const std::string& ini) {
  TCIOTIniReader r(ciot_);
  const auto& cfg = owner_.Configuracoes;
  // The reader needs version, environment and emission type from the configuration before it
  // reads; the emission type is the enum ordinal plus one.
  r.VersaoDF = cfg.Geral.VersaoDF;
  r.Ambiente = cfg.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 1 : 2;
  r.tpEmis = static_cast<int>(cfg.Geral.FormaEmissao) + 1;
  r.LerIni(ini);
  // The XML is generated at once, so the text and the alerts match the data just read.
  GerarXML();
  return true;
}

std::string TContrato::NumID() const {
  // The component's clock as digits: 5 March 2024, 07:08:09 gives "20240305070809". The value
  // changes once a second, so two calls may differ.
  core::CivilDateTime c = owner_.Relogio.agora().civil();
  return std::to_string(c.year) + two(c.month) + two(c.day) + two(c.hour) + two(c.minute) + two(c.second);
}

std::string TContrato::CalcularNomeArquivo() const {
  std::string id = NumID();
  if (id.empty()) throw EZAZiCIOTException("ID Inválido. Impossível Salvar XML");
  return id + "-CIOT.xml";
}

std::filesystem::path TContrato::CalcularPathArquivo() const {
  const auto& cfg = owner_.Configuracoes;
  // The folder depends on the current time and the issuer's CNPJ, so it can change between two
  // calls.
  return cfg.Arquivos.GetPathCIOT(owner_.Relogio.agora(), cfg.Geral.CNPJEmitente);
}

std::string TContrato::CalcularNomeArquivoCompleto(std::string nome, std::string pasta) const {
  if (nome.empty()) nome = CalcularNomeArquivo();
  std::filesystem::path n(nome);
  // A name that brings its own folder wins, and the given folder is ignored. Otherwise the given
  // folder is used, or the configured one when it is empty.
  if (n.has_parent_path()) return nome;
  std::filesystem::path base = pasta.empty() ? CalcularPathArquivo() : std::filesystem::path(core::trimBlanks(pasta));
  return (base / n).string();
}

// ---- TContratos

TContrato& TContratos::Add() { return *items_.emplace_back(std::make_unique<TContrato>(owner_)); }

void TContratos::Assinar() {
  for (auto& c : items_) c->Assinar();
}

void TContratos::GerarCIOT() {
  for (auto& c : items_) c->GerarXML();
}

bool TContratos::GravarXML(const std::string& pathNomeArquivo) {
  std::filesystem::path p(pathNomeArquivo);
  bool ok = true;
  for (std::size_t i = 0; i < items_.size() && ok; ++i) {
    std::string nome = p.filename().string();
    // The first contract keeps the given name and later ones get their position: "lote.xml",
    // "lote-2.xml", "lote-3.xml". With no file name each contract works out its own.
    if (!nome.empty() && i > 0) nome = p.stem().string() + "-" + std::to_string(i + 1) + p.extension().string();
    ok = items_[i]->GravarXML(nome, p.parent_path().string());
  }
  return ok;
}

bool TContratos::LoadFromString(const std::string& xml, bool gerarCIOT) {
  // Every contract of the text is read as XML before the first is added: a damaged one
  // refuses the whole text.
  const std::size_t limite = pd::ParseLimits{}.maxBytes;
  // Checked before the text is cut up, so an oversized one costs no copies.
  if (xml.size() > limite)
    throw EZAZiCIOTException("XML do CIOT inválido: o texto tem " + std::to_string(xml.size()) +
                             " bytes, mais que o limite de " + std::to_string(limite / (1024 * 1024)) + " MB.");
  // One pass over the text: each contract ends at its "</CIOT>", the blanks after it
  // are skipped, and a text of more contracts than a list holds is refused before any
  // is read.
  std::vector<std::string> pecas;
  const std::string_view fim = "</CIOT>";
  std::size_t inicio = 0;
  // Text after the last end marker is not read, and a text without any marker gives no pieces.
  for (auto pos = xml.find(fim, inicio); pos != std::string::npos; pos = xml.find(fim, inicio)) {
    // Tested before a piece is added, so exactly the maximum is accepted and one more is refused.
    if (pecas.size() == kMaxContratosDoTexto)
      throw EZAZiCIOTException("XML do CIOT inválido: o texto tem mais de " + std::to_string(kMaxContratosDoTexto) +
                               " contratos.");
    pecas.push_back(xml.substr(inicio, pos + fim.size() - inicio));
    inicio = pos + fim.size();
    // Blanks are spaces and control characters alike: the line break between two
    // documents of a file must not stand before the next one's declaration.
    while (inicio < xml.size() && static_cast<unsigned char>(xml[inicio]) <= ' ') ++inicio;
  }
  for (std::size_t i = 0; i < pecas.size(); ++i) {
    try {
      // As it will be kept: in UTF-8 (an 8-bit text without its declaration is taken as such).
      pd::XmlDocument::parseUntrusted(emUtf8(pecas[i]));
    } catch (const std::exception& e) {
      throw EZAZiCIOTException("XML do CIOT inválido (contrato " + std::to_string(i + 1) + " do texto): " + e.what());
    }
  }
  // Remembers the old length: if any contract fails to load, those added by this call are removed
  // again and the earlier ones stay.
  const std::size_t antes = items_.size();
  try {
    for (const std::string& p : pecas) {
      TContrato& c = Add();
      c.LerXML(p);
      if (gerarCIOT) c.GerarXML();
    }
  } catch (...) {
    items_.resize(antes);
    throw;
  }
  // Tells whether the list holds any contract, including those that were there before the call.
  return !items_.empty();
}

bool TContratos::LoadFromIni(const std::string& ini) {
  // A text the reader refuses leaves no half-read contract behind.
  Add();
  // Add stands outside the try: if it throws, nothing was added and nothing may be popped.
  try {
    items_.back()->LerArqIni(ini);
  } catch (...) {
    items_.pop_back();
    throw;
  }
  return !items_.empty();
}

// Writes the first contract only; an empty list gives an empty text.
std::string TContratos::GerarIni() const { return items_.empty() ? std::string() : items_.front()->GerarCIOTIni(); }

bool TContratos::LoadFromStream(std::istream& in, bool gerarCIOT) {
  // A stream that has failed ignores seekg, so its state is cleared first. Reading starts at the
  // beginning wherever the caller left the position.
  in.clear();
  in.seekg(0);
  const std::string texto = leitura::TextoDoFluxo(in);
  return LoadFromString(texto, gerarCIOT);
}

bool TContratos::LoadFromFile(const std::filesystem::path& arquivo, bool gerarCIOT) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw EZAZiCIOTException("Arquivo: " + arquivo.string() + " não encontrado.");
  std::size_t antes = items_.size();
  bool ok = LoadFromStream(in, gerarCIOT);
  // Only the contracts added by this call get the file's name. It is set after loading, so a
  // generation during the load does not replace it.
  if (ok)
    for (std::size_t i = antes; i < items_.size(); ++i) items_[i]->SetNomeArq(arquivo.string());
  return ok;
}

// ---- TZAZiCIOT

TZAZiCIOT::TZAZiCIOT() = default;
TZAZiCIOT::~TZAZiCIOT() {
  // Contracts and services were built with a reference to this object, so they go first, while its
  // other members still exist.
  Contratos.Clear();
  webServices_.reset();
}

TWebServices& TZAZiCIOT::WebServices() {
  // Created on first use and kept, so later calls share the same object.
  if (!webServices_) webServices_ = std::make_unique<TWebServices>(*this);
  return *webServices_;
}

void TZAZiCIOT::SetStatus(TStatusZAZiCIOT s) {
  // Setting the current status again raises no event.
  if (s == status_) return;
  status_ = s;
  if (OnStatusChange) OnStatusChange();
}

void TZAZiCIOT::EnviarEmail(const TMensagemDFe& mensagem) {
  if (!MAIL) throw EZAZiCIOTException("Componente ZAZiMail não associado");
  EnviarPeloMail(mensagem, [this](bool enviando) { SetStatus(enviando ? TStatusZAZiCIOT::stCIOTEmail : TStatusZAZiCIOT::stCIOTIdle); });
}

bool TZAZiCIOT::Enviar(const std::string& nomePDF) {
  if (Contratos.Count() == 0) {
    GerarException("ERRO: Nenhum CIOT adicionado");
    return false;
  }
  if (Contratos.Count() > 1) {
    GerarException("ERRO: Conjunto de CIOT transmitidos (máximo de 1 CIOT) excedido. Quantidade atual: " +
                   std::to_string(Contratos.Count()));
    return false;
  }
  TContrato& c = Contratos.Items(0);
  const TpOperacao op = c.CIOT().Integradora.Operacao;
  // An operation the operator has no message for is refused before anything is posted.
  if (!c.Carregado() && !OperacaoDisponivel(Configuracoes.Geral.Integradora, op)) {
    GerarException("Opção não implementada: " + TpOperacaoToStr(op));
    return false;
  }
  Contratos.Assinar();
  // Must follow Assinar: the flag and the alerts come from the generation done there, and are
  // clear for a loaded contract.
  if (c.FaltaObrigatorio()) {
    GerarException("Dados obrigatórios não informados:\n" + c.Alertas());
    return false;
  }
  return WebServices().Envia(nomePDF);
}

bool OperacaoDisponivel(TCIOTIntegradora op, TpOperacao o) {
  switch (op) {
    case TCIOTIntegradora::ieFrete:
      // Relies on the order of TpOperacao: ordinals 0 to 17 are available, opIncluirRota, 18, is
      // not.
      return o <= TpOperacao::opRegistrarPagamentoQuitacao;
    case TCIOTIntegradora::iPamcard:
      return o == TpOperacao::opAdicionar || o == TpOperacao::opAdicionarPagamento ||
             o == TpOperacao::opObterCodigoIOT || o == TpOperacao::opCancelar || o == TpOperacao::opEncerrar ||
             o == TpOperacao::opIncluirRota || o == TpOperacao::opRoteirizar ||
             o == TpOperacao::opIncluirCartaoPortador || o == TpOperacao::opPagamentoPedagio;
    // Covers iNone and iRepom, for which no operation is available.
    default:
      return false;
  }
}

std::string TabelaServicosCIOT() {
  // The operators' hosts are configuration: an installation's table names them.
  const char* caminhos[][3] = {
      {"eFreteLogon_5.00", "/services/LogonService.asmx", "/Services/LogonService.asmx"},
      {"eFreteProprietarios_5.00", "/Services/ProprietariosServiceV2.asmx", "/Services/ProprietariosServiceV2.asmx"},
      {"eFreteVeiculos_5.00", "/services/VeiculosService.asmx", "/Services/VeiculosService.asmx"},
      {"eFreteMotoristas_5.00", "/services/MotoristasService.asmx", "/Services/MotoristasService.asmx"},
      {"eFreteOperacaoTransporte_5.00", "/Services/PefServiceV2.asmx", "/Services/PefServiceV2.asmx"},
      {"eFreteFaturamentoTransportadora_5.00", "/services/FaturamentoTransportadoraService.asmx",
       "/Services/FaturamentoTransportadoraService.asmx"},
      {"Pamcard_5.00", "/sistemapamcard/services/WSTransacional", "/sistemapamcard/services/WSTransacional"}};
  TIniFile ini;
  // Pass 0 fills the production section from column 1, pass 1 the other section from column 2.
  // Each path already starts with a slash, so the result has three slashes and no host until an
  // installation's own table names one.
  for (int secao = 0; secao < 2; ++secao)
    for (const auto& c : caminhos)
      ini.WriteString(secao == 0 ? "CIOT_XX_P" : "CIOT_XX_H", c[0], std::string("https://") + c[secao + 1]);
  return ini.toText();
}

void TZAZiCIOT::LerServicoDeParams(TLayOutCIOT layout, double& versao, std::string& url) {
  // The version is set and the address emptied before the lookups, so the caller never keeps an
  // old address if one of them throws.
  versao = VersaoCIOTToDbl(Configuracoes.Geral.VersaoDF);
  url.clear();
  const auto& w = Configuracoes.WebServices;
  const std::string secao = w.Ambiente == TZAZiTipoAmbiente::taProducao ? "CIOT_XX_P" : "CIOT_XX_H";
  // Service name, underscore and version with two decimals, such as "Pamcard_5.00", must match the
  // table key.
  const std::string chave = LayOutCIOTToServico(layout) + "_" + decimalFixo(versao, 2);
  TIniFile tabela = w.ArquivoServicos.empty() ? TIniFile::fromText(TabelaServicosCIOT()) : TIniFile::load(w.ArquivoServicos);
  if (!tabela.HasSection(secao))
    throw EZAZiDFeException("Seção " + secao + " não encontrada em " + std::string(kRecursoServicosCIOT));
  if (!tabela.HasKey(secao, chave))
    throw EZAZiDFeException("Serviço " + chave + " não encontrado em " + std::string(kRecursoServicosCIOT));
  std::string endereco = core::trimBlanks(tabela.ReadString(secao, chave, ""));
  // "https:///path": no host yet, so no address.
  if (endereco.rfind("https:///", 0) == 0 || endereco == "https://") endereco.clear();
  // An address without a host comes back empty and without an exception, so the caller has to test
  // for it; a missing section or key throws.
  url = endereco;
}

namespace {

// The host (with its port) of an https address; empty for any other address, or one
// with credentials before the host.
std::string hostHttps(const std::string& url) {
  // Lower case makes the comparison independent of how scheme and host are written.
  std::string u = core::lowerAscii(core::trimControl(url));
  if (u.rfind("https://", 0) != 0) return {};
  std::string resto = u.substr(8);
  // Cuts at the first slash, question mark or hash: HOST:8443/a gives "host:8443". The port stays,
  // so the same host with and without a port counts as different.
  std::string autoridade = resto.substr(0, resto.find_first_of("/?#"));
  if (autoridade.find('@') != std::string::npos) return {};
  return autoridade;
}

}  // namespace

bool TZAZiCIOT::HostDaTabela(const std::string& url) const {
  const std::string host = hostHttps(url);
  // Tested first, because entries without a host also give an empty text and would otherwise
  // match.
  if (host.empty()) return false;
  const auto& w = Configuracoes.WebServices;
  TIniFile tabela = w.ArquivoServicos.empty() ? TIniFile::fromText(TabelaServicosCIOT()) : TIniFile::load(w.ArquivoServicos);
  // Both environments are searched, whichever is configured. The built-in table names no hosts, so
  // without a table file the answer is always false.
  for (const char* secao : {"CIOT_XX_P", "CIOT_XX_H"})
    for (const std::string& chave : tabela.Keys(secao))
      if (hostHttps(tabela.ReadString(secao, chave, "")) == host) return true;
  return false;
}

std::string TZAZiCIOT::LerVersaoDeParams(TLayOutCIOT) {
  // Formats the integer 5 with two decimals; the layout plays no part.
  return decimalFixo(VersaoCIOTToInt(Configuracoes.Geral.VersaoDF), 2);
}

std::string TZAZiCIOT::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    // Failures are rethrown as EZAZiCIOTException with the same message, so callers deal with one
    // type.
    return pd::resolveSecret(Configuracoes.Segredos, referencia, oQue);
  } catch (const std::exception& e) {
    throw EZAZiCIOTException(e.what());
  }
}

bool TZAZiCIOT::TemCertificado() const {
  const TCertificadosConf& c = Configuracoes.Certificados;
  // Looks only at whether a source is configured or a certificate is already held; nothing is
  // loaded or tested here.
  return certificate_ || !c.DadosPFX.empty() || !c.ArquivoPFX.empty() || !c.NumeroSerie.empty();
}

std::shared_ptr<const pd::Certificate> TZAZiCIOT::Certificado() {
  // Loaded once and then shared. If loading throws, the member stays empty and the next call tries
  // again.
  if (certificate_) return certificate_;
  try {
    certificate_ = CertificadoDasFontes(
        [this] { return Segredo(Configuracoes.Certificados.Senha, "a senha do certificado"); });
  } catch (const EZAZiDFeException& e) {
    throw EZAZiCIOTException(e.what());
  }
  return certificate_;
}

const pd::XmlSigner& TZAZiCIOT::Assinador() {
  // Always throws, in line with TContrato::Assinar, which prepares the text without using a
  // signer.
  throw EZAZiCIOTException("Mensagens CIOT não são assinadas");
}

}  // namespace orvane::dfe::ciot
