#include "finance/bankslips/core/enums.h"

#include <array>

namespace orvane::finance::bankslips {
namespace {

constexpr std::string_view kTipoOcorrencia[] = {
#define X(name) #name,
#include "finance/bankslips/core/tipoocorrencia.inc"
#undef X
};
static_assert(std::size(kTipoOcorrencia) == kTipoOcorrenciaCount);
static_assert(kTipoOcorrenciaCount == 346);
static_assert(toTipoOcorrenciaNenhum == 302);

constexpr std::string_view kTipoCobranca[] = {
    "cobNenhum", "cobBancoDoBrasil", "cobSantander", "cobCaixaEconomica", "cobBradesco", "cobItau",
    "cobBancoMercantil", "cobSicred", "cobBancoob", "cobBanrisul", "cobBanestes", "cobHSBC",
    "cobBancoDoNordeste", "cobBRB", "cobBancoSafra", "cobBancoCECRED"};
constexpr std::string_view kPessoa[] = {"pFisica", "pJuridica", "pOutras", "pNenhum"};
constexpr std::string_view kCaracTitulo[] = {
    "tcSimples", "tcVinculada", "tcCaucionada", "tcDescontada", "tcVendor", "tcDireta",
    "tcSimplesRapComReg", "tcCaucionadaRapComReg", "tcDiretaEspecial"};
constexpr std::string_view kTipoDesconto[] = {
    "tdNaoConcederDesconto", "tdValorFixoAteDataInformada", "tdPercentualAteDataInformada",
    "tdValorAntecipacaoDiaCorrido", "tdValorAntecipacaoDiaUtil", "tdPercentualSobreValorNominalDiaCorrido",
    "tdPercentualSobreValorNominalDiaUtil", "tdCancelamentoDesconto"};
constexpr std::string_view kCodigoJuros[] = {"cjValorDia", "cjTaxaMensal", "cjIsento", "cjValorMensal",
                                             "cjTaxaDiaria"};
constexpr std::string_view kLayoutRemessa[] = {"c400", "c240"};

template <std::size_t N>
std::string_view at(const std::string_view (&table)[N], int v) {
  return v >= 0 && static_cast<std::size_t>(v) < N ? table[v] : std::string_view{};
}

}  // namespace

std::string_view nome(TZAZiTipoOcorrencia v) { return at(kTipoOcorrencia, v); }
std::string_view nome(TZAZiTipoCobranca v) { return at(kTipoCobranca, v); }
std::string_view nome(TZAZiPessoa v) { return at(kPessoa, v); }
std::string_view nome(TZAZiCaracTitulo v) { return at(kCaracTitulo, v); }
std::string_view nome(TZAZiTipoDesconto v) { return at(kTipoDesconto, v); }
std::string_view nome(TZAZiCodigoJuros v) { return at(kCodigoJuros, v); }
std::string_view nome(TZAZiLayoutRemessa v) { return at(kLayoutRemessa, v); }

std::string_view nomeSemPrefixo(TZAZiTipoOcorrencia v) {
  std::string_view n = nome(v);
  return n.size() > 2 ? n.substr(2) : n;
}

}  // namespace orvane::finance::bankslips
