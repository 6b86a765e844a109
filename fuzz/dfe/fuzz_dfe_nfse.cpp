// The NFS-e conversions that take outside text: the element cutter (answers, HTML
// pages), the TOM code reading, the provider names, the request records' INI reading
// and the link template. The first line of the input is the tag (or template), the
// rest the text. A cut element is always part of the text, a TOM reading gives "-1"
// or an IBGE code, and nothing crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/core/requisicoes.h"
#include "dfe/nfse/model/nfse.h"

namespace n = orvane::dfe::nfse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t nl = input.find('\n');
  std::string primeira = input.substr(0, nl);
  std::string texto = nl == std::string::npos ? std::string() : input.substr(nl + 1);

  for (bool manter : {false, true}) {
    std::string r = n::ExtrairConteudoTag(texto, primeira, manter, true);
    if (!r.empty() && texto.find(r) == std::string::npos) __builtin_trap();
  }
  std::string ibge = n::CodTOMToCodIBGE(primeira);
  if (ibge != "-1" && ibge.size() != 7) __builtin_trap();
  (void)n::StrToProvedor(primeira);
  bool ok = false;
  (void)n::StrTotpEvento(ok, primeira);

  try {
    n::TInfConsultaNFSe q;
    q.LerFromIni(input);
    n::TInfCancelamento c;
    c.LerFromIni(input);
    n::TInfEvento e;
    e.LerFromIni(input);
    n::TInfConsultaLinkNFSe l;
    l.LerFromIni(input);
  } catch (const n::EZAZiException&) {
  }

  n::TNFSe nota;
  nota.Numero = texto.substr(0, 32);
  nota.DataEmissao = orvane::core::DateTime::fromCivil(2024, 3, 5);
  n::TLinkNFSeParam p;
  p.ProLinkURL = primeira;
  p.CNPJ = texto.substr(0, 20);
  (void)nota.LinkNFSe(&p);
  return 0;
}
