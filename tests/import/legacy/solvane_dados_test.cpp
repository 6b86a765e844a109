// The Solvane imports: the phone table with the company's own area code, rows
// of code "0" left out, new products with their opening stock once, and the
// ICMS situation from the CSOSN in a simple-national company.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/legacy/solvane/importacao/dados.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TFone;

// The second argument is the area code for texts that bring none: "34567890" becomes
// "(11)3456-7890", while "3134567890" keeps its own 31. A zero before the area code is dropped, as
// in "(031)3456-7890". Eleven digits get the brackets but no hyphen, and a text too short for a
// number, such as "123456", comes back as it was.
TEST(FoneSolvane, CadaTamanhoDoTextoLimpoTemSeuFormato) {
  struct Caso {
    const char* fone;
    const char* resultado;
  };
  // The place of a dot matters: inside "031-3456.7890" it vanishes, while the one that ends
  // "34567890." comes back as a hyphen and the number gets no area code.
  for (const Caso& c : {Caso{"34567890", "(11)3456-7890"}, Caso{"3134567890", "(31)3456-7890"},
                        Caso{"(031)3456-7890", "(31)3456-7890"}, Caso{"123456", "123456"},
                        Caso{"0 31 3456 7890", "(31)3456-7890"}, Caso{"3456-7890", "(11)3456-7890"},
                        Caso{"34567890.", "34567890-"}, Caso{"31-34567890", "(31)3456-7890"},
                        Caso{"31934567890", "(31)934567890"}, Caso{"31-3456-7890", "(31)3456-7890"},
                        Caso{"031-3456.7890", "(31)3456-7890"}, Caso{"", ""}})
    EXPECT_EQ(TFone::set_fone(c.fone, "11"), c.resultado) << c.fone;
}

// The source file is a member, so each test has a fresh one, already built when SetUp creates the
// legacy tables in it.
class Solvane : public LegadoFixture {
 protected:
  // This override hides the base SetUp, so it has to be called by hand, before the company row is
  // updated.
  void SetUp() override {
    LegadoFixture::SetUp();
    // The company's own phone supplies the area code 11 that a customer's phone without one
    // receives.
    exec("update empresa set nufone1='(11)5555-0000' where cdempresa=1");
    // The codes are text columns, which lets a test store a code such as '4O' that no integer
    // column would take. Columns an insert leaves out are null.
    fonte.sql(
        "create table clientes (CODIGO varchar(10), NOME varchar(100), FANTASIA varchar(100), CNPJ varchar(20), "
        "CPF varchar(20), IE varchar(20), RG varchar(20), UF varchar(2), TELEFONE varchar(30), FAX varchar(30), "
        "CELULAR varchar(30), FIS_JUR varchar(1), LIMITE_CREDITO numeric(15,2), OBSERVACOES varchar(200), "
        "contato varchar(60));"
        "create table cli_enderecos (codigo varchar(10), endereco varchar(100), complemento varchar(60), "
        "BAIRRO varchar(60), CEP varchar(10), NUMERO varchar(10), uf varchar(2), CIDADE varchar(60), PAIS varchar(60));"
        "create table CLI_ADICIONAIS (codigo varchar(10), email varchar(100));"
        "create table estoque (CODIGO varchar(10), NOME varchar(100), DESCRICAO varchar(200), UND_V varchar(6), "
        "PRECO_CUSTO numeric(15,4), PRECO_CONS numeric(15,4), OBS varchar(200), qtd numeric(15,3));"
        "create table est_adicionais (codigo varchar(10), ultimo_preco numeric(15,4), ncm varchar(10), "
        "CSOSN varchar(4), st varchar(3), pis_st varchar(2), pis_aliq numeric(9,4), cofins_st varchar(2), "
        "cofins_aliq numeric(9,4), tipo_item varchar(2))");
  }
  // Goes before every import: it closes the source, so that the import is the one to open the
  // file, and queues the file's path as the answer to the next path question. The source can still
  // be changed with fonte.sql afterwards.
  void escolher() {
    fonte.fechar();
    person.answerPath(fonte.arquivo());
  }
  FonteLegada fonte{"solvane", FonteLegada::Acesso::ComoAEmpresa};
};

TEST_F(Solvane, ClientesSemOCodigoZeroComEnderecoContatoEOTelefoneNoFormato) {
  // The customer and the address disagree on the state, SP against MG, so the result shows which
  // one is taken. The phone has no area code, and the row of code '0' is otherwise an ordinary
  // customer.
  fonte.sql(
      "insert into clientes (CODIGO, NOME, FANTASIA, TELEFONE, FIS_JUR, contato) values "
      "('0', 'NINGUEM', '', '1', 'F', '');"
      "insert into clientes (CODIGO, NOME, FANTASIA, TELEFONE, FIS_JUR, contato, UF) values "
      "('12', 'ALFA LTDA', '', '34567890', 'J', 'MARIA', 'SP');"
      "insert into cli_enderecos (codigo, endereco, uf, CIDADE, PAIS) values ('12', 'RUA B', 'MG', 'Ipatinga', 'Brasil');"
      "insert into CLI_ADICIONAIS values ('12', 'alfa@exemplo.com')");
  escolher();
  import::ImportarSolvaneCliente();
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Importação concluída!"}));
  // Code 0 is asked for as well, so the single row proves it was left out. State 31 and
  // municipality 3131307 come from the address (MG, Ipatinga), not from the customer's SP; the
  // area code is still the company's 11.
  EXPECT_EQ(linhas("select cdcliente, nmcliente, nufone1, cduf, cdmunicipio, email, tppessoa from cliente "
                   "where cdempresa=1 and cdcliente in (0, 12)"),
            "12:ALFA LTDA:(11)3456-7890:31:3131307:alfa@exemplo.com:J");
  EXPECT_EQ(linhas("select nmitcontcliente from itcontcliente where cdempresa=1 and cdcliente=12"), "MARIA");
  // Again: updated, no second contact.
  escolher();
  import::ImportarSolvaneCliente();
  // The second run finds customer 12 and its contact already there; a count of 2 would mean
  // contacts are added on each run.
  EXPECT_EQ(num("select count(*) from itcontcliente where cdempresa=1 and cdcliente=12"), 1);
}

TEST_F(Solvane, UmProdutoNovoTemUmaEntradaDeEstoqueEASegundaImportacaoNenhuma) {
  // With regime 1 the ICMS situation is taken from CSOSN; the end of the test switches to 3 to see
  // the other source.
  exec("update empresa set cdtpregime=1 where cdempresa=1");
  // PRECO_CONS is 0 on purpose, so the sale price has to come from ultimo_preco. CSOSN and st hold
  // different situations, 102 and 60, which tells the two sources apart.
  fonte.sql("insert into estoque (CODIGO, NOME, UND_V, PRECO_CONS, qtd) values ('40', 'PRODUTO', 'KG', 0, 5);"
            "insert into estoque (CODIGO, NOME, qtd) values ('0', 'NAO', 3);"
            "insert into est_adicionais (codigo, ultimo_preco, CSOSN, st, tipo_item) values "
            "('40', 7.5, '0102', '060', '00')");
  escolher();
  import::ImportarSolvaneProduto();
  // Price 7,5 is ultimo_preco, and '0102' is stored as 102. Product 0 is asked for but must not
  // appear.
  EXPECT_EQ(linhas("select p.cdproduto, p.vlvenda, p.nusticms, p.cdorigem, u.nmunidade from produto p join unidade u "
                   "on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where p.cdempresa=1 and p.cdproduto in (0, 40)"),
            "40:7,5:102:0:KG");
  // Count and sum together: "1:5" means one stock entry of 5 units, and a repeated opening entry
  // would give "2:10".
  const std::string moves = "select count(*), sum(qtitem) from itmovto where cdempresa=1 and cdproduto=40";
  EXPECT_EQ(linhas(moves), "1:5");
  // The new name proves that the second run does update the product, so an unchanged move count is
  // not just a run that did nothing.
  fonte.sql("update estoque set NOME='PRODUTO NOVO'");
  escolher();
  import::ImportarSolvaneProduto();
  EXPECT_EQ(txt("select nmproduto from produto where cdempresa=1 and cdproduto=40"), "PRODUTO NOVO");
  EXPECT_EQ(linhas(moves), "1:5");
  // Outside the simple national the situation comes from st.
  exec("update empresa set cdtpregime=3 where cdempresa=1");
  escolher();
  import::ImportarSolvaneProduto();
  // The same row now gives 60, from st '060', where the first run stored 102.
  EXPECT_EQ(txt("select nusticms from produto where cdempresa=1 and cdproduto=40"), "60");
}

// A source that does not fit its layout is refused whole before anything is written,
// naming the place: a letter in a code, a code beyond the register's, a code the
// source repeats (refused by the server, named at its row), a folder or a file that
// is no database chosen as the source.
TEST_F(Solvane, UmaFonteDanificadaERecusadaInteiraSemNadaGravado) {
  const std::filesystem::path pasta = fonte.arquivo().string() + ".danificada";
  std::filesystem::create_directories(pasta);
  // Customer 15 exists before any case, so the case that repeats code 15 first updates a stored
  // record instead of inserting one; its old name must survive.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 15, 'ANTIGO')");
  {
    // The first 8192 bytes of a real database make a file that starts like one but lacks the rest.
    // The block closes the input stream before the cases run.
    std::ifstream in(fonte.arquivo(), std::ios::binary);
    std::string inicio(8192, '\0');
    in.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
    std::ofstream(pasta / "truncado.fdb", std::ios::binary) << inicio;
  }
  struct Caso {
    const char* nome;
    std::string linhas;
    std::filesystem::path escolha;  // empty: the source
    // Picks the import to run: products when true, customers when false.
    bool produto;
    // The whole message, compared for equality. The two invalid-code cases have no "Importação
    // interrompida" part, unlike the refusals tied to a row.
    std::string mensagem;
  } casos[] = {
      {"letter in a code", "insert into clientes (CODIGO, NOME, FIS_JUR) values ('12', 'ALFA', 'J');"
                           "insert into clientes (CODIGO, NOME, FIS_JUR) values ('4O', 'BETA', 'J')",
       {}, false, "Código inválido na tabela clientes do Solvane: '4O'."},
      {"code beyond the register", "insert into estoque (CODIGO, NOME, qtd) values ('40', 'PRODUTO', 5);"
                                   "insert into estoque (CODIGO, NOME, qtd) values ('9999999999', 'OUTRO', 1)",
       {}, true, "Código inválido na tabela estoque do Solvane: '9999999999'."},
      {"repeated code", "insert into clientes (CODIGO, NOME, FIS_JUR) values ('12', 'ALFA', 'J');"
                        "insert into clientes (CODIGO, NOME, FIS_JUR) values ('12', 'ALFA DE NOVO', 'J')",
       {}, false,
       "Já existe um registro de Cliente com o mesmo valor em Cliente.\rAltere o valor repetido e salve de novo."
       "\rImportação interrompida em Registro 2 de 2 - Importando Cliente; nada foi gravado."},
      {"item type of no item type",
       "insert into estoque (CODIGO, NOME, qtd) values ('40', 'PRODUTO', 5);"
       "insert into est_adicionais (codigo, tipo_item) values ('40', 'ZZ')",
       {}, true,
       "O tipo de item ZZ não está cadastrado."
       "\rImportação interrompida em Registro 1 de 1 - Importando Produto; nada foi gravado."},
      {"repeated code of a customer the company holds",
       "insert into clientes (CODIGO, NOME, FIS_JUR) values ('15', 'ALFA', 'J');"
       "insert into clientes (CODIGO, NOME, FIS_JUR) values ('15', 'ALFA DE NOVO', 'J')",
       {}, false,
       "O código 15 aparece mais de uma vez na tabela clientes do Solvane."
       "\rImportação interrompida em Registro 2 de 2 - Importando Cliente; nada foi gravado."},
      {"folder", "", pasta, false, "O arquivo escolhido não é um banco de dados que se possa ler: " + pasta.string()},
      {"truncated database", "", pasta / "truncado.fdb", false,
       "O arquivo escolhido não é um banco de dados que se possa ler: " + (pasta / "truncado.fdb").string()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one source, so the rows of the previous case go first; otherwise its fault
    // would be reported again.
    fonte.sql("delete from clientes; delete from estoque; delete from est_adicionais");
    if (!c.linhas.empty()) fonte.sql(c.linhas);
    fonte.fechar();
    person.answerPath(c.escolha.empty() ? fonte.arquivo() : c.escolha);
    // Stays empty if the import does not throw, and then the comparison with the expected message
    // fails.
    std::string erro;
    try {
      c.produto ? import::ImportarSolvaneProduto() : import::ImportarSolvaneCliente();
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, c.mensagem);
    // Codes 12 and 40 belong to good rows that stand before or beside the faulty one, so a zero
    // here shows that these were not kept either.
    EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente=12"), 0);
    EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and cdproduto=40"), 0);
    EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1 and cdproduto=40"), 0);
    EXPECT_EQ(txt("select nmcliente from cliente where cdempresa=1 and cdcliente=15"), "ANTIGO");
  }
  std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::importtest
