/*
 * Holds the carrier rules behind the forms: checking a typed code, choosing new codes, copying
 * between carrier and supplier, reading e-mail recipients, and bulk renumbering or importing. A
 * carrier's code is referenced from other tables, so changing it means inserting a copy, moving
 * the references and deleting the old row. The bulk methods read the company's carriers into
 * memory, decide the codes there, gather the commands in one list and execute it at the end. Until
 * then the database still shows the old state, which is why some of them track codes in a set.
 */
#include "masterdata/carriers/model/transportadora.h"

#include <set>

#include "session/rotina/validadocumento.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/company/model/empresa.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/reference/model/tabelas.h"
#include "session/reference/orm/tabelas.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {

// The columns the moves have always named first; the rest follow from the
// database (colunasReferencia).
const std::vector<ColunaReferencia>& colunasConhecidas() {
  static const std::vector<ColunaReferencia> l = [] {
    std::vector<ColunaReferencia> v;
    for (const char* t : {"ctetransportadora", "entrada", "orcamento", "pedido", "rpa", "saida", "veiculo"})
      v.push_back({t, "cdtransportadora"});
    // This table appears a second time because it refers to a carrier through two columns, and a
    // renumbering has to move both.
    v.push_back({"ctetransportadora", "cdproprietario"});
    return v;
  }();
  return l;
}

// Only "S" turns an option on; an empty or different value counts as off.
bool opcao(const char* coluna) { return opcaoEmpresa(coluna) == "S"; }
bool temLetras(const std::string& s) {
  for (char c : s)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}
std::int64_t gerador(const char* tabela) { return persistence::TGerar::GerarCodigo(tabela); }

// The carrier's row under a new code, audit values kept.
void adicionarCopia(persistence::TCmdSQLList& lista, const TTransportadora& t, std::int64_t novo) {
  TTransportadora copia;
  // The whole object is copied before the code is replaced, so the source stays unchanged and
  // still supplies the old code for the moves.
  copia.CopiarObjeto(t);
  copia.cdtransportadora = novo;
  lista.Adicionar(persistence::SqlCommand{copia.Insert(true), copia.SQLInsert(), copia.AllParams()});
}

void adicionarExclusao(persistence::TCmdSQLList& lista, std::int64_t cdempresa, std::int64_t antigo) {
  // The command carries the same delete twice, once with literal values and once with parameters,
  // as the insert above does.
  lista.Adicionar(persistence::SqlCommand{
      "delete from transportadora where cdempresa=" + codigoTexto(cdempresa) + " and cdtransportadora=" +
          codigoTexto(antigo),
      "delete from transportadora where cdempresa=:cdempresa and cdtransportadora=:cdtransportadora",
      db::Params{{"cdempresa", cdempresa}, {"cdtransportadora", antigo}}});
}

// New row, every reference moved (detail rows included), old row gone.
void adicionarRenumeracao(persistence::TCmdSQLList& lista, const std::vector<ColunaReferencia>& colunas,
                          const TTransportadora& t, std::int64_t novo) {
  // The order keeps references valid at each step: the new code exists before anything points to
  // it, and the old row goes only after nothing does.
  adicionarCopia(lista, t, novo);
  adicionarMovimento(lista, colunas, t.cdempresa, t.cdtransportadora, novo);
  adicionarExclusao(lista, t.cdempresa, t.cdtransportadora);
}

std::string documento(const TTransportadora& t) {
  // The CNPJ wins when both documents are present; the CPF is used only if the CNPJ yields
  // nothing. An empty result means the carrier has no usable document.
  const std::string cnpj = digitosSemZeros(t.nucnpj);
  return cnpj.empty() ? digitosSemZeros(t.nucpf) : cnpj;
}

bool codigoDoDocumento(const TTransportadora& t) {
  const std::string codigo = codigoTexto(t.cdtransportadora);
  const std::string cnpj = digitosSemZeros(t.nucnpj), cpf = digitosSemZeros(t.nucpf);
  // Either document may have given the code, so both are compared. The emptiness tests keep a
  // missing document from ever counting as a match.
  return (!cnpj.empty() && codigo == cnpj) || (!cpf.empty() && codigo == cpf);
}

void informarTotal(int n) { session().interaction().inform("Foram alterados " + std::to_string(n) + " registro(s)."); }

TtransportadoraList daEmpresa(std::int64_t empresa, const std::string& mais = {}) {
  TtransportadoraList l;
  // The extra condition is appended as it stands, so it must begin with " and ", as in " and
  // cdtransportadora<0".
  l.Ler("cdempresa=" + codigoTexto(empresa) + mais);
  return l;
}

}  // namespace

std::vector<ColunaReferencia> TModelTransportadora::ColunasReferencia() {
  return colunasReferencia("transportadora", colunasConhecidas());
}

void TModelTransportadora::CdTransportadoraOnValidate(db::Field& field) {
  // An empty field is accepted: this checks a code that was typed, not whether one is required.
  if (field.isNull() || core::trimBlanks(field.asString()).empty()) return;
  TTransportadora t;
  if (!t.Select(session().cdempresa(), field.asInt64()))
    throw core::ValidationError("Código " + field.asString() + " inexistente na tabela " +
                                    app::TXStr::Maiuscula("transportadora"),
                                field.name());
  TStTransportadora st;
  // A carrier without a status, or whose status row is not found, passes. Only a status that
  // exists and is not marked "S" blocks the use.
  if (t.cdsttransportadora != 0 && st.Select(session().cdempresa(), t.cdsttransportadora) && st.bogerarinfo != "S")
    throw core::ValidationError("Transportadora está no status " + st.nmsttransportadora + "\r" +
                                    "que não permite ser usado.",
                                field.name());
}

std::int64_t TModelTransportadora::GerarCodigo(const TTransportadora& t) {
  // With the reduced-code option off, the CNPJ is tried first and then the CPF; a zero from either
  // means it gives no code. The generator serves the option and carriers with no code from a
  // document. Whether the code is already taken is left to the caller.
  if (!opcao("botransportadoracdreduzido")) {
    if (const std::int64_t c = app::TCheckDocument::CodigoDoDocumento(t.nucnpj)) return c;
    if (const std::int64_t c = app::TCheckDocument::CodigoDoDocumento(t.nucpf)) return c;
  }
  return gerador("transportadora");
}

// Returns the code of the supplier that has this carrier's document, creating one if none is
// found, or -1 when the carrier does not exist. A new supplier is inserted at once.
std::int64_t TModelTransportadora::GerarFornecedor(std::int64_t acdtransportadora) {
  const std::int64_t empresa = session().cdempresa();
  TTransportadora t;
  if (!t.Select(empresa, acdtransportadora)) return -1;
  // Only "J" selects the CNPJ; any other kind of person is handled by CPF, in the search and in
  // the error text alike.
  const bool juridica = t.tppessoa == "J";
  const char* coluna = juridica ? "nucnpj" : "nucpf";
  const std::string& doc = juridica ? t.nucnpj : t.nucpf;
  // A blank document is not searched for, since it could match an unrelated supplier that also has
  // none.
  if (!core::trimBlanks(doc).empty()) {
    const core::Value achado = session().confire().scalar(
        std::string("select first 1 cdfornecedor from fornecedor where cdempresa=:e and ") + coluna + "=:d",
        {{"e", empresa}, {"d", doc}});
    if (!core::isNull(achado)) return core::parseInt64(core::displayText(achado));
  }
  TFornecedor f;
  f.cdempresa = empresa;
  if (opcao("bofornecedorcdreduzido")) {
    f.cdfornecedor = gerador("fornecedor");
  } else {
    f.cdfornecedor = app::TCheckDocument::CodigoDoDocumento(doc);
    // A CNPJ with letters makes no code: the generator gives it, as the
    // supplier forms do.
    if (f.cdfornecedor == 0 && juridica && temLetras(doc)) f.cdfornecedor = gerador("fornecedor");
    // Reached with zero when the document is missing or gives no code, except for the CNPJ with
    // letters handled above. Nothing has been inserted yet.
    if (f.cdfornecedor == 0)
      throw core::ValidationError(std::string("A transportadora não tem ") + (juridica ? "CNPJ" : "CPF") +
                                  " para dar o código do fornecedor.");
    // A code another supplier holds already takes the generator's.
    if (persistence::XRegistro::CodigoExiste("fornecedor", f.cdfornecedor, empresa)) f.cdfornecedor = gerador("fornecedor");
  }
  f.cdstfornecedor = 1;
  f.rzsocial = t.rzsocial;
  f.nmfornecedor = t.nmtransportadora;
  f.nucep = t.nucep;
  f.nucxpostal = t.nucxpostal;
  f.nufone1 = t.nufone1;
  f.nufone2 = t.nufone2;
  f.nufone3 = t.nufone3;
  f.nufax = t.nufax;
  f.tppessoa = t.tppessoa;
  f.nuidentid = t.nuidentid;
  f.dtnascimento = t.dtnascimento;
  f.cdsexo = t.cdsexo;
  f.cdestcivil = t.cdestcivil;
  f.nmmae = t.nmmae;
  f.nmpai = t.nmpai;
  f.nmconjuge = t.nmconjuge;
  f.email = t.email;
  f.homepage = t.homepage;
  f.dsobservacao = t.dsobservacao;
  f.dtcadastro = t.dtcadastro;
  f.cdmunicipio = t.cdmunicipio;
  f.cduf = t.cduf;
  f.cdpais = t.cdpais;
  f.nucnpj = t.nucnpj;
  f.nucpf = t.nucpf;
  f.nuinscest = t.nuinscest;
  f.dsendereco = t.dsendereco;
  f.dsnumero = t.dsnumero;
  f.dscomplemento = t.dscomplemento;
  f.nmbairro = t.nmbairro;
  // This writes immediately, whereas Insert(true) elsewhere only supplies text for a command list.
  f.Insert();
  return f.cdfornecedor;
}

// Only fills the carrier object; inserting it is up to the caller. Fields with no counterpart in
// the copy below keep the values they came with.
void TModelTransportadora::FornecedorParaTransportadora(const TFornecedor& f, core::DateTime ts, TTransportadora& t) {
  // A supplier object without a company, such as one not yet stored, falls back to the session's.
  t.cdempresa = f.cdempresa != 0 ? f.cdempresa : session().cdempresa();
  t.cdsttransportadora = 1;
  t.nmtransportadora = f.nmfornecedor;
  t.rzsocial = f.rzsocial;
  t.nucep = f.nucep;
  t.nucxpostal = f.nucxpostal;
  t.nufone1 = f.nufone1;
  t.nufone2 = f.nufone2;
  t.nufone3 = f.nufone3;
  t.nufax = f.nufax;
  t.tppessoa = f.tppessoa;
  t.nuidentid = f.nuidentid;
  t.dtnascimento = f.dtnascimento;
  t.cdsexo = f.cdsexo;
  t.cdestcivil = f.cdestcivil;
  t.nmmae = f.nmmae;
  t.nmpai = f.nmpai;
  t.nmconjuge = f.nmconjuge;
  t.email = f.email;
  t.homepage = f.homepage;
  t.dsobservacao = f.dsobservacao;
  t.dtcadastro = f.dtcadastro;
  t.cdmunicipio = f.cdmunicipio;
  t.cduf = f.cduf;
  t.cdpais = f.cdpais;
  t.nucnpj = f.nucnpj;
  t.nucpf = f.nucpf;
  t.nuinscest = f.nuinscest;
  t.dsendereco = f.dsendereco;
  t.dsnumero = f.dsnumero;
  t.dscomplemento = f.dscomplemento;
  t.nmbairro = f.nmbairro;
  // Always the generator: the supplier's document may already be another
  // carrier's code.
  t.cdtransportadora = gerador("transportadora");
  t.AtribuirInsercao(ts);
}

void TModelTransportadora::ObterEmail(std::int64_t acdtransportadora, bool& bosempdf, std::string& email,
                                      std::vector<std::string>& lista) {
  // For code zero or an unknown carrier the three outputs keep what the caller put in them, so
  // they should be initialised before the call.
  if (acdtransportadora == 0) return;
  TTransportadora t;
  if (!t.Select(session().cdempresa(), acdtransportadora)) return;
  bosempdf = t.bonenviarpdf == "S";
  lista.clear();
  // The list is split at carriage returns, so with CR LF endings the later pieces may begin with a
  // line feed. A piece that is only that line feed is dropped, and a leading one is erased in the
  // next loop.
  for (const std::string& l : core::split(TTransportadora::Listaemail(acdtransportadora), '\r')) {
    const std::string e = core::trimBlanks(l);
    if (!e.empty() && e != "\n") lista.push_back(e);
  }
  for (std::string& e : lista)
    if (!e.empty() && e.front() == '\n') e.erase(0, 1);
  if (!lista.empty()) {
    // The first address becomes the main recipient and leaves the list: A, B and C give email A
    // and a list of B and C. With no list, the carrier's own e-mail is used.
    email = lista.front();
    lista.erase(lista.begin());
  } else {
    email = t.email;
  }
}

// Gives each carrier of the company the number of its document as code. Carriers that already have
// it, that lack a document or whose number is taken are skipped and not counted.
void TModelTransportadora::GerarCodigoCNPJCPF() {
  const std::int64_t empresa = session().cdempresa();
  TtransportadoraList lista = daEmpresa(empresa);
  const auto colunas = ColunasReferencia();
  std::set<std::int64_t> codigos;
  for (const auto& t : lista) codigos.insert(t->cdtransportadora);
  persistence::TCmdSQLList script;
  int n = 0;
  {
    auto progresso = session().interaction().startProgress("Gerar código CNPJ/CPF", 1);
    progresso->setMax(0, lista.Count());
    for (const auto& t : lista) {
      progresso->step(0, codigoTexto(t->cdtransportadora));
      if (codigoDoDocumento(*t)) continue;
      const std::string d = documento(*t);
      if (d.empty()) continue;
      const std::int64_t novo = core::parseInt64(d);
      // Without this test two carriers with the same document would be sent to one code. The first
      // in the list gets it and the others keep theirs.
      if (codigos.count(novo)) continue;
      // The set follows the script, not the database: if carrier 5 moves to 900, then 5 is free
      // and 900 is taken for the carriers that come later.
      codigos.erase(t->cdtransportadora);
      codigos.insert(novo);
      adicionarRenumeracao(script, colunas, *t, novo);
      ++n;
    }
  }
  if (n > 0) script.ExecutaScript(false);
  informarTotal(n);
}

void TModelTransportadora::GerarCodigoReduzido() {
  const std::int64_t empresa = session().cdempresa();
  TtransportadoraList lista = daEmpresa(empresa);
  const auto colunas = ColunasReferencia();
  persistence::TCmdSQLList script;
  // These pointers refer to objects owned by the list above, which must stay alive and unchanged
  // until the script is built.
  std::vector<const TTransportadora*> renumerar;
  std::set<std::int64_t> usados;
  for (const auto& t : lista) {
    usados.insert(t->cdtransportadora);
    if (t->cdtransportadora == 0) continue;
    // A code is renumbered if it equals the document or has seven or more characters: 123456 stays
    // unless it is the document, while 1234567 gets a new code. Zero is left alone by the line
    // before.
    if (!codigoDoDocumento(*t) && codigoTexto(t->cdtransportadora).size() < 7) continue;
    renumerar.push_back(t.get());
  }
  // The new codes come from the generator in blocks, each code skipped while
  // a carrier of the company holds it (the old codes of this run among them).
  std::vector<std::int64_t> novos;
  while (novos.size() < renumerar.size()) {
    // Only the missing amount is requested, so the loop cannot collect more codes than there are
    // carriers to renumber.
    const auto falta = static_cast<std::int32_t>(renumerar.size() - novos.size());
    const std::int64_t ultimo = persistence::TGerar::GerarCodigo("transportadora", {}, falta);
    // The generator returns the last code of the block. With 3 missing and 50 returned, the block
    // is 48 to 50; if 49 is in use, two are kept and the next round asks for one more.
    for (std::int64_t c = ultimo - falta + 1; c <= ultimo; ++c)
      if (c > 0 && !usados.count(c)) novos.push_back(c);
  }
  const int n = static_cast<int>(renumerar.size());
  {
    auto progresso = session().interaction().startProgress("Gerar código reduzido", 1);
    progresso->setMax(0, n);
    for (int i = 0; i < n; ++i) {
      progresso->step(0, codigoTexto(renumerar[i]->cdtransportadora));
      // Carrier and new code are paired by position, which works because both vectors have the
      // same length here.
      adicionarRenumeracao(script, colunas, *renumerar[i], novos[i]);
    }
  }
  if (n > 0) script.ExecutaScript(false);
  informarTotal(n);
}

void TModelTransportadora::ImportarOutroCNPJ(std::int64_t acdempresa) {
  const std::int64_t empresa = session().cdempresa();
  // Whoever calls, the rows of a company the user may not work in are not read.
  persistence::ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  // This runs before the lists below are read, so entries it adds to the current company can be
  // found by name when carriers are translated.
  TModelTpCnh::ImportarOutroCNPJ(acdempresa);
  TveiculoList veiculosOrigem, veiculos;
  veiculosOrigem.Ler("cdempresa=" + codigoTexto(acdempresa));
  veiculos.Ler("cdempresa=" + codigoTexto(empresa));
  TtpcnhList cnhOrigem, cnh;
  cnhOrigem.Ler("cdempresa=" + codigoTexto(acdempresa));
  cnh.Ler("cdempresa=" + codigoTexto(empresa));
  TtransportadoraList origem = daEmpresa(acdempresa);
  std::set<std::int64_t> usados;
  persistence::TCmdSQLList script;
  {
    auto progresso = session().interaction().startProgress("Importar transportadora de outro CNPJ", 1);
    progresso->setMax(0, origem.Count());
    for (const auto& t : origem) {
      progresso->step(0, "Transportadora " + t->nmtransportadora);
      // The carrier is recognised by document, not by code, since codes differ between companies.
      // The company parameter joins the ones the filter already holds, and a match means the
      // carrier is skipped.
      FiltroSql f = t->SqlWhereDocumento();
      f.params.add("cdempresa", empresa);
      const core::Value existe = session().confire().scalar(
          "select count(*) from transportadora where cdempresa=:cdempresa and " + f.where, f.params);
      if (!core::isNull(existe) && core::parseInt64(core::displayText(existe)) > 0) continue;
      TTransportadora nova;
      nova.CopiarObjeto(*t);
      nova.cdempresa = empresa;
      std::int64_t codigo = GerarCodigo(nova);
      // The database check cannot see carriers still waiting in the script, so their codes are
      // kept in the set. Without it, two imported rows could receive the same code.
      while (usados.count(codigo) || persistence::XRegistro::CodigoExiste("transportadora", codigo, empresa))
        codigo = gerador("transportadora");
      usados.insert(codigo);
      nova.cdtransportadora = codigo;
      if (t->cdtpcnh != 0) {
        // The code belongs to the source company, so it is translated through the name: source
        // code to name, name to this company's code. No match stores zero.
        const std::int32_t c = cnh.Codigo(cnhOrigem.Nome(t->cdtpcnh));
        nova.cdtpcnh = c > 0 ? c : 0;
      }
      // A plate the company lacks leaves no vehicle (the column stays empty).
      for (std::int32_t TTransportadora::*v :
           {&TTransportadora::cdveiculo, &TTransportadora::cdveiculocarreta, &TTransportadora::cdveiculocarreta2}) {
        // The same steps serve the three vehicle columns through member pointers; zero means that
        // the source has no vehicle there.
        if ((*t).*v == 0) continue;
        // The plate is the link between the companies: the source code gives the plate, and the
        // plate gives the code in the current company.
        const std::int32_t c = veiculos.Codigo(veiculosOrigem.NuPlaca((*t).*v));
        nova.*v = c > 0 ? c : 0;
      }
      script.Adicionar(persistence::SqlCommand{nova.Insert(true), nova.SQLInsert(), nova.AllParams()});
    }
  }
  if (script.Count() > 0) script.ExecutaScript(false);
}

// Turns negative carrier codes into their positive counterparts, either by renumbering the row or
// by merging it into a carrier that already has the positive code.
void TModelTransportadora::ImportarCodigoNegativo() {
  const std::int64_t empresa = session().cdempresa();
  TtransportadoraList negativos = daEmpresa(empresa, " and cdtransportadora<0");
  const auto colunas = ColunasReferencia();
  persistence::TCmdSQLList script;
  int n = 0;
  {
    auto progresso = session().interaction().startProgress("Importar código negativo", 1);
    progresso->setMax(0, negativos.Count());
    for (const auto& t : negativos) {
      progresso->step(0, "Transportadora " + t->nmtransportadora);
      // Code -45 aims at 45. Distinct negative codes give distinct targets, so rows of this run
      // cannot collide with each other and checking the database is enough.
      const std::int64_t positivo = -t->cdtransportadora;
      TTransportadora existente;
      if (existente.Select(empresa, positivo)) {
        // Only into the same person with the same document.
        if (existente.tppessoa != t->tppessoa || documento(existente) != documento(*t) || documento(*t).empty())
          continue;
        // In a merge the existing carrier keeps its own data: only the references move to it, and
        // the negative row is deleted without being copied.
        adicionarMovimento(script, colunas, empresa, t->cdtransportadora, positivo);
        adicionarExclusao(script, empresa, t->cdtransportadora);
      } else {
        // The positive code is free, so the row itself moves there with its data.
        adicionarRenumeracao(script, colunas, *t, positivo);
      }
      ++n;
    }
  }
  // The count only decides whether there is anything to execute; unlike the two renumbering
  // methods, this one reports no total.
  if (n > 0) script.ExecutaScript(false);
}

}  // namespace orvane::masterdata
