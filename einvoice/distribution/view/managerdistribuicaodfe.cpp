/*
 * Builds the manager window and keeps its three queries in step. The month tree and the status
 * filter decide the SQL of the key list, and a change of row in that list reopens the packet and
 * event queries for the new key. The actions hand the current key, or the marked ones for an
 * export, to TControllerManagerDistribuicaoDFE and reload what they may have changed. The filter
 * is remembered in fstdfe_, while the month condition lives only for one load. The constructor
 * creates the widgets and connections; the first load waits for aoMostrar().
 */
#include "einvoice/distribution/view/managerdistribuicaodfe.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

#include "session/classe/catalogo.h"
#include "session/classe/controllermain.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/view/frm.h"

namespace orvane::einvoice::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

constexpr unsigned kVermelhoDFe = 0x0000FF;  // 0x00BBGGRR
// Blue is the high byte in this order; read as RGB the same number would be red.
constexpr unsigned kAzulDFe = 0xFF0000;

// nome becomes the action's objectName, the name that the menus, connections and enabling rules
// below ask for, so a change here must be made there too.
struct AcaoDFe {
  const char* nome;
  const char* texto;
};

const AcaoDFe kAcoesDFe[] = {
    {"actConsultarDFe", "Consultar DFe"},   {"actptciencia", "Ciência"},
    {"acttpconfirmacao", "Confirmacao"},    {"acttpdesconhecimento", "Desconhecimento"},
    {"acttpoperacaonaorealizada", "Operação não realizada"},
    {"actimprimir", "Imprimir"},            {"actexportar", "Exportar"},
    {"actImportar", "Importar"},            {"actabrirentrada", "entrada"},
};

struct FiltroDFe {
  const char* nome;
  const char* texto;
  TSTDFE filtro;
};

// The menu follows this order, which differs from the order of TSTDFE, so an entry is matched by
// its filtro value and not by its index.
const FiltroDFe kFiltrosDFe[] = {
    {"actaberto", "Aberto", TSTDFE::sdaberto},
    {"actdisponivel", "Disponível", TSTDFE::sddisponivel},
    {"actcancelada", "Cancelada", TSTDFE::sdcancelada},
    {"actlancada", "Lançada", TSTDFE::sdlancado},
    {"actdesconhecimento", "Desconhecimento", TSTDFE::sddesconhecimento},
    {"actoperacaonaorealizada", "Operação não realizada", TSTDFE::sdoperacaonaorealizada},
    {"acttodas", "Todas", TSTDFE::sdtodas},
};

widgets::Column colunaDFe(const char* campo, const char* titulo, int largura) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.width = largura;
  c.readOnly = true;
  return c;
}

}  // namespace

// The order of construction matters: the actions must exist before the menus and connections look
// them up by name, and each query before the grid bound to it. No query is opened here.
TfrmmanagerDistribuicaoDFE::TfrmmanagerDistribuicaoDFE(QWidget* owner)
    : RecordFormWindow(owner, "frmmanagerdistribuicaodfe", "Distribuição DFE"),
      qry_(std::make_unique<db::Query>(session().confire())),
      qrydistribuicao_(std::make_unique<db::Query>(session().confire())),
      qryevento_(std::make_unique<db::Query>(session().confire())) {
  // The manager edits no single record: of the base's record actions it keeps Fechar.
  QToolBar* tb = barraRegistro();
  // clear() only takes the actions off the bar, they still belong to the form; the loop below
  // deletes them.
  tb->clear();
  tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Only direct children are visited, so actions owned by inner widgets survive. findChildren
  // returns its own list, so a deletion does not disturb the loop. actfechar is kept because it is
  // put back on the bar further down.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (a->objectName() != "actfechar") delete a;
  // Adding the action to the form as well as to a bar or menu lets its shortcut work while the
  // focus is in the form or one of its children.
  auto novaAcao = [this](const char* nome, const char* texto) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    return a;
  };
  for (const AcaoDFe& a : kAcoesDFe) tb->addAction(novaAcao(a.nome, a.texto));
  acao("actabrirentrada")->setText(QString());
  acao("actabrirentrada")->setToolTip(QStringLiteral("entrada"));
  // Stays off until aoMudarLinha() has looked at a row.
  acao("actImportar")->setEnabled(false);
  QAction* status = novaAcao("actstatus", "Status");
  auto* menuStatus = new QMenu(this);
  menuStatus->setObjectName(QStringLiteral("pumstatus"));
  // An action group is exclusive by default, so checking one filter unchecks the one before.
  auto* grupo = new QActionGroup(this);
  for (const FiltroDFe& f : kFiltrosDFe) {
    QAction* a = novaAcao(f.nome, f.texto);
    a->setCheckable(true);
    grupo->addAction(a);
    menuStatus->addAction(a);
    const TSTDFE filtro = f.filtro;
    connect(a, &QAction::triggered, this, [this, filtro, nome = std::string(f.nome)] {
      executar(nome.c_str(), [this, filtro] { filtrar(filtro); });
    });
  }
  status->setMenu(menuStatus);
  tb->addAction(status);
  QAction* fechar = acao("actfechar");
  fechar->setText(QStringLiteral("Fechar"));
  fechar->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
  tb->addAction(fechar);
  // Fechar does not go through executar(): only the log entry runs inside the wrapper, and close()
  // follows once that has returned.
  connect(fechar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] { app::TControllerMain::LogSiteAction(objectName().toStdString(), "actfechar"); });
    close();
  });

  auto* barra = new QMenuBar(this);
  QMenu* menu = barra->addMenu(QStringLiteral("&Registro"));
  // The menus hold the same QAction objects as the toolbar, so enabling or disabling one shows in
  // both places.
  for (const char* n : {"actConsultarDFe", "actimprimir", "actexportar", "actfechar"}) menu->addAction(acao(n));
  QMenu* manifestacao = barra->addMenu(QStringLiteral("&Manifestação"));
  for (const char* n : {"actptciencia", "acttpconfirmacao", "acttpdesconhecimento", "acttpoperacaonaorealizada"})
    manifestacao->addAction(acao(n));
  // The toolbar's Status menu is reused here, so both show the same check mark.
  barra->addMenu(menuStatus)->setText(QStringLiteral("Status"));
  adicionarMenu(barra);

  pnl_ = new QLabel(this);
  pnl_->setObjectName(QStringLiteral("pnl"));
  QFont fonte("Arial");
  fonte.setPixelSize(17);
  fonte.setBold(true);
  fonte.setItalic(true);
  pnl_->setFont(fonte);
  raiz()->addWidget(pnl_);

  // The header: the NSU cursors and the query times.
  auto* cabecalho = new QWidget(this);
  auto* form = new QHBoxLayout(cabecalho);
  form->setContentsMargins(0, 0, 0, 0);
  // atualizar() finds the value labels by these object names; a name changed here must change
  // there as well.
  for (const auto& [nome, texto] : {std::pair{"lblnunsu", "Último NSU NFE"}, std::pair{"lblnumaxnsu", "Máximo NSU NFE"},
                                    std::pair{"lblnunsucte", "Último NSU CTE"},
                                    std::pair{"lblnumaxnsucte", "Máximo NSU CTE"},
                                    std::pair{"lbltsdfe", "Última Consulta"},
                                    std::pair{"lbltsdfeproximaconsulta", "Próxima Consulta"}}) {
    form->addWidget(new QLabel(QString::fromUtf8(texto), cabecalho));
    auto* valor = new QLabel(cabecalho);
    valor->setObjectName(QString::fromUtf8(nome));
    QFont negrito = valor->font();
    negrito.setBold(true);
    valor->setFont(negrito);
    form->addWidget(valor);
    form->addSpacing(12);
  }
  form->addStretch(1);
  raiz()->addWidget(cabecalho);

  auto* corpo = new QSplitter(Qt::Horizontal, this);
  trv_ = new QTreeWidget(corpo);
  trv_->setObjectName(QStringLiteral("trv"));
  trv_->setHeaderHidden(true);
  auto* direita = new QSplitter(Qt::Vertical, corpo);
  qry_->name = "qry";
  grade_ = new widgets::DataGrid(*qry_, direita);
  grade_->setObjectName(QStringLiteral("tbv"));
  grade_->setReadOnly(true);
  // CDCHAVEDFE and CDENTRADA are not shown but are read from the current row by the actions, so
  // the list statement must keep returning them.
  grade_->setColumns({colunaDFe("NMTPCHAVEDFE", "Tipo", 60), colunaDFe("NMSTCHAVEDFE", "Status", 130),
                      colunaDFe("DTEMISSAO", "Emissão", 90), colunaDFe("HREMISSAO", "Hora", 70),
                      colunaDFe("NUSERIE", "Série", 50), colunaDFe("NUDOCUMENTO", "Número", 80),
                      colunaDFe("NMEMITENTE", "Emitente", 250), colunaDFe("VLTOTAL", "Total", 100),
                      colunaDFe("NUCHAVENFE", "Chave", 330), colunaDFe("QTREGISTRO", "Registros", 70)});
  // The row is recognised by the status name, not its code, and blanks around the name are trimmed
  // before comparing. Rows with another status keep the default style.
  grade_->setRowStyle([](const db::Dataset& row) {
    widgets::RowStyle s;
    if (core::trimBlanks(row.field("NMSTCHAVEDFE").asString()) == "CANCELADA") {
      s.bold = true;
      s.strikeOut = true;
      s.color = kVermelhoDFe;
    }
    return s;
  });
  // Marks the document number of a key that already has a goods receipt. Only bold and colour of
  // the style passed in are changed, so a strikeOut already set there stays.
  grade_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle s) {
    if (campo == "NUDOCUMENTO" && row.field("CDENTRADA").asInt64() != 0) {
      s.bold = true;
      s.color = kAzulDFe;
    }
    return s;
  });
  qrydistribuicao_->name = "qrydistribuicao";
  auto* gradeDistribuicao = new widgets::DataGrid(*qrydistribuicao_, direita);
  gradeDistribuicao->setObjectName(QStringLiteral("tbvdistribuicao"));
  gradeDistribuicao->setReadOnly(true);
  qryevento_->name = "qryevento";
  auto* gradeEvento = new widgets::DataGrid(*qryevento_, direita);
  gradeEvento->setObjectName(QStringLiteral("tbvevento"));
  gradeEvento->setReadOnly(true);
  raiz()->addWidget(corpo, 1);
  corpo->setStretchFactor(1, 4);

  connect(acao("actConsultarDFe"), &QAction::triggered, this, [this] {
    executar("actConsultarDFe", [this] {
      // The list shows what was stored also when the query stopped half way.
      struct Recarregar {
        TfrmmanagerDistribuicaoDFE* f;
        ~Recarregar() {
          // A destructor that lets an exception out ends the program, so a failed reload is
          // swallowed here; an error of the query itself still reaches executar().
          try {
            f->carregar({});
            f->atualizar();
          } catch (const std::exception&) {
          }
        }
      } recarregar{this};
      // Runs while recarregar is alive, so the reload comes after it both on a normal return and
      // when it throws. That reload uses no month condition.
      TControllerManagerDistribuicaoDFE::ConsultarDFe();
    });
  });
  // The numbers are the event types, not the button order: confirmation is 3 although its button
  // comes second, and not recognised is 2.
  connect(acao("actptciencia"), &QAction::triggered, this, [this] { manifestar(1); });
  connect(acao("acttpconfirmacao"), &QAction::triggered, this, [this] { manifestar(3); });
  connect(acao("acttpdesconhecimento"), &QAction::triggered, this, [this] { manifestar(2); });
  connect(acao("acttpoperacaonaorealizada"), &QAction::triggered, this, [this] { manifestar(4); });
  connect(acao("actimprimir"), &QAction::triggered, this, [this] {
    executar("actimprimir", [this] {
      if (qry_->active() && !qry_->isEmpty())
        TControllerManagerDistribuicaoDFE::Imprimir(static_cast<std::int32_t>(qry_->field("CDCHAVEDFE").asInt64()));
    });
  });
  connect(acao("actexportar"), &QAction::triggered, this, [this] {
    executar("actexportar", [this] {
      // chavesEscolhidas() reads the current row when nothing is marked, so an empty list has to
      // be turned away first.
      if (!qry_->active() || qry_->isEmpty()) return;
      auto pasta = session().interaction().chooseFolder("Selecione o diretório");
      if (!pasta) return;
      TControllerManagerDistribuicaoDFE::Exportar(*pasta, chavesEscolhidas());
    });
  });
  // "Importar": the last document received becomes a goods receipt, reviewed
  // and saved through the receipt's XML import, then shown.
  connect(acao("actImportar"), &QAction::triggered, this, [this] {
    executar("actImportar", [this] {
      if (!qry_->active() || qry_->isEmpty()) return;
      const std::int32_t cd =
          TControllerManagerDistribuicaoDFE::Importar(static_cast<std::int32_t>(qry_->field("CDCHAVEDFE").asInt64()));
      // 0 means no receipt was saved, so there is nothing to open.
      if (cd == 0) return;
      atualizar();
      ui::view::AbrirRegistro(this, "entrada", cd);
    });
  });
  connect(acao("actabrirentrada"), &QAction::triggered, this, [this] {
    executar("actabrirentrada", [this] {
      if (!qry_->active() || qry_->isEmpty() || qry_->field("CDENTRADA").asInt64() == 0) return;
      ui::view::AbrirRegistro(this, "entrada", qry_->field("CDENTRADA").asInt64());
    });
  });
  // Double-clicking the document number works like the receipt action. An invalid index has column
  // -1, hence the range test before the column list is read, and trigger() does nothing while the
  // action is disabled.
  connect(grade_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    const auto& colunas = grade_->columns();
    if (i.column() >= 0 && i.column() < static_cast<int>(colunas.size()) && colunas[i.column()].field == "NUDOCUMENTO")
      acao("actabrirentrada")->trigger();
  });
  qry_->afterScroll = [this](db::Dataset&) { aoMudarLinha(); };
  // Only month nodes carry data; a click on a heading such as "Tipo" or a year loads the list
  // without a month condition. For a month, "1/2024/3" is split into cdtpchavedfe 1, ano 2024 and
  // mes 3, while nmmes stays empty.
  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    executar("trv", [this, item] {
      const QVariant mes = item->data(0, Qt::UserRole);
      if (!mes.isValid()) {
        carregar({});
        return;
      }
      const QStringList partes = mes.toString().split('/');
      MesDFe m;
      m.cdtpchavedfe = partes.value(0).toInt();
      m.ano = partes.value(1).toInt();
      m.mes = partes.value(2).toInt();
      carregar(TControllerManagerDistribuicaoDFE::MesCondicao(m));
    });
  });
  setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmmanagerDistribuicaoDFE::~TfrmmanagerDistribuicaoDFE() = default;

QLabel* TfrmmanagerDistribuicaoDFE::rotulo(const char* nome) const {
  return findChild<QLabel*>(QString::fromUtf8(nome));
}

// First load of the screen: every status, no month, then the header.
void TfrmmanagerDistribuicaoDFE::aoMostrar() {
  ui::view::acao(this, [this] {
    montarArvore();
    acao("acttodas")->setChecked(true);
    filtrar(TSTDFE::sdtodas);
    atualizar();
  });
}

// Common path of the actions: the log entry is written first, then the work runs, both inside
// ui::view::acao. fazer is captured by reference, so this depends on acao() running the block
// before it returns.
void TfrmmanagerDistribuicaoDFE::executar(const char* nome, const std::function<void()>& fazer) {
  ui::view::acao(this, [this, nome, &fazer] {
    app::TControllerMain::LogSiteAction(objectName().toStdString(), nome);
    fazer();
  });
}

// fstdfe_ must be set before carregar(), which builds its SQL from it. Several rows can be marked
// only under sddisponivel, so a multiple export starts from that filter. The month chosen in the
// tree is not carried over.
void TfrmmanagerDistribuicaoDFE::filtrar(TSTDFE filtro) {
  fstdfe_ = filtro;
  pnl_->setText(QString::fromStdString(TControllerManagerDistribuicaoDFE::Legenda(filtro)));
  grade_->setMultiSelect(filtro == TSTDFE::sddisponivel);
  // setChecked() does not emit triggered, so marking the action here does not call filtrar()
  // again.
  for (const FiltroDFe& f : kFiltrosDFe)
    if (f.filtro == filtro) acao(f.nome)->setChecked(true);
  carregar({});
}

// Reopens the key list under the remembered filter. The month condition is not stored, so a caller
// passing an empty one gets all months back. The closing aoMudarLinha() also brings the detail
// grids and buttons up to date when the new list is empty.
void TfrmmanagerDistribuicaoDFE::carregar(const std::string& condicaoMes) {
  qry_->close();
  qry_->open(TControllerManagerDistribuicaoDFE::SqlLista(fstdfe_, condicaoMes));
  qry_->first();
  aoMudarLinha();
}

// Rereads the header and the month tree but leaves the key list alone; callers that need fresh
// rows call carregar() too.
void TfrmmanagerDistribuicaoDFE::atualizar() {
  const auto c = TControllerManagerDistribuicaoDFE::LerCabecalho();
  rotulo("lblnunsu")->setText(QString::fromStdString(c.nunsu));
  rotulo("lblnumaxnsu")->setText(QString::fromStdString(c.numaxnsu));
  rotulo("lblnunsucte")->setText(QString::fromStdString(c.nunsucte));
  rotulo("lblnumaxnsucte")->setText(QString::fromStdString(c.numaxnsucte));
  rotulo("lbltsdfe")->setText(QString::fromStdString(c.tsdfe));
  rotulo("lbltsdfeproximaconsulta")->setText(QString::fromStdString(c.tsdfeproximaconsulta));
  montarArvore();
}

void TfrmmanagerDistribuicaoDFE::montarArvore() {
  // Blocks the tree's signals until the function ends. Without it, clearing and refilling could
  // change the current item and reload the list in the middle of the rebuild.
  const QSignalBlocker bloqueio(trv_);
  trv_->clear();
  auto* tipo = new QTreeWidgetItem(QStringList{QStringLiteral("Tipo")});
  trv_->addTopLevelItem(tipo);
  // Index 0 is the CT-e branch and 1 the NF-e branch, the same numbering as t in the loop over the
  // months.
  QTreeWidgetItem* anos[2] = {nullptr, nullptr};
  for (int t = 0; t < 2; ++t) {
    auto* documento = new QTreeWidgetItem(QStringList{t == 0 ? QStringLiteral("Cte") : QStringLiteral("Nfe")});
    tipo->addChild(documento);
    anos[t] = new QTreeWidgetItem(QStringList{QStringLiteral("Ano")});
    documento->addChild(anos[t]);
  }
  QTreeWidgetItem* ano = nullptr;
  int anoAtual = 0, tipoAtual = -1;
  for (const MesDFe& m : TControllerManagerDistribuicaoDFE::Meses()) {
    const int t = m.cdtpchavedfe == 1 ? 1 : 0;
    // A year node is opened when the year or the type changes, so the months must arrive grouped
    // by type and year. With (1, 2024, 1), (1, 2024, 2), (2, 2024, 1) the first two share one 2024
    // node under Nfe, and the third opens another under Cte because t goes from 1 to 0.
    if (!ano || m.ano != anoAtual || t != tipoAtual) {
      ano = new QTreeWidgetItem(QStringList{QString::number(m.ano)});
      anos[t]->addChild(ano);
      anoAtual = m.ano;
      tipoAtual = t;
    }
    auto* mes = new QTreeWidgetItem(QStringList{QString::fromStdString(m.nmmes)});
    // The text that the tree's handler splits again: type, year, month. Types other than 1 were
    // put under Cte and are written as 2.
    mes->setData(0, Qt::UserRole, QStringLiteral("%1/%2/%3").arg(t == 1 ? 1 : 2).arg(m.ano).arg(m.mes));
    ano->addChild(mes);
  }
  trv_->expandAll();
}

// Follows the current row of the key list. Without a row the key is 0 and both detail queries are
// still reopened, so the details of the former row do not stay on screen.
void TfrmmanagerDistribuicaoDFE::aoMudarLinha() {
  const bool linha = qry_->active() && !qry_->isEmpty();
  const std::int64_t chave = linha ? qry_->field("CDCHAVEDFE").asInt64() : 0;
  qrydistribuicao_->close();
  qrydistribuicao_->setSql("SELECT DISTRIBUICAODFE.CDDISTRIBUICAODFE, DISTRIBUICAODFE.NUSU, DISTRIBUICAODFE.NUTIPONFE, "
                           "DISTRIBUICAODFE.DSIMPRESSO, DISTRIBUICAODFE.DTRECEBIMENTO FROM DISTRIBUICAODFE WHERE "
                           "DISTRIBUICAODFE.CDEMPRESA=:CDEMPRESA AND DISTRIBUICAODFE.CDCHAVEDFE=:CDCHAVEDFE ORDER BY "
                           "DISTRIBUICAODFE.NUSU");
  qrydistribuicao_->setParam("CDEMPRESA", session().cdempresa());
  qrydistribuicao_->setParam("CDCHAVEDFE", chave);
  qrydistribuicao_->open();
  qryevento_->close();
  // The LEFT JOIN keeps an event in the grid even when its type has no row in the name table.
  qryevento_->setSql("SELECT EVENTODISTRIBUICAODFE.CDEVENTODISTRIBUICAODFE, "
                     "TPEVENTODISTRIBUICAODFE.NMTPEVENTODISTRIBUICAODFE, EVENTODISTRIBUICAODFE.DSJUSTIFICATIVA, "
                     "EVENTODISTRIBUICAODFE.TSINCLUSAO FROM EVENTODISTRIBUICAODFE LEFT JOIN TPEVENTODISTRIBUICAODFE ON "
                     "TPEVENTODISTRIBUICAODFE.CDTPEVENTODISTRIBUICAODFE=EVENTODISTRIBUICAODFE.CDTPEVENTODISTRIBUICAODFE "
                     "WHERE EVENTODISTRIBUICAODFE.CDEMPRESA=:CDEMPRESA AND EVENTODISTRIBUICAODFE.CDCHAVEDFE=:CDCHAVEDFE "
                     "ORDER BY EVENTODISTRIBUICAODFE.CDEVENTODISTRIBUICAODFE");
  qryevento_->setParam("CDEMPRESA", session().cdempresa());
  qryevento_->setParam("CDCHAVEDFE", chave);
  qryevento_->open();
  // The document itself (more than its summary) is needed to print, export or import.
  const bool documento = linha && qrydistribuicao_->recordCount() > 1;
  tela().setEnabled("actimprimir", documento);
  tela().setEnabled("actexportar", documento);
  // Import also needs the function that the goods receipt installs; until then the std::function
  // is empty and compares equal to nullptr.
  tela().setEnabled("actImportar", documento && TControllerManagerDistribuicaoDFE::importarEntrada() != nullptr);
}

// Returns the keys of the marked rows, or the current row's key when none is marked; the caller
// makes sure the list is open and not empty.
std::vector<std::int32_t> TfrmmanagerDistribuicaoDFE::chavesEscolhidas() const {
  std::vector<std::int32_t> chaves;
  const auto marcadas = grade_->selectedBookmarks();
  if (marcadas.empty()) {
    chaves.push_back(static_cast<std::int32_t>(qry_->field("CDCHAVEDFE").asInt64()));
    return chaves;
  }
  // Reading the marked rows moves the cursor the grid shares, so the current position is saved
  // here and restored after the loop.
  const db::Bookmark atual = qry_->bookmark();
  for (const db::Bookmark& b : marcadas) {
    qry_->gotoBookmark(b);
    chaves.push_back(static_cast<std::int32_t>(qry_->field("CDCHAVEDFE").asInt64()));
  }
  qry_->gotoBookmark(atual);
  return chaves;
}

// tipo must be 1 to 4, as it indexes kNomes directly; the empty entry at 0 only lines the names up
// with the event numbers.
void TfrmmanagerDistribuicaoDFE::manifestar(std::int32_t tipo) {
  static const char* const kNomes[] = {"", "actptciencia", "acttpdesconhecimento", "acttpconfirmacao",
                                       "acttpoperacaonaorealizada"};
  executar(kNomes[tipo], [this, tipo] {
    if (!qry_->active() || qry_->isEmpty()) return;
    std::string justificativa;
    // Only type 4 asks for a justification. Cancelling the dialog leaves before anything is sent.
    if (tipo == 4 && !ui::view::Tfrmdlgjustificativa::DialogoJustificativa("Justificativa Operação não realizada",
                                                                           justificativa, false))
      return;
    const std::int32_t chave = static_cast<std::int32_t>(qry_->field("CDCHAVEDFE").asInt64());
    TControllerManagerDistribuicaoDFE::Manifestar(tipo, chave, justificativa);
    // Shows the key's new status under the current filter, where it may no longer appear. An error
    // raised by Manifestar skips this reload.
    carregar({});
  });
}

// Registers a factory under the action's name; a window is built only when the factory is called,
// with the given owner as its parent.
void registerDistribuicaoForms() {
  app::view::registerModuleForm("actmanagerdistribuicaodfe",
                                [](QWidget* owner) -> QWidget* { return new TfrmmanagerDistribuicaoDFE(owner); });
}

}  // namespace orvane::einvoice::view
