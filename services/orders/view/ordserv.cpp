/*
 * Drives the service-order window: a master query holds the order on screen, and detail queries
 * for items, external items, accessories, defects, equipment and stage history follow it. The
 * constructor builds queries, rules and fields, sets its hooks and then opens the master on code
 * -1, so the window starts without an order. Opening an order rereads the details, and afterScroll
 * redraws the panel, notes, contacts, colours and the layout that depends on the order's type.
 * Saving posts pending rows, validates, numbers and totals the order, stores it and reopens it.
 */
#include "services/orders/view/ordserv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "messaging/email/classe/rtf.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/containers.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "services/equipment/model/equipamento.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/controller/layout.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/impressao/cartas.h"
#include "services/orders/model/anotacao.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"
#include "services/orders/view/anotacao.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/controller/novo_tabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_equipamento.h"
#include "ui/search/view/localizar_funcionario.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A rich note shown as the reader sees its lines.
void mostrarNota(QPlainTextEdit* e, const std::string& rtf) {
  e->setPlainText(QString::fromStdString(TfrmAnotacao::textoDaNota(rtf)));
}

// The detail lists of the order, each read under the order on screen.
std::unique_ptr<db::Query> detalheDaOrdem(db::Connection& con, const std::string& sql, const char* tabela,
                                          db::Query& mestre) {
  // The SQL must use the parameters CDEMPRESA and CDORDSERV: the constructor sets them on the
  // master alone, and the details get them through the master link. The update table is named
  // because the SELECT may join others that are there just for their names.
  auto q = std::make_unique<db::Query>(con);
  q->setSql(sql);
  q->setUpdateTable(tabela);
  q->setMaster(&mestre);
  return q;
}

}  // namespace

// A shared pointer to one open window, handed out by reference so that the constructor and
// destructor can set it. It does not own the window. The first window takes it, and a second one
// opened meanwhile does not replace it.
TfrmOrdServ*& TfrmOrdServ::ativo() {
  static TfrmOrdServ* f = nullptr;
  return f;
}

// Builds the queries on the session's connection. The order query comes first because the details
// take it as their master; of all these, the contact list is the one opened here.
void TfrmOrdServ::criarConsultas() {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  std::string sql =
      "SELECT ORDSERV.*, CLIENTE.NMCLIENTE, FORNECEDOR.NMFORNECEDOR, ETAPA.NMETAPA, EQUIPAMENTO.NMEQUIPAMENTO";
  std::string juncoes;
  // One join of the employees per role, each giving the role's name.
  for (const char* papel : {"atendente", "tecnico", "vendedor", "conserto", "entregue", "orcado", "devolvidoconserto"}) {
    // The role names alias and columns alike: "tecnico" gives the alias F_tecnico, joined on
    // CDFUNCIONARIOTECNICO, and the result column NMFUNCIONARIOTECNICO. A new role therefore needs
    // an ORDSERV column named in the same way.
    const std::string p = papel, a = "F_" + p;
    sql += ", " + a + ".NMFUNCIONARIO AS NMFUNCIONARIO" + core::upperAscii(p);
    juncoes += " LEFT JOIN FUNCIONARIO " + a + " ON " + a + ".CDEMPRESA=ORDSERV.CDEMPRESA AND " + a +
               ".CDFUNCIONARIO=ORDSERV.CDFUNCIONARIO" + core::upperAscii(p);
  }
  // The joins are LEFT so that an order without a customer, supplier, equipment or employee in
  // some role still comes back, with those names null.
  qry_->setSql(sql +
               " FROM ORDSERV "
               "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=ORDSERV.CDEMPRESA AND CLIENTE.CDCLIENTE=ORDSERV.CDCLIENTE "
               "LEFT JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=ORDSERV.CDEMPRESA AND "
               "FORNECEDOR.CDFORNECEDOR=ORDSERV.CDFORNECEDOR "
               "LEFT JOIN ETAPA ON ETAPA.CDEMPRESA=ORDSERV.CDEMPRESA AND ETAPA.CDETAPA=ORDSERV.CDETAPA "
               "LEFT JOIN EQUIPAMENTO ON EQUIPAMENTO.CDEMPRESA=ORDSERV.CDEMPRESA AND "
               "EQUIPAMENTO.CDEQUIPAMENTO=ORDSERV.CDEQUIPAMENTO" +
               juncoes + " WHERE ORDSERV.CDEMPRESA=:CDEMPRESA AND ORDSERV.CDORDSERV=:CDORDSERV");
  qry_->setUpdateTable("ordserv");
  qryit_ = detalheDaOrdem(
      con,
      "SELECT ITORDSERV.*, PRODUTO.NMPRODUTO, PRODUTO.DSLOCALIZACAO, PRODUTO.CDALTERNATIVO, PRODUTO.BOCOMISSAO, "
      "PRODUTO.CDTPPRODUTO FROM ITORDSERV LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITORDSERV.CDEMPRESA AND "
      "PRODUTO.CDPRODUTO=ITORDSERV.CDPRODUTO WHERE ITORDSERV.CDEMPRESA=:CDEMPRESA AND ITORDSERV.CDORDSERV=:CDORDSERV "
      "ORDER BY ITORDSERV.CDITORDSERV",
      "itordserv", *qry_);
  qryext_ = detalheDaOrdem(
      con,
      "SELECT ITORDSERVEXTERNO.*, PRODUTO.NMPRODUTO FROM ITORDSERVEXTERNO LEFT JOIN PRODUTO ON "
      "PRODUTO.CDEMPRESA=ITORDSERVEXTERNO.CDEMPRESA AND PRODUTO.CDPRODUTO=ITORDSERVEXTERNO.CDPRODUTO WHERE "
      "ITORDSERVEXTERNO.CDEMPRESA=:CDEMPRESA AND ITORDSERVEXTERNO.CDORDSERV=:CDORDSERV ORDER BY "
      "ITORDSERVEXTERNO.CDITORDSERVEXTERNO",
      "itordservexterno", *qry_);
  qryacessorio_ = detalheDaOrdem(
      con,
      "SELECT I.*, A.NMACESSORIO FROM ITACESSORIO I LEFT JOIN ACESSORIO A ON A.CDEMPRESA=I.CDEMPRESA AND "
      "A.CDACESSORIO=I.CDACESSORIO WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDSERV=:CDORDSERV ORDER BY I.CDITACESSORIO",
      "itacessorio", *qry_);
  const auto defeitos = [&](const char* tabela) {
    // The table's name also gives its key column: "itdefapr" reads FROM ITDEFAPR and is ordered by
    // I.CDITDEFAPR.
    const std::string t = core::upperAscii(tabela);
    return detalheDaOrdem(con,
                          "SELECT I.*, D.NMDEFEITO FROM " + t +
                              " I LEFT JOIN DEFEITO D ON D.CDEMPRESA=I.CDEMPRESA AND D.CDDEFEITO=I.CDDEFEITO WHERE "
                              "I.CDEMPRESA=:CDEMPRESA AND I.CDORDSERV=:CDORDSERV ORDER BY I.CD" +
                              t,
                          tabela, *qry_);
  };
  qrydefapr_ = defeitos("itdefapr");
  qrydefenc_ = defeitos("itdefenc");
  qryequipamento_ = detalheDaOrdem(con,
                                   "SELECT * FROM ITEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDORDSERV=:CDORDSERV "
                                   "ORDER BY CDITEQUIPAMENTO",
                                   "itequipamento", *qry_);
  // The stage history gets no update table and is missing from the list handed to the schema
  // adapter; it is joined to the master and reread with it.
  qryetapa_ = std::make_unique<db::Query>(con);
  qryetapa_->setSql(
      "SELECT I.CDITETAPA, I.CDETAPA, E.NMETAPA, I.DTINICIO, I.HRINICIO, I.DTFINAL, I.HRFINAL, F.NMFUNCIONARIO, "
      "I.DSOBSERVACAO FROM ITETAPA I LEFT JOIN ETAPA E ON E.CDEMPRESA=I.CDEMPRESA AND E.CDETAPA=I.CDETAPA LEFT JOIN "
      "FUNCIONARIO F ON F.CDEMPRESA=I.CDEMPRESA AND F.CDFUNCIONARIO=I.CDFUNCIONARIO WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDORDSERV=:CDORDSERV ORDER BY I.CDITETAPA");
  qryetapa_->setMaster(qry_.get());
  qrycontato_ = std::make_unique<db::Query>(con);
  qrycontato_->setSql(
      "select cditcontcliente, nmitcontcliente from itcontcliente where cdempresa=:e and cdcliente=:c order by "
      "nmitcontcliente");
  qrycontato_->setParam("e", session().cdempresa());
  // -1 stands for no customer, so the list starts open but empty until abrirContatos puts in the
  // order's customer.
  qrycontato_->setParam("c", std::int64_t{-1});
  qrycontato_->open();

  qryosanterior_ = std::make_unique<db::Query>(con);
  qryconsulta_ = std::make_unique<db::Query>(con);
  // Sales reach the order through their items, so a sale with three items of this order would come
  // back three times; the GROUP BY folds them into one row.
  qryconsulta_->setSql(
      "select s.nusaida, s.dtemissao, s.vltotal, io.cdordserv, t.nmtpsaida, se.nmserie, s.cdsaida from saida s join "
      "itsaida i on i.cdsaida=s.cdsaida and s.cdempresa=i.cdempresa left join tpsaida t on t.cdempresa=s.cdempresa and "
      "t.cdtpsaida=s.cdtpsaida left join serie se on se.cdempresa=s.cdempresa and se.cdserie=s.cdserie join itordserv io "
      "on io.cditordserv=i.cditordserv and i.cdempresa=io.cdempresa where s.cdempresa=:e and io.cdordserv=:o group by "
      "s.nusaida, s.dtemissao, s.vltotal, io.cdordserv, t.nmtpsaida, se.nmserie, s.cdsaida");
  qryitconsulta_ = std::make_unique<db::Query>(con);
  qryitconsulta_->setSql(
      "select i.cddigitado, p.nmproduto, i.qtitem, i.vlunitario, i.vltotal, i.cdsaida, i.cditsaida, i.cdordserv from "
      "itsaida i join produto p on p.cdproduto=i.cdproduto and i.cdempresa=p.cdempresa join itordserv io on "
      "io.cditordserv=i.cditordserv and io.cdempresa=i.cdempresa where i.cdempresa=:e and io.cdordserv=:o order by "
      "i.cditsaida");
}

// The order of the steps matters. The rules take the queries by dereferencing them, so
// criarConsultas runs first; ligarAberturas searches for captions and controls, so fields and
// pages must exist by then. The hooks are set before the first open, which fires them, and the
// rules and field listeners come after it, when the fields are known.
TfrmOrdServ::TfrmOrdServ(QWidget* owner) : RecordFormWindow(owner, "frmordserv", "Ordem de Serviço") {
  criarConsultas();
  regras_ = std::make_unique<TControllerFormOrdserv>(TDadosFormOrdserv{
      *qry_, *qryit_, *qryext_, *qryacessorio_, *qrydefapr_, *qrydefenc_, *qryequipamento_});
  criarCampos();
  criarPaginas();
  ligarAberturas();

  ui::TRegistro& reg = criarControlador("ordserv", "Ordem de Serviço", "a", *qry_, true);
  const std::vector<db::Query*> detalhes = {qryit_.get(),        qryext_.get(),    qryacessorio_.get(),
                                            qrydefapr_.get(),    qrydefenc_.get(), qryequipamento_.get()};
  // The adapter's list starts with the order, followed by its details.
  std::vector<db::Query*> adaptador = {qry_.get()};
  adaptador.insert(adaptador.end(), detalhes.begin(), detalhes.end());
  reg.setSchemaAdapter(adaptador);
  // After the controller's own panel, the order's: its stage, red under contract.
  reg.setRegrasForm([this] { atualizarPainel(); });
  for (db::Query* d : detalhes) reg.addDataset(*d);
  reg.addDataset(*qryetapa_);
  // A change of order is a reopening of the master, so the details are closed and opened again
  // here to read the new order's rows. The vector is captured by copy because the local one ends
  // with the constructor.
  qry_->afterOpen = [this, detalhes](db::Dataset&) {
    for (db::Query* q : detalhes) {
      q->close();
      q->open();
    }
    qryetapa_->close();
    qryetapa_->open();
  };
  // Novo fills a blank order object, and its values are copied to the new row. Codes that come
  // back as 0 mean none for the attendant and the status, so those fields stay null instead of
  // pointing at row 0.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    TOrdServ o;
    TControllerOrdserv::Novo(o);
    ds.field("cdempresa").setInt64(o.cdempresa);
    ds.field("cdordserv").setInt64(o.cdordserv);
    ds.field("nurevisao").setInteger(0);
    if (o.cdfuncionarioatendente != 0) ds.field("cdfuncionarioatendente").setInteger(o.cdfuncionarioatendente);
    ds.field("dtentrada").setValue(o.dtentrada);
    ds.field("hrentrada").setValue(o.hrentrada);
    if (o.cdstordserv != 0) ds.field("cdstordserv").setInteger(o.cdstordserv);
    ds.field("cdprioridade").setInteger(1);
    ds.field("cdtpordserv").setInteger(o.cdtpordserv);
    if (!o.dsobservacao.empty()) ds.field("dsobservacao").setString(o.dsobservacao);
    ds.field("boitemdesconto").setString("N");
    ui::TRegistro::set_insert(ds);
  };
  // Runs on each post of the order row, which includes the early post that beforeInsert of a
  // detail makes on a new order. The mileage rule can therefore stop the first detail row, before
  // any save.
  qry_->beforePost = [](db::Dataset& ds) {
    TTPOrdserv t;
    t.Select(session().cdempresa(), ds.field("cdtpordserv").asInt64());
    // The starting stage is set just for a row being inserted; posting a change leaves the order
    // in the stage it has reached.
    if (ds.state() == db::Dataset::State::Insert) ds.field("cdetapa").setInteger(TControllerOrdserv::EtapaInicial(t));
    // Worked out afresh on each post, so changing or clearing the equipment also corrects the
    // flag. "S" needs an equipment that has a contract; atualizarPainel shows it in red.
    std::string contrato = "N";
    if (!ds.field("cdequipamento").isNull() &&
        persistence::TGetSQL::getInt("select count(*) from equipamento where cdempresa=:e and cdequipamento=:q and "
                                     "cdcontrato is not null",
                                     {{"e", session().cdempresa()}, {"q", ds.field("cdequipamento").asInt64()}}) > 0)
      contrato = "S";
    ds.field("bocontrato").setString(contrato);
    // For such a type the mileage must be above zero: null gets the first message, and 0 or less
    // the second. Both name the field nukm.
    if (t.bonukmobrigatorio == "S") {
      if (ds.field("nukm").isNull()) throw core::ValidationError("quilometragem é um campo obrigatório.", "nukm");
      if (ds.field("nukm").asInt64() <= 0) throw core::ValidationError("Quilometragem deve ser mairo que zero!", "nukm");
    }
    ui::TRegistro::set_update(ds);
  };
  for (auto [d, tabela] : std::vector<std::pair<db::Query*, const char*>>{{qryit_.get(), "itordserv"},
                                                                         {qryext_.get(), "itordservexterno"},
                                                                         {qryacessorio_.get(), "itacessorio"},
                                                                         {qrydefapr_.get(), "itdefapr"},
                                                                         {qrydefenc_.get(), "itdefenc"},
                                                                         {qryequipamento_.get(), "itequipamento"}})
  {
    ligarDetalhe(*qry_, *d, {"cdordserv", tabela, true, true});
    // A new order goes to the cache before its first detail row; one being
    // changed stays in edit.
    d->beforeInsert = [this](db::Dataset&) {
      if (qry_->state() != db::Dataset::State::Insert) return;
      qry_->post();
      qry_->edit();
    };
  }
  // The rules call back here when type, party, priority or discount mode changes while the order
  // is being typed. afterScroll makes the same four calls when another row comes up, so a new
  // effect on the screen belongs in the methods called and not in one of the two places.
  regras_->aoMudarTipo = [this] { AplicarTipoOrdserv(); };
  regras_->aoMudarPessoa = [this] { abrirContatos(); };
  regras_->aoMudarPrioridade = [this] { aplicarPrioridade(); };
  regras_->aoMudarModoDesconto = [this] { AplicarModoDesconto(); };
  // Brings the parts of the window that are not plain bound fields in line with the current row.
  // It also runs with no order, so the notes are given an empty string then and the methods called
  // check for an empty query themselves.
  qry_->afterScroll = [this](db::Dataset& ds) {
    atualizarPainel();
    if (auto* e = findChild<QPlainTextEdit*>("memdsobsinterna")) mostrarNota(e, ds.isEmpty() ? "" : ds.field("dsobsinterna").asString());
    if (auto* e = findChild<QPlainTextEdit*>("memdssolinterna")) mostrarNota(e, ds.isEmpty() ? "" : ds.field("dssolinterna").asString());
    AplicarTipoOrdserv();
    mostrarEntradaSaida();
    abrirContatos();
    aplicarPessoa();
    // "Gerar Nota" only with the one order on screen.
    if (QAction* g = acao("actgerarnota")) g->setEnabled(ds.active() && ds.recordCount() == 1);
    aplicarPrioridade();
    aplicarEquipamentoTexto();
    AplicarModoDesconto();
    ui::view::acao(this, [this] {
      consultarOsAnterior();
      consultarNotas();
    });
  };
  // Opening on -1 finds no order but makes the fields known, which regras_->instalar() and the
  // onChange calls below depend on.
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDORDSERV", std::int64_t{-1});
  qry_->open();
  // The field rules, once the datasets know their fields.
  regras_->instalar();
  qry_->onChange("cdequipamento", [this](db::Field&) { aplicarEquipamentoTexto(); });
  for (const char* c : {"dtentrada", "hrentrada", "dtsaida", "hrsaida"})
    qry_->onChange(c, [this](db::Field&) { mostrarEntradaSaida(); });
  // The quick inserts of the equipment type, brand and model and of a contact,
  // only while the order is typed (the colour's follows the type's flag).
  db::Dataset::Listener estado;
  estado.changed = [this] {
    atualizarPainel();
    const bool editando = qry_->editing();
    for (const char* b : {"btnnovotpequipamento", "btnnovomarca", "btnnovomodelo"})
      if (auto* w = findChild<QWidget*>(b)) w->setVisible(editando);
    if (auto* w = findChild<QWidget*>("btninserircontato")) w->setEnabled(editando);
  };
  qry_->addListener(estado);
  // Called once by hand, because the listener was added after the open above and has not heard of
  // any change yet.
  estado.changed();

  ligarAcoes([this] { actSalvarExecute(); });
  // The code edit takes the order number: digits only; Enter opens the order
  // of the typed number.
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, this, nullptr);
  // Returning true eats the key, and false lets the edit handle it. Enter is eaten after the order
  // is looked up.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ui::view::acao(this, [this] { abrirPeloNumero(); });
      return true;
    }
    const QString t = k->text();
    // Text from 0x20 up counts as a character, so arrows and Tab pass. "7" is let through, "a" is
    // eaten, and combinations with Ctrl such as Ctrl+V still reach the edit.
    const bool caractere = !t.isEmpty() && t.at(0).unicode() >= 0x20 && k->key() != Qt::Key_Backspace;
    if (caractere && (k->modifiers() & Qt::ControlModifier) == 0 && !t.at(0).isDigit()) return true;
    return false;
  });
  QObject::connect(acao("acteditar"), &QAction::triggered, this, [this] {
    // Keeps the equipment type as it was when editing began; actSalvarExecute compares it with the
    // saved one to decide whether the check-lists still apply. 0 means there was none.
    tpequipamentoEdicao_ = qry_->isEmpty() ? 0 : static_cast<std::int32_t>(qry_->field("cdtpequipamento").asInt64());
  });
  criarAcoes();
  criarImpressao();
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmOrdServ::~TfrmOrdServ() {
  soltarEventos(this);
  // Cleared just by the window that holds it, so closing a second window leaves the first one
  // registered.
  if (ativo() == this) ativo() = nullptr;
}

// Opens a table's rows for the order on screen, and does nothing without an order. inserir grants
// both inserting and deleting, editar grants changing: the seals pass true for both, the
// check-lists can at most be changed, and the revisions are read-only.
void TfrmOrdServ::tabelaDaOrdem(const char* tabela, bool editar, bool inserir) {
  if (cdordserv() == 0) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = tabela;
  r.codigo = cdordserv();
  r.nmcodigo = "cdordserv";
  r.boinserir = r.boexcluir = inserir;
  r.boalterar = editar;
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

void TfrmOrdServ::criarAcoes() {
  QToolBar* tb = barraRegistro();
  const auto botao = [&](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    a->setProperty("tag", 2);
    tb->addAction(a);
    // The function is captured by copy, since the parameter is gone long before the button is
    // pressed. ui::view::acao runs it for this window; the member acao(name) is another thing and
    // looks up an action.
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  botao("actmudaretapa", "Mudar Etapa", [this] { actMudarEtapaExecute(); });
  botao("actrevisao", "Revisão", [this] { actRevisaoExecute(); });
  botao("actgerarnota", "Gerar Nota", [this] { actGerarNotaExecute(); });
  // The check-lists change only while the order has not left.
  const auto checkList = [this](const char* tipo, const char* tabela) {
    // The check-list row is created first because the table is then opened without the right to
    // insert. setCheckList comes after the table call, once there has been a chance to fill the
    // row in.
    TModelOrdserv::inserirRegistroCheckList(cdordserv(), tipo);
    tabelaDaOrdem(tabela, qry_->field("dtsaida").isNull(), false);
    TModelOrdserv::setCheckList(cdordserv(), tipo);
  };
  criarOpcoes({{"Arquivo(s)", "actarquivo",
                [this] {
                  if (cdordserv() != 0)
                    ui::view::Tfrmdlgarquivo::Executar("ordserv", std::to_string(cdordserv()), "arquivo");
                }},
               {"Check List Entrada", "actchecklistentrada", [checkList] { checkList("entrada", "ordserventrada"); }},
               {"Check List Saída", "actchecklistsaida", [checkList] { checkList("saida", "ordservsaida"); }},
               {"Lacre Aplicado", "actlacreaplicado", [this] { tabelaDaOrdem("itlacrebalanca", true, true); }},
               {"Lacre Retirado", "actlacreretirado", [this] { tabelaDaOrdem("itlacrebalancaretirado", true, true); }},
               {"Revisão", "actnurevisao", [this] { tabelaDaOrdem("ordservrevisao", false, false); }},
               {"Selo Aplicado", "actseloaplicado", [this] { tabelaDaOrdem("itselobalanca", true, true); }},
               {"Selo Retirado", "actseloretirado", [this] { tabelaDaOrdem("itselobalancaretirado", true, true); }}});
}

void TfrmOrdServ::criarImpressao() {
  // "Imprimir": the stored reports of the order, the letters, then the user's
  // reports of the order.
  QToolBar* tb = barraRegistro();
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setProperty("tag", 2);
  // Placed before "Mudar Etapa", which is why criarAcoes has to run before this method.
  tb->insertAction(acao("actmudaretapa"), imprimir);
  if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  const auto entrada = [&](const char* nome, const char* texto, std::function<void()> f) {
    QAction* a = imprimir->menu()->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    addAction(a);
    if (f) connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
  };
  // The number is the stored report's code. The last argument names the check-list that must pass
  // before printing; with nullptr the report prints without one.
  entrada("actabertura", "315 - Abertura", [this] { imprimirRelatorio(315, "entrada"); });
  entrada("actaberturaa5", "316 - Abertura (A5)", [this] { imprimirRelatorio(316, nullptr); });
  entrada("actentrega", "317 - Entrega", [this] { imprimirRelatorio(317, "saida"); });
  entrada("actacompanhamento", "Acompanhamento", nullptr);
  entrada("actorcamentocontrato", "Orçamento Contrato", [this] { letra(1); });
  entrada("actorcamentoavulso", "Orçamento Avulso", [this] { letra(0); });
  entrada("actorcamento", "670 - Orçamento", [this] { imprimirRelatorio(670, nullptr); });
  entrada("actentregasemcomprovante", "Entrega sem comprovante", [this] { letra(2); });
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
      "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "ordserv", qry_.get());
}

// The order's reports take the order's code and, as every stored report of a
// company's rows, the session company beside it.
void TfrmOrdServ::imprimirRelatorio(std::int32_t cdreport, const char* checkList) {
  // Does nothing without an order, and stops without printing when the named check-list does not
  // pass. The type is read again here because checkList needs its settings. Order 1234 of company
  // 1 prints with sqlwhere "1234" and sqlwhere2 "1".
  const std::int32_t o = cdordserv();
  if (o == 0) return;
  if (checkList) {
    TTPOrdserv t;
    t.Select(session().cdempresa(), qry_->field("cdtpordserv").asInt64());
    if (!TModelOrdserv::checkList(t, o, checkList)) return;
  }
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = cdreport;
  p.sqlwhere = std::to_string(o);
  p.sqlwhere2 = std::to_string(session().cdempresa());
  reports::TfrmPrint::print(p);
}

// The code of the order on screen, or 0 when the query is closed or empty. Methods that act on the
// order take 0 as "nothing to do", so it must not become a real order's code.
std::int32_t TfrmOrdServ::cdordserv() const {
  return qry_->active() && !qry_->isEmpty() ? static_cast<std::int32_t>(qry_->field("cdordserv").asInt64()) : 0;
}

// Rereads the contact list for the order's customer. Without an order or a customer it asks for
// -1, so the contacts of the previous customer do not linger.
void TfrmOrdServ::abrirContatos() {
  const std::int64_t c = qry_->active() && !qry_->isEmpty() && !qry_->field("cdcliente").isNull()
                             ? qry_->field("cdcliente").asInt64()
                             : -1;
  qrycontato_->close();
  qrycontato_->setParam("c", c);
  qrycontato_->open();
}

// Adds a contact to the customer of the order being edited and selects it. Outside editing it does
// nothing, because the last step writes to the order; without a customer it throws, as the contact
// is created under the customer's code.
void TfrmOrdServ::InserirContato() {
  if (!qry_->editing()) return;
  if (qry_->field("cdcliente").isNull())
    throw core::ValidationError("Preencha o cliente antes de inserir um contato.", "cdcliente");
  std::string novo;
  // A cancelled dialog and a blank code both leave the order untouched.
  if (!ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", qry_->field("cdcliente").asString(), novo, true,
                                    false) ||
      core::trimBlanks(novo).empty())
    return;
  // The list is reread before the field is set, so that the new contact is already among its rows.
  abrirContatos();
  qry_->field("cditcontcliente").setInt64(core::parseInt64(novo));
}

void TfrmOrdServ::ligarAberturas() {
  // The caption (the label whose buddy is the control) or the control that
  // opens the related record in its own form.
  struct Abertura {
    const char* controle;
    // True hooks the label whose buddy is the control; false hooks the control itself.
    bool pelaLegenda;
    const char* tabela;
    const char* campo;
  };
  static const Abertura aberturas[] = {
      {"pnlcdcliente", true, "cliente", "cdcliente"},
      {"nmcliente", false, "cliente", "cdcliente"},
      {"cdtpordserv", true, "tpordserv", "cdtpordserv"},
      {"pnlcdequipamento", true, "equipamento", "cdequipamento"},
      {"pnlcdtpequipamento", true, "tpequipamento", "cdtpequipamento"},
      {"cdcondpagto", true, "condpagto", "cdcondpagto"},
      {"pnlcdfuncionariovendedor", true, "funcionario", "cdfuncionariovendedor"},
      {"pnlcdfuncionariotecnico", true, "funcionario", "cdfuncionariotecnico"},
      {"pnlcdfuncionarioatendente", true, "funcionario", "cdfuncionarioatendente"},
  };
  // The labels are gathered once, so those created after this call would not be found as captions.
  const QList<QLabel*> legendas = findChildren<QLabel*>();
  const auto legendaDe = [&legendas](QWidget* alvo) -> QWidget* {
    for (QLabel* l : legendas)
      if (l->buddy() == alvo) return l;
    return nullptr;
  };
  // The description of the customer (or supplier) on its caption and name,
  // read as the mouse comes over them.
  for (auto [painel, nome, campo] : {std::tuple{"pnlcdcliente", "nmcliente", "cdcliente"},
                                     {"pnlcdfornecedor", "nmfornecedor", "cdfornecedor"}}) {
    QWidget* p = findChild<QWidget*>(QString::fromLatin1(painel));
    // The panel, its caption or the name may be missing from the window; a missing one comes as
    // null and is skipped.
    for (QWidget* w : {p ? legendaDe(p) : nullptr, findChild<QWidget*>(QString::fromLatin1(nome))}) {
      if (!w) continue;
      // The field name is copied into a string that the handler keeps, since it runs long after
      // this loop. It returns false so that the widget still gets its own Enter event.
      aoEvento(w, [this, w, c = std::string(campo)](QEvent* e) {
        if (e->type() != QEvent::Enter) return false;
        ui::view::acao(this, [&] {
          // Left empty without an order or a party, which clears the hint of the previous one.
          std::string dica;
          if (qry_->active() && !qry_->isEmpty() && !qry_->field(c).isNull() && qry_->field(c).asInt64() != 0) {
            const std::int64_t cd = qry_->field(c).asInt64();
            if (c == "cdcliente") {
              masterdata::TCliente x;
              if (x.Select(session().cdempresa(), cd)) dica = x.hint_rzsocial();
            } else {
              dica = masterdata::TFornecedor::hintRzsocialDireto(cd);
            }
          }
          w->setToolTip(QString::fromStdString(dica));
        });
        return false;
      });
    }
  }
  for (const Abertura& a : aberturas) {
    QWidget* alvo = findChild<QWidget*>(QString::fromLatin1(a.controle));
    if (!alvo) continue;
    if (a.pelaLegenda) alvo = legendaDe(alvo);
    if (!alvo) continue;
    aoEvento(alvo, [this, tabela = std::string(a.tabela), campo = std::string(a.campo)](QEvent* e) {
      // Other mouse events pass untouched. The double click is consumed even when the field is
      // null or 0 and there is no record to open.
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [&] {
        if (!qry_->active() || qry_->isEmpty() || qry_->field(campo).isNull() || qry_->field(campo).asInt64() == 0)
          return;
        ui::view::AbrirRegistro(this, tabela, qry_->field(campo).asInt64());
      });
      return true;
    });
  }
}

// Opens the order whose number was typed. If it cannot be opened and "actnovo" is enabled, it
// offers a new order with that number; otherwise it throws. On a refusal or an error the edit goes
// back to the number on screen.
void TfrmOrdServ::abrirPeloNumero() {
  QLineEdit* edt = edtcodigo();
  const std::string digitado = core::trimBlanks(edt->text().toStdString());
  if (digitado.empty()) return;
  ultimoNumero_ = digitado;
  // The destructor selects the edit's text on each way out from here on, the exception at the end
  // included, so the next number typed replaces the old one.
  struct Selecionar {
    QLineEdit* e;
    ~Selecionar() { e->selectAll(); }
  } selecionar{edt};
  // The typed number is nuordserv, while records open by cdordserv, so it is translated first; 0
  // means that no order has it.
  const std::int64_t cd = persistence::XRegistro::StrToCode("ordserv", digitado, "nuordserv");
  if (cd != 0 && controlador().RegistroAbrir(cd)) return;
  // The number to put back in the edit. It stays empty without an order, without a number and
  // while the order is being edited.
  const QString atual = qry_->active() && !qry_->isEmpty() && !qry_->editing() && !qry_->field("nuordserv").isNull()
                            ? QString::fromStdString(qry_->field("nuordserv").asString())
                            : QString();
  QAction* novo = acao("actnovo");
  if (novo && novo->isEnabled()) {
    if (session().interaction().confirm("Código " + digitado + " inexistente na tabela Ordem de Serviço.\rDeseja inserí-lo?")) {
      novo->trigger();
      // A number too long for the column is left for the save to give one.
      if (qry_->state() == db::Dataset::State::Insert && digitado.size() <= 9) {
        qry_->field("nuordserv").setInt64(core::parseInt64(digitado));
        edt->setText(QString::fromStdString(digitado));
      }
      return;
    }
    edt->setText(atual);
    return;
  }
  edt->setText(atual);
  throw core::ValidationError("Código " + digitado + " inexistente na tabela Ordem de Serviço");
}

void TfrmOrdServ::aplicarPessoa() {
  // The group of the party in the colour of its status, bold; 0 or 1 leaves it as it is.
  std::int64_t cor = 0;
  if (qry_->active() && !qry_->isEmpty())
    for (auto [codigo, tabela] : {std::pair{"cdcliente", "cliente"}, {"cdfornecedor", "fornecedor"}}) {
      // The customer comes first; the supplier is asked just when the customer is missing or gave
      // the colour 0.
      if (cor != 0 || qry_->field(codigo).isNull() || qry_->field(codigo).asInt64() == 0) continue;
      const std::string t = tabela;
      // The names follow the table: "cliente" joins stcliente on cdstcliente and looks up
      // p.cdcliente.
      cor = persistence::TGetSQL::getInt("select s.nucor from " + t + " p join st" + t + " s on s.cdempresa=p.cdempresa and "
                                         "s.cdst" + t + "=p.cdst" + t + " where p.cdempresa=:e and p.cd" + t + "=:c",
                                         {{"e", session().cdempresa()}, {"c", qry_->field(codigo).asInt64()}});
    }
  if (auto* g = findChild<QGroupBox*>("grpcliente")) {
    if (cor == 0 || cor == 1) {
      g->setStyleSheet({});
    } else {
      const auto u = static_cast<unsigned>(cor);
      // The lowest byte is red and the third is blue: 255 gives rgb(255, 0, 0) and 16711680 gives
      // rgb(0, 0, 255).
      g->setStyleSheet(QString("QGroupBox { color: rgb(%1, %2, %3); font-weight: bold; }")
                           .arg(u & 0xFF)
                           .arg((u >> 8) & 0xFF)
                           .arg((u >> 16) & 0xFF));
    }
  }
}

void TfrmOrdServ::atualizarPainel() {
  QLabel* pnl = findChild<QLabel*>("pnl");
  if (!pnl) return;
  // An order being typed counts as a row even while the query still reports itself empty.
  const bool linha = qry_->active() && (!qry_->isEmpty() || qry_->editing());
  std::string texto = "Ordem de Serviço";
  // The name is read by code and not taken from the joined NMETAPA, because the code can change on
  // the row, as beforePost does, without the joined column being read again.
  if (linha && !qry_->field("cdetapa").isNull())
    texto += " - " + core::trimRight(persistence::TGetSQL::getStr(
                         "select nmetapa from etapa where cdempresa=:e and cdetapa=:c",
                         {{"e", session().cdempresa()}, {"c", qry_->field("cdetapa").asInt64()}}));
  pnl->setText(QString::fromStdString(texto));
  const bool contrato = linha && qry_->field("bocontrato").asString() == "S";
  pnl->setStyleSheet(contrato ? QStringLiteral("color: red;") : QString());
}

// The entry and exit as read-only texts beside (or instead of) their edits.
void TfrmOrdServ::mostrarEntradaSaida() {
  const bool linha = qry_->active() && (!qry_->isEmpty() || qry_->editing());
  for (auto [data, hora] : {std::pair{"dtentrada", "hrentrada"}, {"dtsaida", "hrsaida"}})
    if (auto* l = findChild<QLabel*>(QString("lbl") + data)) {
      const std::string d = linha && !qry_->field(data).isNull() ? qry_->field(data).asString() : std::string();
      const std::string h = linha && !qry_->field(hora).isNull() ? qry_->field(hora).asString() : std::string();
      // A missing time leaves no blank at the end, and with date and time both null the label is
      // emptied.
      l->setText(QString::fromStdString(core::trimBlanks(d + " " + h)));
    }
}

// The priority's colour on its box, bold; the window's text colour without one.
void TfrmOrdServ::aplicarPrioridade() {
  auto* c = findChild<QWidget*>("cdprioridade");
  if (!c) return;
  std::int64_t cor = 0;
  if (qry_->active() && !qry_->isEmpty() && !qry_->field("cdprioridade").isNull())
    cor = persistence::XRegistro::InteirodoCodigo("prioridade", "nucor", qry_->field("cdprioridade").asInt64());
  // No order, no priority and a priority with colour 0 all end here, and clearing the style brings
  // back the normal text. The bytes below are read as in aplicarPessoa.
  if (cor == 0) {
    c->setStyleSheet({});
    return;
  }
  const auto u = static_cast<unsigned>(cor);
  c->setStyleSheet(QString("color: rgb(%1, %2, %3); font-weight: bold;").arg(u & 0xFF).arg((u >> 8) & 0xFF).arg((u >> 16) & 0xFF));
}

// The equipment's description laid out by its type, as the reader sees it.
void TfrmOrdServ::aplicarEquipamentoTexto() {
  auto* e = findChild<QPlainTextEdit*>("memequipamento");
  if (!e) return;
  // Stays empty unless the order has both an equipment and a type, and the box is then cleared, so
  // no earlier description remains.
  messaging::DocumentoRtf d;
  const bool tem = qry_->active() && !qry_->isEmpty() && !qry_->field("cdequipamento").isNull() &&
                   !qry_->field("cdtpordserv").isNull();
  if (tem)
    TModelEquipamento::setrce(static_cast<std::int32_t>(qry_->field("cdequipamento").asInt64()), "ordserv", d,
                              static_cast<std::int32_t>(qry_->field("cdtpordserv").asInt64()));
  e->setPlainText(QString::fromStdString(TfrmAnotacao::juntar(d.linhas())));
}

void TfrmOrdServ::aoMostrar() { AplicarTipoOrdserv(); }

bool TfrmOrdServ::Abrir(std::int64_t cdordserv) { return controlador().RegistroAbrir(cdordserv); }

// Shows, hides and enables parts of the window by the order's type. It runs when a row comes up,
// when the type changes and when the window is shown, so it must be able to run repeatedly on the
// same order. Without an order or a type it leaves the layout as it was.
void TfrmOrdServ::AplicarTipoOrdserv() {
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdtpordserv").isNull()) return;
  TTPOrdserv t;
  t.Select(session().cdempresa(), qry_->field("cdtpordserv").asInt64());
  const bool inserindo = qry_->state() == db::Dataset::State::Insert;
  for (const auto& [alvo, visivel] : TLayoutOrdserv::Alvos(t, inserindo)) {
    // A target reads "kind:name": "coluna:itordserv.vlunitario" splits into "coluna" and
    // "itordserv.vlunitario". Without a colon, find gives npos and npos + 1 wraps to 0, so both
    // parts hold the whole text and it is looked up as a control's name.
    const std::size_t p = alvo.find(':');
    const std::string tipo = alvo.substr(0, p), nome = alvo.substr(p + 1);
    if (tipo == "pagina") {
      paginaVisivel(nome, visivel);
      // The name may also be the caption of a tab inside paginasGeral_. Such a tab appears when
      // the type wants it and the user's rights allow it; the type alone cannot bring it back.
      for (int i = 0; paginasGeral_ && i < paginasGeral_->count(); ++i)
        if (paginasGeral_->tabText(i).toStdString() == nome)
          widgets::setPageVisible(paginasGeral_, i,
                                  visivel && direitos().mayShow(paginasGeral_->widget(i)->objectName().toStdString()));
    } else if (tipo == "acao") {
      if (acao(nome)) {
        tela().setVisible(nome, visivel);
        tela().setEnabled(nome, visivel);
      }
    } else if (tipo == "coluna") {
      const std::size_t ponto = nome.find('.');
      // Columns of other tables are passed over; the rule reaches the item grid alone.
      if (nome.substr(0, ponto) == "itordserv") grdit_->setColumnVisible(nome.substr(ponto + 1), visivel);
    } else if (QWidget* w = findChild<QWidget*>(QString::fromStdString(nome))) {
      mostrarCampo(w, visivel);
    }
  }
  // The delivery print only in the status the type releases it in.
  if (t.boreportentrega == "S" && t.cdstordserventrega != 0) {
    // Comes after the loop so that it has the last word on "actentrega". An order without a status
    // does not release the print.
    const bool liberado = !qry_->field("cdstordserv").isNull() && qry_->field("cdstordserv").asInt64() == t.cdstordserventrega;
    tela().setVisible("actentrega", liberado);
    tela().setEnabled("actentrega", liberado);
  }
  // The unit value is typed only when the type lets the price change.
  const bool alterarValor = t.boalterarvalor == "S";
  // The flag is captured by value because the grid keeps the rule after this method ends. Columns
  // other than vlunitario stay open to focus.
  grdit_->setFocusRule([alterarValor](const db::Dataset&, const std::string& campo) {
    return campo != "vlunitario" || alterarValor;
  });
  if (QTabWidget* pgc = paginas()) pgc->setVisible(TLayoutOrdserv::Guias(t));
  if (auto* g = findChild<QGroupBox*>("grpcliente"))
    g->setTitle(QString::fromStdString(t.DescricaoPessoa().empty() ? "Cliente" : t.DescricaoPessoa()));
}

void TfrmOrdServ::AplicarModoDesconto() {
  // The discount is given either on the order or on its items. With "S" the order's two fields are
  // disabled and the grid shows its two columns; with any other value, or no order, it is the
  // reverse.
  const bool porItem = qry_->active() && !qry_->isEmpty() && qry_->field("boitemdesconto").asString() == "S";
  for (const char* c : {"vldesconto", "prdesconto"})
    if (auto* w = findChild<QWidget*>(c)) w->setEnabled(!porItem);
  grdit_->setColumnVisible("vldesconto", porItem);
  grdit_->setColumnVisible("prdesconto", porItem);
}

void TfrmOrdServ::conferirAprovacao() {
  const QWidget* aprovacao = findChild<QWidget*>("dtaprovacao");
  // A type's layout can hide the approval date, and the rules then do not apply, even if the field
  // holds a value.
  if (!aprovacao || aprovacao->isHidden() || qry_->field("dtaprovacao").isNull()) return;
  if (qry_->field("dtpreventrega").isNull())
    throw core::ValidationError("Para preenchimento da data de aprovação\ré obrigatório o preenchimento da Data de "
                                "Previsão de Entrega.\rFavor preencher a Data de Previsão de Entrega para continuar.",
                                "dtpreventrega");
  // The same day passes: approval on 10/05 with delivery on 10/05 is accepted, with delivery on
  // 09/05 it is refused.
  if (qry_->field("dtpreventrega").asDate() < qry_->field("dtaprovacao").asDate())
    throw core::ValidationError("Data aprovação não pode ser maior do que a data de Previsão de Entrega.\rAltere a "
                                "data de aprovação para continuar.",
                                "dtaprovacao");
}

// Saves in a fixed order: post the details, validate, number, total, store, then do the steps that
// need the stored order. Exceptions from the checks leave the method before Salvar, so the order
// stays on screen to be corrected.
void TfrmOrdServ::actSalvarExecute() {
  db::Query& q = *qry_;
  // A detail row still being typed is posted first, so that the reading, validation and totals
  // below include it.
  for (db::Query* d : {qryit_.get(), qryacessorio_.get(), qrydefapr_.get(), qrydefenc_.get(), qryext_.get(),
                       qryequipamento_.get()})
    if (d->editing()) d->post();
  // Taken now, since the save changes the state of the row.
  const bool novo = q.state() == db::Dataset::State::Insert;
  TControllerOrdserv c;
  TOrdServ& t = c.tela();
  t.Select(q);
  t.tpordserv.Select(session().cdempresa(), t.cdtpordserv);
  t.itordserv.Ler(*qryit_);
  t.itordservexterno.Ler(*qryext_);
  TOrdservDigitado digitado{q.field("cdcliente").asString(), q.field("cdfornecedor").asString(),
                            q.field("cdequipamento").asString()};
  TControllerOrdserv::ValidarOrdserv(t, t.tpordserv, digitado);
  conferirAprovacao();
  if (!q.editing()) q.edit();
  // Null and 0 both ask for a generated number. A number already there is checked against other
  // orders, and the order's own code goes along so that it is not taken for a duplicate of itself.
  if (q.field("nuordserv").isNull() || q.field("nuordserv").asInt64() == 0) {
    q.field("nuordserv").setInteger(TControllerOrdserv::GerarNumero(t.tpordserv));
  } else if (TControllerOrdserv::NumeroEmUso(static_cast<std::int32_t>(q.field("nuordserv").asInt64()), t.cdordserv)) {
    throw core::ValidationError("Número " + q.field("nuordserv").asString() + " já usado em outra ordem de serviço.",
                                "nuordserv");
  }
  regras_->RecalcularTotais();
  // Loaded from the database before Salvar, while the tables still hold the earlier values. The
  // controller then has the order before the save in dados() and the one on screen in tela(); read
  // later, both would show the new values.
  c.dados().Select(session().cdempresa(), t.cdordserv);
  c.dados().itordserv.Ler(t.cdordserv);
  c.CopiarObjetoAuxiliar();
  // When the save does not go through, the stage, check-list and revision steps below are skipped,
  // as they work on a stored order.
  if (!controlador().Salvar(true)) return;
  // The saved row, reopened (its code may have been taken anew by the save).
  const std::int32_t codigo = qry_->isEmpty() ? t.cdordserv : static_cast<std::int32_t>(qry_->field("cdordserv").asInt64());
  TControllerOrdserv::GerarEtapaInicial(codigo, t.cdtpordserv);
  const std::int32_t tpequipamento = static_cast<std::int32_t>(t.cdtpequipamento);
  // An order opened for editing with equipment type 3 and saved with type 5 loses its check-list
  // answers. A new order, or one that had no type when editing began, keeps them.
  if (!novo && tpequipamentoEdicao_ != 0 && tpequipamentoEdicao_ != tpequipamento) TModelOrdserv::limparCheckList(codigo);
  // A type that prints the opening of a new order offers it here; printing it (which runs
  // the entry checklist first) ends the save.
  if (novo && t.tpordserv.boreportaberturasalvar == "S" && session().interaction().confirm("Imprimir a Abertura?")) {
    // Reopened before printing because imprimirRelatorio takes the order's code and type from the
    // query on screen.
    controlador().RegistroAbrir(codigo);
    imprimirRelatorio(315, "entrada");
    return;
  }
  TModelOrdserv::checkList(t.tpordserv, codigo, "entrada");
  // tela() now gets the stored rows in place of the typed ones, while dados() still holds those
  // from before the save, so the revision step has both versions at hand. The JSON is made just
  // when a revision number was generated.
  c.tela().Select(session().cdempresa(), codigo);
  c.tela().itordserv.Ler(codigo);
  if (c.GerarNumeroRevisao()) {
    c.GerarJsonRevisao();
  }
  controlador().RegistroAbrir(codigo);
}

void TfrmOrdServ::actMudarEtapaExecute() {
  const std::int32_t o = cdordserv();
  // Refused during editing, because the new stage is stored apart from the row on screen and the
  // order is then reopened.
  if (o == 0 || qry_->editing()) return;
  TTPOrdserv t;
  t.Select(session().cdempresa(), qry_->field("cdtpordserv").asInt64());
  TModelOrdserv::checkList(t, o, "entrada");
  ui::TParametroMudardePara p;
  p.tabela = "etapa";
  p.codigo = qry_->field("cdetapa").asInt64();
  const std::int64_t destino = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  // 0 means that no stage was chosen. The justification typed in the dialog comes back in p, which
  // is why p is passed on below.
  if (destino == 0) return;
  if (TModelOrdserv::AlterarEtapa(o, static_cast<std::int32_t>(qry_->field("cdetapa").asInt64()), p.dsjustificativa,
                                  static_cast<std::int32_t>(destino)))
    controlador().RegistroAbrir(o);
}

void TfrmOrdServ::actGerarNotaExecute() {
  const std::int32_t o = cdordserv();
  // As with the stage, an order being typed has to be saved or cancelled first, since success
  // reopens it.
  if (o == 0 || qry_->editing()) return;
  if (TControllerOrdserv::GerarNota(o)) controlador().RegistroAbrir(o);
}

// Starts a new order as a revision of the one on screen. The code is kept in o before Novo(),
// because afterwards cdordserv() speaks of the new row.
void TfrmOrdServ::actRevisaoExecute() {
  const std::int32_t o = cdordserv();
  if (o == 0 || qry_->editing()) return;
  TOrdServ nova;
  TOrdServ origem;
  origem.Select(session().cdempresa(), o);
  // Just an order whose number ends in 0 can be revised: 1230 goes on, 1231 stops here without a
  // message.
  if (origem.nuordserv % 10 != 0) return;
  // Novo() has to succeed first, since the fields below are written into the row it starts.
  if (!controlador().Novo()) return;
  TControllerOrdserv::PrepararRevisao(o, nova);
  qry_->field("cdordservanterior").setInteger(nova.cdordservanterior);
  if (nova.cdcliente != 0) qry_->field("cdcliente").setInt64(nova.cdcliente);
  // The equipment goes through the rules object rather than straight into the field. The customer
  // and the equipment are left alone when the original has none.
  if (nova.cdequipamento != 0) regras_->AplicarEquipamento(nova.cdequipamento);
  // The prepared number is written to the row and shown in the code edit, so the save finds a
  // number there and does not generate another.
  qry_->field("nuordserv").setInteger(nova.nuordserv);
  edtcodigo()->setText(QString::number(nova.nuordserv));
}

// Adds an annotation to one of the order's notes. campo becomes part of the SQL text and is also
// read as a field of the query, so it must be a column name of ordserv fixed in the code, not
// typed text.
void TfrmOrdServ::NovaAnotacao(const char* campo) {
  const std::int32_t o = cdordserv();
  if (o == 0) return;
  TfrmAnotacao d(this);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return;
  const std::string atual = qry_->field(campo).asString();
  const std::string novo = TModelAnotacao::Adicionar(atual, "ordserv", o, d.tipo(), d.texto());
  // The note is the order's own: stored at once, whatever the order's state on screen.
  db::Transaction tr(session().confire());
  tr.execute(std::string("update ordserv set ") + campo + "=:t where cdempresa=:e and cdordserv=:o",
             {{"t", novo}, {"e", session().cdempresa()}, {"o", o}});
  tr.commit();
  // Reopening rereads the row, so it is left out while the order is being typed.
  if (!qry_->editing()) controlador().RegistroAbrir(o);
}

// qual picks the letter: 0 the single quote, 1 the contract quote, 2 the delivery without receipt,
// which needs just the order's number and its equipment. The menu entries in criarImpressao pass
// these values.
void TfrmOrdServ::letra(int qual) {
  const std::int32_t o = cdordserv();
  if (o == 0) return;
  if (qual == 2) {
    AbrirCarta(GerarEntregaSemComprovante(qry_->field("nuordserv").asString(),
                                          static_cast<std::int32_t>(qry_->field("cdequipamento").asInt64())),
               "entrega-sem-comprovante");
    return;
  }
  TCartaOrdserv c;
  c.nmcliente = qry_->field("nmcliente").asString();
  c.cdequipamento = static_cast<std::int32_t>(qry_->field("cdequipamento").asInt64());
  c.dssolucao = qry_->field("dssolucao").asString();
  c.nuordserv = qry_->field("nuordserv").asString();
  c.dtentrada = qry_->field("dtentrada").asString();
  c.hrentrada = qry_->field("hrentrada").asString();
  c.vltotal = qry_->field("vltotal").asString();
  // Walks the item query itself, so its current row moves to the end. The values are taken as
  // text, in the form the fields give them.
  for (qryit_->first(); !qryit_->eof(); qryit_->next())
    c.itens.push_back({qryit_->field("qtitem").asString(), qryit_->field("nmproduto").asString(),
                       qryit_->field("vltotal").asString()});
  AbrirCarta(qual == 0 ? GerarOrcamentoAvulso(c) : GerarOrcamentoContrato(c),
             qual == 0 ? "orcamento-avulso" : "orcamento-contrato");
}

}  // namespace orvane::services::view
