/*
 * Runs the manifest validation rules against a road manifest built in memory and checks the error
 * text they return. Each check starts from a fresh manifest that passes, changes the model or the
 * validator settings, and looks for rule codes in the result. The changes come after the key is
 * written and nothing rewrites it, so the rules see a model that may disagree with its own Id.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dfe/mdfe/rules/validarregras.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"

using namespace orvane::testmdfe;
using orvane::core::DateTime;

namespace {

// A road manifest of a carrier that passes every rule, its key written.
void limpo(TMDFe& m) {
  fillRodo(m);
  escrever(m);
}

struct Resultado {
  bool ok;
  std::string erros;
};

// Returns the verdict together with the text, so a failed expectation can print the reasons. The
// optional callback runs after the defaults are set and can override any of them.
Resultado validar(const TMDFe& m, std::function<void(TMDFeValidarRegras&)> ajusta = {}) {
  TMDFeValidarRegras v(m);
  v.VersaoDF = TVersaoMDFe::ve300;
  v.Ambiente = TZAZiTipoAmbiente::taHomologacao;
  v.CodigoUF = 35;
  v.UF = "SP";
  // An empty std::function throws when called, hence the test before it.
  if (ajusta) ajusta(v);
  // A fixed moment keeps the outcome independent of the day the tests run.
  bool ok = v.Validar(DateTime::fromCivil(2026, 3, 5, 9, 0, 0));
  return {ok, v.Erros};
}

}  // namespace

TEST(MDFeRegras, CleanManifestAndHeading) {
  TMDFe m;
  limpo(m);
  Resultado r = validar(m);
  EXPECT_TRUE(r.ok) << r.erros;
  EXPECT_EQ(r.erros, "");

  // CodigoUF stays 35 here, so only the UF and environment rules speak; the exact comparison also
  // pins their order and the CRLF after each line.
  Resultado outro = validar(m, [](TMDFeValidarRegras& v) {
    v.UF = "PR";
    v.Ambiente = TZAZiTipoAmbiente::taProducao;
  });
  EXPECT_FALSE(outro.ok);
  EXPECT_EQ(outro.erros,
            "Erro(s) nas Regras de negócios do Manifesto: 123\r\n"
            "247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service\r\n"
            "252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service\r\n");
}

// One change of the clean manifest (or of the settings) and the code it must, or must
// not, produce.
TEST(MDFeRegras, TableOfRules) {
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&)> muda;
    std::function<void(TMDFeValidarRegras&)> ajusta;
    // Matched as a prefix: "226-" is one rule, while "63" covers both 638 and 639.
    const char* codigo;
    bool falha;
  };
  auto nada = [](TMDFeValidarRegras&) {};
  // Own cargo with the CT-e list of the first municipality emptied, since own cargo carrying a
  // CT-e already gives 639.
  auto propria = [](TMDFe& m) {
    m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
    m.infDoc.infMunDescarga.Items(0).infCTe.Clear();
  };
  const Caso casos[] = {
      {"226 41/41", [](TMDFe& m) { m.emit.enderEmit.cMun = 4106902; }, [](TMDFeValidarRegras& v) { v.CodigoUF = 41; },
       "226-", false},
      {"226 41/35", [](TMDFe& m) { m.emit.enderEmit.cMun = 4106902; }, nada, "226-", true},
      {"226 municipality 0", [](TMDFe& m) { m.emit.enderEmit.cMun = 0; }, nada, "226-", true},
      {"666 year 11", [](TMDFe& m) { m.infMDFe.Id.replace(6, 2, "11"); }, nada, "666-", true},
      {"666 year 24", [](TMDFe& m) { m.infMDFe.Id.replace(6, 2, "24"); }, nada, "666-", false},
      {"666 short Id", [](TMDFe& m) { m.infMDFe.Id = "MDFe3"; }, nada, "666-", true},
      {"541 same state",
       [](TMDFe& m) {
         m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCTeGlobalizado;
         m.Ide.UFFim = "SP";
       },
       nada, "541-", false},
      {"541 EX",
       [](TMDFe& m) {
         m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCTeGlobalizado;
         // Both ends are equal here too, yet 541 is expected, so equality alone does not satisfy
         // the rule.
         m.Ide.UFIni = "EX";
         m.Ide.UFFim = "EX";
       },
       nada, "541-", true},
      {"540 global with CT-e", [](TMDFe& m) { m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCTeGlobalizado; }, nada, "540-",
       true},
      {"638 first municipality NF-e",
       [](TMDFe& m) { m.infDoc.infMunDescarga.Items(0).infNFe.New().chNFe = chaveValida(55, 1); }, nada, "638-",
       true},
      {"638 second municipality only",
       [](TMDFe& m) { m.infDoc.infMunDescarga.New().infNFe.New().chNFe = chaveValida(55, 1); }, nada, "638-", false},
      {"639 own cargo with CT-e", [](TMDFe& m) { m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria; }, nada, "639-",
       true},
      {"no unloading municipality", [](TMDFe& m) { m.infDoc.infMunDescarga.Clear(); }, nada, "63", false},
      {"458 own tractor",
       [&](TMDFe& m) {
         propria(m);
         m.rodo.veicTracao.prop.CNPJCPF = m.emit.CNPJCPF;
       },
       nada, "458-", true},
      {"458 third party tractor", propria, nada, "458-", false},
      {"458 layout 1.00",
       [&](TMDFe& m) {
         propria(m);
         m.rodo.veicTracao.prop.CNPJCPF = "";
       },
       [](TMDFeValidarRegras& v) { v.VersaoDF = TVersaoMDFe::ve100; }, "458-", false},
      {"897 equals number", [](TMDFe& m) { m.Ide.cMDF = m.Ide.nMDF; }, nada, "897-", true},
      {"897 rising digits", [](TMDFe& m) { m.Ide.cMDF = 23456789; }, nada, "897-", true},
      {"897 zero", [](TMDFe& m) { m.Ide.cMDF = 0; }, nada, "897-", true},
      {"897 other code", [](TMDFe& m) { m.Ide.cMDF = 24681357; }, nada, "897-", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMDFe m;
    limpo(m);
    c.muda(m);
    Resultado r = validar(m, c.ajusta);
    // The heading and each error end in CRLF, so a code right after one starts a line of its own.
    EXPECT_EQ(r.erros.find("\r\n" + std::string(c.codigo)) != std::string::npos, c.falha) << r.erros;
    // An absent code must not appear anywhere in the text, not just at a line start.
    if (!c.falha) {
      EXPECT_EQ(r.erros.find(c.codigo), std::string::npos) << r.erros;
    }
  }
}
