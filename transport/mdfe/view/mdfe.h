#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::transport {
struct ConsultasMdfe;
class TControllerFormMdfe;
}  // namespace orvane::transport

namespace orvane::transport::view {

// "MDF-e": the cargo manifest with its loading and unloading municipalities,
// the CT-e and NF-e unloaded in each, route, seals, drivers, trailers, tolls,
// insurance, product and payment; the "MDFE" menu hands the open manifest to
// the issuing steps. The rules are TControllerFormMdfe's.
class Tfrmmdfe : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmmdfe(QWidget* owner = nullptr);
  ~Tfrmmdfe() override;

  bool Abrir(std::int64_t cdmdfe);
  void actSalvarExecute();
  void actNovoExecute();
  void actCancelarExecute();
  void actExcluirExecute();
  void actCopiarExecute();

  TControllerFormMdfe& regras() const { return *ctl_; }
  ConsultasMdfe& consultas() const { return *c_; }

  static Tfrmmdfe*& ativo();

 protected:
  void aoMostrar() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void criarCabecalhoMdfe();
  void criarPaginasMdfe();
  void criarMenuMdfe();
  void aplicarStatus();
  std::unique_ptr<ConsultasMdfe> c_;
  std::unique_ptr<TControllerFormMdfe> ctl_;
  bool fboinsert_ = false;
};

}  // namespace orvane::transport::view
