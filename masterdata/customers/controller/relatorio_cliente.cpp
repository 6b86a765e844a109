/*
 * Turns a node picked in the customer report tree into either a report request or a maintenance
 * run. The node's text is the key throughout: it is looked up in a fixed list, its leading digits
 * give the report code, and that code decides which filters the screen offers and how the WHERE
 * text is built. Conditions are appended to one string that starts with the company's condition,
 * so later ones can simply be joined by "and". Nothing is queried here; the finished request goes
 * back to the caller. Maintenance nodes take a separate path, with a confirmation before they run.
 */
#include "masterdata/customers/controller/relatorio_cliente.h"

#include <algorithm>
#include <set>

#include "session/classe/permissao.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/model/codigo_cliente.h"
#include "masterdata/customers/model/itcontcliente.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using persistence::TMontarSQL;
using persistence::XRegistro;

namespace {

using Filtro = TControllerRelatorioCliente::Filtro;

// These texts are at once the labels shown, the keys compared when a function runs and the names
// passed to the access check, so a change of wording affects all three.
const char* const kFuncaoReduzido = "Gerar código reduzido";
const char* const kFuncaoCnpjCpf = "Gerar código cnpj/cpf";
const char* const kFuncaoFormatar = "Formatar CNPJ/CPF";
const char* const kFuncaoMesclar = "Mesclar contato repetido";

std::string quoted(core::Date d) { return "'" + core::sqlDate(d) + "'"; }

// The result is a reference into `f`, or to a static empty list for an unknown column, so no list
// is copied but `f` must outlive its use. A column added to a condition list also needs a line
// here, or its filter is silently ignored.
const std::vector<std::string>& lista(const Filtro& f, const std::string& coluna) {
  static const std::vector<std::string> vazia;
  if (coluna == "cdcliente") return f.cliente;
  if (coluna == "cdrepresentante") return f.representante;
  if (coluna == "cdmunicipio") return f.municipio;
  if (coluna == "cduf") return f.uf;
  if (coluna == "cdstcliente") return f.stcliente;
  if (coluna == "cdtpcliente") return f.tpcliente;
  if (coluna == "nmbairro") return f.bairro;
  if (coluna == "cdrmatividade") return f.rmatividade;
  return vazia;
}

// The list conditions in the given column order, each joined by " and ".
void condicoes(const Filtro& f, const std::string& alias, std::initializer_list<const char*> colunas,
               std::string& sql) {
  // The columns are added in the order given, and that is the order they have in the SQL text.
  for (const char* c : colunas) TMontarSQL::lista(lista(f, c), alias, c, sql, 0);
}

// The conditions of the general reports, on alias "cliente".
void condicoesGerais(const Filtro& f, std::string& sql) {
  condicoes(f, "cliente",
            {"cdcliente", "cdrepresentante", "cdmunicipio", "cduf", "cdstcliente", "cdtpcliente", "nmbairro",
             "cdrmatividade"},
            sql);
}

// The trailing space lets the next piece be appended directly. The two variants differ only in the
// table alias, which must match the one used by the report's own SELECT.
std::string empresaCliente(std::int64_t e) { return " where cliente.cdempresa=" + core::formatInt(e) + " "; }
std::string empresaC(std::int64_t e) { return " where c.cdempresa=" + core::formatInt(e) + " "; }

// "and " + the condition + " " (after a text that already has its where).
void adicionarAniversario(std::string& sql, const std::string& coluna, std::optional<core::Date> i,
                          std::optional<core::Date> f) {
  // Without a start there is no condition, even if an end was given. Without an end the start
  // serves for both, so the search covers that single day.
  if (!i) return;
  sql += "and " + CondicaoAniversario(coluna, *i, f.value_or(*i)) + " ";
}

// Both the filter choice and the request test these sets before their switch, so a code placed
// here never reaches a case below. A code moved between sets changes its filters and its SQL
// together.
const std::set<std::int32_t> kGerais = {484, 485, 480, 479, 486, 476, 483, 477, 482, 481};
const std::set<std::int32_t> kEtiquetas = {625, 626, 627, 628, 629, 630, 631, 640, 641, 668};

}  // namespace

const std::vector<std::string>& TControllerRelatorioCliente::Relatorios() {
  // Each text must begin with its three-digit code, because Codigo reads just the first three
  // characters. The static list is built once, so the reference returned stays valid.
  static const std::vector<std::string> r = {
      "484 - Atraso (Analítico)",
      "485 - Atraso (Sintético)",
      "113 - Clientes Inativos - Ordem Alfabética",
      "114 - Clientes Inativos - Por Município",
      "629 - Etiqueta - Contato + Endereço Cobrança",
      "628 - Etiqueta - Contato + Endereço Comercial",
      "625 - Etiqueta - Nome + Endereço Cobrança",
      "668 - Etiqueta - Nome + Endereço Comercial",
      "640 - Etiqueta - Nome Fantasia + Razão Social + Endereço Cobrança",
      "641 - Etiqueta - Nome Fantasia + Razão Social + Endereço Comercial",
      "631 - Etiqueta - Proprietário + Endereço Cobrança",
      "630 - Etiqueta - Proprietário + Endereço Comercial",
      "626 - Etiqueta - Razão Social + Endereço Cobrança",
      "627 - Etiqueta - Razão Social + Endereço Comercial",
      "488 - Inativos",
      "480 - Informações Financeiras",
      "489 - Lista Cadastro",
      "346 - Lista de Aniversariante do Contato",
      "493 - Lista de Aniversariante do Proprietário",
      "511 - Lista de Aniversariante por Data de Fundação",
      "104 - Lista de Aniversariante por Data de Nascimento",
      "671 - Lista de Atraso por dia de atraso",
      "479 - Lista e-mail",
      "490 - Lista por Data Última Venda",
      "492 - Lista por UF/Cidade",
      "537 - Lista por UF/Cidade Endereço",
      "486 - Lista por UF",
      "476 - Lista por Valor Venda",
      "491 - Lista por Volume/Atraso",
      "495 - Lista Quantidade Cliente por Contrato",
      "494 - Lista Quantidade Cliente por Tipo de Mensalidade",
      "483 - Número Clientes Afiliados",
      "477 - Número Clientes Cadastrados",
      "482 - Número Clientes Desfiliados",
      "213 - Sintético por Ramo de Atividade",
      "214 - Sintético por Ramo de Atividade com Valor do Contrato",
      "481 - Volume de Compra",
  };
  return r;
}

const std::vector<std::string>& TControllerRelatorioCliente::Funcoes() {
  static const std::vector<std::string> f = {kFuncaoReduzido, kFuncaoCnpjCpf, kFuncaoFormatar, kFuncaoMesclar};
  return f;
}

// The whole text must match a listed report before its number is read, so "484 - Atraso
// (Analítico)" gives 484 while a bare "484" gives 0. Maintenance functions and unknown nodes also
// give 0.
std::int32_t TControllerRelatorioCliente::Codigo(const std::string& no) {
  for (const std::string& r : Relatorios())
    if (r == no) return static_cast<std::int32_t>(core::parseInt64(no.substr(0, 3)));
  return 0;
}

// The names returned tell the screen which filters to offer for the node. They should agree with
// the conditions Pedido adds for the same code, since a filter offered but not used there has no
// effect on the report.
std::vector<std::string> TControllerRelatorioCliente::Filtros(const std::string& no) {
  const std::int32_t c = Codigo(no);
  if (kGerais.count(c))
    return {"data", "cliente", "representante", "municipio", "uf", "stcliente", "tpcliente", "bairro", "rmatividade"};
  if (kEtiquetas.count(c))
    return {"dtemissao", "dtcadastro", "dtnascimento", "cliente",  "representante", "uf",
            "tpcliente", "stcliente",  "rmatividade",  "municipio", "bairro"};
  switch (c) {
    case 488:
      return {"datainicial"};
    case 489:
    case 494:
    case 495:
    case 213:
    case 214:
      return {"cliente", "representante", "uf", "stcliente", "tpcliente", "rmatividade", "bairro"};
    case 113:
    case 114:
      return {"datainicial", "representante", "uf", "tpcliente", "stcliente", "rmatividade", "municipio", "bairro"};
    case 346:
      return {"datainicial", "cliente", "representante", "uf", "stcliente", "tpcliente", "bairro", "rmatividade"};
    case 493:
    case 511:
    case 104:
      return {"data", "cliente", "representante", "uf", "stcliente"};
    case 490:
      return {"representante", "tpcliente"};
    case 492:
    case 537:
      return {"representante", "uf", "municipio"};
    case 491:
      return {"data", "representante", "uf", "municipio"};
    // Report 671 and the maintenance functions end here and offer no filter.
    default:
      return {};
  }
}

// The access check comes first, so a refused node gets no request. The code then leads to one of
// three routes: general reports, labels, or a case of its own.
PedidoRelatorio TControllerRelatorioCliente::Pedido(const std::string& no, const Filtro& f, std::int64_t cdempresa) {
  app::ConferirNoDaArvore(kForm, no);
  PedidoRelatorio p;
  p.cdreport = Codigo(no);
  const std::string e = core::formatInt(cdempresa);
  // `w` is only another name for p.sqlwhere; whatever is appended to it is already in the request.
  std::string& w = p.sqlwhere;
  // Dates left blank become empty dates here. The optional originals are still used below wherever
  // a missing date has to be told apart.
  const core::Date dti = f.dti.value_or(core::Date()), dtf = f.dtf.value_or(core::Date());
  if (kGerais.count(p.cdreport)) {
    w = empresaCliente(cdempresa);
    const char* coluna = nullptr;
    // The period applies to a different event for each report: due date for the overdue ones,
    // issue date for sales, joining or leaving date for members. Codes without a case keep
    // `coluna` null and get no period in the text.
    switch (p.cdreport) {
      case 484:
      case 485:
        coluna = "duplicata.dtprorrogacao";
        break;
      case 476:
      case 481:
        coluna = "saida.dtemissao";
        break;
      case 483:
        coluna = "cliente.dtcadastrosocio";
        break;
      case 477:
        coluna = "cliente.dtcadastro";
        break;
      case 482:
        coluna = "cliente.dtdesfiliacao";
        break;
      default:
        break;
    }
    // Any condition after the company's is joined by "and ".
    if (coluna) XRegistro::InsercaoDataSQl(f.dti, f.dtf, w, coluna, 0);
    condicoesGerais(f, w);
    // This report takes its period as parameters instead of as a condition in the WHERE text.
    if (p.cdreport == 480) {
      p.parametro = true;
      p.dti = dti;
      p.dtf = dtf;
    }
    return p;
  }
  if (kEtiquetas.count(p.cdreport)) {
    // The labels read the company's customers only, like every other report.
    w = empresaCliente(cdempresa);
    XRegistro::InsercaoDataSQl(f.dtemissaoi, f.dtemissaof, w, "saida.dtemissao", 0);
    XRegistro::InsercaoDataSQl(f.dtcadastroi, f.dtcadastrof, w, "cliente.dtcadastro", 0);
    // The birthday belongs to whoever the label is addressed to: the contact for 628 and 629, the
    // owner for 630 and 631, and the customer for the others.
    const char* nascimento = p.cdreport == 628 || p.cdreport == 629   ? "itcontcliente.dtnascimento"
                             : p.cdreport == 630 || p.cdreport == 631 ? "itproprietario.dtnascimento"
                                                                      : "cliente.dtnascimento";
    adicionarAniversario(w, nascimento, f.dtnascimentoi, f.dtnascimentof);
    condicoes(f, "cliente",
              {"cdcliente", "cdrepresentante", "cduf", "cdtpcliente", "cdstcliente", "cdrmatividade", "cdmunicipio",
               "nmbairro"},
              w);
    return p;
  }
  switch (p.cdreport) {
    // The inactive customers: the Inicial date (today's when cleared, as the
    // screen opens) comes as the second condition, the company's customers
    // only as the first.
    case 488:
      p.parametro = true;
      w = empresaCliente(cdempresa);
      // The typed date goes in as a quoted literal, while CURRENT_DATE stays unquoted so the
      // database works out the day itself.
      p.sqlwhere2 = f.dti ? quoted(*f.dti) : "CURRENT_DATE";
      p.dti = dti;
      break;
    case 113:
    case 114:
      p.parametro = true;
      // The cut-off date is chosen as for 488, but here the list filters are added to the
      // company's condition as well.
      p.sqlwhere2 = f.dti ? quoted(*f.dti) : "CURRENT_DATE";
      w = empresaCliente(cdempresa);
      condicoes(f, "cliente",
                {"cdrepresentante", "cduf", "cdtpcliente", "cdstcliente", "cdrmatividade", "cdmunicipio", "nmbairro"},
                w);
      p.dti = dti;
      break;
    case 489:
      w = empresaC(cdempresa);
      // The alias is written "C" here and "c" in the company's condition; SQL treats unquoted
      // names without regard to case, so both mean the same table.
      condicoes(f, "C", {"cdcliente", "cdrepresentante", "cduf", "cdstcliente", "cdtpcliente", "cdrmatividade", "nmbairro"},
                w);
      break;
    case 494:
    case 495:
    case 213:
    case 214:
      w = empresaCliente(cdempresa);
      condicoes(f, "cliente",
                {"cdcliente", "cdrepresentante", "cduf", "cdstcliente", "cdtpcliente", "cdrmatividade", "nmbairro"}, w);
      break;
    case 346:
      w = " where itcontcliente.cdempresa=" + e + " ";
      adicionarAniversario(w, "itcontcliente.dtnascimento", f.dti, f.dtf);
      condicoes(f, "C", {"cdcliente", "cdrepresentante", "cduf", "cdstcliente", "cdtpcliente", "nmbairro", "cdrmatividade"},
                w);
      // The ordering has to be appended after the filters, since a condition following ORDER BY
      // would not be valid SQL.
      w += "ORDER BY C.CDCLIENTE";
      break;
    case 493:
    case 511:
    case 104: {
      // Only the column differs among the three: the owner's birth date for 493, the founding date
      // for 511 and the customer's birth date for 104.
      const char* coluna = p.cdreport == 493 ? "I.dtnascimento" : p.cdreport == 511 ? "C.dtfundacao" : "C.dtnascimento";
      w = "WHERE c.cdempresa=" + e + " ";
      adicionarAniversario(w, coluna, f.dti, f.dtf);
      condicoes(f, "C", {"cdcliente", "cdrepresentante", "cduf", "cdstcliente"}, w);
      break;
    }
    case 671:
      // No filters are offered for this report, so the company's condition stands alone.
      w = empresaCliente(cdempresa);
      break;
    case 490:
      w = empresaC(cdempresa);
      condicoes(f, "C", {"cdrepresentante", "cdtpcliente"}, w);
      break;
    case 492:
    case 537:
      w = "where c.cdempresa=" + e + " ";
      condicoes(f, "C", {"cdrepresentante", "cduf", "cdmunicipio"}, w);
      break;
    case 491:
      // When the end is missing the start is used for both limits, so the range is that one day.
      // It falls back on `dti` because `dtf` would be an empty date here.
      w = "WHERE c.cdempresa=" + e + " and S.DTEMISSAO BETWEEN " + quoted(dti) + " and " + quoted(f.dtf.value_or(dti)) +
          " ";
      condicoes(f, "C", {"cdrepresentante", "cduf", "cdmunicipio"}, w);
      break;
    // Listed reports are handled above, so only code 0 arrives here and no condition is added.
    default:
      break;
  }
  return p;
}

// The reports come first and the functions after them. The list is a copy, so the caller may
// change it freely.
std::vector<std::string> TControllerRelatorioCliente::Nos() {
  std::vector<std::string> nos = Relatorios();
  nos.insert(nos.end(), Funcoes().begin(), Funcoes().end());
  return nos;
}

// The result tells whether the node was a function, not whether it ran: false means the caller
// should treat it as something else, and true is returned even when the user declines.
bool TControllerRelatorioCliente::ExecutarFuncao(const std::string& no, std::int64_t cdempresa) {
  const std::vector<std::string>& f = Funcoes();
  if (std::find(f.begin(), f.end(), no) == f.end()) return false;
  // Access is checked before the question, so nobody is asked to confirm something they may not
  // run.
  app::ConferirNoDaArvore(kForm, no);
  if (!persistence::session().interaction().confirm("Confirma executar \"" + no + "\"?")) return true;
  if (no == kFuncaoReduzido) {
    TModelClienteCodigo::GerarCodigoReduzido();
  } else if (no == kFuncaoCnpjCpf) {
    TModelClienteCodigo::GerarCodigoCNPJCPF();
  } else if (no == kFuncaoFormatar) {
    TModelCliente::formatar_cnpj_cpf();
  } else if (no == kFuncaoMesclar) {
    // Only the contact merge is given the company; the other three functions are called without
    // arguments.
    TModelItContCliente::MesclarRepetido(cdempresa);
  } else {
    // Reached only if a label is added to Funcoes without a branch here.
    return false;
  }
  return true;
}

}  // namespace orvane::masterdata
