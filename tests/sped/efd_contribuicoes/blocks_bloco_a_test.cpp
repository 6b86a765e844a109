// Block A through whole files.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

// Each test fills the block's records in memory, saves, and compares the lines read back. Position
// 0 of a line is the register's code, so the values start at position 1.
class BlocoA : public ComponenteEfd {
 protected:
  TBloco_A& A() { return c.Bloco_A(); }
  // Has to run before any document is added: A100 hangs from the open A010, and without one
  // RegistroA100New throws std::out_of_range.
  void estabelecimento() {
    A().RegistroA001().IND_MOV = imComDados;
    A().RegistroA010New().CNPJ = "11222333000181";
  }
};

TEST_F(BlocoA, WithoutDataTwoLines) {
  empresa();
  const Arquivo a = salvar();
  EXPECT_EQ(a.primeira("A001"), (std::vector<std::string>{"A001", "1"}));
  EXPECT_EQ(a.primeira("A990"), (std::vector<std::string>{"A990", "2"}));
}

TEST_F(BlocoA, ServiceDocumentsWithTheirItems) {
  empresa();
  estabelecimento();
  TRegistroA100& d = A().RegistroA100New();
  d.IND_OPER = itoPrestado;
  d.COD_SIT = sdfCancelado;
  d.COD_PART = "P1";
  d.SER = "A";
  d.SUB = "1";
  d.NUM_DOC = "10";
  d.CHV_NFSE = "CHAVE";
  d.DT_DOC = d.DT_EXE_SERV = data(2024, 5, 2);
  d.VL_DOC = 100;
  d.VL_DESC = 0;
  d.IND_PGTO = tpVista;
  // A second document left at its defaults but for the payment, to set the zeros of an ordinary
  // document against the blanks of the cancelled one.
  TRegistroA100& r = A().RegistroA100New();
  r.IND_PGTO = tpSemPagamento;
  TRegistroA170& i = A().RegistroA170New();
  i.ALIQ_PIS = 1.65;
  i.VL_PIS = 0;
  i.NAT_BC_CRED = bccAqServUtiComoInsumo;
  A().RegistroA120New().LOC_EXE_SERV = lesExecutExterior;
  A().RegistroA111New().IND_PROC = opSecexRFB;
  const Arquivo a = salvar();
  const auto docs = a.de("A100");
  ASSERT_EQ(docs.size(), 2u);
  // The cancelled document keeps its participant, series, number and VL_DOC; the service key, both
  // dates, the payment and even the VL_DESC set to 0 come out empty.
  EXPECT_EQ(docs[0], (std::vector<std::string>{"A100", "1", "0", "P1", "02", "A", "1", "10", "", "", "", "100,00", "",
                                               "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(docs[1].at(12), "9");
  EXPECT_EQ(docs[1].at(20), "0,00");  // VL_ISS unassigned
  const auto item = a.primeira("A170");
  EXPECT_EQ(item.size(), 18u);
  EXPECT_EQ(item.at(10), "1,6500");
  EXPECT_EQ(item.at(11), "0,00");
  EXPECT_EQ(item.at(6), "03");
  EXPECT_EQ(a.primeira("A120").at(4), "");
  EXPECT_EQ(a.primeira("A120").at(8), "1");
  EXPECT_EQ(a.primeira("A111").at(2), "3");
  EXPECT_EQ(a.bloco9("A100"), 2);
  EXPECT_EQ(a.bloco9("A170"), 1);
  // A001, A010, two A100, A111, A120, A170 and A990 itself make 8.
  EXPECT_EQ(a.primeira("A990").at(1), "8");
}

// A punctuated CNPJ the check accepts is written with all its digits.
TEST_F(BlocoA, TheEstablishmentsCnpjGoesAsItsDigits) {
  empresa();
  A().RegistroA001().IND_MOV = imComDados;
  A().RegistroA010New().CNPJ = "11.222.333/0001-81";
  A().RegistroA100New().IND_PGTO = tpVista;
  const Arquivo a = salvar();
  EXPECT_TRUE(c.Mensagens().empty());
  EXPECT_EQ(a.primeira("A010").at(1), "11222333000181");
}

// The counters grow when records are written, not when they are added, so A001 and A990 are
// written first; otherwise the zeros at the end would prove nothing.
TEST_F(BlocoA, LimpaRegistrosSetsEveryCounterTo0) {
  estabelecimento();
  A().RegistroA100New();
  A().RegistroA110New();
  A().RegistroA111New();
  A().RegistroA120New();
  A().RegistroA170New();
  A().WriteRegistroA001();
  A().WriteRegistroA990();
  for (int n : {A().RegistroA010Count, A().RegistroA100Count, A().RegistroA110Count, A().RegistroA111Count,
                A().RegistroA120Count, A().RegistroA170Count})
    EXPECT_EQ(n, 1);
  A().LimpaRegistros();
  for (int n : {A().RegistroA010Count, A().RegistroA100Count, A().RegistroA110Count, A().RegistroA111Count,
                A().RegistroA120Count, A().RegistroA170Count, A().RegistroA990().QTD_LIN_A})
    EXPECT_EQ(n, 0);
  EXPECT_TRUE(A().Conteudo.empty());
  // The establishment went with the rest, so a document has no parent again.
  EXPECT_THROW(A().RegistroA100New(), std::out_of_range);
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
