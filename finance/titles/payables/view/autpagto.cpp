/*
 * Shows one payable title with its settlements and runs the commands on it. The title query feeds
 * the bound fields, and each scroll of it goes through `registroMudou`, which refreshes the
 * document labels and reopens the settlement query for the current code. Commands take the title
 * from the controller, hand the work to models or dialogs, and those that change the title in
 * place reload it with `reabrir`. The constructor must create the queries before the fields and
 * grid that bind to them.
 */
#include "finance/titles/payables/view/autpagto.h"

#include "finance/titles/instalments/view/gerar_parcelamento.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/apportionment/view/rateio.h"
#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/bank/settlements/model/baixa.h"
#include "finance/titles/payables/controller/autpagto.h"
#include "finance/titles/payables/model/autpagto.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using C = TControllerFrmAutpagto;

// Holds the form that other code can reach as the active one. It returns a reference to the static
// pointer, so the constructor and destructor assign through it.
TfrmAutPagto*& TfrmAutPagto::ativo() {
  static TfrmAutPagto* f = nullptr;
  return f;
}

TfrmAutPagto::TfrmAutPagto(QWidget* owner) : TfrmTitulo(owner, "frmautpagto", "Contas a Pagar") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(C::SqlAutpagto());
  qry_->setUpdateTable("autpagto");
  qrybaixa_ = std::make_unique<db::Query>(con);
  TelaAutpagto t;
  // The controller shows and hides things by name through this hook. A widget with that object
  // name is tried first, then an action; a name that matches neither is ignored. Renaming a
  // control here therefore cuts it off from the controller's rules.
  t.mostrar = [this](const std::string& nome, bool visivel) {
    if (QWidget* w = findChild<QWidget*>(QString::fromStdString(nome))) mostrarCampo(w, visivel);
    else if (QAction* a = acao(nome)) a->setVisible(visivel);
  };
  t.pagina = [this](const std::string& p, bool visivel) { paginaVisivel(p, visivel); };
  ctl_ = std::make_unique<C>(*qry_, tela(), std::move(t));

  // Actions and fields must exist before the title is opened and the controller links its fields,
  // since the hooks above find them by name.
  criarAcoes();
  criarCampos();
  abrirTitulo(*qry_, *ctl_, "autpagto", C::Exibe());
  ctl_->LigarCampos();
  // Moving to another record refreshes whatever is not bound to the title query: labels, tooltip
  // and settlements.
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  ligarAcoesTitulo([this] { actSalvarExecute(); }, [this] {
    ctl_->Liberar();
    ctl_->AplicarEmpresa();
  });
  registrarUso(this);
  concluir();
  // The first form alive keeps the place; a second one opened meanwhile does not replace it.
  if (!ativo()) ativo() = this;
}

TfrmAutPagto::~TfrmAutPagto() {
  // Only the registered form clears the pointer, so closing a second form leaves the first one
  // registered.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmAutPagto::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Builds the toolbar and its menus. Each action gets an object name, by which `acao(nome)` and the
// controller's visibility hook can find it, and a handler that calls one of the methods below.
void TfrmAutPagto::criarAcoes() {
  QToolBar* tb = barraRegistro();
  tb->addAction(novaAcao(nullptr, "actcopiar", "Copiar", 2, [this] { actCopiarExecute(); }));
  auto [actimprimir, mimprimir] = botaoMenu("actimprimir", "Imprimir");
  novaAcao(mimprimir, "actimprimirmatricial", "Matricial", 2, [this] { this->imprimir(567); });
  novaAcao(mimprimir, "actimprimirrecibo", "542 - Recibo", 2, [this] { this->imprimir(542); });
  novaAcao(mimprimir, "actimprimirautorizacao", "500 - Autorização Pagamento", 2, [this] { this->imprimir(500); });
  // The title query is given the name "qry" before the user's own reports are added to the print
  // menu with that same query.
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", actimprimir, 40, "autpagto", qry_.get());
  tb->addAction(novaAcao(nullptr, "actbaixa", "Baixar", 0, [this] { actBaixaExecute(); }));
  auto [opcoes, mopcoes] = botaoMenu("actopcoes", "Opções");
  (void)opcoes;
  // The six approval entries differ only in the member function they pass to `aprovacao`, which
  // does the checking and the reload for all of them.
  novaAcao(mopcoes, "actaprovar", "Aprovar Pagamento", 0, [this] { aprovacao(&TAutPagto::Aprovar); });
  novaAcao(mopcoes, "actaprovarfinanceiro", "Aprovar Pagamento Financeiro", 0,
       [this] { aprovacao(&TAutPagto::AprovarFinanceiro); });
  novaAcao(mopcoes, "actaprovarautpagto", "Aprovar Contas a Pagar", 0, [this] { aprovacao(&TAutPagto::AprovarAutpagto); });
  novaAcao(mopcoes, "actarquivo", "Arquivo(s)", 2, [this] { actArquivoExecute(); });
  novaAcao(mopcoes, "actdesaprovar", "Desaprovar Pagamento", 0, [this] { aprovacao(&TAutPagto::Desaprovar); });
  novaAcao(mopcoes, "actdesaprovarfinanceiro", "Desaprovar Pagamento Financeiro", 0,
       [this] { aprovacao(&TAutPagto::DesaprovarFinanceiro); });
  novaAcao(mopcoes, "actdesaprovarautpagto", "Desaprovar Contas a Pagar", 0,
       [this] { aprovacao(&TAutPagto::DesaprovarAutpagto); });
  novaAcao(mopcoes, "actencontrocontas", "Encontro Contas", 0, [this] { actEncontroContasExecute(); });
  novaAcao(mopcoes, "actparcelamento", "Parcelamento", 0, [this] { actParcelamentoExecute(); });
  novaAcao(mopcoes, "actrateio", "Rateio", 0, [this] { actRateioExecute(); });
  novaAcao(mopcoes, "actvisualizaraprovacao", "Visualizar Aprovação Pagamento", 0,
       [this] { actVisualizarAprovacaoExecute(); });
  // "Fechar" ends the bar, after the title's own actions.
  if (QAction* fechar = acao("actfechar")) {
    // Taking the action out and adding it again moves it to the end. It already exists at this
    // point, so a plain creation order would leave it before the actions added above.
    tb->removeAction(fechar);
    tb->addAction(fechar);
  }
}

// Builds the header pairs and the pages. Controls are bound to columns of the title query by name,
// so a field name here must match a column of that query; only the settlement grid reads the
// second query.
void TfrmAutPagto::criarCampos() {
  db::Dataset& ds = *qry_;
  const Cabecalho cab = criarCabecalho(C::Exibe().c_str());
  // Places a caption and its control in neighbouring grid columns: column 2 puts the caption in 2
  // and the control in 3. The buddy link ties the caption to its control.
  auto par = [&](const char* rotulo, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
    return l;
  };
  par("Dt Emissão", dataEdit(ds, "dtemissao", this), 1, 2);
  par("Dt Vencimento", dataEdit(ds, "dtvencimento", this), 1, 4);
  par("Dt Prorrogação", dataEdit(ds, "dtprorrogacao", this), 2, 0);
  par("Dt Entrada", dataEdit(ds, "dtentrada", this), 2, 2);
  par("Tipo de Cobrança", lookup(ds, "cdtpcobranca", "tpcobranca", this), 2, 4);
  par("Tipo de Pagamento", lookup(ds, "cdtpag", "tpag", this), 3, 0);

  QTabWidget* pgc = criarPaginas();
  auto pagina = [&](const char* nome, const char* titulo) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
    return w;
  };
  // "Baixa" first: the title's data, values and settlements.
  {
    QWidget* p = pagina("tbsbaixa", "Baixa");
    auto* l = new QVBoxLayout(p);
    auto* linha = new QHBoxLayout;
    Grade g = grupo("Dados", "gbxdados", p);
    g.par("Histórico", campo(ds, "dshistorico", g.dono), 2);
    QWidget* fornecedor = codigoBusca(ds, "cdfornecedor", g.dono, buscaTabela(ds, "fornecedor"));
    g.par("Fornecedor", fornecedor);
    // The supplier's caption is created inside `g.par`, so it is found afterwards as the label
    // whose buddy is the supplier field, and then given a name of its own.
    for (QLabel* lr : g.dono->findChildren<QLabel*>())
      if (lr->buddy() == fornecedor) {
        lblfornecedor_ = lr;
        lr->setObjectName("lblfornecedor");
      }
    QWidget* nome = somenteLeitura(campo(ds, "nmfornecedor", g.dono));
    g.par("", nome);
    // The name is read-only, so a double click is free to open the supplier's record. Returning
    // true marks the event as handled; other events return false and go on to the widget.
    aoEvento(nome, [this](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this] { abrirTabela("fornecedor", inteiro(*qry_, "cdfornecedor")); });
      return true;
    });
    lbldocumento_ = new QLabel(g.dono);
    lbldocumento_->setObjectName("lbldocumento");
    lblnudocumento_ = new QLabel(g.dono);
    lblnudocumento_->setObjectName("lblnudocumento");
    g.par("", lbldocumento_);
    g.par("", lblnudocumento_);
    aoEvento(lblnudocumento_, [this](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this] {
        // A title with a purchase entry opens that entry; otherwise the sale code is used.
        if (inteiro(*qry_, "cdentrada") > 0) abrirTabela("entrada", inteiro(*qry_, "cdentrada"));
        else abrirTabela("saida", inteiro(*qry_, "cdsaida"));
      });
      return true;
    });
    g.par("Pl Contas", nivelBusca(ds, "nuplconta", "plconta", 2, g.dono));
    g.par("", somenteLeitura(campo(ds, "nmplconta", g.dono)));
    g.par("Cnt Custo", nivelBusca(ds, "nucntcusto", "cntcusto", 0, g.dono));
    g.par("", somenteLeitura(campo(ds, "nmcntcusto", g.dono)));
    g.par("Funcionário", codigoBusca(ds, "cdfuncionario", g.dono, buscaTabela(ds, "funcionario")));
    QWidget* funcionario = somenteLeitura(campo(ds, "nmfuncionario", g.dono));
    g.par("", funcionario);
    aoEvento(funcionario, [this](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this] { abrirTabela("funcionario", inteiro(*qry_, "cdfuncionario")); });
      return true;
    });
    g.par("Qtd Hora", campo(ds, "qthora", g.dono));
    g.par("Conta", lookup(ds, "cdconta", "conta", g.dono));
    // A payable moves money out: only the movements of debit nature are offered.
    QWidget* movimentacao = nullptr;
    // The shared data source belongs to the main data module, so it is used only when that module
    // exists; without it the combo comes from the general lookup. Both carry the same field, and
    // the combo built here is named by hand so that it can be found by name.
    if (persistence::hasDtmmain()) {
      movimentacao = new widgets::DbLookupCombo(ds, "cdmovimentacao",
                                                persistence::dtmmain().RetornarDataSourceTabela("movimentacaocaixaS"),
                                                "cdmovimentacao", "nmmovimentacao", g.dono);
      movimentacao->setObjectName("cdmovimentacao");
    } else {
      movimentacao = lookup(ds, "cdmovimentacao", "movimentacao", g.dono);
    }
    g.par("Movimentação", movimentacao);
    // The accounts and the employee are shown by company settings: hidden, they leave no hole.
    fecharBuracos(g);
    // The room the values' group leaves below the pairs stays under the last one.
    g.g->setRowStretch(g.g->rowCount(), 1);
    linha->addWidget(g.dono, 2);
    Grade v = grupo("Valores", "gbxvalores", p);
    v.par("Original", valor(ds, "vlautpagto", v.dono));
    v.par("Mora Mensal", valor(ds, "prmoradiaria", v.dono));
    for (auto [c, r] : {std::pair{"vlsaldo", "Saldo"}, {"vldevolucao", "Devolução"}, {"vlabatimento", "Abatimento"},
                        {"vldesconto", "Desconto"}, {"vlmulta", "Multa"}, {"vljuros", "Juro"}, {"prmulta", "% Multa"},
                        {"vltaxa", "Taxa"}, {"vlbaixa", "Baixa"}, {"vlrecebido", "Tot. Pagamento.:"}}) {
      QWidget* w = nullptr;
      // The column prefix picks the editor: "vlsaldo" gets the currency mask, while "prmulta" is a
      // rate and takes the plain value field. Both end up read-only.
      if (core::startsWith(c, "vl")) {
        // The amounts the settlements wrote, shown as money.
        auto* valor = new widgets::DbNumberEdit(ds, c, v.dono);
        valor->setObjectName(c);
        valor->setMask("R$ ###,##0.00");
        // The width is measured from a sample amount in the current font, so it follows the font's
        // size.
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(QStringLiteral("R$ 99.999,99")) + 8);
        w = valor;
      } else {
        w = valor(ds, c, v.dono);  // the fine's rate
      }
      v.par(r, somenteLeitura(w));
    }
    linha->addWidget(v.dono, 1);
    Grade b = grupo("Baixa", "gbxbaixa", p);
    b.par("Data", somenteLeitura(dataEdit(ds, "dtbaixa", b.dono)));
    QWidget* usuario = campo(ds, "nmusuario", b.dono);
    // Sized to hold a typical long user name, measured in the current font with a small margin.
    usuario->setMinimumWidth(usuario->fontMetrics().horizontalAdvance(QStringLiteral("ADMINISTRADOR")) + 12);
    b.par("Usuário", somenteLeitura(usuario));
    linha->addWidget(b.dono, 1);
    l->addLayout(linha);
    QToolBar* barra = barraBaixa(p, {{"actajustarbaixa", "Ajustar Baixa", [this] { actAjustarBaixaExecute(); }},
                                     {"actexcluirbaixa", "Excluir baixa", [this] { actExcluirBaixaExecute(); }}});
    l->addWidget(barra);
    grdbaixa_ = new widgets::DataGrid(*qrybaixa_, p);
    grdbaixa_->setObjectName("grdbaixa");
    // Settlements are not edited in the grid; they change through the toolbar commands, which then
    // reload the title.
    grdbaixa_->setReadOnly(true);
    grdbaixa_->setInteraction(&session().interaction());
    std::vector<widgets::Column> cols;
    for (auto [f, c] :
         {std::pair{"BOCONCILIADO", "Conciliado"}, {"CDMOVBANCARIO", "Mov Bancário"}, {"DTBAIXA", "Data"},
          {"NMMOVIMENTACAO", "Movimentação"}, {"DSHISTORICO", "Histórico"}, {"NMCONTA", "Conta"},
          {"CDADNTFORNECEDOR", "Cód Adiantamento"}, {"DTEMISSAO", "Emissão"}, {"NUDUPLICATA", "Contas a Receber"},
          {"VLMULTA", "Multa"}, {"VLCAMBIALPOSITIVO", "Var. Cambial (+)"}, {"VLTAXA", "Taxa"}, {"VLJURO", "Juros"},
          {"VLBAIXA", "Baixa"}, {"VLDESCONTO", "Desconto"}, {"VLABATIMENTO", "Abatimento"}, {"VLDEVOLUCAO", "Devolução"},
          {"VLCAMBIALNEGATIVO", "Var. Cambial (-)"}, {"VLTARIFA", "Tarifa"}, {"VLLIQUIDO", "Líquido"}})
      cols.push_back(coluna(f, c, true));
    grdbaixa_->setColumns(cols);
    l->addWidget(grdbaixa_, 1);
    // The column that was activated decides what opens: the bank movement, the receivable or the
    // supplier advance of that settlement. Other columns do nothing. The field name is lowered
    // first because the columns are declared in capitals.
    connect(grdbaixa_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        const QModelIndex i = grdbaixa_->view()->currentIndex();
        if (!i.isValid()) return;
        const std::string c = core::lowerAscii(grdbaixa_->model().column(i.column()).field);
        if (c == "cdmovbancario") abrirTabela("movbancario", inteiro(*qrybaixa_, "cdmovbancario"));
        else if (c == "nuduplicata") abrirTabela("duplicata", inteiro(*qrybaixa_, "cdduplicata"));
        else if (c == "cdadntfornecedor") abrirTabela("adntfornecedor", inteiro(*qrybaixa_, "cdadntfornecedor"));
      });
    });
  }
  {
    QWidget* p = pagina("tbsaprovacao", "Aprovação");
    auto* l = new QVBoxLayout(p);
    // Each tuple gives a group's title, its timestamp column and its user column. The timestamp
    // also names the group box, so "tsautpagto" gives "gbxtsautpagto".
    for (auto [t, ts, u] : {std::tuple{"Aprovação", "tsaprovacao", "nmusuarioaprovacao"},
                            {"Aprovação Financeiro", "tsaprovacaofinanceiro", "nmusuarioaprovacaofinanceiro"},
                            {"Aprovação Contas a Pagar", "tsautpagto", "nmusuarioautpagto"}}) {
      Grade g = grupo(t, (std::string("gbx") + ts).c_str(), p);
      g.par("Data", somenteLeitura(campo(ds, ts, g.dono)));
      g.par("Usuário", somenteLeitura(campo(ds, u, g.dono)));
      l->addWidget(g.dono);
    }
    l->addStretch();
  }
  paginaF100(pgc, ds, true);
  {
    QWidget* p = pagina("tbsobservacao", "Observação");
    auto* l = new QVBoxLayout(p);
    l->addWidget(memo(ds, "dsobservacao", p));
  }
}

// Company settings are applied again each time the form is shown, then the first page is chosen
// and the labels and settlements are brought up to date.
void TfrmAutPagto::aoMostrar() {
  ctl_->AplicarEmpresa();
  mostrarPagina("Baixa");
  registroMudou();
}

void TfrmAutPagto::registroMudou() {
  const C::Atual a = ctl_->RegistroMudou();
  lbldocumento_->setText(QString::fromStdString(a.rotulo));
  lblnudocumento_->setText(QString::fromStdString(a.documento));
  if (QWidget* w = findChild<QWidget*>("nmfornecedor")) w->setToolTip(QString::fromStdString(a.hintFornecedor));
  // Closed before the checks below, so a title without a code, or one still being inserted, shows
  // an empty grid and not the settlements of the previous title.
  qrybaixa_->close();
  const std::int32_t cd = ctl_->codigoAtual();
  // A title being inserted has no settlements to read yet, so the query stays closed.
  if (cd <= 0 || qry_->state() == db::Dataset::State::Insert) return;
  qrybaixa_->setSql(C::SqlBaixa(cd));
  qrybaixa_->open();
}

void TfrmAutPagto::actSalvarExecute() { salvarTitulo(true); }

void TfrmAutPagto::actCopiarExecute() {
  const std::int32_t cd = ctl_->codigoAtual();
  if (cd == 0) return;
  // A nonzero result is the code of the copy, which takes the place of the current title on the
  // form; zero leaves the current one open.
  if (const std::int32_t copia = TControllerautpagto::Copiar(cd)) controlador().RegistroAbrir(copia);
}

void TfrmAutPagto::actBaixaExecute() {
  const std::int32_t cd = ctl_->codigoAtual();
  if (cd == 0) return;
  // Supplier advances are tried first. When this returns true the title is only reloaded, and the
  // ordinary settlement dialog does not open.
  if (TModelAdntfornecedor::check_adnt_fornecedor(cd)) {
    reabrir();
    return;
  }
  // The reload depends on the result, so a settlement that returns false leaves the form as it is.
  if (BaixarDocumento("autpagto", cd)) reabrir();
}

void TfrmAutPagto::actEncontroContasExecute() {
  const std::int32_t cd = ctl_->codigoAtual();
  if (cd == 0) return;
  if (BaixarEncontroContas("autpagto", cd)) reabrir();
}

void TfrmAutPagto::actExcluirBaixaExecute() {
  // Guards both a closed query, as on a new title, and an open one without rows, since the
  // settlement's code is read from the current row.
  if (!qrybaixa_->active() || qrybaixa_->isEmpty()) return;
  if (!session().interaction().confirm("Tem certeza que deseja excluir a baixa?")) return;
  // Deletes the settlement of the grid's current row, not all those of the title.
  if (TModelBaixa::ExcluirBaixa(static_cast<std::int32_t>(inteiro(*qrybaixa_, "cdbaixa")))) reabrir();
}

void TfrmAutPagto::actAjustarBaixaExecute() {
  const std::int32_t cd = ctl_->codigoAtual();
  if (cd == 0) return;
  TModelAutpagto::AjusteBaixa(cd);
  // Reloaded before the message, so the user already sees the adjusted totals when it appears.
  reabrir();
  session().interaction().inform("Contas a Pagar ajustada.");
}

void TfrmAutPagto::actParcelamentoExecute() {
  abrirParcelamento(TfrmdlgGerarParcelamentoAutpagto::GerarParcelamento(), "Parcelamento de contas a pagar gerado!");
}

void TfrmAutPagto::actRateioExecute() {
  const TAutPagto& a = ctl_->espelho();
  // Needs a saved title, and leaves out those that came from a purchase entry. The amount, account
  // and cost centre passed on are those of the controller's mirrored record.
  if (a.cdautpagto == 0 || a.cdentrada > 0) return;
  rateio("autpagto", a.cdautpagto, 2, a.vlautpagto, a.cdplconta, a.cdcntcusto);
}

void TfrmAutPagto::actVisualizarAprovacaoExecute() {
  const std::int32_t cd = ctl_->codigoAtual();
  if (cd != 0) ui::view::Tfrmdlttabela::ExibirTabela("autpagto", cd, "haprovacaoautpagto");
}

// Runs one approval step through a pointer to member, for example `&TAutPagto::Aprovar`. A title
// without a code is left alone, and the form reloads only when the step returns true.
void TfrmAutPagto::aprovacao(bool (TAutPagto::*passo)()) {
  TAutPagto& a = ctl_->espelho();
  if (a.cdautpagto == 0) return;
  if ((a.*passo)()) reabrir();
}

void TfrmAutPagto::imprimir(std::int32_t cdreport) {
  const std::int32_t cd = ctl_->codigoAtual();
  if (cd == 0) return;
  // The condition is joined to each report's own query, so it must use the table name known there:
  // this report takes the alias "a", the other two the full name "autpagto".
  if (cdreport == 567) {
    reports::TfrmPrint::print(cdreport, "where a.cdautpagto=" + core::formatInt(cd));
    return;
  }
  // The receipt and the authorisation keep to the session's company, as the
  // payables search gives them.
  reports::TfrmPrint::print(cdreport, "where autpagto.cdautpagto=" + core::formatInt(cd) + " and autpagto.cdempresa=" +
                                          core::formatInt(persistence::session().cdempresa()));
}

}  // namespace orvane::finance::view
