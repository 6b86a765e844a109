// Lines of an EFD-Contribuições file reaching the reader base: any bytes are
// split into lines and fields, and every field is read as text, date, integer,
// amount and number and through the reading conversions of the coded fields,
// each either giving a value or refusing it with its conversion error, never
// crashing or reading past the line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text.h"
#include "sped/efd_contribuicoes/classe/enumeracoes.h"
#include "sped/efd_contribuicoes/classe/importar_base.h"

namespace pc = orvane::sped::contribuicoes;

namespace {

class Leitor : public pc::TZAZiSpedPCImportar_Base {};

template <class F>
void tenta(F&& f) {
  try {
    f();
  } catch (const pc::EConversaoErro&) {
  } catch (const std::runtime_error&) {
  }
}

template <class E>
void codigo(const std::string& c) {
  tenta([&] {
    const E v = pc::LerEnum<E>(c);
    (void)pc::CodigoEnum(v);
  });
}

void linha(std::string_view texto) {
  Leitor l;
  l.AnalisaRegistro(orvane::core::split(texto, '|'));
  (void)l.CodigoRegistro();
  const std::size_t n = l.Delimitador.size() + 1;
  // Every reading of every field, the last one past the end of the line.
  for (int modo = 0; modo < 6; ++modo) {
    l.Indice = 1;
    if (modo == 5) l.AntesInserirValor = [](std::string& c, int i) { if (i % 2) c.clear(); };
    for (std::size_t i = 0; i < n; ++i) {
      switch (modo) {
        case 0: (void)l.ProximoCampo(); break;
        case 1: tenta([&] { (void)l.ProximoCampoData(); }); break;
        case 2: tenta([&] { (void)l.ProximoCampoInteiro(); }); break;
        case 3: tenta([&] { (void)l.ProximoCampoValor(); }); break;
        default: tenta([&] { (void)l.ProximoCampoVariante(); }); break;
      }
    }
  }
  // Each field through the reading of one enumeration, in turn.
#define EFDPC_FUZZ(E) &codigo<pc::E>,
  static void (*const leituras[])(const std::string&) = {ORVANE_EFDPC_DESCRITORES(EFDPC_FUZZ)};
#undef EFDPC_FUZZ
  constexpr std::size_t kLeituras = sizeof leituras / sizeof leituras[0];
  for (std::size_t i = 0; i < l.Delimitador.size(); ++i)
    leituras[(i + static_cast<unsigned char>(texto.empty() ? 0 : texto[0])) % kLeituras](l.Delimitador[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view texto(reinterpret_cast<const char*>(data), size);
  std::size_t i = 0;
  while (i <= texto.size()) {
    std::size_t f = texto.find('\n', i);
    if (f == std::string_view::npos) f = texto.size();
    std::string_view l = texto.substr(i, f - i);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    linha(l);
    i = f + 1;
  }
  return 0;
}
