/*
 * Adapts the national-standard provider to a service that words its errors differently and adds a
 * status query by protocol. Requests leave as plain one-line XML, and FPath and FMethod must be
 * set before CriarServiceClient joins them to the address. Answers are rewritten into the national
 * message shape, after which the inherited emission reading or the status reading here takes over.
 */
#include "dfe/nfse/providers/speedgov/apipropria.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"

namespace orvane::dfe::nfse {

using json = nlohmann::json;

namespace {

namespace an = orvane::dfe::nfse::apinacional;

// Replaces the whole object, so members other than the three mapped ones are dropped:
// {"codigo_erro":"E1","mensagem":"x","detalhes":"y"} becomes codigo E1, descricao x, complemento
// y. An entry without "codigo_erro" is left alone, which lets entries already in the national form
// pass through.
void speedGovRenomear(json& m) {
  if (!m.is_object() || an::TextoJson(m, "codigo_erro").empty()) return;
  json n = json::object();
  n["codigo"] = an::TextoJson(m, "codigo_erro");
  n["descricao"] = an::TextoJson(m, "mensagem");
  n["complemento"] = an::TextoJson(m, "detalhes");
  m = std::move(n);
}

// Shared by the renaming and by the status reading. The latter tells alerts from errors by the
// first letter alone, so a name added here must begin with 'A' or 'a' only if it holds alerts.
const char* const kListasSpeedGov[] = {"Erros", "erros", "erro", "Alertas", "alertas"};

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceSpeedGovAPIPropria::ConsultarSituacao(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}

std::string TZAZiNFSeXWebserviceSpeedGovAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  std::string t = TZAZiNFSeXWebservicePadraoNacional::TratarXmlRetornado(resposta);
  // A PDF is returned before any JSON parsing is tried.
  if (t.find("%PDF-") != std::string::npos) return t;
  try {
    const json o = leitura::Json(t);
    // Only an object whose single member is "Message" is converted; with a second member it passes
    // unchanged. {"Message":"Denied"} becomes one entry in "erros" with code E9999 and "Denied" as
    // its descricao.
    if (!o.is_object() || o.size() != 1 || !o.contains("Message")) return t;
    json f = json::object();
    for (const char* m : {"tipoAmbiente", "versaoAplicativo", "dataHoraProcessamento", "idDps", "chaveAcesso",
                          "nfseXmlGZipB64"})
      f[m] = "";
    f["erros"] = json::array(
        {json{{"mensagem", ""}, {"codigo", "E9999"}, {"descricao", an::TextoJson(o, "Message")}, {"complemento", ""}}});
    return f.dump();
  } catch (const std::exception&) {
    return t;
  }
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSpeedGovAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSpeedGovAPIPropria>(c);
}

void TZAZiNFSeProviderSpeedGovAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  ConfigGeral().ServicosDisponibilizados.ConsultarSituacao = true;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSpeedGovAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  // The emission is the one call declared as XML; the others are declared as JSON.
  return std::make_unique<TZAZiNFSeXWebserviceSpeedGovAPIPropria>(
      owner_, metodo, url + FPath, FMethod,
      metodo == TMetodo::tmGerar ? "application/xml; charset=utf-8" : "application/json");
}

std::string TZAZiNFSeProviderSpeedGovAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Messages of other methods go through untouched, and their FPath and FMethod stay as the
  // preparation left them.
  if (metodo != TMetodo::tmGerar && metodo != TMetodo::tmEnviarEvento) return mensagem;
  FPath = metodo == TMetodo::tmGerar ? "/v101" : "";
  FMethod = "POST";
  // Plain XML in one line, declared UTF-8 as the national documents travel.
  return an::SemQuebras(FormaUtf8(mensagem));
}

std::string TZAZiNFSeProviderSpeedGovAPIPropria::NormalizarMensagens(const std::string& resposta) {
  // A plain text search spares answers without the service's own error member a parse and a
  // rewrite, so they return byte for byte.
  if (resposta.find("codigo_erro") == std::string::npos) return resposta;
  json o;
  try {
    o = leitura::Json(resposta);
  } catch (const std::exception&) {
    return resposta;
  }
  // An error object or a list of them sent at the top level is the list "Erros".
  if (o.is_array() || (o.is_object() && o.contains("codigo_erro"))) o = json{{"Erros", o}};
  if (!o.is_object()) return resposta;
  for (const char* lista : kListasSpeedGov) {
    auto it = o.find(lista);
    if (it == o.end()) continue;
    if (it->is_array())
      for (json& m : *it) speedGovRenomear(m);
    else
      speedGovRenomear(*it);
  }
  return o.dump();
}

void TZAZiNFSeProviderSpeedGovAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  // The national reading over the renamed messages; the answer kept as it came.
  const std::string recebida = r.ArquivoRetorno;
  r.ArquivoRetorno = NormalizarMensagens(recebida);
  // The inherited method reads r.ArquivoRetorno, so the normalised text has to be in place during
  // this call.
  TZAZiNFSeProviderPadraoNacional::TratarRetornoEmitir(r);
  r.ArquivoRetorno = recebida;
}

void TZAZiNFSeProviderSpeedGovAPIPropria::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  // The protocol enters the path without encoding, so only letters and digits are allowed; "AB/12"
  // would otherwise point to another route. The cast matters because isalnum is undefined for
  // negative char values, such as accented bytes.
  for (char c : r.Protocolo)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      return AdicionarErro(r, "X101", "Número do Protocolo inválido: " + r.Protocolo);
  FPath = "/v101/protocolo/" + r.Protocolo;
  // A GET has no body, so the path is recorded as what was sent.
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderSpeedGovAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    const json o = leitura::Json(NormalizarMensagens(r.ArquivoRetorno));
    if (!o.is_object()) throw EZAZiDFeException("Resposta não é um objeto JSON.");
    // A processing time that cannot be read refuses the answer before anything is taken.
    // ISO 8601, as the interface writes it; anything else refuses the answer, named.
    const core::DateTime data = leitura::DataHora(an::TextoJson(o, "dataHoraProcessamento"), "dataHoraProcessamento");
    for (const char* lista : kListasSpeedGov) {
      auto it = o.find(lista);
      if (it == o.end()) continue;
      TNFSeEventoCollection& destino = lista[0] == 'A' || lista[0] == 'a' ? r.Alertas : r.Erros;
      // A single object is wrapped in a list so that one loop serves both forms.
      const json itens = it->is_array() ? *it : json::array({*it});
      for (const json& m : itens) {
        // An entry without a code is passed over and does not weigh on Sucesso below.
        if (an::TextoJson(m, "codigo").empty()) continue;
        TNFSeEventoCollectionItem& e = destino.New();
        e.Codigo = an::TextoJson(m, "codigo");
        e.Descricao = an::TextoJson(m, "descricao");
        e.Correcao = an::TextoJson(m, "complemento");
      }
    }
    // Alerts do not affect success; only entries in Erros do, so this has to come after the lists
    // are read.
    r.Sucesso = r.Erros.Count() == 0;
    r.Data = data;
    r.idNota = an::TextoJson(o, "chaveAcesso");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
