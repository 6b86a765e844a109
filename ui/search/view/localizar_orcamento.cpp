/*
 * Runs the quotation search dialog, which also finds a single item or collects items from several
 * quotations, and a smaller dialog for order checks. The constructor lays out criteria, grids and
 * menus according to company and quotation type settings; LerCriterios copies the edits into the
 * model, and depoisDaBusca loads the items after a search. Three entry points share one dialog and
 * first set its mode, its fixed customer or product, and which old results may stay. Printing,
 * e-mail and status changes work on the selected rows and leave through two callbacks, which have
 * to be registered beforehand.
 */
#include "ui/search/view/localizar_orcamento.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/record/view/exportar.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The callback lives in a function-local static, so it exists from the first call on, whichever
// source file registers it and whenever. It is an empty function until registrarRelatorioOrcamento
// fills it.
std::function<bool(const RelatorioOrcamento&)>& relatorioOrcamento() {
  static std::function<bool(const RelatorioOrcamento&)> f;
  return f;
}
std::function<bool(std::int64_t, std::int64_t)>& statusOrcamento() {
  static std::function<bool(std::int64_t, std::int64_t)> f;
  return f;
}

widgets::Column colOrcLoc(const char* campo, const char* titulo, const char* mascara = "", bool visivel = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = QString::fromUtf8(titulo).toStdString();
  c.mask = mascara;
  c.visible = visivel;
  return c;
}

// A column with its summary under the grid and in each group's footer.
widgets::Column somada(widgets::Column c, widgets::Summary rodape, const char* mascara,
                       widgets::Summary grupo = widgets::Summary::None) {
  // The grid footer and the group footer are set separately: "cdorcamento" counts only in the
  // group footers, "vlicms" sums only under the grid, and "vltotal" sums in both.
  c.footer = rodape;
  c.footerMask = mascara;
  c.groupFooter = grupo;
  if (rodape != widgets::Summary::None) c.width = 110;  // room for the sum under it, rows read or not
  return c;
}

// A criterion edit with its caption and name labels shown or hidden.
void mostrarCriterio(QWidget* edit, bool visivel) {
  edit->setVisible(visivel);
  QWidget* pai = edit->parentWidget();
  // Labels are matched in two ways: the caption by its buddy, the name label by object name. For
  // "edtcdordproducao", mid(5) cuts off "edtcd" and leaves "ordproducao", so the label looked for
  // is "lblnmordproducao".
  for (QLabel* l : pai->findChildren<QLabel*>())
    if (l->buddy() == edit || l->objectName() == "lblnm" + edit->objectName().mid(5)) l->setVisible(visivel);
}

// Without a registered callback the user gets a validation message instead of a call on an empty
// std::function, which would throw bad_function_call.
bool executarRelatorio(const RelatorioOrcamento& r) {
  if (!relatorioOrcamento()) throw core::ValidationError("Impressão não disponível.");
  return relatorioOrcamento()(r);
}

}  // namespace

// A later registration replaces the earlier one; only one report callback is held at a time.
void registrarRelatorioOrcamento(std::function<bool(const RelatorioOrcamento&)> executar) {
  relatorioOrcamento() = std::move(executar);
}
void registrarStatusOrcamento(std::function<bool(std::int64_t, std::int64_t)> setStatus) {
  statusOrcamento() = std::move(setStatus);
}

TfrmLocalizarOrcamento::TfrmLocalizarOrcamento(QWidget* parent)
    : TfrmLocalizarOrcamento(std::make_unique<TLocalizarOrcamento>(session().confire()), parent) {}

// The base receives *modelo before modelo_ takes the pointer over. Bases are initialised before
// members, and the move does not relocate the model, so both refer to the same object.
TfrmLocalizarOrcamento::TfrmLocalizarOrcamento(std::unique_ptr<TLocalizarOrcamento> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Orçamento"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarOrcamento");
  // Reads one yes/no column of the session's company; anything but "S" counts as no. The column
  // name is joined into the SQL text, so it has to be a literal from this code and not typed
  // input.
  const auto empresa = [](const char* c) {
    return TGetSQL::getStr(std::string("select ") + c + " from empresa where cdempresa=:e",
                           {{"e", session().cdempresa()}}) == "S";
  };
  // The main criteria in two columns at the top, the others on tabs below.
  QGridLayout* topo = painelCriterios();
  int n = 0;
  // Hands out cells left to right, two criteria to a row, each starting three grid columns after
  // the other. The fourth call has n = 3 and gets row 1, column 3. A criterion that is left out
  // takes no number, so no gap appears.
  const auto lugarTopo = [&n, topo]() {
    const LugarCriterio l{topo, n / 2, (n % 2) * 3};
    ++n;
    return l;
  };
  AdicionarLookup("Status", "cdstorcamento", "nmstorcamento", lugarTopo());
  AdicionarLookup("Cond. Pagto", "cdcondpagto", "nmcondpagto", lugarTopo(), {}, true);
  edtcdcliente_ = AdicionarCodigo("Cliente", "cliente", lugarTopo());
  AdicionarLookup("Tipo", "cdtporcamento", "nmtporcamento", lugarTopo(), {}, true);
  edtcdproduto_ = AdicionarCodigo("Produto", "produto", lugarTopo());
  if (empresa("borepresentante"))
    AdicionarLookup("Representante", "cdrepresentante", "nmrepresentante", lugarTopo(), {}, true);
  topo->setColumnStretch(1, 1);
  topo->setColumnStretch(4, 1);
  ckbitens_ = new QCheckBox(QString::fromUtf8("Exibir ítens"), topo->parentWidget());
  ckbitens_->setObjectName("ckbitens");
  // (n + 1) / 2 is the first row below the criteria, rounded up for a half-filled row. With 5
  // criteria or with 6 it gives 3, so the check box sits in row 3 and the tabs in row 4.
  topo->addWidget(ckbitens_, (n + 1) / 2, 0, 1, 2);
  auto* abas = new QTabWidget(topo->parentWidget());
  abas->setObjectName("pgccriterios");
  topo->addWidget(abas, (n + 1) / 2 + 1, 0, 1, -1);
  const auto aba = [abas](const char* nome, const char* titulo) {
    auto* w = new QWidget(abas);
    w->setObjectName(QString::fromLatin1(nome));
    auto* g = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return g;
  };
  QGridLayout* datas = aba("tbsdatas", "Datas");
  int linha = 0;
  // Braced initialisers are evaluated left to right, so linha / 2 is read before linha++ changes
  // it. The third period has linha = 2 and lands in row 1, column 0. Passing these as ordinary
  // function arguments would lose that order.
  for (auto [nome, rotulo] : {std::pair{"dtemissao", "Emissão"}, std::pair{"dtprventrega", "Entrega"},
                              std::pair{"dtresposta", "Resposta"}, std::pair{"dtvalidade", "Validade"}})
    AdicionarPeriodo(QString::fromUtf8(rotulo), nome, {datas, linha / 2, (linha++ % 2) * 5});
  // The items' taxes, each tab where some quotation type computes that tax.
  const std::string taxa = " ,0.00;- ,0.00";
  for (auto [imposto, titulo] : {std::pair{"icms", "ICMS"}, std::pair{"ipi", "IPI"}}) {
    QGridLayout* g = aba((std::string("tbs") + imposto).c_str(), titulo);
    AdicionarFaixaValor("Aliquota", std::string("al") + imposto + "item", {g, 0, 0}, {}, taxa);
    AdicionarFaixaValor("Valor", std::string("vl") + imposto + "item", {g, 1, 0});
    const bool usado =
        TGetSQL::getInt(std::string("select count(*) from tporcamento where bo") + imposto + "='S'") > 0;
    // The tab just added is the last one, hence count() - 1. An unused tax tab is only hidden: its
    // edits still exist.
    abas->setTabVisible(abas->count() - 1, usado);
  }
  QGridLayout* valores = aba("tbsvalores", "Valores");
  linha = 0;
  for (auto [nome, rotulo] : {std::pair{"vlproduto", "Produto"}, std::pair{"vltotal", "Total"},
                              std::pair{"vlfrete", "Frete"}, std::pair{"vldesconto", "Desconto"}})
    AdicionarFaixaValor(QString::fromUtf8(rotulo), nome, {valores, linha / 2, (linha++ % 2) * 5});
  QGridLayout* outros = aba("tbsoutros", "Outros");
  linha = 0;
  const auto lugarOutros = [&linha, outros]() {
    const LugarCriterio l{outros, linha / 2, (linha % 2) * 3};
    ++linha;
    return l;
  };
  // The keys of textos_ are the names LerCriterios reads back with at(), which throws on a missing
  // key. A key renamed or removed here must be changed there too.
  textos_["dsdesenho"] = AdicionarTexto("Desenho", "edtdsdesenho", lugarOutros());
  // The production order's code: the button opens its search; a code no
  // order has is refused on leaving the edit.
  textos_["cdordproducao"] = AdicionarCodigoConferido("Ord Produção", "ordproducao", "Ordem Produção", lugarOutros());
  // The edit is created even when the company has no production orders and is only hidden, so
  // LerCriterios can read it without asking about the setting again.
  mostrarCriterio(textos_["cdordproducao"], empresa("boordproducao"));
  for (auto [nome, rotulo] : {std::pair{"dsdesenhoposicao", "Posição"}, std::pair{"nuitem", "Ítem"},
                              std::pair{"nucotacao", "Cotação"}, std::pair{"nucontrato", "Contrato"}})
    textos_[nome] = AdicionarTexto(QString::fromUtf8(rotulo), QString("edt") + nome, lugarOutros());
  AdicionarLookup("Contato através de", "cdorcamentoatravesde", "nmorcamentoatravesde", lugarOutros());
  textos_["dsobservacaoitem"] = AdicionarTexto("Observ Item", "edtdsobservacaoitem", lugarOutros());
  QGridLayout* cliente = aba("tbscliente", "Cliente");
  textos_["cdmunicipio"] = AdicionarCodigo("Município", "municipio", {cliente, 0, 0});
  textos_["cditcontcliente"] = AdicionarCodigo("Contato", "itcontcliente", {cliente, 0, 3});
  QGridLayout* outros2 = aba("tbsoutros2", "Outros 2");
  textos_["cdfuncionario"] = AdicionarCodigo("Vendedor", "funcionario", {outros2, 0, 0});
  // The quotation's main product, where a quotation type is made for one.
  const bool principal = TGetSQL::getInt("select count(*) from tporcamento where cdempresa=:e and boproduto='S'",
                                         {{"e", session().cdempresa()}}) > 0;
  // The last argument gives this edit a name of its own, since another criterion above already
  // searches the same "produto" table.
  textos_["cdprodutoprincipal"] = AdicionarCodigo("Produto Principal", "produto", {outros2, 0, 3}, "produtoprincipal");
  mostrarCriterio(textos_["cdprodutoprincipal"], principal);
  // The opening tab is found by its object name, so adding or moving tabs does not change which
  // one is shown first.
  abas->setCurrentIndex(abas->indexOf(findChild<QWidget*>("tbsoutros")));
  const bool rep2 = empresa("borepresentante");
  const bool horario = empresa("boorcamentolocalizarhorario");
  const char* valor = "R$ ,0.00;-R$ ,0.00";
  // The first two columns start hidden because they belong to the item search;
  // LocalizarItemOrcamento shows them and LocalizarOrcamento hides them again. Other columns
  // follow the settings read above: the hours follow horario, the representative follows rep2 and
  // the main product follows principal.
  DefinirColunas({colOrcLoc("cddigitado1", "Cód Produto", "", false), colOrcLoc("nmproduto1", "Nome Produto", "", false),
                  somada(colOrcLoc("cdorcamento", "Orçamento"), widgets::Summary::None, "", widgets::Summary::Count), colOrcLoc("dtemissao", "Emissão"),
                  colOrcLoc("dtresposta", "Resposta"), colOrcLoc("hrresposta", "Hora", "", horario),
                  colOrcLoc("hrrespostafinal", "Hora Final", "", horario), colOrcLoc("dtprventrega", "Entrega"),
                  colOrcLoc("cdcliente", "Código"), colOrcLoc("nmcliente", "Cliente"), colOrcLoc("nucotacao", "Nº Cotação"),
                  colOrcLoc("nmrepresentante", "Representante", "", rep2), colOrcLoc("nmcondpagto", "Cond Pagto"),
                  somada(colOrcLoc("vltotal", "Total", valor), widgets::Summary::Sum, valor, widgets::Summary::Sum), colOrcLoc("nmstorcamento", "Status"),
                  somada(colOrcLoc("qtitem", "Qt Orcada", " ,0.000;- ,0.000"), widgets::Summary::Sum, " ,0.000;- ,0.000"),
                  somada(colOrcLoc("qtaprovado", "Qt Aprovada", " ,0.000;- ,0.000"), widgets::Summary::Sum, " ,0.000;- ,0.000"), somada(colOrcLoc("vlicms", "ICMS", valor), widgets::Summary::Sum, valor),
                  somada(colOrcLoc("vlicmssubtrib", "ICMS Sub Trib", valor), widgets::Summary::Sum, valor),
                  somada(colOrcLoc("vlipi", "IPI", valor), widgets::Summary::Sum, valor), somada(colOrcLoc("vlfrete", "Frete", valor), widgets::Summary::Sum, valor),
                  somada(colOrcLoc("vldesconto", "Desconto", valor), widgets::Summary::Sum, valor),
                  somada(colOrcLoc("quantidade", "Qtd Itens"), widgets::Summary::Sum, " ,0;- ,0"), colOrcLoc("nmmunicipio", "Município"),
                  colOrcLoc("dsobsinterna", "Observação Interna"),
                  colOrcLoc("cddigitado", "Cód Produto", "", principal),
                  colOrcLoc("nmproduto", "Nome Produto", "", principal), colOrcLoc("nuentrada", "Compra"),
                  colOrcLoc("nmitcontcliente", "Nome do Contato"), colOrcLoc("dsobservacao", "Observação"),
                  colOrcLoc("nmtporcamento", "Tipo Orçamento"), colOrcLoc("dsjustificativa", "Justificativa Staus")});
  grd()->setMultiSelect(true);
  grd()->setFooterVisible(true);
  grd()->setGroupFootersVisible(true);
  ColorirPorNucor();
  LigarExportacao(*grd());
  auto* raiz = qobject_cast<QVBoxLayout*>(layout());
  itens_ = new widgets::DataGrid(modelo_->itens(), this);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setColumns({colOrcLoc("cddigitado", "Código"), colOrcLoc("nmproduto", "Produto"),
                      colOrcLoc("dsdesenhoposicao", "Posição"), colOrcLoc("dsdesenhorevisao", "Revisão"),
                      colOrcLoc("dtprventrega", "Previsão"), colOrcLoc("qtitem", "Quantidade"),
                      colOrcLoc("qtaprovado", "Aprovado"), colOrcLoc("vlunitario", "Vl Unitário", valor),
                      colOrcLoc("vltotal", "Total", valor), colOrcLoc("vlicms", "ICMS", valor),
                      colOrcLoc("vlicmssubtrib", "ICMS Sub Trib", valor), colOrcLoc("vlipi", "IPI", valor),
                      colOrcLoc("vlfrete", "Frete", valor), colOrcLoc("vldesconto", "Desconto", valor)});
  itens_->hide();
  coletados_ = new widgets::DataGrid(modelo_->coletados(), this);
  coletados_->setObjectName("grdcoletados");
  coletados_->setReadOnly(true);
  // This grid only receives rows. Dragging from the other two grids is switched on by multiplo, so
  // outside that mode nothing in this dialog can be dropped here.
  coletados_->setAcceptRowDrops(true);
  // Under the bands of the quotation, the product, the quantities and the values.
  const auto banda = [](widgets::Column c, const char* b) {
    c.band = QString::fromUtf8(b).toStdString();
    return c;
  };
  coletados_->setColumns({banda(colOrcLoc("cdorcamento", "Código"), "Orçamento"),
                          banda(colOrcLoc("dtemissao", "Emissão"), "Orçamento"),
                          banda(colOrcLoc("cddigitado", "Código"), "Produto"), banda(colOrcLoc("nmproduto", "Nome"), "Produto"),
                          banda(colOrcLoc("dsdesenhoposicao", "Posição"), "Produto"),
                          banda(colOrcLoc("qtitem", "Orçada"), "Quantidade"),
                          banda(colOrcLoc("qtatendida", "Aprovada"), "Quantidade"),
                          banda(colOrcLoc("vlunitario", "Unitário", valor), "Valor"),
                          banda(colOrcLoc("vltotal", "Total", valor), "Valor")});
  coletados_->hide();
  // The items' delivery date and drawing position, where some quotation type records them.
  auto algumTipo = [](const char* coluna) {
    // The count covers the quotation types of the whole table, and one type with "S" is enough to
    // show the column. The column name is joined into the SQL, so pass literals only.
    return TGetSQL::getInt(std::string("select count(*) from tporcamento where ") + coluna + "='S'") > 0;
  };
  itens_->setColumnVisible("dtprventrega", algumTipo("bodtprventregaitem"));
  const bool posicao = algumTipo("boitemdesenhoposicao");
  coletados_->setColumnVisible("dsdesenhoposicao", posicao);
  itens_->setColumnVisible("dsdesenhoposicao", posicao);
  itens_->setColumnVisible("dsdesenhorevisao", posicao);
  // The cast gives null when the dialog's layout is not a vertical box. The two grids then remain
  // children of the dialog but are not placed under the result grid.
  if (raiz) {
    const int i = raiz->indexOf(grd());
    raiz->insertWidget(i + 1, itens_, 1);
    raiz->insertWidget(i + 2, coletados_, 1);
  }
  connect(coletados_, &widgets::DataGrid::rowsDropped, this, [this](const widgets::RowsMimeData* rows) {
    // The address of the source model tells the grids apart: rows from the items grid collect one
    // item, and any other source collects the whole quotation.
    const bool item = rows && rows->source == &itens_->model();
    acao(this, [this, item] { item ? SoltarItem() : SoltarOrcamento(); });
  });
  // In multiple mode the Ok button follows the collected set: posting a row enables it, and
  // deleting the last one disables it through the twin handler below. In the other modes multiplo_
  // is false and the button is left alone.
  modelo_->coletados().afterPost = [this](db::Dataset& d) {
    if (multiplo_) btnOk()->setEnabled(!d.isEmpty());
  };
  modelo_->coletados().afterDelete = [this](db::Dataset& d) {
    if (multiplo_) btnOk()->setEnabled(!d.isEmpty());
  };
  // Qt calls slots in the order they were connected, so this one runs after anything the base
  // constructor connected to the button, and the items are loaded for the new result.
  connect(btnFind(), &QPushButton::clicked, this, [this] { acao(this, [this] { depoisDaBusca(); }); });
  // The representative the company binds to the user is fixed.
  if (empresa("boorcamentorepresentanteview")) {
    // The code is kept in the model as well as shown in the combo, because the combo exists only
    // when "borepresentante" is on. A value of 0 means no fixed representative and leaves the
    // combo free.
    modelo_->cdrepresentanteFixo = TGetSQL::getInt(
        "select first 1 cdrepresentante from representante where cdempresa=:e and cdusuario=:u",
        {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
    if (modelo_->cdrepresentanteFixo != 0)
      if (auto* rep = findChild<QComboBox*>("cbxcdrepresentante")) {
        // Shown in its combo, which the user cannot change.
        const int i = rep->findData(QVariant::fromValue<qlonglong>(modelo_->cdrepresentanteFixo));
        // findData gives -1 for a code the combo does not list, and setting that index would clear
        // the selection, so it is skipped.
        if (i >= 0) rep->setCurrentIndex(i);
        rep->setEnabled(false);
      }
  }
  if (auto* barra = findChild<QToolBar*>("bar")) {
    auto menu = [this, barra](const char* texto, const char* nome) {
      auto* m = new QMenu(QString::fromUtf8(texto), this);
      auto* b = new QToolButton(barra);
      b->setText(QString::fromUtf8(texto));
      b->setObjectName(nome);
      b->setMenu(m);
      b->setPopupMode(QToolButton::InstantPopup);
      barra->addWidget(b);
      return m;
    };
    // The callable is captured by value because the connection outlives this constructor. Each
    // action is also added to the dialog itself, and runs through acao like the drop and search
    // handlers.
    auto item = [this](QMenu* m, const char* nome, const char* texto, std::function<void()> f) {
      QAction* a = m->addAction(QString::fromUtf8(texto));
      a->setObjectName(nome);
      addAction(a);
      connect(a, &QAction::triggered, this, [this, f] { acao(this, f); });
    };
    QMenu* imprimir = menu("Imprimir", "btnimprimir");
    item(imprimir, "actimprimir333", "333 - Orçamento", [this] {
      for (std::int64_t c : Selecionados()) executarRelatorio({333, TLocalizarOrcamento::WhereTodos({c}), {}, true});
    });
    item(imprimir, "actimprimir333todos", "333 - Orçamento (todos)", [this] { ImprimirTodos(false); });
    // Report 103 is given the company code and the quotation code as two texts, where report 333
    // gets the text made by WhereTodos.
    item(imprimir, "actanalitico", "Analítico", [this] {
      for (std::int64_t c : Selecionados())
        executarRelatorio({103, std::to_string(session().cdempresa()), std::to_string(c), true});
    });
    QMenu* email = menu("Email", "btnemail");
    item(email, "actemail333", "333 - Orçamento", [this] { EnviarEmail(); });
    item(email, "actemail333todos", "333 - Orçamento (todos)", [this] { ImprimirTodos(true); });
    QMenu* direto = menu("Imprimir diretor para Impressora", "btnimprimirdireto");
    // Differs from "actimprimir333" only in the last value, false instead of true.
    item(direto, "actimprimirdireto333", "333 - Orçamento", [this] {
      for (std::int64_t c : Selecionados()) executarRelatorio({333, TLocalizarOrcamento::WhereTodos({c}), {}, false});
    });
    QMenu* opcoes = menu("Opções", "btnopcoes");
    item(opcoes, "actarquivo", "Arquivo(s)", [this] {
      // Files are opened for the row under the cursor and not for the selection, so there must be
      // an open result with at least one row.
      db::Query& q = modelo_->query();
      if (!q.active() || q.isEmpty()) return;
      Tfrmdlgarquivo::Executar("orcamento", q.field("cdorcamento").asString(), "arquivo");
    });
    QMenu* status = opcoes->addMenu("Status");
    // The status entries are read once, while the dialog is being built, for the company of the
    // session at that moment. A status added to the table later does not appear in this menu.
    db::Query s(session().confire());
    s.setSql("select cdstorcamento, nmstorcamento from storcamento where cdempresa=:e order by cdstorcamento");
    s.setParam("e", session().cdempresa());
    s.open();
    for (s.first(); !s.eof(); s.next()) {
      // The code is copied into cd because the lambda runs long after the query has moved on.
      // Status 5, for example, becomes the action "actstatus5", which calls MudarStatus(5).
      const std::int64_t cd = s.field("cdstorcamento").asInt64();
      item(status, ("actstatus" + std::to_string(cd)).c_str(), s.field("nmstorcamento").asString().c_str(),
           [this, cd] { MudarStatus(cd); });
    }
  }
}

TfrmLocalizarOrcamento::~TfrmLocalizarOrcamento() = default;

// Returns null for an unknown name, unlike the lookup in LerCriterios, which throws.
QLineEdit* TfrmLocalizarOrcamento::edt(const std::string& nome) const {
  auto it = textos_.find(nome);
  return it == textos_.end() ? nullptr : it->second;
}

// Texts are handed over as typed, hidden edits included. The customer and product edits are kept
// in members of their own, outside textos_, because presetar also fills and locks them.
void TfrmLocalizarOrcamento::LerCriterios() {
  TLocalizarOrcamento& m = *modelo_;
  const auto t = [this](const char* n) { return textos_.at(n)->text().toStdString(); };
  m.nucontrato = t("nucontrato");
  m.dsdesenho = t("dsdesenho");
  m.dsobservacaoitem = t("dsobservacaoitem");
  m.dsdesenhoposicao = t("dsdesenhoposicao");
  m.nuitem = t("nuitem");
  m.nucotacao = t("nucotacao");
  m.cdordproducao = t("cdordproducao");
  m.cdfuncionario = t("cdfuncionario");
  m.cditcontcliente = t("cditcontcliente");
  m.cdmunicipio = t("cdmunicipio");
  m.cdprodutoprincipal = t("cdprodutoprincipal");
  m.cdcliente = edtcdcliente_->text().toStdString();
  m.cdproduto = edtcdproduto_->text().toStdString();
}

void TfrmLocalizarOrcamento::depoisDaBusca() {
  // Hidden first, so that the items of an earlier search do not stay on screen when the box is
  // unticked, the query is closed or loading the items fails.
  itens_->hide();
  if (ckbitens_->isChecked() && modelo_->query().active()) {
    modelo_->LocalizarItens();
    itens_->show();
  }
  // A new search does not empty the collected set, so in multiple mode Ok depends on what has been
  // collected and not on what was just found.
  if (multiplo_) btnOk()->setEnabled(!modelo_->coletados().isEmpty());
}

// Items are dragged from the items grid, so multiple mode ticks the box and locks it. Leaving the
// mode unlocks the box but does not untick it.
void TfrmLocalizarOrcamento::multiplo(bool on) {
  multiplo_ = on;
  if (on) ckbitens_->setChecked(true);
  ckbitens_->setEnabled(!on);
  coletados_->setVisible(on);
  grd()->setDragRows(on);
  itens_->setDragRows(on);
}

void TfrmLocalizarOrcamento::presetar(std::int64_t cdcliente, std::int64_t cdproduto) {
  // What was found for another customer or product is not this caller's to
  // choose from: it is put away, and "&Ok" waits for a new search.
  db::Query& q = modelo_->query();
  // The comparison needs the previous codes, so it must come before they are overwritten below. If
  // the last run was fixed to customer 7, another run for 7 keeps its result, while a run for 9
  // closes it. A call with 0 and 0 closes nothing.
  if ((cdcliente != 0 || cdproduto != 0) && (cdcliente != clienteFixo_ || cdproduto != produtoFixo_) && q.active())
    q.close();
  clienteFixo_ = cdcliente;
  produtoFixo_ = cdproduto;
  // A code of 0 means not fixed: the edit is emptied and unlocked. Any other code is written in
  // and locked, so the user cannot search outside what the caller asked for.
  edtcdcliente_->setText(cdcliente ? QString::number(cdcliente) : QString());
  edtcdcliente_->setEnabled(cdcliente == 0);
  edtcdproduto_->setText(cdproduto ? QString::number(cdproduto) : QString());
  edtcdproduto_->setEnabled(cdproduto == 0);
  // A fixed code is shown by name, as when it is typed and left.
  if (cdcliente != 0) acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "cliente", "", "cd"); });
  if (cdproduto != 0) acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "produto", "", "cd"); });
}

// The item mode, its two columns, the fixed codes and the multiple mode stay on the object after a
// run, so a plain search has to put them all back before it opens.
std::int64_t TfrmLocalizarOrcamento::LocalizarOrcamento() {
  modelo_->fvinculo = false;
  grd()->setColumnVisible("cddigitado1", false);
  grd()->setColumnVisible("nmproduto1", false);
  presetar(0, 0);
  multiplo(false);
  return Executar();
}

// Returns the item code of the row under the cursor, and 0 when nothing was chosen or the result
// has no "cditorcamento" column. Executar's own value only tells whether a choice was made.
std::int64_t TfrmLocalizarOrcamento::LocalizarItemOrcamento(std::int64_t cdproduto, std::int64_t cdcliente) {
  modelo_->fvinculo = true;
  grd()->setColumnVisible("cddigitado1", true);
  grd()->setColumnVisible("nmproduto1", true);
  presetar(cdcliente, cdproduto);
  db::Query& q = modelo_->query();
  // An open result is kept only if its current row belongs to this customer. Testing hasField
  // first avoids reading a column that the open result may not have.
  if (q.active() && (q.isEmpty() || !q.hasField("cdcliente") || q.field("cdcliente").asInt64() != cdcliente)) q.close();
  if (Executar() == 0) return 0;
  return q.active() && !q.isEmpty() && q.hasField("cditorcamento") ? q.field("cditorcamento").asInt64() : 0;
}

// Codes are appended to itens, so whatever the caller already had there stays. cdorcamento is
// written only if the result still has a current row; otherwise it keeps the caller's value.
void TfrmLocalizarOrcamento::LocalizarOrcamentosMultiplos(std::vector<std::int64_t>& itens, std::string& cdorcamento,
                                                          std::int64_t cdcliente) {
  modelo_->fvinculo = false;
  presetar(cdcliente, 0);
  multiplo(true);
  modelo_->LimparColetados();
  db::Query& q = modelo_->query();
  if (q.active() && (q.isEmpty() || q.field("cdcliente").asInt64() != cdcliente)) q.close();
  // Nothing has been collected yet, so Ok starts disabled; the afterPost handler enables it with
  // the first collected row.
  btnOk()->setEnabled(false);
  // Either a chosen row or a non-empty collection is enough to fill the outputs.
  if (Executar() != 0 || !modelo_->coletados().isEmpty()) {
    const std::vector<std::int64_t> v = modelo_->CodigosColetados();
    itens.insert(itens.end(), v.begin(), v.end());
    if (q.active() && !q.isEmpty()) cdorcamento = q.field("cdorcamento").asString();
  }
  // Emptied again so that the next caller does not inherit these items. The codes have to be
  // copied out before this point.
  modelo_->LimparColetados();
}

// Collects the quotation under the cursor of the result query; the dropped rows themselves are not
// looked at. Without an open, non-empty result the drop does nothing.
void TfrmLocalizarOrcamento::SoltarOrcamento() {
  db::Query& q = modelo_->query();
  if (q.active() && !q.isEmpty()) modelo_->ColetarOrcamento(q.field("cdorcamento").asInt64());
}

void TfrmLocalizarOrcamento::SoltarItem() { modelo_->ColetarItemAtual(); }

std::vector<std::int64_t> TfrmLocalizarOrcamento::Selecionados() const {
  std::vector<std::int64_t> v;
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return v;
  // Reading the selected rows moves the query's cursor. The guard puts it back on leaving, so the
  // current row, on which the files entry and the drops depend, is not changed by printing or
  // mailing.
  db::DatasetPositionGuard g(q);
  for (db::Bookmark b : grd()->selectedBookmarks()) {
    q.gotoBookmark(b);
    v.push_back(q.field("cdorcamento").asInt64());
  }
  return v;
}

// Makes one report for the whole selection. When mailed, the copy list, title and subject come
// from the type of the first selected quotation: with 12 and 15 selected in that order, 12
// decides. EnviarEmail sends one message per quotation instead.
void TfrmLocalizarOrcamento::ImprimirTodos(bool email) {
  const std::vector<std::int64_t> c = Selecionados();
  if (c.empty()) return;
  RelatorioOrcamento r{333, TLocalizarOrcamento::WhereTodos(c), {}, true};
  if (email) {
    const std::optional<std::string> e =
        session().interaction().askText("Enviar e-mail", "Digite o e-mail para envio do relatório", false);
    // A dismissed prompt and an address of blanks alone both end here, before any report is
    // started.
    if (!e || core::trimBlanks(*e).empty()) return;
    r.email = true;
    r.enderecoEmail = core::trimBlanks(*e);
    db::Query t(session().confire());
    t.setSql("select t.emailcopia, t.dstituloemail, t.dsassuntoemail from orcamento o join tporcamento t on "
             "t.cdempresa=o.cdempresa and t.cdtporcamento=o.cdtporcamento where o.cdempresa=:e and o.cdorcamento=:c");
    t.setParam("e", session().cdempresa());
    t.setParam("c", c.front());
    t.open();
    if (!t.isEmpty()) {
      r.listaemail = t.field("emailcopia").asString();
      r.dstitulo = t.field("dstituloemail").asString();
      r.dsassunto = t.field("dsassuntoemail").asString();
    }
  }
  executarRelatorio(r);
}

// Each selected quotation goes with its own type's copy list, title and subject.
void TfrmLocalizarOrcamento::EnviarEmail() {
  const std::vector<std::int64_t> c = Selecionados();
  if (c.empty()) return;
  const std::optional<std::string> e =
      session().interaction().askText("Enviar e-mail", "Digite o e-mail para envio do relatório", false);
  if (!e || core::trimBlanks(*e).empty()) return;
  db::Query t(session().confire());
  t.setSql("select t.emailcopia, t.dstituloemail, t.dsassuntoemail from orcamento o join tporcamento t on "
           "t.cdempresa=o.cdempresa and t.cdtporcamento=o.cdtporcamento where o.cdempresa=:e and o.cdorcamento=:c");
  for (std::int64_t cd : c) {
    // The statement is set once and run again for each quotation. It is closed first so that every
    // round opens with its own code and does not keep the row of the round before.
    t.close();
    t.setParam("e", session().cdempresa());
    t.setParam("c", cd);
    t.open();
    RelatorioOrcamento r{333, TLocalizarOrcamento::WhereTodos({cd}), {}, true, true, core::trimBlanks(*e)};
    if (!t.isEmpty()) {
      r.listaemail = t.field("emailcopia").asString();
      r.dstitulo = t.field("dstituloemail").asString();
      r.dsassunto = t.field("dsassuntoemail").asString();
    }
    executarRelatorio(r);
  }
}

void TfrmLocalizarOrcamento::MudarStatus(std::int64_t cdstorcamento) {
  if (!statusOrcamento()) return;
  bool mudou = false;
  // The callback stands on the left of || so that it runs for each selected quotation. With mudou
  // first, a success on the first would short-circuit and skip the rest. Selecionados returns a
  // copy, so changes made meanwhile do not disturb the loop.
  for (std::int64_t c : Selecionados()) mudou = statusOrcamento()(c, cdstorcamento) || mudou;
  // The search is repeated once at the end, and only if some change succeeded, so that the grid
  // shows the new status.
  if (mudou) btnFindClick();
}

// ---------------------------------------------------------------- order checking

TfrmLocalizarConferenciaPedido::TfrmLocalizarConferenciaPedido(QWidget* parent)
    : TfrmLocalizarConferenciaPedido(std::make_unique<TLocalizarConferenciaPedido>(session().confire()), parent) {}

TfrmLocalizarConferenciaPedido::TfrmLocalizarConferenciaPedido(std::unique_ptr<TLocalizarConferenciaPedido> modelo,
                                                               QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Conferência Pedido"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarConferenciaPedido");
  ckballrecords()->hide();
  AdicionarLookup("Status", "cdstconferenciapedido", "nmstconferenciapedido");
  edtcdfuncionario_ = AdicionarCodigo(QString::fromUtf8("Funcionário"), "funcionario");
  edtcdproduto_ = AdicionarCodigo("Produto", "produto");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  // The order's number: the button opens the sales-order search; a number no
  // order has is refused on leaving the edit.
  EdtCodigo* pedido = AdicionarBusca(
      "Pedido", "edtnupedido", {}, [this] { TLocalizar::edtnupedidoPropertiesButtonClick(surface(), "edtnupedido"); },
      [this] { TLocalizar::ConferirExistente(surface(), "edtnupedido", "pedido", "nupedido", "Pedido", false); });
  // An order number may hold other characters than digits, so the edit's digits-only limit is
  // lifted; LerCriterios passes it on as text.
  pedido->setSomenteDigitos(false);
  edtnupedido_ = pedido;
  DefinirColunas({colOrcLoc("cdconferenciapedido", "Código"), colOrcLoc("dtemissao", "Emissão"),
                  colOrcLoc("nmstconferenciapedido", "Status"), colOrcLoc("nupedido", "Pedido"),
                  colOrcLoc("nmfuncionario", "Funcionário")});
  LigarExportacao(*grd());
}

TfrmLocalizarConferenciaPedido::~TfrmLocalizarConferenciaPedido() = default;

void TfrmLocalizarConferenciaPedido::LerCriterios() {
  modelo_->cdfuncionario = edtcdfuncionario_->text().toStdString();
  modelo_->cdproduto = edtcdproduto_->text().toStdString();
  modelo_->nupedido = edtnupedido_->text().toStdString();
}

// These functions hide the dialog class from callers. Going through the member of the same name
// matters: calling Executar directly would keep the mode and fixed codes of the previous run.
std::int64_t LocalizarOrcamento() { return TfrmLocalizarBase::Instancia<TfrmLocalizarOrcamento>().LocalizarOrcamento(); }
std::int64_t LocalizarItemOrcamento(std::int64_t cdproduto, std::int64_t cdcliente) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarOrcamento>().LocalizarItemOrcamento(cdproduto, cdcliente);
}
void LocalizarOrcamentosMultiplos(std::vector<std::int64_t>& itens, std::string& cdorcamento, std::int64_t cdcliente) {
  TfrmLocalizarBase::Instancia<TfrmLocalizarOrcamento>().LocalizarOrcamentosMultiplos(itens, cdorcamento, cdcliente);
}
std::int64_t LocalizarConferenciaPedido() {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarConferenciaPedido>().Localizar();
}

}  // namespace orvane::ui::view
