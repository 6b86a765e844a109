#pragma once
#include <filesystem>
#include <string>

// Certificates made for the tests with the openssl command: a test CA and leaf
// certificates of ICP-Brasil shape (the CNPJ in the common name, "NAME:CNPJ", or in the
// subject alternative name). Those of the ctest run when its fixture made them
// (testkit::conjuntoDeCertificados), else made once per process in a folder of its own.
// A test reads them and writes nothing beside them.
namespace orvane::testdfe {

struct TestCertificates {
  std::filesystem::path folder;
  std::filesystem::path caPem;         // the CA that signed every leaf
  std::filesystem::path issuerP12;     // CN=EMPRESA TESTE:12345678000195, default PKCS#12 ciphers
  std::filesystem::path issuerLegacyP12;  // the same key and certificate, exported with -legacy (RC2-40)
  std::filesystem::path otherP12;      // CN=OUTRA EMPRESA:11222333000181
  std::filesystem::path sanP12;        // CNPJ 11444777000161 only in the alternative name (2.16.76.1.3.3)
  std::string password = "senha-teste";
  std::string issuerCnpj = "12345678000195";
};

// Created on first use; throws std::runtime_error when openssl fails.
const TestCertificates& testCertificates();

// Further certificates of the same CA and password, made with `openssl ca` (which
// takes a start date) on first use: the test issuer's (CN=EMPRESA TESTE:12345678000195)
// valid from 01/01/2020 to 01/01/2021 and from 01/01/2040 to 01/01/2041, and a
// person's e-CPF (CN=PESSOA TESTE:11144477735) valid now.
struct MoreCertificates {
  std::filesystem::path expiredP12;
  std::filesystem::path notYetValidP12;
  std::filesystem::path personP12;
};
const MoreCertificates& moreCertificates();

// Signers an authority refuses for their certificate, of the test issuer's subject
// (CN=EMPRESA TESTE:12345678000195) and password, made on first use: one that signed
// itself, and one of another CA, which is no root the tests trust.
struct ForgedCertificates {
  std::filesystem::path selfSignedP12;
  std::filesystem::path foreignP12;
};
const ForgedCertificates& forgedCertificates();

// A fresh empty folder under the temporary folder of this test process.
std::filesystem::path scratchFolder(const std::string& name);

// Runs a command through the shell; returns its exit status. Output goes to `output`.
int runCommand(const std::string& command, std::string* output = nullptr);

// True when `xmlsec1 --verify` accepts the signature over `element` of the file,
// checking the chain against the test CA.
bool xmlsecCommandVerifies(const std::filesystem::path& file, const std::string& element, std::string* output = nullptr);

}  // namespace orvane::testdfe
