// The goods receipt against a real database copy: a receipt and its items
// written with every kind of column (flags, dates, a time, long texts, money,
// rates) read back whole with its type, and recalculated from what was read.
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "tests/receipts/entries/fixture.h"
#include "tests/support/testsession.h"

namespace orvane::receiptstest {
namespace {

TEST_F(CompraTest, AReceiptWithItsItemsAndTypeIsReadBackWhole) {
  testkit::TestSession s("entrada");
  s.confire().execute(
      "insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, boipi, bofrete) values (1, 9801, 'COMPRA', 'S', "
      "'S')");
  {
    TEntrada e;
    e.cdempresa = 1;
    e.cdentrada = 9801;
    e.cdtpentrada = 9801;
    e.nuentrada = "775";
    e.dtentrada = core::Date::fromCivil(2026, 3, 2);
    e.hrentrada = core::Time::fromCivil(14, 30, 0);
    e.boarredondar = "S";
    e.nustdocumento = "00";
    e.dsobservacao = std::string(300, 'x');
    e.vlfrete = C("10");
    e.psbruto = 3;
    e.Insert();
    for (int i = 1; i <= 3; ++i) {
      TITentrada it;
      it.cdempresa = 1;
      it.cditentrada = 98010 + i;
      it.cdentrada = 9801;
      it.cdcfop = 1102;
      it.qtitem = 1;
      it.vlunitario = 100;
      it.vltotal = C("100");
      it.psbruto = 1;
      it.alipi = 10;
      it.nulote = "L" + std::to_string(i);
      it.dtvalidade = core::Date::fromCivil(2027, 1, i);
      it.borecuperaipiespecial = i == 3 ? "S" : "N";
      it.bogerafinanceiro = "S";
      it.vlpisret = C("0.1234");
      it.Insert();
    }
  }
  TEntrada e;
  ASSERT_TRUE(e.LerTudo(9801));
  EXPECT_EQ(e.hrentrada.msOfDay(), core::Time::fromCivil(14, 30, 0).msOfDay());
  EXPECT_EQ(e.dtentrada, core::Date::fromCivil(2026, 3, 2));
  EXPECT_EQ(e.boarredondar, "S");
  EXPECT_EQ(e.dsobservacao.size(), 300u);
  EXPECT_EQ(e.tpentrada.nmtpentrada, "COMPRA");
  ASSERT_EQ(e.itentrada.Count(), 3);
  const TITentrada& c = e.itentrada[2];
  EXPECT_EQ(c.nulote, "L3");
  EXPECT_EQ(c.dtvalidade, core::Date::fromCivil(2027, 1, 3));
  EXPECT_EQ(c.borecuperaipiespecial, "S");
  EXPECT_EQ(c.vlpisret, C("0.1234"));
  // The type read with it decides the freight and the IPI.
  e.Calcular();
  EXPECT_EQ(e.itentrada[0].vlfrete, C("3.33"));
  EXPECT_EQ(e.itentrada[2].vlfrete, C("3.34"));
  EXPECT_EQ(e.vlipi, C("20.66"));
  EXPECT_FALSE(TEntrada().LerTudo(9802));
}

// The notes of the EFD file with their processes and the entries referred to
// come with the entry.
TEST_F(CompraTest, TheNotesProcessesAndReferencedEntriesComeWithTheEntry) {
  testkit::TestSession s("entrada_efd");
  platform::db::Connection& c = s.confire();
  c.execute("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 20, '20')");
  c.execute("insert into entradaefd0450 (cdempresa, cdentradaefd0450, cdentrada, cdefd0450, dscomplemento) values "
            "(1, 1, 20, 3, 'LIMINAR')");
  c.execute("insert into entradac111 (cdempresa, cdentradac111, cdentradaefd0450, cdtpc111, nuprocesso) values "
            "(1, 1, 1, 9, '123/2026')");
  c.execute("insert into entradac111 (cdempresa, cdentradac111, cdentradaefd0450, cdtpc111, nuprocesso) values "
            "(1, 2, 1, 5, '456/2026')");
  c.execute("insert into entradareferenciada (cdempresa, cdentradareferenciada, cdentrada, cdentradaorigem, "
            "nuentradaorigem) values (1, 1, 20, 19, 775)");
  TEntrada e;
  ASSERT_TRUE(e.LerTudo(20));
  ASSERT_EQ(e.entradaefd0450.Count(), 1);
  EXPECT_EQ(e.entradaefd0450[0].dscomplemento, "LIMINAR");
  ASSERT_EQ(e.entradaefd0450[0].entradac111.Count(), 2);
  EXPECT_EQ(e.entradaefd0450[0].entradac111[0].IND_PROC(), 4);
  EXPECT_EQ(e.entradaefd0450[0].entradac111[1].IND_PROC(), 5);
  ASSERT_EQ(e.EntradaReferenciada.Count(), 1);
  EXPECT_EQ(e.EntradaReferenciada[0].nuentradaorigem, 775);
  for (int origem : {0, 1, 2, 3}) {
    receipts::TentradaC111 p;
    p.cdtpc111 = origem;
    EXPECT_EQ(p.IND_PROC(), origem);
  }
  receipts::Tentradac111List vazia;
  EXPECT_FALSE(vazia.Ler("cdtpc111=7", "", false));
  EXPECT_TRUE(vazia.empty());
  EXPECT_TRUE(vazia.Ler("cdentradaefd0450", std::int64_t{1}));
  EXPECT_EQ(vazia.Count(), 2);
}

}  // namespace
}  // namespace orvane::receiptstest
