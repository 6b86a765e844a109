// What a grid of a form caught itself reaches the person in the system's
// words: a row the database refuses for a repeated value, or for a rule of
// its own (a trigger's exception, whose text is written for the person), never
// the engine's text; a value a cell cannot take names the column by its
// caption, never by the column's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::uitest {
namespace {

class MensagensDaGrade : public SessionFixture {};

TEST_F(MensagensDaGrade, ARowTheDatabaseRefusesIsToldInTheSystemsWords) {
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '1', 'FABRICA')");
  exec("create trigger tbi_cntcusto_teste for cntcusto before insert as begin "
       "if (new.nmcntcusto = 'RECUSADO') then exception orvane_grupo_em_uso; end");
  struct Caso {
    const char* nunivel;
    const char* nome;
    const char* pessoa;
  } casos[] = {
      {"1", "OFICINA",
       "Já existe um registro de Centro de Custo com o mesmo valor em Nível.\rAltere o valor repetido e salve de "
       "novo."},
      {"2", "RECUSADO", "O grupo tem produtos ou sub-grupos."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    person.clear();
    platform::db::Query q(conn);
    q.setSql("select cdempresa, cdcntcusto, nunivel, nmcntcusto from cntcusto where cdempresa=1");
    q.setUpdateTable("cntcusto", "cdempresa;cdcntcusto");
    q.open();
    platform::widgets::DataGrid grade(q);
    grade.setInteraction(&person);
    grade.show();
    q.append();
    q.field("cdempresa").setInt64(1);
    q.field("cdcntcusto").setInt64(2);
    q.field("nunivel").setString(c.nunivel);
    q.field("nmcntcusto").setString(c.nome);
    // Insert posts the row being typed before it appends another.
    grade.view()->setFocus();
    QTest::keyClick(grade.view(), Qt::Key_Insert);
    ASSERT_EQ(person.messages().size(), 1u);
    EXPECT_EQ(person.messages()[0].text, c.pessoa);
    EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);
    q.cancel();
  }
}

TEST_F(MensagensDaGrade, AValueACellCannotTakeNamesTheColumnByItsCaption) {
  platform::db::Query q(conn);
  q.setSql("select cdempresa, cdcntcusto, nunivel, nmcntcusto from cntcusto where cdempresa=1");
  q.setUpdateTable("cntcusto", "cdempresa;cdcntcusto");
  q.open();
  platform::widgets::DataGrid grade(q);
  grade.setColumns({ui::view::registro::coluna("cdcntcusto", "Código")});
  grade.setInteraction(&person);
  grade.show();
  q.append();
  const QModelIndex celula = grade.model().index(grade.model().currentRow(), grade.model().columnOf("cdcntcusto"));
  EXPECT_FALSE(grade.model().setData(celula, QString("12X"), Qt::EditRole));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Campo Centro de Custo: '12X' não é um número inteiro válido.");
  q.cancel();
}

}  // namespace
}  // namespace orvane::uitest
