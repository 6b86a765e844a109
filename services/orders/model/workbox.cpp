/*
 * Builds the tree of the service-order work queue, the SQL behind a node's list, and the writes
 * made from a row. Ler reads the switches into a TConfigWorkbox; Arvore turns that snapshot and
 * some count queries into nodes, and Lista turns a chosen node into a query from its lista,
 * cdetapa and cdfuncionario fields. Filtrar then edits the query text Lista returned, so the two
 * must agree on its shape. CaixaPessoal commits a transaction of its own, while Salvar writes in
 * the caller's and leaves the commit to it.
 */
#include "services/orders/model/workbox.h"

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Values for TNoWorkbox::imagem. kGeral also marks a person's node under "Gerente", and
// kEtapaPessoal also marks the "Execução" node.
constexpr int kRaiz = 64, kGeral = 94, kPessoal = 23, kEtapaGeral = 96, kEtapaPessoal = 97;

// One row of a stage count. linhas fills it by position, so a query handed to it must select the
// stage code, a name and a count, in that order.
struct Linha {
  std::int32_t cdetapa;
  std::string nmetapa;
  std::int64_t quantidade;
};

std::vector<Linha> linhas(const std::string& sql, const db::Params& p) {
  std::vector<Linha> r;
  // A call has its own read-only transaction and copies the rows out, so the result stays usable
  // after the statement and the transaction are gone.
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement q(tr, sql);
  q.setAll(p);
  q.execute();
  while (q.fetch()) r.push_back({static_cast<std::int32_t>(q.asInt64(0)), q.asString(1), q.asInt64(2)});
  return r;
}

// contagem("Triagem", 3, true) gives "Triagem (3) " with a trailing space; with false it gives
// "Triagem (3)".
std::string contagem(const std::string& nome, std::int64_t n, bool geral) {
  return nome + " (" + std::to_string(n) + ")" + (geral ? " " : "");
}

// Open entries held by the employee per stage (with `tecnico`, only on the
// orders whose technician the employee is).
std::vector<Linha> detidas(std::int32_t cdfuncionario, bool tecnico) {
  // The empty string keeps the name's place in the three columns linhas expects; the callers take
  // the name from their own stage list. Grouping by stage means a stage where the person holds no
  // open entry yields no row, not a zero.
  return linhas(std::string("select i.cdetapa, '', count(*) from itetapa i ") +
                    (tecnico ? "join ordserv o on o.cdempresa=i.cdempresa and o.cdordserv=i.cdordserv and "
                               "o.cdfuncionariotecnico=:f "
                             : "") +
                    "where i.dtfinal is null and i.cdempresa=:e and i.cdfuncionario=:f group by i.cdetapa",
                {{"e", empresaOrdserv()}, {"f", cdfuncionario}});
}

std::int64_t emExecucao(std::int32_t cdfuncionario) {
  return TGetSQL::getInt("select count(*) from itetapa where dtfinal is null and cdempresa=:e and cdfuncionario=:f",
                         {{"e", empresaOrdserv()}, {"f", cdfuncionario}});
}

// The stages of a person (employee E, user U) below node P.
void pessoa(const TConfigWorkbox& c, TNoWorkbox& p, std::int32_t e, std::int32_t u, bool gerente) {
  // Both nodes are created even when c.pessoal is off. The stages then go directly under p and
  // these two stay childless.
  TNoWorkbox& geral = p.adicionar("Geral", kGeral);
  TNoWorkbox& pessoal = p.adicionar("Pessoal", kPessoal);
  TNoWorkbox& destino = c.pessoal ? geral : p;
  // A manager's lists are the person's; the person's own lists in their
  // branch are the whole stage's.
  const std::int32_t filtro = gerente ? e : 0;
  // Without a personal box the person's own stages show their counts but keep Lista::Nenhuma, so
  // Lista returns empty SQL for them.
  const bool listar = c.pessoal || gerente;
  // The count is a subquery, so a stage assigned to the user appears even without orders, as
  // "Triagem (0) ". The user u decides which stages appear, the employee e which orders are
  // counted.
  const std::vector<Linha> etapas = linhas(
      "select e.cdetapa, e.nmetapa, (select count(*) from ordserv where cdempresa=:emp and cdfuncionariotecnico=:f and "
      "cdetapa=e.cdetapa) from etapa e join etapausuario u on u.cdempresa=e.cdempresa and u.cdetapa=e.cdetapa where "
      "e.cdempresa=:emp and u.cdusuario=:u order by e.nuordem, e.cdetapa",
      {{"emp", empresaOrdserv()}, {"f", e}, {"u", u}});
  for (const Linha& l : etapas) {
    TNoWorkbox& n = destino.adicionar(contagem(l.nmetapa, l.quantidade, true), kEtapaGeral);
    n.cdetapa = l.cdetapa;
    if (listar) {
      n.lista = TNoWorkbox::Lista::Etapa;
      n.cdfuncionario = filtro;
    }
  }
  // detidas brings codes and counts, etapas brings the names, so the two are matched by code. A
  // stage where the person holds an entry but which is not assigned to the user finds no match and
  // gets no node.
  if (c.pessoal)
    for (const Linha& d : detidas(e, true))
      for (const Linha& l : etapas)
        if (l.cdetapa == d.cdetapa) {
          TNoWorkbox& n = pessoal.adicionar(contagem(l.nmetapa, d.quantidade, false), kEtapaPessoal);
          n.cdetapa = l.cdetapa;
          n.lista = gerente ? TNoWorkbox::Lista::Detentor : TNoWorkbox::Lista::Etapa;
          n.cdfuncionario = filtro;
        }
  if (c.execucao)
    if (const std::int64_t x = emExecucao(e); x > 0) {
      TNoWorkbox& n = destino.adicionar(contagem("Execução", x, false), kEtapaPessoal);
      if (listar) {
        n.lista = TNoWorkbox::Lista::Etapa;
        // The node's cdetapa stays 0, so the person's code is all that narrows this list. filtro
        // would not do: it is 0 in the person's own branch, and Lista would then return the open
        // entries of the whole company.
        n.cdfuncionario = e;
      }
    }
}

}  // namespace

// The returned reference stays valid while siblings are added: filhos holds pointers, so growing
// the vector moves the pointers and not the nodes. pessoa and Arvore rely on this when they fill
// two sibling nodes in turn.
TNoWorkbox& TNoWorkbox::adicionar(std::string t, int i) {
  filhos.push_back(std::make_unique<TNoWorkbox>());
  filhos.back()->texto = std::move(t);
  filhos.back()->imagem = i;
  return *filhos.back();
}

TConfigWorkbox TConfigWorkbox::Ler() {
  TConfigWorkbox c;
  c.cdusuario = session().cdusuario();
  const db::Params pe{{"e", empresaOrdserv()}};
  // The column name is spliced in as text because it cannot be a bound parameter, so it has to
  // stay a literal of this function. The same holds for fun.
  const auto emp = [&](const char* col) {
    return TGetSQL::getStr(std::string("select ") + col + " from empresa where cdempresa=:e", pe);
  };
  // Has to be set before fun is called, since fun reads c.cdfuncionario through its reference
  // capture. If several employees share the user, "first 1" settles on one, and without an order
  // by the database chooses which.
  c.cdfuncionario = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u",
                      {{"e", empresaOrdserv()}, {"u", c.cdusuario}}));
  const auto fun = [&](const char* col) {
    return TGetSQL::getStr(std::string("select ") + col + " from funcionario where cdempresa=:e and cdfuncionario=:f",
                           {{"e", empresaOrdserv()}, {"f", c.cdfuncionario}});
  };
  // The company's switch is read first, and && skips the employee's query when it is not "S".
  // Company "S" with employee "N" leaves the branch off.
  c.ordserv = emp("boworkboxordserv") == "S" && fun("boworkboxordserv") == "S";
  c.responsavel = emp("boworkboxresponsavel") == "S" && fun("boworkboxresponsavel") == "S";
  c.gerente = emp("boworkboxgerente") == "S" && fun("boworkboxgerente") == "S";
  c.pessoal = emp("boworkboxpessoal") == "S";
  c.execucao = emp("boworkboxexecucao") == "S";
  c.menuSuspensoEtapa = emp("boworkboxmenususpensoetapa") == "S";
  c.exibirEquipamento = emp("boexibirequipamento") == "S";
  c.exibirCliente = emp("boexibircliente") == "S";
  c.dsgeral = emp("dsworkboxgeral");
  c.filtrar = emp("boworkboxfiltrar") == "S";
  c.qtfiltro = TGetSQL::getInt("select workboxqtfiltro from empresa where cdempresa=:e", pe);
  c.dspessoal = emp("dsworkboxpessoal");
  c.nmusuario = TGetSQL::getStr("select nmusuario from usuario where cdusuario=:u", {{"u", c.cdusuario}});
  return c;
}

std::vector<std::unique_ptr<TNoWorkbox>> TModelWorkbox::Arvore(const TConfigWorkbox& c) {
  std::vector<std::unique_ptr<TNoWorkbox>> raizes;
  if (c.cdfuncionario == 0) return raizes;
  const auto raiz = [&](std::string texto) -> TNoWorkbox& {
    raizes.push_back(std::make_unique<TNoWorkbox>());
    raizes.back()->texto = std::move(texto);
    raizes.back()->imagem = kRaiz;
    return *raizes.back();
  };
  if (c.ordserv) {
    TNoWorkbox& os = raiz("Ordem de Serviço");
    TNoWorkbox& geral = os.adicionar("Geral", kGeral);
    TNoWorkbox* pessoal = c.pessoal ? &os.adicionar("Pessoal", kPessoal) : nullptr;
    // Joining ordserv drops a stage without orders, unlike the query in pessoa, which shows it
    // with 0. The same rows name the held stages further down, so a stage missing here has no node
    // under "Pessoal" either.
    const std::vector<Linha> etapas = linhas(
        "select u.cdetapa, e.nmetapa, count(*) from etapausuario u join etapa e on e.cdempresa=u.cdempresa and "
        "e.cdetapa=u.cdetapa join ordserv o on o.cdempresa=u.cdempresa and o.cdetapa=u.cdetapa where u.cdempresa=:e "
        "and u.cdusuario=:u group by e.nuordem, u.cdetapa, e.nmetapa",
        {{"e", empresaOrdserv()}, {"u", c.cdusuario}});
    for (const Linha& l : etapas) {
      TNoWorkbox& n = geral.adicionar(contagem(l.nmetapa, l.quantidade, true), kEtapaGeral);
      n.cdetapa = l.cdetapa;
      n.lista = TNoWorkbox::Lista::Etapa;
    }
    if (pessoal)
      for (const Linha& d : detidas(c.cdfuncionario, false))
        for (const Linha& l : etapas)
          if (l.cdetapa == d.cdetapa) {
            TNoWorkbox& n = pessoal->adicionar(contagem(l.nmetapa, d.quantidade, false), kEtapaPessoal);
            n.cdetapa = l.cdetapa;
            n.lista = TNoWorkbox::Lista::Etapa;
          }
    if (c.execucao)
      if (const std::int64_t x = emExecucao(c.cdfuncionario); x > 0) {
        TNoWorkbox& n = geral.adicionar(contagem("Execução", x, false), kEtapaPessoal);
        n.lista = TNoWorkbox::Lista::Etapa;
        n.cdfuncionario = c.cdfuncionario;
      }
  }
  if (c.responsavel) pessoa(c, raiz(c.nmusuario), c.cdfuncionario, c.cdusuario, false);
  if (c.gerente) {
    TNoWorkbox& g = raiz("Gerente");
    // The people are collected first and visited afterwards, so the queries pessoa runs do not
    // fall between two fetches of this one.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement q(tr, "select cdfuncionario, nmfuncionario, cdusuario from funcionario where cdempresa=:e and "
                        "boworkboxresponsavel='S' order by nmfuncionario");
    q.set("e", empresaOrdserv());
    q.execute();
    std::vector<std::tuple<std::int32_t, std::string, std::int32_t>> pessoas;
    while (q.fetch())
      pessoas.emplace_back(static_cast<std::int32_t>(q.asInt64(0)), q.asString(1), static_cast<std::int32_t>(q.asInt64(2)));
    for (const auto& [e, nome, u] : pessoas) pessoa(c, g.adicionar(nome, kGeral), e, u, true);
  }
  return raizes;
}

std::pair<std::string, db::Params> TModelWorkbox::Lista(const TConfigWorkbox& c, const TNoWorkbox& no) {
  if (no.lista == TNoWorkbox::Lista::Nenhuma) return {};
  // Drives two places that must change together: the extra column and the join that supplies its
  // alias f. c.exibirEquipamento pairs the columns of te, m and d with their joins in the same
  // way.
  const bool detentor = c.pessoal || c.execucao || no.lista == TNoWorkbox::Lista::Detentor;
  std::string sql =
      "select o.cdempresa, o.dsobservacao, o.dssolucao, p.nmprioridade, p.nucor nucorprioridade, o.dsobsinterna, "
      "o.dssolinterna, o.vldesconto, o.vltotal, o.cdordserv, o.cdtpordserv, o.nuordserv, t.boentrada, t.bosaida, "
      "o.dtentrada, o.hrentrada, i.cditetapa, o.cdetapa, o.bocontrato, c.cdcliente, c.nmcliente, i.cdfuncionario";
  if (c.exibirEquipamento) sql += ", te.nmtpequipamento, m.nmmarca, d.nmmodelo, o.nuserie";
  if (detentor) sql += ", f.nmfuncionario";
  std::string juncoes =
      " left join prioridade p on p.cdempresa=o.cdempresa and p.cdprioridade=o.cdprioridade"
      " left join tpordserv t on t.cdempresa=o.cdempresa and t.cdtpordserv=o.cdtpordserv"
      " left join cliente c on c.cdempresa=o.cdempresa and c.cdcliente=o.cdcliente";
  if (c.exibirEquipamento)
    juncoes +=
        " left join equipamento q on q.cdempresa=o.cdempresa and q.cdequipamento=o.cdequipamento"
        " left join tpequipamento te on te.cdempresa=o.cdempresa and te.cdtpequipamento=o.cdtpequipamento"
        " left join marca m on m.cdempresa=o.cdempresa and m.cdmarca=o.cdmarca"
        " left join modelo d on d.cdempresa=o.cdempresa and d.cdmodelo=o.cdmodelo";
  if (detentor) juncoes += " left join funcionario f on f.cdempresa=i.cdempresa and f.cdfuncionario=i.cdfuncionario";
  db::Params p{{"e", empresaOrdserv()}};
  if (no.lista == TNoWorkbox::Lista::Detentor) {
    sql += " from itetapa i left join ordserv o on o.cdempresa=i.cdempresa and o.cdordserv=i.cdordserv" + juncoes +
           " where i.cdempresa=:e and i.cdetapa=:s and i.dtfinal is null and i.cdfuncionario=:f";
    p.add("s", no.cdetapa).add("f", no.cdfuncionario);
  } else {
    // The condition on i.cdempresa discards orders whose left join found no entry, so a listed
    // order has an open one. Stage 5 with person 7 adds "o.cdetapa=:s" and
    // "o.cdfuncionariotecnico=:f"; stage 0 with person 7 adds "i.cdfuncionario=:f", which is the
    // holder and not the technician.
    sql += " from ordserv o left join itetapa i on i.cdempresa=o.cdempresa and i.cdordserv=o.cdordserv" + juncoes +
           " where i.cdempresa=:e and i.dtfinal is null";
    if (no.cdetapa != 0) {
      sql += " and o.cdetapa=:s";
      p.add("s", no.cdetapa);
      if (no.cdfuncionario != 0) {
        sql += " and o.cdfuncionariotecnico=:f";
        p.add("f", no.cdfuncionario);
      }
    } else if (no.cdfuncionario != 0) {
      sql += " and i.cdfuncionario=:f";
      p.add("f", no.cdfuncionario);
    }
  }
  // Filtrar looks for this " order by " by its exact spacing and case to find where its condition
  // goes.
  return {sql + " order by o.nuordserv", p};
}

void TModelWorkbox::Filtrar(std::pair<std::string, db::Params>& lista, const TCondicaoOrdserv& filtro) {
  // The filter's own aliases live in a subquery of their own.
  std::string& sql = lista.first;
  if (sql.empty()) return;
  // The condition goes in before the final sort. It starts with "and", so it relies on the where
  // clause that both branches of Lista write.
  const std::size_t ordem = sql.rfind(" order by ");
  const std::string cond = " and o.cdordserv in (select o.cdordserv from ordserv o left join equipamento e on "
                           "e.cdequipamento=o.cdequipamento and e.cdempresa=o.cdempresa " + filtro.where + ")";
  sql.insert(ordem == std::string::npos ? sql.size() : ordem, cond);
  // The list already binds e, and s or f when the node needs them, so a filter parameter with one
  // of these names would share its placeholder.
  for (const auto& [n, v] : filtro.params.items()) lista.second.add(n, v);
}

bool TModelWorkbox::OferecerFiltro(const TConfigWorkbox& c, const TNoWorkbox& no) {
  // The "Execução" node has stage 0 and leaves here, before anything is counted.
  if (!c.filtrar || no.cdetapa == 0) return false;
  if (no.lista == TNoWorkbox::Lista::Detentor)
    return TModelOrdserv::QtdItensEtapaFuncionario(no.cdetapa, no.cdfuncionario) > c.qtfiltro;
  // The comparison is strict: with qtfiltro 50, a stage of 50 orders is not offered the filter and
  // one of 51 is.
  return no.lista == TNoWorkbox::Lista::Etapa && TModelOrdserv::QtdItensEtapa(no.cdetapa) > c.qtfiltro;
}

void TModelWorkbox::CaixaPessoal(std::int32_t cdordserv, std::int32_t cditetapa, std::int32_t cdfuncionario) {
  if (cdfuncionario == 0) throw core::ValidationError("Usuário sem funcionário cadastrado.");
  db::Transaction tr(session().confire());
  // One timestamp supplies both the date and the hour, so the pair cannot straddle midnight.
  const core::DateTime agora = session().serverTimestamp();
  // The test that nobody holds the entry is part of the update itself, which leaves no gap between
  // checking and taking. When no row matches, the throw below skips the commit.
  const std::int64_t n = tr.execute(
      "update itetapa set cdfuncionario=:f, dtiniciofunc=:d, hriniciofunc=:h where cdempresa=:e and cdordserv=:o and "
      "cditetapa=:i and cdfuncionario is null and dtfinal is null",
      {{"f", cdfuncionario}, {"d", core::Date(agora)}, {"h", core::Time(agora)}, {"e", empresaOrdserv()},
       {"o", cdordserv}, {"i", cditetapa}});
  if (n == 0) {
    // Only chooses the message. A person who already holds the entry and takes it again also lands
    // here and is told their own name.
    const std::string quem = TGetSQL::getStr(
        "select f.nmfuncionario from itetapa i join funcionario f on f.cdempresa=i.cdempresa and "
        "f.cdfuncionario=i.cdfuncionario where i.cdempresa=:e and i.cditetapa=:i",
        {{"e", empresaOrdserv()}, {"i", cditetapa}});
    throw core::ValidationError(quem.empty() ? "A ordem de serviço já saiu desta etapa.\rAtualize a caixa de trabalho."
                                             : "A ordem de serviço já está na caixa pessoal de " + quem + ".");
  }
  tr.commit();
}

void TModelWorkbox::Salvar(db::Transaction& tr, std::int32_t cdordserv, const Edicao& e) {
  const db::Params chave{{"e", empresaOrdserv()}, {"o", cdordserv}};
  const auto moeda = [](const core::Value& v) {
    return std::holds_alternative<core::Currency>(v) ? std::get<core::Currency>(v) : core::Currency();
  };
  // The discount comes from the stored order: Edicao carries none, and the update below does not
  // write it. moeda turns a null, such as a sum over no rows, into zero.
  const core::Currency vldesconto = moeda(tr.scalar("select vldesconto from ordserv where cdempresa=:e and cdordserv=:o", chave));
  // The order's totals as its form works them out, from the rows as they now
  // stand in this transaction: goods and services with their IPI, the count of
  // goods, the outside services (which the queue does not show), less the
  // discount. Totals taken from the screen's rows alone dropped the IPI and the
  // services' share and left the goods' value and count at their old figures.
  const char* const linhas =
      "from itordserv i left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join "
      "tpproduto t on t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto where i.cdempresa=:e and "
      "i.cdordserv=:o and ";
  // The coalesce puts an item without a product or type among the goods. Left null, it would
  // satisfy neither this test nor its negation and drop out of both sums.
  const char* const servico = "coalesce(t.boservico,'N')='S'";
  const core::Currency vlproduto = moeda(tr.scalar(
      std::string("select sum(coalesce(i.vltotal,0)+coalesce(i.vlipi,0)) ") + linhas + "not (" + servico + ")", chave));
  const core::Currency vlservico = moeda(
      tr.scalar(std::string("select sum(coalesce(i.vltotal,0)+coalesce(i.vlipi,0)) ") + linhas + servico, chave));
  const core::Value qt = tr.scalar(std::string("select sum(coalesce(i.qtitem,0)) ") + linhas + "not (" + servico + ")", chave);
  const double qtitem = std::holds_alternative<double>(qt) ? std::get<double>(qt) : 0;
  const core::Currency vlservicoterceiro =
      moeda(tr.scalar("select sum(vltotal) from itordservexterno where cdempresa=:e and cdordserv=:o", chave));
  std::string sql =
      "update ordserv set dsobservacao=:b, dssolucao=:s, vlproduto=:vp, vlservico=:vs, qtitem=:q, "
      "vlservicoterceiro=:vt, vltotal=:t";
  // Goods of 100.00 with 5.00 IPI, services of 50.00, outside services of 20.00 and a discount of
  // 15.00 store vlproduto 105.00 and vltotal 160.00.
  db::Params p = {{"b", e.dsobservacao}, {"s", e.dssolucao}, {"vp", vlproduto}, {"vs", vlservico}, {"q", qtitem},
                  {"vt", vlservicoterceiro}, {"t", vlproduto + vlservico + vlservicoterceiro - vldesconto},
                  {"e", empresaOrdserv()}, {"o", cdordserv}};
  // An absent note leaves its column untouched, while a present but empty one overwrites it.
  if (e.dsobsinterna) {
    sql += ", dsobsinterna=:oi";
    p.add("oi", *e.dsobsinterna);
  }
  if (e.dssolinterna) {
    sql += ", dssolinterna=:si";
    p.add("si", *e.dssolinterna);
  }
  const int n = tr.execute(sql + " where cdempresa=:e and cdordserv=:o", p);
  if (n == 0) throw core::ValidationError("Ordem de serviço inexistente.");
}

// With c.cdfuncionario 7, a row held by nobody allows caixaPessoal alone, one held by 9 allows
// caixaGeral alone, and one held by 7 allows caixaGeral and editar, plus etapas if the company's
// menu switch is on.
TModelWorkbox::Acoes TModelWorkbox::AcoesDaLinha(const TConfigWorkbox& c, std::int32_t detentor) {
  Acoes a;
  if (!c.pessoal && !c.execucao) return a;
  if (detentor == 0) {
    a.caixaPessoal = true;
    return a;
  }
  a.caixaGeral = true;
  if (detentor == c.cdfuncionario) {
    a.editar = true;
    a.etapas = c.menuSuspensoEtapa;
  }
  return a;
}

}  // namespace orvane::services
