#pragma once
#include <cstdint>
#include <string>

namespace orvane::masterdata {

// Units looked up and created in the table of the session's company (no list involved).
class TModelUnidade {
 public:
  // The code of the unit whose name equals the name upper-cased (ASCII letters);
  // the unit is created when there is none.
  static std::int32_t CodigodoNome(const std::string& nome);
  static std::int32_t InserirUnidadeSeNaoExistir(const std::string& nome);
};

class TModelTpCnh {
 public:
  // Copies into the session's company the licence types of `acdempresa` whose
  // names it lacks, with new codes, in one batch written last.
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
};

}  // namespace orvane::masterdata
