#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_cte.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar CTE": one CT-e is chosen (or several, each once); "Exportar XML"
// writes the chosen CT-e's XML into a folder through transport's operation and
// "Opções" > "Gerar MDFE" makes a manifest of each chosen CT-e.
// "Imprimir" and "PDF" > "DACTE" print the chosen CT-e through transport; their
// "RPA" entries wait for the receipt and stay disabled.
class TfrmLocalizarCTE : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarCTE(QWidget* parent = nullptr);
  ~TfrmLocalizarCTE() override;
  TLocalizarCTE& modeloCTE() const { return *modelo_; }

  std::int64_t Localizarcte(const std::string& cdmotorista);
  // The chosen CT-e's codes, each once, separated by carriage returns.
  std::string LocalizarcteMulti(const std::string& cdmotorista);
  std::vector<std::int64_t> Selecionados();
  // The marked rows, or the row under the cursor when none is marked.
  std::vector<std::int64_t> Escolhidos();
  void actExportarXmlExecute();

  // Writes the XML of the CT-e given into the folder (true when something was written).
  using ExportacaoXml = std::function<bool(const std::filesystem::path&, const std::vector<std::int64_t>&)>;
  static void InstalarExportacaoXml(ExportacaoXml f);
  // "Gerar MDFE" of the chosen CT-e (the transport module's road): how many
  // manifests were made.
  using GeracaoMdfe = std::function<int(const std::vector<std::int64_t>& cdctes)>;
  static void InstalarGeracaoMdfe(GeracaoMdfe f);
  // The DACTE of the chosen CT-e, previewed or (pdf) written as PDF.
  using ImpressaoDACTE = std::function<void(const std::vector<std::int64_t>& codigos, bool pdf)>;
  static void InstalarDACTE(ImpressaoDACTE f);
  // The self-employed carrier's payment receipt (RPA) of the chosen CT-e,
  // previewed or (pdf) written as PDF.
  using ImpressaoRPA = std::function<void(const std::vector<std::int64_t>& codigos, bool pdf)>;
  static void InstalarRPA(ImpressaoRPA f);

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarCTE(std::unique_ptr<TLocalizarCTE> modelo, QWidget* parent);
  void preparar(const std::string& cdmotorista);
  std::unique_ptr<TLocalizarCTE> modelo_;
};

// "Localizar Transporte": one load dispatch is chosen; its code, 0 when cancelled.
class TfrmLocalizarTransporte : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarTransporte(QWidget* parent = nullptr);
  ~TfrmLocalizarTransporte() override;
  TLocalizarTransporte& modeloTransporte() const { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarTransporte(std::unique_ptr<TLocalizarTransporte> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarTransporte> modelo_;
};

std::int64_t Localizarcte(const std::string& cdmotorista = {});
std::string LocalizarcteMulti(const std::string& cdmotorista = {});
std::int64_t LocalizarTransporte();
void registrarPesquisasTransporte();

}  // namespace orvane::ui::view
