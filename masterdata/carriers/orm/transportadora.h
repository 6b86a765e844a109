#pragma once
#include <cstdint>
#include <string>

#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/lista/recordlist.h"

namespace orvane::masterdata {

class TStTransportadora : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStTransportadora)
 public:
  std::int32_t cdsttransportadora = 0;
  std::string nmsttransportadora;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarsaida;
  std::string bogerarentrada;
};

class TITTransportadoraEmail : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITTransportadoraEmail)
 public:
  std::int32_t cdittransportadoraemail = 0;
  std::int64_t cdtransportadora = 0;
  std::string email;
};

class TittransportadoraemailList : public persistence::TRecordList<TITTransportadoraEmail> {
 public:
  // Every address followed by a carriage return.
  std::string Listaemail() const;
};

class TItconttransportadora : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItconttransportadora)
 public:
  std::int32_t cditconttransportadora = 0;
  std::int64_t cdtransportadora = 0;
  std::string nmitconttransportadora;
  std::string email;
  std::string homepage;
  std::string nufone1;
  std::string nuramal;
  std::string nufone2;
  std::string nufax;
  std::string nmdepartamento;
  std::string nmsetor;
  std::string nmfuncao;
};
using TitconttransportadoraList = persistence::TRecordList<TItconttransportadora>;

class TItbancoT : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItbancoT)
 public:
  std::int32_t cditbancot = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdbanco = 0;
  std::string nuagencia;
  std::string nucntcorrente;
};
using TitbancotList = persistence::TRecordList<TItbancoT>;

class TItTransportadoraArquivo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItTransportadoraArquivo)
 public:
  std::int32_t cdittransportadoraarquivo = 0;
  std::int64_t cdtransportadora = 0;
  std::string arquivo;
  std::string filename;
  std::string dsobservacao;
};
using TittransportadoraarquivoList = persistence::TRecordList<TItTransportadoraArquivo>;

class Tittransportadoradependente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Tittransportadoradependente)
 public:
  std::int32_t cdittransportadoradependente = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdtpdependenciatransportadora = 0;
  std::string nmittransportadoradependente;
  core::Date dtnascimento;
  std::string nucpf;
  std::string bopendenciairrpf;
};
using TittransportadoradependenteList = persistence::TRecordList<Tittransportadoradependente>;

class TTransportadoraValeBaixa : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTransportadoraValeBaixa)
 public:
  std::int32_t cdtransportadoravalebaixa = 0;
  std::int32_t cdtransportadoravale = 0;
  std::int32_t cdcte = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t cdrpa = 0;
  core::Date dtbaixa;
  core::Currency vlbaixa;
};
using TtransportadoravalebaixaList = persistence::TRecordList<TTransportadoraValeBaixa>;

class TTpTransportadoraVale : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpTransportadoraVale)
 public:
  std::int32_t cdtptransportadoravale = 0;
  std::string nmtptransportadoravale;
};

// Voucher statuses: a plain record without company or audit columns.
class TStTransportadoraVale : public persistence::TPersistentObject {
  ORVANE_RECORD(TStTransportadoraVale)
 public:
  std::int32_t cdsttransportadoravale = 0;
  std::string nmsttransportadoravale;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
};

// A voucher of a carrier, with its status, its type and its settlements.
class TTransportadoraVale : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTransportadoraVale)
 public:
  std::int32_t cdtransportadoravale = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdtptransportadoravale = 0;
  std::int32_t cdsttransportadoravale = 0;
  core::Currency vlvalor;
  core::Currency vlsaldo;
  core::Date dtemissao;
  core::Date dtbaixa;
  std::string nmtransportadoravale;  // the voucher's history
  core::Currency vlbaixa;
  std::string dsobservacao;

  TStTransportadoraVale sttransportadoravale;
  TTpTransportadoraVale tptransportadoravale;
  TtransportadoravalebaixaList transportadoravalebaixa;
};
using TtransportadoravaleList = persistence::TRecordList<TTransportadoraVale>;

// The carrier: one row of table transportadora.
class TTransportadora : public TPessoa {
  ORVANE_RECORD(TTransportadora)
 public:
  std::int64_t cdtransportadora = 0;
  std::int32_t cdsttransportadora = 0;
  std::int32_t cdveiculo = 0;
  std::int32_t cdveiculocarreta = 0;
  std::int32_t cdveiculocarreta2 = 0;
  std::int32_t cdnacionalidade = 0;
  std::int32_t cdmunicipionaturalidade = 0;
  std::int32_t cdufnaturalidade = 0;
  std::int32_t cdcorpele = 0;
  std::int32_t cdufcnh = 0;
  std::int32_t cdorgaoemissaocnh = 0;
  std::int32_t cdgrauinstrucao = 0;
  std::int32_t cdufctps = 0;
  std::int32_t cdtpcnh = 0;
  std::string cdtpfrete;
  std::int32_t cdufrg = 0;
  core::Date dtemissaorg;
  std::string nmorgaoemissaorg;
  core::Date dtemissaocnh;
  core::Date dthabilitacaocnh;
  std::string nucnh;
  core::Date dtvencimentocnh;
  std::string nmtransportadora;
  std::string nmmotorista;
  std::string nmcontato;
  std::string nucxpostal;
  std::string nucep;
  std::string nufone1;
  std::string nufone2;
  std::string nufone3;
  std::string nufax;
  std::string bonufone1;
  std::string bonufone2;
  std::string bonufone3;
  std::string bonufax;
  std::string email;
  std::string homepage;
  std::string nuidentid;
  std::string nmmae;
  std::string nmpai;
  std::string nmconjuge;
  std::string cdsexo;
  std::string cdestcivil;
  core::Date dtnascimento;
  std::string nuinss;
  std::int32_t nudependentes = 0;
  std::string nupis;
  std::string nuctps;
  std::string nuseriectps;
  std::string esocial;
  std::string dsret;
  std::string nurntrc;
  double prdesconto = 0;
  std::string tpregime;
  std::string nucntcontabil;
  std::int32_t cdoutrotransportadora = 0;
  std::string bonenviarpdf;
  std::string dsobservacao;
  core::Date dtcadastro;

  TittransportadoraemailList ittransportadoraemail;
  TittransportadoraarquivoList ittransportadoraarquivo;
  TitconttransportadoraList itconttransportadora;
  TitbancotList Itbancot;
  TStTransportadora StTransportadora;
  TtransportadoravaleList transportadoravale;
  TVeiculo veiculo;

  std::string GetCodigoCNPJCPF() const;
  std::string f_CNPJCPF() const;
  std::string nucnpjcpf() const;
  std::string nucnpjcpfSemCaracter() const;
  std::string cnpjcpf() const;
  FiltroSql SqlWhereDocumento() const;
  // Street, number, district, municipality and state in one line.
  std::string Endereco() const;
  std::string hintRzsocial() const;
  std::string hint_rzsocial() const;
  static std::string hintRzsocialDireto(std::int64_t acdtransportadora);
  // The texts of the vehicle owner and of the driver printed in CT-e observations.
  static std::string DadosProprietario(std::int64_t acdtransportadora);
  static std::string DadosMotorista(std::int64_t acdtransportadora);
  static std::string Listaemail(std::int64_t acdtransportadora);
  // The driver who uses the vehicle of that plate as tractor; 0 when none.
  static std::int64_t ObterCdTransportadoraPelaPlaca(const std::string& nuplaca);
  static void PossuiVeiculoeProprietario(std::int64_t acdtransportadora);
  void ConsistirDtVencimentoCNH() const;
  // The supplier that has the carrier's document, created when missing.
  std::int64_t codigo_transportadora_como_fornecedor();
  std::int64_t GerarFornecedor_();
  // Inserts a copy of the carrier and of its bank accounts, contacts, files
  // and e-mail addresses under the new code.
  void copiar(std::int64_t novocodigo) const;
  // Gives every carrier of the session's company the company's carrier account code.
  static void AplicarCodigoContabildaEmpresa();
};

class TtransportadoraList : public persistence::TRecordList<TTransportadora> {
 public:
  int indice(std::int64_t cdtransportadora) const;
  std::string Nome(std::int64_t cdtransportadora) const;
  // The code of the last carrier of that name; -1 when none.
  std::int64_t Codigo(const std::string& nome) const;
  // The carrier's index; a missing code is appended and loaded (also when not found).
  int AdicionarSeNaoExistir(std::int64_t cdtransportadora);
  // The index of the carrier with the same person type and document as `pessoa`.
  int AdicionarSeNaoExistirPessoa(const TTransportadora& pessoa);
};

void registerTransportadoraRecords();

}  // namespace orvane::masterdata
