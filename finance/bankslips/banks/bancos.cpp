/*
 * Gives the bank facade a way to build the layout object for each supported bank.
 * `registrarLayoutsBancarios` pairs each `TipoCobranca` value with one class, and the `registrar`
 * template turns that pair into a factory handed to `TZAZiBanco::RegistrarLayout`. No layout
 * object is created here.
 */
#include "finance/bankslips/banks/bancos.h"

#include <memory>

#include "finance/bankslips/banks/ailos/ailos.h"
#include "finance/bankslips/banks/bancobrasil/bancobrasil.h"
#include "finance/bankslips/banks/banestes/banestes.h"
#include "finance/bankslips/banks/banrisul/banrisul.h"
#include "finance/bankslips/banks/bradesco/bradesco.h"
#include "finance/bankslips/banks/brb/brb.h"
#include "finance/bankslips/banks/caixa/caixa.h"
#include "finance/bankslips/banks/hsbc/hsbc.h"
#include "finance/bankslips/banks/itau/itau.h"
#include "finance/bankslips/banks/mercantil/mercantil.h"
#include "finance/bankslips/banks/nordeste/nordeste.h"
#include "finance/bankslips/banks/safra/safra.h"
#include "finance/bankslips/banks/santander/santander.h"
#include "finance/bankslips/banks/sicoob/sicoob.h"
#include "finance/bankslips/banks/sicredi/sicredi.h"
#include "finance/bankslips/core/banco.h"

// One line per bank layout: the `TipoCobranca` value that selects it and its class.
namespace orvane::finance::bankslips {

namespace {

// `Layout` must be constructible from a `TZAZiBanco&`, and its `unique_ptr` must convert to the
// factory's result type; otherwise the registration line fails to compile.
template <typename Layout>
void registrar(TZAZiTipoCobranca tipo) {
  // The lambda captures nothing, because the class is fixed by the template argument. It builds a
  // new layout on each call, bound to the bank passed in.
  TZAZiBanco::RegistrarLayout(tipo, [](TZAZiBanco& banco) { return std::make_unique<Layout>(banco); });
}

}  // namespace

void registrarLayoutsBancarios() {
  registrar<TZAZiBancoBrasil>(cobBancoDoBrasil);
  registrar<TZAZiBancoBradesco>(cobBradesco);
  registrar<DEVUzAdeveDero>(cobItau);
  registrar<RAVIrOdiziZurerered>(cobCaixaEconomica);
  registrar<TZAZiBancoSantander>(cobSantander);
  registrar<TZAZiBancoSicredi>(cobSicred);
  registrar<TZAZiBancoBanestes>(cobBanestes);
  registrar<TZAZiBancoSicoob>(cobBancoob);
  registrar<TZAZiBanrisul>(cobBanrisul);
  registrar<TZAZiBancoAilos>(cobBancoCECRED);
  registrar<TZAZiBancoMercantil>(cobBancoMercantil);
  registrar<TZAZiBancoHSBC>(cobHSBC);
  registrar<TZAZiBancoNordeste>(cobBancoDoNordeste);
  registrar<TZAZiBancoSafra>(cobBancoSafra);
  registrar<TZAZiBancoBRB>(cobBRB);
}

}  // namespace orvane::finance::bankslips
