#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "session/company/orm/segredo.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

// The company's settings records (one row per company, keyed by cdempresa) and
// its per-company lists of authorised XML readers and taxpayer classifications.
namespace orvane::masterdata {

// The company's digital certificate.
class TEmpresaCertificado : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaCertificado)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdcomputador = 0;
  TSegredo dssenha;
  std::string dscaminho;
  std::string nuserie;
  std::string nuserie2;
  std::int32_t ssllib = 0;
  std::int32_t cryptlib = 0;
  std::int32_t httplib = 0;
  std::int32_t xmlsignlib = 0;
  core::Date dtvencimento;  // empty until read from the certificate
  std::string boanexo;
  std::string bo30;
  std::string bo15;
  std::string bo07;
  std::string bo03;
  std::string bo02;
  std::string bo01;

  // Warns once per threshold (30, 15, 7, 3, 2 and 1 days left) that the
  // certificate is about to expire, records the thresholds passed and saves the
  // row. `hoje` is the workstation's date.
  void AvisoVencimento();
  void AvisoVencimento(core::Date hoje);
};

class TEmpresaWebservice : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaWebservice)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cduf = 0;
  std::int32_t cdssltype = 0;
  std::int32_t cdambiente = 0;  // 1 is the homologation environment
  std::string bovisualizar;
  std::string bosalvarsoap;
  std::string boajustaraut;
  std::int32_t nuaguardar = 0;
  std::int32_t nutentativa = 0;
  std::int32_t nuintervalo = 0;
  std::int32_t timeout = 0;
  std::string dshost;
  std::string nuporta;
  std::string dsuser;
  TSegredo dspassword;
};

class TEmpresaEmail : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaEmail)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t tpenvio = 0;
  std::string smtphost;
  std::string smtpport;
  std::string smtpuser;
  TSegredo smtppass;
  std::string dsassunto;
  std::string dsmsg;
  std::string bopdf;
  std::string bossl;
};

class TEmpresaCIOT : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaCIOT)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdformaemissaociot = 0;
  std::int32_t cdversaodfciot = 0;
  std::int32_t cdciotintegradora = 0;  // 2 eFrete, 3 Repom, 4 Pamcard
  std::string bosalvar;
  std::string bopastamensal;
  std::string boaddliteral;
  std::string boemissaopath;
  std::string bosepararporcnpj;
  std::string bosepararpormodelo;
  std::string bosalvarciot;
  std::string boretiraacentos;
  std::string boexibirerroschema;
  std::string dspath;
  std::string dspathschemas;
  std::string dspathcancelar;
  std::string dspathsalvar;
  std::string dsformatoalerta;
  std::string nmusuario;
  TSegredo dssenha;
  TSegredo hashintegrador;
};

// The EFD-Contribuições register F100 defaults of purchases.
class TEmpresaF100 : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaF100)
 public:
  std::int64_t cdempresa = 0;  // 0 when the company has none
  std::string cdnat_bc_cred;
  std::string cdind_orig_cred;
  std::string nustcofins;
  std::string nustpis;
  std::int32_t cdplcontabil0500 = 0;
  double alcofins = 0;
  double alpis = 0;
  std::string tpdata;  // "B" by settlement date, "E" by entry date
};

// The same defaults for receivables.
class TEmpresaF100Duplicata : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaF100Duplicata)
 public:
  std::int64_t cdempresa = 0;
  std::string cdnat_bc_cred;
  std::string cdind_orig_cred;
  std::string nustcofins;
  std::string nustpis;
  std::int32_t cdplcontabil0500 = 0;
  double alcofins = 0;
  double alpis = 0;
  std::string tpdata;  // "B" by settlement date, "E" by entry date
};

// A CNPJ allowed to download the company's CT-e, NF-e or MDF-e XML documents.
class TEmpresaCTeAutXml : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEmpresaCTeAutXml)
 public:
  std::int32_t cdempresacteautxml = 0;
  std::string nucnpj;
};

class TEmpresanfeAutXml : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEmpresanfeAutXml)
 public:
  std::int32_t cdempresanfeautxml = 0;
  std::string nucnpj;
};

class TEmpresaMDFEAutXml : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEmpresaMDFEAutXml)
 public:
  std::int32_t cdempresamdfeautxml = 0;
  std::string nucnpj;
};

// A taxpayer classification of the company.
class TEmpresaClasContribuinte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEmpresaClasContribuinte)
 public:
  std::string cdclassificacaocontribuinte;
};

// A list of one company's rows; Ler by company loads the rows of that company
// (not narrowed to the session's).
template <class T>
class TListaEmpresa : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  bool Ler(std::int64_t acdempresa) {
    return this->LerSql("SELECT * FROM " + T::Meta().table() + " WHERE CDEMPRESA=:cdempresa",
                        {{"cdempresa", acdempresa}});
  }
};

using TempresacteautxmlList = TListaEmpresa<TEmpresaCTeAutXml>;
using TempresanfeautxmlList = TListaEmpresa<TEmpresanfeAutXml>;
using TempresamdfeautxmlList = TListaEmpresa<TEmpresaMDFEAutXml>;
using TempresaclascontribuinteList = TListaEmpresa<TEmpresaClasContribuinte>;

// Reads one company's settings row (keyed by the company alone); a company without
// one leaves the record empty, its cdempresa 0.
bool lerConfiguracaoEmpresa(persistence::TPersistentObject& record, std::int64_t acdempresa);

}  // namespace orvane::masterdata
