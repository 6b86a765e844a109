// The payables of a goods receipt against a database copy (instalments,
// numbering, due dates, the regeneration refused once a payable is settled)
// and the document checks the save paths run.
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "receipts/entries/orm/tpfrete.h"
#include "tests/receipts/entries/fixture.h"
#include "tests/support/testsession.h"

namespace orvane::receiptstest {
namespace {

using core::Date;

// Runs the payables and the document checks of a receipt against the session's database. Each test
// builds an entry in memory with `entrada`, inserts with plain SQL the rows the checks look up,
// calls one method of the entry and compares the result or the refusal's text. Terms have to be
// inserted before payables are generated from them. The tests reuse the same codes, such as terms
// 1 and supplier 7, so they count on starting without the rows of another test.
class AutpagtoTest : public CompraTest {
 protected:
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  // Terms `cd` with day rows of `dias`, `nuparcela` instalments and `nudias`
  // days after the end of a month.
  void condpagto(std::int32_t cd, std::vector<int> dias, int nuparcela = 0, int nudias = 0) {
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, nuparcela, nudias) values (1, :c, 'X', :p, :d)",
         {{"c", cd}, {"p", nuparcela}, {"d", nudias}});
    // The row key is `cd * 100 + d`: terms 1 with day 30 gives 130. Days must stay below 100 and
    // not repeat within one terms code, since day 130 of terms 1 and day 30 of terms 2 would both
    // give 230.
    for (int d : dias)
      exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, :i, :c, :d)",
           {{"i", cd * 100 + d}, {"c", cd}, {"d", d}});
  }
  // An entry of supplier 7 issued on 2026-03-02, net 100.00, on terms `cd`.
  TEntrada entrada(std::int32_t cd) {
    TEntrada e;
    e.cdempresa = 1;
    // Nothing is stored here; the entry exists in memory only. The non-zero code is what lets
    // `GerarAutpagtoTela` take it as already saved.
    e.cdentrada = 501;
    e.nuentrada = "775";
    e.cdfornecedor = 7;
    e.cdcondpagto = cd;
    e.dtemissao = Date::fromCivil(2026, 3, 2);
    e.dtsaida = Date::fromCivil(2026, 3, 4);
    // Total and net start equal, but they play different parts: the net is what gets split into
    // instalments, the total is what the zero-document refusal looks at. The tests change one at a
    // time to tell them apart.
    e.vltotal = e.vlliquido = C("100");
    e.cdplconta = 3;
    e.nuplconta = "2.01";
    return e;
  }
  testkit::TestSession s{"entrada_autpagto"};
};

TEST_F(AutpagtoTest, TermsSplitTheNetValueToTheCentNumberedInTheCompanyStyle) {
  condpagto(1, {30, 60, 90});
  struct Caso {
    int estilo;
    const char* sufixos[3];
  };
  // The four numbering styles for three instalments: letter, number, letter with the last letter,
  // number with the count. Style 3 turns the second payable of 775 into 775/B-C, style 4 into
  // 775/2-3.
  for (const Caso& c : {Caso{1, {"/A", "/B", "/C"}}, Caso{2, {"/1", "/2", "/3"}}, Caso{3, {"/A-C", "/B-C", "/C-C"}},
                        Caso{4, {"/1-3", "/2-3", "/3-3"}}}) {
    // The style belongs to the company, not to the entry, so it has to be set before the payables
    // are generated.
    empresa.tpsequencianuautpagto = c.estilo;
    TEntrada e = entrada(1);
    e.GerarAutpagto();
    ASSERT_EQ(e.autpagto.Count(), 3);
    // 100.00 over three is 33.33 each, leaving 0.01, which goes to the last instalment so that the
    // sum is 100.00 again.
    const char* valores[] = {"33.33", "33.33", "33.34"};
    for (int i = 0; i < 3; ++i) {
      const finance::TAutPagto& a = e.autpagto[i];
      EXPECT_EQ(a.vlautpagto, C(valores[i])) << c.estilo << " " << i;
      EXPECT_EQ(a.vlsaldo, a.vlautpagto);
      EXPECT_EQ(a.dsparcela, std::to_string(i + 1) + "/3");
      EXPECT_EQ(a.nuautpagto, std::string("775") + c.sufixos[i]);
      EXPECT_EQ(a.cdstautpagto, 1);
      // The payable's entry date comes from `dtsaida`, 4 March, while its due date counts from the
      // issue date.
      EXPECT_EQ(a.dtentrada, e.dtsaida);
      EXPECT_EQ(a.nuplconta, "2.01");
    }
    // 30 days from the issue on 2 March is 1 April; counting from `dtsaida` would give 3 April.
    EXPECT_EQ(e.autpagto[0].dtvencimento, Date::fromCivil(2026, 4, 1));
  }
  // An instalment count overrides the day rows; days after the end of a month
  // put each instalment on that day of the next month.
  condpagto(2, {30, 60, 90}, 2);
  TEntrada dois = entrada(2);
  dois.GerarAutpagto();
  ASSERT_EQ(dois.autpagto.Count(), 2);
  EXPECT_EQ(dois.autpagto[0].dsparcela, "1/2");
  EXPECT_EQ(dois.autpagto[1].dsparcela, "2/2");
  // With no day rows, the count of 2 and day 10 are enough: an issue in March gives 10 April and
  // 10 May.
  condpagto(3, {}, 2, 10);
  TEntrada dez = entrada(3);
  dez.GerarAutpagto();
  ASSERT_EQ(dez.autpagto.Count(), 2);
  EXPECT_EQ(dez.autpagto[0].dtvencimento, Date::fromCivil(2026, 4, 10));
  EXPECT_EQ(dez.autpagto[1].dtvencimento, Date::fromCivil(2026, 5, 10));
  // No supplier: refused; no terms: no payables.
  TEntrada sem = entrada(1);
  sem.cdfornecedor = 0;
  // `recusa` gives the text of the refusal raised by the call, and an empty string when the call
  // goes through, which is how the accepted cases are written further down.
  EXPECT_EQ(recusa([&] { sem.GerarAutpagto(); }), "Não é possível gerar contas a pagar sem informar o fornecedor.");
  TEntrada vista = entrada(0);
  vista.GerarAutpagto();
  EXPECT_TRUE(vista.autpagto.empty());
  // Generating without terms is not an error in itself; it is this separate check that makes the
  // terms mandatory.
  EXPECT_EQ(recusa([&] { vista.ConsistirCondpagto(); }), "Condição de pagamento é um campo obrigatório.");
}

TEST_F(AutpagtoTest, RegeneratingReplacesTheStoredPayablesUnlessOneIsSettled) {
  condpagto(1, {30, 60});
  // Reads the table rather than `e.autpagto`, so it shows what was really stored. The inner select
  // fixes the order before `list` joins the rows into one text. No numbering style is set in this
  // test, and both numbers are expected as plain 775.
  auto guardados = [&] {
    return persistence::TGetSQL::getStr(
        "select list(vlautpagto || ':' || nuautpagto, ' ') from (select vlautpagto, nuautpagto from autpagto "
        "where cdentrada=501 order by cdautpagto)");
  };
  TEntrada e = entrada(1);
  ASSERT_TRUE(e.GerarAutpagtoTela());
  EXPECT_EQ(guardados(), "50.0000:775 50.0000:775");
  // Only the net changes; the total stays at 100. Two rows of 40 then show both that the net is
  // split and that the earlier rows were replaced, not added to.
  e.vlliquido = C("80");
  ASSERT_TRUE(e.GerarAutpagtoTela());
  EXPECT_EQ(guardados(), "40.0000:775 40.0000:775");

  // A payment of the first payable: the stored payables stay as they are.
  finance::TBaixa b;
  // The code is taken after the second generation, so that the payment refers to a payable now in
  // the table.
  b.cdautpagto = e.autpagto[0].cdautpagto;
  // 10 of 40 is only part of the payable, and that is already enough to block the regeneration.
  b.vlbaixa = b.vlliquido = C("10");
  b.dtbaixa = b.dtapuracao = Date::fromCivil(2026, 3, 10);
  finance::BalanceService::emTransacao([&](finance::BalanceService& sv) { sv.incluirBaixa(b); });
  EXPECT_TRUE(TEntrada::Existebaixaautpagto(501));
  e.vlliquido = C("70");
  // A settled payable is reported by a false result, not by a refusal with a message, so callers
  // have to look at the return value. The new net of 70 does not reach the table.
  EXPECT_FALSE(e.GerarAutpagtoTela());
  EXPECT_EQ(guardados(), "40.0000:775 40.0000:775");

  // Terms with instalments over a zero document are refused.
  TEntrada zero = entrada(1);
  // Another code than 501, whose payment would already stop the generation, so that the zero total
  // is what gets refused. The net is still 100 here.
  zero.cdentrada = 502;
  zero.vltotal = C("0");
  EXPECT_EQ(recusa([&] { zero.GerarAutpagtoTela(); }),
            "Condição de Pagamento possui parcelas mas o valor da nota está zerado.\r"
            "É necessário valor da nota para gerar o contas a pagar.");

  // An entry not stored yet has no payables of its own to replace.
  TEntrada sem = entrada(1);
  sem.cdentrada = 0;
  EXPECT_EQ(recusa([&] { sem.GerarAutpagtoTela(); }), "A compra precisa ser gravada antes de gerar o contas a pagar.");

  // Payables put in by another path are numbered and completed.
  TEntrada outra = entrada(1);
  outra.autpagto.New();
  // The first payable is left blank and the second has its own account. `AtribuirAutPagto` fills
  // in the entry's account 3 only where none was given, so 9 survives.
  outra.autpagto.New()->cdplconta = 9;
  outra.AtribuirAutPagto();
  EXPECT_EQ(outra.autpagto[0].dsparcela, "1/2");
  EXPECT_EQ(outra.autpagto[0].cdplconta, 3);
  EXPECT_EQ(outra.autpagto[1].cdplconta, 9);
  EXPECT_NE(outra.autpagto[0].cdautpagto, outra.autpagto[1].cdautpagto);
  // The accounts of the payables must be on the items.
  TITentrada& it = item(outra, 1, 10);
  it.cdplconta = 3;
  outra.autpagto[1].nuplconta = "9.9";
  outra.autpagto[1].nuautpagto = "775/2";
  EXPECT_EQ(recusa([&] { outra.CheckPlcontaItentradaAutpagto(); }),
            "Plano de contas 9.9 do contas a pagar 775/2 não está nos itens da compra.");
  // Once the item moves to 9, the first payable has to move too, as its account 3 would no longer
  // be on any item.
  it.cdplconta = 9;
  outra.autpagto[0].cdplconta = 9;
  EXPECT_EQ(recusa([&] { outra.CheckPlcontaItentradaAutpagto(); }), "");
}

TEST_F(AutpagtoTest, TheAccessKeyIsCheckedAgainstTheIssuerAndTheDocument) {
  fiscal::TDocfiscalicms* nfe = fiscal::listasFiscais().DocFiscalICMS.New();
  nfe->nudocfiscalicms = "55";
  // This flag makes the key mandatory for model 55, hence the refusal of the empty key below.
  nfe->bonuchavenfe = "S";
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cduf, nucnpj) values "
       "(1, 7, 'ACME', 35, '11.222.333/0001-81')");
  TEntrada e = entrada(0);
  e.tpentrada.tpforncliente = "F";
  e.nudocfiscalicms = "55";
  e.nuserie = "1";
  e.nuentrada = "775";
  // The checks compare positions 1 and 2 (35) with the issuer's state, 23 to 25 (001) with the
  // series and 26 to 34 (000000775) with the number. The values set on the entry above agree with
  // all three.
  const std::string chave = "35260311222333000181550010000007751000000010";
  struct Caso {
    std::string chave, serie, numero, st, erro;
  };
  const std::string inval = "Nº da Chave Eletrônica inválido.\r";
  // Dots do not count towards the 44 digits, so the first row passes. Series and number are padded
  // with zeros before they are compared: 2 becomes 002 and 776 becomes 000000776.
  for (const Caso& c : std::vector<Caso>{
           {"3526.0311.2223.3300.0181.5500.1000.0007.7510.0000.0010", "1", "775", "00", ""},
           {chave.substr(0, 43), "1", "775", "00", "Tamanho do Número da Chave Eletrônica está menor que 44 dígitos."},
           {chave + "1", "1", "775", "00", "Tamanho do Número da Chave Eletrônica está maior que 44 dígitos."},
           {"", "1", "775", "00", "Número da chave eletrônica é um campo obrigatório."},
           {"41" + chave.substr(2), "1", "775", "00",
            inval + "O código da UF do emitente (35) não confere com a posição 1 e 2 (41)."},
           {chave, "2", "775", "00", inval + "A série (002) da nota não confere com a posição 23 até a 25 (001)."},
           {chave, "1", "776", "00",
            inval + "O número (000000776) da nota não confere com a posição 26 até a 34 (000000775)."},
           // A document under a special regime is checked for its length only.
           {chave, "2", "776", "08", ""},
       }) {
    e.nuchavenfe = c.chave;
    e.nuserie = c.serie;
    e.nuentrada = c.numero;
    e.nustdocumento = c.st;
    EXPECT_EQ(recusa([&] { e.checknuchavenfe(); }), c.erro) << c.chave;
  }
  // The last row skipped the comparison, but its key is kept as given.
  EXPECT_EQ(e.nuchavenfe, chave);
  // A model without a key has it cleared.
  e.nudocfiscalicms = "01";
  e.checknuchavenfe();
  EXPECT_EQ(e.nuchavenfe, "");
}

TEST_F(AutpagtoTest, SeriesTransportAndIcmsStChecksSayWhatIsWrong) {
  TEntrada e = entrada(0);
  struct Caso {
    const char *modelo, *serie, *erro;
  };
  // The series and the model restrict each other. U and B are accepted only with certain models,
  // and models 07 and 08 accept only U or B, so an empty series on 07 gets that message and not
  // the general one for a missing series. Model 06 may go without a series.
  for (const Caso& c : {
           Caso{"55", "A", "Série A é inválida.\rAltere a série para poder continuar."},
           Caso{"55", "U",
                "Série U só deverá ser usado para Doc Fiscal ICMS 22, 21, 08, 07 ou 06.\r"
                "Altere o Doc Fiscal ICMS para continuar."},
           Caso{"21", "B",
                "Série B só deverá ser usado para Doc Fiscal ICMS 22, 08 ou 07.\r"
                "Altere o Doc Fiscal ICMS para continuar."},
           Caso{"08", "1",
                "Doc Fiscal ICMS 08 (Conhecimento de Transporte) só deverá ser usado para Série U ou B.\r"
                "Altere a Série para continuar."},
           Caso{"07", "", "Doc Fiscal ICMS 07 só deverá ser usado para Série U ou B.\rAltere a Série para continuar."},
           Caso{"55", "", "Série é um campo obrigatório."},
           Caso{"06", "", ""},
           Caso{"08", "U", ""},
           Caso{"22", "B", ""},
       }) {
    e.nudocfiscalicms = c.modelo;
    e.nuserie = c.serie;
    EXPECT_EQ(recusa([&] { e.consistirserieu(); }), c.erro) << c.modelo << " " << c.serie;
  }

  // ICMS-ST: the pair, and the items' sum against the header.
  e.vlicmssubtrib = C("10");
  EXPECT_EQ(recusa([&] { e.consistiricmssubtrib(); }),
            "Valor da Base do ICMS de Substituição Tributária obrigatório\r"
            "quando o valor do ICMS Substituição Tributária estiver preenchido.");
  // There are no items yet, so their sum is zero and the message speaks of a missing spread; a sum
  // that is not zero but differs gets the message with both amounts instead.
  EXPECT_EQ(recusa([&] { e.checkRateioSubTribItem(); }),
            "Valor ICMS Substituição Tributária não foi rateado nos itens.\r"
            "Verifique se o cfop dos itens é de substituiçao tributária.");
  e.vlicmssubtrib = C("1234.5");
  item(e, 1, 10).vlicmssubtrib = C("1000");
  EXPECT_EQ(recusa([&] { e.checkRateioSubTribItem(); }),
            "Soma dos valores do ICMS Substituição Tributária dos itens (1.000,00)\r"
            "não confere com o valor da nota (1.234,50).\r"
            "Verifique se o cfop dos itens é de substituiçao tributária e os valores de cada item.");
  // With this flag the items rule: the same difference is no longer refused, and the header drops
  // from 1234.50 to the items' 1000.00.
  e.boicmsstitem = "S";
  e.checkRateioSubTribItem();
  EXPECT_EQ(e.vlicmssubtrib, C("1000"));

  // Transport documents.
  receipts::Ttpfrete* f = receipts::listaTpfrete().New();
  f->cdtpfrete = "9";
  f->nmtpfrete = "SEM FRETE";
  f->bocte = "N";
  e.nudocfiscalicms = "57";
  EXPECT_EQ(recusa([&] { e.CheckCTETPFRETE(); }), "Tipo de Frete é um campo obrigatório para CTE.");
  // A filled type is not enough: type 9 has `bocte` at N, so it is refused by its name.
  e.cdtpfrete = "9";
  EXPECT_EQ(recusa([&] { e.CheckCTETPFRETE(); }), "Tipo Frete SEM FRETE não permitido para CTE.");
  e.nudocfiscalicms = "67";
  EXPECT_EQ(recusa([&] { e.CheckCTEMunicipio(); }), "Município de início é um campo obrigatório para CTE.");
  // The start is checked before the end, so the second message shows only once the start is
  // filled.
  e.cdmunicipioinicio = 3550308;
  EXPECT_EQ(recusa([&] { e.CheckCTEMunicipio(); }), "Município de término é um campo obrigatório para CTE.");
  // The freight type was added to a list outside the entry, so it is taken out again after use.
  receipts::listaTpfrete().Clear();

  // The electricity utility's bills go as model 06 or 66.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nucnpj) values (1, 7, 'LUZ', "
       "'11.222.333/0001-81')");
  e.nudocfiscalicms = "55";
  EXPECT_EQ(recusa([&] { e.CheckDocFiscalFornecedorEnergia(); }), "");
  // The supplier has the number with punctuation and the company without; they still match. Until
  // the company names a utility, model 55 passes for this same supplier.
  exec("update empresa set nucnpjfornecedorenergia='11222333000181' where cdempresa=1");
  EXPECT_EQ(recusa([&] { e.CheckDocFiscalFornecedorEnergia(); }),
            "Para o fornecedor de energia elétrica o modelo do documento fiscal de ICMS deve ser 06.");
  e.nudocfiscalicms = "66";
  EXPECT_EQ(recusa([&] { e.CheckDocFiscalFornecedorEnergia(); }), "");
}

}  // namespace
}  // namespace orvane::receiptstest
