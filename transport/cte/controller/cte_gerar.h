#pragma once
// The filling of a CT-e component's document from a stored CT-e: identification,
// taker, issuer, parties, documents carried, cargo, road modal, insurance,
// values, taxes and the complement. Nothing is signed, validated or sent here.
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::dfe::cte {
class TZAZiCTe;
class Conhecimento;
}  // namespace orvane::dfe::cte

namespace orvane::transport {

class TCte;

class TCTEGerar {
 public:
  // Empties the component's list and fills one document from the CT-e `cdcte`;
  // every refusal is raised (a failed check of a party, after its own message,
  // stops the filling silently with core::Abort).
  static bool Gerar(dfe::cte::TZAZiCTe& ZAZiCTe, std::int32_t cdcte);

  TCTEGerar(dfe::cte::TZAZiCTe& ZAZiCTe, std::int32_t cdcte);
  ~TCTEGerar();
  TCTEGerar(const TCTEGerar&) = delete;
  TCTEGerar& operator=(const TCTEGerar&) = delete;

  void Preencher();

  // The numeric code of the key of a CT-e: the one stored with it, or eight
  // random digits drawn once and stored, so that the same CT-e always gets the
  // same key and no key can be told from the issuer's data.
  static std::int32_t CodigoNumerico(std::int32_t cdcte);
  // The check of a stored telephone: empty, or ten or more digits.
  static bool TelefoneValido(const std::string& fone);

 private:
  void ide();
  void tomador();
  void emitente();
  void partes();
  void documentos();
  void carga();
  void documentosAnteriores();
  void referencias();
  void rodoviario();
  void modeloOS();
  void autorizados();
  void seguro();
  void valores();
  void impostos();
  void complemento();
  void responsavelTecnico();

  dfe::cte::TZAZiCTe& fZAZiCTe;
  std::unique_ptr<TCte> fcte;
  dfe::cte::Conhecimento* fConhecimento = nullptr;
};

}  // namespace orvane::transport
