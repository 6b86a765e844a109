/*
 * Keeps named text values in a sectioned text file and goes to the disk on every call: a store
 * object holds only a path, so nothing read earlier is reused. A read passes through load, parse,
 * findSection and findValue. A change goes through update, which locks, loads afresh, lets a
 * callback edit the document and writes it all back with serialise. Keys and names are checked
 * before the file is touched, so a refused one changes nothing. escape and unescape must stay
 * exact inverses, or values would alter from one rewrite to the next.
 */
#include "platform/os/settings.h"

#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/text.h"
#include "platform/os/posixfile.h"
#include "platform/os/system.h"

namespace orvane::platform::os {
namespace fs = std::filesystem;

namespace {

// A vector and not a map, because file order is kept and a hand-edited file may repeat a name.
struct Section {
  std::string key;
  std::vector<std::pair<std::string, std::string>> entries;
};
using Document = std::vector<Section>;

// "\Software\\Orvane\" becomes "Software/Orvane". Letter case is left alone, since the lookups
// ignore it.
std::string normaliseKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '\\') c = '/';
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  // Tested after the separators are dropped, so a key made only of them, such as "//", counts as
  // empty and is refused too.
  if (out.empty() || out.find_first_of("]\r\n") != std::string::npos)
    throw std::invalid_argument("Chave de configuração inválida: \"" + std::string(key) + "\".");
  return out;
}

// Each refused form would read back differently: the first '=' ends the name, a leading '[' makes
// the line a section and a line break cuts it in two.
void checkName(std::string_view name) {
  if (name.empty() || name.front() == '[' || name.find_first_of("=\r\n") != std::string_view::npos)
    throw std::invalid_argument("Nome de configuração inválido: \"" + std::string(name) + "\".");
}

// The backslash is doubled as well, so that a real line break and the two characters "\n" stay
// distinct: C:\new is written as C:\\new.
std::string escape(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (char c : v) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string unescape(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A backslash before any other character, or at the very end, stays as it is, so a
    // hand-written C:\Dados is read unchanged; the next rewrite doubles it.
    if (v[i] == '\\' && i + 1 < v.size()) {
      char n = v[i + 1];
      if (n == '\\' || n == 'n' || n == 'r') {
        out += n == 'n' ? '\n' : n == 'r' ? '\r' : '\\';
        // Passing over the second character keeps it from being read again: "\\n" gives one
        // backslash and a plain n, not a line break.
        ++i;
        continue;
      }
    }
    out += v[i];
  }
  return out;
}

// A settings file the administrator edits by hand: every line is blank, a note
// ("#" or ";" first), a section "[key]" or a value "Name=value" of a section. Anything else (a
// section cut short, a line without "=", a value before any section) would put
// values under another key or leave them out without a word: the file is
// refused whole, naming it and the line.
Document parse(std::string_view text, const fs::path& path) {
  Document doc;
  Section* current = nullptr;
  std::size_t numero = 0;
  const auto danificado = [&](const std::string& motivo) {
    return std::runtime_error("O arquivo de configuração " + path.string() + " está danificado: a linha " +
                              std::to_string(numero) + " " + motivo + ".");
  };
  for (std::string& line : core::split(text, '\n')) {
    // Counted before blank lines and notes are skipped, so the number in an error is the one an
    // editor shows.
    ++numero;
    // Drops the '\r' of a CRLF line end. One that belongs to a value is stored escaped, so it is
    // not lost here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The trimmed copy serves to classify the line; the value is cut from `line` itself, so its
    // trailing blanks survive.
    const std::string aparada = core::trimBlanks(line);
    // Blank lines and the administrator's notes ("#" or ";" first) carry no setting.
    if (aparada.empty() || aparada.front() == '#' || aparada.front() == ';') continue;
    if (aparada.front() == '[') {
      if (aparada.size() < 2 || aparada.back() != ']') throw danificado("abre uma seção sem fechá-la com \"]\"");
      doc.push_back({aparada.substr(1, aparada.size() - 2), {}});
      // Taken again after each push_back, because a growing vector may move its sections and leave
      // the old pointer dangling.
      current = &doc.back();
      continue;
    }
    // Only the first '=' separates: "A=b=c" is name "A" with value "b=c". A line without one gets
    // an empty name and fails the same test as "=x".
    const std::size_t eq = line.find('=');
    const std::string name = eq == std::string::npos ? std::string() : core::trimBlanks(line.substr(0, eq));
    if (name.empty()) throw danificado("não é uma seção [nome] nem um ajuste Nome=valor");
    if (current == nullptr) throw danificado("traz um ajuste antes de qualquer seção [nome]");
    // "Nome = valor": blanks before the "=" are only written by hand, and so
    // are the ones after it; a value the program wrote follows "Nome=" as it is.
    std::string_view valor = std::string_view(line).substr(eq + 1);
    if (eq > 0 && (line[eq - 1] == ' ' || line[eq - 1] == '\t'))
      while (!valor.empty() && (valor.front() == ' ' || valor.front() == '\t')) valor.remove_prefix(1);
    current->entries.emplace_back(name, unescape(valor));
  }
  return doc;
}

std::string serialise(const Document& doc) {
  std::string out;
  for (const Section& s : doc) {
    // A key vanishes from the file with its last value.
    if (s.entries.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[' + s.key + "]\n";
    for (const auto& [name, value] : s.entries) out += name + '=' + escape(value) + '\n';
  }
  return out;
}

// No settings file comes near this: a larger one (or a device) is not read on.
constexpr std::size_t kMaxBytes = 16u << 20;

Document load(const fs::path& path) {
  std::optional<std::string> text;
  try {
    text = detail::readFile(path, kMaxBytes);
  } catch (const std::length_error&) {
    throw std::runtime_error("O arquivo de configuração " + path.string() + " passa de " +
                             std::to_string(kMaxBytes >> 20) + " MB e não pode ser lido.");
  }
  // With no text to parse the document is empty: reads find nothing and the first write starts
  // from there.
  return text ? parse(*text, path) : Document{};
}

// The pointer leads into `doc` and holds only while its sections are not added to or moved. Of
// repeated sections the first one counts.
const Section* findSection(const Document& doc, std::string_view key) {
  for (const Section& s : doc)
    if (core::equalsIgnoreCase(s.key, key)) return &s;
  return nullptr;
}

Section& sectionFor(Document& doc, const std::string& key) {
  for (Section& s : doc)
    if (core::equalsIgnoreCase(s.key, key)) return s;
  doc.push_back({key, {}});
  return doc.back();
}

// Null means missing, which contains() must tell apart from a value that is present but empty.
const std::string* findValue(const Section& s, std::string_view name) {
  for (const auto& [n, v] : s.entries)
    if (core::equalsIgnoreCase(n, name)) return &v;
  return nullptr;
}

// Changes the first match, the same one findValue reads, and keeps its place and the spelling of
// its name.
void put(Section& s, const std::string& name, const std::string& value) {
  for (auto& [n, v] : s.entries) {
    if (core::equalsIgnoreCase(n, name)) {
      v = value;
      return;
    }
  }
  s.entries.emplace_back(name, value);
}

// Read, change and rewrite the file while holding its lock, so that writers in
// other objects or processes cannot lose each other's values.
template <typename Change>
void update(const fs::path& path, Change change) {
  detail::makeDirs(path.parent_path(), 0700);
  // The lock is a file of its own because the settings file is replaced by a rename; a lock on the
  // replaced file would not hold off a writer that opens the new one.
  detail::FileLock lock(path.string() + ".lock");
  // Must be read under the lock: a copy loaded earlier could write back over another writer's
  // values. If loading or the change throws, nothing is written.
  Document doc = load(path);
  change(doc);
  detail::writeFileAtomic(path, serialise(doc), 0600);
}

}  // namespace

// The scope becomes a file name, so separators and a leading '.' are refused and the path stays
// directly in the folder. configDir() is asked once, here; a later setConfigDir does not move an
// existing store.
SettingsStore::SettingsStore(std::string_view scope) {
  bool ok = !scope.empty() && scope.front() != '.';
  for (char c : scope) {
    ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                c == '_' || c == '-');
  }
  if (!ok) throw std::invalid_argument("Escopo de configuração inválido: \"" + std::string(scope) + "\".");
  path_ = configDir() / (std::string(scope) + ".conf");
}

std::string SettingsStore::value(std::string_view key, std::string_view name) const {
  std::string k = normaliseKey(key);
  checkName(name);
  Document doc = load(path_);
  const Section* s = findSection(doc, k);
  const std::string* v = s ? findValue(*s, name) : nullptr;
  return v ? *v : std::string();
}

bool SettingsStore::contains(std::string_view key, std::string_view name) const {
  std::string k = normaliseKey(key);
  checkName(name);
  Document doc = load(path_);
  const Section* s = findSection(doc, k);
  return s != nullptr && findValue(*s, name) != nullptr;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::values(std::string_view key) const {
  std::string k = normaliseKey(key);
  Document doc = load(path_);
  const Section* s = findSection(doc, k);
  return s ? s->entries : std::vector<std::pair<std::string, std::string>>{};
}

void SettingsStore::setValue(std::string_view key, std::string_view name, std::string_view value) {
  setValues(key, {{std::string(name), std::string(value)}});
}

void SettingsStore::setValues(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string k = normaliseKey(key);
  // All names are checked before the update begins, so one bad name leaves the whole group
  // unwritten.
  for (const auto& [name, value] : values) checkName(name);
  update(path_, [&](Document& doc) {
    Section& s = sectionFor(doc, k);
    for (const auto& [name, value] : values) put(s, name, value);
  });
}

void SettingsStore::remove(std::string_view key, std::string_view name) {
  std::string k = normaliseKey(key);
  checkName(name);
  std::error_code ec;
  // Without this, removing from a store never written would create its folder, lock and an empty
  // file.
  if (!fs::exists(path_, ec)) return;
  update(path_, [&](Document& doc) {
    // Goes through every matching section and entry, since dropping only the first could bring a
    // repeated one into view.
    for (Section& s : doc) {
      if (!core::equalsIgnoreCase(s.key, k)) continue;
      std::erase_if(s.entries, [&](const auto& e) { return core::equalsIgnoreCase(e.first, name); });
    }
  });
}

}  // namespace orvane::platform::os
