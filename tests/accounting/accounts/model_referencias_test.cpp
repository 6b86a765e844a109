// The references of accounts and cost centres: one walk over every row of
// both reference tables whose table stands in this database (check, label,
// posting order, clearing and transfer as marked), removal, transfer and move,
// each leaving no column on the old code, and a failure part-way that leaves
// the database as it was.
#include <algorithm>
#include <map>

#include "accounting/accounts/model/plconta.h"
#include "accounting/accounts/orm/referencias.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "core/text.h"
#include "platform/db/script.h"
#include "tests/accounting/fixture.h"

namespace orvane::accountingtest {
namespace {

using accounting::Referencia;
using accounting::TabelaReferencias;
using accounting::TCntcusto;
using accounting::TModelCntCusto;
using accounting::TModelPlconta;
using accounting::TPlConta;

// Each test builds a small tree of accounts or cost centres, points columns of other tables at one
// code, runs a model operation and reads the columns back by SQL. The helpers work on a bearer
// row: one makes sure that a table has a row for company 1, another picks that row, and two more
// write and read the reference column through the same condition. The walk drives them from the
// reference tables themselves, so its expectations come from the marks of each listed row. A
// derived fixture adds a deeper tree with postings and a snapshot that is compared before and
// after an operation that must change nothing.
class Referencias : public ArvoreFixture {
 protected:
  // One row of company 1 in `tabela` (the company row for `empresa`), its
  // mandatory columns filled; the condition that picks it.
  std::string linha(const std::string& tabela) {
    // An existing row is reused. The walk comes back to the same table once per listed column, and
    // a second insert with key columns of 1 would collide with the first. It also keeps the table
    // at one row, which a condition on the company alone relies on.
    if (num("select count(*) from " + tabela + " where cdempresa=1") > 0) return "cdempresa=1";
    // The header a line's foreign key names comes first, made the same way
    // (its key columns are 1 as the line's are).
    std::vector<std::string> cabecalhos;
    {
      // The names are collected and this transaction is ended before the recursion below, which
      // opens transactions of its own.
      db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
      // Goes from each foreign key to the key constraint it refers to, and so to the table that
      // owns it. Only keys that cascade on delete are followed, which is how a header is told from
      // an ordinary reference. The table itself is excluded, because a key to itself would make
      // the recursion call itself without end.
      db::Statement fk(tr,
                       "select distinct trim(u.rdb$relation_name) from rdb$relation_constraints c join "
                       "rdb$ref_constraints r on r.rdb$constraint_name=c.rdb$constraint_name join "
                       "rdb$relation_constraints u on u.rdb$constraint_name=r.rdb$const_name_uq where "
                       "c.rdb$constraint_type='FOREIGN KEY' and c.rdb$relation_name=:t and "
                       "u.rdb$relation_name<>:t and r.rdb$delete_rule='CASCADE'");
      // The catalogue keeps unquoted names in upper case, while the reference tables and this test
      // write them in lower case.
      fk.set("t", core::upperAscii(tabela));
      fk.execute();
      while (fk.fetch()) cabecalhos.push_back(core::lowerAscii(fk.asString(0)));
      tr.commit();
    }
    for (const std::string& c : cabecalhos) linha(c);
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    // A column can be mandatory by its own flag or by that of its domain, so both are looked at;
    // missing either would let the insert fail on a null.
    db::Statement st(tr,
                     "select trim(rf.rdb$field_name), f.rdb$field_type, coalesce(f.rdb$character_length, 0) from "
                     "rdb$relation_fields rf join rdb$fields f on f.rdb$field_name=rf.rdb$field_source where "
                     "rf.rdb$relation_name=:t and (rf.rdb$null_flag=1 or f.rdb$null_flag=1)");
    st.set("t", core::upperAscii(tabela));
    st.execute();
    std::string cols = "cdempresa", vals = "1";
    while (st.fetch()) {
      const std::string c = core::lowerAscii(st.asString(0));
      // Already the first column of the list; naming it twice would make the insert invalid.
      if (c == "cdempresa") continue;
      const auto tipo = st.asInt64(1);
      cols += "," + c;
      // The literal follows the catalogue's type code: 'X' for text, the current date or timestamp
      // for those types, and 1 for the rest. A mandatory integer key and a varchar name, in that
      // order, give "1,1,'X'" with the company in front. Those ones are what make a line match its
      // header.
      vals += tipo == 14 || tipo == 37 ? ",'X'" : tipo == 12 ? ",current_date" : tipo == 35 ? ",current_timestamp" : ",1";
    }
    tr.commit();
    // Under the balance service's mark: settlements and bank moves take no
    // other writer.
    db::Transaction w(s->confire());
    // The variable lives in the transaction's own context, so it has to be set in the same
    // transaction as the insert and is gone after the commit.
    w.scalar("select rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S') from rdb$database");
    w.execute("insert into " + tabela + " (" + cols + ") values (" + vals + ")");
    w.commit();
    return "cdempresa=1";
  }
  // How many rows of the company name `codigo` in any column of the tree's reference table.
  std::int64_t nomeiam(const std::string& arvore, std::int64_t codigo) {
    std::int64_t n = 0;
    const TabelaReferencias tabela(arvore);
    // Counts column by column, so a row that names the code in two listed columns counts twice.
    // The result is a number of references, not of rows.
    for (const auto& l : tabela.linhas())
      n += num("select count(*) from " + l.ref.tabela + " where cdempresa=1 and " + l.ref.coluna + "=:c",
               {{"c", codigo}});
    return n;
  }
  // Expects the condition to pick a single row. A column that was cleared is compared with the
  // empty string.
  std::string valor(const TabelaReferencias::Linha& l, const std::string& coluna) {
    return str("select " + coluna + " from " + l.ref.tabela + " where " + onde(l));
  }
  // The cost-centre table holds several rows of company 1, the origin and destination among them,
  // so its bearer is fixed as centre 99. Without that, an update would change the parent of the
  // whole tree.
  std::string onde(const TabelaReferencias::Linha& l) {
    return l.ref.tabela == "cntcusto" ? "cdempresa=1 and cdcntcusto=99" : "cdempresa=1";
  }
  // The code is pasted in as SQL text, which lets the same helper write "10" and "null".
  void nomear(const TabelaReferencias::Linha& l, const std::string& codigo) {
    exec("update " + l.ref.tabela + " set " + l.ref.coluna + "=" + codigo + " where " + onde(l));
  }
};

// Every listed row whose table stands here, account and cost-centre tables
// alike, named alone by one item: each operation does what its mark says.
TEST_F(Referencias, EveryRowOfBothTablesBehavesAsMarked) {
  // Origin and destination have the same nature and no sub-accounts, since a transfer refuses a
  // pair that breaks either condition.
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(10, 1, "1.01", "ORIGEM", 1);
  conta(20, 1, "1.02", "DESTINO", 1);
  centro(1, 0, "1", "ADMINISTRACAO", "S");
  centro(10, 1, "1.01", "ORIGEM");
  centro(20, 1, "1.02", "DESTINO");
  centro(99, 0, "9", "SUBITEM");  // the row of the parent column
  // Counts the visits per tree and table, so that a table missing from the walk fails at the end
  // and does not pass unnoticed.
  std::map<std::string, int> vistas;
  for (const std::string arvore : {"plconta", "cntcusto"}) {
    const TabelaReferencias tabela(arvore);
    // A column listed twice (itsolicitacao.cdcntcusto) answers for both rows:
    // both labels in their order, and what either row does.
    std::map<std::string, TabelaReferencias::Linha> juntas;
    for (const auto& l : tabela.linhas()) {
      // Rows marked descoberta are left out here and in the walk below alike, so each lookup with
      // at() finds its key.
      if (l.ref.descoberta) continue;
      // When the key is already there, try_emplace changes nothing and returns the first entry,
      // into which the second row's marks are then merged. The merge works on the map's copy, not
      // on the reference table.
      auto [it, nova] = juntas.try_emplace(l.ref.tabela + "." + l.ref.coluna, l);
      if (nova) continue;
      auto& r = it->second.ref;
      r.rotulo += l.ref.rotulo;
      r.verifica = r.verifica || l.ref.verifica;
      r.limpa = r.limpa || l.ref.limpa;
      r.limpaEmpresa = r.limpaEmpresa || l.ref.limpaEmpresa;
      r.transfere = r.transfere || l.ref.transfere;
      // Zero means that the row is no posting, so the larger value keeps the column a posting if
      // either row says so.
      r.lancamento = std::max(r.lancamento, l.ref.lancamento);
    }
    for (const auto& linhaListada : tabela.linhas()) {
      if (linhaListada.ref.descoberta) continue;
      // A column listed twice is walked twice, both times against the merged marks.
      const auto& l = juntas.at(linhaListada.ref.tabela + "." + linhaListada.ref.coluna);
      SCOPED_TRACE(arvore + " " + l.ref.tabela + "." + l.ref.coluna);
      ++vistas[arvore + " " + l.ref.tabela];
      if (l.ref.tabela != "cntcusto") linha(l.ref.tabela);
      nomear(l, "10");
      // Filled by ExisteLancamento with the table where it found a posting. It is declared inside
      // the loop so that a name from an earlier row cannot satisfy the check.
      std::string nmtabela;
      if (arvore == "plconta") {
        TPlConta o;
        ASSERT_TRUE(o.Select(std::int64_t{10}));
        EXPECT_EQ(o.ExisteRegistroRelacionado(), l.ref.verifica);
        EXPECT_EQ(o.TabelaRelacionada(), l.ref.rotulo);
        EXPECT_EQ(TModelPlconta::ExisteLancamento(10, nmtabela), l.ref.lancamento > 0);
        EXPECT_TRUE(TModelPlconta::Transferir(10, 20));
      } else {
        TCntcusto o;
        ASSERT_TRUE(o.Select(std::int64_t{10}));
        EXPECT_EQ(o.ExisteRegistroRelacionado(), l.ref.verifica);
        EXPECT_EQ(o.TabelaRelacionada(), l.ref.rotulo);
        EXPECT_EQ(TModelCntCusto::ExisteLancamento(10, nmtabela), l.ref.lancamento > 0);
        EXPECT_TRUE(TCntcusto::Transferir(10, 20));
      }
      if (l.ref.lancamento > 0) {
        EXPECT_EQ(nmtabela, l.ref.tabela);
      }
      // The transfer is expected to return true even when this column is not one it carries; the
      // mark then decides whether 20 or the untouched 10 is read.
      EXPECT_EQ(valor(l, l.ref.coluna), l.ref.transfere ? "20" : "10") << "transfer";
      // In both trees 1.02 is the number of item 20, so one literal serves accounts and cost
      // centres.
      if (l.ref.transfere && l.temNivel) {
        EXPECT_EQ(valor(l, l.ref.colunaNivel()), "1.02");
      }
      // The transfer may have left the column on 20, and the clearing looks for 10.
      nomear(l, "10");
      if (arvore == "plconta")
        TModelPlconta::ExcluirTabelasRelacionadas(10);
      else
        TModelCntCusto::ExcluirTabelasRelacionadas(10);
      EXPECT_EQ(valor(l, l.ref.coluna), l.ref.limpa ? "" : "10") << "clearing";
      // The form that takes a company as its first argument is run for accounts alone and follows
      // its own mark, limpaEmpresa. The column is set again first, because the clearing before may
      // have emptied it.
      if (arvore == "plconta") {
        nomear(l, "10");
        TModelPlconta::ExcluirTabelasRelacionadas(1, 10);
        EXPECT_EQ(valor(l, l.ref.coluna), l.ref.limpaEmpresa ? "" : "10") << "clearing of a company";
      }
      // Frees the column before the next turn. Left on 10, it would add its label and its posting
      // to what the next row is expected to report.
      nomear(l, "null");
    }
  }
  // The walk saw the tables every database has, the eighteen pairs of the
  // company's accounting codes among them.
  for (const char* t : {"plconta duplicata", "plconta autpagto", "plconta saida", "plconta itentrada", "plconta produto",
                        "plconta empresa", "plconta rateio", "cntcusto duplicata", "cntcusto funcionario",
                        "cntcusto cntcusto", "cntcusto rateio"})
    EXPECT_GT(vistas[t], 0) << t;
  // The count is of listed rows visited, so each pair adds one even though they all share a single
  // table row.
  EXPECT_EQ(vistas["plconta empresacontabil"], 18) << "every pair of the company's accounting codes";
  EXPECT_EQ(vistas["plconta produto"], 2);
}

TEST_F(Referencias, LabelsAndPostingsComeInTheirOrderAndTransfersRefuseAsTheySay) {
  conta(1, 0, "1", "DESPESAS", 2, "S");
  conta(10, 1, "1.01", "ALUGUEL", 2);
  conta(20, 1, "1.02", "LUZ", 2);
  conta(30, 0, "2", "RECEITAS", 1);
  exec("insert into entrada (cdempresa, cdentrada, cdplconta) values (1, 1, 10)");
  exec("insert into autpagto (cdempresa, cdautpagto, cdplconta) values (1, 1, 10)");
  exec("insert into duplicata (cdempresa, cdduplicata, cdplconta) values (1, 1, 10)");
  TPlConta p;
  ASSERT_TRUE(p.Select(std::int64_t{10}));
  // Each label ends in a carriage return. The payable comes before the receivable here, while the
  // posting search just below finds the receivable first: the two follow separate orders.
  EXPECT_EQ(p.TabelaRelacionada(), "Compra\rContas a Pagar\rContas a Receber\r");
  std::string nmtabela;
  EXPECT_TRUE(TModelPlconta::ExisteLancamento(10, nmtabela));
  EXPECT_EQ(nmtabela, "duplicata") << "before autpagto";
  // Only a sub-account is named: the parent counts as referenced, but lists nothing.
  TPlConta pai;
  ASSERT_TRUE(pai.Select(std::int64_t{1}));
  EXPECT_TRUE(pai.ExisteRegistroRelacionado());
  EXPECT_EQ(pai.TabelaRelacionada(), "");

  // Account 30 has no sub-accounts, so the differing nature, 2 against 1, is what refuses it.
  EXPECT_EQ(recusa([] { TModelPlconta::Transferir(10, 30); }),
            "A configuração de natureza estão diferentes entre a origem e o destino.");
  // Account 1 shares nature 2 with the origin, so this call gets past the nature rule and is
  // refused for its sub-accounts.
  EXPECT_EQ(recusa([] { TModelPlconta::Transferir(10, 1); }), "Plano de contas de destino 1 - DESPESAS\rpossui itens.");
  // An unknown code on either side gives false and raises no message, unlike the refusals above.
  EXPECT_FALSE(TModelPlconta::Transferir(777, 20));
  EXPECT_FALSE(TModelPlconta::Transferir(10, 777));
  // One reference each from entrada, autpagto and duplicata.
  EXPECT_EQ(nomeiam("plconta", 10), 3) << "refusals write nothing";

  centro(1, 0, "1", "ADM", "S");
  centro(2, 1, "1.01", "RH");
  EXPECT_EQ(recusa([] { TCntcusto::Transferir(2, 1); }), "Centro de Custo de destino 1 - ADM\rpossui itens.");
  EXPECT_FALSE(TCntcusto::Transferir(777, 2));
}

// A table of a module added later that names accounts is found in the
// catalogue: transfers carry it, removal looks at it.
TEST_F(Referencias, TransferAndRemovalLeaveNoColumnOnTheOldCode) {
  db::runScript(s->confire(),
                "CREATE TABLE xcontrato (cdempresa BIGINT NOT NULL, cdxcontrato INTEGER NOT NULL, cdplconta INTEGER, "
                "nuplconta VARCHAR(100), PRIMARY KEY (cdempresa, cdxcontrato));\n"
                "EXECUTE PROCEDURE catalogar_tabela (7590, 'xcontrato', 'Contrato de teste');\n");
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(10, 1, "1.01", "VENDAS", 1);
  conta(20, 1, "1.02", "SERVICOS", 1);
  exec("insert into xcontrato values (1, 1, 10, '1.01')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, nuplconta) values (1, 1, 1, 10, '1.01')");
  exec("insert into rateio (cdempresa, cdrateio, cdplconta, nuplconta, vlrateio) values (1, 1, 10, '1.01', 5)");
  ASSERT_TRUE(TModelPlconta::Transferir(10, 20));
  // Covers the itsaida row too, which has no check of its own after the transfer.
  EXPECT_EQ(nomeiam("plconta", 10), 0);
  EXPECT_EQ(num("select count(*) from xcontrato where cdplconta=20 and nuplconta='1.02'"), 1);
  EXPECT_EQ(num("select count(*) from rateio where cdplconta=20 and nuplconta='1.02'"), 1);

  // Removal: a column that clearing leaves (the apportionment) keeps the
  // account, and nothing is cleared either.
  EXPECT_EQ(TModelPlconta::Excluir(20, true), "");
  // The three are xcontrato, itsaida and rateio, all still on 20.
  EXPECT_EQ(nomeiam("plconta", 20), 3);
  EXPECT_EQ(num("select count(*) from plconta where cdplconta=20"), 1);
  exec("delete from rateio");
  EXPECT_NE(TModelPlconta::Excluir(20, true), "");
  EXPECT_EQ(nomeiam("plconta", 20), 0);
  EXPECT_EQ(num("select count(*) from itsaida where cdplconta is null and nuplconta is null"), 1);
  EXPECT_EQ(num("select count(*) from plconta where cdplconta=20"), 0);

  // Without clearing, a reference stops it; the last sub-account gone, the parent is analytic again.
  exec("insert into xcontrato values (1, 2, 10, '1.01')");
  EXPECT_EQ(TModelPlconta::Excluir(10, false), "");
  exec("delete from xcontrato");
  EXPECT_NE(TModelPlconta::Excluir(10, false), "");
  EXPECT_EQ(str("select bobloqueio from plconta where cdplconta=1"), "N");
}

// Moving an account with two analytic sub-accounts that carry postings.
class Movimento : public Referencias {
 protected:
  // Account 2 is the one to move and 5 the new parent, where 2.01 and 2.02 are already taken. The
  // natures differ, 1 against 2, so a move has to change that as well. The postings sit on the two
  // leaves and store code and number side by side, so both columns have to follow.
  void SetUp() override {
    Referencias::SetUp();
    conta(1, 0, "1", "RECEITAS", 1, "S");
    conta(2, 1, "1.01", "VENDAS", 1, "S");
    conta(3, 2, "1.01.001", "BALCAO", 1);
    conta(4, 2, "1.01.002", "INTERNET", 1);
    conta(5, 0, "2", "OUTRAS", 2, "S");
    conta(6, 5, "2.01", "JUROS", 2);
    conta(7, 5, "2.02", "DESTINO", 2);
    exec("insert into duplicata (cdempresa, cdduplicata, cdplconta, nuplconta) values (1, 1, 3, '1.01.001')");
    exec("insert into autpagto (cdempresa, cdautpagto, cdplconta, nuplconta) values (1, 1, 4, '1.01.002')");
    exec("insert into rateio (cdempresa, cdrateio, cdplconta, nuplconta, vlrateio) values (1, 1, 4, '1.01.002', 5)");
  }
  // Each row becomes one text used as a map key, so two snapshots compare equal whatever order the
  // rows were read in. The letters d, a and r keep equal codes of different tables apart. In SQL a
  // null part makes the whole text null, hence the coalesce on the account columns that may be
  // empty.
  std::map<std::string, std::string> retrato() {
    std::map<std::string, std::string> r;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    for (const char* sql : {"select cdplconta||':'||coalesce(cdplcontapai,0)||':'||nunivel||':'||nmplconta||':'||"
                            "coalesce(cdnatureza,0)||':'||coalesce(bobloqueio,'') from plconta",
                            "select 'd'||cdduplicata||':'||cdplconta||':'||nuplconta from duplicata",
                            "select 'a'||cdautpagto||':'||cdplconta||':'||nuplconta from autpagto",
                            "select 'r'||cdrateio||':'||cdplconta||':'||nuplconta from rateio"}) {
      db::Statement st(tr, sql);
      st.execute();
      while (st.fetch()) r[st.asString(0)] = sql;
    }
    tr.commit();
    return r;
  }
};

TEST_F(Movimento, AnAccountMovesWithItsSubTreeAndLeavesNothingOnTheOldCodes) {
  TModelPlconta::Recortar(2, 5);
  // Looks accounts up by number, because the move gives them new codes that the test cannot know
  // beforehand.
  auto codigo = [&](const std::string& nu) {
    return num("select cdplconta from plconta where cdempresa=1 and nunivel=:n", {{"n", nu}});
  };
  // The next free number under 2 is 2.03, and the sub-accounts keep their last group: 1.01.001
  // becomes 2.03.001.
  const std::int64_t vendas = codigo("2.03"), balcao = codigo("2.03.001"), internet = codigo("2.03.002");
  // The fixture's codes end at 7, so a higher one shows that a new row was made.
  ASSERT_GT(vendas, 7);
  // Reads as name VENDAS, parent 5, nature 2 taken from the destination, then three flags of S,
  // the first being the block of an account with sub-accounts.
  EXPECT_EQ(str("select nmplconta||cdplcontapai||cdnatureza||bobloqueio||boativar||bodre from plconta where "
                "cdplconta=:c",
                {{"c", vendas}}),
            "VENDAS52SSS");
  EXPECT_EQ(num("select cdplcontapai from plconta where cdplconta=:c", {{"c", balcao}}), vendas);
  EXPECT_EQ(str("select nmplconta||bobloqueio from plconta where cdplconta=:c", {{"c", internet}}), "INTERNETN");
  for (std::int64_t antigo : {2, 3, 4}) {
    EXPECT_EQ(num("select count(*) from plconta where cdplconta=:c", {{"c", antigo}}), 0) << antigo;
    EXPECT_EQ(nomeiam("plconta", antigo), 0) << antigo;
  }
  EXPECT_EQ(str("select cdplconta||' '||nuplconta from duplicata"), std::to_string(balcao) + " 2.03.001");
  EXPECT_EQ(str("select cdplconta||' '||nuplconta from autpagto"), std::to_string(internet) + " 2.03.002");
  EXPECT_EQ(str("select cdplconta||' '||nuplconta from rateio"), std::to_string(internet) + " 2.03.002");
  EXPECT_EQ(str("select bobloqueio from plconta where cdplconta=1"), "N") << "the former parent lost its last one";
}

TEST_F(Movimento, AMoveRefusesBeforeWritingADestinationItCannotTake) {
  const auto antes = retrato();
  const auto gerador = num("select count(*) from rdb$generators");
  // Each pair is origin and destination. Account 3 lies beneath 2 as well, so the text expected
  // for it also fixes which of the two rules speaks first. Under 2.02 the moved account would take
  // the third level and its sub-accounts a fourth, one more than the mask has.
  const std::pair<std::pair<int, int>, std::string> casos[] = {
      {{2, 2}, "Não é possível colar o plano de contas 1.01 - VENDAS nele mesmo ou em um de seus subníveis."},
      {{2, 3}, "Não é possível adicionar subnível para 1.01.001 - BALCAO."},
      {{1, 2}, "Não é possível colar o plano de contas 1 - RECEITAS nele mesmo ou em um de seus subníveis."},
      {{2, 7},
       "Não é possível colar o plano de contas 1.01 - VENDAS em 2.02 - DESTINO: seus subníveis passariam do último "
       "nível da máscara."},
      {{99, 5}, "Plano de contas de origem não encontrado."},
      {{2, 99}, "Plano de contas de destino não encontrado."},
  };
  for (const auto& [par, texto] : casos) {
    EXPECT_EQ(recusa([&] { TModelPlconta::Recortar(par.first, par.second); }), texto);
    EXPECT_EQ(retrato(), antes) << texto;
  }
  EXPECT_EQ(num("select count(*) from rdb$generators"), gerador) << "no code taken";
}

// A statement that fails after others of the same operation ran: everything
// is rolled back, the move, the removal with its clearing and the paste alike;
// the refusal carries the rule's own text, not the engine's.
TEST_F(Movimento, AFailurePartWayLeavesTheDatabaseUnchanged) {
  // The trigger fires on updates of autpagto alone, so the insert that follows still works and any
  // operation that has to change such a row fails there. SET TERM is needed because the trigger
  // body contains a semicolon.
  db::runScript(s->confire(),
                "CREATE EXCEPTION ex_teste_falha 'falha de teste';\n"
                "SET TERM ^ ;\n"
                "CREATE TRIGGER tg_teste_falha FOR autpagto BEFORE UPDATE AS BEGIN EXCEPTION ex_teste_falha; END^\n"
                "SET TERM ; ^\n");
  // This row names both account 2 and centre 3, so the move, the removal and the paste each have
  // an autpagto row to update. The duplicata row beside it is not stopped by the trigger and would
  // show a change left half done.
  exec("insert into autpagto (cdempresa, cdautpagto, cdplconta, cdcntcusto) values (1, 2, 2, 3)");
  exec("insert into duplicata (cdempresa, cdduplicata, cdplconta, cdcntcusto) values (1, 2, 2, 3)");
  centro(1, 0, "1", "ADM", "S");
  centro(2, 1, "1.01", "RH", "S");
  centro(3, 2, "1.01.001", "FOLHA");
  centro(4, 0, "2", "FABRICA");
  const auto antes = retrato();
  // The snapshot covers accounts and their postings, so the cost-centre tree is kept separately as
  // one text.
  const auto centros = str("select list(cdcntcusto||':'||coalesce(cdcntcustopai,0)||':'||nunivel) from cntcusto");
  EXPECT_EQ(recusa([] { TModelPlconta::Recortar(2, 5); }), "Mensagem:falha de teste");
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(recusa([] { TModelPlconta::Excluir(2, true); }), "Mensagem:falha de teste");
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(recusa([] { TModelCntCusto::Colar(2, 4); }), "Mensagem:falha de teste");
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(str("select list(cdcntcusto||':'||coalesce(cdcntcustopai,0)||':'||nunivel) from cntcusto"), centros);
  // The snapshot does not read the cost-centre column, so the paste's effect on the receivable is
  // checked here.
  EXPECT_EQ(num("select count(*) from duplicata where cdcntcusto=3 and cdplconta=2"), 1);
}

}  // namespace
}  // namespace orvane::accountingtest
