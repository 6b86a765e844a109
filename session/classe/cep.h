#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::app {

// Installation settings (scope "machine", key "Software/Orvane/Instalacao") with the
// addresses of the two postal-code services; empty = not configured. A request is
// the address followed by the eight digits of the code and, for ViaCEP, "/json/":
// "https://viacep.com.br/ws/" and "https://opencep.com/v1/" name the public services.
inline constexpr std::string_view kSettingCepViaCep = "CepViaCepEndereco";
inline constexpr std::string_view kSettingCepOpenCep = "CepOpenCepEndereco";

// An address found by its postal code.
class TCepEndereco {
 public:
  std::string nucep;
  std::string dsendereco;     // street, with its type
  std::string dscomplemento;
  std::string nmbairro;
  std::string nmmunicipio;
  std::string cdmunicipio;    // IBGE municipality code
  std::string sguf;
  std::string cduf;           // IBGE state code

  // The lines the information box shows, separated by carriage returns.
  std::string Texto() const;
  // Shows them to the person.
  void ToString(core::Interaction& person) const;
};

// The address of a postal code from the public services, ViaCEP first, then
// OpenCEP, each only when its address is configured. An unknown code is reported
// once per service ("Cep ... não encontrado."), any other failure with its own
// message; the next service is then tried.
class TCep {
 public:
  // The services of the installation settings; messages go to the session's person.
  TCep();
  TCep(std::string viaCepAddress, std::string openCepAddress, core::Interaction& person,
       platform::net::HttpSettings http = {});
  ~TCep();
  TCep(const TCep&) = delete;
  TCep& operator=(const TCep&) = delete;

  TCepEndereco& cependereco() { return fcependereco; }
  const TCepEndereco& cependereco() const { return fcependereco; }

  // Looks up cependereco().nucep and fills the address; true when found.
  bool BuscarCep();
  bool encontrou() const { return fboencontrou; }

  // The first nine characters (the form 00000-000).
  static std::string FormatarCep(std::string_view nucep);
  // The IBGE code of a state abbreviation ("SP" gives "35"); empty when unknown.
  static std::string CodigoUF(std::string_view sguf);

 private:
  struct Service {
    std::string name;
    std::string address;
  };
  bool search(const Service& service, const std::string& digits);

  std::vector<Service> services_;
  core::Interaction* person_;
  std::unique_ptr<platform::net::HttpClient> http_;
  TCepEndereco fcependereco;
  bool fboencontrou = false;
};

}  // namespace orvane::app
