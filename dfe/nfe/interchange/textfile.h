#pragma once
// The file entry of the interchange readers.
#include <cstddef>
#include <filesystem>
#include <string>

namespace orvane::dfe::nfe::interchange {

// The text of an interchange file as UTF-8 (a byte-order mark dropped; a text that is
// not UTF-8 read as Windows-1252). Raises EZAZiNFeException "Arquivo: <name> não
// encontrado." for a missing file and `tooLarge` for one of more than `maxSize` bytes.
std::string readTextFile(const std::filesystem::path& file, std::size_t maxSize, const std::string& tooLarge);

}  // namespace orvane::dfe::nfe::interchange
