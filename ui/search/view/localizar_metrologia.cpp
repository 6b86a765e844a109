/*
 * Searches metrology records by supplier, employee, status, dates and equipment, and adapts itself
 * to the equipment settings of the session's company. The constructor reads those settings, builds
 * every field and column, and lastly calls aplicarEquipamento to hide what the company doesn't
 * use. Type, model and brand each have a code edit beside a combo; the event filter keeps the two
 * in step when either loses the focus. The settings are held in equipamento_ for the life of the
 * form.
 */
#include "ui/search/view/localizar_metrologia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

widgets::Column colunaMetrologia(const char* campo, const std::string& caption) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  return c;
}

// The tables whose combo has a code edit beside it.
constexpr const char* kPares[] = {"tpequipamento", "modelo", "marca"};

}  // namespace

TfrmLocalizarMetrologia::TfrmLocalizarMetrologia(QWidget* parent)
    : TfrmLocalizarMetrologia(std::make_unique<TLocalizarMetrologia>(persistence::session().confire()), parent) {}

TfrmLocalizarMetrologia::TfrmLocalizarMetrologia(std::unique_ptr<TLocalizarMetrologia> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Metrologia"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarMetrologia");
  ckballrecords()->hide();
  // This has to come before the fields, because the company's own names for the serial and asset
  // numbers become their labels and column captions.
  equipamento_ = EquipamentoMetrologia::DaEmpresa(persistence::session().confire(), persistence::session().cdempresa());
  QGridLayout* g = painelCriterios();
  // The supplier, the status and the employee with the issue and forecast
  // dates above; the equipment and the other dates on their tabs.
  AdicionarCodigo(QStringLiteral("Fornecedor"), "fornecedor", {g, 0, 0});
  AdicionarLookup(QStringLiteral("Status"), "cdstmetrologia", "nmstmetrologia", {g, 1, 0});
  AdicionarCodigo(QString::fromUtf8("Funcionário"), "funcionario", {g, 2, 0});
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 0, 3});
  AdicionarPeriodo(QString::fromUtf8("Previsão"), "dtprevisao", {g, 1, 3});
  auto* pgc = new QTabWidget(this);
  pgc->setObjectName("pgccriterio");
  g->addWidget(pgc, 3, 0, 1, 7);
  auto novaAba = [pgc](const char* nome, const char* titulo) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
    auto* grade = new QGridLayout(w);
    grade->setColumnStretch(1, 1);
    return grade;
  };
  QGridLayout* e = novaAba("tbsequipamento", "Equipamento");
  // aplicarEquipamento needs this grid later to find the label to the left of a field and to move
  // lines about.
  equipamentos_ = e;
  AdicionarTexto(QString::fromStdString(equipamento_.nomeSerie), "edtnuserie", {e, 0, 0});
  AdicionarTexto(QString::fromStdString(equipamento_.nomePatrimonio), "edtnupatrimonio", {e, 1, 0});
  struct Par {
    const char* tabela;
    const char* rotulo;
    int linha;
  };
  for (Par p : {Par{"tpequipamento", "Tipo", 2}, Par{"modelo", "Modelo", 3}, Par{"marca", "Marca", 4}}) {
    const std::string t = p.tabela;
    // AdicionarLookup places the combo straight into the grid. It is then taken out and put with
    // its code edit inside a container that occupies the same cell.
    QComboBox* combo = AdicionarLookup(QString::fromUtf8(p.rotulo), "cd" + t, "nm" + t, {e, p.linha, 0}, {}, true);
    // The code edit before the combo, the two in the place of one control.
    e->removeWidget(combo);
    auto* par = new QWidget(combo->parentWidget());
    auto* linha = new QHBoxLayout(par);
    linha->setContentsMargins(0, 0, 0, 0);
    auto* codigo = new QLineEdit(par);
    codigo->setObjectName(QString::fromStdString("edtcd" + t));
    codigo->setMaximumWidth(70);
    combo->setParent(par);
    linha->addWidget(codigo);
    linha->addWidget(combo, 1);
    e->addWidget(par, p.linha, 1, 1, 2);
    // The label is pointed at the code edit, now the first control of the line, so that its
    // shortcut leads there and not to the combo.
    if (QLayoutItem* r = e->itemAtPosition(p.linha, 0); r && r->widget())
      if (auto* rotulo = qobject_cast<QLabel*>(r->widget())) rotulo->setBuddy(codigo);
    ObservarControle(codigo);
    // Both controls are watched because the pair is kept in step in both directions: SairCodigo
    // answers the edit and SairCombo the combo.
    codigo->installEventFilter(this);
    combo->installEventFilter(this);
  }
  AdicionarLookup(QStringLiteral("Cor"), "cdcor", "nmcor", {e, 5, 0}, {}, true);
  QGridLayout* d = novaAba("tbsdatas", "Datas");
  struct Periodo {
    const char* nome;
    const char* rotulo;
  };
  int linha = 0;
  for (Periodo p : {Periodo{"dtcalibracao", "Calibração"}, Periodo{"dtultimamanutencao", "Última Man."},
                    Periodo{"dtultimacalibracao", "Última Cal."}, Periodo{"dtproximamanutencao", "Próxima Man."},
                    Periodo{"dtproximacalibracao", "Próxima Cal."}})
    AdicionarPeriodo(QString::fromUtf8(p.rotulo), p.nome, {d, linha++, 0});
  // After the loop linha is 5, the first free line. Giving it the spare height keeps the five
  // periods together at the top of the tab.
  d->setRowStretch(linha, 1);
  DefinirColunas({colunaMetrologia("CDMETROLOGIA", "Código"), colunaMetrologia("DTCALIBRACAO", "Calibração"),
                  colunaMetrologia("DTEMISSAO", "Emissão"), colunaMetrologia("DTPREVISAO", "Previsao"),
                  colunaMetrologia("NMFUNCIONARIO", "Funcionário"), colunaMetrologia("NMFORNECEDOR", "Fornecedor"),
                  colunaMetrologia("CDEQUIPAMENTO", "Cd Equip"), colunaMetrologia("NUSERIE", equipamento_.nomeSerie),
                  colunaMetrologia("NUPATRIMONIO", equipamento_.nomePatrimonio),
                  colunaMetrologia("NMTPEQUIPAMENTO", "Tp Equipamento"), colunaMetrologia("NMMARCA", "Marca"),
                  colunaMetrologia("NMMODELO", "Modelo"), colunaMetrologia("DTULTIMACALIBRACAO", "Última Calibração"),
                  colunaMetrologia("DTPROXIMACALIBRACAO", "Próxima Calibração"),
                  colunaMetrologia("DTULTIMAMANUTENCAO", "Dt Última Manutenção"),
                  colunaMetrologia("DTPROXIMAMANUTENCAO", "Dt Próxima Manutenção")});
  grd()->setMultiSelect(false);
  // This comes last because it finds controls by name and sets columns by field; a control not yet
  // created would be passed over silently.
  aplicarEquipamento();
}

TfrmLocalizarMetrologia::~TfrmLocalizarMetrologia() = default;

void TfrmLocalizarMetrologia::aplicarEquipamento() {
  const EquipamentoMetrologia& e = equipamento_;
  // Shows or hides a control together with the label in the cell to its left. That works only for
  // a control lying directly in the equipment grid, such as edtnuserie. The type, model and brand
  // combos sit in containers, so indexOf doesn't find them and their labels are handled by name
  // below.
  auto mostrar = [this](const QString& nome, bool visivel) {
    if (auto* w = findChild<QWidget*>(nome)) {
      w->setVisible(visivel);
      if (QGridLayout* g = equipamentos_; g && g->indexOf(w) >= 0) {
        int linha = 0, coluna = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(w), &linha, &coluna, &rs, &cs);
        if (coluna > 0)
          if (QLayoutItem* item = g->itemAtPosition(linha, coluna - 1); item && item->widget())
            if (auto* rotulo = qobject_cast<QLabel*>(item->widget())) rotulo->setVisible(visivel);
      }
    }
  };
  // The code edits beside the combos stay; their combos and labels follow the settings.
  mostrar("cbxcdtpequipamento", e.equipamento);
  mostrar("cbxcdmodelo", e.equipamento);
  mostrar("cbxcdmarca", e.equipamento);
  for (const char* l : {"lblcdtpequipamento", "lblcdmodelo", "lblcdmarca"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(l))) w->setVisible(e.equipamento);
  mostrar("cbxcdcor", e.cor);
  if (auto* w = findChild<QWidget*>("lblcdcor")) w->setVisible(e.cor);
  mostrar("edtnuserie", e.serie);
  mostrar("edtnupatrimonio", e.patrimonio);
  if (e.patrimonio && !e.serie) {
    // The asset number takes the serial number's place.
    QGridLayout* g = equipamentos_;
    auto* serie = findChild<QWidget*>("edtnuserie");
    auto* patrimonio = findChild<QWidget*>("edtnupatrimonio");
    if (g && serie && patrimonio) {
      int ls = 0, cs = 0, lp = 0, cp = 0, a = 0, b = 0;
      // Positions and labels are all read before anything is removed, because a widget taken out
      // of the grid no longer has an index there.
      g->getItemPosition(g->indexOf(serie), &ls, &cs, &a, &b);
      g->getItemPosition(g->indexOf(patrimonio), &lp, &cp, &a, &b);
      QLayoutItem* rs = g->itemAtPosition(ls, cs - 1);
      QLayoutItem* rp = g->itemAtPosition(lp, cp - 1);
      QWidget* rotuloSerie = rs ? rs->widget() : nullptr;
      QWidget* rotuloPatrimonio = rp ? rp->widget() : nullptr;
      g->removeWidget(serie);
      g->removeWidget(patrimonio);
      if (rotuloSerie) g->removeWidget(rotuloSerie);
      if (rotuloPatrimonio) g->removeWidget(rotuloPatrimonio);
      g->addWidget(patrimonio, ls, cs, a, b);
      g->addWidget(serie, lp, cp, a, b);
      if (rotuloPatrimonio) g->addWidget(rotuloPatrimonio, ls, cs - 1);
      if (rotuloSerie) g->addWidget(rotuloSerie, lp, cp - 1);
    }
  }
  widgets::DataGrid* grade = grd();
  auto coluna = [grade](const char* campo, bool visivel) { grade->setColumnVisible(campo, visivel); };
  for (const char* c : {"NMTPEQUIPAMENTO", "NMMARCA", "NMMODELO", "CDEQUIPAMENTO"}) coluna(c, e.equipamento);
  coluna("NUSERIE", e.serie);
  coluna("NUPATRIMONIO", e.patrimonio);
}

// Carries a typed code into the combo. Anything that isn't a known positive code, such as "12a",
// "0" or an empty edit, selects the combo's first entry.
void TfrmLocalizarMetrologia::SairCodigo(const std::string& tabela) {
  auto* codigo = findChild<QLineEdit*>(QString::fromStdString("edtcd" + tabela));
  auto* combo = findChild<QComboBox*>(QString::fromStdString("cbxcd" + tabela));
  if (!codigo || !combo) return;
  const std::string texto = core::trimBlanks(codigo->text().toStdString());
  std::int64_t cd = 0;
  // Eighteen digits always fit in a signed 64-bit integer, whose largest value has nineteen, so
  // the length test rules out overflow before parsing.
  if (!texto.empty() && texto.size() <= 18 && texto.find_first_not_of("0123456789") == std::string::npos)
    cd = core::parseInt64(texto);
  // The list is filled before the search, as findData can only match entries already in the combo.
  PreencherLookup(combo);
  const int i = cd > 0 && !persistence::XRegistro::CodeToName(tabela, cd).empty()
                    ? combo->findData(QVariant::fromValue<qlonglong>(cd))
                    : -1;
  combo->setCurrentIndex(i < 0 ? 0 : i);
}

void TfrmLocalizarMetrologia::SairCombo(const std::string& tabela) {
  auto* codigo = findChild<QLineEdit*>(QString::fromStdString("edtcd" + tabela));
  auto* combo = findChild<QComboBox*>(QString::fromStdString("cbxcd" + tabela));
  if (!codigo || !combo) return;
  // An entry without a numeric code, or no entry at all, converts to 0 and clears the edit.
  const qlonglong cd = combo->currentData().toLongLong();
  codigo->setText(cd > 0 ? QString::number(cd) : QString());
}

// Controls are recognised by object name: "edtcdmarca" leads to SairCodigo and "cbxcdmarca" to
// SairCombo, both with "marca". The event is passed on to the base in every case, so its own
// handling of the focus still happens.
bool TfrmLocalizarMetrologia::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    for (const char* t : kPares) {
      const QString nome = watched->objectName();
      if (nome == QString::fromLatin1("edtcd") + QString::fromLatin1(t))
        acao(this, [this, t] { SairCodigo(t); });
      else if (nome == QString::fromLatin1("cbxcd") + QString::fromLatin1(t))
        acao(this, [this, t] { SairCombo(t); });
    }
  return TfrmLocalizarBase::eventFilter(watched, event);
}

// An edit hidden by the company's settings reads as empty, so it can't narrow the search unseen.
// The type, model and brand code edits aren't read here, as SairCodigo has already carried them
// into their combos.
void TfrmLocalizarMetrologia::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e && e->isVisibleTo(this) ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  modelo_->nuserie = texto("edtnuserie");
  modelo_->nupatrimonio = texto("edtnupatrimonio");
  modelo_->cdfornecedor = texto("edtcdfornecedor");
  modelo_->cdfuncionario = texto("edtcdfuncionario");
}

// Executar is called directly, without first running an earlier search again.
std::int64_t LocalizarMetrologia() { return TfrmLocalizarBase::Instancia<TfrmLocalizarMetrologia>().Executar(); }

void registrarPesquisaMetrologia() {
  registrarPesquisaTabela("metrologia", [] { return LocalizarMetrologia(); });
}

}  // namespace orvane::ui::view
