/*
 * Builds and runs the settlement dialog: amounts, dates and texts typed here go to the rule object
 * c_, and what c_ then holds is painted back on the controls. Each static entry point makes a
 * form, lets c_ prepare the case and hands over to executarEGravar, which fills the grid, shows
 * the dialog and calls Gravar only after it was accepted. The handlers change c_ first and then
 * mostly call atualizar, the one place that refreshes the controls. The flag atualizando_ marks
 * changes made by the code itself, so that handlers do not take them for input.
 */
#include "finance/bank/settlements/view/baixa.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/cadastro.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using core::Currency;
using persistence::session;

// Dots are dropped as thousands separators and the comma becomes the decimal point, in that order:
// "1.234,56" turns into "123456" plus its comma, "1234,56", and then "1234.56". Swapping first
// would lose the decimal mark. By the same rule "1.234" is one thousand two hundred and
// thirty-four.
Currency valorDigitado(const QString& texto) {
  std::string t = core::trimBlanks(texto.toStdString());
  if (t.empty()) return {};
  t = core::removeAll(t, '.');
  for (char& ch : t)
    if (ch == ',') ch = '.';
  // Whatever the parser throws leaves here as a ValidationError quoting the text as typed.
  // atualizar relies on that type when it tests an edit that holds unreadable text.
  try {
    return Currency::parse(t);
  } catch (...) {
    throw core::ValidationError("'" + texto.toStdString() + "' não é um valor válido.");
  }
}

namespace {

// The company's movements and accounts, as the two boxes list them.
const char* const kMovimentacoesBaixa =
    "select cdmovimentacao, nmmovimentacao from movimentacao where cdempresa=:e order by cdmovimentacao";
// An unfinished statement: listarMovimentacoes appends the module number and the order clause. The
// parameter :e stays in it because preencherCombo binds the company for each list it runs.
const char* const kMovimentacoesBaixaDoModulo =
    "select cdmovimentacao, nmmovimentacao from movimentacao where cdempresa=:e and cdtpmodulo=";
const char* const kContasBaixa = "select cdconta, nmconta from conta where cdempresa=:e order by cdconta";

QString dinheiro(Currency v) { return QString::fromStdString(app::formatNumber("###,###,##0.00", v)); }

// An empty date maps to an invalid QDate and deQDate maps it back, so "no date" survives the trip
// in both directions.
QDate paraQDate(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}
core::Date deQDate(const QDate& d) { return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date(); }

struct Campo {
  ValorBaixa v;
  const char* rotulo;
};
// The order here is the row order inside each group box, and montar depends on it: Multa and Juros
// must stay second and third among the additions, where the reduction edits are placed beside
// them. The two entries captioned "Variação Cambial" are told apart by the box they land in.
const Campo kCampos[] = {
    {ValorBaixa::Baixa, "Baixa"},
    {ValorBaixa::Multa, "Multa"},
    {ValorBaixa::Juros, "Juros"},
    {ValorBaixa::Taxa, "Taxa"},
    {ValorBaixa::CambialPositivo, "Variação Cambial"},
    {ValorBaixa::Desconto, "Descontos"},
    {ValorBaixa::Tarifa, "Tarifa"},
    {ValorBaixa::Abatimento, "Abatimentos"},
    {ValorBaixa::Devolucao, "Devolução"},
    {ValorBaixa::JurosAntecipacao, "Juros Antecipação"},
    {ValorBaixa::CambialNegativo, "Variação Cambial"},
};
// These become the object names of the edits. The switch has no default, so a compiler that checks
// enum switches can point out a ValorBaixa left without a name.
const char* nomeDe(ValorBaixa v) {
  switch (v) {
    case ValorBaixa::Baixa: return "edtvlbaixa";
    case ValorBaixa::Multa: return "edtvlmulta";
    case ValorBaixa::Juros: return "edtvljuros";
    case ValorBaixa::Tarifa: return "edtvltarifa";
    case ValorBaixa::Taxa: return "edtvltaxa";
    case ValorBaixa::JurosAntecipacao: return "edtvljurosantecipacao";
    case ValorBaixa::Desconto: return "edtvldesconto";
    case ValorBaixa::Abatimento: return "edtvlabatimento";
    case ValorBaixa::Devolucao: return "edtvldevolucao";
    case ValorBaixa::CambialPositivo: return "edtvlcambialpositivo";
    case ValorBaixa::CambialNegativo: return "edtvlcambialnegativo";
  }
  return "";
}

// The list's columns: field, caption, rule value (editable ones).
struct ColunaLista {
  const char* campo;
  const char* titulo;
  bool editavel;
  // Read only when editavel is true; the fixed columns carry Baixa merely to fill the field.
  ValorBaixa v;
};
// A name starting with "vl" makes the column numeric, masked and summed in the footer; other names
// become text. A new amount column also needs its branch in executarEGravar, which fills the rows
// by field name.
const ColunaLista kColunas[] = {
    {"NUDOCUMENTO", "Documento", false, ValorBaixa::Baixa},
    {"NMCLIENTE", "Cliente", false, ValorBaixa::Baixa},
    {"NMFORNECEDOR", "Fornecedor", false, ValorBaixa::Baixa},
    {"vlautpagto", "Valor", false, ValorBaixa::Baixa},
    {"vlsaldo", "Saldo", false, ValorBaixa::Baixa},
    {"vlbaixa", "Baixa", true, ValorBaixa::Baixa},
    {"vlmulta", "Multa", true, ValorBaixa::Multa},
    {"vljuros", "Juros", true, ValorBaixa::Juros},
    {"vldesconto", "Desconto", true, ValorBaixa::Desconto},
    {"vldevolucao", "Devolução", true, ValorBaixa::Devolucao},
    {"vlabatimento", "Abatimento", true, ValorBaixa::Abatimento},
    {"vltarifa", "Tarifa", true, ValorBaixa::Tarifa},
    {"vltaxa", "Taxa", true, ValorBaixa::Taxa},
    {"vljurosantecipacao", "Juros Antecipação", true, ValorBaixa::JurosAntecipacao},
    {"vlrecebido", "Recebido", false, ValorBaixa::Baixa},
};

// Entry 0 is blank and carries code 0, which is how the form says "nothing chosen". Clearing and
// refilling moves the current index, so once ligar has connected the boxes a caller must hold
// atualizando_ during this call; otherwise the handler would store 0 in the document. The choice
// is put back afterwards by atualizar.
void preencherCombo(QComboBox* cbx, const std::string& sql) {
  cbx->clear();
  cbx->addItem(QString(), 0);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.set("e", session().cdempresa());
  st.execute();
  while (st.fetch())
    cbx->addItem(QString::fromStdString(core::trimRight(st.isNull(1) ? std::string() : st.asString(1))),
                 static_cast<qlonglong>(st.asInt64(0)));
  st.closeCursor();
  tr.commit();
}

}  // namespace

// montar must come first because ligar connects the widgets it creates. Filling the boxes before
// any handler is connected also keeps the construction from touching c_. The controls show real
// data only after an entry point has prepared c_ and executarEGravar has run atualizar.
Tfrmbaixa::Tfrmbaixa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmbaixa"));
  setWindowTitle(QStringLiteral("Novo Documento Baixa"));
  montar();
  ligar();
}

// Defined here because the header only forward-declares Dataset and OuvinteDeTabelas, and
// unique_ptr needs the complete types to destroy them.
Tfrmbaixa::~Tfrmbaixa() = default;

void Tfrmbaixa::montar() {
  auto* raiz = new QVBoxLayout(this);
  lblcaption_ = new QLabel(this);
  lblcaption_->setObjectName(QStringLiteral("lblcaption"));
  QFont f = lblcaption_->font();
  f.setBold(true);
  lblcaption_->setFont(f);
  raiz->addWidget(lblcaption_);
  auto* cab = new QHBoxLayout;
  lblcodigo_ = new QLabel(QStringLiteral("Código"), this);
  edtcodigo_ = new QLineEdit(this);
  edtcodigo_->setObjectName(QStringLiteral("edtcodigo"));
  edtcodigo_->setReadOnly(true);
  btncodigo_ = new QPushButton(QStringLiteral("..."), this);
  btncodigo_->setObjectName(QStringLiteral("btncodigo"));
  btncodigo_->setVisible(false);
  lblnome_ = new QLabel(this);
  lblnome_->setObjectName(QStringLiteral("lblnome"));
  cab->addWidget(lblcodigo_);
  cab->addWidget(edtcodigo_);
  cab->addWidget(btncodigo_);
  cab->addWidget(lblnome_, 1);
  raiz->addLayout(cab);

  pgc_ = new QTabWidget(this);
  pgc_->setObjectName(QStringLiteral("pgc"));
  tbsbaixa_ = new QWidget(pgc_);
  tbsbaixa_->setObjectName(QStringLiteral("tbsbaixa"));
  auto* g = new QGridLayout(tbsbaixa_);
  // Puts the label in the given column and the edit in the next one, so the calls with columns 0,
  // 2 and 4 fill 0 to 5 and leave 6 free for the advance's balance label. Without focus, these
  // edits are skipped by the Tab key.
  auto somenteLeitura = [&](const char* nome, const char* rotulo, int linha, int col) {
    auto* e = new QLineEdit(tbsbaixa_);
    e->setObjectName(QString::fromUtf8(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), tbsbaixa_), linha, col);
    g->addWidget(e, linha, col + 1);
    return e;
  };
  edtoriginal_ = somenteLeitura("edtvloriginal", "Original", 0, 0);
  edtsaldo_ = somenteLeitura("edtvlsaldo", "Saldo", 0, 2);
  edtvencimento_ = somenteLeitura("edtdtprorrogacao", "Vencimento", 0, 4);
  lblsaldoadnt_ = new QLabel(tbsbaixa_);
  lblsaldoadnt_->setObjectName(QStringLiteral("lblsaldo"));
  g->addWidget(lblsaldoadnt_, 0, 6);
  auto* adicoes = new QGroupBox(QStringLiteral("Acréscimos"), tbsbaixa_);
  auto* deducoes = new QGroupBox(QStringLiteral("Deduções"), tbsbaixa_);
  auto* ga = new QGridLayout(adicoes);
  auto* gd = new QGridLayout(deducoes);
  // Each box counts its own rows, and the counter moves on when the edit is added, after its
  // label. Baixa, Multa and Juros get rows 0, 1 and 2 of the additions, while Desconto starts the
  // deductions at row 0.
  int la = 0, ld = 0;
  for (const Campo& c : kCampos) {
    const bool soma = c.v == ValorBaixa::Baixa || c.v == ValorBaixa::Multa || c.v == ValorBaixa::Juros ||
                      c.v == ValorBaixa::Taxa || c.v == ValorBaixa::CambialPositivo;
    QWidget* dono = soma ? static_cast<QWidget*>(adicoes) : deducoes;
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromUtf8(nomeDe(c.v)));
    e->setAlignment(Qt::AlignRight);
    widgets::installFocusColors(e);
    auto* l = new QLabel(QString::fromUtf8(c.rotulo), dono);
    l->setBuddy(e);
    (soma ? ga : gd)->addWidget(l, soma ? la : ld, 0);
    (soma ? ga : gd)->addWidget(e, soma ? la++ : ld++, 1);
    edits_[c.v] = e;
    rotulos_[c.v] = l;
  }
  // Edit and label are made without a parent; adding them to the group box's layout gives them
  // one, and with it an owner. The label comes back through rot because atualizar shows and hides
  // it together with the edit.
  auto reducao = [&](QGridLayout* gl, int linha, const char* nome, QLabel*& rot) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromUtf8(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    rot = new QLabel(QString::fromUtf8("Redução"));
    gl->addWidget(rot, linha, 2);
    gl->addWidget(e, linha, 3);
    return e;
  };
  // Rows 1 and 2 are those that Multa and Juros received from the order of kCampos.
  edtreducaomulta_ = reducao(ga, 1, "edtreducaomulta", lblreducaomulta_);
  edtreducaojuros_ = reducao(ga, 2, "edtreducaojuros", lblreducaojuros_);
  g->addWidget(adicoes, 1, 0, 1, 4);
  g->addWidget(deducoes, 1, 4, 1, 3);
  g->addWidget(new QLabel(QString::fromUtf8("Líquido"), tbsbaixa_), 2, 0);
  lblliquido_ = new QLabel(tbsbaixa_);
  lblliquido_->setObjectName(QStringLiteral("lblliquido"));
  g->addWidget(lblliquido_, 2, 1, 1, 3);
  pgc_->addTab(tbsbaixa_, QStringLiteral("Baixar"));
  montarLista();
  raiz->addWidget(pgc_, 1);

  pnlmov_ = new QWidget(this);
  pnlmov_->setObjectName(QStringLiteral("pnlmovbancario"));
  auto* p = new QGridLayout(pnlmov_);
  cbxmov_ = new QComboBox(pnlmov_);
  cbxmov_->setObjectName(QStringLiteral("cbxcdmovimentacao"));
  // The title's table is not known during construction, so the box starts with the company's whole
  // list. executarEGravar narrows it later through listarMovimentacoes.
  preencherCombo(cbxmov_, kMovimentacoesBaixa);
  cbxconta_ = new QComboBox(pnlmov_);
  cbxconta_->setObjectName(QStringLiteral("cbxcdconta"));
  preencherCombo(cbxconta_, kContasBaixa);
  edtnumero_ = new QLineEdit(pnlmov_);
  edtnumero_->setObjectName(QStringLiteral("edtnumovbancario"));
  lblnumero_ = new QLabel(QString::fromUtf8("Nº"), pnlmov_);
  edthistorico_ = new QLineEdit(pnlmov_);
  edthistorico_->setObjectName(QStringLiteral("edtdshistorico"));
  edtnominal_ = new QLineEdit(pnlmov_);
  edtnominal_->setObjectName(QStringLiteral("edtdsnominal"));
  lblnominal_ = new QLabel(QStringLiteral("Nominal"), pnlmov_);
  edtdata_ = new QDateEdit(pnlmov_);
  edtdata_->setObjectName(QStringLiteral("edtdtbaixa"));
  edtdata_->setCalendarPopup(true);
  edtdata_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  memobs_ = new QPlainTextEdit(pnlmov_);
  memobs_->setObjectName(QStringLiteral("memdsobservacao"));
  memobs_->setFixedHeight(48);
  p->addWidget(new QLabel(QString::fromUtf8("Movimentação"), pnlmov_), 0, 0);
  p->addWidget(cbxmov_, 0, 1);
  p->addWidget(new QLabel(QStringLiteral("Conta"), pnlmov_), 0, 2);
  p->addWidget(cbxconta_, 0, 3);
  p->addWidget(lblnumero_, 0, 4);
  p->addWidget(edtnumero_, 0, 5);
  p->addWidget(new QLabel(QString::fromUtf8("Histórico"), pnlmov_), 1, 0);
  p->addWidget(edthistorico_, 1, 1, 1, 3);
  p->addWidget(new QLabel(QStringLiteral("Data"), pnlmov_), 1, 4);
  p->addWidget(edtdata_, 1, 5);
  p->addWidget(lblnominal_, 2, 0);
  p->addWidget(edtnominal_, 2, 1, 1, 3);
  p->addWidget(new QLabel(QString::fromUtf8("Observação"), pnlmov_), 3, 0);
  p->addWidget(memobs_, 3, 1, 1, 5);
  for (QWidget* w : {static_cast<QWidget*>(edtnumero_), static_cast<QWidget*>(edthistorico_),
                     static_cast<QWidget*>(edtnominal_), static_cast<QWidget*>(memobs_)})
    widgets::installFocusColors(w);
  raiz->addWidget(pnlmov_);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  ok_->setDefault(true);
  // Stays disabled until atualizar has asked the rules whether there is something to confirm.
  ok_->setEnabled(false);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
}

void Tfrmbaixa::montarLista() {
  tbslista_ = new QWidget(pgc_);
  tbslista_->setObjectName(QStringLiteral("tbslista"));
  mtb_ = std::make_unique<db::Dataset>();
  mtb_->name = "mtb";
  std::vector<db::FieldDef> defs;
  for (const ColunaLista& c : kColunas) {
    const std::string campo = c.campo;
    // rfind with position 0 is a "starts with" test. The names in capitals, such as NUDOCUMENTO,
    // fail it and become text fields.
    db::FieldDef d = campo.rfind("vl", 0) == 0 ? db::FieldDef::numeric(campo, 4) : db::FieldDef::text(campo, 100);
    d.displayName = c.titulo;
    // The grid's columns keep the person off the fixed ones; the fields stay
    // writable so the rows can be filled from the list.
    defs.push_back(d);
  }
  mtb_->defineFields(defs);
  mtb_->open();
  grade_ = new widgets::DataGrid(*mtb_, tbslista_);
  grade_->setObjectName(QStringLiteral("grdlista"));
  std::vector<widgets::Column> cols;
  for (const ColunaLista& c : kColunas) {
    widgets::Column col;
    col.field = c.campo;
    col.caption = c.titulo;
    col.readOnly = !c.editavel;
    if (std::string(c.campo).rfind("vl", 0) == 0) {
      col.mask = "###,###,##0.00";
      col.footer = widgets::Summary::Sum;
      col.footerMask = "R$ ,0.00;-R$ ,0.00";
    }
    cols.push_back(col);
  }
  grade_->setColumns(cols);
  grade_->setFooterVisible(true);
  grade_->setInteraction(&session().interaction());
  // One store serves every form made in the process. It is static because the grid receives its
  // address, which must stay valid longer than any single dialog.
  static ui::TControllerCxGrid layouts;
  grade_->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmbaixa", "tbvlista"});
  // Needs the columns and the store set above. Visibility that depends on receiving or paying is
  // applied later by atualizar and so overrides what the saved layout says about those columns.
  grade_->restoreLayout();
  ui::view::LigarExportacao(*grade_);
  auto* filtro = new QToolButton(tbslista_);
  filtro->setObjectName(QStringLiteral("btnfiltro"));
  filtro->setText(QStringLiteral("Filtro"));
  filtro->setCheckable(true);
  QObject::connect(filtro, &QToolButton::toggled, grade_, [this](bool v) { grade_->setFilterRowVisible(v); });
  auto* excel = new QToolButton(tbslista_);
  excel->setObjectName(QStringLiteral("btnexcel"));
  excel->setText(QStringLiteral("Excel"));
  QObject::connect(excel, &QToolButton::clicked, grade_, [this] { emit grade_->exportRequested(); });
  auto* barra = new QHBoxLayout;
  barra->addWidget(filtro);
  barra->addWidget(excel);
  barra->addStretch();
  auto* vl = new QVBoxLayout(tbslista_);
  vl->addLayout(barra);
  vl->addWidget(grade_);
  for (const ColunaLista& c : kColunas) {
    if (!c.editavel) continue;
    const ValorBaixa v = c.v;
    // Runs for each write to an editable cell, by the person or by code. The new amount goes to
    // the matching entry of c_.lista, a null cell counting as zero, and the amounts the rules may
    // have recalculated are copied back to the row.
    mtb_->onValidate(c.campo, [this, v](db::Field& f) {
      if (atualizando_) return;
      // recNo counts from 1 and the list from 0, so record 1 is lista[0]. This holds because
      // executarEGravar appends the rows in list order; inserting or removing rows on one side
      // only would send amounts to the wrong title.
      const int linha = mtb_->recNo() - 1;
      c_.AlterarLinha(static_cast<std::size_t>(linha), v, f.isNull() ? Currency() : f.asCurrency());
      const LinhaBaixa& l = c_.lista.at(static_cast<std::size_t>(linha));
      // vljuros and vlmulta have this same validator, so writing them back without the flag would
      // call the rules again from inside the rule's own result.
      atualizando_ = true;
      mtb_->field("vljuros").setCurrency(l.vljuros);
      mtb_->field("vlmulta").setCurrency(l.vlmulta);
      mtb_->field("vlrecebido").setCurrency(l.vlrecebido);
      atualizando_ = false;
    });
  }
  pgc_->addTab(tbslista_, QStringLiteral("Baixa de Lista"));
}

void Tfrmbaixa::ligar() {
  for (auto& [v, e] : edits_) {
    // Copies, since a lambda cannot capture structured bindings before C++20.
    const ValorBaixa valor = v;
    QLineEdit* edit = e;
    auto regra = [this, valor, edit] {
      if (atualizando_) return;
      ui::view::acao(this, [&] {
        try {
          c_.AlterarValor(valor, valorDigitado(edit->text()));
        } catch (...) {
          // A refused amount is replaced on screen by the one c_ still holds, and the error then
          // goes on to the surrounding acao.
          atualizar();
          throw;
        }
        atualizar();
      });
    };
    // Baixa is applied at each keystroke, so the net and the Ok button follow the typing. The
    // other amounts wait until the edit is left or Enter is pressed. editingFinished also fires
    // when nothing was typed, hence the isModified test, which keeps a mere pass with Tab from
    // running the rule.
    if (valor == ValorBaixa::Baixa)
      connect(edit, &QLineEdit::textEdited, this, regra);
    else
      connect(edit, &QLineEdit::editingFinished, this, [this, edit, regra] {
        if (edit->isModified()) regra();
        edit->setModified(false);
      });
  }
  connect(edtdata_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (atualizando_) return;
    ui::view::acao(this, [&] {
      c_.AlterarData(deQDate(d));
      atualizar();
    });
  });
  connect(cbxmov_, &QComboBox::currentIndexChanged, this, [this] {
    if (atualizando_) return;
    c_.doc.cdmovimentacao = static_cast<std::int32_t>(cbxmov_->currentData().toLongLong());
    atualizar();
  });
  connect(cbxconta_, &QComboBox::currentIndexChanged, this, [this] {
    if (atualizando_) return;
    // Stored before SairConta, which takes no argument and finds the new account in the document.
    c_.doc.cdconta = static_cast<std::int32_t>(cbxconta_->currentData().toLongLong());
    ui::view::acao(this, [&] { c_.SairConta(); });
  });
  // Refilling a box resets its index, so the flag is held meanwhile to keep the document's code
  // from being overwritten with 0. atualizar then selects that code again in the new list. It has
  // to follow the flag's release, because it clears the flag itself.
  ouvinte_ = std::make_unique<persistence::OuvinteDeTabelas>([this](const std::string& t) {
    if (t != "movimentacao" && t != "conta") return;
    atualizando_ = true;
    if (t == "movimentacao")
      listarMovimentacoes();
    else
      preencherCombo(cbxconta_, kContasBaixa);
    atualizando_ = false;
    atualizar();
  });
  for (auto [cbx, tabela] : {std::pair{cbxmov_, "movimentacao"}, std::pair{cbxconta_, "conta"}}) {
    QComboBox* c = cbx;
    ui::view::registro::cadastroDoCampo(c, tabela, [c](const core::Value& chave) {
      // Choosing the new record is deliberately left unguarded, so the box's handler stores it in
      // the document. A key that is not listed, for example a movement of a module the box does
      // not offer, leaves the current choice alone.
      const int i = c->findData(static_cast<qlonglong>(core::parseInt64(core::displayText(chave))));
      if (i >= 0) c->setCurrentIndex(i);
    });
  }
  for (QLineEdit* e : {edthistorico_, edtnominal_}) platform::widgets::keepUpperCase(e);
  // Netting: the counterpart typed in "Código".
  connect(edtcodigo_, &QLineEdit::editingFinished, this, [this] {
    if (c_.modo() != TControllerBaixa::Modo::Encontro || !edtcodigo_->isModified()) return;
    // Cleared before the lookup, so that a second editingFinished, such as the one caused by a
    // message taking the focus, finds nothing left to do.
    edtcodigo_->setModified(false);
    ui::view::acao(this, [&] {
      c_.SairCodigo(edtcodigo_->text().toStdString());
      atualizar();
    });
  });
  // Netting: the counterpart chosen in its own search, by the button or F11.
  auto escolherContraparte = [this] {
    if (c_.modo() != TControllerBaixa::Modo::Encontro) return;
    ui::view::acao(this, [&] {
      const std::int64_t cd =
          c_.receber() ? ui::view::LocalizarDuplicata("", "1") : ui::view::LocalizarAutPagto("", "1");
      c_.EscolherContraparte(static_cast<std::int32_t>(cd));
      atualizar();
    });
  };
  connect(btncodigo_, &QPushButton::clicked, this, escolherContraparte);
  auto* f11 = new QAction(edtcodigo_);
  f11->setShortcut(QKeySequence(Qt::Key_F11));
  // F11 answers only while the code edit itself has the focus, not anywhere in the dialog.
  f11->setShortcutContext(Qt::WidgetShortcut);
  edtcodigo_->addAction(f11);
  connect(f11, &QAction::triggered, this, escolherContraparte);
  connect(edtcodigo_, &QLineEdit::textEdited, this, [this] {
    // Typing over the code calls EntrarCodigo only while the amounts are enabled; other keystrokes
    // wait for editingFinished and SairCodigo.
    if (c_.modo() == TControllerBaixa::Modo::Encontro && c_.valoresHabilitados()) {
      c_.EntrarCodigo();
      atualizar();
    }
  });
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmbaixa::listarMovimentacoes() {
  // Receiving takes the movements of module 3, paying those of module 4.
  if (c_.tabela() == "duplicata" || c_.tabela() == "autpagto")
    preencherCombo(cbxmov_, std::string(kMovimentacoesBaixaDoModulo) + (c_.receber() ? "3" : "4") +
                                " order by cdmovimentacao");
  else
    preencherCombo(cbxmov_, kMovimentacoesBaixa);
}

// Number, history, nominal and observation have no handler that stores them, so the document
// receives them only here, when Ok is pressed. Code that needs them in c_.doc has to call this
// first. Only the number is trimmed.
void Tfrmbaixa::lerPainel() {
  c_.doc.cdmovimentacao = static_cast<std::int32_t>(cbxmov_->currentData().toLongLong());
  c_.doc.cdconta = static_cast<std::int32_t>(cbxconta_->currentData().toLongLong());
  c_.doc.numovbancario = core::trimBlanks(edtnumero_->text().toStdString());
  c_.doc.dshistorico = edthistorico_->text().toStdString();
  c_.doc.dsnominal = edtnominal_->text().toStdString();
  c_.doc.dsobservacao = memobs_->toPlainText().toStdString();
  c_.doc.dtbaixa = deQDate(edtdata_->date());
}

// Serves both boxes. A code that is not listed, including 0, shows the blank entry at index 0;
// lerPainel would then read 0 from the box on Ok.
void Tfrmbaixa::escolherConta(QComboBox* cbx, std::int32_t codigo) {
  const int i = cbx->findData(static_cast<qlonglong>(codigo));
  cbx->setCurrentIndex(i < 0 ? 0 : i);
}

// Copies the state of c_ to the controls and never the reverse. It ends by clearing atualizando_
// whatever its value was before, so a caller that holds the flag must finish its own changes
// first. Texts that only lerPainel collects are not rewritten here, which keeps what was typed in
// them.
void Tfrmbaixa::atualizar() {
  atualizando_ = true;
  const TDocumento& d = c_.doc;
  lblcaption_->setText(QString::fromStdString(c_.caption()));
  pgc_->setTabText(0, QString::fromStdString(c_.caption()));
  lblcodigo_->setText(c_.modo() == TControllerBaixa::Modo::Encontro ? QString::fromUtf8("Código")
                                                                      : QString::fromStdString(d.tabela.empty() ? "Código" : d.tabela));
  // Set only when different, because setText would move the cursor and clear the modified mark
  // that editingFinished looks at.
  if (edtcodigo_->text().toStdString() != c_.codigo) edtcodigo_->setText(QString::fromStdString(c_.codigo));
  lblnome_->setText(QString::fromStdString(c_.nomePessoa));
  edtoriginal_->setText(dinheiro(d.vloriginal));
  edtsaldo_->setText(dinheiro(d.vlsaldo));
  edtvencimento_->setText(QString::fromStdString(core::displayDate(d.dtprorrogacao)));
  lblsaldoadnt_->setText(QString::fromStdString(c_.rotuloSaldo));
  // An edit keeps what is typed while it says the value the rules hold.
  for (auto& [v, e] : edits_) {
    // With 5 held by the rules, "5", "5," if it parses, and "5,00" all stay as typed. Baixa comes
    // through here at each keystroke, and reformatting "5" at once would get in the way of typing
    // "50". Empty or unreadable text counts as different and is replaced by the formatted amount.
    bool igual = false;
    try {
      igual = !e->text().isEmpty() && valorDigitado(e->text()) == c_.valor(v);
    } catch (const core::ValidationError&) {
    }
    if (!igual) e->setText(dinheiro(c_.valor(v)));
    e->setEnabled(c_.valoresHabilitados());
  }
  const bool taxa = c_.taxaVisivel(), antecipacao = c_.jurosAntecipacaoVisivel();
  edits_[ValorBaixa::Taxa]->setVisible(taxa);
  rotulos_[ValorBaixa::Taxa]->setVisible(taxa);
  edits_[ValorBaixa::JurosAntecipacao]->setVisible(antecipacao);
  rotulos_[ValorBaixa::JurosAntecipacao]->setVisible(antecipacao);
  edtreducaojuros_->setText(dinheiro(c_.reducaoJuros));
  edtreducaomulta_->setText(dinheiro(c_.reducaoMulta));
  edtreducaojuros_->setVisible(c_.reducaoJuros != Currency());
  lblreducaojuros_->setVisible(c_.reducaoJuros != Currency());
  edtreducaomulta_->setVisible(c_.reducaoMulta != Currency());
  lblreducaomulta_->setVisible(c_.reducaoMulta != Currency());
  lblliquido_->setText(QString::fromStdString(c_.textoLiquido()));
  pnlmov_->setVisible(c_.painelVisivel());
  lblnumero_->setVisible(c_.numeroVisivel());
  edtnumero_->setVisible(c_.numeroVisivel());
  lblnominal_->setVisible(c_.nominalVisivel());
  edtnominal_->setVisible(c_.nominalVisivel());
  escolherConta(cbxmov_, d.cdmovimentacao);
  escolherConta(cbxconta_, d.cdconta);
  if (edtdata_->date() != paraQDate(d.dtbaixa)) edtdata_->setDate(paraQDate(d.dtbaixa));
  const bool lista = c_.listaVisivel();
  // Exactly one of the two tabs is shown: the single title's amounts or the list.
  pgc_->setTabVisible(0, !lista);
  pgc_->setTabVisible(1, lista);
  if (lista) {
    pgc_->setCurrentIndex(1);
    grade_->setColumnVisible("NMCLIENTE", c_.receber());
    grade_->setColumnVisible("NMFORNECEDOR", !c_.receber());
    grade_->setColumnVisible("vltaxa", !c_.receber());
    grade_->setColumnVisible("vljurosantecipacao", c_.receber());
    // Columns applied while the form is not yet shown hide the footer.
    grade_->setFooterVisible(true);
  }
  // A list needs at least one row; for a single title, netting or an advance the rules decide.
  ok_->setEnabled(lista ? !c_.lista.empty() : c_.okHabilitado());
  atualizando_ = false;
}

// The panel is read first so that Confirmar sees the final texts, and checkBrowseMode comes before
// it so that a grid row still in edit is dealt with. An exception in any step skips accept and the
// dialog stays open. Nothing is written here; Gravar runs after the dialog has closed.
void Tfrmbaixa::btnokClick() {
  ui::view::acao(this, [&] {
    lerPainel();
    mtb_->checkBrowseMode();
    c_.Confirmar();
    accept();
  });
}

// Expects c_ to be prepared by the calling entry point. Returns false when the dialog is not
// accepted, without calling Gravar, and otherwise whatever Gravar returns. The flag is held while
// the grid is filled because each setCurrency on an editable column would otherwise run the
// validator and apply the rules to rows being loaded.
bool Tfrmbaixa::executarEGravar() {
  // The list rows become the grid's rows.
  atualizando_ = true;
  mtb_->emptyDataset();
  for (const LinhaBaixa& l : c_.lista) {
    mtb_->append();
    mtb_->field("NUDOCUMENTO").setString(l.NUDOCUMENTO);
    mtb_->field("NMCLIENTE").setString(l.NMCLIENTE);
    mtb_->field("NMFORNECEDOR").setString(l.NMFORNECEDOR);
    for (const char* campo : {"vlautpagto", "vlsaldo", "vlbaixa", "vlmulta", "vljuros", "vldesconto", "vldevolucao",
                              "vlabatimento", "vltarifa", "vltaxa", "vljurosantecipacao", "vlrecebido"}) {
      const std::string n = campo;
      // The last branch takes any name not tested before it, so a field added to the loop without
      // its own test would silently receive vlrecebido.
      Currency v = n == "vlautpagto" ? l.vlautpagto : n == "vlsaldo" ? l.vlsaldo : n == "vlbaixa" ? l.vlbaixa
                   : n == "vlmulta" ? l.vlmulta : n == "vljuros" ? l.vljuros : n == "vldesconto" ? l.vldesconto
                   : n == "vldevolucao" ? l.vldevolucao : n == "vlabatimento" ? l.vlabatimento
                   : n == "vltarifa" ? l.vltarifa : n == "vltaxa" ? l.vltaxa
                   : n == "vljurosantecipacao" ? l.vljurosantecipacao : l.vlrecebido;
      mtb_->field(campo).setCurrency(v);
    }
    mtb_->post();
  }
  if (!c_.lista.empty()) mtb_->first();
  listarMovimentacoes();
  atualizando_ = false;
  atualizar();
  // Done once, since atualizar leaves the history alone; from here on the text belongs to the
  // person until lerPainel reads it.
  edthistorico_->setText(QString::fromStdString(c_.doc.dshistorico));
  if (ui::view::executarDialogo(*this) != QDialog::Accepted) return false;
  return c_.Gravar();
}

// The form lives on the stack for this one call. The rules are prepared before anything is shown,
// so an exception there ends the call without a dialog.
bool Tfrmbaixa::BaixarDocumento(const std::string& tabela, std::int32_t codigo, const std::vector<TituloSelecionado>* selecao,
                                Currency vlsugerido, Currency vlreferencia, const std::string& cdsaida) {
  Tfrmbaixa f;
  f.c_.BaixarDocumento(tabela, codigo, selecao, vlsugerido, vlreferencia, cdsaida);
  return f.executarEGravar();
}

bool Tfrmbaixa::BaixarEncontroContas(const std::string& tabela, std::int32_t codigo) {
  Tfrmbaixa f;
  f.c_.PrepararEncontroContas(tabela, codigo);
  // Netting is the one case where the code is typed, so the edit that montar made read-only is
  // opened and the hidden search button appears.
  f.edtcodigo_->setReadOnly(false);
  f.btncodigo_->setVisible(true);
  return f.executarEGravar();
}

bool Tfrmbaixa::BaixarAdiantamento(std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                                   const std::string& tbladnt) {
  Tfrmbaixa f;
  f.c_.PrepararAdiantamento(codigo, tabela, cdadiantamento, tbladnt);
  // Title and advance are both fixed by the caller, so the code edit is disabled altogether and
  // cannot take the focus.
  f.edtcodigo_->setEnabled(false);
  return f.executarEGravar();
}

}  // namespace orvane::finance::view
