#include "dfe/nfse/providers/citta/provider.h"

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/adpm/provider.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_Citta203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Citta203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    GerarIDRps = true;
  }
};

void cittaTrocarTodos(std::string& t, const std::string& de, const std::string& para) {
  for (std::size_t p = 0; (p = t.find(de, p)) != std::string::npos; p += para.size()) t.replace(p, de.size(), para);
}

}  // namespace

std::string TZAZiNFSeXWebserviceCitta203::Chamar(TOperacaoABRASFv2 op, const std::string&, const std::string& mensagem) {
  return Executar(std::string(kNamespaceServicoABRASF) + "/" + NomeAcao(op), mensagem, {},
                  {std::string("xmlns:nfse=\"") + kNamespaceServicoABRASF + "\""});
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCitta203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCitta203>(c);
}

void TZAZiNFSeProviderCitta203::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.03";
  w.AtribVerLote = "versao";
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderCitta203::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Citta203>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderCitta203::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceCitta203>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

void TZAZiNFSeProviderCitta203::ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  TZAZiNFSeProviderABRASFv2::ValidarSchema(r, metodo);
  if (r.Erros.Count() > 0) return;
  std::string& t = r.ArquivoEnvio;
  cittaTrocarTodos(t, std::string(" xmlns=\"") + kNamespaceABRASF + "\"", "");
  std::string de, para;
  switch (metodo) {
    case TMetodo::tmRecepcionar: de = "EnviarLoteRpsEnvio", para = "nfse:RecepcionarLoteRpsEnvio"; break;
    case TMetodo::tmRecepcionarSincrono:
      de = "EnviarLoteRpsSincronoEnvio", para = "nfse:RecepcionarLoteRpsSincronoEnvio";
      break;
    case TMetodo::tmGerar: de = "GerarNfseEnvio", para = "nfse:GerarNfseEnvio"; break;
    case TMetodo::tmConsultarLote: de = "ConsultarLoteRpsEnvio", para = "nfse:ConsultarLoteRpsEnvio"; break;
    case TMetodo::tmConsultarNFSePorRps: de = "ConsultarNfseRpsEnvio", para = "nfse:ConsultarNfseRpsEnvio"; break;
    case TMetodo::tmConsultarNFSePorFaixa: de = "ConsultarNfseFaixaEnvio", para = "nfse:ConsultarNfsePorFaixaEnvio"; break;
    case TMetodo::tmConsultarNFSeServicoPrestado:
      de = "ConsultarNfseServicoPrestadoEnvio", para = "nfse:ConsultarNfseServicoPrestadoEnvio";
      break;
    case TMetodo::tmConsultarNFSeServicoTomado:
      de = "ConsultarNfseServicoTomadoEnvio", para = "nfse:ConsultarNfseServicoTomadoEnvio";
      break;
    case TMetodo::tmCancelarNFSe: de = "CancelarNfseEnvio", para = "nfse:CancelarNfseEnvio"; break;
    case TMetodo::tmSubstituirNFSe: de = "SubstituirNfseEnvio", para = "nfse:SubstituirNfseEnvio"; break;
    default: return;
  }
  // Only the root's own tags: the same text inside the message stays as it is.
  if (t.rfind("<" + de, 0) == 0 && t.size() > de.size() + 1 &&
      (t[de.size() + 1] == '>' || t[de.size() + 1] == ' ')) {
    t.replace(1, de.size(), para);
    const std::string fim = "</" + de + ">";
    if (t.size() >= fim.size() && t.compare(t.size() - fim.size(), fim.size(), fim) == 0)
      t.replace(t.size() - fim.size(), fim.size(), "</" + para + ">");
  }
  if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmRecepcionarSincrono) {
    cittaTrocarTodos(t, "<Rps><InfDecla", "<rps><InfDecla");
    cittaTrocarTodos(t, "Servico></Rps>", "Servico></rps>");
  }
}

TnfseSituacaoTributaria TZAZiNFSeProviderCitta203::StrToSituacaoTributaria(bool& ok, std::string_view s) const {
  using S = TnfseSituacaoTributaria;
  ok = true;
  if (s == "1") return S::stRetencao;
  if (s == "0") return S::stNormal;
  if (s == "2") return S::stSubstituicao;
  if (s.empty()) return S::stNenhum;
  ok = false;
  return S::stNenhum;
}

}  // namespace orvane::dfe::nfse
