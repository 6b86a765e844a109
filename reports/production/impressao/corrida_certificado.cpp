/*
 * Fills one wide row with everything a quality certificate prints: the company and customer
 * heading, the products, and the chemical composition of the run. The table is defined first, with
 * numbered columns for the repeated parts. One query then supplies the heading and a product per
 * record, and a second one supplies the elements. Both write into the same appended row, which is
 * posted once at the end. Either list is refused with an exception when it has more records than
 * there are columns.
 */
#include "reports/production/impressao/corrida_certificado.h"

#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// Sets how many numbered columns are created for materials, element symbols and amounts, and is
// also the limit both record counts are checked against. The two uses must stay equal, since a
// loop going further would ask for a field that was never defined.
constexpr int kColunasCertificado = 18;

// Gives the suffix of the numbered columns: 7 becomes "07" and 12 stays "12". The definition and
// the filling loops both build their names with it, so they agree.
std::string doisDigitos(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

// The code must be a whole number once its outer blanks are removed; anything else is refused
// before the table is defined or a query runs.
void TCorridaCertificado::Processar(persistence::TDataClient& mtbl, const std::string& codigo) {
  const std::optional<std::int64_t> certificado = persistence::sqltexto::integerCode(core::trimBlanks(codigo));
  if (!certificado) throw core::ValidationError("Código do certificado inválido: " + codigo);
  std::vector<FieldDef> campos{FieldDef::of("LOGOMARCA", FieldType::Blob), FieldDef::text("nmmunicipio", 100),
                               FieldDef::text("dsendereco", 100), FieldDef::text("DSNUMERO", 10),
                               FieldDef::of("DSOBSINTERNA", FieldType::TextBlob), FieldDef::text("NMBAIRRO", 100),
                               FieldDef::text("sguf", 2), FieldDef::text("NUCEP", 9), FieldDef::text("nufone1", 14),
                               FieldDef::text("NUFAX", 14), FieldDef::text("HOMEPAGE", 100),
                               FieldDef::text("EMAIL", 100), FieldDef::text("nupedido", 10),
                               FieldDef::text("nmcliente", 100)};
  for (int i = 1; i <= kColunasCertificado; ++i) campos.push_back(FieldDef::text("nmmaterial" + doisDigitos(i), 100));
  campos.insert(campos.end(), {FieldDef::of("dtemissao", FieldType::Timestamp),
                               FieldDef::of("cdcertificadoqualidade", FieldType::Integer),
                               FieldDef::text("nmtpgradevalor", 100), FieldDef::text("nucorridaquimica", 10),
                               FieldDef::of("dtcorrida", FieldType::Timestamp),
                               FieldDef::of("nuseguranca", FieldType::Integer)});
  for (int i = 1; i <= kColunasCertificado; ++i) campos.push_back(FieldDef::text("sgelementoquimico" + doisDigitos(i), 3));
  for (int i = 1; i <= kColunasCertificado; ++i)
    campos.push_back(FieldDef::of("qtitem" + doisDigitos(i), FieldType::Double));
  campos.push_back(FieldDef::of("qtitemsum", FieldType::Double));
  db::Dataset& m = mtbl.m;
  estoque::definir(m, campos);

  const std::int64_t empresa = persistence::session().cdempresa();
  db::Query c(persistence::session().confire());
  // Returns one record per production order linked to the certificate, with the certificate's
  // heading repeated in each. The order item must have the same grade as the run, otherwise the
  // order drops out of the result. These are inner joins, so a certificate without a matching
  // order gives no records. The run's date is renamed dtcorrida because the certificate has a
  // dtemissao too.
  c.setSql(
      "select p.nupedido, e.logomarca, cl.nmcliente, p.dsobsinterna, e.dsendereco, e.dsnumero, e.nmbairro, e.nucep, "
      "e.nufax, e.email, e.homepage, e.nufone1, (select uf.sguf from uf where uf.cduf=e.cduf) as sguf, "
      "(select mu.nmmunicipio from municipio mu where mu.cdmunicipio=e.cdmunicipio) as nmmunicipio, pr.nmproduto, "
      "i.dsformula, cq.dtemissao, cq.cdcertificadoqualidade, t.nmtpgradevalor, co.nucorridaquimica, "
      "co.dtemissao as dtcorrida, cq.nuseguranca, co.cdcorridaquimica "
      "from pedido p "
      "join certificadoqualidade cq on cq.cdempresa=p.cdempresa and cq.cdpedido=p.cdpedido "
      "join corridaquimica co on co.cdempresa=cq.cdempresa and co.cdcorridaquimica=cq.cdcorridaquimica "
      "join tpgradevalor t on t.cdempresa=co.cdempresa and t.cdtpgradevalor=co.cdtpgradevalor "
      "join cliente cl on cl.cdempresa=p.cdempresa and cl.cdcliente=p.cdcliente "
      "join certificadoordproducao o1 on o1.cdempresa=cq.cdempresa and "
      "o1.cdcertificadoqualidade=cq.cdcertificadoqualidade "
      "join ordproducao o on o.cdempresa=o1.cdempresa and o.cdordproducao=o1.cdordproducao "
      "join itpedido i on i.cdempresa=o.cdempresa and i.cditpedido=o.cditpedido and "
      "i.cdtpgradevalor=co.cdtpgradevalor "
      "join produto pr on pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto "
      "join empresa e on e.cdempresa=p.cdempresa "
      "where p.cdempresa=:e and cq.cdcertificadoqualidade=:c order by o1.cdcertificadoordproducao");
  c.setParam("e", empresa);
  c.setParam("c", *certificado);
  c.open();
  // Checked before the row is appended: 18 products fit, while a 19th would need a column
  // nmmaterial19.
  if (c.recordCount() > kColunasCertificado)
    throw core::ValidationError("O certificado tem " + std::to_string(c.recordCount()) +
                                " produtos; o modelo comporta no máximo " + std::to_string(kColunasCertificado) + ".");
  // Appended even when the first query is empty, because the composition and its total are still
  // written into this row.
  m.append();
  if (!c.isEmpty()) {
    c.first();
    // The heading values belong to the certificate, its order and its run, so the first record is
    // enough for them.
    for (const char* f : {"logomarca", "nmmunicipio", "dsendereco", "dsnumero", "dsobsinterna", "nmbairro", "sguf",
                          "nucep", "nufone1", "nufax", "homepage", "email", "nupedido", "nmcliente", "dtemissao",
                          "cdcertificadoqualidade", "nmtpgradevalor", "nucorridaquimica", "dtcorrida", "nuseguranca"})
      m.field(f).setValue(c.field(f).value());
    int n = 0;
    // The counter is raised before use, so the first product goes to nmmaterial01, following the
    // order of the certificate's links to production orders. The cursor is still on the first
    // record here, so the record that gave the heading also gives the first product.
    for (; !c.eof(); c.next())
      m.field("nmmaterial" + doisDigitos(++n))
          .setString(c.field("nmproduto").asString() + " " + c.field("nmtpgradevalor").asString() + " " +
                     c.field("dsformula").asString());
  }
  // The run's composition, whatever the products: the certificate's own run.
  db::Query e(persistence::session().confire());
  // The left join keeps an item whose element is not registered: its symbol comes out null, but
  // its amount is still shown and summed.
  e.setSql("select el.sgelementoquimico, i.qtitem from itcorridaquimica i left join elementoquimico el on "
           "el.cdempresa=i.cdempresa and el.cdelementoquimico=i.cdelementoquimico where i.cdempresa=:e and "
           "i.cdcorridaquimica=(select cq.cdcorridaquimica from certificadoqualidade cq where cq.cdempresa=:e and "
           "cq.cdcertificadoqualidade=:c) order by i.cdelementoquimico");
  e.setParam("e", empresa);
  e.setParam("c", *certificado);
  e.open();
  if (e.recordCount() > kColunasCertificado)
    throw core::ValidationError("A corrida tem " + std::to_string(e.recordCount()) +
                                " elementos químicos; o modelo comporta no máximo " +
                                std::to_string(kColunasCertificado) + ".");
  double soma = 0;
  int n = 0;
  // Symbol and amount share one suffix, so the third element fills sgelementoquimico03 and
  // qtitem03. Amounts of 0.35 and 0.60 leave 0.95 in soma.
  for (; !e.eof(); e.next()) {
    const std::string nn = doisDigitos(++n);
    m.field("sgelementoquimico" + nn).setValue(e.field("sgelementoquimico").value());
    m.field("qtitem" + nn).setValue(e.field("qtitem").value());
    soma += e.field("qtitem").asDouble();
  }
  // Written outside the loop, so a run without items shows a total of 0.
  m.field("qtitemsum").setDouble(soma);
  m.post();
  m.first();
}

}  // namespace orvane::reports
