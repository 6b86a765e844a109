/*
 * Writes an .xlsx through libxlsxwriter. Impl holds the library's workbook, the sheet that writes
 * go to and the formats made so far; addSheet switches the sheet, and write picks the library call
 * by the type the value holds. Sheets, cells and widths must come before close(), which hands the
 * workbook back to the library and nulls the pointer; the destructor reads that pointer to tell a
 * finished workbook from an abandoned one.
 */
#include "platform/office/workbook.h"

#include <xlsxwriter.h>

#include <map>
#include <system_error>

namespace orvane::platform::office {

struct Workbook::Impl {
  std::filesystem::path file;
  lxw_workbook* wb = nullptr;
  lxw_worksheet* ws = nullptr;
  // One library format per distinct format string, so a column of ten thousand dates shares a
  // single one. The workbook owns them; they end with it.
  std::map<std::string, lxw_format*> formats;
  lxw_format* format(const std::string& numFormat) {
    auto it = formats.find(numFormat);
    if (it != formats.end()) return it->second;
    lxw_format* f = workbook_add_format(wb);
    format_set_num_format(f, numFormat.c_str());
    formats[numFormat] = f;
    return f;
  }
};

Workbook::Workbook(const std::filesystem::path& file, Modo modo) : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  std::error_code ec;
  // The library opens the target only when it closes the workbook, so a missing folder is caught
  // here rather than after all cells are written. An empty parent means the current folder.
  if (!file.parent_path().empty() && !std::filesystem::is_directory(file.parent_path(), ec))
    throw OfficeError("Não foi possível criar a planilha " + file.string() + ".");
  if (modo == Modo::Fluxo) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    impl_->wb = workbook_new_opt(file.string().c_str(), &options);
  } else {
    impl_->wb = workbook_new(file.string().c_str());
  }
  if (!impl_->wb) throw OfficeError("Não foi possível criar a planilha " + file.string() + ".");
}

Workbook::~Workbook() {
  if (impl_->wb) {
    // Not closed: nothing is kept.
    workbook_close(impl_->wb);
    // workbook_close is what frees the workbook, but it also writes the file, so the removal has
    // to follow it. The error code keeps the destructor from throwing.
    std::error_code ec;
    std::filesystem::remove(impl_->file, ec);
  }
}

void Workbook::addSheet(std::string_view name) {
  const std::string n(name);
  impl_->ws = workbook_add_worksheet(impl_->wb, n.empty() ? nullptr : n.c_str());
  if (!impl_->ws) throw OfficeError("Nome de planilha inválido: " + n);
}

void Workbook::write(int row, int column, const core::Value& v, std::string_view numberFormat) {
  if (!impl_->ws) addSheet({});
  lxw_worksheet* ws = impl_->ws;
  const lxw_row_t r = static_cast<lxw_row_t>(row);
  const lxw_col_t c = static_cast<lxw_col_t>(column);
  lxw_format* nf = numberFormat.empty() ? nullptr : impl_->format(std::string(numberFormat));
  auto when = [&](const core::CivilDateTime& t, const char* fmt) {
    lxw_datetime d{t.year, t.month, t.day, t.hour, t.minute, t.second + t.millisecond / 1000.0};
    worksheet_write_datetime(ws, r, c, &d, impl_->format(fmt));
  };
  if (std::holds_alternative<core::Null>(v)) return;
  if (const auto* s = std::get_if<std::string>(&v)) worksheet_write_string(ws, r, c, s->c_str(), nullptr);
  else if (const auto* b = std::get_if<bool>(&v)) worksheet_write_boolean(ws, r, c, *b, nullptr);
  else if (const auto* i = std::get_if<std::int32_t>(&v)) worksheet_write_number(ws, r, c, *i, nf);
  else if (const auto* l = std::get_if<std::int64_t>(&v)) worksheet_write_number(ws, r, c, static_cast<double>(*l), nf);
  else if (const auto* d = std::get_if<double>(&v)) worksheet_write_number(ws, r, c, *d, nf);
  else if (const auto* m = std::get_if<core::Currency>(&v)) worksheet_write_number(ws, r, c, m->toDouble(), nf);
  else if (const auto* dt = std::get_if<core::Date>(&v)) when(dt->civil(), "dd/mm/yyyy");
  else if (const auto* tm = std::get_if<core::Time>(&v)) {
    const core::CivilDateTime t = tm->civil();
    // A zero date makes the library store only the fraction of a day: 12:00:00 becomes 0.5.
    lxw_datetime d{0, 0, 0, t.hour, t.minute, t.second + t.millisecond / 1000.0};
    worksheet_write_datetime(ws, r, c, &d, impl_->format("hh:mm:ss"));
  } else if (const auto* ts = std::get_if<core::DateTime>(&v)) when(ts->civil(), "dd/mm/yyyy hh:mm:ss");
}

void Workbook::setColumnWidth(int column, double width) {
  if (!impl_->ws) addSheet({});
  worksheet_set_column(impl_->ws, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr);
}

void Workbook::close() {
  if (!impl_->wb) return;
  const lxw_error err = workbook_close(impl_->wb);
  // Nulled before the error is thrown, because the library frees the workbook even when writing
  // fails; the destructor would otherwise free it twice.
  impl_->wb = nullptr;
  if (err != LXW_NO_ERROR)
    throw OfficeError("Não foi possível gravar a planilha " + impl_->file.string() + ": " + lxw_strerror(err));
}

void* Workbook::handle() { return impl_->wb; }
void* Workbook::sheet() {
  if (!impl_->ws) addSheet({});
  return impl_->ws;
}

}  // namespace orvane::platform::office
