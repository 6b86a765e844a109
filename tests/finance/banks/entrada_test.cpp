// Damaged return files of every bank layout: a line of another width or a segment T
// of another account stops the file naming its line, and no title is handed on;
// empty lines after the last record are no records.
#include <optional>

#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

struct Caso {
  BancoDosTestes banco;
  TZAZiLayoutRemessa layout;
};

// Every layout whose returns the bank reads, or only those of `so`.
std::vector<Caso> casos(std::optional<TZAZiLayoutRemessa> so = {}) {
  std::vector<Caso> c;
  for (const BancoDosTestes& b : bancosDosTestes()) {
    if (b.contaSegmentoTDe != 0 && so.value_or(c240) == c240) c.push_back({b, c240});
    if (so.value_or(c400) == c400) c.push_back({b, c400});
  }
  return c;
}

struct Entrada : ::testing::TestWithParam<Caso> {
  TZAZiBoleto boleto;
  PastaTemporaria pasta{"entrada"};
  Entrada() {
    configurarBanco(boleto, GetParam().banco.tipo, GetParam().layout);
    boleto.DirArqRetorno = pasta.caminho.string();
    boleto.NomeArqRetorno = "retorno.ret";
  }
  std::string arquivo() const { return pasta / "retorno.ret"; }
  std::string ler(const std::vector<std::string>& linhas, const std::string& resto = "") {
    std::ofstream(arquivo(), std::ios::binary) << arquivoRetorno(linhas) + resto;
    return mensagemDe([&] { boleto.LerRetorno(); });
  }
  int lidos() { return boleto.ListadeBoletos().Count(); }
};

TEST_P(Entrada, TrailingEmptyLinesAndTheEndOfFileMarkAreNoRecords) {
  const std::vector<std::string> l = retornoDoBanco(GetParam().banco.tipo, GetParam().layout, 2);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lidos(), 2);
  EXPECT_EQ(ler(l, "\r\n"), "");
  EXPECT_EQ(lidos(), 2);
  EXPECT_EQ(ler(l, "\r\n\r\n\x1A"), "");
  EXPECT_EQ(lidos(), 2);
}

TEST_P(Entrada, ADetailOfAnotherWidthStopsTheFileNamingItsLine) {
  const std::size_t largura = GetParam().layout == c240 ? 240 : 400;
  // The second detail record: line 3 of a CNAB 400 file, the second segment T of a
  // CNAB 240 file (after the file and batch headers and the first title's T and U).
  const std::size_t indice = GetParam().layout == c240 ? 4 : 2;
  for (const std::size_t tamanho : {largura + 1, std::size_t{300}, largura - 40}) {
    if (tamanho == largura) continue;
    std::vector<std::string> l = retornoDoBanco(GetParam().banco.tipo, GetParam().layout, 2);
    ASSERT_EQ(l[indice].size(), largura);
    l[indice] = tamanho > largura ? l[indice] + std::string(tamanho - largura, ' ') : l[indice].substr(0, tamanho);
    EXPECT_EQ(ler(l), "A linha " + std::to_string(indice + 1) + " do arquivo de retorno tem " + std::to_string(tamanho) +
                          " caracteres; um arquivo CNAB " + std::to_string(largura) + " tem linhas de " +
                          std::to_string(largura) + " caracteres:\r\n" + arquivo())
        << tamanho;
    EXPECT_EQ(lidos(), 0) << tamanho;
  }
}

// CNAB 240 only: the bank tests check the beneficiary of their CNAB 400 details.
struct Entrada240 : Entrada {};

TEST_P(Entrada240, ASegmentTOfAnotherAccountStopsTheFileNamingItsLine) {
  std::vector<std::string> l = retornoDoBanco(GetParam().banco.tipo, c240, 2);
  const int de = GetParam().banco.contaSegmentoTDe, ate = GetParam().banco.contaSegmentoTAte;
  const std::string conta = col(l[4], de, ate);
  ASSERT_GT(std::stoll(conta), 0) << "columns " << de << "-" << ate << " hold the account";
  std::string outra(static_cast<std::size_t>(ate - de + 1), '0');
  outra.replace(outra.size() - 5, 5, "99999");
  l[4].replace(static_cast<std::size_t>(de - 1), outra.size(), outra);
  const std::string m = ler(l);
  // Some banks put their own reading message in front of the line that stopped the file.
  EXPECT_NE(m.find("Erro na linha 5 do arquivo de retorno: "), std::string::npos) << m;
  EXPECT_NE(m.find("99999"), std::string::npos) << m;
  EXPECT_EQ(lidos(), 0) << "no title of the file is handed on";
}

std::string nome(const ::testing::TestParamInfo<Caso>& info) {
  return std::string(info.param.banco.nome) + (info.param.layout == c240 ? "240" : "400");
}

INSTANTIATE_TEST_SUITE_P(Bancos, Entrada, ::testing::ValuesIn(casos()), nome);
INSTANTIATE_TEST_SUITE_P(Bancos, Entrada240, ::testing::ValuesIn(casos(c240)), nome);

}  // namespace
}  // namespace orvane::finance::bankslips::testing
