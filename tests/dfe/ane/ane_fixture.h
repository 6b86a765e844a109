#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dfe/ane/component.h"

namespace orvane::testane {

// An authorised CT-e (with its QR-code supplement), an NF-e and an MDF-e of number `n`.
std::string chave(const std::string& modelo, int n);
std::string cte(int n, bool quebras = true);
std::string nfe(int n);
std::string mdfe(int n);

// A component whose settings send to the override file `servicos`, trust the test CA,
// identify with the test issuer's certificate and keep their copies in `pasta`; the
// insurer password "senha" sits behind the reference "averbacao.senha".
std::unique_ptr<dfe::ane::TZAZiANe> componente(const std::filesystem::path& pasta,
                                               const std::filesystem::path& servicos = {});

// The files below a folder, by name.
std::vector<std::string> arquivos(const std::filesystem::path& pasta);
std::string ler(const std::filesystem::path& arquivo);
std::filesystem::path achar(const std::filesystem::path& pasta, const std::string& sufixo);

}  // namespace orvane::testane
