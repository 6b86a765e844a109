// The Tarnel import of business partners over a legacy file the test builds
// and the postal-code database "db_cep.fdb" beside it, both read as the
// company database is reached.
#include <gtest/gtest.h>

#include "import/legacy/tarnel/importacao/tarnel.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

namespace fs = std::filesystem;
using import::TImportacaoTarnel;

// These maps are plain functions, tested without a database. An ICMS situation of three digits
// loses its first one ("160" gives "60"), two digits stay ("30"), "06" and "061" both become "60",
// and an empty text or a stray punctuation mark falls to "90".
TEST(TarnelTabelas, SituacoesIcmsCfopsEStatusDaNota) {
  const std::pair<const char*, const char*> icms[] = {
      {"06", "60"},  {"000", "00"}, {"010", "10"}, {"020", "20"}, {"040", "40"}, {"041", "41"}, {"050", "50"},
      {"051", "51"}, {"060", "60"}, {"061", "60"}, {"070", "70"}, {"090", "90"}, {"100", "00"}, {"160", "60"},
      {"170", "70"}, {"190", "90"}, {"200", "00"}, {"210", "10"}, {"220", "20"}, {"260", "60"}, {"290", "90"},
      {"390", "90"}, {"460", "60"}, {"510", "10"}, {"550", "50"}, {"560", "60"}, {"590", "90"}, {"30", "30"},
      {"", "90"},    {",", "90"},   {"'", "90"}};
  for (const auto& [t, o] : icms) EXPECT_EQ(import::tarnel::SituacaoIcms(t), o) << t;
  // For an item, known bad codes are mapped (147 and 1047 to 1407, 1335 to 1353), a doubled
  // leading 1 is removed (11101 gives 1101), 110 gives 0, and a regular code such as 1102 passes
  // through.
  const std::pair<int, int> item[] = {{110, 0},      {147, 1407},  {1047, 1407},  {1104, 1401}, {156, 1556},
                                      {11556, 1556}, {1335, 1353}, {11401, 1401}, {11101, 1101}, {1102, 1102}};
  for (const auto& [t, o] : item) EXPECT_EQ(import::tarnel::CfopItemCompra(t), o) << t;
  // The map for the note's header is not the item's: 147 stays 147 here but becomes 1407 on an
  // item, so the two functions can't be swapped.
  const std::pair<int, int> cab[] = {{1335, 1353}, {11556, 1556}, {11401, 1401}, {1104, 1401}, {147, 147}};
  for (const auto& [t, o] : cab) EXPECT_EQ(import::tarnel::CfopCompra(t), o) << t;
  // A status letter outside the table gives an empty text, not an exception.
  const std::pair<const char*, const char*> status[] = {{"A", "00"}, {"C", "02"}, {"I", "05"}, {"G", "98"}, {"X", ""}};
  for (const auto& [t, o] : status) EXPECT_EQ(import::tarnel::StatusNota(t), o) << t;
}

// Keeps two legacy databases, the main one and the postal-code one, as separate sources. A test
// writes into them with sql, and escolher puts a copy of both under the names the import expects
// in one folder.
class Tarnel : public LegadoFixture {
 protected:
  // The base SetUp has to be called explicitly, since this one overrides it. Afterwards come the
  // folder, the layout of the legacy tables and the two cities that the tests share.
  void SetUp() override {
    LegadoFixture::SetUp();
    // The legacy file and db_cep.fdb share a folder of this test alone.
    pasta = testkit::testDir() / ("tarnel-" + fonte.arquivo().filename().string());
    // The folder takes its name from the source's file name, so that "legado.fdb" and
    // "db_cep.fdb", whose names are fixed, don't collide with those of another test.
    fs::create_directories(pasta);
    // Permissions are set explicitly because a new folder's are cut by the process umask; a
    // database server running under another account needs to reach the files inside.
    fs::permissions(pasta, fs::perms::all, fs::perm_options::replace);
    // The tables start empty, and a test fills only those its group needs. Dates, quantities and
    // partner ids have real types here, so a test that wants a malformed value in such a column
    // has to alter the column first.
    fonte.sql(
        "create table CLI_CLIENTE (CLI_ID integer, CLI_NOME varchar(100), CLI_APELIDO varchar(60), "
        "CLI_EMAIL varchar(100), CLI_INS_ESTADUAL varchar(20), CLI_DATA_CADASTRO date, CLI_SITE varchar(100), "
        "CLI_OBS varchar(200), CLI_FIS_JUR varchar(1), CLI_CNPJ varchar(20), CLI_SEXO varchar(1), "
        "CLI_CPF varchar(14), CLI_RG varchar(20), CLI_NOME_PAI varchar(100), CLI_NOME_MAE varchar(100), "
        "CLI_DAT_NASC date);"
        "create table end_endereco (end_cli_id integer, END_LOGRADOURO varchar(100), END_NR varchar(10), "
        "END_COMPLEMENTO varchar(60), END_BAIRRO varchar(60), END_CEP varchar(10), END_COD_PAIS integer, "
        "END_TEL_FAX varchar(30), END_TEL_RES varchar(30), END_TEL_COM varchar(30), END_TEL_CEL varchar(30), "
        "END_CID_ID varchar(10));"
        "create table CADCONDPAGTO (id integer, DESCRICAO varchar(60));"
        "create table CADCONDPAGTOPARCELAS (id integer, ID_CONDPAGTO integer, DIAS_PARCELA integer);"
        "create table PCO_PLANO_CONTAS (PCO_ID integer, PCO_DESCRICAO_CONTA varchar(100), PCO_COD_CONTA varchar(20));"
        "create table CCO_CENTRO_CUSTO (CCO_ID integer, CCO_DESCRICAO varchar(100));"
        "create table LAN_LANCAMENTO (LAN_ID integer, LAN_TIPO varchar(1), LAN_VALOR numeric(15,2), "
        "LAN_MOV_ID integer, LAN_DAT_LANCAMENTO date, LAN_DAT_VENCIMENTO date, LAN_NUM_FATURA varchar(30), "
        "LAN_NUM_PARC varchar(5), LAN_CLI_ID integer, LAN_JUROS numeric(15,2), LAN_MULTA numeric(15,2), "
        "LAN_DESC numeric(15,2), LAN_HISTORICO varchar(100), LAN_PCO_ID integer, LAN_CCO_ID integer);"
        "create table MOV_MOVIMENTO (MOV_ID integer, MOV_TIPO varchar(1), MOV_DAT_EMISSAO date, "
        "MOV_PERC_JUROS numeric(9,4));"
        "create table QUI_QUITACAO (QUI_LAN_ID integer, QUI_DAT_BAIXA date, QUI_JUROS_PAGO numeric(15,2), "
        "QUI_DESCONTO numeric(15,2), QUI_VALOR_PAGO numeric(15,2));"
        "create table PRO_PRODUTO (PRO_ID integer, PRO_CODIGO varchar(20), PRO_DESCRICAO varchar(100), "
        "PRO_COD_PRO_FORNEC varchar(20), PRO_COD_BARRAS varchar(14), PRO_TIPO_UNIDADE varchar(6), "
        "PRO_PRECO1 numeric(15,4), PRO_CLASS_FISCAL varchar(20), PRO_COD_TRIB varchar(3), "
        "PRO_CUSTO_TOTAL numeric(15,4), PRO_CEST varchar(10), PRO_INATIVO varchar(3));"
        "create table NTF_NOTA_FISCAL (NTF_ID integer, NTF_TIPO_ENT_SAI varchar(1), NTF_CFO_ID varchar(6), "
        "NTF_CLI_ID integer, NTF_NUM_NOTA integer, NTF_DAT_EMISSAO date, NTF_DAT_ENTRADA_SAIDA date, "
        "NTF_NFE_CHAVE varchar(50), NTF_CALC_IMPO_VALOR_COFINS numeric(15,2), NTF_CALC_IMPO_VALOR_PIS numeric(15,2), "
        "NTF_DESC_TOTAL_NOTA numeric(15,2), NTF_CALC_IMPO_OUTRAS numeric(15,2), NTF_VALOR_TOTAL_NOTA numeric(15,2), "
        "NTF_VALOR_TOTAL_SERV numeric(15,2), NTF_VALOR_TOTAL_ITENS numeric(15,2), "
        "NTF_CALC_IMPO_VALOR_TOT_IPI numeric(15,2), NTF_CALC_IMPO_VALOR_SEGURO numeric(15,2), "
        "NTF_CALC_IMPO_VALOR_FRETE numeric(15,2), NTF_CALC_IMPO_VALOR_ICMS_SUB numeric(15,2), "
        "NTF_CALC_IMPO_VALOR_TOT_ISS numeric(15,2), NTF_CALC_IMPO_BSE_C_ICMS_SUB numeric(15,2), "
        "NTF_CALC_IMPO_VALOR_ICMS numeric(15,2), NTF_CALC_IMPO_BASE_CALC_ICMS numeric(15,2), NTF_MODELO varchar(3), "
        "NTF_TRANSP_MARCA varchar(20), NTF_TRANSP_ESPECIE varchar(20), NTF_STATUS varchar(1));"
        "create table INP_ITENS_NOTA_PRODUTO (INP_ID integer, INP_NTF_ID integer, INP_CFO_ID integer, "
        "INP_PRO_ID integer, INP_QTDE numeric(15,3), INP_VALOR_UNIT numeric(15,4), INP_DESC numeric(15,2), "
        "INP_VALOR_TOTAL numeric(15,2), INP_PERC_DESC numeric(9,2), INP_PERC_COMISSAO numeric(9,2), "
        "INP_IPI numeric(9,2), INP_IPI_VLR_CUSTO numeric(15,2), inp_bs_ipi numeric(15,2), "
        "INP_SIT_TRIBUTARIA varchar(3), INP_ICMS numeric(9,2), INP_VLR_ICMS numeric(15,2), INP_BS_ICMS numeric(15,2), "
        "INP_REDUCAO_BASE_CALC numeric(9,2), INP_ICMS_SAI_SUBST numeric(9,2), INP_MVA numeric(9,2), "
        "inP_cst_pis varchar(2), INP_PIS numeric(9,4), INP_vlr_PIS numeric(15,2), INP_bc_PIS numeric(15,2), "
        "INP_cst_COFINS varchar(2), INP_COFINS numeric(9,4), INP_vlr_COFINS numeric(15,2), "
        "INP_bc_COFINS numeric(15,2), INP_DESCRICAO varchar(100));"
        "create table VLR_VALORES_PRODUTO (vlr_pro_id integer, VLR_ESTOQUE numeric(15,3));"
        "create table PAT_PATRIMONIO (PAT_ID integer, PAT_DESCRICAO varchar(150), PAT_MARCA varchar(40), "
        "PAT_MODELO varchar(40), PAT_QTDE numeric(15,3), PAT_SERIE varchar(60), PAT_NUMERO varchar(120), "
        "PAT_CARACTERISTICAS varchar(100), PAT_VALOR_CUSTO numeric(15,2), PAT_CLI_ID integer);"
        "create table CON_CONTRATO (CON_ID integer, CON_NUMERO integer, CON_CLI_ID integer, CON_DATA date, "
        "CON_ENDERECO varchar(100), CON_TELEFONE varchar(20), CON_DATABAIXA date, CON_VALOR numeric(15,2), "
        "CON_ESTADO varchar(2));"
        "create table ITC_ITENS_CONTRATO (ITC_CON_ID integer, ITC_DATA_LOC date, ITC_HORA_LOC time, ITC_QTDE integer, "
        "ITC_VALOR_UNIT numeric(15,2), ITC_DATA_DEV date, ITC_HORA_DEV time, ITC_VALOR_TOTAL numeric(15,2), "
        "ITC_QTD_DEV integer, ITC_QTD_SALDO integer, ITC_PAT_ID integer);"
        "create table ORD_ORDEM_SERVICO (ORD_ID integer, ORD_NUMERO_SERVICO integer, ORD_DATA_DIA date, "
        "ORD_DATA_SAIDA date, ORD_DATA_ENTREGA date, ORD_CLI_ID integer, ORD_DESCONTO numeric(15,2), "
        "ORD_TOTAL numeric(15,2), ORD_HORA_ENTRADA varchar(8), ORD_HORA_SAIDA time, ORD_OBS varchar(100), "
        "ORD_PRO_TIPO varchar(40), ORD_PRO_MODELO varchar(40), ORD_PRO_MARCA varchar(40), "
        "ORD_DESCRICAO_PROBLEMA varchar(100), ORD_TIPO varchar(40), ORD_PRO_NUM_SERIE varchar(40), "
        "ORD_PATRIMONIO varchar(40));"
        "create table SRV_SERVICO_VEICULO (SRV_ID integer, SRV_ORD_ID integer, SRV_PRO_ID integer, "
        "SRV_QTD numeric(15,3), SRV_DESCONTO numeric(15,2), SRV_VALOR numeric(15,2), SRV_TOTAL numeric(15,2), "
        "SRV_ALIQ_ICMS_SIMPLES numeric(9,2), SRV_ICMS numeric(15,2))");
    // City 1 leads to a real municipality, São Paulo, and city 2 to code 0, which stands for a
    // city without one. An address refers to these rows through END_CID_ID, so a test that needs
    // another city has to add it to this database and not to the main source.
    cep.sql("create table CID_CIDADE (cid_id integer, CID_COD_MINIC_NFE integer);"
            "insert into CID_CIDADE values (1, 3550308);"
            "insert into CID_CIDADE values (2, 0)");
  }
  // Removes the folder before the base clean-up. The error code overload doesn't throw, so a file
  // that can't be deleted does not keep LegadoFixture::TearDown from running.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(pasta, ec);
    LegadoFixture::TearDown();
  }
  // Moves both files into the folder and answers the file dialog.
  void escolher() {
    // Both sources are closed before they are copied, so that the copies are not taken from
    // databases still in use.
    fonte.fechar();
    cep.fechar();
    // A test may call this several times, changing the source in between, so an older copy is
    // replaced. The import sees the source as it was at the last call: a later fonte.sql has no
    // effect on it until this runs again.
    fs::copy_file(fonte.arquivo(), pasta / "legado.fdb", fs::copy_options::overwrite_existing);
    // The import is never given this path: it finds the postal-code database by its name, in the
    // folder of the chosen file.
    fs::copy_file(cep.arquivo(), pasta / "db_cep.fdb", fs::copy_options::overwrite_existing);
    // Replaces whatever permissions the copies got with read and write for everyone, for the same
    // reason as the folder's. It has to follow the copying.
    for (const char* f : {"legado.fdb", "db_cep.fdb"})
      fs::permissions(pasta / f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                      fs::perm_options::replace);
    // Queues one answer for the file question, so each run of SequenciaImportacao in these tests
    // has its own call to escolher before it.
    person.answerPath(pasta / "legado.fdb");
  }
  FonteLegada fonte{"tarnel", FonteLegada::Acesso::ComoAEmpresa};
  FonteLegada cep{"tarnel_cep", FonteLegada::Acesso::ComoAEmpresa};
  // Empty until SetUp fills it, because the name depends on fonte, which is built first.
  fs::path pasta;
};

// The same partner rows go into the suppliers or the customers according to the group name alone,
// so the test runs both groups over one source.
TEST_F(Tarnel, ParceirosViramClientesOuFornecedoresComEnderecoEMunicipioDoCep) {
  // The rows cover a partner 0 to be skipped, a CNPJ one digit short, a partner with a short name
  // and a CPF, a city without a municipality, and a complement and a phone longer than their
  // columns.
  fonte.sql(
      "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_APELIDO, CLI_FIS_JUR, CLI_CNPJ) values "
      "(0, 'NUNCA', '', 'J', '1');"
      "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_APELIDO, CLI_FIS_JUR, CLI_CNPJ) values "
      "(1, 'ALFA LTDA', '', 'J', '1222333000181');"
      "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_APELIDO, CLI_FIS_JUR, CLI_CPF, CLI_SEXO) values "
      "(2, 'BETO SILVA', 'BETO', 'F', '12345678909', 'M');"
      "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_FIS_JUR, CLI_CNPJ) values (3, 'CIDADE ZERO', 'J', "
      "'11222333000181');"
      "insert into end_endereco (end_cli_id, END_LOGRADOURO, END_COMPLEMENTO, END_CEP, END_COD_PAIS, END_TEL_RES, "
      "END_CID_ID) values (1, 'RUA A', 'UM COMPLEMENTO BEM COMPRIDO', '01001000', 1058, '(11)3333-4444 r.12345', '1');"
      "insert into end_endereco (end_cli_id, END_LOGRADOURO, END_CID_ID) values (3, 'RUA C', '2')");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("fornecedor");
  // CNPJ 1222333000181 gets a zero in front before it is formatted. Partner 2 is stored under its
  // CLI_APELIDO, the others under CLI_NOME because theirs is empty or null. The complement is cut
  // at 20 characters and the phone at 14, which leaves its final space. City 1 gives municipality
  // 3550308 and state 35; city 2 gives neither. The space after the postal code only separates the
  // rows.
  EXPECT_EQ(linhas("select cdfornecedor, nmfornecedor, tppessoa, coalesce(nucnpj, ''), coalesce(nucpf, ''), "
                   "coalesce(cdmunicipio, 0), coalesce(cduf, 0), coalesce(nufone1, ''), coalesce(dscomplemento, ''), "
                   "coalesce(nucep, '') from fornecedor where cdempresa=1 order by 1"),
            "1:ALFA LTDA:J:01.222.333/0001-81::3550308:35:(11)3333-4444 :UM COMPLEMENTO BEM C:01001000 "
            "2:BETO:F::123.456.789-09:0:0::: 3:CIDADE ZERO:J:11.222.333/0001-81::0:0:::");
  // The supplier group must not touch the customers, although both read CLI_CLIENTE.
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente in (1, 2, 3)"), 0);
  escolher();
  TImportacaoTarnel::SequenciaImportacao("cliente");
  // Partner 0 is asked for and stays out. A partner without CLI_SEXO gets no sex code, which
  // coalesce shows as an empty text.
  EXPECT_EQ(linhas("select cdcliente, nmcliente, coalesce(cdsexo, '') from cliente where cdempresa=1 and cdcliente "
                   "in (0, 1, 2, 3) order by 1"),
            "1:ALFA LTDA: 2:BETO:M 3:CIDADE ZERO:");
  // Neither run shows a message, not even at a successful end.
  EXPECT_TRUE(person.messages().empty());
}

TEST_F(Tarnel, SequenciaBaseTrazCondicoesDePagamentoComParcelas) {
  // One condition with two instalments, at 30 and 60 days, linked by ID_CONDPAGTO.
  fonte.sql("insert into CADCONDPAGTO values (40, '30/60');"
            "insert into CADCONDPAGTOPARCELAS values (400, 40, 30);"
            "insert into CADCONDPAGTOPARCELAS values (401, 40, 60)");
  escolher();
  // An empty group name runs the base sequence, which includes the payment conditions.
  TImportacaoTarnel::SequenciaImportacao("");
  // Condition and instalments keep their legacy keys (40, 400, 401). The condition comes out with
  // status 1 and enabled for all three uses, though the legacy table has no such columns.
  EXPECT_EQ(linhas("select c.nmcondpagto, c.cdstcondpagto, c.boentrada, c.bosaida, c.bocte, i.cditcondpagto, i.nudias "
                   "from condpagto c join itcondpagto i on i.cdempresa=c.cdempresa and i.cdcondpagto=c.cdcondpagto "
                   "where c.cdempresa=1 and c.cdcondpagto=40 order by 6"),
            "30/60:1:S:S:S:400:30 30/60:1:S:S:S:401:60");
}

// Follows titles through four groups: the accounts and cost centres first, then the payables and
// receivables that refer to them, with each balance worked out from the payments.
TEST_F(Tarnel, PlanoCentrosETitulosComBaixasQueDaoOSaldo) {
  // The partners must exist beforehand, because a title of an unknown supplier or customer refuses
  // its group.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'SETE')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OITO')");
  // This purchase and the sale below are what a title can be linked to by its invoice number:
  // '1234' for supplier 7, 4321 for customer 8.
  exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, cdfornecedor, nuentrada) values (1, 500, 1, 7, '1234')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente) values (1, 600, 4321, 8)");
  // Each title has its own purpose: 1 lacks a due date and is paid in two parts, 2 has an invoice
  // number that matches no purchase and an account 99 that doesn't exist, 3 is a payable of value
  // zero, 4 is a receivable paid in part, and 5 is a receivable of value zero without an
  // instalment number.
  fonte.sql(
      "insert into PCO_PLANO_CONTAS values (0, 'RAIZ', '0');"
      "insert into PCO_PLANO_CONTAS values (31, 'DESPESAS', '3.1');"
      "insert into CCO_CENTRO_CUSTO values (5, 'OFICINA');"
      "insert into MOV_MOVIMENTO values (1, 'P', '2024-01-10', 0.33);"
      "insert into MOV_MOVIMENTO values (2, 'R', '2024-02-10', 0.5);"
      "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_MOV_ID, LAN_DAT_VENCIMENTO, LAN_NUM_FATURA, "
      "LAN_NUM_PARC, LAN_CLI_ID, LAN_PCO_ID, LAN_CCO_ID) values (1, 'P', 100, 1, null, '1234', '2', 7, 31, 5);"
      "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_MOV_ID, LAN_DAT_VENCIMENTO, LAN_NUM_FATURA, "
      "LAN_NUM_PARC, LAN_CLI_ID, LAN_PCO_ID) values (2, 'P', 50, 1, '2024-03-01', 'NF1234', '1', 7, 99);"
      "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_MOV_ID, LAN_CLI_ID) values (3, 'P', 0, 1, 7);"
      "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_MOV_ID, LAN_DAT_VENCIMENTO, LAN_NUM_FATURA, "
      "LAN_NUM_PARC, LAN_CLI_ID) values (4, 'R', 100, 2, '2024-04-01', '4321', '1', 8);"
      "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_MOV_ID, LAN_NUM_FATURA, LAN_CLI_ID) values "
      "(5, 'R', 0, 2, 'ABC', 8);"
      "insert into QUI_QUITACAO values (1, '2024-02-01', 0, 0, 30);"
      "insert into QUI_QUITACAO values (1, '2024-02-15', 0, 0, 70);"
      "insert into QUI_QUITACAO values (4, '2024-04-01', 0, 0, 40)");
  // The order matters: title 1 can only be linked to account 31 and cost centre 5 once these are
  // stored. Each group is a run of its own and so needs its own file answer.
  for (const char* g : {"plconta", "cntcusto", "autpagto", "duplicata"}) {
    escolher();
    TImportacaoTarnel::SequenciaImportacao(g);
  }
  // The account with id 0 is left out, and the level is the legacy account code, 3.1.
  EXPECT_EQ(linhas("select cdplconta, nmplconta, nunivel, bovisible from plconta where cdempresa=1 and cdplconta in "
                   "(0, 31)"),
            "31:DESPESAS:3.1:S");
  // The legacy cost centre has no level, so its id 5 serves as one. It is marked for payables and
  // not for receivables.
  EXPECT_EQ(linhas("select cdcntcusto, nunivel, boautpagto, boduplicata from cntcusto where cdempresa=1 and "
                   "cdcntcusto=5"),
            "5:5:S:N");
  // The number is invoice, space, instalment: "1234 2". Title 1 takes its due date from the
  // movement's issue date, and 30 + 70 paid of 100 leaves balance 0 and status 2. Title 2 has no
  // purchase and no account, and with nothing paid it keeps 50 and status 1. Title 3, with value
  // zero, is not imported.
  EXPECT_EQ(linhas("select cdautpagto, nuautpagto, coalesce(cdentrada, 0), dtvencimento, coalesce(cdplconta, 0), "
                   "coalesce(nuplconta, '-'), coalesce(cdcntcusto, 0), vlsaldo, cdstautpagto from autpagto where "
                   "cdempresa=1 order by 1"),
            "1:1234 2:500:10/01/2024:31:3.1:5:0:2 2:NF1234 1:0:01/03/2024:0::0:50:1");
  // The two payments of title 1 are stored as separate settlements, not summed into one.
  EXPECT_EQ(num("select count(distinct cdbaixa) from baixa where cdempresa=1 and cdautpagto=1"), 2);
  // Title 4 is linked to sale 600 and keeps 100 - 40 = 60 with status 4, partly paid. Title 5 is
  // imported despite its zero value, unlike the payable, and stays at status 1; its number ends in
  // a space because the instalment is missing.
  EXPECT_EQ(linhas("select cdduplicata, nuduplicata, coalesce(cdsaida, 0), vlduplicata, vlsaldo, cdstduplicata from "
                   "duplicata where cdempresa=1 order by 1"),
            "4:4321 1:600:100:60:4 5:ABC :0:0:0:1");
}

// Products are imported first, since the items of the purchases and of the issued notes refer to
// them.
TEST_F(Tarnel, ProdutosComprasENotasComOsMapasDeSituacaoECfop) {
  // The legacy product writes this unit as 'cxt', so finding it shows that case is ignored.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'CXT')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'SETE')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OITO')");
  // Purchase 3 has a CFOP beginning with 8, purchase 4 a partner who is no supplier, and item 13
  // the product 0; these are expected to be left out. Of the issued notes, 20 goes to a customer,
  // while 21 has status C, an entry CFOP and a supplier as its partner.
  fonte.sql(
      "insert into PRO_PRODUTO (PRO_ID, PRO_CODIGO, PRO_DESCRICAO, PRO_TIPO_UNIDADE, PRO_COD_TRIB, PRO_INATIVO, "
      "PRO_CLASS_FISCAL) values (71, 'A1', 'UM', 'cxt', '060', 'SIM', '8471.30.12.99');"
      "insert into PRO_PRODUTO (PRO_ID, PRO_CODIGO, PRO_DESCRICAO, PRO_TIPO_UNIDADE, PRO_COD_TRIB) values "
      "(72, 'A2', 'DOIS', 'ZZQ', '');"
      "insert into PRO_PRODUTO (PRO_ID, PRO_CODIGO, PRO_DESCRICAO, PRO_COD_TRIB) values (73, 'A3', 'TRES', '30');"
      "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA, NTF_NFE_CHAVE) "
      "values (1, 'E', '1.335', 7, 100, '3124');"
      "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA) values "
      "(2, 'E', '1.102', 7, 101);"
      "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA) values "
      "(3, 'E', '8.101', 7, 102);"
      "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA) values "
      "(4, 'E', '1.102', 99, 103);"
      "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
      "(11, 1, 1104, 71, 2);"
      "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
      "(12, 1, 147, 72, 3);"
      "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
      "(13, 1, 1102, 0, 4);"
      "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA, NTF_STATUS, "
      "NTF_MODELO) values (20, 'S', '5102', 8, 200, 'A', '55');"
      "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA, NTF_STATUS, "
      "NTF_MODELO) values (21, 'S', '1202', 7, 201, 'C', '0');"
      "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
      "(31, 20, 5102, 71, 1);"
      "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
      "(32, 21, 1202, 71, 1)");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("produto");
  // Unit 'ZZQ' is unknown and gives no unit. '060' gives situation 60 and origin 0, an empty text
  // gives 90 and 0, and '30' gives 30 with origin 3, its first digit. 'SIM' in PRO_INATIVO turns
  // into N in boativar, and the fiscal class loses its dots and is cut to eight digits.
  EXPECT_EQ(linhas("select cdproduto, coalesce(cdunidade, 0), nusticms, cdorigem, boativar, nuclfiscal from produto "
                   "where cdempresa=1 and cdproduto in (71, 72, 73) order by 1"),
            "71:901:60:0:N:84713012 72:0:90::S: 73:0:30:3:S:");
  // The purchases change no stock, value balance or purchase order, and no trigger.
  const std::string estoque = linhas("select cdproduto, coalesce(qtestoque, 0) from produto where cdempresa=1 and "
                                     "cdproduto in (71, 72) order by 1");
  // Taken before the purchases, like the stock above, to be compared with the same query
  // afterwards.
  const std::string saldos = linhas("select count(*), coalesce(sum(vlsaldovalor), 0) from hcustomedio where cdempresa=1");
  // Lists the user's triggers with their inactive flag, so a trigger left switched off by a run
  // would change this text.
  const std::string gatilhos = linhas("select trim(rdb$trigger_name), coalesce(rdb$trigger_inactive, 0) from "
                                      "rdb$triggers where rdb$system_flag = 0 order by 1");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("entrada");
  // '1.335' loses its dot and is mapped to 1353. Purchase 1 has an NF-e key and so gets document
  // model 55; purchase 2 has none and gets 01. Purchases 3 and 4 are absent.
  EXPECT_EQ(linhas("select cdentrada, cdcfop, nudocfiscalicms, nuentrada from entrada where cdempresa=1 order by 1"),
            "1:1353:55:100 2:1102:01:101");
  // The items go through the item map: 1104 becomes 1401 and 147 becomes 1407. Item 13, of product
  // 0, is not stored.
  EXPECT_EQ(linhas("select cditentrada, cdcfop, cdproduto from itentrada where cdempresa=1 order by 1"),
            "11:1401:71 12:1407:72");
  // The imported items hold quantities of 2 and 3, so an unchanged stock means they were recorded
  // without being moved.
  EXPECT_EQ(linhas("select cdproduto, coalesce(qtestoque, 0) from produto where cdempresa=1 and cdproduto in (71, 72) "
                   "order by 1"),
            estoque);
  EXPECT_EQ(linhas("select count(*), coalesce(sum(vlsaldovalor), 0) from hcustomedio where cdempresa=1"), saldos);
  // A run that fails (the same notes again) leaves the triggers as they were too.
  escolher();
  // Purchases 1 and 2 are already stored, so their keys are taken and the second run fails midway,
  // which is the point at which a switched-off trigger could be left behind.
  EXPECT_THROW(TImportacaoTarnel::SequenciaImportacao("entrada"), std::exception);
  EXPECT_EQ(linhas("select trim(rdb$trigger_name), coalesce(rdb$trigger_inactive, 0) from rdb$triggers where "
                   "rdb$system_flag = 0 order by 1"),
            gatilhos);
  escolher();
  TImportacaoTarnel::SequenciaImportacao("saida");
  // Status A gives 00 and C gives 02. Note 21 is an entry (E) although the source marks it 'S',
  // since its CFOP starts with 1. Its partner 7 is a supplier, so the supplier column is filled
  // and not the customer's. Model '0' gives 01.
  EXPECT_EQ(linhas("select cdsaida, nustdocumento, tpentsai, tpforncliente, coalesce(cdcliente, 0), "
                   "coalesce(cdfornecedor, 0), nudocfiscalicms from saida where cdempresa=1 order by 1"),
            "20:00:S:C:8:0:55 21:02:E:F:0:7:01");
  // Only the item of note 20 is stored; item 32, of the note with status C, is not.
  EXPECT_EQ(linhas("select cditsaida, cdsaida from itsaida where cdempresa=1 order by 1"), "31:20");
}

// The group does not write the stock figure directly: it records a move for the difference between
// the company's stock and the legacy one, and the test runs it twice to see differences in both
// directions.
TEST_F(Tarnel, EstoqueLevadoAoDoLegadoPorMovimentosDaDiferenca) {
  // Only a product type with boestoque 'S' is meant to keep stock. The statement updates or
  // inserts, so it works whether or not type 1 is already there.
  exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', "
       "'S') matching (cdempresa, cdtpproduto)");
  // Product 84 is unknown to the legacy source and must come out of both runs untouched.
  for (int p : {81, 82, 83, 84})
    exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, :p, 'P', 1)", {{"p", p}});
  // The company's stock comes from moves as well: 5 of 81, 8 of 82 and 2 of 83.
  fonte.sql("insert into PRO_PRODUTO (PRO_ID) values (81);"
            "insert into PRO_PRODUTO (PRO_ID) values (82);"
            "insert into PRO_PRODUTO (PRO_ID) values (83);"
            "insert into VLR_VALORES_PRODUTO values (81, 5);"
            "insert into VLR_VALORES_PRODUTO values (82, 8);"
            "insert into VLR_VALORES_PRODUTO values (83, 2)");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("estoque");
  const std::string antes = linhas("select cdproduto, coalesce(qtestoque, 0) from produto where cdempresa=1 and cdproduto in "
                                   "(81, 82, 83, 84) order by 1");
  // The products start without stock, so the first run moves the full legacy quantity.
  EXPECT_EQ(antes, "81:5 82:8 83:2 84:0");
  // Now 81 rises from 5 to 8, 82 falls from 8 to 5, and 83 loses its stock row while the product
  // itself remains, which has to count as a stock of zero.
  fonte.sql("update VLR_VALORES_PRODUTO set VLR_ESTOQUE=8 where vlr_pro_id=81;"
            "update VLR_VALORES_PRODUTO set VLR_ESTOQUE=5 where vlr_pro_id=82;"
            "delete from VLR_VALORES_PRODUTO where vlr_pro_id=83");
  // Counted between the runs, so that only the moves of the second one are measured.
  const std::int64_t movtos = num("select count(*) from movto where cdempresa=1");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("estoque");
  EXPECT_EQ(linhas("select cdproduto, coalesce(qtestoque, 0) from produto where cdempresa=1 and cdproduto in "
                   "(81, 82, 83, 84) order by 1"),
            "81:8 82:5 83:0 84:0");
  // The first run made three moves, whose codes run from the minimum to the minimum plus 2, so the
  // filter keeps the later ones. Type 2 adds stock and type 1 takes it away, and the quantity is
  // the difference without a sign: 3 in for 81, 3 out for 82, 2 out for 83.
  EXPECT_EQ(linhas("select i.cdproduto, m.cdtpmovto, i.qtitem from movto m join itmovto i on i.cdempresa=m.cdempresa "
                   "and i.cdmovto=m.cdmovto where m.cdempresa=1 and m.cdmovto > (select min(cdmovto) + 2 from movto "
                   "where cdempresa=1) order by 1"),
            "81:2:3 82:1:3 83:1:2");
  // Exactly one move for each product that changed, and none for 84.
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), movtos + 3);
}

TEST_F(Tarnel, EquipamentosComMarcasPeloNomeEmMaiusculas) {
  // The two rows write the same brand and model in different case. The first also has quantity 0
  // and a long text, the second no description.
  fonte.sql("insert into PAT_PATRIMONIO (PAT_ID, PAT_DESCRICAO, PAT_MARCA, PAT_MODELO, PAT_QTDE, PAT_CARACTERISTICAS) "
            "values (61, 'BETONEIRA', 'Ferro', 'b400', 0, 'CARACTERISTICA LONGA');"
            "insert into PAT_PATRIMONIO (PAT_ID, PAT_DESCRICAO, PAT_MARCA, PAT_MODELO, PAT_QTDE) values "
            "(62, '', 'FERRO', 'B400', 3)");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("equipamento");
  // Quantity 0 is imported as 1, for the balance too. An empty description is replaced by the
  // code, 62. The characteristics are cut to 15 characters, so the first of the two spaces belongs
  // to the text and the second separates the rows.
  EXPECT_EQ(linhas("select e.cdequipamento, e.nmequipamento, m.nmmarca, o.nmmodelo, e.qtitem, e.qtsaldo, e.dsmodelo "
                   "from equipamento e join marca m on m.cdempresa=e.cdempresa and m.cdmarca=e.cdmarca join modelo o "
                   "on o.cdempresa=e.cdempresa and o.cdmodelo=e.cdmodelo where e.cdempresa=1 order by 1"),
            "61:BETONEIRA:FERRO:B400:1:1:CARACTERISTICA  62:62:FERRO:B400:3:3:");
  // 'Ferro' and 'FERRO' have to share one brand row; the upper() in the query would also count one
  // stored in another case.
  EXPECT_EQ(num("select count(*) from marca where cdempresa=1 and upper(nmmarca)='FERRO'"), 1);
}

// A rental is first stored under the contract's id, 901, and a later group moves it to the
// contract's number, 55.
TEST_F(Tarnel, LocacoesComItensEDepoisNoNumeroDoContrato) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OITO')");
  // Five units, all available, so the balance after the import shows what the rental took.
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, qtitem, qtsaldo) values (1, 61, "
       "'BETONEIRA', 5, 5)");
  // The first item has a return date and the second has none. Both carry a legacy balance of 0, so
  // that figure can't tell which units are still out. The state 'QQ' doesn't exist.
  fonte.sql("insert into CON_CONTRATO values (901, 55, 8, '2024-05-01', 'RUA', '(31)93333-4444 R 2', null, 300, "
            "'QQ');"
            "insert into ITC_ITENS_CONTRATO (ITC_CON_ID, ITC_DATA_LOC, ITC_QTDE, ITC_DATA_DEV, ITC_QTD_SALDO, "
            "ITC_PAT_ID) values (901, '2024-05-01', 2, '2024-05-10', 0, 61);"
            "insert into ITC_ITENS_CONTRATO (ITC_CON_ID, ITC_DATA_LOC, ITC_QTDE, ITC_QTD_SALDO, ITC_PAT_ID) values "
            "(901, '2024-05-01', 3, 0, 61)");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("locacao");
  // The unknown state is stored as none and does not refuse the contract.
  EXPECT_EQ(linhas("select cdlocacao, cdcliente, coalesce(cduf, 0) from locacao where cdempresa=1"), "901:8:0");
  // The contract's phone, like every phone, is kept to its first 14 characters.
  EXPECT_EQ(linhas("select nufone1 from locacao where cdempresa=1"), "(31)93333-4444");
  // The returned item has balance 0 and status 2. The open one gets its full quantity, 3, as its
  // balance and status 1, despite the 0 in ITC_QTD_SALDO.
  EXPECT_EQ(linhas("select qtitem, qtsaldo, cdstitlocacao from itlocacao where cdempresa=1 and cdlocacao=901 "
                   "order by 1"),
            "2:0:2 3:3:1");
  // 5 - 3 = 2: the two returned units don't count.
  EXPECT_EQ(num("select qtsaldo from equipamento where cdempresa=1 and cdequipamento=61"), 2)
      << "the 3 units still out leave the balance";
  escolher();
  // This group needs the rentals of the previous run, as it renumbers stored rows and adds none.
  TImportacaoTarnel::SequenciaImportacao("cdlocacao");
  EXPECT_EQ(linhas("select cdlocacao, coalesce(cdantigo, 0) from locacao where cdempresa=1"), "55:0");
  // The items have to follow the rental to its new code; the next check makes sure that none stays
  // under the old one.
  EXPECT_EQ(num("select count(*) from itlocacao where cdempresa=1 and cdlocacao=55"), 2);
  EXPECT_EQ(num("select count(*) from itlocacao where cdempresa=1 and cdlocacao=901"), 0);
}

TEST_F(Tarnel, OrdensDeServicoComItensETiposPeloNome) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OITO')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 71, 'SERVICO')");
  // Order 41 has the word 'SAIDA' where a time is expected. The types are written in mixed and in
  // upper case, to see whether one name gives one record.
  fonte.sql("insert into ORD_ORDEM_SERVICO (ORD_ID, ORD_NUMERO_SERVICO, ORD_CLI_ID, ORD_HORA_ENTRADA, ORD_PRO_TIPO, "
            "ORD_PRO_MARCA, ORD_TIPO, ORD_TOTAL) values (41, 1041, 8, 'SAIDA', 'Motor', 'Ferro', 'Revisao', 90);"
            "insert into ORD_ORDEM_SERVICO (ORD_ID, ORD_NUMERO_SERVICO, ORD_CLI_ID, ORD_HORA_ENTRADA, ORD_PRO_TIPO, "
            "ORD_TIPO) values (42, 1042, 8, '08:30:00', 'MOTOR', 'REVISAO');"
            "insert into ORD_ORDEM_SERVICO (ORD_ID, ORD_NUMERO_SERVICO, ORD_CLI_ID, ORD_HORA_ENTRADA, ORD_PRO_TIPO, "
            "ORD_TIPO) values (43, 1043, 8, '09:00:00', 'MOTOR', 'Garantia');"
            "insert into SRV_SERVICO_VEICULO values (1, 41, 71, 2, 0, 45, 90, 0, 0)");
  // A type stored under the name is the one taken.
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv) values (1, 5, 'GARANTIA')");
  // The type GARANTIA is stored under code 5 before this run, so order 43 should find it instead
  // of creating another.
  escolher();
  TImportacaoTarnel::SequenciaImportacao("ordserv");
  // A text that is no time leaves the hour null, shown as '-', and the order is still imported.
  // The fraction .0000 comes from the server turning the time into text.
  EXPECT_EQ(linhas("select o.cdordserv, o.nuordserv, o.cdstordserv, coalesce(o.hrentrada, '-'), t.nmtpordserv, "
                   "e.nmtpequipamento from ordserv o join tpordserv t on t.cdempresa=o.cdempresa and "
                   "t.cdtpordserv=o.cdtpordserv join tpequipamento e on e.cdempresa=o.cdempresa and "
                   "e.cdtpequipamento=o.cdtpequipamento where o.cdempresa=1 order by 1"),
            "41:1041:1:-:REVISAO:MOTOR 42:1042:1:08:30:00.0000:REVISAO:MOTOR 43:1043:1:09:00:00.0000:GARANTIA:MOTOR");
  // Checks the code as well as the name: a second GARANTIA under a new code would pass the query
  // above.
  EXPECT_EQ(num("select cdtpordserv from ordserv where cdempresa=1 and cdordserv=43"), 5);
  // 'Revisao' and 'REVISAO' come from two orders of the same run, so the type created for the
  // first must be found by the second.
  EXPECT_EQ(num("select count(*) from tpordserv where cdempresa=1 and nmtpordserv='REVISAO'"), 1);
  EXPECT_EQ(linhas("select cditordserv, cdordserv, cdproduto, qtitem, vltotal from itordserv where cdempresa=1"),
            "1:41:71:2:90");
}

// A source off the layout is refused whole, naming the row, and nothing of
// the group is written: a table without a column the group reads, a partner
// code that is no number.
TEST_F(Tarnel, UmaFonteForaDoLeiauteERecusadaInteiraComOLugar) {
  // Supplier 7 is the valid partner in the purchase and payable cases, so only the other partner
  // can be the cause of the refusal.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'SETE')");
  struct Caso {
    const char* nome;
    const char* grupo;
    const char* fonte;
    // A piece of the expected message, looked for anywhere in it, since the row and the closing
    // words surround it.
    const char* motivo;
    // A count that has to be 0 after the refusal. Where a case has a good row before the bad one,
    // it covers that row too.
    const char* gravado;
  };
  // The order of the cases matters, because the source is not emptied between them: rows and
  // altered columns stay. That is why the fourth case deletes the address of partner 9, whose city
  // 3 would otherwise stop the supplier run before it reached city 4.
  const Caso casos[] = {
      {"produtos sem a coluna PRO_CEST", "produto",
       "alter table PRO_PRODUTO drop PRO_CEST;"
       "insert into PRO_PRODUTO (PRO_ID, PRO_DESCRICAO) values (81, 'UM')",
       "PRO_CEST", "select count(*) from produto where cdempresa=1 and cdproduto=81"},
      {"parceiro que não é número", "entrada",
       "alter table NTF_NOTA_FISCAL alter NTF_CLI_ID type varchar(12);"
       "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA) values "
       "(5, 'E', '1.102', '7', 104);"
       "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA) values "
       "(6, 'E', '1.102', 'F7', 105)",
       "F7", "select count(*) from entrada where cdempresa=1"},
      {"município de três dígitos", "cliente",
       "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_FIS_JUR) values (8, 'OITO', 'F');"
       "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_FIS_JUR) values (9, 'NOVE', 'F');"
       "insert into end_endereco (end_cli_id, END_LOGRADOURO, END_CID_ID) values (9, 'RUA', '3')",
       "O código de município 355 da cidade 3 não tem sete dígitos.",
       "select count(*) from cliente where cdempresa=1 and cdcliente in (8, 9)"},
      {"município de sete dígitos que não existe", "fornecedor",
       "delete from end_endereco where end_cli_id=9;"
       "insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_FIS_JUR) values (10, 'DEZ', 'F');"
       "insert into end_endereco (end_cli_id, END_LOGRADOURO, END_CID_ID) values (10, 'RUA', '4')",
       "O município 3599999 da cidade 4 não está cadastrado.",
       "select count(*) from fornecedor where cdempresa=1 and cdfornecedor=10"},
      {"título de fornecedor desconhecido", "autpagto",
       "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_CLI_ID) values (61, 'P', 10, 7);"
       "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_CLI_ID) values (62, 'P', 10, 70)",
       "O fornecedor 70 não está cadastrado.", "select count(*) from autpagto where cdempresa=1"},
      {"título de cliente desconhecido", "duplicata",
       "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_CLI_ID) values (63, 'R', 10, 71)",
       "O cliente 71 não está cadastrado.", "select count(*) from duplicata where cdempresa=1"},
      {"quantidade de equipamento que não cabe", "equipamento",
       "insert into PAT_PATRIMONIO (PAT_ID, PAT_DESCRICAO, PAT_QTDE) values (63, 'UM', 2);"
       "insert into PAT_PATRIMONIO (PAT_ID, PAT_DESCRICAO, PAT_QTDE) values (64, 'DOIS', 1e10)",
       "Campo Pat_qtde: valor fora do intervalo de um inteiro.", "select count(*) from equipamento where cdempresa=1"},
  };
  // City 3 has a code of three digits and city 4 one of seven digits that no municipality has,
  // which separates the check of the length from the lookup.
  cep.sql("insert into CID_CIDADE values (3, 355); insert into CID_CIDADE values (4, 3599999)");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Has to come before escolher, as the import reads the copy made there.
    fonte.sql(c.fonte);
    escolher();
    try {
      TImportacaoTarnel::SequenciaImportacao(c.grupo);
      // Reached only if the import did not throw; without it a source accepted by mistake could
      // pass unnoticed.
      ADD_FAILURE() << "imported a source off the layout";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
      // Even a failure that is no check of a value, such as the missing column, must carry the row
      // and the closing words, so these are tested in every case.
      EXPECT_NE(m.find("Registro "), std::string::npos) << m;
      EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
    }
    EXPECT_EQ(num(c.gravado), 0);
  }
}

// A document, order, rental or stock line naming a product, equipment or
// customer the company lacks (0: none), and an issued note of a partner that
// is neither its customer nor its supplier, refuse the group naming the row;
// nothing of the group is written.
TEST_F(Tarnel, UmaReferenciaQueAEmpresaNaoTemRecusaOGrupo) {
  // Partner 7 is a supplier and no customer with this code is added, so a note issued to 7 is
  // accepted only because suppliers are looked up too.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'SETE')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 71, 'UM')");
  // Product 99 does exist, but in company 2. A lookup that forgot to filter by company would
  // accept it.
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (2, 99, 'DE OUTRA')");
  // Four units with only one left, so a first rental of one unit fits and a second does not.
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, qtitem, qtsaldo) values (1, 64, 'SERRA', 4, 1)");
  // Each case has one fault, mostly after a good row. A customer code of 0 in the equipment,
  // rental and order cases means none and is accepted. In the rental beyond the balance, the first
  // item takes the last unit, which leaves 0 for the second. In the overpaid title, 60 + 50 = 110
  // exceeds the value of 100.
  const struct {
    const char* nome;
    const char* grupo;
    const char* fonte;
    const char* motivo;
    // Where a group writes to two tables, the query adds their counts, so rows left in either one
    // fail the case. The rental query also adds qtsaldo - 1, which is 0 only if the balance of
    // equipment 64 is back at 1.
    const char* gravado;
  } casos[] = {
      {"item de compra", "entrada",
       "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA) values "
       "(1, 'E', '1.102', 7, 100);"
       "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
       "(11, 1, 1102, 71, 1);"
       "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
       "(12, 1, 1102, 99, 1)",
       "O produto 99 não está cadastrado.",
       "select (select count(*) from entrada) + (select count(*) from itentrada) from rdb$database"},
      {"item de nota emitida", "saida",
       "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA, NTF_STATUS) "
       "values (20, 'S', '5102', 7, 200, 'A');"
       "insert into INP_ITENS_NOTA_PRODUTO (INP_ID, INP_NTF_ID, INP_CFO_ID, INP_PRO_ID, INP_QTDE) values "
       "(31, 20, 5102, 99, 1)",
       "O produto 99 não está cadastrado.",
       "select (select count(*) from saida) + (select count(*) from itsaida) from rdb$database"},
      {"nota emitida de parceiro desconhecido", "saida",
       "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA, NTF_STATUS) "
       "values (20, 'S', '5102', 7, 200, 'C');"
       "insert into NTF_NOTA_FISCAL (NTF_ID, NTF_TIPO_ENT_SAI, NTF_CFO_ID, NTF_CLI_ID, NTF_NUM_NOTA, NTF_STATUS) "
       "values (21, 'S', '5102', 70, 201, 'C')",
       "O parceiro (cliente ou fornecedor) 70 não está cadastrado.", "select count(*) from saida"},
      {"estoque de produto desconhecido", "estoque",
       "insert into PRO_PRODUTO (PRO_ID) values (71);"
       "insert into PRO_PRODUTO (PRO_ID) values (99);"
       "insert into VLR_VALORES_PRODUTO values (71, 5);"
       "insert into VLR_VALORES_PRODUTO values (99, 3)",
       "O produto 99 não está cadastrado.", "select count(*) from itmovto"},
      {"equipamento de cliente desconhecido", "equipamento",
       "insert into PAT_PATRIMONIO (PAT_ID, PAT_DESCRICAO, PAT_CLI_ID) values (61, 'BETONEIRA', 0);"
       "insert into PAT_PATRIMONIO (PAT_ID, PAT_DESCRICAO, PAT_CLI_ID) values (62, 'SERRA', 70)",
       "O cliente 70 não está cadastrado.", "select count(*) from equipamento where cdequipamento<>64"},
      {"locação de equipamento desconhecido", "locacao",
       "insert into CON_CONTRATO values (901, 55, 0, '2024-05-01', 'RUA', '3333', null, 300, 'MG');"
       "insert into ITC_ITENS_CONTRATO (ITC_CON_ID, ITC_DATA_LOC, ITC_QTDE, ITC_QTD_SALDO, ITC_PAT_ID) values "
       "(901, '2024-05-01', 3, 0, 63)",
       "O equipamento 63 não está cadastrado.",
       "select (select count(*) from locacao) + (select count(*) from itlocacao) from rdb$database"},
      {"locação além do saldo do equipamento", "locacao",
       "insert into CON_CONTRATO values (901, 55, 0, '2024-05-01', 'RUA', '3333', null, 300, 'MG');"
       "insert into ITC_ITENS_CONTRATO (ITC_CON_ID, ITC_DATA_LOC, ITC_QTDE, ITC_QTD_SALDO, ITC_PAT_ID) values "
       "(901, '2024-05-01', 1, 0, 64);"
       "insert into ITC_ITENS_CONTRATO (ITC_CON_ID, ITC_DATA_LOC, ITC_QTDE, ITC_QTD_SALDO, ITC_PAT_ID) values "
       "(901, '2024-05-02', 1, 0, 64)",
       "O equipamento 64 não tem saldo para o contrato 901: saldo 0, locados 1.",
       "select (select count(*) from locacao) + (select count(*) from itlocacao) + (select qtsaldo - 1 from "
       "equipamento where cdempresa=1 and cdequipamento=64) from rdb$database"},
      {"ordem de serviço de produto desconhecido", "ordserv",
       "insert into ORD_ORDEM_SERVICO (ORD_ID, ORD_NUMERO_SERVICO, ORD_CLI_ID) values (41, 1041, 0);"
       "insert into SRV_SERVICO_VEICULO values (1, 41, 71, 2, 0, 45, 90, 0, 0);"
       "insert into SRV_SERVICO_VEICULO values (2, 41, 99, 1, 0, 45, 45, 0, 0)",
       "O produto 99 não está cadastrado.",
       "select (select count(*) from ordserv) + (select count(*) from itordserv) from rdb$database"},
      {"ordem de serviço de cliente desconhecido", "ordserv",
       "insert into ORD_ORDEM_SERVICO (ORD_ID, ORD_NUMERO_SERVICO, ORD_CLI_ID) values (42, 1042, 70)",
       "O cliente 70 não está cadastrado.", "select count(*) from ordserv"},
      {"título pago além do valor", "autpagto",
       "insert into MOV_MOVIMENTO values (1, 'P', '2024-01-10', 0);"
       "insert into LAN_LANCAMENTO (LAN_ID, LAN_TIPO, LAN_VALOR, LAN_MOV_ID, LAN_NUM_FATURA, LAN_NUM_PARC, "
       "LAN_CLI_ID) values (1, 'P', 100, 1, '1234', '2', 7);"
       "insert into QUI_QUITACAO values (1, '2024-02-01', 0, 0, 60);"
       "insert into QUI_QUITACAO values (1, '2024-02-15', 0, 0, 50)",
       "O valor pago 110,00 do título 1234 2 é maior do que o seu valor 100,00.",
       "select (select count(*) from autpagto) + (select count(*) from baixa) from rdb$database"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Unlike the layout test above, each case starts from empty tables. Several cases reuse the
    // same ids, such as note 20 and contract 901, and leftovers would add a second fault.
    fonte.sql("delete from NTF_NOTA_FISCAL; delete from INP_ITENS_NOTA_PRODUTO; delete from PRO_PRODUTO; "
              "delete from VLR_VALORES_PRODUTO; delete from PAT_PATRIMONIO; delete from CON_CONTRATO; "
              "delete from ITC_ITENS_CONTRATO; delete from ORD_ORDEM_SERVICO; delete from SRV_SERVICO_VEICULO; "
              "delete from MOV_MOVIMENTO; delete from LAN_LANCAMENTO; delete from QUI_QUITACAO");
    fonte.sql(c.fonte);
    escolher();
    try {
      TImportacaoTarnel::SequenciaImportacao(c.grupo);
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
      EXPECT_NE(m.find("Registro "), std::string::npos) << m;
      EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
    }
    // The counts take in all companies, which works because a refused case leaves no rows behind
    // for the next one.
    EXPECT_EQ(num(c.gravado), 0);
  }
}

TEST_F(Tarnel, SemODbCepAoLadoNadaEGravado) {
  // The partner has no address and therefore needs no municipality, yet the missing database must
  // still stop the run.
  fonte.sql("insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_FIS_JUR) values (5, 'CINCO', 'F')");
  escolher();
  // Has to follow escolher, which puts the copy there; the chosen file itself stays in place.
  fs::remove(pasta / "db_cep.fdb");
  EXPECT_THROW(TImportacaoTarnel::SequenciaImportacao("cliente"), std::exception);
  // The failure has to leave no customer behind, even though the main source could be read in
  // full.
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente=5"), 0);
}

}  // namespace
}  // namespace orvane::importtest
