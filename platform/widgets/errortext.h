#pragma once
// The text a person reads for an error a widget caught itself (a row of a grid
// the database refused, a value a field could not take, a page of rows that
// could not be read). The widgets know only the error's own text; the program
// installs the translation of the database's and the C++ library's texts into
// its own words (a repeated value, a rule of the database, a lost connection).
#include <exception>
#include <functional>
#include <string>

namespace orvane::platform::widgets {

using ErrorText = std::function<std::string(const std::exception& error)>;
void setErrorText(ErrorText text);

// The installed text for the error; its own text when none is installed.
std::string errorText(const std::exception& error);

}  // namespace orvane::platform::widgets
