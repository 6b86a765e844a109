#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "fiscal/books/orm/ativopiscofins.h"
#include "fiscal/books/orm/entradaajusteicms.h"
#include "fiscal/books/orm/itlp1a.h"
#include "fiscal/books/orm/itregapuracao.h"
#include "fiscal/books/orm/lp1aciapi.h"
#include "fiscal/books/orm/registros_sped.h"
#include "persistence/orm/registro.h"

namespace orvane::fiscal {

// The fiscal book of one monthly period of the company (key yyyymm of its
// start): its items, assessments, assessment lines, CIAP rows, asset
// instalments and register rows. The period rules are TControllerLp1a
// (fiscal/books/model/lp1a.h); the generator is TLivroFiscal.
class TLp1a : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLp1a)
 public:
  // Owned lists, not columns.
  Tr1601List r1601;
  Tk200List k200;
  Tk230List k230;
  TitapufList ItApuf;
  TitapuracaoList itapuracao;
  TItemAjusteICMSList itentrada;
  TEntradaAjusteICMSList entradaAjusteICMS;
  TItemAjusteICMSList itsaida;
  Titlp1aList itlp1a;
  TitregapuracaoList itregapuracao;
  Titufp1aList ItUfp1a;
  Tlp1aativopiscofinsList Lp1aAtivoPisCofins;
  TLp1aCiapiList lp1aciapi;
  Tsped1400List sped1400;

  std::int32_t cdlp1a = 0;
  std::int32_t cdindicadorsituacaoespecial = 0;
  std::string cdtplayoutk010;
  std::string cdtph005;
  std::int32_t cdtpescrituracao = 0;
  std::string cdfinalidadesped;
  core::Date dtinicio;
  core::Date dtfinal;
  std::int32_t nufuncionarios = 0;
  core::Currency vlfolhapagamento;
  core::Currency vlcofins;
  double qtenergia = 0;
  core::Currency vltributadaciapi;
  core::Currency vlsaidaciapi;
  double prcoeficienteciapi = 0;
  std::string nureciboanterior;
  std::int32_t cdfinalidadesintegra = 0;

  // Loads the book with its CIAP, 1601 and 1400 rows; false when it does not exist.
  bool Lerdados(std::int32_t acdlp1a);
  std::string TemRegistro1400() const { return sped1400.empty() ? "N" : "S"; }
  std::string TemRegistro1601() const { return r1601.empty() ? "N" : "S"; }
  // The code of the next item of this run. Codes are numbered in memory; the
  // store reserves one block of the table's generator for the whole run and
  // gives the items their codes from it.
  std::int32_t GerarCodigoItLp1a() { return ++fcontadoritlp1a; }

 private:
  std::int32_t fcontadoritlp1a = 0;
};

}  // namespace orvane::fiscal
