// The product form's save road: the checks and changes of "Salvar" in their
// order, the steps before the row is stored, and the checks of fields while
// they are edited.
#include <cctype>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/model/lp1a.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/widgets/formsurface.h"
#include "stock/products/controller/frm_produto.h"
#include "stock/products/controller/frm_produto_impl.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::stock {

using namespace frmproduto;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

// Pads day and month to two digits: day 5 of month 3 starts as 05/03.
std::string dataBr(core::Date d) {
  const auto c = d.civil();
  auto dois = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return dois(c.day) + "/" + dois(c.month) + "/" + std::to_string(c.year);
}

// The loop takes unsigned char because std::isdigit is undefined for negative values, which
// accented bytes can be in a plain char.
bool temDigito(const std::string& s) {
  for (unsigned char c : s)
    if (std::isdigit(c)) return true;
  return false;
}

// coluna goes straight into the SQL text, so it must be a column name fixed in the code; the item
// type is bound as a parameter.
std::string tpitemTexto(const std::string& cdtpitem, const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from tpitem where cdtpitem=:c", {{"c", cdtpitem}});
}

}  // namespace

// The steps of the road, each a function of the form's rules.
struct PassosProduto {
  using C = TControllerFrmProduto;

  static std::string codigo(C& c) { return c.texto("cdproduto"); }

  // ---- "Salvar"
  static void nomeRepetido(C& c) {
    // A company with this setting on "S" accepts products of the same name.
    if (empresa().boprodutonmrepetido == "S") return;
    const std::string nm = c.texto("nmproduto");
    // An empty name is skipped here and left to the step nome, which has its own message for it.
    if (!nm.empty() && TControllerProduto::existeNomeProduto(nm, codigo(c)))
      c.recusar("nmproduto", "Produto " + nm + " já existe no cadastro.\rAltere o nome para poder continuar.");
  }
  static void nome(C& c) {
    if (core::trimBlanks(c.texto("nmproduto")).empty()) c.recusar("nmproduto", "nome é um campo obrigatório.");
  }
  static void ipi(C& c) { c.RegraImposto(4); }
  static void desativar(C& c) {
    // A value other than "S", an empty one included, counts as inactive. The stock must be exactly
    // zero: a negative quantity blocks it as well.
    if (c.texto("boativar") != "S" && c.numero("qtestoque") != 0)
      c.recusar("boativar",
                "Para desativar um produto é necessário que a quantidade em estoque esteja zerada.\rAltere a "
                "quantidade em estoque para desativar o produto.");
  }
  // Rule 1 comes first, so a missing recovery flag for situation 50 is reported before a missing
  // rate.
  static void pisCofins(C& c) {
    c.RegraImposto(1);
    c.RegraImposto(2);
    c.RegraImposto(3);
  }
  static void ncmTipoItem(C& c) {
    const std::string ncm = c.texto("nuclfiscal"), item = c.texto("cdtpitem");
    // The item type's own record says whether the NCM is required; with no item type there is
    // nothing to ask.
    if (!item.empty() && ncm.empty() && tpitemTexto(item, "bonuclfiscal") == "S")
      c.recusar("nuclfiscal", "NCM é um campo obrigatório quando o tipo de item for \"" + item + "\".");
    // "00" is the one value let through with another length; ncmTela then restricts it to item
    // type 09. The length is counted in characters, not bytes.
    if (!ncm.empty() && ncm != "00" && core::utf8Length(ncm) != 8) c.recusar("nuclfiscal", "NCM deve ter 8 caracteres.");
  }
  static void ncmNoves(C& c) {
    const std::string ncm = c.texto("nuclfiscal");
    if (ncm == "99999999") c.recusar("nuclfiscal", "Conteúdo " + ncm + " não é permitido no NCM.");
  }
  static void ncmTela(C& c) {
    const std::string item = c.texto("cdtpitem"), ncm = c.texto("nuclfiscal");
    if (item.empty()) c.recusarCadastro("cdtpitem", "Tipo de item é um campo obrigatório.", "tpitem");
    // ncmTipoItem lets "00" pass its length check, so its use is limited here.
    if (ncm == "00" && item != "09")
      c.recusar("nuclfiscal", "NCM 00 só pode ser usado se o tipo de item for 09 - Serviço.");
    if (ncm == "12345678") c.recusar("nuclfiscal", "NCM " + ncm + " inválido");
  }
  static void unidade(C& c) {
    if (nulo(c.qry_, "cdunidade")) c.recusarCadastro("cdunidade", "unidade é um campo obrigatório.", "unidade");
  }
  static void unidade2(C& c) {
    // A missing unit is not this step's concern: unidade asks for the first, and
    // unidade2Obrigatoria for the second where the type needs it.
    if (nulo(c.qry_, "cdunidade") || nulo(c.qry_, "cdunidade2")) return;
    if (inteiro(c.qry_, "cdunidade") != inteiro(c.qry_, "cdunidade2")) return;
    // The message goes to the second unit's box when the person can see it, otherwise to the first
    // unit's.
    const bool visivel = c.tela_.has("cdunidade2") && c.tela_.isVisible("cdunidade2");
    c.recusar(visivel ? "cdunidade2" : "cdunidade", "Unidade 2 não pode ser igual a unidade 1.");
  }
  static void ean(C& c) {
    // Both barcode fields are optional and follow the same lengths: an empty one passes, one of 10
    // characters is refused.
    for (const char* campo : {"cean", "ceantrib"}) {
      const std::string e = c.texto(campo);
      const std::size_t n = core::utf8Length(e);
      if (!e.empty() && n != 8 && n != 12 && n != 13 && n != 14)
        c.recusar(campo, "Permitido somente a quantidade de 8, 12, 13 ou 14 caracteres.");
    }
  }
  static void divisao(C& c) {
    if (c.texto("bodividir") != "S") return;
    // Null is tested first because numero is compared with 0 next, and the two cases have
    // different messages.
    if (nulo(c.qry_, "prunidade")) c.recusar("prunidade", "% da divisão é um campo obrigatório.");
    if (c.numero("prunidade") == 0) c.recusar("prunidade", "% da divisão tem que ser diferente de zero.");
  }
  static void multiplo(C& c) {
    // Zero is accepted; just values below it are refused.
    if (c.numero("qtmultiplo") < 0) c.recusar("qtmultiplo", "Quantidade de Múltiplo não pode ser negativo.");
  }
  static void descricaoNfe(C& c) {
    // The description replaces the product's name on the invoice when the flag is on, so one made
    // of blanks counts as missing.
    if (c.texto("bodescricaonfe") == "S" && core::trimBlanks(c.texto("dsproduto")).empty())
      c.recusar("dsproduto",
                "Quando está ativado o campo\r\"Considerar a descrição no lugar do nome do produto na nfe\"\rA "
                "descrição é obrigatório.");
  }
  // Refuses an item type that keeps stock on a product type that does not; the opposite
  // combination passes.
  static void tipoItemEstoque(C& c) {
    // The test below reads tipo_, which has to match the type now in the row.
    c.tipo_.SeCodigoDiferenteSelect(static_cast<std::int32_t>(inteiro(c.qry_, "cdtpproduto")));
    const std::string item = c.texto("cdtpitem");
    if (item.empty() || c.tipo_.boestoque == "S") return;
    if (tpitemTexto(item, "boestoque") != "S") return;
    const std::string texto = tpitemTexto(item, "nmtpitem") + " tem que ser de um tipo de produto que controla estoque.";
    // No product type keeps stock yet: the one to make goes into the type.
    if (ui::semCadastro("tpproduto", "boestoque='S'")) {
      // The page callback may be unset, hence the test before calling it.
      if (c.telaProduto_.pagina) c.telaProduto_.pagina("Cadastro");
      // Thrown with the table and the field, and not sent through recusar, so whoever catches it
      // can tell a setting still to be made from a wrong value.
      throw core::MissingSetting(texto + "\rNenhum tipo de produto cadastrado controla estoque.", "tpproduto",
                                 "cdtpproduto");
    }
    c.recusar("cdtpitem", texto);
  }
  static void tipoItemMudou(C& c) {
    // The item type in espelho_ serves as the old value. The steps that copy the row into espelho_
    // (cest, pesos, nomeAutomatico) leave cdtpitem out; copying it before this point would make
    // every change look like none.
    const std::string antes = c.espelho_.cdtpitem, agora = c.texto("cdtpitem");
    // What matters is moving into or out of 09: a change from 01 to 04 passes, one from 01 to 09
    // or back goes on to the search for movements.
    if (antes.empty() || antes == agora || (antes != "09" && agora != "09")) return;
    const std::int64_t cd = inteiro(c.qry_, "cdproduto");
    // One row in incoming items, outgoing items or movements is enough to refuse the change.
    for (const char* t : {"itentrada", "itsaida", "itmovto"})
      if (XRegistro::InteiroExiste(t, "cdproduto", cd))
        c.recusar("cdtpitem", "Não é possível alterar o tipo de item porque já existe movimentação para o produto.");
  }
  static void cest(C& c) {
    // The check works on the model object and not on the dataset, so the three fields it is given
    // must first be brought up to date.
    c.espelho_.nuclfiscal = c.texto("nuclfiscal");
    c.espelho_.nusticms = c.texto("nusticms");
    c.espelho_.nucest = c.texto("nucest");
    TModelProduto::CheckCestPreenchidoSubstituicaoTributaria(c.espelho_);
  }
  static void servico(C& c) {
    if (!c.servico()) return;
    // A service takes fixed values whatever was typed. The filled situation also satisfies rule 6
    // later, before the row is stored.
    c.qry_.field("nusticms").setString("90");
    for (const char* f : {"nuclfiscal", "nucest", "alicms", "alicmsred", "alipi"}) c.limpar(f);
    for (const char* f : {"bocombustivel", "borecuperaicms", "borecuperaipi", "bogerarlivroproducao", "bomovto"})
      c.qry_.field(f).setString("N");
    c.qry_.field("cdtpitem").setString("09");
  }
  static void semEstoque(C& c) {
    // Relies on tipo_ having been loaded by Salvar before the steps began.
    if (c.tipo_.boestoque != "S") c.limpar("dtestoque");
  }
  static void tpCliente(C& c) {
    if (c.tpcliente_.active()) c.tpcliente_.checkBrowseMode();
  }
  // Keeps the unit if it is called UN or is marked for services, otherwise switches to the
  // company's UN.
  static void unidadeServico(C& c) {
    if (!c.servico()) return;
    const std::int64_t un = inteiro(c.qry_, "cdunidade");
    const std::int64_t e = session().cdempresa();
    if (TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", e}, {"u", un}}) ==
        "UN")
      return;
    if (un != 0 &&
        TGetSQL::getStr("select boservico from unidade where cdempresa=:e and cdunidade=:u", {{"e", e}, {"u", un}}) ==
            "S")
      return;
    const std::int64_t cd =
        TGetSQL::getInt("select first 1 cdunidade from unidade where cdempresa=:e and nmunidade='UN'", {{"e", e}});
    // When the company has no unit called UN, the chosen one stays.
    if (cd != 0) c.qry_.field("cdunidade").setInteger(static_cast<std::int32_t>(cd));
  }

  // ---- before the row is stored
  static void grupo(C& c) {
    // The level number is what counts, and the code is derived from it again. An empty or unknown
    // level clears cdgrupo, which obrigatorios then reports as a missing group.
    const std::string nu = c.texto("nunivel");
    if (nu.empty()) c.limpar("cdgrupo");
    else if (const std::int64_t g = codigoDoNivel("grupo", nu); g != 0) c.qry_.field("cdgrupo").setInteger(static_cast<std::int32_t>(g));
    else c.limpar("cdgrupo");
  }
  static void sticms(C& c) {
    // Has to run before rule 6, which tests with empty(): a situation of two spaces would pass
    // there as filled.
    if (!nulo(c.qry_, "nusticms") && core::trimBlanks(c.texto("nusticms")).empty()) c.limpar("nusticms");
  }
  static void obrigatorios(C& c) {
    if (nulo(c.qry_, "cdtpproduto")) c.recusarCadastro("cdtpproduto", "tipo é um campo obrigatório.", "tpproduto");
    // The code is what is tested, but the refusal names nunivel, because the group is entered by
    // its level number.
    if (nulo(c.qry_, "cdgrupo")) c.recusarCadastro("nunivel", "grupo é um campo obrigatório.", "grupo", "boproduto='S'");
    if (c.texto("cdtpitem").empty())
      c.recusarCadastro("cdtpitem", "código do tipo de ítem é um campo obrigatório.", "tpitem");
  }
  static void sticmsTipoItem(C& c) { c.RegraImposto(6); }
  static void origem(C& c) {
    if (c.texto("cdorigem").empty()) c.recusar("cdorigem", "origem é um campo obrigatório.");
  }
  // Finds another product of the same company with the same value in coluna, and gives its code or
  // an empty text. The product's own code is excluded, so saving it again does not clash with
  // itself; the ordering makes the message name the lowest code. coluna becomes part of the SQL
  // text and must be a name fixed in the code.
  static std::string outro(C& c, const char* coluna) {
    return TGetSQL::getStr("select first 1 cdproduto from produto where cdempresa=:e and " + std::string(coluna) +
                               "=:v and cdproduto<>:c order by cdproduto",
                           {{"e", session().cdempresa()}, {"v", c.texto(coluna)}, {"c", inteiro(c.qry_, "cdproduto")}});
  }
  static void codFornecedor(C& c) {
    // The supplier's code must be unique just where the company asks for it. The alternative code,
    // in the next step, is checked without such a setting.
    if (empresa().boprodutocodfornecedorunico != "S" || c.texto("cdcodfornecedor").empty()) return;
    if (const std::string o = outro(c, "cdcodfornecedor"); !o.empty())
      c.recusar("cdcodfornecedor", "Código do fornecedor duplicado com o produto " + o +
                                       ".\rDigite outro código de fornecedor para continuar.");
  }
  static void alternativo(C& c) {
    if (c.texto("cdalternativo").empty()) return;
    if (const std::string o = outro(c, "cdalternativo"); !o.empty())
      c.recusar("cdalternativo", "Código alternativo duplicado com o produto " + o +
                                     ".\rDigite outro código alternativo para continuar.");
  }
  // Many products share one producer: the CNPJ is checked for its digits only.
  static void cnpjIpi(C& c) {
    const std::string cnpj = c.texto("nucnpj");
    // A mask without digits counts as no CNPJ, the same reading rule 4 uses.
    if (!temDigito(cnpj)) return;
    if (const std::string erro = masterdata::ValidarCNPJ(cnpj); !erro.empty())
      c.recusar("nucnpj", erro, "Situação Tributária");
  }
  // Clears what the product type does not use, so that values entered under an earlier type are
  // not stored with the new one.
  static void colunasDoTipo(C& c) {
    const TTPProduto& t = c.tipo_;
    if (t.bocaracteristicas != "S") {
      c.limpar("cdtamanho");
      c.limpar("cdcor");
    }
    if (t.bodiasgarantia != "S") c.limpar("nudiasgarantia");
    if (t.bofornecedorexclusivo != "S") c.limpar("cdfornecedor");
    // The location stays if either setting of the type calls for it.
    if (t.bolocalizacao != "S" && t.boimovel != "S") c.limpar("dslocalizacao");
    for (const char* f : {"qtestoque", "qtestmin", "qtestmax", "qtestprev"}) {
      // Types that keep stock get 0 in place of null and keep quantities already there; for the
      // others the four columns become null.
      if (t.boestoque != "S") c.limpar(f);
      else if (nulo(c.qry_, f)) c.qry_.field(f).setDouble(0);
    }
  }
  static void situacaoExiste(C& c) { c.RegraImposto(5); }
  // The counterpart of semUnidade2: the type either requires the second unit or has it cleared.
  static void unidade2Obrigatoria(C& c) {
    if (c.tipo_.bounidade2 == "S" && nulo(c.qry_, "cdunidade2"))
      c.recusar("cdunidade2", "Unidade 2 é um campo obrigatório.");
  }
  static void vazios(C& c) { c.RegraImposto(7); }
  static void contas(C& c) {
    // For the four accounts the level number is the source and the code follows it. An empty or
    // unknown level clears the code, so an old code cannot remain under a changed number.
    for (auto [nu, cd, tabela] : {std::tuple{"nuplconta", "cdplconta", "plconta"},
                                  std::tuple{"nuplcontasaida", "cdplcontasaida", "plconta"},
                                  std::tuple{"nucntcusto", "cdcntcusto", "cntcusto"},
                                  std::tuple{"nucntcustosaida", "cdcntcustosaida", "cntcusto"}}) {
      const std::int64_t codigo = codigoDoNivel(tabela, c.texto(nu));
      if (codigo == 0) c.limpar(cd);
      else c.qry_.field(cd).setInteger(static_cast<std::int32_t>(codigo));
    }
  }
  static void aliquotas(C& c) {
    // Rule 7 comes first because rules 8 and 9 read the situations as plain text; a blank one
    // turned to null is then seen as missing.
    c.RegraImposto(7);
    c.RegraImposto(8);
    c.RegraImposto(9);
  }
  static void semUnidade2(C& c) {
    if (c.tipo_.bounidade2 == "S") return;
    c.limpar("cdunidade2");
    // The second quantity goes with its unit, as it would mean nothing without one.
    c.limpar("qtestoque2");
  }
  static void servicoSticms(C& c) {
    // Set again after the tax rules, so that a service is stored with 90 whatever the steps before
    // it left in the field.
    if (c.servico()) c.qry_.field("nusticms").setString("90");
  }
  static void nomeSemQuebra(C& c) {
    std::string nm = c.texto("nmproduto");
    std::string sem;
    // Drops carriage returns and nothing else; a line feed stays in the name.
    for (char ch : nm)
      if (ch != '\r') sem += ch;
    // Written just when something was removed, so a clean name does not touch the row.
    if (sem != nm) c.qry_.field("nmproduto").setString(sem);
  }
  static void auditoria(C& c) { ui::TRegistro::set_update(c.qry_); }
  // Copies the row's measures and parts into espelho_, lets the model compute the weights there
  // and brings the result back to the row.
  static void pesos(C& c) {
    TProduto& p = c.espelho_;
    p.dstag1 = c.texto("dstag1");
    p.cdmaterial = static_cast<std::int32_t>(inteiro(c.qry_, "cdmaterial"));
    p.cdnorma = static_cast<std::int32_t>(inteiro(c.qry_, "cdnorma"));
    p.cdforma = static_cast<std::int32_t>(inteiro(c.qry_, "cdforma"));
    // The parts are emptied first, so a material, norm or shape removed from the product does not
    // leave its old data in the calculation.
    p.material = TMaterial();
    p.norma = TNorma();
    p.forma = TForma();
    if (p.cdmaterial != 0) p.material.Select(session().cdempresa(), p.cdmaterial);
    if (p.cdnorma != 0) p.norma.Select(session().cdempresa(), p.cdnorma);
    // The shape is read by its code alone, unlike the material and the norm, which also take the
    // company. The cast to 64 bits selects that form of the call.
    if (p.cdforma != 0) p.forma.Select(std::int64_t{p.cdforma});
    p.cdproduto = static_cast<std::int32_t>(inteiro(c.qry_, "cdproduto"));
    p.qtespessura = c.numero("qtespessura");
    p.qtlargura = c.numero("qtlargura");
    p.qtcomprimento = c.numero("qtcomprimento");
    p.psliquido = c.numero("psliquido");
    p.psbruto = c.numero("psbruto");
    if (!nulo(c.qry_, "cdunidade")) p.cdunidade = static_cast<std::int32_t>(inteiro(c.qry_, "cdunidade"));
    p.calcularPesoChapa();
    // The weights are written back just when the calculation changed them.
    if (p.psliquido != c.numero("psliquido")) c.qry_.field("psliquido").setDouble(p.psliquido);
    if (p.psbruto != c.numero("psbruto")) c.qry_.field("psbruto").setDouble(p.psbruto);
  }
  static void nomeAutomatico(C& c) {
    // Runs after pesos, so espelho_ already has this row's measures and parts when the name is
    // made.
    if (c.tipo_.bogerarnomeautomatico != "S") return;
    TProduto& p = c.espelho_;
    p.cdalternativo = c.texto("cdalternativo");
    p.nmproduto = c.texto("nmproduto");
    p.dsproduto = c.texto("dsproduto");
    p.cdtpproduto = static_cast<std::int32_t>(inteiro(c.qry_, "cdtpproduto"));
    p.GerarNomeAutomaticamente(false);
    // The model may change all three texts, so all three return to the row.
    c.qry_.field("cdalternativo").setString(p.cdalternativo);
    c.qry_.field("nmproduto").setString(p.nmproduto);
    c.qry_.field("dsproduto").setString(p.dsproduto);
  }
};

// The order is part of the rules: the first step that throws ends the walk, so it decides which
// message the person sees. The steps that write to the row, from serviço on, stand after the
// checks, and the unit of a service is settled last.
const std::vector<TControllerFrmProduto::Passo>& TControllerFrmProduto::PassosSalvar() {
  using P = PassosProduto;
  // Built once, on the first call, and shared by all forms. The steps hold no state of their own;
  // they work on the controller they are given.
  static const std::vector<Passo> p = {
      {"nome repetido", &P::nomeRepetido},       {"nome", &P::nome},
      {"regra 4", &P::ipi},                      {"desativar", &P::desativar},
      {"regras 1 a 3", &P::pisCofins},           {"ncm do tipo de item", &P::ncmTipoItem},
      {"ncm 99999999", &P::ncmNoves},            {"tipo de item e ncm", &P::ncmTela},
      {"unidade", &P::unidade},                  {"unidade 2", &P::unidade2},
      {"ean", &P::ean},                          {"divisão", &P::divisao},
      {"múltiplo", &P::multiplo},                {"descrição na nfe", &P::descricaoNfe},
      {"tipo de item e estoque", &P::tipoItemEstoque}, {"troca do tipo de item", &P::tipoItemMudou},
      {"cest", &P::cest},                        {"serviço", &P::servico},
      {"sem estoque", &P::semEstoque},           {"preços por tipo de cliente", &P::tpCliente},
      {"unidade de serviço", &P::unidadeServico},
  };
  return p;
}

// Several steps depend on earlier ones: grupo fills the code obrigatórios asks for, the blank ICMS
// situation is cleared before rule 6, rule 7 precedes 8 and 9, and pesos fills the object nome
// automático uses. Keep these pairs in order when adding a step.
const std::vector<TControllerFrmProduto::Passo>& TControllerFrmProduto::PassosAntesGravar() {
  using P = PassosProduto;
  static const std::vector<Passo> p = {
      {"grupo", &P::grupo},                      {"situação icms vazia", &P::sticms},
      {"obrigatórios", &P::obrigatorios},        {"regra 6", &P::sticmsTipoItem},
      {"origem", &P::origem},                    {"código de fábrica", &P::codFornecedor},
      {"código alternativo", &P::alternativo},   {"cnpj do ipi", &P::cnpjIpi},
      {"colunas do tipo", &P::colunasDoTipo},    {"regra 5", &P::situacaoExiste},
      {"unidade 2", &P::unidade2Obrigatoria},    {"regra 7", &P::vazios},
      {"contas", &P::contas},                    {"regras 7 a 9", &P::aliquotas},
      {"sem unidade 2", &P::semUnidade2},        {"serviço", &P::servicoSticms},
      {"nome", &P::nomeSemQuebra},               {"auditoria", &P::auditoria},
      {"pesos", &P::pesos},                      {"nome automático", &P::nomeAutomatico},
  };
  return p;
}

void TControllerFrmProduto::Salvar() {
  if (!editando()) return;
  // The steps read tipo_ for what the product type allows, so it is brought in line with the row
  // before the first of them.
  tipo_.SeCodigoDiferenteSelect(static_cast<std::int32_t>(inteiro(qry_, "cdtpproduto")));
  for (const Passo& p : PassosSalvar()) p.fazer(*this);
}

void TControllerFrmProduto::AntesGravar() {
  // Loads the type itself and does not count on Salvar having run just before.
  tipo_.SeCodigoDiferenteSelect(static_cast<std::int32_t>(inteiro(qry_, "cdtpproduto")));
  for (const Passo& p : PassosAntesGravar()) p.fazer(*this);
}

// Writes what depends on the product but lies outside its own row. The statements go through tr,
// so they are kept or undone together with the rest of that transaction.
void TControllerFrmProduto::GravarAuxiliar(db::Transaction& tr) {
  // A copy's first save takes the source's price bands with it.
  if (copiaDe_ != 0 && inteiro(qry_, "cdproduto") > 0)
    TControllerProduto::CopiarFaixas(static_cast<std::int32_t>(copiaDe_),
                                     static_cast<std::int32_t>(inteiro(qry_, "cdproduto")), tr);
  const std::int64_t e = session().cdempresa();
  // The auxiliary product in espelho_ is the old value, so it must not be refreshed from the row
  // before this point.
  const std::int64_t antes = espelho_.cdprodutoauxiliar, agora = inteiro(qry_, "cdprodutoauxiliar");
  // An unchanged link needs no update. A change from 10 to 25 sets 10 to "N" and 25 to "S";
  // clearing the link runs just the first of the two.
  if (antes == agora) return;
  if (antes != 0)
    tr.execute("update produto set boauxiliar='N' where cdempresa=:e and cdproduto=:c", {{"e", e}, {"c", antes}});
  if (agora != 0)
    tr.execute("update produto set boauxiliar='S' where cdempresa=:e and cdproduto=:c", {{"e", e}, {"c", agora}});
}

// ---------------------------------------------------------------- field checks

void TControllerFrmProduto::NomeSaiu() {
  // Uses the same steps as the save, so the person gets the same messages on leaving the field.
  // Here the empty name is tested first.
  if (!editando()) return;
  PassosProduto::nome(*this);
  PassosProduto::nomeRepetido(*this);
}

void TControllerFrmProduto::GrupoSaiu(const std::string& nunivel) {
  if (!editando()) return;
  // Just the name shown is cleared here; the group's code is cleared by the step grupo before the
  // row is stored.
  if (nunivel.empty()) {
    limpar("nmgrupo");
    return;
  }
  const std::int64_t g = codigoDoNivel("grupo", nunivel);
  // Empties the level number before refusing it, so that the rejected value does not stay in the
  // row.
  auto recusarGrupo = [this](const std::string& m) {
    limpar("nunivel");
    recusar("nunivel", m);
  };
  if (g == 0) recusarGrupo("Código " + nunivel + " inexistente na tabela Grupo");
  // Written before the permission check. If the group is then refused, the level number is empty,
  // and the step grupo clears this code too.
  qry_.field("cdgrupo").setInteger(static_cast<std::int32_t>(g));
  if (!TProduto::podeAdicionarProdutoGrupo(static_cast<std::int32_t>(g)))
    recusarGrupo("Este grupo não permite adicionar produto(s) nele.");
  // Skipped when the row already has this number, which avoids a needless write to the field.
  if (texto("nunivel") != nunivel) qry_.field("nunivel").setString(nunivel);
  // Comes after both checks, because it replaces the product's defaults with those of the group.
  AplicarGrupo(static_cast<std::int32_t>(g));
  qry_.field("nmgrupo").setString(XRegistro::CodeToName("grupo", g));
}

void TControllerFrmProduto::TipoSaiu() {
  // The type's layout is applied even when the form is just being viewed; the changes to the row
  // below need an edit in progress and a chosen type.
  AplicarTipo(static_cast<std::int32_t>(inteiro(qry_, "cdtpproduto")));
  if (!editando() || inteiro(qry_, "cdtpproduto") == 0) return;
  if (servico()) qry_.field("cdtpitem").setString("09");
  if (tipo_.bopsbrutozerado == "S") qry_.field("psbruto").setDouble(0);
  if (tipo_.bopsliquidozerado == "S") qry_.field("psliquido").setDouble(0);
  // Adds the missing customer types when this product type uses them and does nothing otherwise.
  AdicionarTiposCliente(tipo_.botpcliente == "S");
  if (tipo_.bounidade2 != "S") {
    limpar("cdunidade2");
    limpar("prunidade");
    // The division is switched off along with its percentage; left at "S", the step divisao would
    // ask for the percentage just cleared.
    qry_.field("bodividir").setString("N");
  }
}

void TControllerFrmProduto::NcmMudou() {
  // The lock on the NCM is a setting of the product type; without it the field may change freely.
  if (tipo_.bonuclfiscaltravar != "S") return;
  // The condition is built from an integer, so no text typed by the person enters the SQL.
  const std::string w = "cdproduto=" + std::to_string(inteiro(qry_, "cdproduto"));
  if (XRegistro::RegistroExiste("itsaida", w))
    throw core::ValidationError("Este produto já possui nota fiscal por isso não pode alterar o ncm", "nuclfiscal");
  if (XRegistro::RegistroExiste("itentrada", w))
    throw core::ValidationError("Este produto já possui uma nota de compra por isso não pode alterar o ncm",
                                "nuclfiscal");
}

void TControllerFrmProduto::DtEstoqueMudou() {
  if (nulo(qry_, "dtestoque")) return;
  const core::Date d = qry_.field("dtestoque").asDate();
  const masterdata::TEmpresa& e = empresa();
  // The comparison is strict: a date equal to the company's initial stock date is refused too.
  // Without an initial date there is no limit.
  if (!e.dtestoque.isEmpty() && !(e.dtestoque < d))
    throw core::ValidationError("Data de estoque tem que ser maior que a Data Estoque Inicial (" + dataBr(e.dtestoque) +
                                    ") em Cadastro=>Empresa",
                                "dtestoque");
  if (e.bolivrofiscal == "S") {
    const core::Date livro = fiscal::TControllerLp1a::UltimoDia();
    // The same strict rule against the last day of the fiscal books: the stock date has to be at
    // least one day later. With no book yet, nothing is compared.
    if (!livro.isEmpty() && !(livro < d))
      throw core::ValidationError(
          "Data de estoque tem que ser maior do a data do último livro fiscal " + dataBr(livro) + ".", "dtestoque");
  }
}

// Tells whether the field may be left. An unknown code gives a warning and false, except for the
// accounting plan, which throws; a field that is not in the table below gives true.
bool TControllerFrmProduto::CodigoSaiu(const std::string& campo) {
  struct Codigo {
    const char* campo;
    const char* tabela;
    const char* mensagem;
  };
  // The supplier's message is empty because its sentence is worded differently and is built
  // further down.
  static const Codigo codigos[] = {
      {"cdcclass", "cclass", "não encontrado no cadastro de C Class."},
      {"cdlistaservico", "listaservico", "não encontrado no cadastro de Lista de Serviço."},
      {"cdnbs", "nbs", "não encontrado no cadastro de NBS."},
      {"cdfornecedor", "fornecedor", ""},
      {"cdplcontabil0500", "plcontabil0500", "não encontrado no cadastro de Plano Contábil 0500."},
  };
  for (const Codigo& k : codigos) {
    if (campo != k.campo) continue;
    const std::string v = texto(campo);
    if (v.empty()) {
      // The name field is derived from the table, cclass giving nmcclass. For the supplier and the
      // accounting plan no name is cleared here.
      if (editando() && campo != "cdfornecedor" && campo != "cdplcontabil0500")
        limpar("nm" + std::string(k.tabela));
      return true;
    }
    // The service list, the NBS and the tax classes a database may not hold as
    // tables (their codes are the published ones): the code typed stands.
    if (!persistence::TInterbase::ExisteTabela(k.tabela)) return true;
    if (XRegistro::CodigoExiste(k.tabela, v)) return true;
    if (campo == "cdplcontabil0500") {
      // Outside an edit an unknown accounting plan code is let through, so viewing an old record
      // does not fail.
      if (!editando()) return true;
      throw core::ValidationError("Código " + v + " " + k.mensagem, campo);
    }
    const std::string m = campo == "cdfornecedor"
                              ? "Código da fornecedor " + v + " não encontrado no cadastro de fornecedor."
                              : "Código " + v + " " + k.mensagem;
    session().interaction().warn(m);
    // The cursor goes back to the box if the form has one; the false below reports the failure in
    // either case.
    if (tela_.has(campo)) tela_.setFocus(campo);
    return false;
  }
  return true;
}

void TControllerFrmProduto::ProdutoAuxiliarMudou() {
  if (nulo(qry_, "cdprodutoauxiliar")) {
    limpar("nmprodutoauxiliar");
    return;
  }
  const std::int64_t cd = inteiro(qry_, "cdprodutoauxiliar");
  const std::string nm = TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:c",
                                         {{"e", session().cdempresa()}, {"c", cd}});
  // An empty name alone does not prove that the product is missing, as it may exist with a blank
  // name. The count settles it and runs just in that case.
  if (nm.empty() &&
      TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:c",
                      {{"e", session().cdempresa()}, {"c", cd}}) == 0) {
    // Cleared before throwing, so the former product's name does not stand beside the unknown
    // code.
    limpar("nmprodutoauxiliar");
    throw core::ValidationError("Código de produto (" + std::to_string(cd) + ") inexistente.", "cdprodutoauxiliar");
  }
  qry_.field("nmprodutoauxiliar").setString(nm);
}

void TControllerFrmProduto::ContaSaiu(const std::string& campo) {
  if (!editando()) return;
  // The size test comes first, so the subtraction cannot wrap around. "nuplcontasaida" ends in
  // saida and is the outgoing account; "nuplconta" is not.
  const bool saida = campo.size() > 5 && campo.substr(campo.size() - 5) == "saida";
  const std::string sufixo = saida ? "saida" : "";
  // A prefix test: both nuplconta fields match, and another field name is handled as a cost
  // centre.
  if (campo.rfind("nuplconta", 0) == 0) {
    db::Field f = qry_.field(campo);
    ui::ValidarNuplconta(f, qry_, saida ? 1 : 2, sufixo, true);
  } else {
    ui::ValidarNucntcusto(qry_, sufixo, false, true);
  }
}

}  // namespace orvane::stock
