/*
 * Lets the user choose, for one company, the account that takes each part of a payable or
 * receivable settlement. A table of components drives the select, the validation hooks and the
 * layout, so the three stay in step. The constructor opens the company's row, puts it in insert or
 * edit state, and binds the widgets to the same query. Typed or searched numbers go through that
 * query's validation. OK posts the row, and the other ways out cancel whatever is still being
 * edited.
 */
#include "accounting/settings/view/empresacontabil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "accounting/accounts/model/plconta.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace orvane::accounting::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

const char* const kPagar = "Plano de contas para o Contas a Pagar";
const char* const kReceber = "Plano de contas para o Contas a Receber";

}  // namespace

// Entries of one group must stay together, because the layout opens a new box whenever the group
// changes. Each suffix has to match a cdplconta and a nuplconta column of EMPRESACONTABIL;
// nmplconta plus the suffix is an alias made by the select.
const std::vector<Tfrmempresacontabil::Componente>& Tfrmempresacontabil::componentes() {
  static const std::vector<Componente> c = {
      {kPagar, "Abatimento", "autpagtoabatimento", 1},       {kPagar, "Desconto", "autpagtodesconto", 1},
      {kPagar, "Devolução", "autpagtodevolucao", 1},          {kPagar, "Juros", "autpagtojuros", 2},
      {kPagar, "Multa", "autpagtomulta", 2},                  {kPagar, "Câmbio Negativo", "autpagtonegativo", 1},
      {kPagar, "Câmbio Positivo", "autpagtopositivo", 2},     {kPagar, "Tarifa", "autpagtotarifa", 1},
      {kPagar, "Taxa", "autpagtotaxa", 2},                    {kReceber, "Abatimento", "duplicataabatimento", 2},
      {kReceber, "Desconto", "duplicatadesconto", 2},         {kReceber, "Devolução", "duplicatadevolucao", 2},
      {kReceber, "Juros", "duplicatajuros", 1},               {kReceber, "Juros Antec.", "jurosantecipacao", 2},
      {kReceber, "Multa", "duplicatamulta", 1},               {kReceber, "Câmbio Negativo", "duplicatanegativo", 2},
      {kReceber, "Câmbio Positivo", "duplicatapositivo", 1},  {kReceber, "Tarifa", "duplicatatarifa", 2}};
  return c;
}

Tfrmempresacontabil::Tfrmempresacontabil(std::int64_t cdempresa, QWidget* parent) : QDialog(parent) {
  setObjectName("frmempresacontabil");
  setWindowTitle("Contábil");
  qry_ = std::make_unique<db::Query>(persistence::session().confire());
  std::string colunas = "E.*", juncoes;
  int n = 0;
  // Each component gets its own alias of PLCONTA: the first is P1, joined on
  // CDPLCONTAAUTPAGTOABATIMENTO and read as NMPLCONTAAUTPAGTOABATIMENTO. Left joins keep the
  // company's row when a part has no account.
  for (const Componente& c : componentes()) {
    const std::string s = core::upperAscii(c.sufixo), a = "P" + std::to_string(++n);
    colunas += ", " + a + ".NMPLCONTA AS NMPLCONTA" + s;
    juncoes += " LEFT JOIN PLCONTA " + a + " ON " + a + ".CDEMPRESA=E.CDEMPRESA AND " + a +
               ".CDPLCONTA=E.CDPLCONTA" + s;
  }
  qry_->setSql("SELECT " + colunas + " FROM EMPRESACONTABIL E" + juncoes + " WHERE E.CDEMPRESA=:CDEMPRESA");
  qry_->setUpdateTable("empresacontabil", "cdempresa");
  qry_->setParam("CDEMPRESA", cdempresa);
  qry_->open();
  qry_->beforePost = [](db::Dataset& ds) {
    // An emptied number is a part without an account.
    for (const Componente& c : componentes()) {
      db::Field nu = ds.field(std::string("nuplconta") + c.sufixo);
      if (!nu.isNull() && core::trimBlanks(nu.asString()).empty()) nu.setNull();
    }
    ui::TRegistro::set_update(ds);
  };
  for (const Componente& c : componentes()) {
    // Copies, since the validator runs long after this loop has ended.
    const std::string s = c.sufixo;
    const int natureza = c.natureza;
    qry_->onValidate("nuplconta" + s, [this, s, natureza](db::Field& f) {
      // Clearing the number must clear the code and name too, or the row would keep pointing at an
      // account the user no longer sees.
      if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
        qry_->field("cdplconta" + s).setNull();
        qry_->field("nmplconta" + s).setNull();
        return;
      }
      TModelPlconta::ValidarNuplconta(f, *qry_, natureza, s, true);
    });
  }
  if (qry_->isEmpty()) {
    // A new row has no key yet, so the company is filled in here; an existing row already carries
    // it.
    qry_->append();
    qry_->field("cdempresa").setInt64(cdempresa);
  } else {
    qry_->edit();
  }

  auto* raiz = new QVBoxLayout(this);
  QGroupBox* grupo = nullptr;
  QGridLayout* grade = nullptr;
  int linha = 0;
  for (const Componente& c : componentes()) {
    // The box title doubles as the marker of the current group; grid rows restart at 0 in each
    // box.
    if (!grupo || grupo->title() != QString::fromUtf8(c.grupo)) {
      grupo = new QGroupBox(QString::fromUtf8(c.grupo), this);
      grade = new QGridLayout(grupo);
      raiz->addWidget(grupo);
      linha = 0;
    }
    const std::string s = c.sufixo;
    auto* edit = new widgets::DbButtonEdit(*qry_, "nuplconta" + s, grupo);
    edit->setObjectName(QString::fromStdString("edtnuplconta" + s));
    // Light yellow while it has the focus, white again when it leaves.
    widgets::installFocusColors(edit);
    const int natureza = c.natureza;
    connect(edit, &widgets::DbButtonEdit::searchRequested, this, [this, s, natureza] {
      ui::view::acao(this, [&] { ui::TRegistro::ButtonEdit(*qry_, "plconta", "nuplconta" + s, false, natureza); });
    });
    auto* nome = new widgets::DbEdit(*qry_, "nmplconta" + s, grupo);
    nome->setObjectName(QString::fromStdString("edtnmplconta" + s));
    nome->setReadOnly(true);
    // Tab then moves from number to number, past the names that follow from them.
    nome->setFocusPolicy(Qt::NoFocus);
    auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo), grupo);
    rotulo->setBuddy(edit);
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(edit, linha, 1);
    grade->addWidget(nome, linha, 2);
    ++linha;
  }
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  auto* cancelar = new QPushButton("&Cancelar", this);
  cancelar->setObjectName("btncancelar");
  // Keeps Cancelar from becoming the default button when it gains focus, so Enter stays with OK.
  cancelar->setAutoDefault(false);
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    if (qry_->editing()) qry_->cancel();
    reject();
  });
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
Tfrmempresacontabil::~Tfrmempresacontabil() = default;

void Tfrmempresacontabil::btnokClick() {
  bool feito = false;
  ui::view::acao(this, [&] {
    // The flag is set after checkBrowseMode returns, so a post that throws leaves it false and the
    // dialog is not accepted.
    qry_->checkBrowseMode();
    feito = true;
  });
  if (feito) accept();
}

bool Tfrmempresacontabil::ExibirEmpresaContabil(std::int64_t cdempresa, QWidget* parent) {
  Tfrmempresacontabil dlg(cdempresa, parent);
  const bool ok = ui::view::executarDialogo(dlg) == QDialog::Accepted;
  // Closing by Escape or the window frame skips the Cancelar handler, so a pending edit is dropped
  // here as well.
  if (dlg.qry().editing()) dlg.qry().cancel();
  return ok;
}

}  // namespace orvane::accounting::view
