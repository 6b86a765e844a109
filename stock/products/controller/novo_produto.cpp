/*
 * Builds the row of a new product in memory and stores it only after a save has passed its checks.
 * Preparar resets the row and lays the caller's values over the defaults, GrupoSaiu then
 * overwrites part of it with the group's values, and TipoEscolhido adjusts it to the product type.
 * They share the member produto, so the order of the calls decides which value survives. Salvar
 * runs the name and code checks again, rewrites the fields of a service, chooses the code and
 * inserts. Product, group, unit and type lookups are bound to the session's company.
 */
#include "stock/products/controller/novo_produto.h"

#include <cctype>
#include <limits>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/grupo.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/grupo.h"
#include "stock/products/orm/listas_produtos.h"

namespace orvane::stock {

using persistence::session;
using persistence::TGetSQL;

namespace {

std::int64_t empresaNovoProduto() { return session().cdempresa(); }

// The pointer to member lets one helper read whichever text field of the company is asked for.
// Without a session it gives an empty text, which is not "S": the repeated-name check then runs
// and the factory code check is skipped.
std::string flagEmpresaNovoProduto(std::string masterdata::TEmpresa::*campo) {
  const app::TSessao* s = app::TSessao::instance();
  return s ? s->empresa.*campo : std::string();
}

// A product code is a positive Integer: digits only, no greater than 2147483647.
bool digitosNovoProduto(const std::string& s) {
  // Ten is the length of 2147483647, and the limit also keeps std::stoll below from overflowing.
  if (s.empty() || s.size() > 10) return false;
  // The unsigned type matters: std::isdigit is undefined for negative values, which the bytes of
  // an accented letter can be in a plain char.
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  // The comparison is made in 64 bits. "2147483648" passes the length and digit tests and is
  // refused only here.
  return std::stoll(s) <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Has to run before the other steps, because it replaces the whole row and clears the typed code.
void TControllerNovoProduto::Preparar(const TNovoProdutoEntrada& e) {
  produto = TProduto();
  cdproduto.clear();
  TProduto& p = produto;
  p.cdempresa = empresaNovoProduto();
  p.vlcusto = p.vlvenda = core::Currency();
  p.psliquido = p.psbruto = 1;
  p.nusticms = "90";
  p.borecuperaicms = p.borecuperaipi = p.borecuperapis = p.borecuperacofins = "N";
  p.boicms = p.boipi = p.bopis = p.bocofins = p.bocombustivel = p.bogerarlivroproducao = "N";
  // Every flag starts "N"; the named ones follow.
  for (const persistence::Column* c : TProduto::Meta().columns())
    if (c->name().rfind("bo", 0) == 0 && c->kind() == persistence::ColumnKind::String) c->set(p, std::string("N"));
  // These "S" values must follow the loop, which would set them back to "N".
  p.boativar = "S";
  for (std::string* f : {&p.bosaida, &p.boentrada, &p.borequisicao, &p.bopedido, &p.boordcompra, &p.boorcamento,
                         &p.bopedidomaterial, &p.boordserv, &p.bomovto})
    *f = "S";
  // Upper-cased with the same function existeNomeProduto applies to a name checked without a code,
  // so both sides compare in one form.
  p.nmproduto = core::upperLatin(e.nmproduto);
  if (!e.nuclfiscal.empty()) p.nuclfiscal = e.nuclfiscal;
  ncmTravado = !e.nuclfiscal.empty();
  // A unit of 0 counts as none, so a name that finds no unit is not refused here but by Salvar's
  // required-field check.
  if (!e.nmunidade.empty())
    p.cdunidade = static_cast<std::int32_t>(
        TGetSQL::getInt("select first 1 cdunidade from unidade where cdempresa=:e and nmunidade=:n",
                        {{"e", empresaNovoProduto()}, {"n", e.nmunidade}}));
  if (!e.cdorigem.empty()) p.cdorigem = e.cdorigem;
  if (!e.nucest.empty()) p.nucest = e.nucest;
  if (!e.cean.empty()) p.cean = e.cean;
  if (!e.ceantrib.empty()) p.ceantrib = e.ceantrib;
  // The caller's situation is only looked up, not copied. One whose sticms row has boicmssubtrib
  // "S" puts "60" in the row; with another answer the default "90" stays.
  if (!e.nusticms.empty() &&
      TGetSQL::getStr("select boicmssubtrib from sticms where nusticms=:n", {{"n", e.nusticms}}) == "S")
    p.nusticms = "60";
}

// cdgrupo and nunivel move together. Both are cleared for an empty level and before either refusal
// is raised, so a rejected group cannot remain in the row and pass Salvar's required-field check.
void TControllerNovoProduto::GrupoSaiu(const std::string& nunivel) {
  TProduto& p = produto;
  if (nunivel.empty()) {
    p.cdgrupo = 0;
    p.nunivel.clear();
    return;
  }
  const std::int64_t cd = TGetSQL::getInt("select first 1 cdgrupo from grupo where cdempresa=:e and nunivel=:n",
                                          {{"e", empresaNovoProduto()}, {"n", nunivel}});
  if (cd == 0) {
    p.cdgrupo = 0;
    p.nunivel.clear();
    throw core::ValidationError("Código " + nunivel + " inexistente na tabela Grupo", "nunivel");
  }
  p.cdgrupo = static_cast<std::int32_t>(cd);
  if (!TProduto::podeAdicionarProdutoGrupo(p.cdgrupo)) {
    p.cdgrupo = 0;
    p.nunivel.clear();
    throw core::ValidationError("Este grupo não permite adicionar produto(s) nele.", "nunivel");
  }
  p.nunivel = nunivel;
  TGrupo g;
  // When the group's record cannot be read, the group stays chosen and no defaults are copied.
  if (!g.Select(empresaNovoProduto(), p.cdgrupo)) return;
  // An empty text or a zero in the group means it has no default, and the row keeps its own value.
  // With unit 7 in the row, a group unit of 0 leaves 7 and a group unit of 3 replaces it.
  auto texto = [](std::string& destino, const std::string& v) {
    if (!v.empty()) destino = v;
  };
  auto numero = [](std::int32_t& destino, std::int32_t v) {
    if (v != 0) destino = v;
  };
  texto(p.nustpis, g.nustpis);
  texto(p.nustcofins, g.nustcofins);
  texto(p.cdbccalculocredito, g.cdbccalculocredito);
  // This may change the product type, but the type's effects on item type and weights come only
  // from a call to TipoEscolhido.
  numero(p.cdtpproduto, g.cdtpproduto);
  texto(p.nuclfiscal, g.nuclfiscal);
  texto(p.nucest, g.nucest);
  texto(p.cdorigem, g.cdorigem);
  texto(p.nusticms, g.nusticms);
  texto(p.cdtpitem, g.cdtpitem);
  numero(p.cdunidade, g.cdunidade);
  numero(p.cdmaterial, g.cdmaterial);
  numero(p.cdforma, g.cdforma);
  numero(p.cdtpcomissaoproduto, g.cdtpcomissaoproduto);
  numero(p.cdnorma, g.cdnorma);
  if (g.prdescontomaximo > 0) p.prdescontomaximo = g.prdescontomaximo;
  // From here on the group's values are copied without a test, so a rate of 0 or a flag "N" in the
  // group does replace what the row held.
  p.alipi = g.alipi;
  p.alicms = g.alicms;
  p.alicmsred = g.alicmsred;
  p.alpis = g.alpis;
  p.alcofins = g.alcofins;
  p.borecuperaicms = g.borecuperaicms;
  p.borecuperaipi = g.borecuperaipi;
  p.borecuperapis = g.borecuperapis;
  p.borecuperacofins = g.borecuperacofins;
  p.boipi = g.boipi;
  p.boicms = g.boicms;
  p.bopis = g.bopis;
  p.bocofins = g.bocofins;
  p.bogerarlivroproducao = g.bogerarlivroproducao;
  p.bocomissao = g.bocomissao;
  p.prcomissao = g.prcomissao;
}

namespace {
// A column name cannot be a bound value, so coluna is joined into the SQL text; the callers pass
// literals. Company and type are bound.
std::string flagTipoNovoProduto(std::int32_t cdtpproduto, const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from tpproduto where cdempresa=:e and cdtpproduto=:t",
                         {{"e", empresaNovoProduto()}, {"t", cdtpproduto}});
}
}  // namespace

bool TControllerNovoProduto::Servico() const { return flagTipoNovoProduto(produto.cdtpproduto, "boservico") == "S"; }

TTPProduto TControllerNovoProduto::Tipo() const {
  TTPProduto t;
  if (produto.cdtpproduto != 0) t.Select(empresaNovoProduto(), produto.cdtpproduto);
  return t;
}

// With regime 4, goods of a type with botributacao "S" show ICMS, IPI, PIS/COFINS, their recovery
// and the credit base. With regime 1 or 2 all of these and the captions are hidden. Without a
// session the regime is 0, which is neither of those cases.
TVisibilidadeNovoProduto TControllerNovoProduto::Visibilidade() const {
  const app::TSessao* s = app::TSessao::instance();
  const std::int32_t regime = s ? s->empresa.cdtpregime : 0;
  const bool simples = regime == 1 || regime == 2;
  const TTPProduto t = Tipo();
  const bool servico = t.boservico == "S", tributacao = t.botributacao == "S";
  TVisibilidadeNovoProduto v;
  v.icms = v.recuperaicms = !servico && !simples;
  v.ipi = v.recuperaipi = !servico && tributacao && !simples;
  v.piscofins = tributacao && !simples;
  v.recuperapiscofins = v.bccredito = v.piscofins && regime == 4;
  v.captions = !simples;
  v.ncm = !servico;
  v.peso = t.boestoque == "S";
  v.dimensional = t.bodimensional == "S";
  // Tests the session pointer first, so without a session each usage box that depends on the
  // company is hidden.
  auto empresa = [s](std::string masterdata::TEmpresa::*campo) { return s && s->empresa.*campo == "S"; };
  // boentrada shows whatever the company says. borequisicao follows the company's bomovto flag,
  // but without the service condition: for a service the movement box hides while the requisition
  // box may still show.
  v.usar = {{"bosaida", empresa(&masterdata::TEmpresa::bosaida)},
            {"bopedido", empresa(&masterdata::TEmpresa::bopedido)},
            {"boentrada", true},
            {"boordcompra", empresa(&masterdata::TEmpresa::boordcompra)},
            {"boordserv", empresa(&masterdata::TEmpresa::boordserv)},
            {"bopedidomaterial", empresa(&masterdata::TEmpresa::bopedidomaterial)},
            {"boorcamento", empresa(&masterdata::TEmpresa::boorcamento)},
            {"bomovto", empresa(&masterdata::TEmpresa::bomovto) && !servico},
            {"borequisicao", empresa(&masterdata::TEmpresa::bomovto)}};
  return v;
}

// Each rule acts only on a flag of "S"; otherwise the row's value stands. A type of 0 means none
// is chosen and changes nothing.
void TControllerNovoProduto::TipoEscolhido() {
  TProduto& p = produto;
  if (p.cdtpproduto == 0) return;
  if (Servico()) p.cdtpitem = "09";
  if (flagTipoNovoProduto(p.cdtpproduto, "bopsbrutozerado") == "S") p.psbruto = 0;
  if (flagTipoNovoProduto(p.cdtpproduto, "bopsliquidozerado") == "S") p.psliquido = 0;
}

// The empty code passed on makes existeNomeProduto count inactive products too and exclude none,
// as the new row has no code yet. An empty name passes here and is refused by Salvar's
// required-field check.
void TControllerNovoProduto::ChecarNome() const {
  if (flagEmpresaNovoProduto(&masterdata::TEmpresa::boprodutonmrepetido) == "S") return;
  if (produto.nmproduto.empty()) return;
  if (TControllerProduto::existeNomeProduto(produto.nmproduto, {}))
    throw core::ValidationError("Produto " + produto.nmproduto + " já existe no cadastro.\rAltere o nome para poder continuar.",
                                "nmproduto");
}

void TControllerNovoProduto::NomeSaiu() const { ChecarNome(); }

// An empty code is valid, as Salvar then chooses one. The digit test must come before std::stoll,
// which throws on text that is not a number.
void TControllerNovoProduto::CodigoSaiu() const {
  if (cdproduto.empty()) return;
  if (!digitosNovoProduto(cdproduto)) throw core::ValidationError("Código do produto inválido.", "cdproduto");
  if (TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:c",
                      {{"e", empresaNovoProduto()}, {"c", std::stoll(cdproduto)}}) > 0)
    throw core::ValidationError("Código do produto já existe.", "cdproduto");
}

void TControllerNovoProduto::ChecarObrigatorio(bool vazio, const std::string& nome, const std::string& campo) const {
  if (vazio) throw core::ValidationError(nome + " é um campo obrigatório.", campo);
}

// A factory code is unique among the company's products when the company says
// so ("S"), as in the full product form.
void TControllerNovoProduto::ChecarCodigoFornecedor() const {
  if (flagEmpresaNovoProduto(&masterdata::TEmpresa::boprodutocodfornecedorunico) != "S") return;
  // Products without a factory code do not count as duplicates of each other.
  if (produto.cdcodfornecedor.empty()) return;
  const std::int64_t outro =
      TGetSQL::getInt("select first 1 cdproduto from produto where cdempresa=:e and cdcodfornecedor=:c",
                      {{"e", empresaNovoProduto()}, {"c", produto.cdcodfornecedor}});
  if (outro != 0)
    throw core::ValidationError("Código do fornecedor duplicado com o produto " + std::to_string(outro) +
                                    ".\rDigite outro código de fornecedor para continuar.",
                                "cdcodfornecedor");
}

// The first failing check ends the save, so their order decides which message is seen. The
// database is written only at the end, but the row in memory may already carry the service values
// when a later check refuses.
std::int32_t TControllerNovoProduto::Salvar() {
  TProduto& p = produto;
  ChecarNome();
  ChecarObrigatorio(core::trimBlanks(p.nmproduto).empty(), "nome do produto", "nmproduto");
  ChecarObrigatorio(p.nunivel.empty() || p.cdgrupo == 0, "código do grupo", "nunivel");
  ChecarObrigatorio(p.cdtpitem.empty(), "tipo de ítem", "cdtpitem");
  ChecarObrigatorio(p.cdtpproduto == 0, "tipo", "cdtpproduto");
  ChecarObrigatorio(p.cdorigem.empty(), "origem", "cdorigem");
  if (p.nuclfiscal.empty() && listasProdutos().tpitem.bonuclfiscal(p.cdtpitem)) {
    const std::string nm = TGetSQL::getStr("select nmtpitem from tpitem where cdtpitem=:c", {{"c", p.cdtpitem}});
    throw core::ValidationError("NCM é um campo obrigatório quando o tipo de item for \"" + nm + "\".", "nuclfiscal");
  }
  if (p.nuclfiscal == "000000000")
    throw core::ValidationError("Conteúdo " + p.nuclfiscal + " não é permitido no NCM.", "nuclfiscal");
  // "00" is exempt from the eight-character rule and is judged by the next test. With item type
  // "01", "1234567" fails here, while "00" passes here and fails there.
  if (!p.nuclfiscal.empty() && p.nuclfiscal != "00" && core::utf8Length(p.nuclfiscal) != 8)
    throw core::ValidationError("NCM deve ter 8 caracteres.", "nuclfiscal");
  if (p.nuclfiscal == "00" && p.cdtpitem != "09")
    throw core::ValidationError("NCM 00 só pode ser usado se o tipo de item for 09 - Serviço.", "nuclfiscal");
  ChecarObrigatorio(p.cdunidade == 0, "unidade", "cdunidade");
  ChecarCodigoFornecedor();
  // Item types that may be saved without a tax situation: with an empty nusticms, "01" passes and
  // "00" is refused.
  static const char* const semSituacao[] = {"01", "04", "07", "08", "09", "99"};
  bool dispensa = false;
  for (const char* t : semSituacao) dispensa = dispensa || p.cdtpitem == t;
  ChecarObrigatorio(p.nusticms.empty() && !dispensa, "situação tributária", "nusticms");
  ChecarNome();
  // The level is read again by cdgrupo, so the stored nunivel is the one the group has now, not
  // the one typed.
  p.nunivel = TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:g",
                              {{"e", empresaNovoProduto()}, {"g", p.cdgrupo}});
  // Runs after the NCM checks, so a service entered with NCM "00" passes them and is stored
  // without an NCM.
  if (Servico()) {
    p.nusticms = "90";
    p.nuclfiscal.clear();
    p.nucest.clear();
    p.alicms = p.alicmsred = p.alipi = 0;
    p.bocombustivel = p.borecuperaicms = p.borecuperaipi = p.bogerarlivroproducao = p.bomovto = "N";
    // A service is sold by the unit listed as "UN".
    const std::int64_t un = TGetSQL::getInt("select first 1 cdunidade from unidade where cdempresa=:e and nmunidade='UN'",
                                            {{"e", empresaNovoProduto()}});
    // When the company has no unit "UN", the unit already chosen stays.
    if (un != 0) p.cdunidade = static_cast<std::int32_t>(un);
  }
  // For a service this check sees the rewritten row, with situation "90" and neither NCM nor CEST.
  TModelProduto::CheckCestPreenchidoSubstituicaoTributaria(p);
  if (flagTipoNovoProduto(p.cdtpproduto, "boestoque") != "S" && p.cdtpitem == "04")
    throw core::ValidationError("Produto acabado tem que ser de um tipo de produto que controla estoque.", "cdtpitem");
  // before the row is stored
  if (!p.cdalternativo.empty()) {
    // No company flag switches this check off, unlike the one on the factory code.
    const std::int64_t outro =
        TGetSQL::getInt("select first 1 cdproduto from produto where cdempresa=:e and cdalternativo=:c",
                        {{"e", empresaNovoProduto()}, {"c", p.cdalternativo}});
    if (outro != 0)
      throw core::ValidationError("Código alternativo duplicado com o produto " + std::to_string(outro) +
                                      ".\rDigite outro código alternativo para continuar.",
                                  "cdalternativo");
  }
  // Must precede the conversion below: it ensures that the text is digits only and fits 32 bits,
  // and that the code is free.
  CodigoSaiu();
  if (!cdproduto.empty()) {
    p.cdproduto = static_cast<std::int32_t>(std::stoll(cdproduto));
  } else {
    // The group is asked for a code first; 0 means it gives none, and the general product sequence
    // is used.
    p.cdproduto = TModelGrupo::nucdproduto(p.cdgrupo);
    if (p.cdproduto == 0) p.cdproduto = persistence::TGerar::GerarCodigo("produto");
  }
  p.Insert();
  return p.cdproduto;
}

}  // namespace orvane::stock
