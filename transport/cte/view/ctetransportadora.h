#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::transport {
class TControllerEditorFrete;
}

namespace orvane::transport::view {

// "Transportadora": the freight values of one carrier line of an issued CT-e,
// corrected for its payment receipt and written when confirmed.
class Tfrmctetransportadora : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmctetransportadora(QWidget* parent = nullptr);
  ~Tfrmctetransportadora() override;

  // Opens the line of `cdtransportadora` on CT-e `cdcte`; true when it was
  // written ("&OK").
  static bool ExibirCTETransportadora(std::int32_t cdcte, std::int32_t cdautpagto, bool bodescontoextra,
                                      core::Date dtemissao, core::Currency vlfrete, std::int64_t cdtransportadora);
  TControllerEditorFrete& regras() const { return *ctl_; }

 private:
  void montar(bool bodescontoextra);
  std::unique_ptr<TControllerEditorFrete> ctl_;
};

}  // namespace orvane::transport::view
