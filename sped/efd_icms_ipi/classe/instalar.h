#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/books/controller/arquivos_livro.h"

namespace orvane::sped {

// The lines of the EFD ICMS/IPI file of a book as the file holds them
// (ISO-8859-1 bytes, without line ends).
std::vector<std::string> ArquivoEfdIcmsIpi(const fiscal::TParamLivro& parametro);

// The lines of the EFD ICMS/IPI file `origem` with the issued CT-e of book `codigo` merged, in the same form.
std::vector<std::string> ArquivoEfdIcmsIpiJuncaoCte(std::int32_t codigo, const std::filesystem::path& origem);

// Installs the writer as the "SPED" and "Junção SPED ICMS/IPI com Ct-e"
// entries of the "Livro Fiscal" form.
void instalarEfdIcmsIpi();

}  // namespace orvane::sped
