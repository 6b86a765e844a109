// The Oskel import over the commercial database ("Comercial.fdb") the test
// builds: master data (known suppliers written over, known customers kept,
// product codes kept or generated), titles settled through the balance service
// on the account the person names, purchases replacing the company's, and the
// parked stock moved into the products.
#include <gtest/gtest.h>

#include "import/legacy/oskel/importacao/oskel.h"
#include "tests/import/legacy/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoOskel;

// Pins the two lookup tables the import uses, with no database involved. The group is not simply
// the type plus one: "02" to "10" give 3 to 11, but "01" gives 1, "99" stays 99 and "00" gives
// 100. A type outside the table, such as "55" or an empty text, falls back to group 1 instead of
// failing.
TEST(OskelTabelas, TipoDeItemDaOGrupoECfopDaCompraOdoItem) {
  const std::pair<const char*, std::int32_t> grupos[] = {
      {"01", 1}, {"02", 3}, {"03", 4},  {"04", 5},  {"05", 6},  {"06", 7},  {"07", 8},
      {"08", 9}, {"09", 10}, {"10", 11}, {"99", 99}, {"00", 100}, {"55", 1}, {"", 1}};
  for (const auto& [tipo, grupo] : grupos) EXPECT_EQ(import::oskel::GrupoDoTipoItem(tipo), grupo) << tipo;
  // The source may write the operation code with or without the dot; both forms must give the same
  // integer.
  EXPECT_EQ(import::oskel::CfopDoTexto("1.228"), 1228);
  EXPECT_EQ(import::oskel::CfopDoTexto("5102"), 5102);
  // The code of a purchase's header and that of its items can differ: 1228 on the header becomes
  // 1128 on the item, while 1102 passes through unchanged. The purchases test checks the same pair
  // in the database.
  EXPECT_EQ(import::oskel::CfopDoItem(1228), 1128);
  EXPECT_EQ(import::oskel::CfopDoItem(1102), 1102);
}

// Builds a fresh commercial source for each test and drives the whole sequence through scripted
// answers. Tests fill the source with `fonte.sql`, the company's own database with `exec`, then
// call `comercial` and compare rows.
class Oskel : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    // These two values are the fallback the import uses when a source row has an unknown or absent
    // state or municipality. Expected rows showing 31 and 3131307 for such records depend on this
    // line.
    exec("update empresa set cduf=31, cdmunicipio=3131307 where cdempresa=1");
    // No column has a key or a not-null constraint, so tests can insert rows with null keys,
    // repeated product codes and unreadable numbers. Product and service codes are text, as is the
    // purchase note number. `entrada` is flat: each row is one item that repeats its note's header
    // fields.
    fonte.sql(
        "create table contasbancarias (chave integer, agencia varchar(10), conta varchar(20), numbanco integer, "
        "correntista varchar(60));"
        "create table fornecedor (codigo integer, RAZAO varchar(100), ENDERECO varchar(100), BAIRRO varchar(60), "
        "NUMERO varchar(10), EMAIL varchar(100), OBSERVACAO varchar(200), FONE1 varchar(30), FONE2 varchar(30), "
        "FAX varchar(30), INSCRICAO varchar(20), CODIGO_MUNICIPIO integer, COMPLEMENTO varchar(60), "
        "IDENTIDADE varchar(20), WEBSITE varchar(100), DATACADASTRO date, CEP varchar(12), COD_PAIS integer, "
        "TIPO_PESSOA varchar(20), CGC varchar(20), CPF varchar(20), ESTADO varchar(20), OPTANTE_SIMPLES varchar(3));"
        "create table CLIENTE (codigo integer, NOME varchar(100), RAZAO varchar(100), ENDERECO varchar(100), "
        "BAIRRO varchar(60), CEP varchar(12), FONE varchar(30), FONE2 varchar(30), FAX varchar(30), "
        "CELULAR varchar(30), LIMITECREDITO numeric(15,2), EMAIL varchar(100), OBSERVACAO varchar(200), "
        "COMPLEMENTO varchar(60), INSCRICAO varchar(20), CODIGO_MUNICIPIO integer, NUMERO varchar(10), "
        "ESTADO varchar(2), INSCRICAO_MUNICIPAL varchar(20), DATACADASTRO date, DATA_FUNDACAO date, "
        "COD_PAIS integer, CONTRIBUINTE_ICMS varchar(10), TIPO varchar(20), CGC varchar(20), CPF varchar(20), "
        "CARTEIRA varchar(30));"
        "create table produto (codigo varchar(20), descricao varchar(100), unidade varchar(6), "
        "comissao numeric(9,2), cst varchar(3), preco_medio numeric(15,4), precovenda numeric(15,4), "
        "precocusto numeric(15,4), estoqueminimo numeric(15,3), descricaoresumida varchar(100), "
        "quantidade numeric(15,3), margemlucro numeric(9,2), tipo_item varchar(2), observacao varchar(200), "
        "cod_cest varchar(10), classe_ipi varchar(12));"
        "create table SERVICO (codigo varchar(20), descricao varchar(100), unidade varchar(6), comissao numeric(9,2), "
        "cst varchar(3), preco_venda numeric(15,4), preco_custo numeric(15,4), DESCRICAO_DETALHADA varchar(200));"
        "create table FATURAS_ACUMULADAS (os varchar(20), codigocliente integer, nomecliente varchar(100), "
        "data date, datavencimento date, valorparcela numeric(15,2), OBS varchar(100));"
        "create table faturas (os varchar(20), codigocliente integer, nomecliente varchar(100), data date, "
        "datavencimento date, valorparcela numeric(15,2), obs varchar(100));"
        "create table entrada (nf varchar(10), codfornecedor integer, razao varchar(100), data_emissao date, "
        "dataentrada date, totalnota numeric(15,2), serie varchar(3), chave_nf_e varchar(44), operacao varchar(6), "
        "codproduto varchar(20), desconto numeric(15,2), ipi numeric(9,2), valor_ipi numeric(15,2), "
        "quantidade numeric(15,3), precounitario numeric(15,4), total_produto numeric(15,2), "
        "basecalculoicm numeric(15,2), icm numeric(9,2), totalicm numeric(15,2), frete numeric(15,2), "
        "despesas numeric(15,2), p_seguro numeric(15,2), BASECALCULOSUBSTITUICAO numeric(15,2), "
        "ICMSUB numeric(9,2), mva numeric(9,2), TAXAREDUCAO numeric(9,2), cst varchar(3), "
        "ACST_PIS_COFINS varchar(2), ALQ_PIS numeric(9,4), ALQ_COFINS numeric(9,4), VALOR_PIS numeric(15,2), "
        "VALOR_COFINS numeric(15,2), BASE_PIS_COFINS numeric(15,2));"
        "create table DUPLICATAPAGA (chave integer, codFornecedor integer, razao varchar(100), NF varchar(20), "
        "data date, datavencimento date, valorparcela numeric(15,2), observacao varchar(100), "
        "historico varchar(100), datapagamento date, valorpago numeric(15,2));"
        "create table DUPLICATAS (chave integer, codFornecedor integer, NF varchar(20), data date, "
        "datavencimento date, valorparcela numeric(15,2), observacao varchar(100), historico varchar(100))");
    // Accounts 81 and 82 both exist so that a typed account is a real choice: the titles test
    // types 82 and reads the movements and the balance there.
    exec("insert into conta (cdempresa, cdconta, nmconta, cdstconta, cdtpconta) values (1, 81, 'CAIXA OSKEL', 1, 1)");
    exec("insert into conta (cdempresa, cdconta, nmconta, cdstconta, cdtpconta) values (1, 82, 'BANCO OSKEL', 1, 1)");
  }
  // The commercial sequence, answering Yes to the steps named (by their
  // position, 1 to 10) and No to the others.
  // `contas`: the accounts typed when a settled step asks for one.
  void comercial(std::initializer_list<int> passos, std::initializer_list<const char*> contas = {}) {
    person.answer(core::ButtonYes);  // "Realizar a importação do banco Comercial.fdb?"
    person.answer(core::ButtonOk);   // "Conectar ao banco de dados."
    responderServidor(fonte);
    // The accounts are consumed in order by the settled steps that were answered Yes. With steps 6
    // and 9 chosen, the first text serves the receivables and the second the payables.
    for (const char* c : contas) person.answerText(c);
    // Every one of the ten steps asks its question, so ten answers are queued whatever the
    // selection. `comercial({8})` queues seven No, one Yes and two No; one answer too few or too
    // many would shift the rest onto the wrong questions.
    for (int i = 1; i <= 10; ++i)
      person.answer(std::find(passos.begin(), passos.end(), i) != passos.end() ? core::ButtonYes : core::ButtonNo);
    // Closes the final message of a run that reaches its end. When a step throws, this answer and
    // those of the later steps stay queued, so a test that runs again after a failure must clear
    // them first.
    person.answer(core::ButtonOk);
    TImportacaoOskel::SequenciaImportacaoComercial();
  }
  FonteLegada fonte{"Comercial.fdb"};
};

// Runs the five master data steps together: accounts, suppliers, customers, products and services.
// Each has at least one ordinary row, and the others are chosen for a fallback, a cut text, a
// repeated code or a clash with a record the company already has.
TEST_F(Oskel, CadastrosFornecedorConhecidoReescritoClienteConhecidoMantidoECodigosDeProduto) {
  // Supplier 41 combines an unknown state, municipality and country to force all three fallbacks
  // at once. Code 15 comes twice and A12 is no number, so both need a generated product code.
  // Service 7 is numeric while X9 is not, which leads to different alternative codes.
  fonte.sql(
      "insert into contasbancarias values (7, '0001', '12345-6', 341, 'CONTA LEGADA');"
      "insert into fornecedor (codigo, RAZAO, FONE1, INSCRICAO, CODIGO_MUNICIPIO, COMPLEMENTO, COD_PAIS, TIPO_PESSOA, "
      "CGC, ESTADO, OPTANTE_SIMPLES) values (40, 'FORNECEDOR NOVO NOME', '(31)3333-4444', '123', 3550308, "
      "'COMPLEMENTO COM MAIS DE VINTE', 1058, 'JURÍDICO', '11222333000181', 'SP', 'SIM');"
      "insert into fornecedor (codigo, RAZAO, CODIGO_MUNICIPIO, COD_PAIS, TIPO_PESSOA, CPF, ESTADO) values "
      "(41, 'PESSOA FISICA', 1234567, 77777, 'FÍSICO', '12345678909', 'XX');"
      "insert into CLIENTE (codigo, NOME, ESTADO, CONTRIBUINTE_ICMS, TIPO, CPF, CARTEIRA, CODIGO_MUNICIPIO) values "
      "(50, 'CLIENTE LEGADO', 'MG', 'SIM', 'FÍSICO', '12345678909', 'MG-12.345.678', 3131307);"
      "insert into CLIENTE (codigo, NOME, ESTADO, CONTRIBUINTE_ICMS, TIPO, CGC) values "
      "(51, 'NAO CONTRIBUINTE', 'SP', 'NÃO', 'JURÍDICO', '11222333000181');"
      "insert into CLIENTE (codigo, NOME, CONTRIBUINTE_ICMS) values (52, 'ISENTO', 'ISENTO');"
      "insert into CLIENTE (codigo, NOME) values (60, 'NOME DO LEGADO');"
      "insert into produto (codigo, descricao, unidade, tipo_item, quantidade, preco_medio, classe_ipi) values "
      "('A12', 'ALFANUMERICO', 'pc', '02', 0, 0, '8471.30.12');"
      "insert into produto (codigo, descricao, unidade, tipo_item) values ('15', 'QUINZE', 'PC', '09');"
      "insert into produto (codigo, descricao, unidade, tipo_item) values ('15', 'QUINZE DE NOVO', 'UN', '55');"
      "insert into produto (codigo, descricao, tipo_item) values ('20', 'VINTE REESCRITO', '04');"
      "insert into SERVICO (codigo, descricao, unidade, preco_venda) values ('7', 'MAO DE OBRA', 'HR', 80);"
      "insert into SERVICO (codigo, descricao) values ('X9', 'REVISAO')");
  // One existing record of each kind, sharing its code with a source row. Supplier 40 and product
  // 20 are to be overwritten, whereas customer 60 is to keep its name and its status 2.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 40, 'VELHO', 'VELHO')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 60, 'CLIENTE DA EMPRESA', 2)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 20, 'VINTE')");
  comercial({1, 2, 3, 4, 5});
  EXPECT_EQ(linhas("select cdconta, nuagencia, nuconta, cdbanco, nmconta, cdstconta, cdtpconta from conta "
                   "where cdempresa=1 and cdconta=7"),
            "7:0001:12345-6:341:CONTA LEGADA:1:1");
  // Unknown state, municipality and country: the company's state and municipality, Brazil.
  EXPECT_EQ(linhas("select cdfornecedor, nmfornecedor, tppessoa, coalesce(nucnpj, ''), coalesce(nucpf, ''), cduf, "
                   "cdmunicipio, cdpais, cdindiedest, coalesce(cdtpregime, 0), dscomplemento, coalesce(nufone1, '') "
                   "from fornecedor where cdempresa=1 order by 1"),
            "40:FORNECEDOR NOVO NOME:J:11222333000181::35:3550308:1058:1:1:COMPLEMENTO COM MAIS:(31)3333-4444 "
            "41:PESSOA FISICA:F::12345678909:31:3131307:1058:3:0::");
  // Customer 60 comes back with its own name, status 2 and no state, so the import wrote none of
  // its fields. Customer 52 has no state in the source and receives the company's 31. The
  // contributor flag SIM gives 1 and NÃO gives 3.
  EXPECT_EQ(linhas("select cdcliente, nmcliente, cdstcliente, tppessoa, coalesce(nuidentid, '-'), "
                   "coalesce(cdindiedest, 0), coalesce(cduf, 0) from cliente where cdempresa=1 and cdcliente in "
                   "(50, 51, 52, 60) order by 1"),
            "50:CLIENTE LEGADO:1:F:MG-12.345.678:1:31 51:NAO CONTRIBUINTE:1:J::3:35 52:ISENTO:1:F::0:31 "
            "60:CLIENTE DA EMPRESA:2::-:0:0");
  // The first row with code 15 keeps it and the second gets a generated one, with "15" kept as its
  // alternative code. A numeric service code gets an S in front ("7" becomes "S7"), while "X9" is
  // kept as it is. Generated codes depend on the database's state, so the query prints 0 for all
  // but 15 and 20. Unit "pc" is matched in upper case.
  EXPECT_EQ(linhas("select p.nmproduto, coalesce(p.cdalternativo, '-'), p.cdtpproduto, p.cdgrupo, p.nunivel, "
                   "coalesce(u.nmunidade, '-'), p.boativar, case when p.cdproduto in (15, 20) then p.cdproduto "
                   "else 0 end from produto p left join unidade u on u.cdempresa=p.cdempresa and "
                   "u.cdunidade=p.cdunidade where p.cdempresa=1 order by p.nmproduto"),
            "ALFANUMERICO:A12:1:3:02:PC:S:0 MAO DE OBRA:S7:2:10:09:HR:S:0 QUINZE::2:10:09:PC:S:15 "
            "QUINZE DE NOVO:15:1:1:55:UN:S:0 REVISAO:X9:2:10:09:-:S:0 VINTE REESCRITO::1:5:04:-:S:20");
  // The dots are dropped from the classification: "8471.30.12" is stored as 84713012.
  EXPECT_EQ(txt("select nuclfiscal from produto where cdempresa=1 and cdalternativo='A12'"), "84713012");
  // A generated code must not land on 15 or 20, which belong to products that kept their number.
  // The four alternative codes listed are those of the products with generated codes.
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and cdalternativo in ('A12', '15', 'S7', 'X9') "
                "and cdproduto in (15, 20)"),
            0);
  // The last message starts with the conclusion and then carries the notes on values replaced by a
  // fallback, which is why only its beginning is compared. Supplier 41 causes both notes checked
  // below.
  const auto& m = mensagens();
  EXPECT_EQ(m.back().rfind("Importação concluída", 0), 0u);
  EXPECT_NE(m.back().find("Estado \"XX\""), std::string::npos);
  EXPECT_NE(m.back().find("Município 1234567"), std::string::npos);
}

// Runs the settled and open titles, receivable and payable, in one sequence. The settled ones must
// leave a settlement, a bank movement and a changed balance; the open ones must leave just the
// title with its full balance.
TEST_F(Oskel, TitulosQuitadosBaixadosNaContaPedidaComSaldoEStatusDasBaixas) {
  // The table decides whether a title is settled, not its note: OS1 says PAGA and OS2 says
  // nothing, yet both are settled. OS3 and payable 302 have party code 0 and are left out, while
  // open payable 303 also has supplier 0 and is kept. OS2 repeats customer 70 under another name
  // to show which row creates the customer.
  fonte.sql(
      "insert into FATURAS_ACUMULADAS values ('OS1', 70, 'CLIENTE NOVO', '2024-01-05', '2024-02-05', 100, 'PAGA');"
      "insert into FATURAS_ACUMULADAS values ('OS2', 70, 'OUTRO NOME', '2024-01-05', '2024-03-05', 40, '');"
      "insert into FATURAS_ACUMULADAS values ('OS3', 0, 'SEM CLIENTE', '2024-01-05', '2024-03-05', 10, '');"
      "insert into faturas values ('OS9', 70, 'X', '2024-04-01', '2024-05-01', 55.5, 'ABERTA');"
      "insert into DUPLICATAPAGA values (301, 5, 'FORNECEDOR PAGO', 'NF1', '2024-01-02', '2024-02-02', 80, '', "
      "'HIST', '2024-02-01', 80);"
      "insert into DUPLICATAPAGA values (302, 0, '', 'NF2', '2024-01-02', '2024-02-02', 80, '', '', '2024-02-01', 80);"
      "insert into DUPLICATAS values (303, 0, 'NF3', '2024-01-02', '2024-06-02', 30, '', '')");
  // Two accounts for four steps: 6 and 9 bring settled titles and ask for one, 7 and 10 bring open
  // titles and do not.
  comercial({6, 7, 9, 10}, {"82", "82"});
  // Customer 70 did not exist and was created from OS1. The different name on OS2 did not
  // overwrite it.
  EXPECT_EQ(linhas("select nmcliente, rzsocial, cdstcliente from cliente where cdempresa=1 and cdcliente=70"),
            "CLIENTE NOVO:CLIENTE NOVO:1");
  // A settled title ends with balance 0 and status 2, an open one with its full value and status
  // 1. OS3 is absent because it names no customer.
  EXPECT_EQ(linhas("select nuduplicata, vlduplicata, vlsaldo, cdstduplicata, dtvencimento from duplicata "
                   "where cdempresa=1 order by nuduplicata"),
            "OS1:100:0:2:05/02/2024 OS2:40:0:2:05/03/2024 OS9:55,5:55,5:1:01/05/2024");
  // `FATURAS_ACUMULADAS` has no payment date, so the settlement and its movement take the due
  // date: OS1, issued on 05/01 and due on 05/02, is settled on 05/02. The joins also prove that
  // each settlement is linked to its movement and its title.
  EXPECT_EQ(linhas("select m.cdconta, m.cdnatureza, m.vllancamento, m.dtemissao, b.vlbaixa, b.nubaixa, b.dtbaixa "
                   "from baixa b join movbancario m on m.cdmovbancario=b.cdmovbancario join duplicata d on "
                   "d.cdduplicata=b.cdduplicata where b.cdempresa=1 order by d.nuduplicata"),
            "82:C:100:05/02/2024:100:OS1:05/02/2024 82:C:40:05/03/2024:40:OS2:05/03/2024");
  // Payables keep the source's key as their code, unlike receivables, which are identified here by
  // their number. 302 was skipped for lack of a supplier, and 303 entered open with its 30 still
  // due.
  EXPECT_EQ(linhas("select cdautpagto, coalesce(cdfornecedor, 0), vlsaldo, cdstautpagto from autpagto where cdempresa=1 order by 1"),
            "301:5:0:2 303:0:30:1");
  // Paying a supplier is a debit, where receiving from a customer was a credit. The settlement
  // takes the note number as its own.
  EXPECT_EQ(linhas("select m.cdnatureza, m.vllancamento, b.nubaixa from baixa b join movbancario m on "
                   "m.cdmovbancario=b.cdmovbancario where b.cdautpagto=301"),
            "D:80:NF1");
  EXPECT_EQ(txt("select nmfornecedor from fornecedor where cdempresa=1 and cdfornecedor=5"), "FORNECEDOR PAGO");
  // The account starts without a balance and receives 100 + 40 from the customers, then pays 80 to
  // the supplier: 60. A movement written without going through the balance would leave another
  // figure here.
  EXPECT_EQ(txt("select vlsaldo from conta where cdempresa=1 and cdconta=82"), "60");
  // The question lists the existing accounts as code and name, one starting on its own line, so
  // the person can see what to type.
  EXPECT_NE(person.prompts().at(4).find("\n82 - BANCO OSKEL"), std::string::npos) << person.prompts().at(4);
}

// Separates two answers to the account question. A blank one skips the settled step and lets the
// sequence go on to the open titles; a code that does not exist raises an error and ends the run.
TEST_F(Oskel, SemContaPedidaOsQuitadosNaoEntramEUmaContaInexistenteEParaOPasso) {
  fonte.sql("insert into FATURAS_ACUMULADAS values ('OS1', 70, 'C', '2024-01-05', '2024-02-05', 100, '');"
            "insert into faturas values ('OS9', 70, 'C', '2024-04-01', '2024-05-01', 10, '')");
  comercial({6, 7}, {""});
  // OS1 is missing because its step had no account, while OS9 proves that step 7 still ran after
  // the skipped one.
  EXPECT_EQ(linhas("select nuduplicata from duplicata where cdempresa=1"), "OS9");
  // The source still holds OS1, so this second run has a title to settle and fails on the account
  // alone. The count after it shows that no title was left behind without its settlement.
  EXPECT_THROW(comercial({6}, {"999"}), std::exception);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa=1 and nuduplicata='OS1'"), 0);
}

// Oskel's database refuses any attachment that runs its connect trigger: the
// import attaches without the source's triggers and reads it all the same.
TEST_F(Oskel, OGatilhoDeConexaoDoBancoLegadoNaoCorreNaImportacao) {
  // All seeding has to be done before the trigger exists, because afterwards an ordinary
  // attachment to this database is refused. The exception is created here since the trigger's body
  // refers to it.
  fonte.sql("insert into contasbancarias values (8, '0002', '9-9', 1, 'SEM GATILHO');"
            "create exception e_oskel_conexao 'conexao recusada'");
  fonte.fechar();
  {
    // A separate attachment creates the trigger. It is already connected, so the trigger does not
    // fire for it, only for attachments made later. It is closed before the import makes its own.
    platform::db::Connection c;
    c.open(fonte.settings());
    c.execute("create trigger oskel_conexao active on connect as begin exception e_oskel_conexao; end");
    c.close();
  }
  comercial({1});
  EXPECT_EQ(txt("select nmconta from conta where cdempresa=1 and cdconta=8"), "SEM GATILHO");
}

// A code of the source beyond the column's range would wrap into another product: the run
// is refused, naming the column, and no product of it is written.
TEST_F(Oskel, UmCodigoAlemDaColunaRecusaOPassoSemGravarNada) {
  // 4294967311 is 2^32 + 15, so cutting it to 32 bits would give 15, a perfectly plausible product
  // code. The valid product 16 is inserted first so that the test can tell a refused step from a
  // refused row.
  fonte.sql("insert into produto (codigo, descricao, unidade, tipo_item) values ('16', 'DEZESSEIS', 'PC', '09');"
            "insert into produto (codigo, descricao, unidade, tipo_item) values ('4294967311', 'GRANDE', 'PC', '09')");
  // The text of the error matters as well as its being thrown, hence a catch block rather than
  // `EXPECT_THROW`. `ADD_FAILURE` covers the run that ends without any error.
  try {
    comercial({4});
    ADD_FAILURE() << "a code beyond the column was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("4294967311 de codigo"), std::string::npos) << e.what();
  }
  // Counting DEZESSEIS too is the point: a good row of the same step must also be undone.
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and nmproduto in ('DEZESSEIS', 'GRANDE')"), 0);
}

// An account, supplier, customer or payable row without its legacy key (it
// would become code 0), or a purchase whose note number is no number, refuses
// its step, naming the row; nothing of the step is written.
TEST_F(Oskel, UmaLinhaSemChaveRecusaOPassoSemGravarNada) {
  // One refused step per case: the step to answer Yes to, the rows to put in the source, the
  // complaint expected in the message and a count that must be zero afterwards.
  struct Caso {
    int passo;
    const char *fonte, *campo, *contagem;
  };
  // Each case pairs a good row with a bad one, so a count of zero shows that the good one was not
  // kept either. The first three counts look for code 0 as well as 91, since 0 is what a null key
  // would turn into. In the purchases case the bad note number is the digit 1 followed by the
  // letter O.
  for (const Caso& c :
       {Caso{1,
             "insert into contasbancarias (chave, correntista) values (91, 'BOA');"
             "insert into contasbancarias (chave, correntista) values (null, 'SEM')",
             "Campo chave vazio.", "select count(*) from conta where cdempresa=1 and cdconta in (0, 91)"},
        Caso{2,
             "insert into fornecedor (codigo, RAZAO) values (91, 'BOA');"
             "insert into fornecedor (codigo, RAZAO) values (null, 'SEM')",
             "Campo codigo vazio.", "select count(*) from fornecedor where cdempresa=1 and cdfornecedor in (0, 91)"},
        Caso{3,
             "insert into CLIENTE (codigo, NOME) values (91, 'BOA');"
             "insert into CLIENTE (codigo, NOME) values (null, 'SEM')",
             "Campo codigo vazio.", "select count(*) from cliente where cdempresa=1 and cdcliente in (0, 91)"},
        Caso{10,
             "insert into DUPLICATAS (chave, codFornecedor, NF, valorparcela) values (91, 0, 'BOA', 5);"
             "insert into DUPLICATAS (chave, codFornecedor, NF, valorparcela) values (null, 0, 'SEM', 5)",
             "Campo chave vazio.", "select count(*) from autpagto where cdempresa=1"},
        Caso{8,
             "insert into entrada (nf, codfornecedor, razao, operacao) values ('10', 5, 'FORNECEDOR', '1.102');"
             "insert into entrada (nf, codfornecedor, razao, operacao) values ('1O', 5, 'FORNECEDOR', '1.102')",
             "'1O' não é um número de nota.", "select count(*) from entrada where cdempresa=1"}}) {
    SCOPED_TRACE(c.campo);
    // The source lives through the whole loop, so the rows of the previous case are removed before
    // the next ones enter.
    fonte.sql("delete from contasbancarias; delete from fornecedor; delete from CLIENTE; delete from DUPLICATAS; "
              "delete from entrada");
    fonte.sql(c.fonte);
    // The previous case threw in the middle of the sequence and left answers unused. After the
    // failure of step 1, for instance, the nine No answers and the final OK would still be queued,
    // and this run would take them for its own opening questions.
    person.forgetAnswers();
    try {
      comercial({c.passo});
      ADD_FAILURE() << "a row without key was taken";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      // The message has to say three things: what is wrong, at which record the import stopped,
      // and that nothing of the step was written. They are checked apart because the record's
      // description varies from case to case.
      EXPECT_NE(m.find(c.campo), std::string::npos) << m;
      EXPECT_NE(m.find("Importação interrompida em Registro "), std::string::npos) << m;
      EXPECT_NE(m.find("; nada deste passo foi gravado."), std::string::npos) << m;
    }
    EXPECT_EQ(num(c.contagem), 0);
  }
}

// A purchase step empties the company's purchases and rebuilds them from flat rows, grouping these
// into headers and finding each item's product. Two suppliers share note number 10 on purpose, so
// grouping by number alone would merge them.
TEST_F(Oskel, ComprasSubstituemAsDaEmpresaComCabecalhoPorNotaEFornecedor) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 100, 'CEM')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 101, 'ALT', 'B7')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 5, 'CINCO')");
  // An old purchase with one item, there to be replaced. It uses the fixed code 900 so that a
  // leftover item can be looked for after its header is gone.
  exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, nuentrada) values (1, 900, 1, '1')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem) values (1, 900, 900, 100, 1)");
  // The quantities 1 to 6 are all different, so the sums below reveal which rows reached which
  // header. B7 is known only as an alternative code and NAOEXISTE matches no product.
  fonte.sql(
      "insert into entrada (nf, codfornecedor, razao, operacao, codproduto, quantidade, total_produto, cst) values "
      "('10', 5, 'CINCO', '1.228', '100', 1, 10, 'N');"
      "insert into entrada (nf, codfornecedor, razao, operacao, codproduto, quantidade, total_produto, cst) values "
      "('10', 5, 'CINCO', '1.228', 'B7', 2, 20, '');"
      "insert into entrada (nf, codfornecedor, razao, operacao, codproduto, quantidade, total_produto) values "
      "('10', 5, 'CINCO', '1.228', '100', 3, 30);"
      "insert into entrada (nf, codfornecedor, razao, operacao, codproduto, quantidade, total_produto) values "
      "('10', 6, 'SEIS', '1.102', '100', 4, 40);"
      "insert into entrada (nf, codfornecedor, razao, operacao, codproduto, quantidade, total_produto) values "
      "('10', 6, 'SEIS', '1.102', 'B7', 5, 50);"
      "insert into entrada (nf, codfornecedor, razao, operacao, codproduto, quantidade, total_produto) values "
      "('10', 6, 'SEIS', '1.102', 'NAOEXISTE', 6, 60)");
  comercial({8});
  EXPECT_EQ(num("select count(*) from itentrada where cdempresa=1 and cdentrada=900"), 0);
  // Supplier 5 gets three items, 1 + 2 + 3 = 6. Supplier 6 gets two, 4 + 5 = 9, because the item
  // of the unknown product is dropped while its purchase stays. The header keeps 1228 and its
  // items carry 1128; 1102 is the same on both. The left join would still show a header without
  // items.
  EXPECT_EQ(linhas("select e.cdfornecedor, e.nuentrada, e.cdcfop, e.nudocfiscalicms, e.tpforncliente, count(i.cditentrada), "
                   "sum(i.qtitem), min(i.cdcfop) from entrada e left join itentrada i on i.cdentrada=e.cdentrada "
                   "where e.cdempresa=1 group by 1, 2, 3, 4, 5 order by 1"),
            "5:10:1228:55:F:3:6:1128 6:10:1102:55:F:2:9:1102");
  // Quantities 1 and 2 pick out the rows whose tax code was "N" and empty; both become 90. The
  // same rows show the two ways to a product: "100" by its code, and "B7" by the alternative code
  // of product 101.
  EXPECT_EQ(linhas("select i.cdproduto, i.nusticms from itentrada i where i.cdempresa=1 and i.qtitem in (1, 2) order by 1"),
            "100:90 101:90");
  // Supplier 6 was not registered, so the purchase created it with the name on the row.
  EXPECT_EQ(txt("select nmfornecedor from fornecedor where cdempresa=1 and cdfornecedor=6"), "SEIS");
}

// The parked quantity sits in `qtestmax` and its unit cost in `vlcustoproducao`. The step turns
// them into stock, average cost, a history row and a stock movement, all on the date the person
// types, and then clears both fields.
TEST_F(Oskel, EstoqueEstacionadoViraEstoqueECustoMedioNaDataInformada) {
  // Type 1 keeps stock: the parked stock enters by a move of the difference.
  exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', "
       "'S') matching (cdempresa, cdtpproduto)");
  // Three products for three outcomes: 10 has a parked quantity and a type that keeps stock, 11 is
  // of type 2, which is not set up here to keep stock, and 12 has nothing parked but already has 7
  // in stock.
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, qtestmax, vlcustoproducao, qtestoque) "
       "values (1, 10, 'PARADO', 1, 10, 2.5, 0)"));
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, qtestmax, vlcustoproducao, qtestoque) "
       "values (1, 11, 'SERVICO', 2, 4, 3, 0)"));
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, qtestmax, vlcustoproducao, qtestoque) "
       "values (1, 12, 'ZERADO', 1, 0, 3, 7)"));
  // A cancelled date ends as well and changes nothing.
  person.answer(core::ButtonYes);
  // No date was queued for this run, only the Yes to the opening question, so the date question
  // goes unanswered. The products keep what they had parked, which the second run depends on.
  TImportacaoOskel::SequenciaImportacaoEstoque();
  EXPECT_EQ(mensagens().back(), "Importação concluída");
  EXPECT_EQ(num("select count(*) from hcustomedio where cdempresa=1"), 0);
  person.answer(core::ButtonYes);
  person.answerText("31/12/2023");
  TImportacaoOskel::SequenciaImportacaoEstoque();
  // Product 10 receives 10 at 2.5 and both parking fields return to zero. Product 11 keeps its
  // parked 4 and 3 with no stock, and product 12 keeps its stock of 7 rather than being set to the
  // parked zero.
  EXPECT_EQ(linhas("select cdproduto, qtestoque, vlcustomedio, qtestmax, vlcustoproducao from produto where "
                   "cdempresa=1 and cdproduto in (10, 11, 12) order by 1"),
            "10:10:2,5:0:0 11:0::4:3 12:7::0:3");
  // The value of the balance is the quantity times the cost, 10 x 2.5 = 25. Product 10 alone has
  // history, as the other two did not change.
  EXPECT_EQ(linhas("select cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor from hcustomedio "
                   "where cdempresa=1"),
            "10:31/12/2023:10:2,5:25");
  // The move carries the difference between the parked and the current stock, here 10 - 0 = 10, at
  // the parked cost. A single row also proves that no empty move was written for products 11 and
  // 12.
  EXPECT_EQ(linhas("select m.cdtpmovto, m.dtemissao, i.cdproduto, i.qtitem, i.vlunitario from movto m join itmovto i on "
                   "i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto where m.cdempresa=1"),
            "2:31/12/2023:10:10:2,5");
}

}  // namespace
}  // namespace orvane::importtest

namespace orvane::importtest {
namespace {

// The counterpart of the commercial fixture for the workshop database: mechanics, vehicles and
// service orders. In this source `SERVICO` holds open orders, whereas in the commercial one the
// table of that name is the catalogue of services.
class OskelOficina : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    exec("update empresa set cduf=31, cdmunicipio=3131307 where cdempresa=1");
    // Closed and open orders have the same columns, so one text defines both header tables. The
    // order number, the customer code and the odometer are text, which lets the tests insert
    // values that are no numbers.
    std::string cabecalho =
        " (OS varchar(12), codigocliente varchar(10), nomecliente varchar(100), codvendedor varchar(10), "
        "PLACA varchar(10), VALOR_DESCONTO numeric(15,2), VALOR_OS numeric(15,2), DATAVENDA date, "
        "OBSERVACAO varchar(200), DATAEMISSAO date, DATA_FECHAMENTO date, HORA_FECHAMENTO time, "
        "KMENTRADA varchar(10));";
    // Shared by the two item tables in the same way. Items point to their order by the text in
    // `OS`, with no foreign key to enforce it.
    std::string itens =
        " (OS varchar(12), CODIGO integer, CODIGOMERCADORIA varchar(20), QUANTIDADE numeric(15,3), "
        "OBSERVACAO varchar(100), VALOR_DESCONTO numeric(15,2), PERC_DESCONTO numeric(9,2), "
        "PRECOBRUTOUNITARIO numeric(15,4), PRECO numeric(15,2));";
    fonte.sql(
        "create table MECANICO (CODIGO integer, NOME varchar(100), ENDERECO varchar(100), BAIRRO varchar(60), "
        "NUMERO varchar(10), FONE1 varchar(30), FONE2 varchar(30), CELULAR varchar(30), UF varchar(2), "
        "CEP varchar(12), DATACADASTRO date, DATAANIVERSARIO date, EMAIL varchar(100), CPF varchar(14), "
        "CARTEIRAIDENTIDADE varchar(30), CIDADE varchar(60));"
        "create table VEICULO (PLACA varchar(10), OBSERVACAO varchar(100), MODELO varchar(40), MARCA varchar(40), "
        "COR varchar(20), CODIGOCLIENTE varchar(10), PLACA_ANTIGA varchar(10), CHASSI varchar(40), ANO varchar(9));"
        "create table FECHA_SERVICO" + cabecalho + "create table ITENS_FECHASERVICO" + itens +
        "create table SERVICO" + cabecalho + "create table ITENS_SERVICO" + itens);
  }
  // Takes the raw buttons rather than step positions because the number of questions varies:
  // declining the orders ends the list after three answers, while accepting them brings two more.
  // The first two answers are for the mechanics and the vehicles.
  void oficina(std::initializer_list<core::Button> respostas) {
    person.answer(core::ButtonYes);  // "Realizar a importação do banco Oficina.fdb?"
    person.answer(core::ButtonOk);   // "Conectar ao banco de dados."
    responderServidor(fonte);
    for (core::Button b : respostas) person.answer(b);
    TImportacaoOskel::SequenciaImportacaoOficina();
  }
  FonteLegada fonte{"Oficina.fdb"};
};

// Covers what the import looks up by name: cities for the mechanics, and makes, models and colours
// for the vehicles. Colours differ from the rest in that the company's own are not reused.
TEST_F(OskelOficina, MecanicosPelaCidadeEVeiculosComCoresDaImportacao) {
  // The city is given in lower case with spaces around it, and the make and colour differ only in
  // case between the two vehicles, so exact comparison would find no city and create duplicates.
  // Customer 71 does not exist in the company.
  fonte.sql(
      "insert into MECANICO (CODIGO, NOME, UF, CIDADE, CARTEIRAIDENTIDADE) values "
      "(3, 'JOAO', 'SP', ' são paulo ', 'MG-12.345.678-90-XYZ');"
      "insert into MECANICO (CODIGO, NOME, UF, CIDADE) values (4, 'PEDRO', 'ZZ', 'CIDADE INEXISTENTE');"
      "insert into MECANICO (CODIGO, NOME) values (9, 'JA EXISTE');"
      "insert into VEICULO (PLACA, MODELO, MARCA, COR, CODIGOCLIENTE, ANO) values "
      "('ABC1234', 'GOL', 'VW', 'preto', '70', '2010');"
      "insert into VEICULO (PLACA, MODELO, MARCA, COR, CODIGOCLIENTE) values ('XYZ9876', 'GOL', 'vw', 'PRETO', '71')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 9, 'FUNCIONARIO DA EMPRESA')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 70, 'DONO')");
  exec("insert into cor (cdempresa, cdcor, nmcor) values (1, 900, 'PRETO')");
  oficina({core::ButtonYes, core::ButtonYes, core::ButtonNo});
  // The city leads to municipality 3550308 after trimming and ignoring case. Mechanic 4 has
  // neither a known state nor a known city and gets the company's. The identity document is cut to
  // 15 characters, ending in "678-9". Employee 9 already existed and is left as it was, with no
  // fields filled in.
  EXPECT_EQ(linhas("select cdfuncionario, nmfuncionario, cduf, cdmunicipio, cdpais, nuidentid from funcionario "
                   "where cdempresa=1 order by 1"),
            "3:JOAO:35:3550308:1058:MG-12.345.678-9 4:PEDRO:31:3131307:1058: 9:FUNCIONARIO DA EMPRESA::::");
  // Both vehicles share one spelling of make and model. The one whose owner is not registered
  // still enters, with no customer. The last column is N for both: neither uses the company's
  // colour 900, although its name is the same.
  EXPECT_EQ(linhas("select e.nuserie, m.nmmodelo, k.nmmarca, c.nmcor, coalesce(e.cdcliente, 0), case when e.cdcor = 900 then 'S' else 'N' end "
                   "from equipamento e join modelo m on m.cdempresa=e.cdempresa and m.cdmodelo=e.cdmodelo "
                   "join marca k on k.cdempresa=e.cdempresa and k.cdmarca=e.cdmarca join cor c on "
                   "c.cdempresa=e.cdempresa and c.cdcor=e.cdcor where e.cdempresa=1 order by 1"),
            "ABC1234:GOL:VW:PRETO:70:N XYZ9876:GOL:VW:PRETO:0:N");
  // Together these two counts say that the import created a single PRETO for both vehicles, beside
  // the company's own: one colour in use, two on record.
  EXPECT_EQ(num("select count(distinct cdcor) from equipamento where cdempresa=1"), 1);
  EXPECT_EQ(num("select count(*) from cor where cdempresa=1 and nmcor='PRETO'"), 2);
}

// Replaces the company's orders with the closed and the open ones of the source, then adds up each
// order from its items. Along the way it resolves products, vehicles by plate and customers, and
// tolerates some that cannot be found.
TEST_F(OskelOficina, OrdensSubstituemAsDaEmpresaComValoresDeServicoEProduto) {
  // The `boservico` flag of the product's type decides whether an item's price goes into the
  // order's service value or its product value, so both kinds are needed.
  exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boservico) values "
       "(1, 1, 'MERCADORIA', 'N') matching (cdempresa, cdtpproduto)");
  exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boservico) values "
       "(1, 2, 'SERVICO', 'S') matching (cdempresa, cdtpproduto)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 200, 'MAO DE OBRA', 2)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, cdalternativo) values "
       "(1, 201, 'PECA', 1, 'P-1')");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, nuserie) values (1, 30, 'CARRO', 'ABC1234')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 70, 'DONO')");
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  // The same codes are used in both companies. If the step cleared orders without filtering by
  // company, company 2 would lose its order and the check near the end would fail.
  for (int e : {1, 2}) {
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv) values (:e, 1, 1)", {{"e", e}});
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, qtitem) values (:e, 1, 1, 1)", {{"e", e}});
  }
  // Order numbers come with and without a two-letter prefix. Order 4712 brings an unregistered
  // customer, an unknown plate and an odometer that is no number, while item SUMIU of OS4711
  // matches no product. Order "00" has an item of its own, so both it and the item must stay out.
  fonte.sql(
      "insert into FECHA_SERVICO (OS, codigocliente, PLACA, VALOR_OS, DATA_FECHAMENTO, KMENTRADA) values "
      "('OS4711', '70', 'ABC1234', 150, '2024-03-01', '12000');"
      "insert into FECHA_SERVICO (OS, codigocliente, nomecliente, PLACA) values ('00', '70', '', 'ABC1234');"
      "insert into FECHA_SERVICO (OS, codigocliente, nomecliente, PLACA, KMENTRADA) values "
      "('4712', '88', 'CLIENTE DA OS', 'SEMPLACA', 'muito');"
      "insert into ITENS_FECHASERVICO (OS, CODIGO, CODIGOMERCADORIA, QUANTIDADE, PRECO) values "
      "('OS4711', 1, '200', 1, 100);"
      "insert into ITENS_FECHASERVICO (OS, CODIGO, CODIGOMERCADORIA, QUANTIDADE, PRECO) values "
      "('OS4711', 2, 'P-1', 2, 50);"
      "insert into ITENS_FECHASERVICO (OS, CODIGO, CODIGOMERCADORIA, QUANTIDADE, PRECO) values "
      "('OS4711', 3, 'SUMIU', 4, 7);"
      "insert into ITENS_FECHASERVICO (OS, CODIGO, CODIGOMERCADORIA, QUANTIDADE, PRECO) values "
      "('00', 1, '200', 1, 100);"
      "insert into SERVICO (OS, codigocliente, PLACA) values ('AB4713', '70', 'ABC1234');"
      "insert into ITENS_SERVICO (OS, CODIGO, CODIGOMERCADORIA, QUANTIDADE, PRECO) values ('AB4713', 1, '200', 1, 30)");
  oficina({core::ButtonNo, core::ButtonNo, core::ButtonYes, core::ButtonYes, core::ButtonYes});
  // Order 4711 has quantity 1 + 2 + 4 = 7, service value 100 and product value 50. The 50 is the
  // price as given, not multiplied by the quantity 2. The unknown item counts in the quantity, but
  // its price of 7 is in neither value. Closed orders get status 2 and open ones status 1; an
  // unknown plate or unreadable odometer gives 0.
  EXPECT_EQ(linhas("select cdordserv, nuordserv, cdcliente, coalesce(cdequipamento, 0), cdstordserv, coalesce(nukm, 0), qtitem, "
                   "vlservico, vlproduto from ordserv where cdempresa=1 order by 1"),
            "4711:4711:70:30:2:12000:7:100:50 4712:4712:88:0:1:0:0:0:0 4713:4713:70:30:1:0:1:30:0");
  // An item without a product is kept, with the code from the source in `cddigitado` so that it
  // can still be identified.
  EXPECT_EQ(linhas("select cdordserv, coalesce(cdproduto, 0), cddigitado from itordserv where cdempresa=1 order by 1, 3"),
            "4711:200:200 4711:201:P-1 4711:0:SUMIU 4713:200:200");
  EXPECT_EQ(txt("select nmcliente from cliente where cdempresa=1 and cdcliente=88"), "CLIENTE DA OS");
  EXPECT_EQ(linhas("select o.cdordserv, i.cditordserv from ordserv o join itordserv i on i.cdempresa=o.cdempresa "
                   "and i.cdordserv=o.cdordserv where o.cdempresa=2"),
            "1:1");
  // Compared whole rather than by its beginning: the unknown plate, odometer and item add no note
  // to the closing message.
  EXPECT_EQ(mensagens().back(), "Importação concluída");
}

// A service order the layout does not fit (an order number with no number in
// it, an order twice, a customer to be made from a code that is no number)
// refuses the step naming the row; the company's orders stay as they were.
TEST_F(OskelOficina, UmaOrdemForaDoLeiauteRecusaOPassoNomeandoALinha) {
  // Customer 70 is registered so that the order number is the sole defect in the first two cases.
  // Order 1 is what the refused step must leave in place.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 70, 'DONO')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv) values (1, 1, 1)");
  struct Caso {
    const char *fonte, *erro;
  };
  // Taking two letters off "OSX12" leaves "X12", which is no number. "OS10" is a different text
  // from "10" but the same order once the prefix is gone, so repeats are judged by the number and
  // not by the text.
  for (const Caso& c : {Caso{"insert into FECHA_SERVICO (OS, codigocliente) values ('OSX12', '70')",
                             "'OSX12' não é um número de ordem de serviço."},
                        Caso{"insert into FECHA_SERVICO (OS, codigocliente) values ('OS10', '70')",
                             "A ordem de serviço 10 aparece duas vezes."},
                        Caso{"insert into FECHA_SERVICO (OS, codigocliente) values ('11', 'C-9')",
                             "'C-9' não é um código de cliente."}}) {
    SCOPED_TRACE(c.erro);
    // Every case starts from the same good order 10. The repeated order case relies on it, and in
    // the others it is the valid row that must not be written.
    fonte.sql("delete from FECHA_SERVICO; insert into FECHA_SERVICO (OS, codigocliente) values ('10', '70')");
    fonte.sql(c.fonte);
    // A refused run can leave answers unused, and the next one would consume them out of place.
    person.forgetAnswers();
    try {
      oficina({core::ButtonNo, core::ButtonNo, core::ButtonYes, core::ButtonYes, core::ButtonNo});
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.erro), std::string::npos) << m;
      EXPECT_NE(m.find("Importação interrompida em Registro "), std::string::npos) << m;
      EXPECT_NE(m.find(" - ordserv; nada deste passo foi gravado."), std::string::npos) << m;
    }
    // The step clears the company's orders before filling them, so finding order 1, and nothing
    // else, proves that the removal was undone along with the insertion of order 10.
    EXPECT_EQ(linhas("select cdordserv from ordserv where cdempresa=1"), "1");
  }
}

}  // namespace
}  // namespace orvane::importtest
