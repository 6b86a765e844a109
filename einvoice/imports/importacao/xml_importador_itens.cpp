// The items of an imported document and the products they name.
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "einvoice/imports/importacao/xml_importador_impl.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/products/orm/produto.h"

namespace orvane::einvoice {

namespace db = platform::db;
namespace dnfe = dfe::nfe;
using persistence::session;

// Reads just the three columns the product lookup compares. emplace keeps the first row fetched
// when two products share an alternative or supplier code, and null codes are left out of the
// maps.
void NFeXmlImporter::Estado::carregarCatalogo() {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdproduto, cdalternativo, cdcodfornecedor from produto where cdempresa = :e");
  st.set("e", empresa);
  st.execute();
  while (st.fetch()) {
    const auto cd = static_cast<std::int32_t>(st.asInt64(0));
    produtosExistentes.insert(cd);
    if (!st.isNull(1)) produtoPorAlternativo.emplace(st.asString(1), cd);
    if (!st.isNull(2)) produtoPorFornecedor.emplace(st.asString(2), cd);
  }
  tr.commit();
  // Set only after the whole read succeeded: from here on produto takes a miss in memory as final
  // and sends no query. If the read fails, the flag stays false and the lookups still go to the
  // database.
  catalogoCarregado = true;
}

namespace {

// The statement must name the parameters :e and :k. Callers read a result of 0 as nothing found.
std::int32_t primeiro(const std::string& sql, std::int64_t empresa, const core::Value& valor) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(sql, {{"e", empresa}, {"k", valor}}));
}

}  // namespace

// Finds the product of an item by alternative code, then supplier code, then the product's own
// code, first in memory and then in the database, and creates it when all of them miss. A typed
// "00123" is looked up as "123", and as product 123 at the third step.
std::int32_t NFeXmlImporter::Estado::produto(const dnfe::TProd& prod, const dnfe::TImposto& imposto,
                                             std::int64_t nusaida) {
  const std::string k = semZerosAEsquerda(prod.cProd);
  if (auto it = produtoPorAlternativo.find(k); it != produtoPorAlternativo.end()) return it->second;
  if (auto it = produtoPorFornecedor.find(k); it != produtoPorFornecedor.end()) return it->second;
  const bool padrao = codigoPadrao(k);
  // A standard code has at most nine digits, so its largest value, 999999999, fits the 32-bit
  // product code. For other codes 0 is only a filler, and the tests below check padrao before
  // using it.
  const std::int32_t codigo = padrao ? static_cast<std::int32_t>(core::parseInt64(k)) : 0;
  if (padrao && produtosExistentes.count(codigo)) return codigo;
  // Skipped with the catalogue loaded, since the maps then hold its codes and criarProduto adds
  // the ones made during the run. An empty code is not searched for either.
  if (!catalogoCarregado && !k.empty()) {
    std::int32_t cd = primeiro(
        "select first 1 cdproduto from produto where cdempresa = :e and cdalternativo = :k order by cdproduto", empresa,
        k);
    // A hit is remembered under the typed code, so the next item with the same code needs no
    // query.
    if (cd != 0) return produtoPorAlternativo[k] = cd;
    cd = primeiro(
        "select first 1 cdproduto from produto where cdempresa = :e and cdcodfornecedor = :k order by cdproduto",
        empresa, k);
    if (cd != 0) return produtoPorFornecedor[k] = cd;
    if (padrao && primeiro("select count(*) from produto where cdempresa = :e and cdproduto = :k", empresa,
                           std::int64_t{codigo}) > 0) {
      produtosExistentes.insert(codigo);
      return codigo;
    }
  }
  return criarProduto(prod, imposto, k, nusaida);
}

// Chooses the code of a new product in one of three ways: the typed code itself when it is
// standard, the person's answer in an interactive run, or the product generator otherwise. An
// answer that names an existing product returns that product and creates nothing.
std::int32_t NFeXmlImporter::Estado::criarProduto(const dnfe::TProd& prod, const dnfe::TImposto& imposto,
                                                  const std::string& k, std::int64_t nusaida) {
  std::int32_t codigo = 0;
  const bool padrao = codigoPadrao(k);
  if (padrao) {
    codigo = static_cast<std::int32_t>(core::parseInt64(k));
  } else if (opcoes.interativo) {
    const std::string numero = std::to_string(nusaida);
    const std::string pergunta = "Foi encontrado o produto com o código \"" + prod.cProd + "\"\ne nome \"" +
                                 prod.xProd + "\"\ncom o código fora do padrão.\n"
                                 "Gostaria de informar o código numérico para importação?";
    if (!session().interaction().confirm(pergunta))
      throw core::ValidationError("Importação da nota fiscal " + numero + " não realizada.");
    const auto resposta = session().interaction().askText("Informe o código do produto", prod.cProd, false);
    // Only the digits of the answer count, without leading zeros: "A-0045" becomes "45". A
    // cancelled question becomes an empty text, which the next test refuses together with more
    // than nine digits, a length that might not fit the 32-bit code.
    const std::string digitado = semZerosAEsquerda(digitosDe(resposta.value_or("")));
    if (digitado.empty() || digitado.size() > 9)
      throw core::ValidationError("Importação da nota fiscal " + numero +
                                  " abortada. Não foi informado um código de produto válido..");
    codigo = static_cast<std::int32_t>(core::parseInt64(digitado));
    // A code the catalogue already has names that product.
    if (produtosExistentes.count(codigo) ||
        primeiro("select count(*) from produto where cdempresa = :e and cdproduto = :k", empresa,
                 std::int64_t{codigo}) > 0) {
      // The typed code is tied to the chosen product for the rest of the run, so further items
      // with that code find it in produto and the person is not asked again.
      produtosExistentes.insert(codigo);
      return produtoPorAlternativo[k] = codigo;
    }
  } else {
    codigo = persistence::TGerar::GerarCodigo("produto");
  }
  // The units are read when the first product is created and shared by the later ones, so a run
  // that creates no product never reads them.
  if (!unidadesLidas) {
    unidades.LerSql("select * from unidade where cdempresa = :e order by cdunidade", {{"e", empresa}});
    unidadesLidas = true;
  }
  stock::TProduto p;
  preencherProdutoDoItem(p, prod, imposto, unidades);
  p.cdproduto = codigo;
  // Keeps the non-standard text with the product, so that a later run finds it by alternative code
  // instead of creating it again.
  if (!padrao) p.cdalternativo = k;
  // Inserted at once, while the document is still being read. The product therefore exists before
  // gravar writes the item that names it, and stays even if the document is refused or fails to
  // write.
  p.Insert();
  // Remembered only after the insert, so a failed insert leaves no code in memory that the table
  // does not have.
  produtosExistentes.insert(codigo);
  if (!padrao) produtoPorAlternativo[k] = codigo;
  return codigo;
}

void preencherProdutoDoItem(stock::TProduto& p, const dnfe::TProd& prod, const dnfe::TImposto& imposto,
                            masterdata::TunidadeList& unidades) {
  p.nmproduto = app::TXStr::RetiraAcentos(prod.xProd, false);
  p.cdunidade = unidades.InserirSeNaoExistir(prod.uCom);
  p.nuclfiscal = prod.NCM;
  p.cean = prod.cEAN;
  p.clenq = imposto.IPI.clEnq;
  p.nucnpj = imposto.IPI.CNPJProd;
  p.cdenq = imposto.IPI.cEnq;
  p.nucest = prod.CEST;
  p.cdorigem = TDfeZazi::CdOrigem(imposto.ICMS.orig);
  p.nusticms = TDfeZazi::nusticms(imposto.ICMS.CST);
  p.ConfiguracaoPadraoInsercao();
}

// The document gives the modality's own code (0 margin, 1 list price, 2 maximum price,
// 3 operation value); the item stores the key of the table row carrying that code, so a
// row's key is never taken for the code (0 when the table has no such row).
std::int32_t NFeXmlImporter::Estado::modalidadeBC(std::int32_t codigoDoDocumento) {
  // When several rows carry the same code, the query keeps the lowest key: with keys 5 and 9 both
  // carrying code 3, an item with code 3 stores 5.
  if (!modalidadesLidas) {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select numodbcicms, min(cdmodbcicms) from modbcicms group by numodbcicms");
    st.execute();
    while (st.fetch()) modalidadesBC[static_cast<std::int32_t>(st.asInt64(0))] = static_cast<std::int32_t>(st.asInt64(1));
    tr.commit();
    modalidadesLidas = true;
  }
  const auto i = modalidadesBC.find(codigoDoDocumento);
  return i == modalidadesBC.end() ? 0 : i->second;
}

// Fills one item, new or stored, from its entry in the document; the caller sets the company, the
// invoice and the stamps. The product comes first and may ask the person or raise, which leaves
// before the item is queued.
void NFeXmlImporter::Estado::preencherItem(const dnfe::TDetCollectionItem& det, invoicing::TITSaida& it,
                                           std::int64_t nusaida) {
  const dnfe::TProd& p = det.Prod;
  const dnfe::TImposto& im = det.Imposto;
  const dnfe::TICMS& icms = im.ICMS;
  passo(" Produto " + p.cProd + " - " + p.xProd);
  it.cdproduto = produto(p, im, nusaida);
  it.cddigitado = p.cProd;
  it.cdcfop = static_cast<std::int32_t>(core::parseInt64(core::trimControl(p.CFOP)));
  it.qtitem = p.qCom.toDouble();
  it.vlunitario = p.vUnCom;
  it.vltotal = p.vProd;
  it.vlfrete = p.vFrete;
  it.vlseguro = p.vSeg;
  it.vldesconto = p.vDesc;
  it.vloutdespesa = p.vOutro;
  // The item number of the order means something only together with the order number, so both are
  // taken or neither is.
  if (!p.xPed.empty()) {
    it.nucotacao = p.xPed;
    it.nuitem = p.nItemPed;
  }
  it.dsinfadicional = det.infAdProd;
  // Two translations: SetModBC turns the model's value into the document's code, and modalidadeBC
  // turns that code into the key of the table row.
  it.cdmodbcicms = modalidadeBC(TDfeZazi::SetModBC(icms.modBC));
  it.vlbaseicms = icms.vBC;
  it.alicms = icms.pICMS.toDouble();
  it.vlicms = icms.vICMS;
  it.alicmsred = icms.pRedBC.toDouble();
  it.vlicmscredito = icms.vCredICMSSN;
  it.alicmscredito = icms.pCredSN.toDouble();
  it.prredbcicmssubtrib = icms.pRedBCST.toDouble();
  it.vlbaseicmssubtrib = icms.vBCST;
  it.alicmssubtrib = icms.pICMSST.toDouble();
  it.vlicmssubtrib = icms.vICMSST;
  it.prmrgvladicionadoicmssubtrib = icms.pMVAST.toDouble();
  // An item gives its ICMS situation as CSOSN (Simples Nacional) or as CST. CSOSN is tried first,
  // and CST is converted only when that leaves the text empty.
  std::string st;
  TDfeZazi::ConverterCSOSNIcms(icms.CSOSN, st);
  if (st.empty()) TDfeZazi::convertercsticms(icms.CST, st);
  it.nusticms = st;
  it.vltotaltributo = im.vTotTrib;
  // The IPI group, when the item has one (its framing code is required).
  if (!im.IPI.cEnq.empty()) {
    TDfeZazi::convertercstipi(im.IPI.CST, it.nustipi);
    it.vlbaseipi = im.IPI.vBC;
    it.alipi = im.IPI.pIPI.toDouble();
    it.vlipi = im.IPI.vIPI;
  }
  TDfeZazi::convertercstcofins(im.COFINS.CST, it.nustcofins);
  it.vlbasecofins = im.COFINS.vBC;
  it.alcofins = im.COFINS.pCOFINS.toDouble();
  it.vlcofins = im.COFINS.vCOFINS;
  TDfeZazi::convertercstpis(im.PIS.CST, it.nustpis);
  it.vlbasepis = im.PIS.vBC;
  it.alpis = im.PIS.pPIS.toDouble();
  it.vlpis = im.PIS.vPIS;
  const dnfe::TICMSUFDest& d = im.ICMSUFDest;
  it.vlbasedifal = d.vBCUFDest;
  it.pfcpufdest = d.pFCPUFDest.toDouble();
  it.pICMSUFDest = d.pICMSUFDest.toDouble();
  it.picmsinterpart = d.pICMSInterPart.toDouble();
  it.vfcpufdest = d.vFCPUFDest;
  it.vicmsufdest = d.vICMSUFDest;
  it.vicmsufremet = d.vICMSUFRemet;
  // Computed by the item itself, so it comes after the values above have been set.
  it.vlcontabil = it.ObterVLContabil();
}

// Matches by position, not by product: the stored rows are taken in the order of their codes. With
// 3 stored items and 2 in the document, the first two are rewritten and the third is listed for
// deletion; with 2 stored and 4 in the document, two are rewritten and two are new. Without
// stored, no row is read and every item is new.
void NFeXmlImporter::Estado::itensPorPosicao(const dnfe::TNFe& n, invoicing::TSaida& s, DocumentoImportado& doc,
                                             bool stored) {
  invoicing::TItsaidaList guardados;
  if (stored)
    guardados.LerSql("select * from itsaida where cdempresa = :e and cdsaida = :s order by cditsaida",
                     {{"e", empresa}, {"s", s.cdsaida}});
  const std::size_t quantos = static_cast<std::size_t>(n.Det.Count());
  for (std::size_t i = 0; i < quantos; ++i) {
    if (i < guardados.items.size()) {
      // Ownership passes from the stored list to the document, and the row keeps its cditsaida,
      // which the later update relies on. The emptied place in the list is not visited again,
      // since the loop below starts at quantos.
      std::unique_ptr<invoicing::TITSaida> it = std::move(guardados.items[i]);
      carimbarAlteracao(*it);
      preencherItem(n.Det[i], *it, n.Ide.nNF);
      doc.itensAlterados.push_back(std::move(it));
    } else {
      auto it = std::make_unique<invoicing::TITSaida>();
      it->cdempresa = empresa;
      // For a new invoice this is still 0; gravar puts the real code in once it has been drawn.
      it->cdsaida = s.cdsaida;
      carimbarInclusao(*it);
      preencherItem(n.Det[i], *it, n.Ide.nNF);
      doc.itensNovos.push_back(std::move(it));
    }
  }
  for (std::size_t i = quantos; i < guardados.items.size(); ++i)
    if (guardados.items[i]) doc.itensExcluidos.push_back(guardados.items[i]->cditsaida);
}

}  // namespace orvane::einvoice
