#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::receipts {

// An entry type ("Tipo Compra"): which taxes a goods receipt of the type
// calculates, which withholdings apply, the CFOPs its items take in and out of
// the company's state, whether it makes payables, which item columns the
// receipt's form shows and which documents its items link to. Flags hold "S"
// or "N".
class TTpEntrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpEntrada)
 public:
  std::int32_t cdtpentrada = 0;
  std::int32_t cdcondpagto = 0, cdtpag = 0, cdtpcobranca = 0, cdproduto = 0, cdcntcusto = 0, cdplconta = 0, cdcfopduf = 0, cdcfopdufsubtrib = 0, cdcfopfuf = 0, cdcfopfufsubtrib = 0;
  std::string nmtpentrada, nmreduzido, tpforncliente, nudocfiscalicms, nucntcusto, nuplconta, cdtpfrete;
  std::string boicms, boicmssubst, boipi, bopis, bocofins, boibscbs;
  std::string boipibcicms, bofrete, boretencaopis, boretencaocofins, boretencaocontribsocial, boretencaoinss;
  std::string boretencaoirrf, boretencaoiss, bopisret, bocofinsret, boautpagto, bodtprrogacaosegunda;
  std::string bodshistoriconf, bocntcusto, boplconta, bodevolucao, boordcompra, boordproducao;
  std::string boorcamento, boorcamentoobrigatorio, bosaida, bomarkup, bolote, bokm;
  std::string bofuncionario, bonaturezafrete, boinfadicional, boinfadicionaldevolucao, boexibiralpis, boexibirnustpis;
  std::string boexibirvlpis, boexibirrecuperapis, boexibiralcofins, boexibirnustcofins, boexibirvlcofins, boexibirrecuperacofins;
  std::string boexibirbccalculocredito, boexibirsticms, boexibirrecuperaicms, boexibirstipi, boexibirrecuperaipi, boexibirdesconto;
  std::string boexibircdorigem, bocalcedtrib, bodescricaoitens, bodigitado;

  // Every rule the type breaks, one line each under "Inconsistência no
  // cadastro do tipo de compra: ", as one core::ValidationError.
  void Consistir() const;
  // None of IPI, ICMS, ICMS-ST, ISS withholding, PIS and COFINS is calculated.
  bool NaoTemImposto() const;
  bool NaoTemImposto2() const { return NaoTemImposto(); }
  // The type's CFOP for an incoming document whose issuer used `cfop` with the
  // ICMS situation `nusticms`, the issuer being in state `sguf`; the company's
  // state is `sgufEmpresa`. 0 for an issuer CFOP not beginning with 5 or 6.
  std::int32_t ObterCFOP(const std::string& cfop, const std::string& nusticms, const std::string& sguf,
                         const std::string& sgufEmpresa) const;
  // The type's CFOP by ICMS situation and the partner's state `cduf` (the
  // company's is `cdufEmpresa`); 0 without situation or state, or for a
  // situation not listed.
  std::int32_t getcdcfop(const std::string& nusticms, std::int32_t cduf, std::int32_t cdufEmpresa) const;
  bool VerificarPreenchimentoOrcamento() const { return boorcamento == "S" && boorcamentoobrigatorio == "S"; }
  bool IsPreencherCntcusto() const { return bocntcusto == "S" && !nucntcusto.empty(); }
  bool IsPreencherPlConta() const { return boplconta == "S" && !nuplconta.empty(); }
  bool ISPreencherTpag() const { return boautpagto == "S" && cdtpag != 0; }
};

// The company's entry types.
class TtpentradaList : public persistence::TRecordList<TTpEntrada> {
 public:
  using persistence::TRecordList<TTpEntrada>::Ler;
  // `sqlwhere` for the table (the session company's rows) and `sqlorderby`;
  // with `boselect` a whole SELECT run as it is.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The company's rows whose `cdfield` holds `codigo` (bound).
  bool Ler(const std::string& cdfield, std::int64_t codigo);
  int Indice(std::int32_t acodigo) const;
  // The position of the type, loaded by key when it is not listed; -1 when no
  // row holds the code.
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  TTpEntrada* AdicionarSeNaoExistirObjeto(std::int32_t acodigo);
  // The first listed type one of whose four CFOPs is `acdcfop`; 1 when none.
  std::int32_t cdtpentradafromcfop(std::int32_t acdcfop) const;
};

}  // namespace orvane::receipts
