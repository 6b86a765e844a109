#pragma once
#include <string>

#include "core/currency.h"
#include "dfe/nfe/danfereport.h"
#include "dfe/nfe/model/nfe.h"

// The text operations every NF-e print component shares, on the printing base of
// the NF-e component: the line-break marker of the document texts, the separator of
// the item details, the printed code, name, units, quantities and values of an item,
// its description with the additional information and the order, its tax situation,
// the additional-information texts of the document, and the item's discount and net
// value. Item positions count from 0; a position outside the items gives empty texts
// and zero values.
namespace orvane::printforms {

class DanfeTextBase : public dfe::nfe::TZAZiDFeDANFeReport {
 public:
  // "|" unless the attached NF-e component's settings name another marker.
  virtual std::string CaractereQuebraDeLinha() const;
  // Carriage return and line feed, or " - ".
  virtual std::string SeparadorDetalhamentos() const;
  virtual std::string ManterCodigo(const std::string& cEAN, const std::string& cProd) const;
  virtual std::string ManterNomeImpresso(const std::string& xNome, const std::string& xFant) const;
  virtual std::string ManterUnidades(const std::string& uCom, const std::string& uTrib) const;
  virtual std::string ManterQuantidades(double qCom, double qTrib) const;
  virtual std::string ManterValoresUnitarios(double vUnCom, double vUnTrib) const;
  // With the decimals or the mask of CasasDecimais; a whole number is written without
  // decimals unless they are forced.
  virtual std::string FormatarQuantidade(double valor, bool forcarDecimais = true) const;
  virtual std::string FormatarValorUnitario(double valor) const;
  virtual std::string FormatarAliquota(double valor) const;
  virtual std::string ManterInfAdFisco(const dfe::nfe::TNFe& NFe) const;
  virtual std::string TrataDocumento(const std::string& documento) const;
  virtual std::string ManterinfAdProd(const dfe::nfe::TNFe& NFe, int item);
  virtual std::string ManterXPedNItemPed(const dfe::nfe::TNFe& NFe, int item) const;
  virtual std::string ManterInfCompl(const dfe::nfe::TNFe& NFe) const;
  virtual std::string ManterInfContr(const dfe::nfe::TNFe& NFe) const;
  virtual std::string ManterObsFisco(const dfe::nfe::TNFe& NFe) const;
  virtual std::string ManterProcreferenciado(const dfe::nfe::TNFe& NFe) const;
  virtual std::string ManterVprod(core::Currency vDesc, core::Currency vProd) const;
  virtual std::string ManterCst(dfe::nfe::TpcnCRT CRT, dfe::TCSOSNIcms CSOSN, dfe::TCSTIcms CST) const;
  virtual std::string ManterdvTotTrib(core::Currency vTotTrib) const;

  std::string ManterXProd(const dfe::nfe::TNFe& NFe, int item);
  core::Currency CalcularValorDescontoItem(const dfe::nfe::TNFe& NFe, int item) const;
  core::Currency CalcularValorLiquidoItem(const dfe::nfe::TNFe& NFe, int item) const;
};

}  // namespace orvane::printforms
