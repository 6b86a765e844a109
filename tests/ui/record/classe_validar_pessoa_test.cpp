// Customer and carrier codes typed into data-bound fields, validated through
// the field's own validation chain on a real database.
#include <gtest/gtest.h>

#include <functional>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/controller/validar_pessoa.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "platform/db/dataset.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::uitest {
namespace {

namespace db = platform::db;
using ui::TFrm;

// Seeds a real database with customers and carriers, some deliberately incomplete, and drives code
// fields the way a form does. Assigning a code to a field of ds runs its onValidate handler at
// once; the handler looks the code up, writes the matching name field and returns a hint, or
// throws and leaves the row as it was. The fake screen records focus and label texts, and person
// collects the messages shown. The derived fixture below adds a browsing dataset and scripted
// searches, so that button clicks end in the same handlers. Table searches and the indicator check
// are registered outside the fixture objects, so they have to be undone in TearDown.
class ValidarPessoa : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The customers below carry cdstcliente 1 and the first of them belong to company 1, so this
    // status row goes in first.
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 1, 'ATIVO')");
    // Code, company, name, municipality, number, indicator.
    for (auto [c, e, n, m, num, ind] :
         {std::tuple{10, 1, "ALFA D'ÁVILA LTDA", 3550308, "100", 1}, {11, 1, "SEM MUNICIPIO", 0, "5", 1},
          {12, 1, "SEM NUMERO", 3550308, "", 1}, {13, 1, "SEM INDICADOR", 3550308, "7", 0},
          {20, 2, "OUTRA EMPRESA", 3550308, "9", 1}}) {
      db::Params p{{"c", std::int64_t{c}}, {"e", std::int64_t{e}}, {"n", std::string(n)}, {"num", std::string(num)}};
      // Zero in the table above stands for a missing value and is stored as NULL: customer 11 gets
      // no municipality and customer 13 no indicator. The missing street number of customer 12 is
      // bound as an empty string instead.
      p.add("m", m ? core::Value(std::int64_t{m}) : core::Value(core::Null{}));
      p.add("i", ind ? core::Value(std::int64_t{ind}) : core::Value(core::Null{}));
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente, tppessoa, nucnpj, nuinscest, "
           "dsendereco, dsnumero, cdmunicipio, cduf, cdpais, cdindiedest) values (:e, :c, :n, 1, 'J', "
           "'12.345.678/0001-95', '123456', 'RUA A', :num, :m, 35, 1058, :i)",
           p);
    }
    // Carrier 5 is complete; carrier 6 differs in having an empty street number, which is enough
    // for its code to be refused.
    for (auto [c, n, num] : {std::tuple{5, "TRANSPORTES BETA", "50"}, {6, "SEM NUMERO TRANSP", ""}})
      exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf, dsendereco, "
           "dsnumero, cdmunicipio, cduf, cdpais) values (1, :c, :n, 'F', '123.456.789-09', 'RUA B', :num, 3550308, "
           "35, 1058)",
           {{"c", std::int64_t{c}}, {"n", std::string(n)}, {"num", std::string(num)}});

    // A document row: customer and carrier codes with their names (read-only
    // on the form), and a second customer code kept as text.
    ds.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt), db::FieldDef::text("nmcliente", 100),
                     db::FieldDef::of("cdtransportadora", db::FieldType::BigInt),
                     db::FieldDef::text("nmtransportadora", 100), db::FieldDef::text("cdclienteentrega", 20),
                     db::FieldDef::text("nmclienteentrega", 100)});
    // The lock applies to the person typing; validation still has to be able to write the name,
    // and the first test checks that the flag survives the write.
    ds.setReadOnly("nmcliente", true);
    ds.open();
    // Leaves a new, unposted row under edit, so the tests can assign fields without calling edit
    // first.
    ds.append();
    // The hint is assigned only when validation returns. If it throws, the previous hint stays in
    // place. Capturing this is sound because ds, the models and tela are members of the same
    // fixture.
    ds.onValidate("cdcliente", [this](db::Field& f) { hint = masterdata::CdClienteValidate(ds, f, "", cliente, &tela); });
    // The suffix chooses the target fields: with "clienteentrega" the name goes to
    // nmclienteentrega, while the empty suffix above keeps to nmcliente. Both handlers share one
    // customer model, so a later lookup through either works on the same object.
    ds.onValidate("cdclienteentrega",
                  [this](db::Field& f) { hint = masterdata::CdClienteValidate(ds, f, "clienteentrega", cliente, &tela); });
    ds.onValidate("cdtransportadora",
                  [this](db::Field& f) { hint = masterdata::CdtransportadoraValidate(ds, f, "", transportadora, &tela); });
    // Editors are named "edt" plus the field name; a refused code must move the focus to the one
    // built that way.
    for (const char* c : {"edtcdcliente", "edtcdtransportadora", "edtcdclienteentrega", "edtnmcliente"})
      tela.add(c, widgets::ControlKind::Editor);
  }
  void TearDown() override {
    // The check is registered globally. Left installed, it would make customer 13 fail in a later
    // test that expects it to pass.
    masterdata::registrarVerificacaoIndicador(nullptr);
    SessionFixture::TearDown();
  }

  db::Dataset ds;
  FakeSurface tela;
  masterdata::TCliente cliente;
  masterdata::TTransportadora transportadora;
  std::string hint;
};

TEST_F(ValidarPessoa, AKnownCodeWritesTheNameAndGivesTheHintAnEmptyOneClearsTheName) {
  // The name is expected right after the assignment, with no post in between, because validation
  // runs inside the setter.
  ds.field("cdcliente").setInt64(10);
  EXPECT_EQ(ds.field("nmcliente").asString(), "ALFA D'ÁVILA LTDA");
  EXPECT_TRUE(ds.fieldDef(ds.fieldIndex("nmcliente")).readOnly);  // still locked for the person
  EXPECT_EQ(cliente.cdcliente, 10);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // hint begins with this text. The lines of the hint are separated by a carriage return.
  EXPECT_EQ(hint.rfind("CNPJ: 12.345.678/0001-95 Inscrição Estadual: 123456\rEndereço: RUA A, 100", 0), 0u) << hint;
  // The customer row holds just the codes 3550308 and 35, so the city name and the state
  // abbreviation must come from their own tables.
  EXPECT_NE(hint.find("Cidade: SAO PAULO UF: SP"), std::string::npos) << hint;

  // An emptied code is valid: it raises nothing, clears the name and returns an empty hint.
  ds.field("cdcliente").setNull();
  EXPECT_TRUE(ds.field("nmcliente").isNull());
  EXPECT_EQ(hint, "");

  // Another name field through the table in use; a text code is read as a number.
  ds.field("cdclienteentrega").setString(" 10 ");
  EXPECT_EQ(ds.field("nmclienteentrega").asString(), "ALFA D'ÁVILA LTDA");
  ds.field("cdclienteentrega").setString("");
  EXPECT_TRUE(ds.field("nmclienteentrega").isNull());

  ds.field("cdtransportadora").setInt64(5);
  EXPECT_EQ(ds.field("nmtransportadora").asString(), "TRANSPORTES BETA");
  EXPECT_EQ(hint.rfind("CPF: 123.456.789-09\rEndereço: RUA B, 50", 0), 0u) << hint;
  EXPECT_TRUE(person.messages().empty());
}

TEST_F(ValidarPessoa, RefusedCodesKeepTheRowAsItWasAndFocusTheField) {
  // Starting from valid codes makes a kept row distinguishable from a cleared one.
  // cdclienteentrega stays empty, so its cases check that a refused text is not left behind.
  ds.field("cdcliente").setInt64(10);
  ds.field("cdtransportadora").setInt64(5);
  struct Caso {
    const char* campo;
    // Integer codes go to the BigInt fields and strings to the text field; the alternative held
    // decides which setter is called.
    std::variant<std::int64_t, std::string> valor;
    const char* erro;     // the refusal's text; null for the silent abort
    const char* aviso;    // what the person was told before a silent abort
  };
  // Unknown codes give a validation error quoting the code as typed; incomplete records give a
  // message followed by a silent abort. "1:0" is not a number, and twenty nines exceed the 64-bit
  // maximum of 9223372036854775807, so both must be reported as nonexistent rather than be
  // converted to some other code.
  const Caso casos[] = {
      {"cdcliente", std::int64_t{99}, "Código 99 inexistente na tabela Cliente", nullptr},
      {"cdcliente", std::int64_t{20}, "Código 20 inexistente na tabela Cliente", nullptr},  // another company's
      {"cdcliente", std::int64_t{11}, nullptr, "contratante não está preenchido o Município."},
      {"cdcliente", std::int64_t{12}, nullptr, "contratante não está preenchido o Número do Endereço."},
      {"cdclienteentrega", std::string("1:0"), "Código 1:0 inexistente na tabela Cliente", nullptr},
      {"cdclienteentrega", std::string("99999999999999999999"),
       "Código 99999999999999999999 inexistente na tabela Cliente", nullptr},
      {"cdtransportadora", std::int64_t{77}, "Código 77 inexistente na tabela Transportadora", nullptr},
      {"cdtransportadora", std::int64_t{6}, nullptr, "contratante não está preenchido o Número do Endereço."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    person.clear();
    // Several cases in a row concern the same field, so a focus left over from the previous one
    // would satisfy the check below even if nothing had been focused.
    tela.focused.clear();
    // Dropping the two letters "cd" gives the name field: cdcliente becomes nmcliente.
    const std::string nome = "nm" + std::string(c.campo).substr(2);
    const std::string antes = ds.field(c.campo).asString(), nomeAntes = ds.field(nome).asString();
    auto atribuir = [&] {
      if (auto* n = std::get_if<std::int64_t>(&c.valor)) ds.field(c.campo).setInt64(*n);
      else ds.field(c.campo).setString(std::get<std::string>(c.valor));
    };
    if (c.erro) {
      try {
        atribuir();
        ADD_FAILURE() << "accepted";
      } catch (const core::ValidationError& e) {
        // Both sides are C strings, so the text has to be compared; plain equality would compare
        // the pointers.
        EXPECT_STREQ(e.what(), c.erro);
        EXPECT_EQ(e.field(), c.campo);
      }
      EXPECT_TRUE(person.messages().empty());
    } else {
      EXPECT_THROW(atribuir(), core::Abort);
      // This must be an ASSERT, because the next line reads element 0 and an empty list would make
      // that invalid.
      ASSERT_EQ(person.messages().size(), 1u);
      EXPECT_EQ(person.messages()[0].text, c.aviso);
    }
    EXPECT_EQ(tela.focused, "edt" + std::string(c.campo));
    EXPECT_EQ(ds.field(c.campo).asString(), antes);
    EXPECT_EQ(ds.field(nome).asString(), nomeAntes);
  }
}

TEST_F(ValidarPessoa, TheIndicatorCheckOfTheCustomerModelRunsOnceInstalled) {
  ds.field("cdcliente").setInt64(13);  // without the check the customer passes
  EXPECT_EQ(ds.field("nmcliente").asString(), "SEM INDICADOR");

  // From here on a customer without an indicator is refused. Customer 10 has indicator 1 and still
  // passes, which puts a known good value back in the row before 13 is tried again.
  masterdata::registrarVerificacaoIndicador(&masterdata::TModelCliente::Verificarcdindiedest);
  ds.field("cdcliente").setInt64(10);
  try {
    ds.field("cdcliente").setInt64(13);
    ADD_FAILURE() << "accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "No cliente 13 - SEM INDICADOR\ro indicador de Inscrição estadual não está preenchido.");
  }
  EXPECT_EQ(tela.focused, "edtcdcliente");
  EXPECT_EQ(ds.field("cdcliente").asInt64(), 10);
  EXPECT_EQ(ds.field("nmcliente").asString(), "ALFA D'ÁVILA LTDA");
}

// The lookup buttons of data-bound code fields, on the same row.
class BotoesCampo : public ValidarPessoa {
 protected:
  void SetUp() override {
    ValidarPessoa::SetUp();
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 3, 'FORNECEDOR GAMA')");
    // The callback reads escolhido when the search runs, so a test sets it just before the click;
    // 0 means the person chose nothing.
    ui::registrarPesquisaTabela("cliente", [this] { return escolhido; });
    ui::registrarPesquisaTabela("fornecedor", [this] { return escolhido; });
    itens.defineFields({db::FieldDef::of("cdcfop", db::FieldType::Integer), db::FieldDef::text("nmcfop", 250),
                        db::FieldDef::of("cdfornecedor", db::FieldType::BigInt),
                        db::FieldDef::of("cdproduto", db::FieldType::BigInt)});
    itens.open();
    itens.append();
    // Posting the empty row leaves itens browsing on one record, the state from which the button
    // tests start.
    itens.post();
    for (const char* c : {"lblnmcfop", "lblnmcliente", "lblnmclienteentrega", "lblnmfornecedor"})
      tela.add(c, widgets::ControlKind::Label);
  }
  void TearDown() override {
    // These callbacks point into the fixture, so they are removed before it is destroyed. The
    // multiple search is registered by just one test, whose callback refers to a local variable,
    // and is dropped here as well.
    ui::removerPesquisaTabela("cliente");
    ui::removerPesquisaTabela("fornecedor");
    ui::removerPesquisaMultipla("cliente");
    ValidarPessoa::TearDown();
  }
  std::int64_t escolhido = 0;
  db::Dataset itens;
};

TEST_F(BotoesCampo, TheChosenCodeAndItsNameReachTheRowAndTheLabelOnlyWhileTheRowIsEdited) {
  busca.codigos = {5102};
  TFrm::edtcdcfopPropertiesButtonClick(&tela, itens);  // browsing: no search at all
  EXPECT_TRUE(busca.chamadas.empty());
  itens.edit();
  // Answers are used up in order: the first click below gets 0 and leaves the field null, the
  // second gets 5102.
  busca.codigos = {0, 5102};
  TFrm::edtcdcfopPropertiesButtonClick(&tela, itens);  // nothing chosen
  EXPECT_TRUE(itens.field("cdcfop").isNull());
  TFrm::edtcdcfopPropertiesButtonClick(&tela, itens);
  EXPECT_EQ(itens.field("cdcfop").asInteger(), 5102);
  EXPECT_EQ(itens.field("nmcfop").asString(),
            "Venda de mercadoria adquirida ou recebida de terceiros, ou qualquer venda de mercadoria efetuada pelo "
            "MEI com exceção das saídas classificadas nos códigos 5.501, 5.502, 5.504 e 5.505");
  EXPECT_EQ(tela.text("lblnmcfop"), itens.field("nmcfop").asString());
  EXPECT_EQ(busca.chamadas.back(), "Localizar cfop ");

  // The customer's own search; the code goes through the field's validation.
  escolhido = 10;
  // ds is already in its appended row, so the click writes straight away.
  TFrm::edtcdclientePropertiesButtonClick(&tela, ds, true);
  EXPECT_EQ(ds.field("cdcliente").asInt64(), 10);
  EXPECT_EQ(ds.field("nmcliente").asString(), "ALFA D'ÁVILA LTDA");
  EXPECT_EQ(tela.text("lblnmcliente"), "ALFA D'ÁVILA LTDA");
  EXPECT_EQ(hint.rfind("CNPJ: ", 0), 0u);
  // The first name selects the table and its registered search, the second the fields and label to
  // fill. escolhido is still 10, which arrives as the text "10".
  TFrm::edtCodigoGenericoPropertiesButtonClick("cliente", "clienteentrega", &tela, ds);
  EXPECT_EQ(ds.field("cdclienteentrega").asString(), "10");
  EXPECT_EQ(tela.text("lblnmclienteentrega"), "ALFA D'ÁVILA LTDA");
  escolhido = 11;  // refused by the validation: the row keeps its customer
  // Customer 11 has no municipality, so the field's validation aborts, and the click handler lets
  // that exception through to its caller.
  EXPECT_THROW(TFrm::edtcdclientePropertiesButtonClick(&tela, ds, false), core::Abort);
  EXPECT_EQ(ds.field("cdcliente").asInt64(), 10);
}

TEST_F(BotoesCampo, ATextKeyIsWrittenAsChosenWithItsName) {
  script("CREATE TABLE tpchave (cdtpchave VARCHAR(5) NOT NULL PRIMARY KEY, nmtpchave VARCHAR(100));\n"
         "EXECUTE PROCEDURE catalogar_tabela (797, 'tpchave', 'Tipo de Chave');\n");
  // The doubled quotes are SQL escapes: the stored key is A'1. A quote inside the key shows
  // whether the name lookup passes it on correctly instead of ending a literal early.
  exec("insert into tpchave (cdtpchave, nmtpchave) values ('A''1', 'CHAVE D''OURO')");
  db::Dataset linha;
  linha.defineFields({db::FieldDef::text("cdtpchave", 5), db::FieldDef::text("nmtpchave", 100)});
  linha.open();
  linha.append();
  tela.add("lblnmtpchave", widgets::ControlKind::Label);
  busca.textos = {"", "A'1"};
  TFrm::edtcodigoPropertiesButtonClickString(&tela, linha, "tpchave");  // cancelled
  EXPECT_TRUE(linha.field("cdtpchave").isNull());
  TFrm::edtcodigoPropertiesButtonClickString(&tela, linha, "tpchave");
  EXPECT_EQ(linha.field("cdtpchave").asString(), "A'1");
  EXPECT_EQ(linha.field("nmtpchave").asString(), "CHAVE D'OURO");
  EXPECT_EQ(tela.text("lblnmtpchave"), "CHAVE D'OURO");
}

// The supplier and product lookups open only while the form's "actsalvar" is
// enabled; the product search gets cleared presets with the caller's "Novo".
TEST_F(BotoesCampo, TheSupplierAndProductLookupsNeedTheSaveActionEnabledAndEditABrowsingRow) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 3, 'PRODUTO GAMA')");
  std::vector<ui::TParametroLocalizarProduto> pedidos;
  // Records the parameters of every product search and answers with the current escolhido, so both
  // the presets and the number of searches can be checked.
  ui::instalarPesquisaProdutoParametros([&](const ui::TParametroLocalizarProduto& p) {
    pedidos.push_back(p);
    return escolhido;
  });
  struct Caso {
    const char* campo;
    const char* rotulo;
    const char* nome;
    std::function<void()> clicar;
  };
  const Caso casos[] = {
      {"cdfornecedor", "lblnmfornecedor", "FORNECEDOR GAMA",
       [&] { TFrm::edtcdfornecedorPropertiesButtonClick(&tela, itens, "cdfornecedor", "lblnmfornecedor", false); }},
      {"cdproduto", "lblnmproduto", "PRODUTO GAMA",
       [&] { TFrm::edtcdprodutoPropertiesButtonClick(&tela, itens, "cdproduto", "lblnmproduto", true); }},
  };
  tela.add("lblnmproduto", widgets::ControlKind::Label);
  // The case of a form without any save action can be tried only before "actsalvar" is put on the
  // screen, so it runs in the first pass alone.
  bool semAcao = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    escolhido = 3;
    if (semAcao) {
      c.clicar();  // the form has no save action
      EXPECT_TRUE(itens.field(c.campo).isNull());
      tela.action("actsalvar").enabled = false;
      semAcao = false;
    }
    tela.at("actsalvar").enabled = false;
    c.clicar();
    EXPECT_TRUE(itens.field(c.campo).isNull());
    tela.at("actsalvar").enabled = true;
    escolhido = 0;  // nothing chosen
    c.clicar();
    // A cancelled search must not put the browsing row into edit; only a real choice does that.
    EXPECT_FALSE(itens.editing());
    escolhido = 3;
    c.clicar();
    EXPECT_TRUE(itens.editing());
    EXPECT_EQ(itens.field(c.campo).asInt64(), 3);
    EXPECT_EQ(tela.text(c.rotulo), c.nome);
    // Returns the row to browsing, which the next case relies on when it expects a cancelled
    // search to leave it unedited.
    itens.post();
  }
  // Of the three product clicks, the one with the action disabled never reaches the search. The
  // cancelled one and the one choosing 3 do, giving two requests, and index 1 is the latter.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_TRUE(pedidos[1].novo);
  EXPECT_EQ(pedidos[1].tblorigem, "");
  // The installed search refers to pedidos, a local of this test, so it is taken out before that
  // vector goes away.
  ui::instalarPesquisaProdutoParametros(nullptr);
}

TEST_F(BotoesCampo, SeveralCustomersAddOneRowEachForCodesNotYetInTheRows) {
  db::Dataset linhas;
  linhas.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt)});
  linhas.open();
  EXPECT_THROW(TFrm::edtClientePropertiesButtonClickMult(linhas), core::ValidationError);  // no search installed

  std::string resposta = "12";
  // resposta is captured by reference, so changing the string changes what the next click
  // receives.
  ui::registrarPesquisaMultipla("cliente", [&] { return resposta; });
  linhas.append();
  // linhas has no validation handler, so customer 12 is accepted here despite its missing street
  // number. The click also posts the row.
  TFrm::edtClientePropertiesButtonClickMult(linhas);  // one code: into the current row
  EXPECT_EQ(linhas.recordCount(), 1);
  EXPECT_FALSE(linhas.editing());
  // Codes arrive one per line. 12 is already in the rows and the second 10 repeats one just added,
  // so only 10 and 13 are new: one row grows to three, in the order 12, 10, 13.
  resposta = "10\n12\n13\n10";
  TFrm::edtClientePropertiesButtonClickMult(linhas);
  std::vector<std::int64_t> codigos;
  for (linhas.first(); !linhas.eof(); linhas.next()) codigos.push_back(linhas.field("cdcliente").asInt64());
  EXPECT_EQ(codigos, (std::vector<std::int64_t>{12, 10, 13}));
  // An empty answer counts as a cancelled search and adds no row.
  resposta = "";
  TFrm::edtClientePropertiesButtonClickMult(linhas);
  EXPECT_EQ(linhas.recordCount(), 3);
}

}  // namespace
}  // namespace orvane::uitest
