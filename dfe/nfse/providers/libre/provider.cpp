// Libre (ABRASF 2 as 2.04): the escaped message alone in "xml" of "nfse:<Op>", the "nfse"
// namespace the city table's NameSpace of the environment; no header, no action; the
// answer under "return". The messages in the namespace of the ABRASF archive schema, the
// batch without version or Id. An error answer "ErroWebServiceResposta" is read as a send
// answer, and a send answer's "CodigoErro"/"MensagemErro" beside an empty message list
// becomes that list's one message. The provider's name and address come from
// "PrestadorServico", its document and registration from "Prestador".
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdL = ::orvane::platform::dfe;

const char* const kNsArquivoLibre = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";

// A plain text replacement over the whole answer, so opening and closing tags are renamed together
// and any prefix before the name stays in place.
std::string erroComoEnvioLibre(const std::string& t) {
  return core::replaceAll(t, "ErroWebServiceResposta", "EnviarLoteRpsResposta");
}

// A null parent or a missing child gives an empty string, so callers cannot tell an absent element
// from an empty one.
std::string textoLibre(pdL::XmlElement e, const char* nome) {
  pdL::XmlElement c = e ? e.child(nome) : pdL::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

class TNFSeW_Libre204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Libre204"; }
  void Configuracao() override {
    // The base's settings come first; the three below replace them for this writer.
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = "TomadorServico";
    FormatoAliq = K::tcDe2;
    NrOcorrCodigoPaisTomador = -1;
  }
};

class TNFSeR_Libre204 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_Libre204"; }

 protected:
  // The two groups are read independently. An absent one leaves the fields it would fill as they
  // were.
  void LerPrestadorServico(XmlElement no) override {
    if (XmlElement p = Grupo(no, "PrestadorServico")) {
      // An ampersand entity still present in the text once read becomes a plain ampersand.
      const std::string razao = core::replaceAll(Texto(p, "RazaoSocial"), "&amp;", "&");
      // An empty name does not replace one already held, unlike the trade name below, which is
      // assigned even when empty.
      if (!razao.empty()) NFSe.Prestador.RazaoSocial = razao;
      NFSe.Prestador.NomeFantasia = Texto(p, "NomeFantasia");
      LerEnderecoPrestador(p, "Endereco");
      LerContato(p);
    }
    if (XmlElement p = Grupo(no, "Prestador")) {
      XmlElement cc = Grupo(p, "CpfCnpj");
      // "Cnpj" wins when both are filled; "Cpf" is tried only when it is empty, and with neither
      // the document becomes empty.
      std::string doc = Texto(cc, "Cnpj");
      if (doc.empty()) doc = Texto(cc, "Cpf");
      NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = doc;
      NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(p, "InscricaoMunicipal");
    }
  }
};

class TZAZiNFSeProviderLibre204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderLibre204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaLibre(), "TZAZiNFSeProviderLibre204") {}

 protected:
  void Configuracao() override {
    // The base must run before these lines, since several of them clear or switch off settings
    // that it may have filled.
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.Identificador.clear();
    g.ServicosDisponibilizados.EnviarLoteSincrono = g.ServicosDisponibilizados.EnviarUnitario = false;
    ConfigWebServices().AtribVerLote.clear();
    ConfigMsgDados().GerarPrestadorLoteRps = true;
  }
  void AposCarregarURL() override {
    // Runs after the base's own step, so the namespace applied here is the last one set by this
    // method.
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kNsArquivoLibre);
  }
  // A send answer whose error comes as "CodigoErro"/"MensagemErro" beside an empty list:
  // that error as the list's one message, written as XML text.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    // A reference into the response, not a copy: it must not be used as the original answer once
    // ArquivoRetorno is reassigned below.
    const std::string& t = r.ArquivoRetorno;
    // The match is on literal text. A list holding whitespace, or whose tags carry a prefix, does
    // not count as empty, and the answer then reaches the base unchanged.
    if (t.find("CodigoErro") != std::string::npos &&
        (t.find("<ListaMensagemRetorno></ListaMensagemRetorno>") != std::string::npos ||
         t.find("<ListaMensagemRetorno/>") != std::string::npos)) {
      std::string conteudo;
      // When the send answer cannot be extracted, the content stays empty; the parse below then
      // finds neither field, and the rebuilt message has an empty code and text.
      try {
        conteudo = ConteudoDoElemento(t, "EnviarLoteRpsResposta");
      } catch (const std::exception&) {
      }
      std::string codigo, mensagem;
      try {
        // The content can be several sibling elements while a document needs a single root, hence
        // the "a" wrapper. Both fields are then looked up as its direct children.
        pdL::XmlDocument d = pdL::XmlDocument::parseUntrusted("<a>" + conteudo + "</a>");
        codigo = textoLibre(d.root(), "CodigoErro");
        mensagem = textoLibre(d.root(), "MensagemErro");
      } catch (const std::exception&) {
      }
      // The values were decoded by the parser, so they are escaped again: a message such as "valor
      // < 1" would otherwise break the rebuilt XML.
      r.ArquivoRetorno = "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>" + Escapar(codigo) +
                         "</Codigo><Mensagem>" + Escapar(mensagem) +
                         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>"
                         "</EnviarLoteRpsResposta>";
    }
    // Runs for rewritten and untouched answers alike, so the base reads errors from the message
    // list in both cases.
    TZAZiNFSeProviderFamiliaV2::TratarRetornoEmitir(r);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Libre204>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Libre204>(*this, nfse);
  }
};

}  // namespace

// Built on the first call and kept until the program ends, so the provider can hold the reference.
// The table has no synchronous or single send, in line with the two services switched off in
// Configuracao.
const TFamiliaSoap& FamiliaLibre() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    // For "CancelarNfse" the element is "nfse:CancelarNfse", the action is empty, and the answer
    // is sought under "return" and then "CancelarNfseResposta".
    TOperacaoSoap x{m, std::string("nfse:") + op, TFormaCorpo::EscapadoUnico, "", {"return", resposta}};
    x.campoDados = "xml";
    return x;
  };
  static const TFamiliaSoap f{
      "Libre204",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, erroComoEnvioLibre}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderLibre204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderLibre204>(c);
}

}  // namespace orvane::dfe::nfse
