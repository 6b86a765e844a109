/*
 * Builds and drives the record window of one quotation, over a master dataset and detail datasets
 * for items, suppliers asked, quote rows and status history. The constructor creates the widgets,
 * opens the datasets on no record and then installs the field and record rules. Quote rows pair an
 * item with a supplier: posting a new item or supplier creates them, changing its quantity or
 * delivery date updates them, and deleting it removes them. The toolbar actions read the datasets
 * into the controller object `c_`, let the model or controller work on the stored record, and
 * reload the window with `reabrir`. `c_.tela` holds the record as shown, `c_.dado` the record as
 * last loaded or saved.
 */
#include "purchasing/quotations/view/pedidomaterial.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/quotations/controller/form_pedidomaterial.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "purchasing/quotations/view/itens_compra.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;
using Regras = TRegrasFormPedidoMaterial;

namespace {

using itens::inteiro;
using itens::nulo;
using itens::numero;
using itens::obrigatorio;
std::int64_t empresa() { return session().cdempresa(); }
// Takes the column by value and returns the changed copy, so a column can be widened in place
// inside the list given to setColumns.
widgets::Column larga(widgets::Column c, int largura) {
  c.width = largura;
  return c;
}

// A supplier's payment terms: only the terms a purchase may carry.
widgets::Column colunaCondPagtoEntrada() {
  // The terms come from the shared "condpagtoE" lookup source. The grid stores the term's code in
  // `cdcondpagto` and shows its name.
  widgets::Column c = coluna("cdcondpagto", "Cond Pagto");
  try {
    c.lookup = &persistence::dtmmain().RetornarDataSourceTabela("condpagtoE");
    c.lookupKey = "cdcondpagto";
    c.lookupList = "nmcondpagto";
  } catch (const std::exception&) {
    // Without the lookup source the window still opens: the column is returned with no lookup, and
    // an exception from the source does not stop the constructor.
    c.lookup = nullptr;
  }
  return c;
}

// "Gerar Ordem de Compra": the purchase-order type for the supplier shown
// with its company name; the payment terms are the quotation's.
std::int32_t escolherTipoOrdCompra(QWidget* pai, std::int64_t cdfornecedor, std::int32_t primeiro) {
  // Returns the chosen type's code, or 0 when the dialog is cancelled or no type is selected. The
  // caller takes 0 as "stop", so no order is created. `primeiro` is the type selected when the
  // dialog opens.
  QDialog d(pai);
  d.setObjectName("frmgerarordcompra");
  d.setWindowTitle(QString::fromUtf8("Gerar Ordem de Compra"));
  auto* f = new QFormLayout(&d);
  auto* tipo = new QComboBox(&d);
  tipo->setObjectName("cbxcdtpordcompra");
  {
    // The inner block ends the read-only transaction before the dialog starts waiting for the
    // user, so no transaction stays open for as long as the dialog does.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdtpordcompra, nmtpordcompra from tpordcompra where cdempresa=:e order by 1");
    st.set("e", empresa());
    st.execute();
    while (st.fetch())
      tipo->addItem(QString::fromUtf8(st.isNull(1) ? "" : st.asString(1).c_str()),
                    QVariant::fromValue<qlonglong>(st.asInt64(0)));
    tr.commit();
  }
  // `findData` gives -1 when `primeiro` is not in the list, and `max` turns that into row 0, the
  // lowest type code. With an empty list the index stays -1, which the test after the dialog turns
  // into a return of 0. The codes are stored and searched as the same type, qlonglong, so they
  // compare equal.
  tipo->setCurrentIndex(std::max(0, tipo->findData(QVariant::fromValue<qlonglong>(primeiro))));
  f->addRow(QString::fromUtf8("Tipo"), tipo);
  auto* forn = new QHBoxLayout;
  auto* cd = new QLineEdit(QString::number(cdfornecedor), &d);
  cd->setObjectName("edtcdfornecedor");
  cd->setReadOnly(true);
  forn->addWidget(cd);
  forn->addWidget(new QLabel(QString::fromUtf8(
      TGetSQL::getStr("select rzsocial from fornecedor where cdempresa=:e and cdfornecedor=:f",
                      {{"e", empresa()}, {"f", cdfornecedor}})
          .c_str())));
  f->addRow(QString::fromUtf8("Fornecedor"), forn);
  auto* botoes = new QDialogButtonBox(&d);
  botoes->addButton(QString::fromUtf8("&OK"), QDialogButtonBox::AcceptRole)->setObjectName("btnok");
  botoes->addButton(QString::fromUtf8("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName("btncancelar");
  QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  f->addRow(botoes);
  if (ui::view::executarDialogo(d) != QDialog::Accepted || tipo->currentIndex() < 0) return 0;
  return static_cast<std::int32_t>(tipo->currentData().toLongLong());
}

}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It holds the window that was created while the pointer was empty, or null.
TfrmPedidoMaterial*& TfrmPedidoMaterial::ativo() {
  static TfrmPedidoMaterial* f = nullptr;
  return f;
}

TfrmPedidoMaterial::TfrmPedidoMaterial(QWidget* owner) : RecordFormWindow(owner, "frmpedidomaterial", "Cotação") {
  // A second window opened while the first one lives does not take its place.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT P.*, S.NMSTPEDIDOMATERIAL, TA.NMTPAPLICACAO, F1.NMFUNCIONARIO NMFUNCIONARIOSOLICITANTE, "
      "F2.NMFUNCIONARIO NMFUNCIONARIOCOMPRADOR FROM PEDIDOMATERIAL P "
      "LEFT JOIN STPEDIDOMATERIAL S ON S.CDSTPEDIDOMATERIAL=P.CDSTPEDIDOMATERIAL "
      "LEFT JOIN TPAPLICACAO TA ON TA.CDEMPRESA=P.CDEMPRESA AND TA.CDTPAPLICACAO=P.CDTPAPLICACAO "
      "LEFT JOIN FUNCIONARIO F1 ON F1.CDEMPRESA=P.CDEMPRESA AND F1.CDFUNCIONARIO=P.CDFUNCIONARIOSOLICITANTE "
      "LEFT JOIN FUNCIONARIO F2 ON F2.CDEMPRESA=P.CDEMPRESA AND F2.CDFUNCIONARIO=P.CDFUNCIONARIOCOMPRADOR "
      "WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDPEDIDOMATERIAL=:CDPEDIDOMATERIAL");
  // The select also brings names from joined tables; this names the one table that changes to the
  // master row are written to.
  qry_->setUpdateTable("pedidomaterial");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT I.*, PR.NMPRODUTO, PR.BORECUPERAICMS, PR.BORECUPERAIPI, PR.CDFORMA, CC.NMCNTCUSTO, PL.NMPLCONTA, "
      "UC.VLUNITARIO VLULTIMACOMPRA, U.NMUNIDADE FROM ITPEDIDOMATERIAL I "
      "LEFT JOIN PRODUTO PR ON PR.CDEMPRESA=I.CDEMPRESA AND PR.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=PR.CDEMPRESA AND U.CDUNIDADE=PR.CDUNIDADE "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN PLCONTA PL ON PL.CDEMPRESA=I.CDEMPRESA AND PL.CDPLCONTA=I.CDPLCONTA "
      "LEFT JOIN ITPEDIDOMATERIALULTIMACOMPRA UC ON UC.CDEMPRESA=I.CDEMPRESA AND "
      "UC.CDITPEDIDOMATERIAL=I.CDITPEDIDOMATERIAL "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDPEDIDOMATERIAL=:CDPEDIDOMATERIAL ORDER BY I.CDITPEDIDOMATERIAL");
  // The second argument lists the key columns that identify an item row. The item's own code is
  // enough besides the company, so the quotation's code is not part of it.
  qryit_->setUpdateTable("itpedidomaterial", "cdempresa;cditpedidomaterial");
  qryforn_ = std::make_unique<db::Query>(con);
  qryforn_->setSql(
      "SELECT PF.*, F.NMFORNECEDOR, CL.NMCLFORNECEDOR FROM PEDIDOMATERIALFORNECEDOR PF "
      "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=PF.CDEMPRESA AND F.CDFORNECEDOR=PF.CDFORNECEDOR "
      "LEFT JOIN CLFORNECEDOR CL ON CL.CDCLFORNECEDOR=PF.CDCLFORNECEDOR "
      "WHERE PF.CDEMPRESA=:CDEMPRESA AND PF.CDPEDIDOMATERIAL=:CDPEDIDOMATERIAL ORDER BY PF.CDPEDIDOMATERIALFORNECEDOR");
  qryforn_->setUpdateTable("pedidomaterialfornecedor", "cdempresa;cdpedidomaterialfornecedor");
  qrycot_ = std::make_unique<db::Query>(con);
  // A quote row carries the item's code but is filtered by the quotation's, so the query reaches
  // the quotation through an inner join with the item. The product name comes by the same path.
  qrycot_->setSql(
      "SELECT Q.*, F.NMFORNECEDOR, P.NMPRODUTO FROM ITPEDIDOMATERIALFORNECEDOR Q "
      "INNER JOIN ITPEDIDOMATERIAL I ON I.CDEMPRESA=Q.CDEMPRESA AND I.CDITPEDIDOMATERIAL=Q.CDITPEDIDOMATERIAL "
      "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=Q.CDEMPRESA AND F.CDFORNECEDOR=Q.CDFORNECEDOR "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "WHERE Q.CDEMPRESA=:CDEMPRESA AND I.CDPEDIDOMATERIAL=:CDPEDIDOMATERIAL ORDER BY Q.CDFORNECEDOR, "
      "Q.CDITPEDIDOMATERIAL");
  // The key is company, item and supplier: an item has one quote row for each supplier. The rules
  // below rely on this when they tell one supplier's quote from another's by `cdfornecedor`.
  qrycot_->setUpdateTable("itpedidomaterialfornecedor", "cdempresa;cditpedidomaterial;cdfornecedor");
  qryhst_ = std::make_unique<db::Query>(con);
  qryhst_->setSql(
      "SELECT H.TSHISTORICO, S.NMSTPEDIDOMATERIAL, U.NMUSUARIO, C.NMCOMPUTADOR, H.DSJUSTIFICATIVA "
      "FROM HSTPEDIDOMATERIAL H LEFT JOIN STPEDIDOMATERIAL S ON S.CDSTPEDIDOMATERIAL=H.CDSTPEDIDOMATERIAL "
      "LEFT JOIN USUARIO U ON U.CDUSUARIO=H.CDUSUARIO LEFT JOIN COMPUTADOR C ON C.CDCOMPUTADOR=H.CDCOMPUTADOR "
      "WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDPEDIDOMATERIAL=:CDPEDIDOMATERIAL ORDER BY H.TSHISTORICO");

  criarOpcoes({{"Arquivo(s)", "actarquivos",
                [this] {
                  if (codigoAtual() > 0) ui::view::Tfrmdlgarquivo::Executar("pedidomaterial", std::to_string(codigoAtual()), "arquivo");
                }},
               {"Definir vencedor pelo menor preço", "actdefinirvencedor",
                [this] { actDefinirVencedorMenorPrecoExecute(); }}});
  QToolBar* tb = barraRegistro();
  // Makes a toolbar action that calls a member function through `ui::view::acao`, like the other
  // commands of the window. The member pointer is captured by value, because the lambda runs long
  // after this helper has returned.
  auto acaoNova = [&](QToolBar* barra, const char* nome, const char* texto, void (TfrmPedidoMaterial::*f)()) {
    QAction* a = barra->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
    return a;
  };
  acaoNova(tb, "actcopiar", "Copiar", &TfrmPedidoMaterial::actCopiarExecute);
  // "Imprimir": the user reports of the form, "447 - Aprovação de Cotação" and "444 - Vazio".
  {
    using reports::view::TDTModuleMenuRelat;
    QAction* imprimir = TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
    imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tb->addAction(imprimir);
    // A click on the button opens the report list at once; the button has no action of its own
    // apart from the menu.
    if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
    TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
    TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
        "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "pedidomaterial", qry_.get());
    // The two fixed reports go into the menu already attached to the action, after the call that
    // adds the user's reports.
    QMenu* menu = imprimir->menu();
    QAction* a447 = menu->addAction(QString::fromUtf8("447 - Aprovação de Cotação"));
    a447->setObjectName("act447");
    connect(a447, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImprimir447Execute(); }); });
    QAction* a444 = menu->addAction(QString::fromUtf8("444 - Vazio"));
    a444->setObjectName("act444");
    connect(a444, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        if (codigoAtual() <= 0) return;
        reports::TParamReport p;
        p.inicializar();
        // Report 444 receives the quotation's code as a parameter, while 447 receives a ready
        // WHERE clause in `actImprimir447Execute`.
        p.cdreport = 444;
        p.codigo = std::to_string(codigoAtual());
        reports::TfrmPrint::print(p);
      });
    });
  }
  criarMenuStatus();

  const Cabecalho cab = criarCabecalho("Cotação");
  // Puts a caption at `coluna` and its field in the next column, so a call with row 2, column 4
  // fills cells (2,4) and (2,5). The caption gets the field as its buddy, and the helpers below
  // find a field's caption by that link; a field placed without `par` has no caption to find.
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna, int largura = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, largura);
    return w;
  };
  par("Dt Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  par("Dt Aplicação", dataEdit(*qry_, "dtemprego", this), 1, 4);
  QWidget* tipo =
      par("Tipo", lookup(*qry_, "cdtppedidomaterial", "tppedidomaterial", this, {}, "cbxcdtppedidomaterial"), 2, 0);
  // A double click on a caption opens its record in its form: the type, the
  // status and the sales quotation.
  auto abrirPeloRotulo = [this, &cab](QWidget* campo, const char* nome, const char* coluna, const char* tabela) {
    // Searches the header for the caption whose buddy is the field, so it must be called after
    // `par` has placed both. `cab` is used during construction alone; the event handler keeps
    // `this` and two pointers to string literals, which live as long as the program.
    for (int i = 0; i < cab.grade->count(); ++i) {
      auto* l = qobject_cast<QLabel*>(cab.grade->itemAt(i)->widget());
      if (!l || l->buddy() != campo) continue;
      l->setObjectName(nome);
      aoEvento(l, [this, coluna, tabela](QEvent* e) {
        // Other events return false and go on to the label as usual; the double click is consumed.
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        ui::view::acao(this, [this, coluna, tabela] { abrirTabela(tabela, inteiro(*qry_, coluna)); });
        return true;
      });
    }
  };
  QWidget* st = campo(*qry_, "nmstpedidomaterial", this);
  // Shown but not typed: the status changes through the "Status" menu, which goes through the
  // model in `actStatus`.
  st->setEnabled(false);
  par("Status", st, 2, 2);
  abrirPeloRotulo(tipo, "lbltipo", "cdtppedidomaterial", "tppedidomaterial");
  abrirPeloRotulo(st, "lblstatus", "cdstpedidomaterial", "stpedidomaterial");
  tpaplicacao_ = par("Aplicação", lookup(*qry_, "cdtpaplicacao", "tpaplicacao", this, {}, "cbxcdtpaplicacao"), 2, 4);
  dsaplicacao_ = campo(*qry_, "dsaplicacao", this);
  dsaplicacao_->setObjectName("edtdsaplicacao");
  cab.grade->addWidget(dsaplicacao_, 2, 5);
  // The application is chosen from the list unless the type has it typed
  // (tipoMudou); the two boxes share one place and one shows at a time.
  dsaplicacao_->setVisible(false);
  QWidget* solicitante =
      par("Solicitante", codigoBusca(*qry_, "cdfuncionariosolicitante", this, buscaTabela(*qry_, "funcionario", "solicitante")),
          3, 0);
  comprador_ = par("Comprador",
                   codigoBusca(*qry_, "cdfuncionariocomprador", this, buscaTabela(*qry_, "funcionario", "comprador")),
                   3, 2);
  finalidade_ = par("Finalidade",
                    lookup(*qry_, "cdfinalidadeordcompra", "finalidadeordcompra", this, {}, "cbxcdfinalidadeordcompra"),
                    3, 4);
  tpfornecedor_ =
      par("Tipo Fornecedor", lookup(*qry_, "cdtpfornecedor", "tpfornecedor", this, {}, "cbxcdtpfornecedor"), 4, 0);
  QWidget* exclusivo = marca(*qry_, "boexclusivo", "Exclusivo", this);
  QWidget* semCotacao = marca(*qry_, "bosemcotacao", "Sem Cotação", this);
  cab.grade->addWidget(exclusivo, 4, 2);
  cab.grade->addWidget(semCotacao, 4, 3);
  QWidget* orcamento = campo(*qry_, "cdorcamento", this);
  orcamento->setEnabled(false);
  par("Orçamento", orcamento, 4, 4);
  abrirPeloRotulo(orcamento, "lblorcamento", "cdorcamento", "orcamento");
  cabecalho_ = cab.grade;
  // Gives null when the field has no caption; `arrumarLugares` skips a pair that has a null side.
  auto rotuloDe = [&cab](QWidget* campo) -> QWidget* {
    for (int i = 0; i < cab.grade->count(); ++i)
      if (auto* l = qobject_cast<QLabel*>(cab.grade->itemAt(i)->widget()); l && l->buddy() == campo) return l;
    return nullptr;
  };
  // The order of this list is the order in which `arrumarLugares` fills the header from row 3 on.
  // With every pair shown, the result is the same layout as the one built above.
  for (QWidget* c : {solicitante, comprador_, finalidade_, tpfornecedor_}) lugares_.push_back({rotuloDe(c), c});
  // These two check boxes form one pair, with "Exclusivo" in the caption's cell. Whether the pair
  // keeps its place depends on the second box.
  lugares_.push_back({exclusivo, semCotacao});
  lugares_.push_back({rotuloDe(orcamento), orcamento});

  QTabWidget* pgc = criarPaginas();
  auto* produto = new QWidget(pgc);
  produto->setObjectName("tbsproduto");
  pgc->addTab(produto, QString::fromUtf8("Produto"));
  {
    auto* l = new QVBoxLayout(produto);
    gradeit_ = new widgets::DataGrid(*qryit_, produto);
    gradeit_->setObjectName("grditpedidomaterial");
    gradeit_->setInteraction(&session().interaction());
    gradeit_->setColumns({coluna("cdsolicitacao", "Solic. Compras", true), coluna("cdordproducao", "Ord Produção"),
                          coluna("cdorcamento", "Orçamento"), coluna("cddigitado", "Código"),
                          larga(coluna("nmproduto", "Produto", true), 240), coluna("nmunidade", "UN", true),
                          larga(coluna("qtpeca", "Peça"), 70), larga(coluna("qtpesounitario", "Peso Unit"), 80),
                          coluna("dsformula", "Fórmula", true), larga(coluna("qtsolicitada", "Qtd"), 90),
                          larga(coluna("qtestoque", "Estoque", true), 90), coluna("qtatendida", "Atendida", true),
                          coluna("nucntcusto", "Centro Custo"), coluna("nmcntcusto", "Nome Centro Custo", true),
                          coluna("nuplconta", "Plano de Contas"), coluna("nmplconta", "Nome Plano de Contas", true),
                          coluna("bocertificado", "Certificado"), coluna("vlultimacotacao", "Última Cotação", true),
                          coluna("vlultimacompra", "Vl Última Compra", true),
                          coluna("vlorcamento", "Valor no Orçamento", true), coluna("dsobservacao", "Observação")});
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::view::Navegador(*gradeit_, produto, "tbvNavigator"));
    auto* incluir = new QPushButton("Incluir", produto);
    incluir->setObjectName("btnincluiritem");
    barra->addWidget(incluir);
    barra->addStretch();
    l->addLayout(barra);
    l->addWidget(gradeit_, 1);
    connect(incluir, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { itens::novoItem(*qry_, *qryit_); }); });
    // The flag column limits the product search to products released for quotations, and `true`
    // lets several products be chosen at once.
    itens::ligarBusca(this, *gradeit_, *qry_, *qryit_, "bopedidomaterial", true);
    // A double click opens the item's product, purchase request or production
    // order in its form.
    connect(gradeit_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        const std::string c = itens::colunaAtual(*gradeit_);
        const struct {
          const char* coluna;
          const char* campo;
          const char* tabela;
        } abrir[] = {{"cddigitado", "cdproduto", "produto"},
                     {"cdsolicitacao", "cdsolicitacao", "solicitacao"},
                     {"cdordproducao", "cdordproducao", "ordproducao"}};
        // The column clicked and the field that holds the code can differ: a double click on the
        // typed code `cddigitado` opens the product by `cdproduto`. Other columns match nothing,
        // and `abrirTabela` ignores an empty link (code 0) and a record being edited.
        for (const auto& a : abrir)
          if (c == a.coluna) abrirTabela(a.tabela, inteiro(*qryit_, a.campo));
      });
    });
  }
  auto* fornecedor = new QWidget(pgc);
  fornecedor->setObjectName("tbsfornecedor");
  pgc->addTab(fornecedor, QString::fromUtf8("Fornecedor"));
  {
    auto* l = new QVBoxLayout(fornecedor);
    auto* barra = new QToolBar(fornecedor);
    barra->setObjectName("tlbfornecedor");
    acaoNova(barra, "actadicionarfornecedores", "Adicionar Fornecedores",
             &TfrmPedidoMaterial::actAdicionarFornecedoresExecute);
    acaoNova(barra, "actenviaremail", "Enviar Email", &TfrmPedidoMaterial::actEnviarEmailExecute);
    acaoNova(barra, "actimportarcotacao", "Importar cotação", &TfrmPedidoMaterial::actImportarCotacaoExecute);
    acaoNova(barra, "actgerarordcompra", "Gerar Ord Compra", &TfrmPedidoMaterial::actGerarOrdCompraExecute);
    acaoNova(barra, "actvencedor", "Vencedor", &TfrmPedidoMaterial::actVencedorExecute);
    auto* incluir = new QPushButton("Incluir", fornecedor);
    incluir->setObjectName("btnincluirfornecedor");
    barra->addWidget(incluir);
    connect(incluir, &QPushButton::clicked, this, [this] {
      ui::view::acao(this, [this] {
        // Suppliers are added while the quotation is being edited. The row still open is settled
        // first, and the append then runs `beforeInsert`, which can refuse the supplier or post a
        // new quotation.
        if (!qry_->editing()) return;
        qryforn_->checkBrowseMode();
        qryforn_->append();
      });
    });
    l->addWidget(barra);
    gradeforn_ = new widgets::DataGrid(*qryforn_, fornecedor);
    gradeforn_->setObjectName("grdfornecedor");
    gradeforn_->setInteraction(&session().interaction());
    gradeforn_->setColumns({larga(coluna("nmfornecedor", "Fornecedor", true), 220), coluna("nmclfornecedor", "IQF", true),
                            coluna("nmitcontfornecedor", "Vendedor"), coluna("nucotacao", "Nº Cotação"),
                            coluna("dtcotacao", "Dt Cotação"), coluna("cdfornecedor", "Código"),
                            coluna("cdordcompra", "Ordem Compra", true),
                            colunaCondPagtoEntrada(),
                            larga(coluna("dtprventrega", "Entrega"), 90)});
    l->addWidget(gradeforn_, 1);
    // F11 while editing: the supplier search in "Código", the supplier's
    // contacts in "Vendedor".
    connect(gradeforn_, &widgets::DataGrid::searchRequested, this, [this] {
      ui::view::acao(this, [this] {
        if (!qry_->editing() || !qryforn_->active()) return;
        const std::string c = itens::colunaAtual(*gradeforn_);
        if (c == "cdfornecedor") {
          // 0 means that nothing was chosen, and the row is left as it was.
          const std::int64_t cd = ui::pesquisas().Localizar("fornecedor", false, "");
          if (cd == 0) return;
          // A row in Browse must enter edit before a field is set. A row already being inserted or
          // edited keeps its state and its other typed values.
          if (qryforn_->state() == db::Dataset::State::Browse) qryforn_->edit();
          // Setting the code runs the same validation as typing it, which brings the name, the
          // supplier's class and the contact.
          qryforn_->field("cdfornecedor").setInt64(cd);
        } else if (c == "nmitcontfornecedor" && !nulo(*qryforn_, "cdfornecedor")) {
          // The contact list depends on the supplier, so the search opens once the row has one.
          // The SQL text is built from two integers and holds no typed text.
          const std::string cd = ui::pesquisas().PesquisarSql(
              "itcontfornecedor", "SELECT CDITCONTFORNECEDOR, NMITCONTFORNECEDOR FROM ITCONTFORNECEDOR WHERE CDEMPRESA=" +
                                      std::to_string(empresa()) +
                                      " AND CDFORNECEDOR=" + std::to_string(inteiro(*qryforn_, "cdfornecedor")));
          if (cd.empty()) return;
          if (qryforn_->state() == db::Dataset::State::Browse) qryforn_->edit();
          // The contact's validation then writes the name into `nmitcontfornecedor`, the column
          // the user sees.
          qryforn_->field("cditcontfornecedor").setAsString(cd);
        }
      });
    });
    auto* sub = new QTabWidget(fornecedor);
    sub->setObjectName("pgccotacao");
    auto* cot = new QWidget(sub);
    sub->addTab(cot, QString::fromUtf8("Cotação"));
    auto* lc = new QVBoxLayout(cot);
    gradecot_ = new widgets::DataGrid(*qrycot_, cot);
    gradecot_->setObjectName("grdcotacao");
    gradecot_->setInteraction(&session().interaction());
    // Like `coluna`, with the title of the band under which the grid groups the column.
    auto col = [](const char* campo, const char* titulo, const char* banda, bool leitura = false) {
      widgets::Column c = coluna(campo, titulo, leitura);
      c.band = banda;
      return c;
    };
    // The same columns on both sub-tabs; "Vencedor" names the product where
    // "Cotação" names the supplier, and has no "Sub Trib".
    auto colunas = [&](bool vencedor) {
      // `vencedor` chooses between the two sub-tabs: the name column and the first band change,
      // the remaining columns are shared. Read-only columns hold names or results of the
      // calculation, such as total, tax values and final value.
      std::vector<widgets::Column> c = {
          col("bovencedor", "Venc", vencedor ? "Produto" : "Fornecedor"),
          larga(col("dtpreventrega", "Entrega", vencedor ? "Produto" : "Fornecedor"), 85),
          vencedor ? larga(col("nmproduto", "Nome", "Produto", true), 180)
                   : larga(col("nmfornecedor", "Nome", "Fornecedor", true), 180),
          col("vlunitario", "Valor", "Quantidade"), larga(col("vltotal", "Total", "Quantidade", true), 85),
          larga(col("qtitem", "Qtd", "Quantidade"), 75), comoValor(col("alicms", "%", "ICMS")),
          col("borecuperaicms", "Rec", "ICMS"),
          larga(col("vlicms", "Valor", "ICMS", true), 75)};
      if (!vencedor) c.push_back(col("vlicmssubtrib", "Sub Trib", "ICMS"));
      for (widgets::Column x :
           {comoValor(col("alicmsdifaliquota", "%", "Dif Alíq")), col("vlicmsdifaliquota", "Valor", "Dif Alíq", true),
            comoValor(col("alipi", "%", "IPI")), col("borecuperaipi", "Rec", "IPI"), col("vlipi", "Valor", "IPI", true),
            col("vlfrete", "Frete", "Valores"), col("vldesconto", "Desconto", "Valores"),
            larga(col("vlfinal", "Final", "Valores", true), 85), larga(col("vlreal", "Real", "Valores", true), 85)})
        c.push_back(x);
      c.push_back(larga(colunaLista("cdtpaprovacaocotacao", "Motivo Aprovação", "tpaprovacaocotacao"), 140));
      return c;
    };
    gradecot_->setColumns(colunas(false));
    lc->addWidget(gradecot_);
    // "Vencedor": the focused supplier's quote rows of every item. Both
    // sub-tabs show the one dataset of quote rows, so a value typed on either
    // runs the same rules and shows on the other at once.
    auto* venc = new QWidget(sub);
    sub->addTab(venc, QString::fromUtf8("Vencedor"));
    // This grid and the one on "Cotação" read the same dataset, but the filters set in
    // `filtrarCotacoes` belong to each grid's model. The dataset therefore keeps the rows of all
    // items and suppliers, and the rules can walk them whatever the grids show.
    gradevenc_ = new widgets::DataGrid(*qrycot_, venc);
    gradevenc_->setObjectName("grdvencedor");
    gradevenc_->setInteraction(&session().interaction());
    gradevenc_->setColumns(colunas(true));
    (new QVBoxLayout(venc))->addWidget(gradevenc_);
    l->addWidget(sub, 1);
  }
  auto* obs = new QWidget(pgc);
  obs->setObjectName("tbsobservacao");
  pgc->addTab(obs, QString::fromUtf8("Observação"));
  (new QVBoxLayout(obs))->addWidget(memo(*qry_, "dsobservacao", obs));
  auto* hst = new QWidget(pgc);
  hst->setObjectName("tbshistorico");
  pgc->addTab(hst, QString::fromUtf8("Histórico de Status"));
  {
    auto* g = new widgets::DataGrid(*qryhst_, hst);
    g->setObjectName("grdhstpedidomaterial");
    g->setReadOnly(true);
    g->setColumns({coluna("tshistorico", "Data", true), coluna("nmstpedidomaterial", "Status", true),
                   coluna("nmusuario", "Usuário", true), coluna("nmcomputador", "Computador", true),
                   coluna("dsjustificativa", "Justificativa", true)});
    (new QVBoxLayout(hst))->addWidget(g);
  }

  criarControlador("pedidomaterial", "Cotação", "a", *qry_);
  qry_->setParam("CDEMPRESA", empresa());
  // -1 is used as the code of no record: the datasets open with their fields but without rows.
  // `registroMudou` and `beforeInsert` use the same value for the details.
  qry_->setParam("CDPEDIDOMATERIAL", std::int64_t{-1});
  qry_->open();
  // The details are opened before the rules are installed, so this first opening runs none of the
  // handlers set up below.
  abrirDetalhes(-1);
  regrasItens();
  regrasFornecedores();
  regrasCotacoes();
  // These four datasets are the ones that take part in a save. The history is for display and
  // stays out.
  controlador().setSchemaAdapter({qry_.get(), qryit_.get(), qryforn_.get(), qrycot_.get()});
  // The form's own enabling follows each state the controller sets.
  controlador().setRegrasForm([this] { atualizarAcoes(); });

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The lowest type code of the company is the default. A result of 0 means there is none, and
    // the new record is refused, since a quotation needs a type to be posted.
    const std::int64_t tipo = TGetSQL::getInt(
        "select min(cdtppedidomaterial) from tppedidomaterial where cdempresa=:e", {{"e", empresa()}});
    if (tipo == 0)
      throw core::ValidationError("Não há tipo de cotação cadastrado.\rCrie um tipo de cotação antes de continuar.");
    // The controller's pending code is read here, passed to `NewRecord`, and written back below
    // together with any code drawn from the generator.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("pedidomaterial", "Cotação", "cd", &tela(), "edtcodigo", ds, pendente);
    // The code comes from the table's generator now and shows in the code edit.
    if (nulo(ds, "cdpedidomaterial")) {
      pendente = persistence::TGerar::GerarCodigo("pedidomaterial");
      ds.field("cdpedidomaterial").setInt64(pendente);
      edtcodigo()->setText(QString::number(pendente));
    }
    controlador().codigoinsercao = pendente;
    // Setting the type runs its validation, `tipoMudou`, so the columns and fields of the window
    // already fit the default type before anything is typed.
    ds.field("cdtppedidomaterial").setInt64(tipo);
    // The date comes from the server's timestamp, so the dates of a quotation do not depend on the
    // clock of the workstation.
    const core::Date hoje(session().serverTimestamp());
    ds.field("dtemissao").setDate(hoje);
    ds.field("dtemprego").setDate(hoje);
    ds.field("cdstpedidomaterial")
        .setInt64(TGetSQL::getInt("select first 1 cdstpedidomaterial from stpedidomaterial where bonovo='S'"));
    ds.field("boexclusivo").setString("N");
    ds.field("bosemcotacao").setString("N");
  };
  // The details of the record shown before are replaced by empty ones before the new record
  // starts.
  qry_->beforeInsert = [this](db::Dataset&) { abrirDetalhes(-1); };
  qry_->beforePost = [this](db::Dataset& ds) {
    const struct {
      const char* campo;
      const char* nome;
    } obrigatorios[] = {{"dtemissao", "data de emissão"},
                        {"dtemprego", "data de emprego"},
                        {"cdtppedidomaterial", "tipo"},
                        {"cdstpedidomaterial", "status"}};
    // Stops at the first empty field in the order of the list and passes the field's name along
    // with the message.
    for (const auto& o : obrigatorios)
      if (nulo(ds, o.campo)) throw core::ValidationError(obrigatorio(o.nome), o.campo);
    const std::string codigo = edtcodigo()->text().toStdString();
    // The code edit is read as text, so it is checked and copied into the field here. A blank edit
    // leaves the field's present code, for example the one drawn from the generator; " 120 " is
    // trimmed and stored as 120.
    Regras::ConsistirCodigo(codigo);
    if (!core::trimBlanks(codigo).empty()) ds.field("cdpedidomaterial").setInt64(core::parseInt64(core::trimBlanks(codigo)));
    // A total never filled in is stored as zero, not null.
    if (nulo(ds, "vltotal")) ds.field("vltotal").setCurrency(core::Currency());
    ui::TRegistro::set_update(ds);
  };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  qry_->onValidate("cdtppedidomaterial", [this](db::Field&) { tipoMudou(); });
  // The check applies when the box is being marked: with no supplier or one it passes, with two it
  // is refused. The opposite order, adding a supplier to a quotation already exclusive, is checked
  // in the suppliers' `beforeInsert`.
  qry_->onValidate("boexclusivo", [this](db::Field& f) {
    if (f.asString() == "S" && qryforn_->active() && qryforn_->recordCount() > 1)
      throw core::ValidationError("Para marcar fornecedor como exclusivo\rtem que haver apenas um fornecedor.");
  });
  itens::levarCodigoAosItens(*qry_, *qryit_, "cdpedidomaterial");
  ligarAcoes([this] { actSalvarExecute(); });
  // "Excluir" gives the requests and production orders back after the delete.
  if (QAction* a = acao("actexcluir")) {
    // All handlers of the action's click are dropped first. Otherwise the one already connected
    // would run as well as `actExcluirExecute`.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, a);
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  concluir();
  // Called last because it reads the datasets, the controller and the status action, all of which
  // exist by now.
  atualizarAcoes();
}

TfrmPedidoMaterial::~TfrmPedidoMaterial() {
  // Clears the pointer only when it refers to this window, so closing a second window does not
  // take the first one out.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmPedidoMaterial::Abrir(std::int32_t codigo) { return controlador().RegistroAbrir(codigo); }

// 0 stands for "no record", whether the dataset is closed or empty. The actions test for a value
// above 0 before they use the code.
std::int64_t TfrmPedidoMaterial::codigoAtual() const {
  return qry_->active() && !qry_->isEmpty() ? inteiro(*qry_, "cdpedidomaterial") : 0;
}

// Points the four detail datasets at quotation `cd`, or at none with -1.
void TfrmPedidoMaterial::abrirDetalhes(std::int64_t cd) {
  // Closing a dataset would lose rows changed but not yet saved, so with pending changes the
  // details stay as they are. This matters when a new quotation is posted while its first supplier
  // is being added. In the constructor the datasets are still closed and this test is passed over.
  if (qryit_->active() && (qryit_->hasPendingChanges() || qryforn_->hasPendingChanges() ||
                           qrycot_->hasPendingChanges()))
    return;
  for (db::Query* q : {qryit_.get(), qryforn_.get(), qrycot_.get(), qryhst_.get()}) {
    // Each query is closed before its parameters change and opened again afterwards. The history
    // takes no cached updates, since nothing is edited in it.
    q->close();
    if (q != qryhst_.get()) q->setCachedUpdates(true);
    q->setParam("CDEMPRESA", empresa());
    q->setParam("CDPEDIDOMATERIAL", cd);
    q->open();
  }
  // These columns come from joined tables. They are made writable so that the validation rules can
  // fill in the name and the other product data as soon as a code is typed, without reading the
  // query again.
  for (const char* c : {"nmproduto", "borecuperaicms", "borecuperaipi", "cdforma", "nmcntcusto", "nmplconta",
                        "vlultimacompra", "nmunidade"})
    if (qryit_->hasField(c)) qryit_->setReadOnly(c, false);
  for (const char* c : {"nmfornecedor", "nmclfornecedor"}) qryforn_->setReadOnly(c, false);
  for (const char* c : {"nmfornecedor", "nmproduto"}) qrycot_->setReadOnly(c, false);
  qryit_->setDisplayName("cddigitado", "código do produto");
  filtrarCotacoes();
}

// Ties the two quote grids to the focused rows: "Cotação" shows the quotes of the focused item,
// "Vencedor" those of the focused supplier. Without a focused row the value is -1.
void TfrmPedidoMaterial::filtrarCotacoes() {
  const std::int64_t item = qryit_->active() && !qryit_->isEmpty() ? inteiro(*qryit_, "cditpedidomaterial") : -1;
  const std::int64_t forn =
      qryforn_->active() && !qryforn_->isEmpty() ? inteiro(*qryforn_, "cdfornecedor") : std::int64_t{-1};
  // A grid shows its rows again only when its item or supplier changed.
  if (item != itemMostrado_) {
    itemMostrado_ = item;
    // The value is captured by copy, so the filter goes on comparing with this item until another
    // one is focused and a new filter is set.
    gradecot_->model().setBaseFilter(
        [item](const db::Dataset& d) { return inteiro(d, "cditpedidomaterial") == item; });
  }
  if (forn != fornecedorMostrado_) {
    fornecedorMostrado_ = forn;
    gradevenc_->model().setBaseFilter([forn](const db::Dataset& d) { return inteiro(d, "cdfornecedor") == forn; });
  }
}

// Calls `f` for the quote rows whose `campo` equals `codigo`. `f` returns true when it deleted the
// row: the next row has then moved into the cursor's place, and a further step would skip it. With
// rows for items 5, 5 and 7, deleting 5 removes the first, finds the second in its place and
// removes it too, then passes over 7.
template <class F>
void TfrmPedidoMaterial::paraCadaCotacao(const char* campo, std::int64_t codigo, F&& f) {
  // A quote row still being edited is settled before the cursor leaves it. After the walk the
  // cursor stays at the end; it is not put back where it was.
  qrycot_->checkBrowseMode();
  for (qrycot_->first(); !qrycot_->eof();) {
    if (inteiro(*qrycot_, campo) != codigo) {
      qrycot_->next();
      continue;
    }
    if (!f(*qrycot_)) qrycot_->next();
  }
}

// Adds one quote row for an item and a supplier. The append first runs `onNewRecord`, which sets
// "not winner" and a zero price; setting the quantity then calculates a zero total. An empty
// `entrega` leaves the delivery date null.
void TfrmPedidoMaterial::novaCotacao(std::int32_t item, std::int64_t fornecedor, double qtitem, bool recicms,
                                     bool recipi, core::Date entrega, const std::string& nmproduto) {
  qrycot_->append();
  qrycot_->field("cdempresa").setInt64(empresa());
  qrycot_->field("cditpedidomaterial").setInt64(item);
  qrycot_->field("cdfornecedor").setInt64(fornecedor);
  qrycot_->field("qtitem").setDouble(qtitem);
  qrycot_->field("borecuperaicms").setString(recicms ? "S" : "N");
  qrycot_->field("borecuperaipi").setString(recipi ? "S" : "N");
  if (!entrega.isEmpty()) qrycot_->field("dtpreventrega").setDate(entrega);
  // The supplier and product names are written by hand because the query's joins fill them when
  // the rows are read, not when a row is added.
  qrycot_->field("nmfornecedor")
      .setString(TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                 {{"e", empresa()}, {"f", fornecedor}}));
  qrycot_->field("nmproduto").setString(nmproduto);
  qrycot_->post();
}

void TfrmPedidoMaterial::regrasItens() {
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(empresa());
    // The code is drawn when the row is created, not when it is saved, because the quote rows made
    // right after the item's post refer to it.
    ds.field("cditpedidomaterial").setInt64(persistence::TGerar::GerarCodigo("itpedidomaterial"));
    if (!nulo(*qry_, "cdpedidomaterial")) ds.field("cdpedidomaterial").setInt64(inteiro(*qry_, "cdpedidomaterial"));
    ds.field("qtatendida").setDouble(0);
    // Starts at 1, which passes the rule that the quantity must be greater than 0.
    ds.field("qtsolicitada").setDouble(1);
  };
  qryit_->onValidate("cddigitado", [this](db::Field& f) {
    // An empty code, or one that gives product 0, is refused with an Abort that carries no
    // message; a product code missing from the table gets a message naming it.
    if (core::trimBlanks(f.asString()).empty()) throw core::Abort();
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) throw core::Abort();
    stock::TProduto p;
    if (!p.Select(empresa(), cd))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Produto", "cddigitado");
    // The product is checked before the first field is written, so an exception here leaves the
    // row's earlier product data in place.
    stock::TControllerProduto::CheckDados(p, "pedidomaterial", false);
    qryit_->field("cdproduto").setInt64(cd);
    qryit_->field("nmproduto").setString(p.nmproduto);
    qryit_->field("qtestoque").setDouble(p.qtestoque);
    qryit_->field("borecuperaicms").setString(p.borecuperaicms);
    qryit_->field("borecuperaipi").setString(p.borecuperaipi);
    // A product without a form (0) stores null. The item's `beforePost` reads this field to decide
    // whether a number of pieces is required.
    if (p.cdforma != 0) qryit_->field("cdforma").setInt64(p.cdforma);
    else qryit_->field("cdforma").setNull();
    qryit_->field("nmunidade").setString(TGetSQL::getStr(
        "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", empresa()}, {"u", p.cdunidade}}));
    qryit_->field("vlultimacotacao").setCurrency(TModelItPedidoMaterial::VlUltimaCotacao(cd, empresa()));
  });
  // The budget is optional: blank passes, and any other code must exist in the same company.
  qryit_->onValidate("cdorcamento", [](db::Field& f) {
    const std::string t = core::trimBlanks(f.isNull() ? std::string() : f.asString());
    if (t.empty()) return;
    if (TGetSQL::getInt("select count(*) from orcamento where cdempresa=:e and cdorcamento=:o",
                        {{"e", empresa()}, {"o", f.asInt64()}}) == 0)
      throw core::ValidationError("Código " + t + " inexistente na tabela Orçamento", "cdorcamento");
  });
  qryit_->onValidate("cdordproducao",
                     [this](db::Field&) { persistence::ValidarOrdProducao(*qryit_, "cdordproducao", "pedidomaterial"); });
  // The quantity is pieces times unit weight: 4 pieces of 2.5 give 10. A change to either one
  // replaces a quantity typed by hand, and setting the quantity runs its own validation, which
  // passes it on to the quote rows.
  auto peso = [this](db::Field&) {
    qryit_->field("qtsolicitada").setDouble(numero(*qryit_, "qtpeca") * numero(*qryit_, "qtpesounitario"));
  };
  qryit_->onValidate("qtpeca", peso);
  qryit_->onValidate("qtpesounitario", peso);
  qryit_->onValidate("qtsolicitada", [this](db::Field& f) {
    // An item still being inserted has no quote rows yet; they are created after its post, with
    // the quantity it has by then.
    if (qryit_->state() == db::Dataset::State::Insert) return;
    const double q = f.isNull() ? 0 : f.asDouble();
    paraCadaCotacao("cditpedidomaterial", inteiro(*qryit_, "cditpedidomaterial"), [q](db::Dataset& c) {
      c.edit();
      // Setting the quantity in the quote row also recalculates that row's total, taxes and final
      // value through the rules in `regrasCotacoes`. An emptied quantity arrives here as 0.
      c.field("qtitem").setDouble(q);
      c.post();
      return false;
    });
  });
  qryit_->beforePost = [this](db::Dataset& ds) {
    if (nulo(ds, "cddigitado") || nulo(ds, "cdproduto"))
      throw core::ValidationError(obrigatorio("código do produto"), "cddigitado");
    // The type's rules come from the copy that `tipoMudou` loads, so they follow the type now
    // selected on the screen, saved or not.
    const TTpPedidoMaterial& t = c_.tela.tppedidomaterial;
    // Pieces are required when two things hold together: the type asks for them and the product
    // has a form.
    if (t.boqtpecaobrigatoriodimensional == "S" && inteiro(ds, "cdforma") != 0 && numero(ds, "qtpeca") == 0)
      throw core::ValidationError(obrigatorio("quantidade de peça"), "qtpeca");
    if (numero(ds, "qtsolicitada") <= 0) {
      // A save can be started from another page, so the page with the item is shown before the
      // error is raised.
      mostrarPagina("Produto");
      throw core::ValidationError("A quantidade do produto deve ser maior que 0.", "qtsolicitada");
    }
    if (t.bocntcustoobrigatorio == "S" && nulo(ds, "nucntcusto"))
      throw core::ValidationError(obrigatorio("Centro de Custo"), "nucntcusto");
    ui::TRegistro::set_update(ds);
  };
  // A new item gets one quote row per supplier asked.
  qryit_->afterPost = [this](db::Dataset& ds) {
    const std::int32_t item = static_cast<std::int32_t>(inteiro(ds, "cditpedidomaterial"));
    bool tem = false;
    // An item that was edited already has its quote rows, and finding one is enough to stop.
    // Otherwise one row is added for each supplier row with a code: 3 suppliers give 3 rows.
    paraCadaCotacao("cditpedidomaterial", item, [&tem](db::Dataset&) {
      tem = true;
      return false;
    });
    if (tem || !qryforn_->active()) return;
    const double q = numero(ds, "qtsolicitada");
    const bool ri = !nulo(ds, "borecuperaicms") && ds.field("borecuperaicms").asString() == "S";
    const bool rp = !nulo(ds, "borecuperaipi") && ds.field("borecuperaipi").asString() == "S";
    // The loop moves the cursor of the supplier dataset; the guard puts it back on the row that
    // was focused.
    db::DatasetPositionGuard guarda(*qryforn_);
    for (qryforn_->first(); !qryforn_->eof(); qryforn_->next())
      if (inteiro(*qryforn_, "cdfornecedor") != 0)
        novaCotacao(item, inteiro(*qryforn_, "cdfornecedor"), q, ri, rp, {}, ds.field("nmproduto").asString());
  };
  qryit_->beforeDelete = [this](db::Dataset& ds) {
    // The quotes go before the item, while its code can still be read from the current row.
    // Returning true tells the walk that the row is gone.
    paraCadaCotacao("cditpedidomaterial", inteiro(ds, "cditpedidomaterial"), [](db::Dataset& c) {
      c.deleteRecord();
      return true;
    });
  };
  qryit_->afterScroll = [this](db::Dataset&) { filtrarCotacoes(); };
}

void TfrmPedidoMaterial::regrasFornecedores() {
  qryforn_->beforeInsert = [this](db::Dataset& ds) {
    // Loads the type again, so the rule below judges by the type now selected. `recordCount` is
    // the number of suppliers before the new one is added.
    tipoMudou();
    Regras::AdmitirFornecedor(c_.tela.tppedidomaterial, !nulo(*qry_, "boexclusivo") &&
                                                            qry_->field("boexclusivo").asString() == "S",
                              ds.recordCount());
    // A new quotation is posted and edited again, because the supplier row takes the quotation's
    // code in `onNewRecord`. This comes after the rule above, so a refusal there does not post the
    // quotation.
    if (qry_->state() == db::Dataset::State::Insert) {
      qry_->post();
      qry_->edit();
    }
  };
  qryforn_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(empresa());
    ds.field("cdpedidomaterialfornecedor").setInt64(persistence::TGerar::GerarCodigo("pedidomaterialfornecedor"));
    ds.field("cdpedidomaterial").setInt64(inteiro(*qry_, "cdpedidomaterial"));
  };
  qryforn_->onValidate("cdfornecedor", [this](db::Field& f) {
    const std::string t = core::trimBlanks(f.asString());
    // Blank and 0 pass without a lookup, so the cell can be cleared while typing; a null supplier
    // is refused when the row is posted.
    if (t.empty() || t == "0") return;
    const std::int64_t e = empresa();
    if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f",
                        {{"e", e}, {"f", f.asInt64()}}) == 0)
      throw core::ValidationError("Código " + t + " inexistente na tabela Fornecedor", "cdfornecedor");
    qryforn_->field("nmfornecedor")
        .setString(TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                   {{"e", e}, {"f", f.asInt64()}}));
    const std::int64_t cl = TGetSQL::getInt(
        "select cdclfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f", {{"e", e}, {"f", f.asInt64()}});
    if (cl != 0) qryforn_->field("cdclfornecedor").setInt64(cl);
    const std::int32_t contato = Regras::ContatoCotacao(f.asInt64());
    if (contato != 0) {
      // The code is set before the name. With the name first, its validation would compare it with
      // the earlier contact's code, find a difference and clear that code.
      qryforn_->field("cditcontfornecedor").setInt64(contato);
      qryforn_->field("nmitcontfornecedor")
          .setString(TGetSQL::getStr("select nmitcontfornecedor from itcontfornecedor where cdempresa=:e and "
                                     "cditcontfornecedor=:c",
                                     {{"e", e}, {"c", contato}}));
    } else {
      qryforn_->field("cditcontfornecedor").setNull();
      qryforn_->field("nmitcontfornecedor").setNull();
    }
  });
  // The contact: a code brings its name (none clears it); a name typed that
  // is not the code's clears the code.
  auto nomeContato = [](std::int64_t cd) {
    return TGetSQL::getStr("select nmitcontfornecedor from itcontfornecedor where cdempresa=:e and cditcontfornecedor=:c",
                           {{"e", empresa()}, {"c", cd}});
  };
  qryforn_->onValidate("cditcontfornecedor", [this, nomeContato](db::Field& f) {
    // Set while the name's validation clears the code. Without this test, clearing the code would
    // also erase the name just typed.
    if (contatoDigitado_) return;
    if (f.isNull() || f.asInt64() == 0) qryforn_->field("nmitcontfornecedor").setNull();
    else qryforn_->field("nmitcontfornecedor").setString(nomeContato(f.asInt64()));
  });
  qryforn_->onValidate("nmitcontfornecedor", [this, nomeContato](db::Field& f) {
    if (nulo(*qryforn_, "cditcontfornecedor")) return;
    // Compares the typed name with the name stored for the code. An equal name changes nothing, so
    // writing the name that belongs to the code keeps the link between them.
    if ((f.isNull() ? std::string() : f.asString()) == nomeContato(inteiro(*qryforn_, "cditcontfornecedor"))) return;
    // Example: the row has contact 7, named "A", and the user types "B". The names differ, the
    // flag goes up, the code becomes null, its validation returns at once, and "B" stays as a free
    // name. The flag is also lowered on an exception; left up, it would stop later codes from
    // bringing their names.
    contatoDigitado_ = true;
    try {
      qryforn_->field("cditcontfornecedor").setNull();
    } catch (...) {
      contatoDigitado_ = false;
      throw;
    }
    contatoDigitado_ = false;
  });
  // A date set on the supplier replaces the date on all its quote rows, and an emptied one clears
  // them. The two fields have different spellings: `dtprventrega` on the supplier, `dtpreventrega`
  // on the quote.
  qryforn_->onValidate("dtprventrega", [this](db::Field& f) {
    const core::Date d = f.isNull() ? core::Date() : f.asDate();
    paraCadaCotacao("cdfornecedor", inteiro(*qryforn_, "cdfornecedor"), [d](db::Dataset& c) {
      c.edit();
      if (d.isEmpty()) c.field("dtpreventrega").setNull();
      else c.field("dtpreventrega").setDate(d);
      c.post();
      return false;
    });
  });
  qryforn_->beforePost = [this](db::Dataset& ds) {
    if (nulo(ds, "cdfornecedor")) throw core::ValidationError(obrigatorio("fornecedor"), "cdfornecedor");
    // The quote rows are made before the post because the state still tells a new supplier from an
    // edited one here. Editing a supplier already stored adds none.
    if (ds.state() == db::Dataset::State::Insert) {
      const std::int64_t f = inteiro(ds, "cdfornecedor");
      const core::Date entrega = nulo(ds, "dtprventrega") ? core::Date() : ds.field("dtprventrega").asDate();
      struct Item {
        std::int32_t cd;
        double q;
        bool ri, rp;
        std::string nome;
      };
      // The items are copied first and the quotes added afterwards, so the item dataset is back on
      // its focused row before the first quote is posted. Three items give the new supplier three
      // quote rows, with its delivery date and the items' quantities.
      std::vector<Item> itens;
      {
        db::DatasetPositionGuard guarda(*qryit_);
        for (qryit_->first(); !qryit_->eof(); qryit_->next())
          itens.push_back({static_cast<std::int32_t>(inteiro(*qryit_, "cditpedidomaterial")),
                           numero(*qryit_, "qtsolicitada"),
                           !nulo(*qryit_, "borecuperaicms") && qryit_->field("borecuperaicms").asString() == "S",
                           !nulo(*qryit_, "borecuperaipi") && qryit_->field("borecuperaipi").asString() == "S",
                           qryit_->field("nmproduto").asString()});
      }
      for (const Item& i : itens) novaCotacao(i.cd, f, i.q, i.ri, i.rp, entrega, i.nome);
    }
    ui::TRegistro::set_update(ds);
  };
  qryforn_->beforeDelete = [this](db::Dataset& ds) {
    // Removes this supplier's quotes for all items before its own row goes, while the code can
    // still be read.
    paraCadaCotacao("cdfornecedor", inteiro(ds, "cdfornecedor"), [](db::Dataset& c) {
      c.deleteRecord();
      return true;
    });
  };
  // A change of supplier row changes what "Vencedor" shows and also whether a purchase order can
  // be generated for that row.
  qryforn_->afterScroll = [this](db::Dataset&) {
    filtrarCotacoes();
    atualizarAcoes();
  };
}

void TfrmPedidoMaterial::regrasCotacoes() {
  qrycot_->onNewRecord = [](db::Dataset& ds) {
    // A quote starts as "not winner" with a price of zero, so the later rules find a value in both
    // fields.
    ds.field("bovencedor").setString("N");
    ds.field("vlunitario").setCurrency(core::Currency());
  };
  // Total is unit price times quantity: 12.50 times 4 gives 50.00. Setting `vltotal` runs
  // `recalcular`, so one typed price goes through the whole chain from total to taxes and final
  // value. An empty price counts as zero.
  auto total = [this](db::Field&) {
    if (calculando_) return;
    qrycot_->field("vltotal").setCurrency(
        (nulo(*qrycot_, "vlunitario") ? core::Currency() : qrycot_->field("vlunitario").asCurrency())
            .times(numero(*qrycot_, "qtitem")));
  };
  // A negative price or quantity gives the quote a negative value, and the
  // order generated from the winner a negative one too.
  qrycot_->onValidate("vlunitario", [](db::Field& f) {
    if (!f.isNull() && f.asCurrency() < core::Currency())
      throw core::ValidationError("Valor unitário não pode ser negativo.", "vlunitario");
  });
  qrycot_->onValidate("qtitem", [](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativa.", "qtitem");
  });
  qrycot_->onValidate("vlunitario", total);
  qrycot_->onValidate("qtitem", total);
  // `CalcularCotacao` works on the row whose fields trigger this same rule. The flag keeps a field
  // set during the calculation from starting it, or the total, again.
  auto recalcular = [this](db::Field&) {
    if (calculando_) return;
    calculando_ = true;
    try {
      Regras::CalcularCotacao(*qrycot_);
    } catch (...) {
      // The flag is lowered before the exception goes on. Left up, it would stop all later
      // recalculation in this window.
      calculando_ = false;
      throw;
    }
    calculando_ = false;
  };
  for (const char* c : {"vltotal", "alicms", "alipi", "vlfrete", "vldesconto", "borecuperaicms", "borecuperaipi",
                        "alicmsdifaliquota", "vlicmssubtrib"})
    qrycot_->onValidate(c, recalcular);
  qrycot_->onValidate("bovencedor", [this](db::Field& f) {
    // Taking the mark off needs no check; the search for another winner runs when a quote is being
    // marked.
    if (f.asString() != "S") return;
    const std::int64_t item = inteiro(*qrycot_, "cditpedidomaterial"), forn = inteiro(*qrycot_, "cdfornecedor");
    // A cursor of its own: the row being edited stays where it is, unposted.
    bool outro = false;
    std::unique_ptr<db::Dataset> c = qrycot_->cloneCursor();
    // Looks for a row of the same item, from a different supplier, that is already marked. The
    // quote being marked is excluded by its supplier, and winners of other items do not count, so
    // different items can have different winners.
    for (c->first(); !c->eof() && !outro; c->next())
      outro = inteiro(*c, "cditpedidomaterial") == item && inteiro(*c, "cdfornecedor") != forn && !nulo(*c, "bovencedor") &&
              c->field("bovencedor").asString() == "S";
    if (outro) throw core::ValidationError("Somente um fornecedor pode ser vencedor.", "bovencedor");
  });
  qrycot_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdempresa")) ds.field("cdempresa").setInt64(empresa());
    ui::TRegistro::set_update(ds);
  };
}

// Loads the selected type and fits the window to it: which item and supplier columns show, which
// header fields show, and the mask of the unit price. The type is kept in `c_.tela`, where the
// rules of items and suppliers read it.
void TfrmPedidoMaterial::tipoMudou() {
  TTpPedidoMaterial& t = c_.tela.tppedidomaterial;
  // Reset first, so that a record without a type does not keep the flags of the type shown before.
  t = TTpPedidoMaterial();
  if (!nulo(*qry_, "cdtppedidomaterial")) t.Select(empresa(), inteiro(*qry_, "cdtppedidomaterial"));
  gradeit_->setColumnVisible("cdorcamento", t.boorcamento == "S");
  gradeforn_->setColumnVisible("nmitcontfornecedor", t.bovendedor == "S");
  for (const char* c : {"qtpeca", "qtpesounitario", "dsformula"}) gradeit_->setColumnVisible(c, t.boitemqtpeca == "S");
  mostrarCampo(comprador_, t.bocomprador == "S");
  gradeit_->setColumnVisible("cdordproducao", t.boordproducao == "S");
  mostrarCampo(tpfornecedor_, t.botpfornecedor == "S");
  mostrarCampo(finalidade_, t.bofinalidade == "S");
  // The list and the free text share a cell, so these two conditions must stay exact opposites.
  mostrarCampo(tpaplicacao_, t.boaplicacaodigitar != "S");
  dsaplicacao_->setVisible(t.boaplicacaodigitar == "S");
  // Cost centre and account columns depend on the company's settings, not on the type.
  const bool cc = TGetSQL::getStr("select bocntcusto from empresa where cdempresa=:e", {{"e", empresa()}}) == "S";
  const bool pl = TGetSQL::getStr("select boplconta from empresa where cdempresa=:e", {{"e", empresa()}}) == "S";
  for (const char* c : {"nucntcusto", "nmcntcusto"}) gradeit_->setColumnVisible(c, cc);
  // The unit price with the type's decimal places (money as usual without them).
  const std::string mascara = t.nucasadecimalvlunitario > 0 ? t.nucasadecimal() : std::string();
  for (widgets::DataGrid* g : {gradecot_, gradevenc_}) {
    // Works on a copy and hands the columns back only when a mask changed, so a type with the same
    // decimals does not set up the grids again.
    std::vector<widgets::Column> cols = g->columns();
    bool mudou = false;
    for (widgets::Column& c : cols)
      if (c.field == "vlunitario" && c.mask != mascara) {
        c.mask = mascara;
        mudou = true;
      }
    if (mudou) g->setColumns(std::move(cols));
  }
  for (const char* c : {"nuplconta", "nmplconta"}) gradeit_->setColumnVisible(c, pl);
  // Comes after all the fields have been shown or hidden, because the places depend on which ones
  // remain.
  arrumarLugares();
}

// Packs the shown pairs three to a row from row 3, each taking two columns. With the buyer hidden,
// "Finalidade" moves to place 1 (row 3, columns 2 and 3), "Tipo Fornecedor" to place 2 (row 3,
// columns 4 and 5), and the check boxes to place 3 (row 4, columns 0 and 1).
void TfrmPedidoMaterial::arrumarLugares() {
  if (!cabecalho_) return;
  int n = 0;
  for (const auto& [rotulo, campo] : lugares_) {
    if (!rotulo || !campo) continue;
    // Both widgets leave the layout before the hidden ones are skipped, so a hidden field does not
    // hold on to an old cell. They remain children of the window.
    cabecalho_->removeWidget(rotulo);
    cabecalho_->removeWidget(campo);
    // A hidden place keeps no cell: the next one shown takes it.
    if (campo->isHidden()) continue;
    cabecalho_->addWidget(rotulo, 3 + n / 3, (n % 3) * 2);
    cabecalho_->addWidget(campo, 3 + n / 3, (n % 3) * 2 + 1);
    ++n;
  }
}

void TfrmPedidoMaterial::lerTela() { lerPedido(c_.tela); }

// Fills `p` from the datasets as they stand, including changes not yet saved. It starts from an
// empty object, so a closed or empty dataset leaves its part empty and nothing of the earlier
// record remains. The guards restore the focused item and supplier, which the reading moves.
void TfrmPedidoMaterial::lerPedido(TPedidoMaterial& p) {
  p = TPedidoMaterial();
  if (qry_->active() && !qry_->isEmpty()) {
    p.Select(*qry_);
    p.cdempresa = empresa();
  }
  if (qryit_->active() && !qryit_->isEmpty()) {
    db::DatasetPositionGuard guarda(*qryit_);
    p.ItPedidoMaterial.Ler(*qryit_);
  }
  if (qryforn_->active() && !qryforn_->isEmpty()) {
    db::DatasetPositionGuard guarda(*qryforn_);
    p.PedidoMaterialFornecedor.Ler(*qryforn_);
  }
  // The type and the status are read from the database by code; code 0 leaves them at their
  // defaults.
  if (p.cdtppedidomaterial != 0) p.tppedidomaterial.Select(empresa(), p.cdtppedidomaterial);
  if (p.cdstpedidomaterial != 0) p.stpedidomaterial.Select(p.cdstpedidomaterial);
}

void TfrmPedidoMaterial::registroMudou() {
  // A record being inserted has no details to load: `beforeInsert` has already opened them empty.
  if (qry_->state() == db::Dataset::State::Insert) return;
  abrirDetalhes(codigoAtual() > 0 ? codigoAtual() : -1);
  lerTela();
  // During a save or delete `c_.dado` is left alone, so that `c_.Salvar` and `c_.Delete` still
  // have the record as it was before. Otherwise the record just shown becomes the new reference,
  // and the window's title and columns follow it.
  if (!salvando_ && !excluindo_) {
    lerPedido(c_.dado);
    tipoMudou();
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromUtf8(("Cotação " + (codigoAtual() > 0 ? std::to_string(codigoAtual()) : "")).c_str()));
  }
  salvando_ = excluindo_ = false;
  atualizarAcoes();
}

// Sets the actions that depend on the status, the focused supplier and the quotes. It runs on each
// state change from the controller, on each move in the suppliers and after a record loads.
void TfrmPedidoMaterial::atualizarAcoes() {
  // Enabling an action may lead back here, and the flag ends such a nested call at once.
  if (atualizando_) return;
  atualizando_ = true;
  const bool editando = qry_->editing();
  const bool registro = codigoAtual() > 0 && !editando;
  const TStPedidoMaterial& st = c_.tela.stpedidomaterial;
  // The status decides on edit and delete while a stored record is being viewed. In the other
  // states this method leaves those two actions as they were set elsewhere.
  if (registro) {
    tela().setEnabled("acteditar", st.boalterar == "S");
    tela().setEnabled("actexcluir", st.boexcluir == "S");
  }
  // The status menu is hidden while editing and in status 2, the same status that the menu leaves
  // out of its list.
  if (status_) status_->setVisible(registro && c_.tela.cdstpedidomaterial != 2);
  // "Gerar Ord Compra" for the focused supplier row; "Vencedor" while no
  // supplier row has its purchase order (the rows as stored).
  Regras::SituacaoFornecedor s;
  s.editando = editando;
  s.cdstpedidomaterial = c_.tela.cdstpedidomaterial;
  bool algumaOrdem = false;
  for (const auto& f : c_.tela.PedidoMaterialFornecedor)
    if (f->cdordcompra != 0) algumaOrdem = true;
  if (qryforn_->active() && !qryforn_->isEmpty() && qrycot_->active()) {
    s.cdordcompra = static_cast<std::int32_t>(inteiro(*qryforn_, "cdordcompra"));
    s.cdcondpagto = static_cast<std::int32_t>(inteiro(*qryforn_, "cdcondpagto"));
    if (!nulo(*qryforn_, "dtprventrega")) s.entrega = qryforn_->field("dtprventrega").asDate();
    const std::int64_t f = inteiro(*qryforn_, "cdfornecedor");
    // A cursor of its own, so the grids keep their rows.
    std::unique_ptr<db::Dataset> c = qrycot_->cloneCursor();
    // The supplier counts as a winner when at least one of its quotes is marked; the loop ends at
    // the first one found.
    for (c->first(); !c->eof() && !s.vencedor; c->next())
      s.vencedor = inteiro(*c, "cdfornecedor") == f && !nulo(*c, "bovencedor") && c->field("bovencedor").asString() == "S";
  }
  tela().setEnabled("actgerarordcompra", Regras::PodeGerarOrdCompra(s));
  tela().setEnabled("actvencedor", registro && !algumaOrdem);
  atualizando_ = false;
}

void TfrmPedidoMaterial::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  // A link is not followed while the quotation is being edited, and code 0 means the field is
  // empty.
  if (qry_->editing() || codigo == 0) return;
  // The target form is opened through the main window. When this form sits in another kind of
  // window the cast gives null and nothing happens.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

// Loads the same record again. The actions call it after the model or controller has worked on the
// stored quotation, so the datasets show the result.
void TfrmPedidoMaterial::reabrir() {
  const std::int64_t cd = codigoAtual();
  if (cd > 0) controlador().RegistroAbrir(cd);
}

void TfrmPedidoMaterial::criarMenuStatus() {
  menuStatus_ = new QMenu(QString::fromUtf8("Status"), this);
  menuStatus_->setObjectName("mnustatus");
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // Status 2 is left out of the choices, so it cannot be set by hand from this menu.
  db::Statement st(tr, "select cdstpedidomaterial, nmstpedidomaterial from stpedidomaterial where "
                       "cdstpedidomaterial<>2 order by nusequencia");
  st.execute();
  while (st.fetch()) {
    // Each action captures its own copy of the code, since the statement moves on to the next row.
    const auto cd = static_cast<std::int32_t>(st.asInt64(0));
    QAction* a = menuStatus_->addAction(QString::fromUtf8(st.isNull(1) ? "" : st.asString(1).c_str()));
    a->setObjectName(QString("actstatus%1").arg(cd));
    connect(a, &QAction::triggered, this, [this, cd] { ui::view::acao(this, [this, cd] { actStatus(cd); }); });
  }
  tr.commit();
  auto* b = new QToolButton(barraRegistro());
  b->setObjectName("btnstatus");
  b->setText(QString::fromUtf8("Status"));
  b->setMenu(menuStatus_);
  b->setPopupMode(QToolButton::InstantPopup);
  // The action returned by the toolbar is kept because a widget in a toolbar is shown and hidden
  // through that action, not through the button.
  status_ = barraRegistro()->addWidget(b);
  status_->setObjectName("actstatusmenu");
}

void TfrmPedidoMaterial::actSalvarExecute() {
  if (!qry_->editing()) {
    controlador().Salvar(true);
    return;
  }
  // The field being typed in loses the focus, so that its value reaches the dataset before the
  // save.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // Rows still open are settled in this order for a reason: posting a new item or supplier adds
  // quote rows, so the quotes come last.
  for (db::Query* q : {qryit_.get(), qryforn_.get(), qrycot_.get()}) q->checkBrowseMode();
  salvando_ = true;
  try {
    if (!controlador().Salvar(true)) {
      // The controller did not save, so the flag is lowered and `c_.Salvar` is not run; the record
      // stays as it is on the screen.
      salvando_ = false;
      return;
    }
    // The datasets are read again after the save, so `c_.Salvar` works with the values as posted,
    // including any code that the post assigned.
    lerTela();
    c_.Salvar();
  } catch (...) {
    salvando_ = false;
    throw;
  }
  // Lowered before the reload, so that `registroMudou` treats it as an ordinary opening and
  // refreshes title, columns and `c_.dado`.
  salvando_ = false;
  reabrir();
  lerPedido(c_.dado);
}

void TfrmPedidoMaterial::actExcluirExecute() {
  // The delete moves the dataset, which runs `registroMudou`. The flag keeps `c_.dado` as the
  // deleted record until `c_.Delete` has used it. `c_.Delete` runs only when the controller
  // reports that the record was deleted.
  excluindo_ = true;
  try {
    if (controlador().Excluir()) c_.Delete();
  } catch (...) {
    excluindo_ = false;
    throw;
  }
  excluindo_ = false;
}

void TfrmPedidoMaterial::actCopiarExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  // Returns the new quotation's code, which is then opened in this window; with 0 the present
  // record stays.
  const std::int32_t copia = TModelPedidoMaterial::Copiar(static_cast<std::int32_t>(codigoAtual()));
  if (copia != 0) Abrir(copia);
}

void TfrmPedidoMaterial::actStatus(std::int32_t cdst) {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  // The status change is judged on the record as shown now, so it is read again first. The window
  // reloads only when the change was made.
  lerTela();
  if (TModelPedidoMaterial::SetStatus(c_.tela, cdst)) reabrir();
}

void TfrmPedidoMaterial::actDefinirVencedorMenorPrecoExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  TControllerPedidoMaterial::DefinirVencedorMenorPreco(static_cast<std::int32_t>(codigoAtual()));
  reabrir();
}

void TfrmPedidoMaterial::actAdicionarFornecedoresExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  lerTela();
  c_.AddFornecedorEntrada();
  reabrir();
}

void TfrmPedidoMaterial::actEnviarEmailExecute() {
  if (codigoAtual() <= 0 || qry_->editing() || qryforn_->isEmpty()) return;
  lerTela();
  TPedidoMaterialFornecedor linha;
  // The e-mail concerns the focused supplier row, read on its own besides the whole quotation.
  linha.Select(*qryforn_);
  Regras::EnviarEmail(c_.tela, linha, *qry_);
}

void TfrmPedidoMaterial::actImportarCotacaoExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  lerTela();
  // When the import reports failure or nothing imported, the window is left without a message from
  // here and without a reload.
  if (!c_.importarPlanilha()) return;
  session().interaction().inform("Planilha importada.");
  reabrir();
}

void TfrmPedidoMaterial::actGerarOrdCompraExecute() {
  if (codigoAtual() <= 0 || qry_->editing() || qryforn_->isEmpty()) return;
  lerTela();
  const std::int64_t fornecedor = inteiro(*qryforn_, "cdfornecedor");
  const core::Date entrega = nulo(*qryforn_, "dtprventrega") ? core::Date() : qryforn_->field("dtprventrega").asDate();
  // The order's conditions are checked before the user is asked for a type, so an exception here
  // comes before the dialog.
  Regras::ConsistirGerarOrdCompra(c_.tela.ItPedidoMaterial, entrega, fornecedor);
  // The dialog is passed as a callback: the rule decides whether to ask and which type to offer
  // first. A result of 0 ends the action before an order is created.
  const std::int32_t tipo = Regras::TipoOrdCompra(
      [this, fornecedor](std::int32_t primeiro) { return escolherTipoOrdCompra(this, fornecedor, primeiro); });
  if (tipo == 0) return;
  const std::int32_t ordem =
      TModelOrdCompra::Novo(static_cast<std::int32_t>(codigoAtual()), tipo, fornecedor);
  // The window is reloaded even when no order came back, and the order's form is opened afterwards
  // if there is one.
  reabrir();
  if (ordem == 0) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, "ordcompra", ordem);
}

void TfrmPedidoMaterial::actVencedorExecute() {
  if (codigoAtual() <= 0 || qry_->editing() || qryforn_->isEmpty()) return;
  // Works on the stored quotation for the focused supplier, unlike the choice by lowest price,
  // which receives the quotation's code alone.
  TControllerPedidoMaterial::DefinirVencedorFornecedor(static_cast<std::int32_t>(codigoAtual()),
                                                       inteiro(*qryforn_, "cdfornecedor"));
  reabrir();
}

void TfrmPedidoMaterial::actImprimir447Execute() {
  if (codigoAtual() <= 0) return;
  // The clause uses the alias `P`, so the report's own query must give that alias to the quotation
  // table.
  reports::TfrmPrint::print(447, "WHERE P.cdempresa=" + std::to_string(empresa()) +
                                     " and P.cdpedidomaterial=" + std::to_string(codigoAtual()));
}

void TfrmPedidoMaterial::aoMostrar() {
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Cotação"));
  // The supplier rating column follows the company's setting and is read again each time the
  // window is shown.
  gradeforn_->setColumnVisible(
      "nmclfornecedor",
      TGetSQL::getStr("select bofornecedoriqf from empresa where cdempresa=:e", {{"e", empresa()}}) == "S");
  mostrarPagina("Produto");
  atualizarAcoes();
}

}  // namespace orvane::purchasing::view
