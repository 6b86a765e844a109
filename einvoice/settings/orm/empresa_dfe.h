#pragma once
// The company's settings rows of the electronic documents that this subsystem
// owns, one row per company keyed by cdempresa: NF-e and NFC-e (empresanfe,
// NFCom uses the same row), printing (empresadanfe), CT-e, MDF-e, NFS-e and
// cargo-insurance endorsement; and the installation's NFS-e city rows. Flags are "S"/"N"; the NFC-e security code and
// its identifier, the passwords and the providers' secret phrase are secret
// columns (stored protected, never shown in clear).
#include <cstdint>
#include <string>

#include "session/company/orm/segredo.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::einvoice {

class TEmpresaNFE : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaNFE)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdversaodfnfe = 0;
  std::int32_t cdformaemissaonfe = 0;
  std::int32_t cdformaemissaonfce = 0;
  std::int32_t cdnfeforcargerartagrejeicao938 = 0;
  std::string bosalvar, bopastamensal, boaddliteral, boemissaopathnfe, bosalvarpathevento, bosepararporcnpj,
      bosepararpormodelo;
  std::string dspathinu, dspathdpec, dspathnfe, dspathevento, dspathschemas, dspathsalvar;
  std::string boexibirtottribitem;
  masterdata::TSegredo dsidtoken, dstoken;
  std::string boatualizarxml, boexibirerroschema, boretiraacentos, dsformatoalerta, dscontingencia, bosalvarnfe;
  std::string bounidade2tributavel;
  double qtmargemesquerda = 0, qtmargemdireita = 0, qtmargeminferior = 0, qtmargemsuperior = 0;
};

class TEmpresaDanfe : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaDanfe)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdtpimpressaodanfe = 0;
  std::string dspathlogomarca, dspathdanfe, dspathdanfenfce;
  std::int32_t cdtpimpressaodamfe = 0;  // kept, not used: the MDF-e row has its own
};

class TEmpresaCTE : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaCTE)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdformaemissaocte = 0;
  std::int32_t cdversaodfcte = 0;
  std::string bosalvar, bopastamensal, boaddliteral, boemissaopathcte, bosepararporcnpj, bosepararpormodelo;
  std::string dspathinu, dspathcte, dspathevento, dspathschemas, dspathsalvar;
  std::string boexibirerroschema, boretiraacentos, dsformatoalerta, bosalvarcte;
  std::int32_t cddacte = 0;  // 0 portrait, 1 landscape
  std::string dspathcancelar;
  double qtmargemesquerda = 0, qtmargemdireita = 0, qtmargeminferior = 0, qtmargemsuperior = 0;
};

class TEmpresaMDFE : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaMDFE)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdformaemissaomdfe = 0;
  std::int32_t cdversaodfmdfe = 0;
  std::int32_t cdtpimpressaodamfe = 0;
  std::string bosalvar, bopastamensal, boaddliteral, boemissaopathmdfe, bosepararporcnpj;
  std::string dspathmdfe, dspathevento, dspathschemas, dspathsalvar;
  std::string boexibirerroschema, boretiraacentos, dsformatoalerta, bosalvarmdfe;
  double qtmargemesquerda = 0, qtmargemdireita = 0, qtmargeminferior = 0, qtmargemsuperior = 0;
};

class TEmpresaNFSE : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaNFSE)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdformaemissaonfe = 0;
  std::string nmprefeitura, logomarcaprefeitura, userweb;
  masterdata::TSegredo senhaweb, webfrasesecr;
  std::string bosalvarenvioresposta, boadicionarliteral, boemissaopathnfse, bosepararpormes, bosepararporcnpj;
  std::string pathger, pathschemas, bonomelongonfse, pathcan, pathsalvar, boarquivosalvar, bogeralsalvar;
  std::string pathprestlogo, pathpdf, boretiraracento, dsformatoalerta, nucnpjprefeitura, boexibirerroschema;
  std::string bomontarpathschema, boconsultaaposcancelar, boconsultaloteaposenvio, patharquivodanfse;
  // The access and authorisation keys of the municipal web service.
  masterdata::TSegredo webchaveacesso, webchaveautoriz;
};

// The installation's row of the NFS-e city table for one municipality (the program's
// table ships every city on the national standard): its provider family, version,
// reception addresses and namespaces of production and of the test environment, and
// its switches. Edited on the NFS-e page for the company's municipality.
class TNFSeCidade : public persistence::TPersistentObject {
  ORVANE_RECORD(TNFSeCidade)
 public:
  std::int32_t cdmunicipio = 0;
  std::string nmprovedor, dsversao, dsurlproducao, dsurlhomologacao, dsnamespaceproducao, dsnamespacehomologacao,
      dsparams;
};

class TEmpresaAverbacao : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaAverbacao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdtpdocumentoaverbacao = 0;
  std::int32_t cdformaemissaoane = 0;
  std::int32_t cdseguradoraaverbacao = 0;
  std::string nmusuarioatm;
  masterdata::TSegredo dssenhaatm;
  std::string nucodigoatm, boretiraacentos, dsformatoalerta, bosalvar, dspathschemas, dspathsalvar, dspathane;
  std::string bopastamensal, boaddliteral, boemissaopathane, bosepararporcnpj, bosepararpormodelo, boatualizarxml;
  std::string boexibirerroschema, bosalvarenvioresposta;
};

// Registers the records of the electronic-invoice subsystem.
void registerEinvoiceRecords();

}  // namespace orvane::einvoice
