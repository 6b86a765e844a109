// ISS Rio: the operations of ISS Recife on its own service namespace; the cancellation
// signed. The unitary send puts the message root in the municipality's RPS namespace,
// each InfRps staying in the layout's, and gets its one NFS-e under the answer's root.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/issrecife/unitario.h"

namespace orvane::dfe::nfse {

namespace {

class TZAZiNFSeProviderISSRio : public TZAZiNFSeProviderGerarRecifeRio {
 public:
  explicit TZAZiNFSeProviderISSRio(TZAZiNFSeX& c) : TZAZiNFSeProviderGerarRecifeRio(c, FamiliaISSRio()) {}

 protected:
  // The message is checked in the layout's namespace, then given the municipality's
  // (after signing, as it is sent).
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    TZAZiNFSeProviderGerarRecifeRio::ValidarSchema(r, metodo);
    if (metodo != TMetodo::tmGerar || r.Erros.Count() > 0) return;
    const std::string abrasf = std::string(" xmlns=\"") + kNamespaceAbrasf1 + "\"";
    std::string m = core::replaceAll(r.ArquivoEnvio, abrasf, std::string(" xmlns=\"") + kNamespaceRpsRio + "\"");
    r.ArquivoEnvio = core::replaceAll(m, "<InfRps Id=", "<InfRps" + abrasf + " Id=");
  }
  // The one NFS-e directly under the root; one that does not name its RPS is not taken.
  void LerNfseGerar(pd_xml::XmlElement raiz, TNFSeEmiteResponse& r) override {
    pd_xml::XmlElement comp = Filho(raiz, "CompNfse");
    if (!comp) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    pd_xml::XmlElement nfse = Filho(comp, "Nfse");
    if (Texto(Filho(Filho(nfse, "InfNfse"), "IdentificacaoRps"), "Numero").empty()) {
      AdicionarErro(r, "X202", "NFSe retornada sem o número do RPS (Nfse/InfNfse/IdentificacaoRps/Numero).");
      return;
    }
    // Read whole before the note takes it.
    if (!ConferirNfse(comp, r)) return;
    std::string cv;
    if (PreencherNotaRetornada(nfse, comp, r, cv)) r.CodigoVerificacao = cv;
  }
  void Configuracao() override {
    TZAZiNFSeProviderGerarRecifeRio::Configuracao();
    ConfigGeral().QuebradeLinha = "\r\n";
    ConfigGeral().ServicosDisponibilizados.EnviarUnitario = true;
    ConfigAssinar().CancelarNFSe = true;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.DivAliq100 = true;
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSRio(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderISSRio>(c); }

}  // namespace orvane::dfe::nfse
