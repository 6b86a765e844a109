// The four HR searches: the master and training searches without criteria,
// a training attended twice, overtime by type item by item with the footer
// sum, and occurrences newest first.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/hr/view/view_fixture.h"
#include "ui/search/view/localizar_rh.h"

namespace {

namespace ui = orvane::ui;
namespace db = orvane::platform::db;
using ui::view::TfrmLocalizarBase;

// The seeded rows are built so that a wrong filter or a multiplying join shows in a result: one
// master belongs to company 2, employee 7 appears twice in the same training, and the overtime
// items are split between two types. The expected codes, order and sums in the tests below follow
// from these rows, so a changed row needs its expectation recounted.
class PesquisasRh : public hrtest::TelasRh {
 protected:
  void SetUp() override {
    TelasRh::SetUp();
    script(
        "INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) VALUES (1, 1, 'CURSO');"
        "INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) "
        "  VALUES (1, 1, 1, 1, '2026-01-01', '2026-01-02');"
        "INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) "
        "  VALUES (1, 2, 1, 1, '2026-02-01', '2026-02-02');"
        "INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) "
        "  VALUES (2, 3, 1, 1, '2026-02-01', '2026-02-02');"
        "INSERT INTO treinamento (cdempresa, cdtreinamento, nminstrutor, qthoras) VALUES (1, 1, 'PAULA', 8);"
        "INSERT INTO ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) VALUES (1, 1, 1, 7);"
        "INSERT INTO ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) VALUES (1, 2, 1, 7);"
        "INSERT INTO ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) VALUES (1, 3, 1, 8);"
        "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao) "
        "  VALUES (1, 5, 1, 7, '2026-01-05');"
        "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao) "
        "  VALUES (1, 9, 1, 7, '2026-01-06');"
        "INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 1, 'CREDITO', 'E');"
        "INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 2, 'FOLGA', 'S');"
        "INSERT INTO tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) VALUES (1, 1, 'T', 50);"
        "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 1, 1, '2026-01-10');"
        "INSERT INTO rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) VALUES (1, 2, 2, '2026-01-11');"
        "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 1, 1, 7, 1, 2);"
        "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 2, 1, 8, 1, 1.5);"
        "INSERT INTO itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) VALUES (1, 3, 2, 7, 1, 4);");
    // SetUp runs before each test in the same process, so this registration is repeated and has to
    // bear repeated calls.
    ui::view::registrarPesquisasRh();
  }
  // Chooses by the code stored as item data, not by text or position. findData gives -1 for a
  // missing code, which the second assertion stops. An ASSERT leaves just this helper, so the
  // calling test still goes on to its next line.
  static void escolher(QWidget& d, const char* combo, qlonglong codigo) {
    auto* c = d.findChild<QComboBox*>(combo);
    ASSERT_NE(c, nullptr) << combo;
    const int i = c->findData(codigo);
    ASSERT_GE(i, 0) << combo;
    c->setCurrentIndex(i);
  }
  // Keeps the order of the rows, so comparing the vector checks the sorting as well as the
  // content. It moves the query's cursor and leaves it at the end; an empty result gives an empty
  // vector.
  static std::vector<std::int64_t> codigos(db::Query& q, const char* campo) {
    std::vector<std::int64_t> v;
    for (q.first(); !q.eof(); q.next()) v.push_back(q.field(campo).asInt64());
    return v;
  }
};

// Master 3 has the same type and dates as master 2 but belongs to company 2, so the company alone
// keeps it out.
TEST_F(PesquisasRh, TheMasterSearchListsTheCompanysMastersWithoutCriteria) {
  auto& d = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarrhmaster>();
  d.btnFindClick();
  EXPECT_EQ(codigos(d.modelo().query(), "cdrhmaster"), (std::vector<std::int64_t>{1, 2})) << ultima();
  EXPECT_EQ(d.windowTitle().toStdString(), "Localizar RH Master");
}

// Employee 7 has two ittreinamento rows for training 1. One row per attendance would list the
// training twice and sum 8 + 8 = 16 hours.
TEST_F(PesquisasRh, ATrainingAttendedTwiceIsListedOnce) {
  auto& d = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarTreinamento>();
  d.findChild<QLineEdit*>("edtcdfuncionario")->setText("7");
  d.btnFindClick();
  EXPECT_EQ(codigos(d.modelo().query(), "cdtreinamento"), (std::vector<std::int64_t>{1})) << ultima();
  // Just the first character is compared, which leaves the decimals of the footer open.
  EXPECT_EQ(d.grd()->footerText("QTHORAS").toStdString().substr(0, 1), "8");
}

TEST_F(PesquisasRh, OvertimeByTypeGivesOneRowPerItem) {
  auto& d = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarRHHora>();
  d.btnFindClick();
  // This search has to run before a type is chosen, because it checks the refusal of an empty
  // form.
  EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  escolher(d, "cbxcdtprhhora", 1);
  d.btnFindClick();
  EXPECT_EQ(d.modelo().query().recordCount(), 2) << ultima();
  // Type 1 owns rhhora 1 with the items 2 and 1.5, so the sum is 3.5. The item of 4 hangs on type
  // 2 and would raise it to 7.5.
  EXPECT_EQ(d.grd()->footerText("QTITEM").toStdString(), "3,500");
  hrtest::foto(d, "localizar_rhhora");
}

// Occurrence 5 is dated 5 January and occurrence 9 the day after, both inside the range. They are
// inserted in that order, so 9 before 5 cannot come from the order of insertion.
TEST_F(PesquisasRh, OccurrencesComeNewestFirst) {
  auto& d = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarRHOcorrencia>();
  d.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 1, 1));
  d.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 1, 31));
  d.btnFindClick();
  EXPECT_EQ(codigos(d.modelo().query(), "cdrhocorrencia"), (std::vector<std::int64_t>{9, 5})) << ultima();
  hrtest::foto(d, "localizar_rhocorrencia");
}

}  // namespace
