#pragma once
#include <cstdint>

namespace orvane::transport {

// Prints the DAMDFE of the manifest (preview). The print component is not in
// this build yet: the person is told so and nothing is printed.
void ImprimirDAMDFE(std::int32_t cdmdfe);

}  // namespace orvane::transport
