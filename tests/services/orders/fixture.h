// Service orders, types, stages and statuses written as the forms would leave
// them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "persistence/rotina/retornasql.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/support/testsession.h"

namespace orvane::testkit::ordserv {

namespace db = platform::db;
using persistence::TGetSQL;

// Holds one session for a whole suite. The helpers are static so that SetUpTestSuite can call
// them, and they write rows by plain SQL, past the controllers and their checks.
class Base : public ::testing::Test {
 protected:
  static void abrir(const char* nome) {
    s = new TestSession(nome);
    // Fixes the clock at 10/03/2027 14:30:00, so tests can compare dates and hours exactly.
    s->fixedNow = core::DateTime::fromCivil(2027, 3, 10, 14, 30, 0);
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
         "'MERCADORIA', 'S', 'N')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 2, "
         "'SERVICO', 'N', 'S')");
    // Product 1 is of the stocked type 1 and product 2 of the service type 2, :p serving as both
    // codes.
    for (int p = 1; p <= 2; ++p)
      exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, vlvenda) values "
           "(1, :p, :n, 'S', :p, '00', 10)",
           {{"p", p}, {"n", p == 1 ? "PECA" : "MAO DE OBRA"}});
    // Read after the inserts above, so that the list holds both types.
    stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
  }
  // The list is not part of the session, so it is emptied here before the session goes.
  static void TearDownTestSuite() {
    stock::listasProdutos().Clear();
    delete s;
    s = nullptr;
  }
  static void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  static std::int64_t num(const std::string& sql, const db::Params& p = {}) { return TGetSQL::getInt(sql, p); }
  static std::string str(const std::string& sql, const db::Params& p = {}) { return TGetSQL::getStr(sql, p); }

  static void etapa(std::int32_t e, const char* nome, std::int32_t ordem, const char* bodtsaida = "N",
                    const char* bohrsaida = "N") {
    // The level is built from the code: stage 21 gets "N21".
    exec("insert into etapa (cdempresa, cdetapa, nmetapa, nunivel, nuordem, bodtsaida, bohrsaida) values (1, :e, :n, "
         ":v, :o, :d, :h)",
         {{"e", e}, {"n", std::string(nome)}, {"v", "N" + std::to_string(e)}, {"o", ordem}, {"d", std::string(bodtsaida)},
          {"h", std::string(bohrsaida)}});
  }
  // Written with bonovo 'N', so it does not compete with the status a new order starts in.
  static void status(std::int32_t st, const char* nome) {
    exec("insert into stordserv (cdempresa, cdstordserv, nmstordserv, bonovo) values (1, :s, :n, 'N')",
         {{"s", st}, {"n", std::string(nome)}});
  }
  // A stage of 0 is stored as null, a type without a starting stage.
  static void tipo(std::int32_t t, std::int32_t cdetapa = 0) {
    exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, cdetapa) values (1, :t, 'BANCADA', :e)",
         {{"t", t}, {"e", cdetapa == 0 ? core::Value() : core::Value(cdetapa)}});
  }
  // Status and type 0 become null, and number 0 becomes the key: ordem(501, 1) is number 501. The
  // stage is written as given, even 0.
  static void ordem(std::int32_t o, std::int32_t cdetapa, std::int32_t cdstordserv = 0, std::int32_t cdtpordserv = 0,
                    std::int32_t nuordserv = 0) {
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdetapa, cdstordserv, cdtpordserv, dtentrada) values "
         "(1, :o, :n, :e, :s, :t, '2027-03-01')",
         {{"o", o},
          {"n", nuordserv == 0 ? o : nuordserv},
          {"e", cdetapa},
          {"s", cdstordserv == 0 ? core::Value() : core::Value(cdstordserv)},
          {"t", cdtpordserv == 0 ? core::Value() : core::Value(cdtpordserv)}});
  }
  // An open entry has a null dtfinal; a closed one ends on 2 March. The order's own stage is not
  // touched.
  static void entrada(std::int32_t i, std::int32_t o, std::int32_t e, bool aberta = true) {
    exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio, dtfinal) values (1, :i, "
         ":o, :e, 1, '2027-03-01', :f)",
         {{"i", i}, {"o", o}, {"e", e}, {"f", aberta ? core::Value() : core::Value(core::Date::fromCivil(2027, 3, 2))}});
  }
  static std::int64_t abertas(std::int32_t o) {
    return num("select count(*) from itetapa where cdempresa=1 and cdordserv=:o and dtfinal is null", {{"o", o}});
  }
  static std::int64_t entradas(std::int32_t o) {
    return num("select count(*) from itetapa where cdempresa=1 and cdordserv=:o", {{"o", o}});
  }

  static TestSession* s;
};
// inline lets several test sources include this header and still share one definition.
inline TestSession* Base::s = nullptr;

}  // namespace orvane::testkit::ordserv
