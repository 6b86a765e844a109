#pragma once
// The JSON NFS-e and RPS layout of the REST families: an object whose top-level member
// is "DadosNfse" (an NFS-e) or "DadosNota" (an RPS). One reader serves them all; where
// the families differ is data (TDiferencasJsonRest), one row per family.
#include <memory>
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

struct TDiferencasJsonRest {
  const char* familia;
  // "Rps" > "DataEmissao" also into the document's DataEmissao.
  bool dataRpsEmissao;
  // The line-break marker of "Observacoes" and of the items replaced in any letter case.
  bool quebraSemCaixa;
  // The INI interchange read with the family's reduced sections (else the base's).
  bool iniProprio;
  // The document's tpXML set from what was read.
  bool tpXmlNoDocumento;
};

inline constexpr TDiferencasJsonRest kJsonAspec{"Aspec", false, true, true, false};
inline constexpr TDiferencasJsonRest kJsonBauhaus{"Bauhaus", true, false, true, true};
inline constexpr TDiferencasJsonRest kJsonEISS{"eISS", false, false, false, true};
inline constexpr TDiferencasJsonRest kJsonXTRTecnologia{"XTRTecnologia", false, false, false, true};

class TNFSeRJsonRest : public TNFSeRClass {
 public:
  TNFSeRJsonRest(IZAZiNFSeXProvider& provider, TNFSe& nfse, const TDiferencasJsonRest& d)
      : TNFSeRClass(provider, nfse), dif_(d) {}
  std::string NomeClasse() const override { return std::string("TNFSeR_") + dif_.familia; }
  // Raises on an empty text or one that is not JSON; false when the top-level member
  // is neither "DadosNfse" nor "DadosNota". "IssRetido" absent means not withheld.
  bool LerXml() override;
  bool LerJsonNfse(const std::string& texto);
  bool LerJsonRps(const std::string& texto);
  // Aspec and Bauhaus: the reduced INI sections ("TipoXML" "NFSE", exact case, reads an
  // NFS-e); "ISSRetido" absent means none withheld (stNenhum). eISS: the base's.
  bool LerIni() override;

  // A municipality code of fewer than seven characters: its two state digits followed
  // by the rest zero-padded to five.
  static std::string NormatizarMunicipio(const std::string& codigo);

 private:
  bool ler(const std::string& texto, bool nfse);
  bool bauhaus() const { return dif_.dataRpsEmissao; }
  const TDiferencasJsonRest& dif_;
};

class TNFSeR_Aspec : public TNFSeRJsonRest {
 public:
  TNFSeR_Aspec(IZAZiNFSeXProvider& p, TNFSe& n) : TNFSeRJsonRest(p, n, kJsonAspec) {}
};
class TNFSeR_Bauhaus : public TNFSeRJsonRest {
 public:
  TNFSeR_Bauhaus(IZAZiNFSeXProvider& p, TNFSe& n) : TNFSeRJsonRest(p, n, kJsonBauhaus) {}
};
class TNFSeR_eISS : public TNFSeRJsonRest {
 public:
  TNFSeR_eISS(IZAZiNFSeXProvider& p, TNFSe& n) : TNFSeRJsonRest(p, n, kJsonEISS) {}
};
class TNFSeR_XTRTecnologia : public TNFSeRJsonRest {
 public:
  TNFSeR_XTRTecnologia(IZAZiNFSeXProvider& p, TNFSe& n) : TNFSeRJsonRest(p, n, kJsonXTRTecnologia) {}
};

}  // namespace orvane::dfe::nfse
