/*
 * Writes the ABRASF 2.02 messages that carry the company's key in a Token element, and sends them
 * over SOAP 1.1. Each GerarMsgDados method takes the prefixes, namespace and ready-made fragments
 * in TNFSeParamsResponse and leaves the finished message in r.ArquivoEnvio; Token and Parte supply
 * the pieces those messages share. The key is checked twice: before any RPS is written, and again
 * in ConcluirMensagem for the other operations. Chamar then wraps header and message for the wire,
 * and TratarXmlRetornado unwraps the answer.
 */
#include "dfe/nfse/providers/asten/provider.h"

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/adpm/provider.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_Asten202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Asten202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Set after the base configuration has run, so that the base cannot overwrite it.
    NrOcorrToken = 1;
  }
};

}  // namespace

// The action name goes into the opening tag, the closing tag and the SOAP action, so all three
// stay equal. Header and message are escaped because they travel as text: unescaped, their tags
// would become children of nfseCabecMsg and nfseDadosMsg.
std::string TZAZiNFSeXWebserviceAsten202::Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho,
                                                 const std::string& mensagem) {
  const std::string acao = NomeAcao(op);
  const std::string corpo = "<nfse:" + acao + " xmlns:nfse=\"" + kNamespaceServicoABRASF + "/\"><parameters>"
                            "<nfseCabecMsg>" + EscaparMensagemABRASFv2(cabecalho) + "</nfseCabecMsg><nfseDadosMsg>" +
                            EscaparMensagemABRASFv2(mensagem) + "</nfseDadosMsg></parameters></nfse:" + acao + ">";
  return Executar(std::string(kNamespaceServicoABRASF) + "/" + acao, corpo, {"return", "outputXML", ElementoResposta(op)},
                  {});
}

// The SOAP envelope has to come off first, since the ABRASF treatment works on the body's content.
std::string TZAZiNFSeXWebserviceAsten202::TratarXmlRetornado(const std::string& resposta) {
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta));
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAsten202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAsten202>(c);
}

void TZAZiNFSeProviderAsten202::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // This concerns the connection only: the signing flags set below still have the documents
  // signed.
  g.UseCertificateHTTP = false;
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao("Token")};
  TConfigAssinar& a = ConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
  TConfigWebServices& w = ConfigWebServices();
  // The same version is repeated as literal text in DadosCabecalho, so a change of version has to
  // touch both places.
  w.VersaoDados = w.VersaoAtrib = "2.02";
  ConfigMsgDados().DadosCabecalho =
      "<cabecalho versao=\"2.02\" xmlns=\"" + std::string(kNamespaceABRASF) + "\"><versaoDados>2.02</versaoDados></cabecalho>";
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderAsten202::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Asten202>(*this, nfse);
}

// SOAP 1.1 requires the text/xml media type; application/soap+xml belongs to SOAP 1.2.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderAsten202::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceAsten202>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

// The prefix brings its own colon: with "x:" and the key "a&b" the result is
// <x:Token>a&amp;b</x:Token>. The key is free text from the configuration, hence the escaping.
std::string TZAZiNFSeProviderAsten202::Token(const std::string& t) const {
  return "<" + t + "Token>" + Escapar(owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz) + "</" + t + "Token>";
}

// Returns the document and the municipal registration without an enclosing element, because the
// callers place them differently: inside Prestador, inside Consulente, or directly in the batch or
// in IdentificacaoNfse.
std::string TZAZiNFSeProviderAsten202::Parte(const std::string& t) const {
  return "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t);
}

void TZAZiNFSeProviderAsten202::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The key goes into every RPS too: an empty one is refused before any is written.
  if (core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz).empty())
    return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  // Reached only with a key present; after a refusal the base preparation does not run at all.
  TZAZiNFSeProviderABRASFv2::PrepararEmitir(r);
}

// Prefixo marks the message's outer elements and Prefixo2 the elements nested in them; swapping
// them puts elements in the wrong namespace.
void TZAZiNFSeProviderAsten202::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  // Outside the two batch modes the envelope has neither batch data nor a Token of its own: p.Xml
  // is simply wrapped in the request element.
  if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono && r.ModoEnvio != TmodoEnvio::meLoteSincrono) {
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + p.Xml + "</" + m + p.TagEnvio + ">";
    return;
  }
  // The configuration decides whether the provider's data is grouped in Prestador or written loose
  // in the batch. Either way the Token follows it as a sibling, not inside the group.
  const std::string prestador =
      ConfigMsgDados().GerarPrestadorLoteRps ? "<" + t + "Prestador>" + Parte(t) + "</" + t + "Prestador>" : Parte(t);
  // ABRASF schemas define sequences, so the order of these elements matters. QuantidadeRps comes
  // from the component's list and not from p.Xml: with three notes loaded it says 3, and ListaRps
  // must hold those same three.
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao +
                   "><" + t + "NumeroLote>" + Escapar(r.NumeroLote) + "</" + t + "NumeroLote>" + prestador + Token(t) +
                   "<" + t + "QuantidadeRps>" + std::to_string(owner_.NotasFiscais.Count()) + "</" + t +
                   "QuantidadeRps><" + t + "ListaRps>" + p.Xml + "</" + t + "ListaRps></" + m + "LoteRps></" + m +
                   p.TagEnvio + ">";
}

// Here the Token sits inside Prestador, after the registration, unlike in the batch. NumeroLote
// follows Protocolo only when UsarNumLoteConsLote is set; otherwise no element is written, not
// even an empty one.
void TZAZiNFSeProviderAsten202::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "Prestador>" + Parte(p.Prefixo2) +
                   Token(p.Prefixo2) + "</" + m + "Prestador><" + m + "Protocolo>" + Escapar(r.Protocolo) + "</" + m +
                   "Protocolo>" +
                   (ConfigMsgDados().UsarNumLoteConsLote
                        ? "<" + m + "NumeroLote>" + Escapar(r.NumeroLote) + "</" + m + "NumeroLote>"
                        : std::string()) +
                   "</" + m + p.TagEnvio + ">";
}

// The RPS is identified by number, series and type together, ahead of the provider group that
// holds the Token.
void TZAZiNFSeProviderAsten202::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r,
                                                                TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "IdentificacaoRps><" + t + "Numero>" +
                   Escapar(r.NumeroRps) + "</" + t + "Numero><" + t + "Serie>" + Escapar(r.SerieRps) + "</" + t +
                   "Serie><" + t + "Tipo>" + Escapar(r.TipoRps) + "</" + t + "Tipo></" + m + "IdentificacaoRps><" + m +
                   "Prestador>" + Parte(t) + Token(t) + "</" + m + "Prestador></" + m + p.TagEnvio + ">";
}

// The request name is written out here instead of taken from p.TagEnvio. The criteria in p.Xml go
// in unescaped because they are already XML, and they must stay between Prestador and Pagina.
void TZAZiNFSeProviderAsten202::GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r,
                                                                  TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  r.ArquivoEnvio = "<" + m + "ConsultarNfseFaixaEnvio" + p.NameSpace + "><" + m + "Prestador>" + Parte(p.Prefixo2) +
                   Token(p.Prefixo2) + "</" + m + "Prestador>" + p.Xml + "<" + m + "Pagina>" +
                   std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina></" + m + "ConsultarNfseFaixaEnvio>";
}

// Same layout as the range query under another request name; Pagina is written for the first page
// too.
void TZAZiNFSeProviderAsten202::GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r,
                                                                         TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  r.ArquivoEnvio = "<" + m + "ConsultarNfseServicoPrestadoEnvio" + p.NameSpace + "><" + m + "Prestador>" +
                   Parte(p.Prefixo2) + Token(p.Prefixo2) + "</" + m + "Prestador>" + p.Xml + "<" + m + "Pagina>" +
                   std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina></" + m +
                   "ConsultarNfseServicoPrestadoEnvio>";
}

// Here the provider group arrives already built inside p.Xml, so the Token is inserted just before
// its closing tag: "...</Prestador>" becomes "...<Token>key</Token></Prestador>". Consulente gets
// no Token, and criteria without a Prestador group stay as they are.
void TZAZiNFSeProviderAsten202::GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r,
                                                                       TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  std::string criterios = p.Xml;
  const std::size_t f = criterios.find("</" + m + "Prestador>");
  if (f != std::string::npos) criterios.insert(f, Token(p.Prefixo2));
  r.ArquivoEnvio = "<" + m + "ConsultarNfseServicoTomadoEnvio" + p.NameSpace + "><" + m + "Consulente>" +
                   Parte(p.Prefixo2) + "</" + m + "Consulente>" + criterios + "<" + m + "Pagina>" +
                   std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina></" + m +
                   "ConsultarNfseServicoTomadoEnvio>";
}

// The Token stands within IdentificacaoNfse, between the provider's data and CodigoMunicipio.
// p.Serie, p.CodigoVerificacao and p.Motivo are whole XML fragments, so they are not escaped, and
// an empty one adds no element.
void TZAZiNFSeProviderAsten202::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  const TInfCancelamento& i = r.InfCancelamento;
  r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + "><" + t + "Pedido><" + t + "InfPedidoCancelamento" +
                   p.IdAttr + "><" + t + "IdentificacaoNfse><" + t + "Numero>" + Escapar(i.NumeroNFSe) + "</" + t +
                   "Numero>" + p.Serie + Parte(t) + Token(t) + "<" + t + "CodigoMunicipio>" +
                   std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "</" + t + "CodigoMunicipio>" +
                   p.CodigoVerificacao + "</" + t + "IdentificacaoNfse><" + t + "CodigoCancelamento>" +
                   Escapar(i.CodCancelamento) + "</" + t + "CodigoCancelamento>" + p.Motivo + "</" + t +
                   "InfPedidoCancelamento></" + t + "Pedido></" + m + "CancelarNfseEnvio>";
}

// Holds for every operation, as the method argument is not looked at. The test for earlier errors
// keeps an emission already refused in PrepararEmitir from reporting X125 twice. A key made only
// of blanks counts as missing.
void TZAZiNFSeProviderAsten202::ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) {
  if (r.Erros.Count() == 0 && core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz).empty())
    AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
}

}  // namespace orvane::dfe::nfse
