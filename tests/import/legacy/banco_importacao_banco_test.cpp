// The copy of another database of the system into the session's: refused for
// another database version, for anyone but the administrator; a whole copy
// stamps the source company's code and brings back every key and exactly the
// triggers that were active, also after a copy killed midway; the one-table
// copies merge by code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "import/legacy/banco/classe/importacao_banco.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoBanco;
namespace fs = std::filesystem;
namespace db = platform::db;

constexpr std::int64_t kEmpresaOrigem = 12345678000195;

// Another database of the system, reached through the server.
class BancoOrigem {
 public:
  BancoOrigem() : arquivo_(testkit::freshCopy("origem")) {}
  ~BancoOrigem() {
    fechar();
    std::error_code ec;
    fs::remove(arquivo_, ec);
  }
  void sql(const std::string& texto, const db::Params& p = {}) {
    if (!conn_.isOpen()) {
      db::ConnectionSettings s;
      s.embedded = false;
      s.database = "127.0.0.1:" + arquivo_.string();
      s.password = testkit::serverPassword();
      conn_.open(s);
    }
    for (const std::string& s : core::split(texto, ';'))
      if (!core::trimBlanks(s).empty()) conn_.execute(s, p);
  }
  void fechar() {
    if (conn_.isOpen()) conn_.close();
  }
  const fs::path& arquivo() const { return arquivo_; }

 private:
  fs::path arquivo_;
  db::Connection conn_;
};

class CopiaBanco : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    origem.sql("update empresa set nucnpj='12.345.678/0001-95', nuversao=:v where cdempresa=1",
               {{"v", versao()}});
  }
  std::string versao() { return txt("select nuversao from empresa where cdempresa=1"); }
  void responder() {
    origem.fechar();
    person.answerText("127.0.0.1");
    person.answerText(origem.arquivo().string());
    person.answerText("SYSDBA");
    person.answerText(testkit::serverPassword());
  }
  // Keys and active triggers of the database, one text each.
  std::string chaves() {
    return linhas("select count(*), sum(iif(rdb$constraint_type='PRIMARY KEY', 1, 0)) from rdb$relation_constraints "
                  "where rdb$constraint_type in ('PRIMARY KEY', 'FOREIGN KEY')");
  }
  std::string ativos() {
    return linhas("select count(*), list(trim(rdb$trigger_name)) from (select rdb$trigger_name from rdb$triggers "
                  "where coalesce(rdb$system_flag, 0) = 0 and coalesce(rdb$trigger_inactive, 0) = 0 "
                  "order by rdb$trigger_name)");
  }
  BancoOrigem origem;
};

// A source of another version, or whose company has no CNPJ to take as the
// code of its rows, is refused before anything is written or any key dropped,
// by the whole copy and by the copy of one table.
TEST_F(CopiaBanco, OutraVersaoOuEmpresaSemCnpjERecusadaSemNadaGravadoNemChaveTocada) {
  origem.sql("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 500, 'DA ORIGEM')");
  struct Caso {
    const char* ajuste;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {"update empresa set nuversao='0.0.1' where cdempresa=1",
       "A versão do banco de origem (0.0.1) está diferente do banco de destino (" + versao() + ")"},
      {"update empresa set nucnpj=null where cdempresa=1",
       "O CNPJ da empresa do banco de origem () não é válido: a cópia não foi feita."},
      {"update empresa set nucnpj='--/--' where cdempresa=1",
       "O CNPJ da empresa do banco de origem (--/--) não é válido: a cópia não foi feita."},
      {"delete from empresa", "O CNPJ da empresa do banco de origem () não é válido: a cópia não foi feita."}};
  const std::string antes = chaves();
  for (const Caso& c : casos) {
    origem.sql("update empresa set nucnpj='12.345.678/0001-95', nuversao=:v where cdempresa=1", {{"v", versao()}});
    origem.sql(c.ajuste);
    for (bool inteira : {true, false}) {
      responder();
      try {
        if (inteira) TImportacaoBanco::Executar();
        else TImportacaoBanco::ExecutarTabela("cliente");
        ADD_FAILURE() << c.ajuste << ": copied";
      } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), c.mensagem) << c.ajuste;
      }
      EXPECT_EQ(num("select count(*) from cliente where cdcliente=500"), 0) << c.ajuste;
      EXPECT_EQ(chaves(), antes) << c.ajuste;
      EXPECT_EQ(num("select count(*) from importacaobanco"), 0) << c.ajuste;
    }
  }
}

TEST_F(CopiaBanco, OutraConexaoComODestinoImpedeACopia) {
  db::Connection outra;
  outra.open(testkit::settingsFor(file));
  responder();
  const std::string antes = chaves();
  try {
    TImportacaoBanco::Executar();
    ADD_FAILURE() << "copied with another attachment";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Há outras conexões com este banco de dados (1)"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(chaves(), antes);
  outra.close();
}

TEST_F(CopiaBanco, SoOAdministradorCopia) {
  exec("insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (7, 1, 'OPERADOR', 'A')");
  sessao->usuario.cdusuario = 7;
  responder();
  TImportacaoBanco::Executar();
  TImportacaoBanco::ExecutarTabela("cliente");
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Somente o administrador pode copiar outro banco de dados para este.",
                                                   "Somente o administrador pode copiar outro banco de dados para este."}));
  EXPECT_TRUE(person.prompts().empty());
  sessao->usuario.cdusuario = 1;
}

// The rows every whole copy is checked on: per-company rows, a flag left
// empty, an account without nature, users new and clashing.
void linhasDeOrigem(BancoOrigem& o) {
  o.sql("insert into cliente (cdempresa, cdcliente, nmcliente, boprospeccao, bocondpagtoalterar) values "
        "(1, 500, 'DA ORIGEM', null, 'S');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, boprospeccao) values (1, 501, 'OUTRO', '');"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 900, '9.1', 'CAIXA', 0);"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 901, '9.2', 'BANCO', null);"
        "insert into usuario (cdusuario, cdempresa, usulogin, ususenha, usustatus) values (50, 1, 'JOAO', 'x', 'A');"
        "insert into usuario (cdusuario, cdempresa, usulogin, ususenha, usustatus) values (52, 1, 'MARIA', 'y', 'A')");
}

TEST_F(CopiaBanco, ACopiaInteiraCarimbaAEmpresaDeOrigemEDevolveChavesETriggersComoEstavam) {
  linhasDeOrigem(origem);
  exec("insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (60, 1, 'MARIA', 'A')");
  // One trigger off before the copy stays off; one named CHECK_ is never switched off.
  exec("alter trigger cliente_busca inactive");
  exec("create trigger check_importacao_teste for cliente active before insert position 30 as "
       "begin new.dsobservacao = 'VISTO'; end");
  const std::string keys = chaves();
  const std::string triggers = ativos();
  responder();
  TImportacaoBanco::Executar();
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Exportação concluída!"}));
  // The steps that bring keys and triggers back name each table on the second bar.
  for (const char* passo : {"Incluir PK tabela CLIENTE", "Incluir FK tabela CLIENTE", "Ativar triggers tabela CLIENTE"}) {
    bool visto = false;
    for (const auto& p : person.progresses())
      for (const std::string& t : p.texts) visto = visto || t.find(std::string("- ") + passo) != std::string::npos;
    EXPECT_TRUE(visto) << passo;
  }
  EXPECT_EQ(chaves(), keys);
  EXPECT_EQ(ativos(), triggers);
  EXPECT_EQ(num("select count(*) from importacaobanco"), 0);
  const db::Params e{{"e", kEmpresaOrigem}};
  EXPECT_EQ(linhas("select cdcliente, boprospeccao, bocondpagtoalterar, dsobservacao from cliente where cdempresa=:e "
                   "and cdcliente in (500, 501) order by cdcliente", e),
            "500:N:S:VISTO 501:N:N:VISTO");
  EXPECT_EQ(linhas("select cdplconta, cdnatureza from plconta where cdempresa=:e and cdplconta>=900 order by 1", e),
            "900:1 901:1");
  EXPECT_EQ(num("select count(*) from empresa where cdempresa=:e", e), 1);
  EXPECT_EQ(linhas("select cdusuario, usulogin, usustatus, coalesce(ususenha, '-') from usuario where cdusuario in "
                   "(1, 50, 52, 60) order by cdusuario"),
            "1:ADMINISTRADOR:A:" + txt("select ususenha from usuario where cdusuario=1") +
                " 50:JOAO:D:- 52:MARIA12345678000195:D:- 60:MARIA:A:-");
  // A second copy of the same source would repeat its keys: refused, nothing
  // written, keys and triggers back.
  person.clear();
  responder();
  EXPECT_THROW(TImportacaoBanco::Executar(), std::exception);
  EXPECT_EQ(chaves(), keys);
  EXPECT_EQ(ativos(), triggers);
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=:e and cdcliente=500", e), 1);
}

// A person whose program stops in the middle of a table: the process ends
// there, as when it is killed.
class MorreNaTabela : public testkit::ScriptedInteraction {
 public:
  class Progresso : public core::Progress {
   public:
    void setMax(int, double) override {}
    void setPosition(int, double) override {}
    void setText(int, std::string_view) override {}
    void step(int bar, std::string_view text) override {
      if (bar == 1) naTabela = text.find("- Inserindo registros CLIENTE") != std::string_view::npos;
      if (bar == 2 && naTabela && ++linhas == 2) _exit(3);
    }
    bool naTabela = false;
    int linhas = 0;
  };
  std::unique_ptr<core::Progress> startProgress(std::string_view, int) override {
    return std::make_unique<Progresso>();
  }
};

// Run by the test below in a process of its own.
TEST(CopiaBancoFilho, MorreNoMeioDeUmaTabela) {
  const char* destino = std::getenv("ORVANE_COPIA_DESTINO");
  const char* fonte = std::getenv("ORVANE_COPIA_ORIGEM");
  if (!destino || !fonte) GTEST_SKIP() << "run by ACopiaMortaNoMeioDeixaAsChavesParaAProxima";
  db::Connection c;
  c.open(testkit::settingsFor(destino));
  db::WebConnection web;
  MorreNaTabela pessoa;
  app::TSessao s(c, web, "orvane_copia_filho", pessoa);
  s.Tabela.Ler("", false);
  ASSERT_TRUE(s.empresa.CarregarEmpresa(1));
  ASSERT_TRUE(s.usuario.Select(std::int64_t{1}));
  s.cdcomputadorValue = 1;
  for (const std::string& t : {std::string("127.0.0.1"), std::string(fonte), std::string("SYSDBA"),
                               testkit::serverPassword()})
    pessoa.answerText(t);
  TImportacaoBanco::Executar();
  ADD_FAILURE() << "the copy ended";
}

TEST_F(CopiaBanco, ACopiaMortaNoMeioDeixaAsChavesParaAProxima) {
  linhasDeOrigem(origem);
  origem.fechar();
  const std::string keys = chaves();
  const std::string triggers = ativos();
  conn.close();
  const std::string cmd = "ORVANE_COPIA_DESTINO='" + file.string() + "' ORVANE_COPIA_ORIGEM='" +
                          origem.arquivo().string() + "' " + fs::read_symlink("/proc/self/exe").string() +
                          " --gtest_filter=CopiaBancoFilho.MorreNoMeioDeUmaTabela > '" + file.string() + ".log' 2>&1";
  const int rc = std::system(cmd.c_str());
  conn.open(testkit::settingsFor(file));
  std::ifstream log(file.string() + ".log");
  const std::string saida((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  fs::remove(file.string() + ".log");
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 3) << rc << saida;
  EXPECT_NE(chaves(), keys) << "killed with the keys dropped";
  EXPECT_GT(num("select count(*) from importacaobanco"), 0);
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=:e", {{"e", kEmpresaOrigem}}), 0);
  responder();
  TImportacaoBanco::Executar();
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Exportação concluída!"}));
  EXPECT_EQ(chaves(), keys);
  EXPECT_EQ(ativos(), triggers);
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=:e", {{"e", kEmpresaOrigem}}), 2);
}

TEST_F(CopiaBanco, ACopiaDeProdutosSomaDezMilEPulaOQueJaExiste) {
  origem.sql("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 77, 'CX');"
             "insert into produto (cdempresa, cdproduto, nmproduto, cdunidade) values (1, 15, 'QUINZE', 77);"
             "insert into produto (cdempresa, cdproduto, nmproduto, cdunidade) values (1, 16, 'DEZESSEIS', 77);"
             "insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (50, 1, 'JOAO', 'A')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 10016, 'JA EXISTE')");
  const std::string keys = chaves();
  responder();
  TImportacaoBanco::ExecutarTabela("produto");
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Exportação concluída!"}));
  EXPECT_EQ(linhas("select cdempresa, cdproduto, nmproduto, cdunidade from produto where cdproduto>=10000 "
                   "order by cdproduto"),
            "1:10015:QUINZE:77 1:10016:JA EXISTE:");
  EXPECT_EQ(txt("select nmunidade from unidade where cdempresa=1 and cdunidade=77"), "CX");
  EXPECT_EQ(txt("select usustatus from usuario where cdusuario=50"), "D");
  EXPECT_EQ(chaves(), keys);
}

// The one-table copy moves its row bar once per source row, skipped rows too.
TEST_F(CopiaBanco, ACopiaDeUmaTabelaAvancaABarraPorRegistro) {
  const auto atualizacoes = [&] {
    int n = 0;
    for (const auto& p : person.progresses()) n += p.updates;
    return n;
  };
  responder();
  TImportacaoBanco::ExecutarTabela("unidade");
  const int vazia = atualizacoes();
  std::string lote;
  for (int i = 0; i < 40; ++i)
    lote += "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, " + std::to_string(500 + i) + ", 'U" +
            std::to_string(i) + "');";
  origem.sql(lote);
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 500, 'JA')");
  responder();
  TImportacaoBanco::ExecutarTabela("unidade");
  EXPECT_GE(atualizacoes() - vazia - vazia, 80) << "a position and a text per row";
  EXPECT_EQ(num("select count(*) from unidade where cdunidade between 500 and 539"), 40);
}

// Users are matched by code; a new code whose login is taken here gets the
// source company's digits after its login.
TEST_F(CopiaBanco, UmUsuarioNovoComLoginQueJaExisteLevaOsDigitosDaEmpresa) {
  exec("insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (70, 1, 'MARIA', 'A')");
  origem.sql("insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (70, 1, 'OUTRA', 'A');"
             "insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (71, 1, 'MARIA', 'A');"
             "insert into usuario (cdusuario, cdempresa, usulogin, usustatus) values (72, 1, 'PEDRO', 'A')");
  responder();
  TImportacaoBanco::ExecutarTabela("unidade");
  EXPECT_EQ(linhas("select cdusuario, usulogin from usuario where cdusuario between 70 and 72 order by cdusuario"),
            "70:MARIA 71:MARIA12345678000195 72:PEDRO");
}

}  // namespace
}  // namespace orvane::importtest
