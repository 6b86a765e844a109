#pragma once
// "Importar XML" of the invoice form's correction letters: the event file of a
// correction letter registered elsewhere stored as a letter of the invoice.
// The file is read as outside XML and taken only when it is a correction
// letter (event 110110) of the invoice's access key that the authority
// registered (135 or 136).
#include <cstdint>
#include <string>

namespace orvane::einvoice {

class TImportacaoXMLCartaCorrecao {
 public:
  // True when a letter was stored; false when the person chose no file. A
  // file that is not such a letter raises its reason and stores nothing.
  static bool ImportarArquivoNFECartaCorrecao(std::int32_t acdsaida);
  static bool ImportarArquivoNFECartaCorrecao(std::int32_t acdsaida, const std::string& arquivo);
};

}  // namespace orvane::einvoice
