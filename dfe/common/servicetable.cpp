/*
 * Loads the web-service address lists of one document family into memory and answers lookups on
 * them. Each CSV file goes through the same reader, which checks its header and column count, and
 * its rows are then stored with their keys in one fixed letter case. The lookups bring their
 * arguments to that same case and scan the rows from the top, so a change of case on one side must
 * be made on the other too. Nothing is written after loading; the lookups are const, and all but
 * the host test give an empty result when no row fits.
 */
#include "dfe/common/servicetable.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"

namespace orvane::dfe {

namespace {

// The lines of a CSV file of the list after its header, split at ';'. The header must
// be the expected one, and every line must have as many fields.
std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& file, std::string_view header,
                                              const std::string& doc) {
  // Opened once just to tell a list that cannot be opened from one with bad content, as the two
  // have different messages.
  if (!std::ifstream(file, std::ios::binary))
    throw EZAZiDFeException("Tabela de serviços da " + doc + " não encontrada: " + file.string());
  // The lists hold some hundreds of lines: a file past this, or a device that never
  // ends, is no list and is not held.
  constexpr std::uintmax_t kMaxBytes = 16u << 20;
  std::istringstream in(leitura::TextoDoArquivo<EZAZiDFeException>(file, kMaxBytes, "uma tabela de serviços"));
  std::vector<std::vector<std::string>> lines;
  std::string line;
  std::size_t number = 0;
  // The expected header also fixes the field count of the lines: "uf;cuf;modelo;autorizador" asks
  // for four in each.
  std::size_t columns = core::split(header, ';').size();
  while (std::getline(in, line)) {
    // Counted before anything is skipped, so the number in a message is the line's place in the
    // file, header and blank lines included.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      // A UTF-8 byte order mark, which some editors put in front of the text, would make the first
      // column name differ and the header comparison fail.
      if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      if (line != header)
        throw EZAZiDFeException("Tabela de serviços da " + doc + " inválida: " + file.string() + " (o cabeçalho deve ser \"" +
                                std::string(header) + "\").");
      continue;
    }
    if (core::trimControl(line).empty()) continue;
    auto fields = core::split(line, ';');
    if (fields.size() != columns)
      throw EZAZiDFeException("Tabela de serviços da " + doc + " inválida: " + file.string() + ", linha " +
                              std::to_string(number) + ".");
    for (auto& f : fields) f = core::trimControl(f);
    lines.push_back(std::move(fields));
  }
  return lines;
}

// Just the two lower-case words are accepted; another spelling stops the load, so a row cannot
// land in the wrong environment by default.
bool producao(const std::string& ambiente, const std::filesystem::path& file, const std::string& doc) {
  if (ambiente == "producao") return true;
  if (ambiente == "homologacao") return false;
  throw EZAZiDFeException("Tabela de serviços da " + doc + " inválida: " + file.string() + " (ambiente \"" + ambiente +
                          "\").");
}

int number(const std::string& text, const std::filesystem::path& file, const std::string& doc) {
  try {
    return static_cast<int>(core::parseDouble(text));
  } catch (const std::exception&) {
    throw EZAZiDFeException("Tabela de serviços da " + doc + " inválida: " + file.string() + " (\"" + text + "\").");
  }
}

// The list's name of a service the component asks for, in lower case.
std::string listName(std::string_view servico) {
  // Apart from these two names the component and the list differ in case at most, and load stores
  // the service in lower case as well.
  std::string s = core::lowerAscii(core::trimControl(servico));
  if (s == "administrarcscnfce") return "cscnfce";
  if (s == "eventoepec") return "recepcaoepec";
  return s;
}

}  // namespace

// The table is built in a local object and returned at the end, so an exception from any of the
// files leaves the caller without a half-filled one.
ServiceTable ServiceTable::load(const std::filesystem::path& folder, std::string_view documento) {
  const std::string doc(documento);
  ServiceTable t;
  std::filesystem::path f = folder / "servicos.csv";
  for (auto& l : readCsv(f, "modelo;autorizador;ambiente;servico;operacao;versao;url", doc)) {
    Row r;
    r.modelo = number(l[0], f, doc);
    r.autorizador = core::upperAscii(l[1]);
    r.producao = producao(l[2], f, doc);
    r.servico = core::lowerAscii(l[3]);
    r.operacao = l[4];
    try {
      r.versao = core::parseDouble(l[5]);
    } catch (const std::exception&) {
      throw EZAZiDFeException("Tabela de serviços da " + doc + " inválida: " + f.string() + " (versão \"" + l[5] + "\").");
    }
    r.url = l[6];
    t.rows_.push_back(std::move(r));
  }
  f = folder / "autorizadores.csv";
  // The cuf column must be there for the line to count as complete, but its value is not kept.
  for (auto& l : readCsv(f, "uf;cuf;modelo;autorizador", doc))
    t.autorizadores_.push_back({core::upperAscii(l[0]), number(l[2], f, doc), core::upperAscii(l[3])});
  // Only the NF-e folder has the NFC-e consultation list, and there it must be.
  f = folder / "nfce_consulta.csv";
  // Of the five columns versao_qrcode is the one not stored: l[3] is passed over and l[4] is the
  // consultation address.
  if (doc == "NF-e" || std::filesystem::exists(f))
    for (auto& l : readCsv(f, "uf;ambiente;url_qrcode;versao_qrcode;url_consulta", doc))
      t.nfce_.push_back({core::upperAscii(l[0]), producao(l[1], f, doc), l[2], l[4]});
  // The NFCom folder has the QR-code addresses of its own list.
  f = folder / "nfcom_consulta.csv";
  if (std::filesystem::exists(f))
    for (auto& l : readCsv(f, "uf;ambiente;url_qrcode", doc))
      t.nfcom_.push_back({core::upperAscii(l[0]), producao(l[1], f, doc), l[2], {}});
  return t;
}

std::string ServiceTable::Autorizador(int modelo, std::string_view uf) const {
  std::string u = core::upperAscii(core::trimControl(uf));
  for (const auto& a : autorizadores_)
    if (a.modelo == modelo && a.uf == u) return a.autorizador;
  return {};
}

std::optional<ServiceAddress> ServiceTable::Servico(int modelo, std::string_view autorizador, bool prod,
                                                    std::string_view servico, double versao) const {
  std::string key = core::upperAscii(core::trimControl(autorizador));
  std::string name = listName(servico);
  const Row* best = nullptr;
  for (const auto& r : rows_) {
    if (r.modelo != modelo || r.producao != prod || r.autorizador != key || r.servico != name) continue;
    // The small margin lets a version computed as a double still match its own row. With rows 3.10
    // and 4.00, asking for 3.10 gives the first, asking for 5.00 gives the second and asking for
    // 2.00 gives none.
    if (r.versao > versao + 1e-9) continue;
    // Strictly greater, so of two rows with the same version the one nearer the top of the file
    // stays.
    if (!best || r.versao > best->versao) best = &r;
  }
  // A best row with a blank address means no service; the search does not fall back to a lower
  // version.
  if (!best || best->url.empty()) return std::nullopt;
  return ServiceAddress{best->url, best->operacao, best->versao, {}};
}

std::string ServiceTable::EnderecoNFCe(std::string_view uf, bool prod, std::string_view servico) const {
  std::string u = core::upperAscii(core::trimControl(uf));
  bool qr = core::equalsIgnoreCase(servico, "URL-QRCode");
  // A name that is neither of the two gives an empty text before the list is searched.
  if (!qr && !core::equalsIgnoreCase(servico, "URL-ConsultaNFCe")) return {};
  for (const auto& r : nfce_)
    if (r.uf == u && r.producao == prod) return qr ? r.qrCode : r.consulta;
  return {};
}

std::string ServiceTable::EnderecoNFCom(std::string_view uf, bool prod) const {
  std::string u = core::upperAscii(core::trimControl(uf));
  for (const auto& r : nfcom_)
    if (r.uf == u && r.producao == prod) return r.qrCode;
  return {};
}

bool ServiceTable::TemHost(std::string_view host) const {
  for (const auto& r : rows_) {
    std::string u = core::lowerAscii(r.url);
    if (u.rfind("https://", 0) != 0) continue;
    std::string rest = u.substr(8);
    if (rest.substr(0, rest.find_first_of("/?#")) == host) return true;
  }
  return false;
}

}  // namespace orvane::dfe
