// CIGA: CDATA pairs under the "nfse" prefix, the short ABRASF namespace, an HTML error
// page read as the service's message.
#include "core/text.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {
// An HTML page carries its error in the "error" division: one message with no code.
std::string paginaDeErroCIGA(const std::string& t) {
  // Any text without this exact marker is handed back untouched, so ordinary XML answers pass
  // through the same function.
  if (t.find("<!DOCTYPE html>") == std::string::npos) return t;
  std::string msg;
  const std::size_t i = t.find("<div class=\"error\">");
  if (i != std::string::npos) {
    const std::size_t f = t.find("</div>", i + 19);
    // The opening tag is 19 characters long, so with i = 100 and f = 150 the message is the 31
    // characters from position 119. Without a closing tag, the rest of the page is taken.
    msg = core::trimControl(t.substr(i + 19, f == std::string::npos ? std::string::npos : f - i - 19));
  }
  // The page's text as characters (its entities decoded once), written back escaped.
  msg = tratamento::DecodificarEntidades(msg);
  // The ampersand comes last: "&amp;lt;" must end as the text "&lt;", and replacing "&amp;" first
  // would turn it into "<" by a second decoding.
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}})
    msg = core::replaceAll(msg, de, para);
  if (msg.empty()) msg = "O webservice respondeu com uma página HTML sem mensagem.";
  // The message is wrapped as an ABRASF message list so that a page can be read like any other
  // refusal. The escaping keeps a "<" in the page's text from breaking this XML.
  return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" + Escapar(msg) +
         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
}
}  // namespace

const TFamiliaSoap& FamiliaCIGA() {
  using M = TMetodo;
  const auto F = TFormaCorpo::CdataPar;
  // Built on the first call and kept for the life of the program, so the reference handed out
  // stays valid. The request element and the action are written out separately because they can
  // differ: the query by RPS pairs "ConsultarNfseRpsRequest" with "ConsultarNfsePorRps".
  static const TFamiliaSoap f{
      "CIGA",
      false,
      "nfse",
      {
          {M::tmRecepcionar, "nfse:RecepcionarLoteRpsRequest", F, "{ns}/RecepcionarLoteRps", {"outputXML", "EnviarLoteRpsResposta"}},
          {M::tmConsultarLote, "nfse:ConsultarLoteRpsRequest", F, "{ns}/ConsultarLoteRps", {"outputXML", "ConsultarLoteRpsResposta"}},
          {M::tmConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", F, "{ns}/ConsultarSituacaoLoteRps",
           {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
          {M::tmConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", F, "{ns}/ConsultarNfsePorRps",
           {"outputXML", "ConsultarNfseRpsResposta"}},
          {M::tmConsultarNFSe, "nfse:ConsultarNfseRequest", F, "{ns}/ConsultarNfse", {"outputXML", "ConsultarNfseResposta"}},
          {M::tmCancelarNFSe, "nfse:CancelarNfseRequest", F, "{ns}/CancelarNfse", {"outputXML", "CancelarNfseResposta"}},
      },
      {paginaDeErroCIGA, tratamento::DecodificarEntidades}};
  return f;
}

namespace {

class TZAZiNFSeProviderCIGA : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderCIGA(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaCIGA()) {}

 protected:
  void Configuracao() override {
    // The family's settings go in first; the lines after it replace some of them.
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigWebServices().AtribVerLote = "versao";
    SetXmlNameSpace(kNamespaceAbrasfCurto);
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override { w.NrOcorrCodigoPaisTomador = -1; }

  // CIGA writes the confirmation's data directly under the cancellation (or its
  // NfseCancelamento), without the Confirmacao level. The cancellation stands only with
  // the service's InfConfirmacaoCancelamento: without it the answer is an error.
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    // A first verdict, from the service's messages alone. The checks below can withdraw it, and
    // none of them grants it again.
    r.Sucesso = r.Erros.Count() == 0;
    pd_xml::XmlElement canc = FilhoUnico(raiz, "Cancelamento");
    if (!canc) canc = FilhoUnico(raiz, "RetCancelamento");
    if (!canc) {
      AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
      return;
    }
    // From here on canc is the level that holds the data, whichever of the two layouts was sent.
    if (pd_xml::XmlElement n = FilhoUnico(canc, "NfseCancelamento")) canc = n;
    // A date the answer holds but that cannot be read refuses the answer whole.
    pd_xml::XmlElement ic = FilhoUnico(canc, "InfConfirmacaoCancelamento");
    // The dates are tried before r.RetCancelamento is touched, so a refused answer leaves no
    // half-filled cancellation. An absent date is no error here.
    for (const auto& [no, nome] : {std::pair{canc, "DataHoraCancelamento"}, std::pair{canc, "DataHora"},
                                   std::pair{ic, "DataHora"}}) {
      const std::string v = Texto(no, nome);
      if (!v.empty() && LerDataHora(v).isEmpty()) {
        AdicionarErro(r, "X999", std::string("Erro de Conexão: Data inválida em ") + nome + ": " + v);
        r.Sucesso = false;
        return;
      }
    }
    TRetCancelamento& rc = r.RetCancelamento;
    rc.DataHora = LerDataHora(Texto(canc, "DataHoraCancelamento"), "DataHoraCancelamento");
    // DataHora is the fallback for DataHoraCancelamento; the confirmation's own date, read further
    // down, takes precedence over both.
    if (rc.DataHora.isEmpty()) rc.DataHora = LerDataHora(Texto(canc, "DataHora"), "DataHora");
    pd_xml::XmlElement inf = FilhoUnico(FilhoUnico(canc, "Pedido"), "InfPedidoCancelamento");
    // The name of the id attribute follows the signing configuration: the configured identifier
    // when the URI is included, otherwise "ID".
    rc.Pedido.InfID.ID = inf.attribute(ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID"));
    rc.Pedido.CodigoCancelamento = Texto(inf, "CodigoCancelamento");
    pd_xml::XmlElement id = FilhoUnico(inf, "IdentificacaoNfse");
    rc.Pedido.IdentificacaoNfse.Numero = Texto(id, "Numero");
    rc.Pedido.IdentificacaoNfse.Cnpj = Texto(id, "Cnpj");
    rc.Pedido.IdentificacaoNfse.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
    rc.Pedido.IdentificacaoNfse.CodigoMunicipio = Texto(id, "CodigoMunicipio");
    if (!ic) {
      // X204 is added only when the service gave no error of its own, which would explain the
      // refusal better. The request's data has already been copied by now, so the caller still has
      // it.
      if (r.Erros.Count() == 0) AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      r.Sucesso = false;
      return;
    }
    rc.Sucesso = Texto(ic, "Sucesso");
    const core::DateTime dh = LerDataHora(Texto(ic, "DataHora"), "DataHora");
    // The comparison with an empty DateTime asks whether a date was read; if not, the earlier one
    // stays.
    if (dh > core::DateTime()) rc.DataHora = dh;
    // Only the copy is lowered, for the comparisons; rc.Sucesso keeps the service's spelling for
    // the message.
    const std::string sucesso = core::lowerAscii(rc.Sucesso);
    if (sucesso == "false" || sucesso == "0") {
      // The service's own confirmation says no: that is no cancellation, and no success.
      AdicionarErro(r, "X204", "O serviço não confirmou o cancelamento (Sucesso " + rc.Sucesso + ").");
      r.Sucesso = false;
      return;
    }
    // The status needs both an explicit yes and a date. An empty or unknown Sucesso adds no error,
    // but does not set "Cancelado" either.
    if ((sucesso == "true" || sucesso == "1") && rc.DataHora > core::DateTime()) rc.Situacao = "Cancelado";
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCIGA(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderCIGA>(c); }

}  // namespace orvane::dfe::nfse
