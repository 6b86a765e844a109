#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Settings in place of the registry: one UTF-8 file per scope in the configuration
// folder (<configDir()>/<scope>.conf), holding keys as sections and text values:
//
//   [Software/Orvane]
//   Servidor=127.0.0.1
//
// Key paths may be written with '\' or '/' ("\Software\Orvane" and "Software/Orvane"
// are one key); keys and value names compare without regard to ASCII case, as in
// the registry. Values are kept exactly (blanks included); line breaks and '\' are
// escaped in the file. Every read goes to the file, so several objects and processes
// see each other's writes; every write rewrites the whole file atomically (temporary
// file, then rename) under a lock, so a reader never sees half a file and two
// writers do not lose each other's values.
//
// Scopes are letters, digits, '.', '_' and '-'; a key must not contain ']' or line
// breaks, a value name must not be empty nor contain '=' or line breaks nor begin
// with '['; otherwise the operation throws std::invalid_argument. Failures of the
// file system throw std::system_error.
//
// The file may be edited by hand: blank lines are passed over, blanks around a
// value name are not part of it, and in "Name = value" neither are the blanks
// after the "=". Any other line that is not "[key]" or
// "Name=value" under a key, or a file past 16 MB, makes every read and write
// throw std::runtime_error naming the file and the line.
namespace orvane::platform::os {

class SettingsStore {
 public:
  // The store of `scope` (for example "machine" or "user"); the file is not touched here.
  explicit SettingsStore(std::string_view scope);
  const std::filesystem::path& path() const { return path_; }

  // The value, or an empty text when the file, the key or the name is missing.
  std::string value(std::string_view key, std::string_view name) const;
  bool contains(std::string_view key, std::string_view name) const;
  // Every value of a key, in file order.
  std::vector<std::pair<std::string, std::string>> values(std::string_view key) const;

  // Writes one value, creating the file and the key when missing.
  void setValue(std::string_view key, std::string_view name, std::string_view value);
  // Writes several values of one key in a single rewrite.
  void setValues(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values);
  // Removes a value; nothing happens when it is missing.
  void remove(std::string_view key, std::string_view name);

 private:
  std::filesystem::path path_;
};

}  // namespace orvane::platform::os
