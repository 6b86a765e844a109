/*
 * Shows the picture rows of one record and lets a new picture file be loaded into the current row.
 * The constructor opens a query on the record's picture table, filtered by company and record
 * code, and the grid and the picture label both work from that query. A listener on the query
 * redraws the label when the dataset reports a change. Loading a file only fills the row being
 * edited; the post or the cancel happens when the dialog closes through its buttons.
 */
#include "ui/dialogs/view/foto.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "session/classe/arquivo.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"

namespace orvane::ui::view {

namespace db = platform::db;

TfrmDialogoFoto::TfrmDialogoFoto(const std::string& atbl, std::int64_t acodigo, std::int64_t acdempresa,
                                 QWidget* parent)
    : QDialog(parent), ftbl(core::lowerAscii(atbl)), fcodigo(acodigo) {
  setObjectName(QStringLiteral("frmDialogoFoto"));
  setWindowTitle(QStringLiteral("Foto"));
  resize(799, 458);
  // A table name cannot be bound as a parameter, so it is checked before being joined into the SQL
  // text. With "cliente" the table is "clientefoto" and the filter column CDCLIENTE.
  const std::string t = core::checkSqlIdentifier(ftbl + "foto");
  qry_ = std::make_unique<db::Query>(persistence::session().confire());
  qry_->setSql("select * from " + core::upperAscii(t) + " where CDEMPRESA=:cdempresa and CD" +
               core::upperAscii(ftbl) + "=:codigo");
  qry_->setParam("cdempresa", acdempresa);
  qry_->setParam("codigo", acodigo);
  qry_->setUpdateTable(t);
  // A new row takes the same company and record code the query filters by, so it belongs to the
  // selected set, and then gets its own key in "cd" + t.
  qry_->onNewRecord = [this, t, acdempresa](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(acdempresa);
    ds.field("cd" + ftbl).setInt64(fcodigo);
    ds.field("cd" + t).setInt64(persistence::TGerar::GerarCodigo(t, "", 1, "saida", ""));
  };
  qry_->beforePost = [](db::Dataset& ds) { TRegistro::set_update(ds); };
  qry_->open();

  auto* raiz = new QVBoxLayout(this);
  auto* barra = new QToolBar(this);
  QAction* adicionar = barra->addAction(QStringLiteral("Adicionar"));
  adicionar->setObjectName(QStringLiteral("actadicionar"));
  raiz->addWidget(barra);
  auto* meio = new QHBoxLayout;
  img_ = new QLabel(this);
  img_->setObjectName(QStringLiteral("imgFOTO"));
  // mostrarFoto scales to this label's width, so a fixed width keeps the picture from changing the
  // size it is scaled to.
  img_->setFixedWidth(353);
  img_->setAlignment(Qt::AlignCenter);
  meio->addWidget(img_);
  grd_ = new platform::widgets::DataGrid(*qry_, this);
  grd_->setObjectName(QStringLiteral("grd"));
  platform::widgets::Column obs;
  obs.field = "dsobservacao";
  obs.caption = "Observação";
  obs.width = 389;
  grd_->setColumns({obs});
  grd_->setInteraction(&persistence::session().interaction());
  LigarExportacao(*grd_);
  meio->addWidget(grd_, 1);
  raiz->addLayout(meio, 1);
  auto* baixo = new QHBoxLayout;
  baixo->addStretch();
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  ok_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  baixo->addWidget(ok_);
  baixo->addWidget(cancelar_);
  raiz->addLayout(baixo);

  connect(adicionar, &QAction::triggered, this, [this] { acao(this, [this] { actadicionarExecute(); }); });
  connect(ok_, &QPushButton::clicked, this, [this] { acao(this, [this] { fechar(true); }); });
  connect(cancelar_, &QPushButton::clicked, this, [this] { acao(this, [this] { fechar(false); }); });
  db::Dataset::Listener l;
  l.changed = [this] { mostrarFoto(); };
  ouvinte_ = qry_->addListener(std::move(l));
  // The query was opened before the listener existed, so the first picture is drawn by hand.
  mostrarFoto();
}

// The listener captures this dialog, so it is removed while the query and the label still exist.
TfrmDialogoFoto::~TfrmDialogoFoto() { qry_->removeListener(ouvinte_); }

// No row, a null field and bytes that cannot be decoded all leave the pixmap null, which clears
// the label.
void TfrmDialogoFoto::mostrarFoto() {
  QPixmap p;
  if (qry_->active() && !qry_->isEmpty() && !qry_->field("foto").isNull()) {
    const std::string bytes = qry_->field("foto").asBytes();
    p.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  }
  if (p.isNull()) {
    img_->clear();
    return;
  }
  // A 706x400 picture in a label 353 wide and at least 200 high becomes 353x200. The height is
  // kept at 1 or more because scaling to an empty size gives a null pixmap.
  img_->setPixmap(p.scaled(img_->width(), std::max(1, img_->height()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmDialogoFoto::actadicionarExecute() {
  auto arquivo = persistence::session().interaction().chooseOpenFile("Foto", "Imagens (*.png *.jpg *.jpeg *.bmp)");
  if (!arquivo) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  // Through the shared reader: a huge file, or a device that never ends, is
  // refused instead of being taken whole into memory.
  const std::string bytes = app::TArquivo::ConteudoDoArquivo(*arquivo);
  // The file is checked before the row is touched: a bad file never costs
  // the row the picture it has.
  QImage imagem;
  // The decoded image serves only as a test; the row receives the file's own bytes, not a
  // re-encoded picture.
  if (bytes.empty() ||
      !imagem.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
    throw core::ValidationError("Arquivo inválido! Selecione outro arquivo para continuar.");
  // A row already in edit is kept as it is, so a second file simply replaces the first before a
  // single post.
  if (qry_->isEmpty()) qry_->append();
  else if (!qry_->editing()) qry_->edit();
  qry_->field("foto").setValue(db::Value(core::Blob{bytes}));
  mostrarFoto();
}

// The post comes before accept, so a post that throws never reaches the closing call.
void TfrmDialogoFoto::fechar(bool ok) {
  if (ok) {
    if (qry_->editing()) qry_->post();
    accept();
  } else {
    if (qry_->editing()) qry_->cancel();
    reject();
  }
}

void TfrmDialogoFoto::Exibir(const std::string& atbl, std::int64_t acodigo, std::int64_t acdempresa) {
  TfrmDialogoFoto d(atbl, acodigo, acdempresa, QApplication::activeWindow());
  executarDialogo(d);
}

}  // namespace orvane::ui::view
