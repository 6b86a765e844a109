#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::invoicing {

// What the invoice form asks of the electronic documents' issuing roads,
// which stand above the invoices: the entries of its "NFE" and "NFSE" menus,
// of its e-mail and print drop-downs and of its stored-XML and
// correction-letter tabs. The electronic invoices' registration
// (einvoice::view::registerInvoiceOperations) installs them; an entry not
// installed refuses with "Documento eletrônico não disponível nesta instalação.".
struct OperacoesModelo {
  // One per document model the invoice's road issues (NF-e / NFC-e and NFCom).
  std::function<bool(std::int32_t cdsaida, bool automatico)> enviar;
  std::function<bool(std::int32_t cdsaida)> cancelar;
  std::function<void()> statusServico;
  std::function<void(std::int32_t cdsaida)> consultar, validar, gerarPdf, enviarEmail, enviarEmailDestinatario,
      exportarXml, exportarXmlCancelado, imprimir;
  std::function<std::string(std::int32_t cdsaida)> exibirXml;
  std::function<void(std::int32_t cdsaida, const platform::db::Dataset& nota)> emailNota, emailNotaBoleto;
};

struct DocumentosEletronicos {
  OperacoesModelo nfe, nfcom;
  // NF-e only: the taxpayer's registration, the authority's public query, the
  // correction letters.
  std::function<void(std::int32_t cdsaida)> consultaCadastro, consultarReceita, cartaCorrecao;
  std::function<void(std::int32_t cdsaida, std::int32_t cdcartacorrecao)> emailCartaCorrecao;
  std::function<void(std::int32_t cdsaida, const std::string& xml)> imprimirCartaCorrecao, pdfCartaCorrecao;
  std::function<bool(std::int32_t cdsaida)> importarCartaCorrecao;
  // The NFS-e of a service invoice.
  std::function<bool(std::int32_t cdsaida)> nfseEnviar, nfseConsultarRps, nfseCancelar;
  // The DANFSe's PDF written into `pasta`: the file's name.
  std::function<std::string(std::int32_t cdsaida, const std::filesystem::path& pasta)> nfsePdf;
  std::function<std::string(std::int32_t cdsaida, const std::filesystem::path& pasta)> nfseExportarXml;
  std::function<void(std::int32_t cdsaida, const platform::db::Dataset& nota)> nfseEmail, nfseEmailBoleto;
  std::function<std::int32_t(std::int32_t cdsaida)> nfseImportarXml;
  // The company's electronic-document settings ("nfe", "nfse").
  std::function<void(const std::string& tipo)> configurar;
  // Voiding a number range; the invoice the voiding made (0: none).
  std::function<std::int32_t()> inutilizar;
  // Issued documents read from XML: one file (the invoice made, 0: none), a
  // folder of invoices, a folder's products.
  std::function<std::int32_t()> importarArquivoXml;
  std::function<bool()> importarDiretorioXml, importarProdutoXml;
  // The event text a cancellation asks for; false when the person gave up.
  std::function<bool(std::string& texto)> justificativa;
  // An XML shown as a tree; a stored document printed from its row.
  std::function<void(const std::string& titulo, const std::string& xml)> exibirXmlArvore;
  std::function<void(const std::string& tabela, std::int64_t codigo)> imprimirArmazenado;
};
DocumentosEletronicos& documentosEletronicos();

[[noreturn]] void recusarDocumentoEletronico();
// The installed entry, or the refusal.
template <class F>
const F& operacao(const F& f) {
  if (!f) recusarDocumentoEletronico();
  return f;
}

}  // namespace orvane::invoicing
