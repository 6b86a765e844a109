// A typed goods receipt against the supplier's document attached to it: the
// NF-e's or the CT-e's number, parties, dates and totals.
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "dfe/cte/model/cte.h"
#include "dfe/nfe/model/nfe.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/dfe/checks.h"
#include "receipts/entries/controller/aquisicao_entrada.h"

namespace orvane::receipts {

using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
namespace db = platform::db;

namespace {

// Appended to refusals that end the import; the leading \r puts it on its own line.
const std::string kNaoConcluida = "\rImportação não concluída.";

// A null column counts as zero, so it agrees with a document total of zero.
Currency valorConformidade(db::Dataset& q, const char* campo) {
  return q.field(campo).isNull() ? Currency() : q.field(campo).asCurrency();
}
std::string textoConformidade(db::Dataset& q, const char* campo) {
  return q.field(campo).isNull() ? std::string() : core::trimBlanks(q.field(campo).asString());
}
// A document number as a number: "00123" is 123; 0 for none or letters.
std::int64_t numeroConformidade(const std::string& s) {
  // The size comparison detects dropped characters: "12A" leaves "12", which is shorter, and gives
  // -1. Empty text and more than 18 digits also give -1, a value no document number takes; 18
  // digits always fit in 64 bits. "00123" gives 123.
  const std::string d = platform::dfe::onlyDigits(s);
  if (d.empty() || d.size() != s.size() || d.size() > 18) return -1;
  return core::parseInt64(d);
}
// Reduced to digits so that punctuation on either side of a comparison does not matter.
std::string cnpjEmpresaConformidade() {
  return platform::dfe::onlyDigits(
      TGetSQL::getStr("select nucnpj from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
}
// The entry's supplier's document digits, else its customer's; empty without either.
std::string documentoParteConformidade(db::Dataset& q, bool& cliente) {
  // The supplier wins when both partners are filled in. The cliente output tells the caller which
  // table was used, and is also true when the entry has neither partner.
  const std::int64_t fornecedor = q.field("cdfornecedor").isNull() ? 0 : q.field("cdfornecedor").asInt64();
  cliente = fornecedor == 0;
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const std::int64_t cd = cliente ? (q.field("cdcliente").isNull() ? 0 : q.field("cdcliente").asInt64()) : fornecedor;
  if (cd == 0) return {};
  const db::Params p{{"e", session().cdempresa()}, {"c", cd}};
  // The table name also forms the key column, as in "cdfornecedor"; it is one of two literals,
  // while the values go as parameters.
  std::string doc = TGetSQL::getStr("select nucnpj from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", p);
  // A partner without CNPJ digits is identified by the CPF instead.
  if (platform::dfe::onlyDigits(doc).empty())
    doc = TGetSQL::getStr("select nucpf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", p);
  return platform::dfe::onlyDigits(doc);
}

}  // namespace

// Compares the row q stands on with the NF-e and throws at the first difference, so the order of
// the checks decides which message the person sees. A normal return means that every comparison
// passed. Amounts must be equal to the cent or finer, as there is no tolerance.
void TControllerAquisicaoEntrada::CheckXML(db::Dataset& q, const dfe::nfe::TNFe& nfe) {
  const auto& t = nfe.Total.ICMSTot;
  auto recusar = [](const std::string& texto) { throw ValidationError(texto + kNaoConcluida); };
  if (numeroConformidade(textoConformidade(q, "nuentrada")) != nfe.Ide.nNF)
    recusar("O número da nota do xml não é o mesmo do documento.");
  if (platform::dfe::onlyDigits(nfe.Dest.CNPJCPF) != cnpjEmpresaConformidade())
    recusar("O Destinatário do xml (" + nfe.Dest.CNPJCPF + ") não é o mesmo da empresa.");
  // A null issue date becomes an empty date, which differs from any issue date the document
  // carries.
  const core::Date emissao = q.field("dtemissao").isNull() ? core::Date() : q.field("dtemissao").asDate();
  if (core::Date(nfe.Ide.dEmi) != emissao)
    recusar("Data de Emissão do xml diferente da data de emissão do documento.");
  bool cliente = false;
  // The call in the condition sets cliente before the message is chosen, so the wording names the
  // partner that was compared.
  if (documentoParteConformidade(q, cliente) != platform::dfe::onlyDigits(nfe.Emit.CNPJCPF))
    recusar(cliente ? "O cliente do xml é diferente do cliente do documento."
                    : "O fornecedor do xml é diferente do fornecedor do documento.");
  // Compared as numbers, so a typed series "001" agrees with 1.
  if (numeroConformidade(textoConformidade(q, "nuserie")) != nfe.Ide.serie)
    recusar("O número do sérié do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vlicms") != t.vICMS) recusar("O valor do icms do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vlbaseicms") != t.vBC)
    recusar("O valor da base do icms do xml não é o mesmo do documento.");
  // Goods against the goods total; a services document against its services
  // total.
  const Currency produto = valorConformidade(q, "vlproduto");
  const Currency servicos = nfe.Total.ISSQNtot.vServ;
  // With vProd 100.00 the entry must have 100.00; with vProd 0 and vServ 80.00 it must have 80.00.
  // When both are zero the product value is not checked.
  if ((t.vProd > Currency() && produto != t.vProd) ||
      (t.vProd <= Currency() && servicos > Currency() && produto != servicos))
    recusar("O valor do produto do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vlfrete") != t.vFrete) recusar("O valor do frete do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vlseguro") != t.vSeg) recusar("O valor do seguro do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vldesconto") != t.vDesc)
    recusar("O valor do desconto do xml não é o mesmo do documento.");
  const Currency ipi = valorConformidade(q, "vlipi");
  // Either the charged or the returned IPI may match: with vIPI 0 and vIPIDevol 12.50, an entry of
  // 12.50 passes.
  if (ipi != t.vIPI && ipi != t.vIPIDevol) recusar("O valor do ipi do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vltotal") != t.vNF) recusar("O valor da nota do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vloutdespesa") != t.vOutro)
    recusar("O valor de outras despeas do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vlbaseicmssubtrib") != t.vBCST)
    recusar("O valor da base do icms substituição tributária do xml não é o mesmo do documento.");
  if (valorConformidade(q, "vlicmssubtrib") != t.vST)
    recusar("O valor do icms substituição tributária do xml não é o mesmo do documento.");
}

// Gives the document and name of the party that takes the transport service. A filled toma4
// document wins over the toma03 code; otherwise the code points to one of the parties already in
// the CT-e.
TControllerAquisicaoEntrada::TomadorCTe TControllerAquisicaoEntrada::Tomador(const dfe::cte::TCTe& c) {
  using dfe::cte::TpcteTomador;
  // A CT-e of layout 4.00 names the taker in toma3 or, for another party, toma4.
  const TpcteTomador qual =
      c.ide.toma4.CNPJCPF.empty() ? c.ide.toma03.Toma : TpcteTomador::tmOutros;
  switch (qual) {
    case TpcteTomador::tmRemetente: return {c.rem.CNPJCPF, c.rem.xNome};
    case TpcteTomador::tmExpedidor: return {c.exped.CNPJCPF, c.exped.xNome};
    case TpcteTomador::tmRecebedor: return {c.receb.CNPJCPF, c.receb.xNome};
    case TpcteTomador::tmDestinatario: return {c.dest.CNPJCPF, c.dest.xNome};
    // Leaves the switch for the final return, which reads toma4.
    case TpcteTomador::tmOutros: break;
  }
  return {c.ide.toma4.CNPJCPF, c.ide.toma4.xNome};
}

// Checks taker, dates, supplier and number, in that order, and throws at the first mismatch.
// Unlike CheckXML it compares no amounts.
void TControllerAquisicaoEntrada::CheckCTECML(db::Dataset& q, const dfe::cte::TCTe& cte) {
  // The company is the service's taker, whichever party of the document it is.
  if (platform::dfe::onlyDigits(Tomador(cte).CNPJCPF) != cnpjEmpresaConformidade())
    throw ValidationError("O Destinatário do Conhecimento não é o mesmo da empresa." + kNaoConcluida);
  const core::Date entrada = q.field("dtsaida").isNull() ? core::Date() : q.field("dtsaida").asDate();
  // Without an entry date the check is skipped, and entry on the day of issue passes.
  if (!entrada.isEmpty() && core::Date(cte.ide.dhEmi) > entrada)
    throw ValidationError("Data de entrada não pode ser menor que a data de emissão do documento.\rAltere a data para "
                          "continuar.");
  // An entry without a supplier skips this comparison, so the helper never reaches its customer
  // branch here and the cliente result is not needed.
  if (!q.field("cdfornecedor").isNull() && q.field("cdfornecedor").asInt64() != 0) {
    bool cliente = false;
    if (documentoParteConformidade(q, cliente) != platform::dfe::onlyDigits(cte.emit.CNPJ))
      throw ValidationError("O fornecedor do xml é diferente do fornecedor do documento." + kNaoConcluida);
  }
  // Leading zeros are ignored, but a number containing letters becomes -1 and is refused.
  if (numeroConformidade(textoConformidade(q, "nuentrada")) != cte.ide.nCT)
    throw ValidationError("O número da nota do xml não é o mesmo do documento." + kNaoConcluida);
}

}  // namespace orvane::receipts
