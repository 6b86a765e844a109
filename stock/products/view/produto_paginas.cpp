// The pages of the product form: "Cadastro" with its boxes and the grid of
// customer-type prices, and the other pages of the product's data.
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "stock/products/controller/frm_produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/view/produto.h"
#include "stock/products/view/produto_campos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace campos {

// The pointer is tested before its first character, so a null mask is accepted just like an empty
// one.
QWidget* numero(db::Dataset& ds, const char* campo, QWidget* pai, const char* mascara) {
  auto* e = new widgets::DbNumberEdit(ds, campo, pai);
  e->setObjectName(campo);
  e->setMaximumWidth(130);
  if (mascara && *mascara) e->setMask(mascara);
  return e;
}

// Gives a combo when the list can be had and a plain edit of the same column when it cannot, so
// callers always get a control to place.
QWidget* situacao(db::Dataset& ds, const char* campo, const std::string& tabela, QWidget* pai) {
  db::Query* l = nullptr;
  // The two entry lists are asked for by name without the table check. A failure while fetching
  // any list is caught here and ends in the plain edit, so one missing list does not stop the form
  // from being built.
  if (tabelaExiste(tabela) || tabela == "stpisentrada" || tabela == "stcofinsentrada") {
    try {
      l = &persistence::dtmmain().RetornarDataSourceTabela(tabela);
    } catch (const std::exception&) {
      l = nullptr;
    }
  }
  if (!l) return ui::view::registro::campo(ds, campo, pai);
  // Keyed by the situation's number, listed as "number - name".
  std::string base = tabela;
  // The entry lists carry the column names of the general ones: "stpisentrada" becomes "stpis",
  // giving the key "nustpis" and the name "nmstpis". The rows still come from the list fetched
  // above under its full name. "sticms" needs no change and gives "nusticms" and "nmsticms".
  if (base == "stpisentrada") base = "stpis";
  if (base == "stcofinsentrada") base = "stcofins";
  auto* c = new widgets::DbLookupCombo(ds, campo, *l, "nu" + base, "nm" + base, pai);
  c->setObjectName(campo);
  return c;
}

// The edit is also the context of the connection, so the search goes away with it. The lambda
// keeps a reference to the dataset, which therefore has to live as long as the edit.
QWidget* busca(db::Dataset& ds, const char* campo, QWidget* pai, std::function<void()> buscar) {
  auto* e = new widgets::DbButtonEdit(ds, campo, pai);
  e->setObjectName(campo);
  e->setUpperCase(true);
  QObject::connect(e, &widgets::DbButtonEdit::searchRequested, e, [e, &ds, buscar = std::move(buscar)] {
    // Asked at the moment of the search and not when the edit is built, because the row enters and
    // leaves editing and the rules may lock the edit later.
    if (!ds.editing() || e->isReadOnly()) return;
    ui::view::acao(e->window(), buscar);
  });
  return e;
}

// Read-only keeps the text from being typed over; without focus, Tab and the mouse pass it by and
// go to the editors that take input.
QWidget* nome(db::Dataset& ds, const char* campo, QWidget* pai) {
  auto* e = new widgets::DbEdit(ds, campo, pai);
  e->setObjectName(campo);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace campos

namespace {

// The groups of "Cadastro" two a line, the stock's across the page, laid again
// whenever one is shown or hidden: what the product type or the company hides
// leaves no empty place. The prices and customer-type prices stand at the left
// of the registration group, from its top, while one of them shows; without
// them the registration group takes their place.
class FluxoDeGrupos : public QObject {
 public:
  // One group of the flowing part. With `inteiro` set it takes both columns of a line of its own;
  // otherwise it fills the next free half.
  struct Grupo {
    QWidget* w;
    bool inteiro;
  };
  // The grid layout is the parent, so this object lives and dies with it and nobody else needs to
  // keep a pointer. The first arrangement is made here, as groups already hidden send no event for
  // it.
  FluxoDeGrupos(QGridLayout* g, QWidget* valor, QWidget* precos, QWidget* cadastro, std::vector<Grupo> resto)
      : QObject(g), g_(g), valor_(valor), precos_(precos), cad_(cadastro), resto_(std::move(resto)) {
    for (QWidget* w : {valor_, precos_, cad_}) w->installEventFilter(this);
    for (const Grupo& r : resto_) r.w->installEventFilter(this);
    arrumar();
  }
  // Places everything again from the current hidden states. These are read with isHidden and not
  // isVisible: on a page not yet shown no group is visible, though nobody has hidden it, and the
  // whole page would count as empty.
  void arrumar() {
    // All groups leave the grid before the first is placed, so none keeps a cell from the former
    // arrangement.
    for (QWidget* w : {valor_, precos_, cad_}) g_->removeWidget(w);
    for (const Grupo& r : resto_) g_->removeWidget(r.w);
    // A hidden group may share a place: it takes no room.
    const bool esquerda = !valor_->isHidden() || !precos_->isHidden();
    // The customer-type prices go up when the prices are hidden.
    const bool semValor = valor_->isHidden();
    // The pair swaps rows when the prices are hidden: the customer-type prices take row 0 and the
    // hidden prices wait in row 1.
    g_->addWidget(valor_, semValor ? 1 : 0, 0);
    g_->addWidget(precos_, semValor ? 0 : 1, 0);
    // Spans rows 0 and 1 to stand beside both price groups. With both hidden it moves to column 0
    // and shares its cells with them, which costs no room.
    g_->addWidget(cad_, 0, esquerda ? 1 : 0, 2, 1);
    // Rows 0 and 1 belong to the block above, so the flow starts at row 2.
    int linha = 2, col = 0;
    for (const Grupo& r : resto_) {
      // A hidden group is put at the next free place without moving on, so the following group
      // lands in the same cell. It stays in the layout and gets a place of its own when its show
      // event arranges the page again.
      if (r.w->isHidden()) {
        g_->addWidget(r.w, linha, col);
        continue;
      }
      if (r.inteiro) {
        // A half-filled line is left as it is. With weights hidden, commission stands at row 2 and
        // `col` is 1, so the stock goes to row 3; with commission hidden too, `col` is 0 and the
        // stock takes row 2 itself.
        if (col != 0) ++linha;
        g_->addWidget(r.w, linha++, 0, 1, 2);
        col = 0;
        continue;
      }
      g_->addWidget(r.w, linha, col);
      if (++col == 2) {
        col = 0;
        ++linha;
      }
    }
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // These two events tell that a group itself was shown or hidden, even while its page is not on
    // screen. Show and Hide would also come with each change of tab. The event is passed on, so
    // the group still handles it.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) arrumar();
    return QObject::eventFilter(o, e);
  }

 private:
  QGridLayout* g_;
  QWidget *valor_, *precos_, *cad_;
  std::vector<Grupo> resto_;
};

}  // namespace

// Builds the boxes first, each editor bound to the same product row, and leaves their places to
// FluxoDeGrupos at the end. The queries must exist before this runs, since the editors and the
// price grid are built on them.
void TfrmProduto::criarCadastro(QWidget* cadastro) {
  using namespace campos;
  db::Dataset& ds = *qry_;
  auto* l = new QGridLayout(cadastro);
  const char* dois = "###,###,##0.00";
  const char* tres = "###,###,##0.000";

  Grade comissao = grupo("Comissão", "gbxcomissao", cadastro);
  // A check box carries its own text, so its pair gets an empty label.
  comissao.par("", marca(ds, "bocomissao", "Comissão", comissao.dono));
  comissao.par("%", numero(ds, "prcomissao", comissao.dono, dois));
  comissao.par("Tipo", lookup(ds, "cdtpcomissaoproduto", "tpcomissaoproduto", comissao.dono));

  Grade estoque = grupo("Estoque", "gbxestoque", cadastro);
  // The third value marks the quantities that are shown but not typed, "Real" and "Real 2".
  for (auto [rotulo, c, ro] : {std::tuple{"Real", "qtestoque", true}, std::tuple{"Mínimo", "qtestmin", false},
                               std::tuple{"Máximo", "qtestmax", false}, std::tuple{"Gatilho", "qtestprev", false},
                               std::tuple{"Múltiplo", "qtmultiplo", false}, std::tuple{"Real 2", "qtestoque2", true}}) {
    QWidget* w = numero(ds, c, estoque.dono, tres);
    // numero returns a plain QWidget and the cast is not checked at run time: it holds because the
    // number edit is a QLineEdit. An editor of another kind put in this list would break it.
    if (ro) static_cast<QLineEdit*>(w)->setReadOnly(true);
    estoque.par(rotulo, w);
  }
  estoque.par("Dt Estoque", dataEdit(ds, "dtestoque", estoque.dono));
  // Two rows read "Disponível": the first is the stock's, qtdisponivel, the second belongs to the
  // transport quantity above it, qttransportedisponivel.
  for (auto [rotulo, c] : {std::pair{"Pedido", "qtpedido"}, std::pair{"Disponível", "qtdisponivel"},
                           std::pair{"Qtd mínimo pedido", "qtminimopedido"}, std::pair{"Transporte", "qttransporte"},
                           std::pair{"Disponível", "qttransportedisponivel"}}) {
    QWidget* w = numero(ds, c, estoque.dono, tres);
    // Of these five just the minimum order quantity is typed. The name is made a std::string so
    // that the text is compared and not the addresses of two literals.
    if (std::string(c) != "qtminimopedido") static_cast<QLineEdit*>(w)->setReadOnly(true);
    estoque.par(rotulo, w);
  }
  estoque.par("Data/Hora Estoque", nome(ds, "tsestoque", estoque.dono));

  Grade valor = grupo("Valor", "gbxvalor", cadastro);
  valor.par("Venda", numero(ds, "vlvenda", valor.dono, "###,###,##0.0000"));
  valor.par("Custo", numero(ds, "vlcusto", valor.dono, dois));
  // Without a mask here the field's own format stays. The two "% Lucro" are different columns:
  // prlucro goes with the sale price, prlucroprazo with "Prazo" below.
  valor.par("% Lucro", numero(ds, "prlucro", valor.dono, ""));
  for (auto [rotulo, c] : {std::pair{"Médio", "vlcustomedio"}, std::pair{"Produção", "vlcustoproducao"}}) {
    QWidget* w = numero(ds, c, valor.dono, dois);
    // Average and production cost are shown here and not typed, unlike "Custo" above.
    static_cast<QLineEdit*>(w)->setReadOnly(true);
    valor.par(rotulo, w);
  }
  valor.par("% Desconto Máximo", numero(ds, "prdescontomaximo", valor.dono, dois));
  valor.par("Prazo", numero(ds, "vlprazo", valor.dono, dois));
  valor.par("% Lucro", numero(ds, "prlucroprazo", valor.dono, ""));
  valor.par("Atacado", numero(ds, "vlatacado", valor.dono, dois));

  Grade cad = grupo("Cadastro", "gbxcadastro", cadastro);
  cad.par("Tipo", lookup(ds, "cdtpproduto", "tpproduto", cad.dono));
  cad.par("Unidade", lookup(ds, "cdunidade", "unidade", cad.dono));
  cad.par("NCM", campo(ds, "nuclfiscal", cad.dono));
  cad.par("Origem", lookup(ds, "cdorigem", "origem", cad.dono));
  cad.par("Tipo Item", lookup(ds, "cdtpitem", "tpitem", cad.dono));
  cad.par("BC Crédito", lookup(ds, "cdbccalculocredito", "bccalculocredito", cad.dono));
  // Both units are chosen from the table "unidade", although this column has another name.
  cad.par("Unid 2", lookup(ds, "cdunidade2", "unidade", cad.dono, {}, "cdunidade2"));
  cad.par("%", numero(ds, "prunidade", cad.dono, ""));
  cad.par("", marca(ds, "bodividir", "Dividir", cad.dono));
  cad.par("Código CEST", campo(ds, "nucest", cad.dono));
  cad.par("Indic Escala", lookup(ds, "cdindescala", "indescala", cad.dono));
  cad.par("CNPJ Fabric", mascaraCnpj(ds, "nucnpjfabricante", cad.dono));
  // Each search on a line of its own, its name beside its code (one pair, so
  // the line stays whole however many pairs before it are hidden).
  for (auto [rotulo, c, n, t] : {std::tuple{"Lista Serviço", "cdlistaservico", "nmlistaservico", "listaservico"},
                                 std::tuple{"NBS", "cdnbs", "nmnbs", "nbs"},
                                 std::tuple{"C Class", "cdcclass", "nmcclass", "cclass"}}) {
    // The search runs long after the loop has ended, so the lambda takes its own copy of the table
    // name.
    const std::string tabela = t;
    auto* linha = new QWidget(cad.dono);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    QWidget* codigo = codigoBusca(ds, c, linha, [this, tabela] { ui::TRegistro::ButtonEditTela(*qry_, tabela, ""); });
    // Code and name share the spare width one to two: of 300 pixels the code gets about 100 and
    // the name 200, as far as their minimum sizes allow.
    h->addWidget(codigo, 1);
    h->addWidget(nome(ds, n, linha), 2);
    cad.par(rotulo, linha, 2);
    // A label tied to the line would point at a bare container. It is tied to the code edit
    // instead, the control the label speaks of. The search stays with direct children, so labels
    // deeper inside other controls are not touched.
    for (QLabel* r : cad.dono->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (r->buddy() == linha) r->setBuddy(codigo);
  }
  cad.par("Cód Benef Fiscal", campo(ds, "cdbeneficiofiscal", cad.dono));
  QWidget* genero = lookup(ds, "cdgeneroitem", "generoitem", cad.dono);
  cad.par("Gênero Item", genero);
  // Hidden after it is placed, so that the label beside it exists and can go with it. The control
  // is still built and can be shown later.
  mostrarCampo(genero, false);

  Grade peso = grupo("Peso", "gbxpeso", cadastro);
  peso.par("Líquido", numero(ds, "psliquido", peso.dono, tres));
  peso.par("Bruto", numero(ds, "psbruto", peso.dono, tres));

  // The four taxes, each with its flag, "Recupera", rate and situation.
  auto imposto = [&](const char* titulo, const char* nome, const char* tax, const std::string& lista) {
    // The column names are made from the tax: "pis" gives bopis, borecuperapis, alpis and nustpis.
    // The parameter `nome` is the box's name here and hides the function campos::nome, which
    // cannot be called plainly within this lambda.
    Grade g = grupo(titulo, nome, cadastro);
    const std::string t = tax;
    g.par("", marca(ds, ("bo" + t).c_str(), titulo, g.dono));
    g.par("", marca(ds, ("borecupera" + t).c_str(), "Recupera", g.dono));
    g.par("%", numero(ds, ("al" + t).c_str(), g.dono, dois));
    // An empty list name means a tax without a situation on this page, as for IPI.
    if (!lista.empty()) g.par("ST", situacao(ds, ("nust" + t).c_str(), lista, g.dono), 2);
    return g;
  };
  // The groups are kept in variables because some get further pairs below, and all of them are
  // needed again for closing gaps and for the flow.
  Grade pis = imposto("PIS", "gbxpis", "pis", "stpisentrada");
  Grade cofins = imposto("Cofins", "gbxcofins", "cofins", "stcofinsentrada");
  Grade ipi = imposto("IPI", "gbxipi", "ipi", "");
  ipi.par("", marca(ds, "bogerarlivroproducao", "Livro produção", ipi.dono));
  Grade icms = imposto("ICMS", "gbxicms", "icms", "sticms");
  icms.par("% Red", numero(ds, "alicmsred", icms.dono, dois));

  Grade outros = grupo("Outros", "gbxoutros", cadastro);
  outros.par("Descrição", campo(ds, "dsproduto", outros.dono), 2);
  outros.par("Cód Fábrica", campo(ds, "cdcodfornecedor", outros.dono));
  outros.par("Cód. Alternat", campo(ds, "cdalternativo", outros.dono));
  outros.par("Grade", lookup(ds, "cdgrade", "grade", outros.dono));
  outros.par("Localização", campo(ds, "dslocalizacao", outros.dono));
  outros.par("Dias Garantia", numero(ds, "nudiasgarantia", outros.dono, "0"));
  outros.par("EAN", campo(ds, "cean", outros.dono));
  outros.par("EAN Trib", campo(ds, "ceantrib", outros.dono));
  outros.par("", marca(ds, "bodescricaonfe", "Considerar a descrição no lugar do nome do produto na nfe", outros.dono),
             2);
  outros.par("", marca(ds, "bocombustivel", "Combustível", outros.dono));

  Grade ibs = grupo("IBS/CBS", "gbxibscbs", cadastro);
  // Follows the naming of situacao: the list "cstibscbs" is keyed by nucstibscbs and shows
  // nmcstibscbs. Where that table does not exist, the number is edited as plain text.
  ibs.par("ST", situacao(ds, "nucstibscbs", "cstibscbs", ibs.dono));
  ibs.par("C Class Trib", campo(ds, "nucclasstrib", ibs.dono));
  ibs.par("% Red", numero(ds, "predaliq", ibs.dono, dois));

  auto* precos = new QGroupBox(QString::fromUtf8("Preço por Tipo de Cliente"), cadastro);
  precos->setObjectName("gbxprodutotpcliente");
  auto* pl = new QVBoxLayout(precos);
  // This grid works on a query of its own, apart from the product row the other editors of the
  // page share.
  grdtpcliente_ = new widgets::DataGrid(*qrytpcliente_, precos);
  grdtpcliente_->setObjectName("grdprodutotpcliente");
  grdtpcliente_->setInteraction(&session().interaction());
  widgets::Column venda = coluna("vlvenda", "Valor Venda");
  venda.mask = dois;
  grdtpcliente_->setColumns({colunaLista("cdtpcliente", "Tipo Cliente", "tpcliente"),
                             venda, colunaValor("prlucro", "% Lucro"), colunaValor("prcomissao", "% Comissão")});
  pl->addWidget(grdtpcliente_);

  // The type and the company hide pairs of every group: none leaves a hole.
  for (Grade* g : {&comissao, &estoque, &valor, &cad, &peso, &pis, &cofins, &ipi, &icms, &outros, &ibs})
    fecharBuracos(*g);
  // Prices first, with the customer types' prices under them; the product's
  // data beside; stock, weights and taxes below.
  precos->setMinimumHeight(150);
  // The order of this list is the order on the page. With all groups shown, commission and weights
  // fill row 2, the stock row 3, PIS and Cofins row 4, IPI and ICMS row 5, and "Outros" and
  // IBS/CBS row 6. The object is not stored, as the layout owns it.
  new FluxoDeGrupos(l, valor.dono, precos, cad.dono,
                    {{comissao.dono, false},
                     {peso.dono, false},
                     {estoque.dono, true},
                     {pis.dono, false},
                     {cofins.dono, false},
                     {ipi.dono, false},
                     {icms.dono, false},
                     {outros.dono, false},
                     {ibs.dono, false}});
  // Row 7 is the first one free when every group is shown, and it takes the spare height so the
  // groups stay together at the top. Another line of groups would need this number raised.
  l->setRowStretch(7, 1);
}

// Adds the pages in the order of their tabs. The braces around each page let the short names `l`
// and `g` be used again without mixing the boxes of two pages.
void TfrmProduto::criarOutrasPaginas() {
  using namespace campos;
  db::Dataset& ds = *qry_;
  QTabWidget* pgc = paginas();
  // The page is already in the tab widget when it is returned, still without a layout; the caller
  // adds that.
  auto pagina = [pgc](const char* nome, const char* titulo) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
    return w;
  };

  QWidget* obs = pagina("tbsobservacao", "Observação");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));

  QWidget* consulta = pagina("tbsconsulta", "Consulta");
  criarConsulta(consulta);

  QWidget* contab = pagina("tbscontabilidade", "Contabilidade");
  {
    auto* l = new QVBoxLayout(contab);
    Grade g = grupo("", "gbxcontabilidade", contab);
    g.par("Conta Estoque", campo(ds, "nucontaestoque", g.dono), 2);
    for (auto [rotulo, nu, nm, t] :
         {std::tuple{"Plano Contas Compra", "nuplconta", "nmplconta", "plconta"},
          std::tuple{"Centro Custo Compra", "nucntcusto", "nmcntcusto", "cntcusto"},
          std::tuple{"Plano Contas Nota Fiscal", "nuplcontasaida", "nmplcontasaida", "plconta"},
          std::tuple{"Centro Custo Nota Fiscal", "nucntcustosaida", "nmcntcustosaida", "cntcusto"}}) {
      // Copies for the search, which runs after the loop. `campo` is now a column name and hides
      // the function campos::campo until the end of the loop body.
      const std::string campo = nu, tabela = t;
      g.par(rotulo, busca(ds, nu, g.dono, [this, campo, tabela] {
              // The column decides how the accounts are searched: nuplcontasaida contains "saida"
              // and passes 1, nuplconta passes 2. Cost centres are searched the same way for both
              // columns.
              const bool saida = campo.find("saida") != std::string::npos;
              const std::string nivel = tabela == "plconta"
                                            ? ui::pesquisas().Pesquisar("plconta", saida ? 1 : 2)
                                            : ui::pesquisas().PesquisarSql("cntcusto", "");
              // Nothing chosen leaves the account as it was. Past this point the row is in
              // editing, because busca does not start a search otherwise.
              if (nivel.empty()) return;
              qry_->field(campo).setString(nivel);
              // Called after the field is set, so that the rule works on the new account and not
              // on the former one.
              regras().ContaSaiu(campo);
            }));
      g.par("", nome(ds, nm, g.dono));
    }
    g.par("Plano de Contábil 0500", codigoBusca(ds, "cdplcontabil0500", g.dono, [this] {
            ui::TRegistro::ButtonEditTela(*qry_, "plcontabil0500", "");
          }));
    g.par("", nome(ds, "nmplcontabil0500", g.dono));
    g.par("Função Bem", campo(ds, "dsfuncaobem", g.dono));
    g.par("Vida Útil em meses", numero(ds, "nuvidautil", g.dono, "0"));
    l->addWidget(g.dono);
    Grade ativo = grupo("Conta Ativo Imobilizado", "gbxcontaativo", contab);
    ativo.par("Código Conta", campo(ds, "cdcontaativo", ativo.dono));
    ativo.par("Nível Conta", numero(ds, "nucontaativo", ativo.dono, "0"));
    ativo.par("Nome Conta", campo(ds, "nmcontaativo", ativo.dono));
    ativo.par("Natureza Conta", lookup(ds, "cdnaturezaconta", "naturezaconta", ativo.dono));
    ativo.par("Indicador Conta", lookup(ds, "cdindicadortpconta", "indicadortpconta", ativo.dono));
    l->addWidget(ativo.dono);
    auto* botoes = new QToolBar(contab);
    botoes->setObjectName("tlbcontabilidade");
    // The tuples of a braced list must have one type, so a function added here needs the same
    // signature as these four.
    for (auto [texto, nome, f] :
         {std::tuple{"Aplicar Plano Contas em Compra", "actaplicarplcontaentrada", &TModelProduto::aplicarplcontaentrada},
          std::tuple{"Aplicar Centro Custo em Compra", "actaplicarcntcustoentrada",
                     &TModelProduto::aplicarcntcustoentrada},
          std::tuple{"Aplicar Plano Contas em Nota Fiscal", "actaplicarplcontasaida",
                     &TModelProduto::aplicarplcontasaida},
          std::tuple{"Aplicar Centro Custo em Nota Fiscal", "actaplicarcntcustosaida",
                     &TModelProduto::aplicarcntcustosaida}}) {
      QAction* a = botoes->addAction(QString::fromUtf8(texto));
      a->setObjectName(nome);
      a->setProperty("tag", 2);
      addAction(a);
      // The function pointer is copied into the lambda, while the product's code is read at each
      // press, so the button acts on the product open at that time. Without a stored code nothing
      // is run.
      connect(a, &QAction::triggered, this, [this, f] {
        ui::view::acao(this, [this, f] {
          // The stored product: values typed and not saved do not count.
          if (const std::int64_t c = regras().espelho().cdproduto; c > 0) f(static_cast<std::int32_t>(c));
        });
      });
    }
    l->addWidget(botoes);
    l->addStretch(1);
  }

  QWidget* st = pagina("tbssituacaotributaria", "Situação Tributária");
  {
    auto* l = new QVBoxLayout(st);
    Grade r = grupo("", "gbxregrast", st);
    r.par("Regra Situação Tributária", lookup(ds, "cdregrast", "regrast", r.dono), 2);
    l->addWidget(r.dono);
    Grade icms = grupo("ICMS", "gbxsticms", st);
    icms.par("Modalidade Base Cálculo", lookup(ds, "cdmodbcicms", "modbcicms", icms.dono));
    icms.par("Modalidade Base Cálculo ST", lookup(ds, "cdmodbcsticms", "modbcsticms", icms.dono));
    icms.par("MVA", numero(ds, "almva", icms.dono, "###,###,##0.00"));
    l->addWidget(icms.dono);
    Grade ipi = grupo("IPI", "gbxstipi", st);
    ipi.par("CNPJ", mascaraCnpj(ds, "nucnpj", ipi.dono));
    ipi.par("Classe Enquadramento", campo(ds, "clenq", ipi.dono));
    ipi.par("Código Enquadramento", campo(ds, "cdenq", ipi.dono));
    l->addWidget(ipi.dono);
    Grade inf = grupo("Informação Adicional para a o item da nota fiscal", "gbxinfadicional", st);
    inf.par("", memo(ds, "dsinfadicional", inf.dono), 2);
    // The stretch gives this box the height left over, so the memo grows with the window and the
    // page needs no empty space at its end.
    l->addWidget(inf.dono, 1);
  }

  QWidget* usar = pagina("tbsusarprodutoem", "Usar Produto em");
  {
    auto* l = new QVBoxLayout(usar);
    Grade g = grupo("", "gbxusarprodutoem", usar);
    // The captions do not follow the column names: "Compra" edits boentrada, "Ordem de Compra"
    // boordcompra, and "Cotação" bopedidomaterial.
    for (auto [texto, c] : {std::pair{"Nota Fiscal", "bosaida"}, std::pair{"Pedido", "bopedido"},
                            std::pair{"Compra", "boentrada"}, std::pair{"Ordem de Compra", "boordcompra"},
                            std::pair{"Ordem de Serviço", "boordserv"}, std::pair{"Cotação", "bopedidomaterial"},
                            std::pair{"Orçamento", "boorcamento"}, std::pair{"Movimentação de Estoque", "bomovto"},
                            std::pair{"Requisição", "borequisicao"}})
      g.par("", marca(ds, c, texto, g.dono));
    l->addWidget(g.dono);
    Grade aux = grupo("Produto Auxiliar", "gbxprodutoauxiliar", usar);
    // The auxiliary product is itself a row of "produto", so the search is given the table and the
    // column to fill separately.
    aux.par("", codigoBusca(ds, "cdprodutoauxiliar", aux.dono, [this] {
              ui::TRegistro::ButtonEdit(*qry_, "produto", "cdprodutoauxiliar", false);
            }));
    aux.par("", nome(ds, "nmprodutoauxiliar", aux.dono));
    l->addWidget(aux.dono);
    // The empty stretch takes the spare height, so the boxes keep their own size at the top.
    l->addStretch(1);
  }

  QWidget* med = pagina("tbsmedicamento", "Medicamento");
  {
    auto* l = new QVBoxLayout(med);
    Grade g = grupo("", "gbxmedicamento", med);
    g.par("Código DCB", numero(ds, "cddcb", g.dono, "0"));
    g.par("Descrição DCB", campo(ds, "dsdcb", g.dono));
    g.par("Apresentação/Concentração", campo(ds, "dsapresentacao", g.dono), 2);
    l->addWidget(g.dono);
    l->addStretch(1);
  }

  QWidget* dim = pagina("tbsdimensional", "Dimensional");
  {
    auto* l = new QVBoxLayout(dim);
    Grade g = grupo("", "gbxdimensional", dim);
    g.par("Material", lookup(ds, "cdmaterial", "material", g.dono));
    g.par("Forma", lookup(ds, "cdforma", "forma", g.dono));
    g.par("Norma", lookup(ds, "cdnorma", "norma", g.dono));
    // The measures come in two loops because "Polegada", a text edit, stands between them. All
    // five numbers use three decimals, like the stock quantities.
    for (auto [rotulo, c] : {std::pair{"Largura", "qtlargura"}, std::pair{"Espessura", "qtespessura"},
                             std::pair{"Kg/Metro", "qtkilometro"}})
      g.par(rotulo, numero(ds, c, g.dono, "###,###,##0.000"));
    g.par("Polegada", campo(ds, "dspolegada", g.dono));
    for (auto [rotulo, c] : {std::pair{"Comprimento", "qtcomprimento"}, std::pair{"Diâmetro", "qtdiametro"}})
      g.par(rotulo, numero(ds, c, g.dono, "###,###,##0.000"));
    g.par("Tag 1", campo(ds, "dstag1", g.dono));
    g.par("Tag 2", campo(ds, "dstag2", g.dono));
    l->addWidget(g.dono);
    l->addStretch(1);
  }

  QWidget* car = pagina("tbscaracteristicas", "Características");
  {
    auto* l = new QVBoxLayout(car);
    Grade g = grupo("", "gbxcaracteristicas", car);
    g.par("Cor", lookup(ds, "cdcor", "cor", g.dono));
    g.par("Tamanho", lookup(ds, "cdtamanho", "tamanho", g.dono));
    g.par("Fornecedor", codigoBusca(ds, "cdfornecedor", g.dono, [this] {
            ui::TRegistro::ButtonEdit(*qry_, "fornecedor", "cdfornecedor", false);
          }));
    // Shows the supplier's name from the product row, next to the code that is typed or searched.
    g.par("", nome(ds, "nmfornecedor", g.dono));
    g.par("", marca(ds, "bocritico", "Produto crítico", g.dono));
    g.par("Cor Localizar", caixaCor(ds, "nucor", g.dono));
    l->addWidget(g.dono);
    l->addStretch(1);
  }
}

}  // namespace orvane::stock::view
