#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::transport {

// The rows of one detail table of a manifest with the operations they share:
// read by the manifest's code, copy under another manifest (a row keyed by a
// single generated code takes a new one; a composite key keeps its other
// parts), and the deletes added to a statement list (run at once unless
// `boscript`).
template <class T>
class TDetalheMdfeList : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  bool Ler(std::int64_t cdmdfe) { return this->LerMestre("cdmdfe", cdmdfe); }
  void Copiar(std::int32_t acdmdfe, const TDetalheMdfeList<T>& origem);
  void Cancelar(persistence::TCmdSQLList& sql, bool boscript);
};

// A seal of a transport or cargo unit.
class TMDFELacunidTranspcte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFELacunidTranspcte)
 public:
  std::int32_t cdmdfelacunidtranspcte = 0;
  std::string nlacre;
  std::int32_t cdmdfeinfunidtranspcte = 0;
};
class TmdfelacunidtranspcteList : public TDetalheMdfeList<TMDFELacunidTranspcte> {};

class TMDFELacUnidCargaCte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFELacUnidCargaCte)
 public:
  std::int32_t cdmdfelacunidcargacte = 0;
  std::string nlacre;
  std::int32_t cdinfunidcargacte = 0;
};
class TMDFELacUnidCargaCteList : public TDetalheMdfeList<TMDFELacUnidCargaCte> {};

// A cargo unit inside a transport unit, with its seals.
class TMDFEInfunidcargacte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEInfunidcargacte)
 public:
  std::int32_t cdinfunidcargacte = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t cdcte = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdtpunidcarga = 0;
  std::int32_t cdmdfeinfunidtranspcte = 0;
  std::string idunidcarga;
  double qtdRat = 0;
  TMDFELacUnidCargaCteList mdfelacunidcargacte;
};
class TmdfeinfunidcargacteList : public TDetalheMdfeList<TMDFEInfunidcargacte> {};

// A transport unit of a CT-e of the manifest, with its cargo units and seals.
class TMDFEInfunidtranspcte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEInfunidtranspcte)
 public:
  std::int32_t cdmdfeinfunidtranspcte = 0;
  std::int32_t cdtpunidtransp = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t cdcte = 0;
  std::string idunidtransp;
  TmdfeinfunidcargacteList mdfeInfunidcargacte;
  TmdfelacunidtranspcteList mdfeLacunidTranspcte;
};
class TmdfeinfunidtranspcteList : public TDetalheMdfeList<TMDFEInfunidtranspcte> {};

// A CT-e unloaded in a municipality. The table keeps its own row code
// `cdmdfecte` beside the manifest, municipality and CT-e (unique together).
class TMDFECTE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFECTE)
 public:
  std::int32_t cdmdfecte = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdcte = 0;
  std::int32_t numdfe = 0;
  std::string nuchavecte;
  std::int32_t nucte = 0;
  core::Currency vlcarga;
  double qtcarga = 0;
  std::string indreentrega;
  TmdfeinfunidtranspcteList mdfeinfunidtranspcte;
};
class TmdfecteList : public TDetalheMdfeList<TMDFECTE> {
 public:
  core::Currency vlcarga() const;
  double qtcarga() const;
};

// An NF-e unloaded in a municipality.
class TMDFENFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFENFE)
 public:
  std::int32_t cdmdfenfe = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdsaida = 0;
  std::int32_t nusaida = 0;
  std::string nuchavenfe;
  std::string indreentrega;
  core::Currency vlcarga;
  double qtcarga = 0;
};
class TmdfenfeList : public TDetalheMdfeList<TMDFENFE> {
 public:
  core::Currency vlcarga() const;
  double qtcarga() const;
};

class TMDFECarregamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFECarregamento)
 public:
  std::int32_t cdmdfe = 0;
  std::int32_t cdmunicipio = 0;
};
class TmdfecarregamentoList : public TDetalheMdfeList<TMDFECarregamento> {};

// An unloading municipality with the CT-e and NF-e unloaded there.
class TMDFEDescarregamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEDescarregamento)
 public:
  std::int32_t cdmdfe = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t qtcte = 0;
  std::int32_t qtnfe = 0;
  core::Currency vlcarga;
  double qtcarga = 0;
  TmdfecteList mdfecte;
  TmdfenfeList mdfenfe;

  // The CT-e and NF-e rows of this municipality.
  void LerDocumentos();
};
class TmdfedescarregamentoList : public TDetalheMdfeList<TMDFEDescarregamento> {
 public:
  using TDetalheMdfeList::Ler;
  // The municipalities of the manifest; with `abotudo` each with its CT-e and NF-e.
  bool Ler(std::int64_t codigo, bool abotudo);
  // The municipalities of `ds`, each with the CT-e rows of `dscte` and the NF-e
  // rows of `dsnfe` whose municipality is its own.
  bool Ler(platform::db::Dataset& ds, platform::db::Dataset& dscte, platform::db::Dataset& dsnfe);
  // Each municipality with its CT-e and NF-e rows under the new manifest.
  void Copiar(std::int32_t acdmdfe, const TmdfedescarregamentoList& origem);
  // The deletes of each municipality's CT-e rows, NF-e rows and of the municipality.
  void Cancelar(persistence::TCmdSQLList& sql, bool boscript);
  std::int32_t qtcte() const;
  std::int32_t qtnfe() const;
  core::Currency vlcarga() const;
  double qtcarga() const;
};

class TMDFEUFPercurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEUFPercurso)
 public:
  std::int32_t cdmdfeufpercurso = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t cduf = 0;
};
class TmdfeufpercursoList : public TDetalheMdfeList<TMDFEUFPercurso> {};

class TMDFEMunicipioPercurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEMunicipioPercurso)
 public:
  std::int32_t cdmdfe = 0;
  std::int32_t cdmunicipio = 0;
};
class TMDFEMunicipioPercursoList : public TDetalheMdfeList<TMDFEMunicipioPercurso> {};

// A trailer pulled by the traction vehicle.
class TMDFEveiculo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEveiculo)
 public:
  std::int32_t cdmdfe = 0;
  std::int32_t cdveiculo = 0;
};
class TmdfeveiculoList : public TDetalheMdfeList<TMDFEveiculo> {};

// A driver: a carrier record of a natural person.
class TMDFETransportadora : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFETransportadora)
 public:
  std::int32_t cdmdfe = 0;
  std::int64_t cdtransportadora = 0;
};
class TmdfetransportadoraList : public TDetalheMdfeList<TMDFETransportadora> {};

class TMDFELacre : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFELacre)
 public:
  std::int32_t cdmdfelacre = 0;
  std::int32_t cdmdfe = 0;
  std::string nulacre;
};
class TmdfelacreList : public TDetalheMdfeList<TMDFELacre> {};

// A toll voucher: its supplier, who pays it, its kind, number and value.
class TMDFEPedagio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEPedagio)
 public:
  std::int32_t cdmdfepedagio = 0;
  std::int32_t cdmdfe = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdresponsavel = 0;
  std::int32_t cdtpvaleped = 0;
  std::string nucomprovante;
  core::Currency vvaleped;
};
class TmdfepedagioList : public TDetalheMdfeList<TMDFEPedagio> {
 public:
  core::Currency vvaleped() const;
};

class TMDFEAutXML : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEAutXML)
 public:
  std::int32_t cdmdfeautxml = 0;
  std::int32_t cdmdfe = 0;
  std::string nucnpjcpf;
  std::string bomanual;
};
class TmdfeautxmlList : public TDetalheMdfeList<TMDFEAutXML> {};

class TMDFEAverbacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMDFEAverbacao)
 public:
  std::int32_t cdmdfeaverbacao = 0;
  std::int32_t cdmdfe = 0;
  std::string naver;
};
class TmdfeaverbacaoList : public TDetalheMdfeList<TMDFEAverbacao> {};

// A component of the freight contract's payment.
class TMdfeComp : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMdfeComp)
 public:
  std::int32_t cdmdfecomp = 0;
  std::int32_t cdmdfeinfpag = 0;
  std::int32_t cdmdfetpcomp = 0;
  std::int32_t cdmdfe = 0;
  core::Currency vcomp;
  std::string xcomp;
};
class TmdfecompList : public TDetalheMdfeList<TMdfeComp> {
 public:
  // Whether a component's value is exactly the advance.
  bool existevalordoadiantamento(core::Currency vadiantamento) const;
};

// An instalment of the freight contract.
class TMdfeinfprazo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMdfeinfprazo)
 public:
  std::int32_t cdmdfeinfprazo = 0;
  std::int32_t cdmdfeinfpag = 0;
  std::int32_t cdmdfe = 0;
  std::int32_t nparcela = 0;
  core::Date dvenc;
  core::Currency vparcela;
};
class TmdfeinfprazoList : public TDetalheMdfeList<TMdfeinfprazo> {
 public:
  core::Currency vparcela() const;
};

void registerMdfeDetalheRecords();

}  // namespace orvane::transport
