// Makes the tests' certificates once for a ctest run (a setup of the run folder's
// fixture): every set in a new folder of the run, renamed <run>/certificados when all
// are made, so a test finds all of them or none (and then makes its own).
#include <grp.h>
#include <stdlib.h>
#include <unistd.h>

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
    // Run as root, the hand roads run as an ordinary user (nobody): the set is
    // also theirs to read, through nobody's group, not everyone's.
    if (::geteuid() == 0) {
      if (const ::group* g = ::getgrnam("nogroup")) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(novos)) {
          if (::lchown(e.path().c_str(), 0, g->gr_gid) != 0) throw std::runtime_error("chown " + e.path().string());
          if (!e.is_symlink())
            fs::permissions(e.path(), e.is_directory() ? fs::perms::group_read | fs::perms::group_exec
                                                       : fs::perms::group_read,
                            fs::perm_options::add);
        }
        if (::chown(novos.c_str(), 0, g->gr_gid) != 0) throw std::runtime_error("chown " + novos.string());
      }
    }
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
