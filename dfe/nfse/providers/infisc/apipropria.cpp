/*
 * Adapts the national-standard provider to Infisc's interface in two places, the XML writer and
 * the DANFSE request. The factory builds the provider for a component, and the provider hands out
 * a writer that changes the municipal taxation group and inherits the rest of the DPS. The DANFSE
 * preparation checks the key first and sets path and method afterwards, so a refused key returns
 * before either is assigned.
 */
#include "dfe/nfse/providers/infisc/apipropria.h"

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"

namespace orvane::dfe::nfse {

namespace {

// The national DPS; a Simples Nacional MEI or ME/EPP provider whose ISS is not
// withheld always writes the rate, 0 included.
class TNFSeW_InfiscAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_InfiscAPIPropria"; }

 protected:
  XmlElement GerarTributacaoMunicipal() override {
    XmlElement e = TNFSeW_PadraoNacional::GerarTributacaoMunicipal();
    const TtribMun& m = NFSe.Servico.Valores.tribMun;
    const bool simples = NFSe.OptanteSN == TOptanteSN::osnOptanteMEI || NFSe.OptanteSN == TOptanteSN::osnOptanteMEEPP;
    // The base class may have written pAliq already; the child test keeps the rate from appearing
    // twice in the group.
    if (simples && m.tpRetISSQN == TtpRetISSQN::trNaoRetido && !e.child("pAliq"))
      Campo(e, K::tcDe2, "pAliq", 1, 3, 1, m.pAliq, "Alíquota");
    return e;
  }
};

// Length and content are tested together: 44 digits fail, and so do 50 characters with one letter
// among them.
bool infiscChave(const std::string& s) {
  return s.size() == 50 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfiscAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderInfiscAPIPropria>(c);
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderInfiscAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_InfiscAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

void TZAZiNFSeProviderInfiscAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) {
  if (r.ChaveNFSe.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  // The key is the path's last segment: its 50 digits only.
  if (!infiscChave(r.ChaveNFSe)) return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + r.ChaveNFSe);
  FPath = "/nfse/pdf/" + r.ChaveNFSe;
  r.Metodo = TMetodo::tmObterDANFSE;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

}  // namespace orvane::dfe::nfse
