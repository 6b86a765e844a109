/*
 * Runs the modal vehicle search on the family base and returns the chosen code. The constructor
 * lays out the criteria and adds a wheel-type combo of its own, LerCriterios copies the typed
 * values into the model, and the base does the searching. Typing a plate searches in parallel,
 * which the destructor has to stop. The municipality list is shared with other screens: leaving
 * "UF" filters it, and Localizar removes that filter once the dialog has closed.
 */
#include "ui/search/view/localizar_veiculo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "persistence/orm/tabela.h"
#include "platform/db/query.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_cliente_p.h"

namespace orvane::ui::view {

using localizar_pessoa::coluna;

namespace {

std::unique_ptr<TLocalizarVeiculo> novoModelo() {
  return std::make_unique<TLocalizarVeiculo>(persistence::session().confire());
}

}  // namespace

TfrmLocalizarVeiculo::TfrmLocalizarVeiculo(QWidget* parent)
    : TfrmLocalizarVeiculo(novoModelo(), parent) {}

// The base takes its reference before the move; the model keeps its address, so the reference
// stays good.
TfrmLocalizarVeiculo::TfrmLocalizarVeiculo(std::unique_ptr<TLocalizarVeiculo> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Veículo"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarVeiculo");
  ckballrecords()->hide();
  AdicionarCodigo("Transportadora", "transportadora");
  AdicionarLookup("Tipo", "cdtpveiculo", "nmtpveiculo", {}, {}, true);
  AdicionarLookup("Status", "cdstveiculo", "nmstveiculo", {}, {}, true);
  AdicionarLookup("Marca", "cdmarca", "nmmarca", {}, {}, true);
  AdicionarLookup("Cor", "cdcor", "nmcor", {}, {}, true);
  AdicionarLookup("UF", "cduf", "sguf");
  AdicionarLookup(QString::fromUtf8("Município"), "cdmunicipio", "nmmunicipio");
  // The vehicles answer as the plate is typed, off the screen thread (a newer
  // keystroke breaks off an older search); an emptied plate leaves the rows.
  QLineEdit* placa = AdicionarTexto("Placa", "edtnuplaca");
  // Connected to textEdited, so a plate set or cleared from code does not start a search.
  connect(placa, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!t.trimmed().isEmpty()) LocalizarParalelo();
  });
  AdicionarTexto("Chassi", "edtnuchassi");
  // "Tipo Rod" (after the family's criteria): the wheel types, keyed by their two-character code.
  auto* rod = new QComboBox(this);
  rod->setObjectName("cbxcdctetprodado");
  // The blank entry at index 0 means "any wheel type"; LerCriterios relies on it being there.
  rod->addItem(QString(), QString());
  // Without a session or without the table the combo keeps just its blank entry, and the criterion
  // stays empty.
  if (persistence::hasSession() && persistence::session().tabelas().indiceNome("ctetprodado") >= 0) {
    platform::db::Query q(persistence::session().confire());
    q.setSql("select cdctetprodado, nmctetprodado from ctetprodado order by cdctetprodado");
    q.open();
    // The name is shown and the code kept as text data, so a code such as "01" does not lose its
    // zero.
    for (; !q.eof(); q.next())
      rod->addItem(QString::fromStdString(q.field("nmctetprodado").asString()),
                   QString::fromStdString(q.field("cdctetprodado").asString()));
  }
  auto* lblRod = new QLabel("Tipo Rod", this);
  lblRod->setBuddy(rod);
  // Taken before the widgets are added, so that label and combo share the first free row.
  const int linha = painelCriterios()->rowCount();
  painelCriterios()->addWidget(lblRod, linha, 0);
  painelCriterios()->addWidget(rod, linha, 1, 1, 2);
  ObservarControle(rod);
  DefinirColunas({coluna("CDVEICULO", "Código"), coluna("NMTRANSPORTADORA", "Transportadora"),
                  coluna("NUPLACA", "Placa"), coluna("NMSTVEICULO", "Status"), coluna("NMTPVEICULO", "Tipo"),
                  coluna("NUCHASSI", "Chassi"), coluna("NMMARCA", "Marca"), coluna("NMCOR", "Cor"),
                  coluna("SGUF", "UF"), coluna("NMMUNICIPIO", "Município")});
  // Stays null when the module, the session or the table is absent; the code that filters the list
  // tests for that.
  if (persistence::hasDtmmain() && persistence::hasSession() &&
      persistence::session().tabelas().indiceNome("municipio") >= 0)
    municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
  if (auto* uf = findChild<QComboBox*>("cbxcduf")) uf->installEventFilter(this);
}

// The parallel search works with modelo_, which is destroyed right after this body, so it is
// stopped here.
TfrmLocalizarVeiculo::~TfrmLocalizarVeiculo() { PararParalelo(); }

std::int64_t TfrmLocalizarVeiculo::Localizar() {
  // The search of an earlier use runs again with its criteria as they stand.
  if (modelo_->query().active()) btnFindClick();
  const std::int64_t codigo = Executar();
  // Done whether or not a vehicle was chosen, as the filter would otherwise stay on the shared
  // list.
  if (municipios_) municipios_->setFiltered(false);
  return codigo;
}

// The name is checked before the cast, which holds because "cbxcduf" is a combo box. The list is
// filtered first and the municipality combo refilled from it after that; the event still goes on
// to the base.
bool TfrmLocalizarVeiculo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched->objectName() == "cbxcduf" && municipios_) {
    auto* uf = static_cast<QComboBox*>(watched);
    // An empty "UF" leaves the list as it is.
    if (uf->currentData().toLongLong() != 0)
      acao(this, [this, uf] {
        persistence::Tdtmmain::Municipio_Filtro_(uf->currentData().toLongLong(), *municipios_);
        if (auto* m = findChild<QComboBox*>("cbxcdmunicipio")) PreencherLookup(m);
      });
  }
  return TfrmLocalizarBase::eventFilter(watched, event);
}

// Finds the edits by object name; one that is not found gives an empty criterion, so the names
// must match those set in the constructor.
void TfrmLocalizarVeiculo::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(nome);
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  TLocalizarVeiculo::Textos& t = modelo_->textos;
  t.cdtransportadora = texto("edtcdtransportadora");
  t.nuplaca = texto("edtnuplaca");
  t.nuchassi = texto("edtnuchassi");
  const auto* rod = findChild<QComboBox*>("cbxcdctetprodado");
  // Index 0 is the blank entry and -1 no selection; both give an empty code, which leaves the
  // wheel type out.
  t.cdctetprodado = rod && rod->currentIndex() > 0 ? rod->currentData().toString().toStdString() : std::string();
}

std::int64_t LocalizarVeiculo() { return TfrmLocalizarBase::Instancia<TfrmLocalizarVeiculo>().Localizar(); }

}  // namespace orvane::ui::view
