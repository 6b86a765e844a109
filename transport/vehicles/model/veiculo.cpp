#include "transport/vehicles/model/veiculo.h"
#include "transport/vehicles/orm/stveiculo.h"

#include <map>
#include <tuple>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "platform/db/dataset.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::transport {

using namespace persistence;
namespace db = platform::db;

namespace {

std::string semTraco(std::string placa) {
  std::string s;
  for (char c : placa)
    if (c != '-') s += c;
  return s;
}

// A plate as compared between companies: written with or without its dash, in
// any letter case, it is the same vehicle.
std::string mesmaPlaca(const std::string& placa) { return core::upperAscii(core::trimBlanks(semTraco(placa))); }

// The rows of a code table of one company, by name.
std::map<std::string, std::int64_t> nomesDe(const std::string& tabela, const std::string& codigo,
                                            const std::string& nome, std::int64_t empresa) {
  std::map<std::string, std::int64_t> r;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select " + codigo + ", " + nome + " from " + tabela + " where cdempresa=:e");
  st.setAll({{"e", empresa}});
  st.execute();
  while (st.fetch()) r[core::displayText(st.value(1))] = core::parseInt64(core::displayText(st.value(0)));
  tr.commit();
  return r;
}

// The code of `nomeOrigem` in the logged-in company's table; 0 when it has none.
std::int64_t mesmoNome(const std::string& nomeOrigem, const std::map<std::string, std::int64_t>& daqui) {
  if (nomeOrigem.empty()) return 0;
  auto it = daqui.find(nomeOrigem);
  return it == daqui.end() ? 0 : it->second;
}

int semear(bool temLinhas, const std::vector<SqlCommand>& linhas) {
  if (temLinhas) return 0;
  TCmdSQLList sql;
  for (const SqlCommand& c : linhas) sql.Adicionar(c);
  sql.ExecutaScript(false);
  return static_cast<int>(linhas.size());
}

}  // namespace

std::string TModelVeiculo::BuscarPlaca(std::int32_t cdveiculo) {
  masterdata::TVeiculo v;
  if (cdveiculo == 0 || !v.Select(cdveiculo)) return {};
  if (v.nuplaca.find('-') == std::string::npos) return v.nuplaca;
  const std::string limpa = semTraco(v.nuplaca);
  TCmdSQLList::Exec(SqlCommand{"update veiculo set nuplaca='" + limpa + "' where cdveiculo=" + std::to_string(cdveiculo),
                               "update veiculo set nuplaca=:p where cdempresa=:e and cdveiculo=:c",
                               {{"p", limpa}, {"e", session().cdempresa()}, {"c", cdveiculo}}});
  return limpa;
}

void TModelVeiculo::ConsistirNURNTRC(const std::string& nurntrc, const std::string& nuplaca) {
  if (core::trimBlanks(nurntrc).empty()) return;
  masterdata::TVeiculo v;
  v.nurntrc = nurntrc;
  v.nuplaca = nuplaca;
  const std::string m = v.ConsistirNURNTRC(0);
  if (!m.empty()) throw core::ValidationError(m, "nurntrc");
}

namespace {

void regrasDoVeiculo(const masterdata::TVeiculo& v, std::int32_t tpemitente, const std::string& campo) {
  const std::string m = v.ConsistirNURNTRC(tpemitente);
  if (!m.empty()) throw core::ValidationError(m, campo);
  v.Check_ctetpveiculo_ctetprodado();
}

}  // namespace

void TModelVeiculo::ConsistirVeiculo(db::Dataset& ds, const std::string& campo, std::int32_t tpemitente) {
  db::Field f = ds.field(campo);
  if (f.isNull() || f.asInt64() == 0) return;
  masterdata::TVeiculo v;
  if (!v.Select(f.asInt64()))
    throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Veículo", campo);
  regrasDoVeiculo(v, tpemitente, campo);
  if (ds.fieldIndex("nuplaca") >= 0) ds.field("nuplaca").setString(v.nuplaca);
}

void TModelVeiculo::ConsistirVeiculoPlaca(db::Dataset& ds, const std::string& campo, std::int32_t tpemitente,
                                          bool checar) {
  const std::string placa = ds.field(campo).asString();
  if (core::trimBlanks(placa).empty()) {
    ds.field("cdveiculo").setNull();
    return;
  }
  const std::int64_t cd = TGetSQL::getInt("select first 1 cdveiculo from veiculo where cdempresa=:e and nuplaca=:p",
                                          {{"e", session().cdempresa()}, {"p", placa}});
  masterdata::TVeiculo v;
  if (cd == 0 || !v.Select(cd))
    throw core::ValidationError("Código " + placa + " inexistente na tabela Veículo", campo);
  if (checar) regrasDoVeiculo(v, tpemitente, campo);
  ds.field("cdveiculo").setInteger(v.cdveiculo);
  for (const auto& [campoNome, tabela, codigo] :
       {std::tuple{"nmmodelo", "modelo", std::int64_t{v.cdmodelo}}, {"nmmarca", "marca", std::int64_t{v.cdmarca}},
        {"nmcor", "cor", std::int64_t{v.cdcor}}})
    if (ds.fieldIndex(campoNome) >= 0) ds.field(campoNome).setString(XRegistro::CodeToName(tabela, codigo));
}

int TModelVeiculo::InserirStVeiculo(std::int64_t acdempresa) {
  const core::DateTime agora = session().serverTimestamp();
  auto linha = [&](int cd, const char* nome, const char* flag) {
    return SqlCommand{std::string("insert into stveiculo ") + nome,
                      "insert into stveiculo (cdempresa, cdstveiculo, nmstveiculo, nucor, bonovo, boalterar, boexcluir, "
                      "bogerarinfo, cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) "
                      "values (:e, :c, :n, 0, :f, :f, :f, :f, 1, 1, 1, 1, :t, :t)",
                      {{"e", acdempresa}, {"c", cd}, {"n", nome}, {"f", flag}, {"t", agora}}};
  };
  TstveiculoList existentes;
  existentes.LerOrdem("cdempresa=" + std::to_string(acdempresa), "cdstveiculo");
  return semear(!existentes.empty(), {linha(1, "ATIVADO", "S"), linha(2, "DESATIVADO", "N")});
}

int TModelVeiculo::InserirTpVeiculo(std::int64_t acdempresa) {
  const core::DateTime agora = session().serverTimestamp();
  std::vector<SqlCommand> linhas;
  int cd = 1;
  for (const char* nome : {"CAVALO", "CARRETA", "BI TREM", "BI TRUCK"})
    linhas.push_back(SqlCommand{std::string("insert into tpveiculo ") + nome,
                                "insert into tpveiculo (cdempresa, cdtpveiculo, nmtpveiculo, cdusuarioi, cdusuarioa, "
                                "cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:e, :c, :n, 1, 1, 1, "
                                "1, :t, :t)",
                                {{"e", acdempresa}, {"c", cd++}, {"n", nome}, {"t", agora}}});
  TtpveiculoList existentes;
  existentes.LerOrdem("cdempresa=" + std::to_string(acdempresa), "cdtpveiculo");
  return semear(!existentes.empty(), linhas);
}

int TModelVeiculo::ImportarOutroCNPJ(std::int64_t acdempresa) {
  const std::int64_t empresa = session().cdempresa();
  if (acdempresa == empresa) return 0;
  // Whoever calls, the rows of a company the user may not work in are not read.
  persistence::ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  // The source's models and makes first, so that every vehicle finds its model
  // and make here by name.
  masterdata::TModelmodelo::ImportarOutroCNPJ(acdempresa);
  masterdata::TModelMarca::ImportarOutroCNPJ(acdempresa);
  const auto modelosOrigem = nomesDe("modelo", "cdmodelo", "nmmodelo", acdempresa);
  const auto marcasOrigem = nomesDe("marca", "cdmarca", "nmmarca", acdempresa);
  const auto modelos = nomesDe("modelo", "cdmodelo", "nmmodelo", empresa);
  const auto marcas = nomesDe("marca", "cdmarca", "nmmarca", empresa);
  auto nomeDe = [](const std::map<std::string, std::int64_t>& m, std::int64_t cd) {
    for (const auto& [n, c] : m)
      if (c == cd) return n;
    return std::string();
  };
  masterdata::TveiculoList origem, daqui;
  origem.LerSql("select * from veiculo where cdempresa=:e order by cdveiculo", {{"e", acdempresa}});
  daqui.LerSql("select * from veiculo where cdempresa=:e", {{"e", empresa}});
  TCmdSQLList sql;
  int copiados = 0;
  {
    auto progresso = session().interaction().startProgress("Importar Veículo de outro CNPJ", 1);
    progresso->setMax(0, origem.Count());
    for (const auto& v : origem) {
      progresso->step(0, "Veículo " + v->nuplaca);
      bool existe = false;
      for (const auto& d : daqui)
        if (mesmaPlaca(d->nuplaca) == mesmaPlaca(v->nuplaca)) existe = true;
      if (existe) continue;
      masterdata::TVeiculo novo;
      novo.CopiarObjeto(*v);
      novo.cdempresa = empresa;
      novo.cdveiculo = TGerar::GerarCodigo("veiculo");
      novo.cdtransportadora = 0;
      novo.cdmodelo = static_cast<std::int32_t>(mesmoNome(nomeDe(modelosOrigem, v->cdmodelo), modelos));
      novo.cdmarca = static_cast<std::int32_t>(mesmoNome(nomeDe(marcasOrigem, v->cdmarca), marcas));
      novo.tsinclusao = novo.tsalteracao = {};
      sql.Adicionar(ComandoInsercao(novo, session().serverTimestamp()));
      daqui.New()->nuplaca = v->nuplaca;
      ++copiados;
    }
  }
  if (sql.Count() > 0) sql.ExecutaScript(false);
  return copiados;
}

int TModelVeiculo::ImportarOutroCNPJTransportadora(std::int64_t acdempresa) {
  const std::int64_t empresa = session().cdempresa();
  if (acdempresa == empresa) return 0;
  persistence::ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  masterdata::TveiculoList origem, daqui;
  origem.LerSql("select * from veiculo where cdempresa=:e order by cdveiculo", {{"e", acdempresa}});
  daqui.LerSql("select * from veiculo where cdempresa=:e", {{"e", empresa}});
  std::map<std::int64_t, std::int64_t> donos;  // the source owner, the carrier here (0 none)
  TCmdSQLList sql;
  int alterados = 0;
  {
    auto progresso = session().interaction().startProgress("Importar Veículo - transportadora de outro CNPJ", 1);
    progresso->setMax(0, origem.Count());
    for (const auto& v : origem) {
      progresso->step(0, "Veículo " + v->nuplaca);
      masterdata::TVeiculo* alvo = nullptr;
      for (auto& d : daqui)
        if (mesmaPlaca(d->nuplaca) == mesmaPlaca(v->nuplaca)) alvo = d.get();
      if (!alvo || v->cdtransportadora == 0) continue;
      auto it = donos.find(v->cdtransportadora);
      if (it == donos.end()) {
        std::int64_t aqui = 0;
        masterdata::TTransportadora dono;
        if (dono.Select(acdempresa, v->cdtransportadora)) {
          const bool fisica = dono.tppessoa == "F";
          const std::string doc = fisica ? dono.nucpf : dono.nucnpj;
          if (!doc.empty())
            aqui = TGetSQL::getInt(std::string("select first 1 cdtransportadora from transportadora where "
                                               "cdempresa=:e and tppessoa=:t and ") +
                                       (fisica ? "nucpf" : "nucnpj") + "=:d",
                                   {{"e", empresa}, {"t", dono.tppessoa}, {"d", doc}});
        }
        it = donos.emplace(v->cdtransportadora, aqui).first;
      }
      alvo->cdtransportadora = it->second;
      sql.Adicionar(SqlCommand{"update veiculo set cdtransportadora=" + std::to_string(it->second) + " where cdveiculo=" +
                                   std::to_string(alvo->cdveiculo),
                               "update veiculo set cdtransportadora=:t where cdempresa=:e and cdveiculo=:c",
                               {{"t", it->second == 0 ? core::Value() : core::Value(it->second)},
                                {"e", empresa},
                                {"c", alvo->cdveiculo}}});
      ++alterados;
    }
  }
  if (sql.Count() > 0) sql.ExecutaScript(false);
  return alterados;
}

}  // namespace orvane::transport
