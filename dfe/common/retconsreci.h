#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"

namespace orvane::dfe {

// Holds the answer text the receipt-query reader reads.
struct TLeitor {
  std::string Arquivo;
};

struct TProtDFeCollectionItem {
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chDFe;
  core::DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  // The whole protocol element as a text of its own.
  std::string XMLprotDFe;
  int cMSg = 0;
  std::string xMsg;
};
using TProtDFeCollection = TZAZiObjectList<TProtDFeCollectionItem>;

// The answer of a receipt query (retConsReciNFe, and the same form of the other
// families): the batch header and, for a processed batch (104), one protocol per
// document. LerXML raises nothing; a text without the answer group gives false.
class TRetConsReciDFe {
 public:
  // The family's document tag: "NFe", "CTe", "MDFe".
  explicit TRetConsReciDFe(std::string tagGrupoMsg) : tag_(std::move(tagGrupoMsg)) {}

  TLeitor Leitor;
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  std::string nRec;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  int cMsg = 0;
  std::string xMsg;
  TProtDFeCollection ProtDFe;
  // Why the last LerXML gave false, naming the element or field.
  std::string Erro;

  bool LerXML();

 private:
  std::string tag_;
};

struct TInfCadCollectionItem {
  std::string IE, CNPJ, CPF, UF;
  int cSit = 0, indCredNFe = 0, indCredCTe = 0;
  std::string xNome, xFant, xRegApur;
  int CNAE = 0;
  core::DateTime dIniAtiv, dUltSit, dBaixa;
  std::string IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun, CEP;
};
using TInfCadCollection = TZAZiObjectList<TInfCadCollectionItem>;

// The answer of a taxpayer-register query. LerXML raises nothing.
class TRetConsCad {
 public:
  std::string versao, verAplic;
  int cStat = 0;
  std::string xMotivo, UF, IE, CNPJ, CPF;
  core::DateTime dhCons;
  int cUF = 0;
  TInfCadCollection InfCad;
  std::string XmlRetorno;
  // Why the last LerXML gave false, naming the element or field.
  std::string Erro;

  bool LerXML();
};

}  // namespace orvane::dfe
