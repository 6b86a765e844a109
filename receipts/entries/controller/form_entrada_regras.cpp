// The goods-receipt form's tax-substitution, rate, date and utility-code
// rules over its datasets: the CFOP of a typed product against its ICMS
// substitution, the item CFOP against the product's ICMS situation, the ICMS
// rate's decimals and recovery, the manufacture and expiry dates of items and
// lots against the issue date, and the header's utility-bill codes and
// municipalities. The other rules of the form are form_entrada.cpp.
#include <cmath>

#include "core/errors.h"
#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/validacao.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "receipts/entries/controller/campos_entrada.h"
#include "receipts/entries/controller/form_entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::receipts {

namespace db = platform::db;
using A = TControllerAquisicaoEntrada;
using namespace campos;
using core::ValidationError;
using persistence::TGetSQL;

namespace {

const char* const kProdutoST =
    "Produto está configurado como Substituição Tributária mas está sendo lançado em um CFOP que não é Substituição "
    "Tributária.\rFavor alterar o CFOP.";
const char* const kProdutoNaoST =
    "Produto não está configurado como Substituição Tributária mas está sendo lançado em um CFOP que é Substituição "
    "Tributária.\rFavor alterar o CFOP.";

// A product's ICMS situation against the CFOP's substitution: a substituted
// product on a CFOP that neither carries nor accepts it, or the reverse.
void conferirST(std::int32_t cdcfop, bool produtoST) {
  const auto& cfops = listasCompra().Cfop();
  if (produtoST && !cfops.boicmssubtrib(cdcfop) && !cfops.boaceitaicmssubtrib(cdcfop))
    throw ValidationError(kProdutoST, "cdcfop");
  if (!produtoST && cfops.boicmssubtrib(cdcfop)) throw ValidationError(kProdutoNaoST, "cdcfop");
}

std::string sticmsProduto(std::int64_t cdproduto) {
  return TGetSQL::getStr("select nusticms from produto where cdempresa=:e and cdproduto=:p",
                         {{"e", empresa()}, {"p", cdproduto}});
}

}  // namespace

void TControllerFormEntrada::ligarRegrasFiscais() {
  db::Query& q = ds_.qry;
  db::Query& it = ds_.qryitentrada;
  db::Query& l = ds_.qryitloteentrada;
  const std::string gi = A::kGrupoItem;
  // The items are on the products tab: it becomes the current page first.
  auto focarColuna = [this](const std::string& campo) {
    focar("tbsProdutos");
    focar(("col" + campo).c_str());
  };

  // A typed product takes the type's CFOP for its substitution; without one,
  // the header's, which must agree with the product.
  it.onValidate(
      "cddigitado",
      [this, &q, &it](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty() || cod(it, "cdproduto") == 0) return;
        const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(sticmsProduto(cod(it, "cdproduto")));
        // The screen entry takes the header's partner before the type's CFOP is chosen.
        TEntrada& e = ftela.Ftela;
        e.cdfornecedor = cod(q, "cdfornecedor");
        e.cdcliente = cod(q, "cdcliente");
        e.AtualizarParceiros();
        std::int32_t cfop = e.cdcfopdotipo2(static_cast<std::int32_t>(cod(it, "cdcfop")), st);
        if (cfop == 0 && cod(q, "cdcfop") != 0) {
          cfop = static_cast<std::int32_t>(cod(q, "cdcfop"));
          conferirST(cfop, st);
        }
        if (cfop == 0 || cfop == cod(it, "cdcfop")) return;
        db::SuspendHandlers s(it, A::kGrupoItem);
        it.field("cdcfop").setInt64(cfop);
        it.field("bogerafinanceiro")
            .setString(TGetSQL::getStr("select bogerafinanceiro from cfop where cdcfop=:c", {{"c", cfop}}) == "S" ? "S"
                                                                                                                : "N");
      },
      gi);
  // An item CFOP against the ICMS situation of the item's product.
  it.onValidate(
      "cdcfop",
      [focarColuna, &it](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty() || cod(it, "cdproduto") == 0) return;
        try {
          conferirST(static_cast<std::int32_t>(f.asInt64()),
                     fiscal::listasFiscais().sticms.boicmssubtrib(sticmsProduto(cod(it, "cdproduto"))));
        } catch (const ValidationError&) {
          focarColuna("cdcfop");
          throw;
        }
      },
      gi);
  // The tax situations must be ones of an incoming document.
  it.onValidate(
      "nusticms",
      [focarColuna](db::Field& f) {
        const std::string c = core::trimBlanks(f.isNull() ? std::string() : f.asString());
        if (c.empty()) return;
        const std::string entrada = TGetSQL::getStr("select boentrada from sticms where nusticms=:c", {{"c", c}});
        if (!entrada.empty() && entrada != "S") {
          focarColuna("nusticms");
          throw ValidationError("Situação Tributária do ICMS " + c + " não pode ser usado em nota de entrada de compra."
                                "\rAltere o código para continuar.",
                                "nusticms");
        }
        if (simplesNacional() && c == "00") {
          focarColuna("nusticms");
          throw ValidationError("Situação Tributária do ICMS " + c + " não pode ser usado em nota de entrada de compra "
                                "para empresa do Simples Nacional.\rAltere o código para continuar.",
                                "nusticms");
        }
      },
      gi);
  it.onValidate(
      "nustipi",
      [focarColuna, &it](db::Field& f) {
        const std::string c = core::trimBlanks(f.isNull() ? std::string() : f.asString());
        const app::TSessao* s = app::TSessao::instance();
        if (c.empty() || !s) return;
        if (s->stipi.tpentsai(c) == "S") {
          focarColuna("nustipi");
          throw ValidationError("Situação Tributária do IPI " + c + " não pode ser usado em nota de entrada de compra."
                                "\rAltere o código para continuar.",
                                "nustipi");
        }
        db::SuspendHandlers h(it, A::kGrupoItem);
        it.field("borecuperaipi").setString(c == "00" ? "S" : "N");
      },
      gi);
  for (auto [campo, nome] : {std::pair{"nustpis", "PIS"}, std::pair{"nustcofins", "COFINS"}})
    it.onValidate(
        campo,
        [focarColuna, campo = std::string(campo), nome = std::string(nome)](db::Field& f) {
          const std::string c = core::trimBlanks(f.isNull() ? std::string() : f.asString());
          const app::TSessao* s = app::TSessao::instance();
          if (c.empty() || c == "99" || !s) return;
          if ((campo == "nustpis" ? s->stpis.tpentsai(c) : s->stcofins.tpentsai(c)) != "S") return;
          focarColuna(campo);
          throw ValidationError("Situaão Tributária do " + nome + " " + c +
                                    " não pode ser usada em compra porque é de operação de saida.",
                                campo);
        },
        gi);
  // The documents an item names must exist; a lot number only for a product kept by lots.
  it.onValidate(
      "cdorcamento",
      [focarColuna](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        if (TGetSQL::getInt("select count(*) from orcamento where cdempresa=:e and cdorcamento=:c",
                            {{"e", empresa()}, {"c", f.asInt64()}}) > 0)
          return;
        focarColuna("cdorcamento");
        throw ValidationError("Código " + f.asString() + " do orçamento não existe.", "cdorcamento");
      },
      gi);
  it.onValidate(
      "cdordcompra",
      [focarColuna, &it](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          if (!it.field("cditordcompra").isNull()) it.field("cditordcompra").setNull();
          return;
        }
        if (TGetSQL::getInt("select count(*) from ordcompra where cdempresa=:e and cdordcompra=:c",
                            {{"e", empresa()}, {"c", f.asInt64()}}) == 0) {
          focarColuna("cdordcompra");
          throw ValidationError("Código " + f.asString() + " da ordem de compra não existe.", "cdordcompra");
        }
        // An order of a type that receives only approved orders must be approved.
        purchasing::TOrdCompra::AprovadaParaCompra(static_cast<std::int32_t>(f.asInt64()));
      },
      gi);
  it.onValidate(
      "nulote",
      [focarColuna, &it](db::Field& f) {
        if (f.isNull() || txt(it, "bolote") == "S") return;
        focarColuna("nulote");
        throw ValidationError("Não é permitido o preenchimento do nº lote\rquando o produto não está configurado como "
                              "lote.",
                              "nulote");
      },
      gi);
  // An ICMS rate has two decimals at most; a rate on a product whose ICMS is
  // recovered recovers it on the item (outside the Simples Nacional).
  it.onValidate(
      "alicms",
      [this, focarColuna, &it](db::Field& f) {
        const double v = f.isNull() ? 0 : f.asDouble();
        const TTpEntrada& t = ftela.Ftela.tpentrada;
        if (v <= 0 || (t.cdtpentrada != 0 && !on(t.boicms))) return;
        if (std::fabs(v * 100 - std::round(v * 100)) > 1e-6) {
          focarColuna("alicms");
          throw ValidationError("Alíquota de ICMS não pode ter mais que 2 casas decimais.", "alicms");
        }
        if (cod(it, "cdproduto") == 0 || txt(it, "borecuperaicms") == "S" || simplesNacional()) return;
        if (TGetSQL::getStr("select borecuperaicms from produto where cdempresa=:e and cdproduto=:p",
                            {{"e", empresa()}, {"p", cod(it, "cdproduto")}}) != "S")
          return;
        db::SuspendHandlers s(it, A::kGrupoItem);
        it.field("borecuperaicms").setString("S");
        it.field("nusticms").setString("00");
      },
      gi);
  // The item's employee and taxable unit bring their names.
  it.onValidate(
      "cdfuncionario",
      [&it](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          if (!it.field("nmfuncionario").isNull()) it.field("nmfuncionario").setNull();
          return;
        }
        const db::Params p{{"e", empresa()}, {"c", f.asInt64()}};
        if (TGetSQL::getInt("select count(*) from funcionario where cdempresa=:e and cdfuncionario=:c", p) == 0) {
          if (!it.field("nmfuncionario").isNull()) it.field("nmfuncionario").setNull();
          throw ValidationError("Código " + f.asString() + " inexistente na tabela " +
                                    app::TXStr::Maiuscula("funcionário"),
                                "cdfuncionario");
        }
        it.field("nmfuncionario")
            .setString(TGetSQL::getStr("select nmfuncionario from funcionario where cdempresa=:e and cdfuncionario=:c", p));
      },
      gi);
  it.onValidate(
      "cdunidadetributavel",
      [&it](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          if (!it.field("nmunidadetributavel").isNull()) it.field("nmunidadetributavel").setNull();
          return;
        }
        it.field("nmunidadetributavel")
            .setString(TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:c",
                                       {{"e", empresa()}, {"c", f.asInt64()}}));
      },
      gi);
  // A Simples Nacional company recovers no tax on its purchases; the IPI
  // recovered goes with its situation "00", not recovered with "49".
  for (const char* campo : {"borecuperaicms", "borecuperapis", "borecuperacofins", "borecuperaipi"})
    it.onChange(
        campo,
        [&it, campo = std::string(campo)](db::Field& f) {
          if (simplesNacional() && txt(it, campo.c_str()) == "S") {
            f.setString("N");
            return;
          }
          if (campo != "borecuperaipi") return;
          const std::string st = txt(it, "nustipi");
          db::SuspendHandlers s(it, A::kGrupoItem);
          if (txt(it, "borecuperaipi") == "S" && st != "00") it.field("nustipi").setString("00");
          else if (txt(it, "borecuperaipi") == "N" && st == "00") it.field("nustipi").setString("49");
        },
        gi);
  // The ICMS credit of a fixed asset (CIAPI): an item with ICMS or a rate
  // difference, of a product kept as a fixed asset with its asset account.
  it.onValidate(
      "borecuperaajusteicms",
      [focarColuna, &it](db::Field& f) {
        if (f.isNull() || f.asString() != "S") return;
        auto recusar = [&](const std::string& texto) {
          focarColuna("borecuperaajusteicms");
          throw ValidationError(texto, "borecuperaajusteicms");
        };
        if (num(it, "vlicms") <= 0 && num(it, "vlicmsdifaliquota") <= 0)
          recusar("Para recuperar ICMS CIAPI é necessário que haja destaque de ICMS ou ICMS Diferencial de alíquota.");
        stock::TProduto p;
        if (cod(it, "cdproduto") == 0 || !p.Select(empresa(), cod(it, "cdproduto")))
          recusar("Preencha o produto antes de continuar.");
        if (p.cdtpitem != "08")
          recusar("O produto não está identificado como Ativo Imobilizado.\rFavor alterar o cadastro do produto antes "
                  "de continuar.");
        try {
          stock::TControllerProduto::checkContaAtivo(p, false);
        } catch (const ValidationError&) {
          focarColuna("borecuperaajusteicms");
          throw;
        }
      },
      gi);
  // Manufacture and expiry dates against the issue date: a medicine item is
  // not made after it, every lot likewise; nothing expires before it.
  auto datas = [focarColuna, &q](db::Dataset& d, bool fabricacaoSempre) {
    d.onValidate(
        "dtfabricacao",
        [focarColuna, &q, &d, fabricacaoSempre](db::Field& f) {
          if (f.isNull() || q.field("dtemissao").isNull()) return;
          if (!fabricacaoSempre && txt(d, "bomedicamento") != "S") return;
          if (f.asDate() > q.field("dtemissao").asDate()) {
            focarColuna("dtfabricacao");
            throw ValidationError("Data de Fabricação não pode ser MAIOR que a data de emissão da compra.",
                                  "dtfabricacao");
          }
        },
        A::kGrupoItem);
    d.onValidate(
        "dtvalidade",
        [focarColuna, &q](db::Field& f) {
          if (f.isNull() || q.field("dtemissao").isNull()) return;
          if (f.asDate() < q.field("dtemissao").asDate()) {
            focarColuna("dtvalidade");
            throw ValidationError("Data de Validade não pode ser MENOR que a data de emissão da compra.",
                                  "dtvalidade");
          }
        },
        A::kGrupoItem);
  };
  datas(it, false);
  datas(l, true);

  // The utility-bill codes must exist in their tables; the municipalities in the session's list.
  struct Codigo {
    const char* campo;
    const char* tabela;
    const char* controle;
    const char* mensagem;
  };
  for (const Codigo& c : {Codigo{"cdtpligacaoc500", "tpligacaoc500", "cbxCDTPLIGACAOC500",
                                 "Código Tipo de Ligação C500 não existe."},
                          Codigo{"cdclconsumoagua", "clconsumoagua", "cbxCDCLCONSUMOAGUA",
                                 "Código Consumo de água não existe."},
                          Codigo{"cdclconsumoenergia", "clconsumoenergia", "cbxCDCLCONSUMOENERGIA",
                                 "Código Consumo de energia não existe."}}) {
    q.onValidate(
        c.campo,
        [this, c](db::Field& f) {
          if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
          const std::string t = c.tabela;
          if (TGetSQL::getInt("select count(*) from " + t + " where cd" + t + "=:c", {{"c", f.value()}}) > 0)
            return;
          focar(c.controle);
          throw ValidationError(c.mensagem, c.campo);
        },
        A::kGrupoEntrada);
  }
  for (const char* m : {"cdmunicipioinicio", "cdmunicipiotermino"})
    q.onValidate(m, [&q, m](db::Field&) { persistence::ValidarMunicipio(q, m, ""); }, A::kGrupoEntrada);
}

}  // namespace orvane::receipts
