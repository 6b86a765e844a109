#pragma once
// Private to the platform_dfe sources: libxml2 helpers shared by the DOM, the signer
// and the schema check.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <string>
#include <string_view>

namespace orvane::platform::dfe::detail {

inline const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
inline std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// Collects libxml2's structured errors of the calling thread while it lives and puts
// the previous handler back afterwards.
class ErrorCollector {
 public:
  ErrorCollector();
  ~ErrorCollector();
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  const std::string& text() const { return text_; }
  bool any() const { return count_ > 0; }
  void add(const xmlError* error);

 private:
  static void handler(void* user, xmlErrorPtr error);
  std::string text_;
  int count_ = 0;
  void* oldUser_ = nullptr;
  xmlStructuredErrorFunc oldHandler_ = nullptr;
};

// Parses text that comes from outside under the safe options; throws XmlParseError.
xmlDocPtr parseUntrustedDoc(std::string_view text, std::size_t maxBytes);

// True when the prolog of the text declares a document type.
bool hasDoctype(std::string_view text);

}  // namespace orvane::platform::dfe::detail
