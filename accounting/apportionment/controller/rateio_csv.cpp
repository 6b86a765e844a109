#include "accounting/apportionment/controller/rateio.h"

#include <fstream>

#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"

// The apportionment CSV file: one header line, then account name; cost-centre
// name; employee name; value.
namespace orvane::accounting {

void TImportarCSV::ImportarCSV(std::string_view atexto) {
  const std::vector<std::string> campos = core::split(core::trimRight(atexto), ';');
  if (campos.size() < 4)
    throw core::ValidationError("Linha inválida no arquivo CSV (são necessários 4 campos): " + std::string(atexto));
  nmplconta = campos[0];
  nmcntcusto = campos[1];
  nmfuncionario = campos[2];
  // A dot only groups thousands before the comma ("1.500,00"): "1.50" or "1.5" are
  // not read as 150 or 15.
  const std::string bruto = core::trimBlanks(campos[3]);
  const std::size_t virgula = bruto.find(',');
  bool agrupado = virgula == std::string::npos || bruto.find('.', virgula) == std::string::npos;
  // Digits, the thousands points and one decimal comma, after an optional
  // minus: "1e3" or "1.5e2" are not amounts.
  const std::size_t inicio = !bruto.empty() && bruto[0] == '-' ? 1 : 0;
  if (bruto.find_first_not_of("0123456789.,", inicio) != std::string::npos ||
      (virgula != std::string::npos && bruto.find(',', virgula + 1) != std::string::npos))
    agrupado = false;
  const std::string inteira = bruto.substr(0, virgula);
  const std::vector<std::string> grupos = core::split(inteira, '.');
  for (std::size_t g = 1; g < grupos.size(); ++g)
    if (grupos[g].size() != 3 || grupos[0].empty() || grupos[0].size() > 4) agrupado = false;
  const std::string texto = core::trimBlanks(core::removeAll(campos[3], '.'));
  std::int64_t raw = 0;
  if (!agrupado || texto.empty() || !core::scaleDecimal(core::replaceAll(texto, ",", "."), 4, raw))
    throw core::ValidationError("Valor inválido no arquivo CSV: " + campos[3]);
  valor = core::Currency::fromRaw(raw);
}

TImportarCSV& TImportarCSVList::New() {
  items.push_back(std::make_unique<TImportarCSV>());
  return *items.back();
}

void TImportarCSVList::LerTexto(std::string_view conteudo) {
  std::string texto;
  if (conteudo.size() >= 3 && conteudo.substr(0, 3) == "\xEF\xBB\xBF")
    texto = std::string(conteudo.substr(3));
  else if (conteudo.size() >= 2 && (conteudo.substr(0, 2) == "\xFF\xFE" || conteudo.substr(0, 2) == "\xFE\xFF"))
    texto = core::utf16ToUtf8(conteudo.substr(2), conteudo[0] == '\xFE');
  else
    texto = core::decodeLegacyText(conteudo);
  std::vector<std::unique_ptr<TImportarCSV>> lidas;
  std::vector<std::string> linhas = core::split(core::replaceAll(texto, "\r\n", "\n"), '\n');
  while (!linhas.empty() && core::trimControl(linhas.back()).empty()) linhas.pop_back();
  for (std::size_t i = 1; i < linhas.size(); ++i) {
    auto l = std::make_unique<TImportarCSV>();
    try {
      l->ImportarCSV(core::replaceAll(linhas[i], "\r", ""));
    } catch (const core::ValidationError& e) {
      // The whole file is refused; the message says which line to fix.
      throw core::ValidationError("Linha " + std::to_string(i + 1) + " do arquivo CSV: " + e.what());
    }
    lidas.push_back(std::move(l));
  }
  items = std::move(lidas);
}

void TImportarCSVList::LerArquivo(const std::filesystem::path& arquivo) {
  // The apportionment of one document is a few lines: a file of megabytes is not one.
  constexpr std::uintmax_t kMaxBytes = 16u << 20;
  std::error_code ec;
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
  if (!ec && tamanho > kMaxBytes)
    throw core::ValidationError("O arquivo " + arquivo.string() + " tem " + std::to_string(tamanho) +
                                " bytes, mais do que um arquivo CSV de rateio.");
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível abrir o arquivo " + arquivo.string() + ".");
  // Read in pieces up to the bound: a device or a pipe has no size to be
  // refused by and may never end.
  std::string conteudo;
  if (!core::lerFluxoAte(in, kMaxBytes, conteudo))
    throw core::ValidationError("O arquivo " + arquivo.string() + " passa de " + std::to_string(kMaxBytes) +
                                " bytes, mais do que um arquivo CSV de rateio.");
  LerTexto(conteudo);
}

bool TImportarCSVList::Ler(core::Interaction& p) {
  const auto arquivo = p.chooseOpenFile("Arquivo CSV", "Arquivo CSV|*.CSV");
  if (!arquivo) return false;
  LerArquivo(*arquivo);
  return true;
}

}  // namespace orvane::accounting
