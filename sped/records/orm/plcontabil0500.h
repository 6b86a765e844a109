#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::sped {

// A CFOP mapped to an account of register 0500.
class TItplcontabil0500 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItplcontabil0500)
 public:
  std::int32_t cditplcontabil0500 = 0;
  std::int32_t cdcfop = 0;
  std::int32_t cdplcontabil0500 = 0;
};

class Titplcontabil0500List : public persistence::TRecordList<TItplcontabil0500> {
 public:
  using TRecordList::Ler;
  // The rows whose column `cdfield` holds `codigo`; the list is emptied first.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool TemCfop(std::int32_t cdcfop) const;
};

// An account of the chart that the EFD registers report (0500, and the PIS/COFINS
// registers that name one account per kind), with the CFOPs it takes.
class TPlcontabil0500 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPlcontabil0500)
 public:
  Titplcontabil0500List itplcontabil0500;  // owned, not a column
  std::int32_t cdplcontabil0500 = 0;
  std::string cdtpplcontabil0500;
  std::string nmplcontabil0500;
  core::Date dtplcontabil0500;
  std::string tpindcta;
  std::string nustpis;
  std::string nunivelreferenciado;
  std::int32_t nunivel = 0;
  std::string dsconta;
  std::string bom400, bom410, bom800, bom810, bod201, bod205;
};

class Tplcontabil0500List : public persistence::TRecordList<TPlcontabil0500> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  int Indice(std::int32_t avalue) const;
  // The account code (`dsconta`): "cdplcontabil0500" by the account's key;
  // "cdcfop" the first account of PIS situation `anustpis` that takes the CFOP,
  // else the first without a situation that takes it; empty otherwise.
  std::string Obtercod_cta(std::int32_t avalue, const std::string& anmcampo, const std::string& anustpis) const;
  // The first account flagged for "m400", "m410", "m800", "m810", "d201" or "d205".
  std::string Obtercod_cta(const std::string& tpregistro) const;
  // The company's accounts, each with its CFOPs.
  void Carregar();
};

}  // namespace orvane::sped
