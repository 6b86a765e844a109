#pragma once
// The checks a document's writer makes before it is signed name the element
// and tag they refused; the person fixes them on a screen. These routines
// write each refusal with the screen, tab and field where it is typed.
#include <string>
#include <string_view>
#include <vector>

namespace orvane::einvoice {

// Where the value of a tag of a group comes from, in the person's words
// ("Aba \"Condutor\", campo \"CPF\""). An empty group stands for any group.
struct LugarDoCampo {
  const char* grupo;
  const char* tag;
  const char* lugar;
};

// The alert format the issuing roads give a writer: one line per refusal,
// group, tag, description and message apart.
inline constexpr const char* kFormatoAlertaLugar = "%GRUPO%|%TAG%|%DESCRICAO%|%MSG%";

// The refusal text of a document's checks (lines in kFormatoAlertaLugar among
// other text) with each alert line written as "<lugar>: <mensagem>." (the
// description of the field when `lugares` does not know its group and tag);
// the other lines stay as they are. `documento` opens the list ("O MDF-e não
// pode ser enviado, corrija:"). The text itself when it holds no alert line.
std::string nomearCampos(std::string_view texto, const std::vector<LugarDoCampo>& lugares, std::string_view documento);

}  // namespace orvane::einvoice
