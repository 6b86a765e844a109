// Bank returns: the titles of a file written column by column from the
// bank's record table, matched with the setting's receivables 250 at a time,
// confirmed by the person and settled through the balance service in one
// transaction with the stored file; a file already imported is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "finance/balances/model/balance_service.h"
#include "platform/db/arraywrite.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "tests/finance/balances/saldos_fixture.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/collection/fixture.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace fs = std::filesystem;
namespace bt = bankslips::testing;
namespace bs = bankslips;

// Binary mode keeps line ends and other bytes as stored, so a digest of this text can be compared
// with the one the import kept.
std::string bytesDoRetorno(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Retorno : public CobrancaFixture {
 protected:
  void SetUp() override {
    CobrancaFixture::SetUp();
    // Bradesco with CNAB 400 agrees with the defaults of `arquivo`. A test that writes another
    // bank's return calls `banco` again first, with that bank's own data.
    banco(237, "0372-1", "70431-6", "09", "4827316", "400", "4827316");
    // The directory carries the test's name, so tests do not share files. Clearing it first
    // removes what an interrupted run may have left there.
    pasta = testkit::testDir() / ("retorno-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    // The dialog is copied because tests read it after the import has returned. A refusal that
    // comes before the question leaves `dialogo` as it was, so those tests look at `dialogos`
    // instead.
    entradasCobranca().ConfirmarRetorno = [this](DialogoRetorno& d) {
      dialogo = d;
      ++dialogos;
      return confirmar;
    };
  }
  // The hook holds `this`, so it is emptied before the fixture goes away; a later import would
  // otherwise call into a destroyed object. The base is torn down last, in the reverse order of
  // SetUp.
  void TearDown() override {
    entradasCobranca().ConfirmarRetorno = {};
    fs::remove_all(pasta);
    CobrancaFixture::TearDown();
  }
  // A return of bank `b` for the titles, written into a file of its own.
  std::string arquivo(const std::vector<bt::DadosRetorno>& titulos, bs::TZAZiTipoCobranca b = bs::cobBradesco,
                      bs::TZAZiLayoutRemessa layout = bs::c400) {
    // The counter makes a new name per call (r1.ret, r2.ret), so a test can write several returns
    // without overwriting an earlier one.
    const std::string p = (pasta / ("r" + std::to_string(++arquivos) + ".ret")).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import opens it by the returned path.
    std::ofstream(p, std::ios::binary) << bt::arquivoRetorno(bt::retornoDoBanco(b, layout, titulos));
    return p;
  }
  // Builds a title paid in full on 10/03/2026 and credited a day later, with dates as ddmmyyyy and
  // amounts as text with a decimal point. The occurrence is left at its default, which settles
  // under Bradesco's layout (code 06 in the record). Tests change single fields afterwards; the
  // two dates differ so that a check can tell which one was used.
  static bt::DadosRetorno pago(const std::string& nosso, const std::string& doc, const std::string& valor) {
    bt::DadosRetorno d;
    d.nossoNumero = nosso;
    d.documento = doc;
    d.seuNumero = doc;
    d.valor = d.pago = d.recebido = valor;
    d.tarifa = "0";
    d.dataOcorrencia = "10032026";
    d.dataCredito = "11032026";
    return d;
  }
  // Gives the latest text alone, or an empty one when nothing was shown, so it has to be read
  // before another import shows its own.
  std::string mostrado() const { return s->person.shownTexts().empty() ? "" : s->person.shownTexts().back(); }

  fs::path pasta;
  int arquivos = 0;
  // The answer the hook gives; false plays a person who cancels.
  bool confirmar = true;
  int dialogos = 0;
  DialogoRetorno dialogo;
};

TEST_F(Retorno, TitlesMatchAcrossTheBatchBoundaryAndSettleWithTheStoredFile) {
  std::vector<bt::DadosRetorno> titulos;
  // With batches of 250, title 251 is the first of the second batch. Amounts rise with the number
  // (11 for title 1, 261 for title 251), so each title has an amount of its own.
  for (int i = 1; i <= 251; ++i) {
    duplicata(i, 10 + i, "D" + std::to_string(i), 1, std::to_string(i));
    titulos.push_back(pago(std::to_string(i), "D" + std::to_string(i), std::to_string(10 + i) + ".00"));
  }
  const std::string ret = arquivo(titulos);
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, ret);
  ASSERT_GT(mov, 0);
  ASSERT_EQ(dialogo.linhas.size(), 251u);
  // Position i must hold receivable i + 1 on both sides of the boundary, so neither a lost title
  // nor a shifted one goes unnoticed.
  for (int i = 0; i < 251; ++i) ASSERT_EQ(dialogo.linhas[static_cast<std::size_t>(i)].cdduplicata, i + 1) << i;
  // Index 250 is the title from the second batch; its client and status show that this batch's
  // data reached the dialog too.
  EXPECT_EQ(dialogo.linhas[250].cliente, "COMERCIO ACAO");
  EXPECT_EQ(dialogo.linhas[250].status, "ABERTA");
  EXPECT_EQ(dialogo.linhas[250].retorno, "Liquidado");
  EXPECT_EQ(num("select count(*) from duplicata where cdstduplicata=2"), 251);
  EXPECT_EQ(num("select count(*) from baixa where cdmovbancario=:m", {{"m", mov}}), 251);
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  // The amounts 10 + i for i from 1 to 251 add up to 2510 + 31626 = 34136, all in one move.
  EXPECT_EQ(valor("select vldeposito from movbancario where cdmovbancario=:m", {{"m", mov}}),
            reais(251 * 10 + 251 * 252 / 2));
  EXPECT_EQ(num("select cdmovimentacao from movbancario"), 3);
  // The digest is worked out again from the file on disk, and the stored length is compared below,
  // so the database must hold the file's exact bytes.
  EXPECT_EQ(texto("select dssha256 from movbancarioarquivoretorno where cdmovbancario=:m", {{"m", mov}}),
            TRetornoCobranca::Sha256Arquivo(bytesDoRetorno(ret)));
  EXPECT_EQ(num("select octet_length(arquivoretorno) from movbancarioarquivoretorno"),
            static_cast<std::int64_t>(fs::file_size(ret)));
  // The message names 11/03, the credit date `pago` gives, and not the occurrence of 10/03.
  EXPECT_EQ(s->person.messages().back().text,
            "Importação do arquivo de retorno de cobrança\rrealizado com a data de 11/03/2026.");
  EXPECT_EQ(diferencas(), "");

  // The same file again is refused, with nothing written.
  EXPECT_EQ(recusa([&] { TRetornoCobranca::ReceberArquivoRetorno(1, ret); }),
            "Arquivo de retorno já importado no movimento bancário " + std::to_string(mov) + ".");
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  // Once its move is deleted the file may settle its titles again.
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, mov); });
  // A result above 0 needs settled titles, so this also shows that deleting the move reopened the
  // receivables and lifted the refusal of the same file.
  EXPECT_GT(TRetornoCobranca::ReceberArquivoRetorno(1, ret), 0);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, SettlementAmountsInterestExpenseAndCommission) {
  // `pago`, `juros`, `tarifa` and `ocorrencia` go into the file and `flag` into the collection
  // setting; the last three fields are the settlement expected from them.
  struct Caso {
    const char* nome;
    const char *pago, *juros, *tarifa;
    int ocorrencia;
    const char* flag;
    double baixa, juro, liquido;
  };
  // The settled amount is what was paid less interest: 101.50 - 1.50 = 100, while the net amount
  // stays 101.50. An expense of 2.00 on 98.00 is added back (98 + 2 = 100) when the flag is S, or
  // under occurrence 15 even with the flag at N; otherwise the settlement stays at 98.
  const Caso casos[] = {
      {"interest", "101.50", "1.50", "0", 6, "N", 100, 1.5, 101.5},
      {"expense left out", "98.00", "0", "2.00", 6, "N", 98, 0, 98},
      {"expense by the flag", "98.00", "0", "2.00", 6, "S", 100, 0, 100},
      {"expense at the notary", "98.00", "0", "2.00", 15, "N", 100, 0, 100},
  };
  int cd = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new number for each case gives it an untouched receivable and a file of different bytes.
    // The second and third cases differ in the flag alone, so with the same number the third file
    // would be refused as already imported.
    ++cd;
    exec("update setboleto set bodespesaretornoliquidado=:f where cdempresa=1 and cdsetboleto=1", {{"f", c.flag}});
    duplicata(cd, 100, "D" + std::to_string(cd), 1, std::to_string(cd));
    bt::DadosRetorno d = pago(std::to_string(cd), "D" + std::to_string(cd), c.pago);
    d.juros = c.juros;
    d.tarifa = c.tarifa;
    d.ocorrencia = c.ocorrencia;
    const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({d}));
    ASSERT_GT(mov, 0);
    const db::Params p{{"m", mov}};
    EXPECT_EQ(valor("select vlbaixa from baixa where cdmovbancario=:m", p), reais(c.baixa));
    EXPECT_EQ(valor("select vljuro from baixa where cdmovbancario=:m", p), reais(c.juro));
    EXPECT_EQ(valor("select vlliquido from baixa where cdmovbancario=:m", p), reais(c.liquido));
    EXPECT_EQ(valor("select vllancamento from movbancario where cdmovbancario=:m", p), reais(c.liquido));
  }
  // Commission 10,00 on 200,00 settled by 100,00.
  duplicata(10, 200, "D10", 1, "10");
  exec("update duplicata set vlcomissao=10 where cdduplicata=10");
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({pago("10", "D10", "100.00")}));
  // The commission follows the part settled: 10 * 100 / 200 = 5. The receivable keeps a balance of
  // 100, hence situation 4 below and not the 2 of one settled in full.
  EXPECT_EQ(valor("select vlcomissao from baixa where cdmovbancario=:m", {{"m", mov}}), reais(5));
  EXPECT_EQ(num("select cdstduplicata from duplicata where cdduplicata=10"), 4);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, TheMoveIsDatedByTheCreditDates) {
  duplicata(1, 100, "D1", 1, "1");
  duplicata(2, 100, "D2", 1, "2");
  bt::DadosRetorno a = pago("1", "D1", "100.00"), b = pago("2", "D2", "100.00");
  // Three different dates are in play: credits on 10/03 and 12/03 and an occurrence on 09/03. The
  // move must take 12/03, so neither the first title's credit nor the second's occurrence dates
  // it.
  a.dataCredito = "10032026";
  b.dataCredito = "12032026";
  b.dataOcorrencia = "09032026";
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({a, b}));
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", mov}}), "12/03/2026");
  // An account that dates by the settlement's occurrence.
  exec("update conta set bodtliquidacaoretornocobranca='S' where cdconta=1");
  duplicata(3, 100, "D3", 1, "3");
  bt::DadosRetorno c = pago("3", "D3", "100.00");
  c.dataOcorrencia = "05032026";
  const std::int32_t mov2 = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({c}));
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", mov2}}), "05/03/2026");
  EXPECT_EQ(texto("select dtbaixa from baixa where cdmovbancario=:m", {{"m", mov2}}), "05/03/2026");
}

TEST_F(Retorno, TitlesThatCannotBeSettledAreListedAndLeft) {
  duplicata(1, 100, "D1", 1, "1");                                   // settles
  duplicata(2, 100, "D2", 1, "2");                                   // settled already
  {
    TBaixa b;
    b.cdduplicata = 2;
    b.vlbaixa = b.vlliquido = reais(100);
    b.dtbaixa = b.dtapuracao = dia(1);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  }
  duplicata(3, 100, "D3", 1, "3");                                   // two receivables answer
  duplicata(4, 100, "D3", 1, "3");
  duplicata(5, 50, "D5", 1, "5");                                    // less than the amount
  // Occurrence 3 is a refused registration. It carries no payment, yet the person is told of it in
  // the same list.
  bt::DadosRetorno recusado = pago("6", "D6", "0");
  recusado.ocorrencia = 3;
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(
      1, arquivo({pago("1", "D1", "100.00"), pago("2", "D2", "100.00"), pago("3", "D3", "100.00"),
                  pago("5", "D5", "60.00"), pago("9", "D9", "70.00"), recusado}));
  // One title that settles is enough for a move; the five others do not hold it back and must add
  // no settlement to it.
  ASSERT_GT(mov, 0);
  EXPECT_EQ(num("select count(*) from baixa where cdmovbancario=:m", {{"m", mov}}), 1);
  EXPECT_EQ(num("select cdduplicata from baixa where cdmovbancario=:m", {{"m", mov}}), 1);
  const std::string lista = mostrado();
  // Each line is searched for on its own, so the check depends on neither their order nor the text
  // around them. D5 shows that a payment of 60 on a balance of 50 is not cut down to 50 but left
  // out whole.
  for (const char* linha :
       {"Já foi baixado O documento D2 com o nosso número 2 com valor 100.",
        "O documento D3 com o nosso número 3 com valor 100 corresponde a mais de um contas a receber e não foi baixado.",
        "O documento D5 com o nosso número 5 com valor 60 baixaria 60, mais que o saldo de 50 do contas a receber, e "
        "não foi baixado.",
        "Não foi encontrato o documento D9 com o nosso número 9 com valor 70 para realizar a baixa.",
        "O boleto do nosso número 6 e documento D6 deu retorno de registro recusado."})
    EXPECT_NE(lista.find(linha), std::string::npos) << linha << "\n" << lista;
  // Position 2 is D3, counted from zero. The dialog tells how many receivables answered, so the
  // person can see that the match was ambiguous.
  EXPECT_EQ(dialogo.linhas[2].encontrados, 2);
  EXPECT_EQ(diferencas(), "");
}

// The return's record keeps what its columns hold of the file's texts, cut by
// characters: a document of accented letters is kept, not refused by the database.
TEST_F(Retorno, AnAccentedDocumentIsKeptInTheReturnsRecord) {
  banco(1, "0372-8", "70431-2", "17", "4827", "240", "4827", "019");
  std::string cedilhas;
  // In UTF-8 each of the 15 letters takes two bytes, 30 in all. A cut by bytes would count them
  // double and could split a letter in half.
  for (int i = 0; i < 15; ++i) cedilhas += "Ç";
  bt::DadosRetorno d = pago("7", cedilhas, "40.00");
  // No receivable answers, so the result is 0 and no title is settled, yet the return's record is
  // still written and read back below.
  EXPECT_EQ(TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({d}, bs::cobBancoDoBrasil, bs::c240)), 0);
  EXPECT_EQ(texto("select nudocumento from itretornocobranca"), cedilhas);
  EXPECT_NE(mostrado().find("Não foi encontrato o documento " + cedilhas), std::string::npos) << mostrado();
}

// A settling title the file gives no date for would leave its settlement and
// the bank move undated: the file is refused whole; a first title without dates
// that does not settle leaves the move to the next one's date.
TEST_F(Retorno, ASettlementWithoutDatesRefusesTheFile) {
  duplicata(1, 100, "D1", 1, "1");
  bt::DadosRetorno semDatas = pago("1", "D1", "100.00");
  // A date of zeros counts as no date. Both are blanked here because one of them would be enough
  // for the import with a dialog, as the last part of this test shows.
  semDatas.dataOcorrencia = semDatas.dataCredito = "00000000";
  const std::string esperado = "O título 1 do arquivo de retorno (nosso número 1, documento D1) foi liquidado sem "
                               "data de crédito nem de ocorrência.\rO arquivo não foi importado.";
  EXPECT_EQ(recusa([&] { TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({semDatas})); }), esperado);
  // The dates are checked before the question, so the person is not asked to confirm a file that
  // cannot be imported.
  EXPECT_EQ(dialogos, 0);
  // The direct road dates by the occurrence, so its message names that date alone.
  EXPECT_EQ(recusa([&] { TRetornoCobranca::ReceberArquivoRetornoDireto(1, arquivo({semDatas})); }),
            "O título 1 do arquivo de retorno (nosso número 1, documento D1) foi liquidado sem data de ocorrência."
            "\rO arquivo não foi importado.");
  // Counts cannot be negative, so a sum of 0 proves the three tables empty at once: not even the
  // return's record is kept for a refused file.
  EXPECT_EQ(num("select count(*) from baixa") + num("select count(*) from movbancario") +
                num("select count(*) from retornocobranca"),
            0);

  // The refused registration stands first and has no dates, which does no harm as it settles
  // nothing. The second title lacks its credit date, so its occurrence of 10/03 dates both the
  // settlement and the move.
  bt::DadosRetorno recusado = pago("6", "D6", "0");
  recusado.ocorrencia = 3;
  recusado.dataOcorrencia = recusado.dataCredito = "00000000";
  bt::DadosRetorno soOcorrencia = pago("1", "D1", "100.00");
  soOcorrencia.dataCredito = "00000000";
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({recusado, soOcorrencia}));
  ASSERT_GT(mov, 0);
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", mov}}), "10/03/2026");
  EXPECT_EQ(texto("select dtbaixa from baixa where cdmovbancario=:m", {{"m", mov}}), "10/03/2026");
  EXPECT_EQ(diferencas(), "");
}

// The titles of the return's record: "position situation receivable code
// amount reason", one a line in file order.
std::string registroDoRetorno(std::int64_t cdretorno) {
  std::string out;
  // Reads in a transaction of its own, opened after the import has returned, so it sees what the
  // import committed.
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select nuposicao, tpsituacao, coalesce(cdduplicata, 0), cdocorrencia, vlrecebido, dsmotivo from "
                   "itretornocobranca where cdempresa=1 and cdretornocobranca=:r order by nuposicao");
  st.set("r", cdretorno);
  st.execute();
  while (st.fetch()) {
    std::string linha;
    // A null column is skipped along with its space. A settled title has no reason, so its line
    // ends at the amount, as in "2 B 3 06 100"; a missing receivable shows as 0 through the
    // coalesce.
    for (int i = 0; i < 6; ++i)
      if (!st.isNull(i)) linha += (linha.empty() ? "" : " ") + core::trimRight(st.asString(i));
    out += linha + "\n";
  }
  st.closeCursor();
  tr.commit();
  return out;
}

// A return that reports a payment the collection does not settle (by cheque,
// on account, partly, with a balance left, or by a code the layout does not
// know) lists it to the person with its title, code and amount, and keeps it
// in the return's record; the receivable stays open, but not unnoticed.
TEST_F(Retorno, PaymentsTheReturnDoesNotSettleAreListedAndKept) {
  duplicata(1, 100, "D1", 1, "1");
  duplicata(2, 100, "D2", 1, "2");
  duplicata(3, 100, "D3", 1, "3");
  bt::DadosRetorno cheque = pago("1", "D1", "100.00"), desconhecida = pago("2", "D2", "100.00");
  // Code 16 is known to the layout but not settled by the return, while 99 is unknown to it. The
  // third title settles, so the record is tied to a move here, unlike the Banco do Brasil return
  // below.
  cheque.ocorrencia = 16;
  desconhecida.ocorrencia = 99;
  const std::int32_t mov =
      TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({cheque, desconhecida, pago("3", "D3", "100.00")}));
  ASSERT_GT(mov, 0);
  EXPECT_EQ(num("select count(*) from baixa"), 1);
  const std::string lista = mostrado();
  for (const char* linha :
       {"O documento D1 com o nosso número 1 com valor 100 teve a ocorrência 16 (Título pago em cheque), que o "
        "retorno não baixa.",
        "O documento D2 com o nosso número 2 com valor 100 teve a ocorrência 99, que o layout do banco não conhece, e "
        "não foi baixado."})
    EXPECT_NE(lista.find(linha), std::string::npos) << linha << "\n" << lista;
  // The highest number is the record just written, so this has to be read before the next import.
  const std::int64_t cd = num("select max(cdretornocobranca) from retornocobranca");
  EXPECT_EQ(num("select cdmovbancario from retornocobranca where cdretornocobranca=:r", {{"r", cd}}), mov);
  // Positions count from zero in file order. N marks a title not settled, with its reason, and B a
  // settled one; the code keeps the two digits of the file.
  EXPECT_EQ(registroDoRetorno(cd),
            "0 N 1 16 100 Ocorrência 16 (Título pago em cheque) não é baixada pelo retorno\n"
            "1 N 2 99 100 Ocorrência 99 desconhecida do layout do banco\n"
            "2 B 3 06 100\n");

  // Banco do Brasil: on account and with a balance left; nothing settles, and
  // the return is kept all the same.
  banco(1, "0372-8", "70431-2", "17", "4827", "400", "4827", "019");
  // D7 and D8 have no receivables, yet the texts expected below speak of the occurrence and not of
  // a missing document.
  bt::DadosRetorno porConta = pago("7", "D7", "40.00"), saldo = pago("8", "D8", "60.00");
  porConta.ocorrencia = 7;
  saldo.ocorrencia = 8;
  EXPECT_EQ(TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({porConta, saldo}, bs::cobBancoDoBrasil)), 0);
  // The descriptions come from the library's own table, so this checks the sentence around them
  // and the code, whatever the wording of the description.
  for (const std::string& linha : {"com valor 40 teve a ocorrência 07 (" + bs::texto(bs::toRetornoLiquidadoPorConta) +
                                      "), que o retorno não baixa.",
                                  "com valor 60 teve a ocorrência 08 (" +
                                      bs::texto(bs::toRetornoLiquidadoSaldoRestante) + "), que o retorno não baixa."})
    EXPECT_NE(mostrado().find(linha), std::string::npos) << linha << "\n" << mostrado();
  const std::int64_t bb = num("select max(cdretornocobranca) from retornocobranca");
  // A different number proves that this import wrote a record of its own; without it the checks
  // below could be reading Bradesco's.
  EXPECT_NE(bb, cd);
  EXPECT_EQ(num("select coalesce(cdmovbancario, 0) from retornocobranca where cdretornocobranca=:r", {{"r", bb}}), 0);
  EXPECT_EQ(num("select count(*) from itretornocobranca where cdretornocobranca=:r and tpsituacao='N'", {{"r", bb}}),
            2);
  EXPECT_EQ(diferencas(), "");
}

// A return of 1,000 titles over every occurrence of Bradesco's CNAB 400
// table and a code it does not know, on receivables some of which are missing,
// settled already or worth less than the payment: every title is settled,
// kept as not settled with its reason (listed to the person when it reports
// a payment), or refused; the settlements add up to the account's move.
TEST_F(Retorno, AThousandTitlesOfEveryOccurrenceReconcile) {
  const int kCodigos[] = {2,  3,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                          24, 25, 27, 28, 29, 30, 32, 33, 34, 35, 40, 55, 66, 68, 69, 73, 74, 99};
  // The expected results are worked out from these two sets and the divisors below, apart from the
  // import's own rules. A change in which codes settle has to be made here too.
  const std::set<int> liquidam = {6, 15, 17, 66};
  const std::set<int> pagam = {16, 99};  // a payment the return does not settle, a code Bradesco does not know
  const int n = 1000;
  std::vector<std::vector<core::Value>> linhas;
  std::vector<bt::DadosRetorno> titulos;
  for (int i = 1; i <= n; ++i) {
    // Title i takes code i % 36, so title 38 has index 2, code 6. The reading loop repeats this
    // formula, and those of the amounts and divisors, to know what each title should have become;
    // they must change together.
    const int codigo = kCodigos[i % std::size(kCodigos)];
    const double face = 100 + i % 50;
    // Every 11th title has no receivable and every 13th pays 5 over its face. These divisors, the
    // 17 below and the 36 codes share no common factor, so the cases fall on changing codes and on
    // one another.
    const bool semReceber = i % 11 == 0, acima = i % 13 == 0;
    if (!semReceber)
      linhas.push_back({i, "R" + std::to_string(i), reais(face), std::to_string(i)});
    const bool paga = liquidam.count(codigo) || pagam.count(codigo);
    // Adding ".00" works because the amounts are whole numbers: title 13 has a face of 113 and
    // pays "118.00". A code that reports no payment carries 0.
    bt::DadosRetorno d = pago(std::to_string(i), "R" + std::to_string(i), paga ? core::formatDouble(face + (acima ? 5 : 0)) + ".00" : "0");
    d.ocorrencia = codigo;
    titulos.push_back(d);
  }
  // One array write loads all the rows. `:v` fills both the amount and the balance, so each
  // receivable starts wholly open.
  db::executeArray(s->confire(),
                   "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
                   "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, cdsetboleto, nunossonumero) values (1, "
                   ":c, :n, 1, 1, 10, '2026-03-01', '2026-04-10', '2026-04-10', :v, :v, 1, :nn)",
                   linhas);
  // Every 17th receivable was settled before the return.
  {
    std::vector<TBaixa> antes;
    for (int i = 17; i <= n; i += 17) {
      // Multiples of both 11 and 17, such as 187, have no receivable to settle.
      if (i % 11 == 0) continue;
      TBaixa b;
      b.cdduplicata = i;
      b.vlbaixa = b.vlliquido = reais(100 + i % 50);
      b.dtbaixa = b.dtapuracao = dia(1);
      antes.push_back(b);
    }
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixasDeTitulos(antes); });
  }
  // Taken after the earlier settlements and before the import, so the difference checked at the
  // end is the import's alone.
  const Currency saldoAntes = valor("select vlsaldo from conta where cdconta=1");
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo(titulos));
  ASSERT_GT(mov, 0);
  const std::int64_t cd = num("select max(cdretornocobranca) from retornocobranca");
  EXPECT_EQ(num("select cdmovbancario from retornocobranca where cdretornocobranca=:r", {{"r", cd}}), mov);
  ASSERT_EQ(num("select count(*) from itretornocobranca where cdretornocobranca=:r", {{"r", cd}}), n);

  const std::string lista = mostrado();
  int baixados = 0, recusados = 0, listados = 0;
  db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
  // The left join keeps titles without a settlement; an inner join would drop them and the count
  // by outcome would fall short.
  db::Statement st(tr,
                   "select i.nuposicao, i.tpsituacao, i.cdocorrencia, i.dsmotivo, i.cdbaixa, b.cdduplicata, b.vlbaixa "
                   "from itretornocobranca i left join baixa b on b.cdempresa=i.cdempresa and b.cdbaixa=i.cdbaixa "
                   "where i.cdretornocobranca=:r order by i.nuposicao");
  st.set("r", cd);
  st.execute();
  while (st.fetch()) {
    // The record counts positions from zero and the titles were numbered from one.
    const int i = static_cast<int>(st.asInt64(0)) + 1;
    const int codigo = kCodigos[i % std::size(kCodigos)];
    // The space at the end keeps "R1 " from being found inside "R10 " or "R100 ".
    const std::string situacao = st.asString(1), documento = "R" + std::to_string(i) + " ";
    SCOPED_TRACE("title " + std::to_string(i) + " code " + std::to_string(codigo));
    EXPECT_EQ(st.asString(2), codigo < 10 ? "0" + std::to_string(codigo) : std::to_string(codigo));
    // A title can settle only if it has a receivable, was not settled before and does not pay more
    // than the balance.
    const bool aberto = i % 11 != 0 && i % 17 != 0 && i % 13 != 0;
    if (situacao == "B") {
      ++baixados;
      // Together with the opposite check under N, this fixes the outcome both ways: a title
      // settles exactly when its code settles and its receivable is open.
      EXPECT_TRUE(liquidam.count(codigo) && aberto);
      EXPECT_EQ(st.asInt64(5), i) << "the settlement is the title's";
      EXPECT_EQ(Currency::parse(st.asString(6)), reais(100 + i % 50));
    } else if (situacao == "R") {
      ++recusados;
      EXPECT_EQ(codigo, 3);
    } else {
      ASSERT_EQ(situacao, "N");
      EXPECT_FALSE(st.isNull(3)) << "a reason for every title not settled";
      EXPECT_TRUE(st.isNull(4));
      EXPECT_FALSE(liquidam.count(codigo) && aberto);
      // A payment that did not settle is listed to the person.
      if (liquidam.count(codigo) || pagam.count(codigo)) {
        ++listados;
        EXPECT_NE(lista.find("documento " + documento), std::string::npos);
      }
    }
  }
  st.closeCursor();
  tr.commit();
  // The four groups must make up the 1000 titles. A title with a reported payment that was not
  // listed, or one kept for some other reason, would leave the sum short.
  EXPECT_EQ(baixados + recusados + listados + num("select count(*) from itretornocobranca where cdretornocobranca=:r "
                                                  "and dsmotivo='Ocorrência sem pagamento'",
                                                  {{"r", cd}}),
            n);
  // Lower bounds keep the loop from passing on near-empty groups. Code 3, for one, falls on titles
  // 1, 37 and so on up to 973, which makes 28.
  EXPECT_GT(baixados, 50);
  EXPECT_GT(listados, 50);
  EXPECT_GT(recusados, 20);
  EXPECT_EQ(num("select count(*) from baixa where cdmovbancario=:m", {{"m", mov}}), baixados);
  // The same total must be found in three places: the settlements, the amount of the move and the
  // change in the account's balance.
  const Currency somaBaixas = valor("select sum(vlliquido) from baixa where cdmovbancario=:m", {{"m", mov}});
  EXPECT_EQ(valor("select vllancamento from movbancario where cdmovbancario=:m", {{"m", mov}}), somaBaixas);
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1") - saldoAntes, somaBaixas);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, CancellingOrAFailedWriteLeavesNothing) {
  duplicata(1, 100, "D1", 1, "1");
  duplicata(2, 100, "D2", 1, "2");
  const std::string ret = arquivo({pago("1", "D1", "100.00"), pago("2", "D2", "100.00")});
  confirmar = false;
  // Cancelling gives 0 and stores nothing, the file included; otherwise the next import of this
  // same file would be refused as already imported.
  EXPECT_EQ(TRetornoCobranca::ReceberArquivoRetorno(1, ret), 0);
  EXPECT_EQ(num("select count(*) from movbancario"), 0);
  confirmar = true;
  teste::instalarFalhas(s->confire());
  const int falhas = teste::falharCadaEscrita(s->confire(), [&] {
    TRetornoCobranca::ReceberArquivoRetorno(1, ret);
    EXPECT_EQ(num("select count(*) from movbancarioarquivoretorno"), 1);
  });
  EXPECT_GT(falhas, 4);
  // One settlement for each receivable. Had a failed attempt kept part of its writes, the file
  // would be refused, its titles would be found settled, or rows would be left over.
  EXPECT_EQ(num("select count(*) from baixa"), 2);
  EXPECT_EQ(diferencas(), "");
}

// A file whose second title cannot be read (a letter in its amount received) is
// refused whole before anything of it is settled or stored, by both roads: the
// person is not even asked, and the receivables stay as they were.
TEST_F(Retorno, ADamagedFileIsRefusedWholeAndSettlesNothing) {
  duplicata(1, 100, "D1", 1, "1");
  duplicata(2, 100, "D2", 1, "2");
  std::vector<std::string> linhas =
      bt::retornoDoBanco(bs::cobBradesco, bs::c400, {pago("1", "D1", "100.00"), pago("2", "D2", "100.00")});
  // Columns count from one and the amount has two implied decimals, so these thirteen digits are
  // 100.00. The check proves that the field is where the test is about to damage it.
  ASSERT_EQ(bt::col(linhas[2], 254, 266), "0000000010000");
  linhas[2][261] = 'X';
  const std::string ret = (pasta / "danificado.ret").string();
  std::ofstream(ret, std::ios::binary) << bt::arquivoRetorno(linhas);
  const std::string esperado =
      "Arquivo de retorno recusado: linha 3, colunas 254 a 266 (valor recebido): \"00000000X0000\" não é um número";
  EXPECT_EQ(recusa([&] { TRetornoCobranca::ReceberArquivoRetorno(1, ret); }), esperado);
  EXPECT_EQ(recusa([&] { TBoletoZazi().ReceberArquivoRetorno(1, ret); }), esperado);
  EXPECT_EQ(dialogos, 0);
  for (const char* tabela : {"baixa", "movbancario", "movbancarioarquivoretorno", "itretornocobranca"})
    EXPECT_EQ(num(std::string("select count(*) from ") + tabela), 0) << tabela;
  // Both receivables are still open with their whole balance, so the sound first title was not
  // settled ahead of the damaged second.
  EXPECT_EQ(num("select count(*) from duplicata where cdstduplicata=1 and vlsaldo=100"), 2);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, SicoobFindsTheSevenDigitFormAndTheStoredFormsByBank) {
  banco(756, "4321-7", "12345-6", "1", "98765", "400", "98765", "01");
  // The receivable stores seven digits while the file brings "123"; the dialog shows the number as
  // the file has it, and the match is made on the stored form.
  duplicata(1, 100, "D1", 1, "0000123");
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({pago("123", "D1", "100.00")}, bs::cobBancoob));
  ASSERT_GT(mov, 0);
  EXPECT_EQ(dialogo.linhas[0].nossoNumero, "123");
  EXPECT_EQ(num("select cdstduplicata from duplicata where cdduplicata=1"), 2);
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("123", bs::cobBancoob, bs::c400), "0000123");
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("1234567", bs::cobBancoob, bs::c400), "1234567");
  // The stored form depends on the layout as well as the bank: Santander drops the last digit
  // under CNAB 240 (1234565 becomes 123456) and keeps it under CNAB 400. Banrisul does the
  // reverse, dropping two digits under CNAB 400 alone.
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("1234565", bs::cobSantander, bs::c240), "123456");
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("1234565", bs::cobSantander, bs::c400), "1234565");
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("183", bs::cobBanrisul, bs::c400), "1") << "without its two digits";
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("183", bs::cobBanrisul, bs::c240), "183");

  // The record keeps the code as the file has it: an entry confirmed is no
  // payment, and a code the layout does not know is named.
  duplicata(2, 100, "D2", 1, "0000124");
  duplicata(3, 100, "D3", 1, "0000125");
  bt::DadosRetorno confirmada = pago("124", "D2", "0"), desconhecida = pago("125", "D3", "100.00");
  confirmada.ocorrencia = 2;
  desconhecida.ocorrencia = 77;
  EXPECT_EQ(TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({confirmada, desconhecida}, bs::cobBancoob)), 0)
      << "nothing settles";
  // Both titles found their receivables, 2 and 3, and still did not settle: the reason recorded is
  // the occurrence, not a failed match.
  EXPECT_EQ(registroDoRetorno(num("select max(cdretornocobranca) from retornocobranca")),
            "0 N 2 02 0 Ocorrência sem pagamento\n"
            "1 N 3 77 100 Ocorrência 77 desconhecida do layout do banco\n");
}

TEST_F(Retorno, TheOneStepVariantFollowsTheSameRules) {
  duplicata(1, 100, "D1", 0, "");
  duplicata(2, 50, "D2", 0, "");
  bt::DadosRetorno a = pago("1", "D1", "100.00"), b = pago("2", "D2", "60.00");
  // The occurrences differ from each other and from the credit date of 11/03. The move takes
  // 04/03, that of the one title that settles; the second pays 60 on a balance of 50 and stays
  // out.
  a.dataOcorrencia = "04032026";
  b.dataOcorrencia = "06032026";
  const std::string ret = arquivo({a, b});
  const std::int32_t mov = TBoletoZazi().ReceberArquivoRetorno(1, ret);
  ASSERT_GT(mov, 0);
  // This road never asks the person, but it shows the same list and refuses a repeated file with
  // the same message.
  EXPECT_EQ(dialogos, 0);
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", mov}}), "04/03/2026");
  EXPECT_EQ(num("select count(*) from baixa"), 1) << "over the balance: listed, not settled";
  EXPECT_NE(mostrado().find("mais que o saldo"), std::string::npos);
  EXPECT_EQ(s->person.messages().back().text,
            "Importação do arquivo de retorno de cobrança\rrealizado com a data de 04/03/2026.");
  EXPECT_EQ(recusa([&] { TBoletoZazi().ReceberArquivoRetorno(1, ret); }),
            "Arquivo de retorno já importado no movimento bancário " + std::to_string(mov) + ".");
  // When the file's one title finds no receivable, this road refuses with a message, where the
  // road with a dialog lists the title and returns 0.
  EXPECT_EQ(recusa([&] { TBoletoZazi().ReceberArquivoRetorno(1, arquivo({pago("9", "D9", "10.00")})); }),
            "Não foi encontrado o documento D9 com o\rnosso número 9\rcom valor 10\rpara realizar a baixa.");
  EXPECT_EQ(diferencas(), "");
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
