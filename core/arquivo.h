#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace orvane::core {

// The largest file the program reads whole (a script, an attachment, a tax file
// to merge): past it nothing is taken.
inline constexpr std::uintmax_t kMaxBytesArquivo = std::uintmax_t{256} * 1024 * 1024;

// The bytes of `file`, read in pieces up to kMaxBytesArquivo, so that neither a
// huge file nor a device that never ends makes the program grow without bound.
// Throws ValidationError naming the file when it is larger ("O arquivo <file> tem
// mais de 256 MB e não pode ser lido.") or cannot be read.
std::string lerArquivoInteiro(const std::filesystem::path& file);

// The rest of `in` into `bytes`, read in pieces and never more than one past `maximo`:
// false, with `bytes` empty, when the stream holds more. The size a file shows on disk
// says nothing of a device or of a file still being written; this bounds what is held
// whatever the stream is. A stream that fails to read is left with its badbit for the
// caller to name.
bool lerFluxoAte(std::istream& in, std::uintmax_t maximo, std::string& bytes);

}  // namespace orvane::core
