#include "ui/record/controller/cxgrid.h"

#include <limits>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "ui/record/orm/usuario_grid.h"

namespace orvane::ui {

namespace widgets = platform::widgets;

namespace {

std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> out;
  if (texto.empty()) return out;
  for (std::string& l : core::split(core::replaceAll(core::replaceAll(texto, "\r\n", "\r"), "\n", "\r"), '\r'))
    out.push_back(std::move(l));
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// A whole number of the row, `padrao` for any other text and for a number
// outside [minimo, maximo] (one past the grid's int range is not cut to another).
int inteiroCxgrid(const std::string& s, int padrao, std::int64_t minimo, std::int64_t maximo) {
  try {
    const std::int64_t v = core::parseInt64(core::trimBlanks(s));
    return v < minimo || v > maximo ? padrao : static_cast<int>(v);
  } catch (const std::invalid_argument&) {
    return padrao;
  }
}

// The widest column a saved layout may give: wider than any screen shows
// whole, so a larger stored width is damage, not a choice of the person.
constexpr std::int64_t kLarguraMaxima = 8000;
constexpr std::int64_t kIntMaximo = std::numeric_limits<int>::max();

bool lerLinha(TUsuarioGrid& r, const widgets::LayoutKey& key, std::int32_t cdform) {
  return r.SelectWhere("cdform=" + core::formatInt(cdform) + " and cdusuario=" + core::formatInt(key.user) +
                       " and nmgrid=" + core::quoteSql(core::upperAscii(key.view)));
}

// The form's code in table form, 0 when it is not listed.
std::int32_t codigoListado(const std::string& anmform) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt("select cdform from form where nmcomponente=:nome",
                                                                {{"nome", core::upperAscii(anmform)}}));
}

}  // namespace

std::int32_t TControllerCxGrid::CodigoFormulario(const std::string& anmform) {
  const std::int32_t c = codigoListado(anmform);
  if (c == 0) throw core::ValidationError("Formulário " + anmform + " não cadastrado.\rFavor informar a Orvane.");
  return c;
}

std::optional<widgets::GridLayout> TControllerCxGrid::load(const widgets::LayoutKey& key) {
  // A form that no one has used yet has no saved layout: the grid keeps its own.
  const std::int32_t cdform = codigoListado(key.form);
  if (cdform == 0) return std::nullopt;
  TUsuarioGrid r;
  if (!lerLinha(r, key, cdform)) return std::nullopt;
  const std::vector<std::string> nomes = linhas(r.dsnome), larguras = linhas(r.dstamanho),
                                 indices = linhas(r.dsindice), visiveis = linhas(r.dsvisivel);
  widgets::GridLayout layout;
  for (std::size_t i = 0; i < nomes.size(); ++i) {
    widgets::ColumnLayout c;
    c.name = nomes[i];
    // A width out of bounds keeps the grid's own (0).
    c.width = i < larguras.size() ? inteiroCxgrid(larguras[i], 0, 1, kLarguraMaxima) : 0;
    c.position = i < indices.size() ? inteiroCxgrid(indices[i], static_cast<int>(i), 0, kIntMaximo)
                                    : static_cast<int>(i);
    c.visible = i < visiveis.size() ? visiveis[i] != "N" : true;
    layout.columns.push_back(std::move(c));
  }
  return layout;
}

void TControllerCxGrid::save(const widgets::LayoutKey& key, const widgets::GridLayout& layout) {
  // The forms are registered as they are used, by the usage log's list of the
  // session; a layout saved before any action of its form was logged registers
  // the form the same way.
  std::int32_t cdform = codigoListado(key.form);
  if (cdform == 0)
    if (app::TSessao* s = app::TSessao::instance()) cdform = s->form.AdicionarSeNaoExistir(core::upperAscii(key.form));
  if (cdform == 0) cdform = CodigoFormulario(key.form);
  TUsuarioGrid r;
  const bool existe = lerLinha(r, key, cdform);
  std::vector<std::string> nomes, larguras, indices, visiveis;
  for (const widgets::ColumnLayout& c : layout.columns) {
    nomes.push_back(c.name);
    larguras.push_back(core::formatInt(c.width));
    indices.push_back(core::formatInt(c.position));
    visiveis.push_back(c.visible ? "S" : "N");
  }
  r.dsnome = core::join(nomes, "\r");
  r.dstamanho = core::join(larguras, "\r");
  r.dsindice = core::join(indices, "\r");
  r.dsvisivel = core::join(visiveis, "\r");
  if (existe) {
    r.Update();
    return;
  }
  r.cdusuariogrid = persistence::TGerar::GerarCodigo("usuariogrid");
  r.cdusuario = static_cast<std::int32_t>(key.user);
  r.cdform = cdform;
  r.nmgrid = core::upperAscii(key.view);
  r.Insert();
}

widgets::RowStyle TControllerCxGrid::AplicarNucor(const platform::db::Dataset& row) {
  widgets::RowStyle s;
  if (!row.active() || !row.hasField("nucor")) return s;
  std::int64_t cor = 0;
  try {
    cor = core::parseInt64(core::trimBlanks(row.field("nucor").asString()));
  } catch (const std::invalid_argument&) {
    return s;
  }
  if (cor == 0) return s;
  s.color = static_cast<unsigned>(cor);
  s.bold = true;
  s.strikeOut = cor == 255;
  return s;
}

widgets::RowStyle TControllerLocalizar::tbvCustomDrawCell(const platform::db::Dataset& row) {
  if (row.active() && !row.isEmpty() && row.hasField("nucorconta") && !row.field("nucorconta").isNull()) {
    const std::string t = core::trimBlanks(row.field("nucorconta").asString());
    if (!t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos) {
      widgets::RowStyle s;
      s.color = static_cast<unsigned>(core::parseInt64(t));
      s.bold = true;
      return s;
    }
  }
  return TControllerCxGrid::AplicarNucor(row);
}

}  // namespace orvane::ui
