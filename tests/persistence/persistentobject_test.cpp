#include "persistence/orm/persistentobject.h"
#include "persistence/orm/registro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace core = orvane::core;
namespace db = orvane::platform::db;
using namespace orvane::persistence;

namespace {

// Shaped like the login record: a key, two mandatory foreign keys and a time.
class TLoginFixture : public TPersistentObject {
  ORVANE_RECORD(TLoginFixture)
 public:
  std::int32_t cdlogin = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tslogin;
};

const RecordMeta& TLoginFixture::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLoginFixture::cdlogin, "cdlogin", Pk));
    c.push_back(col(&TLoginFixture::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&TLoginFixture::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&TLoginFixture::tslogin, "tslogin", AObrigatorio));
    return RecordMeta("loginfixture", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// Every kind of column, for the NULL rules.
class TTipos : public TPersistentObject {
  ORVANE_RECORD(TTipos)
 public:
  std::int32_t cdtipos = 0;
  std::string nmtipos;
  std::string dsobrig;
  std::int64_t cdgrande = 0;
  std::int32_t cdfk = 0;
  core::Currency vlvalor;
  core::Currency vlzero;
  double qtquant = 0;
  core::Date dtdata;
  core::Time hrhora;
  core::DateTime tsmomento;
  bool boflag = false;  // never persisted: not a column
};

const RecordMeta& TTipos::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTipos::cdtipos, "cdtipos", Pk));
    c.push_back(col(&TTipos::nmtipos, "nmtipos"));
    c.push_back(col(&TTipos::dsobrig, "dsobrig", AObrigatorio));
    c.push_back(col(&TTipos::cdgrande, "cdgrande"));
    c.push_back(col(&TTipos::cdfk, "cdfk", FK));
    c.push_back(col(&TTipos::vlvalor, "vlvalor"));
    c.push_back(col(&TTipos::vlzero, "vlzero", AZeroNulo));
    c.push_back(col(&TTipos::qtquant, "qtquant"));
    c.push_back(col(&TTipos::dtdata, "dtdata"));
    c.push_back(col(&TTipos::hrhora, "hrhora"));
    c.push_back(col(&TTipos::tsmomento, "tsmomento"));
    return RecordMeta("tipos", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTipos>(); });
  }();
  return meta;
}

// A company record: own key and name, then the company and the audit columns.
class TCor : public TRegistroOrvane {
  ORVANE_RECORD(TCor)
 public:
  std::int32_t cdcor = 0;
  std::string nmcor;
};

const RecordMeta& TCor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCor::cdcor, "cdcor", Pk));
    c.push_back(col(&TCor::nmcor, "nmcor"));
    return RecordMeta("corfixture", std::move(c), &TRegistroOrvane::Meta(), nullptr);
  }();
  return meta;
}

// A record keyed by a text, and one of the company table itself.
class TSigla : public TPersistentObject {
  ORVANE_RECORD(TSigla)
 public:
  std::string cdsigla;
  std::string nmsigla;
};

const RecordMeta& TSigla::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSigla::cdsigla, "cdsigla", Pk));
    c.push_back(col(&TSigla::nmsigla, "nmsigla"));
    return RecordMeta("sigla", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

class TEmpresaChave : public TPersistentObject {
  ORVANE_RECORD(TEmpresaChave)
 public:
  std::int64_t cdempresa = 0;
};

const RecordMeta& TEmpresaChave::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaChave::cdempresa, "cdempresa", Pk));
    return RecordMeta("empresa", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// A title-like record: its own key is unique, the company is an ordinary column.
class TTitulo : public TRegistroID {
  ORVANE_RECORD(TTitulo)
 public:
  std::int32_t cdtitulo = 0;
};

const RecordMeta& TTitulo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTitulo::cdtitulo, "cdtitulo", Pk));
    return RecordMeta("titulo", std::move(c), &TRegistroID::Meta(), nullptr);
  }();
  return meta;
}

class PersistentObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::runScript(s.confire(), R"(
      CREATE TABLE loginfixture (cdlogin INTEGER NOT NULL PRIMARY KEY, cdusuario INTEGER, cdcomputador INTEGER,
        tslogin TIMESTAMP);
      CREATE TABLE tipos (cdtipos INTEGER NOT NULL PRIMARY KEY, nmtipos VARCHAR(20), dsobrig VARCHAR(20),
        cdgrande BIGINT, cdfk INTEGER, vlvalor NUMERIC(18,4), vlzero NUMERIC(18,4), qtquant DOUBLE PRECISION,
        dtdata DATE, hrhora TIME, tsmomento TIMESTAMP);
      CREATE TABLE corfixture (cdcor INTEGER NOT NULL, nmcor VARCHAR(30), cdempresa BIGINT NOT NULL,
        cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER,
        tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdcor, cdempresa));
      CREATE TABLE sigla (cdsigla VARCHAR(5) NOT NULL PRIMARY KEY, nmsigla VARCHAR(20));
    )");
  }
  std::int64_t count(const char* sql) { return TGetSQL::getInt(sql); }
  orvane::testkit::TestSession s{"mapping"};
};

TEST_F(PersistentObjectTest, LoginTextsAndRoundTrip) {
  TLoginFixture l;
  l.cdlogin = 15;
  l.cdusuario = 3;
  l.cdcomputador = 7;
  l.tslogin = core::DateTime::fromCivil(2026, 12, 14, 23, 51, 53);
  EXPECT_EQ(l.Insert(true),
            "INSERT INTO loginfixture(cdlogin,cdusuario,cdcomputador,tslogin)values(15,3,7,'12/14/2026 23:51:53');");
  EXPECT_EQ(l.Update(true),
            "UPDATE loginfixture SET cdusuario=3,cdcomputador=7,tslogin='12/14/2026 23:51:53' WHERE cdlogin=15;");
  EXPECT_EQ(l.Delete(true), "DELETE FROM loginfixture WHERE cdlogin=15");
  EXPECT_EQ(l.SQLInsert(),
            "INSERT INTO loginfixture(cdlogin,cdusuario,cdcomputador,tslogin)values(:cdlogin,:cdusuario,:cdcomputador,"
            ":tslogin)");
  EXPECT_EQ(l.SQLUpdate(),
            "UPDATE loginfixture SET cdusuario=:cdusuario,cdcomputador=:cdcomputador,tslogin=:tslogin WHERE "
            "cdlogin=:cdlogin");
  EXPECT_EQ(l.SQLDelete(), "DELETE FROM loginfixture WHERE cdlogin=:cdlogin;");

  std::string expected = l.Insert(true);
  EXPECT_EQ(l.Insert(), expected);  // runs, and returns the same text
  TLoginFixture back;
  EXPECT_TRUE(back.Select(15));
  EXPECT_EQ(back.cdusuario, 3);
  EXPECT_EQ(back.tslogin, l.tslogin);
  EXPECT_TRUE(back.SelectWhere("cdusuario=3"));
  back.cdcomputador = 8;
  back.Update();
  EXPECT_EQ(count("select cdcomputador from loginfixture where cdlogin = 15"), 8);
  back.Delete();
  EXPECT_EQ(count("select count(*) from loginfixture"), 0);
  EXPECT_FALSE(back.Select(15));
  EXPECT_FALSE(back.SelectWhere(""));
}

TEST_F(PersistentObjectTest, NullRulesByAttribute) {
  TTipos t;
  t.cdtipos = 1;
  t.nmtipos = "   ";
  t.vlvalor = core::Currency();
  t.qtquant = 1234.5;
  t.tsmomento = core::DateTime::fromCivil(2026, 3, 1);
  t.dtdata = core::Date::fromCivil(2026, 3, 1);
  t.hrhora = core::Time::fromCivil(8, 5, 0);
  EXPECT_EQ(t.Insert(true),
            "INSERT INTO tipos(cdtipos,nmtipos,dsobrig,cdgrande,cdfk,vlvalor,vlzero,qtquant,dtdata,hrhora,tsmomento)"
            "values(1,'','',null,null,0,null,1234.5,'03/01/2026','08:05:00','03/01/2026 00:00:00');");
  t.nmtipos = " O'Brien\t\n";
  t.dsobrig = std::string("a\0b", 3);
  t.tsmomento = core::DateTime();
  t.dtdata = core::Date();
  std::string text = t.Insert(true);
  EXPECT_NE(text.find("'O''Brien','ab'"), std::string::npos) << text;
  EXPECT_NE(text.find(",null,'08:05:00',null);"), std::string::npos) << text;  // empty date and date-time

  t.Insert();
  TTipos back;
  ASSERT_TRUE(back.Select(1));
  EXPECT_EQ(back.nmtipos, "O'Brien");
  EXPECT_EQ(back.dsobrig, "ab");
  EXPECT_TRUE(core::isNull(s.confire().scalar("select vlzero from tipos")));
  EXPECT_TRUE(core::isNull(s.confire().scalar("select cdfk from tipos")));
  EXPECT_EQ(std::get<core::Currency>(s.confire().scalar("select vlvalor from tipos")), core::Currency());
  EXPECT_DOUBLE_EQ(back.qtquant, 1234.5);
}

TEST_F(PersistentObjectTest, AZeroKeyIsAClearErrorAndAFailedStatementAsksAndAborts) {
  TTipos t;
  try {
    t.Insert();
    ADD_FAILURE() << "a zero key was inserted";
  } catch (const core::ValidationError& e) {
    // Named as the person reads it, never by the column's name.
    EXPECT_EQ(std::string(e.what()).find("(cdtipos)"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("O código (" + TCampo::ObterDisplay("cdtipos") + ")", 0), 0u) << e.what();
  }

  t.cdtipos = 1;
  t.Insert();
  s.person.answer(core::ButtonYes);
  EXPECT_THROW(t.Insert(), core::Abort);  // duplicate key
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text.rfind("Erro na instrução SQL.\rINSERT INTO tipos", 0), 0u);
  EXPECT_NE(s.person.messages()[0].text.find("\rDeseja visualizar a instrução?"), std::string::npos);
  ASSERT_EQ(s.person.shownTexts().size(), 1u);
  // Beside the statement the viewer tells why in Portuguese, never in the engine's words.
  const std::string& visto = s.person.shownTexts()[0];
  EXPECT_EQ(visto.rfind("INSERT INTO tipos", 0), 0u) << visto;
  EXPECT_NE(visto.find("Altere o valor repetido e salve de novo."), std::string::npos) << visto;
  EXPECT_EQ(visto.find("violation"), std::string::npos) << visto;
}

// A refusal of one of the schema's own rules (an orvane_* exception) reaches
// the person in its own words, with nothing written; any other exception a
// trigger raises is still the statement's failure.
TEST_F(PersistentObjectTest, ASchemaRuleRefusesInItsOwnWords) {
  db::runScript(s.confire(), R"(
    CREATE EXCEPTION orvane_teste 'recusado';
    CREATE EXCEPTION e_teste 'falhou';
    SET TERM ^ ;
    CREATE TRIGGER tipos_regra FOR tipos BEFORE INSERT AS
    BEGIN
      IF (new.cdtipos = 7) THEN EXCEPTION orvane_teste 'O tipo 7 está fechado.' || ASCII_CHAR(13) || 'Use outro.';
      IF (new.cdtipos = 8) THEN EXCEPTION e_teste;
    END^
    SET TERM ; ^
  )");
  TTipos t;
  t.cdtipos = 7;
  try {
    t.Insert();
    ADD_FAILURE() << "the rule did not refuse";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O tipo 7 está fechado.\rUse outro.");
  }
  EXPECT_TRUE(s.person.messages().empty());
  t.cdtipos = 8;
  s.person.answer(core::ButtonNo);
  EXPECT_THROW(t.Insert(), core::Abort);
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text.rfind("Erro na instrução SQL.", 0), 0u);
  EXPECT_EQ(count("select count(*) from tipos"), 0);
}

TEST_F(PersistentObjectTest, StatementListRunsInOneTransaction) {
  TCmdSQLList list;
  EXPECT_FALSE(list.ExecutaScript());
  for (int i = 1; i <= 5; ++i) {
    TTipos t;
    t.cdtipos = i == 3 ? 1 : i;  // the third statement repeats a key
    list.Adicionar(t.Insert(true));
  }
  EXPECT_THROW(list.ExecutaScript(), core::Abort);
  EXPECT_EQ(count("select count(*) from tipos"), 0);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.GerarListaString().find("\r") != std::string::npos, true);
  EXPECT_EQ(TCmdSQLList().GerarListaString(), "");
  {
    // Saved one statement a line where the person chose; nothing when no name is chosen.
    TCmdSQLList dois;
    dois.Adicionar("insert into tipos (cdtipos) values (1)");
    dois.Adicionar("insert into tipos (cdtipos) values (2)");
    EXPECT_EQ(dois.GerarListaString(), "insert into tipos (cdtipos) values (1)\rinsert into tipos (cdtipos) values (2)");
    const std::filesystem::path pasta = s.file().parent_path() / ("instrucoes-" + s.file().stem().string());
    std::filesystem::create_directories(pasta);
    s.person.answerPath(pasta / "lista.sql");
    dois.SaveToFile();
    std::ifstream in(pasta / "lista.sql", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "insert into tipos (cdtipos) values (1)\r\ninsert into tipos (cdtipos) values (2)\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()), 1);
    // A name that cannot take the file is reported and leaves nothing behind.
    std::filesystem::create_directories(pasta / "ocupado.sql" / "x");
    s.person.answerPath(pasta / "ocupado.sql");
    EXPECT_THROW(dois.SaveToFile(), core::ValidationError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()), 2);
    std::filesystem::remove_all(pasta);
  }

  TCmdSQLList ok;
  for (int i = 1; i <= 3; ++i) {
    TTipos t;
    t.cdtipos = i;
    ok.Adicionar(t.Insert(true));
  }
  EXPECT_TRUE(ok.ExecutaScript(false, true));
  EXPECT_EQ(ok.Count(), 0);
  EXPECT_EQ(count("select count(*) from tipos"), 3);

  TCmdSQLList ddl;
  ddl.Adicionar("create table x (a integer)");
  EXPECT_THROW(ddl.ExecutaScript(), core::ValidationError);

  // One by one, each statement is committed before the next.
  TCmdSQLList step;
  step.Adicionar("insert into tipos (cdtipos) values (10)");
  step.Adicionar("insert into tipos (cdtipos) values (10)");
  EXPECT_THROW(step.ExecutaScript(true, true), core::Abort);
  EXPECT_EQ(count("select count(*) from tipos where cdtipos = 10"), 1);
}

// The catalogue repair fills tabela, campo and ittabela from the system tables:
// a company table found there keeps its company condition.
TEST_F(PersistentObjectTest, CatalogueFillFromTheSystemTables) {
  std::int64_t top = count("select max(cdtabela) from tabela");
  TCmdSQLList::RelacionarTabelaCampo();
  EXPECT_EQ(count("select count(*) from tabela where nmtabela in ('CORFIXTURE', 'TIPOS', 'LOGINFIXTURE')"), 3);
  EXPECT_EQ(count("select min(cdtabela) from tabela where nmtabela in ('CORFIXTURE', 'TIPOS', 'LOGINFIXTURE')"), top + 1);
  EXPECT_EQ(count("select count(*) from tabela where nmtabela = 'CORFIXTURE' and boempresa = 'S' and boupdate = 'S'"), 1);
  EXPECT_EQ(count("select count(*) from tabela where nmtabela = 'TIPOS' and boempresa = 'N'"), 1);
  EXPECT_EQ(count("select count(*) from campo where nmcampo in ('NMCOR', 'DSOBRIG', 'CDLOGIN')"), 3);
  EXPECT_EQ(count("select count(*) from ittabela i join tabela t on t.cdtabela = i.cdtabela join campo c on "
                  "c.cdcampo = i.cdcampo where t.nmtabela = 'CORFIXTURE' and c.nmcampo = 'NMCOR'"),
            1);
  std::vector<std::string> said;
  for (const auto& m : s.person.messages()) said.push_back(m.text);
  EXPECT_EQ(said, (std::vector<std::string>{"Finalizado!", "finalizado!", "Finalizado!"}));

  // A second run finds nothing new.
  std::int64_t tables = count("select count(*) from tabela"), links = count("select count(*) from ittabela");
  TCmdSQLList::RelacionarTabelaCampo();
  EXPECT_EQ(count("select count(*) from tabela"), tables);
  EXPECT_EQ(count("select count(*) from ittabela"), links);
}

// "TMP", a number up to 9999, the server's date as YYMMDD and its time as
// hours, minutes, seconds and milliseconds without leading zeros.
TEST_F(PersistentObjectTest, TemporaryTableNames) {
  s.fixedNow = core::DateTime::fromCivil(2026, 12, 14, 9, 3, 5, 7);
  for (int i = 0; i < 20; ++i) {
    std::string n = TCmdSQLList::NomeTemporario();
    ASSERT_GE(n.size(), 3u + 1 + 6 + 4);
    EXPECT_EQ(n.substr(0, 3), "TMP");
    EXPECT_EQ(n.substr(n.size() - 10), "2612149357") << n;
    std::string number = n.substr(3, n.size() - 13);
    ASSERT_FALSE(number.empty());
    EXPECT_LE(number.size(), 4u);
    EXPECT_TRUE(number == "0" || number[0] != '0') << n;
  }
  std::string t = TCmdSQLList::NomeTblTemp();
  EXPECT_FALSE(orvane::persistence::TInterbase::ExisteTabela(t));
  // An export file takes a name no file of its folder has yet.
  const auto pasta = std::filesystem::temp_directory_path() / ("orvane-nomes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  std::ofstream(pasta / "TMP1.xlsx") << "anterior";
  std::vector<std::string> nomes{"TMP1", "TMP1", "TMP2"};
  std::size_t i = 0;
  EXPECT_EQ(TCmdSQLList::NomeArquivoLivre(pasta, ".xlsx", [&] { return nomes[i++]; }), pasta / "TMP2.xlsx");
  EXPECT_EQ(TCmdSQLList::NomeArquivoLivre(pasta, ".xlsx").parent_path(), pasta);
  std::filesystem::remove_all(pasta);
}

TEST_F(PersistentObjectTest, DatasetFillCopyAndDifference) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdtipos", db::FieldType::Integer), db::FieldDef::text("nmtipos", 20),
                   db::FieldDef::of("cdfk", db::FieldType::Integer), db::FieldDef::of("dtdata", db::FieldType::Date),
                   db::FieldDef::numeric("vlvalor", 4)});
  ds.open();
  ds.appendValues({5, std::string("  cinco "), core::Null{}, core::Date::fromCivil(2026, 1, 2), core::Null{}});
  ds.first();

  TTipos t;
  EXPECT_THROW(t.Select(ds), db::FieldNotFound);  // the dataset lacks columns of the record

  TTipos a;
  a.cdtipos = 9;
  a.nmtipos = "";
  a.cdfk = 0;
  a.dtdata = core::Date();
  a.vlvalor = core::Currency::parse("12.5");
  EXPECT_TRUE(a.AtribuirNoKey(ds));
  ds.post();
  EXPECT_EQ(ds["cdtipos"].asInteger(), 5);
  EXPECT_TRUE(ds["nmtipos"].isNull());
  EXPECT_TRUE(ds["cdfk"].isNull());
  EXPECT_TRUE(ds["dtdata"].isNull());
  EXPECT_EQ(ds["vlvalor"].asCurrency(), core::Currency::parse("12.5"));

  TTipos b;
  b.CopiarObjeto(a);
  EXPECT_EQ(b.JsonDiferenca("tipos", a), "");
  b.nmtipos = "quote\" and \\";
  std::string diff = b.JsonDiferenca("tipos", a);
  EXPECT_EQ(diff.find("{\"tipos\":{\"cdtipos\": \"9\""), 0u) << diff;
  EXPECT_NE(diff.find("\"nmtipos\": \"quote\\\" and \\\\\""), std::string::npos) << diff;
  // The last entry written is the key when nothing after it differs: discarded.
  TTipos c;
  c.CopiarObjeto(a);
  c.cdtipos = 9;
  EXPECT_EQ(c.JsonDiferenca("tipos", a), "");
}

// The difference text of company records: every key, then this record's value
// of each column that differs; a text whose last entry is a key (only own
// columns differ: the company key follows them) is discarded.
TEST_F(PersistentObjectTest, TheDifferenceTextOfACompanyRecordNeedsAnAuditColumnAfterItsCompany) {
  TCor antes;
  antes.cdempresa = 4;
  antes.cdcor = 12;
  antes.nmcor = "azul";
  antes.tsalteracao = core::DateTime::fromCivil(2026, 5, 6, 7, 8, 9);
  TCor depois;
  depois.CopiarObjeto(antes);
  EXPECT_EQ(depois.JsonDiferenca("corfixture", antes), "") << "equal";
  depois.nmcor = "verde";
  EXPECT_EQ(depois.JsonDiferenca("corfixture", antes), "") << "only own columns differ";
  depois.tsalteracao = core::DateTime::fromCivil(2026, 5, 7, 8, 0, 0);
  EXPECT_EQ(depois.JsonDiferenca("corfixture", antes),
            "{\"corfixture\":{\"cdcor\": \"12\",\"nmcor\": \"verde\",\"cdempresa\": \"4\",\"tsalteracao\": "
            "\"07/05/2026 08:00:00\"}}");
  depois.cdcor = 13;
  EXPECT_EQ(depois.JsonDiferenca("corfixture", antes).find("{\"corfixture\":{\"cdcor\": \"13\",\"cdcor\": \"13\","), 0u)
      << "a key that differs is written twice";
}

// A record into a row with its keys: a browsing row is edited first, a
// column the dataset lacks is skipped, texts lose their blanks.
TEST_F(PersistentObjectTest, ARecordGoesIntoARowWithItsKeys) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdtipos", db::FieldType::Integer), db::FieldDef::text("nmtipos", 20),
                   db::FieldDef::of("tsmomento", db::FieldType::Timestamp)});
  ds.open();
  ds.appendValues({5, std::string("cinco"), core::DateTime::fromCivil(2026, 1, 2, 3, 4, 5)});
  ds.first();
  ASSERT_EQ(ds.state(), db::Dataset::State::Browse);
  TTipos a;
  a.cdtipos = 9;
  a.nmtipos = "  nove ";
  a.cdgrande = 77;  // no field of that name
  EXPECT_TRUE(a.Atribuir(ds));
  EXPECT_EQ(ds.state(), db::Dataset::State::Edit);
  ds.post();
  EXPECT_EQ(ds["cdtipos"].asInteger(), 9);
  EXPECT_EQ(ds["nmtipos"].asString(), "nove");
  EXPECT_TRUE(ds["tsmomento"].isNull()) << "the zero date";
}

// A copy of a record of the same class takes every column of every kind,
// those of its bases too, with texts trimmed as values read into a record are.
TEST_F(PersistentObjectTest, CopyOfTheSameClassTakesEveryColumn) {
  TTipos a;
  a.cdtipos = 7;
  a.nmtipos = "  sete \r\n";
  a.dsobrig = "obrigatorio";
  a.cdgrande = 9'000'000'000LL;
  a.cdfk = 3;
  a.vlvalor = core::Currency::parse("12.3456");
  a.vlzero = core::Currency::parse("-0.01");
  a.qtquant = 2.125;
  a.dtdata = core::Date::fromCivil(2026, 2, 28);
  a.hrhora = core::Time::fromCivil(13, 45, 10, 250);
  a.tsmomento = core::DateTime::fromCivil(2026, 12, 31, 23, 59, 58);
  a.boflag = true;
  TTipos b;
  b.CopiarObjeto(a);
  EXPECT_EQ(b.nmtipos, "sete");
  b.nmtipos = a.nmtipos;
  EXPECT_EQ(b.JsonDiferenca("tipos", a), "");
  EXPECT_EQ(b.cdgrande, a.cdgrande);
  EXPECT_EQ(b.hrhora.msOfDay(), a.hrhora.msOfDay());
  EXPECT_FALSE(b.boflag) << "not a column";

  TCor c;
  c.cdempresa = 4;
  c.cdcor = 2;
  c.nmcor = "azul";
  c.tsalteracao = core::DateTime::fromCivil(2026, 5, 6, 7, 8, 9);
  c.cdusuarioa = 11;
  TCor d;
  d.CopiarObjeto(c);
  EXPECT_EQ(d.cdempresa, 4);
  EXPECT_EQ(d.cdcor, 2);
  EXPECT_EQ(d.nmcor, "azul");
  EXPECT_EQ(d.tsalteracao, c.tsalteracao);
  EXPECT_EQ(d.cdusuarioa, 11);
}

TEST_F(PersistentObjectTest, ListsLoadFromStatementsAndDatasets) {
  for (int i = 1; i <= 3; ++i) {
    TTipos t;
    t.cdtipos = i;
    t.nmtipos = "n" + std::to_string(i);
    t.Insert();
  }
  TRecordList<TTipos> list;
  EXPECT_TRUE(list.Ler("cdtipos>1"));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.Ler("select * from tipos order by cdtipos desc", true));
  EXPECT_EQ(list[0].cdtipos, 3);
  EXPECT_FALSE(list.Ler("cdtipos>10"));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(PersistentObjectTest, CompanyRecordsAreStampedFromTheSession) {
  s.company = 1;
  s.user = 3;
  s.computer = 7;
  s.fixedNow = core::DateTime::fromCivil(2026, 12, 14, 23, 51, 53);
  TCor c;
  c.cdcor = 5;
  c.nmcor = "AZUL";
  EXPECT_EQ(c.Insert(true),
            "INSERT INTO corfixture(cdcor,nmcor,cdempresa,cdusuarioi,cdusuarioa,cdcomputadori,cdcomputadora,tsinclusao,"
            "tsalteracao)values(5,'AZUL',1,3,3,7,7,'12/14/2026 23:51:53','12/14/2026 23:51:53');");
  c.Insert();
  s.fixedNow = core::DateTime::fromCivil(2026, 12, 15, 8, 0, 0);
  EXPECT_EQ(c.Update(true),
            "UPDATE corfixture SET nmcor='AZUL',cdusuarioi=3,cdusuarioa=3,cdcomputadori=7,cdcomputadora=7,"
            "tsinclusao='12/14/2026 23:51:53',tsalteracao='12/15/2026 08:00:00' WHERE cdcor=5 AND cdempresa=1;");

  // A caller's insertion time without a change time: the change time stays NULL.
  TCor d;
  d.cdcor = 6;
  d.tsinclusao = core::DateTime::fromCivil(2026, 1, 1);
  EXPECT_NE(d.Insert(true).find("'01/01/2026 00:00:00',null);"), std::string::npos);
  d.cdempresa = 7;
  d.cdusuarioi = 9;
  EXPECT_NE(d.Insert(true).find("values(6,null,7,9,"), std::string::npos);
  d.InsertRegistra(true);
  EXPECT_EQ(d.cdempresa, 1);
  EXPECT_EQ(d.cdusuarioi, 9);  // the company base fills only what is empty

  TCor back;
  ASSERT_TRUE(back.Select(5));
  EXPECT_EQ(back.nmcor, "AZUL");
  EXPECT_EQ(back.tsinclusao, core::DateTime::fromCivil(2026, 12, 14, 23, 51, 53));

  // A detail row posted from a grid is stamped by its state.
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdempresa", db::FieldType::BigInt), db::FieldDef::of("cdusuarioi", db::FieldType::Integer),
                   db::FieldDef::of("cdusuarioa", db::FieldType::Integer),
                   db::FieldDef::of("cdcomputadori", db::FieldType::Integer),
                   db::FieldDef::of("cdcomputadora", db::FieldType::Integer),
                   db::FieldDef::of("tsinclusao", db::FieldType::Timestamp),
                   db::FieldDef::of("tsalteracao", db::FieldType::Timestamp)});
  ds.open();
  AtribuirAuditoriaDataSet(ds);  // browsing: nothing
  ds.append();
  AtribuirAuditoriaDataSet(ds);
  EXPECT_EQ(ds["cdempresa"].asInt64(), 1);
  EXPECT_EQ(ds["cdcomputadori"].asInteger(), 7);
  ds.post();
  ds.edit();
  ds["cdusuarioi"].setNull();
  s.user = 4;
  AtribuirAuditoriaDataSet(ds);  // a row without insertion data gets it on its change
  EXPECT_EQ(ds["cdusuarioi"].asInteger(), 4);
  EXPECT_EQ(ds["cdusuarioa"].asInteger(), 4);
  ds.post();
}

// Which row a load reads, and the statements that need no key.
TEST_F(PersistentObjectTest, KeysOfTheLoadsAndTheKeylessStatements) {
  // An empty text key: no load, no UPDATE and no DELETE without a condition.
  TSigla vazia;
  vazia.nmsigla = "sem chave";
  EXPECT_FALSE(vazia.Select());
  EXPECT_EQ(vazia.Update(), "");
  EXPECT_EQ(vazia.Delete(), "");
  EXPECT_EQ(vazia.SQLUpdate(), "");
  EXPECT_EQ(vazia.SQLDelete(), "");
  TSigla sp;
  sp.cdsigla = "SP";
  sp.nmsigla = "Sao Paulo";
  EXPECT_EQ(sp.Update(true), "UPDATE sigla SET nmsigla='Sao Paulo' WHERE cdsigla='SP';");
  sp.Insert();
  TSigla back;
  back.cdsigla = "SP";
  ASSERT_TRUE(back.Select());
  EXPECT_EQ(back.nmsigla, "Sao Paulo");

  // By code: a company record within the session company (or the one given);
  // the company table by its own code.
  s.company = 1;
  for (std::int64_t empresa : {1, 2}) {
    TCor c;
    c.cdcor = 5;
    c.nmcor = "cor " + std::to_string(empresa);
    c.cdempresa = empresa;
    c.Insert();
  }
  TCor cor;
  ASSERT_TRUE(cor.Select(5));
  EXPECT_EQ(cor.nmcor, "cor 1");
  ASSERT_TRUE(cor.SelectEmpresa(2, 5));
  EXPECT_EQ(cor.nmcor, "cor 2");
  ASSERT_TRUE(cor.Select(std::int64_t{2}, std::int64_t{5}));
  EXPECT_EQ(cor.cdempresa, 2);
  std::int64_t outra = count("select max(cdempresa) from empresa");
  ASSERT_GT(outra, 0);
  TEmpresaChave e;
  ASSERT_TRUE(e.Select(outra));
  EXPECT_EQ(e.cdempresa, outra);

  // A join text carries its own where; the condition is not preceded by one.
  TTipos t;
  t.cdtipos = 4;
  t.cdfk = 5;
  t.Insert();
  EXPECT_TRUE(t.SelectWhere("inner join corfixture c on c.cdcor = tipos.cdfk where c.nmcor = 'cor 1'"));
  EXPECT_EQ(t.cdtipos, 4);
  EXPECT_FALSE(t.SelectWhere("inner join corfixture c on c.cdcor = tipos.cdfk where c.nmcor = 'nenhuma'"));
  // A company table joined to another company table keeps to the session
  // company's rows of its own.
  TTabela* catalogada = s.tables.New();
  catalogada->cdtabela = 99001;
  catalogada->nmtabela = "CORFIXTURE";
  catalogada->boempresa = "S";
  TCor daSessao;
  ASSERT_TRUE(daSessao.SelectWhere(
      "inner join corfixture outra on outra.cdcor = corfixture.cdcor and outra.cdempresa <> corfixture.cdempresa "
      "where outra.nmcor = 'cor 2'"));
  EXPECT_EQ(daSessao.cdempresa, 1);
  EXPECT_EQ(daSessao.nmcor, "cor 1");

  // One row of a company table by company and code.
  EXPECT_EQ(TPersistentObject::Delete(true, "corfixture", 2, 5), "DELETE FROM corfixture where cdempresa=2 and cdcorfixture=5;");
}

// The change stamp, the company as an ordinary column, and the values that end
// a hand-written INSERT.
TEST_F(PersistentObjectTest, ChangeStampsAndTheCompanyAsAColumn) {
  s.company = 3;
  s.user = 4;
  s.computer = 9;
  s.fixedNow = core::DateTime::fromCivil(2026, 12, 15, 8, 0, 0);
  TTitulo t;
  t.cdtitulo = 12;
  t.cdempresa = 2;
  t.cdusuarioa = 1;
  t.cdcomputadora = 1;
  // A row written without insertion data gets it on its update; the change time is the one given.
  EXPECT_EQ(t.Update(true, core::DateTime::fromCivil(2026, 1, 2, 3, 4, 5)),
            "UPDATE titulo SET cdempresa=2,cdusuarioi=4,cdusuarioa=4,cdcomputadori=9,cdcomputadora=9,tsinclusao=null,"
            "tsalteracao='01/02/2026 03:04:05' WHERE cdtitulo=12;");
  t.Update(true);
  EXPECT_EQ(t.tsalteracao, s.fixedNow);  // none given: the server's time

  t.cdusuarioi = 7;
  t.cdcomputadori = 8;
  t.InsertRegistra(true);
  EXPECT_EQ(t.cdempresa, 3);
  EXPECT_EQ(t.cdusuarioi, 7);  // the company bases fill the audit columns only where empty

  EXPECT_EQ(SQLValoresAuditoria(), "4,4,9,9,'12/15/2026 08:00:00','12/15/2026 08:00:00',3)");

  // Stamps put into the object only: the codes always, the times where empty or as given.
  TTitulo st;
  st.cdempresa = 8;
  st.cdusuarioi = 2;
  st.tsinclusao = core::DateTime::fromCivil(2026, 1, 1);
  st.AtribuirInsercao();
  EXPECT_EQ(st.cdusuarioi, 4);
  EXPECT_EQ(st.cdcomputadora, 9);
  EXPECT_EQ(st.cdempresa, 3);
  EXPECT_EQ(st.tsinclusao, core::DateTime::fromCivil(2026, 1, 1));
  EXPECT_EQ(st.tsalteracao, st.tsinclusao);
  st.AtribuirInsercao(core::DateTime::fromCivil(2026, 6, 1, 10, 0, 0));
  EXPECT_EQ(st.tsinclusao, core::DateTime::fromCivil(2026, 6, 1, 10, 0, 0));
  EXPECT_EQ(st.tsalteracao, st.tsinclusao);
  s.user = 5;
  st.AtribuirEdicao();
  EXPECT_EQ(st.cdusuarioa, 5);
  EXPECT_EQ(st.cdusuarioi, 4);
  EXPECT_EQ(st.tsalteracao, s.fixedNow);
  TTitulo sem;
  sem.cdtitulo = 1;
  EXPECT_NE(sem.InsertSemLog(true).find("values(1,null,null,null,null,null,null,null);"), std::string::npos)
      << sem.InsertSemLog(true);

  // A copy from a record of another class takes the columns of the same name only.
  TCor cor;
  cor.cdcor = 5;
  cor.nmcor = "verde";
  cor.CopiarObjeto(t);
  EXPECT_EQ(cor.cdcor, 5);
  EXPECT_EQ(cor.nmcor, "verde");
  EXPECT_EQ(cor.cdempresa, 3);
  EXPECT_EQ(cor.cdusuarioi, 7);
  EXPECT_EQ(cor.tsalteracao, t.tsalteracao);
}

// What the session's catalogue answers about tables and columns.
TEST_F(PersistentObjectTest, CatalogueAnswersByTableAndColumnName) {
  for (const char* nome : {"Cliente", "cliente", "CLIENTE"}) {
    SCOPED_TRACE(nome);
    EXPECT_TRUE(s.tables.boempresa(nome));
    EXPECT_GT(s.tables.CodigoNome(nome), 0);
  }
  EXPECT_FALSE(s.tables.boempresa("corfixture")) << "not in the catalogue, whatever its columns";
  EXPECT_EQ(s.tables.nmexibe("semtabela"), "semtabela");
  EXPECT_EQ(s.tables.CodigoNome("semtabela"), -1);
  try {
    s.tables.CheckSeExiste("semtabela");
    ADD_FAILURE() << "an unknown table passed";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Tabela semtabela não cadastrada.\rFavor entrar em contato com a Orvane.");
  }
  s.tables.CheckSeExiste("cliente");

  // Columns: the catalogue's display name; a screen's caption for a field that has one.
  EXPECT_EQ(TCampo::ObterDisplay("prrateio"), "Percentual");
  EXPECT_EQ(TCampo::ObterDisplay("PRRATEIO"), "Percentual");
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("prrateio", db::FieldType::Double), db::FieldDef::of("qtsemnome", db::FieldType::Double)});
  ds.setDisplayName("prrateio", "% Rateio");
  EXPECT_EQ(TCampo::ObterDisplay(ds.field("prrateio")), "% Rateio");
  EXPECT_EQ(TCampo::ObterDisplay(ds.field("qtsemnome")), TCampo::ObterDisplay("qtsemnome"));
  EXPECT_EQ(TCampo::ObterDisplay("qtsemnome").rfind("Quantidade", 0), 0u) << "words made of its name";

  TcampoList campos;
  TCampo* a = campos.AdicionarSeNaoExistir("PRRATEIO");
  EXPECT_EQ(a->nmdisplay, "Percentual");
  EXPECT_EQ(campos.AdicionarSeNaoExistir("PRRATEIO"), a);
  TCampo* novo = campos.AdicionarSeNaoExistir("xxsemcampo");
  EXPECT_EQ(novo->nmcampo, "xxsemcampo");
  EXPECT_EQ(novo->nmdisplay, "xxsemcampo");
  EXPECT_EQ(campos.Count(), 2);
  EXPECT_EQ(count("select count(*) from campo where nmcampo = 'xxsemcampo'"), 0) << "nothing written";
}

}  // namespace
