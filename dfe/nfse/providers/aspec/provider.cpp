/*
 * Emits one RPS per request to the Aspec service and turns its JSON answer into a response.
 * GerarRps yields the JSON text, GerarMsgDadosEmitir passes it on and sets the verb and path, and
 * CriarServiceClient builds the client from those two fields, so the message has to come before
 * the client. The client cleans the answer's text, and TratarRetornoEmitir then decides by its
 * first character: a list is a refusal, an object may carry the issued number, anything else is an
 * error. The free functions do the cleaning and the reading of messages, each on plain text or on
 * the response it is given.
 */
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/common/json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/leitura_json.h"
#include "dfe/nfse/providers/aspec/gravar_json.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;

std::string aspecTexto(const json& o, const char* membro) {
  // An absent or null member gives an empty text. A value that is no string comes back as its JSON
  // form, so the number 42 gives "42" and a group gives its whole text.
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// Trailing blanks and line breaks off.
std::string aspecSemFinal(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t')) s.pop_back();
  return s;
}

// A text whose UTF-8 was encoded once more (each byte taken as a Latin character) back
// to its first form; any other text as it is.
std::string aspecUtf8Duplo(const std::string& s) {
  // "é" encoded twice is C3 83 C2 A9: each pair folds back into one byte, giving C3 A9, which is
  // valid UTF-8 and is returned. "é" encoded once folds into the lone byte E9, which is not valid,
  // so the text stays as it came. A lead byte above C3 cannot come from a Latin character and ends
  // the attempt.
  std::string bytes;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
      bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F));
    } else {
      return s;
    }
  }
  return bytes != s && core::isValidUtf8(bytes) ? bytes : s;
}

}  // namespace

std::string RetirarDeclaracaoXml(const std::string& texto) {
  // Only the first "<?...?>" is cut, and the text on both sides of it is kept. Without an opening
  // or a closing mark the text returns unchanged.
  const std::size_t i = texto.find("<?");
  if (i == std::string::npos) return texto;
  const std::size_t f = texto.find("?>", i);
  if (f == std::string::npos) return texto;
  return texto.substr(0, i) + texto.substr(f + 2);
}

// {"Message":{"Code":"x"}"} becomes {"Message":{"Code":"x"}}, which parses. The replacement runs
// over the whole text, not only its end.
std::string CorrigirFechoJson(const std::string& texto) { return core::replaceAll(texto, "\"}\"}", "\"}}"); }

void LerMensagemJson(const std::string& respostaJson, TNFSeWebserviceResponse& r) {
  const json o = leitura::Json(respostaJson, false);
  if (!o.is_object()) return;
  auto m = o.find("Message");
  if (m == o.end() || !m->is_object()) return;
  std::string detalhes;
  auto d = m->find("DetailError");
  // Each line goes in front of the earlier ones: ["a","b"] gives "b", a return, "a", a return. The
  // last return is taken off with the trailing blanks below.
  if (d != m->end() && d->is_array())
    for (const json& e : *d) detalhes = (e.is_string() ? e.get<std::string>() : e.dump()) + "\r" + detalhes;
  // From here on an error is added whatever the object holds. An empty "Message" object therefore
  // still makes the emission fail, because TratarRetornoEmitir counts the errors.
  TNFSeEventoCollectionItem& e = r.Erros.New();
  const std::string codigo = aspecTexto(*m, "Code");
  // "ABCDE042X" gives "042". A code of five characters or fewer has nothing at that position and
  // leaves the error's code empty.
  e.Codigo = codigo.size() > 5 ? core::trimBlanks(codigo.substr(5, 3)) : std::string();
  e.Descricao = aspecSemFinal(aspecTexto(*m, "Message") + "\r" + aspecTexto(*m, "MessageDev"));
  e.Correcao = aspecSemFinal(aspecTexto(*m, "Detail") + "\r" + aspecTexto(*m, "DetailDev") + "\r" + detalhes);
}

bool AvisoAmbienteTeste(const std::string& msg, const std::string& descricao, TNFSeWebserviceResponse& r) {
  // The match is on the exact capital letters. When it applies, Sucesso turns false here, which
  // also keeps the caller from adding its X202 for the number cleared below.
  if (msg.find("AMBIENTE DE TESTE") == std::string::npos) return false;
  r.Sucesso = false;
  r.NumeroNota.clear();
  r.DescSituacao = "ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO.";
  TZAZiNFSeXProvider::AdicionarErro(r, "X999", descricao.empty() ? msg : descricao,
                                    "ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE EM "
                                    "PRODUÇÃO DO CNPJ DO EMISSOR");
  return true;
}

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceAspec::GerarNFSe(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceAspec::TratarXmlRetornado(const std::string& resposta) {
  return CorrigirFechoJson(RetirarDeclaracaoXml(TZAZiNFSeXWebserviceRest::TratarXmlRetornado(resposta)));
}

bool TZAZiNFSeXWebserviceAspec::RespostaDeServico(const std::string& corpo) {
  // Trimmed first, so that leading line breaks do not hide the bracket. Only the first character
  // is tested; a body that starts like an HTML page is not taken as an answer.
  const std::string t = core::trimControl(corpo);
  return !t.empty() && (t.front() == '{' || t.front() == '[');
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAspec(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAspec>(c);
}

void TZAZiNFSeProviderAspec::Configuracao() {
  // The inherited settings come first, as the lines below override some of them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = g.FormatoArqRecibo =
      g.FormatoArqNota = TFormatoArq::tfaJson;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Token")};
  g.ServicosDisponibilizados.EnviarUnitario = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The body is JSON, so no message element keeps a namespace, and schema validation is switched
  // off below for the same reason.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderAspec::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Aspec>(*this, nfse);
}

std::string TZAZiNFSeProviderAspec::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  // Only raw line breaks are removed. Those inside a value were written by the JSON dump as
  // escapes and survive, so the text of the service description does not change.
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return RetirarDeclaracaoXml(t);
}

std::string TZAZiNFSeProviderAspec::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  // CriarServiceClient reads both fields. The path is emptied so that the request goes to the
  // configured address with nothing appended.
  FpMethod = "POST";
  FpPath.clear();
  return rpsDoLote;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderAspec::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Aspec>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderAspec::CriarServiceClient(TMetodo metodo) {
  // The address is checked before the client is built on it.
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceAspec>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                     "application/json");
}

void TZAZiNFSeProviderAspec::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  if (texto.front() == '[') {
    std::string t = texto;
    // The outer brackets come off so that [{"msg":"x"}] is read as one object. A list of two
    // objects is no longer valid JSON after that, and the raw answer becomes the error text
    // instead.
    if (t.size() >= 2 && t.back() == ']') t = t.substr(1, t.size() - 2);
    const json o = leitura::Json(t, false);
    if (o.is_object())
      AdicionarErro(r, "", aspecUtf8Duplo(aspecTexto(o, "msg")));
    else
      AdicionarErro(r, "", r.ArquivoRetorno);
    r.Sucesso = false;
    return;
  }
  if (texto.front() != '{') {
    // Neither an array nor an object: nothing the family answers, never a success.
    AdicionarErro(r, "X201", "Resposta do webservice não pôde ser lida: não é um texto JSON.",
                  "Consulte o RPS antes de reenviar.");
    return;
  }
  const json o = leitura::Json(texto);
  // Raised outside the try below, so it leaves the method as an exception and is not turned into
  // an X999 error.
  if (!o.is_object()) throw EZAZiDFeException("Resposta do webservice não é um objeto JSON.");
  try {
    LerMensagemJson(texto, r);
    // Errors already in the response count too, not only one that LerMensagemJson has just added.
    r.Sucesso = r.Erros.Count() == 0;
    if (r.Sucesso) {
      // Both read before either is taken: a number or code that is a group, a list or a
      // true/false refuses the answer.
      const std::string numero = leitura::TextoDoMembro(o, "numeroNFSe");
      const std::string verificacao = leitura::TextoDoMembro(o, "codigoVerificacao");
      r.NumeroNota = numero;
      r.CodigoVerificacao = verificacao;
      // Runs after the number is stored because it clears it: a number from the test environment
      // must not reach the note.
      AvisoAmbienteTeste(aspecTexto(o, "msg"), aspecTexto(o, "Mensagem"), r);
      // An answer without the NFS-e number says nothing was issued.
      if (r.Sucesso && core::trimControl(r.NumeroNota).empty()) {
        r.Sucesso = false;
        AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.", "Consulte o RPS antes de reenviar.");
      }
    }
  } catch (const std::exception& e) {
    // A member refused by TextoDoMembro ends here. Sucesso was already true at that point and has
    // to be taken back.
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
