#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dfe/errors.h"

// The gzip form of the compressed web-service messages (zlib).
namespace orvane::platform::dfe {

// A gzip member of the data: deflate, no file name, no time stamp, operating system
// 255 ("unknown").
std::string gzipCompress(std::string_view data);
// The data of a gzip (or zlib) text; throws DfeError when it is no such text, is cut
// short or would inflate beyond `maxBytes`.
std::string gzipDecompress(std::string_view data, std::size_t maxBytes = 16u << 20);

}  // namespace orvane::platform::dfe
