/*
 * Supports the item grid of a purchase form: adding items, keeping their link to the master record
 * and answering the grid's search request. The helpers read null fields as 0 so the rest can
 * compare plain numbers. novoItem posts a new master before the first item is appended, and that
 * post runs the handler installed by levarCodigoAosItens, which writes the master's code into the
 * items. ligarBusca picks a search from the focused column and puts its result in the current
 * item.
 */
#include "purchasing/quotations/view/itens_compra.h"

#include "platform/db/campo_vazio.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "core/text.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"
#include "stock/weight/view/calculo_peso.h"
#include "ui/search/view/localizar_ordproducao.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::purchasing::view::itens {

namespace db = platform::db;
namespace widgets = platform::widgets;

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
double numero(const db::Dataset& ds, const char* campo) { return nulo(ds, campo) ? 0 : ds.field(campo).asDouble(); }
std::int64_t inteiro(const db::Dataset& ds, const char* campo) {
  return nulo(ds, campo) ? 0 : ds.field(campo).asInt64();
}
std::string obrigatorio(const std::string& campo) { return campo + " é um campo obrigatório."; }

// Returns an empty name when no cell is focused or the column lies outside the grid's list; the
// search then matches no column and changes nothing.
std::string colunaAtual(widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& cols = g.columns();
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return {};
  return cols[static_cast<std::size_t>(i.column())].field;
}

void novoItem(db::Dataset& mestre, db::Dataset& itens) {
  if (!mestre.editing()) return;
  if (mestre.state() == db::Dataset::State::Insert) {
    // The master is posted first so that its row exists before its items, then reopened, because
    // the search and the next new item both require it to be in edit.
    mestre.post();
    mestre.edit();
  }
  itens.checkBrowseMode();
  itens.append();
}

void levarCodigoAosItens(db::Dataset& mestre, db::Dataset& itens, const char* campo) {
  const std::string coluna = campo;
  // The column name is copied into the handler, since the caller's pointer may not live that long,
  // but itens is held by reference and must outlive the master's use of it. The assignment
  // replaces an earlier afterPost handler.
  mestre.afterPost = [&itens, coluna](db::Dataset& ds) {
    if (nulo(ds, coluna.c_str())) return;
    const std::int64_t cd = ds.field(coluna).asInt64();
    db::DatasetPositionGuard guarda(itens);
    for (itens.first(); !itens.eof(); itens.next()) {
      // Items that already carry the code are skipped, so they are not edited and posted for
      // nothing. A null reads as 0: with master code 85, a fresh item gets 85.
      if (inteiro(itens, coluna.c_str()) == cd) continue;
      itens.edit();
      itens.field(coluna).setInt64(cd);
      itens.post();
    }
  };
}

void ligarBusca(QWidget* form, widgets::DataGrid& grade, db::Dataset& mestre, db::Dataset& itens,
                const std::string& liberacao, bool multiplos) {
  // Passing form as context makes Qt drop the connection when the form is destroyed. The grid and
  // both datasets are captured by reference and must live at least as long.
  QObject::connect(&grade, &widgets::DataGrid::searchRequested, form, [form, &grade, &mestre, &itens, liberacao,
                                                                       multiplos] {
    ui::view::acao(form, [&] {
      if (!mestre.editing()) return;
      const std::string c = colunaAtual(grade);
      std::string valor;
      if (c == "cddigitado" && multiplos) {
        // The first product chosen goes to the focused item, each further one
        // to an item of its own.
        ui::TRegistro::PreencherProdutosDigitados(itens, ui::view::LocalizarProdutosMultiplos(liberacao, false));
        return;
      }
      if (c == "cddigitado") {
        ui::TParametroLocalizarProduto p;
        p.tblorigem = liberacao;
        const std::int64_t cd = ui::view::LocalizarProdutoParametros(p);
        if (cd != 0) valor = ui::TRegistro::CodigoDigitadoDoProduto(cd);
      } else if (c == "cdordproducao") {
        // An item that came from a production order's material keeps its order.
        if (itens.hasField("cditordproducaomaterial") && !nulo(itens, "cditordproducaomaterial")) return;
        const std::int64_t cd = ui::view::LocalizarOrdProducao("");
        if (cd != 0) valor = std::to_string(cd);
      } else if (c == "qtpesounitario") {
        // The weight calculator over the item's product, weight and formula.
        if (nulo(itens, "cdproduto")) return;
        // The calculator works on local copies, so cancelling it leaves the item's formula and
        // weight as they were.
        std::string formula = itens.field("dsformula").asString();
        double peso = numero(itens, "qtpesounitario");
        if (!stock::view::Tfrmcalculopeso::Calcular(false, itens.field("cdproduto").asString(), formula, peso)) return;
        if (itens.state() == db::Dataset::State::Browse) itens.edit();
        itens.field("dsformula").setString(formula);
        itens.field("qtpesounitario").setDouble(peso);
        return;
      } else if (c == "nucntcusto") valor = ui::pesquisas().Pesquisar("cntcusto", 0);
      else if (c == "nuplconta") valor = ui::pesquisas().Pesquisar("plconta", 0);
      // An empty value covers both a search closed without a choice and a column that has no
      // search, so neither clears the field.
      if (valor.empty()) return;
      // An item already being inserted or edited must stay in that state, so edit() is called just
      // from Browse.
      if (itens.state() == db::Dataset::State::Browse) itens.edit();
      itens.field(c).setString(valor);
    });
  });
}

}  // namespace orvane::purchasing::view::itens
