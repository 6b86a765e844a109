/*
 * Configures an ABRASF 2.01 provider whose batches, queries and cancellations carry three
 * credentials inside the message itself. Configuracao loads the city's table and derives the
 * namespace, header, signing and schema settings from it. ConcluirMensagem later edits the message
 * text in r.ArquivoEnvio, or records an error when a credential is missing. The web-service object
 * then escapes header and message into one request element and passes it to Executar.
 */
#include "dfe/nfse/providers/adm/provider.h"

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_Adm201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Adm201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = "TomadorServico";
  }
};

// Works on plain text and only at the first occurrence: "<a><b>" with marca "<b>" and trecho
// "<k/>" becomes "<a><k/><b>". The marker must match exactly, so a tag written with a prefix or
// attributes is not found. When it is not found, the text stays as it was and nothing is reported.
void admInserirAntes(std::string& texto, const std::string& marca, const std::string& trecho) {
  const std::size_t p = texto.find(marca);
  if (p != std::string::npos) texto.insert(p, trecho);
}

}  // namespace

TZAZiNFSeXWebserviceAdm201::TZAZiNFSeXWebserviceAdm201(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                       std::string nameSpace)
    : TZAZiNFSeXWebserviceABRASFv2(owner, metodo, std::move(url), "POST", "text/xml"),
      nameSpace_(std::move(nameSpace)) {}

std::string TZAZiNFSeXWebserviceAdm201::Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho,
                                               const std::string& mensagem) {
  const std::string acao = NomeAcao(op);
  // The RPS query is requested as ConsultarNfseRpsRequest, while its result element below still
  // takes its name from NomeAcao.
  const std::string pedido = (op == TOperacaoABRASFv2::ConsultarNFSePorRps ? std::string("ConsultarNfseRps") : acao) +
                             "Request";
  const std::string corpo = "<nfse:" + pedido + " xmlns:nfse=\"" + nameSpace_ + "\"><nfseCabecMsg>" +
                            EscaparMensagemABRASFv2(cabecalho) + "</nfseCabecMsg><nfseDadosMsg>" +
                            EscaparMensagemABRASFv2(mensagem) + "</nfseDadosMsg></nfse:" + pedido + ">";
  // The general answer name holds for the other operations; the RPS and range queries replace it
  // with names of their own.
  std::string resposta = ElementoResposta(op);
  if (op == TOperacaoABRASFv2::ConsultarNFSePorRps) resposta = "ConsultarNfsePorRpsResposta";
  if (op == TOperacaoABRASFv2::ConsultarNFSePorFaixa) resposta = "ConsultarNfsePorFaixaResposta";
  // The SOAP action is sent empty, so the request element alone carries the operation's name.
  return Executar("", corpo, {acao + "Result", resposta}, {});
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAdm201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAdm201>(c);
}

void TZAZiNFSeProviderAdm201::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  // The table has to be loaded before the environment's entry is read below, or the namespace
  // would not be the city's.
  CarregarURL();
  TConfigGeral& g = ConfigGeral();
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.Autenticacao.RequerLogin = g.Autenticacao.RequerChaveAcesso = g.Autenticacao.RequerChaveAutorizacao = true;
  // The labels tie each configured value to the tag it fills in ConcluirMensagem: RequestId, Key
  // and Auth.
  g.Autenticacao.Credenciais = {credencial::Usuario("Usuário (RequestId)"), credencial::ChaveAcesso("Chave de acesso (Key)"),
                                credencial::ChaveAutorizacao("Chave de autorização (Auth)")};
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = "2.01";
  w.VersaoAtrib = "1.00";
  // The Adm layout's namespace is the one the city table gives for the provider.
  const TWebserviceInfo& i = g.Ambiente == TZAZiTipoAmbiente::taHomologacao ? w.Homologacao : w.Producao;
  const std::string ns = i.XMLNameSpace;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarLote, &m.ConsultarNFSeRps,
                         &m.ConsultarNFSePorFaixa, &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns = ns;
  // Uses the versions set above, giving versao="1.00" and a versaoDados of 2.01.
  m.DadosCabecalho = "<cabecalho versao=\"" + w.VersaoAtrib + "\" xmlns=\"" + ns + "\"><versaoDados>" +
                     w.VersaoDados + "</versaoDados></cabecalho>";
  TConfigAssinar& a = ConfigAssinar();
  // Rps is signed as well as the batch that contains it.
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
  TConfigSchemas& s = ConfigSchemas();
  for (std::string* n : {&s.Recepcionar, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSePorFaixa,
                         &s.ConsultarNFSeServicoPrestado, &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe,
                         &s.GerarNFSe, &s.RecepcionarSincrono, &s.SubstituirNFSe})
    *n = "nfse_v201.xsd";
  s.Validar = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderAdm201::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Adm201>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderAdm201::CriarServiceClient(TMetodo metodo) {
  const TConfigWebServices& w = ConfigWebServices();
  // The choice of environment repeats the one in Configuracao; the two must agree, or the request
  // element and the messages would take their namespaces from different environments.
  const TWebserviceInfo& i = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taHomologacao ? w.Homologacao : w.Producao;
  return std::make_unique<TZAZiNFSeXWebserviceAdm201>(owner_, metodo, EnderecoDoServico(metodo), i.NameSpace);
}

// All three credentials are checked before the operation is looked at, so a missing one is an
// error even for an operation that gets no insertion.
void TZAZiNFSeProviderAdm201::ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // Trimming comes first, so a value made only of blanks counts as missing, and the trimmed form
  // is what goes into the message.
  const std::string usuario = core::trimControl(e.WSUser), acesso = core::trimControl(e.WSChaveAcesso),
                    autoriz = core::trimControl(e.WSChaveAutoriz);
  if (usuario.empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (acesso.empty()) return AdicionarErro(r, "X124", "Emitente.WSChaveAcesso não informada.");
  if (autoriz.empty()) return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  // Escaping keeps a key that contains "&" or "<" from breaking the XML it is inserted into.
  const std::string s = "<Key>" + Escapar(acesso) + "</Key><Auth>" + Escapar(autoriz) + "</Auth><RequestId>" +
                        Escapar(usuario) + "</RequestId>";
  switch (metodo) {
    case TMetodo::tmRecepcionar:
    case TMetodo::tmRecepcionarSincrono:
      // With both insertions the batch reads Key, Auth, RequestId, QuantidadeRps, Resposta,
      // ListaRps. The markers are different tags, so the order of these two calls does not matter.
      admInserirAntes(r.ArquivoEnvio, "<QuantidadeRps>", s);
      admInserirAntes(r.ArquivoEnvio, "<ListaRps>", "<Resposta>1</Resposta>");
      break;
    case TMetodo::tmConsultarLote:
    case TMetodo::tmConsultarNFSePorRps:
    case TMetodo::tmConsultarNFSePorFaixa:
    case TMetodo::tmConsultarNFSeServicoPrestado:
    // The closing tag is the marker here, which makes the credentials the last children of
    // Prestador.
    case TMetodo::tmConsultarNFSeServicoTomado: admInserirAntes(r.ArquivoEnvio, "</Prestador>", s); break;
    case TMetodo::tmCancelarNFSe: admInserirAntes(r.ArquivoEnvio, "<CodigoMunicipio>", s); break;
    // Other operations, such as tmGerar and tmSubstituirNFSe, keep their message unchanged.
    default: break;
  }
}

}  // namespace orvane::dfe::nfse
