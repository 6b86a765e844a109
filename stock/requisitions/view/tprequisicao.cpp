/*
 * Builds the edit form for one requisition type, its controls bound to one query keyed by company
 * and type code. The constructor lays out the controls, creates the record controller, opens the
 * query with code -1 and attaches the callbacks for new records, posting and the caption. Opening
 * a record goes through the controller, and a copy ends in the same Abrir call.
 */
#include "stock/requisitions/view/tprequisicao.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "stock/requisitions/model/requisicao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace orvane::stock::view {

namespace db = platform::db;
using namespace ui::view::registro;

// Returning a reference to the static pointer lets the constructor and destructor assign the slot
// through the call itself.
Tfrmtprequisicao*& Tfrmtprequisicao::ativo() {
  static Tfrmtprequisicao* f = nullptr;
  return f;
}

Tfrmtprequisicao::Tfrmtprequisicao(QWidget* owner)
    : RecordFormWindow(owner, "frmtprequisicao", "Tipo Requisição Material") {
  // Only a form that finds the slot empty takes it; a second one leaves it alone, and the
  // destructor clears it only for its holder.
  if (!ativo()) ativo() = this;
  qry_ = std::make_unique<db::Query>(persistence::session().confire());
  qry_->setSql("SELECT * FROM tprequisicao WHERE CDEMPRESA=:CDEMPRESA AND CDtprequisicao=:CDtprequisicao");
  qry_->setUpdateTable("tprequisicao");

  criarOpcoes({});
  QAction* copiar = barraRegistro()->addAction("Copiar");
  copiar->setObjectName("actcopiar");
  addAction(copiar);
  const Cabecalho cab = criarCabecalho("Tipo Requisição Material");
  auto* nome = new QLabel("Nome", this);
  QWidget* edtnome = campo(*qry_, "nmtprequisicao", this);
  nome->setBuddy(edtnome);
  cab.grade->addWidget(nome, 1, 2);
  cab.grade->addWidget(edtnome, 1, 3, 1, 3);

  // The flags as rows of caption and check box; the item rows under "Item".
  auto* caixa = new QGroupBox(this);
  caixa->setObjectName("grdtprequisicao");
  auto* g = new QGridLayout(caixa);
  int linha = 0;
  // linha is captured by reference, so the order of the calls is the order on screen: the first
  // flag lands in row 0, the next in row 1. Column 0 stays free for captions.
  auto flag = [&](const char* texto, const char* coluna) {
    g->addWidget(marca(*qry_, coluna, texto, caixa), linha++, 1);
  };
  flag("Centro de Custo Obrigatório", "bocntcustoobrigatorio");
  flag("Data Prevista", "bodtprevista");
  flag("Obrigatório", "bodtprevistaobrigatorio");
  flag("Digitar aplicação", "boaplicacaodigitar");
  auto* evento = new QLabel("Evento Email", caixa);
  QWidget* cbxevento = lookup(*qry_, "cdeventoemail", "eventoemail", caixa);
  evento->setBuddy(cbxevento);
  g->addWidget(evento, linha, 0);
  g->addWidget(cbxevento, linha++, 1);
  flag("Plano de contas - Obrigatório", "boplcontaobrigatorio");
  auto* item = new QLabel("Item", caixa);
  g->addWidget(item, linha++, 0);
  flag("Exibir somente produtos que possuem estoque no Localizar Produto", "boprodutoestoque");
  flag("Quantidade de Peça - Obrigatório para produto dimensional", "boqtpecaobrigatoriodimensional");
  g->setRowStretch(linha, 1);  // the rows at the top, the free space below them
  raiz()->addWidget(caixa, 1);

  ui::TRegistro& reg = criarControlador("tprequisicao", "Tipo Requisição Material", "o", *qry_);
  qry_->setParam("CDEMPRESA", persistence::session().cdempresa());
  qry_->setParam("CDTPREQUISICAO", std::int64_t{-1});
  qry_->open();
  qry_->onNewRecord = [this](db::Dataset& ds) {
    // pendente carries codigoinsercao into NewRecord and back, so a value changed there reaches
    // the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("tprequisicao", "Tipo Requisição Material", "cd", &tela(), "edtcodigo", ds, pendente,
                             "nmtprequisicao");
    controlador().codigoinsercao = pendente;
  };
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qry_->onValidate("nmtprequisicao", [this](db::Field& f) {
    // With code 12 and name Consumo the caption reads "Tipo Requisição Material 12 - Consumo";
    // without the label the validation changes nothing.
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromUtf8(("Tipo Requisição Material " + qry_->field("cdtprequisicao").asString() +
                                      " - " + f.asString())
                                         .c_str()));
  });
  (void)reg;
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
  ligarAcoes([this] {
    if (controlador().Salvar(true)) edtcodigo()->setFocus();
  });
  // Every run of the form's actions goes to the usage log.
  registrarUso(this);
  concluir();
}

Tfrmtprequisicao::~Tfrmtprequisicao() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmtprequisicao::Abrir(std::int32_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmtprequisicao::actCopiarExecute() {
  // Copying needs a loaded row with no edit in progress. A result of 0 from CopiarTpRequisicao
  // leaves the current record on screen.
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int32_t novo = CopiarTpRequisicao(qry_->field("cdtprequisicao").asInteger());
  if (novo != 0) Abrir(novo);
}

void Tfrmtprequisicao::aoMostrar() {
  // Showing the form puts back the bare title, dropping any code and name a validation had
  // written.
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText("Tipo Requisição Material");
}

}  // namespace orvane::stock::view
