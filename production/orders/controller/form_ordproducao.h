#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/currency.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::production {

// The datasets of the production-order form: the header and its cached
// detail lines, all saved together by the record-form controller.
struct DatasetsOrdProducao {
  platform::db::Dataset& qry;            // ordproducao
  platform::db::Dataset& produto;        // itordproducao, "Produto Acabado"
  platform::db::Dataset& material;       // itordproducaomaterial, "Matéria-Prima"
  platform::db::Dataset& recurso;        // itordproducaorecurso, "Recurso"
  platform::db::Dataset& custo;          // itordproducaocusto, "Serviço Terceirizado"
  platform::db::Dataset& frete;          // itordproducaofrete, "Frete"
};

// The rules of the production-order form over its datasets: the defaults of
// a new order and of new lines, the field rules of the lines and the header
// totals they keep, and the screen's layout by the order type. Qt-free; the
// form binds its controls to the same datasets.
class TControllerFormOrdProducao {
 public:
  explicit TControllerFormOrdProducao(DatasetsOrdProducao ds);
  TControllerFormOrdProducao(const TControllerFormOrdProducao&) = delete;
  TControllerFormOrdProducao& operator=(const TControllerFormOrdProducao&) = delete;

  // The final cost of a raw-material line: the total with freight and IPI,
  // less the taxes the line recovers.
  struct ImpostosMaterial {
    core::Currency vltotal, vlfrete;
    double alicms = 0, alipi = 0, alpis = 0, alcofins = 0;
    bool recuperaicms = false, recuperaipi = false, recuperapis = false, recuperacofins = false;
  };
  struct ValoresMaterial {
    core::Currency vlicms, vlipi, vlpis, vlcofins, vlfinal;
  };
  static ValoresMaterial CalcularVlFinal(const ImpostosMaterial& m);

  // The type flags of the order type (every "bo" column of `tpordproducao`,
  // "N" when null); empty for a type that does not exist.
  static std::map<std::string, std::string> FlagsTipo(std::int32_t cdtpordproducao);
  // The controls each type flag shows (object names of the form), in the
  // order the form applies them; a control is shown exactly when its flag
  // is "S".
  struct RegraTipo {
    const char* flag;
    std::vector<const char*> controles;
  };
  static const std::vector<RegraTipo>& RegrasTipo();
  // The controls each company setting shows, read once as the form opens.
  static const std::vector<RegraTipo>& RegrasEmpresa();

  // The delivery forecast in days from the emission date: a week counts 5
  // working days and 2 of weekend, whatever the weekday (integer division).
  static int DiasUteis(int dias);
  static int DiasCorridos(int diasUteis);
  // The loss of a filling run: what the filled drums (285 each), the rest
  // and the waste leave of the quantity, to the cent, halves to even.
  static double CalcularPerda(double qtitem, double qttamborenvasado, double qtsobra, double qtresiduo);

  // The lowest order type of the session's company (0 when none).
  static std::int32_t MenorTipo();

  // Header totals from all lines of each kind (the header put into edit when
  // browsing).
  void TotalizarMaterial();
  void TotalizarRecurso();
  void TotalizarCusto();
  void TotalizarFrete();

 private:
  void ligarCabecalho();
  void ligarMaterial();
  void ligarRecurso();
  void ligarCusto();
  void ligarFrete();
  void ligarProduto();
  // The header into edit mode unless it is editing already.
  void editarCabecalho();
  // Moves the header's running production value by `delta` per unit.
  void moverProducao(core::Currency delta);
  void calcularVlFinal();
  double qtitemCabecalho() const;
  void totalizarLinhas(const platform::db::Dataset& linhas, const char* coluna, const char* porUnidade,
                       const char* total);

  DatasetsOrdProducao ds_;
};

}  // namespace orvane::production
