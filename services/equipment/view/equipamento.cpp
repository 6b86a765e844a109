#include "services/equipment/view/equipamento.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

#include "core/errors.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "messaging/email/view/texto_rico.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "services/equipment/controller/equipamento.h"
#include "services/equipment/model/equipamento.h"
#include "ui/dialogs/view/dialogo.h"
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

// The type flag ("S" shows) of each group of columns.
struct Regra {
  const char* flag;
  std::vector<const char*> colunas;
};
const std::vector<Regra>& regras() {
  static const std::vector<Regra> r = {
      {"botpequipamento2", {"cdtpequipamento2"}},
      {"bonuplaca", {"nuplaca"}},
      {"bocliente", {"cdcliente"}},
      {"boqtitem", {"qtitem", "qtsaldo"}},
      {"bocor", {"cdcor"}},
      {"bonuserie", {"nuserie"}},
      {"bonupatrimonio", {"nupatrimonio"}},
      {"bonuano", {"nuano"}},
      {"botpvoltagem", {"cdtpvoltagem"}},
      {"bomarca", {"cdmarca"}},
      {"bomodelo", {"cdmodelo"}},
      {"boproduto", {"cdproduto"}},
      {"bovlequipamento", {"vlequipamento"}},
      {"bovlhora", {"vlhora"}},
      {"bopertenceempresa", {"bopertenceempresa"}},
      {"bocntcusto", {"nucntcusto"}},
      {"bonuinventario", {"nuinventario"}},
      {"bonuportariainmetro", {"nuportariainmetro"}},
      {"boautorizadafornecedor", {"cdfornecedor"}},
      {"boautorizadanf", {"nunf"}},
      {"boautorizadavlcompra", {"vlcompra"}},
      {"boautorizadadtcompra", {"dtcompra"}},
      {"boautorizadacertificadogarantia", {"nucertificadogarantia"}},
      {"boautorizadarevendedor", {"nmrevendedor"}},
      {"boautorizadadtfabricacao", {"dtfabricacao"}},
      {"boautorizadacdfabricacao", {"cdfabricacao"}},
  };
  return r;
}

std::string empresa(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

}  // namespace

Tfrmequipamento*& Tfrmequipamento::ativo() {
  static Tfrmequipamento* f = nullptr;
  return f;
}

Tfrmequipamento::Tfrmequipamento(QWidget* owner)
    : RecordFormWindow(owner, "frmequipamento", "Equipamento"), controller_(std::make_unique<TControllerEquipamento>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM EQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDEQUIPAMENTO=:CDEQUIPAMENTO");
  qry_->setUpdateTable("equipamento");
  qryconsulta_ = std::make_unique<db::Query>(con);

  criarOpcoes({{"Ajustar Saldo", "actajustarsaldo", [this] { actAjustarSaldoExecute(); }}});
  const Cabecalho cab = criarCabecalho("Equipamento");
  auto rotulo = [&](QGridLayout* g, const char* texto, const char* coluna, QWidget* w, int linha, int col,
                    int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, linha, col);
    g->addWidget(w, linha, col + 1, 1, colunas);
    controles_[coluna] = w;
  };
  rotulo(cab.grade, "Nome", "nmequipamento", campo(*qry_, "nmequipamento", this, true), 1, 2, 3);
  rotulo(cab.grade, "Tipo", "cdtpequipamento", lookup(*qry_, "cdtpequipamento", "tpequipamento", this), 2, 0, 3);
  rotulo(cab.grade, "Status", "cdstequipamento", lookup(*qry_, "cdstequipamento", "stequipamento", this), 2, 4);
  cab.grade->setColumnStretch(3, 2);

  QTabWidget* pgc = criarPaginas();
  auto pagina = [&](const char* nome, const char* titulo) {
    auto* p = new QWidget(pgc);
    p->setObjectName(nome);
    pgc->addTab(p, QString::fromUtf8(titulo));
    return p;
  };
  QWidget* cadastro = pagina("tbscadastro", "Cadastro");
  auto* g = new QGridLayout(cadastro);
  const std::string serie = empresa("equipamentonuserienome");
  const std::string patrimonio = empresa("equipamentonupatrimonionome");
  struct Campo {
    const char* texto;
    const char* coluna;
    QWidget* w;
  };
  const std::vector<Campo> campos = {
      {"Marca", "cdmarca", lookup(*qry_, "cdmarca", "marca", cadastro)},
      {"Modelo", "cdmodelo", lookup(*qry_, "cdmodelo", "modelo", cadastro)},
      {"Cor", "cdcor", lookup(*qry_, "cdcor", "cor", cadastro)},
      {"Voltagem", "cdtpvoltagem", lookup(*qry_, "cdtpvoltagem", "tpvoltagem", cadastro)},
      {"Tipo Equipamento 2", "cdtpequipamento2", lookup(*qry_, "cdtpequipamento2", "tpequipamento2", cadastro)},
      {"Ano", "nuano", campo(*qry_, "nuano", cadastro)},
      {serie.empty() ? "Nº Série" : serie.c_str(), "nuserie", campo(*qry_, "nuserie", cadastro)},
      {patrimonio.empty() ? "Nº Patrimônio" : patrimonio.c_str(), "nupatrimonio", campo(*qry_, "nupatrimonio", cadastro)},
      {"Nº Placa", "nuplaca", campo(*qry_, "nuplaca", cadastro)},
      {"Nº Portaria Inmetro", "nuportariainmetro", campo(*qry_, "nuportariainmetro", cadastro)},
      {"Nº Inventário", "nuinventario", campo(*qry_, "nuinventario", cadastro)},
      {"Valor", "vlequipamento", campo(*qry_, "vlequipamento", cadastro)},
      {"Valor Máquina/Hora", "vlhora", campo(*qry_, "vlhora", cadastro)},
      {"Produto", "cdproduto", codigoBusca(*qry_, "cdproduto", cadastro, buscaTabela(*qry_, "produto"))},
      {"Cliente", "cdcliente", codigoBusca(*qry_, "cdcliente", cadastro, buscaTabela(*qry_, "cliente"))},
      {"Centro Custo", "nucntcusto", campo(*qry_, "nucntcusto", cadastro)},
      {"Quantidade", "qtitem", campo(*qry_, "qtitem", cadastro)},
      {"Saldo", "qtsaldo", campo(*qry_, "qtsaldo", cadastro)},
  };
  for (std::size_t i = 0; i < campos.size(); ++i)
    rotulo(g, campos[i].texto, campos[i].coluna, campos[i].w, static_cast<int>(i / 3), static_cast<int>(i % 3) * 2);
  controles_["qtsaldo"]->setEnabled(false);
  QWidget* pertence = marca(*qry_, "bopertenceempresa", "Pertence Empresa", cadastro);
  g->addWidget(pertence, static_cast<int>(campos.size() / 3) + 1, 1);
  controles_["bopertenceempresa"] = pertence;
  g->setRowStretch(static_cast<int>(campos.size() / 3) + 2, 1);

  QWidget* autorizada = pagina("tbsautorizada", "Autorizada");
  auto* ga = new QGridLayout(autorizada);
  const std::vector<Campo> aut = {
      {"Fornecedor", "cdfornecedor", codigoBusca(*qry_, "cdfornecedor", autorizada, buscaTabela(*qry_, "fornecedor"))},
      {"Nota Fiscal", "nunf", campo(*qry_, "nunf", autorizada)},
      {"Valor Compra", "vlcompra", campo(*qry_, "vlcompra", autorizada)},
      {"Data Compra", "dtcompra", dataEdit(*qry_, "dtcompra", autorizada)},
      {"Nº Certificado Garantia", "nucertificadogarantia", campo(*qry_, "nucertificadogarantia", autorizada)},
      {"Revendedor", "nmrevendedor", campo(*qry_, "nmrevendedor", autorizada)},
      {"Data Fabricação", "dtfabricacao", dataEdit(*qry_, "dtfabricacao", autorizada)},
      {"Código Fabricação", "cdfabricacao", campo(*qry_, "cdfabricacao", autorizada)},
  };
  for (std::size_t i = 0; i < aut.size(); ++i)
    rotulo(ga, aut[i].texto, aut[i].coluna, aut[i].w, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2);
  ga->setRowStretch(static_cast<int>(aut.size() / 2) + 1, 1);

  QWidget* justificativa = pagina("tbsjustificativa", "Justificativa de Mudança de Status");
  (new QVBoxLayout(justificativa))->addWidget(memo(*qry_, "dsjustificativastatus", justificativa));
  QWidget* observacao = pagina("tbsobservacao", "Observação");
  // The notes are rich text, stored as RTF.
  auto* notas = new messaging::view::DbTextoRico(*qry_, "dsobservacao", observacao);
  (new QVBoxLayout(observacao))->addWidget(notas);
  controles_["dsobservacao"] = notas;
  QWidget* consulta = pagina("tbsconsulta", "Consulta");
  {
    auto* l = new QVBoxLayout(consulta);
    auto* barra = new QToolBar(consulta);
    barra->setObjectName("tbrconsulta");
    for (const Consulta& c : consultas()) {
      auto* a = new QAction(QString::fromUtf8(c.texto), this);
      a->setObjectName(c.nome);
      a->setCheckable(true);
      barra->addAction(a);
      const std::string nome = c.nome;
      // At most one view is down; pressing the one that is down raises it.
      connect(a, &QAction::triggered, this, [this, nome](bool on) {
        ui::view::acao(this, [this, nome, on] { AbrirConsulta(on ? nome : std::string()); });
      });
    }
    l->addWidget(barra);
    qryconsulta_->setParam("CDEMPRESA", session().cdempresa());
    grdconsulta_ = new widgets::DataGrid(*qryconsulta_, consulta);
    grdconsulta_->setObjectName("grdconsulta");
    grdconsulta_->setReadOnly(true);
    grdconsulta_->setFooterVisible(true);
    grdconsulta_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle estilo) {
      if (campo != "qtsaldo" && campo != "qtdevolucao") return estilo;
      const double v = row.field(campo).isNull() ? 0 : row.field(campo).asDouble();
      if (v == 0) return estilo;
      estilo.bold = true;
      // Colours as the grid keeps them: 0x00BBGGRR.
      estilo.color = v < 0 ? 0x0000FFu : campo == "qtsaldo" ? 0xFF0000u : 0x008000u;
      return estilo;
    });
    l->addWidget(grdconsulta_, 1);
  }
  paginaVisivel("Consulta", empresa("bolocacao") == "S");

  ui::TRegistro& reg = criarControlador("equipamento", "Equipamento", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDEQUIPAMENTO", std::int64_t{-1});
  qry_->open();
  qry_->setRequired("nmequipamento", false);
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("equipamento", "Equipamento", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    ds.field("qtitem").setInt64(1);
    ds.field("qtsaldo").setInt64(1);
    ds.field("bopertenceempresa").setString("N");
    ds.field("cdstequipamento").setInt64(
        TGetSQL::getInt("select first 1 cdstequipamento from stequipamento where cdempresa = :e and bonovo = 'S' order by "
                        "cdstequipamento",
                        {{"e", session().cdempresa()}}));
    qtitemAntigo_ = 1;
    controller_->NovoRegistro();
  };
  qry_->afterScroll = [this](db::Dataset& ds) {
    if (ds.state() == db::Dataset::State::Insert) return;
    const std::int64_t cd = ds.isEmpty() || nulo(ds, "cdequipamento") ? -1 : ds.field("cdequipamento").asInt64();
    if (cd > 0) controller_->dado().Select(ds);
    qtitemAntigo_ = ds.isEmpty() ? 0 : ds.field("qtitem").asInteger();
    ConfigurarTipoEquipamento(ds.isEmpty() ? 0 : ds.field("cdtpequipamento").asInteger());
    (void)cd;
    AbrirConsulta(consultaAtual_);
  };
  qry_->onValidate("cdtpequipamento", [this](db::Field& f) {
    if (f.isNull()) return;
    masterdata::Ttpequipamento t;
    if (!t.Select(session().cdempresa(), f.asInt64()))
      throw core::ValidationError("Código " + f.asString() + " do tipo de equipamento inexistente.",
                                  "cdtpequipamento");
    if (t.boativar == "N")
      throw core::ValidationError("Tipo de equipamento " + f.asString() + " - " + t.nmtpequipamento +
                                      "está desativado.",
                                  "cdtpequipamento");
    ConfigurarTipoEquipamento(f.asInteger());
  });
  qry_->onValidate("qtitem", [this](db::Field& f) {
    const std::int32_t novo = f.isNull() ? 0 : f.asInteger();
    const std::int32_t saldo = qry_->field("qtsaldo").asInteger();
    qry_->field("qtsaldo").setInt64(TControllerEquipamento::SaldoParaQuantidade(qtitemAntigo_, saldo, novo));
    qtitemAntigo_ = novo;
  });
  qry_->beforePost = [this](db::Dataset& ds) {
    masterdata::Ttpequipamento t;
    if (!nulo(ds, "cdtpequipamento")) t.Select(session().cdempresa(), ds.field("cdtpequipamento").asInt64());
    if (t.bonuserie == "S" && t.bonuserieo == "S" && nulo(ds, "nuserie"))
      throw core::ValidationError("Numero de Serie obrigatorio!", "nuserie");
    if (t.bonuserieduplicado != "S" && !nulo(ds, "nuserie")) {
      const std::int64_t outro = TGetSQL::getInt(
          "select first 1 cdequipamento from equipamento where cdempresa = :e and nuserie = :s and cdequipamento <> :c",
          {{"e", session().cdempresa()}, {"s", ds.field("nuserie").asString()},
           {"c", nulo(ds, "cdequipamento") ? std::int64_t{0} : ds.field("cdequipamento").asInt64()}});
      if (outro != 0)
        throw core::ValidationError("Número de série duplicado com o equipamento " + std::to_string(outro) + ".",
                                    "nuserie");
    }
    if (t.bonupatrimonio == "S" && t.bonupatrimonioo == "S" && nulo(ds, "nupatrimonio"))
      throw core::ValidationError("Numero do Patrimônio obrigatorio!", "nupatrimonio");
    if (nulo(ds, "cdtpequipamento")) throw core::ValidationError("Tipo de Equipamento obrigatorio!", "cdtpequipamento");
    if (nulo(ds, "nmequipamento")) ds.field("nmequipamento").setString(ds.field("nuserie").asString());
    ui::TRegistro::set_update(ds);
  };
  (void)reg;
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmequipamento::~Tfrmequipamento() {
  if (ativo() == this) ativo() = nullptr;
}

QWidget* Tfrmequipamento::controle(const std::string& coluna) const {
  auto it = controles_.find(coluna);
  return it == controles_.end() ? nullptr : it->second;
}

void Tfrmequipamento::ConfigurarTipoEquipamento(std::int32_t cdtpequipamento) {
  masterdata::Ttpequipamento t;
  if (cdtpequipamento != 0) t.Select(session().cdempresa(), cdtpequipamento);
  const auto sim = [](const std::string& v) { return v == "S"; };
  for (const Regra& r : regras()) {
    const persistence::Column* c = t.meta().find(r.flag);
    const bool mostrar = c && sim(t.GetValueString(*c));
    for (const char* coluna : r.colunas)
      if (QWidget* w = controle(coluna)) mostrarCampo(w, mostrar);
  }
  paginaVisivel("Autorizada", sim(t.boautorizada));
  paginaVisivel("Justificativa de Mudança de Status", sim(t.bojustificativastatus));
}

const std::vector<Tfrmequipamento::Consulta>& Tfrmequipamento::consultas() {
  static const std::vector<Consulta> lista = {
      {"actconsultalocacao", "Locação",
       "SELECT I.CDLOCACAO, I.DTINICIO, I.DTPREVISTA, I.DTFINAL, L.CDCLIENTE, C.NMCLIENTE, S.NMSTITLOCACAO, "
       "T.NMTPLOCACAO, I.VLTOTAL AS VLLOCACAO, I.QTITEM, I.QTSALDO, (SELECT COALESCE(SUM(D.QTITEM), 0) FROM "
       "LOCACAODEVOLUCAO D WHERE D.CDEMPRESA=I.CDEMPRESA AND D.CDITLOCACAO=I.CDITLOCACAO) AS QTDEVOLUCAO "
       "FROM ITLOCACAO I JOIN LOCACAO L ON L.CDEMPRESA=I.CDEMPRESA AND L.CDLOCACAO=I.CDLOCACAO "
       "LEFT JOIN CLIENTE C ON C.CDEMPRESA=L.CDEMPRESA AND C.CDCLIENTE=L.CDCLIENTE "
       "LEFT JOIN STITLOCACAO S ON S.CDSTITLOCACAO=I.CDSTITLOCACAO "
       "LEFT JOIN TPLOCACAO T ON T.CDEMPRESA=L.CDEMPRESA AND T.CDTPLOCACAO=L.CDTPLOCACAO "
       "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDEQUIPAMENTO=:CDEQUIPAMENTO ORDER BY I.CDLOCACAO DESC",
       {{"cdlocacao", "Locação", false}, {"dtinicio", "Início", false}, {"dtprevista", "Previsão", false},
        {"dtfinal", "Final", false}, {"cdcliente", "Código", false}, {"nmcliente", "Cliente", false},
        {"nmstitlocacao", "Status", false}, {"nmtplocacao", "Tipo", false}, {"vllocacao", "Valor", true},
        {"qtitem", "Quantidade", true}, {"qtsaldo", "Saldo", true}, {"qtdevolucao", "Devolução", true}}},
      {"actconsultanotafiscal", "Nota Fiscal",
       "SELECT S.NUSAIDA, S.DTEMISSAO, I.CDLOCACAO, S.CDCLIENTE, C.NMCLIENTE, X.QTITEM, X.VLUNITARIO, X.VLTOTAL "
       "FROM ITLOCACAO I INNER JOIN ITSAIDA X ON X.CDEMPRESA=I.CDEMPRESA AND X.CDITLOCACAO=I.CDITLOCACAO "
       "LEFT JOIN SAIDA S ON S.CDEMPRESA=X.CDEMPRESA AND S.CDSAIDA=X.CDSAIDA "
       "LEFT JOIN CLIENTE C ON C.CDEMPRESA=S.CDEMPRESA AND C.CDCLIENTE=S.CDCLIENTE "
       "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDEQUIPAMENTO=:CDEQUIPAMENTO",
       {{"nusaida", "Nota Fiscal", false}, {"dtemissao", "Dt Emissão", false}, {"cdlocacao", "Cód Locação", false},
        {"cdcliente", "Cód Cliente", false}, {"nmcliente", "Nome Cliente", false}, {"qtitem", "Qtd", true},
        {"vlunitario", "Vl Unitário", false}, {"vltotal", "Vl Total", true}}},
  };
  return lista;
}

void Tfrmequipamento::AbrirConsulta(const std::string& nome) {
  consultaAtual_ = nome;
  for (const Consulta& c : consultas())
    if (QAction* a = findChild<QAction*>(QString::fromUtf8(c.nome))) a->setChecked(c.nome == nome);
  qryconsulta_->close();
  const bool temCodigo = qry_->active() && !qry_->isEmpty() && !nulo(*qry_, "cdequipamento");
  for (const Consulta& c : consultas()) {
    if (c.nome != nome || !temCodigo) continue;
    qryconsulta_->setSql(c.sql);
    qryconsulta_->setParam("CDEQUIPAMENTO", qry_->field("cdequipamento").asInt64());
    qryconsulta_->open();
    std::vector<widgets::Column> cols;
    for (const auto& [campo, titulo, soma] : c.colunas) {
      widgets::Column col = coluna(campo, titulo, true);
      if (soma) col.footer = widgets::Summary::Sum;
      cols.push_back(col);
    }
    grdconsulta_->setColumns(std::move(cols));
  }
}

bool Tfrmequipamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmequipamento::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (auto* notas = findChild<messaging::view::DbTextoRico*>()) notas->gravar();
  if (qry_->editing()) {
    controller_->tela().Select(*qry_);
    TControllerEquipamento::ValidarPatrimonio(controller_->tela());
  }
  if (!controlador().Salvar(true)) return;
  controller_->AtualizarQtitemEquipamento();
  controller_->dado().CopiarObjeto(controller_->tela());
  edtcodigo()->setFocus();
}

void Tfrmequipamento::actAjustarSaldoExecute() {
  if (qry_->editing() || !qry_->active() || qry_->isEmpty()) return;
  const std::int32_t cd = qry_->field("cdequipamento").asInteger();
  if (TModelEquipamento::AtualizarSaldo(cd)) Abrir(cd);
}

void Tfrmequipamento::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Equipamento"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::services::view
