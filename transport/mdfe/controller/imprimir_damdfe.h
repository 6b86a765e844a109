#pragma once
#include <cstdint>

namespace orvane::transport {

// Previews the DAMDFE of the manifest from its stored document (the cancelled or
// closed mark after its status). A manifest without a stored document prints
// nothing and the person is told so.
void ImprimirDAMDFE(std::int32_t cdmdfe);

}  // namespace orvane::transport
