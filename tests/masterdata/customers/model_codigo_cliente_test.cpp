// Customer codes: the change of one code, the two renumbering runs, the copy
// from another company and the supplier made from a customer, on a database
// copy with detail rows in the customer's own tables and in tables of other
// modules.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "masterdata/customers/model/codigo_cliente.h"
#include "masterdata/customers/model/referencias.h"
#include "platform/db/script.h"
#include "tests/masterdata/pessoas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
using md::TModelClienteCodigo;

::testing::Environment* const kConfig = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

// Googletest builds a new fixture object for each test, so every test opens its own session `s`.
// As a data member, `s` is ready before SetUp adds the reference rows and the extra tables.
class CodigoClienteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orvane::pessoastest::referencias(s);
    orvane::pessoastest::tabelasDeOutrosModulos(s);
    // The numbering test updates this column in empresa, so it has to exist even where the schema
    // does not have it yet.
    orvane::pessoastest::colunaSeFaltar(s, "empresa", "boclientecdreduzido", "CHAR(1)");
  }
  void sql(const std::string& text) { db::runScript(s.confire(), text); }
  // Company 2, which the session's user may work in only when `acesso`.
  void outraEmpresa(bool acesso) {
    // MATCHING on the key makes this an upsert, so it works whether or not company 2 is already
    // present. The company row is written in both cases; `acesso` decides only the usuarioempresa
    // row.
    sql("UPDATE OR INSERT INTO empresa (cdempresa, nmempresa) VALUES (2, 'OUTRA') MATCHING (cdempresa);");
    if (acesso)
      sql("INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (" + std::to_string(s.cdusuario()) +
          ", 2, 'Standard');");
  }
  // For queries whose single value is a 64-bit integer, such as count(*). A null counts as 0,
  // while a value of another type makes std::get throw and fails the test.
  std::int64_t contar(const std::string& text) {
    core::Value v = s.confire().scalar(text);
    return core::isNull(v) ? 0 : std::get<std::int64_t>(v);
  }
  // Inserts through the model instead of raw SQL. The CNPJ comes before the CPF, so a caller that
  // gives only a CPF must pass "" for the CNPJ. Company 1 is the default; tests that need a
  // customer elsewhere pass the company explicitly.
  void cliente(std::int64_t cd, const std::string& nome, const std::string& tp = "J", const std::string& cnpj = "",
               const std::string& cpf = "", std::int64_t empresa = 1, int status = 0) {
    md::TCliente c;
    c.cdempresa = empresa;
    c.cdcliente = cd;
    c.nmcliente = nome;
    c.rzsocial = nome;
    c.tppessoa = tp;
    c.nucnpj = cnpj;
    c.nucpf = cpf;
    c.cdstcliente = status;
    c.Insert();
  }
  // Rows that point to customer `cd` in its own detail tables and in other modules.
  void referencias(std::int64_t cd) {
    const std::string c = std::to_string(cd);
    // The keys are fixed at 1 in company 1, so a second call in the same test would insert the
    // same keys again. The cte row names the customer in two columns, which lets a test see
    // whether both are moved.
    sql("INSERT INTO clientetpsaida (cdempresa, cdclientetpsaida, cdcliente, cdtpsaida) VALUES (1, 1, " + c + ", 1);"
        "INSERT INTO clientecte (cdempresa, cdcliente) VALUES (1, " + c + ");"
        "INSERT INTO itclienteemail (cdempresa, cditclienteemail, cdcliente, email) VALUES (1, 1, " + c + ", 'a@b.c');"
        "INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente) VALUES (1, 1, " + c + ");"
        "INSERT INTO saida (cdempresa, cdsaida, cdcliente) VALUES (1, 1, " + c + ");"
        "INSERT INTO cte (cdempresa, cdcte, cdremetente, cdtomador) VALUES (1, 1, " + c + ", " + c + ");");
  }
  // Adds up hits per referring column, not per row: a cte row with the customer in two listed
  // columns counts twice. The columns come from the same list the tested class publishes, so a
  // column absent from it would go unnoticed here; that is why tests also query some tables
  // directly.
  std::int64_t referenciasA(std::int64_t cd) {
    std::int64_t n = 0;
    for (const auto& r : TModelClienteCodigo::ColunasReferencia())
      n += contar("select count(*) from " + r.tabela + " where cdempresa=1 and " + r.coluna + "=" + std::to_string(cd));
    return n;
  }

  orvane::testkit::TestSession s{"customers_codigo"};
};

TEST_F(CodigoClienteTest, ACodeChangeMovesEveryReferringColumnInOneTransaction) {
  cliente(10, "ANTIGO");
  // The same code in company 2 shows that the change filters by company and not by code alone.
  cliente(10, "OUTRA EMPRESA", "J", "", "", 2);
  referencias(10);
  const auto colunas = TModelClienteCodigo::ColunasReferencia();
  EXPECT_NE(std::find(colunas.begin(), colunas.end(), md::ColunaReferencia{"cte", "cdtomador"}), colunas.end())
      << "a referring column not named like the key";
  // ASSERT stops the test here, since the counts below mean nothing if the change did not take
  // place.
  ASSERT_TRUE(TModelClienteCodigo::AlterarCodigo(10, 20));
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1 and cdcliente=10"), 0);
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1 and cdcliente=20 and nmcliente='ANTIGO'"), 1);
  EXPECT_EQ(referenciasA(10), 0) << "no column keeps the old code";
  // Rows the delete of the old row would have cascaded away are with the new code.
  EXPECT_EQ(contar("select count(*) from clientetpsaida where cdcliente=20"), 1);
  EXPECT_EQ(contar("select count(*) from clientecte where cdcliente=20"), 1);
  EXPECT_EQ(contar("select count(*) from cte where cdremetente=20 and cdtomador=20"), 1);
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=2 and cdcliente=10"), 1) << "other company untouched";
}

TEST_F(CodigoClienteTest, ACodeChangeIsRefusedBeforeAnythingIsWritten) {
  cliente(10, "A");
  cliente(20, "B");
  cliente(30, "C", "J", "", "", 2);
  struct Caso {
    std::int64_t antigo, novo;
    const char* mensagem;
  };
  // Customer 30 exists only in company 2, so for the session's company the old code is missing. In
  // the second case both 10 and 20 are held in company 1, so the new code is the one refused.
  for (const Caso& c : {Caso{30, 40, "Código (30) antigo do cliente inexistente."},
                        Caso{10, 20, "Código (20) novo do cliente já existe."}}) {
    try {
      TModelClienteCodigo::AlterarCodigo(c.antigo, c.novo);
      ADD_FAILURE() << c.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
  }
  // This also needs customer 10 to be still under its old code after the refused change to 20.
  EXPECT_TRUE(TModelClienteCodigo::AlterarCodigo(10, 30)) << "a code held only by another company is free";
}

TEST_F(CodigoClienteTest, AFailurePartWayLeavesTheDatabaseUnchanged) {
  cliente(10, "ANTIGO");
  referencias(10);
  sql("CREATE EXCEPTION e_tarefa 'tarefa travada'");
  // SET TERM changes the statement terminator to ^ so that the semicolon inside the trigger body
  // does not end the CREATE TRIGGER early. The trigger fires on UPDATE only, so the row inserted
  // next goes in and the failure comes when the code change reaches tarefa.
  sql("SET TERM ^ ;\nCREATE TRIGGER tarefa_bu FOR tarefa BEFORE UPDATE AS BEGIN EXCEPTION e_tarefa; END^\nSET TERM ; ^");
  sql("INSERT INTO tarefa (cdempresa, cdtarefa, cdcliente) VALUES (1, 1, 10)");
  // A database error surfaces as core::Abort after a message to the user, unlike the
  // ValidationError of a refused change.
  EXPECT_THROW(TModelClienteCodigo::AlterarCodigo(10, 20), core::Abort);
  // rfind with position 0 tests for a prefix; the rest of the message is not checked.
  EXPECT_EQ(s.person.messages().back().text.rfind("Erro na instrução SQL.", 0), 0u);
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente=20"), 0);
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente=10"), 1);
  EXPECT_EQ(contar("select count(*) from duplicata where cdcliente=10"), 1) << "moves before the failure undone";
  EXPECT_EQ(contar("select count(*) from clientetpsaida where cdcliente=10"), 1);
}

// The five-digit code stays. The seven-digit one moves although it has no document, and the
// eleven-digit one moves although it equals the customer's CPF digits, which gives the two changes
// in the message.
TEST_F(CodigoClienteTest, RenumberingToGeneratorCodes) {
  cliente(12345, "CINCO DIGITOS", "J", "11.222.333/0001-81");
  cliente(1234567, "SETE DIGITOS SEM DOCUMENTO", "J");
  cliente(12345678909, "CODIGO DO CPF", "F", "", "123.456.789-09");
  referencias(1234567);
  TModelClienteCodigo::GerarCodigoReduzido();
  EXPECT_EQ(s.person.messages().back().text, "Foram alterados 2 registro(s).");
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente=12345"), 1);
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente in (1234567, 12345678909)"), 0);
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1"), 3);
  EXPECT_EQ(referenciasA(1234567), 0);
  // The generator picks the new code, so the test finds the customer by name and checks that its
  // detail row still joins to it.
  EXPECT_EQ(contar("select count(*) from clientetpsaida c join cliente k on k.cdempresa=c.cdempresa and "
                   "k.cdcliente=c.cdcliente where k.nmcliente='SETE DIGITOS SEM DOCUMENTO'"),
            1);
}

// Only customer 5 moves. Customer 6 has the same CNPJ, whose code is then taken; customer 7 has a
// CPF of punctuation alone, which leaves no digits; customer 8 has letters in its CNPJ.
TEST_F(CodigoClienteTest, RenumberingToDocumentDigits) {
  cliente(5, "EMPRESA", "J", "01.222.333/0001-05");
  cliente(6, "MESMO CNPJ", "J", "01.222.333/0001-05");
  cliente(7, "SEM DOCUMENTO", "F", "", " . . -");
  cliente(8, "CNPJ COM LETRAS", "J", "12ABC34501DE35");
  referencias(5);
  TModelClienteCodigo::GerarCodigoCNPJCPF();
  EXPECT_EQ(s.person.messages().back().text, "Foram alterados 1 registro(s).");
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente=8 and nmcliente='CNPJ COM LETRAS'"), 1)
      << "a CNPJ with letters makes no code: the customer keeps its own";
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente=1222333000105 and nmcliente='EMPRESA'"), 1)
      << "the CNPJ digits without the leading zero";
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente in (6, 7)"), 2);
  EXPECT_EQ(referenciasA(5), 0);
}

TEST_F(CodigoClienteTest, NewCodesFollowTheCompanyNumbering) {
  md::TCliente c;
  c.nucpf = "012.345.678-90";
  // The digits 01234567890 read as a number lose the leading zero and give 1234567890.
  EXPECT_EQ(TModelClienteCodigo::GerarCodigo(c), 1234567890);
  c.nucnpj = "11.222.333/0001-81";
  // The CPF is still set, so this also shows that the CNPJ takes precedence.
  EXPECT_EQ(TModelClienteCodigo::GerarCodigo(c), 11222333000181);
  // A CNPJ with letters makes no code (nor does the CPF left beside it).
  for (const char* alfanumerico : {"12.ABC.345/01DE-35", "12ABC34501DE35"}) {
    c.nucnpj = alfanumerico;
    const std::int64_t cd = TModelClienteCodigo::GerarCodigo(c);
    EXPECT_GT(cd, 0) << alfanumerico;
    // The CPF left in `c` would give 1234567890, so a value under 1000000 rules out both documents
    // as the source.
    EXPECT_LT(cd, 1000000) << alfanumerico << ": a generator code";
  }
  // The numeric CNPJ is put back so that only the company setting can explain the small code
  // expected below.
  c.nucnpj = "11.222.333/0001-81";
  sql("UPDATE empresa SET boclientecdreduzido='S'");
  EXPECT_LT(TModelClienteCodigo::GerarCodigo(c), 1000000);
}

TEST_F(CodigoClienteTest, ACopyFromAnotherCompanyNeverStoresMinusOne) {
  sql("INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bonovo) VALUES (1, 3, 'ATIVO', 'S');"
      "INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bonovo) VALUES (2, 7, 'SO NA ORIGEM', 'S');"
      "INSERT INTO rmatividade (cdempresa, cdrmatividade, nmrmatividade) VALUES (2, 4, 'COMERCIO');");
  // This customer serves two cases: its code equals the CNPJ digits of company 2's customer 1,
  // forcing another code for that copy, and its CPF equals that of customer 3, who must not be
  // copied.
  cliente(11222333000181, "CODIGO OCUPADO", "F", "", "987.654.321-00");
  cliente(1, "MESMO CODIGO", "J", "11.222.333/0001-81", "", 2);
  cliente(2, "STATUS SO NA ORIGEM", "F", "", "123.456.789-09", 2, 7);
  cliente(3, "JA EXISTE", "F", "", "987.654.321-00", 2);
  // The cliente helper has no sector parameter, so the sector is set here, before the import reads
  // the row.
  sql("UPDATE cliente SET cdrmatividade=4 WHERE cdempresa=2 AND cdcliente=1");
  outraEmpresa(true);
  TModelClienteCodigo::ImportarOutroCNPJ(2);
  // One customer was there already and two of the three in company 2 are copied.
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1"), 3) << "the same person is not copied";
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1 and nmcliente='STATUS SO NA ORIGEM' and "
                   "cdcliente=12345678909 and cdstcliente=3"),
            1)
      << "the status the company lacks becomes the status of new customers";
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1 and nmcliente='MESMO CODIGO' and "
                   "cdcliente<1000000"),
            1)
      << "a document code already held takes a generator code";
  EXPECT_EQ(contar("select count(*) from cliente where cdstcliente=-1 or cdrmatividade=-1"), 0);
  // The join goes by sector name because the code the sector receives in company 1 is not fixed by
  // the test.
  EXPECT_EQ(contar("select count(*) from cliente c join rmatividade r on r.cdempresa=1 and "
                   "r.cdrmatividade=c.cdrmatividade where c.cdempresa=1 and r.nmrmatividade='COMERCIO'"),
            1)
      << "the copied sector";
}

// The copy is a service of its own: whoever calls it, a company the user may
// not work in is refused before anything of it is read or copied.
TEST_F(CodigoClienteTest, ACopyFromACompanyTheUserMayNotWorkInIsRefused) {
  // A sector in the source company makes a partial copy visible, even one that stops before the
  // customers.
  sql("INSERT INTO rmatividade (cdempresa, cdrmatividade, nmrmatividade) VALUES (2, 4, 'COMERCIO');");
  cliente(1, "DE FORA", "J", "11.222.333/0001-81", "", 2);
  // Company 2 exists but the user has no row for it, so the refusal concerns access and not a
  // missing company.
  outraEmpresa(false);
  try {
    TModelClienteCodigo::ImportarOutroCNPJ(2);
    ADD_FAILURE() << "copied from a company the user may not work in";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
  }
  EXPECT_EQ(contar("select count(*) from cliente where cdempresa=1"), 0);
  EXPECT_EQ(contar("select count(*) from rmatividade where cdempresa=1"), 0);
}

TEST_F(CodigoClienteTest, ASupplierFromACustomer) {
  cliente(10, "CLIENTE", "J", "11.222.333/0001-81");
  const std::int64_t cd = TModelClienteCodigo::GerarFornecedor(10);
  EXPECT_EQ(contar("select count(*) from fornecedor where cdfornecedor=" + std::to_string(cd) +
                   " and nmfornecedor='CLIENTE' and nucnpj='11.222.333/0001-81' and cdstfornecedor=1"),
            1);
  // The inner catch checks the text and rethrows, so EXPECT_THROW still sees the exception type.
  // Braces do not shield commas from the preprocessor: any comma added inside this block must sit
  // within parentheses.
  EXPECT_THROW(
      try { TModelClienteCodigo::GerarFornecedor(10); } catch (const core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Fornecedor com o cnpj já cadastrado.");
        throw;
      },
      core::ValidationError);
  EXPECT_THROW(
      try { TModelClienteCodigo::GerarFornecedor(99); } catch (const core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Cliente 99 não encontrado.");
        throw;
      },
      core::ValidationError);
}

}  // namespace
