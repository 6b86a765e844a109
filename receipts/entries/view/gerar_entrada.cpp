/*
 * Builds a dialog that gathers the header and the item rows of a goods receipt, either from a
 * purchase order or from an outgoing invoice being returned, and hands them on once confirmed. Two
 * static entry points drive it: each loads the source into the controller regras_, fills the
 * fields, runs the dialog modally and, on acceptance, passes the controller's data to the code
 * that makes the receipt. The loading has to come first, because the filling reads what it left in
 * regras_. The rows live in the controller's dataset, which the grid edits directly, while the
 * header fields are copied to it on "&Ok". An XML file may fill part of the header in between.
 */
#include "receipts/entries/view/gerar_entrada.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/xmlimport/controller/importar_xml.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "receipts/entries/view/entrada.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "einvoice/issue/zazi/cte_report.h"
#include "printforms/cte/classe/dacte_fr.h"

namespace orvane::receipts::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::TGetSQL;

namespace {

widgets::Column coluna(const char* campo, const char* titulo, bool somenteLeitura, int largura) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.readOnly = somenteLeitura;
  c.width = largura;
  return c;
}
core::Date dataDe(const QDateEdit* d) { return core::Date::fromCivil(d->date().year(), d->date().month(), d->date().day()); }
// An empty date leaves the editor as it is, so a field that starts at today's date keeps it when
// the source has none.
void definir(QDateEdit* d, core::Date v) {
  if (v.isEmpty()) return;
  const auto c = v.civil();
  d->setDate(QDate(c.year, c.month, c.day));
}
// Blank text counts as 0, which the callers read as "nothing given"; " 5102 " gives 5102. The
// result is 64 bits wide, and callers that need a 32-bit code narrow it themselves.
std::int64_t numero(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  return t.empty() ? 0 : core::parseInt64(t);
}

}  // namespace

// Controls are created first, then laid out, then connected. The model box is filled before its
// signal is connected, so the explicit hiding of the key and file widgets is what sets the
// starting state for the blank model.
TfrmgerarEntrada::TfrmgerarEntrada(QWidget* parent) : QDialog(parent) {
  setObjectName("frmgerarEntrada");
  setWindowTitle(QStringLiteral("Gerar Compra"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout();
  raiz->addLayout(g);
  auto rotulo = [this](const char* texto, const char* nome = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    if (nome) l->setObjectName(nome);
    return l;
  };
  auto edit = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    widgets::installFocusColors(e);
    return e;
  };
  tipo_ = new QComboBox(this);
  tipo_->setObjectName("cbxcdtpentrada");
  // Kept as a lambda because it runs twice: once now and again after a type is registered from the
  // box. It captures only this, so the copy held by that later callback stays valid after the
  // constructor returns.
  auto lerTipos = [this] {
    tipo_->clear();
    // The blank first row carries the value 0, which tipoEscolhido and the file button test as "no
    // type chosen".
    tipo_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
    db::Query q(session().confire());
    // Each type shows its short name before its name.
    q.setSql("select cdtpentrada, coalesce(nmreduzido||' - ', '')||nmtpentrada from tpentrada where cdempresa=:e "
             "order by nmtpentrada");
    q.setParam("e", session().cdempresa());
    q.open();
    for (q.first(); !q.eof(); q.next())
      tipo_->addItem(q.field(1).isNull() ? QString() : QString::fromStdString(q.field(1).asString()),
                     QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
  };
  lerTipos();
  // A type made from here (F2 on the box, the refusal of "&Ok") is the one chosen.
  ui::view::registro::cadastroDoCampo(tipo_, "tpentrada", [this, lerTipos](const core::Value& chave) {
    // Reloading clears the box and with it the selection, so the new type is looked up again by
    // its code. A code missing from the reloaded list leaves the blank row selected.
    lerTipos();
    const int i = tipo_->findData(QVariant::fromValue<qlonglong>(core::parseInt64(core::displayText(chave))));
    if (i < 0) return;
    tipo_->setCurrentIndex(i);
    // Called by hand because the box is connected through activated, which Qt emits for a choice
    // made by the user and not for setCurrentIndex.
    tipoEscolhido();
  });
  cfop_ = edit("cbxcdcfop");
  numero_ = edit("edtnuentrada");
  emissao_ = new QDateEdit(QDate::currentDate(), this);
  emissao_->setObjectName("edtdtemissao");
  emissao_->setCalendarPopup(true);
  modelo_ = new QComboBox(this);
  modelo_->setObjectName("cbxnudocfiscalicms");
  // The blank row's data is an empty string, so leaving the model unchosen sends an empty
  // nudocfiscalicms to the controller.
  modelo_->addItem(QString(), QString());
  for (const auto& m : fiscal::listasFiscais().DocFiscalICMS)
    if (m->boentrada == "S")
      modelo_->addItem(QString::fromStdString(m->nudocfiscalicms + " - " + m->nmdocfiscalicms),
                       QString::fromStdString(m->nudocfiscalicms));
  lblchave_ = rotulo("Chave", "lblnuchave");
  chave_ = edit("edtnuchave");
  serie_ = edit("edtnuserie");
  condpagto_ = edit("edtcdcondpagto");
  nmcondpagto_ = rotulo("", "lblnmcondpagto");
  fornecedor_ = edit("edtcdfornecedor");
  rzsocial_ = rotulo("", "lblrzsocial");
  lblfornecedor_ = rotulo("Fornecedor", "lblcdfornecedor");
  lblcondpagto_ = rotulo("Cond. Pagto", "lblcdcondpagto");
  lblnmfile_ = rotulo("Arquivo", "lblnmfile");
  nmfile_ = edit("edtnmfile");
  {
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName("btnnmfile");
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { edtnmfilePropertiesButtonClick(); }); });
    btnnmfile_ = b;
    // F11 in the file field does the same as the "..." button; other events return false and go on
    // to the field as usual.
    ui::view::registro::aoEvento(nmfile_, [this](QEvent* ev) {
      if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ev)->key() != Qt::Key_F11) return false;
      ui::view::acao(this, [this] { edtnmfilePropertiesButtonClick(); });
      return true;
    });
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName("btnimprimir");
    imprimir->setAutoDefault(false);
    connect(imprimir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnimprimirClick(); }); });
    btnimprimir_ = imprimir;
  }
  avulsa_ = new QCheckBox(QStringLiteral("Nota Avulsa?"), this);
  avulsa_->setObjectName("ckbboavulsa");
  entrada_ = new QDateEdit(QDate::currentDate(), this);
  entrada_->setObjectName("edtdtentrada");
  entrada_->setCalendarPopup(true);
  // The key, the number and the series are digits too but are read as text in btnOkClick: an NF-e
  // key has 44 digits and would not fit in 64 bits, and leading zeros would be lost.
  for (QLineEdit* e : {cfop_, numero_, chave_, serie_, condpagto_, fornecedor_})
    ui::view::registro::somenteDigitos(e);
  g->addWidget(lblfornecedor_, 0, 0);
  g->addWidget(fornecedor_, 0, 1);
  g->addWidget(rzsocial_, 0, 2, 1, 3);
  g->addWidget(rotulo("Tipo"), 1, 0);
  g->addWidget(tipo_, 1, 1, 1, 2);
  g->addWidget(rotulo("CFOP"), 1, 3);
  g->addWidget(cfop_, 1, 4);
  g->addWidget(rotulo("Nota Fiscal"), 2, 0);
  g->addWidget(numero_, 2, 1);
  g->addWidget(rotulo("Série"), 2, 3);
  g->addWidget(serie_, 2, 4);
  g->addWidget(rotulo("Emiss."), 3, 0);
  g->addWidget(emissao_, 3, 1);
  g->addWidget(rotulo("Entrada"), 3, 3);
  g->addWidget(entrada_, 3, 4);
  g->addWidget(rotulo("Doc Fiscal"), 4, 0);
  g->addWidget(modelo_, 4, 1, 1, 2);
  g->addWidget(avulsa_, 4, 3, 1, 2);
  g->addWidget(lblchave_, 5, 0);
  g->addWidget(chave_, 5, 1, 1, 4);
  {
    auto* arquivo = new QHBoxLayout();
    arquivo->setContentsMargins(0, 0, 0, 0);
    arquivo->addWidget(nmfile_, 1);
    arquivo->addWidget(btnnmfile_);
    arquivo->addWidget(btnimprimir_);
    g->addWidget(lblnmfile_, 6, 0);
    g->addLayout(arquivo, 6, 1, 1, 4);
  }
  g->addWidget(lblcondpagto_, 7, 0);
  g->addWidget(condpagto_, 7, 1);
  g->addWidget(nmcondpagto_, 7, 2, 1, 3);
  g->setColumnStretch(2, 1);
  // The key and the file only for the electronic models.
  for (QWidget* w : std::initializer_list<QWidget*>{lblchave_, chave_, avulsa_, lblnmfile_, nmfile_, btnnmfile_,
                                                    btnimprimir_})
    w->hide();

  auto* barra = new QToolBar(this);
  barra->setObjectName("gerarcompra");
  const std::pair<const char*, const char*> acoes[] = {
      {"actselecionartudo", "Selecionar Tudo"}, {"actinverterselecao", "Inverter Seleção"},
      {"actdesmarcartudo", "Desmarcar tudo"}};
  // The position in acoes is the argument given to Marcar, so 0 is "Selecionar Tudo", 1 "Inverter
  // Seleção" and 2 "Desmarcar tudo". Reordering the list changes what each button asks for.
  for (int i = 0; i < 3; ++i) {
    QAction* a = barra->addAction(QString::fromUtf8(acoes[i].second));
    a->setObjectName(acoes[i].first);
    connect(a, &QAction::triggered, this, [this, i] { ui::view::acao(this, [this, i] { regras_.Marcar(i); }); });
  }
  raiz->addWidget(barra);
  // The grid works on the controller's own dataset, so marks and quantities typed here are already
  // in regras_ when btnOkClick runs; that method copies header fields only.
  tbv_ = new widgets::DataGrid(regras_.mtb(), this);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  widgets::Column marca = coluna("boativar", "", false, 45);
  widgets::Column quantidade = coluna("qtitem", "Quantidade", false, 100);
  quantidade.footer = widgets::Summary::Sum;
  tbv_->setColumns({marca, coluna("cddigitado", "Código", true, 90), coluna("nmproduto", "Produto", true, 380),
                    quantidade});
  tbv_->setFooterVisible(true);
  ui::view::LigarExportacao(*tbv_);  // F7
  raiz->addWidget(tbv_, 1);
  auto* rodape = new QHBoxLayout();
  rodape->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName("btnOk");
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName("btnCancelar");
  // Enter moves between the fields instead of pressing a button.
  for (QPushButton* b : {ok, cancelar}) b->setAutoDefault(false);
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  raiz->addLayout(rodape);
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnOkClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(tipo_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { ui::view::acao(this, [this] { tipoEscolhido(); }); });
  connect(cfop_, &QLineEdit::editingFinished, this, [this] { ui::view::acao(this, [this] { cfopDigitado(); }); });
  // currentIndexChanged also fires when code changes the selection, unlike activated on the type
  // box. That is how a model set by carregarArquivo brings up the key and file widgets.
  connect(modelo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { modeloEscolhido(); });
  connect(fornecedor_, &QLineEdit::editingFinished, this,
          [this] { ui::view::acao(this, [this] { fornecedorDigitado(); }); });
  // F11 in the supplier and terms fields: their searches.
  for (auto [edit, tabela] : {std::pair{fornecedor_, "fornecedor"}, std::pair{condpagto_, "condpagto"}}) {
    // Plain copies, since a lambda could not portably capture structured bindings before C++20.
    // They are captured by value because the handler outlives the loop.
    QLineEdit* e = edit;
    const std::string t = tabela;
    ui::view::registro::aoEvento(e, [this, e, t](QEvent* ev) {
      if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ev)->key() != Qt::Key_F11) return false;
      ui::view::acao(this, [e, t] {
        // The field may be locked, as the supplier is for a return, and F11 must not change it
        // then.
        if (!e->isEnabled()) return;
        const std::int64_t cd = ui::PesquisarTabela(t);
        if (cd == 0) return;
        e->setText(QString::number(cd));
        // setText does not emit editingFinished, so it is emitted here to run the same lookup that
        // follows typing: the supplier's check and name, or the name of the payment terms.
        emit e->editingFinished();
      });
      return true;
    });
  }
  // Enter moves on from the number, key and series.
  for (QLineEdit* e : {numero_, chave_, serie_})
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  // This handler only refreshes the label with the name; the code itself goes to the controller on
  // "&Ok".
  connect(condpagto_, &QLineEdit::editingFinished, this, [this] {
    nmcondpagto_->setText(QString::fromStdString(
        TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=:e and cdcondpagto=:c",
                        {{"e", session().cdempresa()}, {"c", numero(condpagto_)}})));
  });
  resize(760, 520);
}

// The handlers registered with aoEvento capture this. They are released in the destructor's body,
// which runs before the members and the child widgets are destroyed.
TfrmgerarEntrada::~TfrmgerarEntrada() { ui::view::registro::soltarEventos(this); }

// Fills the dialog from a purchase order, so CarregarOrdCompra must have succeeded before. The
// controller decides whether the supplier may still be changed.
void TfrmgerarEntrada::preencher() {
  const purchasing::TOrdCompra& o = regras_.fordcompra;
  fornecedor_->setText(QString::number(o.cdfornecedor));
  rzsocial_->setText(QString::fromStdString(regras_.NomeFornecedor()));
  fornecedor_->setEnabled(regras_.AlterarFornecedor());
  if (o.cdcondpagto != 0) {
    condpagto_->setText(QString::number(o.cdcondpagto));
    // Fills in the name beside the code, which setText alone would not do.
    emit condpagto_->editingFinished();
  }
  definir(entrada_, regras_.fentrada.dtsaida);
}

// Proposes a CFOP for the chosen type, but only into an empty field: a code already there, typed
// or proposed earlier, stays when the type changes. A proposal of 0 leaves the field blank.
void TfrmgerarEntrada::tipoEscolhido() {
  const auto tipo = static_cast<std::int32_t>(tipo_->currentData().toLongLong());
  if (tipo == 0 || !core::trimBlanks(cfop_->text().toStdString()).empty()) return;
  std::int32_t cfop = 0;
  try {
    cfop = regras_.CfopProposto(tipo);
  } catch (...) {
    // Focus goes back to the type, whose choice caused the failure, and the exception is passed on
    // to the caller.
    tipo_->setFocus();
    throw;
  }
  if (cfop != 0) cfop_->setText(QString::number(cfop));
}

void TfrmgerarEntrada::cfopDigitado() {
  try {
    regras_.ConferirCfop(static_cast<std::int32_t>(numero(cfop_)));
  } catch (...) {
    cfop_->setFocus();
    throw;
  }
}

// Shows or hides the key, the loose-note box and the file widgets together. Hiding does not clear
// them, so their contents come back if a model with a key is chosen again.
void TfrmgerarEntrada::modeloEscolhido() {
  const bool chave = TControllerGerarEntrada::ModeloComChave(modelo_->currentData().toString().toStdString());
  for (QWidget* w : std::initializer_list<QWidget*>{lblchave_, chave_, avulsa_, lblnmfile_, nmfile_, btnnmfile_,
                                                    btnimprimir_})
    w->setVisible(chave);
}

void TfrmgerarEntrada::edtnmfilePropertiesButtonClick() {
  // The type is required before the file because CarregarArquivo takes it as an argument along
  // with the path.
  if (tipo_->currentData().toLongLong() == 0) {
    tipo_->setFocus();
    throw core::ValidationError("Selecione o tipo de compra antes de continuar.");
  }
  const auto arquivo = session().interaction().chooseOpenFile(
      "Abrir", "Arquivos XML (*.xml *.XML);;Todos os Arquivos (*)");
  // A cancelled file dialog leaves the path and the fields as they were.
  if (!arquivo || arquivo->empty()) return;
  nmfile_->setText(QString::fromStdString(arquivo->string()));
  carregarArquivo(arquivo->string());
}

// Copies the header read from the XML over what is on screen. A result of 0 from CarregarArquivo
// ends it before importacao() is dereferenced, leaving the fields unchanged.
void TfrmgerarEntrada::carregarArquivo(const std::string& arquivo) {
  if (regras_.CarregarArquivo(static_cast<std::int32_t>(tipo_->currentData().toLongLong()), arquivo) == 0) return;
  const TEntrada& e = regras_.importacao()->fentrada;
  numero_->setText(QString::fromStdString(e.nuentrada));
  serie_->setText(QString::fromStdString(e.nuserie));
  definir(emissao_, e.dtemissao);
  chave_->setText(QString::fromStdString(e.nuchavenfe));
  // The document's own model: 55 for an NF-e, 57 for a CT-e.
  const int m = modelo_->findData(QString::fromStdString(e.nudocfiscalicms.empty() ? "55" : e.nudocfiscalicms));
  // Selecting the model triggers modeloEscolhido, which shows the key just filled in. A model
  // absent from the list gives -1 and keeps the current choice.
  if (m >= 0) modelo_->setCurrentIndex(m);
  // The terms are hidden in the return dialog, so terms found in the file are ignored there.
  if (e.cdcondpagto != 0 && condpagto_->isVisible()) {
    condpagto_->setText(QString::number(e.cdcondpagto));
    emit condpagto_->editingFinished();
  }
}

// Previews the imported document and does nothing until a file has been loaded. A CT-e goes
// straight to its own viewer; otherwise the XML is loaded into a local NF-e component, and a load
// that yields no note prints nothing.
void TfrmgerarEntrada::btnimprimirClick() {
  const TControllerImportarXML* x = regras_.importacao();
  if (!x || x->dsxml.empty()) return;
  if (x->fcte) return einvoice::VisualizarDACTEDaEmpresa(x->dsxml, false, false);
  dfe::nfe::TZAZiNFe componente;
  componente.NotasFiscais.LoadFromString(x->dsxml);
  if (componente.NotasFiscais.Count() == 0) return;
  einvoice::ImprimirDocumentoNFe(0, 0, componente, true, true, "entradaxml", false);
}

void TfrmgerarEntrada::fornecedorDigitado() {
  const std::int64_t cd = numero(fornecedor_);
  if (cd == 0) {
    rzsocial_->clear();
    return;
  }
  // The controller must accept the supplier before the name is refreshed; on refusal the label
  // keeps its former text and focus returns to the code.
  try {
    regras_.DefinirFornecedor(cd);
  } catch (...) {
    fornecedor_->setFocus();
    throw;
  }
  rzsocial_->setText(QString::fromStdString(regras_.NomeFornecedor()));
}

// Collects the header into Dados and lets the controller validate it. accept() is reached only if
// Confirmar does not throw, so a refusal keeps the dialog open with what was typed.
void TfrmgerarEntrada::btnOkClick() {
  TControllerGerarEntrada::Dados d;
  d.cdtpentrada = static_cast<std::int32_t>(tipo_->currentData().toLongLong());
  d.cdcfop = static_cast<std::int32_t>(numero(cfop_));
  d.nuentrada = numero_->text().toStdString();
  d.dtemissao = dataDe(emissao_);
  d.nudocfiscalicms = modelo_->currentData().toString().toStdString();
  d.nuchave = chave_->text().toStdString();
  d.nuserie = serie_->text().toStdString();
  // The box counts only while it is shown: ticked under an electronic model and then hidden by
  // switching to another model, it is sent as false.
  d.boavulsa = avulsa_->isVisible() && avulsa_->isChecked();
  d.dtentrada = dataDe(entrada_);
  d.cdcondpagto = static_cast<std::int32_t>(numero(condpagto_));
  try {
    regras_.Confirmar(d);
  } catch (const core::ValidationError& e) {
    // The error names the offending field, and the matching control gets the focus; "nuserie" goes
    // to the series, for example. A name not listed here leaves the focus where it was, and the
    // error is passed on either way.
    const std::string campo = e.field();
    QWidget* foco = nullptr;
    if (campo == "cdtpentrada") foco = tipo_;
    else if (campo == "cdcfop") foco = cfop_;
    else if (campo == "nuentrada") foco = numero_;
    else if (campo == "nuserie") foco = serie_;
    else if (campo == "dtemissao") foco = emissao_;
    else if (campo == "nudocfiscalicms") foco = modelo_;
    else if (campo == "nuchave") foco = chave_;
    if (foco) foco->setFocus();
    throw;
  }
  accept();
}

// Adapts the dialog to a return, after CarregarSaida and before it is shown. The other party comes
// from the invoice and is locked. With the terms hidden and left blank, btnOkClick sends
// cdcondpagto as 0.
void TfrmgerarEntrada::preencherDevolucao() {
  if (regras_.ParteCliente()) lblfornecedor_->setText(QStringLiteral("Cliente"));
  fornecedor_->setText(QString::number(regras_.CodigoParte()));
  rzsocial_->setText(QString::fromStdString(regras_.NomeFornecedor()));
  fornecedor_->setEnabled(false);
  lblcondpagto_->hide();
  condpagto_->hide();
  nmcondpagto_->hide();
  widgets::Column quantidade = coluna("qtitem", "Quantidade", false, 90);
  quantidade.footer = widgets::Summary::Sum;
  widgets::Column total = coluna("vltotal", "Total", true, 90);
  total.footer = widgets::Summary::Sum;
  // Replaces the columns set in the constructor, adding unit value, total, ST ICMS and NCM. The
  // mark and the quantity stay editable; the rest are read-only.
  tbv_->setColumns({coluna("boativar", "", false, 45), coluna("cddigitado", "Código", true, 80),
                    coluna("nmproduto", "Produto", true, 290), quantidade,
                    coluna("vlunitario", "Vl Unitário", true, 90), total, coluna("nusticms", "ST ICMS", true, 60),
                    coluna("nuclfiscal", "NCM", true, 80)});
  definir(entrada_, regras_.fentrada.dtsaida);
}

// Returns 0 when the invoice cannot be loaded or the dialog is not accepted, otherwise the result
// of gerarDevolucaoSimples. The dialog is a local object, so its controller is still alive when
// its data is read after closing.
int TfrmgerarEntrada::GerarentradaDevolucao(std::int32_t acdsaida) {
  TfrmgerarEntrada d(QApplication::activeWindow());
  if (!d.regras_.CarregarSaida(acdsaida)) return 0;
  d.preencherDevolucao();
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return 0;
  return TControllerEntrada::gerarDevolucaoSimples(d.regras_.fsaida, d.regras_.fentrada, d.regras_.dsxml());
}

// Returns 1 when the receipt form reports success and 0 in every other case. Unlike the return,
// which goes directly to the controller, this path needs the goods-receipt form open to make the
// receipt.
int TfrmgerarEntrada::Gerarentrada(std::int32_t acdordcompra) {
  TfrmgerarEntrada d(QApplication::activeWindow());
  if (!d.regras_.CarregarOrdCompra(acdordcompra)) return 0;
  d.preencher();
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return 0;
  // The goods-receipt form, brought forward by the main window, makes and
  // saves the receipt.
  // Staying on the current form (or the action off) makes no receipt, not
  // even in a receipt form left open behind it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
      if (!janela->executarAcao("actentrada")) return 0;
      break;
    }
  // Read after the action has run, since that is what brings the form up; a null pointer means
  // there is no form to receive the data.
  Tfrmentrada* f = Tfrmentrada::ativo();
  if (!f) return 0;
  return f->Novo(d.regras_.fordcompra, d.regras_.fentrada, d.regras_.dsxml()) ? 1 : 0;
}

}  // namespace orvane::receipts::view
