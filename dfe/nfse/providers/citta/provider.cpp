/*
 * Carries service invoices to Citta by two routes: ABRASF 2.03 messages in a SOAP body, and
 * national documents compressed into a JSON list. On the first, ValidarSchema reshapes the checked
 * message and Chamar sends it. On the second, a Preparar method builds the documents,
 * AjustarDadosEnvio makes the body, and the Tratar method reads the JSON answer. FPath, FMethod
 * and lote_ carry the state from one step to the next, so the preparation must run before the
 * sending and a provider can prepare only one operation at a time. Failures are collected in
 * r.Erros.
 */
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
    // The base settings come first so that they cannot undo the choice of GerarIDRps.
    TNFSeW_ABRASFv2::Configuracao();
    GerarIDRps = true;
  }
};

void cittaTrocarTodos(std::string& t, const std::string& de, const std::string& para) {
  t = core::replaceAll(std::move(t), de, para);
}

}  // namespace

// The header argument is left unnamed because it is not sent: the message alone is the body. The
// "nfse" prefix declared here is the one ValidarSchema puts on the root, so the two must change
// together.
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
  // The check has to come first, since the schema describes the ABRASF names and the message loses
  // them below. A message that failed it is left as it was.
  TZAZiNFSeProviderABRASFv2::ValidarSchema(r, metodo);
  if (r.Erros.Count() > 0) return;
  std::string& t = r.ArquivoEnvio;
  // Every copy of the default namespace goes, not just the root's. This also leaves a root without
  // other attributes as a plain "<GerarNfseEnvio>", which the test below recognises.
  cittaTrocarTodos(t, std::string(" xmlns=\"") + kNamespaceABRASF + "\"", "");
  std::string de, para;
  switch (metodo) {
    // The new name is not always the old one with a prefix: EnviarLoteRps becomes
    // RecepcionarLoteRps, and ConsultarNfseFaixa becomes ConsultarNfsePorFaixa. That is why each
    // pair is spelled out.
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
    // Any other operation keeps its root, though its default namespace is already gone.
    default: return;
  }
  // Only the root's own tags: the same text inside the message stays as it is.
  if (t.rfind("<" + de, 0) == 0 && t.size() > de.size() + 1 &&
      (t[de.size() + 1] == '>' || t[de.size() + 1] == ' ')) {
    // Position 1 skips the "<". For "GerarNfseEnvio", of 14 characters, the test above looks at
    // t[15], so a longer name that merely begins the same is not taken for the root.
    t.replace(1, de.size(), para);
    const std::string fim = "</" + de + ">";
    // The closing tag is renamed only as the very last characters of the text, so the same tag
    // further in is not touched.
    if (t.size() >= fim.size() && t.compare(t.size() - fim.size(), fim.size(), fim) == 0)
      t.replace(t.size() - fim.size(), fim.size(), "</" + para + ">");
  }
  // In the two lot operations the Rps that directly holds the declaration is written in lower
  // case. An Rps opening with another child keeps its capital, which is why the neighbouring tag
  // is part of the match. The match needs the tags to touch, with no blank between them.
  if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmRecepcionarSincrono) {
    cittaTrocarTodos(t, "<Rps><InfDecla", "<rps><InfDecla");
    cittaTrocarTodos(t, "Servico></Rps>", "Servico></rps>");
  }
}

TnfseSituacaoTributaria TZAZiNFSeProviderCitta203::StrToSituacaoTributaria(bool& ok, std::string_view s) const {
  using S = TnfseSituacaoTributaria;
  // "None" comes back both for an empty code and for an unknown one; ok alone tells the two apart.
  ok = true;
  if (s == "1") return S::stRetencao;
  if (s == "0") return S::stNormal;
  if (s == "2") return S::stSubstituicao;
  if (s.empty()) return S::stNenhum;
  ok = false;
  return S::stNenhum;
}

}  // namespace orvane::dfe::nfse

// ---------------- Citta on its own interface ----------------

#include <nlohmann/json.hpp>

#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdc = orvane::platform::dfe;
using jsonc = nlohmann::json;

// The national NFS-e document as the root, with the DPS inside; no bare DPS.
class TNFSeW_CittaAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_CittaAPIPropria"; }
  bool GerarXml() override { return GerarXmlRaizNfse(); }
};

// Takes out every CR and LF, also those inside values: "a\r\nb" becomes "ab", with no blank put in
// their place.
std::string cittaSemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// Absent, null and non-object all give an empty text, so callers need one test. A value that is
// not a string comes as its JSON form: 12 gives "12", true gives "true".
std::string cittaTexto(const jsonc& o, const char* membro) {
  if (!o.is_object()) return {};
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// An ISO 8601 date-time of an answer; any other text refuses the answer, naming the member.
core::DateTime cittaData(const std::string& s, std::string_view nome) { return leitura::DataHora(s, nome); }

// A value of the answer given twice says two things: the answer is unreadable, never
// read as its first copy.
std::string cittaFilhoTexto(pdc::XmlElement e, std::string_view nome) {
  if (e) leitura::Unicos(e, {nome});
  // A missing parent and a missing child both end as an empty text.
  pdc::XmlElement c = e ? e.child(nome) : pdc::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

// The message lists of an answer object: "Erros", "erros", "erro" and the alerts; a
// message without a code but with a text is still an error.
void cittaMensagens(const jsonc& o, TNFSeWebserviceResponse& r) {
  if (!o.is_object()) return;
  auto ler = [&](const jsonc& m, TNFSeEventoCollection& destino) {
    if (!m.is_object()) return;
    std::string codigo = cittaTexto(m, "Codigo"), descricao = cittaTexto(m, "Descricao"),
                correcao = cittaTexto(m, "Complemento");
    // The lower-case spelling is tried only when "Codigo" is absent or empty, and then all three
    // fields are taken from it.
    if (codigo.empty()) {
      codigo = cittaTexto(m, "codigo");
      descricao = cittaTexto(m, "descricao");
      correcao = cittaTexto(m, "complemento");
    }
    if (codigo.empty()) {
      if (descricao.empty()) descricao = cittaTexto(m, "mensagem");
      // Comparing addresses tells which list is being filled. An alert without a code is dropped,
      // while an error with a text but no code is kept as X204.
      if (descricao.empty() || &destino != &r.Erros) return;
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
    // The first letter of the member decides: "Alertas" and "alertas" go to the alerts, the three
    // others to the errors.
    TNFSeEventoCollection& destino = lista[0] == 'A' || lista[0] == 'a' ? r.Alertas : r.Erros;
    // A list and a single object are both accepted, so {"erro": {...}} reads like a list of one.
    if (it->is_array())
      for (const jsonc& m : *it) ler(m, destino);
    else
      ler(*it, destino);
  }
}

// True for exactly n decimal digits; a blank, a sign or a letter fails.
bool cittaChave(const std::string& s, std::size_t n) {
  return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCittaAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCittaAPIPropria>(c);
}

std::string TZAZiNFSeProviderCittaAPIPropria::CorpoLote(const std::vector<std::string>& documentos) {
  jsonc lista = jsonc::array();
  for (const std::string& d : documentos) lista.push_back(d);
  // The library reads a braced pair led by a string as an object member. Two documents "AAA" and
  // "BBB" give {"LoteXmlGZipB64":["AAA","BBB"]}.
  return jsonc{{"LoteXmlGZipB64", lista}}.dump();
}

void TZAZiNFSeProviderCittaAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // Two characters, a backslash and an "n", not a line feed.
  g.QuebradeLinha = "\\n";
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.ConsultarNfseChave = s.ConsultarEvento = s.ConsultarDFe = s.ConsultarParam = s.ObterDANFSE = false;
  TConfigMsgDados& m = ConfigMsgDados();
  // PrepararEmitir takes these names to tell the signer which element to sign and where the
  // signature belongs, so they must match what the generator writes.
  m.XmlRps.InfElemento = "infNFSe";
  m.XmlRps.DocElemento = "NFSe";
  m.EnviarEvento.InfElemento = "infEvento";
  m.EnviarEvento.DocElemento = "evento";
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderCittaAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_CittaAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderCittaAPIPropria::CriarServiceClient(TMetodo metodo) {
  // The path each step prepared follows the service address: "/" + the DPS id for the
  // query, "/eventos" for the events, none for the emission.
  return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, EnderecoDoServico(metodo) + FPath,
                                                              FMethod, "application/json");
}

std::string TZAZiNFSeProviderCittaAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  if (metodo == TMetodo::tmGerar) {
    // An earlier query or event may have left its path behind; the emission goes to the bare
    // service address.
    FPath.clear();
    FMethod = "POST";
    // The message passed in is not used: the body comes from the documents PrepararEmitir packed
    // one by one.
    return CorpoLote(lote_);
  }
  if (metodo == TMetodo::tmEnviarEvento) {
    FPath = "/eventos";
    FMethod = "POST";
    // The order is fixed: UTF-8, no line breaks, gzip, then Base64. An event travels as a lot of
    // one document.
    return CorpoLote({pdc::base64Encode(pdc::gzipCompress(cittaSemQuebras(FormaUtf8(mensagem))))});
  }
  return mensagem;
}

void TZAZiNFSeProviderCittaAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  // Emptied before any check, so that documents of an earlier emission cannot go out again.
  lote_.clear();
  TNotasFiscais& notas = owner_.NotasFiscais;
  r.MaxRps = 50;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  // Fifty notes pass and fifty-one give X003, before any XML is generated.
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de DPS transmitidos (máximo de 50 DPS) excedido. Quantidade atual: " +
                                 std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  const TConfigAssinar& a = ConfigAssinar();
  // Which signing option counts depends on the sending mode: Rps for the two lot modes,
  // RpsGerarNFSe for the single one. Any other mode goes unsigned.
  const bool assinar =
      (a.Rps && (r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono)) ||
      (a.RpsGerarNFSe && r.ModoEnvio == TmodoEnvio::meUnitario);
  std::string mensagem;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.GerarXML();
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    // The first refused note ends the preparation, so a lot is not sent without it.
    if (r.Erros.Count() > 0) return;
    // Line breaks go before the signing, because the signature's digest covers the element's
    // content.
    std::string xml = cittaSemQuebras(n.XmlRps);
    if (assinar) {
      xml = Assinar(r, xml, ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento,
                    ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID"));
      if (r.Erros.Count() > 0) return;
    }
    // The same text is kept in the note, saved to file and compressed, so what is on record is
    // what is sent.
    n.XmlRps = cittaSemQuebras(FormaUtf8(xml));
    SalvarXmlRps(n);
    mensagem += n.XmlRps;
    lote_.push_back(pdc::base64Encode(pdc::gzipCompress(n.XmlRps)));
  }
  // The documents joined end to end, as a record of the sending; this is not one well-formed XML
  // document.
  r.ArquivoEnvio = mensagem;
}

void TZAZiNFSeProviderCittaAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  jsonc o;
  try {
    o = leitura::Json(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // An unreadable processing time refuses the answer before any note takes a document.
  try {
    r.Data = cittaData(cittaTexto(o, "DataHoraProcessamento"), "DataHoraProcessamento");
  } catch (const std::exception& e) {
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // What the transport made of an answer that was not JSON (an HTML page) is an error.
  cittaMensagens(o, r);
  // Every NFS-e of the lot is read before any note takes one: a damaged entry refuses
  // the answer whole, naming its place, and no note or file changes.
  struct Lida {
    std::string doc, numero, nDPS;
    core::DateTime processada;
  };
  std::vector<Lida> lidas;
  auto it = o.find("Lote");
  if (it != o.end() && it->is_array())
    for (const jsonc& l : *it) {
      cittaMensagens(l, r);
      // Each entry gets a summary, even one without a document. r.idNota and r.Link are
      // overwritten on every turn and end with the last entry's values.
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.idNota = cittaTexto(l, "id");
      s.Link = cittaTexto(l, "ChaveAcesso");
      r.idNota = s.idNota;
      r.Link = s.Link;
      const std::string b64 = cittaTexto(l, "xmlGZipB64");
      // An entry may bring only messages, which have already been read above.
      if (b64.empty()) continue;
      try {
        const std::string doc = Desempacotar(b64);
        s.XmlRetorno = doc;
        // A document that unpacks to nothing is an error of that entry alone and the reading goes
        // on, whereas one that cannot be unpacked or parsed ends it below.
        if (core::trimControl(doc).empty()) {
          AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
          continue;
        }
        pdc::XmlDocument d = pdc::XmlDocument::parseUntrusted(doc);
        pdc::XmlElement inf = d.root().child("infNFSe");
        if (!inf) throw EZAZiDFeException("NFS-e sem o grupo infNFSe.");
        Lida n;
        n.processada = cittaData(cittaFilhoTexto(inf, "dhProc"), "infNFSe/dhProc");
        n.numero = cittaFilhoTexto(inf, "nNFSe");
        pdc::XmlElement dps = inf.child("DPS");
        n.nDPS = cittaFilhoTexto(dps ? dps.child("infDPS") : pdc::XmlElement(), "nDPS");
        n.doc = doc;
        lidas.push_back(std::move(n));
      } catch (const std::exception& e) {
        return AdicionarErro(r, "X999", "Erro de Conexão: A NFS-e " + std::to_string(lidas.size() + 1) +
                                            " da resposta não pôde ser lida: " + e.what());
      }
    }
  try {
    std::vector<std::string> xmls;
    for (const Lida& n : lidas) xmls.push_back(n.doc);
    // A trial reading of every document. If one of them throws, the notes and the files are still
    // untouched.
    comum::LerNotasAntes(*this, xmls);
  } catch (const std::exception& e) {
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (const Lida& l : lidas) {
    // With several documents, the number and the date left in r are those of the last one; its
    // date replaces the lot's processing time.
    r.NumeroNota = l.numero;
    r.Data = l.processada;
    r.XmlRetorno() = r.ArquivoRetorno;
    // The note is matched by the DPS number inside the document, not by its position in the lot. A
    // document without a number, or with one no loaded note has, gets a new note.
    TNotaFiscal* n = l.nDPS.empty() ? nullptr : notas.FindByRps(l.nDPS);
    if (!n) n = &notas.New();
    // Kept as the bytes received.
    n->SetXmlNfse(l.doc);
    n->SituacaoDesconhecida = false;
    SalvarXmlNfse(*n);
  }
  const bool lida = !lidas.empty();
  // X203 is added only when nothing else explains the missing documents.
  if (!lida && r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
}

void TZAZiNFSeProviderCittaAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (r.NumeroRps.empty()) return AdicionarErro(r, "X126", "Chave da DPS não informada.");
  // The "DPS" prefix is optional: with or without it, the same 42 digits lead to the same path,
  // "/DPS" followed by the digits.
  const std::string id = r.NumeroRps.rfind("DPS", 0) == 0 ? r.NumeroRps.substr(3) : r.NumeroRps;
  if (!cittaChave(id, 42)) return AdicionarErro(r, "X126", "Identificador da DPS inválido: " + r.NumeroRps);
  FPath = "/DPS" + id;
  // A GET has no document to show, so the path stands as the record of what was asked.
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderCittaAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    const jsonc o = leitura::Json(r.ArquivoRetorno);
    cittaMensagens(o, r);
    // Success means that no error was listed; the address and the status are copied either way.
    r.Sucesso = r.Erros.Count() == 0;
    r.Link = cittaTexto(o, "url");
    r.Situacao = cittaTexto(o, "status");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderCittaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  // The national request, as the national interface takes it.
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
  if (r.Erros.Count() > 0) return;
  std::string pedido = r.ArquivoEnvio;
  // Drops the XML declaration, up to and including its "?>".
  if (pedido.rfind("<?", 0) == 0) pedido = pedido.substr(pedido.find("?>") + 2);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  // The event code without its first character: one of the form "e123456" gives "123456".
  const std::string seis = codigo.size() > 1 ? codigo.substr(1) : std::string();
  // The first request of its kind is the number 1.
  char seq[16];
  // Padded to three digits: 1 gives "001" and 12 gives "012". Zero or a negative number counts as
  // 1.
  std::snprintf(seq, sizeof seq, "%03d", p.nPedRegEvento > 0 ? p.nPedRegEvento : 1);
  // The document number is the 13 characters of the key after the first 23, so the key must reach
  // that far and hold digits there. Passing through a number drops the leading zeros:
  // "0000000000042" is written as 42.
  const std::string numero = p.chNFSe.substr(23, 13);
  const long long nDFSe = std::stoll(numero);
  const std::string dh = pdc::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  pdc::XmlDocument d;
  pdc::XmlElement raiz = d.createRoot("evento", ConfigMsgDados().EnviarEvento.xmlns);
  raiz.setAttribute("versao", "1.00");
  pdc::XmlElement inf = raiz.addChild("infEvento");
  // The id joins the key, the event code and the padded number; p.ID below is the same text
  // without "EVT".
  inf.setAttribute("Id", "EVT" + p.chNFSe + seis + seq);
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("ambGer", std::to_string(p.tpAmb));
  inf.addChild("nSeqEvento", "1");
  inf.addChild("dhProc", dh);
  inf.addChild("nDFSe", std::to_string(nDFSe));
  // The request goes in as it was built, the XML parser taking it whole.
  pdc::XmlDocument ped = pdc::XmlDocument::parseUntrusted(pedido);
  const std::string semRequisicao = cittaSemQuebras(FormaUtf8(d.toString(false, false)));
  // The request is not inside yet, so the last closing infEvento is the event's own, and the
  // request lands as its final child.
  const std::size_t fim = semRequisicao.rfind("</infEvento>");
  r.ArquivoEnvio = semRequisicao.substr(0, fim) + ped.root().outerXml() + semRequisicao.substr(fim);
  // Repeated because the inserted request may bring line breaks of its own.
  r.ArquivoEnvio = cittaSemQuebras(r.ArquivoEnvio);
  p.ID = p.chNFSe + seis + seq;
  FChave = p.chNFSe;
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
}

void TZAZiNFSeProviderCittaAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    const jsonc o = leitura::Json(r.ArquivoRetorno);
    // Read before the messages: a processing time that cannot be read refuses the answer with X999
    // alone.
    r.Data = cittaData(cittaTexto(o, "DataHoraProcessamento"), "DataHoraProcessamento");
    cittaMensagens(o, r);
    auto it = o.find("Lote");
    const bool registrado = it != o.end() && it->is_array() && !it->empty();
    if (registrado)
      for (const jsonc& l : *it) cittaMensagens(l, r);
    r.Sucesso = r.Erros.Count() == 0;
    // An answer without errors is not proof of registration. Without an entry under "Lote" the
    // method adds X202 and returns before working out SucessoCanc; the advice to consult first is
    // there because sending again could repeat the event.
    if (r.Sucesso && !registrado)
      return AdicionarErro(r, "X202", "Resposta sem o evento registrado.",
                           "Consulte os eventos da NFS-e antes de enviar de novo.");
    r.tpEvento = r.InfEvento.pedRegEvento.tpEvento;
    r.idNota = r.InfEvento.pedRegEvento.chNFSe;
    // A cancellation is the note's only when the interface registered it.
    r.SucessoCanc = r.Sucesso && r.tpEvento == TtpEvento::teCancelamento;
    r.DescSituacao = r.SucessoCanc ? "Nota Cancelada" : "";
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// This and the four methods below replace the national preparation without calling it, so FPath,
// FMethod and lote_ stay as they were.
void TZAZiNFSeProviderCittaAPIPropria::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}
void TZAZiNFSeProviderCittaAPIPropria::PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) {
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}
void TZAZiNFSeProviderCittaAPIPropria::PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) {
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}
void TZAZiNFSeProviderCittaAPIPropria::PrepararConsultarParam(TNFSeConsultarParamResponse& r) {
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}
void TZAZiNFSeProviderCittaAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) {
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}

}  // namespace orvane::dfe::nfse
