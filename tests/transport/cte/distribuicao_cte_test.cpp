// The CT-e of the distribution service against the local CT-e authority: the
// first query from the beginning, later ones after the stored NSU, a packet
// already received, a second document of a key, and a failed record that
// keeps the old NSU and writes nothing.
#include "core/errors.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerFaturamentoCTe;

class DistribuicaoCte : public EmissaoCteFixture {
 protected:
  void SetUp() override {
    EmissaoCteFixture::SetUp();
    exec("delete from distribuicaodfe where cdempresa = 1");
    exec("delete from chavedfe where cdempresa = 1");
    exec("update empresa set nunsucte = 0, numaxnsucte = 0 where cdempresa = 1");
  }
  std::string ultimoPedido() const {
    std::string m;
    for (const auto& r : authority->requests())
      if (r.root == "distDFeInt") m = r.message;
    return m;
  }
};

TEST_F(DistribuicaoCte, PacketsKeysAndTheNsuAreRecordedTogether) {
  const std::int32_t cd = cte(170);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string proc = coluna(cd, "dsxml");
  std::string cancelado = proc;
  const std::size_t p = cancelado.find("<cStat>100</cStat>");
  ASSERT_NE(p, std::string::npos);
  cancelado.replace(p, 18, "<cStat>101</cStat>");

  // The first query asks from the beginning.
  authority->distribution({{"000000000000011", "procCTe_v4.00.xsd", proc}}, "000000000000011", "000000000000012");
  s->person.clear();
  TControllerFaturamentoCTe::DistribuicaoDFE();
  EXPECT_NE(ultimoPedido().find("<ultNSU>000000000000000</ultNSU>"), std::string::npos) << ultimoPedido();
  EXPECT_TRUE(disse("Foram encontrados 1 cte´s."));
  EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1 and cdtpchavedfe = 2 and cdstchavedfe = 1 and "
                   "nuchavenfe = :k and nuserie = 1 and nudocumento = 170",
                   {{"k", chave}}),
            1);
  EXPECT_EQ(numero("select nunsucte from empresa where cdempresa = 1"), 11);
  EXPECT_EQ(numero("select numaxnsucte from empresa where cdempresa = 1"), 12);

  // The same packet again: nothing new; the query goes from the stored NSU.
  authority->distribution({{"000000000000011", "procCTe_v4.00.xsd", proc}}, "000000000000011", "000000000000012");
  s->person.clear();
  TControllerFaturamentoCTe::DistribuicaoDFE();
  EXPECT_NE(ultimoPedido().find("<ultNSU>000000000000011</ultNSU>"), std::string::npos) << ultimoPedido();
  EXPECT_TRUE(disse("Foram encontrados 0 cte´s."));
  EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 1);

  // A record that fails half way keeps the old NSU and writes nothing.
  authority->distribution({{"000000000000012", "procCTe_v4.00.xsd", cancelado}}, "000000000000012",
                          "000000000000012");
  exec("create exception ex_dist_cte_teste 'gravação recusada'");
  exec("create trigger dist_cte_teste for distribuicaodfe active before insert position 99 as begin "
       "exception ex_dist_cte_teste; end");
  EXPECT_THROW(TControllerFaturamentoCTe::DistribuicaoDFE(), std::exception);
  exec("drop trigger dist_cte_teste");
  exec("drop exception ex_dist_cte_teste");
  EXPECT_EQ(numero("select nunsucte from empresa where cdempresa = 1"), 11);
  EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 1);

  // A second document of the key (cancelled) adds its packet and moves the key.
  authority->distribution({{"000000000000012", "procCTe_v4.00.xsd", cancelado}}, "000000000000012",
                          "000000000000012");
  s->person.clear();
  TControllerFaturamentoCTe::DistribuicaoDFE();
  EXPECT_TRUE(disse("Foram encontrados 0 cte´s."));
  EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 2);
  EXPECT_EQ(numero("select cdstchavedfe from chavedfe where cdempresa = 1 and nuchavenfe = :k", {{"k", chave}}), 2);
  EXPECT_EQ(numero("select nunsucte from empresa where cdempresa = 1"), 12);
}

// An answer with a packet that is no CT-e, or whose key is not one, is refused
// whole, naming the packet's NSU: nothing of it is recorded and the next query
// asks again from the same NSU.
TEST_F(DistribuicaoCte, AnAnswerWithADamagedPacketIsRefusedWholeNamingItsNsu) {
  const std::int32_t cd = cte(175);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string proc = coluna(cd, "dsxml");
  std::string curta = proc;
  for (std::size_t p; (p = curta.find(chave)) != std::string::npos;) curta.replace(p, 44, "3527011234");
  const struct {
    const char* nome;
    std::string xml;
  } casos[] = {{"truncated", "<cteProc versao=\"4.00\"><CTe>sem fim"}, {"a key of ten digits", curta}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    authority->distribution({{"000000000000023", "procCTe_v4.00.xsd", proc}, {"000000000000024", "procCTe_v4.00.xsd", c.xml}},
                            "000000000000024", "000000000000024");
    s->person.clear();
    std::string erro;
    try {
      TControllerFaturamentoCTe::DistribuicaoDFE();
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find("000000000000024"), std::string::npos) << erro;
    EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1"), 0);
    EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 0);
    EXPECT_EQ(numero("select nunsucte from empresa where cdempresa = 1"), 0);
  }
}
}  // namespace
}  // namespace orvane::transporttest
