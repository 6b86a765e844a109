#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "session/company/orm/serie.h"
#include "persistence/orm/registro.h"
#include "transport/mdfe/orm/mdfe_detalhe.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::transport {

// Status of a manifest (`cdstmdfe`, names in `stmdfe`).
namespace stmdfe {
inline constexpr std::int32_t naoEnviado = 1;
inline constexpr std::int32_t autorizado = 2;
inline constexpr std::int32_t cancelado = 3;
inline constexpr std::int32_t encerrado = 4;
inline constexpr std::int32_t enviado = 99;
}  // namespace stmdfe

// A type of manifest: the defaults of a new one and whether it needs a CIOT.
class TTpMDFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpMDFE)
 public:
  std::int32_t cdtpmdfe = 0;
  std::int32_t cdveiculo = 0;
  std::int32_t cduf = 0;
  std::int32_t cdserie = 0;
  std::int32_t cdmdfetpemitente = 0;
  std::int32_t cdmdfemodalidade = 0;
  std::int32_t cdmdfeformaemissao = 0;
  std::int32_t cdunidade = 0;
  std::string nmtpmdfe;
  std::string bocdciotobrigatorio;
  masterdata::TSerie serie;
};

// The cargo manifest (MDF-e, model 58): one trip of one vehicle with the CT-e
// or NF-e it carries by unloading municipality, its route, vehicles, seals,
// tolls, insurance and the payment of the freight contract.
class TMDFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFE)
 public:
  std::int32_t cdmdfe = 0;
  std::int32_t cdserie = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmdfetpemitente = 0;
  std::int32_t cdmdfemodalidade = 0;
  std::int32_t cdmdfeformaemissao = 0;
  std::int32_t cdufinicio = 0;
  std::int32_t cduffim = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdveiculo = 0;
  std::int32_t cdtpmdfe = 0;
  std::int32_t cdstmdfe = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdmdferespseg = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdmdfetpcarga = 0;
  std::int32_t cdmdfetpantecip = 0;
  std::int32_t cdmdfetpindpag = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdmdfeipef = 0;
  std::int32_t cdbanco = 0;
  std::int32_t qtcte = 0;
  std::int32_t qtnfe = 0;
  std::string napol;
  std::int32_t numdfe = 0;
  core::Date dtemissao;
  core::Time hremissao;
  std::string nuchave;
  std::string cdverificadorchave;
  core::Currency vlcarga;
  std::string nurntrc;
  std::string cdciot;
  double qtcarga = 0;
  std::string nuprotocoloautorizacao;
  std::int32_t nulote = 0;
  std::string dsxml;
  core::DateTime tsprotocoloautorizacao;
  std::string nuchavenfe;
  std::string nurecibonfe;
  std::string dscancelamento;
  std::string nuprotocolocancelamento;
  std::string dsxmlcancel;
  std::int32_t nuseqevento = 0;
  std::string nuprotocoloencerramento;
  std::string dsxmlencerramento;
  core::Date dtencerramento;
  std::string dsobservacao;
  std::int32_t cdmdfetptransp = 0;
  std::string nucnpjcpf;
  std::string nucepcarrega;
  std::string nucepdescarrega;
  std::string nuplaca;
  std::int32_t cmdf = 0;
  std::string nuchavenfeauxiliar;
  core::Currency vvaleped;
  core::Currency vcontrato;
  core::Currency vadiant;
  std::string nuagencia;
  std::string nucnpj;
  std::string pix;
  std::string indantecipaadiant;
  std::string indaltodesemp;

  TmdfecompList mdfecomp;
  TmdfeinfprazoList mdfeinfprazo;
  TTpMDFE tpmdfe;
  TmdfeautxmlList mdfeautxml;
  TmdfeaverbacaoList mdfeaverbacao;
  masterdata::TSerie Serie;
  TmdfeufpercursoList mdfeufpercurso;
  TMDFEMunicipioPercursoList mdfemunicipiopercurso;
  TmdfelacreList mdfelacre;
  TmdfedescarregamentoList mdfedescarregamento;
  TmdfecarregamentoList mdfecarregamento;
  TmdfeveiculoList mdfeveiculo;
  TmdfepedagioList mdfepedagio;
  TmdfetransportadoraList mdfetransportadora;

  // The manifest with its detail lists (route municipalities and authorised
  // readers apart), its type; false when the code does not exist.
  bool LerDados(std::int32_t value);
  // Every detail list of `amdfe` under this manifest's code.
  void CopiarFilhos(const TMDFE& amdfe);
  // Counts and sums of the unloading municipalities from their documents, and
  // of the manifest from the municipalities and the tolls; stored at once.
  void AtualizarQuantidade();
  void gerar_numero_lote();
  void MudarStatusParaEnviado();
  void MudarStatusParaNaoEnviado();
  // The cancellation: the header and the deletes of the unloading
  // municipalities with their documents in one transaction.
  bool Cancelar(const std::string& dsjustificativa, const std::string& nuprotocolo, const std::string& xmlcancel);
  // The same in the caller's transaction.
  void Cancelar(platform::db::Transaction& tr, const std::string& dsjustificativa, const std::string& nuprotocolo,
                const std::string& xmlcancel);
  // The instalments against the contract value less the advance (raises).
  void CheckVContrato() const;
  // Same start and end state, bordering states, or route states listed.
  bool VerificarUFPercurso() const;
  std::string cnpjcpfResponsavelSeguro() const;
  std::string codbanco() const;
  // The code of the manifest of the type's series with that number; 0 when none.
  std::int32_t CodigoMDFE(const std::string& anumdfe) const;
  // Whether the status lets the manifest be edited or deleted (`stmdfe`).
  bool PodeAlterar() const;
  bool PodeExcluir() const;
  // The NF-e addresses of the senders of the CT-e carried (every unloading
  // municipality), each sender and each address once, in the order of the rows.
  std::vector<std::string> ListaEmailRemetenteCTE() const;

 private:
  void montarCancelamento(persistence::TCmdSQLList& sql, const std::string& dsjustificativa,
                          const std::string& nuprotocolo, const std::string& xmlcancel);
  void mudarStatus(std::int32_t status);
};

// Whether the two states share a border (`uflimite`).
struct TModelUF {
  static bool UFSaoLmite(std::int32_t acduf, std::int32_t acdufdestino);
};

void registerMdfeRecords();

}  // namespace orvane::transport
