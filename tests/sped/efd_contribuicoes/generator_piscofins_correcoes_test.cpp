// "Gerar SPED PIS/COFINS" of the seeded March 2024 book whose error list
// names records a person mends in their forms: the list, once read, offers
// the first of them there.
#include "tests/sped/efd_contribuicoes/piscofins_do_livro.h"

namespace {

// The list read, the run offers the first of its lines a person mends in a
// form: that record's form at the field to fill (a new account for a CFOP
// without one); a line no form mends offers nothing.
TEST_F(PisCofinsDoLivro, TheListOffersTheFormOfTheRecordToMend) {
  // The month's faults of the fixture mended: the run lists nothing (the
  // service invoice goes to the customer at home).
  docs.nota(5).cdcliente = 1;
  x("update cliente set cdpais=1058 where cdcliente=3");
  x("update produto set nuclfiscal='7318.16.00' where cdproduto=30");
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, "
    "dtplcontabil0500, tpindcta, nunivel, dsconta) values (1, 2, '04', 'COMPRAS', '2024-01-01', 'A', 3, '3.1.02')");
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 2, 2, 1102)");
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 3, 2, 5102)");
  ASSERT_TRUE(gerar(orvane::core::ButtonYes)) << erros();
  struct Caso {
    const char* falta;
    const char* volta;
    const char* linha;
    const char* cadastro;
    std::int64_t registro;
    const char* campo;
  };
  const Caso casos[] = {
      {"delete from itplcontabil0500 where cdcfop=1102",
       "insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 2, 2, 1102)",
       "O cfop 1102 não está configurado o plano de conta 0500 PIS/COFINS", "plcontabil0500", 0, "nmplcontabil0500"},
      {"update cliente set cdmunicipio=null where cdcliente=1",
       "update cliente set cdmunicipio=3550308 where cdcliente=1",
       "O campo Município não está preenchido para o cliente 1 - PESSOA 1.", "cliente", 1, "cdmunicipio"},
      {"update fornecedor set cdpais=null, cduf=null where cdfornecedor=5",
       "update fornecedor set cdpais=1058, cduf=(select cduf from uf where sguf='SP') where cdfornecedor=5",
       "O campo País não está preenchido para o fornecedor              5 - PESSOA 5.", "fornecedor", 5, "cdpais"},
      {"update produto set nuclfiscal='7318.161' where cdproduto=30",
       "update produto set nuclfiscal='7318.16.00' where cdproduto=30",
       "Produto 30 - PORCA. Está com a quantidade de digitos diferente de 8 no NCM.", "produto", 30, "nuclfiscal"},
      {"update cliente set nucnpj='11.222.333/0001-82' where cdcliente=1",
       "update cliente set nucnpj='11.222.333/0001-81' where cdcliente=1", "cliente 1 está com o cnpj inválido.",
       "cliente", 1, "nucnpj"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    x(c.falta);
    EXPECT_FALSE(gerar(orvane::core::ButtonYes));
    EXPECT_NE(erros().find(c.linha), std::string::npos) << erros();
    ASSERT_TRUE(oferta) << erros();
    EXPECT_EQ(std::string(oferta->what()), c.linha);
    EXPECT_EQ(oferta->cadastro(), c.cadastro);
    EXPECT_EQ(oferta->registro(), c.registro);
    EXPECT_EQ(oferta->campoCadastro(), c.campo);
    x(c.volta);
  }
  // An issued NF-e without its key is no record's form to mend.
  saida(9, 109, 1, "2024-03-09", "00", 1, "55");
  docs.nota(9).nuchavenfe.clear();
  item("itsaida", 30, 9, 10, 10, "01", 1.65, 7.6);
  EXPECT_FALSE(gerar(orvane::core::ButtonYes));
  EXPECT_NE(erros().find("Nota fiscal 109 de emissão própria não possui o número da chave da NFE."), std::string::npos)
      << erros();
  EXPECT_FALSE(oferta) << oferta->what();
}

}  // namespace
