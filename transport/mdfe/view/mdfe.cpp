/*
 * Builds the window in which a manifest is edited and runs its issuing steps from there. The
 * constructor opens the queries held by `c_`, lays out the header and pages over them, then joins
 * them to the record controller, which opens, saves, cancels and deletes, and to `ctl_`, which
 * keeps the manifest's own rules and its reserved number. The menu's actions are found by name and
 * switched by `aplicarStatus` according to the stored status. `fboinsert_` marks a new manifest
 * from `actNovoExecute` until it is saved, cancelled or closed, and decides whether its number
 * goes back to the series.
 */
#include "transport/mdfe/view/mdfe.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "einvoice/settings/view/zazi.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/series/model/serie.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/campos_documento.h"
#include "transport/mdfe/controller/controller_mdfe.h"
#include "transport/mdfe/controller/faturamento_mdfe.h"
#include "transport/mdfe/controller/form_mdfe.h"
#include "transport/mdfe/controller/imprimir_damdfe.h"
#include "transport/insurance/controller/faturamento_averbacao.h"
#include "transport/mdfe/orm/mdfe.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// Returns a reference to the static pointer itself, so the constructor and destructor assign
// through it. It is null while no window is registered; callers such as `abrirMdfeGerado` test for
// that before using it.
Tfrmmdfe*& Tfrmmdfe::ativo() {
  static Tfrmmdfe* f = nullptr;
  return f;
}

namespace {

// A grid over a detail dataset with its navigator and its insert and delete actions.
widgets::DataGrid* gradeMdfe(QWidget* form, QWidget* pai, QVBoxLayout* l, db::Dataset& mestre, db::Dataset& detalhe,
                             const char* nome, std::vector<widgets::Column> colunas) {
  // The names of the grid, toolbar and actions all derive from `nome`: "mdfecte" gives
  // "grdmdfecte", "tlbmdfecte" and "actmdfecte". `mestre` is the dataset the rows hang from, which
  // is not the manifest in every case: the CT-e and NF-e grids pass the unloading municipality.
  auto* g = new widgets::DataGrid(detalhe, pai);
  g->setObjectName(QString("grd") + nome);
  g->setInteraction(&session().interaction());
  g->setColumns(std::move(colunas));
  QToolBar* tb = ui::view::Navegador(*g, pai, QString("tlb") + nome);
  acoesDetalhe(tb, (std::string("act") + nome).c_str(), mestre, detalhe, form);
  l->addWidget(tb);
  l->addWidget(g, 1);
  return g;
}

// A municipality column whose list is the form's municipalities of one state.
widgets::Column colunaMunicipio(db::Dataset& lista) {
  // The cell stores `cdmunicipio` and shows `nmmunicipio` from the matching row of `lista`. The
  // column keeps a pointer to the dataset, not a copy of its rows, so `lista` has to stay alive
  // while the column is in use.
  widgets::Column c = col("cdmunicipio", "Município", false, true, 250);
  c.lookup = &lista;
  c.lookupKey = "cdmunicipio";
  c.lookupList = "nmmunicipio";
  return c;
}

}  // namespace

// The order matters here: event handlers go on the queries before the first open, widgets are
// built over open datasets, `ctl_` is created once the pages exist, and the menu comes before
// `concluir`.
Tfrmmdfe::Tfrmmdfe(QWidget* owner) : RecordFormWindow(owner, "frmmdfe", TControllerFormMdfe::fexibe) {
  c_ = std::make_unique<ConsultasMdfe>();
  db::Query& q = *c_->qry;
  // These name columns are made writable in the dataset so that code can fill them in, although
  // the boxes showing them, such as `nmproduto` and `nmcliente`, are built read-only. A column
  // absent from the query gives a negative index and is skipped. The detail queries open after
  // this, each time the manifest's query opens.
  q.afterOpen = [this](db::Dataset& ds) {
    for (const char* f : {"nmproduto", "nmfornecedor", "nmcliente", "nmtransportadora", "nmstmdfe", "nmserie"})
      if (ds.fieldIndex(f) >= 0) ds.setReadOnly(f, false);
    c_->abrirDetalhes();
  };
  // One list of names serves all four detail queries: each has just some of these columns, and the
  // index test passes over the others.
  for (db::Query* d : {c_->mdfecte.get(), c_->mdfetransportadora.get(), c_->mdfeveiculo.get(), c_->mdfepedagio.get()})
    d->afterOpen = [](db::Dataset& ds) {
      for (const char* f : {"dtemissao", "nuchavenfe", "nmtransportadora", "nucpf", "nuplaca", "nmfornecedor",
                            "nmresponsavel"})
        if (ds.fieldIndex(f) >= 0) ds.setReadOnly(f, false);
    };
  // Opened after `afterOpen` is assigned, so this first open already unlocks the name columns and
  // opens the details. `afterScroll` is assigned further down and does not run for it.
  q.open();
  criarCabecalhoMdfe();
  criarPaginasMdfe();

  ui::TRegistro& reg = criarControlador("mdfe", TControllerFormMdfe::fexibe, "o", q, true);
  reg.setSchemaAdapter(c_->todas());
  // `todas` includes the manifest's own query, which `criarControlador` has already received as
  // the main dataset; the loop adds the rest, so that the details are handled together with it.
  for (db::Query* d : c_->todas())
    if (d != &q) reg.addDataset(*d);
  ctl_ = std::make_unique<TControllerFormMdfe>(
      *c_, tela(),
      TelaFormMdfe{[this](const std::string& p) { mostrarPagina(p); },
                   [this](const std::string& p, bool v) {
                     // The tab is matched by its visible text, so the controller must pass exactly
                     // the captions given in `criarPaginasMdfe`, "CT-e's" or "NF-e's". A caption
                     // changed in one place alone matches nothing, and the tab keeps its
                     // visibility.
                     if (auto* docs = findChild<QTabWidget*>("pgcdocumentos"))
                       for (int i = 0; i < docs->count(); ++i)
                         if (docs->tabText(i).toStdString() == p) docs->setTabVisible(i, v);
                   }});
  ctl_->LigarCampos();
  q.onNewRecord = [this](db::Dataset& ds) {
    // The pending code travels through a local variable and is written back after the call, so a
    // change made to it by `NewRecord` reaches the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("mdfe", TControllerFormMdfe::fexibe, "nu", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
  };
  q.afterScroll = [this](db::Dataset&) {
    if (ctl_) ctl_->AtualizarRegistro();
  };
  reg.setRegrasForm([this] { aplicarStatus(); });
  reg.setPedirOutroNumero(true);

  criarMenuMdfe();
  ligarAcoes([this] { actSalvarExecute(); });
  // These actions come with handlers already connected to this window. They are dropped before
  // `ligarRegistro` connects the form's own versions, which also look after the reserved number;
  // otherwise one click would run both.
  for (const char* a : {"actnovo", "actcancelar", "actexcluir"}) {
    QObject::disconnect(acao(a), &QAction::triggered, this, nullptr);
  }
  ligarRegistro(*this, [this] { actNovoExecute(); }, [this] { actCancelarExecute(); },
                [this] { actExcluirExecute(); });
  // "Imprimir": the DAMDFE of the stored manifest.
  auto* imprimir = new QAction(QStringLiteral("Imprimir"), this);
  imprimir->setObjectName("actimprimir");
  imprimir->setShortcut(QKeySequence("Ctrl+I"));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  imprimir->setProperty("tag", 2);
  addAction(imprimir);
  barraRegistro()->insertAction(acao("actfechar"), imprimir);
  connect(imprimir, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Dataset& q = *c_->qry;
      // Printing works from the stored row by its code, so nothing happens while the manifest is
      // being edited, when the screen may differ from the table.
      if (q.active() && !q.isEmpty() && !q.editing()) ImprimirDAMDFE(q.field("cdmdfe").asInteger());
    });
  });
  // The number box takes the manifest's number: Enter opens it (a list when
  // several series share it) or offers a new one.
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, this, nullptr);
  // The handler returns true to consume Enter and false to let other events through to the box.
  // The box's earlier `returnPressed` connections were cut just above, so that one key press does
  // not open the record twice.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    // The controller expects the key as a character, 13 being carriage return; both the main Enter
    // key and the one on the numeric keypad arrive here. `novo` tells it whether a new manifest
    // may be offered at this moment.
    char32_t tecla = 13;
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    edtcodigo()->selectAll();
    return true;
  });
  // The plate box takes vehicles: F2 there, or the offer of a plate of no
  // vehicle, makes one and puts its plate in.
  if (auto* placa = findChild<QWidget*>("edtnuplaca"))
    ui::view::registro::cadastroDoCampo(placa, "veiculo", [this](const core::Value& chave) {
      // The callback receives the vehicle's code, but the manifest stores the plate, so the plate
      // is looked up from the code. Nothing is written when no key comes back or the manifest is
      // not in edit mode.
      db::Dataset& q = *c_->qry;
      if (!q.editing() || core::isNull(chave)) return;
      const std::int64_t veiculo = core::parseInt64(core::displayText(chave));
      q.field("nuplaca").setString(persistence::XRegistro::StrdoCodigo("veiculo", "nuplaca", veiculo));
    });
  registrarUso(this);
  concluir();
  // The first window takes the slot. A second one opened beside it leaves the slot alone, so
  // `ativo` goes on returning the first.
  if (!ativo()) ativo() = this;
}

Tfrmmdfe::~Tfrmmdfe() {
  // Cleared just when the slot holds this window: closing a second form must not unregister the
  // first, and a destroyed first form must not stay reachable through `ativo`.
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

void Tfrmmdfe::criarMenuMdfe() {
  auto* menu = new QMenu(QStringLiteral("MDFE"), this);
  menu->setObjectName("pmmdfe");
  struct Entrada {
    const char* nome;
    const char* texto;
  };
  for (const Entrada& e :
       {Entrada{"actvalidar", "Validar"}, {"actenviar", "Enviar"}, {"actcancelarmdfe", "Cancelar"},
        {"actencerrar", "Encerrar"}, {"actexportarxml", "Exportar XML"},
        {"actexportarxmlcancelado", "Exportar XML Cancelado"}, {"actexportarxmlencerrado", "Exportar XML Encerrado"},
        {"actimportarxml", "Importar XML"}, {"actgeraraverbacao", "Gerar averbação"}, {"actgerarpdf", "Gerar PDF"},
        {"actenviaremail", "Enviar email"}, {"actenviaremailremetente", "Enviar email para remetente(s)"},
        {"actconsultar", "Consultar"}, {"actconfigurar", "Configurar"}, {"actstatusservico", "Status Serviço"}}) {
    QAction* a = menu->addAction(QString::fromUtf8(e.texto));
    // The object name ties the entry to its handler below and to `aplicarStatus`, both of which
    // search for it by this string. Renaming an action means changing it in each of these places.
    a->setObjectName(e.nome);
    // Entries start disabled and wait for `aplicarStatus` to enable those that suit the open
    // manifest.
    a->setEnabled(false);
  }
  QAction* exportar = findChild<QAction*>("actexportarxml");
  connect(exportar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Dataset& q = *c_->qry;
      if (!q.active() || q.isEmpty()) return;
      if (q.field("dsxml").asString().empty()) {
        session().interaction().inform("Não há MDF-e para ser exportada.");
        return;
      }
      // A cancelled folder dialog returns no value and ends the export without a message.
      const auto pasta = session().interaction().chooseFolder("Exportar XML");
      if (!pasta) return;
      if (TControllerFaturamentoMDFE::ExportarXML(q.field("cdmdfe").asInteger(), *pasta))
        session().interaction().inform("Exportação concluída!");
    });
  });
  // The issuing steps take the open manifest and open it again afterwards.
  auto passo = [this](const char* nome, std::function<bool(std::int32_t)> fazer, bool reabrir) {
    QAction* a = findChild<QAction*>(nome);
    connect(a, &QAction::triggered, this, [this, fazer, reabrir] {
      ui::view::acao(this, [this, fazer, reabrir] {
        db::Dataset& q = *c_->qry;
        // A step works on the stored manifest by its code, so it is refused during editing, when
        // unsaved changes would be left out of it and lost by the reopening.
        if (!q.active() || q.isEmpty() || q.editing()) return;
        const std::int32_t cd = q.field("cdmdfe").asInteger();
        const bool ok = fazer(cd);
        // With `reabrir` the manifest is reloaded whatever the result; without it, just when the
        // step returns true. A step that returns false and passes false, such as "Validar", leaves
        // the screen as it is. An exception from `fazer` skips the reload altogether.
        if (reabrir || ok) Abrir(cd);
      });
    });
  };
  // Sending is the one step that reloads even on failure, so the form shows the row as the attempt
  // left it, not as it was before.
  passo("actenviar", [](std::int32_t cd) { return TControllerFaturamentoMDFE::Enviar(cd); }, true);
  passo("actcancelarmdfe", [](std::int32_t cd) { return TControllerFaturamentoMDFE::Cancelar(cd); }, false);
  passo("actencerrar", [](std::int32_t cd) { return TControllerFaturamentoMDFE::Encerrar(cd); }, false);
  passo("actconsultar", [](std::int32_t cd) { return TControllerFaturamentoMDFE::Consultar(cd); }, false);
  passo("actimportarxml", [](std::int32_t cd) { return TControllerFaturamentoMDFE::ImportarXML(cd); }, false);
  connect(findChild<QAction*>("actstatusservico"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [] { TControllerFaturamentoMDFE::StatusServico(); }); });
  // The wrapper returns false whatever the validation says, because there is no changed row to
  // load again. The PDF and e-mail steps do the same.
  passo("actvalidar", [](std::int32_t cd) {
    TControllerFaturamentoMDFE::Validar(cd);
    return false;
  }, false);
  passo("actgerarpdf", [](std::int32_t cd) {
    if (TControllerFaturamentoMDFE::GerarPDF(cd)) session().interaction().inform("Gerado PDF com sucesso.");
    return false;
  }, false);
  passo("actenviaremail", [](std::int32_t cd) {
    TControllerFaturamentoMDFE::EnviarEmail(cd);
    return false;
  }, false);
  passo("actenviaremailremetente", [](std::int32_t cd) {
    TControllerFaturamentoMDFE::EnviarEmailRemetente(cd);
    return false;
  }, false);
  passo("actgeraraverbacao", [](std::int32_t cd) {
    // The company's insurer first.
    einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
    // The settings are read before the insurer is tested, so the test does not rest on values
    // loaded earlier. A code of 0 means no insurer is set: the exception then stops the step
    // before anything is sent.
    dfe.LerConfiguracao();
    if (dfe.averbacao.cdseguradoraaverbacao == 0)
      throw core::ValidationError("Não está definido a seguradora para a averbação.");
    return TControllerFaturamentoAverbacao::EnviarMDFE(cd);
  }, false);
  connect(findChild<QAction*>("actconfigurar"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [] { einvoice::view::Tfrmsetzazi::dlgsetNFEZazi("mdfe"); }); });
  // The cancellation and closing events as stored, into a chosen folder.
  using Exportar = bool (*)(std::int32_t, const std::filesystem::path&);
  // `coluna` and `exportar` must belong to the same event, since the column decides whether there
  // is anything to export and the function writes it. The lambda keeps the bare `coluna` pointer
  // until the action is triggered, so pass a string literal or something that lives as long.
  auto exportarEvento = [this](const char* nome, const char* coluna, Exportar exportar) {
    connect(findChild<QAction*>(nome), &QAction::triggered, this, [this, coluna, exportar] {
      ui::view::acao(this, [this, coluna, exportar] {
        db::Dataset& q = *c_->qry;
        if (!q.active() || q.isEmpty()) return;
        if (q.field(coluna).asString().empty()) {
          session().interaction().inform("Não há MDF-e para ser exportada.");
          return;
        }
        const auto pasta = session().interaction().chooseFolder("Exportar XML");
        if (!pasta) return;
        // A false result is reported here with the same message as an empty column, whereas the
        // plain XML export above stays silent on false.
        if (exportar(q.field("cdmdfe").asInteger(), *pasta)) session().interaction().inform("Exportação concluída!");
        else session().interaction().inform("Não há MDF-e para ser exportada.");
      });
    });
  };
  exportarEvento("actexportarxmlcancelado", "dsxmlcancel", &TControllerFaturamentoMDFE::ExportarXMLCancelado);
  exportarEvento("actexportarxmlencerrado", "dsxmlencerramento", &TControllerFaturamentoMDFE::ExportarXMLEncerrado);
  QAction* actmdfemenu = new QAction(QStringLiteral("MDFE"), this);
  actmdfemenu->setObjectName("actmenumdfe");
  actmdfemenu->setMenu(menu);
  actmdfemenu->setProperty("tag", 2);
  barraRegistro()->addAction(actmdfemenu);
  // The toolbar creates the button when the action is added, so it can be fetched only after
  // `addAction`. Instant popup opens the menu on a plain click; the default mode would wait for
  // the button to be held down.
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(actmdfemenu)))
    b->setPopupMode(QToolButton::InstantPopup);
  // The readers authorised to download the manifest's XML.
  criarOpcoes({{"Autorização XML", "actautorizacaoxml", [this] {
                  db::Dataset& q = *c_->qry;
                  // The dialog edits the rows of `mdfeautxml` that carry this `cdmdfe`, separately
                  // from the form's own save, so it asks for a stored manifest that is not being
                  // edited.
                  if (!q.active() || q.isEmpty() || q.editing()) return;
                  ui::TRecTabela r;
                  r.nmtabela = "mdfeautxml";
                  r.codigo = q.field("cdmdfe").asInt64();
                  r.nmcodigo = "cdmdfe";
                  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
                }}});
  QAction* copiar = new QAction(QStringLiteral("Copiar"), this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
}

// Enables each action from the row and its status. For an authorised manifest with its XML stored,
// cancelling, closing, querying, importing, the PDF, the e-mails and the endorsement are on, while
// sending, validating and the two event exports are off. During editing `linha` is false, which
// leaves just the service status and the settings.
void Tfrmmdfe::aplicarStatus() {
  db::Dataset& q = *c_->qry;
  const bool linha = q.active() && !q.isEmpty() && !q.editing();
  // Without a readable row the status becomes 0. Every status test below is also joined to
  // `linha`, directly or through `documento`, so this 0 cannot enable anything, not even through
  // the `!=` tests.
  const std::int32_t st = linha ? q.field("cdstmdfe").asInteger() : 0;
  auto habilitar = [this](const char* nome, bool v) {
    // A name that finds no action is skipped. This method is registered as the form's rule before
    // the menu is built, so it has to cope with actions that do not exist yet.
    if (QAction* a = findChild<QAction*>(nome)) a->setEnabled(v);
  };
  habilitar("actexportarxml", linha);
  habilitar("actcopiar", linha);
  habilitar("actenviar", linha && (st == stmdfe::naoEnviado || st == stmdfe::enviado));
  habilitar("actcancelarmdfe", linha && st == stmdfe::autorizado);
  habilitar("actencerrar", linha && st == stmdfe::autorizado);
  habilitar("actconsultar", linha && st != stmdfe::naoEnviado);
  habilitar("actimportarxml", linha && st != stmdfe::cancelado && st != stmdfe::encerrado);
  habilitar("actstatusservico", true);
  habilitar("actconfigurar", true);
  habilitar("actvalidar", linha && (st == stmdfe::naoEnviado || st == stmdfe::enviado));
  // `linha` comes first so that the field is not read on a closed or empty dataset.
  const bool documento = linha && !q.field("dsxml").asString().empty();
  habilitar("actgerarpdf", documento);
  habilitar("actenviaremail", documento);
  habilitar("actenviaremailremetente", documento);
  habilitar("actgeraraverbacao", documento && st == stmdfe::autorizado);
  habilitar("actautorizacaoxml", linha);
  habilitar("actexportarxmlcancelado", linha && st == stmdfe::cancelado);
  habilitar("actexportarxmlencerrado", linha && st == stmdfe::encerrado);
  // Until `ctl_` exists the title falls back to the form's fixed caption.
  setWindowTitle(QString::fromStdString(ctl_ ? ctl_->Titulo() : std::string(TControllerFormMdfe::fexibe)));
}

void Tfrmmdfe::criarCabecalhoMdfe() {
  db::Query& q = *c_->qry;
  const Cabecalho cab = RecordFormWindow::criarCabecalho(TControllerFormMdfe::fexibe);
  // The fields continue the grid that the base class began, from row 1, column 3. Each pair spans
  // three grid columns, so with 4 pairs the stretch set below falls on columns 1, 4, 7 and 10,
  // where the boxes stand.
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lblcdtpmdfe", "Tipo", lookup(q, "cdtpmdfe", "tpmdfe", this, {}, "cbxcdtpmdfe"));
  topo.par("lblnumdfe", "Nº MDFE", numero(q, "numdfe", this, "edtnumdfe", "0"));
  // The issue time goes into the document's date and time: it stands beside the date.
  QWidget* hora = nomeado(campo(q, "hremissao", this, false), "edthremissao");
  hora->setMaximumWidth(80);
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"), hora);
  topo.par("lblnmstmdfe", "Status", somenteLeitura(q, "nmstmdfe", this, "edtnmstmdfe"));
  topo.par("lblcduf", "UF", lookup(q, "cduf", "uf", this, "sguf", "cbxcduf"));
  topo.par("lblcdmdfetpemitente", "Tipo Emitente",
           lookup(q, "cdmdfetpemitente", "mdfetpemitente", this, {}, "cbxcdmdfetpemitente"));
  topo.par("lblcdmdfemodalidade", "Modalidade",
           lookup(q, "cdmdfemodalidade", "mdfemodalidade", this, {}, "cbxcdmdfemodalidade"));
  topo.par("lblcdmdfeformaemissao", "Forma Emissão",
           lookup(q, "cdmdfeformaemissao", "mdfeformaemissao", this, {}, "cbxcdmdfeformaemissao"));
  topo.par("lblcdciot", "CIOT", nomeado(campo(q, "cdciot", this), "edtcdciot"));
  topo.par("lblcdufinicio", "UF Carregamento", lookup(q, "cdufinicio", "uf", this, "sguf", "cbxcdufinicio"));
  topo.par("lblcduffim", "UF Descarregamento", lookup(q, "cduffim", "uf", this, "sguf", "cbxcduffim"));
  topo.par("lblcdmdfetptransp", "Tipo Transportador",
           lookup(q, "cdmdfetptransp", "mdfetptransp", this, {}, "cbxcdmdfetptransp"));
  topo.par("lblnuplaca", "Placa", nomeado(campo(q, "nuplaca", this), "edtnuplaca"));
  // The header's boxes share its width; a list is never narrower than its
  // longest text (the emitter types' run long).
  for (int c = 1; c < topo.colunas * 3; c += 3) cab.grade->setColumnStretch(c, 1);
  for (int i = 0; i < cab.grade->count(); ++i)
    if (auto* lista = qobject_cast<QComboBox*>(cab.grade->itemAt(i)->widget())) {
      // Both settings are needed: the first makes the size hint follow the longest entry, the
      // second turns that hint into a minimum while letting the box grow. The vertical policy is
      // kept as it was.
      lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      lista->setSizePolicy(QSizePolicy::MinimumExpanding, lista->sizePolicy().verticalPolicy());
    }

  Grade g = grupo("Totais de Fornecimento", "gbxtotais", this);
  Pares t{g.g, this, 5};
  t.par("lblqtcte", "Qt CTE", numero(q, "qtcte", this, "edtqtcte", "0", false));
  t.par("lblqtnfe", "Qt NFE", numero(q, "qtnfe", this, "edtqtnfe", "0", false));
  t.par("lblvlcarga", "Valor Carga", numero(q, "vlcarga", this, "edtvlcarga"));
  t.par("lblcdunidade", "Unidade", lookup(q, "cdunidade", "unidade", this, {}, "cbxcdunidade"));
  t.par("lblqtcarga", "Peso Bruto", numero(q, "qtcarga", this, "edtqtcarga", kPeso));
  // `Grade` hands over the grid layout; the group box itself is the widget on which that layout is
  // installed.
  raiz()->addWidget(g.g->parentWidget());
}

void Tfrmmdfe::criarPaginasMdfe() {
  db::Query& q = *c_->qry;
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  auto pares = [&](QWidget* pai, int colunas) {
    auto* l = new QGridLayout(pai);
    return Pares{l, pai, colunas};
  };

  QWidget* carr = pagina(pgc, "tbscarregamento", "Local de Carregamento");
  gradeMdfe(this, carr, new QVBoxLayout(carr), q, *c_->mdfecarregamento, "mdfecarregamento",
            {colunaMunicipio(*c_->municipiocarregamento)});
  QWidget* perc = pagina(pgc, "tbsufpercurso", "UF´s do Percurso");
  gradeMdfe(this, perc, new QVBoxLayout(perc), q, *c_->mdfeufpercurso, "mdfeufpercurso",
            {colunaLista("cduf", "UF", "uf", "sguf")});

  QWidget* docs = pagina(pgc, "tbsdocumentos", "Informações dos documentos");
  auto* ld = new QVBoxLayout(docs);
  gradeMdfe(this, docs, ld, q, *c_->mdfedescarregamento, "mdfedescarregamento",
            {colunaMunicipio(*c_->municipiodescarregamento), col("qtcte", "Qt CTE", true, true, 60),
             col("qtnfe", "Qt NFE", true, true, 60), soma(col("vlcarga", "Valor Carga", true, true, 100)),
             soma(col("qtcarga", "Carga", true, true, 90))});
  // The documents hang from the municipality selected in the grid above: both sub-grids take
  // `mdfedescarregamento` as master, so a CT-e or NF-e row needs a municipality row first.
  auto* sub = new QTabWidget(docs);
  // The constructor finds this tab widget by name when the controller shows or hides one of its
  // tabs.
  sub->setObjectName("pgcdocumentos");
  auto* ctes = new QWidget(sub);
  sub->addTab(ctes, QString::fromUtf8("CT-e's"));
  widgets::Column colunaNucte = col("nucte", "Nº CTE", false, true, 80);
  colunaNucte.editor = widgets::Editor::Search;  // its button searches, as F11 does
  widgets::DataGrid* grdcte =
      gradeMdfe(this, ctes, new QVBoxLayout(ctes), *c_->mdfedescarregamento, *c_->mdfecte, "mdfecte",
            {colunaNucte, col("dtemissao", "DT Emissão", true, true, 90),
             soma(col("vlcarga", "Valor Mercadoria", false, true, 100)), soma(col("qtcarga", "Carga", false, true, 90)),
             col("nuchavenfe", "Chave", true, true, 300), col("indreentrega", "Indicador Reentrega", false, true, 60)});
  // F11 on the number searches the CT-e; the chosen one brings its data as a typed number does.
  connect(grdcte, &widgets::DataGrid::searchRequested, this, [this, grdcte] {
    ui::view::acao(this, [this, grdcte] {
      db::Dataset& c = *c_->mdfecte;
      const QModelIndex i = grdcte->view()->currentIndex();
      const auto& cols = grdcte->columns();
      // The search is ignored unless the manifest is being edited and the current cell is in the
      // number column. The index is checked for validity and range before it is used as a
      // subscript into the columns.
      if (!c_->qry->editing() || !i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
          cols[static_cast<std::size_t>(i.column())].field != "nucte")
        return;
      const std::int64_t cd = ui::PesquisarTabela("cte");
      if (cd == 0) return;
      // With no row in the grid a new one is started; otherwise the current row goes into edit
      // mode and its CT-e is replaced by the chosen one. A row already being edited is used as it
      // stands.
      if (!c.editing()) c.isEmpty() ? c.append() : c.edit();
      c.field("cdcte").setInt64(cd);
    });
  });
  auto* nfes = new QWidget(sub);
  sub->addTab(nfes, QString::fromUtf8("NF-e's"));
  gradeMdfe(this, nfes, new QVBoxLayout(nfes), *c_->mdfedescarregamento, *c_->mdfenfe, "mdfenfe",
            {col("cdsaida", "Nota Fiscal", false, true, 80), soma(col("vlcarga", "Valor Mercadoria", false, true, 100)),
             soma(col("qtcarga", "Carga", false, true, 90)), col("nuchavenfe", "Chave", false, true, 300),
             col("indreentrega", "Indicador de Reentrega", false, true, 60)});
  ld->addWidget(sub, 2);

  QWidget* lac = pagina(pgc, "tbslacre", "Lacres");
  gradeMdfe(this, lac, new QVBoxLayout(lac), q, *c_->mdfelacre, "mdfelacre",
            {col("nulacre", "Número Lacre", false, true, 150)});
  QWidget* cond = pagina(pgc, "tbscondutor", "Condutor");
  gradeMdfe(this, cond, new QVBoxLayout(cond), q, *c_->mdfetransportadora, "mdfetransportadora",
            {col("cdtransportadora", "Código", false, true, 80), col("nmtransportadora", "Nome", true, true, 250),
             col("nucpf", "CPF", true, true, 120)});
  QWidget* reb = pagina(pgc, "tbsreboque", "Reboque");
  gradeMdfe(this, reb, new QVBoxLayout(reb), q, *c_->mdfeveiculo, "mdfeveiculo",
            {col("cdveiculo", "Código", false, true, 80), col("nuplaca", "Placa", true, true, 100)});
  QWidget* ped = pagina(pgc, "tbspedagio", "Vale Pedágio");
  gradeMdfe(this, ped, new QVBoxLayout(ped), q, *c_->mdfepedagio, "mdfepedagio",
            {colunaLista("cdtpvaleped", "Tipo", "tpvaleped"), col("cdfornecedor", "Cód Fornecedor", false, true, 80),
             col("nmfornecedor", "Nome Fornecedor", true, true, 180), col("nucomprovante", "Comprovante", false, true, 110),
             col("cdresponsavel", "Cód Responsável", false, true, 80),
             col("nmresponsavel", "Nome Responsável", true, true, 180), soma(col("vvaleped", "Valor", false, true, 90))});
  paginaMemo(pgc, q, "tbsobservacao", "Observação", "dsobservacao");

  QWidget* seg = pagina(pgc, "tbsseguradora", "Seguradora");
  auto* ls = new QVBoxLayout(seg);
  // A widget can hold one layout, and this page already has its vertical box. The fields therefore
  // get a widget of their own with a grid layout, placed above the endorsement grid; the payment
  // page is built the same way.
  auto* topoSeg = new QWidget(seg);
  Pares s = pares(topoSeg, 2);
  s.par("lblcdfornecedor", "Seguradora",
        nomeado(codigoBusca(q, "cdfornecedor", topoSeg, buscaTabela(q, "fornecedor")), "edtcdfornecedor"),
        somenteLeitura(q, "nmfornecedor", topoSeg, "edtnmfornecedor"));
  s.par("lblnapol", "Apolice", nomeado(campo(q, "napol", topoSeg), "edtnapol"));
  s.par("lblcdmdferespseg", "Responsável pelo Seguro",
        lookup(q, "cdmdferespseg", "mdferespseg", topoSeg, {}, "cbxcdmdferespseg"));
  s.par("lblnucnpjcpf", "CNPJ/CPF do Responsável", nomeado(campo(q, "nucnpjcpf", topoSeg), "edtnucnpjcpf"));
  ls->addWidget(topoSeg);
  gradeMdfe(this, seg, ls, q, *c_->mdfeaverbacao, "mdfeaverbacao", {col("naver", "Nº Averbação", false, true, 250)});

  QWidget* prod = pagina(pgc, "tbsproduto", "Produto Predominante");
  Pares p = pares(prod, 2);
  p.par("lblcdmdfetpcarga", "Tipo de Carga", lookup(q, "cdmdfetpcarga", "mdfetpcarga", prod, {}, "cbxcdmdfetpcarga"));
  p.par("lblcdproduto", "Produto",
        nomeado(codigoBusca(q, "cdproduto", prod, buscaTabela(q, "produto")), "edtcdproduto"),
        somenteLeitura(q, "nmproduto", prod, "edtnmproduto"));
  p.par("lblnucepcarrega", "CEP carregamento", nomeado(mascaraCep(q, "nucepcarrega", prod), "edtnucepcarrega"));
  p.par("lblnucepdescarrega", "CEP descarregamento",
        nomeado(mascaraCep(q, "nucepdescarrega", prod), "edtnucepdescarrega"));

  QWidget* ident = pagina(pgc, "tbsidentificacao", "Identificação");
  Pares i = pares(ident, 2);
  i.par("lblnuchavenfeauxiliar", "Chave Auxiliar", nomeado(campo(q, "nuchavenfeauxiliar", ident), "edtnuchavenfeauxiliar"));
  i.par("lblnuprotocoloautorizacao", "Protocolo Autorização",
        somenteLeitura(q, "nuprotocoloautorizacao", ident, "edtnuprotocoloautorizacao"));
  i.par("lblcmdf", "Código Numérico", somenteLeitura(q, "cmdf", ident, "edtcmdf"));

  // The insurer's answer to the endorsement of this manifest, as stored.
  QWidget* averb = pagina(pgc, "tbsaverbacao", "Averbação");
  auto* la = new QVBoxLayout(averb);
  // Built directly and not through `gradeMdfe`, so it has no navigator and no insert or delete
  // actions: these rows are for reading.
  auto* ga = new widgets::DataGrid(*c_->averbacao, averb);
  ga->setObjectName("grdaverbacao");
  ga->setInteraction(&session().interaction());
  ga->setReadOnly(true);
  ga->setColumns({col("cdaverbacao", "Código", true, true, 60), col("dtemissao", "Emissão", true, true, 80),
                  col("hremissao", "Hora", true, true, 60), col("numdfe", "Nº MDFE", true, true, 70),
                  col("nucte", "Nº CTE", true, true, 70), col("nusaida", "Nota Fiscal", true, true, 70),
                  col("dtchancela", "Data Chancela", true, true, 90), col("dtaverbado", "Data Averbado", true, true, 90),
                  col("nuprotocolo", "Protocolo", true, true, 160), col("nudocumento", "Nº Documento", true, true, 110),
                  col("nuserie", "Série", true, true, 50), col("dsfilial", "Filial", true, true, 80),
                  col("cdtpdocumento", "Tipo Documento", true, true, 60),
                  col("nustdocumento", "Status Documento", true, true, 60), col("dsstatus", "Status", true, true, 100),
                  col("dsresultado", "Resultado", true, true, 120), col("nucodigo", "Código Verificação", true, true, 80),
                  col("dsinfadic", "Informação Adicional", true, true, 160), col("dsarquivo", "Arquivo", true, true, 120),
                  col("tsemissao", "Data/Hora", true, true, 120), col("nucnpj", "CNPJ", true, true, 120),
                  col("dsxml", "XML", true, true, 200)});
  la->addWidget(ga, 1);

  QWidget* pag = pagina(pgc, "tbspagamento", "Informação de pagamento");
  auto* lp = new QVBoxLayout(pag);
  auto* topoPag = new QWidget(pag);
  Pares pp = pares(topoPag, 3);
  pp.par("lblcdcliente", "Cliente Resp Pagto",
         nomeado(codigoBusca(q, "cdcliente", topoPag, buscaTabela(q, "cliente")), "edtcdcliente"),
         somenteLeitura(q, "nmcliente", topoPag, "edtnmcliente"));
  pp.par("lblcdmdfetpantecip", "Tipo de Antecipação",
         lookup(q, "cdmdfetpantecip", "mdfetpantecip", topoPag, {}, "cbxcdmdfetpantecip"));
  pp.par("lblvcontrato", "Valor do Contrato", numero(q, "vcontrato", topoPag, "edtvcontrato"));
  pp.par("lblvadiant", "Valor do Adiantamento", numero(q, "vadiant", topoPag, "edtvadiant"));
  pp.par("lblcdmdfetpindpag", "Tipo Pagto", lookup(q, "cdmdfetpindpag", "mdfetpindpag", topoPag, {}, "cbxcdmdfetpindpag"));
  pp.par("lblcdbanco", "Banco", lookup(q, "cdbanco", "banco", topoPag, {}, "cbxcdbanco"));
  pp.par("lblnuagencia", "Nº Agência", nomeado(campo(q, "nuagencia", topoPag), "edtnuagencia"));
  pp.par("lblpix", "Chave PIX", nomeado(campo(q, "pix", topoPag, false), "edtpix"));
  pp.par("lblcdmdfeipef", "Instituição Pagto Eletrônico Frete (IPEF)",
         lookup(q, "cdmdfeipef", "mdfeipef", topoPag, {}, "cbxcdmdfeipef"));
  lp->addWidget(topoPag);
  auto* subp = new QTabWidget(pag);
  subp->setObjectName("pgcpagamento");
  auto* prazo = new QWidget(subp);
  subp->addTab(prazo, QString::fromUtf8("Informação sobre prazo"));
  // Instalments and payment components hang from the manifest itself, unlike the CT-e and NF-e
  // grids, whose master is another detail.
  gradeMdfe(this, prazo, new QVBoxLayout(prazo), q, *c_->mdfeinfprazo, "mdfeinfprazo",
            {col("nparcela", "Nº Parcela", false, true, 70), col("dvenc", "Data Vencimento", false, true, 100),
             soma(col("vparcela", "Valor Parcela", false, true, 100))});
  auto* comp = new QWidget(subp);
  subp->addTab(comp, QString::fromUtf8("Comprovante"));
  gradeMdfe(this, comp, new QVBoxLayout(comp), q, *c_->mdfecomp, "mdfecomp",
            {colunaLista("cdmdfetpcomp", "Tipo", "mdfetpcomp"), soma(col("vcomp", "Valor", false, true, 100)),
             col("xcomp", "Comprovante", false, true, 200)});
  lp->addWidget(subp, 1);
}

// Takes the internal code `cdmdfe`, not the manifest number typed in the number box, which goes
// through `CodigoKeyPress` instead.
bool Tfrmmdfe::Abrir(std::int64_t cdmdfe) { return controlador().RegistroAbrir(cdmdfe); }

void Tfrmmdfe::aoMostrar() {
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
}

void Tfrmmdfe::actNovoExecute() {
  if (!controlador().Novo()) return;
  // Set before `NovoRegistro`, so a number reserved there is already covered by the cancel and
  // close paths if a later line throws.
  fboinsert_ = true;
  ctl_->NovoRegistro();
  // The detail rows take the code drawn for the new manifest: the save keeps it.
  controlador().codigoinsercao = c_->qry->field("cdmdfe").asInt64();
  // While the new manifest is unsaved the number box is locked, so that no other one can be opened
  // from it. Saving and cancelling unlock it.
  edtcodigo()->setEnabled(false);
  if (QWidget* w = findChild<QWidget*>("cbxcdtpmdfe")) w->setFocus();
}

void Tfrmmdfe::actCancelarExecute() {
  db::Query& q = *c_->qry;
  // Series, number and the new-record flag are read before the cancellation, because afterwards
  // the dataset may no longer stand on the row being given up.
  const std::int32_t serie = q.active() && !q.isEmpty() ? q.field("cdserie").asInteger() : 0;
  const std::int32_t numero = ctl_->numeroReservado();
  const bool eraNovo = fboinsert_;
  if (!controlador().Cancelar(true)) return;
  // The series receives the number before the one handed back: with 120 reserved, the call passes
  // 119. An existing manifest whose edit is cancelled keeps its number, as does a new one for
  // which none was reserved.
  if (eraNovo && numero != 0) invoicing::TModelSerie::Voltar_Numero_Serie(serie, std::int64_t{numero} - 1);
  // Forgetting the number keeps a later cancel or close from handing it back a second time.
  ctl_->esquecerNumero();
  fboinsert_ = false;
  edtcodigo()->setEnabled(true);
}

void Tfrmmdfe::closeEvent(QCloseEvent* event) {
  // The base class runs first because it may refuse the close. In that case the window stays open
  // and the number remains reserved. A save or cancel has already cleared `fboinsert_`, so those
  // paths end here too.
  RecordFormWindow::closeEvent(event);
  if (!event->isAccepted() || !fboinsert_) return;
  // A new manifest closed unsaved gives its number back, as "Cancelar" does.
  db::Query& q = *c_->qry;
  const std::int32_t serie = q.active() && !q.isEmpty() ? q.field("cdserie").asInteger() : 0;
  const std::int32_t numero = ctl_->numeroReservado();
  if (numero != 0) invoicing::TModelSerie::Voltar_Numero_Serie(serie, std::int64_t{numero} - 1);
  ctl_->esquecerNumero();
  fboinsert_ = false;
}

void Tfrmmdfe::actExcluirExecute() {
  db::Query& q = *c_->qry;
  if (!q.active() || q.isEmpty()) return;
  // Another number typed in the number box: that manifest is the one to delete.
  const std::string aberto = q.field("numdfe").isNull() ? std::string() : q.field("numdfe").asString();
  const std::string digitado = edtcodigo()->text().trimmed().toStdString();
  // The two numbers are compared as text. With 57 open and 58 typed, the user is asked first; on
  // refusal the box returns to 57 and nothing is deleted.
  if (!digitado.empty() && digitado != aberto) {
    if (!session().interaction().confirm("No momento está aberto o registro " + aberto + "\r" +
                                         "você gostaria de abrir registro " + digitado + " para exclusão?")) {
      edtcodigo()->setText(QString::fromStdString(aberto));
      return;
    }
    char32_t tecla = 13;
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    controlador().CodigoKeyPress(tecla, novo);
    // Enter on a number may also lead to a new record, a choice from a list or nothing at all. The
    // deletion goes on only if the dataset now stands on a stored manifest with exactly the typed
    // number.
    if (q.editing() || !q.active() || q.isEmpty() || q.field("numdfe").asString() != digitado) return;
  }
  // Read before `Excluir`, since the row is gone afterwards. A manifest without a number gives 0,
  // and then nothing is returned to the series.
  const std::int32_t serie = q.field("cdserie").asInteger();
  const std::int32_t numero = q.field("numdfe").isNull() ? 0 : q.field("numdfe").asInteger();
  if (!controlador().Excluir()) return;
  if (numero != 0) invoicing::TModelSerie::Voltar_Numero_Serie(serie, std::int64_t{numero} - 1);
}

void Tfrmmdfe::actSalvarExecute() {
  // Taking the focus away lets a box that writes its value on leaving do so now, before the checks
  // and the save read the dataset.
  if (QWidget* w = focusWidget()) w->clearFocus();
  db::Query& q = *c_->qry;
  if (!q.editing()) return;
  // The number is validated first, then the whole record, and only then is it stored. If
  // `Consistir` or `Salvar` returns false, the form stays in editing with `fboinsert_` and the
  // reserved number untouched, so cancelling can still hand the number back.
  ctl_->ValidarNumero();
  if (!ctl_->Consistir()) return;
  if (!controlador().Salvar(false)) return;
  const std::int32_t cd = q.field("cdmdfe").asInteger();
  // The quantities are updated through a separate object loaded from the table, which needs the
  // saved rows; hence the place after `Salvar`. The `Abrir` at the end brings the result onto the
  // screen.
  TMDFE m;
  if (m.Select(cd)) m.AtualizarQuantidade();
  fboinsert_ = false;
  // The number now belongs to a stored manifest, so it is forgotten here without being returned to
  // the series.
  ctl_->esquecerNumero();
  edtcodigo()->setEnabled(true);
  Abrir(cd);
}

void Tfrmmdfe::actCopiarExecute() {
  db::Query& q = *c_->qry;
  if (!q.active() || q.isEmpty() || q.editing()) return;
  // The copy is made from the stored manifest, which is why an open edit is refused above. A
  // positive result is the code of the copy, which replaces the original on the form; otherwise
  // the original stays open.
  const std::int32_t cd = TControllerMDFE::Copiar(q.field("cdmdfe").asInteger());
  if (cd > 0) Abrir(cd);
}

}  // namespace orvane::transport::view
