#pragma once
#include <string>

// Password protection of PDF files (AES-256): the user password opens the file
// and printing is the only permission it grants; the owner password lifts the
// restrictions. Passwords are passed as they are (UTF-8), never logged.
namespace orvane::printforms {

// The PDF bytes encrypted. Throws std::runtime_error when the bytes are not a PDF.
std::string ProtegerPdf(const std::string& pdf, const std::string& senhaUsuario, const std::string& senhaProprietario);
// A random owner password (64 hexadecimal characters).
std::string SenhaProprietarioAleatoria();

}  // namespace orvane::printforms
