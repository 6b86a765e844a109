#pragma once
// Shared by the sources of the product controller only.
#include <cstdint>
#include <string>

namespace orvane::stock {

class TProduto;

namespace produto_impl {

std::int64_t E();
bool soDigitos(const std::string& t);
// The value of a text of digits only; -1 for any other text.
std::int64_t codigoInteiro(const std::string& texto);
// "code - name".
std::string cdnm(const TProduto& p);

}  // namespace produto_impl
}  // namespace orvane::stock
