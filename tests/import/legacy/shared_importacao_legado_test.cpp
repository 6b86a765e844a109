// The frame every legacy import shares: the phone and postal-code texts, the
// source asked on a server, and the run's deletions, which touch only the
// session company and are kept only when the run ends well.
#include <gtest/gtest.h>

#include <stdexcept>

#include "session/classe/cep.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoLegado;
using import::TTelefone;

TEST(Telefone, OTextoGuardadoTemNoMaximo14CaracteresEDDDENumeroSaemDasPosicoes) {
  struct Caso {
    const char* fone;
    const char* guardado;
  };
  for (const Caso& c : {Caso{"(11)93456-7890", "(11)93456-7890"}, Caso{"(11)3456-7890 ramal 12", "(11)3456-7890 "},
                        Caso{"", ""}, Caso{"(31)3333-4444", "(31)3333-4444"}})
    EXPECT_EQ(TTelefone::formartarTelefone(c.fone), c.guardado) << c.fone;
  EXPECT_EQ(TTelefone::DDD("(11)3456-7890"), 11);
  EXPECT_EQ(TTelefone::Numero("(11)3456-7890"), 34567890);
  EXPECT_EQ(TTelefone::Numero("(11)93456-7890"), 934567890);
  for (const char* sem : {"113456-7890", "", "(11)345678901"}) EXPECT_THROW(TTelefone::Numero(sem), std::exception) << sem;
  EXPECT_THROW(TTelefone::DDD("(--)3456-7890"), std::exception);
}

TEST(Telefone, OCepGuardadoSaoSeusNovePrimeirosCaracteres) {
  EXPECT_EQ(app::TCep::FormatarCep("30140-071 MG"), "30140-071");
  EXPECT_EQ(app::TCep::FormatarCep("30140-071"), "30140-071");
  EXPECT_EQ(app::TCep::FormatarCep(""), "");
}

class FrameLegado : public LegadoFixture {};

TEST_F(FrameLegado, OServidorDeixadoEUmBancoVazioTerminamSemConectarESemMensagem) {
  person.answerText("127.0.0.1");
  person.answerText("");
  TImportacaoLegado imp("Teste");
  EXPECT_FALSE(imp.ConectarServidor());
  EXPECT_FALSE(imp.origem().isOpen());
  EXPECT_TRUE(person.messages().empty());
  EXPECT_EQ(person.prompts(), (std::vector<std::string>{"Digite o endereço do servidor",
                                                        "Digite o endereço do banco de dados"}))
      << "no account is asked for a run that ends";
  EXPECT_EQ(person.textDefaults(), (std::vector<std::string>{"127.0.0.1"}))
      << "the server box starts with the address offered";
  // Cancelling the server keeps the address offered; an empty server ends.
  person.clear();
  person.answerText("");
  TImportacaoLegado vazio("Teste");
  EXPECT_FALSE(vazio.ConectarServidor());
  EXPECT_EQ(person.prompts().size(), 1u);
}

TEST_F(FrameLegado, OBancoNoServidorAbreComAContaDada) {
  FonteLegada f("frame_fonte");
  // Texts of an older program in columns without a character set: its
  // Windows-1252 bytes ("JOSÉ", "AÇÃO") read as those letters, a text already in
  // UTF-8 as it is; alike from a server and from a file on the company's server.
  const char* pessoas =
      "create table pessoas (id integer, nome varchar(20) character set none, obs blob sub_type text character "
      "set none);"
      "insert into pessoas values (7, cast(x'4A4F53C9' as varchar(20) character set none), "
      "cast(x'41C7C34F' as varchar(20) character set none));"
      "insert into pessoas values (8, 'MARÍA', null)";
  auto conferir = [](TImportacaoLegado& imp) {
    auto q = imp.Ler("select id, nome, obs from pessoas order by id");
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->field("id").asInteger(), 7);
    EXPECT_EQ(q->field("nome").asString(), "JOSÉ");
    EXPECT_EQ(q->field("obs").asString(), "AÇÃO");
    q->next();
    EXPECT_EQ(q->field("nome").asString(), "MARÍA");
  };
  f.sql(pessoas);
  responderServidor(f);
  TImportacaoLegado imp("Teste");
  ASSERT_TRUE(imp.ConectarServidor());
  conferir(imp);
  FonteLegada arquivo("frame_fonte_arquivo", FonteLegada::Acesso::ComoAEmpresa);
  arquivo.sql(pessoas);
  arquivo.fechar();
  TImportacaoLegado doArquivo("Teste");
  doArquivo.AbrirArquivo(arquivo.arquivo());
  conferir(doArquivo);
  // A wrong password fails with the driver's error, which does not show it.
  person.answerText("127.0.0.1");
  person.answerText(f.arquivo().string());
  person.answerText("SYSDBA");
  person.answerText("senha-errada-123");
  TImportacaoLegado outro("Teste");
  try {
    outro.ConectarServidor();
    ADD_FAILURE() << "opened with a wrong password";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find("senha-errada-123"), std::string::npos) << e.what();
  }
}

TEST_F(FrameLegado, AsExclusoesSoTocamAEmpresaDaSessaoESoFicamQuandoAExecucaoTermina) {
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  for (int e : {1, 2})
    for (int c : {10, 11})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (:e, :c, 'X')", {{"e", e}, {"c", c}});
  {
    TImportacaoLegado imp("Teste");
    EXPECT_EQ(imp.ExcluirDaEmpresa("cliente"), 2);
  }  // given up: rolled back
  EXPECT_EQ(num("select count(*) from cliente where cdcliente in (10, 11)"), 4);
  {
    TImportacaoLegado imp("Teste");
    EXPECT_EQ(imp.ExcluirDaEmpresa("cliente", "cdcliente=:c", {{"c", 10}}), 1);
    imp.Concluir();
  }
  EXPECT_EQ(linhas("select cdempresa, cdcliente from cliente where cdcliente in (10, 11) order by 1, 2"),
            "1:11 2:10 2:11");
}

// A text too long for its column refuses the run naming the row it was read
// at (not the step's last row) and the column, before the batch is sent;
// the run's deletion is given up with it.
TEST_F(FrameLegado, UmTextoQueNaoCabeNomeiaALinhaEmQueFoiLido) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 6, 'F', 'F')");
  TImportacaoLegado imp("Teste");
  masterdata::TfornecedorList lista;
  std::string recusa;
  try {
    imp.Executar([&] {
      imp.ExcluirDaEmpresa("fornecedor");
      imp.Iniciar(3, "Fornecedor");
      for (const char* agencia : {"1234", "1234567890", "12"}) {
        imp.Avancar();
        masterdata::TFornecedor& f = *imp.Novo(lista);
        f.cdfornecedor = 20 + lista.Count();
        f.nmfornecedor = f.rzsocial = "F";
        f.nuagencia = agencia;
      }
      imp.Inserir(lista);
    });
  } catch (const std::exception& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa,
            "O texto '1234567890' de fornecedor.nuagencia (cdfornecedor 22) tem 10 caracteres; a coluna aceita 6."
            "\rImportação interrompida em Registro 2 de 3 - Fornecedor; nada foi gravado.");
  EXPECT_EQ(linhas("select cdfornecedor from fornecedor where cdempresa=1"), "6");
}

// A legacy key the company already holds (or the source repeats) is refused
// by the server when the batch is sent: the refusal names the row that record
// was read at, keeps the server's text nested for the error log, and gives up
// the run's deletion; a refusal by a row's own statement names that row.
TEST_F(FrameLegado, UmaChaveRepetidaRecusadaPeloServidorNomeiaALinha) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 6, 'F', 'F')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'X')");
  struct Caso {
    bool emLote;
    const char* onde;
  };
  for (const Caso& c : {Caso{true, "Registro 2 de 3 - Fornecedor"}, Caso{false, "Registro 2 de 3 - Fornecedor"}}) {
    TImportacaoLegado imp("Teste");
    masterdata::TfornecedorList lista;
    std::string recusa, servidor;
    try {
      imp.Executar([&] {
        imp.ExcluirDaEmpresa("cliente");
        imp.Iniciar(3, "Fornecedor");
        for (int codigo : {20, 6, 21}) {
          imp.Avancar();
          if (!c.emLote) {
            imp.destino().execute(
                "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, :c, 'F', 'F')",
                {{"c", codigo}});
            continue;
          }
          masterdata::TFornecedor& f = *imp.Novo(lista);
          f.cdempresa = 1;
          f.cdfornecedor = codigo;
          f.nmfornecedor = f.rzsocial = "F";
        }
        imp.Inserir(lista);
      });
    } catch (const std::exception& e) {
      recusa = e.what();
      try {
        std::rethrow_if_nested(e);
      } catch (const std::exception& n) {
        servidor = n.what();
      }
    }
    EXPECT_EQ(recusa.rfind("Já existe um registro", 0), 0u) << recusa;
    EXPECT_NE(recusa.find("\rImportação interrompida em " + std::string(c.onde) + "; nada foi gravado."),
              std::string::npos)
        << recusa;
    EXPECT_NE(servidor.find("FORNECEDOR"), std::string::npos) << "the server's text stays for the log: " << servidor;
    EXPECT_EQ(linhas("select cdfornecedor from fornecedor where cdempresa=1"), "6");
    EXPECT_EQ(num("select count(*) from cliente where cdcliente=10"), 1) << "the deletion is given up";
  }
}

TEST_F(FrameLegado, UmaSiglaDesconhecidaDaEstado0) {
  TImportacaoLegado imp("Teste");
  EXPECT_EQ(imp.Estado(" sp "), 35);
  EXPECT_EQ(imp.Estado("XX"), 0);
  EXPECT_EQ(imp.Estado(""), 0);
  EXPECT_EQ(imp.Municipio(35, " são paulo "), 3550308);
  EXPECT_EQ(imp.Municipio(33, "SAO PAULO"), 0);
}

}  // namespace
}  // namespace orvane::importtest
