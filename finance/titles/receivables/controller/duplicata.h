#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::finance {

class BalanceService;
class TDuplicata;

// The receivable rules shared by the title, collection and billing screens:
// the nosso-número split, the adjustment of a title to its settlements, the
// bank-slip setting of a title, the gate on the title's electronic document,
// the slips of one title or of the rows selected in a grid, and the
// commission of each settlement.
class TControllerDuplicata {
 public:
  // "88871-3": "88871" and "3"; a text without "-" is all number, no digit.
  static std::string ObterNossoNumeroSemDigitoVerificador(const std::string& numero);
  static std::string ObterNossoNumeroDigitoVerificador(const std::string& numero);
  // True when any company holds a settlement of the title.
  static bool ExisteBaixaConta(std::int32_t codigo);
  // Open (status 1 or 4) as stored: a list read before another workstation
  // settled the title holds a status that is no longer so. A title not stored
  // yet answers by its own status.
  static bool EmAberto(const TDuplicata& aduplicata);
  // Recomputes the title's settlement totals and status from its rows through
  // the balance service and reads the title again; false for a title without
  // code.
  static bool AjustarBaixa(TDuplicata& aduplicata);
  // A title without setting takes the only setting of an active account, or
  // the one the person picks, with the account's fine and interest rates,
  // saved at once; raises when none is chosen.
  static void AtualizarSetBoleto(TDuplicata& aduplicata);
  // False exactly when the title's electronic document was not sent: an
  // invoice of model "55" without key, a service invoice "98" without key in
  // municipality 3131307, or a CT-e without key.
  static bool verificarSeNota55JaFoiEnviada(std::int32_t acdduplicata);
  // The slip of one open title, written and opened; false when the company
  // has no setting on an active account (the person is told) or none is set.
  static bool ImprimirBoletoZazi(TDuplicata& aduplicata, const std::string& tipo);
  // The slip PDF of one title; its name, empty when the company has no setting.
  static std::string gerarPDFBoletoZAZI(TDuplicata& aduplicata, std::int32_t acdsetboleto, const std::string& alayout);
  // The slips of the titles selected in a grid (their codes in grid order),
  // which must share one setting (titles without one mix with any).
  static bool ImprimirBoletoCxGrid(const std::vector<std::int32_t>& selecionados);
  // `linha`, when given, fills the placeholders of the slip event's title and body.
  static bool emailboletoCxGrid(const std::vector<std::int32_t>& selecionados,
                                const platform::db::Dataset* linha = nullptr);
  // The carnet of the selected titles (one customer, one setting) as a PDF
  // e-mailed to the customer's slip addresses with the company's slip e-mail
  // event; false when nothing was sent to the e-mail screens.
  static bool emailcarneCxGrid(const std::vector<std::int32_t>& selecionados);
  // The title and body of an e-mail event (their placeholders still in) and
  // its copy addresses.
  struct MensagemEvento {
    std::string titulo, assunto, copias;
  };
  // The invoice of a title with its slip (the setting's invoice template
  // "dsboletofatura", the title taking `acdsetboleto` when it has none) as a
  // PDF e-mailed to `emails` with the event's copies; `linha` fills the
  // placeholders. With `direto` sent at once, else shown in the composer.
  // False when the title does not exist or no slip was made.
  static bool EnviarFatura(std::int32_t acdduplicata, std::int32_t acdsetboleto, const MensagemEvento& evento,
                           const platform::db::Dataset& linha, bool direto, const std::string& emails);
  // Spreads the title's commission over its settlements (each share rounded
  // to cents; a fully paid title's last share takes the remainder), written
  // through the balance service in its transaction.
  static void RecalcularComissaoBaixa(BalanceService& servico, const TDuplicata& aduplicata);
};

}  // namespace orvane::finance
