// A database made by the release before this one, opened by this program: the
// version check runs the update scripts the build places beside the program,
// and then the database has the schema of a new database of this release,
// every row it had and the reference rows a new database ships.
//
// The previous release's database is made here from its own schema scripts and
// reference data, as that release's program made a new database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "core/text.h"
#include "database/schema.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "session/classe/erros.h"
#include "session/classe/versao.h"
#include "session/classe/zvversao.h"
#include "tests/app/startup/fixture.h"
#include "tests/support/testkit.h"

namespace fs = std::filesystem;
namespace db = orvane::platform::db;
using namespace orvane;
using app::TControllerZVVersao;

namespace {

// The previous release. Its schema scripts and reference data, as its program
// made a new database, are kept in the test's folder of that release:
// arquivos.txt names every file with the hash of its text then; the files
// changed since are kept there whole, the others read from database/.
constexpr const char* kVersaoAnterior = "26.6.10.0";
constexpr const char* kCommitDaRelease = "fcb953379";
const fs::path kPastaRelease = fs::path(ORVANE_SOURCE_DIR) / "tests" / "app" / "data" / "release-26.6.10.0";

std::string lerArquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// FNV-1a, 64 bits, in hexadecimal: the hash arquivos.txt keeps of each text.
std::string hashDoTexto(const std::string& t) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char ch : t) h = (h ^ ch) * 0x100000001b3ull;
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
  return s;
}

// The texts of the previous release's files by their path under database/
// ("05_stock.sql", "data/04_masterdata/13_municipio.csv"). A file of
// database/ whose text is no longer the release's fails the test, naming it:
// its text of the release goes into the release's folder first.
std::map<std::string, std::string> arquivosDaRelease() {
  std::map<std::string, std::string> r;
  std::istringstream lista(lerArquivo(kPastaRelease / "arquivos.txt"));
  std::string linha;
  while (std::getline(lista, linha)) {
    if (linha.empty() || linha[0] == '#') continue;
    const std::string hash = linha.substr(0, 16), nome = linha.substr(17);
    const fs::path guardado = kPastaRelease / "database" / nome;
    const bool daPasta = fs::exists(guardado);
    const std::string t = lerArquivo(daPasta ? guardado : fs::path(ORVANE_SOURCE_DIR) / "database" / nome);
    if (hashDoTexto(t) != hash)
      ADD_FAILURE() << (daPasta ? guardado.string() : "database/" + nome) << " is not the text of release "
                    << kVersaoAnterior
                    << (daPasta ? std::string()
                                : ": keep that text (git show " + std::string(kCommitDaRelease) + ":database/" + nome +
                                      ") as " + guardado.string());
    r[nome] = t;
  }
  return r;
}

// Applies the release's scripts in file-name order, each followed by its
// reference rows, as the release's program made a new database.
void aplicarRelease(db::Connection& c, const std::map<std::string, std::string>& arquivos) {
  std::size_t scripts = 0;
  for (const auto& [nome, t] : arquivos) {
    if (nome.find('/') != std::string::npos) continue;
    ++scripts;
    db::runScript(c, t, nome);
    const std::string pasta = "data/" + nome.substr(0, nome.size() - 4) + "/";
    for (auto d = arquivos.lower_bound(pasta); d != arquivos.end() && core::startsWith(d->first, pasta); ++d) {
      const std::string tabela =
          std::regex_replace(fs::path(d->first).stem().string(), std::regex("^[0-9]+_"), "");
      database::loadData(c, database::SchemaData{nome, tabela, d->second});
    }
  }
  ASSERT_GT(scripts, 40u);
}

std::string texto(db::Statement& st, int i) { return st.isNull(i) ? std::string("<null>") : st.asString(i); }

std::set<std::string> linhas(db::Connection& c, const std::string& sql) {
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.execute();
  std::set<std::string> r;
  while (st.fetch()) {
    std::string l;
    for (int i = 0; i < static_cast<int>(st.columns().size()); ++i) l += (i ? "|" : "") + texto(st, i);
    r.insert(l);
  }
  tr.commit();
  return r;
}

// The schema as lines of text: tables and views, columns with their types,
// indexes with their columns, constraints and the foreign keys' rules,
// triggers, CHECK conditions, procedures with their parameters, functions with
// their arguments, grants, generators, exceptions and domains. Names the engine
// makes up (RDB$PRIMARY12, INTEG_40, CHECK_3, RDB$118) differ between two
// databases of the same schema and are left out.
std::set<std::string> esquema(db::Connection& c) {
  const char* consultas[] = {
      "select 'relação', trim(rdb$relation_name), iif(rdb$view_blr is null, 'tabela', 'visão'), "
      "trim(rdb$view_source) from rdb$relations where coalesce(rdb$system_flag, 0) = 0",
      "select 'coluna', trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, "
      "coalesce(f.rdb$field_sub_type, 0), f.rdb$field_length, coalesce(f.rdb$field_scale, 0), "
      "coalesce(f.rdb$field_precision, 0), coalesce(f.rdb$character_length, 0), "
      "coalesce(f.rdb$character_set_id, 0), coalesce(rf.rdb$collation_id, f.rdb$collation_id, 0), "
      "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), trim(coalesce(rf.rdb$default_source, f.rdb$default_source)), "
      "trim(f.rdb$computed_source), iif(rf.rdb$field_source starting with 'RDB$', '', trim(rf.rdb$field_source)) "
      "from rdb$relation_fields rf join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
      "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source where coalesce(r.rdb$system_flag, 0) = 0",
      "select 'índice', trim(i.rdb$relation_name), trim(i.rdb$index_name), coalesce(i.rdb$unique_flag, 0), "
      "coalesce(i.rdb$index_type, 0), coalesce(i.rdb$index_inactive, 0), trim(i.rdb$expression_source), "
      "(select trim(p.rdb$relation_name) from rdb$indices p where p.rdb$index_name = i.rdb$foreign_key), "
      "(select list(trim(s.rdb$field_name) || '@' || s.rdb$field_position) from rdb$index_segments s "
      "where s.rdb$index_name = i.rdb$index_name) "
      "from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0",
      "select 'restrição', trim(rdb$relation_name), trim(rdb$constraint_name), trim(rdb$constraint_type), "
      "trim(rdb$index_name) from rdb$relation_constraints",
      "select 'gatilho', trim(rdb$trigger_name), trim(rdb$relation_name), rdb$trigger_type, "
      "coalesce(rdb$trigger_sequence, 0), coalesce(rdb$trigger_inactive, 0), trim(rdb$trigger_source) "
      "from rdb$triggers where coalesce(rdb$system_flag, 0) = 0",
      // A table's CHECK constraints, by the engine's triggers that hold their condition.
      "select 'verificação', trim(rdb$relation_name), rdb$trigger_type, trim(rdb$trigger_source) "
      "from rdb$triggers where rdb$system_flag = 4",
      "select 'procedimento', trim(rdb$procedure_name), trim(rdb$procedure_source) from rdb$procedures "
      "where coalesce(rdb$system_flag, 0) = 0",
      "select 'parâmetro', trim(p.rdb$procedure_name), trim(p.rdb$parameter_name), p.rdb$parameter_type, "
      "p.rdb$parameter_number, f.rdb$field_type, coalesce(f.rdb$field_sub_type, 0), f.rdb$field_length, "
      "coalesce(f.rdb$field_scale, 0), coalesce(f.rdb$field_precision, 0), coalesce(f.rdb$character_length, 0) "
      "from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
      "where coalesce(p.rdb$system_flag, 0) = 0",
      "select 'função', trim(rdb$function_name), trim(rdb$function_source) from rdb$functions "
      "where coalesce(rdb$system_flag, 0) = 0",
      "select 'argumento', trim(a.rdb$function_name), trim(a.rdb$argument_name), a.rdb$argument_position, "
      "coalesce(f.rdb$field_type, a.rdb$field_type), coalesce(f.rdb$field_length, a.rdb$field_length), "
      "coalesce(f.rdb$field_scale, a.rdb$field_scale, 0), coalesce(f.rdb$character_length, 0) "
      "from rdb$function_arguments a left join rdb$fields f on f.rdb$field_name = a.rdb$field_source "
      "where coalesce(a.rdb$system_flag, 0) = 0",
      "select 'regra', trim(c.rdb$relation_name), (select list(trim(s.rdb$field_name) || '@' || s.rdb$field_position) "
      "from rdb$index_segments s where s.rdb$index_name = c.rdb$index_name), trim(r.rdb$update_rule), "
      "trim(r.rdb$delete_rule) from rdb$ref_constraints r join rdb$relation_constraints c "
      "on c.rdb$constraint_name = r.rdb$constraint_name",
      "select 'privilégio', trim(rdb$user), trim(rdb$privilege), trim(rdb$relation_name), trim(rdb$field_name), "
      "rdb$object_type, rdb$user_type from rdb$user_privileges where rdb$user <> current_user "
      "and rdb$relation_name not starting with 'RDB$' and rdb$relation_name not starting with 'MON$' "
      "and rdb$relation_name not starting with 'SEC$'",
      "select 'gerador', trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0",
      "select 'exceção', trim(rdb$exception_name), trim(rdb$message) from rdb$exceptions "
      "where coalesce(rdb$system_flag, 0) = 0",
      "select 'domínio', trim(rdb$field_name), rdb$field_type, rdb$field_length, coalesce(rdb$field_scale, 0) "
      "from rdb$fields where coalesce(rdb$system_flag, 0) = 0 and rdb$field_name not starting with 'RDB$'",
  };
  const std::regex inventado(R"(\b(RDB\$(PRIMARY|FOREIGN)?[0-9]+|INTEG_[0-9]+|CHECK_[0-9]+)\b)");
  // The schema scripts' reader drops the comments of a block's body, the update
  // road keeps them: a source is compared without its comments and line breaks.
  const std::regex comentario(R"(/\*[\s\S]*?\*/|--[^\n]*)"), brancos(R"(\s+)");
  std::set<std::string> r;
  for (const char* sql : consultas)
    for (const std::string& l : linhas(c, sql))
      r.insert(std::regex_replace(
          std::regex_replace(std::regex_replace(std::regex_replace(l, inventado, "*"), comentario, " "), brancos, " "),
          std::regex(R"( ?([(),;]) ?)"), "$1"));
  return r;
}

// The lines of `a` that `b` lacks.
std::vector<std::string> faltam(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::vector<std::string> r;
  for (const std::string& l : a)
    if (!b.count(l)) r.push_back(l);
  return r;
}

std::string juntar(const std::vector<std::string>& v, std::size_t max = 400) {
  std::string s;
  for (std::size_t i = 0; i < v.size() && i < max; ++i) s += "  " + v[i].substr(0, 300) + "\n";
  if (v.size() > max) s += "  ... e mais " + std::to_string(v.size() - max) + "\n";
  return s;
}

// The primary key columns of every table, in the key's order.
using Chaves = std::map<std::string, std::map<int, std::string>>;
Chaves chavesPrimarias(db::Connection& c) {
  Chaves r;
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select trim(rc.rdb$relation_name), trim(s.rdb$field_name), s.rdb$field_position "
                       "from rdb$relation_constraints rc join rdb$index_segments s "
                       "on s.rdb$index_name = rc.rdb$index_name where rc.rdb$constraint_type = 'PRIMARY KEY'");
  st.execute();
  while (st.fetch()) r[st.asString(0)][static_cast<int>(st.asInt64(2))] = st.asString(1);
  tr.commit();
  return r;
}

// The rows of the tables of `chaves` by those key columns ("tabela|valor|...").
std::set<std::string> linhasPorChave(db::Connection& c, const Chaves& chaves) {
  std::set<std::string> r;
  for (const auto& [tabela, colunas] : chaves) {
    std::string expr;
    for (const auto& [pos, col] : colunas)
      expr += (expr.empty() ? "" : " || '|' || ") + std::string("coalesce(cast(") + col + " as varchar(200)), '<null>')";
    for (const std::string& v : linhas(c, "select " + expr + " from " + tabela)) r.insert(tabela + "|" + v);
  }
  return r;
}

// The update's failed statements the error log keeps: each by its line, its
// first line of code and the engine's message.
std::vector<std::string> instrucoesQueFalharam(const std::string& log) {
  std::vector<std::string> r;
  const std::string marca = "instrução que falhou (linha ";
  for (std::size_t i = log.find(marca); i != std::string::npos; i = log.find(marca, i + 1)) {
    const std::size_t fim = std::min(log.find("====================", i), log.size());
    const std::string entrada = log.substr(i + marca.size(), fim - i - marca.size());
    std::istringstream in(entrada);
    std::string linha, numero, codigo, erro;
    std::getline(in, numero, ')');
    bool comentario = false;
    while (std::getline(in, linha)) {
      if (!linha.empty() && linha.back() == '\r') linha.pop_back();
      const std::string t = core::trimBlanks(linha);
      if (core::startsWith(t, "Erro: ")) {
        erro = t.substr(6);
      } else if (!erro.empty()) {
        if (!t.empty()) erro += " " + t;
      } else if (comentario || core::startsWith(t, "/*")) {
        comentario = t.find("*/") == std::string::npos;
      } else if (codigo.empty() && !t.empty() && t != ":" && !core::startsWith(t, "SET TERM") &&
                 !core::startsWith(t, "--")) {
        codigo = t;
      }
    }
    r.push_back("linha " + numero + ": " + codigo + " -> " + erro);
  }
  return r;
}

std::map<std::string, std::int64_t> contagens(db::Connection& c) {
  std::map<std::string, std::int64_t> r;
  for (const std::string& t : linhas(c, "select trim(rdb$relation_name) from rdb$relations where "
                                        "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null")) {
    db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select count(*) from " + t);
    st.execute();
    st.fetch();
    r[t] = st.asInt64(0);
    st.closeCursor();
    tr.commit();
  }
  return r;
}

// The rows of a new database that are not the update's to bring: the first
// start's company, its administrator and the administrator's module; the
// shipped report definitions, which the program stores at every start, past
// the update, keeping those the database has (the company may have edited
// them).
const std::set<std::string> kForaDaAtualizacao = {"EMPRESA", "USUARIO", "APLUSU", "REPORT"};

// Each table holding rows in a new database, with the select of its rows as
// text: every column but the codes the catalogue numbers as it goes (a
// column's code, a property's code), a column named by its name.
std::map<std::string, std::string> linhasDoNovo(db::Connection& n) {
  std::map<std::string, std::string> r;
  const std::map<std::string, std::int64_t> quantas = contagens(n);
  std::map<std::string, std::vector<std::pair<std::string, int>>> colunas;
  {
    db::Transaction tr(n, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type "
                         "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                         "where f.rdb$computed_source is null order by rf.rdb$field_position");
    st.execute();
    while (st.fetch()) colunas[st.asString(0)].push_back({st.asString(1), static_cast<int>(st.asInt64(2))});
    tr.commit();
  }
  for (const auto& [t, q] : quantas) {
    if (q == 0 || kForaDaAtualizacao.count(t)) continue;
    std::string lista;
    for (const auto& [col, tipo] : colunas[t]) {
      if ((t == "CAMPO" && col == "CDCAMPO") || (t == "TABELACAMPOPROPRIEDADE" && col == "CDTABELACAMPOPROPRIEDADE"))
        continue;
      std::string e = "x." + col;
      if (col == "CDCAMPO") e = "(select trim(nmcampo) from campo k where k.cdcampo = x.cdcampo)";
      else if (tipo == 261) e = "cast(substring(x." + col + " from 1 for 8000) as varchar(8000))";
      lista += (lista.empty() ? "" : ", ") + e;
    }
    r[t] = "select " + lista + " from " + t + " x";
  }
  return r;
}

class AtualizacaoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    startuptest::usarPastaDeConfiguracao();
    pasta = testkit::testDir() / ("release-anterior-" + std::to_string(::getpid()));
    logs = pasta / "logs";
    app::setPastaLogErros(logs);
    app::ganchosVersao().reiniciar = [this](const fs::path&, const std::vector<std::string>&) { ++reinicios; };
    app::solicitarEncerramento(false);
  }
  void TearDown() override {
    app::ganchosVersao() = {};
    app::solicitarEncerramento(false);
    app::setPastaLogErros({});
    fs::remove_all(pasta);
  }
  fs::path pasta, logs;
  int reinicios = 0;
  testkit::ScriptedInteraction person;
};

TEST_F(AtualizacaoFixture, ADatabaseOfThePreviousReleaseGetsTheNewSchemaKeepsItsRowsAndGainsTheShippedRows) {
  const std::map<std::string, std::string> release = arquivosDaRelease();
  fs::create_directories(logs);
  const fs::path antigo = testkit::emptyDatabase("release-anterior");
  const fs::path novo = testkit::freshCopy("release-nova");
  db::Connection c;
  c.open(testkit::settingsFor(antigo));
  aplicarRelease(c, release);
  if (HasFatalFailure()) return;
  // What a company of the previous release keeps: its company, a customer, an
  // invoice type with the municipal taxation code, and a national service code
  // the person typed (one the shipped list lacks).
  c.execute("insert into empresa (cdempresa, nmempresa, rzsocial, nuversao) values (1, 'EMPRESA', 'EMPRESA', '" +
            std::string(kVersaoAnterior) + "')");
  c.execute("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE DA RELEASE ANTERIOR')");
  c.execute("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nutribmunicipio) values (1, 1, 'SERVICO', '0101')");
  c.execute("insert into nfsetribnac (cdnfsetribnac, nmnfsetribnac) values (990401, 'Locação de bens móveis.')");
  c.execute("insert into nfsetribnac (cdnfsetribnac, nmnfsetribnac) values (10101, 'DIGITADO PELA EMPRESA')");
  const std::map<std::string, std::int64_t> antes = contagens(c);
  const Chaves chaves = chavesPrimarias(c);
  const std::set<std::string> linhasAntes = linhasPorChave(c, chaves);

  TControllerZVVersao::setVersaoExecutavel("");
  person.answer(core::ButtonYes);  // update the database
  app::TVersao v(c, person, ORVANE_RELEASE_DIR);
  EXPECT_FALSE(v.VerificarVersao());  // updated: the program starts again
  EXPECT_EQ(reinicios, 1);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages()[0].text, "Deseja Atualizar o Banco de dados \rda versão       " +
                                           std::string(kVersaoAnterior) + "\rpara a versao " +
                                           TControllerZVVersao::GetBuildInfo(4) + "?");
  EXPECT_EQ(linhas(c, "select trim(nuversao) from empresa"),
            std::set<std::string>{TControllerZVVersao::GetBuildInfo(4)});
  // No statement of the update failed.
  const std::vector<std::string> falhas = instrucoesQueFalharam(lerArquivo(logs / app::kArquivoLog));
  EXPECT_TRUE(falhas.empty()) << "statements of the update that failed:\n" << juntar(falhas);

  db::Connection n;
  n.open(testkit::settingsFor(novo));
  const std::set<std::string> atualizado = esquema(c), esperado = esquema(n);
  ASSERT_GT(esperado.size(), 1000u) << "the schema of a new database was not read";
  const std::vector<std::string> semUpdate = faltam(esperado, atualizado), aMais = faltam(atualizado, esperado);
  EXPECT_TRUE(semUpdate.empty()) << "a new database has, the updated one has not (or not so):\n" << juntar(semUpdate);
  EXPECT_TRUE(aMais.empty()) << "the updated database has, a new one has not (or not so):\n" << juntar(aMais);

  // No row was lost: every row is there by the key it had, and no table has
  // fewer rows.
  const std::vector<std::string> perdidas = faltam(linhasAntes, linhasPorChave(c, chaves));
  EXPECT_TRUE(perdidas.empty()) << "rows gone in the update (table|key):\n" << juntar(perdidas);
  const std::map<std::string, std::int64_t> depois = contagens(c);
  for (const auto& [tabela, quantas] : antes) {
    auto d = depois.find(tabela);
    ASSERT_NE(d, depois.end()) << tabela << " is gone";
    EXPECT_GE(d->second, quantas) << tabela;
  }
  EXPECT_EQ(linhas(c, "select nmcliente from cliente"), std::set<std::string>{"CLIENTE DA RELEASE ANTERIOR"});
  EXPECT_EQ(linhas(c, "select nutribmunicipio from tpsaida"), std::set<std::string>{"0101"});
  EXPECT_EQ(linhas(c, "select nmnfsetribnac from nfsetribnac where cdnfsetribnac = 990401"),
            std::set<std::string>{"Locação de bens móveis."});

  // The tables a new database ships rows in (the catalogue the screens read:
  // tables, columns and their captions, the columns' properties; the reference
  // tables) hold the same rows in the updated one, but for the row the company
  // typed itself, which the update keeps.
  const std::set<std::string> daEmpresa = {"NFSETRIBNAC|990401|Locação de bens móveis."};
  for (const auto& [t, select] : linhasDoNovo(n)) {
    const std::set<std::string> novas = linhas(n, select), atualizadas = linhas(c, select);
    const std::vector<std::string> semUpdate = faltam(novas, atualizadas);
    EXPECT_TRUE(semUpdate.empty()) << t << ": rows of a new database missing in the updated one:\n"
                                   << juntar(semUpdate);
    std::vector<std::string> aMais;
    for (const std::string& l : faltam(atualizadas, novas))
      if (!daEmpresa.count(t + "|" + l)) aMais.push_back(l);
    EXPECT_TRUE(aMais.empty()) << t << ": rows of the updated database a new one has not:\n" << juntar(aMais);
  }
  // A table a new database ships empty holds, once updated, only the rows the
  // company wrote: here its customer (with the search words its trigger keeps)
  // and invoice type.
  const std::set<std::string> daEmpresaSo = {"CLIENTE", "CLIENTEBUSCA", "PALAVRA", "PALAVRATRIGRAMA", "TPSAIDA"};
  const std::map<std::string, std::int64_t> quantasNoNovo = contagens(n);
  for (const auto& [t, quantas] : depois) {
    const auto noNovo = quantasNoNovo.find(t);  // a table a new database lacks is named above
    if (quantas > 0 && noNovo != quantasNoNovo.end() && noNovo->second == 0 && !daEmpresaSo.count(t))
      ADD_FAILURE() << t << ": empty in a new database, " << quantas << " rows in the updated one";
  }
  n.close();
  c.close();
  testkit::discardCopy(antigo);
  testkit::discardCopy(novo);
}

}  // namespace
