// The code conversions of the provider base: the codes of the ABRASF layouts and the
// descriptions the DANFSe and the INI files show. Families override the ones their
// layout codes otherwise.
#include <initializer_list>
#include <utility>
#include <vector>

#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// One code table: the codes and the values they stand for, in the table's order.
struct Tabela {
  std::vector<std::string> codigos;
  std::vector<int> valores;
  template <class E>
  Tabela(std::initializer_list<std::pair<E, const char*>> linhas) {
    for (const auto& [v, c] : linhas) {
      valores.push_back(static_cast<int>(v));
      codigos.emplace_back(c);
    }
  }
};

template <class E>
std::string Codigo(E v, const Tabela& t) {
  return TextoDoEnumerado(static_cast<int>(v), t.codigos, t.valores);
}

template <class E>
E Valor(bool& ok, std::string_view s, const Tabela& t) {
  return static_cast<E>(ProcurarEnumerado(ok, s, t.codigos, t.valores));
}

// A description table: the text of each listed value, empty for the others.
template <class E>
std::string Descricao(E v, std::initializer_list<std::pair<E, const char*>> linhas) {
  for (const auto& [e, d] : linhas)
    if (e == v) return d;
  return {};
}

const Tabela& tSituacaoLoteRps() {
  using E = TSituacaoLoteRps;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::sLoteNaoRecibo, "1"},
      {E::sLoteNaoProcessado, "2"},
      {E::sLoteProcessadoErro, "3"},
      {E::sLoteProcessadoSucesso, "4"}});
  return t;
}

const Tabela& tSimNao() {
  using E = TnfseSimNao;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::snSim, "1"},
      {E::snNao, "2"}});
  return t;
}

// Reading also takes the empty text, as "no".
const Tabela& tSimNaoLeitura() {
  using E = TnfseSimNao;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::snSim, "1"},
      {E::snNao, "2"},
      {E::snNao, ""}});
  return t;
}

const Tabela& tSimNaoOpc() {
  using E = TnfseSimNaoOpc;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::snoSim, "1"},
      {E::snoNao, "2"},
      {E::snoNenhum, ""}});
  return t;
}

const Tabela& tRegimeEspecialTributacao() {
  using E = TnfseRegimeEspecialTributacao;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::retNenhum, ""},
      {E::retMicroempresaMunicipal, "1"},
      {E::retEstimativa, "2"},
      {E::retSociedadeProfissionais, "3"},
      {E::retCooperativa, "4"},
      {E::retMicroempresarioIndividual, "5"},
      {E::retMicroempresarioEmpresaPP, "6"},
      {E::retLucroReal, "7"},
      {E::retLucroPresumido, "8"},
      {E::retSimplesNacional, "9"},
      {E::retImune, "10"},
      {E::retEmpresaIndividualRELI, "11"},
      {E::retEmpresaPP, "12"},
      {E::retMicroEmpresario, "13"},
      {E::retOutros, "14"}});
  return t;
}

const Tabela& tSituacaoTributaria() {
  using E = TnfseSituacaoTributaria;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::stRetencao, "1"},
      {E::stNormal, "2"},
      {E::stSubstituicao, "3"},
      {E::stNenhum, ""}});
  return t;
}

const Tabela& tResponsavelRetencao() {
  using E = TnfseResponsavelRetencao;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::rtTomador, "1"},
      {E::rtPrestador, ""},
      {E::rtIntermediario, "2"},
      {E::rtNenhum, ""}});
  return t;
}

const Tabela& tTipoPessoa() {
  using E = TTipoPessoa;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::tpPFNaoIdentificada, "1"},
      {E::tpPF, "2"},
      {E::tpPJdoMunicipio, "3"},
      {E::tpPJforaMunicipio, "4"},
      {E::tpPJforaPais, "5"}});
  return t;
}

const Tabela& tExigibilidadeISS() {
  using E = TnfseExigibilidadeISS;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::exiExigivel, "1"},
      {E::exiNaoIncidencia, "2"},
      {E::exiIsencao, "3"},
      {E::exiExportacao, "4"},
      {E::exiImunidade, "5"},
      {E::exiSuspensaDecisaoJudicial, "6"},
      {E::exiSuspensaProcessoAdministrativo, "7"},
      {E::exiISSFixo, "8"}});
  return t;
}

const Tabela& tTipoRPS() {
  using E = TTipoRPS;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::trRPS, "1"},
      {E::trNFConjugada, "2"},
      {E::trCupom, "3"},
      {E::trNone, "0"}});
  return t;
}

const Tabela& tSituacaoTrib() {
  using E = TSituacaoTrib;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::tsTributadaNoPrestador, "tp"},
      {E::tsTibutadaNoTomador, "tt"},
      {E::tsIsenta, "is"},
      {E::tsImune, "im"},
      {E::tsNaoTributada, "nt"}});
  return t;
}

const Tabela& tTributacao() {
  using E = TTributacao;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::ttIsentaISS, "C"},
      {E::ttNaoIncidencianoMunic, "E"},
      {E::ttImune, "F"},
      {E::ttExigibilidadeSusp, "K"},
      {E::ttNaoTributavel, "N"},
      {E::ttTributavel, "T"},
      {E::ttTributavelFixo, "G"},
      {E::ttTributavelSN, "H"},
      {E::ttMEI, "M"}});
  return t;
}

const Tabela& tTipoDeducao() {
  using E = TTipoDeducao;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::tdNenhum, "1"},
      {E::tdMateriais, "2"},
      {E::tdPercentual, "3"},
      {E::tdValor, "4"},
      {E::tdPercMateriais, "5"},
      {E::tdVeiculacao, "6"},
      {E::tdIntermediacao, "7"}});
  return t;
}

const Tabela& tDeducaoPor() {
  using E = TDeducaoPor;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::dpNenhum, ""},
      {E::dpPercentual, "Percentual"},
      {E::dpValor, "Valor"}});
  return t;
}

const Tabela& tTipoTributacaoRPS() {
  using E = TTipoTributacaoRPS;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::ttTribnoMun, "T"},
      {E::ttTribforaMun, "F"},
      {E::ttTribnoMunIsento, "A"},
      {E::ttTribforaMunIsento, "B"},
      {E::ttTribnoMunImune, "M"},
      {E::ttTribforaMunImune, "N"},
      {E::ttTribnoMunSuspensa, "X"},
      {E::ttTribforaMunSuspensa, "V"},
      {E::ttExpServicos, "P"}});
  return t;
}

const Tabela& tCondicaoPag() {
  using E = TnfseCondicaoPagamento;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::cpAVista, "1"},
      {E::cpNaApresentacao, "2"},
      {E::cpAPrazo, "3"},
      {E::cpCartaoDebito, "4"},
      {E::cpCartaoCredito, "5"}});
  return t;
}

const Tabela& tStatusRPS() {
  using E = TStatusRPS;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::srNormal, "1"},
      {E::srCancelado, "2"}});
  return t;
}

const Tabela& tTpDedRed() {
  using E = TtpDedRed;
  static const Tabela t(std::initializer_list<std::pair<E, const char*>>{
      {E::drAlimentacao, "1"},
      {E::drMateriais, "2"},
      {E::drProducaoExt, "3"},
      {E::drReembolso, "4"},
      {E::drRepasseConsorciado, "5"},
      {E::drRepassePlanoSaude, "6"},
      {E::drServicos, "7"},
      {E::drSubEmpreitada, "8"},
      {E::drProfissionalParceiro, "9"},
      {E::drOutrasDeducoes, "99"}});
  return t;
}

}  // namespace

std::string TZAZiNFSeXProvider::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const { return Codigo(t, tSituacaoLoteRps()); }
TSituacaoLoteRps TZAZiNFSeXProvider::StrToSituacaoLoteRps(bool& ok, std::string_view s) const {
  return Valor<TSituacaoLoteRps>(ok, s, tSituacaoLoteRps());
}
std::string TZAZiNFSeXProvider::SimNaoToStr(TnfseSimNao t) const { return Codigo(t, tSimNao()); }
TnfseSimNao TZAZiNFSeXProvider::StrToSimNao(bool& ok, std::string_view s) const {
  return Valor<TnfseSimNao>(ok, s, tSimNaoLeitura());
}
std::string TZAZiNFSeXProvider::SimNaoOpcToStr(TnfseSimNaoOpc t) const { return Codigo(t, tSimNaoOpc()); }
TnfseSimNaoOpc TZAZiNFSeXProvider::StrToSimNaoOpc(bool& ok, std::string_view s) const {
  return Valor<TnfseSimNaoOpc>(ok, s, tSimNaoOpc());
}
std::string TZAZiNFSeXProvider::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const { return Codigo(t, tRegimeEspecialTributacao()); }
TnfseRegimeEspecialTributacao TZAZiNFSeXProvider::StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const {
  return Valor<TnfseRegimeEspecialTributacao>(ok, s, tRegimeEspecialTributacao());
}
std::string TZAZiNFSeXProvider::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const { return Codigo(t, tSituacaoTributaria()); }
TnfseSituacaoTributaria TZAZiNFSeXProvider::StrToSituacaoTributaria(bool& ok, std::string_view s) const {
  return Valor<TnfseSituacaoTributaria>(ok, s, tSituacaoTributaria());
}
std::string TZAZiNFSeXProvider::ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const { return Codigo(t, tResponsavelRetencao()); }
TnfseResponsavelRetencao TZAZiNFSeXProvider::StrToResponsavelRetencao(bool& ok, std::string_view s) const {
  return Valor<TnfseResponsavelRetencao>(ok, s, tResponsavelRetencao());
}
std::string TZAZiNFSeXProvider::TipoPessoaToStr(TTipoPessoa t) const { return Codigo(t, tTipoPessoa()); }
TTipoPessoa TZAZiNFSeXProvider::StrToTipoPessoa(bool& ok, std::string_view s) const {
  return Valor<TTipoPessoa>(ok, s, tTipoPessoa());
}
std::string TZAZiNFSeXProvider::ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const { return Codigo(t, tExigibilidadeISS()); }
TnfseExigibilidadeISS TZAZiNFSeXProvider::StrToExigibilidadeISS(bool& ok, std::string_view s) const {
  return Valor<TnfseExigibilidadeISS>(ok, s, tExigibilidadeISS());
}
std::string TZAZiNFSeXProvider::TipoRPSToStr(TTipoRPS t) const { return Codigo(t, tTipoRPS()); }
TTipoRPS TZAZiNFSeXProvider::StrToTipoRPS(bool& ok, std::string_view s) const {
  return Valor<TTipoRPS>(ok, s, tTipoRPS());
}
std::string TZAZiNFSeXProvider::SituacaoTribToStr(TSituacaoTrib t) const { return Codigo(t, tSituacaoTrib()); }
TSituacaoTrib TZAZiNFSeXProvider::StrToSituacaoTrib(bool& ok, std::string_view s) const {
  return Valor<TSituacaoTrib>(ok, s, tSituacaoTrib());
}
std::string TZAZiNFSeXProvider::TributacaoToStr(TTributacao t) const { return Codigo(t, tTributacao()); }
TTributacao TZAZiNFSeXProvider::StrToTributacao(bool& ok, std::string_view s) const {
  return Valor<TTributacao>(ok, s, tTributacao());
}
std::string TZAZiNFSeXProvider::TipoDeducaoToStr(TTipoDeducao t) const { return Codigo(t, tTipoDeducao()); }
TTipoDeducao TZAZiNFSeXProvider::StrToTipoDeducao(bool& ok, std::string_view s) const {
  return Valor<TTipoDeducao>(ok, s, tTipoDeducao());
}
std::string TZAZiNFSeXProvider::DeducaoPorToStr(TDeducaoPor t) const { return Codigo(t, tDeducaoPor()); }
TDeducaoPor TZAZiNFSeXProvider::StrToDeducaoPor(bool& ok, std::string_view s) const {
  return Valor<TDeducaoPor>(ok, s, tDeducaoPor());
}
std::string TZAZiNFSeXProvider::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const { return Codigo(t, tTipoTributacaoRPS()); }
TTipoTributacaoRPS TZAZiNFSeXProvider::StrToTipoTributacaoRPS(bool& ok, std::string_view s) const {
  return Valor<TTipoTributacaoRPS>(ok, s, tTipoTributacaoRPS());
}
std::string TZAZiNFSeXProvider::CondicaoPagToStr(TnfseCondicaoPagamento t) const { return Codigo(t, tCondicaoPag()); }
TnfseCondicaoPagamento TZAZiNFSeXProvider::StrToCondicaoPag(bool& ok, std::string_view s) const {
  return Valor<TnfseCondicaoPagamento>(ok, s, tCondicaoPag());
}
std::string TZAZiNFSeXProvider::StatusRPSToStr(TStatusRPS t) const { return Codigo(t, tStatusRPS()); }
TStatusRPS TZAZiNFSeXProvider::StrToStatusRPS(bool& ok, std::string_view s) const {
  return Valor<TStatusRPS>(ok, s, tStatusRPS());
}
std::string TZAZiNFSeXProvider::tpDedRedToStr(TtpDedRed t) const { return Codigo(t, tTpDedRed()); }
TtpDedRed TZAZiNFSeXProvider::StrTotpDedRed(bool& ok, std::string_view s) const {
  return Valor<TtpDedRed>(ok, s, tTpDedRed());
}

std::string TZAZiNFSeXProvider::SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const {
  using E = TSituacaoLoteRps;
  return Descricao<E>(t, {
      {E::sLoteNaoRecibo, "Lote Não Recebido"},
      {E::sLoteNaoProcessado, "Lote Não Processado"},
      {E::sLoteProcessadoErro, "Lote Processado com Erro"},
      {E::sLoteProcessadoSucesso, "Lote Processado com Sucesso"}});
}

std::string TZAZiNFSeXProvider::SimNaoDescricao(TnfseSimNao t) const { return t == TnfseSimNao::snSim ? "Sim" : "Não"; }

std::string TZAZiNFSeXProvider::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const {
  using E = TnfseRegimeEspecialTributacao;
  return Descricao<E>(t, {
      {E::retMicroempresaMunicipal, "1 - Microempresa municipal"},
      {E::retEstimativa, "2 - Estimativa"},
      {E::retSociedadeProfissionais, "3 - Sociedade de profissionais"},
      {E::retCooperativa, "4 - Cooperativa"},
      {E::retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
      {E::retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
      {E::retLucroReal, "7 - Lucro Real"},
      {E::retLucroPresumido, "8 - Lucro Presumido"},
      {E::retSimplesNacional, "9 - Simples Nacional"},
      {E::retImune, "10 - Imune"},
      {E::retEmpresaIndividualRELI, "11 - Empresa Individual de Resp. Limitada (EIRELI)"},
      {E::retEmpresaPP, "12 - Empresa de Pequeno Porte (EPP)"},
      {E::retMicroEmpresario, "13 - Microempresário"},
      {E::retOutros, "14 - Outros/Sem Vinculo"}});
}

std::string TZAZiNFSeXProvider::SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const {
  using E = TnfseSituacaoTributaria;
  return Descricao<E>(t, {
      {E::stRetencao, "1 - Sim"},
      {E::stNormal, "2 - Nao"},
      {E::stSubstituicao, "3 - Substituicao"}});
}

std::string TZAZiNFSeXProvider::ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const {
  using E = TnfseResponsavelRetencao;
  return Descricao<E>(t, {
      {E::rtTomador, "1 - Tomador"},
      {E::rtPrestador, "3 - Prestador"},
      {E::rtIntermediario, "2 - Intermediário"}});
}

std::string TZAZiNFSeXProvider::ExigibilidadeISSDescricao(TnfseExigibilidadeISS t) const {
  using E = TnfseExigibilidadeISS;
  return Descricao<E>(t, {
      {E::exiExigivel, "1 - Exigível"},
      {E::exiNaoIncidencia, "2 - Não Incidência"},
      {E::exiIsencao, "3 - Isenção"},
      {E::exiExportacao, "4 - Exportação"},
      {E::exiImunidade, "5 - Imunidade"},
      {E::exiSuspensaDecisaoJudicial, "6 - Suspensa Decisao Judicial"},
      {E::exiSuspensaProcessoAdministrativo, "7 - Suspensa Processo Administrativo"},
      {E::exiISSFixo, "8 - ISS Fixo"}});
}

std::string TZAZiNFSeXProvider::TributacaoDescricao(TTributacao t) const {
  using E = TTributacao;
  return Descricao<E>(t, {
      {E::ttIsentaISS, "C - Isenta de ISS"},
      {E::ttNaoIncidencianoMunic, "E - Não Incidência no Município"},
      {E::ttImune, "F - Imune"},
      {E::ttExigibilidadeSusp, "K - Exigibilidade Susp.Dec.J/Proc.A"},
      {E::ttNaoTributavel, "N - Não Tributável"},
      {E::ttTributavel, "T - Tributável"},
      {E::ttTributavelFixo, "G - Tributável Fixo"},
      {E::ttTributavelSN, "H - Tributável S.N."},
      {E::ttMEI, "M - Micro Empreendedor Individual(MEI)"}});
}

std::string TZAZiNFSeXProvider::NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const {
  using E = TnfseNaturezaOperacao;
  return Descricao<E>(t, {
      {E::no1, "1 - Tributação no município"},
      {E::no2, "2 - Tributação fora do município"},
      {E::no3, "3 - Isenção"},
      {E::no4, "4 - Imune"},
      {E::no5, "5 - Exigibilidade susp. por decisão judicial"},
      {E::no6, "6 - Exigibilidade susp. por proced. adm."},
      {E::no51, "5.1 - Tributacao No Municipio com retenção de ISS"},
      {E::no52, "9 - Tributacao No Municipio Sem Retenção de ISS"},
      {E::no58, "5.8 - Não tributável"},
      {E::no59, "7 - Simples Nacional (Dentro Estado)"},
      {E::no61, "6.1 - Tributacao No Municipio Com Retenção de ISS"},
      {E::no62, "6.2 - Tributacao No Municipio Sem Retenção de ISS"},
      {E::no63, "6.3 - Tributação fora do municipio com retenção de ISS"},
      {E::no64, "6.4 - Tributacao fora do municipio sem retenção de ISS"},
      {E::no68, "6.8 - Não tributável"},
      {E::no69, "8 - Simples Nacional (Fora Estado)"},
      {E::no78, "7.8 - Não tributável"},
      {E::no79, "7.9 - Imposto recolhido pelo regime único de arrecadação"},
      {E::no101, "101 - ISS devido no município"},
      {E::no103, "103 - ISENTO"},
      {E::no106, "106 - ISS FIXO"},
      {E::no107, "107 - ISS devido para o Municipio (Simples Nacional)"},
      {E::no108, "108 - ISS devido para outro Muinicipio (Simples Nacional)"},
      {E::no110, "110 - ISS retido pelo tomador devido para outros municipios (Simples Nacional)"},
      {E::no111, "111 - ISS RECOLHIDO NO PROJETO"},
      {E::no112, "112 - ISS NÃO TRIBUTÁVEL"},
      {E::no113, "113 - Nota Eletronica Avulsa"},
      {E::no114, "104 - ISS devido para origem prestado outro Município"},
      {E::no115, "115 - ISS devido para municipio, prestado em outro municipio"},
      {E::no121, "121 - ISS Fixo (Sociedade de Profissionais)"},
      {E::no201, "201 - ISS retido pelo tomador ou intermediário do serviço"},
      {E::no301, "301 - Operação imune, isenta ou não tributada"},
      {E::no305, "305 - Imunidade Tributária"},
      {E::no501, "501 - ISS devido no município (Simples Nacional)"},
      {E::no511, "511 - Prestação de serviço no município - iss mensal sem retenção na fonte"},
      {E::no512, "512 - Prestação de serviço no município - iss mensal com retenção na fonte"},
      {E::no515, "515 - Prestação de serviço iss distribuido por rateio com retenção na fonte"},
      {E::no521, "521 - Construção civil - no município - iss mensal sem retenção na fonte"},
      {E::no522, "522 - Construção civil - no município - iss mensal com retenção na fonte"},
      {E::no539, "539 - Prestacao de serviço - recolhimento antecipado"},
      {E::no541, "541 - MEI (Simples Nacional)"},
      {E::no549, "549 - Prestacao de serviço - isento ou imune - nao tributavel"},
      {E::no601, "601 - ISS retido pelo tomador ou intermediário do serviço (Simples Nacional)"},
      {E::no611, "611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte"},
      {E::no612, "612 - Prestação de serviço em outro município - iss mensal com retenção na fonte"},
      {E::no613, "613 - Prestação de serviço em outro município - iss mensal devido no local da prestaçâo"},
      {E::no615, "615 - Prestação de serviço em outro município - devido em outro município - semretenção na fonte"},
      {E::no621, "621 - Construção civil - outro município - iss mensal sem retenção na fonte"},
      {E::no622, "622 - Construção civil - em outro município - iss mensal com retenção na fonte"},
      {E::no701, "701 - Operação imune, isenta ou não tributada (Simples Nacional)"},
      {E::no711, "711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte"},
      {E::no712, "712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte"},
      {E::no901, "901 - ISS retido ou sujeito à substituição tributária devido no município"},
      {E::no902, "902 - ISS retido ou sujeito à substituição tributária devido para outro município"},
      {E::no911, "911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção"},
      {E::no912, "912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção"},
      {E::no921, "921 - ISS a ser recolhido pelo prestador do serviço"},
      {E::no931, "931 - Serviço imune, isento ou não tributado"},
      {E::no951, "951 - ISS retido ou sujeito à substituição tributária no município (prestador optante pelo Simples Nacional)"},
      {E::no952, "952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante pelo Simples"},
      {E::no971, "971 - ISS a ser recolhido pelo prestador do serviço (prestador optante pelo Simples Nacional)"},
      {E::no981, "981 - Serviço imune, isento ou não tributado (prestador optante pelo Simples Nacional)"},
      {E::no991, "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"}});
}

}  // namespace orvane::dfe::nfse
