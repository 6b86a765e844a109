#include "purchasing/quotations/view/itens_compra.h"

#include "platform/db/campo_vazio.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::purchasing::view::itens {

namespace db = platform::db;
namespace widgets = platform::widgets;

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
double numero(const db::Dataset& ds, const char* campo) { return nulo(ds, campo) ? 0 : ds.field(campo).asDouble(); }
std::int64_t inteiro(const db::Dataset& ds, const char* campo) {
  return nulo(ds, campo) ? 0 : ds.field(campo).asInt64();
}
std::string obrigatorio(const std::string& campo) { return campo + " é um campo obrigatório."; }

std::string colunaAtual(widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& cols = g.columns();
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return {};
  return cols[static_cast<std::size_t>(i.column())].field;
}

void novoItem(db::Dataset& mestre, db::Dataset& itens) {
  if (!mestre.editing()) return;
  if (mestre.state() == db::Dataset::State::Insert) {
    mestre.post();
    mestre.edit();
  }
  itens.checkBrowseMode();
  itens.append();
}

void ligarBusca(QWidget* form, widgets::DataGrid& grade, db::Dataset& mestre, db::Dataset& itens) {
  QObject::connect(&grade, &widgets::DataGrid::searchRequested, form, [form, &grade, &mestre, &itens] {
    ui::view::acao(form, [&] {
      if (!mestre.editing()) return;
      const std::string c = colunaAtual(grade);
      std::string valor;
      if (c == "cddigitado") valor = ui::pesquisas().Pesquisar("produto", 0);
      else if (c == "nucntcusto") valor = ui::pesquisas().Pesquisar("cntcusto", 0);
      else if (c == "nuplconta") valor = ui::pesquisas().Pesquisar("plconta", 0);
      if (valor.empty()) return;
      if (itens.state() == db::Dataset::State::Browse) itens.edit();
      itens.field(c).setString(valor);
    });
  });
}

}  // namespace orvane::purchasing::view::itens
