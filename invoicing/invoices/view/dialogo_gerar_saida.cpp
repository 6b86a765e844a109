/*
 * Runs the dialog that turns an order, service order, dispatch item, rental, purchase order or
 * returned document into an invoice. Each class operation builds a dialog on the stack, lets the
 * controller prepare the source, calls executar() and goes on to Concluir() only after OK. The
 * controller's `campos`, `estado` and item dataset are the shared state: mostrar() copies them to
 * the widgets and btnOkClick() copies the fields back before the rules check them. A refused
 * choice travels as an exception, which the methods rethrow after placing the focus.
 */
#include "invoicing/invoices/view/dialogo_gerar_saida.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::invoicing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Columns are read-only unless the caller passes false, so only the tick, the piece count and,
// when the state allows it, the quantity can be typed.
widgets::Column colGerar(const char* campo, const char* titulo, bool somenteLeitura = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.readOnly = somenteLeitura;
  return c;
}

// A combo's entries: the codes and names of a table, an empty first entry for
// none; the chosen code stays chosen.
void listarTabela(QComboBox* c, const std::string& tabela) {
  // Read before clear() empties the box, because the list is filled again while the dialog is
  // open. On the first filling there is no current entry, the variant is invalid and the empty
  // entry stays chosen.
  const QVariant escolhido = c->currentData();
  c->clear();
  // Code 0 stands for no choice. Entries and searches all carry the code as qlonglong, so
  // findData() compares values of one type.
  c->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  db::Query q(session().confire());
  // The system catalogue tells whether the table has a CDEMPRESA column. A table without it is
  // shared by the companies, and filtering on the column would make the query fail.
  const bool porEmpresa = persistence::TGetSQL::getInt(
                              "select count(*) from rdb$relation_fields where rdb$relation_name=upper(:t) and "
                              "rdb$field_name='CDEMPRESA'",
                              {{"t", tabela}}) > 0;
  // The table's name forms the column names and goes into the SQL as text, so it must be a fixed
  // name that follows the cd/nm pattern: "tpag" gives "select cdtpag, nmtpag from tpag", ordered
  // by the name.
  q.setSql("select cd" + tabela + ", nm" + tabela + " from " + tabela +
           (porEmpresa ? " where cdempresa=" + core::formatInt(session().cdempresa()) : std::string()) + " order by 2");
  q.open();
  for (q.first(); !q.eof(); q.next())
    c->addItem(QString::fromStdString(q.field(1).asString()), QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
  // findData() gives -1 when the chosen code has left the table; max() turns that into row 0, the
  // empty entry.
  if (escolhido.isValid()) c->setCurrentIndex(std::max(0, c->findData(escolhido)));
}

QComboBox* comboTabela(const std::string& tabela, QWidget* pai, const char* nome) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  listarTabela(c, tabela);
  return c;
}

// A box with no current entry gives an invalid variant, which converts to 0, the same as the empty
// entry.
std::int32_t codigoCombo(const QComboBox* c) { return static_cast<std::int32_t>(c->currentData().toLongLong()); }
// A code that is not listed falls back to the empty entry, so codigoCombo() then answers 0 and not
// the code asked for.
void escolherCombo(QComboBox* c, std::int64_t codigo) {
  const int i = c->findData(QVariant::fromValue<qlonglong>(codigo));
  c->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

// The widgets are children of the dialog and Qt deletes them; the fields only point to them. The
// payment panel and the order item type start hidden, and mostrar() decides from the controller's
// state whether they appear.
TfrmdlgGerarSaida::TfrmdlgGerarSaida(QWidget* parent) : QDialog(parent) {
  setObjectName("frmdlgGerarSaida");
  setWindowTitle(QString::fromUtf8("Gerar Nota Fiscal"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout();
  raiz->addLayout(g);
  tipo_ = new QComboBox(this);
  tipo_->setObjectName("cbxcdtpsaida");
  g->addWidget(new QLabel("Tipo", this), 0, 0);
  g->addWidget(tipo_, 0, 1, 1, 3);
  rotuloPessoa_ = new QLabel("Cliente", this);
  pessoa_ = new QLineEdit(this);
  pessoa_->setObjectName("edtcdcliente");
  rzsocial_ = new QLabel(this);
  rzsocial_->setObjectName("lblrzsocial");
  g->addWidget(rotuloPessoa_, 1, 0);
  g->addWidget(pessoa_, 1, 1);
  g->addWidget(rzsocial_, 1, 2, 1, 2);
  // The payment fields share one panel, so a single setVisible() shows or hides them with their
  // captions.
  pagamento_ = new QWidget(this);
  auto* gp = new QGridLayout(pagamento_);
  gp->setContentsMargins(0, 0, 0, 0);
  condpagto_ = comboTabela("condpagto", pagamento_, "cbxcdcondpagto");
  tpag_ = comboTabela("tpag", pagamento_, "cbxcdtpag");
  tpcobranca_ = comboTabela("tpcobranca", pagamento_, "cbxcdtpcobranca");
  historico_ = new QLineEdit(pagamento_);
  historico_->setObjectName("edtdshistorico");
  gp->addWidget(new QLabel("Cond Pagto", pagamento_), 0, 0);
  gp->addWidget(condpagto_, 0, 1);
  gp->addWidget(new QLabel("Tipo Pagto", pagamento_), 0, 2);
  gp->addWidget(tpag_, 0, 3);
  gp->addWidget(new QLabel(QString::fromUtf8("Tipo Cobrança"), pagamento_), 1, 0);
  gp->addWidget(tpcobranca_, 1, 1);
  gp->addWidget(new QLabel(QString::fromUtf8("Histórico"), pagamento_), 1, 2);
  gp->addWidget(historico_, 1, 3);
  g->addWidget(pagamento_, 2, 0, 1, 4);
  pagamento_->hide();
  // The order items' own type: only its rows are offered.
  rotuloTipoItem_ = new QLabel("Tipo", this);
  tipoItem_ = comboTabela("tpitpedido", this, "cbxcdtpitpedido");
  rotuloTipoItem_->setBuddy(tipoItem_);
  g->addWidget(rotuloTipoItem_, 3, 0);
  g->addWidget(tipoItem_, 3, 1);
  rotuloTipoItem_->hide();
  tipoItem_->hide();
  widgets::installFocusColors(tipoItem_);
  // `activated` fires only when the person picks an entry. Choosing one from code does not emit
  // it, so filling the box does not run the rule.
  connect(tipoItem_, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    ui::view::acao(this, [this] { regras_.EscolherTipoItem(codigoCombo(tipoItem_)); });
  });
  for (QWidget* w : std::initializer_list<QWidget*>{tipo_, pessoa_, condpagto_, tpag_, tpcobranca_, historico_})
    widgets::installFocusColors(w);

  auto* barra = new QToolBar(this);
  barra->setObjectName("barselecao");
  // The position of each text is the mode marcar() receives: 0 ticks, 1 inverts, 2 unticks.
  // Changing the order changes what the buttons do.
  const char* textos[] = {"Selecionar tudo", "Inverter seleção", "Desmarcar tudo"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = barra->addAction(QString::fromUtf8(textos[i]));
    a->setObjectName(QString("dxBarButton%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, i] { ui::view::acao(this, [this, i] { marcar(i); }); });
  }
  raiz->addWidget(barra);
  barra_ = barra;
  // The grid edits the controller's item dataset itself, so ticks and quantities need no copying
  // when OK is pressed.
  grd_ = new widgets::DataGrid(regras_.mtb(), this);
  grd_->setObjectName("grd");
  grd_->setFooterVisible(true);
  raiz->addWidget(grd_, 1);
  // "Filtrar" and "Exportar Excel" of the grid, F7 exporting as well.
  navegador_ = ui::view::Navegador(*grd_, this, "grdnav");
  raiz->addWidget(navegador_);
  auto* rodape = new QHBoxLayout();
  rodape->addStretch(1);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btnOk");
  ok->setDefault(true);
  auto* cancelar = new QPushButton("&Cancelar", this);
  cancelar->setObjectName("btnCancelar");
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  raiz->addLayout(rodape);
  // The button is not tied to accept(): btnOkClick() accepts only after the rules have passed,
  // which keeps the dialog open on a refused choice.
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(pessoa_, &QLineEdit::editingFinished, this, [this] {
    if (!pessoa_->isReadOnly()) ui::view::acao(this, [this] { sairPessoa(); });
  });
  // F11: the customer's (or, for a purchase order, the supplier's) search
  // writes the chosen code; its name follows.
  ui::view::registro::aoEvento(pessoa_, [this](QEvent* e) {
    // False lets other keys reach the box, true consumes the key. A locked party consumes F11
    // without opening the search.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    if (pessoa_->isReadOnly()) return true;
    ui::view::acao(this, [this] {
      // The table searched is the one the controller names for the current source. A result of 0
      // leaves the box as it was; setText() emits no editingFinished, so sairPessoa() is called
      // here to bring the name.
      const std::int64_t cd = ui::pesquisas().Localizar(regras_.estado.tabelaPessoa, false, "");
      if (cd == 0) return;
      pessoa_->setText(QString::number(cd));
      sairPessoa();
    });
    return true;
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(tipo_, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    ui::view::acao(this, [this] { escolherTipo(codigoCombo(tipo_)); });
  });
  // The lists follow their tables; a type, terms or collection type made from
  // here (F2, Insert, or "Deseja cadastrar agora?") is the one chosen.
  ouvinte_ = std::make_unique<persistence::OuvinteDeTabelas>([this](const std::string& t) {
    // The types are listed again when `serie` changes too, not only when their own table does.
    if (t == "tpsaida" || t == "serie") listarTipos();
    if (t == "condpagto") listarTabela(condpagto_, t);
    if (t == "tpag") listarTabela(tpag_, t);
    if (t == "tpcobranca") listarTabela(tpcobranca_, t);
  });
  auto escolher = [](QComboBox* c) {
    return [c](const core::Value& chave) { escolherCombo(c, core::parseInt64(core::displayText(chave))); };
  };
  // The type goes through escolherTipo() so that its rules run and the dialog is shown again;
  // payment terms and collection type only need their entry selected.
  ui::view::registro::cadastroDoCampo(tipo_, "tpsaida", [this](const core::Value& chave) {
    escolherTipo(static_cast<std::int32_t>(core::parseInt64(core::displayText(chave))));
  });
  ui::view::registro::cadastroDoCampo(condpagto_, "condpagto", escolher(condpagto_));
  ui::view::registro::cadastroDoCampo(tpcobranca_, "tpcobranca", escolher(tpcobranca_));
  resize(900, 560);
}

// The choice is read before the box is cleared and set again afterwards. EscolherTipo() is not run
// here, only the list changes.
void TfrmdlgGerarSaida::listarTipos() {
  const std::int32_t escolhido = codigoCombo(tipo_);
  tipo_->clear();
  tipo_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  for (const auto& [cd, nm] : regras_.Tipos())
    tipo_->addItem(QString::fromStdString(nm), QVariant::fromValue<qlonglong>(cd));
  if (escolhido != 0) escolherCombo(tipo_, escolhido);
}

// The event handlers hold `this`, so they are released before the dialog goes.
TfrmdlgGerarSaida::~TfrmdlgGerarSaida() { ui::view::registro::soltarEventos(this); }

void TfrmdlgGerarSaida::marcar(int modo) {
  db::Dataset& d = regras_.mtb();
  if (d.isEmpty()) return;
  // The walk moves the dataset's cursor; the guard puts it back so the person stays on the same
  // row.
  db::DatasetPositionGuard g(d);
  for (d.first(); !d.eof(); d.next()) {
    const std::string v = d.field("boativar").isNull() ? std::string() : d.field("boativar").asString();
    d.edit();
    // Inverting turns "N" into "S" and anything else, null included, into "N". A row never touched
    // thus counts as ticked.
    d.field("boativar").setString(modo == 0 ? "S" : modo == 2 ? "N" : (v == "N" ? "S" : "N"));
    d.post();
  }
}

// The grid's columns by source, the fields as the controller left them.
void TfrmdlgGerarSaida::mostrar() {
  // Can be called again at will: columns, captions and visibility are all set anew from the state,
  // which escolherTipo() may have changed.
  const TControllerGerarSaida::Estado& e = regras_.estado;
  using F = TControllerGerarSaida::Fonte;
  const F fonte = regras_.fonte();
  // The first four columns are common to the sources, and the quantity must stay the fourth: its
  // footer is set below by position.
  std::vector<widgets::Column> c = {colGerar("boativar", "", false), colGerar("cddigitado", "Código"),
                                    colGerar("nmproduto", fonte == F::Locacao ? "Equipamento" : "Produto"),
                                    colGerar("qtitem", "Quantidade", !e.quantidadeEditavel)};
  if (fonte == F::Pedido) {
    c.push_back(colGerar("qtestoque", "Qtd Estoque"));
    // Pieces only when some item has them, summed in the footer.
    bool pecas = false;
    {
      db::Dataset& m = regras_.mtb();
      // Looking for a piece count moves the cursor, so the guard puts it back; the inner block
      // ends its life before the columns are built.
      db::DatasetPositionGuard g(m);
      for (m.first(); !m.eof() && !pecas; m.next())
        pecas = !m.field("qtpeca").isNull() && m.field("qtpeca").asDouble() > 0;
    }
    if (pecas) {
      widgets::Column peca = colGerar("qtpeca", "Peça", false);
      peca.footer = widgets::Summary::Sum;
      c.push_back(peca);
    }
    c.push_back(colGerar("nmtpitem", "Tipo de Item"));
    if (e.tipoItem) c.push_back(colGerar("nmtpitpedido", "Tipo"));
  }
  rotuloTipoItem_->setVisible(e.tipoItem);
  tipoItem_->setVisible(e.tipoItem);
  if (fonte == F::Locacao)
    for (auto [f, t] : {std::pair{"nuserie", "Nº Série"}, std::pair{"nupatrimonio", "Nº Patrimônio"},
                        std::pair{"dtprevista", "Dt Prevista"}, std::pair{"dtinicio", "Dt Inicio"},
                        std::pair{"nudias", "Nº Dias"}, std::pair{"nmstatus", "Status"}})
      c.push_back(colGerar(f, t));
  if (fonte == F::DevolucaoSaida || fonte == F::DevolucaoEntrada) {
    c.push_back(colGerar("NUCLFISCAL", "NCM"));
    c.push_back(colGerar("NUSTICMS", "ST ICMS"));
  }
  // Unit, unit price and total are shown for the sources other than an order.
  if (fonte != F::Pedido) {
    c.push_back(colGerar("nmunidade", "Unidade"));
    c.push_back(colGerar("VLUNITARIO", "Vl Unitário"));
    widgets::Column total = colGerar("VLTOTAL", "Total");
    total.mask = "R$ ,0.00;-R$ ,0.00";
    total.footer = widgets::Summary::Sum;
    c.push_back(total);
  }
  // Index 3 is `qtitem`; a column inserted before it would take the sum in its place.
  c[3].footer = widgets::Summary::Sum;
  grd_->setColumns(c);
  rotuloPessoa_->setText(QString::fromStdString(e.rotuloPessoa));
  pessoa_->setText(QString::fromStdString(regras_.campos.cdcliente));
  pessoa_->setReadOnly(e.pessoaTravada);
  for (QWidget* w : std::initializer_list<QWidget*>{rotuloPessoa_, pessoa_, rzsocial_}) w->setVisible(e.pessoaVisivel);
  barra_->setVisible(e.selecao && e.grade);
  grd_->setVisible(e.grade);
  navegador_->setVisible(e.grade);
  grd_->setReadOnly(e.gradeSomenteLeitura);
  // The name is read straight from the party's table, without NomePessoa(), so showing the dialog
  // raises no rule error. For a `tabelaPessoa` of "cliente" the query compares `cdcliente` within
  // the session's company.
  if (!regras_.campos.cdcliente.empty())
    rzsocial_->setText(QString::fromStdString(persistence::TGetSQL::getStr(
        "select rzsocial from " + e.tabelaPessoa + " where cdempresa=:e and cd" + e.tabelaPessoa + "=:c",
        {{"e", session().cdempresa()}, {"c", core::parseInt64(regras_.campos.cdcliente)}})));
  pagamento_->setVisible(e.pagamentoVisivel);
  // Locked payment fields remain visible but disabled, so the person still sees the values that
  // will be used.
  for (QComboBox* b : {condpagto_, tpag_, tpcobranca_}) b->setEnabled(!e.pagamentoTravado);
  escolherCombo(condpagto_, regras_.campos.cdcondpagto);
  escolherCombo(tpag_, regras_.campos.cdtpag);
  escolherCombo(tpcobranca_, regras_.campos.cdtpcobranca);
  tipo_->setEnabled(!e.tipoTravado);
}

// The dialog is shown again whether the rule accepts the type or throws, so the widgets match
// whatever state the rule left. The exception goes on to the caller after the focus returns to the
// type.
void TfrmdlgGerarSaida::escolherTipo(std::int32_t cdtpsaida) {
  escolherCombo(tipo_, cdtpsaida);
  try {
    regras_.EscolherTipo(cdtpsaida);
  } catch (...) {
    tipo_->setFocus();
    mostrar();
    throw;
  }
  mostrar();
}

// NomePessoa() throws for a code it refuses. The old name is cleared so that it does not stand
// beside the wrong code, and the rethrow also stops btnOkClick() before Ok().
void TfrmdlgGerarSaida::sairPessoa() {
  try {
    rzsocial_->setText(QString::fromStdString(regras_.NomePessoa(pessoa_->text().toStdString())));
  } catch (...) {
    rzsocial_->clear();
    pessoa_->setFocus();
    throw;
  }
}

void TfrmdlgGerarSaida::btnOkClick() {
  ui::view::acao(this, [this] {
    // The widgets are copied to `campos` first, because Ok() judges the controller's fields and
    // not the boxes.
    regras_.campos.cdcondpagto = codigoCombo(condpagto_);
    regras_.campos.cdtpag = codigoCombo(tpag_);
    regras_.campos.cdtpcobranca = codigoCombo(tpcobranca_);
    regras_.campos.dshistorico = core::upperAscii(historico_->text().toStdString());
    regras_.campos.cdcliente = core::trimBlanks(pessoa_->text().toStdString());
    // Checked again here, since OK can be pressed with Enter while the code is still being typed.
    // An exception from this call or from Ok() skips accept().
    sairPessoa();
    regras_.Ok();
    accept();
  });
}

// The type list (a single type preset and locked), then the dialog.
int TfrmdlgGerarSaida::executar() {
  listarTipos();
  const auto tipos = regras_.Tipos();
  std::int32_t preset = regras_.campos.cdtpsaida;
  // With a single type there is nothing to choose: it replaces any preset, and the lock is set
  // before mostrar() so the box comes up disabled.
  if (tipos.size() == 1) {
    preset = tipos.front().first;
    regras_.estado.tipoTravado = true;
  }
  mostrar();
  // This call is not wrapped in ui::view::acao: a preset type the rules refuse throws to the
  // operation's caller and the dialog is not shown.
  if (preset != 0) escolherTipo(preset);
  return ui::view::executarDialogo(*this);
}

// Concluir() runs after the dialog has closed but while `d` still holds the rules with the chosen
// items, so it must come before the return destroys them.
std::int32_t TfrmdlgGerarSaida::GerarSaida_Pedido(const TparamPedido& aparam) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararPedido(aparam);
  if (d.executar() != QDialog::Accepted) return 0;
  return d.regras_.Concluir();
}

// The result of Concluir() is dropped: true says that the person confirmed, not which invoice came
// of it.
bool TfrmdlgGerarSaida::GerarSaida(std::int32_t codigo, const std::string& cdcliente, std::int32_t cdcondpagto,
                                   std::int32_t acdtpcobranca, std::int32_t acdtpag) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararOrdServ(codigo, cdcliente, cdcondpagto, acdtpcobranca, acdtpag);
  if (d.executar() != QDialog::Accepted) return false;
  d.regras_.Concluir();
  return true;
}

bool TfrmdlgGerarSaida::GerarSaida_transporte(std::int32_t cdittransporte, const std::string& cdcliente,
                                              std::int32_t cdcondpagto) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararTransporte(cdittransporte, cdcliente, cdcondpagto);
  if (d.executar() != QDialog::Accepted) return false;
  d.regras_.Concluir();
  return true;
}

bool TfrmdlgGerarSaida::GerarSaida_transporte(const std::vector<std::int32_t>& cdittransporte) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararTransporte(cdittransporte);
  if (d.executar() != QDialog::Accepted) return false;
  d.regras_.Concluir();
  return true;
}

// The overloads differ only by their arguments: one integer is a rental, a text and an integer a
// purchase order, five arguments a service order.
std::int32_t TfrmdlgGerarSaida::GerarSaida(std::int32_t acdlocacao) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararLocacao(acdlocacao);
  if (d.executar() != QDialog::Accepted) return 0;
  return d.regras_.Concluir();
}

bool TfrmdlgGerarSaida::GerarSaida(const std::string& atblorigem, std::int32_t acodigo) {
  // Any other origin is answered with false before a dialog is built.
  if (atblorigem != "ordcompra") return false;
  TfrmdlgGerarSaida d;
  d.regras_.PrepararOrdCompra(acodigo);
  if (d.executar() != QDialog::Accepted) return false;
  d.regras_.Concluir();
  return true;
}

std::int32_t TfrmdlgGerarSaida::GerarSaidaDevolucao(std::int32_t acdsaida) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararDevolucaoSaida(acdsaida);
  if (d.executar() != QDialog::Accepted) return 0;
  return d.regras_.Concluir();
}

// Differs from GerarSaidaDevolucao() in the preparing call, from which the controller knows its
// source and mostrar() its columns.
std::int32_t TfrmdlgGerarSaida::GerarEntradaDevolucao(std::int32_t acdentrada) {
  TfrmdlgGerarSaida d;
  d.regras_.PrepararDevolucaoEntrada(acdentrada);
  if (d.executar() != QDialog::Accepted) return 0;
  return d.regras_.Concluir();
}

}  // namespace orvane::invoicing::view
