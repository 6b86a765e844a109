#pragma once
// "Importar produto do XML do diretorio" of the invoice form: the products the
// items of a folder's NF-e files name, created in one batch before the
// invoices are imported. With products already in the catalogue, only the
// items no product answers to (alternative, supplier or product code) become
// products, with the item's code when it is a standard one; an empty catalogue
// takes every distinct item as a product numbered from the product generator.
// Either way the item's code becomes the product's alternative code when the
// product gets another code, so the invoice import finds it again.
#include <filesystem>

namespace orvane::einvoice {

class TImportacaoXMLProduto {
 public:
  // False when the person chose no folder; true once the folder was read.
  static bool Executar();
  static bool Executar(const std::filesystem::path& pasta);
};

}  // namespace orvane::einvoice
