#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/mdfe/model/mdfe.h"

namespace orvane::dfe::mdfe {

// The authority's rejection rules that can be checked before a manifest is sent. Each
// failed rule adds its code and text to Erros; the document is not changed.
class TMDFeValidarRegras {
 public:
  explicit TMDFeValidarRegras(const TMDFe& mdfe) : MDFe(mdfe) {}

  const TMDFe& MDFe;
  TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taProducao;
  int tpEmis = 1;
  int CodigoUF = 0;
  std::string UF;
  std::string Erros;

  // True when no rule failed; otherwise Erros starts with the heading and the number.
  bool Validar(core::DateTime agora);
};

}  // namespace orvane::dfe::mdfe
