#pragma once
// .xls workbooks for the tests, written by tests/support/escrever_xls.py
// (python3-xlwt): the rows are a Python literal, a list of lists of cells.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvane::testkit {

// Shell-quotes a text for /bin/sh.
inline std::string aspasShell(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

inline void escreverXls(const std::filesystem::path& saida, const std::string& linhas,
                        const std::string& segundaPlanilha = {}) {
  const char* fonte = std::getenv("ORVANE_SOURCE_DIR");
  const std::filesystem::path script =
      std::filesystem::path(fonte ? fonte : ".") / "tests" / "support" / "escrever_xls.py";
  // The system interpreter, where the Debian package installs xlwt.
  std::string cmd = "/usr/bin/python3 " + aspasShell(script.string()) + " " + aspasShell(saida.string()) + " " +
                    aspasShell(linhas);
  if (!segundaPlanilha.empty()) cmd += " " + aspasShell(segundaPlanilha);
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("escrever_xls.py falhou: " + saida.string());
}

}  // namespace orvane::testkit
