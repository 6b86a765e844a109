/*
 * Builds the widgets common to the number-voiding dialogs and fills the series list from the
 * database. It connects no signals: the calling dialog gets the pointers back, wires them and may
 * add rows to the form.
 */
#include "einvoice/voiding/view/campos_inutilizacao.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::einvoice::view {

// `d` must not have a layout yet, as one is installed here. The dialog owns the widgets, so the
// returned pointers are valid only while it lives.
CamposInutilizacao montarCamposInutilizacao(QDialog& d, const char* nomeInicio, const char* nomeTermino,
                                            const char* modelo, bool comVazio) {
  CamposInutilizacao c;
  auto* layout = new QVBoxLayout(&d);
  c.form = new QFormLayout;
  c.serie = new QComboBox(&d);
  c.serie->setObjectName(QStringLiteral("cbxcdserie"));
  // The object names match the field names in the controller's errors. The validator belongs to
  // its box and is deleted with it.
  auto numero = [&d](const char* nome) {
    auto* e = new QLineEdit(&d);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
  };
  c.inicio = numero(nomeInicio);
  c.termino = numero(nomeTermino);
  c.emissao = new QDateEdit(&d);
  c.emissao->setObjectName(QStringLiteral("edtdtemissao"));
  c.emissao->setReadOnly(true);
  c.emissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Qt shows this text when the date equals the minimum, so the minimum date stands for "no date"
  // and the box looks blank. Callers must compare with minimumDate() before using the value.
  c.emissao->setSpecialValueText(QStringLiteral(" "));
  c.emissao->setMinimumDate(QDate(1899, 12, 30));
  c.emissao->setDate(c.emissao->minimumDate());
  c.justificativa = new QPlainTextEdit(&d);
  c.justificativa->setObjectName(QStringLiteral("memdsjustificativa"));
  c.form->addRow(QStringLiteral("Série"), c.serie);
  c.form->addRow(QStringLiteral("Início"), c.inicio);
  c.form->addRow(QStringLiteral("Término"), c.termino);
  c.form->addRow(QStringLiteral("Emissão"), c.emissao);
  c.form->addRow(QStringLiteral("Justificativa"), c.justificativa);
  layout->addLayout(c.form);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  c.ok = new QPushButton(QStringLiteral("&Ok"), &d);
  c.ok->setObjectName(QStringLiteral("btnok"));
  c.cancelar = new QPushButton(QStringLiteral("&Cancelar"), &d);
  c.cancelar->setObjectName(QStringLiteral("btncancelar"));
  rodape->addWidget(c.ok);
  rodape->addWidget(c.cancelar);
  layout->addLayout(rodape);

  // The empty entry carries 0, which the controller refuses as a missing series.
  if (comVazio) c.serie->addItem(QString(), 0);
  namespace db = platform::db;
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  // The name is shown and the code travels as the item's data, so callers read currentData() and
  // not the text.
  db::Statement st(tr, "select cdserie, nmserie from serie where cdempresa = :e and nudocfiscalicms = :m order by "
                       "nmserie");
  st.setAll({{"e", persistence::session().cdempresa()}, {"m", std::string(modelo)}});
  st.execute();
  while (st.fetch()) c.serie->addItem(QString::fromStdString(st.asString(1)), static_cast<int>(st.asInt64(0)));
  return c;
}

}  // namespace orvane::einvoice::view
