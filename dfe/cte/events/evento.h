#pragma once
// The model of one CT-e event (correction letter, cancellation, EPEC, multimodal
// registration, service in disagreement, GTV, delivery proof and failure, payment link,
// the cancellations of those, and the events the authority registers itself) and of the
// authority's answer to it.
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/cte/codes/conversions.h"
#include "dfe/cte/model/cte.h"

namespace orvane::dfe::cte {

// Raised by the event request writer when it cannot name a file.
class EventoException : public EZAZiException {
 public:
  using EZAZiException::EZAZiException;
};

// The conditions of use of the correction letter.
extern const char* const kCondicaoUsoCCeCTe;

struct TInfCorrecaoCollectionItem {
  std::string grupoAlterado, campoAlterado, valorAlterado;
  int nroItemAlterado = 0;
};
using TInfCorrecaoCollection = TZAZiObjectList<TInfCorrecaoCollectionItem>;

struct TInfRemDest {
  std::string CNPJCPF, IE, UF, xNome;
};

struct TInfEspecieCollectionItem {
  TEspecie tpEspecie = TEspecie::teNumerario;
  core::Currency vEspecie;
};
using TInfEspecieCollection = TZAZiObjectList<TInfEspecieCollectionItem>;

struct TInfGTVCollectionItem {
  std::string nDoc, id, serie, subserie;
  core::DateTime dEmi;
  int nDV = 0;
  core::Currency qCarga;
  TInfEspecieCollection infEspecie;
  TInfRemDest rem, dest;
  std::string placa, UF, RNTRC;
};
using TInfGTVCollection = TZAZiObjectList<TInfGTVCollectionItem>;

struct TInfEntregaCollectionItem {
  std::string chNFe;
};
using TInfEntregaCollection = TZAZiObjectList<TInfEntregaCollectionItem>;

struct TMDFe {
  std::string chMDFe;
  TModal modal = TModal::mdRodoviario;
  core::DateTime dhEmi;
  std::string nProt;
  core::DateTime dhRecbto;
};

struct Tpgto {
  std::string tpMeioPgto, CNPJReceb, CNPJBasePSP;
  int nPag = 0;
  std::string idTransacao;
};

class TDetEvento {
 public:
  std::string descEvento, nProt, xJust, xOBS;
  core::Currency vICMS, vICMSST, vTPrest, vCarga;
  TpcteTomador toma = TpcteTomador::tmRemetente;
  std::string UF, CNPJCPF, IE;
  TModal modal = TModal::mdRodoviario;
  std::string UFIni, UFFim;
  TpcteTipoCTe tpCTe = TpcteTipoCTe::tcNormal;
  core::DateTime dhEmi;
  std::string xRegistro, nDoc;
  TInfCorrecaoCollection infCorrecao;
  core::DateTime dhEntrega;
  std::string xNome;
  double latitude = 0, longitude = 0;
  std::string hashEntrega;
  core::DateTime dhHashEntrega;
  TInfGTVCollection infGTV;
  TInfEntregaCollection infEntrega;
  std::string nProtCE;
  core::DateTime dhTentativaEntrega;
  int nTentativa = 0;
  TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
  std::string xJustMotivo, hashTentativaEntrega;
  core::DateTime dhHashTentativaEntrega;
  std::string nProtIE;
  TMDFe MDFe;
  TInfRemDest emit;
  int cUFTransito = 0, cUnidFiscal = 0;
  std::string xUnidFiscal;
  core::DateTime dhPass;
  std::string CPFFunc, xFunc, tpTransm, tpSentido, placa, chMDFe, SegCodBarras;
  Tpgto pgto;
  std::string nProtVincPgto;

  // Setting the conditions of use stores the fixed text, whatever is given.
  const std::string& xCondUso() const { return xCondUso_; }
  void setxCondUso(std::string_view) { xCondUso_ = kCondicaoUsoCCeCTe; }
  // Replaces the corrections with copies of the given ones.
  void setinfCorrecao(const TInfCorrecaoCollection& l);

 private:
  std::string xCondUso_;
};

class TInfEvento {
 public:
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string CNPJ, chCTe;
  core::DateTime dhEvento;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The stored authority code, or the state code at the start of the key when none is
  // stored (0 when those are not digits).
  int cOrgao() const;
  void setcOrgao(int v) { cOrgao_ = v; }
  std::string DescEvento() const;
  // The six-digit code of the kind; empty when it has none.
  std::string TipoEvento() const;
  static std::string DescricaoTipoEvento(TZAZiTipoEvento t);

 private:
  int cOrgao_ = 0;
};

struct TRetInfEvento {
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0, cStat = 0;
  std::string xMotivo, chCTe;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  core::DateTime dhRegEvento;
  std::string nProt, XML, NomeArquivo;
};

// The description of a kind as the model gives it; empty for a kind without one.
std::string DescEventoCTe(TZAZiTipoEvento t);

}  // namespace orvane::dfe::cte
