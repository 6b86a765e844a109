/*
 * Loads a file into memory under a size cap, which is checked first against the size on disk and
 * then again while the stream is read.
 */
#include "core/arquivo.h"

#include <fstream>
#include <system_error>

#include "core/errors.h"

namespace orvane::core {

std::string lerArquivoInteiro(const std::filesystem::path& file) {
  const std::string grande = "O arquivo " + file.string() + " tem mais de 256 MB e não pode ser lido.";
  std::error_code ec;
  // A failed file_size returns the largest value, so !ec keeps that from passing as "too large".
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kMaxBytesArquivo && !ec)
    throw ValidationError(grande);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ValidationError("Não foi possível ler o arquivo " + file.string() + ".");
  std::string bytes;
  if (!lerFluxoAte(in, kMaxBytesArquivo, bytes)) throw ValidationError(grande);
  if (in.bad()) throw ValidationError("Não foi possível ler o arquivo " + file.string() + ".");
  return bytes;
}

bool lerFluxoAte(std::istream& in, std::uintmax_t maximo, std::string& bytes) {
  bytes.clear();
  char piece[64 * 1024];
  // The last, short piece fails the read but still has bytes: 70,000 arrive as 65,536 and then
  // 4,464.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maximo) {
      bytes.clear();
      bytes.shrink_to_fit();
      return false;
    }
  }
  return true;
}

}  // namespace orvane::core
