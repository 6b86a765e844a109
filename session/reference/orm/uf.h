#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::masterdata {

// A pair of bordering states.
class TUFLimite : public persistence::TPersistentObject {
  ORVANE_RECORD(TUFLimite)
 public:
  std::int32_t cduf = 0;
  std::int32_t cduflimite = 0;
};

class TUFLimiteList : public persistence::TRecordList<TUFLimite> {
 public:
  using TRecordList<TUFLimite>::Ler;
  // The states that border `acduf` (the list is emptied first).
  bool Ler(std::int32_t acduf);
  bool Elimite(std::int32_t acduf) const;
};

// The interstate ICMS rate from a state to another.
class TUFOrigemDestino : public persistence::TPersistentObject {
  ORVANE_RECORD(TUFOrigemDestino)
 public:
  std::int32_t cduf = 0;
  std::int32_t cdufdestino = 0;
  double alicms = 0;
};

class TuforigemdestinoList : public persistence::TRecordList<TUFOrigemDestino> {
 public:
  using TRecordList<TUFOrigemDestino>::Ler;
  // The rates from the origin state `acduf` (the list is emptied first).
  bool Ler(std::int32_t acduf);
  // The rate of the first row for that destination; 0 when none.
  double alicms(std::int32_t acdufdestino) const;
};

// A federative unit with its ICMS rates.
class TUF : public persistence::TPersistentObject {
  ORVANE_RECORD(TUF)
 public:
  TUFLimiteList uflimite;
  TuforigemdestinoList uforigemdestino;
  std::int32_t cduf = 0;
  std::string nmuf;
  std::string sguf;
  double alicms = 0;
  double alipi = 0;
  std::string bodigito9;
  std::string boinfresptec;
};

// The states, looked up in memory (first entry that matches).
class TufList : public persistence::TRecordList<TUF> {
 public:
  using TRecordList<TUF>::Ler;
  // Every state, each with its interstate rates.
  bool LerTudo();
  int indice(std::int32_t codigo) const;
  // The code of an abbreviation, trimmed and upper-cased; -1 when none.
  std::int32_t cduf(const std::string& asguf) const;
  std::string sguf(std::int32_t codigo) const;
  double alicms(std::int32_t codigo) const;
  double alicmsorigemdestino(std::int32_t acduforigem, std::int32_t acdufdestino) const;
  bool bodigito9(std::int32_t codigo) const;
  bool boinfresptec(std::int32_t codigo) const;
};

class TMunicipio : public persistence::TPersistentObject {
  ORVANE_RECORD(TMunicipio)
 public:
  std::int32_t cdmunicipio = 0;
  std::int32_t cduf = 0;
  std::string nmmunicipio;
};

class TmunicipioList : public persistence::TRecordList<TMunicipio> {
 public:
  int indice(std::int32_t acdmunicipio) const;
  std::int32_t cduf(std::int32_t acdmunicipio) const;
  std::string NomedoCodigo(std::int32_t acdmunicipio) const;
  bool CodigoExiste(std::int32_t acdmunicipio) const;
  // The first municipality of the state (or of any state) whose name equals the
  // trimmed, upper-cased argument; -1 when none.
  std::int32_t CodigodoNome(std::int32_t acduf, const std::string& anome) const;
  std::int32_t CodigodoNome(const std::string& anome) const;
  // The last municipality of the state whose name equals the argument as given; 0 when none.
  std::int32_t CodigodoSiglaENome(std::int32_t acduf, const std::string& anome) const;
};

class TPais : public persistence::TPersistentObject {
  ORVANE_RECORD(TPais)
 public:
  std::int32_t cdpais = 0;
  std::string nmpais;
};

class TpaisList : public persistence::TRecordList<TPais> {
 public:
  int indice(std::int32_t codigo) const;
  bool CodigoExiste(std::int32_t acdpais) const;
  std::string Nome(std::int32_t acdpais) const;
};

// Trimmed (characters below 33) and upper-cased, as the name lookups compare.
std::string normalizarNome(const std::string& s);

}  // namespace orvane::masterdata
