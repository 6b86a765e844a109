/*
 * Keeps the two-way link between the print object and its component, and copies a note's taker
 * data into the print settings; the print methods here only throw.
 */
#include "dfe/nfse/core/danfse.h"

#include <stdexcept>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/model/nfse.h"

namespace orvane::dfe::nfse {

// Clears the component's back pointer so it does not outlive this object, but only if it still
// points here: another report linked since then keeps its place.
TZAZiNFSeXDANFSeClass::~TZAZiNFSeXDANFSeClass() {
  if (nfse_ && nfse_->DANFSE() == this) nfse_->danfse_ = nullptr;
}

void TZAZiNFSeXDANFSeClass::SetZAZiNFSe(TZAZiNFSeX* componente) {
  if (componente == nfse_) return;
  if (nfse_ && nfse_->DANFSE() == this) nfse_->danfse_ = nullptr;
  // Set before the call below, so that a nested call with the same component stops at the first
  // test.
  nfse_ = componente;
  if (componente) componente->SetDANFSE(this);
}

void TZAZiNFSeXDANFSeClass::SetDadosTomador(const TNFSe& n) {
  // An empty value leaves the target as it was: with Fone "1234" and a note without Telefone,
  // "1234" stays.
  auto se = [](std::string& alvo, const std::string& v) {
    if (!v.empty()) alvo = v;
  };
  const TDadosTomador& t = n.Tomador;
  se(Tomador.InscricaoEstadual, t.IdentificacaoTomador.InscricaoEstadual);
  se(Tomador.InscricaoMunicipal, t.IdentificacaoTomador.InscricaoMunicipal);
  se(Tomador.Endereco, t.Endereco.Endereco);
  se(Tomador.Complemento, t.Endereco.Complemento);
  se(Tomador.Fone, t.Contato.Telefone);
  se(Tomador.Email, t.Contato.Email);
}

void TZAZiNFSeXDANFSeClass::SetDadosTomador(std::size_t posicao) {
  if (!nfse_) throw std::runtime_error("Propriedade ZAZiNFSe não assinalada.");
  SetDadosTomador(nfse_->NotasFiscais[posicao].NFSe());
}

void TZAZiNFSeXDANFSeClass::VisualizarDANFSe(const TNFSe*) { throw std::runtime_error("VisualizarDANFSe"); }
void TZAZiNFSeXDANFSeClass::ImprimirDANFSe(const TNFSe*) { throw std::runtime_error("ImprimirDANFSe"); }
void TZAZiNFSeXDANFSeClass::ImprimirDANFSePDF(const TNFSe*) { throw std::runtime_error("ImprimirDANFSePDF"); }
void TZAZiNFSeXDANFSeClass::ImprimirDANFSePDF(std::ostream&, const TNFSe*) {
  throw std::runtime_error("ImprimirDANFSePDF");
}

}  // namespace orvane::dfe::nfse
