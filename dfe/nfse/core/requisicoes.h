#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "dfe/nfse/codes/tipos.h"

// The parameters of the NFS-e services that carry no RPS: the NFS-e query, the link
// query, the cancellation (and substitution) and the event request of the national
// standard. The host program fills them or loads them from an INI text; the provider
// reads them to build its request.
//
// LerFromIni takes the INI text itself and raises EZAZiException "String INI
// informada não é válida." for a text without "[", "]" and "=" (such a text is never
// taken for a file name); LerFromIniArquivo reads a file and raises "Arquivo: <nome>
// não encontrado." when there is none. A key that is absent keeps its default.
namespace orvane::dfe::nfse {

using core::DateTime;

struct TInfConsultaNFSe {
  TtpConsulta tpConsulta = TtpConsulta::tcPorNumero;
  TtpPeriodo tpPeriodo = TtpPeriodo::tpEmissao;
  TtpRetorno tpRetorno = TtpRetorno::trXml;
  std::string NumeroIniNFSe;
  std::string NumeroFinNFSe;
  std::string SerieNFSe;
  std::string NumeroLote;
  DateTime DataInicial;
  DateTime DataFinal;
  std::string CNPJPrestador;
  std::string IMPrestador;
  std::string CNPJTomador;
  std::string IMTomador;
  std::string CNPJInter;
  std::string IMInter;
  std::string RazaoInter;
  std::string CadEconomico;
  std::string CodServ;
  std::string CodVerificacao;
  std::string ChaveNFSe;
  int Pagina = 1;
  std::string NumeroRps;
  DateTime DataRecibo;

  // Section "ConsultarNFSe".
  bool LerFromIni(std::string_view iniTexto);
  bool LerFromIniArquivo(const std::filesystem::path& arquivo);
};

struct TInfConsultaLinkNFSe {
  DateTime Competencia;
  DateTime DtEmissao;
  std::string NumeroNFSe;
  std::string SerieNFSe;
  int NumeroRps = 0;
  std::string SerieRps;
  std::string TipoRps;
  int Pagina = 0;
  std::string CnpjCpfToma;

  // Section "ConsultarLinkNFSe".
  bool LerFromIni(std::string_view iniTexto);
  bool LerFromIniArquivo(const std::filesystem::path& arquivo);
};

struct TInfCancelamento {
  std::string NumeroNFSe;
  std::string SerieNFSe;
  std::string ChaveNFSe;
  DateTime DataEmissaoNFSe;
  std::string CodCancelamento;
  std::string MotCancelamento;
  std::string NumeroLote;
  int NumeroRps = 0;
  std::string SerieRps;
  double ValorNFSe = 0;
  std::string CodVerificacao;
  std::string email;
  std::string NumeroNFSeSubst;
  std::string SerieNFSeSubst;
  std::string CodServ;
  int CodMunicipio = 0;
  std::string CNPJCPFTomador;

  // Section "CancelarNFSe".
  bool LerFromIni(std::string_view iniTexto);
  bool LerFromIniArquivo(const std::filesystem::path& arquivo);
};

struct TpedRegEvento {
  std::string ID;
  int tpAmb = 0;
  std::string verAplic;
  DateTime dhEvento;
  // Access key of the NFS-e.
  std::string chNFSe;
  int nPedRegEvento = 0;
  TtpEvento tpEvento = TtpEvento::teCancelamento;
  int cMotivo = 0;
  std::string xMotivo;
  // Key of the substituting NFS-e.
  std::string chSubstituta;
};

struct TInfEvento {
  std::string ID;
  std::string verAplic;
  int ambGer = 0;
  int nSeqEvento = 0;
  DateTime dhProc;
  std::string nDFe;
  TpedRegEvento pedRegEvento;

  // Section "Evento", into pedRegEvento.
  bool LerFromIni(std::string_view iniTexto);
  bool LerFromIniArquivo(const std::filesystem::path& arquivo);
};

}  // namespace orvane::dfe::nfse
