/*
 * Creates manifests in the database from a CT-e or from an outgoing invoice. Both generators first
 * refuse a document that is already in a manifest, take the header defaults from cabecalhoPadrao,
 * add the detail rows in memory, and at the end put one insert per row into a command list that is
 * run in one go. The manifest code must exist before any detail row, because every row carries it.
 * What is set here has to satisfy the checks in TMDFEGerar::Gerar, which later builds the document
 * from these rows.
 */
#include "transport/mdfe/model/mdfe_gerar.h"

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "masterdata/reference/model/tabelas.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

using namespace persistence;

namespace {

// Defaults both generators write into the new header.
void cabecalhoPadrao(TMDFE& m) {
  // The company's first MDF-e type, with its series: without one nothing is
  // written, and the refusal offers to make it.
  const std::int64_t tipo =
      TGetSQL::getInt("select min(cdtpmdfe) from tpmdfe where cdempresa=:e", {{"e", session().cdempresa()}});
  // This refusal and the one for the series come before GerarCodigo, so a refused call uses up
  // neither a manifest code nor a number.
  if (tipo == 0)
    throw core::MissingSetting("Não há tipo de MDF-e cadastrado.\rCrie um tipo de MDF-e antes de continuar.", "tpmdfe");
  const std::int64_t serie = TGetSQL::getInt("select cdserie from tpmdfe where cdempresa=:e and cdtpmdfe=:t",
                                             {{"e", session().cdempresa()}, {"t", tipo}});
  if (serie == 0) throw core::ValidationError("Série não está definida no tipo de MDFE.");
  m.cdmdfe = TGerar::GerarCodigo("mdfe");
  m.dtemissao = core::Date(session().serverTimestamp());
  m.hremissao = core::Time(session().serverTimestamp());
  m.cdtpmdfe = static_cast<std::int32_t>(tipo);
  m.cdmdferespseg = 1;
  m.cdserie = static_cast<std::int32_t>(serie);
  // The number is drawn within the series, so cdserie has to be set first.
  m.numdfe = ProximoNumeroMDFE(m.cdserie);
  // The issuing state is the company's own. The invoice generator also takes it as the state of
  // departure.
  m.cduf = static_cast<std::int32_t>(
      TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
  // TMDFEGerar::Gerar reads 1 as road transport here, and as normal emission in the next field.
  m.cdmdfemodalidade = 1;
  m.cdmdfeformaemissao = 1;
  m.cdstmdfe = stmdfe::naoEnviado;
}

// The caller passes one timestamp for all rows, so header and details of a manifest carry the same
// time.
template <class R>
void inserir(TCmdSQLList& sql, R& r, core::DateTime agora) {
  sql.Adicionar(ComandoInsercao(r, agora));
}

}  // namespace

std::int32_t ProximoNumeroMDFE(std::int32_t cdserie) {
  // Without a series there is no counter to step, and 0 is returned instead of a number.
  if (cdserie <= 0) return 0;
  for (;;) {
    // Every pass steps the series counter, even when the number turns out to be taken. If the
    // counter gives 41 and a manifest already holds 41, the next pass tries 42. The loop ends at
    // the first number free for this company and series.
    const std::int32_t n = TGerar::GerarCodigo("serie", std::to_string(cdserie), 1, "mdfe");
    if (TGetSQL::getInt("select count(*) from mdfe where cdempresa=:e and cdserie=:s and numdfe=:n",
                        {{"e", session().cdempresa()}, {"s", cdserie}, {"n", n}}) == 0)
      return n;
  }
}

std::int32_t TModelMDFEGerar::Gera(std::int32_t cdcte) {
  // A CT-e that already has a manifest is answered with -1 and no exception, so GeraDosCtes can
  // carry on with the next one.
  if (TGetSQL::getInt("select count(*) from mdfecte where cdempresa=:e and cdcte=:c",
                      {{"e", session().cdempresa()}, {"c", cdcte}}) > 0)
    return -1;
  TCte cte;
  if (!cte.Select(cdcte)) throw core::ValidationError("CTE " + std::to_string(cdcte) + " inexistente.");
  // Select finds the CT-e itself; the insurance, carrier and cargo lists used below are expected
  // from this call.
  cte.LerTudo(cdcte);

  const core::DateTime agora = session().serverTimestamp();
  TMDFE m;
  cabecalhoPadrao(m);
  // Code 1 marks a carrier as emitter. For it TMDFEGerar::Gerar demands an endorsement, which is
  // copied below when the CT-e has one.
  m.cdmdfetpemitente = 1;
  m.cdufinicio = cte.cdufinicio;
  m.cduffim = cte.cduftermino;
  m.qtcte = 1;
  m.qtnfe = 0;
  m.vlcarga = cte.vlmercadoria;

  // The header has room for one insurer and one policy, so the first insurance row is taken. An
  // empty endorsement number makes no row.
  if (!cte.CTEInformacaoSeguro.empty()) {
    const auto& seg = cte.CTEInformacaoSeguro[0];
    m.cdfornecedor = seg.cdfornecedor;
    m.napol = seg.nuapolice;
    if (!seg.nuaverbacao.empty()) {
      auto* a = m.mdfeaverbacao.New();
      a->cdmdfeaverbacao = TGerar::GerarCodigo("mdfeaverbacao");
      a->cdmdfe = m.cdmdfe;
      a->naver = seg.nuaverbacao;
    }
  }
  if (!cte.ctetransportadora.empty()) {
    const auto& t = cte.ctetransportadora[0];
    m.cdveiculo = t.cdveiculo;
    m.nuplaca = TGetSQL::getStr("select nuplaca from veiculo where cdempresa=:e and cdveiculo=:v",
                                {{"e", session().cdempresa()}, {"v", t.cdveiculo}});
    // The two trailer fields become rows of the vehicle list, and a code of 0 is skipped. The
    // tractor stays in the header.
    for (std::int32_t reboque : {t.cdveiculocarreta, t.cdveiculocarreta2})
      if (reboque > 0) {
        auto* v = m.mdfeveiculo.New();
        v->cdmdfe = m.cdmdfe;
        v->cdveiculo = reboque;
      }
    // This row makes the CT-e's carrier the driver in the document, and TMDFEGerar::Gerar refuses
    // a manifest without such a row.
    if (t.cdtransportadora > 0) {
      auto* c = m.mdfetransportadora.New();
      c->cdmdfe = m.cdmdfe;
      c->cdtransportadora = t.cdtransportadora;
    }
  }
  if (!cte.cteqtdcarga.empty()) {
    const auto& q = cte.cteqtdcarga[0];
    const std::string unidade = TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                                                {{"e", session().cdempresa()}, {"u", q.cdunidade}});
    // The document step accepts units named kg or ton in any case, so a CT-e measured in "TN" is
    // moved to the unit "TON". The quantity stays as it is, since just the name changes.
    m.cdunidade = unidade == "TN" ? masterdata::TModelUnidade::InserirUnidadeSeNaoExistir("TON") : q.cdunidade;
    m.qtcarga = q.qtitem;
  }
  m.cdproduto = cte.cdproduto;
  auto cep = [](std::int64_t cliente) {
    return TGetSQL::getStr("select nucep from cliente where cdempresa=:e and cdcliente=:c",
                           {{"e", session().cdempresa()}, {"c", cliente}});
  };
  m.nucepcarrega = cep(cte.cdremetente);
  m.nucepdescarrega = cep(cte.cddestinatario);

  auto* carga = m.mdfecarregamento.New();
  carga->cdmdfe = m.cdmdfe;
  carga->cdmunicipio = cte.cdmunicipioinicio;
  auto* desc = m.mdfedescarregamento.New();
  desc->cdmdfe = m.cdmdfe;
  desc->cdmunicipio = cte.cdmunicipiotermino;
  // The CT-e is the manifest's sole document, so the municipality, its CT-e row and the header
  // hold the same value and quantity.
  desc->qtcte = 1;
  desc->vlcarga = cte.vlmercadoria;
  desc->qtcarga = m.qtcarga;
  auto* mc = desc->mdfecte.New();
  mc->cdmdfecte = TGerar::GerarCodigo("mdfecte");
  mc->cdmdfe = m.cdmdfe;
  mc->cdmunicipio = desc->cdmunicipio;
  mc->cdcte = cte.cdcte;
  mc->nucte = cte.nucte;
  mc->numdfe = m.numdfe;
  mc->nuchavecte = cte.nuchavenfe;
  mc->vlcarga = cte.vlmercadoria;
  mc->qtcarga = m.qtcarga;

  TCmdSQLList sql;
  // Rows go in from parent to child: the header, then the municipalities, with each CT-e row right
  // after the municipality it belongs to.
  inserir(sql, m, agora);
  for (auto& r : m.mdfecarregamento) inserir(sql, *r, agora);
  for (auto& d : m.mdfedescarregamento) {
    inserir(sql, *d, agora);
    for (auto& c : d->mdfecte) inserir(sql, *c, agora);
  }
  for (auto& r : m.mdfetransportadora) inserir(sql, *r, agora);
  for (auto& r : m.mdfeveiculo) inserir(sql, *r, agora);
  for (auto& r : m.mdfeaverbacao) inserir(sql, *r, agora);
  sql.ExecutaScript(false, true);
  avisarTabela("mdfe");
  return m.cdmdfe;
}

int TModelMDFEGerar::GeraDosCtes(const std::vector<std::int64_t>& cdctes) {
  int gerados = 0;
  for (std::int64_t cd : cdctes) {
    const platform::db::Params p{{"e", session().cdempresa()}, {"c", cd}};
    // A code without a CT-e row does not yield "00" either and is skipped, so Gera does not throw
    // for it.
    if (TGetSQL::getStr("select nustdocumento from cte where cdempresa=:e and cdcte=:c", p) != "00") continue;
    if (TGetSQL::getInt("select count(*) from ctetransportadora where cdempresa=:e and cdcte=:c", p) == 0) continue;
    // Each call writes its own manifest. An exception from one CT-e ends the loop, and the
    // manifests made before it remain. The answer -1 is not counted.
    if (Gera(static_cast<std::int32_t>(cd)) > 0) ++gerados;
  }
  return gerados;
}

std::int32_t TModelMDFEGerarNFE::Gera(std::int32_t cdsaida, const std::string& nuchavenfe) {
  // The search goes by access key and not by invoice code. A hit is raised as an error here,
  // whereas the CT-e generator returns -1.
  if (TGetSQL::getInt("select count(*) from mdfenfe where cdempresa=:e and nuchavenfe=:k",
                      {{"e", session().cdempresa()}, {"k", nuchavenfe}}) > 0)
    throw core::ValidationError("Já existe mdfe para esta nota fiscal.");
  const platform::db::Params ps{{"e", session().cdempresa()}, {"s", cdsaida}};
  const std::int64_t cdcliente = TGetSQL::getInt("select cdcliente from saida where cdempresa=:e and cdsaida=:s", ps);
  const std::int64_t cdfornecedor =
      TGetSQL::getInt("select cdfornecedor from saida where cdempresa=:e and cdsaida=:s", ps);
  const core::Currency vltotal = TGetSQL::getCurr("select vltotal from saida where cdempresa=:e and cdsaida=:s", ps);
  const double psbruto = TGetSQL::getDouble("select psbruto from saida where cdempresa=:e and cdsaida=:s", ps);
  const std::int64_t nusaida = TGetSQL::getInt("select nusaida from saida where cdempresa=:e and cdsaida=:s", ps);
  // The recipient: the customer, or the supplier when the invoice has no customer.
  const bool cliente = cdcliente > 0;
  // The name is one of two literals and also gives the key column, cdcliente or cdfornecedor, in
  // the two queries below.
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const platform::db::Params pd{{"e", session().cdempresa()}, {"c", cliente ? cdcliente : cdfornecedor}};
  const std::int32_t ufdestino = static_cast<std::int32_t>(
      TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", pd));
  const std::int32_t mundestino = static_cast<std::int32_t>(
      TGetSQL::getInt("select cdmunicipio from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", pd));

  const core::DateTime agora = session().serverTimestamp();
  TMDFE m;
  cabecalhoPadrao(m);
  // TMDFEGerar::Gerar writes NF-e rows and their count for emitter type 2 alone, so another code
  // would drop the invoice from the document.
  m.cdmdfetpemitente = 2;
  // The trip starts in the company's state, which cabecalhoPadrao has just set; the call must stay
  // above this line.
  m.cdufinicio = m.cduf;
  m.cduffim = ufdestino;
  m.qtcte = 0;
  m.qtnfe = 1;
  m.vlcarga = vltotal;
  // The quantity is the invoice's gross weight, so the unit is the one named KG in any case. If
  // there are several, the lowest code wins.
  m.cdunidade = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdunidade from unidade where cdempresa=:e and upper(nmunidade)='KG' "
                      "order by cdunidade",
                      {{"e", session().cdempresa()}}));
  m.qtcarga = psbruto;

  // Goods are loaded in the company's municipality and unloaded in the recipient's. No driver row
  // is made here, and TMDFEGerar::Gerar refuses the manifest until one is added.
  auto* carga = m.mdfecarregamento.New();
  carga->cdmdfe = m.cdmdfe;
  carga->cdmunicipio = static_cast<std::int32_t>(
      TGetSQL::getInt("select cdmunicipio from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
  auto* desc = m.mdfedescarregamento.New();
  desc->cdmdfe = m.cdmdfe;
  desc->cdmunicipio = mundestino;
  desc->qtnfe = 1;
  desc->vlcarga = vltotal;
  desc->qtcarga = psbruto;
  auto* n = desc->mdfenfe.New();
  n->cdmdfenfe = TGerar::GerarCodigo("mdfenfe");
  n->cdmdfe = m.cdmdfe;
  n->cdmunicipio = mundestino;
  n->nuchavenfe = nuchavenfe;
  n->nusaida = static_cast<std::int32_t>(nusaida);
  n->cdsaida = cdsaida;
  n->vlcarga = vltotal;
  n->qtcarga = psbruto;

  TCmdSQLList sql;
  inserir(sql, m, agora);
  for (auto& r : m.mdfecarregamento) inserir(sql, *r, agora);
  for (auto& d : m.mdfedescarregamento) {
    inserir(sql, *d, agora);
    for (auto& x : d->mdfenfe) inserir(sql, *x, agora);
  }
  sql.ExecutaScript(false, true);
  avisarTabela("mdfe");
  return m.cdmdfe;
}

}  // namespace orvane::transport
