/*
 * Builds the window that edits one approval type: a header dataset and two detail datasets, for
 * users and groups, on the session's connection. The constructor creates the queries before the
 * editors bound to them, opens the header on the placeholder code -1 and then attaches the
 * handlers and grids. Opening the header reopens both lists, so the details follow the type on
 * show. Saving posts pending list rows before the controller stores the three datasets, then opens
 * the type again; deleting clears the two list tables inside the controller's transaction.
 */
#include "purchasing/approval/view/tpaprovacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

constexpr const char* kTitulo = "Tipo Aprovação";

// The rows of a list keyed by the type and the listed code (`tabela`: "usuario"
// or "grupos"): a typed code must exist, and fills its name.
void ligarLista(db::Query& mestre, db::Query& lista, const std::string& tabela, const std::string& rotulo) {
  const std::string cd = "cd" + tabela;
  const std::string nm = "nm" + tabela;
  ligarDetalhe(mestre, lista, {"cdtpaprovacao", "tpaprovacao" + tabela, true, true});
  // Keyed by the listed code: no code of their own.
  lista.onNewRecord = [&mestre](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdtpaprovacao").setValue(mestre.field("cdtpaprovacao").value());
    ui::TRegistro::set_insert(ds);
  };
  // The strings are captured by value because the handler outlives this call; the dataset is
  // captured by reference, so it has to live as long as its handlers. An emptied code is accepted
  // and clears the name beside it.
  lista.onValidate(cd, [&lista, tabela, cd, nm, rotulo](db::Field& f) {
    if (f.isNull() || f.asString().empty()) {
      lista.field(nm).setNull();
      return;
    }
    // Reading the name cannot tell a missing row from one with a blank name, so the count decides.
    // The name is written to the list after that check, and a refused code leaves the old name in
    // place.
    const std::string nome =
        TGetSQL::getStr("select " + nm + " from " + tabela + " where " + cd + "=:c", {{"c", f.asInt64()}});
    if (TGetSQL::getInt("select count(*) from " + tabela + " where " + cd + "=:c", {{"c", f.asInt64()}}) == 0)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " + app::TXStr::Maiuscula(rotulo),
                                  cd);
    lista.field(nm).setString(nome);
  });
}

}  // namespace

// Hands out the static pointer by reference, so a caller can read it or assign it. The constructor
// fills it when it is empty and the destructor clears it when it points to that same window; a
// second window open at the same time leaves it alone.
Tfrmtpaprovacao*& Tfrmtpaprovacao::ativo() {
  static Tfrmtpaprovacao* f = nullptr;
  return f;
}

Tfrmtpaprovacao::Tfrmtpaprovacao(QWidget* owner) : RecordFormWindow(owner, "frmtpaprovacao", kTitulo) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TPAPROVACAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPAPROVACAO=:CDTPAPROVACAO");
  qry_->setUpdateTable("tpaprovacao");
  qryusuarios_ = std::make_unique<db::Query>(con);
  // The LEFT JOIN keeps a listed user whose row is gone from USUARIO, with a null name. The name
  // comes from another table, so the update table is named below with the three columns that
  // identify a list row.
  qryusuarios_->setSql(
      "SELECT T.*, U.NMUSUARIO FROM TPAPROVACAOUSUARIOS T LEFT JOIN USUARIO U ON U.CDUSUARIO=T.CDUSUARIO "
      "WHERE T.CDEMPRESA=:CDEMPRESA AND T.CDTPAPROVACAO=:CDTPAPROVACAO ORDER BY T.CDUSUARIO");
  qryusuarios_->setUpdateTable("tpaprovacaousuarios", "cdempresa;cdtpaprovacao;cdusuario");
  qryusuarios_->setMaster(qry_.get());
  qrygrupos_ = std::make_unique<db::Query>(con);
  qrygrupos_->setSql(
      "SELECT T.*, G.NMGRUPOS FROM TPAPROVACAOGRUPOS T LEFT JOIN GRUPOS G ON G.CDGRUPOS=T.CDGRUPOS "
      "WHERE T.CDEMPRESA=:CDEMPRESA AND T.CDTPAPROVACAO=:CDTPAPROVACAO ORDER BY T.CDGRUPOS");
  qrygrupos_->setUpdateTable("tpaprovacaogrupos", "cdempresa;cdtpaprovacao;cdgrupos");
  qrygrupos_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho(kTitulo);
  QWidget* nome = campo(*qry_, "nmtpaprovacao", this, true);
  nome->setObjectName("edtnmtpaprovacao");
  nome->setMinimumWidth(320);
  auto rotular = [this](const char* texto, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    return l;
  };
  cab.grade->addWidget(rotular("Nome", nome), 1, 2);
  cab.grade->addWidget(nome, 1, 3, 1, 3);
  QWidget* processo = lookup(*qry_, "cdtpprocessointerno", "tpprocessointerno", this, {}, "cbxcdtpprocessointerno");
  cab.grade->addWidget(rotular("Processo Interno", processo), 2, 0);
  cab.grade->addWidget(processo, 2, 1, 1, 3);
  auto valor = [this](const char* campoNome, const char* objeto) {
    // Shown as money in reais, typed as a plain number.
    auto* e = new widgets::DbNumberEdit(*qry_, campoNome, this);
    e->setMask("R$ ,0.00;-R$ ,0.00");
    e->setObjectName(objeto);
    return e;
  };
  QWidget* inicio = valor("vlinicio", "edtvlinicio");
  QWidget* fim = valor("vlfim", "edtvlfim");
  cab.grade->addWidget(rotular("Valor Faixa Inicial", inicio), 3, 0);
  cab.grade->addWidget(inicio, 3, 1);
  cab.grade->addWidget(rotular("Valor Faixa Final", fim), 3, 2);
  cab.grade->addWidget(fim, 3, 3);
  QWidget* origem = campo(*qry_, "cdcodigoorigem", this);
  origem->setObjectName("edtcdcodigoorigem");
  QWidget* destino = campo(*qry_, "cdcodigo", this);
  destino->setObjectName("edtcdcodigo");
  cab.grade->addWidget(rotular("Código Origem", origem), 4, 0);
  cab.grade->addWidget(origem, 4, 1);
  cab.grade->addWidget(rotular("Código Destino", destino), 4, 2);
  cab.grade->addWidget(destino, 4, 3);
  cab.grade->setColumnStretch(3, 1);
  for (QWidget* w : {nome, inicio, fim, origem, destino}) widgets::installFocusColors(w);

  ui::TRegistro& reg = criarControlador("tpaprovacao", kTitulo, "o", *qry_);
  reg.setControleNome("edtnmtpaprovacao");
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDTPAPROVACAO", std::int64_t{-1});
  qry_->open();
  qryusuarios_->open();
  qrygrupos_->open();
  reg.setSchemaAdapter({qry_.get(), qryusuarios_.get(), qrygrupos_.get()});
  {
    // The handler already on the dataset is copied and run first, since the assignment replaces
    // it. The lists are closed before they are opened so that they are read again for the header's
    // new key.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      for (db::Query* q : {qryusuarios_.get(), qrygrupos_.get()}) {
        q->close();
        q->open();
      }
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // The listed users and groups go with the type.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdtpaprovacao").asInt64(); };
  reg.setPassoExclusao([this](db::Transaction& tr) {
    for (const char* t : {"tpaprovacaousuarios", "tpaprovacaogrupos"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cdtpaprovacao = :c",
                 {{"e", session().cdempresa()}, {"c", codigoExcluido_}});
  });
  for (const char* c : {"nmtpaprovacao", "cdcodigoorigem", "cdcodigo"})
    qry_->onChange(c, [this](db::Field&) { titulo(); });
  ligarLista(*qry_, *qryusuarios_, "usuario", "usuário");
  ligarLista(*qry_, *qrygrupos_, "grupos", "grupo");

  auto* listas = new QWidget(this);
  auto* ll = new QHBoxLayout(listas);
  ll->setContentsMargins(0, 0, 0, 0);
  struct Lista {
    db::Query* q;
    const char* nome;
    const char* titulo;
    const char* tabela;
  };
  for (const Lista& l : {Lista{qryusuarios_.get(), "tpaprovacaousuarios", "Usuários", "usuario"},
                         Lista{qrygrupos_.get(), "tpaprovacaogrupos", "Grupos", "grupos"}}) {
    Grade g = grupo(l.titulo, (std::string("gbx") + l.nome).c_str(), listas);
    QWidget* corpo = nullptr;
    const std::string cd = std::string("cd") + l.tabela;
    const std::string nm = std::string("nm") + l.tabela;
    widgets::DataGrid* grade = gradeDetalhe(this, corpo, *qry_, *l.q, l.nome,
                                            {coluna(cd.c_str(), "Código"), coluna(nm.c_str(), "Nome", true)});
    g.g->addWidget(corpo, 0, 0);
    ll->addWidget(g.g->parentWidget(), 1);
    // Copied out of the loop variable because the search handler runs long after the loop;
    // capturing `l` by reference would leave it dangling.
    db::Query* q = l.q;
    const std::string tabela = l.tabela;
    connect(grade, &widgets::DataGrid::searchRequested, this, [this, q, tabela, cd] {
      ui::view::acao(this, [this, q, tabela, cd] {
        // A search needs the header or this list in edit. A result of 0 changes nothing; another
        // code replaces the one in the row under edit, or goes into a new row, and setting the
        // field runs the check in ligarLista that fills the name.
        if (!qry_->editing() && !q->editing()) return;
        const std::int64_t codigo = ui::view::TfrmLocalizar::Localizar(tabela, false, "tpaprovacao");
        if (codigo == 0) return;
        if (!q->editing()) q->append();
        q->field(cd).setInt64(codigo);
      });
    });
  }
  raiz()->addWidget(listas, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmtpaprovacao::~Tfrmtpaprovacao() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmtpaprovacao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmtpaprovacao::titulo() {
  QLabel* pnl = findChild<QLabel*>("pnl");
  if (!pnl || !qry_->active()) return;
  // A type not saved yet holds the code -1, which names nothing to the person.
  const db::Field codigo = qry_->field("cdtpaprovacao");
  // Code 12 with the name "Diretoria" gives "Tipo Aprovação 12 - Diretoria"; with -1 the number is
  // left out and the title reads "Tipo Aprovação - Diretoria".
  const std::string cd = codigo.asInt64() > 0 ? " " + codigo.asString() : std::string();
  pnl->setText(QString::fromStdString(std::string(kTitulo) + cd + " - " + qry_->field("nmtpaprovacao").asString()));
}

void Tfrmtpaprovacao::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8(kTitulo));
  edtcodigo()->setFocus();
}

void Tfrmtpaprovacao::actSalvarExecute() {
  // Taking the focus away lets the editor in use hand over its text before anything is posted. A
  // list row still in edit would otherwise stay out of the save; a false result from Salvar ends
  // the method without reopening the type.
  if (QWidget* w = focusWidget()) w->clearFocus();
  for (db::Query* q : {qryusuarios_.get(), qrygrupos_.get()})
    if (q->editing()) q->post();
  if (!controlador().Salvar(true)) return;
  if (!qry_->isEmpty()) Abrir(qry_->field("cdtpaprovacao").asInt64());
}

}  // namespace orvane::purchasing::view
