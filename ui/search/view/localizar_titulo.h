#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::ui::view {

// What the receivable and payable searches share on the family base: their
// columns, the presets of the person and the status, the rows a multiple
// selection gives in grid order, the toolbar buttons, "Alterar > Plano de
// Contas", the refusal of an action no screen installed, and the codes
// given back as text. Each search keeps its criteria, columns and actions
// (ui/search/view/localizar_duplicata.h, localizar_autpagto.h).
class TfrmLocalizarTitulo : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  // The codes joined by a carriage return.
  static std::string textoDosCodigos(const std::vector<std::int32_t>& codigos);

 protected:
  using TfrmLocalizarBase::TfrmLocalizarBase;

  // A result column; `soma` shows it as money with a footer sum.
  static platform::widgets::Column coluna(const char* campo, const char* caption, bool soma = false,
                                          bool visivel = true);
  static std::int64_t inteiro(const platform::db::Dataset& d, const char* c);
  static std::string texto(const platform::db::Dataset& d, const char* c);
  // An action no screen installed.
  [[noreturn]] static void semAcao();

  // The person's code edit `edtPessoa` and the status combo: a value given
  // fixes its control, none frees it.
  void prepararTitulo(const char* edtPessoa, const std::string& pessoa, const std::string& status);
  // A button of the result grid's toolbar running `f` as a form action.
  QAction* botao(const char* nome, const char* texto, std::function<void()> f);
  // "Alterar > Plano de Contas" over the codes of the selected titles.
  void alterarPlconta(const std::vector<std::int32_t>& codigos,
                      const std::function<int(const std::vector<std::int32_t>&, const std::string&)>& alterar);

  // The selected rows in grid order (the current row when none is selected),
  // each read by `ler` with the result on it.
  template <class Linha, class Ler>
  std::vector<Linha> linhasSelecionadas(platform::db::Dataset& q, Ler ler) {
    std::vector<Linha> out;
    if (!q.active() || q.isEmpty()) return out;
    const std::vector<platform::db::Bookmark> marcas = marcadas();
    if (marcas.empty()) {
      out.push_back(ler());
      return out;
    }
    platform::db::DatasetPositionGuard g(q);
    for (platform::db::Bookmark b : marcas)
      if (q.gotoBookmark(b)) out.push_back(ler());
    return out;
  }


 private:
  std::vector<platform::db::Bookmark> marcadas();

  // The person and status the last call fixed.
  std::string pessoaFixa_;
  std::string statusFixo_;
};

}  // namespace orvane::ui::view
