// The postal-code lookup against local servers answering as the public ViaCEP
// and OpenCEP services do, and the address fill of a dataset row from it.
#include "session/classe/cep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "platform/db/dataset.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {

namespace app = orvane::app;
namespace db = orvane::platform::db;
namespace net = orvane::platform::net;
namespace os = orvane::platform::os;
namespace fs = std::filesystem;
using orvane::nettest::LocalServer;
using orvane::nettest::ReceivedRequest;
using orvane::nettest::Reply;
using orvane::nettest::respond;

// The accents let the tests prove that UTF-8 text comes through intact. The state code 35 is not a
// member here, though the ibge value 3550308 begins with it.
const char* const kSe =
    R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar", "unidade": "", "bairro": "Sé",)"
    R"( "localidade": "São Paulo", "uf": "SP", "estado": "São Paulo", "regiao": "Sudeste", "ibge": "3550308",)"
    R"( "gia": "1004", "ddd": "11", "siafi": "7107"})";
const char* const kCopacabana =
    R"({"cep":"22070-002","logradouro":"Avenida Atlântica","complemento":"de 1662 a 2172 - lado par",)"
    R"("unidade":"","bairro":"Copacabana","localidade":"Rio de Janeiro","uf":"RJ","ibge":"3304557"})";

// ViaCEP: /ws/{cep}/json/, an unknown code answered {"erro": true}.
Reply viaCep(const ReceivedRequest& rq) {
  // The target is compared whole, so a code typed as 01001-000 must be sent as 01001000; with the
  // hyphen it would fall to the next branch and count as unknown.
  if (rq.target == "/ws/01001000/json/") return respond(200, kSe, {{"Content-Type", "application/json; charset=utf-8"}});
  // rfind with position 0 is a starts-with test. The status stays 200 for an unknown code, so the
  // caller has to read the body to tell it from a hit.
  if (rq.target.rfind("/ws/", 0) == 0) return respond(200, R"({"erro": true})", {{"Content-Type", "application/json"}});
  return respond(400, "<h1>Bad Request</h1>");
}

// OpenCEP: /v1/{cep}, an unknown code answered with status 404.
Reply openCep(const ReceivedRequest& rq) {
  if (rq.target == "/v1/22070002") return respond(200, kCopacabana, {{"Content-Type", "application/json"}});
  if (rq.target == "/v1/01001000") return respond(200, kSe, {{"Content-Type", "application/json"}});
  return respond(404, R"({"error":"CEP not found"})", {{"Content-Type", "application/json"}});
}

// The limits turn a server that does not respond into a failure after seconds, so a broken case
// cannot hold up the run for long.
net::HttpSettings quick() {
  net::HttpSettings s;
  s.connectTimeout = std::chrono::seconds(5);
  s.timeout = std::chrono::seconds(10);
  return s;
}

// GoogleTest builds a new fixture for each test, so the message list and both request logs start
// empty and the counts below are exact.
class CepTest : public ::testing::Test {
 protected:
  orvane::testkit::ScriptedInteraction person;
  LocalServer via{viaCep};
  LocalServer open{openCep};

  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& m : person.messages()) out.push_back(m.text);
    return out;
  }
};

TEST_F(CepTest, TheFirstServiceThatKnowsTheCodeFillsTheAddress) {
  app::TCep c(via.url("/ws/"), open.url("/v1"), person, quick());
  c.cependereco().nucep = "01001-000";
  ASSERT_TRUE(c.BuscarCep());
  const app::TCepEndereco& a = c.cependereco();
  EXPECT_EQ(a.dsendereco, "Praça da Sé");
  EXPECT_EQ(a.dscomplemento, "lado ímpar");
  EXPECT_EQ(a.nmbairro, "Sé");
  EXPECT_EQ(a.nmmunicipio, "São Paulo");
  EXPECT_EQ(a.cdmunicipio, "3550308");
  EXPECT_EQ(a.sguf, "SP");
  // No member of the answer gives this number: CodigoUF turns SP into 35, and 35 also begins the
  // municipality code 3550308.
  EXPECT_EQ(a.cduf, "35");
  EXPECT_EQ(a.nucep, "01001-000");
  EXPECT_TRUE(person.messages().empty());
  // The search stops at the first hit, so the second server must not have been contacted.
  EXPECT_EQ(open.requests().size(), 0u);
  ASSERT_EQ(via.requests().size(), 1u);
  EXPECT_EQ(via.requests()[0].header("Accept").value_or(""), "application/json");

  // ToString hands its text to the person as a message, so the result is read from the last one
  // shown; its lines are parted by carriage returns.
  a.ToString(person);
  EXPECT_EQ(shown().back(),
            "CEP: 01001-000\rLogradouro: Praça da Sé\rComplemento: lado ímpar\rBairro: Sé\r"
            "Código Município: 3550308 Nome Municipio: São Paulo\rCódigo UF: 35 Sigla UF: SP");
}

// The first service differs from row to row while the second is the normal OpenCEP server, so
// going on after a failure is what brings a hit.
TEST_F(CepTest, FailuresOfOneServiceAreShownAndTheNextIsTried) {
  struct Case {
    const char* what;
    std::function<std::string()> viaAddress;
    std::string cep;
    bool found;
    // An empty list does not mean silence: the loop then wants exactly one message and checks just
    // that it names the local address.
    std::vector<std::string> messages;
  };
  LocalServer broken([](const ReceivedRequest&) { return respond(200, "<html>manutenção</html>"); });
  LocalServer failing([](const ReceivedRequest&) { return respond(500, "erro interno"); });
  const std::string closed = "http://127.0.0.1:" + std::to_string(orvane::nettest::closedPort()) + "/ws/";
  // An unknown code gives one message per service that was asked: 99999-999 fails at both and is
  // reported twice, 22070-002 fails at the first and is reported once.
  Case cases[] = {
      {"unknown to both", [&] { return via.url("/ws/"); }, "99999-999", false,
       {"Cep 99999-999 não encontrado.", "Cep 99999-999 não encontrado."}},
      {"unknown to the first", [&] { return via.url("/ws/"); }, "22070-002", true, {"Cep 22070-002 não encontrado."}},
      {"first service down", [&] { return closed; }, "22070002", true, {}},
      {"first service answers no JSON", [&] { return broken.url("/ws/"); }, "22070-002", true,
       {"Resposta inválida do serviço de CEP (wsViaCep)."}},
      {"first service fails", [&] { return failing.url("/ws/"); }, "22070-002", true, {}},
  };
  for (const Case& c : cases) {
    person.clear();
    app::TCep cep(c.viaAddress(), open.url("/v1/"), person, quick());
    cep.cependereco().nucep = c.cep;
    EXPECT_EQ(cep.BuscarCep(), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(cep.cependereco().nmbairro, "Copacabana") << c.what;
    }
    std::vector<std::string> got = shown();
    if (c.messages.empty()) {
      // A transport failure is shown with the HTTP layer's own message.
      ASSERT_EQ(got.size(), 1u) << c.what;
      EXPECT_FALSE(got[0].empty()) << c.what;
      EXPECT_NE(got[0].find("127.0.0.1"), std::string::npos) << c.what << ": " << got[0];
    } else {
      EXPECT_EQ(got, c.messages) << c.what;
    }
  }
}

TEST_F(CepTest, OnlyConfiguredServicesAndOnlyPostalCodesAreAsked) {
  {
    // An empty address leaves that service out, and the other one alone can still fill the
    // address.
    app::TCep c("", open.url("/v1/"), person, quick());
    c.cependereco().nucep = "01001000";
    EXPECT_TRUE(c.BuscarCep());
    EXPECT_EQ(c.cependereco().nmmunicipio, "São Paulo");
  }
  {
    // Not configured: said once in the session, with where to set it.
    orvane::testkit::TestSession sessao{"helpers_cep_aviso"};
    person.clear();
    // Two separate TCep objects share one notice, so the mark that it was given cannot live in the
    // object.
    for (const char* cep : {"01001000", "22070002"}) {
      app::TCep c("", "", person, quick());
      c.cependereco().nucep = cep;
      EXPECT_FALSE(c.BuscarCep()) << cep;
    }
    ASSERT_EQ(shown().size(), 1u);
    const std::string aviso = shown()[0];
    EXPECT_EQ(aviso.rfind("Serviço de consulta de CEP não configurado.\r", 0), 0u) << aviso;
    // In the person's words: who sets it, which setting, where the manual
    // tells how; no file for the person to edit.
    for (const std::string& onde : {std::string("peça ao administrador do sistema"), std::string("ajuste CepViaCepEndereco"),
                                   std::string("ajuste CepOpenCepEndereco"), std::string("\"Ajustes da instalação\"")})
      EXPECT_NE(aviso.find(onde), std::string::npos) << onde;
    EXPECT_EQ(aviso.find(os::SettingsStore("machine").path().filename().string()), std::string::npos) << aviso;
  }
  // Codes that are too short or too long, or that hold letters or path characters, must be stopped
  // before an address is built from them. One message, not one per service, shows that the refusal
  // comes before the services are tried.
  for (const std::string bad : {"", "123", "01001-00a", "0100100/../x", "010010000", "çãoé"}) {
    person.clear();
    app::TCep c(via.url("/ws/"), open.url("/v1/"), person, quick());
    c.cependereco().nucep = bad;
    EXPECT_FALSE(c.BuscarCep()) << bad;
    EXPECT_EQ(shown(), (std::vector<std::string>{"Cep " + bad + " não encontrado."})) << bad;
  }
  EXPECT_EQ(via.requests().size(), 0u);

  // A second search on the same object asks each service once again.
  person.clear();
  // The open server already answered 01001000 in the first block, so the check below compares the
  // growth and not the total.
  const std::size_t openBefore = open.requests().size();
  app::TCep c(via.url("/ws/"), open.url("/v1/"), person, quick());
  c.cependereco().nucep = "99999999";
  EXPECT_FALSE(c.BuscarCep());
  EXPECT_FALSE(c.BuscarCep());
  EXPECT_EQ(via.requests().size(), 2u);
  EXPECT_EQ(open.requests().size() - openBefore, 2u);
  // Two searches times two services, with one message for each unknown answer.
  EXPECT_EQ(person.messages().size(), 4u);
}

// The cut is at nine characters and not bytes: ç takes two bytes in UTF-8, so a cut at nine bytes
// would leave four letters and a half. Shorter text comes back as it is, and an unknown state
// gives an empty code.
TEST(Cep, FormatAndStateCodes) {
  EXPECT_EQ(app::TCep::FormatarCep("01001-000xyz"), "01001-000");
  EXPECT_EQ(app::TCep::FormatarCep("0100"), "0100");
  EXPECT_EQ(app::TCep::FormatarCep("ççççççççççç"), "ççççççççç");
  EXPECT_EQ(app::TCep::CodigoUF("sp"), "35");
  EXPECT_EQ(app::TCep::CodigoUF("DF"), "53");
  EXPECT_EQ(app::TCep::CodigoUF("XX"), "");
}

// ---------------------------------------------------------------- the address of a dataset row

class ConsistirCepTest : public ::testing::Test {
 protected:
  // The config directory has to be set before the SettingsStore is made, so that the addresses go
  // to this test's own folder. ConsistirCep takes no address as argument and finds the servers
  // through these settings.
  void SetUp() override {
    // The process id separates parallel runs and the counter separates the tests within one
    // process, so no two share a folder.
    static std::atomic<int> n{0};
    dir = orvane::testkit::testDir() / ("cep-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::create_directories(dir);
    os::setConfigDir(dir);
    os::SettingsStore store(orvane::persistence::kInstallationScope);
    store.setValue(orvane::persistence::kInstallationKey, app::kSettingCepViaCep, via.url("/ws/"));
    store.setValue(orvane::persistence::kInstallationKey, app::kSettingCepOpenCep, open.url("/v1/"));

    // The address names come in two sets, plain and with the suffix obra, which is the second
    // argument of ConsistirCep; cdpais has no second form. The size 100 is the limit that the
    // 101-character street below exceeds.
    std::vector<db::FieldDef> defs;
    for (const char* name : {"dsendereco", "dscomplemento", "nmbairro", "nucep", "dsenderecoobra", "dscomplementoobra",
                             "nmbairroobra", "nucepobra"})
      defs.push_back(db::FieldDef::text(name, 100));
    for (const char* name : {"cdmunicipio", "cduf", "cdmunicipioobra", "cdufobra", "cdpais"})
      defs.push_back(db::FieldDef::of(name, db::FieldType::Integer));
    row.defineFields(defs);
    row.open();
    row.append();
    row.field("cduf").setInteger(0);
    row.field("cdufobra").setInteger(0);
  }
  void TearDown() override {
    // The override is lifted before the folder goes, and the error_code form of remove_all keeps a
    // failed deletion from throwing out of the teardown.
    os::setConfigDir({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  orvane::testkit::TestSession session{"helpers_cep"};
  LocalServer via{viaCep};
  // Adds a code whose answer has neither uf nor ibge. viaCep does not know it, so the search gets
  // here; other targets are passed on to openCep.
  LocalServer open{[](const ReceivedRequest& rq) {
    if (rq.target == "/v1/70000000") return respond(200, R"({"cep":"70000-000","logradouro":"Eixo Monumental"})");
    return openCep(rq);
  }};
  fs::path dir;
  db::Dataset row;
};

TEST_F(ConsistirCepTest, FillsTheChosenAddressUpperCasedWithoutAccents) {
  row.field("nucep").setString("01001-000");
  ASSERT_TRUE(orvane::persistence::XRegistro::ConsistirCep(row, ""));
  EXPECT_EQ(row.field("dsendereco").asString(), "PRACA DA SE");
  EXPECT_EQ(row.field("dscomplemento").asString(), "LADO IMPAR");
  EXPECT_EQ(row.field("nmbairro").asString(), "SE");
  EXPECT_EQ(row.field("cdmunicipio").asInt64(), 3550308);
  EXPECT_EQ(row.field("cduf").asInt64(), 35);
  EXPECT_EQ(row.field("cdpais").asInt64(), 1058);
  EXPECT_TRUE(row.field("dsenderecoobra").isNull());

  // This code is unknown to the first server, so the second address also goes through the
  // fallback. The suffix decides which fields are written, and the plain ones must keep their
  // values.
  row.field("nucepobra").setString("22070-002");
  ASSERT_TRUE(orvane::persistence::XRegistro::ConsistirCep(row, "obra"));
  EXPECT_EQ(row.field("dsenderecoobra").asString(), "AVENIDA ATLANTICA");
  EXPECT_EQ(row.field("cdufobra").asInt64(), 33);
  EXPECT_EQ(row.field("dsendereco").asString(), "PRACA DA SE");
}

TEST_F(ConsistirCepTest, AnAnswerWithoutStateLeavesTheStateAndSetsTheCountry) {
  row.field("nucep").setString("70000-000");
  row.field("cdmunicipio").setInteger(5300108);
  ASSERT_TRUE(orvane::persistence::XRegistro::ConsistirCep(row, ""));
  EXPECT_EQ(row.field("dsendereco").asString(), "EIXO MONUMENTAL");
  EXPECT_EQ(row.field("cduf").asInt64(), 0);
  EXPECT_EQ(row.field("cdmunicipio").asInt64(), 5300108);
  EXPECT_EQ(row.field("cdpais").asInt64(), 1058);
}

TEST_F(ConsistirCepTest, UnknownOrMissingCodesChangeNothing) {
  EXPECT_FALSE(orvane::persistence::XRegistro::ConsistirCep(row, ""));
  EXPECT_EQ(via.requests().size(), 0u);
  row.field("nucep").setString("99999-999");
  row.field("dsendereco").setString("RUA ANTIGA");
  EXPECT_FALSE(orvane::persistence::XRegistro::ConsistirCep(row, ""));
  EXPECT_EQ(row.field("dsendereco").asString(), "RUA ANTIGA");
  EXPECT_TRUE(row.field("cdpais").isNull());
  // Two messages match one per service for 99999-999, which leaves none for the null code of the
  // first call.
  EXPECT_EQ(session.person.messages().size(), 2u);
}

// The old values are set again in each round and must survive it, so an answer has to be checked
// as a whole before the first field is written.
TEST_F(ConsistirCepTest, ADamagedAnswerIsRefusedNamingItsMemberAndChangesNothing) {
  struct Case {
    const char* body;
    std::string message;
  };
  const std::string longo(101, 'A');
  // Members are checked against each other as well as alone: five digits or a letter O spoil ibge,
  // and RJ with 3550308 is refused because RJ is 33 while the number begins with 35. A cep other
  // than the one asked for is refused too. The overlong street gives the one message that names no
  // service.
  const Case cases[] = {
      {R"({"logradouro":"Rua A","bairro":"Centro","uf":"SP","ibge":"35503"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo ibge."},
      {R"({"logradouro":"Rua A","bairro":"Centro","uf":"SP","ibge":"35503O8"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo ibge."},
      {R"({"logradouro":"Rua A","bairro":"Centro","uf":"XX","ibge":"3550308"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo uf."},
      {R"({"logradouro":"Rua A","bairro":"Centro","uf":"RJ","ibge":"3550308"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo ibge."},
      {R"({"logradouro":12,"bairro":"Centro","uf":"SP","ibge":"3550308"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo logradouro."},
      {R"({"cep":"22070-002","logradouro":"Rua A","bairro":"Centro","uf":"SP","ibge":"3550308"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo cep."},
      {R"({"logradouro":"Rua A","bairro":"Centro","uf":"SP","ibge":"3550308","logradouro":"Rua B"})",
       "Resposta inválida do serviço de CEP (wsViaCep): campo logradouro repetido."},
      {R"({"logradouro":"Rua A","x":[[[[[[[[[[1]]]]]]]]]]})", "Resposta inválida do serviço de CEP (wsViaCep)."},
      {nullptr, "Resposta inválida do serviço de CEP: campo logradouro com mais de 100 caracteres."},
  };
  for (const Case& c : cases) {
    const std::string body =
        c.body ? std::string(c.body) : R"({"logradouro":")" + longo + R"(","bairro":"Centro","uf":"SP","ibge":"3550308"})";
    LocalServer damaged([body](const ReceivedRequest&) { return respond(200, body, {{"Content-Type", "application/json"}}); });
    os::SettingsStore store(orvane::persistence::kInstallationScope);
    store.setValue(orvane::persistence::kInstallationKey, app::kSettingCepViaCep, damaged.url("/ws/"));
    // With the second service left out there is no fallback: it knows 01001-000 and would
    // otherwise fill the row after the first answer was refused.
    store.setValue(orvane::persistence::kInstallationKey, app::kSettingCepOpenCep, "");
    session.person.clear();
    row.field("nucep").setString("01001-000");
    row.field("dsendereco").setString("RUA ANTIGA");
    row.field("cdmunicipio").setInteger(3304557);
    row.field("cduf").setInteger(33);
    EXPECT_FALSE(orvane::persistence::XRegistro::ConsistirCep(row, "")) << c.message;
    EXPECT_EQ(row.field("dsendereco").asString(), "RUA ANTIGA") << c.message;
    EXPECT_TRUE(row.field("nmbairro").isNull()) << c.message;
    EXPECT_EQ(row.field("cdmunicipio").asInt64(), 3304557) << c.message;
    EXPECT_EQ(row.field("cduf").asInt64(), 33) << c.message;
    EXPECT_TRUE(row.field("cdpais").isNull()) << c.message;
    ASSERT_EQ(session.person.messages().size(), 1u) << c.message;
    EXPECT_EQ(session.person.messages()[0].text, c.message);
  }
}

}  // namespace
