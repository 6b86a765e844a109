/*
 * Builds the SOAP request of a municipal service operation from a table entry and cuts the answer
 * down to the element its response path ends at. ChamarOperacao is the centre: it finds the entry,
 * settles namespaces, element name and action, has FormarCorpo build the body, hands it all to the
 * executar callback and passes the reply to CaminharResposta. The tratamento functions are pure
 * text steps that a family lists in the order they must run, before the SOAP body is taken. The
 * provider makes a transport for a call once the address has been checked. Provider and transport
 * hold the family by reference, so it must outlive both.
 */
#include "dfe/nfse/providers/comum/familia_soap.h"

#include <cctype>
#include <deque>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/xml/reader.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pdx = ::orvane::platform::dfe;

// Returns a pointer into operacoes, so it holds only while that vector is unchanged. With two
// entries for one method the first wins, and a method absent from the table gives null, which
// ChamarOperacao turns into an exception.
const TOperacaoSoap* TFamiliaSoap::Operacao(TMetodo m) const {
  for (const TOperacaoSoap& o : operacoes)
    if (o.metodo == m) return &o;
  return nullptr;
}

namespace {

std::string trocarTudo(std::string s, std::string_view de, std::string_view para) {
  return core::replaceAll(std::move(s), de, para);
}

// Cuts at the first colon: "ws:Op" gives "Op", and a name without a colon comes back whole.
// Comparing local names lets a service choose its own prefixes.
std::string localFamilia(std::string_view n) {
  const std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Only feeds the message for an operation the table lacks. The default still makes a readable
// sentence there: "Serviço solicitado não implementado".
const char* rotuloMetodo(TMetodo m) {
  switch (m) {
    case TMetodo::tmRecepcionar: return "Recepcionar";
    case TMetodo::tmGerar: return "Gerar NFSe";
    case TMetodo::tmConsultarSituacao: return "Consultar Situação";
    case TMetodo::tmConsultarLote: return "Consultar Lote";
    case TMetodo::tmConsultarNFSePorRps: return "Consultar NFSe Por RPS";
    case TMetodo::tmConsultarNFSe: return "Consultar NFSe";
    case TMetodo::tmCancelarNFSe: return "Cancelar";
    case TMetodo::tmRecepcionarSincrono: return "Recepcionar Síncrono";
    case TMetodo::tmConsultarNFSePorFaixa: return "Consultar NFSe Por Faixa";
    case TMetodo::tmConsultarNFSeServicoPrestado: return "Consultar Serviço Prestado NFSe";
    case TMetodo::tmConsultarNFSeServicoTomado: return "Consultar Serviço Tomado NFSe";
    case TMetodo::tmSubstituirNFSe: return "Substituir NFSe";
    case TMetodo::tmConsultarLinkNFSe: return "Consultar Link NFSe";
    default: return "solicitado";
  }
}

}  // namespace

// ---------------- treatment steps ----------------

namespace tratamento {

// Takes out the first "<?" to "?>" wherever it stands and joins the text on both sides. An opening
// that is never closed leaves the text as it was.
std::string RemoverDeclaracao(const std::string& t) {
  const std::size_t i = t.find("<?");
  if (i == std::string::npos) return t;
  const std::size_t f = t.find("?>", i);
  return f == std::string::npos ? t : t.substr(0, i) + t.substr(f + 2);
}

// The answer as UTF-8 under a UTF-8 declaration: a text that is no UTF-8 came in the
// single-byte encoding of the services (Windows-1252, which holds Latin-1's letters) and
// is converted, so that its accented letters read as they were written.
std::string FormaUtf8(const std::string& t) {
  // A document of its own bytes (a PDF) is no text to convert.
  if (t.rfind("%PDF-", 0) == 0) return t;
  // Blanks before the declaration are no part of the document.
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  // The old declaration goes first, because the encoding it names may no longer be true of the
  // converted bytes. Leading blanks are dropped only together with a declaration.
  std::string s = t.compare(i, 5, "<?xml") == 0 ? RemoverDeclaracao(t.substr(i)) : t;
  if (!core::isValidUtf8(s)) s = core::cp1252ToUtf8(s);
  // Only a text with both "<" and ">" gets the declaration, so a plain message from a service
  // stays plain text.
  if (s.find('<') != std::string::npos && s.find('>') != std::string::npos)
    s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + s;
  return s;
}

// A "<" or ">" escaped twice is a character of a value inside an escaped document, not
// noise: it is kept.
std::string Limpar(const std::string& t) {
  std::string s = t;
  // Line breaks go without a blank in their place, so words parted only by a break are joined. The
  // references are listed in each spelling because the match is on exact text.
  for (const char* x : {"\n", "\r", "\t", "&#xD;", "&#xd;", "&#13;"}) s = trocarTudo(s, x, "");
  for (const char* x : {"<br >", "<br>", "</br>"}) s = trocarTudo(s, x, ";");
  return s;
}

// The nfse:: qualifier is needed: an unqualified call would find this same function first and
// recurse without end.
std::string DecodificarEntidades(const std::string& t) { return nfse::DecodificarEntidades(t); }

// "&amp;" is left alone, so an ampersand in a value is still an entity once the markup is real.
// For the same reason "&amp;lt;" stays as it is and does not become a tag.
std::string Desescapar(const std::string& t) {
  return trocarTudo(trocarTudo(trocarTudo(t, "&lt;", "<"), "&gt;", ">"), "&quot;", "\"");
}

// The markers go, and with them the declaration a document in a section opens with: once
// unwrapped it would stand inside the answer, where no declaration may.
std::string RemoverCdata(const std::string& t) {
  std::string s;
  s.reserve(t.size());
  std::size_t i = 0;
  // Once no "?>" is left after a place, none is after a later one: the search is not made
  // again for every section.
  bool semFim = false;
  for (std::size_t c; (c = t.find("<![CDATA[", i)) != std::string::npos;) {
    s.append(t, i, c - i);
    // 9 is the length of the opening marker. From here i is where copying resumes, and d only
    // looks ahead past blanks for a declaration.
    i = c + 9;
    std::size_t d = i;
    while (d < t.size() && (t[d] == ' ' || t[d] == '\n' || t[d] == '\r' || t[d] == '\t')) ++d;
    if (!semFim && t.compare(d, 5, "<?xml") == 0) {
      const std::size_t f = t.find("?>", d);
      // Moving i past the declaration drops the blanks before it too. When there is no
      // declaration, i stays just after the marker and the blanks are kept.
      if (f != std::string::npos) i = f + 2;
      else semFim = true;
    }
  }
  s.append(t, i, std::string::npos);
  // Closing markers are removed from the joined text in one sweep, not matched to their openings,
  // so a "]]>" outside a section goes as well.
  return trocarTudo(s, "]]>", "");
}

std::string ApertarTags(const std::string& t) {
  // Breaks go before the blanks are looked at, so that blanks parted only by a line break form one
  // run below.
  const std::string s = trocarTudo(trocarTudo(t, "\r", ""), "\n", "");
  // A run of blanks right after a ">" or right before a "<" goes whole, in one pass: taken
  // a blank at a time, a long run would cost the text's length for each of its blanks.
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != ' ') {
      r += s[i++];
      continue;
    }
    std::size_t f = i;
    while (f < s.size() && s[f] == ' ') ++f;
    // Runs are taken whole, so the last character of r is the one right before the run. In "> x  y
    // <" the blanks after ">" and before "<" go, and the two between x and y stay.
    const bool aposTag = !r.empty() && r.back() == '>';
    const bool antesDeTag = f < s.size() && s[f] == '<';
    if (!aposTag && !antesDeTag) r.append(s, i, f - i);
    i = f;
  }
  return r;
}

std::string RemoverPrefixos(const std::string& t) {
  std::string s = t;
  // A prefix is removed only right after "<" or "</", so the same letters in a value or an
  // attribute name are kept, and so are the xmlns declarations. Markup that is still escaped is
  // not touched.
  for (const char* p : {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:", "s01:"}) {
    s = trocarTudo(s, std::string("<") + p, "<");
    s = trocarTudo(s, std::string("</") + p, "</");
  }
  return s;
}

// Gives a text with several top-level elements the single root that XML requires. CaminharResposta
// returns a body with this root unwalked. A declaration must be removed before this step, since
// XML allows one only at the very start.
std::string EmbrulharEmA(const std::string& t) { return "<a>" + t + "</a>"; }

std::string RepararEComercial(const std::string& t) {
  // An entity: "#" (a character reference) or a name closed by ";".
  auto entidade = [&](std::size_t p) {
    if (p < t.size() && t[p] == '#') return true;
    std::size_t q = p;
    while (q < t.size() && std::isalpha(static_cast<unsigned char>(t[q]))) ++q;
    // At least one letter must stand before the ";", so "&;" and "& B" count as bare ampersands.
    return q > p && q < t.size() && t[q] == ';';
  };
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') {
      r += t[i];
    } else if (!entidade(i + 1)) {
      // Escaped twice because the text is decoded twice: the outer parse turns it into "&amp;" and
      // the embedded document's parse into "&".
      r += "&amp;amp;";
    } else if (t.compare(i + 1, 4, "amp;") == 0 && !entidade(i + 5)) {
      // An "&amp;" that leads into no further entity was escaped once too few, so "A &amp; B"
      // comes out like "A & B" does. One followed by an entity name, as in "&amp;amp;" or
      // "&amp;lt;", already has both levels and falls to the last branch.
      r += "&amp;amp;";
      // Skips the "amp;" just replaced; the loop's own step passes the "&".
      i += 4;
    } else {
      r += '&';
    }
  }
  return r;
}

// Qualified for the same reason as DecodificarEntidades above: without nfse:: it would call
// itself.
std::string EscaparEComercialSolto(const std::string& t) { return nfse::EscaparEComercialSolto(t); }

std::string CorpoSoap(const std::string& t) {
  try {
    pdx::XmlDocument d = pdx::XmlDocument::parseUntrusted(t);
    pdx::XmlElement raiz = d.root();
    if (raiz && core::equalsIgnoreCase(localFamilia(raiz.name()), "Envelope")) {
      for (pdx::XmlElement c = raiz.firstChild(); c; c = c.nextSibling())
        if (core::equalsIgnoreCase(localFamilia(c.name()), "Body")) {
          // The children are joined as standalone documents, so a Body with several elements gives
          // a text with several roots. A Body without child elements gives an empty string, not
          // the original text.
          std::string r;
          for (pdx::XmlElement x = c.firstChild(); x; x = x.nextSibling()) r += x.standaloneXml();
          return r;
        }
    }
  } catch (const std::exception&) {
  }
  // Reached when the text does not parse, when the root is no Envelope and when the Envelope has
  // no Body. The parse error is swallowed on purpose of the fallback: the caller gets the text
  // unchanged.
  return t;
}

std::string RemoverDeclaracoes(const std::string& t) {
  const std::size_t i = t.find("<?");
  if (i == std::string::npos) return t;
  const std::size_t f = t.find("?>", i);
  if (f == std::string::npos) return t;
  // Only exact copies of the first declaration go. One that differs in quotes or encoding stays.
  return trocarTudo(t, t.substr(i, f + 2 - i), "");
}

}  // namespace tratamento

// There is no default case, so a value outside the two enumerators falls through to the exception
// and is never taken for an environment.
int CodigoAmbiente(TZAZiTipoAmbiente a) {
  switch (a) {
    case TZAZiTipoAmbiente::taProducao: return 1;
    case TZAZiTipoAmbiente::taHomologacao: return 2;
  }
  throw EZAZiDFeException("Ambiente inválido: informe 1 (Produção) ou 2 (Homologação).");
}

void ConferirUrlFamilia(const TConfigWebServices& w, TZAZiTipoAmbiente ambiente, TMetodo metodo) {
  // CodigoAmbiente runs first, so an invalid environment raises its own error before any address
  // is read. An address of blanks alone counts as missing.
  const bool producao = CodigoAmbiente(ambiente) == 1;
  const TWebserviceInfo& info = producao ? w.Producao : w.Homologacao;
  if (core::trimControl(info.Endereco(metodo)).empty())
    throw EZAZiDFeException(producao
                                ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor."
                                : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor.");
}

std::unique_ptr<TZAZiNFSeXWebservice> CriarTransporteFamilia(TZAZiNFSeX& owner, TMetodo metodo, const std::string& url,
                                                             const TFamiliaSoap& familia, const std::string& servicoNs,
                                                             const std::string& soapAction) {
  if (familia.soap12) {
    auto t = std::make_unique<TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap12>>(
        owner, metodo, url, "application/soap+xml", familia, servicoNs);
    // The action is not a constructor argument. It must be set before the first operation is
    // called, because the transport copies it into the context of each call.
    t->soapAction_ = soapAction;
    return t;
  }
  auto t = std::make_unique<TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>>(owner, metodo, url, "text/xml",
                                                                                      familia, servicoNs);
  t->soapAction_ = soapAction;
  return t;
}

// ---------------- body forms ----------------

std::string Escapar(const std::string& t) {
  // One pass over the characters, so the "&" of an entity just written is not escaped again.
  // Quotes are left as they are.
  std::string r;
  r.reserve(t.size() + t.size() / 8);
  for (char c : t) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// A "]]>" in the text would close the section early, so it is split over two: "a]]>b" is sent as
// one section holding "a]]" and a second holding ">b", which a parser joins again.
std::string Cdata(const std::string& t) { return "<![CDATA[" + trocarTudo(t, "]]>", "]]]]><![CDATA[>") + "]]>"; }

std::string ConteudoDoElemento(const std::string& xml, const std::string& nome) {
  // Names are compared on a lower-case copy, but positions are used on the original. This works
  // because ASCII lowering keeps the length.
  const std::string baixo = core::lowerAscii(xml), n = core::lowerAscii(nome);
  std::size_t ini = std::string::npos;
  for (std::size_t p = baixo.find('<'); p != std::string::npos; p = baixo.find('<', p + 1)) {
    const std::size_t f = baixo.find_first_of(" >/", p);
    if (f == std::string::npos) break;
    // A closing tag has its "/" right after "<", so its name reads as empty and does not match. A
    // tag closed in itself, with "/" right after the name, is passed over.
    if (localFamilia(baixo.substr(p + 1, f - p - 1)) == n && baixo[f] != '/') {
      ini = baixo.find('>', p);
      break;
    }
  }
  std::size_t fim = std::string::npos;
  if (ini != std::string::npos)
    for (std::size_t p = baixo.rfind("</"); p != std::string::npos && p > ini; p = p == 0 ? std::string::npos : baixo.rfind("</", p - 1)) {
      const std::size_t f = baixo.find('>', p);
      if (f != std::string::npos && localFamilia(baixo.substr(p + 2, f - p - 2)) == n) {
        fim = p;
        break;
      }
    }
  if (ini == std::string::npos || fim == std::string::npos)
    throw EZAZiDFeException("A mensagem não tem o elemento " + nome + ": nada foi enviado.");
  // For a 7-character opening tag at the start and 8 characters of content, ini is 6 and fim is
  // 15, so substr(7, 8) is returned. An element with nothing inside gives an empty string, not an
  // error.
  return xml.substr(ini + 1, fim - ini - 1);
}

std::string FormarCorpo(const TOperacaoSoap& op, const std::string& elemento, const std::string& declaracao,
                        const std::string& cabecalho, const std::string& mensagem, const TContextoChamada& ctx) {
  // fecha is built as the mirror of abre, with the inner field closing first. The namespace
  // declaration goes on the outer element only.
  std::string abre = "<" + elemento + declaracao + ">", fecha = "</" + elemento + ">";
  if (!op.campoInterno.empty()) {
    abre += "<" + op.campoInterno + ">";
    fecha = "</" + op.campoInterno + ">" + fecha;
  }
  auto campo = [](const std::string& nome, const std::string& conteudo) {
    return "<" + nome + ">" + conteudo + "</" + nome + ">";
  };
  const std::string chave = "<Chave>" + Escapar(ctx.chave) + "</Chave>";
  switch (op.forma) {
    case TFormaCorpo::CdataPar:
      return abre + campo(op.campoCabecalho, Cdata(cabecalho)) + campo(op.campoDados, Cdata(mensagem)) + fecha;
    case TFormaCorpo::EscapadoPar:
      return abre + campo(op.campoCabecalho, Escapar(cabecalho)) + campo(op.campoDados, Escapar(mensagem)) + fecha;
    case TFormaCorpo::EscapadoUnico: return abre + campo(op.campoDados, Escapar(mensagem)) + fecha;
    case TFormaCorpo::CdataUnico: return abre + campo(op.campoDados, Cdata(mensagem)) + fecha;
    case TFormaCorpo::UnicoBruto: return abre + campo(op.campoDados, mensagem) + fecha;
    case TFormaCorpo::Bruto:
    case TFormaCorpo::BrutoPrefixado: return abre + mensagem + fecha;
    case TFormaCorpo::ChaveConteudo: return abre + chave + ConteudoDoElemento(mensagem, op.raizMensagem) + fecha;
    case TFormaCorpo::ConteudoChave: return abre + ConteudoDoElemento(mensagem, op.raizMensagem) + chave + fecha;
    case TFormaCorpo::BrutoCredenciais:
      return abre + mensagem + campo("username", Escapar(ctx.usuario)) + campo("password", Escapar(ctx.senha)) + fecha;
    // Neither the request element nor its declarations nor campoInterno is used here: the message
    // must bring its own root and namespaces.
    case TFormaCorpo::Direto: return mensagem;
    case TFormaCorpo::Escapado: return abre + Escapar(mensagem) + fecha;
    case TFormaCorpo::Conteudo: return abre + ConteudoDoElemento(mensagem, op.raizMensagem) + fecha;
    case TFormaCorpo::BrutoPar: return abre + campo(op.campoCabecalho, cabecalho) + campo(op.campoDados, mensagem) + fecha;
    case TFormaCorpo::BrutoCabecalho: return abre + cabecalho + mensagem + fecha;
    case TFormaCorpo::BrutoDadosUsuario: return abre + mensagem + cabecalho + fecha;
  }
  // Reached only by a value outside the enumerators; every listed form returns above.
  return {};
}

// ---------------- the path walk ----------------

std::string CaminharResposta(const std::string& corpo, const std::vector<std::string>& caminhos) {
  if (core::trimControl(corpo).empty()) return {};
  // A reply without markup, or an operation without a path, is handed back as received and is not
  // even parsed.
  if (corpo.find('<') == std::string::npos || corpo.find('>') == std::string::npos || caminhos.empty()) return corpo;
  // Elements of earlier documents stay in use while embedded ones are added. A deque leaves its
  // existing items in place on push_back, where a vector could move them.
  std::deque<pdx::XmlDocument> docs;
  try {
    docs.push_back(pdx::XmlDocument::parseUntrusted(corpo));
  } catch (const std::exception& e) {
    throw EZAZiNFSeRespostaIlegivel(std::string("Resposta do webservice recusada: ") + e.what());
  }
  pdx::XmlElement no = docs.back().root();
  if (localFamilia(no.name()) == "a") return corpo;
  // An element holding a document as its text: that document.
  auto embutido = [&](pdx::XmlElement e, bool& doc) -> pdx::XmlElement {
    // doc tells the caller whether the walk has entered another document. An element with child
    // elements, or whose trimmed text does not start with "<", comes back as itself.
    doc = false;
    if (!e || e.firstChild()) return e;
    const std::string t = core::trimControl(e.text());
    if (t.empty() || t.front() != '<') return e;
    // A document that is no XML only because of a bare "&" in a value is read with
    // that "&" as text, as the base reader does; any other fault refuses the answer.
    try {
      docs.push_back(pdx::XmlDocument::parseUntrusted(t));
    } catch (const std::exception& ex) {
      const std::string reparado = tratamento::EscaparEComercialSolto(t);
      bool lido = false;
      // The second parse is tried only if the repair changed something. If it fails too, the error
      // reported is the first one, which concerns the text as the service sent it.
      if (reparado != t) try {
          docs.push_back(pdx::XmlDocument::parseUntrusted(reparado));
          lido = true;
        } catch (const std::exception&) {
        }
      if (!lido) throw EZAZiNFSeRespostaIlegivel(std::string("Documento da resposta recusado: ") + ex.what());
    }
    doc = true;
    return docs.back().root();
  };
  std::size_t i = 0;
  // A path may or may not name the root. With the path R, S and a root R the walk starts at S;
  // with any other root it looks for R among the root's children.
  if (localFamilia(no.name()) == caminhos.front()) i = 1;
  for (; i < caminhos.size(); ++i) {
    bool doc = false;
    pdx::XmlElement atual = embutido(no, doc);
    // An embedded document's own root may be the step itself. If a Return element holds a Lista
    // document as text, the step Lista is met by that root; otherwise the root's children are
    // searched.
    if (doc && localFamilia(atual.name()) == caminhos[i]) {
      no = atual;
      continue;
    }
    pdx::XmlElement prox;
    for (pdx::XmlElement c = atual.firstChild(); c; c = c.nextSibling())
      if (localFamilia(c.name()) == caminhos[i]) {
        prox = c;
        break;
      }
    if (!prox) throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento " + caminhos[i] + ".");
    no = prox;
  }
  bool doc = false;
  // The last element may itself hold a document as text. Then that document is the result, not the
  // element around it.
  pdx::XmlElement fim = embutido(no, doc);
  return (doc ? fim : no).standaloneXml();
}

std::string ChamarOperacao(const TFamiliaSoap& familia, const std::string& servicoNs, TMetodo metodo,
                           const std::string& cabecalho, const std::string& mensagem, const TContextoChamada& ctx,
                           const std::function<std::string(const std::string&, const std::string&,
                                                           const std::vector<std::string>&, const std::string&)>& executar) {
  const TOperacaoSoap* op = familia.Operacao(metodo);
  if (!op) throw EZAZiDFeException(std::string("Serviço ") + rotuloMetodo(metodo) + " não implementado para este provedor.");
  std::string declaracao;
  // Collects the declarations for the envelope, while declaracao collects those for the request
  // element. The service namespace goes to one of the two or, for some forms, to neither.
  std::vector<std::string> ns;
  if (familia.declaracoes)
    for (const std::string& d : familia.declaracoes(ctx.producao)) ns.push_back(d);
  const std::string nsDecl = "=\"" + Escapar(servicoNs) + "\"";
  // The message stands directly in the body here, so there is no request element to carry a
  // service declaration.
  if (op->forma == TFormaCorpo::Direto) {
  } else if (op->forma == TFormaCorpo::Bruto || (familia.prefixo.empty() && op->nsNoElemento)) {
    declaracao = " xmlns" + nsDecl;
  } else if (!familia.prefixo.empty()) {
    if (op->nsNoElemento) declaracao = " xmlns:" + familia.prefixo + nsDecl;
    else ns.push_back("xmlns:" + familia.prefixo + nsDecl);
  }
  for (const std::string& d : op->declaracoesOperacao) ns.push_back(d);
  // Replaces whatever was chosen for the request element above. Declarations already added to the
  // envelope remain.
  if (!op->nsOperacao.empty()) declaracao = " xmlns=\"" + Escapar(op->nsOperacao) + "\"";
  declaracao += op->atributos;
  // With limite 3, up to three RPS use elementoLimitado and four use elemento. A limite of 0 turns
  // the choice off.
  const std::string elemento =
      op->limite > 0 && ctx.quantidadeRps <= op->limite ? op->elementoLimitado : op->elemento;
  // base serves "{sa/}" and ends in one added slash if it had none: "urn:x" becomes "urn:x/". If
  // neither source gives a value it stays empty and no lone slash is sent.
  std::string base = core::trimControl(ctx.soapAction).empty() ? familia.acaoPadrao : core::trimControl(ctx.soapAction);
  if (!base.empty() && base.back() != '/') base += '/';
  // "{op}" is the element actually chosen, without its prefix: "{ns}/{op}" with "urn:x" and
  // "ws:Op" gives "urn:x/Op". "{sa}" takes the configured action untrimmed and without the
  // fallback.
  const std::string acao = trocarTudo(
      trocarTudo(trocarTudo(trocarTudo(op->acao, "{ns}", servicoNs), "{op}", localFamilia(elemento)), "{sa/}", base),
      "{sa}", ctx.soapAction);
  // A header built by the family replaces the one passed in, both for the body forms and for the
  // SOAP Header below.
  const std::string cab = familia.cabecalhoDados ? familia.cabecalhoDados(ctx) : cabecalho;
  std::string corpo = FormarCorpo(*op, elemento, declaracao, cab,
                                  op->comDeclaracao ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + mensagem : mensagem, ctx);
  if (!op->elementoExterno.empty()) corpo = "<" + op->elementoExterno + ">" + corpo + "</" + op->elementoExterno + ">";
  // Steps named by a city-table parameter; an empty step is no step.
  std::vector<std::string> caminhos;
  for (const std::string& c : op->caminhos) {
    std::string passo = c;
    // The length test keeps a bare "{}" as a literal step. A missing lookup function gives an
    // empty step; if all steps drop out, the reply is returned unwalked.
    if (passo.size() > 2 && passo.front() == '{' && passo.back() == '}')
      passo = ctx.parametro ? core::trimControl(ctx.parametro(passo.substr(1, passo.size() - 2))) : std::string();
    if (!passo.empty()) caminhos.push_back(passo);
  }
  // The provider's header has precedence: when it travels in the SOAP Header, the cabecalhoSoap
  // builder is not called.
  const std::string cabecalhoSoap = familia.cabecalhoNoSoap ? cab
                                    : familia.cabecalhoSoap ? familia.cabecalhoSoap(ctx)
                                                            : std::string();
  return CaminharResposta(executar(acao, corpo, ns, cabecalhoSoap), caminhos);
}

// ---------------- the provider ----------------

TZAZiNFSeProviderFamiliaV1::TZAZiNFSeProviderFamiliaV1(TZAZiNFSeX& owner, const TFamiliaSoap& familia)
    : TZAZiNFSeProviderABRASFv1(owner), familia_(familia) {}

// Subclasses set their writer options through ConfigurarGerador, which runs on the finished writer
// before it is handed out. The reader below has no such hook.
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderFamiliaV1::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_ABRASFv1>(*this, nfse);
  ConfigurarGerador(*w);
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderFamiliaV1::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_ABRASFv1>(*this, nfse);
}

// Everything but production reads the homologation settings; unlike UrlDoServico, this does not
// refuse an invalid environment.
std::string TZAZiNFSeProviderFamiliaV1::ServicoNamespace() {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  return (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).NameSpace;
}

std::string TZAZiNFSeProviderFamiliaV1::UrlDoServico(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return EnderecoDoServico(metodo);
}

// The URL is asked for first, so an invalid environment or a missing address raises before a
// transport exists. The namespace and action then come from the settings of that same environment.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderFamiliaV1::CriarServiceClient(TMetodo metodo) {
  const std::string url = UrlDoServico(metodo);
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string sa = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).SoapAction;
  return CriarTransporteFamilia(owner_, metodo, url, familia_, ServicoNamespace(), sa);
}

}  // namespace orvane::dfe::nfse
