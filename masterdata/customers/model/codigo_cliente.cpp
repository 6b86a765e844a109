#include "masterdata/customers/model/codigo_cliente.h"

#include <map>
#include <set>

#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "masterdata/company/model/empresa.h"
#include "session/company/orm/rmatividade.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/model/referencias.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {

CopiaPlanoContas& copiaPlanoContas() {
  static CopiaPlanoContas c;
  return c;
}

// The accounts of a company by code: level code and name.
struct ContaCliente {
  std::string nunivel;
  std::string nmplconta;
};
std::map<std::int32_t, ContaCliente> contasDaEmpresa(std::int64_t cdempresa) {
  std::map<std::int32_t, ContaCliente> contas;
  if (!persistence::TInterbase::ExisteTabela("plconta")) return contas;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdplconta,nunivel,nmplconta from plconta where cdempresa=:cdempresa");
  st.set("cdempresa", cdempresa);
  st.execute();
  while (st.fetch())
    contas[static_cast<std::int32_t>(st.asInt64(0))] = {st.isNull(1) ? std::string() : st.asString(1),
                                                         st.isNull(2) ? std::string() : st.asString(2)};
  st.closeCursor();
  tr.commit();
  return contas;
}

// The referring columns named in the order the moves have always run; the
// remaining ones follow from the database (colunasReferencia).
const std::vector<ColunaReferencia>& colunasConhecidasCodigoCliente() {
  static const std::vector<ColunaReferencia> lista = [] {
    std::vector<ColunaReferencia> l;
    for (const char* t : {"adntcliente", "cheque", "clientearquivo", "clientecondpagto"})
      l.push_back({t, "cdcliente"});
    l.push_back({"clientecte", "cdcliente"});
    for (const char* t : {"clienteentrega", "clientefilial", "clienteprofissao", "clientetpcobranca", "contrato"})
      l.push_back({t, "cdcliente"});
    for (const char* c : {"cdtomador", "cdrecebedor", "cdremetente", "cdexpedidor", "cddestinatario",
                          "cddestinatariodiferente"})
      l.push_back({"cte", c});
    for (const char* t : {"ctedocumentoanterior", "duplicata", "entrada", "equipamento"})
      l.push_back({t, "cdcliente"});
    l.push_back({"fretepedagio", "cdremetente"});
    l.push_back({"fretepedagio", "cddestinatario"});
    for (const char* t : {"hadntcliente", "hestoquecliente", "itagenda", "itbanco", "itclientearquivo",
                          "itclientecampanha", "itclienteemail", "itclienteinfcomercial", "itclienteproduto",
                          "itcontcliente"})
      l.push_back({t, "cdcliente"});
    l.push_back({"itembarque", "cdremetente"});
    l.push_back({"itembarque", "cddestinatario"});
    for (const char* t : {"itfatcliente", "itlp1a", "itproprietario", "itrefcomercial", "itrota", "lista", "locacao"})
      l.push_back({t, "cdcliente"});
    l.push_back({"locacao", "cdclientecoresponsavel"});
    for (const char* t : {"movbancario", "negociacao", "orcamento"}) l.push_back({t, "cdcliente"});
    l.push_back({"orcamento", "cdclienteliberado"});
    for (const char* t : {"ordproducao", "ordserv"}) l.push_back({t, "cdcliente"});
    l.push_back({"ordserv", "cdclientecobranca"});
    l.push_back({"paciente", "cdcliente"});
    l.push_back({"paciente", "cdclientefilial"});
    l.push_back({"clientefilial", "cdclientefilial"});
    for (const char* t : {"pedido", "produtocliente", "projeto"}) l.push_back({t, "cdcliente"});
    l.push_back({"romaneio", "cdclientedestino"});
    for (const char* t : {"saida", "tarefa", "clientetpsaida", "clienterepresentante", "clientetppedido",
                          "clienteretencao"})
      l.push_back({t, "cdcliente"});
    return l;
  }();
  return lista;
}

std::vector<ColunaReferencia> colunasCliente() { return colunasReferencia("cliente", colunasConhecidasCodigoCliente()); }

bool opcao(const char* coluna) { return opcaoEmpresa(coluna) == "S"; }

std::int64_t geradorCliente() { return persistence::TGerar::GerarCodigo("cliente"); }

std::int64_t numero(const std::string& digits) {
  std::int64_t v = 0;
  for (char c : digits) {
    if (v > (INT64_MAX - 9) / 10) throw core::ValidationError("Documento com dígitos demais para um código: " + digits);
    v = v * 10 + (c - '0');
  }
  return v;
}

// The row under its new code, audit values kept.
void adicionarCopia(persistence::TCmdSQLList& lista, const TCliente& cliente, std::int64_t novo) {
  TCliente copia;
  copia.CopiarObjeto(cliente);
  copia.cdcliente = novo;
  lista.Adicionar(persistence::SqlCommand{copia.Insert(true), copia.SQLInsert(), copia.AllParams()});
}

void adicionarExclusao(persistence::TCmdSQLList& lista, std::int64_t cdempresa, std::int64_t antigo) {
  lista.Adicionar(persistence::SqlCommand{
      "delete from cliente where cdempresa=" + codigoTexto(cdempresa) + " and cdcliente=" + codigoTexto(antigo),
      "delete from cliente where cdempresa=:cdempresa and cdcliente=:cdcliente",
      db::Params{{"cdempresa", cdempresa}, {"cdcliente", antigo}}});
}

// Titles without a type get type 1 before the renumbering runs move them.
void adicionarTipoTitulo(persistence::TCmdSQLList& lista) {
  if (persistence::TInterbase::ExisteCampoNaTabela("duplicata", "cdtpduplicata"))
    lista.Adicionar("update duplicata set cdtpduplicata=1 where cdtpduplicata is null");
}

bool mesmoDocumento(const TCliente& c) {
  const std::string codigo = codigoTexto(c.cdcliente);
  const std::string cnpj = digitosSemZeros(c.nucnpj), cpf = digitosSemZeros(c.nucpf);
  return (!cnpj.empty() && codigo == cnpj) || (!cpf.empty() && codigo == cpf);
}

void informarTotal(int n) {
  session().interaction().inform("Foram alterados " + std::to_string(n) + " registro(s).");
}

}  // namespace

std::vector<ColunaReferencia> TModelClienteCodigo::ColunasReferencia() { return colunasCliente(); }

std::int64_t TModelClienteCodigo::GerarCodigo(const TCliente& cliente) {
  if (opcao("boclientecdreduzido")) return geradorCliente();
  // The CNPJ when there is one (with letters it makes no code), else the CPF.
  const std::string& documento = app::TCheckDocument::SemMascara(cliente.nucnpj).empty() ? cliente.nucpf : cliente.nucnpj;
  if (const std::int64_t c = app::TCheckDocument::CodigoDoDocumento(documento)) return c;
  return geradorCliente();
}

bool TModelClienteCodigo::AlterarCodigo(std::int64_t codigoantigo, std::int64_t codigonovo) {
  const std::int64_t empresa = session().cdempresa();
  if (!persistence::XRegistro::CodigoExiste("cliente", codigoantigo, empresa))
    throw core::ValidationError("Código (" + codigoTexto(codigoantigo) + ") antigo do cliente inexistente.");
  if (persistence::XRegistro::CodigoExiste("cliente", codigonovo, empresa))
    throw core::ValidationError("Código (" + codigoTexto(codigonovo) + ") novo do cliente já existe.");
  TCliente antigo;
  if (!antigo.Select(empresa, codigoantigo)) return false;
  persistence::TCmdSQLList lista;
  adicionarCopia(lista, antigo, codigonovo);
  adicionarMovimento(lista, colunasCliente(), empresa, codigoantigo, codigonovo);
  adicionarExclusao(lista, empresa, codigoantigo);
  lista.ExecutaScript(false);
  return true;
}

std::string TModelClienteCodigo::GerarCodigoReduzido() {
  TclienteList clientes;
  clientes.Ler("cdempresa=" + codigoTexto(session().cdempresa()));
  const auto colunas = colunasCliente();
  persistence::TCmdSQLList lista;
  adicionarTipoTitulo(lista);
  int n = 0;
  {
    auto progresso = session().interaction().startProgress("Gerar código reduzido", 1);
    progresso->setMax(0, clientes.Count());
    for (const auto& c : clientes) {
      progresso->step(0, codigoTexto(c->cdcliente));
      if (!mesmoDocumento(*c) && codigoTexto(c->cdcliente).size() < 7) continue;
      ++n;
      const std::int64_t novo = geradorCliente();
      adicionarCopia(lista, *c, novo);
      adicionarMovimento(lista, colunas, c->cdempresa, c->cdcliente, novo);
      adicionarExclusao(lista, c->cdempresa, c->cdcliente);
    }
  }
  if (n > 0) lista.ExecutaScript(false);
  informarTotal(n);
  return {};
}

std::string TModelClienteCodigo::GerarCodigoCNPJCPF() {
  TclienteList clientes;
  clientes.Ler("cdempresa=" + codigoTexto(session().cdempresa()));
  const auto colunas = colunasCliente();
  // The codes the company holds as the run goes on (the moves are written at the end).
  std::set<std::int64_t> codigos;
  for (const auto& c : clientes) codigos.insert(c->cdcliente);
  persistence::TCmdSQLList lista;
  adicionarTipoTitulo(lista);
  int n = 0;
  {
    auto progresso = session().interaction().startProgress("Gerar código CNPJ/CPF", 1);
    progresso->setMax(0, clientes.Count());
    for (const auto& c : clientes) {
      progresso->step(0, codigoTexto(c->cdcliente));
      if (mesmoDocumento(*c)) continue;
      // A CNPJ with letters makes no code: that customer keeps its own.
      const std::string d = digitosSemZeros(app::TCheckDocument::SemMascara(c->nucnpj).empty() ? c->nucpf : c->nucnpj);
      if (d.empty()) continue;
      const std::int64_t novo = numero(d);
      if (codigos.count(novo)) continue;
      ++n;
      codigos.erase(c->cdcliente);
      codigos.insert(novo);
      adicionarCopia(lista, *c, novo);
      adicionarMovimento(lista, colunas, c->cdempresa, c->cdcliente, novo);
      adicionarExclusao(lista, c->cdempresa, c->cdcliente);
    }
  }
  if (n > 0) lista.ExecutaScript(false);
  informarTotal(n);
  return {};
}

void instalarCopiaPlanoContas(CopiaPlanoContas copia) { copiaPlanoContas() = std::move(copia); }

void TModelClienteCodigo::ImportarOutroCNPJ(std::int64_t acdempresa) {
  const std::int64_t empresa = session().cdempresa();
  // Whoever calls, the rows of a company the user may not work in are not read.
  persistence::ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  // The copy leaves out the accounts whose names the company has; nothing of
  // the company's own chart needs clearing first.
  if (copiaPlanoContas()) copiaPlanoContas()(acdempresa);
  TModelRmAtividade::ImportarOutroCNPJ(acdempresa);
  // A customer's account is the company's account of the same name: the one
  // copied, or the company's own where it already had that name.
  const std::map<std::int32_t, ContaCliente> contasOrigem = contasDaEmpresa(acdempresa);
  std::map<std::string, std::pair<std::int32_t, std::string>> contaPorNome;
  for (const auto& [cd, c] : contasDaEmpresa(empresa)) contaPorNome.emplace(c.nmplconta, std::pair{cd, c.nunivel});
  TrmatividadeList ramosOrigem, ramos;
  ramosOrigem.Ler("cdempresa=" + codigoTexto(acdempresa));
  ramos.Ler("cdempresa=" + codigoTexto(empresa));
  TstclienteList statusOrigem, status;
  statusOrigem.Ler("cdempresa=" + codigoTexto(acdempresa));
  status.Ler("cdempresa=" + codigoTexto(empresa));
  // A status name the company lacks gives the status of new customers.
  std::int32_t statusNovo = 0;
  for (const auto& st : status)
    if (st->bonovo == "S" && (statusNovo == 0 || st->cdstcliente < statusNovo)) statusNovo = st->cdstcliente;

  TclienteList origem;
  origem.Ler("cdempresa=" + codigoTexto(acdempresa));
  std::set<std::int64_t> usados;
  persistence::TCmdSQLList lista;
  {
    auto progresso = session().interaction().startProgress("Importar cliente de outro CNPJ", 1);
    progresso->setMax(0, origem.Count());
    for (const auto& c : origem) {
      progresso->step(0, codigoTexto(c->cdcliente));
      FiltroSql f = c->SqlWhereDocumento();
      f.params.add("cdempresa", empresa);
      const core::Value existe =
          session().confire().scalar("select count(*) from cliente where cdempresa=:cdempresa and " + f.where, f.params);
      if (!core::isNull(existe) && std::get<std::int64_t>(existe) > 0) continue;
      TCliente novo;
      novo.CopiarObjeto(*c);
      novo.cdempresa = empresa;
      std::int64_t codigo = GerarCodigo(novo);
      // A document code another customer already holds takes a generator code.
      while (usados.count(codigo) || persistence::XRegistro::CodigoExiste("cliente", codigo, empresa))
        codigo = geradorCliente();
      usados.insert(codigo);
      novo.cdcliente = codigo;
      if (c->cdrmatividade != 0) {
        const std::int32_t cd = ramos.Codigo(ramosOrigem.Nome(c->cdrmatividade));
        novo.cdrmatividade = cd > 0 ? cd : 0;
      }
      if (c->cdstcliente != 0) {
        const std::int32_t cd = status.Codigo(statusOrigem.Nome(c->cdstcliente));
        novo.cdstcliente = cd > 0 ? cd : statusNovo;
      }
      if (c->cdplconta != 0) {
        auto o = contasOrigem.find(c->cdplconta);
        auto d = o == contasOrigem.end() ? contaPorNome.end() : contaPorNome.find(o->second.nmplconta);
        // An account the company does not have is not named at all.
        novo.cdplconta = d == contaPorNome.end() ? 0 : d->second.first;
        novo.nuplconta = d == contaPorNome.end() ? std::string() : d->second.second;
      }
      lista.Adicionar(persistence::SqlCommand{novo.Insert(true), novo.SQLInsert(), novo.AllParams()});
    }
  }
  if (lista.Count() > 0) lista.ExecutaScript(false);
}

std::int64_t TModelClienteCodigo::GerarFornecedor(std::int64_t acdcliente) {
  const std::int64_t empresa = session().cdempresa();
  TCliente c;
  if (!c.Select(empresa, acdcliente)) throw core::ValidationError("Cliente " + codigoTexto(acdcliente) + " não encontrado.");
  // A CNPJ is found with its mask or without (procurarRepetido).
  auto existe = [](const char* coluna, const std::string& valor) {
    return !procurarRepetido("fornecedor", coluna, valor, core::Value(core::Null{})).codigo.empty();
  };
  if (c.tppessoa == "J" && !c.nucnpj.empty() && existe("nucnpj", c.nucnpj))
    throw core::ValidationError("Fornecedor com o cnpj já cadastrado.");
  if (c.tppessoa == "F" && !c.nucpf.empty() && existe("nucpf", c.nucpf))
    throw core::ValidationError("Fornecedor com o cpf já cadastrado.");
  TFornecedor f;
  f.cdempresa = empresa;
  f.cdfornecedor = persistence::TGerar::GerarCodigo("fornecedor");
  f.cdstfornecedor = 1;
  f.nmfornecedor = c.nmcliente;
  f.dtcadastro = core::Date(session().serverTimestamp());
  f.cdrmatividade = c.cdrmatividade;
  f.cdindiedest = c.cdindiedest;
  f.nucep = c.nucep;
  f.nucxpostal = c.nucxpostal;
  f.nufone1 = c.nufone1;
  f.nufone2 = c.nufone2;
  f.nufone3 = c.nufone3;
  f.nufax = c.nufax;
  f.nuidentid = c.nuidentid;
  f.dtnascimento = c.dtnascimento;
  f.cdsexo = c.cdsexo;
  f.nmmae = c.nmmae;
  f.nmpai = c.nmpai;
  f.nmconjuge = c.nmconjuge;
  f.email = c.email;
  f.homepage = c.homepage;
  f.dsobservacao = c.dsobservacao;
  f.nuddg1 = c.nuddg1;
  f.nuddg2 = c.nuddg2;
  f.dtfundacao = c.dtfundacao;
  f.nmnaturalidade = c.nmnaturalidade;
  f.bonenviarpdf = c.bonenviarpdf;
  f.cdmunicipio = c.cdmunicipio;
  f.cduf = c.cduf;
  f.cdpais = c.cdpais;
  f.tppessoa = c.tppessoa;
  f.rzsocial = c.rzsocial;
  f.nucnpj = c.nucnpj;
  f.nucpf = c.nucpf;
  f.nuinscest = c.nuinscest;
  f.dsendereco = c.dsendereco;
  f.dsnumero = c.dsnumero;
  f.dscomplemento = c.dscomplemento;
  f.nmbairro = c.nmbairro;
  f.Insert();
  return f.cdfornecedor;
}

}  // namespace orvane::masterdata
