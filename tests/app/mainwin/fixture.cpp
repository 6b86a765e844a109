#include "tests/app/mainwin/fixture.h"

#include <unistd.h>

#include "session/classe/principal.h"
#include "platform/widgets/skins.h"

namespace orvane::mainwintest {

namespace fs = std::filesystem;
namespace db = orvane::platform::db;

fs::path pastaConfiguracao() {
  static const fs::path dir = [] {
    fs::path d = testkit::testDir() / ("config-mainwin-" + std::to_string(::getpid()));
    fs::create_directories(d);
    platform::os::setConfigDir(d);
    app::registerAllRecords();
    return d;
  }();
  return dir;
}

void JanelaFixture::SetUp() {
  pastaConfiguracao();
  app::view::clearFormRegistrations();
  app::servicosPrincipal() = {};
  file = testkit::freshCopy("mainwin");
  persistence::TConexaoClientServer c(kChave);
  db::ConnectionSettings st = testkit::settingsFor(file);
  if (st.embedded) {
    c.setServidor("127.0.0.1");
    c.setCaminho(file.string());
    c.setProtocolo("Local");
    c.setusuario("SYSDBA");
    c.setsenha("x");
  } else {
    db::DatabaseLocation loc = db::parseDatabaseLocation(st.database);
    c.setServidor(loc.host);
    c.setCaminho(loc.path);
    c.setProtocolo("TCP/IP");
    c.setusuario(st.user);
    c.setsenha(st.password);
  }
  c.GravarINI();
  ini = c.chave();
  dtm = std::make_unique<persistence::Tdtmmain>();
  dtm->setLockTimeoutSeconds(1);
  persistence::setDtmmain(dtm.get());
  sessao = std::make_unique<app::TSessao>(dtm->confire, dtm->consite, kChave, person);
  sessao->setIdleTimer(&timer);
  app::solicitarEncerramento(false);
}

void JanelaFixture::TearDown() {
  janela.reset();
  sessao.reset();
  persistence::setDtmmain(nullptr);
  dtm.reset();
  testkit::discardCopy(file);
  fs::remove(ini);
  app::view::clearFormRegistrations();
  app::servicosPrincipal() = {};
  app::solicitarEncerramento(false);
}

void JanelaFixture::entrarComo(const std::string& login, const std::string& senha) {
  telas.logins.push_back([this, login, senha](app::TSessao& s) -> std::int64_t {
    app::LoginController ctl(s, person);
    ctl.abrir();
    return ctl.ok(login, senha, 0) == app::LoginController::Resultado::Fechar ? ctl.cdempresa() : 0;
  });
}

void JanelaFixture::abrirJanela(const std::string& login, const std::string& senha) {
  entrarComo(login, senha);
  ASSERT_TRUE(app::ConectarSistema(*sessao, *dtm, person, telas));
  janela = std::make_unique<app::view::Tfrmmain>(*sessao, person,
                                                  [this] { return app::EntrarNoSistema(*sessao, *dtm, person, telas); });
  janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  QApplication::setActiveWindow(janela.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

void JanelaFixture::registrarForm(const std::string& acao, bool edita) {
  const app::ActionEntry* e = app::ActionCatalogue::instance().find(acao);
  ASSERT_NE(e, nullptr) << acao;
  const std::string nome = e->objectName;
  app::view::registerModuleForm(acao, [this, acao, nome, edita](QWidget* owner) -> QWidget* {
    ++criados_[acao];
    return new FormTeste(owner, nome, edita);
  });
  const std::string palavra = e->word;
  app::registerOpener(palavra, [this, acao](std::int64_t codigo) {
    if (FormTeste* f = form(acao)) f->Abrir(codigo);
  });
}

FormTeste* JanelaFixture::form(const std::string& acao) const {
  return janela ? dynamic_cast<FormTeste*>(janela->formulario(acao)) : nullptr;
}

int JanelaFixture::criados(const std::string& acao) const {
  auto it = criados_.find(acao);
  return it == criados_.end() ? 0 : it->second;
}

void JanelaFixture::chaves(bool ligadas) {
  std::string sql = "update empresa set ";
  bool primeiro = true;
  for (const char* c :
       {"boadntcliente", "boadntfornecedor", "boapontamento", "boaprovacao", "boativopiscofins", "boautpagto",
        "bocaixafinanceiro", "bocheque", "bociot", "bocliente", "bocntcusto", "bocobrancabancaria", "bocomissaofaixa",
        "bocondpagto", "boconferenciapedido", "boconta", "bocontrato", "bocor", "bocorridaquimica", "bocte",
        "boduplicata", "boduplicatanegociacao", "bodureza", "boembarque", "boentrada", "boequipamento", "boetapa",
        "bofaturamento", "bofornecedor", "bofornecedoriqf", "bofornecedorpreselecao", "bofretepedagio",
        "bofuncionario", "bolistapreco", "bolivrofiscal", "bolocacao", "bomdfe", "bometrologia", "bomovto",
        "boordcompra", "boordproducao", "boordproducaoclassificacao", "boordserv", "bopaciente", "bopdv", "bopedido",
        "bopedidomanager", "bopedidomaterial", "boplconta", "bopontotrabalho", "boproduto", "boprofissional",
        "boregiaoaplicacao", "borepresentante", "borequisicao", "borequisicaoproducao", "borhhora", "bormatividade",
        "borota", "borpa", "bosaida", "bosolicitacaocompra", "botarefa", "botpestadomel", "botppreestufa",
        "botprevisaocomercial", "botransportadora", "botransportadoravale", "botransporte", "botreinamento", "bouf",
        "boveiculo", "boworkbox", "boclientetpcliente", "boclientemensalidade", "boorcamento"}) {
    if (!primeiro) sql += ", ";
    primeiro = false;
    sql += std::string(c) + (ligadas ? " = 'S'" : " = 'N'");
  }
  db::Connection c;
  c.open(testkit::settingsFor(file));
  c.execute(sql + " where cdempresa = 1");
  c.close();
}

std::int64_t JanelaFixture::count(const std::string& sql) {
  core::Value v;
  if (sessao && sessao->confire().isOpen()) {
    v = sessao->confire().scalar(sql);
  } else {
    db::Connection c;
    c.open(testkit::settingsFor(file));
    v = c.scalar(sql);
  }
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

std::vector<QToolButton*> JanelaFixture::botoes() const {
  std::vector<QToolButton*> out;
  for (QToolButton* b : janela->tlbnew()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (b->objectName().startsWith(QLatin1String("ntb"))) out.push_back(b);
  return out;
}

}  // namespace orvane::mainwintest
