#pragma once
#include <string>
#include <string_view>

namespace orvane::app {

// Edit mask of the document box for a person-document kind ("cpf" or "cnpj", any
// case): "999.999.999-99;1;_", "99.999.999/9999-99;1;_", otherwise empty.
std::string MascaraCPFCNPJ(std::string_view tipo);

}  // namespace orvane::app
