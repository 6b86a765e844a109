#pragma once
#include <filesystem>
#include <string>

#include "dfe/nfe/model/nfe.h"

// Documents for the printed-form tests: an authorised NF-e (or NFC-e) of a São Paulo
// issuer with `itens` items, its key and protocol set, and the shipped templates.
namespace orvane::testprint {

namespace nfe = orvane::dfe::nfe;

// Item n: code "P<n>", "PRODUTO DE TESTE <n>", 2 x 50,00 with ICMS 18%.
void preencher(nfe::TNFe& n, int itens, int modelo = 55, int numero = 1234);
// The 44 digits of the document's key.
std::string chave(const nfe::TNFe& n);

std::filesystem::path modelo(const std::string& nome);
// A new empty folder under the test run's folder.
std::filesystem::path pastaNova(const std::string& nome);

}  // namespace orvane::testprint
