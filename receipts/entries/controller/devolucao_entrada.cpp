// The goods receipt of the goods an outgoing invoice brings back: its header
// from the invoice and the document data typed, one item per invoice item
// with the invoice item's values and the entry rules of its product.
#include <string>

#include "session/rotina/datahora.h"
#include "fiscal/taxrules/model/regrast.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saida.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/controller_entrada.h"

namespace orvane::receipts {

using persistence::session;
using persistence::TGetSQL;
namespace db = platform::db;

namespace {

// The item as the invoice item has it (everything a returned good keeps).
void copiarDoItemSaida(TITentrada& i, const invoicing::TITSaida& s) {
  i.cdproduto = s.cdproduto;
  i.cdmodbcicms = s.cdmodbcicms;
  i.cdmodbcsticms = s.cdmodbcsticms;
  i.nusticms = s.nusticms;
  i.nustipi = s.nustipi;
  i.nustpis = s.nustpis;
  i.nustcofins = s.nustcofins;
  i.cdbccalculocredito = s.cdbccalculocredito;
  i.cddigitado = s.cddigitado;
  i.boalteracustomedio = s.boalteracustomedio;
  i.qtitem = s.qtitem;
  i.vlunitario = s.vlunitario;
  i.prdesconto = s.prdesconto;
  i.vldesconto = s.vldesconto;
  i.vloutdespesa = s.vloutdespesa;
  i.vlseguro = s.vlseguro;
  i.vlfrete = s.vlfrete;
  i.borecuperaicms = s.borecuperaicms;
  i.borecuperaajusteicms = s.borecuperaajusteicms;
  i.vlbaseicms = s.vlbaseicms;
  i.alicms = s.alicms;
  i.vlicms = s.vlicms;
  i.alicmsred = s.alicmsred;
  i.vlicmsred = s.vlicmsred;
  i.vlbaseicmsred = s.vlbaseicmsred;
  i.alicmssubtrib = s.alicmssubtrib;
  i.vlicmssubtrib = s.vlicmssubtrib;
  i.vlbaseicmssubtrib = s.vlbaseicmssubtrib;
  i.borecuperaipi = s.borecuperaipi;
  i.vlbaseipi = s.vlbaseipi;
  i.alipi = s.alipi;
  i.vlipi = s.vlipi;
  i.borecuperapis = s.borecuperapis;
  i.vlbasepis = s.vlbasepis;
  i.alpis = s.alpis;
  i.vlpis = s.vlpis;
  i.borecuperacofins = s.borecuperacofins;
  i.vlbasecofins = s.vlbasecofins;
  i.alcofins = s.alcofins;
  i.vlcofins = s.vlcofins;
  i.psliquido = s.psliquido;
  i.psbruto = s.psbruto;
  i.vlcustomedio = s.vlcustomedio;
  i.prcomissao = s.prcomissao;
  i.vlcomissao = s.vlcomissao;
  i.vlsaldovalor = s.vlsaldovalor;
  i.bobaseipiajuste = s.bobaseipiajuste;
  i.boajustetotal = s.boajustetotal;
  i.bobaseicmsajuste = s.bobaseicmsajuste;
  i.bobasepisajuste = s.bobasepisajuste;
  i.bobasecofinsajuste = s.bobasecofinsajuste;
  i.vlbaseicmsntributavel = s.vlbaseicmsntributavel;
  i.vlbaseicmsoriginal = s.vlbaseicmsoriginal;
  i.vltotalcompleto = s.vltotalcompleto;
  i.vlcontabil = s.vlcontabil;
  i.cdorcamento = s.cdorcamento;
  i.prmrgvladicionadoicmssubtrib = s.prmrgvladicionadoicmssubtrib;
}

// The entry rules of the item's product for the type's CFOPs and the
// partner; without a rule PIS and COFINS go out of the credit ("98") and the
// IPI stays only when the invoice charged it.
void aplicarRegra(TITentrada& i, const fiscal::TRegistroRegraST& r, const std::string& nusticmsProduto) {
  fiscal::TaxItem x;
  x.cdproduto = i.cdproduto;
  x.cdcfop = i.cdcfop;
  x.nusticms = i.nusticms;
  x.nustipi = i.nustipi;
  x.nustpis = i.nustpis;
  x.nustcofins = i.nustcofins;
  x.alicms = i.alicms;
  x.alipi = i.alipi;
  x.alpis = i.alpis;
  x.alcofins = i.alcofins;
  x.alicmsred = i.alicmsred;
  x.borecuperaicms = i.borecuperaicms;
  x.borecuperaipi = i.borecuperaipi;
  x.borecuperapis = i.borecuperapis;
  x.borecuperacofins = i.borecuperacofins;
  x.cdbccalculocredito = i.cdbccalculocredito;
  x.alicmssubtrib = i.alicmssubtrib;
  x.prmrgvladicionadoicmssubtrib = i.prmrgvladicionadoicmssubtrib;
  if (fiscal::TModelRegraSt::GetRegraSTItEntrada(nusticmsProduto, x, r)) {
    i.nusticms = x.nusticms;
    i.nustipi = x.nustipi;
    i.nustpis = x.nustpis;
    i.nustcofins = x.nustcofins;
    i.alicms = x.alicms;
    i.alipi = x.alipi;
    i.alpis = x.alpis;
    i.alcofins = x.alcofins;
    i.alicmsred = x.alicmsred;
    i.borecuperaicms = x.borecuperaicms;
    i.borecuperaipi = x.borecuperaipi;
    i.borecuperapis = x.borecuperapis;
    i.borecuperacofins = x.borecuperacofins;
    i.cdbccalculocredito = x.cdbccalculocredito;
    i.alicmssubtrib = x.alicmssubtrib;
    i.prmrgvladicionadoicmssubtrib = x.prmrgvladicionadoicmssubtrib;
    return;
  }
  i.nustpis = i.nustcofins = "98";
  i.alpis = i.alcofins = 0;
  i.vlbasepis = i.vlpis = i.vlbasecofins = i.vlcofins = core::Currency();
  if (i.alipi != 0) {
    i.nustipi = "00";
    i.borecuperaipi = "S";
  } else {
    i.nustipi = "49";
    i.alipi = 0;
    i.vlbaseipi = i.vlipi = core::Currency();
  }
}

}  // namespace

std::int32_t TControllerEntrada::gerarDevolucaoSimples(invoicing::TSaida& saida, TEntrada& entrada,
                                                       const std::string& dsxml) {
  const std::int64_t empresa = session().cdempresa();
  const core::DateTime agora = session().serverTimestamp();
  TEntrada& e = entrada;
  e.cdempresa = empresa;
  e.cdcliente = saida.cdcliente;
  e.cdfornecedor = saida.cdfornecedor;
  e.dtsaida = app::TXDataHora::DtBanco();
  // The situation of the document typed (a stand-alone note's "08") stays;
  // without one the invoice's.
  if (e.nustdocumento.empty()) e.nustdocumento = saida.nustdocumento;
  e.cdtpcobranca = saida.cdtpcobranca;
  e.cdtpfrete = saida.cdtpfrete;
  e.AtualizarTPEntrada();
  e.tpforncliente = saida.tpforncliente;

  // The rule request: the type's four CFOPs and the partner, the supplier
  // before the customer.
  fiscal::TRegistroRegraST r;
  r.cdcfopduf = e.tpentrada.cdcfopduf;
  r.cdcfopfuf = e.tpentrada.cdcfopfuf;
  r.cdcfopdufsubtrib = e.tpentrada.cdcfopdufsubtrib;
  r.cdcfopfufsubtrib = e.tpentrada.cdcfopfufsubtrib;
  r.tabela = "entrada";
  r.tpentsai = "E";
  std::int32_t uf = 0;
  if (saida.cdfornecedor != 0) {
    masterdata::TFornecedor f;
    f.Select(empresa, saida.cdfornecedor);
    uf = f.cduf;
    r.tpregime = f.Obtertpregime();
  } else if (saida.cdcliente != 0) {
    masterdata::TCliente c;
    c.Select(empresa, saida.cdcliente);
    uf = c.cduf;
    r.tpregime = c.obtertpregime();
  }
  const std::int64_t ufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa}});
  r.cduf = uf == ufEmpresa ? 0 : uf;

  e.itentrada.Clear();
  for (const auto& s : saida.itsaida) {
    TITentrada& i = *e.itentrada.New();
    i.cdempresa = empresa;
    i.cdcfop = e.cdcfop;
    i.cdsaida = saida.cdsaida;
    i.nusaida = saida.nusaida;
    i.cditsaida = s->cditsaida;
    copiarDoItemSaida(i, *s);
    i.vltotal = core::Currency::fromDouble(i.qtitem * i.vlunitario);
    const platform::db::Params p{{"e", empresa}, {"p", i.cdproduto}};
    i.cdorigem = TGetSQL::getStr("select cdorigem from produto where cdempresa=:e and cdproduto=:p", p);
    aplicarRegra(i, r, TGetSQL::getStr("select nusticms from produto where cdempresa=:e and cdproduto=:p", p));
    // An invoice item taxed in full (or with a reduced base) gives back the
    // ICMS it charged.
    if (s->nusticms == "00" || s->nusticms == "20") {
      i.nusticms = s->nusticms;
      i.alicms = s->alicms;
      i.vlbaseicms = s->vlbaseicms;
      i.vlicms = s->vlicms;
      i.borecuperaicms = "S";
      if (s->nusticms == "20") i.alicmsred = s->alicmsred;
    }
  }
  e.Calcular();

  // The entry, its items, the returned quantities and return state of the
  // invoice, the stock moved back and the XML, together.
  db::Transaction tr(session().confire());
  TControllerEntrada::Salvar(tr, e, TEntrada());
  for (const auto& i : e.itentrada)
    tr.execute("update itsaida set cdentrada=:c where cdempresa=:e and cditsaida=:i",
               {{"c", e.cdentrada}, {"e", empresa}, {"i", i->cditsaida}});
  if (!dsxml.empty())
    tr.execute("insert into entradaxml (cdempresa, cdentrada, dsxml, tsinclusao, cdusuarioi, cdcomputadori) "
               "values (:e, :c, :x, :t, :u, :m)",
               {{"e", empresa},
                {"c", e.cdentrada},
                {"x", dsxml},
                {"t", agora},
                {"u", session().cdusuario()},
                {"m", session().cdcomputador()}});
  tr.commit();
  return e.cdentrada;
}

}  // namespace orvane::receipts
