#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/cores_devolucao.h"
#include "ui/search/controller/localizar_base.h"

// The outgoing-invoice search: the criteria of its tabs on invoice and item
// columns, the three statements (invoices with the sums of their matching
// items, one row per item of one product, the return control of the items of
// types that expect the goods back), the item rows under each invoice, and
// the list of items chosen for a return by dropping invoices on it. What the
// selected invoices are sent, queried, printed and exported with comes from
// the electronic-invoice screens through a hook. The dialog is
// ui/search/view/localizar_saida.h.
namespace orvane::ui {

class TLocalizarSaida : public TLocalizarBase {
 public:
  enum class Visao { NotaFiscal, NotaFiscalItens, Devolucao };

  // What the panel holds beyond the declared periods, ranges and lookups;
  // texts are empty and choices 2 ("Ambos", "Todas") when not filled.
  struct Painel {
    std::string cdproduto, cdcliente, cdfornecedor, cdtransportadora, dsobservacao, nudocfiscalicms, nusticms,
        nustipi, nustpis, nustcofins, nustdocumento, nupedido, nuentrada, nucntcusto, nuplconta, cdcondpagto, cdcfop,
        dsespecie, nuclfiscal;
    int borecuperaicms = 2, borecuperaipi = 2, borecuperapis = 2, borecuperacofins = 2, boretencaoiss = 2,
        boretorno = 2;
    int tpentsai = 2;            // 0 "Saída", 1 "Entrada", 2 "Todas"
    int boconsumidorfinal = 2;   // 0 "Sim", 1 "Não", 2 "Todas"
    bool bocartacorrecao = false;
  };

  explicit TLocalizarSaida(platform::db::Connection& connection);
  ~TLocalizarSaida() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;

  // The three statements with the WHERE text of the panel.
  std::string MontarConsultaNota() const;
  std::string MontarConsultaProduto() const;
  std::string MontarConsultaDevolucao() const;
  // The item rows of the invoices the WHERE text selects.
  std::string MontarConsultaItens() const;

  Visao visao = Visao::NotaFiscal;
  // "Compra+Itens": the item level under the invoices without a view change.
  bool padraoItens = false;
  // The product of the item-level mode; 0: invoice mode.
  std::int64_t fcdproduto = 0;
  Painel painel;
  // Whether the search reads the item rows too.
  bool MostraItens() const { return padraoItens || visao == Visao::NotaFiscalItens; }
  void LimparCriterio();
  // The item rows (fcdsdetail), read by each search that shows them.
  platform::db::Query& itens() { return *itens_; }

  // ---- the items chosen for a return (mtbdetail1)
  // CDSAIDA, CDDIGITADO, NMPRODUTO, QTITEM, QTENTRADA, VLUNITARIO, VLTOTAL,
  // CDITSAIDA, DTEMISSAO, NUSAIDA.
  platform::db::Dataset& escolhidos() { return *escolhidos_; }
  void LimparEscolhidos();
  // An invoice dropped on the list: each of its items still to return is
  // added once with the quantity left and its total; an item that came back
  // whole is told to the person instead. Returns how many were added.
  int SoltarNota(std::int64_t cdsaida);
  // The chosen item codes in list order.
  std::vector<std::int64_t> codigosEscolhidos() const;

  // ---- the entry routines' preparations
  void PrepararLocalizar();
  void PrepararItSaida();
  void PrepararFornecedorCliente(std::int64_t cdproduto);
  // After a repeated search of an entry routine: the result closes when its
  // current row belongs to another customer or supplier.
  void FecharSeOutraPessoa(std::int64_t cdfornecedor, std::int64_t cdcliente);
  // The item code of the current row of the item-level result (0 without one).
  std::int64_t CodigoItem() const;

  // ---- cell colours (0x00BBGGRR), empty when the cell keeps its colour
  static std::optional<unsigned> CorDias(double nudias) { return devolucao::CorDias(nudias); }
  static std::optional<unsigned> CorDevolucao(double qtentrada, double qtitem) {
    return devolucao::CorDevolucao(qtentrada, qtitem);
  }
  static std::optional<unsigned> CorSaldo(double qtsaldo) { return devolucao::CorSaldo(qtsaldo); }
  static std::optional<unsigned> CorQtDevolvida(double qtentrada, double qtitem) {
    return devolucao::CorQtDevolvida(qtentrada, qtitem);
  }

 private:
  std::string SelectNota() const;
  void CriteriosNota(std::string& where) const;
  void CriteriosItem(std::string& where) const;
  // Whether a condition on the items or their products is filled.
  bool TemCriterioItem() const;
  std::unique_ptr<platform::db::Query> itens_;
  std::unique_ptr<platform::db::Dataset> escolhidos_;
};

// What the search does to the selected invoices through the electronic-invoice
// road (installed by the invoice screens); an action without its function
// tells the person it is not available.
struct AcoesNotaFiscal {
  std::function<bool(const std::string& pasta, const std::vector<std::int64_t>& cdsaidas)> exportarXml;
  std::function<bool(const std::string& pasta, const std::vector<std::int64_t>& cdsaidas)> exportarPdf;
  std::function<void(std::int64_t cdsaida, bool dialogo, bool visualizar)> imprimirDanfe;
  // The DANFSe of a service invoice's stored NFS-e.
  std::function<void(std::int64_t cdsaida)> imprimirNFSe;
  std::function<void(std::int64_t cdsaida)> enviar;
  // Appends the query's messages to the list.
  std::function<void(std::int64_t cdsaida, std::vector<std::string>& mensagens)> consultar;
  // A stored report over the given invoices, with or without the preview.
  std::function<void(std::int32_t cdreport, const std::vector<std::int64_t>& cdsaidas, bool visualizar)> imprimir;
};
AcoesNotaFiscal& acoesNotaFiscal();

}  // namespace orvane::ui
