#include "services/rental/view/locacao.h"

#include <QAction>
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

#include <functional>
#include <string>
#include <tuple>
#include <vector>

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
#include "reports/print/classe/print.h"
#include "services/equipment/controller/equipamento.h"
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
#include "ui/record/view/frm.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
const char* kRegrasItem = "itens";

}  // namespace

Tfrmlocacao*& Tfrmlocacao::ativo() {
  static Tfrmlocacao* f = nullptr;
  return f;
}

Tfrmlocacao::Tfrmlocacao(QWidget* owner)
    : RecordFormWindow(owner, "frmlocacao", "Locação"), ftela_(std::make_unique<TControllerLocacao>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT L.*, S.NMSTLOCACAO, C.NMCLIENTE FROM LOCACAO L "
      "LEFT JOIN STLOCACAO S ON S.CDSTLOCACAO=L.CDSTLOCACAO "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=L.CDEMPRESA AND C.CDCLIENTE=L.CDCLIENTE "
      "WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDLOCACAO=:CDLOCACAO");
  qry_->setUpdateTable("locacao");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT I.*, E.NMEQUIPAMENTO, E.NUPATRIMONIO, E.NUSERIE, E.QTSALDO AS QTSALDOEQUIPAMENTO, ST.NMSTITLOCACAO, "
      "ST.NUCOR FROM ITLOCACAO I "
      "LEFT JOIN EQUIPAMENTO E ON E.CDEMPRESA=I.CDEMPRESA AND E.CDEQUIPAMENTO=I.CDEQUIPAMENTO "
      "LEFT JOIN STITLOCACAO ST ON ST.CDSTITLOCACAO=I.CDSTITLOCACAO "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDLOCACAO=:CDLOCACAO ORDER BY I.CDITLOCACAO");
  qryit_->setUpdateTable("itlocacao", "cdempresa;cditlocacao");
  qrydevolucao_ = std::make_unique<db::Query>(con);
  qrydevolucao_->setSql(
      "SELECT D.*, S.NUSAIDA FROM LOCACAODEVOLUCAO D LEFT JOIN ITSAIDA I ON I.CDEMPRESA=D.CDEMPRESA AND "
      "I.CDLOCACAODEVOLUCAO=D.CDLOCACAODEVOLUCAO LEFT JOIN SAIDA S ON S.CDEMPRESA=I.CDEMPRESA AND S.CDSAIDA=I.CDSAIDA "
      "WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDITLOCACAO=:CDITLOCACAO ORDER BY D.CDLOCACAODEVOLUCAO");
  qryhstitlocacao_ = std::make_unique<db::Query>(con);
  qryhstitlocacao_->setSql(
      "SELECT H.CDHSTITLOCACAO, S.NMSTITLOCACAO, U.NMUSUARIO, H.TSINCLUSAO, H.DSJUSTIFICATIVA FROM HSTITLOCACAO H "
      "LEFT JOIN STITLOCACAO S ON S.CDSTITLOCACAO=H.CDSTITLOCACAO LEFT JOIN USUARIO U ON U.CDUSUARIO=H.CDUSUARIOI "
      "WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDITLOCACAO=:CDITLOCACAO ORDER BY H.TSINCLUSAO DESC, H.CDHSTITLOCACAO DESC");
  qrydevolucaolocacao_ = std::make_unique<db::Query>(con);
  qrydevolucaolocacao_->setSql(
      "SELECT CDDEVOLUCAOLOCACAO, DTENTREGA, HRENTREGA, NFDEVOLUCAO, DSOBSERVACAO FROM DEVOLUCAOLOCACAO WHERE "
      "CDEMPRESA=:CDEMPRESA AND CDLOCACAO=:CDLOCACAO ORDER BY CDDEVOLUCAOLOCACAO");

  qryacessorio_ = std::make_unique<db::Query>(con);
  qryacessorio_->setSql(
      "SELECT A.CDITLOCACAOACESSORIO, A.CDITLOCACAO, A.CDPRODUTO, P.NMPRODUTO, A.NMITLOCACAOACESSORIO, A.QTITEM, "
      "A.VLITLOCACAOACESSORIO, A.CDSTITLOCACAOACESSORIO FROM ITLOCACAOACESSORIO A LEFT JOIN PRODUTO P ON "
      "P.CDEMPRESA=A.CDEMPRESA AND P.CDPRODUTO=A.CDPRODUTO WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDLOCACAO=:CDLOCACAO "
      "ORDER BY A.CDITLOCACAOACESSORIO");

  criarOpcoes({});
  const Cabecalho cab = criarCabecalho("Locação");
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
  };
  rotulo("Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  QWidget* tipo = lookup(*qry_, "cdtplocacao", "tplocacao", this, {}, "cbxcdtplocacao");
  rotulo("Tipo", tipo, 1, 4);
  QWidget* status = campo(*qry_, "nmstlocacao", this, false);
  status->setEnabled(false);
  rotulo("Status", status, 1, 6);
  QWidget* cliente = codigoBusca(*qry_, "cdcliente", this, buscaTabela(*qry_, "cliente"));
  cliente->setObjectName("edtcdcliente");
  rotulo("Cliente", cliente, 2, 0);
  QWidget* nome = campo(*qry_, "nmcliente", this, false);
  nome->setEnabled(false);
  cab.grade->addWidget(nome, 2, 2, 1, 3);
  QWidget* prevista = dataEdit(*qry_, "dtprevista", this);
  rotulo("Prevista", prevista, 2, 6);
  cab.grade->setColumnStretch(3, 1);
  cab.grade->setColumnStretch(5, 2);

  QTabWidget* pgc = criarPaginas();
  auto* equipamento = new QWidget(pgc);
  equipamento->setObjectName("tbsequipamento");
  pgc->addTab(equipamento, "Equipamento");
  auto* observacao = new QWidget(pgc);
  observacao->setObjectName("tbsobservacao");
  (new QVBoxLayout(observacao))->addWidget(memo(*qry_, "dsobservacao", observacao));
  pgc->addTab(observacao, QString::fromUtf8("Observação"));
  auto* devolucao = new QWidget(pgc);
  devolucao->setObjectName("tbsdevolucao");
  pgc->addTab(devolucao, QString::fromUtf8("Devolução"));

  ui::TRegistro& reg = criarControlador("locacao", "Locação", "a", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDLOCACAO", std::int64_t{-1});
  qry_->open();
  qry_->setDisplayName("cdcliente", "Cliente");
  qry_->setDisplayName("dtemissao", "Emissão");
  qry_->setDisplayName("cdtplocacao", "Tipo");
  for (const char* c : {"cdcliente", "dtemissao", "cdtplocacao"}) qry_->setRequired(c, true);
  criarItens(equipamento);
  {
    auto* l = new QVBoxLayout(devolucao);
    qrydevolucaolocacao_->setParam("CDEMPRESA", session().cdempresa());
    qrydevolucaolocacao_->setParam("CDLOCACAO", std::int64_t{-1});
    qrydevolucaolocacao_->open();
    auto* g = new widgets::DataGrid(*qrydevolucaolocacao_, devolucao);
    g->setObjectName("grddevolucaolocacao");
    g->setReadOnly(true);
    g->setColumns({coluna("cddevolucaolocacao", "Código", true), coluna("dtentrega", "Data de Entrega", true),
                   coluna("hrentrega", "Hora de Entrega", true), coluna("nfdevolucao", "Nota de Devolução", true),
                   coluna("dsobservacao", "Observação", true)});
    l->addWidget(g);
  }
  {
    auto* acessorio = new QWidget(pgc);
    acessorio->setObjectName("tbsacessorio");
    pgc->addTab(acessorio, QString::fromUtf8("Acessório"));
    auto* l = new QVBoxLayout(acessorio);
    auto* barra = new QToolBar(acessorio);
    barra->setObjectName("tbracessorio");
    for (const auto& [nome, texto, kind] : {std::tuple{"actbaixar", "Baixar", 1}, std::tuple{"actentrada", "Entrada", 2}}) {
      auto* a = new QAction(QString::fromUtf8(texto), this);
      a->setObjectName(nome);
      a->setProperty("tag", 2);
      barra->addAction(a);
      const std::int32_t k = kind;
      connect(a, &QAction::triggered, this, [this, k] { ui::view::acao(this, [this, k] { movimentarAcessorios(k); }); });
    }
    l->addWidget(barra);
    qryacessorio_->setParam("CDEMPRESA", session().cdempresa());
    qryacessorio_->setParam("CDLOCACAO", std::int64_t{-1});
    qryacessorio_->open();
    auto* g = new widgets::DataGrid(*qryacessorio_, acessorio);
    g->setObjectName("grditlocacaoacessorio");
    g->setReadOnly(true);
    g->setFooterVisible(true);
    std::vector<widgets::Column> cols = {
        coluna("cditlocacao", "Item", true), coluna("cdproduto", "Código", true),
        coluna("nmproduto", "Produto", true), coluna("nmitlocacaoacessorio", "Acessório", true),
        coluna("qtitem", "Quantidade", true), coluna("vlitlocacaoacessorio", "Valor", true),
        coluna("cdstitlocacaoacessorio", "Status", true)};
    cols[4].footer = widgets::Summary::Sum;
    cols[5].footer = widgets::Summary::Sum;
    g->setColumns(std::move(cols));
    l->addWidget(g, 1);
  }
  regrasItens();
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // The balances move inside the save's and the delete's own transaction.
  reg.setPassoGravacao([this](db::Transaction& tr) { ftela_->Salvar(tr); });
  // The contract as it was when the deletion started (the deletion moves the
  // dataset's cursor, which reloads `dados`).
  reg.setPassoExclusao([this](db::Transaction& tr) {
    const TLocacao& excluida = ftela_->auxiliar();
    TControllerLocacao::Excluir(tr, excluida);
    const db::Params chave{{"e", session().cdempresa()}, {"l", std::int64_t{excluida.cdlocacao}}};
    for (const char* t : {"itlocacaoacessorio", "hstitlocacao", "locacaoperiodo", "locacaodevolucao"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cditlocacao in (select cditlocacao from "
                 "itlocacao where cdempresa = :e and cdlocacao = :l)", chave);
    for (const char* t : {"itlocacao", "hstlocacao", "devolucaolocacao"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cdlocacao = :l", chave);
  });

  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("locacao", "Locação", "cd", &tela(), "edtcodigo", ds, pendente, "edtcdcliente");
    controlador().codigoinsercao = pendente;
    ds.field("cdstlocacao").setInt64(
        TGetSQL::getInt("select first 1 cdstlocacao from stlocacao where bonovo = 'S' order by cdstlocacao"));
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    ds.field("bodescontoitem").setString("N");
    ds.field("nurevisao").setInt64(0);
  };
  qry_->afterScroll = [this](db::Dataset& ds) {
    if (ds.state() == db::Dataset::State::Insert) return;
    const std::int32_t cd = codigo();
    ftela_->dados().LerTudo(cd);
    ftela_->tela().LerTudo(cd);
    abrirDetalhes();
  };
  qry_->onValidate("cdcliente", [this](db::Field& f) {
    if (f.isNull()) {
      qry_->field("nmcliente").setNull();
      return;
    }
    const std::string nm = TGetSQL::getStr("select nmcliente from cliente where cdempresa = :e and cdcliente = :c",
                                           {{"e", session().cdempresa()}, {"c", f.asInt64()}});
    if (nm.empty())
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Cliente", "edtcdcliente");
    qry_->field("nmcliente").setString(nm);
  });

  ligarAcoes([this] { actSalvarExecute(); });
  if (QAction* a = acao("actexcluir")) {
    a->disconnect();
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  auto* imprimir = new QAction("Imprimir", this);
  imprimir->setObjectName("actimprimir");
  imprimir->setShortcut(QKeySequence("Ctrl+I"));
  imprimir->setProperty("tag", 2);
  addAction(imprimir);
  barraRegistro()->addAction(imprimir);
  connect(imprimir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImprimirExecute(); }); });
  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmlocacao::~Tfrmlocacao() {
  if (ativo() == this) ativo() = nullptr;
}

std::int32_t Tfrmlocacao::codigo() const {
  return qry_->active() && !qry_->isEmpty() && !nulo(*qry_, "cdlocacao") ? qry_->field("cdlocacao").asInteger() : -1;
}

std::string Tfrmlocacao::flagTipo(const char* coluna) const {
  if (nulo(*qry_, "cdtplocacao")) return {};
  return TGetSQL::getStr(std::string("select ") + coluna + " from tplocacao where cdempresa = :e and cdtplocacao = :t",
                         {{"e", session().cdempresa()}, {"t", qry_->field("cdtplocacao").asInt64()}});
}

void Tfrmlocacao::criarItens(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  qryit_->setCachedUpdates(true);
  qryit_->setParam("CDEMPRESA", session().cdempresa());
  qryit_->setParam("CDLOCACAO", std::int64_t{-1});
  qryit_->open();
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("tbrequipamento");
  struct Botao {
    const char* nome;
    const char* texto;
    void (Tfrmlocacao::*fazer)();
  };
  for (const Botao& b : {Botao{"actincluiritem", "Incluir", &Tfrmlocacao::NovoItem},
                         Botao{"actdevolver", "Devolver", &Tfrmlocacao::actDevolverExecute},
                         Botao{"actrenovar", "Renovar", &Tfrmlocacao::actRenovarExecute},
                         Botao{"actdesfazerrenovacao", "Desfazer Renovação", &Tfrmlocacao::actDesfazerRenovacaoExecute},
                         Botao{"actreabrir", "Reabrir", &Tfrmlocacao::actReabrirExecute}}) {
    auto* a = new QAction(QString::fromUtf8(b.texto), this);
    a->setObjectName(b.nome);
    barra->addAction(a);
    auto fazer = b.fazer;
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
  }
  // The operations on stored items: only while the rental is browsed.
  for (const Botao& b : {Botao{"acttrocar", "Trocar", &Tfrmlocacao::actTrocarExecute},
                         Botao{"actmudarstatus", "Mudar Status", &Tfrmlocacao::actMudarStatusExecute}}) {
    auto* a = new QAction(QString::fromUtf8(b.texto), this);
    a->setObjectName(b.nome);
    a->setProperty("tag", 2);
    barra->addAction(a);
    auto fazer = b.fazer;
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
  }
  {
    auto* menu = new QMenu(barra);
    struct Correcao {
      const char* nome;
      const char* texto;
      std::function<void()> fazer;
    };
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
  std::vector<widgets::Column> cols = {
      coluna("cddigitado", "Cód Equipamento"), coluna("nmequipamento", "Nome do Equipamento", true),
      coluna("nupatrimonio", "Nº Patrimônio", true), coluna("nudias", "Nº Dias"), coluna("dtinicio", "Dt Início"),
      coluna("dtprevista", "Dt Prevista"), coluna("qtitem", "Qtd"), coluna("qtdevolvido", "Qt Devolvido", true),
      coluna("qtsaldo", "Qt Saldo", true), coluna("qtsaida", "Qt Faturado", true),
      coluna("vlequipamento", "Vl Equipamento", true), coluna("vlcaucao", "Vl Caução"),
      coluna("vlunitario", "Vl Unitário"), coluna("vltotal", "Total"), coluna("vlrecebido", "Vl Recebido", true),
      coluna("nmstitlocacao", "Status", true)};
  for (auto& c : cols) {
    if (c.field == "cddigitado" || c.field == "nupatrimonio") c.width = 110;
    if (c.field == "nmequipamento") c.width = 220;
    if (c.field == "nmstitlocacao") c.width = 130;
  }
  for (auto& c : cols)
    if (c.field == "qtitem" || c.field == "qtsaldo" || c.field == "vltotal" || c.field == "vlrecebido" ||
        c.field == "vlequipamento" || c.field == "qtdevolvido")
      c.footer = widgets::Summary::Sum;
  grade_->setColumns(std::move(cols));
  l->addWidget(grade_, 3);

  auto* detalhes = new QTabWidget(pagina);
  detalhes->setObjectName("pgcitem");
  for (auto [q, nome, titulo] :
       {std::tuple{qrydevolucao_.get(), "grddevolucao", "Devolução"},
        std::tuple{qryhstitlocacao_.get(), "grdhstitlocacao", "Histórico do Status"}}) {
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDITLOCACAO", std::int64_t{-1});
    q->open();
    auto* g = new widgets::DataGrid(*q, detalhes);
    g->setObjectName(nome);
    g->setReadOnly(true);
    if (q == qrydevolucao_.get())
      g->setColumns({coluna("nusaida", "Nota Fiscal", true), coluna("nfdevolucao", "Nota Devolução", true),
                     coluna("dtentrega", "Data", true), coluna("hrentrega", "Hora", true),
                     coluna("qtitem", "Quantidade", true), coluna("vlunitario", "Valor Unitário", true),
                     coluna("vltotal", "Valor Total", true), coluna("nudias", "Número de Dias", true),
                     coluna("dsobservacao", "Observação", true)});
    else
      g->setColumns({coluna("nmstitlocacao", "Status", true), coluna("nmusuario", "Usuário", true),
                     coluna("tsinclusao", "Data", true), coluna("dsjustificativa", "Justificativa", true)});
    detalhes->addTab(g, QString::fromUtf8(titulo));
  }
  l->addWidget(detalhes, 2);
}

void Tfrmlocacao::abrirDetalhes() {
  const std::int32_t cd = codigo();
  if (!qryit_->hasPendingChanges()) {
    qryit_->close();
    qryit_->setParam("CDLOCACAO", std::int64_t{cd});
    qryit_->open();
  }
  qrydevolucaolocacao_->close();
  qrydevolucaolocacao_->setParam("CDLOCACAO", std::int64_t{cd});
  qrydevolucaolocacao_->open();
  qryacessorio_->close();
  qryacessorio_->setParam("CDLOCACAO", std::int64_t{cd});
  qryacessorio_->open();
  paginaVisivel("Acessório", flagTipo("boacessorio") == "S");
}

void Tfrmlocacao::movimentarAcessorios(std::int32_t tpmovimento) {
  if (!qryacessorio_->active() || qryacessorio_->isEmpty() || qry_->editing()) return;
  if (TfrmBaixaRequisicao::ProcessarRequisicao(codigo(), tpmovimento, this)) reabrir();
}

void Tfrmlocacao::actBaixarExecute() { movimentarAcessorios(TControllerBaixaRequisicao::kBaixa); }
void Tfrmlocacao::actEntradaExecute() { movimentarAcessorios(TControllerBaixaRequisicao::kEntrada); }

void Tfrmlocacao::regrasItens() {
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    db::SuspendHandlers pausa(ds, kRegrasItem);
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditlocacao").setInt64(persistence::TGerar::GerarCodigo("itlocacao"));
    if (!nulo(*qry_, "cdlocacao")) ds.field("cdlocacao").setInt64(qry_->field("cdlocacao").asInt64());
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
    const std::int64_t nd = dias.empty() ? 0 : core::parseInt64(dias);
    ds.field("nudias").setDouble(nd > 0 ? static_cast<double>(nd) : 1.0);
    const core::DateTime agora = session().serverTimestamp();
    ds.field("dtinicio").setDate(nulo(*qry_, "dtemissao") ? core::Date(agora) : qry_->field("dtemissao").asDate());
    ds.field("hrinicio").setValue(core::Time(agora));
  };
  qryit_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdequipamento"))
      throw core::ValidationError("código do equipamento é um campo obrigatório.", "cddigitado");
    if (ds.field("qtitem").asInt64() == 0) throw core::ValidationError("Quantidade é um campo obrigatório.", "qtitem");
    if (ds.field("nudias").asDouble() == 0)
      throw core::ValidationError("Número de dias não pode ser igual a zero.", "nudias");
    ui::TRegistro::set_update(ds);
  };
  qryit_->afterPost = [this](db::Dataset&) { RecalcularTotais(); };
  qryit_->afterScroll = [this](db::Dataset& ds) {
    const std::int64_t it = ds.isEmpty() || nulo(ds, "cditlocacao") ? -1 : ds.field("cditlocacao").asInt64();
    for (db::Query* q : {qrydevolucao_.get(), qryhstitlocacao_.get()}) {
      q->close();
      q->setParam("CDITLOCACAO", it);
      q->open();
    }
    if (!ds.isEmpty()) {
      TItLocacao foco;
      foco.cdstitlocacao = ds.field("cdstitlocacao").asInteger();
      const bool edicao = qry_->editing();
      if (QAction* a = findChild<QAction*>("actdevolver")) a->setVisible(!edicao && foco.PodeDevolver());
      if (QAction* a = findChild<QAction*>("actrenovar")) a->setVisible(!edicao && foco.podeRenovar());
    }
    if (QAction* a = findChild<QAction*>("actreabrir"))
      a->setVisible(!qry_->editing() && !ds.isEmpty() && ds.field("cdstitlocacao").asInt64() == 4);
    if (QAction* a = findChild<QAction*>("actdesfazerrenovacao"))
      a->setVisible(!qry_->editing() && !ds.isEmpty() && ds.field("cdstitlocacao").asInt64() == 9);
  };
  auto precoUnitario = [this]() {
    if (nulo(*qryit_, "cdequipamento")) return;
    const core::Currency v = TControllerItLocacao::ObterPrecoLocacao(
        qryit_->field("cdequipamento").asInteger(), 1, qryit_->field("nudias").asDouble());
    qryit_->field("vlunitario").setCurrency(v);
  };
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
    qryit_->field("vlequipamento").setCurrency(e.vlequipamento * qryit_->field("qtitem").asInt64());
    qryit_->field("vlunitarioequipamento").setCurrency(e.vlequipamento);
    precoUnitario();
    const bool diaria = flagTipo("bodiaria") == "S";
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), qryit_->field("vlunitario").asCurrency(),
        qryit_->field("nudias").asDouble(), diaria));
  });
  qryit_->onValidate("qtitem", [this](db::Field& f) {
    const std::int64_t q = f.isNull() ? 0 : f.asInt64();
    if (q == 0) throw core::ValidationError("Quantidade é um campo obrigatório.", "qtitem");
    if (q < 0) throw core::ValidationError("Quantidade ñão pode ser negativo.", "qtitem");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    if (nulo(*qryit_, "cdequipamento")) {
      qryit_->field("qtsaldo").setInt64(q);
      return;
    }
    const std::int32_t cd = qryit_->field("cdequipamento").asInteger();
    // A saved item may take the balance plus the units it holds as stored.
    const std::int32_t saldo = ftela_->SaldoDisponivel(qryit_->field("cditlocacao").asInteger(), cd);
    if (q > saldo)
      throw core::ValidationError("Equipamento possui saldo (" + std::to_string(saldo) + ") " +
                                      "insuficiente para ser locado.\r" + "Selecione outro equipamento para continuar.",
                                  "qtitem");
    qryit_->field("qtsaldo").setInt64(q);
    const core::Currency vl = TGetSQL::getCurr(
        "select vlequipamento from equipamento where cdempresa = :e and cdequipamento = :c",
        {{"e", session().cdempresa()}, {"c", cd}});
    qryit_->field("vlunitarioequipamento").setCurrency(vl);
    qryit_->field("vlequipamento").setCurrency(vl * q);
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(q), qryit_->field("vlunitario").asCurrency(), qryit_->field("nudias").asDouble(),
        flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  qryit_->onValidate("nudias", [this, precoUnitario](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Nº de dias não pode ser negativo.", "nudias");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    precoUnitario();
    const std::string inicial = flagTipo("nudiainicial");
    if (!nulo(*qryit_, "dtinicio"))
      qryit_->field("dtprevista").setDate(TControllerLocacao::ObterDtPrevista(
          qryit_->field("dtinicio").asDate(), f.isNull() ? 0 : f.asDouble(),
          inicial.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(inicial))));
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), qryit_->field("vlunitario").asCurrency(),
        f.isNull() ? 0 : f.asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  qryit_->onValidate("vlunitario", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), f.isNull() ? core::Currency() : f.asCurrency(),
        qryit_->field("nudias").asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  qryit_->onValidate("vltotal", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("vlunitario").setCurrency(TControllerLocacao::ObterVlUnitarioItem(
        f.isNull() ? core::Currency() : f.asCurrency(), static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()),
        qryit_->field("nudias").asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
}

void Tfrmlocacao::NovoItem() {
  if (!qry_->editing()) return;
  if (qry_->state() == db::Dataset::State::Insert) {
    qry_->post();
    qry_->edit();
  }
  qryit_->checkBrowseMode();
  qryit_->append();
  if (grade_) grade_->setFocus();
}

void Tfrmlocacao::RecalcularTotais() {
  if (!qry_->active() || qry_->isEmpty()) return;
  TLocacao& t = ftela_->tela();
  t.Select(*qry_);
  {
    db::DatasetPositionGuard guarda(*qryit_);
    t.ItLocacao.Ler(*qryit_);
  }
  t.CalcularTotal();
  if (!qry_->editing()) qry_->edit();
  qry_->field("vltotal").setCurrency(t.vltotal);
  qry_->field("vlequipamento").setCurrency(t.vlequipamento);
  qry_->field("vlrecebido").setCurrency(t.vlrecebido);
  qry_->field("vldesconto").setCurrency(t.vldesconto);
}

void Tfrmlocacao::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qry_->editing()) {
    qryit_->checkBrowseMode();
    RecalcularTotais();
    TLocacao& t = ftela_->tela();
    t.Select(*qry_);
    t.ItLocacao.Ler(*qryit_);
    ftela_->CopiarObjetoAuxiliar();
  }
  if (!controlador().Salvar(true)) return;
  const std::int32_t cd = codigo();
  ftela_->dados().LerTudo(cd);
  ftela_->tela().LerTudo(cd);
  if (ftela_->tela().GerarNumeroRevisao()) {
    ftela_->GerarJsonRevisao();
    Abrir(cd);
  }
  edtcodigo()->setFocus();
}

void Tfrmlocacao::actExcluirExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  ftela_->VerificarSeExisteNotaFatura();
  ftela_->CopiarObjetoAuxiliar();
  controlador().Excluir();
}

std::vector<std::int32_t> Tfrmlocacao::itensSelecionados() const {
  std::vector<std::int32_t> itens;
  if (!qryit_->active() || qryit_->isEmpty()) return itens;
  db::DatasetPositionGuard guarda(*qryit_);
  for (db::Bookmark b : grade_->selectedBookmarks())
    if (qryit_->gotoBookmark(b)) itens.push_back(qryit_->field("cditlocacao").asInteger());
  return itens;
}

std::int32_t Tfrmlocacao::itemFocado() const {
  if (!qryit_->active() || qryit_->isEmpty() || nulo(*qryit_, "cditlocacao")) return 0;
  return qryit_->field("cditlocacao").asInteger();
}

void Tfrmlocacao::actMudarStatusExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  ui::TParametroMudardePara p;
  p.tabela = "stitlocacao";
  p.codigo = qryit_->field("cdstitlocacao").asInt64();
  const std::int64_t status = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  if (status == 0) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(foco);
  for (std::int32_t it : itens)
    if (!TControllerItLocacao::MudarStatus(it, static_cast<std::int32_t>(status), p.dsjustificativa)) return;
  reabrir();
}

void Tfrmlocacao::actTrocarExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  if (!TControllerItLocacao::TrocarEquipamento(foco)) return;
  TControllerLocacao::CalcularTotal(codigo());
  reabrir();
}

void Tfrmlocacao::AlterarQuantidadeItem(const char* campo, const char* titulo) {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  int qt = qryit_->field(campo).asInteger();
  if (!ui::view::Tfrmviewdialogoquantidade::AlterarQuantidade(titulo, qt)) return;
  if (TControllerItLocacao::AlterarQuantidade(foco, campo, qt)) reabrir();
}

void Tfrmlocacao::AlterarValorItem(bool total) {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  const core::Currency atual = qryit_->field(total ? "vltotal" : "vlunitario").asCurrency();
  const auto texto = session().interaction().askText("Alterar valor da locação", "Valor", false);
  if (!texto || core::trimBlanks(*texto).empty()) return;
  core::Currency valor = atual;
  try {
    valor = core::Currency::parse(core::trimBlanks(*texto));
  } catch (const std::invalid_argument&) {
    throw core::ValidationError("Valor inválido: " + *texto);
  }
  const bool diaria = flagTipo("bodiaria") == "S";
  const bool feito = total ? TControllerItLocacao::AlterarValorTotal(foco, valor, diaria)
                           : TControllerItLocacao::AlterarValorUnitario(foco, valor, diaria);
  if (feito) reabrir();
}

void Tfrmlocacao::reabrir() {
  const std::int32_t cd = codigo();
  if (cd > 0) Abrir(cd);
}

void Tfrmlocacao::actImprimirExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const core::Date emissao = qry_->field("dtemissao").asDate();
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) {
    db::DatasetPositionGuard guarda(*qryit_);
    for (qryit_->first(); !qryit_->eof(); qryit_->next()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  }
  for (std::int32_t it : itens) TControllerItLocacao::AlterarAbertoParaContrato(it, emissao);
  const std::int32_t cd = codigo();
  reabrir();
  reports::TfrmPrint::print(198, "where locacao.cdlocacao=" + std::to_string(cd));
}

void Tfrmlocacao::actDevolverExecute() {
  if (qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  TlocacaodevolucaoList devolucoes;
  if (!TfrmdlglocacaoDevolucao::DialogoDevolucao(flagTipo("bodiaria") == "S", flagTipo("bovlunitariozerado") == "S",
                                                 flagTipo("bodiamenos") == "S", devolucoes, itens, this))
    return;
  // The stored state first: a print that fails leaves the screen showing it.
  reabrir();
  if (!devolucoes.empty()) {
    std::string codigos;
    for (const auto& d : devolucoes.items) codigos += (codigos.empty() ? "" : ",") + std::to_string(d->cdlocacaodevolucao);
    reports::TfrmPrint::print(536, "where locacaodevolucao.cdlocacaodevolucao in (" + codigos + ")");
  }
}

void Tfrmlocacao::actRenovarExecute() {
  if (qry_->editing()) return;
  const std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) return;
  const auto dias = session().interaction().askText("Renovar", "Informe o número de dias", false);
  if (!dias || dias->empty()) return;
  const double d = static_cast<double>(core::parseInt64(*dias));
  if (d <= 0) return;
  const std::string diaria = flagTipo("bodiaria");
  for (std::int32_t it : itens) TControllerItLocacao::renovar(diaria, it, qry_->field("dtemissao").asDate(), d);
  reabrir();
}

void Tfrmlocacao::actDesfazerRenovacaoExecute() {
  if (qry_->editing()) return;
  const std::vector<std::int32_t> itens = itensSelecionados();
  for (std::int32_t it : itens) TControllerItLocacao::DesfazerRenovacao(it);
  if (!itens.empty()) reabrir();
}

void Tfrmlocacao::actReabrirExecute() {
  if (qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  for (std::int32_t it : itens) TControllerItLocacao::Reabrir(it);
  reabrir();
}

void Tfrmlocacao::actCopiarExecute() {
  if (qry_->editing() || codigo() <= 0) return;
  const std::int32_t nova = TControllerLocacao::Copiar(codigo());
  if (nova != 0) Abrir(nova);
}

bool Tfrmlocacao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmlocacao::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Locação"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::services::view
