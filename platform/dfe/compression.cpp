/*
 * Packs text into a gzip member and unpacks it again through zlib, entirely in memory. Packing
 * reserves the worst-case size first, so one deflate call has to finish the job. Unpacking cannot
 * know the final size, so it streams through a fixed buffer until the end marker, an error or the
 * size limit. Once a zlib state is set up, it is released before either function returns or
 * reports DfeError for a zlib failure or an exceeded limit.
 */
#include "platform/dfe/compression.h"

#include <zlib.h>

namespace orvane::platform::dfe {

std::string gzipCompress(std::string_view data) {
  z_stream z{};
  // 15 window bits + 16: a gzip header with no name and a zero time stamp.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw DfeError("Não foi possível compactar a mensagem.");
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  std::size_t n = out.size() - z.avail_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw DfeError("Não foi possível compactar a mensagem.");
  out.resize(n);
  // The operating system of the header: "unknown", as the national interfaces write it.
  if (out.size() > 9) out[9] = static_cast<char>(0xFF);
  return out;
}

std::string gzipDecompress(std::string_view data, std::size_t maxBytes) {
  z_stream z{};
  // Adding 32 to the window bits makes zlib detect a gzip or a zlib header by itself.
  if (inflateInit2(&z, 15 + 32) != Z_OK) throw DfeError("Não foi possível descompactar a mensagem.");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - z.avail_out);
    // Checked after each chunk, so memory goes past the limit by one 16 KiB buffer at most.
    if (out.size() > maxBytes) {
      inflateEnd(&z);
      throw DfeError("Mensagem compactada maior que o limite de " + std::to_string(maxBytes) + " bytes.");
    }
    // Input used up with output room to spare means a text cut short: rc stays Z_OK and is refused
    // below. A full buffer goes round again, since zlib may still hold output.
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) throw DfeError("Mensagem compactada inválida.");
  return out;
}

}  // namespace orvane::platform::dfe
