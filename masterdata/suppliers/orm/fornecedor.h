/*
 * Declares the supplier record with its e-mail, bank account, contact, classification and status
 * records, and the lists that hold them in memory. The child rows point to their supplier through
 * cdfornecedor. TFornecedor takes the person data, such as documents and state, from TPessoa and
 * adds the supplier columns and the rules on them. TfornecedorList finds suppliers by code or
 * document and can load missing ones. Numeric members start at 0, which the code treats as not
 * filled in.
 */
#pragma once
#include <cstdint>
#include <string>

#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/lista/recordlist.h"

namespace orvane::masterdata {

// One e-mail address of a supplier per row, besides the address kept in the supplier's own
// `email`.
class TItfornecedorEmail : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItfornecedorEmail)
 public:
  std::int32_t cditfornecedoremail = 0;
  std::int64_t cdfornecedor = 0;
  std::string email;
};
using TitfornecedoremailList = persistence::TRecordList<TItfornecedorEmail>;

class TItFornecedorConta : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItFornecedorConta)
 public:
  std::int32_t cditfornecedorconta = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdbanco = 0;
  std::string nuagencia;
  std::string nucntcorrente;
};
using TitfornecedorcontaList = persistence::TRecordList<TItFornecedorConta>;

class TItContFornecedor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItContFornecedor)
 public:
  std::int32_t cditcontfornecedor = 0;
  std::int64_t cdfornecedor = 0;
  std::string nmitcontfornecedor;
  std::string email;
  std::string homepage;
  std::string nuramal;
  std::string nufone1;
  std::string nufone2;
  std::string nufax;
  std::string nmdepartamento;
  std::string nmsetor;
  std::string nmfuncao;
  std::string dsobservacao;
  std::string bocotacao;
};
using TitcontfornecedorList = persistence::TRecordList<TItContFornecedor>;

// The IQF classification of suppliers (no company or audit columns).
class Tclfornecedor : public persistence::TPersistentObject {
  ORVANE_RECORD(Tclfornecedor)
 public:
  std::int32_t cdclfornecedor = 0;
  std::string nmclfornecedor;
  std::string ltclassificacao;
  std::int32_t vlminimo = 0;
  // When a person changes the class on the supplier form, this maximum becomes the supplier's
  // score.
  std::int32_t vlmaximo = 0;
  std::string bocredenciado;
};

class TStfornecedor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStfornecedor)
 public:
  std::int32_t cdstfornecedor = 0;
  std::string nmstfornecedor;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarsaida;
  std::string bogerarentrada;
};

// Searches the statuses already in the list; neither function reads the database.
class TstfornecedorList : public persistence::TRecordList<TStfornecedor> {
 public:
  int indice(std::int32_t cdstfornecedor) const;
  std::int32_t nucor(std::int32_t cdstfornecedor) const;
};

// The supplier: one row of table fornecedor.
class TFornecedor : public TPessoa {
  ORVANE_RECORD(TFornecedor)
 public:
  // Needs 64 bits: a code can be made from the supplier's document, and the 14 digits of a CNPJ go
  // beyond a 32-bit integer.
  std::int64_t cdfornecedor = 0;
  std::int32_t cdstfornecedor = 0;
  // 0 means not classified, and CheckIQF refuses such a supplier.
  std::int32_t cdclfornecedor = 0;
  std::int32_t cdtpfornecedor = 0;
  std::int32_t cdrmatividade = 0;
  // Separate from the letter in tpregime: Obtertpregime reads this code, while AlPisF100 and
  // AlCofinsF100 read the letter.
  std::int32_t cdtpregime = 0;
  std::int32_t cdindiedest = 0;
  std::string cdtpfrete;
  std::int32_t cdbanco = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::string nmfornecedor;
  std::string nmcontato;
  std::string cdfornecedorantigo;
  std::string nufone1;
  std::string nufone2;
  std::string nufone3;
  std::string nufax;
  std::string nuddg1;
  std::string nuddg2;
  std::string nucep;
  std::string nucxpostal;
  std::string email;
  std::string homepage;
  std::string nuidentid;
  core::Date dtnascimento;
  std::string cdsexo;
  std::string cdestcivil;
  std::string nmmae;
  std::string nmpai;
  std::string nmconjuge;
  std::string nmnaturalidade;
  std::string nuagencia;
  std::string nucntcorrente;
  std::string nucntcontabil;
  std::int32_t nucodigohistoricopagto = 0;
  std::string nuplconta;
  std::string nucntcusto;
  std::string tpregime;
  std::string booptantesimples;
  std::string bocteseguradora;
  // "S" marks a supplier as critical for purchases, which CheckIQF requires before a rating.
  std::string bocritico;
  double nupontuacaoiqf = 0;
  core::Date dtvalidadecertificado;
  std::string boavaliacao;
  core::Date dtinicioavaliacao;
  core::Date dtdescredenciamento;
  std::string bonenviarpdf;
  std::string dsobservacao;
  core::Date dtcadastro;
  core::Date dtfundacao;

  // These lists and the two records after them are not in the column table of Meta(), so they are
  // not columns of the supplier row and have to be filled separately.
  TitfornecedoremailList itfornecedoremail;
  TitfornecedorcontaList itfornecedorconta;
  TitcontfornecedorList itcontfornecedor;
  Tclfornecedor clfornecedor;
  TStfornecedor stfornecedor;

  // Refuses an empty trade or company name, fills the status of new suppliers
  // and the registration date, then inserts (or returns the text with `boscript`).
  std::string Insert(bool boscript = false);
  // Throws a ValidationError when the supplier is not critical or has no classification.
  void CheckIQF() const;
  // The document digits; empty abroad (state 99).
  std::string CNPJCPF() const;
  // The CPF when one is stored, else the CNPJ, as stored.
  std::string GetDocumento() const;
  // The document without leading zeros, or the supplier code when there is no document.
  std::string codigoparticipante() const;
  bool fornecedordoBrasil() const;
  // The supplier of the session company with that document; 0 when none.
  static std::int64_t CodigoCNPJCPF(const std::string& atppessoa, const std::string& anucnpj,
                                    const std::string& anucpf);
  // The suppliers of the company with the same document, formatted or as digits.
  FiltroSql wherecnpjcpf() const;
  // Text of several lines with document, address and phone. The static variant below first loads
  // the supplier by its code.
  std::string hintRzsocial() const;
  static std::string hintRzsocialDireto(std::int64_t acdfornecedor);
  // The PIS and COFINS percentages by person type and regime; 0 when neither case applies.
  double AlPisF100() const;
  double AlCofinsF100() const;
  std::int32_t Obtertpregime() const;
};

class TfornecedorList : public persistence::TRecordList<TFornecedor> {
 public:
  int Indice(std::int64_t cdfornecedor) const;
  int Indice(std::int64_t cdempresa, std::int64_t cdfornecedor) const;
  // Asks about the loaded items: false does not mean that the supplier is missing from the
  // database.
  bool codigoexiste(std::int64_t cdfornecedor) const { return Indice(cdfornecedor) >= 0; }
  // The functions of this family return the position of the supplier, loading it when needed, or
  // -1 when it does not exist. Code 0 gives -1 without a read.
  int AdicionarSeNaoExistir(std::int64_t cdfornecedor);
  int AdicionarSeNaoExistir(std::int64_t cdempresa, std::int64_t cdfornecedor);
  int indiceCNPJ(const std::string& nucnpj) const;
  int indicecpf(const std::string& nucpf) const;
  int AdicionarSeNaoExistirCNPJ(const std::string& nucnpj);
  int AdicionarSeNaoExistircpf(const std::string& nucpf);
  int adicionarsenaoexistirzsocial(const std::string& rzsocial);
  std::int64_t CodigodoString(const std::string& valor, const std::string& coluna) const;
  std::string nmfornecedor(std::int64_t cdfornecedor) const;
  std::string nomedocodigo(std::int64_t cdfornecedor);
  std::string nomedocodigo(std::int64_t cdempresa, std::int64_t cdfornecedor);
  std::string nuplcontaFromCodigo(std::int64_t cdfornecedor) const;
  bool fornecedorsemuf(std::int64_t cdfornecedor);

 private:
  // Common body of the three searches by text: it looks in the list first and then in the
  // database.
  int adicionarPor(const char* coluna, const std::string& valor, std::string TFornecedor::*membro);
};

// Has to run before code that looks these records up in the registry.
void registerFornecedorRecords();

}  // namespace orvane::masterdata
