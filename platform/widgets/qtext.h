#pragma once
// Text between the model's UTF-8 strings and Qt's strings, for the screens.
#include <QString>

#include <string>
#include <string_view>

namespace orvane::platform::widgets {

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace orvane::platform::widgets
