// The answers of the fiscal integrator (the payment validator's messages, the common
// part of every answer) and the masking of what is logged, fed outside text. The first
// byte picks the answer. Every reading ends in filled fields or an exception; nothing
// crashes or hangs, however long the answer.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "dfe/integrator/integrador.h"
#include "dfe/integrator/vfpe.h"

using namespace orvane::dfe::integrator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] & 3) {
      case 0: TRespostaPagamento().SetXML(texto); break;
      case 1: TRespostaStatusPagamento().SetXML(texto); break;
      case 2: TRespostaVerificarStatusValidador().SetXML(texto); break;
      default: TEnviarPagamento().SetAsXMLString(texto); break;
    }
  } catch (const std::exception&) {
  }
  (void)TZAZiIntegrador::Mascarar(texto);
  return 0;
}
