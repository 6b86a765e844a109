// The CNPJ registry lookup against a local HTTPS server that answers as the
// registry does, filling the answer record, a form's row and stored records.
#include <gtest/gtest.h>

#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/representatives/orm/representante.h"
#include "persistence/model/main.h"
#include "platform/os/settings.h"
#include "tests/masterdata/pessoas_fixture.h"
#include "tests/platform/net/local_server.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
namespace nt = orvane::nettest;

::testing::Environment* const kConfigClasseConsultaCnpjTest = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

// Holds the cases the cleaning must handle: outer spaces, accents, an apostrophe, a vertical bar,
// an empty trade name, and one phone of ten digits beside one of eleven.
const char* kAlfa = R"({"cnpj":"11222333000181","razao_social":"  Açúcar D'Ouro Indústria | Ltda","nome_fantasia":"",
  "descricao_tipo_de_logradouro":"Avenida","logradouro":"Paulista","numero":"1000","complemento":"Andar 5",
  "bairro":"Bela Vista","cep":"01310100","uf":"SP","municipio":"São Paulo","ddd_telefone_1":"1133334444",
  "ddd_telefone_2":"11999998888","situacao_cadastral":2})";
// The counterpart with gaps: no cnpj member, a lower-case state, a municipality that has no code,
// an empty phone, a null phone and a complement of 33 characters. It must still be accepted.
const char* kBeta = R"({"razao_social":"Beta Servicos","nome_fantasia":"Beta","descricao_tipo_de_logradouro":"Rua",
  "logradouro":"Nova","numero":"5","complemento":"Bloco B Conjunto 1201 Torre Norte","bairro":"Centro",
  "cep":"01001000","uf":"sp","municipio":"Lugar Nenhum","ddd_telefone_1":"","ddd_telefone_2":null})";

// Each test gets its own server and session. The lookup finds the server through the stored
// settings, so the real path is exercised from the settings through HTTPS to the parsed answer,
// and the server's list of requests shows what was sent.
class ConsultaCNPJTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orvane::pessoastest::referencias(s);
    configurar(server.url(""));
  }
  // Tests call this again halfway through to point the lookup elsewhere, so the lookup has to
  // notice a changed setting. The certificate of the test authority is stored along with the
  // address because the local server's own certificate would otherwise not be accepted.
  static void configurar(const std::string& endereco) {
    orvane::platform::os::SettingsStore store(orvane::persistence::kInstallationScope);
    store.setValue(orvane::persistence::kInstallationKey, md::kSettingConsultaCNPJEndereco, endereco);
    store.setValue(orvane::persistence::kInstallationKey, md::kSettingConsultaCNPJCertificados,
                   nt::pki().caCert.string());
  }
  // Matches the whole target, so a CNPJ sent with its punctuation would fall through to the 404 at
  // the end.
  static nt::Reply responder(const nt::ReceivedRequest& rq) {
    if (rq.target == "/api/cnpj/v1/11222333000181") return nt::respond(200, kAlfa);
    if (rq.target == "/api/cnpj/v1/12ABC34501DE35") return nt::respond(200, kBeta);
    // Damaged answers with a success status: not JSON, not an object, a member
    // missing or of another kind, cut short, nested far deeper than an answer,
    // a byte that is no UTF-8, a member given twice (neither copy is read).
    if (rq.target == "/api/cnpj/v1/00000000000101") return nt::respond(200, "<html>manutencao</html>");
    if (rq.target == "/api/cnpj/v1/00000000000102") return nt::respond(200, "[1,2]");
    if (rq.target == "/api/cnpj/v1/00000000000103") return nt::respond(200, R"({"razao_social":"SEM BAIRRO"})");
    if (rq.target == "/api/cnpj/v1/00000000000104") return nt::respond(200, R"({"razao_social":{"x":1}})");
    // The first 120 bytes end well before the closing brace, so what arrives is a correct
    // beginning without an end.
    if (rq.target == "/api/cnpj/v1/00000000000105") return nt::respond(200, std::string(kAlfa).substr(0, 120));
    // The brackets balance, so the text is well-formed JSON and its depth is what strains a
    // parser: one that recursed without a limit could exhaust the stack.
    if (rq.target == "/api/cnpj/v1/00000000000106")
      return nt::respond(200, std::string(200000, '[') + std::string(200000, ']'));
    // The byte C3 opens a two-byte UTF-8 sequence, but the letter u that follows cannot continue
    // it.
    if (rq.target == "/api/cnpj/v1/00000000000107")
      return nt::respond(200, std::string(kAlfa).replace(std::string(kAlfa).find("Paulista"), 8, "Pa\xC3ulista"));
    // Inserts a second razao_social just after the opening brace and leaves the rest of the good
    // answer as it was, so the repeated member is the sole reason to refuse it.
    if (rq.target == "/api/cnpj/v1/00000000000108")
      return nt::respond(200, std::string(kAlfa).replace(1, 0, R"("razao_social":"OUTRA EMPRESA",)"));
    return nt::respond(404, R"({"message":"CNPJ 99999999000191 não encontrado.","type":"not_found"})");
  }
  // Builds a customer without storing it. Each billing field starts equal to its main address
  // field, so a test that needs a separate billing address changes just the fields it cares about.
  md::TCliente cliente(std::int64_t codigo, const std::string& cnpj) {
    md::TCliente c;
    c.cdcliente = codigo;
    c.nmcliente = "ANTIGO";
    c.tppessoa = "J";
    c.nucnpj = cnpj;
    c.dsendereco = c.dsendcbrnc = "RUA VELHA";
    c.dsnumero = c.dsnumcbrnc = "1";
    c.nmbairro = c.nmbaicbrnc = "VELHO";
    c.nucep = c.nucepcbrnc = "30000-000";
    c.cduf = c.cdufcbrnc = 31;
    c.cdmunicipio = c.cdmunicipiocbrnc = 3106200;
    return c;
  }

  // Declared before the session, so it is started first and destroyed last. SetUp runs after both
  // exist and can therefore ask for its address.
  nt::LocalServer server{responder, nt::ServerTls{nt::pki().serverCert, nt::pki().serverKey, {}}};
  orvane::testkit::TestSession s{"consultacnpj"};
};

TEST_F(ConsultaCNPJTest, AnswerIsCleanedAndTranslatedToCodes) {
  md::TPessoaCNPJ p;
  EXPECT_EQ(md::TConsultaCNPJ::ConsultarCNPJ("11.222.333/0001-81", p), 200);
  // An assertion that stops the test, because the next lines read the first request and would
  // index an empty list if nothing had been sent.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/api/cnpj/v1/11222333000181") << "queried by its digits";
  // The outer spaces, the accents, the apostrophe and the bar are gone and the letters are
  // capitals. Two spaces remain before LTDA because the bar had one on each side and inner spaces
  // are not merged.
  EXPECT_EQ(p.rzsocial, "ACUCAR DOURO INDUSTRIA  LTDA");
  EXPECT_EQ(p.nmfantasia, p.rzsocial) << "no trade name: a copy of the registered name";
  EXPECT_EQ(p.dsendereco, "AVENIDA PAULISTA");
  EXPECT_EQ(p.dscomplemento, "ANDAR 5");
  EXPECT_EQ(p.nucep, "01310100");
  // The answer holds SP and São Paulo as text; the record receives their numeric codes. The
  // country code is filled in although the answer names no country.
  EXPECT_EQ(p.cduf, 35);
  EXPECT_EQ(p.cdmunicipio, 3550308);
  EXPECT_EQ(p.cdpais, 1058);
  // Ten digits split as two for the area, then four and four.
  EXPECT_EQ(p.Getnufone1(), "(11)3333-4444");
  EXPECT_EQ(p.Getnufone2(), "") << "an eleven-digit mobile number is not formatted";
  EXPECT_TRUE(s.person.messages().empty());
}

TEST_F(ConsultaCNPJTest, UnknownCnpjUnreachableOrUnconfiguredRegistryWritesNothing) {
  md::TPessoaCNPJ p;
  // A marker value: if it survives, the failed lookup did not touch the caller's record.
  p.rzsocial = "INTACTO";
  EXPECT_EQ(md::TConsultaCNPJ::ConsultarCNPJ("99.999.999/0001-91", p), 0);
  EXPECT_EQ(p.rzsocial, "INTACTO");
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text, "Não foi encontrato o cnpj 99999999000191.");

  // Nothing listens on this port, so the connection itself fails; the result is the same 0 as for
  // an unknown CNPJ.
  configurar("https://127.0.0.1:" + std::to_string(nt::closedPort()));
  EXPECT_EQ(md::TConsultaCNPJ::ConsultarCNPJ("11.222.333/0001-81", p), 0);
  configurar("");
  std::size_t antes = server.requests().size();
  EXPECT_EQ(md::TConsultaCNPJ::ConsultarCNPJ("11.222.333/0001-81", p), 0);
  EXPECT_EQ(server.requests().size(), antes) << "not configured: nothing is contacted";
  // A search from the end limited to position 0 tests how the text begins, so the wording after
  // the setting's name is left open.
  EXPECT_EQ(s.person.messages().back().text.rfind("A consulta de CNPJ não está configurada.\rPara consultar os CNPJs, "
                                                  "peça ao administrador do sistema que informe o endereço do serviço de consulta "
                                                  "de CNPJ da sua empresa no ajuste ConsultaCNPJEndereco",
                                                  0),
            0u)
      << s.person.messages().back().text;
  // Once per session: a second CNPJ typed says nothing more.
  const std::size_t avisos = s.person.messages().size();
  EXPECT_EQ(md::TConsultaCNPJ::ConsultarCNPJ("11.444.777/0001-61", p), 0);
  EXPECT_EQ(s.person.messages().size(), avisos);
  EXPECT_FALSE(md::TConsultaCNPJ::AtualizarCNPJCliente(1));
}

TEST_F(ConsultaCNPJTest, ADamagedAnswerIsRefusedWholeAndWritesNothing) {
  for (const char* cnpj : {"00000000000101", "00000000000102", "00000000000103", "00000000000104", "00000000000105",
                           "00000000000106", "00000000000107", "00000000000108"}) {
    SCOPED_TRACE(cnpj);
    // A new record for each answer, so that a value written by one damaged answer cannot hide
    // behind the next.
    md::TPessoaCNPJ p;
    p.rzsocial = "INTACTO";
    EXPECT_EQ(md::TConsultaCNPJ::ConsultarCNPJ(cnpj, p), 0);
    EXPECT_EQ(p.rzsocial, "INTACTO");
    // The country code does not come from the answer, so a zero here shows that it too is held
    // back until the whole answer has been accepted.
    EXPECT_EQ(p.cdpais, 0);
    // Though the server replied 200, the user reads the same message as for an unknown CNPJ.
    EXPECT_EQ(s.person.messages().back().text, std::string("Não foi encontrato o cnpj ") + cnpj + ".");
  }
  // Its digits are 00000000000103, the answer with members missing. That answer does carry a name,
  // so a partial update would replace ANTIGO.
  md::TCliente c = cliente(31, "00.000.000/0001-03");
  c.Insert();
  EXPECT_FALSE(md::TConsultaCNPJ::AtualizarCNPJCliente(31));
  // Read into a second record, so the checks see the stored row and not the values still in
  // memory.
  md::TCliente lido;
  ASSERT_TRUE(lido.Select(31));
  EXPECT_EQ(lido.nmcliente, "ANTIGO");
  EXPECT_EQ(lido.dsendereco, "RUA VELHA");
}

TEST_F(ConsultaCNPJTest, StoredCustomerIsRefreshedAndItsBillingAddressFollowsWhenItWasTheSame) {
  md::TCliente igual = cliente(1, "11.222.333/0001-81");
  igual.Insert();
  md::TCliente outro = cliente(2, "12.ABC.345/01DE-35");
  // Just the billing street and municipality are made to differ; the number, state and other
  // billing fields still equal the main address.
  outro.dsendcbrnc = "CAIXA POSTAL 10";
  outro.cdmunicipiocbrnc = 3550308;
  outro.Insert();

  ASSERT_TRUE(md::TConsultaCNPJ::AtualizarCNPJCliente(1));
  md::TCliente a;
  ASSERT_TRUE(a.Select(1));
  // The customer's name takes the trade name, which for this answer is the copy of the registered
  // name.
  EXPECT_EQ(a.nmcliente, "ACUCAR DOURO INDUSTRIA  LTDA");
  EXPECT_EQ(a.dsendereco, "AVENIDA PAULISTA");
  EXPECT_EQ(a.dsendcbrnc, "AVENIDA PAULISTA");
  EXPECT_EQ(a.nucepcbrnc, "01310100");
  EXPECT_EQ(a.cdufcbrnc, 35);
  EXPECT_EQ(a.cdmunicipio, 3550308);
  EXPECT_EQ(a.cdmunicipiocbrnc, 3550308);
  EXPECT_EQ(a.nufone1, "(11)3333-4444");
  EXPECT_EQ(a.nufone2, "");
  EXPECT_EQ(a.cdpais, 1058);
  EXPECT_FALSE(a.tsalteracao.isEmpty()) << "saved through the update with the change stamp";

  ASSERT_TRUE(md::TConsultaCNPJ::AtualizarCNPJCliente(2));
  md::TCliente b;
  ASSERT_TRUE(b.Select(2));
  EXPECT_EQ(server.requests().back().target, "/api/cnpj/v1/12ABC34501DE35") << "the alphanumeric CNPJ keeps its letters";
  EXPECT_EQ(b.nmcliente, "BETA");
  EXPECT_EQ(b.dsendcbrnc, "CAIXA POSTAL 10") << "a different billing address is kept";
  // Billing fields are compared one by one, not as a block: the number was 1 in both addresses, so
  // it follows to 5 although the street beside it is kept.
  EXPECT_EQ(b.dsnumcbrnc, "5");
  EXPECT_EQ(b.cduf, 35) << "the state changes";
  EXPECT_EQ(b.cdmunicipio, 3106200) << "an unknown municipality leaves the code";
  EXPECT_EQ(b.cdmunicipiocbrnc, 3550308);
  EXPECT_EQ(b.dscomplemento, "BLOCO B CONJUNTO 1201 TORRE NORTE");

  // A carrier's complement has 20 characters: the answer is cut to fit.
  md::TTransportadora t;
  t.cdtransportadora = 8;
  t.nmtransportadora = "T";
  t.tppessoa = "J";
  t.nucnpj = "12ABC34501DE35";
  t.Insert();
  ASSERT_TRUE(md::TConsultaCNPJ::AtualizarCNPJTransportadora(8));
  ASSERT_TRUE(t.Select(8));
  // BLOCO B CONJUNTO takes 16 characters, the space is the 17th, and 120 fills the field, so the
  // last digit of 1201 is lost.
  EXPECT_EQ(t.dscomplemento, "BLOCO B CONJUNTO 120");
  EXPECT_EQ(t.nmtransportadora, "BETA");

  EXPECT_FALSE(md::TConsultaCNPJ::AtualizarCNPJCliente(3)) << "no such customer";
  md::TRepresentante r;
  r.cdrepresentante = 4;
  r.cdstrepresentante = 1;
  r.nmrepresentante = "REP";
  r.Insert();
  EXPECT_FALSE(md::TConsultaCNPJ::AtualizarCNPJRepresentante(4)) << "no CNPJ";
}

TEST_F(ConsultaCNPJTest, FormRowReceivesTheAnswer) {
  db::Dataset ds;
  // The row has a supplier's name column and no country column, so the lookup must fill the
  // columns it finds and put up with those that are absent.
  ds.defineFields({db::FieldDef::text("nucnpj", 20), db::FieldDef::text("NMFORNECEDOR", 100),
                   db::FieldDef::text("rzsocial", 100), db::FieldDef::text("nufone1", 14),
                   db::FieldDef::text("nufone2", 14), db::FieldDef::text("dsendereco", 100),
                   db::FieldDef::text("dsnumero", 10), db::FieldDef::text("dscomplemento", 60),
                   db::FieldDef::text("nmbairro", 100), db::FieldDef::of("cduf", db::FieldType::Integer),
                   db::FieldDef::of("cdmunicipio", db::FieldType::Integer), db::FieldDef::text("nucep", 9)});
  ds.open();
  ds.append();
  EXPECT_FALSE(md::TConsultaCNPJ::ConsistirCNPJ(ds)) << "no CNPJ";
  ds["nucnpj"].setString("11.222.333/0001-81");
  // An old code is put in first to show that a known municipality replaces what the row held.
  ds["cdmunicipio"].setInteger(3106200);
  ASSERT_TRUE(md::TConsultaCNPJ::ConsistirCNPJ(ds));
  EXPECT_EQ(ds["NMFORNECEDOR"].asString(), "ACUCAR DOURO INDUSTRIA  LTDA");
  EXPECT_EQ(ds["nufone1"].asString(), "(11)3333-4444");
  EXPECT_EQ(ds["cduf"].asInteger(), 35);
  EXPECT_EQ(ds["cdmunicipio"].asInteger(), 3550308);
  EXPECT_EQ(ds["nucep"].asString(), "01310100");

  // The CNPJ passed in takes precedence over the one in the row, which still holds the number that
  // succeeded above and would have returned true.
  EXPECT_FALSE(md::TConsultaCNPJ::ConsistirCNPJ(ds, "99.999.999/0001-91"));
  EXPECT_EQ(ds["dsendereco"].asString(), "AVENIDA PAULISTA") << "a failed lookup leaves the row";
}

}  // namespace
