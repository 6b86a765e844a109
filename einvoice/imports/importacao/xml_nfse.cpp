/*
 * Attaches a service invoice read from a file to an existing outgoing invoice. The file is parsed
 * first, then its taker, provider and service value are compared with the invoice and the company,
 * and its numbers are converted and range-checked. The key is built from those numbers and the
 * issue date. The writing starts only after these checks, in a single transaction that covers the
 * invoice, the stored document and the receivables.
 */
#include "einvoice/imports/importacao/xml_nfse.h"

#include <filesystem>
#include <limits>

#include "session/classe/arquivo.h"
#include "session/rotina/strings.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"

namespace orvane::einvoice {

namespace db = platform::db;
namespace nfse = ::orvane::dfe::nfse;
using persistence::session;

namespace {

constexpr std::int32_t kNFSeImportada = 1;

// Keeps the characters 0 to 9 and drops the rest, so that "12.345-6" and "123456" compare equal
// whatever punctuation each source uses.
std::string digitosNFSeImportada(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// A number of the document as an integer; one that is not numeric, or larger
// than the column that keeps it, stops the import.
std::int64_t numeroNFSeImportada(const std::string& texto, const char* oQue,
                                 std::int64_t maximo = std::numeric_limits<std::int64_t>::max()) {
  const std::string t = core::trimControl(texto);
  // The tests run from left to right and the order matters: the text is known to be 1 to 18 digits
  // before it is parsed, and 18 digits always fit in 64 bits. A sign, a decimal point or an inner
  // blank makes the digits differ from the text and is refused.
  if (t.empty() || digitosNFSeImportada(t) != t || t.size() > 18 || core::parseInt64(t) > maximo)
    throw core::ValidationError(std::string(oQue) + " do xml (" + t + ") não é um número válido.");
  return core::parseInt64(t);
}

}  // namespace

std::int32_t TImportacaoXMLNFSE::Executar(std::int32_t acdsaida, const std::string& arquivo) {
  const std::string nome = arquivo.empty() ? app::TArquivo::AbrirArquivoXML() : arquivo;
  if (nome.empty()) return 0;
  auto progresso = session().interaction().startProgress("Importando XML", 1);
  progresso->setText(0, nome);

  // Larger than any document the XML reader takes: refused before it is read.
  std::error_code ec;
  // When the size cannot be read, ec is set and this test is passed over; the load below then
  // deals with the file.
  if (const std::uintmax_t tamanho = std::filesystem::file_size(nome, ec);
      !ec && tamanho > platform::dfe::ParseLimits{}.maxBytes)
    throw core::ValidationError("O arquivo " + nome + " tem " + std::to_string(tamanho) +
                                " bytes, mais do que um xml de NFS-e.");
  nfse::TZAZiNFSeX componente;
  std::string texto;
  try {
    // One call serves two ends: the component is filled for the checks below, and the returned
    // text is what gets stored as the invoice's document.
    texto = TControllerFaturamentoNFSE::CarregarXMLNFSEFileName(nome, componente);
  } catch (const core::ValidationError&) {
    // Rethrown as it is, so that a message already worded for the person is not wrapped in the
    // general one below.
    throw;
  } catch (const std::exception& e) {
    // The reader's refusal names the line or the field.
    throw core::ValidationError("O arquivo " + nome + " não é um xml de NFS-e válido: " + e.what());
  }
  invoicing::TSaida s;
  // The invoice is looked up after the file is parsed, so an unreadable file raises its error even
  // when the invoice code does not exist.
  if (!s.LerDados(acdsaida)) return 0;
  // The count comes first because the second test reads element 0.
  if (componente.NotasFiscais.Count() == 0 || componente.NotasFiscais[0].NFSe().tpXML != nfse::TtpXML::txmlNFSe)
    throw core::ValidationError("O arquivo " + nome + " não é de uma NFS-e.");
  const nfse::TNFSe& n = componente.NotasFiscais[0].NFSe();
  const masterdata::TEmpresa& empresa = invoicing::sessionLists().Empresa();

  // The taker, read from the document, is the invoice's customer.
  const std::string tomador = digitosNFSeImportada(n.Tomador.IdentificacaoTomador.CpfCnpj);
  masterdata::TCliente c;
  // The number stays empty when the invoice has no customer or the customer is not found. The
  // taker must not be empty, so the comparison below then fails and the import stops.
  const std::string cliente =
      s.cdcliente != 0 && c.Select(s.cdempresa, s.cdcliente) ? c.nucnpjcpf() : std::string();
  if (tomador.empty() || tomador != digitosNFSeImportada(cliente))
    throw core::ValidationError("O tomador do xml CNPJ/CPF (" + tomador + ") diferente da nota (" + cliente + ").");
  // The provider is the company.
  const std::string prestador = digitosNFSeImportada(n.Prestador.IdentificacaoPrestador.CpfCnpj);
  if (prestador != digitosNFSeImportada(empresa.nucnpj))
    throw core::ValidationError("O prestador do xml CNPJ (" + prestador + ") diferente da empresa (" + empresa.nucnpj +
                                ").");
  // Both sides are compared as currency amounts and without tolerance: any difference stops the
  // import.
  const core::Currency valor = core::moeda(n.Servico.Valores.ValorServicos);
  if (valor != s.vlservico)
    throw core::ValidationError("Valor do Serviço do XML (" + app::TXStr::getmoeda(valor) + ") diferente da nota (" +
                                app::TXStr::getmoeda(s.vlservico) + ").");

  // A document without an RPS number leaves the invoice's own number in place. One above
  // 2147483647 is refused by the limit passed here, before the cast to 32 bits could change it.
  const std::string rps = core::trimControl(n.IdentificacaoRps.Numero);
  const std::int32_t nurps =
      rps.empty() ? s.nurps
                  : static_cast<std::int32_t>(
                        numeroNFSeImportada(rps, "Número do RPS", std::numeric_limits<std::int32_t>::max()));
  const std::string numero = core::trimControl(n.Numero);
  // The whole number is validated before its end is cut off. For "202400000012345", nunfse is
  // 202400000012345, while nusaida comes from the last nine characters, "000012345", and is 12345.
  const std::int64_t nunfse = numeroNFSeImportada(numero, "Número da NFS-e");
  // The invoice's number is the NFS-e's last nine digits; the key takes it whole.
  const std::int64_t nusaida = numeroNFSeImportada(numero.size() > 9 ? numero.substr(numero.size() - 9) : numero,
                                                   "Número da NFS-e");
  // The date is part of the key built next, so a document without one cannot go on.
  if (n.DataEmissao.isEmpty()) throw core::ValidationError("O xml não traz a data de emissão da NFS-e.");
  const std::string chave =
      nfse::GerarNomeNFSe(empresa.cduf, n.DataEmissao, digitosNFSeImportada(empresa.nucnpj), 56, nunfse);

  // The invoice, its receivables and its document, or nothing.
  db::Transaction tr(session().confire());
  // The refusals above are all raised before this point, so a file that does not belong to the
  // invoice changes no row.
  tr.execute("update saida set nurps = :r, nusaida = :s, nunfse = :n, nuchavenfe = :k, nustdocumento = '00', "
             "nudocfiscalicms = '98' where cdempresa = :e and cdsaida = :c",
             {{"r", nurps}, {"s", nusaida}, {"n", nunfse}, {"k", chave}, {"e", s.cdempresa}, {"c", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kNFSeImportada, texto, true);
  const std::int32_t estilo = empresa.tpsequencianuduplicata;
  // The suffix of a receivable's number depends on how many there are and on its position, so the
  // total is taken before the loop.
  const auto quantas = static_cast<std::int32_t>(s.duplicata.Count());
  std::int32_t i = 0;
  for (auto& d : s.duplicata) {
    // Raised before use because positions count from 1: three receivables ask for the suffixes of
    // 1, 2 and 3 out of 3.
    ++i;
    tr.execute("update duplicata set nuduplicata = :n where cdempresa = :e and cdduplicata = :d",
               {{"n", core::formatInt(nusaida) + masterdata::TEmpresa::Obtertpsequencianuautpagto(estilo, quantas, i)},
                {"e", s.cdempresa},
                {"d", d->cdduplicata}});
  }
  tr.commit();
  return s.cdsaida;
}

}  // namespace orvane::einvoice
