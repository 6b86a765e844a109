#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::app {
class TUsuarioList;
}

namespace orvane::messaging {

// A user of a stage of the service-order workflow.
class TEtapaUsuario : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEtapaUsuario)
 public:
  std::int32_t cdetapausuario = 0;
  std::int32_t cdetapa = 0;
  std::int32_t cdusuario = 0;
};

// The users of a stage, in the order read.
class TetapausuarioList : public persistence::TRecordList<TEtapaUsuario> {
 public:
  using persistence::TRecordList<TEtapaUsuario>::Ler;
  // The users of stage `codigo`; true when there is one.
  bool Ler(std::int64_t codigo);
  // The users' e-mail addresses from the user list, in list order, joined by
  // ";"; users without an address are skipped.
  std::string ListaEmail(const app::TUsuarioList& usuarios) const;
  // The users' codes, one per line.
  std::string Listacdusuario() const;
};

// A stage: the e-mail event sent to its users when an order reaches it, and
// the event whose body goes to them as an internal message. Its users are
// owned and not persisted.
class TEtapa : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEtapa)
 public:
  TEtapa();
  ~TEtapa() override;
  std::int32_t cdetapa = 0;
  std::string nmetapa;
  std::string nunivel;
  std::int32_t nuordem = 0;
  std::string bodtsaida;
  std::string bohrsaida;
  std::int32_t cdeventoemail = 0;
  std::int32_t cdeventoemailmensagem = 0;
  std::unique_ptr<TetapausuarioList> etapausuario;
};

}  // namespace orvane::messaging
