#include "transport/mdfe/controller/imprimir_damdfe.h"

#include "dfe/mdfe/component.h"
#include "persistence/sessioncontext.h"
#include "printforms/mdfe/classe/damdfe_fr.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

void ImprimirDAMDFE(std::int32_t cdmdfe) {
  TMDFE m;
  if (!m.Select(cdmdfe) || m.dsxml.empty()) {
    persistence::session().interaction().inform("O MDF-e não possui XML autorizado para impressão.");
    return;
  }
  dfe::mdfe::TZAZiMDFe comp;
  if (!comp.Manifestos.LoadFromString(m.dsxml) || comp.Manifestos.Count() == 0) {
    persistence::session().interaction().inform("O XML do MDF-e não pôde ser lido.");
    return;
  }
  printforms::TZAZiMDFeDAMDFEFR damdfe;
  damdfe.FastFile = printforms::ModeloDAMDFE().string();
  damdfe.FastFileEvento = printforms::ModeloDAMDFEEventos().string();
  damdfe.Cancelada = m.cdstmdfe == stmdfe::cancelado;
  damdfe.Encerrado = m.cdstmdfe == stmdfe::encerrado;
  damdfe.Protocolo = m.nuprotocoloautorizacao;
  damdfe.MostraPreview = true;
  damdfe.SetZAZiMDFe(&comp);
  struct Desligar {
    printforms::TZAZiMDFeDAMDFEFR& d;
    ~Desligar() { d.SetZAZiMDFe(nullptr); }
  } desligar{damdfe};
  comp.Manifestos.Items(0).Imprimir();
}

}  // namespace orvane::transport
