/*
 * Issues, queries, cancels and substitutes notes through a JSON service, one note per sending. The
 * Preparar methods check the input and leave the message in r.ArquivoEnvio, or return it, and set
 * FpPath and FpMethod; CriarServiceClient reads both, so it has to run after them. The five
 * transport methods send the message unchanged. Answers are read in LerRetornoJson, where the step
 * passed in decides what counts as confirmation.
 */
#include "dfe/nfse/providers/bauhaus/provider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/distdfe.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "platform/dfe/xml.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/bauhaus/gravar_json.h"
#include "dfe/nfse/providers/leitura_json.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;

// A missing member and a null one both give empty text. A string comes without its quotes and
// anything else as its JSON text, so 12 gives "12" and true gives "true".
std::string bhTexto(const json& o, const char* membro) {
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// The test for empty text is needed because std::all_of is true for an empty range.
bool bhSoDigitos(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A date of the answer, ISO or day first, with an optional time; blank text is no date,
// any other text that is no date fails the answer, naming the member.
core::DateTime bhData(const std::string& s, const char* nome) { return leitura::DataResposta(s, nome); }

// The answer as a JSON object; the exception of a text that is none.
json bhObjeto(const std::string& texto) {
  // An array or a bare number is valid JSON too, so parsing alone is not enough: the readers look
  // members up by name.
  json o = leitura::Json(texto);
  if (!o.is_object()) throw EZAZiDFeException("Resposta do webservice não é um objeto JSON.");
  return o;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceBauhaus::GerarNFSe(const std::string&, const std::string& msg) {
  // This method and the four below send alike: the operation is told apart by the address, path
  // and verb the client was created with, not by anything added here. The first argument stays
  // unused because this service takes no header message.
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceBauhaus::ConsultarNFSePorRps(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceBauhaus::ConsultarNFSe(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceBauhaus::Cancelar(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceBauhaus::SubstituirNFSe(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

// The XML declaration is removed before the JSON's ending is dealt with, so that CorrigirFechoJson
// gets JSON text alone.
std::string TZAZiNFSeXWebserviceBauhaus::TratarXmlRetornado(const std::string& resposta) {
  return CorrigirFechoJson(RetirarDeclaracaoXml(TZAZiNFSeXWebserviceRest::TratarXmlRetornado(resposta)));
}

// The key is the whole value of the header, with no scheme word such as "Bearer" before it. It is
// added after the base class's own headers.
void TZAZiNFSeXWebserviceBauhaus::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  TZAZiNFSeXWebserviceRest::DefinirCabecalhos(headers);
  headers.emplace_back("Authorization", owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz);
}

// Looks at the first character only and parses nothing: an HTML error page or a list starting with
// "[" does not count as the service's answer.
bool TZAZiNFSeXWebserviceBauhaus::RespostaDeServico(const std::string& corpo) {
  const std::string t = core::trimControl(corpo);
  return !t.empty() && t.front() == '{';
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBauhaus(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBauhaus>(c);
}

// The order matters: the general JSON settings come after the base ones they replace, and the key
// requirement and available services come last.
void TZAZiNFSeProviderBauhaus::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  ConfiguracaoJson();
  TConfigGeral& g = ConfigGeral();
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao()};
  g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.ConsultarRps = g.ServicosDisponibilizados.ConsultarNfse =
      g.ServicosDisponibilizados.CancelarNfse = g.ServicosDisponibilizados.SubstituirNfse = true;
}

void TZAZiNFSeProviderBauhaus::ConfiguracaoJson() {
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  // SalvarXmlCompactado changes FormatoArqNota for a moment and relies on putting this value back.
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = g.FormatoArqRecibo =
      g.FormatoArqNota = TFormatoArq::tfaJson;
  g.Autenticacao.RequerCertificado = false;
  TConfigMsgDados& m = ConfigMsgDados();
  // JSON has no XML namespaces, so each one set by the base is emptied. The list holds pointers
  // because the configuration itself must change, not copies of it.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns.clear();
  // XML schemas cannot validate a JSON message.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderBauhaus::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Bauhaus>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderBauhaus::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Bauhaus>(*this, nfse);
}

// FpPath is appended as it stands, so a query ends in something like "?NumeroRps=15". Both fields
// keep their values between operations, which is why every preparation sets the two of them.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderBauhaus::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceBauhaus>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                       "application/json");
}

// Looks at every note before stopping, so all invalid series are reported at once. The RPS writer
// sends the series as an integer and would turn "A1" into 0. An empty series passes this test.
void TZAZiNFSeProviderBauhaus::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const std::string serie = core::trimBlanks(notas[i].NFSe().IdentificacaoRps.Serie);
    if (!std::all_of(serie.begin(), serie.end(), [](char c) { return c >= '0' && c <= '9'; }))
      AdicionarErro(r, "X103", "Série do RPS inválida: \"" + serie + "\" (o provedor aceita apenas dígitos).");
  }
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

// Removes only real line breaks. Those within a description were already written by the JSON
// writer as a backslash and a letter, so they survive.
std::string TZAZiNFSeProviderBauhaus::RpsEmUmaLinha(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return t;
}

// An XML declaration in front of the object would make the body invalid JSON.
std::string TZAZiNFSeProviderBauhaus::GerarRps(TNotaFiscal& nota) { return RetirarDeclaracaoXml(RpsEmUmaLinha(nota)); }

// The body is the RPS itself, without any envelope. The path is cleared so that an earlier query's
// "?NumeroNfse=..." does not end up in the address of the POST.
std::string TZAZiNFSeProviderBauhaus::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  FpMethod = "POST";
  FpPath.clear();
  return rpsDoLote;
}

void TZAZiNFSeProviderBauhaus::TratarRetornoEmitir(TNFSeEmiteResponse& r) { LerRetornoJson(r, TRetornoJson::Emissao); }

// Adds the answer's messages to r; LerRetornoJson counts the errors right after this call to
// decide on success.
void TZAZiNFSeProviderBauhaus::LerMensagensRetorno(const std::string& texto, TNFSeWebserviceResponse& r) {
  LerMensagemJson(texto, r);
}

// Common reader for emission, query, cancellation and substitution. Success is first set from the
// absence of error messages; the emission and cancellation steps then withdraw it when their own
// proof, the note's number or the cancellation date, is missing.
void TZAZiNFSeProviderBauhaus::LerRetornoJson(TNFSeWebserviceResponse& r, TRetornoJson passo) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  json o;
  // The flag decides where a text that is no JSON object ends up. Parsed here, outside the try,
  // its exception reaches the caller; parsed inside, it becomes error X999 in r.
  if (!FpRespostaInvalidaEmErro) o = bhObjeto(texto);
  try {
    if (FpRespostaInvalidaEmErro) o = bhObjeto(texto);
    LerMensagensRetorno(texto, r);
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    auto it = o.find("DadosNfse");
    // d points into o and stays valid only while o is neither changed nor replaced.
    const json* d = it != o.end() && it->is_object() ? &*it : nullptr;
    switch (passo) {
      case TRetornoJson::Emissao: {
        if (!d) {
          // Neither the NFS-e nor a message: nothing says the note was issued.
          r.Sucesso = false;
          AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.", "Consulte o RPS antes de reenviar.");
          return;
        }
        r.NumeroNota = leitura::TextoDoMembro(*d, "Numero");
        const std::string mensagem = bhTexto(*d, "Mensagem");
        // When this returns true the reading ends here, before a missing number is treated as an
        // error.
        if (AvisoAmbienteTeste(mensagem, mensagem, r)) return;
        if (r.NumeroNota.empty()) {
          r.Sucesso = false;
          AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.", "Consulte o RPS antes de reenviar.");
        }
        return;
      }
      case TRetornoJson::Cancelamento:
        // An absent DataCancelamento reads as empty text and so as no date, which leads to X204
        // below even when the answer brings a number.
        if (d) {
          r.NumeroNota = leitura::TextoDoMembro(*d, "Numero");
          r.DataCanc = bhData(bhTexto(*d, "DataCancelamento"), "DataCancelamento");
        }
        // Only the municipality's date of the cancellation confirms it.
        if (r.DataCanc.dayNumber() == 0) {
          r.Sucesso = false;
          AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
        }
        return;
      case TRetornoJson::Consulta:
        break;
    }
    // Without messages and without "DadosNfse" the query ends here, and no note in the list is
    // touched.
    if (!d) return;
    // The default serves only when the member is absent. One present as null or as text comes back
    // as such, hence the is_object tests before reading from it.
    const json rps = d->value("Rps", json::object());
    const std::string numeroRps = rps.is_object() ? leitura::TextoDoMembro(rps, "Numero") : std::string();
    r.NumeroNota = leitura::TextoDoMembro(*d, "NumeroNfse");
    r.SerieNota = rps.is_object() ? bhTexto(rps, "Serie") : std::string();
    r.Data = bhData(bhTexto(*d, "DataEmissao"), "DataEmissao");
    // The link may come with its ampersands escaped as in XML; they are turned back so that the
    // address works.
    r.Link = core::replaceAll(bhTexto(*d, "LinkNfse"), "&amp;", "&");
    r.Protocolo = leitura::TextoDoMembro(*d, "CodigoValidacao");
    r.Situacao = leitura::TextoDoMembro(*d, "SituacaoNfse");
    // The batch number of the response is filled with the number of the RPS.
    r.NumeroLote = numeroRps;
    // "2" alone means cancelled; every other value, an empty one included, is described as
    // "Normal".
    r.DescSituacao = r.Situacao == "2" ? "Cancelada" : "Normal";
    if (r.Situacao == "2") {
      const json canc = d->value("Cancelamento", json::object());
      if (canc.is_object()) r.DataCanc = bhData(bhTexto(canc, "Data"), "Cancelamento.Data");
    }
    TNotasFiscais& notas = owner_.NotasFiscais;
    // The document is kept as the municipality sent it, read aside first: one that does
    // not read changes no note and adds none to the list.
    TNotaFiscal* nota = CarregarXmlNFSe(
        !numeroRps.empty() ? notas.FindByRps(numeroRps) : notas.FindByNFSe(r.NumeroNota), r.ArquivoRetorno);
    // Null means the document was not loaded, so there is nothing to save.
    if (!nota) return;
    SalvarXmlNfse(*nota);
    // The compressed XML is fetched only when the flag asks for it, and only after the note itself
    // has been saved.
    const std::string compactado = FpSalvarXmlCompactado ? bhTexto(*d, "XmlCompactado") : std::string();
    if (!compactado.empty()) SalvarXmlCompactado(r, compactado, *nota);
  } catch (const std::exception& e) {
    // Success may already have been set above when, for instance, a malformed date throws, so it
    // is withdrawn here. Fields read before the exception keep their values.
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- query by RPS ----------------

void TZAZiNFSeProviderBauhaus::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // The number is put into the address without encoding, so only digits are let through: " 15 "
  // becomes "?NumeroRps=15", while "15&x" is refused with X102. On refusal neither the path nor
  // the verb changes.
  const std::string numero = core::trimBlanks(r.NumeroRps);
  if (!bhSoDigitos(numero)) {
    AdicionarErro(r, "X102", numero.empty() ? "Número do RPS/DPS não informado."
                                            : "Número do RPS/DPS inválido: \"" + numero + "\" (apenas dígitos).");
    return;
  }
  r.ArquivoEnvio = "?NumeroRps=" + numero;
  FpPath = r.ArquivoEnvio;
  FpMethod = "GET";
}

void TZAZiNFSeProviderBauhaus::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  LerRetornoConsulta(r);
}

void TZAZiNFSeProviderBauhaus::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // The service is asked by number only; ranges, periods and the other kinds of query end in X001.
  // Of the number fields just NumeroIniNFSe is used.
  if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcPorNumero) {
    AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    return;
  }
  const std::string numero = core::trimBlanks(r.InfConsultaNFSe.NumeroIniNFSe);
  if (!bhSoDigitos(numero)) {
    AdicionarErro(r, "X108", numero.empty() ? "Número da NFSe não informado."
                                            : "Número da NFSe inválido: \"" + numero + "\" (apenas dígitos).");
    return;
  }
  r.ArquivoEnvio = "?NumeroNfse=" + numero;
  FpPath = r.ArquivoEnvio;
  FpMethod = "GET";
}

void TZAZiNFSeProviderBauhaus::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // Tested here as well as in LerRetornoJson, because the line below returns for any return type
  // but XML and an empty answer would then go unreported.
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  if (r.InfConsultaNFSe.tpRetorno != TtpRetorno::trXml) return;
  LerRetornoConsulta(r);
}

void TZAZiNFSeProviderBauhaus::LerRetornoConsulta(TNFSeWebserviceResponse& r) { LerRetornoJson(r, TRetornoJson::Consulta); }

// Unpacks the XML copy of the note and saves it next to the JSON. It runs after the note was
// loaded and saved, so a failure here adds an error to r without undoing that.
void TZAZiNFSeProviderBauhaus::SalvarXmlCompactado(TNFSeWebserviceResponse& r, const std::string& compactado,
                                                   const TNotaFiscal& nota) {
  try {
    const TConfiguracoesNFSe& c = owner_.Configuracoes;
    std::string nome;
    if (c.Arquivos.NomeLongoNFSe) {
      std::string cnpj;
      for (char ch : nota.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj)
        if (ch >= '0' && ch <= '9') cnpj += ch;
      // Keeps std::stoll from throwing below: a number that is not all digits, or has more than 15
      // of them, goes into the file name as 0.
      const std::string n = bhSoDigitos(r.NumeroNota) && r.NumeroNota.size() <= 15 ? r.NumeroNota : "0";
      nome = GerarNomeNFSe(c.WebServices.UFCodigo(), r.Data, cnpj, 56, std::stoll(n));
    } else {
      nome = r.NumeroNota + r.SerieNota;
    }
    std::string xml = ExtrairConteudoTag(TRetDistDFeInt::Descompactar(compactado, LimiteDescompactado), "ComplNfse",
                                         true, true);
    xml = tratamento::ApertarTags(xml);
    if (xml.empty()) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // Parsed only to prove the text is well-formed XML; the result is dropped. A broken document
    // throws here, before any file is written.
    platform::dfe::XmlDocument::parseUntrusted(xml);
    // The document is XML; the family's other files stay JSON, also when saving fails.
    struct Formato {
      // f refers to the configuration itself and antes keeps a copy of its value, which the
      // destructor writes back on leaving the try block.
      TFormatoArq& f;
      TFormatoArq antes;
      ~Formato() { f = antes; }
    } formato{ConfigGeral().FormatoArqNota, ConfigGeral().FormatoArqNota};
    // Must come after the guard is built; in the reverse order the guard would remember XML as the
    // value to restore.
    ConfigGeral().FormatoArqNota = TFormatoArq::tfaXml;
    r.PathNome = SalvarXmlNfsePorNome(nome, xml);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- cancellation and substitution ----------------

bool TZAZiNFSeProviderBauhaus::CorpoCancelamento(TNFSeCancelaNFSeResponse& r, bool substituicao) {
  // Builds the body for both cancellation and substitution, which differ only in the second
  // number. Each check that fails leaves one error in r and returns false before the message, path
  // or verb is changed.
  const TInfCancelamento& i = r.InfCancelamento;
  const std::string numero = core::trimBlanks(i.NumeroNFSe), subst = core::trimBlanks(i.NumeroNFSeSubst);
  // The numbers go as JSON integers: more than 18 digits do not fit one.
  if (!bhSoDigitos(numero) || numero.size() > 18) {
    AdicionarErro(r, "X108", numero.empty() ? "Número da NFSe não informado."
                                            : "Número da NFSe inválido: \"" + numero + "\" (apenas dígitos, até 18).");
    return false;
  }
  if (substituicao && (!bhSoDigitos(subst) || subst.size() > 18)) {
    AdicionarErro(r, "X135", subst.empty() ? "Número da NFSe Substituta não informado."
                                           : "Número da NFSe Substituta inválido: \"" + subst +
                                                 "\" (apenas dígitos, até 18).");
    return false;
  }
  // Blanks alone do not count as a reason, but a valid one is sent exactly as given, untrimmed.
  if (core::trimBlanks(i.MotCancelamento).empty()) {
    AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
    return false;
  }
  std::string im;
  for (char c : owner_.Configuracoes.Geral.Emitente.InscMun)
    if (c >= '0' && c <= '9') im += c;
  // 2147483647 has ten digits, so a longer registration is marked -1 without converting it, and up
  // to ten digits always fit a long long. "12.345-6" gives 123456. An empty registration also
  // gives -1 but skips the error below and is sent as 0.
  const long long inscricao = im.empty() || im.size() > 10 ? -1 : std::stoll(im);
  if (!im.empty() && (inscricao < 0 || inscricao > 2147483647LL)) {
    AdicionarErro(r, "X118", "Inscrição municipal do emitente fora do limite aceito pelo provedor: " + im);
    return false;
  }
  nlohmann::ordered_json d = nlohmann::ordered_json::object();
  // When FpDigitosNumeroCancelado is not zero, a longer number is cut to its first digits: with 4,
  // "123456" is sent as 1234. With zero the number goes whole.
  d["Numero"] = std::stoll(FpDigitosNumeroCancelado && numero.size() > FpDigitosNumeroCancelado
                               ? numero.substr(0, FpDigitosNumeroCancelado)
                               : numero);
  if (substituicao) d["Substituta"] = std::stoll(subst);
  // nlohmann reads a braced list of pairs whose first item is a string as an object, so this gives
  // {"Motivo":"..."} and not an array.
  d["Cancelamento"] = nlohmann::ordered_json{{"Motivo", i.MotCancelamento}};
  d["Prestador"] = nlohmann::ordered_json{{"InscricaoMunicipal", im.empty() ? 0LL : inscricao}};
  r.ArquivoEnvio = nlohmann::ordered_json{{"DadosNota", d}}.dump();
  FpMethod = "POST";
  FpPath.clear();
  return true;
}

// The returned flag can be ignored in both calls, since a refusal has already put its error in r.
void TZAZiNFSeProviderBauhaus::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) { CorpoCancelamento(r, false); }
void TZAZiNFSeProviderBauhaus::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) { CorpoCancelamento(r, true); }

void TZAZiNFSeProviderBauhaus::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  LerRetornoJson(r, TRetornoJson::Cancelamento);
}
// A substitution is confirmed as a cancellation is, by the DataCancelamento of the answer.
void TZAZiNFSeProviderBauhaus::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  LerRetornoJson(r, TRetornoJson::Cancelamento);
}

}  // namespace orvane::dfe::nfse
