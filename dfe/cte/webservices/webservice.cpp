/*
 * Resolves the endpoint, version and SOAP header for the CT-e services, and offers the entry
 * points that run them. A service sets Layout and then calls LerServico, directly or through
 * LerServicoDosDocumentos, which fills URL and VersaoServico for the message built afterwards. The
 * header may be changed during a call, because PrepararServico saves it and EncerrarServico
 * restores it. TWebServices builds the services over the component's shared document and event
 * lists, so a protocol applied by one service is seen by the others.
 */
#include <algorithm>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/common/documentservices_impl.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// ---------------- TCTeWebService ----------------

TCTeWebService::TCTeWebService(TZAZiCTe& owner)
    : DocumentWebServiceOf(owner, "cteCabecMsg", "cteDadosMsg", TLayOutCTe::LayCTeStatusServico), cte_(owner) {}

TConfiguracoesCTe& TCTeWebService::Cfg() { return cte_.Configuracoes; }

// The header is saved before the base step, so the copy holds the value from before this call's
// own changes.
void TCTeWebService::PrepararServico() {
  headerSalvo_ = HeaderElement;
  salvo_ = true;
  DocumentWebServiceOf::PrepararServico();
}

void TCTeWebService::EncerrarServico() {
  // Without the flag, closing a call that was never prepared would overwrite the header with the
  // empty initial copy.
  if (salvo_) HeaderElement = headerSalvo_;
  salvo_ = false;
  DocumentWebServiceOf::EncerrarServico();
}

// Assigns in both branches, so the result does not depend on what the header held before.
void TCTeWebService::RegraCabecalho() {
  if (Cfg().Geral.VersaoDF == TVersaoCTe::ve400) HeaderElement.clear();
  else HeaderElement = "cteCabecMsg";
}

// Looks the service up by model, region, environment, Layout and version. Layout is read from the
// object, so callers must set it first.
void TCTeWebService::LerServico(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                double versao) {
  // Emptied before the lookup, so a service that is not configured cannot leave the previous
  // call's address in use.
  VersaoServico.clear();
  URL.clear();
  ServiceAddress a = cte_.ServicoDaTabela(modelo, regiao, ambiente, Layout, versao);
  if (a.url.empty())
    LevantarErro("Serviço " + LayOutCTeToServico(Layout) + " " + decimalFixo(versao, 2) + " do " +
                 ModeloCTeToNome(modelo) + " não configurado para " + (regiao.empty() ? "UF ?" : regiao) +
                 ", ambiente de " + (ambiente == TZAZiTipoAmbiente::taProducao ? "produção" : "homologação") +
                 ": informe o endereço no arquivo de serviços das configurações.");
  URL = a.url;
  // The version comes from the table entry found, not from the argument, and is written with two
  // decimals: 4.0 becomes "4.00".
  VersaoServico = decimalFixo(a.versao, 2);
}

// The default for services not tied to loaded documents: model, state, environment and version all
// come from the configuration.
void TCTeWebService::DefinirURL() {
  RegraCabecalho();
  LerServico(Cfg().Geral.ModeloDF(), cte_.RegiaoServicos(Cfg().WebServices.UF), Cfg().WebServices.Ambiente,
             VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

std::string TCTeWebService::VersaoDoLayout() { return cte_.LerVersaoDeParams(Layout); }

// The first document decides model and state for the whole batch; an empty list falls back to the
// configuration.
int TCTeWebService::LerServicoDosDocumentos(TConhecimentos& docs, TVersaoCTe versao, bool conferirAmbiente) {
  const TConfiguracoesCTe& c = Cfg();
  TModeloCTe modelo = c.Geral.ModeloDF();
  int uf = c.WebServices.UFCodigo();
  if (docs.Count() > 0) {
    Conhecimento& d = docs.Items(0);
    modelo = d.Modelo();
    uf = d.CTe().ide.cUF;
    if (conferirAmbiente && d.CTe().ide.tpAmb != c.WebServices.Ambiente)
      throw EZAZiCTeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  // In SVC contingency the region replaces the state for the lookup only. For state code 35 the
  // region is normally "SP" and under teSVCRS it is "SVC-RS", but 35 is returned in both cases.
  std::string regiao = c.Geral.FormaEmissao == TZAZiTipoEmissao::teSVCRS   ? "SVC-RS"
                       : c.Geral.FormaEmissao == TZAZiTipoEmissao::teSVCSP ? "SVC-SP"
                                                                           : CUFtoUF(uf);
  LerServico(modelo, regiao, c.WebServices.Ambiente, VersaoCTeToDbl(versao));
  return uf;
}

std::string TCTeWebService::ElementoCUF() { return "<cUF>" + std::to_string(Cfg().WebServices.UFCodigo()) + "</cUF>"; }

// State (2 digits), year and month (4) and CNPJ (14) fill the first 20 positions of a key, so the
// model starts at index 20. At least 22 digits are needed; a shorter key or any other model gives
// moCTe.
TModeloCTe TCTeWebService::ModeloDaChave(const std::string& chave) const {
  std::string k = pd::onlyDigits(chave);
  if (k.size() >= 22) {
    std::string m = k.substr(20, 2);
    if (m == "57") return TModeloCTe::moCTe;
    if (m == "64") return TModeloCTe::moGTVe;
    if (m == "67") return TModeloCTe::moCTeOS;
  }
  return TModeloCTe::moCTe;
}

// Throws instead of returning an empty text, so no message or processed XML is built around a
// missing document.
std::string ElementoDoDocumento(const std::string& xml, const std::string& raiz) {
  std::string e = ExtrairElemento(xml, raiz);
  if (e.empty()) throw EZAZiCTeException(raiz + " não encontrada no XML");
  return e;
}

// ---------------- TCTeStatusServico ----------------

namespace {

const ServiceProfile kStatusCTe{"TCTeStatusServico", static_cast<int>(TStatusZAZiCTe::stCTeStatusServico),
                                static_cast<int>(TLayOutCTe::LayCTeStatusServico), "ped-sta", "sta", "CteStatusServico",
                                "/cteStatusServicoCT", "cteStatusServicoCTResult", "retConsStatServCte", "CTe", 113};

}  // namespace

TCTeStatusServico::TCTeStatusServico(TZAZiCTe& owner) : StatusService(owner, kStatusCTe) {}

// Only the service name changes with the layout version; the action suffix is the same.
void TCTeStatusServico::DefinirServicoEAction() {
  DefinirServicoPadrao(Cfg().Geral.VersaoDF == TVersaoCTe::ve400 ? "CTeStatusServicoV4" : "CteStatusServico",
                       "/cteStatusServicoCT");
}

void TCTeStatusServico::DefinirDadosMsg() {
  bool v4 = Cfg().Geral.VersaoDF == TVersaoCTe::ve400;
  // The two versions pass names that differ only in letter case. XML is case-sensitive, so they
  // cannot be merged.
  TConsStatServ m(VersaoServico, v4, v4 ? "CTe" : "Cte", AtributoNamespace());
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.cUF = Cfg().WebServices.UFCodigo();
  DadosMsg = m.GerarXML();
}

// ---------------- TCTeEnvioWebService ----------------

namespace {

const ServiceProfile kEnvioCTe{"TCTeEnvioWebService", static_cast<int>(TStatusZAZiCTe::stCTeEnvioWebService),
                               static_cast<int>(TLayOutCTe::LayCTeStatusServico), "", "", "", "", "", "", "", 0};

}  // namespace

TCTeEnvioWebService::TCTeEnvioWebService(TZAZiCTe& owner) : GenericSend(owner, kEnvioCTe) {}

// ---------------- TWebServices ----------------

TWebServices::TWebServices(TZAZiCTe& owner)
    : ZAZiCTe(owner),
      StatusServico(owner),
      Enviar(owner, owner.Conhecimentos),
      Retorno(owner, owner.Conhecimentos),
      Recibo(owner, owner.Conhecimentos),
      Consulta(owner, owner.Conhecimentos),
      Inutilizacao(owner),
      ConsultaCadastro(owner),
      EnvEvento(owner, owner.EventoCTe),
      DistribuicaoDFe(owner),
      EnvioWebService(owner) {}

// Runs Enviar and, where a receipt has to be followed, Retorno, through the shared template
// routine.
bool TWebServices::Envia(const std::string& lote, bool sincrono) {
  return EnviarEConsultarRecibo(ZAZiCTe, Enviar, Retorno, lote, sincrono);
}

// Sends without a receipt query. Lote is assigned after both Clear calls, and a failed send goes
// through GerarException with the message left by Enviar.
bool TWebServices::EnviaOS(const std::string& lote) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  if (!Enviar.Executar()) return !ZAZiCTe.GerarException(Enviar.Msg);
  return true;
}

// All arguments are checked before Inutilizacao is changed. An invalid CNPJ throws directly, while
// a bad justification goes through GerarException.
bool TWebServices::Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo,
                             int serie, int numeroInicial, int numeroFinal) {
  std::string digits = pd::onlyDigits(cnpj);
  if (!pd::validarCNPJ(digits)) throw EZAZiCTeException("CNPJ: " + digits + ", inválido.");
  std::string j = core::trimControl(justificativa);
  if (j.empty())
    return !ZAZiCTe.GerarException("Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico");
  // Length is counted in characters, not bytes: "ação" is 4 characters but 6 bytes in UTF-8.
  if (core::utf8Length(j) < 15)
    return !ZAZiCTe.GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no minimo 15 caracteres");
  // The layout's xJust takes 255 characters: a longer one the authority refuses.
  if (core::utf8Length(j) > 255)
    return !ZAZiCTe.GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no máximo 255 caracteres");
  Inutilizacao.CNPJ = digits;
  Inutilizacao.Modelo = modelo;
  Inutilizacao.Serie = serie;
  Inutilizacao.Ano = ano;
  Inutilizacao.NumeroInicial = numeroInicial;
  Inutilizacao.NumeroFinal = numeroFinal;
  Inutilizacao.SetJustificativa(j);
  if (!Inutilizacao.Executar()) return !ZAZiCTe.GerarException(Inutilizacao.Msg);
  return true;
}

}  // namespace orvane::dfe::cte

namespace orvane::dfe {
// The template bodies come from documentservices_impl.h, and these lines generate their code for
// the CT-e base once, here. A service built on another of those templates needs its own line. They
// stand in orvane::dfe because an explicit instantiation must be in a namespace enclosing the
// template.
template class ReceptionService<cte::TCTeWebService>;
template class StatusService<cte::TCTeWebService>;
template class KeyQuery<cte::TCTeWebService>;
template class EventSend<cte::TCTeWebService>;
template class ReceiptQuery<cte::TCTeWebService>;
template class ReceiptPolling<cte::TCTeWebService>;
template class GenericSend<cte::TCTeWebService>;
}  // namespace orvane::dfe
