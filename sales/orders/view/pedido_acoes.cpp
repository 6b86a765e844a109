// The actions of "Pedido Venda": the record bar's copy, prints, e-mails and
// invoice, the options menu (files, distribution, requisitions, Pavo, log,
// production orders and the order's status), the item options (decline,
// reopen, served, quotation links, the column toggles, the production-order
// statuses, the stock entry) and the delivery address tools.
#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "core/text.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/view/pedido.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/record/view/campos_documento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/search/view/localizar_orcamento.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// A drop-down of the record bar (its button opens the menu).
QAction* suspenso(QWidget* form, QToolBar* barra, const char* nome, const char* texto, const char* menu,
                  const char* atalho) {
  // The action and the menu are both children of the form, so they die with it, and the returned
  // pointer is borrowed. The form must outlive every use of it.
  auto* a = new QAction(QString::fromUtf8(texto), form);
  a->setObjectName(nome);
  if (atalho) {
    a->setShortcut(QKeySequence(QString::fromUtf8(atalho)));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  auto* m = new QMenu(form);
  m->setObjectName(menu);
  a->setMenu(m);
  // This handler serves the keyboard: a shortcut has no button to hang the menu from, so it opens
  // at the mouse pointer. A click on the button doesn't come through here, because InstantPopup
  // opens the menu without triggering the action.
  QObject::connect(a, &QAction::triggered, form, [m] { m->popup(QCursor::pos()); });
  form->addAction(a);
  barra->addAction(a);
  // The tool bar creates the action's button in addAction, so widgetForAction can find it only
  // after that call.
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
  return a;
}

}  // namespace

// Reads the codes by moving the item dataset itself from bookmark to bookmark, under a position
// guard held for the whole walk. Rows whose `cditpedido` is still null are left out in both modes,
// so the result can be shorter than the number of rows, or empty.
std::vector<std::int64_t> TfrmPedido::itensDaGrade(bool selecionados) const {
  std::vector<std::int64_t> r;
  db::Query& i = *qryitpedido_;
  // A closed or empty dataset gives an empty list, before anything asks for a bookmark or a field.
  if (!i.active() || i.isEmpty()) return r;
  db::DatasetPositionGuard g(i);
  if (selecionados) {
    std::vector<db::Bookmark> marcas = tbv_->selectedBookmarks();
    // With nothing selected the current row stands in, so a command for the selection acts on one
    // item instead of none. Its bookmark is taken before the loop moves the dataset.
    if (marcas.empty()) marcas.push_back(i.bookmark());
    for (db::Bookmark b : marcas)
      if (i.gotoBookmark(b) && !i.field("cditpedido").isNull()) r.push_back(i.field("cditpedido").asInt64());
    return r;
  }
  // The walk follows the rows as the grid shows them, not as the dataset holds them. If grid row 0
  // shows source row 4, the first code returned is that of source row 4.
  widgets::GridModel& linhas = tbv_->rows();
  for (int k = 0; k < linhas.rowCount(); ++k) {
    const int fonte = linhas.sourceRowOf(k);
    // A negative source row means the grid row stands for no dataset row, so there is no bookmark
    // to ask for.
    if (fonte < 0) continue;
    if (i.gotoBookmark(tbv_->model().bookmarkAt(fonte)) && !i.field("cditpedido").isNull())
      r.push_back(i.field("cditpedido").asInt64());
  }
  return r;
}

// Returns 0 for a closed or empty header, an order being edited or a null code. Callers can
// therefore test the result and use it in one `if`, and do nothing for an order that isn't at rest
// on screen.
std::int64_t TfrmPedido::pedidoMostrado() const {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdpedido").isNull()) return 0;
  return qry_->field("cdpedido").asInt64();
}

void TfrmPedido::criarAcoes() {
  // Builds a named action whose work runs through ui::view::acao. The form owns it and has it in
  // its action list, but it appears nowhere until the caller adds it to a bar or menu. The object
  // name matters: later code finds these actions again with findChild, so renaming one silently
  // breaks its lookups.
  auto ligar = [this](const char* nome, const char* texto, int tag, std::function<void()> f) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setProperty("tag", tag);
    addAction(a);
    // `f` is captured by value because the connection outlives this call. Capturing it by
    // reference would leave the handler with a dangling function.
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  QToolBar* barra = barraRegistro();
  barra->addAction(ligar("actcopiar", "Copiar", 2, [this] { regras_->Copiar(); }));

  // Prints and e-mails: each builds its request for the report runner; the
  // user reports of the form follow them in both drop-downs.
  QAction* imprimir = suspenso(this, barra, "actimprimir", "Imprimir", "pumimprimir", "Ctrl+I");
  QAction* email = suspenso(this, barra, "actemail", "email", "pumemail", nullptr);
  struct Relatorio {
    const char* acao;
    const char* titulo;
    std::int32_t cdreport;
    bool email;
  };
  ligar("actImprimirModoTexto", "Imprimir Modo Texto", 0, [] {});
  imprimir->menu()->addAction(findChild<QAction*>("actImprimirModoTexto"));
  for (const Relatorio& r : {Relatorio{"actimprimirmodotexto2", "550 - Modo Texto 2", 550, false},
                             Relatorio{"actimprimirorcamento", "Orçamento", 303, false},
                             Relatorio{"actimprimirpedidovenda", "309 - Venda", 309, false},
                             Relatorio{"actimprimirVendasimples", "312 - Venda Simples", 312, false},
                             Relatorio{"actimprimirordemproducao", "503 - Ordem Produção", 503, false},
                             Relatorio{"actemailorcamento", "Orçamento", 303, true},
                             Relatorio{"actemailpedidovenda", "Venda", 309, true},
                             Relatorio{"actemailvendasimples", "Venda Simples", 312, true}}) {
    // The loop's row belongs to a temporary list, so the handler keeps copies of the number and
    // the flag. Number 303 occurs twice: with `false` it goes to the print menu and calls
    // Imprimir(303), with `true` to the e-mail menu and calls EnviarEmail(303).
    const std::int32_t cd = r.cdreport;
    const bool porEmail = r.email;
    QAction* a = ligar(r.acao, r.titulo, 0, [this, cd, porEmail] {
      if (porEmail) regras_->EnviarEmail(cd);
      else regras_->Imprimir(cd);
    });
    (porEmail ? email : imprimir)->menu()->addAction(a);
  }
  // The same action object sits in the print menu and in this bar, so the setVisible in
  // exibirOrdProducao shows or hides both at once.
  if (QToolBar* tbop = findChild<QToolBar*>("tbordproducao"))
    tbop->addAction(findChild<QAction*>("actimprimirordemproducao"));
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qryitpedido", *qryitpedido_);
  // The user reports of the form, by its number in the form register.
  const std::int32_t cdform = reports::TMenuRelat::CodigoFormulario(objectName().toStdString());
  // `cdform` was looked up by objectName(), so the form must have its name before criarAcoes runs.
  // Both calls take the same number, which keeps the print and e-mail menus on the same form's
  // reports.
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioForm("", imprimir, cdform, "pedido", this);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail("email", email, cdform, "pedido", qry_.get());

  // "Gerar Nota": the invoice screens' dialog, once they installed it.
  QAction* nota = ligar("actGerarSaida", "Gerar Nota", 0, [this] { regras_->GerarNota(); });
  nota->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
  nota->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Begins disabled, and a disabled action ignores its shortcut too, so Ctrl+G does nothing until
  // the action is enabled.
  nota->setEnabled(false);
  barra->addAction(nota);

  // "Opções".
  QAction* opcoes = criarOpcoes({
      {"Arquivo(s)", "actarquivo",
       [this] {
         // The order is read at the click, not when the menu is built. A 0 from pedidoMostrado
         // skips the dialog.
         if (const std::int64_t c = pedidoMostrado()) ui::view::Tfrmdlgarquivo::Executar("pedido", std::to_string(c), "arquivo");
       }},
      {"Distribuir", "actDistribuir", [this] { regras_->Distribuir(); }},
      {"Gerar Requisição", "actGerarRequisicao", [this] { regras_->GerarRequisicaoPedido(); }},
      {"Grade", "actdetail", [this] { tbv_->view()->setFocus(); }},
      {"Importar Itens de Pedido da PAVO", "actimportaritpedidopavo", [this] { regras_->ImportarItensPavo(); }},
      {"Log", "actlog",
       [this] {
         if (const std::int64_t c = pedidoMostrado()) ui::view::Tfrmdlttabela::ExibirTabela("pedido", c, "logpedido");
       }},
  });
  // criarOpcoes creates this action from the entry above, so it is fetched by name to receive its
  // F8 shortcut.
  if (QAction* grade = findChild<QAction*>("actdetail")) {
    grade->setShortcut(QKeySequence(Qt::Key_F8));
    grade->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  QMenu* menu = opcoes->menu();
  QMenu* producao = menu->addMenu(QString::fromUtf8("Ordem Produção"));
  producao->menuAction()->setObjectName("actordproducao");
  producao->addAction(ligar("actordproducaogerar", "Gerar Ordem Produção", 0, [this] {
    // Takes the item focused at the click and passes a list of one. An item without a code is
    // skipped, since the production order is requested by that code.
    db::Query& i = *qryitpedido_;
    if (i.active() && !i.isEmpty() && !i.field("cditpedido").isNull())
      regras_->GerarOrdemProducao({i.field("cditpedido").asInt64()});
  }));
  producao->addAction(ligar("actordproducaogerartodas", "Gerar todas as ordens de produção", 0,
                            [this] { regras_->GerarOrdemProducao(itensDaGrade(false)); }));
  // The trigger handler is empty on purpose: the work hangs on `toggled` below, which also fires
  // when code calls setChecked with a new state. `triggered` would miss that case.
  QAction* exibirop = ligar("actexibirordproducao", "Exibir Ordem Produção", 0, [] {});
  exibirop->setCheckable(true);
  connect(exibirop, &QAction::toggled, this, [this](bool on) { exibirOrdProducao(on); });
  producao->addAction(exibirop);
  producao->addAction(ligar("actgerarrim", "Gerar Requisição Material", 0, [this] { regras_->GerarRequisicaoMaterial(); }));
  // "Status": the statuses the company shows, in their order.
  QMenu* status = menu->addMenu(QStringLiteral("Status"));
  status->setObjectName("mnustatus");
  {
    // The statuses are read once, while the form is built. A status added to the table afterwards
    // appears in the next form created, not in this one.
    db::Query q(session().confire());
    q.setSql("select cdstpedido, nmstpedido from stpedido where boexibir='S' and cdempresa=:e order by nuordem");
    q.setParam("e", session().cdempresa());
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      // Columns are read by position, so the order of the select list matters: 0 is the code, 1
      // the caption. The code is copied into the handler because `q` is gone by the time of a
      // click. Code 3 gives the action name "actstpedido3".
      const auto cd = static_cast<std::int32_t>(q.field(0).asInt64());
      QAction* a = status->addAction(QString::fromStdString(q.field(1).asString()));
      a->setObjectName(QString::fromStdString("actstpedido" + std::to_string(cd)));
      a->setToolTip(QString::number(cd));
      connect(a, &QAction::triggered, this, [this, cd] { ui::view::acao(this, [this, cd] { regras_->MudarStatusPedido(cd); }); });
    }
  }

  // The item options; each of the three closes shows while the focused row offers it.
  QToolBar* itens = findChild<QToolBar*>("itpedido");
  // Owned by the form rather than by the item bar, which may not be found. The actions then still
  // exist and can still be reached by name.
  auto* opcoesItem = new QMenu(this);
  opcoesItem->setObjectName("pumopcoesitem");
  for (QAction* a : {ligar("actitdeclinar", "Declinar", 0, [this] { regras_->Declinar(); }),
                     ligar("actitreabrir", "Reabrir", 0, [this] { regras_->Reabrir(); }),
                     ligar("actitatendido", "Atendido", 0, [this] { regras_->Atendido(); })})
    opcoesItem->addAction(a);
  // "Exibir": optional item columns; each toggle's state is kept for the user
  // (the record form base checks them again when the form is created).
  QMenu* exibir = opcoesItem->addMenu(QString::fromUtf8("Exibir"));
  // One toggle can drive several columns: "vldesconto;prdesconto" shows or hides the value and the
  // percentage together.
  struct Alternancia {
    const char* acao;
    const char* texto;
    const char* colunas;  // ";"-separated
  };
  for (const Alternancia& t : std::vector<Alternancia>{
           {"actexibiracrescimo", "Acréscimo", "vlacrescimo;pracrescimo"},
           {"actexibirPFCPST", "% FCP ST", "pfcpst"},
           {"actexibircdordproducao", "Cód Ord Produção", "cdordproducao"},
           {"actexibirdesconto", "Desconto", "vldesconto;prdesconto"},
           {"actexibirdsdesenhoposicao", "Posição do Desenho", "dsdesenhoposicao"},
           {"actexibirdsobservacaoproduto", "Observação do Produto", "dsobservacaoproduto"},
           {"actexibirdsproduto", "Descrição produto", "dsproduto"},
           {"actexibirdstag2", "Tag 2", "dstag2"},
           {"actexibirdtrevisao", "Dt Revisão", "dtrevisao"},
           {"actexibirvlfrete", "Frete", "vlfrete"},
           {"actexibirnmstordproducao", "Status Ord Produção", "nmstordproducao"},
           {"actexibirnmtpitem", "Tipo Item", "nmtpitem"},
           {"actexibirnmtpproduto", "Tipo de Produto", "nmtpproduto"},
           {"actexibirnuclfiscal", "NCM", "nuclfiscal"},
           {"actexibirnurevisao", "Nº Revisão", "nurevisao"},
           {"actexibirnusticms", "ST ICMS", "nusticms"},
           {"actexibirpsbruto", "Peso Bruto", "psbruto"},
           {"actexibirpsliquido", "Peso Líquido", "psliquido"},
           {"actexibirqtconferencia", "Qtd Conferência", "qtconferencia"},
           {"actexibirqtdisponivel", "Qtd Disponível", "qtdisponivel"},
           {"actexibirqtestoque", "Qtd Estoque", "qtestoque"},
           {"actexibirqtpeca", "Qtd Peça", "qtpeca"},
           {"actexibirqtpeso", "Qtd Peso", "qtpeso"},
           {"actexibircdtprevisaocomercial", "Tipo Revisão Comercial", "cdtprevisaocomercial"},
           {"actexibircdunidade", "Unidade Comercial", "cdunidade"},
           {"actexibirunidade2", "Unidade 2", "nmunidade2"},
           {"actexibirunidade", "Unidade", "nmunidade"},
           {"actexibirvlprazo", "Valor Prazo", "vlprazo"},
           {"actexibirvltotalprazo", "Valor Total Prazo", "vltotalprazo"}}) {
    QAction* a = exibir->addAction(QString::fromUtf8(t.texto));
    a->setObjectName(t.acao);
    a->setCheckable(true);
    // The column list travels with the action as a property, and aplicarAlternancia reads it back
    // from there. Both places must use the same property name and separator.
    a->setProperty("coluna", QString::fromUtf8(t.colunas));
    addAction(a);
    // `triggered` fires for the user's click but not for setChecked, so a state restored by code
    // isn't written back. It also means setChecked alone moves no column: that needs a call to
    // aplicarAlternancia.
    connect(a, &QAction::triggered, this, [this, a](bool) {
      // The columns change first and outside ui::view::acao, so the grid matches the check before
      // the state is stored.
      aplicarAlternancia(a);
      ui::view::acao(this, [this, a] { documento::salvarMarcada(this, a); });
    });
  }
  // "Alterar Status Ord Produção": one entry per production-order status, for
  // the selected rows.
  QMenu* statusop = opcoesItem->addMenu(QString::fromUtf8("Alterar Status Ord Produção"));
  statusop->menuAction()->setObjectName("actalterarstordproducao");
  {
    // Unlike the order statuses above, this list has no company filter and is ordered by code.
    db::Query q(session().confire());
    q.setSql("select cdstordproducao, nmstordproducao from stordproducao order by cdstordproducao");
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const auto cd = static_cast<std::int32_t>(q.field(0).asInt64());
      QAction* a = statusop->addAction(QString::fromStdString(q.field(1).asString()));
      a->setObjectName(QString::fromStdString("actmudarstordproducao" + std::to_string(cd)));
      a->setToolTip(QString::number(cd));
      connect(a, &QAction::triggered, this, [this, cd] {
        // The rows are collected at the click, so the change applies to the selection of that
        // moment, or to the focused row when there is none.
        ui::view::acao(this, [this, cd] { regras_->MudarStatusOrdProducao(cd, itensDaGrade(true)); });
      });
    }
  }
  QAction* altura = ligar("actalturaautomatica", "Altura Automática", 0, [] {});
  altura->setCheckable(true);
  // Checking wraps the text and fits the height of the rows present at that moment. Unchecking
  // stops the wrapping and lets the user drag the row heights.
  connect(altura, &QAction::toggled, this, [this](bool on) {
    tbv_->view()->setWordWrap(on);
    if (on) tbv_->view()->resizeRowsToContents();
    else tbv_->view()->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  });
  opcoesItem->addAction(altura);
  opcoesItem->addAction(ligar("actGerarEntradaProdutoAcabado", "Gerar entrada de estoque do Produto", 0, [this] {
    // The controller prepares the entry before the dialog opens, because the dialog needs its
    // quantity. An empty result ends the command without asking for anything.
    const std::optional<TControllerFormPedido::EntradaProduto> e = regras_->PrepararEntradaProdutoAcabado();
    if (!e) return;
    core::Date data;
    // The item's quantity is the proposal and the dialog's value is what gets posted: with
    // `qtitem` 12 and 10 typed over it, the entry is made with 10. A false return from the dialog
    // leaves before anything is generated.
    double qt = e->qtitem;
    std::string obs;
    core::Currency vl;
    if (!ui::view::Tfrmdlgdatabalanco::dlgdataqtitem(data, qt, obs, vl)) return;
    regras_->GerarEntradaProdutoAcabado(*e, data, qt, vl, obs);
  }));
  // The quotation-item search opens for the current item's product and the
  // order's customer.
  opcoesItem->addAction(ligar("actvincularorcamento", "Vincular Orçamento", 0, [this] {
    db::Query& i = *qryitpedido_;
    if (!i.active() || i.isEmpty()) return;
    // A null product or customer is passed to the search as 0. The search's own 0 means nothing
    // was chosen, and the item is then left as it is.
    const std::int64_t produto = i.field("cdproduto").isNull() ? 0 : i.field("cdproduto").asInt64();
    const std::int64_t cliente = qry_->field("cdcliente").isNull() ? 0 : qry_->field("cdcliente").asInt64();
    const std::int64_t c = ui::view::LocalizarItemOrcamento(produto, cliente);
    if (c != 0) regras_->VincularOrcamento(static_cast<std::int32_t>(c));
  }));
  opcoesItem->addAction(ligar("actdesvincularorcamento", "Desvincular Orçamento", 0, [this] { regras_->DesvincularOrcamento(); }));
  // The quotation items collected in the multi-select quotation search of the
  // order's customer.
  QAction* orcamentoItens = ligar("actorcamentoitens", "Orçamento", 0, [this] {
    // Checks that the header is open and has a row before reading the customer, as this action can
    // also be triggered from the grid through buscarColunaItem. Without a customer the search gets
    // 0.
    const std::int64_t cliente =
        qry_->active() && !qry_->isEmpty() && !qry_->field("cdcliente").isNull() ? qry_->field("cdcliente").asInt64() : 0;
    std::vector<std::int64_t> itens;
    std::string cdorcamento;
    ui::view::LocalizarOrcamentosMultiplos(itens, cdorcamento, cliente);
    if (itens.empty()) return;
    // The search collects 64-bit codes and the controller takes 32-bit ones, so the list is copied
    // element by element into the narrower type.
    regras_->ImportarItensOrcamento(std::vector<std::int32_t>(itens.begin(), itens.end()));
  });
  // Only the placing on the bar depends on finding it; the menu and its actions are built above
  // either way.
  if (itens) {
    itens->addAction(orcamentoItens);
    auto* b = new QToolButton(itens);
    b->setText(QString::fromUtf8("Opções"));
    b->setObjectName("btnopcoesitem");
    b->setMenu(opcoesItem);
    b->setPopupMode(QToolButton::InstantPopup);
    itens->addWidget(b);
  }

  // The delivery address: from one of the customer's, or by its postal code.
  if (QToolBar* entrega = findChild<QToolBar*>("tbentrega")) {
    entrega->addAction(ligar("actlocalizarentrega", "Localizar Endereço de Entrega do Cliente", 0, [this] {
      // Without a customer there are no addresses to offer, so the dialog isn't opened. An empty
      // answer must be filtered out before the conversion, because std::stoi throws on empty text.
      if (qry_->field("cdcliente").isNull()) return;
      const std::string cd = masterdata::view::SelecionarEnderecoEntrega(qry_->field("cdcliente").asString(), this);
      if (!cd.empty()) regras_->AtribuirEnderecoEntrega(std::stoi(cd));
    }));
    entrega->addAction(ligar("actenderecocep", "Buscar endereço CEP no Site dos Correios", 0,
                             [this] { regras_->BuscarEnderecoCep(); }));
  }
  // "Inserir" beside the contact: a new contact of the customer.
  if (QAction* inserir = findChild<QAction*>("actinserircontato"))
    connect(inserir, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        // The controller receives the dialog as a function, so it can decide whether and for which
        // customer to open it without knowing the window. The function returns the new contact's
        // code, or an empty string when none was created.
        regras_->InserirContato([](const std::string& cdcliente) {
          std::string codigo;
          if (!ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", cdcliente, codigo, true, false))
            return std::string();
          return codigo;
        });
      });
    });

  // The lot grid shows the lots of the focused item; the lot rows of every
  // item stay in the dataset, so the save's lot check sees them all. The
  // production-order list follows the item while it is shown.
  qryitpedido_->afterScroll = [this](db::Dataset& i) {
    regras_->aplicarAcoesItem();
    // The code is captured by value, so each move to another item installs a new filter. With item
    // 70 focused, lot rows of 70 show and those of 71 are hidden but remain in the dataset. -1
    // stands for an item without a code; lot rows with a null code are hidden in every case.
    const std::int64_t cd =
        i.active() && !i.isEmpty() && !i.field("cditpedido").isNull() ? i.field("cditpedido").asInt64() : -1;
    tbvitlotepedido_->model().setBaseFilter([cd](const db::Dataset& d) {
      return !d.field("cditpedido").isNull() && d.field("cditpedido").asInt64() == cd;
    });
    abrirOrdensProducaoItem();
    lotesDoItem();
  };
  // As the header's state changes: "Gerar Nota" only for an order shown (not
  // edited), "Inserir" of the contact only while editing, the production-order
  // submenu only while nothing is being edited.
  auto* estado = new widgets::DatasetLink(*qry_, this);
  connect(estado, &widgets::DatasetLink::stateChanged, this, [this] {
    // This handler only ever switches "Gerar Nota" off, on entering edit. The contact's "Inserir"
    // and the production-order submenu follow the state in both directions.
    const bool editando = qry_->editing();
    if (editando) tela().setEnabled("actGerarSaida", false);
    tela().setEnabled("actinserircontato", editando);
    if (QAction* op = findChild<QAction*>("actordproducao"))
      op->setEnabled(!editando);
  });
  // The lot grid shows for a medicine's row only, also as its product is typed.
  auto* medicamento = new widgets::DatasetLink(*qryitpedido_, "bomedicamento", this);
  connect(medicamento, &widgets::DatasetLink::fieldChanged, this, [this](int) { lotesDoItem(); });
  // Neither handler has run yet at this point, so the first state is set by hand: with no item
  // loaded, the lot grid and its bar start hidden.
  lotesDoItem();
}

// Shows the lot grid and its bar for an item flagged "S" in `bomedicamento`, then reloads the lots
// offered for its product. It runs on each item scroll and on each change of that flag, so it must
// cope with a closed, empty or half-filled item dataset.
void TfrmPedido::lotesDoItem() {
  db::Query& i = *qryitpedido_;
  // The order of the tests matters: the field is read only once the dataset is known to be open,
  // to have a row and to contain that field.
  const bool medicamento = i.active() && !i.isEmpty() && i.hasField("bomedicamento") &&
                           !i.field("bomedicamento").isNull() && i.field("bomedicamento").asString() == "S";
  tbvitlotepedido_->setVisible(medicamento);
  if (QToolBar* t = findChild<QToolBar*>("itlotepedido")) t->setVisible(medicamento);
  if (!medicamento || i.field("cdproduto").isNull()) return;
  db::Query& l = *qryitlote_;
  l.close();
  // The text is rebuilt for each product, with the query closed first. For company 1 and product
  // 15 it ends in "CDEMPRESA=1 AND CDPRODUTO=15". Lots with zero stock aren't offered.
  l.setSql("SELECT CDITLOTE,NULOTE,QTESTOQUE,DTVALIDADE,DTFABRICACAO FROM ITLOTE WHERE QTESTOQUE > 0 AND CDEMPRESA=" +
           std::to_string(session().cdempresa()) + " " + "AND CDPRODUTO=" +
           std::to_string(i.field("cdproduto").asInt64()));
  l.open();
}

// Turns the current cell's column into a field name and chooses the search by that name. Columns
// without a search fall through all the branches and do nothing.
void TfrmPedido::buscarColunaItem() {
  const QModelIndex atual = tbv_->view()->currentIndex();
  const auto& colunas = tbv_->columns();
  std::string campo;
  // isValid comes first because an invalid index has column -1, which the cast to an unsigned type
  // would turn into a huge number.
  if (atual.isValid() && static_cast<std::size_t>(atual.column()) < colunas.size())
    campo = colunas[static_cast<std::size_t>(atual.column())].field;
  else if (tbv_->model().rowCount() == 0)
    campo = "cddigitado";  // a grid without rows has no cell: its search starts the first row
  else
    return;
  if (campo == "cdorcamento") {
    // Goes through the action instead of calling the search, so a disabled "Orçamento" stays
    // unavailable from the grid as well. This happens before the editing test below, which
    // therefore doesn't apply to it.
    if (QAction* a = findChild<QAction*>("actorcamentoitens"); a && a->isEnabled()) a->trigger();
    return;
  }
  // The item rows change only while the order is inserted or edited.
  db::Query& i = *qryitpedido_;
  if (!qry_->editing() || !i.active()) return;
  if (campo == "cddigitado") {
    // On a grid without rows the chosen product starts the first one.
    const bool semLinha = i.state() == db::Dataset::State::Browse && i.isEmpty();
    // `semLinha` is worked out before the append, which ends the very condition it tests. It then
    // remembers that this call started the row, so that only such a row may be cancelled.
    if (semLinha) i.append();
    // Closing the search without a product takes back the row started above, so no blank item
    // remains. The state is tested again because only a row still being inserted can be dropped
    // this way; a row that existed before the search is never cancelled here.
    if (ui::TRegistro::ButtonEditProduto("pedido", i, false).empty() && semLinha && i.state() == db::Dataset::State::Insert)
      i.cancel();
  } else if (i.isEmpty() && i.state() == db::Dataset::State::Browse) {
    // The remaining searches write into the current item, so without a row there is nothing for
    // them to fill. Only the product search may start one.
    return;
  } else if (campo == "cdcntcusto") {
    ui::TRegistro::ButtonEdit(i, "cntcusto", "nucntcusto", false);
  } else if (campo == "cdplconta") {
    ui::TRegistro::ButtonEdit(i, "plconta", "nuplconta", false);
  }
}

// The columns of a toggle follow its check.
void TfrmPedido::aplicarAlternancia(QAction* a) {
  // Splits the property at ";" and gives each named column the action's check state.
  std::string colunas = a->property("coluna").toString().toStdString();
  std::string c;
  // The added ";" makes the last name end like the others: "vldesconto;prdesconto" becomes
  // "vldesconto;prdesconto;" and yields both columns. Without it the last column, or a single one,
  // would never be applied. Empty pieces are skipped.
  for (char ch : colunas + ";") {
    if (ch != ';') {
      c += ch;
      continue;
    }
    if (!c.empty()) tbv_->setColumnVisible(c, a->isChecked());
    c.clear();
  }
}

// The production-order sub-page with its splitter; "503 - Ordem Produção"
// only while it shows and the order type prints it.
void TfrmPedido::exibirOrdProducao(bool sim) {
  // The sub-page belongs to order types with production orders: a toggle left
  // pressed under another type shows nothing.
  sim = sim && regras_->ftela.ftela.tppedido.boordproducao == "S";
  if (paginaOrdProducao_) paginaOrdProducao_->setVisible(sim);
  if (QAction* a = findChild<QAction*>("actimprimirordemproducao"))
    a->setVisible(sim && regras_->ftela.ftela.tppedido.boreportordemproducao == "S");
  // Called for hiding as well as for showing, since the method closes the list before it looks at
  // the toggle.
  abrirOrdensProducaoItem();
}

void TfrmPedido::abrirOrdensProducaoItem() {
  // Item scrolls also lead here, so the method has to accept being called while the query or the
  // sub-page doesn't exist.
  if (!qryordproducao_ || !paginaOrdProducao_) return;
  QAction* exibir = findChild<QAction*>("actexibirordproducao");
  db::Query& o = *qryordproducao_;
  // Closing comes before all the tests, so every early return leaves the list empty. Otherwise the
  // production orders of the previous item would stay on screen beside the new one.
  o.close();
  if (!exibir || !exibir->isChecked() || qry_->editing()) return;
  db::Query& i = *qryitpedido_;
  // An item without a code can have no production orders looked up, so the list stays closed.
  if (!i.active() || i.isEmpty() || i.field("cditpedido").isNull()) return;
  // The parameters are set while the query is closed, and the open that follows runs it with the
  // new item's code.
  o.setParam("CDEMPRESA", session().cdempresa());
  o.setParam("CDITPEDIDO", i.field("cditpedido").asInt64());
  o.open();
}

}  // namespace orvane::sales::view
