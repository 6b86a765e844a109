#include "dfe/ane/providers/atm.h"

#include "core/text.h"
#include "dfe/ane/component.h"
#include "dfe/ane/webservices/leitores.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ane {

namespace pd = platform::dfe;

namespace {

std::string el(const std::string& nome, const std::string& valor) {
  return "<" + nome + ">" + pd::escapeXml(valor) + "</" + nome + ">";
}

// A CDATA section that holds any text: each "]]>" splits it.
std::string cdata(const std::string& texto) {
  std::string r = "<![CDATA[";
  std::size_t ini = 0;
  for (std::size_t p = texto.find("]]>"); p != std::string::npos; p = texto.find("]]>", ini)) {
    r += texto.substr(ini, p - ini) + "]]]]><![CDATA[>";
    ini = p + 3;
  }
  return r + texto.substr(ini) + "]]>";
}

std::string semDeclaracao(const std::string& t) {
  std::size_t ini = t.find("<?");
  if (ini == std::string::npos) return t;
  std::size_t fim = t.find("?>", ini);
  if (fim == std::string::npos) return t;
  return t.substr(0, ini) + t.substr(fim + 2);
}

}  // namespace

std::string TZAZiANeProviderATM::Operacao(TTipoDoc tipo) {
  switch (tipo) {
    case TTipoDoc::tdNFe: return "averbaNFe";
    case TTipoDoc::tdCTe: return "averbaCTe";
    case TTipoDoc::tdMDFe: return "declaraMDFe";
    case TTipoDoc::tdAddBackMail: break;
  }
  return "AddBackMail";
}

std::string TZAZiANeProviderATM::RemoveElement(const std::string& texto, const std::string& nome) {
  std::size_t ini = texto.find("<" + nome + ">");
  if (ini == std::string::npos) return texto;
  const std::string fecha = "</" + nome + ">";
  std::size_t fim = texto.find(fecha, ini);
  if (fim == std::string::npos) return texto;
  return texto.substr(0, ini) + texto.substr(fim + fecha.size());
}

void TZAZiANeProviderATM::SetupConfig() {
  TZAZiANeProviderProprio::SetupConfig();
  ConfigSchemas.Enviar = "ANe.xsd";
  ConfigSchemas.Consultar = "***";
  ConfigSchemas.Validar = false;
}

std::unique_ptr<TZAZiANeWebservice> TZAZiANeProviderATM::NewServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiANeWebserviceATM>(owner_, metodo, ServiceUrlExigida(metodo), "POST", "text/xml");
}

void TZAZiANeProviderATM::PrepareSend(TANeEnviarResponse& resposta) {
  const TGeralConfANe& g = owner_.Configuracoes.Geral;
  // The message is built from a copy: the document keeps its XML as authorised.
  const TANe& ane = owner_.Documentos[0].ANe;
  std::string xml = ane.xmlDFe;
  std::string envoltorio;
  switch (g.TipoDoc) {
    case TTipoDoc::tdNFe: envoltorio = "xmlNFe"; break;
    case TTipoDoc::tdCTe: envoltorio = "xmlCTe"; xml = RemoveElement(xml, "infCTeSupl"); break;
    case TTipoDoc::tdMDFe: envoltorio = "xmlMDFe"; xml = RemoveElement(xml, "infMDFeSupl"); break;
    case TTipoDoc::tdAddBackMail: xml.clear(); break;
  }
  if (!envoltorio.empty()) xml = "<" + envoltorio + ">" + cdata(semDeclaracao(xml)) + "</" + envoltorio + ">";
  if (!core::trimControl(xml).empty()) xml = ReplaceLineBreaks(xml, "");

  std::string m = el("usuario", g.Usuario) + el("senha", owner_.Segredo(g.Senha, "a senha da seguradora")) +
                  el("codatm", g.CodATM);
  if (g.TipoDoc == TTipoDoc::tdAddBackMail) {
    m += el("aplicacao", ane.aplicacao) + el("assunto", ane.assunto) + el("remetentes", ane.remetentes) +
         el("destinatarios", ane.destinatarios) + el("corpo", ane.corpo) + el("chave", ane.chave) +
         el("chaveresp", ane.chaveresp);
  } else {
    m += xml;
  }
  resposta.ArquivoEnvio = m;
}

void TZAZiANeProviderATM::ReadSendAnswer(TANeEnviarResponse& resposta) {
  LerRespostaATM(resposta, owner_.Configuracoes.Geral.TipoDoc != TTipoDoc::tdAddBackMail);
}

std::string TZAZiANeWebserviceATM::Enviar(const std::string&, const std::string& msg) {
  const std::string op = TZAZiANeProviderATM::Operacao(owner_.Configuracoes.Geral.TipoDoc);
  mensagemOriginal_ = "<" + op + ">" + msg + "</" + op + ">";
  return RunService("urn:ATMWebSvr#" + op, "<urn:" + op + "Request>" + msg + "</urn:" + op + "Request>",
                    {"xmlns:urn=\"urn:ATMWebSvr\""}, {""});
}

std::string TZAZiANeWebserviceATM::Mascarar(const std::string& texto) const {
  std::string r = texto;
  const std::string abre = "<senha>", fecha = "</senha>";
  for (std::size_t p = r.find(abre); p != std::string::npos; p = r.find(abre, p + abre.size())) {
    std::size_t fim = r.find(fecha, p);
    if (fim == std::string::npos) break;
    r.replace(p + abre.size(), fim - p - abre.size(), "********");
  }
  return r;
}

}  // namespace orvane::dfe::ane
