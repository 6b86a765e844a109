#pragma once
// A logged-in session on a copy of the template database, company 1 in state
// 35, with the session's code lists loaded, and the few builders the tests of
// the tax-rule engine, checks and copy use to write products, groups and rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "session/classe/sessao.h"
#include "fiscal/taxrules/model/registroregrast.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/regrast.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/script.h"
#include "platform/db/webdb.h"
#include "tests/support/testkit.h"

namespace orvane::fiscal::teste {

namespace db = platform::db;

struct St {
  std::int32_t uf;
  double aliq, mva, fcp;
};

// One line of a rule; `marca` goes into its IPI and PIS rates, so a test can
// tell which line an item was last written from.
struct L {
  std::int32_t cfop;
  std::string cst;
  std::int32_t uf = 0;
  std::int32_t regime = 0;
  double alicms = 0;
  std::vector<St> st = {};
};

inline core::Value nulo(std::int64_t v) { return v == 0 ? core::Value(core::Null{}) : core::Value(v); }
inline core::Value nulo(const std::string& v) { return v.empty() ? core::Value(core::Null{}) : core::Value(v); }

// An item row of the invoice or entry grid, in insert state.
inline std::unique_ptr<db::Dataset> linhaNota(std::int32_t cdproduto, const std::string& nusticmsproduto = {},
                                              double alicms = 0) {
  auto ds = std::make_unique<db::Dataset>();
  std::vector<db::FieldDef> f = {db::FieldDef::of("cdproduto", db::FieldType::Integer),
                                 db::FieldDef::text("nusticmsproduto", 3),
                                 db::FieldDef::text("nusticms", 3),
                                 db::FieldDef::of("cdcfop", db::FieldType::Integer)};
  for (const char* t : {"nustipi", "nustcofins", "nustpis", "boipibcicms", "borecuperaicms", "borecuperaipi",
                        "borecuperacofins", "borecuperapis", "cdbccalculocredito"})
    f.push_back(db::FieldDef::text(t, 3));
  for (const char* r : {"alicms", "alipi", "alcofins", "alpis", "alicmsred", "picmsufdest", "pfcp", "alicmssubtrib",
                        "prmrgvladicionadoicmssubtrib", "pfcpst"})
    f.push_back(db::FieldDef::of(r, db::FieldType::Double));
  ds->defineFields(f);
  ds->open();
  ds->append();
  ds->field("cdproduto").setInteger(cdproduto);
  if (!nusticmsproduto.empty()) ds->field("nusticmsproduto").setString(nusticmsproduto);
  ds->field("alicms").setDouble(alicms);
  return ds;
}

// An item row of the order or quotation grid, in insert state.
inline std::unique_ptr<db::Dataset> linhaPedido(std::int32_t cdproduto) {
  auto ds = std::make_unique<db::Dataset>();
  std::vector<db::FieldDef> f = {db::FieldDef::of("cdproduto", db::FieldType::Integer),
                                 db::FieldDef::text("boipibcicms", 1)};
  for (const char* r : {"alicms", "alipi", "alicmsred", "alicmssubtrib", "almva", "pfcpst"})
    f.push_back(db::FieldDef::of(r, db::FieldType::Double));
  ds->defineFields(f);
  ds->open();
  ds->append();
  ds->field("cdproduto").setInteger(cdproduto);
  return ds;
}

// A request of the engine: kind, table, state and regime, then the CFOPs.
inline TRegistroRegraST pedido(const char* tpentsai, const char* tabela, std::int32_t cduf, std::int32_t regime,
                        std::int32_t duf = 0, std::int32_t fuf = 0, std::int32_t dufst = 0, std::int32_t fufst = 0,
                        std::int32_t euf = 0, std::int32_t eufst = 0) {
  TRegistroRegraST r;
  r.tpentsai = tpentsai;
  r.tabela = tabela;
  r.cduf = cduf;
  r.tpregime = regime;
  r.cdcfopduf = duf;
  r.cdcfopfuf = fuf;
  r.cdcfopdufsubtrib = dufst;
  r.cdcfopfufsubtrib = fufst;
  r.cdcfopeuf = euf;
  r.cdcfopeufsubtrib = eufst;
  return r;
}

class RegraFixture : public ::testing::Test {
 protected:
  // CFOP flags the scans read: which are allowed on orders, and one normal
  // CFOP with an ICMS code of its own.
  void SetUp() override {
    file = testkit::freshCopy("fiscal_taxengine");
    conn.open(testkit::settingsFor(file));
    db::runScript(conn, R"(
      UPDATE cfop SET bopedido = 'S' WHERE cdcfop IN (1102, 5101, 5102, 5405, 6102, 6403, 7101);
      UPDATE cfop SET nusticms = '00' WHERE cdcfop = 5102;
    )");
    sessao = std::make_unique<app::TSessao>(conn, web, "orvane_taxengine_test_" + std::to_string(::getpid()), person);
    sessao->Tabela.Ler("", false);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    instalarListasFiscais(*sessao);
    sessao->LerDados();
    sessao->empresa.cduf = 35;
    sessao->empresa.cdtpregime = 3;
  }
  void TearDown() override {
    sessao.reset();
    conn.close();
    testkit::discardCopy(file);
  }
  std::filesystem::path file;

  void grupo(std::int32_t cd, std::int32_t pai, std::int32_t cdregrast) {
    conn.execute("INSERT INTO grupo (cdempresa, cdgrupo, cdgrupopai, cdregrast) VALUES (1, :g, :p, :r)",
                 {{"g", cd}, {"p", nulo(pai)}, {"r", nulo(cdregrast)}});
  }
  void produto(std::int32_t cd, std::int32_t cdgrupo, std::int32_t cdregrast, const std::string& nusticms = {}) {
    conn.execute(
        "INSERT INTO produto (cdempresa, cdproduto, nmproduto, cdgrupo, cdregrast, nusticms) VALUES (1, :p, 'P', :g, "
        ":r, :s)",
        {{"p", cd}, {"g", nulo(cdgrupo)}, {"r", nulo(cdregrast)}, {"s", nulo(nusticms)}});
  }
  // Rule `cd` named `nome`, its lines coded cd*100+1, +2 ... in the given
  // order, their ST rows cd*1000+10*line+row; product `cd` follows the rule.
  void regra(std::int32_t cd, const std::vector<L>& linhas, const std::string& cstProduto = {},
             const std::string& nome = "Regra") {
    TRegraST r;
    r.cdregrast = cd;
    r.nmregrast = nome;
    r.Insert();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const L& x = linhas[i];
      TItRegraST l;
      l.cditregrast = cd * 100 + static_cast<std::int32_t>(i) + 1;
      l.cdregrast = cd;
      l.cdcfop = x.cfop;
      l.cduf = x.uf;
      l.cdtpregimeitregrast = x.regime;
      l.nusticms = x.cst;
      l.nustipi = "50";
      l.nustpis = "01";
      l.nustcofins = "01";
      l.alicms = x.alicms;
      l.alipi = l.alpis = static_cast<double>(i + 1);
      l.alcofins = 7.6;
      l.borecuperaicms = "S";
      l.borecuperaipi = "N";
      l.borecuperapis = "S";
      l.borecuperacofins = "S";
      l.boipibcicms = "N";
      l.Insert();
      for (std::size_t j = 0; j < x.st.size(); ++j) {
        TItRegraStMVA m;
        m.cditregrastmva = cd * 1000 + 10 * (static_cast<std::int32_t>(i) + 1) + static_cast<std::int32_t>(j);
        m.cditregrast = l.cditregrast;
        m.cduf = x.st[j].uf;
        m.alicmssubtrib = x.st[j].aliq;
        m.almva = x.st[j].mva;
        m.pfcpst = x.st[j].fcp;
        m.Insert();
      }
    }
    produto(cd, 0, cd, cstProduto);
  }

  db::Connection conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  std::unique_ptr<app::TSessao> sessao;
};

}  // namespace orvane::fiscal::teste
