#include "finance/bankslips/template/tabelas.h"

#include <algorithm>

#include "core/text.h"
#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips {

std::optional<TZAZiTipoOcorrencia> tipoDoCodigo(std::initializer_list<std::span<const CodigoOcorrencia>> tabelas,
                                                int codigo) {
  for (const auto& tabela : tabelas)
    for (const CodigoOcorrencia& l : tabela)
      if (l.codigo == codigo) return l.tipo;
  return std::nullopt;
}

std::optional<int> codigoDoTipo(std::initializer_list<std::span<const CodigoOcorrencia>> tabelas,
                                TZAZiTipoOcorrencia tipo) {
  for (const auto& tabela : tabelas)
    for (const CodigoOcorrencia& l : tabela)
      if (l.tipo == tipo) return l.codigo;
  return std::nullopt;
}

std::optional<std::string_view> textoDoCodigo(std::initializer_list<std::span<const TextoCodigo>> tabelas,
                                              int codigo) {
  for (const auto& tabela : tabelas)
    for (const TextoCodigo& l : tabela)
      if (l.codigo == codigo) return l.texto;
  return std::nullopt;
}

const GrupoMotivos* grupoDoTipo(std::span<const GrupoMotivos> grupos, TZAZiTipoOcorrencia tipo) {
  for (const GrupoMotivos& g : grupos)
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) != g.tipos.end()) return &g;
  return nullptr;
}

std::string textoDoMotivo(std::span<const GrupoMotivos> grupos, TZAZiTipoOcorrencia tipo, int codigo,
                          std::string_view naoListado) {
  const GrupoMotivos* g = grupoDoTipo(grupos, tipo);
  if (!g) return {};
  return std::string(textoDoCodigo({g->motivos}, codigo).value_or(g->outros.empty() ? naoListado : g->outros));
}

std::string doisDigitos(int codigo) {
  const std::string n = core::formatInt(codigo);
  return n.size() >= 2 ? n : zeroFillCut(n, 2);
}

std::string outrosMotivos(int codigo, int digitos) {
  std::string n = core::formatInt(codigo);
  if (static_cast<int>(n.size()) < digitos) n = zeroFillCut(n, digitos);
  return n + " - Outros Motivos";
}

}  // namespace orvane::finance::bankslips
