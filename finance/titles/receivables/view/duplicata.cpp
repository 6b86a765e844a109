/*
 * Implements the window for one receivable title: its fields, its settlements and collections, and
 * the actions that settle, print, mail or split it. Two queries carry the data: qry_ holds the
 * title and qryconsulta_ the grid of the "Consulta" page. The controller works on qry_ and decides
 * what is visible through callbacks given to it at construction. Moving to another title fires
 * registroMudou, which refreshes the origin and customer hint and reloads the grid through
 * mostrarConsulta. Actions that change the title's money end by reopening the record, so that
 * fields and grid show the stored values.
 */
#include "finance/titles/receivables/view/duplicata.h"

#include "finance/titles/instalments/view/gerar_parcelamento.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/apportionment/view/rateio.h"
#include "session/classe/abertura.h"
#include "session/classe/controllermain.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/bank/settlements/model/baixa.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "masterdata/customers/model/cliente.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using C = TControllerFrmDuplicata;

// Hands out a reference to the static pointer, so the constructor and destructor can assign
// through it. It is null while no window is registered.
TfrmDuplicata*& TfrmDuplicata::ativo() {
  static TfrmDuplicata* f = nullptr;
  return f;
}

// The order matters: the query gets its SQL and calculated fields, the controller is built over
// it, actions and editors are created, and after that the title is opened and the fields are
// linked.
TfrmDuplicata::TfrmDuplicata(QWidget* owner) : TfrmTitulo(owner, "frmduplicata", "Contas a Receber") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(C::SqlDuplicata());
  qry_->setUpdateTable("duplicata");
  {
    // The three calculated fields have no column in the table. They are defined before the query
    // opens, and the controller supplies their values through onCalcFields.
    db::FieldDef nosso = db::FieldDef::text("nossonumero", 21);
    nosso.kind = db::FieldKind::Calculated;
    db::FieldDef juros = db::FieldDef::numeric("vljurosdia", 4);
    juros.kind = db::FieldKind::Calculated;
    db::FieldDef multa = db::FieldDef::numeric("vlmultadia", 4);
    multa.kind = db::FieldKind::Calculated;
    qry_->defineFields({nosso, juros, multa});
  }
  qryconsulta_ = std::make_unique<db::Query>(con);

  TelaDuplicata t;
  // The controller names a thing to show or hide without knowing its kind: a widget of that name
  // is tried first, then an action. An unknown name is ignored.
  t.mostrar = [this](const std::string& nome, bool visivel) {
    if (QWidget* w = findChild<QWidget*>(QString::fromStdString(nome))) mostrarCampo(w, visivel);
    else if (QAction* a = acao(nome)) a->setVisible(visivel);
  };
  t.pagina = [this](const std::string& p, bool visivel) { paginaVisivel(p, visivel); };
  // Adapts the types between the controller and the bank module: the day becomes a date-time and
  // the monthly rate, a double, becomes a Currency.
  t.juroDocumento = [](core::Date hoje, core::Date prorrogacao, double mora, core::Currency saldo) {
    return TControllerMovbancario::JuroDocumento(hoje.dateTime(), prorrogacao, core::Currency::fromDouble(mora), saldo);
  };
  ctl_ = std::make_unique<C>(*qry_, tela(), std::move(t));
  // Set once ctl_ exists, because the handler dereferences it whenever a row is calculated.
  qry_->onCalcFields = [this](db::Dataset& ds) { ctl_->CalcularCampos(ds); };

  criarAcoes();
  criarCampos();

  abrirTitulo(*qry_, *ctl_, "duplicata", "Contas a Receber");
  ctl_->LigarCampos();
  // Attached after abrirTitulo, so rows passed while opening do not trigger this handler;
  // aoMostrar makes the first call to registroMudou itself.
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  ligarAcoesTitulo([this] { actSalvarExecute(); }, [this] { ctl_->AplicarEmpresa(); });
  // Sends the code field's keys through eventFilter, where F8, F12 and Enter get their meaning.
  edtcodigo()->installEventFilter(this);
  registrarUso(this);
  concluir();
  // The first window takes the slot and later ones leave it alone, so ativo() keeps pointing to
  // the first while that one lives.
  if (!ativo()) ativo() = this;
}

// Clears the slot if this window holds it; closing a second window must not unregister the first.
TfrmDuplicata::~TfrmDuplicata() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmDuplicata::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

std::int32_t TfrmDuplicata::codigoAtual() const { return ctl_->codigoAtual(); }

// Creates the toolbar menus and their actions. The object names given here are the keys by which
// the controller's mostrar callback and acao() find an action, so they must stay in step with
// those users.
void TfrmDuplicata::criarAcoes() {
  QToolBar* tb = barraRegistro();
  auto [imprimir, mimprimir] = botaoMenu("actimprimir", "Imprimir");
  novaAcao(mimprimir, "actimprimirboleto", "Boleto", 2, [this] { actImprimirBoletoExecute(); });
  novaAcao(mimprimir, "actimprimirduplicata", "331 - Duplicata", 2, [this] { actImprimirDuplicataExecute(); });
  novaAcao(mimprimir, "actimprimirrecibo", "88 - Recibo", 2, [this] { actImprimirReciboExecute(); });
  // The query is registered under the name "qry" before the user's own reports are added to the
  // print menu, with the same query as their data source.
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
      "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "duplicata", qry_.get());
  auto [email, memail] = botaoMenu("actemail", "Email");
  (void)email;
  novaAcao(memail, "actemailboleto", "Boleto", 2, [this] { actEmailBoletoExecute(); });
  novaAcao(memail, "actemailduplicata", "331 - Duplicata", 2, [this] { actEmailDuplicataExecute(); });
  QAction* baixar = novaAcao(nullptr, "actbaixa", "Baixar", 0, [this] { actBaixaExecute(); });
  tb->addAction(baixar);
  auto [opcoes, mopcoes] = botaoMenu("actopcoes", "Opções");
  (void)opcoes;
  novaAcao(mopcoes, "actencontrocontas", "Encontro Contas", 0, [this] { actEncontroContasExecute(); });
  novaAcao(mopcoes, "actparcelamento", "Parcelamento", 2, [this] { actParcelamentoExecute(); });
  novaAcao(mopcoes, "actrateio", "Rateio", 0, [this] { actRateioExecute(); });
  novaAcao(mopcoes, "actarquivo", "Arquivo(s)", 2, [this] { actArquivoExecute(); });
}

// Builds the header grid and then the pages. The editors bind to qry_ by field name, so the
// query's definition must already be in place when this runs.
void TfrmDuplicata::criarCampos() {
  db::Dataset& ds = *qry_;
  const Cabecalho cab = criarCabecalho("Contas a Receber");
  // The base header creates the code label, and it is picked up here by grid position. If that
  // cell holds no label lblcodigo_ stays null, which is why later uses test it.
  if (QLayoutItem* i = cab.grade->itemAtPosition(1, 0)) {
    lblcodigo_ = qobject_cast<QLabel*>(i->widget());
    if (lblcodigo_) lblcodigo_->setObjectName("lblcodigo");
  }
  // Places a caption and its editor in neighbouring columns: column 2 gives the label at 2 and the
  // editor at 3. The buddy link ties the two together.
  auto par = [&](const char* rotulo, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
    return l;
  };
  par("Emissão", dataEdit(ds, "dtemissao", this), 1, 2);
  par("Entrada", dataEdit(ds, "dtentrada", this), 1, 4);
  par("Vencimento", dataEdit(ds, "dtvencimento", this), 2, 0);
  par("Prorrogação", dataEdit(ds, "dtprorrogacao", this), 2, 2);
  lblorigem_ = new QLabel(this);
  lblorigem_->setObjectName("lblorigem");
  lblnuorigem_ = new QLabel(this);
  lblnuorigem_->setObjectName("lblnuorigem");
  cab.grade->addWidget(lblorigem_, 2, 4);
  cab.grade->addWidget(lblnuorigem_, 2, 5);
  // The lambda reads origem_ at the double-click, not now, so it opens the source of the title
  // then shown. Returning true consumes the event; other events pass on.
  aoEvento(lblorigem_, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this] { abrirTabela(origem_.tabela, origem_.codigo); });
    return true;
  });
  QWidget* cliente = codigoBusca(ds, "cdcliente", this, buscaTabela(ds, "cliente"));
  lblcliente_ = par("Cliente", cliente, 3, 0);
  lblcliente_->setObjectName("lblcliente");
  // The customer code is read from the current row at the time of the double-click, so the handler
  // needs no renewal when the title changes.
  aoEvento(lblcliente_, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this] { abrirTabela("cliente", inteiro(*qry_, "cdcliente")); });
    return true;
  });
  cab.grade->addWidget(somenteLeitura(campo(ds, "nmcliente", this)), 3, 2, 1, 4);

  QTabWidget* pgc = criarPaginas();
  // The object name identifies the page for the controller's callbacks; the second text is the tab
  // caption.
  auto pagina = [&](const char* nome, const char* titulo) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
    return w;
  };
  // "Dados": the title's fields and its totals.
  {
    QWidget* p = pagina("tbsdados", "Dados");
    auto* l = new QVBoxLayout(p);
    Grade g = grupo("Dados", "gbxdados", p);
    g.par("Histórico", campo(ds, "dshistorico", g.dono), 2);
    g.par("Plano Contas", nivelBusca(ds, "nuplconta", "plconta", 1, g.dono));
    g.par("", somenteLeitura(campo(ds, "nmplconta", g.dono)));
    g.par("Centro Custo", nivelBusca(ds, "nucntcusto", "cntcusto", 0, g.dono));
    g.par("", somenteLeitura(campo(ds, "nmcntcusto", g.dono)));
    // The representative's caption stands with the choice (a title of its own)
    // or with the name (a title of an invoice) in the same place.
    {
      // Choice and name share one panel, so they take a single cell and a single caption whichever
      // of them is shown.
      auto* rep = new QWidget(g.dono);
      rep->setObjectName("pnlrepresentante");
      auto* h = new QHBoxLayout(rep);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(lookup(ds, "cdrepresentante", "representante", rep));
      h->addWidget(somenteLeitura(campo(ds, "nmrepresentante", rep)), 1);
      g.par("Representante", rep);
      // The group does not hand back the caption it made, so it is found as the label whose buddy
      // is this panel.
      for (QLabel* lr : g.dono->findChildren<QLabel*>())
        if (lr->buddy() == rep) lr->setObjectName("lblrepresentante");
    }
    g.par("Comissão", valor(ds, "vlcomissao", g.dono));
    g.par("Tipo Cobrança", lookup(ds, "cdtpcobranca", "tpcobranca", g.dono));
    g.par("Tipo Pagamento", lookup(ds, "cdtpag", "tpag", g.dono));
    g.par("Bandeira", lookup(ds, "cdtband", "tband", g.dono));
    g.par("Valor Original", valor(ds, "vlduplicata", g.dono));
    QWidget* mora = valor(ds, "prmoradiaria", g.dono);
    g.par("% Juro Mensal", mora);
    // Same search by buddy, this time to hang a double-click on the caption: it shows the
    // controller's text on the daily interest of the current title.
    for (QLabel* lr : g.dono->findChildren<QLabel*>())
      if (lr->buddy() == mora) {
        lr->setObjectName("lbljuromensal");
        aoEvento(lr, [this](QEvent* e) {
          if (e->type() != QEvent::MouseButtonDblClick) return false;
          ui::view::acao(this, [this] { session().interaction().inform(ctl_->TextoJuroDiario()); });
          return true;
        });
      }
    g.par("% Multa", valor(ds, "prmulta", g.dono));
    g.par("Saldo", somenteLeitura(valor(ds, "vlsaldo", g.dono)));
    // Account, cost centre and representative come and go with the settings and
    // the title's origin: the others close up.
    fecharBuracos(g);
    l->addWidget(g.dono);
    auto* linha = new QHBoxLayout;
    Grade a = grupo("Acréscimos", "gbxacrescimos", p);
    a.par("Multa", somenteLeitura(valor(ds, "vlmulta", a.dono)));
    a.par("Juros", somenteLeitura(valor(ds, "vljuros", a.dono)));
    a.par("Multa do dia", somenteLeitura(valor(ds, "vlmultadia", a.dono)));
    a.par("Juros do dia", somenteLeitura(valor(ds, "vljurosdia", a.dono)));
    linha->addWidget(a.dono);
    Grade d = grupo("Deduções", "gbxdeducoes", p);
    d.par("Desconto", somenteLeitura(valor(ds, "vldesconto", d.dono)));
    d.par("Abatimento", somenteLeitura(valor(ds, "vlabatimento", d.dono)));
    d.par("Devolução", somenteLeitura(valor(ds, "vldevolucao", d.dono)));
    d.par("Tarifa", somenteLeitura(valor(ds, "vltarifa", d.dono)));
    d.par("Juros Antecipação", somenteLeitura(valor(ds, "vljurosantecipacao", d.dono)));
    linha->addWidget(d.dono);
    Grade t = grupo("Total", "gbxtotal", p);
    t.par("Baixa", somenteLeitura(valor(ds, "vlbaixa", t.dono)));
    t.par("Recebido", somenteLeitura(valor(ds, "vlrecebido", t.dono)));
    linha->addWidget(t.dono);
    Grade b = grupo("Baixa", "gbxbaixa", p);
    b.par("Data", somenteLeitura(dataEdit(ds, "dtbaixa", b.dono)));
    // Wide enough for the settling user's whole name.
    QWidget* usuario = campo(ds, "nmusuario", b.dono);
    // The width is measured with the field's own font from a sample of capitals, plus 12 pixels of
    // room, so it follows a change of font size.
    usuario->setMinimumWidth(usuario->fontMetrics().horizontalAdvance(QStringLiteral("ADMINISTRADOR")) + 12);
    b.par("Usuário", somenteLeitura(usuario));
    linha->addWidget(b.dono);
    l->addLayout(linha);
    QWidget* observacao = memo(ds, "dsobservacao", p);
    auto* lblobservacao = new QLabel(QStringLiteral("Observação"), p);
    lblobservacao->setBuddy(observacao);
    l->addWidget(lblobservacao);
    l->addWidget(observacao, 1);
  }
  // "Boleto".
  {
    QWidget* p = pagina("tbsboleto", "Boleto");
    auto* l = new QVBoxLayout(p);
    Grade g = grupo("Boleto", "gbxboleto", p);
    g.par("Boleto", lookup(ds, "cdsetboleto", "setboleto", g.dono, "nmsetboleto"));
    g.par("Nosso Número", campo(ds, "nunossonumero", g.dono));
    g.par("Dígito", campo(ds, "nunossonumerodigitoverificador", g.dono));
    l->addWidget(g.dono);
    QWidget* observacao = memo(ds, "dsobservacaoboleto", p);
    auto* lblobservacao = new QLabel(QStringLiteral("Observação"), p);
    lblobservacao->setBuddy(observacao);
    l->addWidget(lblobservacao);
    l->addWidget(observacao, 1);
  }
  paginaF100(pgc, ds, false);
  // "Consulta": the settlements, bank collections or collection contacts.
  {
    QWidget* p = pagina("tbsconsultagrade", "Consulta");
    auto* l = new QVBoxLayout(p);
    auto* tbv = new QToolBar(p);
    tbv->setObjectName("tlbconsulta");
    // Makes one toolbar action per grid view. The view is captured by value because the action
    // fires long after this local function's arguments are gone.
    auto vista = [&](const char* nome, const char* texto, C::Consulta c) {
      auto* a = new QAction(QString::fromUtf8(texto), this);
      a->setObjectName(nome);
      addAction(a);
      tbv->addAction(a);
      connect(a, &QAction::triggered, this, [this, c] { ui::view::acao(this, [this, c] { mostrarConsulta(c); }); });
    };
    vista("actconsultabaixa", "Baixa", C::Consulta::Baixa);
    vista("actconsultaitcobranca", "Cobrança Bancária", C::Consulta::CobrancaBancaria);
    vista("actconsultaregcobranca", "Cobrança", C::Consulta::Cobranca);
    l->addWidget(tbv);
    QToolBar* barra = barraBaixa(
        p, {{"actexcluirbaixa", "Excluir baixa", [this] { actExcluirBaixaExecute(); }},
            {"actalterardataapuracao", "Alterar data apuração", [this] { actAlterarDataApuracaoExecute(); }},
            {"actajustarbaixa", "Ajustar Baixa", [this] { actAjustarBaixaExecute(); }}});
    // Kept so that mostrarConsulta can hide the settlement tools in views that list no
    // settlements.
    barraBaixa_ = barra;
    l->addWidget(barra);
    grdconsulta_ = new widgets::DataGrid(*qryconsulta_, p);
    grdconsulta_->setObjectName("grdconsulta");
    grdconsulta_->setReadOnly(true);
    grdconsulta_->setInteraction(&session().interaction());
    l->addWidget(grdconsulta_, 1);
    // The activated column decides what opens: a movement, an advance, a payable, a negotiation or
    // a collection, each by the code in the current row. Columns outside the chain do nothing.
    connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        const QModelIndex i = grdconsulta_->view()->currentIndex();
        if (!i.isValid()) return;
        // Columns are declared in capitals, so the name is lowered before comparing:
        // "CDMOVBANCARIO" matches "cdmovbancario".
        const std::string c = core::lowerAscii(grdconsulta_->model().column(i.column()).field);
        db::Dataset& q = *qryconsulta_;
        if (c == "cdmovbancario") abrirTabela("movbancario", inteiro(q, "cdmovbancario"));
        else if (c == "cdadntcliente" || c == "dtemissao") abrirTabela("adntcliente", inteiro(q, "cdadntcliente"));
        else if (c == "nuautpagto") abrirTabela("autpagto", inteiro(q, "cdautpagto"));
        else if (c == "cdnegociacao") abrirTabela("negociacao", inteiro(q, "cdnegociacao"));
        else if (c == "cdcobranca") abrirTabela("cobranca", inteiro(q, "cdcobranca"));
      });
    });
    grdconsulta_->view()->installEventFilter(this);
  }
}

// Applies the company's settings and the default code mode before writing the label, since the
// label text comes from the mode. The closing call fills the origin, the hint and the grid for the
// row already open.
void TfrmDuplicata::aoMostrar() {
  if (QLabel* p = findChild<QLabel*>("pnl")) p->setText(QStringLiteral("Contas a Receber"));
  ctl_->AplicarEmpresa();
  ctl_->ModoPadrao();
  if (lblcodigo_) lblcodigo_->setText(QString::fromStdString(ctl_->TextoModo()));
  registroMudou();
}

// ---------------------------------------------------------------- code edit

bool TfrmDuplicata::eventFilter(QObject* o, QEvent* e) {
  // Handles key presses of two watched objects, the grid's view and the code field. Whatever is
  // not used goes to RecordFormWindow, so its own keys keep working; a used key returns true and
  // goes no further.
  if (e->type() != QEvent::KeyPress) return RecordFormWindow::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (grdconsulta_ && o == grdconsulta_->view()) {
    // The record information is asked for table `baixa`, so the key counts just while the grid
    // lists settlements. In other views the rows belong to other tables.
    if (k->key() == Qt::Key_F12 && consulta_ == C::Consulta::Baixa) {
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qryconsulta_, 123, "baixa"); });
      return true;
    }
    return RecordFormWindow::eventFilter(o, e);
  }
  if (o != edtcodigo()) return RecordFormWindow::eventFilter(o, e);
  if (k->key() == Qt::Key_F8) {
    ProximoModo();
    return true;
  }
  if (k->key() == Qt::Key_F12) {
    ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, "duplicata"); });
    return true;
  }
  // Return and the keypad's Enter arrive as different key codes, and both submit the code.
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    ui::view::acao(this, [this] { CodigoDigitado(); });
    return true;
  }
  return RecordFormWindow::eventFilter(o, e);
}

// The controller moves to its next mode and the label follows, so the user sees how the typed text
// will be read.
void TfrmDuplicata::ProximoModo() {
  ctl_->ProximoModo();
  if (lblcodigo_) lblcodigo_->setText(QString::fromStdString(ctl_->TextoModo()));
}

// Turns the typed text into a record search. Blank input is ignored; a bank number is first
// translated into the number the ordinary search understands, and then the normal key handling
// takes over.
void TfrmDuplicata::CodigoDigitado() {
  QLineEdit* e = edtcodigo();
  const std::string texto = core::trimBlanks(e->text().toStdString());
  if (texto.empty()) return;
  if (ctl_->modo() == C::ModoCodigo::NossoNumero) {
    const auto numero = ctl_->NumeroDoNossoNumero(texto);
    // No title carries that number: the field returns to the number of the title still on screen,
    // and the search is not started.
    if (!numero) {
      session().interaction().error("Código 0 inexistente na tabela CONTAS A RECEBER");
      e->setText(QString::fromStdString(core::trimRight(ctl_->espelho().nuduplicata)));
      e->selectAll();
      return;
    }
    // The label is read again after the translation, so it matches the mode in which the replaced
    // text is about to be searched.
    if (lblcodigo_) lblcodigo_->setText(QString::fromStdString(ctl_->TextoModo()));
    e->setText(QString::fromStdString(*numero));
  }
  // 13 is the carriage return character, so the base controller acts as if Enter had been typed.
  // It is also told whether "Novo" is currently available; a missing action counts as unavailable.
  char32_t tecla = 13;
  const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
  controlador().CodigoKeyPress(tecla, novo);
  e->selectAll();
  // The search may have landed on another title, so the rules for the actions are applied once
  // more.
  ctl_->RegrasAcoes();
}

// ---------------------------------------------------------------- the current row

void TfrmDuplicata::registroMudou() {
  // Brings the parts that are not bound to a field in line with the current row. Runs after each
  // scroll and when the window is shown.
  const C::Atual a = ctl_->RegistroMudou();
  // An empty caption while a record exists keeps the previous origin on screen. With no record the
  // origin is overwritten even when empty, so nothing of the last title remains.
  if (!a.origem.rotulo.empty() || !ctl_->temRegistro()) {
    origem_ = a.origem;
    lblorigem_->setText(QString::fromStdString(a.origem.rotulo));
    lblnuorigem_->setText(QString::fromStdString(a.origem.valor));
  }
  if (lblcliente_) lblcliente_->setToolTip(QString::fromStdString(a.hintCliente));
  C::Consulta c = a.consulta;
  // When the controller has no preference, the view in use stays. Someone reading "Cobrança" keeps
  // it while moving through titles, but a view named by the controller wins.
  if (consulta_ != C::Consulta::Nenhuma && c == C::Consulta::Nenhuma) c = consulta_;
  mostrarConsulta(ctl_->temRegistro() ? c : C::Consulta::Nenhuma);
}

// Loads one of the three views for the current title and sets up the grid to match. Also called to
// reload the same view, since it closes and reopens the query in any case.
void TfrmDuplicata::mostrarConsulta(C::Consulta c) {
  qryconsulta_->close();
  consulta_ = c;
  if (barraBaixa_) barraBaixa_->setVisible(c == C::Consulta::Baixa);
  // Leaves the query closed. The actions on settlements test for that before reading a row.
  if (c == C::Consulta::Nenhuma) return;
  qryconsulta_->setSql(C::SqlConsulta(c));
  // The title's code goes in as a parameter after the SQL is set and before opening, so the rows
  // belong to the current title.
  qryconsulta_->setParam("CDDUPLICATA", static_cast<std::int64_t>(codigoAtual()));
  qryconsulta_->open();
  std::vector<widgets::Column> cols;
  auto col = [&](const char* f, const char* t) { cols.push_back(coluna(f, t, true)); };
  switch (c) {
    case C::Consulta::Baixa: {
      col("CDMOVBANCARIO", "Mov Bancário");
      col("BOCONCILIADO", "Conciliado");
      col("NMCONTA", "Conta");
      col("DTBAIXA", "Data Baixa");
      col("DTAPURACAO", "Data Apuração");
      col("DSHISTORICO", "Histórico");
      col("CDNEGOCIACAO", "Negociação");
      col("NMMOVIMENTACAO", "Movimentação");
      col("CDADNTCLIENTE", "Código");
      col("DTEMISSAO", "Emissão");
      col("NUAUTPAGTO", "Contas a Pagar");
      for (auto [f, t] : {std::pair{"VLMULTA", "Multa"}, {"VLCAMBIALPOSITIVO", "Variação Cambial (+)"}, {"VLJURO", "Juros"},
                          {"VLBAIXA", "Baixa"}, {"VLDESCONTO", "Desconto"}, {"VLABATIMENTO", "Abatimento"},
                          {"VLDEVOLUCAO", "Devolução"}, {"VLCAMBIALNEGATIVO", "Variação Cambial (-)"},
                          {"VLJUROSANTECIPACAO", "Juros Antecipação"}, {"VLLIQUIDO", "Líquido"}, {"VLCOMISSAO", "Comissão"}})
        col(f, t);
      // Money columns are recognised by their prefix and get a total: "VLBAIXA" begins with VL and
      // is summed, "DTBAIXA" is not. Searching from position 0 backwards tests the start of the
      // name alone.
      for (widgets::Column& x : cols)
        if (x.field.rfind("VL", 0) == 0) x.footer = widgets::Summary::Sum;
      break;
    }
    case C::Consulta::CobrancaBancaria:
      col("CDCOBRANCA", "Código");
      col("DTEMISSAO", "Emissão");
      col("NUREMESSA", "Remessa");
      col("NMCONTA", "Conta");
      col("NMBANCO", "Banco");
      break;
    case C::Consulta::Cobranca:
      col("DTCONTATO", "Data Contato");
      col("DTAGENDAMENTO", "Data Agendamento");
      col("DSCONTATO", "Contato");
      col("VLSALDO", "Saldo");
      col("NMSTREGCOBRANCA", "Status");
      col("CDUSUARIOI", "Usuário Inclusão");
      col("TSINCLUSAO", "Inclusão");
      col("CDUSUARIOA", "Usuário Alteração");
      col("TSALTERACAO", "Alteração");
      break;
    case C::Consulta::Nenhuma:
      break;
  }
  grdconsulta_->setColumns(cols);
  grdconsulta_->setFooterVisible(c == C::Consulta::Baixa);
  // Must follow setColumns, which brings in the column to be hidden. The calculation date shows
  // just when the company's setting for it is on.
  if (c == C::Consulta::Baixa) grdconsulta_->setColumnVisible("DTAPURACAO", ctl_->config().bopiscofinsblocof500);
}

// ---------------------------------------------------------------- record actions

void TfrmDuplicata::actSalvarExecute() { salvarTitulo(false); }

// ---------------------------------------------------------------- money actions

void TfrmDuplicata::actBaixaExecute() {
  // Settles the title. No code means no record, so nothing happens; a title refused by the invoice
  // check stops with a message before any settlement begins.
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  if (!TControllerDuplicata::verificarSeNota55JaFoiEnviada(cd)) throw core::ValidationError(C::kGateBaixar);
  // When this call returns true the action ends here: the record is reopened to show the result,
  // and the ordinary settlement is not offered on top.
  if (TModelAdntCliente::check_adnt_cliente(cd)) {
    reabrir();
    return;
  }
  if (BaixarDocumento("duplicata", cd)) reabrir();
}

// Same checks on code and invoice as in actBaixaExecute, but without the advance step. The record
// is reopened if the offsetting reports success.
void TfrmDuplicata::actEncontroContasExecute() {
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  if (!TControllerDuplicata::verificarSeNota55JaFoiEnviada(cd)) throw core::ValidationError(C::kGateBaixar);
  if (BaixarEncontroContas("duplicata", cd)) reabrir();
}

// Acts on the row selected in the grid. The view is tested first because `cdbaixa` is read from
// the grid's query, which holds other rows in the other views.
void TfrmDuplicata::actExcluirBaixaExecute() {
  if (consulta_ != C::Consulta::Baixa || !qryconsulta_->active() || qryconsulta_->isEmpty()) return;
  const std::int64_t cdbaixa = inteiro(*qryconsulta_, "cdbaixa");
  if (cdbaixa == 0) return;
  if (!session().interaction().confirm("Tem certeza que deseja excluir a baixa?")) return;
  // Reopens the whole record rather than the grid alone, because removing a settlement also
  // affects the title's totals and balance.
  if (TModelBaixa::ExcluirBaixa(static_cast<std::int32_t>(cdbaixa))) reabrir();
}

// Unlike the deletion, a wrong view or an empty list is reported to the user instead of ignored.
void TfrmDuplicata::actAlterarDataApuracaoExecute() {
  if (consulta_ != C::Consulta::Baixa)
    throw core::ValidationError("Favor clicar no botão baixa na grade Consulta antes de continuar.");
  if (!qryconsulta_->active() || qryconsulta_->isEmpty()) throw core::ValidationError("Não existem registros de baixa.");
  const std::int64_t cdbaixa = inteiro(*qryconsulta_, "cdbaixa");
  // A settlement without a calculation date starts the dialog with an empty date.
  core::Date dia = qryconsulta_->field("dtapuracao").isNull() ? core::Date() : qryconsulta_->field("dtapuracao").asDate();
  // The dialog writes the chosen day into `dia`; if it is cancelled, nothing is stored.
  if (!ui::view::Tfrmdlgdatabalanco::dlgDataBalanco(dia, "Alterar a data de apuração da baixa",
                                                    "Informe a nova data da apuração"))
    return;
  TModelBaixa::AlterarDataApuracao(static_cast<std::int32_t>(cdbaixa), dia);
  // Reloading the grid is enough to show the new date, so the title itself is not reopened.
  mostrarConsulta(C::Consulta::Baixa);
}

// Passes the controller's own copy of the title, by reference. The record is reopened before the
// message, so the user reads it with the adjusted values already on screen.
void TfrmDuplicata::actAjustarBaixaExecute() {
  TDuplicata& d = ctl_->espelho();
  if (TControllerDuplicata::AjustarBaixa(d)) {
    reabrir();
    session().interaction().inform("Contas a Receber ajustada.");
  }
}

void TfrmDuplicata::actParcelamentoExecute() {
  abrirParcelamento(TfrmdlgGerarParcelamentoDuplicata::GerarParcelamentoDuplicata(),
                    "Parcelamento de contas a receber gerado!");
}

// Prints the slip of the current title after two checks: the customer's advances and the state of
// the invoice. Declining the question ends the action silently, while a failed invoice check
// raises an error.
void TfrmDuplicata::actImprimirBoletoExecute() {
  TDuplicata& d = ctl_->espelho();
  if (d.cdduplicata == 0) return;
  // The second operand is evaluated just when an advance exists, so customers without one are
  // never asked.
  if (TModelAdntCliente::ClientePossuiAdiantamento(session().cdempresa(), d.cdcliente) &&
      !session().interaction().confirm("Cliente possui adiantamento.\rDeseja realmente imprimir o boleto?"))
    return;
  if (!TControllerDuplicata::verificarSeNota55JaFoiEnviada(d.cdduplicata)) throw core::ValidationError(C::kGateBoleto);
  TControllerDuplicata::ImprimirBoletoZazi(d, "dsboleto");
  // Printing may store slip data in the title, so the record is read again.
  reabrir();
}

// Follows the same two checks as printing, with texts of its own. The mailing call takes a list of
// titles, here with a single entry.
void TfrmDuplicata::actEmailBoletoExecute() {
  TDuplicata& d = ctl_->espelho();
  if (d.cdduplicata == 0) return;
  if (TModelAdntCliente::ClientePossuiAdiantamento(session().cdempresa(), d.cdcliente) &&
      !session().interaction().confirm("Cliente possui adiantamento.\rDeseja realmente enviar email do boleto?"))
    return;
  if (!TControllerDuplicata::verificarSeNota55JaFoiEnviada(d.cdduplicata))
    throw core::ValidationError(C::kGateEmailBoleto);
  TControllerDuplicata::emailboletoCxGrid({d.cdduplicata}, qry_.get());
  reabrir();
}

namespace {
// Report 331 over the title `cd`.
reports::TParamReport relatorio331(std::int32_t cd) {
  // Shared by printing and mailing, so both produce the same report. The two conditions carry bare
  // codes: the title in the first and the session's company in the second.
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 331;
  r.sqlwhere = core::formatInt(cd);
  r.sqlwhere2 = core::formatInt(persistence::session().cdempresa());
  return r;
}
}  // namespace

// Without a current title the code is 0 and nothing is printed.
void TfrmDuplicata::actImprimirDuplicataExecute() {
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  reports::TfrmPrint::print(relatorio331(cd));
}

void TfrmDuplicata::actEmailDuplicataExecute() {
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  reports::TParamReport r = relatorio331(cd);
  // Starts from the same request as the printed report; just the output and the recipients differ.
  // The addresses come from the title's customer.
  r.dssaida = "email";
  r.email = masterdata::TModelCliente::GetListaEmail(ctl_->espelho().cdcliente);
  reports::TfrmPrint::print(r);
}

// This report takes a complete condition, not a bare code like 331. For title 12 in company 3 it
// reads "where duplicata.CDDUPLICATA=12 and duplicata.cdempresa=3".
void TfrmDuplicata::actImprimirReciboExecute() {
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  // The title of the session's company only.
  reports::TfrmPrint::print(88, "where duplicata.CDDUPLICATA=" + core::formatInt(cd) + " and duplicata.cdempresa=" +
                                    core::formatInt(persistence::session().cdempresa()));
}

// Opens the apportionment for the title's original value, not its open balance, with the title's
// account and cost centre passed along. Nothing happens without a title.
void TfrmDuplicata::actRateioExecute() {
  const TDuplicata& d = ctl_->espelho();
  if (d.cdduplicata == 0) return;
  rateio("duplicata", d.cdduplicata, 1, d.vlduplicata, d.cdplconta, d.cdcntcusto);
}

}  // namespace orvane::finance::view
