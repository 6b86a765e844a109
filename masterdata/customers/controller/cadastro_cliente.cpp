/*
 * Checks and completes a customer before it is saved, and reacts to the fields while they are
 * typed. Both controllers attach lambdas to the query held by FormularioCliente: one for new rows
 * and posts, the other for single fields. Saving runs Verificar first and then the post, where
 * qryBeforePost checks again, gives the code and fills derived columns. A refusal is an exception
 * raised after the form has been turned to the field concerned. The screen parts of the form are
 * optional, so each is tested before use and the rules also hold without a screen.
 */
#include "masterdata/customers/controller/cadastro_cliente.h"

#include "session/classe/sessao.h"
#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/model/itproprietario.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

std::string opcaoCadastroCliente(const char* coluna) { return opcaoSessao(coluna); }
// Company options are on just when they hold exactly "S"; an empty or unknown value counts as off.
bool sim(const char* o) { return opcaoCadastroCliente(o) == "S"; }

bool vazio(db::Dataset& ds, const char* campo) { return textoDoCampo(ds, campo).empty(); }

// A control that the screen does not have is passed over, so the exception that follows in recusar
// is raised in any case.
void foco(FormularioCliente& f, const std::string& controle) {
  if (f.tela && f.tela->has(controle)) f.tela->setFocus(controle);
}
void pagina(FormularioCliente& f, const std::string& p) {
  if (f.mostrarPagina) f.mostrarPagina(p);
}
void grupo(FormularioCliente& f, const std::string& tp) {
  if (f.grupoPessoa) f.grupoPessoa(tp);
}

// Never returns, which is why callers go on without an else. The page is shown before the focus is
// set, so that the control is already on the visible page, and the field name travels with the
// exception as well as the message.
[[noreturn]] void recusar(FormularioCliente& f, const std::string& campo, const std::string& mensagem,
                          const std::string& pag = {}) {
  if (!pag.empty()) pagina(f, pag);
  foco(f, campo);
  throw core::ValidationError(mensagem, campo);
}
[[noreturn]] void obrigatorio(FormularioCliente& f, const std::string& campo, const std::string& rotulo,
                              const std::string& pag = {}) {
  recusar(f, campo, rotulo + " é um campo obrigatório.", pag);
}

// The date comes from the server timestamp of the session, not from the clock of the workstation,
// so the date limits below are the same for all users.
core::Date hojeCadastroCliente() { return core::Date(session().serverTimestamp()); }

// Columns that the query does not have are skipped, which lets callers name optional ones. A field
// that is already null is not written again, so it is not touched without need.
void limpar(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (ds.hasField(c) && !ds.field(c).isNull()) ds.field(c).setNull();
}

}  // namespace

std::string TControllerCadastroCliente::RotuloRazaoSocial(const std::string& tppessoa) {
  return tppessoa == "F" ? "Nome Completo" : "Razão Social";
}

// The address counts as empty by street, number, complement, district and municipality. The
// billing state, postal code and post-office box are not looked at, so when just these are filled,
// qryBeforePost still replaces them with those of the business address.
bool TControllerCadastroCliente::EnderecoCobrancaNaoPreenchido(db::Dataset& ds) {
  return vazio(ds, "dsendcbrnc") && vazio(ds, "dsnumcbrnc") && vazio(ds, "dscomcbrnc") && vazio(ds, "nmbaicbrnc") &&
         (campoNulo(ds, "cdmunicipiocbrnc") || vazio(ds, "cdmunicipiocbrnc"));
}

// The checks that need the whole record, run before the save starts. They go in order and the
// first refusal ends the method, so the user gets one message at a time, and later checks may rely
// on earlier ones: the country and state rule reads both values only after each is known to be
// filled.
void TControllerCadastroCliente::Verificar(FormularioCliente& f) {
  db::Dataset& ds = f.qry;
  if (f.proximoControle) f.proximoControle();
  if (vazio(ds, "nmcliente")) obrigatorio(f, "nmcliente", "nome");
  if (vazio(ds, "rzsocial")) {
    // The message uses the caption on the screen when there is one, so it names the field as the
    // user sees it; otherwise the caption is derived from the person type.
    std::string rotulo = f.tela && f.tela->has("lblrzsocial") ? f.tela->text("lblrzsocial")
                                                               : RotuloRazaoSocial(textoDoCampo(ds, "tppessoa"));
    obrigatorio(f, "rzsocial", rotulo);
  }
  if (vazio(ds, "tppessoa")) obrigatorio(f, "tppessoa", "Tipo Pessoal");
  if (sim("boclienteenderecoobrigatorio")) {
    const std::string cep = textoDoCampo(ds, "nucep");
    // A lone hyphen is a postal code without digits and counts as missing. Otherwise the digits
    // are counted without punctuation: "01310-100" has eight and passes, "01310-10" has seven and
    // is refused as invalid.
    if (cep.empty() || cep == "-") obrigatorio(f, "nucep", "cep");
    if (digitos(cep).size() < 8) recusar(f, "nucep", "CEP inválido.");
    if (vazio(ds, "dsendereco")) obrigatorio(f, "dsendereco", "endereço");
    if (vazio(ds, "dsnumero")) obrigatorio(f, "dsnumero", "número do endereço");
    if (vazio(ds, "nmbairro")) obrigatorio(f, "nmbairro", "bairro");
    if (vazio(ds, "cduf")) obrigatorio(f, "cduf", "unidade federativa");
    if (vazio(ds, "cdmunicipio")) obrigatorio(f, "cdmunicipio", "município");
  }
  // The three numbers are joined before the digits are taken, so one digit in any of them is
  // enough. Fax and mobile do not count.
  if (sim("boclientefoneobrigatorio") && digitos(textoDoCampo(ds, "nufone1") + textoDoCampo(ds, "nufone2") + textoDoCampo(ds, "nufone3")).empty())
    obrigatorio(f, "nufone1", "telefone");
  if (sim("boclientermatividadeobrigato") && vazio(ds, "cdrmatividade"))
    obrigatorio(f, "cdrmatividade", "ramo de atividade", "&Cadastro");
  if (sim("boclienteemailjuridicaobrigato") && vazio(ds, "email") && textoDoCampo(ds, "tppessoa") == "J")
    obrigatorio(f, "email", "email");
  if (textoDoCampo(ds, "cdindiedest") == "1" && vazio(ds, "nuinscest"))
    recusar(f, "nuinscest", "Incrição Estadual obrigatório para \"CONTRIBUINTE\".", "&Cadastro");
  if (campoNulo(ds, "cduf")) recusar(f, "cduf", "UF é um campo obrigatório.", "&Cadastro");
  if (campoNulo(ds, "cdpais")) recusar(f, "cdpais", "País é um campo obrigatório.", "&Cadastro");
  const std::string pais = textoDoCampo(ds, "cdpais"), uf = textoDoCampo(ds, "cduf");
  // Country and state must agree in both directions: 1058 is Brazil and state 99 is "EX". Country
  // 1058 with state 35 passes, another country with state 35 is refused here, and 1058 with state
  // 99 is refused by the next test.
  if (pais != "1058" && uf != "99")
    recusar(f, "cduf", "Para país estrangeiro favor selecionar UF com \"EX\" (exterior).", "&Cadastro");
  if (pais == "1058" && uf == "99")
    recusar(f, "cduf", "Não pode selecionar a UF com \"EX\" (exterior) para o país Brasil.", "&Cadastro");
  if (vazio(ds, "cdstcliente")) {
    foco(f, "cdstcliente");
    ui::recusarCadastro("status do cliente é um campo obrigatório.", "cdstcliente", "stcliente");
  }
  if (sim("boclientetpregimeobrigatorio") && vazio(ds, "cdtpregime"))
    recusar(f, "cdtpregime", "Tipo de Regime é um campo obrigatório.", "&Cadastro");
  // Asked just for a new customer, so older rows without an owner can still be edited. An owner
  // query that is absent or closed counts as having no owner.
  if (ds.state() == db::Dataset::State::Insert && sim("boclienteproprietarioobrigato") &&
      (!f.qryitproprietario || !f.qryitproprietario->active() || f.qryitproprietario->isEmpty()))
    recusar(f, "qryitproprietario", "Preenchimento de informações do proprietário é obrigatório.", "Proprietário");
  if (!campoNulo(ds, "cdcontrato") && campoNulo(ds, "dtcadastrosocio"))
    recusar(f, "dtcadastrosocio", "A data do sócio é um campo obrigatório quando preenchido o contrato.", "Faturamento");
  // The leaving date depends on the member date in the same way as the contract does above:
  // neither may be filled without it.
  if (!campoNulo(ds, "dtdesfiliacao") && campoNulo(ds, "dtcadastrosocio"))
    recusar(f, "dtdesfiliacao",
            "A data de desfiliação só pode ser preenchida se a data do sócio estiver preenchida.", "Faturamento");
  TModelCliente::CheckCNPJCPF(ds);
  TModelCliente::EnderecoRepetido(ds);
}

// Verificar throws on a refusal, so nothing after it runs and nothing is written. Without a record
// form the query is posted directly and the result is true, since a failed post leaves by
// exception.
bool TControllerCadastroCliente::actSalvarExecute(FormularioCliente& f) {
  Verificar(f);
  const bool ok = f.registro ? f.registro->Salvar(true) : (f.qry.post(), true);
  // The history comes back with the customer saved; the page on screen stays.
  if (f.paginaVisivel) f.paginaVisivel("Con&sulta", true);
  Ativarcnpjcpf(f);
  return ok;
}

// Only switches controls on, never off. The document field follows the person type of the current
// row; with no row the type is empty and just the person type itself is enabled.
void TControllerCadastroCliente::Ativarcnpjcpf(FormularioCliente& f) {
  if (!f.tela) return;
  const std::string tp = f.qry.active() && !f.qry.isEmpty() ? textoDoCampo(f.qry, "tppessoa") : std::string();
  if (tp == "J" && f.tela->has("nucnpj")) f.tela->setEnabled("nucnpj", true);
  if (tp == "F" && f.tela->has("nucpf")) f.tela->setEnabled("nucpf", true);
  if (f.tela->has("tppessoa")) f.tela->setEnabled("tppessoa", true);
}

// Runs at each post of the customer query, whether or not Verificar came before. The order
// matters: the documents are checked before the code is derived from them, and the audit columns
// come last, once nothing can refuse the row any more.
void TControllerCadastroCliente::qryBeforePost(FormularioCliente& f, db::Dataset& ds) {
  // The corporate name and the registration date.
  if (!ds.field("rzsocial").isNull() && !ds.field("rzsocial").asString().empty() &&
      ds.field("rzsocial").asString().front() == ' ')
    recusar(f, "rzsocial", "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.");
  const core::Date dia = hojeCadastroCliente();
  // A missing registration date becomes today. A given one may be today or earlier; only a later
  // date is refused.
  if (campoNulo(ds, "dtcadastro")) ds.field("dtcadastro").setDate(dia);
  else if (ds.field("dtcadastro").asDate() > dia)
    recusar(f, "dtcadastro",
            "Data do Cadastro do Cliente não pode ser maior do que a data atual.\rDigite outra data para continuar.");
  // The document of the person type.
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    if (sim("boclientecpfobrigatorio") && app::TCheckDocument::CPFVazio(textoDoCampo(ds, "nucpf"))) {
      grupo(f, "F");
      obrigatorio(f, "nucpf", "cpf");
    }
    // The document of the other person type is removed, so a customer changed from company to
    // person does not keep the old CNPJ. The branch for companies does the same with the CPF and
    // the personal data.
    limpar(ds, {"nucnpj"});
    ConsistirCPFDataSet(ds, "cliente", "Cliente", sim("boclientecpfrepetido"));
  } else if (tp == "J") {
    const std::string cnpj = textoDoCampo(ds, "nucnpj"), pais = textoDoCampo(ds, "cdpais");
    // Without a digit the CNPJ counts as missing, even if the punctuation of the mask is still
    // there. It is demanded just for Brazil, and an empty country is treated as Brazil, so a
    // foreign company can be saved without one.
    if (sim("boclientecnpjobrigatorio") && (cnpj.empty() || cnpj == ". . / -" || digitos(cnpj).empty()) &&
        (pais == "1058" || pais.empty())) {
      pagina(f, "&Cadastro");
      grupo(f, "J");
      obrigatorio(f, "nucnpj", "cnpj");
    }
    ConsistirCNPJDataSet(ds, "cliente", "Cliente", sim("boclientecnpjrepetido"));
    if (vazio(ds, "cdindiedest")) {
      pagina(f, "&Cadastro");
      grupo(f, "J");
      obrigatorio(f, "cdindiedest", "Indicador de Inscrição Estadual");
    }
    ConsistirIEDataSet(ds, FormularioIE{[&f] { pagina(f, "&Cadastro"); }, [&f] { grupo(f, "J"); }});
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  // The representative, when the company requires one.
  if (sim("borepresentante") && sim("borepresentanteobrigatorio") && campoNulo(ds, "cdrepresentante"))
    obrigatorio(f, "cdrepresentante", "representante");
  // The code of a new customer.
  if (ds.state() == db::Dataset::State::Insert) {
    // A code already waiting in the form is used as it stands; 0 and -1 both mean that none was
    // given. Only then is one derived from the document or drawn from the generator.
    std::int64_t codigo = f.registro ? f.registro->codigoinsercao : 0;
    if (codigo == 0 || codigo == -1) {
      // A CNPJ with letters makes no code: the generator gives it.
      if (sim("boclientecdreduzido") || sim("bopdv")) codigo = persistence::TGerar::GerarCodigo("cliente");
      else if (tp == "J") codigo = app::TCheckDocument::CodigoDoDocumento(textoDoCampo(ds, "nucnpj"));
      else if (tp == "F") codigo = app::TCheckDocument::CodigoDoDocumento(textoDoCampo(ds, "nucpf"));
      // A document's code another customer already holds (a repeated document
      // the company allows, or a code given by hand) takes the generator's.
      if (codigo != 0 && persistence::XRegistro::CodigoExiste("cliente", codigo)) codigo = 0;
      if (codigo == 0) codigo = persistence::TGerar::GerarCodigo("cliente");
    }
    // The code is kept in the form as well. If a later check refuses the row, the next attempt
    // finds it there, as long as the form still holds it, and does not draw another.
    if (f.registro) f.registro->codigoinsercao = codigo;
    ds.field("cdcliente").setInt64(codigo);
    if (f.tela && f.tela->has("edtcodigo")) f.tela->setText("edtcodigo", std::to_string(codigo));
  }
  // An empty billing address takes the business address.
  if (EnderecoCobrancaNaoPreenchido(ds)) {
    // A copy, not a typed postal code: the postal-code lookup stays silent.
    ds.suspendGroup(TControllerClienteValidate::kGrupoCep);
    // The state is copied before the municipality on purpose: the handler of the billing state
    // drops a municipality of another state, so the reverse order could lose the value just
    // copied. Empty source fields are copied too.
    const std::pair<const char*, const char*> copia[] = {
        {"dsendereco", "dsendcbrnc"}, {"dsnumero", "dsnumcbrnc"}, {"dscomplemento", "dscomcbrnc"},
        {"nmbairro", "nmbaicbrnc"},   {"nucxpostal", "nucxpcbrnc"}, {"cduf", "cdufcbrnc"},
        {"nucep", "nucepcbrnc"},      {"cdmunicipio", "cdmunicipiocbrnc"}};
    try {
      for (const auto& [de, para] : copia)
        if (ds.hasField(de) && ds.hasField(para)) ds.field(para).setValue(ds.field(de).value());
    } catch (...) {
      // The group has to be resumed on the failing path as well; otherwise the postal-code lookup
      // would stay switched off after the refused save.
      ds.resumeGroup(TControllerClienteValidate::kGrupoCep);
      throw;
    }
    ds.resumeGroup(TControllerClienteValidate::kGrupoCep);
  }
  // The customer type, when the company uses and requires it.
  if (sim("boclientetpcliente")) {
    if (sim("boclientetpclienteobrigatorio") && campoNulo(ds, "cdtpcliente")) obrigatorio(f, "cdtpcliente", "tipo");
    if (!campoNulo(ds, "cdtpcliente")) {
      const db::Params p{{"e", session().cdempresa()}, {"t", ds.field("cdtpcliente").asInt64()}};
      const std::string gerar = core::trimRight(TGetSQL::getStr(
          "select bogerarmensalidade from tpcliente where cdempresa=:e and cdtpcliente=:t", p));
      // A customer type that generates monthly fees needs either a fee type or a contract. Any
      // other type clears both, along with the fee day, so changing the type also drops the
      // contract. With no type chosen these fields are left alone.
      if (gerar == "S") {
        if (campoNulo(ds, "cdtpclientemensalidade") && campoNulo(ds, "cdcontrato"))
          recusar(f, "cdtpclientemensalidade",
                  "O campo tipo de Mensalidade ou o contrato é obrigatório\rpara o tipo de cliente " +
                      TGetSQL::getStr("select nmtpcliente from tpcliente where cdempresa=:e and cdtpcliente=:t", p) + "!");
      } else {
        limpar(ds, {"cdtpclientemensalidade", "nudiamensalidade", "cdcontrato"});
      }
    }
  }
  // Flags of a new customer, the member date and the state-registration indicator.
  if (ds.state() == db::Dataset::State::Insert && campoNulo(ds, "bopendentecobranca"))
    ds.field("bopendentecobranca").setString("N");
  if (!campoNulo(ds, "dtcadastrosocio") && ds.field("dtcadastrosocio").asDate() > dia)
    recusar(f, "dtcadastrosocio", "Data do sócio não pode ser maior do que a data atual.\rAltere a data para poder continuar.",
            "Faturamento");
  // The indicator is derived just when still empty. Companies cannot reach this point without one,
  // since it was demanded above, so this serves the other person types; a missing state is passed
  // as 0.
  if (campoNulo(ds, "cdindiedest"))
    ds.field("cdindiedest").setInteger(TModelCliente::get_cdindiedest(
        campoNulo(ds, "cduf") ? 0 : ds.field("cduf").asInteger(), tp, textoDoCampo(ds, "nuinscest")));
  // The endorsement password of an older row, still in plain text, is written protected.
  if (ds.hasField("dssenhaatm") && !ds.field("dssenhaatm").isNull()) {
    const std::string guardada = ds.field("dssenhaatm").asString();
    // Written just when the stored form differs, so a value that is already protected is left as
    // it is and the field is not changed for nothing.
    if (const std::string protegida = TCliente::SenhaAtmArmazenada(guardada); protegida != guardada)
      ds.field("dssenhaatm").setString(protegida);
  }
  // Audit columns.
  ui::TRegistro::set_update(ds);
}

// Gives a new row its starting values. A code waiting in the form goes in through a local variable
// and is stored back afterwards, so qryBeforePost later sees the value that NewRecord left.
void TControllerCadastroCliente::qryNewRecord(FormularioCliente& f, db::Dataset& ds) {
  std::int64_t pendente = f.registro ? f.registro->codigoinsercao : 0;
  ui::TRegistro::NewRecord("cliente", "Cliente", "cd", f.tela, "edtcodigo", ds, pendente, "nmcliente");
  if (f.registro) f.registro->codigoinsercao = pendente;
  ds.field("cdpais").setInteger(1058);
  // The company may choose the person type that new customers start with; without that option they
  // start as "J".
  const std::string padrao = opcaoCadastroCliente("clientenovopadraotppessoa");
  ds.field("tppessoa").setString(padrao.empty() ? "J" : padrao);
  ds.field("bongerarnfse").setString("N");
  ds.field("bongerarcobranca").setString("N");
  ds.field("dtcadastro").setDate(hojeCadastroCliente());
  // A code that is null or not positive is left out of the caption: with code 120 and no name it
  // reads "Cliente 120 - ", without a code just "Cliente  - ".
  if (f.tela && f.tela->has("pnl"))
    f.tela->setText("pnl", "Cliente " + (ds.field("cdcliente").isNull() || ds.field("cdcliente").asInt64() <= 0
                                             ? std::string()
                                             : ds.field("cdcliente").asString()) +
                               " - " + textoDoCampo(ds, "nmcliente"));
  grupo(f, "J");
}

// Completes and checks one owner row. Company and customer are filled just where empty; while the
// customer has no code of its own, the link stays null here. The document is formatted before the
// checks read it, and the row code is drawn last, so a refused row uses up no number.
void TControllerCadastroCliente::qryitproprietarioBeforePost(FormularioCliente& f, db::Dataset& ds) {
  if (ds.hasField("cdempresa") && campoNulo(ds, "cdempresa")) ds.field("cdempresa").setInt64(session().cdempresa());
  if (ds.hasField("cdcliente") && campoNulo(ds, "cdcliente") && !campoNulo(f.qry, "cdcliente"))
    ds.field("cdcliente").setValue(f.qry.field("cdcliente").value());
  TModelItProprietario::formatardocumento(ds);
  TModelItProprietario::consisteobrigatoriedadeinterna(ds);
  TModelItProprietario::ValidarCPF(ds);
  TModelItProprietario::Validarcpfproprietariodebito(ds);
  TModelItProprietario::Validarcnpj(ds);
  TModelItProprietario::Validarcnpjproprietariodebito(ds);
  if (ds.state() == db::Dataset::State::Insert && campoNulo(ds, "cditproprietario"))
    ds.field("cditproprietario").setInt64(persistence::TGerar::GerarCodigo("itproprietario"));
  ui::TRegistro::set_update(ds);
}

// The lambdas hold the form by reference, so it must outlive the handlers placed on its queries.
// The owner query is optional and must be present in the form at this call to get its handler.
void TControllerCadastroCliente::Instalar(FormularioCliente& f) {
  f.qry.onNewRecord = [&f](db::Dataset& ds) { qryNewRecord(f, ds); };
  f.qry.beforePost = [&f](db::Dataset& ds) { qryBeforePost(f, ds); };
  if (f.qryitproprietario)
    f.qryitproprietario->beforePost = [&f](db::Dataset& ds) { qryitproprietarioBeforePost(f, ds); };
}

// ================================================================ field rules

namespace {

// The name of a row of a company table by code; nullopt when there is none.
std::optional<std::string> nomeDoCodigo(const std::string& tabela, const std::string& nome, std::int64_t codigo,
                                        bool porEmpresa = true) {
  // Table and column names cannot be bound as parameters, so they are checked before they go into
  // the text; the code itself is bound. The key column is taken to be "cd" plus the table name.
  core::checkSqlIdentifier(tabela);
  core::checkSqlIdentifier(nome);
  std::string sql = "select " + nome + " from " + tabela + " where cd" + tabela + "=:c";
  db::Params p{{"c", codigo}};
  // The company parameter is added together with its condition, so the parameters always match the
  // text. Tables shared by all companies, such as municipio, are asked with porEmpresa false.
  if (porEmpresa) {
    sql += " and cdempresa=:e";
    p.add("e", session().cdempresa());
  }
  // The count tells a missing row from a row whose name is empty; the name alone could not, and an
  // existing code would then be refused.
  const core::Value v = session().confire().scalar("select count(*) from " + tabela + " where cd" + tabela + "=:c" +
                                                       (porEmpresa ? " and cdempresa=:e" : ""),
                                                   p);
  if (core::isNull(v) || std::get<std::int64_t>(v) == 0) return std::nullopt;
  return TGetSQL::getStr(sql, p);
}

void nomeOuRecusa(FormularioCliente& f, db::Field& campo, const std::string& tabela, const char* destino,
                  bool porEmpresa = true) {
  // Used where the columns follow the table name: for rmatividade the code is cdrmatividade and
  // the name nmrmatividade. Clearing the code clears the description too, so no name of an earlier
  // choice stays on the screen.
  db::Dataset& ds = f.qry;
  if (campo.isNull() || core::trimBlanks(campo.asString()).empty()) {
    limpar(ds, {destino});
    return;
  }
  auto nome = nomeDoCodigo(tabela, "nm" + tabela, campo.asInt64(), porEmpresa);
  if (!nome) recusar(f, core::lowerAscii(campo.name()), "Registro inexistente.");
  if (ds.hasField(destino)) ds.field(destino).setString(*nome);
}

// The same for tables of modules this database may not have yet: without the
// table no such row exists.
void nomeOuRecusaSeExistir(FormularioCliente& f, db::Field& campo, const std::string& tabela, const char* destino,
                           const std::string& mensagem = "Registro inexistente.", const std::string& chave = {}) {
  db::Dataset& ds = f.qry;
  if (campo.isNull() || core::trimBlanks(campo.asString()).empty()) {
    limpar(ds, {destino});
    return;
  }
  // The key column follows the table name unless another is given. A missing table skips the query
  // and leaves the name unset, which ends in the same refusal as an unknown code.
  const std::string k = chave.empty() ? "cd" + tabela : chave;
  std::optional<std::string> nome;
  if (persistence::TInterbase::ExisteTabela(tabela)) {
    const db::Params p{{"c", campo.asInt64()}, {"e", session().cdempresa()}};
    if (persistence::TGetSQL::getInt("select count(*) from " + core::checkSqlIdentifier(tabela) + " where " +
                                         core::checkSqlIdentifier(k) + "=:c and cdempresa=:e",
                                     p) > 0)
      nome = TGetSQL::getStr("select nm" + tabela + " from " + tabela + " where " + k + "=:c and cdempresa=:e", p);
  }
  if (!nome) recusar(f, core::lowerAscii(campo.name()), mensagem);
  if (ds.hasField(destino)) ds.field(destino).setString(*nome);
}

// Accounts and cost centres are typed by level number.
void nivelOuRecusa(FormularioCliente& f, db::Field& campo, const std::string& tabela, const char* codigo,
                   const char* nomeCampo, const char* exibe) {
  db::Dataset& ds = f.qry;
  const std::string v = campo.isNull() ? std::string() : core::trimBlanks(campo.asString());
  if (v.empty()) {
    limpar(ds, {codigo, nomeCampo});
    return;
  }
  // The user types the level number, while the row stores the internal code: a level "1.02" is
  // looked up in nunivel, and the code and name found there are written to their own fields. A
  // code still 0 after the search means that the level, or the table itself, does not exist. An
  // empty level clears both fields.
  std::int64_t cd = 0;
  std::string nome;
  if (persistence::TInterbase::ExisteTabela(tabela)) {
    const db::Params p{{"n", v}, {"e", session().cdempresa()}};
    cd = TGetSQL::getInt("select cd" + tabela + " from " + tabela + " where nunivel=:n and cdempresa=:e", p);
    nome = TGetSQL::getStr("select nm" + tabela + " from " + tabela + " where nunivel=:n and cdempresa=:e", p);
  }
  if (cd == 0)
    recusar(f, core::lowerAscii(campo.name()), "Código " + v + " inexistente na tabela " + exibe);
  if (ds.hasField(codigo)) ds.field(codigo).setInt64(cd);
  if (ds.hasField(nomeCampo)) ds.field(nomeCampo).setString(nome);
}

std::int32_t ufDoMunicipio(std::int64_t cdmunicipio) {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select cduf from municipio where cdmunicipio=:m", {{"m", cdmunicipio}}));
}

void municipio(FormularioCliente& f, db::Field& campo, const char* uf, const char* nome) {
  db::Dataset& ds = f.qry;
  if (campo.isNull() || core::trimBlanks(campo.asString()).empty()) {
    limpar(ds, {nome});
    return;
  }
  auto n = nomeDoCodigo("municipio", "nmmunicipio", campo.asInt64(), false);
  if (!n) recusar(f, core::lowerAscii(campo.name()), "Registro inexistente.");
  if (ds.hasField(nome)) ds.field(nome).setString(*n);
  // The municipality decides the state, so choosing one corrects a missing or different state. It
  // is written just on a difference. The state handler then compares the same municipality with
  // its own state and finds them equal, so the choice is kept.
  const std::int32_t cduf = ufDoMunicipio(campo.asInt64());
  if (ds.hasField(uf) && (ds.field(uf).isNull() || ds.field(uf).asInteger() != cduf)) ds.field(uf).setInteger(cduf);
}


}  // namespace

// The flag of the state decides between five and four digits before the hyphen. Any answer other
// than "S", also for a state without a row, gives the shorter mask.
std::string TControllerClienteValidate::MascaraFone(std::int32_t cduf) {
  const std::string d =
      core::trimRight(TGetSQL::getStr("select bodigito9 from uf where cduf=:u", {{"u", std::int64_t{cduf}}}));
  return d == "S" ? "(99)99999-9999" : "(99)9999-9999";
}

// The billing controls have the same names with "cbrnc" added, so nufone1 becomes nufone1cbrnc.
// The mobile number is not among them and keeps its mask.
void TControllerClienteValidate::MascarasFone(FormularioCliente& f, std::int32_t cduf, bool cobranca) {
  if (!f.mascara) return;
  const std::string m = MascaraFone(cduf);
  for (const char* c : {"nufone1", "nufone2", "nufone3", "nufax"}) f.mascara(cobranca ? std::string(c) + "cbrnc" : c, m);
}

// Attaches the field handlers, which capture the form by reference, so it must live as long as the
// query. Handlers write to other fields and so can set off further handlers; the tests for null
// and for a real difference are what bring such chains to an end.
void TControllerClienteValidate::Instalar(FormularioCliente& f) {
  db::Query& q = f.qry;
  // The handlers follow the fields of the open query: open it on no row first.
  if (!q.active()) {
    q.setParam("cdempresa", session().cdempresa());
    q.setParam("cdcliente", std::int64_t{-1});
    q.open();
  }
  q.onValidate("nmcliente", [&f](db::Field& c) {
    if (c.isNull()) recusar(f, "nmcliente", "nome é um campo obrigatório.");
  });
  q.onValidate("tppessoa", [&f](db::Field& c) {
    // Verificar demands a state registration when this indicator is 1, so setting 3 spares a
    // natural person that demand.
    if (c.asString() == "F") f.qry.field("cdindiedest").setInteger(3);
    if (f.tela && f.tela->has("lblrzsocial")) f.tela->setText("lblrzsocial", TControllerCadastroCliente::RotuloRazaoSocial(c.asString()));
  });
  q.onValidate("cduf", [&f](db::Field& c) {
    db::Dataset& ds = f.qry;
    const std::int32_t uf = c.isNull() ? 0 : c.asInteger();
    MascarasFone(f, uf, false);
    // For a customer abroad the CNPJ and the state registration get fixed contents. The CNPJ
    // handler returns early for state 99, so this number starts neither the registry lookup nor
    // the search for repeats.
    if (uf == 99) {
      ds.field("nucnpj").setString("00.000.000/0000-00");
      ds.field("nuinscest").setString("Isento");
    }
    if (c.isNull()) limpar(ds, {"cdmunicipio"});
    else if (!campoNulo(ds, "cdmunicipio") && ufDoMunicipio(ds.field("cdmunicipio").asInt64()) != uf)
      limpar(ds, {"cdmunicipio", "nmmunicipio"});
  });
  q.onValidate("cdufcbrnc", [&f](db::Field& c) {
    db::Dataset& ds = f.qry;
    const std::int32_t uf = c.isNull() ? 0 : c.asInteger();
    MascarasFone(f, uf, true);
    if (c.isNull()) limpar(ds, {"cdmunicipiocbrnc"});
    else if (!campoNulo(ds, "cdmunicipiocbrnc") && ufDoMunicipio(ds.field("cdmunicipiocbrnc").asInt64()) != uf)
      limpar(ds, {"cdmunicipiocbrnc", "nmmunicipiocbrnc"});
  });
  q.onValidate("cdmunicipio", [&f](db::Field& c) { municipio(f, c, "cduf", "nmmunicipio"); });
  q.onValidate("cdmunicipiocbrnc", [&f](db::Field& c) { municipio(f, c, "cdufcbrnc", "nmmunicipiocbrnc"); });
  q.onValidate("cdrmatividade", [&f](db::Field& c) { nomeOuRecusa(f, c, "rmatividade", "nmrmatividade"); });
  q.onValidate("cdtpcliente", [&f](db::Field& c) {
    nomeOuRecusa(f, c, "tpcliente", "nmtpcliente");
    // The type decides which extra pages are visible. With the type cleared the pages stay as they
    // were, as there is no row to ask.
    if (c.isNull() || !f.paginaVisivel) return;
    const db::Params p{{"e", session().cdempresa()}, {"t", c.asInt64()}};
    auto flag = [&](const char* col) {
      return core::trimRight(TGetSQL::getStr(std::string("select ") + col +
                                                 " from tpcliente where cdempresa=:e and cdtpcliente=:t",
                                             p)) == "S";
    };
    f.paginaVisivel("Risco", flag("borisco"));
    f.paginaVisivel("Observação Interna", flag("boobservacaointerna"));
    f.paginaVisivel("Observação Pedido", flag("boobservacaopedido"));
  });
  q.onValidate("cdtpclientemensalidade", [&f](db::Field& c) {
    nomeOuRecusaSeExistir(f, c, "tpclientemensalidade", "nmtpclientemensalidade");
    // A fee type replaces the contract. Clearing the contract runs its handler with a null value,
    // which changes nothing further, so the two handlers do not call each other in a circle.
    if (!c.isNull()) limpar(f.qry, {"cdcontrato", "nmcontrato"});
  });
  q.onValidate("cdrepresentante", [&f](db::Field& c) {
    nomeOuRecusa(f, c, "representante", "nmrepresentante");
    if (c.isNull()) return;
    const db::Params p{{"e", session().cdempresa()}, {"r", c.asInt64()}};
    const std::string gerar = core::trimRight(TGetSQL::getStr(
        "select s.bogerarcliente from representante r join strepresentante s on s.cdempresa=r.cdempresa and "
        "s.cdstrepresentante=r.cdstrepresentante where r.cdempresa=:e and r.cdrepresentante=:r",
        p));
    if (gerar == "N")
      session().interaction().inform(
          "Representante está no status " +
          TGetSQL::getStr("select s.nmstrepresentante from representante r join strepresentante s on "
                          "s.cdempresa=r.cdempresa and s.cdstrepresentante=r.cdstrepresentante where r.cdempresa=:e "
                          "and r.cdrepresentante=:r",
                          p) +
          "\rque não permite ser inserido no cliente.");
  });
  q.onValidate("nucnpj", [&f](db::Field& c) {
    db::Dataset& ds = f.qry;
    const std::string v = c.isNull() ? std::string() : c.asString();
    // A number without digits, or a customer in state 99, is neither looked up nor compared with
    // other customers.
    if (digitos(v).empty() || textoDoCampo(ds, "cduf") == "99") return;
    if (sim("boclientecnpjbuscarreceita")) {
      // The address the registry writes must not start the postal-code lookup.
      ds.suspendGroup(kGrupoCep);
      try {
        TConsultaCNPJ::ConsistirCNPJ(ds);
      } catch (...) {
        ds.resumeGroup(kGrupoCep);
        throw;
      }
      ds.resumeGroup(kGrupoCep);
    }
    const Repetido outro = procurarRepetido(ds, "cliente", "nucnpj", v);
    if (outro.codigo.empty()) return;
    const std::string msg = "CNPJ repetido no cliente " + outro.codigo + " - " + outro.nome + ".";
    // A repeated CNPJ is refused unless the company allows it; when allowed, the user is just told
    // which customer has it.
    if (!sim("boclientecnpjrepetido")) recusar(f, "nucnpj", msg);
    session().interaction().inform(msg);
  });
  q.onValidate("nucpf", [&f](db::Field& c) {
    const std::string v = c.isNull() ? std::string() : c.asString();
    if (digitos(v).empty()) return;
    const Repetido outro = procurarRepetido(f.qry, "cliente", "nucpf", v);
    if (outro.codigo.empty()) return;
    session().interaction().inform("CPF repetido no cliente " + outro.codigo + " - " + outro.nome + ".");
    // The message has already been shown at this point, so the refusal is an Abort without text
    // and not a ValidationError, which would tell the user a second time.
    if (!sim("boclientecpfrepetido")) {
      foco(f, "nucpf");
      throw core::Abort();
    }
  });
  // Both postal codes share one handler, registered under kGrupoCep so that the address copy and
  // the CNPJ lookup can switch it off while they write. The literal is captured by value because
  // the loop variable is gone when the handler runs.
  for (const char* cep : {"nucep", "nucepcbrnc"})
    q.onValidate(
        cep,
        [&f, cep](db::Field& c) {
          // An incomplete or empty postal code starts no lookup; just eight digits do. Both
          // addresses are looked up, but only the business one goes on to set the country to 1058,
          // and only when the lookup answers true and the state is below 99.
          if (c.isNull() || digitos(c.asString()).size() != 8) return;
          if (persistence::XRegistro::ConsistirCep(f.qry, std::string(cep) == "nucep" ? "" : "cbrnc") &&
              !campoNulo(f.qry, "cduf") && f.qry.field("cduf").asInteger() < 99 && std::string(cep) == "nucep")
            f.qry.field("cdpais").setInteger(1058);
        },
        kGrupoCep);
  q.onValidate("cdconta", [&f](db::Field& c) {
    nomeOuRecusaSeExistir(f, c, "conta", "nmconta");
    // The account must exist before its type is tested, so an unknown code gets the message for a
    // missing row and not the one about the type.
    if (!c.isNull() && TGetSQL::getInt("select cdtpconta from conta where cdconta=:c and cdempresa=:e",
                                       {{"c", c.asInt64()}, {"e", session().cdempresa()}}) != 1)
      recusar(f, "cdconta", "Tipo da conta deve ser \"Conta Corrente\".");
  });
  q.onValidate("cdcontrato", [&f](db::Field& c) {
    nomeOuRecusaSeExistir(f, c, "contrato", "nmcontrato");
    // A contract that does not charge a monthly fee removes the fee type; one marked "S" leaves it
    // in place. An emptied contract leaves it as well.
    if (!c.isNull() &&
        core::trimRight(TGetSQL::getStr("select bomensalidade from contrato where cdcontrato=:c and cdempresa=:e",
                                        {{"c", c.asInt64()}, {"e", session().cdempresa()}})) != "S")
      limpar(f.qry, {"cdtpclientemensalidade", "nmtpclientemensalidade"});
  });
  q.onValidate("cdfuncionariovendedor", [&f](db::Field& c) {
    nomeOuRecusaSeExistir(f, c, "funcionario", "nmfuncionario", "Registro inexistente no cadstro de funcionario.");
  });
  q.onValidate("cdproduto", [&f](db::Field& c) { nomeOuRecusaSeExistir(f, c, "produto", "nmproduto"); });
  q.onValidate("cdprodutomensalidade", [&f](db::Field& c) {
    nomeOuRecusaSeExistir(f, c, "produto", "nmprodutomensalidade",
                          "Código " + (c.isNull() ? std::string() : c.asString()) + " inexistente na tabela produto.");
  });
  q.onValidate("nucntcusto", [&f](db::Field& c) { nivelOuRecusa(f, c, "cntcusto", "cdcntcusto", "nmcntcusto", "Centro Custo"); });
  q.onValidate("nuplconta", [&f](db::Field& c) { nivelOuRecusa(f, c, "plconta", "cdplconta", "nmplconta", "Plano Conta"); });
  // The birth date is checked for natural persons alone; for companies qryBeforePost clears it
  // anyway.
  q.onValidate("dtnascimento", [&f](db::Field& c) {
    if (textoDoCampo(f.qry, "tppessoa") == "F") ui::TRegistro::consistir_data_nascimento(c);
  });
  // These handlers are attached just if the owner query is already open, so it has to be opened
  // before this method is called.
  if (f.qryitproprietario && f.qryitproprietario->active()) {
    db::Dataset& it = *f.qryitproprietario;
    it.onValidate("cdmunicipio", [&f](db::Field& c) {
      db::Dataset& ds = *f.qryitproprietario;
      if (c.isNull() || core::trimBlanks(c.asString()).empty()) {
        limpar(ds, {"nmmunicipio"});
        return;
      }
      auto n = nomeDoCodigo("municipio", "nmmunicipio", c.asInt64(), false);
      // The refusal names the owner list and not the column, because the control to focus on the
      // screen is the list.
      if (!n) recusar(f, "qryitproprietario", "Registro inexistente.");
      if (ds.hasField("nmmunicipio")) ds.field("nmmunicipio").setString(*n);
      // As with the customer, the municipality decides the state of the owner, and the state is
      // written just when it is empty or different.
      const std::int32_t cduf = ufDoMunicipio(c.asInt64());
      if (ds.field("cduf").isNull() || ds.field("cduf").asInteger() != cduf) ds.field("cduf").setInteger(cduf);
    });
    it.onValidate("cduf", [&f](db::Field& c) {
      db::Dataset& ds = *f.qryitproprietario;
      if (c.isNull()) limpar(ds, {"cdmunicipio"});
      else if (!campoNulo(ds, "cdmunicipio") && ufDoMunicipio(ds.field("cdmunicipio").asInt64()) != c.asInteger())
        limpar(ds, {"cdmunicipio"});
    });
    it.onValidate("dtnascimento", [](db::Field& c) { ui::TRegistro::consistir_data_nascimento(c); });
  }
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax", "nucelular", "nufone1cbrnc", "nufone2cbrnc",
                           "nufone3cbrnc", "nufaxcbrnc"})
    if (q.hasField(fone)) q.onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });
}

}  // namespace orvane::masterdata
