#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "finance/bank/statements/orm/extrato.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// An account type: 2 is cash; `bobanco` "S" marks the types with bank data.
class TTpConta : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpConta)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdtpconta = 0;
  std::string nmtpconta;
  std::string nucntcontabil;
  std::string bobanco;
};

// A statement-line type whose lines are ignored when the account's OFX files
// are imported.
class TContaTpExtrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TContaTpExtrato)
 public:
  std::int32_t cdconta = 0;
  std::int32_t cdtpextrato = 0;  // The statement-line type, loaded on demand.
  TTPExtrato tpextrato;
};

class TContaTpExtratoList : public persistence::TRecordList<TContaTpExtrato> {
 public:
  using TRecordList::Ler;
  // The rows of account `codigo`.
  bool Ler(std::int32_t codigo);
  // True when one of the account's ignored types has the name `value`.
  bool IgnorarTpExtrato(const std::string& value);
};

// A bank or cash account of a company, with its book and statement balances.
// `vlsaldo` is kept by the balance service with every bank move.
class TConta : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TConta)
 public:
  std::int32_t cdconta = 0;
  std::int32_t cdstconta = 0;
  std::int32_t cdtpconta = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdbanco = 0;
  std::string nuagencia;
  std::string nuconta;
  std::string nmconta;
  std::string idcobranca;
  core::Currency vlsaldo;
  core::Date dtsaldo;
  core::Currency vlsaldoinicial;
  core::Date dtsaldoalterado;
  core::Currency vlextrato;
  core::Date dtextrato;
  core::Currency vlextratoinicial;
  core::Date dtextratoalterado;
  std::int32_t nucheque = 0;
  std::string bosaldo;
  std::string nucntcontabil;
  std::int32_t nucor = 0;
  double prmulta = 0;
  double prjuros = 0;
  std::string boignorardocumentorepetido;
  std::string boretornocobrancanuduplicata;
  std::string bonaoexportacaofinanceira;
  std::string bofluxocaixa;
  std::string bodtliquidacaoretornocobranca;
  std::string bodtconciliacao;
  // Owned, loaded on demand, never persisted with the account.
  TContaTpExtratoList ContaTpExtrato;
  TsetboletoList setboleto;  // the account's bank-slip settings
  TTpConta tpconta;
};

class TcontaList : public TListaFinanceira<TConta, &TConta::cdconta> {
 public:
  // Loads the list from a whole SELECT.
  bool Select(const std::string& aselect) { return LerSql(aselect); }
};

// A user allowed on an account; an account without rows is open to every user.
class TContaUsuario : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TContaUsuario)
 public:
  std::int32_t cdcontausuario = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdusuario = 0;};

class TcontausuarioList : public TListaFinanceira<TContaUsuario, &TContaUsuario::cdcontausuario> {
 public:
  bool UsuarioNalista(std::int32_t acdusuario) const;
};

// A closed day of an account's cash.
class TContaFechada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TContaFechada)
 public:
  TContaFechada() = default;
  // The session's company, user and computer; both times `ts`.
  TContaFechada(std::int32_t acdconta, core::Date adtemissao, core::DateTime ts);
  std::int32_t cdconta = 0;
  core::Date dtemissao;};

class TContaFechadaList : public persistence::TRecordList<TContaFechada> {};

// One opening of an account's cash.
class TLogContaAberta : public persistence::TPersistentObject {
  ORVANE_RECORD(TLogContaAberta)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdlogcontaaberta = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdcomputadori = 0;
  core::DateTime tsinclusao;
  core::Date dtinicio;
  core::Date dtfinal;};

// One closing of an account's cash.
class TLogContaFechada : public persistence::TPersistentObject {
  ORVANE_RECORD(TLogContaFechada)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdlogcontafechada = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdcomputadori = 0;
  core::DateTime tsinclusao;
  core::Date dtinicio;
  core::Date dtfinal;};

// The book balance of an account at the end of a day, with the day's credits
// and debits.
class THContaSaldo : public persistence::TPersistentObject {
  ORVANE_RECORD(THContaSaldo)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdconta = 0;
  core::Date dthcontasaldo;
  std::int32_t cdsthcontasaldo = 0;
  core::Currency vlsaldo;
  core::Currency vlentrada;
  core::Currency vlsaida;};

class ThcontasaldoList : public persistence::TRecordList<THContaSaldo> {};

// The statement balance of an account at the end of a day.
class THContaExtrato : public persistence::TPersistentObject {
  ORVANE_RECORD(THContaExtrato)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdconta = 0;
  core::Date dthcontaextrato;
  std::int32_t cdsthcontaextrato = 0;
  core::Currency vlsaldo;
  core::Currency vlentrada;
  core::Currency vlsaida;};

class ThcontaextratoList : public persistence::TRecordList<THContaExtrato> {};

}  // namespace orvane::finance
