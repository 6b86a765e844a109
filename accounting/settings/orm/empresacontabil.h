#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/registro.h"

namespace orvane::accounting {

// The accounts a company posts the parts of a settlement to (fines, interest,
// discounts, rebates, returns, charges, exchange differences), separately for
// receivables and payables: eighteen account codes, each with its level code.
// One row per company; an empty pair means no account for that part.
class TEmpresaContabil : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEmpresaContabil)
 public:
  std::int32_t cdplcontaautpagtoabatimento = 0;
  std::int32_t cdplcontaautpagtodesconto = 0;
  std::int32_t cdplcontaautpagtodevolucao = 0;
  std::int32_t cdplcontaautpagtojuros = 0;
  std::int32_t cdplcontaautpagtomulta = 0;
  std::int32_t cdplcontaautpagtonegativo = 0;
  std::int32_t cdplcontaautpagtopositivo = 0;
  std::int32_t cdplcontaautpagtotarifa = 0;
  std::int32_t cdplcontaautpagtotaxa = 0;
  std::int32_t cdplcontaduplicataabatimento = 0;
  std::int32_t cdplcontaduplicatadesconto = 0;
  std::int32_t cdplcontaduplicatadevolucao = 0;
  std::int32_t cdplcontaduplicatajuros = 0;
  std::int32_t cdplcontaduplicatamulta = 0;
  std::int32_t cdplcontaduplicatanegativo = 0;
  std::int32_t cdplcontaduplicatapositivo = 0;
  std::int32_t cdplcontaduplicatatarifa = 0;
  std::int32_t cdplcontajurosantecipacao = 0;
  std::string nuplcontaautpagtoabatimento;
  std::string nuplcontaautpagtodesconto;
  std::string nuplcontaautpagtodevolucao;
  std::string nuplcontaautpagtojuros;
  std::string nuplcontaautpagtomulta;
  std::string nuplcontaautpagtonegativo;
  std::string nuplcontaautpagtopositivo;
  std::string nuplcontaautpagtotarifa;
  std::string nuplcontaautpagtotaxa;
  std::string nuplcontaduplicataabatimento;
  std::string nuplcontaduplicatadesconto;
  std::string nuplcontaduplicatadevolucao;
  std::string nuplcontaduplicatajuros;
  std::string nuplcontaduplicatamulta;
  std::string nuplcontaduplicatanegativo;
  std::string nuplcontaduplicatapositivo;
  std::string nuplcontaduplicatatarifa;
  std::string nuplcontajurosantecipacao;

  // The level code of component `anmcampo` ("multa", "juros", "desconto",
  // "abatimento", "devolucao") of title table `atblcampo` ("duplicata",
  // "autpagto"); empty for any other pair.
  std::string tpcontaempresa(const std::string& anmcampo, const std::string& atblcampo) const;
  // Checks nothing.
  void ConsistirPreenchimento() const {}
};

}  // namespace orvane::accounting
