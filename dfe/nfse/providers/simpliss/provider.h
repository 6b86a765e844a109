#pragma once
// SimplISS 1.00's message as it travels: validated with its root in "nfse", sent with the
// same content under a root in "sis".
#include <string>

namespace orvane::dfe::nfse {

// The content between the start tag "<nfse:" + elemento + " xmlns:nfse=...>" of the
// layout's namespace and the next "</nfse:" + elemento + ">", under "<sis:" + elemento +
// ">"; raises when either tag is not there, for nothing is sent without it.
std::string MensagemEmSisSimplISS(const std::string& mensagem, const std::string& elemento);

}  // namespace orvane::dfe::nfse
