/*
 * Builds the dialog that shows one received item's cost and price rows in an editable grid beside
 * two charts. The controller in c_ holds the figures; the widgets only display them. A cell edit
 * goes through editar to the controller, and mostrar then redraws the grid and both charts from
 * it. Redrawing also raises the grid's change signal, so mostrando_ tells the program's own writes
 * from the person's. Nothing is saved until Ok calls Gravar.
 */
#include "receipts/entries/view/markup_entrada.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "receipts/entries/controller/markup_entrada.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::receipts::view {

Tfrmmarkupentrada::Tfrmmarkupentrada(std::int32_t acditentrada, QWidget* parent)
    : QDialog(parent), c_(std::make_unique<TControllerMarkupEntrada>(acditentrada)) {
  setObjectName("frmmarkupentrada");
  setWindowTitle(QStringLiteral("Markup Preço"));
  auto* raiz = new QVBoxLayout(this);
  auto* produto = new QLabel(QString::fromStdString(c_->cddigitado + " - " + c_->nmproduto), this);
  produto->setObjectName("lblproduto");
  raiz->addWidget(produto);
  auto* corpo = new QHBoxLayout;
  // Row count and captions both come from Linhas(), so a grid row number is also the index of its
  // field there; editar and mostrar rely on that.
  grade_ = new QTableWidget(static_cast<int>(TControllerMarkupEntrada::Linhas().size()), 1, this);
  grade_->setObjectName("grdmarkup");
  grade_->setHorizontalHeaderLabels({QStringLiteral("Valor")});
  QStringList titulos;
  for (const auto& l : TControllerMarkupEntrada::Linhas()) titulos << QString::fromStdString(l.titulo);
  grade_->setVerticalHeaderLabels(titulos);
  grade_->horizontalHeader()->setStretchLastSection(true);
  // Wide enough for the row captions, the scroll bar and a value column of its default
  // width: narrower, the column ran under the frame and cut the values' last digits.
  grade_->setMinimumWidth(350);
  corpo->addWidget(grade_);
  auto* graficos = new QVBoxLayout;
  composicao_ = new QChartView(this);
  composicao_->setObjectName("chtcomposicao");
  composicao_->setMinimumSize(380, 220);
  historico_ = new QChartView(this);
  historico_->setObjectName("chthistorico");
  historico_->setMinimumSize(380, 220);
  graficos->addWidget(composicao_, 1);
  graficos->addWidget(historico_, 1);
  corpo->addLayout(graficos, 1);
  raiz->addLayout(corpo, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName("btnok");
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // accept comes after Gravar, so an exception while saving skips it and the dialog doesn't
      // report success.
      c_->Gravar();
      accept();
    });
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(grade_, &QTableWidget::cellChanged, this, [this](int linha, int) {
    // setItem in mostrar emits cellChanged too. Without this test each redraw would call editar,
    // which redraws again.
    if (mostrando_) return;
    editar(linha, grade_->item(linha, 0)->text());
  });
  resize(820, 560);
  // Runs last because it needs the grid and both chart views to exist.
  mostrar();
}

// Defined here, where the controller's header is included: the class header only forward-declares
// it, and unique_ptr needs the complete type to delete it.
Tfrmmarkupentrada::~Tfrmmarkupentrada() = default;

void Tfrmmarkupentrada::editar(int linha, const QString& texto) {
  const auto& linhas = TControllerMarkupEntrada::Linhas();
  if (linha < 0 || linha >= static_cast<int>(linhas.size())) return;
  ui::view::acao(this, [&] {
    QString t = texto.trimmed();
    t.remove('.');
    t.replace(',', '.');
    c_->Editar(linhas[static_cast<std::size_t>(linha)].campo, t.toDouble());
  });
  // Redraws every row, so the edited cell shows the controller's value in the standard format and
  // not the text as typed.
  mostrar();
}

void Tfrmmarkupentrada::mostrar() {
  mostrando_ = true;
  const auto& linhas = TControllerMarkupEntrada::Linhas();
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    // Fields whose names begin with "pr" or "al" are shown with two to four decimals, the others
    // with exactly two.
    const bool percentual = linhas[i].campo.rfind("pr", 0) == 0 || linhas[i].campo.rfind("al", 0) == 0;
    auto* item = new QTableWidgetItem(QString::fromStdString(
        app::formatNumber(percentual ? "#,##0.00##" : "#,##0.00", c_->valor(linhas[i].campo))));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!linhas[i].editavel) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // The table takes ownership of the new item and deletes the one it replaces, so pointers to
    // cells don't survive a redraw.
    grade_->setItem(static_cast<int>(i), 0, item);
  }
  mostrando_ = false;
  // The composition of the price.
  auto* pizza = new QPieSeries;
  const QLocale aqui(QLocale::Portuguese, QLocale::Brazil);  // numbers as they are read here
  double total = 0;
  // The total must be known before the first slice is labelled, hence two passes. With parts of 30
  // and 90 it is 120, and the first label reads 25,00%. A total of zero gives 0,00% instead of a
  // division by zero.
  for (const auto& f : c_->Composicao()) total += f.second;
  for (const auto& f : c_->Composicao()) {
    QPieSlice* s = pizza->append(QString::fromStdString(f.first), f.second);
    s->setLabel(QStringLiteral("%1 %2%").arg(QString::fromStdString(f.first),
                                             aqui.toString(total > 0 ? f.second / total * 100 : 0, 'f', 2)));
    s->setLabelVisible(true);
  }
  auto* c1 = new QChart;
  c1->setTitle(QStringLiteral("Composição do Preço"));
  c1->addSeries(pizza);
  c1->legend()->setVisible(false);
  static_cast<QChartView*>(composicao_)->setChart(c1);
  // The sale price over the purchases.
  auto* conjunto = new QBarSet(QStringLiteral("Preço Venda"));
  QStringList datas;
  double maior = 0;
  for (const auto& [dia, preco] : c_->Historico()) {
    *conjunto << preco;
    datas << QString::fromStdString(core::displayDate(dia));
    maior = std::max(maior, preco);
  }
  auto* barras = new QBarSeries;
  barras->append(conjunto);
  auto* c2 = new QChart;
  c2->setTitle(QStringLiteral("Evolução Preço Venda"));
  c2->setLocale(aqui);
  // The chart's locale affects axis numbers only once this is switched on.
  c2->setLocalizeNumbers(true);
  c2->addSeries(barras);
  auto* eixoX = new QBarCategoryAxis;
  eixoX->append(datas);
  c2->addAxis(eixoX, Qt::AlignBottom);
  // An axis can be attached only after both it and the series have been added to the chart.
  barras->attachAxis(eixoX);
  auto* eixoY = new QValueAxis;
  // Leaves a tenth of headroom above the highest price: 50 gives an axis up to 55. With no price
  // above zero the axis runs from 0 to 1, so it never has zero height.
  eixoY->setRange(0, maior > 0 ? maior * 1.1 : 1);
  c2->addAxis(eixoY, Qt::AlignLeft);
  barras->attachAxis(eixoY);
  c2->legend()->setVisible(false);
  static_cast<QChartView*>(historico_)->setChart(c2);
}

bool Tfrmmarkupentrada::dlgmarkupentrada(std::int32_t acditentrada, QWidget* parent) {
  Tfrmmarkupentrada d(acditentrada, parent);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::receipts::view
