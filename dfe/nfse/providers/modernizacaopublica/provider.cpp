// ModernizacaoPublica (ABRASF 2.02): header and message escaped in "Nfsecabecmsg" and
// "Nfsedadosmsg" of the "def" request elements, an empty action, the answer under the
// operation's "Return"; the service's errors as "Erro" elements ("ErroID",
// "ErroMensagem", "ErroSolucao"). The RPS Id is "rps", the number's digits, the series
// and the type.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Namespace of the service calls only; the header message uses the ABRASF namespace instead, as
// set in Configuracao below.
const char* const kServicoModernizacaoPublica = "http://ws";

class TNFSeW_ModernizacaoPublica202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ModernizacaoPublica202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // The flag and the method below differ only in case: GerarIDRps asks for an Id, GerarIdRps
    // builds it. It is set after the base so that the base cannot reset it.
    GerarIDRps = true;
  }
  void GerarIdRps() override {
    // Only the number is filtered, leading zeros included in the result; series and type go in as
    // they are. Number "0012-3", series "A" and type "1" give "rps00123A1".
    std::string digitos;
    for (char c : NFSe.IdentificacaoRps.Numero)
      if (c >= '0' && c <= '9') digitos += c;
    NFSe.InfID.ID = "rps" + digitos + NFSe.IdentificacaoRps.Serie + provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo);
  }
};

class TZAZiNFSeProviderModernizacaoPublica202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderModernizacaoPublica202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaModernizacaoPublica(), "TZAZiNFSeProviderModernizacaoPublica202") {}

 protected:
  void Configuracao() override {
    // The base comes first, since the lines below replace values of the family: no client
    // certificate in the connection, version 2.02, and one schema file for the messages.
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().CancPreencherMotivo = true;
    using A = TConfigAssinar;
    // Signatures are turned on for the RPS, the batch, the cancellation and the RPS sent alone; a
    // further message to be signed needs its key in this list.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    SchemaUnico(ConfigSchemas(), "nfse_v202.xsd");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ModernizacaoPublica202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoModernizacaoPublica; }
  // Every "Erro" of the list (or of the node) is an error; no alerts, no "L000" rule.
  void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string&) override {
    // Without a root there is nothing to read, and no error is added for it.
    if (!raiz) return;
    // Every copy of the list is read: an error of a second list is never passed over.
    std::vector<platform::dfe::XmlElement> listas = raiz.children(lista);
    // When the list element is absent, the node itself stands in for it, so "Erro" elements placed
    // directly under it are still found.
    if (listas.empty()) listas.push_back(raiz);
    // A missing child gives an empty text, so an "Erro" without "ErroSolucao" still becomes an
    // error, with its correction empty.
    auto texto = [](platform::dfe::XmlElement e, std::string_view n) {
      platform::dfe::XmlElement c = e.child(n);
      return c ? core::trimControl(c.text()) : std::string();
    };
    for (platform::dfe::XmlElement no : listas)
      for (platform::dfe::XmlElement e : no.children("Erro")) {
        TNFSeEventoCollectionItem& i = r.Erros.New();
        i.Codigo = texto(e, "ErroID");
        i.Descricao = texto(e, "ErroMensagem");
        i.Correcao = texto(e, "ErroSolucao");
      }
  }
};

}  // namespace

const TFamiliaSoap& FamiliaModernizacaoPublica() {
  using M = TMetodo;
  // Builds one entry from the operation's name: "GerarNfse" gives the request "def:GerarNfse" and
  // an answer looked for under "GerarNfseReturn" and then "GerarNfseResposta".
  auto o = [](M m, const char* elemento, const char* resposta) {
    // The values are matched by position: after the answer's path comes the name of the data
    // element, then that of the header. Swapped, each text would travel under the other's name.
    TOperacaoSoap x{m, std::string("def:") + elemento, TFormaCorpo::EscapadoPar, "",
                    {std::string(elemento) + "Return", resposta}, "Nfsedadosmsg", "Nfsecabecmsg"};
    return x;
  };
  // The answer names are listed one by one because they do not always follow the request:
  // "ConsultarNfsePorFaixa" is answered by "ConsultarNfseFaixaResposta", and "ConsultarNfsePorRps"
  // by "ConsultarNfseRpsResposta".
  static const TFamiliaSoap f{
      "ModernizacaoPublica202",
      false,
      "def",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderModernizacaoPublica202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderModernizacaoPublica202>(c);
}

}  // namespace orvane::dfe::nfse
