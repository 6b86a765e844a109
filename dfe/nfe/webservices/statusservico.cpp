/*
 * Asks the authority whether its service is in operation and keeps the answer's fields. The
 * request is built from the configuration alone, with no invoice involved. Reading the answer may
 * also correct the reception time and change AguardarConsultaRet, the wait that TNFeRetRecepcao
 * makes before its first query, so a status call can affect later sendings.
 */
#include "dfe/nfe/webservices/statusservico.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/messages.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::nfe {

TNFeStatusServico::TNFeStatusServico(TZAZiNFe& owner) : TNFeWebService(owner) { Clear(); }

void TNFeStatusServico::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stNFeStatusServico;
  Layout = TLayOut::LayNfeStatusServico;
  ArqEnv = "ped-sta";
  ArqResp = "sta";
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = {};
  TMed = 0;
  dhRetorno = {};
  xObs.clear();
  tpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
}

void TNFeStatusServico::DefinirServicoEAction() {
  const TConfiguracoesNFe& c = Cfg();
  // 4.00 is tested first, so the exception below applies only to a normal-emission NF-e in 3.10
  // for UF code 29; its action also carries the operation name. Other combinations use
  // NfeStatusServico2.
  if (c.Geral.VersaoDF() == TpcnVersaoDF::ve400) {
    DefinirServicoPadrao("NFeStatusServico4", "nfeStatusServicoNF");
  } else if (c.WebServices.UFCodigo() == 29 && c.Geral.ModeloDF() == TpcnModeloDF::moNFe &&
             c.Geral.VersaoDF() == TpcnVersaoDF::ve310 && c.Geral.FormaEmissao == TZAZiTipoEmissao::teNormal) {
    Servico = UrlBaseWsdl() + "NfeStatusServico";
    SoapAction = Servico + "/NfeStatusServicoNF";
  } else {
    Servico = UrlBaseWsdl() + "NfeStatusServico2";
    SoapAction = Servico;
  }
}

void TNFeStatusServico::DefinirDadosMsg() {
  TConsStatServ m(VersaoServico, true, "", "xmlns=\"" + TZAZiNFe::GetNameSpaceURI() + "\"");
  // Taken from the configuration and not from the fields tpAmb and cUF, which each answer
  // overwrites.
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.cUF = Cfg().WebServices.UFCodigo();
  DadosMsg = m.GerarXML();
}

bool TNFeStatusServico::TratarResposta() {
  LerResultado({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
  ExigirResposta();
  TRetConsStatServ r;
  r.XmlRetorno = RetWS;
  // A status read only in part could say "in operation" from half an answer.
  if (!r.LerXml())
    throw EZAZiDFeException("Não foi possível ler a resposta do status do serviço (retConsStatServ): " + r.Erro);
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  TMed = r.tMed;
  dhRetorno = r.dhRetorno;
  xObs = r.xObs;
  dhRecbto = r.dhRecbto;
  // The shared authority of the southern states answers in its own zone outside the
  // states' daylight saving time: an hour off the local clock is taken back.
  const std::string& fragmento = Cfg().WebServices.HostSVRS;
  // An unset host fragment turns the correction off; without this test an empty text would be
  // found in every URL.
  if (!fragmento.empty() && !dhRecbto.isEmpty() &&
      core::lowerAscii(URL).find(core::lowerAscii(fragmento)) != std::string::npos) {
    std::int64_t diff = std::llabs(dhRecbto.ms() - nfe_.Relogio.agora().ms());
    // The 50-minute threshold separates a zone difference from ordinary clock drift: 60 minutes
    // off is corrected, 5 is not. During the state's daylight saving time the time stays as
    // received.
    if (diff > 50 * 60000 && !platform::dfe::daylightSavingTime(CUFtoUF(cUF), dhRecbto))
      dhRecbto = dhRecbto.addMs(-60 * 60000);
  }
  Msg = xMotivo + "\r\n" + xObs;
  // TMed is in seconds and the wait in milliseconds: an average of 2 sets 2000. This happens
  // whatever the status code.
  if (Cfg().WebServices.AjustaAguardaConsultaRet) Cfg().WebServices.AguardarConsultaRet = TMed * 1000;
  return cStat == 107;
}

std::string TNFeStatusServico::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(tpAmb) + "\r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + "\r\nStatus Descrição: " + xMotivo + "\r\nUF: " +
         CUFtoUF(cUF) + "\r\nRecebimento: " + DataHoraLog(dhRecbto) + "\r\nTempo Médio: " + std::to_string(TMed) +
         "\r\nRetorno: " + DataHoraLog(dhRetorno) + "\r\nObservação: " + xObs + "\r\n";
}

// The exception's own text is not used: the user gets one fixed message for a failed call.
std::string TNFeStatusServico::TextoDeFalha(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace orvane::dfe::nfe
