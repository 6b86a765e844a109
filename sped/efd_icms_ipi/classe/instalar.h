#pragma once
#include <string>
#include <vector>

#include "fiscal/books/controller/arquivos_livro.h"

namespace orvane::sped {

// The lines of the EFD ICMS/IPI file of a book as the file holds them
// (ISO-8859-1 bytes, without line ends).
std::vector<std::string> ArquivoEfdIcmsIpi(const fiscal::TParamLivro& parametro);

// Installs the writer as the "SPED" entry of the "Livro Fiscal" form.
void instalarEfdIcmsIpi();

}  // namespace orvane::sped
