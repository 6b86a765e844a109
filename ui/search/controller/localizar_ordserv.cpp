/*
 * Searches service orders, lists their items, gathers the picked ones and reads the company
 * settings for the search. A filled start of the stage period changes several methods together:
 * through comDataEtapa, SelectBase and ConsultaItens join the stage history and Criterios filters
 * on it. ValidarEtapa is the separate check that such a date comes with a stage. LocalizarItens
 * has to open the item query before AdicionarOrdserv or AdicionarItemAtual can add from it.
 */
#include "ui/search/controller/localizar_ordserv.h"

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

ConfiguracaoOrdserv ConfiguracaoOrdserv::DaEmpresa(db::Connection& connection, std::int64_t cdempresa) {
  ConfiguracaoOrdserv c;
  // A count without grouping gives one row even when nothing matches, so field(0) can be read with
  // no empty check.
  auto contar = [&](const std::string& sql) {
    db::Query q(connection);
    q.setSql(sql);
    q.setParam("cd", cdempresa);
    q.open();
    return q.field(0).asInt64();
  };
  if (contar("select count(*) from tpordserv where cdempresa=:cd and bopessoa='S'") > 0) {
    db::Query q(connection);
    q.setSql("select first 1 tpforncliente from tpordserv where cdempresa=:cd and bopessoa='S' and tpforncliente is "
             "not null");
    q.setParam("cd", cdempresa);
    q.open();
    // One row decides for the whole company. F picks the supplier, and anything else, including
    // types that all leave the field null, falls back to the customer. Criterios puts cd before
    // such a name to form a column of ordserv, so the word must stay exactly fornecedor or
    // cliente.
    const std::string tipo = q.isEmpty() ? std::string() : core::trimBlanks(q.field(0).asString());
    c.tpforncliente = tipo == "F" ? "fornecedor" : "cliente";
  }
  db::Query e(connection);
  e.setSql("select boequipamento, equipamentonuserienome, equipamentonupatrimonionome from empresa where cdempresa=:cd");
  e.setParam("cd", cdempresa);
  e.open();
  if (!e.isEmpty()) {
    // A name the company left blank does not overwrite the default label.
    if (const auto s = core::trimBlanks(e.field("equipamentonuserienome").asString()); !s.empty()) c.nomeSerie = s;
    if (const auto s = core::trimBlanks(e.field("equipamentonupatrimonionome").asString()); !s.empty())
      c.nomePatrimonio = s;
    c.equipamento = e.field("boequipamento").asString() == "S";
  }
  // The three counts run just for companies that use equipment; for the others serie, patrimonio
  // and cor keep their defaults.
  if (c.equipamento) {
    c.serie = contar("select count(*) from tpequipamento where cdempresa=:cd and bonuserie='S'") > 0;
    c.patrimonio = contar("select count(*) from tpequipamento where cdempresa=:cd and bonupatrimonio='S'") > 0;
    c.cor = contar("select count(*) from tpequipamento where cdempresa=:cd and bocor='S'") > 0;
  }
  return c;
}

TLocalizarOrdserv::TLocalizarOrdserv(db::Connection& connection)
    : TLocalizarBase(connection, "ordserv", "ordserv"),
      itens_(std::make_unique<db::Query>(connection)),
      escolhidos_({db::FieldDef::of("cdordserv", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                   db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                   db::FieldDef::numeric("vlunitario", 4), db::FieldDef::numeric("vltotal", 2),
                   db::FieldDef::of("cditordserv", db::FieldType::Integer), db::FieldDef::text("nuordserv", 10),
                   db::FieldDef::of("dtentrada", db::FieldType::Date)},
                  "cditordserv", "cdordserv", "dtentrada") {
  TRegistro::SetQueryLocalizar(query(), true);
  for (const char* t : {"tpequipamento", "marca", "modelo"}) DeclararLookup(t);
  // The colour belongs to the equipment and not to the order, so its criterion is bound to the
  // equipamento table, which both statements join.
  DeclararLookup("cor", {}, {}, "equipamento");
  DeclararLookup("tpordserv");
  DeclararLookup("stordserv");
  DeclararLookup("etapa");
  for (const char* p : {"dtsaida", "dtconserto", "dtpreventrega", "dtentrada"}) DeclararPeriodo(p);
  // The column is dtinicio of itetapa, but the criterion is named dtinicioetapa, the name by which
  // comDataEtapa and Criterios look it up.
  DeclararPeriodo("dtinicio", "dtinicioetapa", "itetapa");
  for (const char* v : {"vltotal", "vldesconto", "vlproduto", "vlservico"}) DeclararFaixaValor(v);
}

// The start of the period alone decides. With the start blank and an end typed this is false, so
// the history is not joined and Criterios leaves the period out.
bool TLocalizarOrdserv::comDataEtapa() const {
  const CriterioLocalizar* c = criterio("dtinicioetapa");
  return c && !core::trimBlanks(c->dataInicio).empty();
}

// Throws when a stage date comes without a stage, where code 0 means none chosen. SelectBase and
// Criterios do not call it: left unchecked, the date alone would match an order through any stage
// begun in the period.
void TLocalizarOrdserv::ValidarEtapa() const {
  const CriterioLocalizar* etapa = criterio("cdetapa");
  if (comDataEtapa() && (!etapa || etapa->codigo == 0))
    throw core::ValidationError("Para data de início da etapa, o campo Etapa é obrigatório.");
}

// The texts colunas and selecao list the same columns, and a change to one goes into the other.
// The aliases stand in selecao alone because a GROUP BY cannot declare them; they are needed since
// nucor and nmfuncionario each come from two joined tables.
std::string TLocalizarOrdserv::SelectBase() const {
  // The customer (for the person type), the equipment (for its colour) and,
  // with a stage start date, the stage history are always joined, so each
  // criterion names a table of the statement.
  const std::string colunas =
      "ordserv.CDORDSERV,ordserv.NUORDSERV,ordserv.DTENTRADA,ORDSERV.CDCLIENTE,cliente.NMCLIENTE,ORDSERV.CDfornecedor,"
      "fornecedor.NMfornecedor,tpordserv.NMTPORDSERV,tpordserv.boentrada,tpordserv.bosaida,etapa.NMETAPA,"
      "ordserv.CDEQUIPAMENTO,ordserv.nuserie,ordserv.nupatrimonio,tpequipamento.NMTPEQUIPAMENTO,marca.NMMARCA,"
      "modelo.NMMODELO,stordserv.nmstordserv,stordserv.nucor,prioridade.nmprioridade,prioridade.nucor,"
      "atendente.nmfuncionario,tecnico.nmfuncionario,ordserv.vldesconto,ORDSERV.VLPRODUTO,ORDSERV.VLSERVICO,"
      "ordserv.VLTOTAL";
  const std::string selecao =
      "ordserv.CDORDSERV,ordserv.NUORDSERV,ordserv.DTENTRADA,ORDSERV.CDCLIENTE,cliente.NMCLIENTE,ORDSERV.CDfornecedor,"
      "fornecedor.NMfornecedor,tpordserv.NMTPORDSERV,tpordserv.boentrada,tpordserv.bosaida,etapa.NMETAPA,"
      "ordserv.CDEQUIPAMENTO,ordserv.nuserie,ordserv.nupatrimonio,tpequipamento.NMTPEQUIPAMENTO,marca.NMMARCA,"
      "modelo.NMMODELO,stordserv.nmstordserv,stordserv.nucor nucorstordserv,prioridade.nmprioridade,prioridade.nucor "
      "nucorprioridade,atendente.nmfuncionario nmatendente,tecnico.nmfuncionario nmtecnico,ordserv.vldesconto,"
      "ORDSERV.VLPRODUTO,ORDSERV.VLSERVICO,ordserv.VLTOTAL";
  // The statement has no sums, so the GROUP BY works as a distinct: an order with two history rows
  // inside the dates is still listed once. That holds as long as no itetapa column is selected.
  return "SELECT " + selecao + " FROM ordserv " +
         (comDataEtapa() ? "left join itetapa on itetapa.cdempresa=ordserv.cdempresa and "
                           "itetapa.cdordserv=ordserv.cdordserv "
                         : "") +
         "left join cliente on cliente.cdcliente=ordserv.cdcliente and cliente.cdempresa=ordserv.cdempresa "
         "left join funcionario atendente on atendente.cdfuncionario=ordserv.cdfuncionarioatendente and "
         "atendente.cdempresa=ordserv.cdempresa left join funcionario tecnico on "
         "tecnico.cdfuncionario=ordserv.cdfuncionariotecnico and tecnico.cdempresa=ordserv.cdempresa left join "
         "fornecedor on fornecedor.cdfornecedor=ordserv.cdfornecedor and fornecedor.cdempresa=ordserv.cdempresa left "
         "join tpordserv on tpordserv.cdtpordserv=ordserv.cdtpordserv and tpordserv.cdempresa=ordserv.cdempresa left "
         "join stordserv on stordserv.cdstordserv=ordserv.cdstordserv and stordserv.cdempresa=ordserv.cdempresa left "
         "join prioridade on prioridade.cdprioridade=ordserv.cdprioridade and prioridade.cdempresa=ordserv.cdempresa "
         "left join etapa on etapa.cdetapa=ordserv.cdetapa and etapa.cdempresa=ordserv.cdempresa left join "
         "equipamento on equipamento.cdequipamento=ordserv.cdequipamento and equipamento.cdempresa=ordserv.cdempresa "
         "left join tpequipamento on tpequipamento.cdtpequipamento=ordserv.cdtpequipamento and "
         "tpequipamento.cdempresa=equipamento.cdempresa left join marca on marca.cdmarca=ordserv.cdmarca and "
         "marca.cdempresa=equipamento.cdempresa left join modelo on modelo.cdmodelo=ordserv.cdmodelo and "
         "modelo.cdempresa=equipamento.cdempresa :criterio group by " +
         colunas;
}

void TLocalizarOrdserv::Criterios(std::string& w) const {
  AdicionarFiltroLike(nuserie, "ordserv", "nuserie", w, 0, true);
  AdicionarFiltroLike(nupatrimonio, "ordserv", "nupatrimonio", w, 0, true);
  // The equipment type, brand and model are the order's own columns.
  for (const char* l : {"cdtpequipamento", "cdmarca", "cdmodelo"}) {
    const CriterioLocalizar* c = criterio(l);
    if (c && c->codigo != 0) AdicionarFiltroValor(core::Value{c->codigo}, "ordserv", l, w, 0, false);
  }
  AdicionarFiltroLike(dsobservacao, "ordserv", "dsobservacao", w, 0, true);
  AdicionarCriterio("cdcor", w);
  // The typed code belongs to one kind of person, so it is used once that kind is known:
  // fornecedor gives the column cdfornecedor. With tpforncliente empty, cdpessoa is ignored.
  if (!tpforncliente.empty()) AdicionarFiltroCodigo(core::trimBlanks(cdpessoa), "ordserv", "cd" + tpforncliente, w, 0);
  AdicionarCriterio("cdtpordserv", w);
  AdicionarCriterio("cdstordserv", w);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionarioatendente), "ordserv", "cdfuncionarioatendente", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionariotecnico), "ordserv", "cdfuncionariotecnico", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionarioconserto), "ordserv", "cdfuncionarioconserto", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionariovendedor), "ordserv", "cdfuncionariovendedor", w, 0);
  for (const char* c : {"dtsaida", "dtconserto", "dtpreventrega", "dtentrada", "vltotal", "vldesconto", "vlproduto",
                        "vlservico"})
    AdicionarCriterio(c, w);
  const CriterioLocalizar* etapa = criterio("cdetapa");
  // With a date, the stage is looked for in the same history row as the date: an order now in
  // stage 6 that began stage 4 within the dates is found for 4. Without one, the order's own stage
  // is compared, so just orders standing in stage 4 match.
  if (comDataEtapa()) {
    AdicionarCriterio("dtinicioetapa", w);
    if (etapa && etapa->codigo != 0) AdicionarFiltroValor(core::Value{etapa->codigo}, "itetapa", "cdetapa", w, 0, false);
  } else {
    AdicionarCriterio("cdetapa", w);
  }
  if (!tppessoa.empty()) AdicionarFiltroTipoPessoa(tppessoa, "cliente", w, 0);
}

// The joins follow the tables Criterios names: itetapa under the same condition, cliente for the
// person type and equipamento for the colour. A criterion on a new table needs its join here and
// in SelectBase. Grouping by cditordserv keeps two equal items apart while folding the repeats
// that the stage history makes.
std::string TLocalizarOrdserv::ConsultaItens() const {
  return "select itordserv.cdordserv,ordserv.cdempresa,itordserv.cddigitado,produto.nmproduto,itordserv.qtitem,"
         "itordserv.vlunitario,itordserv.cditordserv,ordserv.nuordserv,ordserv.dtentrada,itordserv.VLTOTAL from "
         "ordserv " +
         std::string(comDataEtapa() ? "left join itetapa on itetapa.cdempresa=ordserv.cdempresa and "
                                      "itetapa.cdordserv=ordserv.cdordserv "
                                    : "") +
         "left join cliente on cliente.cdcliente=ordserv.cdcliente and cliente.cdempresa=ordserv.cdempresa left join "
         "equipamento on equipamento.cdequipamento=ordserv.cdequipamento and equipamento.cdempresa=ordserv.cdempresa "
         "left join condpagto on condpagto.cdcondpagto=ordserv.cdcondpagto and condpagto.cdempresa=ordserv.cdempresa "
         "left join stordserv on stordserv.cdstordserv=ordserv.cdstordserv and stordserv.cdempresa=ordserv.cdempresa "
         "inner join itordserv on itordserv.cdordserv=ordserv.cdordserv and itordserv.cdempresa=ordserv.cdempresa "
         "inner join produto on produto.cdproduto=itordserv.cdproduto and produto.cdempresa=itordserv.cdempresa " +
         MontarCriterio() +
         " group by itordserv.cdordserv,ordserv.cdempresa,itordserv.cddigitado,produto.nmproduto,itordserv.qtitem,"
         "itordserv.vlunitario,itordserv.cditordserv,ordserv.nuordserv,ordserv.dtentrada,itordserv.VLTOTAL";
}

void TLocalizarOrdserv::LocalizarItens() {
  itens_->close();
  itens_->setSql(ConsultaItens());
  itens_->open();
}

bool TLocalizarOrdserv::AdicionarOrdserv(std::int64_t cd) {
  if (!itens_->active()) return false;
  escolhidos_.AdicionarDoMestre(*itens_, cd);
  return true;
}

// An open query without rows has no current item to add, so it returns false here, while
// AdicionarOrdserv returns true for it.
bool TLocalizarOrdserv::AdicionarItemAtual() {
  if (!itens_->active() || itens_->isEmpty()) return false;
  escolhidos_.Adicionar(*itens_);
  return true;
}

}  // namespace orvane::ui
