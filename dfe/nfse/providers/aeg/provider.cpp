/*
 * Configures an ABRASF 2.02 provider that authenticates by two keys placed inside each message.
 * ValidarSchema is the turning point: it checks the message in its standard layout, then rebuilds
 * it under the root name the portal uses, with the keys added. Chamar sends that rebuilt text, and
 * ProcessarMensagemErros turns the entries of an answer into errors on the response.
 */
#include "dfe/nfse/providers/aeg/provider.h"

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

// The header parameter is left unnamed because this service takes only the message. For an action
// "X" the element is urn:X and the SOAP action is the service name, "#" and "X".
std::string TZAZiNFSeXWebserviceAEG202::Chamar(TOperacaoABRASFv2 op, const std::string&, const std::string& mensagem) {
  const std::string acao = NomeAcao(op);
  const std::string corpo = "<urn:" + acao + " xmlns:urn=\"" + kServicoAEG + "\"><nfseDadosMsg>" +
                            EscaparMensagemABRASFv2(mensagem) + "</nfseDadosMsg></urn:" + acao + ">";
  return Executar(std::string(kServicoAEG) + "#" + acao, corpo, {"return", "DocumentElement"}, {});
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAEG202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAEG202>(c);
}

void TZAZiNFSeProviderAEG202::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // This flag and the next go together: no certificate is used for the connection and none is
  // asked of the user.
  g.UseCertificateHTTP = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAcesso = g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso(), credencial::ChaveAutorizacao()};
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.02";
  ConfigMsgDados().GerarNSLoteRps = true;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderAEG202::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceAEG202>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

void TZAZiNFSeProviderAEG202::ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  // The base check has to run before the rewrapping, since it expects the layout without
  // MetodoInfo. If it finds errors, the message is left as it was.
  TZAZiNFSeProviderABRASFv2::ValidarSchema(r, metodo);
  if (r.Erros.Count() > 0) return;
  // Keys the portal requires: without them nothing is sent.
  const TEmitenteConfNFSe& emit = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(emit.WSChaveAcesso).empty())
    return AdicionarErro(r, "X124", "Emitente.WSChaveAcesso não informada.");
  if (core::trimControl(emit.WSChaveAutoriz).empty())
    return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  // Holds the portal's root name for the operation; one not listed leaves through default with its
  // message unchanged.
  const char* raiz = nullptr;
  switch (metodo) {
    case TMetodo::tmRecepcionar: raiz = "EnviarLoteRpsEnvio"; break;
    case TMetodo::tmConsultarLote: raiz = "ConsultarLoteRpsEnvio"; break;
    case TMetodo::tmConsultarNFSePorRps: raiz = "ConsultarNfseRpsEnvio"; break;
    case TMetodo::tmConsultarNFSePorFaixa: raiz = "ConsultarNfsePorFaixaEnvio"; break;
    case TMetodo::tmConsultarNFSeServicoPrestado: raiz = "ConsultarNfseServicoPrestadoEnvio"; break;
    case TMetodo::tmConsultarNFSeServicoTomado: raiz = "ConsultarNfseServicoTomadoEnvio"; break;
    case TMetodo::tmCancelarNFSe: raiz = "CancelarNfseEnvio"; break;
    case TMetodo::tmGerar: raiz = "GerarNfseEnvio"; break;
    case TMetodo::tmRecepcionarSincrono: raiz = "EnviarLoteRpsSincronoEnvio"; break;
    case TMetodo::tmSubstituirNFSe: raiz = "SubstituirNfseEnvio"; break;
    default: return;
  }
  // The content of the message's root, whatever its own name: the range query's
  // message is "ConsultarNfseFaixaEnvio" in the layout and "...PorFaixa..." here.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoEnvio);
  std::string conteudo;
  // Only the children are copied, so the old root's name and attributes are dropped; the new root
  // declares the ABRASF namespace again.
  for (pd::XmlElement c = d.root().firstChild(); c; c = c.nextSibling()) conteudo += c.outerXml();
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The keys are escaped because they are joined into the XML as text.
  const std::string s = "<Seguranca><ChaveAcesso>" + Escapar(e.WSChaveAcesso) + "</ChaveAcesso><ChaveAutorizacao>" +
                        Escapar(e.WSChaveAutoriz) + "</ChaveAutorizacao></Seguranca>";
  const std::string r0 = raiz;
  // For tmGerar the result is GerarNfseEnvio holding the old content followed by MetodoInfo, whose
  // VersaoMetodo repeats "GerarNfseEnvio". This must happen once per message: a second pass would
  // copy the first MetodoInfo as content and add another.
  r.ArquivoEnvio = "<" + r0 + " xmlns=\"" + kNamespaceABRASF + "\">" + conteudo + "<MetodoInfo>" + s +
                   "<Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>" + r0 +
                   "</VersaoMetodo></Versao></MetodoInfo></" + r0 + ">";
}

// The list and message names passed in are ignored, as the entries are looked for directly under
// the given node. A null node adds nothing.
void TZAZiNFSeProviderAEG202::ProcessarMensagemErros(pd::XmlElement raiz, TNFSeWebserviceResponse& r,
                                                     const std::string&, const std::string&) {
  if (!raiz) return;
  for (pd::XmlElement c : raiz.children("Resultado")) {
    // The item is created before its fields are read, so an entry lacking a code or a text still
    // counts as an error, with an empty string in that field.
    TNFSeEventoCollectionItem& i = r.Erros.New();
    pd::XmlElement cod = c.child("ResultadoCodigo"), err = c.child("ResultadoErro");
    i.Codigo = cod ? core::trimControl(cod.text()) : std::string();
    i.Descricao = err ? core::trimControl(err.text()) : std::string();
  }
}

}  // namespace orvane::dfe::nfse
