// The hour bank: the balances a document's save, delete and copy move, and
// the recalculation of an employee's balances per overtime kind.
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <string>
#include <thread>

#include "hr/hourbank/controller/pessoal_rhhora.h"
#include "hr/hourbank/orm/tphoraextra.h"
#include "hr/hourbank/recalculo/tphoraextra.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "platform/db/script.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using orvane::hr::TControllerRhHora;
using orvane::hr::TItRhHora;
using orvane::persistence::TGetSQL;

class BancoHoras : public ::testing::Test {
 protected:
  void SetUp() override {
    db::runScript(s.confire(),
                  "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario) VALUES (1, 1, 'ANA');"
                  "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, qthoraextra) VALUES (1, 2, 'BIA', 10);"
                  "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario) VALUES (2, 1, 'OUTRA');"
                  "INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 1, 'CREDITO', 'E');"
                  "INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 2, 'FOLGA', 'S');"
                  "INSERT INTO tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) VALUES (1, 1, 'T', 50);"
                  "INSERT INTO tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) VALUES (1, 2, 'B', 100);");
  }
  double total(int f) {
    return TGetSQL::getDouble("select coalesce(qthoraextra,0) from funcionario where cdempresa=1 and cdfuncionario=" +
                              std::to_string(f));
  }
  double saldo(int f, int t, int empresa = 1) {
    return TGetSQL::getDouble("select sum(qtitem) from funcionariotphoraextra where cdempresa=" +
                              std::to_string(empresa) + " and cdfuncionario=" + std::to_string(f) +
                              " and cdtphoraextra=" + std::to_string(t));
  }
  std::int64_t linhas(int f) {
    return TGetSQL::getInt("select count(*) from funcionariotphoraextra where cdempresa=1 and cdfuncionario=" +
                           std::to_string(f));
  }
  static void item(orvane::hr::TRhHora& doc, int cd, int f, int t, double h) {
    TItRhHora* i = doc.ItRhHora.New();
    i->cdempresa = 1;
    i->cditrhhora = cd;
    i->cdrhhora = doc.cdrhhora;
    i->cdfuncionario = f;
    i->cdtphoraextra = t;
    i->qtitem = h;
  }
  void salvar(TControllerRhHora& c) {
    db::Transaction tr(s.confire());
    c.Salvar(tr);
    tr.commit();
  }
  orvane::testkit::TestSession s{"bancohoras"};
};

TEST_F(BancoHoras, ASaveUndoesTheStoredItemsAndAppliesTheScreensItems) {
  TControllerRhHora c;
  c.ftela.cdrhhora = 1;
  c.ftela.cdtprhhora = 1;
  item(c.ftela, 1, 1, 1, 2.5);
  salvar(c);
  EXPECT_DOUBLE_EQ(total(1), 2.5) << "a null total counts as 0";
  EXPECT_DOUBLE_EQ(saldo(1, 1), 2.5);
  // Opened again and changed to 3 hours.
  TControllerRhHora d;
  d.fdado.cdrhhora = d.ftela.cdrhhora = 1;
  d.fdado.cdtprhhora = d.ftela.cdtprhhora = 1;
  item(d.fdado, 1, 1, 1, 2.5);
  item(d.ftela, 1, 1, 1, 3);
  salvar(d);
  EXPECT_DOUBLE_EQ(total(1), 3);
  EXPECT_DOUBLE_EQ(saldo(1, 1), 3);
  EXPECT_EQ(linhas(1), 1);

  // Another entry document of 2 h for employee 2, whose type then becomes an exit type.
  TControllerRhHora e;
  e.ftela.cdrhhora = 2;
  e.ftela.cdtprhhora = 1;
  item(e.ftela, 2, 2, 2, 2);
  salvar(e);
  EXPECT_DOUBLE_EQ(total(2), 12);
  TControllerRhHora sai;
  sai.fdado.cdrhhora = sai.ftela.cdrhhora = 2;
  sai.fdado.cdtprhhora = 1;
  sai.ftela.cdtprhhora = 2;
  item(sai.fdado, 2, 2, 2, 2);
  item(sai.ftela, 2, 2, 2, 2);
  salvar(sai);
  EXPECT_DOUBLE_EQ(total(2), 8) << "-2 undoing the entry, -2 for the exit";
  EXPECT_DOUBLE_EQ(saldo(2, 2), -2);

  // Two items of one employee and kind in one document: their sum, one row.
  TControllerRhHora g;
  g.ftela.cdrhhora = 3;
  g.ftela.cdtprhhora = 1;
  item(g.ftela, 3, 1, 2, 1);
  item(g.ftela, 4, 1, 2, 1.5);
  salvar(g);
  EXPECT_DOUBLE_EQ(saldo(1, 2), 2.5);
  EXPECT_EQ(linhas(1), 2);

  // A delete undoes the stored items.
  TControllerRhHora x;
  x.ftela.cdtprhhora = 1;
  item(x.ftela, 3, 1, 2, 1);
  item(x.ftela, 4, 1, 2, 1.5);
  {
    db::Transaction tr(s.confire());
    x.Excluir(tr);
    tr.commit();
  }
  EXPECT_DOUBLE_EQ(saldo(1, 2), 0);
  EXPECT_DOUBLE_EQ(total(1), 3);
}

// Two workstations open one stored document of 2 h. The one saving second
// (4 h) undoes what the first saved (3 h), not the 2 h it saw on opening; a
// delete from a screen opened before a save undoes what is stored.
TEST_F(BancoHoras, ASaveOrDeleteUndoesTheDocumentAsStoredWhenItRuns) {
  auto documento = [](orvane::hr::TRhHora& d, double h) {
    d.cdempresa = 1;
    d.cdrhhora = 7;
    d.cdtprhhora = 1;
    item(d, 7, 1, 1, h);
  };
  // Writes the rows as the form does, then moves the balances in the same transaction.
  auto gravar = [&](TControllerRhHora& c, const char* sql) {
    db::Transaction tr(s.confire());
    tr.execute(sql, {{"h", c.ftela.ItRhHora[0].qtitem}});
    c.Salvar(tr);
    tr.commit();
  };
  TControllerRhHora novo;
  documento(novo.ftela, 2);
  {
    db::Transaction tr(s.confire());
    tr.execute("insert into rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) values (1, 7, 1, '2026-01-05')");
    tr.execute("insert into itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) values "
               "(1, 7, 7, 1, 1, :h)",
               {{"h", 2.0}});
    novo.Salvar(tr);
    tr.commit();
  }
  TControllerRhHora a, b, c;
  for (TControllerRhHora* w : {&a, &b, &c}) documento(w->fdado, 2);
  documento(b.ftela, 3);
  documento(a.ftela, 4);
  gravar(b, "update itrhhora set qtitem=:h where cdempresa=1 and cditrhhora=7");
  gravar(a, "update itrhhora set qtitem=:h where cdempresa=1 and cditrhhora=7");
  EXPECT_DOUBLE_EQ(total(1), 4);
  EXPECT_DOUBLE_EQ(saldo(1, 1), 4);

  documento(c.ftela, 2);  // the screen as opened, before both saves
  {
    db::Transaction tr(s.confire());
    tr.execute("delete from itrhhora where cdempresa=1 and cdrhhora=7");
    tr.execute("delete from rhhora where cdempresa=1 and cdrhhora=7");
    c.Excluir(tr);
    tr.commit();
  }
  EXPECT_DOUBLE_EQ(total(1), 0);
  EXPECT_DOUBLE_EQ(saldo(1, 1), 0);
}

// Whichever road deletes a header, its lines go with it, and a later header of
// that code starts with none; a code changed takes its lines along. An hour
// document deleted so moves no balance: the form undoes its hours itself.
TEST_F(BancoHoras, AHeadersLinesGoWithItAndNoBalanceMoves) {
  struct Par {
    const char* cabecalho;
    const char* linha;
    const char* chave;
  };
  const Par pares[] = {
      {"INSERT INTO turno (cdempresa, cdturno, nmturno) VALUES (1, 9, 'COMERCIAL')",
       "INSERT INTO itturno (cdempresa, cditturno, cdturno, cddia, hrinicio1, hrtermino1) "
       "VALUES (1, 9, 9, 2, '08:00', '12:00')",
       "turno"},
      {"INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) "
       "VALUES (1, 9, 1, 1, '2026-02-01', '2026-02-02')",
       "INSERT INTO itrhmaster (cdempresa, cditrhmaster, cdrhmaster, cdfuncionario) VALUES (1, 9, 9, 1)", "rhmaster"},
      {"INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 9, 1, '2026-02-01')",
       "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) "
       "VALUES (1, 9, 9, 1, 1, 2)",
       "rhhora"},
      {"INSERT INTO treinamento (cdempresa, cdtreinamento, qthoras) VALUES (1, 9, 8)",
       "INSERT INTO ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) VALUES (1, 9, 9, 1)",
       "treinamento"},
  };
  TControllerRhHora c;
  c.ftela.cdempresa = 1;
  c.ftela.cdrhhora = 9;
  c.ftela.cdtprhhora = 1;
  item(c.ftela, 9, 1, 1, 2);
  salvar(c);
  ASSERT_DOUBLE_EQ(saldo(1, 1), 2);
  for (const Par& p : pares) {
    SCOPED_TRACE(p.chave);
    const std::string k = p.chave;
    const std::string linhas = "select count(*) from it" + k + " where cdempresa=1 and cd" + k + "=";
    db::runScript(s.confire(), std::string(p.cabecalho) + ";" + p.linha + ";");
    db::runScript(s.confire(), "UPDATE " + k + " SET cd" + k + "=8 WHERE cdempresa=1 AND cd" + k + "=9;");
    EXPECT_EQ(TGetSQL::getInt(linhas + "8"), 1);
    db::runScript(s.confire(), "DELETE FROM " + k + " WHERE cdempresa=1 AND cd" + k + "=8;");
    EXPECT_EQ(TGetSQL::getInt(linhas + "8"), 0);
    db::runScript(s.confire(), std::string(p.cabecalho) + ";");
    EXPECT_EQ(TGetSQL::getInt(linhas + "9"), 0);
  }
  EXPECT_DOUBLE_EQ(saldo(1, 1), 2);
  EXPECT_DOUBLE_EQ(total(1), 2);
}

// An hour type its documents use keeps its kind and stays: its documents'
// balances are undone with the kind the type has when they are saved or
// deleted. Its name may change, and a type no document uses may change its
// kind or go.
TEST_F(BancoHoras, AnHourTypeInUseKeepsItsKindAndStays) {
  db::runScript(s.confire(),
                "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 9, 1, '2026-01-05');"
                "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (2, 9, 2, '2026-01-05');");
  const struct {
    const char* sql;
    const char* mensagem;
  } recusados[] = {
      {"update tprhhora set tpentsai='S' where cdempresa=1 and cdtprhhora=1",
       "O tipo de hora 1 tem documentos: sua entrada ou saída não pode mudar."},
      {"update tprhhora set tpentsai=null where cdempresa=1 and cdtprhhora=1",
       "O tipo de hora 1 tem documentos: sua entrada ou saída não pode mudar."},
      {"delete from tprhhora where cdempresa=1 and cdtprhhora=1", "O tipo de hora 1 tem documentos: não pode ser excluído."},
  };
  for (const auto& r : recusados) {
    SCOPED_TRACE(r.sql);
    try {
      s.confire().execute(r.sql);
      ADD_FAILURE() << "a type in use changed its kind or went";
    } catch (const db::DbError& e) {
      EXPECT_EQ(orvane::persistence::MensagemErro(e), r.mensagem);
    }
    EXPECT_EQ(TGetSQL::getStr("select tpentsai from tprhhora where cdempresa=1 and cdtprhhora=1"), "E");
  }
  s.confire().execute("update tprhhora set nmtprhhora='CREDITO DE HORAS' where cdempresa=1 and cdtprhhora=1");
  // Type 2 of this company has no document (another company's document of code 2 does not count).
  s.confire().execute("update tprhhora set tpentsai='E' where cdempresa=1 and cdtprhhora=2");
  EXPECT_EQ(TGetSQL::getStr("select tpentsai from tprhhora where cdempresa=1 and cdtprhhora=2"), "E");
  s.confire().execute("delete from tprhhora where cdempresa=1 and cdtprhhora=2");
  EXPECT_EQ(TGetSQL::getInt("select count(*) from tprhhora where cdempresa=1"), 1);
}

// Two workstations saving, at once, the first entry of each kind for one
// employee (they meet before each kind, so both look for the kind's balance
// row together): every kind ends with one balance row holding both entries.
TEST_F(BancoHoras, TwoWorkstationsSavingTheFirstEntryOfAKindLeaveOneBalanceRow) {
  constexpr int kTipos = 40;
  std::string erro[2];
  std::barrier encontro(2);
  auto estacao = [&](int e) {
    db::Connection con;
    con.open(orvane::testkit::settingsFor(s.file()));
    db::RetryPolicy politica;
    politica.attempts = 500;
    politica.delay = std::chrono::milliseconds(1);
    for (int t = 1; t <= kTipos; ++t) {
      encontro.arrive_and_wait();
      if (!erro[e].empty()) continue;
      TItRhHora it;
      it.cdempresa = 1;
      it.cdfuncionario = 1;
      it.cdtphoraextra = t;
      it.qtitem = e == 0 ? 2 : 3;
      try {
        db::retryOnConflict(
            [&] {
              db::Transaction tr(con);
              TControllerRhHora::Aplicar(tr, it, "E");
              tr.commit();
            },
            politica);
      } catch (const std::exception& x) {
        erro[e] = x.what();
      }
    }
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  EXPECT_EQ(erro[0], "");
  EXPECT_EQ(erro[1], "");
  EXPECT_EQ(linhas(1), kTipos) << "one balance row per kind";
  for (int t = 1; t <= kTipos; ++t) EXPECT_DOUBLE_EQ(saldo(1, t), 5) << "kind " << t;
  EXPECT_DOUBLE_EQ(total(1), 5 * kTipos);
}

// A rebuild of the employee's balances while another workstation saves a
// document of a new kind (they meet before each round): the rebuild never
// lands between the document's item and its move, so each kind ends with one
// row holding its items' hours.
TEST_F(BancoHoras, ARebuildWhileAnotherWorkstationSavesKeepsOneRowPerKind) {
  constexpr int kRodadas = 30;
  db::runScript(s.confire(), "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 1, 1, '2026-01-10');");
  std::string erro[2];
  std::barrier encontro(2);
  std::thread recalculo([&] {
    for (int k = 1; k <= kRodadas; ++k) {
      encontro.arrive_and_wait();
      if (!erro[0].empty()) continue;
      try {
        orvane::hr::TRecalculoTpHHoraExtra::Recalcular(1);
      } catch (const std::exception& x) {
        erro[0] = x.what();
      }
    }
  });
  std::thread documento([&] {
    db::Connection con;
    con.open(orvane::testkit::settingsFor(s.file()));
    db::RetryPolicy politica;
    politica.attempts = 500;
    politica.delay = std::chrono::milliseconds(1);
    for (int k = 1; k <= kRodadas; ++k) {
      encontro.arrive_and_wait();
      if (!erro[1].empty()) continue;
      TItRhHora it;
      it.cdempresa = 1;
      it.cditrhhora = k;
      it.cdrhhora = 1;
      it.cdfuncionario = 1;
      it.cdtphoraextra = k;
      it.qtitem = 2;
      try {
        db::retryOnConflict(
            [&] {
              db::Transaction tr(con);
              tr.execute("insert into itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) "
                         "values (1, :c, 1, 1, :t, 2)",
                         {{"c", k}, {"t", k}});
              TControllerRhHora::Aplicar(tr, it, "E");
              tr.commit();
            },
            politica);
      } catch (const std::exception& x) {
        erro[1] = x.what();
      }
    }
  });
  recalculo.join();
  documento.join();
  EXPECT_EQ(erro[0], "");
  EXPECT_EQ(erro[1], "");
  EXPECT_EQ(linhas(1), kRodadas) << "one balance row per kind";
  for (int t = 1; t <= kRodadas; ++t) EXPECT_DOUBLE_EQ(saldo(1, t), 2) << "kind " << t;
}

TEST_F(BancoHoras, ACopyAppliesItsItems) {
  db::runScript(s.confire(),
                "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 5, 1, '2026-01-10');"
                "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) "
                "VALUES (1, 5, 5, 1, 1, 4);");
  const std::int32_t novo = TControllerRhHora::Copiar(5);
  EXPECT_NE(novo, 0);
  EXPECT_NE(novo, 5);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from itrhhora where cdempresa=1 and cdrhhora=" + std::to_string(novo)), 1);
  EXPECT_DOUBLE_EQ(saldo(1, 1), 4);
  EXPECT_DOUBLE_EQ(total(1), 4);
  EXPECT_EQ(TControllerRhHora::Copiar(99), 0);
}

TEST_F(BancoHoras, TheRecalculationRebuildsEachKindWithItsDocumentsSign) {
  db::runScript(
      s.confire(),
      "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 1, 1, '2026-01-10');"
      "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 2, 1, '2026-01-11');"
      "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 3, 2, '2026-01-12');"
      "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 1, 1, 1, 1, 2);"
      "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 2, 2, 1, 1, 3);"
      "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 3, 2, 1, 2, 1);"
      "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 4, 3, 2, 1, 1.5);"
      "INSERT INTO funcionariotphoraextra (cdempresa, cdfuncionariotphoraextra, cdfuncionario, cdtphoraextra, qtitem) "
      "  VALUES (1, 50, 1, 1, 99);"
      "INSERT INTO funcionariotphoraextra (cdempresa, cdfuncionariotphoraextra, cdfuncionario, cdtphoraextra, qtitem) "
      "  VALUES (2, 50, 1, 1, 7);");
  orvane::hr::TModelFuncionarioTpRHHora::Recalcular({"1", "2"});
  EXPECT_DOUBLE_EQ(saldo(1, 1), 5);
  EXPECT_DOUBLE_EQ(saldo(1, 2), 1);
  EXPECT_EQ(linhas(1), 2);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from funcionariotphoraextra where cdempresa=1 and cdfuncionariotphoraextra=50"), 0);
  EXPECT_DOUBLE_EQ(saldo(2, 1), -1.5) << "exit hours lower the balance";
  EXPECT_DOUBLE_EQ(saldo(1, 1, 2), 7) << "another company's row";
  EXPECT_DOUBLE_EQ(total(1), 0) << "the total is not touched";
  ASSERT_FALSE(s.person.messages().empty());
  EXPECT_EQ(s.person.messages().back().text, "Recálculo realizado.");
}

// A kind is read from the table the first time it is asked for; one that does
// not exist is an empty kind without surcharge. No employee, no recalculation.
TEST_F(BancoHoras, KindsAreReadOnceAndAnUnknownOneHasNoSurcharge) {
  orvane::hr::TtphoraextraList tipos;
  const int b = tipos.IndiceNew(2);
  ASSERT_EQ(b, 0);
  EXPECT_DOUBLE_EQ(tipos.items[0]->prhoraextra, 100);
  db::runScript(s.confire(), "UPDATE tphoraextra SET prhoraextra = 70 WHERE cdempresa = 1 AND cdtphoraextra = 2;");
  EXPECT_EQ(tipos.IndiceNew(2), b);
  EXPECT_DOUBLE_EQ(tipos.items[0]->prhoraextra, 100) << "not read again";
  const int nenhum = tipos.IndiceNew(9);
  EXPECT_EQ(nenhum, 1);
  EXPECT_DOUBLE_EQ(tipos.items[1]->prhoraextra, 0);
  EXPECT_EQ(tipos.Indice(1), -1);

  orvane::hr::TModelFuncionarioTpRHHora::Recalcular({});
  EXPECT_TRUE(s.person.messages().empty());
}

TEST_F(BancoHoras, TheCatalogueOffersTheRecalculationOnceItsTablesExist) {
  namespace funcoes = orvane::reports::funcoes;
  funcoes::remover("Funcionário", "Ajustar quantidade hora extra");
  EXPECT_FALSE(funcoes::disponivel("Funcionário", "Ajustar quantidade hora extra"));
  orvane::hr::registrarFuncoesHoraExtra();
  EXPECT_TRUE(funcoes::disponivel("Funcionário", "Ajustar quantidade hora extra"));

  // The catalogue's routine takes the employees of its Funcionário tab.
  db::runScript(s.confire(),
                "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 1, 1, '2026-01-10');"
                "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) "
                "  VALUES (1, 1, 1, 1, 1, 2);");
  const funcoes::Rotina* r = funcoes::rotina("Funcionário", "Ajustar quantidade hora extra");
  ASSERT_NE(r, nullptr);
  orvane::reports::TConsulta c;
  c.DefinirLista("funcionario", {"1"});
  (*r)(c);
  EXPECT_DOUBLE_EQ(saldo(1, 1), 2);
  ASSERT_FALSE(s.person.messages().empty());
  EXPECT_EQ(s.person.messages().back().text, "Recálculo realizado.");
}

}  // namespace
