#pragma once
// What the roads through the screens share: the dialogs answered by a script,
// the print previews counted, a form made by its main-window entry, values
// typed into a form's row through the field's rules, a form's action fired,
// and the reads of one value that check what the screens saved.
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/view/formularios.h"
#include "core/currency.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::roadtest {

// The dialogs the road opens, answered in order by the script of the step
// (closed when the script is empty); their titles are kept.
struct Roteiro : ui::view::ExecucaoDialogo {
  std::deque<std::function<int(QDialog&)>> passos;
  std::vector<std::string> vistos;
  int executar(QDialog& d) override;
};

// The print previews shown (their page counts), in place of Qt's modal
// print-preview dialog; with a folder, each is also written there as a PDF
// for a reader.
struct Previas : platform::report::Previewer {
  std::vector<int> paginas;
  std::filesystem::path pasta;
  std::vector<std::string> arquivos;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override;
};

// The database the day's road leaves when all its steps passed, in the run's
// folder (one for the embedded run, one for the server run): the month's road
// goes on from a copy of it.
std::filesystem::path diaDeixado();

// One value read from the session's database.
std::string texto(const std::string& sql, const platform::db::Params& p = {});
std::int64_t numero(const std::string& sql, const platform::db::Params& p = {});
core::Currency valor(const std::string& sql, const platform::db::Params& p = {});

// Fires the form's action of that object name (a failure when it is missing
// or disabled).
void acionar(QWidget& w, const char* nome);

// A form of the main window's entry `acao`, made by its registration.
template <class Form>
std::unique_ptr<Form> formulario(const char* acao) {
  const auto* r = app::view::moduleForm(acao);
  if (!r) return nullptr;
  std::unique_ptr<Form> f(dynamic_cast<Form*>(r->criar(nullptr)));
  if (f) f->show();
  return f;
}

// The picture walk (scripts/road-pictures): when ORVANE_ROAD_PICTURES names a
// folder, the window a step works in is shown at the size of the screen (a
// dialog at its own) and its picture saved there under the step's name; a
// name keeps the first picture of the run. Without the variable nothing of
// this runs.
std::filesystem::path pastaDeRetratos();
bool retratoNovo(const std::string& nome);
void retrato(QWidget& w, const std::string& nome);
// The first page of a PDF the step wrote, as a reader sees it.
void retratoDoPdf(const std::filesystem::path& pdf, const std::string& nome);

// Values typed into a form's row, each through the field's own rules; the
// first refusal's text (empty when every value was taken).
std::string digitar(platform::db::Dataset& q, const std::vector<std::pair<const char*, std::string>>& valores);

}  // namespace orvane::roadtest
