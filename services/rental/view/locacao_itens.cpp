// The rental form's items: the grid, its rules, the accessories and "Exibir".
#include "services/rental/view/locacao.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "session/classe/sessao.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "persistence/model/main.h"
#include "session/classe/abertura.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "session/rotina/numbermask.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "services/equipment/controller/equipamento.h"
#include "stock/products/controller/produto.h"
#include "services/rental/controller/baixarequisicao.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/locacao.h"
#include "services/rental/orm/locacao.h"
#include "services/rental/view/dialogo_baixarequisicao.h"
#include "services/rental/view/dialogo_locacaodevolucao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/record/view/frm.h"

#include "services/rental/view/locacao_interno.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;
using namespace locacao_interno;

// Builds the items page: the toolbar, the item grid and the tabs for the focused item. The queries
// are opened here with -1 as key, so the grids have datasets to bind to before a rental is shown;
// abrirDetalhes and the items' afterScroll put in the real codes. The object names given here
// matter: afterScroll, regraExcluirDevolucao, AplicarExibicao and abrirPor find actions and grids
// by them, and a renamed one is skipped without an error in most of these places.
void Tfrmlocacao::criarItens(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  // Edits stay in the dataset until they are applied, which is why abrirDetalhes asks
  // hasPendingChanges before it reopens this query.
  qryit_->setCachedUpdates(true);
  qryit_->setParam("CDEMPRESA", session().cdempresa());
  qryit_->setParam("CDLOCACAO", std::int64_t{-1});
  qryit_->open();
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("tbrequipamento");
  // grade_ does not exist yet at this point. That is fine for criarExibir, which only builds the
  // menu, but AplicarExibicao uses grade_ unchecked and can run only after the grid is created
  // below.
  criarExibir(barra);
  {
    // The item print: the contract of the focused item (524), then the user
    // reports of the items.
    QAction* item = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimiritem", "Imprimir");
    item->setProperty("tag", 2);
    barra->addAction(item);
    // The bar has a button for the action only after addAction, so this has to follow it.
    // InstantPopup makes a click open the menu instead of triggering the action itself.
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(item))) b->setPopupMode(QToolButton::InstantPopup);
    QAction* contrato = item->menu()->addAction("524 - Contrato");
    contrato->setObjectName("actimprimircontrato");
    // The menu stays the owner of the action; adding it to the form as well puts it in the form's
    // own action list.
    addAction(contrato);
    connect(contrato, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImprimirContratoExecute(); }); });
  }
  struct Botao {
    const char* nome;
    const char* texto;
    void (Tfrmlocacao::*fazer)();
    int tag;  // 2: the operations on stored items, only while the rental is browsed
  };
  for (const Botao& b : {Botao{"actincluiritem", "Incluir", &Tfrmlocacao::NovoItem, 0},
                         Botao{"acttrocar", "Trocar", &Tfrmlocacao::actTrocarExecute, 2},
                         Botao{"actrenovar", "Renovar", &Tfrmlocacao::actRenovarExecute, 0},
                         Botao{"actdesfazerrenovacao", "Desfazer Renovação", &Tfrmlocacao::actDesfazerRenovacaoExecute, 0},
                         Botao{"actmudarstatus", "Mudar Status", &Tfrmlocacao::actMudarStatusExecute, 2},
                         Botao{"actreabrir", "Reabrir", &Tfrmlocacao::actReabrirExecute, 0},
                         Botao{"actdevolver", "Devolver", &Tfrmlocacao::actDevolverExecute, 0}}) {
    auto* a = new QAction(QString::fromUtf8(b.texto), this);
    a->setObjectName(b.nome);
    if (b.tag != 0) a->setProperty("tag", b.tag);
    barra->addAction(a);
    // The method pointer is copied because b refers to an element of a temporary list that is gone
    // by the time the action is triggered.
    auto fazer = b.fazer;
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
  }
  // The bulk assignments of the edited rental, offered when the company keeps
  // cost centres or the chart of accounts.
  for (auto [nome, texto, flag, centro] : {std::tuple{"actaplicarplconta", "Aplicar Plano Contas", "boplconta", false},
                                           std::tuple{"actaplicarcntcusto", "Aplicar Centro Custo", "bocntcusto", true}}) {
    // A column name cannot be a bound parameter, so it is joined in from the two literals of the
    // table above, while the company code is bound. For any answer other than "S" the action is
    // not created at all, so a findChild for its name gives null.
    if (TGetSQL::getStr(std::string("select ") + flag + " from empresa where cdempresa = :e",
                        {{"e", session().cdempresa()}}) != "S")
      continue;
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setProperty("tag", 3);
    barra->addAction(a);
    // A plain copy of the structured binding, since C++17 does not let a lambda capture the
    // binding itself.
    const bool c = centro;
    connect(a, &QAction::triggered, this, [this, c] { ui::view::acao(this, [this, c] { AplicarConta(c); }); });
  }
  {
    auto* menu = new QMenu(barra);
    struct Correcao {
      const char* nome;
      const char* texto;
      std::function<void()> fazer;
    };
    // Corrections of single values on stored items. The action's name is not always the field it
    // changes: actqtfaturado works on qtsaida, the column the grid titles "Qt Faturado". The two
    // price entries share one method, where true selects the total and false the unit price.
    const Correcao correcoes[] = {
        {"actalterarvlunitario", "Alterar Valor Unitário", [this] { AlterarValorItem(false); }},
        {"actalterarvltotal", "Alterar valor total", [this] { AlterarValorItem(true); }},
        {"actqtdevolvido", "Quantidade Devolvida", [this] { AlterarQuantidadeItem("qtdevolvido", "Quantidade Devolvida"); }},
        {"actqtfaturado", "Quantidade Faturada", [this] { AlterarQuantidadeItem("qtsaida", "Quantidade Faturada"); }},
        {"actqtsaldo", "Quantidade Saldo", [this] { AlterarQuantidadeItem("qtsaldo", "Quantidade saldo"); }}};
    for (const Correcao& c : correcoes) {
      auto* a = menu->addAction(QString::fromUtf8(c.texto));
      a->setObjectName(c.nome);
      a->setProperty("tag", 2);
      addAction(a);
      // The function is copied into the connection, because the array it comes from is local to
      // this block.
      connect(a, &QAction::triggered, this, [this, f = c.fazer] { ui::view::acao(this, f); });
    }
    auto* alterar = new QToolButton(barra);
    alterar->setObjectName("btnalterar");
    alterar->setText("Alterar");
    alterar->setMenu(menu);
    alterar->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(alterar);
  }
  l->addWidget(barra);
  grade_ = new widgets::DataGrid(*qryit_, pagina);
  grade_->setObjectName("grditlocacao");
  grade_->setInteraction(&session().interaction());
  grade_->setFooterVisible(true);
  grade_->setMultiSelect(true);
  // A hidden column is still part of the grid, so AplicarExibicao can show it later by its field
  // name.
  auto oculta = [](widgets::Column c) {
    c.visible = false;
    return c;
  };
  // Each column named in kExibir has to be in this list, and starts hidden to match an unchecked
  // option. cdperiodicidade is hidden too but has no option in that menu. qtdevolvido and
  // qtdevolvida are two different fields: the first is shown from the start, the second belongs to
  // the option "Qtd Devolvida".
  std::vector<widgets::Column> cols = {
      oculta(colunaLista("cdperiodicidade", "Periodicidade", "periodicidade")), oculta(coluna("dtinicio", "Dt Início")), oculta(coluna("hrinicio", "Hr Início")),
      oculta(coluna("cditlocacao", "Cód Item", true)), coluna("cddigitado", "Cód Equipamento"),
      coluna("nmequipamento", "Nome do Equipamento", true), oculta(coluna("nmmarca", "Marca", true)),
      oculta(coluna("nmmodelo", "Modelo", true)), oculta(coluna("nuserie", "Nº Série", true)),
      oculta(coluna("nupatrimonio", "Nº Patrimônio", true)), oculta(coluna("nmcor", "Cor", true)),
      oculta(coluna("nmtpvoltagem", "Voltagem", true)), coluna("nudias", "Nº Dias"),
      oculta(coluna("dtprevista", "Dt Prevista")), coluna("qtitem", "Qtd"),
      coluna("qtdevolvido", "Qt Devolvido", true), coluna("qtsaldo", "Qt Saldo", true),
      oculta(coluna("qtdevolvida", "Qtd Devolvida", true)), coluna("qtsaida", "Qt Faturado", true),
      oculta(coluna("qtsaldoequipamento", "Saldo Equipamento", true)),
      coluna("vlequipamento", "Vl Equipamento", true), oculta(coluna("vlacessorio", "Vl Acessório")),
      oculta(coluna("vlfrete", "Vl Frete")), coluna("vlcaucao", "Vl Caução"), coluna("vlunitario", "Vl Unitário"),
      oculta(coluna("vlacrescimo", "Vl Acréscimo")), coluna("vltotal", "Total"),
      coluna("vlrecebido", "Vl Recebido", true), coluna("nmstitlocacao", "Status", true),
      oculta(coluna("dtfinal", "Dt Final")), oculta(coluna("hrfinal", "Hr Final")),
      oculta(coluna("nuplconta", "Nº Plano Contas ")), oculta(coluna("nmplconta", "Nome Plano Contas", true)),
      oculta(coluna("nucntcusto", "Nº Centro Custo")), oculta(coluna("nmcntcusto", "Centro Custo", true)),
      oculta(coluna("vldesconto", "Vl Desconto")), oculta(colunaValor("prdesconto", "% Desconto"))};
  // Formatting by field name. The test rfind("vl", 0) == 0 means "starts with vl", so vltotal and
  // vldesconto get the money mask while prdesconto, a percentage, does not. The part of the mask
  // after the semicolon is for negative amounts.
  for (auto& c : cols) {
    if (c.field == "cddigitado" || c.field == "nupatrimonio") c.width = 110;
    if (c.field == "nmequipamento") c.width = 220;
    if (c.field == "nmstitlocacao") c.width = 130;
    if (c.readOnly) c.focusable = false;
    if (c.field.rfind("vl", 0) == 0) c.mask = "R$ ,0.00;-R$ ,0.00";
  }
  // Footers add up quantities and amounts. The unit price and the number of days are left without
  // a sum, since adding them across items gives no useful figure.
  for (auto& c : cols)
    if (c.field == "qtitem" || c.field == "qtsaldo" || c.field == "vltotal" || c.field == "vlrecebido" ||
        c.field == "vlequipamento" || c.field == "qtdevolvido" || c.field == "qtdevolvida" || c.field == "vlacessorio" ||
        c.field == "vlcaucao" || c.field == "qtsaldoequipamento" || c.field == "vlfrete" ||
        c.field == "vlacrescimo" || c.field == "vldesconto")
      c.footer = widgets::Summary::Sum;
  // cols is moved from here, so every change to a column has to be made before this line.
  grade_->setColumns(std::move(cols));
  // The status in its colour, struck out when closed (pure red); what came
  // back in green, what is still out in blue, a negative quantity in red.
  grade_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle estilo) {
    // The status column is settled first and returns early, so the quantity rules below do not
    // touch it. Without a colour in nucor the status is only bold.
    if (campo == "nmstitlocacao") {
      estilo.bold = true;
      if (!row.field("nucor").isNull()) {
        estilo.color = static_cast<unsigned>(row.field("nucor").asInt64());
        estilo.strikeOut = row.field("nucor").asInt64() == 255;
      }
      return estilo;
    }
    // Other columns keep the style they came with, and so does a quantity that is null or zero.
    if (campo != "qtdevolvido" && campo != "qtsaldo") return estilo;
    const std::int64_t v = row.field(campo).isNull() ? 0 : row.field(campo).asInt64();
    if (v == 0) return estilo;
    estilo.bold = true;
    // The low byte of these colours is red, as the 255 above shows. A qtsaldo of 3 gives 0xFF0000,
    // blue; a qtdevolvido of 2 gives 0x008000, green; -1 in either gives 0x0000FF, red, because
    // the sign is tested before the column.
    estilo.color = v < 0 ? 0x0000FFu : campo == "qtsaldo" ? 0xFF0000u : 0x008000u;
    return estilo;
  });
  l->addWidget(grade_, 3);
  // A double click opens the item's equipment; F11 on the equipment code
  // chooses several equipments, one item each.
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    // While the rental is being edited, or with no item focused or no equipment on it, the double
    // click does nothing.
    ui::view::acao(this, [this] {
      if (!qry_->editing() && itemFocado() != 0 && !nulo(*qryit_, "cdequipamento"))
        abrirTabela("equipamento", qryit_->field("cdequipamento").asInt64());
    });
  });
  connect(grade_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] { BuscarNaCelula(); });
  });

  auto* detalhes = new QTabWidget(pagina);
  detalhes->setObjectName("pgcitem");
  pgcitem_ = detalhes;
  // Makes a read-only grid for one of the detail tabs. The grid becomes a tab of its own only when
  // its parent is the tab widget; with another parent, as for "Devolução", the caller has to place
  // the returned grid in a layout. Tabs appear in the order of the calls.
  auto grade = [this, detalhes](db::Query& q, const char* nome, const char* titulo, QWidget* pagina,
                                std::vector<widgets::Column> colunas) {
    auto* g = new widgets::DataGrid(q, pagina);
    g->setObjectName(nome);
    g->setReadOnly(true);
    g->setFooterVisible(true);
    g->setColumns(std::move(colunas));
    if (pagina == detalhes) detalhes->addTab(g, QString::fromUtf8(titulo));
    return g;
  };
  auto soma = [](widgets::Column c) {
    c.footer = widgets::Summary::Sum;
    return c;
  };
  // These six queries are keyed by item, not by rental. The same six are listed in the items'
  // afterScroll, which reopens them with the focused item's code; a new detail query has to go
  // into both lists or it stays on -1.
  for (db::Query* q : {qrydevolucao_.get(), qryrenovacao_.get(), qryhlocacaoequipamento_.get(), qryitsaida_.get(),
                       qryperiodo_.get(), qryhstitlocacao_.get()}) {
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDITLOCACAO", std::int64_t{-1});
    q->open();
  }
  {
    auto* acessorio = new QWidget(detalhes);
    acessorio->setObjectName("tbsacessorio");
    detalhes->addTab(acessorio, QString::fromUtf8("Acessório"));
    auto* la = new QVBoxLayout(acessorio);
    auto* barraAcessorio = new QToolBar(acessorio);
    barraAcessorio->setObjectName("tbracessorio");
    // The number goes to movimentarAcessorios as the type of movement, the same argument for which
    // actBaixarExecute and actEntradaExecute pass kBaixa and kEntrada.
    for (const auto& [nome, texto, kind] : {std::tuple{"actbaixar", "Baixar", 1}, std::tuple{"actentrada", "Entrada", 2}}) {
      auto* a = new QAction(QString::fromUtf8(texto), this);
      a->setObjectName(nome);
      a->setProperty("tag", 2);
      barraAcessorio->addAction(a);
      const std::int32_t k = kind;
      connect(a, &QAction::triggered, this, [this, k] { ui::view::acao(this, [this, k] { movimentarAcessorios(k); }); });
    }
    la->addWidget(barraAcessorio);
    // Unlike the six queries above, this one loads the accessories of the whole rental at once,
    // keyed by CDLOCACAO. Edits for several items can then wait side by side in its cache, and the
    // filter below narrows the view to one item.
    qryitlocacaoacessorio_->setCachedUpdates(true);
    qryitlocacaoacessorio_->setParam("CDEMPRESA", session().cdempresa());
    qryitlocacaoacessorio_->setParam("CDLOCACAO", std::int64_t{-1});
    qryitlocacaoacessorio_->open();
    // The predicate reads itemAcessorios_ whenever it is evaluated, not when it is set. Changing
    // that member alone does not refresh the rows in view, so the code that changes it sets the
    // predicate again afterwards. A row without an item code is never shown.
    qryitlocacaoacessorio_->setFilterPredicate([this](const db::Dataset& ds) {
      return !nulo(ds, "cditlocacao") && ds.field("cditlocacao").asInt64() == itemAcessorios_;
    });
    qryitlocacaoacessorio_->setFiltered(true);
    auto* g = new widgets::DataGrid(*qryitlocacaoacessorio_, acessorio);
    g->setObjectName("grditlocacaoacessorio");
    g->setInteraction(&session().interaction());
    g->setFooterVisible(true);
    widgets::Column codigoAcessorio = coluna("cddigitado", "Código");
    codigoAcessorio.width = 110;
    g->setColumns({codigoAcessorio, coluna("nmproduto", "Produto", true), soma(coluna("qtitem", "Quantidade")),
                   soma(coluna("vlitlocacaoacessorio", "Valor")),
                   coluna("nmstitlocacaoacessorio", "Status", true),
                   coluna("nmitlocacaoacessorio", "Acessório")});
    gradeAcessorio_ = g;
    // F11 on the accessory code: the product search of rentals.
    connect(g, &widgets::DataGrid::searchRequested, this, [this] { ui::view::acao(this, [this] { BuscarProduto(); }); });
    la->addWidget(g, 1);
  }
  {
    auto* pagDevolucao = new QWidget(detalhes);
    pagDevolucao->setObjectName("tbsitdevolucao");
    detalhes->addTab(pagDevolucao, QString::fromUtf8("Devolução"));
    auto* ld = new QVBoxLayout(pagDevolucao);
    auto* barraDevolucao = new QToolBar(pagDevolucao);
    barraDevolucao->setObjectName("tbritdevolucao");
    auto* imprimir = new QAction(QString::fromUtf8("536 - Devolução"), this);
    imprimir->setObjectName("actimprimirdevolucao");
    barraDevolucao->addAction(imprimir);
    connect(imprimir, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        // With no return on the tab there is no code to filter by, so nothing is printed.
        if (!qrydevolucao_->active() || qrydevolucao_->isEmpty()) return;
        // Codes are per company: the company's own return only.
        reports::TfrmPrint::print(536, "where locacaodevolucao.cdempresa=" + std::to_string(session().cdempresa()) +
                                           " and locacaodevolucao.cdlocacaodevolucao=" +
                                           qrydevolucao_->field("cdlocacaodevolucao").asString());
      });
    });
    auto* excluir = new QAction("Excluir", this);
    excluir->setObjectName("actexcluirdevolucao");
    // Hidden from the start; regraExcluirDevolucao shows it when the focused item and return allow
    // the deletion.
    excluir->setVisible(false);
    barraDevolucao->addAction(excluir);
    connect(excluir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirDevolucaoExecute(); }); });
    ld->addWidget(barraDevolucao);
    // The grid's parent is pagDevolucao, not the tab widget, so grade adds no second tab and the
    // grid goes into the layout under its toolbar.
    ld->addWidget(grade(*qrydevolucao_, "grddevolucao", "Devolução", pagDevolucao,
                        {coluna("nusaida", "Nota Fiscal", true), coluna("nfdevolucao", "Nota Devolução", true),
                         coluna("dtentrega", "Data", true), coluna("hrentrega", "Hora", true),
                         soma(coluna("qtitem", "Quantidade", true)), coluna("vlunitario", "Valor Unitário", true),
                         soma(coluna("vltotal", "Valor Total", true)), soma(coluna("nudias", "Número de Dias", true)),
                         coluna("dsobservacao", "Observação", true)}),
                  1);
  }
  // Here the grid itself is the tab page. The items' afterScroll relies on that when it passes
  // "grdrenovacao" to indexOf to show or hide the tab.
  grade(*qryrenovacao_, "grdrenovacao", "Renovação", detalhes,
        {coluna("cdlocacao", "Código", true), coluna("dtinicio", "Data Início", true),
         coluna("hrinicio", "Hora Início", true), coluna("dtfinal", "Data Final", true),
         coluna("hrfinal", "Hora Final", true), coluna("nmstitlocacao", "Status", true),
         soma(coluna("qtitem", "Quantidade", true)), soma(coluna("nudias", "Número Dias", true)),
         soma(coluna("vlunitario", "Valor", true))});
  grade(*qryhlocacaoequipamento_, "grdhlocacaoequipamento", "Histórico do Equipamento", detalhes,
        {coluna("dthistorico", "Data", true), coluna("hrhistorico", "Hora", true),
         coluna("dsobservacao", "Observação", true), coluna("nmfuncionario", "Funcionário", true),
         coluna("cdequipamento", "Cod Equipamento", true), coluna("nuserie", "Número Série", true),
         coluna("nupatrimonio", "Patrimônio", true), coluna("nmtpequipamento", "Tipo", true),
         coluna("nmmarca", "Marca", true), coluna("nmmodelo", "Modelo", true)});
  grade(*qryitsaida_, "grditsaida", "Nota Fiscal", detalhes,
        {coluna("nusaida", "Nota Fiscal", true), coluna("dtemissao", "Emissão", true),
         soma(coluna("vltotal", "Valor", true))});
  grade(*qryperiodo_, "grdperiodo", "Período", detalhes,
        {coluna("dtemissao", "Emissão", true), coluna("dtinicio", "Início", true),
         coluna("dtprevista", "Prevista", true), soma(coluna("nudias", "Nº Dias", true)),
         coluna("qtitem", "Quantidade", true), soma(coluna("vllocacao", "Valor Locação", true)),
         soma(coluna("vlequipamento", "Valor Equipamento", true))});
  grade(*qryhstitlocacao_, "grdhstitlocacao", "Histórico do Status", detalhes,
        {coluna("nmstitlocacao", "Status", true), coluna("nmusuario", "Usuário", true),
         coluna("nmcomputador", "Computador", true), coluna("tsinclusao", "Data", true),
         coluna("dsjustificativa", "Justificativa", true)});
  l->addWidget(detalhes, 2);
  // A double click on a row of the item's tabs opens what it names.
  auto abrirPor = [this](const char* nome, db::Query& q, const char* tabela, const char* campoCodigo) {
    auto* g = findChild<widgets::DataGrid*>(nome);
    if (!g) return;
    connect(g, &widgets::DataGrid::rowActivated, this, [this, &q, tabela, campoCodigo](db::Bookmark) {
      ui::view::acao(this, [this, &q, tabela, campoCodigo] {
        if (q.active() && !q.isEmpty() && !nulo(q, campoCodigo)) abrirTabela(tabela, q.field(campoCodigo).asInt64());
      });
    });
  };
  abrirPor("grditlocacaoacessorio", *qryitlocacaoacessorio_, "produto", "cdproduto");
  abrirPor("grdrenovacao", *qryrenovacao_, "locacao", "cdlocacao");
  abrirPor("grditsaida", *qryitsaida_, "saida", "cdsaida");
  // A return opens the saida of its cdsaida rather than the return itself; a return without that
  // code opens nothing.
  abrirPor("grddevolucao", *qrydevolucao_, "saida", "cdsaida");
}

// Loads everything that hangs on the current rental. The items and their accessories are reopened
// together or not at all: if either has pending changes, both keep their rows, because closing a
// query would lose its cached edits. The remaining lists are refreshed in any case, and the totals
// come last so that they are worked out on the rows just loaded.
void Tfrmlocacao::abrirDetalhes() {
  const std::int32_t cd = codigo();
  if (!qryit_->hasPendingChanges() && !qryitlocacaoacessorio_->hasPendingChanges()) {
    // Accessories before items, so that when the items' afterScroll applies the accessory filter
    // it works on the rows of this rental and not on those of the one shown before.
    qryitlocacaoacessorio_->close();
    qryitlocacaoacessorio_->setParam("CDLOCACAO", std::int64_t{cd});
    qryitlocacaoacessorio_->open();
    qryit_->close();
    qryit_->setParam("CDLOCACAO", std::int64_t{cd});
    qryit_->open();
  }
  for (db::Query* q : {qrydevolucaolocacao_.get(), qryhstlocacao_.get()}) {
    q->close();
    q->setParam("CDLOCACAO", std::int64_t{cd});
    q->open();
  }
  AbrirContatos();
  ConfigurarTipoLocacao();
  mostrarTotais();
}

// Answers from the status of the rental alone: BoTrocar is asked on a temporary object in which
// only cdstlocacao is filled in. A closed or empty query, or a null status, gives false.
bool Tfrmlocacao::podeTrocar() const {
  if (!qry_->active() || qry_->isEmpty() || nulo(*qry_, "cdstlocacao")) return false;
  TLocacao l;
  l.cdstlocacao = qry_->field("cdstlocacao").asInteger();
  return l.BoTrocar();
}

void Tfrmlocacao::AbrirContatos() {
  qryitcontcliente_->close();
  // Without a customer the query still opens, with -1 as the code, so the contacts of the previous
  // customer do not stay on screen.
  qryitcontcliente_->setParam("CDCLIENTE", nulo(*qry_, "cdcliente") ? std::int64_t{-1} : qry_->field("cdcliente").asInt64());
  qryitcontcliente_->open();
}

void Tfrmlocacao::actExcluirDevolucaoExecute() {
  // Both codes are copied before anything changes, because reabrir reloads the datasets and the
  // focused rows can no longer be relied on. The item's code is then used to put the focus back on
  // the same item.
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0 || !qrydevolucao_->active() || qrydevolucao_->isEmpty()) return;
  const std::int32_t devolucao = qrydevolucao_->field("cdlocacaodevolucao").asInteger();
  TControllerItLocacao::ExcluirDevolucao(foco, devolucao);
  reabrir();
  qryit_->locate("cditlocacao", std::int64_t{foco});
}

// Needs at least one accessory in view, that is, on the focused item, and a rental that is not
// being edited. The rental is reloaded only when the dialog reports that it processed something.
void Tfrmlocacao::movimentarAcessorios(std::int32_t tpmovimento) {
  if (!qryitlocacaoacessorio_->active() || qryitlocacaoacessorio_->isEmpty() || qry_->editing()) return;
  if (TfrmBaixaRequisicao::ProcessarRequisicao(codigo(), tpmovimento, this)) reabrir();
}

void Tfrmlocacao::actBaixarExecute() { movimentarAcessorios(TControllerBaixaRequisicao::kBaixa); }
void Tfrmlocacao::actEntradaExecute() { movimentarAcessorios(TControllerBaixaRequisicao::kEntrada); }

// Installs the rules of the items. Several fields are computed from one another, such as price and
// total or discount value and percentage, so a rule that writes to other fields first suspends the
// group kRegrasItem. The suspension ends with the scope of the local object. Without it, writing
// the total would run the total's rule, which writes the price, and so on.
void Tfrmlocacao::regrasItens() {
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    // Keeps the rules of the group from running on a record that is only partly filled in.
    db::SuspendHandlers pausa(ds, kRegrasItem);
    ds.field("cdempresa").setInt64(session().cdempresa());
    // The code is drawn as soon as the item is created, not when it is saved, because accessories
    // added to the item take its code over in their own onNewRecord.
    ds.field("cditlocacao").setInt64(persistence::TGerar::GerarCodigo("itlocacao"));
    if (!nulo(*qry_, "cdlocacao")) ds.field("cdlocacao").setInt64(qry_->field("cdlocacao").asInt64());
    // The starting status is the lowest code flagged bonovo; its name is copied too, so the grid
    // can show it before the item has been stored.
    const std::int64_t novo =
        TGetSQL::getInt("select first 1 cdstitlocacao from stitlocacao where bonovo = 'S' order by cdstitlocacao");
    ds.field("cdstitlocacao").setInt64(novo);
    ds.field("nmstitlocacao").setString(
        TGetSQL::getStr("select nmstitlocacao from stitlocacao where cdstitlocacao = :s", {{"s", novo}}));
    for (const char* c : {"vlequipamento", "vlacessorio", "vlfrete", "vlcaucao", "vlunitario", "vlacrescimo",
                          "vlrecebido", "vltotal"})
      ds.field(c).setCurrency({});
    ds.field("qtitem").setInt64(1);
    ds.field("qtsaldo").setInt64(1);
    ds.field("qtdevolvido").setInt64(0);
    ds.field("qtsaida").setInt64(0);
    const std::string dias = flagTipo("nudias");
    // The rental type may suggest the number of days. An empty setting counts as 0, and whatever
    // is not above zero becomes 1: "30" gives 30, while "" and "0" both give 1.
    const std::int64_t nd = dias.empty() ? 0 : core::parseInt64(dias);
    ds.field("nudias").setDouble(nd > 0 ? static_cast<double>(nd) : 1.0);
    const core::DateTime agora = session().serverTimestamp();
    // The date follows the rental's issue date when there is one, and otherwise the server's date.
    // The hour comes from the server's clock in both cases, so the workstation's clock plays no
    // part.
    ds.field("dtinicio").setDate(nulo(*qry_, "dtemissao") ? core::Date(agora) : qry_->field("dtemissao").asDate());
    ds.field("hrinicio").setValue(core::Time(agora));
  };
  // The last check before an item is accepted, also for fields the user never touched and whose
  // own rules therefore never ran. Zero days is refused only here, as the rule on nudias turns
  // away just negative numbers.
  qryit_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdequipamento"))
      throw core::ValidationError("código do equipamento é um campo obrigatório.", "cddigitado");
    if (ds.field("qtitem").asInt64() == 0) throw core::ValidationError("Quantidade é um campo obrigatório.", "qtitem");
    if (ds.field("nudias").asDouble() == 0)
      throw core::ValidationError("Número de dias não pode ser igual a zero.", "nudias");
    ui::TRegistro::set_update(ds);
  };
  qryit_->afterPost = [this](db::Dataset&) { RecalcularTotais(); };
  qryit_->afterDelete = [this](db::Dataset&) { RecalcularTotais(); };
  // The item's own discount: a percentage gives the value, a value the
  // percentage (above the item's total it is refused while its column shows).
  qryit_->onValidate("prdesconto", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    const core::Currency total = nulo(*qryit_, "vltotal") ? core::Currency() : qryit_->field("vltotal").asCurrency();
    // For a total of 200.00 and 15 percent this writes 30.00. An empty percentage counts as 0 and
    // clears the discount, as does a null total.
    qryit_->field("vldesconto").setCurrency(total.times((f.isNull() ? 0 : f.asDouble()) / 100.0));
  }, kRegrasItem);
  qryit_->onValidate("vldesconto", [this](db::Field& f) {
    const core::Currency vl = f.isNull() ? core::Currency() : f.asCurrency();
    const core::Currency total = nulo(*qryit_, "vltotal") ? core::Currency() : qryit_->field("vltotal").asCurrency();
    // With the discount column hidden, the limit is not checked and a non-zero total leaves the
    // percentage as it was; the column's visibility is thus part of the rule and not just of the
    // display.
    const bool mostrada = colunaVisivel("vldesconto");
    if (mostrada && vl > total)
      throw core::ValidationError(
          "Valor do desconto não pode ser maior do que o valor total do item.\rAltere o valor para poder continuar.",
          "vldesconto");
    // Suspended only after the refusal above, and needed because writing prdesconto would
    // otherwise run its rule and recompute the value just typed.
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    if (total.isZero()) {
      if (!nulo(*qryit_, "prdesconto") && qryit_->field("prdesconto").asDouble() != 0)
        qryit_->field("prdesconto").setDouble(0);
    } else if (mostrada) {
      // The total is not zero in this branch, so the division holds: 30.00 on 200.00 gives 15. The
      // field is written only when the percentage really differs.
      const double pr = vl.toDouble() * 100.0 / total.toDouble();
      if (nulo(*qryit_, "prdesconto") || qryit_->field("prdesconto").asDouble() != pr)
        qryit_->field("prdesconto").setDouble(pr);
    }
  }, kRegrasItem);
  // Brings everything around the grid in line with the newly focused item: detail queries,
  // accessory filter, the "Renovação" tab and the visible actions. The queries have to be reopened
  // first, since the tab and the deletion of returns depend on what they hold. With no item the
  // code is -1.
  qryit_->afterScroll = [this](db::Dataset& ds) {
    const std::int64_t it = ds.isEmpty() || nulo(ds, "cditlocacao") ? -1 : ds.field("cditlocacao").asInt64();
    for (db::Query* q : {qrydevolucao_.get(), qryrenovacao_.get(), qryhlocacaoequipamento_.get(), qryitsaida_.get(),
                         qryperiodo_.get(), qryhstitlocacao_.get()}) {
      q->close();
      q->setParam("CDITLOCACAO", it);
      q->open();
    }
    itemAcessorios_ = it;
    // Setting the same predicate again makes the filter run with the new itemAcessorios_;
    // otherwise the previous item's accessories would stay in view.
    qryitlocacaoacessorio_->setFilterPredicate(qryitlocacaoacessorio_->filterPredicate());
    if (pgcitem_) {
      // "Renovação" only for an item with renewals; the accessories take its place in front.
      const bool renovacoes = !qryrenovacao_->isEmpty();
      const int indice = pgcitem_->indexOf(findChild<QWidget*>("grdrenovacao"));
      // Read before the tab is hidden, because Qt moves to another tab by itself when the current
      // one disappears. Afterwards there would be no telling whether "Renovação" had been in
      // front.
      const bool ativa = pgcitem_->currentIndex() == indice;
      pgcitem_->setTabVisible(indice, renovacoes);
      if (ativa && !renovacoes) {
        const int acessorio = pgcitem_->indexOf(findChild<QWidget*>("tbsacessorio"));
        pgcitem_->setCurrentIndex(pgcitem_->isTabVisible(acessorio) ? acessorio
                                                                    : pgcitem_->indexOf(findChild<QWidget*>("tbsitdevolucao")));
      }
    }
    const bool edicao = qry_->editing();
    // During editing only "Reabrir" is hidden; the other actions keep the visibility they already
    // had, and the deletion of returns is not looked at again from here.
    if (edicao) {
      if (QAction* a = findChild<QAction*>("actreabrir")) a->setVisible(false);
      return;
    }
    // The rules are asked on a temporary item that carries only the status. An empty grid gives
    // status 0, and the separate test for it hides all four actions whatever the rules answer for
    // 0.
    TItLocacao foco;
    foco.cdstitlocacao = ds.isEmpty() ? 0 : ds.field("cdstitlocacao").asInteger();
    if (QAction* a = findChild<QAction*>("actdevolver")) a->setVisible(!ds.isEmpty() && foco.PodeDevolver());
    if (QAction* a = findChild<QAction*>("actrenovar")) a->setVisible(!ds.isEmpty() && foco.podeRenovar());
    if (QAction* a = findChild<QAction*>("actreabrir")) a->setVisible(!ds.isEmpty() && foco.cdstitlocacao == 4);
    if (QAction* a = findChild<QAction*>("actdesfazerrenovacao"))
      a->setVisible(!ds.isEmpty() && foco.cdstitlocacao == 9);
    regraExcluirDevolucao();
  };
  // The rule depends on the focused return as well as on the focused item, so moving in either
  // grid has to run it.
  qrydevolucao_->afterScroll = [this](db::Dataset&) { regraExcluirDevolucao(); };
  // Sets the unit price from the equipment and the days already in the record. It writes
  // vlunitario without suspending the rules itself, so each caller does that beforehand and
  // computes vltotal afterwards. Without an equipment the price stays as it is.
  auto precoUnitario = [this]() {
    if (nulo(*qryit_, "cdequipamento")) return;
    const core::Currency v = TControllerItLocacao::ObterPrecoLocacao(
        qryit_->field("cdequipamento").asInteger(), 1, qryit_->field("nudias").asDouble());
    qryit_->field("vlunitario").setCurrency(v);
  };
  // Turns the typed code into an equipment and copies its data, prices and total into the item.
  // All refusals come before the first write, so a rejected code leaves the item's other fields
  // unchanged. An emptied code removes the equipment from the item and sets its value to zero.
  qryit_->onValidate("cddigitado", [this, precoUnitario](db::Field& f) {
    if (f.isNull() || f.asString().empty()) {
      for (const char* c : {"cdequipamento", "nmequipamento", "nupatrimonio"}) qryit_->field(c).setNull();
      qryit_->field("vlequipamento").setCurrency({});
      qryit_->field("vlunitarioequipamento").setCurrency({});
      return;
    }
    const std::string texto = f.asString();
    const std::int32_t cd = TControllerEquipamento::CodigoEquipamentoDigitado(texto);
    masterdata::TEquipamento e;
    if (cd == 0 || !e.Select(session().cdempresa(), cd))
      throw core::ValidationError("Codigo do Equipamento " + texto + " inexistente.", "cddigitado");
    if (e.cdtpequipamento == 0)
      throw core::ValidationError("Não está preenchido o tipo no Equipamento " + texto + ".", "cddigitado");
    const std::int32_t item = qryit_->field("cditlocacao").asInteger();
    // The item's own code goes along so that the units it already holds are counted as available
    // to it. Only a balance above zero lets the equipment through; zero and negative differ just
    // in the message.
    const std::int32_t saldo = ftela_->SaldoDisponivel(item, cd);
    if (saldo == 0) throw core::ValidationError("Equipamento " + texto + " está com o saldo zerado.", "cddigitado");
    if (saldo < 0)
      throw core::ValidationError("Equipamento " + texto + " está com o saldo negativo (" + std::to_string(saldo) + ").",
                                  "cddigitado");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("cdequipamento").setInt64(cd);
    qryit_->field("nmequipamento").setString(e.nmequipamento);
    qryit_->field("nupatrimonio").setString(e.nupatrimonio);
    qryit_->field("nuserie").setString(e.nuserie);
    // vlequipamento is the value of all the units, vlunitarioequipamento that of one: 3 units at
    // 1500.00 give 4500.00 and 1500.00.
    qryit_->field("vlequipamento").setCurrency(e.vlequipamento * qryit_->field("qtitem").asInt64());
    qryit_->field("vlunitarioequipamento").setCurrency(e.vlequipamento);
    // Reads cdequipamento, so it must follow the write of that field, and has to precede the total
    // below, which uses the new vlunitario.
    precoUnitario();
    const bool diaria = flagTipo("bodiaria") == "S";
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), qryit_->field("vlunitario").asCurrency(),
        qryit_->field("nudias").asDouble(), diaria));
  });
  qryit_->onValidate("qtitem", [this, precoUnitario](db::Field& f) {
    const std::int64_t q = f.isNull() ? 0 : f.asInt64();
    if (q == 0) throw core::ValidationError("Quantidade é um campo obrigatório.", "qtitem");
    // The refusal reads "ñão" as the users have always seen it.
    if (q < 0) throw core::ValidationError("Quantidade ñão pode ser negativo.", "qtitem");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    // Before an equipment is chosen there is no balance to check against and no price to compute,
    // so only the open quantity follows.
    if (nulo(*qryit_, "cdequipamento")) {
      qryit_->field("qtsaldo").setInt64(q);
      return;
    }
    const std::int32_t cd = qryit_->field("cdequipamento").asInteger();
    // A saved item may take the balance plus the units it holds as stored.
    const std::int32_t saldo = ftela_->SaldoDisponivel(qryit_->field("cditlocacao").asInteger(), cd);
    // The balance itself may be used up: with a balance of 4, a quantity of 4 passes and 5 is
    // refused. What passes is therefore no larger than a 32-bit number, which the cast for the
    // total below relies on.
    if (q > saldo)
      throw core::ValidationError("Equipamento possui saldo (" + std::to_string(saldo) + ") " +
                                      "insuficiente para ser locado.\r" + "Selecione outro equipamento para continuar.",
                                  "qtitem");
    qryit_->field("qtsaldo").setInt64(q);
    const core::Currency vl = TGetSQL::getCurr(
        "select vlequipamento from equipamento where cdempresa = :e and cdequipamento = :c",
        {{"e", session().cdempresa()}, {"c", cd}});
    // The price has to be renewed before the total, which multiplies on from vlunitario. A unit
    // price typed by hand is replaced when the quantity changes.
    precoUnitario();
    qryit_->field("vlunitarioequipamento").setCurrency(vl);
    qryit_->field("vlequipamento").setCurrency(vl * q);
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(q), qryit_->field("vlunitario").asCurrency(), qryit_->field("nudias").asDouble(),
        flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  // The days drive three results: unit price, expected end and total, in an order where the total
  // sees the new price. An empty value counts as 0 for the date and the total; beforePost later
  // refuses an item left with zero days.
  qryit_->onValidate("nudias", [this, precoUnitario](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Nº de dias não pode ser negativo.", "nudias");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    precoUnitario();
    const std::string inicial = flagTipo("nudiainicial");
    // Without a start there is nothing to count from, so dtprevista is left alone. An empty
    // nudiainicial in the rental type means an offset of 0.
    if (!nulo(*qryit_, "dtinicio"))
      qryit_->field("dtprevista").setDate(TControllerLocacao::ObterDtPrevista(
          qryit_->field("dtinicio").asDate(), f.isNull() ? 0 : f.asDouble(),
          inicial.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(inicial))));
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), qryit_->field("vlunitario").asCurrency(),
        f.isNull() ? 0 : f.asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  // A new start moves the expected end by the item's days and the type's offset.
  qryit_->onValidate("dtinicio", [this](db::Field& f) {
    // Clearing the start leaves the expected end as it was.
    if (f.isNull()) return;
    const std::string inicial = flagTipo("nudiainicial");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("dtprevista").setDate(TControllerLocacao::ObterDtPrevista(
        f.asDate(), nulo(*qryit_, "nudias") ? 0 : qryit_->field("nudias").asDouble(),
        inicial.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(inicial))));
  }, kRegrasItem);
  // Price to total; the rule on vltotal goes the opposite way. Each suspends the group, so the
  // figure the user typed stays and only the other one is derived, without being changed again by
  // rounding on the way back.
  qryit_->onValidate("vlunitario", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), f.isNull() ? core::Currency() : f.asCurrency(),
        qryit_->field("nudias").asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  qryit_->onValidate("nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qryit_, "", true, true); },
                     kRegrasItem);
  qryit_->onValidate("nuplconta", [this](db::Field& f) { ui::ValidarNuplconta(f, *qryit_, 0, "", true); },
                     kRegrasItem);
  // A typed total is kept and the unit price worked back from it, with the same quantity, days and
  // daily flag that the forward calculation uses.
  qryit_->onValidate("vltotal", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("vlunitario").setCurrency(TControllerLocacao::ObterVlUnitarioItem(
        f.isNull() ? core::Currency() : f.asCurrency(), static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()),
        qryit_->field("nudias").asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
}

// Shows the deletion of a return only when the rental is not being edited, an item and a return
// are focused, the item's status permits it and the return has no invoice number in nusaida.
// Called from both scroll events, it leaves quietly if the action has not been created yet.
void Tfrmlocacao::regraExcluirDevolucao() {
  QAction* a = findChild<QAction*>("actexcluirdevolucao");
  if (!a) return;
  bool pode = !qry_->editing() && qryit_->active() && !qryit_->isEmpty() && qrydevolucao_->active() &&
              !qrydevolucao_->isEmpty();
  if (pode) {
    TItLocacao foco;
    foco.cdstitlocacao = qryit_->field("cdstitlocacao").asInteger();
    pode = foco.PodeExcluirDevolucao() && nulo(*qrydevolucao_, "nusaida");
  }
  a->setVisible(pode);
}

// Installs the rules of the accessories, and also the items' beforeDelete, since deleting an item
// has to work on the accessory dataset.
void Tfrmlocacao::regrasAcessorios() {
  db::Query& a = *qryitlocacaoacessorio_;
  a.beforeInsert = [this](db::Dataset&) {
    // A new item is posted before its first accessory is added. The post runs the item's own
    // checks, so an item without equipment stops the accessory with an exception instead of
    // leaving it attached to an incomplete item.
    if (qryit_->state() == db::Dataset::State::Insert) qryit_->post();
    if (itemFocado() == 0) throw core::ValidationError("código do equipamento é um campo obrigatório.", "cddigitado");
  };
  a.onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditlocacaoacessorio").setInt64(persistence::TGerar::GerarCodigo("itlocacaoacessorio"));
    // This link is also what the filter compares with itemAcessorios_; without it the new row
    // would drop out of the grid.
    ds.field("cditlocacao").setInt64(itemFocado());
    if (!nulo(*qry_, "cdlocacao")) ds.field("cdlocacao").setInt64(qry_->field("cdlocacao").asInt64());
    ds.field("qtitem").setInt64(1);
    const std::int64_t novo = TGetSQL::getInt(
        "select first 1 cdstitlocacaoacessorio from stitlocacaoacessorio where bonovo = 'S' order by "
        "cdstitlocacaoacessorio");
    ds.field("cdstitlocacaoacessorio").setInt64(novo);
    ds.field("nmstitlocacaoacessorio").setString(TGetSQL::getStr(
        "select nmstitlocacaoacessorio from stitlocacaoacessorio where cdstitlocacaoacessorio = :s", {{"s", novo}}));
    ds.field("vlitlocacaoacessorio").setCurrency({});
  };
  a.beforePost = [this](db::Dataset& ds) {
    // When the rental type sets bonmacessorio to "S", an accessory may be entered without a
    // product; otherwise cdproduto is required.
    if (flagTipo("bonmacessorio") != "S" && nulo(ds, "cdproduto"))
      throw core::ValidationError("produto é um campo obrigatório.", "cddigitado");
    ui::TRegistro::set_update(ds);
  };
  a.onValidate("cddigitado", [this](db::Field& f) {
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
    const std::string texto = core::trimBlanks(f.asString());
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(texto);
    // A code that leads to no product is not refused here and changes nothing; whether the row may
    // stand without a product is decided in beforePost.
    if (cd == 0) return;
    db::Query p(session().confire());
    // The left join keeps a product whose type is missing; an inner join would make it look as if
    // the product did not exist.
    p.setSql("select p.nmproduto, p.vlvenda, p.qtestoque, t.boestoque from produto p left join tpproduto t on "
             "t.cdempresa = p.cdempresa and t.cdtpproduto = p.cdtpproduto where p.cdempresa = :e and p.cdproduto = :p");
    p.setParam("e", session().cdempresa());
    p.setParam("p", std::int64_t{cd});
    p.open();
    if (p.isEmpty()) return;
    const double estoque = p.field("qtestoque").isNull() ? 0 : p.field("qtestoque").asDouble();
    // Stock counts only for products whose type has boestoque set to "S". An empty stock is read
    // as 0 and refused like one, while for other types the stock is not looked at.
    if (p.field("boestoque").asString() == "S" && estoque <= 0)
      throw core::ValidationError("Produto " + texto + " com estoque " + app::formatNumber("########0.000", estoque) +
                                      ".\r" + "Digite um produto que tenha o estoque acima de zero para continuar",
                                  "cddigitado");
    db::Dataset& ds = *qryitlocacaoacessorio_;
    ds.field("nmproduto").setString(p.field("nmproduto").asString());
    ds.field("cdproduto").setInt64(cd);
    ds.field("vlitlocacaoacessorio").setCurrency(p.field("vlvenda").isNull() ? core::Currency()
                                                                           : p.field("vlvenda").asCurrency());
  });
  // An item that goes takes its accessories with it.
  qryit_->beforeDelete = [this](db::Dataset& ds) {
    const std::int64_t it = nulo(ds, "cditlocacao") ? -1 : ds.field("cditlocacao").asInt64();
    db::Query& acessorios = *qryitlocacaoacessorio_;
    // An accessory still being edited is settled before the filter changes under it.
    acessorios.checkBrowseMode();
    const std::int64_t antes = itemAcessorios_;
    itemAcessorios_ = it;
    acessorios.setFilterPredicate(acessorios.filterPredicate());
    // Each deletion takes a row out of the filtered view, so going back to the first row until
    // none is left reaches them all; stepping forward as well would skip rows.
    while (!acessorios.isEmpty()) {
      acessorios.first();
      acessorios.deleteRecord();
    }
    // The member goes back before the predicate is set again, in that order, so that the filter
    // runs with the restored item.
    itemAcessorios_ = antes;
    acessorios.setFilterPredicate(acessorios.filterPredicate());
  };
}

// Builds the "Exibir" menu from kExibir, one checkable action per option. The actions carry the
// option's name, and AplicarExibicao uses that name to find both the action and its columns.
void Tfrmlocacao::criarExibir(QToolBar* barra) {
  auto* exibir = new QMenu(QString::fromUtf8("Exibir"), this);
  for (const auto& [nome, texto, colunas] : kExibir) {
    QAction* a = exibir->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    a->setCheckable(true);
    addAction(a);
    // Qt sends triggered for a user's click but not for setChecked. Code that restores saved marks
    // therefore does not save them again, but it has to call AplicarExibicao itself to bring the
    // columns in line.
    connect(a, &QAction::triggered, this, [this, a](bool) {
      // The grid changes first, so the choice takes effect on screen even when there is no session
      // to save it for.
      AplicarExibicao(a->objectName().toStdString());
      ui::view::acao(this, [this, a] {
        app::TSessao* s = app::TSessao::instance();
        if (!s) return;
        // The form's row, under its upper-case name, is made sure of before the user's mark is
        // saved for it.
        s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
        app::view::SalvarAcaoMarcada(this, a, s->usuario);
      });
    });
  }
  auto* b = new QToolButton(barra);
  b->setText(QString::fromUtf8("Exibir"));
  b->setObjectName("btnexibir");
  b->setMenu(exibir);
  b->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(b);
}

// Applies one option, or all of them when the name is empty. "actexibirplconta", for example,
// shows or hides nuplconta and nmplconta together, according to whether its action is checked. An
// option without an action is passed over.
void Tfrmlocacao::AplicarExibicao(const std::string& opcao) {
  for (const auto& [nome, texto, colunas] : kExibir) {
    if (!opcao.empty() && opcao != nome) continue;
    const QAction* a = findChild<QAction*>(QString::fromUtf8(nome));
    if (!a) continue;
    for (const char* c : colunas) grade_->setColumnVisible(c, a->isChecked());
  }
}

// Gives one cost centre or account to every item of the rental being edited, replacing what the
// items had. Nothing happens outside editing, without items, or when the search comes back blank.
void Tfrmlocacao::AplicarConta(bool centroCusto) {
  if (!qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  const std::string nu = centroCusto ? ui::pesquisas().Pesquisar("cntcusto", 0) : ui::pesquisas().Pesquisar("plconta", 1);
  if (core::trimBlanks(nu).empty()) return;
  // An item still open for editing is settled before the loop moves through the rows.
  qryit_->checkBrowseMode();
  for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
    // The rules are not suspended here, so the number passes through its field's validation on
    // each item, and each post runs beforePost and then recalculates the totals. An item that
    // fails a check ends the loop with an exception, with the items before it already changed in
    // the cache.
    qryit_->edit();
    qryit_->field(centroCusto ? "nucntcusto" : "nuplconta").setString(nu);
    qryit_->post();
  }
}

}  // namespace orvane::services::view
