#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_base.h"

// The CT-e and load-dispatch searches' models. The CT-e search lists a CT-e
// once per carrier row (its carrier criteria filter those rows), with its
// cargo quantity and the carriers' freight and INSS summed in sub-queries;
// what acts on the chosen CT-e takes each code once. The dialogs are
// ui/search/view/localizar_cte.h.
namespace orvane::ui {

class TLocalizarCTE : public TLocalizarBase {
 public:
  explicit TLocalizarCTE(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "ORDER BY Cte.CDCTE DESC"; }
  void Criterios(std::string& where) const override;

  std::string nuplaca, nucarreta, dsobservacao, cddestinatario, cdexpedidor, cdrecebedor, cdremetente, cdtomador,
      cdmunicipiotermino, cdtransportadora, cdproprietario, nustdocumento, nusticms, nunota, cdcfop;
  bool cartaCorrecao = false;
  // The codes given, each once, in their order.
  static std::vector<std::int64_t> Distintos(const std::vector<std::int64_t>& codigos);
};

class TLocalizarTransporte : public TLocalizarBase {
 public:
  explicit TLocalizarTransporte(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by dtemissao desc,cdtransporte desc"; }
  void Criterios(std::string& where) const override;
  std::string cdtransportadora;
};

}  // namespace orvane::ui
