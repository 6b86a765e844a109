#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "session/company/orm/serie.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/orm/registro.h"
#include "transport/cte/orm/cte_detalhe.h"
#include "transport/cte/orm/ctetransportadora.h"
#include "transport/cte/orm/tpcte.h"

namespace orvane::platform::db {
class Transaction;
}
namespace orvane::persistence {
class TCmdSQLList;
}

namespace orvane::masterdata {
class TEmpresa;
class TcfopList;
class TufList;
}  // namespace orvane::masterdata

namespace orvane::transport {

// Document status of a CT-e (`nustdocumento`).
namespace stcte {
inline constexpr const char* naoEnviado = "98";
inline constexpr const char* enviado = "99";
inline constexpr const char* autorizado = "00";
inline constexpr const char* cancelado = "02";
inline constexpr const char* denegado = "04";
inline constexpr const char* inutilizado = "05";
}  // namespace stcte

// A freight-and-toll price of a sender and recipient.
class TFretePedagio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TFretePedagio)
 public:
  std::int32_t cdfretepedagio = 0;
  std::int64_t cdremetente = 0;
  std::int64_t cddestinatario = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdtpfretepedagio = 0;
  core::Currency vlfrete;
  core::Currency vlpedagio;
};

// What the CT-e rules read of the session: the company, the CFOP table and the
// states. The session lives above the records; the transport library installs
// them (model/instalar.h); a list not installed answers as an empty one.
struct SessaoCte {
  const masterdata::TEmpresa* empresa = nullptr;
  const masterdata::TcfopList* cfop = nullptr;
  const masterdata::TufList* uf = nullptr;

  const masterdata::TEmpresa& Empresa() const;
  const masterdata::TcfopList& Cfop() const;
  const masterdata::TufList& Uf() const;
};
SessaoCte& sessaoCte();

// The CT-e: one row of `cte` with its parties, its detail lists, its
// receivables and its freight rows.
class TCte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCte)
 public:
  TCte();
  TCte(const TCte&) = delete;
  TCte& operator=(const TCte&) = delete;

  std::int32_t cdcte = 0;
  std::string nudocfiscalicms;
  std::int32_t cdmunicipioemissao = 0;
  std::int32_t cdmunicipioinicio = 0;
  std::int32_t cdmunicipiotermino = 0;
  std::int32_t cduftermino = 0;
  std::int32_t cdufinicio = 0;
  std::int32_t cdufemissao = 0;
  std::int32_t cdcteformaimpressao = 0;
  std::int32_t cdcteformaemissao = 0;
  std::int32_t cdcteformapagamento = 0;
  std::string cdctefinalidadeemissao;
  std::int32_t cdctetpservico = 0;
  std::int32_t cdctemodal = 0;
  std::int32_t cdctetptomador = 0;
  std::int32_t cdctetpprevisaoentrega = 0;
  std::int32_t cdctetpprevisaoentregah = 0;
  std::int32_t cdctetpremetenteinformacao = 0;
  std::int64_t cdremetente = 0;
  std::int64_t cdtomador = 0;
  std::int64_t cdexpedidor = 0;
  std::int64_t cdrecebedor = 0;
  std::int64_t cddestinatario = 0;
  std::int32_t cdproduto = 0;
  std::int64_t cddestinatariodiferente = 0;
  std::int32_t cdveiculo = 0;
  std::int32_t cdtpcte = 0;
  std::int32_t cdcfop = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdserie = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::string nustdocumento;
  std::int32_t cdplconta = 0;
  std::string nusticms;
  std::int32_t cditcontcliente = 0;
  std::string cdtpfrete;
  std::int32_t cdfretepedagio = 0;
  std::int32_t cdctereferenciado = 0;
  std::int32_t cdctetpfretamento = 0;
  std::int32_t cdtpag = 0;
  core::DateTime tsviagem;
  std::int32_t nuctereferenciado = 0;
  std::string nuchavenfereferenciado;
  std::string boremetente;
  core::Date dtprevisaoi;
  core::Date dtprevisaoF;
  core::Time hrprevisaoI;
  core::Time hrprevisaof;
  core::Currency vlservico;
  core::Currency vlreceber;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  double alicms = 0;
  double alredicms = 0;
  core::Currency vlcreditooutogardo;
  core::Currency vlmercadoria;
  std::string boindicadorlotacao;
  core::Date dtprevisaoentrega;
  std::string dsobservacao;
  core::Date dtemissao;
  core::Time hremissao;
  std::int32_t nucte = 0;
  std::string dsobservacaofiscal;
  std::string nurntrc;
  std::string dsxml;
  std::string nuchavenfe;
  std::string dsoutrascaracteristicas;
  std::string dshistorico;
  core::Currency vlpis;
  core::Currency vlcofins;
  core::Currency vlbasecofins;
  core::Currency vlbasepis;
  double alpis = 0;
  double alcofins = 0;
  core::DateTime tscontingencia;
  std::string dscontingencia;
  double nukmviagem = 0;
  double nukmdia = 0;
  std::int32_t nudiasentrega = 0;
  std::string dsxmlcancel;
  std::string dsjustificativa;
  std::int32_t nseqevento = 0;
  std::string nuplconta;
  std::string nucntcusto;
  std::string nuprotocolo;
  std::string nuciot;
  std::string nucontrato;
  std::string nudocumentotransporte;
  std::string nuchavecteanulacao;
  core::Date dtemissaocteanulacao;
  core::Currency vlfrete;
  core::Currency vladvalorem;
  core::Currency vlicmsservico;
  core::Currency vlseguro;
  core::Currency vloutro;
  core::Currency vlpedagio;
  double pradvalorem = 0;
  std::string boimpressaorpa;
  std::string tptomadoricms;
  std::string nuchavecontingencia;
  std::string xcaracser;
  std::string xdescserv;
  double qcarga = 0;
  std::string taf;
  std::string nroregestadual;
  std::string indglobalizado;
  std::string obsglobalizado;
  std::string boindalteratoma;
  core::Currency vlbaseoutra;
  core::Currency vloutra;
  double aloutra = 0;
  std::string verproc;
  std::string numaterial;
  std::string nucstibscbs;
  std::string nucclasstrib;
  std::int32_t cdinddoacao = 0;
  core::Currency vbcibscbs;
  core::Currency vcbs;
  core::Currency vibsmun;
  core::Currency vibsuf;
  double pcbs = 0;
  double pibsmun = 0;
  double pibsuf = 0;
  core::Currency vtotdfe;
  std::int32_t qteixos = 0;

  // Owned objects.
  masterdata::TSerie serie;
  TTpCTE tpcte;
  masterdata::TCliente tomadorC;
  TcteinfdocnotaList cteinfdocnota;
  TcteinfdocoutroList cteinfdocoutro;
  TcteinfdocnfeList cteinfdocnfe;
  TCteIcmsUfFim cteicmsuffim;
  masterdata::TCliente remetente;
  TFretePedagio fretepedagio;
  masterdata::TCliente destinatario;
  masterdata::TCliente expedidor;
  masterdata::TCliente recebedor;
  masterdata::TCliente tomador;
  finance::TduplicataList duplicata;
  TctevlprestacaoList CTEVlPrestacao;
  TctedocumentoanteriorList CTEDocumentoAnterior;
  TcteinformacaoseguroList CTEInformacaoSeguro;
  TcteqtdcargaList cteqtdcarga;
  TctetransportadoraList ctetransportadora;

  // ---- loading and copying
  // Reads the eight detail lists of the CT-e `acdcte`.
  void LerTudo(std::int32_t acdcte);
  // A copy of every detail row of `acte` under this CT-e, with new keys; the
  // inserts join `sql`, which the caller runs in the header's transaction.
  void CopiarDetalhe(const TCte& acte, persistence::TCmdSQLList& sql);
  // A copied header: no key, XML or protocol, status "98", issued now.
  void ZerarCamposParaCopia(const std::string& anurntrc);

  // ---- the taker and the parties
  std::int64_t get_cdcliente() const;
  void AtualizarCliente();
  void DeterminarTomador();
  // The taker's cargo-insurance endorsement account; true only when all three
  // are filled.
  bool usuarioSenhaAverbacao(std::string& ausuario, std::string& asenha, std::string& acodatm);

  // ---- code conversions for the document
  static int gettpcarroceria(const std::string& cdtpcarroceria);
  static int getCTErespseg(const std::string& nmcodigo);
  static int getUnidmed(const std::string& nmcodigo);
  double getQtdcarga() const;

  // ---- checks
  bool PreenchidoNota() const;
  void ConsistirPreenchimentoNota() const;
  bool ConsistirDtPrevisaoi() const;
  void CheckProdutoPredominante() const;
  void VerificarVlDuplicataMaiorVlReceber() const;
  void numeroINSSpreenchidoProprietarioSeguradora() const;
  void VerificarSePodeCancelar() const;
  bool PodeExcluir() const { return PodeExcluir(nustdocumento); }
  static bool PodeExcluir(const std::string& anustdocumento);

  // ---- money
  void GerarDuplicata();
  void GerarDuplicataNumero();
  // The receivable number of instalment `i` of `n`: the CT-e number, with
  // "/A", "/B" ... "/Z", "/AA", "/AB" ... when there are several.
  static std::string NumeroDuplicata(std::int32_t anucte, int i, int n);
  // The CT-e is subject to the interstate difference: CFOP 6001 to 6999 and a
  // taker who is not an ICMS contributor (the parties loaded).
  bool Difal() const;
  void CalcularICMSUFFim();

  // ---- state changes, each in one transaction: the CT-e's details, freight
  // rows and payables go, and its owners' month is recomputed (the other
  // rows, their balances and open payables); a paid payable left as it was
  // is told to the person with the difference.
  bool Cancelar();
  bool Denegar();
  // The same in the caller's transaction.
  void Cancelar(platform::db::Transaction& tr);
  void Denegar(platform::db::Transaction& tr);

 private:
  bool anular(const char* status);
  void anular(platform::db::Transaction& tr, const char* status);
  // The annulment's statements and the owners' payables it recomputes, run in `tr`;
  // the notices of paid payables left as they were come back.
  std::vector<std::string> anularEm(platform::db::Transaction& tr, const char* status);
  void montarAnulacao(persistence::TCmdSQLList& sql, const char* status, platform::db::Transaction& tr,
                      std::vector<AutpagtoRecalculado>& autpagtos);
  masterdata::TCliente* partePorTomador(std::int32_t tipo);
};

// The taker's ICMS-contributor indicator of the document: 0 contributor,
// 1 exempt, 2 non-contributor.
int indIEDestTomador(const TCte& acte);

void registerCteRecords();

}  // namespace orvane::transport
