/*
 * Runs the equipment search dialog: it builds criteria and columns, shows them by what the
 * company's equipment types use, and hands back one code or several. A call goes through preparar,
 * which clears novoCodigo_ and sets the customer, the button and the ownership tick, and then
 * through Executar. LerCriterios copies the typed texts and the tick into the model. The
 * new-equipment button is another way out: the installed hook gives a code, which is kept in
 * novoCodigo_ and wins over the result of Executar.
 */
#include "ui/search/view/localizar_equipamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QDoubleSpinBox>
#include <QShortcut>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/classe/sessao.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Holds the hook in a function-local static, built on the first call. It stays empty until
// InstalarNovo fills it, which btnNovoClick tests for.
std::function<std::int64_t(const TfrmLocalizarEquipamento::NovoEquipamento&)>& novoHook() {
  static std::function<std::int64_t(const TfrmLocalizarEquipamento::NovoEquipamento&)> h;
  return h;
}

// A mask passed as `soma` also turns on the footer sum, whatever the mask holds; a null pointer
// leaves the column without either.
widgets::Column colunaEquipamento(const char* campo, const std::string& caption, const char* soma = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) {
    c.mask = soma;
    c.footer = widgets::Summary::Sum;
  }
  return c;
}

}  // namespace

void TfrmLocalizarEquipamento::InstalarNovo(std::function<std::int64_t(const NovoEquipamento&)> novo) {
  novoHook() = std::move(novo);
}

TfrmLocalizarEquipamento::TfrmLocalizarEquipamento(QWidget* parent)
    : TfrmLocalizarEquipamento(std::make_unique<TLocalizarEquipamento>(session().confire()), parent) {}

// The base is initialised before the members, so the parameter still owns the model when the
// reference is taken. The move changes the owner, not the address, and the reference stays valid.
TfrmLocalizarEquipamento::TfrmLocalizarEquipamento(std::unique_ptr<TLocalizarEquipamento> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar Equipamento"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarEquipamento");
  const app::TSessao* sessao = app::TSessao::instance();
  tipos_ = TiposEquipamento::DaEmpresa(session().confire(), session().cdempresa());
  // Without a session the flag is false, which hides both balance columns further down.
  modelo_->locacao = sessao && sessao->empresa.bolocacao == "S";
  auto nome = [sessao](const std::string& proprio, const char* padrao) {
    return QString::fromStdString(!proprio.empty() ? proprio : padrao);
  };
  const QString serie = nome(sessao ? core::trimBlanks(sessao->empresa.equipamentonuserienome) : "", "Série");
  const QString patrimonio =
      nome(sessao ? core::trimBlanks(sessao->empresa.equipamentonupatrimonionome) : "", "Patrimônio");
  QGridLayout* g = painelCriterios();
  AdicionarCodigo("Cliente", "cliente", {g, 0, 0});
  // The asset number takes the serial number's place when no type uses serial numbers.
  const int linhaSerie = 1, linhaPatrimonio = tipos_.serie ? 2 : 1;
  if (tipos_.serie) AdicionarTexto(serie, "edtnuserie", {g, linhaSerie, 0});
  if (tipos_.patrimonio) AdicionarTexto(patrimonio, "edtnupatrimonio", {g, linhaPatrimonio, 0});
  AdicionarTexto("Nome", "edtnmequipamento", {g, 3, 0});
  AdicionarLookup("Tipo", "cdtpequipamento", "nmtpequipamento", {g, 0, 4}, {}, true);
  QComboBox* marca = AdicionarLookup("Marca", "cdmarca", "nmmarca", {g, 1, 4}, {}, true);
  QComboBox* modeloEq = AdicionarLookup("Modelo", "cdmodelo", "nmmodelo", {g, 2, 4}, {}, true);
  QComboBox* cor = AdicionarLookup("Cor", "cdcor", "nmcor", {g, 3, 4}, {}, true);
  AdicionarLookup("Status", "cdstequipamento", "nmstequipamento", {g, 4, 4});
  // Ctrl+L empties the first quantity.
  QDoubleSpinBox* qtd = AdicionarFaixaValor("Qtd", "qtitem", {g, 4, 0}, {}, " ,0;- ,0").first;
  auto* limpar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), qtd);
  limpar->setContext(Qt::WidgetWithChildrenShortcut);
  connect(limpar, &QShortcut::activated, qtd, [qtd] { qtd->setValue(0); });
  AdicionarFaixaValor("Saldo", "qtsaldo", {g, 5, 0}, {}, " ,0;- ,0");
  pertence_ = new QCheckBox("Pertence a empresa", this);
  pertence_->setObjectName("ckbbopertenceempresa");
  g->addWidget(pertence_, 5, 4, 1, 2);
  // Finds a combo's label by swapping the three-letter prefix: "cbxcdmarca" leads to "lblcdmarca".
  // Without such a label just the combo changes.
  auto esconder = [this](QComboBox* c, bool visivel) {
    c->setVisible(visivel);
    if (auto* l = findChild<QWidget*>("lbl" + c->objectName().mid(3))) l->setVisible(visivel);
  };
  esconder(marca, tipos_.marca);
  esconder(modeloEq, tipos_.modelo);
  esconder(cor, tipos_.cor);
  pertence_->setVisible(tipos_.pertenceEmpresa);
  for (const char* n : {"edtcdcliente", "lblnmcliente"})
    if (auto* w = findChild<QWidget*>(n)) w->setVisible(tipos_.cliente);
  // The customer's caption is reached by its place, cell 0,0, where AdicionarCodigo was told to
  // start; moving that row means changing this too.
  if (QLayoutItem* r = g->itemAtPosition(0, 0); r && r->widget()) r->widget()->setVisible(tipos_.cliente);

  DefinirColunas({colunaEquipamento("CDEQUIPAMENTO", "Código"), colunaEquipamento("NMEQUIPAMENTO", "Nome"),
                  colunaEquipamento("NUSERIE", serie.toStdString()),
                  colunaEquipamento("NUPATRIMONIO", patrimonio.toStdString()),
                  colunaEquipamento("NMTPEQUIPAMENTO", "Tipo"), colunaEquipamento("NMMARCA", "Marca"),
                  colunaEquipamento("NMMODELO", "Modelo"), colunaEquipamento("QTITEM", "Quantidade"),
                  colunaEquipamento("QTSALDO", "Saldo", ""), colunaEquipamento("QTSALDOLOCACAO", "Qt Saldo Locação", ""),
                  colunaEquipamento("NMSTEQUIPAMENTO", "Status"),
                  colunaEquipamento("BOPERTENCEEMPRESA", "Pertence a Empresa"), colunaEquipamento("NUCOR", ""),
                  colunaEquipamento("VLEQUIPAMENTO", "Vl Equipamento", "R$ ,0.00;-R$ ,0.00"),
                  colunaEquipamento("NMCLIENTE", "Nome do Cliente")});
  grd()->setColumnVisible("NUCOR", false);
  grd()->setColumnVisible("NUSERIE", tipos_.serie);
  grd()->setColumnVisible("NUPATRIMONIO", tipos_.patrimonio);
  grd()->setColumnVisible("NMMARCA", tipos_.marca);
  grd()->setColumnVisible("NMMODELO", tipos_.modelo);
  grd()->setColumnVisible("BOPERTENCEEMPRESA", tipos_.pertenceEmpresa);
  for (const char* c : {"QTSALDO", "QTSALDOLOCACAO"}) grd()->setColumnVisible(c, modelo_->locacao);
  grd()->setFooterVisible(true);
  // The status cells take the row's status colour; a balance above 0 is blue, 0 red.
  grd()->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    if (core::equalsIgnoreCase(campo, "NMSTEQUIPAMENTO")) return TControllerCxGrid::AplicarNucor(d);
    if (core::equalsIgnoreCase(campo, "QTSALDO") && d.hasField("qtsaldo") && !d.field("qtsaldo").isNull()) {
      // With 5 the cell turns blue and bold, with 0 red and bold; -2 matches no branch and keeps
      // the style passed in. The colour values carry blue in the high byte and red in the low one.
      const double saldo = d.field("qtsaldo").asDouble();
      if (saldo > 0) s.color = 0xFF0000u;
      else if (saldo == 0) s.color = 0x0000FFu;
      if (saldo >= 0) s.bold = true;
    }
    return s;
  });
  SalvarLayouts("frmLocalizarEquipamento");
  btnnovo_ = new QPushButton("&Novo", this);
  btnnovo_->setObjectName("btnnovo");
  btnnovo_->setAutoDefault(false);
  rodape()->insertWidget(0, btnnovo_);
  connect(btnnovo_, &QPushButton::clicked, this, [this] { btnNovoClick(); });
}

TfrmLocalizarEquipamento::~TfrmLocalizarEquipamento() = default;

void TfrmLocalizarEquipamento::LerCriterios() {
  auto texto = [this](const char* nome) {
    // Hidden edits read as empty, so a criterion this company does not use cannot narrow the
    // search. isVisibleTo asks about visibility relative to the dialog, which works before the
    // dialog itself is on screen. Typed " ab12 " becomes "AB12".
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e && e->isVisibleTo(this) ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  modelo_->cdcliente = texto("edtcdcliente");
  modelo_->nuserie = texto("edtnuserie");
  modelo_->nmequipamento = texto("edtnmequipamento");
  modelo_->nupatrimonio = texto("edtnupatrimonio");
  // The tick counts even while its box is hidden, as preparar sets it from the caller's argument.
  modelo_->pertenceEmpresa = pertence_->isChecked();
}

void TfrmLocalizarEquipamento::btnNovoClick() {
  acao(this, [this] {
    if (!novoHook()) return session().interaction().inform("A operação não está disponível.");
    auto texto = [this](const char* nome) {
      // Unlike LerCriterios, this keeps the case as typed and reads hidden edits as well.
      const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
      return e ? e->text().trimmed().toStdString() : std::string();
    };
    auto combo = [this](const char* nome) {
      const auto* c = findChild<QComboBox*>(QString::fromLatin1(nome));
      // An entry without a code, or with one that is not positive, goes to the form as an empty
      // string.
      const qlonglong cd = c ? c->currentData().toLongLong() : 0;
      return cd > 0 ? std::to_string(cd) : std::string();
    };
    // The braces fill NovoEquipamento by position and its fields are all strings, so a swapped
    // pair would still compile. The order must follow the struct.
    const std::int64_t cd =
        novoHook()({texto("edtcdcliente"), texto("edtnuserie"), combo("cbxcdcor"), combo("cbxcdmodelo"),
                    combo("cbxcdmarca"), combo("cbxcdtpequipamento"), texto("edtnupatrimonio")});
    // 0 means the form was cancelled: the search stays open with its criteria.
    if (cd == 0) return;
    novoCodigo_ = cd;
    // The qualified call goes straight to QDialog, past any override of accept, because the new
    // code does not depend on a current row in the list.
    QDialog::accept();
  });
}

// Brings the dialog to the caller's settings before it runs. novoCodigo_ has to be cleared: a code
// left by an earlier call would otherwise be returned in place of the row chosen now.
void TfrmLocalizarEquipamento::preparar(const std::string& cdcliente, bool novo, bool pertenceEmpresa, bool varios) {
  novoCodigo_ = 0;
  grd()->setMultiSelect(varios);
  if (tipos_.cliente) {
    if (!cdcliente.empty()) {
      if (auto* e = findChild<QLineEdit*>("edtcdcliente")) e->setText(QString::fromStdString(cdcliente));
      // Setting the text in code does not make the edit lose the focus, so the routine for leaving
      // the customer field is called by hand.
      acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "cliente", "", "cd"); });
    } else if (auto* l = findChild<QLabel*>("lblnmcliente")) {
      l->clear();
    }
  }
  btnnovo_->setVisible(novo);
  pertence_->setChecked(pertenceEmpresa);
}

std::int64_t TfrmLocalizarEquipamento::LocalizarEquipamento(const std::string& cdcliente, bool novo,
                                                           bool pertenceEmpresa) {
  preparar(cdcliente, novo, pertenceEmpresa, false);
  const std::int64_t cd = Executar();
  return novoCodigo_ != 0 ? novoCodigo_ : cd;
}

std::string TfrmLocalizarEquipamento::LocalizarEquipamentosTexto(const std::string& cdcliente, bool novo,
                                                                bool pertenceEmpresa) {
  preparar(cdcliente, novo, pertenceEmpresa, true);
  // Here the result tells a cancel, 0, from a choice, and is the answer itself when no row is
  // marked.
  const std::int64_t cd = Executar();
  if (novoCodigo_ != 0) return std::to_string(novoCodigo_);
  if (cd == 0) return {};
  std::string codigos;
  db::Query& q = modelo_->query();
  {
    // The loop moves the query's cursor from row to row; the guard puts it back at the end of this
    // block.
    db::DatasetPositionGuard guarda(q);
    // Bookmarks that cannot be reached are skipped. A carriage return goes between the codes and
    // not after the last: rows 12 and 15 give "12\r15".
    for (db::Bookmark b : grd()->selectedBookmarks())
      if (q.gotoBookmark(b))
        codigos += (codigos.empty() ? "" : "\r") + std::to_string(q.field("cdequipamento").asInt64());
  }
  return codigos.empty() ? std::to_string(cd) : codigos;
}

std::int64_t LocalizarEquipamento(const std::string& cdcliente, bool novo, bool pertenceEmpresa) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarEquipamento>().LocalizarEquipamento(cdcliente, novo,
                                                                                       pertenceEmpresa);
}

std::string LocalizarEquipamentosTexto(const std::string& cdcliente, bool novo, bool pertenceEmpresa) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarEquipamento>().LocalizarEquipamentosTexto(cdcliente, novo,
                                                                                             pertenceEmpresa);
}

// Both entries run with the default arguments: no customer, no new-equipment button, ownership box
// unticked.
void registrarPesquisaEquipamento() {
  registrarPesquisaTabela("equipamento", [] { return LocalizarEquipamento(); });
  instalarPesquisaEquipamentosMultiplos([] { return LocalizarEquipamentosTexto(); });
}

}  // namespace orvane::ui::view
