#pragma once
// What the print components do to a template's text before the engine reads it.
#include <string>

namespace orvane::printforms {

// The template text with the margins of its page lines replaced by those above
// 0 (left, top, right, bottom, in millimetres); margins a line lacks count as
// 10, and a template without a page line gets one. The text unchanged when none
// is above 0.
std::string ComMargens(const std::string& texto, double esquerda, double topo, double direita, double base);

}  // namespace orvane::printforms
