#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/tipos.h"
#include "tests/support/testkit.h"

extern char** environ;

using namespace orvane::dfe::nfse;
using orvane::core::DateTime;
namespace fs = std::filesystem;

TEST(NfseNomeArquivo, LongKeyAndWhatItRefuses) {
  DateTime marco = DateTime::fromCivil(2024, 3, 15, 17, 45);
  std::string chave = GerarNomeNFSe(35, marco, "11222333000181", 56, 123);
  EXPECT_EQ(chave, "3524031122233300018156000000000000123");
  EXPECT_EQ(chave.size(), 37u);
  EXPECT_EQ(GerarNomeNFSe(11, marco, "12345678901", 56, 0), "1124031234567890156000000000000000");
  EXPECT_EQ(GerarNomeNFSe(53, DateTime::fromCivil(2009, 12, 1), "AB222333000181", 56, 999999999999999),
            "530912AB22233300018156999999999999999");
  struct {
    int uf;
    DateTime data;
    const char* cnpj;
    std::int64_t numero;
  } recusados[] = {
      {35, marco, "11222333000181", 1000000000000000},  // sixteen digits
      {35, marco, "11222333000181", -5},
      {7, marco, "11222333000181", 1},
      {54, marco, "11222333000181", 1},
      {350, marco, "11222333000181", 1},
      {35, DateTime(), "11222333000181", 1},
      {35, marco, "", 1},
      {35, marco, "1122233300018", 1},
      {35, marco, "1234567890a", 1},
      {35, marco, "11.222.333/0001-81", 1},
  };
  for (const auto& r : recusados)
    EXPECT_THROW(GerarNomeNFSe(r.uf, r.data, r.cnpj, 56, r.numero), EZAZiException) << r.cnpj << " " << r.numero;
}

TEST(NfseExtrairTag, ElementsAndContents) {
  struct {
    const char* xml;
    const char* tag;
    bool manter;
    const char* esperado;
  } casos[] = {
      {"<a><b>1</b></a>", "b", true, "<b>1</b>"},
      {"<a><b>1</b></a>", "b", false, "1"},
      {"<a><b id=\"x\">1</b></a>", "b", true, "<b id=\"x\">1</b>"},
      {"<a><b id=\"x\">1</b></a>", "b", false, "1"},
      {"<a><b>1</b><b>2</b></a>", "b", false, "1"},
      {"<a><c>1</c></a>", "b", true, ""},
      {"<a><c>1</c></a>", "b", false, ""},
      {"<a><b></b></a>", "b", false, ""},
      {"<a><b></b></a>", "b", true, "<b></b>"},
      {"<a><b/></a>", "b", true, ""},
      {"<a><b/></a>", "b", false, ""},
      // an empty element written self-closing never takes the next one's closing tag
      {"<a><b/><b>1</b></a>", "b", false, "1"},
      {"<a><b /><b>1</b></a>", "b", true, "<b>1</b>"},
      {"<a><ns2:b/><ns2:b>1</ns2:b></a>", "b", false, "1"},
      {"<b>1", "b", true, ""},
      {"<b>1", "b", false, ""},
      {"<ns2:a><ns2:b>1</ns2:b></ns2:a>", "b", true, "<ns2:b>1</ns2:b>"},
      {"<ns2:a><ns2:b>1</ns2:b></ns2:a>", "b", false, "1"},
      {"<ns2:b>1</NS2:B>", "b", true, "<ns2:b>1</NS2:B>"},
      {"<ns2:bc>5</ns2:bc><ns2:b>1</ns2:b>", "b", false, "1"},
      {"<x:B>1</x:B>", "b", true, ""},
      {"<x:B>1</x:B>", "b", false, ""},
      // a longer name that begins with the tag is another element
      {"<r><DataHoraRecebimento>x</DataHoraRecebimento><DataHora>y</DataHora></r>", "DataHora", false, "y"},
      {"<r><DataHoraRecebimento>x</DataHoraRecebimento></r>", "DataHora", true, ""},
      // the closing tag is sought after the element, not in an attribute before it
      {"<r a=\"/Erro\"><Erro>a</Erro></r>", "Erro", true, "<Erro>a</Erro>"},
      {"<r a=\"/Erro\"><Erro>a</Erro></r>", "Erro", false, "a"},
      {"<html><body><h1 class=\"center\">Fora do ar</h1></body></html>", "h1", false, "Fora do ar"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ExtrairConteudoTag(c.xml, c.tag, c.manter, true), c.esperado) << c.xml << " " << c.manter;
  EXPECT_EQ(ExtrairConteudoTag("<ns2:b>1</ns2:b>", "b", false, false), "");
}

class PastaDoExecutavel : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = pasta_.caminho();
    fs::create_directories(base_ / "bin");
    fs::create_directories(base_ / "atual");
    programa_ = base_ / "bin" / "probe";
    std::error_code ec;
    fs::create_hard_link(ORVANE_TABSERVICOS_PROBE, programa_, ec);
    if (ec) fs::copy_file(ORVANE_TABSERVICOS_PROBE, programa_);
  }

  void arquivo(const fs::path& pasta, const std::string& bytes) {
    std::ofstream(pasta / "TabServicos.txt", std::ios::binary) << bytes;
  }
  void tabela(const std::string& bytes) { arquivo(base_ / "bin", bytes); }

  // The answers of the program, run from the other folder, for the codes.
  std::vector<std::string> descricoes(const std::vector<std::string>& codigos) {
    std::vector<std::string> args{(base_ / "atual").string()};
    args.insert(args.end(), codigos.begin(), codigos.end());
    return saida(args);
  }
  // The lines the program prints for the arguments, each without its brackets.
  std::vector<std::string> saida(const std::vector<std::string>& argumentos) {
    int saida[2];
    EXPECT_EQ(::pipe(saida), 0);
    posix_spawn_file_actions_t fa;
    ::posix_spawn_file_actions_init(&fa);
    ::posix_spawn_file_actions_adddup2(&fa, saida[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&fa, saida[0]);
    std::vector<std::string> args{programa_.string()};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, programa_.c_str(), &fa, nullptr, argv.data(), environ), 0);
    ::posix_spawn_file_actions_destroy(&fa);
    ::close(saida[1]);
    std::string texto;
    char buf[4096];
    for (ssize_t n; (n = ::read(saida[0], buf, sizeof buf)) > 0;) texto.append(buf, static_cast<std::size_t>(n));
    ::close(saida[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> r;
    for (std::size_t p = 0; p < texto.size();) {
      std::size_t fim = texto.find("]\n", p);
      if (fim == std::string::npos) break;
      r.push_back(texto.substr(p + 1, fim - p - 1));
      p = fim + 2;
    }
    return r;
  }
  std::string descricao(const std::string& codigo) { return descricoes({codigo}).at(0); }

  orvane::testkit::PastaTemporaria pasta_{"orvane-tabservicos-"};
  fs::path base_;
  fs::path programa_;
};

TEST_F(PastaDoExecutavel, CodeIsTheLinesFirstToken) {
  tabela(
      "1101 X\n"
      "0101\n"
      "0101 A 0101\r\n"
      "0102 - A\r"
      "0103 \t Serviço  de teste \t\n"
      "A1 maiúscula\n"
      "0104 primeira\n"
      "0104 segunda\n"
      "descrição com 0105 dentro\n");
  std::vector<std::string> r =
      descricoes({"101", "0101", "0102", "a1", "A1", "0103", "0104", "0105", "", "9999"});
  std::vector<std::string> esperado{"", "A 0101", "- A", "", "maiúscula", "Serviço  de teste", "primeira", "", "",
                                    ""};
  EXPECT_EQ(r, esperado);
}

TEST_F(PastaDoExecutavel, EncodingsOfTheFile) {
  tabela("\xEF\xBB\xBF" "0101 Análise\n");
  EXPECT_EQ(descricao("0101"), "Análise");
  tabela("0101 Análise\n");  // UTF-8 without a byte-order mark
  EXPECT_EQ(descricao("0101"), "Análise");
  tabela("0101 An\xE1lise\n");  // Windows-1252
  EXPECT_EQ(descricao("0101"), "Análise");
  tabela(std::string("\xFF\xFE" "0\0" "1\0" " \0" "\xE1\0" "\n\0", 12));  // UTF-16 LE
  EXPECT_EQ(descricao("01"), "á");
  tabela(std::string("0101 A\0" "0102 B\n", 15));  // nothing after a NUL is read
  EXPECT_EQ(descricao("0102"), "");
}

TEST_F(PastaDoExecutavel, ReadAnewAndNeverFromTheCurrentFolder) {
  arquivo(base_ / "atual", "0101 da pasta atual\n");
  EXPECT_EQ(descricao("0101"), "");
  tabela("0101 primeira versão\n");
  EXPECT_EQ(descricao("0101"), "primeira versão");
  tabela("0101 segunda versão\n");
  EXPECT_EQ(descricao("0101"), "segunda versão");
  tabela("");
  EXPECT_EQ(descricao("0101"), "");
  // A file far larger than any service list is refused unread.
  tabela("0101 grande\n");
  fs::resize_file(base_ / "bin" / "TabServicos.txt", (64u << 20) + 1);  // sparse: nothing is written
  EXPECT_NE(descricao("0101").find("mais do que uma tabela de serviços"), std::string::npos);
}

// The program as installed: the city table and the service-list table it ships beside
// it. A declaration naming a service code alone reads back with the code's description,
// an item's as a sub-item's; without the table beside the program there is none.
// The settings' service-list table: its text as UTF-8 from either encoding, nothing for
// a blank name or a missing file, and a file far larger than any list refused unread.
TEST(NfseTabelaDeServicos, ReadFromTheSettingsFile) {
  orvane::testkit::PastaTemporaria pasta{"orvane-tabela-servicos-"};
  const fs::path arquivo = pasta.caminho() / "TabServicos.ini";
  std::ofstream(arquivo, std::ios::binary) << "[0101]\nDescricao=An\xE1lise\n";
  EXPECT_EQ(LerTabelaDeServicos(arquivo.string()), "[0101]\nDescricao=Análise\n");
  EXPECT_EQ(LerTabelaDeServicos(" "), "");
  EXPECT_EQ(LerTabelaDeServicos((pasta.caminho() / "falta.ini").string()), "");
  fs::resize_file(arquivo, (64u << 20) + 1);  // sparse: nothing is written
  // A device named for the table shows no size: it is refused once it passes the same.
  for (const std::string& nome : {arquivo.string(), std::string("/dev/zero")}) {
    try {
      LerTabelaDeServicos(nome);
      ADD_FAILURE() << "read " << nome;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("mais do que uma tabela de serviços"), std::string::npos) << e.what();
    }
  }
}

TEST_F(PastaDoExecutavel, TheShippedServiceListGivesTheDescriptionsWhereTheProgramIsInstalled) {
  fs::copy_file(ORVANE_NFSE_CIDADES_INSTALADA, base_ / "bin" / "ZAZiNFSeXServicos.ini");
  fs::copy_file(ORVANE_NFSE_TABSERVICOS_INSTALADA, base_ / "bin" / "TabServicos.ini");
  const std::vector<std::string> codigos{"010701", "0107", "250101", "990401"};
  std::vector<std::string> args{"--instalado", (base_ / "atual").string(), "3550308"};
  args.insert(args.end(), codigos.begin(), codigos.end());
  const std::string suporte =
      "Suporte técnico em informática, inclusive instalação, configuração e manutenção de programas de computação e "
      "bancos de dados.";
  const std::vector<std::string> esperado{
      "TZAZiNFSeProviderPadraoNacional", suporte, suporte,
      "Funerais, inclusive fornecimento de caixão, urna ou esquifes; aluguel de capela; transporte do corpo "
      "cadavérico; fornecimento de flores, coroas e outros paramentos; desembaraço de certidão de óbito; fornecimento "
      "de véu, essa e outros adornos; embalsamento, embelezamento, conservação ou restauração de cadáveres.",
      ""};
  EXPECT_EQ(saida(args), esperado);
  fs::remove(base_ / "bin" / "TabServicos.ini");
  EXPECT_EQ(saida(args), (std::vector<std::string>{"TZAZiNFSeProviderPadraoNacional", "", "", "", ""}));
}

// The Giap reader asks the external file for the code as its document writes
// it, whatever the component's setting, and never the built-in list.
TEST_F(PastaDoExecutavel, GiapDocumentsTakeTheDescriptionFromTheFileByTheCodeAsWritten) {
  const std::vector<std::string> args{"--giap", (base_ / "atual").string(), "107", "01.07", "0107"};
  tabela("107 Suporte da tabela propria\r\n");
  EXPECT_EQ(saida(args), (std::vector<std::string>{"TZAZiNFSeProviderGiap", "Suporte da tabela propria", "", ""}));
  fs::remove(base_ / "bin" / "TabServicos.txt");
  EXPECT_EQ(saida(args), (std::vector<std::string>{"TZAZiNFSeProviderGiap", "", "", ""}));
}
