/*
 * Forwards each print request of the DANFE and DANFC-e components to the data module that the
 * component owns, which prepares the pages and previews, prints or writes them. What is decided
 * here is which documents or events a call covers: the DANFE component sets
 * FIndexImpressaoIndividual and FIndexImpressaoEventosIndividual before it calls the module. The
 * PDF methods without a stream keep the returned path in FArquivoPDF; the stream versions leave it
 * alone.
 */
#include "printforms/nfe/classe/danfe_fr.h"

#include <ostream>

#include "dfe/nfe/component.h"

namespace orvane::printforms {

using dfe::nfe::TNFe;

// ---------------- DANFE ----------------

TZAZiNFeDANFEFR::TZAZiNFeDANFEFR() : dados_(std::make_unique<TZAZiNFeFRClass>(this)) {}
TZAZiNFeDANFEFR::~TZAZiNFeDANFEFR() = default;

void TZAZiNFeDANFEFR::ImprimirDANFE(const TNFe* NFe) { dados_->ImprimirDANFE(NFe); }
void TZAZiNFeDANFEFR::ImprimirDANFEResumido(const TNFe* NFe) { dados_->ImprimirDANFEResumido(NFe); }

void TZAZiNFeDANFEFR::ImprimirDANFEPDF(const TNFe* NFe) {
  if (NFe) {
    FArquivoPDF = dados_->ImprimirDANFEPDF(NFe);
    return;
  }
  const int total = ZAZiNFe() ? static_cast<int>(ZAZiNFe()->NotasFiscais.Count()) : 0;
  if (total == 0) {
    FArquivoPDF = dados_->ImprimirDANFEPDF(nullptr);  // names the missing component, or writes nothing
    return;
  }
  // The position counts from 1 and has to be set before each call, because the module gets no
  // document and chooses one by this index. With three loaded documents the module is called three
  // times and FArquivoPDF ends with the path of the third.
  for (int k = 1; k <= total; ++k) {
    FIndexImpressaoIndividual = k;
    FArquivoPDF = dados_->ImprimirDANFEPDF(nullptr);
  }
}

void TZAZiNFeDANFEFR::ImprimirDANFEPDF(std::ostream& saida, const TNFe* NFe) { dados_->ImprimirDANFEPDF(NFe, &saida); }

void TZAZiNFeDANFEFR::ImprimirEVENTO(const TNFe* NFe) {
  FIndexImpressaoIndividual = -2;
  if (NFe) {
    FIndexImpressaoEventosIndividual = 1;
    dados_->ImprimirEVENTO(NFe);
    return;
  }
  // Without a document, the whole batch in one preview or print.
  if (!ZAZiNFe()) {
    FIndexImpressaoEventosIndividual = 1;
    dados_->ImprimirEVENTO(nullptr);  // names what is missing
    return;
  }
  dados_->ImprimirEVENTOS();
}

void TZAZiNFeDANFEFR::ImprimirEVENTOPDF(const TNFe* NFe) {
  FIndexImpressaoIndividual = -1;
  if (NFe) {
    FIndexImpressaoEventosIndividual = 1;
    FArquivoPDF = dados_->ImprimirEVENTOPDF(NFe);
  } else {
    const int total = ZAZiNFe() ? static_cast<int>(ZAZiNFe()->EventoNFe.Evento.Count()) : 0;
    // With no events one call is still made at position 1, so the module decides the outcome; the
    // loop below then has nothing to run.
    if (total == 0) {
      FIndexImpressaoEventosIndividual = 1;
      FArquivoPDF = dados_->ImprimirEVENTOPDF(nullptr);
    }
    for (int k = 1; k <= total; ++k) {
      FIndexImpressaoEventosIndividual = k;
      FArquivoPDF = dados_->ImprimirEVENTOPDF(nullptr);
    }
  }
  // Back to 0, so the position of the last event written does not stay selected for later calls.
  FIndexImpressaoEventosIndividual = 0;
}

void TZAZiNFeDANFEFR::ImprimirEVENTOPDF(std::ostream& saida, const TNFe* NFe) {
  dados_->ImprimirEVENTOPDF(NFe, &saida);
}

void TZAZiNFeDANFEFR::ImprimirINUTILIZACAO(const TNFe* NFe) { dados_->ImprimirINUTILIZACAO(NFe); }
void TZAZiNFeDANFEFR::ImprimirINUTILIZACAOPDF(const TNFe* NFe) { FArquivoPDF = dados_->ImprimirINUTILIZACAOPDF(NFe); }
void TZAZiNFeDANFEFR::ImprimirINUTILIZACAOPDF(std::ostream& saida, const TNFe* NFe) {
  dados_->ImprimirINUTILIZACAOPDF(NFe, &saida);
}

// ---------------- DANFC-e ----------------

TZAZiNFeDANFCEFR::TZAZiNFeDANFCEFR() : dados_(std::make_unique<TZAZiNFeFRClass>(this)) {}
TZAZiNFeDANFCEFR::~TZAZiNFeDANFCEFR() = default;

void TZAZiNFeDANFCEFR::ImprimirDANFE(const TNFe* NFe) { dados_->ImprimirDANFE(NFe); }
void TZAZiNFeDANFCEFR::ImprimirDANFEResumido(const TNFe* NFe) { dados_->ImprimirDANFEResumido(NFe); }
// Unlike the DANFE component there is no loop here: without a document the module is called once,
// with FIndexImpressaoIndividual as it stands.
void TZAZiNFeDANFCEFR::ImprimirDANFEPDF(const TNFe* NFe) { FArquivoPDF = dados_->ImprimirDANFEPDF(NFe); }
void TZAZiNFeDANFCEFR::ImprimirDANFEPDF(std::ostream& saida, const TNFe* NFe) { dados_->ImprimirDANFEPDF(NFe, &saida); }
void TZAZiNFeDANFCEFR::ImprimirEVENTO(const TNFe* NFe) { dados_->ImprimirEVENTO(NFe); }
void TZAZiNFeDANFCEFR::ImprimirEVENTOPDF(const TNFe* NFe) { FArquivoPDF = dados_->ImprimirEVENTOPDF(NFe); }
void TZAZiNFeDANFCEFR::ImprimirEVENTOPDF(std::ostream& saida, const TNFe* NFe) {
  dados_->ImprimirEVENTOPDF(NFe, &saida);
}
void TZAZiNFeDANFCEFR::ImprimirINUTILIZACAO(const TNFe* NFe) { dados_->ImprimirINUTILIZACAO(NFe); }
void TZAZiNFeDANFCEFR::ImprimirINUTILIZACAOPDF(const TNFe* NFe) { FArquivoPDF = dados_->ImprimirINUTILIZACAOPDF(NFe); }
void TZAZiNFeDANFCEFR::ImprimirINUTILIZACAOPDF(std::ostream& saida, const TNFe* NFe) {
  dados_->ImprimirINUTILIZACAOPDF(NFe, &saida);
}

}  // namespace orvane::printforms
