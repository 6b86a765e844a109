#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane::masterdata {

// The PIS and COFINS situation codes of the EFD-Contribuições layer, in the order
// of the published CST table ("01" to "99"); the last value means no code.
enum class TZAZiCstPis {
  stpisValorAliquotaNormal,                            // 01
  stpisAliquotaDiferenciada,                           // 02
  stpisAliquotaPorUnidade,                             // 03
  stpisMonofasicaRevendaAliquotaZero,                  // 04
  stpisSubstituicaoTributaria,                         // 05
  stpisAliquotaZero,                                   // 06
  stpisIsenta,                                         // 07
  stpisSemIncidencia,                                  // 08
  stpisSuspensao,                                      // 09
  stpisOutrasSaidas,                                   // 49
  stpisCreditoReceitaTributadaMI,                      // 50
  stpisCreditoReceitaNaoTributadaMI,                   // 51
  stpisCreditoReceitaExportacao,                       // 52
  stpisCreditoReceitasTributadaNaoTributadaMI,         // 53
  stpisCreditoReceitasTributadaMIExportacao,           // 54
  stpisCreditoReceitasNaoTributadaMIExportacao,        // 55
  stpisCreditoReceitasTodas,                           // 56
  stpisPresumidoReceitaTributadaMI,                    // 60
  stpisPresumidoReceitaNaoTributadaMI,                 // 61
  stpisPresumidoReceitaExportacao,                     // 62
  stpisPresumidoReceitasTributadaNaoTributadaMI,       // 63
  stpisPresumidoReceitasTributadaMIExportacao,         // 64
  stpisPresumidoReceitasNaoTributadaMIExportacao,      // 65
  stpisPresumidoReceitasTodas,                         // 66
  stpisPresumidoOutrasOperacoes,                       // 67
  stpisAquisicaoSemCredito,                            // 70
  stpisAquisicaoIsenta,                                // 71
  stpisAquisicaoSuspensao,                             // 72
  stpisAquisicaoAliquotaZero,                          // 73
  stpisAquisicaoSemIncidencia,                         // 74
  stpisAquisicaoSubstituicaoTributaria,                // 75
  stpisOutrasEntradas,                                 // 98
  stpisOutrasOperacoes,                                // 99
  stpisNenhum,
};

enum class TZAZiCstCofins {
  stcofinsValorAliquotaNormal,
  stcofinsAliquotaDiferenciada,
  stcofinsAliquotaPorUnidade,
  stcofinsMonofasicaRevendaAliquotaZero,
  stcofinsSubstituicaoTributaria,
  stcofinsAliquotaZero,
  stcofinsIsenta,
  stcofinsSemIncidencia,
  stcofinsSuspensao,
  stcofinsOutrasSaidas,
  stcofinsCreditoReceitaTributadaMI,
  stcofinsCreditoReceitaNaoTributadaMI,
  stcofinsCreditoReceitaExportacao,
  stcofinsCreditoReceitasTributadaNaoTributadaMI,
  stcofinsCreditoReceitasTributadaMIExportacao,
  stcofinsCreditoReceitasNaoTributadaMIExportacao,
  stcofinsCreditoReceitasTodas,
  stcofinsPresumidoReceitaTributadaMI,
  stcofinsPresumidoReceitaNaoTributadaMI,
  stcofinsPresumidoReceitaExportacao,
  stcofinsPresumidoReceitasTributadaNaoTributadaMI,
  stcofinsPresumidoReceitasTributadaMIExportacao,
  stcofinsPresumidoReceitasNaoTributadaMIExportacao,
  stcofinsPresumidoReceitasTodas,
  stcofinsPresumidoOutrasOperacoes,
  stcofinsAquisicaoSemCredito,
  stcofinsAquisicaoIsenta,
  stcofinsAquisicaoSuspensao,
  stcofinsAquisicaoAliquotaZero,
  stcofinsAquisicaoSemIncidencia,
  stcofinsAquisicaoSubstituicaoTributaria,
  stcofinsOutrasEntradas,
  stcofinsOutrasOperacoes,
  stcofinsNenhum,
};

class TModelSTPIS {
 public:
  // Any text other than the 33 codes (the empty text included) gives stpisNenhum.
  static TZAZiCstPis cst_pis(std::string_view nustpis);
  // stpisNenhum gives "00".
  static std::string nustpisdocst_pis(TZAZiCstPis cst);
};

class TModelStCofins {
 public:
  static TZAZiCstCofins cst_cofins(std::string_view nustcofins);
  static std::string nustcofinsdocst_cofins(TZAZiCstCofins cst);
};

class TModelStICMS {
 public:
  static bool se_nusticms_30_40_41(std::string_view nusticms);
  // Normalises an ICMS situation code of another system: a three-character code
  // the ICMS list holds stays; otherwise its last two characters; a longer code
  // gives "90"; a shorter one stays. `existe` answers whether the session's ICMS
  // situation list holds a code.
  static std::string TratarCST(const std::string& anusticms, const std::function<bool(const std::string&)>& existe);
  // The legacy code table ("000" gives "00", "0400" gives "400" ...).
  static std::string TratarNUSTICMS(const std::string& anusticms);
};

class TModelCFOP {
 public:
  // Reads the table, not the session's list: true when the row exists and its
  // boufdiferente is "S".
  static bool boufdiferente(std::int32_t acdcfop);
  // True for the codes 1000 to 3999.
  static bool cfopentrada(std::int32_t acdcfop);
};

}  // namespace orvane::masterdata
