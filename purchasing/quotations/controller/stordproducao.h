#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvane::purchasing {

// The production orders a purchasing document's items move on (`incluir`)
// and back (`excluir`) when the document is generated, saved or deleted;
// each order once, in the order of first addition, and an order moved on is
// not moved back.
class OrdensProducaoDocumento {
 public:
  void incluir(std::int32_t cd) { adicionar(fincluir, cd); }
  void excluir(std::int32_t cd) { adicionar(fexcluir, cd); }
  // Drops from `excluir` the first code equal to each code of `incluir`.
  void concluir() {
    for (std::int32_t cd : fincluir) {
      auto it = std::find(fexcluir.begin(), fexcluir.end(), cd);
      if (it != fexcluir.end()) fexcluir.erase(it);
    }
  }
  const std::vector<std::int32_t>& paraIncluir() const { return fincluir; }
  const std::vector<std::int32_t>& paraExcluir() const { return fexcluir; }

  // A save: E edited items, D stored items, matched by their item code
  // (`codigo`). Every pair of items of differing codes advances the edited
  // item's order and returns the stored item's; a pair of the same code with
  // differing orders advances the edited one and returns the stored one.
  template <class L, class C>
  static OrdensProducaoDocumento Salvar(const L& tela, const L& dado, C codigo) {
    OrdensProducaoDocumento o;
    for (const auto& e : tela)
      for (const auto& d : dado)
        if (codigo(*e) != codigo(*d)) o.incluir(e->cdordproducao);
    for (const auto& e : tela)
      for (const auto& d : dado)
        if (codigo(*e) == codigo(*d) && e->cdordproducao != d->cdordproducao) {
          o.incluir(e->cdordproducao);
          o.excluir(d->cdordproducao);
        }
    for (const auto& d : dado)
      for (const auto& e : tela)
        if (codigo(*e) != codigo(*d)) o.excluir(d->cdordproducao);
    // An edited item the stored list does not hold is new and moves its order
    // on, also on a first save; a stored item the edit no longer holds gives
    // its order back, also when every item was removed.
    auto tem = [&codigo](const L& l, const auto& item) {
      return std::any_of(l.begin(), l.end(), [&](const auto& i) { return codigo(*i) == codigo(*item); });
    };
    for (const auto& e : tela)
      if (!tem(dado, e)) o.incluir(e->cdordproducao);
    for (const auto& d : dado)
      if (!tem(tela, d)) o.excluir(d->cdordproducao);
    // An order some edited item still serves is not given back.
    for (const auto& e : tela)
      o.fexcluir.erase(std::remove(o.fexcluir.begin(), o.fexcluir.end(), e->cdordproducao), o.fexcluir.end());
    o.concluir();
    return o;
  }
  template <class L>
  static OrdensProducaoDocumento Excluir(const L& itens) {
    OrdensProducaoDocumento o;
    for (const auto& i : itens) o.excluir(i->cdordproducao);
    o.concluir();
    return o;
  }
  template <class L>
  static OrdensProducaoDocumento Gerar(const L& itens) {
    OrdensProducaoDocumento o;
    for (const auto& i : itens) o.incluir(i->cdordproducao);
    o.concluir();
    return o;
  }

 private:
  static void adicionar(std::vector<std::int32_t>& v, std::int32_t cd) {
    if (cd != 0 && std::find(v.begin(), v.end(), cd) == v.end()) v.push_back(cd);
  }
  std::vector<std::int32_t> fincluir, fexcluir;
};

}  // namespace orvane::purchasing
