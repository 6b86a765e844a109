#pragma once

namespace orvane::dfe::nfe {

// The namespace of every NF-e and NFC-e document and message.
inline constexpr char kNFeNamespace[] = "http://www.portalfiscal.inf.br/nfe";

}  // namespace orvane::dfe::nfe
