// The reader: files read back into the component, and the component's file
// written again from what was read.
#include <gtest/gtest.h>

#include "sped/efd_contribuicoes/reader/classe/importar.h"
#include "tests/sped/efd_contribuicoes/arquivo_efd.h"
#include "tests/support/conferir_sped.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

// Fixture of the reader's tests: a test writes text to a file in its own folder, imp reads that
// file into the inherited component c, and the test then looks at c, at the text of the exception,
// or at the file c writes again.
class Leitor : public ComponenteEfd {
 protected:
  // Without ORVANE_SOURCE_DIR the path is relative to the working directory, so the test then has
  // to be run from the root of the sources.
  std::filesystem::path fixture() const {
    const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
    return std::filesystem::path(raiz ? raiz : ".") / "tests/sped/efd_contribuicoes/fixtures/todos_os_registros.txt";
  }
  // A file of its own with these lines (CR LF), closed by its 9999 when they
  // do not close it themselves, read into the component.
  void ler(const std::vector<std::string>& linhas, const std::string& nome = "entrada.txt") {
    std::string texto;
    int n = 0;
    for (const std::string& l : linhas) {
      texto += l + "\r\n";
      // A blank line goes into the file but stays out of the total, since the 9999 read back is
      // expected to count only lines with content. It still moves the line numbers in the
      // messages: a fifth line after one blank is "Linha 5", though only the fourth counted.
      if (!l.empty()) ++n;
    }
    // rfind from position 0 is a test of the beginning. The total includes the 9999 itself, so
    // three lines with content are closed by |9999|4|.
    if (linhas.empty() || linhas.back().rfind("|9999|", 0) != 0) texto += "|9999|" + std::to_string(n + 1) + "|\r\n";
    lerBytes(texto, nome);
  }
  // Writes the bytes exactly as given, for the tests where the encoding, the line ends or a
  // missing 9999 is the point.
  void lerBytes(const std::string& bytes, const std::string& nome = "entrada.txt") {
    const std::filesystem::path p = pasta / nome;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Importar opens it. Binary mode keeps the CR LF from being translated on any
    // platform.
    std::ofstream(p, std::ios::binary) << bytes;
    imp.Arquivo = p.string();
    imp.Importar();
  }
  // The message of the failed import, or an empty string when the file was accepted. A case that
  // expects a message therefore fails also when nothing is thrown.
  std::string erroDe(const std::vector<std::string>& linhas) {
    try {
      ler(linhas);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  void SetUp() override {
    ComponenteEfd::SetUp();
    // The importer fills the component it points to, so the link is made before any test calls
    // Importar, and after the base has prepared c.
    imp.ZAZiSpedPisCofins = &c;
  }
  // gtest builds a new fixture for each test, so the path and the event handlers set in one test
  // do not reach the next.
  TZAZiSpedPCImportar imp;
};

TEST_F(Leitor, EveryRegisterReadBackIsWrittenAgainAsItWas) {
  imp.Arquivo = fixture().string();
  imp.Importar();
  const Arquivo a = salvar();
  const std::vector<std::string> original = lerLinhas(fixture());
  // Keeps the comparison from passing on an empty or truncated fixture. The sizes are then
  // asserted equal before the loop, which indexes both vectors with the same i.
  ASSERT_GT(original.size(), 300u);
  ASSERT_EQ(a.linhas.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) EXPECT_EQ(a.linhas[i], original[i]) << "line " << i + 1;
  // A message left in the component by the reading or the writing fails the test, even when the
  // lines agree.
  for (const std::string& m : c.Mensagens()) ADD_FAILURE() << m;
  // Every register with the fields the layout gives it, the blocks in their
  // order; the figures of this file of every register are not a real period's.
  for (const std::string& p : testkit::sped::conferirSped(a.linhas, testkit::sped::LeiauteSped::Contribuicoes))
    if (p.find("fields, the layout") != std::string::npos || p.rfind("block", 0) == 0 || p.rfind("line ", 0) == 0)
      ADD_FAILURE() << p;
}

// Two files are imported with no LimpaRegistros between them. Registers kept in lists gain the
// entries of the second file, while those that exist once are overwritten by it.
TEST_F(Leitor, FilesAccumulateAndSingleRegistersTakeTheLastValues) {
  const auto arquivo = [](const char* nome, const char* cnpj, const char* m200) {
    return std::vector<std::string>{
        std::string("|0000|006|0|||01052024|31052024|") + nome + "|11222333000181|SP|3550308||00|0|",
        "|0001|0|",
        std::string("|0140||") + nome + "|" + cnpj + "|SP||3550308|||",
        "|C001|0|",
        std::string("|C010|") + cnpj + "|1|",
        "|M001|0|",
        std::string("|M200|") + m200 + "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
        "|M205|01|123456|1,00|",
        "|9999|9|"};
  };
  ler(arquivo("MATRIZ", "11222333000181", "1,00"), "matriz.txt");
  ler(arquivo("FILIAL", "11222333000262", "2,00"), "filial.txt");
  TBloco_0& b0 = c.Bloco_0();
  EXPECT_EQ(b0.Registro0000().NOME, "FILIAL");
  ASSERT_EQ(b0.Registro0001().Registro0140.Count(), 2);
  // Items counts from zero: 1 is the second establishment, the one from filial.txt.
  EXPECT_EQ(b0.Registro0001().Registro0140.Items(1).CNPJ, "11222333000262");
  ASSERT_EQ(c.Bloco_C().RegistroC001().RegistroC010.Count(), 2);
  // The single M200 holds 2,00 from the second file, not the sum 3,00. Its M205 children are a
  // list, so those of both files remain under it.
  EXPECT_EQ(c.Bloco_M().RegistroM001().RegistroM200.VL_TOT_CONT_NC_PER, core::Currency::fromUnits(2));
  EXPECT_EQ(c.Bloco_M().RegistroM001().RegistroM200.RegistroM205.Count(), 2);
  EXPECT_EQ(c.Bloco_C().RegistroC001().IND_MOV, imComDados);
}

// Parents that are missing, values that do not convert, and paths that cannot be read. Several of
// these lines are also short of fields, as |C170|1|ITEM| is, and the expected message is still
// that of the parent or the value: those failures are reported ahead of a wrong field count.
TEST_F(Leitor, FailuresEndTheImportWithTheirMessage) {
  const std::string abertura = "|0000|006|0|||01052024|31052024|X|11222333000181|SP|3550308||00|0|";
  struct Caso {
    std::vector<std::string> linhas;
    std::string mensagem;
  } casos[] = {
      {{abertura, "|0150|P1|NOME|01058||||3550308|||||"},
       "Linha 2 do arquivo (registro 0150): O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 "
       "pai!"},
      {{abertura, "|0140||E|11222333000181|SP||3550308|||", "|0205|X|01012024|31012024|A|"},
       "Linha 3 do arquivo (registro 0205): O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 "
       "pai!"},
      {{abertura, "|C001|0|", "|C010|11222333000181|1|", "|C170|1|ITEM|"},
       "O registro C170 da linha 4 não tem o registro pai que deve vir antes dele no arquivo!"},
      {{abertura, "|P001|0|", "|P100|01052024|"},
       "O registro P100 da linha 3 não tem o registro pai que deve vir antes dele no arquivo!"},
      {{"|0000|006|0|||31022024|31052024|X|"},
       "Linha 1 do arquivo (registro 0000, campo 06): '31022024' não é uma data válida"},
      {{"|0111|1.234,56|"}, "Linha 1 do arquivo (registro 0111, campo 02): '1.234,56' não é um valor numérico válido"},
      {{abertura, "", "|A001|0|", "|A010|11222333000181|", "|A100|0|0|P1|00|1||123||3105202X|"},
       "Linha 5 do arquivo (registro A100, campo 10): '3105202X' não é uma data válida"},
      {{"|0111|1234.56|"}, "Linha 1 do arquivo (registro 0111, campo 02): '1234.56' não é um valor numérico válido"},
  };
  // Nothing is cleared between the cases, because a refused file adds nothing to the component.
  // The last line of the case identifies it in a failure.
  for (const Caso& k : casos) EXPECT_EQ(erroDe(k.linhas), k.mensagem) << k.linhas.back();

  imp.Arquivo = "";
  // The inner catch compares the text and throws again, so that EXPECT_THROW can still check the
  // type. Without the rethrow it would report that nothing was thrown.
  EXPECT_THROW(
      {
        try {
          imp.Importar();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Nome do arquivo de importação não foi informado.");
          throw;
        }
      },
      std::runtime_error);
  imp.Arquivo = (pasta / "nao_existe.txt").string();
  try {
    imp.Importar();
    // Needed because a try block that finishes without an exception would otherwise let the test
    // pass.
    ADD_FAILURE() << "a missing file was read";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Arquivo informado não existe.");
  }
  // A file past the program's limit is refused by its size, not read into memory.
  const std::filesystem::path grande = pasta / "grande.txt";
  std::ofstream(grande, std::ios::binary) << abertura << "\r\n";
  // One byte more than 256 × 1,048,576 = 268,435,456, the smallest size over the limit. Resizing
  // extends the file without the test having to produce that much text.
  std::filesystem::resize_file(grande, (std::uintmax_t{256} << 20) + 1);
  imp.Arquivo = grande.string();
  try {
    imp.Importar();
    ADD_FAILURE() << "a file past the limit was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo " + grande.string() + " tem mais de 256 MB e não pode ser lido.");
  }
}

TEST_F(Leitor, FieldsConvertedAsTheFileWritesThem) {
  ler({"|0000|006|0|||01012024|31012024|X|11222333000181|SP|3550308||00|0|",
       "|0111|1234,5678|1234,56789|||0|"});
  // The file has neither a 0001 nor a 0110 line. Both exist once in the component, so the 0111 is
  // reached through them all the same.
  const TRegistro0111& r = c.Bloco_0().Registro0001().Registro0110.Registro0111;
  // Currency keeps four decimals in an integer: 1234,5678 is 12345678 raw.
  EXPECT_EQ(r.REC_BRU_NCUM_TRIB_MI, core::Currency::fromRaw(12345678));
  // The fifth decimal is rounded, not cut: 1234,56789 gives 12345679, where cutting would give
  // 12345678.
  EXPECT_EQ(r.REC_BRU_NCUM_NT_MI, core::Currency::fromRaw(12345679));
  // An empty amount field is read as the default Currency, not refused.
  EXPECT_EQ(r.REC_BRU_NCUM_EXP, core::Currency());
  EXPECT_EQ(c.Bloco_0().Registro0000().DT_INI, data(2024, 1, 1));
}

// The 0900, 9900 and C990 lines carry figures that do not match this file, and the import still
// succeeds, so they are not checked against what was read. The blank line in the middle is passed
// over as well.
TEST_F(Leitor, LinesTheWriterMakesAgainArePassedOverAndRegistersPartlyKept) {
  ler({"|0000|006|0|||01052024|31052024|X|11222333000181|SP|3550308||00|0|", "|0001|0|",
       "|0140||E|11222333000181|SP||3550308|||", "|0900|1|2|3|4|5|6|7|8|9|10|11|12|13|14|", "|9900|C100|1|",
       "|C990|7|", "", "|C001|0|", "|C010|11222333000181|1|",
       "|C800|59|00|123|03052024|10,00|1,00|2,00|12345678901|900001|CHAVE|0,50|9,50|0,00|1,80|0,00|0,00|",
       "|C810|5102|10,00|ITEM|01|10,00|1,6500|0,17|01|10,00|7,6000|0,76|3.1|", "|M001|0|",
       "|M500||0|||||0,00|0,00|0,00|0,00||0||0,00|"});
  EXPECT_EQ(c.Bloco_0().Registro0001().Registro0140.Count(), 1);
  const TRegistroC010& e = c.Bloco_C().RegistroC001().RegistroC010.Ultimo();
  // Stops the test here if the list is empty, before Ultimo is asked for an entry that is not
  // there.
  ASSERT_EQ(e.RegistroC800.Count(), 1);
  const TRegistroC800& cfe = e.RegistroC800.Ultimo();
  EXPECT_EQ(cfe.COD_MOD, "59");
  EXPECT_EQ(cfe.NUM_CFE, 123);
  EXPECT_EQ(cfe.VL_CFE, 10.0);
  // The line has 1,00 in this field. An empty optional shows that the value was left out, which a
  // zero would not tell apart from a value read.
  EXPECT_EQ(cfe.VL_PIS, std::nullopt);  // the sixth field on is not kept
  EXPECT_TRUE(cfe.CHV_CFE.empty());
  // The C810 line still finds its parent, although only the first five fields of the C800 were
  // kept.
  EXPECT_EQ(cfe.RegistroC810.Count(), 1);
  ASSERT_EQ(c.Bloco_M().RegistroM001().RegistroM500.Count(), 1);
  EXPECT_EQ(c.Bloco_M().RegistroM001().RegistroM500.Ultimo().VL_CRED_DISP, core::Currency());
}

// A damaged file is refused at its first line that does not fit, and nothing
// of it reaches the component, not even the lines before that one.
TEST_F(Leitor, DamagedFilesAreRefusedWholeWithTheLineNamed) {
  const std::string abertura = "|0000|006|0|||01052024|31052024|X|11222333000181|SP|3550308||00|0|";
  const std::string estabelecimento = "|0140||E|11222333000181|SP||3550308|||";
  // Ends in its delimiter, so it is a complete line of 21 fields by itself, and adding "CHAVE|"
  // makes it one of 22.
  const std::string d500 = "|D500|0|1|P|21|00|1|001|000000001|01052024|01052024|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                           "0,00||0,00|0,00|";
  // The field counts in these messages leave out the register code, while the field positions
  // include it: |0190|UN|UNIDADE|X| has 3 fields against 2, yet the X of |C001|X| is field 02.
  struct Caso {
    std::vector<std::string> linhas;
    std::string mensagem;
  } casos[] = {
      {{abertura, "|0001|0|", estabelecimento, "|0150|P1|NOME|01058||||3550308|||||"},
       "Linha 4 do arquivo (registro 0150): a linha tem 11 campos e o registro tem 12 no leiaute do arquivo."},
      {{abertura, "|0001|0|", estabelecimento, "|0190|UN|UNIDADE|X|"},
       "Linha 4 do arquivo (registro 0190): a linha tem 3 campos e o registro tem 2 no leiaute do arquivo."},
      {{abertura, "|0001|0|", estabelecimento, "|0190|UN|UNID"},
       "Linha 4 do arquivo: a linha não começa e termina com o delimitador \"|\"; o arquivo está incompleto ou "
       "não é da EFD-Contribuições."},
      {{abertura, "sem delimitadores"},
       "Linha 2 do arquivo: a linha não começa e termina com o delimitador \"|\"; o arquivo está incompleto ou "
       "não é da EFD-Contribuições."},
      {{abertura, "C100|0|"},
       "Linha 2 do arquivo: a linha não começa e termina com o delimitador \"|\"; o arquivo está incompleto ou "
       "não é da EFD-Contribuições."},
      {{abertura, "|c100|0|"}, "Linha 2 do arquivo (registro c100): registro desconhecido na EFD-Contribuições."},
      {{abertura, "|C999|0|"}, "Linha 2 do arquivo (registro C999): registro desconhecido na EFD-Contribuições."},
      {{abertura, "|E100|01052024|31052024|"},
       "Linha 2 do arquivo (registro E100): registro desconhecido na EFD-Contribuições."},
      {{abertura, "||0001|0|"}, "Linha 2 do arquivo: a linha não tem o código do registro."},
      {{abertura, "|0001|0|", estabelecimento, "|0205|X|01012024|31012024|A|"},
       "Linha 4 do arquivo (registro 0205): O registro 0205 deve ser filho do registro 0200, e não existe nenhum "
       "0200 pai!"},
      {{abertura, "|0001|0|", "|0111|1|2|3|4|5,5,5|"},
       "Linha 3 do arquivo (registro 0111, campo 06): '5,5,5' não é um valor numérico válido"},
      // Indicators and codes outside their tables, named by their field.
      {{abertura, "|C001|X|"},
       "Linha 2 do arquivo (registro C001, campo 02): 'X' não é um indicador de movimento válido (0 ou 1)"},
      {{abertura, "|A001|0|", "|A010|11222333000181|", "|A100|7|0|P1|00|1||123||31052024|"},
       "Linha 4 do arquivo (registro A100, campo 02): Valor informado [7] deve estar entre (0,1)"},
      {{abertura, "|0001|0|", estabelecimento, "|0150|P1|NOME|01058||||35A0308||||||"},
       "Linha 4 do arquivo (registro 0150, campo 08): '35A0308' não é um código de município válido"},
      {{abertura, "|F001|0|", "|F010|11222333000181|",
        "|F600|01|10052024|100,0000|4,65|5952|7|11222333000181|0,65|3,00|0|"},
       "Linha 4 do arquivo (registro F600, campo 07): '7' não é um indicador da natureza da receita válido (0 ou 1)"},
      {{"|0000|002|0|||01052011|31052011|X|11222333000181|SP|3550308||00|0|", "|D001|0|", "|D010|11222333000181|",
        "|D100|0|1|P|57|00|1||1||01052011|01052011|0||100,00|0,00|5|100,00|0,00|0,00|0,00|||"},
       "Linha 4 do arquivo (registro D100, campo 17): Valor informado [5] deve estar entre (0,1,2,9)"},
      {{abertura, "|0001|0|", "|0110|7|1|1||"},
       "Linha 3 do arquivo (registro 0110, campo 02): Valor informado [7] deve estar entre (1,2,3)"},
      // A number beyond the field's 32 bits is not wrapped onto another.
      {{abertura, "|1001|0|", "|1300|99|4294967297|58,00|0,00|0,00|0,00|58,00|"},
       "Linha 3 do arquivo (registro 1300, campo 03): '4294967297' não é um valor inteiro válido"},
      // A number no double holds is refused, not read as infinite; the message
      // shows the start of the field.
      {{abertura, "|0001|0|", estabelecimento, "|0200|1|ITEM||||00|||||1" + std::string(400, '0') + "|"},
       "Linha 4 do arquivo (registro 0200, campo 12): '1" + std::string(59, '0') +
           "…' não é um valor numérico válido"},
      // The key of the document is a field of periods from April 2025 only.
      {{abertura, "|D001|0|", "|D010|11222333000181|", d500 + "CHAVE|"},
       "Linha 4 do arquivo (registro D500): a linha tem 22 campos e o registro tem 21 no leiaute do arquivo."},
  };
  for (const Caso& k : casos) {
    // Starts the case from an empty component, so anything found after the refusal came from this
    // file. The files begin with a valid 0000 whose name is X, which is what the check of NOME
    // would catch if the lines were stored as they were read.
    c.LimpaRegistros();
    EXPECT_EQ(erroDe(k.linhas), k.mensagem) << k.linhas.back();
    EXPECT_TRUE(c.Bloco_0().Registro0000().NOME.empty()) << k.linhas.back();
    EXPECT_EQ(c.Bloco_0().Registro0001().Registro0140.Count(), 0) << k.linhas.back();
  }

  // A file cut at the end of a line, or whose 9999 counts other lines, is
  // refused as a file cut anywhere else.
  for (const auto& [bytes, mensagem] :
       {std::pair{abertura + "\r\n|0001|0|\r\n" + estabelecimento + "\r\n",
                  "Linha 3 do arquivo (registro 0140): o arquivo termina sem o registro 9999 de encerramento; está "
                  "incompleto."},
        std::pair{abertura + "\r\n|0001|0|\r\n|9999|3|\r\n" + estabelecimento + "\r\n",
                  "Linha 4 do arquivo (registro 0140): o arquivo termina sem o registro 9999 de encerramento; está "
                  "incompleto."},
        std::pair{abertura + "\r\n|0001|0|\r\n|9999|7|\r\n",
                  "Linha 3 do arquivo (registro 9999): o registro informa 7 linhas e o arquivo tem 3; o arquivo está "
                  "incompleto ou foi alterado."},
        std::pair{std::string("\r\n\r\n"), "O arquivo está vazio: não é um arquivo da EFD-Contribuições."}}) {
    c.LimpaRegistros();
    try {
      // Not ler, which would append a correct 9999 to the files that are meant to lack one at
      // their end.
      lerBytes(bytes);
      ADD_FAILURE() << bytes;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), mensagem);
    }
    EXPECT_TRUE(c.Bloco_0().Registro0000().NOME.empty()) << bytes;
  }

  // A file read before keeps what it brought; the refused one adds nothing.
  c.LimpaRegistros();
  ler({abertura, "|0001|0|", estabelecimento});
  // The 0000 and the 0140 of this file are good and only its last line is short. Had they been
  // applied before that line was examined, NOME would be FILIAL and there would be two 0140. The
  // wording is compared in the cases above, so here any error will do.
  EXPECT_NE(erroDe({"|0000|006|0|||01052024|31052024|FILIAL|11222333000262|SP|3550308||00|0|", "|0001|0|",
                    "|0140||F|11222333000262|SP||3550308|||", "|0150|P1|"}),
            "");
  EXPECT_EQ(c.Bloco_0().Registro0000().NOME, "X");
  EXPECT_EQ(c.Bloco_0().Registro0001().Registro0140.Count(), 1);

  // From April 2025 the key is read.
  c.LimpaRegistros();
  // The same D500 line that was refused above. Its own dates are still of May 2024, so it is the
  // period in the 0000 that decides whether the key belongs to the layout.
  ler({"|0000|006|0|||01042025|30042025|X|11222333000181|SP|3550308||00|0|", "|D001|0|", "|D010|11222333000181|",
       d500 + "CHAVE|"});
  EXPECT_EQ(c.Bloco_D().RegistroD001().RegistroD010.Ultimo().RegistroD500.Ultimo().CHV_DOC_E, "CHAVE");
}

// The period is the same in both files, so the version in the 0000 alone selects the layout of
// M210. Version 005 has three more fields before the rate, which moves from field 05 to field 08;
// read by the positions of 004, the rate would come out as 0,00.
TEST_F(Leitor, ContributionLinesInTheLayoutOfTheFilesOwnVersion) {
  for (const auto& [versao, m210] :
       {std::pair{"004", "|M210|01|100,00|100,00|1,6500|||1,65|0,00|0,00|||1,65|"},
        std::pair{"005", "|M210|01|100,00|100,00|0,00|0,00|100,00|1,6500|||1,65|0,00|0,00|||1,65|"}}) {
    c.LimpaRegistros();
    ler({std::string("|0000|") + versao + "|0|||01052024|31052024|X|11222333000181|SP|3550308||00|0|",
         "|M001|0|", m210, "|D001|0|", "|D010|11222333000181|",
         "|D500|0|1|P|21|00|1|001|000000001|01052024|01052024|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|"});
    // No M200 line is in the file: the M210 goes under the single RegistroM200 of the component.
    const TRegistroM210& r = c.Bloco_M().RegistroM001().RegistroM200.RegistroM210.Ultimo();
    EXPECT_EQ(r.ALIQ_PIS, 1.65) << versao;
    EXPECT_EQ(r.VL_CONT_PER, core::Currency::fromDouble(1.65)) << versao;
    EXPECT_EQ(r.VL_CONT_APUR, core::Currency::fromDouble(1.65)) << versao;
    // The D500 of 21 fields is accepted under both versions.
    EXPECT_EQ(c.Bloco_D().RegistroD001().RegistroD010.Ultimo().RegistroD500.Count(), 1) << versao;
  }
}

TEST_F(Leitor, TextIsUtf8WhenItIsElseWindows1252) {
  const std::string linha0000 = "|0000|006|0|||01052024|31052024|";
  const std::string fim0000 = "|11222333000181|SP|3550308||00|0|";
  // The lines here end in LF alone and the last one has no line end, so the reader is also shown
  // to accept both.
  const std::string fim = "\n|9999|2|";
  // The same line in UTF-16, little and big endian, behind its byte-order mark.
  auto utf16 = [&](bool grande) {
    std::string r = grande ? "\xFE\xFF" : "\xFF\xFE";
    // Each byte becomes one UTF-16 unit with a zero high byte. This is right only for characters
    // up to U+00FF, such as Ç, which is C7 in Windows-1252 and U+00C7 in Unicode. The € would not
    // survive it: its byte is 80, its code point U+20AC.
    for (unsigned char ch : linha0000 + "A\xC7O" + fim0000 + "\r\n|9999|2|\r\n") {
      const std::string u{static_cast<char>(ch), '\0'};
      // The unit is built low byte first, and swapped for big endian.
      r += grande ? std::string{u[1], u[0]} : u;
    }
    return r;
  };
  for (const auto& [bytes, nome] : {std::pair{utf16(false), "AÇO"}, std::pair{utf16(true), "AÇO"},
                                    std::pair{std::string("\xEF\xBB\xBF") + linha0000 + "A\xC3\x87O" + fim0000 + fim, "AÇO"},
                                    std::pair{linha0000 + "A\xC3\x87O" + fim0000 + fim, "AÇO"},
                                    std::pair{linha0000 + "A\xC7O" + fim0000 + fim, "AÇO"},
                                    std::pair{linha0000 + "A\x80" + fim0000 + fim + "\r\n", "A€"}}) {
    // In the variant without a mark, C7 followed by O is not valid UTF-8, so the text is taken as
    // Windows-1252. The byte 80 tells that code page from Latin-1, where it is a control character
    // and not the €.
    lerBytes(bytes);
    EXPECT_EQ(c.Bloco_0().Registro0000().NOME, nome);
  }
}

TEST_F(Leitor, EventsMayChangeLinesAndFields) {
  std::vector<int> colunas;
  // The line index counts from zero, so 1 is the second line, |0001|0|. The handler receives it by
  // reference, and the replaced text is what gets read.
  imp.AntesDeInserirLinha = [](std::string& l, int i) {
    if (i == 1) l = "|0001|1|";
  };
  // The column index follows the field numbers of the messages instead: the code is 1 and the
  // first value is 2, as the check of colunas.front() shows.
  imp.AntesDeInserirColuna = [&](std::string& v, int i) {
    colunas.push_back(i);
    if (v == "ANTIGO") v = "NOVO";
  };
  ler({"|0100|ANTIGO|||||||||||||", "|0001|0|"});
  // The 0100 comes before the 0001 in this file and is still stored under Registro0001.
  EXPECT_EQ(c.Bloco_0().Registro0001().Registro0100.Ultimo().NOME, "NOVO");
  EXPECT_EQ(colunas.front(), 2);
  EXPECT_EQ(c.Bloco_0().Registro0001().IND_MOV, imSemDados);
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
