/*
 * Maps the carrier and its satellite tables to the persistence layer and holds the carrier's own
 * logic: document texts, hints, checks, copying and the making of a supplier. Each Meta() ties
 * members to column names, and registerTransportadoraRecords() hands those descriptions to the
 * registry. The static helpers that take a carrier code load a fresh record and then format or
 * check it, often through the instance methods. A supplier is searched by document first and
 * created only when that search finds none. The company number, server time and user messages come
 * from the shared session().
 */
#include "masterdata/carriers/orm/transportadora.h"

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "session/rotina/validadocumento.h"

namespace orvane::masterdata {

using namespace persistence;
namespace db = platform::db;

// The description is built by the lambda on the first call and kept in a function-local static, so
// later calls return the same object and the reference stays good for the run of the program. The
// other Meta() methods here work the same way. Each col() pairs a member with its column name, and
// those names must match the table, since the compiler can't check the strings.
const RecordMeta& TStTransportadora::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStTransportadora::cdsttransportadora, "cdsttransportadora", Pk));
    c.push_back(col(&TStTransportadora::nmsttransportadora, "nmsttransportadora"));
    c.push_back(col(&TStTransportadora::nucor, "nucor"));
    c.push_back(col(&TStTransportadora::bonovo, "bonovo"));
    c.push_back(col(&TStTransportadora::boalterar, "boalterar"));
    c.push_back(col(&TStTransportadora::boexcluir, "boexcluir"));
    c.push_back(col(&TStTransportadora::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&TStTransportadora::bogerarsaida, "bogerarsaida"));
    c.push_back(col(&TStTransportadora::bogerarentrada, "bogerarentrada"));
    // The third argument is the parent description, which brings in the inherited columns, so only
    // the columns of this table itself are listed above. The last one is a factory that makes an
    // empty record of this type.
    return RecordMeta("sttransportadora", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TStTransportadora>(); });
  }();
  return meta;
}
const RecordMeta& TITTransportadoraEmail::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TITTransportadoraEmail::cdittransportadoraemail, "cdittransportadoraemail", Pk));
    // Unlike the carrier link of the contact, bank, file and dependant records, this one is not
    // flagged AObrigatorio.
    c.push_back(col(&TITTransportadoraEmail::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&TITTransportadoraEmail::email, "email"));
    return RecordMeta("ittransportadoraemail", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TITTransportadoraEmail>(); });
  }();
  return meta;
}
const RecordMeta& TItconttransportadora::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItconttransportadora::cditconttransportadora, "cditconttransportadora", Pk));
    c.push_back(col(&TItconttransportadora::cdtransportadora, "cdtransportadora", FK | AObrigatorio));
    c.push_back(col(&TItconttransportadora::nmitconttransportadora, "nmitconttransportadora", AObrigatorio));
    c.push_back(col(&TItconttransportadora::email, "email"));
    c.push_back(col(&TItconttransportadora::homepage, "homepage"));
    c.push_back(col(&TItconttransportadora::nufone1, "nufone1"));
    c.push_back(col(&TItconttransportadora::nuramal, "nuramal"));
    c.push_back(col(&TItconttransportadora::nufone2, "nufone2"));
    c.push_back(col(&TItconttransportadora::nufax, "nufax"));
    c.push_back(col(&TItconttransportadora::nmdepartamento, "nmdepartamento"));
    c.push_back(col(&TItconttransportadora::nmsetor, "nmsetor"));
    c.push_back(col(&TItconttransportadora::nmfuncao, "nmfuncao"));
    return RecordMeta("itconttransportadora", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItconttransportadora>(); });
  }();
  return meta;
}
const RecordMeta& TItbancoT::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItbancoT::cditbancot, "cditbancot", Pk));
    // The flags combine as bits: this column is both a foreign key and mandatory. In this record
    // everything but the primary key is mandatory, so a bank row needs its carrier, bank, branch
    // and account number.
    c.push_back(col(&TItbancoT::cdtransportadora, "cdtransportadora", FK | AObrigatorio));
    c.push_back(col(&TItbancoT::cdbanco, "cdbanco", FK | AObrigatorio));
    c.push_back(col(&TItbancoT::nuagencia, "nuagencia", AObrigatorio));
    c.push_back(col(&TItbancoT::nucntcorrente, "nucntcorrente", AObrigatorio));
    return RecordMeta("itbancot", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItbancoT>(); });
  }();
  return meta;
}
const RecordMeta& TItTransportadoraArquivo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItTransportadoraArquivo::cdittransportadoraarquivo, "cdittransportadoraarquivo", Pk));
    c.push_back(col(&TItTransportadoraArquivo::cdtransportadora, "cdtransportadora", FK | AObrigatorio));
    c.push_back(col(&TItTransportadoraArquivo::arquivo, "arquivo"));
    c.push_back(col(&TItTransportadoraArquivo::filename, "filename"));
    c.push_back(col(&TItTransportadoraArquivo::dsobservacao, "dsobservacao"));
    return RecordMeta("ittransportadoraarquivo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItTransportadoraArquivo>(); });
  }();
  return meta;
}
const RecordMeta& Tittransportadoradependente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tittransportadoradependente::cdittransportadoradependente, "cdittransportadoradependente", Pk));
    c.push_back(col(&Tittransportadoradependente::cdtransportadora, "cdtransportadora", FK | AObrigatorio));
    c.push_back(col(&Tittransportadoradependente::cdtpdependenciatransportadora, "cdtpdependenciatransportadora", FK | AObrigatorio));
    c.push_back(col(&Tittransportadoradependente::nmittransportadoradependente, "nmittransportadoradependente", AObrigatorio));
    c.push_back(col(&Tittransportadoradependente::dtnascimento, "dtnascimento", AObrigatorio));
    c.push_back(col(&Tittransportadoradependente::nucpf, "nucpf", AObrigatorio));
    c.push_back(col(&Tittransportadoradependente::bopendenciairrpf, "bopendenciairrpf", AObrigatorio));
    return RecordMeta("ittransportadoradependente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<Tittransportadoradependente>(); });
  }();
  return meta;
}
const RecordMeta& TTransportadoraValeBaixa::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTransportadoraValeBaixa::cdtransportadoravalebaixa, "cdtransportadoravalebaixa", Pk));
    c.push_back(col(&TTransportadoraValeBaixa::cdtransportadoravale, "cdtransportadoravale", FK | AObrigatorio));
    // The three document links carry no AObrigatorio, so a settlement may name a CT-e, an MDF-e,
    // an RPA or none of them, while its voucher, date and amount are mandatory.
    c.push_back(col(&TTransportadoraValeBaixa::cdcte, "cdcte", FK));
    c.push_back(col(&TTransportadoraValeBaixa::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TTransportadoraValeBaixa::cdrpa, "cdrpa", FK));
    c.push_back(col(&TTransportadoraValeBaixa::dtbaixa, "dtbaixa", AObrigatorio));
    c.push_back(col(&TTransportadoraValeBaixa::vlbaixa, "vlbaixa", AObrigatorio));
    return RecordMeta("transportadoravalebaixa", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTransportadoraValeBaixa>(); });
  }();
  return meta;
}
const RecordMeta& TTpTransportadoraVale::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpTransportadoraVale::cdtptransportadoravale, "cdtptransportadoravale", Pk));
    c.push_back(col(&TTpTransportadoraVale::nmtptransportadoravale, "nmtptransportadoravale", AObrigatorio));
    return RecordMeta("tptransportadoravale", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpTransportadoraVale>(); });
  }();
  return meta;
}
const RecordMeta& TStTransportadoraVale::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStTransportadoraVale::cdsttransportadoravale, "cdsttransportadoravale", Pk));
    c.push_back(col(&TStTransportadoraVale::nmsttransportadoravale, "nmsttransportadoravale"));
    c.push_back(col(&TStTransportadoraVale::nucor, "nucor"));
    c.push_back(col(&TStTransportadoraVale::bonovo, "bonovo"));
    c.push_back(col(&TStTransportadoraVale::boalterar, "boalterar"));
    c.push_back(col(&TStTransportadoraVale::boexcluir, "boexcluir"));
    c.push_back(col(&TStTransportadoraVale::bogerarinfo, "bogerarinfo"));
    // The parent here is TPersistentObject, not the TRegistroOrvane used by the other satellite
    // records, so whatever columns TRegistroOrvane adds are not part of this table's description.
    // Changing the parent changes the columns expected of the table.
    return RecordMeta("sttransportadoravale", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TStTransportadoraVale>(); });
  }();
  return meta;
}
const RecordMeta& TTransportadoraVale::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTransportadoraVale::cdtransportadoravale, "cdtransportadoravale", Pk));
    c.push_back(col(&TTransportadoraVale::cdtransportadora, "cdtransportadora", FK | AObrigatorio));
    c.push_back(col(&TTransportadoraVale::cdtptransportadoravale, "cdtptransportadoravale", FK | AObrigatorio));
    c.push_back(col(&TTransportadoraVale::cdsttransportadoravale, "cdsttransportadoravale", FK | AObrigatorio));
    c.push_back(col(&TTransportadoraVale::vlvalor, "vlvalor", AObrigatorio));
    // The balance is stored as a mandatory column of its own beside the amount; nothing in this
    // description ties the two together, so code that changes one has to keep the other in step.
    c.push_back(col(&TTransportadoraVale::vlsaldo, "vlsaldo", AObrigatorio));
    c.push_back(col(&TTransportadoraVale::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TTransportadoraVale::dtbaixa, "dtbaixa"));
    c.push_back(col(&TTransportadoraVale::nmtransportadoravale, "nmtransportadoravale"));
    c.push_back(col(&TTransportadoraVale::vlbaixa, "vlbaixa"));
    c.push_back(col(&TTransportadoraVale::dsobservacao, "dsobservacao"));
    return RecordMeta("transportadoravale", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTransportadoraVale>(); });
  }();
  return meta;
}
const RecordMeta& TTransportadora::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTransportadora::cdtransportadora, "cdtransportadora", Pk));
    c.push_back(col(&TTransportadora::cdsttransportadora, "cdsttransportadora", FK));
    c.push_back(col(&TTransportadora::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&TTransportadora::cdveiculocarreta, "cdveiculocarreta", FK));
    c.push_back(col(&TTransportadora::cdveiculocarreta2, "cdveiculocarreta2", FK));
    c.push_back(col(&TTransportadora::cdnacionalidade, "cdnacionalidade", FK));
    c.push_back(col(&TTransportadora::cdmunicipionaturalidade, "cdmunicipionaturalidade", FK));
    c.push_back(col(&TTransportadora::cdufnaturalidade, "cdufnaturalidade", FK));
    c.push_back(col(&TTransportadora::cdcorpele, "cdcorpele", FK));
    c.push_back(col(&TTransportadora::cdufcnh, "cdufcnh", FK));
    c.push_back(col(&TTransportadora::cdorgaoemissaocnh, "cdorgaoemissaocnh", FK));
    c.push_back(col(&TTransportadora::cdgrauinstrucao, "cdgrauinstrucao", FK));
    c.push_back(col(&TTransportadora::cdufctps, "cdufctps", FK));
    c.push_back(col(&TTransportadora::cdtpcnh, "cdtpcnh", FK));
    c.push_back(col(&TTransportadora::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TTransportadora::cdufrg, "cdufrg", FK));
    c.push_back(col(&TTransportadora::dtemissaorg, "dtemissaorg"));
    c.push_back(col(&TTransportadora::nmorgaoemissaorg, "nmorgaoemissaorg"));
    c.push_back(col(&TTransportadora::dtemissaocnh, "dtemissaocnh"));
    c.push_back(col(&TTransportadora::dthabilitacaocnh, "dthabilitacaocnh"));
    c.push_back(col(&TTransportadora::nucnh, "nucnh"));
    c.push_back(col(&TTransportadora::dtvencimentocnh, "dtvencimentocnh"));
    // The only column flagged mandatory in this list. The links to status, vehicles, states and
    // the rest may stay unfilled, which is why the methods below test a code for 0 before they
    // rely on it.
    c.push_back(col(&TTransportadora::nmtransportadora, "nmtransportadora", AObrigatorio));
    c.push_back(col(&TTransportadora::nmmotorista, "nmmotorista"));
    c.push_back(col(&TTransportadora::nmcontato, "nmcontato"));
    c.push_back(col(&TTransportadora::nucxpostal, "nucxpostal"));
    c.push_back(col(&TTransportadora::nucep, "nucep"));
    c.push_back(col(&TTransportadora::nufone1, "nufone1"));
    c.push_back(col(&TTransportadora::nufone2, "nufone2"));
    c.push_back(col(&TTransportadora::nufone3, "nufone3"));
    c.push_back(col(&TTransportadora::nufax, "nufax"));
    c.push_back(col(&TTransportadora::bonufone1, "bonufone1"));
    c.push_back(col(&TTransportadora::bonufone2, "bonufone2"));
    c.push_back(col(&TTransportadora::bonufone3, "bonufone3"));
    c.push_back(col(&TTransportadora::bonufax, "bonufax"));
    c.push_back(col(&TTransportadora::email, "email"));
    c.push_back(col(&TTransportadora::homepage, "homepage"));
    c.push_back(col(&TTransportadora::nuidentid, "nuidentid"));
    c.push_back(col(&TTransportadora::nmmae, "nmmae"));
    c.push_back(col(&TTransportadora::nmpai, "nmpai"));
    c.push_back(col(&TTransportadora::nmconjuge, "nmconjuge"));
    c.push_back(col(&TTransportadora::cdsexo, "cdsexo"));
    c.push_back(col(&TTransportadora::cdestcivil, "cdestcivil"));
    c.push_back(col(&TTransportadora::dtnascimento, "dtnascimento"));
    c.push_back(col(&TTransportadora::nuinss, "nuinss"));
    c.push_back(col(&TTransportadora::nudependentes, "nudependentes"));
    c.push_back(col(&TTransportadora::nupis, "nupis"));
    c.push_back(col(&TTransportadora::nuctps, "nuctps"));
    c.push_back(col(&TTransportadora::nuseriectps, "nuseriectps"));
    c.push_back(col(&TTransportadora::esocial, "esocial"));
    c.push_back(col(&TTransportadora::dsret, "dsret"));
    c.push_back(col(&TTransportadora::nurntrc, "nurntrc"));
    c.push_back(col(&TTransportadora::prdesconto, "prdesconto"));
    c.push_back(col(&TTransportadora::tpregime, "tpregime"));
    c.push_back(col(&TTransportadora::nucntcontabil, "nucntcontabil"));
    c.push_back(col(&TTransportadora::cdoutrotransportadora, "cdoutrotransportadora"));
    c.push_back(col(&TTransportadora::bonenviarpdf, "bonenviarpdf"));
    c.push_back(col(&TTransportadora::dsobservacao, "dsobservacao"));
    c.push_back(col(&TTransportadora::dtcadastro, "dtcadastro"));
    // The parent is TPessoa, so the person type, documents, legal name and address fields used
    // throughout the methods below come from there and are not repeated in the list above.
    return RecordMeta("transportadora", std::move(c), &TPessoa::Meta(), [] { return std::make_unique<TTransportadora>(); });
  }();
  return meta;
}

// Registers each record described above. Calling Meta() here also builds the descriptions, and the
// registry can hold on to them because they are statics. The list takes pointers since an
// initializer list can't hold references. A new record type in this unit has to be added here too.
void registerTransportadoraRecords() {
  for (const RecordMeta* m :
       {&TTransportadora::Meta(), &TStTransportadora::Meta(), &TITTransportadoraEmail::Meta(),
        &TItconttransportadora::Meta(), &TItbancoT::Meta(), &TItTransportadoraArquivo::Meta(),
        &Tittransportadoradependente::Meta(), &TTransportadoraVale::Meta(), &TTransportadoraValeBaixa::Meta(),
        &TTpTransportadoraVale::Meta(), &TStTransportadoraVale::Meta()})
    registerRecord(*m);
}

namespace {
// A bare carriage return with no line feed separates both the address list and the hint lines, so
// code that splits those texts has to look for this character. It is a plain C string: one side of
// a + must already be a std::string.
constexpr const char* CR = "\r";
}

// Each address is followed by the separator, the last one included: two addresses a and b give a,
// CR, b, CR. A caller that splits the text gets an empty piece at the end, and an empty list gives
// an empty string.
std::string TittransportadoraemailList::Listaemail() const {
  std::string out;
  for (const auto& e : items) out += e->email + CR;
  return out;
}

// ---------------------------------------------------------------- TTransportadora

std::string TTransportadora::GetCodigoCNPJCPF() const {
  // Digits only, because the result is meant to be turned into a numeric code: a CNPJ typed as
  // 12.345.678/0001-95 gives 12345678000195. Any person type other than J or F gives an empty
  // text, whereas f_CNPJCPF() falls back to the CPF.
  if (tppessoa == "J") return digitos(nucnpj);
  if (tppessoa == "F") return digitos(nucpf);
  return {};
}

// A CNPJ keeps its letters (the alphanumeric CNPJ); a CPF is digits only.
std::string TTransportadora::f_CNPJCPF() const {
  return tppessoa == "J" ? app::TCheckDocument::SemMascara(nucnpj) : digitos(nucpf);
}

// Returns the document as it is stored, with its mask if it has one. Anything that isn't J is
// treated as a person and gives the CPF field.
std::string TTransportadora::nucnpjcpf() const { return tppessoa == "J" ? nucnpj : nucpf; }

std::string TTransportadora::nucnpjcpfSemCaracter() const {
  // Code 0 means no carrier is chosen, so the result is empty and the user gets no message.
  if (cdtransportadora == 0) return {};
  // An undefined person type only informs the user; it does not stop the call, which goes on to
  // return the digits of the CPF field.
  if (tppessoa != "J" && tppessoa != "F")
    session().interaction().inform("Não está definido o tipo de pessoa no cadastro da transportadora.");
  return f_CNPJCPF();
}

// A carrier whose state abbreviation is EX, used for addresses abroad, has no Brazilian document
// to show, so the text is empty even if a document field is filled. The state is looked up by code
// through referencias().
std::string TTransportadora::cnpjcpf() const {
  if (referencias().sguf(cduf) == "EX") return {};
  return tppessoa == "J" ? nucnpj : nucpf;
}

// Builds the condition and its parameters side by side, so each name in the text has its value.
// Type J with a CNPJ gives "tppessoa=:tppessoa and nucnpj=:nucnpj" with two parameters. When the
// document is empty, or the type is neither J nor F, the filter holds the person type alone. The
// stored text is compared as it is, so a masked and an unmasked document don't match.
FiltroSql TTransportadora::SqlWhereDocumento() const {
  FiltroSql f{"tppessoa=:tppessoa", {{"tppessoa", tppessoa}}};
  if (tppessoa == "J" && !nucnpj.empty()) {
    f.where += " and nucnpj=:nucnpj";
    f.params.add("nucnpj", nucnpj);
  } else if (tppessoa == "F" && !nucpf.empty()) {
    f.where += " and nucpf=:nucpf";
    f.params.add("nucpf", nucpf);
  }
  return f;
}

// The separators are fixed, so an empty number or district leaves its comma or space in the text;
// hintRzsocial() leaves out an empty number or complement instead. City and state are stored as
// codes and turned into names here.
std::string TTransportadora::Endereco() const {
  ReferenceLookup& ref = referencias();
  return dsendereco + ", " + dsnumero + " " + nmbairro + " " + ref.nmmunicipio(cdmunicipio) + " - " + ref.sguf(cduf);
}

std::string TTransportadora::hintRzsocial() const {
  std::string h = tppessoa == "J" ? "CNPJ: " + nucnpj + " Inscrição Estadual: " + nuinscest : "CPF: " + nucpf;
  // The conversion to std::string is needed: CR and the literal are both C strings and can't be
  // added to each other. The finished hint has three lines: document, address with phone, and
  // district with city, state and postal code.
  h += std::string(CR) + "Endereço: " + dsendereco;
  if (!dsnumero.empty()) h += ", " + dsnumero;
  if (!dscomplemento.empty()) h += ", " + dscomplemento;
  ReferenceLookup& ref = referencias();
  h += " Fone: " + nufone1 + CR + "Bairro: " + nmbairro + " Cidade: " + ref.nmmunicipio(cdmunicipio) + " UF: " +
       ref.sguf(cduf) + " CEP: " + nucep;
  return h;
}

std::string TTransportadora::hint_rzsocial() const {
  if (cdtransportadora == 0) return {};
  // As in nucnpjcpfSemCaracter(), the missing type is only reported; the hint is still built and
  // shows the CPF form.
  if (tppessoa.empty())
    session().interaction().inform("Não está definido o tipo de pessoa no cadastro do transportadora.");
  return hintRzsocial();
}

std::string TTransportadora::hintRzsocialDireto(std::int64_t acdtransportadora) {
  TTransportadora t;
  // A code that no carrier has gives an empty hint, with no message and no exception.
  return t.Select(acdtransportadora) ? t.hintRzsocial() : std::string();
}

std::string TTransportadora::DadosProprietario(std::int64_t acdtransportadora) {
  TTransportadora t;
  if (!t.Select(acdtransportadora)) return {};
  // The text starts with a space so that it can be joined to a preceding sentence. The document
  // goes through nucnpjcpf() because an owner may be a company or a person, while DadosMotorista()
  // prints the CPF directly.
  return " " + t.rzsocial + " (RNTRC " + t.nurntrc + ")," + " CPF/CNPJ " + t.nucnpjcpf() + "," + " Endereço " +
         t.Endereco();
}

std::string TTransportadora::DadosMotorista(std::int64_t acdtransportadora) {
  TTransportadora t;
  if (!t.Select(acdtransportadora)) return {};
  return " Motorista " + t.rzsocial + " CPF " + t.nucpf + " Endereço " + t.Endereco();
}

std::string TTransportadora::Listaemail(std::int64_t acdtransportadora) {
  if (acdtransportadora == 0) return {};
  // In the order they were entered: the first is the address a document goes to.
  TittransportadoraemailList l;
  l.LerSql(persistence::TGetSQL::selectFrom("ittransportadoraemail", acdtransportadora, "cdtransportadora",
                                            "cdittransportadoraemail"));
  return l.Listaemail();
}

// Goes from plate to vehicle and then to the carrier that has this vehicle as its main one
// (cdveiculo). That is not the owner recorded in the vehicle's own cdtransportadora, and the
// trailer links are not searched. The result is 0 when the plate is unknown or no carrier uses the
// vehicle.
std::int64_t TTransportadora::ObterCdTransportadoraPelaPlaca(const std::string& nuplaca) {
  TVeiculo v;
  if (!selecionar(v, "nuplaca=:nuplaca", {{"nuplaca", nuplaca}})) return 0;
  TTransportadora t;
  if (!selecionar(t, "cdveiculo=:cdveiculo", {{"cdveiculo", v.cdveiculo}})) return 0;
  return t.cdtransportadora;
}

// Follows the chain from driver to vehicle to owner and throws at the first gap, with a message
// that tells the user which register to complete. It returns normally when both links are filled.
// The vehicle is read only after its code is known not to be 0.
void TTransportadora::PossuiVeiculoeProprietario(std::int64_t acdtransportadora) {
  TTransportadora t;
  t.Select(acdtransportadora);
  if (t.cdveiculo == 0) throw core::ValidationError("Não está definido o veículo no cadastro do motorista.");
  TVeiculo v;
  v.Select(t.cdveiculo);
  if (v.cdtransportadora == 0)
    throw core::ValidationError("Não está definido o proprietário no cadastro do veículo do motorista.");
}

void TTransportadora::ConsistirDtVencimentoCNH() const {
  // Only a person holds a driving licence, and a licence with no expiry date filled is let through
  // without a check.
  if (tppessoa != "F" || dtvencimentocnh.isEmpty()) return;
  // The time is cut to a date and the comparison is strict, so a licence that expires today still
  // passes and one that expired yesterday throws. The server's clock is used, so the result
  // doesn't depend on the workstation's date.
  if (core::Date(session().serverTimestamp()) > dtvencimentocnh)
    throw core::ValidationError("Data de vencimento (" + core::displayDate(dtvencimentocnh) +
                                ") já venceu do motorista.");
}

// Returns the supplier of the session's company that has this carrier's document, or creates one
// through GerarFornecedor_(). It uses the fields held in memory, so the carrier must be loaded
// first.
std::int64_t TTransportadora::codigo_transportadora_como_fornecedor() {
  // The column name can't be a query parameter, so it is picked from two fixed literals; the
  // company and the document are passed as parameters.
  const char* coluna = tppessoa == "J" ? "nucnpj" : "nucpf";
  core::Value v = session().confire().scalar(
      std::string("select first 1 cdfornecedor from fornecedor where cdempresa=:cdempresa and ") + coluna + "=:doc",
      {{"cdempresa", session().cdempresa()}, {"doc", tppessoa == "J" ? nucnpj : nucpf}});
  // When no row is found the value holds no integer, get_if gives a null pointer and the code
  // stays 0, which leads to the creation of the supplier.
  std::int64_t codigo = 0;
  if (auto* x = std::get_if<std::int64_t>(&v)) codigo = *x;
  return codigo != 0 ? codigo : GerarFornecedor_();
}

// The supplier's code normally equals the digits of the document, so a CNPJ 12.345.678/0001-95
// leads to supplier 12345678000195, and leading zeros disappear in the conversion. An empty
// document, or one that is all zeros, throws before anything is written.
std::int64_t TTransportadora::GerarFornecedor_() {
  std::string doc = GetCodigoCNPJCPF();
  std::int64_t codigo = doc.empty() ? 0 : core::parseInt64(doc);
  if (codigo == 0) throw core::ValidationError("CNPJ ou CPF está vazio no cadastro da Transportadora.");
  // The digits of a CNPJ with letters are no code of it: they could name an
  // unrelated supplier. Such a supplier takes the generator's code, as the
  // supplier forms give it.
  const bool comLetras = tppessoa == "J" && app::TCheckDocument::CodigoDoDocumento(nucnpj) == 0;
  if (comLetras) codigo = TGerar::GerarCodigo("fornecedor");
  else if (TFornecedor existente; existente.Select(codigo)) return codigo;
  // Only the fields set below are taken over; others keep the values of a new TFornecedor. The
  // carrier's short name becomes the supplier's name, and the code is set before Insert() because
  // it is the key of the row and the value returned.
  TFornecedor f;
  f.cdfornecedor = codigo;
  f.cduf = cduf;
  f.cdmunicipio = cdmunicipio;
  f.nmfornecedor = nmtransportadora;
  f.rzsocial = rzsocial;
  f.dsendereco = dsendereco;
  f.nmbairro = nmbairro;
  f.nucep = nucep;
  f.nucxpostal = nucxpostal;
  f.nufone1 = nufone1;
  f.nufone2 = nufone2;
  f.nufone3 = nufone3;
  f.nufax = nufax;
  f.tppessoa = tppessoa;
  f.nuinscest = nuinscest;
  f.nucnpj = nucnpj;
  f.nucpf = nucpf;
  f.nuidentid = nuidentid;
  f.dtnascimento = dtnascimento;
  f.cdsexo = cdsexo;
  f.cdestcivil = cdestcivil;
  f.nmmae = nmmae;
  f.nmpai = nmpai;
  f.nmconjuge = nmconjuge;
  f.email = email;
  f.homepage = homepage;
  f.dsobservacao = dsobservacao;
  f.dsnumero = dsnumero;
  f.dscomplemento = dscomplemento;
  f.bonenviarpdf = bonenviarpdf;
  f.cdpais = cdpais;
  f.tpregime = tpregime;
  f.nucntcontabil = nucntcontabil;
  f.Insert();
  return codigo;
}

namespace {
// Copies the rows of one detail table from one carrier to another and leaves the source rows as
// they are. The member pointer `chave` names the primary key of the detail type, which differs
// from table to table, so one template serves them all; `tabela` is the name given to the code
// generator.
template <class Detail>
void copiarDetalhes(const char* tabela, std::int64_t origem, std::int64_t destino,
                    std::int32_t Detail::*chave) {
  persistence::TRecordList<Detail> lista;
  lista.LerMestre("cdtransportadora", origem);
  for (auto& r : lista.items) {
    Detail copia;
    copia.CopiarObjeto(*r);
    copia.cdtransportadora = destino;
    // Each copy needs a key of its own, since the source row stays in the table under the old one.
    // Both this key and the carrier link are set after CopiarObjeto(), so nothing copied from the
    // source can overwrite them.
    copia.*chave = TGerar::GerarCodigo(tabela);
    copia.Insert();
  }
}
}  // namespace

// Writes this carrier again under `novocodigo`, with its bank, contact, file and e-mail rows.
// Dependants and vouchers are not copied here. The object itself is not changed, and its current
// code is used to find the detail rows, so it has to be the code they are stored under.
void TTransportadora::copiar(std::int64_t novocodigo) const {
  TTransportadora nova;
  nova.CopiarObjeto(*this);
  nova.cdtransportadora = novocodigo;
  // The user, computer and time stamps are cleared so that the new row doesn't carry over who
  // inserted or changed the source carrier, and when.
  nova.cdusuarioi = nova.cdusuarioa = 0;
  nova.cdcomputadori = nova.cdcomputadora = 0;
  nova.tsinclusao = nova.tsalteracao = {};
  // The carrier is written before its details, so the rows that refer to the new code find it
  // already there.
  nova.Insert();
  copiarDetalhes<TItbancoT>("itbancot", cdtransportadora, novocodigo, &TItbancoT::cditbancot);
  copiarDetalhes<TItconttransportadora>("itconttransportadora", cdtransportadora, novocodigo,
                                        &TItconttransportadora::cditconttransportadora);
  copiarDetalhes<TItTransportadoraArquivo>("ittransportadoraarquivo", cdtransportadora, novocodigo,
                                           &TItTransportadoraArquivo::cdittransportadoraarquivo);
  copiarDetalhes<TITTransportadoraEmail>("ittransportadoraemail", cdtransportadora, novocodigo,
                                         &TITTransportadoraEmail::cdittransportadoraemail);
}

// Sets the company's default carrier account on all carriers of that company, replacing any
// account entered on a single carrier. The account is passed on as read from the company row,
// without a check for an empty value.
void TTransportadora::AplicarCodigoContabildaEmpresa() {
  SessionContext& s = session();
  core::Value conta = s.confire().scalar("select nucntcontabiltransportadora from empresa where cdempresa=:cdempresa",
                                         {{"cdempresa", s.cdempresa()}});
  std::string e = core::formatInt(s.cdempresa());
  // The first text has the company number written in, so company 3 ends in "where cdempresa=3",
  // while the second keeps it as a parameter. Both leave the account as :conta. The two must stay
  // the same statement when one is edited.
  std::string texto = "update transportadora set nucntcontabil=:conta where cdempresa=" + e;
  if (TCmdSQLList::ExecParams(texto, "update transportadora set nucntcontabil=:conta where cdempresa=:cdempresa",
                              {{"conta", conta}, {"cdempresa", s.cdempresa()}}))
    s.interaction().inform("Aplicado código contábil.");
}

// ---------------------------------------------------------------- TtransportadoraList

int TtransportadoraList::indice(std::int64_t cdtransportadora) const {
  // A linear search that returns the first match, or -1 when the code isn't in the list. It looks
  // only at the loaded items and never at the database.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtransportadora == cdtransportadora) return static_cast<int>(i);
  return -1;
}

// An empty text can mean that the carrier isn't in the list or that its name is empty; indice()
// tells the two apart.
std::string TtransportadoraList::Nome(std::int64_t cdtransportadora) const {
  int i = indice(cdtransportadora);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmtransportadora;
}

// The loop doesn't stop at a match, so when two carriers share a name the later one in the list
// wins. The comparison is exact, including case and spaces, and -1 means that no item has the
// name.
std::int64_t TtransportadoraList::Codigo(const std::string& nome) const {
  std::int64_t out = -1;
  for (const auto& t : items)
    if (t->nmtransportadora == nome) out = t->cdtransportadora;
  return out;
}

int TtransportadoraList::AdicionarSeNaoExistir(std::int64_t cdtransportadora) {
  int i = indice(cdtransportadora);
  if (i >= 0) return i;
  // The new item joins the list first and is then filled from the database, so the index of the
  // last item is returned even when no carrier has the code.
  New()->Select(cdtransportadora);
  return Count() - 1;
}

// Finds the carrier by person type and document instead of by code. Entries already in the list
// are tried first; only when none fits is a new item added and filled through the filter of
// SqlWhereDocumento().
int TtransportadoraList::AdicionarSeNaoExistirPessoa(const TTransportadora& pessoa) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TTransportadora& t = *items[i];
    // Each test skips an item that differs, so reaching the return means it matches. With a person
    // at index 0 and a company with the wanted CNPJ at index 1, the first is skipped by type and 1
    // is returned. Documents are compared as stored, mask included.
    if (t.tppessoa != pessoa.tppessoa) continue;
    if (pessoa.tppessoa == "J" && t.nucnpj != pessoa.nucnpj) continue;
    if (pessoa.tppessoa == "F" && t.nucpf != pessoa.nucpf) continue;
    return static_cast<int>(i);
  }
  FiltroSql f = pessoa.SqlWhereDocumento();
  selecionar(*New(), f.where, f.params);
  return Count() - 1;
}

}  // namespace orvane::masterdata
