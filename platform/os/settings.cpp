#include "platform/os/settings.h"

#include <stdexcept>
#include <system_error>

#include "core/text.h"
#include "platform/os/posixfile.h"
#include "platform/os/system.h"

namespace orvane::platform::os {
namespace fs = std::filesystem;

namespace {

struct Section {
  std::string key;
  std::vector<std::pair<std::string, std::string>> entries;
};
using Document = std::vector<Section>;

std::string normaliseKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '\\') c = '/';
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  if (out.empty() || out.find_first_of("]\r\n") != std::string::npos)
    throw std::invalid_argument("Chave de configuração inválida: \"" + std::string(key) + "\".");
  return out;
}

void checkName(std::string_view name) {
  if (name.empty() || name.front() == '[' || name.find_first_of("=\r\n") != std::string_view::npos)
    throw std::invalid_argument("Nome de configuração inválido: \"" + std::string(name) + "\".");
}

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
    if (v[i] == '\\' && i + 1 < v.size()) {
      char n = v[i + 1];
      if (n == '\\' || n == 'n' || n == 'r') {
        out += n == 'n' ? '\n' : n == 'r' ? '\r' : '\\';
        ++i;
        continue;
      }
    }
    out += v[i];
  }
  return out;
}

Document parse(std::string_view text) {
  Document doc;
  Section* current = nullptr;
  for (std::string& line : core::split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      doc.push_back({line.substr(1, line.size() - 2), {}});
      current = &doc.back();
      continue;
    }
    std::size_t eq = line.find('=');
    if (current == nullptr || eq == std::string::npos || eq == 0) continue;
    current->entries.emplace_back(line.substr(0, eq), unescape(std::string_view(line).substr(eq + 1)));
  }
  return doc;
}

std::string serialise(const Document& doc) {
  std::string out;
  for (const Section& s : doc) {
    if (s.entries.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[' + s.key + "]\n";
    for (const auto& [name, value] : s.entries) out += name + '=' + escape(value) + '\n';
  }
  return out;
}

Document load(const fs::path& path) {
  auto text = detail::readFile(path);
  return text ? parse(*text) : Document{};
}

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

const std::string* findValue(const Section& s, std::string_view name) {
  for (const auto& [n, v] : s.entries)
    if (core::equalsIgnoreCase(n, name)) return &v;
  return nullptr;
}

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
  detail::FileLock lock(path.string() + ".lock");
  Document doc = load(path);
  change(doc);
  detail::writeFileAtomic(path, serialise(doc), 0600);
}

}  // namespace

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
  for (const auto& [name, value] : values) checkName(name);
  update(path_, [&](Document& doc) {
    Section& s = sectionFor(doc, k);
    for (const auto& [name, value] : values) put(s, name, value);
  });
}

void SettingsStore::remove(std::string_view key, std::string_view name) {
  std::string k = normaliseKey(key);
  checkName(name);
  if (!detail::readFile(path_)) return;
  update(path_, [&](Document& doc) {
    for (Section& s : doc) {
      if (!core::equalsIgnoreCase(s.key, k)) continue;
      std::erase_if(s.entries, [&](const auto& e) { return core::equalsIgnoreCase(e.first, name); });
    }
  });
}

}  // namespace orvane::platform::os
