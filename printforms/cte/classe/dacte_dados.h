#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "printforms/common/rotina/campos.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::dfe::cte {
struct TCTe;
class TEventoCTe;
class TRetInutCTe;
class TZAZiCTe;
}  // namespace orvane::dfe::cte

// The thirty datasets the DACTE templates read, and their loaders: one CT-e
// (identification, parties, values, cargo, documents, transport modes), an event
// batch and a number voiding.
namespace orvane::printforms {

class TZAZiCTeDACTEClass;

// The datasets in the order the report receives them, each with its field table.
struct DatasetDACTE {
  const char* nome;
  const TabelaCampos* campos;
};
const std::vector<DatasetDACTE>& DatasetsDACTE();

class DadosDACTE {
 public:
  DadosDACTE();
  ~DadosDACTE();
  DadosDACTE(const DadosDACTE&) = delete;
  DadosDACTE& operator=(const DadosDACTE&) = delete;

  platform::db::Dataset& Tabela(std::string_view nome);
  std::vector<platform::db::Dataset*> Tabelas();

  // Empties every dataset but Inutilizacao and loads the CT-e with the settings
  // of the print component (the CT-e component gives the query address and the
  // contingency key when linked).
  void CarregarDACTE(const dfe::cte::TCTe& cte, const TZAZiCTeDACTEClass& dono);
  // Fills Eventos from the batch; the last event type of a handled kind and the
  // environment of the last row are kept.
  void CarregarEventos(const dfe::cte::TEventoCTe& eventos);
  void CarregarInutilizacao(const dfe::cte::TRetInutCTe& inut);

  // 1 correction letter, 2 cancellation, 9 driver, 32 disagreement, 55 proof of
  // delivery, 56 its cancellation, 71, 72, 73...: the ordinal of the event type
  // last loaded (0 before any).
  int UltimoTipoEvento = 0;
  // The environment of the last event row written.
  bool Homologacao = false;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace orvane::printforms
