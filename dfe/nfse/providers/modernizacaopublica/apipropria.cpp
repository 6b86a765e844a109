/*
 * Sends the signed DPS and the event request to the city's own address and turns its JSON answers
 * into the national form. AjustarDadosEnvio prepares the body and sets FPath and FMethod, which
 * CriarServiceClient takes as they stand when it builds the client, so the first must have run by
 * then. The client replaces the authorization header and passes each raw answer through
 * NormalizarResposta. TratarRetornoEmitir then reads the resulting JSON into the response and
 * stores the NFS-e it carries. Whatever is not redefined here follows the national provider.
 */
#include "dfe/nfse/providers/modernizacaopublica/apipropria.h"

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pmp = orvane::platform::dfe;
namespace an = orvane::dfe::nfse::apinacional;
using json = nlohmann::json;

// Adds only its class name; the DPS it writes is entirely that of the national writer, and the
// reader below follows the same pattern.
class TNFSeW_ModernizacaoPublicaAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_ModernizacaoPublicaAPIPropria"; }
};

class TNFSeR_ModernizacaoPublicaAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_ModernizacaoPublicaAPIPropria"; }
};

// Looks only at the first and last characters after trimming and parses nothing: "{abc}" passes,
// while an empty text, a bare number or a quoted string does not. A text that passes can still
// fail in the parser, so callers have to handle that.
bool mpPareceJson(const std::string& t) {
  const std::string a = core::trimControl(t);
  return !a.empty() && ((a.front() == '{' && a.back() == '}') || (a.front() == '[' && a.back() == ']'));
}

// Gives a plain text the shape of a national answer, so that mpMensagens finds it under "erros"
// like any other error. The text must already be UTF-8, because dump throws on invalid bytes.
std::string mpErroE9999(const std::string& texto) {
  json o = json::object();
  for (const char* m : {"tipoAmbiente", "versaoAplicativo", "dataHoraProcessamento", "idDps", "chaveAcesso",
                        "nfseXmlGZipB64"})
    o[m] = "";
  o["erros"] = json::array({json{{"mensagem", ""}, {"codigo", "E9999"}, {"descricao", texto}, {"complemento", ""}}});
  return o.dump();
}

// The five lists of the answer: objects with a code, and a plain value as a code whose
// text is the answer's "mensagem".
void mpMensagens(const json& o, TNFSeWebserviceResponse& r) {
  // One entry gives at most one message. The spelling of its code decides the spelling looked for
  // in the other two members, so "Codigo" goes with "Descricao" and "codigo" with "descricao". An
  // entry with no code in either spelling is skipped.
  auto item = [&](const json& m, TNFSeEventoCollection& destino) {
    if (!m.is_object()) return;
    const bool maiuscula = !an::TextoJson(m, "Codigo").empty();
    if (!maiuscula && an::TextoJson(m, "codigo").empty()) return;
    TNFSeEventoCollectionItem& e = destino.New();
    e.Codigo = an::TextoJson(m, maiuscula ? "Codigo" : "codigo");
    e.Descricao = an::TextoJson(m, maiuscula ? "Descricao" : "descricao");
    e.Correcao = an::TextoJson(m, maiuscula ? "Complemento" : "complemento");
  };
  // The order matters: the first three names feed the errors and the last two the alerts, by the
  // test on k below. A new error name needs that limit raised as well.
  const char* const nomes[] = {"Erros", "erros", "erro", "Alertas", "alertas"};
  for (int k = 0; k < 5; ++k) {
    TNFSeEventoCollection& destino = k < 3 ? r.Erros : r.Alertas;
    auto it = o.find(nomes[k]);
    if (it == o.end() || it->is_null()) continue;
    if (it->is_array()) {
      for (const json& m : *it) item(m, destino);
    } else if (it->is_object()) {
      item(*it, destino);
    } else {
      // A plain value becomes the code itself: "erro": 17 with "mensagem": "Nota recusada" gives
      // code 17 with that description. An empty string counts as no error.
      const std::string v = it->is_string() ? it->get<std::string>() : it->dump();
      if (v.empty()) continue;
      TNFSeEventoCollectionItem& e = destino.New();
      e.Codigo = v;
      e.Descricao = an::TextoJson(o, "mensagem");
    }
  }
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceModernizacaoPublicaAPIPropria::NormalizarResposta(const std::string& resposta) {
  std::string t = resposta;
  // Tested before the encoding, because the binary bytes of a PDF are not valid UTF-8 and the
  // conversion below would corrupt them.
  if (t.find("%PDF-") != std::string::npos) return t;
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  // Matches the exact text, with "false" as a string and no space after the colon. From
  // {"sucesso":"false","mensagem":"Login recusado"} only "Login recusado" is kept; no longer
  // looking like JSON, it is wrapped as an E9999 error by the last line.
  if (mpPareceJson(t) && t.find("\"sucesso\":\"false\"") != std::string::npos) {
    try {
      t = an::TextoJson(leitura::Json(t), "mensagem");
    } catch (const std::exception&) {
      // Left as it came: the reading reports it.
      return t;
    }
  }
  return mpPareceJson(t) ? t : mpErroE9999(t);
}

void TZAZiNFSeXWebserviceModernizacaoPublicaAPIPropria::DefinirCabecalhos(
    std::vector<std::pair<std::string, std::string>>& headers) {
  // Header names ignore case in HTTP, so an entry in any spelling is removed first; otherwise the
  // request would carry two authorizations. The iterator advances only when nothing is erased,
  // since erase already returns the next one.
  for (auto it = headers.begin(); it != headers.end();)
    it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The conversion comes before the Base64, so an accented letter is encoded as one byte: "ç" as
  // E7, not as the C3 A7 of UTF-8.
  headers.emplace_back("Authorization", "Basic " + pmp::base64Encode(core::utf8ToCp1252(e.WSUser + ":" + e.WSSenha)));
}

std::string TZAZiNFSeXWebserviceModernizacaoPublicaAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  return NormalizarResposta(resposta);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderModernizacaoPublicaAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderModernizacaoPublicaAPIPropria>(c);
}

void TZAZiNFSeProviderModernizacaoPublicaAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  // Requires a login made of user and password, the same two values DefinirCabecalhos sends and
  // the Preparar methods check.
  ConfigGeral().Autenticacao.RequerLogin = true;
  ConfigGeral().Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderModernizacaoPublicaAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_ModernizacaoPublicaAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderModernizacaoPublicaAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_ModernizacaoPublicaAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderModernizacaoPublicaAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  // The send and the event go to the address itself; the national queries keep the
  // path of their national step, without which the national interface has no resource.
  const bool proprio = metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento;
  return std::make_unique<TZAZiNFSeXWebserviceModernizacaoPublicaAPIPropria>(owner_, metodo, proprio ? url : url + FPath,
                                                                            FMethod, "application/json");
}

std::string TZAZiNFSeProviderModernizacaoPublicaAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Other methods leave here untouched, with the path and verb their national preparation set.
  if (metodo != TMetodo::tmGerar && metodo != TMetodo::tmEnviarEvento) return mensagem;
  FPath.clear();
  FMethod = "POST";
  // The signed document itself, in one line, declared UTF-8.
  return core::trimControl(mensagem).empty() ? mensagem : an::SemQuebras(FormaUtf8(mensagem));
}

void TZAZiNFSeProviderModernizacaoPublicaAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // Both checks run before the return, so an issuer missing user and password gets both errors at
  // once. The national preparation starts only if the response holds no error.
  if (core::trimControl(e.WSUser).empty()) AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (core::trimControl(e.WSSenha).empty()) AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
}

// The same checks as in PrepararEmitir, since the event is posted with the same credentials.
void TZAZiNFSeProviderModernizacaoPublicaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(e.WSUser).empty()) AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (core::trimControl(e.WSSenha).empty()) AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
}

void TZAZiNFSeProviderModernizacaoPublicaAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  json o;
  try {
    o = leitura::Json(r.ArquivoRetorno);
    // A list gets past NormalizarResposta, but the reading below needs named members, so it is
    // refused here.
    if (!o.is_object()) throw EZAZiDFeException("Resposta não é um objeto JSON.");
    mpMensagens(o, r);
    // Alerts do not count against success, only errors do.
    r.Sucesso = r.Erros.Count() == 0;
    // A processing time that is no date-time refuses the answer naming it.
    r.Data = leitura::DataResposta(an::TextoJson(o, "dataHoraProcessamento"), "dataHoraProcessamento");
    // The key is a text: a group, a list or true/false in its place refuses the answer.
    std::string chave = leitura::TextoDoMembro(o, "chave_acesso");
    // The service's own spelling is tried first, then the national one. The key found serves as
    // both link and verification code.
    if (chave.empty()) chave = leitura::TextoDoMembro(o, "chaveAcesso");
    r.Link = r.CodigoVerificacao = chave;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return;
  }
  // The NFS-e as the service sent it: the bytes of "xml", unchanged.
  const std::string xml = an::TextoJson(o, "xml");
  // An answer without the NFS-e ends here, keeping the messages and the key already read.
  if (core::trimControl(xml).empty()) return;
  try {
    pmp::XmlDocument d = pmp::XmlDocument::parseUntrusted(xml);
    pmp::XmlElement inf = d.root() ? d.root().child("infNFSe") : pmp::XmlElement();
    if (!inf) throw EZAZiDFeException("NFS-e sem o grupo infNFSe.");
    r.NumeroNota = an::Texto(inf, "nNFSe");
    const std::string dh = an::Texto(inf, "dhProc");
    // The processing time inside the NFS-e, when present, replaces the one taken from the JSON.
    if (!dh.empty()) r.Data = leitura::DataResposta(dh, "dhProc");
    pmp::XmlElement dps = inf.child("DPS");
    // Stored under the number of the DPS found inside the note. The received text is handed over
    // rather than the parsed document, since writing it out again could change bytes that a
    // signature covers.
    GuardarNFSe(xml, an::Texto(dps ? dps.child("infDPS") : pmp::XmlElement(), "nDPS"));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: NFS-e do retorno ilegível: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
