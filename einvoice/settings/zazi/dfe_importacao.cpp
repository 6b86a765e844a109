// The conversions of the NF-e document's codes into the codes the system
// stores, as the import of issued documents and of their products reads them.
#include <array>
#include <utility>

#include "einvoice/settings/zazi/dfe.h"

namespace orvane::einvoice {

namespace {

template <class E, std::size_t N, class R>
bool procurarCodigo(E v, const std::pair<E, R> (&tabela)[N], R& saida) {
  for (const auto& [chave, valor] : tabela)
    if (chave == v) {
      saida = valor;
      return true;
    }
  return false;
}

// The two digits at the end of an enumerator's name, for the PIS and COFINS
// situations, whose enumerations list "01" .. "99" in order.
constexpr std::array<const char*, 33> kSituacoesPisCofins = {"01", "02", "03", "04", "05", "06", "07", "08", "09",
                                                       "49", "50", "51", "52", "53", "54", "55", "56", "60",
                                                       "61", "62", "63", "64", "65", "66", "67", "70", "71",
                                                       "72", "73", "74", "75", "98", "99"};

}  // namespace

void TDfeZazi::convertercsticms(dfe::TCSTIcms v, std::string& saida) {
  using E = dfe::TCSTIcms;
  static const std::pair<E, std::string> t[] = {
      {E::cst00, "00"}, {E::cst10, "10"}, {E::cst20, "20"}, {E::cst30, "30"}, {E::cst40, "40"},
      {E::cst41, "41"}, {E::cst45, "45"}, {E::cst50, "50"}, {E::cst51, "51"}, {E::cst60, "60"},
      {E::cstRep60, "60"}, {E::cst70, "70"}, {E::cst80, "80"}, {E::cst81, "81"}, {E::cst90, "90"},
      // The fuel codes of the single-phase ICMS: the system's CST table has them, so an
      // imported item keeps its code instead of losing it.
      {E::cst02, "02"}, {E::cst15, "15"}, {E::cst53, "53"}, {E::cst61, "61"}};
  procurarCodigo(v, t, saida);
}

std::string TDfeZazi::nusticms(dfe::TCSTIcms v) {
  if (v == dfe::TCSTIcms::cstRep60) return "90";
  std::string s = "90";
  convertercsticms(v, s);
  return s;
}

void TDfeZazi::ConverterCSOSNIcms(dfe::TCSOSNIcms v, std::string& saida) {
  using E = dfe::TCSOSNIcms;
  static const std::pair<E, std::string> t[] = {
      {E::csosnVazio, ""},     {E::csosn101, "101"}, {E::csosn102, "102"}, {E::csosn103, "103"},
      {E::csosn201, "201"},    {E::csosn202, "202"}, {E::csosn203, "203"}, {E::csosn300, "300"},
      {E::csosn400, "400"},    {E::csosn500, "500"}, {E::csosn900, "900"}};
  procurarCodigo(v, t, saida);
}

void TDfeZazi::convertercstipi(dfe::nfe::TpcnCstIpi v, std::string& saida) {
  using E = dfe::nfe::TpcnCstIpi;
  static const std::pair<E, std::string> t[] = {
      {E::ipi00, "00"}, {E::ipi01, "01"}, {E::ipi02, "02"}, {E::ipi03, "03"}, {E::ipi04, "04"},
      {E::ipi05, "05"}, {E::ipi49, "49"}, {E::ipi50, "50"}, {E::ipi51, "51"}, {E::ipi52, "52"},
      {E::ipi53, "53"}, {E::ipi54, "54"}, {E::ipi55, "55"}, {E::ipi99, "99"}};
  procurarCodigo(v, t, saida);
}

void TDfeZazi::convertercstpis(dfe::TCSTPis v, std::string& saida) {
  const auto i = static_cast<std::size_t>(v);
  if (i < kSituacoesPisCofins.size()) saida = kSituacoesPisCofins[i];
}

void TDfeZazi::convertercstcofins(dfe::TCSTCofins v, std::string& saida) {
  const auto i = static_cast<std::size_t>(v);
  if (i < kSituacoesPisCofins.size()) saida = kSituacoesPisCofins[i];
}

std::string TDfeZazi::CdOrigem(dfe::TOrigemMercadoria v) {
  const int i = static_cast<int>(v);
  if (i >= 1 && i <= 8) return std::string(1, static_cast<char>('0' + i));
  return "0";
}

std::int32_t TDfeZazi::SetModBC(dfe::nfe::TpcnDeterminacaoBaseIcms v) {
  using E = dfe::nfe::TpcnDeterminacaoBaseIcms;
  switch (v) {
    case E::dbiMargemValorAgregado: return 0;
    case E::dbiPauta: return 1;
    case E::dbiPrecoTabelado: return 2;
    default: return 3;
  }
}

std::int32_t TDfeZazi::getcdnfefinalidade(dfe::nfe::TpcnFinalidadeNFe v) {
  using E = dfe::nfe::TpcnFinalidadeNFe;
  switch (v) {
    case E::fnNormal: return 1;
    case E::fnComplementar: return 2;
    case E::fnAjuste: return 3;
    default: return 4;
  }
}

void TDfeZazi::getcdindpres(dfe::nfe::TpcnPresencaComprador v, std::string& saida) {
  using E = dfe::nfe::TpcnPresencaComprador;
  static const std::pair<E, std::string> t[] = {
      {E::pcNao, "0"},          {E::pcPresencial, "1"}, {E::pcInternet, "2"},
      {E::pcTeleatendimento, "3"}, {E::pcEntregaDomicilio, "4"}, {E::pcPresencialForaEstabelecimento, "5"},
      {E::pcOutros, "9"}};
  procurarCodigo(v, t, saida);
}

std::int32_t TDfeZazi::ObtertCodigoPag(dfe::nfe::TpcnFormaPagamento v) {
  using E = dfe::nfe::TpcnFormaPagamento;
  // The way back of ObtertPag: an imported PIX, deposit or transfer keeps its own code
  // (as "Outro" it would be issued again as 99 without its description).
  static const std::pair<E, std::int32_t> t[] = {
      {E::fpDinheiro, 1},         {E::fpCheque, 2},
      {E::fpCartaoCredito, 3},    {E::fpCartaoDebito, 4},
      {E::fpCreditoLoja, 5},      {E::fpValeAlimentacao, 10},
      {E::fpValeRefeicao, 11},    {E::fpValePresente, 12},
      {E::fpValeCombustivel, 13}, {E::fpDuplicataMercantil, 14},
      {E::fpBoletoBancario, 15},  {E::fpDepositoBancario, 16},
      {E::fpPagamentoInstantaneo, 17}, {E::fpTransfBancario, 18},
      {E::fpProgramaFidelidade, 19},   {E::fpPagamentoInstantaneoEstatico, 20},
      {E::fpCreditoEmLojaPorDevolucao, 21}, {E::fpFalhaHardware, 22},
      {E::fpSemPagamento, 90},    {E::fpRegimeEspecial, 98}};
  std::int32_t r = 99;
  procurarCodigo(v, t, r);
  return r;
}

}  // namespace orvane::einvoice
