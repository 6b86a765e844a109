#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/search/controller/localizar_lp1a.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::ui::view {

// "Localizar Livro Fiscal": one book is chosen; its code, 0 when cancelled.
// Its toolbar's "Excluir", "Sintegra" and "Sped Contribuição" act on the book
// under the cursor through what the tax-file screens install; each stays
// disabled until installed.
class TfrmLocalizarlp1a : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarlp1a(QWidget* parent = nullptr);
  ~TfrmLocalizarlp1a() override;
  TLocalizarLp1a& modeloLivro() { return *modelo_; }
  // The book under the cursor; 0 without one.
  std::int32_t codigo() const;

  // An action on the book `cdlp1a`; true when it did what it was asked
  // ("Excluir": the book was deleted, and the result is read again).
  using AcaoLivro = std::function<bool(QWidget* origem, std::int32_t cdlp1a)>;
  static void InstalarExclusao(AcaoLivro f);
  static void InstalarSintegra(AcaoLivro f);
  static void InstalarSpedContribuicao(AcaoLivro f);

 private:
  TfrmLocalizarlp1a(std::unique_ptr<TLocalizarLp1a> m, QWidget* parent);
  QAction* acaoLivro(const char* nome, const QString& texto, AcaoLivro& (*hook)(), bool relerResultado);
  std::unique_ptr<TLocalizarLp1a> modelo_;
};

std::int64_t LocalizarLivroFiscal();
// Installs it for `lp1a` in the searches registry.
void registrarPesquisaLivroFiscal();

}  // namespace orvane::ui::view
