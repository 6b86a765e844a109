// The customer model: credit and payment-history figures on real receivables,
// invoices and orders; the checks of the customer forms on their datasets; the
// e-mail lists, the document formatting and the transport-document export;
// the partner checks with the approval signature.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/model/itproprietario.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/lookups/model/municipio.h"
#include "platform/db/script.h"
#include "tests/masterdata/pessoas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
using md::TModelCliente;

::testing::Environment* const kConfigModelClienteTest = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

// Dates are fixed throughout, so the figures do not depend on the day of the run.
core::Date D(int y, int m, int d) { return core::Date::fromCivil(y, m, d); }
// Quotes a date for the statements that titulo builds by concatenation.
std::string literal(core::Date d) { return "'" + core::sqlDate(d) + "'"; }

// Customer 10 of company 1 is the subject of nearly every test here. titulo and gravarBaixa write
// receivables and settlements directly, so a test states the exact figures the model has to read.
class ClienteModelTest : public ::testing::Test {
 protected:
  // The reference rows and the tables of the other modules must exist before the customer is
  // inserted and before a test adds titles or orders.
  void SetUp() override {
    orvane::pessoastest::referencias(s);
    orvane::pessoastest::tabelasDeOutrosModulos(s);
    cliente.cdcliente = 10;
    cliente.nmcliente = "CLIENTE";
    cliente.tppessoa = "J";
    cliente.Insert();
  }
  // Runs a whole script, so one call may hold several statements separated by semicolons.
  void sql(const std::string& text) { db::runScript(s.confire(), text); }
  // A settlement row written straight, under the mark the balance service puts
  // on its transactions (the balances are not what these figures read).
  void gravarBaixa(int cd, int duplicata, const char* data, int valor, int devolucao) {
    // SET TERM changes the terminator so that the semicolons inside the block do not end it early.
    // The mark and the INSERT share one block because a USER_TRANSACTION variable lasts only as
    // long as its transaction.
    sql("SET TERM ^ ;\nEXECUTE BLOCK AS BEGIN\n"
        "  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS', 'S');\n"
        "  INSERT INTO baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, vlbaixa, vldevolucao) VALUES (1, " +
        std::to_string(cd) + ", " + std::to_string(duplicata) + ", '" + data + "', " + std::to_string(valor) + ", " +
        std::to_string(devolucao) + ");\nEND^\nSET TERM ; ^\n");
  }
  // Each title has the face value 100 and unreceived interest of 1, whatever its balance; some
  // expected sums rest on these two constants. An empty settlement date and invoice 0 are written
  // as NULL.
  void titulo(int cd, int status, const char* saldo, core::Date emissao, core::Date vencimento,
              core::Date baixa = {}, int cdsaida = 0, std::int64_t cdcliente = 10, int empresa = 1) {
    // Status and balance as the figures read them, under the balance service's mark.
    orvane::testkit::comMarcaDeSaldos(s.confire(), "INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, cdsaida, "
        "nuduplicata, cdstduplicata, vlduplicata, "
        "vlsaldo, vljurosnrecebido, dtemissao, dtprorrogacao, dtbaixa) VALUES (" +
        std::to_string(empresa) + "," + std::to_string(cd) + "," + std::to_string(cdcliente) + "," +
        (cdsaida ? std::to_string(cdsaida) : "NULL") + ",'" + std::to_string(cd) + "'," + std::to_string(status) +
        ",100," + saldo + ",1," + literal(emissao) + "," + literal(vencimento) + "," +
        (baixa.isEmpty() ? "NULL" : literal(baixa)) + ")");
  }
  // Returns the refusal's text, or an empty string when nothing was refused, so one comparison
  // covers both outcomes.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  // The session is declared before the customer so that it outlives it.
  orvane::testkit::TestSession s{"clientemodel"};
  md::TCliente cliente;
};

// On a Monday, titles that fell due over the weekend are not yet late. The functions do not share
// one limit, so each is checked against the same five titles.
TEST_F(ClienteModelTest, OverdueFiguresFollowTheMondayRule) {
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 9, 9, 0, 0);  // a Monday
  titulo(1, 1, "100", D(2026, 2, 1), D(2026, 3, 6));   // Friday
  titulo(2, 4, "50", D(2026, 2, 1), D(2026, 3, 7));    // Saturday
  titulo(3, 1, "25", D(2026, 2, 1), D(2026, 3, 8));    // Sunday
  titulo(4, 2, "0", D(2026, 2, 1), D(2026, 2, 10));    // settled
  titulo(5, 1, "999", D(2026, 2, 1), D(2026, 3, 1), {}, 0, 10, 2);  // another company
  // Titles due before Saturday 7 March count, which leaves the one of Friday with 100. The
  // weekend's 50 and 25 have to wait, and the 999 of company 2 never counts.
  EXPECT_EQ(TModelCliente::VlAtrasado(10), core::Currency::fromUnits(100)) << "due before the Saturday";
  // This count has a stricter limit, due before Friday 6 March, so the title of that very Friday
  // is left out as well.
  EXPECT_EQ(TModelCliente::NuTituloAtrasado(cliente), 0) << "due before the Friday";
  // From 6 to 9 March are three days, weekend included.
  EXPECT_EQ(TModelCliente::NuDiasMaiorAtraso(cliente), 3) << "no Monday rule";
  EXPECT_EQ(TModelCliente::dtmaioratraso(cliente), D(2026, 3, 6));
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 10, 9, 0, 0);  // Tuesday
  // On Tuesday the plain rule is back: 100 + 50 + 25 = 175 from three titles. The settled one adds
  // nothing.
  EXPECT_EQ(TModelCliente::VlAtrasado(10), core::Currency::fromUnits(175));
  EXPECT_EQ(TModelCliente::NuTituloAtrasado(cliente), 3);
  // Customer 0 gives zero and no error.
  EXPECT_EQ(TModelCliente::VlAtrasado(0), core::Currency());
}

TEST_F(ClienteModelTest, CreditInUseAndTheCreditWithoutOneInvoice) {
  // Four open balances on different invoices: 100 + 40 + 30 + 20 = 190. Leaving out invoice 7
  // takes away its 100 and leaves 90.
  titulo(1, 1, "100", D(2026, 1, 1), D(2026, 5, 1), {}, 7);
  titulo(2, 1, "40", D(2026, 1, 1), D(2026, 5, 1), {}, 8);
  titulo(3, 4, "30", D(2026, 1, 1), D(2026, 5, 1), {}, 9);
  titulo(4, 1, "20", D(2026, 1, 1), D(2026, 5, 1));  // without invoice
  EXPECT_EQ(TModelCliente::VlCreditoUtilizado(10), core::Currency::fromUnits(190));
  // Without invoice 7: every other open title, the partly paid one and the one of no invoice too.
  EXPECT_EQ(TModelCliente::VlCreditoUtilizadoSemANota(10, 7), core::Currency::fromUnits(90));
  // Four titles with the 1 of unreceived interest that titulo writes.
  EXPECT_EQ(TModelCliente::VlJuroNRecebido(cliente), core::Currency::fromUnits(4));
  // Item 1 has 5 ordered and 2 delivered, so 3 at 10 remain, which is 30. Item 2 is fully
  // delivered, and the 90 of the order with status 2 is not counted.
  sql("INSERT INTO pedido (cdempresa, cdpedido, cdcliente, cdstpedido) VALUES (1, 1, 10, 1);"
      "INSERT INTO pedido (cdempresa, cdpedido, cdcliente, cdstpedido) VALUES (1, 2, 10, 2);"
      "INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, qtitem, qtatendida, vlunitario) VALUES (1, 1, 1, 5, 2, 10);"
      "INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, qtitem, qtatendida, vlunitario) VALUES (1, 2, 1, 3, 3, 10);"
      "INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, qtitem, qtatendida, vlunitario) VALUES (1, 3, 2, 9, 0, 10);");
  EXPECT_EQ(TModelCliente::VlPedidoAberto(cliente), core::Currency::fromUnits(30)) << "only what is left to deliver";
}

// A title counts with its face value from issue to due date, even if it was settled since, as the
// two with balance 0 show.
TEST_F(ClienteModelTest, LargestAccumulatedDebtCountsTitlesUntilTheirDueDate) {
  titulo(1, 2, "0", D(2026, 1, 1), D(2026, 2, 15));
  titulo(2, 2, "0", D(2026, 2, 1), D(2026, 3, 18));
  titulo(3, 1, "100", D(2026, 3, 1), D(2026, 4, 15));
  // On 1 February titles 1 and 2 overlap and make 200. On 1 March titles 2 and 3 reach 200 again,
  // title 1 having fallen due on 15 February. The first date to reach the maximum is the one
  // reported.
  EXPECT_EQ(TModelCliente::vlMaiorAcumulo(cliente), core::Currency::fromUnits(200));
  EXPECT_EQ(TModelCliente::dtMaiorAcumulo(cliente), D(2026, 2, 1));
  // A customer without titles gives zero and an empty date, and this one is not even stored.
  md::TCliente semTitulos;
  semTitulos.cdcliente = 11;
  EXPECT_EQ(TModelCliente::vlMaiorAcumulo(semTitulos), core::Currency());
  EXPECT_TRUE(TModelCliente::dtMaiorAcumulo(semTitulos).isEmpty());
}

// Two families of figures differ on the same titles: one reads the settlements, the other the
// settlement date kept on the title.
TEST_F(ClienteModelTest, DelaysUseTheLatestSettlementNotFullyReturned) {
  s.fixedNow = core::DateTime::fromCivil(2026, 6, 1, 9, 0, 0);
  titulo(1, 2, "0", D(2026, 1, 1), D(2026, 2, 1), D(2026, 2, 21));
  // Title 1 was due on 1 February. This settlement makes it 10 days late; the one of 21 February
  // returned its full 50 and is ignored.
  gravarBaixa(1, 1, "2026-02-11", 100, 0);
  gravarBaixa(2, 1, "2026-02-21", 50, 50);
  titulo(2, 2, "0", D(2026, 1, 1), D(2026, 3, 1), D(2026, 3, 5));
  gravarBaixa(3, 2, "2026-03-05", 100, 0);
  EXPECT_EQ(TModelCliente::NuDiasMaiorAtrasoMedio(cliente), 10) << "the fully returned settlement does not count";
  EXPECT_EQ(TModelCliente::DtMaiorAtrasoMedio(cliente), D(2026, 2, 1));
  // Title 1 is 10 days late and title 2, due 1 March and paid on the 5th, is 4 days late: (10 + 4)
  // / 2 = 7.
  EXPECT_EQ(TModelCliente::NuDiasAtrasoMedio(cliente), 7);
  // Here the date on the title counts, 21 February for title 1, which makes 20 days: (20 + 4) / 2
  // = 12, with 20 the largest. The January period fits the issue dates; both due dates lie outside
  // it.
  EXPECT_DOUBLE_EQ(TModelCliente::DiasMedioAtraso(cliente, D(2026, 1, 1), D(2026, 1, 31)), 12);
  EXPECT_DOUBLE_EQ(TModelCliente::DiasMaiorAtraso(cliente, D(2026, 1, 1), D(2026, 1, 31)), 20);
  EXPECT_EQ(TModelCliente::NumeroDiasAtraso(D(2026, 1, 1), D(2026, 1, 31), "10"), 12);
}

// Three invoices share one date, so the code has to break the tie: the lowest, 3, is the first
// sale and the highest, 9, the last. They are inserted out of order so that insertion order cannot
// give the answer by chance.
TEST_F(ClienteModelTest, SalesHistoryFirstLastAndLargestInvoice) {
  // Before any sale the answers are an empty date, 0 and an empty text.
  EXPECT_TRUE(TModelCliente::DTPrimeiraVenda(cliente).isEmpty());
  EXPECT_EQ(TModelCliente::CdSaidaUltimaVenda(cliente), 0);
  EXPECT_EQ(TModelCliente::NuSaidaMaiorFatura(cliente), "");
  // The text stops inside VALUES, so each line below only adds its values.
  const std::string venda =
      "INSERT INTO saida (cdempresa, cdsaida, cdcliente, nusaida, dtemissao, vltotal, nuchavenfe, nustdocumento) "
      "VALUES (";
  // The invoice of company 2 is both older and larger than the rest; it would change the first
  // sale and the largest invoice if the company were not filtered.
  sql(venda + "1, 5, 10, '105', '2026-01-10', 300, NULL, '00');" +
      venda + "1, 3, 10, '103', '2026-01-10', 100, NULL, '00');" +
      venda + "1, 9, 10, '109', '2026-01-10', 200, NULL, '00');" +
      venda + "2, 1, 10, '901', '2025-01-01', 5000, NULL, '00');");
  EXPECT_EQ(TModelCliente::DTPrimeiraVenda(cliente), D(2026, 1, 10));
  EXPECT_EQ(TModelCliente::CdSaidaPrimeiraVenda(cliente), 3);
  EXPECT_EQ(TModelCliente::NuSaidaPrimeiraVenda(cliente), "103");
  EXPECT_EQ(TModelCliente::CdSaidaUltimaVenda(cliente), 9);
  EXPECT_EQ(TModelCliente::VLUltimaVenda(cliente), core::Currency::fromUnits(200));
  EXPECT_EQ(TModelCliente::VLMaiorFatura(cliente), core::Currency::fromUnits(300));
  EXPECT_EQ(TModelCliente::CdSaidaMaiorFatura(cliente), 5);
}

// ---------------------------------------------------------------- checks on the form's dataset

void linhaCliente(db::Dataset& ds) {
  // A dataset in memory with the columns the checks read and no table behind it. cdcliente stays
  // null, as on a customer not yet saved.
  ds.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt), db::FieldDef::text("nmcliente", 100),
                   db::FieldDef::text("tppessoa", 1), db::FieldDef::text("nucnpj", 20), db::FieldDef::text("nucpf", 15),
                   db::FieldDef::text("nuinscest", 100), db::FieldDef::of("cdpais", db::FieldType::Integer),
                   db::FieldDef::of("cduf", db::FieldType::Integer), db::FieldDef::of("cdmunicipio", db::FieldType::Integer),
                   db::FieldDef::text("dsendereco", 100), db::FieldDef::text("dsnumero", 10),
                   db::FieldDef::text("dscomplemento", 60), db::FieldDef::text("nmbairro", 100),
                   db::FieldDef::text("nucep", 9)});
  ds.open();
  // The row stays in insert state on purpose: check_municipio_uf passes over a row that is only
  // being browsed.
  ds.append();
  ds["nmcliente"].setString("NOVO");
}

// The row is changed step by step, and each check sees the values left by the one before.
TEST_F(ClienteModelTest, DocumentChecksOfTheCustomerRow) {
  db::Dataset ds;
  linhaCliente(ds);
  ds["tppessoa"].setString("J");
  ds["nucnpj"].setString("  .   .   /    -  ");
  EXPECT_EQ(recusa([&] { TModelCliente::CheckCNPJCPF(ds); }), "") << "the empty mask is no document";
  ds["nucnpj"].setString("00.000.000/0000-00");
  // The zero document is accepted for a country other than 1058; the same value is tried with 1058
  // just below.
  ds["cdpais"].setInteger(249);
  EXPECT_EQ(recusa([&] { TModelCliente::CheckCNPJCPF(ds); }), "") << "the placeholder of a customer abroad";
  ds["cdpais"].setInteger(1058);
  try {
    TModelCliente::CheckCNPJCPF(ds);
    ADD_FAILURE() << "a zero CNPJ in Brazil is checked";
  } catch (const core::ValidationError& e) {
    // Only the start is compared, as more text follows the line break. The exception also names
    // the field, which lets a form focus it.
    EXPECT_TRUE(core::startsWith(e.what(), "CNPJ inválido do Cliente NOVO\r")) << e.what();
    EXPECT_EQ(e.field(), "nucnpj");
  }
  ds["tppessoa"].setString("F");
  // One digit away from 529.982.247-25, which other tests here use as a valid number.
  ds["nucpf"].setString("529.982.247-24");
  EXPECT_TRUE(core::startsWith(recusa([&] { TModelCliente::CheckCNPJCPF(ds); }), "CPF inválido do Cliente NOVO\r"));

  // The same CNPJ held by another customer: refused, or asked about.
  sql("UPDATE cliente SET nucnpj='11.222.333/0001-81' WHERE cdcliente=10");
  ds["tppessoa"].setString("J");
  ds["nucnpj"].setString("11.222.333/0001-81");
  // The last argument chooses the manner: false refuses with an exception, true asks the user.
  EXPECT_EQ(recusa([&] { md::ConsistirCNPJDataSet(ds, "cliente", "Cliente", false); }),
            "CNPJ 11.222.333/0001-81 repetido no Cliente\r10 - CLIENTE!");
  // Answers are queued before the call that asks. "No" ends in Abort, "Yes" lets the check return
  // normally.
  s.person.answer(core::ButtonNo);
  EXPECT_THROW(md::ConsistirCNPJDataSet(ds, "cliente", "Cliente", true), core::Abort);
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text, "CNPJ 11.222.333/0001-81 repetido no Cliente\r10 - CLIENTE!!\rDeseja continuar?");
  s.person.answer(core::ButtonYes);
  EXPECT_NO_THROW(md::ConsistirCNPJDataSet(ds, "cliente", "Cliente", true));
  // With the code of the customer who holds the CNPJ, the row found is the one being edited.
  ds["cdcliente"].setInt64(10);
  EXPECT_NO_THROW(md::ConsistirCNPJDataSet(ds, "cliente", "Cliente", false)) << "its own row is no repetition";

  // CPF: the zero CPF of a foreigner.
  ds["nucpf"].setString("000.000.000-00");
  ds["cdpais"].setInteger(249);
  EXPECT_NO_THROW(md::ConsistirCPFDataSet(ds, "cliente", "Cliente", false));
  ds["cdpais"].setInteger(1058);
  EXPECT_THROW(md::ConsistirCPFDataSet(ds, "cliente", "Cliente", false), core::ValidationError);
}

// The same wrong number is tried for both person types, so the difference comes from tppessoa
// alone.
TEST_F(ClienteModelTest, StateRegistrationBlocksALegalPersonOnly) {
  db::Dataset ds;
  linhaCliente(ds);
  // The number is wrong in its last digit; .114 passes at the end. Without a state it cannot be
  // checked at all, and that is refused first.
  ds["nuinscest"].setString("110.042.490.115");
  EXPECT_EQ(recusa([&] { md::ConsistirIEDataSet(ds); }),
            "Unidade Federativa obrigatório para validação da Inscrição Estadual!");
  ds["cduf"].setInteger(35);
  ds["tppessoa"].setString("F");
  EXPECT_EQ(recusa([&] { md::ConsistirIEDataSet(ds); }), "");
  ds["tppessoa"].setString("J");
  int paginas = 0;
  // The first callback stands for showing the page of the field. It must run once when the number
  // is refused.
  md::FormularioIE form{[&] { ++paginas; }, {}};
  EXPECT_FALSE(recusa([&] { md::ConsistirIEDataSet(ds, form); }).empty());
  EXPECT_EQ(paginas, 1);
  ds["nuinscest"].setString("110.042.490.114");
  EXPECT_EQ(recusa([&] { md::ConsistirIEDataSet(ds); }), "");
}

TEST_F(ClienteModelTest, AddressChecksAndMunicipalityLookups) {
  db::Dataset ds;
  linhaCliente(ds);
  // 3550308 belongs to state 35, so with 31 the pair does not match.
  ds["cduf"].setInteger(31);
  ds["cdmunicipio"].setInteger(3550308);
  EXPECT_EQ(recusa([&] { md::TEnderecoX::check_municipio_uf(ds); }),
            "O município não pertence a Unidade Federativa informada.\rSelecione um município de acordo com a unidade "
            "federativa.");
  ds["cduf"].setInteger(35);
  EXPECT_EQ(recusa([&] { md::TEnderecoX::check_municipio_uf(ds); }), "");
  ds["cduf"].setInteger(31);
  // The mismatch is back in the row, but post ends the editing, and the check must then keep
  // quiet.
  ds.post();
  EXPECT_EQ(recusa([&] { md::TEnderecoX::check_municipio_uf(ds); }), "") << "browse state: nothing is checked";

  // Names are stored upper-cased without accents; the database compares them
  // without regard to case and accents, so typed names are found too.
  EXPECT_EQ(md::TModelMunicipio::NameToCode(35, "São Paulo"), 3550308);
  EXPECT_EQ(md::TModelMunicipio::NameToCode(35, "SAO JOSE DOS CAMPOS"), 3549904);
  // The name exists, though in another state: the result is 0, not the code from state 35.
  EXPECT_EQ(md::TModelMunicipio::NameToCode(31, "São Paulo"), 0);
  EXPECT_EQ(md::TModelMunicipio::CDUFMunicipioParaCodigo(35, "SAO PAULO"), 3550308);
  EXPECT_EQ(md::TModelMunicipio::CDUFMunicipioParaCodigo(35, "São Paulo"), 3550308);
  // An unknown state gives 0 whether it comes as a number or as letters.
  EXPECT_EQ(md::TModelMunicipio::CDUFMunicipioParaCodigo(0, "SAO PAULO"), 0);
  EXPECT_EQ(md::TModelMunicipio::SiglaMunicipioParaCodigo("SP", "CAMPINAS"), 3509502);
  EXPECT_EQ(md::TModelMunicipio::SiglaMunicipioParaCodigo("ZZ", "CAMPINAS"), 0);
  EXPECT_EQ(md::TEnderecoX::get_cdmunicipio("ZZ", "CAMPINAS"), 0);
}

// The new row repeats the stored address in street, number, postal code, state, municipality and
// country.
TEST_F(ClienteModelTest, RepeatedAddressOnlyWhenTheCompanyAsks) {
  sql("UPDATE cliente SET dsendereco='RUA A', dsnumero='1', nucep='01001-000', cduf=35, cdmunicipio=3550308, "
      "cdpais=1058 WHERE cdcliente=10");
  db::Dataset ds;
  linhaCliente(ds);
  ds["dsendereco"].setString("RUA A");
  ds["dsnumero"].setString("1");
  ds["nucep"].setString("01001-000");
  ds["cduf"].setInteger(35);
  ds["cdmunicipio"].setInteger(3550308);
  ds["cdpais"].setInteger(1058);
  EXPECT_EQ(recusa([&] { TModelCliente::EnderecoRepetido(ds); }), "");
  // The option is changed in the table without loading the company again, and the next call must
  // already follow it.
  sql("UPDATE empresa SET boclienteenderecorepetido='S' WHERE cdempresa=1");
  EXPECT_EQ(recusa([&] { TModelCliente::EnderecoRepetido(ds); }), "Endereço repetido no cliente\r10 - CLIENTE");
  // Code 10 makes the row the very customer that was found.
  ds["cdcliente"].setInt64(10);
  EXPECT_EQ(recusa([&] { TModelCliente::EnderecoRepetido(ds); }), "") << "editing finds no repetition in itself";
}

TEST_F(ClienteModelTest, IndicatorStatusAndFiscalTexts) {
  // State 99 gives 3 for both person types. In state 35 a legal person with "ISENTO" in capitals
  // gets 1, while "Isento" and an empty registration get 2.
  struct {
    int uf;
    const char *tp, *ie;
    int esperado;
  } casos[] = {{99, "J", "123", 3}, {99, "F", "", 3}, {35, "F", "110042490114", 2},
               {35, "J", "ISENTO", 1}, {35, "J", "Isento", 2}, {35, "J", "", 2}};
  for (const auto& c : casos) EXPECT_EQ(TModelCliente::get_cdindiedest(c.uf, c.tp, c.ie), c.esperado) << c.ie;

  // The indicator was never set on this customer.
  EXPECT_EQ(recusa([&] { TModelCliente::Verificarcdindiedest(cliente); }),
            "No cliente 10 - CLIENTE\ro indicador de Inscrição estadual não está preenchido.");
  // Status 2 allows one kind of document and not the entry, so the refusal must come from the flag
  // of the operation asked about.
  sql("INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarentrada) VALUES (1, 2, 'X', 'S', 'N')");
  cliente.cdstcliente = 2;
  EXPECT_EQ(recusa([&] { TModelCliente::ConsistirStatus("Entrada", cliente); }),
            "Cliente está no status X\rque não permite ser inserido na Entrada.");

  // Unmasked this is 00012345000130; the leading zeros go and 12345000130 remains.
  cliente.nucnpj = "00.012.345/0001-30";
  EXPECT_EQ(TModelCliente::CodigoParticipante(cliente), "12345000130");
  cliente.nucnpj = "0A.BC1.234/5678-90";
  EXPECT_EQ(TModelCliente::CodigoParticipante(cliente), "ABC1234567890") << "an alphanumeric CNPJ keeps its letters";
  // Taken from 0ABC1234567890: the first eight characters, 0ABC1234, then the eleventh and
  // twelfth, 78. Here the leading zero stays.
  EXPECT_EQ(TModelCliente::nuemitente(cliente), "0ABC123478");
  cliente.nucnpj.clear();
  // Without a CNPJ the customer's own code takes its place.
  EXPECT_EQ(TModelCliente::CodigoParticipante(cliente), "10");
  // An existing customer without the name gives an empty text, while a code with no row is
  // refused.
  EXPECT_EQ(TModelCliente::ObterRzSocial(10), "");
  EXPECT_EQ(recusa([] { TModelCliente::ObterRzSocial(77); }), "Código 77 inexistente na tabela Cliente");

  sql("UPDATE cliente SET nucpf='529.982.247-25' WHERE cdcliente=10");
  // The stored CPF has its mask and the search text does not, so the two must be compared by
  // digits. One digit too many finds nobody.
  EXPECT_EQ(TModelCliente::NomePeloCPNPJCPF("52998224725"), "CLIENTE");
  EXPECT_EQ(TModelCliente::NomePeloCPNPJCPF("529982247250"), "");
  EXPECT_FALSE(TModelCliente::setrestricao(cliente, "condpagto"));
  // A single row in the customer's table of payment terms is what turns the restriction on.
  sql("INSERT INTO clientecondpagto (cdempresa, cdclientecondpagto, cdcliente, cdcondpagto) VALUES (1, 1, 10, 3)");
  EXPECT_TRUE(TModelCliente::setrestricao(cliente, "condpagto"));
}

TEST_F(ClienteModelTest, FormattingRewritesTheStoredDocumentsInOneScript) {
  // Customer 11 is in the session's company and 12 in company 2, which must keep its bare digits.
  sql("INSERT INTO cliente (cdempresa, cdcliente, tppessoa, nucpf) VALUES (1, 11, 'F', '52998224725');"
      "INSERT INTO cliente (cdempresa, cdcliente, tppessoa, nucnpj) VALUES (2, 12, 'J', '11222333000181');");
  TModelCliente::formatar_cnpj_cpf();
  // std::get fails on a null value, so the query for customer 10, who has no CNPJ, wraps the
  // column in coalesce.
  auto texto = [&](const char* q) { return std::get<std::string>(s.confire().scalar(q)); };
  EXPECT_EQ(texto("select coalesce(nucnpj, '') from cliente where cdcliente=10"), "")
      << "no document: none made of zeros";
  EXPECT_EQ(texto("select nucpf from cliente where cdcliente=11"), "529.982.247-25");
  EXPECT_EQ(texto("select nucnpj from cliente where cdcliente=12"), "11222333000181") << "another company's row";
  // The list must have an entry before back() may be used.
  ASSERT_FALSE(s.person.messages().empty());
  EXPECT_EQ(s.person.messages().back().text, "Formatação concluída.");
}

TEST_F(ClienteModelTest, EmailListsForInvoicesAndBankSlips) {
  sql("UPDATE cliente SET email='principal@cliente.com.br', bonenviarpdf='S' WHERE cdcliente=10");
  // An address already in the list takes precedence: it becomes the first address and the
  // customer's own is not used.
  std::vector<std::string> lista{"ja@estava.com.br"};
  std::string email1;
  TModelCliente::BuscarListaEmail(10, lista, email1);
  EXPECT_EQ(email1, "ja@estava.com.br");
  lista.clear();
  TModelCliente::BuscarListaEmail(10, lista, email1);
  EXPECT_EQ(email1, "principal@cliente.com.br") << "no NF-e addresses: the main e-mail";
  EXPECT_TRUE(lista.empty());
  // All three addresses receive invoices and only the second receives bank slips, so the two kinds
  // of list cannot be mixed up unnoticed.
  for (int i = 1; i <= 3; ++i)
    sql("INSERT INTO itclienteemail (cdempresa, cditclienteemail, cdcliente, email, bonfe, boboleto) VALUES (1, " +
        std::to_string(i) + ", 10, 'n" + std::to_string(i) + "@c.com.br', 'S', '" + (i == 2 ? "S" : "N") + "')");
  // Starts as false so that the true below has to come from bonenviarpdf.
  bool semPdf = false;
  TModelCliente::get_email_cliente(10, semPdf, email1, lista);
  EXPECT_TRUE(semPdf);
  EXPECT_EQ(email1, "n1@c.com.br");
  // The first address goes to email1 and the others stay in the list, in order. The main e-mail is
  // left out once invoice addresses exist.
  EXPECT_EQ(lista, (std::vector<std::string>{"n2@c.com.br", "n3@c.com.br"}));
  EXPECT_EQ(TModelCliente::getListaEmailBoleto(10), "n2@c.com.br");
  EXPECT_EQ(TModelCliente::GetListaEmail(10), "n2@c.com.br");
  EXPECT_EQ(TModelCliente::ObterListaEmailNFE(cliente), "n1@c.com.br\rn2@c.com.br\rn3@c.com.br");
}

TEST_F(ClienteModelTest, TransportDocumentExportWritesTheFilesOfTheTaker) {
  std::filesystem::path dir = s.file().parent_path() / "xmlcte";
  // Files left by an earlier run would spoil the comparison of names.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Each document has its own trait: 1 has a key, 2 has none, 3 has the customer as addressee
  // although the sender pays, 4 holds only a cancellation, 5 no XML at all, and 6 names the
  // customer as taker under kind 5 with a path in its key.
  sql(R"(INSERT INTO cte (cdempresa, cdcte, nuchavenfe, dsxml, dsxmlcancel, dtemissao, nustdocumento, cdremetente,
           cdctetptomador) VALUES (1, 1, '35260311222333000181570010000000011000000010', '<cteProc/>', NULL,
           '2026-03-02', '00', 10, 1);
         INSERT INTO cte (cdempresa, cdcte, dsxml, dtemissao, nustdocumento, cdremetente, cdctetptomador)
           VALUES (1, 2, '<semchave/>', '2026-03-03', '00', 10, 1);
         INSERT INTO cte (cdempresa, cdcte, dsxml, dtemissao, nustdocumento, cddestinatario, cdctetptomador)
           VALUES (1, 3, '<outro/>', '2026-03-03', '00', 10, 1);
         INSERT INTO cte (cdempresa, cdcte, dsxmlcancel, dtemissao, nustdocumento, cdremetente, cdctetptomador)
           VALUES (1, 4, '<cancelado/>', '2026-03-04', '02', 10, 1);
         INSERT INTO cte (cdempresa, cdcte, dtemissao, nustdocumento, cdremetente, cdctetptomador)
           VALUES (1, 5, '2026-03-04', '01', 10, 1);
         INSERT INTO cte (cdempresa, cdcte, nuchavenfe, dsxml, dtemissao, nustdocumento, cdtomador, cdctetptomador)
           VALUES (1, 6, '../fora', '<fora/>', '2026-03-05', '00', 10, 5);)");
  EXPECT_TRUE(TModelCliente::Exportarcte(cliente, dir, D(2026, 3, 1), D(2026, 3, 31), "00", true));
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(dir)) nomes.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(nomes.begin(), nomes.end());
  // A file is named after its key, or after the code and issue date when there is none. In the key
  // "../fora" the slash becomes an underscore, giving ".._fora.xml" inside the folder.
  EXPECT_EQ(nomes, (std::vector<std::string>{".._fora.xml", "35260311222333000181570010000000011000000010.xml",
                                             "cte 2 - Emissao 03-03-2026.xml"}))
      << "the addressee of a document whose taker is the sender is not the taker";
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "fora.xml")) << "a stored key never leaves the folder";
  std::ifstream f(dir / "cte 2 - Emissao 03-03-2026.xml");
  std::stringstream conteudo;
  conteudo << f.rdbuf();
  EXPECT_EQ(conteudo.str(), "<semchave/>");
  EXPECT_TRUE(TModelCliente::Exportarcte(cliente, dir, D(2026, 3, 1), D(2026, 3, 31), "02", true));
  // Status "02" takes the cancellation text, and the name gets a suffix of its own.
  EXPECT_TRUE(std::filesystem::exists(dir / "cte 4 - Emissao 04-03-2026-ProcCancCTe.xml"));
  // Document 5 matches the period and the status but has nothing to write, so the call returns
  // true and the number of files stays the same.
  std::size_t antes = std::distance(std::filesystem::directory_iterator(dir), {});
  EXPECT_TRUE(TModelCliente::Exportarcte(cliente, dir, D(2026, 3, 1), D(2026, 3, 31), "01", true))
      << "rows were selected";
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {})), antes);
  // No document was issued in that period, and false says so.
  EXPECT_FALSE(TModelCliente::Exportarcte(cliente, dir, D(2025, 1, 1), D(2025, 1, 31), "00", true));
}

// ---------------------------------------------------------------- partners of a customer

void socio(db::Dataset& ds, const char* tp, const char* doc, std::int64_t cdcliente) {
  // A partner's row in memory. The last three columns hold the release, and they stay null until
  // someone signs.
  ds.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt), db::FieldDef::text("nmproprietario", 100),
                   db::FieldDef::text("tppessoa", 1), db::FieldDef::text("nucpfcnpj", 20),
                   db::FieldDef::of("prsociedade", db::FieldType::Double),
                   db::FieldDef::of("cdusuariol", db::FieldType::Integer),
                   db::FieldDef::of("cdcomputadorl", db::FieldType::Integer),
                   db::FieldDef::of("tsliberado", db::FieldType::Timestamp)});
  ds.open();
  ds.append();
  ds["cdcliente"].setInt64(cdcliente);
  ds["tppessoa"].setString(tp);
  ds["nucpfcnpj"].setString(doc);
}

// The partner's CPF also belongs to a partner of customer 20, so the debt of that customer is what
// counts against him.
TEST_F(ClienteModelTest, PartnerWithOverdueDebtNeedsTheAnswerAndASignature) {
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 10, 9, 0, 0);
  sql("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial) VALUES (1, 20, 'DEVEDOR', 'DEVEDOR SA');"
      "INSERT INTO itproprietario (cdempresa, cditproprietario, cdcliente, tppessoa, nucpfcnpj) "
      "VALUES (1, 1, 20, 'F', '529.982.247-25');"
      "UPDATE empresa SET boclientecpfproprietariodebito='S' WHERE cdempresa=1");
  titulo(1, 1, "100", D(2026, 1, 1), D(2026, 3, 10), {}, 0, 20);  // due today: not overdue
  db::Dataset ds;
  socio(ds, "F", "529.982.247-25", 10);
  // 0 means no debt; otherwise the result is the code of the customer who owes, as below.
  EXPECT_EQ(md::TModelItProprietario::ConsistirProprietarioEmDebito(ds), 0);
  titulo(2, 4, "100", D(2026, 1, 1), D(2026, 3, 9), {}, 0, 20);  // due yesterday
  EXPECT_EQ(md::TModelItProprietario::ConsistirProprietarioEmDebito(ds), 20);

  // Yes to both questions, then the signature of the administrator.
  s.person.answer(core::ButtonYes);
  s.person.answer(core::ButtonYes);
  s.person.answerText("ADMINISTRADOR");
  s.person.answerText("teste-admin");
  md::TModelItProprietario::Validarcpfproprietariodebito(ds);
  ASSERT_EQ(s.person.messages().size(), 2u);
  EXPECT_EQ(s.person.messages()[0].text,
            "CPF 529.982.247-25 já é propritário na(s) empresa(s) \r20 - DEVEDOR SA.\rDeseja continuar?");
  EXPECT_EQ(s.person.messages()[1].text,
            "CPF 529.982.247-25 possui débito em atraso no \rcliente 20 - DEVEDOR.\rDeseja continuar?");
  // The signature is written into the partner's row: who released it, on which computer and when.
  EXPECT_GT(ds["cdusuariol"].asInteger(), 0);
  EXPECT_EQ(ds["cdcomputadorl"].asInteger(), 1);
  EXPECT_EQ(ds["tsliberado"].asDateTime(), s.fixedNow);

  // A wrong password is no signature: the post stops silently.
  db::Dataset outra;
  // A second row is needed, since the first one already carries a signature.
  socio(outra, "F", "529.982.247-25", 10);
  // Drops the messages and answers of the first part, so the next call starts with an empty queue.
  s.person.clear();
  s.person.answer(core::ButtonYes);
  s.person.answer(core::ButtonYes);
  s.person.answerText("ADMINISTRADOR");
  s.person.answerText("errada");
  EXPECT_THROW(md::TModelItProprietario::Validarcpfproprietariodebito(outra), core::Abort);
  EXPECT_TRUE(outra["cdusuariol"].isNull());

  // With the setting off nothing is asked.
  sql("UPDATE empresa SET boclientecpfproprietariodebito='N' WHERE cdempresa=1");
  s.person.clear();
  // No answer is queued and the debt is still there, so the silence is due to the setting alone.
  md::TModelItProprietario::Validarcpfproprietariodebito(outra);
  EXPECT_TRUE(s.person.messages().empty());
}

// The release of a legal partner in debt is a signature with the dialog's
// three attempts: a wrong password may be typed again, the third failure
// stops the post.
TEST_F(ClienteModelTest, APartnersReleaseGivesThreeAttempts) {
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 10, 9, 0, 0);
  // The option for the CPF is off, yet a signature is still asked for below: the check of the CNPJ
  // does not follow that setting.
  sql("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, nucnpj) "
      "VALUES (1, 20, 'DEVEDOR', 'DEVEDOR SA', '11.222.333/0001-81');"
      "UPDATE empresa SET boclientecpfproprietariodebito='N' WHERE cdempresa=1");
  titulo(2, 4, "100", D(2026, 1, 1), D(2026, 3, 9), {}, 0, 20);
  const std::string aviso = "Se na terceira vez o login falhar a tela será fechada e as modificações perdidas!";
  // assinado tells whether the row ends up signed, avisado whether the warning before the last
  // attempt was shown.
  struct Caso {
    std::vector<const char*> senhas;
    bool assinado;
    bool avisado;
  } casos[] = {
      {{"teste-admin"}, true, false},
      {{"errada", "teste-admin"}, true, false},
      {{"errada", "errada", "teste-admin"}, true, true},
      {{"errada", "errada", "errada", "teste-admin"}, false, true},
  };
  for (const Caso& c : casos) {
    // A fresh row for each case, so that no signature is carried over.
    db::Dataset ds;
    socio(ds, "J", "11.222.333/0001-81", 10);
    s.person.clear();
    for (const char* senha : c.senhas) {
      // Every attempt asks for the name again and then the password, so each one needs two
      // answers.
      s.person.answerText("ADMINISTRADOR");
      s.person.answerText(senha);
    }
    bool parou = false;
    try {
      md::TModelItProprietario::Validarcnpjproprietariodebito(ds);
    } catch (const core::Abort&) {
      parou = true;
    }
    EXPECT_EQ(parou, !c.assinado) << c.senhas.size();
    // The column is tested for null first, since a row without a signature has no user at all.
    EXPECT_EQ(!ds["cdusuariol"].isNull() && ds["cdusuariol"].asInteger() > 0, c.assinado) << c.senhas.size();
    bool avisou = false;
    for (const auto& m : s.person.messages()) avisou = avisou || m.text == aviso;
    EXPECT_EQ(avisou, c.avisado) << c.senhas.size();
  }
}

TEST_F(ClienteModelTest, PartnerColumnsAndDocuments) {
  db::Dataset ds;
  // The last separator is a full stop instead of a dash; the formatting puts the right mask back.
  socio(ds, "F", "529.982.247.25", 10);
  md::TModelItProprietario::formatardocumento(ds);
  EXPECT_EQ(ds["nucpfcnpj"].asString(), "529.982.247-25");
  ds["tppessoa"].setString("J");
  // Ends in 82 where the valid number ends in 81.
  ds["nucpfcnpj"].setString("11222333000182");
  EXPECT_EQ(recusa([&] { md::TModelItProprietario::Validarcnpj(ds); }), "CNPJ inválido!");
  // With both options on, the name is asked for first; once it is filled in, the share is the next
  // refusal.
  sql("UPDATE empresa SET boclienteproprietarionome='S', boclienteproprietarioprsocio='S' WHERE cdempresa=1");
  EXPECT_EQ(recusa([&] { md::TModelItProprietario::consisteobrigatoriedadeinterna(ds); }),
            "nome do proprietário é um campo obrigatório.");
  ds["nmproprietario"].setString("SOCIO");
  EXPECT_EQ(recusa([&] { md::TModelItProprietario::consisteobrigatoriedadeinterna(ds); }),
            "% da sociedade é um campo obrigatório.");
}

}  // namespace
