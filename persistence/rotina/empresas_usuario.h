#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::persistence {

// The companies the logged-in user may work in: the session company and those
// listed for the user in `usuarioempresa`, by code, with their names, read
// once from the session's company connection. Every place that takes company
// codes from the user (report criteria, exports, statements, imports, the
// searches' "Empresa") keeps to them through this one rule.
class EmpresasDoUsuario {
 public:
  EmpresasDoUsuario();

  const std::vector<std::pair<std::int64_t, std::string>>& lista() const { return empresas_; }
  bool permite(std::int64_t cdempresa) const;
  // The name of that company when the user may work in it.
  std::optional<std::string> nome(std::int64_t cdempresa) const;
  // Raises core::ValidationError naming every code of `codigos` outside them
  // ("O usuário não tem acesso à empresa 2." or "... às empresas 2, 5.").
  void conferir(const std::vector<std::int64_t>& codigos) const;

 private:
  std::vector<std::pair<std::int64_t, std::string>> empresas_;
};

// The refusal of those companies, in the words above.
std::string MensagemSemAcesso(const std::vector<std::int64_t>& codigos);

// Company codes as typed (one per element, blank elements skipped) as numbers,
// each one a company the user may work in: a code that is no number is
// refused ("Código de empresa inválido: x."), then those the user may not work
// in, all named at once. An empty list stays empty.
std::vector<std::int64_t> ConferirEmpresas(const std::vector<std::string>& codigos);
void ConferirEmpresas(const std::vector<std::int64_t>& codigos);

}  // namespace orvane::persistence
