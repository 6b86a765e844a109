#include "stock/cost/recalculo/recalculo_custo_medio.h"

#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "stock/moves/orm/empresa_estoque.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

std::int64_t codigo(const std::string& texto) {
  try {
    return core::parseInt64(core::trimBlanks(texto));
  } catch (const std::exception&) {
    throw core::ValidationError("Código " + texto + " inválido.");
  }
}

std::string dia(core::Date d) { return core::displayDate(d); }
core::Date seguinte(core::Date d) { return core::Date(d.dateTime().addDays(1)); }

// The finished-product run words its refusal "custo medio".
void verificarEstoqueInicial(const EmpresaEstoque& e, core::Date adti, const char* custo = "custo médio") {
  if (!e.dtestoque.isEmpty() && adti <= e.dtestoque)
    throw core::ValidationError(std::string("O recálculo do ") + custo +
                                " deve ser feito com data posterior a data do estoque inicial (" + dia(e.dtestoque) +
                                ") no Cadastro=>Empresa.\r" + "Favor alterar a data.");
}

void verificarGeral(const std::vector<std::string>& acdproduto, core::Date adti, bool abodtestoque) {
  const EmpresaEstoque e = EmpresaEstoque::ler();
  if (e.bolivrofiscal) {
    const core::Date livro = fiscal::TControllerLp1a::UltimoDia();
    if (livro < adti) {
      if (!livro.isEmpty() && adti > seguinte(livro) && !abodtestoque)
        throw core::ValidationError("Não pode rodar o recálculo do custo médio com data superior a " +
                                    dia(seguinte(livro)) + ".\r" + "Altere a data para poder continuar.");
    } else {
      VerificarRecalculoNoLivro(adti, acdproduto);
    }
  }
  verificarEstoqueInicial(e, adti);
}

// The groups of the choice; a group of the first two levels (a level number
// of 1 or 4 characters) brings its sub-groups, the groups whose level number
// begins with its own.
std::vector<std::int64_t> gruposComSubgrupos(const std::vector<std::string>& acdgrupo) {
  std::vector<std::int64_t> grupos;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select g2.cdgrupo from grupo g join grupo g2 on g2.cdempresa=g.cdempresa and "
                   "(g2.cdgrupo=g.cdgrupo or (char_length(trim(g.nunivel)) in (1, 4) and "
                   "g2.nunivel starting with trim(g.nunivel))) "
                   "where g.cdempresa=:e and g.cdgrupo=:g");
  for (const std::string& g : acdgrupo) {
    st.set("e", session().cdempresa());
    st.set("g", codigo(g));
    st.execute();
    bool algum = false;
    while (st.fetch()) {
      algum = true;
      const std::int64_t c = st.asInt64(0);
      bool repetido = false;
      for (std::int64_t v : grupos) repetido = repetido || v == c;
      if (!repetido) grupos.push_back(c);
    }
    st.closeCursor();
    if (!algum) grupos.push_back(codigo(g));
  }
  tr.commit();
  return grupos;
}

std::string lista(const std::string& prefixo, const std::vector<std::int64_t>& codigos, db::Params& params) {
  std::string in;
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    const std::string nome = prefixo + std::to_string(i);
    in += (i ? "," : "") + (":" + nome);
    params.add(nome, codigos[i]);
  }
  return in;
}

std::string legendaGeral(const std::vector<std::string>& acdproduto) {
  if (acdproduto.size() == 1) return "Produto " + acdproduto.front() + " - Recalcular Custo Médio - Dia ";
  return "Recalcular Custo Médio - Dia ";
}

}  // namespace

FiltroProduto filtroRecalculo(const std::vector<std::string>& acdproduto, const std::vector<std::string>& acdgrupo) {
  FiltroProduto f;
  std::vector<std::int64_t> produtos;
  for (const std::string& p : acdproduto) produtos.push_back(codigo(p));
  std::string grupo, produto;
  if (!acdgrupo.empty()) grupo = "produto.cdgrupo IN (" + lista("grupo", gruposComSubgrupos(acdgrupo), f.params) + ")";
  if (!produtos.empty()) produto = "produto.cdproduto IN (" + lista("produto", produtos, f.params) + ")";
  if (!grupo.empty() && !produto.empty())
    f.sql = "(" + grupo + " OR " + produto + ")";
  else if (!grupo.empty() || !produto.empty())
    f.sql = "(" + grupo + produto + ")";
  return f;
}

bool TRecalculoCustoMedio::Executar(const std::vector<std::string>& acdproduto,
                                    const std::vector<std::string>& acdgrupo, core::Date adti, bool abodtestoque) {
  verificarGeral(acdproduto, adti, abodtestoque);
  {
    TRecalculoCustoMedio run;
    run.fdti = adti;
    run.fdtf = core::Date(session().serverTimestamp());
    run.ffiltro = filtroRecalculo(acdproduto, acdgrupo);
    run.Recalcular({"Recalcular Custo Médio - ",
                    {"Compra", "Nota Fiscal Saida", "Nota Fiscal Entrada", "Movimentação Estoque Entrada",
                     "Movimentação Estoque Saida"},
                    {Compra, NotaEntrada, MovtoEntrada, NotaSaida, MovtoSaida},
                    legendaGeral(acdproduto)});
  }
  TRecalculoCustoMedioProdutoAcabado::Executar(acdproduto, acdgrupo, adti);
  return true;
}

namespace {

struct Pendente {
  std::int64_t cdproduto = 0;
  core::Date dtestoque;
};

// The products of the company with a pending recalculation date whose type
// keeps stock, in code order; only those of `produtos` when it is given.
std::vector<Pendente> lerPendentes(const std::vector<std::int32_t>* produtos) {
  std::vector<Pendente> pendentes;
  db::Params params;
  params.add("e", session().cdempresa());
  std::string sql =
      "select produto.cdproduto, produto.dtestoque from produto join tpproduto on "
      "tpproduto.cdempresa=produto.cdempresa and tpproduto.cdtpproduto=produto.cdtpproduto where "
      "produto.cdempresa=:e and tpproduto.boestoque='S' and produto.dtestoque is not null";
  if (produtos) {
    std::vector<std::int64_t> codigos;
    for (std::int32_t p : *produtos) {
      bool repetido = false;
      for (std::int64_t c : codigos) repetido = repetido || c == p;
      if (p > 0 && !repetido) codigos.push_back(p);
    }
    if (codigos.empty()) return pendentes;
    sql += " and produto.cdproduto in (" + lista("p", codigos, params) + ")";
  }
  sql += " order by produto.cdproduto";
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  while (st.fetch()) pendentes.push_back({st.asInt64(0), data(st.value(1))});
  tr.commit();
  return pendentes;
}

// Where the replay of a pending product starts: its pending date, moved up to
// the first day from then on with one of its stock documents or a history row
// of its own (a history row may outlive a document deleted since). Before that
// day nothing can change, so a pending date set far back (an opening stock
// dated by hand) costs nothing. With neither, the server's date: the replay
// then only writes the product's values as its history leaves them. A start
// after the server's date (documents dated ahead) waits for its day: the
// product stays pending.
core::Date inicioReplay(std::int64_t cdproduto, core::Date pendente) {
  const core::Value v = TGetSQL::scalar(
      "select min(d) from ("
      "select min(entrada.dtsaida) d from itentrada join entrada on entrada.cdempresa=itentrada.cdempresa and "
      "entrada.cdentrada=itentrada.cdentrada where itentrada.cdempresa=:e and itentrada.cdproduto=:p and "
      "entrada.dtsaida>=:d "
      "union all select min(saida.dtemissao) from itsaida join saida on saida.cdempresa=itsaida.cdempresa and "
      "saida.cdsaida=itsaida.cdsaida where itsaida.cdempresa=:e and itsaida.cdproduto=:p and saida.dtemissao>=:d "
      "union all select min(movto.dtemissao) from itmovto join movto on movto.cdempresa=itmovto.cdempresa and "
      "movto.cdmovto=itmovto.cdmovto where itmovto.cdempresa=:e and itmovto.cdproduto=:p and movto.dtemissao>=:d "
      "union all select min(dthistorico) from hcustomedio where cdempresa=:e and cdproduto=:p and dthistorico>=:d)",
      {{"e", session().cdempresa()}, {"p", cdproduto}, {"d", pendente}});
  const core::Date primeiro = data(v);
  if (!primeiro.isEmpty()) return primeiro;
  const core::Date hoje(session().serverTimestamp());
  return pendente < hoje ? hoje : pendente;
}

// A product another workstation keeps locked past the replay's tries keeps
// its pending date: the next replay (after the next save, or the
// recalculation) takes it up. The document that was saved stays saved.
bool executarPendentes(const std::vector<Pendente>& pendentes) {
  const core::Date hoje(session().serverTimestamp());
  bool todos = true;
  for (const Pendente& p : pendentes) {
    const core::Date inicio = inicioReplay(p.cdproduto, p.dtestoque);
    if (hoje < inicio) continue;
    try {
      TRecalculoCustoMedio::Executar({core::formatInt(p.cdproduto)}, {}, inicio, true);
    } catch (const db::DbError& e) {
      if (!e.isConflict()) throw;
      todos = false;
    }
  }
  return todos;
}

}  // namespace

bool TRecalculoCustoMedio::ExecutarDtEstoque() { return executarPendentes(lerPendentes(nullptr)); }

bool TRecalculoCustoMedio::ExecutarProdutos(const std::vector<std::int32_t>& produtos) {
  return executarPendentes(lerPendentes(&produtos));
}

bool TRecalculoCustoMedioProdutoAcabado::Executar(const std::vector<std::string>& acdproduto,
                                                  const std::vector<std::string>& acdgrupo, core::Date adti) {
  const EmpresaEstoque e = EmpresaEstoque::ler();
  if (!e.borecalculocustomedioslp1a && e.bolivrofiscal) {
    const core::Date livro = fiscal::TControllerLp1a::UltimoDia();
    if (!(livro < adti))
      throw core::ValidationError("Não pode rodar o recálculo do custo médio com data retroativa a " + dia(livro) +
                                  ".\r" + "Altere a data para poder continuar.");
  }
  verificarEstoqueInicial(e, adti, "custo medio");

  TRecalculoCustoMedioProdutoAcabado run;
  run.fbocustomediomateriaprima = true;
  run.fdti = adti;
  run.fdtf = core::Date(session().serverTimestamp());
  run.ffiltro = filtroRecalculo(acdproduto, acdgrupo);
  const std::string tipo = "tpproduto.bocustomediomateriaprima='S'";
  run.ffiltro.sql = run.ffiltro.sql.empty() ? tipo : run.ffiltro.sql + " AND " + tipo;
  run.Recalcular({"",
                  {"Compra", "Nota Fiscal Saída", "Nota Fiscal Entrada", "Movimentação Estoque Entrada",
                   "Movimentação Estoque Saída"},
                  {Compra, MovtoEntrada, NotaEntrada, NotaSaida, MovtoSaida},
                  "Dia "});
  return true;
}

}  // namespace orvane::stock
