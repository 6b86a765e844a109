#include "dfe/nfse/providers/tiplan/apipropria.h"

#include <nlohmann/json.hpp>

#include "dfe/common/json.h"

namespace orvane::dfe::nfse {

namespace {

using jsont = nlohmann::json;

bool tiplanSoDigitos(const std::string& s) {
  return !s.empty() && s.size() <= 15 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceTiplanAPIPropria::TratarMensagem(const std::string& t) {
  if (t.find("{\"Message\"") == std::string::npos) return t;
  std::string texto;
  // Through the shared reader: nested past its limit or with a name given twice, the
  // text is no clean object and goes the plain way below.
  const jsont o = leitura::Json(t, false);
  if (!o.is_discarded()) {
    if (!o.is_object() || !o.contains("Message")) return t;
    texto = o["Message"].is_string() ? o["Message"].get<std::string>() : leitura::ValorMostrado(o["Message"]);
  } else {
    // Not a whole object: the text between its first quote-colon-quote and quote-brace.
    const std::size_t a = t.find("\":\"");
    const std::size_t f = a == std::string::npos ? a : t.find("\"}", a + 3);
    if (f == std::string::npos) return t;
    texto = t.substr(a + 3, f - a - 3);
  }
  jsont e = jsont::object();
  for (const char* m : {"tipoAmbiente", "versaoAplicativo", "dataHoraProcessamento", "idDps", "chaveAcesso",
                        "nfseXmlGZipB64"})
    e[m] = "";
  e["erros"] = jsont::array({jsont{{"mensagem", ""}, {"codigo", "E9999"}, {"descricao", texto}, {"complemento", ""}}});
  return e.dump();
}

std::string TZAZiNFSeXWebserviceTiplanAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  const std::string t = TZAZiNFSeXWebservicePadraoNacional::TratarXmlRetornado(resposta);
  if (const std::string_view pdf = TZAZiNFSeXProvider::PdfDaResposta(t); !pdf.empty()) return std::string(pdf);
  return TratarMensagem(t);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTiplanAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTiplanAPIPropria>(c);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderTiplanAPIPropria::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceTiplanAPIPropria>(owner_, metodo, EnderecoDoServico(metodo) + FPath, FMethod,
                                                                "application/json");
}

std::string TZAZiNFSeProviderTiplanAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  const std::string corpo = TZAZiNFSeProviderPadraoNacional::AjustarDadosEnvio(mensagem, metodo);
  // The national bodies, to the service address itself.
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento) FPath.clear();
  return corpo;
}

void TZAZiNFSeProviderTiplanAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (r.NumeroRps.empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  // The number is the path's one segment: digits only.
  if (!tiplanSoDigitos(r.NumeroRps)) return AdicionarErro(r, "X102", "Número do RPS/DPS inválido: " + r.NumeroRps);
  FPath = "/" + r.NumeroRps;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

}  // namespace orvane::dfe::nfse
