/*
 * Talks to the national NFS-e interface: requests go out as a path, a verb and, for sends, a JSON
 * body with gzipped base64 XML, and the JSON answers come back as notes, events or parameter
 * lines. An operation is a pair of methods: Preparar validates the input and fills ArquivoEnvio,
 * TratarRetorno reads ArquivoRetorno. FPath, FMethod, FChave and FpTipoConsultaEvento carry state
 * from the first half to the second, so one request must finish before another is prepared.
 * Refusals and unreadable answers become coded entries in the response's Erros. An authorised
 * NFS-e enters the note list only after its signature is checked against the configured
 * certificates.
 */
#include "dfe/nfse/providers/padraonacional/provider.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;
using json = nlohmann::json;

namespace {

namespace an = orvane::dfe::nfse::apinacional;

// Shared by the message settings in Configuracao and, through them, by the root of the event
// request, so both change together.
const char* const kNamespaceNacional = "http://www.sped.fazenda.gov.br/nfse";
// The interface's refusal of a DPS id it already took.
const char* const kDpsRepetida = "E0014";

// An empty string is refused, so this also serves as a presence check. Only ASCII digits pass,
// which keeps slashes, dots and question marks out of the request paths.
bool pnpSoDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A null element gives a null element back, so lookups can be nested: with no DPS group, asking
// for infDPS inside it still yields null instead of calling child on nothing.
pd::XmlElement pnpFilho(pd::XmlElement e, std::string_view nome) { return e ? e.child(nome) : pd::XmlElement(); }

// The error and alert lists of an answer, under the five names the interface uses.
void pnpMensagens(const json& o, TNFSeWebserviceResponse& r, const char* lista) {
  // Reads one message in either spelling. The capitalised names are tried first and the lower-case
  // ones only if no Codigo was found, so a message carrying both is added once. A message without
  // a code is kept only when it belongs to the errors; an alert without one is dropped.
  auto item = [&](const json& m, TNFSeEventoCollection& destino) {
    if (!m.is_object()) return;
    if (!an::TextoJson(m, "Codigo").empty()) {
      TNFSeEventoCollectionItem& e = destino.New();
      e.Codigo = an::TextoJson(m, "Codigo");
      e.Descricao = an::TextoJson(m, "Descricao");
      e.Correcao = an::TextoJson(m, "Complemento");
    } else if (!an::TextoJson(m, "codigo").empty()) {
      TNFSeEventoCollectionItem& e = destino.New();
      e.Codigo = an::TextoJson(m, "codigo");
      e.Descricao = an::TextoJson(m, "descricao");
      e.Correcao = an::TextoJson(m, "complemento");
    } else if (&destino == &r.Erros) {
      // An error the interface gave without a code is still an error.
      std::string t = an::TextoJson(m, "Descricao");
      // The first text found wins: once t is filled, the remaining names are skipped.
      for (const char* k : {"descricao", "mensagem", "Mensagem"})
        if (t.empty()) t = an::TextoJson(m, k);
      // A message with neither code nor text adds nothing, so a list holding one blank object
      // leaves the error count at zero and the answer still counts as a success.
      if (!t.empty()) TZAZiNFSeXProvider::AdicionarErro(r, "X204", "Erro retornado sem código: " + t);
    }
  };
  // The interface's list may be an array or a single object; both are read the same way, and an
  // absent member or any other kind of value adds nothing.
  auto membro = [&](const char* nome, TNFSeEventoCollection& destino) {
    auto it = o.find(nome);
    if (it == o.end()) return;
    if (it->is_array())
      for (const json& m : *it) item(m, destino);
    else if (it->is_object())
      item(*it, destino);
  };
  if (!o.is_object()) return;
  membro(lista, r.Erros);
  // Reading the same member twice would add each of its errors twice, hence the comparison with
  // the name already read.
  if (std::string(lista) != "erros") membro("erros", r.Erros);
  membro("erro", r.Erros);
  membro("Alertas", r.Alertas);
  membro("alertas", r.Alertas);
}

// The common head of the answers: the lists, success and the processing time. False
// when the answer is empty (X201 added).
bool pnpCabeca(TNFSeWebserviceResponse& r, json& o, const char* data = "dataHoraProcessamento") {
  // Control characters and blanks alone count as an empty answer.
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  // The callers run this inside a try and report whatever is thrown here, or by the date reading
  // below, as X999.
  o = leitura::Json(r.ArquivoRetorno);
  pnpMensagens(o, r, "Erros");
  // Success depends on the errors alone; alerts do not change it. The function still returns true
  // when errors were found, so a caller that must stop on them looks at r.Erros itself.
  r.Sucesso = r.Erros.Count() == 0;
  r.Data = an::DataHora(an::TextoJson(o, data), data);
  return true;
}

// A key, protocol or number that goes into a path: its digits, or refused.
bool pnpChaveValida(const std::string& s, std::size_t tamanho = 0) {
  // A size of zero accepts any length from one digit up. The callers ask for 50 digits for an
  // NFS-e key and 42 for a DPS identifier.
  return pnpSoDigitos(s) && (tamanho == 0 || s.size() == tamanho);
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebservicePadraoNacional::GerarNFSe(const std::string&, const std::string& m) {
  // The operations below share one body because nothing in them differs at this level: the
  // address, with its path, and the verb were fixed when CriarServiceClient built the object. The
  // first parameter is not used.
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::ConsultarNFSePorChave(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::EnviarEvento(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::ConsultarEvento(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::ConsultarDFe(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::ConsultarParam(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebservicePadraoNacional::ObterDANFSE(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}

namespace {

// Whether a body is an HTML page (a gateway's or a proxy's before the interface),
// never an answer of the interface, which answers JSON, plain text or a PDF.
bool pnpPaginaHtml(const std::string& corpo) {
  // Only the first 200 bytes after trimming are lowered and compared, so a large body costs
  // little, and the markup must open the text: an HTML fragment inside a JSON message does not
  // count as a page.
  const std::string a = core::lowerAscii(core::trimControl(corpo).substr(0, 200));
  return a.rfind("<!doctype html", 0) == 0 || a.rfind("<html", 0) == 0;
}

}  // namespace

// Anything that is not an HTML page is accepted here, plain text included; TratarXmlRetornado then
// gives such text the shape of an answer.
bool TZAZiNFSeXWebservicePadraoNacional::RespostaDeServico(const std::string& corpo) { return !pnpPaginaHtml(corpo); }

std::string TZAZiNFSeXWebservicePadraoNacional::TratarXmlRetornado(const std::string& resposta) {
  std::string t = TZAZiNFSeXWebserviceRest::TratarXmlRetornado(resposta);
  // A PDF leaves before the character set step, which would take its binary bytes for Windows-1252
  // text and corrupt them.
  if (t.find("%PDF-") != std::string::npos) return t;
  // Bytes that are not UTF-8 are read as Windows-1252. This must precede the wrapping below,
  // because the JSON library throws when it dumps a string that is not valid UTF-8.
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  const std::string a = core::trimControl(t);
  // Only the outer brackets are looked at, nothing is parsed. Broken JSON between them passes
  // through and fails later, when the TratarRetorno methods parse it.
  if (!a.empty() && ((a.front() == '{' && a.back() == '}') || (a.front() == '[' && a.back() == ']'))) return t;
  // Not the interface's answer (a page of a gateway before it): what became of the
  // request is not known, never a refusal of the DPS.
  if (pnpPaginaHtml(t))
    throw EZAZiNFSeRespostaIlegivel("a resposta é uma página HTML, não do serviço da NFS-e.");
  // Plain text is wrapped in an object with the members of a normal answer, so the readers need no
  // separate path for it.
  json o = json::object();
  for (const char* m : {"tipoAmbiente", "versaoAplicativo", "dataHoraProcessamento", "idDps", "chaveAcesso",
                        "nfseXmlGZipB64"})
    o[m] = "";
  // A body reading "Service unavailable" becomes one error with codigo E9999 and that text as
  // descricao, which pnpMensagens picks up through its lower-case branch.
  o["erros"] = json::array({json{{"mensagem", ""}, {"codigo", "E9999"}, {"descricao", t}, {"complemento", ""}}});
  return o.dump();
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPadraoNacional(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPadraoNacional>(c);
}

void TZAZiNFSeProviderPadraoNacional::Configuracao() {
  // The base settings come first, since the lines below replace some of them; called last, the
  // base could overwrite the choices made here.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Layout = TLayout::loPadraoNacional;
  // Two characters, a backslash and the letter n, not a real line break.
  g.QuebradeLinha = "\\n";
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaLote = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaJson;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarUnitario = s.ConsultarNfseChave = s.ConsultarRps = s.EnviarEvento = s.ConsultarEvento = s.ConsultarDFe =
      s.ConsultarParam = s.ObterDANFSE = true;
  g.Particularidades.AtendeReformaTributaria = true;
  // The interface's codes: the DPS taken already, the DPS query without a record.
  g.CodigosRpsJaRecebido = {kDpsRepetida};
  g.CodigosRpsNaoEncontrado = {"E0006"};
  g.CodigosJaCancelada.clear();
  // One version string feeds the versao attribute and the schema file names, so they cannot drift
  // apart: a version written 1.00 gives DPS_v1.00.xsd and pedRegEvento_v1.00.xsd.
  const std::string v = VersaoNFSeToStr(g.Versao);
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = v;
  w.AtribVerLote = "versao";
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns = kNamespaceNacional;
  m.UsarNumLoteConsLote = false;
  // DocElemento is the document's root and InfElemento the group inside it that is signed;
  // PrepararEmitir hands both to Assinar.
  m.XmlRps.InfElemento = "infDPS";
  m.XmlRps.DocElemento = "DPS";
  m.EnviarEvento.InfElemento = "infPedReg";
  m.EnviarEvento.DocElemento = "pedRegEvento";
  TConfigAssinar& a = ConfigAssinar();
  a.RpsGerarNFSe = a.EnviarEvento = true;
  TConfigSchemas& c = ConfigSchemas();
  // Every name in the list is first set to the same filler, and the real file names are assigned
  // afterwards. The order matters: run later, this loop would wipe them.
  for (std::string* n : {&c.Recepcionar, &c.ConsultarSituacao, &c.ConsultarLote, &c.ConsultarNFSeRps, &c.ConsultarNFSe,
                         &c.ConsultarNFSePorChave, &c.ConsultarNFSePorFaixa, &c.ConsultarNFSeServicoPrestado,
                         &c.ConsultarNFSeServicoTomado, &c.CancelarNFSe, &c.GerarNFSe, &c.RecepcionarSincrono,
                         &c.SubstituirNFSe, &c.AbrirSessao, &c.FecharSessao, &c.Teste, &c.GerarToken, &c.EnviarEvento,
                         &c.ConsultarEvento, &c.ConsultarDFe, &c.ConsultarParam, &c.ConsultarSeqRps,
                         &c.ConsultarLinkNFSe, &c.ObterDANFSE})
    *n = "***";
  c.Validar = true;
  // Four names share the DPS schema, but ValidarSchema lets only tmGerar and tmEnviarEvento reach
  // the check.
  c.GerarNFSe = c.ConsultarNFSe = c.ConsultarNFSeRps = c.ConsultarEvento = "DPS_v" + v + ".xsd";
  c.EnviarEvento = "pedRegEvento_v" + v + ".xsd";
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderPadraoNacional::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderPadraoNacional::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_PadraoNacional>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

bool TZAZiNFSeProviderPadraoNacional::GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) {
  // Cleared before the writer runs, so if it throws, the refusals of the previous note are not
  // taken for this one's.
  recusas_.clear();
  // The writer is made here, not by the base, to keep what it refused.
  std::unique_ptr<TNFSeWClass> base = CriarGeradorXml(nfse);
  // The cast is unchecked and holds only while CriarGeradorXml returns a TNFSeW_PadraoNacional. An
  // override that returns another writer must change this method too.
  auto* w = static_cast<TNFSeW_PadraoNacional*>(base.get());
  w->Ambiente = owner_.Configuracoes.WebServices.Ambiente;
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  w->CodMunEmit = g.CodigoMunicipio();
  w->CNPJEmitente = g.Emitente.CNPJ;
  w->Provedor = g.Provedor;
  w->VersaoNFSe = g.Versao();
  // The writer borrows the configuration's own object through this pointer; it is not given
  // ownership and is gone when this method ends.
  w->IniParams = &g.PIniParams();
  w->FormatoDiscriminacao = g.FormatoDiscriminacao;
  w->Opcoes.FormatoAlerta = g.FormatoAlerta;
  w->Opcoes.RetirarAcentos = g.RetirarAcentos;
  w->Opcoes.RetirarEspacos = g.RetirarEspacos;
  w->Opcoes.IdentarXML = g.IdentarXML;
  w->Opcoes.QuebraLinha = owner_.Configuracoes.WebServices.QuebradeLinha;
  // The XML, alerts and refusals are copied out even when the writer reports failure, so the
  // caller can still show why.
  const bool r = w->GerarXml();
  xml = w->Xml();
  alertas = w->Alertas();
  recusas_ = w->Recusas;
  return r;
}

// FPath and FMethod are read at this moment, so the request must have been prepared, and for sends
// also passed through AjustarDadosEnvio, before the client is created. The service address and
// FPath are joined as they stand; the paths built here bring their own leading slash.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderPadraoNacional::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod, "application/json");
}

void TZAZiNFSeProviderPadraoNacional::ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  // Only these two operations send XML. For the queries ArquivoEnvio holds a path such as /nfse/
  // and the key, which no schema could accept.
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento) TZAZiNFSeProviderProprio::ValidarSchema(r, metodo);
}

std::string TZAZiNFSeProviderPadraoNacional::CorpoJson(const std::string& membro, const std::string& mensagem) {
  // The JSON is put together without escaping. That works because base64 text has no quote or
  // backslash and the member names are literals in AjustarDadosEnvio; any other content would need
  // the JSON library.
  return "{\"" + membro + "\":\"" + pd::base64Encode(pd::gzipCompress(an::SemQuebras(mensagem))) + "\"}";
}

// Undoes what CorpoJson does. The parameter vezes counts the base64 layers; the gzip layer is
// undone once. Blank input gives an empty string instead of a decoding error, and the callers test
// for that.
std::string TZAZiNFSeProviderPadraoNacional::Desempacotar(const std::string& b64, int vezes) {
  if (core::trimControl(b64).empty()) return {};
  std::string d = b64;
  for (int i = 0; i < vezes; ++i) d = pd::base64Decode(d);
  return pd::gzipDecompress(d);
}

std::string TZAZiNFSeProviderPadraoNacional::FormaUtf8(const std::string& xml) {
  std::string t = xml;
  // The declaration is looked for only in the first 50 bytes, enough for the usual one, which
  // takes 38. The search for utf-8 starts at the word encoding, so the same letters earlier in the
  // text do not count.
  std::string cabeca = core::lowerAscii(t.substr(0, 50));
  const std::size_t enc = cabeca.find("encoding");
  if (enc != std::string::npos && cabeca.find("utf-8", enc) != std::string::npos) return t;
  // A declaration that names another encoding, or none, is cut off, as the new one is put in front
  // below; two declarations would make the XML ill-formed.
  if (t.rfind("<?", 0) == 0) {
    const std::size_t f = t.find("?>");
    if (f != std::string::npos) t = t.substr(f + 2);
  }
  // The bytes decide, not the encoding the old declaration named: valid UTF-8 stays as it is,
  // anything else is converted from Windows-1252. Text that already declares UTF-8 returned
  // earlier, so a second call changes nothing.
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t;
}

// Sets the path and verb of the two sends, whose Preparar methods leave them alone, and wraps the
// signed XML in the body each one expects.
std::string TZAZiNFSeProviderPadraoNacional::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  if (metodo == TMetodo::tmGerar) {
    FPath = "/nfse";
    FMethod = "POST";
    return CorpoJson("dpsXmlGZipB64", mensagem);
  }
  if (metodo == TMetodo::tmEnviarEvento) {
    // FChave was left by PrepararEnviarEvento. Without that call just before, the event would go
    // to the address of another note or of none.
    FPath = "/nfse/" + FChave + "/eventos";
    FMethod = "POST";
    // The signing took the declaration off; the request goes in its UTF-8 form.
    return CorpoJson("pedidoRegistroEventoXmlGZipB64", FormaUtf8(mensagem));
  }
  // For the queries the path and verb are already set, and the message passes through unchanged.
  return mensagem;
}

std::string TZAZiNFSeProviderPadraoNacional::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// ---------------- emission ----------------

void TZAZiNFSeProviderPadraoNacional::Emite() {
  // A note whose last answer was lost is asked for before anything is sent: the
  // interface may hold its NFS-e already.
  TNotasFiscais& notas = owner_.NotasFiscais;
  // Starts false for an empty list, so the base emission runs and PrepararEmitir reports X002
  // instead of an empty list counting as fully recovered.
  bool todasRecuperadas = notas.Count() > 0;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    // RecuperarNFSe is called only for a note whose situation is unknown; a note never sent makes
    // the flag false without a query. The loop does not stop at a failure, so the remaining
    // unknown notes are asked for as well.
    if (!n.SituacaoDesconhecida || !RecuperarNFSe(n)) todasRecuperadas = false;
  }
  if (todasRecuperadas) {
    // Nothing is sent in this branch, so the response is filled by hand from the first note, and
    // errors left by the earlier attempt are dropped.
    TNFSeEmiteResponse& r = owner_.WebService.Emite;
    r.Erros.Clear();
    r.Sucesso = true;
    r.idNota = notas[0].NFSe().InfID.ID;
    r.Link = notas[0].NFSe().infNFSe.ID;
    r.NumeroNota = notas[0].NFSe().Numero;
    return;
  }
  TZAZiNFSeProviderProprio::Emite();
}

// Recovers a note in two queries: the DPS identifier gives the access key, and the key gives the
// NFS-e, which TratarRetornoConsultaNFSe stores in the list. It uses the component's shared query
// responses and clears them first, so results a caller had left there are lost.
bool TZAZiNFSeProviderPadraoNacional::RecuperarNFSe(TNotaFiscal& nota) {
  const std::string id = "DPS" + an::Digitos(nota.NFSe().InfID.ID);
  TNFSeConsultaNFSeporRpsResponse& c = owner_.WebService.ConsultaNFSeporRps;
  c.Clear();
  // With no digits in the note's identifier the text is just the prefix, three characters long; an
  // empty number is passed instead, and the query refuses it with X126.
  c.NumeroRps = id.size() > 3 ? id : std::string();
  ConsultaNFSeporRps();
  if (!c.Sucesso || c.idNota.empty()) return false;
  TNFSeConsultaNFSeResponse& k = owner_.WebService.ConsultaNFSe;
  k.Clear();
  k.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorChave;
  k.InfConsultaNFSe.ChaveNFSe = c.idNota;
  k.Metodo = TMetodo::tmConsultarNFSePorChave;
  ConsultaNFSe();
  if (!k.Sucesso) return false;
  nota.SituacaoDesconhecida = false;
  // A successful query is not enough: the document must have landed in this very note. If
  // GuardarNFSe matched another entry or made a new one, this note is not confirmed by it.
  return nota.Confirmada;
}

void TZAZiNFSeProviderPadraoNacional::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // Both count checks run before the return below, and neither touches the notes.
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de DPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " DPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string mensagem;
  // Which signing setting applies depends on the sending mode: Rps for the two batch modes,
  // RpsGerarNFSe for the automatic and single ones. Configuracao turns the second on.
  const bool assinar =
      (ConfigAssinar().Rps && (r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono)) ||
      (ConfigAssinar().RpsGerarNFSe && (r.ModoEnvio == TmodoEnvio::meAutomatico || r.ModoEnvio == TmodoEnvio::meUnitario));
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    // recusas_ holds the refusals of the last note written only, so it has to be read right after
    // this call, before the next note replaces it.
    n.GerarXML();
    // What the writer would only have cut or guessed is refused before signing.
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    // The first refused note ends the preparation. ArquivoEnvio is assigned only after the loop,
    // so a partial message never gets there.
    if (r.Erros.Count() > 0) return;
    std::string xml = an::SemQuebras(n.XmlRps);
    if (assinar) {
      xml = Assinar(r, xml, ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento,
                    ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID"));
      if (r.Erros.Count() > 0) return;
    }
    // Signing comes before this step, and the note then keeps the final text. The file saved next
    // and the message sent are therefore the same as what the note holds.
    n.XmlRps = an::SemQuebras(FormaUtf8(xml));
    SalvarXmlRps(n);
    mensagem += n.XmlRps;
  }
  r.ArquivoEnvio = mensagem;
}

// Checks the signature over infNFSe against the configured certificates. On a false return X216
// has been added to the response, so callers only need to stop.
bool TZAZiNFSeProviderPadraoNacional::AssinadaPorAutoridade(TNFSeWebserviceResponse& r, const pd::XmlDocument& nfse) {
  const TConfiguracoesNFSe& cfg = owner_.Configuracoes;
  // A certificate file in the settings wins; the folder is read only when no file is given.
  std::filesystem::path confiaveis = cfg.WebServices.CertificadosConfiaveis;
  std::string cadeia;
  if (confiaveis.empty() && !cfg.WebServices.PastaCertificadosConfiaveis.empty()) {
    // The folder's certificates as one bundle, for the check takes a file. A file past
    // any bundle's size (or a device) is no certificate and is passed over unread, as
    // a file without one is.
    constexpr std::uintmax_t kMaxBytesCadeia = 4u << 20;
    // With the error code overload, a folder that is missing or cannot be opened gives an empty
    // iteration instead of an exception, and the method ends in the refusal for want of a trusted
    // chain.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(cfg.WebServices.PastaCertificadosConfiaveis, ec)) {
      std::string t, erro;
      if (!leitura::LerArquivoLimitado(e.path(), kMaxBytesCadeia, "uma cadeia de certificados", t, erro)) continue;
      // The added line break keeps the end line of one certificate from running into the begin
      // line of the next when a file does not end in one.
      if (t.find("-----BEGIN CERTIFICATE-----") != std::string::npos) cadeia += t + "\n";
    }
    if (!cadeia.empty()) {
      // The random number makes it unlikely that two checks running at once write the same
      // temporary file.
      confiaveis = std::filesystem::temp_directory_path() /
                   ("orvane-nfse-confiaveis-" + core::formatInt(static_cast<std::int64_t>(std::random_device{}())) + ".pem");
      // The stream is a temporary, closed at the end of this statement, so the bundle is fully
      // written before the signature check opens it.
      std::ofstream(confiaveis, std::ios::binary) << cadeia;
    }
  }
  // Without any trusted certificate the document is refused, not accepted unchecked.
  if (confiaveis.empty()) {
    AdicionarErro(r, "X216", "NFS-e recebida sem cadeia confiável para conferir a assinatura da autoridade.",
                  "Informe os certificados confiáveis nas configurações dos webservices.");
    return false;
  }
  const pd::SignatureCheck c = pd::verifySignature(nfse, "infNFSe", confiaveis);
  // cadeia has content only when the bundle was written above, so a certificate file named in the
  // settings is never deleted. The removal comes before the result is tested so that both outcomes
  // clean up.
  if (!cadeia.empty()) std::filesystem::remove(confiaveis);
  if (c.valid) return true;
  AdicionarErro(r, "X216", "NFS-e sem a assinatura de uma autoridade confiável: " + c.message,
                "Consulte a NFS-e no portal nacional antes de registrá-la.");
  return false;
}

// Stores an NFS-e whose signature the caller has already checked. The note is found by its DPS
// number; with no number or no match a new entry is added, which is how a query can bring in a
// note the list did not have.
TNotaFiscal& TZAZiNFSeProviderPadraoNacional::GuardarNFSe(const std::string& documento, const std::string& nDPS) {
  // Read aside first: a document that cannot be read leaves the list as it was.
  ConferirXmlNFSe(documento);
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = nDPS.empty() ? nullptr : notas.FindByRps(nDPS);
  if (!n) n = &notas.New();
  // The document is kept as the bytes received; the model is read from them.
  n->SetXmlNfse(documento);
  n->SituacaoDesconhecida = false;
  SalvarXmlNfse(*n);
  return *n;
}

// Sorts the answer to a send into three outcomes: refused, authorised, or unknown. A note in the
// unknown state is flagged SituacaoDesconhecida, and the next Emite asks for it before sending
// anything.
void TZAZiNFSeProviderPadraoNacional::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  json o;
  try {
    if (!pnpCabeca(r, o)) return;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return;
  }
  r.idNota = an::TextoJson(o, "idDPS");
  // The identifier comes under either of two spellings, and the second is read only when the first
  // is empty.
  if (r.idNota.empty()) r.idNota = an::TextoJson(o, "idDps");
  r.Link = an::TextoJson(o, "chaveAcesso");
  const std::string b64 = an::TextoJson(o, "nfseXmlGZipB64");
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (r.Erros.Count() > 0) {
    // The interface already holds this DPS: its NFS-e is asked for, never sent again.
    for (std::size_t i = 0; i < r.Erros.Count(); ++i)
      if (r.Erros[i].Codigo == kDpsRepetida && notas.Count() == 1) {
        // The answer is copied before the nested queries and written back afterwards, so the
        // caller sees this refusal whatever those queries did to the shared responses.
        TNFSeEmiteResponse guardada = r;
        TNotaFiscal& n = notas[0];
        const bool achou = RecuperarNFSe(n);
        TNFSeEmiteResponse& e = owner_.WebService.Emite;
        e = guardada;
        if (achou) {
          // The note is authorised: the refusal of the repeated send stays as an alert.
          for (std::size_t k = 0; k < e.Erros.Count(); ++k) {
            TNFSeEventoCollectionItem& a = e.Alertas.New();
            a = e.Erros[k];
          }
          // The errors are emptied only after the loop has copied them to the alerts; the other
          // way round they would be lost.
          e.Erros.Clear();
          e.Link = n.NFSe().infNFSe.ID;
          e.NumeroNota = n.NFSe().Numero;
        }
        // The error list being walked may just have been emptied, and one recovery is enough.
        break;
      }
    return;
  }
  if (b64.empty()) {
    AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.",
                  "Consulte a DPS pelo seu identificador antes de enviar de novo.");
    // The interface reported no error yet gave no document, so the DPS may have been taken. The
    // flag makes the next Emite query it first.
    for (std::size_t i = 0; i < notas.Count(); ++i) notas[i].SituacaoDesconhecida = true;
    return;
  }
  try {
    const std::string doc = Desempacotar(b64);
    if (core::trimControl(doc).empty()) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
    pd::XmlElement inf = pnpFilho(d.root(), "infNFSe");
    if (!inf) throw EZAZiDFeException("NFS-e sem o grupo infNFSe.");
    // The check comes before the number, date or document is taken, so nothing from an unverified
    // NFS-e reaches the note.
    if (!AssinadaPorAutoridade(r, d)) {
      // The interface said it authorised the DPS: what it holds is asked for again.
      for (std::size_t i = 0; i < notas.Count(); ++i) notas[i].SituacaoDesconhecida = true;
      return;
    }
    r.NumeroNota = an::Texto(inf, "nNFSe");
    // The processing time inside the signed document replaces the one from the JSON envelope that
    // pnpCabeca stored.
    const std::string dh = an::Texto(inf, "dhProc");
    if (!dh.empty()) r.Data = an::DataHora(dh, "dhProc");
    // The DPS travels inside the NFS-e; its number is what ties the document back to the note that
    // was sent.
    const std::string nDPS = an::Texto(pnpFilho(pnpFilho(inf, "DPS"), "infDPS"), "nDPS");
    GuardarNFSe(doc, nDPS);
  } catch (const std::exception& e) {
    // The interface answered: what it did is unknown until the DPS id is asked for.
    AdicionarErro(r, "X201", std::string("Resposta do webservice não pôde ser lida; a situação do envio é "
                                         "desconhecida: consulte antes de enviar de novo. ") + e.what());
    for (std::size_t i = 0; i < notas.Count(); ++i) notas[i].SituacaoDesconhecida = true;
  }
}

// ---------------- queries of the NFS-e ----------------

void TZAZiNFSeProviderPadraoNacional::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (r.NumeroRps.empty()) {
    AdicionarErro(r, "X126", "Chave da DPS não informada.");
    return;
  }
  // The identifier is accepted with or without its DPS prefix. Either way 42 digits must remain,
  // and the path puts the prefix back.
  const std::string id = r.NumeroRps.rfind("DPS", 0) == 0 ? r.NumeroRps.substr(3) : r.NumeroRps;
  if (!pnpChaveValida(id, 42)) {
    AdicionarErro(r, "X126", "Identificador da DPS inválido: " + r.NumeroRps);
    return;
  }
  FPath = "/dps/DPS" + id;
  FMethod = "GET";
  r.ArquivoEnvio = FPath;
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  json o;
  try {
    if (!pnpCabeca(r, o)) return;
    // This answer brings only the access key, not the document; ConsultaNFSe has to follow with
    // the key, as RecuperarNFSe does.
    r.idNota = an::TextoJson(o, "chaveAcesso");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderPadraoNacional::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const std::string& k = r.InfConsultaNFSe.ChaveNFSe;
  if (k.empty()) {
    AdicionarErro(r, "X118", "Chave da NFSe não informada.");
    return;
  }
  // The key becomes part of the path, so anything but exactly 50 digits is refused before a
  // request is formed.
  if (!pnpChaveValida(k, 50)) {
    AdicionarErro(r, "X118", "Chave da NFSe inválida: " + k);
    return;
  }
  FPath = "/nfse/" + k;
  FMethod = "GET";
  r.Metodo = TMetodo::tmConsultarNFSePorChave;
  r.ArquivoEnvio = FPath;
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  // When a PDF was asked for, the body is not read as JSON: either a PDF is found in it and saved
  // under the key, or X214 is added and no file is written.
  if (r.InfConsultaNFSe.tpRetorno == TtpRetorno::trPDF) {
    const std::string_view pdf = PdfDaResposta(r.ArquivoRetorno);
    if (pdf.empty()) {
      AdicionarErro(r, "X214", "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
      return;
    }
    r.PathNome = SalvarPDFNfse(r.InfConsultaNFSe.ChaveNFSe, std::string(pdf));
    return;
  }
  try {
    json o;
    // The result can be ignored here, because the only false case, an empty answer, has already
    // returned above.
    pnpCabeca(r, o);
    if (r.Erros.Count() > 0) return;
    const std::string doc = Desempacotar(an::TextoJson(o, "nfseXmlGZipB64"));
    if (core::trimControl(doc).empty()) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
    pd::XmlElement inf = pnpFilho(d.root(), "infNFSe");
    if (!inf) throw EZAZiDFeException("NFS-e sem o grupo infNFSe.");
    // On a failed check the note list stays as it was, and X216 is already in the response.
    if (!AssinadaPorAutoridade(r, d)) return;
    GuardarNFSe(doc, an::Texto(pnpFilho(pnpFilho(inf, "DPS"), "infDPS"), "nDPS"));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- events ----------------

void TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  // A reference, so the ID derived below stays in the caller's event.
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) {
    AdicionarErro(r, "X118", "Chave da NFSe não informada.");
    return;
  }
  if (!pnpChaveValida(p.chNFSe, 50)) {
    AdicionarErro(r, "X118", "Chave da NFSe inválida: " + p.chNFSe);
    return;
  }
  const std::string autor = pd::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  // The event code is a letter followed by digits: e123456 gives 123456. The identifier and the
  // query paths take the digits, while the XML element keeps the full code.
  const std::string seis = codigo.size() > 1 ? codigo.substr(1) : std::string();
  // 50 key digits plus 6 code digits make 56. LerEvento relies on this layout when it takes the
  // kind of event from position 50.
  p.ID = p.chNFSe + seis;
  // Every value enters through the XML document, which escapes what it must.
  pd::XmlDocument d;
  pd::XmlElement raiz = d.createRoot("pedRegEvento", ConfigMsgDados().EnviarEvento.xmlns);
  raiz.setAttribute("versao", ConfigWebServices().VersaoAtrib);
  pd::XmlElement inf = raiz.addChild("infPedReg");
  inf.setAttribute("Id", "PRE" + p.ID);
  inf.addChild("tpAmb", std::to_string(p.tpAmb));
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("dhEvento", pd::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                      owner_.Configuracoes.WebServices.TimeZoneConf));
  // Fourteen characters or more is taken as a CNPJ, fewer as a CPF. Letters survived the cleaning
  // above, so a CNPJ containing letters still counts by its length.
  inf.addChild(autor.size() >= 14 ? "CNPJAutor" : "CPFAutor", autor);
  inf.addChild("chNFSe", p.chNFSe);
  pd::XmlElement ev = inf.addChild(codigo);
  an::GerarDetalheEvento(ev, p, false);
  r.ArquivoEnvio = an::SemQuebras(FormaUtf8(d.toString(false, false)));
  // Kept for AjustarDadosEnvio, which needs the key for the address and receives only the message.
  FChave = p.chNFSe;
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
}

// Fills the response from one registered event. It throws when a required part is missing or
// malformed, and its callers turn that into X999. The flag descricao asks for the situation text,
// which only the sending of an event wants.
void TZAZiNFSeProviderPadraoNacional::LerEvento(TNFSeWebserviceResponse& r, const std::string& doc, bool descricao) {
  // Everything is read and checked first: a damaged event changes nothing of the response
  // and leaves no file behind.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
  pd::XmlElement inf = pnpFilho(d.root(), "infEvento");
  if (!inf) throw EZAZiDFeException("Evento sem o grupo infEvento.");
  const std::string id = an::Digitos(inf.attribute("Id"));
  bool ok = false;
  // Takes six digits from position 50, after the note's key. An Id with fewer than 56 digits
  // leaves only the letter e, which goes to the same check as an unknown code.
  const TtpEvento tipo = StrTotpEvento(ok, "e" + (id.size() >= 56 ? id.substr(50, 6) : std::string()));
  if (!ok) throw EZAZiDFeException("Evento com o Id inválido: " + inf.attribute("Id"));
  const std::string seq = an::Texto(inf, "nSeqEvento");
  // At most nine digits are allowed, so the largest value, 999999999, fits the int that std::stoi
  // returns below.
  if (seq.empty() || seq.size() > 9 || an::Digitos(seq) != seq)
    throw EZAZiDFeException("Evento com o nSeqEvento inválido: " + seq);
  const std::string dh = an::Texto(inf, "dhProc");
  const core::DateTime data = an::DataHora(dh);
  if (data.isEmpty()) throw EZAZiDFeException("Evento com o dhProc inválido: " + dh);
  const std::string nota = an::Texto(pnpFilho(pnpFilho(inf, "pedRegEvento"), "infPedReg"), "chNFSe");
  if (nota.empty()) throw EZAZiDFeException("Evento sem o chNFSe do pedido.");
  r.idEvento = id;
  r.nSeqEvento = std::stoi(seq);
  r.Data = data;
  r.tpEvento = tipo;
  // Recomputed for every event read, so after a list of events it reflects the last one that was
  // read.
  r.SucessoCanc = r.tpEvento == TtpEvento::teCancelamento;
  if (descricao) r.DescSituacao = r.SucessoCanc ? "Nota Cancelada" : "";
  r.idNota = nota;
  // Kept as the bytes received.
  r.PathNome = SalvarXmlEvento(id + "-procEveNFSe", doc);
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  json o;
  try {
    if (!pnpCabeca(r, o)) return;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return;
  }
  // The errors pnpCabeca collected are already in the response; there is no event to read in a
  // refusal.
  if (r.Erros.Count() > 0) return;
  const std::string b64 = an::TextoJson(o, "eventoXmlGZipB64");
  if (b64.empty()) {
    AdicionarErro(r, "X202", "Resposta sem o evento registrado.",
                  "Consulte os eventos da NFS-e antes de enviar de novo.");
    return;
  }
  try {
    const std::string doc = Desempacotar(b64);
    if (core::trimControl(doc).empty()) {
      AdicionarErro(r, "X211", "Não foi retornado nenhum Evento.");
      return;
    }
    // Runs before the summary is added, so an event that cannot be read leaves none behind.
    LerEvento(r, doc, true);
    // The registered event as received, for the record of the note.
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.idEvento = r.idEvento;
    s.tpEvento = r.tpEvento;
    s.XmlRetorno = doc;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderPadraoNacional::PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) {
  if (r.ChaveNFSe.empty()) {
    AdicionarErro(r, "X118", "Chave da NFSe não informada.");
    return;
  }
  if (!pnpChaveValida(r.ChaveNFSe, 50)) {
    AdicionarErro(r, "X118", "Chave da NFSe inválida: " + r.ChaveNFSe);
    return;
  }
  const std::string codigo = tpEventoToStr(r.tpEvento);
  const std::string seis = codigo.size() > 1 ? codigo.substr(1) : std::string();
  if (r.nSeqEvento != 0 && r.tpEvento == TtpEvento::teNenhum) {
    // A sequence belongs to one kind of event: without the kind the address has no meaning.
    AdicionarErro(r, "X999", "Tipo do evento não informado para a sequência " + std::to_string(r.nSeqEvento) + ".");
    return;
  }
  if (r.nSeqEvento != 0) {
    char s[16];
    // The sequence takes at least three digits in the address: 1 becomes 001.
    std::snprintf(s, sizeof s, "%03d", r.nSeqEvento);
    // Remembers the form of the query for the answer: 1 for all events of the note, 2 for one
    // kind, 3 for one kind and sequence. The last form is decoded differently in
    // TratarRetornoConsultarEvento.
    FpTipoConsultaEvento = 3;
    FPath = "/nfse/" + r.ChaveNFSe + "/eventos/" + seis + "/" + s;
  } else if (r.tpEvento == TtpEvento::teNenhum) {
    FpTipoConsultaEvento = 1;
    FPath = "/nfse/" + r.ChaveNFSe + "/eventos";
  } else {
    FpTipoConsultaEvento = 2;
    FPath = "/nfse/" + r.ChaveNFSe + "/eventos/" + seis;
  }
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& r) {
  json o;
  try {
    if (!pnpCabeca(r, o)) return;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return;
  }
  auto it = o.find("eventos");
  // No list of events is not an error; the response simply has no summaries.
  if (it == o.end() || !it->is_array()) return;
  for (const json& e : *it) {
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.ChaveDFe = an::TextoJson(e, "chaveAcesso");
    // The answer gives the bare digits, while the code table is searched with the leading letter.
    s.TipoEvento = "e" + an::TextoJson(e, "tipoEvento");
    bool ok = true;
    const TtpEvento t = StrTotpEvento(ok, s.TipoEvento);
    s.TipoDoc = "Evento de " + (ok ? tpEventoDescricao(t) : std::string());
    try {
      // A query by sequence brings the document under two layers of base64, the other two forms
      // under one.
      const std::string doc = Desempacotar(an::TextoJson(e, "arquivoXml"), FpTipoConsultaEvento == 3 ? 2 : 1);
      if (core::trimControl(doc).empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // Each event overwrites the fields of r, so they are copied to the summary at once; after
      // the loop r describes the last event read.
      LerEvento(r, doc, false);
      s.idEvento = r.idEvento;
      if (ok) s.tpEvento = t;
      s.XmlRetorno = doc;
    } catch (const std::exception& x) {
      // One unreadable event does not end the loop. Its summary stays, with the key and kind taken
      // from the list but no document.
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + x.what());
    }
  }
}

// ---------------- DF-e distribution ----------------

void TZAZiNFSeProviderPadraoNacional::PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) {
  // The key takes precedence over the CNPJ, and the NSU is used only when there is no key. With
  // neither key nor CNPJ the query goes by NSU alone.
  if (!r.ChaveNFSe.empty()) {
    if (!pnpChaveValida(r.ChaveNFSe, 50)) {
      AdicionarErro(r, "X118", "Chave da NFSe inválida: " + r.ChaveNFSe);
      return;
    }
    FPath = "/NFSe/" + r.ChaveNFSe + "/Eventos";
  } else if (!r.Cnpj.empty()) {
    const std::string c = pd::lettersAndDigits(r.Cnpj);
    // The length is tested after punctuation is removed, so a formatted CNPJ is accepted. Letters
    // count too.
    if (c.size() != 14) {
      AdicionarErro(r, "X118", "CNPJ inválido: " + r.Cnpj);
      return;
    }
    FPath = "/DFe/" + std::to_string(r.NSU) + "?cnpjConsulta=" + c;
  } else {
    FPath = "/DFe/" + std::to_string(r.NSU);
  }
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& r) {
  json o;
  try {
    // This answer names its processing time with a capital D, unlike the others, hence the
    // explicit name.
    if (!pnpCabeca(r, o, "DataHoraProcessamento")) return;
    r.Situacao = an::TextoJson(o, "StatusProcessamento");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return;
  }
  // Any other status means there are no documents to read, and returning here adds no error of its
  // own.
  if (r.Situacao != "DOCUMENTOS_LOCALIZADOS") return;
  auto it = o.find("LoteDFe");
  if (it == o.end() || !it->is_array()) return;
  for (const json& e : *it) {
    const std::string nsu = an::TextoJson(e, "NSU");
    // Nine digits at most, for the same reason as the event sequence: the value must fit the int
    // from std::stoi. A bad NSU skips only its own document.
    if (nsu.empty() || nsu.size() > 9 || an::Digitos(nsu) != nsu) {
      AdicionarErro(r, "X999", "Erro de Conexão: Documento com o NSU inválido: " + nsu);
      continue;
    }
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NSU = std::stoi(nsu);
    s.ChaveDFe = an::TextoJson(e, "ChaveAcesso");
    s.TipoDoc = an::TextoJson(e, "TipoDocumento");
    s.TipoEvento = an::TextoJson(e, "TipoEvento");
    try {
      const std::string doc = Desempacotar(an::TextoJson(e, "ArquivoXml"));
      if (core::trimControl(doc).empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      if (s.TipoDoc == "NFSE") {
        pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
        pd::XmlElement inf = pnpFilho(pnpFilho(pnpFilho(d.root(), "infNFSe"), "DPS"), "infDPS");
        if (!inf) throw EZAZiDFeException("NFS-e sem a DPS.");
        // Only what the authority signed is taken for a note's NFS-e.
        if (!AssinadaPorAutoridade(r, d)) continue;
        pd::XmlElement prest = pnpFilho(inf, "prest");
        // The provider is identified by CNPJ or CPF, whichever the DPS carries.
        std::string doc1 = an::Texto(prest, "CNPJ");
        if (doc1.empty()) doc1 = an::Texto(prest, "CPF");
        TNotasFiscais& notas = owner_.NotasFiscais;
        // A distributed batch can hold notes from several providers and series, so the number
        // alone would not tell them apart; all three values must match, otherwise a new note is
        // added.
        TNotaFiscal* n = notas.FindByCnpjCpfSerieRps(doc1, an::Texto(inf, "serie"), an::Texto(inf, "nDPS"));
        if (!n) n = &notas.New();
        n->SetXmlNfse(doc);
        SalvarXmlNfse(*n);
      } else {
        // Whatever is not marked NFSE is read as an event. A document of another kind makes
        // LerEvento throw and ends as an X999 entry, while the loop goes on.
        LerEvento(r, doc, false);
        s.nSeqEvento = r.nSeqEvento;
        s.Data = r.Data;
        s.idEvento = r.idEvento;
        s.idNota = r.idNota;
      }
    } catch (const std::exception& x) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + x.what());
    }
  }
}

// ---------------- municipal parameters ----------------

void TZAZiNFSeProviderPadraoNacional::PrepararConsultarParam(TNFSeConsultarParamResponse& r) {
  const std::string d = an::Digitos(r.CodigoServico);
  // A position past the end gives an empty piece, where substr itself would throw on a short code.
  auto parte = [&](std::size_t i, std::size_t n) { return i < d.size() ? d.substr(i, n) : std::string(); };
  // Nine digits are split two, two, two and three: 010101000 becomes 01.01.01.000.
  const std::string s = parte(0, 2) + "." + parte(2, 2) + "." + parte(4, 2) + "." + parte(6, 3);
  core::CivilDateTime c = r.Competencia.civil();
  char comp[16];
  // The month comes first in the address: 5 March 2025 is written 03-05-2025.
  std::snprintf(comp, sizeof comp, "%02d-%02d-%04d", c.month, c.day, c.year);
  FPath = "/parametrizacao/" + std::to_string(r.CodigoMunicipio);
  // Each kind of parameter uses its own pieces: the agreement needs only the municipality, the
  // withholdings add the date, the rate history adds the service, and the rate and special regimes
  // need both.
  switch (r.tpParamMunic) {
    case TParamMunic::pmAliquota: FPath += "/" + s + "/" + comp + "/aliquota"; break;
    case TParamMunic::pmHistoricoAliquota: FPath += "/" + s + "/historicoaliquotas"; break;
    case TParamMunic::pmConvenio: FPath += "/convenio"; break;
    case TParamMunic::pmRegimesEspeciais: FPath += "/" + s + "/" + comp + "/regimes_especiais"; break;
    case TParamMunic::pmRetencoes: FPath += "/" + std::string(comp) + "/retencoes"; break;
    case TParamMunic::pmBeneficios:
      // The only caller's text that enters the path uncleaned, so it must be all digits. On
      // refusal ArquivoEnvio is not set.
      if (!pnpChaveValida(r.NumeroBeneficio)) {
        AdicionarErro(r, "X118", "Número do benefício inválido: " + r.NumeroBeneficio);
        return;
      }
      FPath += "/" + r.NumeroBeneficio + "/" + comp + "/beneficio";
      break;
  }
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultarParam(TNFSeConsultarParamResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  try {
    json o = leitura::Json(r.ArquivoRetorno);
    pnpMensagens(o, r, "Erros");
    r.Sucesso = r.Erros.Count() == 0;
    // The parameters' answer dates its processing day first with hyphens (DD-MM-YYYY); a
    // text that reads as no such day refuses the answer rather than giving another date.
    std::string dh = core::trimControl(an::TextoJson(o, "dataHoraProcessamento"));
    // 05-03-2025 becomes 05/03/2025. A date that starts with the year, such as 2025-03-05, has no
    // hyphen at these two positions and is left alone.
    if (dh.size() >= 10 && dh[2] == '-' && dh[5] == '-') dh[2] = dh[5] = '/';
    const core::DateTime processado = leitura::DataResposta(dh, "dataHoraProcessamento");
    if (!processado.isEmpty()) {
      const core::CivilDateTime c = processado.civil();
      // Only the day is kept; the time of processing is dropped.
      r.Data = core::DateTime::fromCivil(c.year, c.month, c.day);
    }
    r.Parametros.clear();
    // An absent date gives an empty text, but one that cannot be read throws, and the catch at the
    // end then discards all the lines gathered so far.
    auto data = [&](const json& x, const char* m) {
      const std::string v = an::TextoJson(x, m);
      if (v.empty()) return std::string();
      core::DateTime t = an::DataHora(v);
      if (t.dayNumber() == 0) throw EZAZiDFeException(std::string("Data inválida em ") + m + ": " + v);
      core::CivilDateTime c = t.civil();
      char b[32];
      // The time is shown only when it is not midnight, so a plain date prints as 05/03/2025.
      if (c.hour || c.minute || c.second)
        std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year, c.hour, c.minute, c.second);
      else
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
      return std::string(b);
    };
    // Only 1 reads as yes; any other value, an absent one included, is shown as no.
    auto flag = [&](const json& x, const char* m) {
      const std::string v = an::TextoJson(x, m);
      return v + (v == "1" ? " - Sim" : " - Não");
    };
    auto historico = [&](const json& x) {
      auto h = x.find("historico");
      if (h == x.end() || !h->is_array()) return;
      for (const json& i : *h) {
        r.Parametros.push_back("Data Inicial: " + data(i, "dataInicioVigencia"));
        r.Parametros.push_back("Data Final: " + data(i, "dataFimVigencia"));
      }
    };
    // The lines form a flat list in which order is the only link: a pair of dates belongs to the
    // rate, service or inscription written just before it, so new lines must respect that.
    r.Parametros.push_back("Mensagem: " + an::TextoJson(o, "mensagem"));
    if (auto a = o.find("aliquotas"); a != o.end() && a->is_object()) {
      // The rates are keyed by the dotted service code, so it is rebuilt just as
      // PrepararConsultarParam wrote it into the path; a different format would find nothing.
      const std::string d = an::Digitos(r.CodigoServico);
      auto parte = [&](std::size_t i, std::size_t n) { return i < d.size() ? d.substr(i, n) : std::string(); };
      const std::string s = parte(0, 2) + "." + parte(2, 2) + "." + parte(4, 2) + "." + parte(6, 3);
      if (auto l = a->find(s); l != a->end() && l->is_array())
        for (const json& i : *l) {
          r.Parametros.push_back("Insidencia: " + an::TextoJson(i, "Incidencia"));
          r.Parametros.push_back("Alíquota: " + an::TextoJson(i, "Aliq"));
          r.Parametros.push_back("Data Inicial: " + data(i, "DtIni"));
          r.Parametros.push_back("Data Final: " + data(i, "DtFim"));
        }
    }
    if (auto c = o.find("parametrosConvenio"); c != o.end() && c->is_object()) {
      r.Parametros.push_back("Aderente ao Ambiente Nacional: " + flag(*c, "aderenteAmbienteNacional"));
      r.Parametros.push_back("Aderente ao Emissor Nacional: " + flag(*c, "aderenteEmissorNacional"));
      r.Parametros.push_back("Aderente ao MAN: " + flag(*c, "aderenteMAN"));
      r.Parametros.push_back("orig Cad: " + an::TextoJson(*c, "origCad"));
      r.Parametros.push_back("Permite Aproveitameto de Créditos: " +
                             an::TextoJson(*c, "permiteAproveitametoDeCreditos"));
    }
    if (auto t = o.find("retencoes"); t != o.end() && t->is_object()) {
      if (auto a = t->find("artigoSexto"); a != t->end() && a->is_object()) {
        r.Parametros.push_back("Habilitado: " + an::TextoJson(*a, "habilitado"));
        historico(*a);
      }
      if (auto m = t->find("retencoesMunicipais"); m != t->end() && m->is_array())
        for (const json& i : *m) {
          r.Parametros.push_back("Descrição: " + an::TextoJson(i, "descricao"));
          r.Parametros.push_back("Data Inicial: " + data(i, "dataInicioVigencia"));
          r.Parametros.push_back("Data Final: " + data(i, "dataFimVigencia"));
          // Services are nested inside a withholding, and each one brings a history of its own
          // after the dates of the withholding itself.
          if (auto s = i.find("servicos"); s != i.end() && s->is_array())
            for (const json& x : *s) {
              r.Parametros.push_back("Código: " + an::TextoJson(x, "codigoCompleto"));
              historico(x);
            }
        }
      if (auto p = t->find("respTrib"); p != t->end() && p->is_array())
        for (const json& i : *p) {
          r.Parametros.push_back("Tipo Inscrição: " + an::TextoJson(i, "tpInsc"));
          r.Parametros.push_back("Inscrição: " + an::TextoJson(i, "insc"));
          historico(i);
        }
    }
  } catch (const std::exception& e) {
    // An answer that cannot be read whole gives no lines.
    r.Parametros.clear();
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- DANFSE ----------------

void TZAZiNFSeProviderPadraoNacional::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) {
  if (r.ChaveNFSe.empty()) {
    AdicionarErro(r, "X118", "Chave da NFSe não informada.");
    return;
  }
  if (!pnpChaveValida(r.ChaveNFSe, 50)) {
    AdicionarErro(r, "X118", "Chave da NFSe inválida: " + r.ChaveNFSe);
    return;
  }
  FPath = "/danfse/" + r.ChaveNFSe;
  FMethod = "GET";
  r.Metodo = TMetodo::tmObterDANFSE;
  r.ArquivoEnvio = FPath;
}

void TZAZiNFSeProviderPadraoNacional::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) {
  const std::string& t = r.ArquivoRetorno;
  if (core::trimControl(t).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  // An exact text match: it depends on the order of the two members and on there being no spaces
  // between them.
  if (t.find("\"title\":\"Not Found\",\"status\":404") != std::string::npos) {
    AdicionarErro(r, "X214", "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
    return;
  }
  try {
    const std::string_view pdf = PdfDaResposta(t);
    // Without a PDF the body is read as JSON for the interface's own errors; X214 is added only
    // when it gave none.
    if (pdf.empty()) {
      json o = leitura::Json(t);
      pnpMensagens(o, r, "Erros");
      r.Sucesso = r.Erros.Count() == 0;
      if (r.Erros.Count() > 0) return;
      // Only a PDF is written as the PDF.
      AdicionarErro(r, "X214", "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
      return;
    }
    // pnpCabeca does not run for this operation, so success has to be set here.
    r.Sucesso = true;
    r.PathNome = SalvarPDFNfse(r.ChaveNFSe, std::string(pdf));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- codes ----------------

namespace {
// One row of the regime table, with the code exchanged in documents and the text shown to users.
struct PnpRegime {
  TnfseRegimeEspecialTributacao r;
  const char* codigo;
  const char* descricao;
};
// The single source for all three conversions below. The codes jump from 6 to 9, so rows are found
// by comparing values, never by index.
const PnpRegime kPnpRegimes[] = {
    {TnfseRegimeEspecialTributacao::retNenhum, "0", "0 - Nenhum"},
    {TnfseRegimeEspecialTributacao::retCooperativa, "1", "1 - Cooperativa"},
    {TnfseRegimeEspecialTributacao::retEstimativa, "2", "2 - Estimativa"},
    {TnfseRegimeEspecialTributacao::retMicroempresaMunicipal, "3", "3 - Microempresa Municipal"},
    {TnfseRegimeEspecialTributacao::retNotarioRegistrador, "4", "4 - Notário ou Registrador"},
    {TnfseRegimeEspecialTributacao::retISSQNAutonomos, "5", "5 - Profissional Autônomo"},
    {TnfseRegimeEspecialTributacao::retSociedadeProfissionais, "6", "6 - Sociedade de Profissionais"},
    {TnfseRegimeEspecialTributacao::retOutros, "9", "9 - Outros"},
};
}  // namespace

std::string TZAZiNFSeProviderPadraoNacional::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const {
  // A regime with no row gives an empty string, not the code of the first row.
  for (const PnpRegime& x : kPnpRegimes)
    if (x.r == t) return x.codigo;
  return {};
}

TnfseRegimeEspecialTributacao TZAZiNFSeProviderPadraoNacional::StrToRegimeEspecialTributacao(
    bool& ok, std::string_view s) const {
  for (const PnpRegime& x : kPnpRegimes)
    if (core::equalsIgnoreCase(s, x.codigo)) {
      ok = true;
      return x.r;
    }
  // An unknown code returns the same regime as a valid 0, so callers must look at ok to tell the
  // two apart.
  ok = false;
  return TnfseRegimeEspecialTributacao::retNenhum;
}

std::string TZAZiNFSeProviderPadraoNacional::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const {
  for (const PnpRegime& x : kPnpRegimes)
    if (x.r == t) return x.descricao;
  return {};
}

}  // namespace orvane::dfe::nfse
