/*
 * Applies the rules for a new customer, supplier or carrier to the single row of a dataset,
 * changing that row in place and throwing a ValidationError at the first refusal. For customers
 * and suppliers a first pass runs on saving and a second when the row is posted; carriers have
 * only the second. The posting pass checks the documents, clears the fields that belong to the
 * other kind of person, chooses the row's code and hands the row to the record layer last. Which
 * fields are mandatory depends largely on session settings, read anew at each check.
 */
#include "masterdata/customers/controller/novo_cliente.h"

#include "session/classe/sessao.h"
#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/lookups/model/municipio.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/registro.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {

std::string opcao(const char* coluna) { return opcaoSessao(coluna); }
// Only the exact value "S" switches a setting on; an empty or different value leaves the rule off.
bool sim(const char* o) { return opcao(o) == "S"; }

bool vazio(db::Dataset& ds, const char* c) { return textoDoCampo(ds, c).empty(); }
// Columns the dataset lacks are skipped, so the same list can serve different tables, and fields
// already null are not written again.
void limpar(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (ds.hasField(c) && !ds.field(c).isNull()) ds.field(c).setNull();
}
// This never returns, so the code after a call may rely on the field being filled. The field name
// goes with the error to tell the dialog where to go.
[[noreturn]] void obrigatorio(const char* campo, const std::string& rotulo) {
  throw core::ValidationError(rotulo + " é um campo obrigatório.", campo);
}
// The callback is optional, as the methods default to an empty `r`; calling an empty std::function
// would throw, hence the test.
void grupo(const RegrasNovaPessoa& r, const char* tp) {
  if (r.grupoPessoa) r.grupoPessoa(tp);
}
// Only digits count, so a field holding just the mask's brackets and dashes is empty.
bool foneVazio(db::Dataset& ds, const char* c) { return digitos(textoDoCampo(ds, c)).empty(); }
// The characters of a document field (a CNPJ may hold letters); a CNPJ with
// letters makes no code (CodigoDoDocumento gives 0) and takes the generator's.
std::string documento(db::Dataset& ds, const char* c) { return app::TCheckDocument::SemMascara(textoDoCampo(ds, c)); }
// Today is the server's date, so a wrong clock on the workstation does not shift the registration
// date.
core::Date hoje() { return core::Date(session().serverTimestamp()); }

// A missing date becomes today's; today itself is accepted and only a later day is refused.
// `exibe` is only the word shown in the message.
void dataCadastro(db::Dataset& ds, const char* exibe) {
  if (campoNulo(ds, "dtcadastro")) ds.field("dtcadastro").setDate(hoje());
  else if (ds.field("dtcadastro").asDate() > hoje())
    throw core::ValidationError(std::string("Data do Cadastro do ") + exibe +
                                    " não pode ser maior do que a data atual.\rDigite outra data para continuar.",
                                "dtcadastro");
}

}  // namespace

// Checks run from the name downwards and stop at the first failure, so the user sees one message
// at a time. Some steps also write to the row, which the later checks then read.
void TControllerNovoCliente::Verificar(db::Dataset& ds, const RegrasNovaPessoa& r) {
  if (vazio(ds, "nmcliente")) obrigatorio("nmcliente", "nome");
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "J" && vazio(ds, "rzsocial")) obrigatorio("rzsocial", "razão social");
  // A natural person has no separate company name, so the name is copied and overwrites whatever
  // was typed there.
  if (tp == "F") ds.field("rzsocial").setString(ds.field("nmcliente").asString());
  if (sim("boclienteenderecoobrigatorio")) {
    if (digitos(textoDoCampo(ds, "nucep")).empty()) obrigatorio("nucep", "cep");
    if (vazio(ds, "dsendereco")) obrigatorio("dsendereco", "endereço");
    if (vazio(ds, "dsnumero")) obrigatorio("dsnumero", "número do endereço");
    if (vazio(ds, "nmbairro")) obrigatorio("nmbairro", "bairro");
    if (campoNulo(ds, "cduf")) obrigatorio("cduf", "unidade federativa");
    if (campoNulo(ds, "cdmunicipio")) obrigatorio("cdmunicipio", "município");
  }
  // One phone among the three is enough; when none has digits, the error points to the first.
  if (sim("boclientefoneobrigatorio") && foneVazio(ds, "nufone1") && foneVazio(ds, "nufone2") &&
      foneVazio(ds, "nufone3"))
    obrigatorio("nufone1", "telefone");
  if (sim("boclienteemailjuridicaobrigato") && tp == "J" && vazio(ds, "email")) obrigatorio("email", "email");
  if (sim("boclientetpclienteobrigatorio") && campoNulo(ds, "cdtpcliente")) obrigatorio("cdtpcliente", "tipo");
  // A natural person always gets indicator 3. Since that is not 1, the next step also clears the
  // state registration: typing "123" there for type "F" leaves it null.
  if (tp == "F") ds.field("cdindiedest").setInteger(3);
  // Only a contributor keeps a state registration; an empty indicator is
  // derived at the post from what is left.
  if (campoNulo(ds, "cdindiedest") || ds.field("cdindiedest").asInteger() != 1) limpar(ds, {"nuinscest"});
  else if (vazio(ds, "nuinscest"))
    throw core::ValidationError("Incrição Estadual obrigatório para \"CONTRIBUINTE\".", "nuinscest");
  // These checks come last, when the mandatory fields are known to be filled and the registration
  // has been settled.
  TModelCliente::CheckCNPJCPF(ds);
  TModelCliente::EnderecoRepetido(ds);
}

// The order matters: the other person type's document is cleared before the code is derived, and
// the registration is checked before the indicator is worked out from it.
void TControllerNovoCliente::BeforePost(db::Dataset& ds, const RegrasNovaPessoa& r) {
  ConsistirCNPJDataSet(ds, "cliente", "cliente", sim("boclientecnpjrepetido"));
  ConsistirCPFDataSet(ds, "cliente", "cliente", sim("boclientecpfrepetido"));
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    if (sim("boclientecpfobrigatorio") && app::TCheckDocument::CPFVazio(textoDoCampo(ds, "nucpf"))) {
      // The group is brought forward before the throw, so the field named by the error is on view.
      grupo(r, "F");
      obrigatorio("nucpf", "cpf");
    }
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    if (sim("boclientecnpjobrigatorio") && digitos(textoDoCampo(ds, "nucnpj")).empty()) {
      grupo(r, "J");
      obrigatorio("nucnpj", "cnpj");
    }
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  // The callback borrows `r` by reference, so it must not be kept beyond this call.
  ConsistirIEDataSet(ds, FormularioIE{{}, [&r] { grupo(r, "J"); }});
  dataCadastro(ds, "Cliente");
  TEnderecoX::check_municipio_uf(ds);
  // The default is given only on insertion; a value already set, or a row being edited, is left
  // alone.
  if (ds.state() == db::Dataset::State::Insert && campoNulo(ds, "bopendentecobranca"))
    ds.field("bopendentecobranca").setString("N");
  // A positive code already in the row is kept, so posting again does not renumber the customer.
  if (campoNulo(ds, "cdcliente") || ds.field("cdcliente").asInt64() <= 0) {
    const std::string cnpj = documento(ds, "nucnpj"), cpf = documento(ds, "nucpf");
    std::int64_t c = 0;
    // The generator serves when the company uses reduced codes, or when both documents are empty
    // and at least one of them is optional. Otherwise the document makes the code, the CNPJ going
    // before the CPF.
    if (sim("boclientecdreduzido") ||
        (cnpj.empty() && cpf.empty() && (!sim("boclientecnpjobrigatorio") || !sim("boclientecpfobrigatorio"))))
      c = persistence::TGerar::GerarCodigo("cliente");
    else
      c = app::TCheckDocument::CodigoDoDocumento(cnpj.empty() ? cpf : cnpj);
    // A document the company lets two customers share gives the second one the
    // generator's code: the first holds the document's.
    if (c == 0 || persistence::XRegistro::CodigoExiste("cliente", c)) c = persistence::TGerar::GerarCodigo("cliente");
    ds.field("cdcliente").setInt64(c);
  }
  // A missing state is passed as 0. A value chosen earlier, such as the 3 set for a natural
  // person, is not recalculated.
  if (campoNulo(ds, "cdindiedest"))
    ds.field("cdindiedest").setInteger(TModelCliente::get_cdindiedest(
        campoNulo(ds, "cduf") ? 0 : ds.field("cduf").asInteger(), tp, textoDoCampo(ds, "nuinscest")));
  // The row is handed over last, when its code and indicator are final.
  ui::TRegistro::set_update(ds);
}

void TControllerNovoFornecedor::Verificar(db::Dataset& ds, const RegrasNovaPessoa& r) {
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    if (sim("bofornecedorcpfobrigatorio") && app::TCheckDocument::CPFVazio(textoDoCampo(ds, "nucpf"))) {
      grupo(r, "F");
      obrigatorio("nucpf", "cpf");
    }
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    const std::string pais = textoDoCampo(ds, "cdpais");
    // The CNPJ is demanded only if the setting is on and the country is empty or "1058"; a
    // supplier with another country may go without. The registration check inside follows the same
    // condition and also needs indicator 1.
    if (sim("bofornecedorcnpjobrigatorio") && (pais == "1058" || pais.empty())) {
      if (digitos(textoDoCampo(ds, "nucnpj")).empty()) {
        grupo(r, "J");
        obrigatorio("nucnpj", "cnpj");
      }
      if (textoDoCampo(ds, "cdindiedest") == "1" && vazio(ds, "nuinscest")) obrigatorio("nuinscest", "inscrição estadual");
    }
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  TModelFornecedor::CheckCNPJCPF(ds);
}

// The document rules are applied again here because a row can be posted without Verificar having
// run. The refusals in this pass bring no person group forward.
void TControllerNovoFornecedor::BeforePost(db::Dataset& ds, const RegrasNovaPessoa& r) {
  ConsistirCNPJDataSet(ds, "fornecedor", "Fornecedor", sim("bofornecedorcnpjrepetido"));
  ConsistirCPFDataSet(ds, "fornecedor", "Fornecedor", sim("bofornecedorcpfrepetido"));
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    if (sim("bofornecedorcpfobrigatorio") && app::TCheckDocument::CPFVazio(textoDoCampo(ds, "nucpf")))
      obrigatorio("nucpf", "cpf");
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    const std::string pais = textoDoCampo(ds, "cdpais");
    if (sim("bofornecedorcnpjobrigatorio") && digitos(textoDoCampo(ds, "nucnpj")).empty() && (pais == "1058" || pais.empty()))
      obrigatorio("nucnpj", "cnpj");
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  ConsistirIEDataSet(ds, FormularioIE{});
  dataCadastro(ds, "Fornecedor");
  const std::string cnpj = documento(ds, "nucnpj"), cpf = documento(ds, "nucpf");
  std::int64_t c = 0;
  // With reduced codes off, the document makes the code only if, for the CNPJ and the CPF alike,
  // the field is filled or its setting makes it mandatory. Clearing the other person type's
  // document above therefore affects this choice.
  if (sim("bofornecedorcdreduzido") || (!sim("bofornecedorcnpjobrigatorio") && cnpj.empty()) ||
      (!sim("bofornecedorcpfobrigatorio") && cpf.empty()))
    c = persistence::TGerar::GerarCodigo("fornecedor");
  else
    c = app::TCheckDocument::CodigoDoDocumento(cnpj.empty() ? cpf : cnpj);
  // A document the company lets two suppliers share gives the second one the
  // generator's code: the first holds the document's.
  if (c == 0 || persistence::XRegistro::CodigoExiste("fornecedor", core::formatInt(c)))
    c = persistence::TGerar::GerarCodigo("fornecedor");
  // The code is written without looking at the one already there, so this method suits only a new
  // row.
  ds.field("cdfornecedor").setInt64(c);
  ui::TRegistro::set_update(ds);
}

void TControllerNovoTransportadora::BeforePost(db::Dataset& ds, const RegrasNovaPessoa& r) {
  // A repeated number is refused without question.
  ConsistirCNPJDataSet(ds, "transportadora", "Transportadora", false);
  ConsistirCPFDataSet(ds, "transportadora", "Transportadora", false);
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    // The carrier's CPF follows the supplier's setting, so changing that setting affects both
    // dialogs.
    if (sim("bofornecedorcpfobrigatorio") && app::TCheckDocument::CPFVazio(textoDoCampo(ds, "nucpf"))) {
      grupo(r, "F");
      obrigatorio("nucpf", "cpf");
    }
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    // Whatever the settings and the country.
    if (digitos(textoDoCampo(ds, "nucnpj")).empty()) {
      grupo(r, "J");
      obrigatorio("nucnpj", "cnpj");
    }
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  ConsistirIEDataSet(ds, FormularioIE{{}, [&r] { grupo(r, "J"); }});
  // Required here before the municipality and state are checked against each other.
  if (ds.editing() && campoNulo(ds, "cdmunicipio")) obrigatorio("cdmunicipio", "município");
  TEnderecoX::check_municipio_uf(ds);
  const std::string cnpj = documento(ds, "nucnpj"), cpf = documento(ds, "nucpf");
  std::int64_t c = 0;
  // The CNPJ is tried first, then the CPF. With reduced codes on, or no document at all, `c` stays
  // 0 and the generator supplies the code below.
  if (!sim("botransportadoracdreduzido") && !cnpj.empty()) c = app::TCheckDocument::CodigoDoDocumento(cnpj);
  else if (!sim("botransportadoracdreduzido") && !cpf.empty()) c = app::TCheckDocument::CodigoDoDocumento(cpf);
  // A code another carrier holds already (its own document being another)
  // goes to the generator's.
  if (c == 0 || persistence::XRegistro::CodigoExiste("transportadora", core::formatInt(c)))
    c = persistence::TGerar::GerarCodigo("transportadora");
  ds.field("cdtransportadora").setInt64(c);
  // The registration date is always set to today, replacing any value in the row.
  ds.field("dtcadastro").setDate(hoje());
  ui::TRegistro::set_update(ds);
}

}  // namespace orvane::masterdata
