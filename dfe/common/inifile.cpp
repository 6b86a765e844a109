#include "dfe/common/inifile.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

#include "core/text.h"
#include "dfe/common/codelookup.h"
#include "dfe/common/conversions.h"
#include "dfe/common/leitura.h"

namespace orvane::dfe {
namespace {

std::string trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

// A name as the comparisons without ASCII case see it.
std::string dobrar(std::string_view n) {
  std::string f(n);
  for (char& c : f)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return f;
}

}  // namespace

TIniFile TIniFile::fromText(std::string_view text) { return fromText(text, false); }

TIniFile TIniFile::fromText(std::string_view text, bool chavesUnicas) { return fromText(text, chavesUnicas, false); }

TIniFile TIniFile::fromText(std::string_view original, bool chavesUnicas, bool secoesUnicas) {
  // A text saved as UTF-16 (with its mark) is read as its characters, not as an INI
  // of no sections.
  std::string decodificado;
  if (original.substr(0, 2) == "\xFF\xFE" || original.substr(0, 2) == "\xFE\xFF") {
    decodificado = core::utf16ToUtf8(original.substr(2), original[0] == '\xFE');
    original = decodificado;
  }
  const std::string_view text = original;
  TIniFile ini;
  Section* current = nullptr;
  // Sections and keys met so far by their folded names: a text of many keys or
  // sections is read in linear time, not by scanning all the earlier ones.
  std::unordered_map<std::string, std::size_t>& secoes = ini.indice_;
  std::vector<std::unordered_map<std::string, std::size_t>> chaves;
  std::size_t atual = 0;
  std::size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  std::size_t numero = 0;
  while (pos <= text.size()) {
    std::size_t e = text.find('\n', pos);
    std::string line = trim(text.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos));
    pos = e == std::string_view::npos ? text.size() + 1 : e + 1;
    ++numero;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // A section name cut short would put its keys under the section before it.
    if (line.front() == '[' && line.back() != ']')
      throw EZAZiException("Linha " + std::to_string(numero) + " do INI: a seção \"" + line +
                           "\" não fecha com \"]\"; o texto está incompleto.");
    if (line.front() == '[' && line.back() == ']') {
      std::string name = trim(std::string_view(line).substr(1, line.size() - 2));
      const auto [it, nova] = secoes.emplace(dobrar(name), ini.sections_.size());
      if (nova) {
        ini.sections_.push_back({name, {}});
        chaves.emplace_back();
      } else if (secoesUnicas) {
        // Two sections of one name would be read as one, the later keys filling in
        // the earlier: two documents, two items or two parties made into one.
        throw EZAZiException("Linha " + std::to_string(numero) + " do INI: a seção [" + name +
                             "] aparece mais de uma vez; o texto não diz qual vale.");
      }
      atual = it->second;
      current = &ini.sections_[atual];
      continue;
    }
    std::size_t eq = line.find('=');
    if (!current) continue;
    // A key without its "=" is a line cut short or of another layout: taken for
    // nothing, its value would go missing without a word.
    if (eq == std::string::npos || eq == 0)
      throw EZAZiException("Linha " + std::to_string(numero) + " do INI: \"" + line +
                           "\" não é um ajuste nome=valor; o texto está incompleto ou não é um INI.");
    std::string key = trim(std::string_view(line).substr(0, eq));
    std::string value = trim(std::string_view(line).substr(eq + 1));
    const auto [it, nova] = chaves[atual].emplace(dobrar(key), current->values.size());
    if (nova) current->values.emplace_back(key, value);
    else if (chavesUnicas)
      throw EZAZiException("Linha " + std::to_string(numero) + " do INI: a chave \"" + key + "\" da seção [" +
                           current->name + "] aparece mais de uma vez; o texto não diz qual valor vale.");
    else current->values[it->second].second = value;
  }
  return ini;
}

TIniFile TIniFile::load(const std::filesystem::path& file) {
  // No settings or interchange text comes near this: a larger file, or a device that
  // never ends, is refused without being held, with the error of the INI readers so
  // that their callers name the file as they do for a damaged text.
  constexpr std::uintmax_t kMaxBytes = 64u << 20;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  const std::string text = leitura::TextoDoArquivo(file, kMaxBytes, "um arquivo INI");
  // The refusal of a file names the file as well as its line.
  try {
    return fromText(text);
  } catch (const EZAZiException& e) {
    throw EZAZiException("Arquivo " + file.string() + ": " + e.what());
  }
}

std::string TIniFile::toText() const {
  std::string out;
  for (const auto& s : sections_) {
    out += "[" + s.name + "]\n";
    for (const auto& [k, v] : s.values) out += k + "=" + v + "\n";
    out += "\n";
  }
  return out;
}

void TIniFile::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + file.string());
  out << toText();
}

const TIniFile::Section* TIniFile::find(std::string_view section) const {
  const auto it = indice_.find(dobrar(section));
  return it == indice_.end() ? nullptr : &sections_[it->second];
}

TIniFile::Section& TIniFile::novaSecao(std::string_view section) {
  indice_.emplace(dobrar(section), sections_.size());
  sections_.push_back({std::string(section), {}});
  return sections_.back();
}

bool TIniFile::HasSection(std::string_view section) const { return find(section) != nullptr; }

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (!s) return false;
  for (const auto& kv : s->values)
    if (lookup::sameIgnoringCase(kv.first, key)) return true;
  return false;
}

std::vector<std::string> TIniFile::Sections() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const auto& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> TIniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = find(section))
    for (const auto& kv : s->values) keys.push_back(kv.first);
  return keys;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  if (const Section* s = find(section))
    for (const auto& kv : s->values)
      if (lookup::sameIgnoringCase(kv.first, key)) return kv.second;
  return std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  std::string v = ReadString(section, key, "");
  int r = 0;
  auto res = std::from_chars(v.data(), v.data() + v.size(), r);
  return (v.empty() || res.ec != std::errc() || res.ptr != v.data() + v.size()) ? def : r;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  std::string v = ReadString(section, key, "");
  if (v == "1" || lookup::sameIgnoringCase(v, "true")) return true;
  if (v == "0" || lookup::sameIgnoringCase(v, "false")) return false;
  return def;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = const_cast<Section*>(find(section));
  if (!s) s = &novaSecao(section);
  for (auto& kv : s->values)
    if (lookup::sameIgnoringCase(kv.first, key)) {
      kv.second = std::string(value);
      return;
    }
  s->values.emplace_back(std::string(key), std::string(value));
}

void TIniFile::AddSection(std::string_view section) {
  if (!find(section)) novaSecao(section);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace orvane::dfe
