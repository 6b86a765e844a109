#pragma once
// A private copy of the template database (company 1) with the session's
// product and fiscal code lists loaded, and helpers to put products, types and
// groups into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/support/testsession.h"

namespace orvane::stocktest {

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

class ProdutoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) "
         "values (1, 1, 'MERCADORIA', 'S', 'N')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) "
         "values (1, 2, 'SERVICO', 'N', 'S')");
    stock::listasProdutos().tpitem.Ler("", "cdtpitem", false);
    stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    fiscal::listasFiscais().sticms.Ler("", "", false);
  }
  void TearDown() override {
    stock::listasProdutos().Clear();
    fiscal::listasFiscais().Clear();
    s.reset();
  }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  std::int64_t num(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getInt(sql, p); }
  std::string str(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getStr(sql, p); }

  // An active product of company `e` released for stock moves, type 1, item type "00".
  void produto(std::int32_t cd, const std::string& nome, std::int64_t e = 1) {
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpproduto, cdtpitem) "
         "values (:e, :c, :n, 'S', 'S', 1, '00')",
         {{"e", e}, {"c", cd}, {"n", nome}});
  }

  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::stocktest
