/*
 * Alters XML texts, signs them again, posts them in a hand-built SOAP envelope and reads the
 * status code out of the answer. A text changed with replaced() can go through signedBy() for a
 * signature that matches the new content, then to post(), whose returned body is what code()
 * reads. The functions share no state: certificates, texts and addresses all come in as arguments.
 */
#include "tests/support/authority_probe.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "platform/net/http.h"
#include "tests/support/authority_kit.h"

namespace orvane::testkit::probe {

namespace pd = platform::dfe;

std::string signedBy(const std::string& xml, const std::string& documentElement, const std::string& infElement,
                     const Identity& signer) {
  auto certificate =
      std::make_shared<const pd::Certificate>(pd::Certificate::fromPkcs12File(signer.p12, signer.password));
  return pd::XmlSigner(certificate).signText(xml, documentElement, infElement);
}

std::string replaced(const std::string& xml, const std::string& from, const std::string& to) {
  const std::size_t at = xml.find(from);
  if (at == std::string::npos) throw std::logic_error("the text has no " + from);
  return xml.substr(0, at) + to + xml.substr(at + from.size());
}

std::string element(const std::string& xml, const std::string& tag) {
  // A failed first search gives npos, from which the second search fails too, so a missing element
  // never yields a partial cut.
  const std::size_t a = xml.find("<" + tag + ">"), b = xml.find("</" + tag + ">", a);
  // The closing tag is the tag's length plus 3 characters, 8 for cStat.
  return a == std::string::npos || b == std::string::npos ? std::string() : xml.substr(a, b + tag.size() + 3 - a);
}

std::string otherNumber(const std::string& key) {
  // Characters 0 to 24 and the nine from 34 stay, and 25 to 33 become 000000999: 25 + 9 + 9 = 43
  // digits, to which the check digit adds the 44th.
  const std::string k = key.substr(0, 25) + "000000999" + key.substr(34, 9);
  return k + kit::checkDigit(k);
}

std::string post(const Service& service, const std::string& message, const Identity& client,
                 const std::filesystem::path& trustedCa) {
  std::string content = message;
  // An XML declaration is legal only at the very start of a document, so it cannot stand inside
  // the Body.
  if (content.rfind("<?xml", 0) == 0) content = content.substr(content.find("?>") + 2);
  // Compression starts from the message, not from the stripped content, so the declaration travels
  // inside the Base64.
  if (service.compressed) content = pd::base64Encode(pd::gzipCompress(message));
  const std::string envelope =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">" +
      (service.header.empty() ? std::string() : "<soap12:Header>" + service.header + "</soap12:Header>") +
      "<soap12:Body><" + service.bodyElement + " xmlns=\"" + service.bodyNamespace + "\">" + content + "</" +
      service.bodyElement + "></soap12:Body></soap12:Envelope>";
  platform::net::HttpSettings settings;
  settings.timeout = std::chrono::milliseconds(20000);
  settings.tls.caFile = trustedCa;
  settings.tls.pkcs12File = client.p12;
  settings.tls.pkcs12Password = client.password;
  platform::net::HttpClient http(settings);
  return http.postSoap(service.url, service.action, envelope).body;
}

int code(const std::string& answer) {
  const std::size_t at = answer.rfind("<cStat>");
  if (at == std::string::npos) throw std::runtime_error("an answer without cStat: " + answer.substr(0, 400));
  return static_cast<int>(core::parseInt64(answer.substr(at + 7, answer.find("</cStat>", at) - at - 7)));
}

}  // namespace orvane::testkit::probe
