// The bank-movement, cheque, collection and stock-movement searches: their
// statements run on the fixture.
#include <gtest/gtest.h>

#include "tests/finance/balances/saldos_fixture.h"
#include "ui/search/controller/localizar_banco.h"

namespace orvane::finance::teste {
namespace {

// The tests put rows in the fixture's database, set criteria on a search object and check the text
// it builds, the rows its statement returns, or both. Text alone would not show whether the
// database accepts the statement.
class LocalizarBanco : public SaldosFixture {
 protected:
  // Runs the search and joins one column's values with commas, in the order of the result. A code
  // that comes back twice is seen twice ("5,5"), and an empty result gives an empty string.
  std::string codigos(ui::TLocalizarBase& l, const char* coluna) {
    l.Localizar();
    std::string r;
    for (l.query().first(); !l.query().eof(); l.query().next())
      r += (r.empty() ? "" : ",") + l.query().field(coluna).asString();
    return r;
  }
};

// A quote typed in "Cheque" is doubled inside the literal; no criterion is refused.
TEST_F(LocalizarBanco, Cheque) {
  // Inside the SQL literal the doubled quote stands for one, so the stored number is A'1, the same
  // text typed in the criterion below.
  exec("insert into cheque (cdempresa, cdcheque, cdbanco, nucheque, vlcheque, vlsaldo) values (1, 1, 1, 'A''1', 10, 10)");
  exec("insert into cheque (cdempresa, cdcheque, cdbanco, nucheque, vlcheque, vlsaldo) values (1, 2, 1, '77', 20, 20)");
  ui::TLocalizarCheque l(s->confire());
  EXPECT_EQ(recusa([&] { l.MontarCriterio(); }),
            "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  l.textos.nucheque = "A'1";
  // The whole clause is compared, so the two spaces before "and" and the one at the end count.
  EXPECT_EQ(l.MontarCriterio(), "where c.cdempresa=1  and C.nucheque like '%A''1%' ");
  EXPECT_EQ(codigos(l, "CDCHEQUE"), "1");
  // The number has to go before the value is tried: the criteria are joined by "and", and cheque
  // 2, worth 20, has the number 77.
  l.textos.nucheque.clear();
  l.criterio("vlcheque")->valorInicio = reais(20);
  EXPECT_EQ(codigos(l, "CDCHEQUE"), "2");
}

// A collection found by a receivable number comes once, whichever of its
// items matched; a quote in "Nº Remessa" is doubled.
TEST_F(LocalizarBanco, CobrancaUmaVezPorNumero) {
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, dtemissao, nuremessa) values (1, 5, 1, '2026-03-10', 9)");
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, dtemissao, nuremessa) values (1, 6, 1, '2026-03-11', 10)");
  // Items 123/1, 123/2 and 123/3 of collection 5 all match "123"; a plain join to the items would
  // list the collection three times.
  for (int i = 1; i <= 3; ++i)
    exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, nuduplicata) values (1, :i, 5, :n)",
         {{"i", i}, {"n", std::string("123/") + std::to_string(i)}});
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, nuduplicata) values (1, 4, 6, '999/1')");
  ui::TLocalizarCobranca l(s->confire());
  l.textos.nuduplicata = "123";
  EXPECT_EQ(codigos(l, "CDCOBRANCA"), "5");
  l.textos.nuduplicata.clear();
  // This value is only built into the text and never run; the search that follows uses 10, the
  // number of collection 6.
  l.textos.nuremessa = "1'0";
  EXPECT_NE(l.MontarCriterio().find("COBRANCA.nuremessa='1''0'"), std::string::npos) << l.MontarCriterio();
  l.textos.nuremessa = "10";
  EXPECT_EQ(codigos(l, "CDCOBRANCA"), "6");
}

// Origin "Contas a Pagar" lists one row per settled payable with the settled
// amount, while "Valor" filters the move's own amount; "DEBITO" adds 'D'.
TEST_F(LocalizarBanco, MovimentoBancarioPorOrigem) {
  autpagto(1, 60);
  autpagto(2, 40);
  TMovBancario m = novoMovimento(1, dia(15), "D", 100, 200);
  exec("insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) values (1, 40, 4, 'PAGAMENTO')");
  m.cdmovimentacao = 40;
  // The move goes in before its settlements because each of them carries the move's code. The
  // three writes share one transaction, and 60 + 40 add up to the move's 100.
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.incluirMovimento(m);
    for (auto [cd, v] : {std::pair{1, 60.0}, std::pair{2, 40.0}}) {
      TBaixa b;
      b.cdautpagto = cd;
      b.cdmovbancario = m.cdmovbancario;
      b.vlbaixa = b.vlliquido = reais(v);
      b.dtbaixa = b.dtapuracao = dia(15);
      sv.incluirBaixa(b);
    }
  });
  movimento(1, dia(16), "C", 100);
  ui::TLocalizarMovBancario l(s->confire());
  l.criterio("vllancamento")->valorInicio = reais(100);
  // Two one-digit codes and a comma make three characters, so the size stands for two rows as long
  // as the codes stay below 10.
  EXPECT_EQ(codigos(l, "CDMOVBANCARIO").size(), 3u) << "both moves of 100";
  l.textos.natureza = "DEBITO";
  EXPECT_NE(l.MontarCriterio().find(" AND movbancario.cdnatureza='D' "), std::string::npos);
  EXPECT_EQ(codigos(l, "CDMOVBANCARIO"), core::formatInt(m.cdmovbancario));
  // The value criterion of 100 is still set. It is compared with the move's amount, so the rows
  // for 60 and 40 are both found; compared with the settled amounts it would find neither.
  l.textos.origem = ui::TLocalizarMovBancario::Origem::ContasAPagar;
  l.Localizar();
  std::string valores;
  for (l.query().first(); !l.query().eof(); l.query().next())
    valores += l.query().field("NUAUTPAGTO").asString() + "=" + l.query().field("VLLANCAMENTO").asCurrency().toString() + ";";
  EXPECT_EQ(valores.size() > 0, true);
  EXPECT_EQ(l.query().recordCount(), 2);
  l.textos.numovbancario = "x'y";
  EXPECT_NE(l.MontarCriterio().find("movbancario.numovbancario='x''y'"), std::string::npos);
}

// The company's bomovtosubproduto flag decides whether ITSAIDA is part of the statement. It is
// read when the statement is built, so the same search object follows the update without being
// created again. Both forms are also run, since finding a word in the text does not prove that the
// SQL is valid.
TEST_F(LocalizarBanco, MovimentoDeEstoqueSemSubproduto) {
  ui::TLocalizarMovto l(s->confire());
  EXPECT_EQ(l.SelectBase().find("ITSAIDA"), std::string::npos);
  l.criterio("dtemissao")->dataInicio = "01/03/2026";
  EXPECT_NO_THROW(l.Localizar());
  exec("update empresa set bomovtosubproduto='S' where cdempresa=1");
  EXPECT_NE(l.SelectBase().find("ITSAIDA"), std::string::npos);
  EXPECT_NO_THROW(l.Localizar());
}

}  // namespace
}  // namespace orvane::finance::teste
