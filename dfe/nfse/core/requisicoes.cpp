#include "dfe/nfse/core/requisicoes.h"

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/common/eventfields.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"

namespace orvane::dfe::nfse {

namespace {

TIniFile iniDoTexto(std::string_view texto) {
  if (texto.find('[') == std::string_view::npos || texto.find(']') == std::string_view::npos ||
      texto.find('=') == std::string_view::npos)
    throw EZAZiException("String INI informada não é válida.");
  return TIniFile::fromText(texto, true, true);
}

TIniFile iniDoArquivo(const std::filesystem::path& arquivo) {
  // No request text comes near what the INI loader takes: a longer file, or a device
  // that never ends, is refused without being held.
  constexpr std::uintmax_t kMaxBytes = 64u << 20;
  return TIniFile::fromText(core::decodeLegacyText(leitura::TextoDoArquivo(arquivo, kMaxBytes, "um arquivo INI")), true, true);
}

// Reads one section's keys.
class Secao {
 public:
  Secao(const TIniFile& ini, std::string_view nome) : ini_(ini), nome_(nome) {}
  std::string texto(std::string_view chave, std::string_view def = "") const {
    return ini_.ReadString(nome_, chave, def);
  }
  // A number key: absent or empty gives the default; "x" is refused naming the key.
  int inteiro(std::string_view chave, int def) const { return interchange::ini::integerAt(ini_, nome_, chave, def); }
  // A date key: absent or empty is no date.
  DateTime data(std::string_view chave) const { return dataTexto(chave, ""); }
  // A date-text key: "0" or empty is no date; anything else must be a date, and one
  // that is not is refused with its section and key.
  DateTime dataTexto(std::string_view chave, std::string_view def = "0") const {
    const std::string t = texto(chave, def);
    try {
      return eventos::dataHoraTexto(t);
    } catch (const EZAZiException&) {
      throw EZAZiException("Conteúdo inválido para data em [" + nome_ + "] " + std::string(chave) + ": \"" +
                           core::trimControl(t) + "\"");
    }
  }
  // A code outside its table is refused naming the key: an event type mistyped must
  // not become the table's first value (the cancellation). Empty takes the default.
  template <class E>
  E codigo(E (*conv)(bool&, std::string_view), std::string_view chave, std::string_view def) const {
    std::string t = core::trimControl(texto(chave, def));
    if (t.empty()) t = def;
    bool ok = false;
    E v = conv(ok, t);
    if (!ok) interchange::ini::unreadableCode(t, "[" + nome_ + "] " + std::string(chave));
    return v;
  }

 private:
  const TIniFile& ini_;
  std::string nome_;
};

void ler(TInfConsultaNFSe& r, const TIniFile& ini) {
  Secao s(ini, "ConsultarNFSe");
  r.tpConsulta = s.codigo(&StrTotpConsulta, "tpConsulta", "1");
  r.tpPeriodo = s.codigo(&StrTotpPeriodo, "tpPeriodo", "1");
  r.tpRetorno = s.codigo(&StrTotpRetorno, "tpRetorno", "XML");
  r.NumeroIniNFSe = s.texto("NumeroIniNFSe");
  r.NumeroFinNFSe = s.texto("NumeroFinNFSe");
  r.SerieNFSe = s.texto("SerieNFSe");
  r.NumeroLote = s.texto("NumeroLote");
  r.DataInicial = s.dataTexto("DataInicial");
  r.DataFinal = s.dataTexto("DataFinal");
  r.CNPJPrestador = s.texto("CNPJPrestador");
  r.IMPrestador = s.texto("IMPrestador");
  r.CNPJTomador = s.texto("CNPJTomador");
  r.IMTomador = s.texto("IMTomador");
  r.CNPJInter = s.texto("CNPJInter");
  r.IMInter = s.texto("IMInter");
  r.RazaoInter = s.texto("RazaoInter");
  r.CadEconomico = s.texto("CadEconomico");
  r.CodServ = s.texto("CodServ");
  r.CodVerificacao = s.texto("CodVerificacao");
  r.ChaveNFSe = s.texto("ChaveNFSe");
  r.Pagina = s.inteiro("Pagina", 1);
  r.NumeroRps = s.texto("NumeroRps");
  r.DataRecibo = s.dataTexto("DataRecibo");
}

void ler(TInfConsultaLinkNFSe& r, const TIniFile& ini) {
  Secao s(ini, "ConsultarLinkNFSe");
  r.Competencia = s.data("Competencia");
  r.DtEmissao = s.data("DtEmissao");
  r.NumeroRps = s.inteiro("NumeroRps", 0);
  r.NumeroNFSe = s.texto("NumeroNFSe");
  r.SerieNFSe = s.texto("SerieNFSe");
  r.SerieRps = s.texto("SerieRps");
  r.TipoRps = s.texto("TipoRps");
  r.CnpjCpfToma = s.texto("CnpjCpfToma");
  r.Pagina = s.inteiro("Pagina", 0);
}

void ler(TInfCancelamento& r, const TIniFile& ini) {
  Secao s(ini, "CancelarNFSe");
  r.NumeroNFSe = s.texto("NumeroNFSe");
  r.SerieNFSe = s.texto("SerieNFSe");
  r.ChaveNFSe = s.texto("ChaveNFSe");
  r.DataEmissaoNFSe = s.data("DataEmissaoNFSe");
  r.CodCancelamento = s.texto("CodCancelamento");
  r.MotCancelamento = s.texto("MotCancelamento");
  r.NumeroLote = s.texto("NumeroLote");
  r.NumeroRps = s.inteiro("NumeroRps", 0);
  r.SerieRps = s.texto("SerieRps");
  r.ValorNFSe = leitura::Decimal(s.texto("ValorNFSe"), "[CancelarNFSe] ValorNFSe");
  r.CodVerificacao = s.texto("CodVerificacao");
  r.email = s.texto("email");
  r.NumeroNFSeSubst = s.texto("NumeroNFSeSubst");
  r.SerieNFSeSubst = s.texto("SerieNFSeSubst");
  r.CodServ = s.texto("CodServ");
  r.CodMunicipio = s.inteiro("CodMunicipio", 0);
  r.CNPJCPFTomador = s.texto("CNPJCPFTomador");
}

void ler(TInfEvento& r, const TIniFile& ini) {
  Secao s(ini, "Evento");
  TpedRegEvento& p = r.pedRegEvento;
  p.tpAmb = s.inteiro("tpAmb", 0);
  p.verAplic = s.texto("verAplic");
  p.dhEvento = s.data("dhEvento");
  p.chNFSe = s.texto("chNFSe");
  p.nPedRegEvento = s.inteiro("nPedRegEvento", 0);
  p.tpEvento = s.codigo(&StrTotpEvento, "tpEvento", "e101101");
  p.cMotivo = s.inteiro("cMotivo", 0);
  p.xMotivo = s.texto("xMotivo");
  p.chSubstituta = s.texto("chSubstituta");
}

// A text that is refused leaves the record as it was: it is read into a copy first.
template <class T>
void carregar(T& r, const TIniFile& ini) {
  T novo = r;
  ler(novo, ini);
  r = std::move(novo);
}

}  // namespace

#define ORVANE_LER_INI(T)                                                                     \
  bool T::LerFromIni(std::string_view iniTexto) {                                             \
    carregar(*this, iniDoTexto(iniTexto));                                                    \
    return true;                                                                              \
  }                                                                                           \
  bool T::LerFromIniArquivo(const std::filesystem::path& arquivo) {                           \
    carregar(*this, iniDoArquivo(arquivo));                                                   \
    return true;                                                                              \
  }

ORVANE_LER_INI(TInfConsultaNFSe)
ORVANE_LER_INI(TInfConsultaLinkNFSe)
ORVANE_LER_INI(TInfCancelamento)
ORVANE_LER_INI(TInfEvento)

}  // namespace orvane::dfe::nfse
