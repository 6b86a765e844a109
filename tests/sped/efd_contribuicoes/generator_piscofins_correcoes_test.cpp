// "Gerar SPED PIS/COFINS" of the seeded March 2024 book with one fault at a
// time: a line the validator refuses the file for keeps the file from being
// written whatever the person answers to viewing the list (the file there
// before stays as it was) and, the list read, leads to the form that mends
// it; a warning gives the file either way, and, the list read, leads to its
// form once the file is written and told.
#include "tests/sped/efd_contribuicoes/piscofins_do_livro.h"

namespace {

// The fixture's month with its warnings mended: the run lists nothing (the
// service invoice goes to the customer at home).
class PisCofinsSemAvisos : public PisCofinsDoLivro {
 protected:
  void SetUp() override {
    PisCofinsDoLivro::SetUp();
    docs.nota(5).cdcliente = 1;
    x("update cliente set cdpais=1058 where cdcliente=3");
    x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, "
      "dtplcontabil0500, tpindcta, nunivel, dsconta) values (1, 2, '04', 'COMPRAS', '2024-01-01', 'A', 3, '3.1.02')");
    x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 2, 2, 1102)");
    x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 3, 2, 5102)");
  }
};

TEST_F(PisCofinsSemAvisos, BlockingErrorsKeepTheFileAndWarningsGiveIt) {
  ASSERT_TRUE(gerar(orvane::core::ButtonYes)) << erros();
  EXPECT_TRUE(s.person.shownTexts().empty()) << erros();
  // An issued NF-e whose key the cases take away.
  saida(9, 109, 1, "2024-03-09", "00", 1, "55");
  item("itsaida", 30, 9, 10, 10, "01", 1.65, 7.6);
  docs.gravar();
  struct Caso {
    const char* falta;
    const char* volta;
    const char* linha;
    bool bloqueia;
    const char* cadastro;  // the form the list read leads to; nothing: none
    std::int64_t registro;
    const char* campo;
  };
  const Caso casos[] = {
      {"update cliente set cdmunicipio=null where cdcliente=1",
       "update cliente set cdmunicipio=3550308 where cdcliente=1",
       "O campo Município não está preenchido para o cliente 1 - PESSOA 1.", true, "cliente", 1, "cdmunicipio"},
      {"update fornecedor set cdpais=null, cduf=null where cdfornecedor=5",
       "update fornecedor set cdpais=1058, cduf=(select cduf from uf where sguf='SP') where cdfornecedor=5",
       "O campo País não está preenchido para o fornecedor              5 - PESSOA 5.", true, "fornecedor", 5,
       "cdpais"},
      {"update produto set nuclfiscal='7318.161' where cdproduto=30",
       "update produto set nuclfiscal='7318.16.00' where cdproduto=30",
       "Produto 30 - PORCA. Está com a quantidade de digitos diferente de 8 no NCM.", true, "produto", 30,
       "nuclfiscal"},
      {"update cliente set nucnpj='11.222.333/0001-82' where cdcliente=1",
       "update cliente set nucnpj='11.222.333/0001-81' where cdcliente=1", "cliente 1 está com o cnpj inválido.", true,
       "cliente", 1, "nucnpj"},
      {"update cliente set nmbairro='JARDIM DAS ACACIAS E DAS PALMEIRAS IMPERIAIS DO VALE DO PARAIBA' where "
       "cdcliente=1",
       "update cliente set nmbairro=null where cdcliente=1",
       "O campo Bairro tem mais de 60 caracteres para o cliente 1 - PESSOA 1.", true, "cliente", 1, "nmbairro"},
      {"update fornecedor set nmbairro='JARDIM DAS ACACIAS E DAS PALMEIRAS IMPERIAIS DO VALE DO PARAIBA' where "
       "cdfornecedor=900",
       "update fornecedor set nmbairro=null where cdfornecedor=900",
       "O campo Bairro tem mais de 60 caracteres para o contador PESSOA 900.", true, "fornecedor", 900, "nmbairro"},
      // No record's form mends an issued NF-e without its key.
      {"update saida set nuchavenfe=null where cdsaida=9",
       "update saida set nuchavenfe=lpad(cdsaida, 44, '9') where cdsaida=9",
       "Nota fiscal 109 de emissão própria não possui o número da chave da NFE.", true, nullptr, 0, nullptr},
      // Warnings: the file is valid with the account's code left empty, or
      // with Brazil taken for a customer of a state without its country.
      {"delete from itplcontabil0500 where cdcfop=1102",
       "insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 2, 2, 1102)",
       "O cfop 1102 não está configurado o plano de conta 0500 PIS/COFINS", false, "plcontabil0500", 0,
       "nmplcontabil0500"},
      {"update cliente set cdpais=null where cdcliente=3", "update cliente set cdpais=1058 where cdcliente=3",
       "O campo País não está preenchido para o cliente              3 - PESSOA 3: 1058 (Brasil) considerado no "
       "arquivo.",
       false, "cliente", 3, "cdpais"},
  };
  orvane::fiscal::TLp1a livro;
  ASSERT_TRUE(livro.Lerdados(202403));
  auto conteudo = [this] {
    std::ifstream in(arquivo(), std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
  };
  for (const Caso& c : casos)
    for (const orvane::core::Button ver : {orvane::core::ButtonYes, orvane::core::ButtonNo}) {
      SCOPED_TRACE(std::string(c.falta) + (ver == orvane::core::ButtonYes ? ", the list viewed" : ", not viewed"));
      x(c.falta);
      {
        std::ofstream antigo(arquivo(), std::ios::binary | std::ios::trunc);
        antigo << "ANTIGO\r\n";
      }
      s.person.clear();
      s.person.forgetAnswers();
      s.person.answer(orvane::core::ButtonYes);
      s.person.answerPath(pasta);
      s.person.answer(ver);
      s.person.answer(orvane::core::ButtonYes);  // the month's file there replaced, when asked
      oferta.reset();
      bool gerado = false;
      try {
        gerado = orvane::fiscal::TArquivosLivro::PisCofins(s.person, livro, false);
      } catch (const orvane::core::MissingSetting& e) {
        oferta = e;
      }
      EXPECT_EQ(gerado, !c.bloqueia && ver == orvane::core::ButtonNo) << "the offer comes instead of the end";
      if (ver == orvane::core::ButtonYes) {
        ASSERT_EQ(s.person.shownTexts().size(), 1u);
        EXPECT_NE(erros().find(c.linha), std::string::npos) << erros();
        EXPECT_EQ(bool(oferta), c.cadastro != nullptr);
        if (oferta && c.cadastro) {
          EXPECT_EQ(std::string(oferta->what()), c.linha);
          EXPECT_EQ(oferta->cadastro(), c.cadastro);
          EXPECT_EQ(oferta->registro(), c.registro);
          EXPECT_EQ(oferta->campoCadastro(), c.campo);
        }
      } else {
        EXPECT_TRUE(s.person.shownTexts().empty());
        EXPECT_FALSE(oferta);
      }
      const std::string& ultima = s.person.messages().back().text;
      if (c.bloqueia) {
        EXPECT_EQ(conteudo(), "ANTIGO\r\n") << "the file there before stays as it was";
        if (ver == orvane::core::ButtonNo) {
          EXPECT_EQ(ultima.rfind("O arquivo não foi gerado: 1 erro da lista impede o arquivo", 0), 0u) << ultima;
          EXPECT_NE(ultima.find(c.linha), std::string::npos) << ultima;
        }
      } else {
        EXPECT_EQ(ultima, "Sped PIS/COFINS gerado.\r" + arquivo().string());
        const Linhas l = ler();
        ASSERT_FALSE(l.empty());
        conferir(l);
      }
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(arquivo()) += ".tmp"));
      x(c.volta);
    }
}

// A check the file's writer makes as it writes (a participant without its
// name, an accountant's municipality outside the national table) is the
// validator's too: the file does not take its name, and the list says why.
TEST_F(PisCofinsSemAvisos, ACheckMadeWhileWritingKeepsTheFile) {
  struct Caso {
    const char* falta;
    const char* volta;
    const char* linha;
  };
  const Caso casos[] = {
      {"update cliente set rzsocial=null where cdcliente=1", "update cliente set rzsocial='PESSOA 1' where cdcliente=1",
       "(0-0150) O nome do participante é obrigatório!"},
      {"update fornecedor set cdmunicipio=null where cdfornecedor=900",
       "update fornecedor set cdmunicipio=3550308 where cdfornecedor=900",
       "(0-0100) CONTADOR PESSOA 900: O código do município \"0\" digitado é inválido!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    x(c.falta);
    docs.gravar();
    orvane::fiscal::TLp1a livro;
    ASSERT_TRUE(livro.Lerdados(202403));
    s.person.clear();
    s.person.forgetAnswers();
    s.person.answer(orvane::core::ButtonYes);
    s.person.answerPath(pasta);
    s.person.answer(orvane::core::ButtonYes);
    EXPECT_FALSE(orvane::fiscal::TArquivosLivro::PisCofins(s.person, livro, false));
    EXPECT_FALSE(std::filesystem::exists(arquivo()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(arquivo()) += ".tmp"));
    ASSERT_EQ(s.person.shownTexts().size(), 1u);
    EXPECT_EQ(erros(), std::string("Erros (o arquivo não é gerado enquanto houver um deles):\r\n") + c.linha);
    x(c.volta);
  }
}

}  // namespace
