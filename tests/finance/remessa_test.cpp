// The remittance driver: file name, records, encoding, line ends and refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/text.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

namespace fs = std::filesystem;

std::string lerBytes(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The records of a file written with CR LF after every line (the last one too).
std::vector<std::string> registros(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    std::size_t fim = bytes.find("\r\n", inicio);
    if (fim == std::string::npos) {
      // ASSERT macros cannot be used in a function that returns a value, so the failure is
      // recorded and the loop ends; the caller then gets the records read so far.
      ADD_FAILURE() << "line without CR LF at the end of the file";
      break;
    }
    out.push_back(bytes.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return out;
}

struct Remessa : ::testing::Test {
  PastaTemporaria pasta{"remessa"};
  Boleto999 b;
  // The folder does not exist yet, at either level. Tests that put files in it first must create
  // it themselves; the others leave that to GerarRemessa.
  Remessa() { b.boleto.DirArqRemessa = pasta / "saida/2026"; }
  // The first title keeps the fixture's value, R$ 1.234,56; the second is worth R$ 10,50. The
  // total in the CNAB 240 test rests on their sum, R$ 1.245,06.
  void doisTitulos() {
    b.titulo("NF123");
    TZAZiTitulo& t = b.titulo("NF124");
    t.setNossoNumero("68013580");
    t.setValorDocumento(reais("10.50"));
  }
};

TEST_F(Remessa, Cnab400WritesHeaderDetailsAndTrailerInTheCodePage) {
  doisTitulos();
  // 57 is not part of the file name: cb140301 is made of cb, the day and month, and a two-digit
  // counter.
  const std::string arquivo = b.boleto.GerarRemessa(57);
  EXPECT_EQ(arquivo, pasta / "saida/2026/cb140301.rem") << "the folder is created with its parents";
  const std::string bytes = lerBytes(arquivo);
  const std::vector<std::string> r = registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 400u) << "single bytes, one per character";
  EXPECT_EQ(r[0].substr(0, 11), "01REMESSA01");
  // Offset 394 is column 395, where the record's own number stands; the header is record 1, so the
  // details start at 2.
  EXPECT_EQ(r[1].substr(394), "000002");
  EXPECT_EQ(r[2].substr(394), "000003");
  EXPECT_EQ(r[3].substr(0, 1) + r[3].substr(394), "9000004");
  // Detail of the first title: nosso numero with its digit, portfolio, due date and value.
  EXPECT_EQ(r[1].substr(62, 11), "68013579824");
  // The slice joins three fields: ten columns of document number, 150326 as the due date and
  // thirteen columns of value in cents, 123456 for R$ 1.234,56.
  EXPECT_EQ(r[1].substr(110, 29), "NF123     1503260000000123456");
  EXPECT_EQ(r[2].substr(126, 13), "0000000001050");
  // The payer's name in Windows-1252: é and ç, ã are one byte each.
  EXPECT_EQ(r[1].substr(234, 18), "Com\xE9rcio A\xE7\xE3o Ltda");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  // The same day again: the next free number.
  EXPECT_EQ(b.boleto.GerarRemessa(58), pasta / "saida/2026/cb140302.rem");
}

TEST_F(Remessa, CharactersBeyondLatin1AreLookedUpNotCutToTheirLowByte) {
  TZAZiTitulo& t = b.titulo();
  t.Sacado.NomeSacado = "Šárka Dvořák € Ā";  // Š and € are in the code page; ř and Ā are not
  const std::vector<std::string> r = registros(lerBytes(b.boleto.GerarRemessa(1)));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].size(), 400u);
  // Characters outside the code page become "?", one byte each, so the width stays 400. A cut to
  // the low byte would have turned ř (U+0159) into Y and Ā (U+0100) into a null.
  EXPECT_EQ(r[1].substr(234, 16), "\x8A\xE1rka Dvo?\xE1k \x80 ?");
}

TEST_F(Remessa, RemovingAccentsWritesPlainAscii) {
  doisTitulos();
  b.boleto.RemoveAcentosArqRemessa = true;
  const std::vector<std::string> r = registros(lerBytes(b.boleto.GerarRemessa(1)));
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1].substr(234, 18), "Comercio Acao Ltda");
  EXPECT_EQ(r[0].substr(46, 30), "METALuRGICA EXEMPLO LTDA      ")
      << "the header is upper-cased (a to z) before the accents go";
}

TEST_F(Remessa, Cnab240CountsTheSegmentsOfTwoTitles) {
  doisTitulos();
  b.boleto.LayoutRemessa = c240;
  const std::vector<std::string> r = registros(lerBytes(b.boleto.GerarRemessa(7)));
  ASSERT_EQ(r.size(), 2u + 6u + 2u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 240u);
  EXPECT_EQ(r[2].substr(7, 7), "300001P");
  EXPECT_EQ(r[3].substr(7, 7), "300002Q");
  // The segment number runs on through the batch and does not restart with the second title: its R
  // is number 6.
  EXPECT_EQ(r[7].substr(7, 7), "300006R");
  const std::string& lote = r[8];
  EXPECT_EQ(lote.substr(0, 8), "99900015");
  // The batch counts its own header and trailer: 6 segments + 2 = 8. The next slice has 2 titles
  // and their total of 124506 cents, and the file trailer counts all 10 records.
  EXPECT_EQ(lote.substr(17, 6), "000008");
  EXPECT_EQ(lote.substr(23, 6 + 17), "00000200000000000124506");
  EXPECT_EQ(r[9].substr(0, 8), "99999999");
  EXPECT_EQ(r[9].substr(23, 6), "000010");
}

TEST_F(Remessa, Cnab240TrailerCountsTheRecordsReallyWritten) {
  doisTitulos();
  b.boleto.LayoutRemessa = c240;
  b.banco->segmentos = 2;  // segments P and Q only
  const std::vector<std::string> r = registros(lerBytes(b.boleto.GerarRemessa(7)));
  ASSERT_EQ(r.size(), 2u + 4u + 2u);
  // With two segments per title the batch has 4 + 2 records and the file 4 + 4, so the counts
  // cannot rest on a fixed three per title.
  EXPECT_EQ(r[6].substr(17, 6), "000006");
  EXPECT_EQ(r[7].substr(23, 6), "000008");
}

TEST_F(Remessa, NamedFileReplacesAnExistingOne) {
  b.titulo();
  fs::create_directories(b.boleto.DirArqRemessa);
  b.boleto.NomeArqRemessa = "remessa.txt";
  { std::ofstream(pasta / "saida/2026/remessa.txt") << "old"; }
  const std::string arquivo = b.boleto.GerarRemessa(3);
  EXPECT_EQ(arquivo, pasta / "saida/2026/remessa.txt");
  EXPECT_EQ(registros(lerBytes(arquivo)).size(), 3u);

  // The name has to be a plain file name. Separators of either kind and ".." are refused, since
  // they could lead out of DirArqRemessa or into a folder below it.
  for (const char* nome : {"../fora.rem", "sub/remessa.rem", "a\\b.rem", ".."}) {
    b.boleto.NomeArqRemessa = nome;
    EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(3); }),
              std::string("Nome de arquivo de remessa inválido: \"") + nome + "\"");
  }
  EXPECT_FALSE(fs::exists(pasta / "saida/fora.rem"));
}

TEST_F(Remessa, DailyNamesRunOutWithAnError) {
  b.titulo();
  fs::create_directories(b.boleto.DirArqRemessa);
  // The counter has two digits, so 99 files use up the day. The names count as taken because the
  // files exist, whatever they hold.
  for (int i = 1; i <= 99; ++i) {
    std::string nome = "cb1403" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".rem";
    std::ofstream(pasta / ("saida/2026/" + nome)) << "x";
  }
  EXPECT_NE(mensagemDe([&] { b.boleto.GerarRemessa(1); }).find("Não há mais nomes livres"), std::string::npos);
}

TEST_F(Remessa, RefusalsWriteNoFile) {
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }), "Lista de Boletos está vazia");
  TZAZiTitulo& t = b.titulo();

  b.boleto.Cedente().ContaDigito.clear();
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }), "Dígito da conta não informado");
  b.boleto.Cedente().ContaDigito = "8";

  // A value that does not fit its field stops the file instead of being cut.
  t.setValorDocumento(reais("100000000000"));
  EXPECT_THROW(b.boleto.GerarRemessa(1), CnabFieldError);
  EXPECT_TRUE(fs::is_empty(b.boleto.DirArqRemessa)) << "neither the file nor its partial copy is left";
  t.setValorDocumento(reais("1"));

  const std::string folder = b.boleto.DirArqRemessa;
  b.boleto.DirArqRemessa.clear();
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }), "Diretório inválido:\r\n");
  { std::ofstream(pasta / "arquivo") << "x"; }
  b.boleto.DirArqRemessa = pasta / "arquivo/sub";
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }), "Diretório inválido:\r\n" + (pasta / "arquivo/sub"));
  b.boleto.DirArqRemessa = folder;
}

TEST_F(Remessa, TheTemplateAloneWritesNoRemittance) {
  TZAZiBoleto boleto;
  boleto.DirArqRemessa = pasta / "modelo";
  // The beneficiary's data are filled in so that their checks pass and the refusal comes from the
  // template layout.
  TZAZiCedente& c = boleto.Cedente();
  c.Nome = "Empresa";
  c.setAgencia("1");
  c.AgenciaDigito = "1";
  c.setConta("1");
  c.ContaDigito = "1";
  boleto.CriarTituloNaLista();
  for (TZAZiLayoutRemessa layout : {c240, c400}) {
    boleto.LayoutRemessa = layout;
    EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessa(1); }),
              std::string("O layout do banco Não definido não gera arquivos de remessa CNAB ") +
                  (layout == c240 ? "240." : "400."));
  }
  EXPECT_TRUE(fs::is_empty(boleto.DirArqRemessa));
}

// A layout that claims remittances but writes a detail record of the wrong width,
// or none at all.
class BancoDefeituoso : public TBanco999 {
 public:
  using TBanco999::TBanco999;
  bool semDetalhe = false;
  std::string detalhe = std::string(399, '1');
  // Only the details are replaced. Header and trailer still come from TBanco999, so the faulty
  // line is record 2.
  void GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& r) override {
    if (!semDetalhe) r.Add(detalhe);
  }
};

TEST_F(Remessa, RecordsOfTheWrongWidthOrMissingDetailsAreRefused) {
  auto layout = std::make_unique<BancoDefeituoso>(b.boleto.Banco());
  // Taken before the move: the layout object stays where it is while its unique_ptr changes hands,
  // so the test can alter it after it is installed.
  BancoDefeituoso& defeituoso = *layout;
  b.boleto.Banco().InstalarLayout(std::move(layout));
  b.titulo();
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }),
            "O registro 2 do arquivo de remessa tem 399 caracteres; o layout CNAB 400 exige registros de 400.");
  // A control character anywhere in a record of the right width, in plain ASCII and
  // among accented letters, inside a block of eight bytes and in the last ones.
  for (std::size_t doFim : {0u, 5u, 13u, 390u}) {
    for (const char* controle : {"\t", "\x01", "\x1F", "\x7F"}) {
      for (const std::string& base : {std::string(400, 'A'), "Ação" + std::string(396, 'a')}) {
        defeituoso.detalhe = base;
        // doFim counts bytes from the end. Even 390 lands after the six bytes of Ação (402 - 391 =
        // 11), so one plain letter is swapped for the control character and the record keeps its
        // 400 characters.
        defeituoso.detalhe.replace(base.size() - doFim - 1, 1, controle);
        EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }),
                  "O registro 2 do arquivo de remessa tem 400 caracteres e caracteres de controle; o layout CNAB "
                  "400 exige registros de 400.")
            << doFim << " " << static_cast<int>(controle[0]) << " " << base.substr(0, 2);
      }
    }
  }
  defeituoso.semDetalhe = true;
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarRemessa(1); }),
            "O layout do banco Banco Teste não gerou registro de detalhe para o título 1 (documento NF123).");
  EXPECT_TRUE(fs::is_empty(b.boleto.DirArqRemessa));
}

TEST_F(Remessa, StreamGivesTheSameBytesAndThePath) {
  doisTitulos();
  std::ostringstream out;
  const std::string caminho = b.boleto.GerarRemessaStream(57, out);
  EXPECT_EQ(caminho, pasta / "saida/2026/cb140301.rem");
  // This must come before the next line, which writes a file under that very name.
  EXPECT_FALSE(fs::exists(caminho));
  EXPECT_EQ(out.str(), lerBytes(b.boleto.GerarRemessa(57)));
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
