#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "ui/search/controller/localizar_mdfe.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar MDFE": one manifest is chosen (or several for the exports);
// "Exportar XML" writes the chosen manifests' XML into a folder, "Imprimir" and
// "PDF" > "Damdfe" their DAMDFE, through the transport module's operations.
class TfrmLocalizarMDFE : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarMDFE(QWidget* parent = nullptr);
  ~TfrmLocalizarMDFE() override;
  TLocalizarMDFE& modeloMDFE() const { return *modelo_; }
  // An earlier search is run again with its criteria first.
  std::int64_t LocalizarMDFE();
  // The marked rows' codes, or the row under the cursor's.
  std::vector<std::int64_t> Selecionados();

  using ExportacaoXml = std::function<bool(const std::filesystem::path&, const std::vector<std::int64_t>&)>;
  static void InstalarExportacaoXml(ExportacaoXml f);
  using ImpressaoDAMDFE = std::function<void(const std::vector<std::int64_t>& codigos, bool pdf)>;
  static void InstalarDAMDFE(ImpressaoDAMDFE f);

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarMDFE(std::unique_ptr<TLocalizarMDFE> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarMDFE> modelo_;
};

// "Localizar CIOT": one freight operation is chosen; its code, 0 when cancelled.
class TfrmLocalizarCIOTDOC : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarCIOTDOC(QWidget* parent = nullptr);
  ~TfrmLocalizarCIOTDOC() override;
  TLocalizarCIOTDOC& modeloCIOT() const { return *modelo_; }
  std::int64_t Localizarciotdoc();

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarCIOTDOC(std::unique_ptr<TLocalizarCIOTDOC> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarCIOTDOC> modelo_;
};

std::int64_t LocalizarMDFE();
std::int64_t Localizarciotdoc();
// The two searches as the record forms' "Abrir" of tables "mdfe" and "ciotdoc".
void registrarPesquisasMdfe();

}  // namespace orvane::ui::view
