// Outside text reaching the insurers' answer readers (ATM; ELT and Porto Seguro, which
// read alike): every text is read or reported as an error item, never raised; a
// successful reading holds no error; no crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dfe/ane/webservices/leitores.h"
#include "platform/dfe/init.h"

namespace ane = orvane::dfe::ane;

namespace {

void ler(void (*leitor)(ane::TANeEnviarResponse&), const std::string& texto) {
  ane::TANeEnviarResponse r;
  r.Sucesso = true;  // as after a completed transmission
  r.ArquivoRetorno = texto;
  try {
    leitor(r);
  } catch (...) {
    __builtin_trap();
  }
  if (texto.empty() && (r.Erros.Count() != 1 || r.Erros[0].Codigo != "X201")) __builtin_trap();
  if (!texto.empty() && r.Sucesso && r.Erros.Count() != 0) __builtin_trap();
  for (const auto& e : r.Erros)
    if (e.Codigo.empty() && e.Descricao.empty() && texto.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool iniciado = (orvane::platform::dfe::initialize(), true);
  (void)iniciado;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  ler([](ane::TANeEnviarResponse& r) { ane::LerRespostaATM(r); }, texto);
  ler([](ane::TANeEnviarResponse& r) { ane::LerRespostaELT(r); }, texto);
  return 0;
}
