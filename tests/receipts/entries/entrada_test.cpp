// The goods receipt against a real database copy: a receipt and its items
// written with every kind of column (flags, dates, a time, long texts, money,
// rates) read back whole with its type, and recalculated from what was read.
#include <tuple>
#include <vector>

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

// The repair of the stored items' untaxed ICMS base: the base before any
// reduction comes again from the item's value and shares, with the IPI when
// its entry puts it in the base and its entry's rounding, and the untaxed part
// is what the stored base leaves of it; an item without a rate, or of a type
// without ICMS, keeps neither. Each item is written at once, one progress step
// each; the stored base and value stay.
TEST_F(CompraTest, TheStoredUntaxedIcmsBaseIsWorkedOutAgainItemByItem) {
  testkit::TestSession s("entrada_icms_reparo");
  platform::db::Connection& c = s.confire();
  c.execute("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, boicms) values (1, 9811, 'COM ICMS', 'S')");
  c.execute("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, boicms) values (1, 9812, 'SEM ICMS', 'N')");
  for (auto [cd, tipo, ipi, arredondar] : {std::tuple{9811, 9811, "S", "N"}, std::tuple{9812, 9812, "S", "N"},
                                           std::tuple{9813, 9811, "N", "S"}})
    c.execute("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, boipibcicms, boarredondar) values "
              "(1, :c, :c, :t, :i, :a)",
              {{"c", cd}, {"t", tipo}, {"i", std::string(ipi)}, {"a", std::string(arredondar)}});
  struct Caso {
    const char* caso;
    int cditentrada, cdentrada;
    const char *vltotal, *vlipi;
    double alicms;
    const char *vlbaseicms, *original, *ntributavel;
  };
  const std::vector<Caso> casos = {
      {"IPI na base, base reduzida", 1, 9811, "100", "10", 18, "60", "110", "50"},
      {"meio centavo ao par", 2, 9811, "10.125", "0", 18, "10.12", "10.12", "0"},
      {"sem alíquota", 3, 9811, "100", "0", 0, "0", "0", "0"},
      {"tipo sem ICMS", 4, 9812, "100", "0", 18, "100", "0", "0"},
      {"terceira casa, IPI fora", 5, 9813, "10.125", "5", 12, "8", "10.13", "2.13"},
  };
  for (const Caso& k : casos) {
    const bool primeiro = k.cditentrada == 1;
    c.execute("insert into itentrada (cdempresa, cditentrada, cdentrada, qtitem, vltotal, vldesconto, vloutdespesa, "
              "vlseguro, vlfrete, vlipi, alicms, vlbaseicms, vlicms, vlbaseicmsoriginal, vlbaseicmsntributavel) values "
              "(1, :i, :e, 1, :t, :d, :o, :s, :f, :p, :a, :b, 7, 99, 9)",
              {{"i", k.cditentrada}, {"e", k.cdentrada}, {"t", C(k.vltotal)}, {"d", C(primeiro ? "10" : "0")},
               {"o", C(primeiro ? "5" : "0")}, {"s", C(primeiro ? "2" : "0")}, {"f", C(primeiro ? "3" : "0")},
               {"p", C(k.vlipi)}, {"a", k.alicms}, {"b", C(k.vlbaseicms)}});
  }
  receipts::TItEntradaList itens;
  ASSERT_TRUE(itens.LerSql("select * from itentrada where cdempresa=1 order by cditentrada"));
  itens.CalcularImpostoIcmsItem();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    const platform::db::Params p{{"i", k.cditentrada}};
    auto valor = [&](const char* coluna) {
      return persistence::TGetSQL::getCurr(std::string("select ") + coluna +
                                               " from itentrada where cdempresa=1 and cditentrada=:i",
                                           p);
    };
    EXPECT_EQ(valor("vlbaseicmsoriginal"), C(k.original));
    EXPECT_EQ(valor("vlbaseicmsntributavel"), C(k.ntributavel));
    EXPECT_EQ(valor("vlbaseicms"), C(k.vlbaseicms));
    EXPECT_EQ(valor("vlicms"), C("7"));
    EXPECT_EQ(itens.item(k.cditentrada)->vlbaseicmsntributavel, C(k.ntributavel));
  }
  const auto janelas = s.person.progresses();
  ASSERT_EQ(janelas.size(), 1u);
  EXPECT_EQ(janelas[0].updates, static_cast<int>(casos.size()));
  EXPECT_TRUE(janelas[0].closed);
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

  // A process of origin 0 (Sefaz) is stored with its code, not as an empty one.
  receipts::TentradaC111 sefaz;
  sefaz.cdentradac111 = 3;
  sefaz.cdentradaefd0450 = 1;
  sefaz.cdtpc111 = 0;
  sefaz.nuprocesso = "789/2026";
  sefaz.Insert();
  ASSERT_TRUE(vazia.Ler("cdtpc111=0", "", false));
  EXPECT_EQ(vazia[0].nuprocesso, "789/2026");
  EXPECT_EQ(vazia[0].IND_PROC(), 0);
}

}  // namespace
}  // namespace orvane::receiptstest
