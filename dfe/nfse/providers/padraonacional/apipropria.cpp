/*
 * Turns service answers into plain values and builds the event documents that go the other way. An
 * answer is opened by one of the AbrirResposta functions, may have its text tidied by the string
 * steps, and is then read through Texto or TextoLocal; LerMensagens sorts its messages into the
 * response's errors and alerts by a rule table. GerarEventoCompleto writes an event request and
 * leaves the reason group to GerarDetalheEvento. ConcluirEvento runs last, once the response holds
 * both its success flag and the request.
 */
#include "dfe/nfse/providers/padraonacional/apipropria.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse::apinacional {

namespace pd = orvane::platform::dfe;

std::string TextoJson(const nlohmann::json& o, const char* membro) {
  if (!o.is_object()) return {};
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  // A string is taken with get because dump would keep its quotes; other values go through dump,
  // so 12 gives "12" and true gives "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Every declaration taken out in one pass (one left open takes the rest of the text): an
// answer of many costs no more than its length.
std::string SemDeclaracao(const std::string& xml) {
  std::string t;
  t.reserve(xml.size());
  std::size_t inicio = 0;
  for (std::size_t p; (p = xml.find("<?xml", inicio)) != std::string::npos;) {
    t.append(xml, inicio, p - inicio);
    const std::size_t f = xml.find("?>", p);
    if (f == std::string::npos) return t;
    // Steps over the two characters of "?>", so the next piece copied starts right after the
    // declaration.
    inicio = f + 2;
  }
  return t.append(xml, inicio, std::string::npos);
}

std::string SemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// The ampersand is escaped along with the two marks, so a text already holding "&lt;" goes out as
// "&amp;lt;" and reads back unchanged. Going character by character keeps the ampersands added
// here from being escaped again.
std::string EscaparMarcas(const std::string& s) {
  std::string r;
  r.reserve(s.size() + 16);
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

std::string SemBrancosEntreTags(const std::string& s) {
  // Line breaks go first: "> \n <" becomes one run of blanks, which the loop below can then drop
  // whole.
  std::string t = core::trimControl(SemQuebras(s));
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    // A run of blanks is dropped just when ">" stands before it and "<" after it. In "<a> x</a>"
    // the blank leads to text and is kept.
    if ((c == ' ' || c == '\t') && !r.empty() && r.back() == '>') {
      std::size_t j = i;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      if (j < t.size() && t[j] == '<') {
        // Left on the last blank, because the loop's own increment then lands on "<".
        i = j - 1;
        continue;
      }
    }
    r += c;
  }
  return r;
}

std::string SemPrefixos(const std::string& s) {
  // A prefix is removed where it directly follows "<" or "</"; attributes and namespace
  // declarations keep theirs. So <ns2:Nfse xmlns:ns2="u"> becomes <Nfse xmlns:ns2="u">. A prefix
  // outside this list stays in the text.
  static const char* const kPrefixos[] = {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:", "s01:"};
  std::string t = s;
  for (const char* p : kPrefixos) {
    const std::string a = std::string("<") + p, f = std::string("</") + p;
    // One pass each: a text of many prefixed tags costs no more than its length.
    t = core::replaceAll(std::move(t), f, "</");
    t = core::replaceAll(std::move(t), a, "<");
  }
  return t;
}

std::string Texto(pd::XmlElement e, std::string_view nome) { return comum::TextoUnico(e, nome); }

core::DateTime DataHora(const std::string& s) {
  // Read whole: a word or a broken clock after the date gives no date, never the day it
  // begins with (the callers refuse the answer naming the element).
  try {
    return leitura::DataHora(s, "");
  } catch (const std::exception&) {
    return {};
  }
}

core::DateTime DataHora(const std::string& s, std::string_view nome) { return leitura::DataResposta(s, nome); }

std::string Digitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::string SemDeclaracaoInicial(const std::string& s) {
  // The text must begin with "<?" at its first character; with a blank ahead of it, it comes back
  // unchanged, as does one whose declaration is not closed.
  if (s.rfind("<?", 0) != 0) return s;
  const std::size_t f = s.find("?>");
  return f == std::string::npos ? s : s.substr(f + 2);
}

std::string NomeLocal(const std::string& n) {
  const std::size_t p = n.find(':');
  return p == std::string::npos ? n : n.substr(p + 1);
}

pd::XmlElement FilhoLocal(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    const std::string n = c.name();
    const std::size_t p = n.find(':');
    if (std::string_view(n).substr(p == std::string::npos ? 0 : p + 1) == nome) return c;
  }
  return {};
}

std::string TextoLocal(pd::XmlElement e, std::string_view nome) {
  // FilhoLocal gives the first match, so a second one can only be among the siblings after it.
  pd::XmlElement c = FilhoLocal(e, nome);
  if (!c) return {};
  // A value given twice, under any prefix, refuses the answer naming it.
  for (pd::XmlElement o = c.nextSibling(); o; o = o.nextSibling())
    if (NomeLocal(o.name()) == nome)
      throw EZAZiException("A tag " + std::string(nome) + " de " + e.name() +
                           " aparece mais de uma vez; o leiaute admite uma só.");
  return core::trimControl(c.text());
}

bool AbrirResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (comum::RespostaVazia(r)) return false;
  d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  return true;
}

bool AbrirRespostaComRaiz(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  // The root is looked at only after a successful read; an empty answer stops at the first test.
  return AbrirResposta(r, d) && static_cast<bool>(d.root());
}

bool AbrirRespostaSegura(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  return comum::CarregarResposta(r, d, comum::TSemRaiz::Falha);
}

std::string DescricaoEventoNoEsquema(TtpEvento tipo) {
  const std::string d = tpEventoDescricao(tipo);
  return tipo == TtpEvento::teConfirmacaoTacita || tipo == TtpEvento::teAnulacaoRejeicao ? "Manifestação de NFS-e - " + d
                                                                                         : d;
}

void GerarDetalheEvento(pd::XmlElement ev, const TpedRegEvento& p, bool rejeicaoEmInfRej) {
  ev.addChild("xDesc", DescricaoEventoNoEsquema(p.tpEvento));
  using T = TtpEvento;
  switch (p.tpEvento) {
    case T::teCancelamento:
    case T::teAnaliseParaCancelamento:
      ev.addChild("cMotivo", std::to_string(p.cMotivo));
      ev.addChild("xMotivo", p.xMotivo);
      break;
    case T::teCancelamentoSubstituicao: {
      char m[8];
      // Two digits here, so reason 1 is written "01"; the other events write the same number as
      // "1".
      std::snprintf(m, sizeof m, "%02d", p.cMotivo);
      ev.addChild("cMotivo", m);
      ev.addChild("xMotivo", p.xMotivo);
      ev.addChild("chSubstituta", p.chSubstituta);
      break;
    }
    case T::teRejeicaoPrestador:
    case T::teRejeicaoTomador:
    case T::teRejeicaoIntermediario: {
      // g is either the new group or ev itself, so the two lines below serve both layouts.
      pd::XmlElement g = rejeicaoEmInfRej ? ev.addChild("infRej") : ev;
      g.addChild("cMotivo", std::to_string(p.cMotivo));
      g.addChild("xMotivo", p.xMotivo);
      break;
    }
    // Other events carry their description alone.
    default: break;
  }
}

void GerarEventoCompleto(pd::XmlDocument& d, std::string_view xmlns, const std::string& versao,
                         const TpedRegEvento& p, const std::string& autor, const std::string& dh,
                         const std::string& seis, const std::string& seq) {
  pd::XmlElement ev = d.createRoot("evento", xmlns);
  ev.setAttribute("versao", versao);
  pd::XmlElement inf = ev.addChild("infEvento");
  inf.setAttribute("Id", "EVT" + p.chNFSe + seis + seq);
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("ambGer", "1");
  inf.addChild("nSeqEvento", "1");
  inf.addChild("dhProc", dh);
  // Offset 27 counts from zero. In a key laid out as GerarIdNFSe does, these nine are the last
  // digits of the 13-digit note number. The trip through a number drops leading zeros: "000000123"
  // is written "123".
  inf.addChild("nDFSe", std::to_string(std::stoll(p.chNFSe.substr(27, 9))));
  pd::XmlElement ped = inf.addChild("pedRegEvento");
  ped.setAttribute("versao", versao);
  pd::XmlElement ip = ped.addChild("infPedReg");
  ip.setAttribute("Id", "PRE" + p.chNFSe + seis);
  ip.addChild("tpAmb", std::to_string(p.tpAmb));
  ip.addChild("verAplic", p.verAplic);
  ip.addChild("dhEvento", dh);
  // Length alone tells the two apart, 14 characters for a CNPJ and 11 for a CPF, so the author
  // must come without punctuation: a punctuated CPF has 14 as well.
  ip.addChild(autor.size() > 13 ? "CNPJAutor" : "CPFAutor", autor);
  ip.addChild("chNFSe", p.chNFSe);
  GerarDetalheEvento(ip.addChild(tpEventoToStr(p.tpEvento)), p, true);
}

void ConcluirEvento(TNFSeEnviarEventoResponse& r, bool substituicaoCancela) {
  const TpedRegEvento& p = r.InfEvento.pedRegEvento;
  r.tpEvento = p.tpEvento;
  r.idNota = p.chNFSe;
  // Sucesso and InfEvento must be filled before this call. For a failed event, or one of another
  // kind, the flag becomes false and the description is emptied.
  r.SucessoCanc = r.Sucesso && (p.tpEvento == TtpEvento::teCancelamento ||
                                (substituicaoCancela && p.tpEvento == TtpEvento::teCancelamentoSubstituicao));
  r.DescSituacao = r.SucessoCanc ? "Nota Cancelada" : "";
}

namespace {

std::vector<pd::XmlElement> apiItens(pd::XmlElement lista, const char* item) {
  std::vector<pd::XmlElement> v = *item ? lista.children(item) : std::vector<pd::XmlElement>();
  // The result is never empty: with no item name, or no such children, the list element itself
  // stands for its single message.
  if (v.empty()) v.push_back(lista);
  return v;
}

}  // namespace

void LerMensagens(pd::XmlElement no, TNFSeWebserviceResponse& r, const TRegraMensagens& g) {
  if (!no) return;
  if (pd::XmlElement lista = *g.lista ? no.child(g.lista) : pd::XmlElement()) {
    const std::vector<pd::XmlElement> itens = apiItens(lista, g.item);
    // True when apiItens fell back to the list itself, the one case in which the alternative text
    // may be read.
    const bool propria = *g.item == 0 || lista.children(g.item).empty();
    for (pd::XmlElement m : itens) {
      const std::string codigo = Texto(m, g.codigo);
      std::string texto = Texto(m, g.mensagem);
      if (texto.empty() && *g.mensagemAlt && propria) texto = Texto(m, g.mensagemAlt);
      std::string correcao = *g.correcao ? Texto(m, g.correcao) : std::string();
      // The blank is added even when the suffix is empty, so a correction can end up as a lone
      // blank; that is why the test on exigeTexto below trims it.
      if (*g.sufixoCorrecao) correcao += " " + Texto(m, g.sufixoCorrecao);
      if (codigo.empty() && texto.empty()) continue;
      if (g.exigeTexto && texto.empty() && core::trimControl(correcao).empty()) continue;
      // "L000" may stand anywhere in the code: "L000" and "XL0001" both go to the alerts.
      TNFSeEventoCollectionItem& i = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
      i.Codigo = codigo;
      i.Descricao = texto;
      i.Correcao = correcao;
    }
  }
  if (pd::XmlElement a = *g.listaAlertas ? no.child(g.listaAlertas) : pd::XmlElement()) {
    for (pd::XmlElement m : apiItens(a, g.item)) {
      // An alert is kept for its text; one with a code and no message is dropped.
      if (Texto(m, g.aMensagem).empty()) continue;
      TNFSeEventoCollectionItem& i = r.Alertas.New();
      i.Codigo = Texto(m, g.aCodigo);
      i.Descricao = Texto(m, g.aMensagem);
      i.Correcao = Texto(m, g.aCorrecao);
    }
  }
}

}  // namespace orvane::dfe::nfse::apinacional
