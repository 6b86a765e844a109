#pragma once
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "finance/bankslips/core/enums.h"

// The code tables of the bank layouts, kept as constant arrays in each bank's
// source and read through these lookups: return occurrence codes and their types,
// the texts of codes, and reasons grouped by the occurrence types they describe.
namespace orvane::finance::bankslips {

struct CodigoOcorrencia {
  int codigo;
  TZAZiTipoOcorrencia tipo;
};

struct TextoCodigo {
  int codigo;
  std::string_view texto;
};

// A group of reason texts and the occurrence types whose reasons they describe, with
// the bank's text for a code the group does not list (none when the bank gives none).
struct GrupoMotivos {
  std::span<const TZAZiTipoOcorrencia> tipos;
  std::span<const TextoCodigo> motivos;
  std::string_view outros = {};
};

// The type of `codigo` in the first table that lists it.
std::optional<TZAZiTipoOcorrencia> tipoDoCodigo(std::initializer_list<std::span<const CodigoOcorrencia>> tabelas,
                                                int codigo);
// The code of `tipo` in the first table that lists it (its first row there).
std::optional<int> codigoDoTipo(std::initializer_list<std::span<const CodigoOcorrencia>> tabelas,
                                TZAZiTipoOcorrencia tipo);
// The text of `codigo` in the first table that lists it.
std::optional<std::string_view> textoDoCodigo(std::initializer_list<std::span<const TextoCodigo>> tabelas,
                                              int codigo);
// The first group that lists `tipo`, or none.
const GrupoMotivos* grupoDoTipo(std::span<const GrupoMotivos> grupos, TZAZiTipoOcorrencia tipo);
// The text of reason `codigo` of an occurrence of `tipo`, in the first group that lists
// the type: the code's row, else the group's `outros`, else `naoListado`. A type no
// group lists has no reason texts (empty).
std::string textoDoMotivo(std::span<const GrupoMotivos> grupos, TZAZiTipoOcorrencia tipo, int codigo,
                          std::string_view naoListado = {});

// `codigo` as two digits ("02"); a wider number is written whole.
std::string doisDigitos(int codigo);
// The reasons' fall-back text: `codigo` zero-filled to `digitos` followed by " - Outros Motivos".
std::string outrosMotivos(int codigo, int digitos = 2);

}  // namespace orvane::finance::bankslips
