/*
 * Builds the product search's statement and WHERE text, and keeps a second query with the similar
 * products of the list's current row. SelectBase and AtualizarSimilares share one SELECT,
 * MontarConsulta, and differ only in the condition they hand it. Typed filters arrive ready
 * through setFiltro, while lookups, measures and presets become conditions inside Criterios. The
 * file also holds four process-wide function slots, filled by the instalar functions and read by
 * the search and form entry points.
 */
#include "ui/search/controller/localizar_produto.h"

#include <cstdio>

#include "session/classe/sessao.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::ui {

namespace {

// The slot is a local static, built on first use, so an install made during another unit's static
// initialisation still finds it constructed.
NovoProdutoRapido& novoProdutoLocalizarProduto() {
  static NovoProdutoRapido f;
  return f;
}

// The text inside its quoted literal (quotes doubled).
std::string literalLocalizarProduto(const std::string& s) {
  // D'Avila becomes 'D''Avila' and loses only the outer pair, giving D''Avila, because FiltroTexto
  // writes its own quotes around the % signs. This relies on quoteSql returning both outer quotes.
  std::string q = core::quoteSql(s);
  return q.substr(1, q.size() - 2);
}

// Decides whether a code may stand bare in the SQL: 125 does, while 12a, -5 or an empty text does
// not.
bool digitosLocalizarProduto(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A number as its shortest text with a point.
std::string numeroLocalizarProduto(double v) {
  char b[64];
  // At most ten significant digits and no trailing zeros: 2.50 gives 2.5 and 3.0 gives 3.
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

}  // namespace

void instalarNovoProdutoRapido(NovoProdutoRapido f) { novoProdutoLocalizarProduto() = std::move(f); }

namespace {
PesquisaProdutoParametros& pesquisaProdutoInstalada() {
  static PesquisaProdutoParametros f;
  return f;
}
}  // namespace
void instalarPesquisaProdutoParametros(PesquisaProdutoParametros f) { pesquisaProdutoInstalada() = std::move(f); }
std::int64_t PesquisarProduto(const TParametroLocalizarProduto& p) {
  // Calling an empty std::function would throw std::bad_function_call, so the slot is tested first
  // and the user gets a readable message.
  if (!pesquisaProdutoInstalada()) throw core::ValidationError("A pesquisa de Produto ainda não está disponível.");
  return pesquisaProdutoInstalada()(p);
}
namespace {
PesquisaProdutosMultiplos& pesquisaProdutosInstalada() {
  static PesquisaProdutosMultiplos f;
  return f;
}
}  // namespace
void instalarPesquisaProdutosMultiplos(PesquisaProdutosMultiplos f) { pesquisaProdutosInstalada() = std::move(f); }
std::string PesquisarProdutos(const std::string& tblorigem, bool bonovo) {
  if (!pesquisaProdutosInstalada()) throw core::ValidationError("A pesquisa de Produto ainda não está disponível.");
  return pesquisaProdutosInstalada()(tblorigem, bonovo);
}
// Returns the slot itself, which may be empty; the caller tests it before calling.
const NovoProdutoRapido& novoProdutoRapido() { return novoProdutoLocalizarProduto(); }

namespace {
MetodoProcesso& metodoProcessoInstalado() {
  static MetodoProcesso f;
  return f;
}
}  // namespace
void instalarMetodoProcesso(MetodoProcesso f) { metodoProcessoInstalado() = std::move(f); }
const MetodoProcesso& metodoProcesso() { return metodoProcessoInstalado(); }

// The field names go straight into the SELECT behind "p.", so each must be a column of PRODUTO,
// and `mostrados` has to hold exactly the same spelling.
const std::vector<TLocalizarProduto::Opcional>& TLocalizarProduto::Opcionais() {
  // In the order the statement selects them.
  static const std::vector<Opcional> v = {
      {"Qtd Estoque 2", "qtestoque2"}, {"Qtd Estoque Mínimo", "qtestmin"}, {"Qtd Ordem Compra", "qtordcompra"},
      {"Qtd Múltiplo", "qtmultiplo"},  {"Qtd Pedido", "qtpedido"},         {"Qtd Disponível", "qtdisponivel"},
      {"Vl Custo", "vlcusto"},         {"Vl Custo Médio", "vlcustomedio"}, {"Vl Venda", "vlvenda"},
      {"Vl Atacado", "vlatacado"},     {"Norma", "cdnorma"},               {"Forma", "cdforma"},
      {"% Lucro", "prlucro"},          {"Material", "cdmaterial"},         {"Tag 2", "dstag2"},
      {"Tag 1", "dstag1"},             {"Largura", "qtlargura"},           {"Desenho", "dsdesenho"},
      {"Localização", "dslocalizacao"}, {"Polegada", "dspolegada"},        {"Comprimento", "qtcomprimento"},
      {"Espessura", "qtespessura"},    {"Descrição", "dsproduto"},         {"Sit Trib IBS/CBS", "nucstibscbs"},
      {"C Class Trib", "nucclasstrib"}};
  return v;
}

TLocalizarProduto::TLocalizarProduto(platform::db::Connection& connection)
    : TLocalizarBase(connection, "produto", "p"), similares_(std::make_unique<platform::db::Query>(connection)) {
  TRegistro::SetQueryLocalizar(query(), true);
  // After the chosen code follows the list, the similar products follow it.
  for (auto* evento : {&query().afterScroll, &query().afterOpen}) {
    // The earlier handler is copied and run first, so whatever was already attached keeps working
    // and has finished before AtualizarSimilares asks for Codigo(). Capturing the reference
    // instead would make the new handler call itself without end.
    auto anterior = *evento;
    *evento = [this, anterior](platform::db::Dataset& ds) {
      if (anterior) anterior(ds);
      AtualizarSimilares();
    };
  }
  DeclararLookup("unidade");
  // The unit table serves two product columns, so the second lookup gets its own key and column.
  DeclararLookup("unidade", "cdunidade2", "cdunidade2");
  DeclararLookup("tpproduto");
  DeclararLookup("tamanho");
  DeclararLookup("cor");
  DeclararLookup("forma");
  DeclararLookup("norma");
  DeclararLookup("material");
}
TLocalizarProduto::~TLocalizarProduto() = default;

const std::string& TLocalizarProduto::filtro(Texto t) const {
  // A missing filter returns this shared empty text, so the reference stays valid and the lookup
  // adds nothing to the map.
  static const std::string vazio;
  auto it = filtros_.find(t);
  return it == filtros_.end() ? vazio : it->second;
}

// For the name, "eixo" gives p.nmproduto like '%eixo%', or 'eixo%' when `inicio` is set. The other
// criteria have a fixed way of matching.
std::string TLocalizarProduto::FiltroTexto(Texto t, const std::string& texto, bool inicio) {
  if (texto.empty()) return {};
  const std::string s = literalLocalizarProduto(texto);
  auto contem = [&](const char* c) { return std::string("p.") + c + " like '%" + s + "%'"; };
  auto comeca = [&](const char* c) { return std::string("p.") + c + " like '" + s + "%'"; };
  switch (t) {
    case Texto::nmproduto: return inicio ? comeca("nmproduto") : contem("nmproduto");
    case Texto::dsproduto: return contem("dsproduto");
    case Texto::dslocalizacao: return contem("dslocalizacao");
    case Texto::dstag2: return contem("dstag2");
    case Texto::dspolegada: return contem("dspolegada");
    case Texto::dstag1: return contem("dstag1");
    case Texto::cdalternativo: return contem("cdalternativo");
    case Texto::cdcodfornecedor: return contem("cdcodfornecedor");
    case Texto::nuclfiscal: return comeca("nuclfiscal");
    case Texto::nucclasstrib: return comeca("nucclasstrib");
    case Texto::nucest: return comeca("nucest");
    // The level is a column of the group, so this condition needs the join under alias g. The text
    // 1.2 also finds 1.2.5.
    case Texto::nunivel: return "g.nunivel like '" + s + "%'";
    case Texto::cdfornecedor:
      return "p.cdfornecedor=" + (digitosLocalizarProduto(texto) ? texto : core::quoteSql(texto));
  }
  return {};
}

TPalavrasBusca TLocalizarProduto::PalavrasNome() {
  TPalavrasBusca b;
  b.tabela = "produto";
  b.prefixo = "nm";
  b.dobra = true;
  b.de = "FROM PRODUTO P";
  b.alias = "P";
  return b;
}

std::string TLocalizarProduto::MontarCamposOpcionais() const {
  std::string s;
  // Walks Opcionais rather than the set, which would sort by name: with vlvenda and cdnorma shown
  // the result is ",p.vlvenda,p.cdnorma". Each field brings its own leading comma, so an empty set
  // adds nothing.
  for (const Opcional& o : Opcionais())
    if (mostrados.count(o.campo)) s += std::string(",p.") + o.campo;
  return s;
}

// The condition lands right after the last join, so it may open with a further join before its
// where, as AtualizarSimilares does. The closing blank lets an ORDER BY be appended directly.
std::string TLocalizarProduto::MontarConsulta(const std::string& condicao) const {
  return "SELECT p.CDPRODUTO,p.NMPRODUTO,P.NUSTICMS,UNIDADE.NMUNIDADE,UNIDADE2.NMUNIDADE NMUNIDADE2,p.cdtpproduto,"
         "p.BOSAIDA,p.BOENTRADA,p.BOPEDIDO,p.BOORDCOMPRA,p.BOORCAMENTO,p.BOPEDIDOMATERIAL,p.BOORDSERV,p.BOMOVTO,"
         "p.QTESTOQUE,p.nucor,f.nmfornecedor,p.dtestoque,p.BOATIVAR,p.cdcodfornecedor,g.nunivel,g.nmgrupo,"
         "p.cdalternativo,p.cdtpitem,p.nuclfiscal,p.nucest" +
         MontarCamposOpcionais() +
         " FROM PRODUTO P left join tpproduto on tpproduto.cdempresa=p.cdempresa and "
         "tpproduto.cdtpproduto=p.cdtpproduto LEFT JOIN UNIDADE ON UNIDADE.CDEMPRESA=P.CDEMPRESA AND "
         "UNIDADE.CDUNIDADE=P.CDUNIDADE LEFT JOIN UNIDADE UNIDADE2 ON UNIDADE2.CDEMPRESA=P.CDEMPRESA AND "
         "UNIDADE2.CDUNIDADE=P.CDUNIDADE2 left join grupo G on g.cdgrupo=p.cdgrupo and g.cdempresa=p.cdempresa "
         "left join fornecedor f on f.cdfornecedor=p.cdfornecedor and f.cdempresa=p.cdempresa " +
         condicao + " ";
}

void TLocalizarProduto::AtualizarSimilares() {
  // Closing first means that without a session, a current product or the company's setting the
  // query simply stays closed. The callback below runs in both cases.
  similares_->close();
  const app::TSessao* s = app::TSessao::instance();
  const std::int64_t cd = Codigo();
  if (s && s->empresa.boprodutosimilar == "S" && cd != 0) {
    // The link is read in one direction: a row with origin A and product B lists B under A, not A
    // under B. The joined p is the similar product, so the columns shown are its own.
    similares_->setSql(MontarConsulta("inner join produtosimilar s on s.cdempresa=p.cdempresa and "
                                      "s.cdproduto=p.cdproduto where p.cdempresa=:cdempresa and "
                                      "s.cdprodutoorigem=:cdprodutoorigem") +
                       OrderBy());
    similares_->setParam("cdempresa", persistence::session().cdempresa());
    similares_->setParam("cdprodutoorigem", cd);
    similares_->open();
  }
  if (aoAtualizarSimilares) aoAtualizarSimilares();
}

std::string TLocalizarProduto::SelectBase() const { return MontarConsulta(":criterio"); }

void TLocalizarProduto::Criterios(std::string& where) const {
  std::string c;
  // Joins the parts with " and " and skips empty ones, so callers need not test their text.
  auto e = [&](const std::string& parte) {
    if (parte.empty()) return;
    if (!c.empty()) c += " and ";
    c += parte;
  };
  // These texts are inserted unchanged, so each must already be a complete, quoted condition such
  // as FiltroTexto returns.
  for (Texto t : {Texto::nmproduto, Texto::dsproduto, Texto::dslocalizacao, Texto::dstag2, Texto::dspolegada,
                  Texto::dstag1, Texto::cdalternativo, Texto::cdcodfornecedor, Texto::nuclfiscal,
                  Texto::nucclasstrib, Texto::nucest, Texto::nunivel, Texto::cdfornecedor})
    e(filtro(t));
  const std::string cd = core::trimBlanks(cdproduto);
  if (!cd.empty()) e("p.cdproduto=" + (digitosLocalizarProduto(cd) ? cd : core::quoteSql(cd)));
  // One of the two conditions is always added. The coalesce counts a null flag as inactive; a
  // plain comparison with null would lose those products.
  e(ativado ? "p.boativar='S' " : "coalesce(p.boativar,'N')<>'S' ");
  for (const char* l : {"cdunidade", "cdunidade2", "nusticms", "nucstibscbs", "cdtpproduto", "cdtamanho", "cdcor",
                        "cdtpitem", "cdforma", "cdnorma", "cdmaterial"}) {
    std::string v;
    // The code of a declared criterion wins, and the `lookups` map is read only when that code is
    // missing or 0. With 5 declared and "7" in the map, the condition uses 5.
    if (const CriterioLocalizar* k = criterio(l); k && k->codigo != 0) v = std::to_string(k->codigo);
    if (auto it = lookups.find(l); it != lookups.end() && v.empty()) v = core::trimBlanks(it->second);
    // Only an exact "0" counts as not filled; a text code such as "00" still filters.
    if (v.empty() || v == "0") continue;
    const std::string col(l);
    // These three columns hold text and are quoted. For the others the value is written bare, so
    // the map must hold a number there.
    const bool texto = col == "nusticms" || col == "nucstibscbs" || col == "cdtpitem";
    e("p." + col + "=" + (texto ? core::quoteSql(v) : v));
  }
  if (qtespessura != 0) e("p.qtespessura=" + numeroLocalizarProduto(qtespessura));
  if (qtlargura != 0) e("p.qtlargura=" + numeroLocalizarProduto(qtlargura));
  if (qtcomprimento != 0) e("p.qtcomprimento=" + numeroLocalizarProduto(qtcomprimento));
  // The preset is itself a column name: "bomovto" gives p.bomovto='S'.
  if (!tblorigem.empty()) e("p." + tblorigem + "='S'");
  if (!c.empty()) where += "and " + c;
  // The flag belongs to the product type, so products without a type drop out once this preset is
  // filled.
  if (!boservico.empty()) where += " and tpproduto.boservico=" + core::quoteSql(boservico);
  if (boestoque == "S") where += " and p.qtestoque>0 ";
}

// The one-argument MontarConsulta of this class hides the base's version, hence the qualified
// call.
std::string TLocalizarProduto::Consulta() const { return TLocalizarBase::MontarConsulta(); }

}  // namespace orvane::ui
