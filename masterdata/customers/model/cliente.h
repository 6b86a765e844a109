#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "masterdata/customers/orm/cliente.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

// The stored XML of an outgoing invoice: kind 1 the authorised document, kind 2
// the cancellation answer; empty when none. The invoice-issuing module installs it.
using XmlSaidaStore = std::function<std::string(int kind, std::int64_t cdsaida)>;
void setXmlSaidaStore(XmlSaidaStore store);

// The customer model: credit and payment-history figures, the checks of the
// customer forms, the e-mail lists and the XML export. Figures read the
// session company's rows of one customer; the reference date is the database
// server's date.
class TModelCliente {
 public:
  TModelCliente() = delete;

  // ---- credit and overdue
  static core::Currency VlLimiteCredito(std::int64_t cdcliente);
  static core::Currency VlCreditoUtilizado(std::int64_t cdcliente);
  // The credit in use without the titles of the invoice `cdsaida`.
  static core::Currency VlCreditoUtilizadoSemANota(std::int64_t cdcliente, std::int64_t cdsaida);
  static core::Currency VlAtrasado(std::int64_t cdcliente);
  static std::int64_t NuTituloAtrasado(const TCliente& cliente);
  static std::int64_t NuDiasMaiorAtraso(const TCliente& cliente);
  static core::Date dtmaioratraso(const TCliente& cliente);
  static core::Currency VlPedidoAberto(const TCliente& cliente);
  static core::Currency VlJuroNRecebido(const TCliente& cliente);

  // ---- delays of titles settled in a period (issue dates, both included)
  static std::int64_t NumeroDiasAtraso(core::Date inicio, core::Date fim, const std::string& cdcliente);
  static double DiasMedioAtraso(const TCliente& cliente, core::Date inicio, core::Date fim);
  static double DiasMaiorAtraso(const TCliente& cliente, core::Date inicio, core::Date fim);

  // ---- delays measured on the settlements
  static std::int64_t NuDiasAtrasoMedio(const TCliente& cliente);
  static std::int64_t NuDiasAtrasoMedio12(const TCliente& cliente);
  static std::int64_t NuDiasMaiorAtrasoMedio(const TCliente& cliente);
  static std::int64_t NuDiasMaiorAtrasoMedio12(const TCliente& cliente);
  static core::Date DtMaiorAtrasoMedio(const TCliente& cliente);
  static core::Date DtMaiorAtrasoMedio12(const TCliente& cliente);

  // ---- sales history
  static core::Date DTPrimeiraVenda(const TCliente& cliente);
  static std::int64_t CdSaidaPrimeiraVenda(const TCliente& cliente);
  static std::string NuSaidaPrimeiraVenda(const TCliente& cliente);
  static core::Currency VLPrimeiraVenda(const TCliente& cliente);
  static core::Date DTUltimaVenda(const TCliente& cliente);
  static std::int64_t CdSaidaUltimaVenda(const TCliente& cliente);
  static std::string NuSaidaUltimaVenda(const TCliente& cliente);
  static core::Currency VLUltimaVenda(const TCliente& cliente);
  static core::Currency VLMaiorFatura(const TCliente& cliente);
  static std::int64_t CdSaidaMaiorFatura(const TCliente& cliente);
  static std::string NuSaidaMaiorFatura(const TCliente& cliente);
  static core::Date DTMaiorFatura(const TCliente& cliente);

  // ---- largest sum of titles outstanding at one time, and when it was reached
  static core::Currency vlMaiorAcumulo(const TCliente& cliente);
  static core::Date dtMaiorAcumulo(const TCliente& cliente);

  // ---- checks
  // The CPF or CNPJ of a customer row; raises naming the field.
  static void CheckCNPJCPF(platform::db::Dataset& ds);
  static void CheckCNPJCPF(const TCliente& acliente, const std::string& sender);
  // Refuses an address another customer of the company has (company option).
  static void EnderecoRepetido(platform::db::Dataset& ds);
  static std::int32_t get_cdindiedest(std::int32_t cduf, const std::string& tppessoa, const std::string& nuinscest);
  static void Verificarcdindiedest(const TCliente& cliente);
  static void ConsistirStatus(const std::string& aexibe, const TCliente& acliente);
  // The customer has rows in table "cliente" + tabela (a restriction list).
  static bool setrestricao(const TCliente& cliente, const std::string& tabela);

  // ---- texts of fiscal files
  static std::string CodigoParticipante(const TCliente& cliente);
  static std::string nuemitente(const TCliente& cliente);
  static std::string ObterCnpjCpf(const TCliente& cliente);
  static std::string ObterRzSocial(std::int64_t cdcliente);
  static std::string NomePeloCPNPJCPF(const std::string& documento);
  // Rewrites the stored documents of the company's customers in the formatted form.
  static void formatar_cnpj_cpf();

  // ---- e-mail lists
  static void Listaemail(std::int64_t cdcliente, std::vector<std::string>& lstemail, const std::string& tpfinalidade);
  static void BuscarListaEmail(std::int64_t cdcliente, std::vector<std::string>& lstemail, std::string& email1);
  static void get_email_cliente(std::int64_t cdcliente, bool& bonenviarpdf, std::string& email1,
                                std::vector<std::string>& lstemail);
  static std::string getListaEmailBoleto(std::int64_t cdcliente);
  static std::string GetListaEmail(std::int64_t cdcliente);
  static std::string ObterListaEmailNFE(TCliente& cliente);

  // ---- XML export; true when a file was written (NF-e) or rows were selected (CT-e)
  static bool ExportarNFE(const TCliente& cliente, const std::filesystem::path& path, core::Date inicio,
                          core::Date fim, bool bocliente);
  static bool Exportarcte(const TCliente& cliente, const std::filesystem::path& path, core::Date inicio,
                          core::Date fim, const std::string& nustdocumento, bool bocliente);
};

// A company option (a column of table empresa) of the session's company as text.
std::string opcaoEmpresa(const std::string& coluna);
// The same from the company record the program's session read at login, when
// there is one and it holds the column; otherwise from the table.
std::string opcaoSessao(const std::string& coluna);

}  // namespace orvane::masterdata
