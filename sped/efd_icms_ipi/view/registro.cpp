/*
 * Installs the EFD ICMS/IPI writer, then gives TLivroFiscalDigital a callback that fills inicio
 * and fim from a dialog and returns the dialog's result.
 */
#include "sped/efd_icms_ipi/view/registro.h"

#include "sped/efd_icms_ipi/classe/instalar.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "ui/dialogs/view/dialogos.h"

namespace orvane::sped::view {

void registerSpedForms() {
  instalarEfdIcmsIpi();
  TLivroFiscalDigital::instalarDialogoPeriodo([](core::Date& inicio, core::Date& fim) {
    return ui::view::Tfrmdlgdatabalanco::dlgDataInicioFinal(inicio, fim, false, "Período");
  });
}

}  // namespace orvane::sped::view
