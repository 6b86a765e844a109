// The image of a new database that the program writes at the first start
// holds what the schema scripts and their data make of an empty database:
// the same rows in every table, the catalogue's included (columns, indexes,
// constraints, triggers and the procedures of the word tables, rights), and
// the same generator values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "database/image.h"
#include "database/schema.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/support/testkit.h"

namespace {

namespace db = orvane::platform::db;
namespace fs = std::filesystem;

db::ConnectionSettings embedded(const fs::path& file) {
  db::ConnectionSettings s;
  s.database = file.string();
  return s;
}

// Every table's row count and an order-free digest of its rows (the sum of a
// hash of each row's column hashes), and every generator's value.
std::map<std::string, std::string> conteudo(const fs::path& file) {
  db::Connection c;
  c.open(embedded(file));
  std::map<std::string, std::vector<std::string>> colunas;
  {
    db::Query q(c);
    q.open(
        "select trim(r.rdb$relation_name) tabela, trim(f.rdb$field_name) coluna from rdb$relations r "
        "join rdb$relation_fields f on f.rdb$relation_name = r.rdb$relation_name "
        // RDB$PAGES says where the engine put each table's pages: how a
        // database was written, not what it holds.
        "where r.rdb$view_blr is null and coalesce(r.rdb$relation_type, 0) = 0 and r.rdb$relation_name <> 'RDB$PAGES' "
        "order by r.rdb$relation_name, f.rdb$field_position");
    for (q.first(); !q.eof(); q.next()) colunas[q.field("TABELA").asString()].push_back(q.field("COLUNA").asString());
  }
  std::map<std::string, std::string> out;
  for (const auto& [tabela, cols] : colunas) {
    std::string linha;
    for (const std::string& col : cols) linha += (linha.empty() ? "" : " || ',' || ") + ("coalesce(hash(" + col + "), 0)");
    out[tabela] = std::get<std::string>(
        c.scalar("select count(*) || ' ' || coalesce(sum(mod(hash(" + linha + "), 1000000007)), 0) from " + tabela));
  }
  db::Query g(c);
  g.open("select trim(rdb$generator_name) nome from rdb$generators");
  for (g.first(); !g.eof(); g.next()) {
    const std::string nome = g.field("NOME").asString();
    out["gen " + nome] = std::to_string(std::get<std::int64_t>(c.scalar("select gen_id(" + nome + ", 0) from rdb$database")));
  }
  c.close();
  return out;
}

TEST(SchemaImage, HoldsWhatTheScriptsMakeOfAnEmptyDatabase) {
  const std::string id = std::to_string(::getpid());
  const fs::path imagem = orvane::testkit::testDir() / ("imagem-" + id + ".fdb");
  const fs::path scripts = orvane::testkit::testDir() / ("scripts-" + id + ".fdb");
  fs::remove(imagem);
  fs::remove(scripts);
  orvane::database::writeSchemaImage(imagem.string());
  db::Connection::createDatabase(embedded(scripts), false);
  {
    db::Connection c;
    c.open(embedded(scripts));
    orvane::database::applySchema(c);
    c.close();
  }
  const auto a = conteudo(imagem), b = conteudo(scripts);
  std::string diferentes;
  for (const auto& [nome, valor] : b)
    if (!a.count(nome) || a.at(nome) != valor) diferentes += " " + nome;
  for (const auto& [nome, valor] : a)
    if (!b.count(nome)) diferentes += " " + nome;
  EXPECT_EQ(diferentes, "") << "tables or generators that differ from what the scripts make";
  // Not a comparison of empty lists: the catalogue, the reference data, the
  // shipped reports and the word tables with their triggers are there.
  EXPECT_GT(a.size(), 500u);
  EXPECT_EQ(a.at("CFOP").substr(0, 4), "619 ");
  EXPECT_EQ(a.at("PALAVRA").substr(0, 2), "0 ");
  EXPECT_NE(a.at("RDB$TRIGGERS").substr(0, 2), "0 ");

  // An existing file is never written over.
  const auto tamanho = fs::file_size(imagem);
  EXPECT_THROW(orvane::database::writeSchemaImage(imagem.string()), std::runtime_error);
  EXPECT_EQ(fs::file_size(imagem), tamanho);
  fs::remove(imagem);
  fs::remove(scripts);
}

}  // namespace

// A table's number in the table catalogue is its own: the catalogue keeps one row per
// number, so a second table catalogued under it would take the first one's row.
TEST(SchemaScripts, NoTwoTablesShareACatalogueNumber) {
  std::map<std::string, std::string> donos;  // number -> "table (script)"
  std::string repetidos;
  for (const orvane::database::SchemaScript& s : orvane::database::schemaScripts()) {
    const std::string texto(s.text);
    for (const char* proc : {"catalogar_tabela (", "catalogar_tabela_geral ("}) {
      for (std::size_t p = texto.find(proc); p != std::string::npos; p = texto.find(proc, p + 1)) {
        const std::size_t ini = p + std::string(proc).size();
        const std::size_t virgula = texto.find(',', ini);
        const std::size_t fim = texto.find(',', virgula + 1);
        if (virgula == std::string::npos || fim == std::string::npos) continue;
        const std::string numero = texto.substr(ini, virgula - ini);
        if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos) continue;  // a definition
        const std::string dono = texto.substr(virgula + 1, fim - virgula - 1) + " (" + std::string(s.name) + ")";
        auto [it, novo] = donos.emplace(numero, dono);
        if (!novo && it->second != dono) repetidos += numero + ":" + it->second + " and" + dono + "\n";
      }
    }
  }
  EXPECT_EQ(repetidos, "");
}

// Every table a new database holds is in the table catalogue, so its lists
// take the company condition the catalogue gives: "S" exactly when the table
// has cdempresa (a table catalogued as general keeps "N" with the column).
TEST(SchemaCatalogue, EveryTableIsCataloguedWithItsCompanySwitch) {
  const fs::path copia = orvane::testkit::freshCopy("catalogo");
  db::Connection c;
  c.open(orvane::testkit::settingsFor(copia));
  db::Query q(c);
  q.open(
      "select trim(r.rdb$relation_name) tabela, t.boempresa, (select count(*) from rdb$relation_fields f where "
      "f.rdb$relation_name = r.rdb$relation_name and f.rdb$field_name = 'CDEMPRESA') empresa from rdb$relations r "
      "left join tabela t on t.nmtabela = trim(r.rdb$relation_name) where coalesce(r.rdb$system_flag, 0) = 0 and "
      "r.rdb$view_blr is null and coalesce(r.rdb$relation_type, 0) = 0 order by 1");
  std::string fora, trocadas;
  int tabelas = 0;
  for (q.first(); !q.eof(); q.next()) {
    ++tabelas;
    const std::string tabela = q.field("TABELA").asString();
    if (q.field("BOEMPRESA").isNull()) {
      fora += " " + tabela;
      continue;
    }
    const std::string bo = orvane::core::trimBlanks(q.field("BOEMPRESA").asString());
    if (bo == "S" && q.field("EMPRESA").asInt64() == 0) trocadas += " " + tabela;
  }
  EXPECT_GT(tabelas, 500);
  EXPECT_EQ(fora, "") << "tables without a catalogue row";
  EXPECT_EQ(trocadas, "") << "tables filtered by a company column they do not have";
  c.close();
  orvane::testkit::discardCopy(copia);
}

namespace {

// The NFS-e code tables of a new database: the national service codes as
// published (the key without its leading zero), the service-list items they
// break down, each described by its codes in order, and an empty NBS table the
// person fills.
TEST(SchemaData, ANewDatabaseHoldsTheNationalServiceCodesTheServiceListAndTheNbsTable) {
  const fs::path file = orvane::testkit::freshCopy("nfse-tabelas");
  db::Connection c;
  c.open(orvane::testkit::settingsFor(file));
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  auto um = [&tr](const std::string& sql) {
    db::Statement st(tr, sql);
    st.execute();
    std::string r = st.fetch() ? st.asString(0) : std::string("<nenhuma linha>");
    st.closeCursor();
    return r;
  };
  EXPECT_EQ(um("select count(*) from nfsetribnac"), "335");
  EXPECT_EQ(um("select nmnfsetribnac from nfsetribnac where cdnfsetribnac = 10101"),
            "Análise e desenvolvimento de sistemas.");
  EXPECT_EQ(um("select nmnfsetribnac from nfsetribnac where cdnfsetribnac = 990101"),
            "Serviços sem a incidência de ISSQN e ICMS");
  EXPECT_EQ(um("select count(*) from listaservico"), "201");
  EXPECT_EQ(um("select nmlistaservico from listaservico where cdlistaservico = 103"),
            "Processamento de dados, textos, imagens, vídeos, páginas eletrônicas, aplicativos e sistemas de "
            "informação, entre outros formatos, e congêneres. Armazenamento ou hospedagem de dados, textos, imagens, "
            "vídeos, páginas eletrônicas, aplicativos e sistemas de informação, entre outros formatos, e congêneres.");
  // A description holding ";" comes whole.
  EXPECT_EQ(um("select position('esquifes; aluguel de capela;' in nmnfsetribnac) from nfsetribnac where "
               "cdnfsetribnac = 250101"),
            "53");
  EXPECT_EQ(um("select count(*) from nbs"), "0");
  EXPECT_EQ(um("select list(trim(nmtabela), ',') from (select nmtabela from tabela where cdtabela between 5000 "
               "and 5002 order by cdtabela)"),
            "NFSETRIBNAC,LISTASERVICO,NBS");
  tr.commit();
  c.close();
  orvane::testkit::discardCopy(file);
}

}  // namespace
