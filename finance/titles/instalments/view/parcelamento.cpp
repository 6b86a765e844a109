/*
 * Builds the form for a plan that renegotiates a supplier's payables and holds the rules its
 * fields follow. Three datasets carry the data: the plan itself, the titles entering it and the
 * new titles that replace them. Scrolling to a plan reopens both detail sets by its code, and
 * posting or deleting a detail row recalculates the plan's totals. Generating reads the plan's
 * fields into a record, lets the model split it and writes the result back as rows; processing and
 * undoing go to the model as well. The flag validar_ is shared by the field rules, which do their
 * work only while it is on, so code that fills fields itself turns it off first.
 */
#include "finance/titles/instalments/view/campos_plano.h"
#include "finance/titles/instalments/view/parcelamento.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/instalments/model/parcelamento.h"
#include "finance/titles/instalments/orm/parcelamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "session/classe/sessao.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_autpagto.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The search is by company and code together, and trailing blanks are cut from the name before it
// reaches a field.
std::string nomeFornecedor(std::int64_t cd) {
  return core::trimRight(TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c",
                                         {{"e", session().cdempresa()}, {"c", cd}}));
}
// Asked before nomeFornecedor, so that an unknown code ends in a message and not in a blank name.
bool fornecedorExiste(std::int64_t cd) {
  return TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:c",
                         {{"e", session().cdempresa()}, {"c", cd}}) > 0;
}

// The left joins keep a row even when it has no matching title or supplier. Both dates and the
// supplier's name come from the joined tables, not from the row's own, which is why abrirDetalhes
// has to make them writable.
const char* const kSqlEntrada =
    "SELECT PARCELAMENTOENTRADA.*, AUTPAGTO.DTEMISSAO, AUTPAGTO.DTPRORROGACAO, FORNECEDOR.NMFORNECEDOR "
    "FROM PARCELAMENTOENTRADA LEFT JOIN AUTPAGTO ON AUTPAGTO.CDEMPRESA=PARCELAMENTOENTRADA.CDEMPRESA AND "
    "AUTPAGTO.CDAUTPAGTO=PARCELAMENTOENTRADA.CDAUTPAGTO LEFT JOIN FORNECEDOR ON "
    "FORNECEDOR.CDEMPRESA=PARCELAMENTOENTRADA.CDEMPRESA AND FORNECEDOR.CDFORNECEDOR=PARCELAMENTOENTRADA.CDFORNECEDOR "
    "WHERE PARCELAMENTOENTRADA.CDEMPRESA=:CDEMPRESA AND PARCELAMENTOENTRADA.CDPARCELAMENTO=:CDPARCELAMENTO "
    "ORDER BY PARCELAMENTOENTRADA.CDPARCELAMENTOENTRADA";
// Sorted by due date and then by the row's key, so instalments due on the same day keep a fixed
// order. The status is the joined title's and stays null while no title matches the row.
const char* const kSqlSaida =
    "SELECT PARCELAMENTOSAIDA.*, AUTPAGTO.CDSTAUTPAGTO, CNTCUSTO.NMCNTCUSTO, PLCONTA.NMPLCONTA FROM PARCELAMENTOSAIDA "
    "LEFT JOIN AUTPAGTO ON AUTPAGTO.CDEMPRESA=PARCELAMENTOSAIDA.CDEMPRESA AND "
    "AUTPAGTO.CDAUTPAGTO=PARCELAMENTOSAIDA.CDAUTPAGTO LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=PARCELAMENTOSAIDA.CDEMPRESA "
    "AND CNTCUSTO.CDCNTCUSTO=PARCELAMENTOSAIDA.CDCNTCUSTO LEFT JOIN PLCONTA ON "
    "PLCONTA.CDEMPRESA=PARCELAMENTOSAIDA.CDEMPRESA AND PLCONTA.CDPLCONTA=PARCELAMENTOSAIDA.CDPLCONTA "
    "WHERE PARCELAMENTOSAIDA.CDEMPRESA=:CDEMPRESA AND PARCELAMENTOSAIDA.CDPARCELAMENTO=:CDPARCELAMENTO "
    "ORDER BY PARCELAMENTOSAIDA.DTVENCIMENTO, PARCELAMENTOSAIDA.CDPARCELAMENTOSAIDA";

}  // namespace

// Returns a reference to the static pointer, so the constructor and the destructor can assign
// through the call. It is null until a form registers itself.
Tfrmparcelamento*& Tfrmparcelamento::ativo() {
  static Tfrmparcelamento* f = nullptr;
  return f;
}

// The queries are created before the toolbar, the fields and the grids because all of these are
// bound to them by reference. The handlers are attached afterwards, and concluir() runs once
// everything is in place.
Tfrmparcelamento::Tfrmparcelamento(QWidget* owner)
    : TfrmPlanoTitulos(owner, "frmparcelamento", "Parcelamento", "cdparcelamento", "vlautpagto") {
  // The first form opened keeps the slot; a second one opened meanwhile does not replace it.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // FORNECEDOR is joined twice, as F for the plan's supplier and as F2 for the one the debt is
  // transferred to. The alias NMFORNECEDOR2 keeps the two names apart within one row.
  qry_->setSql(
      "SELECT PARCELAMENTO.*, F.NMFORNECEDOR, F2.NMFORNECEDOR NMFORNECEDOR2, CNTCUSTO.NMCNTCUSTO, PLCONTA.NMPLCONTA "
      "FROM PARCELAMENTO LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=PARCELAMENTO.CDEMPRESA AND "
      "F.CDFORNECEDOR=PARCELAMENTO.CDFORNECEDOR LEFT JOIN FORNECEDOR F2 ON F2.CDEMPRESA=PARCELAMENTO.CDEMPRESA AND "
      "F2.CDFORNECEDOR=PARCELAMENTO.CDFORNECEDOR2 LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=PARCELAMENTO.CDEMPRESA AND "
      "CNTCUSTO.CDCNTCUSTO=PARCELAMENTO.CDCNTCUSTO LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=PARCELAMENTO.CDEMPRESA AND "
      "PLCONTA.CDPLCONTA=PARCELAMENTO.CDPLCONTA WHERE PARCELAMENTO.CDEMPRESA=:CDEMPRESA AND "
      "PARCELAMENTO.CDPARCELAMENTO=:CDPARCELAMENTO");
  qry_->setUpdateTable("parcelamento");
  qryentrada_ = std::make_unique<db::Query>(con);
  qryentrada_->setSql(kSqlEntrada);
  // The select joins other tables, so the table to update is named here along with its key: the
  // company plus the row's own code.
  qryentrada_->setUpdateTable("parcelamentoentrada", "cdempresa;cdparcelamentoentrada");
  qrysaida_ = std::make_unique<db::Query>(con);
  qrysaida_->setSql(kSqlSaida);
  qrysaida_->setUpdateTable("parcelamentosaida", "cdempresa;cdparcelamentosaida");

  QToolBar* tb = barraRegistro();
  // Kept in a local variable because the "Gerar" button between the grids triggers this same
  // action further down.
  QAction* gerar = formplano::acaoBarra(this, tb, "actgerar", "Gerar", nullptr, 3, [this] { actGerarExecute(); });
  actprocessar_ = formplano::acaoBarra(this, tb, "actprocessar", "Processar", "Ctrl+G", 0, [this] { actProcessarExecute(); });
  actdesfazer_ = formplano::acaoBarra(this, tb, "actdesfazer", "Desfazer", nullptr, 0, [this] { actDesfazerExecute(); });
  // The user reports of the plans' form.
  formplano::botaoImprimir(this, tb, {}, 101, "parcelamento", *qry_);
  // Both start hidden and disabled, since which of them applies depends on the status of the
  // loaded plan. atualizarAcoes decides that.
  for (QAction* a : {actprocessar_, actdesfazer_}) {
    a->setVisible(false);
    a->setEnabled(false);
  }

  const Cabecalho cab = criarCabecalho("Parcelamento");
  // Puts the label in the given column and its editor in the next one: row 1, column 2 for
  // "Emissão" places the date editor in column 3.
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
    return l;
  };
  par("Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  par("Fornecedor", codigoBusca(*qry_, "cdfornecedor", this, buscaTabela(*qry_, "fornecedor")), 2, 0);
  QWidget* nm = campo(*qry_, "nmfornecedor", this);
  nm->setProperty("tag", 98);
  cab.grade->addWidget(nm, 2, 2, 1, 4);
  par("Transferir para o Fornecedor", codigoBusca(*qry_, "cdfornecedor2", this, buscaTabela(*qry_, "fornecedor", "2")), 3,
      0);
  QWidget* nm2 = campo(*qry_, "nmfornecedor2", this);
  nm2->setProperty("tag", 98);
  cab.grade->addWidget(nm2, 3, 2, 1, 4);

  // The company's settings show the account and the cost centre.
  const app::TSessao* sessao = app::TSessao::instance();
  // Without a session object both flags are false, and the account and cost centre stay hidden.
  const bool plconta = sessao && sessao->empresa.boplconta == "S";
  const bool cntcusto = sessao && sessao->empresa.bocntcusto == "S";
  QTabWidget* pgc = criarPaginas();
  auto* titulos = new QWidget(pgc);
  titulos->setObjectName("tbstitulos");
  pgc->addTab(titulos, QStringLiteral("Títulos a Negociar"));
  auto* lt = new QVBoxLayout(titulos);
  grdsaida_ = formplano::grade(this, titulos, lt, *qry_, *qrysaida_, "grdsaida",
        {coluna("nuautpagto", "Documento", true), formplano::somada(coluna("vlautpagto", "Valor")), coluna("dtvencimento", "Vencimento"),
         formplano::somenteLeitura(colunaLista("cdstautpagto", "Status", "stautpagto")), colunaLista("cdtpag", "Tipo Pagamento", "tpag"),
         coluna("nucntcusto", "Cód Centro Custo"), coluna("nmcntcusto", "Centro Custo", true),
         coluna("nuplconta", "Cód Plano Contas"), coluna("nmplconta", "Plano Contas", true),
         coluna("dshistorico", "Histórico")},
        "Títulos negociados");
  // The number and the name of an account or a cost centre are shown or hidden together, following
  // the same flags as the plan's own fields below.
  for (const char* c : {"nuplconta", "nmplconta"}) grdsaida_->setColumnVisible(c, plconta);
  for (const char* c : {"nucntcusto", "nmcntcusto"}) grdsaida_->setColumnVisible(c, cntcusto);
  {
    // The plan's own fields between the two grids.
    Grade g = grupo("Parcelamento", "gbxparcelamento", titulos);
    g.par("Desconto", valor(*qry_, "vldesconto", titulos));
    g.par("Acréscimo", valor(*qry_, "vlacrescimo", titulos));
    // The widget is kept in a variable because mostrarPar needs it again, after it has been added
    // to the group, to apply the company's setting.
    QWidget* conta =
        formplano::comNome(titulos, formplano::nivelBusca(*qry_, "nuplconta", "plconta", 2, titulos),
                           campo(*qry_, "nmplconta", titulos));
    g.par("Plano Contas", conta);
    formplano::mostrarPar(conta, plconta);
    QWidget* centro =
        formplano::comNome(titulos, formplano::nivelBusca(*qry_, "nucntcusto", "cntcusto", 0, titulos),
                           campo(*qry_, "nmcntcusto", titulos));
    g.par("Centro Custo", centro);
    formplano::mostrarPar(centro, cntcusto);
    g.par("Nº Parcelas", campo(*qry_, "nuparcela", titulos));
    g.par("Dia Vencimento", campo(*qry_, "nudiavencimento", titulos));
    g.par("Tipo de Pagamento", lookup(*qry_, "cdtpag", "tpag", titulos));
    g.par("Histórico", campo(*qry_, "dshistorico", titulos));
    QWidget* total = valor(*qry_, "vltotal", titulos);
    total->setProperty("tag", 98);
    g.par("Total", total);
    auto* b = new QPushButton(QStringLiteral("Gerar"), titulos);
    b->setObjectName("btngerar");
    // Goes through the toolbar's action, so both ways of generating end in actGerarExecute.
    connect(b, &QPushButton::clicked, gerar, &QAction::trigger);
    g.par("", b);
    lt->addWidget(g.dono);
  }
  grdentrada_ = formplano::grade(this, titulos, lt, *qry_, *qryentrada_, "grdentrada",
        {coluna("cdfornecedor", "Cód Fornecedor"), coluna("nmfornecedor", "Nome Fornecedor", true),
         coluna("nuautpagto", "Documento"), formplano::somada(coluna("vlautpagto", "Valor", true)), coluna("dtemissao", "Emissão", true),
         coluna("dtprorrogacao", "Vencimento", true), formplano::somada(coluna("vltotal", "Valor Atual", true)),
         formplano::somada(coluna("vljuros", "Juros", true))});
  // The column is hidden, but the field is still in use: new rows and accepted titles both write
  // zero to it.
  grdentrada_->setColumnVisible("vljuros", false);
  // F11 in "Documento": the supplier's open payables, several at once.
  connect(grdentrada_, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { buscarTitulos(); }); });
  montarRegistro(pgc, "parcelamento", "Parcelamento", "o");

  // novoPlano has to run first, because the issue date is read right after it. Validation is off
  // while the defaults are written; otherwise the zeros for discount and surcharge would each
  // recalculate the totals.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    novoPlano(ds, "parcelamento", "Parcelamento");
    formplano::SemValidar s(validar_);
    const core::Date hoje = ds.field("dtemissao").asDate();
    for (const char* c : {"vlentrada", "vlsaida", "vldesconto", "vljuros", "vltotal", "vlacrescimo"})
      ds.field(c).setCurrency(Currency());
    ds.field("nuparcela").setInteger(1);
    // The due day defaults to the day of the issue date: a plan issued on the 17th proposes day
    // 17.
    ds.field("nudiavencimento").setInteger(hoje.civil().day);
    // With no supplier remembered, the first code entered counts as a change and is checked.
    fornecedorAtual_ = 0;
  };
  // Opens the details on -1, the code used here for "no plan", so the rows of the plan shown
  // before do not stay in the grids of the new one.
  qry_->beforeInsert = [this](db::Dataset&) { abrirDetalhes(-1); };
  qry_->beforePost = [this](db::Dataset& ds) {
    // The focus is moved before the throw, as nothing after the throw would run.
    if (formplano::nulo(ds, "cdfornecedor")) {
      if (tela().has("cdfornecedor")) tela().setFocus("cdfornecedor");
      throw core::ValidationError("fornecedor é um campo obrigatório.", "cdfornecedor");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  // Entering the same supplier again returns early and keeps the titles. An unknown code throws
  // before anything is changed. With supplier 12 and three titles in the grid, typing 12 leaves
  // them alone, while typing 15 or clearing the field removes all three, because they are payables
  // of supplier 12.
  qry_->onValidate("cdfornecedor", [this](db::Field& f) {
    if (!validar_) return;
    const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
    if (cd == fornecedorAtual_) return;
    if (cd != 0 && !fornecedorExiste(cd))
      throw core::ValidationError("Código " + core::formatInt(cd) + " inexistente na tabela Fornecedor", "cdfornecedor");
    fornecedorAtual_ = cd;
    formplano::SemValidar s(validar_);
    qry_->field("nmfornecedor").setString(cd ? nomeFornecedor(cd) : std::string());
    // The titles entering belong to the plan's supplier.
    while (!qryentrada_->isEmpty()) {
      // Each deletion shortens the set, so the loop goes back to the first row until none is left.
      qryentrada_->first();
      qryentrada_->deleteRecord();
    }
    // Needed for the case where the grid was already empty and no deletion triggered a
    // recalculation.
    AtualizarTotais();
  });
  // An empty code is allowed and only clears the name, since the transfer is optional. A code that
  // is given must exist and differ from the plan's supplier, and the name is written only after
  // both checks pass.
  qry_->onValidate("cdfornecedor2", [this](db::Field& f) {
    if (!validar_) return;
    const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
    formplano::SemValidar s(validar_);
    if (cd == 0) {
      qry_->field("nmfornecedor2").setNull();
      return;
    }
    if (!fornecedorExiste(cd))
      throw core::ValidationError("Código " + core::formatInt(cd) + " inexistente na tabela Fornecedor", "cdfornecedor2");
    if (cd == formplano::inteiro(*qry_, "cdfornecedor"))
      throw core::ValidationError("Fornecedor da transferência não pode ser o mesmo fornecedor do parcelamento.",
                                  "cdfornecedor2");
    qry_->field("nmfornecedor2").setString(nomeFornecedor(cd));
  });
  // The same level rule is attached to the plan and to the instalment rows, for the account and
  // for the cost centre, so a number is treated alike in either place.
  formplano::regraNivel(validar_, *qry_, "nuplconta", "plconta", "cdplconta", "nmplconta", "Plano Contas");
  formplano::regraNivel(validar_, *qrysaida_, "nuplconta", "plconta", "cdplconta", "nmplconta", "Plano Contas");
  formplano::regraNivel(validar_, *qry_, "nucntcusto", "cntcusto", "cdcntcusto", "nmcntcusto", "Centro Custo");
  formplano::regraNivel(validar_, *qrysaida_, "nucntcusto", "cntcusto", "cdcntcusto", "nmcntcusto", "Centro Custo");
  for (const char* c : {"vldesconto", "vlacrescimo"})
    qry_->onChange(c, [this](db::Field&) {
      // The check on validar_ keeps the defaults of a new plan from starting a recalculation.
      if (validar_) AtualizarTotais();
    });
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
}

// Clears the slot only when this form holds it, so closing a second form leaves the first one
// registered.
Tfrmparcelamento::~Tfrmparcelamento() {
  if (ativo() == this) ativo() = nullptr;
}

// Both detail sets are reopened with the same plan code. The joined columns are made writable
// after that because the rules fill them on screen: aceitarTitulo writes the dates, and the
// supplier rule writes the name.
void Tfrmparcelamento::abrirDetalhes(std::int64_t cd) {
  formplano::abrirDetalhes({qryentrada_.get(), qrysaida_.get()}, "CDPARCELAMENTO", cd);
  for (const char* c : {"dtemissao", "dtprorrogacao", "nmfornecedor"})
    if (qryentrada_->hasField(c)) qryentrada_->setReadOnly(c, false);
  for (const char* c : {"cdstautpagto", "nmcntcusto", "nmplconta"})
    if (qrysaida_->hasField(c)) qrysaida_->setReadOnly(c, false);
}

// New detail rows take the company and the plan's code from here, and that code is what
// abrirDetalhes later finds them by. The key is generated when the row is appended, not when it is
// posted.
void Tfrmparcelamento::regrasDetalhes() {
  qryentrada_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdparcelamentoentrada").setInt64(persistence::TGerar::GerarCodigo("parcelamentoentrada"));
    ds.field("cdparcelamento").setInt64(codigoAtual());
    // buscarTitulos depends on this default: it appends a row to an empty grid and then reads the
    // supplier from that row. If the plan has no supplier, the field is left unset.
    if (const std::int64_t f = formplano::inteiro(*qry_, "cdfornecedor")) ds.field("cdfornecedor").setInt64(f);
    ds.field("vljuros").setCurrency(Currency());
    ui::TRegistro::set_insert(ds);
  };
  qrysaida_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdparcelamentosaida").setInt64(persistence::TGerar::GerarCodigo("parcelamentosaida"));
    ds.field("cdparcelamento").setInt64(codigoAtual());
    // Uses the server's date, so a wrong clock on the workstation does not affect the default.
    ds.field("dtvencimento").setDate(core::Date(session().serverTimestamp()));
    ui::TRegistro::set_insert(ds);
  };
  qryentrada_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // A due date is required and may equal the issue date but not precede it: for a plan issued on
  // 10 March, 10 March passes and 9 March is refused. The comparison is skipped while the plan has
  // no issue date.
  qrysaida_->beforePost = [this](db::Dataset& ds) {
    if (formplano::nulo(ds, "dtvencimento"))
      throw core::ValidationError("data de vencimento é um campo obrigatório.", "dtvencimento");
    if (!formplano::nulo(*qry_, "dtemissao") && ds.field("dtvencimento").asDate() < qry_->field("dtemissao").asDate())
      throw core::ValidationError("Data vencimento não pode ser menor do que a data de Emissão.", "dtvencimento");
    ui::TRegistro::set_update(ds);
  };
  qryentrada_->onValidate("cdfornecedor", [this](db::Field& f) {
    if (!validar_) return;
    // Writing the name must not set off further rules, so validation stays off until the handler
    // ends.
    formplano::SemValidar s(validar_);
    const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
    if (cd == 0) {
      qryentrada_->field("nmfornecedor").setNull();
      return;
    }
    if (!fornecedorExiste(cd))
      throw core::ValidationError("Código do Fornecedor " + core::formatInt(cd) + " inexistente.", "cdfornecedor");
    qryentrada_->field("nmfornecedor").setString(nomeFornecedor(cd));
  });
  // Turns the document typed by the user into a title code. A negative result aborts the entry;
  // zero or more goes on to aceitarTitulo, which fills the rest of the row.
  qryentrada_->onValidate("nuautpagto", [this](db::Field& f) {
    if (!validar_) return;
    const std::string nu = f.isNull() ? std::string() : core::trimBlanks(f.asString());
    const std::int64_t cd = ui::TfrmSelecionarEntrada::GetCdAutpagto(nu);
    if (cd < 0) throw core::Abort();
    aceitarTitulo(static_cast<std::int32_t>(cd));
  });
  // The totals depend on both grids, so posting or deleting in either one recalculates them.
  qryentrada_->afterPost = [this](db::Dataset&) { AtualizarTotais(); };
  qryentrada_->afterDelete = [this](db::Dataset&) { AtualizarTotais(); };
  qrysaida_->afterPost = [this](db::Dataset&) { AtualizarTotais(); };
  qrysaida_->afterDelete = [this](db::Dataset&) { AtualizarTotais(); };
}

// Fills the current entering row from a title. ConferirEntrada runs before the first write, so a
// title it refuses with an exception leaves the row as it was.
void Tfrmparcelamento::aceitarTitulo(std::int32_t cd) {
  db::Dataset& e = *qryentrada_;
  // Only a positive code is looked for among the rows; zero stands for no title and can occur more
  // than once.
  const bool repetido = cd > 0 && ui::TRegistro::existe_campo_repetido(e, "cdautpagto", core::formatInt(cd));
  const plano::TituloEntrada t = plano::ConferirEntrada(cd, formplano::inteiro(e, "cdfornecedor"), repetido);
  // Without this, writing nuautpagto below would fire its own rule, which calls this method again.
  formplano::SemValidar s(validar_);
  e.field("cdautpagto").setInt64(t.cdautpagto);
  e.field("nuautpagto").setString(t.nuautpagto);
  // The row enters with the title's open balance and no interest, so the current value starts
  // equal to it: a balance of 250.00 gives 250.00, 0.00 and 250.00.
  e.field("vlautpagto").setCurrency(t.vlsaldo);
  e.field("vljuros").setCurrency(Currency());
  e.field("vltotal").setCurrency(t.vlsaldo);
  if (!t.dtemissao.isEmpty()) e.field("dtemissao").setDate(t.dtemissao);
  if (!t.dtprorrogacao.isEmpty()) e.field("dtprorrogacao").setDate(t.dtprorrogacao);
  // The plan takes the first title's account, cost centre and payment means it lacks.
  if (qry_->editing()) {
    // Switched on for the two level numbers, so the rules attached by regraNivel run for a copied
    // number just as for a typed one. It is switched off again for the field that follows.
    validar_ = true;
    // Only an empty field is filled, and each is judged separately: if the first title has an
    // account but no cost centre, the second may still supply the cost centre without touching the
    // account.
    if (formplano::nulo(*qry_, "nucntcusto") && !t.nucntcusto.empty()) qry_->field("nucntcusto").setString(t.nucntcusto);
    if (formplano::nulo(*qry_, "nuplconta") && !t.nuplconta.empty()) qry_->field("nuplconta").setString(t.nuplconta);
    validar_ = false;
    if (formplano::nulo(*qry_, "cdtpag") && t.cdtpag) qry_->field("cdtpag").setInt64(t.cdtpag);
  }
}

// Does nothing unless the plan is being edited. The search is limited to the supplier of the
// current row, which for a freshly appended row is the plan's.
void Tfrmparcelamento::buscarTitulos() {
  if (!qry_->editing()) return;
  db::Dataset& e = *qryentrada_;
  if (e.isEmpty() && !e.editing()) e.append();
  const std::int64_t fornecedor = formplano::inteiro(e, "cdfornecedor");
  if (fornecedor == 0) throw core::ValidationError("Informe o fornecedor antes de continuar.", "cdfornecedor");
  const std::string texto = ui::view::LocalizarAutPagtosTexto(core::formatInt(fornecedor), "1");
  bool primeiro = true;
  // The search returns title codes separated by line breaks. Carriage returns become line feeds
  // and empty pieces are skipped, so "101\r\n102" splits into "101", "" and "102" and yields two
  // titles.
  for (std::string l : core::split(core::replaceAll(texto, "\r", "\n"), '\n')) {
    l = core::trimBlanks(l);
    if (l.empty()) continue;
    // The first code goes into the current row and each further one into a new row. Choosing three
    // titles therefore fills the current row and appends two.
    if (!primeiro) {
      e.checkBrowseMode();
      e.append();
      // Keeps the supplier that was searched for, even when the first row's supplier differs from
      // the plan's default.
      e.field("cdfornecedor").setInt64(fornecedor);
    }
    if (!e.editing()) e.edit();
    aceitarTitulo(static_cast<std::int32_t>(core::parseInt64(l)));
    primeiro = false;
  }
  // If nothing was chosen, the current row is left in whatever state it was, including one just
  // appended.
  if (!primeiro) e.checkBrowseMode();
  AtualizarTotais();
}

// Stops without generating when limparSaidas returns false. Otherwise the values are read from the
// dataset, so edits not yet saved take part in the split.
void Tfrmparcelamento::actGerarExecute() {
  if (!limparSaidas()) return;
  TParcelamento p;
  p.cdempresa = session().cdempresa();
  p.cdparcelamento = static_cast<std::int32_t>(codigoAtual());
  p.cdfornecedor = formplano::inteiro(*qry_, "cdfornecedor");
  // A missing issue date is passed on as an empty date, without reading the null field.
  p.dtemissao = formplano::nulo(*qry_, "dtemissao") ? core::Date() : qry_->field("dtemissao").asDate();
  p.vltotal = formplano::valor(*qry_, "vltotal");
  p.nuparcela = static_cast<std::int32_t>(formplano::inteiro(*qry_, "nuparcela"));
  p.nudiavencimento = static_cast<std::int32_t>(formplano::inteiro(*qry_, "nudiavencimento"));
  p.nuplconta = formplano::texto(*qry_, "nuplconta");
  p.nucntcusto = formplano::texto(*qry_, "nucntcusto");
  p.cdplconta = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdplconta"));
  p.cdcntcusto = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdcntcusto"));
  p.cdtpcobranca = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdtpcobranca"));
  p.dshistorico = formplano::texto(*qry_, "dshistorico");
  // The model puts the instalments into p itself, so the rows can be written only after this call.
  plano::Gerar(p);
  // The callback supplies the two values whose column names belong to this kind of plan: the row's
  // key and its amount.
  gravarSaidas(p.parcelamentosaida.items, [](db::Dataset& m, const auto& r) {
    m.field("cdparcelamentosaida").setInt64(r.cdparcelamentosaida);
    m.field("vlautpagto").setCurrency(r.vlautpagto);
  });
}

// Processing and undoing share rodarPlano and the same reader; only the step applied to the plan
// differs.
void Tfrmparcelamento::actProcessarExecute() { rodarPlano<TParcelamento>(plano::Ler, plano::Processar); }

void Tfrmparcelamento::actDesfazerExecute() { rodarPlano<TParcelamento>(plano::Ler, plano::Desfazer); }

// An insert is skipped because beforeInsert has already emptied the details. For other records a
// code of zero or less opens the details on -1, which shows none.
void Tfrmparcelamento::registroMudou() {
  if (qry_->state() == db::Dataset::State::Insert) return;
  const std::int64_t cd = codigoAtual();
  abrirDetalhes(cd > 0 ? cd : -1);
  // Remembers the stored supplier, so that confirming the same code later does not delete the
  // plan's titles.
  fornecedorAtual_ = cd > 0 ? formplano::inteiro(*qry_, "cdfornecedor") : 0;
  atualizarAcoes();
}

// The actions depend on a saved plan that is not being edited, and then on its status: "S" in
// boalterar offers processing and "N" offers undoing. In any other case the text stays empty and
// neither applies, and outside browsing the status is not even queried.
void Tfrmparcelamento::atualizarAcoes() {
  const std::int64_t cd = codigoAtual();
  const bool navegando = cd > 0 && !qry_->editing();
  std::string boalterar;
  if (navegando)
    boalterar = core::trimRight(TGetSQL::getStr("select boalterar from stparcelamento where cdstparcelamento=:s",
                                                {{"s", formplano::inteiro(*qry_, "cdstparcelamento")}}));
  const bool desfazer = navegando && boalterar == "N";
  // PodeDesfazer is called only when undoing applies, thanks to the short circuit. A browsed plan
  // 40 with "N" passes false, true and the answer for 40; with "S" it passes true, false, false
  // and the model is not asked.
  mostrarAcoesPlano(navegando && boalterar == "S", desfazer,
                    desfazer && plano::PodeDesfazer(static_cast<std::int32_t>(cd)));
}

}  // namespace orvane::finance::view
