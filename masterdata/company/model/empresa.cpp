/*
 * Copies data from one company to another: the basic code tables row by row in one transaction,
 * and the business sectors by comparing names. The table copy reads a whole table, changes its
 * company number and writes it before going on to the next. Apart from that, a map shared by the
 * whole process joins action names to functions, which are registered by one call and looked up by
 * another.
 */
#include "masterdata/company/model/empresa.h"

#include <map>

#include "core/text.h"
#include "session/company/orm/rmatividade.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using namespace persistence;

const std::vector<std::string>& TModelEmpresa::TabelasBasicas() {
  // Rows are written in the order of this list, so a new item table belongs after its master, as
  // itcondpagto comes after condpagto.
  static const std::vector<std::string> t = {
      "graudificuldade", "prioridade",     "sttarefa",          "condpagto",        "itcondpagto",
      "stfornecedor",    "cor",            "regrast",           "itregrast",        "itregrastmva",
      "tpproduto",       "material",       "unidade",           "grupo",            "movimentacao",
      "tpcobranca",      "tpmovto",        "tpconta",           "strepresentante",  "stcontrato",
      "tpcontrato",      "stcliente",      "tppedidomaterial",  "tpordcompra",      "sttransportadora",
      "stveiculo",       "tpveiculo",      "storcamento",       "tporcamento",      "stitorcamento",
      "tpitorcamento",   "stequipamento",  "etapa",             "tpordproducao",    "tpapontamento",
      "tphoraextra",     "stpedido",       "stpaciente",        "tppedido",         "tpitpedido",
      "tprequisicao",    "tplocacao",      "stordserv",         "tpordserv",        "tpentrada",
      "stcheque",        "ctetpmedida",    "ctetpvlprestacao",  "efd0450",          "tprota",
      "grauparentesco",  "sthcontaextrato", "stitetapa",        "stitordproducao",  "tpaprovacaocotacao",
      "stregcobranca",   "tprespostachecklist", "tpanotacao"};
  return t;
}

void TModelEmpresa::CopiarTabelaBasica(std::int64_t acdempresaorigem, std::int64_t acdempresadestino) {
  db::Transaction tr(session().confire());
  CopiarTabelaBasica(acdempresaorigem, acdempresadestino, tr);
  // Reached only when the last table is done; an exception from the copy skips the commit.
  tr.commit();
}

void TModelEmpresa::CopiarTabelaBasica(std::int64_t acdempresaorigem, std::int64_t acdempresadestino,
                                       db::Transaction& tr) {
  for (const std::string& tabela : TabelasBasicas()) {
    // A code table shared by every company (no company column) has nothing to copy.
    if (!TInterbase::ExisteTabela(tabela) || !TInterbase::ExisteCampoNaTabela(tabela, "cdempresa")) continue;
    std::string sql = "SELECT * FROM " + core::upperAscii(tabela) + " WHERE CDEMPRESA=:cdempresa";
    // A group can name a parent in cdgrupopai. Reading by code inserts a parent with a smaller
    // code before its subgroups.
    if (tabela == "grupo") sql += "\norder by cdgrupo,cdgrupopai";

    std::vector<std::string> colunas;
    std::vector<std::vector<core::Value>> linhas;
    {
      // The rows are held in memory and the cursor is closed before the first insert, so reading a
      // table does not overlap with writing to it.
      db::Statement st(tr, sql);
      st.set("cdempresa", acdempresaorigem);
      st.execute();
      for (const db::FieldDef& f : st.columns()) colunas.push_back(f.name);
      while (st.fetch()) {
        std::vector<core::Value> linha;
        for (std::size_t i = 0; i < colunas.size(); ++i) linha.push_back(st.value(static_cast<int>(i)));
        linhas.push_back(std::move(linha));
      }
      st.closeCursor();
    }
    if (linhas.empty()) continue;

    std::vector<bool> vazio(colunas.size(), false);
    int empresa = -1;
    std::string nomes, marcas;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      const std::string nome = core::lowerAscii(colunas[i]);
      if (nome == "cdempresa") empresa = static_cast<int>(i);
      // These columns point to accounts and cost centres, whose tables are not in the list above.
      // The destination may lack those codes, so the columns are marked here and written as null.
      if (tabela == "movimentacao" &&
          (nome == "cdplconta" || nome == "nuplconta" || nome == "cdcntcusto" || nome == "nucntcusto"))
        vazio[i] = true;
      // Names and marks grow together, so mark :p0 belongs to column 0. The columns CDEMPRESA,
      // CDCOR and NMCOR give VALUES (:p0,:p1,:p2).
      nomes += (i ? "," : "") + core::checkSqlIdentifier(colunas[i]);
      marcas += (i ? ",:p" : ":p") + std::to_string(i);
    }
    // The types and statuses a company receives when it is created give way to
    // the origin's.
    const bool recebidas = tabela == "tpmovto" || tabela == "movimentacao" || tabela == "tpconta" ||
                           tabela == "sthcontaextrato" || tabela == "stpedido" || tabela == "storcamento" ||
                           tabela == "stitorcamento";
    // Without a MATCHING clause, Firebird compares by primary key, so a row with the same key is
    // overwritten. In the other tables a repeated key is refused and the copy stops.
    const std::string verbo = recebidas ? "UPDATE OR INSERT INTO " : "INSERT INTO ";
    const std::string insert = verbo + core::upperAscii(tabela) + " (" + nomes + ") VALUES (" + marcas + ")";
    db::Statement st(tr, insert);
    for (auto& linha : linhas) {
      // The company number is the only key value that changes. The same statement runs again for
      // each row with new values.
      if (empresa >= 0) linha[static_cast<std::size_t>(empresa)] = acdempresadestino;
      for (std::size_t i = 0; i < linha.size(); ++i) st.set(i, vazio[i] ? core::Value(core::Null{}) : linha[i]);
      st.execute();
    }
  }
}

namespace {
// The map is made at first use, so a registration may run even while static objects of other files
// are being initialized.
std::map<std::string, OpcaoEmpresaFn>& opcoes() {
  static std::map<std::string, OpcaoEmpresaFn> m;
  return m;
}
}  // namespace

// Registering the same action again replaces its function.
void registrarOpcaoEmpresa(const std::string& acao, OpcaoEmpresaFn fazer) { opcoes()[acao] = std::move(fazer); }

const OpcaoEmpresaFn* acaoOpcoesEmpresa(const std::string& acao) {
  auto it = opcoes().find(acao);
  // An entry with an empty function counts as absent. The pointer leads into the map itself, so a
  // later registration of that action changes what it points to.
  return it == opcoes().end() || !it->second ? nullptr : &it->second;
}

void TModelRmAtividade::ImportarOutroCNPJ(std::int64_t acdempresa) {
  // Whoever calls, the rows of a company the user may not work in are not read.
  ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  TrmatividadeList origem;
  origem.LerSql("SELECT * FROM RMATIVIDADE WHERE CDEMPRESA=:cdempresa", {{"cdempresa", acdempresa}});
  auto progress = session().interaction().startProgress("Importando ramos de atividade", 1);
  progress->setMax(0, origem.Count());
  TrmatividadeList novos;
  for (const auto& r : origem) {
    // The step comes before the check, so sectors that are skipped count as progress too.
    progress->step(0, {});
    // The check reads the database, so two sectors of the same name are both added.
    if (TGetSQL::getInt("SELECT COUNT(*) FROM RMATIVIDADE WHERE CDEMPRESA=:cdempresa AND NMRMATIVIDADE=:nome",
                        {{"cdempresa", session().cdempresa()}, {"nome", r->nmrmatividade}}) > 0)
      continue;
    TRmatividade* n = novos.New();
    n->CopiarObjeto(*r);
    // The new code is set after the copy, which would otherwise put the origin's code over it.
    n->cdrmatividade = TGerar::GerarCodigo("rmatividade");
    n->AtribuirInsercao();
  }
  TModelFiredacArrayDML::Insert(novos);
}

}  // namespace orvane::masterdata
