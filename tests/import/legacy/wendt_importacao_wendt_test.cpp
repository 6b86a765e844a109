// The Wendt import: each table group replaces the company's rows (only after
// the source is open and the person agrees) or adds the titles due after the
// cut-off date; ICMS situations, units and stock as the legacy system writes
// them; one transaction per run.
#include <gtest/gtest.h>

#include <functional>

#include "import/legacy/wendt/importacao/wendt.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoWendt;

// Builds an empty legacy source for each test and runs the static importers of TImportacaoWendt
// from it into the target database. A test fills the source through fonte, puts the company's
// earlier rows in place with exec, queues the server and then the person's answer, and calls one
// importer. Results are compared as text from linhas: columns joined by a colon, rows by a blank,
// null as nothing, decimals with a comma. Answers are queued again before each further run.
class Wendt : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    // The source tables carry no key or constraint, so a test can insert a repeated CODIGO or a
    // title of an absent customer and watch how the import refuses it.
    fonte.sql(
        "create table CLIENTES (CODIGO integer, RAZAOSOCIAL varchar(120), NOME varchar(120), MAE varchar(120), "
        "PAI varchar(120), DTCADASTRO date, DTNASC date, CPF varchar(14), CGC varchar(18), LIMITE numeric(15,2), "
        "IDENTIDADE varchar(20), INSEST varchar(20), FONE varchar(30), FONE_TRA varchar(30), FAX varchar(30), "
        "ENDERECO varchar(120), BAIRRO varchar(120), CEP varchar(12), CONJUGE varchar(60), ESTADO char(2), "
        "EMAIL_CLI varchar(120), NFE_CODMUNIC varchar(7));"
        "create table FORNECEDOR (CODIGO integer, NOME varchar(60), ENDERECO varchar(60), BAIRRO varchar(40), "
        "CEP varchar(12), FONE varchar(30), FAX varchar(30), OBS varchar(200), PAGINA varchar(100), "
        "END_ELETRONICO varchar(100), CGC varchar(18), INSCEST varchar(20), UF char(2), NFE_CODMUNIC varchar(7), "
        "CONTATO varchar(40), AGENCIA varchar(10), CONTA varchar(20));"
        "create table PRODUTOS (CODIGO integer, DESCRICAO varchar(100), ESTMIN numeric(15,3), ESTMAX numeric(15,3), "
        "PRVENDA numeric(15,4), PRCOMPRA numeric(15,4), MARLUCRO numeric(9,2), OBS varchar(200), "
        "PESOL numeric(15,3), PESOB numeric(15,3), TIPO_ITEM varchar(2), CLASFIS varchar(12), CEST varchar(10), "
        "CST varchar(3), UNIDADE varchar(6), ESTOQUE numeric(15,3), PRMEDIO numeric(15,4));"
        "create table CRECEBER (NOTA varchar(10), ORDEM varchar(3), CLIENTE integer, EMISSAO date, "
        "VENCIMENTO date, VALOR numeric(15,2), HISTORICO varchar(100), OBS varchar(100));"
        "create table CPAGAR (DOCUMENTO varchar(10), ORDEM varchar(3), FORNECEDOR integer, EMISSAO date, "
        "VENCIMENTO date, VALOR numeric(15,2), HISTORICO varchar(100), OBS varchar(100))");
    // A second company, so tests can show that replacing the rows of company 1 leaves those of
    // company 2 alone.
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  }
  // Built with the fixture object, so it is already there when SetUp creates the tables.
  FonteLegada fonte{"wendt"};
};

TEST_F(Wendt, OsClientesSoSaoTrocadosComAOrigemAbertaEOSimDaPessoa) {
  fonte.sql(
      "insert into CLIENTES (CODIGO, RAZAOSOCIAL, NOME, CGC, CPF, INSEST, FONE, CEP, ESTADO, NFE_CODMUNIC, LIMITE) "
      "values (10, 'ALFA LTDA', 'ALFA', '11.222.333/0001-81', null, '123', '(31)3333-4444 ramal 5', "
      "'35160-000 MG', 'mg', '3131307', 1500.5);"
      "insert into CLIENTES (CODIGO, NOME, CPF, ESTADO) values (11, 'JOSE', '123.456.789-09', 'XX')");
  // The same code 99 goes into both companies: after the accepted run 1:99 must be gone and 2:99
  // must remain.
  for (int e : {1, 2}) exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (:e, 99, 'ANTIGO')", {{"e", e}});
  // Cancelling the server goes on with the address offered; cancelling the database ends.
  TImportacaoWendt::Cliente();
  // This second run does reach the source, and there the person says no to the replacement.
  responderServidor(fonte);
  person.answer(core::ButtonNo);
  TImportacaoWendt::Cliente();
  EXPECT_EQ(linhas("select cdempresa, cdcliente from cliente where cdcliente in (10, 11, 99) order by 1, 2"),
            "1:99 2:99");
  // Messages are not cleared between the two runs, so a count of one means that the run without a
  // source said nothing and the refused one only put its question.
  EXPECT_TRUE(mensagens().size() == 1u && mensagens()[0].find("clientes da empresa serão excluídos") != std::string::npos);
  person.clear();
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  TImportacaoWendt::Cliente();
  EXPECT_EQ(mensagens().back(), "Importação concluída!");
  // Customer 10 has a CGC and becomes J; its phone is cut to 14 characters, which keeps the blank
  // before "ramal", its CEP to 9, and 'mg' in lower case still gives state 31. Customer 11 has a
  // CPF and becomes F; its null limit is written as 0. The coalesce tells an empty nucpf from a
  // null one: the imported customer 10 holds an empty text, while 2:99, inserted by hand, shows
  // the dash.
  EXPECT_EQ(linhas("select cdempresa, cdcliente, tppessoa, nucnpj, coalesce(nucpf, '-'), cdindiedest, nufone1, nucep, "
                   "cduf, cdmunicipio, vllimite, cdpais, cdstcliente from cliente where cdcliente in (10, 11, 99) "
                   "order by 1, 2"),
            "1:10:J:11.222.333/0001-81::1:(31)3333-4444 :35160-000:31:3131307:1500,5:1058:1 "
            "1:11:F::123.456.789-09:3:::::0:1058:1 2:99:::-::::::::")
      << "an unknown state is no state (code 0 is written as no reference)";
}

TEST_F(Wendt, ProdutosComSituacaoUnidadeNovaUmaVezEInventarioSoDoEstoquePositivo) {
  // The five rows differ in what the import has to decide: CST with and without a leading zero, a
  // unit in two letter cases, blank or null, and a stock that is positive, zero, negative or null.
  fonte.sql(
      "insert into PRODUTOS (CODIGO, DESCRICAO, CST, UNIDADE, CLASFIS, ESTOQUE, PRMEDIO, TIPO_ITEM) values "
      "(1, 'UM', '060', 'cx', '8471.30.12', 2.5, 10, '7');"
      "insert into PRODUTOS (CODIGO, DESCRICAO, CST, UNIDADE, ESTOQUE, PRMEDIO, TIPO_ITEM) values "
      "(2, 'DOIS', '040', 'CX', 0, 3, '04');"
      "insert into PRODUTOS (CODIGO, DESCRICAO, CST, UNIDADE, ESTOQUE) values (3, 'TRES', '041', 'UN', -1);"
      "insert into PRODUTOS (CODIGO, DESCRICAO, CST, UNIDADE) values (4, 'QUATRO', '000', '  ');"
      "insert into PRODUTOS (CODIGO, DESCRICAO, CST) values (5, 'CINCO', '102')");
  // UN exists beforehand and CX does not, so the run meets both a unit it can find by name and one
  // it has to create.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 40, 'UN')");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  TImportacaoWendt::Produto();
  // A CST loses its first digit when that is zero, so '060' gives 60 and '000' gives 00, while
  // '102' stays whole. The fiscal class loses its dots, 8471.30.12 becoming 84713012. Blank and
  // null units both leave the product without one.
  EXPECT_EQ(linhas("select p.cdproduto, p.nusticms, coalesce(u.nmunidade, '-'), p.nuclfiscal, p.boentrada, p.bosaida "
                   "from produto p left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade "
                   "where p.cdempresa=1 order by 1"),
            "1:60:CX:84713012:S:S 2:40:CX::S:S 3:41:UN::S:S 4:00:-::S:S 5:102:-::S:S");
  // 'cx' and 'CX' come from two products but must share one new unit, so the name is compared
  // without regard to case.
  EXPECT_EQ(num("select count(*) from unidade where cdempresa=1 and nmunidade='CX'"), 1);
  EXPECT_EQ(linhas("select coalesce(cdtpitem, '-') from produto where cdempresa=1 and cdproduto in (1, 2, 5) order by "
                   "cdproduto"),
            "07 04 -") << "a single digit is its two-digit item type";
  // A move of company 2 that the inventory of company 1 must not remove. The inventory runs after
  // the product import because its items need their products in the company.
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (2, 900, 2, current_date)");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  TImportacaoWendt::InventarioProduto();
  // Product 1 alone has a positive stock: 2.5 at an average price of 10 gives a total of 25.
  // Products 2 (zero), 3 (-1), 4 and 5 (null) give no item.
  EXPECT_EQ(linhas("select i.cdproduto, i.qtitem, i.vlunitario, i.vltotal, m.cdtpmovto from itmovto i join movto m on "
                   "m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where i.cdempresa=1"),
            "1:2,5:10:25:2");
  EXPECT_EQ(num("select count(*) from movto where cdempresa=2"), 1);
}

TEST_F(Wendt, UmaFalhaNoMeioDeixaOsProdutosComoEstavam) {
  // The second row repeats code 1, which the source accepts and the target does not, so the
  // failure comes after a good first row.
  fonte.sql("insert into PRODUTOS (CODIGO, DESCRICAO, UNIDADE) values (1, 'UM', 'NOVA');"
            "insert into PRODUTOS (CODIGO, DESCRICAO) values (1, 'REPETIDO')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 7, 'ANTIGO')");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  EXPECT_THROW(TImportacaoWendt::Produto(), std::exception);
  EXPECT_EQ(linhas("select cdproduto, nmproduto from produto where cdempresa=1"), "7:ANTIGO");
  // The unit wanted by the first row is gone as well, which shows that new units are written in
  // the same transaction as the products.
  EXPECT_EQ(num("select count(*) from unidade where nmunidade='NOVA'"), 0);
}

// A source value that is no number refuses the whole run, naming the row; the
// customers stay as they were.
TEST_F(Wendt, UmValorQueNaoConverteRecusaAImportacaoNomeandoORegistro) {
  // The code of customer 11 has the letter O where a zero would stand. Customer 10 is valid, so
  // the refusal falls on the second record and must undo the first.
  fonte.sql("insert into CLIENTES (CODIGO, NOME, NFE_CODMUNIC) values (10, 'ALFA', '3131307');"
            "insert into CLIENTES (CODIGO, NOME, NFE_CODMUNIC) values (11, 'BETA', '31313O7')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 99, 'ANTIGO')");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  try {
    TImportacaoWendt::Cliente();
    // Reached only if the import returns. ADD_FAILURE records the failure without throwing, so the
    // checks after the try block still run.
    ADD_FAILURE() << "imported a municipality code with a letter";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("'31313O7' não é um número inteiro válido."), std::string::npos) << m;
    // The position follows the cause after a carriage return and counts source rows: "2 de 2" is
    // BETA, the second of two.
    EXPECT_NE(m.find("\rImportação interrompida em Registro 2 de 2 - Cliente; nada foi gravado."), std::string::npos)
        << m;
  }
  EXPECT_EQ(linhas("select cdcliente from cliente where cdempresa=1"), "99");
  // The question about replacing the customers may be among the messages; what must not end them
  // is the word of success.
  EXPECT_TRUE(mensagens().empty() || mensagens().back() != "Importação concluída!");
}

// A price kept as a floating number that no amount holds refuses the run the
// same way, naming the row.
TEST_F(Wendt, UmPrecoForaDoIntervaloRecusaAImportacaoNomeandoORegistro) {
  // PRVENDA is a numeric(15,4), which cannot hold 1e20, so the column is made anew as double
  // precision while the table is still empty.
  fonte.sql("alter table PRODUTOS drop PRVENDA; alter table PRODUTOS add PRVENDA double precision;"
            "insert into PRODUTOS (CODIGO, DESCRICAO, PRVENDA) values (1, 'UM', 5);"
            "insert into PRODUTOS (CODIGO, DESCRICAO, PRVENDA) values (2, 'DOIS', 1e20)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 7, 'ANTIGO')");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  try {
    TImportacaoWendt::Produto();
    ADD_FAILURE() << "imported a price of 1e20";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("Valor monetário fora do intervalo.\rImportação interrompida em Registro 2 de 2 - Produto; nada "
                     "foi gravado."),
              std::string::npos)
        << m;
  }
  EXPECT_EQ(linhas("select cdproduto from produto where cdempresa=1"), "7");
}

// A legacy text wider than its column here (a ten-character bank branch for
// six) refuses the run naming the record and the column, before the batch
// is sent; the suppliers stay as they were.
TEST_F(Wendt, UmTextoMaiorQueSuaColunaRecusaAImportacaoNomeandoORegistro) {
  // '1234' fits the six characters of the target column and '1234567890' does not, so again a good
  // row comes before the refused one.
  fonte.sql("insert into FORNECEDOR (CODIGO, NOME, AGENCIA) values (20, 'GAMA', '1234');"
            "insert into FORNECEDOR (CODIGO, NOME, AGENCIA) values (21, 'DELTA', '1234567890')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 6, 'F', 'F')");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  try {
    TImportacaoWendt::Fornecedor();
    ADD_FAILURE() << "imported a text wider than its column";
  } catch (const std::exception& e) {
    // rfind from position 0 compared with 0 is a test for "starts with". The message names the
    // target's table, column and key, not those of the source; what follows "interrompida" is left
    // open.
    EXPECT_EQ(std::string(e.what()).rfind("O texto '1234567890' de fornecedor.nuagencia (cdfornecedor 21) tem 10 "
                                          "caracteres; a coluna aceita 6.\rImportação interrompida",
                                          0),
              0u)
        << e.what();
  }
  EXPECT_EQ(linhas("select cdfornecedor from fornecedor where cdempresa=1"), "6");
}

// The inventory replaces the company's moves with their items: the stock they
// moved is taken back once, and no item is left naming a move that is gone.
TEST_F(Wendt, OInventarioLevaOsItensComAsMovimentacoesQueSubstitui) {
  fonte.sql("insert into PRODUTOS (CODIGO, DESCRICAO, ESTOQUE, PRMEDIO) values (1, 'UM', 2, 10)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 1, 'UM', 1)");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 900, 2, current_date)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 901, 900, 1, 5)");
  // Nothing but the inserts has run, so inserting the item is itself what moves the stock to 5.
  // The check makes sure there is a movement to take back before the import is tried.
  ASSERT_EQ(num("select cast(qtestoque as integer) from produto where cdempresa=1 and cdproduto=1"), 5);
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  TImportacaoWendt::InventarioProduto();
  EXPECT_EQ(num("select count(*) from itmovto i where i.cdempresa=1 and not exists (select 1 from movto m where "
                "m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto)"),
            0);
  // The arithmetic is 5 - 5 + 2 = 2. Leaving the old movement in place would give 7, and taking it
  // back twice would give -3.
  EXPECT_EQ(num("select cast(qtestoque as integer) from produto where cdempresa=1 and cdproduto=1"), 2);
}

// The inventory replaces the company's moves: a move of a month a generated
// fiscal book closes refuses it, naming the book, and every move stays.
TEST_F(Wendt, OInventarioNaoTrocaAsMovimentacoesDeUmMesNoLivroFiscal) {
  fonte.sql("insert into PRODUTOS (CODIGO, DESCRICAO, ESTOQUE, PRMEDIO) values (1, 'UM', 2, 10)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'UM')");
  exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  // A fixed date instead of current_date: 13 March lies inside the book inserted next, which runs
  // from 1 to 31 March 2026.
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 900, 2, '2026-03-13')");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 202603, '2026-03-01', '2026-03-31')");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  // The refusal may arrive as an exception or as a message to the person, so both are gathered in
  // t and searched together.
  std::string t;
  try {
    TImportacaoWendt::InventarioProduto();
  } catch (const std::exception& e) {
    t = e.what();
  }
  if (!mensagens().empty()) t += " | " + mensagens().back();
  EXPECT_NE(t.find("O documento está no livro fiscal 202603 (01/03/2026 a 31/03/2026)"), std::string::npos) << t;
  EXPECT_EQ(linhas("select cdmovto from movto where cdempresa=1"), "900");
}

TEST_F(Wendt, TitulosVencidosAteOCorteFicamDeForaEONumeroJuntaNotaEOrdem) {
  // The titles below name customer 5 and supplier 6, which must exist in the company or the run
  // would be refused.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 5, 'C')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 6, 'F', 'F')");
  // Due dates lie on both sides of the cut-off of 31/03/2024: titles 100 and D2 fall due on that
  // very day and stay out, while 101, due one day later, comes in.
  fonte.sql(
      "insert into CRECEBER values ('100', '2', 5, '2024-03-01', '2024-03-31', 50, 'H', 'O');"
      "insert into CRECEBER values ('101', '1', 5, '2024-03-01', '2024-04-01', 60, 'H', 'O');"
      "insert into CRECEBER values ('102', null, 5, '2024-03-01', '2024-05-01', 70.25, 'H', 'O');"
      "insert into CPAGAR values ('D1', '3', 6, '2024-03-01', '2024-04-10', 80, 'H', 'O');"
      "insert into CPAGAR values ('D2', '', 6, '2024-03-01', '2024-03-31', 90, 'H', 'O')");
  responderServidor(fonte);
  person.answerText("");  // the proposed cut-off, 31/03/2024
  TImportacaoWendt::Duplicata();
  // The exact list shows that no replacement is asked about here, as titles are added and none
  // removed.
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Importação concluída!"}));
  // NOTA and ORDEM are joined by a slash, giving 101/1, and a null ORDEM gives plain 102. The open
  // balance starts at the full value and the extended due date equals the original one.
  EXPECT_EQ(linhas("select nuduplicata, cdcliente, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, cdstduplicata "
                   "from duplicata where cdempresa=1 order by nuduplicata"),
            "101/1:5:01/04/2024:01/04/2024:60:60:1 102:5:01/05/2024:01/05/2024:70,25:70,25:1");
  responderServidor(fonte);
  person.answerText("31/03/2024");
  TImportacaoWendt::Autpagto();
  EXPECT_EQ(linhas("select nuautpagto, cdfornecedor, vlautpagto, vlsaldo from autpagto where cdempresa=1"),
            "D1/3:6:80:80");
  // Titles are added on top: running it again imports them again.
  responderServidor(fonte);
  person.answerText("31/03/2024");
  TImportacaoWendt::Duplicata();
  // Two titles passed the cut-off in each of the two runs, so 2 + 2 = 4.
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa=1"), 4);
}

// A row naming a record the company lacks (a title's customer or supplier, an
// inventory item's product, a customer's or supplier's municipality) refuses
// the run naming the row, and nothing of it is written.
TEST_F(Wendt, UmaReferenciaQueAEmpresaNaoTemRecusaAImportacaoSemGravarNada) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 5, 'C')");
  // Customer 7 exists, but in company 2. The title that names it must still be refused, which
  // shows that the lookup keeps to the importing company.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 7, 'DE OUTRA')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 6, 'F', 'F')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'UM')");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 900, 2, current_date)");
  // One source serves all six cases below. Product 2 does so twice: the inventory misses it in the
  // company, and the product import stumbles on its item type XX. Apart from the single supplier
  // row, a valid row comes before the bad one, so there is something to undo.
  fonte.sql(
      "insert into CRECEBER values ('100', null, 5, '2024-03-01', '2024-04-10', 50, 'H', 'O');"
      "insert into CRECEBER values ('101', null, 7, '2024-03-01', '2024-04-10', 60, 'H', 'O');"
      "insert into CPAGAR values ('D1', null, 6, '2024-03-01', '2024-04-10', 80, 'H', 'O');"
      "insert into CPAGAR values ('D2', null, 8, '2024-03-01', '2024-04-10', 90, 'H', 'O');"
      "insert into PRODUTOS (CODIGO, DESCRICAO, ESTOQUE, PRMEDIO) values (1, 'UM', 2, 10);"
      "insert into PRODUTOS (CODIGO, DESCRICAO, ESTOQUE, PRMEDIO, TIPO_ITEM) values (2, 'DOIS', 3, 10, 'XX');"
      "insert into CLIENTES (CODIGO, NOME, NFE_CODMUNIC) values (10, 'ALFA', '3131307');"
      "insert into CLIENTES (CODIGO, NOME, NFE_CODMUNIC) values (11, 'BETA', '3199999');"
      "insert into FORNECEDOR (CODIGO, NOME, NFE_CODMUNIC) values (20, 'GAMA', '3199998')");
  // Gives back the text of the refusal, or "imported", which begins none of the expected errors
  // and so fails the comparison.
  const auto recusa = [this](const std::function<void()>& importar) {
    responderServidor(fonte);
    try {
      importar();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("imported");
  };
  // A null resposta means the importer asks yes or no before replacing; an empty text accepts the
  // cut-off date it proposes.
  const struct {
    std::function<void()> importar;
    const char* resposta;
    std::string erro;
  } casos[] = {
      {TImportacaoWendt::Duplicata, "", "O cliente 7 não está cadastrado.\rImportação interrompida em Registro 2 de 2 - duplicata"},
      {TImportacaoWendt::Autpagto, "", "O fornecedor 8 não está cadastrado.\rImportação interrompida em Registro 2 de 2 - autpagto"},
      {TImportacaoWendt::InventarioProduto, nullptr,
       "O produto 2 não está cadastrado.\rImportação interrompida em Registro 2 de 2 - Importar Inventário de Produto"},
      {TImportacaoWendt::Cliente, nullptr, "O município 3199999 não está cadastrado.\rImportação interrompida em Registro 2 de 2 - Cliente"},
      {TImportacaoWendt::Fornecedor, nullptr, "O município 3199998 não está cadastrado.\rImportação interrompida em Registro 1 de 1 - Fornecedor"},
      {TImportacaoWendt::Produto, nullptr, "O tipo de item XX não está cadastrado.\rImportação interrompida em Registro 2 de 2 - Produto"},
  };
  // The cases run on one database without resetting it. That works because each refused run leaves
  // the rows as it found them for the next.
  for (const auto& c : casos) {
    // The inner lambda runs after recusa has queued the server, so the answers stand in the order
    // in which the importer asks.
    const std::string m = recusa([&] {
      if (c.resposta) person.answerText(c.resposta);
      else person.answer(core::ButtonYes);
      c.importar();
    });
    EXPECT_EQ(m.rfind(c.erro, 0), 0u) << m;
  }
  // Counted over every company, so a title written under the wrong one would show as well.
  EXPECT_EQ(num("select count(*) from duplicata") + num("select count(*) from autpagto"), 0);
  EXPECT_EQ(linhas("select cdmovto from movto where cdempresa=1"), "900");
  EXPECT_EQ(num("select count(*) from itmovto"), 0);
  EXPECT_EQ(linhas("select cdcliente from cliente where cdempresa=1"), "5");
  EXPECT_EQ(linhas("select cdfornecedor from fornecedor where cdempresa=1"), "6");
  EXPECT_EQ(linhas("select cdproduto, nmproduto from produto where cdempresa=1"), "1:UM");
}

}  // namespace
}  // namespace orvane::importtest

namespace orvane::importtest {
namespace {

// Replacing customers, suppliers or products leaves no document of the company
// naming a record that is gone: one the source does not bring back refuses the
// run, naming the record and the table, and the company keeps its rows; one
// the source brings back keeps its documents.
TEST_F(Wendt, UmCadastroQueUmDocumentoNomeiaSoSaiSeAOrigemOTrazDeVolta) {
  // Each old record is held by one document: customer 7 by order 50, product 9 by the item of that
  // order, supplier 8 by payable 52.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 7, 'ANTIGO')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 8, 'ANTIGO', 'ANTIGO')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 9, 'ANTIGO')");
  exec("insert into pedido (cdempresa, cdpedido, cdcliente) values (1, 50, 7)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto) values (1, 51, 50, 9)");
  exec("insert into autpagto (cdempresa, cdautpagto, cdfornecedor, vlautpagto) values (1, 52, 8, 10)");
  // linhaFonte is a printf format whose %d takes the record's code, so one template makes both the
  // row that omits the old record and the row that brings it back.
  const struct {
    std::function<void()> importar;
    const char* tabelaFonte;
    const char* linhaFonte;
    const char* consulta;
    std::string erro;
  } casos[] = {
      {TImportacaoWendt::Cliente, "CLIENTES", "(CODIGO, NOME) values (%d, 'NOVO')",
       "select nmcliente from cliente where cdempresa=1 and cdcliente=7",
       "O cliente 7 não pode ser excluído porque está vinculado à tabela"},
      {TImportacaoWendt::Fornecedor, "FORNECEDOR", "(CODIGO, NOME) values (%d, 'NOVO')",
       "select nmfornecedor from fornecedor where cdempresa=1 and cdfornecedor=8",
       "O fornecedor 8 não pode ser excluído porque está vinculado à tabela"},
      {TImportacaoWendt::Produto, "PRODUTOS", "(CODIGO, DESCRICAO) values (%d, 'NOVO')",
       "select nmproduto from produto where cdempresa=1 and cdproduto=9",
       "O produto 9 não pode ser excluído porque está vinculado à tabela"},
  };
  // Parallel to casos by index: the code of the old record that each case tries to replace.
  const int codigos[] = {7, 8, 9};
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const auto& c = casos[i];
    SCOPED_TRACE(c.tabelaFonte);
    auto linha = [&](int codigo) {
      char buf[200];
      std::snprintf(buf, sizeof buf, c.linhaFonte, codigo);
      return std::string("insert into ") + c.tabelaFonte + " " + buf;
    };
    // A source without the record the document names.
    fonte.sql(linha(100 + codigos[i]));
    responderServidor(fonte);
    person.answer(core::ButtonYes);
    std::string erro;
    try {
      c.importar();
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro.rfind(c.erro, 0), 0u) << erro;
    // No "em Registro" here, unlike the refusals of a bad source row: the obstacle is a row of the
    // company and belongs to no source record.
    EXPECT_NE(erro.find("Importação interrompida; nada foi gravado."), std::string::npos) << erro;
    EXPECT_EQ(txt(c.consulta), "ANTIGO");
    // The same source bringing it back replaces it.
    fonte.sql(linha(codigos[i]));
    responderServidor(fonte);
    person.answer(core::ButtonYes);
    // Outside a try block, so an exception here ends the test as a failure. The source now holds
    // both rows, for example 107 and 7.
    c.importar();
    EXPECT_EQ(txt(c.consulta), "NOVO");
  }
  // Many customers gone at once are looked for table by table, not code by code.
  exec("execute block as declare i integer = 1000; begin while (i < 2200) do begin "
       "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :i, 'MUITOS'); i = i + 1; end end");
  // The source now brings 107, 7 and 1500. Order 50 still names customer 7, which comes back and
  // so is no obstacle; of the new customers, 1500 returns and the others would go.
  fonte.sql("insert into CLIENTES (CODIGO, NOME) values (1500, 'VOLTA')");
  // Customer 2100 is not in the source, so this order is the one reason for refusing the run, and
  // the message must pick that code out of the many that would go.
  exec("insert into pedido (cdempresa, cdpedido, cdcliente) values (1, 61, 2100)");
  responderServidor(fonte);
  person.answer(core::ButtonYes);
  try {
    TImportacaoWendt::Cliente();
    ADD_FAILURE() << "imported";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("O cliente 2100 não pode ser excluído", 0), 0u) << e.what();
  }
  // The loop made codes 1000 to 2199, which is 1200 rows. Finding them all still named MUITOS
  // shows that 1500 was not replaced by VOLTA either.
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and nmcliente='MUITOS'"), 1200);
}

}  // namespace
}  // namespace orvane::importtest
