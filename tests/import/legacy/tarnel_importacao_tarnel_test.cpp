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

class Tarnel : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    // The legacy file and db_cep.fdb share a folder of this test alone.
    pasta = testkit::testDir() / ("tarnel-" + fonte.arquivo().filename().string());
    fs::create_directories(pasta);
    fs::permissions(pasta, fs::perms::all, fs::perm_options::replace);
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
        "create table CADCONDPAGTOPARCELAS (id integer, ID_CONDPAGTO integer, DIAS_PARCELA integer)");
    cep.sql("create table CID_CIDADE (cid_id integer, CID_COD_MINIC_NFE integer);"
            "insert into CID_CIDADE values (1, 3550308);"
            "insert into CID_CIDADE values (2, 0)");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(pasta, ec);
    LegadoFixture::TearDown();
  }
  // Moves both files into the folder and answers the file dialog.
  void escolher() {
    fonte.fechar();
    cep.fechar();
    fs::copy_file(fonte.arquivo(), pasta / "legado.fdb", fs::copy_options::overwrite_existing);
    fs::copy_file(cep.arquivo(), pasta / "db_cep.fdb", fs::copy_options::overwrite_existing);
    for (const char* f : {"legado.fdb", "db_cep.fdb"})
      fs::permissions(pasta / f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                      fs::perm_options::replace);
    person.answerPath(pasta / "legado.fdb");
  }
  FonteLegada fonte{"tarnel", FonteLegada::Acesso::ComoAEmpresa};
  FonteLegada cep{"tarnel_cep", FonteLegada::Acesso::ComoAEmpresa};
  fs::path pasta;
};

TEST_F(Tarnel, ParceirosViramClientesOuFornecedoresComEnderecoEMunicipioDoCep) {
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
  EXPECT_EQ(linhas("select cdfornecedor, nmfornecedor, tppessoa, coalesce(nucnpj, ''), coalesce(nucpf, ''), "
                   "coalesce(cdmunicipio, 0), coalesce(cduf, 0), coalesce(nufone1, ''), coalesce(dscomplemento, ''), "
                   "coalesce(nucep, '') from fornecedor where cdempresa=1 order by 1"),
            "1:ALFA LTDA:J:01.222.333/0001-81::3550308:35:(11)3333-4444 :UM COMPLEMENTO BEM C:01001000 "
            "2:BETO:F::123.456.789-09:0:0::: 3:CIDADE ZERO:J:11.222.333/0001-81::0:0:::");
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente in (1, 2, 3)"), 0);
  escolher();
  TImportacaoTarnel::SequenciaImportacao("cliente");
  EXPECT_EQ(linhas("select cdcliente, nmcliente, coalesce(cdsexo, '') from cliente where cdempresa=1 and cdcliente "
                   "in (0, 1, 2, 3) order by 1"),
            "1:ALFA LTDA: 2:BETO:M 3:CIDADE ZERO:");
  EXPECT_TRUE(person.messages().empty());
}

TEST_F(Tarnel, SequenciaBaseTrazCondicoesDePagamentoComParcelas) {
  fonte.sql("insert into CADCONDPAGTO values (40, '30/60');"
            "insert into CADCONDPAGTOPARCELAS values (400, 40, 30);"
            "insert into CADCONDPAGTOPARCELAS values (401, 40, 60)");
  escolher();
  TImportacaoTarnel::SequenciaImportacao("");
  EXPECT_EQ(linhas("select c.nmcondpagto, c.cdstcondpagto, c.boentrada, c.bosaida, c.bocte, i.cditcondpagto, i.nudias "
                   "from condpagto c join itcondpagto i on i.cdempresa=c.cdempresa and i.cdcondpagto=c.cdcondpagto "
                   "where c.cdempresa=1 and c.cdcondpagto=40 order by 6"),
            "30/60:1:S:S:S:400:30 30/60:1:S:S:S:401:60");
}

TEST_F(Tarnel, SemODbCepAoLadoNadaEGravado) {
  fonte.sql("insert into CLI_CLIENTE (CLI_ID, CLI_NOME, CLI_FIS_JUR) values (5, 'CINCO', 'F')");
  escolher();
  fs::remove(pasta / "db_cep.fdb");
  EXPECT_THROW(TImportacaoTarnel::SequenciaImportacao("cliente"), std::exception);
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente=5"), 0);
}

}  // namespace
}  // namespace orvane::importtest
