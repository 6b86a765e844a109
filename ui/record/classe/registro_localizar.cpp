// Class-level operations of the record-form controller that search dialogs and
// item grids use without a controller: fetching of search queries, the
// master-detail link and the lookup buttons of data-bound fields.
#include <vector>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/localizar_equipamento.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::TGetSQL;
using persistence::XRegistro;

TRegistro::ModoBusca TRegistro::SetQueryLocalizar(db::Query& q, bool abo) {
  ModoBusca m;
  m.botaoUltimo = !abo;
  m.botoesPagina = abo;
  const app::TSessao* s = app::TSessao::instance();
  const bool todos = !s || s->empresa.boallrecords == "S";
  if (abo && !todos) {
    m.paginado = true;
    // A row count of zero or below in the setting falls back to 100, so the on-demand block is
    // never empty.
    m.linhas = s->empresa.nuallrecords > 0 ? s->empresa.nuallrecords : 100;
    m.rodape = false;
    q.setFetchMode(db::FetchMode::OnDemand, m.linhas);
  } else {
    q.setFetchMode(db::FetchMode::All);
  }
  return m;
}

// The link uses one name for both sides, so achave must exist under that same name in master and
// in detail.
void TRegistro::ConfigurarMestreDetalheFdQuery(const std::string& achave, db::Dataset& master, db::Query& detail) {
  detail.setMaster(&master, {{achave, achave}});
}

// Each branch reduces the search to one integer code, with 0 meaning nothing was chosen. In that
// case the dataset is left untouched and the result is false. On true the value sits in the field
// but is not posted here; that stays with the caller.
bool TRegistro::ButtonEdit(db::Dataset& c, const std::string& tabela, const std::string& cdfield, bool bonovo,
                           int acdnatureza) {
  const std::string t = lower(tabela);
  std::int64_t codigo = 0;
  if (t == "fornecedor" || t == "transportadora") {
    // A field's lookup chooses among the partners; it creates none.
    codigo = PesquisarTabelaSemNovo(t);
  } else if (t == "subproduto") {
    // A subproduto is picked through the search of produto, so the code stored is a product code.
    codigo = PesquisarTabela("produto");
  } else if (t == "plconta" || t == "cntcusto") {
    // These two searches answer with the level text, not a code. It is turned into a code here so
    // that the shared zero test works, and turned back into the level text when the field is
    // written. acdnatureza matters to plconta alone.
    const std::string nivel = t == "plconta" ? pesquisas().Pesquisar(t, acdnatureza) : pesquisas().PesquisarSql(t, "");
    codigo = nivel.empty() ? 0 : XRegistro::StrToCode(t, nivel, "nunivel");
  } else if (temPesquisaPropria(t) || pesquisaTabela(t)) {
    codigo = PesquisarTabela(t);
  } else {
    // This is the one branch that passes bonovo on; the others ignore it.
    codigo = pesquisas().Localizar(t, bonovo, "");
  }
  if (codigo == 0) return false;
  // Editing starts after a choice is known, so a cancelled search does not leave a browsing row in
  // edit state. A row already in insert or edit is kept as it is.
  if (c.state() == DsState::Browse) c.edit();
  if (t == "plconta" || t == "cntcusto")
    c.field(cdfield).setString(XRegistro::StrdoCodigo(t, "nunivel", codigo));
  else
    c.field(cdfield).setInt64(codigo);
  return true;
}

// Unlike ButtonEdit, this refuses to run unless the dataset is already being edited, and it does
// so before the search opens. The target field is built from the names: tabela "Cliente" with
// aAdicional "2" writes cdcliente2.
bool TRegistro::ButtonEditTela(db::Dataset& c, const std::string& tabela, const std::string& aAdicional) {
  if (!c.editing()) return false;
  // The search offers "Novo": a row made there is the one chosen.
  const std::int64_t codigo = pesquisas().Localizar(lower(tabela), true, "");
  if (codigo == 0) return false;
  c.field("cd" + lower(tabela) + aAdicional).setInt64(codigo);
  return true;
}

bool TRegistro::ButtonEditTelaString(db::Dataset& c, const std::string& tabela, const std::string& aAdicional) {
  if (!c.editing()) return false;
  const std::string codigo = pesquisas().LocalizarString(lower(tabela), false, "");
  if (codigo.empty()) return false;
  c.field("cd" + lower(tabela) + aAdicional).setString(codigo);
  return true;
}

void TRegistro::ButtonEditcdProduto(db::Dataset& c, const std::string& nmcampo) {
  TParametroLocalizarProduto p;
  p.inicializar();
  const std::int64_t cd = PesquisarProduto(p);
  if (cd == 0) return;
  if (c.state() == DsState::Browse) c.edit();
  c.field(nmcampo).setInt64(cd);
}

// The row receives the text a person would type for the product, not cdproduto itself, and the
// same text is returned. An empty result means the search was cancelled and the row was not
// changed.
std::string TRegistro::ButtonEditProduto(const std::string& tbl, db::Dataset& c, bool bonovo,
                                         const std::string& boservico, const std::string& boestoque) {
  TParametroLocalizarProduto p;
  p.inicializar();
  p.tblorigem = get_tbl_origem(tbl);
  p.novo = bonovo;
  p.boservico = boservico;
  p.boestoque = boestoque;
  const std::int64_t cd = PesquisarProduto(p);
  if (cd == 0) return {};
  const std::string digitado = CodigoDigitadoDoProduto(cd);
  if (c.state() == DsState::Browse) c.edit();
  c.field("cddigitado").setString(digitado);
  return digitado;
}

namespace {

// The product a typed code names, read as the item rows read it: the first
// product whose reference code is exactly the text, else the product of that
// code, else the first whose alternative code is exactly the text; 0 for none.
std::int64_t produtoDoDigitado(const std::string& texto) {
  const std::int64_t e = persistence::session().cdempresa();
  auto porTexto = [&](const char* coluna) -> std::int64_t {
    db::Query q(persistence::session().confire());
    // A column name cannot be a bound parameter, so it is concatenated; it comes from the literals
    // below, while the typed text is bound.
    q.setSql(std::string("select cdproduto, ") + coluna + " from produto where cdempresa=:e and " + coluna +
             "=:t order by cdproduto");
    q.setParam("e", e);
    q.setParam("t", texto);
    q.open();
    // SQL equality can be looser than a byte comparison, for instance over trailing blanks, so
    // each row is compared again here. The order by makes the lowest cdproduto win when several
    // match.
    for (q.first(); !q.eof(); q.next())
      if (q.field(coluna).asString() == texto) return q.field("cdproduto").asInt64();
    return 0;
  };
  if (const std::int64_t p = porTexto("cdcodfornecedor"); p != 0) return p;
  // At most nine digits are accepted, which keeps the number within a 32-bit integer. The
  // reference code has been tried before this: if product 9 has the reference "5", typing "5"
  // gives product 9 and not product 5.
  if (!texto.empty() && texto.size() <= 9 && texto.find_first_not_of("0123456789") == std::string::npos &&
      TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:p",
                      {{"e", e}, {"p", core::parseInt64(texto)}}) > 0)
    return core::parseInt64(texto);
  return porTexto("cdalternativo");
}

}  // namespace

std::int64_t TRegistro::ProdutoDoDigitado(const std::string& texto) { return produtoDoDigitado(texto); }

// A candidate is accepted when produtoDoDigitado reads it back as the same product. If product 5
// has no reference, and "5" is the reference of product 9, the code "5" is rejected and the
// alternative code is tried. When none reads back, the plain code is returned.
std::string TRegistro::CodigoDigitadoDoProduto(std::int64_t cdproduto, bool multiplos) {
  const db::Params p{{"e", persistence::session().cdempresa()}, {"p", cdproduto}};
  const std::string codigo = core::formatInt(cdproduto);
  const std::string referencia =
      core::trimBlanks(TGetSQL::getStr("select cdcodfornecedor from produto where cdempresa=:e and cdproduto=:p", p));
  const std::string alternativo =
      core::trimBlanks(TGetSQL::getStr("select cdalternativo from produto where cdempresa=:e and cdproduto=:p", p));
  std::vector<std::string> candidatos{referencia, codigo, alternativo};
  // For multiple selection the company setting decides whether the internal code goes first or
  // last; single selection keeps it between the reference and the alternative.
  if (multiplos) {
    const app::TSessao* s = app::TSessao::instance();
    candidatos = s && s->empresa.boprodutocdreduzidosearch == "S"
                     ? std::vector<std::string>{codigo, referencia, alternativo}
                     : std::vector<std::string>{referencia, alternativo, codigo};
  }
  for (const std::string& c : candidatos)
    if (!c.empty() && produtoDoDigitado(c) == cdproduto) return c;
  return codigo;
}

void TRegistro::PreencherProdutosDigitados(db::Dataset& c, const std::string& codigos, const std::string& nome) {
  bool primeiro = true;
  for (std::string cd : core::split(codigos, '\n')) {
    cd = core::trimBlanks(core::replaceAll(cd, "\r", ""));
    // Skipped lines do not clear primeiro, so for "abc" followed by "12" the code 12 still goes to
    // the current row.
    if (cd.empty() || cd.size() > 9 || cd.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!primeiro) {
      c.checkBrowseMode();
      c.append();
    } else if (c.state() == DsState::Browse) {
      // An empty dataset has no row to edit, so the first code needs an appended one. Later codes
      // each get a row of their own, and the last row is left unposted.
      if (c.isEmpty())
        c.append();
      else
        c.edit();
    }
    primeiro = false;
    c.field("cddigitado" + nome).setString(CodigoDigitadoDoProduto(core::parseInt64(cd), true));
  }
}

void TRegistro::ButtonEditProdutoMultiSelect(const std::string& tbl, db::Dataset& c, bool bonovo,
                                             const std::string& nome) {
  PreencherProdutosDigitados(c, PesquisarProdutos(get_tbl_origem(tbl), bonovo), nome);
}

std::string TRegistro::ButtonEditEquipamento(db::Dataset& c) {
  const std::int64_t cd = PesquisarTabela("equipamento");
  if (cd == 0) return {};
  const std::string codigo = core::formatInt(cd);
  if (c.state() == DsState::Browse) c.edit();
  c.field("cddigitado").setString(codigo);
  return codigo;
}

std::string TRegistro::ButtonEditEquipamentoMultiSelect(db::Dataset& c) {
  // The pair is replaced before the lone carriage return, so one line break does not become two.
  // Blank lines are dropped afterwards, and the returned list is this cleaned one, joined by line
  // feeds.
  std::string lista = core::replaceAll(PesquisarEquipamentos(), "\r\n", "\n");
  lista = core::replaceAll(lista, "\r", "\n");
  std::vector<std::string> codigos;
  for (const std::string& cd : core::split(lista, '\n'))
    if (const std::string t = core::trimBlanks(cd); !t.empty()) codigos.push_back(t);
  bool primeiro = true;
  for (const std::string& cd : codigos) {
    if (!primeiro) {
      c.checkBrowseMode();
      c.append();
    } else if (c.state() == DsState::Browse) {
      if (c.isEmpty())
        c.append();
      else
        c.edit();
    }
    primeiro = false;
    c.field("cddigitado").setString(cd);
  }
  return core::join(codigos, "\n");
}

// The result is the flag name handed to the product search as its origin. Some tables share one,
// and a table not listed gives an empty text.
std::string TRegistro::get_tbl_origem(const std::string& tbl) {
  const std::string t = lower(tbl);
  if (t == "saida") return "bosaida";
  if (t == "entrada") return "boentrada";
  if (t == "pedido") return "bopedido";
  if (t == "ordcompra") return "boordcompra";
  if (t == "orcamento") return "boorcamento";
  if (t == "pedidomaterial" || t == "solicitacao") return "bopedidomaterial";
  if (t == "ordserv") return "boordserv";
  if (t == "requisicao" || t == "movto") return "bomovto";
  return {};
}

// For ftbl "pedido" this reads the lowest cdtppedido of tppedido. A result of 0 is taken as an
// empty type table and raises MissingSetting, so callers get a nonzero code or an exception.
std::int64_t TRegistro::get_tipo_tabela_minumo() const {
  const std::int64_t c = TGetSQL::SQLMinInt("tp" + ftbl, "cdtp" + ftbl);
  if (c == 0)
    throw core::MissingSetting("Não há tipo de " + fexibe + " cadastrado.\rCrie um tipo de " + fexibe +
                                   " antes de continuar.",
                               "tp" + ftbl);
  return c;
}

// Descending order with "first 1" gives the nearest lower code, gaps included: with codes 3, 7 and
// 9, asking from 9 gives 7.
std::int64_t TRegistro::RegistroAnterior(const std::string& atabela, std::int64_t codigoatual) {
  const std::string t = lower(atabela);
  std::string sql = "select first 1 cd" + t + " from " + core::checkSqlIdentifier(t) + " where cd" + t + "<" +
                    core::formatInt(codigoatual);
  // Tables kept per company are narrowed to the current one, so stepping back does not land on
  // another company's record.
  if (persistence::session().tabelas().boempresa(t))
    sql += " and cdempresa=" + core::formatInt(persistence::session().cdempresa());
  return TGetSQL::getInt(sql + " order by cd" + t + " desc");
}

}  // namespace orvane::ui
