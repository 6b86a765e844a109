#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/nfe/codes/conversions.h"
#include "dfe/nfe/model/nfe.h"

// The model of a batch of NF-e events (cancellation, correction letter, recipient
// manifestations, EPEC, extension requests, delivery receipts and failures, the
// financial reconciliation and the tax-reform events) and of the authority's answer to
// each event.
namespace orvane::dfe::nfe {

// Raised by the event writer when it cannot name a file for an event type.
class EventoException : public EZAZiException {
 public:
  using EZAZiException::EZAZiException;
};

// The standard usage conditions of the correction letter.
extern const char* const kCondicaoUsoCCe;

struct TDestinatario {
  std::string UF, CNPJCPF, idEstrangeiro, IE;
};

struct TitemPedidoCollectionItem {
  int numItem = 0;
  dec4 qtdeItem;
};
struct TautXMLEventoCollectionItem {
  std::string CNPJCPF;
  void Assign(const TautXMLEventoCollectionItem& s) { CNPJCPF = s.CNPJCPF; }
};
struct TdetPagCollectionItem {
  TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
  TpcnFormaPagamento tPag = TpcnFormaPagamento::fpDinheiro;
  std::string xPag;
  dec4 vPag;
  core::DateTime dPag;
  std::string CNPJPag, UFPag, CNPJIF;
  TpcnBandeiraCartao tBand = TpcnBandeiraCartao::bcNenhum;
  std::string cAut, CNPJReceb, UFReceb;
};
struct TgIBSgCBS {
  TcCredPres cCredPres = TcCredPres::cpNenhum;  // cpNenhum: the group is absent
  double pCredPres = 0;
  double vCredPres = 0;
};
struct TgCredPresCollectionItem {
  int nItem = 0;
  double vBC = 0;
  TgIBSgCBS gIBS, gCBS;
};

// An item of the tax-reform events: its number, amounts and stock control group.
template <class Estoque>
struct TgItemEstoque {
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  Estoque gControleEstoque;
};

struct TgControleEstoque {
  double qConsumo = 0;
  std::string uConsumo;
};
struct TgConsumoCollectionItem {
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoque gControleEstoque;
  TDFeReferenciado DFeReferenciado;
};
struct TgControleEstoqueZFM {
  double qtde = 0;
  std::string unidade;
};
using TgConsumoZFMCollectionItem = TgItemEstoque<TgControleEstoqueZFM>;
struct TgControleEstoquePerecimento {
  double qPerecimento = 0;
  std::string uPerecimento;
};
using TgPerecimentoCollectionItem = TgItemEstoque<TgControleEstoquePerecimento>;
struct TgControleEstoquePerecimentoForn {
  double qPerecimento = 0;
  std::string uPerecimento;
  double vIBS = 0, vCBS = 0;
};
using TgPerecimentoFornCollectionItem = TgItemEstoque<TgControleEstoquePerecimentoForn>;
struct TgControleEstoqueItemNaoFornecido {
  double qNaoFornecida = 0;
  std::string uNaoFornecida;
};
using TgItemNaoFornecidoCollectionItem = TgItemEstoque<TgControleEstoqueItemNaoFornecido>;
struct TgControleEstoqueImobilizacao {
  double qImobilizado = 0;
  std::string uImobilizado;
};
using TgImobilizacaoCollectionItem = TgItemEstoque<TgControleEstoqueImobilizacao>;
struct TgControleEstoqueComb {
  double qComb = 0;
  std::string uComb;
};
using TgConsumoCombCollectionItem = TgItemEstoque<TgControleEstoqueComb>;
struct TgCreditoCollectionItem {
  int nItem = 0;
  double vCredIBS = 0, vCredCBS = 0;
};

using TitemPedidoCollection = TZAZiObjectList<TitemPedidoCollectionItem>;
using TautXMLEventoCollection = TZAZiObjectList<TautXMLEventoCollectionItem>;
using TdetPagCollection = TZAZiObjectList<TdetPagCollectionItem>;
using TgCredPresCollection = TZAZiObjectList<TgCredPresCollectionItem>;
using TgConsumoCollection = TZAZiObjectList<TgConsumoCollectionItem>;
using TgConsumoZFMCollection = TZAZiObjectList<TgConsumoZFMCollectionItem>;
using TgPerecimentoCollection = TZAZiObjectList<TgPerecimentoCollectionItem>;
using TgPerecimentoFornCollection = TZAZiObjectList<TgPerecimentoFornCollectionItem>;
using TgItemNaoFornecidoCollection = TZAZiObjectList<TgItemNaoFornecidoCollectionItem>;
using TgImobilizacaoCollection = TZAZiObjectList<TgImobilizacaoCollectionItem>;
using TgConsumoCombCollection = TZAZiObjectList<TgConsumoCombCollectionItem>;
using TgCreditoCollection = TZAZiObjectList<TgCreditoCollectionItem>;

class TDetEvento {
 public:
  std::string versao;
  std::string descEvento;
  std::string xCorrecao;
  // Setting an empty text stores the standard usage conditions of the correction
  // letter; a new detail holds an empty text until it is set.
  const std::string& xCondUso() const { return xCondUso_; }
  void setxCondUso(const std::string& v) { xCondUso_ = v.empty() ? kCondicaoUsoCCe : v; }
  std::string nProt;
  std::string xJust;
  int cOrgaoAutor = 0;
  TpcnTipoAutor tpAutor = TpcnTipoAutor::taEmpresaEmitente;
  std::string verAplic;
  std::string chNFeRef;
  core::DateTime dhEmi;
  TTipoNFe tpNF = TTipoNFe::tnEntrada;
  std::string IE;
  TDestinatario dest;
  dec4 vNF, vICMS, vST;
  TitemPedidoCollection itemPedido;
  std::string idPedidoCancelado;
  core::DateTime dhEntrega;
  std::string nDoc;
  std::string xNome;
  double latGPS = 0, longGPS = 0;
  std::string hashComprovante;
  core::DateTime dhHashComprovante;
  std::string nProtEvento;
  TautXMLEventoCollection autXML;
  TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;
  core::DateTime dhTentativaEntrega;
  int nTentativa = 0;
  TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
  std::string xJustMotivo;
  std::string hashTentativaEntrega;
  core::DateTime dhHashTentativaEntrega;
  std::string UF;
  TdetPagCollection detPag;
  std::string tpEventoAut;
  TgCredPresCollection gCredPres;
  TgConsumoCollection gConsumo;
  TgConsumoZFMCollection gConsumoZFM;
  TgPerecimentoCollection gPerecimento;
  TgPerecimentoFornCollection gPerecimentoForn;
  TgItemNaoFornecidoCollection gItemNaoFornecido;
  TgImobilizacaoCollection gImobilizacao;
  TgConsumoCombCollection gConsumoComb;
  TgCreditoCollection gCredito;
  TIndAceitacao indAceitacao = TIndAceitacao::iaNaoAceite;
  core::DateTime dPrevEntrega;
  // The UTC offsets of the detail's date-times as a read event wrote them (minutes
  // east of UTC); empty: the settings' offset for the state is written.
  std::optional<int> dhEmiOffset, dhEntregaOffset, dhHashComprovanteOffset, dhTentativaEntregaOffset,
      dhHashTentativaEntregaOffset;

 private:
  std::string xCondUso_;
};

class TInfEvento {
 public:
  std::string id;
  // The stored code, or, when it is 0, the first two digits of the key (0 when they are
  // not a number).
  int cOrgao() const;
  void setcOrgao(int v) { cOrgao_ = v; }
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string CNPJ;
  std::string chNFe;
  core::DateTime dhEvento;
  std::optional<int> dhEventoOffset;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The description written as descEvento (empty for the types the writer does not know).
  std::string DescEvento() const;
  // The six-digit code of the type; empty when it has none.
  std::string TipoEvento() const;
  // The printed title of a type ("Não Definido" for those without one).
  static std::string DescricaoTipoEvento(TZAZiTipoEvento tipo);

 private:
  int cOrgao_ = 0;
};

struct TRetchNFePendCollectionItem {
  std::string ChavePend;
};
using TRetchNFePendCollection = TZAZiObjectList<TRetchNFePendCollectionItem>;

struct TRetInfEvento {
  std::string Id;
  std::string NomeArquivo;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chNFe;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;
  int cOrgaoAutor = 0;
  core::DateTime dhRegEvento;
  std::string nProt;
  TRetchNFePendCollection chNFePend;
  std::string XML;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
  std::string XML;
};
using TInfEventoCollection = TZAZiObjectList<TInfEventoCollectionItem>;

// The printed description of a type of any family (empty when it has none).
std::string DescEventoDoTipo(TZAZiTipoEvento tipo);

}  // namespace orvane::dfe::nfe
