/*
 * Turns a product's shape into a weight calculation that needs no screen. A static table describes
 * the pages, and its boxes carry pointers to members of TCalculoPeso, so values move into the
 * engine without code for a particular shape. Data flows from the product query to the box values
 * and the engine's constants, then from the box texts through valorCaixa() and recalcularPeso() to
 * the weight. prepararCalculo() has to run before recalcularPeso(), which writes dimensions only
 * and relies on the shape, specific weight and multiplier already being there.
 */
#include "stock/weight/controller/calculo_peso.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock {

namespace {

using C = TCalculoPeso;

const std::string kBarraRedonda = "BARRA REDONDA";

// One engine field can serve several pages, for example comprimento, but within a page the fields
// must differ: recalcularPeso() writes them in order, so a repeated field would keep just the last
// box's value.
std::vector<PaginaPeso> montarPaginas() {
  return {
      {kBarraRedonda,
       {{"edtdiametrobarraredonda", "Diâmetro", &C::diametro},
        {"edtcomprimentobarraredonda", "Comprimento", &C::comprimento}},
       "edtdiametrobarraredonda"},
      {"BARRA CHATA",
       {{"edtcomprimentobarrachata", "Comprimento", &C::comprimento},
        {"edtlargurabarrachata", "Largura", &C::largura},
        {"edtespessurabarrachata", "Espessura", &C::diametro}},
       "edtcomprimentobarrachata"},
      {"forma",
       {{"edtkiloforma", "Kilo/Metro", &C::kilo}, {"edtmetroforma", "Metro", &C::metro}},
       "edtkiloforma"},
      {"CHAPA",
       {{"edtcomprimentochapa", "Comprimento", &C::comprimento},
        {"edtlargurachapa", "Largura", &C::largura},
        {"edtespessurachapa", "Espessura", &C::espessura}},
       "edtcomprimentochapa"},
      {"BOBINA",
       {{"edtlargurabobina", "Largura", &C::largura}, {"edtespessurabobina", "Espessura", &C::espessura}},
       "edtlargurabobina"},
      {"BUCHA",
       {{"edtdiametroexternobucha", "Diâm Externo", &C::diametroexterno},
        {"edtdiametrointernobucha", "Diâm Interno", &C::diametrointerno},
        {"edtcomprimentobucha", "Comprimento", &C::comprimento}},
       "edtdiametrointernobucha"},
      {"DISCO CHAPA",
       {{"edtdiametrodisco", "Diâmetro", &C::diametro}, {"edtespessuradisco", "Espessura", &C::espessura}},
       "edtdiametrodisco"},
      {"BUCHA FLANGEADA",
       {{"edtdiametroexternoflangeada", "Diâm Externo", &C::diametroexterno},
        {"edtcomprimento1flangeada", "Comprimento 1", &C::comprimento},
        {"edtdiametrocorpoflangeada", "Diâm Corpo", &C::diametrocorpo},
        {"edtcomprimento2flangeada", "Comprimento 2", &C::comprimento2},
        {"edtdiametrofuroflangeada", "Diâm Furo", &C::diametrofuro}},
       "edtdiametroexternoflangeada"},
      {"BUCHA 2 FLANGES",
       {{"edtdiametroflange1", "Diâm Flange 1", &C::diametroexterno},
        {"edtcomprimentoflange1", "Comp Flange 1", &C::comprimento},
        {"edtdiametroflange2", "Diâm Flange 2", &C::diametrocorpo},
        {"edtcomprimentoflange2", "Comp Flange 2", &C::comprimento2},
        {"edtdiametrofuro2flanges", "Diâm Furo", &C::diametrofuro},
        {"edtdiametrocorpo2flanges", "Diâm Corpo", &C::diametroexterno2},
        {"edtcomprimentocorpo2flanges", "Comp Corpo", &C::comprimento3}},
       "edtdiametroflange1"},
      {"TUBO RETANGULAR",
       {{"edtlado1", "Lado 1", &C::lado1},
        {"edtlado2", "Lado 2", &C::lado2},
        {"edtespessuratubo", "Espessura", &C::espessura},
        {"edtcomprimentotubo", "Comprimento", &C::comprimento}},
       "edtlado1"},
  };
}

// The match is exact, including case, unlike is(). The names passed in are literals of this file,
// so a miss means that the table and paginaDaForma() disagree, and it throws instead of opening
// some other page.
const PaginaPeso& pagina(const std::string& nome) {
  for (const PaginaPeso& p : paginasPeso())
    if (p.nome == nome) return p;
  throw std::logic_error("no weight page " + nome);
}

// Ignores case but not surrounding blanks, so callers trim the shape name first.
bool is(const std::string& forma, std::string_view nome) { return core::equalsIgnoreCase(forma, nome); }

}  // namespace

const std::vector<PaginaPeso>& paginasPeso() {
  // Built on the first call and kept until the program ends, which is why pagina() and
  // paginaDaForma() can hand out references into it.
  static const std::vector<PaginaPeso> paginas = montarPaginas();
  return paginas;
}

const PaginaPeso& paginaDaForma(const std::string& nmforma) {
  const std::string f = core::trimBlanks(nmforma);
  // A temporary engine that receives just the shape name, so that forma_outros() can be asked
  // without touching the caller's engine.
  TCalculoPeso perfil;
  perfil.nmforma = f;
  // Tested before forma_outros(), so a flat bar gets its own page whatever that method answers.
  // The names further down are reached only when it returns false.
  if (is(f, "barra chata")) return pagina("BARRA CHATA");
  if (perfil.forma_outros()) return pagina("forma");
  if (is(f, "chapa")) return pagina("CHAPA");
  if (is(f, "bobina")) return pagina("BOBINA");
  // Two shapes share this page, so the page name cannot be used to recover the shape.
  if (is(f, "bucha") || is(f, "anel chapa")) return pagina("BUCHA");
  if (is(f, "disco chapa")) return pagina("DISCO CHAPA");
  if (is(f, "bucha flangeada")) return pagina("BUCHA FLANGEADA");
  if (is(f, "bucha 2 flanges")) return pagina("BUCHA 2 FLANGES");
  if (is(f, "tubo retangular")) return pagina("TUBO RETANGULAR");
  // Round, square and hexagonal bars, billets and every other name.
  return pagina(kBarraRedonda);
}

std::string legendaCaixa(const CaixaPeso& caixa, const std::string& nmforma) {
  if (caixa.nome == "edtdiametrobarraredonda" && is(core::trimBlanks(nmforma), "barra quadrada")) return "Altura";
  return caixa.legenda;
}

ProdutoPeso carregarProdutoPeso(const std::string& cdproduto) {
  ProdutoPeso produto;
  const std::string codigo = core::trimBlanks(cdproduto);
  // Eighteen digits always fit in 64 bits, so parseInt64() below cannot overflow. Leading zeros
  // count towards the limit.
  if (codigo.empty() || codigo.size() > 18) return produto;
  // A sign, a point or an inner blank also ends here, so the number parsed below is never
  // negative.
  for (char c : codigo)
    if (c < '0' || c > '9') return produto;
  // Product codes are INTEGER columns: a larger number names no product.
  const std::int64_t numero = core::parseInt64(codigo);
  if (numero > std::numeric_limits<std::int32_t>::max()) return produto;
  persistence::TClasseQuery q;
  // The left joins keep the product's row when it has no material or shape. A material is matched
  // by company and code, a shape by its code alone.
  q.q.setSql(
      "select m.numultiplicar, m.nmmaterial, m.qtpesoespecifico, f.nmforma, p.qtlargura, p.qtcomprimento, "
      "p.qtespessura, p.qtdiametro, p.qtkilometro from produto p "
      "left join material m on m.cdempresa = p.cdempresa and m.cdmaterial = p.cdmaterial "
      "left join forma f on f.cdforma = p.cdforma "
      "where p.cdempresa = :cdempresa and p.cdproduto = :cdproduto");
  q.q.setParam("cdempresa", persistence::session().cdempresa());
  q.q.setParam("cdproduto", numero);
  q.open();
  if (q.eof()) return produto;
  // Set only once a row has been read; every earlier return hands back the default structure with
  // this flag false.
  produto.encontrado = true;
  produto.numultiplicar = q.FieldByName("numultiplicar").asDouble();
  produto.nmmaterial = core::trimBlanks(q.FieldByName("nmmaterial").asString());
  produto.qtpesoespecifico = q.FieldByName("qtpesoespecifico").asDouble();
  produto.nmforma = core::trimBlanks(q.FieldByName("nmforma").asString());
  produto.qtlargura = q.FieldByName("qtlargura").asDouble();
  produto.qtcomprimento = q.FieldByName("qtcomprimento").asDouble();
  produto.qtespessura = q.FieldByName("qtespessura").asDouble();
  produto.qtdiametro = q.FieldByName("qtdiametro").asDouble();
  produto.qtkilometro = q.FieldByName("qtkilometro").asDouble();
  return produto;
}

// Zeros are passed on as they are, and the dialog decides how to show them. Each name must belong
// to a box of some page, because the dialog looks it up with at(), which throws for an unknown
// key.
std::vector<std::pair<std::string, double>> valoresDoProduto(const ProdutoPeso& p) {
  return {
      {"edtlargurabarrachata", p.qtlargura},       {"edtespessurabarrachata", p.qtespessura},
      {"edtcomprimentobarrachata", p.qtcomprimento}, {"edtcomprimentobarraredonda", p.qtcomprimento},
      {"edtdiametrobarraredonda", p.qtdiametro},   {"edtdiametrodisco", p.qtdiametro},
      {"edtlargurachapa", p.qtlargura},           {"edtespessurachapa", p.qtespessura},
      {"edtkiloforma", p.qtkilometro},
  };
}

const std::vector<std::string>& caixasDoProduto() {
  static const std::vector<std::string> caixas = {
      "edtcomprimentobarrachata", "edtlargurabarrachata",       "edtespessurabarrachata",
      "edtdiametrobarraredonda",  "edtcomprimentobarraredonda", "edtcomprimentochapa",
      "edtlargurachapa",         "edtespessurachapa",          "edtkiloforma",
      "edtmetroforma"};
  return caixas;
}

// The dimension fields are left alone. They keep the values of an earlier calculation until
// recalcularPeso() overwrites those of its page.
void prepararCalculo(TCalculoPeso& calculo, const ProdutoPeso& produto) {
  calculo.qtpesoespecifico = produto.qtpesoespecifico;
  calculo.numultiplicar = produto.numultiplicar;
  calculo.nmforma = core::foldCase(produto.nmforma);
}

std::optional<double> valorCaixa(const std::string& texto) {
  const std::string t = core::trimBlanks(texto);
  // Empty and zero are different results: blanks give no value and stop the calculation, while "0"
  // gives the value 0 and lets it go on.
  if (t.empty()) return std::nullopt;
  try {
    return core::parseDouble(t);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

double recalcularPeso(TCalculoPeso& calculo, const PaginaPeso& pagina,
                      const std::function<std::optional<double>(const std::string&)>& valor) {
  std::vector<double> valores;
  // Values are gathered first and copied afterwards, so a page with one empty box returns 0 with
  // the engine's fields and texts exactly as they were.
  for (const CaixaPeso& c : pagina.caixas) {
    std::optional<double> v = valor(c.nome);
    if (!v) return 0;
    valores.push_back(*v);
  }
  // valores has one entry per box in the same order, so index i pairs them. For "BOBINA",
  // valores[0] goes to largura and valores[1] to espessura.
  for (std::size_t i = 0; i < valores.size(); ++i) calculo.*(pagina.caixas[i].campo) = valores[i];
  return calculo.get_calculo_peso();
}

}  // namespace orvane::stock
