#include "dfe/nfe/interchange/textfile.h"

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/nfe/notafiscal.h"

namespace orvane::dfe::nfe::interchange {

std::string readTextFile(const std::filesystem::path& file, std::size_t maxSize, const std::string& tooLarge) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw EZAZiNFeException("Arquivo: " + file.string() + " não encontrado.");
  if (std::filesystem::file_size(file, ec) > maxSize) throw EZAZiNFeException(tooLarge);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EZAZiNFeException("Arquivo: " + file.string() + " não encontrado.");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return core::decodeLegacyText(text);
}

}  // namespace orvane::dfe::nfe::interchange
