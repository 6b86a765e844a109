// Block I through whole files, written in portions.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

class BlocoI : public ComponenteEfd {
 protected:
  TBloco_I& I() { return c.Bloco_I(); }
  static std::vector<std::string> doBloco(const Arquivo& a) {
    const std::vector<std::string> cods = a.codigos();
    auto ini = std::find(cods.begin(), cods.end(), "I001");
    auto fim = std::find(cods.begin(), cods.end(), "I990");
    // The extra step keeps I990 in the slice; when no I990 is found, the slice runs to the last
    // code instead of going past the end.
    return std::vector<std::string>(ini, fim == cods.end() ? fim : fim + 1);
  }
  // The I010 lines' information field and the I100 lines' revenues, in file order.
  static std::vector<std::string> rotulos(const Arquivo& a) {
    std::vector<std::string> r;
    for (const std::string& l : a.linhas) {
      const auto f = campos(l);
      if (f[0] == "I010") r.push_back(f[3]);
      // Index 0 is the register code, so 11 is the last of I100's twelve fields, the one
      // INFO_COMPL fills.
      if (f[0] == "I100") r.push_back(f[11]);
    }
    return r;
  }
};

TEST_F(BlocoI, RepeatedWritesWriteTheOpeningOnce) {
  empresa();
  I().RegistroI001().IND_MOV = imComDados;
  c.IniciaGeracao();
  I().WriteRegistroI001();
  I().WriteRegistroI001();
  const Arquivo a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"I001", "I990"}));
  EXPECT_EQ(a.primeira("I001").at(1), "0");
  EXPECT_EQ(a.primeira("I990").at(1), "2");
}

// The fifteen lines counted by I990 are I001, three I010, five I100, the five other registers
// under A, and I990 itself. They come from three writes, the last adding the single line C3.
TEST_F(BlocoI, PortionsAddOnlyWhatIsNew) {
  empresa();
  I().RegistroI001().IND_MOV = imComDados;
  c.IniciaGeracao();
  I().RegistroI010New().INFO_COMPL = "A";
  I().RegistroI100New().INFO_COMPL = "A1";
  I().RegistroI199New();
  I().RegistroI200New();
  I().RegistroI299New();
  I().RegistroI300New();
  I().RegistroI399New();
  I().RegistroI010New().INFO_COMPL = "B";
  I().RegistroI100New().INFO_COMPL = "B1";
  I().WriteRegistroI001();
  EXPECT_EQ(I().RegistroI001().RegistroI010.Items(1).RegistroI100.Count(), 0);  // freed once written
  // B is still in the list but its I100 went with the first write, so a child of I100 has no
  // parent to attach to.
  EXPECT_THROW(I().RegistroI199New(), std::out_of_range);
  I().RegistroI010New().INFO_COMPL = "C";
  I().RegistroI100New().INFO_COMPL = "C1";
  I().RegistroI100New().INFO_COMPL = "C2";
  I().WriteRegistroI001();
  EXPECT_EQ(I().RegistroI010Count, 3);
  I().RegistroI100New().INFO_COMPL = "C3";  // under the last establishment, no second I010 line
  I().WriteRegistroI001();
  const Arquivo a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"I001", "I010", "I100", "I199", "I200", "I299", "I300", "I399",
                                                  "I010", "I100", "I010", "I100", "I100", "I100", "I990"}));
  EXPECT_EQ(rotulos(a), (std::vector<std::string>{"A", "A1", "B", "B1", "C", "C1", "C2", "C3"}));
  EXPECT_EQ(a.bloco9("I010"), 3);
  EXPECT_EQ(a.bloco9("I100"), 5);
  EXPECT_EQ(a.bloco9("I399"), 1);
  EXPECT_EQ(a.primeira("I990").at(1), "15");
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

TEST_F(BlocoI, FieldWidthsAndChecks) {
  empresa();
  I().RegistroI001().IND_MOV = imComDados;
  TRegistroI010& e = I().RegistroI010New();
  // The last check digit is wrong (81 would pass), which costs one message but does not keep the
  // line out of the file.
  e.CNPJ = "11222333000182";
  e.IND_ATIV = 1;
  TRegistroI100& r = I().RegistroI100New();
  r.ALIQ_PIS = 0.65;
  r.CST_PIS_COFINS = stpiscofinsOperTribuAliqZero;
  I().RegistroI199New().IND_PROC = opNenhum;
  TRegistroI200& d = I().RegistroI200New();
  d.NUM_CAMPO = "3";
  d.COD_DET = "12345";
  // Short codes are padded with zeros to the field's width: "123" becomes "00123" here, while
  // NUM_CAMPO "3" becomes "03".
  I().RegistroI200New().COD_DET = "123";
  const Arquivo a = salvar();
  EXPECT_EQ(a.primeira("I010"), (std::vector<std::string>{"I010", "11222333000182", "01", ""}));
  EXPECT_EQ(a.primeira("I100").at(6), "0,65");
  EXPECT_EQ(a.primeira("I100").at(2), "06");
  EXPECT_EQ(a.primeira("I199").at(2), "");
  const auto i200 = a.de("I200");
  EXPECT_EQ(i200[0][1], "03");
  EXPECT_EQ(i200[0][2], "12345");
  EXPECT_EQ(i200[1][2], "00123");
  EXPECT_EQ(c.Mensagens(),
            (std::vector<std::string>{"(I-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!"}));
}

// A punctuated CNPJ the check accepts is written with all its digits, and read
// back as written.
TEST_F(BlocoI, TheEstablishmentsCnpjGoesAsItsDigits) {
  empresa();
  I().RegistroI001().IND_MOV = imComDados;
  I().RegistroI010New().CNPJ = "11.222.333/0001-81";
  I().RegistroI100New();
  const Arquivo a = salvar();
  EXPECT_TRUE(c.Mensagens().empty());
  EXPECT_EQ(a.primeira("I010").at(1), "11222333000181");
}

// One month before the first accepted period the block vanishes, opening line included, even
// though it is marked as having data; bloco9 gives -1 for a register that block 9 does not list.
TEST_F(BlocoI, OnlyForPeriodsFrom2014) {
  periodo(2013, 12);
  empresa();
  I().RegistroI001().IND_MOV = imComDados;
  I().RegistroI010New();
  const Arquivo a = salvar();
  EXPECT_EQ(a.quantas("I001"), 0);
  EXPECT_EQ(a.bloco9("I001"), -1);
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
