#pragma once
#include <cstdint>
#include <string>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::invoicing {

// Giving a number back to a series when its document is deleted or its
// insertion abandoned. Taking the next number is the code generator's
// (persistence::TGerar with table "serie"), which skips numbers still held by
// documents, so a number set back is handed out again only while it is free.
class TModelSerie {
 public:
  // The series' last number becomes `nusequencia` (the document's number
  // minus 1) when the number given back is the last one the series handed
  // out; false when nothing changed. A later number already handed out keeps
  // the series where it is, so a form still holding it never sees it handed
  // out again. Series 0, a negative sequence and a missing series change
  // nothing, and so does a service series of model "98" of a company of
  // municipality 3131307. The overload with a transaction gives the number
  // back inside it (a deletion and its number go together).
  static bool Voltar_Numero_Serie(std::int32_t cdserie, std::int64_t nusequencia);
  static bool Voltar_Numero_Serie(platform::db::Transaction& tr, std::int32_t cdserie, std::int64_t nusequencia);
  // The series' last number becomes `nusequencia` (the highest number of its
  // documents) when it is lower; false when nothing changed. Never lowers it:
  // a number another workstation took meanwhile stays taken. Series 0 and a
  // missing series change nothing. The overload with a transaction raises it
  // inside it.
  static bool Avancar_Numero_Serie(std::int32_t cdserie, std::int64_t nusequencia);
  static bool Avancar_Numero_Serie(platform::db::Transaction& tr, std::int32_t cdserie, std::int64_t nusequencia);
};

// The rules that depend on the fiscal document model (`nudocfiscalicms`).
class TModelDocFiscalICMS {
 public:
  // Documents of the model are sent electronically: "55", "62" and "65", and
  // "98" for a company of municipality 3131307.
  static bool NotaEnvio(const std::string& nudocfiscalicms);
  // A service item on a model that accepts services.
  static bool VerificarServicoEmDocumento(const std::string& nudocfiscalicms, bool boservico);
  // True (not acceptable) when the model wants a numeric series and the text is not a whole number.
  static bool CheckNuserieInteger(const std::string& nudocfiscalicms, const std::string& nuserie);
  static void ListaConhecimento(std::string& texto);
};

}  // namespace orvane::invoicing
