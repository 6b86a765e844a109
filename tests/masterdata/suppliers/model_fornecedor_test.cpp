// The supplier model: the IQF rating over real purchase orders and their
// evaluations, the history rebuild, code changes and renumbering, the document
// and NF-e recipient checks and the e-mail addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/errors.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "platform/db/script.h"
#include "tests/masterdata/pessoas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
using md::TModelFornecedor;

::testing::Environment* const kConfigModelFornecedorTest = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

// The purchasing tables the rating reads, as purchasing will create them (the
// rating history itself is master data's).
void tabelasDeCompras(orvane::testkit::TestSession& s) {
  using orvane::pessoastest::criarSeFaltar;
  // Both evaluation tables splice this text in just before their primary key, so it must start and
  // end without a comma.
  const std::string audit =
      "cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER, tsinclusao TIMESTAMP, "
      "tsalteracao TIMESTAMP";
  criarSeFaltar(s, "ordcompra",
                "CREATE TABLE ordcompra (cdempresa BIGINT NOT NULL, cdordcompra INTEGER NOT NULL, cdfornecedor BIGINT, "
                "PRIMARY KEY (cdempresa, cdordcompra))");
  criarSeFaltar(s, "stavaliacaoiqf",
                "CREATE TABLE stavaliacaoiqf (cdstavaliacaoiqf INTEGER NOT NULL PRIMARY KEY, nmstavaliacaoiqf VARCHAR(100))");
  criarSeFaltar(s, "avaliacaoiqf",
                "CREATE TABLE avaliacaoiqf (cdempresa BIGINT NOT NULL, cdavaliacaoiqf INTEGER NOT NULL, "
                "cdstavaliacaoiqf INTEGER, cdordcompra INTEGER, cditordcompra INTEGER, dsobservacao VARCHAR(250), "
                "nurnc VARCHAR(20), dtemissao DATE, hremissao TIME, " + audit + ", PRIMARY KEY (cdempresa, cdavaliacaoiqf))");
  criarSeFaltar(s, "tpcriterioiqf",
                "CREATE TABLE tpcriterioiqf (cdempresa BIGINT NOT NULL, cdtpcriterioiqf INTEGER NOT NULL, "
                "nmtpcriterioiqf VARCHAR(100), boativo CHAR(1), PRIMARY KEY (cdempresa, cdtpcriterioiqf))");
  criarSeFaltar(s, "itavaliacaoiqf",
                "CREATE TABLE itavaliacaoiqf (cdempresa BIGINT NOT NULL, cditavaliacaoiqf INTEGER NOT NULL, "
                "cdavaliacaoiqf INTEGER, cdtpcriterioiqf INTEGER, boresposta CHAR(1), " + audit +
                    ", PRIMARY KEY (cdempresa, cditavaliacaoiqf))");
  criarSeFaltar(s, "adntfornecedor",
                "CREATE TABLE adntfornecedor (cdempresa BIGINT NOT NULL, cdadntfornecedor INTEGER NOT NULL, "
                "cdfornecedor BIGINT, vlsaldo NUMERIC(18,4), dtentrada DATE, PRIMARY KEY (cdempresa, cdadntfornecedor))");
  // UPDATE OR INSERT matches on the primary key, so the three result codes end up as one row each
  // whether or not they were there before. The codes 1, 2 and 3 are what avaliacao() takes as its
  // result. The two criteria belong to company 1, and the history rebuild test expects one
  // answered item for each of them, so a third criterion here would change its count of 2.
  db::runScript(s.confire(), R"(
    EXECUTE PROCEDURE catalogar_tabela(3391, 'avaliacaoiqf', 'Avaliação IQF');
    EXECUTE PROCEDURE catalogar_tabela(3392, 'itavaliacaoiqf', 'Item da Avaliação IQF');
    UPDATE OR INSERT INTO stavaliacaoiqf (cdstavaliacaoiqf, nmstavaliacaoiqf) VALUES (1, 'APROVADO');
    UPDATE OR INSERT INTO stavaliacaoiqf (cdstavaliacaoiqf, nmstavaliacaoiqf) VALUES (2, 'RESTRICAO');
    UPDATE OR INSERT INTO stavaliacaoiqf (cdstavaliacaoiqf, nmstavaliacaoiqf) VALUES (3, 'REPROVADO');
    INSERT INTO tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) VALUES (1, 1, 'PRAZO', 'S');
    INSERT INTO tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) VALUES (1, 2, 'QUALIDADE', 'S');
  )");
  // Comes after the tables are created and catalogued, because a reload done earlier could not
  // take them in.
  s.reloadTables();
}

// GoogleTest builds a new fixture object for each test, so every test gets its own session object
// and runs SetUp again. The helpers write test data for company 1 and read single values back with
// SQL, so the assertions check what was stored and not only what the model returned.
class FornecedorModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orvane::pessoastest::referencias(s);
    tabelasDeCompras(s);
  }
  // Takes a whole script, so one call can carry several statements separated by semicolons.
  void sql(const std::string& text) { db::runScript(s.confire(), text); }
  // Reads one integer, with null counted as 0. std::get throws if the value holds another type,
  // which is why the queries on code columns cast them to bigint before they come here.
  std::int64_t contar(const std::string& text) {
    core::Value v = s.confire().scalar(text);
    return core::isNull(v) ? 0 : std::get<std::int64_t>(v);
  }
  // Reads one floating-point value. Null becomes -1, a number none of the expected scores has, so
  // a score that was never stored cannot pass for a real one.
  double real(const std::string& text) {
    core::Value v = s.confire().scalar(text);
    return core::isNull(v) ? -1 : std::get<double>(v);
  }
  // Stores a supplier of company 1 through the entity's own Insert instead of plain SQL. The name
  // fills both nmfornecedor and rzsocial. The defaults give a non-critical supplier with tppessoa
  // "J" and no documents; the rating test passes critico "S" where it matters.
  void fornecedor(std::int64_t cd, const std::string& nome, const std::string& tp = "J", const std::string& cnpj = "",
                  const std::string& cpf = "", const std::string& critico = "N") {
    md::TFornecedor f;
    f.cdempresa = 1;
    f.cdfornecedor = cd;
    f.nmfornecedor = nome;
    f.rzsocial = nome;
    f.tppessoa = tp;
    f.nucnpj = cnpj;
    f.nucpf = cpf;
    f.bocritico = critico;
    f.cdstfornecedor = 1;
    f.Insert();
  }
  // Adds a purchase order and its evaluation together. The order number is also the evaluation's
  // key, so each call within a test needs a different one. The time is fixed at 10:00, so
  // evaluations of one supplier are ordered by date alone, and user 7 is the value the rating test
  // later looks for in the history.
  void avaliacao(int ordem, std::int64_t cdfornecedor, int resultado, const char* data) {
    const std::string o = std::to_string(ordem);
    sql("INSERT INTO ordcompra (cdempresa, cdordcompra, cdfornecedor) VALUES (1, " + o + ", " +
        std::to_string(cdfornecedor) + ");"
        "INSERT INTO avaliacaoiqf (cdempresa, cdavaliacaoiqf, cdstavaliacaoiqf, cdordcompra, dtemissao, hremissao, "
        "cdusuarioi) VALUES (1, " + o + ", " + std::to_string(resultado) + ", " + o + ", '" + data + "', '10:00', 7);");
  }
  // Runs the call and returns the text of the ValidationError it raises, or an empty string if it
  // raises none. Comparing with "" therefore asserts that the call was accepted. Other exception
  // types are not caught here and fail the test.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  orvane::testkit::TestSession s{"customers_fornecedor"};
};

TEST_F(FornecedorModelTest, TheRatingFollowsTheRunningScore) {
  // Must run before the UPDATE below, which sets the start date whose absence is being checked.
  EXPECT_EQ(recusa([] { TModelFornecedor::CalcularIQF(); }),
            "A data de início do IQF não está definido no cadastro empresa.");
  // With this start and a minimum of three, supplier 5 has exactly enough evaluations: orders 1 to
  // 3 count, while order 4 is dated one day before the start. Supplier 6 has two and stays below
  // the minimum.
  sql("UPDATE empresa SET dtinicioiqf='2026-01-01', nuiqfavaliacao=3");
  fornecedor(5, "CRITICO", "J", "", "", "S");
  fornecedor(6, "POUCAS", "J", "", "", "S");
  fornecedor(7, "NAO CRITICO");
  avaliacao(1, 5, 1, "2026-02-01");
  avaliacao(2, 5, 2, "2026-02-02");
  avaliacao(3, 5, 3, "2026-02-03");
  avaliacao(4, 5, 1, "2025-12-31");  // before the start
  avaliacao(5, 6, 1, "2026-02-01");
  avaliacao(6, 6, 3, "2026-02-02");
  ASSERT_TRUE(TModelFornecedor::CalcularIQF());
  EXPECT_EQ(s.person.messages().back().text, "IQF recalculado.");
  // The first pass checks the calculation made above, then calculates again at its end; the second
  // pass checks that result. The same counts and scores must hold both times, so a recalculation
  // may neither add a second history row for an order nor continue from the old score.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    struct Linha {
      int ordem, classe;
      double score;
    };
    // Each entry gives an order, the class and the score its history row must hold. The score is a
    // running one: results 1, 2 and 3 take it through 100, 75 and 57.5, and each row keeps the
    // value reached at that order.
    for (const Linha& l : {Linha{1, 1, 100}, Linha{2, 2, 75}, Linha{3, 3, 57.5}}) {
      const std::string w = " from hclfornecedor where cdfornecedor=5 and cdordcompra=" + std::to_string(l.ordem);
      EXPECT_EQ(contar("select count(*)" + w), 1);
      EXPECT_DOUBLE_EQ(real("select vliqf" + w), l.score);
      EXPECT_EQ(contar("select cast(cdclfornecedor as bigint)" + w), l.classe);
      EXPECT_EQ(contar("select cast(cdusuarioi as bigint)" + w), 7);
    }
    // The starting row is the one with order 0; it belongs to no purchase order.
    EXPECT_EQ(contar("select count(*) from hclfornecedor where cdfornecedor=5 and cdordcompra=0"), 1)
        << "one starting row";
    // The supplier record must carry the class and score of the last history row, here order 3
    // with class 3 and 57.5.
    EXPECT_EQ(contar("select cast(cdclfornecedor as bigint) from fornecedor where cdfornecedor=5"), 3);
    EXPECT_DOUBLE_EQ(real("select nupontuacaoiqf from fornecedor where cdfornecedor=5"), 57.5);
    // Two evaluations under the minimum of three: class and score of the starting row.
    EXPECT_DOUBLE_EQ(real("select nupontuacaoiqf from fornecedor where cdfornecedor=6"), 100);
    EXPECT_EQ(contar("select count(*) from hclfornecedor where cdfornecedor=6"), 1);
    // Supplier 7 is not critical and has no evaluations, so it does not even get a starting row.
    EXPECT_EQ(contar("select count(*) from hclfornecedor where cdfornecedor=7"), 0);
    ASSERT_TRUE(TModelFornecedor::CalcularIQF());
  }
}

TEST_F(FornecedorModelTest, MissingEvaluationsAreRebuiltFromTheCompanyHistory) {
  fornecedor(5, "AVALIADO");
  // Of the three history rows only the first may produce an evaluation. The second has order 0,
  // the starting row, and the third belongs to company 2, where a supplier with the same code 5
  // exists. A rebuild that matched on supplier code alone would pick up order 41 as well. Plain
  // SQL is used for the second supplier because the helper always writes company 1.
  sql("INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa) "
      "VALUES (2, 5, 'OUTRA EMPRESA', 'OUTRA EMPRESA', 'J');"
      "INSERT INTO hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
      "cdordcompra) VALUES (1, 1, 2, 5, '2026-03-04 10:00', 65, 40);"
      "INSERT INTO hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
      "cdordcompra) VALUES (1, 2, 1, 5, '2026-03-04 10:00', 100, 0);"
      "INSERT INTO hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
      "cdordcompra) VALUES (2, 3, 1, 5, '2026-03-04 10:00', 90, 41);");
  ASSERT_TRUE(TModelFornecedor::GerarAvaliacaoHistorico());
  // The history class 2 comes back as evaluation result 2, and the date part of tsavaliacao
  // becomes the issue date.
  EXPECT_EQ(contar("select count(*) from avaliacaoiqf where cdempresa=1 and cdordcompra=40 and cdstavaliacaoiqf=2 "
                   "and dtemissao='2026-03-04'"),
            1);
  EXPECT_EQ(contar("select count(*) from avaliacaoiqf"), 1) << "no evaluation for another company's order";
  // One item answered 'S' for each of the two criteria set up in tabelasDeCompras.
  EXPECT_EQ(contar("select count(*) from itavaliacaoiqf where boresposta='S'"), 2);
  // A second rebuild must find the evaluation of order 40 already there and add nothing.
  ASSERT_TRUE(TModelFornecedor::GerarAvaliacaoHistorico());
  EXPECT_EQ(contar("select count(*) from avaliacaoiqf"), 1);
}

TEST_F(FornecedorModelTest, CodeChangesMoveEveryReferenceInOneTransaction) {
  // Two codes are too long and one is already short. The eleven-digit code is beyond the range of
  // a 32-bit integer, so supplier codes have to stay 64-bit all the way through.
  fornecedor(12345678, "OITO DIGITOS");
  fornecedor(12345678909, "CODIGO DO CPF", "F", "", "123.456.789-09");
  fornecedor(123456, "SEIS DIGITOS", "J", "11.222.333/0001-81");
  sql("INSERT INTO itfornecedorconta (cdempresa, cditfornecedorconta, cdfornecedor, cdbanco, nuagencia, nucntcorrente) VALUES (1, 1, 12345678, 1, '1', '1');"
      "INSERT INTO hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf) "
      "VALUES (1, 1, 1, 12345678, '2026-01-01', 100);"
      "INSERT INTO preselecaofornecedor (cdempresa, cdpreselecaofornecedor, nmpreselecaofornecedor) VALUES (1, 1, 'PRECO');"
      "INSERT INTO itpreselecaofornecedor (cdempresa, cditpreselecaofornecedor, cdfornecedor, cdpreselecaofornecedor) "
      "VALUES (1, 1, 12345678, 1);");
  // Both refusals are tried before the renumbering, while the old codes still exist: the first has
  // a target already in use, the second a source that does not exist.
  EXPECT_EQ(recusa([] { TModelFornecedor::AlterarCodigo(12345678, 123456); }),
            "Código (123456) novo do fornecedor já existe.");
  EXPECT_EQ(recusa([] { TModelFornecedor::AlterarCodigo(1, 2); }), "Código (1) antigo do fornecedor inexistente.");
  ASSERT_TRUE(TModelFornecedor::GerarCodigoReduzido());
  // Only the eight-digit and eleven-digit codes are changed; 123456 keeps its code, as the count
  // further down confirms.
  EXPECT_EQ(s.person.messages().back().text, "Foram alterados 2 registro(s).");
  EXPECT_EQ(contar("select count(*) from fornecedor where cdfornecedor in (12345678, 12345678909)"), 0);
  EXPECT_EQ(contar("select count(*) from fornecedor where cdfornecedor=123456"), 1);
  // The model's own list of referencing columns drives this check, so a table added to that list
  // is covered here without touching the test, and one left out of it is not.
  for (const auto& r : TModelFornecedor::ColunasReferencia())
    EXPECT_EQ(contar("select count(*) from " + r.tabela + " where " + r.coluna + "=12345678"), 0) << r.tabela;
  // The supplier is found by name because the test does not fix which new code it receives. The
  // join proves that the account points at an existing supplier, which the loop above cannot show:
  // a deleted account would pass there too.
  EXPECT_EQ(contar("select count(*) from itfornecedorconta c join fornecedor f on f.cdempresa=c.cdempresa and "
                   "f.cdfornecedor=c.cdfornecedor where f.nmfornecedor='OITO DIGITOS'"),
            1)
      << "the bank accounts follow the new code";
  // The supplier's history and reasons are moved, not dropped with the old row.
  for (const char* t : {"hclfornecedor", "itpreselecaofornecedor"})
    EXPECT_EQ(contar(std::string("select count(*) from ") + t + " x join fornecedor f on f.cdempresa=x.cdempresa and "
                     "f.cdfornecedor=x.cdfornecedor where f.nmfornecedor='OITO DIGITOS'"),
              1)
        << t;
}

TEST_F(FornecedorModelTest, DocumentAndRecipientChecks) {
  md::TFornecedor f;
  f.nmfornecedor = "FORN";
  f.tppessoa = "J";
  f.nucnpj = "11.222.333/0001-80";
  f.cdpais = 1058;
  // rfind with position 0 tests only whether the message starts with this text; what follows the
  // carriage return is left open. The number ends in 80, while the one with correct check digits,
  // used elsewhere in this file, ends in 81.
  EXPECT_EQ(recusa([&] { TModelFornecedor::CheckCNPJCPF(f, "nucnpj"); }).rfind("CNPJ inválido do Fornecedor FORN\r", 0),
            0u);
  // With country 2496 even an all-zero number is accepted, so the country decides whether the
  // digits are checked at all.
  f.nucnpj = "00.000.000/0000-00";
  f.cdpais = 2496;
  EXPECT_EQ(recusa([&] { TModelFornecedor::CheckCNPJCPF(f, "nucnpj"); }), "") << "a foreign company";
  f.tppessoa = "F";
  f.nucpf = "123.456.789-00";
  f.cdpais = 1058;
  EXPECT_EQ(recusa([&] { TModelFornecedor::CheckCNPJCPF(f, "nucpf"); }).rfind("CPF inválido do Fornecedor FORN\r", 0),
            0u);

  fornecedor(9, "DESTINATARIO", "J", "11.222.333/0001-81");
  md::TFornecedor d;
  ASSERT_TRUE(d.Select(1, 9));
  // A step pairs the refusal expected now with the correction that clears it for the next step.
  struct Passo {
    std::function<void(md::TFornecedor&)> corrigir;
    const char* mensagem;
  };
  // The order follows the order in which ConsistirNFE refuses, so moving a check there means
  // moving its entry here. The first pass expects the CEP message and then fills the CEP, which
  // lets the second pass reach the missing number. The fourth correction also clears the CNPJ, to
  // provoke the fifth refusal; cduf 99 then makes the empty CNPJ acceptable.
  const std::vector<Passo> passos = {
      {[](md::TFornecedor& x) { x.nucep = "01001-000"; }, "CEP do destinatário não está preenchido."},
      {[](md::TFornecedor& x) { x.dsnumero = "10"; }, "Número do Endereço do destinatário não está preenchido."},
      {[](md::TFornecedor& x) { x.dsendereco = "RUA A"; }, "Endereço do destinatário não está preenchido."},
      {[](md::TFornecedor& x) {
         x.cdindiedest = 1;
         x.nucnpj.clear();
       },
       "Indicador de inscrição estadual não preenchido no fornecedor."},
      {[](md::TFornecedor& x) { x.cduf = 99; }, "Para emissão de Nota Fiscal é obrigatório o preenchimento do cnpj."},
  };
  for (const auto& p : passos) {
    EXPECT_EQ(recusa([&] { TModelFornecedor::ConsistirNFE(d); }), p.mensagem);
    p.corrigir(d);
  }
  // The corrections change only the object in memory and none of them sets the country, so the
  // stored 1058 does not come from the steps above.
  EXPECT_EQ(contar("select cast(cdpais as bigint) from fornecedor where cdfornecedor=9"), 1058)
      << "the empty country is stored first";
  EXPECT_EQ(recusa([&] { TModelFornecedor::ConsistirNFE(d); }), "") << "abroad needs no document";
}

TEST_F(FornecedorModelTest, AddressesAndOpenAdvances) {
  fornecedor(9, "FORN");
  sql("UPDATE fornecedor SET email='principal@f.com', bonenviarpdf='S' WHERE cdfornecedor=9");
  bool pdf = false;
  std::string email1;
  std::vector<std::string> lista;
  // Without any itfornecedoremail rows the supplier's own address goes to email1 and the list
  // stays empty. The flag starts as false, so true can only come from this call.
  TModelFornecedor::get_email_fornecedor(9, pdf, email1, lista);
  EXPECT_TRUE(pdf);
  EXPECT_EQ(email1, "principal@f.com");
  EXPECT_TRUE(lista.empty());
  sql("INSERT INTO itfornecedoremail (cdempresa, cditfornecedoremail, cdfornecedor, email) VALUES (1, 1, 9, 'a@f.com');"
      "INSERT INTO itfornecedoremail (cdempresa, cditfornecedoremail, cdfornecedor, email) VALUES (1, 2, 9, 'b@f.com');");
  // Emptied so that the next call starts without a main address. The first row then goes to email1
  // and only the second is left in the list, so no address appears twice.
  email1.clear();
  TModelFornecedor::BuscarListaEmail(9, lista, email1);
  EXPECT_EQ(email1, "a@f.com");
  EXPECT_EQ(lista, std::vector<std::string>{"b@f.com"});
  sql("INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, vladntfornecedor, dtentrada) VALUES (1, 1, 9, 0, '2026-01-01');"
      "INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, vladntfornecedor, dtentrada) VALUES (1, 2, 9, 10, '2026-02-01');"
      "INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, vladntfornecedor, dtentrada) VALUES (1, 3, 9, 10, '2026-01-15');");
  EXPECT_EQ(TModelFornecedor::CodigoAdiantamentoAberto("9"), "3");
  EXPECT_EQ(TModelFornecedor::CodigoAdiantamentoAberto("8"), "");
}

TEST_F(FornecedorModelTest, ReceivedXmlFilesLandInTheChosenFolderWhateverTheStoredKey) {
  // The three receipts cover the three ways to name a file: a normal key, no key at all, and a key
  // containing a path separator. The last one belongs to supplier 8, which also lets the test tell
  // the two export modes apart.
  sql(R"(INSERT INTO entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, nuchavenfe, dtemissao, dtsaida)
           VALUES (1, 1, 11, 9, '35260311222333000181550010000000111000000110', '2026-03-01', '2026-03-02');
         INSERT INTO entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, dtemissao, dtsaida)
           VALUES (1, 2, 12, 9, '2026-03-03', '2026-03-04');
         INSERT INTO entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, nuchavenfe, dtemissao, dtsaida)
           VALUES (1, 3, 13, 8, '../fora', '2026-03-05', '2026-03-05');
         INSERT INTO entradaxml (cdempresa, cdentrada, dsxml) VALUES (1, 1, '<nfeProc/>');
         INSERT INTO entradaxml (cdempresa, cdentrada, dsxml) VALUES (1, 2, '<semchave/>');
         INSERT INTO entradaxml (cdempresa, cdentrada, dsxml) VALUES (1, 3, '<fora/>');)");
  const std::filesystem::path dir = s.file().parent_path() / "xmlentrada";
  // Clears what an interrupted run may have left, since the test compares the complete folder
  // contents.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto D = [](int y, unsigned m, unsigned d) { return core::Date::fromCivil(y, m, d); };
  // No receipt is dated in April, and an export that finds nothing returns false.
  EXPECT_FALSE(TModelFornecedor::ExportarNFE(9, dir, D(2026, 4, 1), D(2026, 4, 30), false));
  // With false as the last argument the supplier is not used as a filter: supplier 9 is passed,
  // yet the receipt of supplier 8 is exported too.
  EXPECT_TRUE(TModelFornecedor::ExportarNFE(9, dir, D(2026, 3, 1), D(2026, 3, 31), false));
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(dir)) nomes.push_back(e.path().filename().string());
  // directory_iterator gives no guaranteed order, so the names are sorted before the comparison.
  std::sort(nomes.begin(), nomes.end());
  // The slash in '../fora' becomes an underscore, giving one plain file name. The receipt without
  // a key is named after its number and issue date, 12 and 3 March, not after dtsaida, which is 4
  // March.
  EXPECT_EQ(nomes, (std::vector<std::string>{".._fora.xml", "35260311222333000181550010000000111000000110.xml",
                                             "NF 12 - Emissao 03-03-2026.xml"}));
  // This is where the key would have landed if it had been joined to the folder unchanged, because
  // ".." leads to the parent.
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "fora.xml")) << "a stored key never leaves the folder";
  std::ifstream f(dir / "NF 12 - Emissao 03-03-2026.xml");
  std::stringstream conteudo;
  conteudo << f.rdbuf();
  // The stored XML must reach the file unaltered, with nothing added around it.
  EXPECT_EQ(conteudo.str(), "<semchave/>");
  // Emptied again so that the count below sees only the files of the second export.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // With true the same period is limited to supplier 8, so one of the three receipts remains.
  EXPECT_TRUE(TModelFornecedor::ExportarNFE(8, dir, D(2026, 3, 1), D(2026, 3, 31), true));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
      << "only the chosen supplier's receipts";
  std::filesystem::remove_all(dir);
}

}  // namespace
