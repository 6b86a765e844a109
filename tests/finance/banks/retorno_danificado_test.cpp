// Return files of every bank layout damaged one field or one record at a time, from
// the banks' own good files: letters in an amount or in the nosso numero, a date
// that does not exist, a record type or segment the layout does not know, a record
// repeated or dropped, a trailer whose count does not add up. Each refuses the whole
// file with a message that names the line, the columns and the field, and hands on
// no title. A file of headers and trailers alone is no damage: it reads as no title.
#include <algorithm>
#include <regex>

#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

struct Caso {
  BancoDosTestes banco;
  TZAZiLayoutRemessa layout;
};

std::vector<Caso> casos() {
  std::vector<Caso> c;
  for (const BancoDosTestes& b : bancosDosTestes()) {
    if (b.contaSegmentoTDe != 0) c.push_back({b, c240});
    c.push_back({b, c400});
  }
  return c;
}

// The two titles of every damaged file; the first one's values are told apart from
// every other column of its records.
std::vector<DadosRetorno> titulos() {
  DadosRetorno a;
  a.nossoNumero = "4739";
  a.valor = "7654.32";
  a.vencimento = "22092026";
  DadosRetorno b;
  b.nossoNumero = "5821";
  b.documento = "NF2";
  b.seuNumero = "DUP-NF2";
  return {a, b};
}

// What a damaged file's message must say: its line, the field, and columns that
// hold the damaged one (one of `colunas`, where a record carries the value twice).
struct Esperado {
  std::size_t linha;
  std::vector<std::size_t> colunas;
  std::string campo;
};

struct Danificado : ::testing::TestWithParam<Caso> {
  TZAZiBoleto boleto;
  PastaTemporaria pasta{"danificado"};
  std::vector<std::string> l;
  bool cnab240 = GetParam().layout == c240;
  // The records of the first title: its detail (CNAB 400) or its segments T and U.
  std::size_t detalhe = cnab240 ? 2 : 1, segmentoU = 3;

  Danificado() {
    configurarBanco(boleto, GetParam().banco.tipo, GetParam().layout);
    boleto.DirArqRetorno = pasta.caminho.string();
    boleto.NomeArqRetorno = "retorno.ret";
    l = retornoDoBanco(GetParam().banco.tipo, GetParam().layout, titulos());
  }
  std::string ler(const std::vector<std::string>& linhas) {
    std::ofstream(pasta / "retorno.ret", std::ios::binary) << arquivoRetorno(linhas);
    return mensagemDe([&] { boleto.LerRetorno(); });
  }
  // The columns (from 1) where `texto` stands in record `i`.
  std::vector<std::size_t> onde(std::size_t i, const std::string& texto) {
    std::vector<std::size_t> c;
    for (std::size_t p = l[i].find(texto); p != std::string::npos; p = l[i].find(texto, p + 1)) c.push_back(p + 1);
    EXPECT_FALSE(c.empty()) << "record " << i + 1 << " lacks " << texto;
    return c;
  }
  // Puts `letra` at `desvio` into each place of `colunas` in record `i`; the damaged columns.
  std::vector<std::size_t> letra(std::size_t i, std::vector<std::size_t> colunas, std::size_t desvio, char letra) {
    for (std::size_t& c : colunas) l[i][(c += desvio) - 1] = letra;
    return colunas;
  }
  // The column of the first title's due date, after it is turned into 31 February.
  std::size_t trintaEUmDeFevereiro(std::size_t i) {
    for (const std::string& forma : {std::string("22092026"), std::string("220926"), std::string("20260922")}) {
      const std::size_t p = l[i].find(forma);
      if (p == std::string::npos) continue;
      if (forma[0] == '2' && forma.size() == 8 && forma.substr(0, 4) == "2026") l[i].replace(p + 4, 4, "0231");
      else l[i].replace(p, 4, "3102");
      return p + 1;
    }
    ADD_FAILURE() << "record " << i + 1 << " lacks the due date";
    return 0;
  }
  // Sets columns `de`.. of record `i` to `texto`.
  void escrever(std::size_t i, std::size_t de, const std::string& texto) { l[i].replace(de - 1, texto.size(), texto); }

  void confere(const Esperado& e, const std::string& como) {
    const std::string m = ler(l);
    SCOPED_TRACE(como + ": " + m);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << "no title of a refused file is handed on";
    std::smatch r;
    ASSERT_TRUE(std::regex_search(m, r, std::regex(R"(^(?:Não foi possível realizar a leitura do arquivo de retorno [^\r]*\r\n)?Arquivo de retorno recusado: linha (\d+), colunas? (\d+)(?: a (\d+))? \(([^)]+)\): .+)")));
    EXPECT_EQ(std::stoul(r[1]), e.linha);
    const std::size_t de = std::stoul(r[2]), ate = r[3].matched ? std::stoul(r[3]) : de;
    EXPECT_TRUE(std::any_of(e.colunas.begin(), e.colunas.end(), [&](std::size_t c) { return de <= c && c <= ate; }))
        << "columns " << de << " to " << ate;
    EXPECT_EQ(r[4].str(), e.campo);
  }
};

TEST_P(Danificado, TheGoodFileReadsBothTitles) {
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  EXPECT_EQ(boleto.ListadeBoletos()[0].ValorDocumento(), core::Currency::parse("7654.32"));
  EXPECT_EQ(boleto.ListadeBoletos()[0].Vencimento(), core::Date::fromCivil(2026, 9, 22));
}

TEST_P(Danificado, AFileWithoutTitlesReadsNone) {
  // A day without movement: the beneficiary is checked against the headers alone.
  const std::vector<std::string> vazio = retornoDoBanco(GetParam().banco.tipo, GetParam().layout, std::vector<DadosRetorno>{});
  EXPECT_EQ(ler(vazio), "");
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  if (cnab240) {
    // Nor a batch: the file header, then the file trailer counting no batch and two records.
    ASSERT_EQ(vazio.size(), 4u);
    std::vector<std::string> semLote = {vazio[0], vazio[3]};
    semLote[1].replace(17, 12, "000000000002");
    EXPECT_EQ(ler(semLote), "");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  }
}

TEST_P(Danificado, ALetterInTheAmountRefusesTheFile) {
  const std::vector<std::size_t> c = letra(detalhe, onde(detalhe, "765432"), 3, 'O');  // an O for a digit
  confere({detalhe + 1, c, "valor do título"}, "letter in the title's value");
}

TEST_P(Danificado, ALetterInTheNossoNumeroRefusesTheFile) {
  const std::vector<std::size_t> c = letra(detalhe, onde(detalhe, "4739"), 2, 'A');
  confere({detalhe + 1, c, "nosso número"}, "letter in the nosso numero");
}

TEST_P(Danificado, ADateThatDoesNotExistRefusesTheFile) {
  const std::vector<std::string> bom = l;
  const std::size_t c = trintaEUmDeFevereiro(detalhe);
  confere({detalhe + 1, {c}, "vencimento"}, "31 February");
  // An accented letter (one byte of the file, two in the text read) for a digit.
  l = bom;
  const std::size_t d = trintaEUmDeFevereiro(detalhe);
  l[detalhe][d] = '\xE7';
  confere({detalhe + 1, {d + 1}, "vencimento"}, "a c-cedilla in the due date");
}

TEST_P(Danificado, ARecordTypeOrSegmentTheLayoutDoesNotKnowRefusesTheFile) {
  if (cnab240) {
    escrever(detalhe, 8, "4");
    confere({detalhe + 1, {8}, "tipo de registro"}, "record type 4");
    l = retornoDoBanco(GetParam().banco.tipo, GetParam().layout, titulos());
    escrever(segmentoU, 14, "Q");
    confere({segmentoU + 1, {14}, "segmento"}, "segment Q");
  } else {
    escrever(detalhe, 1, "6");
    confere({detalhe + 1, {1}, "tipo de registro"}, "record type 6");
  }
}

TEST_P(Danificado, ARepeatedOrDroppedRecordRefusesTheFile) {
  const std::vector<std::string> bom = l;
  // The first title's detail twice: its copy carries the number of the record before it.
  l.insert(l.begin() + static_cast<std::ptrdiff_t>(detalhe + 1), l[detalhe]);
  confere({detalhe + 2, {cnab240 ? 9u : 395u}, cnab240 ? "sequencial do registro no lote" : "número sequencial do registro"},
          "repeated detail");
  // The first title's detail lost: the next record does not carry its number.
  l = bom;
  l.erase(l.begin() + static_cast<std::ptrdiff_t>(detalhe));
  confere({detalhe + 1, {cnab240 ? 9u : 395u}, cnab240 ? "sequencial do registro no lote" : "número sequencial do registro"},
          "dropped detail");
  if (cnab240) {
    // A second segment U for the last title, numbered as the next record of the batch.
    l = bom;
    std::string u = l[l.size() - 3];
    const int seq = std::stoi(col(u, 9, 13)) + 1;
    u.replace(8, 5, std::string(5 - std::to_string(seq).size(), '0') + std::to_string(seq));
    l.insert(l.end() - 2, u);
    confere({l.size() - 2, {14}, "segmento"}, "segment U twice");
    // A title without its U: the first title's T followed by the second's.
    l = bom;
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(segmentoU));
    for (std::size_t i = segmentoU; i + 2 < l.size(); ++i) {
      const std::string seq = std::to_string(std::stoi(col(l[i], 9, 13)) - 1);
      l[i].replace(8, 5, std::string(5 - seq.size(), '0') + seq);
    }
    confere({segmentoU + 1, {14}, "segmento"}, "segment T without its U");
  }
}

TEST_P(Danificado, ATrailerThatDoesNotAddUpOrIsMissingRefusesTheFile) {
  const std::vector<std::string> bom = l;
  if (cnab240) {
    // The last title lost, its T and what follows: the batch trailer counts more records than the batch.
    std::size_t t = l.size() - 3;
    while (l[t][13] != 'T') --t;
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(t), l.end() - 2);
    confere({l.size() - 1, {18}, "quantidade de registros do lote"}, "batch count");
    // The last title's U lost: the batch trailer stands where it belongs.
    l = bom;
    l.erase(l.end() - 3);
    ASSERT_EQ(l[l.size() - 3][13], 'T');
    confere({l.size() - 1, {8}, "tipo de registro"}, "last U lost");
    l = bom;
    const std::size_t n = l.size();
    escrever(n - 1, 24, std::string(5, '0') + "9");
    confere({n, {24}, "quantidade de registros do arquivo"}, "file count");
  } else {
    const std::size_t n = l.size();
    escrever(n - 1, 395, "000099");
    confere({n, {395}, "número sequencial do registro"}, "trailer's sequence number");
  }
  // A file cut before its trailer.
  l = bom;
  l.pop_back();
  confere({l.size(), {cnab240 ? 8u : 1u}, "tipo de registro"}, "no trailer");
}

std::string nome(const ::testing::TestParamInfo<Caso>& info) {
  return std::string(info.param.banco.nome) + (info.param.layout == c240 ? "240" : "400");
}

INSTANTIATE_TEST_SUITE_P(Bancos, Danificado, ::testing::ValuesIn(casos()), nome);

}  // namespace
}  // namespace orvane::finance::bankslips::testing
