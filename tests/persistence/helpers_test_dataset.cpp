// Dataset and form utilities: field copies, flags, memory-table shapes, blob
// writes by key, address lines, the name of a typed code, searches and sums on a
// second cursor, lines into rows and product prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace p = orvane::persistence;
using db::FieldDef;
using db::FieldType;
using p::XRegistro;

// The tests share one database and one session, so rows changed by a test stay changed for those
// that follow. TearDown restores just the session company and the messages.
class DatasetUtilTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("helpers_dataset");
    db::runScript(s->confire(), R"(
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda Empresa', '98.765.432/0001-10');
      CREATE TABLE xdcliente (cdempresa BIGINT NOT NULL, cdxdcliente BIGINT NOT NULL, nmxdcliente VARCHAR(100),
        dsobservacao BLOB SUB_TYPE TEXT, vllimite NUMERIC(18,4), dtcadastro DATE, PRIMARY KEY (cdempresa, cdxdcliente));
      CREATE TABLE xdfuncionario (cdempresa BIGINT NOT NULL, cdxdfuncionario INTEGER NOT NULL, nmxdfuncionario VARCHAR(100),
        cdfuncao INTEGER, cdstfuncionario INTEGER);
      EXECUTE PROCEDURE catalogar_tabela(9950, 'xdcliente', 'Cliente');
      EXECUTE PROCEDURE catalogar_tabela(9951, 'xdfuncionario', 'Funcionário');
    )");
    // produto may already be in the database with other columns. It is created and catalogued only
    // when missing, and the two price columns are then added if they are not there.
    if (!orvane::persistence::TInterbase::ExisteTabela("produto"))
      db::runScript(s->confire(), R"(
        CREATE TABLE produto (cdempresa BIGINT NOT NULL, cdproduto INTEGER NOT NULL, vlatacado NUMERIC(18,4),
          vlprazo NUMERIC(18,4), PRIMARY KEY (cdempresa, cdproduto));
        EXECUTE PROCEDURE catalogar_tabela(9952, 'produto', 'Produto');
      )");
    orvane::testkit::addMissingColumns(s->confire(), "produto", {"vlatacado NUMERIC(18,4)", "vlprazo NUMERIC(18,4)"});
    // Code 15 exists in both companies and 16 only in company 2, and product 100 has a different
    // price in each. A query that forgets the company would thus return a visibly wrong row.
    db::runScript(s->confire(), R"(
      INSERT INTO xdcliente (cdempresa, cdxdcliente, nmxdcliente) VALUES (1, 15, 'ALFA');
      INSERT INTO xdcliente (cdempresa, cdxdcliente, nmxdcliente) VALUES (2, 15, 'DA SEGUNDA');
      INSERT INTO xdcliente (cdempresa, cdxdcliente, nmxdcliente) VALUES (2, 16, 'SO DA SEGUNDA');
      INSERT INTO xdfuncionario VALUES (1, 3, 'JOSE', 1, 1);
      INSERT INTO xdfuncionario VALUES (1, 4, 'MARIA', 2, 1);
      INSERT INTO produto (cdempresa, cdproduto, vlatacado, vlprazo) VALUES (1, 100, 10.5, 11);
      INSERT INTO produto (cdempresa, cdproduto, vlatacado, vlprazo) VALUES (1, 101, 20, 21);
      INSERT INTO produto (cdempresa, cdproduto, vlatacado, vlprazo) VALUES (2, 100, 99, 99);
    )");
    s->reloadTables();
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  void TearDown() override {
    s->company = 1;
    s->person.clear();
  }

  static void shape(db::Dataset& ds, std::vector<FieldDef> defs) {
    ds.defineFields(std::move(defs));
    ds.open();
  }
  // NULL is returned as a word, so a test can tell a column never written from one holding an
  // empty text. Other values must be strings, or std::get throws.
  static std::string column(const std::string& sql) {
    core::Value v = s->confire().scalar(sql);
    return core::isNull(v) ? "NULL" : std::get<std::string>(v);
  }

  static orvane::testkit::TestSession* s;
};

orvane::testkit::TestSession* DatasetUtilTest::s = nullptr;

TEST_F(DatasetUtilTest, FieldCopiesAndFlags) {
  db::Dataset a, b;
  a.defineFields({FieldDef::of("cdxdcliente", FieldType::BigInt), FieldDef::numeric("vllimite", 4), FieldDef::text("nmxdcliente", 20),
                  FieldDef::text("boativar", 1), FieldDef::text("BOLOTE", 1), FieldDef::of("cdproduto", FieldType::Integer)});
  b.defineFields({FieldDef::of("cdxdcliente", FieldType::BigInt), FieldDef::numeric("vllimite", 4), FieldDef::text("nmxdcliente", 20),
                  FieldDef::text("codigo", 20)});
  a.open();
  b.open();
  // The values follow the order of the field definitions. 9000000000 does not fit in 32 bits, so a
  // copy through a narrower integer would be noticed.
  a.appendValues({std::int64_t{9000000000}, core::Currency::parse("12.5"), std::string("ALFA"), std::string("S"), core::Null{}, 7});
  a.first();
  b.append();
  XRegistro::SetFieldTypeAssign(a.field("cdxdcliente"), b.field("cdxdcliente"));
  XRegistro::SetFieldTypeAssign(a.field("vllimite"), b.field("vllimite"));
  XRegistro::SetFieldTypeAssign(a.field("nmxdcliente"), b.field("nmxdcliente"));
  EXPECT_EQ(b.field("cdxdcliente").asInt64(), 9000000000);
  EXPECT_EQ(b.field("vllimite").asCurrency(), core::Currency::parse("12.5"));
  EXPECT_EQ(b.field("nmxdcliente").asString(), "ALFA");
  // Copying a null field clears the target, which still held ALFA from the copy above.
  XRegistro::SetFieldTypeAssign(a.field("BOLOTE"), b.field("nmxdcliente"));
  EXPECT_TRUE(b.field("nmxdcliente").isNull());
  // This form takes the source field by name, in either case, and the target by its zero-based
  // position: 3 is codigo, a text field, so the number arrives as digits.
  XRegistro::SetFieldTypeAssign(a, b, "CDXDCLIENTE", 3);
  EXPECT_EQ(b.field("codigo").asString(), "9000000000");

  EXPECT_TRUE(XRegistro::setvalorBo(a, "boativar"));
  // A flag that is null counts as false.
  EXPECT_FALSE(XRegistro::setvalorBo(a, "bolote"));
  EXPECT_EQ(XRegistro::getvalorBo(true), "S");
  EXPECT_EQ(XRegistro::getvalorBo(false), "N");
  a.edit();
  // The row must be in edit before this call. Both flags become N, including boativar, which was
  // S, so it resets flags and does not merely fill empty ones; the other fields keep their values.
  XRegistro::set_bo_value(a);
  EXPECT_EQ(a.field("boativar").asString(), "N");
  EXPECT_EQ(a.field("bolote").asString(), "N");
  EXPECT_EQ(a.field("cdproduto").asInt64(), 7);
  EXPECT_EQ(a.field("nmxdcliente").asString(), "ALFA");

  bool found = false;
  p::ExisteCampo(a, "BoLote", found);
  EXPECT_TRUE(found);
  EXPECT_TRUE(XRegistro::existe_campo(a, "NMXDCLIENTE"));
  EXPECT_TRUE(p::ExisteCampoDataSet(a, "cdproduto"));
  EXPECT_FALSE(p::ExisteCampoDataSet2(a, "cdpedido"));
}

TEST_F(DatasetUtilTest, MemoryTableWithTheShapeOfAQuery) {
  db::Query q(s->confire());
  q.open("select cdxdcliente, nmxdcliente, dsobservacao, vllimite, dtcadastro from xdcliente");
  db::Dataset m;
  // The target starts with a field and a row of its own, to show that cloning discards both.
  shape(m, {FieldDef::text("velho", 5)});
  m.appendValues({std::string("x")});
  XRegistro::CloneFdqueryToMemtable(m, q);
  ASSERT_EQ(m.fieldCount(), 5);
  EXPECT_TRUE(m.active());
  // Only the shape is taken over: the query has rows, but the memory table is open and empty,
  // ready for an append.
  EXPECT_TRUE(m.isEmpty());
  EXPECT_FALSE(m.hasField("velho"));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(core::lowerAscii(m.fieldDef(i).name), core::lowerAscii(q.fieldDef(i).name));
    EXPECT_EQ(m.fieldDef(i).type, q.fieldDef(i).type) << m.fieldDef(i).name;
  }
  EXPECT_EQ(m.field("nmxdcliente").def().size, 100);
  EXPECT_EQ(m.field("vllimite").def().scale, 4);
  EXPECT_EQ(m.field("dsobservacao").type(), FieldType::TextBlob);
  m.append();
  m.field("nmxdcliente").setString("NOVO");
  m.post();
  EXPECT_EQ(m.recordCount(), 1);
}

TEST_F(DatasetUtilTest, SalvarBlobWritesTheCompanysRowOnly) {
  // Line breaks, accents and quotes are included because the text must come back from the database
  // exactly as it was given.
  const std::string text = "linha 1\r\nlinha 2 com acentuação e 'aspas'";
  XRegistro::SalvarBlob("xdcliente", "dsobservacao", 15, text);
  EXPECT_EQ(column("select dsobservacao from xdcliente where cdempresa=1 and cdxdcliente=15"), text);
  EXPECT_EQ(column("select dsobservacao from xdcliente where cdempresa=2 and cdxdcliente=15"), "NULL");
  // The call above named no key column and still found code 15; here the key column is given
  // explicitly.
  XRegistro::SalvarBlob("xdcliente", "nmxdcliente", 15, "PELA CHAVE", "cdxdcliente");
  EXPECT_EQ(column("select nmxdcliente from xdcliente where cdempresa=1 and cdxdcliente=15"), "PELA CHAVE");
  // Code 16 exists only in company 2. The write raises an error when the session company has no
  // such row, so the text is not lost unnoticed.
  EXPECT_THROW(XRegistro::SalvarBlob("xdcliente", "dsobservacao", 16, "x"), db::DbError);
  EXPECT_THROW(XRegistro::SalvarBlob("xdcliente", "dsobservacao = 'x' --", 15, "x"), std::invalid_argument);
  // The name is put back because the LoadInformation test expects ALFA in this same row.
  XRegistro::SalvarBlob("xdcliente", "nmxdcliente", 15, "ALFA");
}

TEST(DatasetUtil, AddressLines) {
  db::Dataset ds;
  std::vector<FieldDef> defs;
  // Three addresses of six parts each lie side by side in one row: the plain fields, the cbrnc
  // ones and the entrega ones ending in obra.
  for (const char* n : {"dsendereco", "dsnumero", "dscomplemento", "nmbairro", "nmcidade", "sguf", "dsendcbrnc",
                        "dsnumcbrnc", "dscomcbrnc", "nmbaicbrnc", "nmcidcbrnc", "sgufcbrnc", "dsendentregaobra",
                        "dsnumentregaobra", "dscomentregaobra", "nmbaientregaobra", "nmcidentregaobra", "sgufentregaobra"})
    defs.push_back(FieldDef::text(n, 60));
  ds.defineFields(defs);
  ds.open();
  ds.appendValues({std::string("RUA A"), std::string("10"), core::Null{}, std::string("CENTRO"), std::string("SÃO PAULO"),
                   std::string("SP"), core::Null{}, std::string("5"), std::string("SALA 2"), core::Null{},
                   std::string("SANTOS"), std::string("SP"), std::string("AV. B"), core::Null{}, core::Null{},
                   core::Null{}, std::string("OSASCO"), std::string("SP")});
  ds.first();
  // The kind picks the address: 0 plain, 1 cbrnc, 2 entrega with the suffix added to the field
  // names, and any other tested kind gives an empty text. The simple form stops after street,
  // number and complement. Null parts vanish along with their comma, so kind 1, which has no
  // street, starts at "5, SALA 2".
  struct Case {
    bool simple;
    std::string suffix;
    int kind;
    std::string want;
  } cases[] = {
      {false, "", 0, "RUA A, 10, CENTRO, SÃO PAULO, SP"},
      {true, "", 0, "RUA A, 10"},
      {false, "", 1, "5, SALA 2, SANTOS, SP"},
      {true, "", 1, "5, SALA 2"},
      {false, "obra", 2, "AV. B, OSASCO, SP"},
      {false, "", 3, ""},
      {false, "", -1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XRegistro::MontarEndereco(ds, c.simple, c.suffix, c.kind), c.want) << c.kind << c.suffix << c.simple;
  // The suffix applies to kind 0 too: it asks for fields ending in x, which this dataset does not
  // have.
  EXPECT_THROW(XRegistro::MontarEndereco(ds, false, "x", 0), db::FieldNotFound);
}

TEST_F(DatasetUtilTest, LoadInformationShowsTheNameAndCopiesTheCode) {
  db::Dataset ds;
  shape(ds, {FieldDef::of("cdxdcliente", FieldType::BigInt), FieldDef::of("cdxdfuncionario", FieldType::Integer),
             FieldDef::of("cdfornecedor", FieldType::Integer)});
  ds.appendValues({core::Null{}, core::Null{}, core::Null{}});
  ds.first();
  std::string caption = "antes";

  // The table name is left empty, so xdcliente has to be worked out from the label's name,
  // lblnmxdcliente.
  EXPECT_TRUE(XRegistro::LoadInformation("15", ds, false, "frmpedido", "", "lblnmxdcliente", caption));
  EXPECT_EQ(caption, "ALFA");
  EXPECT_TRUE(ds.field("cdxdcliente").isNull());  // browsing and not asked to copy

  EXPECT_TRUE(XRegistro::LoadInformation("15", ds, true, "frmpedido", "", "lblnmxdcliente", caption));
  EXPECT_EQ(ds.field("cdxdcliente").asInt64(), 15);
  // Copying the code left the row being edited, and the caller is the one who posts it.
  ds.post();

  caption = "antes";
  // A code of another company, a blank one and one that is not a number all return false and leave
  // the caption as it was.
  EXPECT_FALSE(XRegistro::LoadInformation("16", ds, true, "frmpedido", "", "lblnmxdcliente", caption));  // company 2's
  EXPECT_FALSE(XRegistro::LoadInformation("", ds, true, "frmpedido", "", "lblnmxdcliente", caption));
  EXPECT_FALSE(XRegistro::LoadInformation("15 or 1=1", ds, true, "frmpedido", "", "lblnmxdcliente", caption));
  EXPECT_EQ(caption, "antes");

  // Requisitions take active employees of the function only.
  EXPECT_TRUE(XRegistro::LoadInformation("4", ds, true, "requisicao", "xdfuncionario", "lblnmxdfuncionario", caption));
  // The result is true although the employee is turned down: MARIA exists but has function 2. The
  // refusal shows in the emptied caption and in the message, so the return value alone does not
  // mean the code was accepted.
  EXPECT_EQ(caption, "");
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text, "Funcionário 4 não possui a função !");
  EXPECT_TRUE(XRegistro::LoadInformation("3", ds, true, "requisicao", "xdfuncionario", "lblnmxdfuncionario", caption));
  EXPECT_EQ(caption, "JOSE");
  EXPECT_EQ(ds.field("cdxdfuncionario").asInt64(), 3);
  ds.post();

  s->company = 2;
  // Code 16, refused above, is found once the session is in company 2. TearDown sets the company
  // back for the next test.
  EXPECT_TRUE(XRegistro::LoadInformation("16", ds, true, "frmpedido", "xdcliente", "lblnmxdcliente", caption));
  EXPECT_EQ(caption, "SO DA SEGUNDA");
}

TEST(DatasetUtil, SearchesAndSumsLeaveTheCursorAlone) {
  db::Dataset ds;
  ds.defineFields({FieldDef::text("nmxdcliente", 20), FieldDef::numeric("vltotal", 4)});
  ds.open();
  ds.appendValues({std::string("ALFA"), core::Currency::parse("10.25")});
  ds.appendValues({std::string("beta"), core::Currency::parse("0.75")});
  ds.appendValues({std::string("GAMA"), core::Null{}});
  // The cursor is placed before the handler is attached, so this move is not counted. After that,
  // a single scroll event would mean that a search had moved the visible cursor.
  ds.setRecNo(2);
  int scrolls = 0;
  ds.afterScroll = [&](db::Dataset&) { ++scrolls; };

  EXPECT_TRUE(p::ExisteValorCampo(ds, "nmxdcliente", "GAMA"));
  EXPECT_FALSE(p::ExisteValorCampo(ds, "nmxdcliente", "BETA"));  // compared exactly
  // 10.25 + 0.75 gives 11; the null in the third row adds nothing.
  EXPECT_EQ(p::SomarCampo(ds, "vltotal"), core::Currency::parse("11"));
  EXPECT_EQ(ds.recNo(), 2);
  EXPECT_EQ(scrolls, 0);

  bool found = false;
  p::ExisteValorNaQuery(ds, "nmxdcliente", "GAMA", found);
  EXPECT_TRUE(found);
  EXPECT_EQ(ds.recNo(), 2);
  p::ExisteValorNaQuery(ds, "nmxdcliente", "X", found);
  EXPECT_FALSE(found);
  // A field that does not exist gives false instead of an error.
  p::ExisteValorNaQuery(ds, "semcampo", "GAMA", found);
  EXPECT_FALSE(found);
  EXPECT_EQ(ds.recNo(), 2);

  db::Dataset empty;
  empty.defineFields({FieldDef::text("nmxdcliente", 20)});
  empty.open();
  // Searching for an empty text in a dataset without rows must not match, as an empty record read
  // as blank would.
  p::ExisteValorNaQuery(empty, "nmxdcliente", "", found);
  EXPECT_FALSE(found);
  EXPECT_FALSE(p::ExisteValorCampo(empty, "nmxdcliente", ""));
  EXPECT_EQ(p::SomarCampo(empty, "nmxdcliente"), core::Currency());
}

TEST(DatasetUtil, LinesIntoRows) {
  db::Dataset ds;
  ds.defineFields({FieldDef::text("dsitem", 30)});
  ds.open();
  ds.appendValues({std::string("velho")});
  ds.first();
  // Both kinds of line break are accepted. The first line replaces the current row's text, velho,
  // and the others are added as new rows. The last one stays in insert for the caller to post,
  // hence two records before the post and three after.
  p::PreencherCampoComLinhas(ds, "um\r\ndois\ntrês", "dsitem");
  EXPECT_EQ(ds.state(), db::Dataset::State::Insert);
  EXPECT_EQ(ds.field("dsitem").asString(), "três");
  EXPECT_EQ(ds.recordCount(), 2);  // the last row is not posted yet
  ds.post();
  std::vector<std::string> rows;
  for (ds.first(); !ds.eof(); ds.next()) rows.push_back(ds.field("dsitem").asString());
  EXPECT_EQ(rows, (std::vector<std::string>{"um", "dois", "três"}));

  db::Dataset none;
  none.defineFields({FieldDef::text("dsitem", 30)});
  none.open();
  // With no current row to overwrite, the single line goes into a new one.
  p::PreencherCampoComLinhas(none, "só uma", "dsitem");
  none.post();
  EXPECT_EQ(none.recordCount(), 1);
  // An empty text has no lines, so no row is opened and the dataset stays in browse, with nothing
  // to post.
  p::PreencherCampoComLinhas(none, "", "dsitem");
  EXPECT_EQ(none.state(), db::Dataset::State::Browse);
}

TEST_F(DatasetUtilTest, ProductPricesOfTheCompany) {
  db::Dataset ds;
  shape(ds, {FieldDef::of("cdproduto", FieldType::Integer), FieldDef::numeric("vlunitario", 4)});
  ds.appendValues({100, core::Currency::parse("1")});
  ds.appendValues({101, core::Currency::parse("1")});
  ds.appendValues({555, core::Currency::parse("1")});
  ds.appendValues({core::Null{}, core::Currency::parse("1")});
  ds.setRecNo(3);
  // The named price column is copied into vlunitario by product code, within the session company:
  // product 100 gets 10.5 and not company 2's 99. Product 555, which does not exist, and the null
  // code get 0 and do not keep their old price of 1. The cursor ends where it was, on row 3.
  p::AtualizarPrecoProdutos(ds, "vlatacado");
  EXPECT_EQ(ds.recNo(), 3);
  std::vector<std::string> prices;
  for (ds.first(); !ds.eof(); ds.next()) prices.push_back(ds.field("vlunitario").asCurrency().toString());
  EXPECT_EQ(prices, (std::vector<std::string>{"10.5", "20", "0", "0"}));
  p::AtualizarPrecoProdutos(ds, "vlprazo");
  ds.first();
  EXPECT_EQ(ds.field("vlunitario").asCurrency(), core::Currency::parse("11"));
  // The price column becomes part of the query text, so anything but a plain field name is
  // refused.
  EXPECT_THROW(p::AtualizarPrecoProdutos(ds, "vlprazo from produto --"), std::invalid_argument);
}

}  // namespace
