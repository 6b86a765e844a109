/*
 * Looks up a company in the CNPJ registry over HTTP and copies the answer into a form's dataset or
 * a stored record. Both routes go through ConsultarCNPJ, which turns the JSON into a TPessoaCNPJ
 * and returns the HTTP status; the callers write nothing unless it is 200. ConsistirCNPJ fills the
 * dataset and leaves saving to its caller, while the Atualizar methods select the record, change
 * it and call Update themselves. Texts are cut to the column width, taken from the field
 * definition for a dataset and from the database's system tables for a record.
 */
#include "masterdata/lookups/classe/consulta_cnpj.h"

#include <set>

#include <nlohmann/json.hpp>

#include "session/rotina/strings.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/lookups/model/municipio.h"
#include "masterdata/representatives/orm/representante.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "platform/net/http.h"

namespace orvane::masterdata {

namespace db = platform::db;
using nlohmann::json;
using persistence::session;

// Only leading blanks go; trailing ones stay. A text made of blanks alone gives an empty one.
std::string LimparTextoPublico(std::string_view texto) {
  std::string s = app::TXStr::RetiraAcentos(core::upperLatin(texto), true);
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// "1133334444" becomes "(11)3333-4444".
std::string TPessoaCNPJ::TratarFone(std::string_view f) {
  if (core::utf8Length(f) != 10) return {};
  std::string s(f);
  return "(" + s.substr(0, 2) + ")" + s.substr(2, 4) + "-" + s.substr(6, 4);
}

namespace {

// A member of the answer as text: a missing member is an error; null is empty.
std::string texto(const json& j, const char* nome) {
  // at() throws when the member is missing; ConsultarCNPJ catches that and the whole lookup counts
  // as failed.
  const json& v = j.at(nome);
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return core::formatInt(v.get<std::int64_t>());
  throw std::runtime_error(std::string("membro inesperado: ") + nome);
}

// The mask has to go because the result becomes the last part of the URL path, where the "/" of
// "12.345.678/0001-95" would start another segment. Letters stay, so a CNPJ containing them can be
// looked up too.
std::string chaveCNPJ(std::string_view anucnpj) { return platform::dfe::lettersAndDigits(anucnpj); }

// The registry's answer is one flat object: a member it gives twice is not read
// from either copy, and groups nested past a few levels are refused as the
// parser meets them, before it builds one value per level.
json lerResposta(const std::string& corpo) {
  constexpr int kMaxNiveis = 8;
  std::set<std::string> membros;
  return json::parse(corpo, [&membros](int nivel, json::parse_event_t ev, json& v) {
    // The outermost object starts at level 0, so nine nested groups pass and the tenth, at level
    // 9, is refused.
    if ((ev == json::parse_event_t::object_start || ev == json::parse_event_t::array_start) && nivel > kMaxNiveis)
      throw std::runtime_error("grupos aninhados demais");
    // The keys of the outer object arrive at level 1; repeated names inside nested groups are not
    // checked. Without this test the parser would keep one of the two copies silently.
    if (ev == json::parse_event_t::key && nivel == 1 && !membros.insert(v.get<std::string>()).second)
      throw std::runtime_error("membro repetido: " + v.get<std::string>());
    // Returning false would make the parser drop the value from the result.
    return true;
  });
}

}  // namespace

// Does not check the length of the CNPJ. `apessoa` is assigned after every member has been read,
// so a failed lookup leaves the caller's object as it was.
int TConsultaCNPJ::ConsultarCNPJ(const std::string& anucnpj, TPessoaCNPJ& apessoa) {
  std::string cnpj = chaveCNPJ(anucnpj);
  std::string base = core::trimBlanks(persistence::installationSetting(kSettingConsultaCNPJEndereco));
  if (base.empty()) {
    // Said once per session with where to set it, not at every CNPJ typed.
    if (session().primeiraVez("cnpj.naoconfigurado"))
      session().interaction().inform(
          "A consulta de CNPJ não está configurada.\rPara consultar os CNPJs, " +
          persistence::comoConfigurarInstalacao(kSettingConsultaCNPJEndereco,
                                                "o endereço do serviço de consulta de CNPJ da sua empresa") +
          "\rEste aviso não se repete nesta sessão.");
    return 0;
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Declared outside the try block so that the final return can still see it.
  int status = 0;
  // A failed connection, malformed JSON and a missing member all end in the same message and a
  // return of 0.
  try {
    platform::net::HttpSettings http;
    http.tls.caFile = persistence::installationSetting(kSettingConsultaCNPJCertificados);
    platform::net::HttpClient client(http);
    platform::net::HttpResponse r = client.get(base + "/api/cnpj/v1/" + cnpj);
    status = static_cast<int>(r.status);
    // The body is parsed whatever the status is, so a status other than 200 reaches the caller
    // only if its body also has all the members read below.
    json j = lerResposta(r.body);
    if (!j.is_object()) throw std::runtime_error("a resposta não é um objeto");
    TPessoaCNPJ p;
    p.rzsocial = LimparTextoPublico(texto(j, "razao_social"));
    p.nmfantasia = LimparTextoPublico(texto(j, "nome_fantasia"));
    // A null street type leaves a blank in front of the street name, which LimparTextoPublico
    // removes.
    p.dsendereco =
        LimparTextoPublico(texto(j, "descricao_tipo_de_logradouro") + " " + texto(j, "logradouro"));
    p.dsnumero = LimparTextoPublico(texto(j, "numero"));
    p.dscomplemento = LimparTextoPublico(texto(j, "complemento"));
    p.nmbairro = LimparTextoPublico(texto(j, "bairro"));
    // Kept as received, like the two phones: those who write the record clean the postal code, and
    // Getnufone1 and Getnufone2 format the phones.
    p.nucep = texto(j, "cep");
    std::int32_t uf = referencias().cduf(LimparTextoPublico(texto(j, "uf")));
    p.cduf = uf < 0 ? 0 : uf;
    // The city is searched within the state, so `cduf` must be set first.
    p.cdmunicipio = TModelMunicipio::NameToCode(p.cduf, LimparTextoPublico(texto(j, "municipio")));
    p.cdpais = 1058;
    p.nufone1 = texto(j, "ddd_telefone_1");
    p.nufone2 = texto(j, "ddd_telefone_2");
    // The trade name fills the record's name column, so a company without one goes by its legal
    // name.
    if (core::trimBlanks(p.nmfantasia).empty()) p.nmfantasia = p.rzsocial;
    apessoa = p;
  } catch (const std::exception&) {
    session().interaction().ask(core::MessageKind::Information, "Não foi encontrato o cnpj " + cnpj + ".",
                                core::ButtonOk);
    return 0;
  }
  return status;
}

namespace {
// Declared here because ConsistirCNPJ uses it ahead of its definition further down.
void escrever(db::Dataset& ds, const char* campo, const std::string& valor);
}

// The argument takes precedence over the row's own `nucnpj`; with neither, nothing is asked of the
// registry. The row is put into edit mode after the lookup succeeds, so a failed one does not
// touch it.
bool TConsultaCNPJ::ConsistirCNPJ(db::Dataset& ds, const std::string& anucnpj) {
  std::string cnpj = anucnpj;
  if (cnpj.empty() && !ds.field("nucnpj").isNull()) cnpj = ds.field("nucnpj").asString();
  if (cnpj.empty()) return false;
  TPessoaCNPJ p;
  if (ConsultarCNPJ(chaveCNPJ(cnpj), p) != 200) return false;
  if (!ds.editing()) ds.edit();
  // The same code serves several forms, so each name column is written only where the dataset has
  // it.
  for (const char* nome : {"nmcliente", "nmfornecedor", "nmtransportadora", "nmrepresentante"})
    if (ds.hasField(nome)) escrever(ds, nome, p.nmfantasia);
  escrever(ds, "rzsocial", p.rzsocial);
  escrever(ds, "nufone1", p.Getnufone1());
  escrever(ds, "nufone2", p.Getnufone2());
  escrever(ds, "dsendereco", p.dsendereco);
  escrever(ds, "dsnumero", p.dsnumero);
  escrever(ds, "dscomplemento", p.dscomplemento);
  escrever(ds, "nmbairro", p.nmbairro);
  ds.field("cduf").setInteger(p.cduf);
  if (ds.hasField("cdpais")) ds.field("cdpais").setInteger(1058);
  // A city code of 0 means no match, and the city already in the row is kept.
  if (p.cdmunicipio != 0) ds.field("cdmunicipio").setInteger(p.cdmunicipio);
  escrever(ds, "nucep", LimparTextoPublico(p.nucep));
  return true;
}

namespace {

// The first `largura` characters of a text (0: no limit).
std::string caber(const std::string& s, int largura) {
  if (largura <= 0 || static_cast<int>(core::utf8Length(s)) <= largura) return s;
  std::size_t i = 0;
  for (int n = 0; i < s.size() && n < largura; ++n) {
    // Takes one lead byte and then its continuation bytes (10xxxxxx), so a character is not split:
    // "SÃO" cut to 2 gives "SÃ", three bytes.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// The character widths of a table's text columns; the registry's texts are cut
// to them so that a long answer never makes the save fail.
int largura(const std::string& tabela, const std::string& coluna) {
  // Firebird stores unquoted identifiers in upper case, so the names must be raised to match its
  // system tables.
  db::Params p{{"t", core::upperAscii(tabela)}, {"c", core::upperAscii(coluna)}};
  core::Value v = session().confire().scalar(
      "select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f on "
      "f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = :t and rf.rdb$field_name = :c",
      p);
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return static_cast<int>(*x);
  // Reached when the column is not found or has no character length; caber takes 0 as no limit.
  return 0;
}

// The columns every refreshed record writes from the answer.
template <class R>
void escreverEndereco(R& r, const TPessoaCNPJ& p) {
  const std::string& t = r.tableName();
  r.rzsocial = caber(p.rzsocial, largura(t, "rzsocial"));
  // The phones need no cut here: TratarFone gives 13 characters or none.
  r.nufone1 = p.Getnufone1();
  r.nufone2 = p.Getnufone2();
  r.dsendereco = caber(p.dsendereco, largura(t, "dsendereco"));
  r.dsnumero = caber(p.dsnumero, largura(t, "dsnumero"));
  r.dscomplemento = caber(p.dscomplemento, largura(t, "dscomplemento"));
  r.nmbairro = caber(p.nmbairro, largura(t, "nmbairro"));
  r.cduf = p.cduf;
  // An unmatched city leaves the stored one in place.
  if (p.cdmunicipio != 0) r.cdmunicipio = p.cdmunicipio;
  r.nucep = caber(LimparTextoPublico(p.nucep), largura(t, "nucep"));
}

// A text into a field of the form's row, cut to the field's width.
void escrever(db::Dataset& ds, const char* campo, const std::string& valor) {
  db::Field f = ds.field(campo);
  f.setString(caber(valor, f.def().size));
}

template <class R>
bool consultar(R& r, std::int64_t codigo, TPessoaCNPJ& p) {
  // False covers a record that cannot be selected, one without a CNPJ and a failed lookup; only
  // the last can show a message.
  if (!r.Select(codigo)) return false;
  if (r.nucnpj.empty()) return false;
  return TConsultaCNPJ::ConsultarCNPJ(chaveCNPJ(r.nucnpj), p) == 200;
}

}  // namespace

// Each "cbrnc" column follows its main column only while the two are equal. With "RUA A" in both,
// both take the registry's street; if `dsendcbrnc` holds "RUA B", it stays. These comparisons must
// come before escreverEndereco, which overwrites the main columns they are made against.
bool TConsultaCNPJ::AtualizarCNPJCliente(std::int64_t acdcliente) {
  TCliente c;
  TPessoaCNPJ p;
  if (!consultar(c, acdcliente, p)) return false;
  std::string cep = LimparTextoPublico(p.nucep);
  if (c.dsendcbrnc == c.dsendereco) c.dsendcbrnc = caber(p.dsendereco, largura("cliente", "dsendcbrnc"));
  if (c.dsnumcbrnc == c.dsnumero) c.dsnumcbrnc = caber(p.dsnumero, largura("cliente", "dsnumcbrnc"));
  if (c.dscomcbrnc == c.dscomplemento) c.dscomcbrnc = caber(p.dscomplemento, largura("cliente", "dscomcbrnc"));
  if (c.nmbaicbrnc == c.nmbairro) c.nmbaicbrnc = caber(p.nmbairro, largura("cliente", "nmbaicbrnc"));
  if (c.cdufcbrnc == c.cduf) c.cdufcbrnc = p.cduf;
  if (c.nucepcbrnc == c.nucep) c.nucepcbrnc = caber(cep, largura("cliente", "nucepcbrnc"));
  if (c.cdmunicipiocbrnc == c.cdmunicipio && p.cdmunicipio != 0) c.cdmunicipiocbrnc = p.cdmunicipio;
  c.nmcliente = caber(p.nmfantasia, largura("cliente", "nmcliente"));
  escreverEndereco(c, p);
  // Set here because escreverEndereco does not write the country.
  c.cdpais = 1058;
  c.Update();
  return true;
}

bool TConsultaCNPJ::AtualizarCNPJFornecedor(std::int64_t acdfornecedor) {
  TFornecedor f;
  TPessoaCNPJ p;
  if (!consultar(f, acdfornecedor, p)) return false;
  f.nmfornecedor = caber(p.nmfantasia, largura("fornecedor", "nmfornecedor"));
  escreverEndereco(f, p);
  f.cdpais = 1058;
  f.Update();
  return true;
}

bool TConsultaCNPJ::AtualizarCNPJTransportadora(std::int64_t acdtransportadora) {
  TTransportadora t;
  TPessoaCNPJ p;
  if (!consultar(t, acdtransportadora, p)) return false;
  t.nmtransportadora = caber(p.nmfantasia, largura("transportadora", "nmtransportadora"));
  escreverEndereco(t, p);
  t.cdpais = 1058;
  t.Update();
  return true;
}

// Same steps as for the supplier, except that `cdpais` is not written.
bool TConsultaCNPJ::AtualizarCNPJRepresentante(std::int64_t acdrepresentante) {
  TRepresentante r;
  TPessoaCNPJ p;
  if (!consultar(r, acdrepresentante, p)) return false;
  r.nmrepresentante = caber(p.nmfantasia, largura("representante", "nmrepresentante"));
  escreverEndereco(r, p);
  r.Update();
  return true;
}

}  // namespace orvane::masterdata
