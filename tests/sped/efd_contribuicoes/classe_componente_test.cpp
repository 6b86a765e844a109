// The component through its public interface: whole files written and read back.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

using Componente = ComponenteEfd;

TEST_F(Componente, AFileWithOnlyBlock0DataOpensAndClosesEveryOtherBlock) {
  empresa();
  const Arquivo a = salvar();
  // The streamed front() is evaluated only when the expectation fails, which means the list holds
  // at least one message, so it is not called on an empty list.
  EXPECT_TRUE(c.Mensagens().empty()) << c.Mensagens().front();
  for (const char* b : {"A", "C", "D", "F", "I", "M", "P", "1"}) {
    // The second field of an opening line tells whether the block has data: "1" is without data,
    // and a block given data writes "0", as A001 does in NameAndStartAreSetOnce.
    EXPECT_EQ(a.primeira(std::string(b) + "001"), (std::vector<std::string>{std::string(b) + "001", "1"})) << b;
    // A closing line counts itself: for an empty block, the opening plus the closing gives 2.
    EXPECT_EQ(a.primeira(std::string(b) + "990"), (std::vector<std::string>{std::string(b) + "990", "2"})) << b;
    EXPECT_EQ(a.bloco9(std::string(b) + "001"), 1) << b;
    EXPECT_EQ(a.bloco9(std::string(b) + "990"), 1) << b;
  }
  const std::vector<std::string> ordem{"0000", "0001", "0110", "0140", "0990", "A001", "A990", "C001",
                                       "C990", "D001", "D990", "F001", "F990", "I001", "I990", "M001",
                                       "M990", "P001", "P990", "1001", "1990", "9001"};
  const std::vector<std::string> codigos = a.codigos();
  // Only the first 22 codes are compared: 5 of block 0, 16 for the eight empty blocks and 9001.
  // The 9900 entries that follow are left to the next test.
  EXPECT_EQ(std::vector<std::string>(codigos.begin(), codigos.begin() + ordem.size()), ordem);
  // 0000 with every field in its place.
  EXPECT_EQ(a.primeira("0000"),
            (std::vector<std::string>{"0000", "006", "0", "", "", "01052024", "31052024", "EMPRESA TESTE LTDA",
                                      "11222333000181", "SP", "3550308", "", "00", "0"}));
}

TEST_F(Componente, Block9CountsEveryEntryAndTheFile) {
  empresa();
  const Arquivo a = salvar();
  // The entries of blocks 0 to 1: 0000, 0001, 0110, 0140, 0990 and the
  // opening and closing of eight blocks (block I since 2014).
  const int e = 5 + 8 * 2;
  // With e = 21, the four extra entries are those for block 9's own codes: 9001, 9900, 9990 and
  // 9999. That makes 25 lines of 9900, and the entry for 9900 has to count itself among them.
  EXPECT_EQ(a.bloco9("9900"), e + 4);
  EXPECT_EQ(a.quantas("9900"), e + 4);
  // Block 9 is the 25 lines of 9900 plus one each of 9001, 9990 and 9999, so 28, which is e + 7.
  // Added to the 21 lines before it, the file has 49 lines, the total that 9999 must carry.
  EXPECT_EQ(std::stoi(a.primeira("9990").at(1)), e + 7);
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
  EXPECT_EQ(a.codigos().back(), "9999");
  EXPECT_EQ(a.bloco9("0990"), 1);
  EXPECT_EQ(a.bloco9("9999"), 1);
  // Block 0's own total covers 0000 to 0990.
  EXPECT_EQ(a.primeira("0990").at(1), "5");
}

// The first half drives the blocks one by one in file order, the second starts the run by hand and
// leaves the rest to salvar. In both, the total in 9999 must match the lines really written, so a
// block left out may not be counted either.
TEST_F(Componente, BlockIIsWrittenOnlyWhenAskedAndFrom2014) {
  empresa();
  c.IniciaGeracao();
  c.WriteBloco_0();
  c.WriteBloco_A(true);
  c.WriteBloco_C(true);
  c.WriteBloco_D();
  c.WriteBloco_F();
  c.WriteBloco_I();
  c.WriteBloco_M();
  c.WriteBloco_1();
  c.WriteBloco_9();
  const Arquivo a = salvar();  // writes nothing more, gives the file its name
  EXPECT_EQ(a.quantas("I001"), 1);
  EXPECT_EQ(a.bloco9("I990"), 1);
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));

  periodo(2013, 12);
  empresa();
  c.IniciaGeracao();
  c.WriteBloco_I();
  const Arquivo b = salvar();
  EXPECT_EQ(b.quantas("I001"), 0);
  // bloco9 gives -1 for a code without a 9900 entry, which tells a missing entry from one that
  // counts zero.
  EXPECT_EQ(b.bloco9("I001"), -1);
  EXPECT_EQ(std::stoi(b.primeira("9999").at(1)), static_cast<int>(b.linhas.size()));
}

TEST_F(Componente, WritingBeforeIniciaGeracaoRaises) {
  try {
    c.WriteBloco_C(true);
    // FAIL() returns from the test without throwing, so it cannot be mistaken for the exception
    // caught below.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
  }
}

TEST_F(Componente, MissingPeriodOrFileNameRaiseAtTheStart) {
  // A separate component is used because the fixture's c already has its period and file name. The
  // same one serves all three cases: each prepara adds one setting to those before it, so the next
  // check in line is the one that raises. Reordering the cases would break them.
  TZAZiSPEDPisCofins sem;
  struct Caso {
    std::function<void(TZAZiSPEDPisCofins&)> prepara;
    const char* mensagem;
  } casos[] = {
      {[](auto&) {}, "Informe a data inicial das informações contidas no arquivo!"},
      {[](auto& x) { x.setDT_INI(data(2024, 5, 1)); }, "Informe a data final das informações contidas no arquivo!"},
      {[](auto& x) { x.setDT_FIN(data(2024, 5, 31)); }, "Caminho ou nome do arquivo não informado!"},
  };
  for (auto& k : casos) {
    k.prepara(sem);
    try {
      sem.IniciaGeracao();
      // ADD_FAILURE does not leave the test, so the remaining cases still run and still get their
      // settings.
      ADD_FAILURE() << k.mensagem;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), k.mensagem);
    }
  }
}

TEST_F(Componente, StartChecksAreKeptAndTheFileIsStillWritten) {
  // One period breaks three checks at once: it starts on 2 May, it ends after 15/01/2026, the
  // current date the message quotes, and 20 February is not the last day of its month. The
  // messages are expected in the order the checks run.
  periodo(2024, 5, 2);
  c.setDT_FIN(data(2026, 2, 20));
  empresa();
  const Arquivo a = salvar();
  EXPECT_FALSE(a.linhas.empty());
  EXPECT_EQ(c.Mensagens(),
            (std::vector<std::string>{
                "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
                "CHECAGEM INICIAL: A data final \"20/02/2026\" não pode ser superior a data atual \"15/01/2026\"!",
                "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"}));

  // With an error event the messages go to it instead.
  std::vector<std::string> ouvidas;
  c.setOnError([&](const std::string& m) { ouvidas.push_back(m); });
  // Saving does not clear the messages, since the three above were read after salvar. Without this
  // call they would still be there when the list is expected to be empty.
  c.LimparMensagens();
  periodo(2024, 6, 3);
  empresa();
  salvar();
  // Only the start day is wrong this time (3 June), so a single message reaches the handler.
  EXPECT_EQ(ouvidas.size(), 1u);
  EXPECT_TRUE(c.Mensagens().empty());

  // An end before the start is heard too.
  ouvidas.clear();
  c.setDT_INI(data(2024, 6, 1));
  c.setDT_FIN(data(2024, 5, 31));
  empresa();
  salvar();
  // The message is searched for, not compared as the whole list, so other checks may speak up
  // about the same period without failing the test.
  EXPECT_NE(std::find(ouvidas.begin(), ouvidas.end(),
                      "CHECAGEM INICIAL: A data final deve se maior que a data inicial!"),
            ouvidas.end());
}

TEST_F(Componente, AFailedRunLeavesTheOldFile) {
  empresa();
  salvar();
  const auto antes = lerLinhas(arquivo);
  // The save above emptied the component, so block 0 has to be filled again before a second run.
  empresa();
  c.Bloco_C().RegistroC001().IND_MOV = imComDados;
  c.Bloco_C().RegistroC010New().CNPJ = "11222333000181";
  c.Bloco_C().RegistroC100New();
  // A block C handler that stops the run.
  c.Bloco_C().RegistroC400New();
  c.Bloco_C().RegistroC405New();
  c.Bloco_C().RegistroC481New();
  // The handler is called in the middle of block C, when earlier lines have already been produced.
  // Its exception has to come out of SaveFileTXT, leaving neither a changed file nor the .tmp
  // beside it.
  c.EventsBloco_C().OnBeforeWriteRegistroC481() = [](TRegistroC481&, bool&, bool&, bool&, bool&, bool&) {
    throw std::runtime_error("parou");
  };
  EXPECT_THROW(c.SaveFileTXT(), std::runtime_error);
  EXPECT_EQ(lerLinhas(arquivo), antes);
  std::filesystem::path temp = arquivo;
  temp += ".tmp";
  EXPECT_FALSE(std::filesystem::exists(temp));
  // The component was emptied and can start again.
  EXPECT_EQ(c.Bloco_C().RegistroC001().RegistroC010.Count(), 0);
  empresa();
  // Nothing here removes the throwing handler. The run passes because the emptied block C holds no
  // C481 record that would call it.
  EXPECT_NO_THROW(salvar());
}

TEST_F(Componente, NameAndStartAreSetOnce) {
  EXPECT_EQ(c.Path(), pasta.string() + "/");
  EXPECT_EQ(c.Arquivo(), "efd.txt");
  // The blanks around the path are trimmed and a closing slash is added.
  c.setPath("  /tmp/x ");
  EXPECT_EQ(c.Path(), "/tmp/x/");
  c.setArquivo("efd.txt");  // a name without folder: the folder stays as set
  EXPECT_EQ(c.Path(), "/tmp/x/");
  // A name that brings its folder replaces the path set before, unlike the bare name above.
  c.setArquivo((pasta / "outro.txt").string());
  EXPECT_EQ(c.Path(), pasta.string() + "/");
  // Puts the fixture's own file back, since salvar below has to write where the test reads.
  c.setArquivo(arquivo.string());

  empresa();
  c.IniciaGeracao();
  c.WriteBloco_0();
  c.IniciaGeracao();  // already started: the lines written stay
  // Block A is not written yet, so data given after the second IniciaGeracao still reaches the
  // file, while block 0 is not written twice.
  c.Bloco_A().RegistroA001().IND_MOV = imComDados;
  const Arquivo a = salvar();
  EXPECT_EQ(a.quantas("0000"), 1);
  EXPECT_EQ(a.primeira("A001").at(1), "0");
  // Emptied: every block but 0 is without data again.
  EXPECT_EQ(c.Bloco_A().RegistroA001().IND_MOV, imSemDados);
  EXPECT_EQ(c.Bloco_0().Registro0001().IND_MOV, imComDados);
  EXPECT_EQ(c.Bloco_0().Registro0000().DT_INI, data(2024, 5, 1));
}

TEST_F(Componente, TheFileGoesOutInIso88591) {
  empresa();
  c.Bloco_0().Registro0000().NOME = "AÇÚCAR & CIA – €";
  salvar();
  // The file is read as raw bytes because the encoding itself is under test; a reader that
  // converts the text would hide it.
  std::ifstream in(arquivo, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Ç and Ú become the single bytes C7 and DA, while the en dash and the euro sign have no place
  // in ISO-8859-1 and become "?". The literal is split after \xDA because the C and A that follow
  // are hexadecimal digits and would be taken into the escape.
  EXPECT_NE(bytes.find("|A\xC7\xDA" "CAR & CIA ? ?|"), std::string::npos);
}

// A delimiter typed in a text would split the field and move the ones after it.
TEST_F(Componente, ADelimiterInATextDoesNotSplitItsField) {
  empresa();
  c.Bloco_0().Registro0000().NOME = "PORCAS | PARAFUSOS";
  const Arquivo a = salvar();
  // Index 0 is the record's code, so the name is at 7. The delimiter is dropped without a
  // substitute, which leaves the two blanks that stood around it, and the CNPJ stays at 8.
  EXPECT_EQ(a.primeira("0000").at(7), "PORCAS  PARAFUSOS");
  EXPECT_EQ(a.primeira("0000").at(8), "11222333000181");
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
