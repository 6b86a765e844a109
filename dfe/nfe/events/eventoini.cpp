#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/events/fields_nfe.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace lt = leitura;
using E = TZAZiTipoEvento;
using json = nlohmann::json;
using eventos::Tabela;

namespace {

using eventos::dataHoraTexto;
using eventos::inteiroTexto;

template <class T>
T lista(T (*conv)(bool&, std::string_view), const std::string& text) {
  bool ok = false;
  return conv(ok, text);
}

std::string counter(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

bool ends(const std::string& v) {
  std::string t = core::trimControl(v);
  return t.empty() || t == "FIM";
}

// The text of an interchange file; one larger than any such text (`maximo` bytes) is
// refused unread.
std::string readFile(const std::filesystem::path& file, std::uintmax_t maximo) {
  return leitura::TextoDoArquivo(file, maximo, "um arquivo de eventos");
}

// As the INI loader and the XML reader take them.
constexpr std::uintmax_t kMaxIni = 64u << 20;
constexpr std::uintmax_t kMaxJson = platform::dfe::ParseLimits{}.maxBytes;
// The events of one batch (envEvento), as the authority takes them.
constexpr std::size_t kMaxEventos = 20;
// The deepest a JSON text of events nests its groups.
constexpr int kMaxNivel = 32;

void lerIni(TEventoNFe& b, const TIniFile& ini, bool cce) {
  auto S = [&](const std::string& sec, const char* key, const char* def = "") { return ini.ReadString(sec, key, def); };
  auto F = [&](const std::string& sec, const char* key) { return lt::Decimal(S(sec, key), "[" + sec + "] " + key); };
  b.Evento.Clear();
  std::string lote = ini.HasKey("EVENTO", "idLote") ? S("EVENTO", "idLote") : S("CCE", "idLote", "0");
  b.idLote = 0;
  const std::string idLote = core::trimControl(lote);
  try {
    if (!idLote.empty()) b.idLote = core::parseInt64(idLote);
  } catch (const std::exception&) {
    throw EZAZiException("Conteúdo inválido para um número inteiro em idLote: \"" + idLote + "\"");
  }
  // Counted before any event is made, as the batch's own list is.
  int eventos = 0;
  while (!ends(S("EVENTO" + counter(eventos + 1, 3), "chNFe"))) ++eventos;
  lt::Repetidos(static_cast<std::size_t>(eventos), "evento", "envEvento", kMaxEventos);
  for (int n = 1; n <= eventos; ++n) {
    std::string sec = "EVENTO" + counter(n, 3);
    TInfEvento& ev = b.Evento.New().InfEvento;
    TDetEvento& d = ev.detEvento;
    ev.chNFe = S(sec, "chNFe");
    ev.setcOrgao(inteiroTexto(S(sec, "cOrgao"), 0, "[" + sec + "] cOrgao"));
    ev.CNPJ = S(sec, "CNPJ");
    ev.dhEvento = dataHoraTexto(S(sec, "dhEvento"));
    ev.tpEvento = cce ? E::teCCe : lista(&StrToTpEventoNFe, S(sec, "tpEvento"));
    ev.nSeqEvento = inteiroTexto(S(sec, "nSeqEvento"), 1, "[" + sec + "] nSeqEvento");
    ev.versaoEvento = S(sec, "versaoEvento", "1.00");
    const Tabela& todos = detalheIniDeTodos();
    const Tabela& salvoEPEC = detalheIniSalvoEPEC();
    eventos::lerIni(ini, sec, todos, &d);
    if (ev.tpEvento != E::teEPECNFe) eventos::lerIni(ini, sec, salvoEPEC, &d);
    if (const TipoEventoNFe* tipo = tipoEventoNFe(ev.tpEvento))
      eventos::lerIni(ini, sec, tipo->campos, &d, 0, {&todos, &salvoEPEC});
    if (ev.tpEvento == E::teEPECNFe) {
      // The totals and the recipient of its own section.
      d.vNF = core::Currency::fromDouble(F(sec, "vNF"));
      d.vICMS = core::Currency::fromDouble(F(sec, "vICMS"));
      d.vST = core::Currency::fromDouble(F(sec, "vST"));
      d.dest.UF = S("DEST", "DestUF");
      d.dest.CNPJCPF = S("DEST", "DestCNPJCPF");
      d.dest.IE = S("DEST", "DestIE");
    }
  }
}

// ---- JSON ----

std::string str(const json& o, const char* key) { return eventos::jsonTexto(o, key); }
const json& member(const json& o, const char* key) { return eventos::jsonMembro(o, key); }

void lerJson(TEventoNFe& b, const std::string& text) {
  std::string t = core::trimControl(text);
  if (t.empty() || (t[0] != '{' && t[0] != '[')) throw EZAZiException("String JSON informada não é válida");
  // No batch nests its groups deeper than a few levels; a text nested past that is
  // refused while it is parsed, never walked or shown.
  bool fundoDemais = false;
  leitura::ChavesUnicasJson chaves;
  json root = json::parse(t, [&](int nivel, json::parse_event_t evento, json& lido) {
    fundoDemais = fundoDemais || nivel > kMaxNivel;
    if (!fundoDemais) chaves(nivel, evento, lido);
    return !fundoDemais;
  }, false);
  if (fundoDemais || root.is_discarded() || !root.is_object()) throw EZAZiException("Objeto JSON incorreto ou inválido");
  auto missing = [](const char* name) {
    return EZAZiException(std::string("Objeto JSON incorreto. Chave \"") + name + "\" não encontrada");
  };
  const json& env = member(root, "envEvento");
  if (!env.is_object()) throw missing("envEvento");
  const json& lista_ = member(env, "evento");
  if (!lista_.is_array()) throw missing("evento");
  b.idLote = 0;
  const std::string idLote = core::trimControl(str(env, "idLote"));
  try {
    if (!idLote.empty()) b.idLote = core::parseInt64(idLote);
  } catch (const std::exception&) {
    throw EZAZiException("Conteúdo inválido para um número inteiro em idLote: \"" + idLote + "\"");
  }
  b.Evento.Clear();
  std::size_t eventos = 0;
  for (const json& el : lista_) eventos += el.is_object() && member(el, "infEvento").is_object() ? 1 : 0;
  lt::Repetidos(eventos, "evento", "envEvento", kMaxEventos);
  for (const json& el : lista_) {
    if (!el.is_object()) continue;
    // The layout's version is a text; a group or a list there refuses the text.
    if (const json& v = member(el, "versao"); v.is_string())
      b.Versao = v.get<std::string>();
    else if (v.is_structured())
      str(el, "versao");
    const json& inf = member(el, "infEvento");
    if (!inf.is_object()) continue;
    TInfEvento& ev = b.Evento.New().InfEvento;
    ev.setcOrgao(eventos::jsonInteiro(inf, "cOrgao"));
    ev.CNPJ = str(inf, "CNPJ");
    ev.chNFe = str(inf, "chNFe");
    ev.dhEvento = dataHoraTexto(str(inf, "dhEvento"));
    ev.tpEvento = lista(&StrToTpEventoNFe, str(inf, "tpEvento"));
    ev.nSeqEvento = inteiroTexto(str(inf, "nSeqEvento"), 1, "nSeqEvento");
    ev.versaoEvento = core::trimControl(str(inf, "versaoEvento"));
    if (ev.versaoEvento.empty()) ev.versaoEvento = "1.00";
    const json& det = member(inf, "detEvento");
    if (!det.is_object()) continue;
    TDetEvento& d = ev.detEvento;
    d.versao = str(det, "versao");
    d.descEvento = str(det, "descEvento");
    if (const TipoEventoNFe* tipo = tipoEventoNFe(ev.tpEvento)) eventos::lerJson(det, tipo->campos, &d);
    if (ev.tpEvento == E::teEPECNFe) {
      // The totals, in the detail or else in its recipient.
      d.vNF = core::Currency::fromDouble(eventos::jsonNumero(det, "vNF"));
      d.vICMS = core::Currency::fromDouble(eventos::jsonNumero(det, "vICMS"));
      const json& dest = member(det, "dest");
      if (dest.is_object()) {
        d.dest.UF = str(dest, "UF");
        d.dest.CNPJCPF = str(dest, "CNPJCPF");
        d.dest.idEstrangeiro = str(dest, "idEstrangeiro");
        d.dest.IE = str(dest, "IE");
        if (d.vNF.isZero() && d.vICMS.isZero()) {
          d.vNF = core::Currency::fromDouble(eventos::jsonNumero(dest, "vNF"));
          d.vICMS = core::Currency::fromDouble(eventos::jsonNumero(dest, "vICMS"));
          d.vST = core::Currency::fromDouble(eventos::jsonNumero(dest, "vST"));
        }
      }
    }
  }
}

// Reads into a scratch batch and takes it over only when the whole text was read: a
// text refused halfway leaves the batch as it was, with none of its events.
template <class Read>
void porInteiro(TEventoNFe& b, Read read) {
  TEventoNFe t;
  t.idLote = b.idLote;
  t.Versao = b.Versao;
  read(t);
  b.idLote = t.idLote;
  b.Versao = t.Versao;
  b.Evento = std::move(t.Evento);
}

}  // namespace

bool TEventoNFe::LerFromIni(const std::string& iniText, bool cce) {
  if (iniText.find('[') == std::string::npos || iniText.find(']') == std::string::npos ||
      iniText.find('=') == std::string::npos)
    throw EZAZiException("String INI informada não é válida.");
  // A key given twice (say two chNFe in one event) is refused: the text does not say which one is meant.
  TIniFile ini = TIniFile::fromText(iniText, true);
  porInteiro(*this, [&](TEventoNFe& t) { lerIni(t, ini, cce); });
  return true;
}

bool TEventoNFe::LerFromIniArquivo(const std::filesystem::path& file, bool cce) {
  TIniFile ini = TIniFile::fromText(readFile(file, kMaxIni), true);
  porInteiro(*this, [&](TEventoNFe& t) { lerIni(t, ini, cce); });
  return true;
}

bool TEventoNFe::LerFromJSON(const std::string& jsonText) {
  porInteiro(*this, [&](TEventoNFe& t) { lerJson(t, jsonText); });
  return true;
}

bool TEventoNFe::LerFromJSONArquivo(const std::filesystem::path& file) {
  std::string text = readFile(file, kMaxJson);
  porInteiro(*this, [&](TEventoNFe& t) { lerJson(t, text); });
  return true;
}

}  // namespace orvane::dfe::nfe
