/*
 * Lets the person set how many labels each product gets, and hands the result back through the
 * same LinhasEtiqueta it was given. Executar copies the lists into the dialog's own dataset, runs
 * the dialog and, once accepted, rebuilds the lists from the rows; after a cancel the caller's
 * lists are unchanged. Instalar registers an adapter, so code that knows only the DialogoEtiqueta
 * interface reaches this Qt dialog.
 */
#include "stock/products/view/etiqueta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// The adapter holds no state: each call builds its own dialog, so one instance is enough.
class DialogoEtiquetaQt final : public DialogoEtiqueta {
 public:
  bool Executar(LinhasEtiqueta& linhas) override { return Tfrmdlgetiqueta::Executar(linhas); }
};

}  // namespace

Tfrmdlgetiqueta::Tfrmdlgetiqueta(QWidget* parent) : QDialog(parent) {
  setObjectName("frmdlgetiqueta");
  setWindowTitle(QStringLiteral("Gerar Etiqueta"));
  auto inteiro = [](const char* nome) {
    db::FieldDef f;
    f.name = nome;
    f.type = db::FieldType::Integer;
    return f;
  };
  // No query supplies the structure here, so the fields must be defined before open().
  mtb_.defineFields({inteiro("nusequencia"), inteiro("cdproduto"), inteiro("qtitem"), db::FieldDef::text("nmproduto", 100)});
  mtb_.open();
  auto* l = new QVBoxLayout(this);
  grade_ = new widgets::DataGrid(mtb_, this);
  grade_->setObjectName("grd");
  widgets::Column cSeq, cCd, cNm, cQt;
  cSeq.field = "nusequencia";
  cSeq.caption = "Sequência";
  cCd.field = "cdproduto";
  cCd.caption = "Código";
  // Code and name take no focus, which leaves the sequence and the quantity as the columns to
  // edit.
  cCd.focusable = false;
  cNm.field = "nmproduto";
  cNm.caption = "Nome";
  cNm.focusable = false;
  cQt.field = "qtitem";
  cQt.caption = "Qtd";
  cQt.footer = widgets::Summary::Sum;
  grade_->setColumns({cSeq, cCd, cNm, cQt});
  grade_->setFooterVisible(true);
  ui::view::LigarExportacao(*grade_);
  l->addWidget(grade_, 1);
  l->addWidget(ui::view::Navegador(*grade_, this, "nav"));
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(new QLabel(QStringLiteral("Pular Etiqueta(s)"), this));
  pular_ = new QSpinBox(this);
  pular_->setObjectName("edtpular");
  // A QSpinBox runs from 0 to 99 unless told otherwise, so that is the range of labels to skip.
  pular_->setValue(0);
  baixo->addWidget(pular_);
  baixo->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName("btnok");
  ok_->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  baixo->addWidget(ok_);
  baixo->addWidget(cancelar);
  l->addLayout(baixo);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // An edit still pending in the grid is settled before the dialog closes, because Executar
    // reads the rows right afterwards.
    mtb_.checkBrowseMode();
    accept();
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 420);
}

bool Tfrmdlgetiqueta::Executar(LinhasEtiqueta& linhas) {
  Tfrmdlgetiqueta f;
  for (std::size_t i = 0; i < linhas.codigo.size(); ++i) {
    f.mtb_.append();
    f.mtb_.field("nusequencia").setInteger(static_cast<std::int32_t>(i + 1));
    f.mtb_.field("cdproduto").setAsString(linhas.codigo[i]);
    // The name is searched with the code just put in the field, so cdproduto has to be set first.
    f.mtb_.field("nmproduto").setString(persistence::TGetSQL::getStr(
        "select nmproduto from produto where cdempresa=:e and cdproduto=:c",
        {{"e", persistence::session().cdempresa()}, {"c", f.mtb_.field("cdproduto").asInt64()}}));
    // The quantity list may be shorter than the code list or hold empty entries; those rows keep
    // 1. Codes 10 and 20 with the single quantity "3" give 3 and 1.
    f.mtb_.field("qtitem").setInteger(1);
    if (i < linhas.qtitem.size() && !linhas.qtitem[i].empty()) f.mtb_.field("qtitem").setAsString(linhas.qtitem[i]);
    f.mtb_.post();
  }
  f.mtb_.first();
  if (ui::view::executarDialogo(f) != QDialog::Accepted) return false;
  // The lists are emptied only after acceptance. Each row then adds one entry to all three, an
  // empty string for a null quantity, so an index means the same row in each of them.
  linhas = {};
  linhas.pular = f.pular_->value();
  for (f.mtb_.first(); !f.mtb_.eof(); f.mtb_.next()) {
    linhas.nusequencia.push_back(f.mtb_.field("nusequencia").asString());
    linhas.codigo.push_back(f.mtb_.field("cdproduto").asString());
    linhas.qtitem.push_back(f.mtb_.field("qtitem").isNull() ? std::string() : f.mtb_.field("qtitem").asString());
  }
  return true;
}

void Tfrmdlgetiqueta::Instalar() {
  // The static object lives until the program ends, so the registered pointer stays valid; a
  // second call registers the same object again.
  static DialogoEtiquetaQt dialogo;
  instalarDialogoEtiqueta(&dialogo);
}

}  // namespace orvane::stock::view
