#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

class TCntcusto;

// Cost centres of one company, owned; lookups answer the first listed match.
class TcntcustoList : public persistence::TRecordList<TCntcusto> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool aboempresa);
  // The company's cost centres whose column `cdfield` holds `codigo`, in `nunivel` order.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool Ler(platform::db::Dataset& DataSet) { return TRecordList::Ler(DataSet); }

  bool Existe(const std::string& anucntcusto) const;
  bool Existe(std::int32_t cdcntcusto) const { return Indicecntcusto(cdcntcusto) >= 0; }
  int Indicecntcusto(std::int32_t cdcntcusto) const;
  std::string NiveldoCodigo(std::int32_t acdcntcusto) const;
  std::int32_t codigodonivel(const std::string& anivel) const;  // -1 when absent
  // The next free level code below `nunivel`, the listed cost centres taken as
  // its children in list order, under the company's cost-centre mask.
  std::string ProximoNivelDisponivel(const std::string& nunivel) const;
  bool ExisteRegistroRelacionado();
};

// A cost centre: a node of the company's second tree, parallel to the chart of
// accounts but without nature. `boduplicata` and `boautpagto` say whether
// receivables and payables may use it (copied from the parent to a new
// sub-item); `bobloqueio` "S" marks a synthetic one, `boativar` "N" a
// deactivated one (empty counts as active).
class TCntcusto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCntcusto)
 public:
  TcntcustoList lista;  // owned, not a column
  std::int32_t cdcntcusto = 0;
  std::int32_t cdcntcustopai = 0;
  std::string nmcntcusto;
  std::string nunivel;
  std::string dscntcusto;
  std::string boduplicata;
  std::string boautpagto;
  std::string bovisible;
  std::string bobloqueio;
  std::string boativar;

  // The active flag and the synthetic flags down the sub-tree, each sub-item
  // updated; true when it has sub-items.
  bool aplicarDuplicataAutpagto();
  bool ExisteRegistronaTabela(const std::string& tabela, const std::string& adicional) const;
  // A marked table names this cost centre (sub-items are not looked at).
  bool ExisteRegistroRelacionado() const;
  std::string TabelaRelacionada() const;
  // Anything at all names it: every column of the reference table, its
  // sub-items' parent column included (what removal looks at).
  bool ExisteReferencia() const;
  // Removes the row when nothing names it; the DELETE text, empty when kept.
  std::string Delete(bool boscript = false);

  // Carries the references of `cdorigem` over to `cddestino`: false when
  // either is missing; a synthetic destination raises "Centro de Custo de
  // destino " … "\rpossui itens.".
  static bool Transferir(std::int32_t cdorigem, std::int32_t cddestino);
  // The statements of a transfer onto this cost centre, in one transaction.
  bool TransferirDados(const TCntcusto& plorigem) const;
  // The statements of those transfers, checked as they are, for a caller that
  // runs several in one transaction; empty when either does not exist.
  static std::vector<persistence::SqlCommand> ComandosTransferencia(std::int32_t cdorigem, std::int32_t cddestino);
  std::vector<persistence::SqlCommand> ComandosTransferirDados(const TCntcusto& plorigem) const;
};

}  // namespace orvane::accounting
