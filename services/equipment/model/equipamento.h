#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::messaging {
struct DocumentoRtf;
}

namespace orvane::services {

// The equipment rules at SQL level, in the session company: the balance of
// units available for rental and its restoration, the patrimony check, the
// quick creation of an equipment and the equipment description a service-order
// type lays out.
//
// Balance invariant: for company-owned equipment `qtsaldo` = `qtitem` − the sum
// of `qtsaldo` of its rental items. Rental steps move it with relative updates
// (`MoverSaldo`) in their own transaction.
class TModelEquipamento {
 public:
  // `qtsaldo` := `qtitem` − the units still out on rental items; false when
  // the equipment does not exist.
  static bool AtualizarSaldo(std::int32_t cdequipamento);
  // Another company-owned equipment (code other than `cdequipamento`) has the
  // patrimony number.
  static bool ExistePatrimonioRepetidoEmpresa(const std::string& cdequipamento, const std::string& nupatrimonio);
  static bool ExisteSaldoLocacaoEquipamento(std::int32_t cdequipamento, std::int32_t quantidade);
  static bool ExisteSaldoLocacaoEquipamento(platform::db::Transaction& tr, std::int32_t cdequipamento,
                                            std::int32_t quantidade);
  // Moves `delta` units into (positive) or out of (negative) the balance in
  // the caller's transaction, as one relative update; false when the
  // equipment does not exist. A move that would leave the balance below zero
  // is refused with `mensagemSemSaldo` (none: allowed).
  static bool MoverSaldo(platform::db::Transaction& tr, std::int32_t cdequipamento, std::int32_t delta,
                         const std::string& mensagemSemSaldo = {});
  // The balance in the caller's transaction; 0 for an unknown equipment.
  static std::int32_t Saldo(platform::db::Transaction& tr, std::int32_t cdequipamento);

  // The quick new-equipment form with these values (texts); the new code, 0
  // when cancelled. The screen library installs the form (`novoHook`).
  static std::int32_t Novo(const std::string& cdcliente, const std::string& nuserie, const std::string& cdcor,
                           const std::string& cdmodelo, const std::string& cdmarca, const std::string& cdtpequipamento,
                           const std::string& nupatrimonio);
  using NovoFn = std::function<std::int32_t(const std::string&, const std::string&, const std::string&,
                                            const std::string&, const std::string&, const std::string&,
                                            const std::string&)>;
  static NovoFn& novoHook();

  // Writes the equipment description laid out by `dslayoutequipamento` of
  // table "tp" + `tabela` for type `cdtp` into `editor` (cleared first):
  // literal text in black, the fields' values in blue, one paragraph per
  // layout line. False for code 0, type 0 or an equipment the company does not
  // have; true otherwise (an empty layout leaves the editor empty).
  // The notes of the equipment take the lines the balance moves write as
  // paragraphs of their rich text (TEquipamento::juntarNota); plain notes
  // stay plain. Installed once at start-up.
  static void InstalarNotaRica();

  static bool setrce(std::int32_t cdequipamento, const std::string& tabela, messaging::DocumentoRtf& editor,
                     std::int32_t cdtp);

  // A meter reading of an equipment (a row of `kmhorimetro`): what was read
  // on the contact date, and the readings at which the next revision falls.
  struct LeituraKmHorimetro {
    std::int32_t cdequipamento = 0;
    core::Date dtcontato;
    double nukmatual = 0, nuhorimetroatual = 0;
    double nukmrevisao = 0, nuhorimetrorevisao = 0;
  };
  // The next revision of the reading: the equipment's last final kilometres
  // and hours of a service order up to the contact date plus its revision
  // intervals (`qtkmrevisao`, `qthorimetrorevisao`). The warning of each
  // trigger (`qtkmgatilho`, `qthorimetrogatilho`) the reading reaches.
  static std::vector<std::string> RevisaoKmHorimetro(LeituraKmHorimetro& leitura);
  // The generic table editor takes each reading it posts through
  // RevisaoKmHorimetro. Installed once at start-up.
  static void InstalarRevisaoKmHorimetro();
};

}  // namespace orvane::services
