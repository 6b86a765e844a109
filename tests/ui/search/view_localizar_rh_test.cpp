// The human-resources searches against the database: occurrence masters and
// trainings with nothing filled list the company's records (a training once
// whatever its participants), occurrences and overtime sheets ask for a
// criterion, occurrences come newest first and an overtime sheet gives one
// row per item.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/search/controller/localizar_rh.h"

namespace orvane::uitest {
namespace {

// Drives the search models directly on the connection, with no dialog: a test sets criteria, calls
// Localizar and reads the model's query. Employee 7 and occurrence type 1 exist under the same
// codes in both companies, while employee 8 is in company 1 only.
class BuscasRh : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    for (int e : {1, 2}) {
      exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (:e, 7, 'ANA')", {{"e", e}});
      exec("insert into tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) values (:e, 1, 'FALTA')",
           {{"e", e}});
    }
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 8, 'BRUNO')");
  }
  // The codes of the result's rows in their order.
  static std::vector<std::int64_t> codigos(platform::db::Query& q, const char* campo) {
    // Keeps order and repeats, so one comparison checks the sorting, the row count and the absence
    // of duplicates.
    std::vector<std::int64_t> v;
    for (q.first(); !q.eof(); q.next()) v.push_back(q.field(campo).asInt64());
    return v;
  }
  // An empty result means the search ran. Only ValidationError counts as a refusal; another
  // exception, such as a database error, passes through and fails the test.
  static std::string recusa(ui::TLocalizarBase& m) {
    try {
      m.Localizar();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(BuscasRh, MastersAndTrainingsNeedNoCriterionAndATrainingComesOnce) {
  // The codes become 11 for company 1 and 12 for company 2, so a row of the other company would
  // show in the list.
  for (int e : {1, 2})
    exec("insert into rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) values "
         "(:e, :c, 1, 1, '2026-01-01', '2026-12-31')",
         {{"e", e}, {"c", 10 + e}});
  ui::TLocalizarRhMaster mestre(conn);
  mestre.Localizar();
  EXPECT_EQ(codigos(mestre.query(), "cdrhmaster"), (std::vector<std::int64_t>{11})) << "the company's only";

  exec("insert into tptreinamento (cdempresa, cdtptreinamento, nmtptreinamento) values (1, 1, 'NR-12')");
  exec("insert into treinamento (cdempresa, cdtreinamento, cdtptreinamento, qthoras) values (1, 5, 1, 8)");
  exec("insert into treinamento (cdempresa, cdtreinamento, cdtptreinamento, qthoras) values (1, 6, 1, 4)");
  // Training 5 gets employee 7 twice and employee 8 once, and training 6 gets nobody. Plain joins
  // would list 4 rows without a criterion and 2 for employee 7; the expected counts are 2 and 1.
  for (auto [item, funcionario] : {std::pair{1, 7}, std::pair{2, 7}, std::pair{3, 8}})
    exec("insert into ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) values (1, :i, 5, :f)",
         {{"i", item}, {"f", funcionario}});
  ui::TLocalizarTreinamento treino(conn);
  treino.Localizar();
  EXPECT_EQ(treino.query().recordCount(), 2);
  treino.cdfuncionario = "7";
  treino.Localizar();
  EXPECT_EQ(codigos(treino.query(), "cdtreinamento"), (std::vector<std::int64_t>{5})) << "attended twice, listed once";
}

TEST_F(BuscasRh, OccurrencesAndOvertimeAskForACriterionAndListNewestFirst) {
  // Occurrences 1 and 3 go to employee 7 and 2 to employee 8, all on the same date. The expected
  // order 3, 1 therefore rests on the descending code.
  for (int c : {1, 2, 3})
    exec("insert into rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao) values "
         "(1, :c, 1, :f, '2026-03-01')",
         {{"c", c}, {"f", c == 2 ? 8 : 7}});
  ui::TLocalizarRhOcorrencia ocorrencia(conn);
  EXPECT_EQ(recusa(ocorrencia), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  ocorrencia.cdfuncionario = "7";
  ocorrencia.Localizar();
  EXPECT_EQ(codigos(ocorrencia.query(), "cdrhocorrencia"), (std::vector<std::int64_t>{3, 1}));

  exec("insert into tprhhora (cdempresa, cdtprhhora, nmtprhhora) values (1, 1, 'MENSAL')");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 1, '50%', 50)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 2, '100%', 100)");
  exec("insert into rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) values (1, 1, 1, '2026-03-01')");
  exec("insert into rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) values (1, 2, 1, '2026-03-02')");
  // Sheet 1 holds two items, for employees 7 and 8 with different overtime types, and sheet 2
  // holds one. Unlike trainings, the rows are meant to repeat the sheet.
  for (auto [item, folha, funcionario, tipo, qt] :
       {std::tuple{1, 1, 7, 1, 2.5}, std::tuple{2, 1, 8, 2, 1.0}, std::tuple{3, 2, 7, 1, 3.0}})
    exec("insert into itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) values "
         "(1, :i, :r, :f, :t, :q)",
         {{"i", item}, {"r", folha}, {"f", funcionario}, {"t", tipo}, {"q", qt}});
  ui::TLocalizarRhHora hora(conn);
  EXPECT_EQ(recusa(hora), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  hora.criterio("cdtprhhora")->codigo = 1;
  hora.Localizar();
  // Sheet 2 is a day later and comes first with its single item; sheet 1 follows twice.
  EXPECT_EQ(codigos(hora.query(), "cdrhhora"), (std::vector<std::int64_t>{2, 1, 1})) << "one row per item";
  // The sheet type set before stays in force, so both criteria apply. Overtime type 2 occurs only
  // in item 2, which also shows that the filter keeps the matching item and not the whole of sheet
  // 1.
  hora.criterio("cdtphoraextra")->codigo = 2;
  hora.Localizar();
  ASSERT_EQ(hora.query().recordCount(), 1);
  EXPECT_EQ(hora.query().field("nmfuncionario").asString(), "BRUNO");
  EXPECT_EQ(hora.query().field("nmtphoraextra").asString(), "100%");
}

}  // namespace
}  // namespace orvane::uitest
