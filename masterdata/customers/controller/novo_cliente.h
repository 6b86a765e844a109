#pragma once
#include <functional>
#include <string>

#include "platform/db/dataset.h"

namespace orvane::masterdata {

// The rules of the quick new-customer and new-supplier dialogs over their one
// new row. A refusal raises core::ValidationError naming the field;
// `grupoPessoa` brings the natural ("F") or legal ("J") person group forward.
struct RegrasNovaPessoa {
  std::function<void(const std::string& tppessoa)> grupoPessoa;
};

class TControllerNovoCliente {
 public:
  TControllerNovoCliente() = delete;
  // The checks of "&Salvar" before the row is applied.
  static void Verificar(platform::db::Dataset& ds, const RegrasNovaPessoa& r = {});
  // When the row is posted.
  static void BeforePost(platform::db::Dataset& ds, const RegrasNovaPessoa& r = {});
};

class TControllerNovoFornecedor {
 public:
  TControllerNovoFornecedor() = delete;
  static void Verificar(platform::db::Dataset& ds, const RegrasNovaPessoa& r = {});
  static void BeforePost(platform::db::Dataset& ds, const RegrasNovaPessoa& r = {});
};

// The quick new-carrier dialog: the before-post rules of its one new row.
class TControllerNovoTransportadora {
 public:
  TControllerNovoTransportadora() = delete;
  static void BeforePost(platform::db::Dataset& ds, const RegrasNovaPessoa& r = {});
};

}  // namespace orvane::masterdata
