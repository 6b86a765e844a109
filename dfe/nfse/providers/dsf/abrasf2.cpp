// DSF (ABRASF 2.00 and 2.03): the message as markup inside the "nfse:<op>" operation
// elements, no header and no SOAP action; the answer element directly in the body. The
// layout's namespace leaves the message before it is signed, so what is sent is what was
// signed; the schema still checks the message in that namespace. 2.03 messages carry no
// namespace at all, and its cancellation and RPS sent alone are signed as well. The answer comes as markup: its escaped
// texts stay escaped, only a bare "&" is escaped again.
#include <cctype>
#include <cstring>


#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoDSF = "http://www.abrasf.org.br";

// A bare "&" (one that starts no entity) is text again.
std::string reescaparDSF(const std::string& t) {
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') {
      s += t[i];
      continue;
    }
    std::size_t j = i + 1;
    if (j < t.size() && t[j] == '#') ++j;
    while (j < t.size() && std::isalnum(static_cast<unsigned char>(t[j]))) ++j;
    s += j < t.size() && t[j] == ';' && j > i + 1 ? "&" : "&amp;";
  }
  return s;
}

// Line feeds, tabs and carriage returns go; "<br>" forms are ";".
std::string normalizarDSF(const std::string& t) {
  std::string s;
  for (std::size_t i = 0; i < t.size();) {
    bool achou = false;
    for (const char* br : {"<br >", "<br>", "</br>"})
      if (t.compare(i, std::strlen(br), br) == 0) {
        s += ';';
        i += std::strlen(br);
        achou = true;
        break;
      }
    if (achou) continue;
    for (const char* fora : {"&#xD;", "&#xd;", "&#13;"})
      if (t.compare(i, std::strlen(fora), fora) == 0) {
        i += std::strlen(fora);
        achou = true;
        break;
      }
    if (achou) continue;
    if (t[i] != '\n' && t[i] != '\r' && t[i] != '\t') s += t[i];
    ++i;
  }
  return s;
}

class TNFSeW_DSF200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_DSF200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    GerarNSRps = false;
  }
};

class TZAZiNFSeProviderDSF200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderDSF200(TZAZiNFSeX& c, const TFamiliaSoap& f = FamiliaDSF200(),
                                   const char* classe = "TZAZiNFSeProviderDSF200")
      : TZAZiNFSeProviderFamiliaV2(c, f, classe) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().QuebradeLinha = "&#xD;&#xA;";
    ConfigAssinar().Rps = ConfigAssinar().LoteRps = true;
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_DSF200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoDSF; }
  // The first declaration of the layout's namespace leaves the message before signing.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) override {
    const std::string ns = std::string(" xmlns=\"") + kNamespaceABRASF + "\"";
    const std::size_t p = r.ArquivoEnvio.find(ns);
    if (p != std::string::npos) r.ArquivoEnvio.erase(p, ns.size());
  }
  // The schema sees the message in the layout's namespace; the text sent stays as signed.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    if (!ConfigSchemas().Validar || !comNamespace_) return TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    const std::string enviado = r.ArquivoEnvio;
    std::size_t p = enviado.find('<');
    while (p != std::string::npos && (enviado.compare(p, 2, "<?") == 0 || enviado.compare(p, 2, "<!") == 0))
      p = enviado.find('<', p + 1);
    const std::size_t fim = p == std::string::npos ? p : enviado.find_first_of(" />", p);
    if (fim != std::string::npos) {
      r.ArquivoEnvio.insert(fim, std::string(" xmlns=\"") + kNamespaceABRASF + "\"");
      TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    }
    r.ArquivoEnvio = enviado;
  }
  bool comNamespace_ = true;
};

class TZAZiNFSeProviderDSF203 : public TZAZiNFSeProviderDSF200 {
 public:
  explicit TZAZiNFSeProviderDSF203(TZAZiNFSeX& c) : TZAZiNFSeProviderDSF200(c, FamiliaDSF203(), "TZAZiNFSeProviderDSF203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderDSF200::Configuracao();
    ConfigGeral().QuebradeLinha = "\\s\\n";
    using A = TConfigAssinar;
    // The queries of the layout hold no element a signature could refer to (nor a place
    // for one): they go unsigned; the cancellation and the RPS sent alone are signed.
    static const TChaveAssinatura k[] = {&A::CancelarNFSe, &A::RpsGerarNFSe, &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    comNamespace_ = false;
  }
  void AposCarregarURL() override {
    TZAZiNFSeProviderDSF200::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    for (TDocElement* d : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                           &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorFaixa,
                           &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.CancelarNFSe,
                           &m.GerarNFSe, &m.SubstituirNFSe})
      d->xmlns.clear();
  }
};

std::vector<TOperacaoSoap> operacoesDSF200() {
  using M = TMetodo;
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + x, TFormaCorpo::BrutoPrefixado, "", {resposta}};
  };
  return {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
          o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
          o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
          o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
          o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
          o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
          o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
          o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
          o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
          o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")};
}

}  // namespace

const TFamiliaSoap& FamiliaDSF200() {
  static const TFamiliaSoap f{"DSF200", false, "nfse", operacoesDSF200(),
                              {tratamento::CorpoSoap, reescaparDSF, tratamento::ApertarTags, normalizarDSF}};
  return f;
}

const TFamiliaSoap& FamiliaDSF203() {
  static const TFamiliaSoap f{"DSF203", false, "nfse", operacoesDSF200(),
                              {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::CorpoSoap, reescaparDSF,
                               tratamento::ApertarTags, normalizarDSF}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDSF200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDSF200>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDSF203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDSF203>(c);
}

}  // namespace orvane::dfe::nfse
