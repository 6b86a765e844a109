#pragma once
#include <cstddef>
#include <string_view>

#include "dfe/nfse/codes/municipios.h"

// The constant tables made at build time from the CSV files of dfe/nfse/data
// (data/embed_tables.cmake). Internal to the code conversions.
namespace orvane::dfe::nfse::dados {

struct Pais {
  int codigo;
  std::string_view nome;
  std::string_view sigla;
  std::string_view observacao;
};
struct CodigoPais {
  std::string_view sigla;
  int codigo;
  int iso;
};
struct Moeda {
  int codigo;
  std::string_view alfa;
  std::string_view pais;
  int iso;
  std::string_view alfaIso;
  std::string_view paisAcentos;
};

// Ascending IBGE code, and the same rows in ascending TOM code.
extern const MunicipioTOM municipiosPorIBGE[];
extern const MunicipioTOM municipiosPorTOM[];
extern const std::size_t quantidadeMunicipios;
// In file order (ascending BACEN code for the two country tables).
extern const Pais paises[];
extern const std::size_t quantidadePaises;
extern const CodigoPais codigosPaises[];
extern const std::size_t quantidadeCodigosPaises;
extern const Moeda moedas[];
extern const std::size_t quantidadeMoedas;

}  // namespace orvane::dfe::nfse::dados
