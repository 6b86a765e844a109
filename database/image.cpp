/*
 * Builds a database file by inflating the image held in memory to disk piece by piece, and removes
 * the file again when inflating, writing, closing or the final size check fails.
 */
#include "database/image.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace orvane::database {

void writeSchemaImage(const std::string& path) {
  const SchemaImage& image = schemaImage();
  // "x": the file is created here or not at all, so an existing one is never
  // written over.
  std::FILE* out = std::fopen(path.c_str(), "wbx");
  if (!out) {
    // Nothing was created at this point; the test only picks the message.
    if (std::filesystem::exists(path)) throw std::runtime_error("O arquivo de banco de dados já existe: " + path);
    throw std::runtime_error("Não foi possível criar o arquivo de banco de dados " + path + ".");
  }
  z_stream z{};
  bool ok = inflateInit(&z) == Z_OK;
  std::uint64_t written = 0;
  if (ok) {
    std::vector<unsigned char> buffer(1 << 20);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(image.deflated.data()));
    z.avail_in = static_cast<uInt>(image.deflated.size());
    int rc = Z_OK;
    while (ok && rc != Z_STREAM_END) {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      rc = inflate(&z, Z_NO_FLUSH);
      const std::size_t n = buffer.size() - z.avail_out;
      // A truncated stream also ends the loop: with no input left inflate returns Z_BUF_ERROR,
      // which clears ok. An image of 2.5 MiB takes three rounds, of 1, 1 and 0.5 MiB.
      ok = (rc == Z_OK || rc == Z_STREAM_END) && std::fwrite(buffer.data(), 1, n, out) == n;
      written += n;
    }
    inflateEnd(&z);
  }
  // fclose stands first so that it runs even when ok is already false; it flushes, so a full disk
  // may show only here.
  ok = std::fclose(out) == 0 && ok && written == image.size;
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw std::runtime_error("Não foi possível gravar o arquivo de banco de dados " + path + ".");
  }
}

}  // namespace orvane::database
