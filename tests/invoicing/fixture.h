#pragma once
// A private copy of the template database (company 1, state 35) with the code
// lists the invoice computations read: CFOP, PIS, COFINS and IPI situations
// (pointed at by invoicing::sessionLists()), the fiscal lists and the
// company's product types; and builders of invoices, items and types.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/support/testsession.h"

namespace orvane::invoicingtest {

namespace db = platform::db;
using core::Currency;

inline Currency C(const char* v) { return Currency::parse(v); }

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

// The lists of the session, loaded from one database copy.
struct Listas {
  masterdata::TEmpresa empresa;
  masterdata::TcfopList cfop;
  masterdata::TstpisList stpis;
  masterdata::TstcofinsList stcofins;
  masterdata::TstipiList stipi;

  void ler() {
    cfop.Ler("", false);
    stpis.Ler("");
    stcofins.Ler("");
    stipi.Ler("");
    fiscal::listasFiscais().sticms.Ler("", "", false);
    fiscal::listasFiscais().cstibscbs.Ler("", "", false);
    fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
    fiscal::listasFiscais().sysalpis.Ler("");
    fiscal::listasFiscais().sysalcofins.Ler("");
    fiscal::listasFiscais().alicms2019.Ler("", "", false);
    stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    invoicing::SessionLists& l = invoicing::sessionLists();
    l.empresa = &empresa;
    l.cfop = &cfop;
    l.stpis = &stpis;
    l.stcofins = &stcofins;
    l.stipi = &stipi;
  }
  static void limpar() {
    invoicing::sessionLists() = invoicing::SessionLists();
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
  }
};

// One database copy for the whole suite; tests that write use codes of their own.
class NotaFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s = new testkit::TestSession(::testing::UnitTest::GetInstance()->current_test_suite()->name());
    s->confire().execute(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
        "'MERCADORIA', 'S', 'N')");
    s->confire().execute(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 2, "
        "'SERVICO', 'N', 'S')");
    l = new Listas();
    l->empresa.cdempresa = 1;
    l->empresa.cduf = 35;
    l->ler();
  }
  static void TearDownTestSuite() {
    Listas::limpar();
    delete l;
    delete s;
    l = nullptr;
    s = nullptr;
  }

  static void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  static std::int64_t num(const std::string& sql, const db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  // A product of company 1, of type 1 (goods) or 2 (service).
  static void produto(std::int32_t cd, const std::string& nome, std::int32_t tipo = 1) {
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto) values (1, :c, :n, 'S', :t)",
         {{"c", cd}, {"n", nome}, {"t", tipo}});
  }
  // Sets a CFOP flag and reads the CFOP list again.
  static void flagCfop(std::int32_t cfop, const std::string& coluna, const std::string& valor) {
    exec("update cfop set " + coluna + " = :v where cdcfop = :c", {{"v", valor}, {"c", cfop}});
    l->cfop.Ler("", false);
  }

  // An exit invoice of company 1 on 10/03/2026 (key and number `cdsaida`) and
  // its items of one unit at 100.00.
  static void notaDb(invoicing::TSaida& n, std::int32_t cdsaida) {
    n.cdempresa = 1;
    n.cdsaida = cdsaida;
    n.nusaida = cdsaida;
    n.dtemissao = core::Date::fromCivil(2026, 3, 10);
    n.tpentsai = "S";
    n.cdcfop = 5102;
  }
  static invoicing::TITSaida& itemDb(invoicing::TSaida& n, std::int32_t cditsaida, std::int32_t cdproduto) {
    invoicing::TITSaida* it = n.itsaida.New();
    it->cdempresa = 1;
    it->cditsaida = cditsaida;
    it->cdsaida = n.cdsaida;
    it->cdproduto = cdproduto;
    it->cddigitado = std::to_string(cdproduto);
    it->qtitem = 1;
    it->vlunitario = 100;
    it->vltotal = C("100");
    it->cdcfop = 5102;
    return *it;
  }
  // A series of company 1 of document model `modelo` at number `sequencia`.
  static void serie(std::int32_t cdserie, const char* modelo, std::int64_t sequencia, const char* servico = "N") {
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boservico) values "
         "(1, :c, :m, 'SERIE', :s, :b)",
         {{"c", cdserie}, {"m", std::string(modelo)}, {"s", sequencia}, {"b", std::string(servico)}});
  }

  static testkit::TestSession* s;
  static Listas* l;
};

inline testkit::TestSession* NotaFixture::s = nullptr;
inline Listas* NotaFixture::l = nullptr;

}  // namespace orvane::invoicingtest
