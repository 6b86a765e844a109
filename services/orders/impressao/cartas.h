#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/office/documento.h"

namespace orvane::services {

// What the service-order form shows of an order for its letters, as texts.
struct TCartaOrdserv {
  std::string nmcliente;
  std::int32_t cdequipamento = 0;
  std::string dssolucao;  // the "Solução" memo as on screen
  std::vector<std::string> defeitos;  // claimed defects, in grid order
  struct Item {
    std::string qtitem, nmproduto, vltotal;
  };
  std::vector<Item> itens;
  std::string nuordserv, dtentrada, hrentrada, vltotal;
};

// The three letters of a service order, line by line as the person edits them
// afterwards: the stand-alone quotation, the quotation under a contract, and
// the declaration of a delivery without the delivery receipt. The equipment,
// the company's town, legal name and phone, the user's name and the server's
// date are read from the session.
platform::office::DocumentoTexto GerarOrcamentoAvulso(const TCartaOrdserv& carta);
platform::office::DocumentoTexto GerarOrcamentoContrato(const TCartaOrdserv& carta);
platform::office::DocumentoTexto GerarEntregaSemComprovante(const std::string& nuordserv, std::int32_t cdequipamento);

// Saves the letter under the user's own temporary folder and opens it with
// the desktop's program for documents; the file it wrote.
std::filesystem::path AbrirCarta(const platform::office::DocumentoTexto& documento, const std::string& nome);

}  // namespace orvane::services
