#include "services/rental/view/tplocacao.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "services/rental/controller/tplocacao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

const std::vector<Linha>& linhas() {
  static const std::vector<Linha> l = {
      {"boacessorio", "Acessório", Tipo::Marca, 0, nullptr},
      {"bodiamenos", "Considerar 1 dia a menos no período", Tipo::Marca, 0, nullptr},
      {"bodtprevista", "Data Prevista", Tipo::Marca, 0, nullptr},
      {"bonmacessorio", "Digitar nome do acessório", Tipo::Marca, 0, nullptr},
      {"boentregaparcial", "Entrega Parcial", Tipo::Marca, 0, nullptr},
      {"boentregue", "Entregue", Tipo::Marca, 0, nullptr},
      {nullptr, "Equipamento", Tipo::Grupo, 0, nullptr},
      {"boassociarfuncionariotroca", "Associar funcionário logado na troca do equipamento", Tipo::Marca, 0, nullptr},
      {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
      {"bousuarioentregue", "Exibir somente funcionários que são usuários do sistema no campo Entregue", Tipo::Marca,
       0, nullptr},
      {"bonurevisao", "Gerar Nº Revisão", Tipo::Marca, 0, nullptr},
      {"nudias", "Nº dia(s)", Tipo::Inteiro, 0, nullptr},
      {"nudiainicial", "Nº dia(s) início locação", Tipo::Inteiro, 0, nullptr},
      {"dsobservacao", "Observação", Tipo::Texto, 0, nullptr},
      {"booperador", "Operador", Tipo::Marca, 0, nullptr},
      {"boperiodicidade", "Periodicidade", Tipo::Marca, 0, nullptr},
      {"cdtpcliente", "Permitir cliente com o tipo", Tipo::Lista, 0, "tpcliente"},
      {"cdproduto", "Produto", Tipo::Lista, 0, "produto"},
      {"borecebido", "Recebido", Tipo::Marca, 0, nullptr},
      {"borenovarcontrato", "Renovar Contrato", Tipo::Marca, 0, nullptr},
      {"borepresentante", "Representante", Tipo::Marca, 0, nullptr},
      {"bovlunitariozerado", "Valor unitário zerado no item da Locação", Tipo::Marca, 0, nullptr},
      {"bodiaria", "Valor Unitário - Calcular como diária", Tipo::Marca, 0, nullptr},
  };
  return l;
}

}  // namespace

Tfrmtplocacao*& Tfrmtplocacao::ativo() {
  static Tfrmtplocacao* f = nullptr;
  return f;
}

Tfrmtplocacao::Tfrmtplocacao(QWidget* owner) : RecordFormWindow(owner, "frmtplocacao", "Tipo Locação") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TPLOCACAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPLOCACAO=:CDTPLOCACAO");
  qry_->setUpdateTable("tplocacao");

  const Cabecalho cab = criarCabecalho("Tipo Locação");
  QWidget* nome = campo(*qry_, "nmtplocacao", this, true);
  nome->setObjectName("edtnmtplocacao");
  nome->setMinimumWidth(320);
  auto* rotulo = new QLabel("Nome", this);
  rotulo->setBuddy(nome);
  cab.grade->addWidget(rotulo, 1, 2);
  cab.grade->addWidget(nome, 1, 3);
  cab.grade->setColumnStretch(3, 1);
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), nome}) widgets::installFocusColors(w);

  ui::TRegistro& reg = criarControlador("tplocacao", "Tipo Locação", "o", *qry_);
  reg.setControleNome("edtnmtplocacao");
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("tplocacao", "Tipo Locação", "cd", &tela(), "edtcodigo", ds, pendente, "edtnmtplocacao");
    controlador().codigoinsercao = pendente;
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDTPLOCACAO", std::int64_t{-1});
  qry_->open();
  qry_->onChange("nmtplocacao", [this](db::Field& f) {
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromStdString("Tipo Locação " + qry_->field("cdtplocacao").asString() + " - " +
                                          f.asString()));
  });

  grade_ = new widgets::VerticalGrid(*qry_, ui::view::colunasConfig(linhas()), this);
  grade_->setObjectName("vgd");
  grade_->setInteraction(&session().interaction());
  raiz()->addWidget(grade_, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actcopiarExecute(); }); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmtplocacao::~Tfrmtplocacao() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmtplocacao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmtplocacao::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Tipo Locação"));
  edtcodigo()->setFocus();
}

void Tfrmtplocacao::actSalvarExecute() {
  if (QWidget* w = findChild<QWidget*>("edtnmtplocacao")) w->setFocus();
  if (controlador().Salvar(true)) edtcodigo()->setFocus();
}

void Tfrmtplocacao::actcopiarExecute() {
  if (qry_->editing() || !qry_->active() || qry_->isEmpty()) return;
  const std::int32_t novo = TControllerTpLocacao::Copiar(qry_->field("cdtplocacao").asInteger());
  if (novo != 0) Abrir(novo);
}

}  // namespace orvane::services::view
