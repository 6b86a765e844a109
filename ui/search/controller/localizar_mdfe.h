#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The MDF-e and CIOT searches' models. A manifest comes back once however many
// loading and unloading places, CT-e, tolls, drivers and trailers it lists (the
// detail joins are folded by the grouping). The dialogs are
// ui/search/view/localizar_mdfe.h.
namespace orvane::ui {

class TLocalizarMDFE : public TLocalizarBase {
 public:
  explicit TLocalizarMDFE(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;

  std::string nuplacaveiculo, nuplacareboque, cdfornecedor, cdtransportadora, nucte;
};

class TLocalizarCIOTDOC : public TLocalizarBase {
 public:
  explicit TLocalizarCIOTDOC(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "ORDER BY ciotdoc.CDciotdoc DESC"; }
  void Criterios(std::string& where) const override;

  std::string nuplaca, cddestinatario, cdsubcontratante, cdconsignatario, cdcontratante, cdtomador, cdproprietario,
      cdmotorista;
};

}  // namespace orvane::ui
