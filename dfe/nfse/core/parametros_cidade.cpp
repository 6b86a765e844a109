// The city's switches of the NFS-e settings ("Params"): items "name=value"
// (or "name:value") separated by "|", looked up by name without regard to case.
// Apart from the rest of the settings so that the document readers, which
// consult them, link without the component.
#include <string>

#include "core/text.h"
#include "dfe/nfse/core/configuracoes.h"

namespace orvane::dfe::nfse {

void TZAZiNFSeXConfigParams::SetAsString(std::string_view valor) {
  if (valor == asString_) return;
  asString_ = core::trimControl(valor);
  std::string t = asString_;
  for (char& c : t)
    if (c == ':') c = '=';
  std::size_t inicio = 0;
  for (;;) {
    std::size_t fim = t.find('|', inicio);
    std::string item = t.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
    if (!item.empty()) itens_.push_back(std::move(item));
    if (fim == std::string::npos) break;
    inicio = fim + 1;
  }
}

namespace {
std::string nomeDoItem(const std::string& item) { return item.substr(0, item.find('=')); }
}  // namespace

bool TZAZiNFSeXConfigParams::TemParametro(std::string_view param) const {
  std::string p = core::trimControl(param);
  for (const std::string& i : itens_)
    if (i.find('=') != std::string::npos && core::equalsIgnoreCase(nomeDoItem(i), p)) return true;
  return false;
}

std::string TZAZiNFSeXConfigParams::ValorParametro(std::string_view param) const {
  for (const std::string& i : itens_) {
    std::size_t igual = i.find('=');
    if (igual != std::string::npos && core::equalsIgnoreCase(i.substr(0, igual), param)) return i.substr(igual + 1);
  }
  return {};
}

bool TZAZiNFSeXConfigParams::ParamTemValor(std::string_view param, std::string_view valor) const {
  return core::lowerAscii(ValorParametro(param)).find(core::lowerAscii(valor)) != std::string::npos;
}

}  // namespace orvane::dfe::nfse
