/*
 * Prints the older form of the movement card from the lines that MontarFicha builds, with a layout
 * of its own. The opening quantity and value become fixed-width text and the date becomes display
 * text, while the other figures stay numeric. Fields are filled by position, so the field list and
 * the appended values must keep the same order.
 */
#include "reports/stock/impressao/ficha_movimentacaoold.h"

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/stock/impressao/estoque_comum.h"
#include "reports/stock/impressao/ficha_movimentacao2.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// Counts characters, not bytes, by skipping UTF-8 continuation bytes.
std::size_t caracteres(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void TImpressaoFichaMovimentacaoOld::Executar(persistence::TDataClient& qt, const std::string& cdproduto,
                                              bool bonegativo, bool bogrupo, core::Date dtf, core::Date dti,
                                              const std::string& cdgrupo) {
  db::Dataset& m = qt.m;
  estoque::definir(
      m, {FieldDef::of("cdproduto", FieldType::Integer), FieldDef::text("nmproduto", 100),
          FieldDef::text("nmunidade", 100), FieldDef::text("QTSALDOANT", 20), FieldDef::text("QTSALDOV", 20),
          FieldDef::numeric("vlcustomedioanterior", 4), FieldDef::of("nudocumento", FieldType::Integer),
          FieldDef::text("dtemissao", 10), FieldDef::text("tpentsai", 10), FieldDef::text("tipo", 100),
          FieldDef::of("qtitem", FieldType::Double), FieldDef::numeric("vltotal", 4),
          FieldDef::of("qtestoque", FieldType::Double), FieldDef::of("qtentrada", FieldType::Double),
          FieldDef::of("qtsaida", FieldType::Double), FieldDef::numeric("vlsaldovalor", 4),
          FieldDef::numeric("vlcustomedio", 4), FieldDef::text("dsobservacao", 255)});
  // The last flag asks for the older average cost on stock moves in; the first day goes before the
  // last, unlike in the parameters.
  PedidoFicha p{cdproduto, cdgrupo, bonegativo, bogrupo, dti, dtf, true};
  for (const LinhaFicha& l : MontarFicha(p)) {
    std::string quantidade = app::formatNumber("###,###,##0.0000", l.qtaberturaestoque);
    // Clipping comes before padding: a longer text would make the unsigned subtraction below wrap
    // round to a huge count. Ten characters get two blanks in front.
    if (caracteres(quantidade) > 12) quantidade = quantidade.substr(0, 12);  // the mask's characters are ASCII
    quantidade = std::string(12 - caracteres(quantidade), ' ') + quantidade;
    std::string valor = app::formatNumber("###,###,##0.00", l.vlaberturasaldo);
    // The value is padded on the right instead, and a longer one stays whole.
    if (caracteres(valor) < 12) valor += std::string(12 - caracteres(valor), ' ');
    m.appendValues({l.cdproduto, l.nmproduto, l.nmunidade, quantidade, valor, l.vlcustomedioanterior,
                    static_cast<std::int32_t>(l.nudocumento), core::displayDate(l.dtemissao), l.tpentsai, l.tipo,
                    l.qtitem, l.vltotal, l.qtestoque, l.qtentrada, l.qtsaida, l.vlsaldovalor, l.vlcustomedio,
                    l.dsobservacao});
  }
  m.first();
}

}  // namespace orvane::reports
