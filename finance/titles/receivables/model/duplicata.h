#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::finance {

class TDuplicata;

// Receivable operations at SQL level: the nosso-número maintenance, the
// collection check, the settlement check and the slip's free text.
class TModelDuplicata {
 public:
  // Stores a new nosso número (number and digit) when it differs from the
  // old one; a missing title changes nothing.
  static void AtualizarNossoNumero(std::int32_t acdduplicata, const std::string& nunossonumero,
                                   const std::string& nunossonumeronovo);
  // The same inside the caller's transaction; true when the title was written.
  static bool AtualizarNossoNumero(platform::db::Transaction& tr, std::int32_t acdduplicata,
                                   const std::string& nunossonumero, const std::string& nunossonumeronovo);
  // The first collection holding the title (0: none). With `aboretorno`
  // such a title raises "Não pode excluir contas a receber que faz parte da cobrança X.".
  static std::int32_t CheckCobranca(std::int32_t acdduplicata, bool aboretorno);
  // Splits the "number-digit" nosso número of every open title of the
  // company into its two columns, in one transaction; the count changed.
  static int CorrigirNossonumero();
  static bool ExisteBaixaConta(std::int32_t acdduplicata);
  // A title of an invoice without free text takes the text its invoice's
  // items make, saved at once.
  static void GerarTextoLivre(TDuplicata& duplicata);
  // The text an invoice's items make (the invoicing module's, installed by the
  // module registration); while none is installed a title keeps its text.
  using TextoLivreSaida = std::function<std::string(std::int32_t cdsaida)>;
  static void instalarTextoLivreSaida(TextoLivreSaida texto);
};

}  // namespace orvane::finance
