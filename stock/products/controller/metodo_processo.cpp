/*
 * Edits a product's process method: its resources, materials, costs and packaging, each a query
 * over its own table beside one for the product itself. The constructor prepares the five queries,
 * Abrir checks that the product's type allows the method, opens them and then has regras attach
 * the field rules, and Salvar posts pending edits and applies the lot in one call. While rows are
 * edited, the rules fill keys, carry product data into lines and keep two quantities in step. The
 * flag convertendo_ is shared by the conversion rules so that they don't set each other off.
 */
#include "stock/products/controller/metodo_processo.h"

#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::session;

namespace {

// The table's name also gives its key column: "itprodutocusto" is keyed by cdempresa and
// cditprodutocusto. Parameters and opening are left to Abrir, so each statement passed in has to
// use :e and :p. With cached updates, posted rows wait for Salvar to apply them.
std::unique_ptr<db::Query> listaMetodo(const std::string& tabela, const std::string& sql) {
  auto q = std::make_unique<db::Query>(session().confire());
  q->name = "qry" + tabela;
  q->setSql(sql);
  q->setUpdateTable(tabela, "cdempresa;cd" + tabela);
  q->setCachedUpdates(true);
  return q;
}

}  // namespace

TControllerMetodoProcesso::TControllerMetodoProcesso(std::int32_t cdproduto)
    : cdproduto_(cdproduto), cdempresa_(session().cdempresa()) {
  // Besides what is edited, the list carries the key and the audit columns, as the query's
  // beforePost rule stamps the audit data on this record.
  produto_ = listaMetodo("produto",
                   "select cdempresa, cdproduto, nmproduto, dsdesenho, prqtitem, cdtpqtitemordproducao, bodividir, "
                   "cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao from produto where cdempresa=:e and cdproduto=:p");
  produto_->setUpdateTable("produto", "cdempresa;cdproduto");
  // The line's code settles the order of rows with equal sequence numbers.
  recurso_ = listaMetodo("itprodutorecurso",
                   "select * from itprodutorecurso where cdempresa=:e and cdproduto=:p order by nusequencia, "
                   "cditprodutorecurso");
  // The left joins keep a line whose material or unit is not found. The unit table is joined twice
  // because a material has two units, and prunidade is the factor between them that the quantity
  // rules in regras read.
  material_ = listaMetodo("itprodutomaterial",
                    "select i.*, p.nmproduto, p.nuclfiscal, p.prunidade, u.nmunidade, u2.nmunidade as nmunidade2 "
                    "from itprodutomaterial i left join produto p on p.cdempresa=i.cdempresa and "
                    "p.cdproduto=i.cdprodutomaterial left join unidade u on u.cdempresa=p.cdempresa and "
                    "u.cdunidade=p.cdunidade left join unidade u2 on u2.cdempresa=p.cdempresa and "
                    "u2.cdunidade=p.cdunidade2 where i.cdempresa=:e and i.cdproduto=:p order by i.cditprodutomaterial");
  custo_ = listaMetodo("itprodutocusto",
                 "select i.*, p.nmproduto from itprodutocusto i left join produto p on p.cdempresa=i.cdempresa and "
                 "p.cdproduto=i.cdprodutocusto where i.cdempresa=:e and i.cdproduto=:p order by i.cditprodutocusto");
  embalagem_ = listaMetodo("itprodutoembalagem",
                     "select i.*, p.nmproduto from itprodutoembalagem i left join produto p on "
                     "p.cdempresa=i.cdempresa and p.cdproduto=i.cdprodutoembalagem where i.cdempresa=:e and "
                     "i.cdproduto=:p order by i.cditprodutoembalagem");
}

TControllerMetodoProcesso::~TControllerMetodoProcesso() = default;

bool TControllerMetodoProcesso::Abrir() {
  TProduto p;
  // The order matters: the type can be looked up only after the product has been read, and its
  // flag only after the type has. If one step fails, the lists stay closed and without rules.
  if (!p.Select(cdempresa_, cdproduto_) || !tipo_.Select(cdempresa_, p.cdtpproduto) || tipo_.bometodoprocesso != "S") {
    session().interaction().inform("Não está ativado o método processo para o produto.");
    return false;
  }
  // Kept for the conversions between units: "S" divides the first quantity by the factor, any
  // other value multiplies it.
  bodividir_ = p.bodividir;
  for (db::Query* q : {produto_.get(), recurso_.get(), material_.get(), custo_.get(), embalagem_.get()}) {
    q->setParam("e", cdempresa_);
    q->setParam("p", std::int64_t{cdproduto_});
    q->open();
  }
  // The field rules name the lists' columns, known once they are open.
  regras();
  // The product record goes into edit mode at once, so Salvar will post it even when just the
  // lines were changed.
  produto_->edit();
  return true;
}

// Turns the code typed in a line into a product and copies its data there; `coluna` names the
// column that takes the product's code. Empty text or a product that can't be read leaves the line
// as it was.
void TControllerMetodoProcesso::produtoDigitado(db::Query& q, const char* coluna) {
  const std::string texto = q.field("cddigitado").asString();
  if (texto.empty()) return;
  const std::int32_t cd = TControllerProduto::CodigoProdutoDigitado(texto);
  TProduto p;
  if (!p.Select(cdempresa_, cd)) return;
  // Called before the first field is written, so an exception from it would leave the line's
  // product data untouched.
  TControllerProduto::CheckDados(p, "", false);
  q.field(coluna).setInt64(cd);
  q.field("nmproduto").setString(p.nmproduto);
  // Cost and packaging lines take just the code and the name; the columns below are filled for
  // materials alone.
  if (&q != material_.get()) return;
  q.field("nuclfiscal").setString(p.nuclfiscal);
  q.field("prunidade").setDouble(p.prunidade);
  const auto unidade = [this](std::int32_t cd) {
    // A unit code of 0 means no unit and needs no query.
    return cd == 0 ? std::string()
                   : persistence::TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                                                  {{"e", cdempresa_}, {"u", cd}});
  };
  q.field("nmunidade").setString(unidade(p.cdunidade));
  q.field("nmunidade2").setString(unidade(p.cdunidade2));
  // The recovery flags and the rates are copied into the line itself, so they belong to it and are
  // not joined in from the product.
  for (const char* imposto : {"icms", "ipi", "pis", "cofins"}) {
    const std::string i = imposto;
    q.field("borecupera" + i).setString(i == "icms"  ? p.borecuperaicms
                                        : i == "ipi" ? p.borecuperaipi
                                        : i == "pis" ? p.borecuperapis
                                                     : p.borecuperacofins);
  }
  q.field("alicms").setDouble(p.alicms);
  q.field("alipi").setDouble(p.alipi);
  q.field("alpis").setDouble(p.alpis);
  q.field("alcofins").setDouble(p.alcofins);
  // The second-unit quantity follows the material's own factor.
  if (p.prunidade > 0 && !convertendo_) {
    // Setting qtitem2 would fire its own change rule, which computes qtitem back; the flag stops
    // that. With factor 4 and quantity 10, dividing gives 2.5 and multiplying gives 40.
    convertendo_ = true;
    const double qt = q.field("qtitem").asDouble();
    q.field("qtitem2").setDouble(bodividir_ == "S" ? qt / p.prunidade : qt * p.prunidade);
    convertendo_ = false;
  }
}

// Attaches the rules to the open queries. The handlers run long after this function has returned,
// so they capture the local lambdas by copy; a reference to them would dangle.
void TControllerMetodoProcesso::regras() {
  auto auditoria = [](db::Dataset& d) { persistence::AtribuirAuditoriaDataSet(d); };
  // Fills a new line's key. Its code is generated when the row is created, not when it is saved.
  auto chave = [this](db::Dataset& d, const char* tabela) {
    d.field("cdempresa").setInt64(cdempresa_);
    d.field("cdproduto").setInt64(cdproduto_);
    d.field(std::string("cd") + tabela).setInt64(persistence::TGerar::GerarCodigo(tabela));
  };
  produto_->beforePost = auditoria;

  // Resources: the next sequence number after the rows there are (the new row
  // is not counted yet).
  recurso_->onNewRecord = [this, chave](db::Dataset& d) {
    chave(d, "itprodutorecurso");
    d.field("qtpreparacao").setDouble(0);
    d.field("qtoperacao").setDouble(0);
    // With three rows in the list, the new one gets 4.
    d.field("nusequencia").setInt64(recurso_->recordCount() + 1);
    d.field("cdtpduracao").setInt64(1);
    d.field("boativado").setString("S");
  };
  recurso_->onValidate("cdtpequipamento", [this](db::Field& f) {
    // An empty type passes here, so the field can be cleared while editing; beforePost refuses it
    // when the row is posted.
    if (f.isNull()) return;
    const std::string ativar = persistence::TGetSQL::getStr(
        "select boativar from tpequipamento where cdempresa=:e and cdtpequipamento=:t",
        {{"e", cdempresa_}, {"t", f.asInt64()}});
    // Only an explicit "N" blocks the type; an empty flag lets it through.
    if (ativar == "N")
      throw core::ValidationError("Tipo de equipamento " +
                                  persistence::TGetSQL::getStr("select nmtpequipamento from tpequipamento where "
                                                               "cdempresa=:e and cdtpequipamento=:t",
                                                               {{"e", cdempresa_}, {"t", f.asInt64()}}) +
                                  " está desativado.");
  });
  recurso_->beforePost = [auditoria](db::Dataset& d) {
    // Checked before the audit data is set, so a refused row is not stamped. Zero counts as
    // missing, like null.
    if (d.field("cdtpequipamento").isNull() || d.field("cdtpequipamento").asInt64() == 0)
      throw core::ValidationError("Tipo de Equipamento é um campo obrigatório.", "cdtpequipamento");
    auditoria(d);
  };

  // Materials: the typed code brings the material's data; pieces and unit
  // weight give the quantity; the second unit follows the first and back.
  material_->onNewRecord = [chave](db::Dataset& d) {
    chave(d, "itprodutomaterial");
    d.field("qtitem").setDouble(1);
    d.field("boconsumoautomatico").setString("N");
  };
  material_->onChange("cddigitado", [this](db::Field&) { produtoDigitado(*material_, "cdprodutomaterial"); });
  for (const char* c : {"qtpeca", "qtpesounitario"})
    material_->onChange(c, [this](db::Field&) {
      db::Query& m = *material_;
      // 4 pieces of 2.5 each give 10. The flag convertendo_ is not raised here, so the change rule
      // of qtitem still runs and brings the second unit along.
      m.field("qtitem").setDouble(m.field("qtpesounitario").asDouble() * m.field("qtpeca").asDouble());
    });
  material_->onChange("qtitem", [this](db::Field&) {
    db::Query& m = *material_;
    const double pr = m.field("prunidade").asDouble();
    // Leaves when the change comes from the other rule, and when the factor is zero or negative,
    // which would make the division meaningless.
    if (convertendo_ || !(pr > 0)) return;
    convertendo_ = true;
    const double q = m.field("qtitem").asDouble();
    m.field("qtitem2").setDouble(bodividir_ == "S" ? q / pr : q * pr);
    convertendo_ = false;
  });
  material_->onChange("qtitem2", [this](db::Field&) {
    db::Query& m = *material_;
    const double pr = m.field("prunidade").asDouble();
    if (convertendo_ || !(pr > 0)) return;
    convertendo_ = true;
    const double q2 = m.field("qtitem2").asDouble();
    // The inverse of the rule for qtitem: where that one divides, this one multiplies. With factor
    // 4 and "S", 2.5 in the second unit gives back 10.
    m.field("qtitem").setDouble(bodividir_ == "S" ? q2 * pr : q2 / pr);
    convertendo_ = false;
  });
  material_->beforePost = auditoria;
  // The orders of the product take these quantities times their own: a negative
  // one would give a material issued back into stock.
  for (auto [q, c] : {std::pair{material_.get(), "qtitem"}, std::pair{material_.get(), "qtitem2"},
                      std::pair{custo_.get(), "qtitem"}, std::pair{embalagem_.get(), "qtitem"}})
    q->onValidate(c, [c](db::Field& f) {
      // Null and zero pass: a quantity may be left open while editing, and packaging turns both
      // into 1 when posted. The column name goes with the error so that it can be tied to its
      // field.
      if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativa.", c);
    });

  custo_->onNewRecord = [chave](db::Dataset& d) { chave(d, "itprodutocusto"); };
  custo_->onChange("cddigitado", [this](db::Field&) { produtoDigitado(*custo_, "cdprodutocusto"); });
  custo_->beforePost = auditoria;
  embalagem_->onNewRecord = [chave](db::Dataset& d) { chave(d, "itprodutoembalagem"); };
  embalagem_->onChange("cddigitado", [this](db::Field&) { produtoDigitado(*embalagem_, "cdprodutoembalagem"); });
  embalagem_->beforePost = [auditoria](db::Dataset& d) {
    // A packaging line always counts at least something: a missing or zero quantity becomes 1.
    if (d.field("qtitem").isNull() || d.field("qtitem").asDouble() == 0) d.field("qtitem").setDouble(1);
    auditoria(d);
  };
}

void TControllerMetodoProcesso::Salvar() {
  // Rows still being edited are posted first, which runs their beforePost rules and puts them
  // among the changes to apply. A rule that throws ends Salvar here, before anything is applied to
  // the database.
  for (db::Query* q : {recurso_.get(), material_.get(), custo_.get(), embalagem_.get(), produto_.get()})
    if (q->editing()) q->post();
  // The five queries go in one call, the product ahead of its lines.
  db::applyUpdates(session().confire(), {produto_.get(), recurso_.get(), material_.get(), custo_.get(), embalagem_.get()});
}

}  // namespace orvane::stock
