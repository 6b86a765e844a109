// Bank returns: the titles of a file written column by column from the
// bank's record table, matched with the setting's receivables 250 at a time,
// confirmed by the person and settled through the balance service in one
// transaction with the stored file; a file already imported is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "finance/balances/model/balance_service.h"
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

std::string bytesDoRetorno(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Retorno : public CobrancaFixture {
 protected:
  void SetUp() override {
    CobrancaFixture::SetUp();
    banco(237, "0372-1", "70431-6", "09", "4827316", "400", "4827316");
    pasta = testkit::testDir() / ("retorno-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    entradasCobranca().ConfirmarRetorno = [this](DialogoRetorno& d) {
      dialogo = d;
      ++dialogos;
      return confirmar;
    };
  }
  void TearDown() override {
    entradasCobranca().ConfirmarRetorno = {};
    fs::remove_all(pasta);
    CobrancaFixture::TearDown();
  }
  // A return of bank `b` for the titles, written into a file of its own.
  std::string arquivo(const std::vector<bt::DadosRetorno>& titulos, bs::TZAZiTipoCobranca b = bs::cobBradesco) {
    const std::string p = (pasta / ("r" + std::to_string(++arquivos) + ".ret")).string();
    std::ofstream(p, std::ios::binary) << bt::arquivoRetorno(bt::retornoDoBanco(b, bs::c400, titulos));
    return p;
  }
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
  std::string mostrado() const { return s->person.shownTexts().empty() ? "" : s->person.shownTexts().back(); }

  fs::path pasta;
  int arquivos = 0;
  bool confirmar = true;
  int dialogos = 0;
  DialogoRetorno dialogo;
};

TEST_F(Retorno, TitlesMatchAcrossTheBatchBoundaryAndSettleWithTheStoredFile) {
  std::vector<bt::DadosRetorno> titulos;
  for (int i = 1; i <= 251; ++i) {
    duplicata(i, 10 + i, "D" + std::to_string(i), 1, std::to_string(i));
    titulos.push_back(pago(std::to_string(i), "D" + std::to_string(i), std::to_string(10 + i) + ".00"));
  }
  const std::string ret = arquivo(titulos);
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, ret);
  ASSERT_GT(mov, 0);
  ASSERT_EQ(dialogo.linhas.size(), 251u);
  for (int i = 0; i < 251; ++i) ASSERT_EQ(dialogo.linhas[static_cast<std::size_t>(i)].cdduplicata, i + 1) << i;
  EXPECT_EQ(dialogo.linhas[250].cliente, "COMERCIO ACAO");
  EXPECT_EQ(dialogo.linhas[250].status, "ABERTA");
  EXPECT_EQ(dialogo.linhas[250].retorno, "Liquidado");
  EXPECT_EQ(num("select count(*) from duplicata where cdstduplicata=2"), 251);
  EXPECT_EQ(num("select count(*) from baixa where cdmovbancario=:m", {{"m", mov}}), 251);
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  EXPECT_EQ(valor("select vldeposito from movbancario where cdmovbancario=:m", {{"m", mov}}),
            reais(251 * 10 + 251 * 252 / 2));
  EXPECT_EQ(num("select cdmovimentacao from movbancario"), 3);
  EXPECT_EQ(texto("select dssha256 from movbancarioarquivoretorno where cdmovbancario=:m", {{"m", mov}}),
            TRetornoCobranca::Sha256Arquivo(bytesDoRetorno(ret)));
  EXPECT_EQ(num("select octet_length(arquivoretorno) from movbancarioarquivoretorno"),
            static_cast<std::int64_t>(fs::file_size(ret)));
  EXPECT_EQ(s->person.messages().back().text,
            "Importação do arquivo de retorno de cobrança\rrealizado com a data de 11/03/2026.");
  EXPECT_EQ(diferencas(), "");

  // The same file again is refused, with nothing written.
  EXPECT_EQ(recusa([&] { TRetornoCobranca::ReceberArquivoRetorno(1, ret); }),
            "Arquivo de retorno já importado no movimento bancário " + std::to_string(mov) + ".");
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  // Once its move is deleted the file may settle its titles again.
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, mov); });
  EXPECT_GT(TRetornoCobranca::ReceberArquivoRetorno(1, ret), 0);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, SettlementAmountsInterestExpenseAndCommission) {
  struct Caso {
    const char* nome;
    const char *pago, *juros, *tarifa;
    int ocorrencia;
    const char* flag;
    double baixa, juro, liquido;
  };
  const Caso casos[] = {
      {"interest", "101.50", "1.50", "0", 6, "N", 100, 1.5, 101.5},
      {"expense left out", "98.00", "0", "2.00", 6, "N", 98, 0, 98},
      {"expense by the flag", "98.00", "0", "2.00", 6, "S", 100, 0, 100},
      {"expense at the notary", "98.00", "0", "2.00", 15, "N", 100, 0, 100},
  };
  int cd = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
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
  EXPECT_EQ(valor("select vlcomissao from baixa where cdmovbancario=:m", {{"m", mov}}), reais(5));
  EXPECT_EQ(num("select cdstduplicata from duplicata where cdduplicata=10"), 4);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, TheMoveIsDatedByTheCreditDates) {
  duplicata(1, 100, "D1", 1, "1");
  duplicata(2, 100, "D2", 1, "2");
  bt::DadosRetorno a = pago("1", "D1", "100.00"), b = pago("2", "D2", "100.00");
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
  bt::DadosRetorno recusado = pago("6", "D6", "0");
  recusado.ocorrencia = 3;
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(
      1, arquivo({pago("1", "D1", "100.00"), pago("2", "D2", "100.00"), pago("3", "D3", "100.00"),
                  pago("5", "D5", "60.00"), pago("9", "D9", "70.00"), recusado}));
  ASSERT_GT(mov, 0);
  EXPECT_EQ(num("select count(*) from baixa where cdmovbancario=:m", {{"m", mov}}), 1);
  EXPECT_EQ(num("select cdduplicata from baixa where cdmovbancario=:m", {{"m", mov}}), 1);
  const std::string lista = mostrado();
  for (const char* linha :
       {"Já foi baixado O documento D2 com o nosso número 2 com valor 100.",
        "O documento D3 com o nosso número 3 com valor 100 corresponde a mais de um contas a receber e não foi baixado.",
        "O documento D5 com o nosso número 5 com valor 60 baixaria 60, mais que o saldo de 50 do contas a receber, e "
        "não foi baixado.",
        "Não foi encontrato o documento D9 com o nosso número 9 com valor 70 para realizar a baixa.",
        "O boleto do nosso número 6 e documento D6 deu retorno de registro recusado."})
    EXPECT_NE(lista.find(linha), std::string::npos) << linha << "\n" << lista;
  EXPECT_EQ(dialogo.linhas[2].encontrados, 2);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, CancellingOrAFailedWriteLeavesNothing) {
  duplicata(1, 100, "D1", 1, "1");
  duplicata(2, 100, "D2", 1, "2");
  const std::string ret = arquivo({pago("1", "D1", "100.00"), pago("2", "D2", "100.00")});
  confirmar = false;
  EXPECT_EQ(TRetornoCobranca::ReceberArquivoRetorno(1, ret), 0);
  EXPECT_EQ(num("select count(*) from movbancario"), 0);
  confirmar = true;
  teste::instalarFalhas(s->confire());
  const int falhas = teste::falharCadaEscrita(s->confire(), [&] {
    TRetornoCobranca::ReceberArquivoRetorno(1, ret);
    EXPECT_EQ(num("select count(*) from movbancarioarquivoretorno"), 1);
  });
  EXPECT_GT(falhas, 4);
  EXPECT_EQ(num("select count(*) from baixa"), 2);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(Retorno, SicoobFindsTheSevenDigitFormAndTheStoredFormsByBank) {
  banco(756, "4321-7", "12345-6", "1", "98765", "400", "98765", "01");
  duplicata(1, 100, "D1", 1, "0000123");
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, arquivo({pago("123", "D1", "100.00")}, bs::cobBancoob));
  ASSERT_GT(mov, 0);
  EXPECT_EQ(dialogo.linhas[0].nossoNumero, "123");
  EXPECT_EQ(num("select cdstduplicata from duplicata where cdduplicata=1"), 2);
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("123", bs::cobBancoob, bs::c400), "0000123");
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("1234567", bs::cobBancoob, bs::c400), "1234567");
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("1234565", bs::cobSantander, bs::c240), "123456");
  EXPECT_EQ(TRetornoCobranca::NossoNumeroGuardado("1234565", bs::cobSantander, bs::c400), "1234565");
}

TEST_F(Retorno, TheOneStepVariantFollowsTheSameRules) {
  duplicata(1, 100, "D1", 0, "");
  duplicata(2, 50, "D2", 0, "");
  bt::DadosRetorno a = pago("1", "D1", "100.00"), b = pago("2", "D2", "60.00");
  a.dataOcorrencia = "04032026";
  b.dataOcorrencia = "06032026";
  const std::string ret = arquivo({a, b});
  const std::int32_t mov = TBoletoZazi().ReceberArquivoRetorno(1, ret);
  ASSERT_GT(mov, 0);
  EXPECT_EQ(dialogos, 0);
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", mov}}), "04/03/2026");
  EXPECT_EQ(num("select count(*) from baixa"), 1) << "over the balance: listed, not settled";
  EXPECT_NE(mostrado().find("mais que o saldo"), std::string::npos);
  EXPECT_EQ(recusa([&] { TBoletoZazi().ReceberArquivoRetorno(1, ret); }),
            "Arquivo de retorno já importado no movimento bancário " + std::to_string(mov) + ".");
  EXPECT_EQ(recusa([&] { TBoletoZazi().ReceberArquivoRetorno(1, arquivo({pago("9", "D9", "10.00")})); }),
            "Não foi encontrado o documento D9 com o\rnosso número 9\rcom valor 10\rpara realizar a baixa.");
  EXPECT_EQ(diferencas(), "");
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
