/*
 * Turns the configuration rows edited for a product group into update statements on the product or
 * the group table. Linhas defines the rows and the column each one stands for, and valores keeps
 * an entry per column with its text and tick, created in the constructor and reset by Carregar.
 * Script reads valores and builds the statements without running them; Aplicar calls Script and
 * executes the result. A new row needs an entry in Linhas and, unless it is an account row or the
 * activation switch, one in kOrdemConfiguracao too, or it is not written.
 */
#include "stock/products/controller/configuracao_grupo.h"

#include "core/errors.h"
#include "core/text.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/products/orm/grupo.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;
using T = TipoConfiguracao;

namespace {

// The order in which the ticked rows are written.
const char* const kOrdemConfiguracao[] = {
    "vlvenda",          "vlcusto",          "prdescontomaximo", "cdtpproduto",      "cdunidade",
    "cdtpitem",         "cdorigem",         "cdmaterial",       "cdforma",          "nusticms",
    "nustpis",          "nustcofins",       "nucstibscbs",      "nucclasstrib",     "cdbccalculocredito",
    "nuclfiscal",       "nucest",           "alipi",            "alicms",           "alicmsred",
    "alpis",            "alcofins",         "boipi",            "boicms",           "bopis",
    "bocofins",         "borecuperaicms",   "borecuperaipi",    "borecuperapis",    "borecuperacofins",
    "bogerarlivroproducao", "bocomissao",   "prcomissao",       "nucontaestoque"};

// Zero shows as an empty text, the same text that Script turns into NULL.
std::string numeroConfiguracao(double v) { return v == 0 ? std::string() : core::formatDouble(v); }

}  // namespace

TControllerAplicarConfiguracaoGrupo::TControllerAplicarConfiguracaoGrupo(std::int32_t cdgrupo, std::string alvo,
                                                                         bool soGrupo)
    : cdgrupo_(cdgrupo), alvo_(std::move(alvo)), soGrupo_(soGrupo) {
  // The target is joined to the SQL as the table name, where a bound parameter cannot stand, so
  // just these two names are accepted.
  if (alvo_ != "produto" && alvo_ != "grupo") throw core::ValidationError("Destino inválido: " + alvo_);
  // Script reads with at(), which throws on a missing key; creating the columns here keeps those
  // reads valid.
  for (const LinhaConfiguracao& l : Linhas()) valores[l.coluna] = {};
}

// Labels repeat, as "Alíquota" does for ICMS, IPI, PIS and COFINS, so the column is what
// identifies a row. For the Conta rows the last value is also the table Script queries, and their
// column must be "nu" plus that table's name plus an optional suffix.
const std::vector<LinhaConfiguracao>& TControllerAplicarConfiguracaoGrupo::Linhas() {
  static const std::vector<LinhaConfiguracao> l = {
      {"Produto", "Ativar", "boativar", T::Ativar},
      {"Produto", "CEST", "nucest", T::Texto},
      {"Produto", "NCM", "nuclfiscal", T::Texto},
      {"Produto", "Origem", "cdorigem", T::Codigo, "origem"},
      {"Produto", "Tipo Produto", "cdtpproduto", T::Codigo, "tpproduto"},
      {"Produto", "Tipo Item", "cdtpitem", T::Texto, "tpitem"},
      {"Produto", "Unidade", "cdunidade", T::Codigo, "unidade"},
      {"Imposto", "C Class Trib", "nucclasstrib", T::Texto},
      {"Imposto", "Situação Tributária IBS/CBS", "nucstibscbs", T::Texto, "cstibscbs"},
      {"Imposto", "ICMS", "boicms", T::Flag},
      {"Imposto", "Recupera", "borecuperaicms", T::Flag},
      {"Imposto", "Alíquota", "alicms", T::Numero},
      {"Imposto", "% Redução", "alicmsred", T::Numero},
      {"Imposto", "Situação Tributária", "nusticms", T::Texto, "sticms"},
      {"Imposto", "IPI", "boipi", T::Flag},
      {"Imposto", "Recupera", "borecuperaipi", T::Flag},
      {"Imposto", "Alíquota", "alipi", T::Numero},
      {"Imposto", "PIS", "bopis", T::Flag},
      {"Imposto", "Alíquota", "alpis", T::Numero},
      {"Imposto", "Recupera", "borecuperapis", T::Flag},
      {"Imposto", "Situação Tributária Entrada e Compra", "nustpis", T::Texto, "stpisentrada"},
      {"Imposto", "COFINS", "bocofins", T::Flag},
      {"Imposto", "Alíquota", "alcofins", T::Numero},
      {"Imposto", "Recupera", "borecuperacofins", T::Flag},
      {"Imposto", "Situação Tributária Entrada e Compra", "nustcofins", T::Texto, "stcofinsentrada"},
      {"Imposto", "Base de Cálculo de Crédito", "cdbccalculocredito", T::Texto, "bccalculocredito"},
      {"Imposto", "Gerar Livro Produção", "bogerarlivroproducao", T::Flag},
      {"Imposto", "Conta Estoque", "nucontaestoque", T::Texto},
      {"Comissão", "Comissionado", "bocomissao", T::Flag},
      {"Comissão", "Porcentagem", "prcomissao", T::Numero},
      {"Preço", "Custo", "vlcusto", T::Numero},
      {"Preço", "% Máxima de desconto", "prdescontomaximo", T::Numero},
      {"Preço", "Venda", "vlvenda", T::Numero},
      {"Dimensionável", "Forma", "cdforma", T::Codigo, "forma"},
      {"Dimensionável", "Material", "cdmaterial", T::Codigo, "material"},
      {"Contabilidade", "Plano Contas Entrada", "nuplconta", T::Conta, "plconta"},
      {"Contabilidade", "Plano Contas Saída", "nuplcontasaida", T::Conta, "plconta"},
      {"Contabilidade", "Centro Custo Entrada", "nucntcusto", T::Conta, "cntcusto"},
      {"Contabilidade", "Centro Custo Saída", "nucntcustosaida", T::Conta, "cntcusto"},
  };
  return l;
}

std::set<std::string> TControllerAplicarConfiguracaoGrupo::Escondidas(const masterdata::TEmpresa& e) const {
  std::set<std::string> s;
  if (e.bo_simples_nacional())
    for (const char* c : {"bopis", "alpis", "borecuperapis", "nustpis", "bocofins", "alcofins", "borecuperacofins",
                          "nustcofins", "borecuperaicms", "alicms", "alicmsred", "borecuperaipi", "alipi",
                          "cdbccalculocredito"})
      s.insert(c);
  // Anything but "S", an empty flag included, hides the row.
  if (e.bolivroproducao != "S") s.insert("bogerarlivroproducao");
  if (TGetSQL::getInt("select count(*) from tpproduto where cdempresa=:e and bodimensional='S'",
                      {{"e", session().cdempresa()}}) == 0) {
    s.insert("cdforma");
    s.insert("cdmaterial");
  }
  // The rows that name product columns only.
  if (alvo_ == "grupo")
    for (const char* c : {"boativar", "vlcusto", "vlvenda"}) s.insert(c);
  return s;
}

// Resets the rows first, so that nothing from an earlier load survives, then copies the group's
// stored values. When the group does not exist the rows stay empty, except the activation flag at
// "N". Cost, sale price, commission percentage and the account rows are not loaded from the group
// and stay empty too.
void TControllerAplicarConfiguracaoGrupo::Carregar() {
  TGrupo g;
  for (auto& [c, v] : valores) v = {};
  valores["boativar"].valor = "N";
  if (!g.Select(session().cdempresa(), cdgrupo_)) return;
  auto por = [this](const char* c, const std::string& v) { valores[c].valor = v; };
  por("nuclfiscal", g.nuclfiscal);
  por("nucest", g.nucest);
  por("nucclasstrib", g.nucclasstrib);
  por("prdescontomaximo", numeroConfiguracao(g.prdescontomaximo));
  por("alipi", numeroConfiguracao(g.alipi));
  por("alicms", numeroConfiguracao(g.alicms));
  por("alicmsred", numeroConfiguracao(g.alicmsred));
  por("alpis", numeroConfiguracao(g.alpis));
  por("alcofins", numeroConfiguracao(g.alcofins));
  por("nucontaestoque", g.nucontaestoque);
  // Anything other than "S" becomes "N", so a flag left empty in the group loads as off.
  for (auto [c, v] : {std::pair{"boicms", &g.boicms}, std::pair{"borecuperaicms", &g.borecuperaicms},
                      std::pair{"boipi", &g.boipi}, std::pair{"borecuperaipi", &g.borecuperaipi},
                      std::pair{"bopis", &g.bopis}, std::pair{"borecuperapis", &g.borecuperapis},
                      std::pair{"bocofins", &g.bocofins}, std::pair{"borecuperacofins", &g.borecuperacofins},
                      std::pair{"bogerarlivroproducao", &g.bogerarlivroproducao}})
    por(c, *v == "S" ? "S" : "N");
  valores["bocomissao"].valor = "N";
  // A code of 0 means none here: a cdunidade of 0 leaves the row empty, while 3 loads as "3".
  auto seCheio = [&por](const char* c, const std::string& v) {
    if (!v.empty() && v != "0") por(c, v);
  };
  seCheio("cdorigem", g.cdorigem);
  seCheio("nusticms", g.nusticms);
  seCheio("nustpis", g.nustpis);
  seCheio("nustcofins", g.nustcofins);
  seCheio("cdbccalculocredito", g.cdbccalculocredito);
  seCheio("cdmaterial", std::to_string(g.cdmaterial));
  seCheio("cdforma", std::to_string(g.cdforma));
  seCheio("cdunidade", std::to_string(g.cdunidade));
  seCheio("cdtpitem", g.cdtpitem);
  seCheio("cdtpproduto", std::to_string(g.cdtpproduto));
  seCheio("nucstibscbs", g.nucstibscbs);
}

// Returns a clause to follow an existing condition, such as " and cdgrupo=7" for group 7 alone.
// For the whole branch listaGrupo writes the condition into w, which must begin with a blank or a
// parenthesis because the text before it ends in "and".
std::string TControllerAplicarConfiguracaoGrupo::filtroGrupo(const std::string& coluna, std::string& sql,
                                                            db::Params& p) const {
  (void)p;
  if (soGrupo_) return " and " + coluna + "=" + std::to_string(cdgrupo_);
  // The group and every group below it (codes of the database, not typed).
  std::string w;
  persistence::TMontarSQL::listaGrupo({std::to_string(cdgrupo_)}, "", coluna, w, -1);
  (void)sql;
  return " and" + w;
}

// Builds the main update in two versions side by side: texto with the values written out, and
// atribuicoes with parameter names bound through p. One update carries the assigned columns, and
// the updates that switch single products on or off follow it. The database is only read here, to
// resolve accounts and to find those products.
persistence::TCmdSQLList TControllerAplicarConfiguracaoGrupo::Script() const {
  persistence::TCmdSQLList lista;
  const std::int64_t e = session().cdempresa();
  std::string atribuicoes, texto;
  db::Params p;
  int n = 0;
  // Adds one column to both texts and binds its value. The counter gives each value its own name:
  // the first is bound as v1, the second as v2.
  auto atribuir = [&](const std::string& coluna, const core::Value& v, const std::string& mostrado) {
    const std::string par = "v" + std::to_string(++n);
    atribuicoes += (atribuicoes.empty() ? "" : ",") + coluna + "=:" + par;
    texto += (texto.empty() ? "" : ",") + coluna + "=" + mostrado;
    p.add(par, v);
  };
  // The accounts and cost centres found by their level numbers.
  for (const LinhaConfiguracao& l : Linhas()) {
    // Account rows do not depend on the tick: a filled level number is enough, and an empty one
    // leaves the columns unchanged instead of clearing them.
    if (l.tipo != T::Conta) continue;
    const std::string nu = core::trimBlanks(valores.at(l.coluna).valor);
    if (nu.empty()) continue;
    const std::string tabela = l.lista;
    const std::int64_t cd = TGetSQL::getInt(
        "select first 1 cd" + tabela + " from " + tabela + " where cdempresa=:e and nunivel=:n", {{"e", e}, {"n", nu}});
    // A level number not found in the company assigns neither code nor number, so the two columns
    // stay in step.
    if (cd == 0) continue;
    // Cuts "nu" and the table name: "nuplcontasaida" with "plconta" drops 9 characters and leaves
    // "saida", so the code goes to cdplcontasaida. For "nuplconta" nothing is left and the column
    // is cdplconta.
    const std::string sufixo = std::string(l.coluna).substr(2 + tabela.size());
    atribuir("cd" + tabela + sufixo, core::Value(static_cast<std::int32_t>(cd)), std::to_string(cd));
    atribuir(l.coluna, core::Value(nu), core::quoteSql(nu));
  }
  // Ticks on these columns are ignored when the target is the group table.
  const std::set<std::string> fora = [this] {
    std::set<std::string> s;
    if (alvo_ == "grupo")
      for (const char* c : {"boativar", "vlcusto", "vlvenda"}) s.insert(c);
    return s;
  }();
  for (const char* coluna : kOrdemConfiguracao) {
    if (fora.count(coluna)) continue;
    const Valor& v = valores.at(coluna);
    if (!v.marcado) continue;
    T tipo = T::Texto;
    for (const LinhaConfiguracao& l : Linhas())
      if (std::string(l.coluna) == coluna) tipo = l.tipo;
    const std::string t = core::trimBlanks(v.valor);
    switch (tipo) {
      case T::Flag:
        atribuir(coluna, core::Value(std::string(t == "S" ? "S" : "N")), t == "S" ? "'S'" : "'N'");
        break;
      case T::Numero: {
        std::string num = t;
        // A decimal comma becomes a point, so "12,5" is parsed as 12.5.
        for (char& ch : num)
          if (ch == ',') ch = '.';
        // An empty field clears the column, while a typed 0 is stored as 0.
        if (num.empty()) {
          atribuir(coluna, core::Value(core::Null{}), "NULL");
          break;
        }
        double d = 0;
        try {
          d = core::parseDouble(num);
        } catch (const std::exception&) {
          // Throwing here abandons the whole script, so one bad number keeps Aplicar from running
          // any statement.
          throw core::ValidationError("Valor inválido: " + t, coluna);
        }
        atribuir(coluna, core::Value(d), num);
        break;
      }
      case T::Codigo:
        if (t.empty()) atribuir(coluna, core::Value(core::Null{}), "NULL");
        else atribuir(coluna, core::Value(t), t);
        break;
      // Reached by text rows alone, as the account rows and boativar are not in
      // kOrdemConfiguracao.
      default:
        if (t.empty()) atribuir(coluna, core::Value(core::Null{}), "NULL");
        else atribuir(coluna, core::Value(t), core::quoteSql(t));
        break;
    }
  }
  // With nothing assigned the update would have an empty set clause, so none is added.
  if (!atribuicoes.empty()) {
    std::string onde = " where cdempresa=:e" + filtroGrupo("cdgrupo", atribuicoes, p);
    p.add("e", e);
    lista.Adicionar(persistence::SqlCommand{"update " + alvo_ + " set " + texto + onde,
                                            "update " + alvo_ + " set " + atribuicoes + onde, p});
  }
  // Products with zero stock switched on or off.
  if (alvo_ == "produto" && valores.at("boativar").marcado) {
    // The query looks for the opposite flag, so products already set get no statement: switching
    // to "S" picks those at "N".
    const std::string ativar = valores.at("boativar").valor == "S" ? "S" : "N";
    db::Params q{{"e", e}};
    std::string sql = "select cdproduto from produto where cdempresa=:e and qtestoque=0 and boativar='" +
                      std::string(ativar == "S" ? "N" : "S") + "'" + filtroGrupo("cdgrupo", sql, q) +
                      " order by cdproduto";
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.setAll(q);
    st.execute();
    while (st.fetch()) {
      // The code is accepted as a 32-bit or a 64-bit integer, since the variant holds one exact
      // type.
      const core::Value v = st.value(0);
      const std::int64_t cd = std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v)
                              : std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v)
                                                                        : 0;
      const std::string txt = "update produto set boativar='" + ativar + "' where cdempresa=" + std::to_string(e) +
                              " and cdproduto=" + std::to_string(cd);
      lista.Adicionar(persistence::SqlCommand{
          txt, "update produto set boativar=:a where cdempresa=:e and cdproduto=:c",
          db::Params{{"a", ativar}, {"e", e}, {"c", cd}}});
    }
  }
  return lista;
}

bool TControllerAplicarConfiguracaoGrupo::Aplicar() {
  persistence::TCmdSQLList lista = Script();
  // An empty script counts as success and nothing is executed.
  if (lista.Count() == 0) return true;
  return lista.ExecutaScript();
}

}  // namespace orvane::stock
