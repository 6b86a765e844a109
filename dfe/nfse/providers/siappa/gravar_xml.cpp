/*
 * Builds the flat record that asks Siappa to issue an NFS-e. GerarXml takes the note, the login
 * data and the environment from the writer and passes each value to campo, in the order in which
 * the elements are to stand. A few values are derived on the way: the taker's kind, the place of
 * withholding, the rate and the e-mail option. SiappaOpcaoExecucao is shared with the provider, so
 * the query, the cancellation and the token request carry the same option as the emission.
 */
#include "dfe/nfse/providers/siappa/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
// Drops punctuation from a document number: "12.345.678/0001-95" becomes "12345678000195", and
// empty text stays empty.
std::string spDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
}  // namespace

// Only taHomologacao gives "T"; whatever other value the environment has counts as production.
std::string SiappaOpcaoExecucao(TZAZiTipoAmbiente ambiente) {
  return ambiente == TZAZiTipoAmbiente::taHomologacao ? "T" : "D";
}

// Alerts and document are emptied first, so a repeated call on the same writer keeps nothing of
// the previous one. The result is true in every case and says nothing about single fields.
bool TNFSeW_Siappa::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  // Changes the note itself, not just the output: its ID becomes the RPS number.
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  XmlElement r = document_.createRoot("Sdt_ws_001_in_gera_nfse_token", "");
  const TDadosTomador& t = NFSe.Tomador;
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  const std::string doc = spDigitos(t.IdentificacaoTomador.CpfCnpj);
  campo(r, K::tcStr, "#1", "ws_001_in_prest_insc_seq", 1, 8, 1, Usuario);
  campo(r, K::tcStr, "#2", "ws_001_in_prest_cnpj", 14, 14, 1, spDigitos(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj));
  campo(r, K::tcStr, "#3", "ws_001_in_prest_ws_senha", 1, 20, 1, Senha);
  campo(r, K::tcStr, "#4", "ws_001_in_prest_ws_token", 1, 20, 1, ChaveAutoriz);
  // An 11-digit CPF gives "F" and a 14-digit CNPJ gives "J"; the count works because doc already
  // holds digits only.
  campo(r, K::tcStr, "#5", "ws_001_in_tom_nat", 1, 1, 1, doc.size() < 12 ? "F" : "J");
  campo(r, K::tcStr, "#6", "ws_001_in_tom_cpf_cnpj", 11, 14, 1, doc);
  campo(r, K::tcStr, "#7", "ws_001_in_tom_nome_rso", 1, 50, 1, t.RazaoSocial);
  campo(r, K::tcStr, "#8", "ws_001_in_tom_end_log_tip", 1, 3, 1, t.Endereco.TipoLogradouro);
  campo(r, K::tcStr, "#9", "ws_001_in_tom_end_log_des", 1, 50, 1, t.Endereco.Endereco);
  campo(r, K::tcStr, "#10", "ws_001_in_tom_end_nro", 1, 5, 1, t.Endereco.Numero);
  campo(r, K::tcStr, "#11", "ws_001_in_tom_end_compl", 1, 20, 1, t.Endereco.Complemento);
  campo(r, K::tcStr, "#12", "ws_001_in_tom_end_bairro", 1, 20, 1, t.Endereco.Bairro);
  campo(r, K::tcStr, "#13", "ws_001_in_tom_end_cidade", 1, 50, 1, t.Endereco.xMunicipio);
  campo(r, K::tcStr, "#14", "ws_001_in_tom_end_uf", 2, 2, 1, t.Endereco.UF);
  campo(r, K::tcStr, "#15", "ws_001_in_tom_end_cep", 8, 8, 1, t.Endereco.CEP);
  campo(r, K::tcStr, "#16", "ws_001_in_tom_e_mail", 1, 100, 0, t.Contato.Email);
  campo(r, K::tcStr, "#17", "ws_001_in_nfse_cod_atividade", 1, 4, 1, s.ItemListaServico);
  // The short description is never sent empty: without OutrasInformacoes the fixed text points to
  // the detailed one.
  campo(r, K::tcStr, "#18", "ws_001_in_nfse_desc_resumida", 1, 100, 1,
        NFSe.OutrasInformacoes.empty() ? std::string("VIDE DESCRICAO DETALHADA") : NFSe.OutrasInformacoes);
  campo(r, K::tcStr, "#19", "ws_001_in_nfse_desc_detalhada", 1, 1000, 1, TrocarQuebraLinha(s.Discriminacao));
  campo(r, K::tcDe2, "#20", "ws_001_in_nfse_valor_bruto", 1, 18, 1, v.ValorServicos);
  campo(r, K::tcDe2, "#21", "ws_001_in_nfse_valor_deducoes", 1, 18, 0, v.ValorDeducoes);
  // Withheld in the municipality: the service's municipality when it has its seven
  // digits, else the taker's, against the provider's.
  const std::string& prestador = NFSe.Prestador.Endereco.CodigoMunicipio;
  // With service and provider both in 3550308 the result is true; a service code of another length
  // is ignored and the taker's municipality decides.
  const bool local = s.CodigoMunicipio.size() == 7 ? s.CodigoMunicipio == prestador
                                                    : t.Endereco.CodigoMunicipio == prestador;
  campo(r, K::tcStr, "#22", "ws_001_in_nfse_local_retencao", 1, 1, 1, local ? "S" : "N");
  // Goes with the flag above: for a rate of 3.00, "S" sends 0 and "N" sends 3.00.
  campo(r, K::tcDe2, "#23", "ws_001_in_nfse_aliquota_aplicada", 1, 8, 0, local ? 0.0 : v.Aliquota);
  // Tested on the same address that was written above, so the option and the address agree.
  campo(r, K::tcStr, "#24", "ws_001_in_nfse_opcao_envio_e_mail", 1, 1, 1, t.Contato.Email.empty() ? "N" : "S");
  campo(r, K::tcStr, "#25", "ws_001_in_opcao_execucao", 1, 1, 1, SiappaOpcaoExecucao(Ambiente));
  return true;
}

}  // namespace orvane::dfe::nfse
