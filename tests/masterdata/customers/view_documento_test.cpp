// The CNPJ box of the four person forms (customer, supplier, quick new
// customer, quick new supplier) typed into as a person does, offscreen over a
// real database copy: the alphanumeric CNPJ with its letters upper-cased, the
// field keeping the fourteen characters, the check that refuses a wrong check
// digit, the code a new person gets from its document (the generator's for a
// CNPJ with letters) and the repeated-document checks over both stored forms.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/errors.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;

struct CasoCnpj {
  const char* nome;
  const char* digitado;  // the keys typed into the box
  const char* campo;     // the field's value afterwards
  const char* tela;      // the box's text afterwards
  bool valido;
  std::int64_t codigo;  // the new person's code; 0: a generator code
};

const CasoCnpj kCnpjs[] = {
    {"numeric", "11222333000181", "11.222.333/0001-81", "11.222.333/0001-81", true, 11222333000181},
    {"alphanumeric", "12ABC34501DE35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", true, 0},
    {"typed in lower case", "ab123456000110", "AB.123.456/0001-10", "AB.123.456/0001-10", true, 0},
    {"wrong check digit", "12ABC34501DE36", "12.ABC.345/01DE-36", "12.ABC.345/01DE-36", false, 0},
};

// One form under test: how to begin a new person, what else it needs to be
// saved, how to save it and read what happened.
struct Formulario {
  std::string nome;
  std::string tabela;
  std::function<QWidget*()> criar;
  std::function<void()> novo;
  std::function<db::Dataset&()> qry;
  std::function<void(db::Dataset&)> completar;
  // Saves; the refusal's text, or empty when the row was written.
  std::function<std::string()> salvar;
  std::string recusa;  // the refusal of a wrong check digit ("%s": the CNPJ as stored)
};

class DocumentoPessoa : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo, boalterar, boexcluir) "
         "values (1, 4, 'NOVO', 'S', 'S', 'S')");
    // Codes from the document: the company's setting asks for them.
    sessao->empresa.boclientecdreduzido = "N";
    sessao->empresa.bopdv = "N";
    sessao->empresa.bofornecedorcdreduzido = "N";
    sessao->empresa.bofornecedorcnpjobrigatorio = "S";
    sessao->empresa.bofornecedorcpfobrigatorio = "S";
    sessao->empresa.boclientecnpjbuscarreceita = "N";
  }
  void TearDown() override {
    janela.reset();
    FormulariosPessoa::TearDown();
  }
  std::string salvarAcao(QAction* a, db::Dataset& q) {
    person.clear();
    a->trigger();
    return q.state() == State::Browse ? std::string() : ultima();
  }
  std::string salvarRapido(mv::TfrmNovoPessoa& f) {
    try {
      f.salvar();
    } catch (const orvane::core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  std::vector<Formulario> formularios() {
    std::vector<Formulario> fs;
    fs.push_back({"customer form", "cliente", [this] { return cliente_ = new mv::TfrmCliente; },
                  [this] { cliente_->acao("actnovo")->trigger(); }, [this]() -> db::Dataset& { return cliente_->qry(); },
                  [](db::Dataset& q) {
                    q.field("nmcliente").setString("PESSOA");
                    q.field("rzsocial").setString("PESSOA LTDA");
                    q.field("cduf").setInteger(35);
                    q.field("cdmunicipio").setInteger(3550308);
                    q.field("cdindiedest").setInteger(2);
                  },
                  [this] { return salvarAcao(cliente_->acao("actsalvar"), cliente_->qry()); },
                  "CNPJ inválido do Cliente PESSOA\rCNPJ %s inválido."});
    fs.push_back({"supplier form", "fornecedor", [this] { return fornecedor_ = new mv::TfrmFornecedor; },
                  [this] { fornecedor_->acao("actnovo")->trigger(); },
                  [this]() -> db::Dataset& { return fornecedor_->qry(); },
                  [](db::Dataset& q) {
                    q.field("nmfornecedor").setString("PESSOA");
                    q.field("rzsocial").setString("PESSOA LTDA");
                    q.field("cduf").setInteger(35);
                    q.field("cdindiedest").setInteger(9);
                  },
                  [this] { return salvarAcao(fornecedor_->acao("actsalvar"), fornecedor_->qry()); },
                  "CNPJ %s inválido."});
    for (const char* t : {"cliente", "fornecedor"}) {
      const std::string tabela = t;
      fs.push_back({"quick new " + tabela, tabela, [this, tabela] { return rapido_ = new mv::TfrmNovoPessoa(tabela); },
                    [] {}, [this]() -> db::Dataset& { return rapido_->qry(); },
                    [tabela](db::Dataset& q) {
                      q.field(tabela == "cliente" ? "nmcliente" : "nmfornecedor").setString("PESSOA");
                      q.field("rzsocial").setString("PESSOA LTDA");
                      q.field("cdindiedest").setInteger(2);
                    },
                    [this] { return salvarRapido(*rapido_); },
                    tabela == "cliente" ? "CNPJ inválido do Cliente PESSOA\rCNPJ %s inválido." : "CNPJ %s inválido."});
    }
    return fs;
  }

  std::unique_ptr<QWidget> janela;
  mv::TfrmCliente* cliente_ = nullptr;
  mv::TfrmFornecedor* fornecedor_ = nullptr;
  mv::TfrmNovoPessoa* rapido_ = nullptr;
};

// Typing into the CNPJ box of each form: the letters of an alphanumeric CNPJ
// are taken and upper-cased, the box keeps the "99.999.999/9999-99" shape and
// the field holds it as typed, with its fourteen characters; a valid CNPJ is
// saved (a numeric one
// gives its digits as the code, one with letters a generator code), a wrong
// check digit is refused with the form's usual message.
TEST_F(DocumentoPessoa, TheCnpjBoxOfEveryPersonFormTakesTheAlphanumericCnpj) {
  for (Formulario& f : formularios()) {
    for (const CasoCnpj& c : kCnpjs) {
      SCOPED_TRACE(f.nome + ": " + c.nome);
      janela.reset(f.criar());
      janela->show();
      f.novo();
      db::Dataset& q = f.qry();
      ASSERT_EQ(q.state(), State::Insert) << ultima();
      f.completar(q);
      auto* box = janela->findChild<QLineEdit*>("nucnpj");
      ASSERT_NE(box, nullptr);
      box->setFocus();
      box->setCursorPosition(box->text().size());
      QTest::keyClicks(box, c.digitado);
      QTest::keyClick(box, Qt::Key_Return);  // Enter writes the box to its field
      EXPECT_EQ(q.field("nucnpj").asString(), c.campo);
      EXPECT_EQ(box->text().toStdString(), c.tela);
      const std::string recusa = f.salvar();
      if (!c.valido) {
        std::string esperada = f.recusa;
        esperada.replace(esperada.find("%s"), 2, c.campo);
        EXPECT_EQ(recusa, esperada);
        EXPECT_EQ(getInt("select count(*) from " + f.tabela), 0) << "nothing written";
        continue;
      }
      ASSERT_EQ(recusa, "");
      const std::int64_t cd =
          getInt("select cd" + f.tabela + " from " + f.tabela + " where nucnpj=:c", {{"c", std::string(c.campo)}});
      if (c.codigo != 0) {
        EXPECT_EQ(cd, c.codigo) << "the CNPJ's digits";
      } else {
        EXPECT_GT(cd, 0);
        EXPECT_LT(cd, 1000000) << "a generator code, not a number made of some of the characters";
      }
      exec("delete from " + f.tabela);
    }
  }
}

// A CNPJ another person of the same table already holds is found whether that
// row keeps it with its mask (as the boxes write it) or as its fourteen
// characters: the customer's field rule refuses it as it is written, the
// quick supplier's save refuses it.
TEST_F(DocumentoPessoa, ARepeatedCnpjIsFoundInEitherStoredForm) {
  sessao->empresa.boclientecnpjrepetido = "N";
  sessao->empresa.bofornecedorcnpjrepetido = "N";
  struct Guardado {
    const char* guardado;
    const char* digitado;
  };
  const Guardado guardados[] = {{"11.222.333/0001-81", "11222333000181"},
                                {"12.ABC.345/01DE-35", "12abc34501de35"},
                                {"12ABC34501DE35", "12ABC34501DE35"}};
  for (const Guardado& g : guardados) {
    SCOPED_TRACE(g.guardado);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj, cdstcliente) "
         "values (1, 10, 'PRIMEIRO', 'J', :d, 1)",
         {{"d", std::string(g.guardado)}});
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cdstfornecedor) "
         "values (1, 10, 'PRIMEIRO', 'PRIMEIRO', 'J', :d, 4)",
         {{"d", std::string(g.guardado)}});
    {
      mv::TfrmCliente form;
      form.show();
      form.acao("actnovo")->trigger();
      // The value the box writes: the characters, upper-cased, with the mask.
      const std::string digitado = orvane::platform::widgets::formatDocument(
          orvane::platform::widgets::MaskKind::Cnpj, g.digitado);
      try {
        form.qry().field("nucnpj").setString(digitado);
        ADD_FAILURE() << "the repeated CNPJ was taken";
      } catch (const orvane::core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "CNPJ repetido no cliente 10 - PRIMEIRO.");
      }
      form.acao("actcancelar")->trigger();
    }
    {
      mv::TfrmNovoPessoa novo("fornecedor");
      novo.show();
      novo.qry().field("nmfornecedor").setString("SEGUNDO");
      novo.qry().field("rzsocial").setString("SEGUNDO");
      novo.qry().field("cdindiedest").setInteger(2);
      auto* box = novo.findChild<QLineEdit*>("nucnpj");
      box->setFocus();
      QTest::keyClicks(box, g.digitado);
      QTest::keyClick(box, Qt::Key_Return);  // Enter writes the box to its field
      const std::string escrito = novo.qry().field("nucnpj").asString();
      EXPECT_EQ(salvarRapido(novo), "CNPJ " + escrito + " repetido no Fornecedor\r10 - PRIMEIRO!");
      EXPECT_EQ(getInt("select count(*) from fornecedor"), 1);
    }
    exec("delete from cliente");
    exec("delete from fornecedor");
  }
}

}  // namespace
