// The carrier form offscreen over a real database copy.
#include <QAction>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/view/formularios.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "masterdata/carriers/view/novo_transportadora.h"
#include "masterdata/carriers/view/transportadora.h"
#include "masterdata/customers/view/cliente.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;
using orvane::core::Date;

class FormularioTransportadora : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bonovo, boalterar, boexcluir) "
         "values (1, 3, 'ATIVA', 'S', 'S', 'S')");
  }
  // The form as the main window's "Transportadora" entry creates it.
  std::unique_ptr<mv::TfrmTransportadora> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actTransportadora");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmTransportadora*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmTransportadora>(f);
  }
  void novo(mv::TfrmTransportadora& f, const char* nome) {
    f.acao("actnovo")->trigger();
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("nmtransportadora").setString(nome);
  }
};

// The age counts years of 365.25 days: the 18th birthday passes only when its
// 18 years hold five 29 Februaries; the next day always passes.
TEST(IdadeTransportadora, YearsOf365AndAQuarterDays) {
  struct Caso {
    Date nascimento, hoje;
    std::int64_t anos;
  } casos[] = {
      {Date::fromCivil(2000, 3, 1), Date::fromCivil(2018, 3, 1), 17},  // 2004..2016: four
      {Date::fromCivil(2000, 3, 1), Date::fromCivil(2018, 3, 2), 18},
      {Date::fromCivil(1996, 1, 1), Date::fromCivil(2014, 1, 1), 18},  // 1996..2012: five
      {Date::fromCivil(2008, 6, 30), Date::fromCivil(2026, 6, 30), 17},
  };
  for (const Caso& c : casos) EXPECT_EQ(mv::anosCorridos(c.nascimento, c.hoje), c.anos);
}

// From the menu: a new carrier gets the new status and type "J", its CNPJ
// digits without leading zeros as its code, and is read back from the table.
TEST_F(FormularioTransportadora, OpensFromTheMenuAndSavesWithTheCnpjCode) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  novo(*f, "RAPIDO SUL");
  EXPECT_EQ(f->qry().field("tppessoa").asString(), "J");
  EXPECT_EQ(f->qry().field("cdsttransportadora").asInt64(), 3);
  f->qry().field("rzsocial").setString("RAPIDO SUL TRANSPORTES LTDA");
  f->qry().field("nucnpj").setString("00.623.904/0001-73");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdempresa=1 and cdtransportadora=623904000173"),
            "RAPIDO SUL");
  EXPECT_FALSE(getStr("select dtcadastro from transportadora where cdtransportadora=623904000173").empty());

  // With reduced codes, a carrier with a CNPJ takes the generator's code.
  sessao->empresa.botransportadoracdreduzido = "S";
  novo(*f, "OUTRA");
  f->qry().field("rzsocial").setString("OUTRA LTDA");
  f->qry().field("nucnpj").setString("11.222.333/0001-81");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_NE(f->qry().field("cdtransportadora").asInt64(), 11222333000181);

  // Edited and read again.
  f->Abrir(623904000173);
  f->acao("acteditar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
  f->qry().field("nmmotorista").setString("JOAO");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmmotorista from transportadora where cdtransportadora=623904000173"), "JOAO");
}

// The required fields refuse in their order with "botransportadoraobrigatorio"
// "S"; with "N" name, company name, status and type suffice.
TEST_F(FormularioTransportadora, RequiredFieldsInOrder) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  sessao->empresa.botransportadoraobrigatorio = "S";
  novo(*f, "MOTORISTA");
  db::Dataset& q = f->qry();
  q.field("tppessoa").setString("F");
  // Each refusal in turn, then the value that passes it.
  struct Passo {
    const char* campo;
    const char* mensagem;
    std::function<void()> preencher;
  };
  auto texto = [&q](const char* c, const char* v) { return [&q, c, v] { q.field(c).setString(v); }; };
  const Passo passos[] = {
      {"rzsocial", "Nome completo é um campo obrigatório.", texto("rzsocial", "JOSE DA SILVA")},
      {"nucep", "Cep é um campo obrigatório.", texto("nucep", "01001-000")},
      {"dsendereco", "Endereço é um campo obrigatório.", texto("dsendereco", "PRACA DA SE")},
      {"dsnumero", "Nº do endereço é um campo obrigatório.", texto("dsnumero", "1")},
      {"nmbairro", "Bairro é um campo obrigatório.", texto("nmbairro", "SE")},
      {"cdmunicipio", "Cidade é um campo obrigatório.", [&q] { q.field("cdmunicipio").setInteger(3550308); }},
      {"cdpais", "País é um campo obrigatório.", [&q] { q.field("cdpais").setInteger(1058); }},
      {"nucpf", "Nº CPF é um campo obrigatório.", texto("nucpf", "123.456.789-09")},
      {"nuidentid", "Nº Identidade é um campo obrigatório.", texto("nuidentid", "123456")},
      {"dtemissaorg", "Data de emissão da Identidade é um campo obrigatório.",
       [&q] { q.field("dtemissaorg").setDate(Date::fromCivil(2010, 5, 4)); }},
      {"dtnascimento", "Data de nascimento é um campo obrigatório.",
       [&q] { q.field("dtnascimento").setDate(Date::fromCivil(1980, 1, 2)); }},
      {"nmmae", "Nome da mãe é um campo obrigatório.", texto("nmmae", "MARIA")},
      {"nmpai", "Nome do pai é um campo obrigatório.", texto("nmpai", "PEDRO")},
  };
  for (const Passo& p : passos) {
    f->acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), p.mensagem) << p.campo;
    ASSERT_NE(q.state(), State::Browse) << p.campo;
    p.preencher();
  }
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdtransportadora from transportadora where nmtransportadora='MOTORISTA'"), 12345678909);
  EXPECT_EQ(getInt("select cduf from transportadora where nmtransportadora='MOTORISTA'"), 35) << "the city's state";

  sessao->empresa.botransportadoraobrigatorio = "N";
  novo(*f, "SO O NOME");
  q.field("rzsocial").setString("SO O NOME LTDA");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(q.state(), State::Browse) << ultima();
}

// Age, documents required by the company, a foreign carrier and the PIS.
TEST_F(FormularioTransportadora, AgeDocumentsAndPis) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  const Date hoje(sessao->serverTimestamp());
  const auto h = hoje.civil();
  novo(*f, "JOVEM");
  q.field("rzsocial").setString("JOVEM LTDA");
  q.field("dtnascimento").setDate(Date::fromCivil(h.year - 17, 1, 1));
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Transportadora deve ter mais que 18 anos.");
  EXPECT_EQ(q.state(), State::Insert);

  q.field("dtnascimento").setNull();
  sessao->empresa.bofornecedorcnpjobrigatorio = "S";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "cnpj é um campo obrigatório.");
  q.field("nucnpj").setString("11.222.333/0001-81");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "inscrição estadual é um campo obrigatório.");
  q.field("nucnpj").setNull();
  q.field("cdpais").setInteger(1600);  // abroad: neither is asked
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(q.state(), State::Browse) << ultima();

  novo(*f, "PESSOA");
  q.field("tppessoa").setString("F");
  q.field("rzsocial").setString("PESSOA FISICA");
  sessao->empresa.bofornecedorcpfobrigatorio = "S";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "cpf é um campo obrigatório.") << "refused, not only focused";
  // The PIS is checked as it is typed.
  for (auto [pis, texto] : {std::pair{"1234", "Número do PIS deve ter 11 dígitos."},
                            std::pair{"12345678901", "Número PIS inválido."}}) {
    std::string erro;
    try {
      q.field("nupis").setString(pis);
    } catch (const orvane::core::ValidationError& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, texto) << pis;
  }
  f->acao("actcancelar")->trigger();
  EXPECT_EQ(getInt("select count(*) from transportadora where nmtransportadora='PESSOA'"), 0);
}

// The quick new-carrier form (4.143): Cancel returns 0 and writes nothing; the
// refusals in order, then "Salvar" returns the new code (the CNPJ digits, the
// generator's with reduced codes).
TEST_F(FormularioTransportadora, TheQuickFormReturnsTheNewCode) {
  roteiro.passos = [](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    novo.qry().field("nmtransportadora").setString("CANCELADA");
    novo.cancelar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoTransportadora::Novo(), 0);
  EXPECT_EQ(getInt("select count(*) from transportadora"), 0);

  std::vector<std::string> recusas;
  std::int64_t status = -1;
  std::string rz;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    EXPECT_EQ(d.windowTitle().toStdString(), "Novo Transportadora");
    EXPECT_EQ(q.field("tppessoa").asString(), "J");
    status = q.field("cdsttransportadora").asInt64();
    auto tentar = [&] {
      try {
        novo.salvar();
      } catch (const orvane::core::ValidationError& e) {
        recusas.push_back(e.what());
      }
    };
    q.field("nmtransportadora").setString("RAPIDA");
    rz = q.field("rzsocial").asString();
    tentar();
    q.field("nucnpj").setString("00.623.904/0001-73");
    tentar();
    q.field("cduf").setInteger(35);
    q.field("cdmunicipio").setInteger(3550308);
    tentar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoTransportadora::Novo(), 623904000173);
  EXPECT_EQ(status, 3) << "the status marked as new";
  EXPECT_EQ(rz, "RAPIDA") << "the name copied into the empty company name";
  EXPECT_EQ(recusas, (std::vector<std::string>{"cnpj é um campo obrigatório.", "município é um campo obrigatório."}));
  EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdempresa=1 and cdtransportadora=623904000173"),
            "RAPIDA");
  EXPECT_FALSE(getStr("select dtcadastro from transportadora where cdtransportadora=623904000173").empty());

  // The same CNPJ again is refused without question; with reduced codes a
  // physical person takes the generator's code.
  sessao->empresa.botransportadoracdreduzido = "S";
  recusas.clear();
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    auto tentar = [&] {
      try {
        novo.salvar();
      } catch (const orvane::core::ValidationError& e) {
        recusas.push_back(e.what());
      }
    };
    q.field("nmtransportadora").setString("REPETIDA");
    q.field("nucnpj").setString("00.623.904/0001-73");
    q.field("cduf").setInteger(35);
    q.field("cdmunicipio").setInteger(3550308);
    tentar();
    q.field("tppessoa").setString("F");
    tentar();  // the repetition check comes first: still refused
    q.field("nucnpj").setString("");
    tentar();
    return novo.result();
  };
  const std::int64_t codigo = mv::TfrmNovoTransportadora::Novo();
  ASSERT_EQ(recusas.size(), 2u) << recusas.back();
  EXPECT_NE(recusas[0].find("repetido"), std::string::npos) << recusas[0];
  EXPECT_EQ(recusas[1], recusas[0]);
  EXPECT_GT(codigo, 0);
  EXPECT_NE(codigo, 623904000173);
  EXPECT_EQ(getStr("select tppessoa from transportadora where cdtransportadora=" + std::to_string(codigo)), "F");
  EXPECT_EQ(getStr("select coalesce(nucnpj, '') from transportadora where cdtransportadora=" + std::to_string(codigo)),
            "");
}

}  // namespace
