#pragma once
#include <cstdint>
#include <string>

namespace orvane::invoicing {

// Giving a number back to a series when its document is deleted or its
// insertion abandoned. Taking the next number is the code generator's
// (persistence::TGerar with table "serie"), which skips numbers still held by
// documents, so a number set back is handed out again only while it is free.
class TModelSerie {
 public:
  // The series' last number becomes `nusequencia` (the document's number
  // minus 1) when it is higher now; false when nothing changed. Series 0,
  // sequence -1 and a missing series change nothing, and so does a service
  // series of model "98" of a company of municipality 3131307.
  static bool Voltar_Numero_Serie(std::int32_t cdserie, std::int64_t nusequencia);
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
