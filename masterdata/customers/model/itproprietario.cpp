/*
 * Checks a partner row of a customer and, where another customer is in overdue debt, lets the row
 * through only with a signature. The form's dataset is the shared state: the rules read its
 * fields, and formatting and approval write back to it without posting. The document rules depend
 * on the person type, "F" or "J", and do nothing or find nothing for other values. Company options
 * switch several rules on or off. The debt rules combine the two lookups with questions to the
 * person, and a refusal ends in core::Abort.
 */
#include "masterdata/customers/model/itproprietario.h"

#include "session/classe/assinatura.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Holds the installed signature function for the whole program. While it is empty,
// LiberarcomAssinatura falls back to the text prompts.
AprovacaoAssinatura& aprovacao() {
  static AprovacaoAssinatura a;
  return a;
}

// Without the signature dialog: the login and the password asked as texts,
// with the dialog's rules and its three attempts.
std::int32_t aprovacaoPelaPessoa(const std::string& justificativa) {
  core::Interaction& pessoa = session().interaction();
  // One controller serves every round of the loop; creating it inside the loop would lose what it
  // keeps about earlier tries.
  app::SignatureController ctl(pessoa);
  for (;;) {
    // Cancelling either prompt returns 0, which LiberarcomAssinatura turns into an abort.
    std::optional<std::string> login = pessoa.askText("Assinatura Digital", justificativa + "\rUsuário:", false);
    if (!login) return 0;
    std::optional<std::string> senha = pessoa.askText("Assinatura Digital", "Senha:", true);
    if (!senha) return 0;
    switch (ctl.ok(*login, *senha)) {
      case app::SignatureController::Resultado::Assinado: return ctl.cdusuario();
      case app::SignatureController::Resultado::Cancelado: return 0;
      // This break leaves only the switch, so the loop asks for login and password again.
      case app::SignatureController::Resultado::Ficar: break;
    }
  }
}

// NULL and empty text become the same value, so the rules need a single test for a missing field.
std::string textoItproprietario(db::Dataset& ds, const char* campo) {
  return ds.field(campo).isNull() ? std::string() : ds.field(campo).asString();
}

// Being noreturn, it ends the caller's check at the first missing field.
[[noreturn]] void obrigatorio(const char* palavra, const char* campo) {
  throw core::ValidationError(std::string(palavra) + " é um campo obrigatório.", campo);
}

// Guards substr, which throws when the start lies beyond the end. With "12345", position 3 and
// length 3 give "45", and position 6 gives "".
std::string pedaco(const std::string& s, std::size_t pos, std::size_t n) {
  return pos >= s.size() ? std::string() : s.substr(pos, n);
}

bool perguntar(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo) ==
         core::ButtonYes;
}

// The session company's customer whose column holds the document: "code - name", or empty.
std::int64_t clienteComDocumento(const char* coluna, const std::string& documento) {
  return TGetSQL::getInt(std::string("select first 1 cdcliente from cliente where cdempresa=:cdempresa and ") +
                             coluna + "=:documento",
                         {{"cdempresa", session().cdempresa()}, {"documento", documento}});
}

}  // namespace

// Installing an empty function brings the text prompts back.
void setAprovacaoAssinatura(AprovacaoAssinatura a) { aprovacao() = std::move(a); }

// The first missing field raises the error. The person type is asked for before the document,
// since the type decides how the document is formatted and checked. The share is tested for NULL
// only, so a share of 0 counts as filled.
void TModelItProprietario::consisteobrigatoriedadeinterna(db::Dataset& ds) {
  if (opcaoEmpresa("boclienteproprietarionome") == "S" && textoItproprietario(ds, "nmproprietario").empty())
    obrigatorio("nome do proprietário", "nmproprietario");
  if (opcaoEmpresa("boclienteproprietariocpfcnpj") == "S") {
    if (textoItproprietario(ds, "tppessoa").empty()) obrigatorio("tipo de pessoa", "tppessoa");
    if (textoItproprietario(ds, "nucpfcnpj").empty()) obrigatorio("cpf/cnpj", "nucpfcnpj");
  }
  if (opcaoEmpresa("boclienteproprietarioprsocio") == "S" && ds.field("prsociedade").isNull())
    obrigatorio("% da sociedade", "prsociedade");
}

// Rebuilds the mask from the digits alone, so running it twice gives the same text. For type "F",
// "12345678901" becomes "123.456.789-01"; any other type gets the CNPJ layout of 2, 3, 3, 4 and 2
// digits. An empty document leaves the row untouched.
void TModelItProprietario::formatardocumento(db::Dataset& ds) {
  std::string doc = textoItproprietario(ds, "nucpfcnpj");
  if (doc.empty()) return;
  std::string d = digitos(doc);
  std::string out;
  if (textoItproprietario(ds, "tppessoa") == "F")
    out = pedaco(d, 0, 3) + "." + pedaco(d, 3, 3) + "." + pedaco(d, 6, 3) + "-" + pedaco(d, 9, 2);
  else
    out = pedaco(d, 0, 2) + "." + pedaco(d, 2, 3) + "." + pedaco(d, 5, 3) + "/" + pedaco(d, 8, 4) + "-" +
          pedaco(d, 12, 2);
  // A field can be written only while the dataset is in an edit or insert state; a row already
  // being edited is left as it is.
  if (!ds.editing()) ds.edit();
  ds.field("nucpfcnpj").setString(out);
}

void TModelItProprietario::ValidarCPF(db::Dataset& ds) {
  if (textoItproprietario(ds, "tppessoa") != "F") return;
  // The namespace qualifier is needed: inside the class the plain name finds this member, which
  // takes a dataset, and hides the function that checks text.
  std::string erro = masterdata::ValidarCPF(textoItproprietario(ds, "nucpfcnpj"));
  if (!erro.empty()) throw core::ValidationError(erro, "nucpfcnpj");
}

void TModelItProprietario::Validarcnpj(db::Dataset& ds) {
  std::string doc = textoItproprietario(ds, "nucpfcnpj");
  // A document without digits is accepted here; whether it must be filled is decided by
  // consisteobrigatoriedadeinterna.
  if (textoItproprietario(ds, "tppessoa") != "J" || digitos(doc).empty()) return;
  if (!ValidarCNPJ(doc).empty()) throw core::ValidationError("CNPJ inválido!", "nucpfcnpj");
}

std::string TModelItProprietario::ConsistirProprietarioEmOutroCadastro(const std::string& documento,
                                                                        std::int64_t cdcliente) {
  // The grouping gives one line per customer even when several of its partner rows hold the
  // document. The customer being edited is excluded, so its own partners never cause a warning.
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select c.cdcliente,c.rzsocial from itproprietario i inner join cliente c on "
                   "c.cdcliente=i.cdcliente and i.cdempresa=c.cdempresa where i.cdempresa=:cdempresa "
                   "and i.nucpfcnpj=:documento and i.cdcliente<>:cdcliente group by c.cdcliente,c.rzsocial");
  st.setAll({{"cdempresa", session().cdempresa()}, {"documento", documento}, {"cdcliente", cdcliente}});
  st.execute();
  std::string out;
  while (st.fetch()) {
    if (!out.empty()) out += "\r";
    out += core::formatInt(st.asInt64(0)) + " - " + (st.isNull(1) ? std::string() : st.asString(1));
  }
  tr.commit();
  return out;
}

// Debt means a receivable with status 1 or 4 whose extended due date is before today on the
// server's clock, so one due today does not count. A row without a customer code uses 0 for the
// exclusion.
std::int64_t TModelItProprietario::ConsistirProprietarioEmDebito(db::Dataset& ds) {
  // Without receivables in this database nobody is in debt.
  if (!persistence::TInterbase::ExisteTabela("duplicata")) return 0;
  std::string tp = textoItproprietario(ds, "tppessoa");
  db::Params p{{"cdempresa", session().cdempresa()},
               {"documento", textoItproprietario(ds, "nucpfcnpj")},
               {"cdcliente", ds.field("cdcliente").isNull() ? std::int64_t{0} : ds.field("cdcliente").asInt64()},
               {"hoje", core::Date(session().serverTimestamp())}};
  // For a CPF the search goes through partner rows: it finds another customer in debt that has
  // this person as a partner.
  if (tp == "F")
    return TGetSQL::getInt(
        "select i.cdcliente from itproprietario i inner join cliente c on c.cdcliente=i.cdcliente and "
        "i.cdempresa=c.cdempresa inner join duplicata d on d.cdcliente=c.cdcliente and d.cdempresa=c.cdempresa "
        "where d.cdstduplicata in (1,4) and i.cdempresa=:cdempresa and i.nucpfcnpj=:documento "
        "and i.cdcliente<>:cdcliente and d.dtprorrogacao<:hoje group by i.cdcliente",
        p);
  // For a CNPJ the search looks at the customers themselves: the partner company must be
  // registered as a customer in debt.
  if (tp == "J")
    return TGetSQL::getInt(
        "select c.cdcliente from cliente c inner join duplicata d on d.cdcliente=c.cdcliente and "
        "c.cdempresa=d.cdempresa where d.cdstduplicata in (1,4) and c.cdempresa=:cdempresa "
        "and c.nucnpj=:documento and c.cdcliente<>:cdcliente and d.dtprorrogacao<:hoje group by c.cdcliente",
        p);
  return 0;
}

// The row is changed only after a valid signature: code 0 aborts before the edit starts. The user,
// the computer and the server time are then stored in the row as the record of who released it,
// and the caller still has to post it.
void TModelItProprietario::LiberarcomAssinatura(db::Dataset& ds, const std::string& mensagem) {
  std::int32_t usuario = aprovacao() ? aprovacao()(mensagem) : aprovacaoPelaPessoa(mensagem);
  if (usuario == 0) throw core::Abort();
  if (!ds.editing()) ds.edit();
  ds.field("cdusuariol").setInteger(usuario);
  ds.field("cdcomputadorl").setInteger(session().cdcomputador());
  ds.field("tsliberado").setDateTime(session().serverTimestamp());
}

void TModelItProprietario::Validarcpfproprietariodebito(db::Dataset& ds) {
  std::string doc = textoItproprietario(ds, "nucpfcnpj");
  if (opcaoEmpresa("boclientecpfproprietariodebito") != "S" || doc.empty() || textoItproprietario(ds, "tppessoa") != "F") return;
  // A new customer without a code passes 0 for the exclusion.
  std::int64_t proprio = ds.field("cdcliente").isNull() ? 0 : ds.field("cdcliente").asInt64();
  std::string lista = ConsistirProprietarioEmOutroCadastro(doc, proprio);
  if (!lista.empty() &&
      !perguntar("CPF " + doc + " já é propritário na(s) empresa(s) \r" + lista + ".\r" + "Deseja continuar?"))
    throw core::Abort();
  // Debt takes two steps: the person must first agree to go on, and then a user must sign.
  // Refusing either one aborts.
  if (std::int64_t c = ConsistirProprietarioEmDebito(ds); c != 0) {
    std::string base = "CPF " + doc + " possui débito em atraso no \r" + "cliente " + core::formatInt(c) + " - " +
                       nomeDoCodigo("cliente", c) + ".\r";
    if (!perguntar(base + "Deseja continuar?")) throw core::Abort();
    LiberarcomAssinatura(ds, base + "Assine digitalmente para liberar o cadastro do proprietário.");
  }
  // This is only a notice; the row is accepted whatever it finds.
  if (std::int64_t c = clienteComDocumento("nucpf", doc); c != 0)
    session().interaction().inform("CPF já cadastrado no cliente \r" + core::formatInt(c) + " - " +
                                   nomeDoCodigo("cliente", c) + ".");
}

void TModelItProprietario::Validarcnpjproprietariodebito(db::Dataset& ds) {
  std::string doc = textoItproprietario(ds, "nucpfcnpj");
  if (opcaoEmpresa("boclientecpfproprietariodebito") == "S" || doc.empty() || textoItproprietario(ds, "tppessoa") != "J") return;
  // Unlike the CPF rule, this one goes straight to the signature, without asking first whether to
  // continue.
  if (std::int64_t c = ConsistirProprietarioEmDebito(ds); c != 0)
    LiberarcomAssinatura(ds, "CNPJ " + doc + " possui débito em atraso no \r" + "cliente " + core::formatInt(c) +
                                 " - " + nomeDoCodigo("cliente", c) + ".\r" +
                                 "Assine digitalmente para liberar o cadastro do proprietário.");
  if (std::int64_t c = clienteComDocumento("nucnpj", doc); c != 0)
    session().interaction().inform("CNPJ já cadastrado no cliente \r" + core::formatInt(c) + " - " +
                                   nomeDoCodigo("cliente", c) + ".");
}

}  // namespace orvane::masterdata
