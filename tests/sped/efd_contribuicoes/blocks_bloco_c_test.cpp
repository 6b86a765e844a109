// Block C through whole files.
#include <gtest/gtest.h>

#include <functional>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

// Works on the component's block C: a test opens an establishment, hangs documents and their
// children from it, saves, and checks the lines and the counts in block 9. A child goes under the
// last parent opened, so the order of the New calls decides the tree.
class BlocoC : public ComponenteEfd {
 protected:
  TBloco_C& C() { return c.Bloco_C(); }
  // Declares the block as having data and opens a C010, the parent that RegistroC100New requires.
  // The CNPJ is a parameter so that the tests can also pass punctuated, short or overlong ones.
  void estabelecimento(const char* cnpj = "11222333000181") {
    C().RegistroC001().IND_MOV = imComDados;
    C().RegistroC010New().CNPJ = cnpj;
  }
};

TEST_F(BlocoC, WithoutDataTwoLinesAndOneEstablishmentThree) {
  empresa();
  Arquivo a = salvar();
  EXPECT_EQ(a.primeira("C001"), (std::vector<std::string>{"C001", "1"}));
  EXPECT_EQ(a.primeira("C990"), (std::vector<std::string>{"C990", "2"}));

  // The CNPJ field: fourteen digits, a punctuated CNPJ keeping all of them.
  const struct {
    const char* cnpj;
    const char* escrito;
    std::vector<std::string> mensagens;
  } casos[] = {
      {"123", "00000000000123", {"(C-010) ESTABELECIMENTO: O CNPJ \"123\" digitado é inválido!"}},
      {"11.222.333/0001-81", "11222333000181", {}},
      {"", "00000000000000", {}},
  };
  // The same component serves every case, so the messages are cleared first; otherwise the report
  // on "123" would still be there when the next case compares the whole list. A CNPJ that fails
  // the check is reported and still written, here filled with zeros on the left to fourteen
  // digits.
  for (const auto& k : casos) {
    c.LimparMensagens();
    empresa();
    estabelecimento(k.cnpj);
    a = salvar();
    EXPECT_EQ(a.primeira("C001"), (std::vector<std::string>{"C001", "0"}));
    EXPECT_EQ(a.primeira("C010"), (std::vector<std::string>{"C010", k.escrito, "1"})) << k.cnpj;
    // C001, C010 and C990 itself.
    EXPECT_EQ(a.primeira("C990"), (std::vector<std::string>{"C990", "3"}));
    EXPECT_EQ(a.bloco9("C010"), 1);
    // bloco9 gives -1, not 0, for a register the file does not hold: block 9 has no count line for
    // it.
    EXPECT_EQ(a.bloco9("C100"), -1);
    EXPECT_EQ(c.Mensagens(), k.mensagens) << k.cnpj;
  }
}

// A block can go out in parts: false writes what is there and leaves the block open, true closes
// it with C990. The establishment outlives the first part, so later documents join it without a
// second C001 or C010, and the counters run on across both parts.
TEST_F(BlocoC, PartialWritesAddUnderTheSameEstablishment) {
  empresa();
  estabelecimento();
  c.IniciaGeracao();
  C().RegistroC100New().NUM_DOC = "1";
  C().RegistroC100New().NUM_DOC = "2";
  // Goes under document 2, the last one opened, which is why C170 stands after the second C100 in
  // the expected order.
  C().RegistroC170New();
  c.WriteBloco_C(false);
  EXPECT_EQ(C().RegistroC001().RegistroC010.Ultimo().RegistroC100.Count(), 0);  // freed once written
  // Needs no new C010: the first write freed the documents but kept their establishment.
  C().RegistroC100New().NUM_DOC = "3";
  c.WriteBloco_C(true);
  const Arquivo a = salvar();
  EXPECT_EQ(a.quantas("C001"), 1);
  EXPECT_EQ(a.quantas("C010"), 1);
  const std::vector<std::string> cods = a.codigos();
  auto at = std::find(cods.begin(), cods.end(), "C001");
  EXPECT_EQ(std::vector<std::string>(at, at + 7),
            (std::vector<std::string>{"C001", "C010", "C100", "C100", "C170", "C100", "C990"}));
  EXPECT_EQ(a.bloco9("C100"), 3);
  EXPECT_EQ(a.bloco9("C170"), 1);
  // The 7 covers both parts: four lines of records and C001 from the first, then the third C100
  // and C990, with C010 written once. A counter started again at the second part would give less.
  EXPECT_EQ(a.primeira("C990").at(1), "7");
  // 9999 carries the number of lines in the whole file, its own included.
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

TEST_F(BlocoC, CouponFamilyFromMay2015) {
  // Two neighbouring days around the change. Both periods end on the same date, so only the first
  // day of the period can make the difference: 30 April leaves the family out, 1 May writes it.
  for (core::Date inicio : {data(2015, 4, 30), data(2015, 5, 1)}) {
    c.setDT_INI(inicio);
    c.setDT_FIN(data(2015, 5, 31));
    empresa();
    estabelecimento();
    C().RegistroC860New().NR_SAT = 12;
    C().RegistroC870New();
    const Arquivo a = salvar();
    const bool grava = inicio == data(2015, 5, 1);
    EXPECT_EQ(a.quantas("C860"), grava ? 1 : 0);
    // A family left out must also be missing from block 9, where a count without lines would
    // contradict the file.
    EXPECT_EQ(a.bloco9("C870"), grava ? 1 : -1);
    if (grava) {
      EXPECT_EQ(a.primeira("C860").at(2), "000000012");
    }
  }
}

// Three documents side by side: a cancelled one with nearly everything filled in, a regular one
// left at its defaults, and an unused number. Cancelled, C100 drops its participant, dates,
// amounts, payment and freight. A100 in block A differs: it keeps the participant and VL_DOC.
TEST_F(BlocoC, ACancelledDocumentKeepsOnlyItsIdentity) {
  empresa();
  estabelecimento();
  TRegistroC100& d = C().RegistroC100New();
  d.IND_OPER = tpSaidaPrestacao;
  d.COD_PART = "CLI1";
  d.COD_MOD = "55";
  d.COD_SIT = sdfCancelado;
  d.SER = "1";
  d.NUM_DOC = "123";
  d.CHV_NFE = "35240511222333000181550010000001231000001234";
  d.DT_DOC = d.DT_E_S = data(2024, 5, 3);
  d.VL_DOC = d.VL_MERC = core::Currency::fromUnits(100);
  d.IND_PGTO = tpPrazo;
  d.IND_FRT = tfPorContaEmitente;
  TRegistroC100& r = C().RegistroC100New();
  r.COD_SIT = sdfRegular;
  TRegistroC100& n = C().RegistroC100New();
  n.COD_SIT = sdfInutilizado;
  // Any text will do here: the unused number must write its key empty even when one was given,
  // while the cancelled document keeps its own.
  n.CHV_NFE = "X";
  const auto linhas = salvar().de("C100");
  ASSERT_EQ(linhas.size(), 3u);
  // The register's code and 28 fields, all empty to begin with. Only the positions set below may
  // hold a value, so a participant or date that slipped through would fail the comparison.
  std::vector<std::string> esperado(29, "");
  esperado[0] = "C100";
  esperado[1] = "1";
  esperado[2] = "0";
  esperado[4] = "55";
  esperado[5] = "02";
  esperado[6] = "1";
  esperado[7] = "123";
  esperado[8] = "35240511222333000181550010000001231000001234";
  EXPECT_EQ(linhas[0], esperado);
  EXPECT_EQ(linhas[1][11], "0,00");  // a regular document writes its zeros
  EXPECT_EQ(linhas[1][23], "0,00");
  EXPECT_EQ(linhas[2][8], "");
}

// One file with many registers, each given only the values whose written form is in question.
// Parents are opened just before their children, as C400 and C405 before C481, since a child
// without its parent throws. Where a register appears once, primeira reads the only line there is.
TEST_F(BlocoC, FieldFormsOfTheDocumentFamilies) {
  empresa();
  estabelecimento();
  C().RegistroC100New().IND_PGTO = tpSemPagamento;
  TRegistroC170& i = C().RegistroC170New();
  i.QTD = 1.5;
  i.CFOP = "5102";
  TRegistroC175& t = C().RegistroC175New();
  t.ALIQ_PIS = 1.65;
  C().RegistroC120New();
  C().RegistroC180New().COD_MOD = "65";
  TRegistroC181& p = C().RegistroC181New();
  // The rate and the base share the number 0.65 on purpose: written as 0,6500 and 0,65, they show
  // that the field, not the value, decides the decimals.
  p.ALIQ_PIS = 0.65;
  p.VL_BC_PIS = 0.65;
  C().RegistroC188New().IND_PROC = opSecexRFB;
  C().RegistroC190New();
  // CFOP is a number in C191 and a text in C170; both must come out as the same four characters.
  C().RegistroC191New().CFOP = 5102;
  C().RegistroC195New();
  C().RegistroC198New().IND_PROC = opNenhum;
  TRegistroC199& imp = C().RegistroC199New();
  imp.COD_DOC_IMP = diSimplificadaImport;
  imp.NUM_ACDRAW = "12345678901234567890";
  TRegistroC380& f = C().RegistroC380New();
  // Two widths in one register: 77 is filled to 000077, while 123456 already takes the six
  // characters and stays as it is.
  f.NUM_DOC_INI = 77;
  f.NUM_DOC_FIN = 123456;
  C().RegistroC395New();
  C().RegistroC396New().NAT_BC_CRED = bccAtPresServ;
  C().RegistroC400New().ECF_CX = 2;
  TRegistroC405& z = C().RegistroC405New();
  z.CRO = 1;
  z.CRZ = 25;
  C().RegistroC481New();
  C().RegistroC490New();
  C().RegistroC491New().CFOP = 5405;
  C().RegistroC495New();
  C().RegistroC500New().NUM_DOC = 1234;
  C().RegistroC501New().NAT_BC_CRED = bccEnergiaEletricaTermica;
  TRegistroC600& g = C().RegistroC600New();
  g.SER = "1";
  // Six digits for a field of seven, so the code is written with a zero in front, 0355030.
  g.COD_MUN = 355030;
  const Arquivo a = salvar();
  EXPECT_EQ(a.primeira("C100").at(12), "2");  // "sem pagamento" from July 2012
  EXPECT_EQ(a.primeira("C170").at(4), "1,50000");
  EXPECT_EQ(a.primeira("C170").at(10), "5102");
  EXPECT_EQ(a.primeira("C170").at(21), "");  // VL_BC_IPI 0
  EXPECT_EQ(a.primeira("C170").at(25), "");  // VL_BC_PIS unassigned
  EXPECT_EQ(a.primeira("C170").at(29), "0,00");  // VL_PIS unassigned
  EXPECT_EQ(a.primeira("C175").at(6), "1,65");
  // Texts as they are: no drawback act is an empty field, a series "1" stays "1" (zeros
  // in front would declare another act or another series).
  EXPECT_EQ(a.primeira("C120").at(5), "");
  EXPECT_EQ(a.primeira("C180").at(1), "65");
  EXPECT_EQ(a.primeira("C181").at(6), "0,6500");  // the rate with four decimals
  EXPECT_EQ(a.primeira("C181").at(5), "0,65");    // the base under the mask
  EXPECT_EQ(a.primeira("C181").at(4), "");        // VL_DESC unassigned
  EXPECT_EQ(a.primeira("C191").at(3), "5102");
  EXPECT_EQ(a.primeira("C195").at(3), "0000");
  EXPECT_EQ(a.primeira("C195").at(10), "0,00");
  EXPECT_EQ(a.primeira("C181").at(3), "0,00");  // VL_ITEM 0
  EXPECT_EQ(a.primeira("C188").at(2), "3");
  EXPECT_EQ(a.primeira("C198").at(2), "");
  EXPECT_EQ(a.primeira("C199").at(1), "1");
  EXPECT_EQ(a.primeira("C199").at(5), "12345678901234567890");  // the act at its widest
  EXPECT_EQ(a.primeira("C380").at(4), "000077");
  EXPECT_EQ(a.primeira("C380").at(5), "123456");
  EXPECT_EQ(a.primeira("C396").at(4), "17");
  EXPECT_EQ(a.primeira("C400").at(4), "002");
  EXPECT_EQ(a.primeira("C405").at(2), "001");
  EXPECT_EQ(a.primeira("C405").at(3), "000025");
  EXPECT_EQ(a.primeira("C481").at(3), "");
  EXPECT_EQ(a.primeira("C491").at(3), "5405");
  EXPECT_EQ(a.primeira("C495").at(3), "") << "no CFOP";
  EXPECT_EQ(a.primeira("C500").at(5), "000");
  EXPECT_EQ(a.primeira("C500").at(6), "000001234");
  EXPECT_EQ(a.primeira("C501").at(3), "04");
  EXPECT_EQ(a.primeira("C600").at(3), "1");
  EXPECT_EQ(a.primeira("C600").at(2), "0355030");
}

// A quantity base keeps its three decimals and a rate per unit its four in every
// register that carries them: cut to the amount mask's two, the contribution would
// no longer be base times rate.
TEST_F(BlocoC, QuantityBasesAndRatesPerUnitKeepTheirDecimals) {
  empresa();
  estabelecimento();
  C().RegistroC100New();
  TRegistroC175& c175 = C().RegistroC175New();
  // 12.345 and 0.1325 need every decimal the fields have. Whole, they multiply to about 1.6357;
  // rounded to 12.35 and 0.13 they would give 1.6055.
  c175.QUANT_BC_PIS = c175.QUANT_BC_COFINS = 12.345;
  c175.ALIQ_PIS_QUANT = c175.ALIQ_COFINS_QUANT = 0.1325;
  C().RegistroC180New();
  TRegistroC181& c181 = C().RegistroC181New();
  c181.QUANT_BC_PIS = 12.345;
  c181.ALIQ_PIS_QUANT = 0.1325;
  TRegistroC185& c185 = C().RegistroC185New();
  c185.QUANT_BC_COFINS = 12.345;
  c185.ALIQ_COFINS_QUANT = 0.1325;
  C().RegistroC190New();
  TRegistroC191& c191 = C().RegistroC191New();
  c191.QUANT_BC_PIS = 12.345;
  c191.ALIQ_PIS_QUANT = 0.1325;
  TRegistroC195& c195 = C().RegistroC195New();
  c195.QUANT_BC_COFINS = 12.345;
  c195.ALIQ_COFINS_QUANT = 0.1325;
  C().RegistroC380New();
  TRegistroC381& c381 = C().RegistroC381New();
  c381.QUANT_BC_PIS = 12.345;
  c381.ALIQ_PIS_QUANT = 0.1325;
  TRegistroC385& c385 = C().RegistroC385New();
  c385.QUANT_BC_COFINS = 12.345;
  c385.ALIQ_COFINS_QUANT = 0.1325;
  const Arquivo a = salvar();
  const struct {
    const char* reg;
    // The position differs between families, 6 in C381 and 8 in C191, and C175 appears twice
    // because it carries PIS at 7 and COFINS at 13.
    std::size_t quant;  // the quantity base's position; the rate per unit follows it
  } casos[] = {{"C175", 7}, {"C175", 13}, {"C181", 7}, {"C185", 7}, {"C191", 8},
               {"C195", 8}, {"C381", 6},  {"C385", 6}};
  for (const auto& k : casos) {
    const auto f = a.primeira(k.reg);
    // The vector is indexed without a bounds check below, so a line that is too short must end the
    // test here.
    ASSERT_GT(f.size(), k.quant + 1) << k.reg;
    EXPECT_EQ(f[k.quant] + "|" + f[k.quant + 1], "12,345|0,1325") << k.reg << " field " << k.quant + 1;
  }
}

// A value its field cannot hold ends the writing with the register and the
// field named, and the file is not left behind, whole or in part: cut, a
// document number or a CFOP would be another one.
TEST_F(BlocoC, AValueWiderThanItsFieldStopsTheFileNamingIt) {
  struct Caso {
    const char* nome;
    const char* cnpj;
    std::function<void(TBloco_C&)> preencher;
    const char* mensagem;
  };
  // Every value is exactly one character too long, seven digits for six or 21 characters for 20,
  // so a limit off by one would let it through.
  const Caso casos[] = {
      {"document number", "11222333000181", [](auto& b) { b.RegistroC380New().NUM_DOC_FIN = 1234567; },
       "Registro C380, campo NUM_DOC_FIN: \"1234567\" não cabe nos 6 caracteres do campo."},
      {"CFOP", "11222333000181", [](auto& b) { b.RegistroC170New().CFOP = "51020"; },
       "Registro C170, campo CFOP: \"51020\" não cabe nos 4 caracteres do campo."},
      {"drawback act of an import", "11222333000181",
       [](auto& b) { b.RegistroC120New().NUM_ACDRAW = "123456789012345678901"; },
       "Registro C120, campo NUM_ACDRAW: \"123456789012345678901\" não cabe nos 20 caracteres do campo."},
      {"drawback act of a consolidated purchase", "11222333000181",
       [](auto& b) {
         // C199 hangs from the consolidated purchase, not from the C100 that the loop opens for
         // the other cases.
         b.RegistroC190New();
         b.RegistroC199New().NUM_ACDRAW = "AC-2026/0001234567890";
       },
       "Registro C199, campo NUM_ACDRAW: \"AC-2026/0001234567890\" não cabe nos 20 caracteres do campo."},
      {"CNPJ", "112223330001810", [](auto&) {},
       "Registro C010, campo CNPJ: \"112223330001810\" não cabe nos 14 caracteres do campo."},
  };
  for (const Caso& k : casos) {
    // The case before ended in an exception in the middle of a write, so the records are emptied
    // here and do not depend on what that write left.
    c.LimpaRegistros();
    empresa();
    estabelecimento(k.cnpj);
    C().RegistroC100New();
    k.preencher(C());
    try {
      c.SaveFileTXT();
      // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
      // run.
      ADD_FAILURE() << k.nome << ": written";
    } catch (const EZAZiTXTClassErro& e) {
      EXPECT_STREQ(e.what(), k.mensagem) << k.nome;
    }
    // Looks at the whole folder rather than one file name, so a partial file under another name
    // would be caught too.
    EXPECT_TRUE(std::filesystem::is_empty(pasta)) << k.nome;
  }
}

TEST_F(BlocoC, SemPagamentoIsNineBeforeJuly2012) {
  // The last month of the old code table. The same payment comes out as 2 in the field forms test,
  // and A100 in block A writes 9 there.
  periodo(2012, 6);
  empresa();
  estabelecimento();
  C().RegistroC100New().IND_PGTO = tpSemPagamento;
  EXPECT_EQ(salvar().primeira("C100").at(12), "9");
}

// Whether a rate of 0 is written depends on the tax situation beside it: with
// stpisValorAliquotaPorST the field stays empty, with stcofinsValorAliquotaNormal it reads 0,0000.
TEST_F(BlocoC, CouponLinesByValueAndQuantity) {
  empresa();
  estabelecimento();
  C().RegistroC860New();
  TRegistroC870& st = C().RegistroC870New();
  st.CST_PIS = stpisValorAliquotaPorST;
  st.ALIQ_PIS = 0;
  st.CST_COFINS = stcofinsValorAliquotaNormal;
  st.ALIQ_COFINS = 0;
  TRegistroC880& q = C().RegistroC880New();
  q.QUANT_BC_PIS = 12.345;
  q.ALIQ_PIS_QUANT = 0.1325;
  const Arquivo a = salvar();
  EXPECT_EQ(a.primeira("C870").at(7), "");
  EXPECT_EQ(a.primeira("C870").at(11), "0,0000");
  // The quantity base and the rate per unit whole, else the contribution is no longer
  // base times rate.
  EXPECT_EQ(a.primeira("C880").at(5) + "|" + a.primeira("C880").at(6), "12,345|0,1325");
}

TEST_F(BlocoC, BeforeWriteHandlersEmptyTheZerosTheyFlag) {
  empresa();
  estabelecimento();
  C().RegistroC400New();
  C().RegistroC405New();
  // Three records with the same zero base, so any difference between their lines comes from the
  // handler.
  C().RegistroC481New().VL_BC_PIS = 0;
  C().RegistroC481New().VL_BC_PIS = 0;
  C().RegistroC481New().VL_BC_PIS = 0;
  int chamadas = 0;
  // Set through the component's events, heard by block C under both names.
  c.EventsBloco_C().OnBeforeWriteRegistroC481() = [&](TRegistroC481& r, bool& bc, bool&, bool&, bool&, bool&) {
    EXPECT_FALSE(bc) << "the flags start again for every record";
    // Only the first record raises its flag. The second then has to show 0,00, which proves that
    // the flag did not carry over.
    if (++chamadas == 1) bc = true;
    // The handler gets the record itself and runs before the line is put together, so what it
    // changes is written: the third line ends up with H3.
    r.COD_ITEM = "H" + std::to_string(chamadas);
  };
  EXPECT_TRUE(static_cast<bool>(C().OnAfterWriteRegistroC481()));
  const auto linhas = salvar().de("C481");
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[0][3], "");
  EXPECT_EQ(linhas[1][3], "0,00");
  EXPECT_EQ(linhas[2][8], "H3");
  // One call for each record: the handler is reachable under two names but must not run twice.
  EXPECT_EQ(chamadas, 3);
}

// C800 and C810 have no lines in the file, so the user has to learn of it from a message. One
// message for the family is enough, which is why C810 adds none.
TEST_F(BlocoC, ElectronicCouponRecordsAreReportedNotDropped) {
  empresa();
  estabelecimento();
  C().RegistroC800New();
  C().RegistroC810New();
  const Arquivo a = salvar();
  EXPECT_EQ(a.quantas("C800"), 0);
  EXPECT_EQ(a.bloco9("C800"), -1);
  ASSERT_EQ(c.Mensagens().size(), 1u);
  EXPECT_NE(c.Mensagens()[0].find("C800"), std::string::npos);
}

// Each level asks for its own parent: C100 fails without an establishment, and C170 still fails
// with one while no document is open.
TEST_F(BlocoC, ChildrenWithoutTheirParentRaiseAndLimpaRegistrosEmpties) {
  EXPECT_THROW(C().RegistroC100New(), std::out_of_range);
  estabelecimento();
  EXPECT_THROW(C().RegistroC170New(), std::out_of_range);
  EXPECT_THROW(C().RegistroC481New(), std::out_of_range);
  // The registers are written directly here, without a save of the component, so the block is
  // given its file by hand.
  c.Bloco_C().setNomeArquivo(pasta / "c.txt");
  C().RegistroC100New();
  C().WriteRegistroC001();
  C().WriteRegistroC990();
  // Shows that there was something to clear before the counters are expected at 0.
  EXPECT_EQ(C().RegistroC100Count, 1);
  C().LimpaRegistros();
  EXPECT_EQ(C().RegistroC100Count, 0);
  EXPECT_EQ(C().RegistroC010Count, 0);
  EXPECT_EQ(C().RegistroC990().QTD_LIN_C, 0);
  EXPECT_TRUE(C().Conteudo.empty());
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
