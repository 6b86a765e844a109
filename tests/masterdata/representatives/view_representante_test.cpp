// The representative form offscreen over a real database copy.
#include <QAction>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/view/formularios.h"
#include "core/errors.h"
#include "masterdata/company/orm/segredo.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/representatives/orm/representante.h"
#include "masterdata/representatives/view/representante.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;

class FormularioRepresentante : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) "
         "values (1, 2, 'ATIVO', 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
  }
  std::unique_ptr<mv::TfrmRepresentante> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actRepresentante");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmRepresentante*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmRepresentante>(f);
  }
};

// From the menu: a representative with a contact typed before it had a code
// and its application passwords is saved in one go; the passwords are stored
// protected and read back; the legal entity's personal fields are emptied.
TEST_F(FormularioRepresentante, SavesWithContactsAndProtectedPasswords) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("cdstrepresentante").asInt64(), 2);
  EXPECT_EQ(q.field("tppessoa").asString(), "J");
  q.field("nmrepresentante").setString("VENDAS NORTE");
  q.field("rzsocial").setString(" VENDAS NORTE LTDA");
  q.field("nmmae").setString("NAO VALE PARA J");
  q.field("dssenha").setString(orvane::masterdata::codificadorSegredo().proteger("s3nha"));
  q.field("dssenhanovo").setString("nova-em-claro");  // as an older version wrote it
  db::Dataset& c = f->qryitcontrepresentante();
  c.append();
  c.field("nmitcontrepresentante").setString("ANA");
  c.post();
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.");
  EXPECT_NE(q.state(), State::Browse);
  q.field("rzsocial").setString("VENDAS NORTE LTDA");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdrepresentante").asInt64();
  ASSERT_GT(cd, 0);
  const std::string onde = " from representante where cdempresa=1 and cdrepresentante=" + std::to_string(cd);
  EXPECT_EQ(getStr("select rzsocial" + onde), "VENDAS NORTE LTDA");
  EXPECT_EQ(getStr("select coalesce(nmmae, '')" + onde), "");
  EXPECT_EQ(getInt("select count(*) from itcontrepresentante where cdrepresentante=" + std::to_string(cd) +
                   " and nmitcontrepresentante='ANA'"),
            1);
  const std::string nova = getStr("select dssenhanovo" + onde);
  EXPECT_NE(nova, "nova-em-claro");
  EXPECT_TRUE(orvane::masterdata::codificadorSegredo().protegido(nova));
  orvane::masterdata::TRepresentante r;
  ASSERT_TRUE(r.Select(cd));
  EXPECT_EQ(r.dssenha.texto(), "s3nha");
  EXPECT_EQ(r.dssenhanovo.texto(), "nova-em-claro");

  // Itself as its parent is refused.
  f->acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  std::string erro;
  try {
    q.field("cdrepresentantepai").setInt64(cd);
  } catch (const orvane::core::ValidationError& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "Representante pai não pode ser o mesmo representante");
  // A natural person loses the CNPJ and needs the CPF when the company asks.
  q.field("tppessoa").setString("F");
  q.field("nucnpj").setString("11.222.333/0001-81");
  sessao->empresa.bofornecedorcpfobrigatorio = "S";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "cpf é um campo obrigatório.");
  q.field("nucpf").setString("123.456.789-09");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select coalesce(nucnpj, '')" + onde), "");
}

}  // namespace
