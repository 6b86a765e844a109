#pragma once
// A private copy of the template database (company 1) for the material-order
// and request operations, with helpers that write products, suppliers, goods
// receipts, signers and approval types straight into the tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/classe/senha.h"
#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "purchasing/approval/controller/regra_aprovacao.h"
#include "tests/support/testsession.h"

namespace orvane::purchasingtest {

namespace db = platform::db;

// The text of the refusal `f` raises; "" when it raises nothing.
template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

class ComprasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    purchasing::instalarRegraAprovacao();
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) {
    db::Transaction tr(s->confire());
    tr.execute(sql, p);
    tr.commit();
  }
  std::int64_t inteiro(const std::string& sql, const db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  std::string texto(const std::string& sql, const db::Params& p = {}) {
    return persistence::TGetSQL::getStr(sql, p);
  }

  void produto(std::int32_t cd, const std::string& nome = "PRODUTO") {
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, :p, :n)", {{"p", cd}, {"n", nome}});
  }
  void fornecedor(std::int64_t cd, std::int32_t cdclfornecedor = 0) {
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdclfornecedor, nufone1, "
         "nmcontato) values (1, :f, :n, :n, :c, '5133334444', 'JOAO')",
         {{"f", cd}, {"n", "FORNECEDOR " + std::to_string(cd)}, {"c", cdclfornecedor == 0 ? core::Value() : core::Value(cdclfornecedor)}});
  }
  // A goods receipt of the supplier with one item of the product.
  void entrada(std::int32_t cd, std::int64_t cdfornecedor, std::int32_t cdproduto, double vlunitario,
               core::Date dtemissao) {
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, dtemissao) values (1, :c, :n, :f, :d)",
         {{"c", cd}, {"n", std::to_string(cd * 10)}, {"f", cdfornecedor}, {"d", dtemissao}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, vlunitario) values (1, :c, :c, :p, :v)",
         {{"c", cd}, {"p", cdproduto}, {"v", vlunitario}});
  }
  void usuario(std::int32_t cd, const std::string& login, const std::string& senha) {
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(:c, :l, :s, 'A', :l, current_date)",
         {{"c", cd}, {"l", login}, {"s", app::TSenha::encriptarsenha(senha)}});
  }
  // An approval type of the process listing the user.
  void aprovador(std::int32_t cdtpaprovacao, std::int32_t processo, std::int32_t cdusuario) {
    exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
         "values (1, :t, :p, 'TIPO', 0, 0)",
         {{"t", cdtpaprovacao}, {"p", processo}});
    exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, :t, :u)",
         {{"t", cdtpaprovacao}, {"u", cdusuario}});
  }
  // The person signs in the signature dialog.
  void assina(const std::string& login, const std::string& senha) {
    s->person.answerText(login);
    s->person.answerText(senha);
  }

  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::purchasingtest
