#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dfe/xml.h"

namespace orvane::platform::dfe {

struct SchemaCheck {
  bool valid = false;
  std::string message;  // the validator's messages, one a line
};

// A compiled XML schema. Compiling is slow, so a process keeps one per file:
// `load` returns the same object for the same path. Imports are resolved from the
// schema's own folder, never from the network. Validation may run on several threads.
class XmlSchema {
 public:
  // Throws DfeError when the file is missing or does not compile.
  static std::shared_ptr<const XmlSchema> load(const std::filesystem::path& file);
  ~XmlSchema();
  XmlSchema(const XmlSchema&) = delete;
  XmlSchema& operator=(const XmlSchema&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Validates outside text (parsed under the rules of XmlDocument::parseUntrusted); a
  // refused or malformed text gives valid = false with the reason.
  SchemaCheck validate(std::string_view xml, const ParseLimits& limits = {}) const;
  // Validates a document of ours, or only its element `element` (and what it holds).
  SchemaCheck validate(const XmlDocument& doc) const;
  SchemaCheck validate(XmlElement element) const;

 private:
  explicit XmlSchema(std::filesystem::path file);
  std::filesystem::path file_;
  void* schema_ = nullptr;  // xmlSchemaPtr
};

}  // namespace orvane::platform::dfe
