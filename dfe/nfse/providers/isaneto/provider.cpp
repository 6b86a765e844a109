// Isaneto (ABRASF 2.03): the request element "nfse:<Op>Request" takes the place of the
// message's root and holds its content as markup; no header, an empty action, the
// answer's root taken whole; the batch's request element declares the layout's namespace
// and "ns2" for XML Signature. The batch, the cancellation and the substitution are
// signed, single RPS are not.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoIsaneto = "http://nfse.abrasf.org.br";
const char* const kDsigIsaneto = "http://www.w3.org/2000/09/xmldsig#";

class TZAZiNFSeProviderIsaneto203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderIsaneto203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaIsaneto(), "TZAZiNFSeProviderIsaneto203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    w.AtribVerLote = "versao";
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps, &A::CancelarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::string ServicoNamespace() override { return kServicoIsaneto; }
};

}  // namespace

const TFamiliaSoap& FamiliaIsaneto() {
  using M = TMetodo;
  const std::string abrasf = std::string("xmlns=\"") + kNamespaceABRASF + "\"";
  auto o = [&](M m, const char* op, const char* raiz) {
    TOperacaoSoap x{m, std::string("nfse:") + op + "Request", TFormaCorpo::Conteudo, "", {}};
    x.raizMensagem = raiz;
    x.declaracoesOperacao = {abrasf};
    return x;
  };
  TOperacaoSoap lote = o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsEnvio");
  lote.declaracoesOperacao = {std::string("xmlns:nfse1=\"") + kNamespaceABRASF + "\"",
                              std::string("xmlns:xd=\"") + kDsigIsaneto + "\""};
  lote.atributos = " " + abrasf + " xmlns:ns2=\"" + kDsigIsaneto + "\"";
  static const TFamiliaSoap f{
      "Isaneto203",
      false,
      "nfse",
      {lote, o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"),
       o(M::tmGerar, "GerarNfse", "GerarNfseEnvio"), o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsEnvio"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaEnvio"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoEnvio"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoEnvio"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseEnvio"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseEnvio")},
      // Accented letters stay as they came: the stored NFS-e and the names read keep them;
      // an answer in the single-byte encoding is read as UTF-8 with the same letters.
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderIsaneto203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderIsaneto203>(c);
}

}  // namespace orvane::dfe::nfse
