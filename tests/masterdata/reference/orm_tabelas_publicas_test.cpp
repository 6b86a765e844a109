// The complete public tables every new database receives (CFOP, countries, banks),
// read through the session's lists and the rules that use them, and how the
// loader writes them.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "database/schema.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/tabelas.h"
#include "session/reference/orm/uf.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "platform/db/dataset.h"
#include "tests/masterdata/tabelas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using namespace orvane::masterdata;
using orvane::persistence::TGetSQL;

class TabelasPublicasTest : public orvane::tabelastest::TabelasFixture {
 protected:
  TabelasPublicasTest() : TabelasFixture("publicas") {}
};

TEST_F(TabelasPublicasTest, CfopTableIsTheWholePublishedTable) {
  TcfopList c;
  ASSERT_TRUE(c.Ler("", false));
  EXPECT_EQ(c.Count(), 619);
  // No published code has ended its validity, so every code is active.
  EXPECT_EQ(count("select count(*) from cfop where boativar='S'"), 619);
  // The published return and transport indicators are the return and CT-e switches.
  EXPECT_EQ(count("select count(*) from cfop where bodevolucao='S'"), 105);
  EXPECT_EQ(count("select count(*) from cfop where cdnfefinalidade=4"), 105);
  EXPECT_EQ(count("select count(*) from cfop where bocte='S'"), 23);

  struct Case {
    std::int32_t code;
    const char* name;  // the published title without its final period
    bool devolucao, cte, estoque;
    const char* financeiro;
  } cases[] = {
      {5102,
       "Venda de mercadoria adquirida ou recebida de terceiros, ou qualquer venda de mercadoria efetuada pelo MEI "
       "com exceção das saídas classificadas nos códigos 5.501, 5.502, 5.504 e 5.505",
       false, false, true, "S"},
      {1202,
       "Devolução de venda de mercadoria adquirida ou recebida de terceiros, ou qualquer devolução de mercadoria "
       "efetuada pelo MEI com exceção das classificadas nos códigos 1.503, 1.504, 1.505 e 1.506",
       true, false, true, "N"},
      {5651, "Venda de combustíveis ou lubrificantes de produção do estabelecimento destinados à industrialização "
             "subsequente",
       false, false, true, "S"},
      {5660, "Devolução de compra de combustíveis ou lubrificantes adquiridos para industrialização subsequente", true,
       false, true, "N"},
      {6360, "Prestação de serviço de transporte a contribuinte substituto em relação ao serviço de transporte", false,
       true, false, "S"},
      {7127, "Venda de produção do estabelecimento sob o regime de \"drawback\"", false, false, true, "S"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    ASSERT_GE(c.indice(k.code), 0);
    EXPECT_EQ(c.Nome(k.code), k.name);
    EXPECT_EQ(c.bodevolucao(k.code), k.devolucao);
    EXPECT_EQ(c.cdnfefinalidade(k.code), k.devolucao ? 4 : 1);
    EXPECT_EQ(c.bocte(k.code), k.cte);
    EXPECT_EQ(c.boestoque(k.code), k.estoque);
    EXPECT_EQ(c.bogerafinanceiro(k.code), k.financeiro);
  }
  // The longest published title (307 characters) is kept whole.
  EXPECT_EQ(c.Nome(1931),
            "Lançamento efetuado pelo tomador do serviço de transporte quando a responsabilidade de retenção do "
            "imposto for atribuída ao remetente ou alienante da mercadoria, pelo serviço de transporte realizado por "
            "transportador autônomo ou por transportador não inscrito na unidade da Federação onde iniciado o "
            "serviço");
  EXPECT_EQ(c.Count(), 619);  // every code answered from the loaded list
}

TEST_F(TabelasPublicasTest, CfopChecksOfMasterDataReadTheNewCodes) {
  // The status tables the validators also read belong to modules not built yet.
  if (!orvane::persistence::TInterbase::ExisteTabela("stordproducao"))
    sql("CREATE TABLE stordproducao (cdstordproducao INTEGER NOT NULL PRIMARY KEY, nmstordproducao VARCHAR(100))");
  if (!orvane::persistence::TInterbase::ExisteTabela("storcamento"))
    sql("CREATE TABLE storcamento (cdempresa BIGINT NOT NULL, cdstorcamento INTEGER NOT NULL, "
        "nmstorcamento VARCHAR(100), PRIMARY KEY (cdempresa, cdstorcamento))");
  orvane::persistence::DatabaseValidationSources fontes;
  orvane::persistence::setFieldValidationSources(&fontes);
  db::Dataset item;
  item.defineFields({db::FieldDef::of("cdcfop", db::FieldType::Integer), db::FieldDef::text("nmcfop", 400)});
  item.open();
  item.append();
  auto refused = [&](std::int32_t code) -> std::string {
    item.field("cdcfop").setInteger(code);
    try {
      orvane::persistence::ValidarCFOPNota(item, "cdcfop");
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  };
  EXPECT_EQ(refused(5651), "");
  EXPECT_EQ(refused(6360), "CFOP 6360 está configurado para emissão de CTE.");
  EXPECT_EQ(refused(4444), "CFOP 4444 inexistente.");
  // A code whose validity ends is switched off and refused as any inactive code.
  sql("UPDATE CFOP SET BOATIVAR='N' WHERE CDCFOP=5651");
  fontes.reload();
  EXPECT_EQ(refused(5651), "CFOP está desativado.\rSelecione outro para poder continuar.");
  orvane::persistence::setFieldValidationSources(nullptr);
}

TEST_F(TabelasPublicasTest, CountriesAreTheWholeNfeTable) {
  TpaisList p;
  ASSERT_TRUE(p.Ler("", false));
  EXPECT_EQ(p.Count(), 254);
  struct Case {
    std::int32_t code;
    const char* name;
  } cases[] = {
      {1058, "BRASIL"},
      {132, "AFEGANISTAO"},             // 0132: the leading zero is not part of the number
      {175, "ALBANIA, REPUBLICA  DA"},  // spacing as published
      {7600, "SUDÃO DO SUL"},
      {2496, "ESTADOS UNIDOS"},
  };
  for (const Case& k : cases) EXPECT_EQ(p.Nome(k.code), k.name) << k.code;
  // The five codes closed in 2018 stay beside their successors, so documents of
  // either time find their country.
  struct Sucessor {
    std::int32_t antigo, novo;
  } sucessores[] = {{200, 2003}, {1504, 3212}, {1508, 3930}, {3599, 990}, {4885, 4898}};
  for (const Sucessor& k : sucessores) {
    EXPECT_TRUE(p.CodigoExiste(k.antigo)) << k.antigo;
    EXPECT_TRUE(p.CodigoExiste(k.novo)) << k.novo;
  }
  EXPECT_EQ(p.Nome(200), "CURACAO");
  EXPECT_EQ(p.Nome(2003), "CURACAO");
  EXPECT_EQ(p.Nome(3599), "BONAIRE");
  // Codes the table marks as excluded are not listed.
  for (std::int32_t excluido : {477, 1511, 3964, 4235, 4525, 4901, 8737})
    EXPECT_FALSE(p.CodigoExiste(excluido)) << excluido;
}

TEST_F(TabelasPublicasTest, BanksAreTheCentralBanksList) {
  TbancoList b;
  ASSERT_TRUE(b.Ler("", false));
  EXPECT_EQ(b.Count(), 463);
  EXPECT_EQ(count("select count(*) from banco where nudiasdtjuros=1"), 463);
  struct Case {
    std::int32_t code;
    const char* name;
    const char* shortName;
  } cases[] = {
      {1, "BANCO DO BRASIL S.A.", "BCO DO BRASIL S.A."},  // compe 001
      {37, "BANCO DO ESTADO DO PARÁ S.A.", "BCO DO EST. DO PA S.A."},
      {341, "ITAÚ UNIBANCO S.A.", "ITAÚ UNIBANCO S.A."},
      {7, "BANCO NACIONAL DE DESENVOLVIMENTO ECONOMICO E SOCIAL", "BNDES"},  // outside the clearing
      {543,
       "COOPERATIVA DE ECONOMIA E CRÉDITO MÚTUO DOS ELETRICITÁRIOS E DOS TRABALHADORES DAS EMPRESAS DO SETOR DE "
       "ENERGIA - COOPCRECE",
       "COOPCRECE"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    EXPECT_TRUE(b.Existe(k.code));
    EXPECT_EQ(TGetSQL::getStr("select nmbanco from banco where cdbanco=:c", {{"c", k.code}}), k.name);
    EXPECT_EQ(TGetSQL::getStr("select nmreduzido from banco where cdbanco=:c", {{"c", k.code}}), k.shortName);
    EXPECT_EQ(b.nudiasdtjuros(k.code), 1);
  }
  EXPECT_FALSE(b.Existe(999));
  EXPECT_EQ(b.nudiasdtjuros(999), 0);
}

TEST_F(TabelasPublicasTest, EachTableLoadsInOneTransactionOrNotAtAll) {
  using orvane::database::SchemaData;
  sql("DELETE FROM CFOP; DELETE FROM PAIS; DELETE FROM BANCO;");
  const std::string next = "select mon$next_transaction from mon$database";
  const std::int64_t before = count(next);
  int loaded = 0;
  for (const SchemaData& d : orvane::database::schemaData())
    if (d.table == "cfop" || d.table == "pais" || d.table == "banco") {
      orvane::database::loadData(s.confire(), d);
      ++loaded;
    }
  ASSERT_EQ(loaded, 3);
  // One transaction per table (and the counter's own reads), not one per row.
  EXPECT_LE(count(next) - before, 3 + 3);
  EXPECT_EQ(count("select count(*) from cfop"), 619);
  EXPECT_EQ(count("select count(*) from pais"), 254);
  EXPECT_EQ(count("select count(*) from banco"), 463);

  // A refused row leaves nothing of its table's text behind.
  const SchemaData repetido{"04_masterdata.sql", "pais", "cdpais;nmpais\n9999;NOVO\n1058;BRASIL\n"};
  try {
    orvane::database::loadData(s.confire(), repetido);
    ADD_FAILURE() << "the repeated code was accepted";
  } catch (const db::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("Dados da tabela pais, linha 3"), std::string::npos) << e.what();
  }
  EXPECT_EQ(count("select count(*) from pais where cdpais=9999"), 0);
  EXPECT_EQ(count("select count(*) from pais"), 254);
}

}  // namespace
