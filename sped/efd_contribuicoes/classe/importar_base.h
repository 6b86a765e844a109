#pragma once
// The base of the block readers that load an existing EFD-Contribuições file
// back into the component: the pieces of one line and the next field converted
// to the type of the register field.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::sped::contribuicoes {

class TZAZiSPEDPisCofins;

// A field whose text is not of its type (a date, an integer, a number).
class EConversaoErro : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Called for every field before it is converted; may change the text.
using TZAZiSpedPCImportarGetColumn = std::function<void(std::string& Coluna, int ColunaI)>;

class TZAZiSpedPCImportar_Base {
 public:
  TZAZiSpedPCImportar_Base() = default;
  virtual ~TZAZiSpedPCImportar_Base() = default;

  TZAZiSPEDPisCofins* ZAZiSpedPisCofins = nullptr;
  TZAZiSpedPCImportarGetColumn AntesInserirValor;
  // Position of the field last handed out; the first field is position 2.
  int Indice = 1;
  // The pieces of the line: 0 the text before the first delimiter, 1 the register code, then the fields.
  std::vector<std::string> Delimitador;

  // The same pieces as views into the text being read, set by the file reader
  // for the one line it hands over (so the line is not copied); when set they
  // are read instead of `Delimitador`.
  const std::vector<std::string_view>* Vistas = nullptr;

  // Set by the block importer: whether the line's register is one the block
  // reads, and how many fields its layout has in the file's version (-1 when
  // the register is read field by field, and its count is what was taken).
  bool Reconhecido = false;
  int CamposDoLeiaute = -1;

  virtual void AnalisaRegistro(const std::vector<std::string>& inDelimitador) {
    if (&inDelimitador != &Delimitador) Delimitador = inDelimitador;
  }
  std::string CodigoRegistro() const {
    if (Vistas) return Vistas->size() > 1 ? std::string((*Vistas)[1]) : std::string();
    return Delimitador.size() > 1 ? Delimitador[1] : std::string();
  }

  // A field missing at the end of the line reads as empty.
  std::string ProximoCampo();
  // "ddmmyyyy"; empty: no date.
  core::Date ProximoCampoData();
  // Empty: 0.
  std::int64_t ProximoCampoInteiro();
  // The same for a field held in 32 bits: a number beyond them does not fit.
  std::int32_t ProximoCampoInteiro32();
  // Decimal comma, rounded to four decimals; empty: 0.
  core::Currency ProximoCampoValor();
  // Empty: no value.
  std::optional<double> ProximoCampoVariante();

 private:
  // The next field's text without a copy, unless the field event may change it.
  std::string_view proximo();
  std::string alterado_;
};

}  // namespace orvane::sped::contribuicoes
