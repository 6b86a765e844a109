#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::masterdata {

// The employee form's rules that do not depend on the screen.
class TControllerFuncionario {
 public:
  TControllerFuncionario() = delete;

  // The checks before the employee row is posted, in order: the dismissal
  // before the admission, negative fixed and hourly salaries, a negative
  // commission (each shows the page "Cadastro" through `mostrarPagina` and
  // raises ValidationError naming the field), then the CPF (a repeated CPF is
  // accepted after the person confirms).
  static void ConsistirAntesDePostar(platform::db::Dataset& ds,
                                     const std::function<void(const std::string& pagina)>& mostrarPagina);
  // The name that must not be empty: raises "nome é um campo obrigatório.".
  static void ConsistirNome(const std::string& nome);
  // The code typed in "Alterar código": a whole number of the key's range,
  // else "Favor digitar um número inteiro para continuar.".
  static std::int64_t CodigoNovo(const std::string& texto);
  // "(99)99999-9999" for a state with nine-digit numbers, "(99)9999-9999" otherwise.
  static std::string MascaraFone(std::int32_t cduf);
};

}  // namespace orvane::masterdata
