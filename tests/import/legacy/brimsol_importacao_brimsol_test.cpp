// The Brimsol import over a database file the test builds and reads as the
// company database is reached: the period and the source company asked, the
// "Configuração Importação" answers (only an upper-case S is yes), the
// company's tables replaced, master data with its code rules and the open
// titles of the typed company.
#include <gtest/gtest.h>

#include "import/legacy/brimsol/importacao/brimsol.h"
#include "session/reference/orm/cfop.h"
#include "tests/support/testkit.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/orm/listas_compra.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoBrimsol;

// The table from legacy product type to item type code. " 4 " gives the same "01" as "4", so the
// code is trimmed before the lookup, and an empty type gives "07" just as types "3" and "8" do.
TEST(BrimsolTabelas, TipoDoProdutoDaOTipoDeItem) {
  const std::pair<const char*, const char*> casos[] = {{"8", "07"}, {"1", "04"}, {"9", "08"}, {"13", "06"},
                                                       {"6", "09"}, {"2", "01"}, {"4", "01"}, {" 4 ", "01"},
                                                       {"3", "07"}, {"", "07"}};
  // The streamed type names the failing pair, since the loop gives each pair the same source
  // position.
  for (const auto& [tipo, item] : casos) EXPECT_EQ(import::brimsol::TipoItemDoTipoProduto(tipo), item) << tipo;
}

// Three freight tables read similar codes differently, so they can't be merged. "1" becomes "0"
// for a sales order, nothing for a purchase order and stays "1" for an invoice. An empty code is
// "9" for both kinds of order but stays empty for an invoice.
TEST(BrimsolTabelas, TiposDeFreteDosPedidosEDasOrdensDeCompra) {
  const std::pair<const char*, const char*> pedido[] = {{"", "9"}, {"1", "0"}, {"2", "2"}, {"3", ""}, {"FOB", ""}};
  for (const auto& [v, f] : pedido) EXPECT_EQ(import::brimsol::FreteDoPedido(v), f) << v;
  // Purchase orders are matched on the words CIF and FOB, and case counts: "fob" falls through to
  // the empty result.
  const std::pair<const char*, const char*> ordem[] = {{"", "9"}, {"CIF", "0"}, {"FOB", "1"}, {"1", ""}, {"fob", ""}};
  for (const auto& [v, f] : ordem) EXPECT_EQ(import::brimsol::FreteDaOrdemCompra(v), f) << v;
  // The invoice table turns "10" into "9" and leaves "0" and "1" as they are, which the invoice
  // import below shows again with CIF_FOB '10' stored as 9.
  const std::pair<const char*, const char*> nota[] = {{"10", "9"}, {"1", "1"}, {"0", "0"}, {"", ""}};
  for (const auto& [v, f] : nota) EXPECT_EQ(import::brimsol::FreteDaNota(v), f) << v;
  // The argument is the cancellation protocol, not a status: no protocol gives "00" and a protocol
  // number gives "02".
  EXPECT_EQ(import::brimsol::SituacaoDaNota(""), "00");
  EXPECT_EQ(import::brimsol::SituacaoDaNota("135240000012345"), "02");
}

// The questions in the order asked.
enum Pergunta { ExcluirNotas, ExcluirPedidos, ExcluirOrdens, ExcluirTitulos, ExcluirCadastros, ImportarCadastros,
                // executar walks these values by number from ExcluirNotas to ImportarTitulos, so
                // each enumerator's position decides which question gets its answer. A new
                // question has to be put at the place where the import asks it, and the loop's two
                // ends have to stay the first and last enumerators.
                ImportarPedidos, ImportarOrdens, ImportarNotas, ImportarTitulos };

// Common ground for the import tests. A test puts rows in the company database with exec and in
// the legacy source through fonte, calls executar, then reads the result back with linhas, num or
// txt. The number passed to executar selects the company in the source; the rows written are read
// under cdempresa=1 whichever number was typed, so a run for "2" still fills company 1.
class Brimsol : public LegadoFixture {
 protected:
  // The tables are created without any drop, so this relies on fonte starting without them for
  // every test.
  void SetUp() override {
    LegadoFixture::SetUp();
    // No column has a key or a not-null rule. Tests depend on that to store the same unit twice,
    // an invoice without a number or an item without its identifier. The company column is text in
    // most tables and an integer in LIVROENT, which is why the tests write '002' in one place and
    // 2 in another for the same company. Statements in one call are separated by semicolons.
    fonte.sql(
        "create table RAMOATIV (RAMO integer, RAMODES varchar(60));"
        "create table forpag (FP_CODIGO varchar(10), FP_DESCR varchar(60), FP_NP integer, FP_PARC1 integer, "
        "FP_PARC2 integer, FP_PARC3 integer, FP_PARC4 integer, FP_PARC5 integer, FP_PARC6 integer, FP_PARC7 integer, "
        "FP_PARC8 integer, FP_PARC9 integer, FP_PARC10 integer, FP_PARC11 integer, FP_PARC12 integer);"
        "create table vendedor (VENDEDOR integer, NOMEVEN varchar(60), FONEVEND varchar(30), UFVEND varchar(2), "
        "EMAIL varchar(100), EMPRESA varchar(5));"
        "create table CLIENTES (COD_CLI bigint, RAZAO varchar(100), NOMEFAN varchar(100), NOME_COMPLETO varchar(150), "
        "END_CLI varchar(100), NUMERO_ENDERECO varchar(10), COMPLEMENTO_END_FATURAMENTO varchar(20), "
        "BAI_CLI varchar(60), CIDADE_IBGE varchar(7), EST_CLI varchar(2), CEP_CLI varchar(12), CAD_CLI date, "
        "CGC_CLI varchar(20), INS_CLI varchar(20), CPF_CLI varchar(15), FON_CLI varchar(30), FON_CLI2 varchar(30), "
        "FAX varchar(30), VENDEDOR varchar(5), DT_NASC date, RG_CLI varchar(30), END_COB varchar(100), "
        "NUM_END_COBRANCA varchar(10), COMPLEMENTO_END_COBRANCA varchar(20), BAI_COB varchar(60), EST_COB varchar(2), "
        "CEP_COB varchar(12), PESSOA varchar(1), SITE varchar(100), OBSERVACAO varchar(200), EMAIL varchar(100), "
        "RAMO integer);"
        "create table FORNEC (COD_FOR varchar(20), NOMEFAN varchar(100), NOME_COMPLETO varchar(150), "
        "NOME_FOR varchar(100), TIPOPES varchar(1), END_FOR varchar(100), BAI_FOR varchar(60), CIDADE_IBGE varchar(7), "
        "CEP_FOR varchar(12), FON_FOR varchar(30), FON_FOR2 varchar(30), FAX_FOR varchar(30), CGC_FOR varchar(20), "
        "INS_FOR varchar(20), CPF_FOR varchar(20), RG_FOR varchar(30), EMAIL_FOR varchar(100), SITE varchar(100), "
        "NUMERO_ENDERECO varchar(20), HISTORICO varchar(200), CAD_FOR date, ativo varchar(1));"
        "create table CONTATOSFOR (CODFOR varchar(20), codcont integer, NOMECONT varchar(60), EMAILCONT varchar(100), "
        "TELCONT varchar(30), CELCONT varchar(30), ramalcont varchar(10), dptocont varchar(40), OBSCONT varchar(100));"
        "create table UNIMED (UNIMEDI varchar(6));"
        "create table PRODUTO (PRODUTO varchar(20), PR_DESCR varchar(100), COD_UNID varchar(6), UMREF varchar(6), "
        "CLAS_FISC varchar(12), COMISSAO numeric(9,2), EST_MIN numeric(15,3), PESO numeric(15,3), "
        "ICMS_ESP numeric(9,2), OBS varchar(200), TRIBU_COD varchar(4), ORIGEM_MERCADORIA varchar(1), "
        "CEST varchar(10), INATIVO varchar(1), tipo_prod varchar(3));"
        "create table APAGAR (empresa varchar(5), COD_DOC varchar(20), nf_entrada varchar(10), COD_FOR varchar(20), "
        "modelo varchar(2), serie varchar(3), DTVENC_ORIGINAL date, VECTO date, APAGAR numeric(15,2), "
        "DESDESP varchar(100), DT_EMI date, ENTRADA date, DESCONTO numeric(15,2), PGTODT date, VL_PAGO numeric(15,2), "
        "JUROS numeric(15,2), VLDEVOL numeric(15,2), CENTRO_COD varchar(10));"
        "create table ARECEB (empresa varchar(5), pedido varchar(10), CLI_DUP varchar(20), VL_DUPLIC numeric(15,2), "
        "JUROS numeric(15,2), VL_PAGO numeric(15,2), DT_EMIS date, DT_VEN date, DT_REC date, DESCONTO numeric(15,2), "
        "PED_DUP varchar(20), DEVOL_DP numeric(15,2), COD_CONT varchar(20), DUP_VEND integer, HISTORICO varchar(100), "
        "CENTRO_COD varchar(10));"
        "create table PEDVEN (EMPRESA varchar(5), PC_STATUS integer, PC_NRPED varchar(10), PC_CLI varchar(20), "
        "PC_VEND integer, PC_EMISSAO date, PC_ENTREG date, PC_PGTO integer, PC_TOTPED numeric(15,2), "
        "COMISSAO numeric(9,2), CONTATO varchar(60), VALOR_IPI numeric(15,2), OUTRAS_DESPESAS numeric(15,2), "
        "VALOR_ST numeric(15,2), MG_CIF_FOB varchar(3), PC_OBS1 varchar(100), PC_OBS2 varchar(100), "
        "PC_OBS3 varchar(100));"
        "create table ITEMPED (empresa varchar(5), pedido varchar(10), NR_ITEM integer, QT_VEND numeric(15,3), "
        "QT_BAIXADA numeric(15,3), PEDPROD varchar(20), DESCRICAO varchar(100), PEDVLUNI numeric(15,4), "
        "VL_TOTAL numeric(15,2), NR_PED_CLI varchar(20), NR_ITEM_ORC varchar(10), SUPERDESCR varchar(100), "
        "ID_ITEMPED integer, DATA_PREV_ENTREGA date, IPI numeric(9,2), ALIQUOTA_ICMS numeric(9,2));"
        "create table PEDCOMP (EMPRESA varchar(5), PC_STATUS integer, PC_NRPED varchar(10), PC_FOR varchar(20), "
        "PC_EMISSAO date, PC_ENTREG date, PC_TOTPED numeric(15,2), PC_OBS1 varchar(100), PC_OBS2 varchar(100), "
        "PC_OBS3 varchar(100), PC_OBS4 varchar(100), PC_OBS5 varchar(100), PC_OBS6 varchar(100), "
        "FOR_PAGAMENTO integer, FRETE numeric(15,2), DESCONTO_VALOR numeric(15,2), DATA_APROVACAO timestamp, "
        "TIPO_FRETE varchar(3));"
        "create table ITEMCOMP (empresa varchar(5), PEDIDO varchar(10), ID_ITEMCOMP integer, NR_ITEM integer, "
        "QT_VEND numeric(15,3), PEDPROD varchar(20), DESCRICAO varchar(100), PEDVLUNI numeric(15,4), "
        "VL_TOTAL numeric(15,2), VL_IPI numeric(15,2), QT_BAIXADA numeric(15,3), SUPERDESCR varchar(100), "
        "DIMENSOES varchar(60), TX_IPI numeric(9,2), CERTIFICADO varchar(1), TX_ICMS numeric(9,2), "
        "DATA_PREV_ENTREGA date, COD_PRODUTO varchar(20), NOM_PRODUTO varchar(100), CLASS_FISCAL varchar(12), "
        "COD_UNIDADE varchar(6), COD_SITTRIBUTARIAICMS varchar(4));"
        "create table LIVROENT (EMPRESA integer, desc_status_nfe varchar(60), DT_ENTR date, CONTROLE integer, "
        "NOTA integer, SERIE varchar(3), DT_EMIS date, TIPO varchar(1), FORCLI varchar(20), CLAS_FISC integer, "
        "VL_CONT numeric(15,2), BASECAL numeric(15,2), VL_IPI numeric(15,2), BASE_IPI numeric(15,2), "
        "TOTALPRODUTOS numeric(15,2), VOLUME integer, PC_OBS1 varchar(100), PC_OBS2 varchar(100), "
        "PC_OBS3 varchar(100), PC_OBS4 varchar(100), PC_OBS5 varchar(100), PC_OBS6 varchar(100), "
        "PESOLIQ numeric(15,3), PESOBRU numeric(15,3), PLACA varchar(8), FRETE numeric(15,2), MODELO varchar(2), "
        "DESCONTO numeric(15,2), ID_NFE varchar(44), SUBSERIE varchar(3), XML blob sub_type text, "
        "PROTOCOLO_NFE varchar(20), PROTOCOLO_CANCELAMENTO varchar(20), FINALIDADE_NF integer, LOTE_NFE integer, "
        "CHAVE_NFE_REFERENCIADA varchar(44));"
        "create table ITEMENT (NRNOTA varchar(10), FORCLI varchar(20), empresa varchar(5), modelo varchar(2), "
        "serie varchar(3), ID_ITEMENT integer, NF_PROD varchar(20), NF_VLUNI numeric(15,4), NF_VLTOT numeric(15,2), "
        "NF_VLIPI numeric(15,2), QTD_ITEM numeric(15,3), NF_VLICMS numeric(15,2), ICMS numeric(9,2), "
        "ALIQIPI numeric(9,2), BASE_IPI numeric(15,2), CST_IPI varchar(2), tribu_cod varchar(3), "
        "BASE_PIS numeric(15,2), CST_PIS varchar(2), ALIQ_PIS numeric(9,4), VALOR_PIS numeric(15,2), "
        "BASE_COFINS numeric(15,2), CST_COFINS varchar(2), ALIQ_COFINS numeric(9,4), VALOR_COFINS numeric(15,2), "
        "BASE_ST numeric(15,2), ALIQ_ICMSST numeric(9,2), VALOR_ICMSST numeric(15,2), DESCONTO numeric(15,2), "
        "SEGURO numeric(15,2), OUTRAS_DESPESAS numeric(15,2), FRETE numeric(15,2), CFOP integer);"
        "create table NOTAS (EMPRESA varchar(5), EMISNOTA date, NRNOTA varchar(10), TOTALNOTA numeric(15,2), "
        "DESCONTO numeric(15,2), TOTALPRODUTOS numeric(15,2), PLACA varchar(8), VOLUME integer, MARCA varchar(20), "
        "ESPECIE varchar(20), TIPO_CLI_FOR varchar(1), CLINOTA varchar(20), VENNOTA integer, NATOPNO integer, "
        "FRETE numeric(15,2), NF_VLIPI numeric(15,2), ICMSNOTA numeric(15,2), VALORISS numeric(15,2), "
        "BASECALC numeric(15,2), BASEIPI numeric(15,2), BASEISS numeric(15,2), PESOBRU numeric(15,3), "
        "PESO_LIQUIDO numeric(15,3), PC_OBS1 varchar(100), PC_OBS2 varchar(100), PC_OBS3 varchar(100), "
        "PC_OBS4 varchar(100), PC_OBS5 varchar(100), PC_OBS6 varchar(100), COMISSAO numeric(15,2), "
        "ID_NFE varchar(44), CIF_FOB varchar(2), LOTE_NFE integer, PROTOCOLO_NFE varchar(20), "
        "PROTOCOLO_CANCELAMENTO varchar(20), MODELO varchar(2), FINALIDADE_NF integer, DATA_SAIDA date, "
        "HORA_SAIDA time, JUSTIFICATIVA_CANCELAMENTO varchar(100), CONSUMIDOR_FINAL varchar(1), "
        "UF_VEICULO varchar(2), CHAVE_NFE_REFERENCIADA varchar(44));"
        "create table ITEMNOTA (empresa varchar(5), NRNOTA varchar(10), QTD_ITEM numeric(15,3), "
        "NF_VLUNI numeric(15,4), NF_VLTOT numeric(15,2), NF_PROD varchar(20), NF_DESPRO varchar(100), "
        "NF_VLIPI numeric(15,2), ALIQIPI numeric(9,2), BASE_IPI numeric(15,2), CST_IPI varchar(2), "
        "ICMS numeric(9,2), NF_VLICMS numeric(15,2), BASEIT numeric(15,2), TRIBU_COD varchar(4), "
        "NR_PED_CLI varchar(20), NF_PED varchar(20), NF_VLISS numeric(15,2), ALIQISS numeric(9,2), CFOP integer, "
        "CST_PIS varchar(2), ALIQ_PIS numeric(9,4), VALOR_PIS numeric(15,2), CST_COFINS varchar(2), "
        "ALIQ_COFINS numeric(9,4), BASE_COFINS numeric(15,2), VALOR_COFINS numeric(15,2), BASE_ST numeric(15,2), "
        "ALIQ_ICMSST numeric(9,2), VALOR_ICMSST numeric(15,2), DESCONTO numeric(15,2), "
        "OUTRAS_DESPESAS numeric(15,2), COD_PRODUTO varchar(20), NOM_PRODUTO varchar(100), "
        "CLASS_FISCAL varchar(12), COD_UNIDADE varchar(6), COD_SITTRIBUTARIAICMS varchar(4))");
  }
  // The run: the file, the period (the dates offered), the company number and
  // the answers of the questions asked.
  void executar(const std::string& empresa, const std::map<Pergunta, std::string>& respostas,
                const char* inicio = "", const char* fim = "") {
    // The test's own hold on the source is closed before its path is handed to the import. Tests
    // that run more than once call fonte.sql again afterwards, so closing does not end the use of
    // the source.
    fonte.fechar();
    person.answerPath(fonte.arquivo());
    // Answers are queued in the order in which the import asks: path, first day, last day,
    // company, then the yes or no questions. A refused run can leave answers in the queue, and a
    // test that runs again has to drop them with forgetAnswers or they would answer the wrong
    // questions of the next run.
    person.answerText(inicio);
    person.answerText(fim);
    person.answerText(empresa);
    // Goes through the enum by value, so exactly one answer is queued for each question.
    for (int p = ExcluirNotas; p <= ImportarTitulos; ++p) {
      auto it = respostas.find(static_cast<Pergunta>(p));
      // A question missing from the map is answered "N", so a test lists only what it wants done
      // and an empty map asks for nothing.
      person.answerText(it == respostas.end() ? "N" : it->second);
    }
    TImportacaoBrimsol::SequenciaImportacao();
  }
  // Adds up the rows company 1 has in the master data and title tables, so a test can compare the
  // company before and after a run with one number. Rows of other companies are not counted.
  std::int64_t linhasDaEmpresa() {
    // rdb$database is Firebird's one-row system table, which lets a select made only of subqueries
    // return a single row.
    return num("select (select count(*) from cliente where cdempresa=1) + (select count(*) from fornecedor where "
               "cdempresa=1) + (select count(*) from produto where cdempresa=1) + (select count(*) from unidade where "
               "cdempresa=1) + (select count(*) from condpagto where cdempresa=1) + (select count(*) from duplicata "
               "where cdempresa=1) + (select count(*) from autpagto where cdempresa=1) from rdb$database");
  }
  // GoogleTest builds a new fixture object for each test, so each one gets its own source, already
  // constructed when SetUp fills in the tables.
  FonteLegada fonte{"brimsol", FonteLegada::Acesso::ComoAEmpresa};
};

// One run over each kind of master data, with rows picked so that each rule shows: odd codes,
// missing names, unknown states and units, duplicates and zero weights.
TEST_F(Brimsol, CadastrosComAsRegrasDeCodigoParcelasContatosUnidadesEProdutos) {
  // The rows that should leave a trace stand beside rows that should not. The supplier code made
  // only of zeros has no usable number, so neither ZEROS nor its contact DO ZERO may appear in the
  // results below. The contacts are inserted out of order and between suppliers, so a match by
  // position instead of by code would show.
  fonte.sql(
      "insert into RAMOATIV values (4, 'VAREJO');"
      "insert into forpag (FP_CODIGO, FP_DESCR, FP_NP, FP_PARC1, FP_PARC2, FP_PARC3, FP_PARC4) values "
      "(' 07-A ', ' TRES VEZES ', 3, 30, 60, 90, 120);"
      "insert into forpag (FP_CODIGO, FP_DESCR, FP_NP, FP_PARC1) values ('8', 'ZERO', 0, 15);"
      "insert into forpag (FP_CODIGO, FP_DESCR, FP_NP, FP_PARC1, FP_PARC12) values ('9', 'VINTE', 20, 1, 12);"
      "insert into vendedor values (5, 'VENDEDOR', '(31)3333-4444', 'QQ', 'v@x', '001');"
      "insert into CLIENTES (COD_CLI, RAZAO, NOMEFAN, NOME_COMPLETO, CIDADE_IBGE, EST_CLI, PESSOA, INS_CLI, VENDEDOR, "
      "RAMO) values (10, 'ALFA LTDA', '', 'ALFA COMERCIO', '1234567', 'MG', 'J', '123', '5', 4);"
      "insert into CLIENTES (COD_CLI, NOMEFAN, PESSOA, INS_CLI, RAMO) values (11, 'BETA', 'J', '', 4);"
      "insert into CLIENTES (COD_CLI, NOMEFAN, PESSOA, INS_CLI, RAMO) values (12, 'GAMA', 'F', '999', 4);"
      "insert into FORNEC (COD_FOR, NOMEFAN, NOME_COMPLETO, NOME_FOR, TIPOPES, CIDADE_IBGE, INS_FOR, ativo) values "
      "('11.222.333/0001-81', '', ' FORNECEDOR COMPLETO ', 'FORNECEDOR SA', 'J', '3550308', '1', 'S');"
      "insert into FORNEC (COD_FOR, NOMEFAN, NOME_FOR, TIPOPES, CIDADE_IBGE, ativo) values "
      "('77', 'SETE', 'SETE', 'F', '1234567', 'N');"
      "insert into FORNEC (COD_FOR, NOMEFAN) values ('000000000000000', 'ZEROS');"
      "insert into CONTATOSFOR (CODFOR, codcont, NOMECONT, TELCONT) values "
      "('11.222.333/0001-81', 3, 'MARIA', '(11)98765-4321 ramal');"
      "insert into CONTATOSFOR (CODFOR, codcont, NOMECONT) values ('000000000000000', 4, 'DO ZERO');"
      "insert into CONTATOSFOR (CODFOR, codcont, NOMECONT) values ('77', 6, 'JOSE');"
      "insert into CONTATOSFOR (CODFOR, codcont, NOMECONT) values ('11.222.333/0001-81', 2, 'ANA');"
      "insert into UNIMED values ('CXA');"
      "insert into UNIMED values ('CXA');"
      "insert into UNIMED values ('UNQ');"
      "insert into PRODUTO (PRODUTO, PR_DESCR, COD_UNID, UMREF, PESO, INATIVO, tipo_prod, TRIBU_COD) values "
      "('P-1', 'LEVE', 'CXA', 'UNQ', 0, 'S', '2', '000');"
      "insert into PRODUTO (PRODUTO, PR_DESCR, COD_UNID, PESO, tipo_prod) values ('P-2', 'PESADO', 'ZZQ', 2.5, '4')");
  // UNQ already exists in the company with code 900. The import has to use this row rather than
  // add a second one, and the product's second unit has to point to it.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 900, 'UNQ')");
  executar("1", {{ImportarCadastros, "S"}});
  // ' 07-A ' keeps its digits and becomes 7. FP_NP limits the instalments: 3 takes 30, 60 and 90
  // and leaves out the filled 120. A count of 0 still gives one instalment, of 15 days. A count of
  // 20 is held to the 12 columns there are; the ones left null count as 0 days, hence a smallest
  // value of 0 and a largest of 12.
  EXPECT_EQ(linhas("select c.cdcondpagto, c.nmcondpagto, count(i.cditcondpagto), min(i.nudias), max(i.nudias) from "
                   "condpagto c join itcondpagto i on i.cdempresa=c.cdempresa and i.cdcondpagto=c.cdcondpagto "
                   "where c.cdempresa=1 group by 1, 2 order by 1"),
            "7:TRES VEZES:3:30:90 8:ZERO:1:15:15 9:VINTE:12:0:12");
  // The state QQ is unknown, so the representative is stored without a state instead of being
  // refused; the warning is checked at the end of the test.
  EXPECT_EQ(linhas("select cdrepresentante, nmrepresentante, coalesce(cduf, 0) from representante where cdempresa=1"),
            "5:VENDEDOR:0");
  // Customer 10 takes its name from NOME_COMPLETO, ahead of RAZAO, as its NOMEFAN is empty; 11 and
  // 12 fall back to NOMEFAN. cdindiedest is 1 only for the company type 'J' with a state
  // registration: 11 is 'J' without one and 12 has one but is 'F', so both get 3. The municipality
  // 1234567 is stored as it came.
  EXPECT_EQ(linhas("select cdcliente, nmcliente, coalesce(cdmunicipio, 0), coalesce(cdmunicipiocbrnc, 0), cdindiedest, "
                   "coalesce(cdrepresentante, 0) from cliente where cdempresa=1 order by 1"),
            "10:ALFA COMERCIO:1234567:1234567:1:5 11:BETA:0:0:3:0 12:GAMA:0:0:3:0");
  // Supplier codes keep their digits, so '11.222.333/0001-81' becomes 11222333000181. Unlike the
  // customer above, supplier 77 loses the municipality 1234567, while 3550308 is kept and gives
  // state 35. ativo 'S' is stored as status 1 and 'N' as 2. The complete name is trimmed and wins
  // over NOME_FOR.
  EXPECT_EQ(linhas("select cdfornecedor, nmfornecedor, coalesce(cdmunicipio, 0), coalesce(cduf, 0), cdstfornecedor, "
                   "cdindiedest from fornecedor where cdempresa=1 order by 1"),
            "77:SETE:0:0:2:3 11222333000181:FORNECEDOR COMPLETO:3550308:35:1:1");
  // Each supplier takes its own contacts, matched by the code as written.
  EXPECT_EQ(linhas("select cditcontfornecedor, cdfornecedor, nmitcontfornecedor from itcontfornecedor where "
                   "cdempresa=1 order by 1"),
            "2:11222333000181:ANA 3:11222333000181:MARIA 6:77:JOSE");
  // The source phone reads '(11)98765-4321 ramal'; the word after the number must not reach the
  // phone field.
  EXPECT_EQ(linhas("select nufone1 from itcontfornecedor where cdempresa=1 and cditcontfornecedor=3"),
            "(11)98765-4321");
  // The two CXA rows of the source both come in, since duplicates within the source are not
  // merged. UNQ stays at one row because the company had it before the run.
  EXPECT_EQ(linhas("select nmunidade, count(*) from unidade where cdempresa=1 and nmunidade in ('CXA', 'UNQ') group by 1 "
                   "order by 1"),
            "CXA:2 UNQ:1");
  // P-1 has weight 0 and gets 1 for both gross and net; P-2 keeps 2.5, shown with a decimal comma.
  // INATIVO 'S' turns into boativar N, and a null one leaves the product active. The unit ZZQ
  // exists nowhere, so P-2 has no unit but is still imported. Types '2' and '4' both give item
  // type 01, as in the table test at the top.
  EXPECT_EQ(linhas("select p.cdalternativo, p.psbruto, p.psliquido, p.boativar, p.cdtpitem, coalesce(u.nmunidade, '-'), "
                   "case when p.cdunidade2 = 900 then 'S' else 'N' end, p.cdgrupo, p.nunivel from produto p left join unidade u on "
                   "u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where p.cdempresa=1 order by 1"),
            "P-1:1:1:N:01:CXA:S:8:07 P-2:2,5:2,5:S:01:-:N:8:07");
  // Comparing the whole list also proves that nothing else was reported: the unknown unit ZZQ and
  // the skipped supplier raise no message.
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Estados não encontrados no cadastro (gravados sem estado):\nQQ"}));
}

// A customer naming a business line or a representative the company lacks
// (neither in the source nor already there) refuses the run, naming the
// customer; the business lines read before it are not written either.
TEST_F(Brimsol, ClienteDeRamoOuRepresentanteDesconhecidoRecusaTudo) {
  // Representative 6 exists, but in company 2. The second case therefore fails only if the lookup
  // is limited to the company being filled.
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) values (2, 6, 'DE OUTRA', 1)");
  // vendedor and ramo go into customer 11, the second of the two; erro is the message expected for
  // it.
  struct Caso {
    const char *vendedor, *ramo, *erro;
  };
  for (const Caso& c : {Caso{"5", "9", "O ramo de atividade 9 não está cadastrado."},
                        Caso{"6", "4", "O representante 6 não está cadastrado."}}) {
    SCOPED_TRACE(c.erro);
    person.forgetAnswers();  // the questions the refused run left unasked
    // The source keeps its rows from one case to the next, so they are deleted first. Customer 10
    // is valid in both cases and gives the run something to undo. RAMO is an integer column, so
    // c.ramo is added without quotes, while c.vendedor goes inside them.
    fonte.sql(std::string("delete from RAMOATIV; delete from vendedor; delete from CLIENTES;"
                          "insert into RAMOATIV values (4, 'VAREJO');"
                          "insert into vendedor (VENDEDOR, NOMEVEN) values (5, 'VENDEDOR');"
                          "insert into CLIENTES (COD_CLI, NOMEFAN, PESSOA, VENDEDOR, RAMO) values (10, 'ALFA', 'F', '5', 4);"
                          "insert into CLIENTES (COD_CLI, NOMEFAN, PESSOA, VENDEDOR, RAMO) values (11, 'BETA', 'F', '") +
              c.vendedor + "', " + c.ramo + ")");
    try {
      executar("1", {{ImportarCadastros, "S"}});
      // Reached only when the run did not throw. ADD_FAILURE records the failure without leaving
      // the test, so the row count below is still checked.
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.erro), std::string::npos) << m;
      EXPECT_NE(m.find("Cliente 11"), std::string::npos) << m;
    }
    // VAREJO and customer 10 are both valid, so a sum above zero would mean the refusal left part
    // of the run behind.
    EXPECT_EQ(num("select (select count(*) from rmatividade where cdempresa=1) + (select count(*) from cliente where "
                  "cdempresa=1) from rdb$database"),
              0);
  }
}

// The supplier code the installation names is left out with its contacts;
// a neighbouring code is not.
TEST_F(Brimsol, OFornecedorQueAInstalacaoExcluiFicaDeForaComSeusContatos) {
  platform::os::SettingsStore loja(orvane::persistence::kInstallationScope);
  // The excluded code is written as the source has it, with its leading zeros, not as the number
  // 99.
  loja.setValue(orvane::persistence::kInstallationKey, orvane::import::brimsol::kSettingFornecedorExcluido,
                "000000000000099");
  fonte.sql(
      "insert into FORNEC (COD_FOR, NOMEFAN, NOME_FOR, TIPOPES, ativo) values "
      "('000000000000099', 'DA CASA', 'DA CASA', 'J', 'S');"
      "insert into FORNEC (COD_FOR, NOMEFAN, NOME_FOR, TIPOPES, ativo) values "
      "('000000000000098', 'VIZINHO', 'VIZINHO', 'J', 'S');"
      "insert into CONTATOSFOR (CODFOR, codcont, NOMECONT) values ('000000000000099', 4, 'DA CASA');"
      "insert into CONTATOSFOR (CODFOR, codcont, NOMECONT) values ('000000000000098', 5, 'DO VIZINHO')");
  executar("1", {{ImportarCadastros, "S"}});
  // The setting is removed so that it does not follow into other tests that read the same store.
  loja.remove(orvane::persistence::kInstallationKey, orvane::import::brimsol::kSettingFornecedorExcluido);
  // Supplier '000000000000098' is stored as the number 98, so the leading zeros are gone from the
  // result.
  EXPECT_EQ(linhas("select cdfornecedor, nmfornecedor from fornecedor where cdempresa=1"), "98:VIZINHO");
  EXPECT_EQ(linhas("select cditcontfornecedor, cdfornecedor from itcontfornecedor where cdempresa=1"), "5:98");
}

// Payables and receivables of the typed company that are still open, with their links to a receipt
// or an invoice already in the company. Paid titles and those of other companies are in the source
// to show that they stay out.
TEST_F(Brimsol, TitulosEmAbertoDaEmpresaDigitadaComReceitaEFaturaLigadas) {
  // The customer's code is the digits of its CNPJ. The source writes it once with punctuation and
  // once without, and both forms have to find this row.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 11222333000181, 'CLIENTE CNPJ')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  // Receipt 500 agrees with payable P1 in supplier 40, model 55, series 1 and number 1234, the
  // fields that APAGAR repeats for the link.
  exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie, nuentrada) "
       "values (1, 500, 1, 40, '55', '1', '1234')");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 600, 1234)");
  // PAGO has a payment date and RECEBIDA a receipt date, so neither is open. The payable OUTRA
  // belongs to '001'. The receivable OUTRA belongs to '0002', which equals 2 as a number but not
  // as the three-character text '002'.
  fonte.sql(
      "insert into APAGAR (empresa, COD_DOC, nf_entrada, COD_FOR, modelo, serie, DTVENC_ORIGINAL, VECTO, APAGAR, "
      "VL_PAGO) values ('002', 'P1', '1234', '40', '55', '1', null, '2030-01-10', 100, 0);"
      "insert into APAGAR (empresa, COD_DOC, nf_entrada, COD_FOR, modelo, serie, DTVENC_ORIGINAL, VECTO, APAGAR, "
      "VL_PAGO) values ('002', 'P2', 'NF99', '40', '55', '1', '2020-01-05', '2020-02-05', 50, 20);"
      "insert into APAGAR (empresa, COD_DOC, COD_FOR, VECTO, APAGAR, PGTODT) values "
      "('002', 'PAGO', '40', '2020-01-10', 10, '2020-01-10');"
      "insert into APAGAR (empresa, COD_DOC, COD_FOR, VECTO, APAGAR) values ('001', 'OUTRA', '40', '2020-01-10', 10);"
      "insert into ARECEB (empresa, pedido, CLI_DUP, VL_DUPLIC, VL_PAGO, DT_VEN, PED_DUP) values "
      "('002', '1234', '11.222.333/0001-81', 100, 30, '2030-03-01', 'R1');"
      "insert into ARECEB (empresa, pedido, CLI_DUP, VL_DUPLIC, DT_VEN, PED_DUP) values "
      "('002', '', '11222333000181', 40, '2030-03-01', 'R2');"
      "insert into ARECEB (empresa, CLI_DUP, VL_DUPLIC, DT_VEN, DT_REC, PED_DUP) values "
      "('002', '11222333000181', 40, '2030-03-01', '2030-03-01', 'RECEBIDA');"
      "insert into ARECEB (empresa, CLI_DUP, VL_DUPLIC, DT_VEN, PED_DUP) values ('0002', '11222333000181', 40, "
      "'2030-03-01', 'OUTRA')");
  // The typed "2" has to find the rows stored as '002'.
  executar("2", {{ImportarTitulos, "S"}});
  // P1 has no original due date, so dtvencimento falls back to VECTO and both dates are
  // 10/01/2030. P2 has both: the original becomes dtvencimento and VECTO the extended date. Its
  // balance is 50 - 20 = 30, with 20 settled. 'NF99' matches no receipt, so P2 comes in without a
  // link rather than being refused.
  EXPECT_EQ(linhas("select nuautpagto, coalesce(cdentrada, 0), dtvencimento, dtprorrogacao, vlautpagto, vlsaldo, "
                   "vlbaixa from autpagto where cdempresa=1 order by 1"),
            "P1:500:10/01/2030:10/01/2030:100:100:0 P2:0:05/01/2020:05/02/2020:50:30:20");
  // R1 is linked to invoice 600 because its pedido '1234' equals nusaida, and its balance is 100 -
  // 30 = 70 with status 4 for the part payment. R2 has an empty pedido and nothing paid, so it has
  // no invoice, the full balance of 40 and status 1.
  EXPECT_EQ(linhas("select nuduplicata, coalesce(cdsaida, 0), cdcliente, vlduplicata, vlsaldo, cdstduplicata from "
                   "duplicata where cdempresa=1 order by 1"),
            "R1:600:11222333000181:100:70:4 R2:0:11222333000181:40:40:1");
}

// A customer code without digits, or a supplier or customer the company does
// not have, refuses the whole run, naming the title it was reading; the
// payables read before it are not written either.
TEST_F(Brimsol, TituloComCodigoSemDigitosOuDesconhecidoRecusaTudo) {
  // Supplier 40 and customer 77 are the only parties inserted here; the codes 41, 78 and ABC in
  // the cases below are left unknown on purpose.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 77, 'CLIENTE')");
  struct Caso {
    // receber is the customer code of R1 and fornecedor the supplier code of P2; onde is the place
    // the message has to name. A receivable is named by its customer code as written, a payable by
    // its document.
    const char *receber, *fornecedor, *erro, *onde;
  };
  // The first two cases have good payables and a bad receivable, so they show payables being
  // undone by a later table. The third fails at P2, after P1 of the same table was accepted.
  for (const Caso& c : {Caso{"ABC", "40", "'ABC' não é um código válido.", "Contas a Receber - ABC"},
                        Caso{"78", "40", "O cliente 78 não está cadastrado.", "Contas a Receber - 78"},
                        Caso{"77", "41", "O fornecedor 41 não está cadastrado.", "Contas a Pagar - P2"}}) {
    SCOPED_TRACE(c.erro);
    // The titles are the last question asked, so a refusal here leaves no answer queued and the
    // loop does not need forgetAnswers. The rows of the previous case do have to be deleted.
    fonte.sql(
        "delete from APAGAR; delete from ARECEB;"
        "insert into APAGAR (empresa, COD_DOC, COD_FOR, VECTO, APAGAR) values ('002', 'P1', '40', '2030-01-10', 100);"
        "insert into APAGAR (empresa, COD_DOC, COD_FOR, VECTO, APAGAR) values ('002', 'P2', '" +
        std::string(c.fornecedor) +
        "', '2030-01-10', 100);"
        "insert into ARECEB (empresa, CLI_DUP, VL_DUPLIC, DT_VEN, PED_DUP) values ('002', '" +
        c.receber + "', 40, '2030-03-01', 'R1')");
    try {
      executar("2", {{ImportarTitulos, "S"}});
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.erro), std::string::npos) << m;
      EXPECT_NE(m.find(c.onde), std::string::npos) << m;
      EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
    }
    // P1 is valid in every case; a count of zero shows that it was taken back with the rest.
    EXPECT_EQ(num("select (select count(*) from autpagto where cdempresa=1) + (select count(*) from duplicata where "
                  "cdempresa=1) from rdb$database"),
              0);
  }
}

// An open title the source says was paid beyond its value is a damaged
// source: the run is refused naming the title, and no title stays.
TEST_F(Brimsol, TituloPagoAlemDoValorRecusaTudoNomeandoOTitulo) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 77, 'CLIENTE')");
  struct Caso {
    // The paid amounts are SQL number literals, placed without quotes, so they use a decimal
    // point. The messages show the same amounts with a comma and two decimals.
    const char *pagoP2, *pagoR1, *erro, *onde;
  };
  // One case per table. 150 against 100 is far over, while 40.01 against 40 is over by one cent,
  // so no tolerance is allowed.
  for (const Caso& c : {Caso{"150", "0", "O valor pago 150,00 do título P2 é maior do que o seu valor 100,00.",
                             "Contas a Pagar - P2"},
                        Caso{"0", "40.01", "O valor pago 40,01 do título R1 é maior do que o seu valor 40,00.",
                             "Contas a Receber - 77"}}) {
    SCOPED_TRACE(c.erro);
    // P1 is paid in full, 100 of 100, yet has no payment date, so it still counts as open. The run
    // has to pass over it and stop at P2 or R1: a paid amount equal to the value is accepted, and
    // only a larger one is refused.
    fonte.sql(
        "delete from APAGAR; delete from ARECEB;"
        "insert into APAGAR (empresa, COD_DOC, COD_FOR, VECTO, APAGAR, VL_PAGO) values ('002', 'P1', '40', "
        "'2030-01-10', 100, 100);"
        "insert into APAGAR (empresa, COD_DOC, COD_FOR, VECTO, APAGAR, VL_PAGO) values ('002', 'P2', '40', "
        "'2030-01-10', 100, " + std::string(c.pagoP2) + ");"
        "insert into ARECEB (empresa, CLI_DUP, VL_DUPLIC, VL_PAGO, DT_VEN, PED_DUP) values ('002', '77', 40, " +
        c.pagoR1 + ", '2030-03-01', 'R1')");
    try {
      executar("2", {{ImportarTitulos, "S"}});
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.erro), std::string::npos) << m;
      EXPECT_NE(m.find(c.onde), std::string::npos) << m;
      EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
    }
    // baixa is counted too, so a settlement left behind without its title would also show.
    EXPECT_EQ(num("select (select count(*) from autpagto where cdempresa=1) + (select count(*) from duplicata where "
                  "cdempresa=1) + (select count(*) from baixa where cdempresa=1) from rdb$database"),
              0);
  }
}

// Runs that must change nothing come first, then the one that deletes, so the same rows serve for
// both halves of the test.
TEST_F(Brimsol, SoOSMaiusculoApagaEApagarTocaSoAEmpresa) {
  // Company 2 gets the same customer and title as company 1. A delete that forgot to filter by
  // company would remove them as well.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  for (int e : {1, 2}) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (:e, 99, 'ANTIGO')", {{"e", e}});
    // The title code is 9000 plus the company, 9001 and 9002, so the two rows differ in code while
    // sharing the number 'D' that the last check searches for.
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata, vlsaldo) values "
         "(:e, 9000 + :e, 'D', 99, 1, 1)",
         {{"e", e}});
  }
  // Taken after the rows are inserted, so it holds customer 99 and its title in company 1.
  const std::int64_t antes = linhasDaEmpresa();
  // All "N", a lower-case "s" and a cancelled period change nothing.
  person.clear();
  executar("1", {});
  // The company number's box starts with "1", each question's with "N".
  ASSERT_GE(person.textDefaults().size(), 11u);
  // The last eleven defaults are the company number and the ten questions; those of the period
  // come earlier and are not compared. The ASSERT before this stops the test when there are fewer,
  // as end() - 11 would then point before the start of the vector.
  EXPECT_EQ(std::vector<std::string>(person.textDefaults().end() - 11, person.textDefaults().end()),
            (std::vector<std::string>{"1", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N"}));
  executar("1", {{ExcluirTitulos, "s"}, {ExcluirCadastros, "s"}});
  // These steps are written out instead of calling executar because just the path is queued. With
  // no answer for the period, the run ends as cancelled, without an exception.
  fonte.fechar();
  person.answerPath(fonte.arquivo());
  TImportacaoBrimsol::SequenciaImportacao();
  person.forgetAnswers();
  EXPECT_EQ(linhasDaEmpresa(), antes);
  // The titles are deleted under an earlier question than the master data, so the title that names
  // customer 99 is gone before the customer is.
  executar("1", {{ExcluirTitulos, "S"}, {ExcluirCadastros, "S"}});
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa=1"), 0);
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1"), 0);
  // One row from each select, both of company 2: its customer and its title survived.
  EXPECT_EQ(linhas("select cdempresa from cliente where cdcliente=99 union all select cdempresa from duplicata "
                   "where nuduplicata='D'"),
            "2 2");
}

// "Excluir Nota Fiscal e Compra" takes back what the company's invoices and
// receipts moved, as their own deletions do: the stock of a sale (out 2) and
// of a purchase (in 4) goes back, and their stock moves go with them.
TEST_F(Brimsol, ExcluirNotasECompraDevolveOEstoqueQueMoveram) {
  // Both modules' lists keep a pointer to this local object. It has to live until the run is over,
  // and the pointers have to be dropped before the test returns.
  masterdata::TcfopList cfops;
  cfops.Ler("", false);
  receipts::listasCompra().cfop = &cfops;
  invoicing::sessionLists().cfop = &cfops;
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 50, 'CHAPA', 1)");
  // The starting stock is set after the product is inserted and before any document exists, so the
  // later figures can be traced from 98.
  testkit::comMarcaDeEstoque(persistence::session().confire(),
                             "update produto set qtestoque=98, qtdisponivel=98 where cdempresa=1 and cdproduto=50");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, dtemissao, dtsaida, dtentrada) values "
       "(1, 1, '1', 1, '2026-03-10', '2026-03-10', '2026-03-10')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem) values "
       "(1, 11, 1, 50, '50', 1102, 4)");
  exec("insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao, dtsaida) values "
       "(1, 1, 1, 'S', '2026-03-11', '2026-03-11')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem) values "
       "(1, 31, 1, 50, '50', 5102, 2)");
  // The move is tied to sale item 31 through cditsaida, the link that makes it part of what the
  // invoice moved.
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cditsaida) values (1, 1, 1, '2026-03-11', 31)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, cddigitado, qtitem) values "
       "(1, 41, 1, 50, '50', 1)");
  // 98 - 1 = 97: of the rows inserted, only the stock move of 1 changed the stock. The sale of 2
  // and the purchase of 4 were stored without moving it.
  EXPECT_EQ(num("select qtestoque from produto where cdempresa=1 and cdproduto=50"), 97);
  executar("1", {{ExcluirNotas, "S"}});
  // Fresh lists replace the ones that point to cfops, which is destroyed at the end of this test;
  // otherwise later code would follow a dangling pointer.
  receipts::listasCompra() = receipts::ListasCompra();
  invoicing::sessionLists() = invoicing::SessionLists();
  // The sale gives back 2, the purchase takes out its 4 and the deleted move returns its 1, so 97
  // becomes 96. The sum is left written out to show each part.
  EXPECT_EQ(num("select qtestoque from produto where cdempresa=1 and cdproduto=50"), 97 + 2 - 4 + 1);
  EXPECT_EQ(num("select (select count(*) from saida where cdempresa=1) + (select count(*) from itsaida where "
                "cdempresa=1) + (select count(*) from entrada where cdempresa=1) + (select count(*) from itentrada "
                "where cdempresa=1) + (select count(*) from movto where cdempresa=1) from rdb$database"),
            0);
}

// Sales and purchase orders in one run. Order 73 has status 1 and order 74 belongs to company
// '002', so both have to stay out along with their items.
TEST_F(Brimsol, PedidosEOrdensDeCompraEmAbertoComItensDaEmpresaDigitada) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 50, 'CONHECIDO', 'P-1')");
  // Items refer to their order by company and number. Product P-1 is known, while SUMIU and NOVO-9
  // are not; only NOVO-9 comes with the product's own data on its row.
  fonte.sql(
      "insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI, PC_OBS1, PC_OBS2, PC_OBS3, MG_CIF_FOB) values "
      "('001', 0, '71', '10', 'UM', '', 'TRES', '7');"
      "insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI, PC_OBS1, PC_OBS2, PC_OBS3) values "
      "('001', 0, '72', '10', 'A', 'B', 'C');"
      "insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('001', 1, '73', '10');"
      "insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('002', 0, '74', '10');"
      "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('001', '71', 1, 'P-1', 2, "
      "7101);"
      "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('001', '71', 2, 'SUMIU', "
      "3, 7102);"
      "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('001', '73', 1, 'P-1', 9, "
      "7301);"
      "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('002', '74', 1, 'P-1', 9, "
      "7401);"
      "insert into PEDCOMP (EMPRESA, PC_STATUS, PC_NRPED, PC_FOR, TIPO_FRETE) values ('001', 0, '81', '40', 'FOB');"
      "insert into PEDCOMP (EMPRESA, PC_STATUS, PC_NRPED, PC_FOR, TIPO_FRETE) values ('001', 0, '82', '40', '');"
      "insert into ITEMCOMP (empresa, PEDIDO, NR_ITEM, PEDPROD, QT_VEND, COD_PRODUTO, NOM_PRODUTO, CLASS_FISCAL, "
      "COD_SITTRIBUTARIAICMS, ID_ITEMCOMP) values ('001', '81', 1, 'NOVO-9', 4, 'NOVO-9', 'CRIADO', '8471.30.12', "
      "'060', 8101);"
      "insert into ITEMCOMP (empresa, PEDIDO, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMCOMP) values ('001', '82', 1, 'P-1', "
      "5, 8201)");
  executar("1", {{ImportarPedidos, "S"}, {ImportarOrdens, "S"}});
  // The freight code '7' is not in the table, so order 71 has none stored and shows '-'; order 72
  // has a null code and gets 9. The notes are joined with a carriage return and empty ones are
  // skipped, so 'UM', '' and 'TRES' leave no blank line between them.
  EXPECT_EQ(linhas("select cdpedido, coalesce(cdtpfrete, '-'), dsobservacao from pedido where cdempresa=1 order by 1"),
            "71:-:UM\rTRES 72:9:A\rB\rC");
  // Items keep the legacy item identifiers as their codes.
  EXPECT_EQ(linhas("select cditpedido, cdpedido, coalesce(cdproduto, 0), cddigitado, qtitem from itpedido where "
                   "cdempresa=1 order by 1"),
            "7101:71:50:P-1:2 7102:71:0:SUMIU:3");
  // The purchase items, too, keep their legacy identifiers, each under its own order.
  EXPECT_EQ(linhas("select cditordcompra, cdordcompra from itordcompra where cdempresa=1 order by 1"),
            "8101:81 8201:82");
  // FOB is stored as 1 and an empty freight type as 9, matching the purchase order table tested at
  // the top.
  EXPECT_EQ(linhas("select cdordcompra, cdtpfrete from ordcompra where cdempresa=1 order by 1"), "81:1 82:9");
  // NOVO-9 is created from the item's own columns: '8471.30.12' keeps its digits as 84713012 and
  // '060' becomes 60. The new product gets a generated code, so the test checks that it is above
  // 300000 instead of naming it. P-1 is found as product 50, and its empty tax fields stay empty.
  // A sales item has no such columns, which is why SUMIU above stays without a product.
  EXPECT_EQ(linhas("select i.cdordcompra, case when i.cdproduto > 300000 then 'NOVO' else i.cdproduto end, "
                   "p.cdalternativo, p.nmproduto, p.nuclfiscal, p.nusticms from itordcompra i join produto p on "
                   "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where i.cdempresa=1 order by 1"),
            "81:NOVO:NOVO-9:CRIADO:84713012:60 82:50:P-1:CONHECIDO::");
}

// A source order with the code of one already in the company must not replace it or touch its
// items.
TEST_F(Brimsol, PedidoQueJaExisteNaoPerdeOsItens) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 71, '71')");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem) values (1, 5000, 71, 8)");
  fonte.sql("insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('001', 0, '71', '10');"
            "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('001', '71', 1, 'X', 2, "
            "9001)");
  // The customer exists here, so the clash over order 71 is what remains to refuse the run.
  EXPECT_THROW(executar("1", {{ImportarPedidos, "S"}}), std::exception);
  // The old item 5000 still has its quantity of 8 and the source's 9001 is not beside it.
  EXPECT_EQ(linhas("select cditpedido, qtitem from itpedido where cdempresa=1 and cdpedido=71"), "5000:8");
}

// The open orders brought in hold their open quantities of the products, as
// typed orders do; the orders the run deletes give back what they held.
TEST_F(Brimsol, PedidosEmAbertoRetemOsProdutosEOsExcluidosDevolvem) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 50, 'CONHECIDO', 'P-1')");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido) values (1, 60, '60', 1)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, cdstitpedido) values "
       "(1, 6001, 60, 50, 4, 0, 1)");
  // Inserting the rows of order 60 holds nothing by itself, so the test books the 4 open units of
  // product 50 with the procedure.
  exec("execute procedure estoque_compromisso (1, 50, 4, 0)");
  fonte.sql("insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('001', 0, '71', '10');"
            "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, QT_BAIXADA, ID_ITEMPED) values "
            "('001', '71', 1, 'P-1', 5, 2, 7101);"
            "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('001', '71', 2, "
            "'SUMIU', 3, 7102)");
  // Reads the product again at each call, so one lambda serves for the state after every run.
  auto quantidades = [&] {
    return linhas("select qtpedido, qtdisponivel, coalesce(qttransporte, 0) from produto where cdempresa=1 and "
                  "cdproduto=50");
  };
  // The product has no stock, so holding 4 leaves -4 available. The available quantity may go
  // below zero.
  EXPECT_EQ(quantidades(), "4:-4:0");
  executar("1", {{ImportarPedidos, "S"}});
  // The item of order 71 asks for 5 and has 2 delivered, so it holds 3, and 4 + 3 = 7. The SUMIU
  // item has no product and adds nothing.
  EXPECT_EQ(quantidades(), "7:-7:0");
  // Deleting comes before importing in the same run. It gives back all 7, the typed order's 4
  // included, and clears the way for order 71, which would otherwise clash with itself. The new
  // import then holds 3 again.
  executar("1", {{ExcluirPedidos, "S"}, {ImportarPedidos, "S"}});
  EXPECT_EQ(quantidades(), "3:-3:0");
  // With no import after it, the deletion has to bring both quantities back to exactly zero.
  executar("1", {{ExcluirPedidos, "S"}});
  EXPECT_EQ(quantidades(), "0:0:0");
}

// An order of a customer, or a purchase order of a supplier, the company does
// not have refuses the whole run, naming the order; the orders before it are
// not written either.
TEST_F(Brimsol, PedidoOuOrdemDeCompraDeParteDesconhecidaRecusaTudo) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  struct Caso {
    // Here fonte is the SQL of the bad row, not the fixture's source of the same name; it is
    // reached as c.fonte.
    const char *fonte, *erro, *onde;
  };
  // The second case fails under a later question than the one that brought in sales order 71. Its
  // zero count therefore shows that the whole run is undone, not just the step that failed.
  for (const Caso& c : {Caso{"insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('001', 0, '72', '11')",
                             "O cliente 11 não está cadastrado.", "Pedido - 72"},
                        Caso{"insert into PEDCOMP (EMPRESA, PC_STATUS, PC_NRPED, PC_FOR) values ('001', 0, '82', '41')",
                             "O fornecedor 41 não está cadastrado.", "ordcompra - 82"}}) {
    SCOPED_TRACE(c.erro);
    // Orders 71 and 81 are valid in both cases and are inserted first; the case then adds its bad
    // row.
    fonte.sql("delete from PEDVEN; delete from PEDCOMP;"
              "insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('001', 0, '71', '10');"
              "insert into PEDCOMP (EMPRESA, PC_STATUS, PC_NRPED, PC_FOR) values ('001', 0, '81', '40')");
    fonte.sql(c.fonte);
    // A refusal at the orders leaves the later questions unasked, and their answers would be taken
    // by the next run.
    person.forgetAnswers();
    try {
      executar("1", {{ImportarPedidos, "S"}, {ImportarOrdens, "S"}});
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.erro), std::string::npos) << m;
      EXPECT_NE(m.find(c.onde), std::string::npos) << m;
    }
    EXPECT_EQ(num("select (select count(*) from pedido where cdempresa=1) + (select count(*) from ordcompra where "
                  "cdempresa=1) from rdb$database"),
              0);
  }
}

// An order item without its legacy identifier refuses the whole run, naming it.
TEST_F(Brimsol, ItemDePedidoSemIdentificadorRecusaTudo) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  // The first item has its identifier and the second does not. As the identifier becomes the
  // item's code, there is nothing to store the second one under.
  fonte.sql("insert into PEDVEN (EMPRESA, PC_STATUS, PC_NRPED, PC_CLI) values ('001', 0, '75', '10');"
            "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND, ID_ITEMPED) values ('001', '75', 1, 'X', "
            "2, 7501);"
            "insert into ITEMPED (empresa, pedido, NR_ITEM, PEDPROD, QT_VEND) values ('001', '75', 2, 'Y', 1)");
  try {
    executar("1", {{ImportarPedidos, "S"}});
    ADD_FAILURE() << "imported";
  } catch (const std::exception& e) {
    // The message gives the legacy column's name, which is what someone has to look up in the
    // source.
    EXPECT_NE(std::string(e.what()).find("Campo ID_ITEMPED vazio."), std::string::npos) << e.what();
  }
  // The order and its first item were readable, and neither may stay.
  EXPECT_EQ(num("select (select count(*) from pedido where cdempresa=1) + (select count(*) from itpedido where "
                "cdempresa=1) from rdb$database"),
            0);
}

// Receipts and invoices of one company and one period, with rows just inside and just outside each
// limit.
TEST_F(Brimsol, NotasECompraDoPeriodoComXmlChaveReferenciadaESituacaoPeloProtocolo) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 50, 'CONHECIDO', 'P-1')");
  // 700 is dated on the last day of the period and 1300 on the first, and both count. 701 is one
  // day late, 1302 one day early (29 February in a leap year), and 702 belongs to company 1.
  // Document 900 is in the receipts table but has a customer, TIPO 'C', and no CONTROLE.
  fonte.sql(
      "insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO, PESOLIQ, PESOBRU, XML) "
      "values (2, '2024-03-31', 700, 1234, '1', 'F', '40', '1', 10, 12, '<nfeProc>um</nfeProc>');"
      "insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO) values "
      "(2, '2024-04-01', 701, 1235, '1', 'F', '40', '55');"
      "insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO) values "
      "(1, '2024-03-10', 702, 1236, '1', 'F', '40', '55');"
      "insert into LIVROENT (EMPRESA, desc_status_nfe, DT_ENTR, NOTA, SERIE, TIPO, FORCLI, MODELO, "
      "CHAVE_NFE_REFERENCIADA) values (2, 'Autorizado o uso da NF-e', '2024-03-15', 900, '1', 'C', '10', '55', "
      "'31240311222333000181550010000012341000012345');"
      "insert into ITEMENT (NRNOTA, FORCLI, empresa, modelo, serie, NF_PROD, QTD_ITEM, tribu_cod) values "
      "('1234', '40', '2', '1', '1', 'P-1', 3, '000');"
      "insert into ITEMENT (NRNOTA, FORCLI, empresa, modelo, serie, NF_PROD, QTD_ITEM, tribu_cod) values "
      "('1234', '40', '2', '1', '1', 'SUMIU', 4, '060');"
      "insert into ITEMENT (NRNOTA, FORCLI, empresa, modelo, serie, NF_PROD, QTD_ITEM) values "
      "('900', '10', '2', '55', '1', 'P-1', 5);"
      "insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA, CIF_FOB, MODELO) values "
      "('002', '2024-03-01', '1300', 'C', '10', '10', '1');"
      "insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA, CIF_FOB, PROTOCOLO_CANCELAMENTO) values "
      "('002', '2024-03-02', '1301', 'C', '10', '1', '135240000099999');"
      "insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA) values "
      "('002', '2024-02-29', '1302', 'C', '10');"
      "insert into ITEMNOTA (empresa, NRNOTA, NF_PROD, QTD_ITEM, COD_PRODUTO, NOM_PRODUTO, TRIBU_COD) values "
      "('002', '1300', 'NOVO-1', 6, 'NOVO-1', 'CRIADO NA NOTA', '000');"
      "insert into ITEMNOTA (empresa, NRNOTA, NF_PROD, QTD_ITEM) values ('002', '1301', 'P-1', 1)");
  // The period is typed as day/month/year, while the source rows use SQL dates. Both ends are
  // included.
  executar("2", {{ImportarNotas, "S"}}, "01/03/2024", "31/03/2024");
  // The receipt takes CONTROLE as its code and pads model '1' to '01'. Document 900 is absent
  // here, as it goes to the invoices.
  EXPECT_EQ(linhas("select cdentrada, nuentrada, cdfornecedor, nudocfiscalicms, psliquido, psbruto from entrada "
                   "where cdempresa=1 order by 1"),
            "700:1234:40:01:10:12");
  // Tax code '000' is shortened to 00 and marked as recovering ICMS. '060' becomes 60 and the mark
  // is an empty string, not null, or '-' would show. The unknown product SUMIU stays on the
  // receipt under its typed code.
  EXPECT_EQ(linhas("select coalesce(cdproduto, 0), cddigitado, nusticms, coalesce(borecuperaicms, '-') from itentrada "
                   "where cdempresa=1 and cdentrada=700 order by 2"),
            "50:P-1:00:S 0:SUMIU:60:");
  EXPECT_EQ(txt("select dsxml from entradaxml where cdempresa=1 and cdentrada=700"), "<nfeProc>um</nfeProc>");
  // Document 900 is stored as an invoice of entry, 'E', for customer 10. Freight '10' of 1300
  // becomes 9. 1301 has a cancellation protocol and so gets situation 02. Model '1' is kept as it
  // is here, not padded as on the receipt.
  EXPECT_EQ(linhas("select nusaida, tpentsai, coalesce(cdtpfrete, '-'), nustdocumento, nudocfiscalicms, "
                   "coalesce(cdcliente, 0) from saida where cdempresa=1 order by 1"),
            "900:E:9:00:55:10 1300:S:9:00:1:10 1301:S:1:02::10");
  // 1300 creates its product from the item's columns, and 6 units weigh 6. Product 50 has no
  // weight, so the 5 units on 900 weigh 0. The cancelled invoice 1301 has an item in the source
  // but none here: it comes in without items.
  EXPECT_EQ(linhas("select s.nusaida, case when i.cdproduto > 300000 then 'NOVO' else i.cdproduto end, i.psbruto, "
                   "i.psliquido from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
                   "i.cdempresa=1 order by 1"),
            "900:50:0:0 1300:NOVO:6:6");
  // Only document 900 names another document's key, and the row has to hang on the invoice that
  // was created for it.
  EXPECT_EQ(linhas("select s.nusaida, r.nuchavenfe from saidareferenciada r join saida s on s.cdempresa=r.cdempresa "
                   "and s.cdsaida=r.cdsaida where r.cdempresa=1"),
            "900:31240311222333000181550010000012341000012345");
}

// The counterpart for invoices of the test on orders that already exist: what the company has
// under the same code stays.
TEST_F(Brimsol, NotaQueJaExisteNaoPerdeOsItens) {
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 1300, 1300)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, qtitem) values (1, 8000, 1300, 8)");
  fonte.sql("insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA) values "
            "('001', '2024-03-01', '1300', 'C', '10');"
            "insert into ITEMNOTA (empresa, NRNOTA, NF_PROD, QTD_ITEM) values ('001', '1300', 'P-1', 1)");
  EXPECT_THROW(executar("1", {{ImportarNotas, "S"}}, "01/03/2024", "31/03/2024"), std::exception);
  // Item 8000 with its quantity of 8 has to be the only item of the invoice, so neither a deletion
  // nor an addition goes unnoticed.
  EXPECT_EQ(linhas("select cditsaida, qtitem from itsaida where cdempresa=1 and cdsaida=1300"), "8000:8");
}

// A source that does not fit what the run reads refuses the run whole: the
// master data it was told to delete first is still there, and the message
// names the table and row where it stood.
TEST_F(Brimsol, UmaFonteQueNaoServeNoMeioDeixaAEmpresaComoEstava) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 99, 'ANTIGO')");
  // The customer and the unit are readable and come before the products, so the run is well under
  // way when it reaches the missing column. The table is altered before the product row goes in,
  // and that row is needed for the column to be read at all.
  fonte.sql("insert into CLIENTES (COD_CLI, RAZAO, NOMEFAN, PESSOA) values (5, 'NOVO LTDA', 'NOVO', 'J');"
            "insert into UNIMED values ('CXA');"
            "alter table PRODUTO drop PESO;"
            "insert into PRODUTO (PRODUTO, PR_DESCR, COD_UNID) values ('P1', 'PRODUTO', 'CXA')");
  try {
    executar("1", {{ExcluirCadastros, "S"}, {ImportarCadastros, "S"}});
    ADD_FAILURE() << "imported from a product table without its weight";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    // The missing column is named as well as the place, since a row number alone would not tell
    // what is wrong with the table.
    EXPECT_NE(m.find("'PESO'"), std::string::npos) << m;
    EXPECT_NE(m.find("Importação interrompida em Registro 1 de 1 - Produto; nada foi gravado."), std::string::npos)
        << m;
  }
  person.forgetAnswers();
  // The old customer 99 is back and the new customer 5 is not there: the deletion and the import
  // were undone together.
  EXPECT_EQ(linhas("select cdcliente, nmcliente from cliente where cdempresa=1"), "99:ANTIGO");
  EXPECT_EQ(num("select count(*) from unidade where cdempresa=1 and nmunidade='CXA'"), 0);
}

// A payment-term code with more digits than a code holds refuses the run
// instead of wrapping into another term.
TEST_F(Brimsol, CondicaoComCodigoLongoDemaisRecusaTudo) {
  // 4294967297 is 2^32 + 1, so cut to 32 bits it would become 1, the code of the term inserted
  // just before it.
  fonte.sql("insert into forpag (FP_CODIGO, FP_DESCR, FP_NP, FP_PARC1) values ('1', 'UMA', 1, 30);"
            "insert into forpag (FP_CODIGO, FP_DESCR, FP_NP, FP_PARC1) values ('4294967297', 'LONGA', 1, 30)");
  try {
    executar("1", {{ImportarCadastros, "S"}});
    ADD_FAILURE() << "imported";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("'4294967297' não é um código válido."), std::string::npos) << m;
    EXPECT_NE(m.find("nada foi gravado"), std::string::npos) << m;
  }
  // The valid term 1 is not kept either.
  EXPECT_EQ(num("select count(*) from condpagto where cdempresa=1"), 0);
}

// A fiscal document without its legacy code or with a party code without
// digits refuses the run whole, named by the place it stood.
TEST_F(Brimsol, DocumentoSemCodigoOuParteSemDigitosRecusaTudo) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 40, 'FORNECEDOR')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'CLIENTE')");
  struct Caso {
    // fonte holds the rows of the case, erro the reason expected and onde the end of the place
    // named. An invoice is named with its number, so the one without a number leaves nothing
    // between the dash and the semicolon.
    const char* fonte;
    const char* erro;
    const char* onde;
  } casos[] = {
      {"insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA) values ('001', '2024-03-01', '1300', "
       "'C', '10');"
       "insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA) values ('001', '2024-03-02', null, "
       "'C', '10')",
       "Campo NRNOTA vazio.", " de 2 - Nota Fiscal -;"},
      {"insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO) values "
       "(1, '2024-03-05', null, 1, '1', 'F', '40', '55')",
       "Campo CONTROLE vazio.", "Registro 1 de 1 - Compra;"},
      {"insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO) values "
       "(1, '2024-03-05', 700, 1, '1', 'F', '40', '55');"
       "insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO) values "
       "(1, '2024-03-06', 701, 2, '1', 'F', 'SEM', '55')",
       "'SEM' não é um código válido.", " de 2 - Compra;"},
      // A party the company does not have.
      {"insert into LIVROENT (EMPRESA, DT_ENTR, CONTROLE, NOTA, SERIE, TIPO, FORCLI, MODELO) values "
       "(1, '2024-03-05', 700, 1, '1', 'F', '41', '55')",
       "O fornecedor 41 não está cadastrado.", "Registro 1 de 1 - Compra;"},
      {"insert into NOTAS (EMPRESA, EMISNOTA, NRNOTA, TIPO_CLI_FOR, CLINOTA) values ('001', '2024-03-01', '1300', "
       "'C', '11')",
       "O cliente 11 não está cadastrado.", "Registro 1 de 1 - Nota Fiscal - 1300;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.erro);
    // Both tables are emptied because the cases alternate between them, and a row left over would
    // change the "de 2" or "1 de 1" in the expected place.
    fonte.sql("delete from NOTAS; delete from LIVROENT");
    fonte.sql(c.fonte);
    person.forgetAnswers();
    try {
      // Every row of the cases is dated in March 2024. Outside the typed period it would not be
      // read and the run would not be refused.
      executar("1", {{ImportarNotas, "S"}}, "01/03/2024", "31/03/2024");
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.erro), std::string::npos) << m;
      // The source's rows come in no fixed order: the place is named by its
      // table and count.
      EXPECT_NE(m.find("Importação interrompida em Registro "), std::string::npos) << m;
      EXPECT_NE(m.find(c.onde), std::string::npos) << m;
    }
    // Two of the cases have a valid document beside the bad one, and it must not be left in either
    // table.
    EXPECT_EQ(num("select (select count(*) from saida where cdempresa=1) + (select count(*) from entrada where "
                  "cdempresa=1) from rdb$database"),
              0);
  }
}

// A number of more digits than the goods-receipt book's integer column holds
// is refused with the others, before any question that deletes.
TEST_F(Brimsol, NumeroDaEmpresaComAlgoAlemDeDigitosERecusado) {
  struct Caso {
    const char* numero;
    const char* motivo;
  };
  // The limit is on the number of digits: 1234567890 would fit a 32-bit integer, but its ten
  // digits are over the nine allowed. Nine digits fit whatever they are. The first text mixes
  // digits with quotes and spaces, which is refused for its characters, not its length.
  for (const Caso& c : {Caso{"1' or '1'='1", "O número da empresa deve ser formado só por dígitos."},
                        Caso{"99999999999999999999", "O número da empresa 99999999999999999999 tem dígitos demais (até 9)."},
                        Caso{"1234567890", "O número da empresa 1234567890 tem dígitos demais (até 9)."}}) {
    SCOPED_TRACE(c.numero);
    // Clears what the previous case left, messages included, so that the last check sees just this
    // run.
    person.clear();
    fonte.fechar();
    person.answerPath(fonte.arquivo());
    person.answerText("");
    person.answerText("");
    // No answers follow the company number, because the refusal has to come before the first
    // question. That is why executar, which queues ten more, is not used.
    person.answerText(c.numero);
    try {
      TImportacaoBrimsol::SequenciaImportacao();
      ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error& e) {
      // The whole text is compared: at this point no table is being read, so the message does not
      // carry the "Importação interrompida em" place.
      EXPECT_EQ(std::string(e.what()), c.motivo);
    }
    // The refusal reaches the caller as an exception, with no message shown along the way.
    EXPECT_TRUE(person.messages().empty());
  }
}

}  // namespace
}  // namespace orvane::importtest
