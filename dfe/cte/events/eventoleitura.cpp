/*
 * Fills a batch of events from stored XML or from INI text. The XML path parses the text with a
 * TRetEventoCTe, then copies what that reader holds into one item appended to the batch. The INI
 * path clears the batch, counts and checks each numbered list before building it, and empties the
 * batch again when anything raises. The file variants load the text under a size limit and then
 * take the same route as text given directly. Both paths leave their result in Evento, of which
 * the request writer later uses the first item.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/text.h"
#include "dfe/common/eventfields.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/events/fields_cte.h"
#include "dfe/cte/events/retevento.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace lt = leitura;
using E = TZAZiTipoEvento;

namespace {

// As the XML reader and the INI loader take them: a larger file is refused unread.
constexpr std::uintmax_t kMaxXml = platform::dfe::ParseLimits{}.maxBytes;
// 64 shifted left by 20 bits is 67,108,864 bytes.
constexpr std::uintmax_t kMaxIni = 64u << 20;
// A batch sends at most twenty events; a GTV event lists at most 990 documents, and the
// INI text numbers the kinds of cash of a document with three digits.
constexpr std::size_t kMaxEventosIni = 20;
constexpr std::size_t kMaxInfGTV = 990;
constexpr std::size_t kMaxInfEspecieIni = 999;

std::string lerArquivo(const std::filesystem::path& file, std::uintmax_t maximo, const char* oque) {
  return leitura::TextoDoArquivo(file, maximo, oque);
}

// Pads with zeros on the left and never cuts: 7 at width 3 gives "007", while 1000 stays "1000".
// Section names are built with it, so the width must match the one used in the text.
std::string contadorIni(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// The converter's ok flag goes no further: for a text it does not know, the caller gets whatever
// value the converter returns, and nothing is raised here.
template <class T>
T codigoIni(T (*conv)(bool&, std::string_view), const std::string& text) {
  bool ok = false;
  return conv(ok, text);
}

// lugar names the section and key the text came from, such as "[EVENTO001] vICMS", and travels
// with the value to the decimal reader.
double decimalIni(const std::string& text, const std::string& lugar) { return lt::Decimal(core::trimControl(text), lugar); }

core::Currency moedaIni(const std::string& text, const std::string& lugar) {
  return core::Currency::fromDouble(decimalIni(text, lugar));
}

// A value that trims to nothing counts as absent. The lists below find their end with this test,
// so a section whose key is present but blank ends its list just as a missing section does.
bool vazio(const std::string& v) { return core::trimControl(v).empty(); }

void lerParte(const TIniFile& ini, const std::string& sec, TInfRemDest& p) {
  p.CNPJCPF = ini.ReadString(sec, "CNPJCPF", "");
  p.IE = ini.ReadString(sec, "IE", "");
  p.UF = ini.ReadString(sec, "UF", "");
  p.xNome = ini.ReadString(sec, "xNome", "");
}

// Fills the batch in place and may raise when some events are already made; LerFromIni catches
// that and undoes it. Each list goes through the same order: count, check the limit, check for
// members after a gap, and only then build.
void lerIni(TEventoCTe& b, const TIniFile& ini) {
  using eventos::dataHoraTexto;
  using eventos::inteiroTexto;
  b.Evento.Clear();
  b.idLote = inteiroTexto(ini.ReadString("EVENTO", "idLote", "0"), 0, "[EVENTO] idLote");
  // Each list is counted, as its loop below ends it, before any of its items is made.
  auto contar = [](std::size_t maximo, const std::function<bool(int)>& existe) {
    // Counting stops at maximo + 1, which is enough to show that the limit is passed: with a limit
    // of 20 and 25 sections the result is 21, and the remaining sections are not visited.
    std::size_t n = 0;
    while (n <= maximo && existe(static_cast<int>(n) + 1)) ++n;
    return n;
  };
  // A member numbered past the end of its list would be dropped unread and the request
  // sent without it: the text is refused, naming it and where the list ended.
  const interchange::ini::NumberedSections numeradas(ini);
  // With EVENTO001, EVENTO002 and EVENTO004 filled, fim is 2 and the message names EVENTO004 as
  // coming after the end at EVENTO003. A later section whose key is blank is let through, since it
  // holds no member.
  auto seguida = [&](const std::string& prefixo, std::size_t fim, const char* chave) {
    for (const std::string& depois : numeradas.after(prefixo, 3, static_cast<int>(fim) + 1))
      if (!vazio(ini.ReadString(depois, chave, "")))
        throw EZAZiException("A seção [" + depois + "] vem depois do fim da lista em [" + prefixo +
                             contadorIni(static_cast<int>(fim) + 1, 3) + "]; o grupo " + prefixo +
                             " do texto não segue em sequência.");
  };
  const std::size_t eventos =
      contar(kMaxEventosIni, [&](int n) { return !vazio(ini.ReadString("EVENTO" + contadorIni(n, 3), "chCTe", "")); });
  lt::Repetidos(eventos, "EVENTO", "lote", kMaxEventosIni);
  seguida("EVENTO", eventos, "chCTe");
  for (int n = 1; n <= static_cast<int>(eventos); ++n) {
    std::string sec = "EVENTO" + contadorIni(n, 3);
    auto S = [&](const char* key, const char* def = "") { return ini.ReadString(sec, key, def); };
    TInfEvento& ev = b.Evento.New().InfEvento;
    TDetEvento& d = ev.detEvento;
    ev.chCTe = S("chCTe");
    // Without a cOrgao in the text the 0 is stored, which TInfEvento::cOrgao takes as "none
    // stored" and answers with the state code at the start of chCTe.
    ev.setcOrgao(inteiroTexto(S("cOrgao"), 0, "[" + sec + "] cOrgao"));
    ev.CNPJ = S("CNPJ");
    ev.dhEvento = dataHoraTexto(S("dhEvento"));
    ev.tpEvento = codigoIni(&StrToTpEventoCTe, core::trimControl(S("tpEvento")));
    ev.nSeqEvento = inteiroTexto(S("nSeqEvento"), 1, "[" + sec + "] nSeqEvento");
    d.xJust = S("xJust");
    d.nProt = S("nProt");
    d.nProtCE = S("nProtCE");
    d.nProtIE = S("nProtIE");
    d.setxCondUso("");
    // The kinds whose keys sit in the event's section read them through their table;
    // the others' sections are read below.
    const TipoEventoCTe* tipo = tipoEventoCTe(ev.tpEvento);
    if (tipo && tipo->ini) eventos::lerIni(ini, sec, tipo->campos, &d);
    switch (ev.tpEvento) {
      case E::teEPEC:
        d.vICMS = moedaIni(S("vICMS"), "[" + sec + "] vICMS");
        d.vICMSST = moedaIni(S("vICMSST"), "[" + sec + "] vICMSST");
        d.vTPrest = moedaIni(S("vTPrest"), "[" + sec + "] vTPrest");
        d.vCarga = moedaIni(S("vCarga"), "[" + sec + "] vCarga");
        d.modal = codigoIni(&StrToModalCodigo, core::trimControl(S("modal", "01")));
        d.UFIni = S("UFIni");
        d.UFFim = S("UFFim");
        d.dhEmi = dataHoraTexto(S("dhEmi"));
        // TOMADOR carries no event number, so all teEPEC events of one text share the same taker.
        // A missing toma is read as code 1.
        d.toma = codigoIni(&StrToTomadorCTe, core::trimControl(ini.ReadString("TOMADOR", "toma", "1")));
        d.UF = ini.ReadString("TOMADOR", "UF", "");
        d.CNPJCPF = ini.ReadString("TOMADOR", "CNPJCPF", "");
        d.IE = ini.ReadString("TOMADOR", "IE", "");
        break;
      case E::teGTV:
        // The document sections are numbered by document alone, not by event, so each teGTV event
        // of the text reads the same ones. The block below only counts and checks; the loop after
        // it does the building.
        d.infGTV.Clear();
        {
          // A document without its sender or receiver ends the list.
          const std::size_t documentos = contar(kMaxInfGTV, [&](int g) {
            // The three sections of a document are tied by the number: infGTV002 belongs with
            // rem002 and dest002.
            const std::string gs = contadorIni(g, 3);
            return !vazio(ini.ReadString("infGTV" + gs, "nDoc", "")) &&
                   !vazio(ini.ReadString("rem" + gs, "CNPJCPF", "")) && !vazio(ini.ReadString("dest" + gs, "CNPJCPF", ""));
          });
          lt::Repetidos(documentos, "infGTV", sec, kMaxInfGTV);
          // A document without its sender or receiver is no document of the event.
          if (const std::string gs = contadorIni(static_cast<int>(documentos) + 1, 3);
              documentos < kMaxInfGTV && !vazio(ini.ReadString("infGTV" + gs, "nDoc", "")))
            throw EZAZiException("O documento [infGTV" + gs + "] não tem o remetente [rem" + gs +
                                 "] ou o destinatário [dest" + gs + "] com CNPJCPF.");
          // Looks past number documentos + 1. That number itself needs the separate test above,
          // because it can have an nDoc and still have ended the list for want of rem or dest.
          seguida("infGTV", documentos, "nDoc");
          // The kinds of cash of all documents are checked here, before the first document is
          // made.
          for (int g = 1; g <= static_cast<int>(documentos); ++g) {
            const std::string gs = contadorIni(g, 3);
            // The name joins two three-digit numbers, document then kind: infEspecie002001 is the
            // first kind of the second document.
            const std::size_t especies = contar(kMaxInfEspecieIni, [&](int e) {
              return !vazio(ini.ReadString("infEspecie" + gs + contadorIni(e, 3), "tpEspecie", ""));
            });
            lt::Repetidos(especies, "infEspecie", "infGTV" + gs, kMaxInfEspecieIni);
            seguida("infEspecie" + gs, especies, "tpEspecie");
          }
        }
        // Stops on the same three keys as the count above, so it builds exactly the documents that
        // were checked. The inner loop likewise ends at the first section without tpEspecie. A
        // change to one of these end conditions has to be made in both places, or unchecked
        // members would be built.
        for (int g = 1;; ++g) {
          std::string gs = contadorIni(g, 3);
          std::string sg = "infGTV" + gs;
          if (vazio(ini.ReadString(sg, "nDoc", ""))) break;
          if (vazio(ini.ReadString("rem" + gs, "CNPJCPF", "")) || vazio(ini.ReadString("dest" + gs, "CNPJCPF", "")))
            break;
          auto& item = d.infGTV.New();
          item.nDoc = ini.ReadString(sg, "nDoc", "");
          item.id = ini.ReadString(sg, "id", "");
          item.serie = ini.ReadString(sg, "serie", "");
          item.subserie = ini.ReadString(sg, "subserie", "");
          item.dEmi = dataHoraTexto(ini.ReadString(sg, "dEmi", ""));
          item.nDV = inteiroTexto(ini.ReadString(sg, "nDV", "0"), 0, "[" + std::string(sg) + "] nDV");
          item.qCarga = moedaIni(ini.ReadString(sg, "qCarga", ""), "[" + std::string(sg) + "] qCarga");
          item.placa = ini.ReadString(sg, "placa", "");
          item.UF = ini.ReadString(sg, "UF", "");
          item.RNTRC = ini.ReadString(sg, "RNTRC", "");
          for (int s = 1;; ++s) {
            std::string se = "infEspecie" + gs + contadorIni(s, 3);
            std::string tp = ini.ReadString(se, "tpEspecie", "");
            if (vazio(tp)) break;
            auto& e = item.infEspecie.New();
            e.tpEspecie = codigoIni(&StrToEspecieCTe, core::trimControl(tp));
            e.vEspecie = moedaIni(ini.ReadString(se, "vEspecie", ""), "[" + std::string(se) + "] vEspecie");
          }
          lerParte(ini, "rem" + gs, item.rem);
          lerParte(ini, "dest" + gs, item.dest);
        }
        break;
      case E::teVinculoPgto:
        d.pgto.nPag = inteiroTexto(S("nPag"), 0, "[" + sec + "] nPag");
        d.pgto.idTransacao = S("idTransacao");
        d.pgto.tpMeioPgto = S("tpMeioPgto");
        d.pgto.CNPJReceb = S("CNPJReceb");
        d.pgto.CNPJBasePSP = S("CNPJBasePSP");
        break;
      default: break;
    }
  }
}

}  // namespace

// Evento.New comes after the parse: an exception leaving LerXml adds nothing to the batch, while a
// false result still adds an item with whatever the reader holds.
bool TEventoCTe::LerXMLFromString(const std::string& xml) {
  bool ok = false;
  {
    TRetEventoCTe r;
    // The three bytes are the UTF-8 byte order mark. It is cut for the reader only; item.XML keeps
    // the text as it was given.
    r.XmlRetorno = xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? xml.substr(3) : xml;
    ok = r.LerXml();
    TInfEventoCollectionItem& item = Evento.New();
    item.XML = xml;
    const TInfEvento& a = r.InfEvento;
    TInfEvento& ev = item.InfEvento;
    ev.Id = a.Id;
    // The getter already falls back to the key, so a code derived there is stored here as a plain
    // value and no longer follows later changes to chCTe.
    ev.setcOrgao(a.cOrgao());
    ev.tpAmb = a.tpAmb;
    ev.CNPJ = a.CNPJ;
    ev.chCTe = a.chCTe;
    ev.dhEvento = a.dhEvento;
    ev.tpEvento = a.tpEvento;
    ev.nSeqEvento = a.nSeqEvento;
    ev.versaoEvento = a.versaoEvento;
    // The detail is copied field by field, not as a whole: a field added to TDetEvento reaches the
    // batch from XML only when it also gets a line here.
    const TDetEvento& s = a.detEvento;
    TDetEvento& d = ev.detEvento;
    d.descEvento = s.descEvento;
    d.nProt = s.nProt;
    d.xJust = s.xJust;
    d.vICMS = s.vICMS;
    d.vICMSST = s.vICMSST;
    d.vTPrest = s.vTPrest;
    d.vCarga = s.vCarga;
    d.toma = s.toma;
    d.UF = s.UF;
    d.CNPJCPF = s.CNPJCPF;
    d.IE = s.IE;
    d.modal = s.modal;
    d.UFIni = s.UFIni;
    d.UFFim = s.UFFim;
    d.xOBS = s.xOBS;
    d.dhEntrega = s.dhEntrega;
    d.nDoc = s.nDoc;
    d.xNome = s.xNome;
    d.latitude = s.latitude;
    d.longitude = s.longitude;
    d.hashEntrega = s.hashEntrega;
    d.dhHashEntrega = s.dhHashEntrega;
    d.nProtCE = s.nProtCE;
    d.nProtIE = s.nProtIE;
    d.dhTentativaEntrega = s.dhTentativaEntrega;
    d.nTentativa = s.nTentativa;
    d.tpMotivo = s.tpMotivo;
    d.xJustMotivo = s.xJustMotivo;
    d.hashTentativaEntrega = s.hashTentativaEntrega;
    d.dhHashTentativaEntrega = s.dhHashTentativaEntrega;
    d.pgto = s.pgto;
    d.nProtVincPgto = s.nProtVincPgto;
    d.setxCondUso("");
    // The item is new, so its lists start empty and need no Clear before the copies go in.
    for (const auto& c : s.infCorrecao) d.infCorrecao.New() = c;
    for (const auto& g : s.infGTV) {
      auto& n = d.infGTV.New();
      n.nDoc = g.nDoc;
      n.id = g.id;
      n.serie = g.serie;
      n.subserie = g.subserie;
      n.dEmi = g.dEmi;
      n.nDV = g.nDV;
      n.qCarga = g.qCarga;
      for (const auto& e : g.infEspecie) n.infEspecie.New() = e;
      n.rem = g.rem;
      n.dest = g.dest;
      n.placa = g.placa;
      n.UF = g.UF;
      n.RNTRC = g.RNTRC;
    }
    for (const auto& k : s.infEntrega) d.infEntrega.New() = k;
    // The first answer alone is kept. Without one, RetInfEvento stays at its defaults, with cStat
    // 0.
    if (r.retEvento.Count() > 0) {
      const TRetInfEvento& x = r.retEvento[0].RetInfEvento;
      TRetInfEvento& y = item.RetInfEvento;
      y.Id = x.Id;
      y.tpAmb = x.tpAmb;
      y.verAplic = x.verAplic;
      y.cOrgao = x.cOrgao;
      y.cStat = x.cStat;
      y.xMotivo = x.xMotivo;
      y.chCTe = x.chCTe;
      y.tpEvento = x.tpEvento;
      y.xEvento = x.xEvento;
      y.nSeqEvento = x.nSeqEvento;
      y.CNPJDest = x.CNPJDest;
      y.emailDest = x.emailDest;
      y.dhRegEvento = x.dhRegEvento;
      y.nProt = x.nProt;
      y.XML = x.XML;
    }
    // A URI stored here makes GerarXml write this signature back into the document when the item
    // is the first of the batch.
    item.signature.URI = r.signature.URI;
    item.signature.DigestValue = r.signature.DigestValue;
    item.signature.SignatureValue = r.signature.SignatureValue;
    item.signature.X509Certificate = r.signature.X509Certificate;
  }
  return ok;
}

bool TEventoCTe::LerXML(const std::filesystem::path& caminhoArquivo) {
  return LerXMLFromString(lerArquivo(caminhoArquivo, kMaxXml, "um documento XML"));
}

bool TEventoCTe::LerFromIni(const std::string& iniTextoOuArquivo) {
  // Cleared before the argument is looked at, so a wrong path raises with the batch already empty,
  // while idLote keeps its value.
  Evento.Clear();
  // The argument counts as text when '[', ']' and '=' all occur somewhere in it: "[EVENTO]"
  // followed by "idLote=1" is text, "lote.ini" is a path.
  bool texto = iniTextoOuArquivo.find('[') != std::string::npos && iniTextoOuArquivo.find(']') != std::string::npos &&
               iniTextoOuArquivo.find('=') != std::string::npos;
  // A fault anywhere in the text refuses it whole: no event of it stays in the list.
  const std::int64_t loteAnterior = idLote;
  auto ler = [&](const TIniFile& ini) {
    try {
      lerIni(*this, ini);
    } catch (...) {
      Evento.Clear();
      // lerIni sets idLote before it reads the first event, so clearing the list alone would leave
      // the number of a refused text behind.
      idLote = loteAnterior;
      throw;
    }
  };
  if (texto) {
    ler(TIniFile::fromText(iniTextoOuArquivo, true));
    return true;
  }
  std::filesystem::path caminho(core::trimControl(iniTextoOuArquivo));
  std::error_code ec;
  // A line break here means INI text that lacks one of the three marks; it is refused before being
  // tried as a file name.
  if (caminho.empty() || iniTextoOuArquivo.find('\n') != std::string::npos)
    throw EZAZiException("String INI informada não é válida.");
  // With the error code argument exists does not throw: a path that cannot be queried is reported
  // as not found.
  if (!std::filesystem::exists(caminho, ec)) throw EZAZiException("Arquivo: " + caminho.string() + " não encontrado.");
  ler(TIniFile::fromText(lerArquivo(caminho, kMaxIni, "um arquivo de eventos"), true));
  return true;
}

}  // namespace orvane::dfe::cte
