#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::services {

// The annotations of an order's internal notes: dated, typed and signed
// blocks appended to the stored rich text, never replacing what is there.
class TModelAnotacao {
 public:
  // "Anotação", "Aviso", "Comunicação", "Contato", "Observação", "Solução",
  // then the company's annotation types.
  static std::vector<std::string> Tipos();
  // The template of the company's type of that name; empty when none.
  static std::string Modelo(const std::string& tipo);
  // `atual` (rich or plain text) with the block appended: an empty line, the
  // header in bold underlined 12 pt ("dd/mm/yyyy hh:mm:ss KIND", for "ordserv"
  // followed by " (Status: … - Etapa: …)"; "cliente" has no more), an empty
  // line, the text in 10 pt, an empty line, "Assinatura: " and the user's name
  // in bold, and the job function of the user's employee when there is one.
  // A table of no known kind gets nothing appended. The result is rich text.
  static std::string Adicionar(const std::string& atual, const std::string& tabela, std::int64_t codigo,
                               const std::string& tipo, const std::string& texto);
};

}  // namespace orvane::services
