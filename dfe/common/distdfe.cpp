/*
 * Builds the XML request sent to the distribution service and turns its reply into a list of
 * unpacked, parsed and named documents. GerarXML writes one query; for the answer, the caller
 * fills XmlRetorno and runs LerXml, which passes each packed item through Descompactar,
 * LerDocumentoDecodificado and GerarNomeArquivo in that order. Errors have two levels: one inside
 * an item empties that item and the loop goes on, while one in the reply itself or in a schema
 * name ends the reading and is reported by LerXml. The document type given to the constructor is
 * spliced into element names, so the same branches read several document families. Parsing follows
 * the root element's name, whereas file naming follows the schema attribute.
 */
#include "dfe/common/distdfe.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;

namespace {

// 16 MiB, the ceiling for one unpacked document; Descompactar also falls back to it when its
// caller passes 0.
constexpr std::size_t kMaxDocumento = 16u << 20;
constexpr std::size_t kDocumentosPorLote = 50;

// Only the value is escaped. The tag goes in as given, so it must already be a valid element name.
std::string el(const std::string& tag, const std::string& value) {
  return "<" + tag + ">" + pd::escapeXml(value) + "</" + tag + ">";
}

// An NSU as the layout writes it: 15 digits. Empty or non-numeric text is 0; a number
// of more than 15 digits cannot be written and is refused.
std::string nsu15(const std::string& text) {
  // The sign of a negative number is not a digit, so "-5" is treated as non-numeric text and
  // becomes 0.
  std::string t = core::trimControl(text);
  bool digits = !t.empty();
  for (char c : t) digits = digits && c >= '0' && c <= '9';
  if (!digits) t = "0";
  // Leading zeros go before the length is tested, so they never count towards the 15 digits:
  // "000000000000000123" (18 characters) becomes "123" and is returned as "000000000000123". Text
  // made only of zeros has no first non-zero digit and is reduced to "0".
  std::size_t first = t.find_first_not_of('0');
  t = first == std::string::npos ? "0" : t.substr(first);
  if (t.size() > 15) throw EZAZiException("NSU \"" + core::trimControl(text) + "\" excede 15 dígitos.");
  return std::string(15 - t.size(), '0') + t;
}

// Serialises the parsed tree, not the received text, so the stored document may differ from the
// reply in details such as its own declaration. The result always declares UTF-8.
std::string comDeclaracao(XmlElement root) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + root.outerXml();
}

// The first entry of a zip archive in memory.
std::string primeiraEntradaZip(const std::string& data, std::size_t limite) {
  zip_error_t erro;
  zip_error_init(&erro);
  // The 0 tells libzip not to free the buffer. The archive reads straight from `data`, which
  // therefore has to outlive it, as it does within this function.
  zip_source_t* fonte = zip_source_buffer_create(data.data(), data.size(), 0, &erro);
  if (!fonte) throw EZAZiException("Arquivo zip inválido.");
  zip_t* arquivo = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
  if (!arquivo) {
    // When the open fails the source still belongs to the caller and is freed here; after a
    // successful open the archive owns it and it must not be freed separately.
    zip_source_free(fonte);
    zip_error_fini(&erro);
    throw EZAZiException("Arquivo zip inválido.");
  }
  // The guard is set before the remaining throws so that every later exit releases the archive.
  // Discarding closes it without trying to write anything back.
  std::unique_ptr<zip_t, void (*)(zip_t*)> guarda(arquivo, [](zip_t* z) { zip_discard(z); });
  zip_error_fini(&erro);
  if (zip_get_num_entries(arquivo, 0) < 1) throw EZAZiException("Arquivo zip vazio.");
  zip_file_t* f = zip_fopen_index(arquivo, 0, 0);
  if (!f) throw EZAZiException("Arquivo zip inválido.");
  std::string out;
  char buf[65536];
  for (;;) {
    zip_int64_t n = zip_fread(f, buf, sizeof buf);
    if (n < 0) {
      zip_fclose(f);
      throw EZAZiException("Arquivo zip inválido.");
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // The limit is checked against the bytes actually produced, not against a size declared in the
    // archive. Since the check follows each read, `out` can pass the limit by at most one 64 KiB
    // buffer before the entry is refused.
    if (out.size() > limite) {
      zip_fclose(f);
      throw EZAZiException("Documento compactado excede o tamanho permitido.");
    }
  }
  zip_fclose(f);
  return out;
}

// Keeps the first 44 digits; a shorter text is returned with the digits it has, without padding.
std::string digitos44(const std::string& s) {
  std::string d = pd::onlyDigits(s);
  return d.size() > 44 ? d.substr(0, 44) : d;
}

}  // namespace

// ---------------- TDistDFeInt ----------------

TDistDFeInt::TDistDFeInt(std::string versao, bool gerarcUFAutor, std::string tagChave, std::string tagConsChave,
                         std::string tagGrupoMsg, std::string nameSpace)
    : versao_(std::move(versao)),
      tagChave_(std::move(tagChave)),
      tagConsChave_(std::move(tagConsChave)),
      tagGrupoMsg_(std::move(tagGrupoMsg)),
      nameSpace_(std::move(nameSpace)),
      gerarcUFAutor_(gerarcUFAutor) {}

// Assembles the request as text, from the inside out: party, query, distDFeInt, then the optional
// group element. nameSpace_ and the tag names are inserted unescaped, so nameSpace_ has to be the
// complete attribute text. nsu15 may throw for a number that is too long, in which case nothing is
// returned.
std::string TDistDFeInt::GerarXML() const {
  std::string parte = pd::lettersAndDigits(core::trimControl(CNPJCPF));
  // The length decides the kind of party. Up to 11 characters are padded to a CPF, so "123456789"
  // becomes "00123456789"; 12 or 13 are padded to a CNPJ of 14, and longer text is cut to 14.
  // Letters are kept, because a CNPJ may contain them.
  if (!parte.empty() && parte.size() <= 11) {
    parte.insert(0, 11 - parte.size(), '0');
  } else if (!parte.empty() && parte.size() != 14) {
    parte = parte.size() < 14 ? std::string(14 - parte.size(), '0') + parte : parte.substr(0, 14);
  }
  std::string consulta;
  // The order of these tests is the precedence: a filled NSU hides Chave, and either one hides
  // ultNSU. With all three empty the query starts from fifteen zeros.
  if (!core::trimControl(NSU).empty()) consulta = "<consNSU>" + el("NSU", nsu15(NSU)) + "</consNSU>";
  else if (!core::trimControl(Chave).empty())
    consulta = "<" + tagConsChave_ + ">" + el(tagChave_, core::trimControl(Chave)) + "</" + tagConsChave_ + ">";
  else consulta = "<distNSU>" + el("ultNSU", nsu15(ultNSU)) + "</distNSU>";
  std::string x = "<distDFeInt " + nameSpace_ + " versao=\"" + versao_ + "\">" + el("tpAmb", tpAmbToStr(tpAmb));
  if (gerarcUFAutor_ && cUFAutor > 0) x += el("cUFAutor", std::to_string(cUFAutor));
  x += el(parte.size() == 14 ? "CNPJ" : "CPF", parte) + consulta + "</distDFeInt>";
  if (!tagGrupoMsg_.empty()) x = "<" + tagGrupoMsg_ + ">" + x + "</" + tagGrupoMsg_ + ">";
  return x;
}

// Fixed-width fields make the names sort by time: 5 March 2024 at 14:07:09 gives
// "20240305140709-con-dist-dfe.xml". Two requests in the same second get the same name.
std::string TDistDFeInt::ObterNomeArquivo(core::DateTime agora) {
  core::CivilDateTime c = agora.civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return std::string(buf) + "-con-dist-dfe.xml";
}

// ---------------- TRetDistDFeInt ----------------

TRetDistDFeInt::TRetDistDFeInt(std::string tpDFe) : tpDFe_(std::move(tpDFe)) {}

// Recognises the format from the leading bytes alone, since the layout's text carries no format
// name. Decoding and decompression errors are rethrown as EZAZiException with a common prefix, so
// callers handle one type for bad data.
std::string TRetDistDFeInt::Descompactar(const std::string& base64, std::size_t limite) {
  if (limite == 0) limite = kMaxDocumento;
  std::string data;
  try {
    data = pd::base64Decode(core::trimControl(base64));
  } catch (const std::exception& e) {
    throw EZAZiException(std::string("docZip inválido: ") + e.what());
  }
  auto u = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
  bool gzip = data.size() >= 2 && u(0) == 0x1f && u(1) == 0x8b;
  // A zlib header has 8 in the low four bits of its first byte and, read as a 16-bit number, is a
  // multiple of 31: 0x78 0x9C is 30876, or 31 times 996. XML starting with "<" (0x3C) and zip data
  // starting with "P" (0x50) both fail the low-bits test, so neither is mistaken for it.
  bool zlib = data.size() >= 2 && (u(0) & 0x0f) == 8 && ((u(0) << 8) | u(1)) % 31 == 0;
  bool zip = data.size() >= 4 && data.compare(0, 4, "PK\x03\x04") == 0;
  try {
    if (gzip || zlib) return pd::gzipDecompress(data, limite);
  } catch (const std::exception& e) {
    throw EZAZiException(std::string("docZip inválido: ") + e.what());
  }
  if (zip) return primeiraEntradaZip(data, limite);
  return data;
}

// Reads XmlRetorno into the fields of this object. Fields are assigned as they are read, so after
// a false result some may hold new values and others those of an earlier call; check the result
// before using them.
bool TRetDistDFeInt::LerXml() {
  ErroLeitura.clear();
  if (XmlRetorno.empty()) {
    ErroLeitura = "Resposta vazia";
    return false;
  }
  // Copied before parsing, so the received text remains available in XML even when the parse
  // fails.
  XML = XmlRetorno;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement r = doc.root();
    // The last and highest numbers given twice would leave the next query asking
    // from a number of no one's choosing.
    lt::Unicos(r, {"tpAmb", "verAplic", "cStat", "xMotivo", "dhResp", "ultNSU", "maxNSU", "loteDistDFeInt"});
    versao = r.attribute("versao");
    bool ok = false;
    tpAmb = StrTotpAmb(ok, lt::Texto(r, "tpAmb"));
    verAplic = lt::Texto(r, "verAplic");
    cStat = lt::Inteiro(r, "cStat");
    xMotivo = lt::Texto(r, "xMotivo");
    dhResp = lt::DataHora(r, "dhResp");
    ultNSU = lt::Texto(r, "ultNSU");
    maxNSU = lt::Texto(r, "maxNSU");
    if (XmlElement lote = r.child("loteDistDFeInt")) {
      // Items of an earlier reply are dropped only when the new one has a batch element.
      docZip.Clear();
      // What the whole batch may unpack to: fifty documents of the largest kind fit it
      // many times over, fifty packed bombs of the per-document limit do not.
      std::size_t restante = LimiteLote;
      // The service hands at most 50 documents a batch, each unpacked up to its own
      // limit: an answer of thousands of small packed items would hold gigabytes.
      for (XmlElement z : lt::Repetidos(lote, "docZip", kDocumentosPorLote)) {
        // Turns the schema file name into the name the conversion expects: "procNFe_v1.00.xsd" is
        // cut at the first underscore to "procNFe" and becomes "schprocNFe". A name without an
        // underscore is used whole, and one that already starts with "sch" gets no second prefix.
        std::string nome = z.attribute("schema");
        nome = nome.substr(0, nome.find('_'));
        if (nome.rfind("sch", 0) != 0) nome = "sch" + nome;
        TSchemaDFe schema{};
        try {
          schema = StrToSchemaDFe(nome);
        } catch (const EZAZiException& e) {
          // The reply stops here; the document is named by its NSU (as sent, cut
          // short when it is no NSU at all).
          std::string nsu = core::trimControl(z.attribute("NSU"));
          if (nsu.size() > 20) nsu = nsu.substr(0, 20) + "...";
          throw EZAZiException("Documento de NSU " + (nsu.empty() ? std::string("vazio") : nsu) + ": " + e.what());
        }
        // Added only once the schema is known, so an unknown schema leaves no half-filled entry at
        // the end of the list.
        TdocZipCollectionItem& item = docZip.New();
        item.NSU = z.attribute("NSU");
        item.schema = schema;
        item.InfZip = z.text();
        try {
          // This test must come before the call: Descompactar takes a limit of 0 as its 16 MiB
          // default, so an exhausted allowance would otherwise open up again. With the default
          // LimiteLote of 64 MiB, four documents of 16 MiB use it up and a fifth is refused here.
          if (restante == 0) throw EZAZiException("O lote excede o tamanho permitido para os documentos descompactados.");
          const std::string texto = Descompactar(item.InfZip, std::min(kMaxDocumento, restante));
          // Data that was not compressed comes back without a size check and may be longer than
          // the remainder. Taking the smaller value stops the unsigned counter from wrapping round
          // to a huge allowance.
          restante -= std::min(restante, texto.size());
          LerDocumentoDecodificado(texto, item);
        } catch (const std::exception& e) {
          // An item that cannot be unpacked or read whole keeps nothing of what was
          // read before the failure: no key, no name, no document.
          item.resDFe = TresDFe();
          item.resEvento = TresEvento();
          item.procEvento = TprocEvento();
          item.XML.clear();
          item.ErroLeitura = e.what();
          if (item.ErroLeitura.empty()) item.ErroLeitura = "Documento ilegível";
        }
        // An empty XML means the item failed or had an unrecognised root, and such an item gets no
        // name. PastaDoItem is called last so that it sees the item fully read.
        std::string arquivo = item.XML.empty() ? std::string() : GerarNomeArquivo(item);
        if (!arquivo.empty()) {
          std::filesystem::path pasta = PastaDoItem ? PastaDoItem(item) : std::filesystem::path();
          item.NomeArq = (pasta.empty() ? std::filesystem::path(arquivo) : pasta / arquivo).string();
        }
      }
    }
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = e.what();
    return false;
  }
}

// Chooses a branch by the root element's name and fills the matching part of the item. Each branch
// sets item.XML as its last step, so a throw midway leaves it empty, but fields already read stay
// filled; LerXml resets them in its handler, and any other caller has to do the same. The item
// should be new, because the other parts are not cleared here.
void TRetDistDFeInt::LerDocumentoDecodificado(const std::string& texto, TdocZipCollectionItem& item) const {
  item.XML.clear();
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(texto);
  XmlElement root = doc.root();
  std::string nome = root.name();
  std::string ch = "ch" + tpDFe_;
  std::string minusculo = core::lowerAscii(tpDFe_);
  // The values of a summary, a protocol and an event stand once in their layouts: one
  // given twice refuses the item, rather than its first copy (a situation, a key) being
  // kept as what the authority said.
  if (nome == "res" + tpDFe_) {
    lt::Unicos(root, {ch, "CNPJ", "CPF", "xNome", "IE", "dhEmi", "tpNF", "vNF", "digVal", "dhRecbto", "nProt",
                      "cSitNFe"});
    TresDFe& d = item.resDFe;
    d.chDFe = lt::Texto(root, ch);
    // The summary's key, operation and situation decide the row the company keeps:
    // a key that is no key or a code outside the layout's table is not read as some
    // other value.
    if (!d.chDFe.empty() && (d.chDFe.size() != 44 || pd::onlyDigits(d.chDFe) != d.chDFe))
      throw EZAZiException(ch + " \"" + d.chDFe + "\" não é uma chave de acesso (44 dígitos).");
    // Refuses a code the conversion did not recognise. For NFe a missing element is refused too;
    // for the other types an absent or empty one is accepted and only a filled, unknown code
    // throws.
    auto codigo = [&](const char* tag, bool ok) {
      if (!ok && (tpDFe_ == "NFe" || !lt::Texto(root, tag).empty())) throw EZAZiException(std::string(tag) + " \"" + lt::Texto(root, tag) + "\" fora da tabela do leiaute.");
    };
    d.CNPJCPF = lt::CNPJCPF(root);
    d.xNome = lt::Texto(root, "xNome");
    d.IE = lt::Texto(root, "IE");
    d.dhEmi = lt::DataHora(root, "dhEmi");
    bool ok = false;
    d.tpNF = StrTotpNF(ok, lt::Texto(root, "tpNF"));
    codigo("tpNF", ok);
    d.vNF = lt::Dec4Conferido(root, "vNF");
    d.digVal = lt::Texto(root, "digVal");
    d.dhRecbto = lt::DataHora(root, "dhRecbto");
    d.nProt = lt::Texto(root, "nProt");
    d.cSitDFe = StrToSituacaoDFe(ok, lt::Texto(root, "cSitNFe"));
    codigo("cSitNFe", ok);
    item.XML = comDeclaracao(root);
  } else if (nome == "resEvento") {
    lt::Unicos(root, {ch, "CNPJ", "CPF", "cOrgao", "dhEvento", "tpEvento", "nSeqEvento", "xEvento", "dhRecbto",
                      "nProt"});
    TresEvento& e = item.resEvento;
    e.chDFe = lt::Texto(root, ch);
    e.CNPJCPF = lt::CNPJCPF(root);
    e.cOrgao = lt::Inteiro(root, "cOrgao");
    e.dhEvento = lt::DataHora(root, "dhEvento");
    bool ok = false;
    e.tpEvento = StrToTpEventoDFe(ok, lt::Texto(root, "tpEvento"), tpDFe_);
    e.nSeqEvento = lt::Inteiro(root, "nSeqEvento");
    e.xEvento = lt::Texto(root, "xEvento");
    e.dhRecbto = lt::DataHora(root, "dhRecbto");
    e.nProt = lt::Texto(root, "nProt");
    // The event summary branch takes the key as text without the 44-digit check made for document
    // summaries; GerarNomeArquivo reduces it to digits before using it in a name.
    item.XML = comDeclaracao(root);
  } else if (nome == minusculo + "Proc" || nome == minusculo + "OSProc" || nome == minusculo + "SimpProc" ||
             nome == "GTVeProc") {
    lt::Unicos(root, {tpDFe_, "prot" + tpDFe_});
    XmlElement docEl = root.child(tpDFe_);
    // The CTe family wraps its variants in elements of their own, so these are tried in turn when
    // the plain one is absent.
    if (!docEl && tpDFe_ == "CTe") docEl = root.child("CTeOS");
    if (!docEl && tpDFe_ == "CTe") docEl = root.child("CTeSimp");
    // The CTe layout spells this element "infCte", with a small "t", so it cannot be built from
    // tpDFe_ as it is for the other types.
    XmlElement inf = docEl ? docEl.child(tpDFe_ == "CTe" ? "infCte" : "inf" + tpDFe_) : XmlElement();
    TresDFe& d = item.resDFe;
    if (inf) {
      std::string id = inf.attribute("Id");
      // The Id is a prefix followed by the key, so the last 44 characters are taken: "NFe" plus 44
      // digits is 47 characters, and the first 3 are dropped. An Id with fewer than 44 characters
      // is kept whole and then refused by the length test.
      d.chDFe = id.size() > 44 ? id.substr(id.size() - 44) : id;
      if (d.chDFe.size() != 44 || pd::onlyDigits(d.chDFe) != d.chDFe)
        throw EZAZiException("Id \"" + id + "\" não traz uma chave de acesso (44 dígitos).");
      XmlElement ide = inf.child("ide");
      d.dhEmi = lt::DataHora(ide, "dhEmi");
      // Layouts without a date and time in dhEmi carry only a date in dEmi, which is used when the
      // first gives nothing.
      if (d.dhEmi.isEmpty()) d.dhEmi = lt::Data(ide, "dEmi");
      bool ok = false;
      if (ide.child("tpNF")) d.tpNF = StrTotpNF(ok, lt::Texto(ide, "tpNF"));
      XmlElement emit = inf.child("emit");
      d.CNPJCPF = lt::CNPJCPF(emit);
      d.xNome = lt::Texto(emit, "xNome");
      d.IE = lt::Texto(emit, "IE");
      // One field receives the document's value from either layout: the invoice total from
      // ICMSTot, or the transport service total from vPrest.
      if (XmlElement tot = inf.child("total")) d.vNF = lt::Dec4Conferido(tot.child("ICMSTot"), "vNF");
      if (XmlElement vp = inf.child("vPrest")) d.vNF = lt::Dec4Conferido(vp, "vTPrest");
    }
    // The protocol is optional. This relies on child() of an absent element yielding another empty
    // element, so a document without one skips the block and keeps its other data.
    if (XmlElement prot = root.child("prot" + tpDFe_).child("infProt")) {
      lt::Unicos(prot, {ch, "digVal", "dhRecbto", "nProt", "cStat"});
      d.digVal = lt::Texto(prot, "digVal");
      d.dhRecbto = lt::DataHora(prot, "dhRecbto");
      d.nProt = lt::Texto(prot, "nProt");
      switch (lt::Inteiro(prot, "cStat")) {
        case 100: d.cSitDFe = TSituacaoDFe::snAutorizado; break;
        case 101: d.cSitDFe = TSituacaoDFe::snCancelado; break;
        case 110: d.cSitDFe = TSituacaoDFe::snDenegado; break;
        case 132: d.cSitDFe = TSituacaoDFe::snEncerrado; break;
        default: break;
      }
    }
    item.XML = comDeclaracao(root);
  } else if (nome == "procEvento" + tpDFe_) {
    XmlElement ev = root.child("evento");
    if (!ev) ev = root.child("evento" + tpDFe_);
    // Without an event element nothing is read and XML stays empty, so the item ends up with
    // neither a file name nor an error text.
    if (!ev) return;
    TprocEvento& p = item.procEvento;
    lt::Unicos(root, {"evento", "evento" + tpDFe_, "retEvento", "retEvento" + tpDFe_});
    XmlElement inf = ev.child("infEvento");
    lt::Unicos(inf, {"cOrgao", "tpAmb", "CNPJ", "CPF", ch, "dhEvento", "tpEvento", "nSeqEvento", "verEvento"});
    bool ok = false;
    p.Id = inf.attribute("Id");
    p.cOrgao = lt::Inteiro(inf, "cOrgao");
    p.tpAmb = StrTotpAmb(ok, lt::Texto(inf, "tpAmb"));
    p.CNPJ = lt::CNPJCPF(inf);
    p.chDFe = lt::Texto(inf, ch);
    p.dhEvento = lt::DataHora(inf, "dhEvento");
    p.tpEvento = StrToTpEventoDFe(ok, lt::Texto(inf, "tpEvento"), tpDFe_);
    p.nSeqEvento = lt::Inteiro(inf, "nSeqEvento");
    p.verEvento = lt::Texto(inf, "verEvento");
    if (XmlElement det = inf.child("detEvento")) {
      TprocEvento_DetEvento& d = p.detEvento;
      d.versao = det.attribute("versao");
      d.nProt = lt::Texto(det, "nProt");
      d.xJust = lt::Texto(det, "xJust");
      d.xCorrecao = lt::Texto(det, "xCorrecao");
      d.descEvento = lt::Texto(det, "descEvento");
      d.tpAutor = lt::Inteiro(det, "tpAutor");
      d.verAplic = lt::Texto(det, "verAplic");
      if (XmlElement cte = det.child("CTe")) {
        d.CTe.chCTe = lt::Texto(cte, "chCTe");
        d.CTe.modal = lt::Texto(cte, "modal");
        d.CTe.dhEmi = lt::DataHora(cte, "dhEmi");
        d.CTe.nProt = lt::Texto(cte, "nProt");
        d.CTe.dhRecbto = lt::DataHora(cte, "dhRecbto");
      }
      if (XmlElement emit = det.child("emit")) {
        d.emit.CNPJ = lt::Texto(emit, "CNPJ");
        d.emit.IE = lt::Texto(emit, "IE");
        d.emit.xNome = lt::Texto(emit, "xNome");
      }
      d.itensAverbados.Clear();
      for (XmlElement a : det.children("itensAverbados")) {
        TitensAverbadosCollectionItem& i = d.itensAverbados.New();
        i.dhEmbarque = lt::DataHora(a, "dhEmbarque");
        i.dhAverbacao = lt::DataHora(a, "dhAverbacao");
        i.nDue = lt::Texto(a, "nDue");
        i.nItem = lt::Texto(a, "nItem");
        i.nItemDue = lt::Texto(a, "nItemDue");
        i.qItem = lt::Dec4(a, "qItem");
        i.motAlteracao = lt::Texto(a, "motAlteracao");
      }
    }
    XmlElement ret = root.child("retEvento");
    // The reply element may be named with or without the document type; if both are present, the
    // one with the type is used.
    if (XmlElement outro = root.child("retEvento" + tpDFe_)) ret = outro;
    if (XmlElement ri = ret.child("infEvento")) {
      lt::Unicos(ri, {"tpAmb", "cOrgao", "cStat", "xMotivo", ch, "tpEvento", "nSeqEvento", "CNPJDest", "dhRegEvento",
                      "nProt"});
      TprocEvento_RetInfEvento& r = p.RetInfEvento;
      r.Id = ri.attribute("Id");
      r.tpAmb = StrTotpAmb(ok, lt::Texto(ri, "tpAmb"));
      r.verAplic = lt::Texto(ri, "verAplic");
      r.cOrgao = lt::Inteiro(ri, "cOrgao");
      r.cStat = lt::Inteiro(ri, "cStat");
      r.xMotivo = lt::Texto(ri, "xMotivo");
      r.chDFe = lt::Texto(ri, ch);
      r.tpEvento = StrToTpEventoDFe(ok, lt::Texto(ri, "tpEvento"), tpDFe_);
      r.xEvento = lt::Texto(ri, "xEvento");
      r.nSeqEvento = lt::Inteiro(ri, "nSeqEvento");
      r.CNPJDest = lt::Texto(ri, "CNPJDest");
      r.emailDest = lt::Texto(ri, "emailDest");
      r.dhRegEvento = lt::DataHora(ri, "dhRegEvento");
      r.nProt = lt::Texto(ri, "nProt");
    }
    item.XML = comDeclaracao(root);
  }
}

// Names come from the parsed content but the suffix from the schema, so when the two disagree, for
// example a summary schema over an event document, the key is empty and no name is given. Key and
// event names contain only digits before their fixed suffix, which keeps separators and dots from
// the reply out of the path.
std::string TRetDistDFeInt::GerarNomeArquivo(const TdocZipCollectionItem& item) const {
  auto idEvento = [](const std::string& id) {
    std::size_t p = 0;
    // Skips the letters before the number by looking for two digits side by side: for
    // "ID110111..." it stops at position 2. The bound on p + 1 keeps p inside the text, so substr
    // is valid even for an empty Id, which gives an empty name.
    while (p + 1 < id.size() && !(std::isdigit(static_cast<unsigned char>(id[p])) &&
                                  std::isdigit(static_cast<unsigned char>(id[p + 1]))))
      ++p;
    return pd::onlyDigits(id.substr(p));
  };
  std::string chave = digitos44(item.resDFe.chDFe);
  switch (item.schema) {
    case TSchemaDFe::schresNFe: return chave.empty() ? "" : chave + "-resNFe.xml";
    case TSchemaDFe::schresEvento: {
      char seq[8];
      // The remainder keeps the sequence within two digits, so 1 is written as "01" and the buffer
      // is always large enough.
      std::snprintf(seq, sizeof seq, "%02d", item.resEvento.nSeqEvento % 100);
      std::string d = pd::onlyDigits(TpEventoToStr(item.resEvento.tpEvento) + digitos44(item.resEvento.chDFe) + seq);
      return d.empty() ? "" : d + "-resEventoNFe.xml";
    }
    case TSchemaDFe::schprocNFe: return chave.empty() ? "" : chave + "-nfe.xml";
    case TSchemaDFe::schprocEventoNFe:
    case TSchemaDFe::schprocEventoCTe:
    case TSchemaDFe::schprocEventoMDFe: {
      std::string d = idEvento(item.procEvento.Id);
      if (d.empty()) return {};
      return d + (item.schema == TSchemaDFe::schprocEventoNFe   ? "-procEventoNFe.xml"
                  : item.schema == TSchemaDFe::schprocEventoCTe ? "-procEventoCTe.xml"
                                                                : "-procEventoMDFe.xml");
    }
    case TSchemaDFe::schprocCTe:
    case TSchemaDFe::schprocCTeOS:
    case TSchemaDFe::schprocGTVe:
    case TSchemaDFe::schprocCTeSimp: return chave.empty() ? "" : chave + "-cte.xml";
    case TSchemaDFe::schprocMDFe: return chave.empty() ? "" : chave + "-mdfe.xml";
    // An empty name for the remaining schemas makes LerXml leave NomeArq empty and skip
    // PastaDoItem; a newly supported schema needs its own case above.
    default: return {};
  }
}

}  // namespace orvane::dfe
