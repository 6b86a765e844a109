/*
 * Talks to a JSON interface that carries XML documents compressed with gzip and written as base64.
 * For each operation a Preparar method checks the input and sets the path and HTTP method or
 * leaves that to AjustarDadosEnvio, and a TratarRetorno method then opens the answer, collects its
 * messages and unpacks its documents. Emission also depends on lote_, filled by PrepararEmitir and
 * read when the body is built, so the order of the two matters. Bad input and failed reading are
 * recorded in the response's error list, which in most cases decides Sucesso.
 */
#include "dfe/nfse/providers/pronim/apipropria.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace an = orvane::dfe::nfse::apinacional;

namespace ppa = orvane::platform::dfe;
using jsonp = nlohmann::json;

// Accepts 1 to max ASCII digits. The limit is only an upper one, so callers that need an exact
// length test the size as well.
bool pronimSoDigitos(const std::string& s, std::size_t max) {
  return !s.empty() && s.size() <= max && s.find_first_not_of("0123456789") == std::string::npos;
}

// The message lists of an answer object ("Erros", "erros", "erro" and the alerts): a
// coded message by "Codigo" or "codigo"; a text without a code is still an error.
void pronimMensagens(const jsonp& o, TNFSeWebserviceResponse& r) {
  // Anything but an object is passed over, so callers can hand in any list entry without checking
  // its type first.
  if (!o.is_object()) return;
  auto ler = [&](const jsonp& m, TNFSeEventoCollection& destino) {
    if (!m.is_object()) return;
    std::string codigo = an::TextoJson(m, "Codigo"), descricao = an::TextoJson(m, "Descricao"),
                correcao = an::TextoJson(m, "Complemento");
    // The two spellings are read as sets: with no "Codigo", all three fields are taken again from
    // the lower-case names.
    if (codigo.empty()) {
      codigo = an::TextoJson(m, "codigo");
      descricao = an::TextoJson(m, "descricao");
      correcao = an::TextoJson(m, "complemento");
    }
    if (codigo.empty()) {
      if (descricao.empty()) descricao = an::TextoJson(m, "mensagem");
      // The target list is compared by address to tell errors from alerts. A text without a code
      // becomes X204 when it comes from an error list; from an alert list it adds nothing.
      if (!descricao.empty() && &destino == &r.Erros)
        TZAZiNFSeXProvider::AdicionarErro(r, "X204", "Erro retornado sem código: " + descricao);
      return;
    }
    TNFSeEventoCollectionItem& e = destino.New();
    e.Codigo = codigo;
    e.Descricao = descricao;
    e.Correcao = correcao;
  };
  for (const char* lista : {"Erros", "erros", "erro", "Alertas", "alertas"}) {
    auto it = o.find(lista);
    if (it == o.end()) continue;
    // The first letter picks the target: "Alertas" and "alertas" go to the alerts, the other three
    // names to the errors. A new name in the list above must fit this test.
    TNFSeEventoCollection& destino = lista[0] == 'A' || lista[0] == 'a' ? r.Alertas : r.Erros;
    // A single object is read the same way as a list of one.
    if (it->is_array())
      for (const jsonp& m : *it) ler(m, destino);
    else
      ler(*it, destino);
  }
}

// The answer as JSON; an empty or unreadable answer is the response's error (X201,
// X999), never an exception out of the step.
bool pronimAbrir(TNFSeWebserviceResponse& r, jsonp& o) {
  if (comum::RespostaVazia(r)) return false;
  try {
    o = leitura::Json(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    comum::RespostaIlegivel(r, e);
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronimAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPronimAPIPropria>(c);
}

// Two documents "a" and "b" give {"loteXmlGZipB64":["a","b"]}. Starting from an explicit array
// keeps an empty list as [] and not null.
std::string TZAZiNFSeProviderPronimAPIPropria::CorpoLote(const std::vector<std::string>& documentos) {
  jsonp lista = jsonp::array();
  for (const std::string& d : documentos) lista.push_back(d);
  return jsonp{{"loteXmlGZipB64", lista}}.dump();
}

void TZAZiNFSeProviderPronimAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  // Comes after the base configuration, so it holds whatever the base has set.
  ConfigSchemas().Validar = false;
}

std::string TZAZiNFSeProviderPronimAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Other operations keep their message as it is, along with the path and HTTP method their own
  // preparation has set.
  if (metodo != TMetodo::tmGerar && metodo != TMetodo::tmEnviarEvento) return mensagem;
  FPath = "/EnviarSincrono";
  FMethod = "POST";
  // Emission ignores the message passed in and sends what PrepararEmitir packed into lote_, so
  // that method has to run first.
  if (metodo == TMetodo::tmGerar) return CorpoLote(lote_);
  // An event travels as a list of one: line breaks removed, compressed, then encoded. Compression
  // must come before base64, since Desempacotar-style answers and requests share the field form of
  // encoded gzip data.
  return CorpoLote({ppa::base64Encode(ppa::gzipCompress(an::SemQuebras(FormaUtf8(mensagem))))});
}

void TZAZiNFSeProviderPronimAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  // Emptied before anything can fail, so a refused emission leaves no documents of an earlier call
  // to be sent.
  lote_.clear();
  // The interface takes up to 50 DPS a call, whatever the settings say.
  r.MaxRps = 50;
  TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
  if (r.Erros.Count() > 0) return;
  // Each signed DPS packed on its own: one array element a document. The note keeps
  // the signed XML.
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i)
    lote_.push_back(ppa::base64Encode(ppa::gzipCompress(notas[i].XmlRps)));
}

// Reads one NFS-e into the response and stores it. With propria true, as for emission, the Id also
// goes to idNota; queries pass false and keep the idNota they set themselves. Failures end here as
// errors, so a caller's loop goes on with the next document.
void TZAZiNFSeProviderPronimAPIPropria::LerNFSeRetornada(TNFSeWebserviceResponse& r, const std::string& doc,
                                                        bool propria) {
  if (core::trimControl(doc).empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  try {
    ppa::XmlDocument d = ppa::XmlDocument::parseUntrusted(doc);
    ppa::XmlElement inf = d.root() ? d.root().child("infNFSe") : ppa::XmlElement();
    // Caught a few lines below and reported as X999, like a document that can't be parsed.
    if (!inf) throw EZAZiDFeException("NFS-e sem o grupo infNFSe.");
    const std::string id = inf.attribute("Id");
    if (propria) {
      // The cast gives null for any other kind of response, so the verification code, the digits
      // of the Id, is set for emission alone.
      if (auto* e = dynamic_cast<TNFSeEmiteResponse*>(&r)) e->CodigoVerificacao = an::Digitos(id);
      r.idNota = id;
    }
    // These fields are overwritten by each document, so after a batch they describe the last one
    // read.
    r.NumeroNota = an::Texto(inf, "nNFSe");
    r.Data = an::DataHora(an::Texto(inf, "dhProc"), "dhProc");
    ppa::XmlElement dps = inf.child("DPS");
    // An empty element stands in when the document has no DPS group, which keeps the lookup from
    // going through a missing child.
    const std::string nDPS = an::Texto(dps ? dps.child("infDPS") : ppa::XmlElement(), "nDPS");
    // Stored as the bytes received.
    GuardarNFSe(doc, nDPS);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderPronimAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  jsonp o;
  if (!pronimAbrir(r, o)) return;
  // A processing time that is no date refuses the whole answer.
  try {
    r.Data = an::DataHora(an::TextoJson(o, "dataHoraProcessamento"), "dataHoraProcessamento");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    r.Sucesso = false;
    return;
  }
  // What the transport made of an answer that was not JSON carries its error here.
  pronimMensagens(o, r);
  auto it = o.find("lote");
  if (it == o.end() || !it->is_array()) {
    // Added only when the service has reported no error of its own, so its reason for refusing
    // stands alone.
    if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (lote)");
    return;
  }
  for (const jsonp& l : *it) {
    pronimMensagens(l, r);
    // The summary is created before the document is unpacked, so an entry that has no document, or
    // a damaged one, still leaves its id and key.
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.idNota = an::TextoJson(l, "id");
    s.Link = an::TextoJson(l, "chaveAcesso");
    r.Link = s.Link;
    const std::string b64 = an::TextoJson(l, "xmlGZipB64");
    if (b64.empty()) continue;
    // Caught inside the loop: one damaged package adds an error and the rest of the batch is still
    // read.
    try {
      s.XmlRetorno = Desempacotar(b64);
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
      continue;
    }
    LerNFSeRetornada(r, s.XmlRetorno, true);
  }
  // An error in one entry makes the whole call unsuccessful, though notes already read stay in the
  // response.
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderPronimAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (r.NumeroRps.empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (r.SerieRps.empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  // The segments of the path are the DPS's digits: nothing else enters the path.
  if (!pronimSoDigitos(r.NumeroRps, 15)) return AdicionarErro(r, "X102", "Número do RPS/DPS inválido: " + r.NumeroRps);
  if (!pronimSoDigitos(r.SerieRps, 5)) return AdicionarErro(r, "X103", "Série do Rps inválida: " + r.SerieRps);
  const std::string cnpj = an::Digitos(owner_.Configuracoes.Geral.Emitente.CNPJ);
  if (cnpj.empty()) return AdicionarErro(r, "X130", "CNPJ do Emitente não informado.");
  FPath = "/ConsultarDPS/" + cnpj + "/" + r.SerieRps + "/" + r.NumeroRps;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderPronimAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  jsonp o;
  if (!pronimAbrir(r, o)) return;
  // Here the try surrounds the loop, unlike in TratarRetornoEmitir: a document that can't be
  // unpacked ends the reading, and the summaries taken before it remain.
  try {
    pronimMensagens(o, r);
    auto it = o.find("notas");
    if (it != o.end() && it->is_array())
      for (const jsonp& n : *it) {
        TNFSeResumoCollectionItem& s = r.Resumos.New();
        s.Link = an::TextoJson(n, "chave");
        r.idNota = s.Link;
        const std::string b64 = an::TextoJson(n, "xmlGZipB64");
        if (b64.empty()) continue;
        s.XmlRetorno = Desempacotar(b64);
        LerNFSeRetornada(r, s.XmlRetorno, false);
      }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderPronimAPIPropria::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const std::string& k = r.InfConsultaNFSe.ChaveNFSe;
  if (k.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  // The digit test stops at 50 characters but lets shorter keys through, so the size test makes
  // the length exact.
  if (!pronimSoDigitos(k, 50) || k.size() != 50) return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + k);
  FPath = "/ConsultarNFSe/" + k;
  r.Metodo = TMetodo::tmConsultarNFSePorChave;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderPronimAPIPropria::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  // Decided before the JSON is opened, because a PDF would otherwise be reported as an unreadable
  // answer.
  if (r.InfConsultaNFSe.tpRetorno == TtpRetorno::trPDF) {
    const std::string_view pdf = PdfDaResposta(r.ArquivoRetorno);
    if (pdf.empty()) return AdicionarErro(r, "X214", "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
    // The view is copied into a string here; until then the text it refers to must not change.
    r.PathNome = SalvarPDFNfse(r.InfConsultaNFSe.ChaveNFSe, std::string(pdf));
    return;
  }
  jsonp o;
  if (!pronimAbrir(r, o)) return;
  try {
    pronimMensagens(o, r);
    auto it = o.find("notas");
    if (it == o.end() || !it->is_array()) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      r.Sucesso = false;
      return;
    }
    // The notes as they stand, whatever "total" says.
    for (const jsonp& n : *it) {
      const std::string doc = Desempacotar(an::TextoJson(n, "xmlGZipB64"));
      // An entry without a document ends the loop before its summary is created. Notes read
      // earlier are kept, but the X203 makes the call unsuccessful.
      if (core::trimControl(doc).empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        break;
      }
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.XmlRetorno = doc;
      s.Situacao = an::TextoJson(n, "situacao");
      r.Situacao = s.Situacao;
      LerNFSeRetornada(r, doc, false);
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderPronimAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (r.InfEvento.pedRegEvento.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
  // The path is the send's, not the key's.
  FChave.clear();
}

void TZAZiNFSeProviderPronimAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  jsonp o;
  if (!pronimAbrir(r, o)) return;
  // A processing time that is no date refuses the whole answer.
  try {
    r.Data = an::DataHora(an::TextoJson(o, "dataHoraProcessamento"), "dataHoraProcessamento");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    r.Sucesso = false;
    return;
  }
  pronimMensagens(o, r);
  auto it = o.find("lote");
  // Turns true only after LerEvento has returned, so an entry that throws or has no document does
  // not count as a registered event.
  bool registrado = false;
  if (it != o.end() && it->is_array())
    for (const jsonp& l : *it) {
      pronimMensagens(l, r);
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.idNota = an::TextoJson(l, "id");
      s.Link = an::TextoJson(l, "chaveAcesso");
      const std::string b64 = an::TextoJson(l, "xmlGZipB64");
      if (b64.empty()) continue;
      try {
        s.XmlRetorno = Desempacotar(b64);
        if (core::trimControl(s.XmlRetorno).empty()) {
          AdicionarErro(r, "X211", "Não foi retornado nenhum Evento.");
          continue;
        }
        LerEvento(r, s.XmlRetorno, true);
        registrado = true;
      } catch (const std::exception& e) {
        AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
      }
    }
  r.Sucesso = r.Erros.Count() == 0;
  if (r.Sucesso && !registrado)
    AdicionarErro(r, "X211", "Não foi retornado nenhum Evento.", "Consulte os eventos da NFS-e antes de enviar de novo.");
  // A cancellation counts as successful only with no errors and at least one event read. One good
  // entry beside a failed one is not enough.
  if (!r.Sucesso || !registrado) r.SucessoCanc = false;
}

void TZAZiNFSeProviderPronimAPIPropria::PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) {
  if (r.ChaveNFSe.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  if (!pronimSoDigitos(r.ChaveNFSe, 50) || r.ChaveNFSe.size() != 50)
    return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + r.ChaveNFSe);
  FPath = "/ConsultarEventos/" + r.ChaveNFSe;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderPronimAPIPropria::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& r) {
  const std::string t = core::trimControl(r.ArquivoRetorno);
  // An empty list is recognised from the text itself and reported like an empty answer.
  if (t.empty() || t == "[]") return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  jsonp o;
  if (!pronimAbrir(r, o)) return;
  if (o.is_object()) {
    // The transport's form of an answer that was not JSON, or the service's refusal.
    pronimMensagens(o, r);
    if (r.Erros.Count() == 0) AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  if (!o.is_array() || o.empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  // Every entry's date and event type checked first: one the list cannot hold refuses the
  // whole answer, naming it, before any summary is taken or any event file written.
  try {
    for (const jsonp& e : o) {
      if (!e.is_object()) throw EZAZiDFeException("Evento da lista fora do padrão esperado: " + e.dump());
      // The result is dropped on purpose: the call is made for the exception it throws on a bad
      // date.
      an::DataHora(an::TextoJson(e, "dataInclusao"), "dataInclusao");
      const std::string tipo = an::TextoJson(e, "tipo");
      bool ok = true;
      // The service sends the bare code and the lookup expects it with an "e" in front, so
      // "101101" is looked up as "e101101". The same form is stored in TipoEvento below.
      StrTotpEvento(ok, "e" + tipo);
      if (!ok) interchange::ini::unreadableCode(tipo, "tipo");
    }
  } catch (const std::exception& x) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + x.what());
    r.Sucesso = false;
    return;
  }
  try {
    // Service messages are taken from the first entry alone.
    pronimMensagens(o.front(), r);
    for (const jsonp& e : o) {
      r.Data = an::DataHora(an::TextoJson(e, "dataInclusao"), "dataInclusao");
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.TipoEvento = "e" + an::TextoJson(e, "tipo");
      bool ok = true;
      s.TipoDoc = "Evento de " + tpEventoDescricao(StrTotpEvento(ok, s.TipoEvento));
      // The inner try limits a failure to its own event: the summary stays, without a file name,
      // and the loop goes on. An empty document, in contrast, ends the loop.
      try {
        const std::string doc = Desempacotar(an::TextoJson(e, "xmlGZipB64"));
        if (core::trimControl(doc).empty()) {
          AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
          break;
        }
        s.XmlRetorno = doc;
        LerEvento(r, doc, false);
        // Copied at once, since PathNome belongs to the response and the next event read may
        // replace it.
        s.NomeArq = r.PathNome;
      } catch (const std::exception& x) {
        AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + x.what());
      }
    }
  } catch (const std::exception& x) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + x.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace orvane::dfe::nfse
