/*
 * Checks the two text passes over SQL: one turns named parameters into question marks and lists
 * their names, the other cuts a script into statements. Neither needs a database.
 */
#include "platform/db/sqltext.h"

#include <gtest/gtest.h>

namespace db = orvane::platform::db;

TEST(NamedParams, Cases) {
  // markers holds one entry per question mark, in order, so a name used twice appears twice and a
  // plain ? is listed by its number. Colons in literals, quoted names, comments and bodies stay
  // untouched.
  struct Case {
    const char* in;
    const char* out;
    std::vector<std::string> markers;
  } cases[] = {
      {"select * from t where a=:a and b = :b", "select * from t where a=? and b = ?", {"a", "b"}},
      {"select ':x' from t where a=:a", "select ':x' from t where a=?", {"a"}},
      {"select \"A:B\" from t -- :c\n where a=:a /* :d */", "select \"A:B\" from t -- :c\n where a=? /* :d */", {"a"}},
      {"update t set a=:a where a=:a", "update t set a=? where a=?", {"a", "a"}},
      {"select ?, :x from t", "select ?, ? from t", {"1", "x"}},
      {"execute block (p integer = :p) as declare x integer; begin x = :p; end",
       "execute block (p integer = ?) as declare x integer; begin x = :p; end", {"p"}},
      {"create trigger t for x as begin new.a = :b; end", "create trigger t for x as begin new.a = :b; end", {}},
  };
  for (const Case& c : cases) {
    db::ParsedSql p = db::parseNamedParams(c.in);
    EXPECT_EQ(p.sql, c.out) << c.in;
    EXPECT_EQ(p.markers, c.markers) << c.in;
  }
}

TEST(SplitScript, TermsCommentsAndLiterals) {
  auto s = db::splitScript(
      "create table a (x integer); -- one; two\n"
      "insert into a values (1); /* ; */ insert into a values (';');\n"
      "SET TERM ^ ;\n"
      "create procedure p as begin insert into a values (2); end^\n"
      "SET TERM ; ^\n"
      "commit;");
  // The SET TERM lines change the terminator and are not returned; the procedure keeps its inner
  // semicolons.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0], "create table a (x integer)");
  EXPECT_EQ(s[1], "insert into a values (1)");
  EXPECT_EQ(s[2], "insert into a values (';')");
  EXPECT_EQ(s[3], "create procedure p as begin insert into a values (2); end");
  EXPECT_EQ(s[4], "commit");
}
