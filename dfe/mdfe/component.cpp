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

const DocumentFamily kFamiliaMDFe{"MDF-e", "do", "MDF-e", kMDFeNamespace, "-procEventoMDFe.xml",
                                  static_cast<int>(TStatusZAZiMDFe::stMDFeEmail), &defaultSchemaFolder,
                                  &defaultServicesFolder, [](const std::string& t) { throw EZAZiMDFeException(t); }};

}  // namespace

TZAZiMDFe::TZAZiMDFe() : DocumentComponent(kFamiliaMDFe, Configuracoes), Manifestos(*this) { RegistrarMDFe(); }
TZAZiMDFe::~TZAZiMDFe() { SetDAMDFE(nullptr); }

TWebServices& TZAZiMDFe::WebServices() {
  if (!webServices_) webServices_ = std::make_unique<TWebServices>(*this);
  return *webServices_;
}

void TZAZiMDFe::SetDAMDFE(TZAZiMDFeDAMDFeClass* damdfe) {
  LigarFormulario(*this, &TZAZiMDFe::damdfe_, &TZAZiMDFeDAMDFeClass::zaziMDFe_, damdfe);
}

void TZAZiMDFe::ImprimirEvento() {
  if (!damdfe_) throw EZAZiMDFeException("Componente DAMDFE não associado.");
  damdfe_->ImprimirEVENTO(nullptr);
}

void TZAZiMDFe::ImprimirEventoPDF() {
  if (!damdfe_) throw EZAZiMDFeException("Componente DAMDFE não associado.");
  damdfe_->ImprimirEVENTOPDF(nullptr);
}

std::string TZAZiMDFe::TextoDoEvento() {
  if (EventoMDFe.XmlEnvio.empty()) EventoMDFe.GerarXml();
  return EventoMDFe.XmlEnvio;
}

std::string TZAZiMDFe::PdfDoEvento() {
  ImprimirEventoPDF();
  return damdfe_->ArquivoPDF();
}

std::string TZAZiMDFe::IdDoEvento() const {
  return EventoMDFe.Evento.Count() == 0 ? std::string() : EventoMDFe.Evento.Items(0).InfEvento.Id;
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

std::string TZAZiMDFe::GerarChaveContingencia(const TMDFe&) { return {}; }

TSchemaMDFe TZAZiMDFe::IdentificaSchemaEvento(const std::string&) { return TSchemaMDFe::schErro; }

std::filesystem::path TZAZiMDFe::GerarNomeArqSchema(TLayOutMDFe layout, double versaoServico) {
  bool ok = false;
  TLayOutMDFe found = ServicoToLayOutMDFe(ok, LayOutMDFeToServico(layout));
  if (!ok) return {};
  std::string name = SchemaMDFeToStr(LayOutMDFeToSchema(found));
  if (name.empty() || core::lowerAscii(name) == "erro") return {};
  return ArquivoDeSchema(name, versaoServico);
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

ServiceAddress TZAZiMDFe::ServicoDaTabela(const std::string& uf, TZAZiTipoAmbiente ambiente, TLayOutMDFe layout,
                                         double versao) {
  const bool producao = ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string estado = core::upperAscii(core::trimControl(uf));
  ServiceAddress a;
  if (const TIniFile* ini = ArquivoDeServicos()) {
    std::string section = "MDFe_" + estado + (producao ? "_P" : "_H");
    if (ini->HasSection(section)) a.url = EnderecoDoArquivo(section, LayOutMDFeToServico(layout), versao, a.versao);
  }
  if (!a.url.empty()) return a;
  const ServiceTable& table = ListaDeServicos();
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
  if (const TIniFile* ini = ArquivoDeServicos()) {
    std::string section = "MDFe_" + core::upperAscii(uf) + (ambiente == TZAZiTipoAmbiente::taProducao ? "_P" : "_H");
    if (ini->HasSection(section)) {
      std::string v = core::trimControl(ini->ReadString(SecaoFinal(section), chave, ""));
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
