#pragma once
// The ISSBarueri RPS: not XML but the lines one note gives the remessa file, each of a
// fixed width counted in characters and ended by CR LF: the detail line (type "2",
// 1,970), the values lines (type "3", 18) and, under the layout "PMB004", the IBS/CBS
// supplement (type "4", 531) and recipient (type "5", 697) lines. The header and the
// trailer belong to the batch (the provider writes them).
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

// The field forms of the positional lines.
namespace barueri {
enum class Forma : unsigned char { TextoEsq, TextoDir, Numero, Branco, Literal };
// The value fitted to its width in characters (UTF-8 kept whole): text left or right
// with blanks, number right with zeros; a longer value cut to its first characters.
std::string Ajustar(const std::string& valor, int largura, Forma forma);
// An amount as integer cents (rounded from Currency, never a float times 100).
std::string Centavos(double valor);
std::string DataAAAAMMDD(const core::DateTime& d);
// The values lines the note writes: code and value, in the layout's order.
struct LinhaValor {
  const char* codigo;
  double valor;
};
int LinhasDeValores(const TNFSe& n, LinhaValor (&saida)[6]);
// The sum, in cents, of the retention lines ("01" to "05") of the note.
long long TotalRetencoesCentavos(const TNFSe& n);
long long CentavosDe(double valor);
// The largest RPS number the detail line holds whole.
constexpr std::size_t kDigitosRps = 7;
// The digits of a remessa's identification in the header line.
constexpr std::size_t kDigitosRemessa = 11;
}  // namespace barueri

class TNFSeW_ISSBarueri : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ISSBarueri"; }

 protected:
  void GerarRegistroTipo2();
  void GerarRegistroTipo3();
  void GerarRegistroTipo4();
  void GerarRegistroTipo5();
  void Linha(const std::string& texto);
};

}  // namespace orvane::dfe::nfse
