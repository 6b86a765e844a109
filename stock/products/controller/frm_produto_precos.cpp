// The product form's money and tax rules: cost, markup and sale price, the
// customer-type prices, the group's defaults and the tax rules the save road
// runs by their numbers.
#include <cmath>

#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/formsurface.h"
#include "stock/products/controller/frm_produto.h"
#include "stock/products/controller/frm_produto_impl.h"
#include "stock/products/orm/grupo.h"

namespace orvane::stock {

using namespace frmproduto;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

// One rounding for the product's own price and markup, so the cost, markup and price handlers
// agree on the result. The customer-type rows do not go through it.
double arredondar(double v) { return app::TXRotinas::roundzv(v, true, false); }

// Sets a flag for the lifetime of the scope (the handlers it stands for are
// detached meanwhile), also when a step fails.
class Desligado {
 public:
  // Keeps the value found on entry and puts that back, rather than plain false, so guards may be
  // nested: an inner guard on a flag that is already on leaves it on when it ends.
  explicit Desligado(bool& flag) : flag_(flag), antes_(flag) { flag_ = true; }
  ~Desligado() { flag_ = antes_; }

 private:
  // Held by reference: the flag has to outlive the guard. Here the flags are members of the
  // controller and the guards are locals of its methods.
  bool& flag_;
  bool antes_;
};

// Four decimals, ties to even.
double quatroCasas(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

// The PIS and COFINS situations that rule 9 of RegraImposto treats as giving credit. They are
// compared as text, so the stored code must match character by character.
const char* const kCreditos[] = {"50", "51", "52", "53", "54", "55", "56"};

}  // namespace

// ---------------------------------------------------------------- cost, markup, price

void TControllerFrmProduto::CustoMudou() {
  // On while VendaMudou writes the cost itself; without this test that write would work the price
  // out again.
  if (calculando_) return;
  const double custo = numero("vlcusto");
  // A cost of 0 cannot be divided by, so it takes the other branch even with a typed price, and
  // the price comes out as 0.
  if (precoDigitado_ && custo != 0) {
    // The sale price the person typed stays; the markup follows from it.
    Desligado d(calculando_);
    // Cost 80 and price 100 give 100 / 80 - 1 = 0.25, a markup of 25.
    qry_.field("prlucro").setDouble(arredondar((numero("vlvenda") / custo - 1) * 100));
  } else {
    // This is precoDaRegra_ and not calculando_, so VendaMudou may still follow this write and
    // bring the markup in line with the rounded price, but it does not take the price for a typed
    // one.
    Desligado d(precoDaRegra_);
    dinheiro(qry_, "vlvenda", arredondar((numero("prlucro") / 100 + 1) * custo));
  }
  // The customer-type prices follow the cost by their own markups, whichever branch ran above.
  if (!tpcliente_.active() || tpcliente_.isEmpty()) return;
  // Keeps the row handlers from deriving a markup back from the price being written in the walk
  // below.
  Desligado d(calculandoTp_);
  // The walk moves the cursor, so the current row is marked here and returned to after the last
  // one.
  const db::Bookmark b = tpcliente_.bookmark();
  tpcliente_.first();
  while (!tpcliente_.eof()) {
    tpcliente_.edit();
    // With cost 80, a row whose markup is 50 gets 120. The qualified numero reads the dataset it
    // is given; the unqualified one in this class takes just a field name.
    dinheiro(tpcliente_, "vlvenda", custo * (1 + frmproduto::numero(tpcliente_, "prlucro") / 100));
    tpcliente_.post();
    tpcliente_.next();
  }
  tpcliente_.gotoBookmark(b);
}

// Works the price out from a typed markup: cost 80 and markup 50 give 120.
void TControllerFrmProduto::LucroMudou() {
  if (calculando_) return;
  // A typed markup outranks an earlier typed price: from now on a new cost changes the price and
  // keeps the markup.
  precoDigitado_ = false;
  // The typed markup stays: the price's rule does not run for this write.
  Desligado d(calculando_);
  dinheiro(qry_, "vlvenda", arredondar((numero("prlucro") / 100 + 1) * numero("vlcusto")));
}

// Derives the markup from the price, or the cost when there is neither cost nor markup to start
// from.
void TControllerFrmProduto::VendaMudou() {
  if (calculando_) return;
  // A price written by CustoMudou arrives with precoDaRegra_ on and must not count as typed, or
  // the next change of cost would keep the price and alter the markup instead.
  if (!precoDaRegra_) precoDigitado_ = true;
  Desligado d(calculando_);
  const double lucro = numero("prlucro"), custo = numero("vlcusto"), venda = numero("vlvenda");
  // With no cost and no markup, the price becomes the cost: a price of 30 gives cost 30 and markup
  // 0. The guard is already on, so CustoMudou returns at once for this write.
  if (lucro <= 0 && custo <= 0 && venda > 0) {
    dinheiro(qry_, "vlcusto", venda);
    qry_.field("prlucro").setDouble(0);
    return;
  }
  // A price below cost gives a negative markup: 60 over 80 is -25. With cost 0 the markup stays as
  // it was.
  if (custo != 0) qry_.field("prlucro").setDouble(arredondar((venda / custo - 1) * 100));
}

// The counterpart of VendaTpClienteMudou for one customer-type row. Both share calculandoTp_, so
// the field one of them writes does not start the other.
void TControllerFrmProduto::LucroTpClienteMudou() {
  if (calculandoTp_) return;
  Desligado d(calculandoTp_);
  // The markup is raised to 0 before the price is derived from it, so a typed -5 gives a price
  // equal to the cost.
  if (frmproduto::numero(tpcliente_, "prlucro") < 0) tpcliente_.field("prlucro").setDouble(0);
  dinheiro(tpcliente_, "vlvenda", numero("vlcusto") * (1 + frmproduto::numero(tpcliente_, "prlucro") / 100));
}

void TControllerFrmProduto::VendaTpClienteMudou() {
  if (calculandoTp_) return;
  Desligado d(calculandoTp_);
  if (frmproduto::numero(tpcliente_, "vlvenda") < 0) dinheiro(tpcliente_, "vlvenda", 0);
  const double venda = frmproduto::numero(tpcliente_, "vlvenda"), custo = numero("vlcusto");
  // Cost 3 and price 4 give 33.3333. A price or cost of 0 gives a markup of 0, which also avoids
  // the division by zero.
  tpcliente_.field("prlucro").setDouble(venda != 0 && custo != 0 ? quatroCasas((venda / custo - 1) * 100) : 0.0);
}

// Fills the keys of a new customer-type row: its own generated code, the session's company and the
// product it belongs to.
void TControllerFrmProduto::NovaLinhaTpCliente() {
  tpcliente_.field("cdprodutotpcliente").setInteger(
      persistence::TGerar::GerarCodigo("produtotpcliente"));
  tpcliente_.field("cdempresa").setInt64(session().cdempresa());
  // While the product has no code yet, the row's link is left unset rather than written as 0.
  if (!nulo(qry_, "cdproduto")) tpcliente_.field("cdproduto").setInteger(qry_.field("cdproduto").asInteger());
}

// Adds a row for the customer types the product lacks. Rows already there keep their prices, so
// the method may run again on the same product.
void TControllerFrmProduto::AdicionarTiposCliente(bool gradeVisivel) {
  if (!gradeVisivel || !tpcliente_.active()) return;
  masterdata::TtpclienteList tipos;
  tipos.Ler("");
  for (const auto& tp : tipos) {
    const std::int32_t t = tp->cdtpcliente;
    // This lookup is what prevents a second row for the same customer type.
    if (tpcliente_.locate("cdtpcliente", core::Value(t))) continue;
    tpcliente_.append();
    tpcliente_.field("cdtpcliente").setInteger(t);
    tpcliente_.post();
  }
}

// ---------------------------------------------------------------- group defaults

void TControllerFrmProduto::AplicarGrupo(std::int32_t cdgrupo) {
  // Code 0 or a group that cannot be read leaves the product as it is.
  if (cdgrupo == 0) return;
  TGrupo g;
  if (!g.Select(session().cdempresa(), cdgrupo)) return;
  db::Dataset& q = qry_;
  // The type the group gives brings its layout only (applied below), not the
  // rules of a type chosen in its box.
  struct Suspenso {
    db::Dataset& ds;
    explicit Suspenso(db::Dataset& d) : ds(d) { ds.suspendGroup("tipo"); }
    ~Suspenso() { ds.resumeGroup("tipo"); }
  } suspenso(q);
  // With sempre on, an empty value in the group clears the product's field; with it off, the
  // product keeps its own. So a group with an empty nustpis clears it, while an empty nuclfiscal
  // leaves the product's NCM standing.
  auto texto = [&q](const char* c, const std::string& v, bool sempre) {
    if (!sempre && v.empty()) return;
    if (v.empty()) esvaziar(q, c);
    else q.field(c).setString(v);
  };
  // 0 means the group names no code, and the product's stays.
  auto codigo = [&q](const char* c, std::int32_t v) {
    if (v != 0) q.field(c).setInteger(v);
  };
  // A rate of 0 in the group does not overwrite: with alipi 0 there, a product's 5 remains.
  auto taxa = [&q](const char* c, double v) {
    if (v > 0) q.field(c).setDouble(v);
  };
  texto("nucclasstrib", g.nucclasstrib, false);
  texto("nucstibscbs", g.nucstibscbs, false);
  texto("nustpis", g.nustpis, true);
  texto("nustcofins", g.nustcofins, true);
  texto("cdbccalculocredito", g.cdbccalculocredito, true);
  codigo("cdtpproduto", g.cdtpproduto);
  // The pairs hold pointers into g, which saves copying the strings and needs g alive during the
  // loop.
  for (auto [c, v] : {std::pair{"nuclfiscal", &g.nuclfiscal}, std::pair{"nucest", &g.nucest},
                      std::pair{"cdorigem", &g.cdorigem}, std::pair{"nusticms", &g.nusticms},
                      std::pair{"cdtpitem", &g.cdtpitem}})
    texto(c, *v, false);
  codigo("cdtpcomissaoproduto", g.cdtpcomissaoproduto);
  codigo("cdunidade", g.cdunidade);
  codigo("cdmaterial", g.cdmaterial);
  codigo("cdforma", g.cdforma);
  codigo("cdnorma", g.cdnorma);
  taxa("alipi", g.alipi);
  taxa("alicms", g.alicms);
  taxa("alicmsred", g.alicmsred);
  taxa("alpis", g.alpis);
  taxa("alcofins", g.alcofins);
  taxa("prdescontomaximo", g.prdescontomaximo);
  // These flags are taken over even when empty, so a product moved to another group does not keep
  // the former group's answers.
  for (auto [c, v] : {std::pair{"borecuperaicms", &g.borecuperaicms}, std::pair{"borecuperaipi", &g.borecuperaipi},
                      std::pair{"borecuperapis", &g.borecuperapis}, std::pair{"boipi", &g.boipi},
                      std::pair{"boicms", &g.boicms}, std::pair{"bopis", &g.bopis},
                      std::pair{"borecuperacofins", &g.borecuperacofins}, std::pair{"bocofins", &g.bocofins},
                      std::pair{"bogerarlivroproducao", &g.bogerarlivroproducao},
                      std::pair{"bocomissao", &g.bocomissao}})
    texto(c, *v, true);
  // Written without the test in taxa, so a group's 0 does replace the product's commission.
  q.field("prcomissao").setDouble(g.prcomissao);
  // An account or cost centre comes with its level number and its name.
  auto conta = [&q](const char* tabela, const char* sufixo, std::int32_t cd, const std::string& nu,
                    const char* nome) {
    if (cd == 0) return;
    // The field names are put together from table and suffix: plconta with saida gives
    // cdplcontasaida and nuplcontasaida.
    const std::string s = sufixo;
    q.field(std::string("cd") + tabela + s).setInteger(cd);
    q.field(std::string("nu") + tabela + s).setString(nu);
    const std::string nm = XRegistro::CodeToName(tabela, cd);
    // Clearing the name keeps the previous account's name from standing beside the new code.
    if (nm.empty()) esvaziar(q, nome);
    else q.field(nome).setString(nm);
  };
  conta("plconta", "", g.cdplconta, g.nuplconta, "nmplconta");
  conta("plconta", "saida", g.cdplcontasaida, g.nuplcontasaida, "nmplcontasaida");
  conta("cntcusto", "", g.cdcntcusto, g.nucntcusto, "nmcntcusto");
  conta("cntcusto", "saida", g.cdcntcustosaida, g.nucntcustosaida, "nmcntcustosaida");
  // Reads the type from the row, since the group may have just changed it or left the product's
  // own. The group's suspension ends after this call, when suspenso goes out of scope.
  AplicarTipo(static_cast<std::int32_t>(inteiro(qry_, "cdtpproduto")));
}

// ---------------------------------------------------------------- tax rules

void TControllerFrmProduto::SituacaoEscolhida(const std::string& campo) {
  if (!editando()) return;
  const std::string v = texto(campo);
  if (v.empty()) return;
  // A field other than nustpis is treated as COFINS, so callers should pass one of the two
  // situation fields.
  const bool pis = campo == "nustpis";
  const std::string tabela = pis ? "stpis" : "stcofins";
  // The table name comes from the two literals above and the value is bound as a parameter.
  // Situations marked "S" are for outgoing goods and are refused on the product.
  if (TGetSQL::getStr("select tpentsai from " + tabela + " where nu" + tabela + "=:n", {{"n", v}}) == "S")
    recusar(campo, std::string("Situação tributária ") + (pis ? "PIS " : "COFINS ") + v + " de saída não permitido.");
}

// Runs one tax rule by its number; a number outside 1 to 9 does nothing. Rule 7 tidies the row,
// the others check it.
void TControllerFrmProduto::RegraImposto(int regra) {
  // The box's text, as the person sees the situation.
  auto caixa = [this](const std::string& campo) {
    const std::string t = tela_.has(campo) ? tela_.text(campo) : std::string();
    // Falls back to the row when the form has no such box or the box is empty. It serves the
    // messages; the checks themselves read the row.
    return t.empty() ? texto(campo) : t;
  };
  // Null and 0 both count as no rate, so a 0 passes where the rate must be blank and fails where
  // one is required.
  auto taxaVazia = [this](const std::string& campo) { return nulo(qry_, campo) || numero(campo) == 0; };
  auto comAliquota = [](const std::string& tabela, const std::string& nu) {
    return TGetSQL::getStr("select boaliquota from " + tabela + " where nu" + tabela + "=:n", {{"n", nu}}) == "S";
  };
  switch (regra) {
    case 1:
      if (texto("nustpis") == "50" && texto("borecuperapis") != "S")
        recusar("borecuperapis",
                "Para situação tributária do PIS 50 a recuperação do imposto deve estar marcado.\rAltere o campo para "
                "poder continuar.");
      if (texto("nustcofins") == "50" && texto("borecuperacofins") != "S")
        recusar("borecuperacofins",
                "Para situação tributária do cofins 50 a recuperação do imposto deve estar marcado.\rAltere o campo "
                "para poder continuar.");
      return;
    case 2:
    case 3: {
      // Rules 2 and 3 are one check with the two taxes swapped: rule 2 tests nustpis against alpis
      // and then asks for nustcofins.
      const bool pis = regra == 2;
      const std::string st = pis ? "nustpis" : "nustcofins", al = pis ? "alpis" : "alcofins";
      const std::string outro = pis ? "nustcofins" : "nustpis";
      const std::string nome = pis ? "PIS" : "COFINS";
      if (texto(st).empty()) return;
      // The situation's own table decides: boaliquota "S" requires a rate, any other answer
      // forbids one.
      if (comAliquota(pis ? "stpis" : "stcofins", texto(st))) {
        if (taxaVazia(al))
          recusar(al, "Alíquota do " + nome + " é um campo obrigatório para a Situação Tributária " +
                          (pis ? texto(st) : caixa(st)) + ".\rAltere o campo para poder continuar.");
      } else if (!taxaVazia(al)) {
        recusar(al, "Alíquota do " + nome + " não deve ser preenchida para a Situação Tributária " + caixa(st) +
                        ".\rAltere o campo para poder continuar.");
      }
      // Run together, rules 2 and 3 demand that both situations are filled or neither is.
      if (texto(outro).empty())
        recusar(outro, pis ? "Situação tributária do COFINS é obrigatório quando preenche a situação tributária do PIS."
                           : "Situação tributária do PIS é obrigatório quando preenche a situação tributária do COFINS.");
      return;
    }
    case 4: {
      const std::string cnpj = texto("nucnpj");
      bool digitos = false;
      // Digits decide whether the CNPJ is filled, so a mask holding just dots and a slash counts
      // as empty. The same test is used for cdenq below.
      for (unsigned char c : cnpj) digitos = digitos || std::isdigit(c);
      bool enq = false;
      for (unsigned char c : texto("cdenq")) enq = enq || std::isdigit(c);
      if (digitos && !enq)
        recusar("cdenq",
                "Quando o CNPJ do IPI está preenchido, o código de enquadramento é obrigatório.\rAltere o cadastro do "
                "produto para continuar.",
                "Situação Tributária");
      return;
    }
    case 5: {
      const std::string st = texto("nusticms");
      // An empty situation passes here; rule 6 decides whether it may be empty.
      if (!st.empty() && TGetSQL::getInt("select count(*) from sticms where nusticms=:n", {{"n", st}}) == 0)
        recusar("nusticms",
                "Código " + st + " inexistente na tabela " + app::TXStr::Maiuscula("situação tributária icms"));
      return;
    }
    case 6: {
      const std::string item = texto("cdtpitem");
      if (!texto("nusticms").empty()) return;
      // These item types may go without an ICMS situation. Another type, or an empty one, reaches
      // the refusal below.
      for (const char* t : {"08", "07", "04", "01", "99", "09"})
        if (item == t) return;
      recusar("nusticms", "A definição de situação tributaria é obrigatório para o tipo de item informado.");
    }
    case 7:
      // Turns blank texts and zero rates into null. The later rules test texts with empty(), which
      // a value of two spaces would pass as filled.
      for (const char* c : {"nusticms", "nustpis", "nustcofins", "cdbccalculocredito"})
        if (!nulo(qry_, c) && core::trimBlanks(texto(c)).empty()) limpar(c);
      for (const char* c : {"alicms", "alipi", "alpis", "alcofins"})
        if (!nulo(qry_, c) && numero(c) == 0) limpar(c);
      return;
    case 8:
      // Field names are built from the tax: "pis" gives alpis and nustpis.
      for (const char* t : {"icms", "pis", "cofins"}) {
        const std::string tax = t;
        if (numero("al" + tax) > 0 && texto("nust" + tax).empty())
          recusar("nust" + tax, "Situação tributária do " + tax + " é um campo obrigatório quando a alíquota do " +
                                    tax + " está preenchida.");
      }
      return;
    case 9:
      for (const char* t : {"pis", "cofins"}) {
        const std::string tax = t;
        const std::string st = texto("nust" + tax);
        bool credito = false;
        for (const char* c : kCreditos) credito = credito || st == c;
        // Situations outside the list need neither the regime nor the recovery flag.
        if (!credito) continue;
        // The regime is checked before the recovery flag. With nustpis "51", a cdtpregime of 3 is
        // refused; with 4, borecuperapis must still be "S".
        if (empresa().cdtpregime != 4)
          recusar("nust" + tax, "Para a situação do " + std::string(tax == "pis" ? "PIS" : "cofins") + " " + st +
                                    " permitido somente para regime \"Lucro Real\".");
        if (texto("borecupera" + tax) != "S")
          recusar("borecupera" + tax, "Para a situação do " + tax + " " + st + " é obrigatório recuperar o imposto.");
      }
      return;
    default:
      return;
  }
}

}  // namespace orvane::stock
