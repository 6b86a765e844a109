// The DACTE steps of the issuing road: the document and the event form of a
// letter. The DACTE print form is not part of this program yet: until it is,
// these functions tell so, and the road goes on (the authorisation stays
// recorded, the person sees the message).
#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "dfe/cte/component.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transport {

void TControllerFaturamentoCTe::imprimirDACTE(bool cancelado) {
  (void)cancelado;
  throw core::ValidationError("Impressão do DACTE ainda não disponível.");
}

void TControllerFaturamentoCTe::gerarPDFDACTE(const std::string& pasta, bool cancelado) {
  (void)pasta;
  (void)cancelado;
  throw core::ValidationError("Impressão do DACTE ainda não disponível.");
}

bool TControllerFaturamentoCTe::GerarPDF(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.carregarXML();
  const auto pasta = persistence::session().interaction().chooseFolder("Gerar PDF");
  if (!pasta) return false;
  w.gerarPDFDACTE(pasta->string(), w.fcte->nustdocumento == stcte::cancelado);
  return true;
}

void TControllerFaturamentoCTe::imprimirEvento(bool pdf) {
  (void)pdf;
  throw core::ValidationError("Impressão do DACTE ainda não disponível.");
}

void TControllerFaturamentoCTe::ImprimirCartaCorrecao(std::int32_t acdcte, const std::string& adsxml) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.carregarXML();
  w.FZAZiCTe->EventoCTe.Evento.Clear();
  w.FZAZiCTe->EventoCTe.LerXMLFromString(adsxml);
  w.imprimirEvento(false);
}

void TControllerFaturamentoCTe::ExportarCartaCorrecaoPDF(const std::string& adsxml) {
  TControllerFaturamentoCTe w;
  w.FZAZiCTe->EventoCTe.Evento.Clear();
  w.FZAZiCTe->EventoCTe.LerXMLFromString(adsxml);
  w.imprimirEvento(true);
}

}  // namespace orvane::transport
