#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/datetime.h"

// The long key that names a service invoice's files, the cutting of one element out
// of an XML (or HTML) text, and the service-list descriptions of "TabServicos.txt".
namespace orvane::dfe::nfse {

// State code (two digits), year and month of the emission ("YYMM"), the issuer's CNPJ
// (14 characters) or CPF (11 digits) as given, the model (two digits) and the number
// (fifteen digits, zero-filled): 37 characters with a CNPJ, 34 with a CPF. Raises
// EZAZiException for a state code outside 11 to 53, an empty date, a document that is
// neither, a negative number or one of more than fifteen digits, so that no two notes
// can share one file name.
std::string GerarNomeNFSe(int codigoUF, core::DateTime dataEmissao, std::string_view cnpj, int modelo,
                          std::int64_t numero);

// The first element named `tag` (the name followed by a blank, "/" or ">"), with its
// own tags when `manterTags`, else its content; the text is searched as characters, so
// it serves HTML answers too. With `comPrefixo`, an element absent under the plain
// name is sought under the namespace prefix written before the first ":" + tag (that
// name matched without regard to letter case). The empty text when nothing is found.
std::string ExtrairConteudoTag(std::string_view xml, std::string_view tag, bool manterTags, bool comPrefixo);

// The description of a service-list item from "TabServicos.txt" in the executable's
// folder: the first line whose first token is the code gives the rest of the line,
// trimmed; a line with nothing after the code is passed over. A file with a
// byte-order mark is read as it says (UTF-8, UTF-16); one without is read as UTF-8
// when valid, else as Windows-1252. An empty code, no file or no such line give the
// empty text. The file is read anew at every call.
std::string ObterDescricaoServicoArquivo(std::string_view codigo);

// The text of the service-list table named by the settings (INI sections of item codes),
// as UTF-8 (a file that is not valid UTF-8 is read as Windows-1252); empty when the name
// is blank or no file opens. A file far larger than any service list is refused unread.
std::string LerTabelaDeServicos(const std::string& nome);

}  // namespace orvane::dfe::nfse
