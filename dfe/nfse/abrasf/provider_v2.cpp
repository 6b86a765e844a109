/*
 * Writes the request messages of an ABRASF 2.00 provider as text and turns the municipality's
 * answers into notes, result items and recorded errors. A service passes through a Preparar
 * method, which checks the input and works out prefixes and namespaces, then a GerarMsgDados
 * method, which joins the text in ArquivoEnvio, and later a TratarRetorno method, which parses
 * ArquivoRetorno. The response object carries the state between those steps, and for the NFS-e
 * queries its Metodo picks the signing and the answer handling. Refusals gather in r.Erros, which
 * several steps consult before going on. Returned notes are mostly read in full on the side before
 * the component's note list is touched.
 */
#include "dfe/nfse/abrasf/provider_v2.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

// Drops CR and LF wherever they stand, including inside a value: two words parted only by a line
// break come out joined.
std::string a2SemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// Cuts the XML declaration out so that the RPS can be placed inside a larger message, where a
// second declaration would not be well formed. Text before the declaration is kept, and one that
// never closes leaves the text as it was.
std::string a2SemDeclaracao(const std::string& t) {
  std::size_t i = t.find("<?xml");
  if (i == std::string::npos) return t;
  std::size_t f = t.find("?>", i);
  return f == std::string::npos ? t : t.substr(0, i) + t.substr(f + 2);
}

// A value or group the layout gives once (a protocol, a status, a note's number or
// date, the note itself): given twice, which copy the municipality meant cannot be
// told, so the answer is refused naming it rather than its first copy being taken.
pd::XmlElement a2Filho(pd::XmlElement e, std::string_view nome) {
  // An empty element gives an empty one back, so that lookups can be nested without a test at each
  // level: when Nfse is missing, the search for InfNfse inside it simply finds nothing.
  if (!e) return {};
  // Must run before the lookup below, which would otherwise settle for one of the repeated
  // elements without a word.
  leitura::Unicos(e, {nome});
  return e.child(nome);
}

// An absent element and an element with blank content both come back as an empty string; callers
// that must tell them apart use a2Filho.
std::string a2Texto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = a2Filho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

// The RPS and NFS-e numbers as the notes compare them: without the zeros on the left.
std::string a2SemZeros(const std::string& t) {
  // "0012" gives "12", "000" gives "0" and an empty text stays empty, so a number made of zeros is
  // still told apart from a missing one.
  const std::size_t i = t.find_first_not_of('0');
  return i == std::string::npos ? (t.empty() ? t : std::string("0")) : t.substr(i);
}

// One NFS-e of an answer: the RPS it names (series, number) and its own number.
struct A2NfseDoRps {
  std::string serieRps, numeroRps, numeroNfse;
};

// An answer that gives one RPS of the batch two different NFS-e cannot tell which of them
// the RPS became; the text naming them, empty when every RPS has at most one.
std::string a2NfseDobrada(const std::vector<A2NfseDoRps>& v) {
  // Compares each pair once, j starting after i. The text describes the first conflict found and
  // the search ends there.
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = i + 1; j < v.size(); ++j) {
      // A pair is a conflict when the series is equal, the RPS numbers are equal without left
      // zeros and the NFS-e numbers differ. RPS "0012" and "12" of series A with NFS-e 100 and 101
      // conflict; with NFS-e "100" and "00100" they are the same note given twice and pass.
      // Entries without an RPS number are skipped, since they name nothing to compare.
      const A2NfseDoRps &a = v[i], &b = v[j];
      if (a.numeroRps.empty() || a.serieRps != b.serieRps || a2SemZeros(a.numeroRps) != a2SemZeros(b.numeroRps) ||
          a2SemZeros(a.numeroNfse) == a2SemZeros(b.numeroNfse))
        continue;
      return "A resposta traz as NFS-e " + a.numeroNfse + " e " + b.numeroNfse + " para o RPS " + a.numeroRps +
             (a.serieRps.empty() ? std::string() : " série " + a.serieRps) + ": nenhuma foi tomada.";
    }
  return {};
}

// The date alone in year-month-day form, such as 2024-03-05: ten characters and the terminator,
// within the 16 bytes of the buffer. The time of day is dropped.
std::string a2Dia(core::DateTime d) {
  core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

// Asks for a date that is both filled in and later than the default-constructed one, so a zero
// date counts as not given.
bool a2Positiva(core::DateTime d) { return !d.isEmpty() && d > core::DateTime(); }

// Puts the component back to idle before raising: the exception leaves the service at once, and a
// later step would not get the chance to reset the status.
[[noreturn]] void a2NaoImplementado(TZAZiNFSeX& c, const char* passo) {
  c.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
  throw EZAZiDFeException(std::string("Serviço ") + passo + " não implementado para este provedor.");
}

}  // namespace

// ---------------- shared routines ----------------

std::string TZAZiNFSeProviderABRASFv2::Digitos(const std::string& s) {
  // Keeps the ASCII digits alone, so "12.345-6" becomes "123456" and a text without digits becomes
  // empty.
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Works on one input character at a time, so the ampersand of an entity just written is never
// escaped again. An apostrophe passes as it is, which XML allows in element text and in attributes
// held in double quotes. Bytes above ASCII are copied, so UTF-8 text keeps its form.
std::string TZAZiNFSeProviderABRASFv2::Escapar(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  // A value must pass here once only: escaping a text that is already escaped would turn its
  // ampersands into entities a second time.
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// Gives the inner element alone, Cnpj or Cpf; the callers write the CpfCnpj group around it. The
// choice rests on the digit count after punctuation is removed: 14 digits make a Cnpj, any other
// count a Cpf, and no digits give an empty text.
std::string TZAZiNFSeProviderABRASFv2::GetCpfCnpj(const std::string& documento, const std::string& prefixo) {
  const std::string d = Digitos(documento);
  if (d.empty()) return {};
  const std::string n = d.size() == 14 ? "Cnpj" : "Cpf";
  return "<" + prefixo + n + ">" + d + "</" + prefixo + n + ">";
}

// A blank registration leaves the element out altogether instead of sending it empty. Letters and
// punctuation are kept, since the value is trimmed and escaped but not reduced to digits.
std::string TZAZiNFSeProviderABRASFv2::GetInscMunicipal(const std::string& im, const std::string& prefixo) {
  const std::string v = core::trimControl(im);
  if (v.empty()) return {};
  return "<" + prefixo + "InscricaoMunicipal>" + Escapar(v) + "</" + prefixo + "InscricaoMunicipal>";
}

// Replaces the issuer's password, secret phrase and access keys by asterisks in a text about to be
// stored. It works on a copy, so the message that goes to the service keeps the real values.
std::string TZAZiNFSeProviderABRASFv2::MascararSegredos(const std::string& texto) const {
  std::string t = texto;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  for (const std::string* segredo : {&e.WSSenha, &e.WSFraseSecr, &e.WSChaveAcesso, &e.WSChaveAutoriz}) {
    const std::string v = core::trimControl(*segredo);
    // A blank value has nothing to look for, and one of one or two characters would match ordinary
    // text all over the document and ruin the copy.
    if (v.size() < 3) continue;
    // Both forms are needed: inside XML a password such as a&b stands with its ampersand escaped,
    // and a search for the plain form alone would miss it.
    for (const std::string& forma : {v, Escapar(v)}) t = core::replaceAll(std::move(t), forma, "********");
  }
  return t;
}

// Both values are read from the settings at each call, so a change of issuer counts from the next
// message on. The CNPJ comes back as digits; the registration comes back as configured and is
// trimmed where it is written.
std::string TZAZiNFSeProviderABRASFv2::CNPJ() const { return Digitos(owner_.Configuracoes.Geral.Emitente.CNPJ); }
std::string TZAZiNFSeProviderABRASFv2::IM() const { return owner_.Configuracoes.Geral.Emitente.InscMun; }

// Recognizes an entry that carries L000 along with a text or a correction; ProcessarMensagemErros
// files it among the alerts. The code is searched inside the field, so extra characters around it
// do not matter.
bool TZAZiNFSeProviderABRASFv2::TemCodigoL000(const std::string& codigo, const std::string& mensagem,
                                              const std::string& correcao) {
  return (!mensagem.empty() || !correcao.empty()) && codigo.find("L000") != std::string::npos;
}

// True for what ProcessarMensagemErros files as an error, despite the word in the name. An L000
// entry is refused here whatever else it holds, so one without text or correction matches neither
// test and is dropped.
bool TZAZiNFSeProviderABRASFv2::TemCodigoL000Alerta(const std::string& codigo, const std::string& mensagem,
                                                    const std::string& correcao) {
  // A code the service sends is never a silent success, with or without a text.
  if (codigo.find("L000") != std::string::npos) return false;
  return !codigo.empty() || !mensagem.empty() || !correcao.empty();
}

// ---------------- settings ----------------

void TZAZiNFSeProviderABRASFv2::Configuracao() {
  // The base settings come first, because the lines below overwrite part of them; called last, it
  // could undo the choices of this layout.
  TZAZiNFSeXProvider::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Layout = TLayout::loABRASF;
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  // The second switch decides whether PrepararConsultaNFSeporFaixa repeats the final number when
  // the range holds a single note; off, the element is left out.
  g.ConsultaPorFaixa = true;
  g.ConsultaPorFaixaPreencherNumNfseFinal = false;
  // The switches not named here keep the defaults of the structure; only the services listed are
  // turned on.
  TZAZiVOZuZOzadevarDispobilizados s;
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps =
      s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.CancelarNfse =
          s.SubstituirNfse = true;
  g.ServicosDisponibilizados = s;
  TConfigMsgDados& m = ConfigMsgDados();
  // Gives every message element the same namespace, which is what lets RegraNameSpace get by with
  // one declaration. A derived family that changes just some of them enters its branch for two
  // namespaces.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns = kNamespaceABRASF;
  TConfigWebServices& w = ConfigWebServices();
  // PrepararEmitir joins these into the attribute of the batch: versao="2.00". An empty
  // AtribVerLote would leave the attribute out.
  w.VersaoDados = w.VersaoAtrib = "2.00";
  w.AtribVerLote = "versao";
  // RpsDaNota hands these two names to the signer, and AjustarTagRps compares the start tag with
  // DocElemento. Both have to match what the RPS writer produces.
  m.XmlRps.InfElemento = "InfDeclaracaoPrestacaoServico";
  m.XmlRps.DocElemento = "Rps";
  // The header in the layout's namespace, as its schema declares it.
  m.DadosCabecalho = std::string("<cabecalho versao=\"2.00\" xmlns=\"") + kNamespaceABRASF +
                     "\"><versaoDados>2.00</versaoDados></cabecalho>";
  // Off, the LoteRps element carries no declaration of its own and takes the one of the message
  // root.
  m.GerarNSLoteRps = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderABRASFv2::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_ABRASFv2>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderABRASFv2::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_ABRASFv2>(*this, nfse);
}

std::filesystem::path TZAZiNFSeProviderABRASFv2::GetSchemaPath() { return PastaSchemas(); }

// Checks ArquivoEnvio against the schema of the method and records the outcome in r.Erros. It
// raises nothing for a refused document or a schema that fails to load; the caller has to look at
// the error count.
void TZAZiNFSeProviderABRASFv2::ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  const TConfigSchemas& c = ConfigSchemas();
  if (!c.Validar) return;
  const std::string& nome = c.Schema(metodo);
  // Three asterisks in the schema table mark a method without a service in this provider, so the
  // request is refused before any file is looked for.
  if (nome == "***") {
    AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    return;
  }
  const std::filesystem::path arquivo = GetSchemaPath() / nome;
  std::error_code ec;
  // The error-code form of the test does not throw on a path that cannot be read; such a path
  // counts as a missing file. An empty name has to be tested apart, since the path would then be
  // the folder itself.
  if (nome.empty() || !std::filesystem::is_regular_file(arquivo, ec)) return SemArquivoDeSchema(r, metodo, arquivo);
  // A schema that does not load and a document that does not parse end as the same X800 as a
  // refused document, so the message is not taken as checked in any of these cases.
  try {
    pd::SchemaCheck check = pd::XmlSchema::load(arquivo)->validate(r.ArquivoEnvio);
    if (!check.valid)
      AdicionarErro(r, "X800",
                    "Erro de Validação: " + (check.message.empty() ? std::string("mensagem recusada") : check.message));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X800", std::string("Erro de Validação: ") + e.what());
  }
}

// ---------------- message building ----------------

void TZAZiNFSeProviderABRASFv2::RegraNameSpace(const TDocElement& e, TNFSeParamsResponse& p,
                                               const TDocElement* comparar) {
  // Fills three fields of p: Prefixo for the elements of the message, Prefixo2 for those of the
  // types, and NameSpace with the declarations for the root. With Prefixo "a", PrefixoTS "b",
  // message namespace M and RPS namespace R, the prefixes become "a:" and "b:", and the root
  // declares a as M and b as R.
  const TConfigMsgDados& m = ConfigMsgDados();
  // Cleared first because the lines below append to NameSpace and leave the prefixes alone on some
  // paths; a reused p would keep old values.
  p.Prefixo.clear();
  p.Prefixo2.clear();
  p.NameSpace.clear();
  if (!e.xmlns.empty()) {
    if (!m.Prefixo.empty()) {
      // Each declaration starts with a space, so it can be set right after an element name.
      p.NameSpace = " xmlns:" + m.Prefixo + "=\"" + e.xmlns + "\"";
      p.Prefixo = m.Prefixo + ":";
    } else {
      p.NameSpace = " xmlns=\"" + e.xmlns + "\"";
    }
  }
  const std::string& nsRps = m.XmlRps.xmlns;
  // The comparison may use another element than the one being written: the send passes LoteRps, so
  // the synchronous and single messages decide on the second declaration by the batch's namespace.
  const std::string& nsE = comparar ? comparar->xmlns : e.xmlns;
  if (nsRps.empty()) return;
  // A second declaration is added only when at least one prefix is set. With neither, both
  // declarations would be a plain xmlns on the same element, and XML refuses a repeated attribute.
  if (nsRps != nsE && (!m.Prefixo.empty() || !m.PrefixoTS.empty())) {
    if (!m.PrefixoTS.empty()) {
      p.NameSpace += " xmlns:" + m.PrefixoTS + "=\"" + nsRps + "\"";
      p.Prefixo2 = m.PrefixoTS + ":";
    } else {
      // With only the message prefix set, the types take the default namespace and their elements
      // are written without a prefix.
      p.NameSpace += " xmlns=\"" + nsRps + "\"";
    }
  } else if (!m.PrefixoTS.empty()) {
    p.Prefixo2 = m.PrefixoTS + ":";
  }
}

// Rewrites the first start tag without its attributes, since the enclosing message carries the
// declarations. With PrefixoTS "tc", a start tag tc:Rps holding an xmlns attribute becomes a bare
// tc:Rps. The closing tag is untouched, so the writer must already have used the same prefix.
std::string TZAZiNFSeProviderABRASFv2::AjustarTagRps(const std::string& rps) {
  const std::string& doc = ConfigMsgDados().XmlRps.DocElemento;
  const std::string pts = ConfigMsgDados().PrefixoTS.empty() ? "" : ConfigMsgDados().PrefixoTS + ":";
  std::size_t i = rps.find('<');
  // Steps over a declaration, a processing instruction or a comment ahead of the root, none of
  // which is the tag looked for.
  while (i != std::string::npos && (rps.compare(i, 2, "<?") == 0 || rps.compare(i, 4, "<!--") == 0))
    i = rps.find('<', i + 1);
  if (i == std::string::npos) return rps;
  const std::size_t f = rps.find('>', i);
  if (f == std::string::npos) return rps;
  std::string nome = rps.substr(i + 1, f - i - 1);
  // Cuts the tag text at the first space, tab or slash, leaving the qualified name; the prefix is
  // then taken off for the comparison.
  nome = nome.substr(0, nome.find_first_of(" \t/"));
  const std::size_t c = nome.find(':');
  // When the first element is not the RPS, the text goes back unchanged instead of an unrelated
  // tag being replaced.
  if ((c == std::string::npos ? nome : nome.substr(c + 1)) != doc) return rps;
  return rps.substr(0, i) + "<" + pts + "Rps>" + rps.substr(f + 1);
}

// Takes a note from data to the fragment for the message: written, declaration and line breaks
// removed, signed if asked, saved, start tag made plain. A failed signature shows in r.Erros, so
// callers look there before they use the returned text.
std::string TZAZiNFSeProviderABRASFv2::RpsDaNota(TNFSeWebserviceResponse& r, TNotaFiscal& nota, bool assinar) {
  nota.GerarXML();
  // The line breaks go before the signing, because a signature covers the exact characters and
  // removing them from signed content afterwards would invalidate it.
  std::string xml = a2SemQuebras(a2SemDeclaracao(nota.XmlRps));
  if (assinar) {
    const std::string pts = ConfigMsgDados().PrefixoTS.empty() ? "" : ConfigMsgDados().PrefixoTS + ":";
    // The last argument is the name of the identifying attribute: the configured one when
    // IncluirURI is on, the literal ID otherwise.
    xml = Assinar(r, xml, pts + ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento,
                  ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID"));
  }
  // The copy kept of the RPS never holds the company's keys or password in clear.
  nota.XmlRps = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + MascararSegredos(xml);
  SalvarXmlRps(nota);
  // Built from the unmasked text, so what is sent differs from the copy kept in the note both in
  // the masked values and in the start tag.
  return AjustarTagRps(xml);
}

// ---------------- send ----------------

void TZAZiNFSeProviderABRASFv2::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The count checks do not stop at the first failure, so the caller gets all the refusals
  // together. With a blank batch number and no notes, both X111 and X002 are recorded.
  const int n = static_cast<int>(notas.Count());
  if (core::trimControl(r.NumeroLote).empty()) AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (n > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " RPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(n));
  // The minimum belongs to batches; a single send is one RPS by nature and would fail any minimum
  // above one.
  if (r.ModoEnvio != TmodoEnvio::meUnitario && n < r.MinRps)
    AdicionarErro(r, "X005", "Conjunto de RPS transmitidos (mínimo de " + std::to_string(r.MinRps) + " RPS)" +
                                 ". Quantidade atual: " + std::to_string(n));
  // Left before any RPS is generated, so a refused send changes no note and saves no file.
  if (r.Erros.Count() > 0) return;
  const TConfigMsgDados& m = ConfigMsgDados();
  // The same mode test is repeated further down to choose the method given to ConcluirMensagem.
  // The two have to agree, or the message would be finished under the rules of another service.
  const TDocElement& e = r.ModoEnvio == TmodoEnvio::meLoteSincrono ? m.LoteRpsSincrono
                         : r.ModoEnvio == TmodoEnvio::meUnitario   ? m.GerarNFSe
                                                                   : m.LoteRps;
  TNFSeParamsResponse p;
  RegraNameSpace(e, p, &m.LoteRps);
  p.TagEnvio = e.DocElemento;
  const TConfigAssinar& a = ConfigAssinar();
  // The batch modes, meTeste among them, follow the Rps signing switch; the single send has its
  // own switch, RpsGerarNFSe.
  const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono ||
                    r.ModoEnvio == TmodoEnvio::meTeste;
  const bool assinar = (a.Rps && lote) || (a.RpsGerarNFSe && r.ModoEnvio == TmodoEnvio::meUnitario);
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    lista += RpsDaNota(r, notas[i], assinar);
    // Stops at the first RPS with an error, so no message is assembled around a missing signature.
    if (r.Erros.Count() > 0) return;
  }
  p.NameSpace2 = m.GerarNSLoteRps ? p.NameSpace : std::string();
  const TConfigWebServices& w = ConfigWebServices();
  // Built with its leading space, as in " versao=2.00" with the value in quotes, so
  // GerarMsgDadosEmitir can join it to the tag; empty when no attribute name is configured.
  p.Versao = w.AtribVerLote.empty() ? std::string() : " " + w.AtribVerLote + "=\"" + w.VersaoDados + "\"";
  p.IdAttr = DefinirIDLote(r.NumeroLote);
  p.Xml = a2SemQuebras(lista);
  GerarMsgDadosEmitir(r, p);
  ConcluirMensagem(r, r.ModoEnvio == TmodoEnvio::meLoteSincrono ? TMetodo::tmRecepcionarSincrono
                      : r.ModoEnvio == TmodoEnvio::meUnitario  ? TMetodo::tmGerar
                                                               : TMetodo::tmRecepcionar);
  // Taken after ConcluirMensagem, so the note list keeps the message in the state that step left
  // it.
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

// Joins the message from the parts PrepararEmitir left in p. The outer elements take the message
// prefix and the inner fields the type prefix; all the optional parts (namespace, identifier,
// version) are either empty or start with a space.
void TZAZiNFSeProviderABRASFv2::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  // The single send has no batch around it: the RPS sits directly in the root, with no batch
  // number, issuer or quantity.
  if (r.ModoEnvio == TmodoEnvio::meUnitario || r.ModoEnvio == TmodoEnvio::meAutomatico) {
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + p.Xml + "</" + m + p.TagEnvio + ">";
    return;
  }
  std::string prestador = "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t);
  // The issuer's fields stand directly in LoteRps or inside a Prestador group, as the family's
  // switch says; the content is the same in both.
  if (ConfigMsgDados().GerarPrestadorLoteRps) prestador = "<" + t + "Prestador>" + prestador + "</" + t + "Prestador>";
  // QuantidadeRps is counted from the component's note list and ListaRps comes from p.Xml. They
  // agree because PrepararEmitir adds one fragment for each note of that list.
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + "<" + m + "LoteRps" + p.NameSpace2 + p.IdAttr +
                   p.Versao + ">" + "<" + t + "NumeroLote>" + Escapar(r.NumeroLote) + "</" + t + "NumeroLote>" +
                   prestador + "<" + t + "QuantidadeRps>" + std::to_string(owner_.NotasFiscais.Count()) + "</" + t +
                   "QuantidadeRps>" + "<" + t + "ListaRps>" + p.Xml + "</" + t + "ListaRps>" + "</" + m +
                   "LoteRps>" + "</" + m + p.TagEnvio + ">";
}

// Opens the answer for the TratarRetorno methods, which leave at once on false. An empty answer
// gives X201 and one that does not parse gives X999, so the parse exception does not reach them.
// The document is owned by the caller because the elements taken from it are used after this
// returns.
bool TZAZiNFSeProviderABRASFv2::AbrirResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  return static_cast<bool>(d.root());
}

TNotaFiscal& TZAZiNFSeProviderABRASFv2::CarregarXmlNFSe(const std::string& xml, const std::string& numeroRps,
                                                        const std::string& numeroNFSe, const std::string& serieRps) {
  // Read aside first: a document that cannot be read leaves every note as it was, and
  // adds none.
  ConferirXmlNFSe(xml);
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The note is looked for by RPS number, then by NFS-e number, and a new one is added only when
  // both fail. The RPS goes first because a note just sent may not have its NFS-e number yet.
  TNotaFiscal* n = numeroRps.empty() ? nullptr : notas.FindByRps(numeroRps);
  // Two RPS of one number in different series: the one of the answer's series.
  const std::string serie = core::trimControl(serieRps);
  // With RPS 12 loaded in series A and B, a search by number may find A while the answer speaks of
  // B; the loop then looks for the note with both the number and the series. An answer without a
  // series leaves the first find as it is.
  if (n && !serie.empty() && core::trimControl(n->NFSe().IdentificacaoRps.Serie) != serie) {
    const std::string numero = a2SemZeros(digitsOf(numeroRps));
    for (std::size_t i = 0; i < notas.Count(); ++i) {
      const TIdentificacaoRps& id = notas[i].NFSe().IdentificacaoRps;
      if (core::trimControl(id.Serie) == serie && a2SemZeros(digitsOf(id.Numero)) == numero) {
        n = &notas[i];
        break;
      }
    }
  }
  if (!n && !numeroNFSe.empty()) n = notas.FindByNFSe(numeroNFSe);
  if (!n) n = &notas.New();
  n->SetXmlNfse(xml);
  // The note now has the service's own document, so its outcome is no longer in doubt.
  n->SituacaoDesconhecida = false;
  SalvarXmlNfse(*n);
  return *n;
}

// Reads each NFS-e into a throwaway note for the sole purpose of letting a damaged value raise its
// exception. Nothing read here is kept, so a failure halfway leaves the component's notes as they
// were.
void TZAZiNFSeProviderABRASFv2::ConferirNFSesRetornadas(const std::vector<pd::XmlElement>& comps) {
  for (const pd::XmlElement& comp : comps) {
    TNFSe prova;
    TtpXML tipo = TtpXML::txmlNFSe;
    std::string tratado;
    LerXML(comp.standaloneXml(), prova, tipo, tratado);
  }
}

void TZAZiNFSeProviderABRASFv2::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  pd::XmlElement raiz = d.root();
  // Runs before the lists are looked for, since the tests below depend on whether the service
  // already explained its refusal.
  ProcessarMensagemErros(raiz, r);
  // The receipt date of the batch; for the modes that return notes it is replaced further down by
  // the emission date of the note.
  r.Data = LerDataResposta(a2Texto(raiz, "DataRecebimento"), "DataRecebimento");
  r.Protocolo = a2Texto(raiz, "Protocolo");
  // The asynchronous modes end here: their answer is a receipt, and the notes come later through
  // the batch query with this protocol.
  if (r.ModoEnvio != TmodoEnvio::meLoteSincrono && r.ModoEnvio != TmodoEnvio::meUnitario) {
    // A batch answer without refusals and without a protocol received nothing that could be queried.
    if (r.Erros.Count() == 0 && core::trimControl(r.Protocolo).empty())
      AdicionarErro(r, "X101", "Número do Protocolo não informado.", "Consulte o lote ou o RPS antes de reenviar.");
    return;
  }
  pd::XmlElement lista = a2Filho(raiz, "ListaNfse");
  if (!lista) {
    // Refused with its messages: the missing list says nothing more.
    if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    return;
  }
  // The list may carry messages of its own beside the notes, apart from those at the root.
  ProcessarMensagemErros(lista, r);
  std::vector<pd::XmlElement> comps = lista.children("CompNfse");
  if (comps.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  // Every NFS-e of the answer is read before any is taken: an answer with one damaged
  // NFS-e loads no note and writes no file.
  struct Lida {
    // The element and the values already taken from it, kept until the whole answer has been
    // checked.
    pd::XmlElement comp;
    std::string chave, numero, verificacao, numRps, serieRps;
    core::DateTime data;
  };
  std::vector<Lida> lidas;
  for (pd::XmlElement comp : comps) {
    pd::XmlElement inf = a2Filho(a2Filho(comp, "Nfse"), "InfNfse");
    // The declaration group is looked for by its own name and then under Rps, as the services do
    // not all name it alike.
    pd::XmlElement bloco = a2Filho(inf, "DeclaracaoPrestacaoServico");
    if (!bloco) bloco = a2Filho(inf, "Rps");
    pd::XmlElement decl = a2Filho(bloco, "InfDeclaracaoPrestacaoServico");
    if (!inf || !decl) {
      // An answer that names no NFS-e is never taken for an issued one.
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    Lida l{comp, a2Texto(inf, "ChaveAcesso"), a2Texto(inf, "Numero"), a2Texto(inf, "CodigoVerificacao"), {}, {},
           LerDataResposta(a2Texto(inf, "DataEmissao"), "DataEmissao")};
    // An RPS group is optional, and a note without one keeps empty RPS number and series. A group
    // that is there but lacks its identification refuses the whole answer.
    if (pd::XmlElement rps = a2Filho(decl, "Rps")) {
      pd::XmlElement id = a2Filho(rps, "IdentificacaoRps");
      if (!id) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      l.numRps = a2Texto(id, "Numero");
      l.serieRps = a2Texto(id, "Serie");
    }
    lidas.push_back(std::move(l));
  }
  std::vector<A2NfseDoRps> doRps;
  for (const Lida& l : lidas) doRps.push_back({l.serieRps, l.numRps, l.numero});
  // Checked before any note is loaded: otherwise the second NFS-e would be stored over the first
  // in the same note, the RPS being the first key of the search.
  if (const std::string dobrada = a2NfseDobrada(doRps); !dobrada.empty()) {
    AdicionarErro(r, "X203", dobrada, "Consulte o RPS antes de enviá-lo de novo.");
    return;
  }
  // The last check that can raise before the loop below starts to change notes, result items and
  // files.
  ConferirNFSesRetornadas(comps);
  for (const Lida& l : lidas) {
    // The fields of r are overwritten on each turn, so with several NFS-e they end with the last
    // one. The complete set is in r.Resumos, one item per NFS-e.
    r.ChaveNotaNacional = l.chave;
    r.NumeroNota = l.numero;
    r.CodigoVerificacao = l.verificacao;
    r.Data = l.data;
    TNFSeResumoCollectionItem& item = r.Resumos.New();
    item.NumeroNota = r.NumeroNota;
    item.CodigoVerificacao = r.CodigoVerificacao;
    item.NumeroRps = l.numRps;
    item.SerieRps = l.serieRps;
    item.ChaveDFe = r.ChaveNotaNacional;
    item.Data = r.Data;
    TNotaFiscal& n = CarregarXmlNFSe(l.comp.standaloneXml(), l.numRps, r.NumeroNota, l.serieRps);
    item.NomeArq = n.NomeArq;
  }
}

// ---------------- refused services ----------------

void TZAZiNFSeProviderABRASFv2::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
  // The layout configured here has no separate batch status query; TratarRetornoConsultaLoteRps
  // reads the status from the batch query's answer.
  a2NaoImplementado(owner_, "Preparar Consulta Situacao");
}
void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
  throw EZAZiDFeException("Serviço Tratar Retorno Consulta Situacao não implementado para este provedor.");
}
void TZAZiNFSeProviderABRASFv2::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) {
  a2NaoImplementado(owner_, "Preparar Consulta Link NFSe");
}
void TZAZiNFSeProviderABRASFv2::PrepararGerarToken(TNFSeGerarTokenResponse&) {
  a2NaoImplementado(owner_, "Preparar Gerar Token");
}
void TZAZiNFSeProviderABRASFv2::PrepararEnviarEvento(TNFSeEnviarEventoResponse&) {
  a2NaoImplementado(owner_, "Preparar Enviar Evento");
}
void TZAZiNFSeProviderABRASFv2::PrepararConsultarEvento(TNFSeConsultarEventoResponse&) {
  a2NaoImplementado(owner_, "Preparar Consultar Evento");
}
void TZAZiNFSeProviderABRASFv2::PrepararConsultarDFe(TNFSeConsultarDFeResponse&) {
  a2NaoImplementado(owner_, "Preparar Consultar DFe");
}
void TZAZiNFSeProviderABRASFv2::PrepararConsultarParam(TNFSeConsultarParamResponse&) {
  a2NaoImplementado(owner_, "Preparar Consultar Param");
}
void TZAZiNFSeProviderABRASFv2::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) {
  a2NaoImplementado(owner_, "Preparar Consultar Seq Rps");
}
void TZAZiNFSeProviderABRASFv2::PrepararObterDANFSE(TNFSeObterDANFSEResponse&) {
  a2NaoImplementado(owner_, "Preparar Obter Danfse");
}

// ---------------- batch query ----------------

void TZAZiNFSeProviderABRASFv2::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // The protocol is what the query is made by, so without one nothing is written or sent.
  if (core::trimControl(r.Protocolo).empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    return;
  }
  TNFSeParamsResponse p;
  RegraNameSpace(ConfigMsgDados().ConsultarLote, p);
  p.TagEnvio = ConfigMsgDados().ConsultarLote.DocElemento;
  GerarMsgDadosConsultaLoteRps(r, p);
  ConcluirMensagem(r, TMetodo::tmConsultarLote);
}

// The protocol is always written; the batch number follows only for families that turn
// UsarNumLoteConsLote on.
void TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r,
                                                             TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + "<" + m + "Prestador>" + "<" + t + "CpfCnpj>" +
                   GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) + "</" + m +
                   "Prestador>" + "<" + m + "Protocolo>" + Escapar(r.Protocolo) + "</" + m + "Protocolo>" +
                   (ConfigMsgDados().UsarNumLoteConsLote
                        ? "<" + m + "NumeroLote>" + Escapar(r.NumeroLote) + "</" + m + "NumeroLote>"
                        : std::string()) +
                   "</" + m + p.TagEnvio + ">";
}

// Declared ahead because NfsesDosRps, just below, uses it before its definition.
static bool IdentificacaoRetornada(pd::XmlElement comp, bool lote, pd::XmlElement& inf, pd::XmlElement& id);

// The RPS each NFS-e of a batch's answer names, with the NFS-e's number.
static std::vector<A2NfseDoRps> NfsesDosRps(const std::vector<pd::XmlElement>& comps) {
  std::vector<A2NfseDoRps> v;
  for (pd::XmlElement comp : comps) {
    pd::XmlElement inf, id;
    // An NFS-e whose structure cannot be followed is left out here without an error; the batch
    // handling has already refused such an answer through NotasRetornadasLegiveis.
    if (IdentificacaoRetornada(comp, true, inf, id))
      v.push_back({a2Texto(id, "Serie"), a2Texto(id, "Numero"), a2Texto(inf, "Numero")});
  }
  return v;
}

void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // Set before anything can fail, so an answer that cannot be opened leaves this value and not one
  // from an earlier use of r.
  r.Situacao = "3";
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  pd::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  // The status comes under either of two names. What the service gives stays when the method
  // leaves early, and "4" replaces it once all the notes have been taken.
  r.Situacao = a2Texto(raiz, "Situacao");
  if (r.Situacao.empty()) r.Situacao = a2Texto(raiz, "SituacaoLoteRps");
  pd::XmlElement lista = a2Filho(raiz, "ListaNfse");
  if (!lista) {
    if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    return;
  }
  ProcessarMensagemErros(lista, r);
  std::vector<pd::XmlElement> comps = lista.children("CompNfse");
  if (comps.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  // The two checks that follow need this order: this one makes sure that each NFS-e can be
  // followed to its declaration, and the next compares the RPS they name. Both run before the loop
  // touches a note.
  if (!NotasRetornadasLegiveis(comps, true)) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  if (const std::string dobrada = a2NfseDobrada(NfsesDosRps(comps)); !dobrada.empty()) {
    AdicionarErro(r, "X203", dobrada, "Consulte o RPS antes de enviá-lo de novo.");
    return;
  }
  for (pd::XmlElement comp : comps) {
    // Goes before PreencherNotaRetornada, which copies the status text this call leaves in r into
    // the result item.
    LerNfseCancelamento(comp, r);
    LerNfseSubstituidora(comp, r);
    if (!a2Filho(comp, "Nfse") || !PreencherNotaRetornada(comp, r, true)) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
  }
  r.Situacao = "4";
}

// The RPS identification of a returned NFS-e; false when the NFS-e names none.
static bool IdentificacaoRetornada(pd::XmlElement comp, bool lote, pd::XmlElement& inf, pd::XmlElement& id) {
  inf = a2Filho(a2Filho(comp, "Nfse"), "InfNfse");
  if (!inf) return false;
  // A batch answer may give the identification directly in InfNfse; that place is tried first and
  // the declaration is the fallback. The other queries go straight to the declaration.
  id = lote ? a2Filho(inf, "IdentificacaoRps") : pd::XmlElement();
  if (!id) {
    pd::XmlElement bloco = a2Filho(inf, "DeclaracaoPrestacaoServico");
    if (!bloco) bloco = a2Filho(inf, "Rps");
    pd::XmlElement decl = a2Filho(bloco, "InfDeclaracaoPrestacaoServico");
    if (!decl) return false;
    // The result is true even when this finds nothing: id is then empty and callers read an empty
    // RPS number and series. False is kept for a missing InfNfse or a missing declaration.
    id = a2Filho(a2Filho(decl, "Rps"), "IdentificacaoRps");
  }
  return true;
}

// Has two ways of refusing: false when the structure is incomplete, which the callers record as
// X203, and an exception when a value does not read. Neither leaves a note changed, so callers run
// it over the whole list before taking the first NFS-e.
bool TZAZiNFSeProviderABRASFv2::NotasRetornadasLegiveis(const std::vector<pd::XmlElement>& comps, bool lote) {
  for (pd::XmlElement comp : comps) {
    pd::XmlElement inf, id;
    if (!IdentificacaoRetornada(comp, lote, inf, id)) return false;
    LerDataResposta(a2Texto(inf, "DataEmissao"), "DataEmissao");  // throws, naming the element
  }
  // The notes themselves are read aside: a damaged value throws before any note is taken.
  ConferirNFSesRetornadas(comps);
  return true;
}

// Adds a result item for one NFS-e and loads its XML into the matching note. False comes back
// before the item is created, so a refused NFS-e leaves no half-filled item. The duplicate and
// readability checks are left to the caller.
bool TZAZiNFSeProviderABRASFv2::PreencherNotaRetornada(pd::XmlElement comp, TNFSeWebserviceResponse& r, bool lote) {
  pd::XmlElement inf, id;
  if (!IdentificacaoRetornada(comp, lote, inf, id)) return false;
  TNFSeResumoCollectionItem& item = r.Resumos.New();
  item.NumeroNota = a2Texto(inf, "Numero");
  item.CodigoVerificacao = a2Texto(inf, "CodigoVerificacao");
  item.Data = LerDataResposta(a2Texto(inf, "DataEmissao"), "DataEmissao");
  item.NumeroRps = a2Texto(id, "Numero");
  item.SerieRps = a2Texto(id, "Serie");
  item.ChaveDFe = a2Texto(inf, "ChaveAcesso");
  item.Situacao = r.DescSituacao;
  // Passes the series along with the number so that CarregarXmlNFSe can tell apart two RPS with
  // the same number.
  TNotaFiscal& n = CarregarXmlNFSe(comp.standaloneXml(), item.NumeroRps, item.NumeroNota, item.SerieRps);
  item.NomeArq = n.NomeArq;
  // The link is taken from the note once its XML has been read, not from the answer's elements. In
  // r the last link that is not empty remains.
  item.Link = n.NFSe().Link;
  if (!item.Link.empty()) r.Link = item.Link;
  return true;
}

// ---------------- query by RPS ----------------

void TZAZiNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // Only the number is required here; series and type are written as they come, blank or not.
  if (core::trimControl(r.NumeroRps).empty()) {
    AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
    return;
  }
  TNFSeParamsResponse p;
  RegraNameSpace(ConfigMsgDados().ConsultarNFSeRps, p);
  p.TagEnvio = ConfigMsgDados().ConsultarNFSeRps.DocElemento;
  GerarMsgDadosConsultaNFSeporRps(r, p);
  ConcluirMensagem(r, TMetodo::tmConsultarNFSePorRps);
}

void TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r,
                                                                TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + "<" + m + "IdentificacaoRps>" + "<" + t + "Numero>" +
                   Escapar(r.NumeroRps) + "</" + t + "Numero>" + "<" + t + "Serie>" + Escapar(r.SerieRps) + "</" +
                   t + "Serie>" + "<" + t + "Tipo>" + Escapar(r.TipoRps) + "</" + t + "Tipo>" + "</" + m +
                   "IdentificacaoRps>" + "<" + m + "Prestador>" + "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) +
                   "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) + "</" + m + "Prestador>" + "</" + m +
                   p.TagEnvio + ">";
}

void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  pd::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  // The query names one RPS: its answer holds one NFS-e, and two are not told apart.
  pd::XmlElement lista = a2Filho(raiz, "ListaNfse");
  // Takes the note from inside ListaNfse when the list exists and directly from the root
  // otherwise, so both forms of answer are read by the same code.
  pd::XmlElement comp = a2Filho(lista ? lista : raiz, "CompNfse");
  if (!comp) {
    if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  LerNfseCancelamento(comp, r);
  LerNfseSubstituidora(comp, r);
  pd::XmlElement inf = a2Filho(a2Filho(comp, "Nfse"), "InfNfse");
  if (!inf) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  r.NumeroNota = a2Texto(inf, "Numero");
  r.CodigoVerificacao = a2Texto(inf, "CodigoVerificacao");
  r.Data = LerDataResposta(a2Texto(inf, "DataEmissao"), "DataEmissao");
  pd::XmlElement bloco = a2Filho(inf, "DeclaracaoPrestacaoServico");
  if (!bloco) bloco = a2Filho(inf, "Rps");
  // With no declaration or no RPS group the nested lookups give an empty element, and both the
  // status and the RPS number below are read as absent.
  pd::XmlElement rps = a2Filho(a2Filho(bloco, "InfDeclaracaoPrestacaoServico"), "Rps");
  // The status is a code of the family's list (the layout's "1" and "2", or a family's
  // own texts), told as the layout's number; any other text refuses the answer, named,
  // before any note takes it.
  if (const std::string status = a2Texto(rps, "Status"); rps && !status.empty()) {
    bool ok = false;
    const TStatusRPS s = StrToStatusRPS(ok, status);
    if (!ok) interchange::ini::unreadableCode(status, "Status");
    // Converted through the enumeration and back, so a family's own text ends as the layout's
    // number before it is stored as an integer.
    r.Status = leitura::Inteiro(TZAZiNFSeXProvider::StatusRPSToStr(s), "Status");
  }
  const std::string numRps = a2Texto(a2Filho(rps, "IdentificacaoRps"), "Numero");
  // When the answer does not name its RPS, the number asked for stands in for it, so the note that
  // was queried is found instead of a new one being added.
  CarregarXmlNFSe(comp.standaloneXml(), numRps.empty() ? r.NumeroRps : numRps, r.NumeroNota);
}

// ---------------- NFS-e queries ----------------

void TZAZiNFSeProviderABRASFv2::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  TInfConsultaNFSe& i = r.InfConsultaNFSe;
  switch (i.tpConsulta) {
    case TtpConsulta::tcPorNumero:
    case TtpConsulta::tcPorFaixa:
      // A query by number is sent as a range, whose final number may be left out.
      r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
      return PrepararConsultaNFSeporFaixa(r);
    case TtpConsulta::tcPorPeriodo:
      // The range query holds no dates: a period goes as the query of the services
      // provided in that period, and without both dates it is not sent.
      if (!a2Positiva(i.DataInicial) || !a2Positiva(i.DataFinal)) break;
      r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
      return PrepararConsultaNFSeServicoPrestado(r);
    case TtpConsulta::tcServicoPrestado:
      r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
      return PrepararConsultaNFSeServicoPrestado(r);
    case TtpConsulta::tcServicoTomado:
      r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
      return PrepararConsultaNFSeServicoTomado(r);
    case TtpConsulta::tcPorChave: r.Metodo = TMetodo::tmConsultarNFSePorChave; break;
    default: r.Metodo = TMetodo::tmConsultarNFSe; break;
  }
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}

// Relies on the Metodo set by PrepararConsultaNFSe. A method without a signing branch is recorded
// as X001, not passed over as if signed.
void TZAZiNFSeProviderABRASFv2::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  switch (r.Metodo) {
    case TMetodo::tmConsultarNFSePorFaixa: return AssinarConsultaNFSeporFaixa(r);
    case TMetodo::tmConsultarNFSeServicoPrestado: return AssinarConsultaNFSeServicoPrestado(r);
    case TMetodo::tmConsultarNFSeServicoTomado: return AssinarConsultaNFSeServicoTomado(r);
    default: AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  }
}

// Uses the same r.Metodo as the signing did, so the answer is read as the answer of the query that
// was sent.
void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  switch (r.Metodo) {
    case TMetodo::tmConsultarNFSePorFaixa: return TratarRetornoConsultaNFSeporFaixa(r);
    case TMetodo::tmConsultarNFSeServicoPrestado: return TratarRetornoConsultaNFSeServicoPrestado(r);
    case TMetodo::tmConsultarNFSeServicoTomado: return TratarRetornoConsultaNFSeServicoTomado(r);
    default: AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  }
}

void TZAZiNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // Set again here so that the method holds also when this query is called directly, without the
  // choice made in PrepararConsultaNFSe.
  r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  TNFSeParamsResponse p;
  RegraNameSpace(ConfigMsgDados().ConsultarNFSePorFaixa, p);
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  const std::string ini = Digitos(i.NumeroIniNFSe);
  const std::string fim = Digitos(i.NumeroFinNFSe);
  std::string faixa = "<" + m + "Faixa>" + "<" + t + "NumeroNfseInicial>" + ini + "</" + t + "NumeroNfseInicial>";
  // From 10 to 15 both numbers are written. From 10 to 10 only the initial one goes, unless the
  // configuration asks for the final number to be always filled in.
  if (fim != ini || ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
    faixa += "<" + t + "NumeroNfseFinal>" + fim + "</" + t + "NumeroNfseFinal>";
  faixa += "</" + m + "Faixa>";
  p.Xml = faixa;
  GerarMsgDadosConsultaNFSeporFaixa(r, p);
  ConcluirMensagem(r, TMetodo::tmConsultarNFSePorFaixa);
}

// The company is the Prestador of the query, and the range already written in p.Xml goes between
// it and the page number.
void TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r,
                                                                  TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + "ConsultarNfseFaixaEnvio" + p.NameSpace + ">" + "<" + m + "Prestador>" + "<" + t +
                   "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) + "</" +
                   m + "Prestador>" + p.Xml + "<" + m + "Pagina>" + std::to_string(r.InfConsultaNFSe.Pagina) + "</" +
                   m + "Pagina>" + "</" + m + "ConsultarNfseFaixaEnvio>";
}

// Writes the filters shared by the two service queries. A filter that was not filled in leaves no
// element behind, so a query without filters gives an empty text. The order of the parts matters,
// since the schema describes them as a sequence.
std::string TZAZiNFSeProviderABRASFv2::CriteriosServico(const TInfConsultaNFSe& i, bool tomado, const std::string& m,
                                                        const std::string& t) {
  std::string x;
  const std::string numero = Digitos(i.NumeroIniNFSe);
  if (!numero.empty()) x += "<" + m + "NumeroNfse>" + numero + "</" + m + "NumeroNfse>";
  // A period needs both ends; with only one date the whole group is left out. The group's name
  // tells whether the dates are of the competence or of the emission.
  if (a2Positiva(i.DataInicial) && a2Positiva(i.DataFinal)) {
    const std::string g = i.tpPeriodo == TtpPeriodo::tpCompetencia ? "PeriodoCompetencia" : "PeriodoEmissao";
    x += "<" + m + g + ">" + "<" + m + "DataInicial>" + a2Dia(i.DataInicial) + "</" + m + "DataInicial>" + "<" + m +
         "DataFinal>" + a2Dia(i.DataFinal) + "</" + m + "DataFinal>" + "</" + m + g + ">";
  }
  auto parte = [&](const char* nome, const std::string& doc, const std::string& im) {
    // The document decides: a party with only a municipal registration is not written.
    if (core::trimControl(doc).empty()) return;
    x += "<" + m + nome + ">" + "<" + t + "CpfCnpj>" + GetCpfCnpj(doc, t) + "</" + t + "CpfCnpj>" +
         GetInscMunicipal(im, t) + "</" + m + nome + ">";
  };
  // The provider is a filter only in the query of services taken. In the query of services
  // provided it is the company itself, written by the message, and a second Prestador would repeat
  // the element.
  if (tomado) parte("Prestador", i.CNPJPrestador, i.IMPrestador);
  parte("Tomador", i.CNPJTomador, i.IMTomador);
  parte("Intermediario", i.CNPJInter, i.IMInter);
  return x;
}

void TZAZiNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) {
  r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
  TNFSeParamsResponse p;
  RegraNameSpace(ConfigMsgDados().ConsultarNFSeServicoPrestado, p);
  p.Xml = CriteriosServico(r.InfConsultaNFSe, false, p.Prefixo, p.Prefixo2);
  GerarMsgDadosConsultaNFSeServicoPrestado(r, p);
  ConcluirMensagem(r, TMetodo::tmConsultarNFSeServicoPrestado);
}

void TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r,
                                                                         TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + "ConsultarNfseServicoPrestadoEnvio" + p.NameSpace + ">" + "<" + m + "Prestador>" + "<" +
                   t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) +
                   "</" + m + "Prestador>" + p.Xml + "<" + m + "Pagina>" +
                   std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina>" + "</" + m +
                   "ConsultarNfseServicoPrestadoEnvio>";
}

void TZAZiNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) {
  r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
  TNFSeParamsResponse p;
  RegraNameSpace(ConfigMsgDados().ConsultarNFSeServicoTomado, p);
  p.Xml = CriteriosServico(r.InfConsultaNFSe, true, p.Prefixo, p.Prefixo2);
  GerarMsgDadosConsultaNFSeServicoTomado(r, p);
  ConcluirMensagem(r, TMetodo::tmConsultarNFSeServicoTomado);
}

// Here the company goes as Consulente, the one who asks, which leaves the Prestador name free for
// the filter written by CriteriosServico.
void TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r,
                                                                       TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + "ConsultarNfseServicoTomadoEnvio" + p.NameSpace + ">" + "<" + m + "Consulente>" + "<" +
                   t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) +
                   "</" + m + "Consulente>" + p.Xml + "<" + m + "Pagina>" +
                   std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina>" + "</" + m +
                   "ConsultarNfseServicoTomadoEnvio>";
}

// Each query pairs its own signing switch with its own element names; a pair taken from two
// different queries would sign by the wrong rule or look for an element the message does not have.
void TZAZiNFSeProviderABRASFv2::AssinarConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) {
  AssinarServico(r, ConfigAssinar().ConsultarNFSePorFaixa, ConfigMsgDados().ConsultarNFSePorFaixa);
}
void TZAZiNFSeProviderABRASFv2::AssinarConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) {
  AssinarServico(r, ConfigAssinar().ConsultarNFSeServicoPrestado, ConfigMsgDados().ConsultarNFSeServicoPrestado);
}
void TZAZiNFSeProviderABRASFv2::AssinarConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) {
  AssinarServico(r, ConfigAssinar().ConsultarNFSeServicoTomado, ConfigMsgDados().ConsultarNFSeServicoTomado);
}

// Common to the range, provided and taken queries, whose answers share one structure: a ListaNfse
// holding CompNfse elements.
void TZAZiNFSeProviderABRASFv2::TratarRetornoNFSeQuery(TNFSeConsultaNFSeResponse& r) {
  // The documents the caller holds stay: what the answer brings joins them, and the
  // result list names what this query found.
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  // A value that refuses to be read raises an exception; here it becomes an error in r, unlike in
  // the batch and RPS queries, where it goes on to the caller.
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    pd::XmlElement lista = a2Filho(raiz, "ListaNfse");
    if (!lista) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    ProcessarMensagemErros(lista, r);
    std::vector<pd::XmlElement> comps = lista.children("CompNfse");
    if (comps.empty()) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // Every NFS-e of the answer is read before any is taken: one damaged NFS-e loads no
    // note and writes no file.
    if (!NotasRetornadasLegiveis(comps, false)) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    for (pd::XmlElement comp : comps) {
      LerNfseCancelamento(comp, r);
      LerNfseSubstituidora(comp, r);
      if (!a2Filho(comp, "Nfse") || !PreencherNotaRetornada(comp, r, false)) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) {
  TratarRetornoNFSeQuery(r);
}
void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) {
  TratarRetornoNFSeQuery(r);
}
void TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) {
  TratarRetornoNFSeQuery(r);
}

// ---------------- cancellation ----------------

void TZAZiNFSeProviderABRASFv2::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // The required fields are tested one by one and the first one missing ends the method, so a
  // single error is recorded each time and no message is written.
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) {
    AdicionarErro(r, "X108", "Número da NFSe não informado.");
    return;
  }
  if (core::trimControl(i.CodCancelamento).empty()) {
    AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
    return;
  }
  const TDocElement& e = ConfigMsgDados().CancelarNFSe;
  TNFSeParamsResponse p;
  RegraNameSpace(e, p);
  // The declaration repeated on InfPedidoCancelamento, in prefixed or default form by the same
  // rule as the root. With Prefixo "a" it declares xmlns:a; with none it is a plain xmlns.
  p.NameSpace2 = e.xmlns.empty() ? std::string()
                 : ConfigMsgDados().Prefixo.empty()
                     ? " xmlns=\"" + e.xmlns + "\""
                     : " xmlns:" + ConfigMsgDados().Prefixo + "=\"" + e.xmlns + "\"";
  // The identifier is made from the company's document, its registration in digits and the note's
  // number.
  p.IdAttr = DefinirIDCancelamento(CNPJ(), Digitos(IM()), i.NumeroNFSe);
  const TConfigGeral& g = ConfigGeral();
  const std::string& t = p.Prefixo2;
  const std::string& m = p.Prefixo;
  // The three optional parts work alike: switched off, the field of p stays empty and adds nothing
  // to the message; switched on, the value becomes mandatory and its absence refuses the
  // cancellation.
  if (g.CancPreencherSerieNfse) {
    if (core::trimControl(i.SerieNFSe).empty()) {
      AdicionarErro(r, "X112", "Série da NFSe não informada.");
      return;
    }
    p.Serie = "<" + t + "Serie>" + Escapar(core::trimControl(i.SerieNFSe)) + "</" + t + "Serie>";
  }
  if (g.CancPreencherMotivo) {
    if (core::trimControl(i.MotCancelamento).empty()) {
      AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
      return;
    }
    p.Motivo = "<" + m + "MotivoCancelamento>" + Escapar(core::trimControl(i.MotCancelamento)) + "</" + m +
               "MotivoCancelamento>";
  }
  if (g.CancPreencherCodVerificacao) {
    if (core::trimControl(i.CodVerificacao).empty()) {
      AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
      return;
    }
    p.CodigoVerificacao = "<" + m + "CodigoVerificacao>" + Escapar(core::trimControl(i.CodVerificacao)) + "</" + m +
                          "CodigoVerificacao>";
  }
  GerarMsgDadosCancelaNFSe(r, p);
  ConcluirMensagem(r, TMetodo::tmCancelarNFSe);
}

void TZAZiNFSeProviderABRASFv2::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) {
  const TInfCancelamento& i = r.InfCancelamento;
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  // Serie and CodigoVerificacao go inside IdentificacaoNfse, while the reason comes after
  // CodigoCancelamento. The optional parts arrive as complete elements, already escaped, and must
  // not be escaped again.
  r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + ">" + "<" + t + "Pedido>" + "<" + t +
                   "InfPedidoCancelamento" + p.IdAttr + p.NameSpace2 + ">" + "<" + t + "IdentificacaoNfse>" + "<" +
                   t + "Numero>" + Escapar(i.NumeroNFSe) + "</" + t + "Numero>" + p.Serie + "<" + t + "CpfCnpj>" +
                   GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) + "<" + t +
                   "CodigoMunicipio>" + std::to_string(i.CodMunicipio) + "</" + t + "CodigoMunicipio>" +
                   p.CodigoVerificacao + "</" + t + "IdentificacaoNfse>" + "<" + t + "CodigoCancelamento>" +
                   Escapar(i.CodCancelamento) + "</" + t + "CodigoCancelamento>" + p.Motivo + "</" + t +
                   "InfPedidoCancelamento>" + "</" + t + "Pedido>" + "</" + m + "CancelarNfseEnvio>";
}

// Finds the confirmation under either of two names. When there is neither, the cancellation
// element itself is returned, so an answer that puts the date and the request directly in it is
// read by the same steps.
pd::XmlElement TZAZiNFSeProviderABRASFv2::ConfirmacaoDoCancelamento(pd::XmlElement canc, TNFSeCancelaNFSeResponse&) {
  pd::XmlElement conf = a2Filho(canc, "Confirmacao");
  if (!conf) conf = a2Filho(canc, "ConfirmacaoCancelamento");
  return conf ? conf : canc;
}

// Returns the date as a value and its original text through `texto`; the saved cancellation file
// repeats the text exactly as the service wrote it.
core::DateTime TZAZiNFSeProviderABRASFv2::DataHoraDoCancelamento(pd::XmlElement conf, std::string& texto) {
  texto = a2Texto(conf, "DataHora");
  return LerDataResposta(texto, "DataHora");
}

void TZAZiNFSeProviderABRASFv2::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  pd::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  pd::XmlElement ret = a2Filho(raiz, "RetCancelamento");
  if (!ret) ret = a2Filho(raiz, "RetornoCancelamento");
  if (!ret) {
    // A refusal already explained by the service is not followed by an error about the missing
    // group.
    if (r.Erros.Count() == 0) AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
    return;
  }
  ProcessarMensagemErros(ret, r);
  pd::XmlElement canc = a2Filho(ret, "NfseCancelamento");
  if (!canc) {
    AdicionarErro(r, "X210", "Nfse do Cancelamento não encontrada.");
    return;
  }
  pd::XmlElement conf = ConfirmacaoDoCancelamento(canc, r);
  if (!conf) return;
  std::string dataHora;
  r.RetCancelamento.DataHora = DataHoraDoCancelamento(conf, dataHora);
  // The request is looked for under two names and, failing both, its content is expected in the
  // confirmation itself.
  pd::XmlElement ped = a2Filho(conf, "Pedido");
  if (!ped) ped = a2Filho(conf, "PedidoCancelamento");
  if (!ped) ped = conf;
  if (pd::XmlElement inf = a2Filho(ped, "InfPedidoCancelamento")) {
    TPedidoCancelamento& pc = r.RetCancelamento.Pedido;
    // Reads the identifier under the attribute name the settings use for writing it, with "Id"
    // when none is configured.
    pc.InfID.ID = inf.attribute(ConfigGeral().Identificador.empty() ? "Id" : ConfigGeral().Identificador);
    pc.CodigoCancelamento = a2Texto(inf, "CodigoCancelamento");
    if (pd::XmlElement id = a2Filho(inf, "IdentificacaoNfse")) {
      pc.IdentificacaoNfse.Numero = a2Texto(id, "Numero");
      pd::XmlElement doc = a2Filho(id, "CpfCnpj");
      // The document may be inside a CpfCnpj group or directly in the identification. A Cpf found
      // in the group is stored in the same Cnpj field, so that field can hold either kind.
      pc.IdentificacaoNfse.Cnpj = doc ? a2Texto(doc, "Cnpj") : a2Texto(id, "Cnpj");
      if (doc && pc.IdentificacaoNfse.Cnpj.empty()) pc.IdentificacaoNfse.Cnpj = a2Texto(doc, "Cpf");
      pc.IdentificacaoNfse.InscricaoMunicipal = a2Texto(id, "InscricaoMunicipal");
      pc.IdentificacaoNfse.CodigoMunicipio = a2Texto(id, "CodigoMunicipio");
    }
  }
  // A confirmation of another NFS-e than the one asked cancels not ours.
  CancelamentoDeOutraNFSe(r, r.InfCancelamento.NumeroNFSe, r.RetCancelamento.Pedido.IdentificacaoNfse.Numero);
  // The note is cancelled when the answer dates the cancellation and refused nothing.
  if (a2Positiva(r.RetCancelamento.DataHora) && r.Erros.Count() == 0) {
    // Reached only with a valid date and no error at all, including those recorded by the check of
    // the note's number just before.
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    // The saved document joins the Pedido taken from the message that was sent with the date given
    // in the answer, so it shows both what was asked and when it took effect.
    const std::string pedido = ExtrairConteudoTag(r.ArquivoEnvio, "Pedido", true, true);
    const std::string data = "<DataHora>" + Escapar(dataHora) + "</DataHora>";
    // For note 123 the file name becomes "123-can"; any punctuation in the number is left out.
    const std::string nome = Digitos(r.InfCancelamento.NumeroNFSe) + "-can";
    r.PathNome = SalvarXmlCancelamento(nome, MascararSegredos("<CancelamentoNfse xmlns=\"" + std::string(kNamespaceABRASF) +
                                                              "\">" + pedido + data + "</CancelamentoNfse>"));
    // A note that is not loaded is no error: the cancellation stands in r, and only a note present
    // in the list has its status and date updated.
    if (TNotaFiscal* n = owner_.NotasFiscais.FindByNFSe(r.InfCancelamento.NumeroNFSe)) {
      n->NFSe().SituacaoNfse = TStatusNFSe::snCancelado;
      n->NFSe().NfseCancelamento.DataHora = r.RetCancelamento.DataHora;
    }
  } else {
    // Cleared so that a response object used before does not keep showing an earlier success.
    r.RetCancelamento.Sucesso.clear();
    r.RetCancelamento.Situacao.clear();
  }
}

// ---------------- substitution ----------------

void TZAZiNFSeProviderABRASFv2::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  // The cancellation request is part of the substitution message and is supplied ready by the
  // caller, so its absence ends the method before the notes are even counted.
  if (core::trimControl(r.PedCanc).empty()) {
    AdicionarErro(r, "X107", "Pedido de Cancelamento não informado.");
    return;
  }
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  // A substitution replaces one note by one, so exactly one RPS must be loaded. The counts are
  // checked together and the method leaves once, below.
  if (notas.Count() > 1)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: " +
                                 std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  const TDocElement& e = ConfigMsgDados().SubstituirNFSe;
  TNFSeParamsResponse p;
  RegraNameSpace(e, p);
  p.TagEnvio = e.DocElemento;
  p.Xml = RpsDaNota(r, notas[0], ConfigAssinar().RpsSubstituirNFSe);
  // Looks at the errors again because writing and signing the RPS may have added one.
  if (r.Erros.Count() > 0) return;
  const std::string& id = ConfigGeral().Identificador;
  // For RPS number 12 the identifier's value is "Sub_12". Without a configured attribute name the
  // element goes without an identifier.
  p.IdAttr = id.empty() ? std::string()
                        : " " + id + "=\"Sub_" + Digitos(notas[0].NFSe().IdentificacaoRps.Numero) + "\"";
  GerarMsgDadosSubstituiNFSe(r, p);
  ConcluirMensagem(r, TMetodo::tmSubstituirNFSe);
}

void TZAZiNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  // PedCanc is placed as it stands, since it is XML already: it has to be a complete fragment,
  // without an XML declaration, and use prefixes the root declares.
  r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + "<" + m + "SubstituicaoNfse" + p.IdAttr + ">" +
                   r.PedCanc + p.Xml + "</" + m + "SubstituicaoNfse>" + "</" + m + p.TagEnvio + ">";
}

void TZAZiNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  pd::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  pd::XmlElement ret = a2Filho(raiz, "RetSubstituicao");
  if (!ret) {
    if (r.Erros.Count() == 0) AdicionarErro(r, "X205", "Retorno da Substituição não encontrado.");
    return;
  }
  ProcessarMensagemErros(ret, r);
  // Loads the NFS-e held by one side of the substitution and returns its number. With no CompNfse
  // it records X203 and returns an empty text.
  auto tomar = [&](pd::XmlElement no) -> std::string {
    pd::XmlElement comp = a2Filho(no, "CompNfse");
    if (!comp) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return {};
    }
    const std::string numero = a2Texto(a2Filho(comp.child("Nfse"), "InfNfse"), "Numero");
    if (numero.empty()) return {};
    // No RPS number is given, so the note is matched by its NFS-e number and added when none has
    // it.
    CarregarXmlNFSe(comp.standaloneXml(), {}, numero);
    return numero;
  };
  pd::XmlElement substituida = ret.child("NfseSubstituida");
  if (!substituida) {
    AdicionarErro(r, "X206", "Nfse Substituida não encontrada.");
    return;
  }
  // The replaced note is handled first and its number stored, so it remains in r even if the
  // replacing note turns out to be missing.
  r.NumNotaSubstituida = tomar(substituida);
  pd::XmlElement comp = substituida.child("CompNfse");
  // The missing element was already recorded as X203 by the call above; going on would find
  // nothing to read.
  if (!comp) return;
  if (pd::XmlElement inf = a2Filho(comp.child("Nfse"), "InfNfse")) {
    // These two fields of r are read from the replaced note, not from the one that takes its
    // place.
    r.CodigoVerificacao = a2Texto(inf, "CodigoVerificacao");
    r.Data = LerDataResposta(a2Texto(inf, "DataEmissao"), "DataEmissao");
  }
  pd::XmlElement substituidora = ret.child("NfseSubstituidora");
  if (!substituidora) {
    AdicionarErro(r, "X207", "Nfse Substituidora não encontrada.");
    return;
  }
  r.NumNotaSubstituidora = tomar(substituidora);
}

// ---------------- answer messages ----------------

void TZAZiNFSeProviderABRASFv2::ProcessarMensagemErros(pd::XmlElement raiz, TNFSeWebserviceResponse& r,
                                                       const std::string& lista, const std::string& mensagem) {
  // An absent element has no messages, so callers may pass the result of a lookup without testing
  // it.
  if (!raiz) return;
  auto lerLista = [&](pd::XmlElement no) {
    if (!no) return;
    std::vector<pd::XmlElement> msgs = no.children(mensagem);
    // When the element has no message children, it is read as a message itself. This covers
    // services that put Codigo and Mensagem directly in the list, and the loose MensagemRetorno
    // elements picked up below.
    if (msgs.empty()) msgs.push_back(no);
    for (pd::XmlElement x : msgs) {
      const std::string codigo = a2Texto(x, "Codigo"), texto = a2Texto(x, "Mensagem"),
                        correcao = a2Texto(x, "Correcao");
      // An element with neither code nor text says nothing; a correction alone is not recorded.
      if (codigo.empty() && texto.empty()) continue;
      // Code L000 with a text goes to the alerts, L000 alone is dropped, and any other code, with
      // or without a text, goes to the errors, as does a text without a code. This choice decides
      // much of what follows, since callers take an empty r.Erros as acceptance.
      TNFSeEventoCollection* destino = TemCodigoL000(codigo, texto, correcao)        ? &r.Alertas
                                       : TemCodigoL000Alerta(codigo, texto, correcao) ? &r.Erros
                                                                                       : nullptr;
      if (!destino) continue;
      TNFSeEventoCollectionItem& i = destino->New();
      i.Codigo = codigo;
      i.Descricao = texto;
      i.Correcao = correcao;
    }
  };
  // Every list of the name, never only the first: a refusal in a second list is as much
  // the service's word as one in the first (an empty first list would make it a success).
  std::vector<pd::XmlElement> listas = raiz.children(lista);
  // Without the list, messages standing directly under the element are taken; each goes through
  // lerLista, which then reads it as a single message.
  if (listas.empty()) listas = raiz.children("MensagemRetorno");
  for (pd::XmlElement l : listas) lerLista(l);
  // The batch's list once, also when it is the list asked for.
  if (lista != "ListaMensagemRetornoLote")
    for (pd::XmlElement l : raiz.children("ListaMensagemRetornoLote")) lerLista(l);
  // Entries of this list go to the alerts whatever their code, so they do not turn the answer into
  // a refusal. Here the text is required: an entry with only a code is skipped.
  if (pd::XmlElement al = raiz.child("ListaMensagemAlertaRetorno")) {
    std::vector<pd::XmlElement> msgs = al.children(mensagem);
    if (msgs.empty()) msgs.push_back(al);
    for (pd::XmlElement x : msgs) {
      const std::string texto = a2Texto(x, "Mensagem");
      if (texto.empty()) continue;
      TNFSeEventoCollectionItem& i = r.Alertas.New();
      i.Codigo = a2Texto(x, "Codigo");
      i.Descricao = texto;
      i.Correcao = a2Texto(x, "Correcao");
    }
  }
}

// The answer dates read by this class pass through here, with the element's name given so that a
// refusal can say which value failed.
core::DateTime TZAZiNFSeProviderABRASFv2::LerDataResposta(const std::string& texto, std::string_view nome) const {
  return leitura::DataResposta(texto, nome);
}

// Reads the cancellation attached to a returned note into r. A note without one returns at once,
// which is the ordinary case of a valid note.
void TZAZiNFSeProviderABRASFv2::LerNfseCancelamento(pd::XmlElement no, TNFSeWebserviceResponse& r) {
  pd::XmlElement canc = a2Filho(no, "NfseCancelamento");
  if (!canc) return;
  pd::XmlElement conf = a2Filho(canc, "Confirmacao");
  if (!conf) conf = a2Filho(canc, "ConfirmacaoCancelamento");
  if (conf) {
    r.DataCanc = LerDataResposta(a2Texto(conf, "DataHora"), "DataHora");
    // A confirmation counts as a success only when it carries a real date; the confirmation
    // element alone is not enough.
    r.SucessoCanc = a2Positiva(r.DataCanc);
  }
  r.DescSituacao.clear();
  if (a2Positiva(r.DataCanc) && r.SucessoCanc) r.DescSituacao = "Nota Cancelada";
}

void TZAZiNFSeProviderABRASFv2::LerNfseSubstituidora(pd::XmlElement no, TNFSeWebserviceResponse& r) {
  pd::XmlElement s = a2Filho(no, "NfseSubstituicao");
  if (!s) return;
  pd::XmlElement sub = a2Filho(s, "SubstituicaoNfse");
  // The number of the replacing note is read from the SubstituicaoNfse group when there is one and
  // directly from NfseSubstituicao otherwise. An empty number leaves the value already in r
  // untouched.
  const std::string numero = a2Texto(sub ? sub : s, "NfseSubstituidora");
  if (!numero.empty()) r.NumNotaSubstituidora = numero;
}

}  // namespace orvane::dfe::nfse
