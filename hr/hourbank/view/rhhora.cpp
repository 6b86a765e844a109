/*
 * Shows and edits one hour document with its items, and has the employees' balances moved whenever
 * the document is saved or deleted. One query holds the document and a second, its detail, the
 * items; opening a document reopens the items and reloads `fdado`, the reference copy from the
 * database. On a save the write step fills `ftela` from both queries and calls the controller
 * inside the same transaction. A delete works from a copy of `fdado` taken before the row goes,
 * because moving off the row replaces the reference.
 */
#include "hr/hourbank/view/rhhora.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "hr/hourbank/controller/pessoal_rhhora.h"
#include "hr/occurrences/view/rhocorrencia.h"
#include "hr/timeclock/view/formularios.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/record/view/frm.h"

namespace orvane::hr::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A time column shown as hours and minutes.
widgets::Column colunaHora(const char* campo, const char* titulo) {
  widgets::Column c = coluna(campo, titulo);
  c.mask = "hh:nn";
  return c;
}

// Fills the client's name from the code typed in the item. An empty code or "0" means no client
// and clears the name. An unknown code clears the name before the exception is thrown, so the
// previous client's name does not stay beside it.
void nomeCliente(db::Dataset& ds) {
  db::Field f = ds.field("cdcliente");
  const std::string cd = f.isNull() ? std::string() : core::trimBlanks(f.asString());
  if (cd.empty() || cd == "0") {
    if (!ds.field("nmcliente").isNull()) ds.field("nmcliente").setNull();
    return;
  }
  const std::int64_t codigo = core::parseInt64(cd);
  if (!persistence::XRegistro::CodigoExiste("cliente", codigo)) {
    if (!ds.field("nmcliente").isNull()) ds.field("nmcliente").setNull();
    throw core::ValidationError("Código " + cd + " inexistente na tabela Cliente", "cdcliente");
  }
  ds.field("nmcliente").setString(persistence::XRegistro::CodeToName("cliente", codigo));
}

}  // namespace

// Returns a reference, so the constructor and the destructor can set the pointer through it. The
// first window opened holds it until it is destroyed; a second window opened meanwhile does not
// replace it.
Tfrmrhhora*& Tfrmrhhora::ativo() {
  static Tfrmrhhora* f = nullptr;
  return f;
}

Tfrmrhhora::Tfrmrhhora(QWidget* owner)
    : RecordFormWindow(owner, "frmrhhora", "RH Hora"), ctl_(std::make_unique<TControllerRhHora>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM RHHORA WHERE CDEMPRESA=:CDEMPRESA AND CDRHHORA=:CDRHHORA");
  qry_->setUpdateTable("rhhora");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT I.*, F.NMFUNCIONARIO, C.NMCLIENTE, CC.NMCNTCUSTO FROM ITRHHORA I LEFT JOIN FUNCIONARIO F ON "
      "F.CDEMPRESA=I.CDEMPRESA AND F.CDFUNCIONARIO=I.CDFUNCIONARIO LEFT JOIN CLIENTE C ON C.CDEMPRESA=I.CDEMPRESA AND "
      "C.CDCLIENTE=I.CDCLIENTE LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO WHERE "
      "I.CDEMPRESA=:CDEMPRESA AND I.CDRHHORA=:CDRHHORA ORDER BY I.CDITRHHORA");
  // The query joins names from three other tables, so the table to write and its key, company and
  // item code, are named explicitly.
  qryit_->setUpdateTable("itrhhora", "cdempresa;cditrhhora");
  // The form sets no parameters on the item query itself; they come through this link to the
  // document query, which is therefore opened first.
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("RH Hora");
  cab.grade->addWidget(new QLabel(QString::fromUtf8("Dt Emissão"), this), 1, 2);
  cab.grade->addWidget(dataEdit(*qry_, "dtemissao", this), 1, 3);
  cab.grade->addWidget(new QLabel("Tipo", this), 1, 4);
  cab.grade->addWidget(lookup(*qry_, "cdtprhhora", "tprhhora", this), 1, 5);

  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actcopiarExecute(); }); });

  // The form's user reports, on the record shown.
  botaoImprimir(this, barraRegistro(), "rhhora", *qry_);
  ui::TRegistro& reg = criarControlador("rhhora", "RH Hora", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The form starts on code -1, a placeholder for no document, until Abrir is given a real code.
  qry_->setParam("CDRHHORA", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  qry_->setDisplayName("dtemissao", "Dt Emissão");
  qry_->setDisplayName("cdtprhhora", "Tipo");
  for (const char* c : {"dtemissao", "cdtprhhora"}) qry_->setRequired(c, true);
  qryit_->setDisplayName("cdfuncionario", "Funcionário");
  qryit_->setDisplayName("cdtphoraextra", "Tipo Hora Extra");
  qryit_->setDisplayName("qtitem", "Quantidade");
  for (const char* c : {"cdfuncionario", "cdtphoraextra", "qtitem"}) qryit_->setRequired(c, true);
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // Opening a record reopens its items.
  {
    // Assigning afterOpen replaces the handler already there, so that one is captured and called
    // first; dropping it would lose whatever it does on opening.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
      carregarDado();
    };
  }
  // The balances move in the transaction that writes the document.
  reg.setPassoGravacao([this](db::Transaction& tr) {
    // `ftela` is refilled each time the step runs, so the balances follow the rows as they stand
    // at the write and not as they were when typing began.
    carregarTela();
    ctl_->Salvar(tr);
  });
  // The stored document is kept before its row goes (the move that follows
  // the delete empties the reference).
  qry_->beforeDelete = [this](db::Dataset&) {
    ctl_->ftela = TRhHora{};
    ctl_->ftela.cdempresa = ctl_->fdado.cdempresa;
    ctl_->ftela.cdrhhora = ctl_->fdado.cdrhhora;
    ctl_->ftela.cdtprhhora = ctl_->fdado.cdtprhhora;
    // The items are copied into records that `ftela` owns, so they remain when `fdado` is emptied.
    for (const auto& i : ctl_->fdado.ItRhHora) *ctl_->ftela.ItRhHora.New() = *i;
  };
  reg.setPassoExclusao([this](db::Transaction& tr) {
    ctl_->Excluir(tr);
    db::Statement st(tr, "delete from itrhhora where cdempresa=:e and cdrhhora=:c");
    // The code comes from the copy made before the delete, as the query may by now stand on
    // another row or on none.
    st.setAll({{"e", session().cdempresa()}, {"c", ctl_->ftela.cdrhhora}});
    st.execute();
  });
  {
    // Moving to another row changes the stored document that `fdado` must mirror, so it is
    // reloaded here too, after the handler that was there before.
    auto rolou = qry_->afterScroll;
    qry_->afterScroll = [this, rolou](db::Dataset& ds) {
      if (rolou) rolou(ds);
      carregarDado();
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  ligarDetalhe(*qry_, *qryit_, {"cdrhhora", "itrhhora", true, true});
  qryit_->onChange("cdfuncionario", [this](db::Field&) { NomeFuncionario(*qryit_, "nmfuncionario", "Funcionário"); });
  qryit_->onChange("cdcliente", [this](db::Field&) { nomeCliente(*qryit_); });
  // A cost-centre number is resolved to its code (and name).
  qryit_->onValidate("nucntcusto", [this](db::Field& c) {
    if (c.isNull() || core::trimBlanks(c.asString()).empty()) {
      // An emptied number takes the code and the name with it; otherwise the item would keep
      // pointing to the earlier cost centre.
      for (const char* f : {"cdcntcusto", "nmcntcusto"})
        if (!qryit_->field(f).isNull()) qryit_->field(f).setNull();
      return;
    }
    ui::ValidarNucntcusto(*qryit_, "", true, true);
  });

  widgets::Column qt = coluna("qtitem", "Quantidade");
  qt.footer = widgets::Summary::Sum;
  const app::TSessao* s = app::TSessao::instance();
  // Without a session object the company counts as keeping no cost centres, and both columns stay
  // hidden.
  const bool cntcusto = s && s->empresa.bocntcusto == "S";
  widgets::Column nucntcusto = coluna("nucntcusto", "Cód Centro Custo");
  widgets::Column nmcntcusto = coluna("nmcntcusto", "Centro Custo", true);
  nucntcusto.visible = nmcntcusto.visible = cntcusto;
  QWidget* corpo = nullptr;
  widgets::DataGrid* grade = gradeDetalhe(
      this, corpo, *qry_, *qryit_, "itrhhora",
      {coluna("cdfuncionario", "Cód Funcionário"), coluna("nmfuncionario", "Nome Funcionário", true),
       coluna("cdcliente", "Cód Cliente"), coluna("nmcliente", "Cliente", true),
       colunaLista("cdtphoraextra", "Tipo Hora Extra", "tphoraextra"), qt, nucntcusto, nmcntcusto,
       colunaHora("hrinicio1", "Início 1"), colunaHora("hrtermino1", "Término 1"), colunaHora("hrinicio2", "Início 2"),
       colunaHora("hrtermino2", "Término 2"), coluna("dsobservacao", "Observação")});
  grade->setFooterVisible(true);
  raiz()->addWidget(corpo, 1);
  grade_ = grade;
  // Each user's column layout, applied now and saved as columns move or resize;
  // the cost-centre columns stay hidden where the company keeps no cost centres.
  // The store keeps nothing of its own and outlives the grid, whose last
  // change is saved as it goes.
  static ui::TControllerCxGrid layouts;
  grade->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmrhhora", "tbv"});
  if (grade->restoreLayout() && !cntcusto) {
    std::vector<widgets::Column> cols = grade->columns();
    for (widgets::Column& c : cols)
      if (c.field == "nucntcusto" || c.field == "nmcntcusto") c.visible = false;
    grade->setColumns(std::move(cols));
  }
  // F11 in a cell searches what the cell takes, while the document is edited.
  connect(grade, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { BuscarNaCelula(); }); });

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmrhhora::~Tfrmrhhora() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmrhhora::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Starts from a blank reference and fills it only when the query stands on a stored document.
// During an insert it stays blank: its type is 0 and it has no items, so saving a new document has
// nothing to undo. The data is read from the database and not from the query, so changes typed on
// screen do not get into it.
void Tfrmrhhora::carregarDado() {
  ctl_->fdado = TRhHora{};
  if (!qry_->active() || qry_->isEmpty() || qry_->state() == db::Dataset::State::Insert ||
      qry_->field("cdrhhora").isNull())
    return;
  const std::int64_t cd = qry_->field("cdrhhora").asInt64();
  if (ctl_->fdado.Select(session().cdempresa(), cd))
    ctl_->fdado.ItRhHora.Ler(std::string("cdrhhora"), cd);
  else
    ctl_->fdado = TRhHora{};
}

// The counterpart of carregarDado: it takes the document and its items from the two queries,
// unsaved changes included.
void Tfrmrhhora::carregarTela() {
  ctl_->ftela = TRhHora{};
  ctl_->ftela.Select(*qry_);
  ctl_->ftela.ItRhHora.Ler(*qryit_);
}

void Tfrmrhhora::actSalvarExecute() {
  // Taking the focus away ends the editing in the current field, so that its last typed value can
  // reach the query before the posts below.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // The item is posted before the document, so both are out of editing when the controller saves.
  if (qryit_->editing()) qryit_->post();
  if (qry_->editing()) qry_->post();
  if (!controlador().Salvar(true)) return;
  // Opening the document again after a successful save brings the items and `fdado` back in line
  // with what was stored. A failed save returns earlier and leaves the screen as it is.
  if (!qry_->isEmpty()) Abrir(qry_->field("cdrhhora").asInt64());
}

void Tfrmrhhora::BuscarNaCelula() {
  // Being edited: typed, or typed and posted to the cache (a new item posts
  // the document first) and not saved yet.
  const bool editando =
      qry_->editing() || qryit_->editing() || qry_->hasPendingChanges() || qryit_->hasPendingChanges();
  // With no item there is no cell to fill, except when the first item is just being typed: the
  // query is then still empty but in editing.
  if (!editando || (qryit_->isEmpty() && !qryit_->editing())) return;
  const QModelIndex i = grade_->view()->currentIndex();
  if (!i.isValid()) return;
  // The field name is put in lower case because the comparisons below are case-sensitive. A column
  // that matches none of them has no search, and the key does nothing there.
  const std::string campo = core::lowerAscii(grade_->model().fieldOf(i.column()).name);
  if (campo == "cdfuncionario")
    ui::TRegistro::ButtonEdit(*qryit_, "funcionario", "cdfuncionario", false);
  else if (campo == "cdcliente")
    ui::TRegistro::ButtonEdit(*qryit_, "cliente", "cdcliente", false);
  else if (campo == "nucntcusto")
    ui::TRegistro::ButtonEdit(*qryit_, "cntcusto", "nucntcusto", false);
}

void Tfrmrhhora::actcopiarExecute() {
  // Copiar reads the document from the database, so a copy made during editing would lack what is
  // on the screen.
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  // A result of 0 means the document no longer exists, and the form stays where it is; with any
  // other code it moves to the copy.
  if (const std::int32_t novo = TControllerRhHora::Copiar(qry_->field("cdrhhora").asInt64())) Abrir(novo);
}

}  // namespace orvane::hr::view
