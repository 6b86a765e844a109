#pragma once
// What the rental form's sources share: the invoice-number box, the rule
// groups, the form row of the item reports and the "Exibir" column options.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/campo_vazio.h"
#include "platform/widgets/editors.h"

namespace orvane::services::view::locacao_interno {

namespace db = platform::db;
namespace widgets = platform::widgets;

inline bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
// An invoice number as typed: a whole number of at most 10 digits that the
// integer column holds; anything else is refused before it reaches the field.
class EditNumeroNota : public widgets::DbEdit {
 public:
  EditNumeroNota(db::Dataset& ds, const char* nome, QWidget* pai) : widgets::DbEdit(ds, nome, pai) {
    setObjectName(nome);
  }

 protected:
  bool commit() override {
    if (reading_ || !isModified()) return true;
    const std::string t = core::trimBlanks(text().toStdString());
    bool valido = t.size() <= 10 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (valido && !t.empty()) valido = core::parseInt64(t) <= std::numeric_limits<std::int32_t>::max();
    if (valido) return widgets::DbEdit::commit();
    setModified(false);
    link_->write([](db::Field& f) { throw core::ValidationError("Valor não é um inteiro válido.", f.name()); });
    return false;
  }
};

inline constexpr const char* kRegrasItem = "itens";
inline constexpr const char* kRegrasCabecalho = "cabecalho";
// The form row under which the item reports are registered.
inline constexpr const char* kFormItens = "FRMITLOCACAO";

// "Exibir": the optional item columns, each option showing its columns while
// checked (the options touch separate columns, so the order they are applied
// in when the form opens does not matter).
struct OpcaoExibir {
  const char* nome;
  const char* texto;
  std::vector<const char*> colunas;
};
inline const std::vector<OpcaoExibir> kExibir = {
    {"actexibircntcusto", "Centro Custo", {"nucntcusto", "nmcntcusto"}},
    {"actexibircditlocacao", "Cód Item", {"cditlocacao"}},
    {"actexibircor", "Cor", {"nmcor"}},
    {"actexibirdtfinal", "Dt Final", {"dtfinal"}},
    {"actexibirdtinicio", "Dt Início", {"dtinicio"}},
    {"actexibirdtprevista", "Dt Prevista", {"dtprevista"}},
    {"actexibirhrfinal", "Hora Final", {"hrfinal"}},
    {"actexibirhrinicio", "Hora Início", {"hrinicio"}},
    {"actexibirmarca", "Marca", {"nmmarca"}},
    {"actexibirmodelo", "Modelo", {"nmmodelo"}},
    {"actexibirnupatrimonio", "Nº Patrimônio", {"nupatrimonio"}},
    {"actexibirnuserie", "Nº Série", {"nuserie"}},
    {"actexibirplconta", "Plano Contas", {"nuplconta", "nmplconta"}},
    {"actexibirqtsaldoequipamento", "Saldo Equipamento", {"qtsaldoequipamento"}},
    {"actexibirqtdevolvida", "Qtd Devolvida", {"qtdevolvida"}},
    {"actexibirvlacessorio", "Vl Acessório", {"vlacessorio"}},
    {"actexibirvlacrescimo", "Vl Acréscimo", {"vlacrescimo"}},
    {"actexibirprdesconto", "% Desconto", {"prdesconto"}},
    {"actexibirvldesconto", "Vl Desconto", {"vldesconto"}},
    {"actexibirvlfrete", "Vl Frete", {"vlfrete"}},
    {"actexibirvoltagem", "Voltagem", {"nmtpvoltagem"}},
};


}  // namespace orvane::services::view::locacao_interno
