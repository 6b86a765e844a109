#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::transport {

// Status of a CIOT operation (`cdstciotdoc`, names in `stciotdoc`).
namespace stciot {
inline constexpr std::int32_t digitado = 1;
inline constexpr std::int32_t registrado = 2;
inline constexpr std::int32_t cancelado = 3;
inline constexpr std::int32_t encerrado = 4;
// Sent and its outcome not known: the operator is asked before anything goes again.
inline constexpr std::int32_t enviado = 99;
}  // namespace stciot

// A goods document carried on a trip.
class TCiotNota : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCiotNota)
 public:
  std::int32_t cdciotnota = 0;
  std::int32_t cdciotviagem = 0;
  std::int32_t cdtpdocpamcard = 0;
  std::int32_t nunota = 0;
  std::int32_t nuserie = 0;
  core::Date dtemissao;
  std::int64_t cdremetente = 0;
  std::string nuncmciot;
  std::string dsmercadoria;
  std::int32_t cdciotunidade = 0;
  std::int32_t cdciottpcalculo = 0;
  core::Currency vltotal;
  core::Currency vlmercadoria;
  core::Currency vlfrete;
  double qtembarque = 0;
  std::int32_t cdciottpperda = 0;
  core::Currency vlperda;
  std::int32_t cdciottpdiferencafrete = 0;
  std::int32_t cdciotbasediferencafrete = 0;
  std::int32_t cdciottpdiferencafretetolera = 0;
  double qtdiferencafretetolerante = 0;
  std::int32_t cdciottpmargemganho = 0;
  double qtmargemganho = 0;
  std::int32_t cdciottpmargemperda = 0;
  double qtmargemperda = 0;
};
class TciotnotaList : public persistence::TRecordList<TCiotNota> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t cdciotviagem) { return LerMestre("cdciotviagem", cdciotviagem); }
};

// A trip of an operation with its documents.
class TCiotViagem : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCiotViagem)
 public:
  std::int32_t cdciotviagem = 0;
  std::int32_t cdciotdoc = 0;
  std::int32_t cdtpciotviagem = 0;
  std::int32_t cdtppagtoviagem = 0;
  std::int32_t cdmunicipioorigem = 0;
  std::int32_t cdmunicipiodestino = 0;
  std::string nuceporigem;
  std::string nucepdestino;
  std::int32_t qtdistancia = 0;
  core::Currency vloperacao;
  core::Currency vlviagem;
  core::Currency vladiantamento;
  core::Currency vlquitacao;
  core::Currency vlcombustivel;
  core::Currency vlpedagio;
  core::Currency vlseguro;
  core::Currency vlcredito;
  std::string dsjustificativacredito;
  core::Currency vldebito;
  std::string dsjustificativadebito;
  TciotnotaList ciotnota;
};
class TciotviagemList : public persistence::TRecordList<TCiotViagem> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t cdciotdoc) { return LerMestre("cdciotdoc", cdciotdoc); }
  // The trips of the operation, each with its documents.
  bool LerTudo(std::int64_t cdciotdoc);
};

// A payment to the transporter.
class TCiotPagto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCiotPagto)
 public:
  std::int32_t cdciotpagto = 0;
  std::int32_t cdciotdoc = 0;
  std::int32_t cdtppagtociot = 0;
  std::int32_t cdtpcategoriaciot = 0;
  std::int32_t cdtpcontaciot = 0;
  std::int32_t cdbanco = 0;
  std::string nuagencia;
  std::string nuconta;
  core::Date dtliberacao;
  core::Currency vlpagto;
  std::string nudocumento;
  std::string dsinfadicional;
  std::string nucnpj;
  std::string nucnpjSemCaracter() const;
};
class TciotpagtoList : public persistence::TRecordList<TCiotPagto> {
 public:
  using TRecordList::Ler;
  // By code: the order in which the payments were made.
  bool Ler(std::int64_t cdciotdoc);
};

class TCiotParcela : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCiotParcela)
 public:
  std::int32_t cdciotparcela = 0;
  std::int32_t cdciotdoc = 0;
  std::int32_t cdtpefetivacaociot = 0;
  std::int32_t cdtpfavorecidociot = 0;
  std::int32_t cdstciotparcela = 0;
  std::int32_t cdtpsubciot = 0;
  core::Date dtemissao;
  std::int32_t nucliente = 0;
  core::Currency vlparcela;
};
class TciotparcelaList : public persistence::TRecordList<TCiotParcela> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t cdciotdoc);
};

// A freight-payment operation with a hired transporter, registered at the
// company's CIOT operator.
class TCiotDoc : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCiotDoc)
 public:
  std::int32_t cdciotdoc = 0;
  core::Date dtemissao;
  core::Date dtinicioviagem;
  core::Date dtfimviagem;
  std::int32_t cdveiculo = 0;
  std::string nuplaca;
  std::int64_t cdtransportadora = 0;
  std::int64_t cdmotorista = 0;
  std::int64_t cdproprietario = 0;
  std::int64_t cdtomador = 0;
  std::int64_t cdconsignatario = 0;
  std::int64_t cddestinatario = 0;
  std::int64_t cdsubcontratante = 0;
  std::int64_t cdcontratante = 0;
  std::int32_t cdstciotdoc = 0;
  std::int32_t cdtpviagemciot = 0;
  std::int32_t cdtppagtociot = 0;
  std::int32_t cdtpembalagemciot = 0;
  std::int32_t cdtpentregadocumentacaociot = 0;
  std::int32_t cdtpcargaciot = 0;
  std::string bobloquearnaoequiparado;
  std::string boaltodesempenho;
  std::string bodestinacaocomercial;
  std::string bofreteretorno;
  std::int32_t cdncm = 0;
  double qtpesocarga = 0;
  core::Currency vlirrf;
  core::Currency vlsestsenat;
  core::Currency vlinss;
  core::Currency vlissqn;
  core::Currency vloutrosimpostos;
  std::string dsimpostos;
  std::int32_t qtsaque = 0;
  core::Currency vlsaque;
  std::int32_t qttransferencia = 0;
  core::Currency vltransferencia;
  core::Currency vlfrete;
  std::string nuciotoperacaoprincipal;
  std::string dsobservacoesaotransportador;
  std::string dsobservacoesaocredenciado;
  std::string nucepretorno;
  std::int32_t qtdistanciaretorno = 0;
  std::string cdretorno;
  std::string cdprotocolo;
  std::int32_t cdmdfe = 0;
  std::int32_t numdfe = 0;

  TciotviagemList ciotviagem;
  TciotpagtoList ciotpagto;
  TciotparcelaList ciotparcela;
};

// The copy of an operation: a new operation in the new status, its trip dates
// moved by as many days as the issue date, without the operator's answer, with
// copies of its trips (and their documents), payments and instalments; all in
// one transaction.
class TModelCiotDocCopiar {
 public:
  // The new operation's code; "CIOT <code> inexistente." when there is none.
  static std::int32_t Copiar(std::int32_t value);
};

void registerCiotRecords();

}  // namespace orvane::transport
