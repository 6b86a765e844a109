#include "dfe/mdfe/component.h"

#include <ostream>
#include <set>
#include <sstream>

#include "core/text.h"
#include "dfe/mdfe/damdfereport.h"
#include "dfe/mdfe/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/certificate_source.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

namespace {

// The shared authority's public portal, where the QR code and the query page lead
// unless the override file names another host.
constexpr const char* kPortalQRCode = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode";
constexpr const char* kPortalConsulta = "https://dfe-portal.svrs.rs.gov.br/MDFe/consulta";

// The name the national list gives the service of a layout.
std::string servicoDaLista(TLayOutMDFe layout) {
  switch (layout) {
    case TLayOutMDFe::LayMDFeConsulta: return "MDFeConsulta";
    case TLayOutMDFe::LayMDFeEvento: return "MDFeRecepcaoEvento";
    case TLayOutMDFe::LayMDFeDistDFeInt: return "MDFeDistribuicaoDFe";
    default: return LayOutMDFeToServico(layout);
  }
}

}  // namespace

TZAZiMDFe::TZAZiMDFe() : Manifestos(*this) { RegistrarMDFe(); }
TZAZiMDFe::~TZAZiMDFe() { SetDAMDFE(nullptr); }

TWebServices& TZAZiMDFe::WebServices() {
  if (!webServices_) webServices_ = std::make_unique<TWebServices>(*this);
  return *webServices_;
}

void TZAZiMDFe::SetCertificado(std::shared_ptr<const pd::Certificate> certificate) {
  certificate_ = std::move(certificate);
  signer_.reset();
}

std::shared_ptr<const pd::Certificate> TZAZiMDFe::Certificado() {
  if (certificate_) return certificate_;
  try {
    certificate_ = CertificadoDasFontes(
        [this] { return Segredo(Configuracoes.Certificados.Senha, "a senha do certificado"); });
  } catch (const EZAZiMDFeException&) {
    throw;
  } catch (const EZAZiDFeException& e) {
    throw EZAZiMDFeException(e.what());
  }
  return certificate_;
}

bool TZAZiMDFe::TemCertificado() const {
  const TCertificadosConf& c = Configuracoes.Certificados;
  return certificate_ || !c.DadosPFX.empty() || !c.ArquivoPFX.empty() || !c.NumeroSerie.empty();
}

const pd::XmlSigner& TZAZiMDFe::Assinador() {
  if (signer_) return *signer_;
  auto certificate = Certificado();
  try {
    signer_ = std::make_unique<pd::XmlSigner>(certificate);
  } catch (const pd::DfeError& e) {
    throw EZAZiMDFeException(e.what());
  }
  return *signer_;
}

std::string TZAZiMDFe::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    return pd::resolveSecret(Configuracoes.Segredos, referencia, oQue);
  } catch (const pd::DfeError& e) {
    throw EZAZiMDFeException(e.what());
  }
}

void TZAZiMDFe::SetDAMDFE(TZAZiMDFeDAMDFeClass* damdfe) {
  if (damdfe == damdfe_) return;
  if (damdfe_ && damdfe_->zaziMDFe_ == this) damdfe_->zaziMDFe_ = nullptr;
  damdfe_ = damdfe;
  if (damdfe_) {
    if (damdfe_->zaziMDFe_ && damdfe_->zaziMDFe_ != this) damdfe_->zaziMDFe_->SetDAMDFE(nullptr);
    damdfe_->zaziMDFe_ = this;
  }
}

void TZAZiMDFe::ImprimirEvento() {
  if (!damdfe_) throw EZAZiMDFeException("Componente DAMDFE não associado.");
  damdfe_->ImprimirEVENTO(nullptr);
}

void TZAZiMDFe::ImprimirEventoPDF() {
  if (!damdfe_) throw EZAZiMDFeException("Componente DAMDFE não associado.");
  damdfe_->ImprimirEVENTOPDF(nullptr);
}

void TZAZiMDFe::EnviarEmail(const TMensagemDFe& mensagem) {
  if (!MAIL) throw EZAZiMDFeException("Componente ZAZiMail não associado");
  SetStatus(TStatusZAZiMDFe::stMDFeEmail);
  try {
    MAIL->Enviar(mensagem);
  } catch (...) {
    SetStatus(TStatusZAZiMDFe::stMDFeIdle);
    throw;
  }
  SetStatus(TStatusZAZiMDFe::stMDFeIdle);
}

bool TZAZiMDFe::GravarStream(std::ostream& saida) {
  if (EventoMDFe.XmlEnvio.empty()) EventoMDFe.GerarXml();
  saida << EventoMDFe.XmlEnvio;
  return static_cast<bool>(saida);
}

void TZAZiMDFe::EnviarEmailEvento(const std::string& para, const std::string& assunto,
                                  const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                                  const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo) {
  TMensagemDFe m;
  m.Para = para;
  m.Assunto = assunto;
  m.Mensagem = mensagem;
  m.CC = cc;
  m.ReplyTo = replyTo;
  m.Anexos = anexos;
  std::ostringstream xml;
  GravarStream(xml);
  m.Documento = xml.str();
  ImprimirEventoPDF();
  if (!damdfe_->ArquivoPDF().empty()) m.Anexos.push_back(damdfe_->ArquivoPDF());
  std::string id = EventoMDFe.Evento.Count() == 0 ? std::string()
                                                  : pd::onlyDigits(EventoMDFe.Evento.Items(0).InfEvento.Id);
  m.NomeDocumento = id + "-procEventoMDFe.xml";
  EnviarEmail(m);
}

void TZAZiMDFe::SetStatus(TStatusZAZiMDFe status) {
  if (status == status_) return;
  status_ = status;
  if (OnStatusChange) OnStatusChange();
}

std::string TZAZiMDFe::GetNameSpaceURI() { return kMDFeNamespace; }
bool TZAZiMDFe::cStatConfirmado(int v) { return v == 100 || v == 150; }
bool TZAZiMDFe::cStatProcessado(int v) { return v == 100 || v == 110 || v == 150 || v == 301 || v == 302; }
bool TZAZiMDFe::cStatCancelado(int v) { return v == 101 || v == 151 || v == 155; }

TSchemaMDFe TZAZiMDFe::IdentificaSchema(const std::string& xml) {
  if (xml.find("<infMDFe") != std::string::npos || xml.find("<infEvento") == std::string::npos)
    return TSchemaMDFe::schMDFe;
  bool ok = false;
  TZAZiTipoEvento t = StrToTpEventoMDFe(ok, core::trimControl(pd::textBetween(xml, "<tpEvento>", "</tpEvento>")));
  if (t == TZAZiTipoEvento::teCancelamento) return TSchemaMDFe::schevCancMDFe;
  if (t == TZAZiTipoEvento::teEncerramento) return TSchemaMDFe::schevEncMDFe;
  return TSchemaMDFe::schevIncCondutorMDFe;
}

TSchemaMDFe TZAZiMDFe::IdentificaSchemaModal(const std::string& xml) {
  std::size_t a = xml.find("<infModal");
  std::size_t b = a == std::string::npos ? std::string::npos : xml.find("</infModal>", a);
  if (b == std::string::npos) return TSchemaMDFe::schErro;
  std::string modal = xml.substr(a, b - a);
  if (modal.find("<rodo>") != std::string::npos) return TSchemaMDFe::schmdfeModalRodoviario;
  if (modal.find("<aereo>") != std::string::npos) return TSchemaMDFe::schmdfeModalAereo;
  if (modal.find("<aquav>") != std::string::npos) return TSchemaMDFe::schmdfeModalAquaviario;
  if (modal.find("<ferrov>") != std::string::npos) return TSchemaMDFe::schmdfeModalFerroviario;
  return TSchemaMDFe::schErro;
}

std::filesystem::path TZAZiMDFe::PastaSchemas() const {
  return Configuracoes.Arquivos.PathSchemas.empty() ? defaultSchemaFolder() : Configuracoes.Arquivos.PathSchemas;
}

std::filesystem::path TZAZiMDFe::GerarNomeArqSchema(TLayOutMDFe layout, double versaoServico) {
  bool ok = false;
  TLayOutMDFe found = ServicoToLayOutMDFe(ok, LayOutMDFeToServico(layout));
  if (!ok) return {};
  std::string name = core::lowerAscii(SchemaMDFeToStr(LayOutMDFeToSchema(found)));
  if (name.empty() || name == "erro") return {};
  std::filesystem::path folder = PastaSchemas();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && core::lowerAscii(e.path().extension().string()) == ".xsd") files.push_back(e.path());
  if (files.empty()) throw EZAZiMDFeException("Nenhum arquivo de Schema encontrado na pasta: \n" + folder.string());
  std::filesystem::path best;
  double bestVersion = 0;
  const std::string prefix = name + "_v";
  for (const auto& f : files) {
    std::string fn = core::lowerAscii(f.filename().string());
    if (fn.rfind(prefix, 0) != 0 || fn.size() < prefix.size() + 4) continue;
    double v = 0;
    try {
      v = core::parseDouble(fn.substr(prefix.size(), fn.size() - prefix.size() - 4));
    } catch (const std::exception&) {
      continue;
    }
    if (v > 0 && v <= versaoServico + 1e-9 && v > bestVersion) {
      bestVersion = v;
      best = f;
    }
  }
  return best;
}

std::filesystem::path TZAZiMDFe::GerarNomeArqSchemaModal(const std::string& xml, double versaoServico) const {
  if (versaoServico == 0) return {};
  return PastaSchemas() / (SchemaMDFeToStr(IdentificaSchemaModal(xml)) + "_v" + VersaoMDFeToStr(versaoServico >= 3
                                                                                                       ? TVersaoMDFe::ve300
                                                                                                       : TVersaoMDFe::ve100) +
                           ".xsd");
}

std::filesystem::path TZAZiMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe schema, double versaoServico) const {
  if (versaoServico == 0) return {};
  return PastaSchemas() / (SchemaMDFeToStr(schema) + "_v" +
                           VersaoMDFeToStr(versaoServico >= 3 ? TVersaoMDFe::ve300 : TVersaoMDFe::ve100) + ".xsd");
}

std::shared_ptr<const pd::XmlSchema> TZAZiMDFe::Schema(const std::filesystem::path& file) {
  try {
    return pd::XmlSchema::load(file);
  } catch (const pd::DfeError& e) {
    throw EZAZiMDFeException(e.what());
  }
}

// ---------------- addresses ----------------

const ServiceTable& TZAZiMDFe::tabelaServicos() {
  std::filesystem::path folder = Configuracoes.WebServices.PathServicos.empty()
                                     ? defaultServicesFolder()
                                     : Configuracoes.WebServices.PathServicos;
  if (!table_ || tableLoaded_ != folder) {
    try {
      table_ = std::make_unique<ServiceTable>(ServiceTable::load(folder, "MDF-e"));
    } catch (const EZAZiDFeException& e) {
      throw EZAZiMDFeException(e.what());
    }
    tableLoaded_ = folder;
  }
  return *table_;
}

const TIniFile* TZAZiMDFe::overrides() {
  const auto& file = Configuracoes.WebServices.ArquivoServicos;
  if (file.empty()) return nullptr;
  if (!overrides_ || overridesLoaded_ != file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      throw EZAZiMDFeException("Arquivo de serviços do MDF-e não encontrado: " + file.string());
    overrides_ = std::make_unique<TIniFile>(TIniFile::load(file));
    overridesLoaded_ = file;
  }
  return overrides_.get();
}

namespace {

// The section of the override file that serves a state: its own, or the one its
// "Usar" names (followed once per section; a loop is refused).
std::string secaoFinal(const TIniFile& ini, std::string section, const std::string& arquivo) {
  std::set<std::string> vistas;
  for (;;) {
    if (!vistas.insert(core::lowerAscii(section)).second)
      throw EZAZiMDFeException("Redirecionamento circular detectado: Sessão \"" + section + "\" no arquivo \"" +
                               arquivo + "\"");
    std::string redirect = core::trimControl(ini.ReadString(section, "Usar", ""));
    if (redirect.empty()) return section;
    section = redirect;
  }
}

std::string daSecao(const TIniFile& ini, const std::string& section, const std::string& servico, double versao,
                    double& found) {
  std::string prefix = core::lowerAscii(servico) + "_";
  std::string best;
  double bestVersion = -1;
  for (const auto& key : ini.Keys(section)) {
    if (core::lowerAscii(key).rfind(prefix, 0) != 0) continue;
    double v = -1;
    try {
      v = core::parseDouble(key.substr(prefix.size()));
    } catch (const std::exception&) {
      continue;
    }
    std::string value = core::trimControl(ini.ReadString(section, key, ""));
    if (value.empty() || v > versao + 1e-9 || v <= bestVersion) continue;
    bestVersion = v;
    best = value;
  }
  found = bestVersion;
  return best;
}

}  // namespace

ServiceAddress TZAZiMDFe::ServicoDaTabela(const std::string& uf, TZAZiTipoAmbiente ambiente, TLayOutMDFe layout,
                                         double versao) {
  const bool producao = ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string estado = core::upperAscii(core::trimControl(uf));
  ServiceAddress a;
  if (const TIniFile* ini = overrides()) {
    std::string section = "MDFe_" + estado + (producao ? "_P" : "_H");
    if (ini->HasSection(section)) {
      section = secaoFinal(*ini, section, Configuracoes.WebServices.ArquivoServicos.string());
      a.url = daSecao(*ini, section, LayOutMDFeToServico(layout), versao, a.versao);
    }
  }
  if (!a.url.empty()) return a;
  const ServiceTable& table = tabelaServicos();
  std::string autorizador = table.Autorizador(58, estado);
  if (autorizador.empty()) return a;
  if (auto row = table.Servico(58, autorizador, producao, servicoDaLista(layout), versao)) a = *row;
  return a;
}

void TZAZiMDFe::LerServicoDeParams(TLayOutMDFe layout, double& versao, std::string& url) {
  versao = VersaoMDFeToDbl(Configuracoes.Geral.VersaoDF);
  url.clear();
  ServiceAddress a = ServicoDaTabela(Configuracoes.WebServices.UF, Configuracoes.WebServices.Ambiente, layout, versao);
  url = a.url;
  if (!url.empty()) versao = a.versao;
}

std::string TZAZiMDFe::LerVersaoDeParams(TLayOutMDFe layout) {
  double versao = 0;
  std::string url;
  LerServicoDeParams(layout, versao, url);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", versao);
  return buf;
}

std::string TZAZiMDFe::enderecoPortal(const std::string& uf, TZAZiTipoAmbiente ambiente, const std::string& chave) {
  if (const TIniFile* ini = overrides()) {
    std::string section = "MDFe_" + core::upperAscii(uf) + (ambiente == TZAZiTipoAmbiente::taProducao ? "_P" : "_H");
    if (ini->HasSection(section)) {
      section = secaoFinal(*ini, section, Configuracoes.WebServices.ArquivoServicos.string());
      std::string v = core::trimControl(ini->ReadString(section, chave, ""));
      if (!v.empty()) return v;
    }
  }
  return chave == "URL-QRCode" ? kPortalQRCode : kPortalConsulta;
}

std::string TZAZiMDFe::GetURLQRCode(const TMDFe& mdfe) {
  std::string url = enderecoPortal(CUFtoUF(mdfe.Ide.cUF), mdfe.Ide.tpAmb, "URL-QRCode");
  if (url.find('?') == std::string::npos) url += "?";
  std::string chave = pd::onlyDigits(mdfe.infMDFe.Id);
  std::string query = "chMDFe=" + chave + "&tpAmb=" + tpAmbToStr(mdfe.Ide.tpAmb);
  if (mdfe.Ide.tpEmis == TZAZiTipoEmissao::teContingencia) {
    try {
      query += "&sign=" + pd::base64Encode(Certificado()->signSha1(chave));
    } catch (const pd::DfeError& e) {
      throw EZAZiMDFeException(e.what());
    }
  }
  return url + query;
}

std::string TZAZiMDFe::GetURLConsulta(int cUF, TZAZiTipoAmbiente tipoAmbiente) {
  return enderecoPortal(CUFtoUF(cUF), tipoAmbiente, "URL-ConsultaMDFe");
}

}  // namespace orvane::dfe::mdfe
