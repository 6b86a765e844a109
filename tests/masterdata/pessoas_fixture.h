#pragma once
// What the person tests need of the reference tables and of the tables of other
// modules (receivables, invoices, orders, transport documents): created in the
// test's own database copy when the schema does not have them yet, with the
// rows the tests name.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "persistence/rotina/interbase.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace orvane::pessoastest {

inline void criarSeFaltar(testkit::TestSession& s, const std::string& tabela, const std::string& ddl) {
  if (!persistence::TInterbase::ExisteTabela(tabela)) platform::db::runScript(s.confire(), ddl);
}

inline void colunaSeFaltar(testkit::TestSession& s, const std::string& tabela, const std::string& coluna,
                           const std::string& tipo) {
  if (!persistence::TInterbase::ExisteCampoNaTabela(tabela, coluna))
    platform::db::runScript(s.confire(), "ALTER TABLE " + tabela + " ADD " + coluna + " " + tipo);
}

// States (São Paulo, Minas Gerais, abroad), tax regimes and the company options
// the person rules read; the municipalities are the shipped ones.
inline void referencias(testkit::TestSession& s) {
  criarSeFaltar(s, "uf",
                "CREATE TABLE uf (cduf INTEGER NOT NULL PRIMARY KEY, nmuf VARCHAR(100) NOT NULL, sguf CHAR(2) NOT NULL, "
                "alicms DOUBLE PRECISION NOT NULL, alipi DOUBLE PRECISION NOT NULL, bodigito9 CHAR(1), "
                "boinfresptec CHAR(1))");
  criarSeFaltar(s, "municipio",
                "CREATE TABLE municipio (cdmunicipio INTEGER NOT NULL PRIMARY KEY, cduf INTEGER, "
                "nmmunicipio VARCHAR(100))");
  criarSeFaltar(s, "tpregime",
                "CREATE TABLE tpregime (cdtpregime INTEGER NOT NULL PRIMARY KEY, nmtpregime VARCHAR(100) NOT NULL)");
  platform::db::runScript(s.confire(), R"(
    UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (35, 'SAO PAULO', 'SP', 18, 0) MATCHING (cduf);
    UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (31, 'MINAS GERAIS', 'MG', 18, 0) MATCHING (cduf);
    UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (99, 'EXTERIOR', 'EX', 0, 0) MATCHING (cduf);
    UPDATE OR INSERT INTO tpregime (cdtpregime, nmtpregime) VALUES (1, 'SIMPLES NACIONAL') MATCHING (cdtpregime);
  )");
  for (const char* opcao : {"boclienteenderecorepetido", "boclienteproprietarionome", "boclienteproprietariocpfcnpj",
                            "boclienteproprietarioprsocio", "boclientecpfproprietariodebito"})
    colunaSeFaltar(s, "empresa", opcao, "CHAR(1)");
  colunaSeFaltar(s, "empresa", "nucntcontabiltransportadora", "VARCHAR(20)");
  s.reloadTables();
}

// Receivables with their settlements, invoices, orders and transport documents,
// with the columns the customer figures and exports read.
inline void tabelasDeOutrosModulos(testkit::TestSession& s) {
  criarSeFaltar(s, "duplicata",
                "CREATE TABLE duplicata (cdempresa BIGINT NOT NULL, cdduplicata INTEGER NOT NULL PRIMARY KEY, "
                "cdcliente BIGINT, cdsaida INTEGER, nuduplicata VARCHAR(20), cdstduplicata INTEGER, "
                "vlduplicata NUMERIC(18,4), vlsaldo NUMERIC(18,4), vljurosnrecebido NUMERIC(18,4), dtemissao DATE, "
                "dtprorrogacao DATE, dtbaixa DATE, cdtpduplicata INTEGER)");
  criarSeFaltar(s, "baixa",
                "CREATE TABLE baixa (cdbaixa INTEGER NOT NULL PRIMARY KEY, cdduplicata INTEGER, dtbaixa DATE, "
                "vlbaixa NUMERIC(18,4), vldevolucao NUMERIC(18,4))");
  criarSeFaltar(s, "saida",
                "CREATE TABLE saida (cdempresa BIGINT NOT NULL, cdsaida INTEGER NOT NULL, cdcliente BIGINT, "
                "nusaida VARCHAR(20), dtemissao DATE, vltotal NUMERIC(18,4), nuchavenfe VARCHAR(44), "
                "nustdocumento VARCHAR(2), PRIMARY KEY (cdempresa, cdsaida))");
  criarSeFaltar(s, "pedido",
                "CREATE TABLE pedido (cdempresa BIGINT NOT NULL, cdpedido INTEGER NOT NULL, cdcliente BIGINT, "
                "cdstpedido INTEGER, PRIMARY KEY (cdempresa, cdpedido))");
  criarSeFaltar(s, "itpedido",
                "CREATE TABLE itpedido (cdempresa BIGINT NOT NULL, cditpedido INTEGER NOT NULL, cdpedido INTEGER, "
                "qtitem DOUBLE PRECISION, qtatendida DOUBLE PRECISION, vlunitario NUMERIC(18,4), "
                "PRIMARY KEY (cdempresa, cditpedido))");
  criarSeFaltar(s, "cte",
                "CREATE TABLE cte (cdempresa BIGINT NOT NULL, cdcte INTEGER NOT NULL, nuchavenfe VARCHAR(44), "
                "dsxml BLOB SUB_TYPE TEXT, dsxmlcancel BLOB SUB_TYPE TEXT, dtemissao DATE, nustdocumento VARCHAR(2), "
                "cdremetente BIGINT, cdexpedidor BIGINT, cdrecebedor BIGINT, cddestinatario BIGINT, "
                "cdtomador BIGINT, cdctetptomador INTEGER, PRIMARY KEY (cdempresa, cdcte))");
  s.reloadTables();
}

// A private configuration folder, so that settings and the secret key of the
// tests never touch the user's own.
class ConfigDir : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("orvane-pessoas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace orvane::pessoastest
