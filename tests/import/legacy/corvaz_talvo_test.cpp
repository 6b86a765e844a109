// The chosen-file imports: the Corvaz people as customers (new codes inserted,
// known ones changed only in what the import brings) and the Talvo ERP tables
// replacing the company's, both over a database file the test builds and reads
// as the company database is reached.
#include <gtest/gtest.h>

#include "import/legacy/corvaz/importacao/corvaz.h"
#include "import/legacy/talvo/importacao/talvoerp.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoCorvaz;
using import::TImportacaoTalvoErp;

// Each test gets a fresh fixture object, and so a fresh source that holds one empty pessoas table.
// A test adds its rows through fonte, calls escolher, and only then runs the import.
class Corvaz : public LegadoFixture {
 protected:
  // The base fixture is set up first. The table has all eighteen columns of the layout, so the
  // inserts below can name just the columns a case is about and leave the others null.
  void SetUp() override {
    LegadoFixture::SetUp();
    fonte.sql(
        "create table pessoas (IDPESSOA integer, RAZAOSOCIAL varchar(120), NOMEFANTASIA varchar(120), "
        "ENDERECO varchar(120), BAIRRO varchar(60), TELEFONE varchar(30), TELEFONE2 varchar(30), FAX varchar(30), "
        "EMAIL varchar(120), SITE varchar(120), CEP varchar(12), IE varchar(20), IM varchar(20), "
        "OBSERVACOES varchar(200), UF varchar(4), CIDADE varchar(60), TIPO varchar(30), CNPJ varchar(20))");
  }
  // Ends the writing phase: the source is closed before its path is given as the answer to the
  // file choice. Rows must therefore be added before this call, and a test that skips it leaves
  // the import without a file.
  void escolher() {
    fonte.fechar();
    person.answerPath(fonte.arquivo());
  }
  FonteLegada fonte{"corvaz", FonteLegada::Acesso::ComoAEmpresa};
};

TEST_F(Corvaz, PessoasNovasViramClientesEAsConhecidasSoMudamNoQueAImportacaoTraz) {
  // Each row probes a different conversion. Person 1 has a state in lower case with spaces around
  // it, person 2 a type in capitals and a city that is not in its state, person 3 an unknown state
  // and an empty type, and person 50 a code the company already has, with a phone longer than the
  // customer's field.
  fonte.sql(
      "insert into pessoas (IDPESSOA, RAZAOSOCIAL, NOMEFANTASIA, UF, CIDADE, TIPO, CNPJ) values "
      "(1, 'ALFA LTDA', 'ALFA', ' sp ', 'São Paulo', 'Pessoa jurídica', '11222333000181');"
      "insert into pessoas (IDPESSOA, NOMEFANTASIA, UF, CIDADE, TIPO, CNPJ) values "
      "(2, 'BETO', 'MG', 'São Paulo', 'PESSOA JURÍDICA', '12345678909');"
      "insert into pessoas (IDPESSOA, NOMEFANTASIA, UF, CIDADE, TIPO, CNPJ) values (3, 'CECI', 'ZZ', 'Ipatinga', '', '1');"
      "insert into pessoas (IDPESSOA, NOMEFANTASIA, UF, TIPO, CNPJ, TELEFONE) values "
      "(50, 'NOVO NOME', 'MG', 'Pessoa jurídica', '44555666000199', '(31)3333-4444 r.2')");
  // The existing customer holds a billing note, for which the source has no column, and a status
  // of 2. The first must survive the import and the second must change, which separates an update
  // from a delete and insert.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj, dsobservacaofaturamento, cdstcliente) values "
       "(1, 50, 'VELHO NOME', '00', 'FATURAR NO DIA 5', 2)");
  escolher();
  TImportacaoCorvaz::Importar();
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Importação concluída!"}));
  // Columns are joined with a colon and rows with a space. ' sp ' becomes state 35 and finds São
  // Paulo as 3550308, while the same city under MG gives state 31 and no city. Only the exact text
  // 'Pessoa jurídica' yields J; the capitals of person 2 and the empty type both yield F, and F
  // sends the number to nucpf. The document column not used holds an empty text, not null, or a
  // dash would show.
  EXPECT_EQ(linhas("select cdcliente, tppessoa, coalesce(nucnpj, '-'), coalesce(nucpf, '-'), coalesce(cduf, 0), "
                   "coalesce(cdmunicipio, 0) from cliente where cdempresa=1 and cdcliente in (1, 2, 3) order by 1"),
            "1:J:11222333000181::35:3550308 2:F::12345678909:31:0 3:F::1:0:0");
  // The phone '(31)3333-4444 r.2' is cut to its first 14 characters, so the expected value ends in
  // a space that must stay in the literal. The status goes from 2 to 1 and the billing note is
  // unchanged.
  EXPECT_EQ(linhas("select nmcliente, nucnpj, nufone1, dsobservacaofaturamento, cdstcliente from cliente where "
                   "cdempresa=1 and cdcliente=50"),
            "NOVO NOME:44555666000199:(31)3333-4444 :FATURAR NO DIA 5:1");
}

// Code 8 is new to the company and comes twice, so the second one is not taken as an update of the
// first. Person 7 is valid and comes earlier, which shows that the rows before the failure are
// undone too.
TEST_F(Corvaz, DuasPessoasComOMesmoCodigoNovoNaoGravamNada) {
  fonte.sql("insert into pessoas (IDPESSOA, NOMEFANTASIA) values (7, 'UM');"
            "insert into pessoas (IDPESSOA, NOMEFANTASIA) values (8, 'DOIS');"
            "insert into pessoas (IDPESSOA, NOMEFANTASIA) values (8, 'DOIS DE NOVO')");
  escolher();
  try {
    TImportacaoCorvaz::Importar();
    // ADD_FAILURE records the failure without leaving the test, so the checks on the table below
    // still run even when no exception came.
    ADD_FAILURE() << "imported";
  } catch (const std::exception& e) {
    // The position counts rows of the source, not codes: the repeated code 8 is the third of three
    // rows. The text is searched for and not compared whole, since the message carries more around
    // it.
    EXPECT_NE(std::string(e.what()).find("\rImportação interrompida em Registro 3 de 3"), std::string::npos)
        << "the repeated person is named: " << e.what();
  }
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente in (7, 8)"), 0);
  // The completion message belongs to a finished run alone, so a failed one must leave no message
  // behind.
  EXPECT_TRUE(person.messages().empty());
}

// A source the layout does not fit is refused whole, naming the row, and
// nothing of it is written: a person without a code, a code that is no
// number, a table without a column of the layout.
TEST_F(Corvaz, UmaFonteForaDoLeiauteERecusadaInteiraComOLugar) {
  // nome labels the case in a failure trace, fonte is the SQL run on top of the common table, and
  // motivo is a piece of text the error has to contain.
  struct Caso {
    const char* nome;
    const char* fonte;
    const char* motivo;
  };
  // The first case adds its bad row after the good row 20. The other two drop the table, so their
  // own first row, 21, plays the part of the good one. The last table has just IDPESSOA and
  // NOMEFANTASIA, and the error must name RAZAOSOCIAL, the column that follows IDPESSOA in the
  // layout.
  const Caso casos[] = {
      {"sem código", "insert into pessoas (IDPESSOA, NOMEFANTASIA) values (null, 'SEM')", "IDPESSOA"},
      {"código que não é número",
       "drop table pessoas;"
       "create table pessoas (IDPESSOA varchar(10), RAZAOSOCIAL varchar(60), NOMEFANTASIA varchar(60), "
       "ENDERECO varchar(60), BAIRRO varchar(60), TELEFONE varchar(30), TELEFONE2 varchar(30), FAX varchar(30), "
       "EMAIL varchar(60), SITE varchar(60), CEP varchar(12), IE varchar(20), IM varchar(20), "
       "OBSERVACOES varchar(60), UF varchar(4), CIDADE varchar(60), TIPO varchar(30), CNPJ varchar(20));"
       "insert into pessoas (IDPESSOA, NOMEFANTASIA) values ('21', 'BOA');"
       "insert into pessoas (IDPESSOA, NOMEFANTASIA) values ('X1', 'RUIM')",
       "X1"},
      {"sem a coluna TIPO",
       "drop table pessoas;"
       "create table pessoas (IDPESSOA integer, NOMEFANTASIA varchar(60));"
       "insert into pessoas (IDPESSOA, NOMEFANTASIA) values (21, 'BOA');"
       "insert into pessoas (IDPESSOA, NOMEFANTASIA) values (22, 'OUTRA')",
       "RAZAOSOCIAL"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Every case spoils its source in its own way, so each builds one here and the fixture's own
    // source stays out of this test.
    FonteLegada f{"corvazrecusa", FonteLegada::Acesso::ComoAEmpresa};
    // Person 20 fits the layout and comes first, so a case that only appends a bad row still has
    // something the import could wrongly keep.
    f.sql("create table pessoas (IDPESSOA integer, RAZAOSOCIAL varchar(60), NOMEFANTASIA varchar(60), "
          "ENDERECO varchar(60), BAIRRO varchar(60), TELEFONE varchar(30), TELEFONE2 varchar(30), FAX varchar(30), "
          "EMAIL varchar(60), SITE varchar(60), CEP varchar(12), IE varchar(20), IM varchar(20), "
          "OBSERVACOES varchar(60), UF varchar(4), CIDADE varchar(60), TIPO varchar(30), CNPJ varchar(20));"
          "insert into pessoas (IDPESSOA, NOMEFANTASIA) values (20, 'PRIMEIRA')");
    f.sql(c.fonte);
    f.fechar();
    // The state of the previous case is cleared before this case's path is given, so the check for
    // no messages at the end of the loop speaks of this run alone.
    person.clear();
    person.answerPath(f.arquivo());
    // Counted anew for each case and over all companies, so a stray row under any company would
    // show.
    const std::int64_t antes = num("select count(*) from cliente");
    try {
      TImportacaoCorvaz::Importar();
      ADD_FAILURE() << "imported a source off the layout";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      // A refusal must carry three things: the cause, the row where it stopped and the statement
      // that nothing was written. The count after the catch checks that last claim against the
      // table itself.
      EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
      EXPECT_NE(m.find("Registro "), std::string::npos) << m;
      EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
    }
    EXPECT_EQ(num("select count(*) from cliente"), antes);
    EXPECT_TRUE(person.messages().empty());
  }
}

// The table exists but has no rows. That counts as a complete run with its usual message, unlike a
// table that lacks columns, which is refused.
TEST_F(Corvaz, UmaFonteSemPessoasNaoGravaNadaEConclui) {
  const std::int64_t antes = num("select count(*) from cliente");
  escolher();
  TImportacaoCorvaz::Importar();
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Importação concluída!"}));
  EXPECT_EQ(num("select count(*) from cliente"), antes);
}

// escolher is not called, so no path is answered. The import reports this by throwing and does not
// return quietly, and here the message is compared whole.
TEST_F(Corvaz, CancelarOArquivoAvisaQueNaoLeu) {
  try {
    TImportacaoCorvaz::Importar();
    ADD_FAILURE() << "read without a file";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível realizar a leitura do arquivo.");
  }
}

// Shared by the fixture and by the refused sources, which alter it case by case. The tests fill
// distritos, UNIDADES and PRODUTOS_ICMS_INTER without naming columns, so the order of columns in
// those three tables must not change.
constexpr const char* kEsquema =
    "create table PESSOAS (PESSOAS_ID integer, pessoa_cliente integer, pessoa_fornecedor integer, "
    "PESSOA_NASCIMENTO date, PESSOA_NOME1 varchar(100), PESSOA_NOME2 varchar(100), PESSOA_RG_IE varchar(30), "
    "PESSOA_F_J varchar(1), PESSOA_CPF_CNPJ varchar(30), PESSOA_EMAIL varchar(100), PESSOA_TELEFONE varchar(30), "
    "PESSOA_CELULAR varchar(30), PESSOA_PAI varchar(100), PESSOA_MAE varchar(100), PESSOA_OBSERVACAO varchar(200), "
    "PESSOA_CADASTRO date, PESSOA_IM varchar(30));"
    "create table enderecos (PESSOAS_ID integer, PAISES_ID integer, LOGRADOURO varchar(100), "
    "COMPLEMENTO varchar(60), BAIRRO varchar(60), CEP varchar(12), NUMERO varchar(10), DISTRITOS_ID integer);"
    "create table distritos (DISTRITOS_ID integer, DISTRITO_NOME varchar(60));"
    "create table UNIDADES (UNIDADES_ID integer, UNIDADE_SIGLA varchar(6));"
    "create table PRODUTOS (PRODUTOS_ID integer, UNIDADES_ID integer, PRODUTO_NOME varchar(100), "
    "PRODUTO_PRECO_CUSTO numeric(15,4), PRODUTO_PRECO_VENDA numeric(15,4), PRODUTO_MARGEM_LUCRO numeric(9,2), "
    "PRODUTO_PESO_BRUTO numeric(15,3), PRODUTO_PESO_LIQUIDO numeric(15,3), PRODUTO_TIPO varchar(2), "
    "PRODUTO_ESTOQUE_MINIMO numeric(15,3), PRODUTO_PIS_ENTRADA numeric(9,4), PRODUTO_CSTPIS_ENTRADA varchar(2), "
    "PRODUTO_COFINS_ENTRADA numeric(9,4), PRODUTO_CSTCOFINS_ENTRADA varchar(2), NCM_ID varchar(12), "
    "CEST_ID varchar(10));"
    "create table PRODUTOS_ICMS_INTER (produtos_id integer, csticms_id varchar(3), produto_bcicms_red numeric(9,4))";

class Talvo : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    fonte.sql(kEsquema);
  }
  // Same rule as in the Corvaz fixture: the source is closed here, so all its rows must be in
  // before the call.
  void escolher() {
    fonte.fechar();
    person.answerPath(fonte.arquivo());
  }
  FonteLegada fonte{"talvo", FonteLegada::Acesso::ComoAEmpresa};
};

TEST_F(Talvo, PessoasUnidadesEProdutosSubstituemOsDaEmpresa) {
  // Person 10 is flagged as both customer and supplier, person 11 as customer only and without an
  // address. Product 1 has zero weights and one tax row, product 2 real weights and two tax rows,
  // and product 3 only a code and a name.
  fonte.sql(
      "insert into PESSOAS (PESSOAS_ID, pessoa_cliente, pessoa_fornecedor, PESSOA_NOME1, PESSOA_NOME2, PESSOA_F_J, "
      "PESSOA_CPF_CNPJ, PESSOA_IM) values (10, 1, 1, 'AMBOS', 'AMBOS LTDA', '1', '11222333000181', '123');"
      "insert into PESSOAS (PESSOAS_ID, pessoa_cliente, pessoa_fornecedor, PESSOA_NOME1, PESSOA_F_J, "
      "PESSOA_CPF_CNPJ) values (11, 1, 0, 'SO CLIENTE', '', '12345678909');"
      "insert into enderecos (PESSOAS_ID, PAISES_ID, LOGRADOURO, DISTRITOS_ID, COMPLEMENTO) values "
      "(10, 1058, 'RUA A', 5, 'UM COMPLEMENTO BEM COMPRIDO');"
      "insert into distritos values (5, ' ipatinga ');"
      "insert into UNIDADES values (4, 'PCT');"
      "insert into PRODUTOS (PRODUTOS_ID, UNIDADES_ID, PRODUTO_NOME, PRODUTO_PESO_BRUTO, PRODUTO_PESO_LIQUIDO, "
      "PRODUTO_TIPO, NCM_ID) values (1, 4, 'UM', 0, 0, '4', '8471.30.12');"
      "insert into PRODUTOS (PRODUTOS_ID, PRODUTO_NOME, PRODUTO_PESO_BRUTO, PRODUTO_PESO_LIQUIDO) "
      "values (2, 'DOIS', 2, 3);"
      "insert into PRODUTOS (PRODUTOS_ID, PRODUTO_NOME) values (3, 'TRES');"
      "insert into PRODUTOS_ICMS_INTER values (1, '060', 10);"
      "insert into PRODUTOS_ICMS_INTER values (2, '000', 0);"
      "insert into PRODUTOS_ICMS_INTER values (2, '020', 0)");
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  // The same old customer goes into both companies. Company 1 must lose it and company 2 must keep
  // it, which proves that the deletion is bound to the company being imported.
  for (int e : {1, 2}) exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (:e, 99, 'ANTIGO')", {{"e", e}});
  // Choosing the file replaces the company's tables without a further question.
  escolher();
  TImportacaoTalvoErp::SequenciaImportacao();
  EXPECT_TRUE(person.messages().empty());
  // District 5, ' ipatinga ', is matched despite its spaces and case and gives city 3131307 and
  // state 31, though the source has no state column. The complement is cut to 20 characters.
  // Person 11 is not dropped for lack of an address: its city and state show 0 and its complement
  // is empty. The row of company 2 still has its nulls, seen as dashes or as nothing.
  EXPECT_EQ(linhas("select cdempresa, cdcliente, nmcliente, tppessoa, coalesce(nucnpj, '-'), coalesce(nucpf, '-'), "
                   "coalesce(cdmunicipio, 0), coalesce(cduf, 0), coalesce(dscomplemento, '-'), cdindiedest "
                   "from cliente where cdcliente in (10, 11, 99) order by 1, 2"),
            "1:10:AMBOS:J:11222333000181::3131307:31:UM COMPLEMENTO BEM C:1 1:11:SO CLIENTE:F::12345678909:0:0::3 "
            "2:99:ANTIGO::-:-:0:0:-:");
  // The flags decide the tables: person 10 is in both, while person 11 must not appear here.
  EXPECT_EQ(linhas("select cdfornecedor, nmfornecedor, rzsocial from fornecedor where cdempresa=1"), "10:AMBOS:AMBOS LTDA");
  // Units get new codes, so the unit is checked by name through the join. For product 1, '060'
  // splits into origin 0 and code 60, type '4' becomes '04', the dots leave the NCM, and zero
  // weights become 1. Product 2 keeps weights 2 and 3, and its two tax rows leave the code null
  // and do not double the product. Product 3 shows the defaults: weights of 1 and type 07.
  EXPECT_EQ(linhas("select p.cdproduto, p.cdorigem, coalesce(p.nusticms, '-'), p.alicmsred, p.psbruto, p.psliquido, "
                   "p.cdtpitem, coalesce(u.nmunidade, '-'), p.nuclfiscal from produto p left join unidade u on "
                   "u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where p.cdempresa=1 order by 1"),
            "1:0:60:10:1:1:04:PCT:84713012 2:0:-:0:2:3:07:-: 3:0:-:0:1:1:07:-:");
}

// A unit an order item names goes only when the source brings it back with
// its code; the units come with new codes, so the run is refused naming it.
TEST_F(Talvo, UmaUnidadeQueUmPedidoNomeiaNaoSaiDaEmpresa) {
  fonte.sql("insert into UNIDADES values (4, 'PCT')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 40, 'UN')");
  exec("insert into pedido (cdempresa, cdpedido) values (1, 50)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdunidade) values (1, 51, 50, 40)");
  escolher();
  try {
    TImportacaoTalvoErp::SequenciaImportacao();
    ADD_FAILURE() << "imported";
  } catch (const std::exception& e) {
    // rfind with position 0 tests for a prefix, so the name of the linked table that ends the
    // message is left open.
    EXPECT_EQ(std::string(e.what()).rfind("A unidade 40 não pode ser excluída porque está vinculada à tabela", 0), 0u)
        << e.what();
  }
  EXPECT_EQ(txt("select nmunidade from unidade where cdempresa=1 and cdunidade=40"), "UN");
}

// A person with two addresses comes twice with one code: the run fails and
// the company's tables stay as they were, their deletion undone.
TEST_F(Talvo, UmaPessoaComDoisEnderecosNaoApagaNemGravaNada) {
  // The unit is valid by itself. Its absence afterwards shows that the failure over the person
  // also undoes what other tables would have received.
  fonte.sql(
      "insert into PESSOAS (PESSOAS_ID, pessoa_cliente, pessoa_fornecedor, PESSOA_NOME1) values (10, 1, 0, 'DUAS');"
      "insert into enderecos (PESSOAS_ID, LOGRADOURO) values (10, 'RUA A');"
      "insert into enderecos (PESSOAS_ID, LOGRADOURO) values (10, 'RUA B');"
      "insert into UNIDADES values (4, 'ZQX')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 99, 'ANTIGO')");
  escolher();
  // Only the fact of a failure is required here, not its wording; the two checks below carry the
  // weight of the test.
  EXPECT_THROW(TImportacaoTalvoErp::SequenciaImportacao(), std::exception);
  EXPECT_EQ(linhas("select cdcliente, nmcliente from cliente where cdempresa=1"), "99:ANTIGO");
  EXPECT_EQ(num("select count(*) from unidade where cdempresa=1 and nmunidade='ZQX'"), 0);
}

// A source off the layout is refused whole, naming the row, and the
// company's tables stay as they were: a code that is no number, a table
// without a column the import reads.
TEST_F(Talvo, UmaFonteForaDoLeiauteERecusadaInteiraComOLugar) {
  struct Caso {
    const char* nome;
    const char* fonte;
    const char* motivo;
  };
  // The first case changes the column type while PRODUTOS is still empty, then puts a good row
  // before the bad one. The unknown country needs an address row, as the country is read from
  // there. The last case drops PESSOA_IM before its insert, which does not name that column.
  const Caso casos[] = {
      {"código de produto que não é número",
       "insert into UNIDADES values (4, 'ZQW');"
       "alter table PRODUTOS alter PRODUTOS_ID type varchar(12);"
       "insert into PRODUTOS (PRODUTOS_ID, PRODUTO_NOME) values ('1', 'BOM');"
       "insert into PRODUTOS (PRODUTOS_ID, PRODUTO_NOME) values ('X1', 'RUIM')",
       "X1"},
      {"tipo de item que não existe",
       "insert into PRODUTOS (PRODUTOS_ID, PRODUTO_NOME, PRODUTO_TIPO) values (1, 'UM', '13')",
       "O tipo de item 13 não está cadastrado."},
      {"país que não existe",
       "insert into PESSOAS (PESSOAS_ID, pessoa_cliente, pessoa_fornecedor, PESSOA_NOME1) values (10, 1, 0, 'UM');"
       "insert into enderecos (PESSOAS_ID, PAISES_ID, LOGRADOURO) values (10, 99999, 'RUA A')",
       "O país 99999 não está cadastrado."},
      {"pessoas sem a coluna PESSOA_IM",
       "alter table PESSOAS drop PESSOA_IM;"
       "insert into PESSOAS (PESSOAS_ID, pessoa_cliente, pessoa_fornecedor, PESSOA_NOME1) values (10, 1, 0, 'UM')",
       "PESSOA_IM"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    FonteLegada f{"talvorecusa", FonteLegada::Acesso::ComoAEmpresa};
    f.sql(kEsquema);
    f.sql(c.fonte);
    f.fechar();
    // All cases share one company database, so its customers are reset to the single row 99 each
    // time. The check after the run can then compare the whole list, and an old customer left
    // deleted or a new one left behind would both show.
    exec("delete from cliente where cdempresa=1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 99, 'ANTIGO')");
    person.clear();
    person.answerPath(f.arquivo());
    try {
      TImportacaoTalvoErp::SequenciaImportacao();
      ADD_FAILURE() << "imported a source off the layout";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
      EXPECT_NE(m.find("Registro "), std::string::npos) << m;
      EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
    }
    // Customer 99 must still be there, since a successful run would have removed it. Unit ZQW
    // comes only with the first case, where it is valid and must still not be kept because a
    // product failed.
    EXPECT_EQ(linhas("select cdcliente, nmcliente from cliente where cdempresa=1"), "99:ANTIGO");
    EXPECT_EQ(num("select count(*) from unidade where cdempresa=1 and nmunidade='ZQW'"), 0);
  }
}

}  // namespace
}  // namespace orvane::importtest
