#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace orvane::masterdata::view {

// "Estatística Financeira do Cliente": the customer's figures, read-only.
void dlgclientefinanceiro(std::int64_t cdcliente, QWidget* parent = nullptr);
// "Configuração CTE": the customer's CT-e settings row; true when saved.
bool ConfigurarClienteCTE(std::int64_t cdcliente, std::int64_t cdempresa, QWidget* parent = nullptr);
// "Configuração Retenção de Impostos": the customer's retention row (ISS,
// PIS, COFINS, CSLL), begun when the customer has none; true when saved.
bool ConfigurarRetencao(std::int64_t cdcliente, QWidget* parent = nullptr);
// "Selecionar Endereço": the chosen delivery address code as text; empty when cancelled.
std::string SelecionarEnderecoEntrega(const std::string& cdcliente, QWidget* parent = nullptr);

}  // namespace orvane::masterdata::view
