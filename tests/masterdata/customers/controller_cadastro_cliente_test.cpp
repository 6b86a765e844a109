// The customer form's rules on the record-form controller over the real
// customer table: "Salvar" through every refusal in order, the code of a new
// customer, the billing-address copy, the monthly-fee rule and the field rules.
#include <gtest/gtest.h>

#include <set>

#include "core/errors.h"
#include "masterdata/customers/controller/cadastro_cliente.h"
#include "tests/ui/fixture.h"
#include "ui/record/controller/form.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace md = orvane::masterdata;
using orvane::platform::widgets::ControlKind;
using orvane::uitest::FakeSurface;

// opcoes pastes each name into an UPDATE, so an entry has to be the exact name of a column of
// empresa. The refusal test switches them all to "S".
const char* const kOpcoes[] = {"boclienteenderecoobrigatorio", "boclientefoneobrigatorio",
                               "boclientermatividadeobrigato", "boclienteemailjuridicaobrigato",
                               "boclientetpregimeobrigatorio", "boclienteproprietarioobrigato",
                               "boclientecnpjobrigatorio",     "boclientecpfobrigatorio",
                               "boclienteenderecorepetido"};

// Puts the real query, record controller and customer rules on a fake screen. A test writes fields
// through set, setInt and nulo, which fires the field rules as typing would, then calls salvar and
// compares the refusal text. What the form asks of its window ends up in paginas, visiveis, grupos
// and mascaras instead of being drawn.
class CadastroCliente : public orvane::uitest::SessionFixture {
 protected:
  // The base session comes first because script and getInt need its connection. Then the order is
  // reference rows, controls, query, record controller, callbacks and rules, each step using what
  // the earlier ones made.
  void SetUp() override {
    SessionFixture::SetUp();
    // UPDATE OR INSERT overwrites a state or municipality the database already holds, so the
    // values here win either way. FieldRules relies on bodigito9: 35 has "S" and gets the mask
    // (99)99999-9999, 31 has "N" and gets (99)9999-9999. Status 1 has bonovo "S" and is the status
    // a new customer receives.
    script(R"(
      UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi, bodigito9) VALUES (35, 'SAO PAULO', 'SP', 18, 0, 'S') MATCHING (cduf);
      UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi, bodigito9) VALUES (31, 'MINAS GERAIS', 'MG', 18, 0, 'N') MATCHING (cduf);
      UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (99, 'EXTERIOR', 'EX', 0, 0) MATCHING (cduf);
      UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3550308, 35, 'SAO PAULO') MATCHING (cdmunicipio);
      UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3509502, 35, 'CAMPINAS') MATCHING (cdmunicipio);
      UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (9999999, 99, 'EXTERIOR') MATCHING (cdmunicipio);
      UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3106200, 31, 'BELO HORIZONTE') MATCHING (cdmunicipio);
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) VALUES (1, 1, 'ATIVO', 'S', 'S', 'S');
      INSERT INTO rmatividade (cdempresa, cdrmatividade, nmrmatividade) VALUES (1, 1, 'COMERCIO');
      UPDATE OR INSERT INTO tpregime (cdtpregime, nmtpregime) VALUES (1, 'SIMPLES NACIONAL') MATCHING (cdtpregime);
    )");
    // Contracts belong to a module built later: the rows the rules look up.
    if (getInt("select count(*) from rdb$relations where rdb$relation_name='CONTRATO'") == 0)
      script("CREATE TABLE contrato (cdempresa BIGINT NOT NULL, cdcontrato INTEGER NOT NULL, cdstcontrato INTEGER, "
             "nmcontrato VARCHAR(100), bomensalidade CHAR(1), PRIMARY KEY (cdempresa, cdcontrato))");
    // Contract 3 has the monthly-fee flag and contract 4 does not. The refusal test uses 3; the
    // fee test and FieldRules use 4.
    script("INSERT INTO contrato (cdempresa, cdcontrato, cdstcontrato, nmcontrato, bomensalidade) "
           "VALUES (1, 3, 1, 'CONTRATO MENSAL', 'S');"
           "INSERT INTO contrato (cdempresa, cdcontrato, cdstcontrato, nmcontrato, bomensalidade) "
           "VALUES (1, 4, 1, 'CONTRATO AVULSO', 'N');");
    // Controls carry the names of the fields, so tela.focused can be compared with a field name.
    // Fields such as cdcontrato and nudiamensalidade have no control here and are set on the
    // dataset alone.
    tela.add("edtcodigo", ControlKind::Editor);
    tela.add("pnl", ControlKind::Panel);
    tela.add("lblrzsocial", ControlKind::Label).text = "Razão Social";
    for (const char* c : {"nmcliente", "rzsocial", "tppessoa", "nucep", "dsendereco", "dsnumero", "nmbairro", "cduf",
                          "cdmunicipio", "nufone1", "cdrmatividade", "email", "nuinscest", "cdpais", "cdstcliente",
                          "cdtpregime", "dtcadastrosocio", "dtdesfiliacao", "nucnpj", "nucpf", "cdindiedest",
                          "dtcadastro", "cdrepresentante", "cdtpcliente", "cdtpclientemensalidade"})
      tela.add(c, ControlKind::Editor);
    for (const char* a : {"actnovo", "actabrir", "actsalvar", "acteditar", "actexcluir", "actcancelar"}) tela.action(a);
    // The select comes from the same helper the forms use, so the fields are those of the real
    // cliente table and not a list kept by hand in the test.
    qry.setSql(orvane::ui::TControllerForm::ConfigurarSelect("cliente"));
    qry.setUpdateTable("cliente");
    reg = std::make_unique<orvane::ui::TRegistro>(&tela, "cliente", "Cliente", "o", qry, "edtcodigo");
    form.registro = reg.get();
    // These callbacks only record. paginas, visiveis and grupos keep the calls in order, while
    // mascaras keeps the last mask given to a field, so a later state replaces the mask of an
    // earlier one.
    form.mostrarPagina = [this](const std::string& p) { paginas.push_back(p); };
    form.paginaVisivel = [this](const std::string& p, bool v) { visiveis.emplace_back(p, v); };
    form.grupoPessoa = [this](const std::string& g) { grupos.push_back(g); };
    form.mascara = [this](const std::string& c, const std::string& m) { mascaras[c] = m; };
    // The rules are installed last, when the record controller and the callbacks are already in
    // the form.
    md::TControllerCadastroCliente::Instalar(form);
    md::TControllerClienteValidate::Instalar(form);
  }
  // The record controller works on the query and the screen, so it is released while the session
  // underneath is still open.
  void TearDown() override {
    reg.reset();
    SessionFixture::TearDown();
  }
  // The column name is concatenated because SQL cannot bind an identifier; the value is bound. The
  // UPDATE has no WHERE and so reaches every company row. Company 1 is then loaded again, or the
  // session would keep the values read before. A failed ASSERT here leaves this helper only, and
  // the calling test runs on.
  void opcoes(const std::string& valor, std::initializer_list<const char*> lista) {
    for (const char* c : lista) exec(std::string("update empresa set ") + c + "=:v", {{"v", valor}});
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  }
  // The setter runs the field's rules at once, so a call may throw before "Salvar" is ever
  // reached, as FieldRules shows with an unknown municipality.
  void set(const char* campo, const std::string& v) { qry.field(campo).setString(v); }
  void setInt(const char* campo, std::int64_t v) { qry.field(campo).setInt64(v); }
  // Clearing a field is a change like any other and can be refused too: FieldRules expects a
  // ValidationError when nmcliente is set to null.
  void nulo(const char* campo) { qry.field(campo).setNull(); }
  // Turns a refusal into its text, with the empty string meaning that the save went through. An
  // exception that is not a ValidationError is not caught here and makes the test fail.
  std::string salvar() {
    try {
      md::TControllerCadastroCliente::actSalvarExecute(form);
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
  // A customer ready to save under the rules switched on.
  void preencher() {
    set("nmcliente", "CLIENTE");
    set("rzsocial", "CLIENTE LTDA");
    set("nucnpj", "11.222.333/0001-81");
    // With 1 in this field the save demands a state registration, as the refusal test shows; 2
    // lets the row be saved without one. The person type is left to the default "J" from Novo, and
    // the state to the caller.
    setInt("cdindiedest", 2);
  }

  // The order of the members matters: form and reg refer to tela and qry, so these two are
  // declared first and destroyed last.
  FakeSurface tela;
  db::Query qry{conn};
  std::unique_ptr<orvane::ui::TRegistro> reg;
  // The record controller and the callbacks are still empty here because SetUp creates them later.
  md::FormularioCliente form{qry, nullptr, &tela, nullptr, {}, {}, {}, {}, {}};
  std::vector<std::string> paginas, grupos;
  std::vector<std::pair<std::string, bool>> visiveis;
  // Reading with [] a field that never got a mask yields an empty string, so a missing mask shows
  // up as a failed comparison and not as an exception.
  std::map<std::string, std::string> mascaras;
};

// One row is carried through the whole table of steps. Each step removes the cause of the previous
// refusal and expects the next one, so the order of the table is itself under test: a new rule
// needs its step at the place where "Salvar" checks it.
TEST_F(CadastroCliente, SaveRefusesInOrderWithTheFieldFocused) {
  // opcoes takes an initializer list, which an array cannot be turned into, so the names go in one
  // by one.
  for (const char* c : kOpcoes) opcoes("S", {c});
  opcoes("S", {"borepresentante", "borepresentanteobrigatorio", "boclientetpcliente", "boclientetpclienteobrigatorio"});
  // Has the very address the steps type later. The match is reported only once the CNPJ is valid,
  // and it ends when the step after it changes the number from 10 to 20.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, dsendereco, dsnumero, nmbairro, nucep, cdmunicipio, "
       "cduf, cdpais) values (1, 5, 'VIZINHO', 'RUA A', '10', 'CENTRO', '01001-000', 3550308, 35, 1058)");
  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 1, 'ATIVO', 0, 'S', 'S', 'S', "
       "'S', 'S', 'S', 'S')");
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
       "values (1, 1, 'REPRESENTANTE', 1)");
  // Novo fills in defaults, checked here because several steps depend on them.
  ASSERT_TRUE(reg->Novo());
  EXPECT_EQ(qry.field("cdpais").asInteger(), 1058);
  EXPECT_EQ(qry.field("tppessoa").asString(), "J");
  EXPECT_EQ(qry.field("cdstcliente").asInteger(), 1) << "the status of new customers";
  // The default "J" would satisfy the person-type rule before its step could see it refused. For
  // the same reason the country and the status are cleared inside later steps.
  nulo("tppessoa");
  // mensagem is compared as a prefix. An empty foco or pagina means that the focus or page is not
  // checked in that step, not that none was set.
  struct Passo {
    std::function<void()> antes;
    std::string mensagem;
    std::string foco;
    std::string pagina;
  };
  // The lambdas run in the loop below, one at a time, and not while the table is built.
  const std::vector<Passo> passos = {
      {[] {}, "nome é um campo obrigatório.", "nmcliente", ""},
      {[&] { set("nmcliente", "CLIENTE"); }, "Razão Social é um campo obrigatório.", "rzsocial", ""},
      {[&] { set("rzsocial", "CLIENTE LTDA"); }, "Tipo Pessoal é um campo obrigatório.", "tppessoa", ""},
      {[&] { set("tppessoa", "J"); }, "cep é um campo obrigatório.", "nucep", ""},
      {[&] { set("nucep", "01001-0"); }, "CEP inválido.", "nucep", ""},
      {[&] { set("nucep", "01001-000"); }, "endereço é um campo obrigatório.", "dsendereco", ""},
      {[&] { set("dsendereco", "RUA A"); }, "número do endereço é um campo obrigatório.", "dsnumero", ""},
      {[&] { set("dsnumero", "10"); }, "bairro é um campo obrigatório.", "nmbairro", ""},
      {[&] { set("nmbairro", "CENTRO"); }, "unidade federativa é um campo obrigatório.", "cduf", ""},
      {[&] { setInt("cduf", 35); }, "município é um campo obrigatório.", "cdmunicipio", ""},
      {[&] { setInt("cdmunicipio", 3550308); }, "telefone é um campo obrigatório.", "nufone1", ""},
      {[&] { set("nufone1", "(11)98765-4321"); }, "ramo de atividade é um campo obrigatório.", "cdrmatividade",
       "&Cadastro"},
      {[&] { setInt("cdrmatividade", 1); }, "email é um campo obrigatório.", "email", ""},
      {[&] {
         set("email", "a@b.com");
         // With 1 the state registration becomes obligatory, so filling in the e-mail leads
         // straight to that refusal.
         setInt("cdindiedest", 1);
       },
       "Incrição Estadual obrigatório para \"CONTRIBUINTE\".", "nuinscest", "&Cadastro"},
      {[&] {
         set("nuinscest", "110.042.490.114");
         nulo("cdpais");
       },
       "País é um campo obrigatório.", "cdpais", "&Cadastro"},
      {[&] { setInt("cdpais", 2496); }, "Para país estrangeiro favor selecionar UF com \"EX\" (exterior).", "cduf",
       "&Cadastro"},
      {[&] {
         // Changing the state to 99 clears the municipality, so one belonging to 99 is set after
         // it. Otherwise the earlier "município" rule would answer in place of the country rule.
         setInt("cdpais", 1058);
         setInt("cduf", 99);
         setInt("cdmunicipio", 9999999);
       },
       "Não pode selecionar a UF com \"EX\" (exterior) para o país Brasil.", "cduf", "&Cadastro"},
      {[&] {
         // The municipality brings its own state back, 3550308 giving 35, so cduf is not set here.
         // The stay in state 99 had replaced the CNPJ by zeros and the registration by "Isento",
         // which is why both are typed again.
         setInt("cdmunicipio", 3550308);
         set("nucnpj", "11.222.333/0001-81");
         set("nuinscest", "110.042.490.114");
         nulo("cdstcliente");
       },
       "status do cliente é um campo obrigatório.", "cdstcliente", ""},
      {[&] { setInt("cdstcliente", 1); }, "Tipo de Regime é um campo obrigatório.", "cdtpregime", "&Cadastro"},
      {[&] { setInt("cdtpregime", 1); }, "Preenchimento de informações do proprietário é obrigatório.", "",
       "Proprietário"},
      {[&] {
         // The owner rule is ended by switching its option off; no owner is added. Contract 3
         // without a partner date then gives the next refusal.
         opcoes("N", {"boclienteproprietarioobrigato"});
         setInt("cdcontrato", 3);
       },
       "A data do sócio é um campo obrigatório quando preenchido o contrato.", "dtcadastrosocio", "Faturamento"},
      {[&] {
         // The contract has to go first, or its demand for the partner date would be repeated
         // before the leaving date is looked at.
         nulo("cdcontrato");
         qry.field("dtdesfiliacao").setDate(core::Date::fromCivil(2026, 1, 1));
       },
       "A data de desfiliação só pode ser preenchida se a data do sócio estiver preenchida.", "dtdesfiliacao",
       "Faturamento"},
      {[&] {
         // The last digit goes from 1 to 0, which breaks the check digits. Setting the field
         // accepts that; the refusal comes at "Salvar".
         nulo("dtdesfiliacao");
         set("nucnpj", "11.222.333/0001-80");
       },
       "CNPJ inválido do Cliente CLIENTE", "", ""},
      {[&] { set("nucnpj", "11.222.333/0001-81"); }, "Endereço repetido no cliente\r5 - VIZINHO", "", ""},
      {[&] {
         set("dsnumero", "20");
         set("rzsocial", " CLIENTE LTDA");
       },
       "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.", "rzsocial", ""},
      {[&] {
         set("rzsocial", "CLIENTE LTDA");
         // A fixed date far ahead stays later than the current date whatever day the test runs.
         // The next step clears it, and the save fills in today.
         qry.field("dtcadastro").setDate(core::Date::fromCivil(2099, 1, 1));
       },
       "Data do Cadastro do Cliente não pode ser maior do que a data atual.\rDigite outra data para continuar.",
       "dtcadastro", ""},
      {[&] { nulo("dtcadastro"); }, "representante é um campo obrigatório.", "cdrepresentante", ""},
      {[&] { setInt("cdrepresentante", 1); }, "tipo é um campo obrigatório.", "cdtpcliente", ""},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.mensagem);
    p.antes();
    // Cleared after the step's own changes, since field rules may show pages or move the focus
    // too. What is checked below comes from the save alone.
    paginas.clear();
    tela.focused.clear();
    const std::string recusa = salvar();
    // The text may go on after the expected part. If the save was accepted, recusa is empty,
    // substr returns an empty string, and the comparison fails as it should.
    EXPECT_EQ(recusa.substr(0, p.mensagem.size()), p.mensagem);
    if (!p.foco.empty()) {
      EXPECT_EQ(tela.focused, p.foco);
    }
    if (!p.pagina.empty()) {
      // The page may stand anywhere in the list, so other pages shown during the same save do not
      // matter.
      EXPECT_NE(std::find(paginas.begin(), paginas.end(), p.pagina), paginas.end());
    }
    EXPECT_EQ(qry.state(), db::Dataset::State::Insert) << "nothing written, everything typed kept";
  }
  // No customer type exists in this test, so the last refusal is ended through the option.
  opcoes("N", {"boclientetpclienteobrigatorio"});
  EXPECT_EQ(salvar(), "");
  // The code is the CNPJ without its mask: 11.222.333/0001-81 gives 11222333000181. The billing
  // number is "20", the value at the time of the save, not the "10" typed first.
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=11222333000181 and dtcadastro=current_date and "
                   "dsendcbrnc='RUA A' and dsnumcbrnc='20' and cdmunicipiocbrnc=3550308 and nucepcbrnc='01001-000' "
                   "and bopendentecobranca='N'"),
            1)
      << "CNPJ code, today's date and the billing address copied";
  // back() on an empty vector is undefined, hence the ASSERT before it.
  ASSERT_FALSE(visiveis.empty());
  EXPECT_EQ(visiveis.back(), (std::pair<std::string, bool>{"Con&sulta", true})) << "the history is shown again";
}

// Four ways to a code, run one after the other on the same form. A CPF of 012.345.678-90 has the
// digits 01234567890, which as a number are 1234567890.
TEST_F(CadastroCliente, TheCodeOfANewCustomer) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 777, 'OCUPADO')");
  // digitado 0 means that nothing was typed. When gerador is true the exact code cannot be
  // foretold, so esperado is ignored and only what the code must not be is checked.
  struct Caso {
    const char* nome;
    const char* reduzido;
    std::int64_t digitado;
    bool gerador;
    std::int64_t esperado;
  };
  for (const Caso& c : {Caso{"CPF digits without the leading zero", "N", 0, false, 1234567890},
                        Caso{"generator under short codes", "S", 0, true, 0},
                        Caso{"the typed code", "N", 555, false, 555},
                        Caso{"a typed code in use", "N", 777, true, 0}}) {
    SCOPED_TRACE(c.nome);
    opcoes(c.reduzido, {"boclientecdreduzido"});
    tela.setText("edtcodigo", c.digitado ? std::to_string(c.digitado) : "");
    // The typed code is put in the code box first, and Novo is told by its argument whether there
    // is one.
    ASSERT_TRUE(reg->Novo(c.digitado != 0));
    setInt("cduf", 35);
    set("nmcliente", c.nome);
    set("rzsocial", c.nome);
    set("tppessoa", "F");
    set("nucpf", "012.345.678-90");
    EXPECT_EQ(salvar(), "");
    // Read after the save, which is what settles the code; 777 was typed in the last case and must
    // not come back.
    const std::int64_t cd = qry.field("cdcliente").asInt64();
    if (c.gerador) {
      EXPECT_GT(cd, 0);
      EXPECT_NE(cd, 777);
      EXPECT_NE(cd, 1234567890) << "not the CPF digits";
    } else {
      EXPECT_EQ(cd, c.esperado);
    }
    EXPECT_EQ(tela.text("edtcodigo"), std::to_string(cd));
    // The next case types the same CPF, so it is taken off this customer to keep the
    // repeated-document rules out of the test.
    exec("update cliente set nucpf=null where cdcliente=:c", {{"c", cd}});
  }
}

// A legal person's code from its CNPJ: the digits of a numeric CNPJ, a
// generator code for one with letters (its digits alone would be a number
// made of part of the document), both when "Salvar" chooses the code and when
// the row is posted before it did.
TEST_F(CadastroCliente, ACnpjWithLettersTakesAGeneratorCode) {
  // Short codes are switched off, since with them on even a numeric document would give way to the
  // generator.
  opcoes("N", {"boclientecdreduzido", "bopdv"});
  struct Caso {
    const char* cnpj;
    std::int64_t esperado;  // 0: a generator code
  };
  // Lives across both rounds: two CNPJs with letters in two rounds make four generator codes, and
  // none may occur twice even though the rows are deleted in between.
  std::set<std::int64_t> codigos;
  for (const bool salvarAcao : {true, false}) {
    for (const Caso& c : {Caso{"11222333000181", 11222333000181}, Caso{"11.444.777/0001-61", 11444777000161},
                          Caso{"12ABC34501DE35", 0}, Caso{"AB.123.456/0001-10", 0}}) {
      SCOPED_TRACE(std::string(salvarAcao ? "Salvar: " : "post: ") + c.cnpj);
      tela.setText("edtcodigo", "");
      ASSERT_TRUE(reg->Novo());
      set("nmcliente", "CLIENTE");
      set("rzsocial", "CLIENTE LTDA");
      set("nucnpj", c.cnpj);
      setInt("cduf", 35);
      setInt("cdindiedest", 2);
      if (salvarAcao) {
        ASSERT_EQ(salvar(), "");
      } else {
        // Here actSalvarExecute is not involved, so the code has to be chosen on the way through
        // post and applyUpdates.
        qry.post();
        qry.applyUpdates();
      }
      const std::int64_t cd = qry.field("cdcliente").asInt64();
      if (c.esperado != 0) {
        EXPECT_EQ(cd, c.esperado);
      } else {
        EXPECT_GT(cd, 0);
        // The digits left in the two CNPJs with letters would read 123450135 and 123456000110.
        // Both lie above this limit, so a code built from them is caught.
        EXPECT_LT(cd, 1000000) << "not a number made of the CNPJ's digits";
        EXPECT_TRUE(codigos.insert(cd).second) << "a code of its own";
      }
      // The document is looked up exactly as typed, with or without its mask, so the save must not
      // have rewritten it.
      EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=:c and nucnpj=:d",
                       {{"c", cd}, {"d", std::string(c.cnpj)}}),
                1);
      // The second round expects 11222333000181 and 11444777000161 again, so these codes have to
      // be free.
      exec("delete from cliente where cdcliente=:c", {{"c", cd}});
    }
  }
}

// A row posted before "Salvar" chose its code (a detail typed on a new
// customer) whose document digits another customer already holds as its code
// takes a generator code, and the save goes through.
TEST_F(CadastroCliente, ADocumentCodeInUseTakesAGeneratorCodeWhenPostedFirst) {
  opcoes("N", {"boclientecdreduzido", "bopdv"});
  // Holds as its code the digits of the CNPJ that preencher types, though it has no CNPJ itself:
  // the clash is one of codes, not of documents.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 11222333000181, 'OCUPADO')");
  tela.setText("edtcodigo", "");
  ASSERT_TRUE(reg->Novo());
  preencher();
  setInt("cduf", 35);
  qry.post();
  ASSERT_NO_THROW(qry.applyUpdates());
  const std::int64_t cd = qry.field("cdcliente").asInt64();
  EXPECT_GT(cd, 0);
  EXPECT_NE(cd, 11222333000181);
  // The customer who had the code first must be neither overwritten nor renamed.
  EXPECT_EQ(getStr("select nmcliente from cliente where cdempresa=1 and cdcliente=11222333000181"), "OCUPADO");
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=:c and nucnpj='11.222.333/0001-81'", {{"c", cd}}), 1);
}

// One customer goes through a refusal by the type's fee rule and then a save with a type that
// charges no fee.
TEST_F(CadastroCliente, BillingAddressAndMonthlyFee) {
  opcoes("S", {"boclientetpcliente"});
  exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente, bogerarmensalidade) values (1, 1, 'AVULSO', 'N')");
  exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente, bogerarmensalidade) values (1, 2, 'SOCIO', 'S')");
  ASSERT_TRUE(reg->Novo());
  preencher();
  set("dsendereco", "RUA A");
  setInt("cduf", 35);
  // One billing field is enough to count as a billing address of its own, so "RUA A" must not be
  // copied into the empty street beside it.
  setInt("cdmunicipiocbrnc", 3509502);
  setInt("cdtpcliente", 2);
  EXPECT_EQ(salvar(), "O campo tipo de Mensalidade ou o contrato é obrigatório\rpara o tipo de cliente SOCIO!");
  setInt("cdtpcliente", 1);
  setInt("nudiamensalidade", 10);
  // The contract needs the partner date set just below, or the save would be refused for the
  // missing date before the fee columns are cleared.
  setInt("cdcontrato", 4);
  qry.field("dtcadastrosocio").setDate(core::Date::fromCivil(2026, 1, 1));
  EXPECT_EQ(salvar(), "");
  EXPECT_EQ(getInt("select count(*) from cliente where nmcliente='CLIENTE' and dsendcbrnc is null and "
                   "cdmunicipiocbrnc=3509502 and nudiamensalidade is null and cdcontrato is null"),
            1)
      << "a billing address with only its municipality is kept; the fee columns are cleared";
}

// No save happens here: each rule answers at the moment its field is set, and the values left by
// one check are the starting point of the next.
TEST_F(CadastroCliente, FieldRules) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj, nucpf) values (1, 5, 'OUTRO', "
       "'11.222.333/0001-81', '123.456.789-09')");
  ASSERT_TRUE(reg->Novo());
  setInt("cduf", 35);
  EXPECT_EQ(mascaras["nufone1"], "(99)99999-9999");
  setInt("cdmunicipio", 3509502);
  // Setting the state again runs its rule again, but 35 over 35 must not clear the municipality.
  setInt("cduf", 35);
  EXPECT_EQ(qry.field("cdmunicipio").asInteger(), 3509502) << "same state: kept";
  setInt("cduf", 31);
  EXPECT_EQ(mascaras["nufax"], "(99)9999-9999");
  EXPECT_TRUE(qry.field("cdmunicipio").isNull()) << "another state: cleared";
  EXPECT_THROW(setInt("cdmunicipio", 1234567), core::ValidationError);
  EXPECT_TRUE(qry.field("cdmunicipio").isNull());
  // The link works in both directions: the state was 31, and choosing a municipality of 35 moves
  // it.
  setInt("cdmunicipio", 3550308);
  EXPECT_EQ(qry.field("cduf").asInteger(), 35) << "the municipality's state";
  setInt("cduf", 99);
  EXPECT_EQ(qry.field("nucnpj").asString(), "00.000.000/0000-00");
  EXPECT_EQ(qry.field("nuinscest").asString(), "Isento");
  // Going back to a state of Brazil leaves the zero CNPJ in place; the repeated-CNPJ check below
  // finds it as the old value.
  setInt("cduf", 35);

  // "N" forbids a repeated document and "S" further down merely reports it.
  opcoes("N", {"boclientecnpjrepetido", "boclientecpfrepetido"});
  try {
    set("nucnpj", "11.222.333/0001-81");
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "CNPJ repetido no cliente 5 - OUTRO.");
  }
  EXPECT_EQ(qry.field("nucnpj").asString(), "00.000.000/0000-00") << "the old value comes back";
  // The CPF rule refuses in another way than the CNPJ rule: it shows the message itself and then
  // aborts, so the text is looked for among the messages and not in the exception.
  EXPECT_THROW(set("nucpf", "123.456.789-09"), core::Abort);
  EXPECT_EQ(person.messages().back().text, "CPF repetido no cliente 5 - OUTRO.");
  opcoes("S", {"boclientecnpjrepetido", "boclientecpfrepetido"});
  set("nucnpj", "11.222.333/0001-81");
  EXPECT_EQ(person.messages().back().text, "CNPJ repetido no cliente 5 - OUTRO.");
  EXPECT_EQ(qry.field("nucnpj").asString(), "11.222.333/0001-81");

  set("tppessoa", "F");
  // The person type alone changes the indicator and the label; the test sets neither.
  EXPECT_EQ(qry.field("cdindiedest").asInteger(), 3);
  EXPECT_EQ(tela.text("lblrzsocial"), "Nome Completo");
  // SetUp creates activity 1 only, so 42 has no row to point to.
  EXPECT_THROW(setInt("cdrmatividade", 42), core::ValidationError);
  EXPECT_THROW(setInt("cdconta", 1), core::ValidationError) << "no bank accounts in this database";
  EXPECT_TRUE(qry.field("cdconta").isNull());
  setInt("cdcontrato", 4);
  EXPECT_EQ(qry.field("cdcontrato").asInteger(), 4) << "an existing contract is accepted";
  EXPECT_THROW(qry.field("nmcliente").setNull(), core::ValidationError);
}

}  // namespace
