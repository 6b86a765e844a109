#include "finance/titles/instalments/view/form_plano.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"

namespace orvane::finance::view {

namespace db = platform::db;
using core::Currency;

TfrmPlanoTitulos::TfrmPlanoTitulos(QWidget* owner, const char* nome, const char* titulo, const char* chave,
                                   const char* valorSaida)
    : RecordFormWindow(owner, nome, titulo), chave_(chave), valorSaida_(valorSaida) {}

void TfrmPlanoTitulos::montarRegistro(QTabWidget* pgc, const char* tabela, const char* exibe, const char* artigo) {
  auto* obs = new QWidget(pgc);
  obs->setObjectName("tbsobservacao");
  pgc->addTab(obs, QStringLiteral("Observação"));
  (new QVBoxLayout(obs))->addWidget(ui::view::registro::memo(*qry_, "dsobservacao", obs));

  ui::TRegistro& reg = criarControlador(tabela, exibe, artigo, *qry_);
  qry_->setParam("CDEMPRESA", persistence::session().cdempresa());
  qry_->setParam(core::upperAscii(std::string("cd") + tabela), std::int64_t{-1});
  qry_->open();
  abrirDetalhes(-1);
  regrasDetalhes();
  reg.setSchemaAdapter({qry_.get(), qryentrada_.get(), qrysaida_.get()});
  reg.setRegrasForm([this] { atualizarAcoes(); });
}

void TfrmPlanoTitulos::novoPlano(db::Dataset& ds, const char* tabela, const char* exibe) {
  std::int64_t pendente = controlador().codigoinsercao;
  ui::TRegistro::NewRecord(tabela, exibe, "cd", &tela(), "edtcodigo", ds, pendente);
  controlador().codigoinsercao = pendente;
  formplano::SemValidar s(validar_);
  ds.field(std::string("cdst") + tabela).setInt64(persistence::XRegistro::Codigo_status_novo(tabela));
  ds.field("dtemissao").setDate(core::Date(persistence::session().serverTimestamp()));
}

bool TfrmPlanoTitulos::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

std::int64_t TfrmPlanoTitulos::codigoAtual() const {
  return qry_->active() && (qry_->editing() || !qry_->isEmpty()) ? formplano::inteiro(*qry_, chave_) : 0;
}

void TfrmPlanoTitulos::AtualizarTotais() {
  if (!qry_->editing()) return;
  formplano::SemValidar s(validar_);
  const Currency entrada = formplano::soma(*qryentrada_, "vltotal");
  qry_->field("vlentrada").setCurrency(entrada);
  qry_->field("vltotal").setCurrency(entrada + formplano::valor(*qry_, "vljuros") + formplano::valor(*qry_, "vlacrescimo") -
                                     formplano::valor(*qry_, "vldesconto"));
  qry_->field("vlsaida").setCurrency(formplano::soma(*qrysaida_, valorSaida_));
}

void TfrmPlanoTitulos::actSalvarExecute() {
  for (db::Query* q : {qryentrada_.get(), qrysaida_.get()}) q->checkBrowseMode();
  AtualizarTotais();
  controlador().Salvar(true);
}

bool TfrmPlanoTitulos::limparSaidas() {
  if (!qry_->editing()) return false;
  for (db::Query* q : {qryentrada_.get(), qrysaida_.get()}) q->checkBrowseMode();
  while (!qrysaida_->isEmpty()) {
    qrysaida_->first();
    qrysaida_->deleteRecord();
  }
  AtualizarTotais();
  return true;
}

void TfrmPlanoTitulos::mostrarAcoesPlano(bool processar, bool desfazer, bool desfazerHabilitado) {
  actprocessar_->setVisible(processar);
  actprocessar_->setEnabled(processar);
  // Undo is offered only while it can run: once a new title is settled it is hidden.
  actdesfazer_->setVisible(desfazer && desfazerHabilitado);
  actdesfazer_->setEnabled(desfazer && desfazerHabilitado);
}

}  // namespace orvane::finance::view
