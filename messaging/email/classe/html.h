#pragma once
#include <string>
#include <vector>

namespace orvane::messaging {

// The body of a composed e-mail: each line of the editor as one HTML paragraph,
// its text escaped (& < > " '), without the editor's character formatting. An
// empty line is an empty paragraph.
std::string linhasParaHtml(const std::vector<std::string>& linhas);
// The text of such a body (or of any simple HTML) for a plain-text reader:
// paragraphs and line breaks as lines, tags dropped, the five entities and
// numeric references decoded.
std::string htmlParaTexto(const std::string& html);

}  // namespace orvane::messaging
