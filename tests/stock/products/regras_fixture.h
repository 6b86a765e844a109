#pragma once
// A logged-in session on a private copy of the template database (company 1,
// its code lists, product types and item types loaded) with one product type,
// group (units 1 "UN" and 2 "KG" are shipped), and builders for products and the rows the product rules
// read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "platform/db/webdb.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/produto.h"
#include "tests/support/testkit.h"

namespace orvane::stock::teste {

namespace db = platform::db;

class RegrasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    file = testkit::freshCopy(std::string("stock_rules_") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    conn.open(testkit::settingsFor(file));
    db::runScript(conn, R"(
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) VALUES (1, 1, 'REVENDA', 'S', 'N');
      INSERT INTO grupo (cdempresa, cdgrupo, nmgrupo, nunivel) VALUES (1, 1, 'GERAL', '1');
    )");
    preparar(conn);
    sessao = std::make_unique<app::TSessao>(conn, web, "orvane_stock_rules_" + std::to_string(::getpid()), person);
    sessao->Tabela.Ler("", false);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    fiscal::instalarListasFiscais(*sessao);
    instalarListasProdutos(*sessao);
    sessao->LerDados();
    sessao->usuario.cdusuario = 1;
    sessao->cdcomputadorValue = 1;
  }
  void TearDown() override {
    sessao.reset();
    conn.close();
    testkit::discardCopy(file);
  }
  std::filesystem::path file;
  // Rows a test needs before the session reads its lists.
  virtual void preparar(db::Connection&) {}

  // A product every check lets through: active, released everywhere, item
  // type "00", origin "0", type 1, group 1, unit 1, an eight-digit NCM.
  static TProduto novo(std::int32_t cd, const std::string& nome = "PRODUTO") {
    TProduto p;
    p.cdempresa = 1;
    p.cdproduto = cd;
    p.nmproduto = nome;
    p.boativar = "S";
    p.boauxiliar = "N";
    p.cdtpitem = "00";
    p.cdorigem = "0";
    p.cdtpproduto = 1;
    p.cdgrupo = 1;
    p.cdunidade = 1;
    p.nuclfiscal = "84713012";
    for (std::string* f : {&p.bosaida, &p.boentrada, &p.bopedido, &p.boordcompra, &p.boorcamento,
                           &p.bopedidomaterial, &p.boordserv, &p.borequisicao, &p.bomovto})
      *f = "S";
    return p;
  }
  // A new product starts without stock in the database; the balances the
  // test gives it are then set by hand under the stock writers' mark.
  void gravar(TProduto& p) {
    const double qt = p.qtestoque, disponivel = p.qtdisponivel, transporte = p.qttransportedisponivel;
    const core::Currency valor = p.vlsaldovalor;
    p.qtestoque = p.qtdisponivel = p.qttransportedisponivel = 0;
    p.vlsaldovalor = core::Currency();
    p.Insert();
    p.qtestoque = qt;
    p.qtdisponivel = disponivel;
    p.qttransportedisponivel = transporte;
    p.vlsaldovalor = valor;
    if (qt == 0 && disponivel == 0 && transporte == 0 && valor == core::Currency()) return;
    estoqueAMao("update produto set qtestoque=:q, qtdisponivel=:d, qttransportedisponivel=:t, vlsaldovalor=:v where "
                "cdempresa=:e and cdproduto=:p",
                {{"q", qt}, {"d", disponivel}, {"t", transporte}, {"v", valor}, {"e", p.cdempresa}, {"p", p.cdproduto}});
  }
  void gravar(TProduto&& p) { gravar(p); }

  void exec(const std::string& sql, const db::Params& p = {}) { conn.execute(sql, p); }
  // Statements that set products' balances by hand (the stock writers' mark).
  void estoqueAMao(const std::string& sql, const db::Params& p = {}) { testkit::comMarcaDeEstoque(conn, sql, p); }
  std::int64_t num(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getInt(sql, p); }
  std::string str(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getStr(sql, p); }

  // The text of the refusal `f` raises; "" when it raises nothing.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  db::Connection conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  std::unique_ptr<app::TSessao> sessao;
};

}  // namespace orvane::stock::teste
