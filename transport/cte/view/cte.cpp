/*
 * Builds and drives the record form of a CT-e: header, pages, detail grids, menus and the actions
 * behind them. The constructor opens the queries in `c_`, binds the controls to them, then creates
 * the controller `ctl_` and hooks it to the dataset events, so handlers that may run earlier test
 * `ctl_` first. Actions mostly run inside ui::view::acao, hand the rules to `ctl_` and the record
 * to controlador(), and call Abrir to read the result back. `fboinsert_` marks a new CT-e not yet
 * saved and decides whether its number returns to the series, while `itemEmbarque_` carries a
 * shipment item into the save transaction.
 */
#include "transport/cte/view/cte.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/text.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/series/model/serie.h"
#include "ui/dialogs/view/dialogos.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/issue/zazi/nfe_abr.h"
#include "session/company/orm/empresa.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/view/campos_documento.h"
#include "purchasing/approval/controller/assinatura_processo.h"
#include "core/interaction.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/titles/instalments/view/gerar_parcelamento.h"
#include "persistence/lista/comandosql.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/view/cte_emissao.h"
#include "transport/cte/view/cte_receber.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_adiantamento.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "transport/cte/model/model_cte.h"
#include "transport/cte/model/ctetransportadora.h"
#include "transport/cte/view/ctetransportadora.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// Holds one shared pointer for the program. The constructor fills it only when empty and the
// destructor clears it only for the form it points to, so a second form neither replaces nor
// erases the first.
TfrmCTE*& TfrmCTE::ativo() {
  static TfrmCTE* f = nullptr;
  return f;
}

namespace {

// A grid over a detail dataset with its navigator and its insert and delete actions.
widgets::DataGrid* grade(QWidget* form, QWidget* pai, QVBoxLayout* l, db::Dataset& mestre, db::Dataset& detalhe,
                         const char* nome, std::vector<widgets::Column> colunas,
                         std::function<void()> antesDeExcluir = {}) {
  auto* g = new widgets::DataGrid(detalhe, pai);
  g->setObjectName(QString("grd") + nome);
  g->setInteraction(&session().interaction());
  // The sums of its summed columns under the grid.
  const bool somada = std::any_of(colunas.begin(), colunas.end(),
                                  [](const widgets::Column& c) { return c.footer != widgets::Summary::None; });
  // `somada` had to be worked out before this line, as the move leaves `colunas` without
  // dependable content.
  g->setColumns(std::move(colunas));
  g->setFooterVisible(somada);
  // The grid, toolbar and actions take their object names from the same `nome`: "cteinfdocnfe"
  // gives grdcteinfdocnfe, tlbcteinfdocnfe and the prefix actcteinfdocnfe. Other code finds grids
  // by these names, so changing `nome` breaks those lookups without a compile error.
  QToolBar* tb = ui::view::Navegador(*g, pai, QString("tlb") + nome);
  acoesDetalhe(tb, (std::string("act") + nome).c_str(), mestre, detalhe, form, std::move(antesDeExcluir));
  l->addWidget(tb);
  l->addWidget(g, 1);
  return g;
}

// A grid column whose cell has a search button (doing what F11 does).
widgets::Column comBusca(widgets::Column c) {
  c.editor = widgets::Editor::Search;
  return c;
}

// A grid column whose cell takes digits only.
widgets::Column digitos(widgets::Column c) {
  c.editor = widgets::Editor::Digits;
  return c;
}

// Entering the box reads its list again, so that it shows the rows made since the form opened.
QWidget* releitura(QWidget* caixa, const char* lista) {
  // Takes and returns the plain widget so that it can wrap a lookup() call in place. A control of
  // another kind is passed through unchanged.
  if (!qobject_cast<widgets::DbLookupCombo*>(caixa)) return caixa;
  // The lambda keeps the pointer `lista`, not a copy of its text, so the argument must outlive the
  // box; the callers pass string literals.
  aoEvento(caixa, [lista](QEvent* e) {
    // Not when the focus comes back from the box's own drop-down list.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
      persistence::dtmmain().RetornarDataSourceTabela(lista);
    return false;
  });
  return caixa;
}

// A code box with its search and the name beside it.
void parte(Pares& p, db::Dataset& q, const char* rotulo, const char* codigo, const char* nome) {
  // The object names follow from `codigo`: "remetente" gives the fields cdremetente and
  // nmremetente and the boxes edtcdremetente and edtnmremetente. criarAberturas looks for the
  // latter to open the customer on a double click.
  const std::string cd = std::string("cd") + codigo, nm = std::string("nm") + codigo;
  // The customer search (with its "Novo") writes the party's own code field.
  QWidget* edt = codigoBusca(q, cd.c_str(), p.dono, [&q, cd] {
    // A search that returns 0 chose nothing. The dataset must also be in editing, since the code
    // is written straight into its field.
    if (const std::int64_t c = ui::pesquisas().Localizar("cliente", true, ""); c != 0 && q.editing())
      q.field(cd).setInt64(c);
  });
  edt->setObjectName(QString::fromStdString("edt" + cd));
  // Wide enough for a fourteen-digit code (a CNPJ used as the customer code) beside its button.
  edt->setMaximumWidth(150);
  QWidget* n = campo(q, nm.c_str(), p.dono, false);
  n->setObjectName(QString::fromStdString("edt" + nm));
  // The name only accompanies the code, so it cannot be typed over here.
  n->setEnabled(false);
  p.par(("lbl" + cd).c_str(), rotulo, edt, n);
  (void)nome;
}

}  // namespace

// Queries come first, then the controls bound to them, then the controller and its event hooks,
// and last the menus and connections that look controls up by name. Moving a step ahead of what it
// looks up leaves the lookup with a null pointer.
TfrmCTE::TfrmCTE(QWidget* owner) : RecordFormWindow(owner, "frmcte", TControllerFormCte::fexibe) {
  c_ = std::make_unique<ConsultasCte>();
  db::Query& q = *c_->qry;
  // The joined names are written by the rules.
  c_->ctedocumentoanterior->afterOpen = [this](db::Dataset& ds) {
    // The field is looked up first because a result set without this column must still open.
    if (ds.fieldIndex("rzsocial") >= 0) ds.setReadOnly("rzsocial", false);
  };
  // Assigned before q.open() so that the first opening already runs it. It also runs on later
  // openings, which is how the detail datasets are opened together with the CT-e.
  q.afterOpen = [this](db::Dataset& ds) {
    for (const char* f : {"nmtomador", "nmremetente", "nmdestinatario", "nmexpedidor", "nmrecebedor", "nmproduto",
                          "nmmunicipioinicio", "nmmunicipiotermino", "nmmunicipioemissao"})
      if (ds.fieldIndex(f) >= 0) ds.setReadOnly(f, false);
    c_->abrirDetalhes();
  };
  q.open();
  criarCabecalho();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("cte", TControllerFormCte::fexibe, "a", q, true);
  // The controller reaches the form through these callbacks and does not need its widget classes:
  // showing a page, hiding a page, reading a displayed text, setting a hint and hiding a grid
  // column.
  ctl_ = std::make_unique<TControllerFormCte>(
      *c_, tela(),
      TelaFormCte{[this](const std::string& p) { mostrarPagina(p); },
                  [this](const std::string& p, bool v) { paginaVisivel(p, v); },
                  [this](const std::string& campo) -> std::string {
                    // The name the box shows; the code while its list has not shown it yet.
                    for (const char* prefixo : {"cbx", "edt"}) {
                      // The combo name is tried before the edit name. For "cdtpcte" that is
                      // cbxcdtpcte, then edtcdtpcte, and the first control that exists with a
                      // non-empty text wins.
                      const std::string nome = prefixo + campo;
                      if (tela().has(nome))
                        if (std::string t = tela().text(nome); !t.empty()) return t;
                    }
                    // Without a displayed text the field itself is used; a null field gives an
                    // empty string.
                    return c_->qry->field(campo).isNull() ? std::string() : c_->qry->field(campo).asString();
                  },
                  [this](const std::string& controle, const std::string& dica) {
                    // The hints may separate lines with a carriage return, while Qt breaks tooltip
                    // lines at a newline, so each one is exchanged. An unknown control name is
                    // ignored.
                    if (auto* w = findChild<QWidget*>(QString::fromStdString(controle)))
                      w->setToolTip(QString::fromStdString(dica).replace(QLatin1Char('\r'), QLatin1Char('\n')));
                  },
                  [this](const std::string& grade, const std::string& coluna, bool visivel) {
                    if (auto* g = findChild<widgets::DataGrid*>(QString::fromStdString(grade)))
                      g->setColumnVisible(coluna, visivel);
                  }});
  ctl_->LigarCampos();
  // The pending insertion code is handed to NewRecord through a local variable and stored back
  // afterwards, so whatever NewRecord leaves in it reaches the controller.
  q.onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("cte", TControllerFormCte::fexibe, "nu", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
  };
  q.afterScroll = [this](db::Dataset&) {
    // The guard covers scroll events that arrive while no controller exists.
    if (ctl_) ctl_->AtualizarRegistro();
  };
  ctl_->LigarRegistro(reg, [this](db::Transaction& tr) {
    // A CT-e made from a shipment item binds it in the same write; an item
    // bound meanwhile refuses the save.
    if (itemEmbarque_ != 0) {
      // Counted inside the save's own transaction. Throwing here makes the save fail as a whole,
      // so no CT-e is stored for an item that another one already holds.
      const core::Value n = tr.scalar(
          "select count(*) from itembarque where cdempresa=:e and cditembarque=:i and cdcte is null",
          {{"e", session().cdempresa()}, {"i", itemEmbarque_}});
      // The scalar is a variant: get_if gives null when it holds something other than a 64-bit
      // integer, and that is treated like a count of 0, refusing the save.
      const std::int64_t* abertos = std::get_if<std::int64_t>(&n);
      if (!abertos || *abertos == 0)
        throw core::ValidationError("Item do embarque " + std::to_string(itemEmbarque_) + " já possui CTE.");
      // Repeats the "cdcte is null" condition so that the update itself cannot overwrite a
      // binding, and uses the code the CT-e has in this same save.
      tr.execute("update itembarque set cdcte=:c where cdempresa=:e and cditembarque=:i and cdcte is null",
                 {{"c", c_->qry->field("cdcte").asInt64()}, {"e", session().cdempresa()}, {"i", itemEmbarque_}});
    }
  });
  // Lets the record controller reapply the rules that depend on the CT-e's status; the guard again
  // allows for a missing controller.
  reg.setRegrasForm([this] {
    if (ctl_) ctl_->AplicarStatus();
  });

  // The CT-e menu: the issuing road follows the status (cte_emissao.cpp wires it).
  auto* menu = new QMenu(QStringLiteral("CT-e"), this);
  menu->setObjectName("pmcte");
  struct Entrada {
    const char* nome;
    const char* texto;
  };
  // Every entry starts disabled, so an entry stays unavailable until other code enables it. The
  // object names are the link to that code and must stay as they are.
  for (const Entrada& e : {Entrada{"actvalidar", "Validar"}, {"actenviar", "Enviar"}, {"actinutilizar", "Inutilizar"},
                           {"actcartacorrecao", "Carta Correção"}, {"actexibirxml", "Exibir XML"},
                           {"actexportarxml", "Exportar XML"}, {"actimportaxml", "Importar XML"},
                           {"actgerarpdf", "Gerar PDF"}, {"actaverbacao", "Gerar Averbação"},
                           {"actgerarmdfe", "Gerar MDFE"}, {"actemaildestinatario", "E-mail Destinatário"},
                           {"actemailremetente", "E-mail Remetente"}, {"actenviaremail", "Enviar E-mail"},
                           {"actconsultar", "Consultar"}, {"actconfigurar", "Configurar"},
                           {"actstatus", "Status Serviço"}}) {
    QAction* a = menu->addAction(QString::fromUtf8(e.texto));
    a->setObjectName(e.nome);
    a->setEnabled(false);
  }
  // The action belongs to the menu and the menu to this form, and findChild searches downwards
  // through both, so the entry made in the loop is found.
  QAction* exportar = findChild<QAction*>("actexportarxml");
  connect(exportar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      platform::db::Query& q = *c_->qry;
      if (!q.active() || q.isEmpty()) return;
      // A CT-e with no document stored exports the one built for it now.
      std::string gerado;
      // `gerado` stays empty when a document is stored or the CT-e is cancelled; a document is
      // built only for the remaining case.
      if (q.field("dsxml").asString().empty() && q.field("nustdocumento").asString() != stcte::cancelado)
        gerado = TControllerFaturamentoCTe::ExibirXML(q.field("cdcte").asInteger());
      ctl_->ftela.ExportarXML(q, gerado);
    });
  });
  QAction* actcte = new QAction(QStringLiteral("CT-e"), this);
  actcte->setObjectName("actcte");
  actcte->setMenu(menu);
  actcte->setProperty("tag", 2);
  barraRegistro()->addAction(actcte);
  // The button has no command of its own, so one click opens the menu at once instead of waiting
  // for a press on an arrow.
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(actcte)))
    b->setPopupMode(QToolButton::InstantPopup);
  QAction* copiar = new QAction(QStringLiteral("Copiar"), this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
  barraRegistro()->addAction(copiar);
  // "Imprimir": the DACTE of the stored document and the carrier's freight
  // receipt, then the user reports of the CT-e form.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  imprimir->setProperty("tag", 2);
  QAction* dacte = new QAction(QStringLiteral("DACTE"), this);
  dacte->setObjectName("actimprimirDACTE");
  connect(dacte, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Query& cte = *c_->qry;
      if (cte.active() && !cte.isEmpty()) TControllerFaturamentoCTe::ImprimirCte(cte.field("cdcte").asInteger());
    });
  });
  imprimir->menu()->addAction(dacte);
  // The receipt action is created with the toolbar of the road page, so criarPaginas must have run
  // by now. Menu and toolbar share one action, and with it one enabled state and one handler.
  imprimir->menu()->addAction(findChild<QAction*>("actrpa"));
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", q);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, kFormularioRelatorios, "cte", &q);
  barraRegistro()->addAction(imprimir);
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(imprimir)))
    b->setPopupMode(QToolButton::InstantPopup);
  QAction* cancelarcte = new QAction(QStringLiteral("Cancelar CT-e"), this);
  cancelarcte->setObjectName("actcancelarcte");
  cancelarcte->setEnabled(false);
  barraRegistro()->addAction(cancelarcte);
  // Called after the CT-e menu and the cancel action have been made, because it connects actions
  // that must already exist on the form.
  ligarAcoesEmissao(*this);
  criarOpcoes({{"Arquivo(s)", "actarquivo", [this] {
                  db::Query& q = *c_->qry;
                  if (q.active() && !q.isEmpty())
                    ui::view::Tfrmdlgarquivo::Executar("cte", q.field("cdcte").asString(), "arquivo");
                }}});

  // Has to follow the creation of header and pages, whose boxes and grids it finds by name; a
  // control that is not there simply gets no double click or search.
  criarAberturas();
  ligarAcoes([this] { actSalvarExecute(); });
  // The code box takes the CT-e number (numbers repeat across series).
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, this, nullptr);
  // The connection that existed before is removed first. Keeping both would make one press of
  // Enter search the same text twice, once as a code and once as a number.
  connect(edtcodigo(), &QLineEdit::returnPressed, this,
          [this] { ui::view::acao(this, [this] { AbrirPeloNumero(); }); });
  // F12 in the code box shows who made and last changed the CT-e.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    // Returning false leaves other keys to the edit box; true marks F12 as handled.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F12) return false;
    ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*c_->qry, 123, "cte"); });
    return true;
  });
  for (const char* a : {"actnovo", "actcancelar", "actexcluir"}) {
    // The handlers connected to these three actions are dropped so that the form's own ones, given
    // to ligarRegistro next, do not run in addition to them. They are what takes care of the
    // series number.
    QObject::disconnect(acao(a), &QAction::triggered, this, nullptr);
  }
  ligarRegistro(*this, [this] { actNovoExecute(); }, [this] { actCancelarExecute(); },
                [this] { actExcluirExecute(); });
  // Editing keeps the type and the number; the issue date takes the focus when it may be typed.
  connect(acao("acteditar"), &QAction::triggered, this, [this] {
    // This handler checks the state instead of assuming it: when the dataset did not enter Edit,
    // the type and number boxes are left alone.
    if (c_->qry->state() != db::Dataset::State::Edit) return;
    if (tela().has("cbxcdtpcte")) tela().setEnabled("cbxcdtpcte", false);
    edtcodigo()->setEnabled(false);
    QWidget* data = findChild<QWidget*>("edtdtemissao");
    // The date box may be missing or disabled, and focus on a disabled widget is useless, so the
    // modal box is the second choice.
    QWidget* foco = data && data->isEnabled() ? data : findChild<QWidget*>("cbxcdctemodal");
    if (foco) foco->setFocus();
  });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmCTE::~TfrmCTE() {
  // With two forms open, closing the second must not clear the pointer to the first.
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

// Adds the header fields to the grid returned by the base class, then a group with the five
// parties and the taker's buyer. The labels and control names given here are the ones used by the
// controller and by criarAberturas.
void TfrmCTE::criarCabecalho() {
  db::Query& q = *c_->qry;
  const Cabecalho cab = RecordFormWindow::criarCabecalho(TControllerFormCte::fexibe);
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 2;
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lblhremissao", "Hora", nomeado(campo(q, "hremissao", this, false), "edthremissao"));
  topo.par("lblcdtpcte", "Tipo", releitura(lookup(q, "cdtpcte", "tpcte", this, {}, "cbxcdtpcte"), "tpcte"));
  topo.par("lblcdctemodal", "Modal", lookup(q, "cdctemodal", "ctemodal", this, {}, "cbxcdctemodal"));
  topo.par("lblcdctetpservico", "Tipo Serviço", lookup(q, "cdctetpservico", "ctetpservico", this, {}, "cbxcdctetpservico"));
  topo.par("lblcdctetptomador", "Tomador", lookup(q, "cdctetptomador", "ctetptomador", this, {}, "cbxcdctetptomador"));
  topo.par("lblcdcteformapagamento", "Forma Pagamento",
           lookup(q, "cdcteformapagamento", "cteformapagamento", this, {}, "cbxcdcteformapagamento"));
  QWidget* cfop = codigoBusca(q, "cdcfop", this, buscaTabela(q, "cfop"));
  topo.par("lblcdcfop", "CFOP", nomeado(cfop, "edtcdcfop"));
  // The mark carries its own caption, so it is placed without a separate label.
  topo.so(marca(q, "indglobalizado", "Globalizado", this));
  topo.par("lblnumdfe", "MDF-e", somenteLeitura(q, "numdfe", this, "edtnumdfe"));

  Grade g = grupo("Participantes", "gbxparticipantes", this);
  Pares p{g.g, this, 2};
  parte(p, q, "Remetente", "remetente", "nmremetente");
  parte(p, q, "Destinatário", "destinatario", "nmdestinatario");
  parte(p, q, "Expedidor", "expedidor", "nmexpedidor");
  parte(p, q, "Recebedor", "recebedor", "nmrecebedor");
  parte(p, q, "Tomador", "tomador", "nmtomador");
  {
    // The taker's buyer with its extension.
    auto* comprador = new widgets::DbLookupCombo(q, "cditcontcliente", *c_->itcontcliente, "cditcontcliente",
                                                 "nmitcontcliente", this);
    comprador->setObjectName("cbxcditcontcliente");
    auto* ramal = new widgets::DbEdit(*c_->itcontcliente, "nuramal", this);
    ramal->setObjectName("edtnuramal");
    // The extension belongs to the contact's record and is shown here only for reading.
    ramal->setEnabled(false);
    ramal->setMaximumWidth(70);
    auto* extensao = new QWidget(this);
    auto* le = new QHBoxLayout(extensao);
    le->setContentsMargins(0, 0, 0, 0);
    auto* lblramal = new QLabel("Ramal", extensao);
    lblramal->setObjectName("lblnuramal");
    lblramal->setBuddy(ramal);
    // The box was created under the form; it is moved into the small container so that label and
    // extension are laid out as one item beside the buyer.
    ramal->setParent(extensao);
    le->addWidget(lblramal);
    le->addWidget(ramal);
    le->addStretch();
    p.par("lblcditcontcliente", "Comprador", comprador, extensao);
  }
  raiz()->addWidget(g.g->parentWidget());
}

// Builds the pages in tab order. Controls bind to fields of `q` or to the detail datasets of `c_`,
// which is why the queries are opened first. Page names such as "tbsnfe" are identifiers and not
// captions, so a caption may change while the name must stay.
void TfrmCTE::criarPaginas() {
  db::Query& q = *c_->qry;
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  auto pares = [&](QWidget* pai, int colunas) {
    auto* l = new QGridLayout(pai);
    return Pares{l, pai, colunas};
  };
  auto valor = [&](QWidget* pai, const char* campoNome, const char* mascara = kValor) {
    // Derives the control name from the field, so "vlfrete" becomes edtvlfrete. The temporary
    // string lives until the call ends, which is long enough for the c_str() passed to it.
    return numero(q, campoNome, pai, (std::string("edt") + campoNome).c_str(), mascara);
  };

  // ---- Dados: places, forecast, contingency
  QWidget* dados = pagina(pgc, "tbsDADOS", "&Dados");
  auto* ldados = new QVBoxLayout(dados);
  auto* topoDados = new QWidget(dados);
  ldados->addWidget(topoDados);
  Pares d = pares(topoDados, 3);
  // The state is stored by its code, but the list shows the column sguf instead of the default
  // name.
  d.par("lblcdufemissao", "UF Emissão", lookup(q, "cdufemissao", "uf", dados, "sguf", "cbxcdufemissao"));
  d.par("lblcdmunicipioemissao", "Município Emissão",
        nomeado(codigoBusca(q, "cdmunicipioemissao", dados, buscaTabela(q, "municipio", "emissao")),
                "edtcdmunicipioemissao"),
        campo(q, "nmmunicipioemissao", dados, false));
  d.par("lblcdufinicio", "UF Início", lookup(q, "cdufinicio", "uf", dados, "sguf", "cbxcdufinicio"));
  d.par("lblcdmunicipioinicio", "Município Início",
        nomeado(codigoBusca(q, "cdmunicipioinicio", dados, buscaTabela(q, "municipio", "inicio")),
                "edtcdmunicipioinicio"),
        campo(q, "nmmunicipioinicio", dados, false));
  d.par("lblcduftermino", "UF Término", lookup(q, "cduftermino", "uf", dados, "sguf", "cbxcduftermino"));
  d.par("lblcdmunicipiotermino", "Município Término",
        nomeado(codigoBusca(q, "cdmunicipiotermino", dados, buscaTabela(q, "municipio", "termino")),
                "edtcdmunicipiotermino"),
        campo(q, "nmmunicipiotermino", dados, false));
  // The forecast's dates and hours show as their kinds ask (the kind found by its name).
  QWidget* tipoData =
      lookup(q, "cdctetpprevisaoentrega", "ctetpprevisaoentrega", dados, {}, "cbxcdctetpprevisaoentrega");
  d.par("lblcdctetpprevisaoentrega", "Previsão Data", tipoData);
  d.par("lbldtprevisaoi", "Início", nomeado(dataEdit(q, "dtprevisaoi", dados), "edtdtprevisaoi"));
  d.par("lbldtprevisaof", "Fim", nomeado(dataEdit(q, "dtprevisaof", dados), "edtdtprevisaof"));
  QWidget* tipoHora =
      lookup(q, "cdctetpprevisaoentregah", "ctetpprevisaoentregah", dados, {}, "cbxcdctetpprevisaoentregah");
  d.par("lblcdctetpprevisaoentregah", "Previsão Hora", tipoHora);
  d.par("lblhrprevisaoi", "Início", nomeado(campo(q, "hrprevisaoi", dados, false), "edthrprevisaoi"));
  d.par("lblhrprevisaof", "Fim", nomeado(campo(q, "hrprevisaof", dados, false), "edthrprevisaof"));
  // Pairs each kind box with a flag telling dates (false) from hours (true). When the displayed
  // text changes, TipoPrevisao turns it into a kind and MostrarPrevisao adjusts the matching
  // boxes. `hora` is captured with an initialiser because a structured binding cannot be captured
  // directly in C++17.
  for (auto [combo, hora] : {std::pair{tipoData, false}, {tipoHora, true}})
    if (auto* cbx = qobject_cast<QComboBox*>(combo))
      connect(cbx, &QComboBox::currentTextChanged, this, [this, hora = hora](const QString& texto) {
        if (ctl_) ctl_->MostrarPrevisao(hora, TControllerFormCte::TipoPrevisao(hora, texto.toStdString()));
      });
  d.par("lblnukmviagem", "Km Viagem", valor(dados, "nukmviagem", kPeso));
  d.par("lblnukmdia", "Km Dia", valor(dados, "nukmdia", kPeso));
  d.par("lblnudiasentrega", "Dias Entrega", valor(dados, "nudiasentrega", "0"));
  {
    // The contingency's time and reason, shown for the FS-DA form of issue.
    Grade cont = grupo("Contingência", "gbxcontingencia", dados);
    // Built directly instead of through dataEdit and given a wider box than plain dates, since it
    // holds a time as well.
    auto* quando = new widgets::DbDateEdit(q, "tscontingencia", true, dados);
    quando->setMaximumWidth(180);
    cont.par("Data/Hora", nomeado(quando, "edttscontingencia"));
    cont.par("Justificativa", nomeado(campo(q, "dscontingencia", dados), "edtdscontingencia"));
    ldados->addWidget(cont.dono);
    ldados->addStretch(1);
  }

  // ---- Outro: purpose, forms of issue and printing, referenced CT-e
  QWidget* outro = pagina(pgc, "tbsoutro", "Outro");
  auto* loutro = new QVBoxLayout(outro);
  auto* topoOutro = new QWidget(outro);
  loutro->addWidget(topoOutro);
  Pares o = pares(topoOutro, 3);
  o.par("lblcdctefinalidadeemissao", "Finalidade Emissão",
        lookup(q, "cdctefinalidadeemissao", "ctefinalidadeemissao", outro, {}, "cbxcdctefinalidadeemissao"));
  o.par("lblcdcteformaemissao", "Forma Emissão",
        lookup(q, "cdcteformaemissao", "cteformaemissao", outro, {}, "cbxcdcteformaemissao"));
  o.par("lblcdcteformaimpressao", "Forma Impressão",
        lookup(q, "cdcteformaimpressao", "cteformaimpressao", outro, {}, "cbxcteformaimpressao"));
  auto* mascara = new QPushButton(QString::fromUtf8("Máscara de Preenchimento"), outro);
  mascara->setObjectName("btnmascarapreenchimento");
  connect(mascara, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // Outside editing the button does nothing, as the result is written to a field.
      if (!c_->qry->editing()) return;
      const auto r = session().interaction().askText("Característica", "Informe o texto", false);
      // Both a cancelled question and an empty answer leave the present text untouched.
      if (!r || r->empty()) return;
      // The template is read from the company's record at the moment of the click and combined
      // with the typed text, so a template changed meanwhile is used without reopening the form.
      c_->qry->field("xcaracser")
          .setString(TControllerFormCte::AplicarMascara(
              persistence::TGetSQL::getStr("select dsxcaracser from empresa where cdempresa=:e",
                                           {{"e", session().cdempresa()}}),
              *r));
    });
  });
  o.par("lblxcaracser", "Característica", nomeado(campo(q, "xcaracser", outro), "edtxcaracser"), mascara);
  o.par("lblverproc", "Versão Aplicativo", nomeado(campo(q, "verproc", outro), "edtverproc"));
  {
    // The CT-e a complement, an annulment or a substitute refers to; the
    // boxes each purpose uses show (TControllerFormCte::AplicarFinalidade).
    Grade ref = grupo("CTe Referenciado", "gbxctereferenciado", outro);
    Pares rp{ref.g, ref.dono, 2};
    QWidget* numeroRef = codigoBusca(q, "nuctereferenciado", ref.dono, [&q] {
      // The search answers with the internal code of a CT-e, but the field keeps the CT-e's
      // number, so the code is translated before being stored. A search that gives 0 writes
      // nothing.
      if (const std::int64_t cd = ui::PesquisarTabela("cte"); cd != 0 && q.editing())
        q.field("nuctereferenciado").setInt64(persistence::XRegistro::InteirodoCodigo("cte", "nucte", cd));
    });
    rp.par("lblnuctereferenciado", "Número", nomeado(numeroRef, "edtnuctereferenciado"));
    rp.par("lbldtemissaocteanulacao", "Emissão",
           nomeado(dataEdit(q, "dtemissaocteanulacao", ref.dono), "edtdtemissaocteanulacao"));
    rp.par("lblnuchavenfereferenciado", "Chave",
           nomeado(campo(q, "nuchavenfereferenciado", ref.dono), "edtnuchavenfereferenciado"));
    rp.so(nomeado(marca(q, "boindalteratoma", "Alterar tomador?", ref.dono), "chkboindalteratoma"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(ref.dono, 3);
    Grade anu = grupo("Anulação", "gbxanulacao", outro);
    Pares ap{anu.g, anu.dono, 2};
    ap.par("lbltptomadoricms", "Origem",
           escolha(q, "tptomadoricms",
                   {{"A", "Anulação"}, {"C", "CTE Tomador"}, {"N", "NFE Tomador"}, {"I", "Ignorar"}}, anu.dono,
                   "rdgtptomadoricms"));
    // Finds the radio group by the name just given to escolha; the two strings must stay equal.
    anu.dono->findChild<QWidget*>("rdgtptomadoricms")->setMinimumWidth(140);
    ap.par("lblnuchavecteanulacao", "Chave Anulação",
           nomeado(campo(q, "nuchavecteanulacao", anu.dono), "edtnuchavecteanulacao"));
    grupos->addWidget(anu.dono, 2);
    loutro->addLayout(grupos);
    loutro->addStretch(1);
  }

  // ---- CTE-OS
  QWidget* os = pagina(pgc, "tbscteos", "CTE-OS");
  Pares s = pares(os, 3);
  s.par("lblxdescserv", "Descrição Serviço", nomeado(campo(q, "xdescserv", os), "edtxdescserv"));
  s.par("lbltaf", "TAF", nomeado(campo(q, "taf", os), "edttaf"));
  s.par("lblnroregestadual", "Registro Estadual", nomeado(campo(q, "nroregestadual", os), "edtnroregestadual"));
  s.par("lblcdveiculo", "Veículo",
        nomeado(codigoBusca(q, "cdveiculo", os, buscaTabela(q, "veiculo")), "edtcdveiculo"));
  s.par("lblqcarga", "Quantidade", valor(os, "qcarga", kPeso));
  // The upper-case part of this control name is deliberate to keep: object names are compared with
  // case, so lookups must use the same spelling.
  s.par("lblcdctetpfretamento", "Tipo Fretamento",
        lookup(q, "cdctetpfretamento", "ctetpfretamento", os, {}, "cbxCDCTETPFRETAMENTO"));
  s.par("lbltsviagem", "Data/Hora Viagem", nomeado(campo(q, "tsviagem", os, false), "edttsviagem"));

  // ---- Informação/Carga: product, goods, cargo and documents carried
  QWidget* carga = pagina(pgc, "tbsnfe", "&Informação/Carga");
  auto* lc = new QVBoxLayout(carga);
  auto* topoCarga = new QWidget(carga);
  Pares pc = pares(topoCarga, 3);
  pc.par("lblcdproduto", "Produto",
         nomeado(codigoBusca(q, "cdproduto", topoCarga,
                             [this, &q] {
                               // The product search goes through the shared form routine, which
                               // receives the code field and the name of the label for the
                               // product's name.
                               ui::TFrm::edtcdprodutoPropertiesButtonClick(&tela(), q, "cdproduto", "lblnmproduto",
                                                                           false);
                             }),
                 "edtcdproduto"),
         campo(q, "nmproduto", topoCarga, false));
  pc.par("lblvlmercadoria", "Valor Mercadoria", valor(topoCarga, "vlmercadoria"));
  pc.par("lbldsoutrascaracteristicas", "Outras Características",
         nomeado(campo(q, "dsoutrascaracteristicas", topoCarga), "edtdsoutrascaracteristicas"));
  lc->addWidget(topoCarga);
  auto* docs = new QTabWidget(carga);
  docs->setObjectName("pgcdocumentos");
  auto* nfe = new QWidget(docs);
  docs->addTab(nfe, "NFE");
  // Columns wrapped in soma ask for a total, which makes grade() show the footer; `digitos` limits
  // the key, series and number cells to digits. The other two document grids accept any text in
  // those cells.
  grade(this, nfe, new QVBoxLayout(nfe), q, *c_->cteinfdocnfe, "cteinfdocnfe",
        {digitos(col("nuchavenfe", "Chave NFE", false, true, 370)), digitos(col("nuserie", "Nº Série", false, true, 60)),
         digitos(col("nunota", "Nº Nota", false, true, 80)), col("dtemissao", "Emissão", false, true, 90),
         soma(col("vltotal", "Valor Total", false, true, 90)), soma(col("psbruto", "Peso Bruto", false, true, 80)),
         soma(col("psliquido", "Peso Líquido", false, true, 80)), soma(col("vlfrete", "Frete", false, true, 80))});
  auto* nota = new QWidget(docs);
  docs->addTab(nota, "Nota");
  grade(this, nota, new QVBoxLayout(nota), q, *c_->cteinfdocnota, "cteinfdocnota",
        {col("cdcfop", "CFOP", false, true, 60), col("nuserie", "Série", false, true, 50),
         col("nunota", "Nota", false, true, 80), col("dtemissao", "Emissão", false, true, 90),
         soma(col("vlproduto", "Produtos", false, true, 90)), soma(col("vltotal", "Total", false, true, 90)),
         soma(col("psbruto", "Peso Bruto", false, true, 80))});
  auto* outros = new QWidget(docs);
  docs->addTab(outros, "Outro");
  grade(this, outros, new QVBoxLayout(outros), q, *c_->cteinfdocoutro, "cteinfdocoutro",
        {col("nuctetpdocoutros", "Tipo Documento", false, true, 80), col("dsoutros", "Descrição", false, true, 200),
         col("nunota", "Número", false, true, 80), col("dtemissao", "Emissão", false, true, 90),
         soma(col("vltotal", "Total", false, true, 90))});
  lc->addWidget(docs, 2);
  // The quantities grid shares the page layout with the document tabs above it, and its pointer is
  // kept for the connection that follows.
  widgets::DataGrid* quantidades = grade(this, carga, lc, q, *c_->cteqtdcarga, "cteqtdcarga",
        {colunaLista("cdunidade", "Unidade", "unidade"), colunaLista("cdctetpmedida", "Medida", "ctetpmedida"),
         col("qtitem", "Quantidade", false, true, 100)});
  // Reaching the measure cell reads the measures again, so that its list offers those made meanwhile.
  connect(quantidades->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [quantidades](const QModelIndex& atual, const QModelIndex& anterior) {
            // Acts only when the column changes. Going down from row 1 to row 2 inside the measure
            // column does not read the list again; coming from the unit column does.
            if (!atual.isValid() || (anterior.isValid() && anterior.column() == atual.column())) return;
            const auto& cols = quantidades->columns();
            // The bounds test protects the access to `cols`, and the field name is compared rather
            // than a fixed position, so columns may be reordered.
            if (static_cast<std::size_t>(atual.column()) >= cols.size() || cols[atual.column()].field != "cdctetpmedida")
              return;
            // A failed reading is dropped on purpose: moving between cells must not end in an
            // error, and the next entry into the column tries again.
            try {
              persistence::dtmmain().RetornarDataSourceTabela("ctetpmedida");
            } catch (const std::exception&) {
            }
          });

  // ---- Serviços: composition of the service and receivables
  QWidget* serv = pagina(pgc, "tbsservicos", "&Serviços");
  auto* ls = new QVBoxLayout(serv);
  Grade comp = grupo("Composição do Serviço", "gbxcomposicao", serv);
  Pares cp{comp.g, serv, 4};
  // The amounts are bound to fields of the CT-e and are not computed here; sums and taxes are left
  // to the rules in `ctl_`.
  cp.par("lblvlfrete", "Frete", valor(serv, "vlfrete"));
  cp.par("lblvlpedagio", "Pedágio", valor(serv, "vlpedagio"));
  cp.par("lblpradvalorem", "% Ad Valorem", valor(serv, "pradvalorem", "##0.00"));
  cp.par("lblvladvalorem", "Ad Valorem", valor(serv, "vladvalorem"));
  cp.par("lblvloutro", "Outros", valor(serv, "vloutro"));
  cp.par("lblvlicmsservico", "ICMS", valor(serv, "vlicmsservico"));
  cp.par("lblvlseguro", "Seguro", valor(serv, "vlseguro"));
  cp.par("lblqteixos", "Eixos", valor(serv, "qteixos", "0"));
  cp.par("lblvlservico", "Valor Serviço", valor(serv, "vlservico"));
  cp.par("lblvlreceber", "Valor a Receber", valor(serv, "vlreceber"));
  // The terms released for CT-e; entering the box reads them again.
  QWidget* condpagto = nullptr;
  // Reading this particular list may fail. The form must still open then, so the catch falls back
  // to the general list of terms.
  try {
    condpagto = new widgets::DbLookupCombo(q, "cdcondpagto", persistence::dtmmain().RetornarDataSourceTabela("condpagtoC"),
                                           "cdcondpagto", "nmcondpagto", serv);
    condpagto->setObjectName("cbxcdcondpagto");
    releitura(condpagto, "condpagtoC");
  } catch (const std::exception&) {
    // Uses the same control name as the first attempt, so code that looks for cbxcdcondpagto works
    // with either box.
    condpagto = lookup(q, "cdcondpagto", "condpagto", serv, {}, "cbxcdcondpagto");
  }
  cp.par("lblcdcondpagto", "Condição Pagamento", condpagto);
  cp.par("lblcdtpcobranca", "Tipo Cobrança", lookup(q, "cdtpcobranca", "tpcobranca", serv, {}, "cbxCDTPCOBRANCA"));
  ls->addWidget(comp.g->parentWidget());
  QToolBar* tbr = nullptr;
  {
    // "Contas a Receber": the titles of an authorised CT-e rebuilt or redefined.
    tbr = new QToolBar(serv);
    tbr->setObjectName("tlbcontasreceber");
    QAction* gerar = tbr->addAction(QStringLiteral("Gerar parcelas"));
    gerar->setObjectName("actgerarduplicata");
    gerar->setProperty("tag", 2);
    // Both toolbar actions start hidden, so they appear only where other code makes them visible.
    gerar->setVisible(false);
    connect(gerar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actGerarParcelasExecute(); }); });
    QAction* redefinir = tbr->addAction(QStringLiteral("Redefinir"));
    redefinir->setObjectName("actredefinir");
    redefinir->setProperty("tag", 2);
    redefinir->setVisible(false);
    connect(redefinir, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        // The code is taken before the dialog runs, and the CT-e is opened again only when the
        // dialog reports a change, which brings the new titles into the grid.
        const std::int64_t cd = c_->qry->field("cdcte").asInt64();
        if (cd != 0 && finance::view::TfrmdlgGerarParcelamentoDuplicata::Redefinir(0, static_cast<std::int32_t>(cd)))
          Abrir(cd);
      });
    });
    ls->addWidget(tbr);
  }
  widgets::DataGrid* titulos = grade(
      this, serv, ls, q, *c_->duplicata, "duplicata",
      {col("nuduplicata", "Contas a Receber", false, true, 120), col("dsparcela", "Parcela", true, true, 60),
       col("dtvencimento", "Vencimento", false, true, 90), soma(col("vlduplicata", "Valor", false, true, 100)),
       col("nmstduplicata", "Status", true, true, 100), colunaLista("cdtpag", "Tp Pagto", "tpag"),
       colunaLista("cdtpcobranca", "Tp Cobrança", "tpcobranca"), comBusca(col("nuplconta", "Plano de Contas", false, true, 115)),
       col("nmplconta", "Nome Plano de Contas", true, true, 160), comBusca(col("nucntcusto", "Centro Custo", false, true, 100)),
       col("nmcntcusto", "Nome Centro Custo", true, true, 160)});
  // The account and cost-centre columns only where the company keeps them.
  {
    // The company's flags are compared with "S", so any other content, an empty one included,
    // hides the number and the name column together.
    const masterdata::TEmpresa& e = sessaoCte().Empresa();
    for (const char* c : {"nuplconta", "nmplconta"}) titulos->setColumnVisible(c, e.boplconta == "S");
    for (const char* c : {"nucntcusto", "nmcntcusto"}) titulos->setColumnVisible(c, e.bocntcusto == "S");
  }
  ligarAcoesReceber(*this, tbr, titulos);

  // ---- Impostos
  QWidget* imp = pagina(pgc, "tbsimposto", "Impostos");
  auto* li = new QVBoxLayout(imp);
  Grade icms = grupo("ICMS", "gbxicms", imp);
  Pares ip{icms.g, imp, 3};
  // The ICMS situations a CT-e may carry, each code with its name.
  auto* sticms = new widgets::DbLookupCombo(q, "nusticms", persistence::dtmmain().RetornarDataSourceTabela("sticms1"),
                                            "nusticms", "nmsticms", imp);
  sticms->setObjectName(QStringLiteral("cbxnusticms"));
  ip.par("lblnusticms", "Situação Tributária", sticms);
  ip.par("lblalicms", "% ICMS", valor(imp, "alicms", "##0.00"));
  ip.par("lblalredicms", "% Redução BC", valor(imp, "alredicms", "##0.00"));
  ip.par("lblvlbaseicms", "Base ICMS", valor(imp, "vlbaseicms"));
  ip.par("lblvlicms", "Valor ICMS", valor(imp, "vlicms"));
  ip.par("lblvlcreditooutogardo", "Valor Crédito Outorgado/Presumido", valor(imp, "vlcreditooutogardo"));
  li->addWidget(icms.g->parentWidget());
  Grade outra = grupo("ICMS Outra", "gbxicmsoutra", imp);
  Pares op{outra.g, imp, 3};
  op.par("lblvlbaseoutra", "Base", valor(imp, "vlbaseoutra"));
  op.par("lblaloutra", "Alíquota", valor(imp, "aloutra", "##0.00"));
  op.par("lblvloutra", "Valor", valor(imp, "vloutra"));
  li->addWidget(outra.g->parentWidget());
  Grade ibs = grupo("IBS/CBS", "gbxibscbs", imp);
  Pares bp{ibs.g, imp, 3};
  bp.par("lblnucstibscbs", "CST IBS/CBS", lookup(q, "nucstibscbs", "cstibscbs", imp, {}, "cbxNUCSTIBSCBS"));
  bp.par("lblnucclasstrib", "C Class Trib", nomeado(campo(q, "nucclasstrib", imp), "edtnucclasstrib"));
  bp.par("lblvbcibscbs", "Base", valor(imp, "vbcibscbs"));
  bp.par("lblpcbs", "% CBS", valor(imp, "pcbs", "##0.00"));
  bp.par("lblvcbs", "CBS", valor(imp, "vcbs"));
  bp.par("lblpibsuf", "% IBS UF", valor(imp, "pibsuf", "##0.00"));
  bp.par("lblvibsuf", "IBS UF", valor(imp, "vibsuf"));
  bp.par("lblvtotdfe", "Total DFE", valor(imp, "vtotdfe"));
  li->addWidget(ibs.g->parentWidget());
  li->addStretch(1);

  // ---- Rodoviário
  QWidget* rodo = pagina(pgc, "tbsrodoviario", "Rodo&viário");
  auto* lr = new QVBoxLayout(rodo);
  auto* topoRodo = new QWidget(rodo);
  Pares rp = pares(topoRodo, 3);
  rp.par("lblnurntrc", "RNTRC", nomeado(campo(q, "nurntrc", topoRodo), "edtnurntrc"));
  rp.par("lbldtprevisaoentrega", "Previsão Entrega", nomeado(dataEdit(q, "dtprevisaoentrega", topoRodo), "edtdtprevisaoentrega"));
  rp.par("lblnuciot", "CIOT", nomeado(campo(q, "nuciot", topoRodo), "edtnuciot"));
  rp.par("lblnucontrato", "Contrato", nomeado(campo(q, "nucontrato", topoRodo), "edtnucontrato"));
  rp.par("lblnudocumentotransporte", "Documento Transporte",
         nomeado(campo(q, "nudocumentotransporte", topoRodo), "edtnudocumentotransporte"));
  rp.par("lblnumaterial", "Material", nomeado(campo(q, "numaterial", topoRodo), "edtnumaterial"));
  rp.par("lblboindicadorlotacao", "Lotação",
         nomeado(marca(q, "boindicadorlotacao", "Indicador Lotação", topoRodo), "chkboindicadorlotacao"));
  lr->addWidget(topoRodo);
  {
    // The payable, its settlement and the receipt of the focused carrier line.
    auto* tbf = new QToolBar(rodo);
    tbf->setObjectName("tlbfrete");
    // Keeps name, caption, tag and method of each action in one row, so adding an action means
    // adding a row and a member function with no parameters and no result.
    struct Entrada {
      const char* nome;
      const char* texto;
      int tag;
      void (TfrmCTE::*fazer)();
    };
    for (const Entrada& e : {Entrada{"actgerarautpagto", "Gerar Contas a Pagar", 2, &TfrmCTE::actGerarAutpagtoExecute},
                             {"actbaixarautpagto", "Baixar", 2, &TfrmCTE::actBaixarAutpagtoExecute},
                             {"acteditarrpa", "Editar RPA", 2, &TfrmCTE::actEditarRpaExecute},
                             {"actrpa", "326 - RPA", 2, &TfrmCTE::actRpaExecute},
                             {"actadicionarrodoviario", "Adicionar Inf Rodoviário", 3,
                              &TfrmCTE::actAdicionarRodoviarioExecute},
                             {"actadicionarsubcontratado", "Adicionar Inf Subcontratado", 3,
                              &TfrmCTE::actAdicionarSubcontratadoExecute}}) {
      QAction* a = tbf->addAction(QString::fromUtf8(e.texto));
      a->setObjectName(e.nome);
      a->setProperty("tag", e.tag);
      // The method pointer is copied because `e` refers to a list that is gone when the action is
      // triggered.
      const auto fazer = e.fazer;
      connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
    }
    lr->addWidget(tbf);
  }
  // The carrier lines in the bands of the driver, the values, the receipt's
  // observation, the vehicle and the supplier's advance.
  auto banda = [](const char* nome, std::vector<widgets::Column> colunas) {
    // The columns arrive by value, so they can be marked with the band's name and returned without
    // touching the caller's list.
    for (widgets::Column& c : colunas) c.band = nome;
    return colunas;
  };
  std::vector<widgets::Column> fretes;
  // The bands are joined in the order written here, and that is the order of the columns on
  // screen. Columns of one band must stay next to each other to appear under a single heading.
  for (auto&& parte :
       {banda("Motorista", {comBusca(col("cdtransportadora", "Motorista", false, true, 80)),
                            col("nmtransportadora", "Nome", true, true, 180)}),
        banda("Valores",
              {soma(col("vlfrete", "Frete", false, true, 90)), soma(col("vlpedagio", "Pedágio", false, true, 80)),
               soma(col("vladiantamento", "Adiantamento", false, true, 90)), col("vlinss", "INSS", true, true, 70),
               col("vlsestsenat", "SEST/SENAT", true, true, 70), col("prdesconto", "% Desconto", false, true, 70),
               col("vldesconto", "Desconto", false, true, 80), soma(col("vlsaldo", "Saldo", true, true, 90)),
               col("vlfretepeso", "Frete Peso", false, true, 80), col("vlacrescimo", "Acréscimo", false, true, 80),
               col("vlirrf", "IRPF", true, true, 70), col("nuseguradora", "Nº Seguradora", false, true, 90),
               col("vlseguroambiental", "Seguro Ambiental", false, true, 90),
               col("vldescontoextra", "Desconto Extra", false, true, 80),
               col("bocalcularimposto", "Calcular Imposto?", false, true, 60),
               colunaLista("cdtppagamentociot", "Tipo Pagto CIOT", "tppagtociot"),
               col("cdautpagto", "Contas a Pagar", true, true, 80)}),
        banda("Observação", {col("dsobservacao", "Observação", false, true, 200)}),
        banda("Veículo", {comBusca(col("nuplaca", "Placa", false, true, 80)),
                          comBusca(col("nuplacacarreta", "Carreta", false, true, 80)),
                          comBusca(col("nuplacacarreta2", "Carreta 2", false, true, 80)),
                          col("cdproprietario", "Proprietário", true, true, 90),
                          col("nmproprietario", "Nome Proprietário", true, true, 180), col("tppessoa", "Tipo", true, true, 40),
                          col("nudependentes", "Dependentes", true, true, 70)}),
        banda("Adiantamento Fornecedor", {comBusca(col("cdadntfornecedor", "Adiantamento Fornecedor", false, true, 90)),
                                          col("vlutilizado", "Valor Utilizado", false, true, 90)})})
    fretes.insert(fretes.end(), parte.begin(), parte.end());
  // The last argument runs before a line is deleted. Refusing the question throws core::Abort,
  // which ends the action and leaves the line in place.
  grade(this, rodo, lr, q, *c_->ctetransportadora, "ctetransportadora", std::move(fretes),
        // A carrier line goes only once the person confirms.
        [] {
          if (!session().interaction().confirm("Tem certeza que deseja excluir?")) throw core::Abort();
        });

  // ---- Observação, with the numbers of the documents carried
  QWidget* obs = pagina(pgc, "tbsobservacao", "&Observação");
  auto* lo = new QVBoxLayout(obs);
  auto* tbo = new QToolBar(obs);
  tbo->setObjectName("tlbobservacao");
  QAction* nota1 = tbo->addAction(QStringLiteral("Adicionar Nota"));
  nota1->setObjectName("actadicionarnota");
  nota1->setProperty("tag", 3);
  connect(nota1, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // The observation can change only while the CT-e is being edited.
      if (!c_->qry->editing()) return;
      // getnota receives the present observation and returns the complete new text, so the field
      // is replaced and not appended to here.
      c_->qry->field("dsobservacao")
          .setString(ctl_->ftela.getnota(*c_->cteinfdocnfe, *c_->cteinfdocoutro,
                                         c_->qry->field("dsobservacao").asString()));
    });
  });
  // The goods value from every document carried (shown only through the user's rights).
  QAction* mercadoria = tbo->addAction(QStringLiteral("Adicionar Nota"));
  mercadoria->setObjectName("actadicionarvalor");
  mercadoria->setProperty("tag", 3);
  mercadoria->setVisible(false);
  connect(mercadoria, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // The field is filled from the document rows by the controller; outside editing the click
      // has no effect.
      if (c_->qry->editing()) ctl_->ValorMercadoriaDosDocumentos();
    });
  });
  // "Adicionar XML´s": NF-e files read into the NF-e grid (shown only through the user's rights).
  QAction* xml = tbo->addAction(QString::fromUtf8("Adicionar XML´s"));
  xml->setObjectName("actadicionarxml");
  xml->setProperty("tag", 3);
  xml->setVisible(false);
  // An NF-e's text read as a row of the NF-e grid.
  auto lerNota = [](const std::string& texto) {
    // Copies the values into a plain structure, so the reader may end with this call. Series and
    // number are turned into text, the form in which the NF-e rows hold them. Errors raised while
    // reading the XML pass on to the caller.
    einvoice::TDfeZazi leitor;
    leitor.LoadNFEXML(texto);
    NotaXmlCte n;
    n.nuchavenfe = leitor.nuchavenfe;
    n.nuserie = std::to_string(leitor.nuserie);
    n.nunota = std::to_string(leitor.nunota);
    n.cdtpfrete = leitor.cdtpfrete;
    n.dsxml = leitor.dsxml;
    n.nuplaca = leitor.nuplaca;
    n.rzsocialemitente = leitor.rzsocialemitente;
    n.rzsocialdestinatario = leitor.rzsocialdestinatario;
    n.cdemitente = leitor.cdemitente;
    n.cddestinatario = leitor.cddestinatario;
    n.dtemissao = leitor.dtemissao;
    n.vltotal = leitor.vltotal;
    n.vlfrete = leitor.vlfrete;
    n.psliquido = leitor.psliquido;
    n.psbruto = leitor.psbruto;
    return n;
  };
  // Reads and adds in one step, for the case of a single document; the choice of several files
  // keeps the two steps apart.
  auto adicionarNota = [this, lerNota](const std::string& texto) { ctl_->AdicionarNotaXML(lerNota(texto)); };
  connect(xml, &QAction::triggered, this, [this, lerNota] {
    ui::view::acao(this, [this, &lerNota] {
      if (!c_->qry->editing()) return;
      // Every file is read and checked before any row is added: a file that is no
      // NF-e, or one too large for any, refuses the whole choice naming the file.
      std::vector<NotaXmlCte> notas;
      for (const std::filesystem::path& arquivo :
           session().interaction().chooseOpenFiles("Adicionar XML´s", "XML (*.xml)")) {
        try {
          // The variant with an error code does not throw, so an unreadable path becomes a message
          // for the person like any other refusal.
          std::error_code ec;
          const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
          if (ec) throw core::ValidationError("Não foi possível carregar o arquivo xml.");
          // Tested before the file is opened, so an oversized file is never loaded into memory.
          // The limit is the one of the XML parser itself; a file of exactly that size is still
          // accepted.
          if (tamanho > platform::dfe::ParseLimits{}.maxBytes)
            throw core::ValidationError("o arquivo tem " + std::to_string(tamanho) + " bytes, mais do que uma NF-e.");
          std::ifstream in(arquivo, std::ios::binary);
          if (!in) throw core::ValidationError("Não foi possível carregar o arquivo xml.");
          notas.push_back(lerNota(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())));
          // Checks the row just read while nothing has been added to the grid. Its refusal is
          // caught below like those of the reading.
          ctl_->ConferirNotaXML(notas.back());
        } catch (const core::ValidationError& e) {
          // Adds the file name to the message, without its folder, because several files may have
          // been chosen. Other kinds of exceptions pass through unchanged.
          throw core::ValidationError(arquivo.filename().string() + ": " + e.what());
        }
      }
      // Reached only when the whole choice has passed. With three files and a bad third one, the
      // first two are not added either.
      for (const NotaXmlCte& n : notas) ctl_->AdicionarNotaXML(n);
    });
  });
  // "Donwload XML´s pela chave": the authorised NF-e of a typed key, added as
  // a row: the company's own one from the XML it keeps (the distribution
  // service serves the documents of others), any other from that service.
  QAction* baixar = tbo->addAction(QString::fromUtf8("Donwload XML´s pela chave"));
  baixar->setObjectName("actdownloadxmlpelachave");
  baixar->setProperty("tag", 3);
  connect(baixar, &QAction::triggered, this, [this, adicionarNota] {
    ui::view::acao(this, [this, &adicionarNota] {
      if (!c_->qry->editing()) return;
      // An empty key means that nothing was entered, so neither source is asked.
      const std::string chave = ui::view::TfrmdlginfNumIntervencao::InformeChaveNFE();
      if (chave.empty()) return;
      std::string texto = einvoice::TNFEZazi::XMLProprio(chave);
      // The service is asked only when the own store gave nothing, which spares a request over the
      // network; if both are empty, no row is added.
      if (texto.empty()) texto = einvoice::TNFEZazi::DownloadXML(chave);
      if (!texto.empty()) adicionarNota(texto);
    });
  });
  // "Imprimir NFE": the DANFE of the current NF-e row's stored document.
  QAction* imprimirNfe = tbo->addAction(QStringLiteral("Imprimir NFE"));
  imprimirNfe->setObjectName("actimprimirnfe");
  connect(imprimirNfe, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Dataset& d = *c_->cteinfdocnfe;
      // The tests run in this order because reading a field needs an open dataset with a current
      // row.
      if (!d.active() || d.isEmpty() || d.field("dsxml").isNull()) return;
      const std::string texto = d.field("dsxml").asString();
      if (texto.empty()) return;
      dfe::nfe::TZAZiNFe nfe;
      // Files written while printing go to the user's temporary folder, so no folder has to be
      // configured for them.
      nfe.Configuracoes.Arquivos.PathSalvar = platform::os::userTempDir();
      nfe.NotasFiscais.LoadFromString(texto);
      // A text that yields no document prints nothing, and the printing routine is not called with
      // an empty list.
      if (nfe.NotasFiscais.Count() > 0) einvoice::ImprimirDocumentoNFe(0, 0, nfe, true, true, "entrada", false);
    });
  });
  lo->addWidget(tbo);
  lo->addWidget(nomeado(memo(q, "dsobservacao", obs), "mmodsobservacao"), 1);

  QWidget* carta = pagina(pgc, "tbscartacorrecao", "Carta C&orreção");
  {
    // Built directly instead of through grade(), so this page has no navigator and no insert or
    // delete action: letters are only displayed here.
    auto* g = new widgets::DataGrid(*c_->cartacorrecaocte, carta);
    g->setObjectName("grdcartacorrecaocte");
    g->setReadOnly(true);
    g->setColumns({col("nseqevento", "Sequência", true, true, 80), col("dtemissao", "Emissão", true, true, 90),
                   col("nuprotocolo", "Protocolo", true, true, 140)});
    (new QVBoxLayout(carta))->addWidget(g, 1);
  }

  QWidget* seg = pagina(pgc, "tbsseguro", "Seguro &Carga");
  grade(this, seg, new QVBoxLayout(seg), q, *c_->cteinformacaoseguro, "cteinformacaoseguro",
        {colunaLista("cdtpcteresponsavelseguro", "Responsável", "tpcteresponsavelseguro"),
         comBusca(col("cdfornecedor", "Seguradora", false, true, 80)), col("nmfornecedor", "Nome", true, true, 200),
         col("nuapolice", "Apolice", false, true, 100), col("nuaverbacao", "Averbação", false, true, 100),
         soma(col("vlcarga", "Valor Carga", false, true, 100))});

  QWidget* ant = pagina(pgc, "tbsdocumentoanterior", "Documento &Anterior");
  auto* la = new QVBoxLayout(ant);
  // The page carries two grids, the issuers above and their documents below. Both use the CT-e
  // query as the master for their insert and delete actions.
  grade(this, ant, la, q, *c_->ctedocumentoanterior, "ctedocumentoanterior",
        {comBusca(col("cdcliente", "Emitente", false, true, 90)), col("rzsocial", "Razão Social", true, true, 300)});
  grade(this, ant, la, q, *c_->itctedocumentoanterior, "itctedocumentoanterior",
        {colunaLista("nuctetpdocumentoanterior", "Tipo", "ctetpdocumentoanterior", {}, "nuctetpdocumentoanterior"),
         col("nuserie", "Série", false, true, 60), col("nusubserie", "Subsérie", false, true, 60),
         col("nudocumento", "Documento", false, true, 90), col("dtemissao", "Emissão", false, true, 90),
         col("nuchave", "Chave", false, true, 300)});

  QWidget* glob = pagina(pgc, "tbsobsglobalizado", "Observação Globalizado");
  auto* lg = new QVBoxLayout(glob);
  lg->addWidget(nomeado(memo(q, "obsglobalizado", glob), "mmoobsglobalizado"), 1);

  // The insurer's endorsement answers of the CT-e ("Gerar Averbação").
  QWidget* averb = pagina(pgc, "tbsaverbacao", "Averbação");
  {
    // Like the letters, the endorsement answers are shown in a bare read-only grid, without
    // actions that could change them.
    auto* g = new widgets::DataGrid(*c_->averbacao, averb);
    g->setObjectName("grdaverbacao");
    g->setReadOnly(true);
    g->setColumns({col("cdaverbacao", "Código", true, true, 60), col("dtemissao", "Emissão", true, true, 80),
                   col("hremissao", "Hora", true, true, 60), col("nucte", "Nº CTE", true, true, 70),
                   col("dtaverbado", "Data Averbado", true, true, 90), col("nuprotocolo", "Protocolo", true, true, 160),
                   col("nudocumento", "Nº Documento", true, true, 110), col("nuserie", "Série", true, true, 50),
                   col("dsfilial", "Filial", true, true, 80), col("nustdocumento", "Status Documento", true, true, 60),
                   col("dsstatus", "Status", true, true, 100), col("dsresultado", "Resultado", true, true, 120),
                   col("nucodigo", "Código Verificação", true, true, 80),
                   col("dsinfadic", "Informação Adicional", true, true, 160), col("nucnpj", "CNPJ", true, true, 120)});
    (new QVBoxLayout(averb))->addWidget(g, 1);
  }
}

// Gives false when the record could not be opened, which AbrirPeloNumero relies on. Many actions
// also call it with the current code to show what they have just changed in the database.
bool TfrmCTE::Abrir(std::int64_t cdcte) { return controlador().RegistroAbrir(cdcte); }

// Code 0 stands for "no related record" and is ignored, which lets callers pass an empty field
// without testing it.
void TfrmCTE::AbrirRelacionado(const std::string& tabela, std::int64_t codigo) {
  if (codigo == 0) return;
  // Needs the main window as host. When the form sits in another kind of window the cast gives
  // null and nothing is opened.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

// Picks the search that fits the focused column of the carrier grid and writes the choice into the
// current line. Columns outside the three groups below have no search and are ignored.
void TfrmCTE::BuscarFrete(const std::string& coluna) {
  db::Dataset& t = *c_->ctetransportadora;
  if (!c_->qry->editing()) return;  // the lines are read-only while the CT-e is browsed
  // Makes the line writable, creating the first one in an empty grid. It is called after a choice
  // is made, so a cancelled search neither adds a blank line nor starts an edit.
  auto linha = [&t] {
    if (t.editing()) return;
    if (t.isEmpty()) t.append();
    else t.edit();
  };
  if (coluna == "cdtransportadora" || coluna == "nmtransportadora") {
    if (const std::int64_t cd = ui::pesquisas().Localizar("transportadora", false, "cte")) {
      linha();
      // The code is written even when the search came from the name column, since the name only
      // follows from it.
      t.field("cdtransportadora").setInt64(cd);
    }
  } else if (coluna == "nuplaca" || coluna == "nuplacacarreta" || coluna == "nuplacacarreta2") {
    if (const std::int64_t cd = ui::pesquisas().Localizar("veiculo", false, "cte")) {
      // The search returns the vehicle's code, whereas these columns hold its plate, so the plate
      // is read for the session's company before the line is touched.
      const std::string placa = persistence::TGetSQL::getStr(
          "select nuplaca from veiculo where cdempresa=:e and cdveiculo=:v", {{"e", session().cdempresa()}, {"v", cd}});
      linha();
      // One branch serves all three plate columns, because `coluna` is also the name of the field
      // to fill.
      t.field(coluna).setString(placa);
    }
  } else if (coluna == "cdadntfornecedor") {
    // Advances belong to the vehicle's owner, so the owner is needed before searching. An empty
    // grid and a line without an owner both give 0 and end in the message that follows.
    const std::int64_t dono = t.active() && !t.isEmpty() ? t.field("cdproprietario").asInt64() : 0;
    if (dono == 0) throw core::ValidationError("Não está identificado o proprietário do veiculo.");
    // The owner's code is first translated into a supplier by the controller, because the search
    // lists the advances of a supplier.
    if (const std::int64_t cd =
            ui::view::TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(0, ctl_->fornecedorDoDono(dono))) {
      linha();
      t.field("cdadntfornecedor").setInt64(cd);
    }
  }
}

void TfrmCTE::criarAberturas() {
  // Each opens its record in the record's own form; the hint names the table.
  auto codigoDe = [](db::Dataset& ds, const char* campo) {
    // Returns a function and not a value, so the code is read when the action is triggered and
    // belongs to the record shown at that moment. A closed or empty dataset, a missing column and
    // a null field all give 0, which opens nothing.
    return [&ds, campo]() -> std::int64_t {
      return ds.active() && !ds.isEmpty() && ds.fieldIndex(campo) >= 0 && !ds.field(campo).isNull()
                 ? ds.field(campo).asInt64()
                 : 0;
    };
  };
  // One entry describes an action completely, so a new related record needs a new entry here and
  // no further code, unless it is opened from a grid.
  struct Abertura {
    const char* acao;
    const char* tabela;
    std::function<std::int64_t()> codigo;
    const char* controle;  // double-clicked to open, or null
  };
  db::Query& q = *c_->qry;
  const Abertura aberturas[] = {
      {"actabrirremetente", "cliente", codigoDe(q, "cdremetente"), "edtnmremetente"},
      {"actabrirdestinatario", "cliente", codigoDe(q, "cddestinatario"), "edtnmdestinatario"},
      {"actabrirtomador", "cliente", codigoDe(q, "cdtomador"), "edtnmtomador"},
      {"actabrirexpedidor", "cliente", codigoDe(q, "cdexpedidor"), "edtnmexpedidor"},
      {"actabrirrecebedor", "cliente", codigoDe(q, "cdrecebedor"), "edtnmrecebedor"},
      {"actabrirtpcte", "tpcte", codigoDe(q, "cdtpcte"), "lblcdtpcte"},
      {"actabrirmdfe", "mdfe", codigoDe(q, "cdmdfe"), "edtnumdfe"},
      {"actabrirfornecedor", "fornecedor", codigoDe(*c_->cteinformacaoseguro, "cdfornecedor"), nullptr},
      {"actabrirveiculo", "veiculo", codigoDe(*c_->ctetransportadora, "cdveiculo"), nullptr},
      {"actabrirtransportadora", "transportadora", codigoDe(*c_->ctetransportadora, "cdtransportadora"), nullptr},
      {"actabrirveiculo2", "veiculo", codigoDe(*c_->ctetransportadora, "cdveiculocarreta"), nullptr},
      {"actabrirveiculo3", "veiculo", codigoDe(*c_->ctetransportadora, "cdveiculocarreta2"), nullptr},
  };
  for (const Abertura& a : aberturas) {
    auto* act = new QAction(this);
    act->setObjectName(a.acao);
    act->setToolTip(QString::fromUtf8(a.tabela));
    addAction(act);
    // Copied for the lambda: the table of entries is local and no longer exists when the action is
    // triggered.
    const std::string tabela = a.tabela;
    auto codigo = a.codigo;
    connect(act, &QAction::triggered, this, [this, tabela, codigo] {
      ui::view::acao(this, [this, &tabela, &codigo] { AbrirRelacionado(tabela, codigo()); });
    });
    // Entries without a control belong to grids, whose double clicks are connected further down.
    if (!a.controle) continue;
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(a.controle)))
      aoEvento(w, [act](QEvent* e) {
        // Other events go on to the control. The double click goes through the action, so both
        // ways of opening run the same handler.
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        act->trigger();
        return true;
      });
  }
  // F11 on the carrier grid: the carrier, vehicle or supplier-advance search of the column.
  if (auto* g = findChild<widgets::DataGrid*>("grdctetransportadora"))
    connect(g, &widgets::DataGrid::searchRequested, this, [this, g] {
      // No current cell gives column -1; it must be refused before the conversion to an unsigned
      // index, where it would become a huge number.
      const int c = g->view()->currentIndex().column();
      if (c < 0 || c >= static_cast<int>(g->columns().size())) return;
      const std::string coluna = g->columns()[static_cast<std::size_t>(c)].field;
      ui::view::acao(this, [this, &coluna] { BuscarFrete(coluna); });
    });
  // The insurer of an insurance line and the issuer of previous documents: the
  // column's button (or F11) searches the supplier or the customer into the line.
  struct BuscaLinha {
    const char* grade;
    db::Dataset* linhas;
    const char* coluna;
    const char* tabela;
  };
  // Each description is captured by value below, since the list ends with the loop. Its dataset
  // pointer stays valid as long as `c_` owns the dataset.
  for (const BuscaLinha& b : {BuscaLinha{"grdcteinformacaoseguro", c_->cteinformacaoseguro.get(), "cdfornecedor",
                                         "fornecedor"},
                              BuscaLinha{"grdctedocumentoanterior", c_->ctedocumentoanterior.get(), "cdcliente",
                                         "cliente"}})
    if (auto* g = findChild<widgets::DataGrid*>(b.grade))
      connect(g, &widgets::DataGrid::searchRequested, this, [this, g, b] {
        const int c = g->view()->currentIndex().column();
        // One grid can ask for a search from any of its cells, so requests from other columns are
        // ignored here.
        if (c < 0 || c >= static_cast<int>(g->columns().size()) || g->columns()[static_cast<std::size_t>(c)].field != b.coluna)
          return;
        ui::view::acao(this, [this, &b] {
          if (!c_->qry->editing()) return;  // the lines are read-only while the CT-e is browsed
          // The search runs before the line is opened for editing, so closing it without a choice
          // changes nothing in the grid.
          const std::int64_t cd = ui::pesquisas().Localizar(b.tabela, false, "cte");
          if (cd == 0) return;
          db::Dataset& t = *b.linhas;
          // A line already being edited is used as it is; otherwise the current line is opened, or
          // a first one is appended.
          if (!t.editing()) {
            if (t.isEmpty()) t.append();
            else t.edit();
          }
          t.field(b.coluna).setInt64(cd);
        });
      });
  // A double click on the insurer of an insurance line opens the supplier.
  if (auto* g = findChild<widgets::DataGrid*>("grdcteinformacaoseguro"))
    connect(g, &widgets::DataGrid::rowActivated, this, [this, g](db::Bookmark) {
      // During editing a double click belongs to the cell, so the supplier is opened only while
      // browsing.
      const int c = g->view()->currentIndex().column();
      if (c < 0 || c >= static_cast<int>(g->columns().size()) || c_->qry->editing()) return;
      const std::string coluna = g->columns()[static_cast<std::size_t>(c)].key();
      // The check accepts the code and the name column, as both describe the same supplier.
      if (coluna == "cdfornecedor" || coluna == "nmfornecedor")
        if (QAction* a = findChild<QAction*>("actabrirfornecedor")) a->trigger();
    });
  // A double click on the carrier grid opens the carrier or the vehicle of the column.
  if (auto* g = findChild<widgets::DataGrid*>("grdctetransportadora"))
    connect(g, &widgets::DataGrid::rowActivated, this, [this, g](db::Bookmark) {
      const int c = g->view()->currentIndex().column();
      if (c < 0 || c >= static_cast<int>(g->columns().size()) || c_->qry->editing()) return;
      const std::string coluna = g->columns()[static_cast<std::size_t>(c)].key();
      // Maps the column to the name of an opening action; the two trailers have their own actions
      // because each reads a different code field. Columns without a related record give null and
      // do nothing.
      const char* acao = coluna == "cdtransportadora" || coluna == "nmtransportadora" ? "actabrirtransportadora"
                         : coluna == "nuplaca"                                        ? "actabrirveiculo"
                         : coluna == "nuplacacarreta"                                 ? "actabrirveiculo2"
                         : coluna == "nuplacacarreta2"                                ? "actabrirveiculo3"
                                                                                      : nullptr;
      if (acao)
        if (QAction* a = findChild<QAction*>(acao)) a->trigger();
    });
}

// Opens a CT-e by the number typed in the code box. Three outcomes of the lookup are told apart:
// above 0 a record was found, 0 none, below 0 the person gave up choosing. When none is found, the
// person may create one if "Novo" is available.
void TfrmCTE::AbrirPeloNumero() {
  QLineEdit* e = edtcodigo();
  db::Query& q = *c_->qry;
  const std::string texto = core::trimBlanks(e->text().toStdString());
  // Ignoring the key during editing prevents another record from replacing the unsaved one.
  if (texto.empty() || q.editing()) return;
  // Remembered to restore the box if the typed number leads nowhere; it is empty when no CT-e is
  // shown.
  const std::string atual = q.active() && !q.isEmpty() ? q.field("nucte").asString() : std::string();
  std::int64_t cd = 0;
  // Nine digits at most keep the number within 32 bits: 999999999 is below 2147483647. Longer text
  // or text with other characters leaves `cd` at 0 and takes the path of a number not found.
  if (texto.size() <= 9 && texto.find_first_not_of("0123456789") == std::string::npos)
    cd = ui::TfrmSelecionarEntrada::GetCdCte(core::parseInt64(texto));
  if (cd < 0) {  // the choice between CT-e of that number was cancelled
    e->clear();
    return;
  }
  // If the record cannot be opened in spite of its code, the flow falls through to the same
  // message as for an unknown number.
  if (cd > 0 && Abrir(cd)) {
    e->selectAll();
    return;
  }
  const std::string falta =
      "Código " + texto + " inexistente na tabela " + std::string(TControllerFormCte::fexibe) + ".\r";
  core::Interaction& pessoa = session().interaction();
  QAction* novo = acao("actnovo");
  // The question is asked only when the action could really run; otherwise the person merely gets
  // the information.
  if (novo && novo->isEnabled()) {
    if (pessoa.ask(core::MessageKind::Confirmation, falta + "Deseja inserí-lo?", core::ButtonYes | core::ButtonNo) ==
        core::ButtonYes) {
      actNovoExecute();
      return;
    }
  } else {
    pessoa.ask(core::MessageKind::Information, falta + "Digite outro número para continuar.", core::ButtonOk);
  }
  // Puts back the number of the CT-e still shown, so that the box does not contradict the rest of
  // the form.
  e->setText(QString::fromStdString(atual));
  e->selectAll();
}

// ---------------------------------------------------------------- CT-e from shipments

namespace {
// A code typed as text; 0 when it is not a whole number.
std::int64_t codigoEmbarque(const std::string& texto) {
  try {
    // An empty or malformed text makes the conversion throw; the handler turns that into 0, and
    // both callers then generate nothing.
    return core::parseInt64(texto);
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

// Makes the CT-e of a single shipment item. The result is 1 in any case and does not tell whether
// a CT-e was made.
int TfrmCTE::Novo(const std::string& cditembarque) {
  if (const std::int64_t cd = codigoEmbarque(cditembarque)) gerarDeItens("i.cditembarque=:c", cd);
  return 1;
}

// Same as Novo but for the whole shipment, so it may run through several items and save one CT-e
// for each.
int TfrmCTE::Gerar_CTE(const std::string& cdembarque) {
  if (const std::int64_t cd = codigoEmbarque(cdembarque)) gerarDeItens("i.cdembarque=:c", cd);
  return 1;
}

// Creates and saves a CT-e per open item and returns how many were stored. `filtro` becomes part
// of the SQL and must be a fixed condition using the parameter :c, to which `codigo` is bound. If
// three items are open and the save of the second stops, the result is 1 and the third is not
// tried.
int TfrmCTE::gerarDeItens(const std::string& filtro, std::int64_t codigo) {
  // The open items of the company, with their shipment's carrier and freight by weight.
  db::Query itens(session().confire());
  itens.setSql("select i.*, e.cdtransportadora, e.vlfretepeso from itembarque i inner join embarque e on "
               "e.cdempresa=i.cdempresa and e.cdembarque=i.cdembarque where i.cdempresa=:e and i.cdcte is null and " +
               filtro + " order by i.cditembarque");
  itens.setParam("e", session().cdempresa());
  itens.setParam("c", codigo);
  itens.open();
  int feitos = 0;
  for (itens.first(); !itens.eof(); itens.next()) {
    db::Query& q = *c_->qry;
    actNovoExecute();
    // actNovoExecute may return without having started a record; filling fields in that state
    // would fail or change another CT-e, so the loop ends.
    if (q.state() != db::Dataset::State::Insert) break;
    q.field("cdremetente").setInt64(itens.field("cdremetente").asInt64());
    q.field("cddestinatario").setInt64(itens.field("cddestinatario").asInt64());
    q.field("cdctetptomador").setInteger(1);
    q.field("cdctetpprevisaoentrega").setInteger(1);
    q.field("cdctetpprevisaoentregah").setInteger(1);
    // The detail rows can be appended now because the new CT-e is the current record, to which
    // they belong.
    db::Dataset& nfe = *c_->cteinfdocnfe;
    nfe.append();
    for (const char* f : {"nuchavenfe", "nuserie", "nunota"}) nfe.field(f).setString(itens.field(f).asString());
    nfe.field("dtemissao").setDate(itens.field("dtemissao").asDate());
    nfe.field("vltotal").setCurrency(itens.field("vltotal").asCurrency());
    nfe.field("vlfrete").setCurrency(itens.field("vlfrete").asCurrency());
    nfe.field("psliquido").setDouble(itens.field("psliquido").asDouble());
    nfe.field("psbruto").setDouble(itens.field("psbruto").asDouble());
    nfe.post();
    q.field("cdcondpagto").setInteger(kCondpagtoEmbarque);
    // Counts three calendar days from the issue date already in the new record: 30 January gives 2
    // February. Weekends and holidays are not considered.
    q.field("dtprevisaoentrega").setDate(core::Date(q.field("dtemissao").asDate().dateTime().addDays(3)));
    db::Dataset& fr = *c_->ctetransportadora;
    fr.append();
    fr.field("cdtransportadora").setInt64(itens.field("cdtransportadora").asInt64());
    fr.field("vlfretepeso").setCurrency(itens.field("vlfretepeso").asCurrency());
    fr.field("vlpedagio").setCurrency(itens.field("vlpedagio").asCurrency());
    db::Dataset& seguro = *c_->cteinformacaoseguro;
    seguro.append();
    // Posted without values, so the CT-e starts with one insurance line for the person or the
    // rules to complete.
    seguro.post();
    // Set only around the save. The step registered in the constructor reads it inside the
    // transaction and binds the item to the CT-e being stored.
    itemEmbarque_ = itens.field("cditembarque").asInt64();
    try {
      actSalvarExecute();
    } catch (...) {
      // Cleared on failure as well; otherwise a later save of an unrelated CT-e would try to bind
      // this item.
      itemEmbarque_ = 0;
      throw;
    }
    itemEmbarque_ = 0;
    if (q.editing()) break;  // the save stopped: the CT-e stays on the form
    ++feitos;
  }
  return feitos;
}

// ---------------------------------------------------------------- money actions

void TfrmCTE::actGerarParcelasExecute() {
  // The details are read-only while browsing, yet the instalments are written to them, so the lock
  // is lifted for this call.
  controlador().set_readonly_dados(false);
  try {
    ctl_->GerarParcelas();
  } catch (...) {
    // Restores the lock on the error path too, so that a failure does not leave the details open
    // for changes; the exception then goes on to the caller.
    controlador().set_readonly_dados(true);
    throw;
  }
  controlador().set_readonly_dados(true);
}

void TfrmCTE::actGerarAutpagtoExecute() {
  // Read before the rules run, so that the same CT-e is reopened whatever they do to the current
  // record. Without a payable made, nothing is reloaded.
  const std::int64_t cd = c_->qry->field("cdcte").asInt64();
  if (ctl_->GerarContasPagar()) Abrir(cd);
}

void TfrmCTE::actBaixarAutpagtoExecute() {
  db::Dataset& t = *c_->ctetransportadora;
  // The controller decides whether the focused line can be settled; the action asks again here and
  // does not rely on the button's state.
  if (!ctl_->acoesFrete().baixar) return;
  const std::int64_t cd = c_->qry->field("cdcte").asInt64();
  const std::int32_t autpagto = t.field("cdautpagto").asInteger();
  // The advance check comes first, and when it is true the settlement dialog is not opened. Either
  // one succeeding makes the form read the CT-e again.
  if (finance::TModelAdntfornecedor::check_adnt_fornecedor(autpagto) ||
      finance::BaixarDocumento("autpagto", autpagto, nullptr, t.field("vlsaldo").asCurrency(),
                               t.field("vladiantamento").asCurrency()))
    Abrir(cd);
}

void TfrmCTE::actEditarRpaExecute() {
  db::Dataset& t = *c_->ctetransportadora;
  db::Dataset& q = *c_->qry;
  if (!t.active() || t.isEmpty()) return;
  // Code, carrier and payable are kept in local variables because the reopening below replaces the
  // current line they come from.
  const std::int64_t cd = q.field("cdcte").asInt64();
  const std::int64_t transportadora = t.field("cdtransportadora").asInt64();
  const std::int32_t autpagto = t.field("cdautpagto").asInteger();
  if (!Tfrmctetransportadora::ExibirCTETransportadora(static_cast<std::int32_t>(cd), autpagto,
                                                      ctl_->ftela.tela.tpcte.bodescontoextra == "S",
                                                      q.field("dtemissao").asDate(), q.field("vlfrete").asCurrency(),
                                                      transportadora))
    return;
  // Reopened before the payable is updated, so the form already shows the edited line even if the
  // update raises an error.
  Abrir(cd);
  // The line is found again by its payable: the editor may have moved it to
  // another carrier, and the payable follows the values the line holds now.
  if (autpagto == 0) return;
  TctetransportadoraList l;
  // Reads the line from the database and not from the grid, by company, CT-e and payable. If the
  // editor removed it, the list is empty and no payable is touched.
  l.LerSql("select * from ctetransportadora where cdempresa=:e and cdcte=:c and cdautpagto=:a",
           {{"e", session().cdempresa()}, {"c", cd}, {"a", autpagto}});
  if (!l.empty()) TModelCTETransportadora::AtualizarAutpagto(l[0]);
}

void TfrmCTE::actRpaExecute() {
  db::Dataset& q = *c_->qry;
  if (!q.active() || q.isEmpty()) return;
  // A reprint needs the approval of internal process 4.
  if (ctl_->ConsistirRPA() && purchasing::AssinaturaAprovacaoProcesso(4, core::Currency()) == 0) return;
  const std::int64_t cd = q.field("cdcte").asInt64();
  // The where clause is text for the report, so the two codes are joined in; both are integers
  // from the session and the current record. A report that was not printed leaves before the CT-e
  // is marked.
  if (!reports::TfrmPrint::print(326, "where cte.cdempresa=" + std::to_string(session().cdempresa()) +
                                          " and cte.cdcte=" + std::to_string(cd)))
    return;
  // Marks the receipt as printed. The command has two forms, a readable one with the code written
  // in and the one with parameters and the company condition.
  persistence::TCmdSQLList::Exec(persistence::SqlCommand{
      "update cte set boimpressaorpa='S' where cdcte=" + std::to_string(cd),
      "update cte set boimpressaorpa='S' where cdempresa=:e and cdcte=:c", {{"e", session().cdempresa()}, {"c", cd}}});
  Abrir(cd);
}

void TfrmCTE::actAdicionarRodoviarioExecute() {
  db::Dataset& q = *c_->qry;
  if (!q.editing()) return;
  // The present observation goes in and the complete text comes back, as with the notes, so what
  // was typed before is kept only if the called routine returns it.
  q.field("dsobservacao").setString(ctl_->ftela.getRodoviario(*c_->ctetransportadora, q.field("dsobservacao").asString()));
}

void TfrmCTE::actAdicionarSubcontratadoExecute() {
  db::Dataset& q = *c_->qry;
  if (!q.editing()) return;
  // Differs from the previous action only in the text builder; both read the carrier lines and
  // write the observation.
  q.field("dsobservacao")
      .setString(ctl_->ftela.getSubcontratado(*c_->ctetransportadora, q.field("dsobservacao").asString()));
}

void TfrmCTE::actCopiarExecute() {
  db::Dataset& q = *c_->qry;
  // A record being edited is not copied, because the copy is made from the stored CT-e by its code
  // and would lack the unsaved changes.
  if (!q.active() || q.isEmpty() || q.editing()) return;
  if (session().interaction().ask(core::MessageKind::Confirmation,
                                  "Tem certeza que deseja copiar o CTE " + q.field("nucte").asString() + "?",
                                  core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return;
  // Works in the database and returns the code of the copy. With 0 the form stays on the original;
  // otherwise it moves to the new CT-e.
  const std::int32_t copia = TModelCTE::Copiar(q.field("cdcte").asInteger());
  if (copia != 0) Abrir(copia);
}

// Brings the form to its resting state: details locked, first page in front and the cursor in the
// code box, ready for a number.
void TfrmCTE::aoMostrar() {
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
}

void TfrmCTE::actNovoExecute() {
  if (!controlador().Novo()) return;
  // Set before the rules run, since they may already depend on the record being new. From here
  // until a save or a cancel, leaving the form may give a number back.
  fboinsert_ = true;
  try {
    ctl_->NovoRegistro();
  } catch (...) {
    // A refusal (the company's RNTRC not made yet) leaves the form browsing,
    // its "Novo" ready for when what was missing is made.
    fboinsert_ = false;
    // The argument false makes this cancel differ from the one started by the person, which passes
    // true. The error is thrown again so that the reason still reaches the screen.
    controlador().Cancelar(false);
    throw;
  }
  // The number is not typed in a new CT-e; saving or cancelling enables the box again.
  edtcodigo()->setEnabled(false);
}

void TfrmCTE::actCancelarExecute() {
  db::Query& q = *c_->qry;
  // Series, number and the new-record mark are read before the cancel, which discards the record
  // they come from.
  const std::int32_t serie = q.active() && !q.isEmpty() ? q.field("cdserie").asInteger() : 0;
  const std::int32_t nucte = q.active() && !q.isEmpty() ? q.field("nucte").asInteger() : 0;
  const bool eraNovo = fboinsert_;
  if (!controlador().Cancelar(true)) return;
  // A new CT-e that already had a number returns it: with number 152 the series is set back to
  // 151, so 152 can be used next. Cancelling a change to an existing CT-e must not do this, hence
  // `eraNovo`.
  if (eraNovo && nucte != 0) invoicing::TModelSerie::Voltar_Numero_Serie(serie, std::int64_t{nucte} - 1);
  fboinsert_ = false;
  edtcodigo()->setEnabled(true);
  // Both boxes were disabled by editing or inserting and are needed again for browsing.
  if (tela().has("cbxcdtpcte")) tela().setEnabled("cbxcdtpcte", true);
}

void TfrmCTE::closeEvent(QCloseEvent* event) {
  // The base class goes first because it may refuse the closing; in that case the form stays open
  // and must keep its number.
  RecordFormWindow::closeEvent(event);
  if (!event->isAccepted() || !fboinsert_) return;
  // A new CT-e whose save drew a number and did not store it gives the number back.
  db::Query& q = *c_->qry;
  if (q.active() && !q.isEmpty() && !q.field("nucte").isNull())
    invoicing::TModelSerie::Voltar_Numero_Serie(q.field("cdserie").asInteger(), q.field("nucte").asInt64() - 1);
  // Cleared so that a second close event cannot give the same number back again.
  fboinsert_ = false;
}

void TfrmCTE::actExcluirExecute() {
  db::Query& q = *c_->qry;
  if (!q.active() || q.isEmpty()) return;
  // Runs before anything is collected or queued, so a refusal raised here leaves the CT-e and its
  // series unchanged.
  ctl_->RecusarSeNoLivro();
  // Copied now and captured by value: when the step runs inside the deletion, the current record
  // may no longer be there.
  const std::int32_t serie = q.field("cdserie").asInteger();
  const std::int32_t nucte = q.field("nucte").asInteger();
  // The number goes back to the series with the deletion, in its transaction.
  controlador().setPassoExclusao([this, serie, nucte](db::Transaction& tr) {
    // The commands are first gathered by `excluir` and then executed on the transaction received,
    // so they are undone with it if any later part fails. Number 0 means there is none to return.
    persistence::TCmdSQLList sql;
    ctl_->ftela.excluir(&sql, &tr);
    sql.Executar(tr);
    if (nucte != 0) invoicing::TModelSerie::Voltar_Numero_Serie(tr, serie, std::int64_t{nucte} - 1);
  });
  if (!controlador().Excluir()) return;
  // Notices are shown only after a successful deletion, outside its transaction, so a message left
  // open does not hold the database.
  ctl_->ftela.mostrarAvisos();
}

void TfrmCTE::actSalvarExecute() {
  // Taking the focus away makes the active editor finish and write its text to the field. Without
  // it, a save by shortcut could miss the last value typed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  db::Query& q = *c_->qry;
  // When the save does not go through, `fboinsert_` and the disabled boxes stay as they are, so
  // the person can correct the record or cancel it and the number can still be returned.
  if (!ctl_->Salvar(controlador())) return;
  const std::int64_t cd = q.field("cdcte").asInt64();
  // The number now belongs to a stored CT-e, so closing the form must no longer return it to the
  // series.
  fboinsert_ = false;
  edtcodigo()->setEnabled(true);
  if (tela().has("cbxcdtpcte")) tela().setEnabled("cbxcdtpcte", true);
  // Reads the CT-e back, which shows values written in the save transaction and applies the rules
  // for its present status.
  Abrir(cd);
}

}  // namespace orvane::transport::view
