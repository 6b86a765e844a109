/*
 * Edits the critical analysis of a quotation or item over four cached datasets: the analysis, its
 * criteria, the answers and the employees. The constructor sets the SQL, preparar opens the rows
 * and seeds them when there is no analysis yet, and regras hooks the events only after that, so
 * the seeding runs without them. Moving through the criteria refilters the answers and employees,
 * which are loaded once for the whole analysis. Edits stay in the caches until btnokClick has
 * settled the pending rows and the caller runs aplicar; a rejected dialog is never applied.
 */
#include "sales/quotations/view/analisecritica.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "sales/quotations/model/orcamento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Blank text counts as null, so a field holding only spaces is treated as not filled.
bool nulo(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty();
}

// Turns a code held as text into a number: " 42 " gives 42, while an empty text, "-5" or "12a"
// gives -1. The cap of 18 digits keeps stoll from throwing, since the largest 64-bit value has 19
// digits.
std::int64_t codigo(const std::string& texto) {
  const std::string t = core::trimBlanks(texto);
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoll(t);
}

// A column that cannot take the focus is read only as well, so one flag separates the columns to
// type in from those that only show a looked-up text.
widgets::Column coluna(const char* campo, const char* titulo, bool focavel = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.focusable = focavel;
  c.readOnly = !focavel;
  return c;
}

// Last step before a post, shared by the four datasets. The company is filled only when the row
// has that field and it is blank, so a company already set is kept.
void carimbar(db::Dataset& ds) {
  if (ds.hasField("cdempresa") && nulo(ds, "cdempresa")) ds.field("cdempresa").setInt64(session().cdempresa());
  ui::TRegistro::set_update(ds);
}

}  // namespace

// A non-empty cditorcamento makes this the analysis of that item; otherwise it belongs to the
// quotation in cdorcamento.
Tfrmdlganalisecritica::Tfrmdlganalisecritica(std::string cdorcamento, std::string cditorcamento, QWidget* parent)
    : QDialog(parent), cdorcamento_(std::move(cdorcamento)), cditorcamento_(std::move(cditorcamento)) {
  setObjectName("frmdlganalisecritica");
  setWindowTitle(QString::fromUtf8("Analíse Crítica"));
  // Wide enough for every column of the questions, the value to type among them.
  resize(1000, 660);
  // The four queries share the connection that aplicar later writes through.
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setUpdateTable("analisecritica");
  qryit_ = std::make_unique<db::Query>(con);
  // The criterion's name is joined for display only; updates go to itanalisecritica by its own
  // key. The left join keeps a row whose criterion is not found.
  qryit_->setSql(
      "SELECT ITANALISECRITICA.*, TPCRITERIOORCAMENTO.NMTPCRITERIOORCAMENTO FROM ITANALISECRITICA LEFT JOIN "
      "TPCRITERIOORCAMENTO ON TPCRITERIOORCAMENTO.CDEMPRESA=ITANALISECRITICA.CDEMPRESA AND "
      "TPCRITERIOORCAMENTO.CDTPCRITERIOORCAMENTO=ITANALISECRITICA.CDTPCRITERIOORCAMENTO WHERE "
      "ITANALISECRITICA.CDEMPRESA=:CDEMPRESA AND ITANALISECRITICA.CDANALISECRITICA=:CDANALISECRITICA ORDER BY "
      "ITANALISECRITICA.CDITANALISECRITICA");
  qryit_->setUpdateTable("itanalisecritica", "cdempresa;cditanalisecritica");
  // The answers and employees of every criterion of the analysis; the grids
  // show those of the current criterion.
  qryresp_ = std::make_unique<db::Query>(con);
  // The joined columns also feed the rules: bopositivo, bovalor and bodata decide in beforePost
  // what must be filled, and cdtpresposta narrows the answer search. The left joins keep questions
  // that have no answer yet, which is how seeded rows start.
  qryresp_->setSql(
      "SELECT ITANALISECRITICARESPOSTA.*, ITTPRESPOSTA.NMITTPRESPOSTA, ITTPRESPOSTA.BOPOSITIVO, "
      "ITTPCRITERIOORCAMENTO.CDTPRESPOSTA, ITTPCRITERIOORCAMENTO.NMITTPCRITERIOORCAMENTO, ITTPCRITERIOORCAMENTO.BOVALOR, "
      "ITTPCRITERIOORCAMENTO.BODATA FROM ITANALISECRITICARESPOSTA LEFT JOIN ITTPRESPOSTA ON "
      "ITTPRESPOSTA.CDEMPRESA=ITANALISECRITICARESPOSTA.CDEMPRESA AND "
      "ITTPRESPOSTA.CDITTPRESPOSTA=ITANALISECRITICARESPOSTA.CDITTPRESPOSTA LEFT JOIN ITTPCRITERIOORCAMENTO ON "
      "ITTPCRITERIOORCAMENTO.CDEMPRESA=ITANALISECRITICARESPOSTA.CDEMPRESA AND "
      "ITTPCRITERIOORCAMENTO.CDITTPCRITERIOORCAMENTO=ITANALISECRITICARESPOSTA.CDITTPCRITERIOORCAMENTO WHERE "
      "ITANALISECRITICARESPOSTA.CDEMPRESA=:CDEMPRESA AND ITANALISECRITICARESPOSTA.CDITANALISECRITICA IN (SELECT "
      "CDITANALISECRITICA FROM ITANALISECRITICA WHERE CDEMPRESA=:CDEMPRESA AND CDANALISECRITICA=:CDANALISECRITICA) "
      "ORDER BY ITANALISECRITICARESPOSTA.CDITANALISECRITICARESPOSTA");
  qryresp_->setUpdateTable("itanalisecriticaresposta", "cdempresa;cditanalisecriticaresposta");
  qryfunc_ = std::make_unique<db::Query>(con);
  qryfunc_->setSql(
      "SELECT * FROM ITANALISECRITICAFUNCIONARIO WHERE CDEMPRESA=:CDEMPRESA AND CDITANALISECRITICA IN (SELECT "
      "CDITANALISECRITICA FROM ITANALISECRITICA WHERE CDEMPRESA=:CDEMPRESA AND CDANALISECRITICA=:CDANALISECRITICA) "
      "ORDER BY CDITANALISECRITICAFUNCIONARIO");
  qryfunc_->setUpdateTable("itanalisecriticafuncionario", "cdempresa;cditanalisecriticafuncionario");
  // The order matters: with the handlers of regras already in place, each append in semear would
  // also run onNewRecord, which posts the master early and draws a second code for the row.
  preparar();
  regras();

  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  // Puts the label in the given column and its editor in the next one, so callers advance by two
  // columns.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int col) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    topo->addWidget(l, linha, col);
    topo->addWidget(w, linha, col + 1);
    widgets::installFocusColors(w);
  };
  QWidget* data = ui::view::registro::dataEdit(*qry_, "dtemissao", this);
  data->setObjectName("edtdtemissao");
  rotulo("Data", data, 0, 0);
  // btnokClick finds this editor by its object name to move the focus there when the status is
  // blank.
  QWidget* status = ui::view::registro::lookup(*qry_, "cdstanalisecritica", "stanalisecritica", this, {},
                                               "cbxcdstanalisecritica");
  rotulo("Avaliação", status, 0, 2);
  QWidget* obs = ui::view::registro::memo(*qry_, "dsobservacao", this);
  obs->setObjectName("memdsobservacao");
  auto* lblobs = new QLabel(QString::fromUtf8("Observação"), this);
  lblobs->setBuddy(obs);
  topo->addWidget(lblobs, 1, 0);
  // The memo takes columns 1 to 3, so it runs under both editors of the first row.
  topo->addWidget(obs, 1, 1, 1, 3);
  widgets::installFocusColors(obs);
  topo->setColumnStretch(1, 1);
  topo->setColumnStretch(3, 1);
  raiz->addLayout(topo);

  grdcriterio_ = new widgets::DataGrid(*qryit_, this);
  grdcriterio_->setObjectName("grdcriterio");
  grdcriterio_->setInteraction(&session().interaction());
  // The name comes from the join and cannot be focused; only the check beside it is meant to be
  // changed. Both columns carry the same band text to sit under one heading.
  widgets::Column criterio = coluna("nmtpcriterioorcamento", "Critério", false);
  criterio.band = "Critério de Avaliação";
  widgets::Column resposta = coluna("boresposta", "Resposta");
  resposta.band = "Critério de Avaliação";
  resposta.kind = widgets::ColumnKind::Check;
  grdcriterio_->setColumns({criterio, resposta});
  ui::view::LigarExportacao(*grdcriterio_);
  raiz->addWidget(grdcriterio_, 1);

  auto* pgc = new QTabWidget(this);
  pgc->setObjectName("pgc");
  auto* pergunta = new QWidget(pgc);
  auto* lp = new QVBoxLayout(pergunta);
  grdresposta_ = new widgets::DataGrid(*qryresp_, pergunta);
  grdresposta_->setObjectName("grdresposta");
  grdresposta_->setInteraction(&session().interaction());
  widgets::Column valor = coluna("vlunitario", "Valor Acréscimo");
  valor.mask = "R$ ,0.00;-R$ ,0.00";
  // The answer is entered by its code, and the validation in regras fills the text next to it. The
  // value and the date are kept only for a positive answer.
  grdresposta_->setColumns({coluna("nmittpcriterioorcamento", "Pergunta", false), coluna("cdittpresposta", "Cód Resp"),
                            coluna("nmittpresposta", "Resposta", false), coluna("dsresposta", "Descrição"), valor,
                            coluna("dtcotacao", "Data Cotação")});
  connect(grdresposta_, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { buscarResposta(); }); });
  lp->addWidget(grdresposta_);
  pgc->addTab(pergunta, "Perguntas");
  auto* func = new QWidget(pgc);
  auto* lf = new QVBoxLayout(func);
  grdfuncionario_ = new widgets::DataGrid(*qryfunc_, func);
  grdfuncionario_->setObjectName("grdfuncionario");
  grdfuncionario_->setInteraction(&session().interaction());
  widgets::Column funcionario = coluna("cdfuncionario", "Funcionário");
  // The lookup is optional: without the data module, or when fetching the table throws, the column
  // is built without one and the dialog still opens.
  if (persistence::hasDtmmain()) {
    try {
      funcionario.lookup = &persistence::dtmmain().RetornarDataSourceTabela("funcionario");
      funcionario.lookupKey = "cdfuncionario";
      funcionario.lookupList = "nmfuncionario";
    } catch (const std::exception&) {
    }
  }
  grdfuncionario_->setColumns({funcionario, coluna("dtemissao", "Data")});
  lf->addWidget(grdfuncionario_);
  pgc->addTab(func, QString::fromUtf8("Funcionário"));
  raiz->addWidget(pgc, 1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton("&OK", this);
  ok_->setObjectName("btnok");
  ok_->setDefault(true);
  cancelar_ = new QPushButton("&Cancelar", this);
  cancelar_->setObjectName("btncancelar");
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
  // OK passes through btnokClick instead of accepting directly, so a validation error thrown there
  // comes before accept() and the dialog stays open.
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);

  // Only an item's analysis shows the product in the title; for a whole quotation the title set at
  // the start remains.
  if (!cditorcamento_.empty()) {
    const std::string nome = TGetSQL::getStr(
        "select nmproduto from itorcamento inner join produto on produto.cdempresa=itorcamento.cdempresa and "
        "produto.cdproduto=itorcamento.cdproduto where ITORCAMENTO.cdempresa=:e and cditorcamento=:i",
        {{"e", session().cdempresa()}, {"i", codigo(cditorcamento_)}});
    setWindowTitle(QString::fromStdString("Análise Crítica - " + nome));
  }
}

Tfrmdlganalisecritica::~Tfrmdlganalisecritica() = default;

// Finds the analysis by its owner, then opens the three detail queries by the code of that
// analysis. Cached updates are switched on before each open, so later posts stay in memory until
// aplicar.
void Tfrmdlganalisecritica::preparar() {
  const bool item = !cditorcamento_.empty();
  // One of two fixed column names is joined into the SQL and doubles as the parameter's name; the
  // code itself is bound as a value.
  const std::string coluna = item ? "CDITORCAMENTO" : "CDORCAMENTO";
  qry_->setSql("SELECT * FROM ANALISECRITICA WHERE CDEMPRESA=:CDEMPRESA AND " + coluna + "=:" + coluna);
  qry_->setCachedUpdates(true);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam(coluna, codigo(item ? cditorcamento_ : cdorcamento_));
  qry_->open();
  // With no analysis yet, -1 is bound so that the details still open, and semear has active
  // datasets to append to.
  std::int64_t analise = qry_->isEmpty() ? -1 : qry_->field("cdanalisecritica").asInt64();
  for (db::Query* q : {qryit_.get(), qryresp_.get(), qryfunc_.get()}) {
    q->setCachedUpdates(true);
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDANALISECRITICA", analise);
    q->open();
  }
  // A seeded analysis is left in the insert state, since semear does not post it; postarMestre in
  // regras looks for that state. An existing one goes straight into editing.
  if (qry_->isEmpty()) semear();
  else qry_->edit();
  // Seeding leaves the cursor on the last criterion. filtrar is called by hand because afterScroll
  // is not hooked yet.
  qryit_->first();
  filtrar();
}

// The first analysis of the quotation or item: one row per active criterion
// and one per active question of each.
void Tfrmdlganalisecritica::semear() {
  const std::int64_t e = session().cdempresa();
  qry_->append();
  qry_->field("cdempresa").setInt64(e);
  // Codes are drawn here and not at write time, because the cached criteria and answers need their
  // parent's code before any row reaches the database.
  qry_->field("cdanalisecritica").setInt64(persistence::TGerar::GerarCodigo("analisecritica"));
  // Fills just one owner code, the same column preparar selects by, so the next opening finds this
  // row instead of seeding again.
  if (!cditorcamento_.empty()) qry_->field("cditorcamento").setInt64(codigo(cditorcamento_));
  else qry_->field("cdorcamento").setInt64(codigo(cdorcamento_));
  qry_->field("dtemissao").setDate(core::Date(session().serverTimestamp()));
  const std::int64_t analise = qry_->field("cdanalisecritica").asInt64();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement criterios(tr,
                          "select cdtpcriterioORCAMENTO,nmtpcriterioORCAMENTO from tpcriterioORCAMENTO where "
                          "CDEMPRESA=:e AND boativo='S' order by cdtpcriterioorcamento");
  criterios.set("e", e);
  criterios.execute();
  // The criteria are read to the end into a list first, so their statement is done before the loop
  // runs one for the questions of each criterion on the same transaction.
  std::vector<std::pair<std::int64_t, std::string>> lista;
  while (criterios.fetch()) lista.emplace_back(criterios.asInt64(0), criterios.isNull(1) ? "" : criterios.asString(1));
  // Two active criteria with three and one active questions give two criterion rows and four
  // answer rows. A criterion without active questions still gets its own row.
  for (const auto& [cd, nome] : lista) {
    qryit_->append();
    qryit_->field("cdempresa").setInt64(e);
    qryit_->field("cditanalisecritica").setInt64(persistence::TGerar::GerarCodigo("itanalisecritica"));
    qryit_->field("cdanalisecritica").setInt64(analise);
    qryit_->field("cdtpcriterioorcamento").setInt64(cd);
    // The name is set by hand because an appended row has not been read through the join.
    qryit_->field("nmtpcriterioorcamento").setString(nome);
    qryit_->field("boresposta").setString("S");
    qryit_->post();
    const std::int64_t it = qryit_->field("cditanalisecritica").asInt64();
    db::Statement perguntas(tr,
                            "SELECT CDITTPCRITERIOORCAMENTO,NMITTPCRITERIOORCAMENTO,BODATA,BOVALOR,CDTPRESPOSTA FROM "
                            "ITTPCRITERIOORCAMENTO WHERE boativar='S' and CDEMPRESA=:e AND CDTPCRITERIOORCAMENTO=:c "
                            "order by cdittpcriterioorcamento");
    perguntas.set("e", e);
    perguntas.set("c", cd);
    perguntas.execute();
    while (perguntas.fetch()) {
      qryresp_->append();
      qryresp_->field("cdempresa").setInt64(e);
      qryresp_->field("cditanalisecriticaresposta").setInt64(persistence::TGerar::GerarCodigo("itanalisecriticaresposta"));
      qryresp_->field("cditanalisecritica").setInt64(it);
      qryresp_->field("cdittpcriterioorcamento").setInt64(perguntas.asInt64(0));
      qryresp_->field("nmittpcriterioorcamento").setString(perguntas.isNull(1) ? "" : perguntas.asString(1));
      // These flags are copied for the same reason, and beforePost depends on them. A null becomes
      // an empty text, which counts as not required.
      qryresp_->field("bodata").setString(perguntas.isNull(2) ? "" : perguntas.asString(2));
      qryresp_->field("bovalor").setString(perguntas.isNull(3) ? "" : perguntas.asString(3));
      if (!perguntas.isNull(4)) qryresp_->field("cdtpresposta").setInt64(perguntas.asInt64(4));
      qryresp_->post();
    }
  }
  // Ends the reading only; the seeded rows live in the query caches and not in this transaction.
  tr.commit();
}

// Limits the answers and employees to the current criterion: code 17 gives the filter
// "cditanalisecritica=17". Without a current criterion, or with a blank code, -1 is used so that
// the rows of the other criteria do not show.
void Tfrmdlganalisecritica::filtrar() {
  const std::string it = qryit_->isEmpty() || nulo(*qryit_, "cditanalisecritica")
                             ? std::string("-1")
                             : qryit_->field("cditanalisecritica").asString();
  for (db::Query* q : {qryresp_.get(), qryfunc_.get()}) {
    q->setFilter("cditanalisecritica=" + it);
    q->setFiltered(true);
  }
}

// Hooks the events for the user's own edits, once the rows are open and seeded.
void Tfrmdlganalisecritica::regras() {
  qryit_->afterScroll = [this](db::Dataset&) { filtrar(); };
  // qryresp_ is left out because it gets its own beforePost below, which ends with the same
  // carimbar.
  for (db::Query* q : {qry_.get(), qryit_.get(), qryfunc_.get()}) q->beforePost = [](db::Dataset& ds) { carimbar(ds); };
  // A row typed in one of the grids takes its code, its company and its
  // master's code; a master still being inserted is posted first.
  auto postarMestre = [](db::Query& mestre) {
    // A master that is not being inserted already has its row and is left as it is.
    if (mestre.state() != db::Dataset::State::Insert) return;
    mestre.post();
    // Goes back to editing, so the user can carry on changing the master just posted.
    mestre.edit();
  };
  // A criterion added by hand gets its codes and the default answer but, unlike in semear, no
  // questions.
  qryit_->onNewRecord = [this, postarMestre](db::Dataset& ds) {
    postarMestre(*qry_);
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditanalisecritica").setInt64(persistence::TGerar::GerarCodigo("itanalisecritica"));
    ds.field("cdanalisecritica").setInt64(qry_->field("cdanalisecritica").asInt64());
    ds.field("boresposta").setString("S");
    // The grids below show the new criterion's rows (none yet), so a question
    // typed under it stays in sight.
    filtrar();
  };
  qryresp_->onNewRecord = [this, postarMestre](db::Dataset& ds) {
    postarMestre(*qry_);
    // Top down: the analysis is posted before the criterion, and the criterion before its code is
    // copied into the new row.
    postarMestre(*qryit_);
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditanalisecriticaresposta").setInt64(persistence::TGerar::GerarCodigo("itanalisecriticaresposta"));
    ds.field("cditanalisecritica").setInt64(qryit_->field("cditanalisecritica").asInt64());
  };
  qryfunc_->onNewRecord = [this, postarMestre](db::Dataset& ds) {
    postarMestre(*qry_);
    postarMestre(*qryit_);
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditanalisecriticafuncionario").setInt64(persistence::TGerar::GerarCodigo("itanalisecriticafuncionario"));
    ds.field("cditanalisecritica").setInt64(qryit_->field("cditanalisecritica").asInt64());
  };
  // Accepts a code only if it exists in the company and belongs to the answer type of the
  // question: a question with cdtpresposta 3 takes only answers whose cdtpresposta is 3. Clearing
  // the code clears the text as well.
  qryresp_->onValidate("cdittpresposta", [this](db::Field& f) {
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
      qryresp_->field("nmittpresposta").setNull();
      return;
    }
    const std::int64_t e = session().cdempresa();
    if (!persistence::XRegistro::CodigoExiste("ittpresposta", f.asInt64(), e))
      throw core::ValidationError("Código de resposta inexistente.", "cdittpresposta");
    if (TGetSQL::getInt("SELECT COUNT(*) FROM ittpcriterioorcamento INNER JOIN ITTPRESPOSTA ON "
                        "ITTPRESPOSTA.CDEMPRESA=ittpcriterioorcamento.CDEMPRESA AND "
                        "ITTPRESPOSTA.cdtpresposta=ittpcriterioorcamento.cdtpresposta WHERE "
                        "ittpcriterioorcamento.CDEMPRESA=:e AND ittpcriterioorcamento.cdittpcriterioorcamento=:q AND "
                        "ittpresposta.cdittpresposta=:r",
                        {{"e", e}, {"q", qryresp_->field("cdittpcriterioorcamento").asInt64()}, {"r", f.asInt64()}}) == 0)
      throw core::ValidationError("Código de resposta não pertence a pergunta.", "cdittpresposta");
    // The text and the positive flag come from the join, so they would still be those of the
    // previous answer if they were not read again; beforePost relies on the new flag.
    qryresp_->field("nmittpresposta")
        .setString(TGetSQL::getStr("select nmittpresposta from ittpresposta where cdempresa=:e and cdittpresposta=:r",
                                   {{"e", e}, {"r", f.asInt64()}}));
    qryresp_->field("bopositivo")
        .setString(TGetSQL::getStr("select bopositivo from ittpresposta where cdempresa=:e and cdittpresposta=:r",
                                   {{"e", e}, {"r", f.asInt64()}}));
  });
  // Only a positive answer may keep a value and a date. If its question has bovalor "S", a value
  // of 0 is refused and 0.01 passes; with bodata "S" the date must be filled.
  qryresp_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdittpresposta")) {
      ds.field("vlunitario").setNull();
      ds.field("dtcotacao").setNull();
    } else if (ds.field("bopositivo").asString() == "S") {
      if (ds.field("bovalor").asString() == "S" && !(ds.field("vlunitario").asDouble() > 0))
        throw core::ValidationError("Valor de Acréscimo é um campo obrigatório.", "vlunitario");
      if (ds.field("bodata").asString() == "S" && ds.field("dtcotacao").isNull())
        throw core::ValidationError("Data da Cotação é um campo obrigatório.", "dtcotacao");
    } else {
      // Drops what was typed under an earlier positive answer, so no surcharge stays on one that
      // is not positive.
      ds.field("vlunitario").setNull();
      ds.field("dtcotacao").setNull();
    }
    // Comes after the checks, so a refused row is not stamped.
    carimbar(ds);
  };
}

// Offers only the answers of the current question's type. An empty result leaves the row
// untouched; a chosen code goes into the field that the validation in regras watches.
void Tfrmdlganalisecritica::buscarResposta() {
  if (qryresp_->isEmpty()) return;
  const std::string sql = "SELECT CDITTPRESPOSTA,NMITTPRESPOSTA FROM ITTPRESPOSTA WHERE CDEMPRESA=" +
                          std::to_string(session().cdempresa()) + " and cdtpresposta=" +
                          std::to_string(qryresp_->field("cdtpresposta").asInt64());
  const std::string cd = ui::pesquisas().PesquisarSql("ittpresposta", sql);
  if (cd.empty()) return;
  if (!qryresp_->editing()) qryresp_->edit();
  qryresp_->field("cdittpresposta").setAsString(cd);
}

// Settles the open detail rows first, so an error in their beforePost rules stops the OK. The
// master is settled only after the status check and stays in editing when that fails.
void Tfrmdlganalisecritica::btnokClick() {
  for (db::Query* q : {qryresp_.get(), qryfunc_.get(), qryit_.get()}) q->checkBrowseMode();
  if (nulo(*qry_, "cdstanalisecritica")) {
    if (QWidget* w = findChild<QWidget*>("cbxcdstanalisecritica")) w->setFocus();
    throw core::ValidationError("Avalição é um campo obrigatório.", "cdstanalisecritica");
  }
  qry_->checkBrowseMode();
  // Only closes the dialog; writing is left to the caller through aplicar.
  accept();
}

// The list runs from parent to child: the analysis, its criteria, then the answers and employees
// that carry a criterion's code.
void Tfrmdlganalisecritica::aplicar() {
  db::applyUpdates(session().confire(), {qry_.get(), qryit_.get(), qryresp_.get(), qryfunc_.get()});
}

// The dialog is a local object, so its queries and their cached rows are still alive for aplicar
// after the window has closed.
bool Tfrmdlganalisecritica::ExecutarAnaliseCritica(const std::string& cdorcamento, const std::string& cditorcamento) {
  Tfrmdlganalisecritica d(cdorcamento, cditorcamento);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  d.aplicar();
  // Has to follow aplicar: the calculation receives only the item's code, not the cached rows. An
  // exception while writing skips it.
  if (!cditorcamento.empty()) TModelOrcamento::calcular_acrescimo_analise_critica(cditorcamento);
  return true;
}

}  // namespace orvane::sales::view
