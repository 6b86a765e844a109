#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Small pieces every local fiscal authority of the tests uses (NF-e, CT-e, MDF-e):
// element text, digits and padding, the modulus-11 key digit, the authority's clock,
// the CNPJ of a client certificate, the SOAP action of a content type.
namespace orvane::testkit::kit {

// "<tag>value</tag>" with the value escaped.
std::string el(const std::string& tag, const std::string& value);
// The number with zeros before it up to the width.
std::string padded(std::int64_t v, std::size_t width);
// The authority's clock, São Paulo time, as "AAAA-MM-DDTHH:MM:SS-03:00".
std::string nowText();
// The digits of a text.
std::string digits(const std::string& t);
// The digits of a text with zeros before them up to the width.
std::string leftPadded(const std::string& v, std::size_t width);
// The digits of a text as a number (0 when none or more than 18).
std::int64_t toInt(const std::string& t);
// The modulus-11 check digit of the first 43 digits of an access key.
char checkDigit(const std::string& d43);
// The CNPJ of a certificate in DER: empty when it carries none or cannot be read.
std::string cnpjDoCertificado(const std::string& der);
// The action parameter of a SOAP 1.2 content type (empty when none).
std::string actionOf(const std::string& contentType);
// A line split at the separator.
std::vector<std::string> splitTab(const std::string& line, char sep = '\t');
std::string b64(const std::string& v);
std::string unb64(const std::string& v);

}  // namespace orvane::testkit::kit
