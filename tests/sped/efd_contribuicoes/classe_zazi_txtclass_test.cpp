/*
 * Checks the writer that builds the file's lines: the fill functions turn a value into a field
 * text led by the delimiter, Add closes a line and puts it in the buffer, and the buffer goes to
 * disk when it is full or when WriteBuffer is called. Field texts depend on settings held by the
 * writer, such as the mask, trimming and delimiter removal. A value too wide for its field raises
 * an error, while a failed Check is only reported to the OnError handler, if there is one.
 */
#include "sped/efd_contribuicoes/classe/zazi_txtclass.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes {
namespace {

using teste::lerLinhas;

// One writer is shared by the cases, and each call puts the four settings back. A case that
// switches on trimming or delimiter removal therefore does not affect the next one.
TZAZiTXTClass& escritor() {
  static TZAZiTXTClass w;
  w.Delimitador = "|";
  w.CurMascara = "#0.00";
  w.ReplaceDelimitador = false;
  w.TrimString = false;
  return w;
}

TEST(TextoEfd, FillFunctionsGiveTheFieldTexts) {
  struct Caso {
    const char* nome;
    std::function<std::string(TZAZiTXTClass&)> fill;
    const char* esperado;
  };
  // The less obvious results: 0.004 is not zero, so it is written as 0,00 even when null is
  // allowed. The mask "#" drops the comma, so 12.5 with two decimals becomes 1250, padded to
  // 001250. The default mask overrides the decimals asked for, giving 1234,50 and not 1234,5000.
  // An empty date that must be written gives day zero, 30121899. RFill counts characters, not
  // bytes, and puts its fill character in place of inner blanks too.
  const Caso casos[] = {
      {"text padded", [](auto& w) { return w.LFill("ABC", 5, false, '0'); }, "|00ABC"},
      {"text as is", [](auto& w) { return w.LFill("ABC", 0, false, '0'); }, "|ABC"},
      {"empty null", [](auto& w) { return w.LFill("", 3, true, '0'); }, "|"},
      {"empty not null", [](auto& w) { return w.LFill("", 3, false, '0'); }, "|000"},
      {"delimiter kept", [](auto& w) { return w.LFill("A|B"); }, "|A|B"},
      {"line breaks in a text", [](auto& w) { return w.LFill("RUA A\r\nFUNDOS\nB\rC"); }, "|RUA A FUNDOS B C"},
      {"control characters in a text", [](auto& w) { return w.LFill("PARAFUSO\tM6\x01\x7F"); }, "|PARAFUSO M6  "},
      {"delimiter removed",
       [](auto& w) {
         w.ReplaceDelimitador = true;
         return w.LFill("A|B");
       },
       "|AB"},
      {"trimmed",
       [](auto& w) {
         w.TrimString = true;
         return w.LFill("  X  ");
       },
       "|X"},
      {"blanks alone, null, trimmed",
       [](auto& w) {
         w.TrimString = true;
         return w.LFill("   ", 0, true);
       },
       "|"},
      {"zero not null", [](auto& w) { return w.LFill(0.0, 0, 2, false); }, "|0,00"},
      {"zero null", [](auto& w) { return w.LFill(0.0, 0, 2, true); }, "|"},
      {"small, null", [](auto& w) { return w.LFill(0.004, 0, 2, true); }, "|0,00"},
      {"mask # to nothing", [](auto& w) { return w.LFill(0.001, 0, 2, true, '0', "#"); }, "|"},
      {"mask # digits", [](auto& w) { return w.LFill(12.5, 6, 2, false, '0', "#"); }, "|001250"},
      {"default mask", [](auto& w) { return w.LFill(1234.5, 0, 4); }, "|1234,50"},
      {"half away from zero", [](auto& w) { return w.LFill(0.005, 0); }, "|0,01"},
      {"negative", [](auto& w) { return w.LFill(-2.0, 0); }, "|-2,00"},
      {"integer padded", [](auto& w) { return w.LFill(35, 7); }, "|0000035"},
      {"integer zero null", [](auto& w) { return w.LFill(0, 3, true); }, "|"},
      {"date", [](auto& w) { return w.LFill(teste::data(2024, 3, 5)); }, "|05032024"},
      {"no date", [](auto& w) { return w.LFill(core::Date()); }, "|"},
      {"no date, written", [](auto& w) { return w.LFill(core::Date(), "ddmmyyyy", false); }, "|30121899"},
      {"right fill cuts characters", [](auto& w) { return w.RFill("ÇÃO", 2, ' '); }, "|ÇÃ"},
      {"right fill ?", [](auto& w) { return w.RFill("A B", 5, '?'); }, "|A?B??"},
      {"DFill four", [](auto& w) { return w.DFill(0.5, 4); }, "|0,5000"},
      {"DFill zero null", [](auto& w) { return w.DFill(0, 4, true); }, "|"},
      {"VDFill none", [](auto& w) { return w.VDFill(std::nullopt, 3); }, "|"},
      {"VDFill zero", [](auto& w) { return w.VDFill(0.0, 3); }, "|0,000"},
      {"VLFill none", [](auto& w) { return w.VLFill(std::nullopt, 8, 4); }, "|"},
      {"VLFill under the mask", [](auto& w) { return w.VLFill(1.65, 8, 4); }, "|1,65"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.fill(escritor()), c.esperado) << c.nome;
}

// Cut to its width a number, a CNPJ or a postal code would be another one in
// the file: the fill refuses it, naming the value and the width.
TEST(TextoEfd, AValueWiderThanItsFieldIsRefusedNotCut) {
  struct Caso {
    const char* nome;
    std::function<std::string(TZAZiTXTClass&)> fill;
    const char* mensagem;
  };
  // The width is compared with the text as it would be written: 123.45 under "#" is "12345", five
  // characters for a field of four. Allowing null does not loosen the check, as the second integer
  // shows.
  const Caso casos[] = {
      {"text", [](auto& w) { return w.LFill("ABC", 2, false, '0'); }, "\"ABC\" não cabe nos 2 caracteres do campo"},
      {"CNPJ", [](auto& w) { return w.LFill("123456780001950", 14); },
       "\"123456780001950\" não cabe nos 14 caracteres do campo"},
      {"integer", [](auto& w) { return w.LFill(1234567, 6); }, "\"1234567\" não cabe nos 6 caracteres do campo"},
      {"integer, null", [](auto& w) { return w.LFill(35503081, 7, true); },
       "\"35503081\" não cabe nos 7 caracteres do campo"},
      {"number without mask", [](auto& w) { return w.LFill(123.45, 4, 2, false, '0', "#"); },
       "\"12345\" não cabe nos 4 caracteres do campo"},
  };
  for (const Caso& c : casos) {
    try {
      const std::string r = c.fill(escritor());
      ADD_FAILURE() << c.nome << " written as " << r;
    } catch (const EZAZiTXTClassErro& e) {
      EXPECT_STREQ(e.what(), c.mensagem) << c.nome;
    }
  }
  // At its width a value is written whole; a mask decides the number's width.
  EXPECT_EQ(escritor().LFill("12345678000195", 14), "|12345678000195");
  // With the default mask the text has nine characters for a width of 4 and is still written
  // whole.
  EXPECT_EQ(escritor().LFill(123456.78, 4), "|123456,78");
}

TEST(TextoEfd, AddSkipsEmptyLinesAndClosesWithTheDelimiter) {
  TZAZiTXTClass w;
  w.Delimitador = "|";
  // Add returns the line's position in Conteudo, or -1 when nothing was added.
  EXPECT_EQ(w.Add(""), -1);
  EXPECT_TRUE(w.Conteudo.empty());
  EXPECT_EQ(w.Add("|0000|1"), 0);
  EXPECT_EQ(w.Conteudo.at(0), "|0000|1|");
}

TEST(TextoEfd, TheBufferFlushesEveryLinhasBufferLinesAndAppends) {
  const auto arquivo = testkit::testDir() / "efdpc_txt_buffer.txt";
  // The writer appends to whatever file is there, so one left by an earlier run would spoil the
  // line count and the size.
  std::filesystem::remove(arquivo);
  TZAZiTXTClass w;
  w.Delimitador = "|";
  w.setNomeArquivo(arquivo);
  w.setLinhasBuffer(3);
  w.Add("|A");
  w.Add("|B");
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  // The third line reaches the limit of 3, so this Add writes all three to disk and empties the
  // buffer. Until then the file does not exist.
  w.Add("|Ç");
  EXPECT_TRUE(w.Conteudo.empty());
  EXPECT_EQ(lerLinhas(arquivo), (std::vector<std::string>{"|A|", "|B|", "|Ç|"}));
  w.Add("|D");
  // A single line is below the limit and would stay in memory without this call. It is added after
  // the three already in the file.
  w.WriteBuffer();
  EXPECT_EQ(lerLinhas(arquivo).size(), 4u);
  // One byte per character in the file, no byte-order mark.
  EXPECT_EQ(std::filesystem::file_size(arquivo), 4u * 5u);

  w.setLinhasBuffer(-5);
  // A negative limit is taken as 0.
  EXPECT_EQ(w.LinhasBuffer(), 0);
  w.Add("|E");
  // Reset discards the lines in memory and also deletes the file already written.
  w.Reset();
  EXPECT_TRUE(w.Conteudo.empty());
  EXPECT_FALSE(std::filesystem::exists(arquivo));
}

// Writing and loading word the missing name differently, so each message is checked by itself.
TEST(TextoEfd, FileOperationsWithoutANameRaise) {
  TZAZiTXTClass w;
  try {
    w.WriteBuffer();
    FAIL();
  } catch (const EZAZiTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "\"NomeArquivo\" não especificado");
  }
  try {
    w.LoadFromFile();
    FAIL();
  } catch (const EZAZiTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "\"Nome do Arquivo\" não especificado");
  }
}

TEST(TextoEfd, ACheckGoesToTheErrorEventFormatted) {
  TZAZiTXTClass w;
  w.Check(false, "sem evento");  // no handler: nothing happens here
  std::vector<std::string> ouvidas;
  w.OnError = [&](const std::string& m) { ouvidas.push_back(m); };
  w.Check(true, "passou");
  // The values replace the %s marks in order. This is the one message heard: the first Check
  // failed before a handler was set, and the second passed.
  w.Check(false, "O CNPJ \"%s\" de %s", {"123", "X"});
  EXPECT_EQ(ouvidas, (std::vector<std::string>{"O CNPJ \"123\" de X"}));
}

}  // namespace
}  // namespace orvane::sped::contribuicoes
