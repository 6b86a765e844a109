// Voiding a range of NF-e numbers against the local authority: the checks of
// the voiding dialog, the voided invoices with their stored answer and the
// range recorded, and the requests that store nothing.
#include <functional>

#include "einvoice/voiding/controller/saida_inutilizacao.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "tests/einvoice/issue/fixture.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoSaidaInutilizacao;
using einvoice::TTipoInutilizarNFE;

// Runs the call and returns the text of the exception it throws, or an empty string when it throws
// none. A refusal that fails to happen therefore shows up as an empty text in the comparison.
std::string recusa(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// The tests share one series whose single starting invoice is number 10, leaving the numbers below
// it free. Each test that voids works on numbers of its own, 5 to 7 or 8 to 9, because the
// invoices it creates occupy them afterwards.
class Inutilizacao : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    // The base SetUp runs for each test, but the static flag lets these rows be inserted only once
    // per process; a second insert would repeat the same codes.
    static bool feito = false;
    if (feito) return;
    feito = true;
    // A series of its own with one invoice, number 10, so numbers below it were skipped.
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 5, '55', 'NFE 5', '5', 10)");
    // The date of this invoice matters as well: it is the one SairInicio returns for a start below
    // 10.
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, nustdocumento, tpentsai, "
         "dtemissao) values (1, 90000, 10, 5, '55', '00', 'S', '2025-06-10')");
  }
  // Builds a request for the shared series, so that the tests vary only the range and the
  // justification.
  static TTipoInutilizarNFE pedido(std::int32_t i, std::int32_t f, const std::string& justificativa) {
    TTipoInutilizarNFE p;
    p.cdserie = 5;
    p.nusaidai = i;
    p.nusaidaf = f;
    p.dsjustificativa = justificativa;
    p.dtemissao = core::Date::fromCivil(2025, 6, 10);
    return p;
  }
  // The condition is appended as SQL text to the filter on company and series, so it must be a
  // complete expression.
  static std::int64_t notas(const std::string& condicao) {
    return numero("select count(*) from saida where cdempresa = 1 and cdserie = 5 and " + condicao);
  }
};

TEST_F(Inutilizacao, TheDialogChecksTheRangeAsItsFieldsAreLeft) {
  struct Caso {
    std::int32_t serie, inicio, termino;
    const char* mensagem;
  };
  // With number 10 as the only invoice, each case reaches a different refusal. A start of 11 has
  // no invoice above it, 5 to 12 encloses number 10, and 7 to 5 runs backwards. An end of 0 stands
  // for a field left empty.
  for (const Caso c : {
           Caso{5, 0, 0, "Sequência tem que ser maior que zero."},
           Caso{0, 5, 0, "série é um campo obrigatório."},
           Caso{5, 10, 0, "Já existe nota com o número 10 lançada no sistema."},
           Caso{5, 11, 0,
                "Inutilização deve ser usada somente para pulo de número de nota fiscal.\rNão existe nota acima do "
                "número 11.\rAltere o número para poder continuar."},
           Caso{5, 5, 12, "Já existe nota lançada no sistema na faixa preenchida.\rAltere o número para poder continuar."},
           Caso{5, 7, 5, "Numeração tem que estar em sequência.\rAltere a faixa de valores para poder continuar."},
       }) {
    // SairInicio can fill in the end and the date, so it gets fresh variables in each case and the
    // table's values stay as written.
    std::int32_t termino = c.termino;
    core::Date emissao;
    EXPECT_EQ(recusa([&] { TControllerFaturamentoSaidaInutilizacao::SairInicio(c.serie, c.inicio, termino, emissao); }),
              c.mensagem)
        << c.inicio << "-" << c.termino;
  }
  // An end left empty takes the start; the date is the first invoice's above it.
  std::int32_t termino = 0;
  core::Date emissao;
  // Starting at 5 with an empty end gives the range 5 to 5, and the date comes from invoice 10.
  TControllerFaturamentoSaidaInutilizacao::SairInicio(5, 5, termino, emissao);
  EXPECT_EQ(termino, 5);
  EXPECT_EQ(emissao, core::Date::fromCivil(2025, 6, 10));
  // An end that is itself number 10 gets the message about that one number, whereas 5 to 12, which
  // merely spans it, gets the message about the range.
  EXPECT_EQ(recusa([&] { TControllerFaturamentoSaidaInutilizacao::SairTermino(5, 5, 10); }),
            "Já existe nota com o número 10 lançada no sistema.");
  // Two spaces count as an empty justification.
  TTipoInutilizarNFE semJustificativa = pedido(5, 7, "  ");
  EXPECT_EQ(recusa([&] { TControllerFaturamentoSaidaInutilizacao::Confirmar(semJustificativa); }),
            "justificativa é um campo obrigatório.");
}

TEST_F(Inutilizacao, Voiding5To7CreatesThreeVoidedInvoicesWithConsecutiveCodesAndTheirAnswer) {
  TTipoInutilizarNFE p = pedido(5, 7, "Numeracao pulada por falha do sistema");
  // Processar returns the code of the first invoice it creates and writes the protocol back into
  // the request. The codes are consecutive, so number 5 has code primeira, 6 has primeira + 1 and
  // 7 has primeira + 2.
  const std::int32_t primeira = TControllerFaturamentoSaidaInutilizacao::Processar(p);
  ASSERT_GT(primeira, 0);
  EXPECT_FALSE(p.nuprotocolo.empty());
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::int32_t cd = primeira + i;
    EXPECT_EQ(coluna(cd, "nusaida"), std::to_string(5 + i));
    EXPECT_EQ(coluna(cd, "nustdocumento"), "05");
    EXPECT_EQ(coluna(cd, "cdserie"), "5");
    EXPECT_EQ(coluna(cd, "nuprotocoloinutilizacao"), p.nuprotocolo);
    // The stored answer is checked for every invoice, since each one must carry the protocol of
    // the shared request.
    const std::string xml = einvoice::TModelSaidaXML::dsxml(cd, 1);
    EXPECT_NE(xml.find("<nProt>" + p.nuprotocolo + "</nProt>"), std::string::npos) << xml;
  }
  // The whole range gives one record, tied to the first and last invoice codes.
  EXPECT_EQ(numero("select count(*) from saidainutilizacao where cdempresa = 1 and nusaidainicial = 5 and "
                   "nusaidafinal = 7 and cdsaidainicial = :i and cdsaidafinal = :f",
                   {{"i", primeira}, {"f", primeira + 2}}),
            1);
  std::string pedidoInut;
  // Requests with another root are skipped; if there were several voiding requests, the last would
  // be the one examined.
  for (const auto& r : authority->requests())
    if (r.root == "inutNFe") pedidoInut = r.message;
  EXPECT_NE(pedidoInut.find("<serie>5</serie><nNFIni>5</nNFIni><nNFFin>7</nNFFin>"), std::string::npos) << pedidoInut;

  // The numbers are taken now: voiding them again is refused before anything is sent.
  TTipoInutilizarNFE outra = pedido(6, 6, "Numeracao pulada por falha do sistema");
  EXPECT_EQ(recusa([&] { TControllerFaturamentoSaidaInutilizacao::Processar(outra); }),
            "Existe(m) número(s) da faixa que não podem ser inutilizados porque já existe na sua base de dados.");
}

TEST_F(Inutilizacao, AShortJustificationStoresNothingAndReprocessingSendsNothing) {
  // Ranges recorded by other tests may already be there, so the count is compared with this
  // starting value and not with zero.
  const std::int64_t faixas = numero("select count(*) from saidainutilizacao where cdempresa = 1");
  TTipoInutilizarNFE curta = pedido(8, 9, "Numero pulado.");  // 14 characters
  EXPECT_FALSE(recusa([&] { TControllerFaturamentoSaidaInutilizacao::Processar(curta); }).empty());
  EXPECT_EQ(notas("nusaida between 8 and 9"), 0);
  EXPECT_EQ(numero("select count(*) from saidainutilizacao where cdempresa = 1"), faixas);
  // No request reached the authority, so the short justification was refused before sending.
  EXPECT_EQ(authority->requestCount(), 0u);

  TTipoInutilizarNFE sistema = pedido(8, 9, "Numeracao ja inutilizada na SEFAZ");
  // Reprocessing records the voiding in the system alone. The two invoices get status 05 but no
  // protocol, because no answer was received that could supply one.
  sistema.boreprocessar = true;
  const std::int32_t primeira = TControllerFaturamentoSaidaInutilizacao::Processar(sistema);
  ASSERT_GT(primeira, 0);
  EXPECT_EQ(authority->requestCount(), 0u);
  EXPECT_EQ(notas("nusaida between 8 and 9 and nustdocumento = '05' and nuprotocoloinutilizacao is null"), 2);
  // An XML row is still expected for each of the two invoices, although nothing was sent.
  EXPECT_EQ(numero("select count(*) from saidaxml where cdempresa = 1 and cdtpsaidaxml = 1 and cdsaida in (:a, :b)",
                   {{"a", primeira}, {"b", primeira + 1}}),
            2);
}

}  // namespace
}  // namespace orvane::einvoicetest
