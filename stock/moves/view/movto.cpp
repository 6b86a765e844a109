/*
 * Edits a stock move and its items in two linked queries: a header with the documents behind it
 * and a detail grid with cached updates. Moving to a record reloads the items and takes two
 * snapshots of it in c_: tela, read again before edit, save and delete checks, and dado, the saved
 * state that the stock check compares with. Field validators fill in product data, convert between
 * the two quantities, compute the total and limit exits to the available stock. Saving runs the
 * controller's extra commands in its transaction, then the average cost is recalculated and the
 * move reopened.
 */
#include "stock/moves/view/movto.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "session/classe/abertura.h"
#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/model/movto.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nuloMovtoForm(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
// Null counts as 0, so totals and stock sums can use a field not yet typed.
double numeroMovtoForm(const db::Dataset& ds, const char* campo) {
  return nuloMovtoForm(ds, campo) ? 0 : ds.field(campo).asDouble();
}
// Today is taken from the session's server timestamp, so the date rules here do not depend on the
// workstation's clock.
core::Date hojeMovtoForm() { return core::Date(session().serverTimestamp()); }

}  // namespace

// Returned by reference so that the constructor and destructor can assign the one shared pointer;
// null when no form is registered.
Tfrmmovto*& Tfrmmovto::ativo() {
  static Tfrmmovto* f = nullptr;
  return f;
}

Tfrmmovto::Tfrmmovto(QWidget* owner) : RecordFormWindow(owner, "frmmovto", "Movimentação de Estoque") {
  // The first form registers itself and a second one does not displace it.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  // Service orders come with their subsystem; until then their link is empty.
  qry_ = std::make_unique<db::Query>(con);
  // The links are left joins, so a move without a source document still returns its row, with
  // those columns null. Joins repeat the company in their conditions, because codes are looked up
  // within a company.
  qry_->setSql(
      "SELECT MOVTO.*, S.NUSAIDA, S.CDSAIDA, E.NUENTRADA, E.CDENTRADA, OS.NUORDSERV, OS.CDORDSERV, "
      "IR.CDREQUISICAO FROM MOVTO "
      "LEFT JOIN ITSAIDA IS1 ON IS1.CDEMPRESA=MOVTO.CDEMPRESA AND IS1.CDITSAIDA=MOVTO.CDITSAIDA "
      "LEFT JOIN SAIDA S ON S.CDEMPRESA=IS1.CDEMPRESA AND S.CDSAIDA=IS1.CDSAIDA "
      "LEFT JOIN ITENTRADA IE ON IE.CDEMPRESA=MOVTO.CDEMPRESA AND IE.CDITENTRADA=MOVTO.CDITENTRADA "
      "LEFT JOIN ENTRADA E ON E.CDEMPRESA=IE.CDEMPRESA AND E.CDENTRADA=IE.CDENTRADA "
      "LEFT JOIN ITORDSERV IO ON IO.CDEMPRESA=MOVTO.CDEMPRESA AND IO.CDITORDSERV=MOVTO.CDITORDSERV "
      "LEFT JOIN ORDSERV OS ON OS.CDEMPRESA=IO.CDEMPRESA AND OS.CDORDSERV=IO.CDORDSERV "
      "LEFT JOIN ITREQUISICAO IR ON IR.CDEMPRESA=MOVTO.CDEMPRESA AND IR.CDITREQUISICAO=MOVTO.CDITREQUISICAO "
      "WHERE MOVTO.CDEMPRESA=:CDEMPRESA AND MOVTO.CDMOVTO=:CDMOVTO");
  // The query spans several tables; this names the one that updates go to.
  qry_->setUpdateTable("movto");
  // The product's lot flag comes with the item, for the lot number check.
  qrydetail_ = std::make_unique<db::Query>(con);
  // UNIDADE is joined twice, once for the unit of each of the product's two quantities, so the
  // second name needs its own alias.
  qrydetail_->setSql(
      "SELECT I.*, P.NMPRODUTO, P.BODIVIDIR, P.PRUNIDADE, U.NMUNIDADE, U2.NMUNIDADE NMUNIDADE2, CC.NMCNTCUSTO, "
      "PL.NMPLCONTA, T.BOLOTE FROM ITMOVTO I "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN TPPRODUTO T ON T.CDEMPRESA=P.CDEMPRESA AND T.CDTPPRODUTO=P.CDTPPRODUTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "LEFT JOIN UNIDADE U2 ON U2.CDEMPRESA=P.CDEMPRESA AND U2.CDUNIDADE=P.CDUNIDADE2 "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN PLCONTA PL ON PL.CDEMPRESA=I.CDEMPRESA AND PL.CDPLCONTA=I.CDPLCONTA "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDMOVTO=:CDMOVTO ORDER BY I.CDITMOVTO");
  // An item is identified for updates by company and item code together.
  qrydetail_->setUpdateTable("itmovto", "cdempresa;cditmovto");

  criarOpcoes({});
  const Cabecalho cab = criarCabecalho("Movimentação de Estoque");
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
  };
  // Row 1 starts with the code edit of the header.
  par("Data", dataEdit(*qry_, "dtemissao", this), 1, 2);
  par("Tipo", lookup(*qry_, "cdtpmovto", "tpmovto", this), 1, 4);
  // The documents that produced the move: caption and value, shown only when
  // linked; a double click on the value opens the document in its form.
  {
    // The row keeps its height when no link shows, so the form does not jump.
    auto* caixa = new QWidget(this);
    caixa->setObjectName("pnlvinculos");
    caixa->setMinimumHeight(caixa->fontMetrics().height() + 4);
    auto* linha = new QHBoxLayout(caixa);
    linha->setContentsMargins(0, 0, 0, 0);
    // The field shown and the code used for opening can differ: "Nota Fiscal" displays nusaida but
    // opens saida by cdsaida. For production orders and requisitions the code serves as both.
    const struct {
      const char* rotulo;
      const char* campo;
      const char* tabela;
      const char* codigo;
    } links[] = {{"Nota Fiscal", "nusaida", "saida", "cdsaida"},
                 {"Compra", "nuentrada", "entrada", "cdentrada"},
                 {"Ordem Serviço", "nuordserv", "ordserv", "cdordserv"},
                 {"Ordem Produção", "cdordproducao", "ordproducao", "cdordproducao"},
                 {"Requisição Material", "cdrequisicao", "requisicao", "cdrequisicao"}};
    for (const auto& k : links) {
      Vinculo v;
      v.campo = k.campo;
      v.tabela = k.tabela;
      v.codigo = k.codigo;
      v.rotulo = new QLabel(QString::fromUtf8(k.rotulo), caixa);
      v.valor = new QLabel(caixa);
      v.valor->setObjectName(QString("lbl") + k.campo);
      v.valor->setStyleSheet("color: blue; text-decoration: underline;");
      // Caption and value stay hidden until registroMudou finds a linked document.
      v.rotulo->hide();
      v.valor->hide();
      linha->addWidget(v.rotulo);
      linha->addWidget(v.valor);
      // Copied into the lambda by value, because the handler outlives this local array.
      const std::string tabela = k.tabela, codigo = k.codigo;
      ui::view::registro::aoEvento(v.valor, [this, tabela, codigo](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        ui::view::acao(this, [this, tabela, codigo] { AbrirVinculo(tabela, codigo); });
        return true;
      });
      vinculos_.push_back(v);
    }
    linha->addStretch();
    cab.grade->addWidget(caixa, 2, 0, 1, 6);
  }
  // "Abrir Produto": the current item's product in its form.
  abrirProduto_ = barraRegistro()->addAction("Abrir Produto");
  abrirProduto_->setObjectName("actabrirproduto");
  connect(abrirProduto_, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { AbrirProduto(); }); });

  QTabWidget* pgc = criarPaginas();
  auto* itens = new QWidget(pgc);
  itens->setObjectName("tbsitem");
  pgc->addTab(itens, "Itens");
  {
    auto* l = new QVBoxLayout(itens);
    grade_ = new widgets::DataGrid(*qrydetail_, itens);
    grade_->setObjectName("grditmovto");
    grade_->setInteraction(&session().interaction());
    grade_->setFooterVisible(true);
    const app::TSessao* sessao = app::TSessao::instance();
    // Without a session object the three flags are false and the optional columns are left out.
    const bool plconta = sessao && sessao->empresa.boplconta == "S";
    const bool cntcusto = sessao && sessao->empresa.bocntcusto == "S";
    const bool qt2 = sessao && sessao->empresa.boprodutoqtestoque2 == "S";
    // The position of a column depends on these flags, so code that needs a particular cell must
    // go by field name, as BuscarNaCelula does.
    std::vector<widgets::Column> cols;
    if (plconta) {
      cols.push_back(coluna("nuplconta", "Plano Conta"));
      cols.push_back(coluna("nmplconta", "Nome Plano Conta", true));
    }
    if (cntcusto) {
      cols.push_back(coluna("nucntcusto", "Centro Custo"));
      cols.push_back(coluna("nmcntcusto", "Nome Centro Custo", true));
    }
    for (auto c : {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true),
                   coluna("nmunidade", "Unid", true)})
      cols.push_back(c);
    cols.push_back(coluna("qtitem", "Quantidade"));
    if (qt2) {
      cols.push_back(coluna("nmunidade2", "Unid 2", true));
      cols.push_back(coluna("qtitem2", "Quantidade 2"));
    }
    for (auto c : {coluna("vlunitario", "Valor"), coluna("vltotal", "Total", true),
                   coluna("dsobservacao", "Observação")})
      cols.push_back(c);
    grade_->setColumns(cols);
    auto* barra = new QHBoxLayout;
    auto* incluir = new QPushButton("Incluir", itens);
    incluir->setObjectName("btnincluiritem");
    barra->addWidget(ui::view::Navegador(*grade_, itens, "tbvNavigator"));
    barra->addWidget(incluir);
    barra->addStretch();
    l->addLayout(barra);
    l->addWidget(grade_, 1);
    connect(incluir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { NovoItem(); }); });
    // A double click on an item (outside editing) opens its product; F11 in
    // the "Código", "Centro Custo" and "Plano Conta" cells opens their search.
    connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      // During editing a double click must not leave for another form, so it does nothing then.
      if (!qry_->editing() && abrirProduto_->isEnabled()) ui::view::acao(this, [this] { AbrirProduto(); });
    });
    connect(grade_, &widgets::DataGrid::searchRequested, this, [this] { ui::view::acao(this, [this] { BuscarNaCelula(); }); });
  }

  criarControlador("movto", "Movimentação de Estoque", "a", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Code -1 stands for no move: the query opens without a record but with its fields, which the
  // handlers below refer to.
  qry_->setParam("CDMOVTO", std::int64_t{-1});
  qry_->open();
  abrirItens(-1);
  regrasItens();
  controlador().setSchemaAdapter({qry_.get(), qrydetail_.get()});
  // The lots of the move (and a production order's output) with the rows.
  controlador().setPassoGravacao([this](db::Transaction& tr) {
    persistence::TCmdSQLList sql;
    // The commands run on the transaction passed in, so they are committed or rolled back together
    // with the rest of that transaction.
    c_.Salvar(sql);
    sql.Executar(tr);
  });

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The pending code goes through a local variable and is written back, so a value changed by
    // NewRecord is not lost.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("movto", "Movimentação de Estoque", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    const std::int64_t tipo =
        TGetSQL::getInt("select min(cdtpmovto) from tpmovto where cdempresa=:e", {{"e", session().cdempresa()}});
    // The minimum over no rows is null, read here as 0. With types 3 and 7 the new move starts
    // with 3; with none, the insert is refused.
    if (tipo == 0)
      throw core::ValidationError("Não há tipo de movimentação cadastrado.\rCrie um tipo de movimentação antes de continuar.");
    // Writing the field runs its validator, so tipoMudou has the type's rules loaded before the
    // first item is entered.
    ds.field("cdtpmovto").setInt64(tipo);
    ds.field("dtemissao").setDate(hojeMovtoForm());
  };
  // Empties the items and the saved state before a new move. Otherwise regraEstoque would credit
  // the new move with quantities saved for the previous one.
  qry_->beforeInsert = [this](db::Dataset&) {
    abrirItens(-1);
    c_.dado = TMovto();
  };
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  qry_->onValidate("cdtpmovto", [this](db::Field&) { tipoMudou(); });
  qry_->onValidate("dtemissao", [](db::Field& f) {
    // Today is accepted and so is an empty date; a later day is refused.
    if (!f.isNull() && f.asDate() > hojeMovtoForm())
      throw core::ValidationError(
          "Data de Emissão não pode ser maior que a data atual.\rDigite outra uma data menor ou igual a data atual.",
          "dtemissao");
  });
  // Items may have been entered before the header had its final code. Those with a different or
  // null code are rewritten to match, those already right are left unmodified, and the guard puts
  // the grid back on its row.
  qry_->afterPost = [this](db::Dataset& ds) {
    if (nuloMovtoForm(ds, "cdmovto") || !qrydetail_->active()) return;
    const std::int64_t cd = ds.field("cdmovto").asInt64();
    db::DatasetPositionGuard guarda(*qrydetail_);
    for (qrydetail_->first(); !qrydetail_->eof(); qrydetail_->next()) {
      if (!nuloMovtoForm(*qrydetail_, "cdmovto") && qrydetail_->field("cdmovto").asInt64() == cd) continue;
      qrydetail_->edit();
      qrydetail_->field("cdmovto").setInt64(cd);
      qrydetail_->post();
    }
  };
  ligarAcoes([this] { actSalvarExecute(); });
  // Replaces a standard action's handler. The existing connection to this form is removed first,
  // otherwise both the inherited handler and the new one would run on a click.
  auto trocar = [this](const char* nome, void (Tfrmmovto::*f)()) {
    QAction* a = acao(nome);
    QObject::disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
  };
  trocar("acteditar", &Tfrmmovto::actEditarExecute);
  trocar("actexcluir", &Tfrmmovto::actExcluirExecute);
  // After the controller's own state rules: what this move allows.
  for (const char* a : {"actabrir", "actcancelar", "actsalvar", "actprimeiro", "actanterior", "actproximo", "actultimo"})
    if (QAction* act = acao(a)) connect(act, &QAction::triggered, this, [this] { atualizarAcoes(); });
  // Slots run in the order they were connected, so this refresh comes after handlers attached
  // earlier have loaded the record.
  connect(edtcodigo(), &QLineEdit::returnPressed, this, [this] { atualizarAcoes(); });
  concluir();
  atualizarAcoes();
}

Tfrmmovto::~Tfrmmovto() {
  // A form that was not the registered one leaves the pointer alone.
  if (ativo() == this) ativo() = nullptr;
}

// 0 covers the closed query, the empty one and a record without a code, so callers need just one
// test.
std::int64_t Tfrmmovto::codigoAtual() const {
  return qry_->active() && !qry_->isEmpty() && !nuloMovtoForm(*qry_, "cdmovto") ? qry_->field("cdmovto").asInt64() : 0;
}

bool Tfrmmovto::Abrir(std::int32_t codigo) {
  const bool aberto = controlador().RegistroAbrir(codigo);
  // Refreshed even when nothing was opened, so the actions fit whatever record is now current.
  atualizarAcoes();
  return aberto;
}

void Tfrmmovto::abrirItens(std::int64_t cdmovto) {
  // Unsaved item changes live in the dataset's cache and closing it would discard them, so with
  // changes pending the current items stay as they are.
  if (qrydetail_->active() && qrydetail_->hasPendingChanges()) return;
  qrydetail_->close();
  // With cached updates, posting a line keeps it in memory until the move itself is saved.
  qrydetail_->setCachedUpdates(true);
  qrydetail_->setParam("CDEMPRESA", session().cdempresa());
  qrydetail_->setParam("CDMOVTO", cdmovto);
  qrydetail_->open();
  // These columns come from joined tables, yet the product validator writes to them so that the
  // grid shows names and units at once. They have to be writable for that.
  for (const char* c : {"nmproduto", "bodividir", "prunidade", "nmunidade", "nmunidade2", "nmcntcusto", "nmplconta",
                        "bolote"})
    if (qrydetail_->hasField(c)) qrydetail_->setReadOnly(c, false);
  qrydetail_->setDisplayName("cddigitado", "código do produto");
}

// Attaches the item rules to the dataset object once; abrirItens closes and reopens that same
// object for other moves.
void Tfrmmovto::regrasItens() {
  qrydetail_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditmovto").setInt64(persistence::TGerar::GerarCodigo("itmovto"));
    // If the header has no code yet the field stays null, to be filled by beforePost or by the
    // header's afterPost.
    if (!nuloMovtoForm(*qry_, "cdmovto")) ds.field("cdmovto").setInt64(qry_->field("cdmovto").asInt64());
    ds.field("vlunitario").setDouble(0);
  };
  qrydetail_->onValidate("cddigitado", [this](db::Field& f) {
    const std::int32_t cd = TControllerProduto::CodigoProdutoDigitado(f.asString());
    // With no product code there is nothing to load, so the entry is broken off before any field
    // is touched.
    if (cd == 0) throw core::Abort();
    TProduto p;
    if (!p.Select(session().cdempresa(), cd))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Produto", "cddigitado");
    // Both checks come before the first write, so a refused product leaves the line's other fields
    // as they were.
    p.CheckMovto();
    TControllerProduto::CheckDados(p, "movto", false);
    const std::int64_t e = session().cdempresa();
    db::Dataset& it = *qrydetail_;
    it.field("cdproduto").setInt64(cd);
    // A lot belongs to the product it was entered for, so changing the product clears it.
    it.field("nulote").setNull();
    it.field("cditlote").setNull();
    it.field("nmproduto").setString(p.nmproduto);
    it.field("nmunidade").setString(
        TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", e}, {"u", p.cdunidade}}));
    it.field("nmunidade2").setString(TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                                                     {{"e", e}, {"u", p.cdunidade2}}));
    // prunidade and bodividir are what the quantity validators use to convert between the two
    // units, so they must follow the product.
    it.field("prunidade").setDouble(p.prunidade);
    it.field("bodividir").setString(p.bodividir);
    it.field("bolote").setString(TGetSQL::getStr(
        "select bolote from tpproduto where cdempresa=:e and cdtpproduto=:t", {{"e", e}, {"t", p.cdtpproduto}}));
    // The sale price is proposed when the move type asks for it; writing it also runs the total
    // validator.
    if (c_.tela.tpmovto.bovlvenda == "S") it.field("vlunitario").setCurrency(p.vlvenda);
    // A quantity typed earlier has to be checked again, now against the new product's stock.
    regraEstoque();
  });
  auto total = [this](db::Field&) {
    // The stock check comes first, so a refused quantity does not change the total.
    regraEstoque();
    db::Dataset& it = *qrydetail_;
    const double q = numeroMovtoForm(it, "qtitem");
    // Rounded to four decimals: 2.5 at 1.33333 is 3.333325, stored as 3.3333.
    it.field("vltotal").setDouble(std::round(q * numeroMovtoForm(it, "vlunitario") * 10000.0) / 10000.0);
  };
  qrydetail_->onValidate("qtitem", [this, total](db::Field& f) {
    total(f);
    // Each quantity sets the other, so the flag stops the write below from converting back again.
    // A prunidade of zero or less means there is no conversion.
    if (convertendo_ || numeroMovtoForm(*qrydetail_, "prunidade") <= 0) return;
    convertendo_ = true;
    qrydetail_->field("qtitem2").setDouble(TControllerProduto::CalcularQtItem2(
        qrydetail_->field("bodividir").asString(), f.isNull() ? 0 : f.asDouble(), numeroMovtoForm(*qrydetail_, "prunidade")));
    convertendo_ = false;
  });
  qrydetail_->onValidate("vlunitario", total);
  qrydetail_->onValidate("qtitem2", [this](db::Field& f) {
    if (convertendo_ || numeroMovtoForm(*qrydetail_, "prunidade") <= 0) return;
    convertendo_ = true;
    // This write runs the validator of qtitem, so stock and total are also checked and updated
    // when the second quantity is the one typed. The flag skips just the conversion back.
    qrydetail_->field("qtitem").setDouble(TControllerProduto::CalcularQtitem(
        qrydetail_->field("bodividir").asString(), f.isNull() ? 0 : f.asDouble(), numeroMovtoForm(*qrydetail_, "prunidade")));
    convertendo_ = false;
  });
  qrydetail_->onValidate("nulote", [this](db::Field&) { persistence::ValidarNumeroLote(*qrydetail_, "nulote"); });
  qrydetail_->beforePost = [this](db::Dataset& ds) {
    // Both are tested because cddigitado is what the user typed and cdproduto is the code that the
    // validator found for it.
    if (nuloMovtoForm(ds, "cddigitado") || nuloMovtoForm(ds, "cdproduto"))
      throw core::ValidationError("código do produto é um campo obrigatório.", "cddigitado");
    // Picks up the header's code if it was assigned after the line was started.
    if (nuloMovtoForm(ds, "cdmovto") && !nuloMovtoForm(*qry_, "cdmovto"))
      ds.field("cdmovto").setInt64(qry_->field("cdmovto").asInt64());
    ui::TRegistro::set_update(ds);
  };
}

// Exit types only: the stock at the end of the move's day when it is earlier
// than today, the current stock otherwise.
void Tfrmmovto::regraEstoque() {
  db::Dataset& it = *qrydetail_;
  // Moves of other types do not draw from stock, and a line without a product has nothing to
  // compare.
  if (nuloMovtoForm(it, "cdproduto") || c_.tela.tpmovto.tpmovto != "S") return;
  const std::int32_t cd = it.field("cdproduto").asInteger();
  // A move without a date is judged as if made today.
  const core::Date data = nuloMovtoForm(*qry_, "dtemissao") ? hojeMovtoForm() : qry_->field("dtemissao").asDate();
  double limite = 0;
  if (data < hojeMovtoForm()) {
    limite = TControllerProduto::QtEstoqueNoDia(cd, data).toDouble();
  } else {
    limite = TGetSQL::getDouble("select qtestoque from produto where cdempresa=:e and cdproduto=:p",
                                {{"e", session().cdempresa()}, {"p", cd}});
  }
  // A saved exit item is already out of the stock it is compared with: its
  // stored quantity is available to it again while it is edited.
  const TMovto& salvo = c_.dado;
  // The saved exit is credited just where the stock figure already has it deducted. Current stock
  // qualifies; a past day does if it is not before the saved date. Example: saved on the 5th and
  // now dated the 3rd, the stock of the 3rd does not include that exit, so nothing is credited.
  const bool salvoConta = salvo.cdmovto != 0 && salvo.tpmovto.tpmovto == "S" &&
                          (!(data < hojeMovtoForm()) || !(data < salvo.dtemissao));
  const auto qtSalva = [&](std::int64_t item) {
    double q = 0;
    if (salvoConta)
      for (const auto& i : salvo.ItMovto)
        if (i->cditmovto == item && i->cdproduto == cd) q += i->qtitem;
    return q;
  };
  const std::int64_t atual = nuloMovtoForm(it, "cditmovto") ? 0 : it.field("cditmovto").asInt64();
  if (atual != 0) limite += qtSalva(atual);
  // The move's other lines of the product take their share of the same stock:
  // what they hold beyond what was saved for them.
  std::unique_ptr<db::Dataset> outras = it.cloneCursor();
  // The walk uses a cloned cursor, so the line being edited keeps its position and its edit state.
  for (outras->first(); !outras->eof(); outras->next()) {
    if (nuloMovtoForm(*outras, "cdproduto") || outras->field("cdproduto").asInteger() != cd) continue;
    const std::int64_t item = nuloMovtoForm(*outras, "cditmovto") ? 0 : outras->field("cditmovto").asInt64();
    // The current line was credited above and is compared as a whole at the end, so counting it
    // here would charge it twice.
    if (item == 0 || item == atual) continue;
    // Example: stock 10, this line saved with 4, another line raised from 3 to 5. The limit is 10
    // + 4 - (5 - 3) = 12. Had the other line dropped from 3 to 1, it would be 10 + 4 + 2 = 16.
    limite -= numeroMovtoForm(*outras, "qtitem") - qtSalva(item);
  }
  if (numeroMovtoForm(it, "qtitem") > limite)
    throw core::ValidationError("Quantidade acima da quantidade em estoque!\rDigite um valor menor ou igual a " +
                                    app::formatNumber("###,###,##0.000", limite) + ".",
                                "qtitem");
}

void Tfrmmovto::tipoMudou() {
  // Reset first, so clearing the type leaves no rules of the previous one behind for regraEstoque
  // and the price proposal.
  c_.tela.tpmovto = TTpMovto();
  if (!nuloMovtoForm(*qry_, "cdtpmovto")) {
    c_.tela.cdtpmovto = qry_->field("cdtpmovto").asInteger();
    c_.tela.tpmovto.Select(session().cdempresa(), c_.tela.cdtpmovto);
  }
}

// Rebuilds the object from what the two datasets hold now, including changes not yet saved.
// Starting from an empty object keeps items of a previous reading from remaining in it.
void Tfrmmovto::lerTela(TMovto& m) {
  m = TMovto();
  if (qry_->active() && !qry_->isEmpty()) m.Select(*qry_);
  if (qrydetail_->active() && !qrydetail_->isEmpty()) {
    // Reading the items walks the dataset, so the guard restores the current grid row afterwards.
    db::DatasetPositionGuard guarda(*qrydetail_);
    m.ItMovto.Ler(*qrydetail_);
  }
  if (m.cdtpmovto != 0) m.tpmovto.Select(session().cdempresa(), m.cdtpmovto);
}

bool Tfrmmovto::itemNoLivro() const {
  const std::int64_t cd = codigoAtual();
  // Without a move code the query is skipped and the answer is false.
  return cd > 0 &&
         TGetSQL::getInt("select count(*) from itlivro l join itmovto i on i.cdempresa=l.cdempresa and "
                         "i.cditmovto=l.cditmovto where i.cdempresa=:e and i.cdmovto=:m",
                         {{"e", session().cdempresa()}, {"m", cd}}) > 0;
}

void Tfrmmovto::registroMudou() {
  // For a new record beforeInsert has already emptied the items and the saved state; reading here
  // would replace that with the unfinished row.
  if (qry_->state() == db::Dataset::State::Insert) return;
  // Items must be reloaded before the snapshots below, which read them. Code -1 opens an empty
  // list.
  abrirItens(codigoAtual() > 0 ? codigoAtual() : -1);
  lerTela(c_.tela);
  // dado keeps the state as loaded, while tela is read again by later actions. regraEstoque needs
  // the difference between the two.
  lerTela(c_.dado);
  for (Vinculo& k : vinculos_) {
    // A code stored as 0 counts as no link, the same as null.
    const bool ligado = qry_->active() && !qry_->isEmpty() && qry_->hasField(k.campo) &&
                        !nuloMovtoForm(*qry_, k.campo.c_str()) && qry_->field(k.campo).asString() != "0";
    k.valor->setText(ligado ? QString::fromStdString(qry_->field(k.campo).asString()) : QString());
    k.rotulo->setVisible(ligado);
    k.valor->setVisible(ligado);
  }
  atualizarAcoes();
}

void Tfrmmovto::atualizarAcoes() {
  // The product form is not in every build: the action follows the main window's.
  abrirProduto_->setEnabled(podeAbrirProduto());
  // While editing, or without a record, the states set by the controller stand as they are.
  if (qry_->editing() || codigoAtual() <= 0) return;
  // A move that came from a requisition, or has an item in the fiscal book, can be neither edited
  // nor deleted here. The actions repeat the book check, since the buttons reflect an earlier
  // moment.
  const bool bloqueado = c_.tela.cditrequisicao != 0 || itemNoLivro();
  tela().setEnabled("acteditar", !bloqueado);
  tela().setEnabled("actexcluir", !bloqueado);
}

void Tfrmmovto::NovoItem() {
  if (!qry_->editing()) return;
  if (qry_->state() == db::Dataset::State::Insert) {
    // The header of a new move is posted first so that it has a code for the item to carry, then
    // reopened so that editing goes on.
    qry_->post();
    qry_->edit();
  }
  // The line under edit is settled before another is appended.
  qrydetail_->checkBrowseMode();
  qrydetail_->append();
}

void Tfrmmovto::actEditarExecute() {
  if (codigoAtual() <= 0) return;
  // The checks judge a fresh reading, and each refuses by throwing, so Editar is reached after
  // they have passed.
  lerTela(c_.tela);
  if (itemNoLivro()) throw core::ValidationError("Movimentação com item no livro fiscal não pode ser editada.");
  TModelMovto::PodeEditar(c_.tela);
  controlador().Editar();
}

void Tfrmmovto::actSalvarExecute() {
  // With nothing under edit in the header there are no screen values to collect, and the
  // controller handles the request alone.
  if (!qry_->editing()) {
    controlador().Salvar(true);
    return;
  }
  // Leaving the focused editor hands its text to the field; without this, a value typed just
  // before saving could be missed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  qrydetail_->checkBrowseMode();
  if (qry_->state() == db::Dataset::State::Insert) {
    // Both null and -1 mean that no code was assigned yet. This comes before lerTela so that the
    // snapshot carries the real code.
    if (nuloMovtoForm(*qry_, "cdmovto") || qry_->field("cdmovto").asInt64() == -1)
      qry_->field("cdmovto").setInt64(persistence::TGerar::GerarCodigo("movto"));
  }
  lerTela(c_.tela);
  // Checked on the fresh snapshot before anything is written.
  c_.tela.VerificarLivroFiscal();
  // If the controller did not save, neither the cost recalculation nor the reload below should
  // run.
  if (!controlador().Salvar(true)) return;
  TRecalculoCustoMedio::ExecutarDtEstoque();
  // Reopening the saved move refreshes the items and both snapshots, so the next edit compares
  // against what is now stored.
  if (codigoAtual() > 0) controlador().RegistroAbrir(codigoAtual());
}

void Tfrmmovto::actExcluirExecute() {
  const std::int64_t cd = codigoAtual();
  // Deletion is not offered halfway through an edit, nor without a saved move.
  if (cd <= 0 || qry_->editing()) return;
  if (!session().interaction().confirm("Tem certeza que deseja excluir\rA Movimentação de Estoque " +
                                       core::formatInt(cd) + "?"))
    return;
  lerTela(c_.tela);
  // The checks come after the confirmation and just before Excluir, on a new reading of the move.
  if (itemNoLivro()) throw core::ValidationError("Movimentação com item no livro fiscal não pode ser excluída.");
  TModelMovto::PodeExcluir(c_.tela, true);
  c_.Excluir();
  // Brings the form back to its initial state: both queries are reopened with -1, so no deleted
  // row stays on screen.
  qrydetail_->close();
  qry_->close();
  qry_->setParam("CDMOVTO", std::int64_t{-1});
  qry_->open();
  abrirItens(-1);
  edtcodigo()->clear();
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Movimentação de Estoque"));
  TRecalculoCustoMedio::ExecutarDtEstoque();
}

// Null when the form is not inside a main window, which is why callers test the result before
// using it.
app::JanelaPrincipal* Tfrmmovto::janela() const { return dynamic_cast<app::JanelaPrincipal*>(window()); }

// Opens the linked document by the code field, which need not be the number on screen. It does
// nothing during editing or when the move has no such link.
void Tfrmmovto::AbrirVinculo(const std::string& tabela, const std::string& campoCodigo) {
  if (qry_->editing() || !qry_->active() || qry_->isEmpty() || !qry_->hasField(campoCodigo) ||
      nuloMovtoForm(*qry_, campoCodigo.c_str()))
    return;
  if (app::JanelaPrincipal* j = janela()) app::Abrirformulario(*j, tabela, qry_->field(campoCodigo).asInt64());
}

void Tfrmmovto::BuscarNaCelula() {
  if (!qry_->editing()) return;
  const QModelIndex i = grade_->view()->currentIndex();
  const auto& cols = grade_->columns();
  // The view's column number indexes the grid's column list, so it is bounds-checked before use.
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
  const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
  std::string valor;
  if (campo == "cddigitado") {
    ui::TParametroLocalizarProduto p;
    p.tblorigem = "bomovto";
    const std::int64_t cd = ui::view::LocalizarProdutoParametros(p);
    // The chosen code is written as if typed, so the cddigitado validator loads and checks the
    // product in the same way.
    if (cd != 0) valor = std::to_string(cd);
  } else if (campo == "nucntcusto" || campo == "nuplconta") {
    valor = ui::pesquisas().Pesquisar(campo == "nucntcusto" ? "cntcusto" : "plconta", 0);
  } else {
    return;
  }
  // A search closed without a choice leaves the cell as it was.
  if (valor.empty()) return;
  // A line merely being browsed has to enter edit mode before a field is written; one already in
  // edit or insert goes on as it is.
  if (qrydetail_->state() == db::Dataset::State::Browse) qrydetail_->edit();
  qrydetail_->field(campo).setString(valor);
}

bool Tfrmmovto::podeAbrirProduto() const {
  const app::JanelaPrincipal* j = janela();
  const auto p = app::PalavraDaTabela("produto");
  // Three things must hold: the form sits in a main window, the product table has an entry, and
  // that entry's action is available there.
  return j && p && j->acaoDisponivel(p->acao);
}

void Tfrmmovto::AbrirProduto() {
  // An empty list or a line without a product gives no code to open.
  if (!qrydetail_->active() || qrydetail_->isEmpty() || nuloMovtoForm(*qrydetail_, "cdproduto")) return;
  if (app::JanelaPrincipal* j = janela()) app::Abrirformulario(*j, "produto", qrydetail_->field("cdproduto").asInt64());
}

void Tfrmmovto::aoMostrar() {
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Movimentação de Estoque"));
  // The product action depends on the window that now holds the form, so the actions are worked
  // out again when it is shown.
  atualizarAcoes();
}

}  // namespace orvane::stock::view
