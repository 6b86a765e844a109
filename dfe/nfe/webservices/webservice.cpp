/*
 * Holds what the NF-e services share: choosing the endpoint and version, naming the wsdl service
 * and action, saving and restoring settings around a call, and handing data to the integrator. A
 * service sets its Layout, LerServico looks it up in the table, and DefinirServicoPadrao then uses
 * the names that were found. PrepararServico and Restaurar work as a pair, so a descendant that
 * replaces EncerrarServico must still restore. TNFeEnvioWebService bypasses the table and sends a
 * caller's XML to a caller's URL.
 */
#include "dfe/nfe/webservices/webservice.h"

#include <cstdio>

#include "dfe/integrator/integrador.h"
#include "platform/dfe/checks.h"

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/notafiscal.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

TNFeWebService::TNFeWebService(TZAZiNFe& owner) : TDFeWebService(owner), nfe_(owner) {}

TConfiguracoesNFe& TNFeWebService::Cfg() { return nfe_.Configuracoes; }

void TNFeWebService::Clear() {
  TDFeWebService::Clear();
  Status = TStatusZAZiNFe::stIdle;
}

void TNFeWebService::PrepararServico() {
  // Saved before anything can fail, so that the end of the call always restores them.
  sslSalvo_ = Cfg().WebServices.SSLType;
  headerSalvo_ = HeaderElement;
  salvo_ = true;
  TDFeWebService::PrepararServico();
  // The header is dropped for 4.00 by the configured version; batch services decide again by the
  // version of their invoices, using the saved copy.
  if (Cfg().Geral.VersaoDF() == TpcnVersaoDF::ve400) HeaderElement.clear();
  nfe_.SetStatus(Status);
}

void TNFeWebService::Restaurar() {
  // The flag makes a second call harmless and keeps a call that never reached PrepararServico from
  // writing unset values over the settings.
  if (!salvo_) return;
  Cfg().WebServices.SSLType = sslSalvo_;
  HeaderElement = headerSalvo_;
  salvo_ = false;
}

TpcnModeloDF TNFeWebService::ModeloDoEnvio() const { return nfe_.Configuracoes.Geral.ModeloDF(); }

void TNFeWebService::PrepararIntegrador() {
  // The integrator is used without a test, so it must be set when this runs.
  integrator::TZAZiIntegrador& i = *nfe_.Integrador;
  TConfiguracoesNFe& c = Cfg();
  i.Clear();
  i.NomeComponente = core::upperAscii(ModeloDFToPrefixo(ModeloDoEnvio()));
  i.AdicionarParametro("versaoDados", VersaoServico);
  i.AdicionarParametro("cUF", std::to_string(c.WebServices.UFCodigo()));
  static const std::pair<const char*, const char*> kMetodos[] = {
      {"TNFeStatusServico", "NfeStatusServico2Soap12"}, {"TNFeRecepcao", "NfeAutorizacaoLote12"},
      {"TNFeRetRecepcao", "NfeRetAutorizacaoLote12"},   {"TNFeRecibo", "NfeRetAutorizacaoLote12"},
      {"TNFeConsulta", "NfeConsulta2Soap12"},           {"TNFeInutilizacao", "NfeInutilizacao2Soap12"},
      {"TNFeConsultaCadastro", "CadConsultaCadastro2Soap12"}, {"TNFeEnvEvento", "RecepcaoEvento"}};
  std::string metodo;
  // The method is looked up by NomeClasse, so renaming a class there requires changing this table.
  // A class that is not in it passes an empty method name.
  for (const auto& [classe, m] : kMetodos)
    if (NomeClasse() == classe) metodo = m;
  if ((NomeClasse() == "TNFeRecepcao" || LevaNotaAoIntegrador()) && nfe_.NotasFiscais.Count() > 0) {
    const TNFe& n = nfe_.NotasFiscais.Items(0).NFe();
    core::CivilDateTime d = n.Ide.dEmi.civil();
    char quando[32];
    // Fixed width with no separators: 5 March 2024, 14:07:09 becomes "20240305140709".
    std::snprintf(quando, sizeof quando, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    // The ID's letters are removed, leaving the digits of the key. Only the first invoice is
    // described, whatever the size of the collection.
    i.AdicionarParametro("NumeroNFCe", platform::dfe::onlyDigits(n.infNFe.ID));
    i.AdicionarParametro("DataHoraNFCeGerado", quando);
    char valor[40];
    std::snprintf(valor, sizeof valor, "%.2f", n.Total.ICMSTot.vNF.toDouble());
    i.AdicionarParametro("ValorNFCe", valor);
  }
  i.SetNomeMetodo(metodo, c.WebServices.Ambiente == TZAZiTipoAmbiente::taHomologacao);
}

void TNFeWebService::Transmitir() {
  integrator::TZAZiIntegrador* integrador = nfe_.Integrador;
  // The integrator is left in place only for models other than NF-e. For an NF-e it is hidden from
  // the base class during the sending and put back on both ways out, since losing the pointer
  // would disable it for later calls.
  if (!integrador || ModeloDoEnvio() != TpcnModeloDF::moNFe) {
    TDFeWebService::Transmitir();
    return;
  }
  nfe_.Integrador = nullptr;
  try {
    TDFeWebService::Transmitir();
  } catch (...) {
    nfe_.Integrador = integrador;
    throw;
  }
  nfe_.Integrador = integrador;
}

void TNFeWebService::EncerrarServico() {
  Restaurar();
  nfe_.SetStatus(TStatusZAZiNFe::stIdle);
}

void TNFeWebService::LerServico(TpcnModeloDF modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                double versao) {
  // Everything is emptied first, so a service missing from the table leaves an empty URL rather
  // than the address of the previous call.
  VersaoServico.clear();
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  servicoTabela_.clear();
  acaoTabela_.clear();
  ServiceAddress a = nfe_.ServicoDaTabela(modelo, regiao, ambiente, Layout, versao);
  if (a.url.empty()) return;
  URL = a.url;
  VersaoServico = VersaoComDuasCasas(a.versao);
  servicoTabela_ = a.operacao;
  acaoTabela_ = a.soapAction;
}

void TNFeWebService::DefinirURL() {
  LerServico(Cfg().Geral.ModeloDF(), nfe_.RegiaoServicos(Cfg().WebServices.UF), Cfg().WebServices.Ambiente,
             VersaoDFToDbl(Cfg().Geral.VersaoDF()));
}

TpcnVersaoDF TNFeWebService::VersaoDoLote(TNotasFiscais& notas) const {
  if (notas.Count() == 0) return nfe_.Configuracoes.Geral.VersaoDF();
  double v = notas.Items(0).NFe().infNFe.Versao;
  // The tolerance accepts a 4.00 that floating point holds slightly below 4. Any higher version
  // also counts as 4.00, and an unknown lower one falls back to the configuration.
  if (v >= 4.00 - 1e-9) return TpcnVersaoDF::ve400;
  bool ok = false;
  TpcnVersaoDF r = DblToVersaoDF(ok, v);
  return ok ? r : nfe_.Configuracoes.Geral.VersaoDF();
}

void TNFeWebService::LerServicoDoLote(TNotasFiscais& notas, TpcnVersaoDF versaoDF, TLayOut autorizacao,
                                      TLayOut recepcao) {
  const TConfiguracoesNFe& c = Cfg();
  TpcnModeloDF modelo = c.Geral.ModeloDF();
  cUFLote_ = c.WebServices.UFCodigo();
  if (notas.Count() > 0) {
    // The first invoice speaks for the whole batch: its model and state choose the endpoint, even
    // against the configuration. Model 65 is NFC-e; any other value is treated as NF-e.
    const TIde& ide = notas.Items(0).NFe().Ide;
    modelo = ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe;
    cUFLote_ = ide.cUF;
    // Raised before any address is read, so a test invoice is not sent to production or the
    // reverse.
    if (ide.tpAmb != c.WebServices.Ambiente)
      throw EZAZiNFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  TpAmb_ = c.WebServices.Ambiente;
  // Layout must be set before LerServico, which uses it as part of the table lookup.
  Layout = TZAZiNFe::EhAutorizacao(versaoDF, modelo, cUFLote_) ? autorizacao : recepcao;
  LerServico(modelo, nfe_.RegiaoServicos(CUFtoUF(cUFLote_)), TpAmb_, VersaoDFToDbl(versaoDF));
}

void TNFeWebService::DefinirServicoPadrao(const std::string& servico, const std::string& operacao) {
  // Names from the table win over the arguments. Without them, "NFeAutorizacao4" and
  // "nfeAutorizacaoLote" give an action ending in "/wsdl/NFeAutorizacao4/nfeAutorizacaoLote"; with
  // no operation, the action is the service itself.
  Servico = UrlBaseWsdl() + (servicoTabela_.empty() ? servico : servicoTabela_);
  if (!acaoTabela_.empty()) SoapAction = acaoTabela_;
  else SoapAction = operacao.empty() ? Servico : Servico + "/" + operacao;
}

std::string TNFeWebService::UrlBaseWsdl() { return TZAZiNFe::GetNameSpaceURI() + "/wsdl/"; }

std::string TNFeWebService::GerarVersaoDadosSoap() {
  // Filled only when the table gave no version, and kept in the field for later uses.
  if (VersaoServico.empty()) VersaoServico = nfe_.LerVersaoDeParams(Layout);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

std::string TNFeWebService::ElementoCUF() { return "<cUF>" + std::to_string(Cfg().WebServices.UFCodigo()) + "</cUF>"; }

TpcnModeloDF TNFeWebService::ModeloDaChave(const std::string& chave) const {
  std::string k = core::trimControl(chave);
  // The model is the 21st and 22nd digits of the access key, after state (2), year and month (4)
  // and issuer (14). A shorter key or another model falls back to the configuration.
  if (k.size() >= 22) {
    std::string m = k.substr(20, 2);
    if (m == "55") return TpcnModeloDF::moNFe;
    if (m == "65") return TpcnModeloDF::moNFCe;
  }
  return nfe_.Configuracoes.Geral.ModeloDF();
}

// ---------------- TNFeEnvioWebService ----------------

TNFeEnvioWebService::TNFeEnvioWebService(TZAZiNFe& owner) : TNFeWebService(owner) {
  Status = TStatusZAZiNFe::stEnvioWebService;
}

void TNFeEnvioWebService::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stEnvioWebService;
  // Only the version read from the last XML is cleared; the caller's XMLEnvio, URLEnvio and
  // SoapActionEnvio stay.
  versao_.clear();
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio;
  Servico = SoapAction;
}

void TNFeEnvioWebService::DefinirDadosMsg() {
  try {
    // Parsed only to read the root's version for the SOAP header and to refuse malformed XML
    // before sending; the text goes out exactly as the caller gave it.
    versao_ = core::trimControl(pd::XmlDocument::parseUntrusted(XMLEnvio).root().attribute("versao"));
  } catch (const pd::XmlParseError& e) {
    throw EZAZiDFeException(std::string("XML de envio inválido: ") + e.what());
  }
  DadosMsg = XMLEnvio;
}

std::string TNFeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + versao_ + "</versaoDados>"; }

bool TNFeEnvioWebService::TratarResposta() {
  // The kind of answer is unknown here, so the whole SOAP body is taken. True means only that an
  // answer came, not that the authority accepted the request.
  LerResultado({"Body"});
  ExigirResposta();
  return true;
}

std::string TNFeEnvioWebService::TextoDeFalha(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace orvane::dfe::nfe
