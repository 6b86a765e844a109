#include "session/company/orm/empresa_detalhe.h"

#include <chrono>
#include <ctime>

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TEmpresaCertificado::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaCertificado::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaCertificado::cdcomputador, "cdcomputador", FK));
    c.push_back(colSegredo(&TEmpresaCertificado::dssenha, "dssenha"));
    c.push_back(col(&TEmpresaCertificado::dscaminho, "dscaminho"));
    c.push_back(col(&TEmpresaCertificado::nuserie, "nuserie"));
    c.push_back(col(&TEmpresaCertificado::nuserie2, "nuserie2"));
    c.push_back(col(&TEmpresaCertificado::ssllib, "ssllib"));
    c.push_back(col(&TEmpresaCertificado::cryptlib, "cryptlib"));
    c.push_back(col(&TEmpresaCertificado::httplib, "httplib"));
    c.push_back(col(&TEmpresaCertificado::xmlsignlib, "xmlsignlib"));
    c.push_back(col(&TEmpresaCertificado::dtvencimento, "dtvencimento"));
    c.push_back(col(&TEmpresaCertificado::boanexo, "boanexo"));
    c.push_back(col(&TEmpresaCertificado::bo30, "bo30"));
    c.push_back(col(&TEmpresaCertificado::bo15, "bo15"));
    c.push_back(col(&TEmpresaCertificado::bo07, "bo07"));
    c.push_back(col(&TEmpresaCertificado::bo03, "bo03"));
    c.push_back(col(&TEmpresaCertificado::bo02, "bo02"));
    c.push_back(col(&TEmpresaCertificado::bo01, "bo01"));
    return RecordMeta("empresacertificado", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaCertificado>(); });
  }();
  return meta;
}

const RecordMeta& TEmpresaWebservice::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaWebservice::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaWebservice::cduf, "cduf", FK));
    c.push_back(col(&TEmpresaWebservice::cdssltype, "cdssltype"));
    c.push_back(col(&TEmpresaWebservice::cdambiente, "cdambiente"));
    c.push_back(col(&TEmpresaWebservice::bovisualizar, "bovisualizar"));
    c.push_back(col(&TEmpresaWebservice::bosalvarsoap, "bosalvarsoap"));
    c.push_back(col(&TEmpresaWebservice::boajustaraut, "boajustaraut"));
    c.push_back(col(&TEmpresaWebservice::nuaguardar, "nuaguardar"));
    c.push_back(col(&TEmpresaWebservice::nutentativa, "nutentativa"));
    c.push_back(col(&TEmpresaWebservice::nuintervalo, "nuintervalo"));
    c.push_back(col(&TEmpresaWebservice::timeout, "timeout"));
    c.push_back(col(&TEmpresaWebservice::dshost, "dshost"));
    c.push_back(col(&TEmpresaWebservice::nuporta, "nuporta"));
    c.push_back(col(&TEmpresaWebservice::dsuser, "dsuser"));
    c.push_back(colSegredo(&TEmpresaWebservice::dspassword, "dspassword"));
    return RecordMeta("empresawebservice", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaWebservice>(); });
  }();
  return meta;
}

const RecordMeta& TEmpresaEmail::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaEmail::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaEmail::tpenvio, "tpenvio"));
    c.push_back(col(&TEmpresaEmail::smtphost, "smtphost"));
    c.push_back(col(&TEmpresaEmail::smtpport, "smtpport"));
    c.push_back(col(&TEmpresaEmail::smtpuser, "smtpuser"));
    c.push_back(colSegredo(&TEmpresaEmail::smtppass, "smtppass"));
    c.push_back(col(&TEmpresaEmail::dsassunto, "dsassunto"));
    c.push_back(col(&TEmpresaEmail::dsmsg, "dsmsg"));
    c.push_back(col(&TEmpresaEmail::bopdf, "bopdf"));
    c.push_back(col(&TEmpresaEmail::bossl, "bossl"));
    return RecordMeta("empresaemail", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaEmail>(); });
  }();
  return meta;
}

const RecordMeta& TEmpresaCIOT::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaCIOT::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaCIOT::cdformaemissaociot, "cdformaemissaociot"));
    c.push_back(col(&TEmpresaCIOT::cdversaodfciot, "cdversaodfciot"));
    c.push_back(col(&TEmpresaCIOT::cdciotintegradora, "cdciotintegradora"));
    c.push_back(col(&TEmpresaCIOT::bosalvar, "bosalvar"));
    c.push_back(col(&TEmpresaCIOT::bopastamensal, "bopastamensal"));
    c.push_back(col(&TEmpresaCIOT::boaddliteral, "boaddliteral"));
    c.push_back(col(&TEmpresaCIOT::boemissaopath, "boemissaopath"));
    c.push_back(col(&TEmpresaCIOT::bosepararporcnpj, "bosepararporcnpj"));
    c.push_back(col(&TEmpresaCIOT::bosepararpormodelo, "bosepararpormodelo"));
    c.push_back(col(&TEmpresaCIOT::bosalvarciot, "bosalvarciot"));
    c.push_back(col(&TEmpresaCIOT::boretiraacentos, "boretiraacentos"));
    c.push_back(col(&TEmpresaCIOT::boexibirerroschema, "boexibirerroschema"));
    c.push_back(col(&TEmpresaCIOT::dspath, "dspath"));
    c.push_back(col(&TEmpresaCIOT::dspathschemas, "dspathschemas"));
    c.push_back(col(&TEmpresaCIOT::dspathcancelar, "dspathcancelar"));
    c.push_back(col(&TEmpresaCIOT::dspathsalvar, "dspathsalvar"));
    c.push_back(col(&TEmpresaCIOT::dsformatoalerta, "dsformatoalerta"));
    c.push_back(col(&TEmpresaCIOT::nmusuario, "nmusuario"));
    c.push_back(colSegredo(&TEmpresaCIOT::dssenha, "dssenha"));
    c.push_back(colSegredo(&TEmpresaCIOT::hashintegrador, "hashintegrador"));
    return RecordMeta("empresaciot", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaCIOT>(); });
  }();
  return meta;
}

namespace {
template <class T>
std::vector<std::unique_ptr<Column>> f100Columns() {
  std::vector<std::unique_ptr<Column>> c;
  c.push_back(col(&T::cdempresa, "cdempresa", Pk));
  c.push_back(col(&T::cdnat_bc_cred, "cdnat_bc_cred"));
  c.push_back(col(&T::cdind_orig_cred, "cdind_orig_cred"));
  c.push_back(col(&T::nustcofins, "nustcofins"));
  c.push_back(col(&T::nustpis, "nustpis"));
  c.push_back(col(&T::cdplcontabil0500, "cdplcontabil0500", FK));
  c.push_back(col(&T::alcofins, "alcofins"));
  c.push_back(col(&T::alpis, "alpis"));
  c.push_back(col(&T::tpdata, "tpdata"));
  return c;
}

template <class T>
std::vector<std::unique_ptr<Column>> autXmlColumns(std::int32_t T::*key, const char* name) {
  std::vector<std::unique_ptr<Column>> c;
  c.push_back(col(key, name, Pk));
  c.push_back(col(&T::nucnpj, "nucnpj", AObrigatorio));
  return c;
}
}  // namespace

const RecordMeta& TEmpresaF100::Meta() {
  static const RecordMeta meta("empresaf100", f100Columns<TEmpresaF100>(), &TPersistentObject::Meta(),
                               [] { return std::make_unique<TEmpresaF100>(); });
  return meta;
}

const RecordMeta& TEmpresaF100Duplicata::Meta() {
  static const RecordMeta meta("empresaf100duplicata", f100Columns<TEmpresaF100Duplicata>(),
                               &TPersistentObject::Meta(), [] { return std::make_unique<TEmpresaF100Duplicata>(); });
  return meta;
}

const RecordMeta& TEmpresaCTeAutXml::Meta() {
  static const RecordMeta meta(
      "empresacteautxml", autXmlColumns(&TEmpresaCTeAutXml::cdempresacteautxml, "cdempresacteautxml"),
      &TRegistroOrvane::Meta(), [] { return std::make_unique<TEmpresaCTeAutXml>(); });
  return meta;
}

const RecordMeta& TEmpresanfeAutXml::Meta() {
  static const RecordMeta meta(
      "empresanfeautxml", autXmlColumns(&TEmpresanfeAutXml::cdempresanfeautxml, "cdempresanfeautxml"),
      &TRegistroOrvane::Meta(), [] { return std::make_unique<TEmpresanfeAutXml>(); });
  return meta;
}

const RecordMeta& TEmpresaMDFEAutXml::Meta() {
  static const RecordMeta meta(
      "empresamdfeautxml", autXmlColumns(&TEmpresaMDFEAutXml::cdempresamdfeautxml, "cdempresamdfeautxml"),
      &TRegistroOrvane::Meta(), [] { return std::make_unique<TEmpresaMDFEAutXml>(); });
  return meta;
}

const RecordMeta& TEmpresaClasContribuinte::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaClasContribuinte::cdclassificacaocontribuinte, "cdclassificacaocontribuinte", Pk));
    return RecordMeta("empresaclascontribuinte", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TEmpresaClasContribuinte>(); });
  }();
  return meta;
}

bool lerConfiguracaoEmpresa(TPersistentObject& record, std::int64_t acdempresa) {
  for (const Column* c : record.meta().columns())
    if (!c->has(Ignore)) c->set(record, core::Null{});
  if (acdempresa != 0 && record.Select(acdempresa, acdempresa)) return true;
  for (const Column* c : record.meta().columns())
    if (!c->has(Ignore)) c->set(record, core::Null{});
  return false;
}

// ---------------------------------------------------------------- certificate expiry

namespace {
core::Date dataLocal() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return core::Date::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
}  // namespace

void TEmpresaCertificado::AvisoVencimento() { AvisoVencimento(dataLocal()); }

void TEmpresaCertificado::AvisoVencimento(core::Date hoje) {
  if (dtvencimento.isEmpty()) return;
  const std::int64_t faltam = dtvencimento.dateTime().dayNumber() - hoje.dateTime().dayNumber();
  if (faltam < 0) return;
  struct Limite {
    int dias;
    std::string TEmpresaCertificado::*flag;
  };
  const Limite limites[] = {{30, &TEmpresaCertificado::bo30}, {15, &TEmpresaCertificado::bo15},
                            {7, &TEmpresaCertificado::bo07},  {3, &TEmpresaCertificado::bo03},
                            {2, &TEmpresaCertificado::bo02},  {1, &TEmpresaCertificado::bo01}};
  bool devido = false;
  for (const Limite& l : limites)
    if (faltam < l.dias && this->*l.flag != "S") devido = true;
  if (!devido) return;
  session().interaction().inform("Certificado vence dia " + core::displayDate(dtvencimento) + ", " + "falta " +
                                 core::formatInt(faltam) + " de uso.");
  for (const Limite& l : limites)
    if (l.dias > faltam) this->*l.flag = "S";
  Update();
}

}  // namespace orvane::masterdata
