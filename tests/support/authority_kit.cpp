#include "tests/support/authority_kit.h"

#include <openssl/x509.h>

#include <chrono>

#include "core/datetime.h"
#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::testkit::kit {

namespace pd = platform::dfe;

std::string el(const std::string& tag, const std::string& value) {
  return "<" + tag + ">" + pd::escapeXml(value) + "</" + tag + ">";
}
std::string padded(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}
std::string nowText() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  core::DateTime local = core::DateTime::fromCivil(1970, 1, 1).addMs(ms - 3 * 3600000);
  return pd::formatDateTimeT(local) + "-03:00";
}
std::string digits(const std::string& t) {
  std::string d;
  for (char c : t)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
std::string leftPadded(const std::string& v, std::size_t width) {
  std::string d = digits(v);
  if (d.size() < width) d.insert(0, width - d.size(), '0');
  return d;
}
std::int64_t toInt(const std::string& t) {
  const std::string d = digits(t);
  return d.empty() || d.size() > 18 ? 0 : std::stoll(d);
}
char checkDigit(const std::string& d43) {
  int sum = 0, weight = 2;
  for (std::size_t i = d43.size(); i-- > 0;) {
    sum += (d43[i] - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}
std::string cnpjDoCertificado(const std::string& der) {
  if (der.empty()) return {};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!x) return {};
  std::string cnpj;
  try {
    cnpj = pd::summarizeCertificate(x).cnpj;
  } catch (const std::exception&) {
  }
  X509_free(x);
  return cnpj;
}


std::vector<std::string> splitTab(const std::string& line, char sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = line.find(sep, from);
    parts.push_back(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}
std::string actionOf(const std::string& contentType) {
  std::size_t p = contentType.find("action=\"");
  if (p == std::string::npos) return {};
  p += 8;
  return contentType.substr(p, contentType.find('"', p) - p);
}
std::string b64(const std::string& v) { return pd::base64Encode(v); }
std::string unb64(const std::string& v) { return v.empty() ? std::string() : pd::base64Decode(v); }

}  // namespace orvane::testkit::kit
