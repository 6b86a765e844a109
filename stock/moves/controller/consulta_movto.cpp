/*
 * Describes the entries of the stock-move query and turns the user's filter into what each entry
 * needs. Relatorios is the fixed table, and a caller goes from an entry's text to its description
 * through No, or through Gerar, which also checks the entry against the form's tree. Where builds
 * the filter as SQL text, while Pedido packs it for the summaries and cross references. Those are
 * run by functions held in two shared slots, and Disponivel tells whether the slot an entry needs
 * is filled.
 */
#include "stock/moves/controller/consulta_movto.h"

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"

namespace orvane::stock {

namespace {

using E = ExecucaoMovto;

const std::vector<std::string> kTodasMovto = {"grupo", "produto", "tpmovto", "cntcusto", "plconta"};
const std::vector<std::string> kConsumoMovto = {"cntcusto", "plconta", "produto"};
const std::vector<std::string> kDiarioMovto = {"cntcusto", "produto", "tpmovto"};
const std::vector<std::string> kSinteticoMovto = {"cntcusto", "plconta", "produto", "tpmovto"};

// Builds an entry that opens a numbered report. execucao stays at its default here; the other two
// builders set it and leave cdreport alone.
NoConsultaMovto relatorioMovto(const char* texto, std::int32_t cd, std::vector<std::string> abas, bool grupos,
                               std::vector<std::string> mantidas = {}) {
  NoConsultaMovto n;
  n.texto = texto;
  n.cdreport = cd;
  n.abas = std::move(abas);
  n.comGrupos = grupos;
  n.mantidas = std::move(mantidas);
  return n;
}

// The daily and monthly summaries differ only in e; porProduto chooses whether the summary breaks
// by product or by period.
NoConsultaMovto resumoMovto(const char* texto, E e, bool porProduto) {
  NoConsultaMovto n;
  n.texto = texto;
  n.execucao = e;
  n.abas = {"produto"};
  n.quebraProduto = porProduto;
  n.mantidas = {"plconta"};
  return n;
}

// The column name is the only thing that separates the value entry from the quantity entry; both
// run as the same cross reference.
NoConsultaMovto referenciaMovto(const char* texto, const char* coluna) {
  NoConsultaMovto n;
  n.texto = texto;
  n.execucao = E::ReferenciaCruzada;
  n.abas = {"produto", "grupo"};
  n.coluna = coluna;
  n.mantidas = {"cntcusto", "plconta"};
  return n;
}

// The codes of the level numbers listed (a level number no row holds stands for none).
std::vector<std::string> codigosMovto(const std::string& tabela, const std::vector<std::string>& niveis) {
  std::vector<std::string> v;
  for (const std::string& n : niveis)
    v.push_back(std::to_string(persistence::XRegistro::StrToCode(tabela, n, "nunivel")));
  return v;
}

}  // namespace

// The table is built on the first call and never changes, so pointers into it stay valid for the
// life of the program. The text is the key and must be unique; the report number is not, since the
// "Diário" and "Mensal" entries both use 566.
const std::vector<NoConsultaMovto>& TControllerConsultaMovto::Relatorios() {
  static const std::vector<NoConsultaMovto> r = {
      relatorioMovto("028 - Analítico", 28, {"produto", "cntcusto", "tpmovto"}, false, {"plconta"}),
      relatorioMovto("564 - Analítico por Centro Custo", 564, kTodasMovto, true),
      relatorioMovto("143 - Analítico por Plano Conta", 143, kTodasMovto, true),
      relatorioMovto("563 - Analítico Centro Custo por Grupo", 563, kTodasMovto, true),
      relatorioMovto("149 - Analítico Plano de Contas por Grupo", 149, kTodasMovto, true),
      relatorioMovto("224 - Analítico por Grupo", 224, kTodasMovto, true),
      relatorioMovto("030 - Consumo Centro Custo", 30, kConsumoMovto, false),
      relatorioMovto("148 - Consumo Plano de Contas", 148, kConsumoMovto, false),
      relatorioMovto("031 - Consumo Total por Centro Custo", 31, kConsumoMovto, false),
      relatorioMovto("147 - Consumo Total por Plano de Contas", 147, kConsumoMovto, false),
      relatorioMovto("566 - Diário", 566, kDiarioMovto, true, {"plconta"}),
      resumoMovto("Diário por Produto (Quebra Dia)", E::ResumoDiario, false),
      resumoMovto("Diário por Produto (Quebra Produto)", E::ResumoDiario, true),
      relatorioMovto("566 - Mensal", 566, kDiarioMovto, true, {"plconta"}),
      resumoMovto("Mensal por Produto (Quebra Mês)", E::ResumoMensal, false),
      resumoMovto("Mensal por Produto (Quebra Produto)", E::ResumoMensal, true),
      relatorioMovto("565 - Sintético", 565, kDiarioMovto, true, {"plconta"}),
      relatorioMovto("029 - Sintético por Grupo por Centro Custo", 29, kSinteticoMovto, false),
      relatorioMovto("150 - Sintético por Grupo por Plano de Contas", 150, kSinteticoMovto, false),
      referenciaMovto("Valor Consumo Mensal (por produto)", "vltotal"),
      referenciaMovto("Quantidade Consumo Mensal (por produto)", "qtitem"),
  };
  return r;
}

// The chart-of-accounts function is not in Relatorios, so it has its own static entry and is
// compared first. An unknown text gives a null pointer, which callers must test.
const NoConsultaMovto* TControllerConsultaMovto::No(const std::string& texto) {
  static NoConsultaMovto funcao = [] {
    NoConsultaMovto n;
    n.texto = Funcao();
    n.execucao = E::AjustarPlanoContas;
    return n;
  }();
  if (texto == funcao.texto) return &funcao;
  for (const NoConsultaMovto& n : Relatorios())
    if (n.texto == texto) return &n;
  return nullptr;
}

std::vector<std::string> TControllerConsultaMovto::Nos() {
  std::vector<std::string> nos;
  for (const NoConsultaMovto& n : Relatorios()) nos.push_back(n.texto);
  nos.push_back(Funcao());
  return nos;
}

// The tree check runs only for a text that was found; an unknown one returns null without it.
const NoConsultaMovto* TControllerConsultaMovto::Gerar(const std::string& texto) {
  const NoConsultaMovto* no = No(texto);
  if (no) app::ConferirNoDaArvore(kForm, texto);
  return no;
}

std::string TControllerConsultaMovto::Where(const FiltroMovto& f, bool comGrupos) {
  using persistence::TMontarSQL;
  std::string sql = " where movto.cdempresa=" + std::to_string(f.cdempresa);
  // The start date governs the date filter. Alone it selects a single day: a start of 5 March
  // without an end gives between 5 March and 5 March. An end date without a start is ignored.
  if (f.dti) {
    const core::Date fim = f.dtf ? *f.dtf : *f.dti;
    sql += " and movto.dtemissao between '" + core::sqlDate(*f.dti) + "' and '" + core::sqlDate(fim) + "'";
  }
  // An invalid_argument raised while the lists are built is turned into a validation error, so the
  // form shows it as a message about the user's input.
  try {
    TMontarSQL::lista(codigosMovto("cntcusto", f.cntcusto), "itmovto", "cdcntcusto", sql, 0);
    TMontarSQL::lista(codigosMovto("plconta", f.plconta), "itmovto", "cdplconta", sql, 0);
    TMontarSQL::lista(f.produto, "itmovto", "cdproduto", sql, 0);
    // This condition names the produto table, so comGrupos may be true only for a query that
    // includes it.
    if (comGrupos) TMontarSQL::lista(codigosMovto("grupo", f.grupo), "produto", "cdgrupo", sql, 0);
    TMontarSQL::lista(f.tpmovto, "movto", "cdtpmovto", sql, 0);
  } catch (const std::invalid_argument& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  return sql;
}

PedidoResumoMovto TControllerConsultaMovto::Pedido(const NoConsultaMovto& no, const FiltroMovto& f) {
  PedidoResumoMovto p;
  // Only the summaries insist on both dates, and each message names the edit box to focus. A cross
  // reference may come without them, and its dates then keep their defaults.
  const bool resumo = no.execucao == E::ResumoDiario || no.execucao == E::ResumoMensal;
  if (resumo && !f.dti) throw core::ValidationError("Data de emissão inicial é um campo obrigatório.", "edtdti");
  if (resumo && !f.dtf) throw core::ValidationError("Data de emissão final é um campo obrigatório.", "edtdtf");
  // False stands for monthly in a summary; for a cross reference it is false as well and coluna
  // carries the choice.
  p.diario = no.execucao == E::ResumoDiario;
  p.porProduto = no.quebraProduto;
  p.coluna = no.coluna;
  if (f.dti) p.dti = *f.dti;
  if (f.dtf) p.dtf = *f.dtf;
  p.filtro = f;
  return p;
}

// Returns the slot by reference, so assigning to the result installs the function that runs the
// summaries. As a local static it is created on first use, which makes it usable during the
// start-up of other files.
TControllerConsultaMovto::Resumo& TControllerConsultaMovto::resumo() {
  static Resumo r;
  return r;
}

TControllerConsultaMovto::Resumo& TControllerConsultaMovto::referenciaCruzada() {
  static Resumo r;
  return r;
}

// An empty slot converts to false, so a summary or cross reference counts as available only after
// its function has been installed. Entries of other kinds need no slot.
bool TControllerConsultaMovto::Disponivel(const NoConsultaMovto& no) {
  switch (no.execucao) {
    case E::ResumoDiario:
    case E::ResumoMensal: return static_cast<bool>(resumo());
    case E::ReferenciaCruzada: return static_cast<bool>(referenciaCruzada());
    default: return true;
  }
}

}  // namespace orvane::stock
