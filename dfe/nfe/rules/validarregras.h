#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// The state-registration (IE) check of a state, given the registration and the state's
// abbreviation; true when the registration is valid. The library checks with each
// state's own check-digit rule (platform/dfe/inscricaoestadual.h); a program may
// install another check in its place, and an empty one gives the library's back.
using TValidadorIE = std::function<bool(std::string_view ie, std::string_view uf)>;
void InstalarValidadorIE(TValidadorIE validador);
bool ValidadorIEInstalado();
// The check the business rules (209, 544) and the writer (ValidarInscricoes) apply: the
// installed one, else the library's.
bool InscricaoEstadualValida(std::string_view ie, std::string_view uf);

// The tax authority's business rules on a filled document, run before sending so that
// the rejections are seen locally. Every failed rule adds its code and message to
// Erros; a failed rule never stops the run.
class TNFeValidarRegras {
 public:
  explicit TNFeValidarRegras(const TNFe& nfe) : NFe(nfe) {}

  const TNFe& NFe;
  TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
  // The environment of the web service.
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taProducao;
  // The numeric emission-form code of the settings (1 to 9).
  int tpEmis = 1;
  // The IBGE code and the abbreviation of the web service's state.
  int CodigoUF = 0;
  std::string UF;
  std::string Erros;

  // Runs every rule at the moment `agora` (the local clock time of the document's
  // state); true when none failed. Erros is then empty; otherwise it holds
  // "Erro(s) nas Regras de negócios da NF-e: " + Ide.nNF + CR LF and one line per
  // failed rule, each ended by CR LF, in the order in which they failed.
  bool Validar(core::DateTime agora);
};

}  // namespace orvane::dfe::nfe
