/*
 * Exercises the batch writer TModelFiredacArrayDML against an empty database: record lists or
 * datasets go in, and the stored rows are read back with SQL. Record types at the top map their
 * members to columns through Meta(), which the writer uses to build and bind its statements.
 * BatchSession registers itself as the current session, which supplies the connection, the person
 * and the company, so it must exist before a write is made. Calls without a transaction commit on
 * their own; calls given one wait for the caller's commit. Tests create the further tables they
 * need themselves.
 */
#include "persistence/model/firedacarraydml.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/text.h"
#include "persistence/orm/registro.h"
#include "persistence/orm/tabela.h"
#include "platform/db/script.h"
#include "platform/db/sqltext.h"
#include "tests/support/testkit.h"

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace testkit = orvane::testkit;
using namespace orvane::persistence;

namespace {

// A company item: its own key, two foreign keys, texts (one in a blob column),
// a date, a date-time, an amount and a quantity; then the company and audit
// columns of the base.
class TBatchItem : public TRegistroOrvane {
  // The macro brings the declaration of Meta(), which is defined after the class.
  ORVANE_RECORD(TBatchItem)
 public:
  std::int32_t cdbatchitem = 0;
  std::int32_t cdproduto = 0;
  // No test sets this key, so it shows how a foreign key of 0 is stored: as a value under the Full
  // rule and as NULL under Plain. cdproduto at 0 is NULL under both.
  std::int32_t cdorigem = 0;
  std::string nmitem;
  std::string nmcurto;
  std::string dsobservacao;
  // An unset date or date-time is stored as NULL, while unset numbers and texts are stored as zero
  // and empty.
  core::Date dtentrega;
  core::DateTime tsprevisto;
  core::Currency vlitem;
  double qtitem = 0;
  bool boativo = true;  // a flag of the program, never a column
};

// Built once, on the first call, and shared afterwards. Just the members listed here become
// columns, in addition to those of the base, whose Meta() is passed along and brings the company
// and audit columns. A new member without a col() entry would silently stay out of the database.
const RecordMeta& TBatchItem::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TBatchItem::cdbatchitem, "cdbatchitem", Pk));
    c.push_back(col(&TBatchItem::cdproduto, "cdproduto", FK));
    c.push_back(col(&TBatchItem::cdorigem, "cdorigem", FK));
    c.push_back(col(&TBatchItem::nmitem, "nmitem"));
    c.push_back(col(&TBatchItem::nmcurto, "nmcurto"));
    c.push_back(col(&TBatchItem::dsobservacao, "dsobservacao"));
    c.push_back(col(&TBatchItem::dtentrega, "dtentrega"));
    c.push_back(col(&TBatchItem::tsprevisto, "tsprevisto"));
    c.push_back(col(&TBatchItem::vlitem, "vlitem"));
    c.push_back(col(&TBatchItem::qtitem, "qtitem"));
    return RecordMeta("batchitem", std::move(c), &TRegistroOrvane::Meta(), nullptr);
  }();
  return meta;
}

// Shaped like a bank move, for the fixed statements on movbancario.
class TMovFixture : public TPersistentObject {
  ORVANE_RECORD(TMovFixture)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdmovbancario = 0;
  std::int32_t cdextrato = 0;
  std::string boconciliado;
  core::Currency vllancamento, vldeposito, vlpagamento, vlsaldo;
};

// The company is listed here as a key because this type derives from TPersistentObject and not
// from TRegistroOrvane. The table name has to be movbancario, the table that the fixed statements
// write to.
const RecordMeta& TMovFixture::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMovFixture::cdmovbancario, "cdmovbancario", Pk));
    c.push_back(col(&TMovFixture::cdextrato, "cdextrato", FK));
    c.push_back(col(&TMovFixture::boconciliado, "boconciliado"));
    c.push_back(col(&TMovFixture::vllancamento, "vllancamento"));
    c.push_back(col(&TMovFixture::vldeposito, "vldeposito"));
    c.push_back(col(&TMovFixture::vlpagamento, "vlpagamento"));
    c.push_back(col(&TMovFixture::vlsaldo, "vlsaldo"));
    c.push_back(col(&TMovFixture::cdempresa, "cdempresa", Pk));
    return RecordMeta("movbancario", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// Shaped like an invoice item, for the additions of the invoice items' list.
class TNotaItemFixture : public TPersistentObject {
  ORVANE_RECORD(TNotaItemFixture)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditsaida = 0;
  std::string nucclasstrib;
  std::string dsproduto;
};

// Two keys again, item and company. nucclasstrib and dsproduto are both plain texts here; that one
// of them turns an empty text into NULL comes from the options given to the insert, not from this
// description.
const RecordMeta& TNotaItemFixture::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TNotaItemFixture::cditsaida, "cditsaida", Pk));
    c.push_back(col(&TNotaItemFixture::nucclasstrib, "nucclasstrib"));
    c.push_back(col(&TNotaItemFixture::dsproduto, "dsproduto"));
    c.push_back(col(&TNotaItemFixture::cdempresa, "cdempresa", Pk));
    return RecordMeta("notaitem", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// Shaped like a batch-entry row of a goods-receipt item, whose batch link is written.
class TLoteEntradaFixture : public TPersistentObject {
  ORVANE_RECORD(TLoteEntradaFixture)
 public:
  std::int32_t cditloteentrada = 0;
  std::int32_t cditlote = 0;
};

// There is no company column: the statement takes the company from the session, which the test
// checks with a row of the same code in company 2.
const RecordMeta& TLoteEntradaFixture::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLoteEntradaFixture::cditloteentrada, "cditloteentrada", Pk));
    c.push_back(col(&TLoteEntradaFixture::cditlote, "cditlote", FK));
    return RecordMeta("itloteentrada", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// Shaped like an external order, whose list is updated by the fixed statement.
// Shaped like an order header, for the writes of values taken from quotations.
class TPedidoFixture : public TPersistentObject {
  ORVANE_RECORD(TPedidoFixture)
 public:
  std::int32_t cdpedido = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  std::string nucotacaoorcamento;
};

// Also without a company column, since the order to change is looked up by its code within the
// session's company.
const RecordMeta& TPedidoFixture::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoFixture::cdpedido, "cdpedido", Pk));
    c.push_back(col(&TPedidoFixture::cdproduto, "cdproduto", FK));
    c.push_back(col(&TPedidoFixture::cddigitado, "cddigitado"));
    c.push_back(col(&TPedidoFixture::nucotacaoorcamento, "nucotacaoorcamento"));
    return RecordMeta("pedido", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// The key and the imported flag are what the fixed update uses. nmcliente is mapped as well, so a
// test can give it another value and see that the stored name does not change.
class TPavoFixture : public TPersistentObject {
  ORVANE_RECORD(TPavoFixture)
 public:
  std::int32_t codigo_pedido = 0;
  std::int32_t importado = 0;
  std::string nmcliente;
};

// The table has no company, and its key is the single column codigo_pedido.
const RecordMeta& TPavoFixture::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPavoFixture::codigo_pedido, "codigo_pedido", Pk));
    c.push_back(col(&TPavoFixture::importado, "importado"));
    c.push_back(col(&TPavoFixture::nmcliente, "nmcliente"));
    return RecordMeta("pavo_pedidos", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// The scripted person, also keeping the progress windows it was shown.
class ProgressPerson : public testkit::ScriptedInteraction {
 public:
  // Writes what it is told into its owner and keeps nothing itself, because the writer owns the
  // window and may destroy it before the test looks. The owner has to outlive the window.
  struct Bar final : core::Progress {
    ProgressPerson& owner;
    explicit Bar(ProgressPerson& o) : owner(o) {}
    void setMax(int, double max) override { owner.maxima.push_back(max); }
    // Positions and plain texts are dropped, so progress reported through them instead of step
    // would not appear in steps.
    void setPosition(int, double) override {}
    void setText(int, std::string_view) override {}
    void step(int, std::string_view text) override { owner.steps.emplace_back(text); }
  };
  // Counts windows as they are opened, which lets a test tell one window for a whole list from one
  // per record.
  std::unique_ptr<core::Progress> startProgress(std::string_view, int) override {
    ++windows;
    return std::make_unique<Bar>(*this);
  }
  int windows = 0;
  std::vector<double> maxima;
  std::vector<std::string> steps;
};

// A session on a database of its own that holds only this test's tables (the
// fixed statements name tables that other subsystems own in the real schema).
class BatchSession : public SessionContext {
 public:
  // The connection is opened before the session is registered, so code that asks for the current
  // session finds it usable.
  BatchSession() : file_(testkit::emptyDatabase("batch")) {
    connection_.open(testkit::settingsFor(file_));
    setSession(this);
  }
  // Withdraws the global pointer first; the connection and the person are destroyed after this
  // body has run.
  ~BatchSession() override { setSession(nullptr); }
  db::Connection& confire() override { return connection_; }
  core::Interaction& interaction() override { return person; }
  std::int64_t cdempresa() const override { return company; }
  std::string nucnpjEmpresa() const override { return {}; }
  std::int32_t cdusuario() const override { return 1; }
  std::int32_t cdcomputador() const override { return 1; }
  const TTabelaList& tabelas() const override { return tables_; }
  // A fixed time, so no result depends on the day the tests run.
  core::DateTime serverTimestamp() override { return core::DateTime::fromCivil(2026, 6, 1); }

  ProgressPerson person;
  // The company that the fixed statements write or filter by. Records that have a cdempresa member
  // carry their own value instead.
  std::int64_t company = 1;

 private:
  // Declared before the connection, so the connection is destroyed first, while the path is still
  // there.
  std::filesystem::path file_;
  db::Connection connection_;
  TTabelaList tables_;
};

// A new fixture object is made for each test, and with it a new session and database, so rows,
// altered defaults and extra tables do not reach the next test.
class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key is code plus company, so two companies may use the same code. No column has a
    // default here; tests about defaults add them with ALTER TABLE.
    db::runScript(s.confire(), R"(
      CREATE TABLE batchitem (cdbatchitem INTEGER NOT NULL, cdproduto INTEGER, cdorigem INTEGER,
        nmitem VARCHAR(40), nmcurto VARCHAR(10), dsobservacao BLOB SUB_TYPE TEXT, dtentrega DATE,
        tsprevisto TIMESTAMP, vlitem NUMERIC(18,4), qtitem DOUBLE PRECISION, cdempresa BIGINT NOT NULL,
        cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER,
        tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdbatchitem, cdempresa));
    )");
  }
  db::Value scalar(const std::string& sql) { return s.confire().scalar(sql); }
  // count(*) arrives as a 64-bit value and an INTEGER column as a 32-bit one, so both are accepted
  // and the helper can also fetch a single code. NULL or another type makes std::get throw, which
  // fails the test.
  std::int64_t count(const std::string& sql) {
    db::Value v = scalar(sql);
    if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
    return std::get<std::int32_t>(v);
  }
  // Gives each record its keys and a name derived from the code, which lets later queries check
  // that a row kept its own values. The list owns the record; the pointer is for filling in more
  // members.
  static TBatchItem* add(TRecordList<TBatchItem>& list, std::int32_t code, std::int64_t company = 1) {
    TBatchItem* r = list.New();
    r->cdbatchitem = code;
    r->cdempresa = company;
    r->nmitem = "item " + std::to_string(code);
    return r;
  }

  BatchSession s;
};

TEST_F(BatchTest, EmptyInputsWriteNothing) {
  TRecordList<TBatchItem> none;
  EXPECT_FALSE(TModelFiredacArrayDML::Insert(none));
  // Progress is asked for, but without records no window opens, as the count at the end confirms.
  EXPECT_FALSE(TModelFiredacArrayDML::Insert(none, BatchOptions().withProgress()));
  EXPECT_FALSE(TModelFiredacArrayDML::Update(none));
  EXPECT_FALSE(TModelFiredacArrayDML::Delete(none));
  // No statement is prepared at all: these tables do not exist here.
  TRecordList<TMovFixture> moves;
  EXPECT_NO_THROW(TModelFiredacArrayDML::updateSaldoConta(moves));
  db::Dataset rows;
  // Just one of the fields the statement needs. With no rows this is not noticed: the call returns
  // false, whereas a dataset with a row and a missing field throws FieldNotFound.
  rows.defineFields({db::FieldDef::of("cdproduto", db::FieldType::Integer)});
  rows.open();
  EXPECT_FALSE(TModelFiredacArrayDML::InsertHCustoMedio(rows));
  EXPECT_EQ(s.person.windows, 0);
}

// One record per call, under each rule: what every kind of column is stored as.
TEST_F(BatchTest, ValuesAreBoundTypedByTheRule) {
  TBatchItem probe;
  EXPECT_EQ(probe.SQLInsert().find("boativo"), std::string::npos);

  const std::string accented = "Observação: ação, pão e maçã";
  struct Case {
    BatchRule rule;
    std::int32_t code;
    bool cdorigemNull;
  };
  // Code 1 is written under Full and code 2 under Plain. Of the columns checked, cdorigem is the
  // one where the two rules differ.
  for (const Case& c : {Case{BatchRule::Full, 1, false}, Case{BatchRule::Plain, 2, true}}) {
    SCOPED_TRACE(c.code);
    TRecordList<TBatchItem> list;
    TBatchItem* r = add(list, c.code);
    // The word itself, which has to be stored as four letters and not be taken for a NULL.
    r->nmitem = "null";
    // Text outside ASCII in a blob column, to show that it comes back unchanged.
    r->dsobservacao = accented;
    r->qtitem = 2.5;
    BatchOptions o;
    o.rule = c.rule;
    ASSERT_TRUE(TModelFiredacArrayDML::Insert(list, o));

    std::string where = " from batchitem where cdbatchitem = " + std::to_string(c.code);
    EXPECT_TRUE(core::isNull(scalar("select cdproduto" + where)));  // a foreign key of 0
    EXPECT_EQ(core::isNull(scalar("select cdorigem" + where)), c.cdorigemNull);
    EXPECT_EQ(std::get<std::string>(scalar("select nmitem" + where)), "null");
    EXPECT_EQ(std::get<std::string>(scalar("select nmcurto" + where)), "");  // empty, not NULL
    EXPECT_EQ(std::get<std::string>(scalar("select dsobservacao" + where)), accented);
    EXPECT_TRUE(core::isNull(scalar("select dtentrega" + where)));
    EXPECT_TRUE(core::isNull(scalar("select tsprevisto" + where)));
    // An amount left at zero is stored as zero. NULL for a zero amount needs the options of
    // particular lists.
    EXPECT_EQ(std::get<core::Currency>(scalar("select vlitem" + where)), core::Currency());
    EXPECT_DOUBLE_EQ(std::get<double>(scalar("select qtitem" + where)), 2.5);
    // Nothing is stamped: audit columns never filled stay NULL.
    EXPECT_EQ(count("select count(*)" + where +
                    " and cdempresa = 1 and cdusuarioi is null and cdcomputadora is null and tsinclusao is null"),
              1);
  }
}

TEST_F(BatchTest, AFailureAtTheLastRowStoresNothing) {
  TRecordList<TBatchItem> list;
  // The day is 1 + i % 28, so it runs from 1 to 28 and is valid in March: i = 27 gives 28 and i =
  // 28 gives 1.
  for (int i = 1; i <= 500; ++i) add(list, i)->dtentrega = core::Date::fromCivil(2026, 3, 1 + i % 28);
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(list));
  EXPECT_EQ(count("select count(*) from batchitem where cdproduto is null and dtentrega is not null"), 500);

  TRecordList<TBatchItem> more;
  // 501 to 999 makes 499 new rows, so the duplicate comes after all the good ones.
  for (int i = 501; i < 1000; ++i) add(more, i);
  add(more, 1);  // the 500th row repeats a stored key
  try {
    TModelFiredacArrayDML::Insert(more);
    FAIL() << "the duplicate key was accepted";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::UniqueViolation) << e.what();
  }
  // The 499 valid rows sent before the duplicate are gone as well: the list is stored as a whole
  // or not at all.
  EXPECT_EQ(count("select count(*) from batchitem"), 500);
}

TEST_F(BatchTest, UpdateAndDeleteFindRowsByTheirKeys) {
  TRecordList<TBatchItem> list;
  for (int i = 1; i <= 3; ++i) add(list, i);
  add(list, 1, 2);  // the same code in another company
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(list));

  TRecordList<TBatchItem> changed;
  for (int i = 1; i <= 3; ++i) {
    TBatchItem* r = add(changed, i);
    r->nmitem = "novo " + std::to_string(i);
    r->vlitem = core::Currency::fromUnits(10 * i);
    // Products 41 to 43, so the stored value tells which record a row was updated from.
    r->cdproduto = 40 + i;
  }
  // The options the program gives a list of bank moves: a window while binding.
  TModelFiredacArrayDML::Update(changed, batchOptionsFor(BatchOperation::Update, "movbancario"));
  // One window for the whole list, with its maximum set to the three records and one step for
  // each.
  EXPECT_EQ(s.person.windows, 1);
  EXPECT_EQ(s.person.maxima, std::vector<double>{3});
  EXPECT_EQ(s.person.steps, (std::vector<std::string>{"Atualizando - registro 1 de 3", "Atualizando - registro 2 de 3",
                                                      "Atualizando - registro 3 de 3"}));
  EXPECT_EQ(std::get<std::string>(scalar("select nmitem from batchitem where cdempresa = 1 and cdbatchitem = 2")),
            "novo 2");
  EXPECT_EQ(count("select cdproduto from batchitem where cdempresa = 1 and cdbatchitem = 3"), 43);
  // Same code, other company: the update has to match both parts of the key, or this name would
  // have changed too.
  EXPECT_EQ(std::get<std::string>(scalar("select nmitem from batchitem where cdempresa = 2")), "item 1");

  TRecordList<TBatchItem> gone;
  // For a delete the keys are what matters; the name that add fills in plays no part.
  add(gone, 1);
  add(gone, 3);
  EXPECT_TRUE(TModelFiredacArrayDML::Delete(gone));
  EXPECT_EQ(count("select count(*) from batchitem where cdempresa = 1"), 1);
  EXPECT_EQ(count("select count(*) from batchitem where cdempresa = 2"), 1);
}

// The options the program gives the statement rows' and invoice items' lists:
// a zero deposit or payment of a statement row is no amount at all (NULL) while
// another zero amount stays zero; an item's empty tax class is NULL while
// another empty text stays empty, with the window naming what is written.
TEST_F(BatchTest, TheListsOfStatementRowsAndInvoiceItemsStoreTheirOwnNulls) {
  db::runScript(s.confire(), R"(
    CREATE TABLE movbancario (cdempresa BIGINT NOT NULL, cdmovbancario INTEGER NOT NULL, cdextrato INTEGER,
      boconciliado CHAR(1), vllancamento NUMERIC(18,4), vldeposito NUMERIC(18,4), vlpagamento NUMERIC(18,4),
      vlsaldo NUMERIC(18,4), PRIMARY KEY (cdempresa, cdmovbancario));
    CREATE TABLE notaitem (cdempresa BIGINT NOT NULL, cditsaida INTEGER NOT NULL, nucclasstrib VARCHAR(6),
      dsproduto VARCHAR(20), PRIMARY KEY (cdempresa, cditsaida));
  )");
  TRecordList<TMovFixture> rows;
  struct Row {
    std::int32_t cd;
    std::int64_t deposito, pagamento;
  };
  // Row 1 has just a payment and row 2 just a deposit, so each of the two columns is seen once as
  // NULL and once with an amount.
  for (const Row& r : {Row{1, 0, 50}, Row{2, 70, 0}}) {
    TMovFixture* m = rows.New();
    m->cdempresa = 1;
    m->cdmovbancario = r.cd;
    m->boconciliado = "N";
    m->vldeposito = core::Currency::fromUnits(r.deposito);
    m->vlpagamento = core::Currency::fromUnits(r.pagamento);
  }
  // The name picks the options, not the table: the rows still go to movbancario, as their Meta()
  // says. With these options vldeposito and vlpagamento at 0 become NULL, while vllancamento and
  // vlsaldo stay 0.
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(rows, batchOptionsFor(BatchOperation::Insert, "extrato")));
  EXPECT_EQ(count("select count(*) from movbancario where cdmovbancario = 1 and vldeposito is null and "
                  "vlpagamento = 50 and vllancamento = 0 and vlsaldo = 0"),
            1);
  EXPECT_EQ(count("select count(*) from movbancario where cdmovbancario = 2 and vldeposito = 70 and "
                  "vlpagamento is null"),
            1);

  TRecordList<TNotaItemFixture> items;
  for (std::int32_t cd : {1, 2}) {
    TNotaItemFixture* i = items.New();
    i->cdempresa = 1;
    i->cditsaida = cd;
    i->nucclasstrib = cd == 1 ? "" : "000001";
  }
  // Again the options of another name than the record's table. They make an empty nucclasstrib
  // NULL and leave an empty dsproduto as it is.
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(items, batchOptionsFor(BatchOperation::Insert, "itsaida")));
  EXPECT_EQ(count("select count(*) from notaitem where cditsaida = 1 and nucclasstrib is null and dsproduto = ''"), 1);
  EXPECT_EQ(count("select count(*) from notaitem where cditsaida = 2 and nucclasstrib = '000001'"), 1);
  // The count covers both inserts, so the statement rows were written without a window and the
  // items with one.
  EXPECT_EQ(s.person.windows, 1);
  EXPECT_EQ(s.person.steps, (std::vector<std::string>{"Adicionando ao banco Item da Nota Fiscal",
                                                      "Adicionando ao banco Item da Nota Fiscal"}));
}

// A long insert leaves out the columns that are NULL in every row, but not
// those with a default of their own (column or domain): those still store NULL.
TEST_F(BatchTest, AnInsertOfManyRowsStoresTheNullsOfColumnsWithADefault) {
  // The defaults come in two forms, from the domain for tsprevisto and from the column for
  // dtentrega. nmsetor has one as well but is unknown to the record.
  db::runScript(s.confire(), R"(
    CREATE DOMAIN dm_previsto TIMESTAMP DEFAULT '2001-01-01 00:00:00';
    ALTER TABLE batchitem ALTER COLUMN tsprevisto TYPE dm_previsto;
    ALTER TABLE batchitem ALTER COLUMN dtentrega SET DEFAULT '2000-01-01';
    ALTER TABLE batchitem ADD nmsetor VARCHAR(10) DEFAULT 'GERAL';
  )");
  TRecordList<TBatchItem> list;
  for (int i = 1; i <= 120; ++i) add(list, i)->qtitem = i;
  // The index starts at 0, so this is the record with code 30, which the query below looks for.
  list[29].cdproduto = 5;  // one row has a product: the column stays for all
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(list));

  EXPECT_EQ(count("select count(*) from batchitem"), 120);
  // Had the insert left these two columns out, the rows would hold the defaults from 2000 and 2001
  // instead of NULL.
  EXPECT_EQ(count("select count(*) from batchitem where dtentrega is null and tsprevisto is null"), 120);
  EXPECT_EQ(count("select count(*) from batchitem where cdusuarioi is null and cdcomputadora is null"), 120);
  // A column the record does not map is not named in the statement, so the database fills in its
  // default.
  EXPECT_EQ(count("select count(*) from batchitem where nmsetor = 'GERAL'"), 120) << "a column the record lacks";
  EXPECT_EQ(count("select count(*) from batchitem where cdproduto is null"), 119);
  EXPECT_EQ(count("select cdbatchitem from batchitem where cdproduto = 5"), 30);
  // Name and quantity both derive from the code, so values bound to the wrong row would lower this
  // count.
  EXPECT_EQ(count("select count(*) from batchitem where nmitem = 'item ' || cdbatchitem and qtitem = cdbatchitem"),
            120);
}

// A long insert writes the zeros and empty texts that every row binds as
// constants of its statement: each row stores what the same record stores when
// bound one at a time, never NULL nor the column's default, and a column that
// only some rows leave at zero keeps every row's own value.
TEST_F(BatchTest, AnInsertOfManyRowsStoresTheZerosAndEmptyTextsItBinds) {
  // None of the defaults is zero or empty, so a column left out of the statement shows up as 7, X
  // or 3.
  db::runScript(s.confire(), R"(
    ALTER TABLE batchitem ALTER COLUMN vlitem SET DEFAULT 7;
    ALTER TABLE batchitem ALTER COLUMN nmcurto SET DEFAULT 'X';
    ALTER TABLE batchitem ALTER COLUMN qtitem SET DEFAULT 3;
  )");
  struct Case {
    const char* what;
    std::function<void(TBatchItem&, int)> fill;
  };
  const std::vector<Case> cases = {
      {"all zero and empty", [](TBatchItem&, int) {}},
      {"one row with values", [](TBatchItem& r, int i) {
         // A single differing row in the middle: columns that are zero or empty in 119 rows still
         // have to carry its values.
         if (i != 30) return;
         r.vlitem = core::Currency::fromRaw(25000);
         r.qtitem = 0.25;
         r.nmcurto = "C";
         // The reverse situation: an empty text in a column that the other 119 rows fill.
         r.nmitem.clear();
       }},
      {"values in every row", [](TBatchItem& r, int i) {
         r.vlitem = core::Currency::fromUnits(i);
         r.nmcurto = std::to_string(i % 3);
         // Even rows give 0 and odd rows 1, so zeros and other values alternate within one column.
         r.qtitem = i % 2;
       }},
  };
  // Raised by 1000 for each case, so the codes of the three cases do not meet: 1 to 120, 1001 to
  // 1120 and 2001 to 2120.
  std::int32_t base = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same 120 records as one long insert (company 1) and one record per
    // insert (company 2).
    TRecordList<TBatchItem> many;
    for (int i = 1; i <= 120; ++i) c.fill(*add(many, base + i, 1), i);
    ASSERT_TRUE(TModelFiredacArrayDML::Insert(many));
    for (int i = 1; i <= 120; ++i) {
      TRecordList<TBatchItem> one;
      c.fill(*add(one, base + i, 2), i);
      ASSERT_TRUE(TModelFiredacArrayDML::Insert(one));
    }
    const std::string range = " between " + std::to_string(base + 1) + " and " + std::to_string(base + 120);
    // First makes sure that all 120 pairs exist. Without this the zero differences below would
    // also result from a join that finds nothing.
    EXPECT_EQ(count("select count(*) from batchitem a join batchitem b on b.cdbatchitem = a.cdbatchitem and "
                    "b.cdempresa = 2 where a.cdempresa = 1 and a.cdbatchitem" + range),
              120);
    // "is distinct from" treats NULL as a comparable value. With <> a NULL on one side would give
    // unknown, and the differing row would not be counted.
    EXPECT_EQ(count("select count(*) from batchitem a join batchitem b on b.cdbatchitem = a.cdbatchitem and "
                    "b.cdempresa = 2 where a.cdempresa = 1 and a.cdbatchitem" + range +
                    " and (a.vlitem is distinct from b.vlitem or a.qtitem is distinct from b.qtitem or "
                    "a.nmcurto is distinct from b.nmcurto or a.nmitem is distinct from b.nmitem or "
                    "a.cdproduto is distinct from b.cdproduto)"),
              0);
    EXPECT_EQ(count("select count(*) from batchitem where vlitem is null or qtitem is null or nmcurto is null"), 0);
    base += 1000;
  }
  EXPECT_EQ(count("select count(*) from batchitem where cdempresa = 1 and vlitem = 0 and qtitem = 0 and "
                  "nmcurto = '' and cdbatchitem < 1000"),
            120);
  // Code 1030 is the row with values of the second case: base 1000 plus 30.
  EXPECT_EQ(std::get<core::Currency>(scalar("select vlitem from batchitem where cdempresa = 1 and cdbatchitem = 1030")),
            core::Currency::fromRaw(25000));
  EXPECT_EQ(count("select count(*) from batchitem where cdempresa = 1 and cdbatchitem between 1001 and 1120 and "
                  "vlitem = 0 and nmcurto = ''"),
            119);
}

// Updating what changed: each row sets only the columns that differ from the
// row as read, so a column changed elsewhere meanwhile keeps its value; a row
// with no difference is not written; one the rows read lack is written whole.
TEST_F(BatchTest, UpdateChangedWritesOnlyTheColumnsThatDiffer) {
  TRecordList<TBatchItem> list;
  for (int i = 1; i <= 5; ++i) add(list, i)->cdproduto = 7;
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(list));
  TRecordList<TBatchItem> lidos;
  // Copies, not shared records, so the edits to list below leave the rows as read untouched. They
  // are what the changes are measured against.
  for (int i = 0; i < 4; ++i) lidos.items.push_back(std::make_unique<TBatchItem>(list[i]));  // 5 is not among them
  // Changes the rows behind the lists' back: both lists still hold an empty nmcurto, so it counts
  // as unchanged and must not be written for rows 1 to 4.
  s.confire().execute("update batchitem set nmcurto = 'fora'");

  list[0].nmitem = "novo 1";
  list[2].nmitem = "novo 3";
  list[1].qtitem = 3;
  list[1].cdproduto = 0;  // to NULL
  list[4].nmitem = "novo 5";
  // Rows with the same set of changed columns share a statement. Rows 1 and 3 differ in nmitem,
  // row 2 in qtitem and cdproduto, row 5 has no counterpart and is taken whole, and row 4 has no
  // difference, which gives three statements.
  const auto statements = TModelFiredacArrayDML::changedRows(TModelFiredacArrayDML::records(list),
                                                             TModelFiredacArrayDML::records(lidos), BatchOptions());
  ASSERT_EQ(statements.size(), 3u) << "rows 1 and 3, row 2, row 5";
  EXPECT_EQ(statements[0].rows.size(), 2u);
  EXPECT_EQ(statements[0].sql.find("nmcurto"), std::string::npos) << statements[0].sql;

  db::Transaction tr(s.confire());
  // The result counts rows, not statements: two, one and one. Row 4 is not among them.
  EXPECT_EQ(TModelFiredacArrayDML::UpdateChanged(tr, list, lidos), 4u);
  tr.commit();
  EXPECT_EQ(count("select count(*) from batchitem where nmcurto = 'fora'"), 4) << "only row 5 was written whole";
  // Rows 1, 3 and 5 were renamed to match their codes; 2 and 4 still have the name they were
  // inserted with.
  EXPECT_EQ(count("select count(*) from batchitem where nmitem = 'novo ' || cdbatchitem"), 3);
  EXPECT_EQ(count("select count(*) from batchitem where cdbatchitem = 2 and qtitem = 3 and cdproduto is null"), 1);
  EXPECT_EQ(count("select count(*) from batchitem where cdproduto = 7"), 4);
  // Writing row 5 whole puts its own empty text over the change made from outside.
  EXPECT_EQ(std::get<std::string>(scalar("select nmcurto from batchitem where cdbatchitem = 5")), "");
}

// Inserts and updates in the caller's transaction are written only when the
// caller commits: rolled back, neither the new rows nor the changed ones stay.
TEST_F(BatchTest, WritesInTheCallersTransactionCommitOrRollBackTogether) {
  TRecordList<TBatchItem> stored;
  for (int i = 1; i <= 3; ++i) add(stored, i);
  ASSERT_TRUE(TModelFiredacArrayDML::Insert(stored));

  // The rollback comes first, so the second pass starts from the same three rows.
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    TRecordList<TBatchItem> fresh, changed;
    for (int i = 4; i <= 300; ++i) add(fresh, i);
    for (int i = 1; i <= 3; ++i) add(changed, i)->nmitem = "mudou";
    db::Transaction tr(s.confire());
    ASSERT_TRUE(TModelFiredacArrayDML::Insert(tr, fresh));
    ASSERT_TRUE(TModelFiredacArrayDML::Update(tr, changed));
    // This query does not run in tr, so it sees committed rows and still finds the first three.
    EXPECT_EQ(count("select count(*) from batchitem"), 3) << "nothing is committed by the writes";
    if (commit)
      tr.commit();
    else
      tr.rollback();
    // The 297 new rows, 4 to 300, join the three stored ones after a commit.
    EXPECT_EQ(count("select count(*) from batchitem"), commit ? 300 : 3);
    EXPECT_EQ(count("select count(*) from batchitem where nmitem = 'mudou'"), commit ? 3 : 0);
  }
}

// Every marker of a fixed statement has exactly one parameter, and every
// parameter is used.
TEST(FixedStatements, ParametersMatchTheirMarkers) {
  // Has to be adapted when a fixed statement is added or removed.
  EXPECT_EQ(fixedStatements().size(), 15u);
  for (const FixedStatementDef& d : fixedStatements()) {
    SCOPED_TRACE(d.member);
    std::set<std::string> markers, params;
    // Names are compared in lower case, and a marker that occurs several times in a statement
    // counts once, since the names go into a set.
    for (const std::string& m : db::parseNamedParams(d.sql).markers) markers.insert(core::lowerAscii(m));
    // insert reports false for a name already present, so a parameter listed twice fails here
    // although the sets would still be equal.
    for (const FixedParam& p : d.params) EXPECT_TRUE(params.insert(core::lowerAscii(p.name)).second) << p.name;
    EXPECT_EQ(markers, params);
    // Compares addresses: looking up the id has to lead back to this very entry, which fails if
    // two entries share an id.
    EXPECT_EQ(&fixedStatement(d.id), &d);
  }
}

TEST_F(BatchTest, FixedStatementOverADatasetWritesTheSessionCompany) {
  db::runScript(s.confire(), R"(
    CREATE TABLE hcustomedio (cdempresa BIGINT NOT NULL, cdproduto INTEGER NOT NULL, dthistorico DATE NOT NULL,
      qtestoque DOUBLE PRECISION, vlcustomedio NUMERIC(18,4), vlsaldovalor NUMERIC(18,4),
      PRIMARY KEY (cdempresa, cdproduto, dthistorico));
  )");
  db::Dataset amtb;
  amtb.defineFields({db::FieldDef::of("cdempresa", db::FieldType::BigInt),
                     db::FieldDef::of("cdproduto", db::FieldType::Integer),
                     db::FieldDef::of("dthistorico", db::FieldType::Date),
                     db::FieldDef::of("qtestoque", db::FieldType::Double),
                     db::FieldDef::of("vlcustomedio", db::FieldType::Numeric),
                     db::FieldDef::of("vlsaldovalor", db::FieldType::Numeric)});
  amtb.open();
  // The rows say company 2: the session's company 1 is written all the same.
  const core::Date dia = core::Date::fromCivil(2026, 1, 5);
  // Four decimals use the full scale of the NUMERIC(18,4) column, so a value shortened on the way
  // would be noticed.
  amtb.appendValues({std::int64_t{2}, std::int32_t{1}, dia, 3.5, core::Currency::parse("12.3456"),
                     core::Currency::fromUnits(43)});
  amtb.appendValues({std::int64_t{2}, std::int32_t{2}, dia, 1.0, core::Currency::fromUnits(7),
                     core::Currency::fromUnits(7)});
  EXPECT_TRUE(TModelFiredacArrayDML::InsertHCustoMedio(amtb));

  EXPECT_EQ(count("select count(*) from hcustomedio where cdempresa = 1 and dthistorico = '2026-01-05'"), 2);
  EXPECT_EQ(count("select count(*) from hcustomedio where cdempresa = 2"), 0);
  EXPECT_DOUBLE_EQ(std::get<double>(scalar("select qtestoque from hcustomedio where cdempresa = 1 and cdproduto = 1")),
                   3.5);
  EXPECT_EQ(std::get<core::Currency>(scalar("select vlcustomedio from hcustomedio where cdempresa = 1 and cdproduto = 1")),
            core::Currency::parse("12.3456"));

  // A dataset without a named field fails before anything is written.
  db::Dataset semDia;
  // cdempresa is missing here as well as dthistorico, yet the error names dthistorico: the company
  // comes from the session and is not looked for in the dataset.
  semDia.defineFields({db::FieldDef::of("cdproduto", db::FieldType::Integer),
                       db::FieldDef::of("qtestoque", db::FieldType::Double),
                       db::FieldDef::of("vlcustomedio", db::FieldType::Numeric),
                       db::FieldDef::of("vlsaldovalor", db::FieldType::Numeric)});
  semDia.open();
  semDia.appendValues({std::int32_t{3}, 1.0, core::Currency::fromUnits(1), core::Currency::fromUnits(1)});
  try {
    TModelFiredacArrayDML::InsertHCustoMedio(semDia);
    FAIL() << "a missing field was accepted";
  } catch (const db::FieldNotFound& e) {
    EXPECT_EQ(e.field(), "dthistorico");
  }
  // The two rows from the first dataset are still the only ones.
  EXPECT_EQ(count("select count(*) from hcustomedio"), 2);
}

TEST_F(BatchTest, FixedStatementsOverRecordLists) {
  // Moves 1 and 2 of company 1 and move 1 of company 2 share statement row 7, and move 3 belongs
  // to row 8. This shows whether a statement reaches too far, into another company or another
  // statement row.
  db::runScript(s.confire(), R"(
    CREATE TABLE movbancario (cdempresa BIGINT NOT NULL, cdmovbancario INTEGER NOT NULL, cdextrato INTEGER,
      boconciliado CHAR(1), vllancamento NUMERIC(18,4), vldeposito NUMERIC(18,4), vlpagamento NUMERIC(18,4),
      vlsaldo NUMERIC(18,4), PRIMARY KEY (cdempresa, cdmovbancario));
    INSERT INTO movbancario VALUES (1, 1, 7, 'S', 1, 1, 1, 1);
    INSERT INTO movbancario VALUES (1, 2, 7, 'S', 1, 1, 1, 1);
    INSERT INTO movbancario VALUES (1, 3, 8, 'S', 1, 1, 1, 1);
    INSERT INTO movbancario VALUES (2, 1, 7, 'S', 1, 1, 1, 1);
    CREATE TABLE pavo_pedidos (codigo_pedido INTEGER NOT NULL PRIMARY KEY, importado INTEGER, nmcliente VARCHAR(40));
    INSERT INTO pavo_pedidos VALUES (5, 0, 'como estava');
  )");
  TRecordList<TMovFixture> moves;
  TMovFixture* m = moves.New();
  m->cdempresa = 1;
  m->cdmovbancario = 1;
  // A deposit of zero again means no amount and is stored as NULL, replacing the 1 in the table.
  m->vldeposito = core::Currency();
  m->vlpagamento = core::Currency::fromUnits(50);
  m->vlsaldo = core::Currency::fromUnits(-50);
  TModelFiredacArrayDML::updateSaldoConta(moves);
  const std::string where = " from movbancario where cdempresa = 1 and cdmovbancario = 1";
  EXPECT_TRUE(core::isNull(scalar("select vldeposito" + where)));
  EXPECT_EQ(std::get<core::Currency>(scalar("select vlpagamento" + where)), core::Currency::fromUnits(50));
  EXPECT_EQ(std::get<core::Currency>(scalar("select vllancamento" + where)), core::Currency());  // zero stays zero
  EXPECT_EQ(std::get<core::Currency>(scalar("select vlsaldo" + where)), core::Currency::fromUnits(-50));

  // Unlinking statement row 7 of company 1: its moves take the flag and lose the link.
  TRecordList<TMovFixture> unlink;
  // No move code is set: the rows are found by company and statement row, so this one record
  // changes both moves 1 and 2.
  TMovFixture* u = unlink.New();
  u->cdempresa = 1;
  u->cdextrato = 7;
  u->boconciliado = "N";
  TModelFiredacArrayDML::updateBoconciliadoArrayDML(unlink);
  EXPECT_EQ(count("select count(*) from movbancario where cdempresa = 1 and cdextrato is null and boconciliado = 'N'"),
            2);
  // What keeps its link is move 3 of company 1, on statement row 8, and the move of company 2.
  EXPECT_EQ(count("select count(*) from movbancario where boconciliado = 'S' and cdextrato is not null"), 2);

  // The external orders' update writes only the imported flag.
  TRecordList<TPavoFixture> orders;
  TPavoFixture* o = orders.New();
  o->codigo_pedido = 5;
  o->importado = 1;
  o->nmcliente = "outro";
  // Not the general Update, which writes the mapped columns: this lower-case one runs a fixed
  // statement, so the other name set above is ignored.
  EXPECT_TRUE(TModelFiredacArrayDML::update(orders));
  EXPECT_EQ(count("select importado from pavo_pedidos"), 1);
  EXPECT_EQ(std::get<std::string>(scalar("select nmcliente from pavo_pedidos")), "como estava");

  // The quotation's main product and purchase-order number reach the session
  // company's order only, never another company's order of the same code.
  db::runScript(s.confire(), R"(
    CREATE TABLE pedido (cdempresa BIGINT NOT NULL, cdpedido INTEGER NOT NULL, cdproduto INTEGER,
      cddigitado VARCHAR(20), nucotacaoorcamento VARCHAR(20), PRIMARY KEY (cdempresa, cdpedido));
    INSERT INTO pedido VALUES (1, 9, NULL, NULL, NULL);
    INSERT INTO pedido VALUES (2, 9, NULL, NULL, NULL);
  )");
  TRecordList<TPedidoFixture> pedidos;
  TPedidoFixture* p = pedidos.New();
  p->cdpedido = 9;
  p->cdproduto = 4;
  p->cddigitado = "P4";
  p->nucotacaoorcamento = "OC-1";
  // The two calls work on the same order one after the other; together they fill the three columns
  // checked below.
  TModelFiredacArrayDML::UpdateProdutoPrincipal(pedidos);
  TModelFiredacArrayDML::UpdateNuCotacaoOrcamento(pedidos);
  EXPECT_EQ(count("select count(*) from pedido where cdempresa = 1 and cdproduto = 4 and cddigitado = 'P4' and "
                  "nucotacaoorcamento = 'OC-1'"),
            1);
  EXPECT_EQ(count("select count(*) from pedido where cdempresa = 2 and cdproduto is null and nucotacaoorcamento is null"),
            1);

  // The batch link of a batch-entry row likewise, and a batch 0 is no link.
  db::runScript(s.confire(), R"(
    CREATE TABLE itloteentrada (cdempresa BIGINT NOT NULL, cditloteentrada INTEGER NOT NULL, cditlote INTEGER,
      PRIMARY KEY (cdempresa, cditloteentrada));
    INSERT INTO itloteentrada VALUES (1, 3, 8);
    INSERT INTO itloteentrada VALUES (1, 4, 8);
    INSERT INTO itloteentrada VALUES (2, 3, 8);
  )");
  TRecordList<TLoteEntradaFixture> lotes;
  TLoteEntradaFixture* l = lotes.New();
  l->cditloteentrada = 3;
  l->cditlote = 11;
  l = lotes.New();
  l->cditloteentrada = 4;
  // Row 4 was linked to batch 8, so the 0 has to clear a stored link and not merely leave it
  // alone.
  l->cditlote = 0;
  TModelFiredacArrayDML::UpdateItLoteEntrada(lotes);
  EXPECT_EQ(count("select cditlote from itloteentrada where cdempresa = 1 and cditloteentrada = 3"), 11);
  EXPECT_EQ(count("select count(*) from itloteentrada where cdempresa = 1 and cditloteentrada = 4 and cditlote is null"),
            1);
  EXPECT_EQ(count("select cditlote from itloteentrada where cdempresa = 2 and cditloteentrada = 3"), 8)
      << "another company's row of the same code";
}

}  // namespace
