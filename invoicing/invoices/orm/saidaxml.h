#pragma once
// The outgoing-document XML store: one row of `saidaxml` per
// invoice and kind (1 the authorised document, 2 the cancellation answer, 3
// the signed document as sent). Class operations on the session company.
#include <cstdint>
#include <string>

#include "platform/db/connection.h"

namespace orvane::einvoice {

class TModelSaidaXML {
 public:
  // Stores the text as the invoice's row of that kind. An existing row stays
  // as it is when `boexcluir` is false (nothing written) and is replaced when
  // true. Code from the saidaxml generator, the session's user and
  // workstation, the server's clock; the text bound as a blob.
  static void AdicionarEnviado(std::int32_t acdsaida, std::int32_t acdtpsaidaxml, const std::string& adsxml,
                               bool boexcluir);
  static void AdicionarEnviado(platform::db::Transaction& tr, std::int32_t acdsaida, std::int32_t acdtpsaidaxml,
                               const std::string& adsxml, bool boexcluir);
  // The text of the invoice's row of that kind; empty when there is none.
  static std::string dsxml(std::int64_t acdsaida, std::int32_t acdtpsaidaxml);
  static std::string dsxml(platform::db::Transaction& tr, std::int64_t acdsaida, std::int32_t acdtpsaidaxml);
  // Deletes every row of the invoice and kind.
  static void ExcluirEnviado(std::int32_t acdsaida, std::int32_t acdtpsaidaxml);
  static void ExcluirEnviado(platform::db::Transaction& tr, std::int32_t acdsaida, std::int32_t acdtpsaidaxml);
};

}  // namespace orvane::einvoice
