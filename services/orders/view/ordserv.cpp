#include "services/orders/view/ordserv.h"

#include "stock/products/orm/produto.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <QVBoxLayout>

#include "core/errors.h"
#include "messaging/email/classe/rtf.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "services/orders/controller/layout.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/impressao/cartas.h"
#include "services/orders/model/anotacao.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/controller/novo_tabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// The annotation dialog: the kind (a value of the list) and the text.
class TfrmAnotacao : public QDialog {
 public:
  explicit TfrmAnotacao(QWidget* pai) : QDialog(pai) {
    setObjectName("frmanotacao");
    setWindowTitle("Anotação");
    auto* l = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel("Tipo", this));
    tipo_ = new QComboBox(this);
    tipo_->setObjectName("cbxtipo");
    tipo_->addItem(QString());
    for (const std::string& t : TModelAnotacao::Tipos()) tipo_->addItem(QString::fromStdString(t));
    linha->addWidget(tipo_, 1);
    l->addLayout(linha);
    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName("memanotacao");
    l->addWidget(texto_, 1);
    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton("&Ok", QDialogButtonBox::AcceptRole);
    botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
    l->addWidget(botoes);
    connect(tipo_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
      const std::string modelo = TModelAnotacao::Modelo(t.toStdString());
      if (!modelo.empty()) texto_->setPlainText(QString::fromStdString(messaging::lerCorpo(modelo).linhas().empty()
                                                                           ? modelo
                                                                           : juntar(messaging::lerCorpo(modelo).linhas())));
    });
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
      if (tipo_->currentText().isEmpty()) {
        session().interaction().inform("anotação é um campo obrigatório.");
        tipo_->setFocus();
        return;
      }
      accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 360);
  }
  std::string tipo() const { return tipo_->currentText().toStdString(); }
  std::string texto() const { return texto_->toPlainText().toStdString(); }
  static std::string juntar(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += (s.empty() ? "" : "\n") + l;
    return s;
  }

 private:
  QComboBox* tipo_;
  QPlainTextEdit* texto_;
};

// A rich note shown as the reader sees its lines.
void mostrarNota(QPlainTextEdit* e, const std::string& rtf) {
  e->setPlainText(QString::fromStdString(TfrmAnotacao::juntar(messaging::lerCorpo(rtf).linhas())));
}

}  // namespace

TfrmOrdServ*& TfrmOrdServ::ativo() {
  static TfrmOrdServ* f = nullptr;
  return f;
}

TfrmOrdServ::TfrmOrdServ(QWidget* owner) : RecordFormWindow(owner, "frmordserv", "Ordem de Serviço") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT ORDSERV.*, CLIENTE.NMCLIENTE, ETAPA.NMETAPA FROM ORDSERV "
      "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=ORDSERV.CDEMPRESA AND CLIENTE.CDCLIENTE=ORDSERV.CDCLIENTE "
      "LEFT JOIN ETAPA ON ETAPA.CDEMPRESA=ORDSERV.CDEMPRESA AND ETAPA.CDETAPA=ORDSERV.CDETAPA "
      "WHERE ORDSERV.CDEMPRESA=:CDEMPRESA AND ORDSERV.CDORDSERV=:CDORDSERV");
  qry_->setUpdateTable("ordserv");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT ITORDSERV.*, PRODUTO.NMPRODUTO FROM ITORDSERV LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITORDSERV.CDEMPRESA "
      "AND PRODUTO.CDPRODUTO=ITORDSERV.CDPRODUTO WHERE ITORDSERV.CDEMPRESA=:CDEMPRESA AND "
      "ITORDSERV.CDORDSERV=:CDORDSERV ORDER BY ITORDSERV.CDITORDSERV");
  qryit_->setUpdateTable("itordserv");
  qryit_->setMaster(qry_.get());
  qryext_ = std::make_unique<db::Query>(con);
  qryext_->setSql(
      "SELECT ITORDSERVEXTERNO.*, PRODUTO.NMPRODUTO FROM ITORDSERVEXTERNO LEFT JOIN PRODUTO ON "
      "PRODUTO.CDEMPRESA=ITORDSERVEXTERNO.CDEMPRESA AND PRODUTO.CDPRODUTO=ITORDSERVEXTERNO.CDPRODUTO WHERE "
      "ITORDSERVEXTERNO.CDEMPRESA=:CDEMPRESA AND ITORDSERVEXTERNO.CDORDSERV=:CDORDSERV ORDER BY "
      "ITORDSERVEXTERNO.CDITORDSERVEXTERNO");
  qryext_->setUpdateTable("itordservexterno");
  qryext_->setMaster(qry_.get());
  qryetapa_ = std::make_unique<db::Query>(con);
  qryetapa_->setSql(
      "SELECT I.CDITETAPA, E.NMETAPA, I.DTINICIO, I.HRINICIO, I.DTFINAL, I.HRFINAL, F.NMFUNCIONARIO, I.DSOBSERVACAO "
      "FROM ITETAPA I LEFT JOIN ETAPA E ON E.CDEMPRESA=I.CDEMPRESA AND E.CDETAPA=I.CDETAPA LEFT JOIN FUNCIONARIO F ON "
      "F.CDEMPRESA=I.CDEMPRESA AND F.CDFUNCIONARIO=I.CDFUNCIONARIO WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDORDSERV=:CDORDSERV ORDER BY I.CDITETAPA");
  qryetapa_->setMaster(qry_.get());

  qryosanterior_ = std::make_unique<db::Query>(session().confire());
  qryconsulta_ = std::make_unique<db::Query>(session().confire());
  qryconsulta_->setSql(
      "select s.nusaida, s.dtemissao, s.vltotal, io.cdordserv, t.nmtpsaida, se.nmserie, s.cdsaida from saida s join "
      "itsaida i on i.cdsaida=s.cdsaida and s.cdempresa=i.cdempresa left join tpsaida t on t.cdempresa=s.cdempresa and "
      "t.cdtpsaida=s.cdtpsaida left join serie se on se.cdempresa=s.cdempresa and se.cdserie=s.cdserie join itordserv io "
      "on io.cditordserv=i.cditordserv and i.cdempresa=io.cdempresa where s.cdempresa=:e and io.cdordserv=:o group by "
      "s.nusaida, s.dtemissao, s.vltotal, io.cdordserv, t.nmtpsaida, se.nmserie, s.cdsaida");
  qryitconsulta_ = std::make_unique<db::Query>(session().confire());
  qryitconsulta_->setSql(
      "select i.cddigitado, p.nmproduto, i.qtitem, i.vlunitario, i.vltotal, i.cdsaida, i.cditsaida, i.cdordserv from "
      "itsaida i join produto p on p.cdproduto=i.cdproduto and i.cdempresa=p.cdempresa join itordserv io on "
      "io.cditordserv=i.cditordserv and io.cdempresa=i.cdempresa where i.cdempresa=:e and io.cdordserv=:o order by "
      "i.cditsaida");
  criarCampos();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("ordserv", "Ordem de Serviço", "a", *qry_, true);
  reg.setSchemaAdapter({qry_.get(), qryit_.get(), qryext_.get()});
  reg.addDataset(*qryit_);
  reg.addDataset(*qryext_);
  reg.addDataset(*qryetapa_);
  qry_->afterOpen = [this](db::Dataset&) {
    for (db::Query* q : {qryit_.get(), qryext_.get(), qryetapa_.get()}) {
      q->close();
      q->open();
    }
  };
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
    ui::TRegistro::set_insert(ds);
  };
  qry_->beforePost = [this](db::Dataset& ds) {
    TTPOrdserv t;
    t.Select(session().cdempresa(), ds.field("cdtpordserv").asInt64());
    if (ds.state() == db::Dataset::State::Insert) ds.field("cdetapa").setInteger(TControllerOrdserv::EtapaInicial(t));
    std::string contrato = "N";
    if (!ds.field("cdequipamento").isNull() &&
        persistence::TGetSQL::getInt("select count(*) from equipamento where cdempresa=:e and cdequipamento=:q and "
                                     "cdcontrato is not null",
                                     {{"e", session().cdempresa()}, {"q", ds.field("cdequipamento").asInt64()}}) > 0)
      contrato = "S";
    ds.field("bocontrato").setString(contrato);
    if (t.bonukmobrigatorio == "S") {
      if (ds.field("nukm").isNull()) throw core::ValidationError("quilometragem é um campo obrigatório.", "nukm");
      if (ds.field("nukm").asInt64() <= 0) throw core::ValidationError("Quilometragem deve ser mairo que zero!", "nukm");
    }
    ui::TRegistro::set_update(ds);
  };
  ligarDetalhe(*qry_, *qryit_, {"cdordserv", "itordserv", true, true});
  ligarDetalhe(*qry_, *qryext_, {"cdordserv", "itordservexterno", true, true});
  auto novaLinha = qryit_->onNewRecord;
  qryit_->onNewRecord = [novaLinha](db::Dataset& ds) {
    if (novaLinha) novaLinha(ds);
    ds.field("qtitem").setDouble(1);
    ds.field("vlunitario").setCurrency({});
    ds.field("vltotal").setCurrency({});
  };
  qryit_->beforePost = [](db::Dataset& ds) {
    TItOrdserv it;
    it.qtitem = ds.field("qtitem").isNull() ? 0 : ds.field("qtitem").asDouble();
    it.vlunitario = ds.field("vlunitario").asCurrency();
    it.alicms = ds.field("alicms").isNull() ? 0 : ds.field("alicms").asDouble();
    it.alipi = ds.field("alipi").isNull() ? 0 : ds.field("alipi").asDouble();
    TControllerOrdserv::CalcularItem(it);
    ds.field("vltotal").setCurrency(it.vltotal);
    ds.field("vlicms").setCurrency(it.vlicms);
    ds.field("vlipi").setCurrency(it.vlipi);
    ui::TRegistro::set_update(ds);
  };
  qryext_->beforePost = [](db::Dataset& ds) {
    const double q = ds.field("qtitem").isNull() ? 0 : ds.field("qtitem").asDouble();
    ds.field("vltotal").setCurrency(ds.field("vlunitario").asCurrency().times(q));
    ui::TRegistro::set_update(ds);
  };
  qry_->afterScroll = [this](db::Dataset& ds) {
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(ds.isEmpty() ? "Ordem de Serviço"
                                : QString::fromStdString("Ordem de Serviço " + ds.field("nuordserv").asString() + " - " +
                                                         ds.field("nmcliente").asString()));
    if (auto* e = findChild<QPlainTextEdit*>("memdsobsinterna")) mostrarNota(e, ds.isEmpty() ? "" : ds.field("dsobsinterna").asString());
    if (auto* e = findChild<QPlainTextEdit*>("memdssolinterna")) mostrarNota(e, ds.isEmpty() ? "" : ds.field("dssolinterna").asString());
    AplicarTipoOrdserv();
    ui::view::acao(this, [this] {
      consultarOsAnterior();
      consultarNotas();
    });
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDORDSERV", std::int64_t{-1});
  qry_->open();
  qry_->onChange("cdtpordserv", [this](db::Field&) { AplicarTipoOrdserv(); });
  // The product of a typed code.
  qryit_->onValidate("cddigitado", [this](db::Field& f) {
    if (f.isNull() || f.asString().empty()) return;
    const std::int64_t cd = persistence::TGetSQL::getInt(
        "select first 1 cdproduto from produto where cdempresa=:e and (cast(cdproduto as varchar(30))=:c or "
        "cdalternativo=:c)",
        {{"e", session().cdempresa()}, {"c", f.asString()}});
    if (cd == 0) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Produto", "cddigitado");
    TItOrdserv it;
    it.cdproduto = static_cast<std::int32_t>(cd);
    const auto& p = it.Lerproduto();
    if (p.boativar != "S")
      throw core::ValidationError("Produto " + f.asString() + " - " + p.nmproduto + "\r" + "está desativado.");
    qryit_->field("cdproduto").setInt64(cd);
    qryit_->field("nmproduto").setString(p.nmproduto);
    qryit_->field("vlunitario").setCurrency(p.vlvenda);
  });

  ligarAcoes([this] { actSalvarExecute(); });
  // Enter in the code edit looks the typed order number up.
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, this, nullptr);
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    char32_t tecla = 13;
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    return true;
  });
  QObject::connect(acao("acteditar"), &QAction::triggered, this, [this] {
    tpequipamentoEdicao_ = qry_->isEmpty() ? 0 : static_cast<std::int32_t>(qry_->field("cdtpequipamento").asInt64());
  });
  QToolBar* tb = barraRegistro();
  const auto botao = [&](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    a->setProperty("tag", 2);
    tb->addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  botao("actmudaretapa", "Mudar Etapa", [this] { actMudarEtapaExecute(); });
  botao("actgerarnota", "Gerar Nota", [this] { actGerarNotaExecute(); });
  botao("actrevisao", "Revisão", [this] { actRevisaoExecute(); });
  const auto tabela = [this](const char* t, bool editar) {
    if (cdordserv() == 0) return;
    ui::TRecTabela r;
    r.iniciar();
    r.nmtabela = t;
    r.codigo = cdordserv();
    r.nmcodigo = "cdordserv";
    r.boinserir = r.boexcluir = false;
    r.boalterar = editar && qry_->field("dtsaida").isNull();
    ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
  };
  criarOpcoes({{"Arquivo(s)", "actarquivo",
                [this] {
                  if (cdordserv() != 0)
                    ui::view::Tfrmdlgarquivo::Executar("ordserv", std::to_string(cdordserv()), "arquivo");
                }},
               {"Check List Entrada", "actchecklistentrada",
                [this, tabela] {
                  TModelOrdserv::inserirRegistroCheckList(cdordserv(), "entrada");
                  tabela("ordserventrada", true);
                  TModelOrdserv::setCheckList(cdordserv(), "entrada");
                }},
               {"Check List Saída", "actchecklistsaida",
                [this, tabela] {
                  TModelOrdserv::inserirRegistroCheckList(cdordserv(), "saida");
                  tabela("ordservsaida", true);
                  TModelOrdserv::setCheckList(cdordserv(), "saida");
                }},
               {"Revisão", "actnurevisao", [tabela] { tabela("ordservrevisao", false); }}});
  // "Imprimir": the stored reports of the order, the letters, then the user's
  // reports of the order.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setProperty("tag", 2);
  tb->insertAction(acao("actmudaretapa"), imprimir);
  if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  const auto entrada = [&](const char* nome, const char* texto, std::function<void()> f) {
    QAction* a = imprimir->menu()->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    addAction(a);
    if (f) connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
  };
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
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmOrdServ::~TfrmOrdServ() {
  soltarEventos(this);
  if (ativo() == this) ativo() = nullptr;
}

void TfrmOrdServ::imprimirRelatorio(std::int32_t cdreport, const char* checkList) {
  const std::int32_t o = cdordserv();
  if (o == 0) return;
  if (checkList) {
    TTPOrdserv t;
    t.Select(session().cdempresa(), qry_->field("cdtpordserv").asInt64());
    if (!TModelOrdserv::checkList(t, o, checkList)) return;
  }
  reports::TfrmPrint::print(cdreport, std::to_string(o));
}

std::int32_t TfrmOrdServ::cdordserv() const {
  return qry_->active() && !qry_->isEmpty() ? static_cast<std::int32_t>(qry_->field("cdordserv").asInt64()) : 0;
}

void TfrmOrdServ::criarCampos() {
  const Cabecalho cab = criarCabecalho("Ordem de Serviço");
  db::Query& q = *qry_;
  const auto par = [&](const char* rotulo, QWidget* w, int linha, int col, int cols = 1) {
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, col);
    cab.grade->addWidget(w, linha, col + 1, 1, cols);
  };
  par("Tipo", lookup(q, "cdtpordserv", "tpordserv", this), 1, 2);
  par("Status", lookup(q, "cdstordserv", "stordserv", this), 1, 4);
  QWidget* etapa = campo(q, "nmetapa", this);
  etapa->setEnabled(false);
  par("Etapa", etapa, 2, 0);
  par("Prioridade", lookup(q, "cdprioridade", "prioridade", this), 2, 2);
  par("Nº Revisão", campo(q, "nurevisao", this), 2, 4);
  par("Entrada", dataEdit(q, "dtentrada", this), 3, 0);
  par("Hora", campo(q, "hrentrada", this), 3, 2);
  par("Previsão Entrega", dataEdit(q, "dtpreventrega", this), 3, 4);

  Grade cli = grupo("Cliente", "grpcliente", this);
  cli.par("Cliente", codigoBusca(q, "cdcliente", this, buscaTabela(q, "cliente")));
  QWidget* nome = campo(q, "nmcliente", this);
  nome->setEnabled(false);
  cli.par("Nome", nome);
  cli.par("Contato", campo(q, "nmcontato", this));
  cli.par("Telefone", campo(q, "nufone", this));
  cli.par("Cond. Pagamento", lookup(q, "cdcondpagto", "condpagto", this));
  cli.par("Tipo Cobrança", lookup(q, "cdtpcobranca", "tpcobranca", this));

  Grade eq = grupo("Equipamento", "grpequipamento", this);
  eq.par("Equipamento", codigoBusca(q, "cdequipamento", this, buscaTabela(q, "equipamento")));
  eq.par("Tipo", lookup(q, "cdtpequipamento", "tpequipamento", this));
  eq.par("Nº Série", campo(q, "nuserie", this));
  eq.par("Patrimônio", campo(q, "nupatrimonio", this));
  eq.par("Km", campo(q, "nukm", this));
  eq.par("Técnico", lookup(q, "cdfuncionariotecnico", "funcionario", this));
  eq.par("Atendente", lookup(q, "cdfuncionarioatendente", "funcionario", this));
  eq.par("Vendedor", lookup(q, "cdfuncionariovendedor", "funcionario", this));
  // The customer and the equipment side by side, so that the tabs keep their room.
  auto* lado = new QHBoxLayout;
  lado->addWidget(cli.dono, 1);
  lado->addWidget(eq.dono, 1);
  raiz()->addLayout(lado);

  // The totals in one line.
  auto* tot = new QGroupBox("Totais", this);
  tot->setObjectName("grptotais");
  auto* lt = new QHBoxLayout(tot);
  for (auto [c, r] : {std::pair{"vlproduto", "Produtos"}, {"vlservico", "Serviços"}, {"vlservicoterceiro", "Terceiros"},
                      {"vldesconto", "Desconto"}, {"vltotal", "Total"}}) {
    QWidget* w = campo(q, c, tot);
    if (std::string(c) != "vldesconto") w->setEnabled(false);
    auto* l = new QLabel(r, tot);
    l->setBuddy(w);
    lt->addWidget(l);
    lt->addWidget(w, 1);
  }
  raiz()->addWidget(tot);
}

void TfrmOrdServ::criarPaginas() {
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  QWidget* corpo = nullptr;
  grdit_ = gradeDetalhe(this, corpo, *qry_, *qryit_, "itordserv",
                        {coluna("cddigitado", "Código"), coluna("nmitordserv", "Nome"),
                         coluna("nmproduto", "Produto", true), coluna("qtitem", "Quantidade"),
                         coluna("vlunitario", "Valor Unitário"), coluna("vltotal", "Total", true),
                         coluna("alicms", "% ICMS"), coluna("vlicms", "ICMS", true), coluna("alipi", "% IPI"),
                         coluna("vlipi", "IPI", true), coluna("vldesconto", "Vl Desconto"),
                         coluna("prdesconto", "% Desconto"), coluna("dsobservacao", "Observação")});
  pgc->addTab(corpo, "Produto");
  QWidget* corpoExt = nullptr;
  grdext_ = gradeDetalhe(this, corpoExt, *qry_, *qryext_, "itordservexterno",
                         {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true),
                          coluna("qtitem", "Quantidade"), coluna("vlunitario", "Valor Unitário"),
                          coluna("vltotal", "Total", true)});
  pgc->addTab(corpoExt, "Serv. Terceiro");
  for (auto [c, t] : {std::pair{"dsobservacao", "Observação"}, {"dssolucao", "Solução"}}) {
    QWidget* m = memo(*qry_, c, this);
    pgc->addTab(m, t);
  }
  for (auto [c, t] : {std::pair{"dsobsinterna", "Observação Interna"}, {"dssolinterna", "Solução Interna"}}) {
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* novo = new QPushButton("Novo", pagina);
    novo->setObjectName(QString("btnnovo") + c);
    auto* nota = new QPlainTextEdit(pagina);
    nota->setObjectName(QString("mem") + c);
    nota->setReadOnly(true);
    l->addWidget(novo, 0, Qt::AlignLeft);
    l->addWidget(nota, 1);
    const char* campo = c;
    connect(novo, &QPushButton::clicked, this, [this, campo] { ui::view::acao(this, [this, campo] { NovaAnotacao(campo); }); });
    pgc->addTab(pagina, t);
  }
  auto* etapas = new widgets::DataGrid(*qryetapa_, this);
  etapas->setObjectName("grditetapa");
  etapas->setReadOnly(true);
  etapas->setColumns({coluna("nmetapa", "Etapa", true), coluna("dtinicio", "Início", true),
                      coluna("hrinicio", "Hora", true), coluna("dtfinal", "Final", true),
                      coluna("hrfinal", "Hora Final", true), coluna("nmfuncionario", "Funcionário", true),
                      coluna("dsobservacao", "Justificativa", true)});
  pgc->addTab(etapas, "Etapas");

  // "OS Anterior": the other orders of the equipment's serial.
  auto* anteriores = new widgets::DataGrid(*qryosanterior_, this);
  anteriores->setObjectName("grdosanterior");
  anteriores->setReadOnly(true);
  anteriores->setColumns({coluna("nuordserv", "Ordem Serviço", true), coluna("dtentrada", "Data Entrada", true),
                          coluna("dtsaida", "Data Saída", true), coluna("cdequipamento", "Cd Equipamento", true)});
  paginaOsAnterior_ = anteriores;
  pgc->addTab(anteriores, "OS Anterior");

  // "Consulta": with "Nota Fiscal" down, the invoices made from the order's
  // items, each with those items below it.
  auto* consulta = new QWidget(this);
  auto* lc = new QVBoxLayout(consulta);
  notaFiscal_ = new QPushButton("Nota Fiscal", consulta);
  notaFiscal_->setObjectName("btnnotafiscal");
  notaFiscal_->setCheckable(true);
  lc->addWidget(notaFiscal_, 0, Qt::AlignLeft);
  auto* notas = new widgets::DataGrid(*qryconsulta_, consulta);
  notas->setObjectName("grdconsulta");
  notas->setReadOnly(true);
  std::vector<widgets::Column> colunas = {coluna("nusaida", "Número", true), coluna("dtemissao", "Emissão", true),
                                          coluna("vltotal", "Total", true), coluna("nmtpsaida", "Tipo", true),
                                          coluna("nmserie", "Série", true)};
  colunas[2].footer = widgets::Summary::Sum;
  notas->setColumns(std::move(colunas));
  notas->setFooterVisible(true);
  std::vector<widgets::Column> itens = {coluna("cddigitado", "Código", true), coluna("nmproduto", "Nome", true),
                                        coluna("qtitem", "Quantidade", true), coluna("vlunitario", "Valor", true),
                                        coluna("vltotal", "Total", true)};
  itens[0].footer = widgets::Summary::Count;
  itens[2].footer = itens[4].footer = widgets::Summary::Sum;
  notas->setDetail(*qryitconsulta_, "cdsaida", "cdsaida", std::move(itens));
  lc->addWidget(notas, 1);
  pgc->addTab(consulta, "Consulta");
  connect(notaFiscal_, &QPushButton::toggled, this, [this] { ui::view::acao(this, [this] { consultarNotas(); }); });
  connect(pgc, &QTabWidget::currentChanged, this, [this] { ui::view::acao(this, [this] { consultarOsAnterior(); }); });
}

void TfrmOrdServ::consultarOsAnterior() {
  QTabWidget* p = paginas();
  if (!p || p->currentWidget() != paginaOsAnterior_) return;
  qryosanterior_->close();
  if (cdordserv() == 0 || qry_->field("cdequipamento").isNull()) return;
  const std::string serie =
      persistence::TGetSQL::getStr("select nuserie from equipamento where cdempresa=:e and cdequipamento=:q",
                                   {{"e", session().cdempresa()}, {"q", qry_->field("cdequipamento").asInt64()}});
  // An equipment without a serial has no earlier orders to show.
  if (serie.empty()) return;
  qryosanterior_->setSql(
      "select o.nuordserv, o.dtentrada, o.dtsaida, o.cdordserv, o.cdequipamento from ordserv o left join equipamento e "
      "on e.cdequipamento=o.cdequipamento and o.cdempresa=e.cdempresa where o.cdempresa=:e and o.cdordserv<>:o and "
      "e.nuserie=:s order by o.nuordserv");
  qryosanterior_->clearParams();
  qryosanterior_->setParam("e", session().cdempresa());
  qryosanterior_->setParam("o", static_cast<std::int64_t>(cdordserv()));
  qryosanterior_->setParam("s", serie);
  qryosanterior_->open();
}

void TfrmOrdServ::consultarNotas() {
  qryitconsulta_->close();
  qryconsulta_->close();
  if (!notaFiscal_->isChecked() || cdordserv() == 0) return;
  for (db::Query* q : {qryconsulta_.get(), qryitconsulta_.get()}) {
    q->clearParams();
    q->setParam("e", session().cdempresa());
    q->setParam("o", static_cast<std::int64_t>(cdordserv()));
  }
  qryconsulta_->open();
  qryitconsulta_->open();
}

void TfrmOrdServ::aoMostrar() { AplicarTipoOrdserv(); }

bool TfrmOrdServ::Abrir(std::int64_t nuordserv) {
  const std::int64_t cd = persistence::TGetSQL::getInt("select cdordserv from ordserv where cdempresa=:e and nuordserv=:n",
                                                       {{"e", session().cdempresa()}, {"n", nuordserv}});
  if (cd == 0) return false;
  return controlador().RegistroAbrir(cd);
}

void TfrmOrdServ::AplicarTipoOrdserv() {
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdtpordserv").isNull()) return;
  TTPOrdserv t;
  t.Select(session().cdempresa(), qry_->field("cdtpordserv").asInt64());
  const bool inserindo = qry_->state() == db::Dataset::State::Insert;
  for (const auto& [alvo, visivel] : TLayoutOrdserv::Alvos(t, inserindo)) {
    const std::size_t p = alvo.find(':');
    const std::string tipo = alvo.substr(0, p), nome = alvo.substr(p + 1);
    if (tipo == "pagina") {
      paginaVisivel(nome, visivel);
    } else if (tipo == "acao") {
      if (acao(nome)) {
        tela().setVisible(nome, visivel);
        tela().setEnabled(nome, visivel);
      }
    } else if (tipo == "grupo") {
      if (QWidget* w = findChild<QWidget*>(QString::fromStdString(nome))) mostrarCampo(w, visivel);
    } else if (tipo == "coluna") {
      const std::size_t ponto = nome.find('.');
      if (nome.substr(0, ponto) == "itordserv") grdit_->setColumnVisible(nome.substr(ponto + 1), visivel);
    } else if (QWidget* w = findChild<QWidget*>(QString::fromStdString(nome))) {
      mostrarCampo(w, visivel);
    }
  }
  if (QTabWidget* pgc = paginas()) pgc->setVisible(TLayoutOrdserv::Guias(t));
  if (auto* g = findChild<QGroupBox*>("grpcliente"))
    g->setTitle(QString::fromStdString(t.DescricaoPessoa().empty() ? "Cliente" : t.DescricaoPessoa()));
}

void TfrmOrdServ::actSalvarExecute() {
  db::Query& q = *qry_;
  for (db::Query* d : {qryit_.get(), qryext_.get()})
    if (d->editing()) d->post();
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
  if (!t.dtaprovacao.isEmpty()) {
    if (t.dtpreventrega.isEmpty())
      throw core::ValidationError("Para preenchimento da data de aprovação\ré obrigatório o preenchimento da Data de "
                                  "Previsão de Entrega.\rFavor preencher a Data de Previsão de Entrega para continuar.",
                                  "dtpreventrega");
    if (t.dtpreventrega < t.dtaprovacao)
      throw core::ValidationError("Data aprovação não pode ser maior do que a data de Previsão de Entrega.\rAltere a "
                                  "data de aprovação para continuar.",
                                  "dtaprovacao");
  }
  if (!q.editing()) q.edit();
  if (q.field("nuordserv").isNull() || q.field("nuordserv").asInt64() == 0) {
    q.field("nuordserv").setInteger(TControllerOrdserv::GerarNumero());
  } else if (TControllerOrdserv::NumeroEmUso(static_cast<std::int32_t>(q.field("nuordserv").asInt64()), t.cdordserv)) {
    throw core::ValidationError("Número " + q.field("nuordserv").asString() + " já usado em outra ordem de serviço.",
                                "nuordserv");
  }
  t.Calcular();
  if (!t.itordserv.empty())
    for (auto [campo, valor] : {std::pair{"vlproduto", t.vlproduto}, {"vlservico", t.vlservico},
                                {"vlservicoterceiro", t.vlservicoterceiro}, {"vltotal", t.vltotal},
                                {"vldesconto", t.vldesconto}})
      q.field(campo).setCurrency(valor);
  c.dados().Select(session().cdempresa(), t.cdordserv);
  c.dados().itordserv.Ler(t.cdordserv);
  c.CopiarObjetoAuxiliar();
  if (!controlador().Salvar(true)) return;
  // The saved row, reopened (its code may have been taken anew by the save).
  const std::int32_t codigo = qry_->isEmpty() ? t.cdordserv : static_cast<std::int32_t>(qry_->field("cdordserv").asInt64());
  TControllerOrdserv::GerarEtapaInicial(codigo, t.cdtpordserv);
  const std::int32_t tpequipamento = static_cast<std::int32_t>(t.cdtpequipamento);
  if (!novo && tpequipamentoEdicao_ != 0 && tpequipamentoEdicao_ != tpequipamento) TModelOrdserv::limparCheckList(codigo);
  TModelOrdserv::checkList(t.tpordserv, codigo, "entrada");
  c.tela().Select(session().cdempresa(), codigo);
  c.tela().itordserv.Ler(codigo);
  if (c.GerarNumeroRevisao()) {
    c.GerarJsonRevisao();
  }
  controlador().RegistroAbrir(codigo);
}

void TfrmOrdServ::actMudarEtapaExecute() {
  const std::int32_t o = cdordserv();
  if (o == 0 || qry_->editing()) return;
  TTPOrdserv t;
  t.Select(session().cdempresa(), qry_->field("cdtpordserv").asInt64());
  TModelOrdserv::checkList(t, o, "entrada");
  ui::TParametroMudardePara p;
  p.tabela = "etapa";
  p.codigo = qry_->field("cdetapa").asInt64();
  const std::int64_t destino = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  if (destino == 0) return;
  if (TModelOrdserv::AlterarEtapa(o, static_cast<std::int32_t>(qry_->field("cdetapa").asInt64()), p.dsjustificativa,
                                  static_cast<std::int32_t>(destino)))
    controlador().RegistroAbrir(o);
}

void TfrmOrdServ::actGerarNotaExecute() {
  const std::int32_t o = cdordserv();
  if (o == 0 || qry_->editing()) return;
  if (TControllerOrdserv::GerarNota(o)) controlador().RegistroAbrir(o);
}

void TfrmOrdServ::actRevisaoExecute() {
  const std::int32_t o = cdordserv();
  if (o == 0 || qry_->editing()) return;
  TOrdServ nova;
  TOrdServ origem;
  origem.Select(session().cdempresa(), o);
  if (origem.nuordserv % 10 != 0) return;
  if (!controlador().Novo()) return;
  TControllerOrdserv::PrepararRevisao(o, nova);
  qry_->field("cdordservanterior").setInteger(nova.cdordservanterior);
  if (nova.cdcliente != 0) qry_->field("cdcliente").setInt64(nova.cdcliente);
  if (nova.cdequipamento != 0) qry_->field("cdequipamento").setInteger(nova.cdequipamento);
  qry_->field("nuordserv").setInteger(nova.nuordserv);
  edtcodigo()->setText(QString::number(nova.nuordserv));
}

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
  if (!qry_->editing()) controlador().RegistroAbrir(o);
}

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
  for (qryit_->first(); !qryit_->eof(); qryit_->next())
    c.itens.push_back({qryit_->field("qtitem").asString(), qryit_->field("nmproduto").asString(),
                       qryit_->field("vltotal").asString()});
  AbrirCarta(qual == 0 ? GerarOrcamentoAvulso(c) : GerarOrcamentoContrato(c),
             qual == 0 ? "orcamento-avulso" : "orcamento-contrato");
}

}  // namespace orvane::services::view
