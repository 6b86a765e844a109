/*
 * Holds the records of block 0 as a tree and declares the block object that fills, reads and
 * writes them. TRegistro0001 is the root: it owns the lists of top-level records, and each
 * TRegistro0140 in it owns its own participants, units, items, natures and texts. Callers build
 * the tree through the New methods, parents before children, and the writing and reading go
 * through the hooks overridden from TZAZiSPED. The public counters are shared state beyond this
 * block, because block P looks at Registro0145Count when it decides whether it has anything to
 * write.
 */
#pragma once
// Block 0 of the EFD-Contribuições file: the header 0000, the accountant, the tax
// regime and, per establishment, the participants, units, items, natures and
// texts the document blocks point to; the chart of accounts, cost centres and
// revenue summary.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

// The enum fields have defaults, so a header the caller leaves alone still holds a definite choice
// in each of them, while the texts start empty and COD_MUN starts at 0.
struct TRegistro0000 {
  TZAZiVersaoLeiauteSPEDContribuicoes COD_VER = vlVersao320;
  TZAZiTipoEscrit TIPO_ESCRIT = tpEscrOriginal;
  TZAZiIndSitEsp IND_SIT_ESP = indNenhum;
  std::string NUM_REC_ANTERIOR;
  core::Date DT_INI, DT_FIN;
  std::string NOME, CNPJ, UF;
  int COD_MUN = 0;
  std::string SUFRAMA;
  TZAZiIndNatPJ IND_NAT_PJ = indNatPJSocEmpresariaGeral;
  TZAZiIndAtiv IND_ATIV = indAtivIndustrial;
};
struct TRegistro0035 {
  std::string COD_SCP, DESC_SCP, INF_COMP;
};
struct TRegistro0100 {
  std::string NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
  int COD_MUN = 0;
};
struct TRegistro0111 {
  core::Currency REC_BRU_NCUM_TRIB_MI, REC_BRU_NCUM_NT_MI, REC_BRU_NCUM_EXP, REC_BRU_CUM, REC_BRU_TOTAL;
};
// Registro0111 is held by value, so the revenue split exists even when nobody filled it, and its
// presence says nothing about whether it applies.
struct TRegistro0110 {
  TZAZiCodIncTrib COD_INC_TRIB = codEscrOpIncNaoCumulativo;
  TZAZiIndAproCred IND_APRO_CRED = indMetodoApropriacaoDireta;
  TZAZiCodTipoCont COD_TIPO_CONT = codIndTipoConExclAliqBasica;
  TZAZiIndRegCum IND_REG_CUM = codRegimeCaixa;
  TRegistro0111 Registro0111;
};
struct TRegistro0120 {
  std::string MES_DISPENSA, INF_COMP;
};
struct TRegistro0145 {
  std::string COD_INC_TRIB;
  core::Currency VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV;
  std::string INFO_COMPL;
};
struct TRegistro0150 {
  std::string COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
  int COD_MUN = 0;
  std::string SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
};
struct TRegistro0190 {
  std::string UNID, DESCR;
};
struct TRegistro0205 {
  std::string DESCR_ANT_ITEM;
  core::Date DT_INI, DT_FIM;
  std::string COD_ANT_ITEM;
};
struct TRegistro0206 {
  std::string COD_COMB;
};
struct TRegistro0208 {
  TZAZiIndCodIncidencia COD_TAB = codIndiTabNaoTem;
  std::string COD_GRU, MARCA_COM;
};
// The former descriptions and codes (0205) are a list because an item can have several, while 0206
// and 0208 are held by value, at most one of each per item. ALIQ_ICMS is optional so that a rate
// not given stays distinct from a rate of 0.
struct TRegistro0200 {
  std::string COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
  TZAZiTipoItem TIPO_ITEM = tiMercadoriaRevenda;
  std::string COD_NCM, EX_IPI, COD_GEN, COD_LST;
  std::optional<double> ALIQ_ICMS;
  TLista<TRegistro0205> Registro0205;
  TRegistro0206 Registro0206;
  TRegistro0208 Registro0208;
};
struct TRegistro0400 {
  std::string COD_NAT, DESCR_NAT;
};
struct TRegistro0450 {
  std::string COD_INF, TXT;
};
struct TRegistro0500 {
  core::Date DT_ALT;
  TZAZiNaturezaConta COD_NAT_CC = ncgAtivo;
  TZAZiIndCTA IND_CTA = indCTASintetica;
  std::string NIVEL, COD_CTA, NOME_CTA, COD_CTA_REF, CNPJ_EST;
};
struct TRegistro0600 {
  core::Date DT_ALT;
  std::string COD_CCUS, CCUS;
};
// Each block total starts at 0, but its NRB counterpart starts with no value, so "not informed"
// and "informed as 0" remain two different states. Assigning 0 to an NRB field therefore changes
// its state.
struct TRegistro0900 {
  double REC_TOTAL_BLOCO_A = 0;
  std::optional<double> REC_NRB_BLOCO_A;
  double REC_TOTAL_BLOCO_C = 0;
  std::optional<double> REC_NRB_BLOCO_C;
  double REC_TOTAL_BLOCO_D = 0;
  std::optional<double> REC_NRB_BLOCO_D;
  double REC_TOTAL_BLOCO_F = 0;
  std::optional<double> REC_NRB_BLOCO_F;
  double REC_TOTAL_BLOCO_I = 0;
  std::optional<double> REC_NRB_BLOCO_I;
  double REC_TOTAL_BLOCO_1 = 0;
  std::optional<double> REC_NRB_BLOCO_1;
  double REC_TOTAL_PERIODO = 0;
  std::optional<double> REC_TOTAL_NRB_PERIODO;
};

// The lookups of this and the following list types give only a yes or no: they are const and
// return neither the record nor its position.
class TRegistro0150List : public TLista<TRegistro0150> {
 public:
  // By CNPJ for a 14-character key, by CPF for 11, else by participant code.
  bool LocalizaRegistro(std::string_view Value) const;
};
class TRegistro0190List : public TLista<TRegistro0190> {
 public:
  bool LocalizaRegistro(std::string_view pUNID) const;
};
class TRegistro0200List : public TLista<TRegistro0200> {
 public:
  bool LocalizaRegistro(std::string_view pCOD_ITEM) const;
};
class TRegistro0400List : public TLista<TRegistro0400> {
 public:
  bool LocalizaRegistro(std::string_view pCOD_NAT) const;
};
class TRegistro0500List : public TLista<TRegistro0500> {
 public:
  bool LocalizaRegistro(std::string_view ACOD_CTA) const;
};

// One establishment with the tables that belong to it. Registro0145 is held by value and so exists
// for every establishment; whether one was announced has to be taken from Registro0145Count, as
// block P does, and not from this member.
struct TRegistro0140 {
  std::string COD_EST, NOME, CNPJ, UF, IE;
  int COD_MUN = 0;
  std::string IM, SUFRAMA;
  TRegistro0145 Registro0145;
  TRegistro0150List Registro0150;
  TRegistro0190List Registro0190;
  TRegistro0200List Registro0200;
  TRegistro0400List Registro0400;
  TLista<TRegistro0450> Registro0450;
};

// Root of the tree; destroying it destroys the records below it, so references taken from its
// lists must not outlive it.
struct TRegistro0001 : TOpenBlocos {
  TLista<TRegistro0035> Registro0035;
  TLista<TRegistro0100> Registro0100;
  TRegistro0110 Registro0110;
  TLista<TRegistro0120> Registro0120;
  TLista<TRegistro0140> Registro0140;
  TRegistro0500List Registro0500;
  TLista<TRegistro0600> Registro0600;
  // Null until something creates it, so test the pointer before reading it. Being a unique_ptr, it
  // also makes the whole TRegistro0001 impossible to copy.
  std::unique_ptr<TRegistro0900> Registro0900;  // created on demand
};
struct TRegistro0990 {
  int QTD_LIN_0 = 0;
};

// Whether a municipality code is known (the IBGE codes and 9999999).
using TMunicipioValido = std::function<bool(int codigo)>;

class TBloco_0 : public TZAZiSPED {
 public:
  TBloco_0();

  // These accessors dereference the owning pointers without a test, so both pointers must be set
  // for as long as the block is in use.
  TRegistro0000& Registro0000() { return *r0000_; }
  TRegistro0001& Registro0001() { return *r0001_; }
  TRegistro0990& Registro0990() { return r0990_; }
  // The municipality check of 0000 and 0100; unset, every code passes.
  TMunicipioValido MunicipioValido;

  // 0000, 0001, 0110 and 0111 exist once per file, so their New methods hand back the existing
  // object without clearing it: a second call still shows the values set after the first. The
  // list-based ones call New() on their list instead.
  TRegistro0000& Registro0000New() { return *r0000_; }
  TRegistro0001& Registro0001New() { return *r0001_; }
  TRegistro0035& Registro0035New() { return r0001_->Registro0035.New(); }
  TRegistro0100& Registro0100New() { return r0001_->Registro0100.New(); }
  TRegistro0110& Registro0110New() { return r0001_->Registro0110; }
  TRegistro0111& Registro0111New() { return r0001_->Registro0110.Registro0111; }
  TRegistro0120& Registro0120New() { return r0001_->Registro0120.New(); }
  TRegistro0140& Registro0140New() { return r0001_->Registro0140.New(); }
  TRegistro0145& Registro0145New();
  TRegistro0150& Registro0150New();
  TRegistro0190& Registro0190New();
  TRegistro0200& Registro0200New();
  TRegistro0205& Registro0205New();
  TRegistro0206& Registro0206New();
  TRegistro0208& Registro0208New();
  TRegistro0400& Registro0400New();
  TRegistro0450& Registro0450New();
  TRegistro0500& Registro0500New() { return r0001_->Registro0500.New(); }
  TRegistro0600& Registro0600New() { return r0001_->Registro0600.New(); }
  TRegistro0900& Registro0900New();

  void WriteRegistro0000();
  void WriteRegistro0001();
  void WriteRegistro0990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  // From here the generic hooks of the base class are mapped to the numbered methods, so code that
  // handles blocks through TZAZiSPED can open, close and count this one without knowing its
  // register names.
  TOpenBlocos& Abertura() override { return *r0001_; }
  int QtdLinhas() const override { return r0990_.QTD_LIN_0; }
  void EscreverAbertura() override { WriteRegistro0001(); }
  void EscreverFechamento() override { WriteRegistro0990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "0001"; }
  std::string CodigoFechamento() const override { return "0990"; }

  // One counter per register type below 0001. Block P reads Registro0145Count while writing P001,
  // so that count must already be in place by then; if it is still 0, block P goes out as empty.
  int Registro0035Count = 0, Registro0100Count = 0, Registro0110Count = 0, Registro0111Count = 0,
      Registro0120Count = 0, Registro0140Count = 0, Registro0145Count = 0, Registro0150Count = 0,
      Registro0190Count = 0, Registro0200Count = 0, Registro0205Count = 0, Registro0206Count = 0,
      Registro0208Count = 0, Registro0400Count = 0, Registro0450Count = 0, Registro0500Count = 0,
      Registro0600Count = 0, Registro0900Count = 0;

 private:
  TRegistro0140& ultimo0140(const char* filho);
  TRegistro0200& ultimo0200();
  void write0140(const TRegistro0140& r);
  // An empty std::function converts to false, so the first test lets any code pass and also
  // prevents the call, which would throw std::bad_function_call.
  bool municipio(int codigo) const { return !MunicipioValido || MunicipioValido(codigo); }

  // The header and the tree are on the heap and can be replaced as a whole, whereas the line
  // counter is a plain member.
  std::unique_ptr<TRegistro0000> r0000_;
  std::unique_ptr<TRegistro0001> r0001_;
  TRegistro0990 r0990_;
};

}  // namespace orvane::sped::contribuicoes
