/*
 * Shows the moves of one bank account over a period as a grid with a closing balance, and starts
 * the operations on them: new move, edit, delete, copy, transfer, advances, opening and closing
 * the cash day, and printing. The controller c_ holds the account, the period and the rows;
 * Carregar copies them into a dataset the grid displays, so a grid position doubles as an index
 * into c_.linhas(). Scrolling to another move refills its settlements first and then the enabled
 * state of the actions, which depends on them. The flag carregando_ silences the widget and
 * dataset handlers while the code itself fills them. Operations that change data end in a new
 * Carregar instead of patching rows.
 */
#include "finance/bank/moves/view/caixa.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "finance/bank/moves/view/dialogos.h"
#include "finance/bank/statements/view/conciliacao.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/containers.h"
#include "platform/widgets/datagrid.h"
#include "platform/os/system.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/search/view/localizar_banco.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// An empty date becomes an invalid QDate. QDateEdit ignores an invalid date in setDate, so the
// field then keeps what it was showing.
QDate paraQDateCx(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}
// The inverse of paraQDateCx: an invalid QDate gives the empty core::Date, which the controller
// receives as the period limit.
core::Date deQDateCx(const QDate& d) {
  return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date();
}
// Display text only: "S" and "P" have their own words and any other value, including an empty one,
// reads as not reconciled. Decisions such as the one in editar test the raw code in c_.linhas(),
// not this text.
std::string conciliacaoCx(const std::string& bo) {
  return bo == "S" ? "Conciliado" : bo == "P" ? "Pré-Conciliado" : "Não conciliado";
}

// One entry serves twice in montar, as a dataset field and as a grid column, so the two cannot
// drift apart.
struct ColunaCx {
  const char* campo;
  const char* titulo;
  int largura;  // pixels: the text columns are sized for what they hold, not for their 200 characters
};
// The order here is the order of the columns on screen. The names must match the ones Carregar
// writes, and a name beginning with "VL" is treated as money in both the dataset and the grid.
constexpr ColunaCx kColunasCx[] = {
    {"CDMOVBANCARIO", "Código", 70},    {"DTEMISSAO", "Data", 90},       {"NUMOVBANCARIO", "Cheque", 90},
    {"BOCONCILIADO", "Conciliação", 110}, {"NMMOVIMENTACAO", "Tipo", 170}, {"DSHISTORICO", "Histórico", 320},
    {"VLPAGAMENTO", "Débito", 110},     {"VLDEPOSITO", "Crédito", 110},  {"VLSALDO", "Saldo", 110},
    {"CAIXA", "Status Caixa", 100}};

}  // namespace

// montar runs first because the lines after it use the widgets it creates. The account and dates
// are then set under carregando_, so the change handlers stay quiet and the rows are loaded once,
// by the Carregar at the end.
Tfrmcaixafinanceiro::Tfrmcaixafinanceiro(QWidget* parent)
    : RecordFormWindow(parent, "frmcaixafinanceiro", "Caixa Financeiro") {
  semRegistro();
  montar();
  c_.Abrir();
  carregando_ = true;
  // The blank entry carries code 0, which the rest of the window reads as "no account chosen".
  conta_->addItem(QString(), 0);
  for (const auto& k : c_.contas()) conta_->addItem(QString::fromStdString(k.nmconta), k.cdconta);
  // findData gives -1 when the controller's account is not in the list; the blank entry at index 0
  // is selected then.
  const int i = conta_->findData(c_.cdconta);
  conta_->setCurrentIndex(i < 0 ? 0 : i);
  dti_->setDate(paraQDateCx(c_.dtinicio));
  dtf_->setDate(paraQDateCx(c_.dtfim));
  carregando_ = false;
  ui::view::acao(this, [this] { Carregar(); });
  // The slot is taken only when free: a second window opened while the first is registered does
  // not displace it.
  if (!ativo()) ativo() = this;
}

// Clears the slot only if it points at this window, so closing an unregistered window leaves the
// registered one reachable and no dangling pointer stays behind.
Tfrmcaixafinanceiro::~Tfrmcaixafinanceiro() {
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the static pointer, which lets the constructor and destructor assign to
// the slot as well as read it. It is null until a window registers.
Tfrmcaixafinanceiro*& Tfrmcaixafinanceiro::ativo() {
  static Tfrmcaixafinanceiro* p = nullptr;
  return p;
}

// Creates an action and files it in acoes_ under its name, the key by which the toolbar, the menus
// and atualizarAcoes find it later. The work runs through ui::view::acao. An empty function yields
// a disabled action marked "Pendente".
QAction* Tfrmcaixafinanceiro::criar(const std::string& nome, const QString& caption, const QString& atalho,
                                    std::function<void()> fazer) {
  auto* a = new QAction(caption, this);
  a->setObjectName(QString::fromStdString(nome));
  if (!atalho.isEmpty()) a->setShortcut(QKeySequence(atalho));
  // The shortcut works while the focus is in this window or one of its children, so the same keys
  // in another window of the application do not become ambiguous with it.
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Attaching the action to the window keeps its shortcut alive even when it is in no menu or
  // toolbar, as with "actdetail" and "actcaixa".
  addAction(a);
  if (fazer) {
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  } else {
    a->setEnabled(false);
    a->setToolTip(QStringLiteral("Pendente"));
  }
  acoes_[nome] = a;
  return a;
}

// Builds the window in dependency order: a dataset gets its fields before the grid that reads it,
// and the actions exist before the menus look them up. No rows are loaded here; Carregar does that
// once the constructor has set the filters.
void Tfrmcaixafinanceiro::montar() {
  QVBoxLayout* raiz = this->raiz();
  barra_ = barraRegistro();
  auto* filtro = new QHBoxLayout;
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  dti_ = new QDateEdit(this);
  dti_->setObjectName(QStringLiteral("edtdti"));
  dti_->setCalendarPopup(true);
  dtf_ = new QDateEdit(this);
  dtf_->setObjectName(QStringLiteral("edtdtf"));
  dtf_->setCalendarPopup(true);
  filtro->addWidget(new QLabel(QStringLiteral("Conta"), this));
  filtro->addWidget(conta_, 1);
  filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
  filtro->addWidget(dti_);
  filtro->addWidget(dtf_);
  raiz->addLayout(filtro);

  qry_ = std::make_unique<db::Dataset>();
  qry_->name = "qry";
  std::vector<db::FieldDef> defs;
  for (const ColunaCx& c : kColunasCx) {
    const std::string campo = c.campo;
    // rfind with position 0 can match only at the start, so this is a prefix test: "VLSALDO"
    // becomes a numeric field with 4 decimals. "CDMOVBANCARIO" is an integer, "DTEMISSAO" a date,
    // and the remaining names are text.
    db::FieldDef d = campo.rfind("VL", 0) == 0        ? db::FieldDef::numeric(campo, 4)
                     : campo == "CDMOVBANCARIO"       ? db::FieldDef::of(campo, db::FieldType::Integer)
                     : campo == "DTEMISSAO"           ? db::FieldDef::of(campo, db::FieldType::Date)
                                                      : db::FieldDef::text(campo, 200);
    d.displayName = c.titulo;
    defs.push_back(d);
  }
  // The statement line a move is reconciled with (not a column).
  defs.push_back(db::FieldDef::of("CDEXTRATO", db::FieldType::Integer));
  qry_->defineFields(defs);
  qry_->open();
  // Two pages: the bank moves, and their reconciliation with the statement.
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("pgc"));
  auto* pgCaixa = new QWidget(paginas_);
  pgCaixa->setObjectName(QStringLiteral("tbscaixa"));
  auto* lCaixa = new QVBoxLayout(pgCaixa);
  lCaixa->setContentsMargins(0, 0, 0, 0);
  paginas_->addTab(pgCaixa, QStringLiteral("Caixa"));
  raiz->addWidget(paginas_, 1);
  grade_ = new widgets::DataGrid(*qry_, pgCaixa);
  grade_->setObjectName(QStringLiteral("grd"));
  std::vector<widgets::Column> cols;
  for (const ColunaCx& c : kColunasCx) {
    widgets::Column col;
    col.field = c.campo;
    col.caption = c.titulo;
    col.readOnly = true;
    col.width = c.largura;
    if (std::string(c.campo).rfind("VL", 0) == 0) col.mask = "###,###,##0.00";
    if (std::string(c.campo) == "VLSALDO") {
      col.footer = widgets::Summary::Max;  // its value is the form's: the closing balance
      col.footerMask = "R$ ,0.00;-R$ ,0.00";
    }
    cols.push_back(col);
  }
  grade_->setColumns(cols);
  grade_->setReadOnly(true);
  grade_->setMultiSelect(true);
  // Under "Saldo" the closing balance of the period.
  grade_->setFooterVisible(true);
  // The closing balance in blue when positive, in red when negative.
  grade_->setFooterStyle([](const std::string& coluna, const core::Value& v) {
    widgets::RowStyle st;
    const core::Currency* saldo = std::get_if<core::Currency>(&v);
    // A zero balance, or a value that is not a Currency (the footer is empty without an account),
    // keeps the default style. So 0.00 is neither blue nor red.
    if (coluna != "VLSALDO" || !saldo || *saldo == core::Currency()) return st;
    st.color = *saldo > core::Currency() ? 0xFF0000u : 0x0000FFu;  // 0x00BBGGRR
    st.bold = true;
    return st;
  });
  grade_->setFooterValue("VLSALDO", [this]() -> std::optional<core::Value> {
    // Without an account the footer shows an empty value instead of a balance of zero.
    if (!c_.cdconta) return core::Value();
    return core::Value(c_.saldoFinal());
  });
  // Money in blue and bold, money out in red and bold, a negative balance in
  // red, a closed cash day in blue.
  grade_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle st) {
    constexpr unsigned azul = 0xFF0000, vermelho = 0x0000FF;  // 0x00BBGGRR
    // A null amount counts as zero, so an unfilled field takes no colour.
    auto valor = [&](const char* f) { return row.field(f).isNull() ? core::Currency() : row.field(f).asCurrency(); };
    // The chain picks a colour for the one cell being drawn, and only a matched branch goes on to
    // the bold below. A deposit of 150.00 turns blue and bold; a payment of 0.00 fails each test
    // and returns the style it came with. The cash status is trimmed before the comparison, so
    // surrounding blanks do not matter.
    if (campo == "VLDEPOSITO" && valor("VLDEPOSITO") != core::Currency()) st.color = azul;
    else if (campo == "VLPAGAMENTO" && valor("VLPAGAMENTO") != core::Currency()) st.color = vermelho;
    else if (campo == "VLSALDO" && valor("VLSALDO") > core::Currency()) st.color = azul;
    else if (campo == "VLSALDO" && valor("VLSALDO") < core::Currency()) st.color = vermelho;
    else if (campo == "CAIXA" && core::trimBlanks(row.field("CAIXA").asString()) == "FECHADO") st.color = azul;
    else return st;
    st.bold = true;
    return st;
  });
  grade_->setInteraction(&session().interaction());
  lCaixa->addWidget(grade_, 1);
  // The statement lines reconciled with each move ("Extrato Agregado").
  qryextratoview_ = std::make_unique<db::Dataset>();
  qryextratoview_->name = "qryextratoview";
  // CDMOVBANCARIO repeats the code of the owning move on each statement line; the grid's detail
  // link is made on it. It and CDEXTRATO are not shown as columns.
  qryextratoview_->defineFields({db::FieldDef::of("CDMOVBANCARIO", db::FieldType::Integer),
                                 db::FieldDef::of("CDEXTRATO", db::FieldType::Integer),
                                 db::FieldDef::of("DTEMISSAO", db::FieldType::Date), db::FieldDef::text("NUEXTRATO", 20),
                                 db::FieldDef::text("NMTPEXTRATO", 100), db::FieldDef::text("NMCATEXTRATO", 100),
                                 db::FieldDef::numeric("VLPAGAMENTO", 4), db::FieldDef::numeric("VLDEPOSITO", 4),
                                 db::FieldDef::numeric("VLSALDO", 4)});
  qryextratoview_->open();
  {
    std::vector<widgets::Column> linhas;
    for (auto [campo, titulo] : {std::pair{"DTEMISSAO", "Data"}, std::pair{"NUEXTRATO", "Documento"},
                                 std::pair{"NMTPEXTRATO", "Tipo"}, std::pair{"NMCATEXTRATO", "Categoria"},
                                 std::pair{"VLPAGAMENTO", "Pagamento"}, std::pair{"VLDEPOSITO", "Depósito"},
                                 std::pair{"VLSALDO", "Saldo"}}) {
      widgets::Column c;
      c.field = campo;
      c.caption = titulo;
      c.readOnly = true;
      if (std::string(campo).rfind("VL", 0) == 0) c.mask = "###,###,##0.00";
      linhas.push_back(c);
    }
    // Joins the lines to the main rows by equal CDMOVBANCARIO. carregarExtratoAgregado fills this
    // dataset and decides which rows stand expanded.
    grade_->setDetail(*qryextratoview_, "CDMOVBANCARIO", "CDMOVBANCARIO", linhas);
  }
  // The titles the focused move received or paid.
  detalhe_ = new QWidget(pgCaixa);
  detalhe_->setObjectName(QStringLiteral("pnldetalhe"));
  auto* lDetalhe = new QVBoxLayout(detalhe_);
  lDetalhe->setContentsMargins(0, 0, 0, 0);
  lbldetalhe_ = new QLabel(detalhe_);
  lbldetalhe_->setObjectName(QStringLiteral("lbldetalhe"));
  lbldetalhe_->hide();
  abasdetalhe_ = new QTabWidget(detalhe_);
  abasdetalhe_->setObjectName(QStringLiteral("pgcdetalhe"));
  lDetalhe->addWidget(abasdetalhe_, 1);
  // This page and the information page below are created once but not added to the tabs here;
  // carregarBaixas inserts the one that suits the focused move.
  pgbaixa_ = new QWidget(abasdetalhe_);
  pgbaixa_->setObjectName(QStringLiteral("tbsbaixa"));
  auto* lBaixa = new QVBoxLayout(pgbaixa_);
  lBaixa->setContentsMargins(0, 0, 0, 0);
  pginfo_ = new QWidget(abasdetalhe_);
  pginfo_->setObjectName(QStringLiteral("tbsinfo"));
  info_ = new QLabel(pginfo_);
  info_->setObjectName(QStringLiteral("lblinfo"));
  // The label shows text taken from records. As plain text, a "<" in a description is displayed
  // instead of being read as markup.
  info_->setTextFormat(Qt::PlainText);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  (new QVBoxLayout(pginfo_))->addWidget(info_, 1);
  qrybaixa_ = std::make_unique<db::Dataset>();
  qrybaixa_->name = "qrybaixa";
  // CDBAIXA and CDAUTPAGTO have no column: they are kept on the row because depositoIdentificado
  // needs them to identify the settlement.
  std::vector<db::FieldDef> campos{db::FieldDef::of("CDBAIXA", db::FieldType::Integer),
                                   db::FieldDef::of("CDDUPLICATA", db::FieldType::Integer),
                                   db::FieldDef::of("CDAUTPAGTO", db::FieldType::Integer), db::FieldDef::text("TITULO", 100),
                                   db::FieldDef::text("PESSOA", 100), db::FieldDef::text("DSHISTORICO", 250),
                                   db::FieldDef::of("DTEMISSAO", db::FieldType::Date),
                                   db::FieldDef::of("DTVENCIMENTO", db::FieldType::Date)};
  for (const char* v : {"VLBAIXA", "VLMULTA", "VLJURO", "VLDESCONTO", "VLABATIMENTO", "VLDEVOLUCAO", "VLTAXA",
                        "VLJUROSANTECIPACAO", "VLLIQUIDO"})
    campos.push_back(db::FieldDef::numeric(v, 4));
  qrybaixa_->defineFields(campos);
  qrybaixa_->open();
  grdbaixa_ = new widgets::DataGrid(*qrybaixa_, pgbaixa_);
  grdbaixa_->setObjectName(QStringLiteral("grdbaixa"));
  {
    std::vector<widgets::Column> cols;
    // The caption "Cliente" and the presence of the "Taxa" and "Juros Antecipação" columns are
    // only the starting state; carregarBaixas adapts them to receivables or payables.
    for (auto [campo, titulo] :
         {std::pair{"TITULO", "Título"}, std::pair{"PESSOA", "Cliente"}, std::pair{"DSHISTORICO", "Histórico"},
          std::pair{"DTEMISSAO", "Dt Emissão"}, std::pair{"DTVENCIMENTO", "Dt Vencimento"}, std::pair{"VLBAIXA", "Baixa"},
          std::pair{"VLMULTA", "Multa"}, std::pair{"VLJURO", "Juros"}, std::pair{"VLDESCONTO", "Desconto"},
          std::pair{"VLABATIMENTO", "Abatimento"}, std::pair{"VLDEVOLUCAO", "Devolução"}, std::pair{"VLTAXA", "Taxa"},
          std::pair{"VLJUROSANTECIPACAO", "Juros Antecipação"}, std::pair{"VLLIQUIDO", "Líquido"}}) {
      widgets::Column c;
      c.field = campo;
      c.caption = titulo;
      c.readOnly = true;
      if (std::string(campo).rfind("VL", 0) == 0) c.mask = "###,###,##0.00";
      cols.push_back(c);
    }
    grdbaixa_->setColumns(cols);
  }
  grdbaixa_->setReadOnly(true);
  grdbaixa_->setInteraction(&session().interaction());
  lBaixa->addWidget(grdbaixa_, 1);
  detalhe_->setVisible(false);
  lCaixa->addWidget(detalhe_);
  saldo_ = new QLabel(this);
  saldo_->setObjectName(QStringLiteral("lblsaldofinal"));
  saldo_->setAlignment(Qt::AlignRight);
  raiz->addWidget(saldo_);
  conciliacao_ = new TfrmConciliacao(*this, paginas_);
  // Must remain the second page: the handler below, Carregar and "actconciliacao" address it as
  // index 1.
  paginas_->addTab(conciliacao_, QStringLiteral("Conciliação"));
  // The reconciliation is loaded when its page is opened, so it costs nothing while the user stays
  // on the moves. If the page is already open, Carregar refreshes it instead.
  connect(paginas_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1 && !carregando_) ui::view::acao(this, [this] { conciliacao_->Carregar(); });
  });

  // The cash box actions, with their captions and shortcuts.
  auto mensagem = [](const char* texto) { session().interaction().inform(texto); };
  criar("actmovbancario", QStringLiteral("Movimento Caixa"), QStringLiteral("Ctrl+N"), [this] {
    // Code 0 stands for a move that does not exist yet; editar passes a real code in the same
    // place. The rows are reloaded only when the dialog reports success.
    if (Tfrmmovbancario::Gerar_movimento("novo", c_.cdconta, 0)) Carregar();
  });
  criar("actAbrir", QStringLiteral("Abrir"), QStringLiteral("Ctrl+A"), [this] {
    // Code 0 from the search means nothing was chosen, and the current account and period stay as
    // they were.
    const std::int64_t cd = ui::view::LocalizarMovbancario();
    if (cd == 0) return;
    if (!Abrir(static_cast<std::int32_t>(cd))) return;
    const int i = linhaFocada();
    const auto& l = c_.linhas().at(static_cast<std::size_t>(i));
    // The found move is focused either way, but the editor opens by itself only if the move is
    // neither reconciled nor one side of a transfer (types 11 and 12).
    if (l.boconciliado != "S" && l.cdmovimentacao != 11 && l.cdmovimentacao != 12) editar();
  });
  criar("actEditar", QStringLiteral("Editar"), QStringLiteral("Ctrl+E"), [this] { editar(); });
  criar("actExcluir", QStringLiteral("Excluir"), QStringLiteral("Ctrl+X"), [this] {
    std::vector<int> sel;
    for (db::Bookmark b : grade_->selectedBookmarks()) {
      // gotoBookmark moves the dataset's current record. The guard puts it back on each pass, so
      // linhaFocada below still names the row the user was on.
      db::DatasetPositionGuard g(*qry_);
      // A bookmark that no longer leads to a record is left out of the deletion.
      if (!qry_->gotoBookmark(b)) continue;
      sel.push_back(qry_->recNo() - 1);
    }
    // One selected row that is also the focused one counts as no selection: with row 3 selected
    // and focused, the controller gets an empty list and index 3. If row 2 is selected while row 3
    // has the focus, the list {2} is passed on.
    if (sel.size() == 1 && sel.front() == linhaFocada()) sel.clear();
    if (c_.Excluir(sel, linhaFocada())) Carregar();
  });
  criar("actcopiar", QStringLiteral("Copiar"), {}, [this] {
    if (c_.Copiar(linhaFocada()) != 0) Carregar();
  });
  criar("acttransferencia", QStringLiteral("Transferência"), QStringLiteral("Ctrl+T"), [this, mensagem] {
    if (!Tfrmdlgtransferenciabancaria::TransferirBancaria(c_.cdconta)) return;
    mensagem("Transferência realizada.");
    Carregar();
  });
  criar("actdespesa", QStringLiteral("Despesa"), QStringLiteral("Ctrl+D"), [this, mensagem] {
    // The same dialog serves expenses and receipts; "autpagto" here and "duplicata" in the next
    // action tell it which one to enter.
    if (!TfrmdlgDespesa::Gerar_Movimentacao("autpagto", c_.cdconta)) return;
    mensagem("Despesa lançada.");
    Carregar();
  });
  criar("actreceita", QStringLiteral("Receita"), QStringLiteral("Ctrl+R"), [this, mensagem] {
    if (!TfrmdlgDespesa::Gerar_Movimentacao("duplicata", c_.cdconta)) return;
    mensagem("Receita lançada.");
    Carregar();
  });
  // Advances and their reversals on the screen's account.
  for (auto [nome, caption, atalho, tipo, estorno] :
       {std::tuple{"actadntcliente", "Adiantamento Cliente", "Ctrl+L", "adntcliente", false},
        std::tuple{"actadntfornecedor", "Adiantamento Fornecedor", "Ctrl+F", "adntfornecedor", false},
        std::tuple{"actestornoadntcliente", "Estorno Adiantamento Cliente", "", "adntcliente", true},
        std::tuple{"actestornoadntfornecedor", "Estorno Adiantamento Fornecedor", "", "adntfornecedor", true}})
    criar(nome, QString::fromUtf8(caption), QString::fromUtf8(atalho), [this, mensagem, t = std::string(tipo), estorno] {
      // For a new advance, 0 and false fill the places where editar passes the code of an existing
      // move and whether its cash day is closed.
      const bool feito = estorno ? TfrmEstornoAdiantamento::GerarEstorno(t, c_.cdconta, 0, false)
                                 : TfrmGerarAdiantamento::GerarAdiantamento(t, c_.cdconta, 0, false);
      if (!feito) return;
      mensagem("Operação realizada.");
      Carregar();
    });
  criar("actabrircaixa", QStringLiteral("Abrir"), QStringLiteral("Ctrl+Shift+F5"), [this, mensagem] {
    // The controller proposes the date and the dialog may change it in place, so the value used
    // below is the one the user confirmed.
    core::Date d = c_.dataAbertura();
    if (!ui::view::Tfrmdlgdatabalanco::dlgDataBalanco(d, "Abertura do Caixa", "Informe a data abrir o caixa")) return;
    const std::string m = c_.AbrirCaixa(d);
    // The reload comes before the message, so the rows behind it already show the new state. An
    // empty text means there is nothing to tell.
    Carregar();
    if (!m.empty()) mensagem(m.c_str());
  });
  // Shared by the two closing actions, which differ only in the flag handed to FecharCaixa. It is
  // captured by copy, because the local variable is gone once montar returns.
  auto fechar = [this, mensagem](bool transferencia) {
    core::Date d = c_.dataFechamento();
    if (!ui::view::Tfrmdlgdatabalanco::dlgDataBalanco(d, "Fechamento do Caixa", "Informe a data para fechamento do caixa"))
      return;
    const std::string m = c_.FecharCaixa(d, transferencia);
    Carregar();
    if (!m.empty()) mensagem(m.c_str());
  };
  criar("actfecharcaixa", QStringLiteral("Fechar"), QStringLiteral("Ctrl+Shift+F6"), [fechar] { fechar(false); });
  criar("actfechartransferencia", QStringLiteral("Fechar com transferência"), {}, [fechar] { fechar(true); });
  criar("actsaldoconta", QStringLiteral("Saldo Conta"), QStringLiteral("Ctrl+Shift+F7"), [this, mensagem] {
    const std::string m = c_.RecalcularConta();
    Carregar();
    if (!m.empty()) mensagem(m.c_str());
  });
  criar("actsaldoextrato", QStringLiteral("Saldo Extrato"), QStringLiteral("Ctrl+Shift+F8"), [this, mensagem] {
    const std::string m = c_.RecalcularExtrato();
    Carregar();
    if (!m.empty()) mensagem(m.c_str());
  });
  criar("actretorno", QStringLiteral("Retorno Cobrança"), QStringLiteral("Ctrl+Shift+F9"), [this] {
    // Returns the code of a move to show, or 0 to stop here without touching the screen.
    const std::int32_t cd = TRetornoCobranca::ReceberArquivoRetornoDaConta(c_.cdconta);
    if (cd == 0) return;
    // The recalculation comes before Abrir for two reasons: Abrir reloads the rows, which then
    // show the new balances, and it may switch c_ to another account.
    if (session().interaction().confirm("Recalcular saldo da conta?"))
      TRecalcularSaldoConta::RecalcularSaldo(session().cdempresa(), c_.cdconta);
    Abrir(cd);
  });
  criar("actcaixa", QStringLiteral("Caixa"), QStringLiteral("Ctrl+Shift+F2"), [this] {
    paginas_->setCurrentIndex(0);
    grade_->setFocus();
  });
  criar("actconciliacao", QStringLiteral("Conciliação"), QStringLiteral("Ctrl+Shift+F3"),
        [this] { paginas_->setCurrentIndex(1); });
  criar("actextratoview", QStringLiteral("Extrato Agregado"), QStringLiteral("Ctrl+Shift+F4"), [this] {
    // Qt changes the check mark before it emits triggered, so isChecked already gives the new
    // state. Both loaders below read agregado_, hence it is set first.
    agregado_ = acoes_.at("actextratoview")->isChecked();
    carregarExtratoAgregado();
    carregarBaixas();
  })->setCheckable(true);
  criar("actdepositoidentificado", QStringLiteral("Depósito Identificado"), {}, [this] { depositoIdentificado(); });
  criar("actdetail", QStringLiteral("Grade"), QStringLiteral("F8"), [this] { grade_->setFocus(); });
  criar("actfechar", QStringLiteral("Fechar"), QStringLiteral("Ctrl+F4"), [this] { close(); });

  // "Imprimir": the statements of the account and the focused move.
  auto* actImprimir = criar("actImprimir", QStringLiteral("Imprimir"), QStringLiteral("Ctrl+I"), [] {});
  // The action above gets a function that does nothing rather than none, because criar would
  // disable it otherwise. The real work hangs on the entries of this menu.
  auto* menu = new QMenu(this);
  actImprimir->setMenu(menu);
  // The entries depend on the account and the focused move, so the menu is emptied and rebuilt
  // each time it opens.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    // Each entry captures its own copy of p, since the list it comes from does not outlive this
    // handler.
    for (const auto& p : c_.impressoes())
      menu->addAction(QString::fromStdString(p.caption), this, [this, p] { ui::view::acao(this, [this, p] { this->imprimir(p); }); });
    const auto mov = c_.impressaoMovimento(linhaFocada());
    // Report code 0 means that the focused move has no report of its own, and no entry is added.
    if (mov.cdreport != 0)
      menu->addAction(QString::fromStdString(mov.caption), this,
                      [this, mov] { ui::view::acao(this, [this, mov] { this->imprimir(mov); }); });
    // The user's reports of the bank moves, on the focused move.
    ui::view::acao(this, [this] {
      reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", acoes_.at("actImprimir"), 60, "movbancario",
                                                                     qry_.get());
    });
  });

  // at throws for a name that criar has not registered, so an action must be created above before
  // it can be placed here.
  for (const char* n : {"actmovbancario", "actAbrir", "actEditar", "actExcluir", "actcopiar", "acttransferencia",
                        "actdespesa", "actreceita", "actImprimir"})
    barra_->addAction(acoes_.at(n));
  auto* menuCaixa = new QMenu(QStringLiteral("Caixa"), this);
  for (const char* n : {"actabrircaixa", "actfecharcaixa", "actfechartransferencia", "actsaldoconta", "actsaldoextrato"})
    menuCaixa->addAction(acoes_.at(n));
  auto* botaoCaixa = new QToolButton(this);
  botaoCaixa->setText(QStringLiteral("Caixa"));
  botaoCaixa->setMenu(menuCaixa);
  botaoCaixa->setPopupMode(QToolButton::InstantPopup);
  barra_->addWidget(botaoCaixa);
  auto* menuOutros = new QMenu(QStringLiteral("Adiantamento"), this);
  for (const char* n : {"actadntcliente", "actadntfornecedor", "actestornoadntcliente", "actestornoadntfornecedor",
                        "actretorno", "actconciliacao", "actextratoview", "actdepositoidentificado"})
    menuOutros->addAction(acoes_.at(n));
  auto* botaoOutros = new QToolButton(this);
  botaoOutros->setText(QStringLiteral("Mais"));
  botaoOutros->setMenu(menuOutros);
  botaoOutros->setPopupMode(QToolButton::InstantPopup);
  barra_->addWidget(botaoOutros);
  barra_->addAction(acoes_.at("actfechar"));

  connect(conta_, &QComboBox::currentIndexChanged, this, [this] {
    if (carregando_) return;
    ui::view::acao(this, [this] { Carregar(); });
  });
  // editingFinished fires on Enter or when the field loses the focus, so a half-typed date does
  // not start a load.
  for (QDateEdit* e : {dti_, dtf_})
    connect(e, &QDateEdit::editingFinished, this, [this] {
      if (carregando_) return;
      ui::view::acao(this, [this] { Carregar(); });
    });
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    // Activating a row bypasses the action itself, so its enabled state is checked by hand to
    // apply the same rule as the button.
    if (acoes_.at("actEditar")->isEnabled()) ui::view::acao(this, [this] { editar(); });
  });
  db::Dataset::Listener ouvinte;
  // Filling the dataset moves its current record too. Without the guard, each appended row would
  // reload the settlements. They are loaded before the actions are updated because
  // "actdepositoidentificado" looks at them.
  ouvinte.afterScroll = [this] {
    if (carregando_) return;
    carregarBaixas();
    atualizarAcoes();
  };
  qry_->addListener(ouvinte);
  db::Dataset::Listener naBaixa;
  // Another settlement of the same move changes nothing but the actions, so the settlements are
  // not reloaded.
  naBaixa.afterScroll = [this] {
    if (!carregando_) atualizarAcoes();
  };
  qrybaixa_->addListener(naBaixa);
}

// Refills the lower panel for the focused move: its settlements, the captions that fit them and
// the single tab to show. With no account, or with the aggregated statement on, the panel ends up
// empty and hidden.
void Tfrmcaixafinanceiro::carregarBaixas() {
  // The previous value is restored at the end instead of false, so a caller that is itself loading
  // stays silenced.
  const bool antes = carregando_;
  carregando_ = true;
  qrybaixa_->emptyDataset();
  const int i = linhaFocada();
  const std::vector<TControllerCaixaFinanceiro::LinhaBaixa> baixas =
      agregado_ || c_.cdconta == 0 ? std::vector<TControllerCaixaFinanceiro::LinhaBaixa>{} : c_.Baixas(i);
  // A single settlement with a payment authorisation is enough to label the whole list as
  // payables.
  bool pagar = false;
  for (const auto& b : baixas) {
    qrybaixa_->append();
    qrybaixa_->field("CDBAIXA").setInteger(b.cdbaixa);
    // A code of 0 is left null. The identified deposit relies on this: it tests CDAUTPAGTO for
    // null, not for zero.
    if (b.cdduplicata) qrybaixa_->field("CDDUPLICATA").setInteger(b.cdduplicata);
    if (b.cdautpagto) qrybaixa_->field("CDAUTPAGTO").setInteger(b.cdautpagto);
    pagar = pagar || b.cdautpagto != 0;
    qrybaixa_->field("TITULO").setString(b.titulo);
    qrybaixa_->field("PESSOA").setString(b.pessoa);
    qrybaixa_->field("DSHISTORICO").setString(b.dshistorico);
    if (!b.dtemissao.isEmpty()) qrybaixa_->field("DTEMISSAO").setDate(b.dtemissao);
    if (!b.dtvencimento.isEmpty()) qrybaixa_->field("DTVENCIMENTO").setDate(b.dtvencimento);
    qrybaixa_->field("VLBAIXA").setCurrency(b.vlbaixa);
    qrybaixa_->field("VLMULTA").setCurrency(b.vlmulta);
    qrybaixa_->field("VLJURO").setCurrency(b.vljuro);
    qrybaixa_->field("VLDESCONTO").setCurrency(b.vldesconto);
    qrybaixa_->field("VLABATIMENTO").setCurrency(b.vlabatimento);
    qrybaixa_->field("VLDEVOLUCAO").setCurrency(b.vldevolucao);
    qrybaixa_->field("VLTAXA").setCurrency(b.vltaxa);
    qrybaixa_->field("VLJUROSANTECIPACAO").setCurrency(b.vljurosantecipacao);
    qrybaixa_->field("VLLIQUIDO").setCurrency(b.vlliquido);
    qrybaixa_->post();
  }
  qrybaixa_->first();
  carregando_ = antes;
  lbldetalhe_->setText(pagar ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber"));
  // Works on a copy of the columns and sets it back. The fee column is shown for payables only,
  // the anticipation interest for receivables only.
  std::vector<widgets::Column> cols = grdbaixa_->columns();
  for (widgets::Column& c : cols) {
    if (c.field == "PESSOA") c.caption = pagar ? "Fornecedor" : "Cliente";
    if (c.field == "VLTAXA") c.visible = pagar;
    if (c.field == "VLJUROSANTECIPACAO") c.visible = !pagar;
  }
  grdbaixa_->setColumns(cols);
  // One tab, by the module of the move's movement type.
  const std::string aba = agregado_ || c_.cdconta == 0 ? std::string() : c_.AbaDetalhe(i);
  const bool titulos = aba == "Contas a Receber" || aba == "Contas a Pagar";
  while (abasdetalhe_->count() > 0) abasdetalhe_->removeTab(0);
  // The loop above only detaches the pages; removeTab does not delete them, so the same two
  // widgets can be inserted again for the next move.
  if (!aba.empty()) abasdetalhe_->addTab(titulos ? pgbaixa_ : pginfo_, QString::fromStdString(aba));
  if (!aba.empty() && !titulos) {
    QString texto;
    // Moves without titles are described as "label: value" lines; the final trimmed removes the
    // newline left after the last one.
    for (const auto& [rotulo, valor] : c_.Detalhe(i))
      texto += QString::fromStdString(rotulo) + QStringLiteral(": ") + QString::fromStdString(valor) + QLatin1Char('\n');
    info_->setText(texto.trimmed());
  }
  // A titles tab needs at least one settlement to be worth showing, whereas the information tab
  // only needs a name. "Contas a Pagar" with no settlements therefore hides the panel.
  detalhe_->setVisible(titulos ? !baixas.empty() : !aba.empty());
}

// Rebuilds the statement lines under the moves. It starts by collapsing the expanded rows and
// emptying the lines, so with agregado_ off the early return leaves a plain grid.
void Tfrmcaixafinanceiro::carregarExtratoAgregado() {
  for (int i = 0; i < qry_->recordCount(); ++i)
    if (grade_->isExpanded(i)) grade_->setExpanded(i, false);
  qryextratoview_->emptyDataset();
  if (!agregado_) return;
  // Several statement lines can belong to one move; the set keeps its code once, for the expansion
  // below.
  std::set<std::int32_t> comLinhas;
  for (const auto& l : c_.ExtratoAgregado()) {
    qryextratoview_->append();
    qryextratoview_->field("CDMOVBANCARIO").setInteger(l.cdmovbancario);
    qryextratoview_->field("CDEXTRATO").setInteger(l.cdextrato);
    if (!l.dtemissao.isEmpty()) qryextratoview_->field("DTEMISSAO").setDate(l.dtemissao);
    qryextratoview_->field("NUEXTRATO").setString(l.nuextrato);
    qryextratoview_->field("NMTPEXTRATO").setString(l.nmtpextrato);
    qryextratoview_->field("NMCATEXTRATO").setString(l.nmcatextrato);
    qryextratoview_->field("VLPAGAMENTO").setCurrency(l.vlpagamento);
    qryextratoview_->field("VLDEPOSITO").setCurrency(l.vldeposito);
    qryextratoview_->field("VLSALDO").setCurrency(l.vlsaldo);
    qryextratoview_->post();
    comLinhas.insert(l.cdmovbancario);
  }
  const auto& linhas = c_.linhas();
  // Uses the index in c_.linhas() as the grid row, which holds because Carregar appends the
  // records in that same order.
  for (std::size_t i = 0; i < linhas.size(); ++i)
    if (comLinhas.count(linhas[i].cdmovbancario)) grade_->setExpanded(static_cast<int>(i), true);
}

// Writes the identified deposit of the focused settlement to a file and opens it. It applies to
// payables only: with no settlement, or one without CDAUTPAGTO, it does nothing.
void Tfrmcaixafinanceiro::depositoIdentificado() {
  if (qrybaixa_->recordCount() == 0 || qrybaixa_->field("CDAUTPAGTO").isNull()) return;
  const std::string arquivo = TControllerCaixaFinanceiro::DepositoIdentificadoEmArquivo(
      static_cast<std::int32_t>(qrybaixa_->field("CDAUTPAGTO").asInt64()),
      static_cast<std::int32_t>(qrybaixa_->field("CDBAIXA").asInt64()));
  if (arquivo.empty()) return;
  // If the file cannot be opened, the user is told where it was written, so the result is not
  // lost.
  if (!platform::os::openFile(arquivo)) session().interaction().inform("O depósito identificado foi gravado em\r" + arquivo);
}

int Tfrmcaixafinanceiro::linhaFocada() const { return qry_->recNo() - 1; }

// Reloads the window from its filter widgets, whose values overwrite those in c_. Code that
// changes the account or period in the controller must therefore update the widgets before calling
// this, as Abrir does.
void Tfrmcaixafinanceiro::Carregar() {
  c_.cdconta = conta_->currentData().toInt();
  c_.dtinicio = deQDateCx(dti_->date());
  c_.dtfim = deQDateCx(dtf_->date());
  carregando_ = true;
  // The old rows go before the load, so a failed load cannot leave moves of another account or
  // period on screen.
  qry_->emptyDataset();
  carregando_ = false;
  try {
    c_.Carregar();
  } catch (...) {
    // After a failure the date fields are set to the period the controller holds, so filter and
    // controller agree again. The exception then continues to the caller.
    carregando_ = true;
    dti_->setDate(paraQDateCx(c_.dtinicio));
    dtf_->setDate(paraQDateCx(c_.dtfim));
    carregando_ = false;
    throw;
  }
  carregando_ = true;
  for (const auto& l : c_.linhas()) {
    qry_->append();
    qry_->field("CDMOVBANCARIO").setInteger(l.cdmovbancario);
    qry_->field("DTEMISSAO").setDate(l.dtemissao);
    qry_->field("NUMOVBANCARIO").setString(l.numovbancario);
    qry_->field("BOCONCILIADO").setString(conciliacaoCx(l.boconciliado));
    qry_->field("NMMOVIMENTACAO").setString(l.nmmovimentacao);
    qry_->field("DSHISTORICO").setString(l.dshistorico);
    qry_->field("VLPAGAMENTO").setCurrency(l.vlpagamento);
    qry_->field("VLDEPOSITO").setCurrency(l.vldeposito);
    qry_->field("VLSALDO").setCurrency(l.vlsaldo);
    qry_->field("CAIXA").setString(l.caixa);
    // A move without a statement line keeps CDEXTRATO null instead of 0.
    if (l.cdextrato != 0) qry_->field("CDEXTRATO").setInteger(l.cdextrato);
    qry_->post();
  }
  qry_->first();
  // Listeners were silent during the fill, including for the move to the first record. The panel
  // and the actions are therefore refreshed explicitly at the end.
  carregando_ = false;
  // comAgencia decides about everything tied to a statement: these two columns, the reconciliation
  // page and several actions in atualizarAcoes.
  grade_->setColumnVisible("BOCONCILIADO", c_.comAgencia());
  grade_->setColumnVisible("NUMOVBANCARIO", c_.comAgencia());
  saldo_->setText(c_.cdconta ? QString::fromStdString(c_.tituloSaldo() + "    Saldo Final " + c_.rodapeSaldo()) : QString());
  {
    // The balance column is captioned with the balance before the period.
    std::vector<widgets::Column> cols = grade_->columns();
    for (widgets::Column& c : cols)
      if (c.field == "VLSALDO") c.caption = c_.cdconta ? c_.tituloSaldo() : std::string("Saldo");
    grade_->setColumns(std::move(cols));
    // Applied again because setColumns has just replaced the column list that the same calls
    // adjusted above.
    grade_->setColumnVisible("BOCONCILIADO", c_.comAgencia());
    grade_->setColumnVisible("NUMOVBANCARIO", c_.comAgencia());
  }
  widgets::setPageVisible(paginas_, 1, c_.comAgencia());
  // An account without a branch has no reconciliation page, so a user who was on it is taken back
  // to the moves.
  if (!c_.comAgencia() && paginas_->currentIndex() == 1) paginas_->setCurrentIndex(0);
  // Reloading does not change the current page, so the page handler will not fire; an open
  // reconciliation has to be refreshed here.
  if (paginas_->currentIndex() == 1) conciliacao_->Carregar();
  // The order matters: atualizarAcoes reads the settlements that carregarBaixas fills for the
  // focused row.
  carregarExtratoAgregado();
  carregarBaixas();
  atualizarAcoes();
}

// Brings the actions in line with the account and the focused move. The controller judges editing,
// deleting and copying by row; the others depend on an account being chosen or on its having a
// branch.
void Tfrmcaixafinanceiro::atualizarAcoes() {
  const int i = linhaFocada();
  acoes_.at("actEditar")->setEnabled(c_.editarHabilitado(i));
  acoes_.at("actExcluir")->setEnabled(c_.excluirHabilitado(i));
  acoes_.at("actcopiar")->setEnabled(c_.copiarHabilitado(i));
  for (const char* n : {"actmovbancario", "acttransferencia", "actdespesa", "actreceita", "actadntcliente",
                        "actadntfornecedor", "actestornoadntcliente", "actestornoadntfornecedor"})
    acoes_.at(n)->setEnabled(c_.cdconta != 0);
  acoes_.at("actsaldoextrato")->setVisible(c_.comAgencia());
  acoes_.at("actconciliacao")->setVisible(c_.comAgencia());
  acoes_.at("actretorno")->setEnabled(c_.cdconta != 0);
  acoes_.at("actretorno")->setVisible(c_.comAgencia());
  acoes_.at("actextratoview")->setVisible(c_.comAgencia());
  acoes_.at("actextratoview")->setEnabled(c_.cdconta != 0);
  // The same conditions that depositoIdentificado checks, so the action is not offered where it
  // would do nothing. The recordCount test comes first, so the field is not read from an empty
  // dataset.
  acoes_.at("actdepositoidentificado")->setEnabled(!agregado_ && qrybaixa_->recordCount() > 0 &&
                                                   !qrybaixa_->field("CDAUTPAGTO").isNull());
}

// Shows a given move, switching account and period as needed. Failure is an exception, not false:
// a negative index from the controller means that the move was not found.
bool Tfrmcaixafinanceiro::Abrir(std::int32_t cdmovbancario) {
  const int i = c_.AbrirMovimento(cdmovbancario);
  if (i < 0) throw core::ValidationError("Movimento " + core::formatInt(cdmovbancario) + " não encontrado.");
  // Carregar takes its filters from the widgets, so they must first receive the account and period
  // the controller has just chosen. Otherwise the old filter would be loaded again and the move
  // might not be in it.
  carregando_ = true;
  const int k = conta_->findData(c_.cdconta);
  conta_->setCurrentIndex(k < 0 ? 0 : k);
  dti_->setDate(paraQDateCx(c_.dtinicio));
  dtf_->setDate(paraQDateCx(c_.dtfim));
  carregando_ = false;
  Carregar();
  // The index counts from 0 and the record number from 1: index 4 is record 5. It has to follow
  // Carregar, which leaves the first record focused.
  qry_->setRecNo(i + 1);
  atualizarAcoes();
  return true;
}

// Opens the focused move in the dialog for its type and reloads if something was saved. With no
// valid row focused it returns at once.
void Tfrmcaixafinanceiro::editar() {
  const int i = linhaFocada();
  if (i < 0 || i >= static_cast<int>(c_.linhas().size())) return;
  // A reference into the controller's list, which Carregar renews, so l must not be used after a
  // reload.
  const auto& l = c_.linhas()[static_cast<std::size_t>(i)];
  // Types 13 and 14 are advances, from a customer and to a supplier, and have their own dialog. It
  // is also told whether the cash day is closed.
  if (l.cdmovimentacao == 13 || l.cdmovimentacao == 14) {
    if (TfrmGerarAdiantamento::GerarAdiantamento(l.cdmovimentacao == 13 ? "adntcliente" : "adntfornecedor", c_.cdconta,
                                                 l.cdmovbancario, l.caixa == "FECHADO"))
      Carregar();
    return;
  }
  // Only "S" opens the move for viewing; a pre-reconciled one ("P") can still be edited.
  const std::string tipo = l.boconciliado == "S" ? "visualizar" : "editar";
  if (Tfrmmovbancario::Gerar_movimento(tipo, c_.cdconta, l.cdmovbancario, l.caixa)) Carregar();
}

// Carries the report chosen by the controller over to the print form: its code, the two filters
// and the period. inicializar runs first, so the fields not set here have their starting values.
void Tfrmcaixafinanceiro::imprimir(const TControllerCaixaFinanceiro::Impressao& p) {
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = p.cdreport;
  r.sqlwhere = p.sqlwhere;
  r.sqlwhere2 = p.sqlwhere2;
  r.dti = p.dti;
  r.dtf = p.dtf;
  reports::TfrmPrint::print(r);
}

}  // namespace orvane::finance::view
