#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::masterdata {

// A fiscal code of operations (CFOP) with its default tax situations and the
// switches that tell the other modules how to treat an item of that operation.
class TCFOP : public persistence::TPersistentObject {
  ORVANE_RECORD(TCFOP)
 public:
  std::int32_t cdcfop = 0;
  std::string nusticms;
  std::string nustipi;
  std::string nustpis;
  std::string nustcofins;
  std::string nudocfiscalicms;
  std::int32_t cdcfopdevolucao = 0;
  std::string cdbccalculocredito;
  std::string nusticmssimples;
  std::string nustcofinssimples;
  std::string nustipisimples;
  std::string nustpissimples;
  std::string cdtpitem;
  std::string nmcfop;
  std::string bogerafinanceiro;
  std::string bodiferencialaliquota;
  std::string dscfop;
  std::string bolivroproducao;
  std::string bocte;
  std::string dsmensagem;
  std::string botributadaciapi;
  std::string bosaidaciapi;
  std::string boestoqueterceiro;
  std::string boicmssubtrib;
  std::string boativar;
  std::string boexibirtributos;
  std::string bocalcularibpt;
  std::string bodevolucao;
  std::string boaceitaicmssubtrib;
  std::string bopedido;
  std::string boufdiferente;
  std::string bocompra;
  std::string bodifal;
  std::int32_t cdnfefinalidade = 0;
  double alicms = 0;
  std::string boicmsdestino;
  std::string boicmstomadorfora;
  std::string boicmstomadordentro;
  double alicmsncontribuinte = 0;
  std::string boicmsoutra;
  std::string boestoque;
  std::string boretorno;
  std::string boicmsvltotal;
  std::string bocustomedio;
  std::string boicmsaproveitamento;

  // "E" for the codes 1000 to 3999, "S" for 5000 to 7999, empty otherwise.
  static std::string tpentsai(std::int32_t codigo);
  std::string tpentsai() const { return tpentsai(cdcfop); }
};

// The CFOP table held by the session. Only AdicionarSeNaoExistir (and Nome,
// Descricao and tpentsai, which use it) read a code the list lacks from the table.
class TcfopList : public persistence::TRecordList<TCFOP> {
 public:
  int indice(std::int32_t codigo) const;
  int AdicionarSeNaoExistir(std::int32_t codigo);
  std::string Nome(std::int32_t codigo);
  std::string Descricao(std::int32_t codigo);
  std::string tpentsai(std::int32_t codigo);
  std::string dsmensagem(std::int32_t codigo) const;
  std::string bogerafinanceiro(std::int32_t codigo) const;
  std::string nusticms(std::int32_t codigo) const;
  std::string nusticmssimples(std::int32_t codigo) const;
  std::int32_t cdnfefinalidade(std::int32_t codigo) const;
  bool boaceitaicmssubtrib(std::int32_t codigo) const;
  bool bocte(std::int32_t codigo) const;
  bool bocustomedio(std::int32_t codigo) const;
  bool bodevolucao(std::int32_t codigo) const;
  bool bodifal(std::int32_t codigo) const;
  bool bopedido(std::int32_t codigo) const;
  bool boestoque(std::int32_t codigo) const;
  bool boicmsaproveitamento(std::int32_t codigo) const;
  bool boicmsoutra(std::int32_t codigo) const;
  bool boicmssubtrib(std::int32_t codigo) const;
  bool boicmsvltotal(std::int32_t codigo) const;
  bool boretorno(std::int32_t codigo) const;
  bool botributadaciapi(std::int32_t codigo) const;
  bool boufdiferente(std::int32_t codigo) const;
  bool bocalcularibpt(std::int32_t codigo) const;
  bool bosaidaciapi(std::int32_t codigo) const;
  bool boicmssubtrib_Ou_boaceitaicmssubtrib(std::int32_t codigo) const;

 private:
  bool flag(std::int32_t codigo, std::string TCFOP::*member) const;
  const TCFOP* find(std::int32_t codigo) const;
};

// The IPI legal-framework code of a CFOP and IPI situation.
class TCFOPSTIPI : public persistence::TPersistentObject {
  ORVANE_RECORD(TCFOPSTIPI)
 public:
  std::int32_t cdcfop = 0;
  std::string nustipi;
  std::string cdenquadramento;
};

// Filled pair by pair on demand; pairs the table lacks are not kept.
class TcfopstipiList : public persistence::TRecordList<TCFOPSTIPI> {
 public:
  std::string cdenquadramento(std::int32_t acdcfop, const std::string& anustipi);
};

}  // namespace orvane::masterdata
