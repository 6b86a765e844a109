/*
 * Shows the supplier document already read by the import controller and lets the person complete
 * it before it becomes a goods receipt. The controller's receipt and document are copied into four
 * in-memory datasets (header, items, lots, instalments) that feed the labels and grids. Rules on
 * the dataset fields check what is typed, while the handlers of the header boxes write straight
 * into the receipt they share with the controller. OK checks everything again, rebuilds the
 * receipt's items from the rows and queues the supplier code links for the later save; the receipt
 * itself is not saved here. The order matters: the issuer and duplicate check comes first, then
 * the dialog is built and filled, and rows must keep the order of the document's lines and of the
 * receipt's payables because they are paired by position.
 */
#include "receipts/xmlimport/view/entrada_importar_xml.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/nfe/model/nfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "receipts/entries/controller/campos_entrada.h"
#include "receipts/entries/model/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "receipts/xmlimport/controller/entrada_importar_xml.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "accounting/accounts/model/plconta.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_produto.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/issue/zazi/cte_report.h"
#include "printforms/cte/classe/dacte_fr.h"
#include <QAction>

namespace orvane::receipts::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using core::ValidationError;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;
using namespace campos;

namespace {

// One flag decides two things: a column that is not editable is also not focusable, so the
// keyboard skips it. With the default arguments a column is read-only and has no footer sum.
widgets::Column coluna(const char* campo, const char* titulo, int largura, bool editavel = false,
                       widgets::Summary soma = widgets::Summary::None) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.width = largura;
  c.readOnly = !editavel;
  c.focusable = editavel;
  c.footer = soma;
  return c;
}
// A money column: its cells and its sum as money.
widgets::Column dinheiro(const char* campo, const char* titulo, int largura, widgets::Summary soma) {
  // The mask has two sections split by the semicolon, the second one for negative amounts. These
  // columns are built read-only, since money comes from the document.
  widgets::Column c = coluna(campo, titulo, largura, false, soma);
  c.mask = "R$ ,0.00;-R$ ,0.00";
  return c;
}
// Gives the two-letter state that the header dataset keeps in SGUF; validarCfop compares it with
// sgufEmpresa, so both must come from the same uf table.
std::string sgufDe(std::int64_t cduf) {
  return TGetSQL::getStr("select sguf from uf where cduf=:u", {{"u", cduf}});
}
std::string sgufEmpresa() {
  return TGetSQL::getStr("select u.sguf from empresa e join uf u on u.cduf=e.cduf where e.cdempresa=:e",
                         {{"e", empresa()}});
}
core::Date dataDe(const QDateEdit* d) { return core::Date::fromCivil(d->date().year(), d->date().month(), d->date().day()); }
// Fills the box from its query again, keeping the row chosen when it is still there.
void lista(QComboBox* c, const std::string& sql) {
  // The choice is remembered by its code and not by its position, because the list read again may
  // have rows added or removed before it.
  const QVariant atual = c->currentData();
  // Clearing and refilling would otherwise signal index changes to whoever listens to the box. The
  // blocker lasts until the function returns, so the final setCurrentIndex is silent too.
  const QSignalBlocker bloqueio(c);
  c->clear();
  // The first row is blank with code 0; escolhido returning 0 therefore means that nothing is
  // chosen.
  c->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  db::Query q(session().confire());
  q.setSql(sql);
  q.setParam("e", session().cdempresa());
  q.open();
  for (q.first(); !q.eof(); q.next())
    c->addItem(q.field(1).isNull() ? QString() : QString::fromStdString(q.field(1).asString()),
               QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
  // findData gives -1 when the old code is gone from the list, and max turns that into row 0, the
  // blank one.
  if (atual.isValid()) c->setCurrentIndex(std::max(0, c->findData(atual)));
}
// The entry types show their short name before the name.
constexpr const char* kSqlTipos =
    "select cdtpentrada, coalesce(nmreduzido||' - ', '')||nmtpentrada from tpentrada where cdempresa=:e order by nmtpentrada";
// Payment kinds are listed for all companies; the entry types and payment conditions are filtered
// by the session's company.
constexpr const char* kSqlTpag = "select cdtpag, nmtpag from tpag order by nmtpag";
constexpr const char* kSqlCondpagto =
    "select cdcondpagto, nmcondpagto from condpagto where cdempresa=:e order by nmcondpagto";
// One store for the whole run of the program: the grid receives its address, so it must outlive
// each dialog that is opened.
ui::TControllerCxGrid& layoutsImportacao() {
  static ui::TControllerCxGrid l;
  return l;
}
// The layout belongs to a user, a form and a grid; without a session the user part is 0. Changing
// either text makes layouts already stored under the old key unreachable.
widgets::LayoutKey layoutItens() {
  return widgets::LayoutKey{persistence::hasSession() ? session().cdusuario() : 0, "frmentradaimportarxml", "tbv"};
}
// The code of the chosen row, or 0 for the blank row and for a box without a current row, since an
// invalid QVariant converts to 0.
std::int32_t escolhido(const QComboBox* c) { return static_cast<std::int32_t>(c->currentData().toLongLong()); }

}  // namespace

// Builds the widgets but shows no data: preencher must run afterwards. fcontroller is the importer
// inside `importacao`, kept beside it, so edits here change the caller's receipt directly.
Tfrmentradaimportarxml::Tfrmentradaimportarxml(TControllerEntradaImportarXML& importacao, QWidget* parent)
    : QDialog(parent),
      importacao_(importacao),
      fcontroller(importacao.fcontroller),
      mtb_(std::make_unique<db::Dataset>()),
      mtbdetail_(std::make_unique<db::Dataset>()),
      mtblote_(std::make_unique<db::Dataset>()),
      mtbautpagto_(std::make_unique<db::Dataset>()) {
  setObjectName("frmentradaimportarxml");
  setWindowTitle(QStringLiteral("Importar Nota Fiscal Eletrônica (XML)"));
  // Must come before the grids are created, since they are bound to these datasets and name their
  // fields.
  definirCampos();
  auto* raiz = new QVBoxLayout(this);
  auto* nota = new QGroupBox(QStringLiteral("Nota Fiscal"), this);
  nota->setObjectName("gbxnotafiscal");
  auto* nl = new QGridLayout(nota);
  nl->setVerticalSpacing(2);
  lblfornecedor_ = new QLabel(QStringLiteral("Fornecedor"), nota);
  lblfornecedor_->setObjectName("lblfornecedor");
  // Caption and value pairs, four a line; a value may take more columns.
  auto par = [this, nota, nl](int linha, int col, QLabel* rotulo, const char* campo, int colunas = 1) {
    auto* v = new QLabel(nota);
    // The object name follows the field: "NUENTRADA" gives "lblnuentrada". The caption
    // "lblfornecedor" does not clash with "lblcdfornecedor" or "lblnmfornecedor".
    v->setObjectName(QString::fromStdString("lbl" + core::lowerAscii(campo)));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The caption may not grow beyond its text, which leaves the spare width to the value beside
    // it.
    rotulo->setSizePolicy(QSizePolicy::Maximum, rotulo->sizePolicy().verticalPolicy());
    nl->addWidget(rotulo, linha, col * 2);
    // Each pair takes two grid columns, the caption on the even one and the value on the odd one.
    // For col 2 and colunas 2 the caption is in column 4 and the value starts in column 5 and
    // spans 3, up to column 7.
    nl->addWidget(v, linha, col * 2 + 1, 1, colunas * 2 - 1);
    // Kept with its field name so that preencher can fill the labels in one loop. A new pair needs
    // a field of that name in the header dataset.
    nota_.emplace_back(campo, v);
  };
  auto rotuloNota = [nota](const char* texto) { return new QLabel(QString::fromUtf8(texto), nota); };
  par(0, 0, rotuloNota("Número"), "NUENTRADA");
  par(0, 1, rotuloNota("Emissão"), "DTEMISSAO");
  par(0, 2, lblfornecedor_, "CDFORNECEDOR");
  par(0, 3, rotuloNota("CNPJ"), "NUCNPJ");
  par(1, 0, rotuloNota("Nome"), "NMFORNECEDOR", 2);
  par(1, 2, rotuloNota("Razão Social"), "RZSOCIAL", 2);
  par(2, 0, rotuloNota("Logradouro"), "DSENDERECO", 2);
  par(2, 2, rotuloNota("Número"), "DSNUMERO");
  par(2, 3, rotuloNota("Complemento"), "DSCOMPLEMENTO");
  par(3, 0, rotuloNota("Bairro"), "NMBAIRRO");
  par(3, 1, rotuloNota("Cidade"), "NMMUNICIPIO");
  par(3, 2, rotuloNota("UF"), "SGUF");
  par(3, 3, rotuloNota("Inscrição Estadual"), "NUINSCEST");
  // The odd columns hold the values, so they alone share the spare width.
  for (int c : {1, 3, 5, 7}) nl->setColumnStretch(c, 1);
  raiz->addWidget(nota);

  auto* g = new QGridLayout();
  raiz->addLayout(g);
  auto rotulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
  cbxcdtpentrada_ = new QComboBox(this);
  cbxcdtpentrada_->setObjectName("cbxcdtpentrada");
  lista(cbxcdtpentrada_, kSqlTipos);
  edtdtentrada_ = new QDateEdit(this);
  edtdtentrada_->setObjectName("edtdtentrada");
  edtdtentrada_->setCalendarPopup(true);
  cbxcdtpag_ = new QComboBox(this);
  cbxcdtpag_->setObjectName("cbxcdtpag");
  lista(cbxcdtpag_, kSqlTpag);
  cbxcdcondpagto_ = new QComboBox(this);
  cbxcdcondpagto_->setObjectName("cbxcdcondpagto");
  lista(cbxcdcondpagto_, kSqlCondpagto);
  edtcdtransportadora_ = new QLineEdit(this);
  edtcdtransportadora_->setObjectName("edtcdtransportadora");
  for (QWidget* w : std::initializer_list<QWidget*>{cbxcdtpentrada_, edtdtentrada_, cbxcdtpag_, cbxcdcondpagto_,
                                                    edtcdtransportadora_})
    widgets::installFocusColors(w);
  g->addWidget(rotulo("Tipo de Compra"), 0, 0);
  g->addWidget(cbxcdtpentrada_, 0, 1);
  g->addWidget(rotulo("Data Entrada"), 0, 2);
  g->addWidget(edtdtentrada_, 0, 3);
  QLabel* ltpag = rotulo("Tipo Pagto");
  QLabel* lcond = rotulo("Cond Pagto");
  QLabel* ltransp = rotulo("Transportadora");
  g->addWidget(ltpag, 1, 0);
  g->addWidget(cbxcdtpag_, 1, 1);
  g->addWidget(lcond, 1, 2);
  g->addWidget(cbxcdcondpagto_, 1, 3);
  lblnmtransportadora_ = new QLabel(this);
  lblnmtransportadora_->setObjectName("lblnmtransportadora");
  auto* transportadora = new QHBoxLayout();
  transportadora->setContentsMargins(0, 0, 0, 0);
  transportadora->addWidget(edtcdtransportadora_);
  transportadora->addWidget(lblnmtransportadora_, 1);
  g->addWidget(ltransp, 2, 0);
  g->addLayout(transportadora, 2, 1, 1, 3);
  // The header's cost centre and chart account (an expense one), F11 their searches.
  auto editConta = [this](const char* nome, QLabel*& rotuloNome, const char* nomeRotulo) {
    // The name label comes back through the reference parameter, so one call sets both the
    // returned edit and the member for its label.
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    widgets::installFocusColors(e);
    rotuloNome = new QLabel(this);
    rotuloNome->setObjectName(nomeRotulo);
    return e;
  };
  edtnucntcusto_ = editConta("edtnucntcusto", lblnmcntcusto_, "lblnmcntcusto");
  edtnuplconta_ = editConta("edtnuplconta", lblnmplconta_, "lblnmplconta");
  QLabel* lcnt = rotulo("Centro Custo");
  QLabel* lpl = rotulo("Plano Conta");
  auto* contas = new QHBoxLayout();
  contas->setContentsMargins(0, 0, 0, 0);
  contas->addWidget(edtnucntcusto_);
  contas->addWidget(lblnmcntcusto_, 1);
  auto* planos = new QHBoxLayout();
  planos->setContentsMargins(0, 0, 0, 0);
  planos->addWidget(edtnuplconta_);
  planos->addWidget(lblnmplconta_, 1);
  g->addWidget(lcnt, 3, 0);
  g->addLayout(contas, 3, 1);
  g->addWidget(lpl, 3, 2);
  g->addLayout(planos, 3, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  // The boxes take the room of their columns, the captions only their text.
  for (QWidget* w : std::initializer_list<QWidget*>{edtdtentrada_, cbxcdcondpagto_, cbxcdtpentrada_, cbxcdtpag_})
    w->setSizePolicy(QSizePolicy::Expanding, w->sizePolicy().verticalPolicy());
  // Caption and inputs are grouped so that aplicarVisibilidadeTipo can show or hide them together.
  // A widget added to one of these rows belongs in its group too.
  pagamento_ = {ltpag, cbxcdtpag_, lcond, cbxcdcondpagto_};
  frete_ = {ltransp, edtcdtransportadora_, lblnmtransportadora_};
  cntcusto_ = {lcnt, edtnucntcusto_, lblnmcntcusto_};
  plconta_ = {lpl, edtnuplconta_, lblnmplconta_};
  // Nothing optional is shown before an entry type is known; the type decides which groups appear.
  for (QWidget* w : pagamento_ + frete_ + cntcusto_ + plconta_) w->hide();
  // The exit handlers throw ValidationError, and Qt does not support an exception crossing signal
  // delivery, so keep these calls inside ui::view::acao as the other handlers do.
  connect(edtnucntcusto_, &QLineEdit::editingFinished, this,
          [this] { ui::view::acao(this, [this] { edtnucntcustoExit(); }); });
  connect(edtnuplconta_, &QLineEdit::editingFinished, this,
          [this] { ui::view::acao(this, [this] { edtnuplcontaExit(); }); });
  connect(edtcdtransportadora_, &QLineEdit::editingFinished, this,
          [this] { ui::view::acao(this, [this] { edtcdtransportadoraExit(); }); });
  ui::view::registro::aoEvento(edtcdtransportadora_, [this](QEvent* ev) {
    // Answers true for F11 only; other events and keys give false and keep their normal handling
    // in the edit.
    if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ev)->key() != Qt::Key_F11) return false;
    ui::view::acao(this, [this] {
      const std::int64_t cd = ui::PesquisarTabela("transportadora");
      // A search that returns 0 chose nothing, and the code already typed stays as it is.
      if (cd == 0) return;
      // setText does not emit editingFinished, so the exit handler is called by hand to check the
      // code and show the carrier's name.
      edtcdtransportadora_->setText(QString::number(cd));
      edtcdtransportadoraExit();
    });
    return true;
  });
  // The number is the account nature passed to the search: 2 restricts chart accounts to expense
  // ones, the same value edtnuplcontaExit checks, and cost centres pass 0.
  for (auto [edit, tabela, natureza] : {std::tuple{edtnucntcusto_, "cntcusto", 0}, std::tuple{edtnuplconta_, "plconta", 2}}) {
    // Plain copies for the lambda, which runs long after this loop has ended. Making the table
    // name a std::string also makes the comparison below compare text and not pointers.
    QLineEdit* e = edit;
    const std::string t = tabela;
    const int n = natureza;
    ui::view::registro::aoEvento(e, [this, e, t, n](QEvent* ev) {
      if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ev)->key() != Qt::Key_F11) return false;
      ui::view::acao(this, [this, e, t, n] {
        const std::string nivel = ui::pesquisas().Pesquisar(t, n);
        if (nivel.empty()) return;
        e->setText(QString::fromStdString(nivel));
        // As with the carrier, the text set by code needs its exit handler called explicitly; that
        // handler also copies the choice into the rows.
        if (t == "cntcusto") edtnucntcustoExit();
        else edtnuplcontaExit();
      });
      return true;
    });
  }

  tbv_ = new widgets::DataGrid(*mtbdetail_, this);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  using widgets::Summary;
  // Only the CFOP, the typed product code, the two account numbers and the quantity can be edited.
  // The unit price is read-only because the QTITEM rule derives it from the document's total.
  tbv_->setColumns({coluna("CDCFOP", "CFOP", 60, true), coluna("CDDIGITADO", "Código", 80, true),
                    coluna("NMPRODUTO", "Produto", 220), coluna("NUCNTCUSTO", "Nº Cnt Custo", 80, true),
                    coluna("NMCNTCUSTO", "Centro Custo", 140), coluna("NUPLCONTA", "Nº Pl Conta", 80, true),
                    coluna("NMPLCONTA", "Plano Conta", 140), coluna("CDPRODUTOFORNECEDOR", "Cd Prod Fornecedor", 90),
                    coluna("DSPRODUTO", "Descrição", 200), coluna("NUSTICMS", "CST", 45),
                    coluna("NUCLFISCAL", "NCM", 80), coluna("NUCEST", "CEST", 70), coluna("CDORIGEM", "Origem", 50),
                    coluna("NMUNIDADE", "Un", 40),
                    coluna("QTITEM", "Qtd", 70, true, Summary::Sum), coluna("VLUNITARIO", "Valor", 80),
                    dinheiro("VLTOTAL", "Total", 90, Summary::Sum), coluna("VLVENDA", "Vl Venda", 90),
                    dinheiro("VLBASEICMS", "Base ICMS", 90, Summary::Sum),
                    coluna("ALICMS", "% ICMS", 55), dinheiro("VLICMS", "Vl ICMS", 80, Summary::Sum),
                    dinheiro("VLBASEIPI", "Base IPI", 80, Summary::Sum), coluna("ALIPI", "% IPI", 50),
                    dinheiro("VLIPI", "VL IPI", 70, Summary::Sum)});
  tbv_->setFooterVisible(true);
  raiz->addWidget(tbv_, 3);
  raiz->addWidget(ui::view::Navegador(*tbv_, this, QStringLiteral("tlbtbv")));
  tbvautpagto_ = new widgets::DataGrid(*mtbautpagto_, this);
  tbvautpagto_->setObjectName("tbvautpagto");
  // Due dates and amounts of the instalments are read-only; only the cost centre and chart account
  // of a row may be typed. btnOKClick relies on this and does not copy the amounts back.
  tbvautpagto_->setColumns({coluna("NUAUTPAGTO", "Contas a Pagar", 120), coluna("DTVENCIMENTO", "Dt Vencimento", 100),
                            dinheiro("VLAUTPAGTO", "Valor", 100, Summary::Sum),
                            coluna("NUCNTCUSTO", "Nº Cnt Custo", 80, true), coluna("NMCNTCUSTO", "Centro Custo", 140),
                            coluna("NUPLCONTA", "Nº Pl Conta", 80, true), coluna("NMPLCONTA", "Plano Conta", 140)});
  tbvautpagto_->setFooterVisible(true);
  raiz->addWidget(tbvautpagto_, 1);
  navautpagto_ = ui::view::Navegador(*tbvautpagto_, this, QStringLiteral("tlbtbvautpagto"));
  raiz->addWidget(navautpagto_);
  // Hidden in both grids until aplicarVisibilidadeTipo finds that the company and the entry type
  // use them.
  for (const char* c : {"NUCNTCUSTO", "NMCNTCUSTO", "NUPLCONTA", "NMPLCONTA"}) {
    tbv_->setColumnVisible(c, false);
    tbvautpagto_->setColumnVisible(c, false);
  }
  // The user's layout of the item grid; moving or resizing a column keeps it.
  tbv_->setLayoutStore(&layoutsImportacao(), layoutItens());
  tbv_->restoreLayout();
  // F7 exports a grid (its navigator connects it), F11 opens the search of
  // the current column.
  connect(tbv_, &widgets::DataGrid::searchRequested, this, [this] { ui::view::acao(this, [this] { pesquisarItem(); }); });
  connect(tbvautpagto_, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { pesquisarAutpagto(); }); });

  auto* rodape = new QHBoxLayout();
  auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  imprimir->setObjectName("btnimprimir");
  connect(imprimir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnimprimirClick(); }); });
  rodape->addWidget(imprimir);
  rodape->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("btnOK");
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  raiz->addLayout(rodape);
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnOKClick(); }); });
  // Cancelling runs no handler: ImportarXML returns false, but the type, accounts and instalments
  // that earlier handlers wrote into the receipt stay in it.
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  // activated is emitted for the person's own choice, not for setCurrentIndex. That lets preencher
  // and the handlers select rows by code without starting the handler again.
  connect(cbxcdtpentrada_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { ui::view::acao(this, [this] { cbxcdtpentradaExit(); }); });
  connect(cbxcdcondpagto_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { ui::view::acao(this, [this] { cbxcdcondpagtoExit(); }); });
  // Entering a list box reads its list again (back from its own drop-down it
  // keeps the list the choice came from).
  for (auto [caixa, sql] : {std::pair<QComboBox*, const char*>{cbxcdtpentrada_, kSqlTipos},
                            std::pair<QComboBox*, const char*>{cbxcdtpag_, kSqlTpag},
                            std::pair<QComboBox*, const char*>{cbxcdcondpagto_, kSqlCondpagto}}) {
    // Copies for the lambda, which outlives the loop variables; the box pointer stays valid as
    // long as the dialog does.
    QComboBox* c = caixa;
    const std::string texto = sql;
    ui::view::registro::aoEvento(c, [this, c, texto](QEvent* ev) {
      // Returns false after refreshing as well, so the box still receives its focus event.
      if (ev->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(ev)->reason() == Qt::PopupFocusReason) return false;
      ui::view::acao(this, [c, texto] { lista(c, texto); });
      return false;
    });
  }
  // Enter in the entry date and the code edits moves on, as Tab does.
  ui::view::registro::enterComoTab(this);
  resize(1180, 620);
}

// The installed event handlers capture this dialog, so they are released before its members are
// destroyed.
Tfrmentradaimportarxml::~Tfrmentradaimportarxml() { ui::view::registro::soltarEventos(this); }

// Defines and opens the datasets and attaches the field rules. The rules share the name "regras",
// which is how preencher, unidadeDoProduto and the account copying suspend them while they write
// values that are already settled.
void Tfrmentradaimportarxml::definirCampos() {
  using db::FieldDef;
  using db::FieldType;
  auto t = [](const char* n, int tam = 120) { return FieldDef::text(n, tam); };
  auto i = [](const char* n) { return FieldDef::of(n, FieldType::BigInt); };
  auto d = [](const char* n) { return FieldDef::of(n, FieldType::Double); };
  // Amounts are kept as exact numerics with four decimals; quantities, rates and the unit price
  // are doubles.
  auto m = [](const char* n) { return FieldDef::numeric(n, 4); };
  mtb_->defineFields({t("NMFORNECEDOR"), t("RZSOCIAL"), t("NUCNPJ"), i("NUENTRADA"), FieldDef::of("DTEMISSAO", FieldType::Date),
                      t("DSENDERECO"), t("NMBAIRRO"), t("DSNUMERO"), t("NMMUNICIPIO"), t("SGUF", 2),
                      t("DSCOMPLEMENTO"), t("NUINSCEST"), t("NUSERIE"), i("CDFORNECEDOR")});
  // UCOM and QCOM keep the document's own unit and quantity untouched, while NMUNIDADE and QTITEM
  // hold what the receipt will use. cditentrada links a row to its lots.
  mtbdetail_->defineFields({i("cditentrada"), i("CDCFOP"), i("CDPRODUTO"), i("CDCNTCUSTO"), i("CDPLCONTA"),
                            t("CDDIGITADO", 30), t("NMPRODUTO"), t("NUSTICMSPRODUTO", 3), t("NMUNIDADE", 10),
                            t("CDPRODUTOFORNECEDOR", 60), t("DSPRODUTO"), t("NUSTICMS", 3), t("NUSTIPI", 2),
                            t("NMCFOP"), t("NUPLCONTA", 30), t("NMPLCONTA"), t("NUCNTCUSTO", 30), t("NMCNTCUSTO"),
                            t("NUCLFISCAL", 10), t("CDORIGEM", 1), t("NUCEST", 10), t("NUCOTACAO", 15),
                            t("NUITEM", 6), t("CEAN", 14), t("CEANTRIB", 14), d("QTITEM"), d("VLUNITARIO"),
                            d("ALICMS"), d("ALIPI"), d("PDIF"), m("VLBASEICMS"), m("VLICMS"), m("VLBASEIPI"),
                            m("VLIPI"), m("VLICMSSUBTRIB"), m("vfcpst"), m("VLTOTAL"), m("vldesconto"),
                            m("VICMSDIF"), m("VLVENDA"), t("dsinfadicional", 2000), t("UCOM", 10),
                            d("QCOM")});
  // Lots of all items lie in one dataset; CDITENTRADA tells which item each one belongs to.
  mtblote_->defineFields({i("CDITENTRADA"), i("CDITLOTEENTRADA"), t("NULOTE", 20),
                          FieldDef::of("DTFABRICACAO", FieldType::Date), FieldDef::of("DTVALIDADE", FieldType::Date),
                          d("QTITEM")});
  mtbautpagto_->defineFields({t("NUAUTPAGTO", 30), FieldDef::of("DTVENCIMENTO", FieldType::Date), m("VLAUTPAGTO"),
                              i("CDPLCONTA"), i("CDCNTCUSTO"), t("NUPLCONTA", 30), t("NUCNTCUSTO", 30),
                              t("NMPLCONTA"), t("NMCNTCUSTO")});
  for (auto* ds : {mtb_.get(), mtbdetail_.get(), mtblote_.get(), mtbautpagto_.get()}) ds->open();
  // An empty CFOP passes here so that the person can leave the cell; btnOKClick is what demands
  // it.
  mtbdetail_->onValidate("CDCFOP", [this](db::Field& f) {
    if (f.isNull()) return;
    validarCfop(static_cast<std::int32_t>(f.asInt64()));
  }, "regras");
  // A null code is passed on as empty text, which makes validarProduto clear the product code of
  // the row.
  mtbdetail_->onValidate("CDDIGITADO", [this](db::Field& f) {
    validarProduto(f.isNull() ? std::string() : core::trimBlanks(f.asString()));
  }, "regras");
  // The rows' cost centre and chart account (an expense one).
  for (db::Dataset* d : {mtbdetail_.get(), mtbautpagto_.get()}) {
    // Nature 2 again limits the account to expense ones. The dataset is captured as a plain
    // pointer, which holds because the dialog owns both the dataset and its rules.
    d->onValidate("NUPLCONTA", [d](db::Field& f) { ui::ValidarNuplconta(f, *d, 2, "", true); }, "regras");
    d->onValidate("NUCNTCUSTO", [d](db::Field&) { ui::ValidarNucntcusto(*d, "", false, true); }, "regras");
  }
  // The document's total is the fixed value, so a new quantity changes the unit price: a total of
  // 360 at quantity 30 gives 12, and at 36 gives 10. With a quantity or a price of 0 the price is
  // left alone, which also avoids dividing by zero.
  mtbdetail_->onValidate("QTITEM", [this](db::Field& f) {
    db::Dataset& m = *mtbdetail_;
    const double q = f.isNull() ? 0 : f.asDouble();
    if (num(m, "VLUNITARIO") != 0 && q != 0) m.field("VLUNITARIO").setDouble(num(m, "VLTOTAL") / q);
  }, "regras");
}

// Runs when CDCFOP is set, by typing, by the search or by code. Existence is tested first, then
// the state rule, then the match with the line's CST; a failure throws before the CFOP name is
// written.
void Tfrmentradaimportarxml::validarCfop(std::int32_t cdcfop) {
  db::Dataset& m = *mtbdetail_;
  masterdata::TcfopList& cfops = const_cast<masterdata::TcfopList&>(listasCompra().Cfop());
  if (cfops.indice(cdcfop) < 0) throw ValidationError("CFOP " + std::to_string(cdcfop) + " inexistente!");
  // Some CFOPs are marked in the list as valid whatever the party's state and skip the first-digit
  // rule.
  if (!cfops.boufdiferente(cdcfop)) {
    // The first digit tells the origin. For a party in the company's own state 1102 passes and
    // 2102 is refused; for another state it is the reverse. A code beginning with 3 passes in both
    // cases.
    const char c = std::to_string(cdcfop)[0];
    if (txt(*mtb_, "SGUF") == sgufEmpresa()) {
      if (c != '1' && c != '3')
        throw ValidationError("Número de CFOP inválido!\rFornecedor é da mesma unidade federativa da Empresa.\r"
                              "Digite um número que comece com 1 ou 3 para continuar.");
    } else if (c != '2' && c != '3') {
      throw ValidationError("Número de CFOP inválido!\rFornecedor é de uma unidade federativa diferente da Empresa.\r"
                            "Digite um número que comece com 2 ou 3 para continuar.");
    }
  }
  // Compares with the situation the document gives for the line; validarProduto makes the same
  // check with the product's own situation.
  stock::TModelProduto::CheckCFOPSTICMS(cdcfop, txt(m, "NUSTICMS"), false);
  m.field("NMCFOP").setString(cfops.Nome(cdcfop));
}

// Turns the typed code into a product and fills the row from it. Every refusal of a typed code
// happens before the first field is written, so a refused product leaves the row's previous
// product data in place.
void Tfrmentradaimportarxml::validarProduto(const std::string& texto) {
  db::Dataset& m = *mtbdetail_;
  if (texto.empty()) {
    // Only the product code is cleared. That is enough for btnOKClick to refuse the row, as it
    // looks at CDPRODUTO.
    limpar(m, "CDPRODUTO");
    return;
  }
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(texto);
  if (cd == 0) throw ValidationError("Produto " + texto + " não encontrado.");
  stock::TProduto p;
  if (!p.Select(empresa(), std::int64_t{cd})) throw ValidationError("Produto " + texto + " não encontrado.");
  const TTpEntrada& tipo = fcontroller.fentrada.tpentrada;
  // A service is accepted only with an entry type that withholds ISS, so the answer depends on the
  // type chosen at that moment.
  const bool servico = TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t",
                                       {{"e", empresa()}, {"t", p.cdtpproduto}}) == "S";
  if (servico && tipo.boretencaoiss != "S")
    throw ValidationError("Não pode lançar \"SERVIÇO\" em nota que o tipo não está configurado a retenção de ISS.");
  stock::TControllerProduto::Checkboativar(p);
  // A CFOP already in the row has to suit the product's registered situation too, not only the one
  // in the document.
  if (!vazio(m, "CDCFOP"))
    stock::TModelProduto::CheckCFOPSTICMS(static_cast<std::int32_t>(cod(m, "CDCFOP")), p.nusticms, false);
  const auto& sticms = fiscal::listasFiscais().sticms;
  const std::string nome = std::to_string(p.cdproduto) + " - " + p.nmproduto;
  // Refused when the line has ICMS tax substitution and the product's situation is neither one of
  // substitution nor one the list marks as taking a substitution CFOP.
  if (sticms.boicmssubtrib(txt(m, "NUSTICMS")) && !sticms.boicmssubtrib(p.nusticms) &&
      !sticms.bocfopsubtrib(p.nusticms))
    throw ValidationError("Produto " + nome + "\r" +
                          "não está configurado com Situação Tributária do ICMS de Substituição Tributária.");
  // Compared only when the line states an NCM and the company has boentradacheckncm on; otherwise
  // a different NCM passes.
  if (!vazio(m, "NUCLFISCAL") && txt(m, "NUCLFISCAL") != core::trimBlanks(p.nuclfiscal) &&
      daEmpresa("boentradacheckncm") == "S")
    throw ValidationError("Produto " + nome + "\r" + "está configurado com NCM (" + p.nuclfiscal +
                          ") diferente do NCM (" + txt(m, "NUCLFISCAL") + ") do XML.");
  m.field("CDPRODUTO").setInt64(p.cdproduto);
  m.field("NMPRODUTO").setString(p.nmproduto);
  m.field("NUSTICMSPRODUTO").setString(p.nusticms);
  m.field("VLVENDA").setCurrency(p.vlvenda);
  // Needs the product found above, and converts quantity, unit and price to the product's unit
  // before the accounts and the CFOP are filled.
  unidadeDoProduto(p);
  // The product's cost centre and chart account, where the grid shows them.
  const db::Params k{{"e", empresa()}, {"p", p.cdproduto}};
  // Only the level number is written; the rule of NUCNTCUSTO then resolves it like a typed one. A
  // product without a cost centre gives empty text and the row keeps what it had.
  if (fcontroller.AtivarCntCusto())
    if (const std::string nu = TGetSQL::getStr("select c.nunivel from produto p join cntcusto c on c.cdempresa="
                                               "p.cdempresa and c.cdcntcusto=p.cdcntcusto where p.cdempresa=:e and "
                                               "p.cdproduto=:p",
                                               k);
        !nu.empty())
      m.field("NUCNTCUSTO").setString(nu);
  if (fcontroller.AtivarPlConta())
    if (const std::string nu = TGetSQL::getStr("select c.nunivel from produto p join plconta c on c.cdempresa="
                                               "p.cdempresa and c.cdplconta=p.cdplconta where p.cdempresa=:e and "
                                               "p.cdproduto=:p",
                                               k);
        !nu.empty())
      m.field("NUPLCONTA").setString(nu);
  // The receipt has either a supplier or a customer as its party; the supplier's state is used
  // when it is filled, else the customer's.
  const std::int32_t uf = fcontroller.ffornecedor.cduf != 0 ? fcontroller.ffornecedor.cduf : fcontroller.fcliente.cduf;
  const auto ufEmpresa = static_cast<std::int32_t>(
      TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa()}}));
  // The entry type proposes a CFOP for the product's situation and the two states, replacing the
  // one in the row. It is not applied when none is found or when the product's situation is marked
  // as taking a substitution CFOP.
  if (const std::int32_t cfop = tipo.getcdcfop(p.nusticms, uf, ufEmpresa); cfop > 0 && !sticms.bocfopsubtrib(p.nusticms))
    m.field("CDCFOP").setInt64(cfop);
}

void Tfrmentradaimportarxml::unidadeDoProduto(const stock::TProduto& p) {
  db::Dataset& m = *mtbdetail_;
  // The service row of a CT-e has no UCOM, so it keeps quantity 1 and its price.
  if (vazio(m, "UCOM")) return;
  // Always starts from the document's QCOM and never from QTITEM, so choosing a product again does
  // not convert twice: 3 boxes of 12 give 36 each time.
  const double qt = TControllerImportarXML::QuantidadeNaUnidadeDoProduto(p, txt(m, "UCOM"), num(m, "QCOM"));
  const std::string unidade =
      TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", empresa()}, {"u", p.cdunidade}});
  // The QTITEM rule would recalculate the price by itself, but it skips a price of 0; with the
  // rules suspended the price is set below in either case.
  db::SuspendHandlers s(m, "regras");
  // The product's unit name is shown only if the quantity was really converted and that unit has a
  // name; otherwise the document's unit text stays.
  m.field("NMUNIDADE").setString(qt != num(m, "QCOM") && !unidade.empty() ? unidade : txt(m, "UCOM"));
  m.field("QTITEM").setDouble(qt);
  // The total does not change: 360 for 3 boxes at 120 becomes 36 units at 10.
  if (qt != 0) m.field("VLUNITARIO").setDouble(num(m, "VLTOTAL") / qt);
}

// Entry point of the dialog: true only when the person confirmed with OK. The receipt is then
// complete in `importacao` but not yet saved.
bool Tfrmentradaimportarxml::ImportarXML(TControllerEntradaImportarXML& importacao) {
  // An issuer not registered is registered through the quick forms, prepared from the document.
  TControllerImportarXML& c = importacao.fcontroller;
  // A form the caller has already set is respected. These stay on the controller after the call,
  // and they return the registered code, or 0 when the person gives up.
  if (!c.novoFornecedor)
    c.novoFornecedor = [](const masterdata::TFornecedor& f) { return masterdata::view::TfrmNovoPessoa::NovoFornecedor(&f); };
  if (!c.novoCliente)
    c.novoCliente = [](const masterdata::TCliente& f) { return masterdata::view::TfrmNovoPessoa::NovoCliente(&f); };
  // Done before the dialog exists, so an unknown issuer or a duplicate document stops the import
  // with nothing shown. The date tested is the database's current one; the date chosen later in
  // the dialog gets its own check in btnOKClick.
  c.CheckCarregarNF(true, app::TXDataHora::DtBanco());
  Tfrmentradaimportarxml d(importacao, QApplication::activeWindow());
  d.preencher();
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// Fills the dialog once from the controller, in an order that counts: party and date, item rows,
// the choices the receipt already carries, then the instalments. The party's state must be in the
// header before product or CFOP rules run.
void Tfrmentradaimportarxml::preencher() {
  TEntrada& e = fcontroller.fentrada;
  db::Dataset& h = *mtb_;
  h.append();
  // A document number may be empty text, which is read as 0.
  h.field("NUENTRADA").setInt64(core::parseInt64(e.nuentrada.empty() ? "0" : e.nuentrada));
  h.field("NUSERIE").setString(e.nuserie);
  if (!e.dtemissao.isEmpty()) h.field("DTEMISSAO").setDate(e.dtemissao);
  // Generic because supplier and customer are unrelated types with the same address field names.
  // Their code and name fields are named differently, so those two come as arguments.
  auto parte = [&](const auto& p, std::int64_t codigo, const std::string& nome) {
    h.field("CDFORNECEDOR").setInt64(codigo);
    h.field("NMFORNECEDOR").setString(nome);
    h.field("RZSOCIAL").setString(p.rzsocial);
    h.field("DSENDERECO").setString(p.dsendereco);
    h.field("DSNUMERO").setString(p.dsnumero);
    h.field("DSCOMPLEMENTO").setString(p.dscomplemento);
    h.field("NMBAIRRO").setString(p.nmbairro);
    h.field("NMMUNICIPIO").setString(TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio=:m",
                                                     {{"m", p.cdmunicipio}}));
    h.field("SGUF").setString(sgufDe(p.cduf));
    // A party that is a natural person has no CNPJ, and its CPF is shown in the same place.
    h.field("NUCNPJ").setString(p.nucnpj.empty() ? p.nucpf : p.nucnpj);
    h.field("NUINSCEST").setString(p.nuinscest);
  };
  // Supplier first, customer second: if both codes were filled, the customer's data would replace
  // the supplier's and the caption would say so.
  if (fcontroller.ffornecedor.cdfornecedor != 0)
    parte(fcontroller.ffornecedor, fcontroller.ffornecedor.cdfornecedor, fcontroller.ffornecedor.nmfornecedor);
  if (fcontroller.fcliente.cdcliente != 0) {
    lblfornecedor_->setText(QStringLiteral("Cliente"));
    parte(fcontroller.fcliente, fcontroller.fcliente.cdcliente, fcontroller.fcliente.nmcliente);
  }
  h.post();
  // Reads back the row just posted. A null field gives an empty label, and the issue date is
  // formatted apart because it needs the display form of a date.
  for (const auto& [campo, valor] : nota_) {
    const db::Field f = h.field(campo);
    valor->setText(QString::fromStdString(f.isNull() ? std::string()
                                          : campo == "DTEMISSAO" ? core::displayDate(f.asDate())
                                                                 : core::displayText(f.value())));
  }
  // The proposed entry date is the receipt's exit date when it has one, else the database's
  // current date and not the workstation's.
  const auto c = e.dtsaida.isEmpty() ? app::TXDataHora::DtBanco().civil() : e.dtsaida.civil();
  edtdtentrada_->setDate(QDate(c.year, c.month, c.day));

  db::Dataset& m = *mtbdetail_;
  if (fcontroller.fnfe) {
    // With the rules active, writing CDDIGITADO would start validarProduto, which can refuse a
    // linked product before the person has chosen an entry type.
    db::SuspendHandlers s(m, "regras");
    // One row per document line, in the same order; cbxcdtpentradaExit later pairs row i with line
    // i, so no line may be skipped here.
    for (const auto& det : fcontroller.fnfe->Det) {
      const auto& prod = det.Prod;
      const auto& icms = det.Imposto.ICMS;
      const auto& ipi = det.Imposto.IPI;
      m.append();
      // The item's code is generated now, before any save, because the lots below refer to it and
      // btnOKClick carries it into the receipt.
      const std::int32_t cditentrada = TGerar::GerarCodigo("itentrada");
      m.field("cditentrada").setInt64(cditentrada);
      m.field("NMUNIDADE").setString(prod.uCom);
      m.field("UCOM").setString(prod.uCom);
      // The quantity goes into QCOM and, below, into QTITEM; only QTITEM is converted or edited
      // afterwards.
      m.field("QCOM").setDouble(prod.qCom.toDouble());
      m.field("NUCOTACAO").setString(prod.xPed);
      m.field("NUITEM").setString(prod.nItemPed);
      m.field("DSPRODUTO").setString(prod.xProd);
      m.field("NUCLFISCAL").setString(prod.NCM);
      m.field("NUCEST").setString(prod.CEST);
      m.field("QTITEM").setDouble(prod.qCom.toDouble());
      m.field("VLUNITARIO").setDouble(prod.vUnCom);
      m.field("VLTOTAL").setCurrency(prod.vProd);
      m.field("vldesconto").setCurrency(prod.vDesc);
      m.field("CDPRODUTOFORNECEDOR").setString(prod.cProd);
      m.field("CEAN").setString(prod.cEAN);
      m.field("CEANTRIB").setString(prod.cEANTrib);
      m.field("dsinfadicional").setString(det.infAdProd);
      m.field("CDORIGEM").setString(einvoice::TDfeZazi::CdOrigem(icms.orig));
      std::string cst;
      // A line carries either a CSOSN or a CST. The CSOSN is used when it is present, and both end
      // as text in NUSTICMS, which the CFOP and product rules read.
      if (icms.CSOSN != dfe::TCSOSNIcms::csosnVazio) einvoice::TDfeZazi::ConverterCSOSNIcms(icms.CSOSN, cst);
      else einvoice::TDfeZazi::convertercsticms(icms.CST, cst);
      m.field("NUSTICMS").setString(cst);
      m.field("VLBASEICMS").setCurrency(icms.vBC);
      m.field("ALICMS").setDouble(icms.pICMS.toDouble());
      m.field("VLICMS").setCurrency(icms.vICMS);
      m.field("PDIF").setDouble(icms.pDif.toDouble());
      m.field("VICMSDIF").setCurrency(icms.vICMSDif);
      m.field("vfcpst").setCurrency(icms.vFCPST);
      m.field("VLICMSSUBTRIB").setCurrency(icms.vICMSST);
      std::string cstipi;
      einvoice::TDfeZazi::convertercstipi(ipi.CST, cstipi);
      m.field("NUSTIPI").setString(cstipi);
      m.field("VLBASEIPI").setCurrency(ipi.vBC);
      m.field("ALIPI").setDouble(ipi.pIPI.toDouble());
      m.field("VLIPI").setCurrency(ipi.vIPI);
      // The product the supplier's code was linked to, when it is active.
      const std::int64_t cdproduto = TGetSQL::getInt(
          "select first 1 pf.cdproduto from produtofornecedor pf join produto p on p.cdempresa=pf.cdempresa and "
          "p.cdproduto=pf.cdproduto where p.boativar='S' and pf.cdempresa=:e and pf.cdfornecedor=:f and "
          "pf.cdprodutofornecedorinterno=:c",
          {{"e", empresa()}, {"f", e.cdfornecedor}, {"c", prod.cProd}});
      // Without an active link the product fields stay empty and the person has to give the
      // product; btnOKClick refuses a row whose CDPRODUTO is 0.
      stock::TProduto p;
      if (cdproduto != 0 && p.Select(empresa(), cdproduto)) {
        m.field("NMPRODUTO").setString(p.nmproduto);
        m.field("NUSTICMSPRODUTO").setString(p.nusticms);
        m.field("CDPRODUTO").setInt64(p.cdproduto);
        m.field("VLVENDA").setCurrency(p.vlvenda);
        // The alternative code is preferred, as it is what people type; the internal code stands
        // in when there is none.
        m.field("CDDIGITADO").setString(p.cdalternativo.empty() ? std::to_string(p.cdproduto) : p.cdalternativo);
        // Must come after UCOM, QCOM and VLTOTAL are set, since the conversion reads all three.
        unidadeDoProduto(p);
        // The product's chart account and cost centre, where the company keeps them.
        for (auto [flag, tabela, cd, nu, nm] :
             {std::tuple{"boplconta", "plconta", "CDPLCONTA", "NUPLCONTA", "NMPLCONTA"},
              std::tuple{"bocntcusto", "cntcusto", "CDCNTCUSTO", "NUCNTCUSTO", "NMCNTCUSTO"}}) {
          if (daEmpresa(flag) != "S") continue;
          const std::string t(tabela);
          db::Query c(session().confire());
          // Table and column names cannot be bound as parameters, so they are joined from the
          // literals above: "plconta" gives c.cdplconta, c.nunivel and c.nmplconta. The fields are
          // read below in that order.
          c.setSql("select c.cd" + t + ", c.nunivel, c.nm" + t + " from produto p join " + t +
                   " c on c.cdempresa=p.cdempresa and c.cd" + t + "=p.cd" + t + " where p.cdempresa=:e and p.cdproduto=:p");
          c.setParam("e", empresa());
          c.setParam("p", std::int64_t{p.cdproduto});
          c.open();
          // A product without an account of this kind yields no row, and the item's account fields
          // stay null.
          if (c.isEmpty()) continue;
          m.field(cd).setValue(c.field(0).value());
          m.field(nu).setValue(c.field(1).value());
          m.field(nm).setValue(c.field(2).value());
        }
      }
      m.post();
      // Each lot of the line gets its own code and the code of the item it belongs to; a line
      // without lots adds nothing.
      for (const auto& l : prod.rastro) {
        db::Dataset& lt = *mtblote_;
        lt.append();
        lt.field("CDITENTRADA").setInt64(cditentrada);
        lt.field("CDITLOTEENTRADA").setInt64(TGerar::GerarCodigo("itloteentrada"));
        lt.field("NULOTE").setString(l.nLote);
        lt.field("QTITEM").setDouble(l.qLote.toDouble());
        lt.field("DTFABRICACAO").setDate(core::Date(l.dFab));
        lt.field("DTVALIDADE").setDate(core::Date(l.dVal));
        lt.post();
      }
    }
    m.first();
  }
  if (fcontroller.fcte) {
    // The CT-e's one row: the service. Its shorter grid is not the user's
    // layout of the items: what is changed in it is not kept.
    tbv_->setLayoutStore(&layoutsImportacao(), layoutItens(), false);
    // These columns describe goods, and the service row of a transport document leaves them empty.
    for (const char* c : {"CDPRODUTOFORNECEDOR", "DSPRODUTO", "NUSTICMS", "NUCLFISCAL", "NUCEST", "CDORIGEM",
                          "NMUNIDADE", "VLBASEIPI", "ALIPI", "VLIPI"})
      tbv_->setColumnVisible(c, false);
    {
      // The suspension ends with this block, and that is needed: produtoFreteCTe below depends on
      // the product rule being active again.
      db::SuspendHandlers s(m, "regras");
      m.append();
      m.field("cditentrada").setInt64(TGerar::GerarCodigo("itentrada"));
      // One unit of service, so that unit price and total are the same value; a service of 250
      // gives 1 x 250.
      m.field("QTITEM").setDouble(1);
      m.field("VLUNITARIO").setDouble(fcontroller.ValorServicoCTe().toDouble());
      m.field("VLTOTAL").setCurrency(fcontroller.ValorServicoCTe());
      m.post();
    }
    const TTpEntrada& t = e.tpentrada;
    // Applies when the document's import has already chosen a type for model 57 with a freight
    // product; otherwise the product comes when the person picks a type.
    if (t.nudocfiscalicms == "57" && t.cdproduto != 0) produtoFreteCTe();
  }
  // The payment kind and the carrier the receipt already has.
  if (e.cdtpag != 0)
    cbxcdtpag_->setCurrentIndex(std::max(0, cbxcdtpag_->findData(QVariant::fromValue<qlonglong>(e.cdtpag))));
  // Shows the carrier's name without going through the exit handler, so a code that has no name
  // raises no error here.
  if (e.cdtransportadora != 0) {
    edtcdtransportadora_->setText(QString::number(e.cdtransportadora));
    lblnmtransportadora_->setText(
        QString::fromStdString(persistence::XRegistro::CodeToName("transportadora", e.cdtransportadora)));
  }
  // The type the document already chose.
  if (e.cdtpentrada != 0) {
    // Selecting by code does not emit activated. Only the visibility is applied for this type; its
    // default accounts and the CFOP of each line are set by cbxcdtpentradaExit when the person
    // picks a type.
    cbxcdtpentrada_->setCurrentIndex(
        std::max(0, cbxcdtpentrada_->findData(QVariant::fromValue<qlonglong>(e.cdtpentrada))));
    aplicarVisibilidadeTipo();
  }
  preencherAutpagto();
}

// Puts the type's freight product in the first row by writing CDDIGITADO as if typed; the rule of
// that field then finds the product, checks it and fills the rest. It must not run with the rules
// suspended.
void Tfrmentradaimportarxml::produtoFreteCTe() {
  db::Dataset& m = *mtbdetail_;
  m.first();
  if (m.eof()) return;
  const TTpEntrada& t = fcontroller.fentrada.tpentrada;
  stock::TProduto p;
  // If the product cannot be read its plain code is written anyway, and validarProduto reports it
  // as not found.
  const std::string codigo = p.Select(empresa(), std::int64_t{t.cdproduto}) && !p.cdalternativo.empty()
                                 ? p.cdalternativo
                                 : std::to_string(t.cdproduto);
  m.edit();
  m.field("CDDIGITADO").setString(codigo);
  m.post();
}

// Reads the type object inside the receipt, so AtualizarTPEntrada must have loaded it first. What
// is shown here is also a rule: btnOKClick asks for a payment condition only while that box is
// visible.
void Tfrmentradaimportarxml::aplicarVisibilidadeTipo() {
  const TEntrada& e = fcontroller.fentrada;
  const TTpEntrada& t = e.tpentrada;
  for (QWidget* w : pagamento_) w->setVisible(t.boautpagto == "S");
  // Entries of models 57 and 67 never ask for a carrier, whatever the type's freight flag says.
  // cbxcdtpentradaExit repeats this condition to clear the carrier and must stay equal to it.
  const bool frete = t.bofrete == "S" && e.nudocfiscalicms != "57" && e.nudocfiscalicms != "67";
  for (QWidget* w : frete_) w->setVisible(frete);
  const bool cnt = fcontroller.AtivarCntCusto();
  const bool pl = fcontroller.AtivarPlConta();
  for (QWidget* w : cntcusto_) w->setVisible(cnt);
  for (QWidget* w : plconta_) w->setVisible(pl);
  for (widgets::DataGrid* g : {tbv_, tbvautpagto_}) {
    for (const char* c : {"NUCNTCUSTO", "NMCNTCUSTO"}) g->setColumnVisible(c, cnt);
    for (const char* c : {"NUPLCONTA", "NMPLCONTA"}) g->setColumnVisible(c, pl);
  }
}

namespace {

// The cost centre or chart account of the header into every row, without
// the rows' own checks.
void contaNasLinhas(db::Dataset& d, const char* cd, const char* nu, const char* nm, std::int64_t codigo,
                    const std::string& nivel, const std::string& nome) {
  // With no rows there is nothing to post or to walk through.
  if (d.isEmpty()) return;
  // The caller has already checked the account, so the rules do not need to look it up again for
  // each row.
  db::SuspendHandlers s(d, "regras");
  db::DatasetPositionGuard guarda(d);
  // A row being edited is posted before the cursor moves; the guard above puts the cursor back on
  // the person's row at the end.
  if (d.editing()) d.post();
  for (d.first(); !d.eof(); d.next()) {
    d.edit();
    // Code 0 clears code, number and name together, so a row never keeps a name without its
    // account.
    if (codigo == 0) {
      d.field(cd).setNull();
      d.field(nu).setNull();
      d.field(nm).setNull();
    } else {
      d.field(cd).setInt64(codigo);
      d.field(nu).setString(nivel);
      d.field(nm).setString(nome);
    }
    d.post();
  }
}

}  // namespace

// Checks the level number typed in the header and copies the cost centre to the receipt and to all
// items and instalments. The receipt and the rows are written only after both checks have passed.
void Tfrmentradaimportarxml::edtnucntcustoExit() {
  TEntrada& e = fcontroller.fentrada;
  const std::string nivel = core::trimBlanks(edtnucntcusto_->text().toStdString());
  // Emptying the box clears the receipt's cost centre, but the rows keep theirs.
  if (nivel.empty()) {
    e.nucntcusto.clear();
    e.cdcntcusto = 0;
    lblnmcntcusto_->clear();
    return;
  }
  db::Query q(session().confire());
  q.setSql("select cdcntcusto, nmcntcusto, bobloqueio from cntcusto where cdempresa=:e and nunivel=:n");
  q.setParam("e", empresa());
  q.setParam("n", nivel);
  q.open();
  if (q.isEmpty()) {
    // The focus goes back to the box before the throw, so the person can correct the number at
    // once.
    edtnucntcusto_->setFocus();
    throw ValidationError("Centro de custo inexistente.");
  }
  const std::string nome = q.field("nmcntcusto").isNull() ? std::string() : q.field("nmcntcusto").asString();
  // A cost centre with sub-items only groups others and cannot receive entries itself; it is
  // marked by bobloqueio.
  if (!q.field("bobloqueio").isNull() && q.field("bobloqueio").asString() == "S") {
    edtnucntcusto_->setFocus();
    throw ValidationError("Não é possível usar o centro de custo " + nivel + " - " + nome + ".\r" +
                          "É uma centro de custo sintético porque possui subitens.");
  }
  lblnmcntcusto_->setText(QString::fromStdString(nome));
  e.nucntcusto = nivel;
  e.cdcntcusto = static_cast<std::int32_t>(q.field("cdcntcusto").asInt64());
  // Replaces the cost centre of every row, including one typed for a single row, so exceptions in
  // the grid should be typed after the header.
  for (db::Dataset* d : {mtbdetail_.get(), mtbautpagto_.get()})
    contaNasLinhas(*d, "CDCNTCUSTO", "NUCNTCUSTO", "NMCNTCUSTO", e.cdcntcusto, nivel, nome);
}

// Same course as the cost centre, with one more check: the account must also be an expense one
// before it reaches the receipt and the rows.
void Tfrmentradaimportarxml::edtnuplcontaExit() {
  TEntrada& e = fcontroller.fentrada;
  const std::string nivel = core::trimBlanks(edtnuplconta_->text().toStdString());
  if (nivel.empty()) {
    e.nuplconta.clear();
    e.cdplconta = 0;
    lblnmplconta_->clear();
    return;
  }
  db::Query q(session().confire());
  q.setSql("select cdplconta, nmplconta, bobloqueio from plconta where cdempresa=:e and nunivel=:n");
  q.setParam("e", empresa());
  q.setParam("n", nivel);
  q.open();
  if (q.isEmpty()) {
    edtnuplconta_->setFocus();
    throw ValidationError("Plano de contas inexistente.");
  }
  const std::string nome = q.field("nmplconta").isNull() ? std::string() : q.field("nmplconta").asString();
  if (!q.field("bobloqueio").isNull() && q.field("bobloqueio").asString() == "S") {
    edtnuplconta_->setFocus();
    throw ValidationError("Não é possível usar o plano de contas " + nivel + " - " + nome + ".\r" +
                          "É um plano de contas sintético porque possui subitens.");
  }
  // Only an expense account.
  accounting::TPlConta conta;
  // VerificarNatureza throws for an account of another nature; the catch only returns the focus to
  // the box and passes the same error on.
  if (accounting::TModelPlconta::SelecionarNivel(conta, nivel)) {
    try {
      accounting::TModelPlconta::VerificarNatureza(conta, 2);
    } catch (...) {
      edtnuplconta_->setFocus();
      throw;
    }
  }
  lblnmplconta_->setText(QString::fromStdString(nome));
  e.nuplconta = nivel;
  e.cdplconta = static_cast<std::int32_t>(q.field("cdplconta").asInt64());
  // As with cost centres, the header's account overwrites what the rows had.
  for (db::Dataset* d : {mtbdetail_.get(), mtbautpagto_.get()})
    contaNasLinhas(*d, "CDPLCONTA", "NUPLCONTA", "NMPLCONTA", e.cdplconta, nivel, nome);
}

// Checks the typed carrier and shows its name. It does not write the receipt; btnOKClick calls it
// again and then stores the code. An empty box is valid and means no carrier.
void Tfrmentradaimportarxml::edtcdtransportadoraExit() {
  const std::string texto = core::trimBlanks(edtcdtransportadora_->text().toStdString());
  if (texto.empty()) {
    lblnmtransportadora_->clear();
    return;
  }
  // At most 18 digits always fit a 64-bit integer, whose largest value has 19, so the conversion
  // cannot overflow. Text with any other character skips the lookup and is refused below like an
  // unknown code.
  const bool numero = texto.size() <= 18 && std::all_of(texto.begin(), texto.end(), [](unsigned char c) {
                        return c >= '0' && c <= '9';
                      });
  const std::string nome =
      numero ? persistence::XRegistro::CodeToName("transportadora", core::parseInt64(texto)) : std::string();
  if (nome.empty()) {
    lblnmtransportadora_->clear();
    edtcdtransportadora_->setFocus();
    throw ValidationError("Código " + texto + " inexistente na tabela Transportadora");
  }
  lblnmtransportadora_->setText(QString::fromStdString(nome));
}

// Opens the search that fits the current column and writes the choice through the field, so the
// same rules apply as for typing. Columns without a search do nothing.
void Tfrmentradaimportarxml::pesquisarItem() {
  db::Dataset& m = *mtbdetail_;
  if (m.isEmpty()) return;
  const QModelIndex i = tbv_->view()->currentIndex();
  const auto& c = tbv_->columns();
  // The grid may have no current cell; the column number is also checked against the column list
  // before it is used as an index.
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= c.size()) return;
  // Upper case because the field names in the columns are written in mixed case.
  const std::string campo = core::upperAscii(c[static_cast<std::size_t>(i.column())].field);
  if (campo == "CDCFOP") {
    const std::int64_t cfop = ui::PesquisarTabela("cfop");
    if (cfop == 0) return;
    if (!m.editing()) m.edit();
    m.field("CDCFOP").setInt64(cfop);
  } else if (campo == "CDDIGITADO") {
    // The document's description, NCM, CEST, unit, origin, situation and bar codes go along, so
    // that the search, which may also register a new product, starts from what the supplier
    // stated.
    ui::TParametroLocalizarProduto p;
    p.tblorigem = "boentrada";
    p.novo = true;
    p.nmproduto = txt(m, "DSPRODUTO");
    p.nuclfiscal = txt(m, "NUCLFISCAL");
    p.nucest = txt(m, "NUCEST");
    p.nmunidade = txt(m, "NMUNIDADE");
    const std::string origem = txt(m, "CDORIGEM");
    // A line without an origin is passed as origin 0.
    p.cdorigem = origem.empty() ? 0 : core::parseInt64(origem);
    p.nusticms = txt(m, "NUSTICMS");
    p.cean = txt(m, "CEAN");
    p.ceantrib = txt(m, "CEANTRIB");
    const std::int64_t cd = ui::view::LocalizarProdutoParametros(p);
    if (cd == 0) return;
    const std::string alternativo = TGetSQL::getStr(
        "select cdalternativo from produto where cdempresa=:e and cdproduto=:p", {{"e", empresa()}, {"p", cd}});
    if (!m.editing()) m.edit();
    // Writes the code a person would type, the alternative one or else the internal one;
    // validarProduto resolves it back to the product.
    m.field("CDDIGITADO").setString(core::trimBlanks(alternativo).empty() ? std::to_string(cd) : alternativo);
  } else if (campo == "NUCNTCUSTO" || campo == "NUPLCONTA") {
    const bool centro = campo == "NUCNTCUSTO";
    const std::string nivel = ui::pesquisas().Pesquisar(centro ? "cntcusto" : "plconta", centro ? 0 : 2);
    if (nivel.empty()) return;
    if (!m.editing()) m.edit();
    m.field(campo).setString(nivel);
  } else {
    return;
  }
  // Reached only after a field was set, as each branch returns early when nothing was chosen.
  // Posting makes the row final without waiting for the person to leave it.
  m.post();
}

// The instalment grid's counterpart of pesquisarItem: only the two account columns have a search,
// and the row's own rules check the level number chosen.
void Tfrmentradaimportarxml::pesquisarAutpagto() {
  db::Dataset& a = *mtbautpagto_;
  if (a.isEmpty()) return;
  const QModelIndex i = tbvautpagto_->view()->currentIndex();
  const auto& c = tbvautpagto_->columns();
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= c.size()) return;
  const std::string campo = core::upperAscii(c[static_cast<std::size_t>(i.column())].field);
  if (campo != "NUCNTCUSTO" && campo != "NUPLCONTA") return;
  const bool centro = campo == "NUCNTCUSTO";
  const std::string nivel = ui::pesquisas().Pesquisar(centro ? "cntcusto" : "plconta", centro ? 0 : 2);
  if (nivel.empty()) return;
  if (!a.editing()) a.edit();
  a.field(campo).setString(nivel);
  a.post();
}

// Prints from the text as read and not from the grid, so corrections made in the dialog do not
// appear. A transport document goes to its own print form; without any text nothing happens.
void Tfrmentradaimportarxml::btnimprimirClick() {
  if (fcontroller.dsxml.empty()) return;
  if (fcontroller.fcte) return einvoice::VisualizarDACTEDaEmpresa(fcontroller.dsxml, false, false);
  if (!fcontroller.fnfe) return;
  dfe::nfe::TZAZiNFe componente;
  componente.NotasFiscais.LoadFromString(fcontroller.dsxml);
  // An NF-e text that loads no document ends the action quietly.
  if (componente.NotasFiscais.Count() == 0) return;
  einvoice::ImprimirDocumentoNFe(0, 0, componente, true, true, "entrada", false);
}

// Rebuilds the instalment grid from the receipt's payables, one row each and in their order;
// btnOKClick relies on that order to write the rows back.
void Tfrmentradaimportarxml::preencherAutpagto() {
  db::Dataset& a = *mtbautpagto_;
  a.emptyDataset();
  for (const auto& p : fcontroller.fentrada.autpagto) {
    a.append();
    a.field("NUAUTPAGTO").setString(p->nuautpagto);
    if (!p->dtvencimento.isEmpty()) a.field("DTVENCIMENTO").setDate(p->dtvencimento);
    a.field("VLAUTPAGTO").setCurrency(p->vlautpagto);
    {
      // Code and number are copied together from the payable, so the rules that would look the
      // account up again are suspended for these writes.
      db::SuspendHandlers s(a, "regras");
      if (p->cdplconta != 0) {
        a.field("CDPLCONTA").setInt64(p->cdplconta);
        a.field("NUPLCONTA").setString(p->nuplconta);
      }
      if (p->cdcntcusto != 0) {
        a.field("CDCNTCUSTO").setInt64(p->cdcntcusto);
        a.field("NUCNTCUSTO").setString(p->nucntcusto);
      }
    }
    a.post();
  }
  // The grid and its navigator disappear together when the receipt has no payables.
  tbvautpagto_->setVisible(!fcontroller.fentrada.autpagto.empty());
  navautpagto_->setVisible(!fcontroller.fentrada.autpagto.empty());
}

// Applies the chosen entry type: it reloads the type, settles whether the party is supplier or
// customer, then sets defaults and CFOPs. Any refusal in the first part puts the receipt back to
// the previous type and party.
void Tfrmentradaimportarxml::cbxcdtpentradaExit() {
  const std::int32_t tipo = escolhido(cbxcdtpentrada_);
  // The blank row changes nothing in the receipt, which keeps its previous type; btnOKClick
  // refuses a blank box.
  if (tipo == 0) return;
  TEntrada& e = fcontroller.fentrada;
  // The values to restore are taken before the first change; whatever the try block alters in the
  // party or type needs its old value here.
  const std::int32_t anterior = e.cdtpentrada;
  // The party as it was: a type refused after the receipt became the
  // customer's gives the receipt back to its supplier.
  const std::int64_t fornecedorAnterior = e.cdfornecedor;
  const std::int64_t clienteAnterior = e.cdcliente;
  const std::int64_t objetoClienteAnterior = fcontroller.fcliente.cdcliente;
  const std::string parteAnterior = e.tpforncliente;
  const std::string freteAnterior = e.cdtpfrete;
  try {
    e.cdtpentrada = tipo;
    // Loads the type object for the code just set. It must follow each change of cdtpentrada, in
    // the catch block as well, or the rules would read the type chosen before.
    e.AtualizarTPEntrada();
    const TTpEntrada& t = e.tpentrada;
    if (!t.cdtpfrete.empty()) e.cdtpfrete = t.cdtpfrete;
    if (t.tpforncliente == "F" && e.cdcliente != 0)
      throw ValidationError("O XML é de cliente mas o tipo de compra é para fornecedor.");
    if (t.tpforncliente == "C" && e.cdfornecedor != 0) {
      // A customer type can still take a supplier's document if the same CNPJ, or failing that the
      // same CPF, is registered as a customer; the receipt then changes its party to that
      // customer.
      const auto& f = fcontroller.ffornecedor;
      std::int64_t cliente = 0;
      if (!f.nucnpj.empty())
        cliente = TGetSQL::getInt("select first 1 cdcliente from cliente where cdempresa=:e and nucnpj=:d",
                                  {{"e", empresa()}, {"d", f.nucnpj}});
      if (cliente == 0 && !f.nucpf.empty())
        cliente = TGetSQL::getInt("select first 1 cdcliente from cliente where cdempresa=:e and nucpf=:d",
                                  {{"e", empresa()}, {"d", f.nucpf}});
      if (cliente == 0) throw ValidationError("O XML é de fornecedor mas o tipo de compra é para cliente.");
      e.cdcliente = cliente;
      e.cdfornecedor = 0;
      fcontroller.fcliente.Select(empresa(), cliente);
      // Checked again because the party has changed: the number may be new for the supplier and
      // already entered for this customer.
      if (TModelEntrada::existeNotaFiscal(e))
        throw ValidationError("Número de Nota Fiscal " + e.nuentrada + " duplicado!\r" +
                              "Digite outro número para continuar.");
      lblfornecedor_->setText(QStringLiteral("Cliente"));
    }
    e.tpforncliente = t.tpforncliente;
    // A transport document takes the type's model and freight product.
    if (e.nudocfiscalicms == "57") {
      if (core::trimBlanks(t.nudocfiscalicms).empty())
        throw ValidationError("Não está definido o tipo de documento fiscal icms no tipo de compra.");
      if (t.nudocfiscalicms == "57" && t.cdproduto == 0)
        throw ValidationError("Não está definido o produto para frete no tipo de compra.");
      // Stays inside the try block because setting the product runs its rule, and a product
      // refused there must also undo the type.
      if (t.cdproduto != 0) produtoFreteCTe();
    }
  } catch (...) {
    // The type refused does not stay chosen, nor the party it brought.
    e.cdfornecedor = fornecedorAnterior;
    e.cdcliente = clienteAnterior;
    e.tpforncliente = parteAnterior;
    e.cdtpfrete = freteAnterior;
    // The customer object is reloaded only if the attempt replaced it; when there was none before,
    // code 0 marks it as empty again.
    if (fcontroller.fcliente.cdcliente != objetoClienteAnterior) {
      if (objetoClienteAnterior != 0) fcontroller.fcliente.Select(empresa(), objetoClienteAnterior);
      else fcontroller.fcliente.cdcliente = 0;
    }
    e.cdtpentrada = anterior;
    e.AtualizarTPEntrada();
    // Shows the previous type again without emitting activated, so this handler is not entered a
    // second time.
    cbxcdtpentrada_->setCurrentIndex(std::max(0, cbxcdtpentrada_->findData(QVariant::fromValue<qlonglong>(anterior))));
    cbxcdtpentrada_->setFocus();
    throw;
  }
  // From here on the type is accepted: an error in the steps below is reported but does not bring
  // the previous type back.
  const TTpEntrada& t = e.tpentrada;
  aplicarVisibilidadeTipo();
  // The type's cost centre and chart account; hidden ones are cleared.
  if (t.IsPreencherCntcusto() && fcontroller.AtivarCntCusto()) {
    // Text set by code needs its exit handler called; that also writes the type's cost centre into
    // all rows, replacing theirs.
    edtnucntcusto_->setText(QString::fromStdString(t.nucntcusto));
    edtnucntcustoExit();
  } else if (!fcontroller.AtivarCntCusto() && !edtnucntcusto_->text().isEmpty()) {
    edtnucntcusto_->clear();
    edtnucntcustoExit();
  }
  if (t.IsPreencherPlConta() && fcontroller.AtivarPlConta()) {
    edtnuplconta_->setText(QString::fromStdString(t.nuplconta));
    edtnuplcontaExit();
  } else if (!fcontroller.AtivarPlConta() && !edtnuplconta_->text().isEmpty()) {
    edtnuplconta_->clear();
    edtnuplcontaExit();
  }
  const bool frete = t.bofrete == "S" && e.nudocfiscalicms != "57" && e.nudocfiscalicms != "67";
  if (t.ISPreencherTpag())
    cbxcdtpag_->setCurrentIndex(std::max(0, cbxcdtpag_->findData(QVariant::fromValue<qlonglong>(t.cdtpag))));
  // A type without payables leaves no payment kind chosen, even one the document brought.
  if (t.boautpagto != "S") cbxcdtpag_->setCurrentIndex(0);
  if (!frete) {
    edtcdtransportadora_->clear();
    lblnmtransportadora_->clear();
  }
  // The CFOP is derived from the supplier's CFOP on each NF-e line; a transport document has no
  // such lines and takes its CFOP from the freight product.
  if (e.nudocfiscalicms == "57" || !fcontroller.fnfe) return;
  // The type's CFOP for each line, from the supplier's CFOP and situation.
  db::Dataset& m = *mtbdetail_;
  db::DatasetPositionGuard guarda(m);
  const std::string uf = txt(*mtb_, "SGUF");
  const std::string ufEmpresa = sgufEmpresa();
  std::size_t i = 0;
  // Row and document line advance together, which holds because preencher added one row per line
  // in this order; the loop ends with the shorter of the two.
  for (m.first(); !m.eof() && i < fcontroller.fnfe->Det.Count(); m.next(), ++i) {
    const std::int32_t cfop = t.ObterCFOP(fcontroller.fnfe->Det[i].Prod.CFOP, txt(m, "NUSTICMS"), uf, ufEmpresa);
    // No CFOP configured for this case: the row keeps the one it has.
    if (cfop == 0) continue;
    m.edit();
    // Runs validarCfop, so a CFOP that does not suit the party's state or the line's situation is
    // reported here, and the lines after it are not reached.
    m.field("CDCFOP").setInt64(cfop);
    m.post();
  }
}

void Tfrmentradaimportarxml::cbxcdcondpagtoExit() {
  TEntrada& e = fcontroller.fentrada;
  const std::int32_t cond = escolhido(cbxcdcondpagto_);
  if (cond == 0) {
    e.cdcondpagto = 0;
    mtbautpagto_->emptyDataset();
    return;
  }
  // The condition must be in the receipt before GerarAutpagto works out the instalments from it;
  // the grid is then filled again from the new payables.
  e.cdcondpagto = cond;
  e.GerarAutpagto();
  preencherAutpagto();
}

// Everything is checked first and the receipt is written only afterwards, so a refusal keeps the
// dialog open and the receipt's items as they were.
void Tfrmentradaimportarxml::btnOKClick() {
  TEntrada& e = fcontroller.fentrada;
  db::Dataset& m = *mtbdetail_;
  // A cell still being edited is posted first, which runs its rules and makes its value count in
  // the checks below.
  if (m.editing()) m.post();
  if (escolhido(cbxcdtpentrada_) == 0) {
    cbxcdtpentrada_->setFocus();
    throw ValidationError("Tipo de Compra é obrigatório.");
  }
  const core::Date entrada = dataDe(edtdtentrada_);
  if (entrada.isEmpty()) throw ValidationError("Data de Entrada é um campo obrigatório.");
  // Entries must be later than the last closed fiscal book: the closing day itself is refused and
  // the day after passes. Without a closed book any date is accepted.
  if (const core::Date livro = fiscal::TModelLp1a::dtfinal(); !livro.isEmpty() && entrada <= livro)
    throw ValidationError("Data de Entrada tem que ser acima da data do último livro fiscal (" + core::displayDate(livro) +
                          ").");
  // Instalments stated by the document make a condition unnecessary; it is required only when the
  // type shows the box and the grid is empty.
  if (cbxcdcondpagto_->isVisible() && escolhido(cbxcdcondpagto_) == 0 && mtbautpagto_->isEmpty())
    throw ValidationError("Condição de Pagamento é obrigatório.");
  // A throw leaves the cursor on the row that failed, so the person sees which item is meant; the
  // second argument names the column.
  for (m.first(); !m.eof(); m.next()) {
    if (vazio(m, "CDCFOP")) throw ValidationError("Código do CFOP é um campo obrigatório.", "CDCFOP");
    if (cod(m, "CDPRODUTO") == 0) throw ValidationError("Código do produto é um campo obrigatório.", "CDDIGITADO");
    // This is the situation in the product's own registration, not the document's in NUSTICMS; a
    // product registered without one is refused.
    if (vazio(m, "NUSTICMSPRODUTO"))
      throw ValidationError("Produto " + txt(m, "CDDIGITADO") + " - " + txt(m, "NMPRODUTO") + "\r" +
                            "não está preenchido st icms no cadastro.", "CDDIGITADO");
    // The accounts are demanded only where the controller has them in use, the same test that
    // makes their columns visible.
    if (fcontroller.AtivarPlConta() && vazio(m, "NUPLCONTA"))
      throw ValidationError("Plano de contas é um campo obrigatório.", "NUPLCONTA");
    if (fcontroller.AtivarCntCusto() && vazio(m, "NUCNTCUSTO"))
      throw ValidationError("Centro de Custo é um campo obrigatório.", "NUCNTCUSTO");
  }
  // A carrier typed and not left yet is checked like one left.
  edtcdtransportadoraExit();
  // The choices into the receipt.
  e.dtentrada = e.dtsaida = entrada;
  // A blank condition does not erase the one the receipt already has; the payment kind below is
  // copied even when blank, as 0.
  if (escolhido(cbxcdcondpagto_) != 0) e.cdcondpagto = escolhido(cbxcdcondpagto_);
  e.cdtpag = escolhido(cbxcdtpag_);
  const std::string transp = core::trimBlanks(edtcdtransportadora_->text().toStdString());
  // The text was checked just above by edtcdtransportadoraExit, so it is either empty or the
  // digits of a known carrier.
  e.cdtransportadora = transp.empty() ? 0 : core::parseInt64(transp);
  e.cdtpentrada = escolhido(cbxcdtpentrada_);
  // Anything but "S", an unset option included, becomes "N", so each item gets one of two values.
  const std::string basesemicms = daEmpresa("bobasesemicmsentrada") == "S" ? "S" : "N";
  const std::string basesemipi = daEmpresa("bobasesemipientrada") == "S" ? "S" : "N";
  // The items and the queued links are rebuilt from nothing each time, so pressing OK again after
  // an error further down does not add them twice.
  e.itentrada.Clear();
  importacao_.gravarAoSalvar.clear();
  for (m.first(); !m.eof(); m.next()) {
    // The supplier's code linked to the product, with the save.
    if (e.cdfornecedor != 0 && !vazio(m, "CDPRODUTOFORNECEDOR")) {
      // Plain copies of the row's values: the queued function runs with the save, when this dialog
      // and its datasets no longer exist.
      struct Ligacao {
        std::int64_t fornecedor, produto;
        std::string interno, sticms, cest, ncm, nome;
      } l{e.cdfornecedor, cod(m, "CDPRODUTO"), txt(m, "CDPRODUTOFORNECEDOR"), txt(m, "NUSTICMS"), txt(m, "NUCEST"),
          txt(m, "NUCLFISCAL"), txt(m, "DSPRODUTO")};
      // Runs inside the transaction that saves the receipt, so links and receipt are kept or lost
      // together. It is what lets preencher find the product by itself at the supplier's next
      // document.
      importacao_.gravarAoSalvar.push_back([l](db::Transaction& tr) {
        const db::Params k{{"e", empresa()}, {"f", l.fornecedor}, {"p", l.produto}, {"i", l.interno}};
        // A link that already exists is left as it is. This covers a repeated import and also two
        // lines with the same code and product, as the second finds the row the first inserted in
        // the same transaction.
        if (!core::isNull(tr.scalar("select first 1 cdprodutofornecedor from produtofornecedor where cdempresa=:e and "
                                    "cdfornecedor=:f and cdproduto=:p and cdprodutofornecedorinterno=:i",
                                    k)))
          return;
        tr.execute("insert into produtofornecedor (cdempresa, cdprodutofornecedor, cdproduto, cdfornecedor, nusticms, "
                   "nucest, nuclfiscal, nmprodutofornecedor, cdprodutofornecedorinterno) values (:e, :c, :p, :f, :s, "
                   ":t, :n, :m, :i)",
                   {{"e", empresa()},
                    {"c", TGerar::GerarCodigo(tr, "produtofornecedor")},
                    {"p", l.produto},
                    {"f", l.fornecedor},
                    {"s", l.sticms},
                    {"t", l.cest},
                    {"n", l.ncm},
                    {"m", l.nome},
                    {"i", l.interno}});
      });
    }
    TITentrada& it = *e.itentrada.New();
    // The code generated in preencher, which the lots still refer to.
    it.cditentrada = static_cast<std::int32_t>(cod(m, "cditentrada"));
    it.cdcfop = static_cast<std::int32_t>(cod(m, "CDCFOP"));
    it.cdproduto = static_cast<std::int32_t>(cod(m, "CDPRODUTO"));
    it.cddigitado = txt(m, "CDDIGITADO");
    it.cdcntcusto = static_cast<std::int32_t>(cod(m, "CDCNTCUSTO"));
    it.nucntcusto = txt(m, "NUCNTCUSTO");
    it.cdplconta = static_cast<std::int32_t>(cod(m, "CDPLCONTA"));
    it.nuplconta = txt(m, "NUPLCONTA");
    it.cdorigem = txt(m, "CDORIGEM");
    it.qtitem = num(m, "QTITEM");
    it.nucotacao = txt(m, "NUCOTACAO");
    it.nuitem = txt(m, "NUITEM");
    it.vldesconto = core::Currency::fromDouble(num(m, "vldesconto"));
    it.dsinfadicional = txt(m, "dsinfadicional");
    // The receipt keeps four decimals: a total of 100 over a quantity of 3 gives 33.333333...,
    // stored as 33.3333.
    it.vlunitario = std::round(num(m, "VLUNITARIO") * 10000) / 10000;
    it.bobasesemicms = basesemicms;
    it.bobasesemipi = basesemipi;
    db::Dataset& lt = *mtblote_;
    for (lt.first(); !lt.eof(); lt.next()) {
      // All lots are walked for each item and only its own are taken; the match is by the item's
      // code and not by position.
      if (cod(lt, "CDITENTRADA") != it.cditentrada) continue;
      stock::TItLoteEntrada& l = *it.itloteentrada.New();
      l.cditloteentrada = static_cast<std::int32_t>(cod(lt, "CDITLOTEENTRADA"));
      l.cditentrada = it.cditentrada;
      l.nulote = txt(lt, "NULOTE");
      l.qtitem = num(lt, "QTITEM");
      l.dtfabricacao = lt.field("DTFABRICACAO").asDate();
      l.dtvalidade = lt.field("DTVALIDADE").asDate();
    }
  }
  // Reloads the type for the code written above, since the payables depend on its flags.
  e.AtualizarTPEntrada();
  if (e.tpentrada.boautpagto != "S") {
    // A type without payables discards the document's instalments too.
    e.autpagto.Clear();
  } else {
    // Builds the receipt's history text, which each payable copies below, so it must come first.
    e.preencherdshistorico();
    db::Dataset& a = *mtbautpagto_;
    std::size_t r = 0;
    // Row r belongs to payable r, as preencherAutpagto filled them in this order; the loop stops
    // at the shorter of the two.
    for (a.first(); !a.eof() && r < e.autpagto.items.size(); a.next(), ++r) {
      finance::TAutPagto& p = *e.autpagto.items[r];
      // The extended due date starts equal to the due date; a row without a date leaves both as
      // they were.
      if (!a.field("DTVENCIMENTO").isNull()) p.dtvencimento = p.dtprorrogacao = a.field("DTVENCIMENTO").asDate();
      p.dshistorico = e.dshistorico;
      // Only a filled account replaces the payable's own; an empty one in the grid does not clear
      // it.
      if (cod(a, "CDPLCONTA") > 0) {
        p.cdplconta = static_cast<std::int32_t>(cod(a, "CDPLCONTA"));
        p.nuplconta = txt(a, "NUPLCONTA");
      }
      if (cod(a, "CDCNTCUSTO") > 0) {
        p.cdcntcusto = static_cast<std::int32_t>(cod(a, "CDCNTCUSTO"));
        p.nucntcusto = txt(a, "NUCNTCUSTO");
      }
    }
  }
  // Comes last, so the dialog closes as accepted only when the whole receipt has been written.
  accept();
}

}  // namespace orvane::receipts::view
