#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {

class TTpVeiculo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpVeiculo)
 public:
  std::int32_t cdtpveiculo = 0;
  std::string nmtpveiculo;
  std::string boplataforma;
  std::string bomarcha;
};

class TStVeiculo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStVeiculo)
 public:
  std::int32_t cdstveiculo = 0;
  std::string nmstveiculo;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
};

// A truck, tractor or trailer, with the rules the transport documents apply
// before a vehicle may appear on a document.
class TVeiculo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TVeiculo)
 public:
  std::int32_t cdveiculo = 0;
  std::int32_t cdtpveiculo = 0;
  std::int32_t cdstveiculo = 0;
  std::int32_t cdmarca = 0;
  std::int32_t cdmodelo = 0;
  std::int32_t cdmarcamarcha = 0;
  std::int32_t cdmodelomarcha = 0;
  std::int32_t cdcor = 0;
  std::int32_t cdcorplataforma = 0;
  std::int32_t cdcorlateral = 0;
  std::int32_t cdcortampa = 0;
  std::int32_t cdcormaial = 0;
  std::int32_t cdcorsuportel = 0;
  std::int32_t cdtpcombustivel = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::int64_t cdtransportadora = 0;
  std::string cdctetprodado;
  std::string cdctetpcarroceria;
  std::string cdctetpveiculo;
  std::int32_t cdctetpproprietario = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdcategcombveic = 0;
  std::string nutpcategoriaveiculo;
  std::string nuplaca;
  std::string nurntrc;
  std::string nurenavam;
  std::string nuchassi;
  std::string numotor;
  std::string nudcr;
  std::string dsmodelo;
  std::int32_t nuano = 0;
  std::int32_t nuanomodelo = 0;
  std::int32_t vlkm = 0;
  double nucilindradas = 0;
  double nuhp = 0;
  std::int32_t pstara = 0;
  std::int32_t pscapacidade = 0;
  std::int32_t pscapacidadem3 = 0;
  std::int32_t nueixos = 0;
  std::string dsmodeloplataforma;
  std::string nuserieplataforma;
  std::string cdniev;
  std::string numarcha;
  std::string nuseriemarcha;
  std::int32_t nuanomarcha = 0;
  std::string bonaoenviarproprietariomdfe;
  std::string dsobservacao;

  // Each refuses with core::ValidationError naming the plate.
  void check_uf_veiculo() const;
  void check_rntrc_tamanho() const;
  void check_ctetpveiculo() const;
  void check_tprodado() const;
  void Check_tpproprietario() const;
  void Check_ctetpveiculo_ctetprodado() const;
  // The checks of a CT-e freight line, in order.
  void ConsistirCTe() const;
  // The RNTRC text for the MDF-e emitter type; empty when acceptable.
  std::string ConsistirNURNTRC(std::int32_t acdmdfetpemitente) const;

  int getCTEtpveiculo() const;
  int gettprodado() const;
  int gettpproprietario() const;

  // "Marca <make>, Placa <plate>, Renavam <renavam>, " of a vehicle; empty when none.
  static std::string MarcaPlacaRenavam(std::int32_t cdveiculo);
  // "Placa <label>: <plate> UF: <state>"; empty without vehicle or plate.
  static std::string PlacaUf(std::int32_t cdveiculo, const std::string& label);
};

class TveiculoList : public persistence::TRecordList<TVeiculo> {
 public:
  int indice(std::int32_t cdveiculo) const;
  std::string NuPlaca(std::int32_t cdveiculo) const;
  // The code of the last vehicle with that plate; -1 when none.
  std::int32_t Codigo(const std::string& nuplaca) const;
};

void registerVeiculoRecords();

}  // namespace orvane::masterdata
