#pragma once
// The SOAP transports of the ABRASF 2.0x families: each family says, for each of the ten
// operations, how its request is wrapped and where its answer lies; the ten operation
// entry points are the same for all.
#include <string>

#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

enum class TOperacaoABRASFv2 : std::uint8_t {
  Recepcionar, RecepcionarSincrono, GerarNFSe, ConsultarLote, ConsultarNFSePorRps, ConsultarNFSePorFaixa,
  ConsultarNFSeServicoPrestado, ConsultarNFSeServicoTomado, Cancelar, SubstituirNFSe
};

// A message carried as text inside an element: "&", "<" and ">" as entities, so that the
// service reads back the very message that was signed (an "&amp;" of the message stays
// one, never a bare "&").
std::string EscaparMensagemABRASFv2(const std::string& mensagem);
// An answer as the families read it: the SOAP body, the entities decoded once when the
// answer carries its document escaped as text (a plain answer keeps them), the XML
// declarations removed; with `prefixos`, the namespace prefixes of the element names
// removed too.
std::string TratarRetornoABRASFv2(const std::string& corpo, bool prefixos = false);
// The text with the namespace prefixes of its element names removed.
std::string SemPrefixosABRASFv2(const std::string& texto);

class TZAZiNFSeXWebserviceABRASFv2 : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;

  std::string Recepcionar(const std::string& c, const std::string& m) override;
  std::string RecepcionarSincrono(const std::string& c, const std::string& m) override;
  std::string GerarNFSe(const std::string& c, const std::string& m) override;
  std::string ConsultarLote(const std::string& c, const std::string& m) override;
  std::string ConsultarNFSePorRps(const std::string& c, const std::string& m) override;
  std::string ConsultarNFSePorFaixa(const std::string& c, const std::string& m) override;
  std::string ConsultarNFSeServicoPrestado(const std::string& c, const std::string& m) override;
  std::string ConsultarNFSeServicoTomado(const std::string& c, const std::string& m) override;
  std::string Cancelar(const std::string& c, const std::string& m) override;
  std::string SubstituirNFSe(const std::string& c, const std::string& m) override;

  // The names of an operation in the ABRASF 2 services: "RecepcionarLoteRps", ...
  static const char* NomeAcao(TOperacaoABRASFv2 op);
  // The answer element of the ABRASF 2 layout: "EnviarLoteRpsResposta", ...
  static const char* ElementoResposta(TOperacaoABRASFv2 op);

 protected:
  // The family's call of one operation.
  virtual std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) = 0;
};

}  // namespace orvane::dfe::nfse
