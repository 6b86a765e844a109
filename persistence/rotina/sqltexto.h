#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pieces of SQL text shared by the lookups, the WHERE builders and the field
// validators. Not part of their interface.
namespace orvane::persistence::sqltexto {

// A code written unquoted: an optional minus sign and digits that fit 64 bits.
std::optional<std::int64_t> integerCode(std::string_view text);

// A table name: a plain identifier (throws std::invalid_argument otherwise).
const std::string& table(const std::string& name);
// A column name, plain or qualified ("t.c").
const std::string& column(const std::string& name);

// The session company's code as text, and whether the catalogue marks the table company-bound.
std::string company();
bool companyBound(const std::string& table);

// Lines of a text broken by CR, LF or CR LF; a final break adds no empty line.
std::vector<std::string> lines(std::string_view text);

}  // namespace orvane::persistence::sqltexto
