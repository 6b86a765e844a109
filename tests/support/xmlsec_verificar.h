#pragma once
// The local peers' check of an XML signature: what `xmlsec1 --verify` does with the
// same arguments, done by the same library (libxmlsec1 on OpenSSL) inside the test
// process instead of a program started for every message. The file is parsed as the
// program parses it (entities replaced, attributes' defaults of an internal subset);
// every `--id-attr[:<attr>] [<namespace>:]<element>` registers that attribute of the
// elements so named as an ID (a value taken by two attributes fails, as there);
// `--node-xpath` picks the node the Signature is looked for from (else the root); the
// first Signature from there is verified with the certificates of `--trusted-pem`
// trusted, the key from the signature's own certificate, every transform, digest and
// reference as the library allows by default. True only when the signature's status
// is "succeeded"; `saida` gets "OK" or "FAIL" and why.
#include <string>
#include <vector>

namespace orvane::testkit {

// `argv` as it would be given to the program: "xmlsec1", "--verify", the options above,
// the file. Any other option is a fault of the caller (std::invalid_argument).
bool verificarComoXmlsec1(const std::vector<std::string>& argv, std::string* saida = nullptr);

}  // namespace orvane::testkit
