#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/dataset.h"

namespace orvane::masterdata {

// Installation settings of the registry lookup (scope "machine", key
// "Software/Orvane/Instalacao"): the registry service's base address, empty
// meaning "not configured", and an optional bundle of trusted root
// certificates (empty: the system's trust store).
inline constexpr std::string_view kSettingConsultaCNPJEndereco = "ConsultaCNPJEndereco";
inline constexpr std::string_view kSettingConsultaCNPJCertificados = "ConsultaCNPJCertificados";

// One answer of the public CNPJ registry.
struct TPessoaCNPJ {
  std::string rzsocial;
  std::string nmfantasia;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucep;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::string nufone1;
  std::string nufone2;
  std::int32_t cdpais = 0;

  std::string Getnufone1() const { return TratarFone(nufone1); }
  std::string Getnufone2() const { return TratarFone(nufone2); }
  // Ten characters ddnnnnnnnn become "(dd)nnnn-nnnn"; any other length gives an empty text.
  static std::string TratarFone(std::string_view anufone);
};

// The lookup of a company in the public CNPJ registry and the copy of its
// answer into a form's dataset or a stored person record.
class TConsultaCNPJ {
 public:
  // Queries the registry for the CNPJ's letters and digits and fills `apessoa`;
  // the HTTP status of the answer, 0 when none arrived or it could not be read
  // (the person is told so). Only 200 means success.
  static int ConsultarCNPJ(const std::string& anucnpj, TPessoaCNPJ& apessoa);
  // Writes the answer into the dataset (the form's row); true when written.
  static bool ConsistirCNPJ(platform::db::Dataset& ds, const std::string& anucnpj = {});
  // Refresh a stored record from the registry and save it; true when saved.
  static bool AtualizarCNPJCliente(std::int64_t acdcliente);
  static bool AtualizarCNPJFornecedor(std::int64_t acdfornecedor);
  static bool AtualizarCNPJTransportadora(std::int64_t acdtransportadora);
  static bool AtualizarCNPJRepresentante(std::int64_t acdrepresentante);
};

// Upper-cased, without accents, "|" and apostrophes, without leading blanks:
// the form in which text from the registry is stored.
std::string LimparTextoPublico(std::string_view texto);

}  // namespace orvane::masterdata
