// The chart file export and import, and the copies of another company's chart.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "accounting/accounts/model/servicos.h"
#include "accounting/manager/controller/plconta_arquivo.h"
#include "masterdata/customers/model/codigo_cliente.h"
#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "tests/accounting/manager/fixture.h"

namespace {

using namespace orvane::accountingtest;
using orvane::accounting::TPlanoContasArquivo;
using orvane::core::ButtonNo;
using orvane::core::ButtonYes;

std::string ler(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PlanoArquivo : public ManagerFixture {
 protected:
  // 1 RECEITAS > 1.01 VENDAS and 2 DESPESAS, with codes in another order than
  // their level codes.
  void plano(std::int64_t empresa = 1) {
    conta(7, 0, "2", "DESPESAS", 2, "N", empresa);
    conta(8, 9, "1.01", "VENDAS", 1, "N", empresa);
    conta(9, 0, "1", "RECEITAS", 1, "S", empresa);
  }
  // Company 2, which the user works in unless `acesso` is false.
  void empresa2(bool acesso = true) {
    exec("insert into empresa (cdempresa, dsmaskplconta) values (2, '0.00.000')");
    if (acesso)
      exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
           {{"u", orvane::persistence::session().cdusuario()}});
  }
  // The company's chart as "nunivel parent-nunivel name active nature" lines.
  std::string contas(std::int64_t empresa = 1) {
    return getStr(
        "select list(c.nunivel || '<' || coalesce(p.nunivel, '') || ' ' || c.nmplconta || ' ' || "
        "coalesce(c.boativar, '') || coalesce(c.cdnatureza, 0), '|') from "
        "(select * from plconta where cdempresa=:e order by nunivel) c "
        "left join plconta p on p.cdempresa=c.cdempresa and p.cdplconta=c.cdplcontapai",
        {{"e", empresa}});
  }
  std::int64_t quantas(std::int64_t empresa = 1) {
    return getInt("select count(*) from plconta where cdempresa=:e", {{"e", empresa}});
  }
};

// Every parent before its sub-accounts: level-code order, each line ending
// with the parent's level code (empty for a root).
TEST_F(PlanoArquivo, ExportWritesTheChartInLevelCodeOrder) {
  plano();
  const std::string caminho = arquivo("plano.txt", "");
  person.answerPath(caminho);
  ASSERT_TRUE(TPlanoContasArquivo::Exportar());
  EXPECT_EQ(ler(caminho), "1;RECEITAS;\r\n1.01;VENDAS;1\r\n2;DESPESAS;\r\n");
}

// An account the file could not carry back is refused by name, and no file
// is written that the import would refuse or read as other accounts.
TEST_F(PlanoArquivo, AnAccountHoldingTheSeparatorIsRefusedBeforeAnyFileIsWritten) {
  plano();
  exec("update plconta set nmplconta='VENDAS; SERVICOS' where cdempresa=1 and cdplconta=8");
  const std::string caminho = arquivo("plano.txt", "");
  std::remove(caminho.c_str());
  person.answerPath(caminho);
  try {
    TPlanoContasArquivo::Exportar();
    ADD_FAILURE() << "exported";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("A conta 1.01 - VENDAS; SERVICOS"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::ifstream(caminho).good());
}

TEST_F(PlanoArquivo, ACancelledSaveWritesNothing) {
  plano();
  EXPECT_FALSE(TPlanoContasArquivo::Exportar());
}

// Into a company without accounts: new codes, the parent by its new code,
// active and without nature.
TEST_F(PlanoArquivo, ImportIntoAnEmptyCompanyGivesActiveAccountsWithoutNature) {
  person.answerPath(arquivo("plano.txt", "1;RECEITAS;\r\n1.01;VENDAS;1\r\n2;DESPESAS;\r\n"));
  ASSERT_TRUE(TPlanoContasArquivo::Importar());
  EXPECT_EQ(contas(), "1< RECEITAS S0|1.01<1 VENDAS S0|2< DESPESAS S0");
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and tsinclusao is not null and cdusuarioi=1"), 3);
}

// A file refused by its check changes nothing, whatever the person would
// have answered about the current chart; the person is not even asked.
TEST_F(PlanoArquivo, ABadFileChangesNothing) {
  struct Caso {
    std::string texto;
    const char* mensagem;
  } casos[] = {
      // Empty or blank, the file would replace the chart with nothing.
      {"", "O arquivo não tem nenhuma conta."},
      {"\r\n  \r\n", "O arquivo não tem nenhuma conta."},
      {"1.01;VENDAS;1\r\n1;RECEITAS;\r\n", "Conta pai 1 não encontrada da conta 1.01 - VENDAS."},
      {"3;OUTRAS;\r\n3.01\r\n", "Linha 2 do arquivo sem o nome da conta: 3.01"},
      {"3;OUTRAS;\r\n ;SEM CODIGO;3\r\n", "Linha 2 do arquivo sem o código da conta:  ;SEM CODIGO;3"},
      {"3;OUTRAS;\r\n3.01;   ;3\r\n", "Linha 2 do arquivo sem o nome da conta: 3.01;   ;3"},
      // A name holding ";" is not cut short to the text before it.
      {"3;OUTRAS;\r\n3.01;VENDAS;3;3\r\n", "Linha 2 do arquivo com mais de três campos: 3.01;VENDAS;3;3"},
      {"3;OUTRAS;\r\n3;DE NOVO;\r\n", "Linha 2 do arquivo repete a conta 3."},
      {"3;OUTRAS;\r\n3.01;" + std::string(101, 'N') + ";3\r\n",
       "Linha 2 do arquivo com código ou nome da conta de mais de 100 caracteres."},
      // The company's mask is 0.00.000: each level code follows it right below its parent.
      {"3;OUTRAS;\r\n3.1;CURTA;3\r\n",
       "Linha 2 do arquivo: a conta 3.1 não segue a máscara do plano de contas (0.00.000) abaixo da conta 3."},
      {"3;OUTRAS;\r\n4.01;FORA DO PAI;3\r\n",
       "Linha 2 do arquivo: a conta 4.01 não segue a máscara do plano de contas (0.00.000) abaixo da conta 3."},
      {"3;OUTRAS;\r\n3.01;SEM PAI;\r\n",
       "Linha 2 do arquivo: a conta 3.01 não segue a máscara do plano de contas (0.00.000)."},
      {"3;OUTRAS;\r\n3.0A;LETRA;3\r\n",
       "Linha 2 do arquivo: a conta 3.0A não segue a máscara do plano de contas (0.00.000) abaixo da conta 3."},
      {"3;OUTRAS;\r\n3.01;A;3\r\n3.01.001;B;3.01\r\n3.01.001.1;FUNDA;3.01.001\r\n",
       "Linha 4 do arquivo: a conta 3.01.001.1 não segue a máscara do plano de contas (0.00.000) abaixo da conta "
       "3.01.001."},
  };
  for (const Caso& c : casos) {
    for (bool comPlano : {false, true}) {
      exec("delete from plconta");
      if (comPlano) plano();
      const std::string antes = contas();
      person.clear();
      person.answerPath(arquivo("ruim.txt", c.texto));
      person.answer(orvane::core::ButtonOk);  // the notice before the file choice
      person.answer(ButtonYes);
      try {
        TPlanoContasArquivo::Importar();
        ADD_FAILURE() << c.texto;
      } catch (const orvane::core::ValidationError& e) {
        EXPECT_EQ(std::string(e.what()), c.mensagem);
      }
      EXPECT_EQ(contas(), antes) << c.texto;
      EXPECT_FALSE(disse("Excluir o plano de contas atual?")) << c.texto;
    }
  }
}

// Yes replaces the chart, clearing the receivable that named an old account;
// No adds the file's accounts to the current ones.
TEST_F(PlanoArquivo, TheCurrentChartIsReplacedOrKept) {
  struct Caso {
    orvane::core::Button resposta;
    std::int64_t contas, contaDaDuplicata;
  } casos[] = {{ButtonYes, 1, 0}, {ButtonNo, 4, 8}};
  for (const Caso& c : casos) {
    exec("delete from duplicata");
    exec("delete from plconta");
    plano();
    duplicata(10, 8);
    person.answerPath(arquivo("novo.txt", "5;OUTRAS;\r\n"));
    person.answer(orvane::core::ButtonOk);  // the notice before the file choice
    person.answer(c.resposta);
    ASSERT_TRUE(TPlanoContasArquivo::Importar());
    EXPECT_TRUE(disse("Excluir o plano de contas atual?"));
    EXPECT_EQ(quantas(), c.contas);
    EXPECT_EQ(contaDaDuplicata(10), c.contaDaDuplicata);
  }
  // Kept, the chart cannot take a level code a second time: nothing is added.
  exec("delete from duplicata");
  exec("delete from plconta");
  plano();
  const std::string antes = contas();
  person.answerPath(arquivo("repetido.txt", "5;OUTRAS;\r\n1;RECEITAS DE NOVO;\r\n"));
  person.answer(orvane::core::ButtonOk);
  person.answer(ButtonNo);
  try {
    TPlanoContasArquivo::Importar();
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "A conta 1 do arquivo já existe no plano de contas atual.");
  }
  EXPECT_EQ(contas(), antes);
}

TEST_F(PlanoArquivo, ACancelledFileChoiceIsRefused) {
  try {
    TPlanoContasArquivo::Importar();
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível realizar a leitura do arquivo.");
  }
}

// Another company's chart copied with new codes: a sub-account whose code is
// below its parent's finds the parent's copy.
TEST_F(PlanoArquivo, ACopyFromAnotherCompanyKeepsTheTree) {
  empresa2();
  plano(2);
  ASSERT_TRUE(TPlanoContasArquivo::ImportarOutraEmpresa(2));
  EXPECT_EQ(contas(), "1< RECEITAS S1|1.01<1 VENDAS S1|2< DESPESAS S2");
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and cdplconta in (7, 8, 9)"), 0);
  EXPECT_EQ(quantas(2), 3);
}

// Whoever calls, the chart of a company the user may not work in is neither
// copied nor listed.
TEST_F(PlanoArquivo, AnotherCompanysChartIsReadOnlyForAUserOfThatCompany) {
  empresa2(false);
  plano(2);
  const std::int64_t antes = getInt("select count(*) from plconta where cdempresa=1");
  for (const auto& importar : std::vector<std::function<void()>>{
           [] { TPlanoContasArquivo::ImportarOutraEmpresa(2); }, [] { TPlanoContasArquivo::ImportarOutroCNPJ(2); },
           [] { TPlanoContasArquivo::Linhas(2); }}) {
    try {
      importar();
      ADD_FAILURE() << "another company's chart was read";
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
    }
  }
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), antes);
}

// The copy keeping the codes leaves out names the company has, and the
// company's generator no longer hands out a copied code.
TEST_F(PlanoArquivo, ACopyKeepingTheCodesSkipsKnownNamesAndMovesTheGenerator) {
  empresa2();
  plano(2);
  conta(1, 0, "5", "DESPESAS", 2);
  // The company's generator already stands, below the codes to be copied.
  EXPECT_EQ(orvane::persistence::TGerar::GerarCodigo("plconta"), 2);
  TPlanoContasArquivo::ImportarOutroCNPJ(2);
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), 3);
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and cdplconta=7"), 0);
  EXPECT_EQ(getInt("select cdplcontapai from plconta where cdempresa=1 and cdplconta=8"), 9);
  EXPECT_GT(orvane::persistence::TGerar::GerarCodigo("plconta"), 9);
}

// A parent left out because the company has its name: the copied sub-account
// hangs below the company's account of that name, not below the company's
// account that happens to carry the source parent's code.
TEST_F(PlanoArquivo, ACopyKeepingTheCodesHangsASubAccountBelowTheCompanysParent) {
  empresa2();
  plano(2);
  conta(9, 0, "3", "OUTRAS", 2);
  conta(4, 0, "1", "RECEITAS", 1);
  TPlanoContasArquivo::ImportarOutroCNPJ(2);
  EXPECT_EQ(getInt("select cdplcontapai from plconta where cdempresa=1 and cdplconta=8"), 4);
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and nmplconta='RECEITAS'"), 1);
}

// Customers copied from another company bring its chart: each copied
// customer names the company's account of its account's name (the copy, or
// the company's own account of that name), and none for an account its
// company did not have.
TEST_F(PlanoArquivo, CustomersCopiedFromAnotherCompanyNameTheCompanysAccounts) {
  empresa2();
  plano(2);
  conta(20, 0, "3.01", "VENDAS", 1);
  script("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucpf, cdplconta, nuplconta) "
         "values (2, 1, 'UM', 'UM', 'F', '123.456.789-09', 7, '2');"
         "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucpf, cdplconta, nuplconta) "
         "values (2, 2, 'DOIS', 'DOIS', 'F', '987.654.321-00', 8, '1.01');"
         "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucpf, cdplconta, nuplconta) "
         "values (2, 3, 'TRES', 'TRES', 'F', '111.444.777-35', 99, '9');");
  orvane::accounting::instalarServicos();
  orvane::masterdata::TModelClienteCodigo::ImportarOutroCNPJ(2);
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and cdplconta=7 and nmplconta='DESPESAS'"), 1);
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and nmplconta='VENDAS'"), 1)
      << "a name the company has is not copied";
  EXPECT_EQ(getStr("select list(nmcliente || ' ' || coalesce(cdplconta, 0) || ' ' || coalesce(nuplconta, ''), '|') "
                   "from (select * from cliente where cdempresa=1 order by nmcliente)"),
            "DOIS 20 3.01|TRES 0 |UM 7 2");
}

}  // namespace
