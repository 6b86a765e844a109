#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::production {

class TApontamento;

// The datasets of the production-order form: the header and its cached
// detail lines, all saved together by the record-form controller.
struct DatasetsOrdProducao {
  platform::db::Dataset& qry;            // ordproducao
  platform::db::Dataset& produto;        // itordproducao, "Produto Acabado"
  platform::db::Dataset& material;       // itordproducaomaterial, "Matéria-Prima"
  platform::db::Dataset& recurso;        // itordproducaorecurso, "Recurso"
  platform::db::Dataset& custo;          // itordproducaocusto, "Serviço Terceirizado"
  platform::db::Dataset& frete;          // itordproducaofrete, "Frete"
  platform::db::Dataset& lote;           // itordproducaolotesaida, "Lote Saida"
  platform::db::Dataset& apontamento;    // apontamento, "&Apontamento"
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

  // The settings of the order type: every "bo" column of `tpordproducao`
  // ("N" when null) and its default codes (`cdfuncionario`, `cdequipamento`,
  // `cdfuncionarioresponsavel`, "0" when null); empty for a type that does
  // not exist.
  static std::map<std::string, std::string> FlagsTipo(std::int32_t cdtpordproducao);
  // The type the line rules follow (the form sets it with the layout).
  void DefinirTipo(std::map<std::string, std::string> flags) { tipo_ = std::move(flags); }
  bool Tipo(const char* flag) const;
  std::int32_t CodigoTipo(const char* campo) const;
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
  // and the waste leave of the quantity, to the cent, halves to even; 0 when
  // no drum was filled (the order had no filling run).
  static double CalcularPerda(double qtitem, double qttamborenvasado, double qtsobra, double qtresiduo);

  // The hours of an appointment span as a number: whole hours plus the
  // minutes over 60, seconds dropped (not rounded).
  static double HorasDuracao(std::int64_t ms);
  // A duration typed as a time of day: its minutes over 60, to the cent,
  // halves to even.
  static double HorasDigitadas(core::Time duracao);
  // The sales figures of an order made for a sales-order item, from the
  // quotation item that item came from (0 for what is missing), the
  // purchase orders of the order and its appointments.
  struct Painel {
    core::Currency vlmateriaprima, vlservicoterceiro, vlordcompra, vlrecurso, vlapontamento, vlcusto, vlimposto,
        vllucro, vlvenda, vlliquido;
    double qthoras = 0, qtapontamento = 0;
  };
  static Painel CalcularPainel(std::int32_t cdordproducao, std::int32_t cditpedido, double qtitem);

  // Each finished-product row's times as one appointment of the order's
  // employee and equipment, replacing the appointments on screen, when the
  // type asks for it; refuses an order without the "Outros" settings, its
  // employee or a row's times.
  void GerarApontamentoProdutoAcabado();
  // Before the save: the order as the screen holds it is planned again (its
  // figures and its routing's dates); the header takes the budgeted and
  // appointed hours and, when the order is scheduled automatically, its
  // start, raw-material and end dates; each step its planned dates and the
  // hours appointed on it.
  void AtualizarPlanejamento();
  // The appointments on screen not stored yet that record work on a step of
  // the routing: their save concludes that step (TControllerApontamento::ConcluirEtapa).
  std::vector<TApontamento> ApontamentosNovos() const;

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
  void produtoDaLinha(platform::db::Dataset& d, std::int32_t cd);
  void ligarLote();
  void ligarApontamento();
  void apontamentoEquipamento();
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
  std::map<std::string, std::string> tipo_;
  std::string loteAnterior_, produtoAnterior_;  // of the row current before an insertion
  // A raw material being filled from a product's similar one (its copy back
  // into the product does not look for similar products again).
  bool similarEmCurso_ = false;
};

}  // namespace orvane::production
