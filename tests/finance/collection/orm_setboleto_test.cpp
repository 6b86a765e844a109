// Bank-slip settings: the two counters under two workstations, the counts of
// the active settings, the remittance number written back only over the value
// read, and the secrets given in plain only through the record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "finance/titles/collection/model/setboleto.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "platform/os/secret.h"
#include "platform/os/system.h"
#include "tests/finance/collection/fixture.h"

namespace orvane::finance::cobrancateste {
namespace {

using ConfiguracaoBoleto = CobrancaFixture;

// Two threads, each on its own connection, take 40 numbers from the same counter of setting 1.
// Together they must hold 1 to 80 with no gap and no repeat, however the calls interleave.
TEST_F(ConfiguracaoBoleto, TwoConnectionsTakingSlipNumbersAtOnceGetConsecutiveNumbers) {
  constexpr int kPorConexao = 40;
  std::vector<std::int32_t> numeros[2];
  // Both slots exist before the threads start and each thread writes only to its own, so no lock
  // is needed.
  std::vector<std::string> erros(2);
  std::vector<std::thread> estacoes;
  for (int k = 0; k < 2; ++k)
    estacoes.emplace_back([&, k] {
      // An exception leaving a thread function would end the whole process, so its text is kept
      // and checked after the join.
      try {
        db::Connection con;
        con.open(testkit::settingsFor(s->file()));
        for (int i = 0; i < kPorConexao; ++i) numeros[k].push_back(TSetBoleto::Incrementar(con, 1, 1, "nuboleta"));
      } catch (const std::exception& e) {
        erros[k] = e.what();
      }
    });
  for (auto& t : estacoes) t.join();
  EXPECT_EQ(erros[0] + erros[1], "");
  std::vector<std::int32_t> todos = numeros[0];
  todos.insert(todos.end(), numeros[1].begin(), numeros[1].end());
  std::sort(todos.begin(), todos.end());
  // Fatal on a wrong count, because the loop below indexes up to position 79.
  ASSERT_EQ(todos.size(), 2u * kPorConexao);
  // Once sorted, position i must hold i + 1. If 5 were given twice, position 5 would hold 5
  // instead of 6.
  for (int i = 0; i < 2 * kPorConexao; ++i) EXPECT_EQ(todos[i], i + 1) << "position " << i;
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(std::is_sorted(numeros[k].begin(), numeros[k].end()));

  // Through the record: the number comes back and the record holds it.
  TSetBoleto b;
  ASSERT_TRUE(b.Ler(1));
  // The 80 numbers taken above make this one 81.
  EXPECT_EQ(b.nuboleta_inc(), 2 * kPorConexao + 1);
  EXPECT_EQ(b.nuboleta, 2 * kPorConexao + 1);
  // The remittance counter runs apart from the slip counter: its first number is 1 even after 81
  // slip numbers.
  EXPECT_EQ(b.remessa_inc(), 1);
  EXPECT_EQ(b.nuremessa, 1);
}

TEST_F(ConfiguracaoBoleto, CountsFollowTheSettingAndTheAccountStatus) {
  // Setting 1 (active, active account) stands; 2 active on an inactive
  // account; 3 inactive on the active account; 4 active on the active account.
  script(R"(
    INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo)
      VALUES (1, 2, 2, 1, 'INATIVA', '2026-02-28', 0, 0);
    INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) VALUES (1, 2, 2, 'B', 'S');
    INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) VALUES (1, 3, 1, 'C', 'N');
  )");
  // Settings 1 and 2 count by their own flag; the inactive account of 2 does not exclude it.
  EXPECT_EQ(TServiceSetBoleto::QtSetBoletoAtivo(), 2);
  EXPECT_EQ(TServiceSetBoleto::cdSetBoletoAtivo(), 1);
  EXPECT_EQ(TControllerSetBoleto::qtsetboleto(), 2) << "settings of the active account, active or not";
  exec("update setboleto set boativado='N' where cdempresa=1");
  // With no active setting left, both calls answer 0 instead of failing.
  EXPECT_EQ(TServiceSetBoleto::QtSetBoletoAtivo(), 0);
  EXPECT_EQ(TServiceSetBoleto::cdSetBoletoAtivo(), 0);
  // Only the account's status changes here, and that alone brings the count down to 0.
  exec("update conta set cdstconta=2 where cdempresa=1 and cdconta=1");
  EXPECT_EQ(TControllerSetBoleto::qtsetboleto(), 0);
}

TEST_F(ConfiguracaoBoleto, RemittanceNumberIsWrittenBackOnlyOverTheValueRead) {
  TSetBoleto a, b;
  ASSERT_TRUE(a.Ler(1));
  // Both records read the same row, so the write through one leaves the other with an outdated
  // value.
  ASSERT_TRUE(b.Ler(1));
  a.nuremessa = 7;
  a.AtualizarNuremessa();
  EXPECT_EQ(num("select nuremessa from setboleto where cdempresa=1 and cdsetboleto=1"), 7);
  b.nuremessa = 3;  // read before a's write
  EXPECT_NE(recusa([&] { b.AtualizarNuremessa(); }), "");
  EXPECT_EQ(num("select nuremessa from setboleto where cdempresa=1 and cdsetboleto=1"), 7);
  // A second write without a new Ler works only if the first one also renewed the value the record
  // compares with, from the one first read to 7.
  a.nuremessa = 8;
  a.AtualizarNuremessa();  // a read the value it wrote
  EXPECT_EQ(num("select nuremessa from setboleto where cdempresa=1 and cdsetboleto=1"), 8);
}

TEST_F(ConfiguracaoBoleto, SecretsAreStoredProtectedAndReadInPlainThroughTheRecord) {
  const std::filesystem::path pasta = testkit::testDir() / ("config-setboleto-" + std::to_string(::getpid()));
  // Set before the secrets are protected and kept until they are read, so both steps run under the
  // same configuration directory. The process id keeps simultaneous runs apart.
  platform::os::setConfigDir(pasta);
  exec("update setboleto set dsclientsecret=:a, dskeyuser=:b where cdempresa=1 and cdsetboleto=1",
       {{"a", platform::os::protectInstallationSecret("s3gredo")},
        {"b", platform::os::protectInstallationSecret("chave")}});
  TSetBoleto b;
  ASSERT_TRUE(b.Ler(1));
  // The field keeps the protected text as stored; only the accessor methods below give the plain
  // one.
  EXPECT_TRUE(platform::os::isInstallationProtected(b.dsclientsecret));
  EXPECT_EQ(b.dsclientsecret.find("s3gredo"), std::string::npos);
  EXPECT_EQ(b.ClientSecret(), "s3gredo");
  EXPECT_EQ(b.KeyUser(), "chave");
  // No private key was stored, which reads as empty text, not as an error.
  EXPECT_EQ(b.ChavePrivada(), "");
  platform::os::setConfigDir({});
  std::filesystem::remove_all(pasta);
}

TEST_F(ConfiguracaoBoleto, AnAccountsSettingsComeByTheAccountColumn) {
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, 5, 1, 'E')");
  TsetboletoList l;
  ASSERT_TRUE(l.Ler("cdconta", 1));
  // Fatal, since the next lines index both elements.
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l[0].cdsetboleto, 1);
  EXPECT_EQ(l[1].cdsetboleto, 5);
  EXPECT_FALSE(l.Ler("cdconta", 99));
  // The first argument must be a plain column name; a piece of SQL condition in its place is
  // refused.
  EXPECT_NE(recusa([&] { l.Ler("cdconta=1 or 1", 1); }), "");
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
