/*
 * Gives a test its own session and database with one MDF-e series and type, and helpers that store
 * records through the ORM. The helpers build downwards: a manifest first, then a municipality
 * under it, then CT-e or NF-e under that municipality, each child copying its parent's keys.
 * Totals of the parents are left alone, so a test that needs them recounts or sets them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transporttest {

// A company with an MDF-e type 1 on series 7 (numbers from 100) and helpers to
// store manifests and their rows.
class MdfeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
         "values (1, 7, '58', 'MDFE', '1', 100, 'S')");
    exec("insert into tpmdfe (cdempresa, cdtpmdfe, cdserie, nmtpmdfe) values (1, 1, 7, 'PADRAO')");
    exec("update empresa set cduf=35, cdmunicipio=3550308 where cdempresa=1");
  }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  std::int64_t num(const std::string& sql, const platform::db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  std::string texto(const std::string& sql) { return persistence::TGetSQL::getStr(sql); }
  int linhas(const std::string& tabela, const std::string& onde = "1=1") {
    return static_cast<int>(num("select count(*) from " + tabela + " where cdempresa=1 and " + onde));
  }
  // A stored manifest in status `st`.
  transport::TMDFE& manifesto(transport::TMDFE& m, std::int32_t cd, std::int32_t numero, std::int32_t st = 1) {
    m.cdmdfe = cd;
    m.numdfe = numero;
    m.cdserie = 7;
    m.cdtpmdfe = 1;
    m.cdstmdfe = st;
    m.cdufinicio = 35;
    m.cduffim = 31;
    m.Insert();
    return m;
  }
  // The row belongs to the manifest's list, so the returned reference must not outlive m.
  transport::TMDFEDescarregamento& municipio(transport::TMDFE& m, std::int32_t cdmunicipio) {
    auto* d = m.mdfedescarregamento.New();
    d->cdmdfe = m.cdmdfe;
    d->cdmunicipio = cdmunicipio;
    d->Insert();
    return *d;
  }
  void cte(transport::TMDFEDescarregamento& d, std::int32_t cdmdfecte, std::int32_t cdcte, double kg, int valor) {
    auto* c = d.mdfecte.New();
    c->cdmdfecte = cdmdfecte;
    c->cdmdfe = d.cdmdfe;
    c->cdmunicipio = d.cdmunicipio;
    c->cdcte = cdcte;
    // The number is derived from the code, so code 40 is stored as CT-e 400.
    c->nucte = cdcte * 10;
    c->qtcarga = kg;
    c->vlcarga = core::Currency::fromUnits(valor);
    c->Insert();
  }
  void nfe(transport::TMDFEDescarregamento& d, std::int32_t cd, double kg, int valor) {
    auto* n = d.mdfenfe.New();
    n->cdmdfenfe = cd;
    n->cdmdfe = d.cdmdfe;
    n->cdmunicipio = d.cdmunicipio;
    n->nuchavenfe = "3524" + std::to_string(cd);
    n->qtcarga = kg;
    n->vlcarga = core::Currency::fromUnits(valor);
    n->Insert();
  }

  testkit::TestSession s{"transport_mdfe"};
};

}  // namespace orvane::transporttest
