// Rules of master data that need no database: instalments, company operations,
// tax-code conversions.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "database/schema.h"
#include "session/company/orm/empresa.h"
#include "session/payment/orm/condpagto.h"
#include "masterdata/reference/model/fiscal.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"

namespace {

namespace core = orvane::core;
using namespace orvane::masterdata;

core::Currency money(const char* text) { return core::Currency::parse(text); }
core::Date date(int y, int m, int d) { return core::Date::fromCivil(y, m, d); }

// Adds one day row per number to those already there; clear `itcondpagto` first to replace them.
void dias(TCondpagto& cp, std::vector<int> rows) {
  for (int n : rows) cp.itcondpagto.New()->nudias = n;
}

// The member pointer picks which amount of the instalment is read, `valor` by default, so one
// helper serves the commission and tax shares too.
std::vector<std::string> valores(const TparcelaList& l, core::Currency TParcela::*m = &TParcela::valor) {
  std::vector<std::string> out;
  for (const auto& p : l.items) out.push_back((*p.*m).toString());
  return out;
}

// The same amounts as texts, for comparing with valores().
std::vector<std::string> txt(std::vector<std::string> in) {
  // Parsing and printing again gives the text the same form as `toString`, so the comparison does
  // not depend on how many decimals a test spells out.
  for (auto& s : in) s = money(s.c_str()).toString();
  return in;
}

std::vector<core::Date> vencimentos(const TparcelaList& l) {
  std::vector<core::Date> out;
  for (const auto& p : l.items) out.push_back(p->dtvencimento);
  return out;
}

// ---------------------------------------------------------------- instalments

TEST(GerarParcela, SplitsEveryAmountToTheCentWithTheRestInTheLastInstalment) {
  // The first n-1 instalments take the rounded quotient and the last takes what is left: 100.00 /
  // 3 gives 33.33 twice, then 100.00 - 66.66 = 33.34. With 1.2345 / 2 the first is 0.62 and the
  // rest 0.6145, so the sum stays exact.
  struct Case {
    const char* amount;
    int n;
    std::vector<std::string> expected;
  } cases[] = {
      {"100.00", 3, {"33.3300", "33.3300", "33.3400"}},
      {"10.00", 3, {"3.3300", "3.3300", "3.3400"}},
      {"0.15", 2, {"0.0800", "0.0700"}},   // half of a cent goes to the even cent: 7.5 -> 8
      {"0.25", 2, {"0.1200", "0.1300"}},   // 12.5 -> 12
      // Ties of the decimal quotient, though its binary value lies a hair off
      // the half: 29.5 -> 30, 105.5 -> 106, 106.5 -> 106, a negative as its magnitude.
      {"0.59", 2, {"0.3000", "0.2900"}},
      {"2.11", 2, {"1.0600", "1.0500"}},
      {"2.13", 2, {"1.0600", "1.0700"}},
      {"-2.11", 2, {"-1.0600", "-1.0500"}},
      {"1.2345", 2, {"0.6200", "0.6145"}},  // the extra decimals stay in the last one
      {"7.00", 1, {"7.0000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " / " + std::to_string(c.n));
    TCondpagto cp;
    cp.nuparcela = c.n;
    // A nonzero number of days after month end yields due dates without day rows, so the count
    // comes from `nuparcela` alone.
    cp.nudias = 1;
    TRecParcela r;
    r.dtemissao = date(2025, 1, 15);
    // The six amounts start equal, so one expected list serves them; a share that was left out or
    // rounded differently shows up in the loop below.
    r.valor = r.vlcomissao = r.vlbasepis = r.vlbasecofins = r.vlpis = r.vlcofins = money(c.amount);
    cp.GerarParcela(r);
    // Fatal on purpose: the comparisons below mean little if the number of instalments is wrong.
    ASSERT_EQ(cp.parcela.Count(), c.n);
    EXPECT_EQ(cp.parcela.nuparcela, c.n);
    for (auto m : {&TParcela::valor, &TParcela::vlcomissao, &TParcela::vlbasepis, &TParcela::vlbasecofins,
                   &TParcela::vlpis, &TParcela::vlcofins})
      EXPECT_EQ(valores(cp.parcela, m), txt(c.expected));
  }
}

TEST(GerarParcela, DueDatesFromDayRowsOrDaysAfterMonthEnd) {
  {
    TCondpagto cp;
    // `nuparcela` is not set, so the three day rows also give the count. The days run from the
    // issue date: January 10 plus 30 is February 9, plus 60 is March 11.
    dias(cp, {30, 60, 90});
    TRecParcela r;
    r.dtemissao = date(2025, 1, 10);
    r.valor = money("90");
    cp.GerarParcela(r);
    EXPECT_EQ(vencimentos(cp.parcela),
              (std::vector<core::Date>{date(2025, 2, 9), date(2025, 3, 11), date(2025, 4, 10)}));
  }
  // The due day is counted from the end of a month. With 30, February 30 of 2025 becomes March 2,
  // and the next is April 30. With 31, February 31 becomes March 3, April 31 becomes May 1 and
  // June 31 becomes July 1.
  struct Case {
    int nudias;
    std::vector<core::Date> expected;
  } cases[] = {
      {10, {date(2025, 2, 10), date(2025, 3, 10), date(2025, 4, 10)}},
      // Past the end of the following month: carried into the month after, and the
      // next instalment counts from there.
      {30, {date(2025, 3, 2), date(2025, 4, 30), date(2025, 5, 30)}},
      {31, {date(2025, 3, 3), date(2025, 5, 1), date(2025, 7, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nudias);
    TCondpagto cp;
    cp.nudias = c.nudias;
    cp.nuparcela = 3;
    dias(cp, {5, 6, 7});  // ignored: the days after month end decide
    TRecParcela r;
    r.dtemissao = date(2025, 1, 15);
    r.valor = money("30");
    cp.GerarParcela(r);
    EXPECT_EQ(vencimentos(cp.parcela), c.expected);
  }
  {
    // More instalments than day rows: the extra ones take the days of the last row.
    TCondpagto cp;
    // Here the count exceeds the day rows, so `nuparcela` decides how many instalments there are
    // and the single row of 30 days dates the three of them alike.
    cp.nuparcela = 3;
    dias(cp, {30});
    TRecParcela r;
    r.dtemissao = date(2025, 1, 10);
    r.valor = money("90");
    cp.GerarParcela(r);
    EXPECT_EQ(vencimentos(cp.parcela),
              (std::vector<core::Date>{date(2025, 2, 9), date(2025, 2, 9), date(2025, 2, 9)}));
  }
}

TEST(GerarParcela, IcmsStInstalmentComesFirstAndKeepsNoOtherShare) {
  TCondpagto cp;
  dias(cp, {30, 60});
  TRecParcela r;
  r.dtemissao = date(2025, 1, 10);
  // The 50.00 of ICMS-ST set below comes on top of this amount. The two day rows split 200.00 into
  // 100.00 each, and the tax makes a third instalment.
  r.valor = money("200.00");
  r.vlcomissao = money("10.00");
  r.vlpis = money("3.30");
  r.vlicmssubtrib = money("50.00");
  cp.GerarParcela(r);
  ASSERT_EQ(cp.parcela.Count(), 3);
  EXPECT_EQ(valores(cp.parcela), txt({"50.0000", "100.0000", "100.0000"}));
  EXPECT_EQ(valores(cp.parcela, &TParcela::vlcomissao), txt({"0.0000", "5.0000", "5.0000"}));
  EXPECT_EQ(valores(cp.parcela, &TParcela::vlpis), txt({"0.0000", "1.6500", "1.6500"}));
  // The tax instalment shares the first due date, 30 days after issue, and does not use up a day
  // row: the ordinary ones still fall at 30 and 60 days.
  EXPECT_EQ(vencimentos(cp.parcela),
            (std::vector<core::Date>{date(2025, 2, 9), date(2025, 2, 9), date(2025, 3, 11)}));
  EXPECT_EQ(cp.parcela.valor, money("200.00"));  // the totals leave the ICMS-ST out
  // Counts the ordinary instalments, so it is one less than `Count()` when there is ICMS-ST.
  EXPECT_EQ(cp.parcela.nuparcela, 2);
}

TEST(GerarParcela, WithoutInstalmentsAndOnRepeatedCalls) {
  TCondpagto cp;  // "SEM PAGAMENTO": no day rows, no count
  TRecParcela r;
  r.dtemissao = date(2025, 1, 10);
  r.valor = money("100");
  // With neither rows nor a count, the amount of 100 yields no instalment and no error.
  cp.GerarParcela(r);
  EXPECT_EQ(cp.parcela.Count(), 0);
  // The tax is charged even without payment terms: a single instalment of 5 due on the issue date,
  // while the 100 still yields nothing.
  r.vlicmssubtrib = money("5");
  cp.GerarParcela(r);
  ASSERT_EQ(cp.parcela.Count(), 1);
  EXPECT_EQ(cp.parcela[0].valor, money("5"));
  EXPECT_EQ(cp.parcela[0].dtvencimento, r.dtemissao);

  // A second call replaces the first result entirely.
  dias(cp, {0, 30});
  // Resets the amounts but keeps the issue date. Without it the ICMS-ST of 5 would remain and add
  // a third instalment to the two expected.
  r.zerarvalores();
  EXPECT_EQ(r.dtemissao, date(2025, 1, 10));
  r.valor = money("10");
  cp.GerarParcela(r);
  EXPECT_EQ(valores(cp.parcela), txt({"5.0000", "5.0000"}));
  EXPECT_TRUE(cp.isaprazo());
  // Needed because `dias` appends: the 30-day row would otherwise stay and keep the terms
  // deferred. With a single row of 0 days `isaprazo` is false.
  cp.itcondpagto.Clear();
  dias(cp, {0});
  EXPECT_FALSE(cp.isaprazo());
}

// ---------------------------------------------------------------- the company

TEST(Empresa, InstalmentSuffixes) {
  // Type 1 gives the letter of the instalment, 2 its number, 3 and 4 the same with the count after
  // a hyphen. A count of 0 or 1 gives no suffix, nor does the unknown type 9. Letters simply count
  // on from A: instalment 27 is code 65 + 26 = 91, "[", and 65 is U+0081.
  struct Case {
    int tp, count, i;
    const char* expected;
  } cases[] = {{3, 5, 2, "/B-E"}, {4, 5, 2, "/2-5"}, {1, 3, 1, "/A"}, {2, 3, 1, "/1"},  {3, 3, 1, "/A-C"},
               {1, 0, 1, ""},     {4, 1, 1, ""},     {1, 30, 27, "/["}, {9, 3, 1, ""},
               {1, 70, 65, "/\u0081"}, {3, 100, 100, "/\u00A4-\u00A4"}};
  for (const Case& c : cases)
    EXPECT_EQ(TEmpresa::Obtertpsequencianuautpagto(c.tp, c.count, c.i), c.expected) << c.tp << " " << c.i;
  // A letter past the ASCII range is still valid text for the document number.
  EXPECT_TRUE(orvane::core::isValidUtf8(TEmpresa::Obtertpsequencianuautpagto(1, 200, 190)));
}

TEST(Empresa, DocumentsAndRegimes) {
  TEmpresa e;
  e.nuinscest = "110.042.490.114";
  EXPECT_EQ(e.NuinscestParaNFE(), "110042490114");
  // A missing registration is reported the same way as an explicit exemption, not as an empty
  // text.
  for (const char* s : {"", "ISENTO"}) {
    e.nuinscest = s;
    EXPECT_EQ(e.NuinscestParaNFE(), "ISENTO");
  }
  e.nucnpj = "12.345.678/0001-95";
  EXPECT_EQ(e.nucnpjSemCaracter(), "");  // no company loaded
  // The company code works as the "loaded" mark: with 0 the CNPJ reads as empty even though the
  // field is filled.
  e.cdempresa = 1;
  EXPECT_EQ(e.nucnpjSemCaracter(), "12345678000195");
  EXPECT_EQ(e.ObterCNPJAlterdata(), "12345678000195");
  // Once filled, this second CNPJ takes precedence; while empty, the company's own is used.
  e.nucnpjalterdata = "98.765.432/0001-10";
  EXPECT_EQ(e.ObterCNPJAlterdata(), "98765432000110");

  e.contador.rzsocial = "CONTABIL LTDA";
  e.contador.nucpf = "111.444.777-35";
  EXPECT_EQ(e.ObterNmContador(), "CONTABIL LTDA");
  EXPECT_EQ(e.ObterNucpfContador(), "111.444.777-35");
  // A name typed on the company wins over the linked accountant's company name, which served as
  // the fallback above.
  e.nmcontador = "JOSE";
  EXPECT_EQ(e.ObterNmContador(), "JOSE");

  // Types "2" and "3" give 1; "1", "4" and an unset type give 2, so an empty field falls in with
  // the latter group.
  for (auto [tp, expected] : {std::pair{"1", 2}, {"2", 1}, {"3", 1}, {"4", 2}, {"", 2}}) {
    e.cdtpregimetributario = tp;
    EXPECT_EQ(e.get_cdtpregimeicms(), expected) << tp;
  }
  // Regimes 1 and 2 count as Simples Nacional; 3 and the unset 0 do not.
  for (auto [r, sn] : {std::pair{1, true}, {2, true}, {3, false}, {0, false}}) {
    e.cdtpregime = r;
    EXPECT_EQ(e.bo_simples_nacional(), sn) << r;
  }
}

// The company's own state uses the rate on the state itself (18), another state the row for that
// destination (7).
TEST(Empresa, DestinationRateFromTheStateList) {
  TufList ufs;
  TUF* sp = ufs.New();
  sp->cduf = 35;
  sp->alicms = 18;
  TUFOrigemDestino* ba = sp->uforigemdestino.New();
  ba->cduf = 35;
  ba->cdufdestino = 29;
  ba->alicms = 7;
  TEmpresa e;
  e.cduf = 35;
  EXPECT_EQ(e.get_aliquota_destino(0, ufs), 0);
  EXPECT_EQ(e.get_aliquota_destino(35, ufs), 18);
  EXPECT_EQ(e.get_aliquota_destino(29, ufs), 7);
  EXPECT_EQ(e.get_aliquota_destino(41, ufs), 0);  // no rate row to that state
  // With both codes 0 the destination equals the company's state, yet the answer must still be 0
  // and not a failed lookup.
  e.cduf = 0;
  EXPECT_EQ(e.get_aliquota_destino(0, ufs), 0);
}

TEST(Empresa, MaskLevels) {
  TEmpresa e;
  std::vector<std::int32_t> pos, len;
  // Three levels parted by dots. Positions count from 1 and include the dots: the levels start at
  // characters 1, 3 and 6, with lengths 1, 2 and 3.
  e.dsmaskplconta = "9.99.999";
  EXPECT_EQ(e.get_ponto_maskara("plconta"), 3);
  e.set_ponto_maskara("plconta", pos, len);
  EXPECT_EQ(pos, (std::vector<std::int32_t>{1, 3, 6}));
  EXPECT_EQ(len, (std::vector<std::int32_t>{1, 2, 3}));
  e.dsmaskgrupo = "999";
  e.set_ponto_maskara("grupo", pos, len);
  EXPECT_EQ(pos, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(len, (std::vector<std::int32_t>{3}));
  e.dsmaskcntcusto = "9.9";
  e.set_ponto_maskara("cntcusto", pos, len);
  EXPECT_EQ(pos, (std::vector<std::int32_t>{1, 3}));

  // An empty group mask is allowed and means no levels. `pos` still holds 1 and 3 from the call
  // before, so finding it empty shows that the output is cleared and not left over.
  e.dsmaskgrupo.clear();
  EXPECT_EQ(e.get_ponto_maskara("grupo"), 0);
  EXPECT_NO_THROW(e.set_ponto_maskara("grupo", pos, len));
  EXPECT_TRUE(pos.empty());
  EXPECT_EQ(e.get_ponto_maskara("outro"), 0);
  // Unlike the group mask, these two are mandatory: `set_ponto_maskara` throws a message naming
  // the missing one.
  e.dsmaskplconta.clear();
  e.dsmaskcntcusto.clear();
  try {
    e.set_ponto_maskara("plconta", pos, len);
    FAIL();
  } catch (const core::ValidationError& x) {
    EXPECT_STREQ(x.what(), "Não está definido a máscara do plano de contas no Cadastro=>Empresa.");
  }
  try {
    e.set_ponto_maskara("cntcusto", pos, len);
    FAIL();
  } catch (const core::ValidationError& x) {
    EXPECT_STREQ(x.what(), "Não está definido a máscara do centro de custo no Cadastro=>Empresa.");
  }
}

TEST(Empresa, IssuerChecksInOrder) {
  TEmpresa e;
  // Each step pairs the message expected now with the action that cures it. The order is the order
  // of the checks in `SetEmitenteConsistir`, so a new check needs a step at its own place. The
  // lambdas hold `e` by reference and fill the same company throughout.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[&] { e.cduf = 35; }, "Unidade Federativa não informado no cadastro da empresa."},
      {[&] { e.cdmunicipio = 3550308; }, "Município não informado no cadastro da empresa."},
      {[&] { e.nucnpj = "12.345.678/0001-95"; }, "CNPJ não informado no cadastro da empresa."},
      {[&] { e.nmempresa = "ORVANE"; }, "Nome da empresa não informado no cadastro da empresa."},
      {[&] { e.dsendereco = "RUA A"; }, "Endereço não informado no cadastro da empresa."},
      {[&] { e.dsnumero = "10"; }, "Número do endereço não informado no cadastro da empresa."},
      {[&] { e.nmbairro = "CENTRO"; }, "Nome do bairro não informado no cadastro da empresa."},
      {[&] { e.nucep = "01001-000"; }, "CEP não informado no cadastro da empresa."},
      {[&] { e.nufone1 = "(11)3333-4444"; }, "Telefone não informado no cadastro da empresa."},
      {[&] { e.nuinscest = "110.042.490.114"; }, "Inscrição Estadual não informado no cadastro da empresa."},
      {[&] { e.nucnae = "6201-5/01"; }, "CNAE não informado no cadastro da empresa."},
  };
  for (const auto& [fill, message] : steps) {
    try {
      e.SetEmitenteConsistir();
      ADD_FAILURE() << "no refusal before: " << message;
    } catch (const core::ValidationError& x) {
      EXPECT_EQ(x.what(), message);
    }
    // Filled after the check, so the next round must stop at the following field; a check done out
    // of order shows the wrong message.
    fill();
  }
  EXPECT_NO_THROW(e.SetEmitenteConsistir());
}

TEST(Empresa, AccountingExportNeedsAllTenAccounts) {
  TEmpresa e;
  // Pointers into `e`, so that one loop can fill the ten accounts and another can blank them in
  // turn.
  std::string* contas[] = {&e.cddebitoadntcliente,       &e.cddebitoadntfornecedor,   &e.cddebitoautpagtojuros,
                           &e.cddebitoautpagtomulta,     &e.cddebitoautpagtodesconto, &e.cdcreditoduplicatajuros,
                           &e.cdcreditoduplicatamulta,   &e.cdcreditoduplicatadesconto, &e.cdcreditorecebimento,
                           &e.cddebitotransferencia};
  for (std::string* c : contas) *c = "1.1";
  EXPECT_TRUE(e.CamposExportacaoCadastroEmpresaPreenhidos());
  // One account at a time is emptied and then restored, which proves that each of them is required
  // by itself and not just the group.
  for (std::string* c : contas) {
    c->clear();
    EXPECT_FALSE(e.CamposExportacaoCadastroEmpresaPreenhidos());
    *c = "1.1";
  }
}

// ---------------------------------------------------------------- tax codes

TEST(CodigosFiscais, PisCofinsSituationsToTheEnumerationAndBack) {
  // Enumerators count from 0 in the order of the codes: "01" to "09" take 0 to 8, so "49" is 9.
  // Inserting one in between shifts the rest.
  EXPECT_EQ(static_cast<int>(TModelSTPIS::cst_pis("49")), 9);  // the tenth enumerator
  EXPECT_EQ(TModelSTPIS::cst_pis("01"), TZAZiCstPis::stpisValorAliquotaNormal);
  EXPECT_EQ(TModelSTPIS::cst_pis("99"), TZAZiCstPis::stpisOutrasOperacoes);
  // Codes must match exactly: "1" is not padded, "50 " is not trimmed. What is unknown maps to the
  // "none" enumerator instead of throwing.
  for (const char* s : {"1", "00", "50 ", "", "100"}) {
    EXPECT_EQ(TModelSTPIS::cst_pis(s), TZAZiCstPis::stpisNenhum) << s;
    EXPECT_EQ(TModelStCofins::cst_cofins(s), TZAZiCstCofins::stcofinsNenhum) << s;
  }
  EXPECT_EQ(TModelSTPIS::nustpisdocst_pis(TZAZiCstPis::stpisNenhum), "00");
  EXPECT_EQ(TModelStCofins::nustcofinsdocst_cofins(TZAZiCstCofins::stcofinsNenhum), "00");
  // The 33 codes go to the enumeration and back for both taxes; a pair swapped in just one
  // direction would break the round trip.
  for (const char* s : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55",
                        "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98",
                        "99"}) {
    EXPECT_EQ(TModelSTPIS::nustpisdocst_pis(TModelSTPIS::cst_pis(s)), s);
    EXPECT_EQ(TModelStCofins::nustcofinsdocst_cofins(TModelStCofins::cst_cofins(s)), s);
  }
  EXPECT_FALSE(TStPis::situacao_tributaria_eh_isenta("05"));
  EXPECT_TRUE(TStPis::situacao_tributaria_eh_isenta("09"));
  EXPECT_TRUE(TStCofins::situacao_tributaria_eh_isenta("04"));
}

TEST(CodigosFiscais, IcmsSituationsOfOtherSystems) {
  const std::set<std::string> lista = {"102", "20", "90"};
  auto existe = [&](const std::string& s) { return lista.count(s) > 0; };
  // In `tratar`, "020" loses its leading origin digit, while "0101" ends as "90". The accented
  // inputs are split literals because a hex escape would otherwise swallow the digits after it.
  // The last one is two characters but three bytes, so a length taken in bytes would cut it.
  struct Case {
    const char* in;
    const char* out;
  } tratar[] = {{"102", "102"}, {"020", "20"}, {"041", "41"}, {"0101", "90"}, {"41", "41"}, {"", ""},
                // Lengths are in characters: an accented origin letter is one of three, and a
                // two-character code is never cut through a letter.
                {"\xC3\x83" "20", "20"}, {"\xC3\xA9" "1", "\xC3\xA9" "1"}};
  for (const Case& c : tratar) EXPECT_EQ(TModelStICMS::TratarCST(c.in, existe), c.out) << c.in;
  // These rules differ from those above: an empty code becomes "90" here, and four characters keep
  // the last three when they start with 0 ("0400" to "400"), while "5102" falls to "90".
  Case legado[] = {{"0400", "400"}, {"102", "102"}, {"000", "00"}, {"041", "41"},
                   {"", "90"},      {"5102", "90"}, {"0500", "500"}, {"99", "99"}};
  for (const Case& c : legado) EXPECT_EQ(TModelStICMS::TratarNUSTICMS(c.in), c.out) << c.in;
  EXPECT_TRUE(TModelStICMS::se_nusticms_30_40_41("40"));
  EXPECT_FALSE(TModelStICMS::se_nusticms_30_40_41("00"));
}

TEST(CodigosFiscais, CfopDirection) {
  // The values sit on the edges of the ranges: 1000 to 3999 is entry, 5000 to 7999 exit. 999, 4000
  // and 8000 belong to neither and give an empty direction, so "not entry" does not mean exit.
  struct Case {
    int code;
    const char* dir;
    bool entrada;
  } cases[] = {{999, "", false},     {1000, "E", true},  {3999, "E", true}, {4000, "", false},
               {5000, "S", false},   {7999, "S", false}, {8000, "", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(TCFOP::tpentsai(c.code), c.dir) << c.code;
    EXPECT_EQ(TModelCFOP::cfopentrada(c.code), c.entrada) << c.code;
  }
}

// ---------------------------------------------------------------- reference data files

TEST(DadosReferencia, LinesSplitOnSemicolonsWithQuotedFields) {
  using orvane::database::splitDataLine;
  EXPECT_EQ(splitDataLine("1;SÃO PAULO;SP"), (std::vector<std::string>{"1", "SÃO PAULO", "SP"}));
  // Empty fields are kept, also at the end of the line: two semicolons always make three fields,
  // so columns do not shift.
  EXPECT_EQ(splitDataLine("1;;"), (std::vector<std::string>{"1", "", ""}));
  EXPECT_EQ(splitDataLine("3127;\"Compra sob o regime de \"\"drawback\"\"\";S"),
            (std::vector<std::string>{"3127", "Compra sob o regime de \"drawback\"", "S"}));
  EXPECT_EQ(splitDataLine("\"a;b\";c"), (std::vector<std::string>{"a;b", "c"}));
  // A quote opens a quoted field only at its start; in the middle it is plain text, and so is an
  // apostrophe.
  EXPECT_EQ(splitDataLine("D'OESTE;x\"y"), (std::vector<std::string>{"D'OESTE", "x\"y"}));
  // An unclosed quote is an error, not a field that runs to the end of the line.
  EXPECT_THROW(splitDataLine("1;\"aberto"), std::invalid_argument);
}

}  // namespace
