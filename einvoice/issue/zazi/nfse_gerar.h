#pragma once
// The NFS-e filler: one saved service invoice (model "98") turned into the one RPS
// (or national DPS) of an NFS-e component, whose municipality is set to the company's
// (which chooses the provider): header, RPS identification, service items and values,
// service data, the NFS-e totals, the IBS/CBS group, provider, taker and works site.
#include <cstdint>
#include <memory>

#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfse {
class TZAZiNFSeX;
class TNFSe;
}  // namespace orvane::dfe::nfse

namespace orvane::einvoice {

class TNFSEGerar {
 public:
  // Fills the component with the invoice `cdsaida`; false (the component untouched)
  // when there is no such invoice. A refusal raises its message.
  static bool Executar(std::int32_t cdsaida, dfe::nfse::TZAZiNFSeX& nfse);

  explicit TNFSEGerar(dfe::nfse::TZAZiNFSeX& nfse);
  ~TNFSEGerar();
  TNFSEGerar(const TNFSEGerar&) = delete;
  TNFSEGerar& operator=(const TNFSEGerar&) = delete;

  // The ISS value rounded to cents, a third decimal of 5 or more rounding up.
  static double ArredondarISS(double valor);

 private:
  bool gerar(std::int32_t cdsaida);
  void cabecalho(dfe::nfse::TNFSe& n);
  void identificacao(dfe::nfse::TNFSe& n);
  void itens(dfe::nfse::TNFSe& n);
  void valores(dfe::nfse::TNFSe& n);
  void servico(dfe::nfse::TNFSe& n);
  void totais(dfe::nfse::TNFSe& n);
  void ibscbs(dfe::nfse::TNFSe& n);
  void prestador(dfe::nfse::TNFSe& n);
  void tomador(dfe::nfse::TNFSe& n);
  void obra(dfe::nfse::TNFSe& n);
  std::string textoItem(invoicing::TITSaida& item);

  dfe::nfse::TZAZiNFSeX& fnfse;
  std::unique_ptr<invoicing::TSaida> fsaida;
};

}  // namespace orvane::einvoice
