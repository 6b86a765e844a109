#include "finance/titles/instalments/view/gerar_parcelamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/text.h"
#include "finance/bank/moves/view/campos_dialogo.h"
#include "finance/bank/settlements/view/baixa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using core::Currency;
using persistence::session;

namespace {

const char* const kTpCobranca =
    "select cdtpcobranca, nmtpcobranca from tpcobranca where cdempresa=:e order by nmtpcobranca";
const char* const kCondPagto = "select cdcondpagto, nmcondpagto from condpagto where cdempresa=:e order by nmcondpagto";

// The payment means are the same for every company.
void encherTpag(QComboBox* cbx) {
  cbx->clear();
  cbx->addItem(QString(), 0);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select cdtpag, nmtpag from tpag order by nmtpag");
  s.execute();
  while (s.fetch())
    cbx->addItem(QString::fromStdString(core::trimRight(s.isNull(1) ? std::string() : s.asString(1))),
                 static_cast<int>(s.asInt64(0)));
  s.closeCursor();
  tr.commit();
}

QLineEdit* edit(QWidget* pai, const char* nome, bool maiusculas = false) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  widgets::installFocusColors(e);
  if (maiusculas)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  return e;
}
QComboBox* combo(QWidget* pai, const char* nome) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}
QDateEdit* dataEdit(QWidget* pai, const char* nome) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(QString::fromLatin1(nome));
  widgets::installFocusColors(d);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}
QSpinBox* spin(QWidget* pai, const char* nome, int minimo) {
  auto* s = new QSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  widgets::installFocusColors(s);
  s->setRange(minimo, 999);
  s->setValue(minimo < 1 ? 0 : 1);
  return s;
}
QLabel* rotulo(QWidget* pai, const char* nome) {
  auto* l = new QLabel(pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}
QPushButton* botao(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}
QHBoxLayout* par(QWidget* a, QWidget* b) {
  auto* h = new QHBoxLayout;
  h->addWidget(a);
  h->addWidget(b, 1);
  return h;
}
std::string texto(const QLineEdit* e) { return e->text().toStdString(); }
QString qtexto(const std::string& s) { return QString::fromStdString(s); }
std::int64_t inteiro(const QLineEdit* e) {
  bool ok = false;
  const qlonglong v = e->text().trimmed().toLongLong(&ok);
  return ok ? v : 0;
}
QString dinheiroTela(Currency v) { return campos::dinheiro(v); }

widgets::Column colunaGp(const char* campo, const char* titulo, bool valor = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  if (valor) {
    c.mask = "###,###,##0.00";
    c.footer = widgets::Summary::Sum;
  }
  return c;
}

// An action of the dialog: the refusal shows its text, the field named in it
// gets the focus.
template <class F>
void agir(QDialog* d, F&& f) {
  ui::view::acao(d, std::forward<F>(f));
}

// F11 in a code edit opens its search; a chosen value goes into the edit and
// is taken as when the edit is left.
void buscaF11(QLineEdit* e, std::function<std::string()> buscar) {
  ui::view::registro::aoEvento(e, [e, buscar = std::move(buscar)](QEvent* ev) {
    if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ev)->key() != Qt::Key_F11) return false;
    ui::view::acao(e->window(), [e, &buscar] {
      const std::string v = buscar();
      if (v.empty()) return;
      e->setText(QString::fromStdString(v));
      emit e->editingFinished();
    });
    return true;
  });
}
std::string codigoOuVazio(std::int64_t c) { return c == 0 ? std::string() : std::to_string(c); }

// What both dialogs build alike under their header: "Gerar", the grid of rows
// (account and cost-centre columns where the company asks for them) and
// "OK" / "Cancelar".
template <class Dlg>
void montarGrade(Dlg* d, QVBoxLayout* raiz, std::vector<widgets::Column> cols) {
  d->btngerar = botao(d, "btngerar", "&Gerar");
  raiz->addWidget(d->btngerar, 0, Qt::AlignLeft);
  // The code columns show what the person knows them by: the account and the
  // cost centre by level number, the collection type and the payment means by
  // name.
  auto lista = [d](const std::string& sql) {
    auto q = std::make_unique<db::Query>(session().confire());
    q->setSql(sql);
    if (sql.find(":e") != std::string::npos) q->setParam("e", session().cdempresa());
    q->open();
    d->listas.push_back(std::move(q));
    return d->listas.back().get();
  };
  for (widgets::Column& c : cols) {
    const std::string campo = core::lowerAscii(c.field);
    const char* sql = campo == "cdplconta"      ? "select cdplconta, nunivel from plconta where cdempresa=:e"
                      : campo == "cdcntcusto"   ? "select cdcntcusto, nunivel from cntcusto where cdempresa=:e"
                      : campo == "cdtpcobranca" ? "select cdtpcobranca, nmtpcobranca from tpcobranca where cdempresa=:e"
                      : campo == "cdtpag"       ? "select cdtpag, nmtpag from tpag"
                                                : nullptr;
    if (!sql) continue;
    c.lookup = lista(sql);
    c.lookupKey = campo;
    c.lookupList = campo == "cdplconta" || campo == "cdcntcusto" ? "nunivel" : "nm" + campo.substr(2);
  }
  d->grd = new widgets::DataGrid(d->controller().mtb(), d);
  d->grd->setObjectName(QStringLiteral("grd"));
  d->grd->setColumns(std::move(cols));
  d->grd->setInteraction(&session().interaction());
  d->grd->setColumnVisible("CDPLCONTA", d->controller().boplconta());
  d->grd->setColumnVisible("CDCNTCUSTO", d->controller().bocntcusto());
  d->grd->setFooterVisible(true);
  raiz->addWidget(d->grd, 1);
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  d->btnok = botao(d, "btnok", "&OK");
  d->btncancelar = botao(d, "btncancelar", "&Cancelar");
  linha->addWidget(d->btnok);
  linha->addWidget(d->btncancelar);
  raiz->addLayout(linha);
  // Opened as wide as the grid's columns (within the screen), none of them behind
  // the scroll bar.
  QTableView* v = d->grd->view();
  const QMargins m = raiz->contentsMargins();
  const int largura = v->horizontalHeader()->length() + v->verticalHeader()->width() +
                      v->verticalScrollBar()->sizeHint().width() + 2 * v->frameWidth() + m.left() + m.right() + 4;
  const QRect tela = d->screen() ? d->screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  d->resize(std::min(std::max(largura, d->sizeHint().width()), tela.width() * 9 / 10), d->sizeHint().height());
  QObject::connect(d->btngerar, &QPushButton::clicked, d, [d] { agir(d, [d] { d->btnGerarClick(); }); });
  QObject::connect(d->btnok, &QPushButton::clicked, d, [d] { agir(d, [d] { d->btnOkClick(); }); });
  QObject::connect(d->btncancelar, &QPushButton::clicked, d, &QDialog::reject);
}

// A header rule bound to an edit: the header read, the rule run, the header
// shown again; nothing while the dialog fills its own fields.
template <class Dlg, class Regra>
std::function<void()> regraDe(Dlg* d, const bool& carregando, Regra regra) {
  return [d, &carregando, regra] {
    if (carregando) return;
    agir(d, [d, regra] {
      d->lerTela();
      (d->controller().*regra)();
      d->mostrarTela();
    });
  };
}

// The header edits both dialogs bind alike.
template <class Dlg>
void ligarCabecalho(Dlg* d, const bool& carregando) {
  using C = std::remove_reference_t<decltype(d->controller())>;
  auto sair = [d, &carregando](auto regra) { return regraDe(d, carregando, regra); };
  buscaF11(d->edtnucntcusto, [] { return ui::pesquisas().PesquisarSql("cntcusto", ""); });
  QObject::connect(d->edtnuplconta, &QLineEdit::editingFinished, d, [&carregando, sair] {
    sair(&C::PlcontaSaiu)();
    if (!carregando) sair(&C::PlcontaMudou)();
  });
  QObject::connect(d->edtnucntcusto, &QLineEdit::editingFinished, d, [&carregando, sair] {
    sair(&C::CntcustoSaiu)();
    if (!carregando) sair(&C::CntcustoMudou)();
  });
  QObject::connect(d->edtvlparcela, &QLineEdit::editingFinished, d, sair(&C::ParcelaSaiu));
  QObject::connect(d->edtvltotal, &QLineEdit::editingFinished, d, sair(&C::TotalSaiu));
  QObject::connect(d->edtdshistorico, &QLineEdit::returnPressed, d, sair(&C::HistoricoConfirmado));
  QObject::connect(d->edtnudocumento, &QLineEdit::returnPressed, d, sair(&C::HistoricoConfirmado));
  QObject::connect(d->cbxtpcobranca, &QComboBox::currentIndexChanged, d, [sair] {
    sair(&C::TpCobrancaMudou)();
    sair(&C::TpCobrancaSaiu)();
  });
  QObject::connect(d->cbxtpag, &QComboBox::currentIndexChanged, d, sair(&C::TpagMudou));
}

}  // namespace

// ---------------------------------------------------------------- receivables

TfrmdlgGerarParcelamentoDuplicata::TfrmdlgGerarParcelamentoDuplicata(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgGerarParcelamentoDuplicata"));
  setWindowTitle(QStringLiteral("Gerar Parcelamento de Contas a Receber"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtcdcliente = edit(this, "edtcdcliente");
  lblnmcliente = rotulo(this, "lblnmcliente");
  edtnudocumento = edit(this, "edtnudocumento", true);
  edtdtemissao = dataEdit(this, "edtdtemissao");
  cbxcondpagto = combo(this, "cbxcondpagto");
  cbxtpcobranca = combo(this, "cbxtpcobranca");
  cbxtpag = combo(this, "cbxtpag");
  edtdshistorico = edit(this, "edtdshistorico", true);
  edtnuparcela = spin(this, "edtnuparcela", 1);
  edtvltotal = edit(this, "edtvltotal");
  edtvlparcela = edit(this, "edtvlparcela");
  edtnudiavencimento = edit(this, "edtnudiavencimento");
  edtnudiavencimento->setText(QStringLiteral("1"));
  ckbavista = new QCheckBox(QStringLiteral("a vista"), this);
  ckbavista->setObjectName(QStringLiteral("ckbavista"));
  edtnuplconta = edit(this, "edtnuplconta");
  lblnmplconta = rotulo(this, "lblnmplconta");
  edtnucntcusto = edit(this, "edtnucntcusto");
  lblnmcntcusto = rotulo(this, "lblnmcntcusto");
  f->addRow(QStringLiteral("Cliente"), par(edtcdcliente, lblnmcliente));
  f->addRow(QStringLiteral("Documento"), edtnudocumento);
  f->addRow(QStringLiteral("Emissão"), edtdtemissao);
  f->addRow(QStringLiteral("Cond Pagto"), cbxcondpagto);
  f->addRow(QStringLiteral("Tipo cobrança"), cbxtpcobranca);
  f->addRow(QStringLiteral("Tp pagto"), cbxtpag);
  f->addRow(QStringLiteral("Histórico"), edtdshistorico);
  f->addRow(QStringLiteral("Nº Parcelas"), edtnuparcela);
  f->addRow(QStringLiteral("Total"), edtvltotal);
  f->addRow(QStringLiteral("Parcela"), edtvlparcela);
  f->addRow(QStringLiteral("Dia Vencimento"), par(edtnudiavencimento, ckbavista));
  QHBoxLayout* plconta = par(edtnuplconta, lblnmplconta);
  QHBoxLayout* cntcusto = par(edtnucntcusto, lblnmcntcusto);
  f->addRow(QStringLiteral("Plano Contas"), plconta);
  f->addRow(QStringLiteral("Centro Custo"), cntcusto);
  f->setRowVisible(plconta, ctl_.boplconta());
  f->setRowVisible(cntcusto, ctl_.bocntcusto());
  raiz->addLayout(f);
  montarGrade(this, raiz,
              {colunaGp("dtvencimento", "Vencimento"), colunaGp("vlduplicata", "Valor", true),
               colunaGp("cdtpcobranca", "Tipo Cobranca"), colunaGp("dshistorico", "Histórico"),
               colunaGp("CDPLCONTA", "Plano Contas"), colunaGp("CDTPAG", "Tipo de Pagamento"),
               colunaGp("CDCNTCUSTO", "Centro Custo")});

  campos::encher(cbxtpcobranca, kTpCobranca);
  campos::encher(cbxcondpagto, kCondPagto);
  encherTpag(cbxtpag);

  using C = TControllerGerarParcelamentoDuplicata;
  ligarCabecalho(this, carregando_);
  buscaF11(edtcdcliente, [] { return codigoOuVazio(ui::PesquisarTabela("cliente")); });
  buscaF11(edtnuplconta, [] { return ui::pesquisas().Pesquisar("plconta", 1); });
  connect(edtcdcliente, &QLineEdit::editingFinished, this, regraDe(this, carregando_, &C::ClienteSaiu));
  // Enter in the customer edit goes on to the next control (leaving the edit
  // takes the customer); it presses no button of the dialog.
  ui::view::registro::aoEvento(edtcdcliente, [this](QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    focusNextChild();
    return true;
  });
  connect(edtnuparcela, &QSpinBox::editingFinished, this, regraDe(this, carregando_, &C::TotalSaiu));
  connect(cbxcondpagto, &QComboBox::activated, this, [this] {
    agir(this, [this] {
      lerTela();
      ctl_.EscolherCondPagto(campos::codigo(cbxcondpagto));
      mostrarTela();
    });
  });
}

// The grid goes before the lists it shows names from.
TfrmdlgGerarParcelamentoDuplicata::~TfrmdlgGerarParcelamentoDuplicata() { delete grd; }

void TfrmdlgGerarParcelamentoDuplicata::carregar() {
  const bool r = ctl_.redefinindo();
  if (auto* f = layout()->findChild<QFormLayout*>()) {
    f->setRowVisible(cbxcondpagto, r);
    f->setRowVisible(edtvlparcela, !r);
  }
  ckbavista->setVisible(!r);
  edtdtemissao->setEnabled(!r);
  edtvltotal->setEnabled(!r);
  edtnudocumento->setEnabled(!r);
  const bool comCliente = r && ctl_.cab.cdcliente != 0;
  edtcdcliente->setEnabled(!comCliente);
  edtcdcliente->setReadOnly(comCliente);
  mostrarTela();
}

void TfrmdlgGerarParcelamentoDuplicata::lerTela() {
  auto& c = ctl_.cab;
  c.cdcliente = inteiro(edtcdcliente);
  c.nudocumento = texto(edtnudocumento);
  c.dtemissao = campos::deQDate(edtdtemissao->date());
  c.cdcondpagto = campos::codigo(cbxcondpagto);
  c.cdtpcobranca = campos::codigo(cbxtpcobranca);
  c.cdtpag = campos::codigo(cbxtpag);
  c.dshistorico = texto(edtdshistorico);
  c.nuparcela = edtnuparcela->value();
  c.vltotal = valorDigitado(edtvltotal->text());
  c.vlparcela = valorDigitado(edtvlparcela->text());
  c.nudiavencimento = texto(edtnudiavencimento);
  c.boavista = ckbavista->isChecked();
  c.nuplconta = texto(edtnuplconta);
  c.nucntcusto = texto(edtnucntcusto);
}

void TfrmdlgGerarParcelamentoDuplicata::mostrarTela() {
  carregando_ = true;
  const auto& c = ctl_.cab;
  const QSignalBlocker b1(cbxtpcobranca), b2(cbxtpag), b3(cbxcondpagto);
  edtcdcliente->setText(c.cdcliente ? QString::number(c.cdcliente) : QString());
  lblnmcliente->setText(qtexto(c.nmcliente));
  edtnudocumento->setText(qtexto(c.nudocumento));
  edtdtemissao->setDate(campos::paraQDate(c.dtemissao));
  campos::escolher(cbxcondpagto, c.cdcondpagto);
  campos::escolher(cbxtpcobranca, c.cdtpcobranca);
  campos::escolher(cbxtpag, c.cdtpag);
  edtdshistorico->setText(qtexto(c.dshistorico));
  edtnuparcela->setValue(c.nuparcela < 1 ? 1 : c.nuparcela);
  edtvltotal->setText(dinheiroTela(c.vltotal));
  edtvlparcela->setText(dinheiroTela(c.vlparcela));
  edtnudiavencimento->setText(qtexto(c.nudiavencimento));
  edtnuplconta->setText(qtexto(c.nuplconta));
  lblnmplconta->setText(qtexto(c.nmplconta));
  edtnucntcusto->setText(qtexto(c.nucntcusto));
  lblnmcntcusto->setText(qtexto(c.nmcntcusto));
  carregando_ = false;
}

void TfrmdlgGerarParcelamentoDuplicata::btnGerarClick() {
  lerTela();
  ctl_.Gerar();
}

void TfrmdlgGerarParcelamentoDuplicata::btnOkClick() {
  lerTela();
  resultado_ = ctl_.Confirmar();
  accept();
}

std::int32_t TfrmdlgGerarParcelamentoDuplicata::GerarParcelamentoDuplicata() {
  TfrmdlgGerarParcelamentoDuplicata d;
  d.ctl_.Iniciar();
  d.carregar();
  return ui::view::executarDialogo(d) == QDialog::Accepted ? d.resultado_ : 0;
}

bool TfrmdlgGerarParcelamentoDuplicata::Redefinir(std::int32_t cdsaida, std::int32_t cdcte) {
  TfrmdlgGerarParcelamentoDuplicata d;
  d.ctl_.Redefinir(cdsaida, cdcte);
  d.carregar();
  return ui::view::executarDialogo(d) == QDialog::Accepted && d.resultado_ != 0;
}

// ---------------------------------------------------------------- payables

TfrmdlgGerarParcelamentoAutpagto::TfrmdlgGerarParcelamentoAutpagto(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgGerarParcelamentoAutpagto"));
  setWindowTitle(QStringLiteral("Gerar Parcelamento de Contas a Pagar"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtcdfornecedor = edit(this, "edtcdfornecedor");
  lblnmfornecedor = rotulo(this, "lblnmfornecedor");
  edtnudocumento = edit(this, "edtnudocumento", true);
  edtdtemissao = dataEdit(this, "edtdtemissao");
  edtdtentrada = dataEdit(this, "edtdtentrada");
  edtdtinicial = dataEdit(this, "edtdtinicial");
  edtnuparcelainicial = spin(this, "edtnuparcelainicial", 1);
  edtnuparcela = spin(this, "edtnuparcela", 1);
  edtnudias = spin(this, "edtnudias", 0);
  edtnudiavencimento = edit(this, "edtnudiavencimento");
  edtnudiavencimento->setText(QStringLiteral("1"));
  edtvltotal = edit(this, "edtvltotal");
  edtvlparcela = edit(this, "edtvlparcela");
  cbxtpcobranca = combo(this, "cbxtpcobranca");
  cbxtpag = combo(this, "cbxtpag");
  edtdshistorico = edit(this, "edtdshistorico", true);
  edtnuplconta = edit(this, "edtnuplconta");
  lblnmplconta = rotulo(this, "lblnmplconta");
  edtnucntcusto = edit(this, "edtnucntcusto");
  lblnmcntcusto = rotulo(this, "lblnmcntcusto");
  ckbemissaovencimento = new QCheckBox(QStringLiteral("Emissão igual vencimento"), this);
  ckbemissaovencimento->setObjectName(QStringLiteral("ckbemissaovencimento"));
  f->addRow(QStringLiteral("Fornecedor"), par(edtcdfornecedor, lblnmfornecedor));
  f->addRow(QStringLiteral("Documento"), edtnudocumento);
  f->addRow(QStringLiteral("Data Emissão"), edtdtemissao);
  f->addRow(QStringLiteral("Data Entrada"), edtdtentrada);
  f->addRow(QStringLiteral("Data Inicial"), edtdtinicial);
  f->addRow(QStringLiteral("Parcela Inicial"), edtnuparcelainicial);
  f->addRow(QStringLiteral("Nº Parcelas"), edtnuparcela);
  f->addRow(QStringLiteral("Nº de dias"), edtnudias);
  f->addRow(QStringLiteral("Dia Vencimento"), edtnudiavencimento);
  f->addRow(QStringLiteral("Total"), edtvltotal);
  f->addRow(QStringLiteral("Parcela"), edtvlparcela);
  f->addRow(QStringLiteral("Tp Cobrança"), cbxtpcobranca);
  f->addRow(QStringLiteral("Tp Pagto"), cbxtpag);
  f->addRow(QStringLiteral("Histórico"), edtdshistorico);
  QHBoxLayout* plconta = par(edtnuplconta, lblnmplconta);
  QHBoxLayout* cntcusto = par(edtnucntcusto, lblnmcntcusto);
  f->addRow(QStringLiteral("Plano Contas"), plconta);
  f->addRow(QStringLiteral("Centro Custo"), cntcusto);
  f->addRow(QString(), ckbemissaovencimento);
  f->setRowVisible(plconta, ctl_.boplconta());
  f->setRowVisible(cntcusto, ctl_.bocntcusto());
  raiz->addLayout(f);
  montarGrade(this, raiz,
              {colunaGp("dtvencimento", "Vencimento"), colunaGp("vlautpagto", "Valor", true),
               colunaGp("NUAUTPAGTO", "Documento"), colunaGp("DTEMISSAO", "Emissão"), colunaGp("DTENTRADA", "Entrada"),
               colunaGp("CDCNTCUSTO", "Centro Custo"), colunaGp("CDPLCONTA", "Plano Contas"),
               colunaGp("DSHISTORICO", "Histórico"), colunaGp("CDTPCOBRANCA", "Tp Cobrança"), colunaGp("CDTPAG", "Tp Pagto")});

  campos::encher(cbxtpcobranca, kTpCobranca);
  encherTpag(cbxtpag);

  using C = TControllerGerarParcelamentoAutpagto;
  ligarCabecalho(this, carregando_);
  buscaF11(edtcdfornecedor, [] { return codigoOuVazio(ui::PesquisarTabela("fornecedor")); });
  buscaF11(edtnuplconta, [] { return ui::pesquisas().Pesquisar("plconta", 2); });
  connect(edtcdfornecedor, &QLineEdit::editingFinished, this, regraDe(this, carregando_, &C::FornecedorSaiu));
  auto nuparcela = [this] {
    if (carregando_) return;
    agir(this, [this] {
      lerTela();
      ctl_.NuParcelaSaiu(edtvlparcela->isEnabled() && edtvlparcela->isVisible());
      mostrarTela();
    });
  };
  connect(edtnuparcela, &QSpinBox::editingFinished, this, nuparcela);
  connect(edtnuparcelainicial, &QSpinBox::editingFinished, this, nuparcela);
  for (QDateEdit* d : {edtdtemissao, edtdtentrada, edtdtinicial})
    connect(d, &QDateEdit::editingFinished, this, regraDe(this, carregando_, &C::DataConfirmada));
}

// The grid goes before the lists it shows names from.
TfrmdlgGerarParcelamentoAutpagto::~TfrmdlgGerarParcelamentoAutpagto() { delete grd; }

void TfrmdlgGerarParcelamentoAutpagto::carregar() {
  const bool r = ctl_.redefinindo();
  for (QWidget* w : std::initializer_list<QWidget*>{edtnudocumento, edtvltotal, edtvlparcela, edtdtemissao,
                                                    edtdtinicial, edtdtentrada})
    w->setEnabled(!r);
  if (auto* f = layout()->findChild<QFormLayout*>()) f->setRowVisible(edtvlparcela, !r);
  const bool comFornecedor = r && ctl_.cab.cdfornecedor != 0;
  edtcdfornecedor->setEnabled(!comFornecedor);
  edtcdfornecedor->setReadOnly(comFornecedor);
  for (const char* c : {"DTEMISSAO", "NUAUTPAGTO", "DTENTRADA"}) grd->setColumnVisible(c, !r);
  mostrarTela();
}

void TfrmdlgGerarParcelamentoAutpagto::lerTela() {
  auto& c = ctl_.cab;
  c.cdfornecedor = inteiro(edtcdfornecedor);
  c.nudocumento = texto(edtnudocumento);
  c.dtemissao = campos::deQDate(edtdtemissao->date());
  c.dtentrada = campos::deQDate(edtdtentrada->date());
  c.dtinicial = campos::deQDate(edtdtinicial->date());
  c.nuparcelainicial = edtnuparcelainicial->value();
  c.nuparcela = edtnuparcela->value();
  c.nudias = edtnudias->value();
  c.nudiavencimento = texto(edtnudiavencimento);
  c.vltotal = valorDigitado(edtvltotal->text());
  c.vlparcela = valorDigitado(edtvlparcela->text());
  c.cdtpcobranca = campos::codigo(cbxtpcobranca);
  c.cdtpag = campos::codigo(cbxtpag);
  c.dshistorico = texto(edtdshistorico);
  c.nuplconta = texto(edtnuplconta);
  c.nucntcusto = texto(edtnucntcusto);
  c.boemissaovencimento = ckbemissaovencimento->isChecked();
}

void TfrmdlgGerarParcelamentoAutpagto::mostrarTela() {
  carregando_ = true;
  const auto& c = ctl_.cab;
  const QSignalBlocker b1(cbxtpcobranca), b2(cbxtpag);
  edtcdfornecedor->setText(c.cdfornecedor ? QString::number(c.cdfornecedor) : QString());
  lblnmfornecedor->setText(qtexto(c.nmfornecedor));
  edtnudocumento->setText(qtexto(c.nudocumento));
  edtdtemissao->setDate(campos::paraQDate(c.dtemissao));
  edtdtentrada->setDate(campos::paraQDate(c.dtentrada));
  edtdtinicial->setDate(campos::paraQDate(c.dtinicial));
  edtnuparcelainicial->setValue(c.nuparcelainicial < 1 ? 1 : c.nuparcelainicial);
  edtnuparcela->setValue(c.nuparcela < 1 ? 1 : c.nuparcela);
  edtnudias->setValue(c.nudias);
  edtnudiavencimento->setText(qtexto(c.nudiavencimento));
  edtvltotal->setText(dinheiroTela(c.vltotal));
  edtvlparcela->setText(dinheiroTela(c.vlparcela));
  campos::escolher(cbxtpcobranca, c.cdtpcobranca);
  campos::escolher(cbxtpag, c.cdtpag);
  edtdshistorico->setText(qtexto(c.dshistorico));
  edtnuplconta->setText(qtexto(c.nuplconta));
  lblnmplconta->setText(qtexto(c.nmplconta));
  edtnucntcusto->setText(qtexto(c.nucntcusto));
  lblnmcntcusto->setText(qtexto(c.nmcntcusto));
  carregando_ = false;
}

void TfrmdlgGerarParcelamentoAutpagto::btnGerarClick() {
  lerTela();
  ctl_.Gerar();
}

void TfrmdlgGerarParcelamentoAutpagto::btnOkClick() {
  lerTela();
  resultado_ = ctl_.Confirmar();
  accept();
}

std::int32_t TfrmdlgGerarParcelamentoAutpagto::GerarParcelamento() {
  TfrmdlgGerarParcelamentoAutpagto d;
  d.ctl_.Iniciar();
  d.carregar();
  return ui::view::executarDialogo(d) == QDialog::Accepted ? d.resultado_ : 0;
}

bool TfrmdlgGerarParcelamentoAutpagto::Redefinir(std::int32_t cdentrada) {
  TfrmdlgGerarParcelamentoAutpagto d;
  d.ctl_.Redefinir(cdentrada);
  d.carregar();
  return ui::view::executarDialogo(d) == QDialog::Accepted && d.resultado_ != 0;
}

}  // namespace orvane::finance::view
