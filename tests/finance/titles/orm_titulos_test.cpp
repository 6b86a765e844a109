// The title and settlement records with their lists: the computed values of a
// receivable, the sums, change and payment indicators of both lists, the
// deletion check of payables, the commission of a settlement and the spreading
// of a receivable's taxes over its settlements, and the payment-means lookups.
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/logtrigger.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using Ind = IndicadorPagamento;
using IndE = IndicadorPagamentoEntrada;

// Adds nothing to the base fixture. It only gives these tests a suite name of their own, so every
// helper and all prepared data come from outside this class.
class Titulos : public SaldosFixture {};

TEST_F(Titulos, ComissaoAbertaEJuroDeUmDia) {
  TDuplicata d;
  // The open commission follows the unsettled share of the face value: 60 of 100 is still open, so
  // 5 x 60 / 100 = 3. A fully settled title leaves 0 and an untouched one the whole 5.
  d.vlduplicata = reais(100);
  d.vlbaixa = reais(40);
  d.vlcomissao = reais(5);
  EXPECT_EQ(d.ValorComissaoAberta(), reais(3));
  d.vlbaixa = reais(100);
  EXPECT_EQ(d.ValorComissaoAberta(), Currency());
  d.vlbaixa = {};
  EXPECT_EQ(d.ValorComissaoAberta(), reais(5));
  d.vlduplicata = {};
  EXPECT_EQ(d.ValorComissaoAberta(), Currency()) << "a face value of 0 has no open commission";

  // The face value is still 0 from the step above, so the interest can only come from the balance.
  // The rate counts per month of 30 days: 100 x 3 % / 30 = 0.10 for one day.
  d.vlsaldo = reais(100);
  d.prmoradiaria = 3;
  EXPECT_EQ(d.getValorMoraJuros(), reais(0.10));
}

TEST_F(Titulos, TrocoSomasEIndicadorDePagamentoDoContasAReceber) {
  // An empty list answers neutrally: sums and change are 0, no settlement is found and the billing
  // check returns an empty text. The zero check must not throw here, although the sum is 0,
  // because it refuses only a list that has titles.
  TduplicataList vazia;
  EXPECT_EQ(vazia.vlduplicata(), Currency());
  EXPECT_EQ(vazia.vltroco(reais(90)), Currency());
  EXPECT_NO_THROW(vazia.VerificarSeEstaZerado());
  EXPECT_FALSE(vazia.AchouBaixa());
  EXPECT_EQ(vazia.checkboleto(true), "");

  TduplicataList l;
  // The pointer is used again after the second New and also reached through l[0], so the list owns
  // its titles and must keep them at a stable address while it grows.
  TDuplicata* dinheiro = l.New();
  dinheiro->vlduplicata = reais(60);
  // The two tax values carry more than two decimals on purpose. Their sum must be 10.0099;
  // rounding each one to cents first would give 6.01 + 4.00 = 10.01.
  dinheiro->vlicms = reais(6.005);
  dinheiro->cdtpag = 1;
  TDuplicata* cartao = l.New();
  cartao->vlduplicata = reais(40);
  cartao->vlicms = reais(4.0049);
  cartao->cdtpag = 3;
  // A title fresh from New already has status 1 and type 1, without anyone setting them.
  EXPECT_EQ(dinheiro->cdstduplicata, 1);
  EXPECT_EQ(dinheiro->cdtpduplicata, 1);
  // The change is the total of all titles less the amount passed in: 60 + 40 - 90 = 10. It is
  // given only while the list holds a cash title, here the one with payment code 1.
  EXPECT_EQ(l.vltroco(reais(90)), reais(10));
  EXPECT_EQ(l.vltroco(reais(100)), Currency()) << "no change when the payment covers the total";
  EXPECT_EQ(l.vlicms(), reais(10.0099));
  // With code 4 the title no longer counts as cash. The total still exceeds 90 by 10, yet the
  // change drops to 0, which shows that the cash condition is tested apart from the difference.
  dinheiro->cdtpag = 4;
  EXPECT_EQ(l.vldinheiro(), Currency());
  EXPECT_EQ(l.vltroco(reais(90)), Currency()) << "no cash title, no change";

  // The EFD payment indicator of an invoice.
  const core::Date emissao = dia(10);
  // The first case would be tpVista by its due date, so only the issue date before July 2012 can
  // turn it into tpNenhum. After that date, tpVista needs exactly one title due on the issue date;
  // a second title makes it tpPrazo even if the first is due at once.
  struct Caso {
    const char* nome;
    core::Date emissao;
    std::vector<core::Date> vencimentos;
    Ind esperado;
  } casos[] = {
      {"before July 2012", core::Date::fromCivil(2012, 6, 30), {core::Date::fromCivil(2012, 6, 30)}, Ind::tpNenhum},
      {"one title due on the issue date", emissao, {emissao}, Ind::tpVista},
      {"one title due a day later", emissao, {dia(11)}, Ind::tpPrazo},
      {"two titles", emissao, {emissao, dia(11)}, Ind::tpPrazo},
  };
  for (const Caso& c : casos) {
    TduplicataList lista;
    // The titles exist only in memory and carry no invoice code, so the indicator is worked out
    // from the titles the list already holds.
    for (core::Date v : c.vencimentos) lista.New()->dtvencimento = v;
    EXPECT_EQ(lista.IND_PGTO(77, c.emissao), c.esperado) << c.nome;
  }
  TduplicataList semTitulos;
  EXPECT_EQ(semTitulos.IND_PGTO(77, emissao), Ind::tpNenhum) << "an invoice without titles";

  // Both titles stay in the list with a value of 0. This is the counterpart of the empty list
  // above: titles present and a total of 0 must be refused.
  l[0].vlduplicata = {};
  l[1].vlduplicata = {};
  EXPECT_EQ(recusa([&] { l.VerificarSeEstaZerado(); }), "Valor do contas a receber está zerado.");
  // Only the second title has a billing code, so the search has to pass over the first. The
  // argument decides how a hit is reported: false returns the title's number, true throws with
  // that number in the message.
  l[1].cdsetboleto = 3;
  l[1].nuduplicata = "55/2";
  EXPECT_EQ(l.checkboleto(false), "55/2");
  EXPECT_EQ(recusa([&] { l.checkboleto(true); }), "Contas a receber 55/2 já foi gerado o boleto.");
}

TEST_F(Titulos, ListaDoContasAReceberLeGravaEMudaAEmissao) {
  duplicata(1, 100);
  duplicata(2, 50);
  // The invoice code is written straight to the table because the list is loaded by that column
  // below.
  exec("update duplicata set cdsaida=9 where cdduplicata in (1, 2)");
  exec("update duplicata set dtvencimento='2026-03-20', dtprorrogacao='2026-03-20' where cdduplicata=2");
  TduplicataList l;
  ASSERT_TRUE(l.Ler(9, "cdsaida"));
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.vlduplicata(), reais(150));
  // Against 15/03 only title 2, due on 20/03, lies later. The count, the sum and the yes-or-no
  // answer must therefore agree on one title of 50.
  EXPECT_EQ(l.QTD_PARC_dtvencimentomaiordtemissao(dia(15)), 1);
  EXPECT_EQ(l.vltotaldtvencimentomaiordtemissao(dia(15)), reais(50));
  EXPECT_TRUE(l.DtVencimentoMaiorDtEmissao(dia(15)));

  // The two lookups differ when the code is unknown: this one returns null and adds nothing, while
  // CodigoToObjeto returns an empty title that it has already appended.
  EXPECT_EQ(l.AdicionarSeNaoExistir(999), nullptr);
  EXPECT_EQ(l.Count(), 2) << "a code that exists nowhere leaves the list as it was";
  TDuplicata* vazio = l.CodigoToObjeto(999);
  ASSERT_NE(vazio, nullptr);
  EXPECT_EQ(l.Count(), 3) << "CodigoToObjeto keeps the empty title";
  // Takes the empty title out again, so that the change of issue date and the checks after it run
  // over the two loaded titles only.
  l.items.pop_back();

  // Title 1 is due on 10/03, before the new issue date; title 2 on 20/03 after it.
  l.AtualizarDtEmissao(dia(15));
  // Read from the table, so the new date must have been stored and not just set on the objects.
  // The entry date follows the issue date; a due or prorogation date that would fall before the
  // new issue date is raised to it, from 10/03 to 15/03.
  EXPECT_EQ(texto("select dtemissao || ' ' || dtentrada || ' ' || dtvencimento || ' ' || dtprorrogacao from duplicata "
                  "where cdduplicata=1"),
            "2026-03-15 2026-03-15 2026-03-15 2026-03-15");
  // Title 2 is due after the new issue date, so its due and prorogation dates stay at 20/03 and
  // only the issue date moves.
  EXPECT_EQ(texto("select dtemissao || ' ' || dtvencimento || ' ' || dtprorrogacao from duplicata where cdduplicata=2"),
            "2026-03-15 2026-03-20 2026-03-20");

  // The collection that holds a title of the list.
  std::int32_t cdcobranca = -1;
  // Starting from -1 and a dash makes the outputs tell whether the call wrote them: on a miss the
  // collection code must come back as 0, not keep its old value.
  std::string nuduplicata = "-";
  EXPECT_FALSE(l.checkcobrancaviculada(cdcobranca, nuduplicata));
  EXPECT_EQ(cdcobranca, 0);
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 6, 2, '2/1')");
  EXPECT_TRUE(l.checkcobrancaviculada(cdcobranca, nuduplicata));
  EXPECT_EQ(cdcobranca, 6);
  EXPECT_EQ(nuduplicata, "2/1");

  // The list isn't loaded again between the two checks, so the answer has to be looked up in the
  // database and not in the objects held in memory.
  EXPECT_FALSE(l.CheckBaixa());
  baixa(30, 2);
  EXPECT_TRUE(l.CheckBaixa());
  EXPECT_TRUE(l.ExisteBaixa());
  semDiferencas();
}

// With the company's log option of the table on, every insert, change and
// deletion of a title leaves its log row: the row, or the columns that
// changed, as JSON; a text blob a row of its own.
TEST_F(Titulos, OsTitulosDeixamSeuRastroNoLog) {
  // Puts the whole log into one text in the order it was written. Each entry is the operation
  // letter, the invoice or receipt code (0 when null), a colon and the first 80 characters of the
  // script, so expected pieces have to fit in that length. The ordering sits in an inner select
  // because LIST joins the rows as they arrive.
  auto log = [&](const std::string& t) {
    return texto("select list(operacao || coalesce(cd" + std::string(t == "duplicata" ? "saida" : "entrada") +
                 ", 0) || ':' || substring(sql_script from 1 for 80), ' | ') from (select * from log" + t +
                 " order by cdlog)");
  };
  // Off by default: nothing is logged.
  duplicata(3, 10);
  exec("delete from duplicata where cdduplicata=3");
  // The title above was inserted and deleted with the option still off. Zero rows here also means
  // that the counts further down start from an empty log.
  EXPECT_EQ(num("select count(*) from logduplicata"), 0);
  exec("update empresa set bologduplicata='S', bologautpagto='S' where cdempresa=1");
  duplicata(1, 100);
  exec("update duplicata set cdsaida=9 where cdduplicata=1");
  // Inserting the settlement logs a row of its own and an update of the title; undoing it updates
  // the title once more. Both happen after the invoice code was set, hence the 9 in those entries.
  const TBaixa b = baixa(40, 1);
  // A title keeps its settlements: the settlement is undone first.
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirBaixa(1, b.cdbaixa); });
  exec("delete from duplicata where cdduplicata=1");
  const std::string d = log("duplicata");
  EXPECT_EQ(d.rfind("I0:{\"duplicata\":{\"CDEMPRESA\":\"1\",\"CDDUPLICATA\":\"1\",\"CDSTDUPLICATA\":\"1\"", 0), 0u) << d;
  // The entry starts with U0 although the update sets the code to 9: the log row's own column
  // holds the code from before the change, while the new one appears in the JSON next to the
  // title's key.
  EXPECT_NE(d.find(" | U0:{\"duplicata\":{\"CDDUPLICATA\":\"1\",\"CDSAIDA\":\"9\"}}"), std::string::npos) << d;
  EXPECT_NE(d.find(" | I9:{\"baixa\":{\"CDBAIXA\""), std::string::npos) << "the settlement row: " << d;
  EXPECT_NE(d.find(" | U9:{\"duplicata\":{\"CDDUPLICATA\":\"1\""), std::string::npos)
      << "the balance service's recomputation: " << d;
  EXPECT_NE(d.find(" | D9:{\"duplicata\":{\"CDEMPRESA\":\"1\""), std::string::npos) << d;
  // The three updates are the invoice code, the recomputation on settling and the one on undoing.
  EXPECT_EQ(num("select count(*) from logduplicata where operacao='U'"), 3);
  // Searches the full script, not the 80 characters of the helper. The update of the invoice code
  // isn't among the four, because an update logs only the key and the columns that changed.
  EXPECT_EQ(num("select count(*) from logduplicata where sql_script containing 'VLSALDO'"), 4)
      << "insert, the two recomputations and delete";

  autpagto(2, 50);
  exec("update autpagto set dsobservacao='pagar no dia' where cdautpagto=2");
  EXPECT_EQ(texto("select list(operacao, '') from (select operacao from logautpagto order by cdlog)"), "IUB");
  // Read as raw octets, so the comparison is on the stored bytes with no character set conversion
  // between.
  EXPECT_EQ(texto("select cast(blob_field as varchar(100) character set octets) from logautpagto where operacao='B'"),
            "pagar no dia");
  // The script of a blob row is a complete update with the key in its condition and a placeholder
  // for the text; the text itself is kept in the blob column checked above.
  EXPECT_EQ(texto("select sql_script from logautpagto where operacao='B'"),
            "UPDATE autpagto SET DSOBSERVACAO=:BLOB  WHERE CDEMPRESA=1 and CDautpagto=2");
}

// The schema's audit triggers are the ones the trigger generator writes for
// the same tables, but for their first line: the company's log option.
TEST_F(Titulos, OsGatilhosDoLogSaoOsDoGerador) {
  // The generator writes into a folder beside the test database, named after the database file, so
  // runs on different databases don't share their output.
  const std::filesystem::path pasta = s->file().parent_path() / ("gatilhos-" + s->file().stem().string());
  std::filesystem::create_directories(pasta);
  // From "AS" to the last "END", with plain line ends.
  auto corpo = [](std::string t) {
    std::string r;
    for (char c : t)
      if (c != '\r') r += c;
    // The option line comes in two forms: the plain one, and one that first tests a context
    // variable of the transaction. Either is cut from its leading line break up to the next one,
    // so exactly one line goes and the rest closes up.
    std::size_t opcao = r.find("\n  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=");
    if (opcao == std::string::npos) opcao = r.find("\n  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S' OR NOT EXISTS");
    if (opcao != std::string::npos) r.erase(opcao, r.find('\n', opcao + 1) - opcao);
    const std::size_t a = r.find("\nAS\n");
    const std::size_t b = r.rfind("END");
    // Keeps the text from AS through the last END, the 3 being the length of END. If a marker is
    // missing the whole text is returned, so a failed comparison still shows what was there.
    return a == std::string::npos || b == std::string::npos ? r : r.substr(a + 1, b + 3 - (a + 1));
  };
  for (const char* t : {"duplicata", "autpagto", "cobranca", "itcobranca", "setboleto"}) {
    // Unquoted identifiers are stored in upper case in the system tables, so the lookup by trigger
    // name needs the upper-case table name.
    const std::string T = core::upperAscii(t);
    // Insertion and deletion share one generator and differ only in the row they log, new or old;
    // updates have a generator of their own.
    const std::vector<std::pair<std::string, std::string>> gatilhos = {
        {T + "_AI9", persistence::TLogTriggerJsonInsert::Executar(s->confire(), pasta, t, "new")},
        {T + "_AD9", persistence::TLogTriggerJsonInsert::Executar(s->confire(), pasta, t, "old")},
        {T + "_AU9", persistence::TLogTriggerJsonUpdate::Executar(s->confire(), pasta, t)}};
    for (const auto& [nome, gerado] : gatilhos) {
      const std::string gravado = persistence::TGetSQL::getStr(
          "select rdb$trigger_source from rdb$triggers where rdb$trigger_name=:n", {{"n", nome}});
      // Has to come before the comparison. For a missing trigger the source would be empty, the
      // search for AS would fail and the substr on the next line would throw instead of naming the
      // trigger.
      ASSERT_GT(gravado.size(), 200u) << nome;
      // The stored source is given line breaks around its AS, since the helper looks for AS alone
      // on a line. Both sides then pass through the same trimming.
      EXPECT_EQ(corpo("\nAS\n" + gravado.substr(gravado.find("AS") + 3)), corpo(gerado)) << nome;
    }
  }
}

TEST_F(Titulos, IndicadorDePagamentoDaEntradaEProrrogacao) {
  const core::Date emissao = dia(10);
  // Builds a list in memory only, with every title under receipt 5, so the cases need no rows in
  // the database.
  auto lista = [&](std::vector<core::Date> vencimentos) {
    auto l = std::make_unique<TautpagtoList>();
    for (core::Date v : vencimentos) {
      TAutPagto* a = l->New();
      a->cdentrada = 5;
      a->dtvencimento = v;
    }
    return l;
  };
  const core::Date antes = core::Date::fromCivil(2012, 6, 30), depois = core::Date::fromCivil(2012, 7, 1);
  // With titles present, "0" needs a single title due on the issue date; more titles, or a later
  // due date, give "1". Without titles the period start decides: "9" up to 30/06/2012 and "2" from
  // 01/07/2012.
  struct Caso {
    const char* nome;
    std::vector<core::Date> vencimentos;
    core::Date inicio;
    const char* esperado;
  } casos[] = {
      {"one title due on the issue date", {emissao}, depois, "0"},
      {"one due of three", {emissao, dia(11), dia(12)}, depois, "1"},
      {"two due of three", {emissao, emissao, dia(12)}, depois, "1"},
      {"one title due later", {dia(11)}, depois, "1"},
      {"none, start before July 2012", {}, antes, "9"},
      {"none, start on 01/07/2012", {}, depois, "2"},
  };
  for (const Caso& c : casos) EXPECT_EQ(lista(c.vencimentos)->ind_pagto(5, emissao, c.inicio), c.esperado) << c.nome;
  // The only listed title belongs to receipt 5, so asking for 6 must end like an empty list.
  EXPECT_EQ(lista({emissao})->ind_pagto(6, emissao, depois), "2") << "titles of another receipt do not count";
  EXPECT_EQ(lista({emissao})->ind_pagto(0, emissao, depois), "0") << "receipt 0 counts every listed title";

  // The table gets one title of receipt 5, due on 10/03, which is also the issue date used here.
  // An empty list can now be told from one that was loaded on demand.
  autpagto(1, 100);
  exec("update autpagto set cdentrada=5 where cdautpagto=1");
  EXPECT_EQ(lista({})->IND_PGTO(5, antes), IndE::tpSemPagamento) << "an old date loads nothing";
  EXPECT_EQ(lista({})->IND_PGTO(5, emissao), IndE::tpVista) << "loaded: due on 10/03";
  EXPECT_EQ(lista({})->IND_PGTO(6, emissao), IndE::tpSemPagamento);
  // The two titles held in memory decide. Reading the single title of the table in their place
  // would give tpVista.
  EXPECT_EQ(lista({emissao, emissao})->IND_PGTO(5, emissao), IndE::tpPrazo);

  TAutPagto a;
  // In March 2026 the 14th is a Saturday and the 15th a Sunday, so both move to Monday the 16th.
  // Friday the 13th stays, and with the flag "N" even a Saturday stays.
  struct Prorroga {
    core::Date de;
    const char* flag;
    core::Date para;
  } prorrogas[] = {{dia(14), "S", dia(16)}, {dia(15), "S", dia(16)}, {dia(13), "S", dia(13)}, {dia(14), "N", dia(14)}};
  for (const Prorroga& p : prorrogas) {
    a.dtprorrogacao = p.de;
    a.ProrrogarParaSegunda(p.flag);
    EXPECT_EQ(a.dtprorrogacao, p.para) << p.flag;
  }
  a.cdsaida = 3;
  EXPECT_TRUE(a.PodeExcluir());
}

TEST_F(Titulos, VerificarBaixaDoContasAPagar) {
  TautpagtoList vazia;
  EXPECT_NO_THROW(vazia.VerificarBaixa());
  // Every status allows deletion except 2. A refusal for a title in any other status must
  // therefore come from its settlement, and one that names the status from status 2.
  exec("update stautpagto set boexcluir='S'");
  exec("update stautpagto set boexcluir='N' where cdstautpagto=2");
  autpagto(1, 100);
  autpagto(2, 100);
  TautpagtoList l;
  ASSERT_TRUE(l.Ler("cdautpagto in (1, 2)", "cdautpagto", false));
  EXPECT_NO_THROW(l.VerificarBaixa());
  EXPECT_FALSE(l.AchouBaixa());
  baixa(40, 0, 2);
  // Loaded again, because the objects in the list were read before the settlement was made.
  ASSERT_TRUE(l.Ler("cdautpagto in (1, 2)", "cdautpagto", false));
  EXPECT_TRUE(l.AchouBaixa());
  EXPECT_EQ(recusa([&] { l.VerificarBaixa(); }),
            "Nota Fiscal não pode ser excluída.\rO contas a pagar 2 possui baixa no movimento bancário.");
  baixa(100, 0, 1);  // title 1 paid off: status 2, which forbids deletion
  ASSERT_TRUE(l.Ler("cdautpagto in (1, 2)", "cdautpagto", false));
  // Both titles have settlements now. Title 1 comes first in the load order, and its message names
  // the status, so the status is tested before the settlement.
  EXPECT_EQ(recusa([&] { l.VerificarBaixa(); }),
            "Nota Fiscal não pode ser excluída.\rO status do contas a pagar 1 não permite a sua exclusão.");
  semDiferencas();
}

TEST_F(Titulos, ComissaoValoresEListaDasBaixas) {
  duplicata(1, 1000, 30);
  TBaixa b;
  b.cdduplicata = 1;
  b.vlbaixa = reais(600);
  b.vldesconto = reais(50);
  // The commission follows the settled value less the discount: (600 - 50) x 30 / 1000 = 16.50.
  EXPECT_EQ(b.ObterVlComissao(), reais(16.50));
  b.vljuro = reais(20);
  b.vlmulta = reais(5);
  EXPECT_EQ(b.ObterVlComissao(), reais(16.50)) << "interest and fines earn no commission";
  // The net amount does take interest and fine in: 600 - 50 + 20 + 5 = 575.
  EXPECT_EQ(b.ObterVlLiquido(), reais(575));

  // The two advances carry the same amounts and customer; apart from their code they differ in the
  // representative, which only the first one has. Any difference in the commission below comes
  // from that.
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, cdrepresentante, "
       "vladntcliente, vlutilizado, vlsaldo, dtemissao) values (1, 3, 10, 1, 7, 800, 0, 800, '2026-03-02')");
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
       "vlsaldo, dtemissao) values (1, 4, 10, 1, 800, 0, 800, '2026-03-02')");
  TBaixa comRepresentante = b;
  comRepresentante.cdadntcliente = 3;
  EXPECT_EQ(comRepresentante.ObterVlComissao(), Currency()) << "the commission was due on the advance";
  TBaixa semRepresentante = b;
  semRepresentante.cdadntcliente = 4;
  EXPECT_EQ(semRepresentante.ObterVlComissao(), reais(16.50));

  duplicata(2, 0, 30);
  TBaixa zero;
  zero.cdduplicata = 2;
  zero.vlbaixa = reais(10);
  EXPECT_EQ(zero.ObterVlComissao(), Currency()) << "a face value of 0 gives 0, not a division error";

  TBaixa v;
  v.vlbaixa = reais(300);
  v.vldevolucao = reais(10);
  v.vldesconto = reais(5);
  v.vltarifa = reais(2);
  v.vlretencaopis = reais(1);
  v.vlretencaoirrf = reais(4);
  v.vlipi = reais(3);
  EXPECT_EQ(v.vldeducoes(), reais(17));
  // The total isn't the settled value less vldeducoes: that would be 300 - 17 = 283.
  EXPECT_EQ(v.vltotal(), reais(292));

  TbaixaList vazia;
  EXPECT_EQ(vazia.sqlDelete(), "");
  TbaixaList l;
  // The service tax counts only when asked for: vliss returns 0 with false and the sum with true.
  l.New()->vliss = reais(7);
  l[0].vlicms = reais(10);
  l[0].vldesconto = reais(1);
  EXPECT_EQ(l.vliss(false), Currency());
  EXPECT_EQ(l.vliss(true), reais(7));
  exec("update empresa set boissforabasepiscofins='N' where cdempresa=1");
  // The same list gives two results as the company's option changes, so the option is read when
  // the sum is asked for. Without the service tax it is 10 + 1 = 11, with it 18.
  EXPECT_EQ(l.vldescontof500(), reais(11));
  exec("update empresa set boissforabasepiscofins='S' where cdempresa=1");
  EXPECT_EQ(l.vldescontof500(), reais(18));
}

TEST_F(Titulos, RetencaoDistribuidaPelasBaixas) {
  // Each settlement takes tax x (settled - returned) / face value, rounded to cents: 100 x 300 /
  // 900 = 33.33. Once the title is paid off the last row takes what is left, 33.34; in status 4 it
  // doesn't. With a return of 100 the share is (300 - 100) / 1000, so 20. In the last case two
  // shares of 0.0067 round up to 0.01 and use up the 0.02, which leaves 0.
  struct Caso {
    const char* nome;
    double face, icms;
    std::vector<double> baixas;
    double devolucao;  // on the first settlement
    bool emAberto;     // status 4 forced after the settlements
    std::vector<double> partes;
  } casos[] = {
      {"settled by three rows", 900, 100, {300, 300, 300}, 0, false, {33.33, 33.33, 33.34}},
      {"still in status 4", 900, 100, {300, 300, 300}, 0, true, {33.33, 33.33, 33.33}},
      {"a return takes its share off", 1000, 100, {300}, 100, false, {20}},
      {"shares above the total: the last row is total minus the others", 3, 0.02, {1, 1, 1}, 0, false,
       {0.01, 0.01, 0}},
  };
  // Each case works on a title with a new code, so its settlements don't mix with those of the
  // case before.
  std::int32_t cd = 0;
  for (const Caso& c : casos) {
    ++cd;
    duplicata(cd, c.face);
    exec("update duplicata set vlicms=:i, vlbasepis=1000, vlretencaoirrf=100, nustpis='01' where cdduplicata=:c",
         {{"i", reais(c.icms)}, {"c", cd}});
    for (std::size_t i = 0; i < c.baixas.size(); ++i) {
      TBaixa b;
      b.cdduplicata = cd;
      b.vlbaixa = b.vlliquido = reais(c.baixas[i]);
      if (i == 0) b.vldevolucao = reais(c.devolucao);
      b.dtbaixa = dia(15);
      BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
    }
    // Read before the taxes are spread, so it is the status the balance service itself gave the
    // title.
    const std::int64_t status = num("select cdstduplicata from duplicata where cdduplicata=:c", {{"c", cd}});
    TDuplicata d;
    ASSERT_TRUE(d.Select(cd));
    // Changes the object only; the table still says 2. The missing remainder in this case shows
    // that the spreading goes by the title it is handed.
    if (c.emAberto) d.cdstduplicata = 4;
    TbaixaList::DistribuirRetencao(d);
    TbaixaList l;
    // The spreading stores its results in the settlement rows, so they are loaded afresh to be
    // compared.
    l.Ler(cd, "cdduplicata");
    ASSERT_EQ(l.Count(), static_cast<int>(c.partes.size())) << c.nome;
    for (std::size_t i = 0; i < c.partes.size(); ++i) {
      EXPECT_EQ(l[i].vlicms, reais(c.partes[i])) << c.nome << " row " << i;
      EXPECT_EQ(l[i].nustpis, "01") << c.nome;
    }
    if (c.face == 900) {
      // The income tax withheld is 100 as well, but its last row stays at 33.33, so the three rows
      // add up to 99.99.
      EXPECT_EQ(l[2].vlretencaoirrf, reais(33.33)) << c.nome << ": withholdings take no remainder";
    }
    if (c.devolucao > 0) {
      // 1000 x 20 % = 200: the base is spread by the same share as the tax itself.
      EXPECT_EQ(l[0].vlbasepis, reais(200)) << "20 % of every tax value";
    }
    EXPECT_EQ(status, c.devolucao > 0 ? 4 : 2) << c.nome;
  }
  semDiferencas();
}

// The two repairs of a receivable's settlements: the commission cleared (with
// the further condition as given), the empty dates filled from their bank move.
TEST_F(Titulos, ComissaoZeradaEDataDaBaixaPeloMovimento) {
  duplicata(1, 1000, 30);
  TMovBancario m = novoMovimento(1, dia(12), "C", 300);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirMovimento(m); });
  std::vector<std::int32_t> cds;
  // One settlement is tied to the movement of 12/03 and the other to none, which is stored as
  // null. Both are left without a date, which the repair below depends on.
  for (std::int32_t mov : {m.cdmovbancario, 0}) {
    TBaixa b;
    b.cdduplicata = 1;
    b.cdmovbancario = mov;
    b.vlbaixa = b.vlliquido = reais(150);
    b.vlcomissao = reais(4.5);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
    cds.push_back(b.cdbaixa);
  }
  // The text is added to the condition of the update, so it has to start with its own "and". Only
  // the row without a movement is cleared.
  TbaixaList::ZerarComissao(1, " and cdmovbancario is null");
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select vlcomissao from baixa order by cdbaixa)"),
            "4.5000 0.0000");
  TbaixaList::ZerarComissao(1, "");
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select vlcomissao from baixa order by cdbaixa)"),
            "0.0000 0.0000");

  TbaixaList l;
  l.Ler(1, "cdduplicata");
  l.ajustaDataBaixa();
  // LIST skips nulls, so the empty date is replaced by a fixed one; otherwise the second row would
  // vanish from the text instead of showing as empty.
  EXPECT_EQ(texto("select list(coalesce(dtbaixa, cast('1899-12-30' as date)), ' ') from (select dtbaixa from baixa "
                  "order by cdbaixa)"),
            "2026-03-12 1899-12-30")
      << "a row without a bank move keeps its empty date";
  semDiferencas();
}

TEST_F(Titulos, MeiosDePagamento) {
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, cdtband) values (1, 1, 'BOLETO', 15, 0)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, cdtband) values (1, 2, 'VISA', 3, 1)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, cdtband) values (1, 3, 'MASTER', 3, 2)");
  TtpcobrancaList l;
  // Loaded in code order, which makes "the first of two" below a definite row.
  ASSERT_TRUE(l.Ler("cdempresa=1", "cdtpcobranca", false));
  EXPECT_EQ(l.cdtpcobranca(3), 2) << "the first loaded of two with the same code";
  // The position counts from 0, so VISA, loaded second, is at 1. That is also why a miss must be
  // -1 and not 0.
  EXPECT_EQ(l.indicetpag(3), 1);
  std::int32_t tpag = -1, tband = -1;
  l.PreencherTpag(1, tpag, tband);
  EXPECT_EQ(tpag, 15);
  EXPECT_EQ(tband, 0);
  l.PreencherTpag(3, tpag, tband);
  EXPECT_EQ(tband, 2);
  EXPECT_EQ(l.nmtpcobranca(2), "VISA");
  // An unknown code overwrites both outputs with 0, so values from the call before can't linger in
  // them.
  l.PreencherTpag(9, tpag, tband);
  EXPECT_EQ(tpag + tband, 0);
  EXPECT_EQ(l.cdtpag(9), 0);
  EXPECT_EQ(l.cdtband(9), 0);
  EXPECT_EQ(l.cdtpcobranca(99), 0);
  EXPECT_EQ(l.nmtpcobranca(9), "");
  EXPECT_EQ(l.indicetpag(99), -1);
}

}  // namespace
}  // namespace orvane::finance::teste
