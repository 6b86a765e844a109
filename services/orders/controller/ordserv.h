#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/currency.h"

namespace orvane::services {

class TItOrdserv;
class TOrdServ;
class TTPOrdserv;

// What the person typed in the order's code edits, as the save-time checks
// read it (the code columns hold the resolved codes).
struct TOrdservDigitado {
  std::string cdcliente;
  std::string cdfornecedor;
  std::string cdequipamento;
};

// The rules on a whole service order: the defaults of a new order, the
// save-time checks its type drives, its number and first stage entry, the
// revision number and revision log, and the revision copy. `dados` is the
// order as loaded, `tela` as on screen, `auxiliar` the copy of `dados` taken
// just before a save.
class TControllerOrdserv {
 public:
  TControllerOrdserv();
  ~TControllerOrdserv();

  // A new order: revision 0, a code from the generator, the signed-in user's
  // employee as attendant, entry at the server's date and time, the status
  // marked new, the smallest type (refused when there is none), priority 1,
  // the type's remark when it asks for it.
  static void Novo(TOrdServ& ordserv);
  // The checks of a save, in order; the first that fails is refused with its
  // message and the field to focus.
  static void ValidarOrdserv(const TOrdServ& ordserv, const TTPOrdserv& tipo, const TOrdservDigitado& digitado);
  // The start stage of the type (1 when it has none).
  static std::int32_t EtapaInicial(const TTPOrdserv& tipo);
  // The order's number at its first save (none yet): the next free number of
  // the order numbers, stepped by the type's `nugerarcodigo` (1 when 0).
  static std::int32_t GerarNumero(const TTPOrdserv& tipo);
  // The first stage entry of an order without one, at its type's start stage;
  // its code, 0 when the order had an entry already.
  static std::int32_t GerarEtapaInicial(std::int32_t cdordserv, std::int32_t cdtpordserv);
  // An order numbered `nuordserv` other than `cdordserv` exists.
  static bool NumeroEmUso(std::int32_t nuordserv, std::int32_t cdordserv);

  // A posted item line: total = quantity × unit value, ICMS on it to the
  // currency, IPI on it to the cent with a third decimal of 5 or more
  // rounding up.
  static void CalcularItem(TItOrdserv& item);
  // The order's discount value of a rate over its products: to the cent, an
  // exact third decimal of 5 rounding down.
  static core::Currency DescontoDoPercentual(double prdesconto, core::Currency vlproduto);

  // The revision copy of order `cdordserv`: nothing (false) unless its number
  // ends in 0; otherwise `nova` (already through `Novo`) takes the previous
  // order, its customer and equipment, and the number after the highest
  // revision of it (or after its own).
  static bool PrepararRevisao(std::int32_t cdordserv, TOrdServ& nova);

  // "Gerar Nota": the entry check-list first (an incomplete one stops it
  // silently), then the generate-invoice dialog with the order's customer
  // and terms; whether an invoice was made.
  static bool GerarNota(std::int32_t cdordserv);
  using GerarNotaFn = std::function<bool(std::int32_t cdordserv, const std::string& cdcliente, std::int32_t cdcondpagto,
                                         std::int32_t cdtpcobranca, std::int32_t cdtpag)>;
  // The generate-invoice dialog, installed by the program.
  static GerarNotaFn& gerarNotaHook();

  // `auxiliar` := `dados` with its items (the list emptied first).
  void CopiarObjetoAuxiliar();
  // The order's type offers a new revision number and the person accepts:
  // `tela`'s number goes up by one and the order is stored.
  bool GerarNumeroRevisao();
  // The revision row of the save just made: a JSON object whose member
  // "ordserv" holds the order's difference and "itordserv" the list of the
  // changed items' differences (values before the change, keys included).
  void GerarJsonRevisao();
  std::string JsonRevisao() const;

  TOrdServ& dados() { return *dados_; }
  TOrdServ& tela() { return *tela_; }
  TOrdServ& auxiliar() { return *auxiliar_; }

 private:
  std::unique_ptr<TOrdServ> dados_;
  std::unique_ptr<TOrdServ> tela_;
  std::unique_ptr<TOrdServ> auxiliar_;
};

}  // namespace orvane::services
