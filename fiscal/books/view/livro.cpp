/*
 * Shows and edits one fiscal book: the LP1A row in qry_ is the master, and tabbed pages show
 * detail queries tied to it. The constructor builds the pages first, because they create the
 * details and fill the query pointers that the later wiring reads, and then opens the master,
 * which opens the details. Opening or moving leads to aposMover, which copies the row into lp1a_
 * and sets the buttons. Dataset handlers pass edits to TControllerFrmLivro, where the checks and
 * calculations are made. After a save or an adjustment the book is loaded again through Abrir, so
 * the screen shows what was stored.
 */
#include "fiscal/books/view/livro.h"

#include <functional>
#include <string_view>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/rotina/strings.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/books/orm/lp1a.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::fiscal::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Indexed by the tax code used in CDTPIMPOSTO, with an empty entry at 0 so that codes 1 to 4 need
// no shift. The names also serve as SQL literals and, in lower case, as suffixes of widget names
// such as "tbvicms", so changing one changes the names that findChild looks for.
const char* kNomeImposto[] = {"", "ICMS", "IPI", "PIS", "COFINS"};

// The name of a row's tax kind (`coluna` its code), as the grids show it.
std::string nomeImpostoSql(const std::string& coluna) {
  // For "I.CDTPIMPOSTO" the result is CASE I.CDTPIMPOSTO WHEN 1 THEN 'ICMS' WHEN 2 THEN 'IPI' and
  // so on, ending in END AS NMTPIMPOSTO. There is no ELSE, so a code outside 1 to 4 gives a null
  // name. The column goes into the text as it is, so pass a fixed column name.
  std::string r = "CASE " + coluna;
  for (int k = 1; k <= 4; ++k) r += " WHEN " + std::to_string(k) + " THEN '" + kNomeImposto[k] + "'";
  return r + " END AS NMTPIMPOSTO";
}

// Takes the column by value and returns the changed copy, so it can wrap a column right inside a
// list. The sum is visible because grade() turns the footer on.
widgets::Column soma(widgets::Column c) {
  c.footer = widgets::Summary::Sum;
  return c;
}

// The rows of a "Saldo" view: caption, field (none: a line the book keeps no value for), editable.
struct LinhaSaldo {
  const char* rotulo;
  const char* campo;
  bool editavel;
};

}  // namespace

// Holds one window for the whole program. It is returned by reference because the constructor and
// the destructor assign through it: the first window built takes the place, later ones leave it
// alone, and a window clears it only if it holds it.
Tfrmlivro*& Tfrmlivro::ativo() {
  static Tfrmlivro* f = nullptr;
  return f;
}

// The statements passed here name :CDEMPRESA and :CDLP1A, and this code never sets them on the
// detail; the link to qry_ made by setMaster ties the rows to the book on screen. Name `tabela`
// only for a detail whose rows are written back, as its joined columns belong to other tables.
db::Query& Tfrmlivro::detalhe(const std::string& sql, const char* tabela) {
  auto q = std::make_unique<db::Query>(session().confire());
  q->setSql(sql);
  if (tabela) q->setUpdateTable(tabela);
  q->setMaster(qry_.get());
  detalhes_.push_back(std::move(q));
  // The move above leaves q empty, so the result is read from the vector. Pages keep this
  // reference or its address for the life of the window; it stays valid as the vector grows
  // because the vector holds pointers and not the queries themselves.
  return *detalhes_.back();
}

// Fills the key of a row just inserted on the 1400 or 1601 page. The key field is "cd" plus the
// table name, so "sped1400" gives cdsped1400, and a table used here must follow that pattern. The
// book code comes from lp1a_, which aposMover must already have filled.
void Tfrmlivro::novaLinhaRegistro(db::Dataset& ds, const char* tabela) {
  ds.field("cdempresa").setInt64(session().cdempresa());
  ds.field("cdlp1a").setInteger(lp1a_->cdlp1a);
  ds.field(std::string("cd") + tabela).setInteger(persistence::TGerar::GerarCodigo(tabela));
}

// Common set-up of the grids on the pages. `nome` becomes the object name, by which paginaItens
// finds its grid again, so it must be unique within a page. `colunas` may be empty when the caller
// sets the columns later. With `leitura` false the grid is left as the widget creates it, open for
// editing.
widgets::DataGrid* Tfrmlivro::grade(db::Query& q, QWidget* pai, const char* nome, std::vector<widgets::Column> colunas,
                                    bool leitura) {
  auto* g = new widgets::DataGrid(q, pai);
  g->setObjectName(nome);
  g->setInteraction(&session().interaction());
  g->setColumns(std::move(colunas));
  g->setFooterVisible(true);
  if (leitura) g->setReadOnly(true);
  ui::view::LigarExportacao(*g);
  return g;
}

// The order of the steps below matters: the controller needs qry_, the pages need both, the schema
// adapter needs the pointers the pages store, and opening the master needs the list of details to
// be complete.
Tfrmlivro::Tfrmlivro(QWidget* owner) : RecordFormWindow(owner, "frmlivro", "Livro Fiscal"), lp1a_(std::make_unique<TLp1a>()) {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("SELECT * FROM LP1A WHERE CDEMPRESA=:CDEMPRESA AND CDLP1A=:CDLP1A");
  qry_->setUpdateTable("lp1a");

  const Cabecalho cab = criarCabecalho("Livro Fiscal");
  cab.grade->addWidget(new QLabel("Data Início", this), 1, 2);
  QWidget* dti = dataEdit(*qry_, "dtinicio", this);
  // The period shows the book's own dates but cannot be typed over here, in the same way as the
  // final date below.
  dti->setEnabled(false);
  cab.grade->addWidget(dti, 1, 3);
  cab.grade->addWidget(new QLabel("Data Final", this), 1, 4);
  QWidget* dtf = dataEdit(*qry_, "dtfinal", this);
  dtf->setEnabled(false);
  cab.grade->addWidget(dtf, 1, 5);
  cab.grade->setColumnStretch(6, 1);

  ui::TRegistro& reg = criarControlador("lp1a", "Livro Fiscal", "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  // Codes of real books are a year and month such as 202403, so -1 brings up no book and the
  // window starts empty until Abrir gives it a code. actExcluirExecute goes back to this value
  // when no book is left.
  qry_->setParam("cdlp1a", std::int64_t{-1});
  qry_->afterScroll = [this](db::Dataset&) { aposMover(); };
  qry_->afterOpen = [this](db::Dataset&) {
    // Details that are already active are skipped, so a later opening of the master starts only
    // those that are closed.
    for (auto& d : detalhes_)
      if (!d->active()) d->open();
    // Comes after the loop because aposMover asks whether the ICMS line in qryreg_[0] is active
    // and has a row. Run earlier on the first opening, it would find that detail closed and leave
    // the adjustment buttons off.
    aposMover();
  };

  QTabWidget* pgc = criarPaginas();
  // Captions are UTF-8 literals, hence fromUtf8. The order of the calls below is the order of the
  // tabs, and a caption can also serve as a key: the tax regime test further down finds its page
  // by it.
  auto add = [pgc](QWidget* w, const char* t) { pgc->addTab(w, QString::fromUtf8(t)); };
  add(paginaItens(1), "ICMS");
  add(paginaAjustes(true), "Ajuste de ICMS Compra");
  add(paginaAjustes(false), "Ajuste de ICMS Nota Fiscal");
  add(paginaApuracao(1), "Apuração ICMS");
  add(paginaSaldo(1), "Saldo ICMS");
  add(paginaItens(2), "IPI");
  add(paginaApuracao(2), "Apuração IPI");
  add(paginaSaldo(2), "Saldo IPI");
  add(paginaItens(3), "PIS");
  add(paginaApuracao(3), "Apuração PIS");
  add(paginaSaldo(3), "Saldo PIS");
  add(paginaItens(4), "COFINS");
  add(paginaApuracao(4), "Apuração COFINS");
  add(paginaSaldo(4), "Saldo COFINS");
  add(paginaCiapi(), "CIAPI");
  add(paginaSintegra(), "Sintegra");
  add(paginaEfd(), "EFD ICMS/IPI");
  add(paginaPisCofins(), "EFD PIS/COFINS");
  add(paginaAtivo(), "Ativo");
  add(pagina1400(), "Valores Agregados - 1400");
  add(pagina1601(), "Registro 1601");

  // Takes the pointers by value at this moment, so it must stay after the add calls: paginaSaldo,
  // paginaCiapi, paginaAtivo, pagina1400 and pagina1601 are what set them. The list names the
  // master and the details that are written back; a new editable detail belongs here too.
  reg.setSchemaAdapter({qry_.get(), qryreg_[0], qryreg_[1], qryreg_[2], qryreg_[3], qryciapi_, qryativo_, qry1400_,
                        qry1601_});
  qry_->open();
  ligarAcoes([this] { actSalvarExecute(); });
  // "Novo" builds the book, "Excluir" deletes the latest one, Enter in the
  // code box offers to build a missing one.
  for (const char* n : {"actnovo", "actexcluir"}) {
    // Null for receiver and slot removes every connection of the signal. Without it, a handler
    // connected earlier would still run beside the one connected below, and a single click would
    // act twice. Connections made after this point are kept, so the new ones must follow it.
    QObject::disconnect(acao(n), &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, acao(n));
  }
  connect(acao("actnovo"), &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actNovoExecute(); }); });
  connect(acao("actexcluir"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, nullptr, nullptr);
  connect(edtcodigo(), &QLineEdit::returnPressed, this, [this] { ui::view::acao(this, [this] { CodigoEnter(); }); });
  // Gives the record controller the same routine that opening and scrolling use, so the button
  // states have one source.
  reg.setRegrasForm([this] { aposMover(); });
  // A company of the Simples Nacional does not send the EFD-Contribuições.
  const std::int64_t regime = persistence::TGetSQL::getInt("select cdtpregime from empresa where cdempresa=:e",
                                                           {{"e", session().cdempresa()}});
  // The page is hidden and not left out, so ckbtodasservico_ and the fields on it still exist. It
  // is found by caption, which must stay equal to the text passed to add above.
  if (regime == 1 || regime == 2) paginaVisivel("EFD PIS/COFINS", false);
  criarMenus();
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmlivro::~Tfrmlivro() {
  if (ativo() == this) ativo() = nullptr;
}

// Returns whether the book could be opened; CodigoEnter relies on false to offer a new book. Other
// methods call it with the current code just to read the book again after stored values have
// changed.
bool Tfrmlivro::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Brings everything that depends on the current row into line with it. It may run with the master
// closed or empty, so `tem` is tested before any field is read.
void Tfrmlivro::aposMover() {
  const bool tem = qry_->active() && !qry_->isEmpty();
  // lp1a_ is the copy that new detail rows, the CIAPI checks and the save work from. With no row
  // it is not touched and keeps its previous content, so its code alone does not show that a book
  // is on screen; ask qry_ for that.
  if (tem) lp1a_->Select(*qry_);
  // Only the latest book may be deleted: "Excluir" shows on it alone.
  const bool pode = tem && !qry_->editing() && TControllerFrmLivro::PodeExcluir(qry_->field("dtinicio").asDate());
  tela().setVisible("actexcluir", pode);
  tela().setEnabled("actexcluir", pode);
  // The E111 editor works on the stored ICMS line, not while the book is edited.
  const bool ajustes = tem && !qry_->editing() && qryreg_[0] && qryreg_[0]->active() && !qryreg_[0]->isEmpty();
  // These two actions are made by paginaSaldo(1) on its own toolbar, so they are looked up by
  // object name among the window's children. A name that is not found is passed over.
  for (const char* n : {"actoutroscreditos", "actestornodebito"})
    if (auto* a = findChild<QAction*>(n)) a->setEnabled(ajustes);
}

// Opens the generic table dialog on the E111 adjustments of the stored ICMS line. `cdnatureza` is
// "C" from the "Outros Créditos" button and "D" from "Estorno Débito". It repeats the conditions
// that aposMover uses to enable the buttons and returns quietly when one is not met.
void Tfrmlivro::AjustesE111(const std::string& cdnatureza) {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  db::Query& linha = *qryreg_[0];
  if (!linha.active() || linha.isEmpty()) return;
  // The key of the ICMS line ties the adjustments to it: it is handed to the dialog as the value
  // of cditregapuracao and to the recalculation as the line to total.
  const auto cd = static_cast<std::int32_t>(linha.field("cditregapuracao").asInt64());
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "e111ajuste";
  r.cdnatureza = cdnatureza;
  r.codigo = cd;
  r.nmcodigo = "cditregapuracao";
  ui::TDltTabela::Regras regras;
  // Runs when the dialog has stored a row and totals that nature again for the line. The code and
  // the nature are captured by value, so the handler does not depend on `linha`, whose query may
  // be reopened.
  regras.gravada = [cd, cdnatureza](db::Dataset&) { TControllerFrmLivro::RecalcularAjustesE111(cd, cdnatureza); };
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r, std::move(regras));
  // The recalculation is given only a key and not the dataset shown here, so the book is read
  // again to bring the new totals into the page.
  Abrir(lp1a_->cdlp1a);
}

void Tfrmlivro::actNovoExecute() {
  // Its result is not looked at, so a refusal can only arrive as an exception, which leaves before
  // anything is inserted. The date is the server's, so the clock of the workstation has no say in
  // which book may be built.
  TControllerFrmLivro::VerificarNovo(core::Date(session().serverTimestamp()));
  const std::int32_t codigo = TLivroFiscal::InserirLivro();
  // Code 0 means that no book was made; the window then stays on the one it was showing.
  if (codigo != 0) Abrir(codigo);
}

// Values typed in the ICMS and IPI lines may still be pending in their own datasets, so these are
// posted before the controller saves the book. A line that is not being edited is skipped.
void Tfrmlivro::actSalvarExecute() {
  for (int k : {1, 2})
    if (qryreg_[k - 1]->editing()) qryreg_[k - 1]->post();
  controlador().Salvar(false);
  // Follows the save and comes before the reload: it works on the lp1a_ copy, and the Abrir after
  // it reads the book and its details again, so a change it stores is seen at once.
  AtualizarCreditoCiapi(*lp1a_);
  Abrir(lp1a_->cdlp1a);
}

// The date check is made again here although the button is hidden for other books, because the
// state on screen may be older than the data. A refusal arrives as an exception, before the
// delete.
void Tfrmlivro::actExcluirExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  TControllerFrmLivro::VerificarExcluir(qry_->field("dtinicio").asDate());
  TModelLp1a::Excluir(lp1a_->cdlp1a);
  // Read after the delete, so it tells about the books that remain. An empty date means there are
  // none, and the window then returns to the empty state it started in.
  const core::Date anterior = TModelLp1a::dtinicio();
  if (anterior.isEmpty()) {
    qry_->close();
    qry_->setParam("cdlp1a", std::int64_t{-1});
    qry_->open();
  } else {
    const core::CivilDateTime c = anterior.civil();
    // A book's code is its start date as year and month: a start on 2024-03-01 gives 2024 * 100 +
    // 3 = 202403. The code can therefore be worked out from the date without a query.
    Abrir(c.year * 100 + c.month);
  }
}

// Returns the dataset field under the cursor. The view knows only a column number, so each
// column's key is turned into its number in the model and compared with it, which does not depend
// on the order of the list. With no current cell the result is empty and equals none of the names
// the callers test for.
std::string Tfrmlivro::campoAtual(const widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& cols = g.columns();
  if (!i.isValid()) return {};
  for (const auto& c : cols)
    if (g.model().columnOf(c.key()) == i.column()) return c.field;
  return {};
}

// Does nothing for an empty table name or code 0, so callers can pass on the result of a lookup
// that found nothing. It also does nothing when this form does not sit inside the main window, as
// that is where record forms are opened.
void Tfrmlivro::AbrirRegistro(const std::string& tabela, std::int64_t codigo) {
  if (tabela.empty() || codigo == 0) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

void Tfrmlivro::CodigoEnter() {
  const std::string texto = core::trimBlanks(edtcodigo()->text().toStdString());
  if (texto.empty()) return;
  std::int64_t codigo = 0;
  // Keeps the digits and skips every other character, so "2024-03" becomes 202403. Text with no
  // digit at all stays 0, which is treated below as a code that does not exist.
  for (char ch : texto) codigo = (ch >= '0' && ch <= '9') ? codigo * 10 + (ch - '0') : codigo;
  ultimoCodigo_ = texto;
  // Read before Abrir is tried, so that the box can go back to the code that was on display; it is
  // empty if there was no book.
  const QString atual = qry_->active() && !qry_->isEmpty() ? QString::number(qry_->field("cdlp1a").asInt64()) : "";
  if (codigo != 0 && Abrir(codigo)) {
    edtcodigo()->selectAll();
    return;
  }
  // A missing code leads to an offer only while "Novo" is enabled; otherwise it is an error.
  // Accepting runs the normal "Novo", which does not receive the typed code: the code of the new
  // book comes from InserirLivro.
  const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
  if (novo) {
    if (session().interaction().confirm("Código " + texto + " inexistente na tabela " + "Livro Fiscal" + ".\r" +
                                        "Deseja inserí-lo?"))
      actNovoExecute();
    else
      edtcodigo()->setText(atual);
  } else {
    // The box is restored before the throw, because nothing after the throw runs, the final
    // selectAll included.
    edtcodigo()->setText(atual);
    throw core::ValidationError("Código " + texto + " inexistente na tabela " + app::TXStr::Maiuscula("Livro Fiscal"));
  }
  edtcodigo()->selectAll();
}

// ---------------------------------------------------------------- pages

QWidget* Tfrmlivro::paginaItens(int k) {
  // Lists the documents of one tax, `k` being its code from 1 to 4. The ICMS page has two grids in
  // a splitter, with the totals by state above the documents; the other pages have the documents
  // alone. Both layouts meet again at the findChild below, so columns, toolbar and double click
  // are written once.
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  const std::string nome = core::lowerAscii(kNomeImposto[k]);
  db::Query& itens = detalhe(
      "SELECT I.*, U.SGUF FROM ITLP1A I LEFT JOIN UF U ON U.CDUF=I.CDUF WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDLP1A=:CDLP1A AND I.CDTPIMPOSTO=" + std::to_string(k) + " ORDER BY I.TPSAIENT, I.DTEMISSAO, I.NUDOCUMENTO");
  if (k == 1) {
    // Unlike the documents query, this one has no filter on the tax: the grid on the ICMS page
    // shows the state totals of every tax in the book, which is why it needs the tax name as a
    // column.
    db::Query& uf = detalhe(
        "SELECT I.*, U.SGUF, " + nomeImpostoSql("I.CDTPIMPOSTO") +
        " FROM ITUFP1A I LEFT JOIN UF U ON U.CDUF=I.CDUF WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDLP1A=:CDLP1A ORDER BY "
        "I.CDTPIMPOSTO, I.TPSAIENT, U.SGUF");
    auto* spl = new QSplitter(Qt::Vertical, w);
    spl->addWidget(grade(uf, spl, "tbvitufp1a",
                         {coluna("nmtpimposto", "Tp Imposto", true), coluna("tpsaient", "Tipo", true),
                          coluna("sguf", "UF", true),
                          soma(coluna("vlcontabil", "Contábil", true)), soma(coluna("vlbase", "Base", true)),
                          soma(coluna("vlimposto", "Imposto", true)), soma(coluna("vlisentas", "Isentas", true)),
                          soma(coluna("vloutras", "Outras", true))},
                         true));
    l->addWidget(spl, 1);
    auto* baixo = new QWidget(spl);
    auto* bl = new QVBoxLayout(baixo);
    bl->setContentsMargins(0, 0, 0, 0);
    spl->addWidget(baixo);
    // The column list is left empty on purpose; the setColumns call further down fills it for both
    // layouts.
    bl->addWidget(grade(itens, baixo, ("tbv" + nome).c_str(), {}, true), 1);
  } else {
    l->addWidget(grade(itens, w, ("tbv" + nome).c_str(), {}, true), 1);
  }
  // Finds the grid whichever branch made it, as the search also goes into nested children such as
  // the lower half of the splitter. The name must be built exactly as in the grade() calls above,
  // or g is null and the lines below fail.
  auto* g = w->findChild<widgets::DataGrid*>(QString::fromStdString("tbv" + nome));
  if (k == 1 || k == 2) {
    // "Filtrar" and "Agrupar" show or hide the filter row and the group-by box; "Excel" exports the grid.
    auto* barra = new QToolBar(g->parentWidget());
    barra->setObjectName(QString::fromStdString("tlb" + nome));
    // The tax name is added to each action's name, so "actfiltrar" becomes "actfiltraricms" on one
    // page and "actfiltraripi" on the other, and the two never clash in a search by name. `nome`
    // is captured by reference, which holds because botao is used only while the page is being
    // built.
    auto botao = [barra, &nome](const char* texto, const char* acao, std::function<void()> f) {
      QAction* a = barra->addAction(QString::fromUtf8(texto));
      a->setObjectName(QString::fromStdString(acao + nome));
      QObject::connect(a, &QAction::triggered, barra, std::move(f));
    };
    botao("Filtrar", "actfiltrar", [g] { g->setFilterRowVisible(!g->filterRowVisible()); });
    botao("Agrupar", "actagrupar", [g] { g->setGroupBoxVisible(!g->groupBoxVisible()); });
    botao("Excel", "actexcel", [this, g] { ui::view::acao(this, [g] { ui::view::ExportarGradeExcel(*g); }); });
    // The grid's parent is the lower half of the splitter for ICMS and the page itself for IPI.
    // Both were given a QVBoxLayout above, and the cast depends on that. Index 0 puts the bar
    // directly over the documents grid and, for ICMS, below the state totals.
    static_cast<QVBoxLayout*>(g->parentWidget()->layout())->insertWidget(0, barra);
  }
  g->setColumns({coluna("nudocumento", "Documento", true), coluna("cdcfop", "CFOP", true),
                 coluna("cdtpimposto", "Imp", true), coluna("sguf", "UF", true), coluna("tpsaient", "Tipo", true),
                 coluna("dtentrada", "Entrada", true), coluna("nmespecie", "Esp", true),
                 coluna("nuserie", "Série", true), coluna("dtemissao", "Emissão", true),
                 soma(coluna("vlcontabil", "Contábil", true)), soma(coluna("vlbase", "Base", true)),
                 soma(coluna("vlimposto", "Imposto", true)), soma(coluna("vlisentas", "Isentas", true)),
                 soma(coluna("vloutras", "Outras", true)), coluna("dsobservacao", "Observação", true),
                 soma(coluna("vlbaseicmssubtrib", "Base Sub Trib", true)),
                 soma(coluna("vlicmssubtrib", "Sub Trib", true)), colunaValor("alicmssubtrib", "%", true)});
  // A double click on "Documento" opens the invoice, or else the purchase.
  db::Query* qi = &itens;
  connect(g, &widgets::DataGrid::rowActivated, this, [this, g, qi](db::Bookmark) {
    ui::view::acao(this, [this, g, qi] {
      // The signal comes for a double click on any column, so the field under the cursor decides.
      // qi points to a query owned by detalhes_ and therefore remains valid for as long as the
      // grid can send the signal.
      if (!qi->active() || qi->isEmpty() || campoAtual(*g) != "nudocumento") return;
      if (const std::int64_t s = qi->field("cdsaida").asInt64(); s != 0) return AbrirRegistro("saida", s);
      if (const std::int64_t e = qi->field("cdentrada").asInt64(); e != 0) AbrirRegistro("entrada", e);
    });
  });
  return w;
}

// Shows the totals of one tax by direction and CFOP from ITAPURACAO. For ICMS a second grid is
// placed above it, read from ITAPUF without a tax filter, so it covers the other taxes as well and
// carries their names.
QWidget* Tfrmlivro::paginaApuracao(int k) {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  // The five amounts common to both grids. They are copied into each list, so the two columns of
  // other credits and debits added later appear in the ITAPURACAO grid alone.
  const std::vector<widgets::Column> valores = {
      soma(coluna("vlcontabil", "Contábil", true)), soma(coluna("vlbase", "Base", true)),
      soma(coluna("vlimposto", "Imposto", true)), soma(coluna("vlisentas", "Isentas", true)),
      soma(coluna("vloutras", "Outras", true))};
  auto* spl = new QSplitter(Qt::Vertical, w);
  if (k == 1) {
    db::Query& g = detalhe("SELECT A.*, " + nomeImpostoSql("A.CDTPIMPOSTO") +
                           " FROM ITAPUF A WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDLP1A=:CDLP1A ORDER BY A.CDTPIMPOSTO, "
                           "A.CDCFOP");
    std::vector<widgets::Column> c = {coluna("nmtpimposto", "Tp Imposto", true),
                                      coluna("tpsaient", "Tipo", true), coluna("cdcfop", "CFOP", true)};
    c.insert(c.end(), valores.begin(), valores.end());
    spl->addWidget(grade(g, spl, "tbvitapuf", c, true));
  }
  db::Query& a = detalhe("SELECT * FROM ITAPURACAO WHERE CDEMPRESA=:CDEMPRESA AND CDLP1A=:CDLP1A AND CDTPIMPOSTO=" +
                         std::to_string(k) + " ORDER BY TPSAIENT, CDCFOP");
  std::vector<widgets::Column> c = {coluna("tpsaient", "Tipo", true), coluna("cdcfop", "CFOP", true)};
  c.insert(c.end(), valores.begin(), valores.end());
  c.push_back(soma(coluna("vloutroscreditos", "Outros Créditos", true)));
  c.push_back(soma(coluna("vloutrosdebitos", "Outros Débitos", true)));
  spl->addWidget(grade(a, spl, ("tbvitapuracao" + core::lowerAscii(kNomeImposto[k])).c_str(), c, true));
  l->addWidget(spl, 1);
  return w;
}

// Lays out the balance line of one tax as a numbered form. The tables below only describe the
// lines; the loop after them turns each one into a label and an editor, so a line is added or
// opened for typing by changing the table.
QWidget* Tfrmlivro::paginaSaldo(int k) {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  db::Query& q = detalhe("SELECT * FROM ITREGAPURACAO WHERE CDEMPRESA=:CDEMPRESA AND CDLP1A=:CDLP1A AND CDTPIMPOSTO=" +
                             std::to_string(k),
                         "itregapuracao");
  // Slot 0 is ICMS, 1 IPI, 2 PIS and 3 COFINS, so `k` must be from 1 to 4. aposMover, AjustesE111,
  // actSalvarExecute and the schema adapter all reach the balance lines through these slots.
  qryreg_[k - 1] = &q;
  std::vector<std::pair<const char*, std::vector<LinhaSaldo>>> grupos;
  // IPI has a form of its own, with credits before debits and 17 lines; the other three taxes
  // share the layout in the else branch. The numbers in the captions run on from one group to the
  // next, so a line put in the middle shifts those after it.
  if (k == 2) {
    grupos = {{"Demonstrativo de Créditos",
               {{"001 - Por entradas do mercado nacional", "vlcredito", false},
                {"002 - Por entradas do mercado externo", nullptr, false},
                {"003 - Por saídas para o mercado externo", nullptr, false},
                {"004 - Estorno de débitos", "vlcestorno", true},
                {"005 - Outros Créditos", "vlcoutros", true},
                {"006 - Subtotal", "vlcsubtotal", false},
                {"007 - Saldo credor do período anterior", "vlcsaldocredor", false},
                {"008 - Total", "vlctotal", false}}},
              {"Demonstrativo de Débitos",
               {{"009 - Por saídas para o mercado nacional", "vldebito", false},
                {"010 - Estorno de Créditos", "vldestorno", true},
                {"011 - Ressarcimento de crédidos", "vldressarcimento", true},
                {"012 - Outros débitos", "vldoutros", true},
                {"013 - Total", "vldtotal", false}}},
              {"Apuração do Saldo",
               {{"014 - Débito total", "vldtotal", false},
                {"015 - Deduções", "vldeducoes", true},
                {"016 - Saldo devedor", "vlsaldodevedor", false},
                {"017 - Saldo Credor", "vlsaldocredor", false}}}};
  } else {
    std::vector<LinhaSaldo> saldo = {{"012 - Saldo devedor (débito menos crédito)", "vlsaldodevedor", false},
                                     {"013 - Deduções", "vldeducoes", true},
                                     {"014 - Imposto a recolher", "vlimposto", false},
                                     {"015 - Saldo credor", "vlsaldocredor", false}};
    // Only ICMS has this line, so the PIS and COFINS forms end at 015.
    if (k == 1) saldo.push_back({"016 - Valor recolhido extra apuração", "vl_deb_esp", false});
    grupos = {{"Débito do Imposto",
               {{"001 - Por saídas / Prestações com débito do imposto", "vldebito", false},
                {"002 - Outros débitos", "vldoutros", true},
                {"003 - Estorno de créditos", "vldestorno", true},
                {"004 - Total", "vldtotal", false}}},
              {"Crédito do Imposto",
               {{"005 - Por Entradas / Aquisições com crédito do imposto", "vlcredito", false},
                {"006 - Ajuste de Crédito (Doc Fiscal)", "vl_aj_creditos", false},
                {"007 - Outro crédito", "vlcoutros", false},
                {"008 - Estorno de débitos", "vlcestorno", false},
                {"009 - Subtotal", "vlcsubtotal", false},
                {"010 - Saldo credor do período anterior", "vlcsaldocredor", false},
                {"011 - Total", "vlctotal", false}}},
              {"Saldo", saldo}};
  }
  auto* linha = new QHBoxLayout();
  const std::string sufixo = core::lowerAscii(kNomeImposto[k]);
  for (const auto& [titulo, linhas] : grupos) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), w);
    auto* gl = new QGridLayout(g);
    int r = 0;
    for (const LinhaSaldo& s : linhas) {
      gl->addWidget(new QLabel(QString::fromUtf8(s.rotulo), g), r, 0);
      // The book keeps no value of its own for the foreign-market lines: they show empty.
      QWidget* e = s.campo ? campo(q, s.campo, g) : new QLineEdit(g);
      e->setObjectName(QString::fromStdString(std::string("edt") + (s.campo ? s.campo : "vazio") + sufixo +
                                              std::to_string(r)));
      if (!s.editavel) e->setEnabled(false);
      e->setMinimumWidth(90);
      gl->addWidget(e, r++, 1);
    }
    linha->addWidget(g, 1);
  }
  l->addLayout(linha);
  l->addWidget(new QLabel("Observação", w));
  l->addWidget(memo(q, "dsobservacao", w), 1);
  // The line is recomputed as its values are typed, the deductions included.
  // Field handlers need the fields: they are installed as the line first opens.
  q.afterOpen = [k, ligados = false](db::Dataset& ds) mutable {
    // The detail opens again whenever the book is reloaded, but its handlers are to be installed
    // once. The flag lives in the lambda itself, which has to be mutable to keep it from one call
    // to the next.
    if (ligados) return;
    ligados = true;
    // A list of candidates for all taxes; CampoRecalcula decides which of them count for tax `k`.
    // The second argument of Recalcular is true only for IPI, whose form is built differently.
    // `ds` is captured by reference and is the same query that holds the handler.
    for (const char* c : {"vldoutros", "vldestorno", "vlcoutros", "vlcestorno", "vldressarcimento", "vldeducoes"})
      if (TControllerFrmLivro::CampoRecalcula(c, k))
        ds.onChange(c, [&ds, k](db::Field&) { TControllerFrmLivro::Recalcular(ds, k == 2); });
  };
  if (k == 1) {
    auto* tb = new QToolBar(w);
    // The third value is the nature handed to AjustesE111, "C" or "D". It is copied into a string
    // so that the handler owns it after the loop has ended.
    for (auto [texto, nome, natureza] : {std::tuple{"Outros Créditos", "actoutroscreditos", "C"},
                                         std::tuple{"Estorno Débito", "actestornodebito", "D"}}) {
      QAction* a = tb->addAction(QString::fromUtf8(texto));
      a->setObjectName(nome);
      // Starts disabled because no line is open yet; aposMover turns it on once a stored ICMS line
      // is there and the book is not being edited.
      a->setEnabled(false);
      connect(a, &QAction::triggered, this,
              [this, n = std::string(natureza)] { ui::view::acao(this, [this, n] { AjustesE111(n); }); });
    }
    l->insertWidget(0, tb);
  }
  return w;
}

QWidget* Tfrmlivro::paginaAjustes(bool compra) {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  // Both queries give the same columns apart from the document number, so one grid definition
  // serves both. The purchase query joins two sources: item adjustments, and adjustments of the
  // whole document, which have no product and so supply typed nulls to match the column types.
  // UNION ALL keeps rows that happen to be equal, each being an adjustment that counts in the
  // sums. The invoice query reads items only.
  db::Query& q = compra
                     ? detalhe(
                           "SELECT E.NUENTRADA, E.DTEMISSAO, E.DTSAIDA, E.CDFORNECEDOR, F.NMFORNECEDOR, I.CDPRODUTO, "
                           "P.NMPRODUTO, I.CDSPEDC197AJUSTE, I.VLBASEICMSAJUSTE, I.ALICMSAJUSTE, I.VLICMSAJUSTE FROM "
                           "ITENTRADA I JOIN ENTRADA E ON E.CDEMPRESA=I.CDEMPRESA AND E.CDENTRADA=I.CDENTRADA LEFT JOIN "
                           "FORNECEDOR F ON F.CDEMPRESA=E.CDEMPRESA AND F.CDFORNECEDOR=E.CDFORNECEDOR LEFT JOIN PRODUTO P "
                           "ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO WHERE I.CDEMPRESA=:CDEMPRESA AND "
                           "I.CDLP1A=:CDLP1A AND I.CDSPEDC197AJUSTE IS NOT NULL UNION ALL SELECT E.NUENTRADA, E.DTEMISSAO, "
                           "E.DTSAIDA, E.CDFORNECEDOR, F.NMFORNECEDOR, CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(100)), "
                           "A.CDSPEDC197AJUSTE, A.VLBASEICMSAJUSTE, A.ALICMSAJUSTE, A.VLICMSAJUSTE FROM ENTRADAAJUSTEICMS A "
                           "JOIN ENTRADA E ON E.CDEMPRESA=A.CDEMPRESA AND E.CDENTRADA=A.CDENTRADA LEFT JOIN FORNECEDOR F ON "
                           "F.CDEMPRESA=E.CDEMPRESA AND F.CDFORNECEDOR=E.CDFORNECEDOR WHERE A.CDEMPRESA=:CDEMPRESA AND "
                           "A.CDLP1A=:CDLP1A")
                     : detalhe(
                           "SELECT S.NUSAIDA, S.DTEMISSAO, S.DTSAIDA, S.CDFORNECEDOR, F.NMFORNECEDOR, I.CDPRODUTO, "
                           "P.NMPRODUTO, I.CDSPEDC197AJUSTE, I.VLBASEICMSAJUSTE, I.ALICMSAJUSTE, I.VLICMSAJUSTE FROM "
                           "ITSAIDA I JOIN SAIDA S ON S.CDEMPRESA=I.CDEMPRESA AND S.CDSAIDA=I.CDSAIDA LEFT JOIN FORNECEDOR "
                           "F ON F.CDEMPRESA=S.CDEMPRESA AND F.CDFORNECEDOR=S.CDFORNECEDOR LEFT JOIN PRODUTO P ON "
                           "P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO WHERE I.CDEMPRESA=:CDEMPRESA AND "
                           "I.CDLP1A=:CDLP1A AND I.CDSPEDC197AJUSTE IS NOT NULL");
  // Only the first column depends on the source, nuentrada or nusaida; its field must be the one
  // the chosen query selects.
  l->addWidget(grade(q, w, compra ? "tbvajustecompra" : "tbvajustesaida",
                     {coluna(compra ? "nuentrada" : "nusaida", compra ? "Compra" : "Nota Fiscal", true),
                      coluna("dtemissao", "Emissão", true), coluna("dtsaida", "Entrada", true),
                      coluna("cdfornecedor", "Cód Fornecedor", true), coluna("nmfornecedor", "Fornecedor", true),
                      coluna("cdproduto", "Cód Produto", true), coluna("nmproduto", "Produto", true),
                      coluna("cdspedc197ajuste", "Cód Ajuste", true), soma(coluna("vlbaseicmsajuste", "Base", true)),
                      colunaValor("alicmsajuste", "%", true), soma(coluna("vlicmsajuste", "ICMS", true))},
                     true),
               1);
  return w;
}

// The three figures on top belong to the book row and are for display only. The grid below them is
// editable, and its rules for defaults, checks and open cells are asked of TControllerFrmLivro, so
// this page only connects them.
QWidget* Tfrmlivro::paginaCiapi() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  auto* topo = new QHBoxLayout();
  for (auto [rotulo, c] : {std::pair{"Tributadas e Exportação", "vltributadaciapi"}, {"Saídas", "vlsaidaciapi"},
                           {"Coeficiente", "prcoeficienteciapi"}}) {
    topo->addWidget(new QLabel(QString::fromUtf8(rotulo), w));
    // The amounts read as money, the coefficient with the eight decimals the
    // digital book's block G writes it with.
    QWidget* e = std::string_view(c).starts_with("vl") ? valor(*qry_, c, w) : valor(*qry_, c, w, "##0.00000000");
    e->setEnabled(false);
    topo->addWidget(e);
  }
  topo->addStretch(1);
  l->addLayout(topo);
  db::Query& q = detalhe(
      "SELECT C.*, P.NMPRODUTO, F.NMFORNECEDOR, CL.NMCLIENTE FROM LP1ACIAPI C LEFT JOIN PRODUTO P ON "
      "P.CDEMPRESA=C.CDEMPRESA AND P.CDPRODUTO=C.CDPRODUTO LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=C.CDEMPRESA AND "
      "F.CDFORNECEDOR=C.CDFORNECEDOR LEFT JOIN CLIENTE CL ON CL.CDEMPRESA=C.CDEMPRESA AND CL.CDCLIENTE=C.CDCLIENTE "
      "WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDLP1A=:CDLP1A ORDER BY C.CDLP1ACIAPI",
      "lp1aciapi");
  qryciapi_ = &q;
  // Reads lp1a_ when the row is created, so the row goes to the book then on screen and not to the
  // one shown when the page was built.
  q.onNewRecord = [this](db::Dataset& ds) {
    TControllerFrmLivro::NovoCiapi(ds, session().cdempresa(), lp1a_->cdlp1a);
  };
  // The checks and calculations come first and may throw, which stops the post before set_update
  // touches the row. They use the book's final date and coefficient from lp1a_, so that copy must
  // match the current book.
  q.beforePost = [this](db::Dataset& ds) {
    TControllerFrmLivro::AntesPostarCiapi(ds, lp1a_->dtfinal, lp1a_->prcoeficienteciapi);
    ui::TRegistro::set_update(ds);
  };
  // A row taken from a document stays with the book.
  q.beforeDelete = [](db::Dataset& ds) {
    // Throwing from this handler is what stops the delete, as it runs before the row goes. Rows
    // that do not come from a document pass through and are deleted normally.
    if (TControllerFrmLivro::CiapiDeDocumento(ds)) throw core::Abort();
  };
  q.afterOpen = [this, ligados = false](db::Dataset& ds) mutable {
    if (ligados) return;
    ligados = true;
    // The final date is read through `this` each time a value is checked. Copying it into the
    // lambda would fix the date of the first book opened, because the handlers are installed once
    // and the window then moves between books.
    ds.onValidate("dtemissao", [this, &ds](db::Field&) { TControllerFrmLivro::ValidarEmissaoCiapi(ds, lp1a_->dtfinal); });
    ds.onValidate("cddigitado", [&ds](db::Field&) { TControllerFrmLivro::ValidarProdutoCiapi(ds); });
    ds.onValidate("nuitem", [&ds](db::Field&) { TControllerFrmLivro::ValidarItemCiapi(ds); });
    ds.onValidate("cdfornecedor", [&ds](db::Field&) { persistence::ValidarFornecedor(ds, "cdfornecedor"); });
    ds.onValidate("cdcliente", [&ds](db::Field&) { persistence::ValidarCliente(ds, "cdcliente"); });
  };
  auto marca = [](widgets::Column c) {
    c.kind = widgets::ColumnKind::Check;
    return c;
  };
  widgets::DataGrid* g = grade(
      q, w, "tbvlp1aciapi",
      {marca(coluna("boativado", "Ativado")), colunaLista("cdindicadoremitente", "Indic Emitente", "indicadoremitente"),
       coluna("nudocumento", "Documento"), coluna("nuserie", "Série"),
       colunaLista("cdtpciapi", "Tipo", "tpciapi", "nmtpciapi"),
       colunaLista("nudocfiscalicms", "Doc Fiscal", "docfiscalicms", "nmdocfiscalicms", "nudocfiscalicms"),
       coluna("nuchavenfe", "Chave"), coluna("dtemissao", "Emissão"), coluna("cdfornecedor", "Cd Fornecedor"),
       coluna("nmfornecedor", "Fornecedor", true), coluna("cdcliente", "Cd Cliente"),
       coluna("nmcliente", "Cliente", true), coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true),
       coluna("nuparcela", "Parcela"), coluna("qtitem", "Qtd"), soma(coluna("vlicms", "ICMS")),
       soma(coluna("vldeducao", "Dedução")), soma(coluna("vlsaldo", "Saldo")),
       soma(coluna("vlajuste", "Valor Ajuste")), soma(coluna("vlicmssubtrib", "ICMS Sub Trib")),
       soma(coluna("vlicmsfrete", "ICMS Frete")), soma(coluna("vlicmsdifaliquota", "ICMS Dif Alíquota")),
       coluna("nuitem", "Nº Ítem na nota"), colunaLista("cdtpmercadoriaativo", "Merc Ativo", "tpmercadoriaativo"),
       coluna("cdindividualbem", "Cód Indiv Bem ou Nº Patrimônio")},
      false);
  // Decides cell by cell, from the content of the row, whether the cursor may enter. The F11
  // search below asks the same rule, so a search cannot write to a cell that is closed for typing.
  g->setFocusRule([](const db::Dataset& row, const std::string& campo) {
    return TControllerFrmLivro::CampoCiapiEditavel(row, campo);
  });
  // F11 on a code column searches its table; a double click opens the record.
  db::Query* qc = &q;
  connect(g, &widgets::DataGrid::searchRequested, this, [this, g, qc] {
    ui::view::acao(this, [this, g, qc] {
      // The search writes to the row, so it needs the book itself to be in edit mode; the state of
      // the detail alone is not asked.
      if (!qry_->editing()) return;
      const std::string campo = campoAtual(*g);
      for (auto [c, t] : {std::pair{"cdfornecedor", "fornecedor"}, {"cdcliente", "cliente"}, {"cddigitado", "produto"}})
        if (campo == c && TControllerFrmLivro::CampoCiapiEditavel(*qc, c)) ui::TRegistro::ButtonEdit(*qc, t, c, false);
    });
  });
  connect(g, &widgets::DataGrid::rowActivated, this, [this, g, qc](db::Bookmark) {
    ui::view::acao(this, [this, g, qc] {
      if (!qc->active() || qc->isEmpty()) return;
      // The controller turns the row and the cell into a table and a code. For a cell that leads
      // nowhere, an empty table or a zero code makes AbrirRegistro do nothing.
      const auto [tabela, codigo] = TControllerFrmLivro::AberturaCiapi(*qc, campoAtual(*g));
      AbrirRegistro(tabela, codigo);
    });
  });
  l->addWidget(g, 1);
  return w;
}

QWidget* Tfrmlivro::paginaAtivo() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  // The instalment rows with their asset's data; only the row's own columns are stored.
  db::Query& q = detalhe(
      "SELECT L.*, A.CDPRODUTO, P.NMPRODUTO, A.NUDOCUMENTO, A.DTEMISSAO, A.VLENTRADA, A.NUSTPIS, A.ALPIS, "
      "A.NUSTCOFINS, A.ALCOFINS, A.CDBCCALCULOCREDITO, A.CDPISCOFINSBEMATIVO, A.CDPISCOFINSBEMORIGEM, "
      "A.CDPISCOFINSBEMUTILIZACAO FROM LP1AATIVOPISCOFINS L LEFT JOIN ATIVOPISCOFINS A ON A.CDEMPRESA=L.CDEMPRESA "
      "AND A.CDATIVOPISCOFINS=L.CDATIVOPISCOFINS LEFT JOIN PRODUTO P ON P.CDEMPRESA=A.CDEMPRESA AND "
      "P.CDPRODUTO=A.CDPRODUTO WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDLP1A=:CDLP1A ORDER BY L.CDLP1AATIVOPISCOFINS",
      "lp1aativopiscofins");
  qryativo_ = &q;
  q.beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  q.afterOpen = [ligados = false](db::Dataset& ds) mutable {
    if (ligados) return;
    ligados = true;
    // Installs four handlers, two for each tax. A new base or rate recalculates the credit of its
    // own tax only: alcofins, for example, leads to a call with `pis` false and leaves the PIS
    // credit as it is.
    for (bool pis : {true, false})
      for (const char* c : pis ? std::array{"vlbasepis", "alpis"} : std::array{"vlbasecofins", "alcofins"})
        ds.onValidate(c, [&ds, pis](db::Field&) { TControllerFrmLivro::RecalcularCreditoAtivo(ds, pis); });
    ds.onValidate("cdproduto", [&ds](db::Field&) { TControllerFrmLivro::ValidarProdutoAtivo(ds); });
  };
  // Puts a column under a shared heading. Like soma it works on a copy, so the two can be nested
  // in the list below; columns of one heading are kept next to each other there.
  auto banda = [](widgets::Column c, const char* b) {
    c.band = b;
    return c;
  };
  l->addWidget(
      grade(q, w, "tbvativo",
            {banda(coluna("cdproduto", "Código"), "Produto"), banda(coluna("nmproduto", "Nome", true), "Produto"),
             banda(coluna("nudocumento", "Número", true), "Documento"),
             banda(coluna("dtemissao", "Emissão", true), "Documento"),
             banda(soma(coluna("vlentrada", "Entrada", true)), "Valores"),
             banda(coluna("nuparcela", "Parcela"), "Valores"), banda(soma(coluna("vldeducao", "Dedução")), "Valores"),
             banda(soma(coluna("vlsaldo", "Saldo")), "Valores"),
             banda(colunaLista("nustpis", "Situação Tributária", "stpis", "nmstpis", "nustpis"), "PIS"),
             banda(soma(coluna("vlbasepis", "Base")), "PIS"), banda(colunaValor("alpis", "Alíquota"), "PIS"),
             banda(soma(coluna("vlpis", "Valor")), "PIS"),
             banda(colunaLista("nustcofins", "Situação Tributária", "stcofins", "nmstcofins", "nustcofins"), "COFINS"),
             banda(soma(coluna("vlbasecofins", "Base")), "COFINS"), banda(colunaValor("alcofins", "Alíquota"), "COFINS"),
             banda(soma(coluna("vlcofins", "Valor")), "COFINS"),
             banda(colunaLista("cdbccalculocredito", "Base Cálculo Crédito", "bccalculocredito"), "Outros"),
             banda(colunaLista("cdpiscofinsbemativo", "Bem Ativo", "piscofinsbemativo"), "Outros"),
             banda(colunaLista("cdpiscofinsbemorigem", "Origem Bem", "piscofinsbemorigem"), "Outros"),
             banda(colunaLista("cdpiscofinsbemutilizacao", "Utilização do Bem", "piscofinsbemutilizacao"), "Outros")},
            false),
      1);
  return w;
}

QWidget* Tfrmlivro::pagina1400() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  db::Query& q = detalhe("SELECT * FROM SPED1400 WHERE CDEMPRESA=:CDEMPRESA AND CDLP1A=:CDLP1A ORDER BY CDSPED1400",
                         "sped1400");
  qry1400_ = &q;
  q.onNewRecord = [this](db::Dataset& ds) {
    novaLinhaRegistro(ds, "sped1400");
    // The amount starts as a default currency value and not as null, so the row has a figure for
    // the footer sum even before one is typed.
    ds.field("vlmensal").setCurrency({});
  };
  q.beforePost = [](db::Dataset& ds) {
    // Validates before set_update, so a row that is refused with an exception is not marked as
    // updated.
    TControllerFrmLivro::Validar1400(ds);
    ui::TRegistro::set_update(ds);
  };
  // "Município" lists each municipality with its state.
  widgets::Column municipio = coluna("cdmunicipio", "Município");
  // The column keeps the address of a lookup dataset that belongs to the shared data module, so
  // this window does not own or free it. The row stores cdmunicipio, while the list shows
  // nmmunicipiosguf.
  municipio.lookup = &persistence::dtmmain().RetornarDataSourceTabela("municipiouf");
  municipio.lookupKey = "cdmunicipio";
  municipio.lookupList = "nmmunicipiosguf";
  l->addWidget(grade(q, w, "tbvsped1400",
                     {colunaLista("cdtpsped1400", "Tipo", "tpsped1400"), municipio,
                      soma(coluna("vlmensal", "Valor Mensal"))},
                     false),
               1);
  return w;
}

QWidget* Tfrmlivro::pagina1601() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  // The supplier table is joined twice because a row can name two suppliers. The aliases end in
  // the role, INSTITUICAO or INTERMEDIADOR, and the validation below relies on the same endings.
  // Left joins keep a row that has only one of them.
  db::Query& q = detalhe(
      "SELECT R.*, FI.NMFORNECEDOR NMFORNECEDORINSTITUICAO, FM.NMFORNECEDOR NMFORNECEDORINTERMEDIADOR FROM R1601 R "
      "LEFT JOIN FORNECEDOR FI ON FI.CDEMPRESA=R.CDEMPRESA AND FI.CDFORNECEDOR=R.CDFORNECEDORINSTITUICAO "
      "LEFT JOIN FORNECEDOR FM ON FM.CDEMPRESA=R.CDEMPRESA AND FM.CDFORNECEDOR=R.CDFORNECEDORINTERMEDIADOR "
      "WHERE R.CDEMPRESA=:CDEMPRESA AND R.CDLP1A=:CDLP1A ORDER BY R.CDR1601",
      "r1601");
  qry1601_ = &q;
  q.onNewRecord = [this](db::Dataset& ds) {
    novaLinhaRegistro(ds, "r1601");
    for (const char* c : {"vlicms", "vliss", "vloutros"}) ds.field(c).setCurrency({});
  };
  // Each supplier code must exist and brings its name.
  q.afterOpen = [ligados = false](db::Dataset& ds) mutable {
    if (ligados) return;
    ligados = true;
    for (const char* papel : {"instituicao", "intermediador"})
      ds.onValidate(std::string("cdfornecedor") + papel, [&ds, papel](db::Field&) {
        // The role is added to the field name, giving cdfornecedorinstituicao, and is also passed
        // on its own as the suffix of that supplier's fields. `papel` points to a string literal,
        // so the handler can keep the pointer after the loop.
        persistence::ValidarFornecedor(ds, std::string("cdfornecedor") + papel, papel);
      });
  };
  q.beforePost = [](db::Dataset& ds) {
    TControllerFrmLivro::Validar1601(ds);
    ui::TRegistro::set_update(ds);
  };
  widgets::DataGrid* g = grade(q, w, "tbvr1601",
                               {coluna("cdfornecedorinstituicao", "Cód Fornec. Instituição"),
                                coluna("cdfornecedorintermediador", "Cód Fornec. Intermediador"),
                                coluna("nmfornecedorinstituicao", "Nome Fornecedor Instituição", true),
                                coluna("nmfornecedorintermediador", "Nome Fornecedor Intermediador", true),
                                soma(coluna("vliss", "Vl ISS")), soma(coluna("vlicms", "Vl ICMS")),
                                soma(coluna("vloutros", "Vl Outros"))},
                               false);
  // F11 on a supplier code opens the supplier search and writes the code chosen.
  connect(g, &widgets::DataGrid::searchRequested, this, [this, g, &q] {
    ui::view::acao(this, [g, &q] {
      const std::string campo = campoAtual(*g);
      // Here the row itself must be in edit or insert mode, unlike the CIAPI page, which asks the
      // book. The field name doubles as the target of the search, so the chosen code goes into the
      // column the user was on.
      if (q.editing() && (campo == "cdfornecedorinstituicao" || campo == "cdfornecedorintermediador"))
        ui::TRegistro::ButtonEdit(q, "fornecedor", campo, false);
    });
  });
  l->addWidget(g, 1);
  return w;
}

QWidget* Tfrmlivro::paginaSintegra() {
  auto* w = new QWidget(this);
  Grade g = grupo("Sintegra", "gbxsintegra", w);
  // The purpose is a field of the book, bound to qry_, so it is stored when the book is saved and
  // comes back with it.
  g.par("Finalidade", lookup(*qry_, "cdfinalidadesintegra", "finalidadesintegra", w));
  auto* l = new QVBoxLayout(w);
  l->addWidget(g.dono);
  botoesArquivos(w, {{"Sintegra", "btnsintegra"}});
  l->addStretch(1);
  return w;
}

QWidget* Tfrmlivro::paginaEfd() {
  // The page holds two kinds of input. The upper group is bound to the book row and is saved with
  // it; the check boxes and dates under "Opções do arquivo" are plain widgets with no field behind
  // them, so they keep their state only while the window lives and do not change with the book.
  auto* w = new QWidget(this);
  Grade g = grupo("EFD ICMS/IPI", "gbxefd", w);
  g.par("Finalidade", lookup(*qry_, "cdfinalidadesped", "finalidadesped", w), 2);
  g.par("Layout K010", lookup(*qry_, "cdtplayoutk010", "tplayoutk010", w), 2);
  g.par("Tipo de Estoque (H005)", lookup(*qry_, "cdtph005", "tph005", w), 2);
  edtfuncionarios_ = campo(*qry_, "nufuncionarios", w);
  g.par("Número de empregados no último dia do período", edtfuncionarios_, 2);
  g.par("Valor da Folha de Pagamento", valor(*qry_, "vlfolhapagamento", w), 2);
  g.par("Valor devido de Cofins", valor(*qry_, "vlcofins", w), 2);
  g.par("Energia Elétrica consumido no período (em kWh)", campo(*qry_, "qtenergia", w), 2);
  // Takes the member pointer by reference, so one call both stores the new box in the member and
  // returns it for the layout. The date helper below works the same way.
  auto nova = [w](QCheckBox*& c, const char* texto, const char* nome) {
    c = new QCheckBox(QString::fromUtf8(texto), w);
    c->setObjectName(nome);
    return c;
  };
  auto* op = new QGroupBox(QString::fromUtf8("Opções do arquivo"), w);
  auto* ol = new QVBoxLayout(op);
  ol->addWidget(nova(ckbduplicata_, "Gerar Contas a Receber de NFE", "ckbduplicata"));
  ol->addWidget(nova(ckbitem_, "Item", "ckbitem"));
  ol->addWidget(nova(ckbservico_, "NF de Serviço", "ckbservico"));
  ol->addWidget(nova(ckbservicoapenas_, "Apenas NF de Serviço", "ckbservicoapenas"));
  auto data = [w](QDateEdit*& d, const char* nome) {
    d = new QDateEdit(w);
    d->setObjectName(nome);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    // The lowest date stands for "no date", since a QDateEdit cannot be empty. Qt shows the
    // special text when the value equals the minimum, and that text must not be an empty string,
    // which would turn the feature off. Code that reads these boxes has to treat 30/12/1899 as not
    // filled in.
    d->setMinimumDate(QDate(1899, 12, 30));
    d->setSpecialValueText(" ");  // the lowest date shows as an empty box
    // Must follow setMinimumDate, as it reads the minimum back to start the box in its empty
    // state.
    d->setDate(d->minimumDate());
    d->setFixedWidth(110);
    return d;
  };
  auto* estoque = new QHBoxLayout();
  estoque->addWidget(nova(ckbestoque_, "Estoque, informe a data se diferente do mês atual", "ckbestoque"));
  estoque->addWidget(data(edtestoque_, "edtestoque"));
  estoque->addStretch(1);
  ol->addLayout(estoque);
  auto* estoque2 = new QHBoxLayout();
  estoque2->addWidget(new QLabel(QString::fromUtf8("Informe a segunda data de estoque a ser enviado"), w));
  estoque2->addWidget(data(edtestoque2_, "edtestoque2"));
  estoque2->addStretch(1);
  ol->addLayout(estoque2);
  auto* l = new QVBoxLayout(w);
  l->addWidget(g.dono);
  l->addWidget(op);
  botoesArquivos(w, {{"SPED", "btnsped"}});
  l->addStretch(1);
  return w;
}

QWidget* Tfrmlivro::paginaPisCofins() {
  auto* w = new QWidget(this);
  Grade g = grupo("EFD PIS/COFINS", "gbxpiscofins", w);
  g.par("Tipo Escrituração", lookup(*qry_, "cdtpescrituracao", "tpescrituracao", w), 2);
  g.par("Indicador Situação Especial", lookup(*qry_, "cdindicadorsituacaoespecial", "indicadorsituacaoespecial", w), 2);
  g.par("Número Recibo Anterior", campo(*qry_, "nureciboanterior", w), 2);
  auto* l = new QVBoxLayout(w);
  l->addWidget(g.dono);
  // Not bound to the book row, unlike the three fields above it: the choice lasts only as long as
  // the window.
  ckbtodasservico_ = new QCheckBox(QString::fromUtf8("Todas as NF de Serviço de Entrada"), w);
  ckbtodasservico_->setObjectName("ckbtodasservico");
  l->addWidget(ckbtodasservico_);
  // Reads a yes/no column of the current company; "S" is the only value that counts as yes, so a
  // different or missing value gives false. The column name is joined into the SQL text, so it
  // must be a fixed name as in the calls below.
  auto empresa = [](const char* coluna) {
    return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                        {{"e", persistence::session().cdempresa()}}) == "S";
  };
  // The two Ct-e entries pass a company flag as their third value, so they depend on how the
  // company is set up. The flags are read once, while the page is built; a change in the company
  // record is seen the next time the window is created.
  botoesArquivos(w, {{"Gerar SPED PIS/COFINS", "btnpiscofins"},
                     {"Gerar SPED PIS/COFINS Ct-e", "btnpiscofinscte", empresa("bospedctepiscofins")},
                     {"Junção SPED ICMS/IPI com Ct-e", "btnjuncaocte", empresa("bospedcte")},
                     {"Gerar SPED PIS/COFINS com arquivo da filial", "btnpiscofinsfilial"}});
  l->addStretch(1);
  return w;
}

}  // namespace orvane::fiscal::view
