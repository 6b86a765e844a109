#include "ui/dialogs/controller/novo_tabela.h"

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/registro.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

std::string obrigatorio(const std::string& campo) { return campo + " é um campo obrigatório."; }

bool foneVazio(const std::string& f) { return core::trimBlanks(f).empty() || f == "(  )    -    "; }

}  // namespace

TNovoTabela::TNovoTabela(db::Connection& connection, std::string tabela, std::string exibe, bool boemail)
    : qry_(std::make_unique<db::Query>(connection)),
      ftbl(core::lowerAscii(core::checkSqlIdentifier(tabela))),
      fexibe(std::move(exibe)),
      fboemail(boemail) {
  qry_->setUpdateTable(ftbl);
  qry_->setCachedUpdates(true);
  qry_->beforePost = [](db::Dataset& ds) { TRegistro::set_update(ds); };
}

TNovoTabela::~TNovoTabela() = default;

void TNovoTabela::Novo(const std::string& valor) {
  qry_->open(TGetSQL::selectFrom(ftbl, 0, "", ""));
  qry_->insert();
  qry_->field("cd" + ftbl).setInt64(persistence::TGerar::GerarCodigo(ftbl, "", 1, "saida", ""));
  if (qry_->hasField("boativar")) qry_->field("boativar").setString("S");
  if (qry_->hasField("cdempresa")) qry_->field("cdempresa").setInt64(persistence::session().cdempresa());
  if (contato()) {
    if (!valor.empty()) qry_->field("cdcliente").setInt64(core::parseInt64(valor));
  } else if (!valor.empty()) {
    qry_->field(campoNome()).setString(valor);
  }
}

bool TNovoTabela::Editar(std::int64_t codigo) {
  qry_->open(TGetSQL::selectFrom(ftbl, codigo, "", ""));
  if (qry_->isEmpty()) return false;
  qry_->edit();
  return true;
}

void TNovoTabela::Salvar() {
  db::Query& q = *qry_;
  if (!q.editing()) return;
  if (core::trimBlanks(q.field(campoNome()).asString()).empty())
    throw core::ValidationError(obrigatorio("nome"), campoNome());
  const app::TSessao* s = app::TSessao::instance();
  if (contato() && foneVazio(q.field("nufone1").asString()) && s && s->empresa.boitcontclientefoneobrigatorio == "S")
    throw core::ValidationError(obrigatorio("fone"), "nufone1");
  if (fboemail && q.hasField("email") && core::trimBlanks(q.field("email").asString()).empty())
    throw core::ValidationError(obrigatorio("email"), "email");
  const std::string k = "cd" + ftbl;
  if (q.field(k).isNull() || q.field(k).asInt64() == 0)
    q.field(k).setInt64(persistence::TGerar::GerarCodigo(ftbl, "", 1, "saida", ""));
  if (q.hasField("cdempresa") && q.field("cdempresa").asInt64() == 0)
    q.field("cdempresa").setInt64(persistence::session().cdempresa());
  if (contato()) {
    // The same contact of the same customer; the row being edited is not its own duplicate.
    const std::string email = core::trimBlanks(q.field("email").asString());
    const std::string fone = q.field("nufone1").asString();
    std::string where = "cdempresa=:cdempresa and cdcliente=:cdcliente and nmitcontcliente=:nome and " +
                        std::string(email.empty() ? "(email is null or email='')" : "email=:email") + " and " +
                        std::string(foneVazio(fone) ? "(nufone1 is null or nufone1='' or nufone1='(  )    -    ')"
                                                    : "nufone1=:fone") +
                        " and cditcontcliente<>:proprio";
    db::Params p{{"cdempresa", persistence::session().cdempresa()},
                 {"cdcliente", q.field("cdcliente").asInt64()},
                 {"nome", q.field("nmitcontcliente").asString()},
                 {"proprio", q.field(k).asInt64()}};
    if (!email.empty()) p.add("email", email);
    if (!foneVazio(fone)) p.add("fone", fone);
    if (TGetSQL::getInt("select count(*) from itcontcliente where " + where, p) > 0)
      throw core::ValidationError("Contato do cliente repetido");
  }
  q.post();
  try {
    q.applyUpdates();
    q.commitUpdates();
  } catch (...) {
    q.edit();
    throw;
  }
  persistence::avisarTabela(ftbl);
}

void TNovoTabela::Cancelar() {
  const bool novo = qry_->state() == db::Dataset::State::Insert;
  const std::int64_t abandonado = novo ? qry_->field("cd" + ftbl).asInt64() : 0;
  qry_->cancel();
  qry_->cancelUpdates();
  // The code taken for the abandoned row goes back while no one took a later one.
  if (abandonado > 0)
    persistence::TGerar::AlterarSequencia(ftbl, abandonado - 1, persistence::session().nucnpjEmpresa(), abandonado);
}

std::string TNovoTabela::codigo() const {
  const std::string k = "cd" + ftbl;
  return qry_->active() && (qry_->editing() || !qry_->isEmpty()) ? qry_->field(k).asString() : std::string();
}

// ---------------------------------------------------------------- stage change

TMudarEtapa::TMudarEtapa(const TParametroMudardePara& p)
    : ftabela(core::lowerAscii(core::checkSqlIdentifier(p.tabela))), fcodigo(p.codigo) {}

bool TMudarEtapa::pedeJustificativa() const {
  return ftabela == "stlocacao" || ftabela == "stitlocacao" || ftabela == "etapa";
}

std::string TMudarEtapa::nomeAtual() const { return XRegistro::CodeToName(ftabela, fcodigo); }

std::vector<std::string> TMudarEtapa::destinos() const {
  std::string where;
  if (ftabela != "stlocacao" && ftabela != "stitlocacao" && ftabela != "stordproducao" &&
      persistence::session().tabelas().boempresa(ftabela))
    where = " where cdempresa=" + core::formatInt(persistence::session().cdempresa());
  if (fcodigo != 0) where += std::string(where.empty() ? " where " : " and ") + "cd" + ftabela + "<>" + core::formatInt(fcodigo);
  if (fcodigo != 0 && ftabela == "stitlocacao") where += " and cdstitlocacao<>1";
  std::vector<std::string> out;
  db::Connection& c = persistence::session().confire();
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nm" + ftabela + " from " + ftabela + where + " order by cd" + ftabela);
  st.execute();
  while (st.fetch()) out.push_back(st.asString(0));
  tr.commit();
  return out;
}

bool TMudarEtapa::okHabilitado(const std::string& escolhido, const std::string& justificativa) const {
  if (escolhido.empty()) return false;
  return ftabela == "stlocacao" || !core::trimBlanks(justificativa).empty();
}

std::int64_t TMudarEtapa::codigoDe(const std::string& escolhido) const {
  return XRegistro::NameToCode(ftabela, escolhido);
}

}  // namespace orvane::ui
