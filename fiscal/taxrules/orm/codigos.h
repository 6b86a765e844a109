#pragma once
#include <cstddef>
#include <string>

// What the fiscal code lists share: the lookups by a text code (the first
// record in list order wins) and the texts of their reads. The lists
// themselves are in sticms.h, cstibscbs.h, docfiscalicms.h and aliquotas.h.
namespace orvane::fiscal::codigos {

// Position of the first record whose member equals the code exactly; -1 when none.
template <class List, class T>
int indice(const List& list, std::string T::*member, const std::string& codigo) {
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].get()->*member == codigo) return static_cast<int>(i);
  return -1;
}

// The flag ("S") of the first record with the code; false when the code is absent.
template <class List, class T>
bool flag(const List& list, std::string T::*member, const std::string& codigo, std::string T::*campo) {
  int i = indice(list, member, codigo);
  return i >= 0 && list.items[static_cast<std::size_t>(i)].get()->*campo == "S";
}

// "SELECT * FROM <table> WHERE <column>=:CODIGO", upper-cased; the code is bound.
// The names are checked identifiers.
std::string sqlCampo(const std::string& tabela, const std::string& campo);

// The SELECT of a where text, an order by and `boselect` (a whole SELECT taken
// as it is), built for the table as every typed list builds it.
std::string sqlWhere(const std::string& tabela, const std::string& sqlwhere, const std::string& sqlorderby,
                     bool boselect);

}  // namespace orvane::fiscal::codigos
