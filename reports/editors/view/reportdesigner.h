#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::report::designer {
class ReportDesigner;
}

namespace orvane::reports::view {

// The designer of a definition's template with the definition's live data:
// "frxDBDataset1" to "frxDBDataset5" over its five queries, the print form's
// variables and the system's template functions.
class Tfrmreportdesigner : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmreportdesigner(QWidget* parent = nullptr);
  ~Tfrmreportdesigner() override;

  platform::report::designer::ReportDesigner& designer() const { return *designer_; }
  platform::db::Query& qry(int i) const { return *qry_.at(static_cast<std::size_t>(i)); }
  // The template as the person last saved it; empty when never saved.
  std::string modeloSalvo() const;
  // Closing: with changes not saved the person is asked first.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool podeFechar();
  platform::report::designer::ReportDesigner* designer_ = nullptr;
  std::array<std::unique_ptr<platform::db::Query>, 5> qry_;
};

// The designer form while it is open (null otherwise).
extern Tfrmreportdesigner* frmreportdesigner;

// Opens the designer on `dsscript` with the data of the commands `dsrelatorio`
// (the parameters asked of the person: an empty answer ends it silently, with
// core::Abort), and returns the template as the designer saved it (empty when
// it saved nothing). `codigo` and `nmcampo` name what is being designed.
// The errors of the second and third commands reach the caller; those of the
// first, fourth and fifth leave their data empty.
std::string AbrirReportDesigner(std::int64_t codigo, const std::string& dsscript, const std::string& dsrelatorio,
                                const std::string& nmcampo);

}  // namespace orvane::reports::view
