#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::dfe {

// An INI text in memory: sections of "key=value" lines, kept in their order. Section
// and key names compare without regard to ASCII case. Values are UTF-8 and kept as
// written; numbers are written and read without the C locale. Blank lines and ";" or
// "#" comments are passed over; inside a section any other line without its "="
// (like a section without its "]") refuses the text, naming the line.
class TIniFile {
 public:
  TIniFile() = default;
  // `chavesUnicas`: a key given twice in one section refuses the text, naming the line
  // (an interchange text, where which of the two values stands cannot be told); a
  // section written twice is read as one. `secoesUnicas`: a section written twice refuses
  // the text too (a layout whose sections are each one document's or item's).
  static TIniFile fromText(std::string_view text, bool chavesUnicas);
  static TIniFile fromText(std::string_view text, bool chavesUnicas, bool secoesUnicas);
  static TIniFile fromText(std::string_view text);
  // A missing file gives an empty INI.
  static TIniFile load(const std::filesystem::path& file);
  std::string toText() const;
  void save(const std::filesystem::path& file) const;

  bool HasKey(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  // The names of the sections, in the order of the text.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // The section, empty, unless it is there already.
  void AddSection(std::string_view section);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const Section* find(std::string_view section) const;
  Section& novaSecao(std::string_view section);
  std::vector<Section> sections_;
  // Each section's position by its name without ASCII case: a section is found without
  // going through the others, however many the text holds.
  std::unordered_map<std::string, std::size_t> indice_;
};

}  // namespace orvane::dfe
