// The simple-table form offscreen over a real database copy.
#include <QAbstractItemView>
#include <QAction>
#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/record/view/form_registro.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/series/model/serie.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/reference/model/tabela1.h"
#include "masterdata/reference/view/tabela1.h"
#include "platform/db/query.h"
#include "reports/dialogs/view/dlgsequenciaimpressao.h"
#include "tests/masterdata/view_fixture.h"
#include "ui/dialogs/view/dlttabela.h"

namespace {

using State = db::Dataset::State;
using orvane::core::Button;
constexpr Button kSim = orvane::core::ButtonYes;
constexpr Button kNao = orvane::core::ButtonNo;

// Drives the table form as a person would: abrir gets it from the registered factory, dados
// reaches the dataset behind its grid, inserir adds a row through the save action, and localizar
// places the cursor for the edits and deletions that follow.
class FormularioTabela1 : public FormulariosPessoa {
 protected:
  // The form the main window's table action opens for `tabela`.
  std::unique_ptr<mv::TfrmTabela1> abrir(const std::string& tabela) {
    // Registrations are global, so they are emptied and made again on each opening; a test does
    // not depend on what an earlier one registered.
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    // The series rule the invoicing screens' registration installs in the program.
    orvane::masterdata::TRegrasTabela1::regraSerieDoModelo() = &orvane::invoicing::TModelDocFiscalICMS::CheckNuserieInteger;
    // Null comes back when no table factory is registered, when the factory returns null or when
    // it makes another kind of form; callers must check before use.
    const auto* fabrica = orvane::app::view::tableForm();
    if (!fabrica) return nullptr;
    auto* f = dynamic_cast<mv::TfrmTabela1*>((*fabrica)(&host, tabela));
    return std::unique_ptr<mv::TfrmTabela1>(f);
  }
  db::Dataset& dados(mv::TfrmTabela1& f) { return f.grade().modelo().dados(); }
  // Appends a row with the values, posts it; the message shown, empty when none.
  std::string inserir(mv::TfrmTabela1& f, const std::vector<std::pair<std::string, std::string>>& valores) {
    // Messages of earlier steps are dropped first, so the text returned belongs to this row alone.
    person.clear();
    db::Dataset& ds = dados(f);
    ds.append();
    for (const auto& [c, v] : valores) ds.field(c).setString(v);
    f.grade().actgravar()->trigger();
    const std::string m = ultima();
    // A refused row is still being edited after the save. Its message has been taken by now, and
    // the cancel lets the next call append from a clean state.
    if (ds.editing()) ds.cancel();
    return m;
  }
  // Moves the cursor: on true it stays on the first row whose text is exactly `valor`, and callers
  // edit, delete or read that current row; on false it has run to the end.
  bool localizar(db::Dataset& ds, const std::string& campo, const std::string& valor) {
    for (ds.first(); !ds.eof(); ds.next())
      if (ds.field(campo).asString() == valor) return true;
    return false;
  }
  // Handed as parent to the table factory and to the lookup box. As a member of the fixture it
  // outlives the forms, which the unique_ptrs of the test body delete first; a Qt child leaves its
  // parent when deleted, so nothing is deleted twice.
  QWidget host;
};

// A table the test creates and catalogues opens with the catalogue's rights
// and the company's rows; a new row gets its code and "boativar" "S". A table
// without companies is read-only unless the catalogue grants appending.
TEST_F(FormularioTabela1, ACataloguedTableOpensWithItsRights) {
  // The two tables differ in what the test is about: tpteste has cdempresa and boativar, tpgeral
  // has neither.
  script("CREATE TABLE tpteste (cdempresa BIGINT NOT NULL, cdtpteste INTEGER NOT NULL, nmtpteste VARCHAR(50), "
         "boativar CHAR(1), cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER, "
         "tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cdtpteste));"
         "CREATE TABLE tpgeral (cdtpgeral INTEGER NOT NULL PRIMARY KEY, nmtpgeral VARCHAR(50));"
         "EXECUTE PROCEDURE catalogar_tabela (9901, 'tpteste', 'Tipo de Teste');"
         "EXECUTE PROCEDURE catalogar_tabela (9902, 'tpgeral', 'Tipo Geral');");
  // A row of company 2, while the form works for company 1; it must stay out of the grid.
  exec("insert into tpteste (cdempresa, cdtpteste, nmtpteste) values (2, 50, 'DE OUTRA EMPRESA')");
  auto f = abrir("tpteste");
  ASSERT_NE(f, nullptr) << ultima();
  // rfind with position 0 tests for a prefix, as the caption may go on with the name of the
  // current row.
  EXPECT_EQ(f->grade().pnl()->text().toStdString().rfind("Tipo de Teste", 0), 0u);
  EXPECT_FALSE(f->acao("actgerarlacre")->isVisible());
  EXPECT_TRUE(f->grade().modelo().podeInserir());
  EXPECT_EQ(inserir(*f, {{"nmtpteste", "PRIMEIRO"}}), "");
  // The test typed the name and nothing else, so the company, the "S" and a code above zero must
  // have been filled in on the way to the table.
  EXPECT_EQ(getInt("select count(*) from tpteste where cdempresa=1 and nmtpteste='PRIMEIRO' and boativar='S' "
                   "and cdtpteste > 0"),
            1);
  EXPECT_FALSE(localizar(dados(*f), "nmtpteste", "DE OUTRA EMPRESA"));

  // Rights not set in the catalogue (the database's default grants them).
  exec("update tabela set boinsert=null, boupdate=null, bodelete=null where cdtabela=9902");
  auto g = abrir("tpgeral");
  ASSERT_NE(g, nullptr) << ultima();
  EXPECT_FALSE(g->grade().modelo().podeInserir());
  EXPECT_FALSE(g->grade().modelo().podeAlterar());
  EXPECT_FALSE(g->grade().actinserir()->isVisible());
  // Only appending is granted here; bodelete is still null, so deleting must stay refused. The
  // form is opened again because the rights are checked on a fresh one.
  exec("update tabela set boinsert='S' where cdtabela=9902");
  g = abrir("tpgeral");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->grade().modelo().podeInserir());
  EXPECT_FALSE(g->grade().modelo().podeExcluir());
}

// The series: the name, number, model and sequence are checked, a service series
// only of model "98", a whole-number series where the model asks for it.
TEST_F(FormularioTabela1, TheSeriesRules) {
  // bonuserie decides whether the series must be a whole number: with "S" on model 55 the series
  // "A" is refused, with "N" on model 98 the series "S1" is accepted.
  exec("update or insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, bonuserie) values ('55', 'NF-e', 'S') "
       "matching (nudocfiscalicms)");
  exec("update or insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, bonuserie) values ('98', 'NFS-e', 'N') "
       "matching (nudocfiscalicms)");
  // The rows above were written straight to the table, so the list of fiscal documents in memory
  // is read again before the form uses it.
  orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
  auto f = abrir("serie");
  ASSERT_NE(f, nullptr) << ultima();
  struct Caso {
    std::vector<std::pair<std::string, std::string>> valores;
    const char* mensagem;  // empty: saved
  };
  // The first five cases lack a name too, yet each expects another message, so the table also
  // fixes the order of the checks: the name is reported only when the series, model, sequence and
  // service rules have passed. The last case types " 7 " with spaces, which must count as a whole
  // number and be stored as "7".
  const Caso casos[] = {
      {{{"nudocfiscalicms", "55"}, {"nusequencia", "0"}}, "Nº Série é um campo obrigatório."},
      {{{"nuserie", "1"}, {"nusequencia", "0"}}, "Nº Documento Fiscal ICMS é um campo obrigatório."},
      {{{"nuserie", "1"}, {"nudocfiscalicms", "55"}, {"nusequencia", "-1"}}, "Nº sequencia não pode ser negativo."},
      {{{"nuserie", "A"}, {"nudocfiscalicms", "55"}, {"nusequencia", "0"}},
       "Nº Série deve ser Inteiro para o Documento Fiscal ICMS 55."},
      {{{"nuserie", "2"}, {"nudocfiscalicms", "55"}, {"nusequencia", "0"}, {"boservico", "S"}},
       "Documento Fiscal ICMS 55 não pode ser serviço.\rFavor desmarcar o campo Serviço para continuar."},
      {{{"nuserie", "S1"}, {"nudocfiscalicms", "98"}, {"nusequencia", "0"}, {"boservico", "S"}},
       "Nome é um campo obrigatório."},  // a row no list could show
      {{{"nmserie", "NFS-E"}, {"nuserie", "S1"}, {"nudocfiscalicms", "98"}, {"nusequencia", "0"}, {"boservico", "S"}},
       ""},
      {{{"nmserie", "NF-E"}, {"nuserie", " 7 "}, {"nudocfiscalicms", "55"}, {"nusequencia", "10"}}, ""},
  };
  // One form serves all the cases; this works because inserir cancels what was refused before the
  // next row is appended.
  for (const Caso& c : casos) EXPECT_EQ(inserir(*f, c.valores), c.mensagem);
  EXPECT_EQ(getInt("select count(*) from serie where cdempresa=1 and nuserie='S1' and boservico='S'"), 1);
  EXPECT_EQ(getInt("select count(*) from serie where cdempresa=1 and nuserie='7' and nusequencia=10"), 1)
      << "the series number is kept trimmed";
  // The refused "-1" must not have reached the table.
  EXPECT_EQ(getInt("select count(*) from serie where cdempresa=1 and nusequencia < 0"), 0);
}

// A series of the service invoice (model "98") is a service series as its
// model is typed, ticked in its own visible column before the save, and stays
// unticked when the person unticks it; the series a database holds keep
// their flag when edited.
TEST_F(FormularioTabela1, ASeriesOfTheServiceInvoiceIsAServiceSeriesWhereItIsMade) {
  exec("update or insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, bonuserie) values ('98', 'NFS-e', 'N') "
       "matching (nudocfiscalicms)");
  orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
  // boservico is left out on purpose and stays null, like a series that was stored without the
  // flag.
  exec("insert into serie (cdempresa, cdserie, nmserie, nuserie, nudocfiscalicms, nusequencia, boativar) "
       "values (1, 1, 'ANTIGA', 'A', '98', 0, 'S')");
  auto f = abrir("serie");
  ASSERT_NE(f, nullptr) << ultima();
  const orvane::platform::widgets::DatasetModel& m = f->grade().grd()->model();
  // Stays at -1 when the column is absent or hidden, which the assertion after the loop turns into
  // a failure. Names are compared in lower case because the database may give them in capitals.
  int coluna = -1;
  for (int c = 0; c < m.columnCount(); ++c)
    if (orvane::core::lowerAscii(m.column(c).field) == "boservico" && m.column(c).visible) coluna = c;
  ASSERT_GE(coluna, 0) << "the flag is a column of the series";
  EXPECT_EQ(m.headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Serviço"));

  // Appended by hand and not through inserir, since the tick has to be seen while the row is still
  // unsaved.
  db::Dataset& ds = dados(*f);
  ds.append();
  for (const auto& [c, v] : std::vector<std::pair<std::string, std::string>>{
           {"nmserie", "NFSE"}, {"nuserie", "1"}, {"nudocfiscalicms", "98"}, {"nusequencia", "0"}})
    ds.field(c).setString(v);
  // The row being appended is the last of the grid. boservico was never set here, so a tick can
  // only have followed from typing model "98".
  EXPECT_EQ(m.index(m.rowCount() - 1, coluna).data(Qt::CheckStateRole).toInt(), Qt::Checked)
      << "ticked as the model is typed";
  f->grade().actgravar()->trigger();
  // "N" is written after the model, the order in which a person would untick the box; the save
  // must not tick it again.
  EXPECT_EQ(inserir(*f, {{"nmserie", "RPS"}, {"nuserie", "2"}, {"nudocfiscalicms", "98"}, {"boservico", "N"},
                         {"nusequencia", "0"}}),
            "");
  // Only the sequence is changed on the old series, so its null flag must survive an edit and a
  // save of the same model "98".
  ASSERT_TRUE(localizar(ds, "nmserie", "ANTIGA"));
  ds.edit();
  ds.field("nusequencia").setString("5");
  f->grade().actgravar()->trigger();
  // coalesce is needed because a null flag would make the whole concatenation null and list()
  // would leave that series out; "-" stands for it. The inner select puts the rows in order of
  // code, starting with the old series, code 1.
  EXPECT_EQ(getStr("select list(trim(nmserie) || ':' || coalesce(boservico, '-'), ' ') from (select nmserie, "
                   "boservico from serie where cdempresa=1 order by cdserie)"),
            "ANTIGA:- NFSE:S RPS:N");
}

// What a person reads over a column: a caption of the catalogue or words,
// never the column's own name nor a name in capitals ("CDTPITEM").
void legivel(const QString& titulo, const std::string& coluna) {
  // Uses EXPECT throughout, so one bad title does not hide the next.
  const std::string t = titulo.toStdString();
  EXPECT_FALSE(t.empty()) << coluna;
  EXPECT_FALSE(orvane::core::equalsIgnoreCase(t, coluna)) << coluna << " titled by its name";
  // Titles of up to three characters pass even in capitals, such as "UF". "CDTPITEM" has eight,
  // all from the set, and fails; a space or a small letter anywhere is enough to pass.
  const bool capitais = t.size() > 3 && t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
  EXPECT_FALSE(capitais) << coluna << " titled " << t;
}

// The table forms of the series and of a status table, and the list of a
// lookup box over a catalogued table: every column titled by the catalogue
// (or by words), the switches as check boxes.
TEST_F(FormularioTabela1, ColumnsAreTitledByTheCatalogueAndSwitchesAreCheckBoxes) {
  // The cells are read from row 0 below, so the series table needs at least one row.
  exec("insert into serie (cdempresa, cdserie, nmserie, nuserie, nudocfiscalicms, nusequencia, boativar, boservico) "
       "values (1, 1, 'NOTAS', '1', '55', 0, 'S', 'N')");
  for (const char* tabela : {"serie", "stcliente"}) {
    SCOPED_TRACE(tabela);
    auto f = abrir(tabela);
    ASSERT_NE(f, nullptr) << ultima();
    orvane::platform::widgets::DataGrid& g = *f->grade().grd();
    const orvane::platform::widgets::DatasetModel& m = g.model();
    ASSERT_GT(m.rowCount(), 0);
    for (int c = 0; c < m.columnCount(); ++c) {
      // Hidden columns are never read by a person, so their titles do not matter.
      if (!m.column(c).visible) continue;
      const std::string campo = orvane::core::lowerAscii(m.column(c).field);
      legivel(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), campo);
      // Switch columns are known by the prefix "bo". Such a cell must offer a check state and give
      // no display text, or the stored letter would appear beside the box.
      if (campo.rfind("bo", 0) == 0) {
        EXPECT_TRUE(m.index(0, c).data(Qt::CheckStateRole).isValid()) << campo << " is no check box";
        EXPECT_TRUE(m.index(0, c).data(Qt::DisplayRole).toString().isEmpty()) << campo << " shows its letter";
      }
    }
  }
  // The global pointer is set to a local object, so it goes back to null as soon as the lookup box
  // is built; left in place it would dangle after the test.
  orvane::persistence::Tdtmmain dtm;
  dtm.confire.open(conn.settings());
  orvane::persistence::setDtmmain(&dtm);
  db::Query pedido(conn);
  // The condition is never true: the query has the cdtpitem field but no rows, which is enough to
  // build the box.
  pedido.open("select cdtpitem from produto where 1=0");
  auto* caixa = qobject_cast<orvane::platform::widgets::DbLookupCombo*>(
      orvane::ui::view::registro::lookup(pedido, "cdtpitem", "tpitem", &host));
  orvane::persistence::setDtmmain(nullptr);
  ASSERT_NE(caixa, nullptr);
  const orvane::platform::widgets::DatasetModel& lista = caixa->listModel();
  ASSERT_EQ(lista.columnCount(), 2);
  for (int c = 0; c < 2; ++c)
    legivel(lista.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), lista.column(c).field);
  // Deleted by hand while the query and the data module it was built with still exist; its parent,
  // the fixture's host, would delete it only after both were gone.
  delete caixa;
}

// "Gerar Lacre" on the seal table: a range through the sequence dialog skips
// the seals the company has; refused ranges write nothing.
TEST_F(FormularioTabela1, TheSealRanges) {
  // Two seals lie inside the range 100 to 105. Number 102 belongs to company 1 and must be
  // skipped; 103 belongs to company 2 and must not stop company 1 from getting its own 103.
  exec("insert into lacrebalanca (cdempresa, cdlacrebalanca, cdstlacrebalanca) values (1, '102', 2)");
  exec("insert into lacrebalanca (cdempresa, cdlacrebalanca, cdstlacrebalanca) values (2, '103', 1)");
  auto f = abrir("lacrebalanca");
  ASSERT_NE(f, nullptr) << ultima();
  ASSERT_TRUE(f->acao("actgerarlacre")->isVisible());
  // The dialog opens inside the trigger, so the steps that fill it are set up beforehand. They
  // type both ends, click Ok and hand back the dialog's own result; the cast to a reference throws
  // if another dialog appears.
  auto faixa = [&](int ini, int fim) {
    roteiro.passos = [ini, fim](QDialog& d) {
      auto& s = dynamic_cast<orvane::reports::view::Tfrmdlgsequenciaimpressao&>(d);
      s.edtinicio()->setValue(ini);
      s.edttermino()->setValue(fim);
      s.btnok()->click();
      return d.result();
    };
    person.clear();
    f->acao("actgerarlacre")->trigger();
  };
  faixa(100, 105);
  // Six numbers less the existing 102 leave five new seals. The filter on status 1 keeps out 102,
  // which was stored with status 2.
  EXPECT_EQ(getStr("select list(cdlacrebalanca, ',') from (select cdlacrebalanca from lacrebalanca where cdempresa=1 "
                   "and cdstlacrebalanca=1 order by cdlacrebalanca)"),
            "100,101,103,104,105");
  // Also leaves the cursor on seal 104, which the caption check below relies on.
  EXPECT_TRUE(localizar(dados(*f), "cdlacrebalanca", "104")) << "the grid is read again";
  EXPECT_EQ(f->grade().pnl()->text().toStdString(), "Lacre Balança 104") << "the caption follows the current row";
  f->resize(1366, 768);
  foto(*f, "tabela-lacrebalanca");
  faixa(100, 105);
  // The same range again adds nothing: the five seals made before and the old 102 are still six.
  EXPECT_EQ(getInt("select count(*) from lacrebalanca where cdempresa=1"), 6);

  // Counts the seals of both companies, so a refused range that wrote under any company would
  // show.
  const std::int64_t antes = getInt("select count(*) from lacrebalanca");
  struct Recusa {
    int ini, fim;
    const char* mensagem;
  };
  // The pairs pin down which message wins: 10 to 0 is reported as an end below the start, and 0 to
  // 3 as a start of zero.
  for (const Recusa& r : {Recusa{5, 5, "Término (5) igual ao início (5)."},
                          Recusa{10, 0, "Término (0) menor que o início (10)."},
                          Recusa{0, 3, "Início (0) igual a zero."}}) {
    person.clear();
    // Called twice on purpose: this line fails if nothing is thrown, which the try block alone
    // would let pass, and the block then compares the text.
    EXPECT_THROW(orvane::masterdata::TModelLacreBalanca::GerarNumero(r.ini, r.fim), orvane::core::ValidationError);
    try {
      orvane::masterdata::TModelLacreBalanca::GerarNumero(r.ini, r.fim);
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), r.mensagem);
    }
  }
  EXPECT_EQ(getInt("select count(*) from lacrebalanca"), antes);
  // Only a start of exactly zero is refused. A negative start is accepted and the range runs
  // through zero, giving -2, -1, 0 and 1, four seals.
  orvane::masterdata::TModelLacreBalanca::GerarNumero(-2, 1);
  EXPECT_EQ(getInt("select count(*) from lacrebalanca where cdempresa=1 and cdlacrebalanca in ('-2','-1','0','1')"), 4);
}

// Deleting: the system's quotation statuses stay; a collection type in use
// goes only after a Yes, its references cleared with it.
TEST_F(FormularioTabela1, TheDeleteRules) {
  // Code 4 is one of the statuses the form protects, code 5 is not; both are written so that the
  // test does not depend on what the copy holds.
  exec("update or insert into storcamento (cdempresa, cdstorcamento, nmstorcamento) values (1, 4, 'RECUSADO') "
       "matching (cdempresa, cdstorcamento)");
  exec("update or insert into storcamento (cdempresa, cdstorcamento, nmstorcamento) values (1, 5, 'PROPRIO') "
       "matching (cdempresa, cdstorcamento)");
  auto f = abrir("storcamento");
  ASSERT_NE(f, nullptr) << ultima();
  // Answers are queued before the trigger and used in order: first the Yes to the usual question,
  // then `respostas` for any further one. A failed ASSERT inside the lambda leaves only the
  // lambda, and the test goes on.
  auto excluir = [&](mv::TfrmTabela1& t, const char* campo, const std::string& codigo,
                     std::initializer_list<Button> respostas) {
    person.clear();
    ASSERT_TRUE(localizar(dados(t), campo, codigo));
    person.answer(kSim);  // "Deseja excluir o registro?"
    for (Button b : respostas) person.answer(b);
    t.grade().actexcluir()->trigger();
  };
  excluir(*f, "cdstorcamento", "4", {});
  EXPECT_EQ(ultima(), "Este status não pode ser excluído.\rFaz parte da configuração do sistema.");
  EXPECT_EQ(getInt("select count(*) from storcamento where cdempresa=1 and cdstorcamento=4"), 1);
  excluir(*f, "cdstorcamento", "5", {});
  EXPECT_EQ(getInt("select count(*) from storcamento where cdempresa=1 and cdstorcamento=5"), 0);

  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 3, 'BOLETO')");
  for (int i : {1, 2})
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, cdtpcobranca) values (1, " + std::to_string(i) +
         ", 3)");
  // Same type code under company 2; deleting the type of company 1 must leave this reference
  // alone.
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, cdtpcobranca) values (2, 1, 3)");
  auto c = abrir("tpcobranca");
  ASSERT_NE(c, nullptr) << ultima();
  // A No to the second question must undo nothing and clear nothing: the type stays, and so do all
  // three references, two of company 1 and one of company 2.
  excluir(*c, "cdtpcobranca", "3", {kNao});
  EXPECT_EQ(getInt("select count(*) from tpcobranca where cdempresa=1 and cdtpcobranca=3"), 1);
  EXPECT_EQ(getInt("select count(*) from tpfaturamento where cdtpcobranca=3"), 3);
  EXPECT_EQ(person.messages().back().text,
            "Existe(m) registro(s) relacionado com a tabela 'Tipo Faturamento'.\rDeseja excluir assim mesmo?");
  excluir(*c, "cdtpcobranca", "3", {kSim});
  EXPECT_EQ(getInt("select count(*) from tpcobranca where cdempresa=1 and cdtpcobranca=3"), 0);
  // The invoicing types themselves remain; only their reference becomes null.
  EXPECT_EQ(getInt("select count(*) from tpfaturamento where cdempresa=1 and cdtpcobranca is null"), 2);
  EXPECT_EQ(getInt("select count(*) from tpfaturamento where cdempresa=2 and cdtpcobranca=3"), 1);
}

// An E111 adjustment code must have eight characters.
TEST_F(FormularioTabela1, TheAdjustmentCodes) {
  auto f = abrir("tpe111ajuste");
  ASSERT_NE(f, nullptr) << ultima();
  // "SP01000" has seven characters, one too few. The next call has the right length and fails on
  // the nature "X", and only the third row is stored, hence the count of 1.
  EXPECT_EQ(inserir(*f, {{"nutpe111ajuste", "SP01000"}, {"nmtpe111ajuste", "A"}, {"cdnatureza", "D"}}),
            "Código deve ser um campo de 8 caracteres!");
  EXPECT_EQ(inserir(*f, {{"nutpe111ajuste", "SP010001"}, {"nmtpe111ajuste", "A"}, {"cdnatureza", "X"}}),
            "Natureza deve ser \"D\" de débito ou \"C\" de crédito.");
  EXPECT_EQ(inserir(*f, {{"nutpe111ajuste", "SP010001"}, {"nmtpe111ajuste", "A"}, {"cdnatureza", "C"}}), "");
  EXPECT_EQ(getInt("select count(*) from tpe111ajuste where cdempresa=1"), 1);
}

// A double click on the colour column asks the colour dialog: on Ok the row
// goes into editing with the colour stored as red + green * 256 + blue *
// 65536; a cancelled dialog and a double click on another column change nothing.
TEST_F(FormularioTabela1, ADoubleClickOnTheColourColumnAsksTheColour) {
  auto f = abrir("stcliente");
  ASSERT_NE(f, nullptr) << ultima();
  db::Dataset& ds = dados(*f);
  // Makes this status the current row, which celula then picks and the last select reads back as
  // code 1.
  ASSERT_TRUE(localizar(ds, "nmstcliente", "ATIVO"));
  auto& grade = *f->grade().grd();
  // Takes the index from the view's own model, at the current row or at row 0 when there is none.
  // It returns a value, so it can use EXPECT but not ASSERT.
  const auto celula = [&](const char* campo) {
    const int coluna = grade.model().columnOf(campo);
    EXPECT_GE(coluna, 0) << campo;
    return grade.view()->model()->index(grade.view()->currentIndex().isValid() ? grade.view()->currentIndex().row() : 0,
                                        coluna);
  };
  int dialogos = 0;
  int resposta = QDialog::Rejected;
  // Captures by reference, so changing `resposta` later changes the outcome without new steps. The
  // colour is set even when the answer is Rejected, which shows that a cancelled choice is
  // ignored.
  roteiro.passos = [&](QDialog& d) -> int {
    ++dialogos;
    auto* cor = dynamic_cast<QColorDialog*>(&d);
    if (cor) cor->setCurrentColor(QColor(255, 255, 147));
    return resposta;
  };
  // The signal is emitted directly, with no mouse event; the count of dialogs shows whether the
  // column reacted.
  emit grade.view()->doubleClicked(celula("nmstcliente"));
  EXPECT_EQ(dialogos, 0);
  emit grade.view()->doubleClicked(celula("nucor"));
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(ds.state(), State::Browse) << "cancelled";
  resposta = QDialog::Accepted;
  emit grade.view()->doubleClicked(celula("nucor"));
  EXPECT_EQ(dialogos, 2);
  ASSERT_EQ(ds.state(), State::Edit);
  // 255 + 255 * 256 + 147 * 65536 = 9699327, which is 0x0093FFFF: blue takes the highest of the
  // three bytes, the reverse of the usual RRGGBB order.
  EXPECT_EQ(ds.field("nucor").asInt64(), 0x0093FFFF);
  f->grade().actgravar()->trigger();
  EXPECT_EQ(getInt("select nucor from stcliente where cdempresa=1 and cdstcliente=1"), 0x0093FFFF) << ultima();
}

}  // namespace
