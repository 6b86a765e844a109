// Makes the tests' certificates once for a ctest run (a setup of the run folder's
// fixture): every set in a new folder of the run, renamed <run>/certificados when all
// are made, so a test finds all of them or none (and then makes its own).
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/testkit.h"

int main() {
  namespace fs = std::filesystem;
  fs::path novos;
  try {
    const fs::path execucao = orvane::testkit::testDir();
    std::string modelo = (execucao / "certificados-XXXXXX").string();
    if (::mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp " + modelo);
    novos = modelo;
    fs::permissions(novos, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    orvane::testkit::fazerCertificadosEm(novos);
    orvane::nettest::pki();
    orvane::testdfe::testCertificates();
    orvane::testdfe::moreCertificates();
    orvane::testdfe::forgedCertificates();
    orvane::testkit::municipal::certificadoDaAutoridade();
    orvane::testkit::municipal::certificadoForaDaCadeia();
    const fs::path pronta = execucao / "certificados";
    fs::remove_all(pronta);
    fs::rename(novos, pronta);
    std::printf("certificados em %s\n", pronta.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "certificados dos testes: %s\n", e.what());
    std::error_code ec;
    if (!novos.empty()) fs::remove_all(novos, ec);
    return 1;
  }
}
