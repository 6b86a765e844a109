#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::finance {

// The conditions of a title report's WHERE text, joined as the stored reports
// expect them: the first after "where" (or after a head that holds its own
// "where"), each further one after "and". Lists go through the shared list
// builder (codes checked, trees and branches expanded), date ranges through
// the shared range builder.
class CondicoesRelatorio {
 public:
  void add(std::string condicao);
  void lista(const std::vector<std::string>& codigos, const char* tabela, const char* campo, bool inversa = false);
  // The listed companies; with none listed, the session's company, so that a
  // report never reaches a company nobody chose.
  void empresas(const std::vector<std::string>& codigos, const char* tabela);
  // Each customer together with its branch customers.
  void clientes(const std::vector<std::string>& codigos, const char* tabela, const char* campo);
  // Nothing without a first date; an empty last date takes the first day alone.
  void periodo(const std::optional<core::Date>& inicio, const std::optional<core::Date>& fim, const std::string& coluna);
  std::string texto(const std::string& cabeca = {}) const;

 private:
  std::vector<std::string> c_;
};

// The number that starts a report node's caption ("212 - Aberta"); 0 for another node.
std::int32_t NumeroDoRelatorio(const std::string& no);

}  // namespace orvane::finance
