// geNFe: the escaped message in "inputXML" of an "ns1" element declared for "urn:NFSE";
// the batch and the cancellation signed; no client certificate.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// The table is a function-local static, built on the first call and returned by reference, so
// later calls and the provider's constructor get the same object. It is const: a setting that
// varies by city or environment belongs in Configuracao, not here.
const TFamiliaSoap& FamiliageNFe() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  static const TFamiliaSoap f{
      "geNFe",
      false,
      "ns1",
      {
          {M::tmRecepcionar, "ns1:RecepcionarLoteRPSRequest", F, "urn:NFSE#RecepcionarLoteRPS", {"outputXML", "EnviarLoteRpsResposta"}, "inputXML", "", true},
          {M::tmConsultarLote, "ns1:ConsultarLoteRpsRequest", F, "urn:NFSE#ConsultarLoteRps", {"outputXML", "ConsultarLoteRpsResposta"}, "inputXML", "", true},
          {M::tmConsultarSituacao, "ns1:ConsultarSituacaoLoteRpsRequest", F, "urn:NFSE#ConsultarSituacaoLoteRps",
           {"outputXML", "ConsultarSituacaoLoteRpsResposta"}, "inputXML", "", true},
          {M::tmConsultarNFSePorRps, "ns1:ConsultarNfseRpsRequest", F, "urn:NFSE#ConsultarNfseRps",
           {"outputXML", "ConsultarNfseRpsResposta"}, "inputXML", "", true},
          {M::tmConsultarNFSe, "ns1:ConsultarNfseRequest", F, "urn:NFSE#ConsultarNfse", {"outputXML", "ConsultarNfseResposta"}, "inputXML", "", true},
          {M::tmCancelarNFSe, "ns1:CancelarNfseRequest", F, "urn:NFSE#CancelarNfse", {"outputXML", "CancelarNfseResposta"}, "inputXML", "", true},
      },
      {}};
  return f;
}

namespace {

class TZAZiNFSeProvidergeNFe : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProvidergeNFe(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliageNFe()) {}

 protected:
  // The base class fills the configuration first and the lines after it override single entries.
  // Called last, the base could put its own values back over Identificador, the certificate flag
  // and the signing flags.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigGeral().UseCertificateHTTP = false;
    // The batch, the three queries (on their root) and the cancellation are signed.
    TConfigMsgDados& m = ConfigMsgDados();
    // Copies the document element's name into InfElemento, so the query's root is also the element
    // to be signed. It is a copy made now: a DocElemento changed after this loop would leave
    // InfElemento with the old name.
    for (TDocElement* e : {&m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps}) e->InfElemento = e->DocElemento;
    TConfigAssinar& a = ConfigAssinar();
    // One chained assignment turns on five flags. ConsultarNFSe is not among them, although the
    // family table has that operation, so its flag stays as the base class left it.
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = true;
  }
  std::string ServicoNamespace() override { return "urn:NFSE"; }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProvidergeNFe(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProvidergeNFe>(c); }

}  // namespace orvane::dfe::nfse
