#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "dfe/nfe/component.h"

// Documents for the tests: a complete, valid NF-e or NFC-e of the test issuer (CNPJ
// 12345678000195, São Paulo) that each test then changes, and a component set up with
// the shipped schemas, the test certificate and a services table on 127.0.0.1.
namespace orvane::testdfe {

namespace nfe = orvane::dfe::nfe;

std::filesystem::path schemaFolder();
// A services table of the shipped form whose addresses are all on 127.0.0.1 (São Paulo
// for models 55 and 65, SVRS and AN for a few services; RJ is served by SVRS), and an
// override file whose NFC-e addresses of São Paulo (and Paraná, through "Usar") take
// the place of the table's.
std::filesystem::path servicesFolder();
std::filesystem::path servicesTable();

// A component with the schema folder, the test certificate, the services table with
// its override file and a secret store over a map ("ref:csc" is the CSC, "ref:csrt"
// the CSRT).
std::unique_ptr<nfe::TZAZiNFe> makeComponent(nfe::TpcnModeloDF modelo = nfe::TpcnModeloDF::moNFe);

// Fills a regular-regime document with one item (CST 00) and its totals.
void fillBase(nfe::TNFe& n, int modelo = 55);
// Appends an item like the base one and adds its values to the totals.
nfe::TDetCollectionItem& addItem(nfe::TNFe& n, int number);

// The element text of the first `tag` inside the first `group` of a text ("" when absent).
std::string tagIn(const std::string& xml, const std::string& group, const std::string& tag);
bool hasElement(const std::string& xml, const std::string& tag);

}  // namespace orvane::testdfe
